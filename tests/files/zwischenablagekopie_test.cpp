#include "files/zwischenablagekopie.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../platform/qtanwendung.h"
#include "../platform/tempordner.h"
#include "../testzeichnung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/sichttransformation.h"
#include "files/datenstrom.h"
#include "files/symboldatei.h"
#include "platform/messagebox.h"
#include "platform/zwischenablage.h"
#include "platform/sicherdatei.h"

using namespace kv;

namespace {

constexpr uint32_t Weiss = 0xFFFFFF;

// One marked red line from (10, 20) to (110, 20) world units, zoom 1, and
// stand-ins for the two writers that note what they were asked.
class Zwischenablage : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung sicherung_;         // and the paths, flags, layer modes and pens set below
  testhilfe::Tempordner ordner;
  platform::MessageBoxRecorder stumm;  // no message box ever waits for a click
  files::Zwischenablagedienste echt;
  std::vector<std::string> symbole, zeichnungen;
  std::vector<uint8_t> kopierflag;
  bool symbolfehler = false;
  platform::ClipboardFormat kxc = 0, kxz = 0;

  void SetUp() override {
    testhilfe::qtAnwendung();
    sicherung_.sichern(global::Zwischenablagedatei, global::Tempzeichnung, global::Zwischenablagefehler,
                       global::Zwischenablagekopie, global::Beschaeftigt, global::Zwischenablageformat,
                       core::SaveDialog1.FileName, global::Planteilfolie, global::Folienmodus, global::Anzeigemodus,
                       global::Linienanzeige, global::Stiftanzeige, global::Stiftbreite, global::Massstab,
                       global::Markierfarbmodus, global::Markierungaktiv);
    echt = files::zwischenablagedienste();
    auto& d = files::zwischenablagedienste();
    d.symbolschreiben = [this](const std::string& datei) {
      kopierflag.push_back(global::Zwischenablagekopie);
      if (symbolfehler) throw std::runtime_error("Datenträger voll");
      symbole.push_back(datei);
      platform::dateisicherschreiben(datei, "Symbol");
    };
    d.zeichnungsichern = [this] {
      kopierflag.push_back(global::Zwischenablagekopie);
      zeichnungen.push_back(core::SaveDialog1.FileName);
    };
    global::Zwischenablagedatei = ordner.str() + "kxclip.tmp";
    global::Tempzeichnung = ordner.str() + "temp.kxz";
    global::Zwischenablagefehler = global::Zwischenablagekopie = global::Beschaeftigt = 0;
    global::Zwischenablageformat = 0;
    core::SaveDialog1.FileName = "/zeichnungen/aktuell.kxz";
    kxc = platform::registerClipboardFormat("KXC-Format");
    kxz = platform::registerClipboardFormat("KXZ-Format");
    platform::clipboardSetData(platform::registerClipboardFormat("FVG-Format"), "x");  // something else first

    test::leerezeichnung();
    core::Undoschritt = 1;
    global::Planteilfolie.fill(1);
    global::Folienmodus.fill(0);
    global::Anzeigemodus = 0;
    global::Linienanzeige = global::Stiftanzeige = 1;
    global::Stiftbreite.fill(0.25);
    global::Massstab = 1;
    global::Markierfarbmodus = 3;
    // from world (10, 20) to (110, 20), and 40 below it
    core::linieanlegen(0x0000FF, 0, core::pixelx(10), core::pixely(20), core::pixelx(110), core::pixely(20), 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    core::linieanlegen(0x0000FF, 0, core::pixelx(10), core::pixely(60), core::pixelx(110), core::pixely(60), 0);  // not marked
    core::Erstellstufe[core::Objektanzahl] = 1;
    core::Markiert[1] = 1;
    global::Markierungaktiv = 1;
    global::Bildursprungx = 3;
    global::Bildursprungy = 4;
  }
  void TearDown() override {
    files::zwischenablagedienste() = echt;
    global::Zwischenablageformat = 0;
    test::leerezeichnung();
  }
  void flagsfrei() {
    EXPECT_EQ(global::Zwischenablagekopie, 0);
    EXPECT_EQ(global::Beschaeftigt, 0);
    EXPECT_EQ(global::Nurmarkierte, 0);
    EXPECT_EQ(core::SaveDialog1.FileName, "/zeichnungen/aktuell.kxz");
  }
};

}  // namespace

// The symbol format (mode 0 and every value without a form of its own):
// the clip file and the one-byte marker under "KXC-Format".
TEST_F(Zwischenablage, SymbolformatMitMarker) {
  for (uint8_t modus : {0, 7}) {
    global::Zwischenablageformat = modus;
    files::Kopieren1Click();
    EXPECT_EQ(global::Zwischenablagefehler, 0);
    EXPECT_TRUE(platform::clipboardHasFormat(kxc));
    EXPECT_FALSE(platform::clipboardHasFormat(kxz));
    EXPECT_EQ(platform::clipboardData(kxc), std::string(1, '\0'));
    flagsfrei();
  }
  EXPECT_EQ(symbole, std::vector<std::string>(2, ordner.str() + "kxclip.tmp"));
  EXPECT_EQ(kopierflag, std::vector<uint8_t>(2, 1));
}

// A failed symbol clip file: error 1, no marker, flags clear, and the caller's message.
TEST_F(Zwischenablage, SymbolfehlerOhneMarker) {
  platform::MessageBoxRecorder meldungen;
  symbolfehler = true;
  files::Kopieren1Click();
  EXPECT_EQ(global::Zwischenablagefehler, 1);
  EXPECT_FALSE(platform::clipboardHasFormat(kxc));
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Fehler beim Kopieren:1");
  flagsfrei();
}

// The real symbol writer writes to its dialog's name, which it gets back.
TEST_F(Zwischenablage, EchterSymbolschreiberBehaeltDialognamen) {
  files::zwischenablagedienste() = echt;
  files::SaveDialog2.FileName = "/symbole/tuer.kxs";
  files::inzwischenablage();
  EXPECT_EQ(files::SaveDialog2.FileName, "/symbole/tuer.kxs");
  if (global::Zwischenablagefehler == 0) {
    EXPECT_TRUE(platform::clipboardHasFormat(kxc));
    std::string inhalt;
    EXPECT_TRUE(files::dateilesen(ordner.str() + "kxclip.tmp", inhalt));
    EXPECT_FALSE(inhalt.empty());
  }
  flagsfrei();
}

TEST_F(Zwischenablage, ZeichnungsformatMitMarker) {
  global::Zwischenablageformat = 3;
  files::inzwischenablage();
  EXPECT_EQ(zeichnungen, std::vector<std::string>{ordner.str() + "temp.kxz"});
  EXPECT_EQ(kopierflag, std::vector<uint8_t>{1});
  EXPECT_TRUE(platform::clipboardHasFormat(kxz));
  EXPECT_FALSE(platform::clipboardHasFormat(kxc));
  flagsfrei();
}

// The bitmap: the marked line 100 pixels long gives a picture 110 wide; only
// the marked line is drawn, five pixels from the corner; the drawing and the
// view are as before.
TEST_F(Zwischenablage, BitmapDerMarkiertenObjekte) {
  const int8_t undo = core::Undoschritt;
  for (double zoom : {1.0, 0.5}) {
    SCOPED_TRACE(zoom);
    global::Zoomfaktor = zoom;
    files::AlsBildKopieren1Click();
    EXPECT_EQ(global::Zwischenablageformat, 0);  // the mode given back
    EXPECT_EQ(global::Zwischenablagefehler, 0);
    platform::Image bild;
    ASSERT_TRUE(platform::clipboardImage(bild));
    EXPECT_EQ(bild.width(), int(100 / zoom) + 10);
    EXPECT_EQ(bild.height(), 10);
    int dunkel = 0, links = 1000;
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x)
        if (bild.pixel(x, y) != Weiss) ++dunkel, links = std::min(links, x);
    EXPECT_GT(dunkel, 50);
    EXPECT_EQ(links, 5);
    EXPECT_NE(bild.pixel(bild.width() / 2, 5), Weiss);
  }
  double x1, y1, x2, y2;
  core::holelinie(1, x1, y1, x2, y2);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y2, 20);
  EXPECT_EQ(core::Undoschritt, undo);
  EXPECT_EQ(global::Bildursprungx, 3);
  EXPECT_EQ(global::Bildursprungy, 4);
  flagsfrei();
}

// The metafile: the frame keeps its values; margins of 2 units, mapped so
// that the longer side spans 32,000 logical units.
TEST_F(Zwischenablage, MetafileDesRahmens) {
  global::Rahmenlinks = 10;
  global::Rahmenrechts = 310;
  global::Rahmenunten = 20;
  global::Rahmenoben = 120;
  global::Zwischenablageformat = 1;
  files::inzwischenablage();
  const std::string emf = platform::clipboardEmf();
  platform::Metafile m;
  ASSERT_TRUE(m.loadFromMemory(reinterpret_cast<const uint8_t*>(emf.data()), emf.size()));
  EXPECT_EQ(m.frame(), (platform::Rect{0, 0, 30400, 10400}));
  const auto r = m.records();
  ASSERT_GT(r.size(), 7u);
  EXPECT_EQ(platform::leI32(r[3].data + 8), 32000);  // window extent
  EXPECT_EQ(platform::leI32(r[3].data + 12), 10947);
  EXPECT_EQ(platform::leI32(r[5].data + 8), 851);  // viewport extent
  EXPECT_EQ(platform::leI32(r[5].data + 12), 291);
  EXPECT_EQ(global::Rahmenrechts, 310);
  flagsfrei();
}
