#include "properties/texts/texteditor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QGlyphRun>
#include <QPushButton>
#include <QTextLayout>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/global.h"
#include "platform/qtanwendung.h"

namespace {

using namespace kv::properties;

QPushButton* knopf(QWidget& w, const char* text) {
  for (QPushButton* k : w.findChildren<QPushButton*>())
    if (k->text() == QString::fromUtf8(text)) return k;
  return nullptr;
}

TEST(TextEditorFenster, TextKommtDurchDasFensterZurueck) {
  kv::testhilfe::qtAnwendung();
  kv::global::Textausrichtung = 0;
  kv::global::Textverlauf = 0;
  kv::global::Editorzoom = 5;  // 100 %: 200 mm of line width hold both lines
  TfTextEditor& ed = ftexteditor();
  ed.logik.clear();
  ed.logik.SetLine(0, "Fett und tief");
  ed.logik.SetStyle(0, "1111000000www");
  ed.logik.SetLine(1, "zweite");
  bool gesehen = false;
  QTimer::singleShot(0, &ed, [&] {
    auto* text = ed.findChild<QTextEdit*>();
    gesehen = text && text->toPlainText() == QStringLiteral("Fett und tief\nzweite");
    knopf(ed, "&OK")->click();
  });
  ASSERT_TRUE(ed.zeigen());
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(kv::global::Texteditorabbruch, 0);
  ASSERT_EQ(ed.logik.LineCount(), 2);
  EXPECT_EQ(ed.logik.Line(0), "Fett und tief\r");
  EXPECT_EQ(ed.logik.Style(0), "1111000000www0");
  EXPECT_EQ(ed.logik.Line(1), "zweite");

  // cancelling leaves the lists as they were handed in
  QTimer::singleShot(0, &ed, [&] { knopf(ed, "A&bbrechen")->click(); });
  EXPECT_FALSE(ed.zeigen());
  EXPECT_EQ(kv::global::Texteditorabbruch, 1);
}

// Every button of the editor's tool bar draws its caption: none of its
// characters is missing from the fonts it is drawn with (a missing one shows
// as an empty box, glyph 0), copy and paste among them.
TEST(TextEditorFenster, KnoepfeZeigenIhreBeschriftung) {
  kv::testhilfe::qtAnwendung();
  TfTextEditor& ed = ftexteditor();
  int gesehen = 0;
  for (QToolButton* k : ed.findChildren<QToolButton*>()) {
    if (!k->icon().isNull() && k->text().isEmpty()) continue;
    ASSERT_FALSE(k->text().isEmpty()) << k->objectName().toStdString() << " zeigt nichts";
    QTextLayout satz(k->text(), k->font());
    satz.beginLayout();
    satz.createLine();
    satz.endLayout();
    int fehlend = 0;
    for (const QGlyphRun& lauf : satz.glyphRuns())
      for (const quint32 g : lauf.glyphIndexes()) fehlend += g == 0;
    EXPECT_EQ(fehlend, 0) << k->objectName().toStdString() << " \"" << k->text().toStdString() << "\"";
    if (k->objectName() == "spbCopy" || k->objectName() == "spbPaste") ++gesehen;
  }
  EXPECT_EQ(gesehen, 2) << "die Knöpfe Kopieren und Einfügen fehlen";
}

// The font box shows the whole name of the font chosen, a long one too, as
// the editor is shown (it showed "eration Sans", scrolled to its end).
TEST(TextEditorFenster, SchriftartGanzZuLesen) {
  kv::testhilfe::qtAnwendung();
  TfTextEditor& ed = ftexteditor();
  QFontComboBox* box = ed.findChild<QFontComboBox*>();
  ASSERT_NE(box, nullptr);
  int geprueft = 0;
  for (const QString& familie : {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans Narrow"),
                                 QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Serif")}) {
    if (!QFontDatabase::hasFamily(familie)) continue;
    box->setCurrentFont(QFont(familie));
    if (box->currentText() != familie) continue;
    ++geprueft;
    bool gesehen = false;
    QTimer::singleShot(0, &ed, [&] {
      QApplication::processEvents();
      QLineEdit* e = box->lineEdit();
      ASSERT_NE(e, nullptr);
      const QMargins m = e->textMargins();
      const int frei = e->contentsRect().width() - m.left() - m.right() - 2 * 2;  // the edit's own margin
      EXPECT_GE(frei, e->fontMetrics().horizontalAdvance(box->currentText())) << familie.toStdString();
      gesehen = true;
      knopf(ed, "A&bbrechen")->click();
    });
    ed.zeigen();
    EXPECT_TRUE(gesehen);
  }
  EXPECT_GT(geprueft, 0) << "keine der Schriften ist da";
}

}  // namespace
