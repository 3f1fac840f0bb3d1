/*
 * Checks the PDF text that the resource table and the pattern helpers produce, down to spaces and
 * line ends, and then lets external tools judge a whole document built from them. A ResourceTable
 * collects object references under names and prints them as one dictionary. CreateHatch and
 * CreateTile return a PatternStreamText: its content becomes the stream, and PatternDictionary
 * turns the rest into the dictionary in front of it. The tests share no state. The rendering test
 * needs a POSIX shell with qpdf and pdftoppm and works in a temporary directory.
 */
#include "pdf/objects/ressourcen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kv::pdf;

TEST(ResourceTable, NamingAndDeduplication) {
    ResourceTable r;
    // Add calls for fonts and images return a number counted from 1, while the vector counts from
    // 0: font 2 is Fonts()[1] and is called F2.
    EXPECT_EQ(r.AddFont("5 0 R"), 1);
    EXPECT_EQ(r.AddFont("6 0 R"), 2);
    EXPECT_EQ(r.Fonts()[1].name, "F2");
    EXPECT_EQ(r.AddImage("7 0 R"), 1);
    // An image with its own name still uses up a number, so the next unnamed one is kpt3 and not
    // kpt2.
    EXPECT_EQ(r.AddImage("8 0 R", "Logo"), 2);
    EXPECT_EQ(r.AddImage("9 0 R"), 3);
    EXPECT_EQ(ResourceTable::ImageName(2, ""), "kpt2");
    EXPECT_EQ(ResourceTable::ImageName(2, "Logo"), "Logo");
    // one colour space and one pattern per name; the first one stays
    EXPECT_TRUE(r.AddColorSpace("C1", "10 0 R"));
    EXPECT_FALSE(r.AddColorSpace("C1", "11 0 R"));
    EXPECT_TRUE(r.AddPattern("tile2", "12 0 R"));
    EXPECT_TRUE(r.AddPattern("winbrush5_2200", "13 0 R"));
    EXPECT_FALSE(r.AddPattern("tile2", "14 0 R"));
    ASSERT_EQ(r.ColorSpaces().size(), 1u);
    EXPECT_EQ(r.ColorSpaces()[0].value, "10 0 R");
    ASSERT_EQ(r.Patterns().size(), 2u);
    EXPECT_TRUE(r.HasPattern("winbrush5_2200"));
    EXPECT_FALSE(r.HasColorSpace("C2"));

    // The refused references 11 0 R and 14 0 R must not turn up here. The comparison is exact, so
    // the two blanks after the C1 entry count as well.
    EXPECT_EQ(r.ObjectText(4),
              "4 0 obj\r\n<<\r\n"
              "/ProcSet [/PDF/Text/ImageC]\r\n"
              "/Font << /F1 5 0 R\r\n/F2 6 0 R >>\r\n"
              "/ColorSpace <<\r\n/C1 [/ICCBased 10 0 R]  /Brush[/Pattern/DeviceRGB]>>\r\n"
              "/Pattern <</tile2 12 0 R /winbrush5_2200 13 0 R >>\r\n"
              "/XObject << /kpt1 7 0 R\r\n/Logo 8 0 R\r\n/kpt3 9 0 R >>\r\n"
              ">>\r\nendobj\r\n");
}

TEST(ResourceTable, EntriesOnlyWhenPresent) {
    struct Case {
        bool font, colour, pattern, image;
        const char* body;
    } cases[] = {
        {false, false, false, false, "/ProcSet [/PDF/Text/ImageC]\r\n"},
        {false, false, false, true, "/ProcSet [/PDF/Text/ImageC]\r\n/XObject << /kpt1 3 0 R >>\r\n"},
        {false, true, false, false,
         "/ProcSet [/PDF/Text/ImageC]\r\n/ColorSpace <<\r\n/C1 [/ICCBased 2 0 R]  >>\r\n"},
        {false, false, true, false,
         "/ProcSet [/PDF/Text/ImageC]\r\n/ColorSpace <<\r\n/Brush[/Pattern/DeviceRGB]>>\r\n"
         "/Pattern <</tile1 4 0 R >>\r\n"},
        {true, false, false, false, "/ProcSet [/PDF/Text/ImageC]\r\n/Font << /F1 1 0 R >>\r\n"},
    };
    // The fixed references 1 to 4 show in the output which Add call an entry came from. The /Brush
    // colour space follows the pattern and not the colour: the pattern row expects it without C1,
    // the colour row expects C1 without it.
    for (const auto& c : cases) {
        ResourceTable r;
        if (c.font) r.AddFont("1 0 R");
        if (c.colour) r.AddColorSpace("C1", "2 0 R");
        if (c.image) r.AddImage("3 0 R");
        if (c.pattern) r.AddPattern("tile1", "4 0 R");
        EXPECT_EQ(r.Body(), c.body);
    }
}

TEST(ResourceTable, ColorSpaceAndOutputIntents) {
    EXPECT_EQ(ColorSpaceDictionary(3), "/Alternate/DeviceRGB/N 3");
    EXPECT_EQ(OutputIntentsText("", "", ""), "[]");
    // Only the sRGB profile is given, so the built-in /Info text is used. With a custom profile
    // the first argument supplies the text up to the /S entry, and the second the reference.
    EXPECT_EQ(OutputIntentsText("", "", "8 0 R"),
              "[<</Info(sRGB IEC61966-2.1)/S/GTS_PDFA1/OutputConditionIdentifier(Custom)/OutputCondition()"
              "/DestOutputProfile 8 0 R/Type/OutputIntent/RegistryName()>>]");
    // a custom profile wins over the sRGB one
    EXPECT_EQ(OutputIntentsText("/Info(Mein Profil)/S/GTS_PDFA1", "9 0 R", "8 0 R"),
              "[<</Info(Mein Profil)/S/GTS_PDFA1/OutputConditionIdentifier(Custom)/OutputCondition()"
              "/DestOutputProfile  9 0 R/Type/OutputIntent/RegistryName()>>]");
}

TEST(PatternStream, Hatches) {
    // The cell is 100 by 100 units and the matrix scales it by size / 15: 30 gives 2, 7.5 gives
    // 0.500 and 20 gives 1.333. Whole factors are written without decimals, others with three.
    // Style 17 draws the same cross as style 5.
    struct Case {
        double size;
        int style;
        const char* matrix;
        const char* content;
    } cases[] = {
        {15, 0, "[1 0.0 0.0 1 0.0 0.0]", "1 w 0 50 m 100 50 l S "},
        {30, 1, "[2 0.0 0.0 2 0.0 0.0]", "1 w 0 0 m 0 100 l S "},
        {7.5, 2, "[0.500 0.0 0.0 0.500 0.0 0.0]", "1 w 100 0 m 0 100 l S "},
        {20, 3, "[1.333 0.0 0.0 1.333 0.0 0.0]", "1 w 0 0 m 100 100 l S "},
        {15, 4, "[1 0.0 0.0 1 0.0 0.0]", "1 w 0 50 m 100 50 l 50 0 m 50 100 l S"},
        {15, 5, "[1 0.0 0.0 1 0.0 0.0]", "1 w 0 0 m 100 100 l 1 w 100 0 m 0 100 l S "},
        {15, 17, "[1 0.0 0.0 1 0.0 0.0]", "1 w 0 0 m 100 100 l 1 w 100 0 m 0 100 l S "},
        // tiny and negative sizes keep a non-singular matrix
        {0, 0, "[0.001 0.0 0.0 0.001 0.0 0.0]", "1 w 0 50 m 100 50 l S "},
        {-4, 0, "[0.001 0.0 0.0 0.001 0.0 0.0]", "1 w 0 50 m 100 50 l S "},
    };
    for (const auto& c : cases) {
        PatternStreamText p = CreateHatch(c.size, c.style);
        EXPECT_EQ(p.matrix, c.matrix) << c.size;
        EXPECT_EQ(p.content, c.content) << c.style;
        // PaintType 2 is an uncoloured pattern: the hatch sets no colour itself and takes it from
        // the operands of scn on the page.
        EXPECT_EQ(PatternDictionary(p, ""),
                  std::string("/Type/Pattern/PatternType 1/TilingType 1/PaintType 2/BBox [0 0 100 100]"
                              "/XStep 100/YStep 100/Matrix ") +
                      c.matrix + "/Resources << >>");
    }
}

TEST(PatternStream, ImageTiles) {
    // The image number counts from 1 and must not exceed count, so with three images both 0 and 4
    // are missing. Flags of 0 give a coloured tile scaled by 5; flags 4 and 1 together give an
    // uncoloured one at scale 1.
    struct Case {
        int number, count;
        uint32_t flags;
        const char* dict;
        const char* content;
    } cases[] = {
        {2, 3, 0,
         "/Type/Pattern/PatternType 1/TilingType 1/PaintType 1/BBox [0 0 8 8]/XStep 1/YStep 1"
         "/Matrix [5 0 0 5 0 0]/Resources << /XObject << /kpt2 12 0 R>> >>",
         "1 0 0 1 0 0 cm /kpt2 Do"},
        {2, 3, 4 | 1,
         "/Type/Pattern/PatternType 1/TilingType 1/PaintType 2/BBox [0 0 8 8]/XStep 1/YStep 1"
         "/Matrix [1 0 0 1 0 0.0]/Resources << /XObject << /kpt2 12 0 R>> >>",
         "1 0 0 1 0 0 cm /kpt2 Do"},
        // missing image: uncoloured and empty, never a reference to nothing
        {4, 3, 0,
         "/Type/Pattern/PatternType 1/TilingType 1/PaintType 2/BBox [0 0 8 8]/XStep 1/YStep 1"
         "/Matrix [1 0 0 1 0 0.0]/Resources << >>",
         ""},
        {0, 3, 0,
         "/Type/Pattern/PatternType 1/TilingType 1/PaintType 2/BBox [0 0 8 8]/XStep 1/YStep 1"
         "/Matrix [1 0 0 1 0 0.0]/Resources << >>",
         ""},
    };
    for (const auto& c : cases) {
        PatternStreamText p = CreateTile(c.number, c.count, c.flags, "8 8");
        // The reference is passed in each case, but the dictionary may name it only if the tile
        // draws an image.
        EXPECT_EQ(PatternDictionary(p, "12 0 R"), c.dict) << c.number;
        EXPECT_EQ(p.content, c.content) << c.number;
    }
}

namespace {

// Small file of one page filled with a hatch pattern, laid out by hand.
std::string hatchDocument(double size) {
    std::vector<std::string> objs;
    ResourceTable r;
    PatternStreamText hatch = CreateHatch(size, 5);
    // The name must match the one in the page content below, and the reference must match the
    // number of the pattern object, 5.
    r.AddPattern("winbrush5_33", "5 0 R");
    // The pattern has no colour of its own, so scn takes three RGB operands before its name.
    // /Brush is the colour space that the table adds once it holds a pattern.
    const std::string content = "/Brush cs 0 0 0 /winbrush5_33 scn 0 0 200 200 re f";
    objs.push_back("1 0 obj\r\n<</Type/Catalog/Pages 2 0 R>>\r\nendobj\r\n");
    objs.push_back("2 0 obj\r\n<</Type/Pages/Kids [3 0 R]/Count 1>>\r\nendobj\r\n");
    objs.push_back("3 0 obj\r\n<</Type/Page/Parent 2 0 R/MediaBox [0 0 200 200]/Resources 4 0 R"
                   "/Contents 6 0 R>>\r\nendobj\r\n");
    objs.push_back(r.ObjectText(4));
    // Length counts the content alone, without the line break in front of endstream.
    objs.push_back("5 0 obj\r\n<<" + PatternDictionary(hatch, "") + "/Length " +
                   std::to_string(hatch.content.size()) + " >>\r\nstream\r\n" + hatch.content +
                   "\r\nendstream\r\nendobj\r\n");
    objs.push_back("6 0 obj\r\n<</Length " + std::to_string(content.size()) + " >>\r\nstream\r\n" + content +
                   "\r\nendstream\r\nendobj\r\n");
    std::string f = "%PDF-1.4\r\n";
    std::vector<size_t> offs;
    for (const auto& o : objs) {
        // The offset is taken before the object is appended, so it points to the object's first
        // byte; the first one is 10, just after the header line. Objects must be pushed in the
        // order of their numbers, because the table below numbers them by position.
        offs.push_back(f.size());
        f += o;
    }
    const size_t xref = f.size();
    // Entry 0, the head of the free list, comes on top of the six objects, hence a size of 7.
    f += "xref\r\n0 " + std::to_string(objs.size() + 1) + "\r\n0000000000 65535 f\r\n";
    for (size_t o : offs) {
        char buf[32];
        // A cross-reference entry is exactly 20 bytes long, line end included, because readers
        // reach it by multiplying.
        std::snprintf(buf, sizeof buf, "%010zu 00000 n\r\n", o);
        f += buf;
    }
    f += "trailer\r\n<</Size " + std::to_string(objs.size() + 1) + "/Root 1 0 R>>\r\nstartxref\r\n" +
         std::to_string(xref) + "\r\n%%EOF\r\n";
    return f;
}

}  // namespace

TEST(PatternStream, HatchedPageIsValidAndRenders) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("kv_ressourcen_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path pdf = dir / "hatch.pdf";
    for (double size : {15.0, 0.0}) {
        {
            // The inner block closes the stream, so the file is completely written before the
            // tools open it.
            std::ofstream o(pdf, std::ios::binary | std::ios::trunc);
            o << hatchDocument(size);
        }
        const std::string q = "qpdf --check '" + pdf.string() + "' >'" + (dir / "qpdf.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(q.c_str()), 0) << size;
        const std::string render = "pdftoppm -r 72 -gray -singlefile '" + pdf.string() + "' '" +
                                   (dir / "p").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        ASSERT_EQ(std::system(render.c_str()), 0) << size;
        // The renderer can report a problem and still exit with 0, so its error output has to be
        // empty too.
        std::ifstream err(dir / "err.txt");
        std::string errText((std::istreambuf_iterator<char>(err)), {});
        EXPECT_EQ(errText, "") << size;
        // Size 0 leaves a scale of 0.001 and a cell of 0.1 units, far below one pixel, so only
        // acceptance by the tools is checked.
        if (size == 0.0) continue;
        // The page shows the hatch: some dark and more light pixels.
        std::ifstream img(dir / "p.pgm", std::ios::binary);
        std::string magic;
        int w = 0, h = 0, maxv = 0;
        img >> magic >> w >> h >> maxv;
        // One whitespace byte separates the header from the pixels; left unread, it would make pix
        // one byte too long.
        img.get();
        std::string pix((std::istreambuf_iterator<char>(img)), {});
        ASSERT_EQ(magic, "P5");
        // At 72 dpi one unit is one pixel, so the page of 200 by 200 units gives 40,000 bytes of
        // grey.
        ASSERT_EQ(pix.size(), static_cast<size_t>(w) * h);
        size_t dark = 0, light = 0;
        for (unsigned char c : pix) (c < 128 ? dark : light)++;
        EXPECT_GT(dark, 0u);
        EXPECT_GT(light, dark);
    }
    fs::remove_all(dir);
}
