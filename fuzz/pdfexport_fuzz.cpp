// A drawing file of any content read as a ".kxz" and its first sheet saved
// as PDF ("Speichern als PDF", quality "Entwurf"): once drawn in strips of a
// few rows into one page image, once in bands of images of their own (the
// band bitmap held to a few rows). The renderer draws every kind of object
// the file holds, with hatches, freehand strokes and fills, into each strip
// and band. Each export ends with a file or with one German message.
//
// Bounded as the reader bounds a file: a drawing of more objects than a plan
// holds is left alone, and the sheet is cut to a small page (whatever frame
// the file gives it), so that an input costs a few milliseconds.
//
// The display switches and drawing modes are those of the program's start
// with an empty home: everything is drawn. The line patterns and pen widths are those of
// the start, put back before each input; so are its hatches (the shipped ones
// and those a drawing brings) and the layers of a new drawing. The seeds with an object on the page draw ink
// (counted while the replay feeds the seeds, fuzzpruefung.h); those named in
// fuzz/tinte/pdfexport.txt must draw ink in both exports.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

#include "core/einstellungen.h"
#include "core/global.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit.h"
#include "core/undo.h"
#include "files/ladeabbruch.h"
#include "files/zeichnungsdatei.h"
#include "fuzz/fuzzpruefung.h"
#include "fuzz/tinte.h"
#include "layers/ebenen.h"
#include "pdf/export/pdfexport.h"
#include "platform/filedialog.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/benutzerdaten.h"
#include "platform/pdfseiten.h"
#include "properties/hatches/schraffurdateien.h"
#include "properties/linestyles/linienmuster.h"
#include "render/fuellung.h"
#include "render/linienrenderer.h"
#include "render/schraffur.h"

namespace pdfexport_fuzz {

using kv::fuzz::pruefe;

// Answers the save dialog with the target's file.
struct Dateidialog : kv::platform::DialogHandler {
  std::string datei;
  bool fileDialog(kv::platform::FileDialog& d) override {
    d.FileName = datei;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
};

// More objects than this are not drawn: far more than the seeds hold, few
// enough that drawing them twice stays within milliseconds.
constexpr int32_t Hoechstobjekte = 4000;
// The sheet at most this many millimetres wide and high ("Entwurf": 150 dpi).
constexpr int32_t Hoechstblatt = 80;

// The user's folder: one of the target's own, as an empty home gives it, so
// that nothing the user of the machine keeps (line patterns, hatches) reaches
// the inputs; the installation's files are those shipped next to the program.
// Removed when the process ends.
struct Benutzerordner {
  std::filesystem::path ordner;

  Benutzerordner() {
    using namespace kv;
    ordner = std::filesystem::path(fuzz::eingabedatei("kv_pdfexport_fuzz_benutzer", ""));
    std::error_code ec;
    std::filesystem::create_directories(ordner, ec);
    platform::userData() = platform::UserData(platform::userData().programFolder(), ordner.string());
    static const std::filesystem::path* weg = &ordner;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*weg, ec);
    });
  }
};

// The line patterns and pen widths a drawing file may bring (a file without
// them keeps what the one before left): set as the program's start sets them
// once, and put back before each input, so that an input draws its lines
// with the patterns it names itself and nothing left by an earlier one.
struct Linienmusterstand {
  decltype(kv::global::Linienstildaten) daten;
  decltype(kv::global::Linienstilperiode) perioden;
  decltype(kv::global::Linienstilflags) flags;
  decltype(kv::global::Linienmustercodes) codes;
  decltype(kv::global::Festeabschnittslaenge) fest;
  decltype(kv::global::Abschnittslaenge) abschnitt;
  decltype(kv::global::LinienstilDXF) dxf;
  decltype(kv::global::Linienmusternamen) namen;
  decltype(kv::global::Stiftbreite) stiftbreiten;

  Linienmusterstand() {
    using namespace kv::global;
    kv::render::linienmustercodesvorbelegen();
    kv::properties::linienmusterladen();
    daten = Linienstildaten, perioden = Linienstilperiode, flags = Linienstilflags, codes = Linienmustercodes;
    fest = Festeabschnittslaenge, abschnitt = Abschnittslaenge, dxf = LinienstilDXF, namen = Linienmusternamen;
    stiftbreiten = Stiftbreite;
  }
  void zuruecksetzen() const {
    using namespace kv::global;
    Linienstildaten = daten, Linienstilperiode = perioden, Linienstilflags = flags, Linienmustercodes = codes;
    Festeabschnittslaenge = fest, Abschnittslaenge = abschnitt, LinienstilDXF = dxf, Linienmusternamen = namen;
    Stiftbreite = stiftbreiten;
  }
};

// The hatches of the start: its hatch folders, the hooks that read hatch
// files, and the shipped hatches under the installation's code in the user's
// folder, as the main window's first showing leaves them. The user's folder
// (a drawing's hatch definitions are written there as it is loaded) is made
// anew before each input, so that no input finds what an earlier one left.
struct Schraffurstand {
  std::filesystem::path ordner;

  explicit Schraffurstand(const Benutzerordner& benutzer) : ordner(benutzer.ordner) {
    using namespace kv;
    global::Schraffurkennung = "10000001";  // the start reads its installation's code from the registry
    properties::schraffurordnervorgeben();
    properties::schraffurdateieneinrichten();
  }
  void zuruecksetzen() const {
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
    std::filesystem::create_directories(ordner, ec);
    kv::render::TMBSchraffur ziel;
    kv::properties::schraffurdateienvorbereiten(ziel, nullptr);
    kv::render::schraffurobjekt() = kv::render::TMBSchraffur();
  }
};

// The layers of the start: those of a new drawing, the tables of every other
// layer as the program starts with them. A drawing file without layer tables
// (or with fewer layers) keeps the rest: without this its objects were shown
// or hidden by the sub-layers an earlier input left.
void ebenenzuruecksetzen() {
  using namespace kv::global;
  Anzeigemodus = 0;
  Planteilfolie.fill(0);
  Planteilauswahl.fill(0);
  Planteilmassstab.fill(0);
  Planteileinheit.fill(0);
  Folienmodus.fill(0);
  for (auto& auswahl : Folienauswahl) auswahl.fill(0);
  kv::layers::neueebenen();
}

bool deutsch(const std::string& text) {
  return !text.empty() && text.find("std::") == std::string::npos && text.find("bad_alloc") == std::string::npos &&
         text.find("exception") == std::string::npos;
}

// Whether the first page of the PDF file shows anything on its white.
bool seitemittinte(const std::string& datei) {
  kv::platform::Pdfdokument pdf;
  kv::platform::Image bild;
  std::string fehler;
  return pdf.oeffnen(datei, fehler) && pdf.seiterendern(0, 150, bild, fehler) && kv::fuzz::tinte(bild, 0xFFFFFF);
}

// Exports the active sheet: in strips of at most `streifenbytes` bytes, or
// (0) in bands of at most `zeilen` rows. `tinte`: an object meets the page.
void exportieren(const std::string& datei, int32_t streifenbytes, int32_t zeilen, bool tinte) {
  using namespace kv;
  platform::MessageBoxRecorder meldungen;
  std::error_code ec;
  std::filesystem::remove(datei, ec);
  {
    pdf::Tpdfexport d;
    d.Kompressionsthreads = 0;
    d.Streifenbytes = streifenbytes;
    if (zeilen > 0)
      d.bitmapgroesse = [zeilen](platform::Image& b, int32_t w, int32_t h) {
        if (h > zeilen) throw std::bad_alloc();
        b.resize(w, h);
      };
    d.FormShow();
    d.RadioGroup1ItemIndex = 0;  // "Entwurf"
    d.Button5Click();            // every sheet: the one the file's first became
    d.Button1Click();
  }
  pruefe(meldungen.shown.size() <= 1);
  for (const auto& m : meldungen.shown) pruefe(deutsch(m.text));
  if (meldungen.shown.empty()) {
    // a whole file: the header, and the end of the file at its end
    std::ifstream in(datei, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pruefe(pdf.rfind("%PDF-", 0) == 0);
    pruefe(pdf.size() > 7 && pdf.find("%%EOF", pdf.size() - 7) != std::string::npos);
    fuzz::saattinte(tinte, tinte && seitemittinte(datei));
  } else {
    fuzz::saattinte(tinte, false);
  }
}

}  // namespace pdfexport_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  using namespace pdfexport_fuzz;
  static platform::MessageBoxRecorder* laden = new platform::MessageBoxRecorder;
  static Dateidialog* dialog = [] {
    auto* d = new Dateidialog;
    d->datei = fuzz::eingabedatei("kv_pdfexport_fuzz", ".pdf");
    platform::setDialogHandler(d);
    return d;
  }();
  static const Benutzerordner* benutzer = new Benutzerordner;
  static const Linienmusterstand* linienmuster = new Linienmusterstand;
  static const Schraffurstand* schraffuren = new Schraffurstand(*benutzer);
  files::escgedrueckt = [] { return false; };
  linienmuster->zuruecksetzen();
  schraffuren->zuruecksetzen();
  ebenenzuruecksetzen();
  core::zeichnungleeren();
  core::objektspeicherzuruecksetzen();
  core::undozuruecksetzen();
  global::Undotiefe = 50;
  global::Zoomfaktor = 1;
  global::aktuellesPlanteil = 1;
  global::aktuelleFolie = 1;
  laden->shown.clear();
  // the display switches and drawing modes of the start (an empty home: every
  // button down; curves drawn, in whole segments; symbol details drawn, as
  // the settings give them at an empty home)
  core::anzeigeschalternachknoepfen(core::Sichtbarknoepfevorgabe);
  core::zeichenmodivorgeben();
  global::Symbolanzeige = 1;
  files::zeichnungladendaten(fuzz::alstext(data, size), "f.kxz");
  if (core::Objektanzahl > Hoechstobjekte) return 0;

  // the file's first sheet (or a sheet at the origin), cut to a small page
  using namespace kv::global;
  std::array<int32_t, 4> blatt = Blattanzahl >= 1 ? Blattdaten[1] : std::array<int32_t, 4>{0, 0, 60, 40};
  const int32_t grenze = 1 << 24;  // world units: the renderer's origin stays far from overflowing
  blatt[0] = std::clamp(blatt[0], -grenze, grenze);
  blatt[1] = std::clamp(blatt[1], -grenze, grenze);
  blatt[2] = std::clamp(blatt[2], 1, Hoechstblatt);
  blatt[3] = std::clamp(blatt[3], 1, Hoechstblatt);
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  Blattdaten[1] = blatt;
  Blattx = blatt[0], Blatty = blatt[1], Blattbreite = blatt[2], Blatthoehe = blatt[3];
  if (Blattname[1].empty()) Blattname[1] = "Blatt 1";

  const pdf::Seitenraster s = pdf::seitenraster(0, Blattbreite, Blatthoehe);
  const int32_t seitenbytes = s.breite * 3 * s.hoehe;
  // a seed with an object whose box meets the page has something to draw
  bool tinte = false;
  for (int32_t i = 1; fuzz::Saatlauf && !tinte && i <= core::Objektanzahl; ++i) {
    core::grenzenzuruecksetzen();
    core::eintraggrenzenerweitern(i);
    tinte = Rahmenlinks <= Blattx + Blattbreite && Rahmenrechts >= Blattx && Rahmenunten <= Blatty + Blatthoehe &&
            Rahmenoben >= Blatty;
  }
  exportieren(dialog->datei, std::max(1, seitenbytes / 5), 0, tinte);  // five strips or more
  exportieren(dialog->datei, 0, std::max(1, s.hoehe / 4), tinte);      // four bands or more
  return 0;
}
