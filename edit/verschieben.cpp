#include "edit/verschieben.h"

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"

namespace kv::edit {

using namespace kv::core;

namespace {

template <class T>
T* satz(const Satztabelle<T>& tabelle, int32_t i) {
  const int32_t slot = Objektindex[i];
  if (slot < 1 || slot > tabelle.kapazitaet()) return nullptr;
  return tabelle[slot];
}

}  // namespace

void objekteverschieben(double dx, double dy) {
  dienstaufrufen(wartecursor, uint8_t(1));
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] == 0) continue;
    switch (Objektart[i]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (auto* s = satz(Linienliste, i)) {
          s->x1 += dx, s->y1 += dy, s->x2 += dx, s->y2 += dy;
        }
        break;
      case artBogen:
        if (auto* s = satz(Bogenliste, i)) s->mx += dx, s->my += dy;
        break;
      case artPolygon:
      case artSpline:
      case artVerlauf:
        if (auto* s = satz(Polygonliste, i)) {
          for (double& x : s->punktex) x += dx;
          for (double& y : s->punktey) y += dy;
        }
        break;
      case artBezier:
        if (auto* s = satz(Bezierliste, i)) {
          s->x1 += dx, s->x2 += dx, s->x3 += dx, s->x4 += dx;
          s->y1 += dy, s->y2 += dy, s->y3 += dy, s->y4 += dy;
        }
        break;
      case artBemassung:
        if (auto* s = satz(Massliste, i)) {
          s->x1 += dx, s->x2 += dx, s->x3 += dx;
          s->y1 += dy, s->y2 += dy, s->y3 += dy;
          if (s->art != bemWinkel) s->x4 += dx, s->y4 += dy;  // type 10 keeps two lengths there
          if (s->textx != 0 || s->texty != 0) s->textx += dx, s->texty += dy;
        }
        break;
      case artGruppenanfang:
        if (auto* s = satz(Gruppenliste, i)) {
          s->x1 += dx, s->x2 += dx, s->y1 += dy, s->y2 += dy;
        }
        break;
      case artText:
      case artKommentar:
        if (auto* s = satz(Textliste, i)) s->x += dx, s->y += dy;
        break;
      case artBitmap:
      case artFuellung:
        if (auto* s = satz(Bitmapliste, i)) {
          s->x1 += dx, s->x2 += dx, s->x3 += dx, s->y1 += dy, s->y2 += dy, s->y3 += dy;
        }
        break;
      case artMetafile:
        if (auto* s = satz(Metafileliste, i)) {
          s->x1 += dx, s->x2 += dx, s->x3 += dx, s->y1 += dy, s->y2 += dy, s->y3 += dy;
        }
        break;
      default:
        break;
    }
  }
  dienstaufrufen(wartecursor, uint8_t(0));
}

}  // namespace kv::edit
