/*
 * Checks the counted start-up and shutdown of the entity model, whose state is global to the
 * process. The start-up that finds the count at 0 sets up the shared objects, and the shutdown
 * that returns it to 0 drops them. Each test therefore has to end with the count at 0, or the next
 * one's first start-up would return false.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/base/reflist.h"
#include "cad/entities/kinds/kxclasstable.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxregistry.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxresolve.h"
#include "cad/entities/model/kxstartup.h"

namespace c9r_startup {

using namespace kv::cad;

TEST(C9rStartup, FirstStartupRegistersAndLastShutdownReleases) {
  ASSERT_EQ(EntityModelStartCount(), 0);
  GlobalConverterList = TkxReferenceList::Create();
  // Registered before start-up and still creatable during the nested phase below, so start-up must
  // keep earlier registrations.
  RegisterEntityClass("C9R", 1, TkxDXFLine::ClassInfo);

  ASSERT_TRUE(StartupEntityModel());
  EXPECT_EQ(GlobalConverterList, nullptr) << "a stale converter list is dropped";
  ASSERT_NE(SharedLinePattern(), nullptr);
  ASSERT_NE(TextReplacements(), nullptr);
  EXPECT_EQ(TextReplacements()->Count(), 0);
  for (const TkxClass* c : EntityModelClasses()) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(FindPropertyType(TkxObject::GetTypeNameOf(*c)), c) << c->Name;
  }
  const TkxClass* line = FindPropertyType("line");
  ASSERT_NE(line, nullptr);
  std::unique_ptr<TkxObject> made(line->Create());
  EXPECT_NE(kx_cast<TkxDXFLine>(made.get()), nullptr);

  // A nested start-up only counts: the shared objects stay the same.
  TkxLines* pattern = SharedLinePattern();
  // The count goes from 1 to 2 here and back to 1 at the next shutdown, so both calls return
  // false.
  EXPECT_FALSE(StartupEntityModel());
  EXPECT_EQ(SharedLinePattern(), pattern);
  EXPECT_FALSE(ShutdownEntityModel());
  EXPECT_EQ(SharedLinePattern(), pattern);
  TkxCADExtendedData data;
  std::unique_ptr<TkxDXFEntity> still(CreateRegisteredEntity("C9R", 1, nullptr, data));
  EXPECT_NE(still, nullptr);

  EXPECT_TRUE(ShutdownEntityModel());
  EXPECT_EQ(SharedLinePattern(), nullptr);
  EXPECT_EQ(TextReplacements(), nullptr);
  EXPECT_EQ(CreateRegisteredEntity("C9R", 1, nullptr, data), nullptr) << "the class registry is released";
  EXPECT_EQ(EntityModelStartCount(), 0);
  // A shutdown without a start-up changes nothing.
  EXPECT_FALSE(ShutdownEntityModel());
  // A count of -1 would keep the next start-up from being the first.
  EXPECT_EQ(EntityModelStartCount(), 0);
}

TEST(C9rStartup, RestartAfterShutdownStartsAfresh) {
  ASSERT_TRUE(StartupEntityModel());
  // Leaves an entry behind, so the zero count after the restart shows that nothing was carried
  // over.
  AddNameValuePair(*TextReplacements(), "%%x", "X");
  EXPECT_TRUE(ShutdownEntityModel());
  ASSERT_TRUE(StartupEntityModel());
  EXPECT_EQ(TextReplacements()->Count(), 0);
  EXPECT_TRUE(ShutdownEntityModel());
}

}  // namespace c9r_startup
