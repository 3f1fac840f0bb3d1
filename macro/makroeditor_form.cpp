/*
 * Puts a Qt dialog on top of the macro editor's logic object, which holds the state while the
 * widgets only mirror it. User signals go into that object's handlers, and its state then comes
 * back through one sync routine. The object can also reach the window by itself through callbacks
 * for text, selection and line colours. A shared flag marks the times when widgets are being
 * written, so that their signals are not taken for user input. Offsets are bytes of UTF-8 on the
 * logic side and QChar positions on the Qt side, and are converted at this border. The free
 * functions at the end create, park, restore and close the single window and run the resume timer,
 * which works without the window.
 */
#include "macro/makroeditor_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QSyntaxHighlighter>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "macro/makroeditor.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"

namespace kv::macro {

namespace {

QString qt(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

// QChar position of a byte offset of UTF-8 text, and back.
int zeichenposition(const std::string& text, size_t bytes) {
  // Decodes the first `bytes` bytes and counts the QChars they give. In "aöb" byte offset 3 gives
  // 2, because ö takes two bytes. An offset past the end is cut to the text's length; one inside a
  // multi-byte character would not give a true position.
  return int(QString::fromUtf8(text.data(), int(std::min(bytes, text.size()))).size());
}
// The reverse way: encodes the first `zeichen` QChars and counts the bytes, so position 2 in "aöb"
// gives 3.
size_t byteposition(const QString& text, int zeichen) { return size_t(text.left(zeichen).toUtf8().size()); }

// The colouring of one line as the checker gave it, with the text it was
// given for: a line edited since shows regular until it is checked again.
struct Zeilenfarben : QTextBlockUserData {
  // The block's text when the colours were set; highlightBlock compares it with the present text
  // to detect an edit.
  QString text;
  struct Stueck {
    // Start and length in QChars of the line, ready for setFormat.
    int anfang, laenge;
    Farbklasse klasse;
  };
  std::vector<Stueck> stuecke;
};

class Faerber : public QSyntaxHighlighter {
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

 protected:
  // Qt calls this for a block whenever it changes or is rehighlighted. The cast holds because
  // zeileeinfaerben is what attaches user data to these blocks, and it attaches only Zeilenfarben.
  // Returning early leaves the line without formats, which shows it regular.
  void highlightBlock(const QString& text) override {
    auto* d = static_cast<Zeilenfarben*>(currentBlockUserData());
    if (!d || d->text != text) return;
    for (const auto& s : d->stuecke) {
      QTextCharFormat f;
      switch (s.klasse) {
        case Farbklasse::Befehl:
        case Farbklasse::Klammer: f.setFontWeight(QFont::Bold); break;
        case Farbklasse::Zeichenkette: f.setForeground(QColor(0, 0, 255)); break;
        case Farbklasse::Kommentar: f.setForeground(QColor(192, 192, 192)); break;
        case Farbklasse::Normal: break;
      }
      setFormat(s.anfang, s.laenge, f);
    }
  }
};

// Belongs to the application object rather than to the window, so a planned resume fires even when
// the editor was never opened.
QTimer* Timer2 = nullptr;

// Creates the timer on first use and does nothing on later calls. Without an application object
// Timer2 stays null, so callers test it before starting it.
void Timer2einrichten() {
  if (Timer2 || !QCoreApplication::instance()) return;
  Timer2 = new QTimer(QCoreApplication::instance());
  Timer2->setInterval(100);
  Timer2->setSingleShot(true);
  QObject::connect(Timer2, &QTimer::timeout, [] { makroeditor().Timer2Timer(); });
}

class TMakroeditor : public QDialog {
 public:
  explicit TMakroeditor(QWidget* eltern) : QDialog(eltern), e(makroeditor()) {
    setWindowTitle(QString::fromUtf8("Makroeditor"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls must exist before the callbacks are set, since the callbacks write to them.
    aufbauen();
    e.ansicht.textanzeigen = [this] { textanzeigen(); };
    e.ansicht.auswahlanzeigen = [this] { auswahlanzeigen(); };
    e.ansicht.zeileeinfaerben = [this](int32_t z, const std::vector<Einfaerbung>& f) { zeileeinfaerben(z, f); };
    e.ansicht.farbenloeschen = [this] { farbenloeschen(); };
    e.ansicht.fehlerstelleanzeigen = [this] {
      // A full sync refills the program list, and that is where the failing item gets selected. A
      // hidden window is skipped; its next FormShow syncs anyway.
      if (isVisible()) abgleichen();
    };
    e.ansicht.zwischenablagehattext = [] { return !QApplication::clipboard()->text().isEmpty(); };
  }

  void zeigen() {
    // The size is chosen only at the first showing. Later showings keep the size the user gave the
    // window and only centre it on the screen.
    if (!groessegewaehlt) {
      // Three quarters of the main window (or of the screen), at most the
      // designed size: the editor never covers the whole main window.
      groessegewaehlt = true;
      QRect bezug = screen() ? screen()->availableGeometry() : QRect(0, 0, 1598, 868);
      if (QWidget* eltern = parentWidget(); eltern && eltern->window()->isVisible())
        bezug = eltern->window()->frameGeometry();
      // A main window of 1200 x 800 gives 900 x 600. One 500 wide would give 375, which is raised
      // to min(640, 500) = 500; one 2560 wide would give 1920, which is cut to 1598. The inner min
      // also keeps the lower bound below the upper one, as std::clamp demands.
      resize(std::clamp(bezug.width() * 3 / 4, std::min(640, bezug.width()), 1598),
             std::clamp(bezug.height() * 3 / 4, std::min(480, bezug.height()), 868));
      // rect().center() is half the dialog's own size, so this puts its middle on the middle of
      // the reference rectangle. It has to follow resize.
      move(bezug.center() - rect().center());
    } else if (QScreen* s = screen()) {
      move(s->availableGeometry().center() - rect().center());
    }
    // Runs before exec(), so the controls already hold the current state when the window appears.
    FormShow();
    // the keys typed first go to the source
    if (Quelltext->isVisibleTo(this)) Quelltext->setFocus(Qt::OtherFocusReason);
    // exec() blocks in its own event loop until reject() ends it. When the window is already up,
    // the call has only refreshed and centred it and returns at once.
    if (!isVisible()) exec();
  }

  void FormShow() {
    // The logic updates its state first; only then can Timer1Enabled be read and the state copied
    // into the controls.
    e.FormShow();
    if (e.Timer1Enabled) Timer1.start();
    abgleichen();
  }

 protected:
  // Closing the window by any way ends here.
  void reject() override {
    // Escape and the close button both arrive here through QDialog. The logic is told while the
    // window still stands; the base call then hides it and lets exec() in zeigen return. The
    // object itself lives on for the next showing.
    e.FormClose();
    Timer1.stop();
    QDialog::reject();
  }

 private:
  Makroeditor& e;
  bool groessegewaehlt = false;
  QToolButton *spbNew, *spbOpen, *spbSave, *spbclose, *spbCut, *spbCopy, *spbPaste;
  QPushButton *Button1, *Button4, *Button12, *Button13, *Button14, *Button2, *Button9;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
  QLineEdit *Edit1, *Edit2;
  QTabBar* PageControl1;
  QPlainTextEdit *Quelltext, *Memo4;
  Faerber* faerber;
  QListWidget *Memo1, *Stack, *Programm, *Subprocs;
  QTableWidget* Variablen;
  QWidget* Panel4;
  QLabel *Statuspanel, *Label10;
  // Each value label with the string in the logic object that it shows. The pointers lead into
  // `e`, so abgleichen can refresh all of them in one loop.
  std::vector<std::pair<QLabel*, std::string*>> zaehler;
  QTimer Timer1;
  // True while the program itself writes to the controls. setChecked, setCurrentIndex and
  // setPlainText emit the same signals as a user action, and without this flag they would run the
  // handlers again.
  bool abgleich = false;

  QToolButton* knopf(QStyle::StandardPixmap bild, const char* hinweis, void (TMakroeditor::*handler)()) {
    auto* k = new QToolButton(this);
    k->setIcon(style()->standardIcon(bild));
    k->setToolTip(QString::fromUtf8(hinweis));
    connect(k, &QToolButton::clicked, this, handler);
    return k;
  }
  QPushButton* schalter(const char* text, void (TMakroeditor::*handler)()) {
    auto* k = new QPushButton(QString::fromUtf8(text), this);
    connect(k, &QPushButton::clicked, this, handler);
    return k;
  }

  // Called once, from the constructor. The order inside matters in places: the splitter takes its
  // columns in the order they are created, and the name list at the end needs every control to
  // exist.
  void aufbauen() {
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    haupt->addLayout(leiste);
    spbNew = knopf(QStyle::SP_FileIcon, "Neu", &TMakroeditor::spbNewClick);
    spbOpen = knopf(QStyle::SP_DialogOpenButton, "Öffnen", &TMakroeditor::spbOpenClick);
    spbSave = knopf(QStyle::SP_DialogSaveButton, "Speichern", &TMakroeditor::spbSaveClick);
    spbclose = knopf(QStyle::SP_DialogCloseButton, "Schließen", &TMakroeditor::spbcloseClick);
    spbCut = knopf(QStyle::SP_TrashIcon, "Ausschneiden", &TMakroeditor::spbCutClick);
    spbCopy = knopf(QStyle::SP_FileDialogDetailedView, "Kopieren", &TMakroeditor::spbCopyClick);
    spbPaste = knopf(QStyle::SP_FileDialogContentsView, "Einfügen", &TMakroeditor::spbPasteClick);
    Button1 = schalter("", &TMakroeditor::Button1Click);
    Button1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Button1->setToolTip(QString::fromUtf8("Makro ausführen"));
    CheckBox2 = new QCheckBox(QString::fromUtf8("Quelltextprüfung"), this);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Debugmodus"), this);
    // toggled also fires for setChecked in abgleichen, hence the test of the flag. A real click
    // stores the value before the handler runs, so the handler sees the new setting.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool an) {
      if (abgleich) return;
      e.CheckBox2 = an;
      e.CheckBox2Click();
      abgleichen();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool an) {
      if (abgleich) return;
      e.CheckBox1 = an;
      // The debug panel follows the check box directly; the sync then shows and fills it or hides
      // it.
      e.Panel4sichtbar = an;
      abgleichen();
    });
    auto* Label5 = new QLabel(QString::fromUtf8("Nach"), this);
    Edit1 = new QLineEdit(this);
    // Goes one way only. abgleichen never writes this field, so no guard is needed.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) { e.Edit1 = t.toStdString(); });
    connect(Edit1, &QLineEdit::returnPressed, this, &TMakroeditor::Button4Click);
    Button4 = schalter("Suchen", &TMakroeditor::Button4Click);
    Button12 = schalter("In 2. Fenster zeigen", &TMakroeditor::Button12Click);
    Button13 = schalter("2. Fenster schließen", &TMakroeditor::Button13Click);
    Button14 = schalter("2.", &TMakroeditor::Button14Click);
    CheckBox3 = new QCheckBox(QString::fromUtf8("Automatisch speichern"), this);
    CheckBox3->setToolTip(QString::fromUtf8("Beim Start eines Makros alle Quelltexte automatisch speichern"));
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool an) {
      if (!abgleich) e.CheckBox3 = an;
    });
    for (QWidget* w : std::initializer_list<QWidget*>{spbNew, spbOpen, spbSave, spbclose, spbCut, spbCopy, spbPaste,
                                                      Button1, CheckBox2, CheckBox1, Label5, Edit1, Button4, Button12,
                                                      Button13, Button14})
      leiste->addWidget(w);
    leiste->addStretch();
    leiste->addWidget(CheckBox3);
    leiste->addWidget(new QLabel(QString::fromUtf8("17.0"), this));

    auto* mitte = new QSplitter(Qt::Horizontal, this);
    haupt->addWidget(mitte, 1);
    auto* quellen = new QWidget(mitte);
    auto* quellenlayout = new QVBoxLayout(quellen);
    quellenlayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabBar(quellen);
    // All ten tabs are made here and later only shown or hidden, so tab index n - 1 stays bound to
    // slot n. They are added before the signal is connected, because adding the first tab already
    // emits currentChanged.
    for (int32_t n = 1; n <= Quelltextplaetze; ++n) PageControl1->addTab(qt(e.Platz[size_t(n)].titel));
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int index) {
      // Index -1 means that no tab is current. Otherwise index 2 stands for slot 3.
      if (abgleich || index < 0) return;
      e.PageControl1Change(index + 1);
      abgleichen();
    });
    quellenlayout->addWidget(PageControl1);
    Quelltext = new QPlainTextEdit(quellen);
    QFont schrift(QString::fromUtf8("Courier New"));
    schrift.setStyleHint(QFont::Monospace);
    schrift.setPixelSize(15);
    Quelltext->setFont(schrift);
    Quelltext->setLineWrapMode(QPlainTextEdit::NoWrap);
    Quelltext->setTabChangesFocus(false);
    faerber = new Faerber(Quelltext->document());
    // Each edit hands the whole text to the logic as UTF-8 and starts Timer1, which goes on
    // ticking until the logic clears Timer1Enabled. Text set by textanzeigen is held back by the
    // flag.
    connect(Quelltext, &QPlainTextEdit::textChanged, this, [this] {
      if (abgleich) return;
      e.QuelltextChange(Quelltext->toPlainText().toStdString());
      Timer1.start();
    });
    connect(Quelltext, &QPlainTextEdit::selectionChanged, this, &TMakroeditor::auswahlgeaendert);
    // A caret that moves without a selection does not emit selectionChanged, so this signal is
    // needed as well. The new offset goes to the logic before the line number is asked for.
    connect(Quelltext, &QPlainTextEdit::cursorPositionChanged, this, [this] {
      auswahlgeaendert();
      e.zeileanzeigen();
      Statuspanel->setText(qt(e.Statuspanel));
    });
    Quelltext->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Quelltext, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
      QMenu menue(this);
      QAction* ausschneiden = menue.addAction(QString::fromUtf8("&Ausschneiden"), Quelltext, &QPlainTextEdit::cut);
      QAction* kopieren = menue.addAction(QString::fromUtf8("&Kopieren"), Quelltext, &QPlainTextEdit::copy);
      QAction* einfuegen = menue.addAction(QString::fromUtf8("&Einfügen"), Quelltext, &QPlainTextEdit::paste);
      // The three flags are worked out anew just before the menu opens, since the clipboard can
      // change without this window hearing of it.
      e.editknoepfe();
      ausschneiden->setEnabled(e.spbCutEnabled);
      kopieren->setEnabled(e.spbCopyEnabled);
      einfuegen->setEnabled(e.spbPasteEnabled);
      menue.exec(Quelltext->mapToGlobal(p));
    });
    quellenlayout->addWidget(Quelltext, 1);
    Memo4 = new QPlainTextEdit(mitte);
    QFont schrift2 = schrift;
    schrift2.setPixelSize(13);
    Memo4->setFont(schrift2);
    Memo4->setReadOnly(true);
    Memo4->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette tipp = Memo4->palette();
    tipp.setColor(QPalette::Base, QToolTip_farbe());
    Memo4->setPalette(tipp);

    auto* rechts = new QWidget(mitte);
    auto* rechtslayout = new QVBoxLayout(rechts);
    rechtslayout->addWidget(new QLabel(QString::fromUtf8("Befehle"), rechts));
    Memo1 = new QListWidget(rechts);
    for (const std::string& w : befehlsliste()) Memo1->addItem(qt(w));
    connect(Memo1, &QListWidget::currentTextChanged, this, [this](const QString& t) { e.Befehlauswahl = t.toStdString(); });
    rechtslayout->addWidget(Memo1, 1);
    Button2 = new QPushButton(QString::fromUtf8("&Hilfe"), rechts);
    connect(Button2, &QPushButton::clicked, this, &TMakroeditor::Button2Click);
    rechtslayout->addWidget(Button2);
    // Index 0 is the source column and 1 the second view. They share spare width at 4 to 2, while
    // the command column at index 2 has no stretch factor.
    mitte->setStretchFactor(0, 4);
    mitte->setStretchFactor(1, 2);

    Panel4 = new QWidget(this);
    auto* debug = new QGridLayout(Panel4);
    debug->addWidget(new QLabel(QString::fromUtf8("Variablen"), Panel4), 0, 0);
    debug->addWidget(new QLabel(QString::fromUtf8("Stack"), Panel4), 0, 1);
    debug->addWidget(new QLabel(QString::fromUtf8("Programm"), Panel4), 0, 2);
    debug->addWidget(new QLabel(QString::fromUtf8("Unterprogramme:"), Panel4), 0, 3);
    Variablen = new QTableWidget(0, 2, Panel4);
    Variablen->horizontalHeader()->hide();
    Variablen->verticalHeader()->hide();
    Stack = new QListWidget(Panel4);
    Programm = new QListWidget(Panel4);
    Subprocs = new QListWidget(Panel4);
    debug->addWidget(Variablen, 1, 0);
    debug->addWidget(Stack, 1, 1);
    debug->addWidget(Programm, 1, 2);
    debug->addWidget(Subprocs, 1, 3);
    auto* werte = new QGridLayout;
    debug->addLayout(werte, 1, 4);
    int zeile = 0;
    // Adds one row of caption and value and registers the value label in `zaehler`. Both cells
    // must use the same row, so `zeile` is raised only with the second one. The eleven calls fill
    // rows 0 to 10, which leaves row 11 for the variable search.
    auto wert = [&](const char* titel, std::string* feld) {
      werte->addWidget(new QLabel(QString::fromUtf8(titel), Panel4), zeile, 0);
      auto* l = new QLabel(Panel4);
      werte->addWidget(l, zeile++, 1);
      zaehler.emplace_back(l, feld);
      return l;
    };
    Label10 = wert("Laufzeit: ", &e.Label10);
    wert("Anzahl IF:", &e.Label9);
    wert("Anzahl ENDIF: ", &e.Label11);
    wert("Anzahl /var:", &e.Label14);
    wert("Anzahl DEF: ", &e.Label12);
    wert("Anzahl {:", &e.Label18);
    wert("Anzahl }: ", &e.Label19);
    wert("Anzahl Labels:", &e.Label22);
    wert("Anzahl Radiobuttons:", &e.Label24);
    wert("Anzahl Checkboxen:", &e.Label28);
    wert("Anzahl Edits:", &e.Label31);
    Edit2 = new QLineEdit(Panel4);
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& t) { e.Edit2 = t.toStdString(); });
    Button9 = new QPushButton(QString::fromUtf8("Suchen"), Panel4);
    connect(Button9, &QPushButton::clicked, this, &TMakroeditor::Button9Click);
    werte->addWidget(Edit2, zeile, 0);
    werte->addWidget(Button9, zeile, 1);
    haupt->addWidget(Panel4);

    Statuspanel = new QLabel(this);
    haupt->addWidget(Statuspanel);

    // With object names the controls can be found through findChild, although the members are
    // private.
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {spbNew, "spbNew"}, {spbOpen, "spbOpen"}, {spbSave, "spbSave"}, {spbclose, "spbclose"},
             {spbCut, "spbCut"}, {spbCopy, "spbCopy"}, {spbPaste, "spbPaste"}, {Button1, "Button1"},
             {CheckBox1, "CheckBox1"}, {CheckBox2, "CheckBox2"}, {CheckBox3, "CheckBox3"}, {Edit1, "Edit1"},
             {Button4, "Button4"}, {Button12, "Button12"}, {Button13, "Button13"}, {Button14, "Button14"},
             {PageControl1, "PageControl1"}, {Quelltext, "Quelltext"}, {Memo4, "Memo4"}, {Memo1, "Memo1"},
             {Button2, "Button2"}, {Panel4, "Panel4"}, {Variablen, "Variablen"}, {Stack, "Stack"},
             {Programm, "Programm"}, {Subprocs, "Subprocs"}, {Edit2, "Edit2"}, {Button9, "Button9"},
             {Statuspanel, "Statuspanel"}})
      w->setObjectName(QString::fromUtf8(name));
    Timer1.setInterval(10);
    // Ticks every 10 ms and leaves it to the logic to say when the work is done; the flag is read
    // after each tick.
    connect(&Timer1, &QTimer::timeout, this, [this] {
      e.Timer1Timer();
      if (!e.Timer1Enabled) Timer1.stop();
    });
  }

  static QColor QToolTip_farbe() { return QColor(255, 255, 225); }

  // ---- logic -> window ----

  void textanzeigen() {
    // The old value is put back instead of false, so that a callback arriving in the middle of a
    // sync does not lift the guard too early. setPlainText also drops the undo history and the
    // line colours, since it builds new blocks.
    const bool vorher = abgleich;
    abgleich = true;
    Quelltext->setPlainText(qt(e.Quelltext));
    abgleich = vorher;
  }

  void auswahlanzeigen() {
    QTextCursor c = Quelltext->textCursor();
    // The first call sets the anchor, the second moves only the caret. With Selstart 3 and
    // Sellength 2 in "aöbcd" the positions are 2 and 4, which selects "bc". The offsets refer to
    // e.Quelltext, so the widget must already show that same text.
    c.setPosition(zeichenposition(e.Quelltext, e.Selstart));
    c.setPosition(zeichenposition(e.Quelltext, e.Selstart + e.Sellength), QTextCursor::KeepAnchor);
    const bool vorher = abgleich;
    abgleich = true;
    Quelltext->setTextCursor(c);
    Quelltext->ensureCursorVisible();
    abgleich = vorher;
  }

  void zeileeinfaerben(int32_t zeile, const std::vector<Einfaerbung>& farben) {
    // `zeile` counts from 0. A line that no longer exists is passed over.
    QTextBlock b = Quelltext->document()->findBlockByNumber(zeile);
    if (!b.isValid()) return;
    auto* d = new Zeilenfarben;
    d->text = b.text();
    std::string roh = d->text.toStdString();
    for (char& c : roh)
      if (c == '\t') c = ' ';
    for (const Einfaerbung& f : farben) {
      // Start and end are converted separately, because a length in bytes is not a length in
      // QChars. In the line x "ö" y the string starts at byte 2 and is 4 bytes long; its end at
      // byte 6 becomes position 5, so the length is 3.
      const int anfang = zeichenposition(roh, f.anfang);
      d->stuecke.push_back({anfang, zeichenposition(roh, f.anfang + f.laenge) - anfang, f.klasse});
    }
    // The block takes ownership of `d` and deletes what it held before. This must come before
    // rehighlightBlock, which reads the data in highlightBlock.
    b.setUserData(d);
    faerber->rehighlightBlock(b);
  }

  void farbenloeschen() {
    // Setting null deletes the stored colours of each line; the rehighlight then finds no data and
    // removes the visible formats.
    for (QTextBlock b = Quelltext->document()->begin(); b.isValid(); b = b.next()) b.setUserData(nullptr);
    faerber->rehighlight();
  }

  // Hands the selection to the logic as byte offset and byte length; with no selection the length
  // is 0. As this runs on every caret move, it sets just the three edit buttons and not the whole
  // window.
  void auswahlgeaendert() {
    if (abgleich) return;
    const QTextCursor c = Quelltext->textCursor();
    const QString text = Quelltext->toPlainText();
    const size_t anfang = byteposition(text, c.selectionStart());
    e.QuelltextSelectionChange(anfang, byteposition(text, c.selectionEnd()) - anfang);
    spbCut->setEnabled(e.spbCutEnabled);
    spbCopy->setEnabled(e.spbCopyEnabled);
    spbPaste->setEnabled(e.spbPasteEnabled);
  }

  // The whole state of the logic into the controls.
  void abgleichen() {
    // Ends by setting the flag to false whatever it was before, so code that holds the flag itself
    // must not call this and rely on the guard afterwards.
    abgleich = true;
    for (int32_t n = 1; n <= Quelltextplaetze; ++n) {
      PageControl1->setTabText(n - 1, qt(e.Platz[size_t(n)].titel));
      PageControl1->setTabVisible(n - 1, e.Platz[size_t(n)].sichtbar);
    }
    // Comes after the loop above, so that the tab of the active slot is already visible when it is
    // made current. With no source open there is no tab to choose and the bar is hidden.
    if (e.Quelltextanzahl > 0) PageControl1->setCurrentIndex(e.Aktiverplatz - 1);
    PageControl1->setVisible(e.Quelltextanzahl > 0);
    Quelltext->setVisible(e.Quelltextsichtbar);
    spbNew->setEnabled(e.spbNewEnabled);
    spbOpen->setEnabled(e.spbOpenEnabled);
    spbclose->setEnabled(e.spbcloseEnabled);
    spbSave->setEnabled(e.Quelltextanzahl > 0);
    spbCut->setEnabled(e.spbCutEnabled);
    spbCopy->setEnabled(e.spbCopyEnabled);
    spbPaste->setEnabled(e.spbPasteEnabled);
    Button1->setEnabled(e.Button1Enabled);
    CheckBox1->setChecked(e.CheckBox1);
    CheckBox2->setChecked(e.CheckBox2);
    CheckBox3->setChecked(e.CheckBox3);
    Memo4->setVisible(e.Memo4sichtbar);
    Button13->setVisible(e.Memo4sichtbar);
    Button14->setVisible(e.Memo4sichtbar);
    Panel4->setVisible(e.Panel4sichtbar);
    // The lists are rebuilt from the machine's state only while the panel is shown.
    if (e.Panel4sichtbar) debugpanelfuellen();
    for (auto& [l, feld] : zaehler) l->setText(qt(*feld));
    Statuspanel->setText(qt(e.Statuspanel));
    abgleich = false;
  }

  void debugpanelfuellen() {
    const auto variablen = e.variablenanzeige();
    Variablen->setRowCount(int(variablen.size()));
    for (int z = 0; z < int(variablen.size()); ++z) {
      // The table owns its items and deletes the one it replaces, so refilling does not leak.
      Variablen->setItem(z, 0, new QTableWidgetItem(qt(variablen[size_t(z)].first)));
      Variablen->setItem(z, 1, new QTableWidgetItem(qt(variablen[size_t(z)].second)));
    }
    // -1 stands for no current row. The upper bound matters because the number of variables may
    // have shrunk since the row was chosen.
    if (e.Variablenzeile >= 0 && e.Variablenzeile < int(variablen.size())) Variablen->setCurrentCell(e.Variablenzeile, 0);
    Stack->clear();
    for (const std::string& s : e.stapelanzeige()) Stack->addItem(qt(s));
    Programm->clear();
    // The qualifier is needed because the list widget of the same name hides the machine's program
    // here. Rows match program positions one to one, which lets Fehlerposition serve as a row
    // number below.
    for (const std::string& s : macro::Programm) Programm->addItem(qt(s));
    // after a run-time error the failing item stands selected
    if (Fehlerposition >= 0 && Fehlerposition < Programm->count()) {
      Programm->setCurrentRow(Fehlerposition);
      Programm->scrollToItem(Programm->currentItem(), QAbstractItemView::PositionAtCenter);
    }
    Subprocs->clear();
    // Names are read from index 1, leaving out entry 0. Both the count and the vector's size limit
    // the loop.
    for (int32_t i = 1; i <= Labelanzahl && i < int32_t(Labelnamen.size()); ++i) Subprocs->addItem(qt(Labelnamen[size_t(i)]));
  }

  // ---- handlers ----
  void spbNewClick() {
    e.spbNewClick();
    abgleichen();
    // Set after the sync, since the editor may have been hidden until the sync showed it.
    Quelltext->setFocus();
  }
  void spbOpenClick() {
    e.spbOpenClick();
    abgleichen();
  }
  void spbSaveClick() {
    e.spbSaveClick();
    abgleichen();
  }
  void spbcloseClick() {
    e.spbcloseClick();
    abgleichen();
  }
  // Clipboard actions go straight to the widget. The logic learns of the result through the text
  // and selection signals, just as with typing.
  void spbCutClick() { Quelltext->cut(); }
  void spbCopyClick() { Quelltext->copy(); }
  void spbPasteClick() { Quelltext->paste(); }
  void Button1Click() {
    e.Button1Click();
    // The window may have been closed while the run was going on; then the next FormShow brings
    // the controls up to date.
    if (isVisible()) abgleichen();
  }
  void Button4Click() {
    e.Button4Click();
    Statuspanel->setText(qt(e.Statuspanel));
    Quelltext->setFocus();
  }
  void Button12Click() {
    e.Button12Click();
    // The text has to be copied here, because abgleichen only switches the visibility of the
    // second view.
    Memo4->setPlainText(qt(e.Memo4));
    abgleichen();
  }
  void Button13Click() {
    e.Button13Click();
    abgleichen();
  }
  void Button14Click() {
    e.Button14Click();
    // The offsets are bytes of e.Memo4, the text last copied by Button12Click. No guard is needed,
    // as no signal of this widget is connected.
    QTextCursor c = Memo4->textCursor();
    c.setPosition(zeichenposition(e.Memo4, e.Memo4Selstart));
    c.setPosition(zeichenposition(e.Memo4, e.Memo4Selstart + e.Memo4Sellength), QTextCursor::KeepAnchor);
    Memo4->setTextCursor(c);
    Memo4->ensureCursorVisible();
  }
  void Button2Click() { e.Button2Click(); }
  void Button9Click() {
    e.Button9Click();
    // Only moves the selection in the table as it stands, without refilling it; the row is
    // therefore checked against the rows actually present.
    if (e.Variablenzeile >= 0 && e.Variablenzeile < Variablen->rowCount()) Variablen->setCurrentCell(e.Variablenzeile, 0);
  }
};

// Becomes null by itself when the parent window destroys the dialog, after which fenster() builds
// a new one.
QPointer<TMakroeditor> Fenster;

TMakroeditor& fenster() {
  // The window active at the first call becomes the parent and so the reference for the size. If
  // none is active the dialog has no parent, and zeigen measures by the screen.
  if (!Fenster) Fenster = new TMakroeditor(QApplication::activeWindow());
  return *Fenster;
}

}  // namespace

void makroeditorzeigen() {
  if (!QCoreApplication::instance()) return;
  fenster().zeigen();
}

void makroeditorzurueckholen() {
  // Undoes the shift of makroeditorbeiseite relative to where the window is now: -4700 becomes
  // 300. A window that is not left of zero stays where it is.
  if (Fenster && Fenster->x() < 0) Fenster->move(Fenster->x() + 5000, Fenster->y());
}

void makroeditorbeiseite() {
  if (!Fenster) return;
  // The left edge must be stored before the move. Editorlinks is 16 bits wide and unsigned, so a
  // window at -50 is remembered as 0.
  Editorlinks = uint16_t(std::clamp(Fenster->x(), 0, 65535));
  // Hiding the dialog would end its exec() loop; pushed 5000 pixels to the left it keeps running
  // out of view.
  Fenster->move(Fenster->x() - 5000, Fenster->y());
}

void makroeditorzuruecklegen() {
  // Uses the stored edge instead of adding 5000. A window that stood at 300 returns to 300 either
  // way, but one that stood at -50 comes back at 0 here and at -50 through
  // makroeditorzurueckholen.
  if (Fenster && Fenster->x() < 0) Fenster->move(int(Editorlinks), Fenster->y());
}

void makroeditorschliessen() {
  // reject() is protected in TMakroeditor but public in QDialog, so the call goes through the base
  // class. Being virtual, it still reaches the override with FormClose.
  if (Fenster && Fenster->isVisible()) static_cast<QDialog*>(Fenster.data())->reject();
}

void makrofortsetzungplanen() {
  if (!QCoreApplication::instance()) {
    // Without an application there is no event loop to fire a timer, so the resume happens
    // directly within this call.
    zeitgeberfortsetzen();
    return;
  }
  makroeditor().Timer2Enabled = true;
  Timer2einrichten();
  // Starting a timer that is already running restarts its 100 ms, so several requests in quick
  // succession lead to one resume.
  if (Timer2) Timer2->start();
}

void makroeditorforminstallieren() {
  // Captures nothing and does not create the window, so the logic can start the resume timer
  // before any editor has been opened.
  makroeditor().ansicht.timer2starten = [] {
    Timer2einrichten();
    if (Timer2) Timer2->start();
  };
}

}  // namespace kv::macro
