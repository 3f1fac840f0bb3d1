// Pen, line style, colours, fill, border, transparency, font and FINDPEN.
#include <functional>

#include "m4_umgebung.h"

namespace kv::macro::m4 {
namespace {

using namespace kv::global;

// Runs the commands that set the drawing state and checks the globals and makrozustand(), from
// which later drawing commands take their attributes. A table row joins operands and a word with a
// lambda that inspects the state afterwards. The table loops call SetUp themselves, so that no row
// sees what the row before it set. Other tests follow the values into the selection lists, try
// unreadable and missing operands, and compare the two resets, which clear different parts of the
// state.
struct Zustandsfall {
  const char* name;
  std::vector<std::string> operanden;
  const char* wort;
  std::function<bool()> pruefen;
};

// Red sits in the lowest byte: rgbwert(1, 2, 3) is 1 + 512 + 196608 = 197121, or 0x030201.
int32_t rgbwert(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The stored transparency is no percentage: 50 becomes 128 and 100 becomes 1, while 0 stays 0.
// CMYCOLOR subtracts each part from 255, so 255, 0, 55 gives 0, 255, 200. RGBCOLOR wraps at 256,
// which turns 300 into 44. SETDASH 40 reaches the macro's own style but leaves Zeichenlinienstil
// alone, whereas 71 sets both.
TEST_F(Makrozeichnung, ZustandsbefehleSetzenIhrenWert) {
  const Zustandsfall faelle[] = {
      {"stift", {"7"}, "SETPEN", [] { return Zeichenstift == 7; }},
      {"stift25_bleibt", {"25"}, "SETPEN", [] { return Zeichenstift == 3; }},
      {"stift256_wird0", {"256"}, "SETPEN", [] { return Zeichenstift == 0; }},
      {"strich", {"5"}, "SETDASH", [] { return Zeichenlinienstil == 5 && makrozustand().makrolinienstil == 5; }},
      {"strich40_nur_makro", {"40"}, "SETDASH",
       [] { return Zeichenlinienstil == 2 && makrozustand().makrolinienstil == 40; }},
      {"strich71", {"71"}, "SETDASH", [] { return Zeichenlinienstil == 71; }},
      {"transparenz0_deckend", {"0"}, "SETTRANS", [] { return makrozustand().transparenz == 0; }},
      {"transparenz50", {"50"}, "SETTRANS", [] { return makrozustand().transparenz == 128; }},
      {"transparenz100", {"100"}, "SETTRANS", [] { return makrozustand().transparenz == 1; }},
      {"schrift", {"Times New Roman"}, "SETFONT", [] { return makrozustand().schriftart == "Times New Roman"; }},
      {"winkel", {"45,5"}, "TEXTROTATE", [] { return makrozustand().textwinkel == 45.5f; }},
      {"winkel_zu_gross", {"361"}, "TEXTROTATE", [] { return makrozustand().textwinkel == 0; }},
      {"hoehe", {"7"}, "SCALEFONT", [] { return makrozustand().texthoehe == 7; }},
      {"hoehe_zu_klein", {"0.001"}, "SCALEFONT", [] { return makrozustand().texthoehe == 3.5f; }},
      {"hoehe_zu_gross", {"1001"}, "SCALEFONT", [] { return makrozustand().texthoehe == 3.5f; }},
      {"rgb", {"1", "2", "3"}, "RGBCOLOR",
       [] { return Zeichenfarbe == rgbwert(1, 2, 3) && Zweitfarbe == rgbwert(1, 2, 3); }},
      {"rgb_modulo", {"300", "0", "0"}, "RGBCOLOR", [] { return Zeichenfarbe == 44; }},
      {"cmy", {"255", "0", "55"}, "CMYCOLOR", [] { return Zeichenfarbe == rgbwert(0, 255, 200); }},
      {"grau50", {"50"}, "SETGRAY", [] { return Zeichenfarbe == rgbwert(128, 128, 128); }},
      {"grau100_schwarz", {"100"}, "SETGRAY", [] { return Zeichenfarbe == 0 && Zweitfarbe == 0; }},
      {"hls_weiss", {"0", "100", "0"}, "HLSCOLOR", [] { return Zeichenfarbe == rgbwert(255, 255, 255); }},
      {"zweitfarbe", {"10", "20", "30", "1"}, "SETMULTICOLOR",
       [] { return makrozustand().zweifarbig && makrozustand().zweitlinienfarbe == rgbwert(10, 20, 30); }},
      {"dialogfarbe", {"4", "5", "6"}, "SETDIALOGCOLOR", [] { return makrozustand().dialogfarbe == rgbwert(4, 5, 6); }},
      {"randfarbe", {"7", "8", "9"}, "SETBORDERCOLOR", [] { return makrozustand().randfarbe == rgbwert(7, 8, 9); }},
      {"rand", {"x"}, "SETBORDER", [] { return makrozustand().mitrand; }},
      {"schraffur", {"Beton"}, "SETPATTERN", [] { return makrozustand().schraffur == "Beton"; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // The framework calls SetUp once per test, not once per row, so the loop has to do it.
    SetUp();
    // Pen 3 and style 2 are starting values that no successful row writes, so a row that expects
    // them proves that the command left them alone.
    Zeichenstift = 3;
    Zeichenlinienstil = 2;
    for (const auto& o : f.operanden) push(o);
    ausfuehren(f.wort);
    // A readable value outside its range is no error: pen 25 is ignored, an angle of 361 becomes 0
    // and a height of 1001 becomes 3.5, all with code 0.
    EXPECT_EQ(Letzterfehlercode, 0);
    EXPECT_EQ(Stackzeiger, 0);
    EXPECT_TRUE(f.pruefen());
  }
}

// The pen lists use the pen number itself as index, so pen 9 selects entry 9. The line style lists
// start at style 1, so style 12 selects entry 11.
TEST_F(Makrozeichnung, StiftUndStrichZeigenSichInDenAuswahllisten) {
  lauf({"9"}, "SETPEN");
  for (const char* name : {"ComboBox9", "ComboBox4", "ComboBox3", "ComboBox10"}) EXPECT_EQ(el(name).ItemIndex, 9);
  lauf({"12"}, "SETDASH");
  for (const char* name : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"}) EXPECT_EQ(el(name).ItemIndex, 11);
  int32_t angezeigt = 0;
  // Counts the calls to the display hook: RGBCOLOR sets two colours but must ask for one refresh.
  makrodienste().farbenanzeigen = [&] { ++angezeigt; };
  lauf({"1", "2", "3"}, "RGBCOLOR");
  EXPECT_EQ(angezeigt, 1);
}

// SETPATTERN takes a name, so "0" and a single space are the values that mean no pattern. The
// pattern is set again for each of them, or the second pass would succeed on an already empty
// field.
TEST_F(Makrozeichnung, SchalterAusMitNullOderLeerzeichen) {
  makrozustand().mitrand = true;
  lauf({"0"}, "SETBORDER");
  EXPECT_FALSE(makrozustand().mitrand);
  for (const char* aus : {"0", " "}) {
    makrozustand().schraffur = "Ziegel";
    lauf({aus}, "SETPATTERN");
    EXPECT_EQ(makrozustand().schraffur, "");
  }
}

// The flag lies on top and is read before the colour. When it is 0 the three values below are not
// touched and stay for the next word.
TEST_F(Makrozeichnung, ZweitfarbeAusNimmtGenauEinenOperanden) {
  makrozustand().zweifarbig = true;
  lauf({"1", "2", "3", "0"}, "SETMULTICOLOR");
  EXPECT_FALSE(makrozustand().zweifarbig);
  EXPECT_EQ(stapel(), (std::vector<std::string>{"1", "2", "3"}));
  // A flag that is no integer clears it as well, without an error.
  makrozustand().zweifarbig = true;
  lauf({"ja"}, "SETMULTICOLOR");
  EXPECT_FALSE(makrozustand().zweifarbig);
  EXPECT_EQ(Letzterfehlercode, 0);
  // With the flag set three components must follow: f is taken already.
  Stackzeiger = 0;
  lauf({"5", "1"}, "SETMULTICOLOR");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(stapel(), std::vector<std::string>{"5"});
}

// Like Zustandsfall, but danach looks at the state after an operand that could not be read.
struct Fehlerfall {
  const char* name;
  std::vector<std::string> operanden;
  const char* wort;
  std::function<bool()> danach;
};

// Two outcomes are mixed here. Pen, line style, transparency, angle, height and dialog colour fall
// back to a default, while a drawing colour with one bad part stays at 0x112233 as a whole. The
// second colour is switched off, and the border colour ends equal to the drawing colour.
TEST_F(Makrozeichnung, UngueltigeParameterMeldenFehler5UndSetzenDieVorgabe) {
  const Fehlerfall faelle[] = {
      {"stift", {"dick"}, "SETPEN", [] { return Zeichenstift == 1; }},
      {"strich", {"1.5"}, "SETDASH", [] { return Zeichenlinienstil == 1 && makrozustand().makrolinienstil == 1; }},
      {"transparenz", {"halb"}, "SETTRANS", [] { return makrozustand().transparenz == 0; }},
      {"winkel", {"schraeg"}, "TEXTROTATE", [] { return makrozustand().textwinkel == 0; }},
      {"hoehe", {"gross"}, "SCALEFONT", [] { return makrozustand().texthoehe == 3.5f; }},
      {"rgb", {"1", "rot", "3"}, "RGBCOLOR", [] { return Zeichenfarbe == 0x112233; }},
      {"cmy", {"1", "2", "x"}, "CMYCOLOR", [] { return Zeichenfarbe == 0x112233; }},
      {"hls", {"x", "2", "3"}, "HLSCOLOR", [] { return Zeichenfarbe == 0x112233; }},
      {"grau", {"hell"}, "SETGRAY", [] { return Zeichenfarbe == 0x112233; }},
      {"zweitfarbe", {"x", "2", "3", "1"}, "SETMULTICOLOR", [] { return !makrozustand().zweifarbig; }},
      {"dialogfarbe", {"x", "2", "3"}, "SETDIALOGCOLOR", [] { return makrozustand().dialogfarbe == 0; }},
      {"randfarbe", {"x", "2", "3"}, "SETBORDERCOLOR", [] { return makrozustand().randfarbe == 0x112233; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Zeichenstift = 3;
    Zeichenlinienstil = 2;
    // Angle, height and transparency start away from their defaults, so the row passes only if the
    // command really writes 0, 3.5 or 0.
    makrozustand().textwinkel = 30;
    makrozustand().texthoehe = 9;
    makrozustand().transparenz = 77;
    for (const auto& o : f.operanden) push(o);
    ausfuehren(f.wort);
    EXPECT_EQ(Letzterfehlercode, 5);
    // All operands are taken even if the bad one lies in the middle, as in 1, rot, 3. A macro that
    // carries on after error 5 finds no leftovers.
    EXPECT_EQ(Stackzeiger, 0);
    EXPECT_TRUE(f.danach());
  }
}

TEST_F(Makrozeichnung, ZuWenigeOperandenLassenDenStapel) {
  for (const char* wort : {"SETPEN", "SETDASH", "SETTRANS", "SETFONT", "TEXTROTATE", "SCALEFONT", "SETGRAY",
                           "SETMULTICOLOR", "SETBORDER", "SETPATTERN", "FINDPEN"}) {
    SCOPED_TRACE(wort);
    // Stack and error code are cleared by hand, since a 1 left by the previous word would
    // otherwise pass for this one's.
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    ausfuehren(wort);
    EXPECT_EQ(Letzterfehlercode, 1);
  }
  // These words need three parts and get two. The number of operands is checked before the first
  // is taken, so both stay in place and the colour is unchanged.
  for (const char* wort : {"RGBCOLOR", "CMYCOLOR", "HLSCOLOR", "SETDIALOGCOLOR", "SETBORDERCOLOR"}) {
    SCOPED_TRACE(wort);
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    lauf({"1", "2"}, wort);
    EXPECT_EQ(Letzterfehlercode, 1);
    EXPECT_EQ(stapel(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Zeichenfarbe, 0x112233);
  }
}

// Pen k is 0.1 * k wide, so 0.52 lies 0.02 from pen 5 and 0.08 from pen 6, and 5 wins. Width 0
// matches entry 0, which the fill left at 0.
TEST_F(Makrozeichnung, FindpenSuchtDenNaechstenStift) {
  Stiftbreite.fill(0);
  for (int k = 1; k <= 24; ++k) Stiftbreite[size_t(k)] = 0.1 * k;
  const std::pair<const char*, const char*> faelle[] = {{"0.52", "5"}, {"0,29", "3"}, {"0", "0"}, {"dick", "0"}};
  for (const auto& [breite, stift] : faelle) {
    SCOPED_TRACE(breite);
    Stackzeiger = 0;
    // The "x" underneath shows that FINDPEN replaces just its own operand with the pen number.
    lauf({"x", breite}, "FINDPEN");
    EXPECT_EQ(stapel(), (std::vector<std::string>{"x", stift}));
  }
  // This is the code of the last row, "dick": an unreadable width reports error 5 and still pushes
  // 0.
  EXPECT_EQ(Letzterfehlercode, 5);
}

// makrozustandzuruecksetzen restores line style, pattern, transparency and text settings, but
// leaves the border switch and the point symbol. makrozustandstartknopf goes further and takes up
// values from the controls.
TEST_F(Makrozeichnung, LaufbeginnSetztDieZeichenvorgabenZurueck) {
  auto& z = makrozustand();
  z.makrolinienstil = 9;
  z.schraffur = "Erde";
  z.transparenz = 40;
  z.schriftart = "Courier";
  z.texthoehe = 12;
  z.textwinkel = 30;
  z.textstil = 5;
  z.mitrand = true;
  z.punktsymbol = 4;
  // The border colour has no fixed default: it is copied from the drawing colour at the reset, so
  // an unusual colour is set first.
  Zeichenfarbe = 0xABCDEF;
  makrozustandzuruecksetzen();
  EXPECT_EQ(z.makrolinienstil, 1);
  EXPECT_EQ(z.schraffur, "");
  EXPECT_EQ(z.transparenz, 0);
  EXPECT_EQ(z.randfarbe, 0xABCDEF);
  EXPECT_EQ(z.schriftart, "Arial");
  EXPECT_EQ(z.texthoehe, 3.5f);
  EXPECT_EQ(z.textwinkel, 0);
  EXPECT_EQ(z.textstil, 0);
  // Kept from run to run.
  EXPECT_TRUE(z.mitrand);
  EXPECT_EQ(z.punktsymbol, 4);
  Makrogruppeoffen = 1;
  z.zweifarbig = true;
  // The start button takes the point size from the track bar position, here -1, and image index 33
  // goes with symbol 2.
  el("TrackBar7").Position = -1;
  el("ToolButton37").ImageIndex = 33;
  makrozustandstartknopf();
  EXPECT_FALSE(z.zweifarbig);
  EXPECT_EQ(z.punktsymbol, 2);
  EXPECT_EQ(z.punktgroesse, -1);
  EXPECT_EQ(z.dialogfarbe, int32_t(platform::colorToRGB(platform::clBtnFace)));
  EXPECT_EQ(Makrogruppeoffen, 0);
}

}  // namespace
}  // namespace kv::macro::m4
