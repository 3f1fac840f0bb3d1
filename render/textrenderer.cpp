#include "render/textrenderer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "core/bemassung.h"
#include "core/benutzereinheiten.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/zahlformat.h"
#include "core/projektdaten.h"
#include "platform/ereignisse.h"
#include "platform/fontprovider.h"
#include "core/schrift.h"
#include "core/trigonometrie.h"
#include "core/sichttransformation.h"

namespace kv::render {

namespace g = kv::global;

namespace {

// Rows of the title-block table with a value of their own.
enum Platzhalterzeile : int {
  zeileBauhBem = 8,
  zeileProjBem = 18,
  zeileArchBem = 27,
  zeileDateiName = 28,
  zeileGeschossName = 29,
  zeileMaszStab = 30,
  zeileDatum = 34,
  zeileXKoor = 49,
  zeileYKoor = 50,
  zeileKoor = 51,
  zeileBlattname = 52,
  zeileZeiMaszstab = 53,
  zeileSublayername = 54,
  zeileOLayername = 55,
  zeileOSublayername = 56,
  zeileOLayerMaszStab = 57,
};
constexpr int Bildschirmplatzhalterzeilen = 47;  // rows 0..46 show their display name on the screen

constexpr int32_t Zeilenhoechstzahl = 255;

// Format bits of a character.
constexpr int32_t bitFett = 1, bitKursiv = 2, bitUnterstrichen = 4, bitDurchgestrichen = 8, bitHinterlegt = 16,
                  bitHochgestellt = 32, bitTiefgestellt = 64;

double geradegerundet(double wert) { return std::nearbyint(wert); }  // halves to even
// Whole pixels, kept within what the canvas can take.
int32_t pixel(double wert) {
  constexpr double Grenze = 1e9;
  if (!(wert > -Grenze)) return std::isnan(wert) ? 0 : -static_cast<int32_t>(Grenze);
  if (wert > Grenze) return static_cast<int32_t>(Grenze);
  return static_cast<int32_t>(geradegerundet(wert));
}

// Lengthens the format string of line k by repeating its first character
// until it has one code per character of the line.
void formatverlaengern(int32_t k) {
  std::string& f = g::Textformate[k];
  const size_t n = core::zeichenanzahl(g::Textzeilen[k]);
  const char c = f.empty() ? '0' : f[0];
  if (f.size() < n) f.append(n - f.size(), c);
}

// Lines of a multi-line value as a memo shows them: CR LF, CR or LF end a
// line; a break at the very end opens no further line.
std::vector<std::string> memozeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::string zeile;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      zeilen.push_back(zeile);
      zeile.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      zeile += c;
    }
  }
  if (!zeile.empty()) zeilen.push_back(zeile);
  return zeilen;
}

std::string ohneordner(const std::string& pfad) {
  const size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string zweistellig(int wert) {
  std::string t;
  if (wert < 10) t += '0';
  t += std::to_string(wert);
  return t;
}

std::string heutigesdatum() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  return zweistellig(t.tm_mday) + "." + zweistellig(t.tm_mon + 1) + "." + std::to_string(t.tm_year + 1900);
}

// "M 1:" and the scale of layer `ebene`, or Massstab when the layer has none.
std::string massstabtext(size_t ebene) {
  double s = ebene < g::Planteilmassstab.size() ? g::Planteilmassstab[ebene] : 0.0;
  if (s == 0) s = g::Massstab;
  return "M 1:" + core::zahlallgemein(s);
}

std::string ebenenname(size_t ebene) { return ebene < g::Planteilname.size() ? g::Planteilname[ebene] : std::string(); }

std::string unterebenenname(size_t ebene, size_t folie) {
  if (ebene >= g::Folienname.size() || folie >= g::Folienname[ebene].size()) return std::string();
  return g::Folienname[ebene][folie];
}

// A coordinate value in the display unit.
std::string koordinatentext(double wert) {
  g::Masszahlformat = g::Nachkommastellen == 4 ? 2 : g::Nachkommastellen;
  if (g::Masseinheit < 5 || g::Dezimalanzeige == 1)
    return core::zahlfest(wert, 15, std::clamp<int>(g::Masszahlformat, 0, 3));
  std::string text;
  core::laengebruchtext(text, static_cast<int64_t>(geradegerundet(wert * 10000.0)));
  return text;
}

// The text's position in user coordinates.
void textkoordinaten(std::string& x, std::string& y) {
  double wx = Textpositionx, wy = Textpositiony;
  if (g::Zwischenablageformat == 2) {
    // the picture copy moved the marked objects to 5 pixels from the corner
    wx += g::Rahmenlinks - core::weltlaenge(5.0);
    wy += g::Rahmenunten - core::weltlaenge(5.0);
  }
  double bx = 0, by = 0;
  core::benutzerkoordinaten(wx, wy, bx, by);
  x = "x " + koordinatentext(bx);
  y = "y " + koordinatentext(by);
}

// Replaces line 1 by the value of row r; false when the row's value is not
// put in (the sheet name while the tributary report prints).
bool platzhalterwert(int r, uint8_t& zeilenanzahl) {
  const auto& zellen = core::Projektdaten.Zellen[static_cast<size_t>(r)];
  std::string& zeile1 = g::Textzeilen[1];
  switch (r) {
    case zeileBauhBem:
    case zeileProjBem:
    case zeileArchBem: {
      std::vector<std::string> zeilen = memozeilen(zellen[1]);
      if (zeilen.empty()) zeilen.emplace_back();
      if (zeilen.size() > static_cast<size_t>(Zeilenhoechstzahl)) zeilen.resize(Zeilenhoechstzahl);
      const char code = g::Textformate[1].empty() ? '0' : g::Textformate[1][0];
      for (size_t k = 1; k <= zeilen.size(); ++k) {
        g::Textzeilen[k] = zeilen[k - 1];
        // the further lines take the format of the first, not what an
        // earlier text left in the buffer
        if (k > 1) g::Textformate[k] = std::string(core::zeichenanzahl(zeilen[k - 1]), code);
      }
      zeilenanzahl = static_cast<uint8_t>(zeilen.size());
      return true;
    }
    case zeileDateiName: zeile1 = ohneordner(core::SaveDialog1.FileName); return true;
    case zeileGeschossName: zeile1 = ebenenname(g::aktuellesPlanteil); return true;
    case zeileMaszStab: zeile1 = massstabtext(g::aktuellesPlanteil); return true;
    case zeileDatum: zeile1 = heutigesdatum(); return true;
    case zeileXKoor:
    case zeileYKoor:
    case zeileKoor: {
      std::string x, y;
      textkoordinaten(x, y);
      if (r == zeileXKoor) {
        zeile1 = x;
      } else if (r == zeileYKoor) {
        zeile1 = y;
      } else {
        zeile1 = x;
        formatverlaengern(1);
        g::Textzeilen[2] = y;
        g::Textformate[2] = g::Textformate[1];
        formatverlaengern(2);
        zeilenanzahl = 2;
      }
      return true;
    }
    case zeileBlattname: {
      if (Blattnamenplatzhalter == 1) return false;
      const size_t blatt = static_cast<size_t>(std::max<int32_t>(g::aktuellesBlatt, 0));
      const std::string name = blatt < g::Blattname.size() ? g::Blattname[blatt] : std::string();
      // an unnamed sheet reads as its default name
      zeile1 = name.empty() ? "Blatt " + std::to_string(g::aktuellesBlatt) : name;
      return true;
    }
    case zeileZeiMaszstab: zeile1 = "M 1:" + core::zahlallgemein(g::Massstab); return true;
    case zeileSublayername: zeile1 = unterebenenname(g::aktuellesPlanteil, g::aktuelleFolie); return true;
    case zeileOLayername: zeile1 = ebenenname(Textplanteil); return true;
    case zeileOSublayername: zeile1 = unterebenenname(Textplanteil, Textfolie); return true;
    case zeileOLayerMaszStab: zeile1 = massstabtext(Textplanteil); return true;
    default: zeile1 = zellen[1]; return true;
  }
}

// Placeholder substitution on line 1 (the whole line must be the token).
// Rows without a token are never matched.
void platzhalterersetzen(const platform::Canvas& leinwand, uint8_t& zeilenanzahl) {
  const auto& tabelle = core::Projektdaten.Zellen;
  if (leinwand.role() == platform::CanvasRole::BackBuffer && g::Platzhalteranzeige != 1) {
    for (int r = 0; r < Bildschirmplatzhalterzeilen; ++r) {
      const std::string& token = tabelle[static_cast<size_t>(r)][0];
      if (token.empty() || g::Textzeilen[1] != token) continue;
      g::Textzeilen[1] = "$" + tabelle[static_cast<size_t>(r)][2] + "$";
      formatverlaengern(1);
    }
    return;
  }
  for (int r = 0; r < core::Projektdatenzeilen; ++r) {
    const std::string& token = tabelle[static_cast<size_t>(r)][0];
    if (token.empty() || g::Textzeilen[1] != token) continue;
    if (platzhalterwert(r, zeilenanzahl)) formatverlaengern(1);
  }
}

// A fault shown on the main window's label.
void fehlermelden(const char* text) {
  Label1.Caption = text;
  core::dienstaufrufen(label1geaendert);
  platform::pause(1);
}

// The box of points (pixels) a text's lines are laid out over.
struct Textkasten {
  double links = HUGE_VAL, oben = HUGE_VAL, rechts = -HUGE_VAL, unten = -HUGE_VAL;
  void dazu(platform::PointF p) {
    links = std::min(links, p.x), rechts = std::max(rechts, p.x);
    oben = std::min(oben, p.y), unten = std::max(unten, p.y);
  }
};

// Everything one text needs while its lines are drawn.
class Textzeichner {
 public:
  Textzeichner(platform::Canvas& leinwand, const std::string& schriftname, double hoehe, float winkel,
               int32_t hintergrundfarbe)
      : leinwand_(leinwand),
        schriftname_(schriftname),
        hoehe_(hoehe),
        hintergrund_(hintergrundfarbe),
        unten_{core::sinusgrad(winkel), core::cosinusgrad(winkel)},
        laengs_{core::sinusgrad(winkel + 90.0f), core::cosinusgrad(winkel + 90.0f)} {}
  void schrifthoehesetzen(int32_t fh, int32_t escapement, bool klein) {
    fh_ = fh;
    escapement_ = escapement;
    klein_ = klein;
  }

  int32_t schrifthoehe() const { return fh_; }
  bool hervorgehoben() const { return hervorgehoben_; }
  void durchgangbeginnen(int durchgang) {
    durchgang_ = durchgang;
    hervorgehoben_ = false;
  }

  // With a box, the lines are laid out as they are drawn but not drawn: each
  // run's cell, as wide as the canvas measures the run in the run's font,
  // goes into the box (a run too small to read: its line).
  void vermessen(Textkasten* kasten) {
    kasten_ = kasten;
    code_ = -1;
  }

  // Line k from its start point.
  void zeilezeichnen(int32_t k, platform::PointF start, int32_t farbe) {
    punkt_ = start;
    const std::string& text = g::Textzeilen[static_cast<size_t>(k)];
    const std::string& formate = g::Textformate[static_cast<size_t>(k)];
    std::string lauf;
    size_t zeichen = 0;
    for (size_t i = 0; i < text.size(); ++zeichen) {
      const size_t laenge = std::min(core::zeichenlaenge(static_cast<unsigned char>(text[i])), text.size() - i);
      const int32_t code = core::formatcodelesen(formate, zeichen);
      if (code != code_) {
        laufzeichnen(lauf);
        lauf.clear();
        schriftmachen(code);
        code_ = code;
      }
      if (!kasten_) leinwand_.setTextColor(static_cast<platform::Color>(farbe));
      if (text[i] != '\r') lauf.append(text, i, laenge);
      i += laenge;
    }
    laufzeichnen(lauf);
  }

  // Deselects and deletes the font made last.
  void schriftfreigeben() {
    if (g::Schrifthandle == 0) return;
    if (platform::fontDescription(g::Altschrifthandle))
      leinwand_.selectFont(g::Altschrifthandle);
    else
      leinwand_.setFont(alteschrift_);
    platform::deleteFont(g::Schrifthandle);
    g::Schrifthandle = 0;
  }

  void alteschriftmerken() { alteschrift_ = leinwand_.font(); }

 private:
  void schriftmachen(int32_t code) {
    if (!kasten_) schriftfreigeben();
    const bool klein = (code & (bitHochgestellt | bitTiefgestellt)) != 0;
    const int32_t h = klein ? pixel(0.75 * fh_) : fh_;
    core::logfontfuellen(h, 0, escapement_, (code & bitFett) ? 1 : 0, (code & bitKursiv) ? 1 : 0,
                   (code & bitUnterstrichen) ? 1 : 0, (code & bitDurchgestrichen) ? 1 : 0, schriftname_);
    if (kasten_) {
      schrift_ = g::Schriftdaten;
      return;
    }
    g::Schrifthandle = platform::createFontIndirect(g::Schriftdaten);
    g::Altschrifthandle = leinwand_.selectFont(g::Schrifthandle);
  }

  // The run's width as the canvas measures it with the run's font selected.
  double laufbreite(const std::string& lauf) const {
    if (!kasten_) return leinwand_.textWidth(lauf);
    platform::FontProvider& fp = platform::fontProvider();
    double w = 0;
    for (char32_t c : platform::utf8ToCodePoints(lauf)) w += double(std::lround(fp.advance(schrift_, c)));
    return w;
  }

  void laufzeichnen(const std::string& lauf) {
    if (lauf.empty()) return;
    const double w = laufbreite(lauf);
    if (klein_) {
      // too small to read: a line as long as the run would be
      const double l = w / fh_ * 1.38 * hoehe_;
      const platform::PointF ende{punkt_.x + geradegerundet(laengs_.x * l), punkt_.y + geradegerundet(laengs_.y * l)};
      if (kasten_) {
        kasten_->dazu(punkt_);
        kasten_->dazu(ende);
      } else {
        leinwand_.moveTo(pixel(punkt_.x), pixel(punkt_.y));
        leinwand_.lineTo(pixel(ende.x), pixel(ende.y));
      }
      punkt_ = ende;
      return;
    }
    if (kasten_) {
      // the cell, moved as a raised or lowered run is
      const double v = (code_ & bitHochgestellt) ? -0.2 * fh_ : (code_ & bitTiefgestellt) ? 0.5 * fh_ : 0.0;
      const platform::PointF p{punkt_.x + unten_.x * v, punkt_.y + unten_.y * v};
      for (double a : {0.0, w})
        for (double q : {0.0, double(fh_)}) kasten_->dazu({p.x + laengs_.x * a + unten_.x * q, p.y + laengs_.y * a + unten_.y * q});
      punkt_.x += geradegerundet(laengs_.x * w);
      punkt_.y += geradegerundet(laengs_.y * w);
      return;
    }
    if ((code_ & bitHinterlegt) && durchgang_ == 1) {
      leinwand_.setBkColor(static_cast<platform::Color>(hintergrund_));
      leinwand_.setBkMode(platform::BkMode::Opaque);
      hervorgehoben_ = true;
    } else {
      leinwand_.setBkMode(platform::BkMode::Transparent);
    }
    platform::PointF p = punkt_;
    if (code_ & bitHochgestellt) {
      p.x -= geradegerundet(unten_.x * 0.2 * fh_);
      p.y -= geradegerundet(unten_.y * 0.2 * fh_);
    } else if (code_ & bitTiefgestellt) {
      p.x += geradegerundet(unten_.x * 0.5 * fh_);
      p.y += geradegerundet(unten_.y * 0.5 * fh_);
    }
    leinwand_.textOut(pixel(p.x), pixel(p.y), lauf);
    punkt_.x += geradegerundet(laengs_.x * w);
    punkt_.y += geradegerundet(laengs_.y * w);
  }

  platform::Canvas& leinwand_;
  const std::string& schriftname_;
  double hoehe_;
  int32_t hintergrund_;
  platform::PointF unten_, laengs_;  // across the lines, along the base line
  int32_t fh_ = 0, escapement_ = 0;
  bool klein_ = false;
  int32_t code_ = -1;  // none yet: the first character makes a font
  int durchgang_ = 1;
  bool hervorgehoben_ = false;
  platform::PointF punkt_;
  platform::LogFont alteschrift_;
  Textkasten* kasten_ = nullptr;  // laid out into this box, not drawn
  platform::LogFont schrift_;     // the run's font while laid out
};

struct Farbanteile {
  double r = 0, g = 0, b = 0;
};
Farbanteile anteile(int32_t farbe) {
  const platform::Color c = platform::colorToRGB(static_cast<platform::Color>(farbe));
  return {double(platform::redOf(c)), double(platform::greenOf(c)), double(platform::blueOf(c))};
}
int32_t kanal(double wert) { return std::clamp(pixel(wert), 0, 255); }

}  // namespace

void textzeichnen(platform::Canvas& leinwand, uint8_t zeilenanzahl, double posx, double posy, double x1, double y1,
                  double x2, double y2, double x3, double y3, double x4, double y4, double breite,
                  uint8_t ausrichtung, const std::string& schriftname, float hoehe, float winkel,
                  int32_t textfarbe, int32_t hintergrundfarbe, uint8_t verlaufsbyte) {
  textzeichnen(leinwand, zeilenanzahl, posx, posy, x1, y1, x2, y2, x3, y3, x4, y4, breite, ausrichtung, schriftname,
               hoehe, winkel, textfarbe, hintergrundfarbe, verlaufsbyte, nullptr);
}

void textzeichnen(platform::Canvas& leinwand, uint8_t zeilenanzahl, double posx, double posy, double x1, double y1,
                  double x2, double y2, double x3, double y3, double x4, double y4, double breite,
                  uint8_t ausrichtung, const std::string& schriftname, float hoehe, float winkel,
                  int32_t textfarbe, int32_t hintergrundfarbe, uint8_t verlaufsbyte, const Fensterkasten* fenster) {
  // a damaged record (values that are no numbers) draws nothing
  for (double w : {posx, posy, x1, y1, x2, y2, x3, y3, x4, y4, breite, double(hoehe), double(winkel)})
    if (!std::isfinite(w)) return;
  // the name is copied: a caller may pass a string that the placeholders rewrite
  const std::string schrift = schriftname;
  Textzeichner zeichner(leinwand, schrift, hoehe, winkel, hintergrundfarbe);
  zeichner.alteschriftmerken();
  g::Schrifthandle = 0;

  int32_t farbeA = textfarbe, farbeB = hintergrundfarbe;
  int32_t fh = 20, escapement = 0;
  bool klein = false;
  std::optional<platform::Region> gemerkterclip;
  bool clipgemerkt = false;

  try {
    if (g::Textattribut2 > 0) {
      farbeA = hintergrundfarbe;
      farbeB = textfarbe;
    }
    const double zellhoehe = 1.38 * hoehe;
    klein = !(zellhoehe > 6.0);
    fh = klein ? 20 : pixel(zellhoehe);
    escapement = pixel(static_cast<double>(winkel) * 10.0);
    platzhalterersetzen(leinwand, zeilenanzahl);
  } catch (...) {
    fehlermelden("Fehler in Bereich 1");
  }
  zeichner.schrifthoehesetzen(fh, escapement, klein);

  try {
    const double prozent = g::Textprozent == 0 ? 100.0 : static_cast<double>(g::Textprozent);
    const double zeilenschritt = 1.1 * 1.38 * hoehe * prozent / 100.0;
    const double unten_x = core::sinusgrad(winkel), unten_y = core::cosinusgrad(winkel);
    const double laengs_x = core::sinusgrad(winkel + 90.0f), laengs_y = core::cosinusgrad(winkel + 90.0f);

    // shadow: n copies, each one pixel nearer to the position
    int32_t schritte = 1;
    int32_t rx = 0, ry = 0;  // one pixel back towards the position
    double sx = posx, sy = posy;
    const uint8_t richtung = g::Textattribut2;
    if (richtung != 0) {
      const int32_t d = std::max(2, pixel(hoehe / 100.0 * g::Textattribut3));
      schritte = d;
      static constexpr int8_t dx[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
      static constexpr int8_t dy[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};
      if (richtung <= 8) {
        sx += d * dx[richtung];
        sy += d * dy[richtung];
        rx = -dx[richtung];
        ry = -dy[richtung];
      }
    }
    const Farbanteile a = anteile(farbeA), b = anteile(farbeB);

    // line widths only matter for centred and right-aligned texts (measured
    // with no canvas while the text may yet be left out: the canvas is not
    // touched then)
    const bool ausgerichtet = ausrichtung == 1 || ausrichtung == 2;
    std::vector<double> verschiebung(static_cast<size_t>(zeilenanzahl) + 1, 0.0);
    if (ausgerichtet) {
      for (int32_t k = 1; k <= zeilenanzahl; ++k) {
        const double wl =
            core::textzeilenbreite(fenster ? nullptr : &leinwand, k, schrift, fh, escapement) / double(fh) * 1.38 * hoehe;
        verschiebung[static_cast<size_t>(k)] = ausrichtung == 2 ? breite - wl : (breite - wl) / 2.0;
      }
    }
    // The start of line k of the copy at (x, y).
    auto zeilenstart = [&](int32_t k, double x, double y) {
      const double abstand = (k - 1) * zeilenschritt;
      platform::PointF start{x + geradegerundet(unten_x * abstand), y + geradegerundet(unten_y * abstand)};
      const double v = verschiebung[static_cast<size_t>(k)];
      if (v != 0) {
        start.x += geradegerundet(laengs_x * v);
        start.y += geradegerundet(laengs_y * v);
      }
      return start;
    };

    if (fenster) {
      // Left out when what its lines draw misses the window: their cells at
      // the position, grown by the shadow's copies, by a glyph's reach past
      // its cell (a slanted one: half the cell) and by the rounding.
      Textkasten kasten;
      zeichner.vermessen(&kasten);
      for (int32_t k = 1; k <= zeilenanzahl; ++k) zeichner.zeilezeichnen(k, zeilenstart(k, posx, posy), textfarbe);
      zeichner.vermessen(nullptr);
      const double r = std::fabs(double(sx - posx)) + std::fabs(double(sy - posy)) + fh / 2.0 + 2;
      if (!(kasten.rechts >= kasten.links) || kasten.links - r > fenster->rechts || kasten.rechts + r < fenster->links ||
          kasten.oben - r > fenster->unten || kasten.unten + r < fenster->oben)
        return;
      if (ausgerichtet) core::textmessung().textfarbe(&leinwand, g::Objektfarbe);  // as the measure leaves it
    }

    if (verlaufsbyte > 0) {
      gemerkterclip = leinwand.state().clip;
      clipgemerkt = true;
      leinwand.beginPath();
    }
    if (klein) {
      leinwand.setPenColor(static_cast<platform::Color>(textfarbe));
      leinwand.setPenWidth(1);
    }
    leinwand.setBrushStyle(platform::BrushStyle::Clear);

    for (int32_t s = 1; s <= schritte; ++s) {
      int32_t farbe = textfarbe;
      if (richtung != 0) {
        const double t = double(s - 1) / schritte;
        farbe = static_cast<int32_t>(platform::rgb(static_cast<uint8_t>(kanal(a.r + (b.r - a.r) * t)),
                                                   static_cast<uint8_t>(kanal(a.g + (b.g - a.g) * t)),
                                                   static_cast<uint8_t>(kanal(a.b + (b.b - a.b) * t))));
      }
      for (int durchgang = 1; durchgang <= 2; ++durchgang) {
        zeichner.durchgangbeginnen(durchgang);
        for (int32_t k = 1; k <= zeilenanzahl; ++k) zeichner.zeilezeichnen(k, zeilenstart(k, sx, sy), farbe);
        // a second pass only when a highlighted run hid parts of its neighbours
        if (!zeichner.hervorgehoben()) break;
      }
      sx += rx;
      sy += ry;
    }

    if (verlaufsbyte > 0) {
      leinwand.endPath();
      leinwand.selectClipPath(platform::CombineMode::And);
      int32_t rest = verlaufsbyte;
      if (rest > 100) {
        g::Verlaufsflag1 = 1;
        g::Verlaufsflag2 = 1;
        rest -= 100;
      } else if (rest > 50) {
        g::Verlaufsflag1 = 1;
        g::Verlaufsflag2 = 0;
        rest -= 50;
      } else {
        g::Verlaufsflag1 = 0;
        g::Verlaufsflag2 = 0;
      }
      core::Punktx[1] = x1;
      core::Punkty[1] = y1;
      core::Punktx[2] = rest == 1 ? x2 : x4;
      core::Punkty[2] = rest == 1 ? y2 : y4;
      core::Punktx[3] = x3;
      core::Punkty[3] = y3;
      verlauflinear(leinwand, 3, farbeA, farbeB);
      leinwand.selectClipRegion(gemerkterclip ? &*gemerkterclip : nullptr, platform::CombineMode::Copy);
      clipgemerkt = false;
    }
  } catch (...) {
    // never leave the canvas collecting a path or clipped to the glyphs
    if (leinwand.pathOpen()) leinwand.abortPath();
    if (clipgemerkt)
      leinwand.selectClipRegion(gemerkterclip ? &*gemerkterclip : nullptr, platform::CombineMode::Copy);
    fehlermelden("Fehler in Bereich 3");
  }
  zeichner.schriftfreigeben();
  leinwand.setBrushStyle(platform::BrushStyle::Solid);
}

void textmessungankanvasbinden() {
  core::Textmessung& messung = core::textmessung();
  messung.breite = [](platform::Canvas*, const platform::LogFont& schrift, const std::string& text) {
    // as a canvas measures: each advance rounded to whole pixels
    platform::FontProvider& fp = platform::fontProvider();
    int32_t summe = 0;
    for (char32_t c : platform::utf8ToCodePoints(text)) summe += static_cast<int32_t>(std::lround(fp.advance(schrift, c)));
    return summe;
  };
  messung.textfarbe = [](platform::Canvas* leinwand, int32_t farbe) {
    if (leinwand) leinwand->setTextColor(static_cast<platform::Color>(farbe));
  };
}

}  // namespace kv::render
