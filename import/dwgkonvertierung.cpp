#include "import/dwgkonvertierung.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxattributes.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxresolve.h"
#include "cad/entities/model/kxtables.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "files/stiftsuche.h"
#include "import/dwg2007.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"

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

Konvertierung::Konvertierung(TDWG2007Dialog& dialog, cad::TkxIterateState& zustand)
    : dialog_(dialog), zustand_(zustand) {
  if (dialog_.Importdrehung != 0) {
    drehsin_ = std::sin(float(dialog_.Importdrehung) * Pi / 180);
    drehcos_ = std::cos(float(dialog_.Importdrehung) * Pi / 180);
  }
}

// ---------------------------------------------------------------- shared steps

Bildpunkt Konvertierung::bildpunkt(const cad::TFPoint& p) const {
  const cad::TFPoint t = cad::TransformPointByMatrix(p, zustand_.Matrix);
  const double z = global::Zoomfaktor;
  return {t.X / z, -t.Y / z, t.Z / z};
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

bool Konvertierung::imrahmen(const Bildpunkt& p) const { return dialog_.inviewport(p.x, p.y); }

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

int32_t Konvertierung::entitaetuebernehmen(cad::TkxDXFEntity* e) {
  if (!e) return 0;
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
    case cad::ce3dSolid: break;
    case cad::ceFlatPoly: flachpolyuebernehmen(e); break;
    default: break;
  }
  dialog_.fortschritt();
  return ergebnis;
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
  if (global::Punkteimportieren == 0) return;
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
  if (!imrahmen(a) || !imrahmen(b)) return;
  if (global::Zfilteraus == 0) {
    if (a.z != b.z) return;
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
  for (int32_t i = 0; i < pl->GetVertexCount(); ++i)
    if (const cad::TkxDXFVertex* v = pl->GetVertex(i); v && (v->Flags & 0xC0) != 0x80) ecken_.push_back(v);
  const int32_t n = int32_t(ecken_.size());
  if (n < 2) return;
  // Vertices in the polyline's own plane (extrusion) come into world
  // coordinates first; a plane seen from below turns the bulges round.
  const bool ocs = pl->HasExtrusion();
  const cad::TFPoint normale = pl->GetExtrusion();
  const double bulgerichtung = ocs && normale.Z < 0 ? -1 : 1;
  auto eckpunkt = [&](const cad::TkxDXFVertex* v) {
    cad::TFPoint p = v->Point;
    if (ocs) cad::PointOCSToWCS(p, normale);
    return p;
  };
  Bildpunkt erster, vorher;
  for (int32_t i = 0; i < n; ++i) {
    const cad::TkxDXFVertex* v = ecken_[i];
    Bildpunkt p = bildpunkt(eckpunkt(v));
    drehen(p);
    yztauschen(p);
    if (i == 0) {
      erster = p;
    } else {
      const cad::TkxDXFVertex* w = ecken_[i - 1];
      if (w->Bulge == 0) {
        if (brauchbar(p) && brauchbar(vorher) && imrahmen(p) && imrahmen(vorher) &&
            (p.z == vorher.z || global::Zfilteraus != 0)) {
          core::linieanlegen(global::Zeichenfarbe, 0, p.x, p.y, vorher.x, vorher.y, 0);
          abschluss();
        }
      } else {
        DrawBulge(eckpunkt(w), w->Bulge * bulgerichtung, eckpunkt(v));
      }
    }
    vorher = p;
  }
  if (pl->GetClosed()) {
    const cad::TkxDXFVertex* letzter = ecken_[n - 1];
    if (letzter->Bulge == 0) {
      if (brauchbar(vorher) && brauchbar(erster) && imrahmen(vorher) && imrahmen(erster)) {
        core::linieanlegen(global::Zeichenfarbe, 0, vorher.x, vorher.y, erster.x, erster.y, 0);
        abschluss();
      }
    } else {
      DrawBulge(eckpunkt(letzter), letzter->Bulge * bulgerichtung, eckpunkt(ecken_[0]));
    }
  }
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

void Konvertierung::flaecheuebernehmen(cad::TkxDXFEntity* e) {
  auto* f = dynamic_cast<cad::TkxDXFSolid*>(e);
  if (!f) return;
  const cad::TFPoint ecken[4] = {f->GetPoint(), f->Point1, f->GetPoint3(), f->GetPoint2()};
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
    double x = 0, y = 0;
    core::schnittpunktberechnen(p[1].x, p[1].y, p[2].x, p[2].y, p[0].x, p[0].y, p[3].x, p[3].y, x, y);
    if (x != 0 && y != 0) std::swap(p[2], p[3]);
  }
  if (n == 2 || (n == 3 && p[0].x == p[2].x && p[0].y == p[2].y)) {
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
      if (j > 0 && brauchbar(p) && brauchbar(vorher) && imrahmen(p) && imrahmen(vorher)) {
        core::linieanlegen(global::Zeichenfarbe, 0, p.x, p.y, vorher.x, vorher.y, 0);
        abschluss();
      }
      vorher = p;
    }
    punkt += c;
  }
}

// ---------------------------------------------------------------- curves

void Konvertierung::kreisuebernehmen(cad::TkxDXFEntity* e) {
  auto* k = dynamic_cast<cad::TkxDXFCircle*>(e);
  if (!k) return;
  stiftsetzen(e);
  Bildpunkt m = bildpunkt(k->GetPoint());
  drehen(m);
  // A mirroring insert has a negative X scale; the radius stays positive.
  const double r = k->GetRadius() / global::Zoomfaktor * std::fabs(skalierung());
  if (!brauchbar(m) || !brauchbar(r) || !imrahmen(m)) return;
  const int32_t vorher = core::Objektanzahl;
  core::bogenanlegen(global::Zeichenfarbe, 0, m.x, m.y, r, r, 0, 360, 0, 0);
  if (core::Objektanzahl != vorher) flaechenabschluss();
}

void Konvertierung::bogenuebernehmen(cad::TkxDXFEntity* e) {
  auto* b = dynamic_cast<cad::TkxDXFArc*>(e);
  if (!b) return;
  stiftsetzen(e);
  cad::TkxArcDrawParams g{};
  cad::CalcArcDrawParams(e, zustand_, g);
  if (!g.Valid) return;
  Bildpunkt m = bildpunkt(b->GetPoint());
  Bildpunkt s = bildpunkt(b->GetStartPoint());
  Bildpunkt en = bildpunkt(b->GetEndPoint());
  drehen(m);
  drehen(s);
  drehen(en);
  double a1 = b->GetStartAngle(), a2 = b->GetEndAngle();
  if (a2 < a1) a2 += 360;
  const double bogen1 = std::fabs(a2 - a1);
  float w1 = 0, w2 = 0;
  core::winkelberechnen(m.x, m.y, s.x, s.y, w1);
  core::winkelberechnen(m.x, m.y, en.x, en.y, w2);
  if (w2 < w1) w2 += 360;
  const double bogen2 = std::fabs(w2 - w1);
  const double r = b->GetRadius() / global::Zoomfaktor * std::fabs(skalierung());
  if (!brauchbar(m) || !brauchbar(r)) return;
  auto aufkreis = [&](float w) {
    return Bildpunkt{m.x + r * std::cos(w * Pi / 180), m.y - r * std::sin(w * Pi / 180), 0};
  };
  if (!imrahmen(m) && !imrahmen(aufkreis(w1)) && !imrahmen(aufkreis(w2))) return;
  const int32_t vorher = core::Objektanzahl;
  if (std::fabs(bogen2 - bogen1) < 20)
    core::bogenanlegen(global::Zeichenfarbe, 0, m.x, m.y, r, r, w1, w2, 0, 0);
  else
    core::bogenanlegen(global::Zeichenfarbe, 0, m.x, m.y, r, r, w2, w1, 0, 0);
  if (core::Objektanzahl != vorher) flaechenabschluss();
}

void Konvertierung::ellipseuebernehmen(cad::TkxDXFEntity* e) {
  auto* el = dynamic_cast<cad::TkxDXFEllipse*>(e);
  if (!el) return;
  stiftsetzen(e);
  Bildpunkt m = bildpunkt(el->GetPoint());
  Bildpunkt s = bildpunkt(el->GetStartPoint());
  drehen(m);
  drehen(s);
  const double sk = std::fabs(skalierung());
  const double r1 = el->GetRadius() / global::Zoomfaktor * sk;
  const double r2 = sk * (el->GetRatio() * el->GetRadius() / global::Zoomfaktor);
  float start = 0;
  core::winkelberechnengedreht(m.x, m.y, s.x, s.y, start);
  const float ende = start + float(std::fabs(el->GetStartAngle() - el->GetEndAngle()));
  // The direction of the major axis as it lies in the drawing: a rotated
  // or mirroring insert and the view twist turn the ellipse with its centre
  // (without them this is the entity's own axis angle).
  const cad::TFPoint c = el->GetPoint(), a = el->GetMajorAxis();
  Bildpunkt achse = bildpunkt({c.X + a.X, c.Y + a.Y, c.Z + a.Z});
  drehen(achse);
  float drehung = float(el->GetRotation() * 180 / Pi);
  if (brauchbar(achse) && (achse.x != m.x || achse.y != m.y))
    core::winkelberechnen(m.x, m.y, achse.x, achse.y, drehung);
  if (!brauchbar(m) || !brauchbar(r1) || !brauchbar(r2) || !imrahmen(m)) return;
  const int32_t vorher = core::Objektanzahl;
  core::bogenanlegen(global::Zeichenfarbe, 0, m.x, m.y, r1, r2, start, ende, drehung, 0);
  if (core::Objektanzahl != vorher) flaechenabschluss();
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
  for (int32_t i = 0; i < n; ++i) {
    Bildpunkt p = bildpunkt(anpassung ? sp->FitPoints.GetPoint(i) : sp->ControlPoints.GetPoint(i));
    drehen(p);
    if (!brauchbar(p) || !imrahmen(p)) {
      core::Punktanzahl = 0;
      return;
    }
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = p.x;
    core::Punkty[core::Punktanzahl] = p.y;
  }
  core::splineanlegen(global::Zeichenfarbe, 0);
  core::setzesplinedefinition(core::Objektanzahl, anpassung ? 1 : 0);
  flaechenabschluss();
}

// ---------------------------------------------------------------- texts

void Konvertierung::textuebernehmen(cad::TkxDXFEntity* e) {
  auto* t = dynamic_cast<cad::TkxDXFText*>(e);
  if (!t) return;
  cad::UpdateMatrixScaleAngle(zustand_);
  // The start of the baseline as the text is placed: for a left-aligned
  // text its insertion point; for an aligned one and for the pieces of a
  // multi-line text (whose own point is the piece's origin) the point the
  // alignment gives.
  Bildpunkt p = bildpunkt(t->GetOrigin());
  yztauschen(p);
  double s = std::fabs(skalierung());
  if (s == 0) s = 1;
  const double h = t->GetHeight() * s;
  const std::string schrift = t->GetFont().GetName();
  const float winkel = float(t->GetRotation() + zustand_.Rotation + dialog_.Importdrehung);
  drehen(p);
  const double z = global::Zoomfaktor;
  p.x -= std::sin(winkel * Pi / 180) * 1.05 * h / z;
  p.y -= std::cos(winkel * Pi / 180) * 1.05 * h / z;
  if (!brauchbar(p) || !brauchbar(h)) return;

  const std::string& text = t->GetUnicodeText().empty() ? t->GetText() : t->GetUnicodeText();
  global::Textzeilen[1] = text;
  global::Textformate[1] = std::string(render::zeichenanzahl(text), '0');
  global::Textzeilenanzahl = 1;
  double D = 1000;
  if (h > 1000)
    D = 1;
  else if (h > 100)
    D = 10;
  else if (h > 1)
    D = 100;
  else if (h <= 0.1)
    D = 10000;
  if (!imrahmen(p)) return;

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
  const int32_t esc = int32_t(std::lround(std::fmod(double(w), 360.0))) * 10;
  double groesste = 0;
  for (int32_t k = 1; k <= zeilen; ++k)
    groesste = std::max(groesste, double(render::textzeilenbreite(nullptr, k, name, int32_t(mh), esc)));
  if (mh > 0) groesste *= fh / mh;
  core::setzetextbreite(i, float(std::round(h * 1.38 * 0.5 * D + groesste) / D));
}

void Konvertierung::attributuebernehmen(cad::TkxDXFEntity* e) {
  if (global::Cliprahmenignorieren != 0 || dialog_.Blockimport != 0) return;
  textuebernehmen(e);
}

}  // namespace kv::import
