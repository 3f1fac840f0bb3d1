// The installed font table: file kinds, style words of face names, full
// names read from TrueType files, lookups in both directions and the
// installed fonts as fontconfig lists them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/fonts/kxfonts.h"
#include "platform/freetypefonts.h"

namespace c9f_fonttable {
using namespace kv::cad;

// The four numbers stand in the order in which a name record stores them. NameId 4 is the full
// name and 1 the family name.
struct C9fNameRecord {
  uint16_t Platform, Encoding, Language, NameId;
  std::string Text;  // ASCII; stored as UTF-16 big-endian for platforms 0 and 3
};

// TrueType numbers are big-endian, so the high byte goes first: 0x1234 is stored as 12 34.
void c9fPut16(std::vector<uint8_t>& B, uint16_t V) {
  B.push_back(uint8_t(V >> 8));
  B.push_back(uint8_t(V));
}
void c9fPut32(std::vector<uint8_t>& B, uint32_t V) {
  c9fPut16(B, uint16_t(V >> 16));
  c9fPut16(B, uint16_t(V));
}

// A font file with nothing but an offset table, a directory of two tables
// ("head" and "name") and the name table.
// Gap: bytes between the directory and the name table.
std::vector<uint8_t> c9fFontWithNames(const std::vector<C9fNameRecord>& Records, uint32_t Gap = 0) {
  // The texts are collected apart from the records because they follow all of them in the table,
  // and each record refers to its text by an offset into this block.
  std::vector<uint8_t> strings;
  std::vector<uint8_t> table;
  c9fPut16(table, 0);
  c9fPut16(table, uint16_t(Records.size()));
  // Start of the texts: a header of 6 bytes plus 12 per record, so 30 for two records.
  c9fPut16(table, uint16_t(6 + 12 * Records.size()));
  for (const auto& r : Records) {
    std::vector<uint8_t> text;
    for (char c : r.Text) {
      // The zero is the high byte of a UTF-16 unit, which is enough because Text is ASCII. "Arial"
      // takes 10 bytes this way and 5 for platform 1.
      if (r.Platform == 0 || r.Platform == 3) text.push_back(0);
      text.push_back(uint8_t(c));
    }
    c9fPut16(table, r.Platform);
    c9fPut16(table, r.Encoding);
    c9fPut16(table, r.Language);
    c9fPut16(table, r.NameId);
    c9fPut16(table, uint16_t(text.size()));
    // The size before appending is this text's offset, so the insert has to come after it. Offsets
    // and lengths are 16 bits wide; the largest case here, with 1502 records, needs about 34000
    // bytes of text and still fits.
    c9fPut16(table, uint16_t(strings.size()));
    strings.insert(strings.end(), text.begin(), text.end());
  }
  table.insert(table.end(), strings.begin(), strings.end());
  std::vector<uint8_t> file;
  // Version 1.0, then a count of two tables and three search fields left at zero.
  c9fPut32(file, 0x00010000);
  c9fPut16(file, 2);
  c9fPut16(file, 0);
  c9fPut16(file, 0);
  c9fPut16(file, 0);
  // 12 bytes of offset table and two directory entries of 16 bytes put the name table at 44, plus
  // the gap.
  const uint32_t nameAt = 12 + 2 * 16 + Gap;
  for (const char* tag : {"head", "NAME"}) {
    file.insert(file.end(), tag, tag + 4);
    // The checksum is left at zero, so a reader that verified it would reject these files.
    c9fPut32(file, 0);
    c9fPut32(file, tag[0] == 'h' ? 0 : nameAt);
    c9fPut32(file, tag[0] == 'h' ? 0 : uint32_t(table.size()));
  }
  // Fills the gap with zeros so that the table really begins at nameAt.
  file.resize(file.size() + Gap, 0);
  file.insert(file.end(), table.begin(), table.end());
  return file;
}

std::string c9fFullName(const std::vector<uint8_t>& Bytes) {
  return ReadTrueTypeFullNameFromBytes(Bytes.data(), Bytes.size());
}

// Asks the platform's font provider for the file of an installed face. The result is empty if
// nothing was resolved, so callers that need a path must check it.
std::string c9fInstalledPath(const char* Face, bool Bold) {
  kv::platform::FreeTypeFontProvider provider;
  kv::platform::LogFont f;
  f.lfFaceName = Face;
  f.lfWeight = Bold ? 700 : 400;
  auto r = provider.resolve(f);
  return r ? r->path : std::string();
}

TEST(C9fFontNames, FileKindsAndStyleWords) {
  // Only the last extension counts, in any letter case: "a.ttf.bak" gives 0, as do names with no
  // extension or an unlisted one.
  struct Kind {
    const char* File;
    int32_t Expected;
  } kinds[] = {{"arial.ttf", 1}, {"C:\\Fonts\\CAMBRIA.TTC", 2}, {"modern.Fon", 3}, {"simplex.shx", 4},
               {"font.otf", 0},  {"noextension", 0},           {"", 0},           {"a.ttf.bak", 0}};
  for (const auto& k : kinds) EXPECT_EQ(GetFontFileType(k.File), k.Expected) << k.File;

  // Style is a sum, 1 for bold and 2 for italic, in whichever order the words stand. A style word
  // has to be a word of its own, so "Boldface" stays whole. "(TrueType)" is removed here only when
  // two spaces precede it.
  struct Face {
    const char* Name;
    const char* Stripped;
    int32_t Style;
  } faces[] = {{"Arial Bold", "Arial", 1},
               {"Arial Italic", "Arial", 2},
               {"Arial Bold Italic", "Arial", 3},
               {"Times New Roman Italic Bold", "Times New Roman", 3},
               {"Courier New  (TrueType)", "Courier New", 0},
               {"Arial (TrueType)", "Arial (TrueType)", 0},
               {"Boldface", "Boldface", 0},
               {"Arial", "Arial", 0},
               {"", "", 0}};
  for (const auto& f : faces) {
    EXPECT_EQ(StripFontStyleSuffix(f.Name), f.Stripped) << f.Name;
    EXPECT_EQ(GetFontStyleFromName(f.Name), f.Style) << f.Name;
  }
}

TEST(C9fFontNames, FullNamePrefersEnglishWindowsRecords) {
  // The English Windows record (3, 1, 1033) wins wherever it stands in the list; another language
  // is used only if there is none. An empty name is passed over in favour of a later one, and a
  // family name never replaces a missing full name.
  struct Case {
    std::vector<C9fNameRecord> Records;
    const char* Expected;
  } cases[] = {
      {{{1, 0, 0, 4, "Mac Name"}, {3, 1, 1033, 4, "Windows Name"}}, "Windows Name"},
      {{{3, 1, 1031, 4, "Deutsch"}, {3, 1, 1033, 4, "English"}, {3, 1, 1036, 4, "Francais"}}, "English"},
      {{{3, 1, 1031, 4, "Deutsch"}}, "Deutsch"},
      {{{3, 1, 1033, 1, "Family"}, {3, 1, 1033, 4, ""}, {3, 1, 1033, 4, "Full"}}, "Full"},
      {{{3, 10, 1033, 4, "Wide"}}, ""},  // an encoding that is not read
      {{{3, 1, 1033, 1, "Family only"}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c9fFullName(c9fFontWithNames(c.Records)), c.Expected) << c.Expected;

  // Cut anywhere, the file gives no name or the whole name, never a crash.
  std::vector<uint8_t> whole = c9fFontWithNames({{3, 1, 1033, 4, "Arial Bold"}});
  // The name's text ends the file, so even the longest cut, one byte short, damages it. A
  // shortened name would be wrong, hence the empty string at each length.
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
    EXPECT_EQ(c9fFullName(cut), "") << n;
  }
  EXPECT_EQ(c9fFullName(whole), "Arial Bold");
  std::vector<uint8_t> version2 = whole;
  // Byte 1 belongs to the big-endian version number, which turns from 0x00010000 into 0x00020000
  // and is then refused.
  version2[1] = 2;
  EXPECT_EQ(c9fFullName(version2), "");
  EXPECT_EQ(ReadTrueTypeFullName("/nonexistent/font.ttf"), "");

  std::string bold = c9fInstalledPath("Liberation Sans", true);
  // The rest needs the Liberation fonts to be installed; stop here if the path is empty.
  ASSERT_FALSE(bold.empty());
  EXPECT_EQ(ReadTrueTypeFullName(bold), "Liberation Sans Bold");
}

// A font file read from disk gives the name its bytes give: with the name
// table far from the directory, with name records and texts spread over
// more than the reader takes in one read, and cut short anywhere.
TEST(C9fFontNames, AFileGivesTheNameItsBytesGive) {
  // 1500 family records push both full names to the end, so the reader must go through the whole
  // list. The German name comes before the English one, so taking the first full name would fail.
  std::vector<C9fNameRecord> viele;
  for (int i = 0; i < 1500; ++i) viele.push_back({3, 1, 1031, 1, "Familie " + std::to_string(i)});
  viele.push_back({3, 1, 1031, 4, "Deutscher Name"});
  viele.push_back({3, 1, 1033, 4, "English Name"});
  struct Fall {
    const char* Name;
    std::vector<uint8_t> Datei;
    const char* Erwartet;
  };
  const Fall faelle[] = {
      {"small", c9fFontWithNames({{3, 1, 1033, 4, "Arial Bold"}}), "Arial Bold"},
      {"name table far away", c9fFontWithNames({{3, 1, 1033, 4, "Arial Bold"}}, 70000), "Arial Bold"},
      {"many records", c9fFontWithNames(viele, 5000), "English Name"},
  };
  const std::filesystem::path pfad = std::filesystem::temp_directory_path() / "c9f_fontname_test.ttf";
  // Writes the first N bytes. Truncating matters, because each cut reuses the path of a longer
  // file whose tail would otherwise remain.
  auto schreiben = [&](const std::vector<uint8_t>& B, std::size_t N) {
    std::ofstream o(pfad, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(B.data()), std::streamsize(N));
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    schreiben(f.Datei, f.Datei.size());
    EXPECT_EQ(ReadTrueTypeFullName(pfad.string()), f.Erwartet);
    EXPECT_EQ(c9fFullName(f.Datei), f.Erwartet);
    // 11 ends inside the 12-byte offset table, 40 inside the directory, which ends at 44, and size
    // - 1 takes the last byte of the wanted name. The fractions fall at differing places depending
    // on the gap and the number of records.
    for (std::size_t n : {std::size_t(0), std::size_t(11), std::size_t(40), f.Datei.size() / 3, f.Datei.size() / 2,
                          f.Datei.size() - 1}) {
      schreiben(f.Datei, n);
      EXPECT_EQ(ReadTrueTypeFullName(pfad.string()), "") << "cut at " << n;
    }
  }
  std::filesystem::remove(pfad);
}

// Replaces the reader of font resources, so the table can be tested without real collections. It
// gives fixed faces with one repeated, throws for one path and returns no faces for others.
std::vector<TkxTableFonts::TkxFontResourceFace> c9fCollectionFaces(const std::string& Path) {
  if (Path.find("cambria.ttc") != std::string::npos)
    return {{"Cambria", 400, false}, {"Cambria Math", 400, false}, {"Cambria Math", 400, false}, {"Cambria", 700, true}};
  if (Path.find("throws") != std::string::npos) throw std::runtime_error("unreadable");
  return {};
}

// Gives each test a fresh table and a folder that holds a single font file, arialbd.ttf. The
// process id in the folder name keeps parallel runs apart.
class C9fFontTable : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = std::filesystem::temp_directory_path() / ("c9f_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    std::vector<uint8_t> font = c9fFontWithNames({{1, 0, 0, 4, "Arial Bold Mac"}, {3, 1, 1033, 4, "Arial Bold"}});
    std::ofstream(Folder / "arialbd.ttf", std::ios::binary).write(reinterpret_cast<const char*>(font.data()),
                                                                  std::streamsize(font.size()));
    // Folder and reader are set before the test body runs, since BuildFrom fills the table only
    // once. The folder is passed with its closing slash.
    Table.SetFontsFolder(Folder.string() + "/");
    Table.SetResourceReader(c9fCollectionFaces);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::filesystem::path Folder;
  TkxTableFonts Table;
};

TEST_F(C9fFontTable, FacesAndFilesInBothDirections) {
  // The values cover a readable font, an entry to be skipped, a collection, a reader that throws,
  // a bitmap font and a file that is not in the folder.
  Table.BuildFrom({
      {"Arial Bold (TrueType)", "arialbd.ttf", true},
      {"Kaputt (TrueType)", "", false},  // data that is no file name
      {"Cambria & Cambria Math (TrueType)", "/fonts/cambria.ttc", true},
      {"Kaputt Auch (TrueType)", "throws.ttf", true},
      {"Modern (All res)", "modern.fon", true},
      {"Verloren (TrueType)", "missing.ttf", true},
  });
  // Collection faces: one entry per differing name, all with the same file.
  std::vector<std::string> faces, files;
  for (int32_t i = 0; i < Table.Count(); ++i) {
    faces.push_back(Table.FaceAt(i));
    files.push_back(Table.FileAt(i));
  }
  // Entries keep the order of the values. The repeated "Cambria Math" appears once, and weight 700
  // with italic turns "Cambria" into "Cambria Bold Italic". The file whose reader throws adds
  // nothing and does not stop the build, while the missing one keeps its value name without the
  // suffix.
  EXPECT_EQ(faces, (std::vector<std::string>{"Arial Bold", "Cambria", "Cambria Math", "Cambria Bold Italic",
                                             "Modern", "Verloren"}));
  // Only the file name is stored: "/fonts/cambria.ttc" becomes "cambria.ttc".
  EXPECT_EQ(files, (std::vector<std::string>{"arialbd.ttf", "cambria.ttc", "cambria.ttc", "cambria.ttc",
                                             "modern.fon", "missing.ttf"}));

  // Lookups ignore letter case in both directions and return the stored spelling.
  EXPECT_EQ(Table.FaceOfFile("ARIALBD.TTF"), "Arial Bold");
  EXPECT_EQ(Table.FileOfFace("arial bold"), "arialbd.ttf");
  EXPECT_EQ(Table.FileOfFace("Cambria Math"), "cambria.ttc");
  // The type follows from the extension of the face's file, .ttc being 2 and .fon 3; an unknown
  // face gives 0.
  EXPECT_EQ(Table.FileTypeOfFace("Cambria Bold Italic"), 2);
  EXPECT_EQ(Table.FileTypeOfFace("Modern"), 3);
  EXPECT_EQ(Table.FileOfFace("Verloren"), "missing.ttf");
  // The whole name must match: "Arial" does not find "Arial Bold".
  EXPECT_EQ(Table.FileOfFace("Arial"), "");
  EXPECT_EQ(Table.FaceOfFile("arial.ttf"), "");
  EXPECT_EQ(Table.FileTypeOfFace("Nirgends"), 0);
  EXPECT_EQ(StripFontStyleSuffix(Table.FaceOfFile("arialbd.ttf")), "Arial");
  EXPECT_EQ(GetFontStyleFromName(Table.FaceOfFile("arialbd.ttf")), 1);
}

TEST_F(C9fFontTable, WithoutFontsFolderTheValueNamesCount) {
  // Clears the folder set by SetUp, so the names come from the values, with "(TrueType)" and outer
  // spaces removed.
  Table.SetFontsFolder("");
  Table.BuildFrom({{"Arial Bold (TrueType)", "arialbd.ttf", true}, {" Symbol ", "symbol.ttf", true}});
  EXPECT_EQ(Table.FileOfFace("Arial Bold"), "arialbd.ttf");
  EXPECT_EQ(Table.FaceOfFile("symbol.ttf"), "Symbol");
  // Filled once: a second build changes nothing.
  Table.BuildFrom({{"Other", "other.ttf", true}});
  EXPECT_EQ(Table.Count(), 2);
  EXPECT_EQ(Table.FileOfFace("Other"), "");
}

TEST(C9fInstalledFonts, LiberationAndDejaVuAreListed) {
  // These expectations hold only where the Liberation and DejaVu fonts are installed.
  EXPECT_EQ(GetFontFileName("Liberation Sans Bold"), "LiberationSans-Bold.ttf");
  EXPECT_EQ(GetFontFaceName("liberationsans-bold.ttf"), "Liberation Sans Bold");
  EXPECT_EQ(GetFontFaceName("DejaVuSans.ttf"), "DejaVu Sans");
  EXPECT_EQ(GetFaceFileType("DejaVu Sans"), 1);
  EXPECT_FALSE(NeedsFontSubstitute("Liberation Serif"));
  EXPECT_TRUE(NeedsFontSubstitute("simplex"));
  EXPECT_EQ(GetFontFileName("Keine Schrift"), "");

  struct Face {
    const char* Name;
    int32_t Expected;
  } faces[] = {{"DejaVu Sans", 1}, {"liberation mono", 1}, {"Arial", 1}, {"Times New Roman", 1},
               {"Keine Schrift", -1}, {"", -1}};
  for (const auto& f : faces) EXPECT_EQ(IsInstalledTrueTypeFace(f.Name), f.Expected) << f.Name;
}

TEST(C9fInstalledFonts, GlyphsOfTheirOwn) {
  TmvExtFont dejavu;
  dejavu.SetName("DejaVu Sans");
  EXPECT_TRUE(HasGlyph(dejavu, U'A'));
  EXPECT_TRUE(HasGlyph(dejavu, U'\u2205'));
  // U+10FFFD here and U+E123 below are private use code points, picked as characters these fonts
  // lack.
  EXPECT_FALSE(HasGlyph(dejavu, U'\U0010FFFD'));
  TmvExtFont liberation;
  liberation.SetName("Liberation Sans");
  EXPECT_TRUE(HasGlyph(liberation, U'\u00D8'));
  EXPECT_FALSE(HasGlyph(liberation, U'\uE123'));
}

TEST(C9fSpecialFolders, FontsFolderAndFolderNames) {
  std::string fonts;
  // An ASSERT because back() on an empty string would be undefined.
  ASSERT_TRUE(GetSpecialFolder(sfFonts, fonts));
  EXPECT_EQ(fonts.back(), '/');
  EXPECT_TRUE(DirectoryExists(fonts));
  EXPECT_EQ(ReadFontsFolder(), fonts);
  // The installed Liberation fonts lie below it.
  EXPECT_EQ(c9fInstalledPath("Liberation Sans", false).rfind(fonts, 0), 0u);

  // Several numbers share a name, such as 0 and 16 or 4 and 27, and numbers outside the known ones
  // fall back to "Desktop".
  struct Name {
    int32_t Folder;
    const char* Expected;
  } names[] = {{0, "Desktop"}, {16, "Desktop"}, {4, "PrintHood"}, {27, "PrintHood"}, {20, "Fonts"},
               {26, "AppData"}, {34, "History"}, {99, "Desktop"}, {-1, "Desktop"}};
  for (const auto& n : names) EXPECT_EQ(SpecialFolderName(n.Folder), n.Expected) << n.Folder;

  const char* saved = std::getenv("XDG_CACHE_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string savedValue = saved ? saved : "";
  const auto temp = std::filesystem::temp_directory_path();
  ::setenv("XDG_CACHE_HOME", temp.c_str(), 1);
  std::string cache;
  EXPECT_TRUE(GetSpecialFolder(sfCache, cache));
  EXPECT_EQ(cache, temp.string() + "/");
  ::setenv("XDG_CACHE_HOME", (temp / "c9f_gibt_es_nicht").c_str(), 1);
  // The folder does not exist, so the call fails and also clears the path left in cache by the
  // successful call.
  EXPECT_FALSE(GetSpecialFolder(sfCache, cache));
  EXPECT_EQ(cache, "");
  // The environment belongs to the whole process, so later tests would see the changed value. The
  // checks since the change are EXPECTs, which do not return early and skip this.
  if (saved) ::setenv("XDG_CACHE_HOME", savedValue.c_str(), 1);
  else ::unsetenv("XDG_CACHE_HOME");
  EXPECT_FALSE(GetSpecialFolder(33, cache));  // no cookie folder here
  EXPECT_FALSE(DirectoryExists(""));
}

}  // namespace c9f_fonttable
