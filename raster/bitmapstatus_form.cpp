/*
 * Shows the state held in logik as a Qt dialog and feeds clicks back into it. Each handler first
 * changes logik and then calls uebernehmen, which derives visibility, button position and size
 * from it. The walk runs on the GUI thread, so the window is painted and clickable only while
 * zeigen or fortschritt process events. bitmapstatusforminstallieren connects the window to the
 * operations through the hooks.
 */
#include "raster/bitmapstatus_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace kv::raster {

namespace {
// Client heights of the compact and the expanded form.
constexpr int kKompakt = 48;
constexpr int kErweitert = 104;
}  // namespace

TBitmapstatusForm::TBitmapstatusForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Bitmapstatus"));
  setModal(false);
  anzeige = new QProgressBar(this);
  anzeige->setRange(0, 100);
  anzeige->setGeometry(8, 10, 289, 20);
  Label2 = new QLabel(QString::fromUtf8("Aktuelle Anzahl Vektoren:"), this);
  Label2->move(8, 32);
  Label2->hide();
  Label3 = new QLabel(this);
  Label3->setGeometry(136, 32, 120, 14);
  Label3->hide();
  Label1 = new QLabel(QString::fromUtf8("Soll die Funktion wirklich abgebrochen werden?"), this);
  Label1->move(8, 48);
  auto knopf = [this](const char* text, int x) {
    auto* k = new QPushButton(QString::fromUtf8(text), this);
    k->setGeometry(x, 80, 65, 21);
    return k;
  };
  BitBtn2 = knopf("&Ja", 8);
  BitBtn3 = knopf("&Nein", 80);
  BitBtn1 = knopf("A&bbrechen", 232);
  BitBtn2->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // Without mouse tracking Qt reports moves only while a button is held. Children receive their
  // own mouse events, so the bar and the buttons need the filter as well as the dialog.
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(anzeige), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(BitBtn2), static_cast<QWidget*>(BitBtn3)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  uebernehmen();
}

// The logic's heights serve only as a state marker here: 135 selects the question layout, and the
// real size comes from the client heights above.
void TBitmapstatusForm::uebernehmen() {
  const bool frage = logik.Height == TBitmapstatus::erweitert;
  // the compact form shows the bar and "A&bbrechen" beside it
  BitBtn1->move(232, frage ? 80 : 24);
  Label1->setVisible(frage);
  BitBtn2->setVisible(frage);
  BitBtn3->setVisible(frage);
  BitBtn1->setEnabled(logik.abbrechenaktiv);
  Label2->setVisible(logik.vektorenanzeige);
  Label3->setVisible(logik.vektorenanzeige);
  setFixedSize(303, frage ? kErweitert : kKompakt);
}

void TBitmapstatusForm::zeigen(const std::string& titel) {
  logik.vorbereiten();
  setWindowTitle(QString::fromUtf8(titel.c_str()));
  uebernehmen();
  // Centring uses the current size, so it has to follow uebernehmen, which may just have shrunk
  // the window from 104 to 48.
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  logik.FormShow();
  anzeige->setValue(logik.anzeige);
  show();
  QApplication::processEvents();
}

void TBitmapstatusForm::fortschritt(int32_t prozent) {
  logik.anzeige = prozent;
  anzeige->setValue(prozent);
  // Button handlers run inside this call, so Abbruchwunsch may be set on return;
  // Zeilenfortschritt::zeile checks it right after.
  QApplication::processEvents();
}

void TBitmapstatusForm::vektoranzahl(int32_t anzahl) {
  logik.vektorenanzeige = true;
  Label3->setText(QString::number(anzahl));
  uebernehmen();
}

void TBitmapstatusForm::schliessen() {
  hide();
  logik.FormClose();
  // Needed after FormClose, which clears vektorenanzeige; otherwise the count labels would still
  // be visible at the next show.
  uebernehmen();
}

void TBitmapstatusForm::BitBtn1Click() {
  logik.BitBtn1Click();
  uebernehmen();
}

void TBitmapstatusForm::BitBtn3Click() {
  logik.BitBtn3Click();
  uebernehmen();
}

void TBitmapstatusForm::BitBtn2Click() {
  logik.BitBtn2Click();
  schliessen();
}

// The base version would hide the dialog, so it is not called; Esc leaves the window open in its
// compact form.
void TBitmapstatusForm::reject() { BitBtn3Click(); }

// QDialog's own handler would go through reject, which here keeps the window open, so the event is
// accepted directly. Abbruchwunsch stays untouched.
void TBitmapstatusForm::closeEvent(QCloseEvent* e) {
  // the close box hides the window; the operation runs on
  logik.FormClose();
  uebernehmen();
  e->accept();
}

bool TBitmapstatusForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseMove) logik.FormMouseMove();
  return QDialog::eventFilter(o, e);
}

TBitmapstatusForm* Bitmapstatus() {
  // Widgets need a QApplication, so without one the result is null. The static is initialised only
  // past this check, which lets a later call still create the window.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  static TBitmapstatusForm* form = new TBitmapstatusForm();
  return form;
}

void bitmapstatusforminstallieren() {
  Bitmapstatusdienste& d = bitmapstatus();
  // The hooks look the window up at call time, so installing them creates no widget and may happen
  // before the QApplication exists.
  d.zeigen = [](const std::string& titel) {
    if (TBitmapstatusForm* f = Bitmapstatus()) f->zeigen(titel);
  };
  d.fortschritt = [](int32_t p) {
    if (TBitmapstatusForm* f = Bitmapstatus()) f->fortschritt(p);
  };
  d.vektoranzahl = [](int32_t n) {
    if (TBitmapstatusForm* f = Bitmapstatus()) f->vektoranzahl(n);
  };
  d.schliessen = [] {
    if (TBitmapstatusForm* f = Bitmapstatus()) f->schliessen();
  };
}

}  // namespace kv::raster
