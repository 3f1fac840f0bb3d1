#pragma once
// The FE slab system in the drawing: the layer "FE-System" with its named
// sub-layers, read into the generator's description, and the mesh written
// back as lines on "FE-Netz". The FE dialog calls these; they use the
// object store and the layer tables only.
#include <array>
#include <cstdint>
#include <vector>

#include "structural/fe_netz.h"

namespace kv::structural {

// Sub-layer numbers of the system layer by FEFolie (0 = none yet).
using FEFoliennummern = std::array<uint8_t, 9>;

// The last layer named "FE-System" that has a sub-layer "FE-Platte"; 0 when none.
uint8_t fesystemebene();
// The numbers of the FE sub-layers of a layer (the last of a name wins).
FEFoliennummern fefolien(uint8_t planteil);
// The sub-layer of that name on the layer, made in the first free slot when
// missing; 0 when none is free.
uint8_t fefolieanlegen(uint8_t planteil, FEFolie folie);

// The live objects of the system layer, each with the FE meaning of its sub-layer.
std::vector<FEObjekt> fesystemobjekte(uint8_t planteil);
// The plate box from the plate's polygons; false without a plate.
bool feplattenbox(uint8_t planteil, FEBox& box);

// Deletes the mesh lines (everything on "FE-Netz") in the current undo step.
void fenetzloeschen(uint8_t planteil);

// "Netz generieren" over the drawing: reads the system, makes the mesh with
// the given parameters (zoom, origin, scale, thickness, factor, tolerance,
// values; objects and plate box are read here), and on success deletes the
// old mesh and adds the new lines in one undo step on "FE-Netz", red where
// the elements are shorter than 5 cm. Faulty supports are marked instead and
// nothing else changes; the caller asks FEFehlerfrage and may delete them.
FENetzergebnis fenetzgenerieren(uint8_t planteil, FENetzeingabe parameter);

}  // namespace kv::structural
