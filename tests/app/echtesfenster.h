#pragma once
// The real main window for the tests that drive it on a display: built after
// the program's own start-up as main() builds it, shown and exposed; and a
// watch that closes any modal message so that a run never hangs on one.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/programm.h"
#include "core/global/ansicht.h"
#include "core/global/dateien.h"
#include "core/global/fenster.h"
#include "fehlerzaehler.h"

namespace kv::test {

// Handles what the last input left for later: the window system's events of
// a changed window, the events the program posted (the bars' layouts) and the
// checks it deferred to the end of the event, with what those post in turn.
// A state the program reaches only through its timers is waited for where
// it is checked (bald), not for a fixed time after every input.
inline void abarbeiten() {
  for (int runde = 0; runde < 3; ++runde) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
  }
}

// A drag with the left button as a hand makes it: onto the start, pressed,
// moved there in four steps, released at the end.
inline void ziehen(QWidget* flaeche, QPoint von, QPoint weg) {
  QTest::mouseMove(flaeche, von);
  abarbeiten();
  QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, von);
  abarbeiten();
  for (int k = 1; k <= 4; ++k) {
    QTest::mouseMove(flaeche, von + weg * k / 4);
    abarbeiten();
  }
  QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, von + weg);
  abarbeiten();
}

// A state the window reaches after an input, through its timers or the
// window system's answers at the latest: waited for until it holds, at most
// `ms` milliseconds, then checked. The bound only ends a wait for a state
// that never comes: it is generous, as a machine busy with two runs of the
// suite and a build takes seconds for what takes milliseconds alone.
inline constexpr int Baldgrenze = 30000;
inline bool bald(const std::function<bool()>& zustand, int ms = Baldgrenze) {
  abarbeiten();
  return zustand() || QTest::qWaitFor(zustand, ms);
}

// Moves the window system's pointer to `p` over the widget and waits until
// the widget has the server's move there. The server's moves come late on a
// busy machine: one that came after a later click would carry the program's
// pointer back to where it was. A move is waited for once the pointer goes
// elsewhere (none comes when it is there already).
inline bool zeigerbewegen(QWidget* w, QPoint p) {
  // watched at the application, before the window's own filter takes the
  // drawing area's moves
  struct Zeuge : QObject {
    QWidget* w = nullptr;
    QPoint zuletzt{INT_MIN, INT_MIN};
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o == w && e->type() == QEvent::MouseMove) zuletzt = static_cast<QMouseEvent*>(e)->position().toPoint();
      return false;
    }
  } zeuge;
  zeuge.w = w;
  QCoreApplication::instance()->installEventFilter(&zeuge);
  const QPoint ziel = w->mapToGlobal(p);
  const bool schondort = QCursor::pos() == ziel;
  QCursor::setPos(ziel);
  const bool da = schondort || bald([&] { return zeuge.zuletzt == p; });
  QCoreApplication::instance()->removeEventFilter(&zeuge);
  abarbeiten();
  return da;
}

// Types `text` into the widget as a user types it, key by key; a letter
// beyond ASCII (the umlaut in the name of a user's folder) comes as the text
// of its key, as the keyboard layout gives it.
inline void tippen(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(w, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The window at rest: the repaint and the blink of a picked object are done.
inline bool ruhig() {
  return app::Fenster && !app::Fenster->Timer5.Enabled() && !app::Fenster->repainttimer.Enabled();
}

// A left click as the window system delivers it: the pointer moves to `p`,
// then the button goes down and up, each step handled before the next.
inline void mausklick(QWidget* w, QPoint p) {
  QTest::mouseMove(w, p);
  abarbeiten();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p);
  abarbeiten();
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
  abarbeiten();
}

// A key as the window system delivers it: to the window with the focus.
inline void taste(QWidget& fenster, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWindow* w = QGuiApplication::focusWindow();
  QTest::keyClick(w ? w : fenster.windowHandle(), k, mods);
  abarbeiten();
}

// A tool button of the window clicked with the mouse; false, and no click,
// when it is not to be seen or not enabled.
inline bool knopfklicken(QWidget& fenster, const char* name) {
  auto* k = fenster.findChild<QToolButton*>(name);
  if (!k || !k->isVisible() || !k->isEnabled()) return false;
  QTest::mouseClick(k, Qt::LeftButton);
  abarbeiten();
  return true;
}

// A button of the window pressed by its name; a failure where it cannot be.
inline void knopfbedienen(app::Hauptfenster& fenster, const char* name) {
  pruefen(knopfklicken(fenster, name), std::string("Knopf nicht bedienbar: ") + name);
}

// A menu entry of the main window chosen by its name; false, and nothing
// chosen, when it is missing or disabled.
inline bool menuewaehlen(app::Hauptfenster& fenster, const char* name) {
  QAction* a = fenster.aktion(name);
  if (!a || !a->isEnabled()) return false;
  a->trigger();
  abarbeiten();
  return true;
}

// The drawing area's picture drawn straight onto the screen, past the back
// buffer: what the buffered picture must equal.
inline QImage direktesbild(QWidget* flaeche) {
  app::TFenster& f = *app::Fenster;
  f.bereich.schnellerrefresh = 0;
  f.Figurzeichnen();
  abarbeiten();
  f.bereich.schnellerrefresh = 1;
  return flaeche->grab().toImage();
}

// Closes every modal message. With `zaehler` each one is a failure: it is
// counted and named as such; without, it is only named. While it rests (a
// test works in a window that is modal by design) it still ends a modal
// window left open for half a minute, as a failure, so that a window no one
// answers cannot hang the run.
class Meldungswaechter {
 public:
  Meldungswaechter(int* zaehler, int intervall) {
    QObject::connect(&uhr_, &QTimer::timeout, [this, zaehler, intervall] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) {
        offen_ = nullptr;
        return;
      }
      QByteArray titel = w->windowTitle().toUtf8();
      if (auto* m = qobject_cast<QMessageBox*>(w)) titel += ": " + m->text().toUtf8();
      if (ruht_) {
        if (offen_ != w) {
          offen_ = w;
          seit_ = 0;
          return;
        }
        seit_ += intervall;
        if (seit_ < Liegengelassen) return;
        std::fprintf(stderr, "FEHLER: das Fenster \"%s\" bleibt offen, niemand antwortet\n", titel.constData());
        if (zaehler) ++*zaehler;
        offen_ = nullptr;
        schliessen(w);
        return;
      }
      if (zaehler) {
        std::fprintf(stderr, "FEHLER: Meldung \"%s\"\n", titel.constData());
        ++*zaehler;
      } else {
        std::fprintf(stderr, "Meldung geschlossen: %s\n", titel.constData());
      }
      schliessen(w);
    });
    uhr_.start(intervall);
  }
  // Rests while a test works in a window that is modal by design.
  void aussetzen(bool aus) {
    ruht_ = aus;
    offen_ = nullptr;
  }

  // A dialog is rejected (its exec returns), any other window closed.
  static void schliessen(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  }

 private:
  static constexpr int Liegengelassen = 30000;  // ms
  QTimer uhr_;
  bool ruht_ = false;
  QPointer<QWidget> offen_;
  int seit_ = 0;
};

// Answers the modal window a test waits for. `antwort` gets it once it is
// the active modal window, on a turn of the event loop of its own: the watch
// goes on meanwhile and also sees a window the answer opens in turn (a
// message from inside a dialog's accept). Any other modal window, and the
// answered one when it is still open after the answer, is a failure: named,
// counted in `zaehler` and closed. A window that never came is named when
// the answer ends.
class Modalantwort {
 public:
  Modalantwort(std::string wo, std::function<bool(QWidget*)> erwartet, std::function<void(QWidget*)> antwort,
               int* zaehler)
      : wo_(std::move(wo)), erwartet_(std::move(erwartet)), antwort_(std::move(antwort)), zaehler_(zaehler) {
    QObject::connect(&uhr_, &QTimer::timeout, [this] { pruefen(); });
    uhr_.start(20);
  }
  ~Modalantwort() {
    if (!beantwortet_) fehler("das erwartete Fenster erschien nicht");
  }
  Modalantwort(const Modalantwort&) = delete;
  Modalantwort& operator=(const Modalantwort&) = delete;

  bool beantwortet() const { return beantwortet_; }

 private:
  void fehler(const std::string& was) {
    std::fprintf(stderr, "FEHLER: %s: %s\n", wo_.c_str(), was.c_str());
    if (zaehler_) ++*zaehler_;
  }
  void pruefen() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || steht_ || (antwortlaeuft_ && w == geantwortet_)) return;
    if (!beantwortet_ && erwartet_(w)) {
      steht_ = true;
      QTimer::singleShot(0, &uhr_, [this, ziel = QPointer<QWidget>(w)] {
        steht_ = false;
        if (!ziel) return;
        beantwortet_ = true;
        geantwortet_ = ziel;
        antwortlaeuft_ = true;
        antwort_(ziel);
        antwortlaeuft_ = false;
      });
      return;
    }
    QByteArray titel = w->windowTitle().toUtf8();
    if (auto* m = qobject_cast<QMessageBox*>(w)) titel += ": " + m->text().toUtf8();
    fehler(std::string(w == geantwortet_ ? "das beantwortete Fenster bleibt offen: \"" : "unerwartetes Fenster \"") +
           titel.constData() + "\"");
    Meldungswaechter::schliessen(w);
  }

  std::string wo_;
  std::function<bool(QWidget*)> erwartet_;
  std::function<void(QWidget*)> antwort_;
  int* zaehler_;
  QTimer uhr_;
  bool steht_ = false;          // the answer waits for its turn
  bool antwortlaeuft_ = false;  // the answer is at work in its window
  bool beantwortet_ = false;
  QPointer<QWidget> geantwortet_;
};

// "Zeichnung öffnen..." chosen by its menu entry `oeffnen`: the folder its
// dialog shows; the file `datei` typed into its name field, then Return
// (none: the dialog cancelled). The watch rests while the dialog is open.
inline std::string oeffnendialog(QAction* oeffnen, Meldungswaechter& waechter, const std::string& datei) {
  std::string gezeigt;
  waechter.aussetzen(true);
  {
    Modalantwort antwort(
        "Zeichnung öffnen", [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
        [&](QWidget* w) {
          auto* d = static_cast<QFileDialog*>(w);
          gezeigt = d->directory().absolutePath().toStdString();
          auto* name = d->findChild<QLineEdit*>("fileNameEdit");
          if (datei.empty() || !name) {
            d->reject();
          } else {
            name->setText(QString::fromStdString(datei));
            QTest::keyClick(name, Qt::Key_Return);
          }
        },
        nullptr);
    if (oeffnen) oeffnen->trigger();
    pruefen(bald([&] { return antwort.beantwortet(); }), "\"Zeichnung öffnen...\" zeigt keinen Dialog");
  }
  waechter.aussetzen(false);
  abarbeiten();
  return gezeigt;
}

// "Datei > Zeichnungsoptionen...": the scale 1:`wert` chosen by its button
// and confirmed; `wo` names the case in a failure.
inline void massstabwaehlen(app::Hauptfenster& fenster, Meldungswaechter& waechter, int wert, const std::string& wo) {
  const QString knopf = QString::fromUtf8("Maßstab 1:") + QString::number(wert);
  int falsch = 0;
  bool gewaehlt = false;
  waechter.aussetzen(true);
  {
    Modalantwort antwort(
        wo + ", Zeichnungsoptionen",
        [](QWidget* w) { return w->findChild<QRadioButton*>() && w->findChild<QWidget*>("Massstab"); },
        [&](QWidget* w) {
          for (QRadioButton* r : w->findChildren<QRadioButton*>())
            if (r->text() == knopf) {
              QTest::mouseClick(r, Qt::LeftButton);
              gewaehlt = r->isChecked();
            }
          for (QPushButton* k : w->findChildren<QPushButton*>())
            if (k->text() == QStringLiteral("&OK")) QTest::mouseClick(k, Qt::LeftButton);
        },
        &falsch);
    pruefen(menuewaehlen(fenster, "Projektoptionen1"), wo + ": \"Zeichnungsoptionen...\" ist nicht bedienbar");
    pruefen(bald([&] { return antwort.beantwortet(); }), wo + ": die Zeichnungsoptionen erscheinen nicht");
  }
  waechter.aussetzen(false);
  pruefen(falsch == 0 && gewaehlt, wo + ": der Maßstab 1:" + std::to_string(wert) + " ist nicht zu wählen");
  pruefen(global::Massstab == wert, wo + ": der Maßstab ist nicht 1:" + std::to_string(wert) + ", sondern 1:" +
                                        QString::number(global::Massstab).toStdString());
}

// A home of the run's own, in its temporary folder (tests/eigenertemp.cpp):
// the program's user data, settings and window places meet no other run's.
// Called first in main, before anything reads the user's folders.
inline void eigenesheim() {
  const std::filesystem::path heim = std::filesystem::temp_directory_path() / "heim";
  std::filesystem::create_directories(heim);
  ::setenv("HOME", heim.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (heim / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (heim / ".local/share").c_str(), 1);
}

// A home and a settings folder below `ordner` for one of several runs of the
// program, each a process of its own: a later run there finds what an
// earlier one left.
inline void laufheim(const std::filesystem::path& ordner) {
  ::setenv("HOME", (ordner / "heim").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (ordner / "heim" / ".config").c_str(), 1);
  global::Inipfad = (ordner / "einstellungen").string();
  std::filesystem::create_directories(global::Inipfad);
}

// The offscreen platform's screen as large as a real one (without a
// configuration it is 800 × 600 device pixels): `breite` × `hoehe` at the
// run's scale (QT_SCALE_FACTOR). Called before the application is made; on
// another platform it does nothing.
//
// The configuration goes to the platform as a file name inside
// QT_QPA_PLATFORM, which Qt reads as Latin-1 and splits at colons: a name in
// the run's temporary folder would not be found where that folder's name has
// an umlaut (or any letter beyond ASCII) or a colon. The file is therefore
// one in memory, named by its descriptor in /proc, a name of ASCII letters
// wherever the run works. The descriptor stays open and is passed on to the
// runs a test starts with the environment (a test that starts itself again
// reads the same screen); where the system offers no such file, a file in the
// temporary folder is named as Qt reads it.
inline void bildschirmeinrichten(int breite, int hoehe) {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
  const double massstab = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble();
  const std::string inhalt = "{\"screens\": [{\"name\": \"Bildschirm\", \"x\": 0, \"y\": 0, \"width\": " +
                             std::to_string(int(breite * massstab)) +
                             ", \"height\": " + std::to_string(int(hoehe * massstab)) +
                             ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
  QByteArray name;
  const int fd = ::memfd_create("bildschirm.json", 0);
  if (fd >= 0) {
    const std::string pfad = "/proc/self/fd/" + std::to_string(fd);
    if (::write(fd, inhalt.data(), inhalt.size()) == ssize_t(inhalt.size()) && ::access(pfad.c_str(), R_OK) == 0)
      name = QByteArray::fromStdString(pfad);
    else
      ::close(fd);
  }
  if (name.isEmpty()) {
    const std::filesystem::path datei = std::filesystem::temp_directory_path() / "bildschirm.json";
    std::ofstream(datei) << inhalt;
    name = QFile::decodeName(datei.c_str()).toLatin1();
  }
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + name);
}

// The program's window object and its main window; the main window goes
// before the object it shows.
struct Echtesfenster {
  app::TFenster f;
  std::unique_ptr<app::Hauptfenster> fenster;

  // Builds and shows the window at breite × hoehe and waits until it is
  // exposed; false, with the reason on stderr, when the program ended at its
  // start or the window does not appear.
  bool starten(int breite, int hoehe) {
    // the settings file in the run's own temporary folder (eigenertemp.cpp),
    // not beside the test program, where runs side by side would share it
    if (global::Inipfad.empty()) global::Inipfad = std::filesystem::temp_directory_path().string();
    app::Fenster = &f;
    app::steuerelementevorbelegen(f.el);
    f.FormCreate();
    app::startformularenerzeugen();
    fenster = std::make_unique<app::Hauptfenster>(f);
    if (f.Beendet) {
      std::fprintf(stderr, "FEHLER: das Programm endete beim Start\n");
      return false;
    }
    fenster->resize(breite, hoehe);
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get(), 10000)) {
      std::fprintf(stderr, "FEHLER: das Fenster erscheint nicht\n");
      return false;
    }
    return true;
  }

  // Builds and shows the window (starten), makes it the active window and
  // waits until the start's repaints are done: the program takes input.
  // False where the start failed; a window that does not become active is a
  // failure of the test.
  bool bereitstarten(int breite, int hoehe) {
    if (!starten(breite, hoehe)) return false;
    fenster->activateWindow();
    pruefen(QTest::qWaitForWindowActive(fenster.get(), 5000), "das Fenster wird nicht aktiv");
    (void)bald(ruhig);
    global::Bereit = 1;
    return true;
  }

  // The main window goes first, then the program's window object ends.
  void beenden() {
    fenster.reset();
    f.FormDestroy();
    app::Fenster = nullptr;
  }
};

}  // namespace kv::test
