/*
 * Finds, starts and waits for other programs and opens documents and web addresses through the
 * desktop, with Qt doing the work underneath. Names pass through fromWindowsPath before they meet
 * the file system, and findProgram decides whether a name is a program at all; an empty answer
 * sends runAndWait and shellOpen on to openDocument. openDocument in turn relies on documentUrl,
 * whose empty result means that there is nothing to open. No state is kept between calls; what
 * outlives one is the started program and, after an abort, its QProcess object.
 */
#include "platform/prozess.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

#include <cctype>

#include "platform/system.h"

namespace kv::platform {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QStringList liste(const std::vector<std::string>& args) {
  QStringList l;
  for (const std::string& a : args) l << qs(a);
  return l;
}

// A directory usually carries the execute permission too, so access alone would accept it; isFile
// keeps directories out.
bool ausfuehrbar(const std::string& datei) {
  const QFileInfo info(qs(datei));
  return info.isFile() && access(datei.c_str(), X_OK) == 0;
}

bool vorhanden(const std::string& datei) { return QFileInfo::exists(qs(datei)); }

// At most the first n characters in lower case; a shorter text gives what there is. The cast to
// uint8_t matters because tolower is undefined for negative values, which bytes of UTF-8 text can
// be.
std::string kleinAnfang(const std::string& s, size_t n) {
  std::string out = s.substr(0, n);
  for (char& c : out) c = char(std::tolower(uint8_t(c)));
  return out;
}

}  // namespace

// Walks the text once with two flags. inArg is kept apart from the collected text so that a bare
// pair of quotes yields an empty argument: a "" b gives three arguments, the middle one empty.
std::vector<std::string> splitParameters(const std::string& text) {
  std::vector<std::string> args;
  std::string arg;
  bool inArg = false, inQuotes = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (!inQuotes && (c == ' ' || c == '\t')) {
      if (inArg) args.push_back(std::move(arg));
      // The text was moved from, which leaves its content unspecified, so it is emptied before the
      // next argument collects into it.
      arg.clear();
      inArg = false;
      ++i;
      continue;
    }
    inArg = true;
    if (c == '\\') {
      // Backslashes count as escapes when a quote follows the run, otherwise they stay as they
      // are. Three before a quote give one backslash and a literal quote; two give one backslash,
      // and the quote is left for the next pass, where it opens or closes a group. C:\dir keeps
      // its single backslash.
      size_t n = 0;
      while (i < text.size() && text[i] == '\\') ++n, ++i;
      if (i < text.size() && text[i] == '"') {
        arg.append(n / 2, '\\');
        if (n % 2) {  // an escaped quote
          arg.push_back('"');
          ++i;
        }
      } else {
        arg.append(n, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (inQuotes && i + 1 < text.size() && text[i + 1] == '"') {  // "" inside quotes
        arg.push_back('"');
        i += 2;
        continue;
      }
      inQuotes = !inQuotes;
      ++i;
      continue;
    }
    arg.push_back(c);
    ++i;
  }
  // Ends the last argument, for which no blank came. A quote left open therefore simply runs to
  // the end of the text.
  if (inArg) args.push_back(std::move(arg));
  return args;
}

std::string findProgram(const std::string& program) {
  const std::string name = fromWindowsPath(program);
  if (name.empty()) return {};
  // A name with a slash is never looked up in PATH; a relative one is tested against the current
  // directory.
  if (name.find('/') != std::string::npos) return ausfuehrbar(name) ? name : std::string();
  return QStandardPaths::findExecutable(qs(name)).toStdString();
}

StartResult startProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDir) {
  const std::string datei = findProgram(program);
  // Tells a file that exists but cannot be run from a name that leads nowhere.
  if (datei.empty()) return vorhanden(fromWindowsPath(program)) ? StartResult::Failed : StartResult::NotFound;
  QProcess p;
  p.setProgram(qs(datei));
  p.setArguments(liste(args));
  if (!workingDir.empty()) p.setWorkingDirectory(qs(fromWindowsPath(workingDir)));
  // The program reads end of file at once instead of sharing this process's standard input.
  p.setStandardInputFile(QProcess::nullDevice());
  return p.startDetached() ? StartResult::Started : StartResult::Failed;
}

WaitResult runAndWait(const std::string& program, const std::vector<std::string>& args,
                      const std::function<bool()>& abort, const std::string& workingDir) {
  const std::string datei = findProgram(program);
  if (datei.empty()) {
    const std::string name = fromWindowsPath(program);
    if (vorhanden(name) && QFileInfo(qs(name)).isFile()) {
      // a document: opened, but there is no process to wait for
      const StartResult r = openDocument(name);
      // Whatever reason openDocument had for not opening the file is reported as NoAssociation
      // here.
      return r == StartResult::Started ? WaitResult::NoProcess : WaitResult::NoAssociation;
    }
    // What exists but is no regular file, such as a directory, counts as Failed.
    return vorhanden(name) ? WaitResult::Failed : WaitResult::NotFound;
  }
  // On the heap: after an abort the program runs on and the object goes when it ends.
  auto* p = new QProcess;
  p->setProgram(qs(datei));
  p->setArguments(liste(args));
  if (!workingDir.empty()) p->setWorkingDirectory(qs(fromWindowsPath(workingDir)));
  p->setStandardInputFile(QProcess::nullDevice());
  p->setProcessChannelMode(QProcess::ForwardedChannels);  // nothing piles up unread
  p->start();
  // Waits without a time limit until the start has succeeded or failed. After a failure no process
  // exists, so the object can be deleted directly.
  if (!p->waitForStarted(-1)) {
    delete p;
    return WaitResult::Failed;
  }
  // Without an application object there is no event loop to run, and the wait below falls back to
  // blocking in steps of 50 ms.
  const bool mitSchleife = QCoreApplication::instance() != nullptr;
  for (;;) {
    if (mitSchleife) {
      // Loop and timer are made anew for each pass, and the connections to them vanish with them,
      // so nothing piles up on the process object over a long wait.
      QEventLoop schleife;
      QTimer wecker;
      wecker.setSingleShot(true);
      QObject::connect(&wecker, &QTimer::timeout, &schleife, &QEventLoop::quit);
      QObject::connect(p, &QProcess::finished, &schleife, &QEventLoop::quit);
      QObject::connect(p, &QProcess::errorOccurred, &schleife, &QEventLoop::quit);
      // Looked at after connecting: for a program that has already ended no further signal would
      // come, and the loop would sit out the timer for nothing.
      if (p->state() != QProcess::NotRunning) {
        wecker.start(50);
        schleife.exec(QEventLoop::AllEvents);
      }
    } else {
      p->waitForFinished(50);
    }
    // Asked before abort, so a program that ended in the same step is reported as Finished and its
    // object is freed.
    if (p->state() == QProcess::NotRunning) {  // ended, also by a crash
      delete p;
      return WaitResult::Finished;
    }
    if (abort && abort()) {
      // Deleting the object would kill the program: it goes once the program
      // has ended (without an event loop it is left alone).
      if (mitSchleife) QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
      return WaitResult::Aborted;
    }
  }
}

bool isWebAddress(const std::string& text) {
  // Ten characters are enough for the longest beginning compared here, which has seven.
  const std::string t = kleinAnfang(text, 10);
  if (t.rfind("www.", 0) == 0 || t.rfind("mailto:", 0) == 0) return true;
  // a scheme: letters, then "://"
  size_t i = 0;
  while (i < text.size() && std::isalpha(uint8_t(text[i]))) ++i;
  return i >= 2 && text.compare(i, 3, "://") == 0;
}

std::string documentUrl(const std::string& target) {
  if (target.empty()) return {};
  if (isWebAddress(target)) {
    if (kleinAnfang(target, 4) == "www.") return "http://" + target;
    return target;
  }
  const std::string name = fromWindowsPath(target);
  if (!vorhanden(name)) return {};
  return QUrl::fromLocalFile(QFileInfo(qs(name)).absoluteFilePath()).toString(QUrl::FullyEncoded).toStdString();
}

StartResult openDocument(const std::string& target) {
  const std::string url = documentUrl(target);
  if (url.empty()) return StartResult::NotFound;
  // QDesktopServices needs a GUI application. The existence test comes first, so a missing file is
  // still reported as NotFound in a program without one.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return StartResult::NoAssociation;
  return QDesktopServices::openUrl(QUrl(qs(url), QUrl::StrictMode)) ? StartResult::Started
                                                                      : StartResult::NoAssociation;
}

StartResult shellOpen(const std::string& target, const std::vector<std::string>& args) {
  // Web addresses are sorted out first, because their slashes would make findProgram take them for
  // paths. When the target is opened as a document, the arguments are dropped.
  if (!isWebAddress(target) && !findProgram(target).empty()) return startProgram(target, args);
  return openDocument(target);
}

}  // namespace kv::platform
