#pragma once
// The structural values the drawing carries in its document records: the FE
// slab's base thickness, bedding modulus and the value tables of its
// thickness and bedding areas, and the concrete cross-section's group
// factors "Asi/As1". A drawing that never held such a value keeps zero bits
// in its record; it reads as the value's start value (thickness 0.2 m,
// factor 1.0), and a value of 0 the user chose is kept as negative zero, so
// drawings that do not use these values are written as they always were.
#include <cstdint>

namespace kv::structural {

// Base plate thickness in metres (0.2 while the drawing holds none).
double fePlattendicke();
void fePlattendickesetzen(double wert);
// Bedding modulus ks of the plate in kN/m³.
double feBettungsziffer();
void feBettungsziffersetzen(double wert);
// Thickness values (dicke) or bedding moduli of the areas, index 1..10, and
// how many are in use.
double feWert(bool dicke, int index);
void feWertsetzen(bool dicke, int index, double wert);
int32_t feWertanzahl(bool dicke);
void feWertanzahlsetzen(bool dicke, int32_t anzahl);
// All twenty values and both counts 0.
void feWerteleeren();

// The factor of reinforcement group 1..5 (1.0 while the drawing holds none).
double bqGruppenfaktor(int gruppe);
void bqGruppenfaktorsetzen(int gruppe, double wert);

}  // namespace kv::structural
