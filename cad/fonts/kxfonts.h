#pragma once
// The font services of the CAD entity model: the extended font, the table of
// installed fonts, the TrueType glyph caches and the fonts folder.

#include "cad/fonts/kxfonttable.h"
#include "cad/fonts/kxglyphs.h"
#include "cad/fonts/kxmvfont.h"
#include "cad/fonts/kxshellapi.h"
