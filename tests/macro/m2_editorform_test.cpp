// The editor window: the checker's colouring lands on the right characters of
// the source field (also behind umlauts) and never changes its text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include "../platform/qtanwendung.h"
#include "macro/makroeditor.h"
#include "macro/makroeditor_form.h"

namespace kv::macro {
namespace m2editorform {

// The format of the character at `pos` of the first line.
QTextCharFormat zeichenformat(const QTextBlock& b, int pos) {
  for (const QTextLayout::FormatRange& r : b.layout()->formats())
    if (pos >= r.start && pos < r.start + r.length) return r.format;
  return {};
}

TEST(M2Editorfenster, FarbenSitzenAufDenRichtigenZeichen) {
  testhilfe::qtAnwendung();
  QString text;
  QTextBlock zeile;
  bool geprueft = false;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    auto* neu = d->findChild<QToolButton*>("spbNew");
    auto* quelle = d->findChild<QPlainTextEdit*>("Quelltext");
    auto* pruefung = d->findChild<QCheckBox*>("CheckBox2");
    ASSERT_TRUE(neu && quelle && pruefung);
    EXPECT_FALSE(quelle->isVisible());
    neu->click();
    EXPECT_TRUE(quelle->isVisible());
    quelle->setPlainText(QString::fromUtf8("(Maß) ADD % Grüße\nzweite"));
    pruefung->setChecked(false);
    pruefung->setChecked(true);  // a full pass
    text = quelle->toPlainText();
    zeile = quelle->document()->firstBlock();
    EXPECT_EQ(zeichenformat(zeile, 0).fontWeight(), QFont::Bold);          // "("
    EXPECT_EQ(zeichenformat(zeile, 1).foreground().color(), QColor(0, 0, 255));  // "Maß"
    EXPECT_EQ(zeichenformat(zeile, 3).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(zeichenformat(zeile, 4).fontWeight(), QFont::Bold);          // ")"
    EXPECT_NE(zeichenformat(zeile, 5).fontWeight(), QFont::Bold);          // blank
    for (int i = 6; i < 9; ++i) EXPECT_EQ(zeichenformat(zeile, i).fontWeight(), QFont::Bold);  // "ADD"
    EXPECT_EQ(zeichenformat(zeile, 10).foreground().color(), QColor(192, 192, 192));
    EXPECT_EQ(zeichenformat(zeile, 16).foreground().color(), QColor(192, 192, 192));  // the last "e"
    geprueft = true;
    makroeditor().spbcloseClick();
    d->close();
  });
  makroeditorzeigen();
  EXPECT_TRUE(geprueft);
  EXPECT_EQ(text, QString::fromUtf8("(Maß) ADD % Grüße\nzweite"));
  EXPECT_EQ(makroeditor().Quelltextanzahl, 0);
}

}  // namespace m2editorform
}  // namespace kv::macro
