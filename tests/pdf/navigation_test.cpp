#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace fs = std::filesystem;
namespace pt = kv::pdftest;

namespace {

struct Navigation : ::testing::Test {
  fs::path ordner;
  void SetUp() override {
    if (!pt::befehl("qpdf --version").ok || pt::befehl("pdfdetach -v").ausgabe.find("pdfdetach") == std::string::npos) GTEST_SKIP() << "qpdf/poppler missing";
    ordner = pt::tempOrdner("kvnavi");
    ASSERT_FALSE(ordner.empty());
  }
  void TearDown() override {
    std::error_code ec;
    if (!ordner.empty()) fs::remove_all(ordner, ec);
  }
  // qpdf's JSON of the file with its strings decoded
  std::string json(const std::string& pfad) { return pt::befehl("qpdf --json " + pt::shellQuote(pfad)).ausgabe; }
};

// JSON text of a string as qpdf writes a decoded text string.
std::string jsonText(const std::string& s) {
  std::string o = "\"u:";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') o += '\\', o += char(c);
    else if (c == '\n') o += "\\n";
    else if (c == '\r') o += "\\r";
    else if (c < 0x20) {
      char b[8];
      snprintf(b, sizeof b, "\\u%04x", c);
      o += b;
    } else o += char(c);
  }
  return o + "\"";
}

TEST_F(Navigation, LinkToANamedDestinationOnAnotherPageAndNestedOutline) {
  const std::string pfad = (ordner / "navi.pdf").string();
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 300));
    d.OpenPage(595, 842, 300, 300, 0);
    d.LinkRect(300, 300, 600, 150, "Grundriss EG");
    d.AddOutlineNode(std::make_unique<TKPPDFOutlineNode>(&d, u"Ebene 1", "", 0, 0, 0, 0, 0, 0), 4, 0);
    d.ClosePage();
    d.OpenPage(595, 842, 300, 300, 0);
    d.SetNamedPosition("Grundriss EG", 300, 600, true);
    for (int i = 2; i <= 6; ++i)
      d.AddOutlineNode(std::make_unique<TKPPDFOutlineNode>(&d, u"Ebene " + std::u16string(1, char16_t('0' + i)), "",
                                                           0, 300, 600, 0, 0, 0),
                       4, 0);
    d.ClosePage();
    d.EndDocument();
  }
  const auto pruefung = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const std::string j = json(pfad);
  // the link names the destination, the tree holds it with page 2's object at 72, 58 (300 dpi)
  EXPECT_NE(j.find("\"/Dest\": \"u:Grundriss EG\""), std::string::npos);
  // the second page's entry follows the first one's position; its object comes first
  const size_t seite1 = j.find("\"pageposfrom1\": 1");
  ASSERT_NE(seite1, std::string::npos);
  const size_t obj = j.find("\"object\": \"", seite1);
  std::string seitenobjekt = j.substr(obj + 11, j.find('"', obj + 11) - obj - 11);
  const size_t key = j.find("\"/Names\": [\n            \"u:Grundriss EG\",");
  ASSERT_NE(key, std::string::npos) << j;
  std::string eintrag;
  for (char c : j.substr(key, 200))
    if (c != ' ' && c != '\n') eintrag += c;
  std::erase(seitenobjekt, ' ');
  EXPECT_NE(eintrag.find("[\"" + seitenobjekt + "\",\"/XYZ\",72,58,0]"), std::string::npos) << eintrag;
  // six levels, each one deeper than the one before, the deeper ones on page 2
  const size_t gliederung = j.find("\n  \"outlines\": [");
  ASSERT_NE(gliederung, std::string::npos);
  size_t vorher = 0;
  for (int i = 1; i <= 6; ++i) {
    const size_t t = j.find("\"title\": \"Ebene " + std::to_string(i) + "\"", gliederung);
    ASSERT_NE(t, std::string::npos) << i;
    const size_t einzug = t - j.rfind('\n', t) - 1;
    EXPECT_GT(einzug, vorher) << i;
    vorher = einzug;
  }
  const auto info = pt::pdfinfo(pfad);
  EXPECT_NE(info.ausgabe.find("Pages:           2"), std::string::npos) << info.ausgabe;
}

// Names from the caller reach the file unchanged, whatever bytes they hold.
TEST_F(Navigation, DestinationAndAttachmentNamesWithSpecialBytesRoundTrip) {
  const std::vector<std::string> namen = {
      "Schnitt (A-A)", "Pfad\\Teil", "Nr.#5 / Achse", "Wandhöhe ä€", std::string("nul\0byte", 8),
      "Zeile\rEnde", "unbalanced ((", ")",
  };
  const std::string pfad = (ordner / "namen.pdf").string();
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.OpenPage(595, 842, 72, 72, 0);
    int32_t y = 10;
    for (const std::string& n : namen) {
      d.SetNamedPosition(n, 10, y, true);
      d.LinkRect(10, y, 100, 10, n);
      d.AddAssociatedFileData(n, "Beschreibung " + n, "text/plain", n.data(), n.size());
      y += 20;
    }
    d.ClosePage();
    d.EndDocument();
  }
  const auto pruefung = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const std::string j = json(pfad);
  for (const std::string& n : namen) {
    SCOPED_TRACE(n);
    const std::string t = jsonText(n);
    // the link's destination, the key of the destination tree and of the file tree
    size_t treffer = 0;
    for (size_t p = j.find(t); p != std::string::npos; p = j.find(t, p + 1)) ++treffer;
    EXPECT_GE(treffer, 3u);
    EXPECT_NE(j.find("\"/Dest\": " + t), std::string::npos);
    EXPECT_NE(j.find("\"/UF\": " + t), std::string::npos);
  }
  // every link finds its destination: poppler names no broken one
  const auto info = pt::befehl("pdfinfo -dests " + pt::shellQuote(pfad));
  EXPECT_TRUE(info.ok) << info.ausgabe;
  EXPECT_NE(info.ausgabe.find("Schnitt (A-A)"), std::string::npos) << info.ausgabe;
}

TEST_F(Navigation, DestinationTextsOfEveryMode) {
  TKPPDFDevice d;
  d.FileName = (ordner / "modi.pdf").string();
  ASSERT_TRUE(d.BeginDocument(2480, 3508, 0, 300));
  d.OpenPage(2480, 3508, 300, 300, 0);
  d.PageHeight = 841.92f;  // A4 in points
  d.CurrentPage->Height = 841.92f;
  const std::string ref = d.CurrentPage->GetReference();
  struct Fall {
    int32_t modus;
    const char* text;
  } faelle[] = {
      {0, "/XYZ 72 698 0]"}, {1, "/Fit ]"},       {2, "/FitV 72]"},  {3, "/FitH 698]"},
      {4, "/FitR 72 674 96 698]"}, {5, "/FitB ]"}, {6, "/FitBV 72]"}, {7, "/FitBH 698]"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(d.DestinationText(d.CurrentPage, f.modus, {}, false, 300, 600, 100, 100, 0), "/Dest [ " + ref + " " + f.text)
        << f.modus;
  // a named position gives its own place; a name never set gives nothing and message 1
  d.SetNamedPosition("Ansicht", 300, 600, false);
  EXPECT_EQ(d.DestinationText(nullptr, 3, "ansicht", true, 0, 0, 0, 0, 5), "[" + ref + " /XYZ 72 698 0]");
  std::vector<std::string> meldungen;
  d.OnError = [&](TKPPDFOutput*, int, const std::string& text, int code) {
    meldungen.push_back(std::to_string(code) + " " + text);
  };
  EXPECT_EQ(d.DestinationText(nullptr, 0, "fehlt", false, 0, 0, 0, 0, 0), "");
  EXPECT_EQ(meldungen, std::vector<std::string>{"1 Das Sprungziel \"fehlt\" wurde nicht gefunden."});
  d.ClosePage();
  d.EndDocument();
}

TEST_F(Navigation, AttachmentsGiveBackTheirBytes) {
  // random bytes, a disk file read while writing and a record with two files
  std::mt19937 zufall(7);
  std::string speicher(300000, '\0'), platte(2 * 1024 * 1024 + 17, '\0');
  for (char& c : speicher) c = char(zufall());
  for (char& c : platte) c = char(zufall() % 7);
  const std::string quelle = (ordner / "quelle.bin").string();
  std::ofstream(quelle, std::ios::binary).write(platte.data(), std::streamsize(platte.size()));
  // the attachment record: name, icon, properties, two entries (Unix and plain)
  std::vector<uint8_t> satz(116, 0);
  std::memcpy(satz.data(), "Notiz.txt", 9);
  satz[100] = 3;
  const std::string eig = "Title=Statik,F=2";
  auto le32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) satz[at + size_t(k)] = uint8_t(v >> (8 * k));
  };
  le32(104, uint32_t(eig.size()));
  auto le32ueber = [](std::vector<uint8_t>& v, size_t at, uint32_t w) {
    for (int k = 0; k < 4; ++k) v[at + size_t(k)] = uint8_t(w >> (8 * k));
  };
  le32(108, 2);
  satz.insert(satz.end(), eig.begin(), eig.end());
  for (int i = 0; i < 2; ++i) {
    const std::string daten = i == 0 ? "Lastannahmen\n" : "zweite Fassung\n";
    std::vector<uint8_t> e(78, 0);
    const uint32_t groesse = uint32_t(78 + daten.size());
    for (int k = 0; k < 4; ++k) e[size_t(k)] = uint8_t(groesse >> (8 * k));
    e[8] = i == 0 ? 5 : 0;
    std::memcpy(e.data() + 12, "text/plain", 10);
    e.insert(e.end(), daten.begin(), daten.end());
    satz.insert(satz.end(), e.begin(), e.end());
  }
  const std::string pfad = (ordner / "anhang.pdf").string();
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    EXPECT_THROW(d.AddAttachment(0, 0, 10, 10, satz.data(), satz.size(), {}, false), EKPPDFError);
    d.OpenPage(595, 842, 72, 72, 0);
    d.AddAssociatedFileData("Messwerte.bin", "Messwerte", "application/octet-stream", speicher.data(), speicher.size());
    d.AddAssociatedFileFromFile("Plan.dat", "", "application/octet-stream", quelle);
    EXPECT_THROW(d.AddAssociatedFileFromFile("fehlt.dat", "", "", (ordner / "fehlt.dat").string()), EKPPDFError);
    ASSERT_NE(d.AddAttachment(50, 50, 80, 80, satz.data(), satz.size(), {}, false), nullptr);
    // a record cut inside its properties adds nothing
    EXPECT_EQ(d.AddAttachment(50, 50, 80, 80, satz.data(), 120, {}, false), nullptr);
    // flags that are no number do not reach the dictionary (they would add keys of their own)
    std::vector<uint8_t> boese = satz;
    const std::string fremd = "F=4/A<</S/JavaScript/JS(app.alert(1))>>";
    std::memcpy(boese.data(), "Boese.txt", 9);
    le32ueber(boese, 104, uint32_t(fremd.size()));
    boese.erase(boese.begin() + 116, boese.begin() + 116 + long(eig.size()));
    boese.insert(boese.begin() + 116, fremd.begin(), fremd.end());
    ASSERT_NE(d.AddAttachment(100, 50, 130, 80, boese.data(), boese.size(), {}, false), nullptr);
    // a name given as UTF-16, with a character beyond the basic plane (a surrogate pair)
    ASSERT_NE(d.AddAttachment(150, 50, 180, 80, satz.data(), satz.size(), u"Lächeln \U0001F600.txt", true), nullptr);
    d.ClosePage();
    d.EndDocument();
  }
  const auto pruefung = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const auto liste = pt::befehl("pdfdetach -list " + pt::shellQuote(pfad));
  EXPECT_NE(liste.ausgabe.find("Messwerte.bin"), std::string::npos) << liste.ausgabe;
  EXPECT_NE(liste.ausgabe.find("Plan.dat"), std::string::npos) << liste.ausgabe;
  EXPECT_NE(liste.ausgabe.find("Notiz.txt"), std::string::npos) << liste.ausgabe;
  EXPECT_EQ(liste.ausgabe.find("fehlt.dat"), std::string::npos) << liste.ausgabe;
  const fs::path aus = ordner / "aus";
  fs::create_directory(aus);
  const auto save = pt::befehl("cd " + pt::shellQuote(aus.string()) + " && pdfdetach -saveall " + pt::shellQuote(pfad));
  EXPECT_TRUE(save.ok) << save.ausgabe;
  EXPECT_EQ(pt::dateiLesen((aus / "Messwerte.bin").string()), speicher);
  EXPECT_EQ(pt::dateiLesen((aus / "Plan.dat").string()), platte);
  // of the two files of the annotation the reader takes the one under /F
  EXPECT_EQ(pt::dateiLesen((aus / "Notiz.txt").string()), "zweite Fassung\n");
  // the annotation: title, flags 2 instead of 4, the paperclip, both files in its /Filespec
  const std::string j = json(pfad);
  EXPECT_NE(j.find("\"/T\": \"u:Statik\""), std::string::npos);
  EXPECT_NE(j.find("\"/Name\": \"/Paperclip\""), std::string::npos);
  EXPECT_NE(j.find("\"/Unix\": \""), std::string::npos);
  EXPECT_EQ(j.find("JavaScript"), std::string::npos);
  EXPECT_NE(liste.ausgabe.find("Boese.txt"), std::string::npos) << liste.ausgabe;
  EXPECT_NE(j.find(jsonText("Lächeln \U0001F600.txt")), std::string::npos);
  // the disk file is deflated, not stored
  EXPECT_LT(fs::file_size(pfad), platte.size());
}

}  // namespace

namespace {
// The writer's private comment of a picture: kind, identifier, rectangle, payload.
std::vector<uint8_t> navKommentar(int32_t art, const std::string& text, int32_t l = 40, int32_t t = 60) {
  std::vector<uint8_t> b;
  auto i32 = [&](int32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
  };
  i32(art), i32(120269), i32(l), i32(t), i32(l + 200), i32(t + 20);
  i32(int32_t(text.size()) + 1);
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
  return b;
}
}  // namespace

TEST_F(Navigation, EscapesOfAPictureMakeLinksPositionsAndOutlineEntries) {
  const std::string pfad = (ordner / "escapes.pdf").string();
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    auto senden = [&](const std::vector<uint8_t>& k) { d.Comment(uint32_t(k.size()), k.data()); };
    d.OpenPage(595, 842, 72, 72, 0);
    senden(navKommentar(502, "Schnitt", 100, 200));
    senden(navKommentar(501, "https://example.org/a?(1)"));
    // the link of 2501 stands in for the next 501, which is left out
    senden(navKommentar(2501, "https://example.org/statt"));
    senden(navKommentar(501, "https://example.org/nie"));
    senden(navKommentar(503, "\xDC" "bersicht=Schnitt"));  // titles of 503 are in the code page
    senden(navKommentar(504, "Kapitel=Schnitt"));
    senden(navKommentar(503, "Unterpunkt=Schnitt"));
    senden(navKommentar(505, "Wieder oben=Schnitt"));
    d.ClosePage();
    d.OpenPage(595, 842, 72, 72, 0);
    senden(navKommentar(507, "Ansicht", 50, 400));
    senden(navKommentar(501, "Ansicht"));
    senden(navKommentar(556, "Grüße=Ansicht"));
    senden(navKommentar(556, "Lächeln \U0001F600=Ansicht"));  // a character beyond the basic plane
    d.ClosePage();
    ASSERT_TRUE(d.EndDocument());
  }
  const auto check = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(check.ok) << check.ausgabe;
  const std::string j = json(pfad);
  EXPECT_NE(j.find("\"/URI\": " + jsonText("https://example.org/a?(1)")), std::string::npos);
  EXPECT_NE(j.find("\"/URI\": " + jsonText("https://example.org/statt")), std::string::npos);
  EXPECT_EQ(j.find("example.org/nie"), std::string::npos);
  // outline: "Übersicht" and "Kapitel" at the top, "Unterpunkt" below "Kapitel", the UTF-8 title read as such
  for (const char* t : {"\"title\": \"Übersicht\"", "\"title\": \"Kapitel\"", "\"title\": \"Unterpunkt\"",
                        "\"title\": \"Wieder oben\"", "\"title\": \"Grüße\"", "\"title\": \"Lächeln \U0001F600\""})
    EXPECT_NE(j.find(t), std::string::npos) << t;
  // the document's outline tree: qpdf lists an entry's kids before its title, so
  // "Unterpunkt" stands between "Übersicht" and its parent "Kapitel", in a kids list that is not empty
  const std::string baum = j.substr(j.rfind("\"outlines\""));
  const size_t ueber = baum.find("\"title\": \"Übersicht\""), kapitel = baum.find("\"title\": \"Kapitel\""),
               unter = baum.find("\"title\": \"Unterpunkt\""), kinder = baum.rfind("\"kids\": [\n", unter);
  EXPECT_TRUE(ueber < kinder && kinder < unter && unter < kapitel) << ueber << " " << kinder << " " << unter << " " << kapitel;
  // the destination of 507 is a named destination of the catalogue; the link of page 2 goes to it
  EXPECT_NE(j.find("\"/Dest\": " + jsonText("Ansicht")), std::string::npos);
  EXPECT_NE(j.find("\"destpageposfrom1\": 2"), std::string::npos);
}

TEST_F(Navigation, AGeneralAnnotationTakesItsPointsAndEscapedPairs) {
  const std::string pfad = (ordner / "anmerkung.pdf").string();
  struct Fall {
    const char* name;
    std::vector<int32_t> punkte;
    int32_t flags;
    const char* rect;
  } faelle[] = {
      {"four corners", {100, 100, 300, 100, 300, 150, 100, 150}, 0, "/Rect [100 692 300 742]"},
      {"from the bottom", {100, 100, 300, 150}, 2, "/Rect [100 100 300 150]"},
      {"one point", {100, 100}, 0, "/Rect [0 0 0 0]"},
  };
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.OpenPage(595, 842, 72, 72, 0);
    for (const Fall& f : faelle)
      d.AddAnnotation(f.punkte.data(), int32_t(f.punkte.size() / 2), f.flags,
                      std::string("Contents=") + f.name + " (Prüfung) \\,T=Prüfer,/JS /evil=x", "/Subtype /Square\r\n");
    d.ClosePage();
    ASSERT_TRUE(d.EndDocument());
  }
  const auto check = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(check.ok) << check.ausgabe;
  const std::string roh = pt::dateiLesen(pfad), j = json(pfad);
  for (const Fall& f : faelle) {
    EXPECT_NE(roh.find(f.rect), std::string::npos) << f.name;
    EXPECT_NE(j.find("\"/Contents\": " + jsonText(std::string(f.name) + " (Prüfung) \\")), std::string::npos) << f.name;
  }
  EXPECT_NE(roh.find("/QuadPoints [100 742 300 742 300 692 100 692 ]"), std::string::npos);
  EXPECT_NE(j.find("\"/T\": " + jsonText("Prüfer")), std::string::npos);
  // a key is a name, never syntax of its own
  EXPECT_EQ(j.find("\"/JS\""), std::string::npos);
  EXPECT_NE(j.find("\"//JS /evil\": \"u:x\""), std::string::npos);
}
