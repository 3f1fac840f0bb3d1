#include "commands/symbolkatalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/befehlsrahmen.h"
#include "app/einstellungen_ordner.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/metafileobjekt.h"
#include "core/texte.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "edit/markieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "files/symboldatei.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "platform/registry.h"
#include "properties/info/infodialoge.h"
#include "core/sichttransformation.h"

namespace kv::commands {

using namespace kv::global;
namespace fs = std::filesystem;

namespace {

// Characters of a UTF-8 text (start offsets of its code points).
std::vector<size_t> zeichenanfaenge(const std::string& t) {
  std::vector<size_t> a;
  for (size_t i = 0; i < t.size(); ++i)
    if ((uint8_t(t[i]) & 0xC0) != 0x80) a.push_back(i);
  return a;
}

std::string gross(std::string t) {
  for (char& c : t) c = char(std::toupper(uint8_t(c)));
  return t;
}

// The extension in capitals with its dot (".KXS").
std::string endung(const std::string& datei) { return gross(fs::path(datei).extension().string()); }

bool symboldateiart(const std::string& e) { return e == ".KXS" || e == ".DET" || e == ".SY1"; }

void symbolneuzeichnen() { core::dienstaufrufen(core::hauptfenster().figurzeichnen); }

void zeigerwerkzeug() {
  if (app::Fenster) app::Fenster->pfeilaktiv();
  else Funktionscode = 100;
}

// The selection's outline over the picture just drawn; no repaint frame
// is left behind for a later repaint.
void selektionsrahmenzeigen() {
  Auswahlrahmen = app::markierungspixelrahmen();
  if (app::Fenster) app::Fenster->rahmenzeichnen();
}

double ebenenmassstab() {
  const double s = Planteilmassstab[aktuellesPlanteil];
  return s != 0 ? s : Massstab;
}

// Scales the marked objects to the active layer when "Anpassen" asks for it.
void anpassen() {
  if (Symbolanpassen != 1) return;
  const double s = ebenenmassstab();
  if (s == 0 || s == Importmassstab) return;
  edit::objekteskalieren(Importmassstab / s, Importmassstab / s);
  edit::markierungauswerten();
}

// The inserted objects, moved to their place: marks evaluated, frame shown,
// the pointer tool current again.
void eingefuegtzeigen() {
  edit::markierungauswerten();
  Auswahlrahmen = app::markierungspixelrahmen();
  symbolneuzeichnen();
  selektionsrahmenzeigen();
  Symbolgeladen = 0;
  zeigerwerkzeug();
}

}  // namespace

std::string symbolbeschriftung(const std::string& dateiname) {
  const auto a = zeichenanfaenge(dateiname);
  const size_t n = a.size() > 4 ? a.size() - 4 : 0;
  return dateiname.substr(0, n < a.size() ? a[n] : dateiname.size());
}

bool symbolkopfakzeptiert(const std::string& kopf) {
  static const char* const magien[] = {"KartevoSymbol", "Kartevo300Sym", "Kartevo400Sym", "Kartevo450Sym",
                                       "Kartevo500Sym", "Kartevo550Sym", "Kartevo600Sym", "Kartevo650Sym",
                                       "Kartevo800Sym", "Kartevo850Sym", "Kartevo900Sym", "KartevoXIVSym",
                                       "kweber Detail"};
  if (kopf.size() != 14 || uint8_t(kopf[0]) != 13) return false;
  return std::any_of(std::begin(magien), std::end(magien), [&](const char* m) { return kopf.compare(1, 13, m) == 0; });
}

bool symbolvorschau(const std::string& datei, platform::Image& bild) {
  const std::string e = endung(datei);
  if (e == ".WMF") {
    platform::Metafile mf;
    std::string fehler;
    if (!mf.loadFromFile(datei, &fehler)) throw std::runtime_error(fehler);
    bild = platform::Image(64, 64);
    platform::RasterCanvas c(bild);
    c.setBrushColor(platform::clWhite);
    c.setBrushStyle(platform::BrushStyle::Solid);
    c.fillRect(platform::Rect{0, 0, 64, 64});
    platform::playMetafile(c, mf, platform::Rect{2, 2, 62, 62});
    return true;
  }
  std::ifstream f(datei, std::ios::binary);
  if (!f) throw std::runtime_error("Datei nicht lesbar");
  std::string kopf(14, '\0');
  if (!f.read(kopf.data(), 14)) throw std::runtime_error("Datei zu kurz");
  if (!symbolkopfakzeptiert(kopf)) return false;
  uint8_t l[4];
  if (!f.read(reinterpret_cast<char*>(l), 4)) throw std::runtime_error("Datei zu kurz");
  const uint32_t n = uint32_t(l[0]) | uint32_t(l[1]) << 8 | uint32_t(l[2]) << 16 | uint32_t(l[3]) << 24;
  if (n < 54 || n > 64u * 1024 * 1024) throw std::runtime_error("Vorschau beschädigt");
  std::vector<uint8_t> b(n);
  if (!f.read(reinterpret_cast<char*>(b.data()), std::streamsize(n))) throw std::runtime_error("Datei zu kurz");
  if (b[0] != 'B' || b[1] != 'M') throw std::runtime_error("keine Bitmap");
  const uint32_t versatz = uint32_t(b[10]) | uint32_t(b[11]) << 8 | uint32_t(b[12]) << 16 | uint32_t(b[13]) << 24;
  if (versatz < 14 + 40 || versatz > n) throw std::runtime_error("Vorschau beschädigt");
  if (!platform::dibZuBild(b.data() + 14, versatz - 14, b.data() + versatz, n - versatz, bild))
    throw std::runtime_error("Vorschau beschädigt");
  return true;
}

void einfuegeverschiebung(int32_t punkt, double px, double py, double l, double r, double u, double o, double& dx,
                          double& dy) {
  switch (punkt) {
    case ObenLinks: dx = px, dy = py; break;
    case ObenRechts: dx = px - (r - l), dy = py; break;
    case UntenRechts: dx = px - (r - l), dy = py - (o - u); break;
    case UntenLinks: dx = px, dy = py - (o - u); break;
    default: dx = px - (l + r) / 2, dy = py - (u + o) / 2; break;
  }
}

Symboldienste& symboldienste() {
  static Symboldienste d;
  return d;
}

TSymbolkatalog& symbolkatalog() {
  static TSymbolkatalog k;
  return k;
}

TSymbolkatalog::TSymbolkatalog() {
  Detailpanel.Visible = false;
  Detailpanel.Width = 113;
  CheckBox2.Caption = "Anpassen";
  CheckBox2.Hint = "Symbol an den aktuellen Maßstab anpassen";
}

void TSymbolkatalog::Symbolmanager1Click() {
  if (app::kontexthilfe(10501)) return;
  if (!Detailpanel.Visible) {
    Detailpanel.Width = 113;
    Detailpanel.Visible = true;
  } else {
    Detailpanel.Visible = false;
  }
  if (auto* el = core::hauptfensterelemente()) (*el)("Symbolmanager1").Checked = Detailpanel.Visible;
  abgleichen();
  core::dienstaufrufen(symboldienste().fensterlayout);
  if (Detailpanel.Visible && !Symbolpfad.empty()) {
    try {
      refreshkatalog();
    } catch (...) {
    }
  }
}

void TSymbolkatalog::refreshkatalog() {
  Symbollistbox.Items.clear();
  Symbollistbox.ItemIndex = -1;
  symbole.clear();
  std::vector<std::string> dateien;
  for (int versuch = 0; versuch < 3; ++versuch) {
    dateien.clear();
    std::error_code fehler;
    fs::directory_iterator it(fs::path(Symbolpfad), fehler);
    if (fehler) continue;
    for (const auto& e : it) {
      std::error_code f2;
      if (!e.is_regular_file(f2)) continue;
      const std::string x = endung(e.path().string());
      if (x == ".KXS" || x == ".WMF" || x == ".DET" || x == ".SY1") dateien.push_back(e.path().filename().string());
    }
    break;
  }
  std::sort(dateien.begin(), dateien.end(), [](const std::string& a, const std::string& b) { return gross(a) < gross(b); });
  for (const auto& name : dateien) {
    const std::string voll = (fs::path(Symbolpfad) / name).string();
    try {
      platform::Image bild;
      if (!symbolvorschau(voll, bild)) continue;
      symbole.push_back(std::move(bild));
      Symbollistbox.Items.push_back(voll);
    } catch (...) {
      break;  // a damaged file ends the listing there
    }
  }
  abgleichen();
  core::dienstaufrufen(symboldienste().listeneuzeichnen);
}

void TSymbolkatalog::abgleichen() {
  auto* el = core::hauptfensterelemente();
  if (!el) return;
  auto& liste = (*el)("Symbollistbox");
  liste.Items = Symbollistbox.Items;
  liste.ItemIndex = Symbollistbox.ItemIndex;
  (*el)("Detailpanel").Visible = Detailpanel.Visible;
  (*el)("Detailpanel").Width = Detailpanel.Width;
  (*el)("CheckBox2").Enabled = CheckBox2.Enabled;
}

void TSymbolkatalog::SymbollistboxDrawItem(platform::Canvas& c, int32_t index, const platform::Rect& r, bool gewaehlt) {
  if (!Detailpanel.Visible) return;
  c.setPen(platform::Pen{});
  c.setBrushStyle(platform::BrushStyle::Solid);
  c.setBrushColor(gewaehlt ? platform::clHighlight : platform::clBtnFace);
  c.fillRect(r);
  if (index > 0) {
    c.setPenColor(platform::clBlue);
    c.moveTo(r.left, r.top);
    c.lineTo(r.right, r.top);
  }
  if (index < 0 || index >= int32_t(Symbollistbox.Items.size())) return;
  const std::string& voll = Symbollistbox.Items[size_t(index)];
  if (voll.empty()) return;
  if (size_t(index) < symbole.size()) c.draw(r.left + 6, r.top + 6, symbole[size_t(index)]);
  c.setTextColor(platform::clBlack);
  c.setBkMode(platform::BkMode::Transparent);
  // The whole name: in a smaller font where it is long, on two lines where
  // even that is too wide for the tile.
  const std::string name = symbolbeschriftung(fs::path(voll).filename().string());
  const int32_t breite = r.right - r.left - 2;
  platform::LogFont f = c.font();
  int32_t hoehe = 10;
  for (;; --hoehe) {
    f.lfHeight = hoehe;
    c.setFont(f);
    if (hoehe <= 8 || c.textWidth(name) <= breite) break;
  }
  if (c.textWidth(name) <= breite) {
    c.textOut(r.left, r.top + 72, name);
    return;
  }
  const std::vector<size_t> a = zeichenanfaenge(name);
  size_t teil = 1;  // characters on the first line: as many as fit, one at least
  while (teil + 1 < a.size() && c.textWidth(name.substr(0, a[teil + 1])) <= breite) ++teil;
  const size_t schnitt = teil < a.size() ? a[teil] : name.size();
  c.textOut(r.left, r.top + 70, name.substr(0, schnitt));
  c.textOut(r.left, r.top + 70 + hoehe, name.substr(schnitt));
}

void TSymbolkatalog::SymbollistboxClick(const std::string& registrydatei) {
  const int32_t i = Symbollistbox.ItemIndex;
  if (i < 0 || i >= int32_t(Symbollistbox.Items.size())) return;
  if (Markierungaktiv == 1) {
    if (app::Fenster) app::Fenster->rahmenloeschen();
    core::markierungaufheben();
    symbolneuzeichnen();
  }
  const std::string& voll = Symbollistbox.Items[size_t(i)];
  Symboldatei = Symbolinfodatei = Symbolinfoname = voll;
  CheckBox2.Enabled = symboldateiart(endung(voll));
  Statusanzeige = voll;
  const std::string abschnitt = fs::path(voll).stem().string();
  const platform::Registry reg = registrydatei.empty()
                                     ? platform::Registry("Kartevo\\Symbolinformationen")
                                     : platform::Registry("Kartevo\\Symbolinformationen", registrydatei);
  const std::string n = reg.ReadString(abschnitt, "N", "");
  const std::string b = reg.ReadString(abschnitt, "B", "");
  Statusanzeige = !n.empty() ? " " + n + "  " + b : " " + voll;
  if (auto* el = core::hauptfensterelemente()) (*el)("statusanzeige").Caption = Statusanzeige;
  abgleichen();
  core::dienstaufrufen(symboldienste().listeneuzeichnen);
}

void TSymbolkatalog::SymbollistboxDblClick() { Button1Click(); }

void TSymbolkatalog::SymbollistboxStartDrag() {
  const int32_t i = Symbollistbox.ItemIndex;
  if (i >= 0 && i < int32_t(Symbollistbox.Items.size())) Symboldatei = Symbollistbox.Items[size_t(i)];
}

void TSymbolkatalog::SymbollistboxEndDrag(bool zeichenflaeche, int32_t x, int32_t y) {
  if (zeichenflaeche) {
    try {
      core::Tinfo.OpenDialog2.FileName = Symboldatei;
      const std::string e = endung(Symboldatei);
      bool eingefuegt = false;
      if (symboldateiart(e)) {
        const uint8_t vorher = Beschaeftigt;
        Beschaeftigt = 1;
        try {
          files::symbolladen();
        } catch (...) {
          Beschaeftigt = vorher;
          throw;
        }
        Beschaeftigt = vorher;
        edit::markierungauswerten();
        anpassen();
        eingefuegt = true;
      } else if (e == ".WMF") {
        platform::Metafile mf;
        std::string fehler;
        if (!mf.loadFromFile(Symboldatei, &fehler)) throw std::runtime_error(fehler);
        const double b = mf.mmWidth() / 100.0, h = mf.mmHeight() / 100.0;
        core::undoschrittanlegen();
        const int32_t vorher = core::Objektanzahl;
        core::metafileanlegen(0, std::move(mf), core::pixellaenge(Blattx), core::pixellaenge(Blatty),
                              core::pixellaenge(Blattx + b), core::pixellaenge(Blatty), core::pixellaenge(Blattx),
                              core::pixellaenge(Blatty + h));
        const int32_t neu = core::Objektanzahl;
        // the sheet corner itself, not its pixels multiplied back
        if (neu != vorher) core::setzemetafilelage(neu, Blattx, Blatty, Blattx + b, Blatty, Blattx, Blatty + h);
        core::Erstellstufe[neu] = core::Undoschritt;
        core::Sicherungsstufe[neu] = 0;
        core::dienstaufrufen(core::hauptfenster().objektzeichnen, neu, uint8_t(0));
        zeigerwerkzeug();
        core::setzemarkierung(neu, 1);
        Markierungaktiv = 1;
        eingefuegt = true;
      }
      if (eingefuegt) {
        edit::markierungauswerten();
        double px = x, py = y;
        if (core::fensterdienste().fangpunktsuchen) core::fensterdienste().fangpunktsuchen(x, y, px, py);
        const double wx = core::weltx(px), wy = core::welty(py);
        double dx = 0, dy = 0;
        einfuegeverschiebung(Einfuegepunkt, wx, wy, Rahmenlinks, Rahmenrechts, Rahmenunten, Rahmenoben, dx, dy);
        edit::objekteverschieben(dx, dy);
        eingefuegtzeigen();
      }
    } catch (...) {
      Symbolgeladen = 0;
    }
  }
  core::datenstrukturpruefen();
}

void TSymbolkatalog::SpeedButton32Click() {
  platform::OpenDialog d;
  d.Title = "Verzeichnis für Symbolkatalog wählen";
  d.Filter = "Symboldateien|*.kxs;*.det;*.kxk";
  d.InitialDir = Symbolpfad;
  if (!d.Execute()) return;
  Symbolpfad = fs::path(d.FileName).parent_path().string() + "/";
  refreshkatalog();
}

void TSymbolkatalog::Bibliothekklick(int32_t k) {
  if (k < 1 || k > 5 || Symbolbibliotheken[size_t(k)].empty()) return;
  Symbolpfad = Symbolbibliotheken[size_t(k)];
  refreshkatalog();
}

void TSymbolkatalog::Bibliothekrechtsklick(int32_t k) {
  if (k < 1 || k > 5) return;
  Symbolbibliotheken[size_t(k)] = Symbolpfad;
  Bibliothekhinweise[size_t(k)] = Symbolpfad;
}

void TSymbolkatalog::SpeedButton60Click() {
  const int32_t i = Symbollistbox.ItemIndex;
  if (i < 0 || i >= int32_t(Symbollistbox.Items.size())) return;
  if (platform::messageBox("Soll das gewählte Symbol wirklich aus dem Katalog gelöscht werden?",
                           platform::MsgIcon::Confirmation, platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  std::error_code fehler;
  fs::remove(fs::path(Symbollistbox.Items[size_t(i)]), fehler);
  refreshkatalog();
}

void TSymbolkatalog::CheckBox2Click() {
  if (const auto* el = core::hauptfensterelemente())
    if (const auto* c = el->finden("CheckBox2")) CheckBox2.Checked = c->Checked;
  Symbolanpassen = CheckBox2.Checked ? 1 : 0;
}

void TSymbolkatalog::Button1Click() {
  core::dienstaufrufen(properties::infobearbeitung().symbolinformation, Symbolinfoname);
}

void TSymbolkatalog::DetailpanelResize() { Symbollistbox.Height = Detailpanel.Height - 122; }

// ---- the menu "&Symbole"

namespace {

platform::OpenDialog& symbolladendialog() {
  static platform::OpenDialog d = [] {
    platform::OpenDialog o;
    o.Title = "Symbol laden";
    o.DefaultExt = "kxs";
    o.Filter = "Kartevo Symbole (*.KXS)|*.kxs|Andere Symbole (*.SYM;*.SY1;*.SY2;*.DET)|*.sym;*.sy2;*.det;*.sy1;*.kxk";
    o.Options = platform::ofFileMustExist;
    return o;
  }();
  return d;
}

platform::SaveDialog& symbolspeicherndialog() {
  static platform::SaveDialog d = [] {
    platform::SaveDialog s;
    s.Title = "Symbol speichern";
    s.DefaultExt = "sym";
    s.Filter = "Kartevo Symbol (*.KXS)|*.kxs";
    return s;
  }();
  return d;
}

}  // namespace

void Laden1Click() {
  if (app::kontexthilfe(1)) return;
  const uint8_t vorher = Beschaeftigt;
  Beschaeftigt = 1;
  auto& d = symbolladendialog();
  d.InitialDir = Symbolpfad;
  if (d.Execute()) {
    files::SaveDialog2.FileName = d.FileName;
    core::Tinfo.OpenDialog2.FileName = d.FileName;
    const std::string g = gross(d.FileName);
    bool geladen = false;
    try {
      if (g.find("KXS") != std::string::npos || g.find("SY2") != std::string::npos ||
          g.find("SY1") != std::string::npos || g.find("DET") != std::string::npos) {
        files::symbolladen();
        geladen = true;
      } else if (g.find("SYM") != std::string::npos && symboldienste().designsymbolladen) {
        symboldienste().designsymbolladen();
        geladen = true;
      }
      Beschaeftigt = vorher;
      if (geladen) {
        edit::markierungauswerten();
        anpassen();
        if (Eingabepunktx != 0 && Eingabepunkty != 0)
          edit::objekteverschieben(core::weltlaenge(Eingabepunktx), core::weltlaenge(Eingabepunkty));
        else
          edit::objekteverschieben(Blattx, Blatty);
        eingefuegtzeigen();
      }
    } catch (...) {
      Symbolgeladen = 0;
    }
  }
  Beschaeftigt = vorher;
  core::datenstrukturpruefen();
}

void Definieren1Click() {
  if (app::kontexthilfe(10502)) return;
  const uint8_t vorher = Beschaeftigt;
  Beschaeftigt = 1;
  auto& d = symbolspeicherndialog();
  d.InitialDir = Symbolpfad;
  d.Options = platform::ofOverwritePrompt | platform::ofEnableSizing;
  if (d.Execute()) {
    core::Tinfo.OpenDialog2.FileName = d.FileName;
    files::SaveDialog2.FileName = d.FileName;
    if (gross(d.FileName).find("KXS") != std::string::npos) {
      app::wartecursor(1);
      try {
        files::symbolspeichern();
      } catch (const std::exception& e) {
        platform::messageBox(e.what(), platform::MsgIcon::Error, platform::MsgButtons::OK);
      }
      core::markierungaufheben();
      if (app::Fenster) app::Fenster->rahmenloeschen();
      symbolneuzeichnen();
      app::wartecursor(0);
      if (symbolkatalog().Detailpanel.Visible) symbolkatalog().refreshkatalog();
    } else if (auto* el = core::hauptfensterelemente()) {
      (*el)("Fenster").Caption = fs::path(core::SaveDialog1.FileName).filename().string();
    }
  }
  Beschaeftigt = vorher;
}

}  // namespace kv::commands
