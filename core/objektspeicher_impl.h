#pragma once
// Template part of the adding protocol.
#include <new>

#include "core/global/status.h"
#include "core/notsicherung.h"

namespace kv::core {

template <class T>
T* satzholen() {
  try {
    return new T;
  } catch (const std::bad_alloc&) {
    notsicherung();
    return nullptr;
  }
}

template <class T>
int32_t eintraganlegen(Satztabelle<T>& tabelle, void (*erweitern)(), int32_t start, uint8_t art, T* satz) {
  if (!satz) return 0;
  int32_t slot = tabelle.freiersuchen(start < 1 ? 1 : start);
  while (slot == 0) {
    int32_t vorher = tabelle.kapazitaet();
    erweitern();
    if (tabelle.kapazitaet() == vorher) {  // growth failed: the emergency save ran
      delete satz;
      return 0;
    }
    slot = tabelle.freiersuchen(start < 1 ? 1 : start);
  }
  int32_t i = eintragplatzieren();
  if (i == 0) {
    delete satz;
    return 0;
  }
  Objektart[i] = art;
  tabelle.belegen(slot, satz);
  Objektindex[i] = slot;
  global::Geaendert = 1;
  return slot;
}

}  // namespace kv::core
