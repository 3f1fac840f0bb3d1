#include "import/dwgkonvertierung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxattributes.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxresolve.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/svg/svgentities.h"
#include "cad/readers/svg/svgimage.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/schrift.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "files/stiftsuche.h"
#include "import/ausdehnung.h"
#include "import/cadimport.h"
#include "import/importbericht.h"
#include "import/svgtexte.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "platform/fontprovider.h"
#include "properties/texts/textzeilen.h"
#include "core/sichttransformation.h"

namespace kv::import {

namespace {

constexpr double Grenze = 1e15;
constexpr double Pi = 3.14159265358979323846;

bool brauchbar(double v) { return v >= -Grenze && v <= Grenze; }  // false for NaN too
bool brauchbar(const Bildpunkt& p) { return brauchbar(p.x) && brauchbar(p.y) && brauchbar(p.z); }

// The colour of the drawing object: the CAD library's special values
// (foreground, BYLAYER and BYBLOCK left unresolved) draw black.
int32_t objektfarbe(int32_t cadfarbe) { return (cadfarbe & ~0x00FFFFFF) != 0 ? 0 : cadfarbe; }

void listenfuellen() {
  core::dienstaufrufen(layers::ebenendienste().ebenenlistefuellen);
  core::dienstaufrufen(layers::ebenendienste().unterebenenlistefuellen);
}

}  // namespace

int8_t linienstilzuordnen(const std::string& Name) {
  struct Eintrag {
    const char* name;
    int8_t stil;
  };
  static const Eintrag tabelle[] = {
      {"continuous", 1},         {"gestrichelt", 2},          {"verdeckt", 3},
      {"mittellinie", 7},        {"punktiert", 4},            {"phantom", 8},
      {"strichpunktiert", 6},    {"rand", 5},                 {"trennlinie", 9},
      {"vaz_linestyle_1", 1},    {"vaz_linestyle_2", 2},      {"vaz_linestyle_3", 3},
      {"vaz_linestyle_4", 4},    {"vaz_linestyle_5", 5},      {"vaz_linestyle_6", 6},
      {"vaz_linestyle_7", 7},    {"vaz_linestyle_8", 8},      {"vaz_linestyle_9", 9},
      {"1s3p", 91},              {"pssolid", 1},              {"psdash", 2},
      {"psdot", 4},              {"psdashdot", 6},            {"2s1p", 92},
      {"2s2p", 93},              {"2s3p", 94},                {"strich_kreuz", 95},
      {"kreuzlinie", 96},        {"waagerecht_senkrecht", 97}, {"fremdleitung", 98},
      {"strich_kreis", 99},      {"böschung", 100},           {"isolierung", 101},
      {"erdreich", 102},         {"hptltg_oberirdisch", 103}, {"hptltg_unterirdisch", 104},
      {"abbruch", 105},          {"abbruch_gestrichelt", 106}, {"sw", 107},
      {"sw_abbruch", 108},       {"rw", 109},                 {"rw_abbruch", 110},
      {"mw", 111},               {"mw_abbruch", 112},         {"drainage", 113},
      {"drainage_abbruch", 114}, {"lüftung", 115},            {"lüftung_pfeil", 116},
      {"elektro", 117},          {"telefon", 118},            {"gas", 119},
      {"freihand1", 120},        {"freihand2", 121},          {"gelände1", 122},
      {"gelände2", 123},         {"erdreich1", 124},
  };
  // Lower case for ASCII and for the umlauts the table uses (UTF-8).
  std::string n;
  n.reserve(Name.size());
  for (size_t i = 0; i < Name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Name[i]);
    if (c >= 'A' && c <= 'Z') {
      n += char(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < Name.size()) {
      unsigned char d = static_cast<unsigned char>(Name[i + 1]);
      if (d == 0x84 || d == 0x96 || d == 0x9C) d = static_cast<unsigned char>(d + 0x20);  // Ä Ö Ü
      n += char(c);
      n += char(d);
      ++i;
    } else {
      n += char(c);
    }
  }
  for (const auto& e : tabelle)
    if (n == e.name) return e.stil;
  return 0;
}

Konvertierung::Konvertierung(TDWG2007Dialog& dialog, const cad::TkxCADImage& bild, cad::TkxIterateState& zustand,
                             Importbericht& bericht)
    : dialog_(dialog), zustand_(zustand), bericht_(bericht) {
  ausgeblendet_ = dynamic_cast<const cad::TkxCGMImage*>(&bild) ? auslassungausgeblendetekanten : auslassungausgeblendet;
  // An SVG drawing's frame is its page (the viewport and the picture's
  // margin): what is drawn on it comes in, also of a line that leaves it.
  schneiden_ = dynamic_cast<const cad::TkxSVGImage*>(&bild) != nullptr;
  if (dialog_.Importdrehung != 0) {
    drehsin_ = std::sin(float(dialog_.Importdrehung) * Pi / 180);
    drehcos_ = std::cos(float(dialog_.Importdrehung) * Pi / 180);
  }
}

// ---------------------------------------------------------------- shared steps

Bildpunkt Konvertierung::bildpunkt(const cad::TFPoint& p) const {
  const cad::TFPoint t = cad::TransformPointByMatrix(p, zustand_.Matrix);
  return {core::pixellaenge(t.X), core::pixellaenge(-t.Y), core::pixellaenge(t.Z)};
}

void Konvertierung::yztauschen(Bildpunkt& p) {
  if (global::YZtauschen == 0) return;
  const double y = p.y;
  p.y = -p.z;
  p.z = -y;
}

void Konvertierung::drehen(Bildpunkt& p) const {
  if (dialog_.Importdrehung == 0) return;
  const double x = p.x, y = p.y;
  p.x = y * drehsin_ + x * drehcos_;
  p.y = y * drehcos_ - x * drehsin_;
}

bool Konvertierung::imrahmen(const Bildpunkt& p) const {
  if (dialog_.inviewport(p.x, p.y)) return true;
  geklippt_ = true;
  return false;
}

bool Konvertierung::stueckimrahmen(Bildpunkt& a, Bildpunkt& b) {
  const bool ain = dialog_.inviewport(a.x, a.y), bin = dialog_.inviewport(b.x, b.y);
  if (ain && bin) return true;
  geklippt_ = true;
  if (!schneiden_) {
    ++stueckedraussen_;
    return false;
  }
  // The part of a + t (b - a), 0 <= t <= 1, inside the frame: each side
  // narrows the range of t.
  const auto& r = dialog_.Rahmen;
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const auto seite = [&](double p, double q) {  // keeps the t where p t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!seite(-dx, a.x - r[0]) || !seite(dx, r[2] - a.x) || !seite(-dy, a.y - r[1]) || !seite(dy, r[3] - a.y) ||
      !(t0 <= t1)) {
    ++stueckedraussen_;
    return false;
  }
  const Bildpunkt anfang = a, d{dx, dy, b.z - a.z};
  const auto bei = [&](double t) {
    return Bildpunkt{anfang.x + t * d.x, anfang.y + t * d.y, anfang.z + t * d.z};
  };
  // An end inside stays exactly as it was.
  if (!ain) a = bei(t0);
  if (!bin) b = bei(t1);
  ++stueckegekuerzt_;
  return true;
}

void Konvertierung::stiftsetzen(cad::TkxDXFEntity* e) {
  // The weight as drawn (BYLAYER and BYBLOCK resolved); without one the
  // thinnest pen, as for any weight below the table.
  const double w = cad::ResolveEntityLineWeight(e, zustand_.CurrentInsert);
  if (w != letztebreite_) {
    letztebreite_ = w;
    letzterstift_ = static_cast<int8_t>(files::naechsterstift(w > 0 ? w : -1));
  }
  global::Zeichenstift = letzterstift_;
}

double Konvertierung::skalierung() const { return zustand_.XScale; }

void Konvertierung::abschluss(bool markieren) const {
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, core::Undoschritt);
  core::setzesicherungsstempel(i, 0);
  if (markieren && dialog_.Blockimport == 1) core::setzemarkierung(i, 1);
}

void Konvertierung::flaechenabschluss() const {
  const int32_t i = core::Objektanzahl;
  core::setzerand(i, 0);
  core::setzerandfarbe(i, 0);
  core::setzeschraffur(i, "");
  core::setzetextur(i, 0, 0, 0);
  core::setzetransparenz(i, 0);
  abschluss();
}

// ---------------------------------------------------------------- callback

int32_t Konvertierung::ansichtsfensterabschluss(cad::TkxDXFEntity* e) {
  return e && (e->GetEntType() & 0x7F) == cad::ceViewport ? 1 : 0;
}

int32_t Konvertierung::abschlussuebernehmen(cad::TkxDXFEntity* e) {
  if (const auto* t = dynamic_cast<const cad::TkxSVGText*>(e); t && !t->IsDisplayed()) bericht_.zaehlen(ausgeblendet_);
  return ansichtsfensterabschluss(e);
}

int32_t Konvertierung::entitaetuebernehmen(cad::TkxDXFEntity* e) {
  if (!e) return 0;
  if (!e->GetVisible() && (e->GetEntType() & 0x7F) != cad::ceViewport) {
    bericht_.zaehlen(ausgeblendet_);
    return 0;
  }
  cad::UpdateMatrixScaleAngle(zustand_);

  // Sub-layer by CAD layer; an entity without a layer goes to sub-layer 1.
  ebene_ = nullptr;
  try {
    ebene_ = cad::ResolveEntityLayer(e, zustand_.CurrentInsert);
    if (!ebene_) {
      global::aktuelleFolie = 1;
    } else if (auto it = ebenenfolien_.find(ebene_); it != ebenenfolien_.end()) {
      global::aktuellesPlanteil = it->second.first;
      global::aktuelleFolie = it->second.second;
    } else {
      folieermitteln(ebene_->GetName());
      ebenenfolien_[ebene_] = {global::aktuellesPlanteil, global::aktuelleFolie};
    }
  } catch (const std::exception&) {
    global::aktuelleFolie = 1;
  }

  switch (cad::ClassifyLineStyle(e)) {
    case cad::lsContinuous: global::Zeichenlinienstil = 1; break;
    case cad::lsDashed: global::Zeichenlinienstil = 2; break;
    case cad::lsDotted: global::Zeichenlinienstil = 4; break;
    case cad::lsDashDot: global::Zeichenlinienstil = 6; break;
    default: break;
  }
  global::Zeichenfarbe = objektfarbe(cad::ResolveEntityColor(e, zustand_.CurrentInsert));

  int32_t ergebnis = 0;
  const int32_t vorher = core::Objektanzahl;
  geklippt_ = false;
  stueckedraussen_ = stueckegekuerzt_ = 0;
  switch (e->GetEntType() & 0x7F) {
    case cad::cePoint: punktuebernehmen(e); break;
    case cad::ceLine: linieuebernehmen(e); break;
    case cad::ceSolid:
    case cad::ce3dFace: flaecheuebernehmen(e); break;
    case cad::ceCircle: kreisuebernehmen(e); break;
    case cad::ceArc: bogenuebernehmen(e); break;
    case cad::ceEllipse: ellipseuebernehmen(e); break;
    case cad::cePolyline:
    case cad::ceLWPolyline:
    case 39: polylinieuebernehmen(e); break;
    case cad::ceSpline:
    case cad::ceLeader: splineuebernehmen(e); break;
    case cad::ceText: textuebernehmen(e); break;
    case cad::ceAttdef:
    case cad::ceAttrib: attributuebernehmen(e); break;
    case cad::ceViewport: ergebnis = 1; break;
    case cad::ceFlatPoly: flachpolyuebernehmen(e); break;
    case cad::ceXref: bezugeinrahmen(e); break;
    case cad::ceProxy:
      // A proxy with graphics of its own is drawn by them.
      if (e->GetEntityCount() == 0) bericht_.zaehlen(auslassungsart(cad::ceProxy));
      break;
    default: bericht_.zaehlen(auslassungsart(uint8_t(e->GetEntType() & 0x7F))); break;
  }
  // An entity the clip frame kept wholly out is named in the report; of one
  // of which some part came in, the pieces left out or cut.
  if (geklippt_ && core::Objektanzahl == vorher) {
    ++bericht_.ausserhalb;
  } else {
    bericht_.stueckeausserhalb += stueckedraussen_;
    bericht_.stueckegekuerzt += stueckegekuerzt_;
  }
  dialog_.fortschritt();
  // A runaway expansion the count before the walk did not foresee (inside a
  // viewport or a reference) ends here, and the user may stop a long walk.
  if (++gewandert_ > Expansionsgrenze) throw Importabbruch{true};
  if ((gewandert_ & 1023) == 0 && dialog_.abbruchgewuenscht()) throw Importabbruch{false};
  return ergebnis;
}

void Konvertierung::bezugeinrahmen(cad::TkxDXFEntity* e) {
  // The content of an external reference comes from another file: the
  // drawing's extents, and so the clip frame, do not hold it. The frame
  // grows by the referenced drawing's box where the reference places it.
  if (global::Cliprahmenignorieren != 0) return;
  auto* x = dynamic_cast<cad::TkxDXFXref*>(e);
  cad::TkxDXFConverter* bezug = x ? x->GetImage() : nullptr;
  cad::TkxDXFLayout* modell = bezug ? bezug->GetModelLayout() : nullptr;
  if (!modell) return;
  // The box of what the referenced model space holds.
  cad::TFRect box{1e300, -1e300, 0, -1e300, 1e300, 0};
  bool leer = true;
  for (int32_t i = 0, n = modell->GetEntityCount(); i < n; ++i) {
    const cad::TkxDXFEntity* k = modell->GetEntity(i);
    if (!k) continue;
    cad::TFRect b;
    k->GetBox(b);
    if (cad::IsBadRect(b)) continue;
    box.Left = std::min({box.Left, b.Left, b.Right});
    box.Right = std::max({box.Right, b.Left, b.Right});
    box.Bottom = std::min({box.Bottom, b.Bottom, b.Top});
    box.Top = std::max({box.Top, b.Bottom, b.Top});
    leer = false;
  }
  if (leer) return;
  auto& r = dialog_.Rahmen;
  for (const double x : {box.Left, box.Right})
    for (const double y : {box.Top, box.Bottom}) {
      const cad::TFPoint p = dateipunkt({x, y, 0});
      const double sx = core::pixellaenge(p.X), sy = core::pixellaenge(-p.Y);
      if (!brauchbar(sx) || !brauchbar(sy)) return;
      r[0] = std::min(r[0], sx);
      r[2] = std::max(r[2], sx);
      r[1] = std::min(r[1], sy);
      r[3] = std::max(r[3], sy);
    }
}

void Konvertierung::folieermitteln(const std::string& name) {
  using namespace global;
  aktuelleFolie = 0;
  if (Importaktuellesplanteil != 0 || Importplanteil > 64 || Importplanteil < 1) return;
  // A name given out before in this walk keeps its sub-layer: the tables are
  // searched only for names not seen yet.
  if (auto it = folien_.find(name); it != folien_.end()) {
    aktuellesPlanteil = it->second.first;
    aktuelleFolie = it->second.second;
    return;
  }
  try {
    for (int L = Importplanteil; L <= 64; ++L) {
      if (L > Importplanteil && Planteilname[L].empty()) {
        Planteilname[L] = Planteilname[Importplanteil] + std::to_string(L - Importplanteil);
        Planteilauswahl[L] = 1;
        Folienmodus[L] = 1;
      }
      for (int s = 1; s <= 250; ++s) {
        if (Folienname[L][s] == name) {
          aktuelleFolie = uint8_t(s);
          aktuellesPlanteil = uint8_t(L);
          folien_[name] = {aktuellesPlanteil, aktuelleFolie};
          return;
        }
        if (Folienname[L][s].empty()) {
          if (aktuellesPlanteil != L) layers::Planteilaktivierenklick(uint8_t(L));
          Folienname[L][s] = name;
          aktuelleFolie = uint8_t(s);
          aktuellesPlanteil = uint8_t(L);
          Planteilfolie[L] = uint8_t(s);
          listenfuellen();
          folien_[name] = {aktuellesPlanteil, aktuelleFolie};
          return;
        }
      }
    }
  } catch (const std::exception&) {
    aktuelleFolie = 1;
    Planteilfolie[aktuellesPlanteil] = 1;
    listenfuellen();
  }
}

// ---------------------------------------------------------------- line work

void Konvertierung::punktuebernehmen(cad::TkxDXFEntity* e) {
  if (global::Punkteimportieren == 0) {
    bericht_.zaehlen(auslassungpunkte);
    return;
  }
  auto* p = dynamic_cast<cad::TkxDXFCustomVertex*>(e);
  if (!p) return;
  Bildpunkt b = bildpunkt(p->GetPoint());
  yztauschen(b);
  if (!brauchbar(b)) return;
  drehen(b);
  if (!imrahmen(b)) return;
  core::linieanlegen(global::Zeichenfarbe, 0, b.x, b.y, b.x, b.y, 0);
  core::setzemarker(core::Objektanzahl, 2, 21);
  abschluss(false);
}

void Konvertierung::linieuebernehmen(cad::TkxDXFEntity* e) {
  auto* l = dynamic_cast<cad::TkxDXFLine*>(e);
  if (!l) return;
  stiftsetzen(e);
  if (const int16_t stil = linienstilvon(e); stil >= 0) global::Zeichenlinienstil = stil;
  Bildpunkt a = bildpunkt(l->GetPoint());
  Bildpunkt b = bildpunkt(l->Point1);
  yztauschen(a);
  yztauschen(b);
  if (!brauchbar(a) || !brauchbar(b)) return;
  drehen(a);
  drehen(b);
  if (!stueckimrahmen(a, b)) return;
  if (global::Zfilteraus == 0) {
    if (a.z != b.z) {
      bericht_.zaehlen(auslassunglinien3d);
      return;
    }
    core::linieanlegen(global::Zeichenfarbe, 0, a.x, a.y, b.x, b.y, 0);
  } else if (a.z == 0 && b.z == 0) {
    core::linieanlegen(global::Zeichenfarbe, 0, a.x, a.y, b.x, b.y, 0);
  } else {
    core::linie3danlegen(global::Zeichenfarbe, a.x, a.y, a.z, b.x, b.y, b.z);
  }
  abschluss();
}

int16_t Konvertierung::linienstilvon(cad::TkxDXFEntity* e) {
  // BYLAYER (an entity without a line type of its own) takes the layer's
  // line type; BYBLOCK keeps the style of the dash class.
  const cad::TkxDXFLineType* lt = nullptr;
  if (auto* o = dynamic_cast<cad::TkxDXFObjectEntityLineType*>(e))
    lt = o->GetOwnLineType();
  else
    lt = e->GetLineType();
  auto istname = [](const cad::TkxDXFLineType* t, std::string_view n) {
    if (!t) return false;
    const std::string name = t->GetName();
    return name.size() == n.size() && std::equal(name.begin(), name.end(), n.begin(), [](char a, char b) {
             return (a >= 'a' && a <= 'z' ? char(a - 'a' + 'A') : a) == b;
           });
  };
  if (!lt || istname(lt, "BYLAYER")) lt = ebene_ ? ebene_->GetLineType() : nullptr;
  if (!lt || istname(lt, "BYBLOCK")) return -1;
  if (auto it = linienstile_.find(lt); it != linienstile_.end()) return it->second;
  const std::string name = lt->GetName();
  const int16_t stil = name.empty() ? -1 : linienstilzuordnen(name);
  linienstile_[lt] = stil;
  return stil;
}

void Konvertierung::polylinieuebernehmen(cad::TkxDXFEntity* e) {
  auto* pl = dynamic_cast<cad::TkxDXFPolyline*>(e);
  if (!pl) return;
  stiftsetzen(e);
  // The face records of a polyface mesh carry no point of the outline.
  ecken_.clear();
  if (dynamic_cast<cad::TkxCADPointPolyline*>(pl)) {
    // A polyline holding its points itself: straight pieces between them.
    const cad::TFPointList& punkte = pl->GetPoints();
    ecken_.reserve(size_t(punkte.GetCount()));
    for (int32_t i = 0; i < punkte.GetCount(); ++i) ecken_.push_back({punkte.GetPoint(i), 0});
  } else {
    for (int32_t i = 0; i < pl->GetVertexCount(); ++i)
      if (const cad::TkxDXFVertex* v = pl->GetVertex(i); v && (v->Flags & 0xC0) != 0x80)
        ecken_.push_back({v->Point, v->Bulge});
  }
  const int32_t n = int32_t(ecken_.size());
  if (n < 2) return;
  // Vertices in the polyline's own plane (extrusion) come into world
  // coordinates first; a plane seen from below turns the bulges round.
  const bool ocs = pl->HasExtrusion();
  const cad::TFPoint normale = pl->GetExtrusion();
  const double bulgerichtung = ocs && normale.Z < 0 ? -1 : 1;
  auto eckpunkt = [&](const Ecke& v) {
    cad::TFPoint p = v.Punkt;
    if (ocs) cad::PointOCSToWCS(p, normale);
    return p;
  };
  Bildpunkt erster, vorher;
  bool gefiltert = false;
  for (int32_t i = 0; i < n; ++i) {
    const Ecke& v = ecken_[i];
    Bildpunkt p = bildpunkt(eckpunkt(v));
    drehen(p);
    yztauschen(p);
    if (i == 0) {
      erster = p;
    } else {
      const Ecke& w = ecken_[i - 1];
      if (w.Bulge == 0) {
        Bildpunkt a = p, b = vorher;
        if (brauchbar(a) && brauchbar(b) && stueckimrahmen(a, b)) {
          if (p.z == vorher.z || global::Zfilteraus != 0) {
            core::linieanlegen(global::Zeichenfarbe, 0, a.x, a.y, b.x, b.y, 0);
            abschluss();
          } else {
            gefiltert = true;
          }
        }
      } else {
        DrawBulge(eckpunkt(w), w.Bulge * bulgerichtung, eckpunkt(v));
      }
    }
    vorher = p;
  }
  if (pl->GetClosed()) {
    const Ecke& letzter = ecken_[n - 1];
    if (letzter.Bulge == 0) {
      Bildpunkt a = vorher, b = erster;
      if (brauchbar(a) && brauchbar(b) && stueckimrahmen(a, b)) {
        core::linieanlegen(global::Zeichenfarbe, 0, a.x, a.y, b.x, b.y, 0);
        abschluss();
      }
    } else {
      DrawBulge(eckpunkt(letzter), letzter.Bulge * bulgerichtung, eckpunkt(ecken_[0]));
    }
  }
  // Pieces between vertices of different heights are dropped by the Z
  // filter: the report names the polyline with the option that keeps them.
  if (gefiltert) bericht_.zaehlen(auslassungpolylinien3d);
}

void Konvertierung::DrawBulge(const cad::TFPoint& a, double bulge, const cad::TFPoint& b) {
  if (!std::isfinite(bulge) || bulge == 0) return;
  // A mirroring insert mirrors the arc too: the bulge then turns the other way.
  const auto& m = zustand_.Matrix.M;
  if (m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0) bulge = -bulge;
  const cad::TFPoint A = cad::TransformPointByMatrix(a, zustand_.Matrix);
  const cad::TFPoint B = cad::TransformPointByMatrix(b, zustand_.Matrix);
  const double phi = -4 * std::atan(bulge) / 36;
  const double k = (1 / bulge - bulge) / 2;
  const double cx = (A.X + B.X + (A.Y - B.Y) * k) / 2;
  const double cy = (A.Y + B.Y - (A.X - B.X) * k) / 2;
  const double c = std::cos(phi), s = std::sin(phi);
  double qx = B.X, qy = B.Y, mx = 0, my = 0;
  for (int j = 1; j <= 36; ++j) {
    const double nx = cx + (qx - cx) * c - (qy - cy) * s;
    const double ny = cy + (qx - cx) * s + (qy - cy) * c;
    qx = nx;
    qy = ny;
    if (j == 19) {
      mx = qx;
      my = qy;
    }
  }
  double pkt[3][2] = {{B.X, B.Y}, {mx, my}, {qx, qy}};
  for (auto& p : pkt) {
    if (!brauchbar(p[0]) || !brauchbar(p[1])) return;
    if (dialog_.Importdrehung != 0) {
      const double x = p[0], y = p[1];
      p[0] = x * drehcos_ - y * drehsin_;
      p[1] = x * drehsin_ + y * drehcos_;
    }
    p[0] = global::Bildursprungx + p[0];
    p[1] = global::Bildursprungy - p[1];
  }
  const int32_t vorher = core::Objektanzahl;
  core::bogendurchdreipunktedwg(pkt[0][0], pkt[0][1], pkt[1][0], pkt[1][1], pkt[2][0], pkt[2][1]);
  if (core::Objektanzahl == vorher)
    core::bogendurchdreipunkteanlegen(pkt[0][0], pkt[0][1], pkt[1][0], pkt[1][1], pkt[2][0], pkt[2][1]);
  if (core::Objektanzahl != vorher) flaechenabschluss();
}

namespace {

// Whether the segments (a, b) and (c, d) cross at a point inside both.
bool kreuzen_flaeche(const Bildpunkt& a, const Bildpunkt& b, const Bildpunkt& c, const Bildpunkt& d) {
  auto seite = [](const Bildpunkt& p, const Bildpunkt& q, const Bildpunkt& r) {
    const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
  };
  const int s1 = seite(a, b, c), s2 = seite(a, b, d), s3 = seite(c, d, a), s4 = seite(c, d, b);
  return s1 * s2 < 0 && s3 * s4 < 0;
}

bool gleich_flaeche(const Bildpunkt& a, const Bildpunkt& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void Konvertierung::flaecheuebernehmen(cad::TkxDXFEntity* e) {
  auto* f = dynamic_cast<cad::TkxDXFSolid*>(e);
  if (!f) return;
  // The corners in drawing order (first, second, fourth, third), in world
  // coordinates: a solid seen from below (extrusion (0,0,-1)) is mirrored.
  std::array<cad::TFPoint, 4> ecken;
  f->GetCorners(ecken);
  Bildpunkt p[4];
  int n = 0;
  for (const auto& ecke : ecken) {
    const Bildpunkt b = bildpunkt(ecke);
    if (b.z != 0) break;
    p[n++] = b;
  }
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    if (!brauchbar(p[i])) return;
    drehen(p[i]);
  }
  if (!imrahmen(p[0])) return;
  const int16_t stil = global::Zeichenlinienstil;
  if (n == 4) {
    global::Zeichenlinienstil = -1;
    // A quadrilateral whose edges cross (a face whose corners follow its
    // outline) becomes the plain one through the same corners. Edges that
    // only touch do not count: the arrowhead of a dimension, a triangle
    // written with a repeated corner, would fold into a polygon without area.
    if (kreuzen_flaeche(p[1], p[2], p[3], p[0]) || kreuzen_flaeche(p[0], p[1], p[2], p[3])) std::swap(p[2], p[3]);
  }
  if (n == 2 || (n == 3 && gleich_flaeche(p[0], p[2]))) {
    core::linieanlegen(global::Zeichenfarbe, 0, p[0].x, p[0].y, p[1].x, p[1].y, 0);
    abschluss();
  } else if (n >= 3) {
    core::Punktanzahl = 0;
    for (int i = 0; i < n; ++i) {
      ++core::Punktanzahl;
      core::Punktx[core::Punktanzahl] = p[i].x;
      core::Punkty[core::Punktanzahl] = p[i].y;
    }
    core::polygonanlegen(global::Zeichenfarbe, 0);
    flaechenabschluss();
  }
  global::Zeichenlinienstil = stil;
}

void Konvertierung::flachpolyuebernehmen(cad::TkxDXFEntity* e) {
  auto* f = dynamic_cast<cad::TkxFlatEntity*>(e);
  if (!f) return;
  std::string text = " 2D Points: \n";
  const auto& teile = f->GetParts();
  int32_t punkt = 0;
  const int32_t gesamt = f->GetPointCount();
  for (int32_t k = 0; k < teile.GetCount(); ++k) {
    const int32_t c = teile.GetItem(k);
    if (c < 0 || punkt + c > gesamt) break;  // a damaged count ends the description
    if (c >= 2) {
      text += "   SubEntity \xC2\xB9 " + std::to_string(k) + (c > 2 ? " - polyline\n" : " - single line\n");
      for (int32_t j = 0; j < c; ++j) {
        const cad::TFPoint q = f->GetPoint(punkt + j);
        text += "   P" + std::to_string(j + 1) + ": \n";
        text += "    X=" + std::to_string(q.X) + "    Y=" + std::to_string(q.Y) + "\n";
      }
    }
    punkt += c;
  }
  dialog_.Importprotokoll.push_back(std::move(text));
  // The vectors of plot files come as flat polys only: each segment becomes
  // a line, as the segments of a polyline do.
  stiftsetzen(e);
  punkt = 0;
  for (int32_t k = 0; k < teile.GetCount(); ++k) {
    const int32_t c = teile.GetItem(k);
    if (c < 0 || punkt + c > gesamt) break;
    Bildpunkt vorher{};
    for (int32_t j = 0; j < c; ++j) {
      Bildpunkt p = bildpunkt(f->GetPoint(punkt + j));
      drehen(p);
      yztauschen(p);
      Bildpunkt a = p, b = vorher;
      if (j > 0 && brauchbar(a) && brauchbar(b) && stueckimrahmen(a, b)) {
        core::linieanlegen(global::Zeichenfarbe, 0, a.x, a.y, b.x, b.y, 0);
        abschluss();
      }
      vorher = p;
    }
    punkt += c;
  }
}

// ---------------------------------------------------------------- curves

namespace {

// The point of the entity's plane (its object coordinates) in world
// coordinates; entities seen from below (extrusion (0,0,-1)) are mirrored.
cad::TFPoint weltpunkt_kurve(const cad::TkxDXFCircle* k, const cad::TFPoint& p) {
  const cad::TFPoint n = k->GetExtrusion();
  if (!cad::IsNonDefaultExtrusion(n)) return p;
  cad::TFPoint w;
  cad::CopyPointOCSToWCS(p, n, w);
  return w;
}

// An angle in degrees brought into [0, 360).
double normwinkel_kurve(double w) {
  w = std::fmod(w, 360.0);
  return w < 0 ? w + 360 : w;
}

}  // namespace

cad::TFPoint Konvertierung::dateipunkt(const cad::TFPoint& p) const {
  const cad::TFPoint t = cad::TransformPointByMatrix(p, zustand_.Matrix);
  if (dialog_.Importdrehung == 0) return t;
  return {t.X * drehcos_ - t.Y * drehsin_, t.X * drehsin_ + t.Y * drehcos_, t.Z};
}

bool Konvertierung::kastenimrahmen(double links, double oben, double rechts, double unten) const {
  if (global::Cliprahmenignorieren != 0) return true;
  const auto& r = dialog_.Rahmen;
  if (rechts >= r[0] && links <= r[2] && unten >= r[1] && oben <= r[3]) return true;
  geklippt_ = true;
  return false;
}

void Konvertierung::kurveanlegen(const cad::TkxDXFCircle* k, const cad::TFPoint& mitte, const cad::TFPoint& achse1,
                                 const cad::TFPoint& achse2, double t1, double t2, bool kreis) {
  // The curve is t -> mitte + achse1 cos t + achse2 sin t in the entity's
  // plane. Seen in the drawing (after the inserts, the view twist and the
  // plane's own orientation) it is t -> C + P cos t + Q sin t with two
  // conjugate half-axes P, Q; their matrix splits into a turn by phi, the
  // half-axes sx and sy (sy negative when the picture is mirrored) and a
  // shift of the parameter by theta.
  const cad::TFPoint c = dateipunkt(weltpunkt_kurve(k, mitte));
  const cad::TFPoint a = dateipunkt(weltpunkt_kurve(k, {mitte.X + achse1.X, mitte.Y + achse1.Y, mitte.Z + achse1.Z}));
  const cad::TFPoint b = dateipunkt(weltpunkt_kurve(k, {mitte.X + achse2.X, mitte.Y + achse2.Y, mitte.Z + achse2.Z}));
  const double m00 = a.X - c.X, m10 = a.Y - c.Y, m01 = b.X - c.X, m11 = b.Y - c.Y;
  const double E = (m00 + m11) / 2, F = (m00 - m11) / 2, G = (m10 + m01) / 2, H = (m10 - m01) / 2;
  const double Q = std::hypot(E, H), R = std::hypot(F, G);
  const double sx = Q + R, sy = Q - R;
  const double a1 = std::atan2(G, F), a2 = std::atan2(H, E);
  const double theta = (a2 - a1) / 2 * 180 / Pi, phi = (a2 + a1) / 2 * 180 / Pi;
  // The sweep as the entity runs it, counter-clockwise in its plane; an arc
  // through angle 0 keeps its sweep.
  double bogen = std::fmod(t2 - t1, 360.0);
  if (bogen <= 0) bogen += 360;
  double start = sy >= 0 ? t1 + theta : -(t1 + bogen + theta);
  double drehung = phi;
  // Circles and circular arcs keep rotation 0 and absolute angles.
  if (kreis || std::fabs(sx - std::fabs(sy)) <= 1e-9 * sx) {
    start += drehung;
    drehung = 0;
  }
  // A whole circle or ellipse starts at 0 however it was turned.
  start = bogen >= 360 ? 0 : normwinkel_kurve(start);
  const Bildpunkt m{core::pixellaenge(c.X), core::pixellaenge(-c.Y), 0};
  const double rx = core::pixellaenge(sx), ry = core::pixellaenge(std::fabs(sy));
  if (!brauchbar(m) || !brauchbar(rx) || !brauchbar(ry) || !std::isfinite(start) || !std::isfinite(drehung)) return;
  // Clipped by what it draws: the box of the whole ellipse.
  const double dr = drehung * Pi / 180;
  const double bx = std::hypot(rx * std::cos(dr), ry * std::sin(dr));
  const double by = std::hypot(rx * std::sin(dr), ry * std::cos(dr));
  if (!kastenimrahmen(m.x - bx, m.y - by, m.x + bx, m.y + by)) return;
  const int32_t vorher = core::Objektanzahl;
  core::bogenanlegen(global::Zeichenfarbe, 0, m.x, m.y, rx, ry, float(start), float(start + bogen),
                     float(normwinkel_kurve(drehung)), 0);
  if (core::Objektanzahl != vorher) flaechenabschluss();
}

void Konvertierung::kreisuebernehmen(cad::TkxDXFEntity* e) {
  auto* k = dynamic_cast<cad::TkxDXFCircle*>(e);
  if (!k) return;
  stiftsetzen(e);
  const double r = k->GetRadius();
  kurveanlegen(k, k->GetPoint(), {r, 0, 0}, {0, r, 0}, 0, 360, true);
}

void Konvertierung::bogenuebernehmen(cad::TkxDXFEntity* e) {
  auto* b = dynamic_cast<cad::TkxDXFArc*>(e);
  if (!b) return;
  stiftsetzen(e);
  const double r = b->GetRadius();
  kurveanlegen(b, b->GetPoint(), {r, 0, 0}, {0, r, 0}, b->GetStartAngle(), b->GetEndAngle(), true);
}

void Konvertierung::ellipseuebernehmen(cad::TkxDXFEntity* e) {
  auto* el = dynamic_cast<cad::TkxDXFEllipse*>(e);
  if (!el) return;
  stiftsetzen(e);
  // Centre and major axis in the ellipse's plane; the minor axis a quarter
  // turn further, counter-clockwise in that plane.
  const cad::TFPoint a = el->GetMajorAxis();
  const double v = el->GetRatio();
  kurveanlegen(el, el->GetPoint(), a, {-a.Y * v, a.X * v, 0}, el->GetStartAngle(), el->GetEndAngle(), false);
}

void Konvertierung::splineuebernehmen(cad::TkxDXFEntity* e) {
  auto* sp = dynamic_cast<cad::TkxDXFSpline*>(e);
  if (!sp) return;
  stiftsetzen(e);
  const bool anpassung = sp->UseFitPoints();
  const int32_t n = anpassung ? sp->GetFitPointCount() : sp->GetControlPointCount();
  // The point buffer holds a limited number of points; a longer spline is left out.
  if (n <= 2 || n > core::Punktlistenmaximum) return;
  core::Punktanzahl = 0;
  double links = 1e300, oben = 1e300, rechts = -1e300, unten = -1e300;
  for (int32_t i = 0; i < n; ++i) {
    Bildpunkt p = bildpunkt(anpassung ? sp->FitPoints.GetPoint(i) : sp->ControlPoints.GetPoint(i));
    drehen(p);
    if (!brauchbar(p)) {
      core::Punktanzahl = 0;
      return;
    }
    links = std::min(links, p.x);
    rechts = std::max(rechts, p.x);
    oben = std::min(oben, p.y);
    unten = std::max(unten, p.y);
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = p.x;
    core::Punkty[core::Punktanzahl] = p.y;
  }
  // Clipped by what it draws: the curve lies within the box of its points,
  // and a control point off the curve may well lie outside the frame.
  if (!kastenimrahmen(links, oben, rechts, unten)) {
    core::Punktanzahl = 0;
    return;
  }
  core::splineanlegen(global::Zeichenfarbe, 0);
  core::setzesplinedefinition(core::Objektanzahl, anpassung ? 1 : 0);
  flaechenabschluss();
}

// ---------------------------------------------------------------- texts

namespace {

// Whether a text's own placement or the walk flips its letters somewhere:
// its flags (backward, upside down), the plane its extrusion gives (seen
// from below), the walk's mirroring (a mirrored insert, the flip of an SVG
// drawing). Its rotation plus the walk's then no longer tells where its
// letters run.
bool umgeklappt(const cad::TkxDXFText& t, const cad::TFMatrix& m) {
  const cad::TkxDXFStyle* stil = t.GetStyle();
  if (t.GetBackward() || (stil && stil->GetBackward()) || t.GetUpsideDown()) return true;
  const cad::TFMatrix& e = t.GetMatrix();
  return e.M[0][0] * e.M[1][1] - e.M[0][1] * e.M[1][0] < 0 || m.M[0][0] * m.M[1][1] - m.M[0][1] * m.M[1][0] < 0;
}

// The angle of a direction on the screen (y down), in degrees
// counter-clockwise; rounded, so that an upright text gets 0 and not what
// is left of the sines.
double richtungswinkel(const Bildpunkt& d) {
  const double w = std::round(std::atan2(-d.y, d.x) * 180 / Pi * 1e6) / 1e6;
  return w == 0 ? 0.0 : w;
}

// How far the baseline of a text lies below its top, in text heights. A
// text object is placed by the top of its line, and the renderer draws it
// in the named font at a character height of 1.38 × its height: the
// baseline lies that font's ascent below the top. Measured at a large
// height, so that no rounding of whole pixels enters.
double oberlaengenanteil(const std::string& schrift) {
  constexpr int32_t Messhoehe = 1000;
  // the font as the renderer describes it, leaving the shared description
  // and the busy flag as they were
  const platform::LogFont vorher = global::Schriftdaten;
  const auto beschaeftigt = global::Beschaeftigt;
  core::logfontfuellen(Messhoehe, 0, 0, 0, 0, 0, 0, schrift);
  const platform::FontMetrics m = platform::fontProvider().metrics(global::Schriftdaten);
  global::Schriftdaten = vorher;
  global::Beschaeftigt = beschaeftigt;
  // a font without metrics: the ascent of the usual faces
  return 1.38 * (m.ascent > 0 ? double(m.ascent) / Messhoehe : 0.905);
}

}  // namespace

bool Konvertierung::textimrahmen(const cad::TkxDXFText& t, const Bildpunkt& ecke) const {
  if (imrahmen(ecke)) return true;
  // The frame is the drawing's extents, the union of what the entities
  // draw: a text's glyphs may stay well below its top (small letters,
  // points) and leave the corner outside the extents of a drawing that
  // holds little more. Clipped by what it draws, then: the box of its
  // glyphs seen through the walk.
  cad::TFRect b;
  t.GetBox(b);
  if (cad::IsBadRect(b)) return false;
  double links = 1e300, oben = 1e300, rechts = -1e300, unten = -1e300;
  for (const double x : {b.Left, b.Right})
    for (const double y : {b.Bottom, b.Top}) {
      Bildpunkt q = bildpunkt({x, y, b.Z1});
      yztauschen(q);
      drehen(q);
      if (!brauchbar(q)) return false;
      links = std::min(links, q.x);
      rechts = std::max(rechts, q.x);
      oben = std::min(oben, q.y);
      unten = std::max(unten, q.y);
    }
  return kastenimrahmen(links, oben, rechts, unten);
}

Bildpunkt Konvertierung::schirmpunkt(const cad::TFPoint& p) const {
  Bildpunkt b = bildpunkt(p);
  yztauschen(b);
  drehen(b);
  return b;
}

namespace {

// The angle of a text running along a direction (screen units, y down) or
// against it, whichever reads upright: between -90 (excluded) and 90
// degrees counter-clockwise.
double lesbarerwinkel(double dx, double dy) {
  double w = std::atan2(-dy, dx) * 180 / Pi;
  if (w > 90) w -= 180;
  if (w <= -90) w += 180;
  w = std::round(w * 1e6) / 1e6;
  return w == 0 ? 0.0 : w;
}

// How wide the renderer draws the text lines in the buffer (line 1) at a
// text height h, in drawing units: the font of the named face at 1.38 × h,
// measured large so that no rounding to whole pixels enters.
double programmbreite(const std::string& schrift, double h, int32_t escapement) {
  constexpr int32_t Messhoehe = 1000;
  const int32_t b = core::textzeilenbreite(nullptr, 1, schrift, Messhoehe, escapement);
  return double(b) / Messhoehe * 1.38 * h;
}

// The blank before the first letter's ink and after the last letter's, in
// text heights, as the renderer draws the named font. A width factor
// widens them with the letters: a text the program draws without it is
// moved by what they would have grown.
std::pair<double, double> seitenabstaende(const std::string& schrift, const std::string& text) {
  constexpr int32_t Messhoehe = 1000;
  const std::u32string zeichen = platform::utf8ToCodePoints(text);
  if (zeichen.empty()) return {0, 0};
  const platform::LogFont vorher = global::Schriftdaten;
  const auto beschaeftigt = global::Beschaeftigt;
  core::logfontfuellen(Messhoehe, 0, 0, 0, 0, 0, 0, schrift);
  const platform::LogFont f = global::Schriftdaten;
  global::Schriftdaten = vorher;
  global::Beschaeftigt = beschaeftigt;
  platform::FontProvider& fp = platform::fontProvider();
  // the ink's left and right edge of a letter, from its origin
  const auto tinte = [&](char32_t c, double& l, double& r) {
    platform::GlyphOutline o;
    if (!fp.glyphOutline(f, c, o) || o.points.empty()) return false;
    l = r = o.points.front().x;
    for (const platform::PointF& q : o.points) l = std::min(l, double(q.x)), r = std::max(r, double(q.x));
    return std::isfinite(l) && std::isfinite(r);
  };
  double l = 0, r = 0, vorn = 0, hinten = 0;
  if (tinte(zeichen.front(), l, r)) vorn = l;
  if (tinte(zeichen.back(), l, r)) hinten = fp.advance(f, zeichen.back()) - r;
  if (!std::isfinite(vorn) || !std::isfinite(hinten)) return {0, 0};
  return {vorn / Messhoehe * 1.38, hinten / Messhoehe * 1.38};
}

}  // namespace

bool Konvertierung::textachsen(const cad::TkxDXFText& t, const Bildpunkt& anfang, Bildpunkt& lauf,
                               Bildpunkt& auf) const {
  // The glyphs' axes as the text's matrix carries them into the file (its
  // flags, its plane, its rotation: a backward text runs back from the
  // origin, one seen from below the other way), then through the walk onto
  // the screen.
  const cad::TFMatrix& m = t.GetMatrix();
  const double schritt = std::max(std::fabs(t.GetHeight()), 1e-6);
  const cad::TFPoint o = t.GetOrigin();
  const auto achse = [&](int32_t k, Bildpunkt& d) {
    const double ax = m.M[k][0], ay = m.M[k][1], az = m.M[k][2];
    const double n = std::sqrt(ax * ax + ay * ay + az * az);
    if (!(n > 0) || !std::isfinite(n)) return false;
    const Bildpunkt q = schirmpunkt({o.X + ax / n * schritt, o.Y + ay / n * schritt, o.Z + az / n * schritt});
    const double dx = q.x - anfang.x, dy = q.y - anfang.y, l = std::hypot(dx, dy);
    if (!(l > 0) || !std::isfinite(l)) return false;
    d = {dx / l, dy / l, 0};
    return true;
  };
  if (!achse(0, lauf)) return false;
  if (!achse(1, auf)) auf = {lauf.y, -lauf.x, 0};
  return true;
}

void Konvertierung::textuebernehmen(cad::TkxDXFEntity* e) {
  auto* t = dynamic_cast<cad::TkxDXFText*>(e);
  if (!t) return;
  cad::UpdateMatrixScaleAngle(zustand_);
  // The start of the baseline as the text is placed: for a left-aligned
  // text its insertion point; for an aligned one and for the pieces of a
  // multi-line text (whose own point is the piece's origin) the point the
  // alignment gives.
  const cad::TFPoint ursprung = t->GetOrigin();
  Bildpunkt p = bildpunkt(ursprung);
  yztauschen(p);
  double s = std::fabs(skalierung());
  if (s == 0) s = 1;
  double h = t->GetHeight() * s;
  const std::string schrift = t->GetFont().GetName();
  drehen(p);
  // The direction the file's letters run in, and whether the file shows
  // them mirrored, by the whole placement: the text's flags, the plane its
  // extrusion gives and every insert around it. Mirrored, their up lies
  // clockwise of their run on the screen, and the program's text runs
  // upright and readable along the same line; a text flipped an even number
  // of times reads normally and runs where its baseline runs.
  Bildpunkt lauf, auf;
  const bool gerichtet = textachsen(*t, p, lauf, auf);
  const bool gespiegelt = gerichtet && lauf.x * auf.y - lauf.y * auf.x > 1e-9;
  const bool gekippt = gerichtet && !gespiegelt && umgeklappt(*t, zustand_.Matrix);
  const float winkel = gespiegelt ? float(lesbarerwinkel(lauf.x, lauf.y))
                       : gekippt  ? float(richtungswinkel(lauf))
                                  : float(t->GetRotation() + zustand_.Rotation + dialog_.Importdrehung);
  if (!brauchbar(p) || !brauchbar(h)) return;

  const std::string& text = t->GetUnicodeText().empty() ? t->GetText() : t->GetUnicodeText();
  // A piece of an SVG text keeps its letters bold or italic, and is drawn
  // as wide as the file lays it out.
  const bool svgstueck = svgtextstueck(zustand_.CurrentInsert);
  global::Textzeilen[1] = text;
  global::Textformate[1] =
      std::string(core::zeichenanzahl(text), svgstueck ? properties::codezeichenbilden(svgtextformat(*t))[0] : '0');
  global::Textzeilenanzahl = 1;
  const int32_t esc = int32_t(std::lround(std::fmod(double(winkel), 360.0))) * 10;
  if (svgstueck)
    if (const std::optional<double> g = svgtexthoehe(*t, schrift, s, esc)) h = *g;

  // The point the file's alignment names, and where along the text it lies
  // (0 its start, 1/2 its middle, 1 its end, in the direction the file's
  // letters run). The file places the text by its own font's widths; the
  // program draws it with its own font, narrower or wider, and without a
  // width factor: it is laid out afresh about that point.
  Bildpunkt punkt = p;
  double anteil = 0;
  if (t->IsMTextPiece()) {
    // A piece of a multi-line text attached at the centre or the right:
    // its line is centred or ends there, and the piece with it.
    const auto* absatz = dynamic_cast<const cad::TkxDXFMText*>(zustand_.CurrentInsert);
    const uint8_t a = absatz ? absatz->GetAttachment() : 0;
    anteil = (a == 2 || a == 5 || a == 8) ? 0.5 : (a == 3 || a == 6 || a == 9) ? 1.0 : 0.0;
    // The line is aligned by its ink; a piece of a shape font, whose
    // blanks the file tells, by the end of its advance.
    cad::TFRect b;
    t->GetBox(b);
    double ianfang = 0, iende = 0, ivorschub = 0;
    double ende = t->GetInkRun(ianfang, iende, ivorschub) ? ursprung.X + ivorschub : b.Right;
    if (cad::IsBadRect(b)) ende = ursprung.X;
    if (anteil > 0 && std::isfinite(ende) && ende != ursprung.X)
      punkt = schirmpunkt({ursprung.X + anteil * (ende - ursprung.X), ursprung.Y, ursprung.Z});
    else
      anteil = 0;
  } else if (t->HasPoint1()) {
    cad::TFPoint p0 = t->GetPoint(), p1 = t->GetPoint1();
    if (cad::IsNonDefaultExtrusion(t->GetExtrusion())) {
      cad::PointOCSToWCS(p0, t->GetExtrusion());
      cad::PointOCSToWCS(p1, t->GetExtrusion());
    }
    switch (t->GetHAlign()) {
      case 1:  // centre
      case 4:  // middle
        punkt = schirmpunkt(p1);
        anteil = 0.5;
        break;
      case 2:  // right
        punkt = schirmpunkt(p1);
        anteil = 1;
        break;
      case 3: {  // aligned: from the first point to the second, the height following
        const Bildpunkt a = schirmpunkt(p0), b = schirmpunkt(p1);
        const double strecke = std::hypot(b.x - a.x, b.y - a.y);
        const double breite = core::pixellaenge(programmbreite(schrift, h, esc));
        if (breite > 0 && strecke > 0 && std::isfinite(strecke)) h *= strecke / breite;
        punkt = a;
        break;
      }
      case 5: {  // fitted: the height stays, the text centred between the points
        const Bildpunkt a = schirmpunkt(p0), b = schirmpunkt(p1);
        punkt = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
        anteil = 0.5;
        break;
      }
      default: break;
    }
  }
  if (!brauchbar(punkt) || !brauchbar(h)) return;
  {
    const double ex = std::cos(winkel * Pi / 180), ey = -std::sin(winkel * Pi / 180);
    // A mirrored text that the program runs the other way: its alignment
    // point lies as far from the program's start as it lay from the
    // file's end.
    const double a = (gespiegelt && ex * lauf.x + ey * lauf.y < 0) ? 1 - anteil : anteil;
    const double breite = a == 0 ? 0 : core::pixellaenge(programmbreite(schrift, h, esc));
    double laengs = (punkt.x - p.x) * ex + (punkt.y - p.y) * ey - a * breite;
    // The blank before the first letter's ink and after the last one's
    // differs between the file's font and the program's: the ink of the
    // program's text stands where the file's does. A shape font tells its
    // own; a font the program draws as well widens them by the file's width
    // factor, which the program's text is drawn without.
    double tanfang = 0, tende = 0, tvorschub = 0;
    const double faktor = t->GetWidthFactor();
    if (gespiegelt) {
      // runs the other way: the blanks trade places, left as they are
    } else if (t->GetInkRun(tanfang, tende, tvorschub)) {
      const auto [vorn, hinten] = seitenabstaende(schrift, text);
      const double dvorn = tanfang * s - vorn * h, dhinten = (tvorschub - tende) * s - hinten * h;
      if (std::isfinite(dvorn) && std::isfinite(dhinten))
        laengs += core::pixellaenge((1 - anteil) * dvorn - anteil * dhinten);
    } else if (std::isfinite(faktor) && std::fabs(faktor - 1) > 1e-3) {
      const auto [vorn, hinten] = seitenabstaende(schrift, text);
      laengs += core::pixellaenge((faktor - 1) * h * ((1 - anteil) * vorn - anteil * hinten));
    }
    p.x += laengs * ex;
    p.y += laengs * ey;
  }
  // From the baseline to the top, so that the drawn baseline lies on the
  // file's.
  auto oa = oberlaengen_.find(schrift);
  if (oa == oberlaengen_.end()) oa = oberlaengen_.emplace(schrift, oberlaengenanteil(schrift)).first;
  const double oben = oa->second * h;
  p.x -= core::pixellaenge(std::sin(winkel * Pi / 180) * oben);
  p.y -= core::pixellaenge(std::cos(winkel * Pi / 180) * oben);
  if (!brauchbar(p) || !brauchbar(h)) return;

  double D = 1000;
  if (h > 1000)
    D = 1;
  else if (h > 100)
    D = 10;
  else if (h > 1)
    D = 100;
  else if (h <= 0.1)
    D = 10000;
  if (!textimrahmen(*t, p)) {
    // A text without a letter draws nothing: the clip frame keeps nothing
    // of the drawing out.
    if (t->IsBlank()) geklippt_ = false;
    return;
  }

  core::textanlegen(schrift, 1, p.x, p.y, 1.0f, float(h), winkel, 4, global::Zeichenfarbe, 0, 0, 0, 0, 0);
  abschluss();
  const int32_t i = core::Objektanzahl;
  std::string name;
  float hoehe = 0, breite = 0, w = 0;
  uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, benutzer = 0, abstand = 0;
  core::holetextformat(i, name, hoehe, breite, w, ausrichtung, stil1, stil2, benutzer, abstand);
  double x = 0, y = 0;
  int32_t zeilen = 0;
  core::holetextzeilen(i, x, y, zeilen);
  // Measured at a height the measure can take; a larger text is measured
  // smaller and its width scaled up.
  constexpr double Messgrenze = 50000;
  const double fh = std::round(h * 1.38 * D);
  const double mh = std::min(fh, Messgrenze);
  const int32_t wesc = int32_t(std::lround(std::fmod(double(w), 360.0))) * 10;
  double groesste = 0;
  for (int32_t k = 1; k <= zeilen; ++k)
    groesste = std::max(groesste, double(core::textzeilenbreite(nullptr, k, name, int32_t(mh), wesc)));
  if (mh > 0) groesste *= fh / mh;
  core::setzetextbreite(i, float(std::round(h * 1.38 * 0.5 * D + groesste) / D));
}

void Konvertierung::attributuebernehmen(cad::TkxDXFEntity* e) {
  if (global::Cliprahmenignorieren != 0 || dialog_.Blockimport != 0) return;
  // A definition inside an inserted block is drawn by the insert's
  // attribute, never by itself; only a constant one, which has no attribute,
  // shows its value.
  if ((e->GetEntType() & 0x7F) == cad::ceAttdef && zustand_.CurrentInsert) {
    auto* d = dynamic_cast<cad::TkxDXFAttdef*>(e);
    if (!d || !d->IsConstant()) return;
  }
  textuebernehmen(e);
}

}  // namespace kv::import
