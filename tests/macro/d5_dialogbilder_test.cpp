// Pictures and paint boxes in macro dialogs: picture elements and their
// files, image list boxes, paint boxes and the paint section that moves the
// drawn objects out of the drawing into a box, and PICTURE.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "m4_umgebung.h"
#include "macro/dialogbilder.h"
#include "macro/makrodialog.h"
#include "core/benutzereinheiten.h"
#include <unistd.h>
#include "render/renderer.h"

namespace kv::macro::d5 {
namespace {

namespace fs = std::filesystem;
using A = Elementart;

// A 2 x 1 bitmap file: a pixel of colour `links` (red unless given) and a blue one.
void d5bmpschreiben(const fs::path& datei, uint32_t links = 0x0000FF) {
  // The file size 62 is 54 header bytes plus 8 bytes of pixels: two pixels take 6 bytes and a
  // bitmap row is padded to a multiple of four. Colours hold red in the lowest byte while the file
  // stores blue first, so 0x0000FF is written as 0, 0, 255. Changing the width means changing both
  // sizes and the padding as well.
  const uint8_t daten[] = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,               // file header
      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
      8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      uint8_t(links >> 16), uint8_t(links >> 8), uint8_t(links), 255, 0, 0, 0, 0};  // left, blue, padding
  // The stream closes when the function returns, so the file is complete before a command reads
  // it.
  std::ofstream aus(datei, std::ios::binary);
  aus.write(reinterpret_cast<const char*>(daten), sizeof daten);
}

// Every view switch on, so that the renderer draws lines and figures.
void d5ansichteinschalten() {
  using namespace kv::global;
  // These switches are globals that outlive a test, so each one is set here rather than relied on
  // from the test that ran before.
  Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
  Anzeigemodus = 0;
  Allesichtbarmodus = 1;
  Symbolanzeige = Bemassungsanzeige = Polygonanzeige = Bitmapanzeige = Verlaufanzeige = 1;
  Flaechenanzeige = Kommentaranzeige = Textanzeige = Hilfslinienanzeige = Linienanzeige = 1;
  Markerpunktanzeige = Schraffuranzeige = 1;
  Stiftanzeige = 1;
  Mindeststiftbreite = 0;
  Stiftbreite.fill(0.25);
  Makrozeichenblock = 0;
}

// Gives each test its own macro folder, program folder and a third folder outside both, and
// replaces the redraw and picture services by recorders, so that a test can check what a command
// asked for.
struct D5Dialogbilder : m4::Makrozeichnung {
  fs::path wurzel, makros, programm, draussen;
  // One text per inserted picture: file, x, y, width and height, separated by blanks.
  std::vector<std::string> eingefuegt;
  int32_t neuzeichnungen = 0;
  // The first object of the latest redraw; -1 means that no redraw has happened yet.
  int32_t startbeimneuzeichnen = -1;

  void SetUp() override {
    m4::Makrozeichnung::SetUp();
    befehlsfamilieninstallieren();
    makrodialogzuruecksetzen();
    makrodialogfreigeben();
    Dialogzeigen = nullptr;
    Fehlerbox = nullptr;
    global::stilleAusfuehrung = 0;
    Letztefehlermeldung.clear();
    Malbeginn = 0;
    Malende = 0;
    Malmodus = 0;
    Befehlsmassstab = 1;
    d5ansichteinschalten();
    // The process number and the test name keep test processes running side by side out of each
    // other's files.
    wurzel = fs::temp_directory_path() /
             ("kvd5_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an aborted run with the same process number would otherwise supply files
    // that a test expects to be missing.
    fs::remove_all(wurzel);
    makros = wurzel / "makros";
    programm = wurzel / "programm";
    draussen = wurzel / "draussen";
    for (const auto& o : {makros, programm, draussen}) fs::create_directories(o);
    global::Makropfad = makros.string() + "/";
    global::Programmpfad = programm.string() + "/";
    // The start is copied during the call because the test needs the value the redraw saw, not the
    // one that remains after the command.
    makrodienste().neuzeichnen = [this] {
      ++neuzeichnungen;
      startbeimneuzeichnen = render::Makrozeichenstart;
    };
    // The numbers are cut to whole ones, so a comparison with these texts must cut its expected
    // values the same way.
    makrodienste().makrobitmap = [this](const std::string& datei, double x, double y, double b, double h) {
      eingefuegt.push_back(datei + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                           std::to_string(int(b)) + " " + std::to_string(int(h)));
    };
  }
  void TearDown() override {
    makrodialogfreigeben();
    makrodialogzuruecksetzen();
    Malbeginn = 0;
    Malmodus = 0;
    global::Allesichtbarmodus = 0;
    global::Makropfad.clear();
    global::Programmpfad.clear();
    fs::remove_all(wurzel);
    m4::Makrozeichnung::TearDown();
  }
  void dialog() { lauf({"Bilder", "400", "300"}, "BEGINDIALOG"); }
  // Elements are numbered from 1 within their kind. A missing one throws, which fails the test at
  // that point instead of letting it go on with a null pointer.
  Dialogelement& el(A art, int32_t nummer) {
    Dialogelement* e = Makrodialog ? Makrodialog->element(art, nummer) : nullptr;
    if (!e) throw std::runtime_error("kein Element");
    return *e;
  }
  // An image without pixels also counts as white, so the size has to be checked separately.
  static bool alleweiss(const platform::Image& bild) {
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x)
        if (bild.pixel(x, y) != platform::clWhite) return false;
    return true;
  }
};

// Each kind of element has its own range of modes: 3 is kept for IMAGE but becomes 0 for
// IMAGEBUTTON, and 7 becomes 0 for IMAGE. An unusable file gives code 6 but leaves the element
// with its place and mode.
TEST_F(D5Dialogbilder, BilderAusDemMakroordnerMitModusUndFehlendeDateien) {
  d5bmpschreiben(makros / "rot.bmp");
  // This file really exists, so code 6 for the names leading to it comes from the refusal and not
  // from a missing file.
  d5bmpschreiben(draussen / "fremd.bmp");
  struct Fall {
    const char* wort;
    std::string datei;
    const char* modus;
    int32_t fehler;
    int32_t erwartetermodus;
  } faelle[] = {
      {"IMAGE", "rot.bmp", "2", 0, 2},
      {"IMAGE", "rot.bmp", "3", 0, 3},
      {"IMAGE", "rot.bmp", "7", 0, 0},
      {"IMAGEBUTTON", "rot.bmp", "1", 0, 1},
      {"IMAGEBUTTON", "rot.bmp", "3", 0, 0},
      {"IMAGE", "fehlt.bmp", "2", 6, 2},
      {"IMAGEBUTTON", "fehlt.bmp", "1", 6, 1},
      // names that climb out of the macro and program folders are refused
      {"IMAGE", "../draussen/fremd.bmp", "0", 6, 0},
      {"IMAGE", "..\\draussen\\fremd.bmp", "0", 6, 0},
      {"IMAGE", (draussen / "fremd.bmp").string(), "0", 6, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.wort) + " " + f.datei + " " + f.modus);
    // Releasing the previous dialog makes the new element number 1 of its kind again, which the
    // lookup below relies on.
    makrodialogfreigeben();
    Letzterfehlercode = 0;
    Letztefehlermeldung.clear();
    dialog();
    // The operands are the file, left, top, width, height and mode.
    lauf({f.datei, "10", "20", "64", "48", f.modus}, f.wort);
    EXPECT_EQ(Letzterfehlercode, f.fehler) << Letztefehlermeldung;
    // The operands are consumed even when the file could not be loaded.
    EXPECT_EQ(Stackzeiger, 0);
    // the element is there even when its file is not
    const A art = std::string(f.wort) == "IMAGE" ? A::image : A::imagebutton;
    Dialogelement& e = el(art, 1);
    EXPECT_EQ(e.links, 10);
    EXPECT_EQ(e.oben, 20);
    EXPECT_EQ(e.breite, 64);
    EXPECT_EQ(e.hoehe, 48);
    EXPECT_EQ(e.bildmodus, f.erwartetermodus);
    if (f.fehler == 0) {
      ASSERT_TRUE(e.bild);
      // The picture keeps its own width of 2 although the element is 64 wide; loading does not
      // scale it.
      EXPECT_EQ(e.bild->width(), 2);
      EXPECT_EQ(e.bild->pixel(0, 0), platform::clRed);
    } else {
      EXPECT_FALSE(e.bild);
    }
  }
}

// SETVALUE must put the new pixels into the existing image object. If it attached a new image
// instead, a window holding the old one would go on showing the old picture.
TEST_F(D5Dialogbilder, SETVALUEWechseltDasBildAnSeinemPlatz) {
  d5bmpschreiben(makros / "rot.bmp");
  d5bmpschreiben(makros / "gruen.bmp", 0x00FF00);
  d5bmpschreiben(draussen / "fremd.bmp");
  dialog();
  lauf({"rot.bmp", "0", "0", "10", "10", "0"}, "IMAGE");
  ASSERT_TRUE(el(A::image, 1).bild);
  const auto gezeigt = el(A::image, 1).bild;  // what a window holds
  lauf({"image", "1", "gruen.bmp"}, "SETVALUE");
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(gezeigt->width(), 2);
  EXPECT_EQ(gezeigt->pixel(0, 0), 0x00FF00u);
  // A refused file leaves the picture shown so far untouched.
  lauf({"image", "1", "../draussen/fremd.bmp"}, "SETVALUE");
  EXPECT_EQ(gezeigt->pixel(0, 0), 0x00FF00u);
}

// The backslash in the name is read as a folder separator, so the message names the file in the
// subfolder "unter" of the macro folder.
TEST_F(D5Dialogbilder, FehlendesBildNenntDenVollenNamenImMakroordner) {
  dialog();
  lauf({"unter\\fehlt.bmp", "0", "0", "10", "10", "2"}, "IMAGE");
  EXPECT_EQ(Letzterfehlercode, 6);
  EXPECT_NE(Letztefehlermeldung.find("Es fehlt folgende Datei: "), std::string::npos);
  EXPECT_NE(Letztefehlermeldung.find((makros / "unter" / "fehlt.bmp").string()), std::string::npos)
      << Letztefehlermeldung;
}

// Code 1 stands for too few operands, 8 for no open dialog and 35 for a dialog that is already
// live. In the first IMAGELISTBOX row the count on top is 2 but only one name, "x", lies below the
// numbers, so the list is one operand short.
TEST_F(D5Dialogbilder, PruefungenDerBildbefehle) {
  struct Fall {
    std::vector<std::string> operanden;
    const char* wort;
    bool mitdialog, live;
    int32_t fehler;
  } faelle[] = {
      {{"a", "1", "2", "3", "4"}, "IMAGE", true, false, 1},
      {{"a", "1", "2", "3", "4", "0"}, "IMAGE", false, false, 8},
      {{"a", "1", "2", "3", "4", "0"}, "IMAGE", true, true, 35},
      {{"a", "1", "2", "3", "4", "0"}, "IMAGEBUTTON", true, true, 35},
      {{"1", "2", "3"}, "PAINTBOX", true, false, 1},
      {{"1", "2", "3", "4"}, "PAINTBOX", false, false, 8},
      {{"1", "2", "3", "4"}, "PAINTBOX", true, true, 35},
      {{"1"}, "PBCLEAR", false, false, 8},
      {{"x", "100", "80", "1", "2", "20", "4", "2"}, "IMAGELISTBOX", true, false, 1},
      {{"x", "y", "100", "80", "1", "2", "20", "4", "2"}, "IMAGELISTBOX", false, false, 8},
      {{"1"}, "ENDPAINT", false, false, 8},
      {{"a", "1", "2", "3", "4"}, "PICTURE", false, false, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wort);
    makrodialogfreigeben();
    Letzterfehlercode = 0;
    // A command that fails for lack of operands can leave them on the stack, where they would
    // count towards the next case.
    Stackzeiger = 0;
    if (f.mitdialog) dialog();
    // The flag is set only after BEGINDIALOG has run, so that it affects just the command under
    // test.
    Livedialog = f.live ? 1 : 0;
    for (const auto& o : f.operanden) push(o);
    ausfuehren(f.wort);
    EXPECT_EQ(Letzterfehlercode, f.fehler);
    // A rejected command must not leave a half-built element behind.
    EXPECT_TRUE(!Makrodialog || Makrodialog->elemente.empty());
    Livedialog = 0;
  }
}

TEST_F(D5Dialogbilder, BildlisteNimmtDenZuletztGelegtenEintragAlsErsten) {
  dialog();
  // Read from the top of the stack down: 3 entries, button number 4, entry height 30, top 20, left
  // 10, height 80, width 120, then the names a, b and c. The two texts at the bottom belong to the
  // caller.
  lauf({"unten", "unberuehrt", "c.bmp", "b.bmp", "a.bmp", "120", "80", "10", "20", "30", "4", "3"}, "IMAGELISTBOX");
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  // The command takes exactly seven numbers and as many names as the count says: 12 operands
  // pushed, 10 taken, 2 left.
  ASSERT_EQ(Stackzeiger, 2);
  EXPECT_EQ(Stack[1], "unberuehrt");
  Dialogelement& e = el(A::listbox, 1);
  EXPECT_EQ(e.eintraege, (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
  EXPECT_EQ(e.auswahl, 1);
  EXPECT_EQ(e.breite, 120);
  EXPECT_EQ(e.hoehe, 80);
  EXPECT_EQ(e.links, 10);
  EXPECT_EQ(e.oben, 20);
  EXPECT_EQ(e.eintraghoehe, 30);
  EXPECT_EQ(e.tag, 4);  // the button number a click stands for
  EXPECT_EQ(e.schrift.farbe, 0);
  EXPECT_EQ(letzteElementart, "listbox");
}

// The entry's corner is (0, 10), so the picture starts at (6, 16) and its second pixel is at (7,
// 16). An entry without a usable picture shows just its background.
TEST_F(D5Dialogbilder, BildlisteneintragZeigtSeinBildSechsPixelVonDerEcke) {
  d5bmpschreiben(makros / "a.bmp");
  // a picture with another extension is still read as a bitmap file
  d5bmpschreiben(makros / "b.pic");
  struct Fall {
    const char* text;
    bool ausgewaehlt;
    bool bild;
  } faelle[] = {{"a.bmp", true, true}, {"a.bmp", false, true}, {"b.pic", false, true},
                {"fehlt.bmp", false, false}, {"", true, false}, {"../draussen/a.bmp", false, false}};
  // With a file of this name outside the macro folder, the last case fails because its path is
  // refused, not because nothing is there.
  d5bmpschreiben(draussen / "a.bmp");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    // A fresh image for each case keeps pixels of the previous entry from satisfying the checks.
    platform::Image bild(40, 40);
    platform::RasterCanvas leinwand(bild);
    bildlisteneintragzeichnen(leinwand, platform::Rect{0, 10, 40, 30}, f.text, f.ausgewaehlt);
    // The highlight and button colours are system colours and must be resolved before they can be
    // compared with stored pixels.
    const platform::Color grund = platform::colorToRGB(f.ausgewaehlt ? platform::clHighlight : platform::clBtnFace);
    EXPECT_EQ(bild.pixel(0, 10), grund);
    // The right and bottom edges of the rectangle are exclusive, so (39, 29) is the last pixel the
    // entry fills.
    EXPECT_EQ(bild.pixel(39, 29), grund);
    EXPECT_EQ(bild.pixel(0, 5), 0u);  // outside the entry
    EXPECT_EQ(bild.pixel(6, 16), f.bild ? platform::clRed : grund);
    EXPECT_EQ(bild.pixel(7, 16), f.bild ? platform::clBlue : grund);
    // The pixel left of the picture stays background, which together with the two above fixes the
    // offset at exactly six.
    EXPECT_EQ(bild.pixel(5, 16), grund);
  }
}

// Follows a paint section from BEGINPAINT through drawing and ENDPAINT to PBCLEAR. The section
// draws ordinary objects, which ENDPAINT turns into entries of the box's list and pixels of its
// image before taking them back out of the drawing.
TEST_F(D5Dialogbilder, MalabschnittLandetSkaliertInDerMalflaecheUndVerlaesstDieZeichnung) {
  dialog();
  lauf({"5", "5", "200", "100"}, "PAINTBOX");
  Dialogelement& box = el(A::paintbox, 1);
  ASSERT_TRUE(box.bild);
  EXPECT_EQ(box.bild->width(), 200);
  EXPECT_EQ(box.bild->height(), 100);
  EXPECT_TRUE(alleweiss(*box.bild));
  EXPECT_EQ(letzteElementart, "paintbox");

  // Objects are numbered upward, so the section's first object will get the number after this one.
  const int32_t vorher = core::Objektanzahl;
  ausfuehren("BEGINPAINT");
  EXPECT_EQ(Malmodus, 1);
  EXPECT_EQ(Makrogruppeoffen, 1);
  EXPECT_EQ(Malbeginn, vorher + 1);
  // a square of 1000 x 1000 units: it fills the 100 pixels of the box's height
  lauf({"0", "0"}, "MOVETO");
  lauf({"1000", "0"}, "LINETO");
  lauf({"1000", "1000"}, "LINETO");
  lauf({"0", "1000"}, "LINETO");
  lauf({"0", "0"}, "LINETO");
  // Without this check a section that drew nothing would pass the loop over its objects below.
  ASSERT_GT(core::Objektanzahl, vorher);
  // The operand is the number of the paint box that receives the section.
  lauf({"1"}, "ENDPAINT");
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;

  // undone: the objects left the drawing, only the pixels remain
  for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) EXPECT_FALSE(core::imzeichnungsstand(i)) << i;
  EXPECT_EQ(Malmodus, 0);
  EXPECT_EQ(Malbeginn, 0);
  EXPECT_EQ(Makrogruppeoffen, 0);
  EXPECT_EQ(box.malstift, platform::clRed);
  EXPECT_FALSE(alleweiss(*box.bild));

  // The limits start crossed over, so the first point replaces all four.
  int32_t minx = 1 << 30, maxx = -(1 << 30), miny = 1 << 30, maxy = -(1 << 30);
  int32_t linien = 0;
  for (const auto& b : box.malliste) {
    // The list can hold other kinds of entries, such as fills, whose points would falsify the
    // extent of the square.
    if (b.art != Malbefehl::Art::linie) continue;
    ++linien;
    for (const auto& p : b.punkte) {
      minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
      miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
  }
  // If no line was found, the limits would still hold their starting values and the checks below
  // would mean nothing.
  ASSERT_GT(linien, 0);
  // z = 1002 / 100: one unit of margin, the height decides
  EXPECT_NEAR(minx, 0, 1);
  // 1000 units divided by 10.02 give 99.8 pixels, hence the tolerance of one. The same scale holds
  // for both directions, so the square covers just half of the 200 pixels of width.
  EXPECT_NEAR(maxx, 100, 1);
  EXPECT_NEAR(miny, 0, 1);
  EXPECT_NEAR(maxy, 100, 1);

  // PBCLEAR wipes the box white again
  lauf({"1"}, "PBCLEAR");
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_TRUE(alleweiss(*box.bild));
  // Clearing replaces the list by a single white fill over the whole box instead of adding to it,
  // so earlier lines cannot come back when the list is drawn again.
  ASSERT_EQ(box.malliste.size(), 1u);
  EXPECT_EQ(box.malliste[0].art, Malbefehl::Art::fuellen);
  EXPECT_EQ(box.malliste[0].pinsel, platform::clWhite);
  EXPECT_EQ(box.malliste[0].punkte, (std::vector<platform::Point>{{0, 0}, {200, 100}}));
  // a number that names no paint box changes nothing
  lauf({"7"}, "PBCLEAR");
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_EQ(Stackzeiger, 0);
}

// The result is units per pixel, so the larger ratio is the one at which both directions fit. For
// the square that is the larger of 1002 / 200 = 5.01 and 1002 / 100 = 10.02; for the flat shape
// 5.01 beats 12 / 100 = 0.12.
TEST_F(D5Dialogbilder, MalzoomNimmtDasGroessereVerhaeltnis) {
  EXPECT_DOUBLE_EQ(malzoom(0, 0, 1000, 1000, 200, 100), 1002.0 / 100);
  EXPECT_DOUBLE_EQ(malzoom(0, 0, 1000, 10, 200, 100), 1002.0 / 200);
}

// Without a paint box the section stays in the drawing: 0 repaints it and -1 ends it without a
// repaint. Neither needs a dialog.
TEST_F(D5Dialogbilder, ENDPAINTNullUndNegativOhneDialog) {
  struct Fall {
    const char* n;
    int32_t neuzeichnungen;
  } faelle[] = {{"0", 1}, {"-1", 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.n);
    neuzeichnungen = 0;
    // Starting from 1 makes it visible that the repaint sets this to 0.
    global::Rahmensichtbar = 1;
    const int32_t vorher = core::Objektanzahl;
    ausfuehren("BEGINPAINT");
    lauf({"0", "0"}, "MOVETO");
    lauf({"10", "10"}, "LINETO");
    lauf({f.n}, "ENDPAINT");
    EXPECT_EQ(Letzterfehlercode, 0);
    // the objects stay in the drawing
    EXPECT_GT(core::Objektanzahl, vorher);
    EXPECT_EQ(neuzeichnungen, f.neuzeichnungen);
    if (f.neuzeichnungen) {
      // the repaint starts at the section's first object
      EXPECT_EQ(startbeimneuzeichnen, vorher + 1);
      EXPECT_EQ(global::Rahmensichtbar, 0);
    }
    // The group stays open here because the objects are kept, unlike a section moved into a paint
    // box, which is undone and closed.
    EXPECT_EQ(Makrogruppeoffen, 1);
    EXPECT_EQ(Malbeginn, 0);
    EXPECT_EQ(Malmodus, 0);
    // The group is closed by hand so that the next case starts like the first.
    Makrogruppeoffen = 0;
  }
}

TEST_F(D5Dialogbilder, ENDPAINTMitMalflaecheOhneDialogIstFehler8) {
  ausfuehren("BEGINPAINT");
  lauf({"1"}, "ENDPAINT");
  EXPECT_EQ(Letzterfehlercode, 8);
  // The start of the section is forgotten even though the command fails.
  EXPECT_EQ(Malbeginn, 0);
  EXPECT_EQ(Malmodus, 1);  // left as it was on this error
  EXPECT_EQ(Stackzeiger, 0);
  // the next run starts without the section
  ausfuehren("BEGINPAINT");
  // This reset clears both the paint mode and the start of the repaint, so an unfinished section
  // cannot affect a later run.
  makrodialogzuruecksetzen();
  EXPECT_EQ(Malmodus, 0);
  EXPECT_EQ(render::Makrozeichenstart, 0);
}

// Unlike IMAGE, PICTURE looks in the program folder: a file that exists only in the macro folder
// gives code 6, as do names leading out of the folder.
TEST_F(D5Dialogbilder, PICTURESuchtNackteNamenImProgrammordner) {
  d5bmpschreiben(programm / "bild.bmp");
  d5bmpschreiben(makros / "nurmakro.bmp");
  d5bmpschreiben(draussen / "fremd.bmp");
  // Sizes are divided by this factor: 2 becomes 20 and 5 becomes 50, the last two numbers of the
  // expected text.
  global::Einheitenfaktor = 0.1;  // cm
  struct Fall {
    std::string name;
    int32_t fehler;
    std::string datei;
  } faelle[] = {
      {"bild.bmp", 0, (programm / "bild.bmp").string()},
      // a name with a backslash is taken as it stands
      {programm.string() + "\\bild.bmp", 0, (programm / "bild.bmp").string()},
      {"nurmakro.bmp", 6, ""},
      {"../draussen/fremd.bmp", 6, ""},
      {"C:\\bilder\\bild.bmp", 6, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    eingefuegt.clear();
    Letzterfehlercode = 0;
    // The sixth operand has to be present, but a text that is no number does not stop the command.
    lauf({f.name, "3", "4", "2", "5", "egal"}, "PICTURE");
    EXPECT_EQ(Letzterfehlercode, f.fehler);
    EXPECT_EQ(Stackzeiger, 0);
    if (f.fehler == 0) {
      double x = 0, y = 0;
      // The position goes through the general coordinate conversion, so the expected values are
      // computed with it instead of being written down.
      core::textzukoordinaten("3", "4", x, y);
      EXPECT_EQ(eingefuegt, (std::vector<std::string>{f.datei + " " + std::to_string(int(x)) + " " +
                                                      std::to_string(int(y)) + " 20 50"}));
    } else {
      // The picture service must not be called at all for a file that was refused or not found.
      EXPECT_TRUE(eingefuegt.empty());
    }
  }
  lauf({"fehlt.bmp", "0", "0", "1", "1", "0"}, "PICTURE");
  EXPECT_NE(Letztefehlermeldung.find((programm / "fehlt.bmp").string()), std::string::npos) << Letztefehlermeldung;
}

}  // namespace
}  // namespace kv::macro::d5
