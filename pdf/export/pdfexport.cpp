#include "pdf/export/pdfexport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/ansichten.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"

namespace kv::pdf {

// ---------------------------------------------------------------- page raster

int32_t rundgerade(double v) { return int32_t(std::nearbyint(v)); }

int32_t pdfaufloesung(int32_t qualitaet, double breite, double hoehe) {
  const int32_t r = rundgerade(std::sqrt(breite * hoehe));
  switch (qualitaet) {
    case 0: return 300 - r > 150 ? 150 : 100;
    case 1: return 600 - r > 300 ? 300 : 150;
    case 2: {
      const int32_t v = 1000 - r;
      return v > 600 ? 600 : v > 400 ? 400 : 300;
    }
    default: {
      const int32_t v = 1600 - r;
      return v > 1200 ? 1200 : v > 1000 ? 1000 : v > 800 ? 800 : v > 600 ? 600 : 400;
    }
  }
}

Seitenraster seitenraster(int32_t qualitaet, double breite, double hoehe) {
  Seitenraster s;
  s.dpi = pdfaufloesung(qualitaet, breite, hoehe);
  s.t = 25.4 / s.dpi;
  s.breite = rundgerade(breite / 25.4 * s.dpi);
  s.hoehe = rundgerade(hoehe / 25.4 * s.dpi);
  return s;
}

int32_t bandhoehe(int32_t wp, int32_t hp) {
  const double zeilen = std::floor(16000000.0 / std::max(wp, 1) / 3);
  return int32_t(std::min<double>(8 * zeilen, hp));
}

int32_t bandrunden(int32_t b, double t) {
  const int32_t mm = rundgerade(b * t);
  if (mm < 1) return b;
  return std::max(rundgerade(mm / t), 1);
}

std::vector<int32_t> bandanfaenge(int32_t hp, int32_t b) {
  std::vector<int32_t> anfaenge;
  if (b < 1) return anfaenge;
  const int32_t n = rundgerade(double(hp) / b);
  for (int32_t k = 0; k <= n; ++k) {
    const int64_t y = int64_t(k) * b;
    if (y >= hp && k > 0) break;
    anfaenge.push_back(int32_t(y));
  }
  return anfaenge;
}

// ---------------------------------------------------------------- fold marks

bool heftrandlinksliegt(double breite, double hoehe, bool immerlinks) {
  const bool klein = breite < 300 && hoehe < 300;
  const bool bleibt = klein && hoehe <= breite && immerlinks;
  return ((breite > hoehe) != klein) != bleibt;
}

std::vector<float> faltpositionen(float l) {
  if (l >= 950 && l < 1330) return {210, 400, 590, 780, l - 190, (780 + l - 190) / 2};
  if (l >= 610 && l < 950) return {210, 400, l - 190, (400 + l - 190) / 2};
  if (l > 430 && l < 610) return {210, 402};
  if (l >= 320 && l < 430) return {125, 230};
  return {};
}

std::vector<Linienzug> faltmarkenlinien(float w, float h, bool immerlinks) {
  std::vector<Linienzug> z;
  if (heftrandlinksliegt(w, h, immerlinks))
    z.push_back({{20, 5}, {20, h - 5}, {w - 5, h - 5}, {w - 5, 5}, {20, 5}});
  else
    z.push_back({{5, 20}, {5, h - 5}, {w - 5, h - 5}, {w - 5, 20}, {5, 20}});
  z.push_back({{0, 0}, {0, h}, {w, h}, {w, 0}, {0, 0}});
  if (w > h) {
    for (float x : faltpositionen(w)) {
      z.push_back({{x, 0}, {x, 5}});
      z.push_back({{x, h}, {x, h - 5}});
    }
    if (h > 300)
      for (int k = 1;; ++k) {
        const float y = h - 297.0f * float(k);
        if (!(y > 0)) break;
        z.push_back({{0, y}, {20, y}});
        z.push_back({{w, y}, {w - 5, y}});
      }
  } else if (h > w) {
    for (float y : faltpositionen(h)) {
      z.push_back({{0, y}, {5, y}});
      z.push_back({{w, y}, {w - 5, y}});
    }
    if (w > 300)
      for (int k = 1;; ++k) {
        const float x = w - 297.0f * float(k);
        if (!(x > 0)) break;
        z.push_back({{x, 0}, {x, 20}});
        z.push_back({{x, h}, {x, h - 5}});
      }
  }
  return z;
}

// ---------------------------------------------------------------- lists, file name

std::string blattzeile(int32_t blatt) {
  using namespace kv::global;
  if (blatt < 1 || blatt >= int32_t(Blattdaten.size())) return {};
  const auto& d = Blattdaten[size_t(blatt)];
  return Blattname[size_t(blatt)] + "     " + std::to_string(d[2]) + " * " + std::to_string(d[3]) + " mm";
}

std::string pdfdateiname(const std::string& name) {
  if (name.empty()) return {};
  // The extension: from the last dot of the last path component on.
  const size_t schraeg = name.find_last_of("/\\");
  const size_t punkt = name.rfind('.');
  std::string endung;
  if (punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg)) endung = name.substr(punkt);
  std::transform(endung.begin(), endung.end(), endung.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (endung.empty()) return name + ".pdf";
  if (endung != ".pdf") return {};
  return name;
}

// ---------------------------------------------------------------- the dialog

namespace {

// The cores this process may run on (a thread more only waits and holds
// its deflate buffers).
int32_t nutzbarekerne() {
#if defined(__linux__)
  cpu_set_t kerne;
  CPU_ZERO(&kerne);
  if (sched_getaffinity(0, sizeof kerne, &kerne) == 0 && CPU_COUNT(&kerne) > 0) return CPU_COUNT(&kerne);
#endif
  return int32_t(std::max(std::thread::hardware_concurrency(), 1u));
}

void statuszeigen(const std::string& text) {
  render::statusanzeige = text;
  if (render::fortschrittgeaendert) render::fortschrittgeaendert();
}

// The page's picture could not be made (too large for memory, or its stream
// failed): the user may try again at a lower quality.
void seitenbildfehlt() {
  platform::messageBox(
      "Die aktuelle Seite im PDF konnte nicht erzeugt werden, versuchen Sie es bitte in einer geringeren Qualität",
      platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

// A band drawn from its own origin: the renderer learns where the page lies,
// so that what is laid out from the page's corner continues across bands.
struct Bandlage {
  Bandlage(double oben, int32_t zeile, int32_t breite, int32_t hoehe) {
    render::Seitenband = {oben, zeile, breite, hoehe};
  }
  ~Bandlage() { render::Seitenband = {}; }
  Bandlage(const Bandlage&) = delete;
  Bandlage& operator=(const Bandlage&) = delete;
};

}  // namespace

Tpdfexport::Tpdfexport() {
  SaveDialog1.Title = "PDF speichern";
  SaveDialog1.Filter = "PDF-Dateien (*.pdf)|*.pdf";
  SaveDialog1.DefaultExt = "pdf";
  SaveDialog1.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing;
  bitmapgroesse = [](platform::Image& bild, int32_t breite, int32_t hoehe) {
    // a larger band: the old memory goes first, so both are never held at once
    const size_t bytes = size_t((std::max(breite, 0) * 3 + 3) & ~3) * size_t(std::max(hoehe, 0));
    if (bytes > bild.bits().capacity()) bild = platform::Image();
    bild.resize(breite, hoehe);
  };
}

Tpdfexport::~Tpdfexport() = default;

void Tpdfexport::FormShow() {
  using namespace kv::global;
  Button1Enabled = Button2Enabled = Button4Enabled = true;
  RadioButton1Enabled = RadioButton2Enabled = RadioGroup1Enabled = true;
  CheckListBox1Enabled = RadioButton1Checked;
  CheckListBox2Enabled = !RadioButton1Checked;
  Label1Visible = false;
  ProgressBar1Position = 0;

  CheckListBox1.clear();
  if (Blattanzahl == 1) {
    Blattdaten[1][2] = Blattbreite;
    Blattdaten[1][3] = Blatthoehe;
  }
  for (int32_t i = 1; i <= std::min<int32_t>(Blattanzahl, int32_t(Blattdaten.size()) - 1); ++i)
    CheckListBox1.push_back(blattzeile(i));
  // the current sheet is ticked, so that OK at once saves what is shown
  CheckListBox1Checked.assign(CheckListBox1.size(), 0);
  if (aktuellesBlatt >= 1 && size_t(aktuellesBlatt) <= CheckListBox1Checked.size())
    CheckListBox1Checked[size_t(aktuellesBlatt - 1)] = 1;

  CheckListBox2.clear();
  ListBox1.clear();
  for (int32_t n = 1; n <= core::Ansichtenmax; ++n) {
    if (core::Ansichtsnamen[size_t(n)].empty()) continue;
    CheckListBox2.push_back(core::ansichtszeile(n));
    ListBox1.push_back(std::to_string(n));
  }
  CheckListBox2Checked.assign(CheckListBox2.size(), 0);
}

void Tpdfexport::RadioButton1Click() {
  CheckListBox1Enabled = true;
  CheckListBox2Enabled = false;
}

void Tpdfexport::RadioButton2Click() {
  CheckListBox1Enabled = false;
  CheckListBox2Enabled = true;
}

void Tpdfexport::Button5Click() {
  CheckListBox1Checked.assign(CheckListBox1.size(), 1);
  RadioButton1Checked = true;
  RadioButton2Checked = false;
  RadioButton1Click();
}

void Tpdfexport::Button3Click() {
  CheckListBox2Checked.assign(CheckListBox2.size(), 1);
  RadioButton2Checked = true;
  RadioButton1Checked = false;
  RadioButton2Click();
}

void Tpdfexport::Button2Click() {
  if (schliessen) schliessen();
}

void Tpdfexport::Button4Click() {
  if (core::fensterdienste().hilfezeigen) core::fensterdienste().hilfezeigen(PDFexporthilfe);
}

void Tpdfexport::fortschritt() {
  ProgressBar1Position += ProgressBar1Step;
  if (ProgressBar1Position > ProgressBar1Max) ProgressBar1Position = 0;  // the bar starts over
}

void Tpdfexport::pause() {
  if (anzeigen) anzeigen();
  platform::pause(1);
}

bool Tpdfexport::Button1Click() {
  using namespace kv::global;
  // only the list of the chosen kind is saved
  const std::vector<uint8_t>& haken = RadioButton1Checked ? CheckListBox1Checked : CheckListBox2Checked;
  const size_t zeilen = RadioButton1Checked ? CheckListBox1.size() : CheckListBox2.size();
  bool gewaehlt = false;
  for (size_t i = 0; i < zeilen && i < haken.size(); ++i) gewaehlt = gewaehlt || haken[i];
  if (!gewaehlt) {
    platform::messageBox(RadioButton1Checked ? "Es ist kein Blatt zum Speichern gewählt."
                                             : "Es ist keine Ansicht zum Speichern gewählt.",
                         platform::MsgIcon::Information, platform::MsgButtons::OK);
    return false;
  }
  if (!SaveDialog1.Execute()) return true;
  const std::string datei = pdfdateiname(SaveDialog1.FileName);
  if (datei.empty()) return true;
  SaveDialog1.FileName = datei;

  Button1Enabled = Button2Enabled = Button4Enabled = false;
  RadioButton1Enabled = RadioButton2Enabled = RadioGroup1Enabled = false;
  CheckListBox1Enabled = CheckListBox2Enabled = false;
  Label1Visible = true;
  fortschritt();
  pause();

  PDFQualitaet = RadioGroup1ItemIndex >= 0 && RadioGroup1ItemIndex <= 2 ? RadioGroup1ItemIndex : 3;
  Angepasstdrucken = 0;
  Markierungaktiv = 0;
  exportieren(datei);
  Bandbild = platform::Image(1, 1);  // a new bitmap: resizing keeps the band's memory
  return true;
}

// The component builds the document in memory and saves it through a
// temporary file renamed over the target, so a failed export leaves no
// half-written file under the chosen name (and an older file of that name
// stays as it was). Every failure is reported here in German.
void Tpdfexport::exportieren(const std::string& datei) {
  VIZORPrinter1.Filename = datei;
  VIZORPrinter1.InMemoryMode = true;
  VIZORPrinter1.SetJPEGQuality(kpNoJPEG);
  VIZORPrinter1.CompressStreamMethod = kpCompressFlate;
  VIZORPrinter1.EncodeStreamMethod = kpEncodeNone;

  // The engine's last message tells why a file was not written.
  std::string engine;
  VIZORPrinter1.OnError = [&engine](TKPCustomPDFExport*, int32_t, const std::string& text) { engine = text; };

  std::string grund;
  try {
    if (RadioButton1Checked)
      blaetterexportieren();
    else
      ansichtenexportieren();
    VIZORPrinter1.EndDoc();
  } catch (const std::exception& e) {
    grund = e.what();
    if (grund.empty()) grund = "Unbekannter Fehler";
  } catch (...) {
    grund = "Unbekannter Fehler";
  }
  if (!grund.empty()) {
    // Close a document left open, so that the next export starts afresh.
    try {
      VIZORPrinter1.EndDoc();
    } catch (...) {
    }
  }
  VIZORPrinter1.OnError = nullptr;
  if (grund.empty() && VIZORPrinter1.EngineError()) {
    if (VIZORPrinter1.PageCount() == 0)  // the component writes no document without a page
      grund = "Es wurde keine Seite erzeugt.";
    else
      grund = engine.empty() ? "Die Datei wurde nicht geschrieben." : engine;
  }
  if (!grund.empty())
    platform::messageBox("Die PDF-Datei \"" + datei + "\" konnte nicht erzeugt werden.\n" + grund,
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
}

void Tpdfexport::blaetterexportieren() {
  using namespace kv::global;
  VIZORPrinter1.BeginDoc();
  const int32_t blatt = aktuellesBlatt;
  for (int32_t i = 1; i <= Blattanzahl; ++i) {
    ProgressBar1Position = 0;
    if (size_t(i - 1) >= CheckListBox1Checked.size() || !CheckListBox1Checked[size_t(i - 1)]) continue;
    if (Blattanzahl > 1) core::dienstaufrufen(core::hauptfenster().blattaktivieren, i);
    fortschritt();
    pause();
    pdfseite(Blattbreite, Blatthoehe);
  }
  if (Blattanzahl > 1) core::dienstaufrufen(core::hauptfenster().blattaktivieren, blatt);
  aktuellesBlatt = blatt;
}

void Tpdfexport::ansichtenexportieren() {
  using namespace kv::global;
  core::Ansichtendienste& a = core::ansichtendienste();
  core::Hauptfensterdienste& fenster = core::hauptfenster();
  const int32_t tab = fenster.ansichtentab ? fenster.ansichtentab() : 0;
  if (a.ansichtmerken) a.ansichtmerken(0);
  VIZORPrinter1.BeginDoc();
  const int32_t blatt = aktuellesBlatt;
  Ansichtenausgabe = 1;
  try {
    for (size_t r = 0; r < CheckListBox2.size(); ++r) {
      ProgressBar1Position = 0;
      if (r >= CheckListBox2Checked.size() || !CheckListBox2Checked[r] || r >= ListBox1.size()) continue;
      const int32_t n = std::stoi(ListBox1[r]);
      if (a.ansichtanwenden) a.ansichtanwenden(n);
      fortschritt();
      pause();
      pdfseite(Blattbreite, Blatthoehe);
    }
    if (a.ansichtanwenden) a.ansichtanwenden(0);
    aktuellesBlatt = blatt;
    pause();
  } catch (...) {
  }
  Ansichtenausgabe = 0;
  statuszeigen("     ");
  pause();
  core::dienstaufrufen(fenster.ansichtentabsetzen, tab);
}

bool Tpdfexport::bandbitmapanlegen(int32_t breite, int32_t& b) {
  for (;;) {
    try {
      bitmapgroesse(Bandbild, breite, b);
      return true;
    } catch (const std::exception&) {  // out of memory, or a size past what a bitmap can hold
      Bandbild = platform::Image();     // the failed size must not stay behind, nor the old memory
      if (b <= 1) break;
      b = std::max(rundgerade(b / 2.0), 1);
    }
  }
  platform::messageBox("Für die PDF-Seite steht nicht genug Speicher zur Verfügung.", platform::MsgIcon::Error,
                       platform::MsgButtons::OK);
  return false;
}

void Tpdfexport::pdfseite(double breite, double hoehe) {
  using namespace kv::global;
  const Seitenraster s = seitenraster(PDFQualitaet, breite, hoehe);
  const double t = s.t;
  const int32_t wp = s.breite, hp = s.hoehe;
  if (wp < 1 || hp < 1) return;
  int32_t b = bandhoehe(wp, hp);
  // A large band is deflated in pieces, on the machine's cores with workers,
  // else one piece after the other here: the pieces do not depend on the
  // number of threads, so the file is the same either way.
  const int32_t stueckthreads = Kompressionsthreads > 0 ? std::clamp(nutzbarekerne(), 1, 8) : 1;
  const int32_t ox = rundgerade(Blattx);
  // A page is one drawing: every freehand stroke the same in each strip and band.
  const render::Seitenzeichnung seitenzeichnung;
  if (hp <= b && Streifenbytes > 0) {
    // One image of the whole page, drawn in a few strips of equal height: each
    // strip with the page's own origin, only its rows shifted into the
    // strip's bitmap, so the pixels are those of the page drawn at once.
    // A page of few colours (a plan's pens) is written as indices into a
    // table of them, each strip's deflated while the next one is drawn.
    const int64_t streifenzahl = std::max<int64_t>(1, (int64_t(wp) * 3 * hp + Streifenbytes - 1) / Streifenbytes);
    int32_t zeilen = int32_t((hp + streifenzahl - 1) / streifenzahl);
    if (!bandbitmapanlegen(wp, zeilen)) return;
    VIZORPrinter1.StartPage(wp, hp, s.dpi, s.dpi, 0);
    platform::RasterCanvas streifen(Bandbild, platform::CanvasRole::PrintBand);
    streifen.setResolution(s.dpi, s.dpi);
    const int32_t oy = rundgerade(Blatty);
    auto zeichnen = [&](int32_t y) -> const platform::Image* {
      if (y >= hp) {  // every strip deflated: its memory goes before the image is written
        Bandbild = platform::Image(1, 1);
        return nullptr;
      }
      const int32_t n = std::min(zeilen, hp - y);
      streifen.setFirstRow(y);
      streifen.setBrush(platform::Brush{});  // solid white
      streifen.setPen(platform::Pen{platform::clWhite});
      streifen.rectangle(0, y, wp + 1, y + n + 1);
      render::objektbereichzeichnen(streifen, 0, core::Objektanzahl, ox, oy, wp, hp, 0, y, wp, y + n, t, Massstab);
      return &Bandbild;
    };
    if (VIZORPrinter1.DrawBands(0, 0, wp, hp, wp, hp, zeichnen, stueckthreads, true) == 0) {
      seitenbildfehlt();
      VIZORPrinter1.EndPage();
      return;
    }
    faltmarken(t);
    VIZORPrinter1.EndPage();
    return;
  }

  if (!bandbitmapanlegen(wp, b)) return;

  VIZORPrinter1.StartPage(wp, hp, s.dpi, s.dpi, 0);
  std::vector<int32_t> anfaenge{0};
  // The renderer takes whole world units as origin. With a band of b rows
  // the origins k · b · t would be rounded, each band off by up to half a
  // millimetre (gaps, doubled strips, shifted lines). So the bands step by
  // whole millimetres mm: origin k · mm, placed at the row round(k · mm / t),
  // and the bitmap has ceil(mm / t) rows, so neighbours meet or overlap by
  // one row (drawn alike by both) and never leave a gap.
  int32_t mm = 0;
  if (hp > b) {
    mm = rundgerade(b * t);
    while (mm > 1 && std::ceil(mm / t - 1e-9) > b) --mm;  // no more rows than allocated
    if (mm >= 1 && std::ceil(mm / t - 1e-9) <= b) {
      b = int32_t(std::ceil(mm / t - 1e-9));
      anfaenge.clear();
      for (int32_t k = 0;; ++k) {
        const int32_t y = rundgerade(k * mm / t);
        if (k > 0 && y >= hp) break;
        anfaenge.push_back(y);
      }
    } else {
      mm = 0;
      b = bandrunden(b, t);
      anfaenge = bandanfaenge(hp, b);
    }
    if (!bandbitmapanlegen(wp, b)) {
      VIZORPrinter1.EndPage();
      return;
    }
  } else {
    b = hp;
  }

  platform::RasterCanvas leinwand(Bandbild, platform::CanvasRole::PrintBand);
  leinwand.setResolution(s.dpi, s.dpi);
  for (size_t k = 0; k < anfaenge.size(); ++k) {
    const int32_t y = anfaenge[k];
    if (anfaenge.size() > 1) {
      fortschritt();
      pause();
    }
    leinwand.setBrush(platform::Brush{});  // solid white
    leinwand.setPen(platform::Pen{platform::clWhite});
    leinwand.rectangle(0, 0, wp + 1, b + 1);
    const int32_t oy = mm > 0 ? rundgerade(Blatty) + int32_t(k) * mm : rundgerade(Blatty + double(y) * t);
    {
      // the page's top (drawn from the first band's origin) above the band
      const bool baender = anfaenge.size() > 1;
      const Bandlage lage(baender ? double(oy - rundgerade(Blatty)) / t : 0.0, baender ? y : 0, wp, baender ? hp : 0);
      render::objektbereichzeichnen(leinwand, 0, core::Objektanzahl, ox, oy, wp, b, 0, 0, wp, b, t, Massstab);
    }
    // the last band's compression has nothing to overlap with: done at once, without a copy
    const int32_t threads = k + 1 < anfaenge.size() ? std::max(Kompressionsthreads, 0) : 0;
    if (VIZORPrinter1.DrawBitmap(0, y, wp, b, &Bandbild, threads, stueckthreads, true) == 0) {
      seitenbildfehlt();
      VIZORPrinter1.EndPage();
      return;
    }
  }
  faltmarken(t);
  VIZORPrinter1.EndPage();
}

void Tpdfexport::faltmarken(double t) {
  using namespace kv::global;
  if (Layoutansicht == 0 || Blattrandanzeige == 0) return;
  platform::Canvas& c = *VIZORPrinter1.Canvas();
  c.setPen(platform::Pen{platform::clBlack, rundgerade(0.25 / t)});
  std::vector<platform::Point> punkte;
  for (const Linienzug& z : faltmarkenlinien(float(Blattbreite), float(Blatthoehe), Heftrandlinks != 0)) {
    punkte.clear();
    for (const Punktmm& p : z) punkte.push_back({rundgerade(p.x / t), rundgerade(p.y / t)});
    c.polyline(punkte.data(), int32_t(punkte.size()));
  }
}

}  // namespace kv::pdf
