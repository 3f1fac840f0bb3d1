#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "pdf/device/dokumentgeraet.h"
#include "tests/pdf/pdfausgabe.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace fs = std::filesystem;
namespace pt = kv::pdftest;

namespace {

// A tagged document of two pages: sections with headings and figures, the
// second section nested below the first, a third one again at the top.
TEST(Struktur, TaggedDocumentShowsItsTreeInTheReader) {
  if (!pt::befehl("qpdf --version").ok) GTEST_SKIP() << "qpdf/poppler missing";
  const fs::path ordner = pt::tempOrdner("kvstruktur");
  ASSERT_FALSE(ordner.empty());
  const std::string pfad = (ordner / "struktur.pdf").string();
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.StructureTree()->AddDocument("Statik");
    d.OpenPage(595, 842, 72, 72, 0);
    d.BeginStructureSection("Erdgeschoss", false);
    d.BeginTaggedContent("H1", "Grundriss");
    d.Rectangle(50, 50, 300, 80);
    d.EndTaggedContent();
    d.BeginTaggedContent("Figure", "Wand");
    d.Rectangle(50, 100, 300, 400);
    d.EndTaggedContent();
    d.ClosePage();
    d.OpenPage(595, 842, 72, 72, 0);
    d.BeginStructureSection("Treppe", false);  // below Erdgeschoss
    d.BeginTaggedContent("Formel", "Lastannahme");
    d.Rectangle(50, 50, 200, 80);
    d.EndTaggedContent();
    d.EndStructureSection();
    d.EndStructureSection();
    d.BeginStructureSection("Obergeschoss", false);  // at the top again
    d.BeginTaggedContent("", "");
    d.Rectangle(50, 150, 200, 180);
    d.EndTaggedContent();
    EXPECT_TRUE(d.StructureTree()->NonStandardUsed);
    d.ClosePage();
    d.EndDocument();
  }
  const auto pruefung = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const auto info = pt::befehl("pdfinfo -struct " + pt::shellQuote(pfad));
  EXPECT_TRUE(info.ok) << info.ausgabe;
  const std::string& s = info.ausgabe;
  // each line below its parent, one step further in
  // (the writer's own type Formel is shown as the NonStruct it stands for)
  const char* const zeilen[] = {"Document", "  Sect", "    H1", "    Figure", "    Sect", "      NonStruct \"Lastannahme",
                                "  Sect", "    NonStruct"};
  const std::string text = "\n" + s;
  size_t at = 0;
  for (const char* z : zeilen) {
    size_t p = text.find(std::string("\n") + z, at);
    while (p != std::string::npos && p + 1 + std::strlen(z) < text.size() && text[p + 1 + std::strlen(z)] != ' ' &&
           text[p + 1 + std::strlen(z)] != '\n' && text[p + 1 + std::strlen(z)] != '"')
      p = text.find(std::string("\n") + z, p + 1);
    ASSERT_NE(p, std::string::npos) << z << " in\n" << s;
    at = p + 1;
  }
  // the writer's own type reaches the reader through the role map
  EXPECT_EQ(s.find("wrong type"), std::string::npos) << s;
  const auto tagged = pt::pdfinfo(pfad);
  EXPECT_NE(tagged.ausgabe.find("Tagged:          yes"), std::string::npos) << tagged.ausgabe;
  // the pages lead back to their elements
  const auto json = pt::befehl("qpdf --json " + pt::shellQuote(pfad)).ausgabe;
  EXPECT_NE(json.find("\"/StructParents\": 0"), std::string::npos);
  EXPECT_NE(json.find("\"/StructParents\": 1"), std::string::npos);
  EXPECT_NE(json.find("\"/ParentTreeNextKey\": 2"), std::string::npos);
  std::error_code ec;
  fs::remove_all(ordner, ec);
}

// The tree written alone: empty types, one reference, no parent arrays.
TEST(Struktur, ElementsAndRootWriteTheirKeys) {
  kv::testhilfe::Pdfausgabe aus;
  TKPPDFStructTreeRoot root(&aus);
  EXPECT_FALSE(TKPPDFStructTreeRoot::IsStandardType("Formel"));
  EXPECT_TRUE(TKPPDFStructTreeRoot::IsStandardType("Figure"));
  EXPECT_TRUE(TKPPDFStructTreeRoot::IsStandardType("H1"));
  TKPPDFStructElement* e = root.AddElement(nullptr);  // makes a NonStruct document
  EXPECT_EQ(root.Document->Type, "NonStruct");
  e->References.push_back({3, nullptr});
  root.WriteObject();
  const std::string t = aus.text();
  EXPECT_NE(t.find("/S/NonStruct"), std::string::npos) << t;
  EXPECT_NE(t.find("/K 3 >>"), std::string::npos) << t;
  EXPECT_NE(t.find("/Nums []"), std::string::npos) << t;
  EXPECT_NE(t.find("/ParentTreeNextKey 0"), std::string::npos) << t;
  // a section of level 1 ended: the next one goes below the document again
  root.AddSection("A", false);
  root.EndSection();
  EXPECT_EQ(root.AddSection("B", false)->Level, 1);
}

}  // namespace
