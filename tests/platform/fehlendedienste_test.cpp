/*
 * Pins down how the platform layer answers when a service is missing, and how a replacement takes
 * its place. The accessor functions return the service currently installed, while a
 * MessageBoxRecorder catches the message boxes, so their number, text, icon and buttons can be
 * compared. The converters and the PDF renderer refuse and report it, the mesh builder fails
 * silently, and the help viewer is present but has no page for the topics asked. The last test
 * swaps objects in through the setters and passes null to bring the defaults back.
 */
#include "platform/fehlendedienste.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/messagebox.h"

using namespace kv::platform;

TEST(FehlendeDienste, StandardMeldetDasFehlen) {
  const struct {
    const char* dienst;
    std::function<bool()> verfuegbar;
    std::function<bool()> benutzen;  // true: the service did its work
    const char* meldung;
    MsgIcon symbol;
  } faelle[] = {
      {"DXF", [] { return dxfConverter().available(); }, [] { return dxfConverter().start({"C:\\Plan\\Haus.DXF0"}); },
       "Der DXF-Konverter ist auf diesem System nicht verfügbar.", MsgIcon::Warning},
      {"DWG", [] { return dwgConverter().available(); }, [] { return dwgConverter().start({"Plan.vaz"}); },
       "Der DWG-Konverter ist auf diesem System nicht verfügbar.", MsgIcon::Warning},
      {"PDF", [] { return pdfRenderer().available(); }, [] { return pdfRenderer().open("Plan.pdf"); },
       "PDF-Seiten können auf diesem System nicht dargestellt werden.", MsgIcon::Warning},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.dienst);
    // A new recorder for each service starts empty, so the count of one below belongs to this
    // service alone.
    MessageBoxRecorder meldungen;
    EXPECT_FALSE(f.verfuegbar());
    EXPECT_TRUE(meldungen.shown.empty());  // asking costs no message
    EXPECT_FALSE(f.benutzen());
    // ASSERT leaves the test when the count differs, since the next lines index the first entry
    // and an empty list has none.
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].text, f.meldung);
    EXPECT_EQ(meldungen.shown[0].icon, f.symbol);
    EXPECT_EQ(meldungen.shown[0].buttons, MsgButtons::OK);
  }

  // nothing to show for a document that could not be opened
  MessageBoxRecorder meldungen;
  Image seite;
  EXPECT_EQ(pdfRenderer().pageCount(), 0);
  EXPECT_FALSE(pdfRenderer().renderPage(0, 72, seite));
  // the mesh builder answers -1, silently, as a missing library does
  EXPECT_FALSE(meshBuilder().isAvailable());
  int kontext[3] = {};
  EXPECT_EQ(meshBuilder().call("kxInitContext", kontext), -1);
  EXPECT_EQ(meshBuilder().call("kxEndWire", kontext, nullptr, nullptr), -1);
  EXPECT_TRUE(meldungen.shown.empty());
}

// The help viewer is there; it has no pages, and a request says so once.
TEST(FehlendeDienste, HilfeIstDaUndMeldetFehlendeSeiteBeimAufruf) {
  MessageBoxRecorder meldungen;
  EXPECT_TRUE(helpViewer().available());
  helpViewer().setHelpFile("/opt/kartevo/kartevo140.chm");
  EXPECT_EQ(helpViewer().helpFile(), "/opt/kartevo/kartevo140.chm");
  EXPECT_TRUE(meldungen.shown.empty());  // asking and setting up cost no message
  for (int32_t thema : {530, 10108}) {
    // The recorder lives across both topics, so it is emptied first; otherwise the second request
    // would find two entries.
    meldungen.shown.clear();
    EXPECT_FALSE(helpViewer().showTopic(thema));
    ASSERT_EQ(meldungen.shown.size(), 1u) << thema;
    EXPECT_EQ(meldungen.shown[0].text, "Zu diesem Thema gibt es keine Hilfeseite.");
    EXPECT_EQ(meldungen.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(meldungen.shown[0].buttons, MsgButtons::OK);
  }
}

TEST(FehlendeDienste, Ersetzbar) {
  struct Hilfe : HelpViewer {
    bool available() const override { return true; }
    bool showTopic(int32_t kontext) override {
      gezeigt = kontext;
      return true;
    }
    int32_t gezeigt = 0;
  } hilfe;
  HelpViewer* vorher = setHelpViewer(&hilfe);
  EXPECT_TRUE(helpViewer().available());
  EXPECT_TRUE(helpViewer().showTopic(10108));
  EXPECT_EQ(hilfe.gezeigt, 10108);
  // The setter hands back the object it replaces. hilfe is a local of this test, so it has to be
  // taken out before the scope ends, or helpViewer() would refer to a destroyed object.
  EXPECT_EQ(setHelpViewer(nullptr), &hilfe);
  EXPECT_EQ(&helpViewer(), vorher);  // the default is back

  struct Konverter : Converter {
    Konverter() : Converter("") {}
    bool start(const std::vector<std::string>& args) override {
      erhalten = args;
      return true;
    }
    std::vector<std::string> erhalten;
  } dwg;
  setDwgConverter(&dwg);
  EXPECT_TRUE(dwgConverter().start({"Plan.vaz"}));
  EXPECT_EQ(dwg.erhalten, (std::vector<std::string>{"Plan.vaz"}));
  EXPECT_NE(&dxfConverter(), &dwgConverter());  // the two converters are separate
  setDwgConverter(nullptr);
  EXPECT_NE(&dwgConverter(), static_cast<Converter*>(&dwg));
}
