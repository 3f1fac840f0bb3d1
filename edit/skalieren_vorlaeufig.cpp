// TEMPORARY: a minimal scaling of the marked entries (points, radii, text
// heights) so that layer scale changes work before the full scaling of the
// transform commands arrives; it replaces this file.
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "edit/skalieren.h"

namespace kv::edit {

using namespace kv::core;

namespace {

// Gives nullptr for an index outside the table, and the cases below then skip the entry.
template <class T>
T* satz(const Satztabelle<T>& tabelle, int32_t i) {
  const int32_t slot = Objektindex[i];
  if (slot < 1 || slot > tabelle.kapazitaet()) return nullptr;
  return tabelle[slot];
}

// Scales entry i by (fx, fy) about (cx, cy).
void eintragskalieren(int32_t i, double fx, double fy, double cx, double cy) {
  // Distances from the centre are multiplied: with cx = 10 and factor 2, x = 14 becomes 18. At
  // factor 1 the point stays.
  auto px = [&](double& x) { x = cx + (x - cx) * fx; };
  auto py = [&](double& y) { y = cy + (y - cy) * fy; };
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      if (auto* s = satz(Linienliste, i)) px(s->x1), px(s->x2), py(s->y1), py(s->y2);
      break;
    case artBogen:
      if (auto* s = satz(Bogenliste, i)) {
        px(s->mx), py(s->my);
        // The radii take the size of the factor without its sign and so stay positive when
        // mirrored.
        s->rx *= fx < 0 ? -fx : fx;
        s->ry *= fy < 0 ? -fy : fy;
      }
      break;
    case artPolygon:
    case artSpline:
    case artVerlauf:
      if (auto* s = satz(Polygonliste, i)) {
        // Runs over the whole arrays and not just the counted points, so a repeated end point
        // behind them moves along.
        for (double& x : s->punktex) px(x);
        for (double& y : s->punktey) py(y);
      }
      break;
    case artBezier:
      if (auto* s = satz(Bezierliste, i)) {
        px(s->x1), px(s->x2), px(s->x3), px(s->x4);
        py(s->y1), py(s->y2), py(s->y3), py(s->y4);
      }
      break;
    case artBemassung:
      if (auto* s = satz(Massliste, i)) {
        px(s->x1), px(s->x2), px(s->x3), py(s->y1), py(s->y2), py(s->y3);
        // In an angle dimension x4 holds the size of the angle symbol, which must not be moved
        // like a coordinate.
        if (s->art != bemWinkel) px(s->x4), py(s->y4);
        // 0/0 marks an automatic text position. Scaled about a centre at 10 with factor 2, the 0
        // would become -10 and the text would count as placed by hand.
        if (s->textx != 0 || s->texty != 0) px(s->textx), py(s->texty);
      }
      break;
    case artGruppenanfang:
      if (auto* s = satz(Gruppenliste, i)) px(s->x1), px(s->x2), py(s->y1), py(s->y2);
      break;
    case artText:
    case artKommentar:
      if (auto* s = satz(Textliste, i)) {
        px(s->x), py(s->y);
        // The height follows the y factor and the frame width the x factor, both without sign.
        s->texthoehe = float(s->texthoehe * (fy < 0 ? -fy : fy));
        s->rahmenbreite = float(s->rahmenbreite * (fx < 0 ? -fx : fx));
      }
      break;
    case artBitmap:
    case artFuellung:
      if (auto* s = satz(Bitmapliste, i)) px(s->x1), px(s->x2), px(s->x3), py(s->y1), py(s->y2), py(s->y3);
      break;
    case artMetafile:
      if (auto* s = satz(Metafileliste, i)) px(s->x1), px(s->x2), px(s->x3), py(s->y1), py(s->y2), py(s->y3);
      break;
    default:
      break;
  }
}

}  // namespace

void objekteskalieren(double fx, double fy) {
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] == 1) eintragskalieren(i, fx, fy, 0, 0);
}

void ebeneskalieren(double neuermassstab) {
  using namespace kv::global;
  // The scale is the divisor below.
  if (neuermassstab == 0) return;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] != 1) continue;
    const uint8_t e = holeebene(i);
    // A layer without a scale of its own, stored as 0, uses the general one.
    const double eigen = Planteilmassstab[e] == 0 ? Massstab : Planteilmassstab[e];
    if (eigen == neuermassstab) continue;
    // A layer at 100 that goes to 200 gets factor 0.5, applied about the sheet corner.
    const double f = eigen / neuermassstab;
    eintragskalieren(i, f, f, Blattx, Blatty);
  }
}

}  // namespace kv::edit
