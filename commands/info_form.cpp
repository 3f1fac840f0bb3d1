/*
 * Puts three modal dialogs on screen and enters them in the hook tables of the Help menu and the
 * file commands. Two of them create their own data object, while the input dialog works on the
 * object its caller passes in. The data objects know nothing of the widgets, so strings are copied
 * into labels, table cells or the edit line by hand before exec() blocks. Whatever a data object
 * changes while its dialog is open must be copied across again to become visible.
 */
#include "commands/info_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

#include "commands/datei_befehle.h"
#include "commands/hilfe_befehle.h"
#include "commands/info_konfiguration.h"
#include "commands/info_statistik.h"
#include "platform/qttext.h"

namespace kv::commands {

namespace {

using platform::qt;

// Null when no window of the application is active; the dialog then opens without a parent.
QWidget* eltern() { return QApplication::activeWindow(); }

void infozeigen() {
  Tinfo info;
  QDialog d(eltern());
  d.setWindowTitle(qt(info.Caption));
  auto* haupt = new QVBoxLayout(&d);
  auto* version = new QLabel(&d);
  auto* bau = new QLabel(&d);
  auto* produkt = new QLabel(&d);
  for (QLabel* l : {produkt, version, bau}) haupt->addWidget(l);
  auto* hinweis = new QLabel(QString::fromUtf8("Alle Rechte vorbehalten.\nDieses Programm ist urheberrechtlich geschützt."), &d);
  hinweis->setWordWrap(true);
  haupt->addWidget(hinweis);
  auto* knoepfe = new QHBoxLayout;
  haupt->addLayout(knoepfe);
  auto* ok = new QPushButton(QString::fromUtf8("&OK"), &d);
  auto* hilfe = new QPushButton(QString::fromUtf8("&Hilfe"), &d);
  auto* sichern = new QPushButton(QString::fromUtf8(" Konfiguration sichern"), &d);
  auto* wiederherstellen = new QPushButton(QString::fromUtf8("Konfiguration wiederherstellen"), &d);
  auto* grund = new QPushButton(QString::fromUtf8("Grundeinstellung "), &d);
  for (QPushButton* b : {ok, hilfe, sichern, wiederherstellen, grund}) knoepfe->addWidget(b);
  auto* panel = new QLabel(qt(info.Panel1), &d);
  haupt->addWidget(panel);

  // Tinfo's methods change its own strings and flag, not the widgets, so this copy has to follow a
  // call that may alter them. Capturing by reference holds because exec() returns before the
  // locals go out of scope.
  auto abgleichen = [&] {
    version->setText(qt(info.version));
    bau->setText(qt(info.Label4));
    produkt->setText(qt(info.subversion));
    wiederherstellen->setEnabled(info.Wiederherstellenaktiv);
    panel->setText(qt(info.Panel1));
  };
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(hilfe, &QPushButton::clicked, &d, [&] { info.Button2Click(); });
  QObject::connect(sichern, &QPushButton::clicked, &d, [&] {
    info.Button3Click();
    abgleichen();
  });
  QObject::connect(wiederherstellen, &QPushButton::clicked, &d, [&] {
    info.Button4Click();
    abgleichen();
  });
  QObject::connect(grund, &QPushButton::clicked, &d, [&] {
    info.Button5Click();
    abgleichen();
  });
  // FormShow fills the fields that abgleichen copies, so it comes first; in the other order the
  // labels would open empty and restore would stay disabled.
  info.FormShow();
  abgleichen();
  d.exec();
  info.FormClose();
}

void statistikzeigen() {
  TZeichnungsstatistik s;
  // Counted once, before the table is built: the cells are a snapshot and do not follow later
  // changes.
  s.FormShow();
  QDialog d(eltern());
  d.setWindowTitle(QString::fromUtf8("Zeichnungsstatistik"));
  auto* haupt = new QVBoxLayout(&d);
  auto* anzeige = new QTableWidget(15, 4, &d);
  anzeige->horizontalHeader()->hide();
  anzeige->verticalHeader()->hide();
  anzeige->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The bounds are those of the array in TZeichnungsstatistik. The table takes ownership of the
  // items.
  for (int z = 0; z < 15; ++z)
    for (int sp = 0; sp < 4; ++sp) anzeige->setItem(z, sp, new QTableWidgetItem(qt(s.anzeige[size_t(z)][size_t(sp)])));
  for (int sp = 0; sp < 4; ++sp) anzeige->setColumnWidth(sp, 128);
  // every row and column in sight: the read-out has no more than these
  anzeige->resizeRowsToContents();
  anzeige->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  anzeige->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int rand = 2 * anzeige->frameWidth();
  // With the scroll bars off, a smaller table would cut cells away. The width is 4 * 128 = 512
  // pixels plus the frame on both sides; the height needs the row sizes set above.
  anzeige->setMinimumSize(anzeige->horizontalHeader()->length() + rand, anzeige->verticalHeader()->length() + rand);
  haupt->addWidget(anzeige);
  auto* ok = new QPushButton(QString::fromUtf8("&OK"), &d);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  haupt->addWidget(ok);
  d.exec();
}

// e carries the question in and the answer out. The result of exec() is not examined, so Esc hands
// the text back just as OK does.
void dateneingabezeigen(TDateneingabe& e) {
  QDialog d(eltern());
  d.setWindowTitle(qt(e.Caption));
  auto* haupt = new QVBoxLayout(&d);
  auto* frage = new QLabel(qt(e.Frage), &d);
  frage->setWordWrap(true);
  haupt->addWidget(frage);
  auto* antwort = new QLineEdit(qt(e.Antwort), &d);
  // Zero or less keeps QLineEdit's own limit; a positive limit also shortens a preset answer that
  // is too long.
  if (e.Maxlaenge > 0) antwort->setMaxLength(e.Maxlaenge);
  haupt->addWidget(antwort);
  auto* ok = new QPushButton(QString::fromUtf8("&OK"), &d);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  haupt->addWidget(ok);
  antwort->setFocus();
  d.exec();
  // Stored as UTF-8 before OKClick runs, so that the call finds the new text in e.
  e.Antwort = antwort->text().toStdString();
  e.OKClick();
}

}  // namespace

void infoformulareinstallieren() {
  hilfehaken().info = infozeigen;
  hilfehaken().statistik = statistikzeigen;
  dateibefehlshaken().dateneingabe = dateneingabezeigen;
}

}  // namespace kv::commands
