/*
 * Checks how values turn into lines of the exchange format and back: numbers, booleans, hatch and
 * pen codes, fill lines, and the writer and reader that put lines together and split them. The
 * decimal separator is global state, so a test whose result depends on it holds a Trenner for the
 * length of a scope. Table-driven tests name the current case through SCOPED_TRACE. The last tests
 * cover the throwing conversions, whose failures the line functions report as a false return
 * instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/zahlformat.h"
#include "files/vazformat.h"
#include "files/zahltext.h"

using namespace kv::files;

namespace {

// Sets the user's decimal separator for one test and gives the old one back.
class Trenner {
 public:
  // The initialiser reads the old separator before the body sets the new one; the other way round
  // the destructor would restore the test's own value.
  explicit Trenner(char t) : alt_(kv::core::dezimaltrennzeichen()) { kv::core::setzedezimaltrennzeichen(t); }
  ~Trenner() { kv::core::setzedezimaltrennzeichen(alt_); }

 private:
  char alt_;
};

// One third shows the limit of fifteen significant digits. The exponent form starts between
// 0.00001 and 0.000001 and carries neither a plus sign nor leading zeros.
TEST(VazFormat, NumbersAreWrittenInTheGeneralFormatOfTheLocale) {
  struct Fall {
    double wert;
    const char* punkt;
    const char* komma;
  };
  const Fall faelle[] = {
      {12.5, "12.5", "12,5"},
      {100, "100", "100"},
      {-0.25, "-0.25", "-0,25"},
      {0, "0", "0"},
      {0.000001, "1E-6", "1E-6"},
      {0.00001, "0.00001", "0,00001"},
      {1e20, "1E20", "1E20"},
      {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.punkt);
    {
      Trenner t('.');
      EXPECT_EQ(vazzahltext(f.wert), f.punkt);
    }
    {
      Trenner t(',');
      EXPECT_EQ(vazzahltext(f.wert), f.komma);
    }
  }
}

TEST(VazFormat, ObjectValuesAreHeldToAMillionthWithHalvesToEven) {
  Trenner t('.');
  EXPECT_EQ(vazkoordinatentext(1.23456789), "1.234568");
  EXPECT_EQ(vazkoordinatentext(-1.23456749), "-1.234567");
  EXPECT_EQ(vazkoordinatentext(0.0000025), "2E-6");  // 2.5 millionths: to the even 2
  EXPECT_EQ(vazkoordinatentext(0.0000035), "4E-6");  // 3.5 millionths: to the even 4
  EXPECT_EQ(vazkoordinatentext(0.0000004), "0");
  EXPECT_EQ(vazkoordinatentext(210), "210");
  // Header values are not rounded.
  EXPECT_EQ(vazzahltext(0.35000004), "0.35000004");
}

TEST(VazFormat, SmallValueForms) {
  EXPECT_EQ(vazbooltext(true), "-1");
  EXPECT_EQ(vazbooltext(false), "0");
  EXPECT_EQ(vazganzzahltext(-42), "-42");
  // A hatch rotation is written as a negative number in the same record as a colour, so zero needs
  // a form of its own: -360.
  EXPECT_EQ(vazschraffurcode(0), -360);
  EXPECT_EQ(vazschraffurcode(45), -45);
  // Pens come out as a signed byte: 200 - 256 = -56, while 24 fits as it is.
  EXPECT_EQ(vazstiftcode(200), -56);
  EXPECT_EQ(vazstiftcode(24), 24);
  EXPECT_EQ(vazalphatext(128), "Alpha128");
  EXPECT_EQ(vazsatzzeile(Vazsatz::Splinegefuellt), "a");
  EXPECT_EQ(vazsatzzeile(Vazsatz::Ende), "Z");
  EXPECT_TRUE(vazsatzbekannt('k'));
  EXPECT_FALSE(vazsatzbekannt('Q'));
  EXPECT_FALSE(vazsatzbekannt('\0'));
}

TEST(VazFormat, WriterEndsEveryLineWithCrLfInWindows1252) {
  Trenner t('.');
  Vazschreiber w;
  w.rohzeile(VAZkennung);
  w.satz(Vazsatz::Linie);
  // Points use the coordinate rounding, so -2.0000001 ends as -2 in the output.
  w.punkt(1.5, -2.0000001);
  w.zeile("Maß");
  w.zeile("");
  w.boolwert(true);
  w.ganzzahl(-360);
  EXPECT_EQ(w.bytes(), std::string("MB\r\nL\r\n1.5\r\n-2\r\nMa\xDF\r\n\r\n-1\r\n-360\r\n"));
}

TEST(VazFormat, NumberLinesReadWithEitherSeparator) {
  struct Fall {
    const char* text;
    bool gut;
    double wert;
  };
  // Two separators in one number fail, alike or mixed, so there is no digit grouping; 1E999 fails
  // because it is beyond the range of a double.
  const Fall faelle[] = {
      {"12.5", true, 12.5},  {"12,5", true, 12.5},   {"-7", true, -7},   {"1E-6", true, 0.000001},
      {"2,5E3", true, 2500}, {"", false, 0},         {"abc", false, 0},  {"1,000,5", false, 0},
      {"1.000,5", false, 0}, {"12.5x", false, 0},    {"1E999", false, 0}, {"-", false, 0},
  };
  for (char sep : {'.', ','}) {
    Trenner t(sep);
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.text) + " with " + sep);
      double w = -1;
      EXPECT_EQ(vazzahllesen(f.text, w), f.gut);
      if (f.gut) {
        EXPECT_DOUBLE_EQ(w, f.wert);
      }
    }
  }
}

TEST(VazFormat, IntegerAndBooleanLines) {
  struct Fall {
    const char* text;
    bool ganz;      // whole line converts
    bool anfang;    // integer at the start converts
    int32_t wert;
  };
  // The strict call wants the whole line to be a number; the other skips leading blanks and stops
  // at the first foreign character. Overflow fails in both. The lowest value is spelled as a
  // difference because 2147483648 does not fit an int.
  const Fall faelle[] = {
      {"12", true, true, 12},       {"-360", true, true, -360},   {"12 abc", false, true, 12},
      {"  -3x", false, true, -3},   {"x", false, false, 0},       {"", false, false, 0},
      {"99999999999", false, false, 0}, {"2147483647", true, true, 2147483647},
      {"-2147483648", true, true, -2147483647 - 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    int32_t w = 0;
    EXPECT_EQ(vazganzzahllesen(f.text, w), f.ganz);
    if (f.ganz) EXPECT_EQ(w, f.wert);
    w = 0;
    EXPECT_EQ(vazganzzahlanfang(f.text, w), f.anfang);
    if (f.anfang) EXPECT_EQ(w, f.wert);
  }
  bool b = false;
  for (const char* wahr : {"1", "-1", "2"}) {
    EXPECT_TRUE(vazboollesen(wahr, b) && b) << wahr;
  }
  EXPECT_TRUE(vazboollesen("0", b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(vazboollesen("", b));
  EXPECT_FALSE(vazboollesen("ja", b));
  // 2 is refused here though it is a true boolean above, and so is a name such as Dach, so a flag
  // line can be told from a sub-layer name.
  EXPECT_TRUE(vazfolienflag("-1") && vazfolienflag("0") && vazfolienflag("1"));
  EXPECT_FALSE(vazfolienflag("2") || vazfolienflag("") || vazfolienflag("Dach"));
}

TEST(VazFormat, FirstFillLine) {
  struct Fall {
    const char* zeile;
    const char* schraffur;
    uint8_t transparenz;
  };
  const Fall faelle[] = {
      {"Alpha128", "", 128}, {"Alpha0", "", 0}, {"Alphaxyz", "", 0}, {"Alpha", "", 0},
      {"Ziegel()12345678", "Ziegel()12345678", 0}, {"", "", 0}, {"alpha12", "alpha12", 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    // Start values that no case expects, so a result left unwritten shows.
    std::string s = "alt";
    uint8_t t = 99;
    vazfuellzeilelesen(f.zeile, s, t);
    EXPECT_EQ(s, f.schraffur);
    EXPECT_EQ(t, f.transparenz);
  }
}

TEST(VazFormat, LineReaderSplitsAtCrLfLfAndLoneCr) {
  const std::string daten = "MB\r\nV 2.00\nText\r\rende\xE4";
  Vazzeilenleser z(daten);
  EXPECT_EQ(z.roh(), "MB");
  EXPECT_EQ(z.roh(), "V 2.00");
  EXPECT_EQ(z.roh(), "Text");
  EXPECT_EQ(z.roh(), "");  // the lone CR ended "Text", the next CR an empty line
  EXPECT_FALSE(z.amende());
  EXPECT_EQ(z.text(), "ende\xC3\xA4");  // Windows-1252 -> UTF-8
  EXPECT_TRUE(z.amende());
  // The end is reached once the last line is taken; having gone past it needs one more read, which
  // gives an empty line.
  EXPECT_FALSE(z.ueberende());
  EXPECT_EQ(z.roh(), "");
  EXPECT_TRUE(z.ueberende());
}

TEST(VazFormat, OverlongLinesAreCutAndSkippingStopsAtTheEnd) {
  std::string daten(Vazzeilenleser::maxzeilenlaenge * 3, 'x');
  daten += "\r\nweiter\r\n";
  Vazzeilenleser z(daten);
  // The part beyond the limit is dropped together with the line end; it does not come back as
  // further lines.
  EXPECT_EQ(z.roh().size(), Vazzeilenleser::maxzeilenlaenge);
  EXPECT_EQ(z.roh(), "weiter");
  z.ueberspringen(2000000000);
  EXPECT_TRUE(z.amende());
}

TEST(Zahltext, TextToNumberAcceptsEitherSeparator) {
  {
    Trenner t(',');
    EXPECT_DOUBLE_EQ(kv::core::textzuzahl("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(kv::core::textzuzahl("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(kv::core::textzuzahl("7"), 7);
  }
  {
    Trenner t('.');
    EXPECT_DOUBLE_EQ(kv::core::textzuzahl("1,5"), 1.5);
    EXPECT_THROW(kv::core::textzuzahl("1,000,5"), kv::core::Konvertierungsfehler);
    EXPECT_THROW(textzuzahlstreng(""), kv::core::Konvertierungsfehler);
    EXPECT_THROW(textzuzahlstreng("abc"), kv::core::Konvertierungsfehler);
    EXPECT_DOUBLE_EQ(textzuzahlstreng("2,25"), 2.25);
  }
}

TEST(Zahltext, BooleanTexts) {
  EXPECT_EQ(boolzutext(true), "-1");
  EXPECT_EQ(boolzutext(false), "0");
  EXPECT_TRUE(textzubool("1"));
  EXPECT_TRUE(textzubool("-1"));
  EXPECT_TRUE(textzubool("2"));
  EXPECT_FALSE(textzubool("0"));
  EXPECT_THROW(textzubool(""), kv::core::Konvertierungsfehler);
  EXPECT_THROW(textzubool("wahr"), kv::core::Konvertierungsfehler);
}

}  // namespace
