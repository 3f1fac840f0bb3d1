#include "import/cadimport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/svg/svgimage.h"
#include "cad/readers/svg/svgreader.h"
#include "cad/readers/hpgl/hpglimage.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/gruppebilden.h"
#include "import/ausdehnung.h"
#include "import/dwgkonvertierung.h"
#include "import/importbericht.h"
#include "platform/sicherdatei.h"
#include "platform/anzahltext.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "render/renderer_dienste.h"
#include "core/sichttransformation.h"

namespace kv::import {

Importdienste& importdienste() {
  static Importdienste dienste;
  return dienste;
}

namespace {
// The driver whose clip test the object store asks.
const TDWG2007Dialog* Fensterpruefer = nullptr;
}  // namespace

TDWG2007Dialog::TDWG2007Dialog() : Laufzustand(std::make_unique<cad::TkxIterateState>()) {}

TDWG2007Dialog::~TDWG2007Dialog() {
  if (Fensterpruefer == this) {
    core::importfensterpruefen = nullptr;
    Fensterpruefer = nullptr;
  }
}

TDWG2007Dialog& DWG2007Importdialog() {
  // Lives as long as the program and is never destroyed: the image it keeps
  // must not outlive the CAD library's own tables at the program's end.
  static TDWG2007Dialog* dialog = new TDWG2007Dialog;
  return *dialog;
}

bool TDWG2007Dialog::inviewport(double x, double y) const {
  if (Rahmen[0] <= x && x <= Rahmen[2] && Rahmen[1] <= y && y <= Rahmen[3]) return true;
  return global::Cliprahmenignorieren != 0;
}

// ---------------------------------------------------------------- formats

CADFormat formatvon(const std::string& Dateiname) {
  std::string endung = std::filesystem::path(Dateiname).extension().string();
  std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (endung == ".dxf") return CADFormat::DXF;
  if (endung == ".dwg" || endung == ".dwt") return CADFormat::DWG;
  if (endung.size() > 1 && cad::IsHPGLFileExtension(endung.substr(1))) return CADFormat::HPGL;
  if (endung == ".svg" || endung == ".svgz") return CADFormat::SVG;
  if (endung == ".cgm") return CADFormat::CGM;
  return CADFormat::keins;
}

std::unique_ptr<cad::TkxCADImage> cadbildfuer(CADFormat f) {
  switch (f) {
    case CADFormat::DXF: return std::make_unique<cad::TkxCADdxfImage>();
    case CADFormat::DWG: return std::make_unique<cad::TkxDWGImage>();
    case CADFormat::SVG: return std::make_unique<cad::TkxSVGImage>();
    case CADFormat::HPGL: return std::make_unique<cad::TkxHPGLImage>();
    case CADFormat::CGM: return std::make_unique<cad::TkxCGMImage>();
    default: return nullptr;
  }
}

std::string ohneleser(CADFormat f) {
  const char* name = f == CADFormat::DWG    ? "DWG"
                     : f == CADFormat::HPGL ? "HP-GL/2 und PCL"
                     : f == CADFormat::SVG  ? "SVG"
                                            : "CGM";
  return std::string("Dateien im Format ") + name +
         " können nicht importiert werden: für dieses Format ist kein Leser vorhanden.";
}

std::string dwgablehnung(const std::string& Dateiname, const std::string& grund, bool* keinleser) {
  const std::string name = "Die Datei \"" + std::filesystem::path(Dateiname).filename().string() + "\"";
  const cad::EdwgError f(grund);
  if (keinleser) *keinleser = true;
  if (cad::IsUnsupportedNewDwg(f))
    return name + " liegt im DWG-Format von AutoCAD 2018 oder neuer vor. Dieses Format kann das Programm nicht "
                  "lesen.\r\nBitte speichern Sie die Zeichnung im CAD-Programm als DWG bis Version 2013 oder als DXF.";
  if (cad::IsUnsupportedOldDwg(f))
    return name + " liegt im DWG-Format einer älteren Version als AutoCAD 2.10 vor. Dieses Format kann das "
                  "Programm nicht lesen.\r\nBitte speichern Sie die Zeichnung im CAD-Programm als DWG ab Version "
                  "2.10 oder als DXF.";
  if (keinleser) *keinleser = false;
  if (cad::IsDwgEncrypted(f))
    return name + " ist mit einem Kennwort verschlüsselt und kann nicht importiert werden.\r\nBitte speichern Sie "
                  "die Zeichnung im CAD-Programm ohne Kennwort.";
  // The reader's own words are English and stay out of the message.
  return name + " kann nicht importiert werden, sie ist keine lesbare DWG-Datei oder beschädigt.";
}

bool ohnezeichnungsobjekte(cad::TkxCADImage& bild, bool bloecke) {
  cad::TkxDXFConverter* k = bild.Converter();
  if (!k) return true;
  if (!bloecke) {
    for (int32_t i = 0; i < k->GetLayoutsCount(); ++i)
      if (cad::TkxDXFLayout* l = bild.LayoutAt(i); l && l->GetEntityCount() > 0) return false;
    return true;
  }
  for (int32_t i = 0; i < k->GetCount(cad::skBlocks); ++i)
    if (cad::TkxDXFBlock* b = k->GetBlock(i); b && b->GetEntityCount() > 0) return false;
  return true;
}

std::string ohneobjekte(const std::string& Dateiname) { return leeremeldung(Dateiname, Lesehinweise{}); }

namespace {

// The message of a file the reader refused: the reader's own words follow
// the program's sentence.
std::string lesefehler(const std::string& Dateiname, const char* grund) {
  return "Die Datei \"" + std::filesystem::path(Dateiname).filename().string() +
         "\" kann nicht importiert werden, sie ist beschädigt.\r\n" + grund;
}

// The same for an exception of the reader: the readers' own errors carry
// German words; what the library throws (memory, lengths, casts) does not
// and is said in the program's words.
std::string lesefehler(const std::string& Dateiname, const std::exception& f) {
  const std::string name = std::filesystem::path(Dateiname).filename().string();
  if (dynamic_cast<const std::bad_alloc*>(&f) || dynamic_cast<const std::length_error*>(&f))
    return "Die Datei \"" + name + "\" kann nicht importiert werden: der Arbeitsspeicher reicht für sie nicht aus.";
  if (!dynamic_cast<const std::runtime_error*>(&f) || dynamic_cast<const std::system_error*>(&f))
    return lesefehler(Dateiname, "Ihr Inhalt kann nicht gelesen werden.");
  return lesefehler(Dateiname, f.what());
}

// The current colour, pen and line style are put back after the import.
struct Attributsicherung {
  int32_t farbe = global::Zeichenfarbe;
  int8_t stift = global::Zeichenstift;
  int16_t stil = global::Zeichenlinienstil;
  ~Attributsicherung() {
    global::Zeichenfarbe = farbe;
    global::Zeichenstift = stift;
    global::Zeichenlinienstil = stil;
  }
};

// The progress label is hidden again however the walk ends.
struct Fortschrittsanzeige {
  ~Fortschrittsanzeige() { core::dienstaufrufen(importdienste().fortschritt, std::string()); }
};

}  // namespace

std::string importiertbisher(int64_t objekte) {
  return platform::anzahltext(objekte, "Objekt importiert", "Objekte importiert");
}

std::string importabbruchmeldung(bool grenze, int64_t objekte) {
  std::string s = grenze ? "Der Import wurde beendet: die Blöcke der Datei ergeben mehr als " +
                               std::to_string(Expansionsgrenze / 1'000'000) + " Millionen Objekte."
                         : std::string("Der Import wurde abgebrochen.");
  if (objekte == 0) return s + "\r\nDie Zeichnung bleibt, wie sie war.";
  if (platform::einzahl(objekte))
    return s + "\r\nDas bis dahin übernommene Objekt bleibt in der Zeichnung; \"Rückgängig\" entfernt es.";
  return s + "\r\nDie bis dahin übernommenen " + std::to_string(objekte) +
         " Objekte bleiben in der Zeichnung; \"Rückgängig\" entfernt sie alle.";
}

// ---------------------------------------------------------------- version check

std::string TDWG2007Dialog::dwgversion(const std::string& Dateiname) {
  std::ifstream datei(Dateiname, std::ios::binary);
  if (!datei) return {};
  // Reading past the end of a short file leaves its last byte (0 for an
  // empty file) in the rest of the 512 characters.
  std::string kopf(512, '\0');
  char letztes = 0;
  for (auto& c : kopf) {
    char b;
    if (datei.get(b)) letztes = b;
    c = letztes;
  }
  const auto ac = kopf.find("AC1");
  return ac == std::string::npos ? kopf.substr(1, 4) : kopf.substr(ac + 2, 4);
}

void TDWG2007Dialog::checkdwgversion(const std::string& Dateiname) {
  global::Importabgelehnt = 0;
  // Plot files, metafiles and SVG drawings carry no AutoCAD version.
  const CADFormat format = formatvon(Dateiname);
  if (format == CADFormat::HPGL || format == CADFormat::CGM || format == CADFormat::SVG) return;
  if (!std::ifstream(Dateiname, std::ios::binary)) return;
  const std::string v = dwgversion(Dateiname);
  static const char* const bekannt[] = {"1.50", "2.10", "1002", "1003", "1004", "1006", "1009",
                                        "1012", "1014", "1015", "1018", "1021", "1024", "1027"};
  for (const char* b : bekannt)
    if (v == b) return;
  const std::string frage =
      v == "1032" ? "Diese Datei liegt im Format von AutoCAD 2018 oder neuer vor und kann wahrscheinlich nicht "
                    "importiert werden.\r\nSoll ein Import trotzden versucht werden?"
                  : "Diese Datei liegt in einer unbekannten Formatvariante vor und kann wahscheinlich nicht "
                    "importiert werden.\r\nSoll ein Import trotzden versucht werden?";
  if (platform::messageBox(frage, platform::MsgIcon::Information, platform::MsgButtons::YesNo) ==
      platform::MsgResult::No)
    global::Importabgelehnt = 1;
}

// ---------------------------------------------------------------- import

void TDWG2007Dialog::blattlistefuellen(cad::TkxCADImage& bild) {
  Blattnamen.clear();
  const int32_t n = bild.GetLayoutsCount();
  Blattnamen.reserve(size_t(std::max(0, n)));
  for (int32_t i = 0; i < n; ++i) {
    cad::TkxDXFLayout* l = bild.LayoutAt(i);
    Blattnamen.push_back(l ? l->GetName() : std::string());
  }
  if (n > 0) bild.SelectLayout(bild.LayoutAt(0));
}

void TDWG2007Dialog::rahmensetzen(const cad::TkxCADImage& bild) {
  Importrahmen() = {core::pixellaenge(bild.GetExtLeft()), core::pixellaenge(-bild.GetExtTop()),
                    core::pixellaenge(bild.GetExtRight()), core::pixellaenge(-bild.GetExtBottom())};
}

void TDWG2007Dialog::fortschritt() {
  if (core::Objektanzahl <= Fortschrittmarke + 1000) return;
  core::dienstaufrufen(importdienste().fortschritt, importiertbisher(core::Objektanzahl - Fortschrittanfang));
  Fortschrittmarke = core::Objektanzahl;
  core::dienstaufrufen(importdienste().pause);
}

void TDWG2007Dialog::importplanteilanlegen(uint8_t n, const std::string& Dateiname) {
  global::Importplanteil = n;
  global::Planteilname[n] = std::filesystem::path(Dateiname).filename().string();
  global::Planteilauswahl[n] = 1;
  core::dienstaufrufen(layers::ebenendienste().ebenenlistefuellen);
  global::aktuellesPlanteil = n;
  global::Folienmodus[n] = 1;
  layers::Planteilaktivierenklick(n);
  layers::folieaktivierenKlick(global::aktuelleFolie);
}

void TDWG2007Dialog::fensterpruefunganmelden() {
  // The object store's three-point arcs ask this driver's frame.
  Fensterpruefer = this;
  core::importfensterpruefen = [this](double x, double y) { return inviewport(x, y); };
}

namespace {

uint8_t freiesplanteil() {
  for (int n = 1; n <= 250; ++n)
    if (global::Planteilname[n].empty()) return uint8_t(n);
  return 0;
}

}  // namespace

namespace {

// The count of the expansion of what the import walks: the current layout,
// or in block-wise mode every block.
Ausdehnung importausdehnung(cad::TkxCADImage& bild, bool bloecke) {
  cad::TkxDXFConverter* k = bild.Converter();
  if (!bloecke) {
    cad::TkxDXFLayout* l = bild.GetCurrentLayout();
    return ausdehnungzaehlen(l ? l->GetPaperSpaceBlock() : nullptr);
  }
  Ausdehnung a;
  for (int32_t i = 0; k && i < k->GetCount(cad::skBlocks); ++i) {
    const Ausdehnung b = ausdehnungzaehlen(k->GetBlock(i));
    a.entitaeten = a.entitaeten > UINT64_MAX - b.entitaeten ? UINT64_MAX : a.entitaeten + b.entitaeten;
    a.umsetzbar = a.umsetzbar > UINT64_MAX - b.umsetzbar ? UINT64_MAX : a.umsetzbar + b.umsetzbar;
    for (const auto& [art, n] : b.ausgelassen) a.ausgelassen[art] += n;
    for (const auto& s : b.selbsteinfuegend)
      if (std::find(a.selbsteinfuegend.begin(), a.selbsteinfuegend.end(), s) == a.selbsteinfuegend.end())
        a.selbsteinfuegend.push_back(s);
  }
  return a;
}

// The report of the kinds a file holds that the import leaves out, from the
// count before the walk.
Importbericht vorbericht(const Ausdehnung& a, const Lesehinweise& h) {
  Importbericht b;
  for (const auto& [art, n] : a.ausgelassen)
    b.zaehlen(auslassungsart(art), int64_t(std::min<uint64_t>(n, uint64_t(INT64_MAX))));
  b.uebernehmen(h);
  return b;
}

}  // namespace

bool TDWG2007Dialog::abbruchgewuenscht() {
  // Esc, as while a drawing is read: pending messages first, so that a key
  // pressed since the last look is seen, then the question. Once the user
  // said No, only a new press asks again.
  platform::processMessages();
  const int16_t taste = platform::asyncKeyState(platform::vk::ESCAPE);
  const bool neu = (taste & 1) != 0, gehalten = (taste & 0x8000) != 0;
  if (!neu && !(gehalten && !Weiterimportieren)) return false;
  const bool ja = platform::messageBox("Soll der Import abgebrochen werden?\r\nWas bis jetzt übernommen wurde, bleibt "
                                       "in der Zeichnung.",
                                       platform::MsgIcon::Confirmation,
                                       platform::MsgButtons::YesNo) == platform::MsgResult::Yes;
  if (!ja) Weiterimportieren = true;
  return ja;
}

Importergebnis TDWG2007Dialog::importieren(const std::string& Dateiname) {
  Importergebnis ergebnis;
  auto ablehnen = [&](Importstatus status, const std::string& text) {
    ergebnis.Status = status;
    ergebnis.Fehlermeldung = text;
    platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return ergebnis;
  };
  // 1. The image class by the extension.
  const CADFormat format = formatvon(Dateiname);
  if (format == CADFormat::keins) return ergebnis;
  std::unique_ptr<cad::TkxCADImage> bild = cadbildfuer(format);
  if (!bild) return ablehnen(Importstatus::keinLeser, ohneleser(format));
  // 2. Loading: a file the reader refuses changes nothing in the drawing.
  try {
    bild->LoadFromFile(Dateiname);
    if (!bild->Converter()) throw std::runtime_error("Die Datei kann nicht gelesen werden.");
  } catch (const cad::EdwgError& f) {
    bool keinleser = false;
    const std::string text = dwgablehnung(Dateiname, f.what(), &keinleser);
    return ablehnen(keinleser ? Importstatus::keinLeser : Importstatus::nichtlesbar, text);
  } catch (const cad::EsvgTooLargeError& f) {
    // No damage: the drawing is more than any real one.
    return ablehnen(Importstatus::zugross, "Die Datei \"" + std::filesystem::path(Dateiname).filename().string() +
                                               "\" kann nicht importiert werden.\r\n" + f.what());
  } catch (const std::exception& f) {
    return ablehnen(Importstatus::nichtlesbar, lesefehler(Dateiname, f));
  }
  const Lesehinweise hinweise = lesehinweise(*bild);
  const bool bloecke = global::Blockweiseimportieren != 0;
  // The reader takes any text as a drawing: a file without a single object
  // in its layouts (block-wise: in its blocks) is refused rather than made an
  // empty layer. One whose entities the reader could not keep says which.
  if (ohnezeichnungsobjekte(*bild, bloecke)) {
    Importbericht b;
    b.uebernehmen(hinweise);
    if (!b.ausgelassen.empty()) return ablehnen(Importstatus::nurausgelassenes, b.nurausgelassenes(Dateiname));
    // What the reader left out (a raster beyond its total) is said with it.
    std::string text = leeremeldung(Dateiname, hinweise);
    for (const std::string& h : b.hinweise) text += "\r\n" + h;
    return ablehnen(Importstatus::nichtlesbar, text);
  }
  // Layout 0 is walked unless the user chooses another one below.
  blattlistefuellen(*bild);
  // Before anything changes: a file whose blocks insert each other into
  // billions of entities is refused, and one holding only kinds that are not
  // converted says so.
  Ausdehnung ausdehnung = importausdehnung(*bild, bloecke);
  if (ausdehnung.entitaeten > Expansionsgrenze)
    return ablehnen(Importstatus::zugross, expansionsmeldung(Dateiname, ausdehnung.entitaeten));
  if (ausdehnung.umsetzbar == 0 && !ausdehnung.ausgelassen.empty())
    return ablehnen(Importstatus::nurausgelassenes, vorbericht(ausdehnung, hinweise).nurausgelassenes(Dateiname));
  // Step 7 needs a free layer; without one nothing is imported.
  uint8_t frei = 0;
  if (global::Importaktuellesplanteil == 0) {
    frei = freiesplanteil();
    if (frei == 0) return ablehnen(Importstatus::keinPlanteil, "Die Zeichnung hat keine freie Ebene mehr für den Import.");
  }
  Importbild = std::move(bild);
  cad::TkxDXFConverter* konverter = Importbild->Converter();

  // 4., 5. Clip rectangle and view twist.
  rahmensetzen(*Importbild);
  Importdrehung = konverter->GetActiveTwistAngle();

  Attributsicherung sicherung;
  // 6.
  global::Zeichnensperre = 1;
  global::Importanfang = core::Objektanzahl;
  // 7. The import layer, named after the file.
  if (global::Importaktuellesplanteil == 0) importplanteilanlegen(frei, Dateiname);
  fensterpruefunganmelden();
  // 8. One undo step for everything the import makes. Opening it after an
  // undo removes the undone entries: the import starts behind what is left.
  core::undoschrittanlegen();
  global::Importanfang = core::Objektanzahl;
  // 9., 10.
  Fortschrittsanzeige anzeige;
  Fortschrittanfang = Fortschrittmarke = core::Objektanzahl;
  Importprotokoll.clear();
  Blockimport = 0;
  Importblockname.clear();

  // 11. The layout choice where there are several.
  if (Blattnamen.size() > 1 && importdienste().blattwahl) {
    const int gewaehlt = importdienste().blattwahl(Blattnamen);
    if (gewaehlt > 0 && gewaehlt < int(Blattnamen.size())) {
      Importbild->SelectLayout(Importbild->LayoutAt(gewaehlt));
      // The frame of the chosen layout, not of the first one: another sheet
      // lies elsewhere and would be cut away.
      rahmensetzen(*Importbild);
      ausdehnung = importausdehnung(*Importbild, bloecke);
      if (ausdehnung.entitaeten > Expansionsgrenze) {
        // The layer made for it goes again: nothing was imported.
        if (global::Importaktuellesplanteil == 0) {
          global::Planteilname[frei].clear();
          global::Planteilauswahl[frei] = 0;
          core::dienstaufrufen(layers::ebenendienste().ebenenlistefuellen);
        }
        return ablehnen(Importstatus::zugross, expansionsmeldung(Dateiname, ausdehnung.entitaeten));
      }
    }
  }

  // An Esc pressed before the import does not stop it.
  platform::asyncKeyState(platform::vk::ESCAPE);
  Weiterimportieren = false;

  // 12. The walk record and the walk switches.
  *Laufzustand = cad::TkxIterateState{};
  konverter->ConversionMode = 1;
  konverter->ExpandInserts = true;
  cad::TkxIterateStateScope lauf(konverter, Laufzustand.get());
  Importbericht bericht;
  bericht.uebernehmen(hinweise);
  for (const auto& b : ausdehnung.selbsteinfuegend) bericht.selbsteinfuegungmerken(b);
  // A walked layout without objects while others hold some (an empty model
  // space beside filled sheets): the report says which hold them.
  if (!bloecke) {
    auto zeichnet = [](cad::TkxDXFLayout* l) {
      for (int32_t i = 0; l && i < l->GetEntityCount(); ++i)
        if (cad::TkxDXFEntity* e = l->GetEntity(i); e && (e->GetEntType() & 0x7F) != cad::ceViewport) return true;
      return false;
    };
    cad::TkxDXFLayout* gelaufen = Importbild->GetCurrentLayout();
    if (gelaufen && !zeichnet(gelaufen)) {
      std::vector<std::string> volle;
      for (int32_t i = 0; i < Importbild->GetLayoutsCount(); ++i)
        if (cad::TkxDXFLayout* l = Importbild->LayoutAt(i); l && l != gelaufen && zeichnet(l))
          volle.push_back(l->GetName());
      bericht.leeresblattmerken(gelaufen->GetName(), gelaufen->IsModel(), volle);
    }
  }
  Konvertierung k(*this, *Importbild, *Laufzustand, bericht);
  const cad::TkxIterateProc proc = [&k](cad::TkxDXFEntity* e) { return k.entitaetuebernehmen(e); };
  const cad::TkxIterateProc ende = [&k](cad::TkxDXFEntity* e) { return k.abschlussuebernehmen(e); };

  // 13. The walk.
  std::optional<Importabbruch> abbruch;
  try {
    if (!bloecke) {
      if (cad::TkxDXFLayout* l = Importbild->GetCurrentLayout()) {
        // Room for about one object per entity ahead: a large file then grows
        // the store without moving it again and again.
        constexpr uint64_t Vorhaltgrenze = 2'000'000;
        core::objektspeichervorhalten(int32_t(std::max<uint64_t>(
            std::min(ausdehnung.entitaeten, Vorhaltgrenze), uint64_t(std::max(0, l->GetEntityCount())))));
        cad::WalkLayoutEntities(l, konverter, proc, ende);
      }
    } else {
      // Blocks lie at their own coordinates, wherever the layout shows them:
      // the layout's frame would cut them away (a block library often has an
      // empty model space), so it does not apply to them.
      const std::array<double, 4> rahmen = Importrahmen();
      constexpr double unendlich = std::numeric_limits<double>::infinity();
      Importrahmen() = {-unendlich, -unendlich, unendlich, unendlich};
      struct Rahmenzurueck {
        TDWG2007Dialog& d;
        std::array<double, 4> r;
        ~Rahmenzurueck() { d.Importrahmen() = r; }
      } zurueck{*this, rahmen};
      // A selection made before the import is let go, not taken into the
      // first block's group: each group holds its block's objects alone.
      core::markierungaufheben();
      const int32_t anzahl = konverter->GetCount(cad::skBlocks);
      for (int32_t i = 0; i < anzahl; ++i) {
        cad::TkxDXFBlock* b = konverter->GetBlock(i);
        if (!b) continue;
        Importblockname = b->GetName();
        Blockimport = 1;
        *Laufzustand = cad::TkxIterateState{};
        const int32_t vorher = core::Objektanzahl;
        // The objects of the block become its group, also when the walk
        // stops inside it. Only they are grouped and moved, not the drawing
        // before them: a file of many blocks costs its size, not its size
        // once per block.
        try {
          b->IterateEntities(konverter, proc, ende);
        } catch (const Importabbruch& a) {
          abbruch = a;
        }
        global::neuerGruppenname = Importblockname;
        global::Importmarkieren = 1;
        edit::anhanggruppebilden(vorher);
        Blockimport = 0;
        if (abbruch) break;
      }
    }
  } catch (const Importabbruch& a) {
    abbruch = a;
  }
  // 14.
  Importprotokoll.clear();
  ergebnis.Objekte = core::Objektanzahl - global::Importanfang;
  ergebnis.Bericht = bericht;
  // The status line says what was made and what not.
  render::statusanzeige = bericht.statuszeile(ergebnis.Objekte);
  core::dienstaufrufen(render::fortschrittgeaendert);
  if (abbruch) {
    ergebnis.Status = Importstatus::abgebrochen;
    ergebnis.Fehlermeldung = importabbruchmeldung(abbruch->grenze, ergebnis.Objekte);
    platform::messageBox(ergebnis.Fehlermeldung, platform::MsgIcon::Warning, platform::MsgButtons::OK);
    return ergebnis;
  }
  ergebnis.Status = Importstatus::importiert;
  // A walk that made nothing while the file holds drawing objects (a text
  // nested in an insert or a polyline, which draw nothing of it) is no
  // silent success: the objects read, and those nested one level inside
  // them, are named.
  if (ergebnis.Objekte == 0 && bericht.leer()) {
    auto liste = [](const std::vector<std::pair<std::string, int64_t>>& l) {
      std::string s;
      for (const auto& [name, anzahl] : l) {
        if (!s.empty()) s += ", ";
        s += name + ": " + std::to_string(anzahl);
      }
      return s;
    };
    std::vector<std::pair<std::string, int64_t>> gelesen, eingebettet;
    for (const auto& [name, anzahl] : konverter->LoadReport.EntitiesRead)
      if (anzahl > 0) gelesen.emplace_back(name, anzahl);
    for (const auto& [name, anzahl] : konverter->LoadReport.EntitiesLeftOut)
      if (anzahl > 0) eingebettet.emplace_back(name, anzahl);
    std::string hinweis = gelesen.empty() ? std::string("Keines der Objekte der Datei ergab ein Zeichnungsobjekt.")
                                          : "Keines der gelesenen Objekte (" + liste(gelesen) + ") ergab ein Zeichnungsobjekt.";
    if (!eingebettet.empty())
      hinweis += " Ausgelassen wurden die in ihnen enthaltenen Objekte (" + liste(eingebettet) + ").";
    bericht.hinweise.push_back(hinweis);
    ergebnis.Bericht = bericht;
    render::statusanzeige = bericht.statuszeile(ergebnis.Objekte);
  }
  // What was left out is said once the import is done; the batch converter
  // (into the current layer) goes on without a question.
  if (!bericht.leer() && global::Importaktuellesplanteil == 0)
    platform::messageBox(bericht.meldung(Dateiname, ergebnis.Objekte), platform::MsgIcon::Information,
                         platform::MsgButtons::OK);
  return ergebnis;
}

// ---------------------------------------------------------------- preview commands

bool TDWG2007Dialog::Button1Click(const std::string& Dateiname) {
  Vorschaubild.reset();
  Vorschaudatei = Dateiname;
  std::unique_ptr<cad::TkxCADImage> bild = cadbildfuer(formatvon(Dateiname));
  if (!bild) return false;
  try {
    bild->LoadFromFile(Dateiname);
    if (!bild->Converter()) return false;
  } catch (const cad::EdwgError& f) {
    platform::messageBox(dwgablehnung(Dateiname, f.what()), platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  } catch (const std::exception& f) {
    platform::messageBox(lesefehler(Dateiname, f), platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  blattlistefuellen(*bild);
  Blattwahl = bild->Converter()->IsPaperSpaceActive() ? 1 : 0;
  Vorschaubild = std::move(bild);
  return true;
}

bool TDWG2007Dialog::btnSaveAsTxtClick(const std::string& Zieldatei) {
  global::Zeichnensperre = 1;
  global::Importanfang = core::Objektanzahl;
  struct Sperreaufheben {
    ~Sperreaufheben() { global::Zeichnensperre = 0; }
  } aufheben;
  // Without a previewed drawing there is nothing to convert: no layer, no step.
  if (!Vorschaubild || !Vorschaubild->Converter()) return false;
  const uint8_t frei = freiesplanteil();
  if (frei == 0) return false;
  importplanteilanlegen(frei, Vorschaudatei);
  core::undoschrittanlegen();
  global::Importanfang = core::Objektanzahl;  // after the undone entries went
  Importprotokoll.clear();
  cad::TkxDXFConverter* konverter = Vorschaubild->Converter();
  // The frame and view twist of the previewed drawing, not of the file
  // imported last (nor none at all before the first import).
  rahmensetzen(*Vorschaubild);
  Importdrehung = konverter->GetActiveTwistAngle();
  Attributsicherung sicherung;
  fensterpruefunganmelden();
  konverter->ConversionMode = 1;
  konverter->ExpandInserts = true;
  cad::TkxIterateStateScope lauf(konverter, Laufzustand.get());
  Importbericht bericht;
  Konvertierung k(*this, *Vorschaubild, *Laufzustand, bericht);
  Weiterimportieren = false;
  try {
    if (cad::TkxDXFLayout* l = Vorschaubild->GetCurrentLayout())
      cad::WalkLayoutEntities(
          l, konverter, [&k](cad::TkxDXFEntity* e) { return k.entitaetuebernehmen(e); },
          [&k](cad::TkxDXFEntity* e) { return k.abschlussuebernehmen(e); });
  } catch (const Importabbruch&) {
    // Stopped: the log holds what was walked so far.
  }
  if (!Zieldatei.empty()) {
    std::string text;
    for (const auto& block : Importprotokoll)
      for (char c : block) {
        if (c == '\n') text += '\r';
        text += c;
      }
    // a file of that name stays as it was when the log cannot be written whole
    if (!platform::dateisicherschreiben(Zieldatei, text)) return false;
  }
  return true;
}

}  // namespace kv::import
