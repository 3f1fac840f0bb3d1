#pragma once
// The program-wide shared state. Every group of variables has its own header;
// this one brings them all in. The large tables are declared there and
// defined once in core/global.cpp.
#include "core/global/anzeige.h"
#include "core/global/ansicht.h"
#include "core/global/auswahl.h"
#include "core/global/bemassung.h"
#include "core/global/dateien.h"
#include "core/global/ebenen.h"
#include "core/global/fangen.h"
#include "core/global/fenster.h"
#include "core/global/messen.h"
#include "core/global/status.h"
#include "core/global/stifte.h"
#include "core/global/symbole.h"
#include "core/global/texte.h"
#include "core/global/werkzeug.h"

namespace kv::global {

// Resets the save counter and the first element flags of the line patterns.
void linienmusterruecksetzen();

// Releases every text and text array of the shared state (program end).
void globalefreigeben();

}  // namespace kv::global
