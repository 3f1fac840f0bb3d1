// The windows of the text properties and the symbol information over their
// logic: what the user does in them reaches the texts and the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <unistd.h>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "platform/inifile.h"
#include "properties/symbols/symbolinfo.h"
#include "properties/symbols/symbolinfo_form.h"
#include "properties/texts/texteigenschaften.h"
#include "properties/texts/texteigenschaften_form.h"
#include "properties/texts/textzeilen.h"
#include "testzeichnung.h"
#include "tests/platform/qtanwendung.h"

namespace kv::properties {
namespace {

namespace g = kv::global;

// Runs `schritt` on the modal dialog once it shows.
void sobaldsichtbar(const std::function<void(QDialog&)>& schritt) {
  auto* takt = new QTimer;
  QObject::connect(takt, &QTimer::timeout, [takt, schritt] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QDialog*>(w);
      if (!d || !d->isVisible()) continue;
      takt->stop();
      takt->deleteLater();
      schritt(*d);
      return;
    }
  });
  takt->start(5);
}

QPushButton* knopf(QWidget& w, const char* text) {
  for (QPushButton* k : w.findChildren<QPushButton*>())
    if (k->text() == QString::fromUtf8(text)) return k;
  ADD_FAILURE() << text;
  return nullptr;
}

TEST(TextundSymbolformulare, FettInDenTexteigenschaften) {
  kv::test::Zeichnungsgrundstand grundstand;
  testhilfe::qtAnwendung();
  test::markiertertext();
  Texteigenschaftenlogik logik;
  sobaldsichtbar([](QDialog& d) {
    for (QCheckBox* b : d.findChildren<QCheckBox*>())
      if (b->text() == "Fett") b->click();
    knopf(d, "&OK")->click();
  });
  ASSERT_TRUE(texteigenschaftenzeigen(logik, {}, {}));
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) EXPECT_EQ(core::textsatz(i).formate[1], "11111");
  test::leerezeichnung();
}

TEST(TextundSymbolformulare, SymbolinformationenSchreibenDenWert) {
  testhilfe::qtAnwendung();
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_symbolform" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  symbolinfo() = Symbolinfologik{};
  symbolinfo().ordner = ordner.string() + "/";
  g::Symbolinfoname = "Tisch.kxs";
  sobaldsichtbar([](QDialog& d) {
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
      if (e->isVisible()) {  // the first value box
        e->setText("Eiche");
        Q_EMIT e->textEdited(e->text());
        break;
      }
    knopf(d, "&OK")->click();
  });
  EXPECT_TRUE(symbolinfozeigen());
  EXPECT_EQ(platform::IniFile((ordner / "Tisch.kxs.ini").string()).ReadString("Tisch.kxs", "e1", ""), "Eiche");
  symbolinfo() = Symbolinfologik{};
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace kv::properties
