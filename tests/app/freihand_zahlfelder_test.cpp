// The freehand options as a user fills them: "2,5" and "2.5" typed into each
// field reach the settings alike (whole numbers: 3), never as 25.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>

#include <optional>
#include <string>

#include "app/freihand_form.h"
#include "tests/platform/qtanwendung.h"
#include "tools/freihand_unit.h"
#include "zahlfeldtippen.h"

namespace {

using namespace kv;

TEST(Freihandformular, FelderLesenKommaUndPunktGleich) {
  testhilfe::qtAnwendung();
  auto& logik = tools::freihand_form();
  // freihand_form() returns a reference, so the two callbacks replaced below belong to shared
  // state. These copies put them back after the loop.
  const auto lesen = logik.einstellungenlesen;
  const auto schreiben = logik.einstellungenschreiben;
  for (const char* getippt : {"2,5", "2.5"}) {
    SCOPED_TRACE(getippt);
    // Stays empty until the form calls the write callback, which tells "OK wrote nothing" apart
    // from "OK wrote wrong values".
    std::optional<tools::Freihandwerte> geschrieben;
    logik.einstellungenlesen = nullptr;
    logik.einstellungenschreiben = [&](const tools::Freihandwerte& w) { geschrieben = w; };
    app::Tfreihand_formForm form;
    form.show();
    int anzahl = 0;
    EXPECT_EQ(test::ganzzahlfelderpruefen(&form, &anzahl), "");
    EXPECT_EQ(anzahl, 4);
    for (QSpinBox* feld : form.findChildren<QSpinBox*>()) {
      test::feldtippen(feld, getippt);
      // Whole-number fields round 2.5 up: cutting off would leave 2, and a swallowed separator
      // would leave 25.
      EXPECT_EQ(feld->text().toStdString(), "3") << feld->objectName().toStdString();
    }
    // The button is found by its caption including the mnemonic; with another caption nothing is
    // clicked and the assertion below fails.
    for (QPushButton* k : form.findChildren<QPushButton*>())
      if (k->text() == "&OK") k->click();
    ASSERT_TRUE(geschrieben.has_value());
    EXPECT_EQ(geschrieben->ueberstandrelativ, 3);
    EXPECT_EQ(geschrieben->ueberstandabsolut, 3);
    EXPECT_EQ(geschrieben->auslenkung, 3);
    EXPECT_EQ(geschrieben->faktor, 3);
  }
  logik.einstellungenlesen = lesen;
  logik.einstellungenschreiben = schreiben;
}

}  // namespace
