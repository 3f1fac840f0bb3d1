#include "import/importbericht.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/image/kximage.h"
#include "import/importzustand.h"
#include "platform/anzahltext.h"

namespace kv::import {

std::string auslassungsart(uint8_t typcode) {
  switch (typcode) {
    case cad::ceTrace: return "Bänder (TRACE)";
    case cad::ceHelix: return "Helixkurven";
    case cad::ceInsert: return "Blockreferenzen ohne Block";
    case cad::ceDimension: return "Bemaßungen ohne Block";
    case cad::ceTolerance: return "Toleranzrahmen";
    case cad::ceMText: return "Absatztexte ohne Aufbereitung";
    case cad::ceShape: return "Formen (SHAPE)";
    case cad::ceImageEnt: return "Bilder";
    case cad::ceRegion: return "Regionen";
    case cad::ceBody: return "Körper";
    case cad::ce3dSolid: return "Volumenkörper";
    case cad::ceOle2Frame: return "OLE-Objekte";
    case cad::cePolyPolygon: return "Mehrfachpolygone";
    case cad::ceGradientPolygon: return "Farbverläufe";
    case cad::ceCurvePolygon: return "Füllflächen";
    case cad::ceHatch:
    case cad::ceFlatHatch: return "Schraffuren";
    case cad::ceAcadTable: return "Tabellen";
    case cad::ceProxy: return "Proxy-Objekte";
    case cad::ceWipeout: return "Abdeckungen (WIPEOUT)";
    case cad::ceMLine: return "Multilinien";
    case cad::ceMPolygon: return "Mehrfachpolygone";
    case cad::ceSurface: return "Oberflächen";
    case cad::ceBrepIndexFace: return "Flächen von Volumenkörpern";
    // Points are left out by the option.
    case cad::cePoint: return global::Punkteimportieren == 0 ? auslassungpunkte : std::string();
    default: return {};
  }
}

std::string auslassungsartvonname(const std::string& dxfname) {
  std::string n = dxfname;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); });
  struct Zeile {
    const char* name;
    const char* art;
  };
  static const Zeile tabelle[] = {
      {"RAY", "Strahlen"},
      {"XLINE", "Konstruktionslinien"},
      {"MULTILEADER", "Multi-Führungslinien"},
      {"MLEADER", "Multi-Führungslinien"},
      {"IMAGE", "Bilder"},
      {"WIPEOUT", "Abdeckungen (WIPEOUT)"},
      {"OLE2FRAME", "OLE-Objekte"},
      {"OLEFRAME", "OLE-Objekte"},
      {"3DSOLID", "Volumenkörper"},
      {"REGION", "Regionen"},
      {"BODY", "Körper"},
      {"SURFACE", "Oberflächen"},
      {"PLANESURFACE", "Oberflächen"},
      {"EXTRUDEDSURFACE", "Oberflächen"},
      {"REVOLVEDSURFACE", "Oberflächen"},
      {"SWEPTSURFACE", "Oberflächen"},
      {"LOFTEDSURFACE", "Oberflächen"},
      {"NURBSURFACE", "Oberflächen"},
      {"MESH", "Netze"},
      {"ACAD_PROXY_ENTITY", "Proxy-Objekte"},
      {"HATCH", "Schraffuren"},
      {"MPOLYGON", "Mehrfachpolygone"},
      {"TRACE", "Bänder (TRACE)"},
      {"SHAPE", "Formen (SHAPE)"},
      {"PDFUNDERLAY", "Unterlagen"},
      {"DWFUNDERLAY", "Unterlagen"},
      {"DGNUNDERLAY", "Unterlagen"},
      {"LIGHT", "Lichtquellen"},
      // Records of DWG files up to R12 the reader could not read.
      {"LINE", "Linien"},
      {"3DLINE", "3D-Linien"},
      {"POINT", "Punkte"},
      {"CIRCLE", "Kreise"},
      {"ARC", "Bögen"},
      {"TEXT", "Texte"},
      {"SOLID", "Flächen (SOLID)"},
      {"3DFACE", "3D-Flächen"},
      {"BLOCK", "Blöcke"},
      {"INSERT", "Blockreferenzen"},
      {"ATTDEF", "Attributdefinitionen"},
      {"ATTRIB", "Attribute"},
      {"POLYLINE", "Polylinien"},
      {"VERTEX", "Polylinienpunkte"},
      {"DIMENSION", "Bemaßungen"},
      {"VIEWPORT", "Ansichtsfenster"},
      {"REPEAT", "Wiederholungen (REPEAT)"},
      {"ENDREP", "Enden von Wiederholungen (ENDREP)"},
      {"LOAD", "Ladeanweisungen (LOAD)"},
  };
  for (const auto& z : tabelle)
    if (n == z.name) return z.art;
  // A record of a type no release gives a kind.
  if (n.rfind("DWG-SATZART ", 0) == 0) return "Objekte unbekannter Art (" + dxfname + ")";
  return "Objekte \"" + dxfname + "\"";
}

namespace {

// Appends a text once: a second equal one is dropped.
void einmalanhaengen(std::vector<std::string>& liste, const std::string& text) {
  if (std::find(liste.begin(), liste.end(), text) == liste.end()) liste.push_back(text);
}

}  // namespace

Lesehinweise lesehinweise(cad::TkxCADImage& bild) {
  Lesehinweise h;
  const cad::TkxDXFConverter* z = bild.Converter();
  if (!z) return h;
  const cad::TkxLoadReport& r = z->LoadReport;
  h.selbsteinfuegend = r.SelfInsertingBlocks;
  for (const auto& [name, anzahl] : r.EntitiesPassedOver) h.uebergangen[name] += anzahl;
  for (const auto* liste : {&r.SolidMessages, &r.PictureMessages, &r.LeftOutMessages})
    for (const std::string& m : *liste) einmalanhaengen(h.hinweise, m);
  if (!r.RecordsUnread.empty()) {
    std::string arten;
    for (const auto& [name, anzahl] : r.RecordsUnread)
      arten += (arten.empty() ? "" : ", ") + auslassungsartvonname(name) + ": " + std::to_string(anzahl);
    einmalanhaengen(h.hinweise, "Nicht gelesen werden konnten diese Datensätze (beschädigt oder in einer Form, die "
                                "das Programm nicht kennt): " + arten + ".");
  }
  if (r.Damaged()) {
    h.beschaedigt = true;
    h.schadenszeile = r.FirstDamageLine;
    h.schadensbyte = r.FirstDamageOffset;
    h.beschaedigung = r.EntitiesReadCount() == 1
                          ? std::string("gelesen wurde 1 Zeichnungsobjekt")
                          : "gelesen wurden " + std::to_string(r.EntitiesReadCount()) + " Zeichnungsobjekte";
    if (r.FirstDamageLine > 0)
      h.beschaedigung += ", der Schaden beginnt in Zeile " + std::to_string(r.FirstDamageLine);
    else if (r.FirstDamageOffset >= 0)
      h.beschaedigung += ", der Schaden beginnt bei Byte " + std::to_string(r.FirstDamageOffset);
    h.beschaedigung += ".";
  }
  return h;
}

std::string leeremeldung(const std::string& Dateiname, const Lesehinweise& h) {
  const std::string name = std::filesystem::path(Dateiname).filename().string();
  if (!h.beschaedigt) return "Die Datei \"" + name + "\" enthält keine Zeichnungsobjekte.";
  std::string s = "Die Datei \"" + name +
                  "\" kann nicht importiert werden: sie ist beschädigt oder abgeschnitten und enthält keine "
                  "Zeichnungsobjekte.";
  if (h.schadenszeile > 0) s += " Der Schaden beginnt in Zeile " + std::to_string(h.schadenszeile) + ".";
  else if (h.schadensbyte >= 0) s += " Der Schaden beginnt bei Byte " + std::to_string(h.schadensbyte) + ".";
  return s;
}

void Importbericht::zaehlen(const std::string& art, int64_t anzahl) {
  if (art.empty() || anzahl <= 0) return;
  int64_t& n = ausgelassen[art];
  n = n > INT64_MAX - anzahl ? INT64_MAX : n + anzahl;
}

void Importbericht::selbsteinfuegungmerken(const std::string& block) {
  einmalanhaengen(selbsteinfuegend, block);
}

void Importbericht::uebernehmen(const Lesehinweise& h) {
  for (const auto& [name, anzahl] : h.uebergangen) zaehlen(auslassungsartvonname(name), anzahl);
  for (const auto& b : h.selbsteinfuegend) selbsteinfuegungmerken(b);
  for (const auto& m : h.hinweise) einmalanhaengen(hinweise, m);
  if (h.beschaedigt) {
    beschaedigt = true;
    beschaedigung = h.beschaedigung;
  }
}

void Importbericht::leeresblattmerken(const std::string& blatt, bool modell, const std::vector<std::string>& volle) {
  if (volle.empty()) return;
  leeresblatt.clear();
  leeresblatt.push_back(modell ? std::string() : blatt);
  leeresblatt.insert(leeresblatt.end(), volle.begin(), volle.end());
}

std::string Importbericht::auslassungen() const {
  std::string s;
  for (const auto& [art, anzahl] : ausgelassen) {
    if (!s.empty()) s += ", ";
    s += art + ": " + std::to_string(anzahl);
  }
  return s;
}

std::string Importbericht::statuszeile(int32_t objekte) const {
  std::string s = std::to_string(objekte) + (objekte == 1 ? " Objekt importiert" : " Objekte importiert");
  if (!ausgelassen.empty()) s += "; nicht übernommen: " + auslassungen();
  if (!selbsteinfuegend.empty()) s += "; Block fügt sich selbst ein";
  if (beschaedigt) s += "; Datei beschädigt";
  if (!hinweise.empty()) s += "; " + std::to_string(hinweise.size()) + (hinweise.size() == 1 ? " Hinweis" : " Hinweise");
  if (!leeresblatt.empty()) s += leeresblatt[0].empty() ? "; Modellbereich leer" : "; Layout leer";
  if (ausserhalb > 0) s += "; außerhalb des Ausschnitts: " + std::to_string(ausserhalb);
  if (stueckeausserhalb > 0) s += "; Teilstücke außerhalb des Ausschnitts: " + std::to_string(stueckeausserhalb);
  if (stueckegekuerzt > 0) s += "; am Ausschnitt gekürzt: " + std::to_string(stueckegekuerzt);
  return s;
}

namespace {

std::string dateiname_bericht(const std::string& Dateiname) {
  return std::filesystem::path(Dateiname).filename().string();
}

std::string blockliste_bericht(const std::vector<std::string>& bloecke) {
  std::string s;
  for (const auto& b : bloecke) {
    if (!s.empty()) s += ", ";
    s += "\"" + b + "\"";
  }
  return s;
}

// The reader's notes, at most twenty; the rest are counted.
std::string hinweisliste_bericht(const std::vector<std::string>& hinweise) {
  if (hinweise.empty()) return "";
  constexpr size_t hoechstens = 20;
  std::string s = "\r\n\r\nHinweise beim Lesen:";
  for (size_t i = 0; i < hinweise.size() && i < hoechstens; ++i) s += "\r\n" + hinweise[i];
  if (hinweise.size() > hoechstens)
    s += "\r\n… und " + platform::anzahltext(int64_t(hinweise.size() - hoechstens), "weiterer.", "weitere.");
  return s;
}

}  // namespace

std::string Importbericht::meldung(const std::string& Dateiname, int32_t objekte) const {
  std::string s = "Aus der Datei \"" + dateiname_bericht(Dateiname) + "\"" +
                  (objekte == 1 ? std::string(" wurde 1 Objekt importiert.")
                                : " wurden " + std::to_string(objekte) + " Objekte importiert.");
  if (beschaedigt) {
    s += "\r\n\r\nDie Datei ist beschädigt und konnte nur zum Teil gelesen werden";
    s += beschaedigung.empty() ? "." : ": " + beschaedigung;
  }
  if (!ausgelassen.empty())
    s += "\r\n\r\nNicht übernommen wurden (diese Objektarten werden beim Import nicht übertragen):\r\n" +
         auslassungen() + ".";
  if (ausserhalb > 0)
    s += "\r\n\r\n" +
         (platform::einzahl(ausserhalb)
              ? std::string("1 Objekt lag außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurde "
                            "ausgelassen; mit der Option \"Cliprahmen ignorieren\" wird es übernommen.")
              : std::to_string(ausserhalb) +
                    " Objekte lagen außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurden "
                    "ausgelassen; mit der Option \"Cliprahmen ignorieren\" werden sie übernommen.");
  if (stueckeausserhalb > 0 || stueckegekuerzt > 0) {
    s += "\r\n\r\n";
    if (stueckeausserhalb > 0)
      s += platform::einzahl(stueckeausserhalb)
               ? std::string("1 Teilstück eines Objekts lag außerhalb des in der Datei gespeicherten "
                             "Zeichnungsausschnitts und wurde ausgelassen. ")
               : std::to_string(stueckeausserhalb) +
                     " Teilstücke von Objekten lagen außerhalb des in der Datei gespeicherten "
                     "Zeichnungsausschnitts und wurden ausgelassen. ";
    if (stueckegekuerzt > 0)
      s += platform::einzahl(stueckegekuerzt)
               ? std::string("1 Teilstück reichte über den Zeichnungsausschnitt hinaus und wurde an ihm gekürzt. ")
               : std::to_string(stueckegekuerzt) +
                     " Teilstücke reichten über den Zeichnungsausschnitt hinaus und wurden an ihm gekürzt. ";
    s += "Mit der Option \"Cliprahmen ignorieren\" werden diese Objekte ganz übernommen.";
  }
  if (!selbsteinfuegend.empty())
    s += "\r\n\r\nDer Block " + blockliste_bericht(selbsteinfuegend) +
         " fügt sich selbst ein; diese Einfügung wurde ausgelassen.";
  if (leeresblatt.size() > 1) {
    const std::vector<std::string> volle(leeresblatt.begin() + 1, leeresblatt.end());
    s += "\r\n\r\n" +
         (leeresblatt[0].empty() ? std::string("Der Modellbereich") : "Das Layout \"" + leeresblatt[0] + "\"") +
         " enthält keine Objekte. Objekte enthält " + (volle.size() == 1 ? "das Layout " : "die Layouts ") +
         blockliste_bericht(volle) + "; wählen Sie beim Import " + (volle.size() == 1 ? "dieses" : "eines davon") +
         ".";
  }
  s += hinweisliste_bericht(hinweise);
  return s;
}

std::string Importbericht::nurausgelassenes(const std::string& Dateiname) const {
  std::string s = "Die Datei \"" + dateiname_bericht(Dateiname) +
                  "\" enthält nur Objekte, die nicht importiert werden:\r\n" + auslassungen() +
                  ".\r\nDiese Objektarten werden beim Import nicht übertragen.";
  if (beschaedigt) {
    s += "\r\n\r\nDie Datei ist beschädigt und konnte nur zum Teil gelesen werden";
    s += beschaedigung.empty() ? "." : ": " + beschaedigung;
  }
  return s;
}

}  // namespace kv::import
