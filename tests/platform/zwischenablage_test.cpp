/*
 * Checks the program's clipboard layer: first how format names become numbers and MIME types, then
 * how content is placed and read back. The second test is one sequence on the shared clipboard, so
 * its order matters. Each successful placement must drive out the previous one, and the closing
 * refusals must leave the metafile in place.
 */
#include "platform/zwischenablage.h"

#include <gtest/gtest.h>

#include "qtanwendung.h"

using namespace kv::platform;

TEST(Zwischenablage, FormateNachNamen) {
  const ClipboardFormat kxc = registerClipboardFormat("KXC-Format");
  const ClipboardFormat kxz = registerClipboardFormat("KXZ-Format");
  // Windows numbers its registered formats from 0xC000 up, and the same range is expected here.
  EXPECT_GE(kxc, 0xC000u);
  EXPECT_NE(kxc, kxz);
  EXPECT_EQ(registerClipboardFormat("kxc-format"), kxc);  // the same name in other case
  EXPECT_EQ(registerClipboardFormat(""), 0u);
  EXPECT_EQ(clipboardMimeType(kxc), "application/x-kartevo-kxc-format");
  // Upper case becomes lower case, and both the space and the slash turn into a hyphen.
  EXPECT_EQ(clipboardMimeType(registerClipboardFormat("Rich Text/Format")), "application/x-kartevo-rich-text-format");
  EXPECT_EQ(clipboardMimeType(0x7777), "");
}

TEST(Zwischenablage, JedesAblegenErsetztDenInhalt) {
  kv::testhilfe::qtAnwendung();
  const ClipboardFormat kxc = registerClipboardFormat("KXC-Format");
  const ClipboardFormat kxz = registerClipboardFormat("KXZ-Format");
  const ClipboardFormat fvg = registerClipboardFormat("FVG-Format");

  // the one-byte marker of a registered format
  ASSERT_TRUE(clipboardSetData(kxc, std::string(1, '\0')));
  EXPECT_TRUE(clipboardHasFormat(kxc));
  EXPECT_FALSE(clipboardHasFormat(kxz));
  EXPECT_FALSE(clipboardHasFormat(fvg));
  EXPECT_FALSE(clipboardHasFormat(CF_BITMAP));
  EXPECT_FALSE(clipboardHasFormat(CF_ENHMETAFILE));
  EXPECT_EQ(clipboardData(kxc), std::string(1, '\0'));

  // The length is given because the data contains a zero byte, where a plain C string would end: 7
  // bytes up to the space plus 9 letters make 16.
  const std::string daten("KXZ\0\x01\xFF Zeichnung", 16);
  ASSERT_TRUE(clipboardSetData(kxz, daten));
  EXPECT_FALSE(clipboardHasFormat(kxc));
  EXPECT_EQ(clipboardData(kxz), daten);
  EXPECT_EQ(clipboardData(kxc), "");

  // a picture
  Image bild(7, 3);  // odd width: padded rows
  // Every pixel gets its own colour, so swapped rows or columns would show: x=6, y=2 gives
  // 0x070E15 + 0x800000 = 0x870E15.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) bild.setPixel(x, y, uint32_t(0x010203 * (x + 1) + 0x400000 * y));
  clipboardSetImage(bild);
  EXPECT_TRUE(clipboardHasFormat(CF_BITMAP));
  EXPECT_FALSE(clipboardHasFormat(kxz));
  Image zurueck;
  ASSERT_TRUE(clipboardImage(zurueck));
  EXPECT_EQ(zurueck, bild);

  // an enhanced metafile's bytes
  const std::string emf("\x01\x00\x00\x00\x6C\x00\x00\x00 EMF\0\0", 14);
  clipboardSetEmf(emf);
  EXPECT_TRUE(clipboardHasFormat(CF_ENHMETAFILE));
  EXPECT_FALSE(clipboardHasFormat(CF_BITMAP));
  EXPECT_EQ(clipboardEmf(), emf);
  // A metafile is not converted to a picture on request.
  EXPECT_FALSE(clipboardImage(zurueck));

  // the standard formats are not placed as registered bytes, unknown numbers not at all
  EXPECT_FALSE(clipboardSetData(CF_BITMAP, "x"));
  EXPECT_FALSE(clipboardSetData(0x7777, "x"));
  EXPECT_EQ(clipboardEmf(), emf);
}
