/*
 * Builds the text editor's dialog and carries data between its controls and logik, which holds the
 * content and settings the window works on. The text passes through dok_: inhaltholen reads the
 * control into logik.inhalt and inhaltzeigen writes it back, so code that changes logik.inhalt
 * fetches first where typed text must survive. Most handlers store a choice in logik and then
 * bring the widgets in line with it. While logik.Busy is set, the handlers that test it return at
 * once, which lets the code set controls without setting off a loop. zeigen runs one modal
 * session, and the form itself is created once and kept.
 */
#include "properties/texts/texteditor_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/global.h"
#include "core/zahlformat.h"
#include "core/projektdaten.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paintbox.h"
#include "properties/texts/texteditorfenster.h"
#include "properties/texts/texteditorinhalt.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::properties {

namespace g = kv::global;

namespace {

using platform::qt;
// The colour number holds red in the lowest byte, then green, then blue. 0xFF8000 therefore gives
// red 0, green 128 and blue 255, not the order of an HTML colour.
QColor qtfarbe(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A tool button showing `zeichen`, or `wort` where the font lacks one of
// its characters (without `wort`: the hint).
QToolButton* knopf(QWidget* eltern, QLayout* l, const char* name, const char* zeichen, const char* hinweis,
                   bool umschalten = false, const char* wort = nullptr) {
  auto* k = new QToolButton(eltern);
  k->setObjectName(QLatin1String(name));
  k->setText(platform::zeichenoderwort(k->font(), zeichen, wort ? wort : hinweis));
  k->setToolTip(QString::fromUtf8(hinweis));
  k->setCheckable(umschalten);
  k->setAutoRaise(true);
  l->addWidget(k);
  return k;
}

// An editable box at least as wide as the text it shows needs: its edit
// would scroll the start of a longer name out of sight.
void breitefuertext(QComboBox* c) {
  // The style adds the frame and the arrow to the bare text size, so the width fits whatever style
  // is active. The 12 extra pixels leave room around the text. Each call sets the minimum anew, so
  // a shorter name lowers it again.
  QStyleOptionComboBox o;
  o.initFrom(c);
  o.editable = c->isEditable();
  o.frame = c->hasFrame();
  const QFontMetrics m(c->font());
  const QSize inhalt(m.horizontalAdvance(c->currentText()) + 12, m.height());
  c->setMinimumWidth(c->style()->sizeFromContents(QStyle::CT_ComboBox, &o, inhalt, c).width());
}

// Runs f with the signals of the control blocked (the Busy state of the form).
struct Beschaeftigt {
  // Only sets a flag; Qt still delivers the signals, and the handlers have to test Busy
  // themselves. The flag is not counted: the end of an inner guard clears it for the outer one
  // too, so a function holding a guard must not call another that takes one.
  Texteditorlogik& l;
  explicit Beschaeftigt(Texteditorlogik& logik) : l(logik) { l.Busy = true; }
  ~Beschaeftigt() { l.Busy = false; }
};

}  // namespace

// Creates the widgets from top to bottom and connects the handlers last. Filling cbFontSize and
// ComboBox2 makes their first item current, and since nothing is connected to the handlers yet,
// this doesn't reach hoeheaendern or darstellungsgroesse.
TfTextEditor::TfTextEditor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fTextEditor"));
  setWindowTitle(QStringLiteral("Texteditor"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setMinimumSize(646, 480);
  resize(922, 600);
  auto* haupt = new QVBoxLayout(this);

  // ---- tool bar
  werkzeugleiste = new QWidget(this);
  auto* leiste = new QHBoxLayout(werkzeugleiste);
  leiste->setContentsMargins(0, 0, 0, 0);
  spbNew = knopf(werkzeugleiste, leiste, "spbNew", "Neu", "Neu");
  spbOpen = knopf(werkzeugleiste, leiste, "spbOpen", "Öffnen", "Öffnen");
  spbSave = knopf(werkzeugleiste, leiste, "spbSave", "Speichern", "Speichern");
  spbCut = knopf(werkzeugleiste, leiste, "spbCut", "✂", "Ausschneiden");
  spbCopy = knopf(werkzeugleiste, leiste, "spbCopy", "⧉", "Kopieren");
  spbPaste = knopf(werkzeugleiste, leiste, "spbPaste", "📋", "Einfügen");
  spbUndo = knopf(werkzeugleiste, leiste, "spbUndo", "↶", "Rückgängig machen", false, "Rückgängig");
  cbFontName = new QFontComboBox(werkzeugleiste);
  cbFontName->setToolTip(QStringLiteral("Schriftart"));
  // Connected before the other handlers and without a Busy test, because the width has to follow
  // the name even when InitEditor sets the font.
  connect(cbFontName, &QComboBox::currentTextChanged, cbFontName, [this] { breitefuertext(cbFontName); });
  breitefuertext(cbFontName);
  leiste->addWidget(cbFontName);
  cbFontSize = new QComboBox(werkzeugleiste);
  cbFontSize->setEditable(true);
  cbFontSize->setToolTip(QString::fromUtf8("Schriftgröße"));
  for (const char* h : Editorhoehen) cbFontSize->addItem(platform::kommatext(QLatin1String(h)));
  platform::zahlzeile(cbFontSize->lineEdit());
  leiste->addWidget(cbFontSize);
  spbBold = knopf(werkzeugleiste, leiste, "spbBold", "F", "Fett", true);
  spbItalic = knopf(werkzeugleiste, leiste, "spbItalic", "K", "Kursiv", true);
  spbUnderline = knopf(werkzeugleiste, leiste, "spbUnderline", "U", "Unterstrichen", true);
  spbstrikeout = knopf(werkzeugleiste, leiste, "spbstrikeout", "S", "Durchgestrichen", true);
  Spbhoch = knopf(werkzeugleiste, leiste, "Spbhoch", "x²", "Hochgestellt", true, "hoch");
  Spbtief = knopf(werkzeugleiste, leiste, "Spbtief", "x₂", "Tiefgestellt", true, "tief");
  spbhintergrund = knopf(werkzeugleiste, leiste, "spbhintergrund", "▩", "Mit Gefüllter Hintergrund", true, "Hintergrund");
  spbWordWrap = knopf(werkzeugleiste, leiste, "spbWordWrap", "↵", "Zeilenumbruch ein-/ausschalten", true, "Umbruch");
  spbAlignLeft = knopf(werkzeugleiste, leiste, "spbAlignLeft", "⇤", "Linksbündig", true, "Links");
  spbAlignMiddle = knopf(werkzeugleiste, leiste, "spbAlignMiddle", "↔", "Zentriert", true, "Mitte");
  spbAlignRight = knopf(werkzeugleiste, leiste, "spbAlignRight", "⇥", "Rechtsbündig", true, "Rechts");
  textwinkel = new platform::Zahlfeld(werkzeugleiste);
  textwinkel->setRange(-360, 360);
  textwinkel->setToolTip(QStringLiteral("Textdrehung"));
  leiste->addWidget(textwinkel);
  leiste->addStretch();
  haupt->addWidget(werkzeugleiste);

  // ---- text area, effects panel, special characters
  auto* mitte = new QHBoxLayout;
  text_ = new QTextEdit(this);
  text_->setAcceptRichText(true);
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Works on the control's own document, so setting paragraphs shows at once. text_ must keep this
  // document; giving it another would leave dok_ on the old one. As a member, dok_ goes before the
  // base class deletes the child widgets.
  dok_ = std::make_unique<platform::RichTextDocument>(text_->document());
  mitte->addWidget(text_, 1);

  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* effekte = new QVBoxLayout(Panel2);
  auto* farben = new QHBoxLayout;
  primaerfarbe = new QPushButton(Panel2);
  primaerfarbe->setObjectName(QStringLiteral("primaerfarbe"));
  primaerfarbe->setToolTip(QStringLiteral("Aktuelle Zeichenfarbe"));
  tauschen = new QPushButton(QStringLiteral("⇄"), Panel2);
  sekundaerfarbe = new QPushButton(Panel2);
  sekundaerfarbe->setObjectName(QStringLiteral("sekundaerfarbe"));
  sekundaerfarbe->setToolTip(QStringLiteral("Aktuelle Zweitfarbe"));
  farben->addWidget(primaerfarbe);
  farben->addWidget(tauschen);
  farben->addWidget(sekundaerfarbe);
  effekte->addLayout(farben);
  verlaufbox = new QWidget(Panel2);
  auto* vl = new QGridLayout(verlaufbox);
  vl->addWidget(new QLabel(QStringLiteral("Farbverlauf"), verlaufbox), 0, 0, 1, 2);
  // All six radio buttons share the parent verlaufbox, and Qt would treat them as one exclusive
  // set. The two groups keep gradient and colour model independent, and their ids 0 to 2 are the
  // values logik.verlauf and logik.farbmodell take.
  verlaufgruppe = new QButtonGroup(this);
  modellgruppe = new QButtonGroup(this);
  const char* verlaeufe[] = {"Ohne", "Horizontal", "Vertikal"};
  const char* modelle[] = {"RGB", "HLS 1", "HLS 2"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QLatin1String(verlaeufe[i]), verlaufbox);
    verlaufgruppe->addButton(r, i);
    vl->addWidget(r, i + 1, 0);
    auto* m = new QRadioButton(QLatin1String(modelle[i]), verlaufbox);
    modellgruppe->addButton(m, i);
    vl->addWidget(m, i + 1, 1);
  }
  effekte->addWidget(verlaufbox);
  // the square preview box; the main window paints it with its preview routine
  Verlaufsvorschau = new platform::PaintBox(Panel2);
  Verlaufsvorschau->setObjectName(QStringLiteral("Verlaufsvorschau"));
  Verlaufsvorschau->setToolTip(QStringLiteral("Verlaufsvorschau"));
  Verlaufsvorschau->setFixedSize(65, 65);
  // A registered paint service takes over completely; it gets no canvas here and can ask for one
  // through the box service set further down.
  Verlaufsvorschau->onPaint = [this](platform::PaintBox& b) {
    if (texteditorvorschaudienste().malen) {
      texteditorvorschaudienste().malen();
      return;
    }
    // alone (without the main window): a plain blend of the two colours
    platform::Canvas& c = b.canvas();
    const QColor a = qtfarbe(logik.farbe1), e = qtfarbe(logik.farbe2);
    const int n = std::max(1, b.width());
    for (int i = 0; i < n; ++i) {
      // t runs from 0 to just under 1, so the last line stops short of the second colour. With 65
      // lines and red going from 0 to 255, the last one has 255 * 64 / 65, cut to 251. The local g
      // is the green part and hides the namespace alias.
      const double t = double(i) / n;
      const int r = int(a.red() + t * (e.red() - a.red())), g = int(a.green() + t * (e.green() - a.green())),
                bl = int(a.blue() + t * (e.blue() - a.blue()));
      c.setPenColor(platform::Color(uint32_t(r) | uint32_t(g) << 8 | uint32_t(bl) << 16));
      // With gradient 2 the colour changes from top to bottom, so the lines lie flat and i counts
      // rows. The loop still runs over the width, which fills the box only because it is square; a
      // different height would need its own count.
      if (logik.verlauf == 2) {
        c.moveTo(0, i);
        c.lineTo(b.width(), i);
      } else {
        c.moveTo(i, 0);
        c.lineTo(i, b.height());
      }
    }
  };
  effekte->addWidget(Verlaufsvorschau);
  // Hands the preview's canvas and size to code outside the form. While the window is hidden it
  // returns false and leaves the arguments untouched, so a caller has to check the result first.
  // The lambdas hold this, so the form must outlive the services.
  texteditorvorschaudienste().box = [this](platform::Canvas*& leinwand, int32_t& breite, int32_t& hoehe, bool& vertikal) {
    if (!isVisible()) return false;
    leinwand = &Verlaufsvorschau->canvas();
    breite = Verlaufsvorschau->width();
    hoehe = Verlaufsvorschau->height();
    vertikal = logik.verlauf == 2;
    return true;
  };
  texteditorvorschaudienste().zeigtverlauf = [this] { return isVisible() && logik.verlauf != 0; };
  effektbox = new QWidget(Panel2);
  auto* el = new QGridLayout(effektbox);
  el->addWidget(new QLabel(QStringLiteral("3D-Effekt"), effektbox), 0, 0, 1, 3);
  effektgruppe = new QButtonGroup(this);
  const char* richtungen[] = {"ohne", "0°", "45°", "90°", "135°", "180°", "225°", "270°", "315°"};
  // The id is the value of logik.effekt3d: 0 for none, otherwise the angle is (id - 1) * 45. Id 6
  // is 225° and sits in row 1 + 6 / 3 = 3, column 0.
  for (int i = 0; i < 9; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(richtungen[i]), effektbox);
    effektgruppe->addButton(r, i);
    el->addWidget(r, 1 + i / 3, i % 3);
  }
  effekte->addWidget(effektbox);
  // Puts label and spin box into one row widget and returns it, so that both can be hidden
  // together. The spin box goes out through the reference, which fills the member pointer. The
  // first call drops the row because its visibility isn't switched separately.
  const auto feld = [&](const char* name, int von, int bis, QSpinBox*& spin) {
    auto* w = new QWidget(Panel2);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QString::fromUtf8(name), w));
    spin = new platform::Ganzzahlfeld(w);
    spin->setRange(von, bis);
    l->addWidget(spin);
    effekte->addWidget(w);
    return w;
  };
  feld("Zeilenabstand:", 0, 300, SpinEdit1);
  zeilenbreitefeld = feld("Zeilenbreite:", 1, 999, SpinEdit3);
  tiefefeld = feld("3D-Tiefe:", 1, 100, SpinEdit2);
  effekte->addStretch();
  mitte->addWidget(Panel2);

  auto* sonder = new QVBoxLayout;
  for (const char* z : {"¹", "²", "³", "±", "¼", "½", "¾", "Ø", "°", "÷", "®", "©", "™", "‰", "µ", "€", "ß", "~"}) {
    auto* k = new QToolButton(this);
    k->setText(QString::fromUtf8(z));
    k->setAutoRaise(true);
    sonder->addWidget(k);
    connect(k, &QToolButton::clicked, this, [this, k] {
      // Read-only mode stops the user's input but not insertPlainText, so without this test the
      // buttons would write into a placeholder text.
      if (!text_->isReadOnly()) text_->insertPlainText(k->text());
    });
  }
  sonder->addStretch();
  mitte->addLayout(sonder);
  haupt->addLayout(mitte, 1);

  // ---- bottom panel
  unten = new QWidget(this);
  auto* ul = new QHBoxLayout(unten);
  RadioButton1 = new QRadioButton(QStringLiteral("Normaler Text"), unten);
  RadioButton2 = new QRadioButton(QStringLiteral("Platzhalter"), unten);
  ComboBox1 = new QComboBox(unten);
  ComboBox2 = new QComboBox(unten);
  ComboBox2->setToolTip(QString::fromUtf8("Darstellungsgröße im Editor"));
  for (const char* d : Darstellungsgroessen) ComboBox2->addItem(QLatin1String(d));
  EbenenBox = new QComboBox(unten);
  EbenenBox->setToolTip(QStringLiteral("Unterebene"));
  auto* ok = new QPushButton(QStringLiteral("&OK"), unten);
  auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), unten);
  auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), unten);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, ComboBox1, ComboBox2, EbenenBox})
    ul->addWidget(w);
  ul->addStretch();
  ul->addWidget(ok);
  ul->addWidget(abbrechen);
  ul->addWidget(hilfe);
  haupt->addWidget(unten);

  // ---- handlers
  connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(abbrechen, &QPushButton::clicked, this, [this] { AbbrechenClick(); });
  connect(hilfe, &QPushButton::clicked, this, [] { platform::messageBox("Hilfethema 512", platform::MsgIcon::Information, platform::MsgButtons::OK); });
  // QTextEdit::clear also drops the undo history, so this step can't be taken back with spbUndo.
  // logik.inhalt keeps the former text until the next inhaltholen.
  connect(spbNew, &QToolButton::clicked, this, [this] { text_->clear(); });
  connect(spbOpen, &QToolButton::clicked, this, [this] { oeffnen(); });
  connect(spbSave, &QToolButton::clicked, this, [this] { speichern(); });
  connect(spbCut, &QToolButton::clicked, text_, &QTextEdit::cut);
  connect(spbCopy, &QToolButton::clicked, text_, &QTextEdit::copy);
  connect(spbPaste, &QToolButton::clicked, text_, &QTextEdit::paste);
  connect(spbUndo, &QToolButton::clicked, text_, &QTextEdit::undo);
  // Superscript and subscript exclude each other, yet both may be off, which an exclusive button
  // group would not allow. setChecked doesn't emit clicked, so releasing the other button doesn't
  // start a second run; stilknopfklick then sees the final state of both.
  for (QToolButton* k : {spbBold, spbItalic, spbUnderline, spbstrikeout, Spbhoch, Spbtief, spbhintergrund})
    connect(k, &QToolButton::clicked, this, [this, k] {
      if (k == Spbhoch && k->isChecked()) Spbtief->setChecked(false);
      if (k == Spbtief && k->isChecked()) Spbhoch->setChecked(false);
      stilknopfklick();
    });
  connect(spbAlignLeft, &QToolButton::clicked, this, [this] { ausrichtungsetzen(0); });
  connect(spbAlignMiddle, &QToolButton::clicked, this, [this] { ausrichtungsetzen(1); });
  connect(spbAlignRight, &QToolButton::clicked, this, [this] { ausrichtungsetzen(2); });
  connect(spbWordWrap, &QToolButton::clicked, this, [this] {
    logik.wortumbruch = spbWordWrap->isChecked();
    FormResize();
  });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int v) {
    logik.SpinEdit3 = v;
    FormResize();
  });
  // The font applies to the whole text, not to the selection. The Busy test keeps InitEditor's
  // setCurrentFont from overwriting the fonts of the text just loaded.
  connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
    if (logik.Busy) return;
    logik.TextName = f.family().toStdString();
    ganzestextformat([&](QTextCharFormat& cf) { cf.setFontFamilies({f.family()}); });
  });
  connect(cbFontSize, &QComboBox::currentTextChanged, this, [this] { hoeheaendern(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { darstellungsgroesse(); });
  connect(text_, &QTextEdit::textChanged, this, [this] { LimitLines(); });
  connect(text_, &QTextEdit::selectionChanged, this, [this] { UpdateButtons(); });
  connect(text_, &QTextEdit::cursorPositionChanged, this, [this] { knoepfeausauswahl(); });
  connect(text_, &QTextEdit::undoAvailable, this, [this] { UpdateButtons(); });
  // exec blocks until the menu closes, so the menu can live on the stack. Paste takes its state
  // from spbPaste, which keeps the placeholder rule in UpdateButtons alone.
  connect(text_, &QTextEdit::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menue(this);
    const bool auswahl = text_->textCursor().hasSelection();
    menue.addAction(QStringLiteral("&Ausschneiden"), text_, &QTextEdit::cut)->setEnabled(auswahl);
    menue.addAction(QStringLiteral("&Kopieren"), text_, &QTextEdit::copy)->setEnabled(auswahl);
    menue.addAction(QStringLiteral("&Einfügen"), text_, &QTextEdit::paste)->setEnabled(spbPaste->isEnabled());
    menue.addAction(QString::fromUtf8("&Löschen"), this, [this] { text_->textCursor().removeSelectedText(); })
        ->setEnabled(auswahl);
    menue.addAction(QString::fromUtf8("&Hintergrundfarbe ändern..."), this, [this] {
      // The chosen colour goes only into the control's palette; it is not part of logik.inhalt and
      // so isn't saved with the text. Cancelling returns an invalid colour and changes nothing.
      const QColor c = QColorDialog::getColor(text_->palette().base().color(), this);
      if (!c.isValid()) return;
      QPalette p = text_->palette();
      p.setColor(QPalette::Base, c);
      text_->setPalette(p);
    });
    menue.exec(text_->mapToGlobal(p));
  });
  // idClicked comes from user clicks only. effekteabgleichen can therefore check buttons of the
  // same groups without calling these handlers again, and it shows the state logik settled on,
  // which need not be just the clicked value.
  connect(verlaufgruppe, &QButtonGroup::idClicked, this, [this](int id) {
    logik.verlaufwaehlen(id);
    effekteabgleichen();
  });
  connect(effektgruppe, &QButtonGroup::idClicked, this, [this](int id) {
    logik.effektwaehlen(id);
    effekteabgleichen();
  });
  connect(modellgruppe, &QButtonGroup::idClicked, this, [this](int id) {
    logik.farbmodellwaehlen(id);
    effekteabgleichen();
  });
  connect(tauschen, &QPushButton::clicked, this, [this] {
    logik.farbentauschen();
    effekteabgleichen();
  });
  connect(primaerfarbe, &QPushButton::clicked, this, [this] {
    uint32_t c = static_cast<uint32_t>(logik.farbe1);
    if (!platform::chooseColor(c)) return;
    // Fetching comes first because inhaltzeigen overwrites the control with logik.inhalt; without
    // it, text typed since the last fetch would be lost. The second colour below leaves the
    // control's text alone and needs no such round trip.
    inhaltholen();
    logik.primaerfarbesetzen(static_cast<int32_t>(c));
    inhaltzeigen();
    effekteabgleichen();
  });
  connect(sekundaerfarbe, &QPushButton::clicked, this, [this] {
    uint32_t c = static_cast<uint32_t>(logik.farbe2);
    if (!platform::chooseColor(c)) return;
    logik.sekundaerfarbesetzen(static_cast<int32_t>(c));
    effekteabgleichen();
  });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { platzhaltermodus(false); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { platzhaltermodus(true); });
  // activated fires only on a choice by the user, so filling the list in FormShow doesn't select a
  // placeholder.
  connect(ComboBox1, &QComboBox::activated, this, [this](int zeile) {
    logik.platzhalterwaehlen(zeile);
    inhaltzeigen();
  });
}

TfTextEditor::~TfTextEditor() = default;

// QColor::name gives the #rrggbb form a style sheet expects: the number 0x0000FF, red in the low
// byte, becomes #ff0000.
void TfTextEditor::farbknopf(QPushButton* k, int32_t c) {
  k->setStyleSheet(QStringLiteral("background-color: %1").arg(qtfarbe(c).name()));
}

// Replaces the whole text of the control. The guard keeps the resulting textChanged away from
// LimitLines, which itself ends in a call to this method.
void TfTextEditor::inhaltzeigen() {
  Beschaeftigt b(logik);
  inhaltsetzen(*dok_, logik.inhalt);
}

void TfTextEditor::inhaltholen() { logik.inhalt = inhaltlesen(*dok_); }

// Width 0 is passed when word wrap is off. The lines are measured at the moment of the call, so it
// has to follow inhaltholen with no edit in between; otherwise the line lengths belong to other
// paragraphs than those in logik.inhalt.
Umbruchfunktion TfTextEditor::umbruch() const {
  return umbruchvon(*dok_, logik.wortumbruch ? logik.textbreitepixel() : 0);
}

// FormShow fills the controls while the window is still hidden, then exec blocks until OKClick or
// a rejection ends it. The steps after exec run for either result, and by then OKClick has already
// handed the content to logik.
bool TfTextEditor::zeigen() {
  FormShow();
  const bool ok = exec() == QDialog::Accepted;
  // FormClose
  logik.Connected = false;
  g::Bewegungssperre = 1;
  return ok;
}

void TfTextEditor::FormShow() {
  // the sub-layer box: the active layer's sub-layers
  EbenenBox->clear();
  // Unnamed sub-layers are skipped, so a row is not a sub-layer number; the number travels as item
  // data. With names only at 1 and 4, the rows 0 and 1 carry 1 and 4, and findData(4) returns row
  // 1. An unlisted number gives -1, which max turns into the first row.
  for (int f = 1; f <= 250; ++f) {
    const std::string& name = g::Folienname[static_cast<size_t>(g::aktuellesPlanteil)][static_cast<size_t>(f)];
    if (!name.empty()) EbenenBox->addItem(qt(name), f);
  }
  EbenenBox->setEnabled(EbenenBox->count() > 1);
  logik.anzeigen();
  EbenenBox->setCurrentIndex(std::max(0, EbenenBox->findData(int(g::Infofolie))));
  farbknopf(primaerfarbe, logik.farbe1);
  farbknopf(sekundaerfarbe, logik.farbe2);
  {
    // The guard ends with this block, before InitEditor takes its own. It stops
    // darstellungsgroesse from reacting to the new index of ComboBox2 and reformatting the old
    // text.
    Beschaeftigt b(logik);
    SpinEdit1->setValue(logik.SpinEdit1);
    SpinEdit2->setValue(std::max(1, logik.SpinEdit2));
    SpinEdit3->setValue(logik.SpinEdit3);
    textwinkel->setValue(logik.textwinkel);
    ComboBox2->setCurrentIndex(g::Editorzoom);
  }
  InitEditor();
  spbWordWrap->setChecked(logik.wortumbruch);
  ComboBox1->clear();
  for (const std::string& s : logik.platzhalterliste()) ComboBox1->addItem(qt(s));
  ComboBox1->setCurrentIndex(logik.platzhaltermodus ? logik.platzhalterzeile : 0);
  ComboBox1->setEnabled(logik.platzhaltermodus);
  ComboBox1->setVisible(logik.platzhaltermodus);
  RadioButton1->setChecked(!logik.platzhaltermodus);
  RadioButton2->setChecked(logik.platzhaltermodus);
  text_->setReadOnly(logik.platzhaltermodus);
  spbNew->setEnabled(!logik.platzhaltermodus);
  spbOpen->setEnabled(!logik.platzhaltermodus);
  Panel2->setVisible(!logik.platzhaltermodus);
  effekteabgleichen();
  FormResize();
  text_->setFocus();
  QTextCursor c(text_->document());
  // With function code 508 the caret starts in the second paragraph, block number 1, provided
  // there is one; otherwise it stands at the start of the text.
  if (g::Funktionscode == 508 && text_->document()->blockCount() > 1) c = QTextCursor(text_->document()->findBlockByNumber(1));
  text_->setTextCursor(c);
  // Loading the text counts as an edit, so undo could otherwise go back to the content before this
  // session. It has to come after the content is set and before UpdateButtons, which then greys
  // out spbUndo.
  text_->document()->clearUndoRedoStacks();
  UpdateButtons();
}

// Sets the tool bar and the text from logik under a single guard. The content is written with
// inhaltsetzen rather than inhaltzeigen, whose own guard would clear Busy on return;
// setCurrentFont would then reach its handler and give the whole text one font.
void TfTextEditor::InitEditor() {
  Beschaeftigt b(logik);
  cbFontSize->setEditText(qt(logik.hoehentext()));
  const uint8_t a = logik.ausrichtung();
  spbAlignLeft->setChecked(a == 0);
  spbAlignMiddle->setChecked(a == 1);
  spbAlignRight->setChecked(a == 2);
  inhaltsetzen(*dok_, logik.inhalt);
  cbFontName->setCurrentFont(QFont(qt(logik.TextName)));
  spbBold->setChecked(logik.fett);
  spbItalic->setChecked(logik.kursiv);
  spbUnderline->setChecked(logik.unterstrichen);
  spbstrikeout->setChecked(logik.durchgestrichen);
  Spbhoch->setChecked(false);
  Spbtief->setChecked(false);
  spbhintergrund->setChecked(false);
}

// Cut and copy need a selection, and paste is also barred in placeholder mode. Under Busy the
// states stay as they are, so code that rewrites the text calls this afterwards if they may have
// changed.
void TfTextEditor::UpdateButtons() {
  if (logik.Busy) return;
  const bool auswahl = text_->textCursor().hasSelection();
  spbCut->setEnabled(auswahl);
  spbCopy->setEnabled(auswahl);
  spbUndo->setEnabled(text_->document()->isUndoAvailable());
  spbPaste->setEnabled(!logik.platzhaltermodus && text_->canPaste());
}

// Carries the style buttons to the selection and to logik. Each bit of the code stands for one
// button: 1 bold, 2 italic, 4 underline, 8 strike-out, 16 background, 32 superscript, 64
// subscript. Code 33 means bold and superscript. Every one of these properties is set, on or off,
// so a selection with mixed styles comes out uniform, while font, size and text colour stay.
void TfTextEditor::stilknopfklick() {
  if (logik.Busy) return;
  logik.fett = spbBold->isChecked();
  logik.kursiv = spbItalic->isChecked();
  logik.unterstrichen = spbUnderline->isChecked();
  logik.durchgestrichen = spbstrikeout->isChecked();
  logik.hochgestellt = Spbhoch->isChecked();
  logik.tiefgestellt = Spbtief->isChecked();
  logik.hintergrundknopf = spbhintergrund->isChecked();
  const uint8_t code = logik.knopfcode();
  QTextCharFormat f;
  f.setFontWeight((code & 1) ? QFont::Bold : QFont::Normal);
  f.setFontItalic(code & 2);
  f.setFontUnderline(code & 4);
  f.setFontStrikeOut(code & 8);
  // Grey text on the grey background would vanish, so that text colour gets the red one. Off is
  // written as white, which inhaltlesen reads as no background.
  f.setBackground(qtfarbe((code & 16) ? (logik.TextFarbe == Hintergrundgrau ? Hintergrundrot : Hintergrundgrau)
                                    : Hintergrundweiss));
  f.setVerticalAlignment((code & 32)   ? QTextCharFormat::AlignSuperScript
                         : (code & 64) ? QTextCharFormat::AlignSubScript
                                       : QTextCharFormat::AlignNormal);
  QTextCursor c = text_->textCursor();
  c.mergeCharFormat(f);
  // Covers the case without a selection: the format then applies to the characters typed next.
  text_->mergeCurrentCharFormat(f);
  // Only the four lowest bits go on as the text style: of code 33, the value 1 remains.
  logik.setTextStyle(code & 15);
  effekteabgleichen();
}

// The way back from stilknopfklick: the buttons follow the format at the caret, while the style
// fields of logik stay unchanged. This matters because a click on one button applies the state of
// all of them; stale buttons would spread a wrong style.
void TfTextEditor::knoepfeausauswahl() {
  if (logik.Busy) return;
  const QTextCharFormat f = text_->currentCharFormat();
  Beschaeftigt b(logik);
  spbBold->setChecked(f.fontWeight() >= QFont::Bold);
  spbItalic->setChecked(f.fontItalic());
  spbUnderline->setChecked(f.fontUnderline());
  spbstrikeout->setChecked(f.fontStrikeOut());
  Spbhoch->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  Spbtief->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
  // Both background colours count as pressed. White from a released button is a real brush too, so
  // the colour has to be compared and not just the brush style.
  const QColor h = f.background().color();
  spbhintergrund->setChecked(f.background().style() != Qt::NoBrush &&
                             (h == qtfarbe(Hintergrundgrau) || h == qtfarbe(Hintergrundrot)));
}

// Brings the effects panel in line with logik; call it after each change to gradient, effect,
// model or colours. QButtonGroup::button returns null for an unknown id, so verlauf and farbmodell
// must lie in 0 to 2 and effekt3d in 0 to 8.
void TfTextEditor::effekteabgleichen() {
  Beschaeftigt b(logik);
  verlaufgruppe->button(logik.verlauf)->setChecked(true);
  modellgruppe->button(logik.farbmodell)->setChecked(true);
  effektgruppe->button(logik.effekt3d)->setChecked(true);
  effektbox->setEnabled(logik.effekt3dgruppefrei());
  verlaufbox->setEnabled(logik.verlaufgruppefrei());
  spbhintergrund->setVisible(logik.hintergrundknopfsichtbar());
  // A hidden button must not stay pressed, since stilknopfklick would go on applying a background
  // the user can't switch off. The next line passes the result to logik.
  if (!logik.hintergrundknopfsichtbar()) spbhintergrund->setChecked(false);
  logik.hintergrundknopf = spbhintergrund->isChecked();
  sekundaerfarbe->setVisible(logik.zweitfarbesichtbar());
  tauschen->setVisible(logik.verlauf != 0 || logik.effekt3d != 0);
  tiefefeld->setVisible(logik.tiefesichtbar());
  Verlaufsvorschau->setVisible(logik.vorschausichtbar());
  if (logik.vorschausichtbar()) Verlaufsvorschau->invalidate();
  farbknopf(primaerfarbe, logik.farbe1);
  farbknopf(sekundaerfarbe, logik.farbe2);
}

// Called by the code when wrapping, line width or display size changes, not by Qt's resize event.
// Alignment and line width are offered only with word wrap. The wrap width comes from
// textbreitepixel, the same source umbruch and LimitLines measure with, so counted and displayed
// lines agree.
void TfTextEditor::FormResize() {
  if (width() < 922) resize(922, height());
  const bool umbruch = logik.wortumbruch;
  zeilenbreitefeld->setVisible(umbruch);
  for (QToolButton* k : {spbAlignLeft, spbAlignMiddle, spbAlignRight}) k->setVisible(umbruch);
  if (umbruch) {
    text_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    text_->setLineWrapColumnOrWidth(std::max(1, logik.textbreitepixel()));
  } else {
    text_->setLineWrapMode(QTextEdit::NoWrap);
  }
}

// Runs on each text change and counts display lines, not paragraphs: three paragraphs wrapped into
// 2, 1 and 3 lines make 6. Up to MaxLines it leaves the text alone. Beyond that logik shortens the
// fetched content, and inhaltzeigen writes it back under its guard, so this method isn't entered
// again.
void TfTextEditor::LimitLines() {
  if (logik.Busy) return;
  const auto zeilen = dok_->lineLengths(logik.wortumbruch ? logik.textbreitepixel() : 0);
  size_t n = 0;
  for (const auto& z : zeilen) n += z.size();
  if (n <= static_cast<size_t>(logik.MaxLines)) return;
  inhaltholen();
  logik.LimitLines(umbruch());
  const QString titel = windowTitle();
  setWindowTitle(QString::number(logik.MaxLines));
  inhaltzeigen();
  setWindowTitle(titel);
  // Rewriting the text loses the place where the user was typing, so the caret goes to the end.
  text_->moveCursor(QTextCursor::End);
}

// Merges just the properties that setzen fills in, leaving the others as they are. It uses its own
// cursor, so the user's selection stays. The last call gives newly typed text the same format,
// which also covers an empty document.
void TfTextEditor::ganzestextformat(const std::function<void(QTextCharFormat&)>& setzen) {
  QTextCursor c(text_->document());
  c.select(QTextCursor::Document);
  QTextCharFormat f;
  setzen(f);
  c.mergeCharFormat(f);
  text_->mergeCurrentCharFormat(f);
}

// Runs at every keystroke in the size box, so an entry that yields no number text is ignored.
// logik may accept another value than the one typed; it is then written back under a guard,
// because setEditText would lead straight back here.
void TfTextEditor::hoeheaendern() {
  if (logik.Busy) return;
  const std::string text = core::zahleingabe(cbFontSize->currentText().toStdString());
  if (text.empty()) return;
  const std::string angenommen = logik.hoeheaendern(text);
  if (angenommen != text) {
    Beschaeftigt b(logik);
    cbFontSize->setEditText(qt(angenommen));
  }
  // Sizes are kept in half points: 25 means 12.5 pt, and a zoom factor of 2 shows it as 25 pt. At
  // least 1 pt is used because Qt needs a size above zero.
  const double punkte = logik.halbpunkte() / 2.0 * g::Editorzoomfaktor;
  ganzestextformat([&](QTextCharFormat& f) { f.setFontPointSize(std::max(1.0, punkte)); });
}

// logik takes the choice before the font size is worked out, and FormResize comes last to apply
// the wrap width that goes with it.
void TfTextEditor::darstellungsgroesse() {
  if (logik.Busy) return;
  logik.darstellungsgroessewaehlen(ComboBox2->currentIndex());
  const double punkte = logik.halbpunkte() / 2.0 * g::Editorzoomfaktor;
  ganzestextformat([&](QTextCharFormat& f) { f.setFontPointSize(std::max(1.0, punkte)); });
  FormResize();
}

// Takes 0 for left, 1 for centred and 2 for right, and aligns all paragraphs. The three buttons
// form no group, and a click on the active one releases it, so each is set explicitly here.
void TfTextEditor::ausrichtungsetzen(uint8_t a) {
  logik.setausrichtung(a);
  spbAlignLeft->setChecked(a == 0);
  spbAlignMiddle->setChecked(a == 1);
  spbAlignRight->setChecked(a == 2);
  QTextCursor c(text_->document());
  c.select(QTextCursor::Document);
  QTextBlockFormat bf;
  bf.setAlignment(a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft);
  c.mergeBlockFormat(bf);
}

// logik switches first, because inhaltzeigen shows its content and UpdateButtons reads its mode
// for the paste button. Read-only stops only the user, so the placeholder text can still be set
// from code.
void TfTextEditor::platzhaltermodus(bool an) {
  if (an) {
    logik.platzhalterwaehlen(ComboBox1->currentIndex());
  } else {
    logik.normalertext();
  }
  inhaltzeigen();
  ComboBox1->setVisible(an);
  ComboBox1->setEnabled(an);
  text_->setReadOnly(an);
  spbNew->setEnabled(!an);
  spbOpen->setEnabled(!an);
  Panel2->setVisible(!an);
  UpdateButtons();
}

// Gathers the fields that are read only on closing, then the text, then the line breaks. The line
// width must be in logik before umbruch measures, and the text must be fetched from the same state
// of the control. accept comes last and ends exec in zeigen.
void TfTextEditor::OKClick() {
  logik.SpinEdit1 = SpinEdit1->value();
  logik.SpinEdit2 = SpinEdit2->value();
  logik.SpinEdit3 = SpinEdit3->value();
  logik.textwinkel = static_cast<float>(textwinkel->value());
  // An empty box has no current data, and toInt then gives 0, which no listed sub-layer uses.
  logik.EbenenBox = EbenenBox->currentData().toInt();
  inhaltholen();
  logik.ok(umbruch());
  accept();
}

void TfTextEditor::AbbrechenClick() {
  logik.abbrechen();
  reject();
}

void TfTextEditor::oeffnen() {
  // Static, so the dialog object and its last FileName last from one call to the next.
  static platform::OpenDialog dialog;
  dialog.Filter = "Alle unterstützten Formate|*.txt;*.rtf|TextFiles|*.txt|RichTextFormat|*.rtf|Alle Dateien|*.*";
  dialog.DefaultExt = "txt";
  if (!dialog.Execute()) return;
  std::string meldung;
  const bool ok = logik.LoadFromFile(dialog.FileName, &meldung);
  // A message can come with a successful load as well; it is then shown as a warning and not as an
  // error.
  if (!meldung.empty())
    platform::messageBox(meldung, ok ? platform::MsgIcon::Warning : platform::MsgIcon::Error, platform::MsgButtons::OK);
  inhaltzeigen();
}

void TfTextEditor::speichern() {
  static platform::SaveDialog dialog;
  dialog.Filter = "Alle unterstützten Formate|*.rtf;*.txt|TextFiles|*.txt|RichTextFormat|*.rtf|Alle Dateien|*.*";
  dialog.DefaultExt = "rtf";
  if (!dialog.Execute()) return;
  // Fetched only once a file is chosen, so cancelling leaves logik as it was, and before
  // SaveToFile, which would otherwise miss what was typed since the last fetch.
  inhaltholen();
  std::string meldung;
  if (!logik.SaveToFile(dialog.FileName, &meldung))
    platform::messageBox(meldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

void TfTextEditor::modussetzen(const std::string& titel, bool kommentar, bool ebenenbox) {
  setWindowTitle(QString::fromStdString(titel));
  Panel2->setVisible(!kommentar);
  RadioButton1->setVisible(!kommentar);
  RadioButton2->setVisible(!kommentar);
  spbhintergrund->setVisible(!kommentar);
  EbenenBox->setVisible(ebenenbox);
}

// The first call builds the widgets, so a QApplication must exist by then. The form is never
// deleted, so no static destructor touches it after Qt has shut down, and the lambdas registered
// in the preview services keep a valid this.
TfTextEditor& ftexteditor() {
  static TfTextEditor* form = new TfTextEditor;  // lives as long as the program
  return *form;
}

}  // namespace kv::properties

namespace kv::properties {

// Called for its side effect: it creates the form ahead of its first use and so registers the
// preview services box and zeigtverlauf.
void texteditoranlegen() { ftexteditor(); }

}  // namespace kv::properties
