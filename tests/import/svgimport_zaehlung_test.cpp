// The counts taken before an SVG drawing is walked (the import's refusal of
// runaway files, the drawing's stop poll) reach every entity the walk hands
// over: the outlines, fills and texts each shape holds itself, also inside
// the copies of use elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/svg/svgimage.h"
#include "import/ausdehnung.h"
#include "svgabdruecke.h"

namespace svgimport_zaehlung {

using namespace kv;

TEST(SvgimportZaehlung, DieZaehlungenVorDemLaufTreffenDenLauf) {
  for (const auto& f : svgabdruecke::Faelle()) {
    SCOPED_TRACE(f.Name);
    cad::TkxSVGImage bild;
    bild.ProgressEnabled = false;
    std::istringstream in(f.Inhalt);
    bild.LoadFromStream(in);
    cad::TkxDXFConverter* k = bild.Converter();
    ASSERT_NE(k, nullptr);
    cad::TkxDXFLayout* modell = k->GetModelLayout();
    ASSERT_NE(modell, nullptr);
    k->ExpandInserts = true;
    int64_t gelaufen = 0;
    cad::WalkLayoutEntities(modell, k, [&gelaufen](cad::TkxDXFEntity*) { return ++gelaufen, 1; }, nullptr);
    k->ExpandInserts = false;
    ASSERT_GT(gelaufen, 0);
    EXPECT_EQ(cad::CountExpandedEntities(*modell, std::numeric_limits<int64_t>::max() / 2), gelaufen);
    EXPECT_EQ(import::ausdehnungzaehlen(modell->GetPaperSpaceBlock()).entitaeten, uint64_t(gelaufen));
  }
}

}  // namespace svgimport_zaehlung
