// The window of a macro dialog with pictures: an image button closes it and
// names itself in psimagebutton, a paint box shows the model's pixels.
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../platform/qtanwendung.h"
#include "d1_umgebung.h"
#include "macro/makrodialog_form.h"

namespace kv::macro::d5form {
namespace {

namespace fs = std::filesystem;

// Runs dialog macros against the real Qt window, with a folder holding the one picture its image
// button needs.
class D5Bilderfenster : public d1::D1Dialogtest {
 protected:
  void SetUp() override {
    d1::D1Dialogtest::SetUp();
    // Qt needs its application object before the first widget is created.
    testhilfe::qtAnwendung();
    makrodialogforminstallieren();
    ordner_ = fs::temp_directory_path() / ("kvd5form_" + std::to_string(::getpid()));
    fs::create_directories(ordner_);
    // a 1 x 1 bitmap, one red pixel
    const uint8_t daten[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                             0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0,   0,   0,  0, 0,  0, 0, 0, 0, 255, 0};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // macro loads it. Its size 58 is 54 header bytes plus one pixel of 3 bytes and 1 byte of
    // padding.
    std::ofstream(ordner_ / "knopf.bmp", std::ios::binary).write(reinterpret_cast<const char*>(daten), sizeof daten);
    global::Makropfad = ordner_.string() + "/";
  }
  void TearDown() override {
    global::Makropfad.clear();
    fs::remove_all(ordner_);
    d1::D1Dialogtest::TearDown();
  }
  fs::path ordner_;
};

TEST_F(D5Bilderfenster, BildknopfSchliesstUndMalflaecheZeigtIhrePixel) {
  lauf({"Fenster", "300", "200", "BEGINDIALOG",
        "knopf.bmp", "10", "10", "40", "40", "1", "IMAGEBUTTON",
        "100", "10", "60", "30", "PAINTBOX",
        "OK", "200", "150", "BUTTON"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  // the macro paints a blue block into the box before the window shows
  Dialogelement* box = Makrodialog->element(Elementart::paintbox, 1);
  ASSERT_TRUE(box && box->bild);
  for (int32_t y = 5; y < 10; ++y)
    for (int32_t x = 5; x < 10; ++x) box->bild->setPixel(x, y, platform::clBlue);
  // A failed ASSERT in the callback leaves just the callback, so this flag proves that the checks
  // ran through to the click.
  bool geprueft = false;
  // The callback has to be queued before ENDDIALOG, which blocks while the window is open; it then
  // runs inside the window's own event loop.
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    // Widgets are found by the element's kind and its number within that kind.
    QWidget* flaeche = d->findChild<QWidget*>("paintbox1");
    ASSERT_TRUE(flaeche);
    EXPECT_EQ(flaeche->geometry(), QRect(100, 10, 60, 30));
    const QImage gezeigt = flaeche->grab().toImage();
    EXPECT_EQ(QColor(gezeigt.pixel(1, 1)), QColor(255, 255, 255));
    // Pixel (7, 7) lies in the block from 5 to 9 and (1, 1) outside it, so the box shows the image
    // from its corner.
    EXPECT_EQ(QColor(gezeigt.pixel(7, 7)), QColor(0, 0, 255));
    auto* knopf = d->findChild<QToolButton*>("imagebutton1");
    ASSERT_TRUE(knopf);
    EXPECT_FALSE(knopf->icon().isNull());
    geprueft = true;
    knopf->click();
  });
  // This returns once the click in the callback has closed the window, so the variables can be
  // read afterwards.
  lauf({"ENDDIALOG"});
  EXPECT_TRUE(geprueft);
  EXPECT_EQ(variable("psimagebutton"), "1");
  // The ordinary button was not pressed, so its variable stays 0 while the image button reports
  // its own number.
  EXPECT_EQ(variable("psbutton"), "0");
}

}  // namespace
}  // namespace kv::macro::d5form
