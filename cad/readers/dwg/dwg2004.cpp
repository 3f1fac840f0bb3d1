#include "cad/readers/dwg/dwg2004.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/grossspeicher.h"

namespace kv::cad {

namespace dwg2004 {

uint32_t rl(std::span<const uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 4) return 0;
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A count that goes on while zero bytes follow: 255 per zero byte plus the
// first non-zero one.
std::size_t langeZahl(std::span<const uint8_t> in, std::size_t& p) {
  std::size_t n = 0;
  while (p < in.size() && in[p] == 0) {
    n += 255;
    ++p;
  }
  if (p < in.size()) n += in[p++];
  return n;
}

// A system page (page map, section map) at Start: its header states the
// sizes; the output holds the decompressed size plus four zero bytes.
std::vector<uint8_t> systemSeite(std::span<const uint8_t> File, std::size_t Start) {
  if (Start > File.size() || File.size() - Start < 20) return {};
  const uint32_t entpackt = rl(File, Start + 4);
  const uint32_t gepackt = rl(File, Start + 8);
  // A map never holds more than the file could describe.
  const uint64_t grenze = uint64_t(File.size()) * 64 + 4096;
  if (entpackt > grenze) return {};
  std::vector<uint8_t> out(std::size_t(entpackt) + 4, 0);
  const std::size_t von = Start + 20;
  const std::size_t laenge = gepackt >= 3 ? std::min<std::size_t>(gepackt - 3, File.size() - von) : 0;
  const std::size_t n = Decompress2004(File.subspan(von, laenge), std::span<uint8_t>(out.data(), entpackt));
  (void)n;
  return out;
}

// Every page of the section that lies in the file has the header of a
// data page; the header (eight words before the data) is scrambled with
// its file address.
bool seitenGueltig(std::span<const uint8_t> File, const std::vector<uint64_t>& Index, const Tdwg2004Section& S) {
  for (const Tdwg2004Section::Page& p : S.Pages) {
    if (p.Number >= Index.size()) continue;
    const uint64_t daten = Index[p.Number];
    if (daten < 32 || daten >= File.size()) continue;
    const uint32_t adresse = uint32_t(daten - 32);
    if ((rl(File, adresse) ^ 0x4164536Bu ^ adresse) != dwg2004DataPageType) return false;
  }
  return true;
}

// The sections by their records in the rebuilt image; the data storage of
// R2013 drawings (6) on request.
const char* const satzNamen[7] = {"Header",      "Classes",  "Handles", "AcDbObjects",
                                  "SummaryInfo", "Template", "AcDsPrototype_1b"};

}  // namespace dwg2004

using namespace dwg2004;

std::size_t Decompress2004(std::span<const uint8_t> in, std::span<uint8_t> out) {
  std::size_t p = 0, o = 0;
  const std::size_t n = out.size();
  auto literale = [&](std::size_t k) {
    k = std::min({k, in.size() - p, n - o});
    std::memcpy(out.data() + o, in.data() + p, k);
    p += k;
    o += k;
  };
  while (o < n && p < in.size()) {
    const uint8_t op = in[p++];
    std::size_t laenge = 0, abstand = 0, nachher = 0;
    if (op <= 0x0F) {
      literale(op == 0 ? 18 + langeZahl(in, p) : std::size_t(op) + 3);
      continue;
    }
    auto wert = [&]() -> unsigned {
      if (in.size() - p < 2) {
        p = in.size();
        return 0;
      }
      const unsigned v = unsigned(in[p]) | unsigned(in[p + 1]) << 8;
      p += 2;
      return v;
    };
    if (op <= 0x1F) {
      laenge = op == 0x10 ? 9 + langeZahl(in, p) : std::size_t(op & 0x0F) + 2;
      const unsigned v = wert();
      abstand = (v >> 2) + 0x4000;
      nachher = v & 3;
    } else if (op <= 0x3F) {
      laenge = op == 0x20 ? 33 + langeZahl(in, p) : std::size_t(op & 0x1F) + 2;
      const unsigned v = wert();
      abstand = (v >> 2) + 1;
      nachher = v & 3;
    } else {
      laenge = std::size_t(op >> 4) - 1;
      const unsigned b = p < in.size() ? in[p++] : 0;
      abstand = (((op >> 2) & 3) | (b << 2)) + 1;
      nachher = op & 3;
    }
    // Match and literals fit the output; if the literals do not, the match
    // fills the rest.
    const std::size_t frei = n - o;
    if (laenge + nachher > frei) {
      if (nachher >= frei) {
        laenge = frei;
        nachher = 0;
      } else {
        laenge = frei - nachher;
      }
    }
    if (abstand > o) break;  // a reference before the start: damaged
    for (std::size_t i = 0; i < laenge; ++i, ++o) out[o] = out[o - abstand];
    literale(nachher);
  }
  return o;
}

std::vector<uint8_t> DescrambleHeader2004(std::span<const uint8_t> File) {
  std::vector<uint8_t> h(128, 0);
  uint32_t seed = 1;
  for (std::size_t i = 0; i < 128; ++i) {
    seed = seed * 0x343FD + 0x269EC3;
    const uint8_t b = 0x80 + i < File.size() ? File[0x80 + i] : 0;
    h[i] = uint8_t(b ^ uint8_t(seed >> 16));
  }
  return h;
}

std::vector<Tdwg2004Section> FindSections2004(std::span<const uint8_t> m) {
  std::vector<Tdwg2004Section> r;
  std::size_t p = 116;
  while (p <= m.size() && m.size() - p >= 96) {
    const uint32_t groesse = rl(m, p);
    const uint32_t seiten = rl(m, p + 8);
    // The name from the sixth character of the stored one ("AcDb:" dropped).
    const char* name = reinterpret_cast<const char*>(m.data() + p + 37);
    std::size_t laenge = 0;
    while (laenge < 59 && name[laenge]) ++laenge;
    if (laenge == 0) break;
    Tdwg2004Section s;
    s.Name = std::string_view(name, laenge);
    s.Size = groesse;
    // Pages beyond the map are not there.
    const std::size_t platz = (m.size() - p - 96) / 16;
    const std::size_t n = std::min<std::size_t>(seiten, platz);
    for (std::size_t i = 0; i < n; ++i)
      s.Pages.push_back({rl(m, p + 96 + 16 * i), rl(m, p + 96 + 16 * i + 4)});
    r.push_back(std::move(s));
    const uint64_t weiter = (uint64_t(seiten) + 6) * 16;
    if (weiter > m.size() - p) break;
    p += std::size_t(weiter);
  }
  return r;
}

bool HeaderValid2010(std::span<const uint8_t> Header) {
  if (Header.size() < 108 || std::memcmp(Header.data(), "AcFssFcAJMB", 11) != 0) return false;
  static constexpr uint32_t fest[][2] = {{12, 0}, {16, 0x6C}, {20, 4}, {68, 0x20}, {72, 0x80}, {76, 0x40}};
  for (const auto& [ort, wert] : fest)
    if (rl(Header, ort) != wert) return false;
  return true;
}

TdwgBild DecodeContainer2004(std::span<const uint8_t> File, bool CheckPages, bool DataStorage) {
  if (File.size() < 0x120) return {};
  const std::vector<uint8_t> kopf = DescrambleHeader2004(File);
  const uint32_t seitenAdresse = rl(kopf, 0x54);
  const uint32_t abschnittSeite = rl(kopf, 0x5C);
  const std::vector<uint8_t> seitenKarte = systemSeite(File, std::size_t(0x100) + seitenAdresse);
  if (seitenKarte.empty()) return {};
  // Page index: the address of each page's data by its number.
  std::vector<uint64_t> index(4096, 0);
  uint64_t adresse = 0x120;
  for (std::size_t i = 0; i + 8 <= seitenKarte.size() - 4; i += 8) {
    const uint32_t nummer = rl(seitenKarte, i);
    const int32_t groesse = int32_t(rl(seitenKarte, i + 4));
    if (nummer < 4096) index[nummer] = adresse;
    if (groesse >= 0 && uint64_t(groesse) < File.size()) adresse += uint64_t(groesse);
  }
  if (abschnittSeite >= 4096 || index[abschnittSeite] < 32) return {};
  const std::vector<uint8_t> abschnittKarte = systemSeite(File, std::size_t(index[abschnittSeite] - 32));
  if (abschnittKarte.empty()) return {};
  const std::vector<Tdwg2004Section> abschnitte = FindSections2004(abschnittKarte);

  const int saetze = DataStorage ? 7 : 6;
  const Tdwg2004Section* satz[7] = {};
  for (const Tdwg2004Section& s : abschnitte)
    for (int k = 0; k < saetze; ++k)
      if (s.Name == satzNamen[k] && !s.Pages.empty() && !satz[k]) satz[k] = &s;
  TdwgBild bild(88, 0);
  std::memcpy(bild.data(), "AC1018", 6);
  bild[21] = uint8_t(saetze);
  // Room for the whole image at once (the sections' sizes bound it), in
  // huge pages and mapped in one go up to a size no drawing of the kind
  // this reads comes near, so that the pages' data costs no page fault per
  // page nor a move of what was unpacked before.
  std::size_t umfang = bild.size();
  for (int k = 0; k < saetze; ++k)
    if (satz[k])
      umfang += std::size_t(std::min<uint64_t>(
          {satz[k]->Size, uint64_t(satz[k]->Pages.size()) * dwg2004PageSize, uint64_t(File.size()) * 64}));
  // What the sections claim is only believed up to a size the file's bytes
  // can plausibly unpack to; past it the image grows as it is unpacked.
  bild.reserve(std::min<std::size_t>(umfang, std::size_t(File.size()) * 16 + (std::size_t(1) << 20)));
  platform::grossseitenerbitten(bild.data(), bild.capacity());
  platform::seitenvorbelegen(bild.data(), std::min<std::size_t>(bild.capacity(), std::size_t(64) << 20));
  for (int k = 0; k < saetze; ++k) {
    // A section the file lacks (the template or the summary of many
    // programs' files) keeps its record with its number and no data, so that
    // no record numbered 0 stands beside the header's.
    if (!satz[k]) {
      uint8_t* r = bild.data() + 25 + 9 * k;
      r[0] = uint8_t(k);
      for (int i = 0; i < 4; ++i) r[1 + i] = uint8_t(uint32_t(bild.size()) >> (8 * i));
      continue;
    }
    uint32_t groesse = satz[k]->Size;
    if (k == 1) groesse = groesse >= 8 ? groesse - 8 : 0;
    // No section holds more than its pages can give, nor expands beyond 64
    // times the file.
    groesse = uint32_t(std::min<uint64_t>({groesse, uint64_t(satz[k]->Pages.size()) * dwg2004PageSize,
                                           uint64_t(File.size()) * 64}));
    const std::size_t start = bild.size();
    uint8_t* r = bild.data() + 25 + 9 * k;
    r[0] = uint8_t(k);
    for (int i = 0; i < 4; ++i) r[1 + i] = uint8_t(uint32_t(start) >> (8 * i));
    if (CheckPages && !seitenGueltig(File, index, *satz[k])) continue;
    uint64_t rest = groesse;
    for (const Tdwg2004Section::Page& s : satz[k]->Pages) {
      if (s.Number >= 4096 || rest == 0) break;
      const uint64_t von = index[s.Number];
      const std::size_t teil = std::size_t(std::min<uint64_t>(rest, dwg2004PageSize));
      const std::size_t alt = bild.size();
      bild.resize(alt + teil, 0);
      if (von > 0 && von < File.size()) {
        const std::size_t laenge = std::min<std::size_t>(s.DataSize, File.size() - std::size_t(von));
        Decompress2004(File.subspan(std::size_t(von), laenge), std::span<uint8_t>(bild.data() + alt, teil));
      }
      rest -= teil;
    }
    const uint32_t geschrieben = uint32_t(bild.size() - start);
    r = bild.data() + 25 + 9 * k;
    for (int i = 0; i < 4; ++i) r[5 + i] = uint8_t(geschrieben >> (8 * i));
  }
  return bild;
}

}  // namespace kv::cad
