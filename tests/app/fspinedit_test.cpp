// Float spin edit: value and text with either separator, limits, stepping,
// key filter, Enter and Esc on the form, leaving the field.
#include "app/fspinedit_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

#include "core/zahlformat.h"
#include "platform/qtanwendung.h"

using namespace kv;
using app::TFSpinEdit;

namespace {

// The decimal separator is global state that outlives a test. Each test starts with the comma,
// which the expected texts such as "0,50" rely on, and may switch it freely because TearDown puts
// the previous one back.
class Spinedit : public ::testing::Test {
 protected:
  void SetUp() override {
    testhilfe::qtAnwendung();
    alt_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
  }
  void TearDown() override { core::setzedezimaltrennzeichen(alt_); }
  char alt_ = '.';
};

// Delivers the key press straight to the widget before returning, so the widget needs neither
// focus nor a visible window. Key code and text are passed separately, as control characters need
// both.
void tippen(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &e);
}

// Sends one event per character with key code 0, so the widget has only the text to go by.
void tippen(QWidget* w, const QString& zeichen) {
  for (QChar c : zeichen) tippen(w, 0, QString(c));
}

// Sends the focus-out event directly; the widget need not have had the focus.
void verlassen(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(Spinedit, WertLesenMitBeidenTrennzeichen) {
  struct Fall {
    char trenner;
    std::string text;
    float wert;
  };
  // MinValue 3 stands for a text that does not convert.
  const std::vector<Fall> faelle = {
      {',', "2.5", 2.5f},  {',', "2,5", 2.5f},   {'.', "2,5", 2.5f},      {'.', "2.5", 2.5f},
      {',', "", 0},        {'.', "", 0},         {',', "1.000,5", 3},     {'.', "1,000.5", 3},
      {',', "2*3", 3},     {',', "abc", 3},      {',', "-7,25", -7.25f},  {',', "0.1", 0.1f},
      {',', "1e2", 100},   {',', "1e60", 3},     {',', " 4", 4},
  };
  TFSpinEdit e;
  // Reading does not apply the limits: the empty text gives 0 although MinValue is 3, and "1e2"
  // gives 100 although MaxValue is 10. A result of 3 therefore marks a failed conversion, not a
  // clamped value.
  e.MinValue = 3;
  e.MaxValue = 10;
  EXPECT_EQ(e.Text(), "0");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(1, f.trenner) + " " + f.text);
    // The edit was built before the loop, so this also checks that an existing edit follows a
    // changed separator.
    core::setzedezimaltrennzeichen(f.trenner);
    e.SetText(f.text);
    EXPECT_EQ(e.GetValue(), f.wert);  // single precision: 0.1 is the float nearest to it
  }
}

TEST_F(Spinedit, WertSchreibenBegrenztUndFormatiert) {
  struct Fall {
    float min, max;
    uint8_t precision;
    float wert;
    std::string text;
  };
  // Limits apply before formatting: 12 within 1 to 10 becomes "10,00". With Precision 0, 2.5
  // becomes "3", so a half is not rounded to the even neighbour 2.
  const std::vector<Fall> faelle = {
      {1, 10, 2, 12, "10,00"},   {1, 10, 2, -3, "1,00"},     {1, 10, 2, 5.5f, "5,50"},
      {0, 0, 2, 12345, "12345,00"}, {0, 0, 0, 2.5f, "3"},     {0, 0, 3, -0.125f, "-0,125"},
      {5, 5, 1, 99, "99,0"},     // equal limits: no limit
  };
  TFSpinEdit e;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    // Limits and precision have to be set before SetValue, which uses them to produce the text.
    e.MinValue = f.min;
    e.MaxValue = f.max;
    e.Precision = f.precision;
    e.SetValue(f.wert);
    EXPECT_EQ(e.Text(), f.text);
  }
  core::setzedezimaltrennzeichen('.');
  e.Precision = 2;
  e.SetValue(0.1f);
  EXPECT_EQ(e.Text(), "0.10");
  // The last row left both limits at 5, which means no limit, so the value comes back unchanged.
  // With -1 and 1 set below, the same value is cut to 1.
  EXPECT_EQ(e.CheckValue(1e30f), 1e30f);
  e.MinValue = -1;
  e.MaxValue = 1;
  EXPECT_EQ(e.CheckValue(1e30f), 1);
}

TEST_F(Spinedit, StufenUndAusdruecke) {
  struct Fall {
    std::string text;
    bool hoch;
    float min, max;
    std::string danach;
  };
  // A leading minus is a sign, so "-2" steps up to "-1,00", while the minus in "1-2" makes an
  // expression, which stepping up leaves alone. Stepping down does replace an expression: without
  // limits "2*3" reads as MinValue 0 and becomes "-1,00".
  const std::vector<Fall> faelle = {
      {"2", true, 0, 0, "3,00"},       {"2", false, 0, 0, "1,00"},     {"-2", true, 0, 0, "-1,00"},
      {"2*3", true, 0, 0, "2*3"},      {"(4)", true, 0, 0, "(4)"},     {"1-2", true, 0, 0, "1-2"},
      {"2*3", false, 1, 10, "1,00"},   // reads as MinValue, minus the step, limited
      {"2*3", false, 0, 0, "-1,00"},   {"10", true, 1, 10, "10,00"},   {"", true, 0, 0, "1,00"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text + (f.hoch ? " hoch" : " runter"));
    TFSpinEdit e;
    e.MinValue = f.min;
    e.MaxValue = f.max;
    int ereignisse = 0;
    e.OnUpDownClick = [&](TFSpinEdit*) { ++ereignisse; };
    e.SetText(f.text);
    if (f.hoch) e.UpClick();
    else e.DownClick();
    EXPECT_EQ(e.Text(), f.danach);
    // The event is raised once per step even when the text stays the same, as with "2*3" going up
    // or "10" at its upper limit.
    EXPECT_EQ(ereignisse, 1);
  }

  TFSpinEdit e;
  e.Increment = 0.5f;
  int ereignisse = 0;
  e.OnUpDownClick = [&](TFSpinEdit*) { ++ereignisse; };
  // The arrow keys take the same path as the buttons: from 0 the value goes to 0.5, 1.0 and back
  // to 0.5, with one event each.
  tippen(&e, Qt::Key_Up, QString());
  tippen(&e, Qt::Key_Up, QString());
  tippen(&e, Qt::Key_Down, QString());
  EXPECT_EQ(e.Text(), "0,50");
  EXPECT_EQ(ereignisse, 3);
  e.setReadOnly(true);  // read-only: only a beep
  e.UpClick();
  e.DownClick();
  EXPECT_EQ(e.Text(), "0,50");
  EXPECT_EQ(ereignisse, 3);
}

TEST_F(Spinedit, Tastenfilter) {
  struct Fall {
    char32_t zeichen;
    bool gueltig, ohneeditor;
  };
  // Lower-case letters pass and upper-case ones do not. Of these characters only code 3, which
  // Ctrl+C sends, still passes when the editor is disabled, so copying keeps working.
  const std::vector<Fall> faelle = {
      {'5', true, false},  {'a', true, false},  {'z', true, false},  {'A', false, false}, {' ', false, false},
      {'^', false, false}, {',', true, false},  {'.', true, false},  {'(', true, false},  {'/', true, false},
      {8, true, false},    {3, true, true},     {13, false, false},  {U'ä', false, false},
  };
  for (const Fall& f : faelle) {
    // Traced as a number, since the control characters among the cases have no readable form.
    SCOPED_TRACE(uint32_t(f.zeichen));
    EXPECT_EQ(app::spinzeichengueltig(f.zeichen, true), f.gueltig);
    EXPECT_EQ(app::spinzeichengueltig(f.zeichen, false), f.ohneeditor);
  }

  TFSpinEdit e;
  e.SetText("");
  std::string gedrueckt;
  e.OnKeyPress = [&](TFSpinEdit*, char32_t& c) { gedrueckt += char(c); };
  // The filter runs before OnKeyPress: "A", the blank and "^" appear neither in the text nor in
  // the recorded keys.
  tippen(&e, "1A,5 a^");
  EXPECT_EQ(e.Text(), "1,5a");
  EXPECT_EQ(gedrueckt, "1,5a");
  tippen(&e, Qt::Key_Backspace, "\b");
  EXPECT_EQ(e.Text(), "1,5");

  e.EditorEnabled = false;  // only stepping
  tippen(&e, "7");
  tippen(&e, Qt::Key_Backspace, "\b");
  EXPECT_EQ(e.Text(), "1,5");
  QApplication::clipboard()->setText("99");
  // With everything selected, a paste that got through would turn the text into "99" and a cut
  // would empty it, so an unchanged "1,5" shows that both were blocked.
  e.selectAll();
  tippen(&e, Qt::Key_V, "\x16", Qt::ControlModifier);
  tippen(&e, Qt::Key_X, "\x18", Qt::ControlModifier);
  EXPECT_EQ(e.Text(), "1,5");
  e.UpClick();
  EXPECT_EQ(e.Text(), "2,50");
  e.EditorEnabled = true;
  e.selectAll();
  // The same keystroke now pastes, so it was EditorEnabled that held it back. Getting "99" also
  // shows that the blocked cut did not overwrite the clipboard.
  tippen(&e, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(e.Text(), "99");
}

TEST_F(Spinedit, EnterUndEscDrueckenDieKnoepfeDesFormulars) {
  for (const char* formname : {"fStifte", "fTextEditor"}) {
    SCOPED_TRACE(formname);
    QWidget form;  // a dialog would keep a single default button
    // The edit tells the text editor from other forms by this object name; there Enter must not
    // press the default button.
    form.setObjectName(formname);
    auto* ok = new QPushButton("OK", &form);
    ok->setDefault(true);
    auto* abbrechen = new QPushButton("Abbrechen", &form);
    // Esc finds its button through this property, not through the caption.
    abbrechen->setProperty(TFSpinEdit::CancelEigenschaft, true);
    auto* gruppe = new QGroupBox(&form);
    auto* innen = new QPushButton("Innen", gruppe);  // not directly on the form
    innen->setDefault(true);
    auto* e = new TFSpinEdit(&form);
    int geklickt_ok = 0, geklickt_abbrechen = 0, geklickt_innen = 0, tasten = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++geklickt_ok; });
    QObject::connect(abbrechen, &QPushButton::clicked, [&] { ++geklickt_abbrechen; });
    QObject::connect(innen, &QPushButton::clicked, [&] { ++geklickt_innen; });
    e->OnKeyPress = [&](TFSpinEdit*, char32_t&) { ++tasten; };

    tippen(e, Qt::Key_Return, "\r");
    tippen(e, Qt::Key_Escape, "\x1b");
    const bool texteditor = std::string(formname) == "fTextEditor";
    EXPECT_EQ(geklickt_ok, texteditor ? 0 : 1);
    EXPECT_EQ(geklickt_abbrechen, 1);
    EXPECT_EQ(geklickt_innen, 0);
    EXPECT_EQ(tasten, 0);  // Enter is dropped by the key filter in the text editor
    EXPECT_EQ(e->Text(), "0");
  }
}

TEST_F(Spinedit, VerlassenBegrenztNurAusserhalbDerGrenzen) {
  struct Fall {
    float min, max;
    std::string text, danach;
  };
  // Only a value outside the limits is rewritten: "5" keeps its form instead of becoming "5,00",
  // while "12" becomes "10,00". "2*3" reads as MinValue 1, which lies inside the limits, so the
  // expression survives.
  const std::vector<Fall> faelle = {
      {1, 10, "12", "10,00"},      {1, 10, "0.5", "1,00"},  {1, 10, "5", "5"},
      {0, 0, "12345,678", "12345,678"},                      {1, 10, "2*3", "2*3"},  // reads as MinValue
      {1, 10, "", "1,00"},         // empty reads 0, below the limit
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    TFSpinEdit e;
    e.MinValue = f.min;
    e.MaxValue = f.max;
    int verlassen_ = 0;
    e.OnExit = [&](TFSpinEdit*) { ++verlassen_; };
    e.SetText(f.text);
    verlassen(&e);
    EXPECT_EQ(e.Text(), f.danach);
    // OnExit is raised once whether or not the text was corrected.
    EXPECT_EQ(verlassen_, 1);
  }
}

TEST_F(Spinedit, AenderungenMeldenOnChange) {
  TFSpinEdit e;
  int geaendert = 0;
  e.OnChange = [&](TFSpinEdit*) { ++geaendert; };
  // Two changes are expected: SetValue turns "0" into "3,00", and the typed digit alters that
  // text.
  e.SetValue(3);
  tippen(&e, "1");
  e.SetText(e.Text());  // the same text: no change
  EXPECT_EQ(geaendert, 2);
}

TEST_F(Spinedit, KnopfUndMindesthoehe) {
  QWidget form;
  TFSpinEdit e(&form);
  // A height of 2 is too small on purpose; the edit has to raise it to its minimum.
  e.resize(120, 2);
  EXPECT_GE(e.height(), e.GetMinHeight());
  EXPECT_GT(e.GetMinHeight(), e.fontMetrics().height());
  e.resize(120, 40);
  // A child counts as visible only once its parent window is shown, which the check on the button
  // needs.
  form.show();
  QWidget* knopf = e.Spinbutton();
  ASSERT_NE(knopf, nullptr);
  EXPECT_TRUE(knopf->isVisible());
  EXPECT_EQ(knopf->width(), 17);
  EXPECT_LE(knopf->geometry().right(), e.width() - 1);
  // QRect::right() is the last column inside the rectangle, so at a width of 120 the button may
  // end between 117 and 119, leaving a gap of at most two pixels.
  EXPECT_GE(knopf->geometry().right(), e.width() - 3);
  // The text margin is at least as wide as the button, which keeps the text from running under it.
  EXPECT_GE(e.textMargins().right(), 17);

  // Its upper half steps up, the lower one down; the edit takes the focus.
  const auto haelften = knopf->findChildren<QToolButton*>();
  ASSERT_EQ(haelften.size(), 2);
  // The arrow direction decides which half is which, so the order of the children does not matter.
  QToolButton* hoch = haelften[0]->arrowType() == Qt::UpArrow ? haelften[0] : haelften[1];
  QToolButton* runter = hoch == haelften[0] ? haelften[1] : haelften[0];
  EXPECT_LT(hoch->geometry().top(), runter->geometry().top());
  hoch->click();
  hoch->click();
  runter->click();
  EXPECT_EQ(e.Text(), "1,00");
}

TEST_F(Spinedit, PruefungSchreibtZurueck) {
  TFSpinEdit e;
  e.Precision = 1;
  // Unlike GetValue, the check evaluates expressions: 2 * 3.5 is 7, cut to the upper limit 5 and
  // written back with one decimal.
  e.SetText("2*3,5");
  app::spineingabepruefen(&e, 0, 5);
  EXPECT_EQ(e.Text(), "5,0");
  e.SetText("1.5");
  // Equal limits switch the limiting off, so only the notation changes, from point to comma.
  app::spineingabepruefen(&e, 0, 0);
  EXPECT_EQ(e.Text(), "1,5");
}
