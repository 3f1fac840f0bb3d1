#include "platform/messagebox.h"

#include <gtest/gtest.h>

using namespace kv::platform;

TEST(MessageBoxRecorder, ZeichnetAufUndAntwortetAusDerWarteschlange) {
  MessageBoxRecorder rec;
  rec.answers = {MsgResult::No, MsgResult::Cancel};
  EXPECT_EQ(messageBox("Zeichnung speichern?", MsgIcon::Confirmation, MsgButtons::YesNoCancel), MsgResult::No);
  EXPECT_EQ(messageBox("Wirklich?", MsgIcon::Warning, MsgButtons::OKCancel, "Löschen"), MsgResult::Cancel);
  // queue empty: the first button of the set
  const struct {
    MsgButtons knoepfe;
    MsgResult antwort;
  } faelle[] = {{MsgButtons::OK, MsgResult::OK},
                {MsgButtons::OKCancel, MsgResult::OK},
                {MsgButtons::YesNo, MsgResult::Yes},
                {MsgButtons::YesNoCancel, MsgResult::Yes},
                {MsgButtons::YesNoCancelHelp, MsgResult::Yes}};
  for (const auto& f : faelle) EXPECT_EQ(messageBox("x", MsgIcon::Information, f.knoepfe), f.antwort);

  ASSERT_EQ(rec.shown.size(), 7u);
  EXPECT_EQ(rec.shown[0].text, "Zeichnung speichern?");
  EXPECT_EQ(rec.shown[0].caption, "Kartevo");
  EXPECT_EQ(rec.shown[0].icon, MsgIcon::Confirmation);
  EXPECT_EQ(rec.shown[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(rec.shown[1].caption, "Löschen");
  EXPECT_EQ(rec.shown[1].icon, MsgIcon::Warning);
}

TEST(MessageBoxRecorder, VerschachtelteRecorderGebenDenVorigenZurueck) {
  MessageBoxRecorder aussen;
  {
    MessageBoxRecorder innen;
    messageBox("innen", MsgIcon::Error, MsgButtons::OK);
    EXPECT_EQ(innen.shown.size(), 1u);
  }
  messageBox("aussen", MsgIcon::Error, MsgButtons::OK);
  ASSERT_EQ(aussen.shown.size(), 1u);
  EXPECT_EQ(aussen.shown[0].text, "aussen");
}
