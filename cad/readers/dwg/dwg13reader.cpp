#include "cad/readers/dwg/dwg13reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>
#include <streambuf>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dwg/dwg13bilder.h"
#include "cad/readers/dwg/dwg13tabellen.h"
#include "cad/readers/dwg/dwg2004.h"
#include "cad/readers/dwg/dwg2007.h"
#include "cad/readers/dwg/dwgdatastorage.h"
#include "cad/readers/dwg/dwgbits.h"
#include "cad/readers/dwg/dwgpaare.h"
#include "cad/readers/dxf/dxfimages.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

namespace dwg13 {

constexpr double zuGrad = 180.0 / std::numbers::pi;

// A surface reaches the entity model as a record of this name, read like a
// proxy into a surface entity; a DXF file's "SURFACE" carries modeler data
// instead and is read as a region.
constexpr const char* DwgSurfaceRecord = "KVDWG_SURFACE";


// Object types of the file (numbers below 500; classes map onto them).
enum Typ : int32_t {
  tText = 1, tAttrib = 2, tAttdef = 3, tBlock = 4, tEndblk = 5, tSeqend = 6, tInsert = 7, tMInsert = 8,
  tVertex2D = 10, tVertex3D = 11, tVertexMesh = 12, tVertexPFace = 13, tVertexPFaceFace = 14,
  tPolyline2D = 15, tPolyline3D = 16, tArc = 17, tCircle = 18, tLine = 19, tDimOrdinate = 20,
  tDimLinear = 21, tDimAligned = 22, tDimAng3P = 23, tDimAng2L = 24, tDimRadius = 25, tDimDiameter = 26,
  tPoint = 27, t3DFace = 28, tPolylinePFace = 29, tPolylineMesh = 30, tSolid = 31, tTrace = 32,
  tShape = 33, tViewport = 34, tEllipse = 35, tSpline = 36, tRegion = 37, t3DSolid = 38, tBody = 39,
  tRay = 40, tXLine = 41, tDictionary = 42, tMText = 44, tLeader = 45, tTolerance = 46, tMLine = 47,
  tBlockHeader = 49, tLayer = 51, tStyle = 53, tLType = 57, tDimStyle = 69, tLWPolyline = 77, tHatch = 78,
  tLayout = 82, tBlockControl = 48, tLTypeControl = 56,
  // Classes without a fixed number, by the reader's own numbers.
  tAcadTable = 1001, tMPolygon = 1002, tVPort = 65, tAppId = 67, tMLineStyle = 73,
  // Pictures, embedded objects, proxies and draw order.
  tOle2Frame = 74, tProxy = 1003, tImage = 1004, tWipeout = 1005, tImageDef = 1006, tRasterVars = 1007,
  tWipeoutVars = 1008, tSortEnts = 1009,
  // Named colours, table styles and plot settings.
  tDbColor = 1010, tTableStyle = 1011, tPlotSettings = 1012,
  // Surfaces: drawn by their graphics, as proxies are.
  tSurface = 1013,
  // Underlays: passed over by name, as the reading of a DXF file passes
  // over its underlays.
  tPdfUnderlay = 1014, tDwfUnderlay = 1015, tDgnUnderlay = 1016,
  // A helix: a spline and the values it is made of.
  tHelix = 1017,
};

// The classes the reader knows by their DXF names.
struct KlassenName {
  const char* name;
  int32_t typ;
};
constexpr KlassenName klassenNamen[] = {
    // A block reference of this class keeps the data of an INSERT.
    {"ACIDBLOCKREFERENCE", tInsert},
    {"LWPOLYLINE", tLWPolyline}, {"HATCH", tHatch}, {"LAYOUT", tLayout}, {"DICTIONARY", tDictionary},
    {"ACAD_TABLE", tAcadTable}, {"MPOLYGON", tMPolygon}, {"IMAGE", tImage}, {"WIPEOUT", tWipeout},
    {"IMAGEDEF", tImageDef}, {"RASTERVARIABLES", tRasterVars}, {"WIPEOUTVARIABLES", tWipeoutVars},
    {"SORTENTSTABLE", tSortEnts}, {"ACAD_PROXY_ENTITY", tProxy}, {"DBCOLOR", tDbColor},
    {"TABLESTYLE", tTableStyle}, {"PLOTSETTINGS", tPlotSettings}, {"SURFACE", tSurface},
    {"OLE2FRAME", tOle2Frame}, {"PDFUNDERLAY", tPdfUnderlay}, {"DWFUNDERLAY", tDwfUnderlay},
    {"DGNUNDERLAY", tDgnUnderlay}, {"HELIX", tHelix},
};

// Line weights by the file's index, in hundredths of a millimetre.
int linienBreite(int i) {
  static constexpr int16_t w[24] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (i >= 0 && i < 24) return w[i];
  if (i == 30) return -2;
  if (i == 31) return -3;
  // Indexes past the table take the default weight.
  if (i >= 32) return -3;
  return -1;
}

std::string grossBuchstaben(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// One object as the walk frames it.
struct Rahmen {
  TdwgBitCursor c;     // the main data
  TdwgBitCursor h;     // the handle data
  TdwgBitCursor s;     // the texts (from R2007 on)
  int32_t typ = 0;
  uint64_t handle = 0;
  uint32_t bitGroesse = 0;
  bool bitGroesseDa = false;
  const uint8_t* start = nullptr;
  uint32_t groesse = 0;
  // The blocks of extended data: application handle, first bit, length in bits.
  struct XBlock {
    uint64_t app, pos, bits;
  };
  std::vector<XBlock> xdaten;
};

// An entity read, before it is placed: what placing it needs. One is kept
// for every entity of the drawing at once, so it holds no more than that;
// what only entities with children have is kept apart (Kinderangabe).
struct Element {
  static constexpr uint32_t ohneKinder = UINT32_MAX;
  uint64_t handle = 0;
  uint64_t owner = 0;
  uint64_t next = 0;
  // The record without its children: its place in the readers' store of
  // records.
  std::size_t paareAb = 0, paareLaenge = 0;
  uint32_t gesammelt = 0;  // the output walk that took it last
  // Its children, closed by SEQEND (vertices, attributes): their place in
  // the reader's list of them (Leser13::kinderAngaben), or ohneKinder. The
  // map has fewer than 2^32 entries.
  uint32_t kinder = ohneKinder;
  uint8_t mode = 2;     // 0 owner given, 1 paper space, 2 model space
  bool geschrieben = false;
};
static_assert(sizeof(Element) <= 56, "one for every entity: kept small");

// The children of an entity that closes them with SEQEND.
struct Kinderangabe {
  uint64_t first = 0;  // first owned entity
  // From R2004 on: the owned entities in order, where they lie in the
  // reader's list of owned handles (Leser13::besitzListen).
  std::size_t listeAb = 0;
  uint32_t listeAnzahl = 0;
};

// An entity while it is read.
struct ElementImLesen : Element, Kinderangabe {
  bool seqend = false;  // children close with SEQEND
};

// A set of handles without a node of its own per handle: a bit per handle
// over the range the handles of a file mostly lie in, and open addressing
// in room for at least twice as many handles as it holds for the others.
class Handlemenge {
 public:
  void reserve(std::size_t n) {
    if (n > anzahl_ && n * 2 > platz_.size()) umbauen(n * 2);
  }
  // A bit each for the handles from `von` to `bis`, when they are not much
  // more than `n` handles (the set must be empty).
  // False when the range is too wide for it.
  bool bereich(uint64_t von, uint64_t bis, std::size_t n) {
    if (anzahl_ || nullDa_ || !bits_.empty() || bis < von || bis - von >= 64 * uint64_t(n) + 4096) return false;
    von_ = von;
    breite_ = bis - von + 1;
    bits_.assign(std::size_t((breite_ + 63) / 64), 0);
    return true;
  }
  // True when the handle was not in the set.
  bool insert(uint64_t h) {
    if (h - von_ < breite_) {
      uint64_t& wort = bits_[std::size_t((h - von_) >> 6)];
      const uint64_t bit = uint64_t(1) << ((h - von_) & 63);
      if (wort & bit) return false;
      wort |= bit;
      return true;
    }
    if (h == 0) {
      const bool neu = !nullDa_;
      nullDa_ = true;
      return neu;
    }
    if ((anzahl_ + 1) * 2 > platz_.size()) umbauen(std::max<std::size_t>(64, platz_.size() * 2));
    const std::size_t maske = platz_.size() - 1;
    for (std::size_t i = mischen(h) & maske;; i = (i + 1) & maske) {
      if (platz_[i] == h) return false;
      if (platz_[i] == 0) {
        platz_[i] = h;
        ++anzahl_;
        return true;
      }
    }
  }

 private:
  static std::size_t mischen(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return std::size_t(h);
  }
  void umbauen(std::size_t n) {
    std::size_t groesse = 64;
    while (groesse < n) groesse *= 2;
    std::vector<uint64_t> alt(groesse, 0);
    alt.swap(platz_);
    anzahl_ = 0;
    for (uint64_t h : alt)
      if (h) insert(h);
  }
  std::vector<uint64_t> platz_;
  std::size_t anzahl_ = 0;
  bool nullDa_ = false;
  std::vector<uint64_t> bits_;
  uint64_t von_ = 0, breite_ = 0;
};

struct Eintrag {
  uint64_t handle;
  uint64_t ort;
};

struct Blockkopf {
  uint64_t handle = 0;
  std::string name;
  int flags = 0;
  TFPoint basis{};
  std::string pfad;
  uint64_t blockEnt = 0, endEnt = 0, first = 0, layout = 0;
  std::vector<uint64_t> liste;
  std::string blockLayer = "0", endLayer = "0";
};

class Leser13 {
 public:
  Leser13(std::span<const uint8_t> f, uint8_t r) : datei(f), rel(r) {}

  void lesen(Tdwg13Result& erg) {
    // From R2004 on the low byte of the security flags marks a drawing
    // encrypted by a password; such a drawing is refused.
    if (rel >= dwgR2004 && datei.size() > 24 && datei[24] != 0)
      throw EdwgError(std::string(messages::EncryptedByPassword));
    // From R2010 on the file header's fixed fields are checked and pages
    // that are no data pages are not read.
    if (rel >= dwgR2010 && !HeaderValid2010(DescrambleHeader2004(datei)))
      throw EdwgError(std::string(messages::HeaderCorrupted));
    if (rel == dwgR2007) {
      // Pages lost to errors their code cannot correct are damage.
      int verloren = 0;
      bild = DecodeContainer2007(datei, &verloren);
      if (verloren > 0) schaden(0x480);
      b = bild;
    } else if (rel >= dwgR2004) {
      bild = DecodeContainer2004(datei, rel >= dwgR2010, rel >= dwgR2013);
      if (bild.empty()) throw EdwgError(std::string(messages::HeaderCorrupted));
      b = bild;
    } else {
      b = datei;
    }
    if (b.size() < 25) throw EdwgError(std::string(messages::HeaderCorrupted));
    codePage = DWGCodePageToCodePage(datei.size() > 20 ? int(datei[19] | (datei[20] << 8)) : 0);
    const uint32_t saetze = rl(21);
    if (saetze > 16 || 25 + uint64_t(saetze) * 9 > b.size()) throw EdwgError(std::string(messages::HeaderCorrupted));
    uint64_t klassenOrt = 0, klassenGroesse = 0, kartenOrt = 0, kartenGroesse = 0, objekteOrt = 0;
    bool karte = false;
    uint32_t gesehen = 0;
    for (uint32_t i = 0; i < saetze; ++i) {
      const std::size_t p = 25 + std::size_t(i) * 9;
      const uint8_t nr = b[p];
      const uint32_t ort = rl(p + 1), groesse = rl(p + 5);
      if (uint64_t(ort) + groesse > b.size()) {
        // A section outside the file: the object map is needed, the others
        // are not.
        if (nr == 2) throw EdwgError(std::string(messages::HeaderCorrupted));
        schaden(ort);
        continue;
      }
      // An empty record never takes the place of one of its number met
      // before (a section its file lacks, in a damaged image).
      if (nr < 32 && groesse == 0 && (gesehen >> nr & 1u)) continue;
      if (nr < 32) gesehen |= 1u << nr;
      if (nr == 0) kopfOrt = ort, kopfGroesse = groesse;
      if (nr == 1) klassenOrt = ort, klassenGroesse = groesse;
      // The measurement: its own record up to R2000, the template's end
      // from R2004 on.
      if (nr == 4 && rel <= dwgR2000) messungLesen(ort, groesse, false);
      if (nr == 5 && rel >= dwgR2004) messungLesen(ort, groesse, true);
      if (nr == 2) kartenOrt = ort, kartenGroesse = groesse, karte = true;
      if (nr == 3) objekteOrt = ort;
      if (nr == 6 && groesse > 0) datenSpeicherOeffnen(ort, groesse);
    }
    if (!karte) throw EdwgError(std::string(messages::HeaderCorrupted));
    klassen(klassenOrt, klassenGroesse);
    objektKarte(kartenOrt, kartenGroesse, rel >= dwgR2004 ? objekteOrt : 0);
    erg.Objects = int32_t(karteEintraege.size());

    // Every object framed first, which gives its type; the tables are read
    // then, since entities name their layers, line types, styles and blocks
    // by handle. What the frame found is kept, so that each object is
    // framed once; in a large drawing only for the table entries: the other
    // objects, far more, are framed again where they are read (framing is
    // the same each time), which costs less than writing and reading back
    // a frame each in memory the caches do not hold. Of those only their
    // places are kept.
    const bool alleRahmen = karteEintraege.size() <= (std::size_t(1) << 16);
    // In the memory of large arrays, filled in huge pages: a page fault per
    // 4 KB of the heap costs more than framing the objects.
    platform::Grossfeld<Gerahmt> tabellen, andereRahmen;
    platform::Grossfeld<uint32_t> andere;  // by their places in the object map
    // The map has fewer than 2^32 entries: its section's size is a 32-bit
    // number and an entry takes two bytes at least.
    if (alleRahmen) andereRahmen.reserve(karteEintraege.size());
    else andere.reserve(karteEintraege.size());
    for (std::size_t i = 0; i < karteEintraege.size(); ++i) {
      Rahmen r;
      if (!rahmen(karteEintraege[i].ort, r)) {
        ++uebersprungen;
        continue;
      }
      if (istTabelle(r.typ)) tabellen.push_back(merken(i, r));
      else if (alleRahmen) andereRahmen.push_back(merken(i, r));
      else andere.push_back(uint32_t(i));
    }
    const std::size_t gerahmt = tabellen.size() + andereRahmen.size() + andere.size();
    // Room for every object at once: the lists and the set of objects read
    // would else be moved and rehashed again and again as they grow.
    elemente.reserve(andereRahmen.size() + andere.size());
    // The handles the objects name are mostly those of the map: a bit each
    // over its range; the table grows only for others.
    if (karteEintraege.empty() ||
        !gelesen.bereich(karteEintraege.front().handle, karteEintraege.back().handle, karteEintraege.size()))
      gelesen.reserve(gerahmt);
    // The records take about as many bytes as the drawing's data or more;
    // room taken but not used costs no memory.
    elementPaare.s.reserve(b.size() + std::min<std::size_t>(b.size(), std::size_t(64) << 20) + 65536);
    platform::grossseitenerbitten(elementPaare.s.data(), elementPaare.s.capacity());
    platform::seitenvorbelegen(elemente.data(), elemente.capacity() * sizeof(Element));
    // The store is mapped a stretch ahead of the records written to it: a
    // page fault per 4 KB costs more than reading the objects that fill the
    // page, and mapping what is never filled costs memory, so the stretch
    // is as long as what is filled already, from 16 KB up to 128 KB.
    const char* vorbelegtIn = nullptr;
    std::size_t vorbelegt = 0;  // bytes of the store mapped from its start
    auto vorbelegen = [&] {
      const TdwgPaarSpeicher& s = elementPaare.s;
      const std::size_t vorlauf = std::clamp<std::size_t>(s.size(), std::size_t(16) << 10, std::size_t(128) << 10);
      if (s.data() != vorbelegtIn) vorbelegtIn = s.data(), vorbelegt = 0;  // moved: anew
      if (vorbelegt >= s.capacity() || s.size() + vorlauf / 2 < vorbelegt) return;
      const std::size_t bis = std::min(s.capacity(), s.size() + vorlauf);
      // From the page the last stretch ended in, which it left out.
      const std::size_t von = std::min(vorbelegt, vorbelegt - (reinterpret_cast<uintptr_t>(s.data()) + vorbelegt) % 4096);
      platform::seitenvorbelegen(const_cast<char*>(s.data()) + von, bis - von);
      vorbelegt = bis;
    };
    vorbelegen();
    // An object whose own data is damaged is passed over: the walk goes on
    // with the next, so that one bad object loses only itself, and the load
    // report says the drawing is damaged.
    auto lesenOderUebergehen = [&](Rahmen& r, std::size_t i) {
      vorbelegen();
      try {
        objekt(r);
      } catch (const Abbruch&) {
        ++uebersprungen;
        schaden(int64_t(karteEintraege[i].ort));
      }
    };
    auto ausRahmen = [&](const Gerahmt& g) {
      Rahmen r;
      // Extended data is framed again (its blocks are not kept).
      if (!g.xdaten) wiederherstellen(g, r);
      else if (!rahmen(karteEintraege[g.nr].ort, r)) return;
      lesenOderUebergehen(r, g.nr);
    };
    for (const Gerahmt& g : tabellen) ausRahmen(g);
    platform::Grossfeld<Gerahmt>().swap(tabellen);
    // Model and paper space by the block table, else by their names.
    uint64_t modell = modellKopf, papier = papierKopf;
    for (const Blockkopf& k : bloecke) {
      const std::string n = grossBuchstaben(k.name);
      if (n == "*MODEL_SPACE" && !modell) modell = k.handle;
      else if (n == "*PAPER_SPACE" && !papier) papier = k.handle;
    }
    blockNamenVergeben(modell, papier);
    for (const Gerahmt& g : andereRahmen) ausRahmen(g);
    for (const uint32_t i : andere) {
      Rahmen r;
      if (!rahmen(karteEintraege[i].ort, r)) continue;
      lesenOderUebergehen(r, i);
    }
    // Frames and places are no longer needed: their room is given back
    // before the image is built.
    platform::Grossfeld<Gerahmt>().swap(andereRahmen);
    platform::Grossfeld<uint32_t>().swap(andere);

    TdwgPairs& out = bildPaare;
    // What lies around the entities' records at once: the tables, the
    // blocks, the objects and a little more. The records themselves stay in
    // their store; the image names them in their places (stuecke).
    std::size_t umfang = 65536 + ltypPaare.s.size() + layerPaare.s.size() + stilPaare.s.size() +
                         bemStilPaare.s.size() + objektPaare.s.size() + vportPaare.s.size() + appPaare.s.size() +
                         stilObjekte.s.size() + bloecke.size() * 128;
    // Of the entities' pairs only the paper-space mark after a record and
    // the end of a sequence lie around the records.
    for (const Element& e : elemente) umfang += (e.mode != 2 ? 4 : 0) + (e.kinder != Element::ohneKinder ? 16 : 0);
    out.s.reserve(umfang);
    // Filled at once: in huge pages where it is large, mapped in one go
    // (but for the room left for the header and the like, which may stay
    // empty).
    platform::grossseitenerbitten(out.s.data(), out.s.capacity());
    platform::seitenvorbelegen(out.s.data(), umfang - 65536);
    out.s.assign("AutoCAD Binary DXF\r\n\x1a", 21);
    out.s += '\0';
    out.text(0, "SECTION");
    out.text(2, "HEADER");
    out.text(9, "$ACADVER");
    out.text(1, versionsName());
    out.text(9, "$DWGCODEPAGE");
    out.text(3, "ANSI_" + std::to_string(codePage ? codePage : 1252));
    kopfVariablen(kopfOrt, kopfGroesse, out);
    out.text(0, "ENDSEC");
    out.text(0, "SECTION");
    out.text(2, "TABLES");
    if (!vportPaare.s.empty()) tabelle(out, "VPORT", vportPaare);
    tabelle(out, "LTYPE", ltypPaare);
    tabelle(out, "LAYER", layerPaare);
    tabelle(out, "STYLE", stilPaare);
    if (!appPaare.s.empty()) tabelle(out, "APPID", appPaare);
    tabelle(out, "DIMSTYLE", bemStilPaare);
    TdwgPairs satzPaare;
    for (const Blockkopf& k : bloecke) {
      satzPaare.text(0, "BLOCK_RECORD");
      satzPaare.handle(5, k.handle);
      satzPaare.text(2, k.name);
      if (k.layout) satzPaare.handle(340, k.layout);
    }
    tabelle(out, "BLOCK_RECORD", satzPaare);
    out.text(0, "ENDSEC");

    // Owners of the entities: model and paper space by their modes.
    for (Element& e : elemente) {
      if (e.mode == 2) e.owner = modell;
      else if (e.mode == 1) e.owner = papier;
    }
    // The entities by handle and by owner, each a sorted list: an owner's
    // children stand in the order they were read. Mostly the entities were
    // read in the order of their handles, and often of their owners too:
    // then they are their own list and need no other.
    nachHandle = std::is_sorted(elemente.begin(), elemente.end(),
                                [](const Element& x, const Element& y) { return x.handle < y.handle; });
    nachBesitzer = std::is_sorted(elemente.begin(), elemente.end(),
                                  [](const Element& x, const Element& y) { return x.owner < y.owner; });
    if (!nachHandle) {
      elementIndex.reserve(elemente.size());
      for (std::size_t i = 0; i < elemente.size(); ++i) elementIndex.emplace_back(elemente[i].handle, i);
      if (!std::is_sorted(elementIndex.begin(), elementIndex.end()))
        std::sort(elementIndex.begin(), elementIndex.end());
    }
    if (!nachBesitzer) {
      kinder.reserve(elemente.size());
      for (std::size_t i = 0; i < elemente.size(); ++i) kinder.emplace_back(elemente[i].owner, i);
      if (!std::is_sorted(kinder.begin(), kinder.end())) std::sort(kinder.begin(), kinder.end());
    }

    out.text(0, "SECTION");
    out.text(2, "BLOCKS");
    for (const Blockkopf& k : bloecke) {
      out.text(0, "BLOCK");
      if (k.blockEnt) out.handle(5, k.blockEnt);
      out.handle(330, k.handle);
      // The blocks of paper spaces say so; the layouts find them by that.
      if (grossBuchstaben(k.name).starts_with("*PAPER_SPACE")) out.i16(67, 1);
      out.text(8, k.blockLayer);
      out.text(2, k.name);
      out.i16(70, k.flags & ~64);
      out.punkt(10, k.basis);
      out.text(3, k.name);
      if (!k.pfad.empty()) out.text(1, k.pfad);
      if (k.handle != modell && k.handle != papier) ausgeben(out, k.handle, k.first, false, 0, k.liste);
      out.text(0, "ENDBLK");
      if (k.endEnt) out.handle(5, k.endEnt);
      out.text(8, k.endLayer);
    }
    out.text(0, "ENDSEC");
    out.text(0, "SECTION");
    out.text(2, "ENTITIES");
    for (const uint64_t raum : {modell, papier})
      if (const Blockkopf* k = kopfVon(raum)) ausgeben(out, raum, k->first, raum == papier, 0, k->liste);
    out.text(0, "ENDSEC");
    out.text(0, "SECTION");
    out.text(2, "OBJECTS");
    // The dictionaries: the root (the one without owner) first, since the
    // DXF reader takes the first dictionary with entries for it.
    std::stable_partition(woerterbuecher.begin(), woerterbuecher.end(),
                          [](const TdwgWoerterbuch& w) { return w.Besitzer == 0 && !w.Eintraege.empty(); });
    const bool wurzelDa = !woerterbuecher.empty() && woerterbuecher.front().Besitzer == 0 &&
                          !woerterbuecher.front().Eintraege.empty();
    for (const TdwgWoerterbuch& w : woerterbuecher)
      if (wurzelDa) DwgWoerterbuchPaare(out, w);
    if (!layouts.empty() && !wurzelDa) {
      // Without the drawing's own: a root dictionary and its layout
      // dictionary, under handles no object of the file has.
      const uint64_t wurzel = freierHandle(), liste = wurzel + 1;
      out.text(0, "DICTIONARY");
      out.handle(5, wurzel);
      out.text(100, "AcDbDictionary");
      out.text(3, "ACAD_LAYOUT");
      out.handle(350, liste);
      out.text(0, "DICTIONARY");
      out.handle(5, liste);
      out.handle(330, wurzel);
      out.text(100, "AcDbDictionary");
      for (const auto& [n, h] : layouts) {
        out.text(3, n);
        out.handle(350, h);
      }
    }
    out.s += objektPaare.s;
    out.s += stilObjekte.s;
    mlStileAusgeben(out);
    out.text(0, "ENDSEC");

    out.text(0, "EOF");
    stueckSchliessen();
    erg.Entities = ausgegeben;
    erg.Skipped = uebersprungen;
    erg.Damaged = beschaedigt;
    erg.DamageOffset = schadenOrt;
  }

  // The image read: the pairs around the records (bildPaare) and the
  // records' store (elementPaare), in the order of the pieces.
  struct Stueck {
    bool ausSpeicher;  // from the records' store, else from bildPaare
    std::size_t ab, laenge;
  };
  TdwgPairs bildPaare;
  std::vector<Stueck> stuecke;
  // The records of the entities, one after the other (Element::paareAb).
  TdwgPairs elementPaare;

  // The pieces as views of the two buffers.
  static std::vector<std::string_view> ansichten(const std::vector<Stueck>& stuecke, std::string_view bild,
                                                 std::string_view speicher) {
    std::vector<std::string_view> v;
    v.reserve(stuecke.size());
    for (const Stueck& t : stuecke)
      v.emplace_back((t.ausSpeicher ? speicher : bild).data() + t.ab, t.laenge);
    return v;
  }

 private:
  struct Abbruch {};

  std::span<const uint8_t> datei;
  TdwgBild bild;
  std::span<const uint8_t> b;
  uint8_t rel;
  int codePage = 0;
  uint64_t kopfOrt = 0, kopfGroesse = 0;
  int messung = -1;
  // The current layer, text style, line type and dimension style of the
  // header, by handle.
  uint64_t kopfLayer = 0, kopfStil = 0, kopfLtyp = 0, kopfBemStil = 0, kopfBemText = 0;
  // The arrow blocks: leader, arrow, first and second arrow.
  uint64_t kopfPfeile[4] = {};
  std::unique_ptr<TkxSegmentedFile> datenSpeicher;
  std::vector<int32_t> klassenTypen;  // class number - 500 -> type
  // From R2007 on: the classes the reader knows, by their upper-cased class
  // names (not their DXF names), to their numbers.
  std::unordered_map<std::string, int32_t> klassenNachName;
  // The object map, by handle; in the memory of large arrays, as the frames.
  platform::Grossfeld<Eintrag> karteEintraege;
  std::unordered_map<uint64_t, std::string> layerNamen, ltypNamen, stilNamen, bemStilNamen, blockNamen;
  std::unordered_map<uint64_t, bool> stilIstForm;
  std::vector<Blockkopf> bloecke;
  std::vector<uint64_t> blockFolge;
  std::vector<std::pair<std::string, uint64_t>> layouts;
  uint64_t modellKopf = 0, papierKopf = 0;
  std::unordered_map<uint64_t, std::size_t> blockIndex;
  // BLOCK and ENDBLK entities by handle: their layers.
  std::unordered_map<uint64_t, std::string> blockEntLayer;
  // The entities read; in the memory of large arrays, which gives a large
  // list back to the system when the reader ends and a smaller one to the
  // cells of the drawing built next, where the heap would keep a hole that
  // the drawing does not fill.
  platform::Grossfeld<Element> elemente;
  // The lists of owned entities of all elements, one after the other.
  std::vector<uint64_t> besitzListen;
  // The children of the entities that have them (Element::kinder).
  std::vector<Kinderangabe> kinderAngaben;
  // (handle, entity) and (owner, entity), sorted; each only where the
  // entities themselves are not in that order (nachHandle, nachBesitzer).
  // An entity's handle is its own: no two entities have the same.
  std::vector<std::pair<uint64_t, std::size_t>> elementIndex;
  std::vector<std::pair<uint64_t, std::size_t>> kinder;
  bool nachHandle = false, nachBesitzer = false;
  // The entity of a handle, or none; `vermutet` is the entity it is looked
  // for first.
  const Element* elementVon(uint64_t h, std::size_t& nr, std::size_t vermutet = SIZE_MAX) const {
    if (nachHandle) {
      if (vermutet < elemente.size() && elemente[vermutet].handle == h) {
        nr = vermutet;
        return &elemente[nr];
      }
      const auto i = std::lower_bound(elemente.begin(), elemente.end(), h,
                                      [](const Element& e, uint64_t x) { return e.handle < x; });
      if (i == elemente.end() || i->handle != h) return nullptr;
      nr = std::size_t(i - elemente.begin());
      return &*i;
    }
    const auto i = std::lower_bound(elementIndex.begin(), elementIndex.end(), std::pair<uint64_t, std::size_t>(h, 0));
    if (i == elementIndex.end() || i->first != h) return nullptr;
    nr = i->second;
    return &elemente[nr];
  }
  // The entities an owner owns, in the order they were read: their places
  // in `elemente` from `kinder[von]` to `kinder[bis - 1]`, or from `von` to
  // `bis - 1` themselves where the entities are in the order of their owners.
  std::pair<std::size_t, std::size_t> kinderVon(uint64_t owner) const {
    if (nachBesitzer) {
      const auto v = std::lower_bound(elemente.begin(), elemente.end(), owner,
                                      [](const Element& e, uint64_t x) { return e.owner < x; });
      const auto b = std::upper_bound(v, elemente.end(), owner,
                                      [](uint64_t x, const Element& e) { return x < e.owner; });
      return {std::size_t(v - elemente.begin()), std::size_t(b - elemente.begin())};
    }
    const auto v = std::lower_bound(kinder.begin(), kinder.end(), std::pair<uint64_t, std::size_t>(owner, 0));
    const auto b = std::lower_bound(v, kinder.end(), std::pair<uint64_t, std::size_t>(owner, SIZE_MAX));
    return {std::size_t(v - kinder.begin()), std::size_t(b - kinder.begin())};
  }
  std::size_t kind(std::size_t k) const { return nachBesitzer ? k : kinder[k].second; }
  // Each call of ausgeben marks the children it has taken with a number of
  // its own.
  uint32_t sammelLauf = 0;
  Handlemenge gelesen;
  TdwgPairs ltypPaare, layerPaare, stilPaare, bemStilPaare, objektPaare, vportPaare, appPaare;
  std::unordered_map<uint64_t, std::string> appNamen, mlStilNamen;
  // The named colours by handle; the dictionaries in their order; the
  // table styles as DXF pairs.
  std::unordered_map<uint64_t, TdwgBuchfarbe> buchFarben;
  std::vector<TdwgWoerterbuch> woerterbuecher;
  TdwgPairs stilObjekte;
  // The line types by their place in the line-type table (multiline styles
  // name them so).
  std::vector<uint64_t> ltypFolge;
  struct MLStil {
    uint64_t handle = 0;
    std::string name, beschreibung;
    int flags = 0;
    TkxColorCAD farbe{0, 256};
    double winkel1 = 0, winkel2 = 0;
    struct Linie {
      double abstand;
      TkxColorCAD farbe;
      int ltyp;
    };
    std::vector<Linie> linien;
  };
  std::vector<MLStil> mlStile;

 public:
  // Shapes: their number and text style, which the pairs do not carry.
  struct Form {
    uint64_t handle;
    int nummer;
    std::string stil;
  };
  std::vector<Form> formen;

 private:
  int32_t uebersprungen = 0, ausgegeben = 0;
  bool beschaedigt = false;
  int64_t schadenOrt = -1;

  uint32_t rl(std::size_t p) const {
    if (p + 4 > b.size()) return 0;
    return uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 3]) << 24;
  }

  void schaden(int64_t at) {
    if (!beschaedigt) schadenOrt = at;
    beschaedigt = true;
  }

  // A handle beyond those of the file.
  uint64_t freierHandle() const { return (karteEintraege.empty() ? 0 : karteEintraege.back().handle) + 0x100; }

  std::string versionsName() const {
    switch (rel) {
      case dwgR13: return "AC1012";
      case dwgR14: return "AC1014";
      case dwgR2000: return "AC1015";
      case dwgR2004: return "AC1018";
      case dwgR2007: return "AC1021";
      case dwgR2010: return "AC1024";
      default: return "AC1027";
    }
  }

  // ------------------------------------------------------------ header

  void messungLesen(uint32_t ort, uint32_t groesse, bool vorlage) {
    TdwgBitCursor c(b.data() + ort, groesse);
    if (!vorlage) {
      if (groesse >= 4) messung = ReadRL(c) != 0 ? 1 : 0;
      return;
    }
    // The template: its description (UTF-16, perhaps empty), then the
    // measurement.
    const uint32_t n = uint16_t(ReadRS(c));
    if (uint64_t(groesse) < 2 * uint64_t(n) + 4) return;
    AdvanceBits(c, uint64_t(n) * 16);
    messung = ReadRS(c) != 0 ? 1 : 0;
  }

  // The drawing's header variables: the values the entity model uses are
  // kept as the DXF header's variables, the others stepped over in their
  // order. A section without its start mark, or one whose values run past
  // its end, gives nothing but the measurement.
  void kopfVariablen(uint64_t ort, uint64_t groesse, TdwgPairs& out) {
    static constexpr uint8_t marke[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                          0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
    if (messung >= 0) {
      out.text(9, "$MEASUREMENT");
      out.i16(70, messung);
    }
    if (groesse < 24 || std::memcmp(b.data() + ort, marke, 16) != 0) return;
    const uint32_t n = rl(std::size_t(ort) + 16);
    std::size_t p = std::size_t(ort) + 20;
    if (rel >= dwgR2010 && datei.size() > 11 && datei[11] > 3) p += 4;
    if (n < 4 || p + n > ort + groesse) return;
    Rahmen r;
    r.start = b.data() + p;
    r.groesse = n;
    r.c = TdwgBitCursor(r.start, n);
    if (rel >= dwgR2007) {
      // The texts and handles stand in streams of their own.
      r.bitGroesse = uint32_t(ReadRL(r.c));
      textStrom(r);
      r.h = TdwgBitCursor(r.start, r.groesse, r.bitGroesse);
    }
    TdwgBitCursor& c = r.c;
    auto bits = [&](unsigned k) { AdvanceBits(c, k); };
    auto bs = [&](int k) {
      for (int i = 0; i < k; ++i) (void)ReadBS(c);
    };
    auto bd = [&](int k) {
      for (int i = 0; i < k; ++i) (void)ReadBD(c);
    };
    auto bl = [&](int k) {
      for (int i = 0; i < k; ++i) (void)ReadBL(c);
    };
    auto text = [&]() { return rel >= dwgR2007 ? ReadTU(r.s) : ReadT(c); };
    auto hnd = [&]() {
      uint8_t code = 0;
      return ReadHandleRef(rel >= dwgR2007 ? r.h : c, code, 0);
    };
    auto hnds = [&](int k) {
      for (int i = 0; i < k; ++i) (void)hnd();
    };
    // A colour: from R2004 on an index 0 is a true colour with its names.
    auto farbe = [&]() -> TkxColorCAD {
      const int32_t i = ReadBS(c);
      if (rel < dwgR2004 || (i >= 1 && i <= 4095)) return TkxColorCAD(0, i);
      if (i > 4095) return ReadEntityColorFlags(i, c);
      const uint32_t wert = uint32_t(ReadBL(c));
      const uint8_t flags = ReadRC(c);
      if (flags & 1) (void)text();
      if (flags & 2) (void)text();
      switch (wert >> 24) {
        case 0xC1: return TkxColorCAD(0, 0);
        case 0xC2: return TkxColorCAD(1, int32_t((wert & 0xFF) << 16 | (wert & 0xFF00) | (wert >> 16 & 0xFF)));
        case 0xC3: return TkxColorCAD(0, int32_t(wert & 0xFFFFFF));
        default: return TkxColorCAD(0, 256);
      }
    };
    const bool frueh = rel <= dwgR14;
    TdwgPairs k;
    auto real = [&](const char* name, double v) {
      k.text(9, name);
      k.real(40, v);
    };
    auto ganz = [&](const char* name, int v, int code = 70) {
      k.text(9, name);
      k.i16(code, v);
    };
    auto punkt = [&](const char* name, const TFPoint& v) {
      k.text(9, name);
      k.punkt(10, v);
    };
    auto farbePaar = [&](const char* name, const TkxColorCAD& f) {
      k.text(9, name);
      k.i16(62, f.Kind == 0 ? f.Value : 256);
    };

    if (rel >= dwgR2013) (void)ReadBLL(c);
    bd(4);
    for (int i = 0; i < 4; ++i) (void)text();
    bl(2);
    if (frueh) bs(1);
    if (rel <= dwgR2000) hnds(1);
    bits(15 + (frueh ? 5 : 0) + (rel >= dwgR2004 ? 1 : 0));
    ganz("$TILEMODE", ReadB(c));
    bits(4 + (frueh ? 1 : 0));
    bs(frueh ? 2 : 1);
    bs(frueh ? 6 : 5);
    ganz("$ATTMODE", ReadBS(c));
    if (frueh) bs(1);
    ganz("$PDMODE", ReadBS(c));
    if (frueh) bs(1);
    if (rel >= dwgR2004) bl(3);
    bs(16);
    bs(1);  // ISOLINES
    bs(2);
    real("$LTSCALE", ReadBD(c));
    real("$TEXTSIZE", ReadBD(c));
    bd(2);
    real("$FILLETRAD", ReadBD(c));
    bd(2);
    real("$PDSIZE", ReadBD(c));
    bd(12);
    real("$CELTSCALE", ReadBD(c));
    (void)text();
    bl(8);
    if (rel >= dwgR2004) bl(3);
    farbePaar("$CECOLOR", farbe());
    {
      uint8_t code = 0;
      k.text(9, "$HANDSEED");
      k.handle(5, ReadHandleRef(c, code, 0));
    }
    kopfLayer = hnd();
    kopfStil = hnd();
    kopfLtyp = hnd();
    if (rel >= dwgR2007) hnds(1);
    kopfBemStil = hnd();
    hnds(1);
    if (rel >= dwgR2000) bd(1);
    for (int raum = 0; raum < 2; ++raum) {
      const TFPoint basis = Read3BD(c), min = Read3BD(c), max = Read3BD(c);
      (void)Read2RD(c);
      (void)Read2RD(c);
      bd(1);
      const TFPoint org = Read3BD(c), x = Read3BD(c), y = Read3BD(c);
      hnds(1);
      if (rel >= dwgR2000) {
        hnds(1);
        bs(1);
        hnds(1);
        for (int i = 0; i < 6; ++i) (void)Read3BD(c);
      }
      // Model space (the second) is the drawing's.
      if (raum == 1) {
        punkt("$INSBASE", basis);
        punkt("$EXTMIN", min);
        punkt("$EXTMAX", max);
        punkt("$UCSORG", org);
        punkt("$UCSXDIR", x);
        punkt("$UCSYDIR", y);
      }
    }
    if (frueh) {
      bits(2);
      ganz("$DIMTIH", ReadB(c));
      ganz("$DIMTOH", ReadB(c));
      ganz("$DIMSE1", ReadB(c));
      ganz("$DIMSE2", ReadB(c));
      ganz("$DIMALT", ReadB(c));
      bits(1);
      ganz("$DIMSAH", ReadB(c));
      ganz("$DIMTIX", ReadB(c));
      bits(17);
      ganz("$DIMSD1", ReadB(c));
      ganz("$DIMSD2", ReadB(c));
      bits(49);
      ganz("$DIMTAD", ReadRC(c));
      bs(2);
      ganz("$DIMDEC", ReadBS(c));
      bs(3);
      hnds(1);
    } else {
      k.text(9, "$DIMPOST");
      k.text(1, text());
      k.text(9, "$DIMAPOST");
      k.text(1, text());
    }
    real("$DIMSCALE", ReadBD(c));
    real("$DIMASZ", ReadBD(c));
    real("$DIMEXO", ReadBD(c));
    bd(1);
    real("$DIMEXE", ReadBD(c));
    bd(4);
    if (rel >= dwgR2007) {
      bd(2);
      bs(1);
      (void)farbe();
    }
    if (!frueh) {
      bits(2);
      ganz("$DIMTIH", ReadB(c));
      ganz("$DIMTOH", ReadB(c));
      ganz("$DIMSE1", ReadB(c));
      ganz("$DIMSE2", ReadB(c));
      ganz("$DIMTAD", ReadBS(c));
      bs(2);
    }
    if (rel >= dwgR2007) bs(1);
    real("$DIMTXT", ReadBD(c));
    bd(1);  // DIMCEN
    bd(1);
    real("$DIMALTF", ReadBD(c));
    real("$DIMLFAC", ReadBD(c));
    bd(2);
    real("$DIMGAP", ReadBD(c));
    if (!frueh) {
      bd(1);
      ganz("$DIMALT", ReadB(c));
      bs(1);
      bits(1);
      ganz("$DIMSAH", ReadB(c));
      ganz("$DIMTIX", ReadB(c));
      bits(1);
    } else {
      k.text(9, "$DIMPOST");
      k.text(1, text());
      k.text(9, "$DIMAPOST");
      k.text(1, text());
      for (const char* name : {"$DIMBLK", "$DIMBLK1", "$DIMBLK2"}) {
        k.text(9, name);
        k.text(1, text());
      }
    }
    farbePaar("$DIMCLRD", farbe());
    farbePaar("$DIMCLRE", farbe());
    farbePaar("$DIMCLRT", farbe());
    if (!frueh) {
      bs(1);
      ganz("$DIMDEC", ReadBS(c));
      bs(9);
      ganz("$DIMSD1", ReadB(c));
      ganz("$DIMSD2", ReadB(c));
      bs(4);
      bits(1);
      bs(1);
      if (rel >= dwgR2007) bits(1);
      // R2010 on: the text direction, the sub-unit factors and suffixes.
      if (rel >= dwgR2010) {
        bits(1);
        bd(1);
        (void)text();
        bd(1);
        (void)text();
      }
      // The dimension text style and the arrow blocks, by handle.
      kopfBemText = hnd();
      for (uint64_t& h : kopfPfeile) h = hnd();
      if (rel >= dwgR2007) hnds(3);
      ganz("$DIMLWD", ReadBS(c), 370);
      ganz("$DIMLWE", ReadBS(c), 370);
    }
    hnds(12 + (rel <= dwgR2000 ? 1 : 0));
    if (!frueh) {
      bs(2);
      (void)text();
      (void)text();
      hnds(3 + (rel >= dwgR2004 ? 2 : 0) + (rel >= dwgR2007 ? 1 : 0) + (rel >= dwgR2013 ? 1 : 0));
      const int32_t flags = ReadBL(c);
      ganz("$CELWEIGHT", linienBreite(flags & 0x1F), 370);
      ganz("$INSUNITS", ReadBS(c));
    }
    // Values that ran past the section are none.
    if (c.PastEnd() || (rel >= dwgR2007 && c.Pos > r.bitGroesse)) return;
    // The current styles by the names of their entries.
    const struct {
      const char* Name;
      int Code;
      const std::unordered_map<uint64_t, std::string>& Namen;
      uint64_t Handle;
    } aktuell[] = {{"$CLAYER", 8, layerNamen, kopfLayer},
                   {"$CELTYPE", 6, ltypNamen, kopfLtyp},
                   {"$TEXTSTYLE", 7, stilNamen, kopfStil},
                   {"$DIMSTYLE", 2, bemStilNamen, kopfBemStil}};
    for (const auto& a : aktuell)
      if (const auto it = a.Namen.find(a.Handle); it != a.Namen.end()) {
        k.text(9, a.Name);
        k.text(a.Code, it->second);
      }
    if (!frueh) {
      if (const auto it = stilNamen.find(kopfBemText); it != stilNamen.end()) {
        k.text(9, "$DIMTXSTY");
        k.text(7, it->second);
      }
      // Arrows: a null handle is the default arrow (an empty name).
      const char* pfeile[4] = {"$DIMLDRBLK", "$DIMBLK", "$DIMBLK1", "$DIMBLK2"};
      for (int i = 0; i < 4; ++i) {
        const auto it = blockNamen.find(kopfPfeile[i]);
        if (kopfPfeile[i] && it == blockNamen.end()) continue;
        k.text(9, pfeile[i]);
        k.text(1, kopfPfeile[i] ? it->second : std::string());
      }
    }
    out.s += k.s;
  }

  // The data storage of R2013 drawings; one that cannot be read is damage,
  // the drawing loads without it.
  void datenSpeicherOeffnen(uint32_t ort, uint32_t groesse) {
    try {
      datenSpeicher = std::make_unique<TkxSegmentedFile>(b.subspan(ort, groesse));
      datenSpeicher->Open();
    } catch (const TkxDataSegFileError&) {
      datenSpeicher.reset();
      schaden(ort);
    }
  }

  static void tabelle(TdwgPairs& out, const char* name, const TdwgPairs& inhalt) {
    out.text(0, "TABLE");
    out.text(2, name);
    out.i16(70, 0);
    out.s += inhalt.s;
    out.text(0, "ENDTAB");
  }

  // ------------------------------------------------------------ structure

  void klassen(uint64_t ort, uint64_t groesse) {
    if (rel >= dwgR2007) return klassen2007(ort, groesse);
    static constexpr uint8_t marke[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                          0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
    if (groesse < 40 || std::memcmp(b.data() + ort, marke, 16) != 0) return;
    const uint32_t n = rl(std::size_t(ort) + 16);
    if (n < 20 || n > groesse - 20) return;
    TdwgBitCursor c(b.data() + ort + 20, n);
    const uint64_t ende = uint64_t(n) * 8 - 20;
    if (rel >= dwgR2004) AdvanceBits(c, 35);
    while (c.Pos < ende) {
      const int32_t nr = ReadBS(c);
      (void)ReadBS(c);
      (void)ReadT(c);
      (void)ReadT(c);
      const std::string dxfName = grossBuchstaben(ReadT(c));
      (void)ReadB(c);
      const int32_t art = ReadBS(c);
      if (rel >= dwgR2004) {
        (void)ReadBL(c);
        for (int i = 0; i < 4; ++i) (void)ReadBS(c);
      }
      if (c.PastEnd()) break;
      if (nr < 500 || nr > 500 + 4096) continue;
      int32_t typ = -1;
      for (const KlassenName& k : klassenNamen)
        if (dxfName == k.name) typ = k.typ;
      // Entities of classes the reader does not know are drawn by their
      // graphics, as proxies.
      if (typ < 0 && art == 498) typ = tProxy;
      if (klassenTypen.size() <= std::size_t(nr - 500)) klassenTypen.resize(std::size_t(nr - 500) + 1, -1);
      klassenTypen[std::size_t(nr - 500)] = typ;
    }
  }

  // From R2007 on the names stand in a stream of their own at the end of
  // the classes, found as an object's texts are: by the size in bits.
  void klassen2007(uint64_t ort, uint64_t groesse) {
    static constexpr uint8_t marke[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                          0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
    if (groesse < 40 || std::memcmp(b.data() + ort, marke, 16) != 0) return;
    const uint32_t n = rl(std::size_t(ort) + 16);
    std::size_t p = std::size_t(ort) + 20;
    if (rel >= dwgR2010 && datei.size() > 11 && datei[11] > 3) p += 4;
    if (n < 8 || p + n > ort + groesse) return;
    Rahmen r;
    r.start = b.data() + p;
    r.groesse = n;
    r.c = TdwgBitCursor(r.start, n);
    r.bitGroesse = uint32_t(ReadRL(r.c));
    textStrom(r);
    const uint64_t ende = std::min<uint64_t>(r.bitGroesse, uint64_t(n) * 8);
    (void)ReadBS(r.c);
    AdvanceBits(r.c, 17);
    while (r.c.Pos < ende && !r.s.PastEnd()) {
      const int32_t nr = ReadBS(r.c);
      (void)ReadBS(r.c);
      (void)ReadTU(r.s);
      const std::string klassenName = grossBuchstaben(ReadTU(r.s));
      const std::string dxfName = grossBuchstaben(ReadTU(r.s));
      (void)ReadB(r.c);
      const int32_t art = ReadBS(r.c);
      (void)ReadBL(r.c);
      for (int i = 0; i < 4; ++i) (void)ReadBS(r.c);
      if (r.c.PastEnd()) break;
      if (nr < 500 || nr > 500 + 4096) continue;
      int32_t typ = -1;
      for (const KlassenName& k : klassenNamen)
        if (dxfName == k.name) typ = k.typ;
      // Entities of classes the reader does not know are drawn by their
      // graphics, as proxies.
      if (typ < 0 && art == 498) typ = tProxy;
      if (klassenTypen.size() <= std::size_t(nr - 500)) klassenTypen.resize(std::size_t(nr - 500) + 1, -1);
      klassenTypen[std::size_t(nr - 500)] = typ;
      // Objects stored as proxies name their class by this name.
      if (typ >= 0 && typ != tProxy && !klassenName.empty()) klassenNachName.emplace(klassenName, nr);
    }
  }

  void objektKarte(uint64_t ort, uint64_t groesse, uint64_t basis) {
    const uint8_t* p = b.data() + ort;
    const uint8_t* ende = p + groesse;
    // An entry takes two bytes at least.
    karteEintraege.reserve(std::size_t(groesse / 2));
    while (ende - p >= 2) {
      const uint8_t* q = p;
      const uint16_t n = ReadRSBigEndian(q, ende);
      if (n <= 2) break;
      const uint8_t* stop = p + std::min<std::ptrdiff_t>(n, ende - p);
      uint64_t handle = 0;
      int64_t lage = int64_t(basis);
      while (q < stop) {
        handle += ReadUnsignedMC(q, stop);
        lage += ReadSignedMC(q, stop);
        if (lage >= 0 && uint64_t(lage) < b.size()) karteEintraege.push_back({handle, uint64_t(lage)});
        else schaden(lage);
      }
      p = stop + 2;
    }
    // Mostly in order already: sorted only when not.
    const auto kleiner = [](const Eintrag& x, const Eintrag& y) { return x.handle < y.handle; };
    if (!std::is_sorted(karteEintraege.begin(), karteEintraege.end(), kleiner))
      std::stable_sort(karteEintraege.begin(), karteEintraege.end(), kleiner);
    // One object per handle: a later entry (of a later map section) wins.
    const auto gleich = [](const Eintrag& x, const Eintrag& y) { return x.handle == y.handle; };
    if (std::adjacent_find(karteEintraege.begin(), karteEintraege.end(), gleich) == karteEintraege.end()) return;
    platform::Grossfeld<Eintrag> eins;
    eins.reserve(karteEintraege.size());
    for (const Eintrag& e : karteEintraege) {
      if (!eins.empty() && eins.back().handle == e.handle) eins.back() = e;
      else eins.push_back(e);
    }
    karteEintraege = std::move(eins);
  }

  // The type a class number stands for (-1: none the reader knows).
  int32_t klassenTyp(int32_t Nummer) const {
    const std::size_t k = std::size_t(Nummer - 500);
    return Nummer >= 500 && k < klassenTypen.size() ? klassenTypen[k] : -1;
  }

  // What framing an object found, kept between the walks over the objects:
  // its place in the object map, its type and handle, where its main data
  // and its texts go on and where its handle data begins.
  struct Gerahmt {
    std::size_t nr;
    const uint8_t* start;
    uint64_t cPos, sPos, handle;
    uint32_t groesse, bitGroesse;
    int32_t typ;
    bool bitGroesseDa, xdaten;
  };
  static Gerahmt merken(std::size_t nr, const Rahmen& r) {
    return Gerahmt{nr,          r.start, r.c.Pos,        r.s.Pos,         r.handle, r.groesse,
                   r.bitGroesse, r.typ,   r.bitGroesseDa, !r.xdaten.empty()};
  }
  // The frame as rahmen() left it (an object without extended data).
  void wiederherstellen(const Gerahmt& g, Rahmen& r) const {
    r.start = g.start;
    r.groesse = g.groesse;
    r.c = TdwgBitCursor(g.start, g.groesse, g.cPos);
    if (rel >= dwgR2007) r.s = TdwgBitCursor(g.start, g.groesse, g.sPos);
    r.typ = g.typ;
    r.handle = g.handle;
    r.bitGroesse = g.bitGroesse;
    r.bitGroesseDa = g.bitGroesseDa;
  }

  // Frames the object at the location: size, type, handle, extended data.
  bool rahmen(uint64_t ort, Rahmen& r) {
    if (ort >= b.size()) return false;
    const uint8_t* p = b.data() + ort;
    const uint8_t* e = b.data() + b.size();
    const int32_t groesse = ReadMS(p, e);
    if (groesse <= 0 || groesse > e - p) {
      schaden(int64_t(ort));
      return false;
    }
    r.start = p;
    r.groesse = uint32_t(groesse);
    r.c = TdwgBitCursor(p, uint64_t(groesse));
    if (rel >= dwgR2010) {
      // The size of the handle data in bits, then the type in its short form.
      // The stated size counts the bytes after this number.
      uint64_t hGroesse = 0;
      unsigned k = 0;
      while (k < 10) {
        const uint8_t x = ReadRC(r.c);
        hGroesse |= uint64_t(x & 0x7F) << (7 * k++);
        if (!(x & 0x80)) break;
      }
      if (hGroesse > uint64_t(groesse) * 8 || uint64_t(groesse) + k > uint64_t(e - p)) {
        schaden(int64_t(ort));
        return false;
      }
      r.groesse = uint32_t(groesse) + k;
      r.c = TdwgBitCursor(p, r.groesse, uint64_t(k) * 8);
      r.bitGroesse = uint32_t(uint64_t(k) * 8 + uint64_t(groesse) * 8 - hGroesse);
      r.bitGroesseDa = true;
      switch (ReadBB(r.c)) {
        case 0: r.typ = ReadRC(r.c); break;
        case 1: r.typ = ReadRC(r.c) + 0x1F0; break;
        default: r.typ = ReadRS(r.c) & 0xFFFF;
      }
    } else {
      r.typ = ReadBS(r.c);
    }
    const int32_t roh = r.typ;
    if (r.typ >= 500) r.typ = klassenTyp(r.typ);
    else if (r.typ == 498) r.typ = tProxy;
    if (rel >= dwgR2000 && rel <= dwgR2007) {
      r.bitGroesse = uint32_t(ReadRL(r.c));
      r.bitGroesseDa = true;
    }
    if (rel >= dwgR2007) textStrom(r);
    if (rel == dwgR2007 && (roh == 498 || roh == 499)) {
      // An R2007 object stored as a proxy names its class by the second
      // text of its own; a class the reader knows reads it as its own.
      // The class's data reads its texts from the start again.
      (void)ReadTU(r.s);
      auto k = klassenNachName.find(grossBuchstaben(ReadTU(r.s)));
      if (k != klassenNachName.end()) r.typ = klassenTyp(k->second);
      textStrom(r);
    }
    uint8_t code = 0;
    r.handle = ReadHandleRef(r.c, code, 0);
    // Extended entity data: its blocks are noted here and decoded with the
    // entity (the names of their applications are known by then).
    for (int i = 0; i < 4096; ++i) {
      const int32_t n = ReadBS(r.c);
      if (n <= 0 || r.c.PastEnd()) break;
      const uint64_t app = ReadHandleRef(r.c, code, 0);
      r.xdaten.push_back({app, r.c.Pos, uint64_t(n) * 8});
      AdvanceBits(r.c, uint64_t(n) * 8);
    }
    if (r.c.PastEnd()) {
      schaden(int64_t(ort));
      return false;
    }
    return true;
  }

  // From R2007 on the texts of an object stand apart, before its handles:
  // a flag bit at their end says whether there are any, a size before it
  // how many bits they take.
  void textStrom(Rahmen& r) {
    r.s = TdwgBitCursor(r.start, r.groesse, uint64_t(r.groesse) * 8 + 8);
    uint64_t ende = r.bitGroesse;
    if (ende == 0 || ende > uint64_t(r.groesse) * 8) return;
    TdwgBitCursor c(r.start, r.groesse, ende - 1);
    if (!ReadB(c) || ende < 17) return;
    ende -= 17;
    c.Pos = ende;
    uint64_t n = uint16_t(ReadRS(c));
    if (n & 0x8000) {
      if (ende < 16) return;
      ende -= 16;
      c.Pos = ende;
      n = (n & 0x7FFF) | (uint64_t(uint16_t(ReadRS(c))) << 15);
    }
    if (n > ende) return;
    r.s.Pos = ende - n;
  }

  std::string txt(Rahmen& r) { return rel >= dwgR2007 ? ReadTU(r.s) : ReadT(r.c); }
  std::string steuerTxt(Rahmen& r) {
    std::string s = txt(r), t;
    for (char ch : s) {
      if (ch == '\t') t += "^I";
      else if (ch == '\n') t += "^J";
      else t += ch;
    }
    return t;
  }

  void handleStart(Rahmen& r) {
    r.h = TdwgBitCursor(r.start, r.groesse, r.bitGroesse);
    if (r.h.PastEnd() || r.bitGroesse == 0) throw Abbruch{};
  }

  uint64_t hd(Rahmen& r) {
    uint8_t code = 0;
    return ReadHandleRef(r.h, code, r.handle);
  }

  // The common data of objects that are not entities; gives the owner.
  uint64_t objektKopf(Rahmen& r) {
    if (rel <= dwgR14) {
      r.bitGroesse = uint32_t(ReadRL(r.c));
      r.bitGroesseDa = true;
    }
    const int32_t reaktoren = ReadBL(r.c);
    bool xdic = true;
    if (rel >= dwgR2004) xdic = !ReadB(r.c);
    if (rel >= dwgR2013) (void)ReadB(r.c);
    handleStart(r);
    const uint64_t besitzer = hd(r);
    for (int32_t i = 0; i < reaktoren && i < 4096 && !r.h.PastEnd(); ++i) (void)hd(r);
    if (xdic) (void)hd(r);
    return besitzer;
  }

  // Table entry: common data, name and flags (as DXF group 70).
  int eintragKopf(Rahmen& r, std::string& name) {
    objektKopf(r);
    name = txt(r);
    if (rel >= dwgR2007) return ReadBS(r.c) & 0x50;
    int flags = 0;
    if (ReadB(r.c)) flags |= 64;
    (void)ReadBS(r.c);
    if (ReadB(r.c)) flags |= 16;
    return flags;
  }

  // ------------------------------------------------------------ objects

  void objekt(Rahmen& r) {
    if (!gelesen.insert(r.handle)) return;
    switch (r.typ) {
      case tLayer: return layer(r);
      case tLType: return linienTyp(r);
      case tStyle: return stil(r);
      case tDimStyle: return bemStil(r);
      case tBlockHeader: return blockKopf(r);
      case tBlockControl: return blockListe(r);
      case tLayout: return layout(r);
      case tLTypeControl: return ltypListe(r);
      case tVPort: return vport(r);
      case tAppId: return appId(r);
      case tMLineStyle: return mlStil(r);
      case tImageDef:
      case tRasterVars:
      case tWipeoutVars:
      case tSortEnts: return bildObjekt(r);
      case tDbColor: return buchFarbe(r);
      case tDictionary: return woerterbuch(r);
      case tTableStyle: return tabellenStil(r);
      case tPlotSettings: return plotEinstellungen(r);
      default: break;
    }
    if (istElement(r.typ)) return element(r);
  }

  // The objects read before all others: table entries and the like.
  static bool istTabelle(int32_t t) {
    return t == tLayer || t == tLType || t == tStyle || t == tDimStyle || t == tBlockHeader || t == tBlockControl ||
           t == tLTypeControl || t == tVPort || t == tAppId || t == tMLineStyle || t == tDbColor;
  }

  static bool istElement(int32_t t) {
    return (t >= tText && t <= tMLine && t != tDictionary && t != 9) || t == tLWPolyline || t == tHatch ||
           t == tAcadTable || t == tMPolygon || t == tImage || t == tWipeout || t == tOle2Frame || t == tProxy ||
           t == tSurface || t == tPdfUnderlay || t == tDwfUnderlay || t == tDgnUnderlay || t == tHelix;
  }

  // The streams of an object for the readers of pictures and draw order.
  TdwgObjektStroeme stroeme(Rahmen& r) {
    TdwgObjektStroeme o;
    o.Daten = &r.c;
    o.Handles = &r.h;
    o.Texte = &r.s;
    o.Release = rel;
    o.Handle = r.handle;
    o.Groesse = r.groesse;
    o.DatenEnde = r.bitGroesseDa ? r.bitGroesse : 0;
    return o;
  }

  // The first number of some classes' data is their version; one that
  // names the class itself says the data is a run of tagged pairs.
  bool getaggt(int32_t Version, int32_t Typ) const {
    if (Version < 500) return false;
    const std::size_t k = std::size_t(Version - 500);
    return k < klassenTypen.size() && klassenTypen[k] == Typ;
  }

  // Image definitions, raster and wipeout settings and sort tables: objects
  // of the OBJECTS section.
  void bildObjekt(Rahmen& r) {
    objektKopf(r);
    TdwgObjektStroeme s = stroeme(r);
    TdwgPairs p;
    bool gut = false;
    const char* name = "";
    switch (r.typ) {
      case tImageDef: {
        name = "IMAGEDEF";
        const int32_t version = ReadBL(r.c);
        gut = DwgBilddefinitionDaten(s, getaggt(version, tImageDef), p);
        break;
      }
      case tRasterVars:
        name = "RASTERVARIABLES";
        gut = DwgRastervariablenDaten(s, p);
        break;
      case tWipeoutVars:
        name = "WIPEOUTVARIABLES";
        gut = DwgAbdeckvariablenDaten(s, p);
        break;
      default:
        name = "SORTENTSTABLE";
        gut = DwgSortiertabelleDaten(s, p);
        break;
    }
    if (!gut) {
      schaden(r.start - b.data());
      ++uebersprungen;
      return;
    }
    objektPaare.text(0, name);
    // A sort table's own group 5 names the sort handles.
    if (r.typ != tSortEnts) objektPaare.handle(5, r.handle);
    objektPaare.s += p.s;
  }

  void layer(Rahmen& r) {
    std::string name;
    int flags = eintragKopf(r, name);
    bool aus = false;
    int breite = -3;
    bool plotten = true;
    if (rel <= dwgR14) {
      // Frozen, off, frozen in new viewports, locked: the second bit is set
      // for a layer that is off, as the value 2 of the later flag word.
      if (ReadB(r.c)) flags |= 1;
      aus = ReadB(r.c);
      if (ReadB(r.c)) flags |= 2;
      if (ReadB(r.c)) flags |= 4;
    } else {
      const int32_t v = ReadBS(r.c);
      if (v & 1) flags |= 1;
      aus = (v & 2) != 0;
      if (v & 4) flags |= 2;
      if (v & 8) flags |= 4;
      plotten = (v & 16) != 0;
      breite = linienBreite((v & 0x3E0) >> 5);
    }
    std::string farbName, buchName;
    TkxColorCAD farbe = ReadColor(r.c, rel, &farbName, &buchName);
    int index = farbe.Kind == 0 ? farbe.Value : ColorIndexOfRGB(farbe.Value, false, nullptr);
    if (index < 0) {
      aus = true;
      index = -index;
    }
    if (index == 0 || index > 255) index = 7;
    (void)hd(r);  // the external-reference block
    if (rel >= dwgR2000) (void)hd(r);  // plot style
    if (rel >= dwgR2007) (void)hd(r);  // material
    const uint64_t lt = hd(r);
    layerNamen[r.handle] = name;
    layerNamensPaare.paare.clear();
    layerPaare.text(0, "LAYER");
    layerPaare.handle(5, r.handle);
    layerPaare.text(2, name);
    layerPaare.i16(70, flags & 0x57);
    layerPaare.i16(62, aus ? -index : index);
    // A true colour, and the names of a colour book's colour.
    if (farbe.Kind == 1) layerPaare.i32(420, SwapRedBlue(farbe.Value) & 0xFFFFFF);
    if (!farbName.empty()) layerPaare.text(430, buchName.empty() ? farbName : buchName + "$" + farbName);
    auto l = ltypNamen.find(lt);
    layerPaare.text(6, l != ltypNamen.end() ? l->second : "CONTINUOUS");
    if (!plotten) layerPaare.byte(290, 0);
    if (rel >= dwgR2000) layerPaare.i16(370, breite);
  }

  void linienTyp(Rahmen& r) {
    std::string name;
    const int flags = eintragKopf(r, name);
    const std::string beschreibung = txt(r);
    const double laenge = ReadBD(r.c);
    (void)ReadRC(r.c);
    const int n = ReadRC(r.c);
    std::vector<double> striche;
    for (int i = 0; i < n && !r.c.PastEnd(); ++i) {
      striche.push_back(ReadBD(r.c));
      (void)ReadBS(r.c);
      (void)ReadRD(r.c);
      (void)ReadRD(r.c);
      (void)ReadBD(r.c);
      (void)ReadBD(r.c);
      (void)ReadBS(r.c);
    }
    ltypNamen[r.handle] = name;
    ltypPaare.text(0, "LTYPE");
    ltypPaare.handle(5, r.handle);
    ltypPaare.text(2, name);
    ltypPaare.i16(70, flags & 0x50);
    ltypPaare.text(3, beschreibung);
    ltypPaare.i16(72, 65);
    ltypPaare.i16(73, int(striche.size()));
    ltypPaare.real(40, laenge);
    for (double d : striche) {
      ltypPaare.real(49, d);
      ltypPaare.i16(74, 0);
    }
  }

  void stil(Rahmen& r) {
    std::string name;
    int flags = eintragKopf(r, name);
    if (ReadB(r.c)) flags |= 4;
    const bool form = ReadB(r.c);
    if (form) flags |= 1;
    const double hoehe = ReadBD(r.c), breite = ReadBD(r.c), schraeg = ReadBD(r.c);
    const int gen = ReadRC(r.c);
    const double letzte = ReadBD(r.c);
    const std::string schrift = txt(r);
    const std::string gross = txt(r);
    stilNamen[r.handle] = name;
    stilNamensPaare.paare.clear();
    stilIstForm[r.handle] = form;
    stilPaare.text(0, "STYLE");
    stilPaare.handle(5, r.handle);
    stilPaare.text(2, name);
    stilPaare.i16(70, flags & 0x55);
    stilPaare.real(40, hoehe);
    stilPaare.real(41, breite);
    stilPaare.real(50, schraeg * zuGrad);
    stilPaare.i16(71, gen);
    stilPaare.real(42, letzte);
    stilPaare.text(3, schrift);
    stilPaare.text(4, gross);
  }

  void bemStil(Rahmen& r) {
    std::string name;
    const int flags = eintragKopf(r, name);
    TdwgBitCursor& c = r.c;
    TdwgPairs& o = bemStilPaare;
    TdwgPairs v;
    auto farbe = [&](int code) {
      const TkxColorCAD f = ReadColor(c, rel);
      v.i16(code, f.Kind == 0 ? f.Value : 256);
    };
    auto massstab = [&] {
      for (int code = 40; code <= 48; ++code) v.real(code, ReadBD(c));
    };
    auto texthoehe = [&] {
      for (int code = 140; code <= 147; ++code) v.real(code, ReadBD(c));
    };
    if (rel >= dwgR2000) {
      v.text(3, txt(r));
      v.text(4, txt(r));
      massstab();
      if (rel >= dwgR2007) {
        (void)ReadBD(c);
        (void)ReadBD(c);
        (void)ReadBS(c);
        (void)ReadColor(c, rel);
      }
      for (int code = 71; code <= 76; ++code) v.i16(code, ReadB(c));
      for (int code = 77; code <= 79; ++code) v.i16(code, ReadBS(c));
      if (rel >= dwgR2007) (void)ReadBS(c);
      texthoehe();
      v.real(148, ReadBD(c));
      v.i16(170, ReadB(c));
      v.i16(171, ReadBS(c));
      for (int code = 172; code <= 175; ++code) v.i16(code, ReadB(c));
      farbe(176);
      farbe(177);
      farbe(178);
      v.i16(179, ReadBS(c));
      v.i16(271, ReadBS(c));
      for (int code = 272; code <= 280; ++code) v.i16(code, ReadBS(c));
      v.i16(281, ReadB(c));
      v.i16(282, ReadB(c));
      for (int code = 283; code <= 286; ++code) v.i16(code, ReadBS(c));
      v.i16(288, ReadB(c));
      v.i16(289, ReadBS(c));
      if (rel >= dwgR2007) (void)ReadB(c);
      if (rel >= dwgR2010) {
        (void)ReadB(c);
        (void)ReadBD(c);
        (void)txt(r);
        (void)ReadBD(c);
        (void)txt(r);
      }
      v.i16(371, ReadBS(c));
      v.i16(372, ReadBS(c));
    } else {
      for (int code = 71; code <= 76; ++code) v.i16(code, ReadB(c));
      v.i16(170, ReadB(c));
      for (int code = 172; code <= 175; ++code) v.i16(code, ReadB(c));
      v.i16(171, ReadRC(c));
      v.i16(78, ReadRC(c));
      v.i16(281, ReadB(c));
      v.i16(282, ReadB(c));
      v.i16(283, ReadRC(c));
      v.i16(280, ReadRC(c));
      (void)ReadRC(c);
      v.i16(288, ReadB(c));
      v.i16(284, ReadRC(c));
      v.i16(285, ReadRC(c));
      v.i16(286, ReadRC(c));
      v.i16(77, ReadRC(c));
      (void)ReadBS(c);
      v.i16(275, ReadBS(c));
      v.i16(271, ReadBS(c));
      v.i16(272, ReadBS(c));
      v.i16(273, ReadBS(c));
      v.i16(274, ReadBS(c));
      massstab();
      texthoehe();
      v.text(3, txt(r));
      v.text(4, txt(r));
      v.text(5, txt(r));
      v.text(6, txt(r));
      v.text(7, txt(r));
      farbe(176);
      farbe(177);
      farbe(178);
    }
    if (c.PastEnd()) throw Abbruch{};
    (void)hd(r);  // the external-reference block
    const uint64_t textstil = hd(r);
    bemStilNamen[r.handle] = name;
    o.text(0, "DIMSTYLE");
    o.handle(105, r.handle);
    o.text(2, name);
    o.i16(70, flags & 0x50);
    o.s += v.s;
    if (textstil) o.handle(340, textstil);
    if (rel >= dwgR2000) {
      const uint64_t pfeile[4] = {hd(r), hd(r), hd(r), hd(r)};
      for (int i = 0; i < 4; ++i)
        if (pfeile[i]) o.handle(341 + i, pfeile[i]);
    }
  }

  // The plot settings of a layout or of a page setup of its own, as the
  // groups of DXF's AcDbPlotSettings.
  void plotDaten(Rahmen& r, TdwgPairs& p) {
    TdwgBitCursor& c = r.c;
    p.text(1, txt(r));
    p.text(2, txt(r));
    const int flags = ReadBS(c);
    for (int i = 0; i < 4; ++i) p.real(40 + i, ReadBD(c));
    p.real(44, ReadBD(c));
    p.real(45, ReadBD(c));
    p.text(4, txt(r));
    p.real(46, ReadBD(c));
    p.real(47, ReadBD(c));
    p.i16(72, ReadBS(c));
    p.i16(73, ReadBS(c));
    p.i16(74, ReadBS(c));
    p.real(48, ReadBD(c));
    p.real(49, ReadBD(c));
    p.real(140, ReadBD(c));
    p.real(141, ReadBD(c));
    if (rel <= dwgR2000) p.text(6, txt(r));
    p.real(142, ReadBD(c));
    p.real(143, ReadBD(c));
    p.text(7, txt(r));
    p.i16(75, ReadBS(c));
    p.real(147, ReadBD(c));
    p.real(148, ReadBD(c));
    p.real(149, ReadBD(c));
    if (rel >= dwgR2004) {
      p.i16(76, ReadBS(c));
      p.i16(77, ReadBS(c));
      p.i16(78, ReadBS(c));
    }
    p.i16(70, flags);
  }

  // A page setup saved apart from the layouts: the root dictionary's
  // "ACAD_PLOTSETTINGS" names it.
  void plotEinstellungen(Rahmen& r) {
    if (rel < dwgR2000) return;
    const uint64_t besitzer = objektKopf(r);
    TdwgPairs p;
    plotDaten(r, p);
    if (r.c.PastEnd()) throw Abbruch{};
    objektPaare.text(0, "PLOTSETTINGS");
    objektPaare.handle(5, r.handle);
    if (besitzer) objektPaare.handle(330, besitzer);
    objektPaare.text(100, "AcDbPlotSettings");
    objektPaare.s += p.s;
  }

  // A layout: its plot settings, its name and the block of its paper space.
  void layout(Rahmen& r) {
    if (rel < dwgR2000) return;
    const uint64_t besitzer = objektKopf(r);
    TdwgBitCursor& c = r.c;
    TdwgPairs& o = objektPaare;
    TdwgPairs p;
    plotDaten(r, p);
    const std::string name = txt(r);
    const int reiter = ReadBS(c);
    const int lflags = ReadBS(c);
    const TFPoint ucs = Read3BD(c);
    const TFPoint lmin = Read2RD(c), lmax = Read2RD(c);
    const TFPoint basis = Read3BD(c);
    const TFPoint ux = Read3BD(c), uy = Read3BD(c);
    const double elev = ReadBD(c);
    const int ortho = ReadBS(c);
    const TFPoint emin = Read3BD(c), emax = Read3BD(c);
    if (c.PastEnd()) throw Abbruch{};
    if (rel >= dwgR2004) (void)hd(r);  // plot view
    if (rel >= dwgR2007) (void)hd(r);  // visual style
    const uint64_t raum = hd(r);
    layouts.emplace_back(name, r.handle);
    o.text(0, "LAYOUT");
    o.handle(5, r.handle);
    o.handle(330, besitzer ? besitzer : freierHandle() + 1);
    o.text(100, "AcDbPlotSettings");
    o.s += p.s;
    o.text(100, "AcDbLayout");
    o.text(1, name);
    o.i16(70, lflags);
    o.i16(71, reiter);
    o.punkt2(10, lmin.X, lmin.Y);
    o.punkt2(11, lmax.X, lmax.Y);
    o.punkt(12, basis);
    o.punkt(14, emin);
    o.punkt(15, emax);
    o.real(146, elev);
    o.punkt(13, ucs);
    o.punkt(16, ux);
    o.punkt(17, uy);
    o.i16(76, ortho);
    o.handle(330, raum);
  }

  // The block table: its entries in order, then model and paper space.
  void blockListe(Rahmen& r) {
    objektKopf(r);
    const int32_t n = ReadBL(r.c);
    if (n < 0 || uint64_t(n) > r.groesse * 8ull) throw Abbruch{};
    for (int32_t i = 0; i < n && !r.h.PastEnd(); ++i) blockFolge.push_back(hd(r));
    modellKopf = hd(r);
    papierKopf = hd(r);
  }

  // Anonymous blocks are stored without their numbers ("*D", "*X", and
  // paper spaces beyond the first as "*Paper_Space"): they take their place
  // in the block table, as in DXF files.
  void blockNamenVergeben(uint64_t modell, uint64_t papier) {
    std::unordered_map<uint64_t, std::size_t> platz;
    for (std::size_t i = 0; i < blockFolge.size(); ++i) platz.emplace(blockFolge[i], i);
    for (Blockkopf& k : bloecke) {
      if (k.handle == modell || k.handle == papier || k.name.size() < 2 || k.name[0] != '*') continue;
      const char z = k.name.back();
      if (z >= '0' && z <= '9') continue;
      auto p = platz.find(k.handle);
      if (p == platz.end()) continue;
      k.name += std::to_string(p->second);
      blockNamen[k.handle] = k.name;
    }
  }

  void blockKopf(Rahmen& r) {
    Blockkopf k;
    k.handle = r.handle;
    int flags = eintragKopf(r, k.name);
    const bool anonym = ReadB(r.c), attribute = ReadB(r.c), xref = ReadB(r.c), ueberlagert = ReadB(r.c);
    if (anonym) flags |= 1;
    if (attribute) flags |= 2;
    if (xref) flags |= 4;
    if (ueberlagert) flags |= 8;
    if (rel >= dwgR2000) (void)ReadB(r.c);
    int32_t besitz = 0;
    if (rel >= dwgR2004) besitz = ReadBL(r.c);
    k.basis = Read3BD(r.c);
    k.pfad = txt(r);
    int32_t einfuegungen = 0;
    if (rel >= dwgR2000) {
      // The inserts of the block are counted by non-zero bytes.
      while (ReadRC(r.c) && !r.c.PastEnd()) ++einfuegungen;
      (void)txt(r);
      const int32_t vorschau = ReadBL(r.c);
      if (vorschau < 0) throw Abbruch{};
      AdvanceBits(r.c, uint64_t(vorschau) * 8);
    }
    k.flags = flags;
    (void)hd(r);  // null
    k.blockEnt = hd(r);
    if (rel <= dwgR2000) {
      if (!xref && !ueberlagert) {
        k.first = hd(r);
        (void)hd(r);
      }
    } else {
      if (besitz < 0 || uint64_t(besitz) > r.groesse * 8ull) throw Abbruch{};
      for (int32_t i = 0; i < besitz && !r.h.PastEnd(); ++i) k.liste.push_back(hd(r));
    }
    k.endEnt = hd(r);
    if (rel >= dwgR2000) {
      for (int32_t i = 0; i < einfuegungen && !r.h.PastEnd(); ++i) (void)hd(r);
      k.layout = hd(r);
    }
    blockNamen[r.handle] = k.name;
    blockIndex[r.handle] = bloecke.size();
    bloecke.push_back(std::move(k));
  }

  // The line-type table: its entries in order.
  void ltypListe(Rahmen& r) {
    objektKopf(r);
    const int32_t n = ReadBS(r.c);
    anzahlPruefen(r, n, 1);
    // Entries are the references of code 2; others are passed over.
    for (int32_t i = 0, gefunden = 0; gefunden < n && i < 4 * n + 8 && !r.h.PastEnd(); ++i) {
      uint8_t code = 0;
      const uint64_t h = ReadHandleRef(r.h, code, r.handle);
      if (code == 2) {
        ltypFolge.push_back(h);
        ++gefunden;
      }
    }
  }

  // A viewport of the model as the drawing was last shown.
  void vport(Rahmen& r) {
    std::string name;
    const int flags = eintragKopf(r, name);
    TdwgBitCursor& c = r.c;
    const double hoehe = ReadBD(c), breite = ReadBD(c);
    const TFPoint mitte = Read2RD(c);
    const TFPoint ziel = Read3BD(c), richtung = Read3BD(c);
    const double dreh = ReadBD(c);
    for (int i = 0; i < 3; ++i) (void)ReadBD(c);  // lens, front and back clip
    AdvanceBits(c, 4);                            // view mode
    if (rel >= dwgR2000) AdvanceBits(c, 8);       // render mode
    if (rel >= dwgR2007) {
      AdvanceBits(c, 9);  // default lighting and its kind
      (void)ReadBD(c);
      (void)ReadBD(c);
      (void)ReadBS(c);
      (void)ReadBL(c);
      (void)ReadRC(c);
    }
    (void)Read2RD(c);
    (void)Read2RD(c);
    AdvanceBits(c, 1);  // UCS follow
    const int kreis = ReadBS(c);
    bool ucsJeFenster = false;
    TFPoint ursprung{}, xAchse{1, 0, 0}, yAchse{0, 1, 0};
    if (rel >= dwgR2000) {
      AdvanceBits(c, 4);
      (void)Read2RD(c);
      AdvanceBits(c, 2);
      (void)ReadBS(c);
      (void)ReadBD(c);
      (void)Read2RD(c);
      (void)Read2RD(c);
      AdvanceBits(c, 1);
      ucsJeFenster = ReadB(c);
      ursprung = Read3BD(c);
      xAchse = Read3BD(c);
      yAchse = Read3BD(c);
    }
    if (c.PastEnd()) throw Abbruch{};
    TdwgPairs& o = vportPaare;
    o.text(0, "VPORT");
    o.handle(5, r.handle);
    o.text(2, grossBuchstaben(name));
    o.i16(70, flags & 0x50);
    o.punkt2(12, mitte.X, mitte.Y);
    o.punkt(16, richtung);
    o.punkt(17, ziel);
    o.real(40, hoehe);
    // A view height of 0 keeps the width as the aspect ratio.
    o.real(41, hoehe != 0 ? breite / hoehe : breite);
    o.real(51, dreh * zuGrad);
    o.i16(72, kreis);
    if (rel >= dwgR2000) {
      o.i16(65, ucsJeFenster ? 1 : 0);
      o.punkt(110, ursprung);
      o.punkt(111, xAchse);
      o.punkt(112, yAchse);
    }
  }

  // A registered application: extended data names it by its handle.
  void appId(Rahmen& r) {
    std::string name;
    const int flags = eintragKopf(r, name);
    appNamen[r.handle] = name;
    appPaare.text(0, "APPID");
    appPaare.handle(5, r.handle);
    appPaare.text(2, name);
    appPaare.i16(70, flags & 0x50);
  }

  // A named colour of a colour book: entities and layers name it by handle.
  void buchFarbe(Rahmen& r) {
    (void)objektKopf(r);
    TdwgObjektStroeme s = stroeme(r);
    TdwgBuchfarbe f;
    if (!DwgBuchfarbeDaten(s, f)) throw Abbruch{};
    buchFarben[r.handle] = std::move(f);
  }

  void woerterbuch(Rahmen& r) {
    TdwgWoerterbuch w;
    w.Besitzer = objektKopf(r);
    TdwgObjektStroeme s = stroeme(r);
    if (!DwgWoerterbuchDaten(s, w)) throw Abbruch{};
    woerterbuecher.push_back(std::move(w));
  }

  void tabellenStil(Rahmen& r) {
    const uint64_t besitzer = objektKopf(r);
    TdwgObjektStroeme s = stroeme(r);
    TdwgTabellenstil t;
    if (!DwgTabellenstilDaten(s, t)) throw Abbruch{};
    TdwgPairs& o = stilObjekte;
    o.text(0, "TABLESTYLE");
    o.handle(5, r.handle);
    // Named by the dictionary that owns it.
    if (besitzer) o.handle(330, besitzer);
    o.text(100, "AcDbTableStyle");
    if (!t.Gelesen) return;
    o.text(3, t.Beschreibung);
    o.i16(70, t.Fluss);
    o.i16(71, t.Flags);
    o.real(40, t.RandH);
    o.real(41, t.RandV);
    o.i16(280, t.OhneTitel);
    o.i16(281, t.OhneKopf);
    auto index = [](const TkxColorCAD& f) { return f.Kind == 1 ? ColorIndexOfRGB(f.Value, false, nullptr) : f.Value; };
    for (const TdwgTabellenstil::Zelle& z : t.Zellen) {
      o.text(7, name(stilNamen, z.TextStil, "Standard"));
      o.real(140, z.TextHoehe);
      o.i16(170, z.Ausrichtung);
      o.i16(62, index(z.TextFarbe));
      o.i16(63, index(z.FuellFarbe));
      o.i16(283, z.Fuellen);
      for (int i = 0; i < 6; ++i) {
        o.i16(274 + i, z.RandBreite[std::size_t(i)]);
        o.i16(284 + i, z.RandSichtbar[std::size_t(i)]);
        o.i16(64 + i, index(z.RandFarbe[std::size_t(i)]));
      }
    }
  }

  void mlStil(Rahmen& r) {
    objektKopf(r);
    TdwgBitCursor& c = r.c;
    MLStil s;
    s.handle = r.handle;
    s.name = txt(r);
    s.beschreibung = txt(r);
    // The file and DXF number three pairs of flags the other way round.
    const int f = ReadBS(c);
    s.flags = f & ~(1 | 2 | 32 | 64 | 512 | 1024);
    for (const auto& [a, z] : {std::pair{1, 2}, std::pair{32, 64}, std::pair{512, 1024}}) {
      if (f & a) s.flags |= z;
      if (f & z) s.flags |= a;
    }
    s.farbe = ReadColor(c, rel);
    s.winkel1 = ReadBD(c);
    s.winkel2 = ReadBD(c);
    const int n = ReadRC(c);
    for (int i = 0; i < n && !c.PastEnd(); ++i) {
      const double abstand = ReadBD(c);
      const TkxColorCAD farbe = ReadColor(c, rel);
      s.linien.push_back({abstand, farbe, ReadBS(c) & 0xFFFF});
    }
    if (c.PastEnd()) throw Abbruch{};
    mlStilNamen[r.handle] = s.name;
    mlStile.push_back(std::move(s));
  }

  // A colour as ReadColor gives it: a true colour is 0x00BBGGRR there and
  // 0x00RRGGBB in group 420.
  static void farbePaar(TdwgPairs& o, const TkxColorCAD& f) {
    if (f.Kind == 1) o.i32(420, SwapRedBlue(f.Value) & 0xFFFFFF);
    else o.i16(62, f.Value);
  }

  void mlStileAusgeben(TdwgPairs& o) {
    for (const MLStil& s : mlStile) {
      o.text(0, "MLINESTYLE");
      o.handle(5, s.handle);
      o.text(100, "AcDbMlineStyle");
      o.text(2, s.name);
      o.i16(70, s.flags);
      o.text(3, s.beschreibung);
      farbePaar(o, s.farbe);
      o.real(51, s.winkel1 * zuGrad);
      o.real(52, s.winkel2 * zuGrad);
      o.i16(71, int(s.linien.size()));
      for (const MLStil::Linie& l : s.linien) {
        o.real(49, l.abstand);
        farbePaar(o, l.farbe);
        // By layer and by block have numbers of their own; any other
        // number is a place in the line-type table, none beyond it.
        if (l.ltyp == 32767) o.text(6, "BYLAYER");
        else if (l.ltyp == 32766) o.text(6, "BYBLOCK");
        else if (std::size_t(l.ltyp) < ltypFolge.size()) {
          auto n = ltypNamen.find(ltypFolge[std::size_t(l.ltyp)]);
          if (n != ltypNamen.end()) o.text(6, n->second);
        }
      }
    }
  }

  // A text of extended data: up to R14 a byte length and a code page, in
  // R2000 and R2004 a short length and a code page, from R2007 on a short
  // count of UTF-16 units.
  std::string xText(TdwgBitCursor& c) {
    if (rel >= dwgR2007) return ReadUnitsUTF8(c, uint16_t(ReadRS(c)));
    if (rel <= dwgR14) {
      const int n = ReadRC(c);
      (void)ReadRS(c);
      return ReadFixedText(c, n);
    }
    return ReadT(c, true);
  }

  // The extended data of an entity as DXF groups 1001 to 1071, block by
  // block; a block of an application the file does not register is left
  // out, an item cut off by the end of its block ends the block.
  void erweiterteDaten(const Rahmen& r, TdwgPairs& o) {
    for (const Rahmen::XBlock& x : r.xdaten) {
      auto a = appNamen.find(x.app);
      if (a == appNamen.end() || a->second.empty()) continue;
      const uint64_t ende = x.pos + x.bits;
      if (ende > r.c.Size * 8) continue;
      TdwgBitCursor c(r.c.Data, r.c.Size, x.pos);
      TdwgPairs p;
      while (c.Pos + 8 <= ende) {
        TdwgPairs e;
        const int code = ReadRC(c);
        if (code == 0) {
          e.text(1000, xText(c));
        } else if (code == 2) {
          e.text(1002, ReadRC(c) ? "}" : "{");
        } else if (code == 3) {
          // A layer by its handle; DXF names it.
          e.text(1003, name(layerNamen, ReadHandleBytes(c, 8), "0"));
        } else if (code == 4) {
          const int n = ReadRC(c);
          std::string d(std::size_t(n), '\0');
          if (c.Pos + uint64_t(n) * 8 <= ende) ReadRawBytes(c, reinterpret_cast<uint8_t*>(d.data()), d.size());
          else c.Pos = ende + 1;
          e.binaer(1004, d);
        } else if (code == 5) {
          e.handle(1005, ReadHandleBytes(c, 8));
        } else if (code >= 10 && code <= 13) {
          e.punkt(1000 + code, Read3RD(c));
        } else if (code >= 40 && code <= 42) {
          e.real(1000 + code, ReadRD(c));
        } else if (code >= 60 && code <= 70) {
          e.i16(1000 + code, ReadRS(c));
        } else if (code == 71) {
          e.i32(1071, ReadRL(c));
        } else {
          continue;  // not stored
        }
        if (c.Pos > ende) break;
        p.s += e.s;
      }
      if (p.s.empty()) continue;
      o.text(1001, a->second);
      o.s += p.s;
    }
  }

  // ------------------------------------------------------------ entities

  struct Gemeinsam {
    uint8_t mode = 2;
    bool nolinks = true;
    int ltFlags = 0;
    bool ltByLayer = true;
    TkxColorCAD farbe{0, 256};
    bool farbBuch = false;
    double ltScale = 1.0;
    bool unsichtbar = false;
    int breite = -1;
    int psFlags = 0;
    int matFlags = 0;
    int stile = 0;  // visual styles (their handles follow)
    int32_t reaktoren = 0;
  };

  Gemeinsam gemeinsamDaten(Rahmen& r) {
    Gemeinsam g;
    grafik.clear();
    if (ReadB(r.c)) {
      // The entity's graphics: from R2010 on with a longer count. A proxy
      // keeps them, as it is drawn by them.
      const uint64_t n = rel >= dwgR2010 ? ReadBLL(r.c) : uint64_t(uint32_t(ReadRL(r.c)));
      if (n > r.groesse) throw Abbruch{};
      if (r.typ == tProxy || r.typ == tSurface) {
        grafik.resize(std::size_t(n));
        ReadRawBytes(r.c, reinterpret_cast<uint8_t*>(grafik.data()), grafik.size());
      } else {
        AdvanceBits(r.c, n * 8);
      }
    }
    if (rel <= dwgR14) {
      r.bitGroesse = uint32_t(ReadRL(r.c));
      r.bitGroesseDa = true;
    }
    g.mode = ReadBB(r.c);
    g.reaktoren = ReadBL(r.c);
    if (rel <= dwgR14) g.ltByLayer = ReadB(r.c);
    // Whether the entity stores its links in the chain of its block: up to
    // R2000 the previous and the next entity, from R2004 on (where the
    // block lists its entities) only the next, right after the reactors.
    g.nolinks = ReadB(r.c);
    if (rel >= dwgR2013) (void)ReadB(r.c);
    if (rel >= dwgR2004) {
      // A flag word: bit 15 without bit 14 an RGB value follows, bit 14 a
      // colour-book handle, bit 13 a transparency.
      const int32_t v = ReadBS(r.c) & 0xFFFF;
      g.farbe = TkxColorCAD(0, v & 0xFFF);
      if ((v & 0x8000) && !(v & 0x4000)) g.farbe = TkxColorCAD(1, int32_t(uint32_t(ReadBL(r.c)) & 0xFFFFFF));
      if (v & 0x2000) (void)ReadBL(r.c);
      g.farbBuch = (v & 0x4000) != 0;
    } else {
      g.farbe = TkxColorCAD(0, ReadBS(r.c));
    }
    g.ltScale = ReadBD(r.c);
    if (rel >= dwgR2000) {
      g.ltFlags = ReadBB(r.c);
      g.ltByLayer = g.ltFlags != 3;
      if (rel >= dwgR2007) {
        g.matFlags = ReadBB(r.c);
        (void)ReadRC(r.c);
      }
      g.psFlags = ReadBB(r.c);
      if (rel >= dwgR2010)
        for (int i = 0; i < 3; ++i) g.stile += ReadB(r.c);
    }
    g.unsichtbar = ReadBS(r.c) == 1;
    if (rel >= dwgR2000) g.breite = linienBreite(ReadRC(r.c));
    return g;
  }

  // The graphics of the proxy being read.
  std::string grafik;

  void element(Rahmen& r) {
    Gemeinsam g = gemeinsamDaten(r);
    handleStart(r);
    ElementImLesen e;
    e.handle = r.handle;
    e.mode = g.mode;
    if (g.mode == 0) e.owner = hd(r);
    if (rel <= dwgR2000) {
      for (int32_t i = 0; i <= g.reaktoren && i <= 4096 && !r.h.PastEnd(); ++i) {
        uint8_t code = 0;
        (void)ReadHandleRef(r.h, code, r.handle);
        if (code == 3) break;
      }
    } else {
      for (int32_t i = 0; i < g.reaktoren && i < 4096 && !r.h.PastEnd(); ++i) (void)hd(r);
    }
    // The layer is named by a hard pointer (code 5); a reference of another
    // kind names no layer, and the entity stays on layer "0".
    auto layerHandle = [&] {
      uint8_t code = 0;
      const uint64_t h = ReadHandleRef(r.h, code, r.handle);
      return code == 5 ? h : 0;
    };
    uint64_t layer = 0, lt = 0;
    if (rel <= dwgR14) {
      layer = layerHandle();
      if (!g.ltByLayer) lt = hd(r);
    }
    e.next = r.handle + 1;
    if (!g.nolinks) {
      if (rel <= dwgR2000) (void)hd(r);  // the previous entity
      e.next = hd(r);
    }
    const uint64_t buch = g.farbBuch ? hd(r) : 0;
    if (rel >= dwgR2000) {
      layer = layerHandle();
      if (g.ltFlags == 3) lt = hd(r);
    }
    if (g.psFlags == 3) (void)hd(r);
    if (g.matFlags == 3) (void)hd(r);
    for (int i = 0; i < g.stile; ++i) (void)hd(r);

    // The record is written straight into the store of records; what an
    // entity that is not kept wrote there is taken back.
    TdwgPairs& o = elementPaare;
    e.paareAb = o.s.size();
    struct Zuruecknehmen {
      TdwgPaarSpeicher& s;
      std::size_t ab;
      bool behalten = false;
      ~Zuruecknehmen() {
        if (!behalten) s.resize(ab);
      }
    } zurueck{o.s, e.paareAb};
    // R13 and R14 know no table entity: their DXF files hold it as the
    // insert of its block.
    const char* name = r.typ == tAcadTable && rel <= dwgR14 ? "INSERT" : dxfName(r.typ);
    if (!name) {
      ++uebersprungen;
      return;
    }
    if (const std::string_view a = artPaar(r.typ, name); !a.empty()) o.s.append(a);
    else o.text(0, name);
    o.handle(5, r.handle);
    o.s.append(layerNamensPaare.von(layerNamen, layer, 8, "0"));
    if (g.ltFlags == 1) o.text(6, "BYBLOCK");
    else if (g.ltFlags == 2) o.text(6, "CONTINUOUS");
    else if (lt) {
      auto l = ltypNamen.find(lt);
      if (l != ltypNamen.end()) o.text(6, l->second);
    }
    // A colour of a colour book: the named colour's value and name.
    auto bf = buch ? buchFarben.find(buch) : buchFarben.end();
    if (bf != buchFarben.end()) {
      DwgBuchfarbePaare(o, bf->second.Farbe, bf->second.Name);
    } else if (g.farbe.Kind == 1) {
      o.i32(420, g.farbe.Value);
    } else if (g.farbe.Value != 256) {
      o.i16(62, g.farbe.Value);
    }
    if (g.ltScale != 1.0) o.real(48, g.ltScale);
    if (g.unsichtbar) o.i16(60, 1);
    if (rel >= dwgR2000 && g.breite != -1) o.i16(370, g.breite);
    daten(r, e, o);
    erweiterteDaten(r, o);
    if (r.c.PastEnd()) {
      schaden(r.start - b.data());
      ++uebersprungen;
      return;
    }
    // BLOCK and ENDBLK give only their layers to their block header.
    if (r.typ == tBlock || r.typ == tEndblk) {
      const auto ln = layerNamen.find(layer);
      blockEntLayer[r.handle] = ln != layerNamen.end() ? ln->second : "0";
      auto k = blockIndex.find(e.owner);
      if (k != blockIndex.end()) {
        Blockkopf& kopf = bloecke[k->second];
        (r.typ == tBlock ? kopf.blockLayer : kopf.endLayer) = ln != layerNamen.end() ? ln->second : "0";
      } else {
        for (Blockkopf& kopf : bloecke) {
          if (kopf.blockEnt == r.handle) kopf.blockLayer = blockEntLayer[r.handle];
          if (kopf.endEnt == r.handle) kopf.endLayer = blockEntLayer[r.handle];
        }
      }
      return;
    }
    if (r.typ == tSeqend) return;
    e.paareLaenge = o.s.size() - e.paareAb;
    Element& k = elemente.emplace_back(static_cast<const Element&>(e));
    if (e.seqend) {
      k.kinder = uint32_t(kinderAngaben.size());
      kinderAngaben.push_back(e);
    }
    zurueck.behalten = true;
  }

  static const char* dxfName(int32_t t) {
    switch (t) {
      case tText: return "TEXT";
      case tAttrib: return "ATTRIB";
      case tAttdef: return "ATTDEF";
      case tBlock: return "BLOCK";
      case tEndblk: return "ENDBLK";
      case tSeqend: return "SEQEND";
      case tInsert:
      case tMInsert: return "INSERT";
      case tVertex2D:
      case tVertex3D:
      case tVertexMesh:
      case tVertexPFace:
      case tVertexPFaceFace: return "VERTEX";
      case tPolyline2D:
      case tPolyline3D:
      case tPolylinePFace:
      case tPolylineMesh: return "POLYLINE";
      case tArc: return "ARC";
      case tCircle: return "CIRCLE";
      case tLine: return "LINE";
      case tDimOrdinate:
      case tDimLinear:
      case tDimAligned:
      case tDimAng3P:
      case tDimAng2L:
      case tDimRadius:
      case tDimDiameter: return "DIMENSION";
      case tPoint: return "POINT";
      case t3DFace: return "3DFACE";
      case tSolid: return "SOLID";
      case tTrace: return "TRACE";
      case tEllipse: return "ELLIPSE";
      case tRay: return "RAY";
      case tXLine: return "XLINE";
      case tMText: return "MTEXT";
      case tLWPolyline: return "LWPOLYLINE";
      case tHatch: return "HATCH";
      case tSpline: return "SPLINE";
      case tViewport: return "VIEWPORT";
      case tLeader: return "LEADER";
      case tTolerance: return "TOLERANCE";
      case tShape: return "SHAPE";
      case tAcadTable: return "ACAD_TABLE";
      case tMPolygon: return "MPOLYGON";
      case tRegion: return "REGION";
      case t3DSolid: return "3DSOLID";
      case tBody: return "BODY";
      case tMLine: return "MLINE";
      case tImage: return "IMAGE";
      case tWipeout: return "WIPEOUT";
      case tOle2Frame: return "OLE2FRAME";
      case tProxy: return "ACAD_PROXY_ENTITY";
      case tSurface: return DwgSurfaceRecord;
      case tPdfUnderlay: return "PDFUNDERLAY";
      case tDwfUnderlay: return "DWFUNDERLAY";
      case tDgnUnderlay: return "DGNUNDERLAY";
      case tHelix: return "HELIX";
      default: return nullptr;
    }
  }

  std::string name(const std::unordered_map<uint64_t, std::string>& m, uint64_t h, const char* sonst = "") {
    auto i = m.find(h);
    return i != m.end() ? i->second : std::string(sonst);
  }
  // The same name, not copied: for writing it out at once.
  static std::string_view nameSicht(const std::unordered_map<uint64_t, std::string>& m, uint64_t h,
                                    const char* sonst) {
    auto i = m.find(h);
    return i != m.end() ? std::string_view(i->second) : std::string_view(sonst);
  }

  // The pair of a table entry's name as the records carry it (the layer 8,
  // the text style 7), made once for each entry: entity after entity names
  // the same few. A handle of no entry gives the default's pair; the name
  // `weglassen` (the one the DXF reader takes where none is given) gives
  // none. Emptied when an entry is read.
  struct NamensPaare {
    std::unordered_map<uint64_t, std::string> paare;
    std::string sonstPaar;
    std::string_view von(const std::unordered_map<uint64_t, std::string>& namen, uint64_t h, int code,
                         const char* sonst, const char* weglassen = nullptr) {
      if (auto i = paare.find(h); i != paare.end()) return i->second;  // empty: left out
      auto n = namen.find(h);
      std::string_view name = n == namen.end() ? std::string_view(sonst) : std::string_view(n->second);
      name = name.substr(0, name.find('\0'));
      const bool weg = weglassen && name == weglassen;
      std::string& ziel = n == namen.end() ? sonstPaar : paare[h];
      if (weg) return {};
      if (ziel.empty()) ziel = TdwgPairs::textPaar(code, name);
      return ziel;
    }
  };
  NamensPaare layerNamensPaare, stilNamensPaare;
  // The first pair of an entity (0 and its DXF name), by kind.
  std::vector<std::string> artPaare;
  std::string_view artPaar(int32_t typ, const char* name) {
    if (artPaare.empty()) artPaare.resize(1024);
    if (typ < 0 || std::size_t(typ) >= artPaare.size()) return {};
    std::string& a = artPaare[std::size_t(typ)];
    if (a.empty()) a = TdwgPairs::textPaar(0, name);
    return a;
  }

  // Owned entities of polylines and inserts: first from the handles, or
  // from R2004 on the first of the owned list.
  void besitzListe(Rahmen& r, int32_t anzahl, ElementImLesen& e) {
    if (rel <= dwgR2000) {
      e.first = hd(r);
      (void)hd(r);
      return;
    }
    if (anzahl < 0 || uint64_t(anzahl) > r.groesse * 8ull) throw Abbruch{};
    e.listeAb = besitzListen.size();
    for (int32_t i = 0; i < anzahl && !r.h.PastEnd(); ++i) besitzListen.push_back(hd(r));
    e.listeAnzahl = uint32_t(besitzListen.size() - e.listeAb);
  }

  void textDaten(Rahmen& r, TdwgPairs& o, bool attribut) {
    TdwgBitCursor& c = r.c;
    double elev = 0, dreh = 0, breite = 1, schraeg = 0, hoehe = 0, dicke = 0;
    TFPoint ins{}, aus{}, ext{0, 0, 1};
    int gen = 0, h = 0, v = 0;
    std::string text;
    if (rel <= dwgR14) {
      elev = ReadBD(c);
      ins = Read2RD(c);
      aus = Read2RD(c);
      ext = Read3BD(c);
      dicke = ReadBD(c);
      schraeg = ReadBD(c);
      dreh = ReadBD(c);
      hoehe = ReadBD(c);
      breite = ReadBD(c);
      text = txt(r);
      gen = ReadBS(c);
      h = ReadBS(c);
      v = ReadBS(c);
    } else {
      const int df = ReadRC(c);
      if (!(df & 1)) elev = ReadRD(c);
      ins = Read2RD(c);
      aus = ins;
      if (!(df & 2)) {
        aus.X = ReadDD(c, ins.X);
        aus.Y = ReadDD(c, ins.Y);
      }
      ext = ReadBE(c, rel);
      dicke = ReadBT(c, rel);
      if (!(df & 4)) schraeg = ReadRD(c);
      if (!(df & 8)) dreh = ReadRD(c);
      hoehe = ReadRD(c);
      if (!(df & 16)) breite = ReadRD(c);
      text = txt(r);
      if (!(df & 32)) gen = ReadBS(c);
      if (!(df & 64)) h = ReadBS(c);
      if (!(df & 128)) v = ReadBS(c);
    }
    ins.Z = elev;
    aus.Z = elev;
    o.punktEben(10, ins);
    o.real(40, hoehe);
    o.text(1, text);
    if (dreh != 0) o.real(50, dreh * zuGrad);
    if (breite != 1) o.real(41, breite);
    if (schraeg != 0) o.real(51, schraeg * zuGrad);
    if (dicke != 0) o.real(39, dicke);
    if (gen) o.i16(71, gen);
    if (h) o.i16(72, h);
    if (h || v) o.punktEben(11, aus);
    o.extrusion(ext);
    if (!attribut) {
      if (v) o.i16(73, v);
      o.s.append(stilNamensPaare.von(stilNamen, hd(r), 7, "STANDARD", "STANDARD"));
      return;
    }
    if (rel >= dwgR2010) (void)ReadRC(c);
    const std::string tag = txt(r);
    const int feld = ReadBS(c);
    const int flags = ReadRC(c);
    o.text(2, tag);
    o.i16(70, flags);
    if (feld) o.i16(73, feld);
    if (v) o.i16(74, v);
    if (r.typ == tAttdef) {
      if (rel >= dwgR2010) (void)ReadRC(c);
      o.text(3, txt(r));
    }
    o.s.append(stilNamensPaare.von(stilNamen, hd(r), 7, "STANDARD", "STANDARD"));
  }

  void daten(Rahmen& r, ElementImLesen& e, TdwgPairs& o) {
    TdwgBitCursor& c = r.c;
    switch (r.typ) {
      case tText:
        textDaten(r, o, false);
        break;
      case tAttrib:
      case tAttdef:
        textDaten(r, o, true);
        break;
      case tBlock:
      case tEndblk:
      case tSeqend:
        break;
      case tInsert:
      case tMInsert: {
        const TFPoint ins = Read3BD(c);
        TFPoint s{1, 1, 1};
        if (rel <= dwgR14) {
          s = Read3BD(c);
        } else {
          switch (ReadBB(c)) {
            case 3: break;
            case 1:
              s.Y = ReadDD(c, 1.0);
              s.Z = ReadDD(c, 1.0);
              break;
            case 2: s.X = s.Y = s.Z = ReadRD(c); break;
            default:
              s.X = ReadRD(c);
              s.Y = ReadDD(c, s.X);
              s.Z = ReadDD(c, s.X);
          }
        }
        const double dreh = ReadBD(c);
        const TFPoint ext = Read3BD(c);
        const bool attribute = ReadB(c);
        int32_t besitz = 0;
        if (rel >= dwgR2004 && attribute) besitz = ReadBL(c);
        int spalten = 1, zeilen = 1;
        double sa = 0, za = 0;
        if (r.typ == tMInsert) {
          spalten = ReadBS(c);
          zeilen = ReadBS(c);
          sa = ReadBD(c);
          za = ReadBD(c);
        }
        const uint64_t block = hd(r);
        auto bn = blockNamen.find(block);
        if (bn == blockNamen.end()) throw Abbruch{};
        if (attribute) {
          besitzListe(r, besitz, e);
          e.seqend = true;
          o.i16(66, 1);
        }
        o.text(2, bn->second);
        o.punkt(10, ins);
        o.real(41, s.X);
        o.real(42, s.Y);
        o.real(43, s.Z);
        if (dreh != 0) o.real(50, dreh * zuGrad);
        if (r.typ == tMInsert) {
          o.i16(70, spalten);
          o.i16(71, zeilen);
          o.real(44, sa);
          o.real(45, za);
        }
        o.extrusion(ext);
        break;
      }
      case tVertex2D: {
        const int flags = ReadRC(c);
        const TFPoint p = Read3BD(c);
        double w1 = ReadBD(c), w2;
        if (w1 < 0) w1 = w2 = -w1;
        else w2 = ReadBD(c);
        const double bulge = ReadBD(c);
        const double tangente = ReadBD(c);
        o.punkt(10, p);
        if (w1 != 0) o.real(40, w1);
        if (w2 != 0) o.real(41, w2);
        if (bulge != 0) o.real(42, bulge);
        o.i16(70, flags);
        if (flags & 2) o.real(50, tangente * zuGrad);
        break;
      }
      case tVertex3D:
      case tVertexMesh:
      case tVertexPFace: {
        const int flags = ReadRC(c);
        o.punkt(10, Read3BD(c));
        o.i16(70, flags | (r.typ == tVertex3D ? 32 : r.typ == tVertexMesh ? 64 : 192));
        break;
      }
      case tVertexPFaceFace: {
        o.punkt(10, TFPoint{0, 0, 0});
        o.i16(70, 128);
        for (int i = 0; i < 4; ++i) o.i16(71 + i, ReadBS(c));
        break;
      }
      case tPolyline2D:
      case tPolyline3D:
      case tPolylinePFace:
      case tPolylineMesh: {
        o.i16(66, 1);
        if (r.typ == tPolyline2D) {
          const int flags = ReadBS(c);
          const int kurve = ReadBS(c);
          const double w1 = ReadBD(c), w2 = ReadBD(c);
          const double dicke = ReadBT(c, rel);
          const double elev = ReadBD(c);
          const TFPoint ext = ReadBE(c, rel);
          o.punkt(10, TFPoint{0, 0, elev});
          o.i16(70, flags);
          if (w1 != 0) o.real(40, w1);
          if (w2 != 0) o.real(41, w2);
          if (dicke != 0) o.real(39, dicke);
          if (kurve) o.i16(75, kurve);
          o.extrusion(ext);
        } else if (r.typ == tPolyline3D) {
          const int spline = ReadRC(c);
          const int zu = ReadRC(c);
          o.punkt(10, TFPoint{0, 0, 0});
          o.i16(70, 8 | (zu & 1) | (spline ? 4 : 0));
          if (spline == 5 || spline == 6) o.i16(75, spline);
        } else if (r.typ == tPolylinePFace) {
          o.punkt(10, TFPoint{0, 0, 0});
          o.i16(70, 64);
          o.i16(71, ReadBS(c));
          o.i16(72, ReadBS(c));
        } else {
          const int flags = ReadBS(c);
          const int kurve = ReadBS(c);
          o.punkt(10, TFPoint{0, 0, 0});
          o.i16(70, 16 | (flags & ~16));
          o.i16(71, ReadBS(c));
          o.i16(72, ReadBS(c));
          o.i16(73, ReadBS(c));
          o.i16(74, ReadBS(c));
          if (kurve) o.i16(75, kurve);
        }
        int32_t besitz = 0;
        if (rel >= dwgR2004) besitz = ReadBL(c);
        besitzListe(r, besitz, e);
        e.seqend = true;
        break;
      }
      case tArc:
      case tCircle: {
        o.punktEben(10, Read3BD(c));
        o.real(40, ReadBD(c));
        const double dicke = ReadBT(c, rel);
        if (dicke != 0) o.real(39, dicke);
        o.extrusion(ReadBE(c, rel));
        if (r.typ == tArc) {
          o.real(50, ReadBD(c) * zuGrad);
          o.real(51, ReadBD(c) * zuGrad);
        }
        break;
      }
      case tLine: {
        TFPoint a, z;
        if (rel <= dwgR14) {
          a = Read3BD(c);
          z = Read3BD(c);
        } else {
          const bool flach = ReadB(c);
          a.X = ReadRD(c);
          z.X = ReadDD(c, a.X);
          a.Y = ReadRD(c);
          z.Y = ReadDD(c, a.Y);
          a.Z = z.Z = 0;
          if (!flach) {
            a.Z = ReadRD(c);
            z.Z = ReadDD(c, a.Z);
          }
        }
        const double dicke = ReadBT(c, rel);
        o.punktEben(10, a);
        o.punktEben(11, z);
        if (dicke != 0) o.real(39, dicke);
        o.extrusion(ReadBE(c, rel));
        break;
      }
      case tPoint: {
        o.punktEben(10, Read3BD(c));
        const double dicke = ReadBT(c, rel);
        if (dicke != 0) o.real(39, dicke);
        o.extrusion(ReadBE(c, rel));
        const double w = ReadBD(c);
        if (w != 0) o.real(50, w * zuGrad);
        break;
      }
      case t3DFace: {
        TFPoint p[4];
        int unsichtbar = 0;
        if (rel <= dwgR14) {
          for (TFPoint& q : p) q = Read3BD(c);
          unsichtbar = ReadBS(c);
        } else {
          const bool keineFlags = ReadB(c);
          const bool flach = ReadB(c);
          p[0].X = ReadRD(c);
          p[0].Y = ReadRD(c);
          p[0].Z = flach ? 0.0 : ReadRD(c);
          for (int i = 1; i < 4; ++i) {
            p[i].X = ReadDD(c, p[i - 1].X);
            p[i].Y = ReadDD(c, p[i - 1].Y);
            p[i].Z = ReadDD(c, p[i - 1].Z);
          }
          if (!keineFlags) unsichtbar = ReadBS(c);
        }
        for (int i = 0; i < 4; ++i) o.punktEben(10 + i, p[i]);
        if (unsichtbar) o.i16(70, unsichtbar);
        break;
      }
      case tSolid:
      case tTrace: {
        const double dicke = ReadBT(c, rel);
        const double elev = ReadBD(c);
        for (int i = 0; i < 4; ++i) o.punktEben(10 + i, Read2RD(c, elev));
        if (dicke != 0) o.real(39, dicke);
        o.extrusion(ReadBE(c, rel));
        break;
      }
      case tEllipse: {
        o.punktEben(10, Read3BD(c));
        o.punktEben(11, Read3BD(c));
        const TFPoint ext = Read3BD(c);
        o.extrusion(ext);
        o.real(40, ReadBD(c));
        o.real(41, ReadBD(c));
        o.real(42, ReadBD(c));
        break;
      }
      case tRay:
      case tXLine:
        o.punkt(10, Read3BD(c));
        o.punkt(11, Read3BD(c));
        break;
      case tMText: {
        o.punkt(10, Read3BD(c));
        o.extrusion(Read3BD(c));
        o.punkt(11, Read3BD(c));
        if (rel >= dwgR2007) o.real(46, ReadBD(c));
        o.real(41, ReadBD(c));
        o.real(40, ReadBD(c));
        o.i16(71, ReadBS(c));
        o.i16(72, ReadBS(c));
        o.real(43, ReadBD(c));
        o.real(42, ReadBD(c));
        const std::string text = txt(r);
        o.langerText(text);
        if (rel >= dwgR2000) {
          o.i16(73, ReadBS(c));
          o.real(44, ReadBD(c));
          (void)ReadB(c);
        }
        o.s.append(stilNamensPaare.von(stilNamen, hd(r), 7, "STANDARD", "STANDARD"));
        break;
      }
      case tLWPolyline: {
        const int flags = ReadBS(c);
        double breite = 0, elev = 0, dicke = 0;
        TFPoint ext{0, 0, 1};
        if (flags & 4) breite = ReadBD(c);
        if (flags & 8) elev = ReadBD(c);
        if (flags & 2) dicke = ReadBD(c);
        if (flags & 1) ext = Read3BD(c);
        const int32_t n = ReadBL(c);
        const int32_t nb = (flags & 16) ? ReadBL(c) : 0;
        const int32_t nid = (rel >= dwgR2010 && (flags & 1024)) ? ReadBL(c) : 0;
        const int32_t nw = (flags & 32) ? ReadBL(c) : 0;
        // Each point takes at least two bits of the object.
        const uint64_t platz = r.groesse * 8ull;
        if (n < 0 || nb < 0 || nw < 0 || uint64_t(n) * 4 > platz || uint64_t(nb) * 2 > platz ||
            uint64_t(nw) * 4 > platz)
          throw Abbruch{};
        std::vector<TFPoint> p(std::size_t(n), TFPoint{});
        for (int32_t i = 0; i < n; ++i) {
          if (rel <= dwgR14 || i == 0) {
            p[std::size_t(i)].X = ReadRD(c);
            p[std::size_t(i)].Y = ReadRD(c);
          } else {
            p[std::size_t(i)].X = ReadDD(c, p[std::size_t(i) - 1].X);
            p[std::size_t(i)].Y = ReadDD(c, p[std::size_t(i) - 1].Y);
          }
        }
        std::vector<double> bulge(static_cast<std::size_t>(nb));
        for (double& x : bulge) x = ReadBD(c);
        if (nid < 0 || uint64_t(nid) * 2 > platz) throw Abbruch{};
        for (int32_t i = 0; i < nid; ++i) (void)ReadBL(c);
        std::vector<std::pair<double, double>> breiten(static_cast<std::size_t>(nw));
        for (auto& [w1, w2] : breiten) {
          w1 = ReadBD(c);
          w2 = ReadBD(c);
        }
        if (c.PastEnd()) throw Abbruch{};
        o.i32(90, n);
        o.i16(70, ((flags & 512) ? 1 : 0) | ((flags & 256) ? 128 : 0));
        if (flags & 4) o.real(43, breite);
        if (elev != 0) o.real(38, elev);
        if (dicke != 0) o.real(39, dicke);
        for (int32_t i = 0; i < n; ++i) {
          o.punkt2(10, p[std::size_t(i)].X, p[std::size_t(i)].Y);
          if (i < nw) {
            o.real(40, breiten[std::size_t(i)].first);
            o.real(41, breiten[std::size_t(i)].second);
          }
          if (i < nb && bulge[std::size_t(i)] != 0) o.real(42, bulge[std::size_t(i)]);
        }
        o.extrusion(ext);
        break;
      }
      case tDimOrdinate:
      case tDimLinear:
      case tDimAligned:
      case tDimAng3P:
      case tDimAng2L:
      case tDimRadius:
      case tDimDiameter:
        bemassung(r, o);
        break;
      case tHatch:
        schraffur(r, o);
        break;
      case tMPolygon:
        mehrfachPolygon(r, o);
        break;
      case tSpline:
        spline(r, o);
        break;
      case tHelix: {
        // The spline, then the helix's own part: its release numbers, the
        // axis's base point, the start point, the axis, the radius, the
        // turns, their height and the handedness (the helix is drawn from
        // these, as its DXF form is).
        spline(r, o);
        (void)ReadBL(c);
        (void)ReadBL(c);
        const TFPoint basis = Read3BD(c), anfang = Read3BD(c), achse = Read3BD(c);
        const double radius = ReadBD(c), windungen = ReadBD(c), steigung = ReadBD(c);
        const bool rechts = ReadB(c);
        if (c.PastEnd()) throw Abbruch{};
        o.text(100, "AcDbHelix");
        o.punkt(10, basis);
        o.punkt(11, anfang);
        o.punkt(12, achse);
        o.real(40, radius);
        o.real(41, windungen);
        o.real(42, steigung);
        o.byte(290, rechts ? 1 : 0);
        break;
      }
      case tViewport: {
        o.punkt(10, Read3BD(c));
        o.real(40, ReadBD(c));
        o.real(41, ReadBD(c));
        // The first viewport of a paper space shows the sheet itself.
        o.i16(68, 1);
        o.i16(69, ++ansichtsfenster[e.owner]);
        if (rel >= dwgR2000) {
          o.punkt(17, Read3BD(c));
          o.punkt(16, Read3BD(c));
          o.real(51, ReadBD(c) * zuGrad);
          o.real(45, ReadBD(c));
          o.real(42, ReadBD(c));
          o.real(43, ReadBD(c));
          o.real(44, ReadBD(c));
          o.real(50, ReadBD(c) * zuGrad);
          const TFPoint mitte = Read2RD(c);
          o.punkt2(12, mitte.X, mitte.Y);
          const TFPoint fang = Read2RD(c), abstand = Read2RD(c), raster = Read2RD(c);
          o.punkt2(13, fang.X, fang.Y);
          o.punkt2(14, abstand.X, abstand.Y);
          o.punkt2(15, raster.X, raster.Y);
          o.i16(72, ReadBS(c));
          if (rel >= dwgR2007) (void)ReadBS(c);
          const int32_t gefroren = ReadBL(c);
          o.i32(90, ReadBL(c));
          // The layers frozen in the viewport, then its clip boundary.
          anzahlPruefen(r, gefroren, 1);
          for (int32_t i = 0; i < gefroren && !r.h.PastEnd(); ++i)
            if (const uint64_t h = hd(r)) o.handle(341, h);
          if (const uint64_t rand = hd(r)) o.handle(340, rand);
        }
        break;
      }
      case tAcadTable: {
        // Drawn as an insert of its anonymous block at its insertion
        // point; its cells are not read.
        const TFPoint p = Read3BD(c);
        auto bn = blockNamen.find(hd(r));
        if (bn == blockNamen.end()) throw Abbruch{};
        o.text(2, bn->second);
        o.punkt(10, p);
        break;
      }
      case tRegion:
      case t3DSolid:
      case tBody:
        modellDaten(r, o);
        break;
      case tShape: {
        const TFPoint p = Read3BD(c);
        const double groesse = ReadBD(c), dreh = ReadBD(c), breite = ReadBD(c), schraeg = ReadBD(c);
        const double dicke = ReadBD(c);
        const int nummer = ReadBS(c);
        const TFPoint ext = Read3BD(c);
        o.punkt(10, p);
        o.real(40, groesse);
        o.text(2, "");
        if (dreh != 0) o.real(50, dreh * zuGrad);
        o.real(41, breite);
        if (schraeg != 0) o.real(51, schraeg * zuGrad);
        if (dicke != 0) o.real(39, dicke);
        o.extrusion(ext);
        // The shape file is the text style the entity names.
        formen.push_back({r.handle, nummer & 0xFFFF, name(stilNamen, hd(r))});
        break;
      }
      case tMLine: {
        const double massstab = ReadBD(c);
        const int ausrichtung = ReadRC(c);
        const TFPoint basis = Read3BD(c), ext = Read3BD(c);
        const int flags = ReadBS(c);
        const int linien = ReadRC(c);
        const int32_t ecken = ReadBS(c);
        anzahlPruefen(r, ecken, 18);
        TdwgPairs v;
        for (int32_t i = 0; i < ecken; ++i) {
          v.punkt(11, Read3BD(c));
          v.punkt(12, Read3BD(c));
          v.punkt(13, Read3BD(c));
          for (int k = 0; k < linien; ++k) {
            const int n = ReadBS(c);
            anzahlPruefen(r, n, 2);
            v.i16(74, n);
            for (int j = 0; j < n; ++j) v.real(41, ReadBD(c));
            const int f = ReadBS(c);
            anzahlPruefen(r, f, 2);
            v.i16(75, f);
            for (int j = 0; j < f; ++j) v.real(42, ReadBD(c));
            if (c.PastEnd()) throw Abbruch{};
          }
        }
        const uint64_t stil = hd(r);
        o.text(2, name(mlStilNamen, stil, "STANDARD"));
        if (stil) o.handle(340, stil);
        o.real(40, massstab);
        o.i16(70, ausrichtung);
        o.i16(71, flags);
        o.i16(72, ecken);
        o.i16(73, linien);
        o.punkt(10, basis);
        o.extrusion(ext);
        o.s += v.s;
        break;
      }
      case tLeader: {
        (void)ReadB(c);
        const int annotation = ReadBS(c);
        const int pfad = ReadBS(c);
        const int32_t n = ReadBL(c);
        if (n < 0 || uint64_t(n) * 6 > r.groesse * 8ull) throw Abbruch{};
        std::vector<TFPoint> p(static_cast<std::size_t>(n));
        for (TFPoint& q : p) q = Read3BD(c);
        (void)Read3BD(c);
        const TFPoint ext = Read3BD(c);
        const TFPoint xRichtung = Read3BD(c);
        (void)Read3BD(c);
        if (rel >= dwgR14) (void)Read3BD(c);
        if (rel <= dwgR14) (void)ReadBD(c);
        double breite = 0;
        if (rel < dwgR2010) {
          (void)ReadBD(c);
          breite = ReadBD(c);
        }
        const bool haken = ReadB(c);
        const bool pfeil = ReadB(c);
        if (rel <= dwgR14) {
          (void)ReadBS(c);
          (void)ReadBD(c);
          AdvanceBits(c, 2);
          (void)ReadBS(c);
        }
        (void)ReadBS(c);
        AdvanceBits(c, 2);
        (void)hd(r);
        o.text(3, name(bemStilNamen, hd(r), "STANDARD"));
        o.i16(71, pfeil ? 1 : 0);
        o.i16(72, pfad == 1 ? 1 : 0);
        o.i16(73, annotation);
        o.i16(75, haken ? 1 : 0);
        o.real(41, breite);
        o.i16(76, n);
        for (const TFPoint& q : p) o.punkt(10, q);
        o.extrusion(ext);
        o.punkt(211, xRichtung);
        break;
      }
      case tTolerance: {
        if (rel <= dwgR14) {
          (void)ReadBS(c);
          (void)ReadBD(c);
          (void)ReadBD(c);
        }
        o.punkt(10, Read3BD(c));
        const TFPoint x = Read3BD(c);
        const TFPoint ext = Read3BD(c);
        o.text(1, steuerTxt(r));
        o.punkt(11, x);
        o.extrusion(ext);
        o.text(3, name(bemStilNamen, hd(r), "STANDARD"));
        break;
      }
      case tImage:
      case tWipeout: {
        TdwgObjektStroeme s = stroeme(r);
        const int32_t version = ReadBL(c);
        if (!DwgBildDaten(s, r.typ == tImage, getaggt(version, tImage), o)) throw Abbruch{};
        break;
      }
      case tOle2Frame: {
        TdwgObjektStroeme s = stroeme(r);
        if (!DwgOleRahmenDaten(s, o)) throw Abbruch{};
        break;
      }
      case tProxy:
      case tSurface:
        // Drawn by its graphics; its own data is not read.
        o.binaer(310, grafik);
        break;
      case tPdfUnderlay:
      case tDwfUnderlay:
      case tDgnUnderlay:
        // Named and passed over where the pairs are read, as a DXF file's
        // underlay is; its data (the file it shows, its clip) is not read.
        break;
      default:
        throw Abbruch{};
    }
  }

  std::unordered_map<uint64_t, int> ansichtsfenster;

  // The modeler data of a region, solid or body. As text it is stored in
  // blocks of counted bytes, which become the encrypted form of a DXF file
  // (groups 1 and 3); in binary form in blocks of 1024 bytes up to the end
  // marker, handed to the entity after the load.
  void modellDaten(Rahmen& r, TdwgPairs& o) {
    TdwgBitCursor& c = r.c;
    o.text(100, "AcDbModelerGeometry");
    o.i16(70, 1);
    const bool text = ReadBB(c) != 0;
    // R2013 keeps the binary data in its data storage, by the handle.
    if (rel >= dwgR2013 && datenSpeicher) {
      TkxDataRecord d;
      if (datenSpeicher->GetRecord(datenSpeicher->FindRecord(r.handle), d) && d.Kind == 1 && d.Data) {
        binaerModelle.push_back({r.handle, std::string(reinterpret_cast<const char*>(d.Data), d.Size)});
        return;
      }
    }
    if (ReadRC(c) != 64) return;
    (void)ReadBD(c);
    // Never more than the object holds.
    const uint64_t grenze = uint64_t(r.groesse);
    std::string daten;
    if (text) {
      for (;;) {
        const int32_t n = ReadBL(c);
        if (n <= 0 || c.PastEnd() || uint64_t(n) > grenze || daten.size() + uint64_t(n) > grenze) break;
        std::string block(std::size_t(n), '\0');
        ReadRawBytes(c, reinterpret_cast<uint8_t*>(block.data()), block.size());
        daten += block;
        if (c.PastEnd()) break;
      }
      o.langerText(satText(daten));
      return;
    }
    static constexpr char endeBinaerZeichen[] = {'E', 'n', 'd', 14, 2, 'o', 'f', 14, 4, 'A', 'C',
                                                 'I', 'S', 13, 4, 'd', 'a', 't', 'a'};
    static constexpr std::string_view endeBinaer{endeBinaerZeichen, sizeof endeBinaerZeichen};
    static constexpr std::string_view endeText{"End-of-ACIS-data"};
    // The same in the encrypted form of the text (each byte c as 159 - c).
    static constexpr char endeVerschluesseltZeichen[] = {'\x5A', '\x31', '\x3B', '\x72', '\x30', '\x39', '\x72', '\x5E',
                                                        '\x5C', '\x56', '\x4C', '\x72', '\x3B', '\x3E', '\x2B', '\x3E'};
    static constexpr std::string_view endeVerschluesselt{endeVerschluesseltZeichen, sizeof endeVerschluesseltZeichen};
    std::size_t gesucht = 0;
    // The last block ends with the object's data.
    while (c.Pos < grenze * 8) {
      std::string block(std::size_t(std::min<uint64_t>(1024, (grenze * 8 - c.Pos) / 8)), '\0');
      if (block.empty()) break;
      ReadRawBytes(c, reinterpret_cast<uint8_t*>(block.data()), block.size());
      daten += block;
      std::size_t p = daten.find(endeBinaer, gesucht);
      std::size_t laenge = endeBinaer.size();
      for (std::string_view m : {endeText, endeVerschluesselt}) {
        if (p != std::string::npos) break;
        p = daten.find(m, gesucht);
        laenge = m.size();
      }
      if (p != std::string::npos) {
        // The stream goes on right after the marker.
        const std::size_t zuviel = daten.size() - (p + laenge);
        c.Pos -= uint64_t(zuviel) * 8;
        daten.resize(p + laenge);
        break;
      }
      gesucht = daten.size() >= 32 ? daten.size() - 32 : 0;
    }
    if (daten.empty()) return;
    // Blocks of text (the drawings of R2004 and later write them so) are
    // the text of a DXF file, as above.
    if (!daten.starts_with("ACIS BinaryFile")) {
      o.langerText(satText(daten));
      return;
    }
    binaerModelle.push_back({r.handle, std::move(daten)});
  }

 public:
  // Binary modeler data by entity handle: DXF has no groups for it in the
  // entity, so it is handed to the entity after the load.
  std::vector<std::pair<uint64_t, std::string>> binaerModelle;

 private:

  // The stored bytes of modeler text are those of a DXF file's text: tabs
  // become spaces, line ends and bytes outside ASCII are dropped, a caret is
  // written as DXF writes it.
  static std::string satText(std::string_view d) {
    std::string t;
    t.reserve(d.size());
    for (const char ch : d) {
      const uint8_t b = uint8_t(ch);
      if (b == 9) t += ' ';
      else if (b == '^') t += "^ ";
      else if (b >= 32 && b <= 127) t += char(b);
    }
    return t;
  }

  // Counts read from the file: each element takes at least Bits bits.
  void anzahlPruefen(const Rahmen& r, int64_t n, unsigned Bits) {
    if (n < 0 || uint64_t(n) * Bits > uint64_t(r.groesse) * 8) throw Abbruch{};
  }

  void spline(Rahmen& r, TdwgPairs& o) {
    TdwgBitCursor& c = r.c;
    int art = ReadBS(c);
    if (rel >= dwgR2013) {
      (void)ReadBL(c);
      if (ReadBL(c) != 15) ++art;
    }
    const int grad = ReadBS(c);
    int flags = 8;
    std::vector<double> knoten, gewichte;
    std::vector<TFPoint> kontrolle, fit;
    TFPoint t1{}, t2{};
    bool tangenten = false;
    if (art & 2) {
      (void)ReadBD(c);
      t1 = Read3BD(c);
      t2 = Read3BD(c);
      tangenten = true;
      const int32_t nf = ReadBL(c);
      anzahlPruefen(r, nf, 6);
      fit.resize(static_cast<std::size_t>(nf));
    }
    bool gewichtet = false;
    if (art & 1) {
      if (ReadB(c)) flags |= 4;
      if (ReadB(c)) flags |= 1;
      if (ReadB(c)) flags |= 2;
      (void)ReadBD(c);
      (void)ReadBD(c);
      const int32_t nk = ReadBL(c), nc = ReadBL(c);
      anzahlPruefen(r, nk, 2);
      anzahlPruefen(r, nc, 6);
      gewichtet = ReadB(c);
      knoten.resize(static_cast<std::size_t>(nk));
      kontrolle.resize(static_cast<std::size_t>(nc));
    }
    for (double& k : knoten) k = ReadBD(c);
    for (TFPoint& p : kontrolle) {
      p = Read3BD(c);
      if (gewichtet) gewichte.push_back(ReadBD(c));
    }
    for (TFPoint& p : fit) p = Read3BD(c);
    if (c.PastEnd()) throw Abbruch{};
    o.i16(70, flags);
    o.i16(71, grad);
    o.i16(72, int(knoten.size()));
    o.i16(73, int(kontrolle.size()));
    o.i16(74, int(fit.size()));
    for (double k : knoten) o.real(40, k);
    for (std::size_t i = 0; i < kontrolle.size(); ++i) {
      o.punkt(10, kontrolle[i]);
      if (i < gewichte.size()) o.real(41, gewichte[i]);
    }
    for (const TFPoint& p : fit) o.punkt(11, p);
    if (tangenten) {
      if (t1.X != 0 || t1.Y != 0 || t1.Z != 0) o.punkt(12, t1);
      if (t2.X != 0 || t2.Y != 0 || t2.Z != 0) o.punkt(13, t2);
    }
  }

  // The pattern lines of a hatch or multi-polygon: angle, base point, offset
  // and dash lengths of each line (the multi-polygon stops at the object's
  // end after each line).
  void musterlinien(Rahmen& r, TdwgPairs& o, bool endepruefen) {
    TdwgBitCursor& c = r.c;
    const int n = ReadBS(c);
    anzahlPruefen(r, n, 8);
    o.i16(78, n);
    for (int i = 0; i < n; ++i) {
      o.real(53, ReadBD(c) * zuGrad);
      const TFPoint b = Read2BD(c), v = Read2BD(c);
      o.real(43, b.X);
      o.real(44, b.Y);
      o.real(45, v.X);
      o.real(46, v.Y);
      const int d = ReadBS(c);
      anzahlPruefen(r, d, 2);
      o.i16(79, d);
      for (int k = 0; k < d; ++k) o.real(49, ReadBD(c));
      if (endepruefen && c.PastEnd()) throw Abbruch{};
    }
  }

  void schraffur(Rahmen& r, TdwgPairs& o) {
    TdwgBitCursor& c = r.c;
    TdwgPairs verlauf;
    if (rel >= dwgR2004) {
      const int32_t istVerlauf = ReadBL(c);
      (void)ReadBL(c);
      const double winkel = ReadBD(c);
      const double verschiebung = ReadBD(c);
      const int32_t einfarbig = ReadBL(c);
      const double ton = ReadBD(c);
      const int32_t nf = ReadBL(c);
      anzahlPruefen(r, nf, 4);
      std::vector<TkxColorCAD> farben;
      for (int32_t i = 0; i < nf; ++i) {
        (void)ReadBD(c);
        farben.push_back(ReadColor(c, rel));
      }
      const std::string name = txt(r);
      if (istVerlauf) {
        verlauf.i32(450, istVerlauf);
        verlauf.i32(451, 0);
        verlauf.i32(452, einfarbig);
        // The first two colours: indexes as group 63; once one is a true
        // colour, each as group 421 (0x00RRGGBB), an index by its RGB value,
        // since DXF numbers the two groups' colours apart.
        if (farben.size() > 2) farben.resize(2);
        const bool wahr = std::any_of(farben.begin(), farben.end(), [](const TkxColorCAD& f) { return f.Kind == 1; });
        verlauf.i32(453, int32_t(farben.size()));
        for (const TkxColorCAD& f : farben) {
          verlauf.real(463, 0);
          if (!wahr) verlauf.i16(63, f.Value);
          else verlauf.i32(421, SwapRedBlue(f.Kind == 1 ? f.Value : ColorIndexToValue(f.Value, nullptr)) & 0xFFFFFF);
        }
        verlauf.real(460, winkel);
        verlauf.real(461, verschiebung);
        verlauf.real(462, ton);
        verlauf.text(470, name);
      }
    }
    const double elev = ReadBD(c);
    const TFPoint ext = Read3BD(c);
    const std::string muster = txt(r);
    const bool voll = ReadB(c);
    const bool assoziativ = ReadB(c);
    o.punkt(10, TFPoint{0, 0, elev});
    o.extrusion(ext);
    o.text(2, muster);
    o.i16(70, voll ? 1 : 0);
    o.i16(71, assoziativ ? 1 : 0);
    const int32_t pfade = ReadBL(c);
    anzahlPruefen(r, pfade, 4);
    o.i32(91, pfade);
    bool pixel = false;
    for (int32_t i = 0; i < pfade; ++i) {
      const int32_t flags = ReadBL(c);
      if (flags & 4) pixel = true;
      o.i32(92, flags);
      if (flags & 2) {
        const bool bulges = ReadB(c);
        const bool zu = ReadB(c);
        const int32_t n = ReadBL(c);
        anzahlPruefen(r, n, 16);
        o.i16(72, bulges ? 1 : 0);
        o.i16(73, zu ? 1 : 0);
        o.i32(93, n);
        for (int32_t k = 0; k < n; ++k) {
          const TFPoint p = Read2RD(c);
          o.punkt2(10, p.X, p.Y);
          if (bulges) o.real(42, ReadBD(c));
        }
      } else {
        const int32_t n = ReadBL(c);
        anzahlPruefen(r, n, 8);
        TdwgPairs kanten;
        int32_t gelesen = 0;
        for (int32_t k = 0; k < n; ++k) {
          const int typ = ReadRC(c);
          if (typ < 1 || typ > 4) continue;
          ++gelesen;
          kanten.i16(72, typ);
          if (typ == 1) {
            const TFPoint a = Read2RD(c), b = Read2RD(c);
            kanten.punkt2(10, a.X, a.Y);
            kanten.punkt2(11, b.X, b.Y);
          } else if (typ == 2) {
            const TFPoint m = Read2RD(c);
            kanten.punkt2(10, m.X, m.Y);
            kanten.real(40, ReadBD(c));
            kanten.real(50, ReadBD(c) * zuGrad);
            kanten.real(51, ReadBD(c) * zuGrad);
            kanten.i16(73, ReadB(c));
          } else if (typ == 3) {
            const TFPoint m = Read2RD(c), a = Read2RD(c);
            kanten.punkt2(10, m.X, m.Y);
            kanten.punkt2(11, a.X, a.Y);
            kanten.real(40, ReadBD(c));
            kanten.real(50, ReadBD(c) * zuGrad);
            kanten.real(51, ReadBD(c) * zuGrad);
            kanten.i16(73, ReadB(c));
          } else {
            const int32_t grad = ReadBL(c);
            const bool rational = ReadB(c), periodisch = ReadB(c);
            const int32_t nk = ReadBL(c), nc = ReadBL(c);
            anzahlPruefen(r, nk, 2);
            anzahlPruefen(r, nc, 16);
            kanten.i32(94, grad);
            kanten.i16(73, rational);
            kanten.i16(74, periodisch);
            kanten.i32(95, nk);
            kanten.i32(96, nc);
            for (int32_t j = 0; j < nk; ++j) kanten.real(40, ReadBD(c));
            for (int32_t j = 0; j < nc; ++j) {
              const TFPoint p = Read2RD(c);
              kanten.punkt2(10, p.X, p.Y);
              if (rational) kanten.real(42, ReadBD(c));
            }
            if (rel >= dwgR2010) {
              const int32_t nf = ReadBL(c);
              anzahlPruefen(r, nf, 16);
              if (nf > 0) AdvanceBits(c, (uint64_t(nf) + 2) * 128);
            }
          }
          if (c.PastEnd()) throw Abbruch{};
        }
        o.i32(93, gelesen);
        o.s += kanten.s;
      }
      const int32_t quellen = ReadBL(c);
      (void)quellen;
      o.i32(97, 0);
      if (c.PastEnd()) throw Abbruch{};
    }
    o.i16(75, ReadBS(c));
    o.i16(76, ReadBS(c));
    if (!voll) {
      o.real(52, ReadBD(c) * zuGrad);
      o.real(41, ReadBD(c));
      o.i16(77, ReadB(c));
      musterlinien(r, o, false);
    }
    if (pixel) o.real(47, ReadBD(c));
    const int32_t saat = ReadBL(c);
    anzahlPruefen(r, saat, 16);
    o.i32(98, saat);
    for (int32_t i = 0; i < saat; ++i) {
      const TFPoint p = Read2RD(c);
      o.punkt2(10, p.X, p.Y);
    }
    o.s += verlauf.s;
  }

  // A multi-polygon: a hatch whose paths are closed polylines each, with
  // a fill colour of its own.
  void mehrfachPolygon(Rahmen& r, TdwgPairs& o) {
    TdwgBitCursor& c = r.c;
    (void)ReadBL(c);  // version
    TdwgPairs verlauf;
    if (rel >= dwgR2004) {
      const int32_t istVerlauf = ReadBL(c);
      (void)ReadBL(c);
      const double winkel = ReadBD(c), verschiebung = ReadBD(c);
      (void)ReadBL(c);
      (void)ReadBD(c);
      const int32_t nf = ReadBL(c);
      anzahlPruefen(r, nf, 4);
      for (int32_t i = 0; i < nf && !c.PastEnd(); ++i) {
        (void)ReadBD(c);
        (void)ReadColor(c, rel);
      }
      const std::string name = txt(r);
      if (istVerlauf) {
        verlauf.i32(450, istVerlauf);
        verlauf.real(460, winkel);
        verlauf.real(461, verschiebung);
        verlauf.text(470, name);
      }
    }
    const double elev = ReadBD(c);
    const TFPoint ext = Read3BD(c);
    const std::string muster = txt(r);
    const bool voll = ReadB(c);
    o.punkt(10, TFPoint{0, 0, elev});
    o.extrusion(ext);
    o.text(2, muster);
    o.i16(70, 1);
    o.i16(71, voll ? 1 : 0);
    const int32_t pfade = ReadBL(c);
    anzahlPruefen(r, pfade, 4);
    o.i32(91, pfade);
    for (int32_t i = 0; i < pfade; ++i) {
      // Closed first, then bulges: the other order than a hatch's.
      const bool zu = ReadB(c), bulges = ReadB(c);
      const int32_t n = ReadBL(c);
      anzahlPruefen(r, n, 16);
      o.i32(92, 7);
      o.i16(72, bulges ? 1 : 0);
      o.i16(73, zu ? 1 : 0);
      o.i32(93, n);
      for (int32_t k = 0; k < n; ++k) {
        const TFPoint p = Read2RD(c);
        o.punkt2(10, p.X, p.Y);
        if (bulges) o.real(42, ReadBD(c));
      }
      if (c.PastEnd()) throw Abbruch{};
    }
    o.i16(75, ReadBS(c));
    if (!voll) {
      o.real(52, ReadBD(c) * zuGrad);
      o.real(41, ReadBD(c));
      AdvanceBits(c, 1);
      musterlinien(r, o, true);
    }
    // A true fill colour as the nearest index: the multi-polygon keeps
    // indexes only.
    const TkxColorCAD fuellung = ReadColor(c, rel);
    o.i16(63, fuellung.Kind == 0 ? fuellung.Value : ColorIndexOfRGB(fuellung.Value, false, nullptr));
    // The X direction: DXF's group 11 is an offset, which this is not.
    (void)Read2RD(c);
    o.s += verlauf.s;
  }

  void bemassung(Rahmen& r, TdwgPairs& o) {
    TdwgBitCursor& c = r.c;
    if (rel >= dwgR2010) (void)ReadRC(c);
    const TFPoint ext = Read3BD(c);
    const TFPoint mitte = Read2RD(c);
    const double elev = ReadBD(c);
    const int flags1 = ReadRC(c);
    const std::string text = txt(r);
    const double textDreh = ReadBD(c);
    const double horiz = ReadBD(c);
    (void)Read3BD(c);
    (void)ReadBD(c);
    int anhang = 0, zeilenStil = 0;
    double zeilenFaktor = 1, messwert = 0;
    if (rel >= dwgR2000) {
      anhang = ReadBS(c);
      zeilenStil = ReadBS(c);
      zeilenFaktor = ReadBD(c);
      messwert = ReadBD(c);
    }
    if (rel >= dwgR2007) AdvanceBits(c, 3);
    const TFPoint p12 = Read2RD(c);
    int art = 0;
    TFPoint p10{}, p13{}, p14{}, p15{}, p16{};
    double winkel = 0, schraeg = 0, fuehrung = 0;
    int flags2 = 0;
    switch (r.typ) {
      case tDimLinear:
        p13 = Read3BD(c);
        p14 = Read3BD(c);
        p10 = Read3BD(c);
        schraeg = ReadBD(c);
        winkel = ReadBD(c);
        art = 0;
        break;
      case tDimAligned:
        p13 = Read3BD(c);
        p14 = Read3BD(c);
        p10 = Read3BD(c);
        schraeg = ReadBD(c);
        art = 1;
        break;
      case tDimAng3P:
        p10 = Read3BD(c);
        p13 = Read3BD(c);
        p14 = Read3BD(c);
        p15 = Read3BD(c);
        art = 5;
        break;
      case tDimAng2L: {
        const TFPoint p = Read2RD(c);
        p16 = TFPoint{p.X, p.Y, elev};
        p13 = Read3BD(c);
        p14 = Read3BD(c);
        p15 = Read3BD(c);
        p10 = Read3BD(c);
        art = 2;
        break;
      }
      case tDimRadius:
      case tDimDiameter:
        p10 = Read3BD(c);
        p15 = Read3BD(c);
        fuehrung = ReadBD(c);
        art = r.typ == tDimRadius ? 4 : 3;
        break;
      default:
        p10 = Read3BD(c);
        p13 = Read3BD(c);
        p14 = Read3BD(c);
        flags2 = ReadRC(c);
        art = 6 | ((flags2 & 1) ? 64 : 0);
        break;
    }
    const uint64_t stil = hd(r);
    const uint64_t block = hd(r);
    // Bit 0 of the first flags: the text stands at its default place.
    if (!(flags1 & 1)) art |= 128;
    auto bn = blockNamen.find(block);
    if (bn != blockNamen.end()) o.text(2, bn->second);
    o.text(3, name(bemStilNamen, stil, "STANDARD"));
    o.punkt(10, p10);
    o.punkt(11, TFPoint{mitte.X, mitte.Y, elev});
    o.punkt(12, TFPoint{p12.X, p12.Y, elev});
    o.i16(70, art);
    if (!text.empty()) o.text(1, text);
    if (textDreh != 0) o.real(53, textDreh * zuGrad);
    if (horiz != 0) o.real(51, horiz * zuGrad);
    if (anhang) o.i16(71, anhang);
    if (zeilenStil) o.i16(72, zeilenStil);
    if (zeilenFaktor != 1) o.real(41, zeilenFaktor);
    if (rel >= dwgR2000) o.real(42, messwert);
    switch (r.typ) {
      case tDimLinear:
      case tDimAligned:
        o.punkt(13, p13);
        o.punkt(14, p14);
        if (schraeg != 0) o.real(52, schraeg * zuGrad);
        if (r.typ == tDimLinear) o.real(50, winkel * zuGrad);
        break;
      case tDimAng3P:
        o.punkt(13, p13);
        o.punkt(14, p14);
        o.punkt(15, p15);
        break;
      case tDimAng2L:
        o.punkt(13, p13);
        o.punkt(14, p14);
        o.punkt(15, p15);
        o.punkt(16, p16);
        break;
      case tDimRadius:
      case tDimDiameter:
        o.punkt(15, p15);
        o.real(40, fuehrung);
        break;
      default:
        o.punkt(13, p13);
        o.punkt(14, p14);
        break;
    }
    o.extrusion(ext);
  }

  // ------------------------------------------------------------ output

  const Blockkopf* kopfVon(uint64_t owner) {
    auto k = blockIndex.find(owner);
    return k != blockIndex.end() ? &bloecke[k->second] : nullptr;
  }

  // The pairs written to the image since the last piece become a piece.
  void stueckSchliessen() {
    if (bildPaare.s.size() > stueckMarke) stuecke.push_back({false, stueckMarke, bildPaare.s.size() - stueckMarke});
    stueckMarke = bildPaare.s.size();
  }
  std::size_t stueckMarke = 0;

  // The children of an owner in the order of its list (from R2004 on) or
  // of their chain from its first entity; those the chain misses follow in
  // handle order.
  void ausgeben(TdwgPairs& out, uint64_t owner, uint64_t erste, bool papier, int tiefe,
                std::span<const uint64_t> liste) {
    const auto [von, bis] = kinderVon(owner);
    if (von == bis || tiefe > 2) return;
    const std::size_t anzahl = bis - von;
    const uint32_t lauf = ++sammelLauf;
    // True when the entity was not taken before in this call.
    auto nehmen = [&](std::size_t i) {
      if (elemente[i].gesammelt == lauf) return false;
      elemente[i].gesammelt = lauf;
      return true;
    };
    platform::Grossfeld<std::size_t> folge;  // filled in huge pages where long
    folge.reserve(anzahl);
    std::size_t nr = 0;
    for (uint64_t h : liste) {
      const Element* e = elementVon(h, nr);
      if (e && e->owner == owner && nehmen(nr)) folge.push_back(nr);
    }
    uint64_t h = erste;
    // The chain mostly leads from one entity to the one read after it.
    for (std::size_t n = 0, vermutet = SIZE_MAX; h && n <= anzahl; ++n, vermutet = nr + 1) {
      const Element* e = elementVon(h, nr, vermutet);
      if (!e || e->owner != owner || !nehmen(nr)) break;
      folge.push_back(nr);
      h = e->next;
    }
    for (std::size_t k = von; k != bis; ++k)
      if (elemente[kind(k)].gesammelt != lauf) folge.push_back(kind(k));
    for (std::size_t i : folge) {
      Element& e = elemente[i];
      if (e.geschrieben) continue;  // already written: an owner loop
      e.geschrieben = true;
      // The record is read where it lies in the store; records that follow
      // one another there with nothing between them make one piece.
      stueckSchliessen();
      if (e.paareLaenge) {
        if (!stuecke.empty() && stuecke.back().ausSpeicher && stuecke.back().ab + stuecke.back().laenge == e.paareAb)
          stuecke.back().laenge += e.paareLaenge;
        else
          stuecke.push_back({true, e.paareAb, e.paareLaenge});
      }
      // In paper space group 67 follows the record.
      if (papier) out.i16(67, 1);
      ++ausgegeben;
      if (e.kinder != Element::ohneKinder) {
        const Kinderangabe& k = kinderAngaben[e.kinder];
        ausgeben(out, e.handle, k.first, papier, tiefe + 1,
                 std::span<const uint64_t>(besitzListen).subspan(k.listeAb, k.listeAnzahl));
        out.text(0, "SEQEND");
        out.text(8, "0");
      }
    }
  }
};

// A stream over pieces of memory read one after the other, as if they
// were one: the image is read where its parts lie, not copied together.
// Pieces may lie in a store whose memory is given back behind the reader
// (Stueckfreigabe): the store's pages that no piece still to come lies in are
// returned while the reader goes on, so that the drawing it builds fills
// them again instead of fresh memory. A seek back to a piece given back
// fails.
struct Stueckfreigabe {
  const char* speicher = nullptr;  // the store the pieces may lie in
  std::size_t groesse = 0;         // its bytes
  std::size_t platz = 0;           // the room it holds (groesse or more)
};

class Stueckpuffer : public std::streambuf {
 public:
  explicit Stueckpuffer(std::vector<std::string_view> Stuecke, Stueckfreigabe F = {}) : freigabe(F) {
    for (std::string_view t : Stuecke)
      if (!t.empty()) stuecke.push_back(t);
    anfang.reserve(stuecke.size() + 1);
    std::size_t summe = 0;
    for (std::string_view t : stuecke) {
      anfang.push_back(summe);
      summe += t.size();
    }
    anfang.push_back(summe);
    if (freigabe.speicher) {
      // For each piece: where the store is needed from by it and the
      // pieces after it.
      bedarfAb.assign(stuecke.size() + 1, freigabe.groesse);
      for (std::size_t k = stuecke.size(); k-- > 0;) {
        const char* d = stuecke[k].data();
        const bool imSpeicher = d >= freigabe.speicher && d < freigabe.speicher + freigabe.groesse;
        bedarfAb[k] = std::min(bedarfAb[k + 1], imSpeicher ? std::size_t(d - freigabe.speicher) : freigabe.groesse);
      }
    }
    setzen(0, 0);
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (nr + 1 >= stuecke.size()) return traits_type::eof();
    setzen(nr + 1, 0);
    weitergelesen();
    return traits_type::to_int_type(*gptr());
  }
  std::streamsize xsgetn(char* Ziel, std::streamsize n) override {
    std::streamsize gelesen = 0;
    while (gelesen < n) {
      if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) break;
      const std::streamsize k = std::min<std::streamsize>({n - gelesen, egptr() - gptr(), INT_MAX});
      std::memcpy(Ziel + gelesen, gptr(), std::size_t(k));
      gbump(int(k));
      gelesen += k;
    }
    weitergelesen();
    return gelesen;
  }
  std::streamsize showmanyc() override {
    const std::size_t hier = ort();
    return hier < anfang.back() ? std::streamsize(anfang.back() - hier) : -1;
  }
  pos_type seekoff(off_type Abstand, std::ios_base::seekdir Von, std::ios_base::openmode Art) override {
    int64_t basis = 0;
    if (Von == std::ios_base::cur) basis = int64_t(ort());
    else if (Von == std::ios_base::end) basis = int64_t(anfang.back());
    return seekpos(pos_type(off_type(basis + int64_t(Abstand))), Art);
  }
  pos_type seekpos(pos_type Ziel, std::ios_base::openmode Art) override {
    const off_type z = off_type(Ziel);
    if (!(Art & std::ios_base::in) || z < 0 || uint64_t(z) > anfang.back()) return pos_type(off_type(-1));
    // The piece that holds the place; the end stands at the end of the last.
    std::size_t k = std::size_t(std::upper_bound(anfang.begin(), anfang.end(), std::size_t(z)) - anfang.begin());
    k = k == 0 ? 0 : k - 1;
    if (k >= stuecke.size()) k = stuecke.empty() ? 0 : stuecke.size() - 1;
    if (uint64_t(z) < freiOrt) return pos_type(off_type(-1));  // given back
    setzen(k, std::size_t(z) - (stuecke.empty() ? 0 : anfang[k]));
    return Ziel;
  }

 private:
  std::vector<std::string_view> stuecke;
  std::vector<std::size_t> anfang;  // each piece's place, then the end
  std::size_t nr = 0;
  Stueckfreigabe freigabe;
  std::vector<std::size_t> bedarfAb;  // by piece: the store is needed from here
  const char* freiBis = nullptr;      // the store is given back up to here
  std::size_t freiOrt = 0;            // what lies before this place may be given back

  std::size_t ort() const { return stuecke.empty() ? 0 : anfang[nr] + std::size_t(gptr() - eback()); }
  void setzen(std::size_t k, std::size_t innen) {
    nr = k;
    if (stuecke.empty()) {
      setg(nullptr, nullptr, nullptr);
      return;
    }
    // Only read: the get area never writes to its bytes.
    char* a = const_cast<char*>(stuecke[k].data());
    setg(a, a + innen, a + stuecke[k].size());
  }
  // The reader has read on: the store's huge pages before the first byte
  // that the rest of this piece and the pieces after it need are given
  // back, each as soon as the reader has passed it; once no piece needs the
  // store any more, its room after the records too. A seek never gives
  // back: the end is sought before reading begins.
  void weitergelesen() {
    if (bedarfAb.empty() || stuecke.empty()) return;
    const char* bedarf = freigabe.speicher + bedarfAb[nr + 1];
    if (gptr() >= freigabe.speicher && gptr() < bedarf) bedarf = gptr();
    else if (bedarfAb[nr + 1] == freigabe.groesse) bedarf = freigabe.speicher + std::max(freigabe.platz, freigabe.groesse);
    const char* bis = platform::grossseitenanfang(bedarf);
    if (!freiBis) freiBis = platform::grossseitenanfang(freigabe.speicher + platform::Grossseite - 1);
    if (bis <= freiBis) return;
    platform::seitenfreigeben(const_cast<char*>(freiBis), std::size_t(bis - freiBis));
    freiBis = bis;
    freiOrt = ort();
  }
};

}  // namespace dwg13

std::string Dwg13ToDXF(std::span<const uint8_t> File, uint8_t Release, Tdwg13Result* Result) {
  Tdwg13Result r;
  dwg13::Leser13 l(File, Release);
  l.lesen(r);
  std::string s;
  std::size_t n = 0;
  for (const auto& t : l.stuecke) n += t.laenge;
  s.reserve(n);
  for (std::string_view t : dwg13::Leser13::ansichten(l.stuecke, l.bildPaare.s, l.elementPaare.s)) s += t;
  if (Result) *Result = r;
  return s;
}

void RegisterDWGSurfaceRecord() {
  static const bool angemeldet = [] {
    RegisterDXFObject(dwg13::DwgSurfaceRecord, &TkxDXFSurface::ClassInfo,
                      []() -> TdxfObject* { return new TdxfProxy; });
    return true;
  }();
  (void)angemeldet;
}

Tdwg13Result LoadDwg13(TkxDXFConverter& Converter, std::span<const uint8_t> File, uint8_t Release) {
  Tdwg13Result r;
  TdwgPaarSpeicher bild, speicher;
  std::vector<dwg13::Leser13::Stueck> stuecke;
  std::vector<std::pair<uint64_t, std::string>> modelle;
  std::vector<dwg13::Leser13::Form> formen;
  {
    // The reader's tables and the rebuilt container are given back before
    // the drawing is built from the image; the image's pairs and the
    // records' store are kept and read in place.
    dwg13::Leser13 l(File, Release);
    l.lesen(r);
    bild = std::move(l.bildPaare.s);
    speicher = std::move(l.elementPaare.s);
    stuecke = std::move(l.stuecke);
    modelle = std::move(l.binaerModelle);
    formen = std::move(l.formen);
  }
  RegisterDWGSurfaceRecord();
  {
    dwg13::Stueckpuffer puffer(dwg13::Leser13::ansichten(stuecke, bild, speicher), {speicher.data(), speicher.size(), speicher.capacity()});
    std::istream strom(&puffer);
    LoadDXFFromStream(Converter, strom);
  }
  for (const auto& [h, d] : modelle)
    if (auto* e = kx_cast<TkxDXFACISEntity>(Converter.EntityByHandle(h))) {
      e->LoadModelerDataFromBuffer(d.data(), d.size(), 0);
      if (!e->GetModelerData().empty()) e->Loaded(&Converter);
    }
  // Shapes are given by number and shape file, which DXF has no groups for.
  for (const auto& f : formen) {
    auto* s = kx_cast<TkxDXFShape>(Converter.EntityByHandle(f.handle));
    if (!s) continue;
    s->SetShapeNumber(f.nummer);
    if (TkxDXFStyle* st = f.stil.empty() ? nullptr : Converter.StyleByName(f.stil)) s->SetStyle(st);
    s->Loaded(&Converter);
  }
  Converter.GetHeadVarStruct().Version = Release;
  // Objects lost to damage: the drawing holds only what could be read,
  // and the load report says so.
  if (r.Damaged) {
    Converter.LoadReport.CutOff = true;
    Converter.LoadReport.NoteDamage(0, r.DamageOffset);
  }
  return r;
}

}  // namespace kv::cad
