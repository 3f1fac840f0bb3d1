#include "cad/readers/dwg/dwg2007.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "cad/entities/base/kxdefs.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

namespace dwg2007 {

uint64_t le64(std::span<const uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 8) return 0;
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
  return v;
}

int32_t le32(std::span<const uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 4) return 0;
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

[[noreturn]] void kopfKaputt() { throw EdwgError(std::string(messages::HeaderCorrupted)); }

// One piece of a literal run: Count bytes from source offset From to
// destination offset To, reversed when Reverse.
struct LiteralStueck {
  uint8_t Count, From, To;
  bool Reverse;
};

// The pieces of the run's last 1 to 31 bytes (a 16-byte piece stands as its
// two 8-byte halves, swapped).
constexpr LiteralStueck literalRest[32][6] = {
    {},
    {{1, 0, 0, false}},
    {{2, 0, 0, true}},
    {{3, 0, 0, true}},
    {{4, 0, 0, false}},
    {{1, 4, 0, false}, {4, 0, 1, false}},
    {{1, 5, 0, false}, {4, 1, 1, false}, {1, 0, 5, false}},
    {{2, 5, 0, true}, {4, 1, 2, false}, {1, 0, 6, false}},
    {{8, 0, 0, false}},
    {{1, 8, 0, false}, {8, 0, 1, false}},
    {{1, 9, 0, false}, {8, 1, 1, false}, {1, 0, 9, false}},
    {{2, 9, 0, true}, {8, 1, 2, false}, {1, 0, 10, false}},
    {{4, 8, 0, false}, {8, 0, 4, false}},
    {{1, 12, 0, false}, {4, 8, 1, false}, {8, 0, 5, false}},
    {{1, 13, 0, false}, {4, 9, 1, false}, {8, 1, 5, false}, {1, 0, 13, false}},
    {{2, 13, 0, true}, {4, 9, 2, false}, {8, 1, 6, false}, {1, 0, 14, false}},
    {{8, 8, 0, false}, {8, 0, 8, false}},
    {{8, 9, 0, false}, {1, 8, 8, false}, {8, 0, 9, false}},
    {{1, 17, 0, false}, {8, 9, 1, false}, {8, 1, 9, false}, {1, 0, 17, false}},
    {{3, 16, 0, true}, {8, 8, 3, false}, {8, 0, 11, false}},
    {{4, 16, 0, false}, {8, 8, 4, false}, {8, 0, 12, false}},
    {{1, 20, 0, false}, {4, 16, 1, false}, {8, 8, 5, false}, {8, 0, 13, false}},
    {{2, 20, 0, true}, {4, 16, 2, false}, {8, 8, 6, false}, {8, 0, 14, false}},
    {{3, 20, 0, true}, {4, 16, 3, false}, {8, 8, 7, false}, {8, 0, 15, false}},
    {{8, 16, 0, false}, {8, 8, 8, false}, {8, 0, 16, false}},
    {{8, 17, 0, false}, {1, 16, 8, false}, {8, 8, 9, false}, {8, 0, 17, false}},
    {{1, 25, 0, false}, {8, 17, 1, false}, {1, 16, 9, false}, {8, 8, 10, false}, {8, 0, 18, false}},
    {{2, 25, 0, true}, {8, 17, 2, false}, {1, 16, 10, false}, {8, 8, 11, false}, {8, 0, 19, false}},
    {{4, 24, 0, false}, {8, 16, 4, false}, {8, 8, 12, false}, {8, 0, 20, false}},
    {{1, 28, 0, false}, {4, 24, 1, false}, {8, 16, 5, false}, {8, 8, 13, false}, {8, 0, 21, false}},
    {{2, 28, 0, true}, {4, 24, 2, false}, {8, 16, 6, false}, {8, 8, 14, false}, {8, 0, 22, false}},
    {{1, 30, 0, false}, {4, 26, 1, false}, {8, 18, 5, false}, {8, 10, 13, false}, {8, 2, 21, false},
     {2, 0, 29, true}},
};

// The six sections the reader needs, by their record numbers.
constexpr std::string_view satzNamen2007[6] = {"AcDb:Header",      "AcDb:Classes",     "AcDb:Handles",
                                               "AcDb:AcDbObjects", "AcDb:SummaryInfo", "AcDb:Template"};

bool gleichOhneFall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The most a decoded page or section may hold: 64 times the file.
uint64_t ausdehnungsGrenze(std::size_t Dateigroesse) { return uint64_t(Dateigroesse) * 64 + 4096; }

struct Seitensatz {
  int64_t Id = 0;
  uint64_t Size = 0;
  uint64_t Offset = 0;
};

// A system page: RS coded with the header coder over the interleaved
// blocks, then compressed.
std::vector<uint8_t> systemSeite2007(std::span<const uint8_t> File, uint64_t Offset, uint64_t Gepackt,
                                     uint64_t Entpackt, uint64_t Faktor) {
  if (Offset > File.size() || File.size() - Offset < 0x480) kopfKaputt();
  const uint64_t start = Offset + 0x480;
  // What the page holds lies in the file; a factor or size that says more
  // is damage.
  if (Gepackt == 0 || Gepackt > File.size() || Entpackt > ausdehnungsGrenze(File.size()) || Faktor == 0 ||
      Faktor > File.size())
    kopfKaputt();
  const uint64_t ausgerichtet = ((Gepackt + 7) & ~uint64_t(7)) * Faktor;
  if (ausgerichtet > File.size()) kopfKaputt();
  const uint64_t bloecke = (ausgerichtet + 238) / 239;
  const uint64_t lesen = std::min<uint64_t>((255 * bloecke + 255) & ~uint64_t(255), File.size() - start);
  const std::vector<uint8_t> roh = DecodeInterleaved2007(File.subspan(std::size_t(start), std::size_t(lesen)),
                                                         std::size_t(bloecke), HeaderCoder2007(),
                                                         std::size_t(ausgerichtet));
  std::vector<uint8_t> out(std::size_t(Entpackt), 0);
  const std::size_t n = std::min<std::size_t>(std::size_t(Gepackt), roh.size());
  Decompress2007(std::span<const uint8_t>(roh.data(), n), out);
  return out;
}

}  // namespace dwg2007

using namespace dwg2007;

// ---------------------------------------------------------------- coder

void TkxRSCoder::Init(uint8_t Poly, int SymbolSize, int T) {
  if ((1 << SymbolSize) - 1 != 255) throw EkxRSCoderError(std::string(messages::BlockSizeError));
  if (T > 8 || T < 0) {
    std::string m(messages::TooManyErrors);
    m.replace(m.find("%d"), 2, "8");
    throw EkxRSCoderError(m);
  }
  unsigned x = 1;
  for (int i = 0; i < 255; ++i) {
    Exp[i] = uint8_t(x);
    Exp[i + 255] = uint8_t(x);
    Log[x] = int16_t(i);
    x <<= 1;
    if (x & 0x100) x ^= 0x100u | Poly;
  }
  Exp[510] = Exp[0];
  Exp[511] = Exp[1];
  Log[0] = -1;
  for (int j = 0; j < 2 * T; ++j)
    for (int v = 1; v < 256; ++v) MulRoot[j][v] = Exp[Log[v] + j + 1];
  Tt = T;
  K = 255 - 2 * T;
}

uint8_t TkxRSCoder::Mul(uint8_t A, uint8_t B) const {
  if (!A || !B) return 0;
  return Exp[Log[A] + Log[B]];
}

namespace {

// The syndromes of N interleaved blocks at once, each by Horner's rule from
// the highest coefficient: the steps of the blocks and syndromes do not
// wait for one another, and each row of the input is read once.
template <std::size_t N>
void syndromeZeilen(const uint8_t (*MulRoot)[256], int ZweiT, const uint8_t* In, std::size_t Stride,
                    std::size_t Anzahl, uint8_t (&S)[16][16]) {
  const std::size_t n = N ? N : Anzahl;
  for (int i = 254; i >= 0; --i) {
    const uint8_t* zeile = In + std::size_t(i) * Stride;
    for (int j = 0; j < ZweiT; ++j) {
      const uint8_t* mal = MulRoot[j];
      for (std::size_t b = 0; b < n; ++b) S[j][b] = uint8_t(mal[S[j][b]] ^ zeile[b]);
    }
  }
}

}  // namespace

void TkxRSCoder::CheckInterleaved(const uint8_t* In, std::size_t Stride, std::size_t Count, bool* Clean) const {
  Count = std::min<std::size_t>(Count, 16);
  const int zweiT = 2 * Tt;
  uint8_t s[16][16] = {};
  if (Count == 16) syndromeZeilen<16>(MulRoot, zweiT, In, Stride, Count, s);
  else syndromeZeilen<0>(MulRoot, zweiT, In, Stride, Count, s);
  for (std::size_t b = 0; b < Count; ++b) {
    bool sauber = true;
    for (int j = 0; j < zweiT; ++j) sauber &= s[j][b] == 0;
    Clean[b] = sauber;
  }
}

int TkxRSCoder::DecodeBlock(uint8_t* R) const {
  const int zweiT = 2 * Tt;
  if (zweiT == 0) return 0;
  uint8_t s[16] = {};
  bool fehler = false;
  for (int j = 0; j < zweiT; ++j) {
    // r(alpha^(j+1)) by Horner's rule from the highest coefficient.
    const uint8_t* mal = MulRoot[j];
    uint8_t v = 0;
    for (int i = 254; i >= 0; --i) v = mal[v] ^ R[i];
    s[j] = v;
    fehler |= v != 0;
  }
  if (!fehler) return 0;
  // Berlekamp-Massey: the error locator C.
  uint8_t c[17] = {1}, b[17] = {1}, t[17];
  int l = 0, m = 1;
  uint8_t bb = 1;
  for (int n = 0; n < zweiT; ++n) {
    uint8_t d = s[n];
    for (int i = 1; i <= l; ++i) d ^= Mul(c[i], s[n - i]);
    if (d == 0) {
      ++m;
      continue;
    }
    const uint8_t f = Exp[(Log[d] - Log[bb] + 255) % 255];
    std::memcpy(t, c, sizeof c);
    for (int i = 0; i + m <= 16; ++i) c[i + m] ^= Mul(f, b[i]);
    if (2 * l <= n) {
      l = n + 1 - l;
      std::memcpy(b, t, sizeof b);
      bb = d;
      m = 1;
    } else {
      ++m;
    }
  }
  if (l > Tt) return -1;
  // Omega = S * C mod x^2t.
  uint8_t om[16] = {};
  for (int i = 0; i < zweiT; ++i)
    for (int j = 0; j <= i && j <= l; ++j) om[i] ^= Mul(c[j], s[i - j]);
  // Chien search over every position; Forney's formula for the values.
  int gefunden = 0;
  int orte[16];
  uint8_t werte[16];
  for (int i = 0; i < 255 && gefunden <= l; ++i) {
    // x = alpha^-i
    const int xl = (255 - i) % 255;
    unsigned v = 0;
    for (int j = l; j >= 0; --j) v = (v ? Exp[Log[v] + xl] : 0) ^ c[j];
    if (v) continue;
    unsigned zaehler = 0, nenner = 0;
    for (int j = zweiT - 1; j >= 0; --j) zaehler = (zaehler ? Exp[Log[zaehler] + xl] : 0) ^ om[j];
    // The formal derivative: the odd terms, one power lower.
    for (int j = l; j >= 0; --j) nenner = (nenner ? Exp[Log[nenner] + xl] : 0) ^ ((j & 1) ? c[j] : 0);
    // That evaluated C'(x) * x; one power of x back.
    if (nenner) nenner = Exp[(Log[nenner] + 255 - xl) % 255];
    if (!nenner || gefunden >= 16) return -1;
    orte[gefunden] = i;
    werte[gefunden] = zaehler ? Exp[(Log[zaehler] - Log[nenner] + 255) % 255] : 0;
    ++gefunden;
  }
  if (gefunden != l) return -1;
  for (int k = 0; k < gefunden; ++k) R[orte[k]] ^= werte[k];
  return gefunden;
}

const TkxRSCoder& HeaderCoder2007() {
  static const TkxRSCoder c = [] {
    TkxRSCoder r;
    r.Init(0x69, 8, 8);
    return r;
  }();
  return c;
}

const TkxRSCoder& DataCoder2007() {
  static const TkxRSCoder c = [] {
    TkxRSCoder r;
    r.Init(0x1D, 8, 2);
    return r;
  }();
  return c;
}

std::vector<uint8_t> DecodeInterleaved2007(std::span<const uint8_t> In, std::size_t Blocks, const TkxRSCoder& Coder,
                                           std::size_t OutputSize) {
  std::vector<uint8_t> out;
  if (Blocks == 0) return out;
  // A block's last byte must lie in the input: block j ends at
  // j + 254 * Blocks. Where not even the first one does, none is read.
  if (Blocks > In.size() / 254) return out;
  const std::size_t passend = std::min(Blocks, In.size() - 254 * Blocks);
  const std::size_t k = std::size_t(Coder.GetDataSize());
  out.reserve(std::min<std::size_t>(OutputSize, passend * k));
  uint8_t block[255];
  bool sauber[16];
  // Sixteen blocks at a time are checked; a block without error gives its
  // data as it lies, one with errors is corrected on its own.
  for (std::size_t j0 = 0; j0 < passend && out.size() < OutputSize; j0 += 16) {
    const std::size_t g = std::min<std::size_t>(16, passend - j0);
    Coder.CheckInterleaved(In.data() + j0, Blocks, g, sauber);
    for (std::size_t b = 0; b < g && out.size() < OutputSize; ++b) {
      const std::size_t j = j0 + b;
      const std::size_t n = std::min(k, OutputSize - out.size());
      const std::size_t alt = out.size();
      out.resize(alt + n);
      if (sauber[b]) {
        for (std::size_t i = 0; i < n; ++i) out[alt + i] = In[j + i * Blocks];
        continue;
      }
      for (std::size_t i = 0; i < 255; ++i) block[i] = In[j + i * Blocks];
      if (Coder.DecodeBlock(block) < 0) throw EkxRSCoderError(std::string(messages::RSDecoderError));
      std::memcpy(out.data() + alt, block, n);
    }
  }
  return out;
}

// ---------------------------------------------------------------- compression

void CopyLiterals2007(const uint8_t* Src, uint8_t* Dst, std::size_t Length) {
  while (Length >= 32) {
    for (int g = 0; g < 4; ++g) std::memcpy(Dst + 8 * g, Src + 24 - 8 * g, 8);
    Src += 32;
    Dst += 32;
    Length -= 32;
  }
  for (const LiteralStueck& p : literalRest[Length]) {
    if (!p.Count) break;
    for (int i = 0; i < p.Count; ++i) Dst[p.To + i] = Src[p.Reverse ? p.From + p.Count - 1 - i : p.From + i];
  }
}

std::size_t Decompress2007(std::span<const uint8_t> In, std::span<uint8_t> Out) {
  const std::size_t ni = In.size(), no = Out.size();
  std::size_t p = 0, o = 0;
  auto byte = [&]() -> unsigned { return p < ni ? In[p++] : (p = ni + 1, 0u); };
  if (ni == 0) return 0;
  unsigned op = byte();
  uint64_t literal = 0;
  if ((op & 0xF0) == 0x20) {
    (void)byte();
    (void)byte();
    literal = byte() & 7;
  }
  while (p < ni) {
    if (literal == 0) {
      literal = op + 8;
      if (literal == 0x17) {
        const unsigned n = byte();
        literal += n;
        if (n == 0xFF) {
          unsigned v = 0;
          do {
            if (ni - std::min(p, ni) < 2) return o;
            v = unsigned(In[p]) | unsigned(In[p + 1]) << 8;
            p += 2;
            literal += v;
          } while (v == 0xFFFF);
        }
      }
    }
    // A run that does not fit the output or the input ends the page.
    if (p > ni || literal > ni - p || literal > no - o) return o;
    CopyLiterals2007(In.data() + p, Out.data() + o, std::size_t(literal));
    p += std::size_t(literal);
    o += std::size_t(literal);
    literal = 0;
    if (o >= no || p >= ni) break;
    op = byte();
    for (;;) {
      std::size_t laenge = 0, abstand = 0;
      unsigned letztes = 0;
      switch (op >> 4) {
        case 0: {
          const unsigned b1 = byte(), b2 = byte();
          laenge = (op & 0x0F) + 19 + ((b2 >> 3) & 0x10);
          abstand = b1 + (b2 & 0x78) * 32 + 1;
          letztes = b2;
          break;
        }
        case 1: {
          const unsigned b1 = byte(), b2 = byte();
          laenge = (op & 0x0F) + 3;
          abstand = b1 + (b2 & 0xF8) * 32 + 1;
          letztes = b2;
          break;
        }
        case 2: {
          const unsigned b1 = byte(), b2 = byte();
          abstand = b1 | b2 << 8;
          if (op & 8) {
            ++abstand;
            const unsigned b3 = byte(), b4 = byte();
            laenge = std::size_t(b3) * 8 + (op & 7) + std::size_t(b4 & 0xF8) * 256 + 0x100;
            letztes = b4;
          } else {
            const unsigned b3 = byte();
            laenge = (b3 & 0xF8) | (op & 7);
            letztes = b3;
          }
          break;
        }
        default: {
          const unsigned b1 = byte();
          laenge = op >> 4;
          abstand = (op & 0x0F) + (b1 >> 3) * 16 + 1;
          letztes = b1;
        }
      }
      if (p > ni) return o;         // the match was cut off
      if (abstand > o) return o;    // a reference before the start: damaged
      const std::size_t n = std::min(laenge, no - o);
      for (std::size_t i = 0; i < n; ++i, ++o) Out[o] = Out[o - abstand];
      if (o >= no) return o;
      literal = letztes & 7;
      if (literal != 0 || p >= ni) break;
      op = byte();
      if (op < 0x10) break;
      if ((op >> 4) == 0x0F) op &= 0x0F;
    }
  }
  return o;
}

// ---------------------------------------------------------------- container

std::vector<uint8_t> DecodeHeader2007(std::span<const uint8_t> File) {
  if (File.size() <= 0x80) kopfKaputt();
  const std::span<const uint8_t> kodiert = File.subspan(0x80, std::min<std::size_t>(0x400, File.size() - 0x80));
  const std::vector<uint8_t> roh = DecodeInterleaved2007(kodiert, 3, HeaderCoder2007(), 3 * 239);
  if (roh.size() < 32) kopfKaputt();
  const int32_t gepackt = le32(roh, 24);
  if (gepackt > 0x110) throw EdwgError(std::string(messages::Header2007Error));
  std::vector<uint8_t> kopf(0x110, 0);
  if (gepackt <= 0) kopfKaputt();
  const std::size_t n = std::min<std::size_t>(std::size_t(gepackt), roh.size() - 32);
  Decompress2007(std::span<const uint8_t>(roh.data() + 32, n), kopf);
  return kopf;
}

std::vector<Tdwg2007Section> FindSections2007(std::span<const uint8_t> M, int64_t MaxPageId) {
  std::vector<Tdwg2007Section> r;
  std::size_t p = 0;
  while (p <= M.size() && M.size() - p >= 64) {
    Tdwg2007Section s;
    s.DataSize = le64(M, p);
    const uint64_t namenLaenge = le64(M, p + 32);
    s.Encoding = le64(M, p + 48);
    const int64_t seiten = int64_t(le64(M, p + 56));
    p += 64;
    if (namenLaenge == 0 && seiten == 0) continue;
    if (namenLaenge > M.size() - p) break;
    for (std::size_t i = 0; i + 1 < namenLaenge; i += 2) {
      const unsigned u = M[p + i] | unsigned(M[p + i + 1]) << 8;
      s.Name += u >= 0x20 && u < 0x7F ? char(u) : (u == 0 ? '\0' : '?');
    }
    while (!s.Name.empty() && s.Name.back() == '\0') s.Name.pop_back();
    p += std::size_t(namenLaenge);
    if (seiten <= 0 || MaxPageId < 0 || seiten > MaxPageId + 1) continue;
    // Page descriptions beyond the map are not there; the walk ends with
    // them.
    const std::size_t platz = (M.size() - p) / 56;
    const std::size_t n = std::min<std::size_t>(std::size_t(seiten), platz);
    for (std::size_t i = 0; i < n; ++i, p += 56)
      s.Pages.push_back({le64(M, p), le64(M, p + 8), int64_t(le64(M, p + 16)), le64(M, p + 24), le64(M, p + 32)});
    r.push_back(std::move(s));
    if (n < std::size_t(seiten)) break;
  }
  return r;
}

TdwgBild DecodeContainer2007(std::span<const uint8_t> File, int* DamagedPages) {
  const std::vector<uint8_t> kopf = DecodeHeader2007(File);
  const int64_t hoechsteSeite = int64_t(le64(kopf, 0x68));
  if (hoechsteSeite < 0) kopfKaputt();
  const std::vector<uint8_t> seitenKarte =
      systemSeite2007(File, le64(kopf, 0x38), le64(kopf, 0x50), le64(kopf, 0x58), le64(kopf, 0x18));
  // The page records by their ids; the running offset is each page's place
  // in the file (plus 0x480).
  std::unordered_map<int64_t, Seitensatz> seiten;
  uint64_t ort = 0;
  for (std::size_t i = 0; i + 16 <= seitenKarte.size(); i += 16) {
    const uint64_t groesse = le64(seitenKarte, i);
    const int64_t id = int64_t(le64(seitenKarte, i + 8));
    const int64_t betrag = id < 0 ? (id == INT64_MIN ? INT64_MAX : -id) : id;
    // A page whose id lies past the highest is not taken, but it still
    // takes its room in the file.
    if (betrag <= hoechsteSeite) seiten[betrag] = {id, groesse, ort};
    ort += std::min<uint64_t>(groesse, uint64_t(1) << 48);
  }
  const auto karte = seiten.find(int64_t(le64(kopf, 0xC0)));
  if (karte == seiten.end()) kopfKaputt();
  const std::vector<uint8_t> abschnittKarte =
      systemSeite2007(File, karte->second.Offset, le64(kopf, 0xB0), le64(kopf, 0xC8), le64(kopf, 0xD8));
  const std::vector<Tdwg2007Section> abschnitte = FindSections2007(abschnittKarte, hoechsteSeite);

  const uint64_t grenze = ausdehnungsGrenze(File.size());
  int verloren = 0;
  // The sections the image takes (the first of each name) and the pages of
  // each that fit its bound: a page that would take the section past it
  // ends the section there.
  const Tdwg2007Section* satz[6] = {};
  std::size_t seitenZahl[6] = {};
  uint64_t umfang[6] = {};
  for (const Tdwg2007Section& s : abschnitte) {
    int k = 0;
    while (k < 6 && !gleichOhneFall(s.Name, satzNamen2007[k])) ++k;
    if (k == 6 || satz[k]) continue;
    satz[k] = &s;
    for (const Tdwg2007Section::Page& pg : s.Pages) {
      if (pg.Uncompressed > grenze || umfang[k] + pg.Uncompressed > grenze) {
        ++verloren;
        break;
      }
      umfang[k] += pg.Uncompressed;
      ++seitenZahl[k];
    }
  }
  // The whole image in room taken at once (each section is bounded, so is
  // their sum), in huge pages where it is large, mapped in one go up to a
  // size no drawing of the kind this reads comes near: the pages are
  // unpacked in their places, not into sections grown page by page and
  // copied after.
  std::size_t summe = 88;
  for (int k = 0; k < 6; ++k) summe += std::size_t(umfang[k]);
  TdwgBild bild;
  bild.reserve(summe);
  platform::grossseitenerbitten(bild.data(), bild.capacity());
  platform::seitenvorbelegen(bild.data(), std::min<std::size_t>(bild.capacity(), std::size_t(64) << 20));
  bild.resize(summe, 0);
  std::memcpy(bild.data(), "AC1021", 6);
  bild[21] = 6;
  std::size_t start = 88;
  for (int k = 0; k < 6; ++k) {
    // A section the file lacks keeps its record with its number and no
    // data, so that no record numbered 0 stands beside the header's.
    uint8_t* r = bild.data() + 25 + 9 * k;
    r[0] = uint8_t(k);
    for (int i = 0; i < 4; ++i) {
      r[1 + i] = uint8_t(uint32_t(start) >> (8 * i));
      r[5 + i] = uint8_t(uint32_t(umfang[k]) >> (8 * i));
    }
    std::size_t ort = start;
    start += std::size_t(umfang[k]);
    if (!satz[k]) continue;
    for (std::size_t n = 0; n < seitenZahl[k]; ++n) {
      const Tdwg2007Section::Page& pg = satz[k]->Pages[n];
      const std::span<uint8_t> ziel(bild.data() + ort, std::size_t(pg.Uncompressed));
      ort += std::size_t(pg.Uncompressed);
      const auto seite = seiten.find(pg.Id < 0 ? (pg.Id == INT64_MIN ? INT64_MAX : -pg.Id) : pg.Id);
      if (seite == seiten.end() || seite->second.Offset > File.size() || File.size() - seite->second.Offset < 0x480) {
        ++verloren;
        continue;
      }
      const std::size_t von = std::size_t(seite->second.Offset) + 0x480;
      std::span<const uint8_t> roh =
          File.subspan(von, std::size_t(std::min<uint64_t>(seite->second.Size, File.size() - von)));
      std::vector<uint8_t> entschluesselt;
      try {
        if (satz[k]->Encoding == 4) {
          const uint64_t ausgerichtet = (std::min<uint64_t>(pg.Compressed, File.size()) + 7) & ~uint64_t(7);
          const uint64_t bloecke = (ausgerichtet + 250) / 251;
          entschluesselt =
              DecodeInterleaved2007(roh, std::size_t(bloecke), DataCoder2007(), std::size_t(bloecke) * 251);
          roh = entschluesselt;
        }
      } catch (const EkxRSCoderError&) {
        // The page stays zero; the pages after it keep their places.
        ++verloren;
        continue;
      }
      const std::size_t gepackt = std::size_t(std::min<uint64_t>(pg.Compressed, roh.size()));
      if (pg.Compressed == pg.Uncompressed) {
        std::memcpy(ziel.data(), roh.data(), std::min(gepackt, ziel.size()));
      } else {
        Decompress2007(roh.first(gepackt), ziel);
      }
    }
  }
  if (DamagedPages) *DamagedPages = verloren;
  return bild;
}

}  // namespace kv::cad
