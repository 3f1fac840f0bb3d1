#include "structural/zeichnungswerte.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "files/dokumentsaetze.h"

namespace kv::structural {

namespace {

// Zero bits: the drawing holds no value, the start value counts; a kept
// negative zero is the chosen 0.
double gespeichert(double roh, double start) {
  if (std::bit_cast<uint64_t>(roh) == 0) return start;
  return roh == 0 ? 0.0 : roh;
}
// A chosen 0 is kept apart from "no value".
double zumspeichern(double wert) { return wert == 0 ? -0.0 : wert; }

bool wertindex(int index) { return index >= 1 && index <= 10; }

}  // namespace

double fePlattendicke() { return gespeichert(files::FEoptionen.e, 0.2); }
void fePlattendickesetzen(double wert) { files::FEoptionen.e = zumspeichern(wert); }

double feBettungsziffer() { return files::FEoptionen.f; }
void feBettungsziffersetzen(double wert) { files::FEoptionen.f = wert; }

double feWert(bool dicke, int index) {
  if (!wertindex(index)) return 0;
  return (dicke ? files::FEoptionen.a : files::FEoptionen.b)[size_t(index - 1)];
}

void feWertsetzen(bool dicke, int index, double wert) {
  if (!wertindex(index)) return;
  (dicke ? files::FEoptionen.a : files::FEoptionen.b)[size_t(index - 1)] = wert;
}

int32_t feWertanzahl(bool dicke) {
  // a damaged drawing may hold any count; the tables have ten entries
  return std::min<int32_t>(dicke ? files::FEoptionen.c : files::FEoptionen.d, 10);
}

void feWertanzahlsetzen(bool dicke, int32_t anzahl) {
  (dicke ? files::FEoptionen.c : files::FEoptionen.d) = uint16_t(std::clamp(anzahl, 0, 10));
}

void feWerteleeren() {
  files::FEoptionen.a.fill(0);
  files::FEoptionen.b.fill(0);
  files::FEoptionen.c = files::FEoptionen.d = 0;
}

double bqGruppenfaktor(int gruppe) {
  if (gruppe < 1 || gruppe > 5) return 1.0;
  return gespeichert(files::BQoptionen[size_t(gruppe - 1)], 1.0);
}

void bqGruppenfaktorsetzen(int gruppe, double wert) {
  if (gruppe < 1 || gruppe > 5) return;
  files::BQoptionen[size_t(gruppe - 1)] = zumspeichern(wert);
}

}  // namespace kv::structural
