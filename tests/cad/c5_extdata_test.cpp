// Extended entity data: typed items, look-up by code, copying and the limits
// of strings and chunks.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cad/entities/model/kxextdata.h"

namespace c5_extdata {
using namespace kv::cad;

// The getters below address the items by position, 0 to 10. The values would show a kind stored
// too narrowly: 70000 needs more than 16 bits and 0x1234567890 more than 32.
TEST(C5ExtendedData, EveryKindReadsBackAsWritten) {
  TkxCADExtendedData x;
  x.AddByte(1070, 1, 1070);
  x.AddInt16(1070, -12, 1070);
  x.AddInteger(1071, 70000, 1071);
  x.AddLongInt(1071, -70000, 1071);
  x.AddInt64(1005, 0x1234567890ull, 1005);
  x.AddSingle(1040, 1.5f, 1040);
  x.AddDouble(1040, -2.25, 1040);
  x.AddString(1000, "DSTYLE", 1000);
  x.AddPoint2D(1010, {1, 2}, 1010);
  x.AddPoint(1010, {3, 4, 5}, 1010);
  const uint8_t bytes[3] = {9, 8, 7};
  x.AddBinaryData(1004, 3, 1004, bytes);
  ASSERT_EQ(x.GetCount(), 11);
  EXPECT_EQ(x.GetDataByte(0), 1);
  EXPECT_EQ(x.GetDataInt16(1), -12);
  EXPECT_EQ(x.GetDataInteger(2), 70000);
  EXPECT_EQ(x.GetDataLongInt(3), -70000);
  EXPECT_EQ(x.GetDataInt64(4), 0x1234567890ull);
  EXPECT_EQ(x.GetDataSingle(5), 1.5f);
  EXPECT_EQ(x.GetDataDouble(6), -2.25);
  EXPECT_EQ(x.GetDataString(7), "DSTYLE");
  EXPECT_EQ(x.GetDataPoint2D(8).Y, 2);
  EXPECT_EQ(x.GetDataPoint(9).Z, 5);
  ASSERT_NE(x.GetData(10), nullptr);
  // The block of a binary item starts with its length, 3 here, and the bytes follow from offset 1.
  EXPECT_EQ(x.GetData(10)[0], 3);
  EXPECT_EQ(std::memcmp(x.GetData(10) + 1, bytes, 3), 0);
  const uint8_t kinds[11] = {xdByte,   xdInt16,  xdInteger, xdLongInt, xdInt64, xdSingle,
                             xdDouble, xdString, xdPoint2D, xdPoint,   xdBinary};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(x.GetDataType(i), kinds[i]) << i;
  // Reading an item as another kind never reads beyond its block.
  // Items read as another kind are converted, never read beyond their block.
  EXPECT_EQ(x.GetDataDouble(0), 1.0);
  EXPECT_EQ(x.GetDataInteger(1), -12);
  EXPECT_EQ(x.GetDataInt16(6), -2);
  EXPECT_EQ(x.GetDataPoint(8).X, 1);
  EXPECT_EQ(x.GetDataPoint(8).Z, 0);
  // Text that is no number reads as 0, and a number read as text gives an empty string instead of
  // its digits.
  EXPECT_EQ(x.GetDataDouble(7), 0);
  EXPECT_EQ(x.GetDataString(6), "");
}

TEST(C5ExtendedData, StringsAreCutAndEmptyOnesHaveNoBlock) {
  TkxCADExtendedData x;
  std::string longText(300, 'x');
  // The mark sits on the last character that survives, index 249 of the 250 kept. A cut one
  // character too early would lose it.
  longText[249] = 'E';
  x.AddString(1000, longText, 1000);
  x.AddString(1000, "", 1000);
  EXPECT_EQ(x.GetDataString(0), longText.substr(0, 250));
  EXPECT_EQ(x.GetDataString(1), "");
  // An empty string owns no block, so code that uses GetData directly must expect null, while
  // GetDataString turns it into empty text.
  EXPECT_EQ(x.GetData(1), nullptr);
  x.SetDataString(1, std::string(260, 'y'));
  EXPECT_EQ(x.GetDataString(1).size(), 250u);
  x.SetDataString(0, "");
  EXPECT_EQ(x.GetData(0), nullptr);
}

TEST(C5ExtendedData, IndexOrCodeArguments) {
  TkxCADExtendedData x;
  // An empty list answers 0xFFFF; a list with items answers 0 for an index past its end, as index
  // 5 shows below.
  EXPECT_EQ(x.GetDataCode(0), 0xFFFF);
  EXPECT_EQ(x.IndexOfCode(1040), -1);
  x.AddString(1000, "a", 1000);
  x.AddDouble(1040, 1.0, 1040);
  x.AddDouble(1040, 2.0, 1040);
  EXPECT_EQ(x.GetDataDouble(1040), 0.0);  // index 1040 does not exist
  EXPECT_EQ(x.GetDataCode(5), 0);
  // From here the getters take their argument as a code, and the first item with it wins: 1040
  // gives 1.0 from item 1, not 2.0 from item 2.
  x.SetFindByCode(true);
  EXPECT_TRUE(x.GetFindByCode());
  EXPECT_EQ(x.GetDataDouble(1040), 1.0);
  EXPECT_EQ(x.GetDataString(1000), "a");
  EXPECT_EQ(x.GetDataDouble(1041), 0.0);
  int32_t at = -5;
  EXPECT_TRUE(x.FindCode(1040, &at));
  EXPECT_EQ(at, 1);
  EXPECT_FALSE(x.FindCode(1071, &at));
  EXPECT_EQ(at, -1);
}

TEST(C5ExtendedData, SortedByCode) {
  TkxCADExtendedData x;
  x.AddInt16(1070, 1, 1070);
  x.AddString(1000, "first", 1000);
  x.AddDouble(1040, 1, 1040);
  // Switching the order on also sorts what is already there: 1070, 1000, 1040 becomes 1000, 1040,
  // 1070.
  x.SetSortedByCode(1);
  EXPECT_EQ(x.GetDataCode(0), 1000);
  EXPECT_EQ(x.GetDataCode(2), 1070);
  EXPECT_EQ(x.AddString(1000, "second", 1000), 1);  // after the equal code
  EXPECT_EQ(x.IndexOfCode(1000), 0);
  EXPECT_EQ(x.IndexOfCode(1070), 3);
  EXPECT_EQ(x.IndexOfCode(1005), -1);
}

TEST(C5ExtendedData, CopyKeepsItemsAndFlags) {
  TkxCADExtendedData x;
  const uint8_t bytes[3] = {1, 2, 3};
  x.AddBinaryData(1004, 3, 1070, bytes);
  x.AddString(1000, "ACAD", 1001);
  x.AddString(1000, "", 1000);
  x.AddPoint(1011, {1, 2, 3}, 1010);
  x.SetFindByCode(true);
  TkxCADExtendedData y;
  y.AddDouble(1040, 9, 1040);  // replaced by the copy
  y.Assign(x);
  ASSERT_EQ(y.GetCount(), 4);
  EXPECT_TRUE(y.GetFindByCode());
  // The copied flag would make the positions below count as codes, so it is switched off first.
  y.SetFindByCode(false);
  // For binary data the group code read back is the first argument, 1004, and not the third; for
  // the string below it is the last one, 1001.
  EXPECT_EQ(y.GetDataGroupCode(0), 1004);
  EXPECT_EQ(y.GetData(0)[0], 3);
  EXPECT_EQ(std::memcmp(y.GetData(0) + 1, bytes, 3), 0);
  EXPECT_EQ(y.GetDataString(1), "ACAD");
  EXPECT_EQ(y.GetDataGroupCode(1), 1001);
  EXPECT_EQ(y.GetData(2), nullptr);
  EXPECT_EQ(y.GetDataPoint(3).Y, 2);
  EXPECT_EQ(y.GetDataCode(3), 1011);
}

TEST(C5ExtendedData, PointListsAndChangingKinds) {
  TkxCADExtendedData x;
  x.AddString(1000, "MVIEW", 1000);
  std::vector<TFPoint> pts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // One call adds four items: the number of points at index 1, which is returned, then the points
  // at 2 to 4.
  EXPECT_EQ(x.AddPointList(1071, 1010, &pts), 1);
  ASSERT_EQ(x.GetCount(), 5);
  EXPECT_EQ(x.GetDataLongInt(1), 3);
  EXPECT_EQ(x.GetDataGroupCode(1), 1071);
  EXPECT_EQ(x.GetDataGroupCode(4), 1010);
  EXPECT_EQ(x.GetDataPoint(3).X, 1);
  std::vector<TFPoint> none;
  EXPECT_EQ(x.AddPointList(1071, 1010, &none), -1);
  EXPECT_EQ(x.AddPointList(1071, 1010, nullptr), -1);
  EXPECT_EQ(x.GetCount(), 5);

  int32_t p = x.AddPoint2D(1010, {4, 5}, 1010);
  // A changed kind drops the old value instead of converting it: X was 4 and reads 0 until
  // SetDataPoint fills it.
  x.ChangeType(p, xdPoint);
  EXPECT_EQ(x.GetDataType(p), xdPoint);
  TFPoint z = x.GetDataPoint(p);
  EXPECT_EQ(z.X, 0);
  x.SetDataPoint(p, {4, 5, 6});
  EXPECT_EQ(x.GetDataPoint(p).Z, 6);
  x.ChangeType(p, xdString);
  EXPECT_EQ(x.GetData(p), nullptr);
  x.Clear();
  EXPECT_EQ(x.GetCount(), 0);
  EXPECT_EQ(x.GetDataCode(0), 0xFFFF);
}

}  // namespace c5_extdata
