#pragma once
// DWG drawings of R2004 built bit by bit: the objects framed with the common
// data of R2004 (extended-dictionary flag, colour words, owned-entity lists
// instead of chains), the classes, the object map and the container around
// them (a scrambled file header, data pages stored as literal runs, the
// section and page maps), for the readers of object kinds that R2000 files
// do not hold. The objects themselves are built with c12_dwgbau's bits.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "c12_dwgbau.h"

namespace c12_dwgbau2004 {

using c12_dwgbau::TObjBits;
using c12_dwgbau::TObjekt;
using Bytes = std::vector<uint8_t>;

inline void b4Wort(Bytes& B, std::size_t At, uint32_t V) {
  if (B.size() < At + 4) B.resize(At + 4, 0);
  for (int i = 0; i < 4; ++i) B[At + std::size_t(i)] = uint8_t(V >> (8 * i));
}

inline void b4Bits(TObjBits& Ziel, const TObjBits& Quelle) {
  for (uint64_t i = 0; i < Quelle.N; ++i) Ziel.bits((Quelle.Bytes[i / 8] >> (7 - i % 8)) & 1, 1);
}

// One object as R2004 frames it. Entities: no graphics, the next entity
// when given (the block lists them all the same), the colour word (bit 14: the named colour's handle follows
// the owner), line type and plot style by layer.
inline Bytes b4Rahmen(const TObjekt& O) {
  TObjBits kopf;
  const std::size_t rlAt = c12_dwgbau::kopfanfang(kopf, O);
  kopf.bs(0);
  if (O.Entity) {
    kopf.b(false).bb(unsigned(O.Mode)).bl(0).b(O.Naechstes == 0);
    kopf.bs(O.Colour | (O.Buch ? 0x4000 : 0)).bd(1.0).bb(0).bb(0).bs(0).rc(29);
  } else {
    kopf.bl(0).b(true);
  }
  b4Bits(kopf, O.Daten);
  TObjBits groesse;
  groesse.rl(uint32_t(kopf.N));
  for (unsigned i = 0; i < 32; ++i)
    if ((groesse.Bytes[i / 8] >> (7 - i % 8)) & 1) kopf.Bytes[(rlAt + i) / 8] |= uint8_t(0x80 >> ((rlAt + i) % 8));
  TObjBits handles;
  if (O.Entity) {
    if (O.Mode == 0) handles.h(4, O.Owner);
    if (O.Naechstes) handles.h(4, O.Naechstes);
    if (O.Buch) handles.h(5, O.Buch);
    handles.h(5, O.Layer);
  } else {
    handles.h(4, O.Owner);
  }
  b4Bits(handles, O.Handles);
  b4Bits(kopf, handles);
  return c12_dwgbau::gerahmt(kopf, uint32_t(kopf.Bytes.size()));
}

// 128 header bytes scrambled as the files store them.
inline Bytes b4Verwuerfelt(const Bytes& Klar) {
  Bytes h = Klar;
  h.resize(128, 0);
  uint32_t seed = 1;
  for (uint8_t& b : h) {
    seed = seed * 0x343FD + 0x269EC3;
    b ^= uint8_t(seed >> 16);
  }
  return h;
}

// A page's data stored without compression: literal runs of 4 to 18 bytes.
inline Bytes b4Literale(const Bytes& D) {
  Bytes r;
  for (std::size_t i = 0; i < D.size();) {
    const std::size_t rest = D.size() - i;
    std::size_t k = std::min<std::size_t>(18, rest);
    if (rest - k > 0 && rest - k < 4) k = rest - 4;
    r.push_back(uint8_t(k - 3));
    r.insert(r.end(), D.begin() + std::ptrdiff_t(i), D.begin() + std::ptrdiff_t(i + k));
    i += k;
  }
  return r;
}

struct TZeichnung2004 {
  std::vector<TObjekt> Objekte;
  // Class number and DXF name of each class the objects use.
  std::vector<std::pair<int, std::string>> Klassen;

  Bytes klassenAbschnitt() const {
    TObjBits k;
    k.bb(0).rs(uint16_t(500 + Klassen.size())).rc(0).rc(0).b(true);
    for (const auto& [nr, name] : Klassen)
      k.bs(nr).bs(0).t("ObjectDBX Classes").t("AcDb").t(name).b(false).bs(498).bl(0).bs(0).bs(0).bs(0).bs(0);
    Bytes a = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5, 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
    Bytes daten = k.Bytes;
    daten.resize(std::max<std::size_t>(daten.size(), 24), 0);
    b4Wort(a, 16, uint32_t(daten.size()));
    a.insert(a.end(), daten.begin(), daten.end());
    a.resize(a.size() + 20 + 8, 0);  // end mark and the eight bytes the section states more
    return a;
  }

  // The objects section and the object map, whose places count from the
  // section's start; the objects framed as R2004 frames them, or as given.
  std::pair<Bytes, Bytes> objekteUndKarte(Bytes (*Rahmen)(const TObjekt&) = &b4Rahmen) const {
    Bytes obj(4, 0);
    std::vector<std::pair<uint64_t, int64_t>> karte;
    for (const TObjekt& o : Objekte) {
      karte.emplace_back(o.Handle, int64_t(obj.size()));
      const Bytes b = Rahmen(o);
      obj.insert(obj.end(), b.begin(), b.end());
    }
    std::sort(karte.begin(), karte.end());
    Bytes paare;
    uint64_t h = 0;
    int64_t ort = 0;
    for (const auto& [handle, lage] : karte) {
      c12_dwgbau::mcUnsigned(paare, handle - h);
      c12_dwgbau::mcSigned(paare, lage - ort);
      h = handle;
      ort = lage;
    }
    Bytes m;
    const uint16_t n = uint16_t(paare.size() + 2);
    m.push_back(uint8_t(n >> 8));
    m.push_back(uint8_t(n));
    m.insert(m.end(), paare.begin(), paare.end());
    m.insert(m.end(), {0, 0, 0, 2, 0, 0});
    return {obj, m};
  }

  // The whole file: header, one data page per section, the section map and
  // the page map.
  Bytes bytes() const {
    const auto [obj, karte] = objekteUndKarte();
    struct Abschnitt {
      const char* Name;
      Bytes Daten;
      uint32_t Groesse;
    };
    const Bytes kl = klassenAbschnitt();
    const std::vector<Abschnitt> abschnitte = {
        {"AcDb:Classes", kl, uint32_t(kl.size())},
        {"AcDb:Handles", karte, uint32_t(karte.size())},
        {"AcDb:AcDbObjects", obj, uint32_t(obj.size())},
    };
    Bytes d(0x100, 0);
    std::memcpy(d.data(), "AC1018", 6);
    d[19] = 30;  // code page
    Bytes seitenKarte, abschnittKarte(20, 0);
    abschnittKarte.resize(20 + 96, 0);  // the first description, without pages
    uint32_t nummer = 0;
    for (const Abschnitt& a : abschnitte) {
      const std::size_t start = d.size();
      const Bytes gepackt = b4Literale(a.Daten);
      d.resize(start + 32, 0);
      b4Wort(d, start, 0x4163043Bu ^ 0x4164536Bu ^ uint32_t(start));
      d.insert(d.end(), gepackt.begin(), gepackt.end());
      ++nummer;
      b4Wort(seitenKarte, seitenKarte.size(), nummer);
      b4Wort(seitenKarte, seitenKarte.size(), uint32_t(d.size() - start));
      const std::size_t p = abschnittKarte.size();
      abschnittKarte.resize(p + 96 + 16, 0);
      b4Wort(abschnittKarte, p, a.Groesse);
      b4Wort(abschnittKarte, p + 8, 1);
      b4Wort(abschnittKarte, p + 12, 0x7400);
      std::memcpy(abschnittKarte.data() + p + 32, a.Name, std::strlen(a.Name));
      b4Wort(abschnittKarte, p + 96, nummer);
      b4Wort(abschnittKarte, p + 100, uint32_t(gepackt.size()));
    }
    abschnittKarte.resize(abschnittKarte.size() + 96, 0);
    auto systemSeite = [&](uint32_t Art, const Bytes& Inhalt) {
      const std::size_t start = d.size();
      const Bytes gepackt = b4Literale(Inhalt);
      d.resize(start + 20, 0);
      b4Wort(d, start, Art);
      b4Wort(d, start + 4, uint32_t(Inhalt.size()));
      b4Wort(d, start + 8, uint32_t(gepackt.size() + 3));
      d.insert(d.end(), gepackt.begin(), gepackt.end());
      d.resize(start + 32 + gepackt.size(), 0);
      return start;
    };
    const uint32_t kartenSeite = ++nummer;
    const std::size_t kartenStart = systemSeite(0x4163003B, abschnittKarte);
    b4Wort(seitenKarte, seitenKarte.size(), kartenSeite);
    b4Wort(seitenKarte, seitenKarte.size(), uint32_t(d.size() - kartenStart));
    const std::size_t seitenStart = systemSeite(0x41630E3B, seitenKarte);
    Bytes klar(128, 0);
    std::memcpy(klar.data(), "AcFssFcAJMB", 11);
    b4Wort(klar, 0x54, uint32_t(seitenStart - 0x100));
    b4Wort(klar, 0x5C, kartenSeite);
    const Bytes v = b4Verwuerfelt(klar);
    std::copy(v.begin(), v.end(), d.begin() + 0x80);
    return d;
  }
};

constexpr uint64_t b4Control = 0x1, b4Layer0 = 0x10, b4Model = 0x1F, b4Paper = 0x20;

// A block header of R2004: the entities it owns are listed.
inline TObjekt b4BlockKopf(uint64_t H, const std::string& Name, const std::vector<uint64_t>& Liste, uint64_t Block,
                           uint64_t End) {
  TObjekt o;
  o.Handle = H;
  o.Type = 49;
  o.Owner = b4Control;
  o.Daten.t(Name).b(false).bs(0).b(false);
  o.Daten.b(false).b(false).b(false).b(false).b(true).bl(uint32_t(Liste.size())).pt3(0, 0, 0).t("").rc(0).t("").bl(0);
  o.Handles.h(5, 0).h(3, Block);
  for (uint64_t e : Liste) o.Handles.h(4, e);
  o.Handles.h(3, End).h(5, 0);
  return o;
}

// A layer of R2004 with a colour in the full form: a value with its kind in
// the top byte, and a colour and book name when given.
inline TObjekt b4Layer(uint64_t H, const std::string& Name, uint32_t Wert, const std::string& Farbe = "",
                       const std::string& Buch = "") {
  TObjekt o;
  o.Handle = H;
  o.Type = 51;
  o.Owner = 0x2;
  o.Daten.t(Name).b(false).bs(0).b(false).bs(16).bs(0).bl(Wert);
  o.Daten.rc(uint8_t((Farbe.empty() ? 0 : 1) | (Buch.empty() ? 0 : 2)));
  if (!Farbe.empty()) o.Daten.t(Farbe);
  if (!Buch.empty()) o.Daten.t(Buch);
  o.Handles.h(5, 0).h(5, 0).h(5, 0);
  return o;
}

// A drawing of R2004: layer "0", model and paper space, and the entities
// given, listed by the model space.
inline TZeichnung2004 b4Plan(const std::vector<TObjekt>& Elemente) {
  TZeichnung2004 z;
  TObjekt control;
  control.Handle = b4Control;
  control.Type = 48;
  control.Daten.bl(0);
  control.Handles.h(3, b4Model).h(3, b4Paper);
  z.Objekte.push_back(control);
  z.Objekte.push_back(b4Layer(b4Layer0, "0", 0xC3000007));
  std::vector<uint64_t> liste;
  for (const TObjekt& e : Elemente) liste.push_back(e.Handle);
  z.Objekte.push_back(b4BlockKopf(b4Model, "*Model_Space", liste, 0x30, 0x31));
  z.Objekte.push_back(b4BlockKopf(b4Paper, "*Paper_Space", {}, 0x32, 0x33));
  for (uint64_t h : {0x30, 0x32}) {
    TObjekt b = c12_dwgbau::entity(h, 4, h == 0x30 ? b4Model : b4Paper);
    b.Mode = 0;
    b.Daten.t("");
    z.Objekte.push_back(b);
    TObjekt e = c12_dwgbau::entity(h + 1, 5, b.Owner);
    e.Mode = 0;
    z.Objekte.push_back(e);
  }
  for (const TObjekt& e : Elemente) z.Objekte.push_back(e);
  return z;
}

}  // namespace c12_dwgbau2004
