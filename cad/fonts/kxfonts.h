#pragma once
// The font services of the CAD entity model: the extended font, the table of
// installed fonts and the TrueType glyph caches.

#include "cad/fonts/kxfonttable.h"
#include "cad/fonts/kxglyphs.h"
#include "cad/fonts/kxmvfont.h"
