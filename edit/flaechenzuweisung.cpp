#include "edit/flaechenzuweisung.h"

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/undo.h"

namespace kv::edit {

namespace {

bool geschlossen(int32_t i) {
  switch (core::Objektart[size_t(i)]) {
    case core::artBogen:
    case core::artPolygon:
    case core::artBezier:
    case core::artSpline:
      return true;
    default:
      return false;
  }
}

void neuzeichnen() {
  if (core::hauptfenster().figurzeichnen) core::hauptfenster().figurzeichnen();
}

}  // namespace

void schraffurzuweisen(const std::string& name, uint8_t mit) {
  if (global::Markierungaktiv != 1) return;
  if (global::Objektbearbeitung == 0) core::undokopieanlegen();
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (core::Markiert[size_t(i)] == 0 || !geschlossen(i)) continue;
    if (mit == 1)
      core::setzeschraffur(i, name);
    else if (mit == 0)
      core::setzeschraffur(i, "");
    else if (core::hatschraffur(i))
      core::setzeschraffur(i, name);
  }
  neuzeichnen();
}

void texturwertezuweisen(int32_t nummer, uint8_t skalierung, bool auchohne) {
  if (global::Markierungaktiv != 1) return;
  if (global::Objektbearbeitung == 0) core::undokopieanlegen();
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (core::Markiert[size_t(i)] == 0 || !geschlossen(i)) continue;
    int16_t alt = 0, drehung = 0;
    uint8_t s = 0;
    core::holetextur(i, alt, drehung, s);
    if (alt <= 0 && !auchohne) continue;
    core::setzetextur(i, static_cast<int16_t>(nummer), drehung, skalierung);
  }
  neuzeichnen();
}

}  // namespace kv::edit
