// Interactive forms of the extended device: text, check-box, choice,
// signature and push-button fields read back with qpdf's form listing, their
// appearances rendered by pdftoppm; open actions; field commands of recorded
// pictures, and the commands a picture may not give.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <lcms2.h>

#include "pdf/device/dokumentgeraet.h"
#include "pdf/objects/ressourcen.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace pt = kv::pdftest;

namespace {

struct Formularfelder : ::testing::Test {
    std::filesystem::path ordner;
    void SetUp() override { ordner = pt::tempOrdner("kvform"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

// qpdf's JSON of the file (its form fields and objects).
std::string qpdfJson(const std::string& pfad) {
    return pt::befehl("qpdf --json " + pt::shellQuote(pfad)).ausgabe;
}

// One field of qpdf's form listing: the text of its entry (from its
// "fullname" to the next field).
std::string feldEintrag(const std::string& json, const std::string& name) {
    const size_t a = json.find("\"fullname\": \"" + name + "\"");
    if (a == std::string::npos) return {};
    const size_t e = json.find("\"fullname\"", a + 10);
    const size_t s = json.rfind('{', a);
    return json.substr(s, (e == std::string::npos ? json.size() : e) - s);
}

// The private command comment of a picture: code, signature, two corners,
// text length in bytes and the UTF-16 text.
std::vector<uint8_t> befehlsKommentar(int32_t code, const std::u16string& text, int32_t luege = 0) {
    std::vector<uint8_t> b(52, 0);
    auto setze = [&](size_t at, int32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(uint32_t(v) >> (8 * k));
    };
    setze(0, code);
    setze(4, 291102);
    setze(8, 100), setze(12, 100), setze(16, 300), setze(20, 140);
    setze(48, int32_t(text.size() * 2) + luege);
    for (char16_t c : text) b.push_back(uint8_t(c)), b.push_back(uint8_t(c >> 8));
    return b;
}

bool dunkel(uint32_t c) { return pt::farbeNahe(c, 0, 90); }

// mutool draws the page without errors or warnings (colour management aside,
// a property of the installed mutool).
bool mutoolOhneWarnung(const std::string& pfad, std::string* ausgabe) {
    const auto r = pt::befehl("mutool draw -q -o /dev/null " + pt::shellQuote(pfad));
    *ausgabe = r.ausgabe;
    std::string rest;
    size_t p = 0;
    while (p < r.ausgabe.size()) {
        const size_t e = std::min(r.ausgabe.find('\n', p), r.ausgabe.size());
        const std::string zeile = r.ausgabe.substr(p, e - p);
        if (zeile.find("ICC support is not available") == std::string::npos) rest += zeile + "\n";
        p = e + 1;
    }
    return r.ok && rest.find("warning") == std::string::npos && rest.find("error") == std::string::npos;
}

// qpdf finds nothing to complain about and mutool draws without a warning.
void lesbarOhneWarnung(const std::string& pfad) {
    const auto check = pt::qpdfpruefen(pfad);
    EXPECT_TRUE(check.ok) << check.ausgabe;
    std::string mu;
    EXPECT_TRUE(mutoolOhneWarnung(pfad, &mu)) << mu;
}

}  // namespace

TEST_F(Formularfelder, TextCheckAndPushButtonFieldsReadBackWithNamesAndValues) {
    const std::string pfad = (ordner / "formular.pdf").string();
    {
        TKPPDFDeviceEX d;
        d.FileName = pfad;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        // a text field with border and a value
        d.SetFieldProperty("BORDER=1");
        d.SetFieldProperty("SIZE=12");
        d.AddFieldOfKind("@Bauherr=Müller (Büro)@@HINT@@Name des Bauherrn", TKPRect{72, 100, 372, 124});
        // a multi-line field wraps its value into the box
        d.SetFieldProperty("MULTI=1");
        d.AddFieldOfKind("@Bemerkung=Erste Zeile mit einigen Wörtern, die umbrechen müssen, weil das Feld schmal ist",
                         TKPRect{72, 140, 222, 220});
        d.SetFieldProperty("RESET");
        // check boxes, one on and one off, the first with colours
        d.FieldBorderColor = 0x0000FF;
        d.FieldBackground = 0xFFFFFF;
        d.AddCheckBox("Geprüft=true@@HINT@@Vom Prüfer gesetzt", TKPRect{72, 240, 92, 260});
        d.FieldBorderColor = d.FieldBackground = kpNoColor;
        d.AddCheckBox("Freigabe=0", TKPRect{72, 280, 92, 300});
        // a push button and a choice field
        d.SetFieldProperty("BUTTON");
        d.AddFieldOfKind("@Drucken=Drucken", TKPRect{72, 320, 172, 344});
        d.SetFieldProperty("ITEMS=Beton,Holz,Stahl");
        d.AddFieldOfKind("@Baustoff=Mauerwerk", TKPRect{72, 360, 172, 380});
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    lesbarOhneWarnung(pfad);
    const std::string json = qpdfJson(pfad);

    struct Fall {
        const char* name;
        const char* typ;
        const char* wert;  // as qpdf lists it: "u:" text or a name
    } faelle[] = {
        {"Bauherr", "/Tx", "u:Müller (Büro)"},
        {"Bemerkung", "/Tx", "u:Erste Zeile mit einigen Wörtern, die umbrechen müssen, weil das Feld schmal ist"},
        {"Geprüft", "/Btn", "/Yes"},
        {"Freigabe", "/Btn", "/Off"},
        {"Drucken", "/Btn", "u:Drucken"},
        {"Baustoff", "/Ch", "u:Mauerwerk"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string e = feldEintrag(json, f.name);
        ASSERT_FALSE(e.empty()) << json.substr(0, 4000);
        EXPECT_NE(e.find(std::string("\"fieldtype\": \"") + f.typ + "\""), std::string::npos) << e;
        EXPECT_NE(e.find(std::string("\"value\": \"") + f.wert + "\""), std::string::npos) << e;
    }
    // the hint and the choice's items
    EXPECT_NE(feldEintrag(json, "Bauherr").find("Name des Bauherrn"), std::string::npos);
    EXPECT_NE(feldEintrag(json, "Geprüft").find("Vom Prüfer gesetzt"), std::string::npos);
    const std::string wahl = feldEintrag(json, "Baustoff");
    for (const char* i : {"Beton", "Holz", "Stahl", "Mauerwerk"}) EXPECT_NE(wahl.find(i), std::string::npos) << i;

    // the appearances: the cross of the ticked box, the border of the text field
    const kv::platform::Image bild = pt::seiterendern(pfad, 1, 72);
    ASSERT_FALSE(bild.empty());
    auto dunkleIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += dunkel(bild.pixel(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(dunkleIn(75, 243, 89, 257), 10) << "Kreuz des gesetzten Kästchens";
    EXPECT_EQ(dunkleIn(75, 283, 89, 297), 0) << "das freie Kästchen bleibt leer";
    EXPECT_GT(dunkleIn(72, 100, 372, 102), 100) << "Rahmen des Textfelds";
    EXPECT_GT(dunkleIn(75, 104, 200, 122), 20) << "Wert im Textfeld";
}

TEST_F(Formularfelder, CallerNamesAndValuesAreEscapedAndRoundTrip) {
    const std::string pfad = (ordner / "namen.pdf").string();
    const std::vector<std::string> namen = {"Klammer (auf", "Rück\\strich", "Raute #1", "Zeile\rumbruch",
                                            std::string("mit\0Null", 8), "Größe ∑", ") /JS (app.alert(1)"};
    {
        TKPPDFDeviceEX d;
        d.FileName = pfad;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        int32_t y = 40;
        for (const std::string& n : namen) {
            d.AddFieldOfKind("@" + n + "=" + n, TKPRect{72, y, 300, y + 20});
            d.AddCheckBox(n + "x=1", TKPRect{320, y, 340, y + 20});
            y += 30;
        }
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    const auto check = pt::qpdfpruefen(pfad);
    EXPECT_TRUE(check.ok) << check.ausgabe;
    const std::string json = qpdfJson(pfad);
    EXPECT_EQ(json.find("\"/JS\""), std::string::npos) << "a name never becomes a key";
    auto jsonText = [](const std::string& s) {
        std::string o;
        for (char c : s) {
            if (c == '\\') o += "\\\\";
            else if (c == '\r') o += "\\r";
            else if (c == '\0') o += "\\u0000";
            else o += c;
        }
        return o;
    };
    for (const std::string& n : namen) {
        SCOPED_TRACE(jsonText(n));
        const std::string e = feldEintrag(json, jsonText(n));
        ASSERT_FALSE(e.empty());
        EXPECT_NE(e.find("\"value\": \"u:" + jsonText(n) + "\""), std::string::npos) << e;
        EXPECT_FALSE(feldEintrag(json, jsonText(n + "x")).empty());
    }
}

TEST_F(Formularfelder, ActionsRunWhenTheDocumentOpensOnlyFromTheCaller) {
    struct Fall {
        const char* name;
        bool ausBild;  // the commands come from a recorded picture
    } faelle[] = {{"Aufrufer", false}, {"Bild", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / (std::string(f.name) + ".pdf")).string();
        std::vector<std::string> meldungen;
        {
            TKPPDFDeviceEX d;
            d.FileName = pfad;
            d.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
            ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
            d.OpenPage(595, 842, 72, 72, 0);
            if (f.ausBild) {
                for (const auto& k : {befehlsKommentar(520, u"start=app.alert('a')"),
                                      befehlsKommentar(521, u"OPENACTION=start"),
                                      befehlsKommentar(524, u"/AA << /O 9 0 R >>"),
                                      befehlsKommentar(511, u"003/FT/Btn/AA<</S/JavaScript>>")})
                    d.Comment(uint32_t(k.size()), k.data());
            } else {
                EXPECT_GT(d.DefineAction("start", "app.alert('eins (1)');"), 0u);
                d.DefineAction("Start", "app.alert(\"zwei\\\\\");");
                d.DefineAction("anders", "app.alert('nie');");
                d.AddActionToEvent("OPENACTION", "START");
            }
            d.ClosePage();
            ASSERT_TRUE(d.EndDocument());
        }
        const auto check = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(check.ok) << check.ausgabe;
        const std::string json = qpdfJson(pfad);
        const std::string roh = pt::dateiLesen(pfad);
        if (f.ausBild) {
            EXPECT_EQ(roh.find("/JavaScript"), std::string::npos);
            EXPECT_EQ(roh.find("/OpenAction"), std::string::npos);
            EXPECT_EQ(roh.find("/AA"), std::string::npos);
            EXPECT_EQ(meldungen.size(), 4u);
        } else {
            // both actions named START run, in their order; the other does not
            const size_t o = roh.find("/OpenAction [");
            ASSERT_NE(o, std::string::npos);
            EXPECT_NE(json.find("app.alert('eins (1)');"), std::string::npos) << json.substr(0, 3000);
            EXPECT_NE(json.find("app.alert(\\\"zwei\\\\\\\\\\\");"), std::string::npos);
            EXPECT_NE(json.find("app.alert('nie');"), std::string::npos);  // defined, not run
            const std::string liste = roh.substr(o, roh.find(']', o) - o);
            EXPECT_EQ(std::count(liste.begin(), liste.end(), 'R'), 2) << liste;
        }
    }
}

TEST_F(Formularfelder, FieldCommandsOfAPictureMakeFieldsAndDamagedCommandsAreDrawnAsComments) {
    const std::string pfad = (ordner / "bild.pdf").string();
    {
        TKPPDFDeviceEX d;
        d.FileName = pfad;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        auto senden = [&](const std::vector<uint8_t>& k) { d.Comment(uint32_t(k.size()), k.data()); };
        senden(befehlsKommentar(518, u"FONTCOLOR=255"));
        senden(befehlsKommentar(517, u"1"));
        senden(befehlsKommentar(519, u"@Plannummer=A-101"));
        senden(befehlsKommentar(518, u"SIG"));
        senden(befehlsKommentar(519, u"@Unterschrift=nicht als Wert"));
        senden(befehlsKommentar(515, u"Statik=TRUE"));
        // a length that lies: not a command, so no field
        senden(befehlsKommentar(519, u"@Falsch=1", 2));
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    const auto check = pt::qpdfpruefen(pfad);
    EXPECT_TRUE(check.ok) << check.ausgabe;
    const std::string json = qpdfJson(pfad);
    const std::string plan = feldEintrag(json, "Plannummer");
    ASSERT_FALSE(plan.empty()) << json.substr(0, 3000);
    EXPECT_NE(plan.find("\"value\": \"u:A-101\""), std::string::npos) << plan;
    // the text colour red reaches the field's default appearance
    EXPECT_NE(pt::dateiLesen(pfad).find("/DA(/Helv 0 Tf 1 0 0 rg)"), std::string::npos);
    EXPECT_NE(plan.find("\"quadding\": 1"), std::string::npos) << plan;
    const std::string sig = feldEintrag(json, "Unterschrift");
    ASSERT_FALSE(sig.empty());
    EXPECT_NE(sig.find("\"fieldtype\": \"/Sig\""), std::string::npos) << sig;
    EXPECT_EQ(sig.find("\"value\": \"u:nicht als Wert\""), std::string::npos) << sig;
    EXPECT_NE(feldEintrag(json, "Statik").find("\"value\": \"/Yes\""), std::string::npos);
    EXPECT_TRUE(feldEintrag(json, "Falsch").empty());
}

TEST_F(Formularfelder, ARealFaceCarriesTheFieldValueEmbeddedAsASubset) {
    const std::string pfad = (ordner / "schrift.pdf").string();
    {
        TKPPDFDeviceEX d;
        d.FileName = pfad;
        d.FontMode = kpEmbedSubsetTrueType_UsedChar;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        auto senden = [&](int32_t code, const std::u16string& t) {
            const auto k = befehlsKommentar(code, t);
            d.Comment(uint32_t(k.size()), k.data());
        };
        senden(518, u"FONTEX=DejaVu Sans");
        senden(518, u"SIZE=14");
        d.AddFieldOfKind("@Ort=Grüße aus Köln", TKPRect{72, 100, 372, 130});
        senden(518, u"RESET");
        d.AddFieldOfKind("@Standard=Helvetica", TKPRect{72, 200, 372, 230});
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    lesbarOhneWarnung(pfad);
    const std::string json = qpdfJson(pfad);
    EXPECT_NE(feldEintrag(json, "Ort").find("\"value\": \"u:Grüße aus Köln\""), std::string::npos);
    // the face is embedded as a subset (the six-letter tag of a subset before its name)
    const std::string schriften = pt::befehl("pdffonts " + pt::shellQuote(pfad)).ausgabe;
    const size_t z = schriften.find("+DejaVuSans ");
    ASSERT_NE(z, std::string::npos) << schriften;
    const std::string zeile = schriften.substr(z, schriften.find('\n', z) - z);
    EXPECT_NE(zeile.find("yes yes"), std::string::npos) << zeile;
    // the value stands in the field's box, umlauts and ß included
    const kv::platform::Image bild = pt::seiterendern(pfad, 1, 72);
    ASSERT_FALSE(bild.empty());
    int dunkle = 0;
    for (int y = 102; y < 128; ++y)
        for (int x = 74; x < 250; ++x) dunkle += dunkel(bild.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(dunkle, 80);
}

TEST_F(Formularfelder, ColourProfilesWithoutDataAreSrgbAndNameTheOutputIntent) {
    const std::string eigenes = SrgbProfile();  // a profile the caller brings
    struct Profil {
        const char* name;
        bool mitDaten;
        int32_t anzahl;
    };
    struct Fall {
        const char* name;
        std::vector<Profil> profile;
        const char* absicht;  // in the output intent, nullptr: none
    } faelle[] = {
        {"sRGB-Ausgabeprofil", {{"C1", false, 1}}, "/Info(sRGB IEC61966-2.1)/S/GTS_PDFA1"},
        {"eigenes Profil zuerst", {{"Druck (A)", true, 3}, {"C1", false, 1}}, "/Info(Druck \\(A\\))/S/GTS_PDFA1"},
        {"Farbraum ohne Daten", {{"Bildschirm", false, 3}}, "/Info(Bildschirm)/S/GTS_PDFA1"},
        {"kein Profil", {}, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / "profil.pdf").string();
        {
            TKPPDFDeviceEX d;
            d.FileName = pfad;
            ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
            d.OpenPage(595, 842, 72, 72, 0);
            for (const Profil& p : f.profile)
                EXPECT_NE(d.SetColorProfile(p.name, p.mitDaten ? reinterpret_cast<const uint8_t*>(eigenes.data()) : nullptr,
                                            p.mitDaten ? uint32_t(eigenes.size()) : 0, p.anzahl),
                          nullptr);
            d.ClosePage();
            ASSERT_TRUE(d.EndDocument());
        }
        const auto check = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(check.ok) << check.ausgabe;
        const std::string roh = pt::dateiLesen(pfad);
        if (!f.absicht) {
            EXPECT_EQ(roh.find("/OutputIntents"), std::string::npos);
            continue;
        }
        ASSERT_NE(roh.find("/OutputIntents "), std::string::npos);
        EXPECT_NE(roh.find(f.absicht), std::string::npos) << roh.substr(roh.find("/OutputIntent"), 300);
        // the profile the intent names is one a colour management library reads and uses
        const size_t d = roh.find("/DestOutputProfile ");
        ASSERT_NE(d, std::string::npos);
        const int nummer = std::atoi(roh.c_str() + roh.find_first_not_of(' ', d + 18));
        const std::string daten =
            pt::befehl("qpdf --show-object=" + std::to_string(nummer) + " --filtered-stream-data " + pt::shellQuote(pfad))
                .ausgabe;
        cmsHPROFILE profil = cmsOpenProfileFromMem(daten.data(), cmsUInt32Number(daten.size()));
        ASSERT_NE(profil, nullptr) << daten.size();
        EXPECT_EQ(cmsGetColorSpace(profil), cmsSigRgbData);
        cmsHPROFILE ziel = cmsCreate_sRGBProfile();
        cmsHTRANSFORM t = cmsCreateTransform(profil, TYPE_RGB_8, ziel, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_NE(t, nullptr);
        const uint8_t ein[9] = {255, 0, 0, 128, 128, 128, 20, 200, 90};
        uint8_t aus[9] = {};
        cmsDoTransform(t, ein, aus, 3);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(aus[i], ein[i], 3) << i;
        cmsDeleteTransform(t);
        cmsCloseProfile(ziel);
        cmsCloseProfile(profil);
    }
}

// PDF/A embeds every font a page shows: in PDF/A-1 and PDF/A-3 the field
// appearances and the form's default resources draw with embedded faces
// standing in for the standard fonts of every short name, for text fields
// (single-line, wrapped, in each field font), a text field given by its
// dictionary's value and check boxes; outside PDF/A the standard fonts stay.
// The same holds where the document's fonts are composite or glyph-procedure
// fonts (text drawn on the page keeps those). Every font pdffonts lists is
// embedded, qpdf, poppler and mupdf read the file without a warning, and the
// values stand in their boxes. Asking the viewer to draw the appearances anew
// is left out in PDF/A and said once.
TEST_F(Formularfelder, PdfaFieldsDrawWithEmbeddedFontsOnly) {
    const std::regex einbettung("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$");
    const char* const standard[] = {"\"/Helvetica\"", "\"/Courier\"", "\"/Times-Roman\"", "\"/ZapfDingbats\""};
    const struct Fall {
        const char* name;
        uint8_t modus, schriften, cid;
        bool neuZeichnen;       // the option asking the viewer to draw the appearances anew
        const char* seitentyp;  // the font type of the page's own text in pdffonts, if any
    } faelle[] = {
        {"no PDF/A", kpdfaNone, kpUseTrueTypeFonts, kpCIDOff, false, nullptr},
        {"no PDF/A, appearances asked anew", kpdfaNone, kpUseTrueTypeFonts, kpCIDOff, true, nullptr},
        {"PDF/A-1b", kpdfaLevelB, kpUseTrueTypeFonts, kpCIDOff, false, nullptr},
        {"PDF/A-3b", kpdfaLevel3B, kpUseTrueTypeFonts, kpCIDOff, false, nullptr},
        {"PDF/A-1b, composite fonts", kpdfaLevelB, kpEmbedSubsetTrueType_UsedChar, kpCIDUnicode, true, "CID TrueType"},
        {"PDF/A-3b, CID fonts", kpdfaLevel3B, kpEmbedCIDFonts, kpCIDOff, true, "CID TrueType"},
        {"PDF/A-1b, glyph-procedure fonts", kpdfaLevelB, kpEmbedType3, kpCIDOff, false, "Type 3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / "pdfa.pdf").string();
        std::vector<std::string> meldungen;
        {
            TKPPDFDeviceEX d;
            d.FileName = pfad;
            d.PDFAMode = f.modus;
            d.FontMode = f.schriften;
            d.CidFontMode = f.cid;
            if (f.neuZeichnen) d.ModesEx |= modeBitEx(kpWriteNeedAppearances);
            d.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
            ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
            d.OpenPage(595, 842, 72, 72, 0);
            d.AddFieldOfKind("@Bauherr=Müller & Söhne", TKPRect{72, 100, 372, 124});
            // a real face draws this value; the field's font stays the default one
            d.SetFieldProperty("FONT=Cour");
            d.SetFieldProperty("FONTEX=DejaVu Sans");
            d.AddFieldOfKind("@Kennung=B-17", TKPRect{72, 140, 372, 164});
            d.SetFieldProperty("FONTEX=");
            d.TextEscape(516, TKPRect{}, "Times");
            d.SetFieldProperty("MULTI=1");
            d.SetFieldProperty("SIZE=10");
            d.AddFieldOfKind("@Bemerkung=Erste Zeile mit einigen Wörtern, die umbrechen müssen",
                             TKPRect{72, 180, 222, 240});
            d.SetFieldProperty("RESET");
            d.SetFieldProperty("FONT=ZaDb");
            d.AddFieldOfKind("@Zeichen=4", TKPRect{72, 260, 172, 284});
            d.SetFieldProperty("RESET");
            const std::string wert = "Wand (innen)";
            d.AddButtonField("000/FT/Tx", TKPRect{72, 300, 372, 324}, kpNoColor, kpNoColor, kpNoColor, &wert);
            d.AddButtonField("000/FT/Tx/V(Decke \\(oben\\))/T(Decke)", TKPRect{72, 340, 372, 364}, kpNoColor,
                             kpNoColor, kpNoColor);
            d.AddCheckBox("Geprüft=true", TKPRect{400, 100, 420, 120});
            d.AddCheckBox("Freigabe=0", TKPRect{400, 140, 420, 160});
            d.AddButtonField("005/Ff 0/FT/Btn\r/T(Wahl)", TKPRect{400, 180, 420, 200}, kpNoColor, kpNoColor, kpNoColor);
            if (f.seitentyp) {
                // text on the page in the face of a field, after the fields
                TKPDCStackVar& s = d.Stack.Current();
                s.FaceName = "Liberation Sans";
                s.Font.lfHeight = -30;
                s.Font.lfWeight = 400;
                s.Font.lfCharSet = 1;
                const std::u16string text = u"Maße Wand";
                d.ExtTextOut(72, 500, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), nullptr);
            }
            d.ClosePage();
            ASSERT_TRUE(d.EndDocument());
        }
        lesbarOhneWarnung(pfad);
        // (a viewer asked to draw the appearances anew draws its own: the written ones are seen without)
        const bool neuVerlangt = f.neuZeichnen && f.modus == kpdfaNone;
        const auto text = pt::befehl("pdftotext " + pt::shellQuote(pfad) + " /dev/null");
        EXPECT_TRUE(neuVerlangt || (text.ok && text.ausgabe.empty())) << text.ausgabe;
        // the fonts the pages and the appearances name
        const auto liste = pt::befehl("pdffonts " + pt::shellQuote(pfad));
        EXPECT_TRUE(liste.ok) << liste.ausgabe;
        int eingebettet = 0, nicht = 0;
        std::istringstream zeilen(liste.ausgabe);
        for (std::string z; std::getline(zeilen, z);) {
            std::smatch m;
            if (std::regex_search(z, m, einbettung)) ++(m[1] == "yes" ? eingebettet : nicht);
        }
        // every standard font named anywhere (the default resources included)
        const std::string json = qpdfJson(pfad);
        if (f.modus == kpdfaNone) {
            EXPECT_GT(nicht, 0) << liste.ausgabe;
            for (const char* s : standard) EXPECT_NE(json.find(s), std::string::npos) << s;
        } else {
            EXPECT_GT(eingebettet, 0) << liste.ausgabe;
            EXPECT_EQ(nicht, 0) << liste.ausgabe;
            for (const char* s : standard) EXPECT_EQ(json.find(s), std::string::npos) << s;
        }
        // the default resources hold the font of every field's default appearance
        const std::string katalog = pt::befehl("qpdf --show-object=trailer " + pt::shellQuote(pfad)).ausgabe;
        auto verweis = [&](const std::string& text, const char* schluessel) {
            std::smatch m;
            if (!std::regex_search(text, m, std::regex(std::string(schluessel) + " (\\d+) 0 R"))) return std::string();
            return pt::befehl("qpdf --show-object=" + m[1].str() + " " + pt::shellQuote(pfad)).ausgabe;
        };
        const std::string dr = verweis(verweis(verweis(katalog, "/Root"), "/AcroForm"), "/DR");
        for (const char* kurz : {"/Helv ", "/Cour ", "/Times ", "/ZaDb "})
            EXPECT_NE(dr.find(kurz), std::string::npos) << kurz << dr;
        if (f.seitentyp) EXPECT_NE(liste.ausgabe.find(f.seitentyp), std::string::npos) << liste.ausgabe;
        // the viewer is asked to draw the appearances anew outside PDF/A only; PDF/A says so once
        const std::string formular = verweis(verweis(katalog, "/Root"), "/AcroForm");
        EXPECT_EQ(formular.find("/NeedAppearances true") != std::string::npos, neuVerlangt) << formular;
        EXPECT_EQ(pt::befehl("grep -ac NeedAppearances " + pt::shellQuote(pfad)).ausgabe, neuVerlangt ? "1\n" : "0\n");
        const auto verweigert = std::count_if(meldungen.begin(), meldungen.end(), [](const std::string& m) {
            return m.rfind("Eine PDF/A-Datei darf", 0) == 0 && m.find("NeedAppearances") != std::string::npos;
        });
        EXPECT_EQ(verweigert, f.neuZeichnen && f.modus != kpdfaNone ? 1 : 0);
        if (neuVerlangt) continue;
        // the values are shown, the cross of the set box too
        std::string fehler;
        const kv::platform::Image bild = pt::seiterendern(pfad, 1, 72, &fehler);
        ASSERT_FALSE(bild.empty());
        EXPECT_TRUE(fehler.empty()) << fehler;
        auto dunkleIn = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) n += dunkel(bild.pixel(x, y)) ? 1 : 0;
            return n;
        };
        for (const int y : {100, 140, 180, 300, 340}) EXPECT_GT(dunkleIn(74, y + 2, 200, y + 22), 20) << y;
        EXPECT_GT(dunkleIn(74, 196, 200, 205), 20) << "zweite Zeile des umbrochenen Werts";
        EXPECT_GT(dunkleIn(403, 103, 417, 117), 10) << "Kreuz des gesetzten Kästchens";
        EXPECT_EQ(dunkleIn(403, 143, 417, 157), 0) << "das freie Kästchen bleibt leer";
    }
}
