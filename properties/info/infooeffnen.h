#pragma once
// The openers of the information dialogs of lines, guide lines, markers,
// arcs, guide arcs and groups. Each works on aktuellesObjekt: it reads the
// object into the exchange area and the info globals, fills its dialog,
// shows it through infoformulare() and tidies up afterwards. True when the
// dialog was confirmed.
#include <cstdint>

namespace kv::properties {

bool linieninfozeigen();
bool hilfslinieninfozeigen();
bool markerinfozeigen();
bool bogeninfozeigen();
bool hilfsboegeninfozeigen();
bool gruppeninfozeigen();

// "Mar&kerpunkte...": the marker dialog in batch mode on the marked markers.
bool markerpunktezeigen();

// The dispatch of the command "Information..." on aktuellesObjekt for the
// kinds whose dialogs live here and in infooeffner2.h: lines (markers, guide
// lines), arcs, polygons and splines, Bézier curves, gradients, groups,
// bitmaps, fills and metafiles. Returns false for the other kinds (texts and
// dimensions belong to their own editors; the caller handles them).
bool informationoeffnen(int32_t e);

}  // namespace kv::properties
