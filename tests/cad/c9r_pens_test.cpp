// The pen line keeps line type, line weight, line-type scale, extrusion and
// thickness in a record that exists only while one of them differs from its
// default; the values read the same either way.

#include <gtest/gtest.h>

#include <functional>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace c9r_pens {

using namespace kv::cad;

TEST(C9rPens, RareValuesLiveInARecordOnlyWhileSet) {
  TkxDXFConverter c;
  // The BYLAYER entry is kept as a pointer because the test compares identity: a line without a
  // line type of its own must answer with this very object.
  TkxDXFLineType* bylayer = static_cast<TkxDXFLineType*>(c.FindOrCreateTableEntry("BYLAYER", skLType));
  TkxDXFLineType* dashed = static_cast<TkxDXFLineType*>(c.FindOrCreateTableEntry("DASHED", skLType));
  const struct {
    const char* What;
    std::function<void(TkxDXFLine&)> Set, Reset;
    std::function<bool(const TkxDXFLine&)> IsSet;
  } cases[] = {
      {"line type", [&](TkxDXFLine& l) { l.SetLineType(dashed); }, [&](TkxDXFLine& l) { l.SetLineType(bylayer); },
       [&](const TkxDXFLine& l) { return l.GetLineType() == dashed; }},
      {"line weight", [](TkxDXFLine& l) { l.SetLineWeight(0.5); }, [](TkxDXFLine& l) { l.SetLineWeight(lwByLayer); },
       [](const TkxDXFLine& l) { return l.GetLineWeight() == 0.5 && l.GetDrawLineWeight() == 0.5; }},
      {"scale", [](TkxDXFLine& l) { l.SetLineTypeScale(2); }, [](TkxDXFLine& l) { l.SetLineTypeScale(1); },
       [](const TkxDXFLine& l) { return l.GetLineTypeScale() == 2; }},
      {"thickness", [](TkxDXFLine& l) { l.SetThickness(3); }, [](TkxDXFLine& l) { l.SetThickness(0); },
       [](const TkxDXFLine& l) { return l.GetThickness() == 3; }},
      {"extrusion", [](TkxDXFLine& l) { l.SetExtrusion({0, 0, -1}); }, [](TkxDXFLine& l) { l.SetExtrusion({0, 0, 1}); },
       [](const TkxDXFLine& l) { return l.HasExtrusion() && l.GetExtrusion().Z == -1; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.What);
    TkxDXFLine l;
    // The line is loaded before its line type is read, since the default answer comes from the
    // drawing's table.
    c.Loads(&l);
    EXPECT_FALSE(l.HasPenExtra());
    EXPECT_EQ(l.GetLineType(), bylayer) << "no own line type: the drawing's BYLAYER";
    EXPECT_EQ(l.GetLineWeight(), lwByLayer);
    k.Reset(l);
    EXPECT_FALSE(l.HasPenExtra()) << "setting the default allocates nothing";
    k.Set(l);
    EXPECT_TRUE(l.HasPenExtra());
    EXPECT_TRUE(k.IsSet(l));
    TkxDXFLine copy;
    // The copy is never loaded itself, so whatever it reports has come over through AssignEntity.
    copy.AssignEntity(&l);
    EXPECT_TRUE(k.IsSet(copy));
    k.Reset(l);
    EXPECT_FALSE(l.HasPenExtra()) << "back at the default the record goes";
    EXPECT_FALSE(k.IsSet(l));
    // The copy still holds the record from the first assignment. Assigning a line that has none
    // must therefore remove it, not just skip the copying.
    copy.AssignEntity(&l);
    EXPECT_FALSE(copy.HasPenExtra());
  }
}

TEST(C9rPens, AGlobalDefaultWeightIsKeptByNewEntities) {
  // The global is read while the entity is constructed. Restoring it right after that shows that
  // the entity keeps its own value, and leaves the setting unchanged for other tests.
  const double saved = DefaultLineWeight;
  DefaultLineWeight = 0.18;
  TkxDXFLine l;
  DefaultLineWeight = saved;
  EXPECT_EQ(l.GetLineWeight(), 0.18);
  l.InitLineWeight(35);
  EXPECT_EQ(l.GetLineWeight(), 0.18) << "only a BYLAYER weight takes the pen width";
  // This line is built after the restore, so the check relies on the saved default being BYLAYER.
  // The pen width counts in hundredths: 35 becomes 0.35.
  TkxDXFLine m;
  m.InitLineWeight(35);
  EXPECT_DOUBLE_EQ(m.GetLineWeight(), 0.35);
}

}  // namespace c9r_pens
