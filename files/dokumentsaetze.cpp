/*
 * Reads and writes the document part of a drawing: the header, the freehand, layer and settings
 * blocks, and the records that a one-byte tag introduces. The content goes straight to and from
 * the program's global tables, while Ladezustand and Schreibzustand carry what the steps share.
 * kopflesen comes first, because later readers branch on the version it sets, and the layer block
 * comes before records that name layers. When a file is inserted into a drawing, its layers are
 * shifted by ebenenversatz and records such as views and sheets are passed over. When writing, the
 * layer block must precede dokumentsaetzeschreiben, which needs its vieleebenen mark.
 */
#include "files/dokumentsaetze.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/einstellungen.h"
#include "layers/ebenen.h"
#include "render/linienrenderer.h"
#include "core/schraffurnamen.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "files/ladeabbruch.h"
#include "files/objektsaetze_intern.h"
#include "files/stiftsuche.h"
#include "core/ansichten.h"
#include "core/projektdaten.h"
#include "platform/benutzerdaten.h"
#include "platform/sicherdatei.h"
#include "platform/png.h"
#include "render/fuellung.h"
#include "properties/linestyles/linien_unit.h"

namespace kv::files {

using namespace kv::global;

namespace {

// Checks the sentinel of a block or record: `immer` for records that carry it
// in every magic, else only in the sentinel magics.
void satzendepruefen(Dateileser& l, Ladezustand& z, bool immer = false) {
  // A missing sentinel throws nothing: it sets z.beschaedigt, which many record readers test
  // before they store, and the position stays where it was.
  if ((immer || z.satzenden) && !l.satzende()) z.beschaedigt = true;
}

// A count of items of at least `mindestgroesse` bytes each that the rest of
// the data can hold; otherwise the record lies.
int32_t anzahlpruefen(int64_t anzahl, const Dateileser& l, size_t mindestgroesse) {
  // Negative counts go first, so the cast to unsigned keeps the value. With 100 bytes left and 17
  // bytes per item, 5 items pass (85) and 6 do not (102).
  if (anzahl < 0 || uint64_t(anzahl) * mindestgroesse > l.rest()) throw Dateiende();
  return int32_t(anzahl);
}

// i32 byte count followed by that many bytes.
std::string_view gezaehltebytes(Dateileser& l) {
  const int32_t n = l.i32();
  // The sign is tested before the cast, since -1 as size_t would be a huge number.
  if (n < 0 || size_t(n) > l.rest()) throw Dateiende();
  return l.bytes(size_t(n));
}

bool endetmit(const std::string& s, const std::string& ende) {
  // The length test must come first: for a string shorter than the ending the unsigned difference
  // would wrap.
  return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

std::string gross(std::string s) {
  // Changes a to z and nothing else, so umlauts in UTF-8 stay byte for byte and the locale plays
  // no part.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// Writes a side file unless it exists; failures are ignored. It is written
// whole or not at all: a part of it would stand for the whole from then on.
// The folder is named as the program names its folders (the hatch and symbol
// folders): the file goes where the program looks for it, the user's data
// folder, unless the user or the program folder holds it already.
void seitendateischreiben(const std::string& ordner, const std::string& name, std::string_view daten) {
  if (ordner.empty() || name.empty()) return;
  const platform::UserData& benutzer = platform::userData();
  if (benutzer.exists(ordner + name)) return;
  const std::string datei = benutzer.writePath(ordner + name);
  if (!datei.empty()) platform::dateisicherschreiben(datei, daten);
}

std::string dateiinhalt(const std::string& datei) {
  std::string daten;
  // A failed read looks like an empty file to the caller. The limit of 1 GiB keeps the size within
  // the i32 that seitendateikopieren writes before the bytes.
  if (!dateilesen(datei, daten, 1u << 30)) daten.clear();
  return daten;
}

bool istzahl(double v) { return std::isfinite(v); }

// Layer and sub-layer numbers from a file: a number names a layer or
// sub-layer only inside the tables (1 to 250) and when that entry has a name.
// Bytes reach 255, beyond the tables.
bool ebenebenannt(int e) { return e >= 1 && size_t(e) < Planteilname.size() && !Planteilname[size_t(e)].empty(); }
bool foliebenannt(int e, int f) {
  // Tested from the outer table to the inner one, so each index is checked before it is used.
  return e >= 0 && size_t(e) < Folienname.size() && f >= 1 && size_t(f) < Folienname[size_t(e)].size() &&
         !Folienname[size_t(e)][size_t(f)].empty();
}
// A remembered sub-layer beyond the table becomes sub-layer 1; 0 (none
// remembered) stays.
uint8_t gemerktefolie(uint8_t f) { return size_t(f) < Folienname[0].size() ? f : 1; }
// A sheet beyond the sheet table means the first sheet (0).
uint8_t ansichtsblatt(uint8_t b) { return size_t(b) < Blattname.size() ? b : 0; }

}  // namespace

// ============================================================ views

std::string ansichtkompakt(const std::string& voll) {
  // Packs the first 64 layers with 64 sub-layers each. What lies beyond is dropped, so
  // dokumentsaetzeschreiben takes this form only while vieleebenen is not set.
  std::string v = voll;
  // A short or empty view is filled up with zeros, so the fixed offsets below find bytes in it.
  v.resize(Ansichtsgroesse, '\0');
  std::string k(Ansichtkompaktgroesse, '\0');
  std::memcpy(k.data(), v.data(), 27);
  for (int l = 1; l <= 64; ++l) {
    // The parts lie without gaps: layers at 27 to 90, sub-layers at 91 to 4186, the display mode
    // at 4187, then two runs of 64 bytes up to 4315 and the last five bytes from 4316.
    k[26 + l] = v[ansicht::ebene(l)];
    // Each layer has a row of 64 bytes: layer 2, sub-layer 3 lies at 26 + 128 + 3 = 157.
    for (int s = 1; s <= 64; ++s) k[26 + 64 * l + s] = v[ansicht::folie(l, s)];
    k[4187 + l] = v[ansicht::folienmodus(l)];
    k[4251 + l] = v[ansicht::planteilfolie(l)];
  }
  k[4187] = v[ansicht::Anzeigemodus];
  for (int j = 0; j < 5; ++j) k[4316 + j] = v[ansicht::AktiveFolie + j];
  return k;
}

// The reverse of ansichtkompakt, with the same offsets; a change in one must be made in the other.
// Layers and sub-layers above 64 come out as zero.
std::string ansichtvoll(const std::string& kompakt) {
  std::string k = kompakt;
  k.resize(Ansichtkompaktgroesse, '\0');
  std::string v(Ansichtsgroesse, '\0');
  std::memcpy(v.data(), k.data(), 27);
  for (int l = 1; l <= 64; ++l) {
    v[ansicht::ebene(l)] = k[26 + l];
    for (int s = 1; s <= 64; ++s) v[ansicht::folie(l, s)] = k[26 + 64 * l + s];
    v[ansicht::folienmodus(l)] = k[4187 + l];
    v[ansicht::planteilfolie(l)] = k[4251 + l];
  }
  v[ansicht::Anzeigemodus] = k[4187];
  for (int j = 0; j < 5; ++j) v[ansicht::AktiveFolie + j] = k[4316 + j];
  // The compact form has no place for this byte. It starts at 1 until a '5' record behind the view
  // replaces it.
  v[ansicht::Linienstile] = 1;
  return v;
}

static double ansichtszoom(const std::string& v) {
  // A view too short to hold its zoom counts as zoom 0, which reading and writing take as the sign
  // of an unused slot.
  if (v.size() < ansicht::Zoom + 8) return 0;
  double z;
  std::memcpy(&z, v.data() + ansicht::Zoom, 8);
  return z;
}

// ============================================================ magics

bool bekanntemagie(const std::string& m) {
  // The case of the letters matters: "Vorlix" and "vOrlix" are two formats, and the header of the
  // first has no layout byte.
  return m == "Vorlix" || m == "vOrlix" || m == "vO1.01" || m == "vO1.02" || m == "KW1.00" || m == "ZEI.01";
}

bool sentinelmagie(const std::string& m) { return m == "KW1.00" || m == "ZEI.01"; }

// Brings a style number from an older file to the present numbering. A file below version 6 passes
// both steps: 12 becomes 71, which the second step leaves alone, and -12 becomes -71.
int16_t linienstilumnummerieren(int16_t stil, const Ladezustand& z) {
  if (z.version < 6) {
    if (stil >= 12 && stil <= 32) stil = int16_t(stil + 59);
    else if (stil >= -32 && stil <= -12) stil = int16_t(stil - 59);
  }
  if (z.version < 9) {
    // Must stand before the next line: without z.kw2 a 99 becomes 127 and then 27, with it the 127
    // stays.
    if (stil == 99) stil = 127;
    // Moves the numbers above 90 below zero or down by a hundred: 95 becomes -5.
    if (!z.kw2 && stil > 90) stil = int16_t(stil - 100);
  }
  return stil;
}

// ============================================================ header

void kopflesen(Dateileser& l, Ladezustand& z) {
  const std::string& m = z.magie;
  // The other magics store no version number, so z.version keeps the value it came with.
  if (m == "vO1.02" || m == "KW1.00" || m == "ZEI.01") {
    z.version = l.u16();
    // Version 2 under this magic is handled as version 1; kw2 keeps the difference for
    // linienstilumnummerieren.
    if (m == "KW1.00" && z.version == 2) {
      z.version = 1;
      z.kw2 = true;
    }
  }
  if (m != "Vorlix") {
    // Read on insertion too, though not used then, because the sheet size follows directly.
    const uint8_t layout = l.byte();
    if (!z.einfuegen) Layoutansicht = layout;
  }
  const uint16_t breite = l.u16();
  const uint16_t hoehe = l.u16();
  if (!z.einfuegen) {
    Blattbreite = breite;
    Blatthoehe = hoehe;
    // Centres the sheet in the drawing area: a sheet 400 wide in an area of 1000 starts at 500 -
    // 200 = 300.
    Blattx = int32_t(std::lround(Zeichnungsbreite / 2.0 - Blattbreite / 2.0));
    Blatty = int32_t(std::lround(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0));
    // The reference point lies 20 units inside two sheet edges, at x = 320 for a sheet that starts
    // at 300. A later 'n' record replaces it.
    Bezugspunktx = Bezugspunktvorgabex = Blattx + 20;
    Bezugspunkty = Bezugspunktvorgabey = Blatty + Blatthoehe - 20;
  }
  Bildursprungx = 0;
  Bildursprungy = 0;

  const uint8_t n = l.byte();
  for (int i = 1; i <= n; ++i) {
    double b = l.f64();
    // Widths beyond the 24th are read and dropped, so that the position still ends up behind the
    // table.
    if (i > 24) continue;
    if (z.einfuegen) {
      // The drawing keeps its own pen widths; the file's pen i is mapped to one of its pens, and
      // the 'P' record looks that up.
      z.stiftzuordnung[i] = naechsterstift(b);
    } else {
      // Written as a negated range so that NaN, for which both comparisons are false, also falls
      // back to 1.0.
      if (!(b >= 0.0 && b <= 10.0)) {
        b = 1.0;
        z.stiftproblem = true;
      }
      Stiftbreite[i] = b;
    }
  }

  if (m == "Vorlix" || m == "KW1.00" || m == "ZEI.01") {
    // A sentinel right here means that there is no preview. Otherwise an i32 size, the picture and
    // its closing sentinel are passed over.
    if (!l.satzende()) {
      const int32_t laenge = l.i32();
      if (laenge < 0 || size_t(laenge) > l.rest()) throw Dateiende();
      l.ueberspringen(size_t(laenge));
      l.ueberspringen(3);
    }
  }
}

void freihandblocklesen(Dateileser& l, Ladezustand& z) {
  if (z.version == 0) return;
  // These two versions carry 49 more bytes in front and the line style tables behind; both must be
  // consumed, or the next block starts in the wrong place.
  const bool alt = z.version == 1 || z.version == 2;
  if (alt) l.ueberspringen(49);
  const bool relativ = l.flag();
  const int32_t faktor = l.i32();
  const int32_t ausl = l.i32();
  const double ueb = l.f64();
  const bool beschleunigt = l.flag();
  auto& f = core::freihandfelder;
  f.freihandart_radiogrp = relativ ? 0 : 1;
  f.faktor_val = faktor;
  f.ausl_val = ausl;
  // The file holds one value for both kinds. freihandblockschreiben later saves the field that
  // belongs to the chosen kind.
  f.ueb_val = f.ueb_val2 = ueb;
  f.CheckBox1 = beschleunigt;
  if (alt) {
    for (int r = 1; r <= 31; ++r) {
      // The two stored doubles are consumed but not taken over; the sum and the count are set to
      // 1.
      l.f64();
      l.f64();
      Linienmusterlaengen[r].summe = 1.0;
      Linienmusterlaengen[r].anzahl = 1.0;
    }
    for (int r = 1; r <= 31; ++r)
      for (int k = 1; k <= 6; ++k) {
        const double v = l.f64();
        // A value that is no number or lies outside 0.001 to 99 leaves the present table entry
        // alone.
        if (istzahl(v) && v >= 0.001 && v <= 99) Linienstildaten[r][k] = v;
      }
  }
}

void linienstilnamenlesen(Dateileser& l, Ladezustand& z) {
  if (z.version != 1 && z.version != 2) return;
  std::array<std::string, 21> namen;
  // Collected first, so that a Dateiende in the middle of the list leaves the table as it was.
  for (int k = 1; k <= 20; ++k) namen[k] = l.text();
  for (int k = 1; k <= 20; ++k) Linienstilnamen[k] = namen[k];
  satzendepruefen(l, z);
}

// Reads a list of layers, each with its own list of sub-layers. There are no counts: an empty name
// ends either list. The tables are filled while reading, so after damage the entries read so far
// remain.
void ebenenblocklesen(Dateileser& l, Ladezustand& z) {
  if (!z.einfuegen) {
    // only names that are set: the 62,500 entries are otherwise not touched
    for (int e = 1; e <= 250; ++e) {
      if (!Planteilname[e].empty()) Planteilname[e].clear();
      for (int f = 1; f <= 250; ++f)
        if (!Folienname[e][f].empty()) Folienname[e][f].clear();
    }
  }
  const uint8_t modus = l.byte();
  if (!z.einfuegen) Anzeigemodus = modus;
  int n = 0;
  for (;;) {
    std::string name = l.text();
    if (name.empty()) break;
    if (++n > 250) {  // the 251st entry must be the terminator
      z.beschaedigt = true;
      return;
    }
    // With an offset of 10 the file's layer 3 becomes layer 13; the limit keeps the index inside
    // the table.
    const int e = std::min(n + z.ebenenversatz, 250);
    Planteilname[e] = name;
    Planteilauswahl[e] = l.byte();
    double massstab = l.f64();
    // 0 stands for a layer without a scale of its own, and unusable values become that. NaN needs
    // istzahl, since both comparisons would let it through.
    if (!istzahl(massstab) || massstab > 1e12 || massstab < 1e-6) massstab = 0;
    Planteilmassstab[e] = massstab;
    Folienmodus[e] = l.byte();
    Planteilfolie[e] = gemerktefolie(l.byte());
    int f = 0;
    for (;;) {
      std::string fname = l.text();
      if (fname.empty()) break;
      if (++f > 250) {
        z.beschaedigt = true;
        return;
      }
      if (fname == "LE-Bewehrungspunkte") fname = "LE-Lager";
      Folienname[e][f] = fname;
      Folienauswahl[e][f] = l.byte();
    }
  }
  int aktiv = l.byte();
  int folie = l.byte();
  // Shifted like the layers above, or it would name a layer of the drawing that receives the
  // insertion.
  if (z.einfuegen) aktiv = std::min(aktiv + z.ebenenversatz, 250);
  // Tested now that the names are in place. The sub-layer comes second, because it must exist in
  // the layer finally chosen.
  if (!ebenebenannt(aktiv)) aktiv = 1;
  if (!foliebenannt(aktiv, folie)) folie = 1;
  aktuellesPlanteil = uint8_t(aktiv);
  aktuelleFolie = uint8_t(folie);
  satzendepruefen(l, z);
}

void einstellungsblocklesen(Dateileser& l, Ladezustand& z) {
  static const char* const einheitentexte[] = {"mm", "cm", "m", "km", "in", "ft", "yd", "mls"};
  if (z.version == 1 || z.version == 2) l.ueberspringen(72);
  Masseinheit = l.byte();
  // A unit outside 1 to 8 leaves the unit text unchanged and never indexes the list.
  if (Masseinheit >= 1 && Masseinheit <= 8) Einheitentext = einheitentexte[Masseinheit - 1];
  Einheitenfaktor = l.f64();
  // Both variables of such a pair take the file's value; einstellungsblockschreiben saves the one
  // that ends in 1.
  Toleranzplusminus = Toleranzplusminus1 = l.byte();
  Toleranznichthoch = Toleranznichthoch1 = l.byte();
  Zeichentilde = Zeichentilde1 = l.byte();
  double massstab = l.f64();
  l.ueberspringen(2);
  // Zero, negative, huge and non-numeric scales all become 100.
  if (!istzahl(massstab) || massstab == 0 || massstab < 0.0001 || massstab > 1e11) massstab = 100;
  if (z.einfuegen) {
    // The drawing keeps its scale, and inserted layers that have none take the file's: with 100 in
    // the drawing and 50 in the file, their 0 becomes 50. With equal scales the 0 can stay.
    if (massstab != Massstab)
      for (int e = z.ebenenversatz + 1; e <= 250; ++e)
        if (Planteilmassstab[e] == 0) Planteilmassstab[e] = massstab;
  } else {
    Massstab = massstab;
  }
  Einheitanzeigen = Einheitanzeigen1 = l.byte();
  Dezimalanzeige = Dezimalanzeige1 = l.byte();
  ZeichenR = ZeichenR1 = l.byte();
  ZeichenD = ZeichenD1 = l.byte();
  ZeichenDurchmesser = ZeichenDurchmesser1 = l.byte();
  Gradzeichen = Gradzeichen1 = l.byte();
  // Files of these two magics end the block before the dimension fields, and the last byte exists
  // only above version 7. Reading either without the test would eat the bytes that follow.
  if (z.magie != "Vorlix" && z.magie != "vOrlix") {
    Begrenzungsstift = l.byte();
    Masslinienueberstand = l.f32();
    Masshilfslinienlaenge = l.f32();
    Masshilfslinienueberstand = l.f32();
    Begrenzungsgroesse = l.f32();
    Massymbolgroesse = l.f64();
    Masslinienstift = l.byte();
    Masstexthoehe = l.f32();
    Massschriftart = l.text();
    if (z.version > 7) Waagerechtemasszahl = l.byte();
  }
  satzendepruefen(l, z);
}

// ============================================================ records

namespace {

void ansichtlesen(Dateileser& l, Ladezustand& z) {
  if (z.einfuegen) {
    // The drawing keeps its own views; the record is passed over by searching for its sentinel,
    // not by its length.
    if (!l.satzendesuchen()) throw Dateiende();
    return;
  }
  const std::string name = l.text();
  std::string_view bytes = gezaehltebytes(l);
  // The size decides between the compact and the full form, not the tag: 'Q' and '4' both come
  // here.
  std::string voll = bytes.size() < 10000 ? ansichtvoll(std::string(bytes)) : std::string(bytes);
  // Filled up so that the zoom and sheet offsets read below exist; longer data is kept whole.
  voll.resize(std::max(voll.size(), Ansichtsgroesse), '\0');
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  // Slots run from 1 to 60; views beyond that go to slot 60.
  const int idx = std::min(z.ansichtsindex + 1, 60);
  z.ansichtsindex = idx;
  // Remembered for a '5' record, which sets a byte in the view read last.
  z.letzteansicht = idx;
  Ansichtsspeicher[idx] = std::move(voll);
  // With zoom 0 the name is cleared too, so that dokumentsaetzeschreiben takes the slot as unused
  // and leaves it out.
  core::Ansichtsnamen[idx] = ansichtszoom(Ansichtsspeicher[idx]) == 0 ? std::string() : name;
  core::Ansichtsblatt[idx] = ansichtsblatt(uint8_t(Ansichtsspeicher[idx][ansicht::AktivesBlatt]));
}

void blaetterlesen(Dateileser& l, Ladezustand& z) {
  if (z.einfuegen) {
    if (!l.satzendesuchen()) throw Dateiende();
    return;
  }
  // The smallest sheet has 17 bytes: a length byte for an empty name and four i32.
  const int32_t n = anzahlpruefen(l.i32(), l, 17);
  std::vector<std::pair<std::string, std::array<int32_t, 4>>> blaetter;
  for (int32_t k = 0; k < n; ++k) {
    std::string name = l.text();
    std::array<int32_t, 4> d{};
    for (auto& v : d) v = l.i32();
    // Further sheets are read to stay in step with the data, but the drawing takes 128 at most.
    if (k < 128) blaetter.emplace_back(std::move(name), d);
  }
  int32_t aktiv = l.i32();
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  Blattanzahl = int32_t(blaetter.size());
  for (size_t k = 0; k < blaetter.size(); ++k) {
    // The tables count sheets from 1, the vector from 0.
    Blattname[k + 1] = blaetter[k].first;
    Blattdaten[k + 1] = blaetter[k].second;
  }
  if (aktiv < 1 || aktiv > 128) aktiv = 1;
  aktuellesBlatt = aktiv;
}

void projektdatenlesen(Dateileser& l, Ladezustand& z) {
  if (z.einfuegen) {
    if (!l.satzendesuchen()) throw Dateiende();
    return;
  }
  // The longer table of 47 rows comes only with this magic from version 2 on. A wrong row count
  // would move the sentinel test off its place.
  const int zeilen = (z.magie == "ZEI.01" && z.version >= 2) ? 47 : 35;
  std::vector<std::string> werte(static_cast<size_t>(zeilen));
  for (auto& w : werte) w = l.langtext();
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  for (int r = 0; r < zeilen && r < core::Projektdatenzeilen; ++r) core::Projektdaten.Zellen[r][1] = werte[r];
}

void schutzlesen(Dateileser& l, Ladezustand& z, int anzahl) {
  // Each layer has a row of its own flag and then one byte per sub-layer: 64 * 65 = 4160 bytes for
  // 'U', 250 * 251 = 62750 for 'r'.
  std::string_view b = l.bytes(size_t(anzahl) * size_t(anzahl + 1));
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  for (int e = 1; e <= anzahl; ++e) {
    const int ziel = e + z.ebenenversatz;
    if (ziel > 250) break;
    // In the 64 form the row of layer 2 starts at 65, and its sub-layer 3 lies at 68.
    const size_t basis = size_t(e - 1) * size_t(anzahl + 1);
    Planteilschutz[ziel] = uint8_t(b[basis]);
    for (int f = 1; f <= anzahl; ++f) Folienschutz[ziel][f] = uint8_t(b[basis + f]);
  }
}

void palettelesen(Dateileser& l, Ladezustand& z) {
  const uint8_t k = l.byte();
  std::vector<int32_t> farben(k);
  for (auto& f : farben) f = l.i32();
  satzendepruefen(l, z);
  // More than 45 colours are read to the end, but then the whole palette is left unchanged.
  if (z.beschaedigt || k > 45) return;
  for (size_t j = 0; j < farben.size() && j + 1 < Palettenfarben.size(); ++j) Palettenfarben[j + 1] = farben[j];
}

void texturlesen(Dateileser& l, Ladezustand& z, bool jpeg) {
  std::string name = l.text();
  std::string_view daten = gezaehltebytes(l);
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  // The last four characters give way to the new extension: "holz.bmp" becomes "holz.PNG".
  if (!jpeg && name.size() >= 4) name = name.substr(0, name.size() - 4) + ".PNG";
  auto bild = std::make_shared<platform::Image>();
  // A JPEG is not decoded here; its picture stays empty but still takes its place in the list.
  if (!jpeg) platform::pngDecode(reinterpret_cast<const uint8_t*>(daten.data()), daten.size(), *bild);
  // The three lists grow together, since dokumentsaetzeschreiben finds the name, the bytes and the
  // picture of a texture under the same index.
  bildtexturnamen.push_back(name);
  Texturdaten.push_back({name, jpeg, std::string(daten)});
  render::Texturliste.push_back(std::move(bild));
}

void schraffurlesen(Dateileser& l, Ladezustand& z) {
  std::string name = l.text();
  const int32_t b = l.i32();
  if (b < 0 || b >= 32000 || size_t(b) > l.rest()) throw Dateiende();
  std::string_view daten = l.bytes(size_t(b));
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  core::clrschraffurbezeichnung(name);
  // "Ziegel" becomes "Ziegel()" with Schraffurkennung behind it; a name that has its brackets
  // stays.
  if (name.find("()") == std::string::npos) name += "()" + Schraffurkennung;
  auto& liste = core::bildschraffurnamen;
  // A name is listed once, or the hatch would be saved twice.
  if (std::find(liste.begin(), liste.end(), name) == liste.end()) liste.push_back(name);
  if (b > 0) {
    // The marker decides which folder gets the file. An empty marker would be found in any name,
    // hence the first test.
    const bool standard = !Schraffurkennung.empty() && name.find(Schraffurkennung) != std::string::npos;
    seitendateischreiben(standard ? Schraffurpfad : Zeichnungsschraffurpfad, name + ".KSC", daten);
  }
  z.schraffurengeaendert = true;
}

void bezugspunktlesen(Dateileser& l, Ladezustand& z) {
  if (z.einfuegen) {
    if (!l.satzendesuchen()) throw Dateiende();
    return;
  }
  // Declarators are evaluated from left to right, which the order in the file needs; function
  // arguments would not promise that.
  const double x = l.f64(), y = l.f64(), vx = l.f64(), vy = l.f64();
  const float raster = l.f32(), koord = l.f32();
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  Bezugspunktx = x, Bezugspunkty = y, Bezugspunktvorgabex = vx, Bezugspunktvorgabey = vy;
  Rasterwinkel = raster, Koordinatenwinkel = koord;
}

void linienstile1lesen(Dateileser& l, Ladezustand& z) {
  struct Stil {
    std::string name;
    uint8_t b;
    int32_t w;
    std::array<uint8_t, 12> flags;
  };
  std::array<Stil, 21> stile;
  for (int k = 1; k <= 20; ++k) {
    stile[k].name = l.text();
    stile[k].b = l.byte();
    stile[k].w = l.i32();
    for (auto& f : stile[k].flags) f = l.byte();
  }
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  for (int k = 1; k <= 20; ++k) {
    // One list serves both groups of styles: entries 0 to 19 belong to this record, 20 to 39 to
    // 'h'.
    Linienmusternamen[size_t(k - 1)] = stile[k].name;
    Linienstilbyte[k] = stile[k].b;
    // Kept bit for bit; the renderer draws a length that is no usable number
    // with a section of its own.
    Abschnittslaenge[k] = std::bit_cast<float>(stile[k].w);
    // The twenty styles take rows 12 to 31, the same rows that 'h' uses in its length tables.
    for (int j = 1; j <= 12; ++j) Linienstilflags[11 + k][j] = stile[k].flags[j - 1];
  }
  if (properties::linien_form) properties::linien_form->RenderLines();
}

void linienstile2lesen(Dateileser& l, Ladezustand& z) {
  struct Stil {
    std::string name;
    double summe, anzahl;
    std::array<double, 12> laengen;
  };
  std::array<Stil, 21> stile;
  for (int k = 1; k <= 20; ++k) {
    stile[k].name = l.text();
    stile[k].summe = l.f64();
    stile[k].anzahl = l.f64();
    for (auto& v : stile[k].laengen) v = l.f64();
  }
  std::array<uint8_t, 21> bytes{};
  // Files up to version 10 end without these bytes; the styles then get 0.
  if (z.version > 10)
    for (int k = 1; k <= 20; ++k) bytes[k] = l.byte();
  satzendepruefen(l, z);
  if (z.beschaedigt) return;
  for (int k = 1; k <= 20; ++k) {
    Linienmusternamen[size_t(19 + k)] = stile[k].name;
    Linienmusterlaengen[11 + k].summe = stile[k].summe;
    Linienmusterlaengen[11 + k].anzahl = stile[k].anzahl;
    for (int j = 1; j <= 12; ++j) Linienstildaten[11 + k][j] = stile[k].laengen[j - 1];
    Linienstilbyte2[k] = bytes[k];
  }
}

// The value a macro variable takes when the file leaves it empty ("" where
// it stays empty).
std::string_view makrovorgabe(int r) {
  if (r == 57 || r == 58) return "3";
  if (r == 65 || r == 81 || r == 82) return "1";
  if (r == 100) return "210";
  if (r == 101) return "297";
  if (r == 103) return "10";
  // The order of the tests matters: 57 and 58 lie in the range 55 to 63 but have already returned
  // "3".
  if ((r >= 55 && r <= 63) || r == 69 || (r >= 73 && r <= 80) || r == 83 || r == 84 || (r >= 95 && r <= 99) ||
      r == 102 || r == 104 || r == 105)
    return "0";
  return {};
}

void makrovariablenlesen(Dateileser& l, Ladezustand& z) {
  std::array<std::string, 60> werte;
  for (auto& w : werte) w = l.text();
  satzendepruefen(l, z, true);
  if (z.beschaedigt) return;
  for (int r = 49; r <= 108; ++r) {
    // Sixty texts stand for variables 49 to 108: element 0 is variable 49 and element 59 is
    // variable 108.
    const std::string& w = werte[size_t(r - 49)];
    Makrovariablen[r] = w.empty() ? std::string(makrovorgabe(r)) : w;
  }
}

// "v" and "t": name, byte count, the bytes of the settings file.
void symboldateilesen(Dateileser& l, bool maske) {
  const std::string name = l.text();
  // Does not look for a sentinel itself; one that follows is taken by the '{' case.
  std::string_view daten = gezaehltebytes(l);
  seitendateischreiben(Symbolinfopfad, (maske ? "Mask_" : "") + name + ".ini", daten);
}

}  // namespace

// Returns false for an unknown tag and has then read nothing. True means only that the tag belongs
// here: damage shows in z.beschaedigt, and data that ends too early throws Dateiende.
bool dokumentsatzlesen(uint8_t kennung, Dateileser& l, Ladezustand& z) {
  switch (kennung) {
    // ---- state records
    case 'C':
      Zeichenfarbe = l.i32();
      return true;
    case '-': {
      const int32_t farbe = l.i32();
      const uint8_t schalter = l.byte();
      l.ueberspringen(3);
      Objektfuellfarbe = farbe;
      fuellschalter = schalter;
      return true;
    }
    case 'P': {
      int8_t stift = l.s8();
      // Pens outside 1 to 24 have no entry in the map and pass unchanged.
      if (z.einfuegen && stift >= 1 && stift <= 24) stift = int8_t(z.stiftzuordnung[stift]);
      Zeichenstift = stift;
      return true;
    }
    case 'S':
      // 'S' holds the style in one signed byte and 's' in two; both need the renumbering.
      Zeichenlinienstil = linienstilumnummerieren(l.s8(), z);
      return true;
    case 's':
      Zeichenlinienstil = linienstilumnummerieren(l.i16(), z);
      return true;
    case 'H': {
      int e = l.byte();
      // The same shift as in ebenenblocklesen, so that the number meets the layer stored there.
      if (z.einfuegen) e = std::min(e + z.ebenenversatz, 250);
      if (!ebenebenannt(e)) e = 1;
      aktuellesPlanteil = uint8_t(e);
      return true;
    }
    case 'E': {
      int f = l.byte();
      // Tested against the current layer, so an 'H' record that changes the layer must come before
      // its 'E'.
      if (!foliebenannt(aktuellesPlanteil, f)) f = 1;
      aktuelleFolie = uint8_t(f);
      return true;
    }
    case 'N': {
      // The byte behind the tag is optional: 0 or 1 belongs to this record, anything else is the
      // next tag and is put back.
      const size_t vorher = l.position();
      const uint8_t b = l.byte();
      if (b <= 1) z.dateimerker = b;
      else l.setzen(vorher);
      return true;
    }
    case 'm':
      l.byte();
      return true;
    case '{':
      // A sentinel behind a record that does not read its own, such as '5', arrives here as a tag.
      // The '{' is already consumed, so '|' and '}' remain.
      l.ueberspringen(2);
      return true;

    // ---- document records
    case '&': {
      const int32_t farbe = l.i32();
      const uint8_t heftrand = l.byte();
      const double koten = l.f64();
      satzendepruefen(l, z, true);
      if (z.beschaedigt) return true;
      Editfarbe = farbe;
      Heftrandlinks = heftrand;
      Kotensymbolgroesse = koten;
      z.kotengelesen = true;
      z.kotensymbolgroesse = koten;
      return true;
    }
    case 'Q':
    case '4':
      ansichtlesen(l, z);
      return true;
    case '5': {
      const uint8_t b = l.byte();
      // Belongs to the view stored last; without one the byte is read and dropped.
      if (z.letzteansicht > 0 && Ansichtsspeicher[z.letzteansicht].size() > ansicht::Linienstile)
        Ansichtsspeicher[z.letzteansicht][ansicht::Linienstile] = char(b);
      return true;
    }
    case 'u':
      blaetterlesen(l, z);
      return true;
    case 'p':
      projektdatenlesen(l, z);
      return true;
    case 'U':
      schutzlesen(l, z, 64);
      return true;
    case 'r':
      schutzlesen(l, z, 250);
      return true;
    case 'c':
      palettelesen(l, z);
      return true;
    case 'X':
    case 'x':
      texturlesen(l, z, kennung == 'x');
      return true;
    case '=':
      schraffurlesen(l, z);
      return true;
    case 'n':
      bezugspunktlesen(l, z);
      return true;
    case 'g':
      linienstile1lesen(l, z);
      return true;
    case 'h':
      linienstile2lesen(l, z);
      return true;
    case '0': {
      TFEOptionen o;
      for (auto& v : o.a) v = l.f64();
      for (auto& v : o.b) v = l.f64();
      o.c = l.u16();
      o.d = l.u16();
      o.e = l.f64();
      o.f = l.f64();
      satzendepruefen(l, z, true);
      if (!z.beschaedigt) FEoptionen = o;
      return true;
    }
    case '>': {
      const uint8_t b = l.byte();
      std::array<double, 99> breiten{};
      for (auto& v : breiten) v = l.f64();
      satzendepruefen(l, z, true);
      if (z.beschaedigt) return true;
      Massstabstiftbyte = b;
      // The 99 widths fill entries 101 to 199; entries 1 to 24 come from the header.
      for (int k = 0; k < 99; ++k) Stiftbreite[size_t(101 + k)] = breiten[size_t(k)];
      return true;
    }
    case 0xA7: {  // "§"
      std::array<double, 5> o{};
      for (auto& v : o) v = l.f64();
      satzendepruefen(l, z, true);
      if (!z.beschaedigt) BQoptionen = o;
      return true;
    }
    case '<': {
      std::string_view b = l.bytes(255);
      satzendepruefen(l, z, true);
      if (!z.beschaedigt)
        for (int k = 1; k <= 255; ++k) Planteileingeklappt[size_t(k)] = uint8_t(b[size_t(k - 1)]);
      return true;
    }
    case '+': {
      std::string_view b = l.bytes(250);
      satzendepruefen(l, z, true);
      if (!z.beschaedigt)
        for (int k = 1; k <= 250; ++k) Schriftfeldebene[size_t(k)] = uint8_t(b[size_t(k - 1)]);
      return true;
    }
    case ']': {
      std::array<double, 3> o{};
      for (auto& v : o) v = l.f64();
      satzendepruefen(l, z, true);
      if (!z.beschaedigt) LEoptionen = o;
      return true;
    }
    case '[':
      makrovariablenlesen(l, z);
      return true;
    case '1': {
      std::string_view b = l.bytes(250);
      satzendepruefen(l, z, true);
      if (!z.beschaedigt)
        for (int k = 1; k <= 250; ++k) Planteileinheit[size_t(k)] = uint8_t(b[size_t(k - 1)]);
      return true;
    }
    case '2': {
      std::array<std::array<std::string, 3>, 21> gitter;
      for (int r = 1; r <= 20; ++r)
        for (auto& zelle : gitter[size_t(r)]) zelle = l.text();
      satzendepruefen(l, z, true);
      if (!z.beschaedigt)
        for (int r = 1; r <= 20; ++r) Infogitter[size_t(r)] = gitter[size_t(r)];
      return true;
    }
    case 'v':
    case 't':
      symboldateilesen(l, kennung == 'v');
      return true;
    default:
      return false;
  }
}

// ============================================================ writing

void kopfschreiben(Dateischreiber& s) {
  s.byte(6);
  s.bytes("ZEI.01");
  s.nullen(2);
  // With 11 the readers expect the twenty bytes at the end of 'h' (above 10) and the last settings
  // byte (above 7). A change of layout needs a new number here and a test in the reader.
  s.u16(11);
}

void vorschauschreiben(Dateischreiber& s, const std::string& bmp) {
  if (!bmp.empty()) {
    s.i32(int32_t(bmp.size()));
    s.bytes(bmp);
  }
  // Without a picture the sentinel stands alone, which kopflesen takes as "no preview".
  s.satzende();
}

void freihandblockschreiben(Dateischreiber& s) {
  const auto& f = core::freihandfelder;
  const bool relativ = f.freihandart_radiogrp == 0;
  s.flag(relativ);
  // The fields are rounded, because the file holds whole numbers here.
  s.i32(int32_t(std::lround(f.faktor_val)));
  s.i32(int32_t(std::lround(f.ausl_val)));
  s.f64(relativ ? f.ueb_val : f.ueb_val2);
  s.flag(f.CheckBox1);
}

void ebenenblockschreiben(Dateischreiber& s, Schreibzustand& z) {
  auto eintrag = [&](int e, int nummer, bool nurfolie) {
    s.text(Planteilname[e]);
    // Above 64 the compact view and the 'U' table no longer reach; the mark makes
    // dokumentsaetzeschreiben choose the full view.
    if (nummer > 64) z.vieleebenen = true;
    s.byte(Planteilauswahl[e]);
    s.f64(Planteilmassstab[e]);
    s.byte(Folienmodus[e]);
    if (nurfolie) {
      s.byte(aktuelleFolie);
      if (!Folienname[e][aktuelleFolie].empty()) {
        s.text(Folienname[e][aktuelleFolie]);
        s.byte(Folienauswahl[e][aktuelleFolie]);
      }
    } else {
      s.byte(Planteilfolie[e]);
      // Stops at the first empty name, as an empty name is the end mark in the file. Names must
      // therefore stand without gaps.
      for (int f = 1; f <= 250 && !Folienname[e][f].empty(); ++f) {
        if (f > 64) z.vieleebenen = true;
        s.text(Folienname[e][f]);
        s.byte(Folienauswahl[e][f]);
      }
    }
    // A length byte of 0 is an empty name and so ends the list of sub-layers.
    s.byte(0);
  };
  s.byte(Anzeigemodus);
  if (z.nurplanteil || z.nurfolie) {
    const int e = aktuellesPlanteil >= 1 ? aktuellesPlanteil : 1;
    // Passed as number 1 because it stands first in the file: layer 70 saved alone does not set
    // vieleebenen by its number.
    if (!Planteilname[e].empty()) eintrag(e, 1, z.nurfolie);
  } else {
    for (int e = 1; e <= 250 && !Planteilname[e].empty(); ++e) eintrag(e, e, false);
  }
  s.byte(0);
  s.byte(aktuellesPlanteil);
  s.byte(aktuelleFolie);
}

// The fields carry no tags, so their order and widths must match einstellungsblocklesen exactly,
// down to the two zero bytes behind the scale.
void einstellungsblockschreiben(Dateischreiber& s) {
  s.byte(Masseinheit);
  s.f64(Einheitenfaktor);
  s.byte(Toleranzplusminus1);
  s.byte(Toleranznichthoch1);
  s.byte(Zeichentilde1);
  s.f64(Massstab);
  s.nullen(2);
  s.byte(Einheitanzeigen1);
  s.byte(Dezimalanzeige1);
  s.byte(ZeichenR1);
  s.byte(ZeichenD1);
  s.byte(ZeichenDurchmesser1);
  s.byte(Gradzeichen1);
  s.byte(Begrenzungsstift);
  s.f32(Masslinienueberstand);
  s.f32(Masshilfslinienlaenge);
  s.f32(Masshilfslinienueberstand);
  s.f32(Begrenzungsgroesse);
  s.f64(Massymbolgroesse);
  s.byte(Masslinienstift);
  s.f32(Masstexthoehe);
  s.text(Massschriftart);
  s.byte(Waagerechtemasszahl);
}

namespace {

// Copies a side file after its i32 size; a missing file gives the size 0.
void seitendateikopieren(Dateischreiber& s, const std::string& datei) {
  const std::string daten = datei.empty() ? std::string() : dateiinhalt(datei);
  s.i32(int32_t(daten.size()));
  s.bytes(daten);
}

// The hatch file of a name where the hatch lookup finds it (the user's copy or
// the shipped file); empty when there is none.
std::string schraffurdatei(const std::string& name) {
  std::string datei;
  // Three cases: a name with the marker lies in the common folder, a name without "()" is looked
  // up there with both added, and a name with "()" but no marker lies in the drawing's folder.
  if (!Schraffurkennung.empty() && name.find(Schraffurkennung) != std::string::npos)
    datei = Schraffurpfad.empty() ? std::string() : Schraffurpfad + name + ".KSC";
  else if (name.find("()") == std::string::npos)
    datei = Schraffurpfad.empty() ? std::string() : Schraffurpfad + name + "()" + Schraffurkennung + ".KSC";
  else
    datei = Zeichnungsschraffurpfad.empty() ? std::string() : Zeichnungsschraffurpfad + name + ".KSC";
  return datei.empty() ? datei : platform::userData().readPath(datei);
}

}  // namespace

void dokumentsaetzeschreiben(Dateischreiber& s, Schreibzustand& z) {
  // Saving a single layer or sub-layer leaves out what belongs to the whole drawing: views,
  // sheets, project data, protection, palette and reference point.
  const bool normal = !z.nurplanteil && !z.nurfolie;
  if (normal) {
    s.byte('&');
    s.i32(Editfarbe);
    s.byte(Heftrandlinks);
    s.f64(Kotensymbolgroesse);
    s.satzende();
    for (int v = 1; v <= 60; ++v) {
      std::string& daten = Ansichtsspeicher[size_t(v)];
      // Left out only when the name is empty and the zoom is 0; a view with either of them is
      // saved.
      if (core::Ansichtsnamen[size_t(v)].empty() && ansichtszoom(daten) == 0) continue;
      // Lengthens the stored view itself, so that the line style byte read below exists.
      daten.resize(std::max(daten.size(), Ansichtsgroesse), '\0');
      s.byte(z.vieleebenen ? '4' : 'Q');
      s.text(core::Ansichtsnamen[size_t(v)]);
      const std::string layout = z.vieleebenen ? daten.substr(0, Ansichtsgroesse) : ansichtkompakt(daten);
      s.i32(int32_t(layout.size()));
      s.bytes(layout);
      s.satzende();
      // Must follow its view directly, since the reader applies it to the last one; the compact
      // form does not hold this byte.
      s.byte('5');
      s.byte(uint8_t(daten[ansicht::Linienstile]));
      s.satzende();
    }
    s.byte('u');
    // The count must equal the number of entries that follow, so both use the limited value.
    const int32_t n = std::clamp(Blattanzahl, 0, 128);
    s.i32(n);
    for (int b = 1; b <= n; ++b) {
      s.text(Blattname[size_t(b)]);
      for (int32_t v : Blattdaten[size_t(b)]) s.i32(v);
    }
    s.i32(aktuellesBlatt);
    s.satzende();
    s.byte('p');
    for (int r = 0; r < 47; ++r) s.langtext(r < core::Projektdatenzeilen ? core::Projektdaten.Zellen[r][1] : "");
    s.satzende();
    // Both protection tables go out. A reader that knows both takes 'U' first and then 'r', which
    // repeats the same layers and adds the rest.
    s.byte('U');
    for (int e = 1; e <= 64; ++e) {
      s.byte(Planteilschutz[e]);
      for (int f = 1; f <= 64; ++f) s.byte(Folienschutz[e][f]);
    }
    s.satzende();
    s.byte('r');
    for (int e = 1; e <= 250; ++e) {
      s.byte(Planteilschutz[e]);
      for (int f = 1; f <= 250; ++f) s.byte(Folienschutz[e][f]);
    }
    s.satzende();
    s.byte('c');
    // Entry 0 is not saved, hence the size less one; 45 is the most that palettelesen accepts.
    const size_t k = std::min<size_t>(45, Palettenfarben.size() - 1);
    s.byte(uint8_t(k));
    for (size_t j = 1; j <= k; ++j) s.i32(Palettenfarben[j]);
    s.satzende();
  }
  for (size_t t = 0; t < bildtexturnamen.size(); ++t) {
    const std::string& name = bildtexturnamen[t];
    const bool jpeg = endetmit(gross(name), ".JPG");
    std::string daten;
    // Bytes kept from loading go out unchanged. Only a texture without them is encoded anew from
    // its picture, and a JPEG without them is saved with size 0.
    if (t < Texturdaten.size() && Texturdaten[t].jpeg == jpeg) {
      daten = Texturdaten[t].daten;
    } else if (!jpeg && t < render::Texturliste.size() && render::Texturliste[t] &&
               !render::Texturliste[t]->empty()) {
      const auto png = platform::pngEncode(*render::Texturliste[t], 9);
      daten.assign(png.begin(), png.end());
    }
    s.byte(jpeg ? 'x' : 'X');
    s.text(name);
    s.i32(int32_t(daten.size()));
    s.bytes(daten);
    s.satzende();
  }
  for (const std::string& name : core::bildschraffurnamen) {
    s.byte('=');
    s.text(name);
    // Without a hatch file the size is 0; schraffurlesen then lists the name but writes no side
    // file.
    seitendateikopieren(s, schraffurdatei(name));
    s.satzende();
  }
  if (normal) {
    s.byte('n');
    s.f64(Bezugspunktx);
    s.f64(Bezugspunkty);
    s.f64(Bezugspunktvorgabex);
    s.f64(Bezugspunktvorgabey);
    s.f32(Rasterwinkel);
    s.f32(Koordinatenwinkel);
    s.satzende();
  }
  s.byte('g');
  for (int k = 1; k <= 20; ++k) {
    s.text(Linienmusternamen[size_t(k - 1)]);
    s.byte(Linienstilbyte[size_t(k)]);
    // The bits of the float travel as an integer, the reverse of linienstile1lesen, so even a NaN
    // comes back unchanged.
    s.i32(std::bit_cast<int32_t>(Abschnittslaenge[size_t(k)]));
    for (int j = 1; j <= 12; ++j) s.byte(Linienstilflags[size_t(11 + k)][size_t(j)]);
  }
  s.satzende();
  s.byte('h');
  for (int k = 1; k <= 20; ++k) {
    s.text(Linienmusternamen[size_t(19 + k)]);
    s.f64(Linienmusterlaengen[size_t(11 + k)].summe);
    s.f64(Linienmusterlaengen[size_t(11 + k)].anzahl);
    for (int j = 1; j <= 12; ++j) s.f64(Linienstildaten[size_t(11 + k)][size_t(j)]);
  }
  // These bytes stand behind all twenty styles and not inside each one, as linienstile2lesen
  // expects.
  for (int k = 1; k <= 20; ++k) s.byte(Linienstilbyte2[size_t(k)]);
  s.satzende();
  s.byte('0');
  for (double v : FEoptionen.a) s.f64(v);
  for (double v : FEoptionen.b) s.f64(v);
  s.u16(FEoptionen.c);
  s.u16(FEoptionen.d);
  s.f64(FEoptionen.e);
  s.f64(FEoptionen.f);
  s.satzende();
  s.byte('>');
  s.byte(Massstabstiftbyte);
  for (int k = 101; k <= 199; ++k) s.f64(Stiftbreite[size_t(k)]);
  s.satzende();
  s.byte(0xA7);
  for (double v : BQoptionen) s.f64(v);
  s.satzende();
  if (!z.nurplanteil) {
    s.byte('<');
    for (int k = 1; k <= 255; ++k) s.byte(Planteileingeklappt[size_t(k)]);
    s.satzende();
    s.byte('+');
    for (int k = 1; k <= 250; ++k) s.byte(Schriftfeldebene[size_t(k)]);
    s.satzende();
  }
  s.byte(']');
  for (double v : LEoptionen) s.f64(v);
  s.satzende();
  if (z.a11) {
    s.byte('[');
    // An empty variable does not come back empty if makrovorgabe has a value for it: number 100
    // returns as "210".
    for (int r = 49; r <= 108; ++r) s.text(Makrovariablen[size_t(r)]);
    s.satzende();
  }
  s.byte('1');
  for (int k = 1; k <= 250; ++k) s.byte(Planteileinheit[size_t(k)]);
  s.satzende();
  s.byte('2');
  for (int r = 1; r <= 20; ++r)
    for (const auto& zelle : Infogitter[size_t(r)]) s.text(zelle);
  s.satzende();
}

// ============================================================ BMP

// The preview is a plain 24-bit BMP file; one reader and writer serve the
// previews and the bitmap records.
std::string bmpkodieren(const platform::Image& bild) { return intern::bmpbilden(bild); }

bool bmpdekodieren(std::string_view d, platform::Image& bild) {
  try {
    // A picture cut short makes the reader throw Dateiende, which becomes false here; other
    // exceptions pass through.
    Dateileser leser(d);
    return intern::bmplesen(leser, bild);
  } catch (const Dateiende&) {
    return false;
  }
}

}  // namespace kv::files
