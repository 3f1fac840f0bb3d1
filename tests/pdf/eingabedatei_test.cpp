// Reading an existing PDF file: tables, trailer chain, page tree, copy with
// left-out ranges and page import, on files built here with exact offsets.
#include "pdf/objects/eingabedatei.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kv::pdf::EKPPDFError;
using kv::pdf::TKPInputFile;

// Builds a PDF text object by object and writes tables with the right offsets.
struct PdfBau {
  // The header takes 15 bytes: nine for the version line, then a percent sign, four bytes above
  // 127 that mark the file as binary, and a line break. The first object added therefore starts at
  // offset 15.
  std::string text = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  // Holds the position of the newest copy of each object. A number that was never written or has
  // been erased gets a free entry in tabelle().
  std::map<int, int64_t> off;
  // Positions of the tables in writing order, so back() is the one named by the last startxref.
  std::vector<int64_t> tabellen;

  // The offset is taken before the text grows, because a table entry must point at the object's
  // number. Writing a number a second time appends another copy and moves off[n] to it; the update
  // test relies on that.
  void obj(int n, const std::string& body) {
    off[n] = int64_t(text.size());
    text += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
  }
  // /Length counts daten alone; the line break put before endstream is not part of the stream
  // data.
  void strom(int n, const std::string& dict, const std::string& daten) {
    obj(n, "<<" + dict + "/Length " + std::to_string(daten.size()) + ">>\nstream\n" + daten + "\nendstream");
  }
  // An entry has a fixed width of 20 bytes: 10 digits, space, 5 digits, space, letter, CR and LF.
  // A wrong width would shift all entries behind it.
  static std::string eintrag(int64_t o, char art) {
    char b[32];
    std::snprintf(b, sizeof b, "%010lld %05d %c\r\n", static_cast<long long>(o), art == 'f' ? 65535 : 0, art);
    return b;
  }
  // a table over the given numbers (runs become subsections), then trailer and "%%EOF"
  int64_t tabelle(const std::vector<int>& nummern, const std::string& trailerExtra, int size) {
    const int64_t x = int64_t(text.size());
    text += "xref\n";
    size_t i = 0;
    while (i < nummern.size()) {
      // j moves to the last number of an unbroken run. {0, 3, 5, 9} gives the four headers "0 1",
      // "3 1", "5 1" and "9 1", while 0 to 8 gives the single header "0 9".
      size_t j = i;
      while (j + 1 < nummern.size() && nummern[j + 1] == nummern[j] + 1) ++j;
      text += std::to_string(nummern[i]) + " " + std::to_string(j - i + 1) + "\n";
      for (size_t k = i; k <= j; ++k) {
        const int n = nummern[k];
        // count() is asked first, since off[n] alone would insert a missing number with offset 0
        // and list it as in use.
        text += (n == 0 || !off.count(n)) ? eintrag(0, 'f') : eintrag(off[n], 'n');
      }
      i = j + 1;
    }
    // trailerExtra is pasted directly behind the root reference, so it has to be empty or start
    // with a key such as "/Prev 512".
    text += "trailer\n<</Size " + std::to_string(size) + "/Root 1 0 R" + trailerExtra +
            "/ID[<00ff><00ff>]>>\nstartxref\n" + std::to_string(x) + "\n%%EOF\n";
    tabellen.push_back(x);
    return x;
  }
};

const std::string kInhalt3 = "0 0 1 rg 10 10 100 100 re f";
const std::string kInhalt6 = "1 0 0 RG 0 0 m 50 50 l S";

// Catalogue 1, page tree 2 (media box inherited by page 6), pages 3 and 6,
// content 4 and 7 (length of 7 indirect in 8), resources 5.
PdfBau grunddatei() {
  // Page 3 brings its own box and refers to its resources, while page 6 has them inline and no
  // box. The import tests thus get both forms from one file.
  PdfBau b;
  b.obj(1, "<</Type/Catalog/Pages 2 0 R>>");
  b.obj(2, "<</Type/Pages/Kids[3 0 R 6 0 R]/Count 2/MediaBox[0 0 300 400]>>");
  b.obj(3, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595.5 842]/Resources 5 0 R/Contents 4 0 R>>");
  b.strom(4, "", kInhalt3);
  b.obj(5, "<</ProcSet[/PDF]/ExtGState<</G1<</CA 1>>>>>>");
  b.obj(6, "<</Type/Page/Parent 2 0 R/Resources<</ProcSet[/PDF/Text]/Font<<>>>>/Contents 7 0 R>>");
  // Goes through obj(), as strom() would write the length directly. Object 8 then holds 24, the
  // size of kInhalt6.
  b.obj(7, "<</Length 8 0 R>>\nstream\n" + kInhalt6 + "\nendstream");
  b.obj(8, std::to_string(kInhalt6.size()));
  b.tabelle({0, 1, 2, 3, 4, 5, 6, 7, 8}, "", 9);
  return b;
}

// An empty result means that Read accepted the bytes, so a wrongly accepted file shows up as a
// mismatch. Exceptions of another type are not caught here and fail the calling test.
std::string fehlertext(const std::string& bytes) {
  try {
    TKPInputFile f;
    f.Read(bytes);
  } catch (const EKPPDFError& e) {
    return e.what();
  }
  return "";
}

// The shell returns 0 only if qpdf was found and ran, so tests that need the tool can skip
// themselves.
bool qpdfDa() { return std::system("qpdf --version >/dev/null 2>&1") == 0; }

// The process number keeps test runs that go on at the same time from overwriting each other's
// files.
std::filesystem::path tempdatei(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("kv_eingabe_" + std::to_string(::getpid()) + "_" + name);
}

TEST(Eingabedatei, ReadsTablesRootPagesAndPageTree) {
  const PdfBau b = grunddatei();
  TKPInputFile f;
  f.Read(b.text);
  EXPECT_EQ(f.Root, 1u);
  EXPECT_EQ(f.Pages, 2u);
  EXPECT_EQ(f.PageObjects, (std::vector<uint32_t>{3, 6}));
  EXPECT_EQ(f.PageCount(), 2);
  ASSERT_EQ(f.Offsets.size(), 9u);
  // Covers objects 1 to 8; number 0 is never in off, being the head of the free list.
  for (const auto& [n, o] : b.off) EXPECT_EQ(f.Offsets[size_t(n)], o) << n;
  EXPECT_EQ(f.NextObjectNumber(), 9u);
  EXPECT_EQ(f.HighestTable, b.tabellen.back());
  // Reading alone already leaves one range out: from the table to the end of the file. Object 0
  // marks it as belonging to no object, in contrast to the ranges that ImportPage adds.
  ASSERT_EQ(f.Ranges.size(), 1u);
  EXPECT_EQ(f.Ranges[0].Start, b.tabellen.back());
  EXPECT_EQ(f.Ranges[0].End, f.Size());
  EXPECT_EQ(f.Ranges[0].Object, 0u);

  // the same from a file; a missing file is no error, just no input
  const auto pfad = tempdatei("gut.pdf");
  std::ofstream(pfad, std::ios::binary) << b.text;
  TKPInputFile g;
  ASSERT_TRUE(g.Open(pfad.string()));
  EXPECT_EQ(g.PageObjects, f.PageObjects);
  std::filesystem::remove(pfad);
  // g still holds the file read before; the result has to tell of the failed opening all the same.
  EXPECT_FALSE(g.Open(pfad.string()));
}

TEST(Eingabedatei, SmallParsers) {
  int64_t v = 0;
  // "/PrevX" begins with the tag but is a longer name, so its 5 must not be taken. The mixed
  // blanks and line breaks before 1234 are skipped.
  EXPECT_TRUE(TKPInputFile::NumberAfterTag("<</PrevX 5/Prev \r\n 1234>>", "/Prev", v));
  EXPECT_EQ(v, 1234);
  // The tag is there, but a name follows it instead of a number.
  EXPECT_FALSE(TKPInputFile::NumberAfterTag("<</Prev/Name>>", "/Prev", v));
  size_t p = 3;
  EXPECT_TRUE(TKPInputFile::NumberAt("abc  0042 x", p, v));
  EXPECT_EQ(v, 42);
  // The two blanks at 3 and 4 are skipped and the digits fill 5 to 8, which leaves p at 9, just
  // behind the number.
  EXPECT_EQ(p, 9u);
  // Position 3 is the end of the text, so there is nothing to read. The assignment yields p
  // itself, which can bind to the reference parameter.
  EXPECT_FALSE(TKPInputFile::NumberAt("abc", p = 3, v));
  // only top-level keys count; strings and nested dictionaries are skipped whole
  const std::string d = "<</A<</Pages 9 0 R>>/T(a >> (b) \\) /Pages 1 0 R)/H<3e3e>/Pages 12 0 R/N 7>>";
  // Taking 9 would mean the search went into the nested dictionary, taking 1 that it went into the
  // string, whose escaped bracket must not close it.
  EXPECT_EQ(TKPInputFile::DictionaryValue(d, "/Pages"), "12 0 R");
  EXPECT_EQ(TKPInputFile::ReferenceNumber(TKPInputFile::DictionaryValue(d, "/Pages")), 12u);
  EXPECT_EQ(TKPInputFile::DictionaryValue(d, "/N"), "7");
  EXPECT_EQ(TKPInputFile::DictionaryValue(d, "/X"), "");
  // A plain number is no reference, and 0 can stand for "none" because object 0 is never in use.
  EXPECT_EQ(TKPInputFile::ReferenceNumber("7"), 0u);

  // an indirect number is followed to its object
  TKPInputFile f;
  f.Read(grunddatei().text);
  EXPECT_TRUE(f.IntegerValue("8 0 R", v));
  EXPECT_EQ(v, int64_t(kInhalt6.size()));
  // Object 99 lies beyond the table of nine entries; the lookup reports failure and offset 0
  // instead of reading outside it.
  EXPECT_FALSE(f.IntegerValue("99 0 R", v));
  EXPECT_EQ(f.ObjectOffset(99), 0);
}

TEST(Eingabedatei, UpdateSectionsFollowPrevNewestWins) {
  PdfBau b = grunddatei();
  const int64_t x1 = b.tabellen.back();
  // off[3] now points at this copy, while the first table in the text keeps the old offset.
  b.obj(3, "<</Type/Page/Parent 2 0 R/Resources 5 0 R/Contents 4 0 R/Rotate 90>>");
  b.obj(9, "<</Neu true>>");
  b.off.erase(5);  // deleted in the update: free entry
  b.tabelle({0, 3, 5, 9}, "/Prev " + std::to_string(x1), 10);
  // text after the last "%%EOF" longer than 100 bytes is still passed over
  b.text += std::string(250, ' ') + "\n% trailing junk without end marker\n" + std::string(100, '\n');

  // The walk starts at the newest table and goes back along /Prev. An entry seen first must stay,
  // even a free one, otherwise object 5 would come back from the older section.
  TKPInputFile f;
  f.Read(b.text);
  EXPECT_EQ(f.Offsets[3], b.off[3]);  // the newer version
  EXPECT_EQ(f.Offsets[9], b.off[9]);
  EXPECT_EQ(f.Offsets[5], 0);         // freed in the newer section, not revived by the older one
  EXPECT_EQ(f.Offsets[4], b.off[4]);  // only in the older section
  EXPECT_EQ(f.HighestTable, b.tabellen.back());
  EXPECT_EQ(f.PageObjects, (std::vector<uint32_t>{3, 6}));
}

TEST(Eingabedatei, PrevLoopsEnd) {
  // a section naming itself, and two naming each other
  PdfBau a = grunddatei();
  const std::string x = std::to_string(a.tabellen.back());
  // The last "/Size 9" stands in the trailer, behind the table. Inserting there moves neither an
  // object nor the table, so the written offsets stay right.
  const size_t pos = a.text.rfind("/Size 9");
  a.text.insert(pos, "/Prev " + x);
  TKPInputFile f;
  f.Read(a.text);
  EXPECT_EQ(f.PageCount(), 2);

  PdfBau b;
  b.obj(1, "<</Type/Catalog/Pages 2 0 R>>");
  b.obj(2, "<</Type/Pages/Kids[]/Count 0>>");
  // Ten zeros keep room for an offset that is not known yet; overwriting them with ten digits
  // leaves the later positions unchanged.
  const int64_t x1 = b.tabelle({0, 1, 2}, "/Prev 0000000000", 3);
  b.obj(3, "null");
  const int64_t x2 = b.tabelle({3}, "/Prev " + std::to_string(x1), 4);
  char z[16];
  std::snprintf(z, sizeof z, "%010lld", static_cast<long long>(x2));
  // The 6 skips "/Prev ". Now x2 leads to x1 and x1 back to x2, so reading ends only if visited
  // tables are remembered or counted.
  b.text.replace(b.text.find("/Prev 0000000000") + 6, 10, z);
  TKPInputFile g;
  g.Read(b.text);
  EXPECT_EQ(g.Offsets[3], b.off[3]);
  EXPECT_EQ(g.Offsets[2], b.off[2]);
  EXPECT_EQ(g.HighestTable, x2);
  EXPECT_EQ(g.PageCount(), 0);
}

TEST(Eingabedatei, RefusedFilesGiveTheirTexts) {
  const std::string gut = grunddatei().text;
  const std::string x = std::to_string(grunddatei().tabellen.back());
  // Changes the last occurrence only, which for most table and trailer words is the wanted one.
  // alt must occur in the text; otherwise replace() throws.
  auto ersetze = [&](const std::string& alt, const std::string& neu) {
    std::string t = gut;
    t.replace(t.rfind(alt), alt.size(), neu);
    return t;
  };
  struct Fall {
    const char* name;
    std::string bytes;
    const char* text;
  };
  // Offset 15 is where object 1 begins, and the startxref case points at a word that merely
  // contains "xref" five bytes later. The count of 8000000 would need 160 million bytes of
  // entries. In the last case 9 leads to "1 0 obj", directly behind the header line.
  const std::vector<Fall> faelle = {
      {"no end marker", ersetze("%%EOF", "%%EOX"), "Invalid File"},
      {"empty", "", "Invalid File"},
      {"no number before end marker", ersetze(x + "\n%%EOF", "\n%%EOF"), "Invalid File"},
      {"table offset into an object", ersetze(x + "\n%%EOF", "15\n%%EOF"), "xref not found"},
      {"table offset past the end", ersetze(x + "\n%%EOF", "99999999\n%%EOF"), "xref not found"},
      {"startxref is no table", ersetze(x + "\n%%EOF", std::to_string(gut.rfind("startxref")) + "\n%%EOF"),
       "xref not found"},
      {"no trailer keyword", ersetze("trailer", "trailor"), "trailer not found"},
      {"prev past the end", ersetze("/Size 9", "/Prev 4000000000/Size 9"), "xref not found"},
      {"count beyond the file", ersetze("0 9\n", "0 8000000\n"), "Invalid File"},
      {"broken entry", ersetze(" 00000 n\r\n", " 00000 x\r\n"), "Invalid File"},
      {"no root", ersetze("/Root 1 0 R", "/Rooo 1 0 R"), "Invalid File"},
      {"encrypted", ersetze("/Size 9", "/Encrypt 5 0 R/Size 9"), "Invalid File"},
      {"catalogue without pages", ersetze("/Pages 2 0 R>>", "/Pagez 2 0 R>>"), "Invalid File"},
      {"cross-reference stream",
       "%PDF-1.5\n1 0 obj\n<</Type/XRef/Size 2/W[1 2 1]/Length 0>>\nstream\n\nendstream\nendobj\nstartxref\n9\n%%EOF\n",
       "xref not found"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(fehlertext(f.bytes), f.text) << f.name;
}

TEST(Eingabedatei, BrokenPageTreeGivesFewerPages) {
  PdfBau b;
  b.obj(1, "<</Type/Catalog/Pages 2 0 R>>");
  // a node listing itself, a missing object, a node nesting back to the root, and a page twice
  b.obj(2, "<</Type/Pages/Kids[2 0 R 3 0 R 99 0 R 4 0 R 3 0 R]/Count 5>>");
  b.obj(3, "<</Type/Page/Parent 2 0 R/Contents 5 0 R>>");
  b.obj(4, "<</Type/Pages/Kids[2 0 R 6 0 R]/Count 1>>");
  b.obj(5, "<</Length 0>>\nstream\n\nendstream");
  b.obj(6, "<</Type/Page/Parent 4 0 R/Contents 5 0 R>>");
  b.tabelle({0, 1, 2, 3, 4, 5, 6}, "", 7);
  // The walk takes 3, drops the root named again and the missing 99, then goes into 4, where the
  // root is dropped once more and 6 is taken. The second 3 adds nothing, and the /Count of 5 does
  // not decide the result.
  TKPInputFile f;
  f.Read(b.text);
  EXPECT_EQ(f.PageObjects, (std::vector<uint32_t>{3, 6}));
}

TEST(Eingabedatei, ImportsPages) {
  PdfBau b = grunddatei();
  const int64_t x1 = b.tabellen.back();
  // 9: no resources, no box anywhere; 11: LZW filter in mixed case; 13: two streams, one compressed
  b.obj(9, "<</Type/Page/Contents 10 0 R>>");
  b.strom(10, "", "q Q");
  b.obj(11, "<</Type/Page/Contents[12 0 R]>>");
  b.strom(12, "/Filter[/LzwDecode]", "xx");
  b.obj(13, "<</Type/Page/Contents[14 0 R 15 0 R]/Resources<<>>>>");
  b.strom(14, "", "q");
  std::string z(64, '\0');
  // zl goes in as the room available and comes back as the compressed length. Without the resize
  // below, the stream would carry the unused zero bytes.
  uLongf zl = uLongf(z.size());
  const std::string klar = "Q 1 g";
  compress(reinterpret_cast<Bytef*>(z.data()), &zl, reinterpret_cast<const Bytef*>(klar.data()), uLong(klar.size()));
  z.resize(zl);
  b.strom(15, "/Filter/FlateDecode", z);
  b.obj(16, "<</Type/Page/Resources 5 0 R>>");
  // Lists only the new objects; 1 to 8 are reached through /Prev.
  b.tabelle({0, 9, 10, 11, 12, 13, 14, 15, 16}, "/Prev " + std::to_string(x1), 17);
  TKPInputFile f;
  f.Read(b.text);

  // With false the page object stays in later copies; true, as used further down, adds a range
  // that leaves it out.
  auto s3 = f.ImportPage(3, false);
  EXPECT_EQ(s3.Resources, "5 0 R");
  EXPECT_EQ(s3.ResourcesObject, 5u);
  EXPECT_EQ(s3.MediaBox, (std::array<double, 4>{0, 0, 595.5, 842}));
  EXPECT_EQ(s3.Content, kInhalt3);
  EXPECT_EQ(s3.Filter, "");

  auto s6 = f.ImportPage(6, false);
  EXPECT_EQ(s6.Resources, "<</ProcSet[/PDF/Text]/Font<<>>>>");
  EXPECT_EQ(s6.ResourcesObject, 0u);
  EXPECT_EQ(s6.MediaBox, (std::array<double, 4>{0, 0, 300, 400}));  // from the page tree node
  EXPECT_EQ(s6.Content, kInhalt6);                                   // indirect length

  auto s9 = f.ImportPage(9, false);
  EXPECT_EQ(s9.Resources, "<< >>");
  // With no box on the page or above it, the size falls back to letter format in points.
  EXPECT_EQ(s9.MediaBox, (std::array<double, 4>{0, 0, 612, 792}));
  EXPECT_EQ(s9.Content, "q Q");

  auto s13 = f.ImportPage(13, false);
  // A line break follows each part, so the last operator of one stream cannot run into the first
  // of the next. The compressed part has been unpacked, hence no filter remains.
  EXPECT_EQ(s13.Content, "q\nQ 1 g\n");
  EXPECT_EQ(s13.Filter, "");

  try {
    f.ImportPage(11, true);
    ADD_FAILURE() << "LZW accepted";
  } catch (const EKPPDFError& e) {
    EXPECT_STREQ(e.what(), "LZWDecode is not supported!");
  }
  EXPECT_THROW(f.ImportPage(16, true), EKPPDFError);  // no /Contents
  EXPECT_EQ(f.Ranges.size(), 1u);                     // failed imports leave nothing out
}

TEST(Eingabedatei, CopyLeavesOutRangesAndShiftsOffsets) {
  const PdfBau b = grunddatei();
  TKPInputFile f;
  f.Read(b.text);
  f.ImportPage(3, true);
  ASSERT_EQ(f.Ranges.size(), 2u);
  EXPECT_EQ(f.Ranges[0].Object, 3u);
  EXPECT_EQ(f.Ranges[0].Start, b.off.at(3));
  // Object 4 follows directly, so the range takes in object 3 up to and including the line break
  // after endobj.
  EXPECT_EQ(f.Ranges[0].End, b.off.at(4));

  std::ostringstream out;
  const auto c = f.CopyTo(out);
  const std::string t = out.str();
  EXPECT_EQ(int64_t(t.size()), c.Written);
  // The removed page leaves an empty dictionary under its number, so references to 3 still find an
  // object. Object 3 takes 98 bytes and this text 21, which makes gespart 77.
  const std::string leer = "3 0 obj\r<< >>\rendobj\r";
  const int64_t gespart = (b.off.at(4) - b.off.at(3)) - int64_t(leer.size());
  EXPECT_EQ(c.Written, b.tabellen.back() - gespart);  // old table and trailer left out
  EXPECT_EQ(t.find("startxref"), std::string::npos);
  EXPECT_EQ(t.compare(size_t(c.Offsets[3]), leer.size(), leer), 0);
  // Objects in front of the removed range keep their place; those behind it move forward by
  // gespart.
  for (int n : {1, 2}) EXPECT_EQ(c.Offsets[size_t(n)], b.off.at(n));
  for (int n : {4, 5, 6, 7, 8}) {
    EXPECT_EQ(c.Offsets[size_t(n)], b.off.at(n) - gespart) << n;
    EXPECT_EQ(t.compare(size_t(c.Offsets[size_t(n)]), 6, std::to_string(n) + " 0 ob"), 0) << n;
  }

  // with a new table over the shifted offsets the output is a sound file
  if (!qpdfDa()) GTEST_SKIP() << "qpdf missing";
  // (the page tree is written anew without the left-out page, as the device does)
  std::string neu = t;
  std::vector<int64_t> o = c.Offsets;
  // The new page tree is appended and entry 2 is pointed at it. The old object 2 stays in the
  // bytes but nothing leads to it any more.
  o[2] = int64_t(neu.size());
  neu += "2 0 obj\n<</Type/Pages/Kids[6 0 R]/Count 1/MediaBox[0 0 300 400]>>\nendobj\n";
  const int64_t x = int64_t(neu.size());
  neu += "xref\n0 9\n" + PdfBau::eintrag(0, 'f');
  for (int n = 1; n < 9; ++n) neu += PdfBau::eintrag(o[size_t(n)], 'n');
  neu += "trailer\n<</Size 9/Root 1 0 R>>\nstartxref\n" + std::to_string(x) + "\n%%EOF\n";
  const auto pfad = tempdatei("kopie.pdf");
  std::ofstream(pfad, std::ios::binary) << neu;
  const std::string cmd = "qpdf --check '" + pfad.string() + "' >/dev/null 2>&1";
  // qpdf returns 0 only without errors and warnings, so a single wrong offset is enough to fail.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  // After a failure the file is kept for inspection.
  if (!HasFailure()) std::filesystem::remove(pfad);
}

TEST(Eingabedatei, ReadsQpdfOutput) {
  if (!qpdfDa()) GTEST_SKIP() << "qpdf missing";
  const auto ein = tempdatei("q_ein.pdf");
  const auto klassisch = tempdatei("q_klassisch.pdf");
  const auto strom = tempdatei("q_strom.pdf");
  std::ofstream(ein, std::ios::binary) << grunddatei().text;
  // The qdf form writes streams uncompressed, which lets the test search the page content for "re
  // f". Object streams, as in the second command, require a cross-reference stream.
  const std::string a = "qpdf --qdf --object-streams=disable '" + ein.string() + "' '" + klassisch.string() + "'";
  const std::string b = "qpdf --object-streams=generate '" + ein.string() + "' '" + strom.string() + "'";
  ASSERT_EQ(std::system(a.c_str()), 0);
  ASSERT_EQ(std::system(b.c_str()), 0);
  TKPInputFile f;
  ASSERT_TRUE(f.Open(klassisch.string()));
  ASSERT_EQ(f.PageCount(), 2);
  EXPECT_EQ(f.ImportPage(f.PageObjects[0], false).Content.find("re f") != std::string::npos, true);
  // cross-reference streams are not read
  try {
    f.Open(strom.string());
    ADD_FAILURE() << "xref stream accepted";
  } catch (const EKPPDFError& e) {
    EXPECT_STREQ(e.what(), "xref not found");
  }
  for (const auto& p : {ein, klassisch, strom}) std::filesystem::remove(p);
}

}  // namespace
