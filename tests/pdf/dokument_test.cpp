// Catalog, page tree, pages and link annotations; a whole small document
// checked with qpdf and rendered with poppler.
#include "pdf/objects/dokument.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/pdf/pdfausgabe.h"
#include "shellwort.h"

using kv::testhilfe::shellwort;

using namespace kv::pdf;
using namespace std::string_literals;
using Ausgabe = kv::testhilfe::Pdfausgabe;

namespace {

std::vector<int> knotenGroessen(const std::string& t) {
    // "/Count n" of every child node (they carry /Parent)
    std::vector<int> g;
    // Matches child nodes only. They write /Count right after /Type/Pages, while a split root
    // writes /Kids first. [^>]* cannot cross the closing >> of a dictionary, so a flat root, which
    // has no /Parent, is not matched through a later object. One flat node thus gives an empty
    // list.
    std::regex re("/Type/Pages\r\n/Count (\\d+)\r\n[^>]*/Parent");
    for (auto it = std::sregex_iterator(t.begin(), t.end(), re); it != std::sregex_iterator(); ++it)
        g.push_back(std::stoi((*it)[1]));
    return g;
}

}  // namespace

TEST(PdfSeitenbaum, AufteilungInKnoten) {
    // The page counts sit on both sides of each limit. 110 pages still fit one flat node, 111
    // split into 100 and 11. A rest of 5 joins the last node (205 gives 100 and 105), a rest of 6
    // gets its own (206 gives 100, 100 and 6).
    struct Fall {
        int seiten;
        std::vector<int> knoten;  // empty: one flat node
    } faelle[] = {{1, {}}, {110, {}}, {111, {100, 11}}, {205, {100, 105}}, {206, {100, 100, 6}}};
    for (const auto& f : faelle) {
        Ausgabe dev;
        TKPPDFCatalog cat(&dev);
        for (int i = 0; i < f.seiten; ++i) cat.AddPage(new TKPPDFPage(&dev, &cat));
        // The tree is split only when it is written: until then even page 0 of 206 hangs directly
        // on the root. After WriteObject the last page's Parent is the last child node, as checked
        // at the end of the loop.
        EXPECT_EQ(cat.PageAt(0)->Parent, cat.Root.get());
        // PageAt counts from 0, so the page count itself is the first index out of range and gives
        // null.
        EXPECT_EQ(cat.PageAt(f.seiten), nullptr);
        cat.Root->WriteObject();
        const std::string t = dev.text();
        EXPECT_EQ(knotenGroessen(t), f.knoten) << f.seiten;
        size_t seitenObjekte = 0;
        // The line end in the search text keeps /Type/Pages from being counted as a page.
        for (size_t p = t.find("/Type/Page\r\n"); p != std::string::npos; p = t.find("/Type/Page\r\n", p + 1))
            ++seitenObjekte;
        EXPECT_EQ(seitenObjekte, static_cast<size_t>(f.seiten));
        if (f.knoten.empty()) {
            EXPECT_TRUE(t.starts_with("1 0 obj\r\n<<\r\n/Type/Pages\r\n/Count " + std::to_string(f.seiten) +
                                      "\r\n/Kids [ 2 0 R"))
                << t.substr(0, 80);
        } else {
            // the split root: kids before the total count
            std::regex root("^1 0 obj\r\n<<\r\n/Type/Pages\r\n/Kids \\[ [^\\]]*\\]\r\n/Count " +
                            std::to_string(f.seiten) + "\r\n>>\r\nendobj\r\n");
            EXPECT_TRUE(std::regex_search(t, root)) << t.substr(0, 200);
            EXPECT_EQ(cat.PageAt(f.seiten - 1)->Parent, cat.Root->Children.back().get());
        }
    }
}

TEST(PdfSeite, SerialisierungMitInhaltsstroemen) {
    Ausgabe dev;
    TKPPDFCatalog cat(&dev);
    TKPPDFString res(&dev, "");
    cat.Resources = &res;
    // Object numbers are handed out on first request. Asking here fixes the root at 1 and the
    // resources at 2, so the texts below can hold literal references: the first page becomes 3
    // with stream 4, the second 5 with streams 6 to 8.
    cat.Root->ObjectNumber();  // 1
    res.ObjectNumber();        // 2
    auto* eine = new TKPPDFPage(&dev, &cat);
    auto* drei = new TKPPDFPage(&dev, &cat);
    cat.AddPage(eine);
    cat.AddPage(drei);
    eine->AddContentStream(new TKPPDFStream(&dev, kpStreamContent));
    for (int i = 0; i < 3; ++i) drei->AddContentStream(new TKPPDFStream(&dev, kpStreamContent));
    drei->Rotation = 90;
    // 0 is a real key here and must appear in the output. The other page leaves the field alone
    // and writes no /StructParents.
    drei->StructParents = 0;
    drei->Width = 595.5f;
    drei->Height = 842;
    drei->ExtraKeys = "/Tabs/S";
    int flushes = 0;
    eine->OnFlush = [&] { ++flushes; };

    // A page with defaults: 612 x 792 points, no /Rotate, and its single stream as a plain
    // reference without an array or /Count. Only the page object comes out; the streams themselves
    // are not written by the page.
    eine->WriteObject();
    EXPECT_EQ(dev.text(),
              "3 0 obj\r\n<<\r\n/Type/Page\r\n/Parent 1 0 R\r\n/Resources 2 0 R\r\n"
              "/MediaBox [0 0 612.000 792.000]\r\n/Contents 4 0 R\r\n>>\r\nendobj\r\n");
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(eine->Contents.empty());  // freed after writing
    // Empties the collected text only. The numbering goes on, so the next page is object 5.
    dev.mem.str("");
    // Without this flag the streams would be gone after writing, as with the first page; the size
    // check below relies on it.
    drei->KeepContents = true;
    drei->WriteObject();
    EXPECT_EQ(dev.text(),
              "5 0 obj\r\n<<\r\n/Type/Page\r\n/Tabs/S\r\n/Parent 1 0 R\r\n/Rotate 90\r\n/Resources 2 0 R\r\n"
              "/MediaBox [0 0 595.500 842.000]\r\n/StructParents 0\r\n/Count 3\r\n/Contents [ 6 0 R 7 0 R 8 0 R ]\r\n"
              ">>\r\nendobj\r\n");
    EXPECT_EQ(drei->Contents.size(), 3u);

    // Never passed to AddPage, so it has no place in the page tree, and writing it throws instead
    // of producing a page without a parent. It can live on the stack because nothing takes it
    // over.
    TKPPDFPage waise(&dev, &cat);
    EXPECT_THROW(waise.WriteObject(), EKPPDFError);
}

TEST(PdfKatalog, MinimalUndEinstellungen) {
    Ausgabe dev;
    TKPPDFCatalog cat(&dev);
    cat.ZoomMode = pwZoomFitPage;  // no pages: no open action
    // The catalogue takes number 1 and only refers to the page tree as 2; the tree itself is not
    // written by this call.
    cat.WriteObject();
    EXPECT_EQ(dev.text(), "1 0 obj\r\n<<\r\n/Type/Catalog\r\n/Pages 2 0 R\r\n/PageMode/UseNone\r\n>>\r\nendobj\r\n");

    struct Fall {
        uint32_t optionen;
        uint8_t seitenmodus, zoom, pdfa;
        std::string erwartet;  // lines after /Pages
    } faelle[] = {
        {0, pwUseNone, pwZoomDefault, kpdfaNone, "/PageMode/UseNone\r\n"},
        {kpHideToolbar | kpScalingNone, kpUseOutlines, pwZoomFitPage, kpdfaNone,
         "/ViewerPreferences<</HideToolbar true/PrintScaling /None>>\r\n/PageMode/UseOutlines\r\n"
         "/OpenAction <</Type/Action/S/GoTo/D[3 0 R/Fit]>>\r\n"},
        {kpHideMenuBar | kpHideWindowUI, kpUseThumbs, pwZoomFitVertical, kpdfaLevelA,
         "/ViewerPreferences<</HideMenubar true/HideWindowUI true>>\r\n/MarkInfo <</Marked true>>\r\n"
         "/PageMode/UseThumbs\r\n/OpenAction <</Type/Action/S/GoTo/D[3 0 R/FitV]>>\r\n"},
        // the device's 8-bit options set as the command layer passes it: bit 0 auto links, 1 toolbar,
        // 2 menu bar, 3 window UI, 4 CMYK fonts, 5 no bold simulation, 6 symbol fonts as glyphs, 7 no scaling
        {0x71, pwUseNone, pwZoomDefault, kpdfaNone, "/PageMode/UseNone\r\n"},
        {0x8E, pwUseNone, pwZoomDefault, kpdfaNone,
         "/ViewerPreferences<</HideToolbar true/HideMenubar true/HideWindowUI true/PrintScaling /None>>\r\n"
         "/PageMode/UseNone\r\n"},
        {0, kpFullScreen, pwZoomFitHorizontal, kpdfaLevelB,
         "/PageMode/FullScreen\r\n/OpenAction <</Type/Action/S/GoTo/D[3 0 R/FitH]>>\r\n"},
    };
    for (const auto& f : faelle) {
        Ausgabe d;
        TKPPDFCatalog c(&d);
        // The open action needs a page to point at. With the catalogue as 1 and the tree as 2,
        // this page becomes the 3 0 R in the expected texts.
        c.AddPage(new TKPPDFPage(&d, &c));
        // Traced through the bits: 0x71 sets 0, 4, 5 and 6, none of which is a viewer preference,
        // so the whole entry is missing. 0x8E sets 1, 2, 3 and 7, which gives all four entries.
        c.Options = f.optionen;
        c.PageMode = f.seitenmodus;
        c.ZoomMode = f.zoom;
        c.PDFAMode = f.pdfa;
        c.WriteObject();
        EXPECT_EQ(d.text(), "1 0 obj\r\n<<\r\n/Type/Catalog\r\n/Pages 2 0 R\r\n" + f.erwartet + ">>\r\nendobj\r\n");
    }

    // metadata, language, outline
    Ausgabe d;
    TKPPDFCatalog c(&d);
    TKPPDFString meta(&d, "");
    TKPDeviceInfoBlock info;
    // Blanks around the key are dropped, so " _Lang " still sets /Lang. The ordinary entry Firma
    // leaves no trace in the catalogue.
    info.ExtraStrings = {"Firma=x", " _Lang =de-DE"};
    c.Metadata = &meta;
    c.Info = &info;
    // The catalogue's list owns the node, the outline is given a bare pointer to it.
    c.OutlineNodes.push_back(std::make_unique<TKPPDFOutlineNode>(&d, u"A", "", 0, 0, 0, 0, 0, 0));
    c.Outline->AddChild(nullptr, c.OutlineNodes.back().get());
    c.WriteObject();
    const std::string t = d.text();
    // The outline takes its numbers first, the item 1 and the outline 2, so the catalogue is 3
    // here. The page tree and the metadata get 4 and 5 when the catalogue refers to them.
    EXPECT_TRUE(t.ends_with("3 0 obj\r\n<<\r\n/Type/Catalog\r\n/Pages 4 0 R\r\n/Outlines 2 0 R\r\n/Metadata 5 0 R\r\n"
                            "/Lang(de-DE)\r\n/PageMode/UseNone\r\n>>\r\nendobj\r\n"))
        << t;
    EXPECT_TRUE(t.starts_with("1 0 obj")) << t;  // the outline item before the catalog
    EXPECT_TRUE(c.SubObjectsWritten);
}

TEST(PdfLink, ZieleUndAktionen) {
    // Expected texts with \0 need the s suffix, otherwise the string would end at the first zero
    // byte. Non-ASCII text is written as UTF-16 with the mark FE FF, so \xC3\xBC becomes 00 FC.
    // Schemes match in any case (MAILTO, gotor), and a backslash is doubled inside a PDF string.
    // After #, digits become a page number, other text a named destination.
    struct Fall {
        std::string ziel, aktion;
        std::string erwartet;  // text after /Border
    } faelle[] = {
        {"http://kartevo.de/a", "", "/A << /Type/Action/S/URI/URI (http://kartevo.de/a) >>"},
        {"MAILTO:b\xC3\xBCro@x.de", "",
         "/A << /Type/Action/S/URI/URI (\xFE\xFF\0M\0A\0I\0L\0T\0O\0:\0b\0\xFC\0r\0o\0@\0x\0.\0d\0e) >>"s},
        {"Launch://plan.pdf", "", "/A << /Type/Action/S/Launch /F (plan.pdf) >>"},
        {"file://c:\\a.txt", "", "/A << /Type/Action/S/Launch /F (c:\\\\a.txt) >>"},
        {"LaunchN://x.exe", "", "/A << /Type/Action/S/Launch /F (x.exe)/NewWindow true>>"},
        {"GoToR://b.pdf#3", "", "/A << /Type/Action/S/GoToR /F (b.pdf) /D [3/XYZ 0 0 null] >>"},
        {"gotor://b.pdf#Ziel", "", "/A << /Type/Action/S/GoToR /F (b.pdf) /D (Ziel) >>"},
        {"GoToR://b.pdf", "", "/A << /Type/Action/S/GoToR /F (b.pdf) >>"},
        {"GoToR://\xC3\xA4.pdf", "",
         "/A << /Type/Action/S/GoToR /F << /Type/Filespec/F (\xFE\xFF\0\xE4\0.\0p\0d\0f) /UF (\xFE\xFF\0\xE4\0.\0p\0d\0f) >> >>"s},
        {"egal", "/S/Named/N/NextPage", "/A << /S/Named/N/NextPage >>"},
    };
    for (const auto& f : faelle) {
        Ausgabe dev;
        TKPPDFCatalog cat(&dev);
        auto* seite = new TKPPDFPage(&dev, &cat);
        cat.AddPage(seite);
        // Link rectangles count y from the top, PDF from the bottom. With 800 here, top 20 and
        // bottom 40 become 780 and 760, and the lower edge is written first.
        seite->AnnotPageHeight = 800;
        // A non-empty action is used as it stands and the target is ignored, as the case "egal"
        // shows.
        TKPPDFLink* l = seite->AddLink({10, 20, 110, 40}, f.ziel, f.aktion);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->ObjectNumber(), 1u);
        EXPECT_EQ(l->Id, 1);
        EXPECT_EQ(l->AsString(), "/Type/Annot/Subtype/Link\n/F 4/Rect [10 760 110 780]\n/Border [0 0 0]\n" + f.erwartet)
            << f.ziel;
        // Each link is listed twice: at its page, and in the catalogue's list, which a caller
        // walks to write the annotations.
        EXPECT_EQ(seite->Annotations->Items.size(), 1u);
        EXPECT_EQ(cat.AnnotationList.size(), 1u);
    }

    // PDF/A: file targets make no annotation
    Ausgabe dev;
    TKPPDFCatalog cat(&dev);
    auto* seite = new TKPPDFPage(&dev, &cat);
    cat.AddPage(seite);
    cat.PDFAMode = kpdfaLevelB;
    for (const char* z : {"file://a", "LAUNCH://b", "LaunchN://c"}) EXPECT_EQ(seite->AddLink({}, z, ""), nullptr) << z;
    // The list is created with the first accepted link, so refused ones leave it null.
    EXPECT_EQ(seite->Annotations, nullptr);
}

TEST(PdfLink, BenannteZieleUndFehlendesZiel) {
    Ausgabe dev;
    std::vector<std::pair<int, std::string>> meldungen;
    dev.OnError = [&](kv::pdf::TKPPDFOutput*, int, const std::string& m, int code) { meldungen.emplace_back(code, m); };
    TKPPDFCatalog cat(&dev);
    auto* seite = new TKPPDFPage(&dev, &cat);
    cat.AddPage(seite);
    cat.NamedDestinations = {"Anfang"};
    // A target can be found as a listed name or through the text this callback returns. An empty
    // answer, as for "Nirgends", counts as not found.
    cat.NamedPositionText = [](const std::string& n) { return n == "Marke" ? "/Dest [3 0 R /XYZ 0 0 0]"s : ""s; };
    // The empty rectangle shows the flip at the default height: 792 - 0 = 792 for both edges.
    const std::string kopf = "/Type/Annot/Subtype/Link\n/F 4/Rect [0 792 0 792]\n/Border [0 0 0]\n";
    // a named destination is written as the name tree writes its keys (UTF-16, hexadecimal)
    EXPECT_EQ(seite->AddLink({}, "Anfang", "")->AsString(), kopf + "/Dest <feff0041006e00660061006e0067>");
    EXPECT_EQ(seite->AddLink({}, "Marke", "")->AsString(), kopf + "/Dest [3 0 R /XYZ 0 0 0]");
    // An unknown target still gives a link, not null. Written is cleared between the two writes,
    // yet the missing target is reported only once.
    TKPPDFLink* fehlt = seite->AddLink({}, "Nirgends", "");
    fehlt->WriteObject();
    fehlt->Written = false;
    fehlt->WriteObject();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].first, 1);
    EXPECT_NE(meldungen[0].second.find("Nirgends"), std::string::npos);
    EXPECT_EQ(fehlt->Id, 3);

    // The same flip as for links: 792 - 30 = 762 and 792 - 10 = 782. Here the finished text is
    // already in AnnotText after the call.
    TKPPDFLink* w = seite->AddWidget({5, 10, 50, 30}, "/FT /Btn");
    EXPECT_EQ(cat.WidgetCount, 1);
    EXPECT_EQ(w->AnnotText, "/Type /Annot\r\n/Subtype /Widget\r\n/Rect [5\r\n762 50 782]\n/P " + seite->GetReference() +
                                " \r/F 4 \r/FT /Btn");
}

namespace {

// cross-reference table and trailer of the first section
std::string xrefUndTrailer(Ausgabe& dev, TKPCustomPDFType& root, TKPCustomPDFType& info) {
    // Must be read before the table is written: startxref needs the byte offset of the word xref.
    const int64_t start = dev.OutputPosition();
    std::string s = "xref\r\n0 " + std::to_string(dev.XRef[0].size()) + "\r\n";
    for (const auto& e : dev.XRef[0]) s += e + "\r\n";
    s += "trailer\r\n<</Size " + std::to_string(dev.XRef[0].size()) + "/Root " + root.GetReference() + "/Info " +
         info.GetReference() + ">>\r\nstartxref\r\n" + std::to_string(start) + "\r\n%%EOF\r\n";
    return s;
}

// Only a comparison with 0 is meaningful, since the result is a wait status. A program that is not
// installed makes the shell fail, which the skip below relies on.
int lauf(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

}  // namespace

TEST(PdfDokument, KleinesDokumentIstGueltigUndWirdGezeichnet) {
    if (lauf("qpdf --version") != 0 || lauf("pdftoppm -v") != 0) GTEST_SKIP() << "qpdf/poppler missing";
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("kv_dokument_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string datei = (dir / "d.pdf").string();
    {
        Ausgabe dev;
        dev.Write("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n");
        TKPDeviceInfoBlock block;
        block.UTF8 = true;
        // The literal is split because b is a hexadecimal digit and would otherwise be read as
        // part of \x9C.
        block.Title = "Grundri\xC3\x9F \xC3\x9C" "bersicht";
        block.Creator = "Kartevo";
        std::tm zeit{};
        // Years count from 1900, so 126 is 2026. The month stays 0, January, but the day counts
        // from 1 and has to be set.
        zeit.tm_year = 126;
        zeit.tm_mday = 1;
        TKPPDFInfo info(&dev, &block, zeit);
        info.WriteObject();
        auto cat = std::make_unique<TKPPDFCatalog>(&dev);
        TKPPDFString res(&dev, "");
        cat->Resources = &res;
        res.WriteObject();
        for (int i = 0; i < 2; ++i) {
            auto* seite = new TKPPDFPage(&dev, cat.get());
            seite->Width = 200;
            seite->Height = 100;
            auto* s = new TKPPDFStream(&dev, kpStreamContent);
            // page 1: black square on the left, page 2: on the right
            s->AddContent(i == 0 ? "0 g 10 10 80 80 re f\n" : "0 g 110 10 80 80 re f\n");
            // The page will write only a reference to its stream and then free it, so the stream's
            // own object has to go out here.
            s->WriteStream();
            seite->AddContentStream(s);
            cat->AddPage(seite);
            seite->AddLink({0, 0, 50, 50}, "https://kartevo.de", "");
            auto knoten = std::make_unique<TKPPDFOutlineNode>(&dev, i == 0 ? u"Seite \u00E4" : u"Seite 2", "", 1, 0,
                                                               0, 0, 0, 0);
            knoten->Page = seite;
            // Link the node before the move below, after which knoten is null. The node's address
            // does not change, so the outline's pointer stays valid.
            cat->Outline->AddSibling(cat->Outline->Current, knoten.get());
            cat->OutlineNodes.push_back(std::move(knoten));
        }
        // Has to be set before the catalogue is written, because that also writes the outline
        // items.
        cat->Outline->DestinationText = [](TKPPDFOutlineNode* n) {
            return "/Dest [ " + n->Page->GetReference() + " /Fit]";
        };
        for (auto& a : cat->AnnotationList) a->WriteObject();
        cat->Root->WriteObject();
        cat->WriteObject();
        // Comes after all objects, since the table lists their offsets. Everything written later
        // would be missing from it.
        const std::string schluss = xrefUndTrailer(dev, *cat, info);
        dev.Write(schluss);
        // Closed at the end of this block, so the file is complete before qpdf opens it.
        std::ofstream o(datei, std::ios::binary | std::ios::trunc);
        o << dev.text();
    }
    EXPECT_EQ(lauf("qpdf --check " + shellwort(datei)), 0);
    const std::string infoDatei = (dir / "info.txt").string();
    std::system(("pdfinfo " + shellwort(datei) + " >" + shellwort(infoDatei) + " 2>&1").c_str());
    std::ifstream inf(infoDatei);
    std::string infoText((std::istreambuf_iterator<char>(inf)), {});
    EXPECT_NE(infoText.find("Grundri\xC3\x9F \xC3\x9C" "bersicht"), std::string::npos) << infoText;
    EXPECT_NE(infoText.find("Pages:           2"), std::string::npos) << infoText;
    // outline with two entries
    const std::string gl = (dir / "gl.txt").string();
    std::system(("qpdf --json --json-key=outlines " + shellwort(datei) + " >" + shellwort(gl) + " 2>&1").c_str());
    std::ifstream g(gl);
    std::string glText((std::istreambuf_iterator<char>(g)), {});
    EXPECT_NE(glText.find("Seite \xC3\xA4"), std::string::npos) << glText;
    EXPECT_NE(glText.find("Seite 2"), std::string::npos) << glText;

    for (int seite = 1; seite <= 2; ++seite) {
        const std::string bild = (dir / ("p" + std::to_string(seite))).string();
        // At 72 dpi one point is one pixel, so the 200 x 100 page gives an image of that size.
        // -singlefile keeps the page number out of the file name.
        ASSERT_EQ(lauf("pdftoppm -r 72 -gray -singlefile -f " + std::to_string(seite) + " -l " +
                       std::to_string(seite) + " " + shellwort(datei) + " " + shellwort(bild)),
                  0);
        std::ifstream img(bild + ".pgm", std::ios::binary);
        std::string magic;
        int w = 0, h = 0, maxv = 0;
        img >> magic >> w >> h >> maxv;
        // Exactly one whitespace byte ends the PGM header. The pixels are then read raw, because a
        // formatted read would skip values that look like blanks.
        img.get();
        std::string pix((std::istreambuf_iterator<char>(img)), {});
        ASSERT_EQ(w, 200);
        ASSERT_EQ(h, 100);
        ASSERT_EQ(pix.size(), 200u * 100u);
        // char may be signed; without the cast white would read as -1 instead of 255.
        auto px = [&](int x, int y) { return static_cast<unsigned char>(pix[static_cast<size_t>(y * w + x)]); };
        // The squares cover x 10 to 90 on page 1 and 110 to 190 on page 2, so each point lies in
        // the middle of one square and well outside the other.
        EXPECT_EQ(px(50, 50), seite == 1 ? 0 : 255) << seite;
        EXPECT_EQ(px(150, 50), seite == 1 ? 255 : 0) << seite;
    }
    fs::remove_all(dir);
}

TEST(PdfKatalog, MetadatenAusDemInformationsblock) {
    Ausgabe d;
    TKPPDFCatalog c(&d);
    TKPDeviceInfoBlock info;
    info.Author = "Anna";
    info.Subject = "Plan";
    info.Keywords = "a,b";
    info.CreationDate = "D:20240131235958";
    info.EffectiveCreator = "Kartevo";
    info.EffectiveProducer = "Erzeuger";
    // UTF8 is left unset, so the byte is taken as Windows-1252: 0xDF is character 223, expected
    // below as &#223;.
    info.EffectiveTitle = "Grundri\xDF";  // Windows-1252
    // Firma becomes a pdfx property with its blank removed. rights and producer must not turn up
    // there, and the producer stays the one from EffectiveProducer.
    info.ExtraStrings = {"Firma =ACME", "rights=frei", "producer=x", "=leer", "ohne"};
    c.Info = &info;
    // Deliberately another day than CreationDate (2 February against 31 January 2024), so the
    // check shows that the block's date wins over this one.
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 1;
    t.tm_mday = 2;
    std::array<uint8_t, 16> id;
    // Bytes 0x41 to 0x50, which makes the expected uuid run from 41 to 50 in order.
    for (size_t i = 0; i < id.size(); ++i) id[i] = uint8_t('A' + i);

    struct Fall {
        uint8_t pdfa;
        bool pdfaid;
        std::string teil;
    } faelle[] = {{kpdfaNone, false, ""}, {kpdfaLevelB, true, "<pdfaid:conformance>B"},
                  {kpdfaLevel3B, true, "<pdfaid:part>3"}};
    for (auto& f : faelle) {
        c.PDFAMode = f.pdfa;
        // A fresh packet for each case, so properties of an earlier PDF/A level cannot satisfy the
        // checks of the next.
        XMPPacket x;
        c.FillMetadata(x, t, id);
        ASSERT_TRUE(x.HasProperties());
        std::string s;
        // The text is UTF-16; the searched parts are plain ASCII, so other characters can become ?
        // without harm.
        for (char16_t ch : x.Text()) s += ch < 128 ? char(ch) : '?';
        EXPECT_NE(s.find("<xmp:CreatorTool>Kartevo</xmp:CreatorTool>"), std::string::npos) << s;
        EXPECT_NE(s.find("<xmp:CreateDate>2024-01-31T23:59:58Z</xmp:CreateDate>"), std::string::npos);
        EXPECT_NE(s.find("Grundri&#223;"), std::string::npos);
        EXPECT_NE(s.find("uuid:4142434445464748494a4b4c4d4e4f50"), std::string::npos);
        EXPECT_NE(s.find("<pdfx:Firma>ACME</pdfx:Firma>"), std::string::npos);
        EXPECT_EQ(s.find("pdfx:producer"), std::string::npos);
        EXPECT_EQ(s.find("pdfx:rights"), std::string::npos);
        EXPECT_NE(s.find("<pdf:Producer>Erzeuger</pdf:Producer>"), std::string::npos);
        EXPECT_EQ(s.find("<pdfaid:") != std::string::npos, f.pdfaid);
        // The description of the extra pdfx properties goes along with PDF/A only, like the pdfaid
        // entries.
        EXPECT_EQ(s.find("pdfaExtension:schemas") != std::string::npos, f.pdfaid);
        if (!f.teil.empty()) EXPECT_NE(s.find(f.teil), std::string::npos) << s;
    }
}
