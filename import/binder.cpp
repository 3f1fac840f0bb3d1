#include "import/binder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/bemassung.h"
#include "core/clipping.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "edit/verschieben.h"
#include "files/datenstrom.h"
#include "files/stiftsuche.h"
#include "files/vazformat.h"
#include "import/vorgaengerhilfen.h"
#include "edit/auswahl_dienste.h"
#include "platform/codepage.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "core/sichttransformation.h"

namespace kv::import {

using namespace kv::global;

namespace {

// ---- the file ----

std::string binderohneraender(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(a, e - a + 1));
}

// A number with "." or "," as decimal separator (the first "," counts as ".").
bool binderzahl(const std::string& text, double& wert) {
  std::string t = binderohneraender(text);
  if (const size_t k = t.find(','); k != std::string::npos) t[k] = '.';
  std::string_view s = t;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  const auto [ende, f] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return !s.empty() && f == std::errc() && ende == s.data() + s.size() && std::isfinite(wert);
}

bool binderganzzahl(const std::string& text, int64_t& wert) {
  const std::string t = binderohneraender(text);
  std::string_view s = t;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  const auto [ende, f] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return !s.empty() && f == std::errc() && ende == s.data() + s.size();
}

bool binderwahr(const std::string& text) {
  std::string g = text;
  for (char& c : g)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return g != "#FALSE#" && g != "FALSE";
}

class D15zeilen {
 public:
  explicit D15zeilen(std::string_view text) {
    size_t a = 0;
    while (a < text.size()) {
      size_t e = text.find('\n', a);
      if (e == std::string_view::npos) e = text.size();
      std::string_view z = text.substr(a, e - a);
      if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
      zeilen_.push_back(platform::toUtf8(z));
      a = e + 1;
    }
  }
  // Line n (from 1); empty beyond the end.
  std::string zeile(int64_t n) const {
    return n >= 1 && n <= int64_t(zeilen_.size()) ? zeilen_[size_t(n - 1)] : std::string();
  }
  // Field k (from 1) of line n: the text before the k-th comma; empty when
  // there is no k-th comma.
  std::string feld(int64_t n, int k) const {
    const std::string z = zeile(n);
    size_t a = 0;
    for (int i = 1; i < k; ++i) {
      const size_t c = z.find(',', a);
      if (c == std::string::npos) return {};
      a = c + 1;
    }
    const size_t c = z.find(',', a);
    return c == std::string::npos ? std::string() : z.substr(a, c - a);
  }
  // The rest of line n after its (k-1)-th comma.
  std::string rest(int64_t n, int k) const {
    const std::string z = zeile(n);
    size_t a = 0;
    for (int i = 1; i < k; ++i) {
      const size_t c = z.find(',', a);
      if (c == std::string::npos) return {};
      a = c + 1;
    }
    return z.substr(a);
  }

 private:
  std::vector<std::string> zeilen_;
};

struct Binderlesefehler {
  std::string text;
};

double binderzahlfeld(const std::string& text) {
  double w = 0;
  if (!binderzahl(text, w)) throw Binderlesefehler{"'" + text + "' ist kein gültiger Gleitkommawert"};
  return w;
}

int64_t binderganzfeld(const std::string& text) {
  int64_t w = 0;
  if (!binderganzzahl(text, w)) throw Binderlesefehler{"'" + text + "' ist kein gültiger Integerwert"};
  return w;
}

// ---- the outline ----

constexpr double Binderpi = 3.14159265358979323846;

struct Umrissrechnung {
  const Bindermasse& m;
  Binderumriss& u;
  Binderpunkt mitte;  // the centre of the last arc computed (`bogen`)

  // The direction angle of P about C in the beam's conventions.
  float winkel(Binderpunkt c, Binderpunkt p) const {
    if (p.x == c.x && p.y == c.y) return 0;
    double w = 0;
    if (p.x != c.x) w = std::atan(std::fabs(p.y - c.y) / std::fabs(p.x - c.x)) * 180.0 / Binderpi;
    if (m.typ == 6) {
      if (p.x < c.x) w += 180;
      else if (p.x > c.x) w = 360 - w;
    }
    if (m.typ == 4 && p.x < c.x) w = 180 - w;
    if (p.y == c.y && p.x < c.x) w = 180;
    return float(w);
  }

  // Centre of the circle through three points.
  void bogen(Binderpunkt p1, Binderpunkt p2, Binderpunkt p3) {
    if ((p1.x == p2.x && p2.x == p3.x) || (p1.y == p2.y && p2.y == p3.y)) return;
    double d1 = p2.y - p1.y;
    if (d1 == 0) d1 = 0.1;
    double m1 = -(p2.x - p1.x) / d1;
    const double b1 = (p1.y + p2.y) / 2 - m1 * (p1.x + p2.x) / 2;
    double d2 = p3.y - p2.y;
    if (d2 == 0) d2 = 0.1;
    const double m2 = -(p3.x - p2.x) / d2;
    const double b2 = (p2.y + p3.y) / 2 - m2 * (p2.x + p3.x) / 2;
    if (m1 == m2) m1 += 0.1;
    mitte.x = (b2 - b1) / (m1 - m2);
    mitte.y = m1 * mitte.x + b1;
  }

  static Binderpunkt schnitt(Binderpunkt a, Binderpunkt b, Binderpunkt c, Binderpunkt d) {
    Binderpunkt s;
    core::schnittpunktberechnen(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, s.x, s.y);
    return s;
  }

  // The fillet of radius r between line P1P2 and line P3P4: tangent points,
  // arc midpoint and (in `mitte`) the centre. False when the lines do not meet.
  bool abrunden(Binderpunkt p1, Binderpunkt p2, Binderpunkt p3, Binderpunkt p4, double r, Binderpunkt& t1,
                Binderpunkt& t2, Binderpunkt& mp) {
    const Binderpunkt s = schnitt(p1, p2, p3, p4);
    if (s.x == 0 && s.y == 0) return false;
    auto einheit = [&](Binderpunkt p) {
      const double l = std::hypot(p.x - s.x, p.y - s.y);
      return l > 0 ? Binderpunkt{(p.x - s.x) / l, (p.y - s.y) / l} : Binderpunkt{};
    };
    const Binderpunkt u1 = einheit(p1), u2 = einheit(p3);
    const double a1 = std::fmod(std::atan2(u1.y, u1.x) * 180 / Binderpi + 360, 360);
    const double a2 = std::fmod(std::atan2(u2.y, u2.x) * 180 / Binderpi + 360, 360);
    const double h = std::acos(std::clamp(u1.x * u2.x + u1.y * u2.y, -1.0, 1.0)) / 2;
    double mittel = (a1 + a2) / 2;
    if (std::fabs(a1 - a2) > 180) mittel += 180;
    mittel = std::fmod(mittel, 360);
    const double t = r / std::tan(h);
    t1 = {s.x + t * u1.x, s.y + t * u1.y};
    t2 = {s.x + t * u2.x, s.y + t * u2.y};
    const double k = r / std::sin(h) - r;
    mp = {s.x + k * std::cos(mittel * Binderpi / 180), s.y + k * std::sin(mittel * Binderpi / 180)};
    bogen(t1, mp, t2);
    return true;
  }

  void punkt(Binderpunkt p) { u.punkte.push_back(p); }
  void punkt(double x, double y) { u.punkte.push_back({x, y}); }

  // Points every degree from `von` to `bis` about c.
  void bogenpunkte(Binderpunkt c, double r, float von, float bis) {
    float a = von;
    for (int n = 0; n < 721; ++n) {
      if (von >= bis ? a < bis : a > bis) break;
      punkt(c.x + r * core::cosinusgrad(a), c.y + r * core::sinusgrad(a));
      a += von >= bis ? -1.0f : 1.0f;
    }
  }
};

bool binderpruefen(const Bindermasse& m, std::string& fehler) {
  if (m.typ < 1 || m.typ > 6) {
    fehler = "Die Binderform " + std::to_string(m.typ) + " ist unbekannt (erwartet 1 bis 6).";
    return false;
  }
  struct Bereich {
    const char* name;
    double wert, von, bis;
    bool nullerlaubt;
  };
  const Bereich bereiche[] = {
      {"Stützweite L", m.L, 0, 1e6, false},        {"Kragarmlänge links", m.KL, 0, 1e6, true},
      {"Kragarmlänge rechts", m.KR, 0, 1e6, true}, {"Höhe ha", m.ha, 0, 1e5, false},
      {"Höhe hap", m.hap, 0, 1e5, false},          {"alpha,o", m.ao, 0, 80, true},
      {"alpha,u", m.au, 0, 80, true},              {"Radius R", m.R, 0, 1e7, true},
      {"l,wa", m.lwa, 0, 1e6, true},               {"Höhe hKr links", m.hKrL, 0, 1e5, true},
      {"Höhe hKr rechts", m.hKrR, 0, 1e5, true},   {"Auflager links", m.AL, 0, 1e5, true},
      {"Auflager rechts", m.AR, 0, 1e5, true},
  };
  for (const Bereich& b : bereiche) {
    if (!std::isfinite(b.wert) || b.wert < b.von || b.wert > b.bis || (!b.nullerlaubt && b.wert == 0)) {
      fehler = std::string("Der Wert \"") + b.name + "\" des Binders ist unmöglich (" + files::vazzahltext(b.wert) + ").";
      return false;
    }
  }
  if ((m.typ == 2 || m.typ == 4 || m.typ == 6) && m.au <= 0) {
    fehler = "Der Untergurt des Binders hat keine Neigung (alpha,u = 0): seine Gurte schneiden sich nicht.";
    return false;
  }
  if ((m.typ == 2 || m.typ == 4) && m.ao <= 0) {
    fehler = "Der Obergurt des Binders hat keine Neigung (alpha,o = 0): seine Gurte schneiden sich nicht.";
    return false;
  }
  return true;
}

}  // namespace

bool binderdateilesen(std::string_view text, Binderdaten& d, std::string& fehler) {
  const D15zeilen z(text);
  try {
    d.L = binderzahlfeld(z.zeile(6));
    d.AL = binderzahlfeld(z.zeile(7));
    d.AR = binderzahlfeld(z.zeile(10));
    d.typ = int32_t(std::clamp<int64_t>(binderganzfeld(z.feld(13, 1)), INT32_MIN, INT32_MAX));
    d.R = binderzahlfeld(z.feld(13, 2));
    d.ha = binderzahlfeld(z.feld(13, 3));
    d.hap = binderzahlfeld(z.feld(13, 4));
    d.alphao = binderzahlfeld(z.feld(13, 5));
    d.alphau = binderzahlfeld(z.feld(13, 6));
    d.b = binderzahlfeld(z.feld(13, 7));
    d.lwa = binderzahlfeld(z.feld(13, 8));
    d.e = binderzahlfeld(z.rest(13, 11));
    d.ersatzsystem = binderganzfeld(z.feld(39, 1)) == 1 ? 1 : 0;
    d.t = binderzahlfeld(z.feld(40, 4));
    const int64_t m = std::clamp<int64_t>(binderganzfeld(z.zeile(41)), 0, int64_t(1) << 40);
    const int64_t n = std::clamp<int64_t>(binderganzfeld(z.zeile(42 + 11 * m)), 0, int64_t(1) << 40);
    const int64_t c = 148 + 11 * m + n;
    d.KL = binderzahlfeld(z.feld(c, 1));
    d.KR = binderzahlfeld(z.feld(c, 2));
    const int64_t f = c + 4;
    d.waagerechtabschneiden = binderwahr(z.feld(f, 1));
    d.hKrL = binderzahlfeld(z.feld(f, 2));
    d.hKrR = binderzahlfeld(z.feld(f, 3));
    d.firstkeil = binderwahr(z.feld(f, 4));
    d.endhoehevorgeben = binderwahr(z.rest(f, 8));
  } catch (const Binderlesefehler& e) {
    fehler = e.text;
    return false;
  }
  return true;
}

Bindermasse bindermasse(const Binderdaten& d) {
  Bindermasse m{};
  m.typ = d.typ;
  m.L = d.L * 1000;
  m.KL = d.KL * 1000;
  m.KR = d.KR * 1000;
  m.R = d.R * 1000;
  m.ha = d.ha * 10;
  m.hap = d.hap * 10;
  m.AL = d.AL * 10;
  m.AR = d.AR * 10;
  m.hKrL = d.hKrL * 10;
  m.hKrR = d.hKrR * 10;
  m.lwa = d.lwa * 10;
  m.ao = d.alphao;
  m.au = d.alphau;
  m.vorgeben = d.endhoehevorgeben;
  m.abschneiden = d.waagerechtabschneiden;
  return m;
}

bool binderumriss(const Bindermasse& m, Binderumriss& u, std::string& fehler) {
  u = {};
  if (!binderpruefen(m, fehler)) return false;
  Umrissrechnung r{m, u, {}};
  const int typ = m.typ;
  const bool gekruemmt = typ == 2 || typ == 4 || typ == 6;
  const double aL = m.AL / 2 >= m.KL ? m.AL / 2 : m.KL;
  const double aR = m.AR / 2 >= m.KR ? m.AR / 2 : m.KR;
  u.xA = -m.L / 2 - aL;
  u.xB = m.L / 2 + aR;
  u.xSl = -m.L / 2 - m.AL / 2;
  u.xSr = m.L / 2 + m.AR / 2;
  u.xIl = -m.L / 2 + m.AL / 2;
  u.xIr = m.L / 2 - m.AR / 2;
  const double Ro = m.R + m.hap / 2, Ru = m.R - m.hap / 2;
  const double cu = core::cosinusgrad(float(m.au)), su = core::sinusgrad(float(m.au));
  const double co = core::cosinusgrad(float(m.ao)), so = core::sinusgrad(float(m.ao));
  const double tu = std::tan(m.au * Binderpi / 180), to = std::tan(m.ao * Binderpi / 180);

  // Lower chords and their fillet.
  Binderpunkt untermitte, mu;
  bool unterbogen = false;
  float unterVon = 0, unterBis = 0;
  if (gekruemmt) {
    if (typ == 6) {
      const double a = std::max(m.AL, m.AR) / 2;
      u.Ul = {-m.L / 2 + a, 0};
      u.Ur = {m.L / 2 - a, 0};
    } else {
      u.Ul = {u.xSl + m.lwa, 0};
      u.Ur = {u.xSr - m.lwa, 0};
    }
    const double sy = typ == 6 ? -su : su;
    const Binderpunkt ld{u.Ul.x + 1000 * cu, u.Ul.y + 1000 * sy}, rd{u.Ur.x - 1000 * cu, u.Ur.y + 1000 * sy};
    u.unten = Umrissrechnung::schnitt(u.Ul, ld, u.Ur, rd);
    if (typ == 2 && ld.x > rd.x) {
      u.T1 = u.Ul;
      u.T2 = u.Ur;
    } else {
      unterbogen = r.abrunden(u.Ul, ld, u.Ur, rd, typ == 2 ? Ru : m.R, u.T1, u.T2, mu);
      if (!unterbogen) {
        fehler = "Die Gurte des Binders schneiden sich nicht.";
        return false;
      }
      untermitte = r.mitte;
      unterVon = r.winkel(untermitte, u.T2);
      unterBis = typ == 2 ? 180 - r.winkel(untermitte, u.T1) : r.winkel(untermitte, u.T1);
      if (typ != 2) u.unten = mu;
    }
    if (typ == 6) {
      u.EL = {u.xA, (u.xSl - u.xA) * tu};
      u.ER = {u.xB, (u.xB - u.xSr) * tu};
    } else {
      u.EL = {u.xA, -(u.xSl - u.xA) * tu};
      u.ER = {u.xB, -(u.xB - u.xSr) * tu};
    }
  }

  // Upper edge.
  Binderpunkt T1o, T2o, obermitte, mo;
  bool oberbogen = false;
  float oberVon = 0, oberBis = 0;
  switch (typ) {
    case 1: case 6:
      u.yTL = u.yTR = m.ha;
      break;
    case 3:
      if (m.hap == m.ha) {
        u.yTL = u.yTR = m.ha;
      } else {
        u.yTL = m.hap - (m.hap - m.ha) * (m.L / 2 + aL) / (m.L / 2);
        u.yTR = m.hap - (m.hap - m.ha) * (m.L / 2 + aR) / (m.L / 2);
      }
      break;
    case 5:
      if (m.hap == m.ha) {
        u.yTL = u.yTR = m.ha;
      } else {
        u.yTL = m.ha - aL * (m.hap - m.ha) / m.L;
        u.yTR = m.hap + aR * (m.hap - m.ha) / m.L;
      }
      break;
    default: {
      const Binderpunkt Ol{-m.L / 2, m.ha}, Or{m.L / 2, m.ha};
      const Binderpunkt ld{Ol.x + 1000 * co, Ol.y + 1000 * so}, rd{Or.x - 1000 * co, Or.y + 1000 * so};
      u.oben = Umrissrechnung::schnitt(Ol, ld, Or, rd);
      if (u.oben.x == 0 && u.oben.y == 0 && !(typ == 2 && ld.x > rd.x)) {
        fehler = "Die Gurte des Binders schneiden sich nicht.";
        return false;
      }
      u.yTL = m.ha - aL * to;
      u.yTR = m.ha - aR * to;
      if (typ == 2) {
        if (ld.x > rd.x) {
          T1o = Ol;
          T2o = Or;
        } else {
          oberbogen = r.abrunden(Ol, ld, Or, rd, Ro, T1o, T2o, mo);
          obermitte = r.mitte;
          oberVon = 180 - r.winkel(obermitte, T1o);
          oberBis = r.winkel(obermitte, T2o);
        }
        // The depth at the apex: between the midpoints of the two arcs.
        const Binderpunkt obenalt = u.oben;
        if (oberbogen) u.unten = mo;
        if (unterbogen) u.oben = mu;
        (void)obenalt;
      }
      break;
    }
  }

  // 1. Lower part, first half.
  if (gekruemmt) {
    r.punkt(u.T1);
    r.punkt(u.Ul);
    r.punkt(u.xSl, 0);
  }
  // 2. Left end.
  const bool gerade = !gekruemmt;
  if (!m.vorgeben) {
    if (gerade) r.punkt(u.xA, 0);
    else if (typ != 6 && m.abschneiden) r.punkt(u.xA, 0);
    else r.punkt(u.EL);
  } else {
    if (gerade) r.punkt(u.xSl, 0);
    if (m.abschneiden) r.punkt(u.xSl, u.yTL - m.hKrL);
    r.punkt(u.xA, u.yTL - m.hKrL);
  }
  r.punkt(u.xA, u.yTL);
  // 3. Top.
  if (typ == 2) {
    r.punkt(T1o);
    if (oberbogen) r.bogenpunkte(obermitte, Ro, oberVon, oberBis);
    r.punkt(T2o);
  } else if (typ == 3) {
    r.punkt(0, m.hap);
  } else if (typ == 4) {
    r.punkt(u.oben);
  }
  // 4. Right end.
  r.punkt(u.xB, u.yTR);
  if (!m.vorgeben) {
    if (gerade) r.punkt(u.xB, 0);
    else if (typ != 6 && m.abschneiden) r.punkt(u.xB, 0);
    else r.punkt(u.ER);
  } else {
    r.punkt(u.xB, u.yTR - m.hKrR);
    if (m.abschneiden) r.punkt(u.xSr, u.yTR - m.hKrR);
    if (gerade) r.punkt(u.xSr, 0);
  }
  // 5. Lower part, second half.
  if (gekruemmt) {
    r.punkt(u.xSr, 0);
    r.punkt(u.Ur);
    r.punkt(u.T2);
    if (unterbogen) r.bogenpunkte(untermitte, typ == 2 ? Ru : m.R, unterVon, unterBis);
  }

  // The arc objects.
  if (typ == 2 && oberbogen) u.boegen.push_back({obermitte, Ro, oberBis, oberVon});
  if (unterbogen) {
    if (typ == 6)
      u.boegen.push_back({untermitte, m.R, unterBis, unterVon});
    else
      u.boegen.push_back({untermitte, typ == 2 ? Ru : m.R, unterVon, unterBis});
  }

  for (const Binderpunkt& p : u.punkte)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9) {
      fehler = "Der Umriss des Binders lässt sich aus diesen Werten nicht berechnen.";
      u.punkte.clear();
      return false;
    }
  return true;
}

std::string binderflaechentext(double o) { return "O: " + files::vazzahltext(std::nearbyint(o * 100) / 100) + " m²"; }
std::string bindervolumentext(double v) { return "V: " + files::vazzahltext(std::nearbyint(v * 1000) / 1000) + " m³"; }

namespace {

// The imported beam, waiting for "Zeichnung erzeugen".
struct Binderimport {
  Binderdaten daten;
  bool gelesen = false;
};
Binderimport& binderimport() {
  static Binderimport b;
  return b;
}

int32_t binderrgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

class Binderzeichner {
 public:
  explicit Binderzeichner(double s) : s_(s) {}
  // Model millimetres to the adders' pixels.
  double px(double x) const { return core::pixelx(Bezugspunktx + x / s_); }
  double py(double y) const { return core::pixely(Bezugspunkty - y / s_); }

  int32_t polygon(const std::vector<Binderpunkt>& p, int32_t farbe) {
    const size_t n = std::min(p.size(), size_t(core::Punktpuffergroesse - 2));
    for (size_t k = 0; k < n; ++k) {
      core::Punktx[k + 1] = px(p[k].x);
      core::Punkty[k + 1] = py(p[k].y);
    }
    core::Punktanzahl = uint16_t(n);
    const int32_t vorher = core::Objektanzahl;
    core::polygonanlegen(farbe, 0);
    core::Punktanzahl = 0;
    if (core::Objektanzahl == vorher) return 0;
    flaeche(core::Objektanzahl);
    vorgaenger::neuestempeln(vorher, true);
    return core::Objektanzahl;
  }
  void bogen(const Binderumriss::Bogen& b) {
    const int32_t vorher = core::Objektanzahl;
    const double r = core::pixellaenge(b.radius / s_);
    core::bogenanlegen(0, 0, px(b.mitte.x), py(b.mitte.y), r, r, b.von, b.bis, 0, 0);
    if (core::Objektanzahl == vorher) return;
    flaeche(core::Objektanzahl);
    vorgaenger::neuestempeln(vorher, true);
  }
  void mass(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    const int32_t vorher = core::Objektanzahl;
    core::bemassunganlegen(1, Bemassungsfarbe, px(x1), py(y1), px(x2), py(y2), px(x3), py(y3), px(x4), py(y4), 0, 0);
    if (core::Objektanzahl == vorher) return;
    core::setzemasszusatztexte(core::Objektanzahl, Vortext, Nachtextaktiv, Vortextaktiv, Nachtext);
    core::setzemesstextfarbe(core::Objektanzahl, Massfarbe);
    vorgaenger::neuestempeln(vorher, true);
  }
  void waagerecht(double x1, double x2, double zeile) { mass(x1, zeile, x2, zeile, x1, 0, x2, 0); }
  void senkrecht(double xd, double xf, double y1, double y2) { mass(xd, y1, xd, y2, xf, y1, xf, y2); }
  void text(const std::string& t, double x, double y) {
    Textzeilen[1] = t;
    Textformate[1] = '0';
    const double hundertstel = std::round(std::fabs(double(Masstexthoehe)) * 1.38 * 100);
    const double breite =
        core::textzeilenbreite(nullptr, 1, Massschriftart, int32_t(std::min(hundertstel, 50000.0)), 0) *
        (hundertstel > 50000 ? hundertstel / 50000 : 1.0) / 100;
    const int32_t vorher = core::Objektanzahl;
    core::textanlegen(Massschriftart, 1, px(x), py(y), float(breite), Masstexthoehe, 0, 4, Bemassungsfarbe, 0, 0,
                      0, 0, 100);
    vorgaenger::neuestempeln(vorher, true);
  }

 private:
  static void flaeche(int32_t i) {
    core::setzerand(i, 1);
    core::setzerandfarbe(i, 0);
    core::setzetransparenz(i, 0);
    core::setzetextur(i, 0, 0, 0);
  }
  double s_;
};

}  // namespace

bool binderzeichnen(const Binderdaten& d) {
  const Bindermasse m = bindermasse(d);
  Binderumriss u;
  std::string fehler;
  if (!binderumriss(m, u, fehler)) {
    vorgaenger::fehlermelden("Der Binder kann nicht gezeichnet werden. " + fehler);
    return false;
  }
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  core::markierungaufheben();
  double s = aktuellesPlanteil <= 250 ? Planteilmassstab[aktuellesPlanteil] : 0;
  if (s == 0) s = Massstab;
  if (!(s > 0) || !std::isfinite(s)) s = 1;
  Binderzeichner z(s);

  core::undoschrittanlegen();
  Zeichenlinienstil = -1;
  Zeichenstift = int8_t(files::naechsterstift(0.35));
  const int32_t umriss = z.polygon(u.punkte, binderrgb(250, 204, 113));
  double o = 0;
  if (umriss > 0) {
    const int32_t n = core::holepolygonpunkte(umriss);
    o = core::polygonflaeche(umriss, n) / Einheitenfaktor / Einheitenfaktor / 1000 / 1000;
  }
  const double v = o * d.b / 100;
  const int32_t grau = binderrgb(182, 192, 192);
  z.polygon({{u.xSl, 0}, {u.xSl, -1000}, {u.xIl, -1000}, {u.xIl, 0}}, grau);
  core::undoschrittanlegen();
  z.polygon({{u.xIr, 0}, {u.xIr, -1000}, {u.xSr, -1000}, {u.xSr, 0}}, grau);
  Zeichenlinienstil = 1;
  for (const auto& b : u.boegen) z.bogen(b);

  Platzmangelrechts = 1;
  core::undoschrittanlegen();
  Eingabetext.clear();
  const bool gerade = m.typ == 1 || m.typ == 3 || m.typ == 5;
  const double gesamt = gerade ? -3500 : -4500, lager = gerade ? -2500 : -3500;
  z.waagerecht(u.xA, u.xB, gesamt);
  if (m.KL > 0) z.waagerecht(-m.L / 2 - m.KL, u.xSl, lager);
  z.waagerecht(u.xSl, u.xIl, lager);
  z.waagerecht(u.xIl, u.xIr, lager);
  z.waagerecht(u.xIr, u.xSr, lager);
  if (m.KR > 0) z.waagerecht(u.xSr, m.L / 2 + m.KR, lager);
  if (!gerade) {
    z.waagerecht(u.xSl, u.Ul.x, -2500);
    z.waagerecht(u.Ul.x, u.T1.x, -2500);
    z.waagerecht(u.T1.x, u.T2.x, -2500);
    z.waagerecht(u.T2.x, u.Ur.x, -2500);
    z.waagerecht(u.Ur.x, u.xSr, -2500);
  }
  z.senkrecht(u.xA - 1500, -m.L / 2, 0, m.ha);
  // The end depths: from, to.
  auto ende = [&](double xd, double xf, double yT, double hKr, const Binderpunkt& E) {
    const double Ey = (m.typ == 2 || m.typ == 4) && m.abschneiden ? 0 : E.y;
    switch (m.typ) {
      case 1: z.senkrecht(xd, xf, m.ha - hKr, m.ha); break;
      case 2: case 4:
        if (m.vorgeben) z.senkrecht(xd, xf, yT - hKr, yT);
        else z.senkrecht(xd, xf, Ey, yT);
        break;
      case 3: case 5:
        if (m.vorgeben) z.senkrecht(xd, xf, yT, yT - hKr);
        else z.senkrecht(xd, xf, yT, 0);
        break;
      default:
        if (m.vorgeben) z.senkrecht(xd, xf, m.ha - hKr, m.ha);
        else z.senkrecht(xd, xf, Ey, m.ha);
        break;
    }
  };
  if (m.KL > 0 && (m.typ != 1 || m.vorgeben)) ende(u.xA - 2500, -m.L / 2, u.yTL, m.hKrL, u.EL);
  switch (m.typ) {
    case 1: z.senkrecht(u.xB + 1500, m.L / 2, 0, m.ha); break;
    case 3: case 5: z.senkrecht(u.xB + 1500, m.L / 2, 0, m.hap); break;
    case 2: case 4: z.senkrecht(u.xB + 1500, m.L / 2, u.oben.y, u.unten.y); break;
    default: z.senkrecht(u.xB + 1500, m.L / 2, m.ha, u.unten.y); break;
  }
  if (m.KR > 0 && (m.typ != 1 || m.vorgeben)) ende(u.xB + 2500, m.L / 2, u.yTR, m.hKrR, u.ER);

  z.text(binderflaechentext(o), u.xA, gesamt - 400);
  z.text(bindervolumentext(v), u.xA, gesamt - 800);
  Eingabetext.clear();

  edit::markierungauswerten();
  edit::objekteverschieben(double(Blattx) - Rahmenlinks + 10, double(Blatty) - Rahmenunten + 10);
  edit::markierungauswerten();
  Zeichenlinienstil = linienstil;
  Zeichenstift = stift;
  auto& e = edit::auswahldienste();
  core::dienstaufrufen(e.Figurzeichnen);
  core::dienstaufrufen(e.rahmenzeichnen);
  Symbolgeladen = 0;
  core::dienstaufrufen(e.pfeilaktiv);
  return true;
}

bool BSimportieren() {
  Binderimport& b = binderimport();
  b.gelesen = false;
  platform::OpenDialog dialog;
  dialog.Filter = "Dateien von Brettschichtholzbinder (*.d15)|*.d15";
  if (!dialog.Execute()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dialog.FileName, ec)) return false;
  std::string text;
  if (!files::dateilesen(dialog.FileName, text, size_t(1) << 26)) {
    vorgaenger::fehlermelden("Die Datei " + dialog.FileName + " kann nicht gelesen werden.");
    return false;
  }
  std::string fehler;
  if (!binderdateilesen(text, b.daten, fehler)) {
    vorgaenger::fehlermelden(fehler);
    return false;
  }
  b.gelesen = true;
  return true;
}

void BSzeichnungerzeugen() {
  Binderimport& b = binderimport();
  if (!b.gelesen) return;
  b.gelesen = false;
  binderzeichnen(b.daten);
}

}  // namespace kv::import
