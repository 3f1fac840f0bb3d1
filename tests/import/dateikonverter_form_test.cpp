// The batch converter's scale field as a user types into it: "1,5" and
// "1.5" alike, no group separator read as one ("1.000" is no thousand).
#include <gtest/gtest.h>

#include <QSpinBox>

#include "import/dateikonverter_form.h"
#include "tests/platform/qtanwendung.h"
#include "zahlfeldtippen.h"

namespace {

TEST(Dateikonverterformular, MassstabLiestKommaUndPunktGleich) {
  kv::testhilfe::qtAnwendung();
  kv::import::TDateikonverterForm form;
  form.show();
  int anzahl = 0;
  EXPECT_EQ(kv::test::ganzzahlfelderpruefen(&form, &anzahl), "");
  EXPECT_EQ(anzahl, 1);
  QSpinBox* massstab = form.findChild<QSpinBox*>();
  ASSERT_NE(massstab, nullptr);
  for (const char* getippt : {"2,5", "2.5"}) {
    kv::test::feldtippen(massstab, getippt);
    EXPECT_EQ(massstab->value(), 3) << getippt;
    EXPECT_EQ(massstab->text().toStdString(), "3") << getippt;
  }
}

}  // namespace
