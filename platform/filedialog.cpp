/*
 * Runs the program's file, colour and folder dialogs and matches file names against Windows filter
 * strings. FileDialog::Execute settles the start folder and hands itself to the current handler,
 * by default one built on Qt's widgets, which writes the choice back into the same object. The
 * filter string passes through parseFilter, then nameFilters, which turns its masks into patterns
 * that match either case. The current handler and the table of last used folders are shared by the
 * whole process and have no lock. A picture dialog also gets a pane that loads a preview at each
 * change of the selection.
 */
#include "platform/filedialog.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>

#include "platform/bildvorschau.h"
#include "platform/paintbox.h"
#include "platform/system.h"

namespace kv::platform {

namespace {

// Strips blanks and tabs at both ends; text made only of them becomes empty, which lets
// parseFilter drop a blank mask.
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Keeps empty parts, so descriptions and masks stay in step: "a||b" gives "a", "" and "b". Empty
// text gives one empty part.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> teile;
  size_t start = 0;
  for (;;) {
    size_t pos = s.find(sep, start);
    teile.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return teile;
}

// UTF-8 -> code points; a byte that starts no valid sequence stands for itself.
std::u32string decode(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = uint8_t(s[i]);
    // n is the number of continuation bytes the lead byte asks for, -1 for a byte that can't lead.
    // The lead byte's payload is then masked by 0x3F >> n: for C3 BC, n is 1, the payload is 3,
    // and (3 << 6) | 0x3C gives U+00FC.
    const int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (n > 0 && i + size_t(n) < s.size()) {
      char32_t c = b & (0x3F >> n);
      bool ok = true;
      for (int k = 1; ok && k <= n; ++k) {
        if ((uint8_t(s[i + size_t(k)]) & 0xC0) != 0x80) ok = false;
        else c = (c << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
      }
      if (ok) {
        out.push_back(c);
        i += size_t(n) + 1;
        continue;
      }
    }
    // Only this one byte is used up, so decoding picks up again at the next byte and nothing after
    // a broken sequence is lost.
    out.push_back(b);
    ++i;
  }
  return out;
}

// Lower case of the letters of ASCII and Latin-1.
char32_t fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // 0xD7 is the multiplication sign; adding 32 would make it equal to the division sign 0xF7. 0xDF
  // (sharp s) has no capital in Latin-1 and lies outside the range.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// Works on code points, not bytes, so that "?" takes a whole umlaut. The entire name must be used
// up by the entire mask.
bool wildcard(const std::u32string& name, const std::u32string& mask) {
  size_t ni = 0, mi = 0;
  // Iterative match with one back-tracking point for the last "*".
  size_t sternMaske = std::u32string::npos, sternName = 0;
  while (ni < name.size()) {
    // Tested before the plain comparison, so a "*" in the mask is a wildcard even where the name
    // holds a "*" itself. It first stands for no characters at all.
    if (mi < mask.size() && mask[mi] == U'*') {
      sternMaske = mi++;
      sternName = ni;
    } else if (mi < mask.size() && (mask[mi] == U'?' || fold(mask[mi]) == fold(name[ni]))) {
      ++mi;
      ++ni;
    } else if (sternMaske != std::u32string::npos) {
      // Mismatch after a "*": let the star swallow one more character and try again behind it.
      // With "*.kxz" and "a.b.kxz" the first dot matches, "k" fails on "b", and the star grows
      // until it covers "a.b". Going back to the last star is enough, since an earlier one could
      // gain nothing by growing.
      mi = sternMaske + 1;
      ni = ++sternName;
    } else {
      return false;
    }
  }
  while (mi < mask.size() && mask[mi] == U'*') ++mi;
  return mi == mask.size();
}

std::string baseName(const std::string& path) {
  const std::string p = fromWindowsPath(path);
  const size_t pos = p.rfind('/');
  return pos == std::string::npos ? p : p.substr(pos + 1);
}

QString dialogqs(const std::string& s) { return QString::fromStdString(s); }

// May be null when no window of the program is active; the dialog then opens without a parent.
QWidget* elternfenster() { return QApplication::activeWindow(); }

// The preview pane of a picture-open dialog: the picture scaled into a
// square, its size below it, and "Vorschau", which shows it whole.
class Vorschaupane : public QFrame {
 public:
  static constexpr int Seite = 200;

  explicit Vorschaupane(QWidget* parent) : QFrame(parent) {
    setObjectName("Vorschaupane");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    beschriftung_ = new QLabel(dialogqs(Vorschaukeine), this);
    beschriftung_->setObjectName("Vorschaubeschriftung");
    knopf_ = new QPushButton(QString::fromUtf8("Vorschau"), this);
    knopf_->setObjectName("Vorschauknopf");
    knopf_->setEnabled(false);
    bild_ = new QLabel(this);
    bild_->setObjectName("Vorschaubild");
    bild_->setAlignment(Qt::AlignCenter);
    bild_->setFixedSize(Seite, Seite);
    bild_->setFrameShape(QFrame::StyledPanel);
    bild_->setWordWrap(true);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(beschriftung_, 1);
    kopf->addWidget(knopf_);
    layout->addLayout(kopf);
    layout->addWidget(bild_);
    layout->addStretch();
    connect(knopf_, &QPushButton::clicked, this, [this] { ganzzeigen(); });
  }

  void dateiwechsel(const QString& pfad) {
    // A slow reader lets the dialog go on working; a newer selection ends
    // this preview, and only the newest one is shown.
    const uint64_t nummer = ++wahl_;
    Vorschaugrenzen grenzen;
    grenzen.abbrechen = [this, nummer] {
      QCoreApplication::processEvents();
      return wahl_ != nummer;
    };
    Bildvorschau v = bildvorschauladen(pfad.toStdString(), std::move(grenzen));
    // A nested call has already shown a newer file; going on would overwrite its preview with the
    // older one.
    if (wahl_ != nummer) return;
    vorschau_ = std::move(v);
    beschriftung_->setText(dialogqs(vorschau_.beschriftung));
    knopf_->setEnabled(vorschau_.gueltig);
    bild_->setToolTip(dialogqs(vorschau_.fehler));
    if (vorschau_.gueltig) {
      // Four pixels less than the label's fixed side, so the picture has at most 196 by 196 and
      // leaves room for the frame.
      const Image klein = vorschauskalieren(vorschau_.bild, Seite - 4, Seite - 4);
      // copy() gives the pixmap pixels of its own, independent of klein, which ends with this
      // block.
      bild_->setPixmap(QPixmap::fromImage(imageView(klein).copy()));
    } else {
      // why there is no picture, in the picture's place
      bild_->clear();
      bild_->setText(dialogqs(vorschau_.fehler));
    }
    bild_->update();
  }

 private:
  void ganzzeigen() {
    if (!vorschau_.gueltig) return;
    QDialog fenster(window());
    fenster.setObjectName("Vorschaufenster");
    fenster.setWindowTitle(beschriftung_->text());
    auto* layout = new QVBoxLayout(&fenster);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new QScrollArea(&fenster);
    // Made without a parent because setWidget hands the label to the scroll area, which deletes
    // it.
    auto* bild = new QLabel;
    bild->setPixmap(QPixmap::fromImage(imageView(vorschau_.bild).copy()));
    flaeche->setWidget(bild);
    layout->addWidget(flaeche);
    // The 24 extra pixels leave room around the picture; the limits hold large ones back. A
    // picture of 3000 by 500 opens at 1000 by 524 and is scrolled sideways.
    fenster.resize(std::min(vorschau_.bild.width() + 24, 1000), std::min(vorschau_.bild.height() + 24, 800));
    fenster.exec();
  }

  QLabel* beschriftung_;
  QPushButton* knopf_;
  QLabel* bild_;
  Bildvorschau vorschau_;
  uint64_t wahl_ = 0;  // the selections seen
};

// Each method answers false and leaves the caller's values alone when the user cancels, or when
// the application object is no QApplication, without which Qt can't show widgets.
class QtDialoge : public DialogHandler {
 public:
  bool fileDialog(FileDialog& d) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const std::vector<std::string> filter = nameFilters(d.Filter);
    QFileDialog dlg(elternfenster(), dialogqs(d.Title));
    dlg.setOption(QFileDialog::DontUseNativeDialog);   // the case-blind masks need Qt's own dialog
    dlg.setOption(QFileDialog::HideNameFilterDetails);  // shows the descriptions as they are
    const bool speichern = d.kind() == FileDialog::Kind::Save;
    dlg.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (speichern) {
      dlg.setFileMode(QFileDialog::AnyFile);
      // The Windows flag asks for the question, Qt's option suppresses it, hence the negation.
      dlg.setOption(QFileDialog::DontConfirmOverwrite, !(d.Options & ofOverwritePrompt));
    } else if (d.Options & ofAllowMultiSelect) {
      dlg.setFileMode(QFileDialog::ExistingFiles);
    } else {
      dlg.setFileMode((d.Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    QStringList liste;
    for (const auto& f : filter) liste << dialogqs(f);
    if (!liste.isEmpty()) {
      dlg.setNameFilters(liste);
      // FilterIndex counts from 1, the list from 0. A value outside the list picks the first
      // choice instead of reading past the end.
      const int index = d.FilterIndex >= 1 && d.FilterIndex <= liste.size() ? d.FilterIndex : 1;
      dlg.selectNameFilter(liste[index - 1]);
    }
    if (!d.DefaultExt.empty()) dlg.setDefaultSuffix(dialogqs(d.DefaultExt));
    const std::string name = fromWindowsPath(d.FileName);
    const size_t schnitt = name.rfind('/');
    // The slash stays with the folder, so "/haus.kxz" gives "/" and not an empty folder. A folder
    // in the proposed name takes precedence over InitialDir.
    if (schnitt != std::string::npos) {
      dlg.setDirectory(dialogqs(name.substr(0, schnitt + 1)));
      dlg.selectFile(dialogqs(name.substr(schnitt + 1)));
    } else {
      if (!d.InitialDir.empty()) dlg.setDirectory(dialogqs(fromWindowsPath(d.InitialDir)));
      if (!name.empty()) dlg.selectFile(dialogqs(name));
    }
    if (d.Vorschau && !speichern) {
      auto* pane = new Vorschaupane(&dlg);
      // The pane takes a new column to the right of the existing ones and spans all rows. This
      // relies on the grid layout of Qt's own dialog; with another layout the cast gives null and
      // the pane isn't placed.
      if (auto* raster = qobject_cast<QGridLayout*>(dlg.layout()))
        raster->addWidget(pane, 0, raster->columnCount(), raster->rowCount(), 1);
      QObject::connect(&dlg, &QFileDialog::currentChanged, pane, [pane](const QString& pfad) { pane->dateiwechsel(pfad); });
    }
    if (dlg.exec() != QDialog::Accepted) return false;
    const QStringList gewaehlt = dlg.selectedFiles();
    if (gewaehlt.isEmpty()) return false;
    // Results are written only from here on, after both ways of cancelling, so a cancelled dialog
    // keeps its previous Files and FileName.
    d.Files.clear();
    for (const QString& f : gewaehlt) d.Files.push_back(f.toStdString());
    d.FileName = d.Files.front();
    // With the details hidden Qt names the choice by its description alone.
    const QString wahl = dlg.selectedNameFilter();
    // Turns the chosen filter back into its 1-based number. The " (" after the description keeps
    // "Bild" from matching "Bilder (...)". The first fit wins; without one FilterIndex keeps its
    // value.
    for (int i = 0; i < liste.size(); ++i) {
      const QString& f = liste[i];
      if (f == wahl || (f.startsWith(wahl) && f.mid(wahl.size()).startsWith(QLatin1String(" (")))) {
        d.FilterIndex = i + 1;
        break;
      }
    }
    return true;
  }

  bool colorDialog(uint32_t& color, const std::string& title) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // Red sits in the lowest byte: 0x00FF8000 is red 0, green 128, blue 255. The result is packed
    // in the same order, with the top byte zero.
    const QColor start(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QColor c = QColorDialog::getColor(start, elternfenster(), dialogqs(title));
    // getColor reports a cancelled dialog by an invalid colour.
    if (!c.isValid()) return false;
    color = uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
    return true;
  }

  bool folderDialog(std::string& folder, const std::string& caption) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString gewaehlt = QFileDialog::getExistingDirectory(
        elternfenster(), dialogqs(caption), dialogqs(fromWindowsPath(folder)),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (gewaehlt.isEmpty()) return false;
    // Drops trailing slashes but leaves the root "/" as it is.
    std::string f = gewaehlt.toStdString();
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    folder = f;
    return true;
  }
};

QtDialoge qtDialoge;
// Not owned: an installed handler must live until another one replaces it.
DialogHandler* aktuellerdialog = &qtDialoge;

}  // namespace

std::vector<FileFilter> parseFilter(const std::string& filter) {
  std::vector<FileFilter> ergebnis;
  if (filter.empty()) return ergebnis;
  const std::vector<std::string> teile = split(filter, '|');
  // Steps over pairs of description and masks; i + 1 keeps a last part without a partner out.
  // "A|*.a|B" gives one choice, A.
  for (size_t i = 0; i + 1 < teile.size(); i += 2) {
    FileFilter f;
    f.description = trimmed(teile[i]);
    for (const std::string& m : split(teile[i + 1], ';')) {
      std::string maske = trimmed(m);
      if (!maske.empty()) f.masks.push_back(maske);
    }
    if (!f.masks.empty()) ergebnis.push_back(std::move(f));
  }
  return ergebnis;
}

bool maskMatches(const std::string& fileName, const std::string& mask) {
  // These two take names without a dot as well, which the plain match of "*.*" would refuse.
  if (mask == "*.*" || mask == "*") return true;
  const std::u32string name = decode(fileName), maske = decode(mask);
  if (wildcard(name, maske)) return true;
  // "name.*" takes "name" too, as on Windows
  if (maske.size() >= 2 && maske.compare(maske.size() - 2, 2, U".*") == 0 && name.find(U'.') == std::u32string::npos)
    return wildcard(name, maske.substr(0, maske.size() - 2));
  return false;
}

bool filterMatches(const std::string& fileName, const FileFilter& filter) {
  const std::string name = baseName(fileName);
  for (const std::string& m : filter.masks)
    if (maskMatches(name, m)) return true;
  return false;
}

// Brackets each ASCII letter as a set of both cases and passes other bytes through, so umlauts in
// a mask keep their case here.
std::string caseBlindMask(const std::string& mask) {
  if (mask == "*.*" || mask == "*") return "*";
  std::string out;
  for (char ch : mask) {
    const unsigned char c = uint8_t(ch);
    if (c >= 'a' && c <= 'z') {
      out += '[';
      out += char(c);
      out += char(c - 32);
      out += ']';
    } else if (c >= 'A' && c <= 'Z') {
      out += '[';
      out += char(c + 32);
      out += char(c);
      out += ']';
    } else if (c == '[') {
      // A set holding just "[", since a bare bracket would open a set in Qt's patterns.
      out += "[[]";
    } else {
      out += ch;
    }
  }
  return out;
}

std::vector<std::string> nameFilters(const std::string& filter) {
  std::vector<std::string> ergebnis;
  for (const FileFilter& f : parseFilter(filter)) {
    std::string masken;
    for (const std::string& m : f.masks) {
      if (!masken.empty()) masken += ' ';
      masken += caseBlindMask(m);
    }
    std::string beschreibung = f.description;
    // Without a description the plain masks serve as one: "|*.a;*.b" becomes "*.a;*.b (*.[aA]
    // *.[bB])".
    if (beschreibung.empty()) {
      for (const std::string& m : f.masks) beschreibung += (beschreibung.empty() ? "" : ";") + m;
    }
    ergebnis.push_back(beschreibung + " (" + masken + ")");
  }
  return ergebnis;
}

namespace {

// The folder last used for each kind of file (by the dialog's filter), for
// this run of the program.
std::map<std::string, std::string>& letzteordner() {
  static std::map<std::string, std::string> ordner;
  return ordner;
}

// Paths with and without a final slash compare as different in std::filesystem, so both sides are
// stripped before comparing. The root stays "/".
std::string ohneschraegstrich(std::string pfad) {
  while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
  return pfad;
}

// The folder the program was started in and the program's own folder (the
// checkout or the build folder): no place to start looking for the user's files.
bool programmordner(const std::string& ordner) {
  // No folder given counts as the program's own, so Execute needs one test for both cases.
  if (ordner.empty()) return true;
  std::error_code ec;
  // Resolves links and ".." so that two spellings of one folder compare equal. On an error the
  // folder counts as the user's and is kept.
  const std::filesystem::path p = std::filesystem::weakly_canonical(ohneschraegstrich(ordner), ec);
  if (ec) return false;
  for (const std::string& o : {std::filesystem::current_path(ec).string(), programFolder()}) {
    if (o.empty()) continue;
    std::error_code ec2;
    if (std::filesystem::weakly_canonical(ohneschraegstrich(o), ec2) == p && !ec2) return true;
  }
  return false;
}

}  // namespace

std::string dialogstartordner() {
  const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt may name a documents folder that doesn't exist, hence the check on disk.
  if (!dokumente.isEmpty() && QDir(dokumente).exists() && dokumente != QDir::homePath()) return dokumente.toStdString();
  return QDir::homePath().toStdString();
}

bool FileDialog::Execute() {
  if (FilterIndex < 1) FilterIndex = 1;
  // Key into the table of last folders; dialogs with the same filter share an entry, and those
  // without a filter go by their title.
  const std::string art = Filter.empty() ? Title : Filter;
  // Where the dialog starts when its proposal names no folder: the folder
  // the caller gives; when it gives none, or the program's own or working
  // folder, the folder last used for this kind of file, else the user's
  // documents (or home) folder.
  const std::string vorher = InitialDir;
  // After a successful choice FileName holds a full path, so the next call on the same object
  // starts there and skips the search below.
  const bool ohneordner = fromWindowsPath(FileName).find('/') == std::string::npos;
  if (ohneordner && programmordner(fromWindowsPath(InitialDir))) {
    const auto it = letzteordner().find(art);
    InitialDir = it != letzteordner().end() ? it->second : dialogstartordner();
  }
  const bool gewaehlt = aktuellerdialog->fileDialog(*this);
  // The handler reads InitialDir, so the substitute was only lent to it. Put back after a cancel
  // too, or the next call would take it for the caller's own folder.
  InitialDir = vorher;
  if (gewaehlt) {
    const std::string name = fromWindowsPath(FileName);
    const size_t schnitt = name.rfind('/');
    if (schnitt != std::string::npos) letzteordner()[art] = ohneschraegstrich(name.substr(0, schnitt + 1));
  }
  return gewaehlt;
}

bool chooseColor(uint32_t& color, const std::string& title) { return aktuellerdialog->colorDialog(color, title); }

bool chooseFolder(std::string& folder, const std::string& caption) { return aktuellerdialog->folderDialog(folder, caption); }

// Returns the handler in force before, so that a caller can put it back later.
DialogHandler* setDialogHandler(DialogHandler* handler) {
  DialogHandler* vorher = aktuellerdialog;
  aktuellerdialog = handler ? handler : &qtDialoge;
  return vorher;
}

}  // namespace kv::platform
