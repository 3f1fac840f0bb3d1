#pragma once
// Predecessor files for the reader tests, written byte by byte from their
// record layouts, and a short text per drawing entry to compare with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/systemtexte.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

namespace vorgaenger_test {

using namespace kv;

// ---- FVG ----

struct Fvgkopf {
  std::string magie = std::string("\x03" "FVG\0\0\0\0\0", 9);
  uint16_t a = 297, b = 210;
  uint8_t ausrichtung = 0;
  uint16_t c = 5, d = 5, e = 10, f = 7;  // off height, off height, off width, off width
  std::vector<double> stifte = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
  std::vector<std::string> ebenen = {"Grundriss", "", "Möbel"};
  uint8_t aktiv = 2;
  double einheitenfaktor = 0.1, massstab = 50;
};

inline std::string fvgkopf(const Fvgkopf& k = {}) {
  files::Dateischreiber w;
  w.bytes(k.magie);
  w.text("Titel");
  w.u16(k.a);
  w.u16(k.b);
  w.byte(k.ausrichtung);
  w.u16(k.c);
  w.u16(k.d);
  w.u16(k.e);
  w.u16(k.f);
  w.byte(uint8_t(k.stifte.size()));
  for (double s : k.stifte) w.f64(s);
  w.u16(uint16_t(k.ebenen.size()));
  for (const auto& e : k.ebenen) {
    w.text(e);
    w.byte(1);
    w.byte(0);
  }
  w.byte(k.aktiv);
  w.u16(7);
  w.nullen(72);
  w.byte(2);  // Masseinheit
  w.f64(k.einheitenfaktor);
  for (int i = 0; i < 6; ++i) w.byte(uint8_t(i));  // Masszahlmanuell .. Zeichentilde
  w.f64(k.massstab);
  w.nullen(2);
  for (int i = 0; i < 6; ++i) w.byte(1);  // Einheitanzeigen .. Gradzeichen
  for (double v : {0.25, 0.18, 3.0, 2.0, 1.5, 2.5, 2.75}) w.f64(v);
  w.byte(1);  // Pfeilgefuellt
  w.byte(2);  // Masszahlposition2
  return w.daten();
}

// Records of the body.
struct Fvg {
  files::Dateischreiber w;
  Fvg& tag(char t) { w.byte(uint8_t(t)); return *this; }
  Fvg& b(uint8_t v) { w.byte(v); return *this; }
  Fvg& u16(uint16_t v) { w.u16(v); return *this; }
  Fvg& i32(int32_t v) { w.i32(v); return *this; }
  Fvg& f32(float v) { w.f32(v); return *this; }
  Fvg& f64(std::initializer_list<double> v) { for (double x : v) w.f64(x); return *this; }
  Fvg& s(const std::string& t) { w.text(t); return *this; }
  Fvg& roh(const std::string& t) { w.bytes(t); return *this; }
  std::string daten() const { return w.daten(); }
};

// ---- ZOR and ZUVIRI ZUZUDA ----

struct Zor {
  std::string d;
  Zor& zeile(const std::string& t) { d += t + "\r\n"; return *this; }
  Zor& op(uint8_t o) { d += char(o); return *this; }
  Zor& b(uint8_t v) { d += char(v); return *this; }
  // A coordinate in micrometres: 3 bytes little-endian.
  Zor& k(int32_t um) {
    const uint32_t u = uint32_t(um) & 0xFFFFFF;
    d += char(u & 0xFF);
    d += char((u >> 8) & 0xFF);
    d += char((u >> 16) & 0xFF);
    return *this;
  }
  Zor& wort(int32_t v) {
    const uint16_t u = uint16_t(v);
    d += char(u >> 8);
    d += char(u & 0xFF);
    return *this;
  }
  Zor& farbe(uint8_t r, uint8_t g, uint8_t bl) { return b(r).b(g).b(bl); }
  Zor& anzahl(uint32_t n) {  // stored as n - 1
    const uint32_t v = (n + 65535) % 65536;
    return b(uint8_t(v & 0xFF)).b(uint8_t(v >> 8)).b(0);
  }
  Zor& punkt(int32_t x, int32_t y) {
    for (int32_t v : {x, y})
      for (int s = 0; s < 32; s += 8) d += char((uint32_t(v) >> s) & 0xFF);
    return *this;
  }
  Zor& roh(const std::string& t) { d += t; return *this; }
};

struct Zorkopf {
  std::string magie = "Formenwerker ZOR";
  std::vector<std::string> schriften = {"STANDARD.FNT", "DRAFT.FNT", "Eigene.fnt", "OHNEPUNKT"};
  std::string blattcode = "104";
  std::string ausrichtung = "1";
  std::vector<std::string> eigeneGroesse;  // for codes 6..11 and 17 on
  std::vector<std::string> raender = {"10", "10", "10", "10"};
  std::string n1 = "0";
  std::string n3 = "0.00005";  // 1 : 50
  std::string n5 = "1";        // cm
  std::string stiftanzahl = "8";
  std::vector<std::string> vierzehn = {"100", "200", "300", "400", "500", "600", "700", "800",
                                       "123456789", "180", "2500", "1800", "0", "0"};
};

inline std::string zorkopf(const Zorkopf& k = {}) {
  Zor z;
  z.zeile(k.magie).zeile("Kommentar");
  z.zeile(std::to_string(k.schriften.size()));
  for (const auto& s : k.schriften) z.zeile(s);
  z.zeile(k.blattcode).zeile(k.ausrichtung);
  for (const auto& s : k.eigeneGroesse) z.zeile(s);
  for (const auto& r : k.raender) z.zeile(r);
  z.zeile(k.n1);
  if (k.n1.size() && k.n1[0] == '-') return z.d;
  z.zeile("0").zeile(k.n3).zeile("frei").zeile("0").zeile(k.n5).zeile("0").zeile("0").zeile(k.stiftanzahl);
  for (const auto& s : k.vierzehn) z.zeile(s);
  z.zeile("250");
  for (int i = 1; i <= 250; ++i) z.roh("Ebene" + std::to_string(i)).b(255);
  return z.d;
}

inline std::string symbolkopf(const std::string& magie = "ZUVIRI ZUZUDA", const std::string& massstab = "50") {
  Zor z;
  z.zeile(magie).zeile("1").zeile("STANDARD.FNT");
  for (int i = 0; i < 8; ++i) z.zeile("0");
  z.zeile(massstab);
  return z.d;
}

// ---- entries ----

inline std::string zahl(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%g", std::fabs(v) < 5e-7 ? 0.0 : v);
  return t;
}

// A short text of entry i, relative to (ox, oy).
inline std::string eintrag(int32_t i, double ox = 0, double oy = 0) {
  using namespace kv::core;
  const int32_t s = Objektindex[i];
  auto p = [&](double x, double y) { return "(" + zahl(x - ox) + "," + zahl(y - oy) + ")"; };
  switch (Objektart[i]) {
    case artLinie: case artWandlinie: case artWandumriss: {
      const auto& l = *Linienliste[s];
      return "L" + std::to_string(Objektart[i]) + " " + p(l.x1, l.y1) + p(l.x2, l.y2) + " f" + std::to_string(l.farbe) +
             " s" + std::to_string(l.linienart) + " p" + std::to_string(l.stift) + " e" + std::to_string(l.planteil);
    }
    case artBogen: {
      const auto& b = *Bogenliste[s];
      return "B " + p(b.mx, b.my) + " r" + zahl(b.rx) + "," + zahl(b.ry) + " w" + zahl(b.startwinkel) + "," +
             zahl(b.endwinkel) + " d" + zahl(b.drehung) + " s" + std::to_string(b.linienart);
    }
    case artBezier: {
      const auto& b = *Bezierliste[s];
      return "K " + p(b.x1, b.y1) + p(b.x2, b.y2) + p(b.x3, b.y3) + p(b.x4, b.y4) + " s" + std::to_string(b.linienart);
    }
    case artPolygon: case artSpline: case artVerlauf: {
      const auto& q = *Polygonliste[s];
      std::string t = std::string(Objektart[i] == artPolygon ? "F" : Objektart[i] == artSpline ? "A" : "V") + " n" +
                      std::to_string(q.anzahl) + " ";
      for (int k = 0; k < q.anzahl && k < 4; ++k) t += p(q.punktex[size_t(k)], q.punktey[size_t(k)]);
      t += " s" + std::to_string(q.linienart) + " f" + std::to_string(q.farbe);
      if (Objektart[i] == artVerlauf) t += " v" + std::to_string(q.verlaufart) + "," + std::to_string(q.verlauffarbe);
      return t;
    }
    case artBemassung: {
      const auto& m = *Massliste[s];
      return "M" + std::to_string(m.art) + " " + p(m.x1, m.y1) + p(m.x2, m.y2) + p(m.x3, m.y3) + p(m.x4, m.y4) +
             (m.masstext.empty() ? "" : " \"" + m.masstext + "\"");
    }
    case artText: {
      const auto& t = *Textliste[s];
      std::string z;
      for (int k = 1; k <= t.zeilenanzahl; ++k) z += (k > 1 ? "|" : "") + t.zeilen[size_t(k)];
      return "T " + p(t.x, t.y) + " \"" + z + "\" " + t.schriftart + " h" + zahl(t.texthoehe) + " w" +
             zahl(t.winkel) + " f" + t.formate[1].substr(0, 1);
    }
    case artGruppenanfang:
      return "G";
    case artGruppenende:
      return "Y";
    case artBitmap: {
      const auto& b = *Bitmapliste[s];
      return "I " + p(b.x1, b.y1) + p(b.x2, b.y2) + p(b.x3, b.y3);
    }
    default:
      return "?" + std::to_string(Objektart[i]);
  }
}

inline std::vector<std::string> eintraege(int32_t ab = 1, double ox = 0, double oy = 0) {
  std::vector<std::string> r;
  for (int32_t i = ab; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) r.push_back(eintrag(i, ox, oy));
  return r;
}

// The bracket structure: every group end closes an open start.
inline bool gruppenganz() {
  int tiefe = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    if (core::Objektart[i] == core::artGruppenanfang) ++tiefe;
    if (core::Objektart[i] == core::artGruppenende && --tiefe < 0) return false;
  }
  return tiefe == 0;
}

inline std::string dateischreiben(const std::string& name, const std::string& inhalt) {
  const auto ordner = std::filesystem::temp_directory_path() / "kv_vorgaenger";
  std::filesystem::create_directories(ordner);
  const auto pfad = ordner / name;
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad.string();
}

class Vorgaenger : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::leerezeichnungimschritt1();
    global::Planteilname.fill("");
    for (auto& f : global::Folienname) f.fill("");
    global::Zeichnungsbreite = 10000;
    global::Zeichnungshoehe = 10000;
    global::Zeichenfarbe = 0x123456;
    global::Zeichenstift = 3;
    global::Zeichenlinienstil = 2;
    core::Planteilpraefix = "Ebene ";
    core::Folienpraefix = "Unterebene ";
    global::Allesverwerfen = global::Folgendesverwerfen = 0;
  }
  std::vector<std::string> texte() const {
    std::vector<std::string> r;
    for (const auto& e : boxen.shown) r.push_back(e.text);
    return r;
  }
  platform::MessageBoxRecorder boxen;
};

}  // namespace vorgaenger_test
