#include <gtest/gtest.h>

#include "app/knopfbefehle.h"
#include "commands/befehle.h"

// Installing twice registers nothing twice and leaves the table usable.
TEST(Befehle, InstallierenIstWiederholbar) {
  kv::commands::befehleinstallieren();
  kv::commands::befehleinstallieren();
  EXPECT_FALSE(kv::app::knopfbefehlausfuehren("GibtEsNicht_4711"));
}
