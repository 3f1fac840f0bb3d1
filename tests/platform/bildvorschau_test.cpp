// The preview pane of the picture-open dialogs: which reader a file goes to,
// what the label says, how the picture is fitted into the pane, and the real
// Qt dialog showing it when the user selects a file.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "modalbeobachter.h"
#include "platform/bildvorschau.h"
#include "platform/filedialog.h"
#include "platform/jpeg.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/png.h"
#include "qtanwendung.h"
#include "tempordner.h"

namespace kv::platform {
namespace bildvorschau_test {

using testhilfe::Tempordner;

void schreiben(const std::string& datei, const std::string& bytes) {
  std::ofstream(datei, std::ios::binary) << bytes;
}

// Left half red, right half blue.
Image zweifarbig(int32_t b, int32_t h) {
  Image bild(b, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < b; ++x) bild.setPixel(x, y, x < b / 2 ? 0x0000FF : 0xFF0000);
  return bild;
}

std::string png(const Image& bild) {
  const std::vector<uint8_t> b = pngEncode(bild, 6);
  return std::string(b.begin(), b.end());
}

// A metafile of 400 × 200 reference pixels with a black filled rectangle on
// its left half.
std::string emf() {
  Metafile mf;
  {
    MetafileCanvas c(mf, 400, 200);
    c.setBrushColor(clBlack);
    c.fillRect(Rect{0, 0, 200, 200});
    c.finish();
  }
  const std::vector<uint8_t>& b = mf.bytes();
  return std::string(b.begin(), b.end());
}

TEST(Bildvorschau, DateiartenUndFehler) {
  Tempordner t;
  const Image bild = zweifarbig(60, 30);
  schreiben(t.datei("Foto.PNG"), png(bild));
  schreiben(t.datei("foto.jpg"), jpegEncode(bild, 95));
  schreiben(t.datei("Plan.wmf"), emf());
  std::string kaputt = png(bild);
  kaputt.resize(kaputt.size() / 2);
  schreiben(t.datei("kaputt.png"), kaputt);
  schreiben(t.datei("leer.png"), "");
  schreiben(t.datei("notiz.txt"), "kein Bild");
  std::filesystem::create_directories(t.datei("ordner.png"));

  struct Fall {
    const char* name;
    bool gueltig;
    const char* beschriftung;
    bool mitfehler;  // a reason for the user beside "(Keine)"
  };
  const Fall faelle[] = {
      {"Foto.PNG", true, "Bild (60 × 30)", false},
      {"foto.jpg", true, "Bild (60 × 30)", false},
      {"Plan.wmf", true, "Bild (400 × 200)", false},
      {"kaputt.png", false, Vorschaukeine, true},
      {"leer.png", false, Vorschaukeine, true},
      {"notiz.txt", false, Vorschaukeine, true},
      {"fehlt.png", false, Vorschaukeine, false},
      {"ordner.png", false, Vorschaukeine, false},
      {"", false, Vorschaukeine, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Bildvorschau v = bildvorschauladen(std::string(f.name).empty() ? std::string() : t.datei(f.name));
    EXPECT_EQ(v.gueltig, f.gueltig);
    EXPECT_EQ(v.beschriftung, f.beschriftung);
    EXPECT_EQ(!v.fehler.empty(), f.mitfehler) << v.fehler;
    EXPECT_EQ(v.bild.empty(), !f.gueltig);
  }
  // The picture is the file's, pixel for pixel for a lossless type; the
  // metafile is played onto white.
  EXPECT_EQ(bildvorschauladen(t.datei("Foto.PNG")).bild, bild);
  const Bildvorschau mf = bildvorschauladen(t.datei("Plan.wmf"));
  ASSERT_TRUE(mf.gueltig);
  EXPECT_EQ(mf.bild.pixel(mf.bild.width() / 4, mf.bild.height() / 2), clBlack);
  EXPECT_EQ(mf.bild.pixel(mf.bild.width() * 3 / 4, mf.bild.height() / 2), clWhite);
}

TEST(Bildvorschau, EingesetzterLeserNachEndungOhneGrossKlein) {
  Tempordner t;
  schreiben(t.datei("plan.pdf"), "%PDF-1.4 ...");
  schreiben(t.datei("Zwei.PDF"), "%PDF-1.4 ...");
  std::vector<std::string> gelesen;
  vorschauladersetzen(".Pdf", [&](const std::string& datei, Image& bild, std::string& fehler) {
    gelesen.push_back(datei);
    if (datei.find("Zwei") != std::string::npos) {
      fehler = "Die PDF-Datei ist verschlüsselt.";
      return false;
    }
    bild = zweifarbig(595, 842);
    return true;
  });
  EXPECT_TRUE(vorschaubar("x.pdf"));
  const Bildvorschau a = bildvorschauladen(t.datei("plan.pdf"));
  EXPECT_TRUE(a.gueltig);
  EXPECT_EQ(a.beschriftung, "Bild (595 × 842)");
  const Bildvorschau b = bildvorschauladen(t.datei("Zwei.PDF"));
  EXPECT_FALSE(b.gueltig);
  EXPECT_EQ(b.fehler, "Die PDF-Datei ist verschlüsselt.");
  EXPECT_TRUE(b.bild.empty());
  EXPECT_EQ(gelesen, (std::vector<std::string>{t.datei("plan.pdf"), t.datei("Zwei.PDF")}));

  // Without its reader the type has no preview, and the reason says so.
  vorschauladersetzen(".PDF", nullptr);
  EXPECT_FALSE(vorschaubar("x.pdf"));
  const Bildvorschau c = bildvorschauladen(t.datei("plan.pdf"));
  EXPECT_FALSE(c.gueltig);
  EXPECT_FALSE(c.fehler.empty());
}

TEST(Bildvorschau, MassImFeld) {
  struct Fall {
    int32_t b, h, fb, fh, eb, eh;
  };
  const Fall faelle[] = {
      {60, 30, 196, 196, 60, 30},       // fits: never enlarged
      {196, 196, 196, 196, 196, 196},   // exactly
      {800, 400, 196, 196, 196, 98},    // wide
      {400, 800, 196, 196, 98, 196},    // tall
      {595, 842, 196, 196, 139, 196},   // A4 portrait page
      {100000, 1, 196, 196, 196, 1},    // a line stays one pixel high
      {1, 100000, 196, 196, 1, 196},
      {300, 200, 300, 100, 150, 100},   // a pane that is not square
      {0, 10, 196, 196, 0, 0},
      {10, 10, 0, 196, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.b) + " × " + std::to_string(f.h) + " in " + std::to_string(f.fb) + " × " +
                 std::to_string(f.fh));
    int32_t b = -1, h = -1;
    vorschaumass(f.b, f.h, f.fb, f.fh, b, h);
    EXPECT_EQ(b, f.eb);
    EXPECT_EQ(h, f.eh);
  }
}

TEST(Bildvorschau, VerkleinernMitteltDiePixel) {
  // Halves keep their share, and the colours stay pure away from the seam.
  const Image klein = vorschauskalieren(zweifarbig(800, 400), 196, 196);
  ASSERT_EQ(klein.width(), 196);
  ASSERT_EQ(klein.height(), 98);
  EXPECT_EQ(klein.pixel(10, 50), 0x0000FFu);
  EXPECT_EQ(klein.pixel(185, 50), 0xFF0000u);
  EXPECT_EQ(klein.pixel(97, 50), 0x0000FFu);
  EXPECT_EQ(klein.pixel(98, 50), 0xFF0000u);

  // A one-pixel line of a drawing shrunk fivefold stays visible as grey.
  Image linie(1000, 1000);
  for (int32_t y = 0; y < 1000; ++y)
    for (int32_t x = 0; x < 1000; ++x) linie.setPixel(x, y, (x == 502 || y == 702) ? 0 : 0xFFFFFF);
  const Image k = vorschauskalieren(linie, 200, 200);
  ASSERT_EQ(k.width(), 200);
  const uint32_t senkrecht = k.pixel(100, 20), waagrecht = k.pixel(20, 140);
  EXPECT_LT(senkrecht & 0xFF, 0xFFu);
  EXPECT_GT(senkrecht & 0xFF, 0u);
  EXPECT_EQ(senkrecht, waagrecht);
  EXPECT_EQ(k.pixel(20, 20), 0xFFFFFFu);

  // A picture that fits comes back as it is; an empty one gives nothing.
  const Image passt = zweifarbig(50, 20);
  EXPECT_EQ(vorschauskalieren(passt, 196, 196), passt);
  EXPECT_TRUE(vorschauskalieren(Image(), 196, 196).empty());
}

// The real dialog: selecting files moves the pane's picture, label and button.
TEST(Bildvorschau, DialogZeigtDieAuswahl) {
  testhilfe::qtAnwendung();
  Tempordner t;
  schreiben(t.datei("Breit.png"), png(zweifarbig(800, 400)));
  std::string kaputt = png(zweifarbig(60, 30));
  kaputt.resize(40);
  schreiben(t.datei("Kaputt.png"), kaputt);

  OpenPictureDialog d;
  d.Title = "Grafik importieren";
  d.Filter = "PNG-Dateien (*.png)|*.png";
  d.InitialDir = t.str();
  struct Stand {
    QString beschriftung;
    bool knopf = false;
    QSize bild;
  };
  Stand breit, defekt;
  bool panegefunden = false;
  testhilfe::Modalbeobachter beobachter([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    auto* beschriftung = dlg->findChild<QLabel*>("Vorschaubeschriftung");
    auto* bild = dlg->findChild<QLabel*>("Vorschaubild");
    auto* knopf = dlg->findChild<QPushButton*>("Vorschauknopf");
    ASSERT_TRUE(beschriftung && bild && knopf);
    panegefunden = true;
    auto lesen = [&] {
      Stand s;
      s.beschriftung = beschriftung->text();
      s.knopf = knopf->isEnabled();
      s.bild = bild->pixmap().isNull() ? QSize() : bild->pixmap().size();
      return s;
    };
    emit dlg->currentChanged(QString::fromStdString(t.datei("Breit.png")));
    breit = lesen();
    emit dlg->currentChanged(QString::fromStdString(t.datei("Kaputt.png")));
    defekt = lesen();
    dlg->selectFile("Breit.png");
    static_cast<QDialog*>(dlg)->accept();
  });
  ASSERT_TRUE(d.Execute());
  ASSERT_TRUE(panegefunden);
  EXPECT_EQ(breit.beschriftung, QString::fromUtf8("Bild (800 × 400)"));
  EXPECT_TRUE(breit.knopf);
  EXPECT_EQ(breit.bild, QSize(196, 98));
  EXPECT_EQ(defekt.beschriftung, QString::fromUtf8(Vorschaukeine));
  EXPECT_FALSE(defekt.knopf);
  EXPECT_FALSE(defekt.bild.isValid());
  EXPECT_EQ(d.FileName, t.datei("Breit.png"));

  // A plain open dialog has no pane.
  OpenDialog ohne;
  ohne.Filter = d.Filter;
  ohne.InitialDir = t.str();
  bool ohnepane = false;
  testhilfe::Modalbeobachter zweiter([&](QWidget* w) {
    ohnepane = w->findChild<QLabel*>("Vorschaubild") == nullptr;
    qobject_cast<QDialog*>(w)->reject();
  });
  EXPECT_FALSE(ohne.Execute());
  EXPECT_TRUE(ohnepane);
}

// A slow reader does not hold the dialog: while it reads, the dialog takes
// the next selection, which ends the slow preview and is the one shown; a
// file without a picture says why in the picture's place.
TEST(Bildvorschau, DialogBeendetLangsameVorschauBeiNeuerWahl) {
  testhilfe::qtAnwendung();
  Tempordner t;
  schreiben(t.datei("Breit.png"), png(zweifarbig(800, 400)));
  schreiben(t.datei("Langsam.pdf"), "%PDF-1.4 ...");
  schreiben(t.datei("Leer.pdf"), "%PDF-1.4 ...");
  bool aufgegeben = false;
  int32_t zeit = 0;
  vorschauladersetzen(".PDF", [&](const std::string& datei, Image&, std::string& fehler) {
    const Vorschaugrenzen& g = vorschaugrenzen();
    zeit = g.zeitms;
    // a page that never ends, unless the dialog no longer wants it
    for (int i = 0; datei.find("Langsam") != std::string::npos && i < 2000 && !aufgegeben; ++i) {
      aufgegeben = g.abbrechen && g.abbrechen();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fehler = "Keine Vorschau: die Darstellung dauert zu lange.";
    return false;
  });

  OpenPictureDialog d;
  d.Filter = "Bilder (*.png;*.pdf)|*.png;*.pdf";
  d.InitialDir = t.str();
  QString beschriftung, text;
  QSize bild;
  bool knopf = false;
  testhilfe::Modalbeobachter beobachter([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    auto* b = dlg->findChild<QLabel*>("Vorschaubild");
    ASSERT_NE(b, nullptr);
    // the user picks the picture while the slow file is read
    QTimer::singleShot(0, dlg, [&, dlg] { emit dlg->currentChanged(QString::fromStdString(t.datei("Breit.png"))); });
    emit dlg->currentChanged(QString::fromStdString(t.datei("Langsam.pdf")));
    beschriftung = dlg->findChild<QLabel*>("Vorschaubeschriftung")->text();
    knopf = dlg->findChild<QPushButton*>("Vorschauknopf")->isEnabled();
    bild = b->pixmap().isNull() ? QSize() : b->pixmap().size();
    emit dlg->currentChanged(QString::fromStdString(t.datei("Leer.pdf")));
    text = b->text();
    static_cast<QDialog*>(dlg)->reject();
  });
  EXPECT_FALSE(d.Execute());
  vorschauladersetzen(".PDF", nullptr);
  EXPECT_TRUE(aufgegeben);
  EXPECT_EQ(zeit, Vorschaugrenzen{}.zeitms);
  EXPECT_EQ(beschriftung, QString::fromUtf8("Bild (800 × 400)"));
  EXPECT_TRUE(knopf);
  EXPECT_EQ(bild, QSize(196, 98));
  EXPECT_EQ(text, QString::fromUtf8("Keine Vorschau: die Darstellung dauert zu lange."));
}

}  // namespace bildvorschau_test
}  // namespace kv::platform
