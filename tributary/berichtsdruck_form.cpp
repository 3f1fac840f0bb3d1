/*
 * Puts a modal Qt dialog around Berichtsdruck and supplies the platform side of its hooks. The
 * widgets hold no rules of their own: handlers pass input to logik_, and abgleichen() then writes
 * the resulting state back and repaints. The text fields and check boxes are different, being
 * collected by felderuebernehmen() only when a button needs them. berichtsdruckinstallieren() has
 * to run before the dialog is used, because printing, file names and the clipboard all go through
 * the hooks it sets.
 */
#include "tributary/berichtsdruck_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/bildschirm.h"
#include "platform/drucker.h"
#include "platform/filedialog.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"
#include "platform/zwischenablage.h"
#include "render/drucken.h"

namespace kv::tributary {

namespace {

QString druckqtext(const std::string& t) { return QString::fromUtf8(t.c_str()); }
std::string drucktext(const QString& t) { return t.toUtf8().toStdString(); }

// Gives an empty string on cancel, which the callers in Berichtsdruck take as "do nothing".
std::string speicherdatei(const char* titel, const char* filter, const char* endung) {
  platform::SaveDialog dlg;
  dlg.Title = titel;
  dlg.Filter = filter;
  dlg.DefaultExt = endung;
  return dlg.Execute() ? dlg.FileName : std::string();
}

}  // namespace

TQuendadruck::TQuendadruck(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("Drucken"));
  setWindowTitle(QStringLiteral("Drucken"));
  setModal(true);
  // Without a usable resolution the default for 96 dpi stays; 120 dpi would give 25.4 / 120 =
  // 0.212 mm per pixel.
  if (const int dpi = platform::screenMetrics().pixelsPerInchY; dpi > 0) logik_.Pixelmm = 25.4 / dpi;

  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  haupt->addLayout(links, 1);
  auto* zoomleiste = new QHBoxLayout;
  links->addLayout(zoomleiste);
  const std::pair<const char*, int> zoomknoepfe[] = {{"Verkleinern", 1}, {"Vergrößern", 2}, {"Originalgröße", 3}};
  for (const auto& [text, nr] : zoomknoepfe) {
    auto* k = new QToolButton(this);
    k->setText(druckqtext(text));
    k->setToolTip(druckqtext(text));
    zoomleiste->addWidget(k);
    // A plain copy for the lambda to capture by value, since the loop's own variables are gone
    // when the click comes.
    const int knopf = nr;
    connect(k, &QToolButton::clicked, this, [this, knopf] {
      logik_.zoomen(knopf);
      abgleichen();
    });
  }
  zoomleiste->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
  zoom_ = new QLineEdit(this);
  zoom_->setMaximumWidth(60);
  platform::zahlzeile(zoom_);
  zoomleiste->addWidget(zoom_);
  zoomleiste->addWidget(new QLabel(QStringLiteral("%"), this));
  zoomleiste->addStretch(1);
  connect(zoom_, &QLineEdit::editingFinished, this, [this] {
    // zoomen(4) leaves the step alone and only limits the typed value; abgleichen() then shows the
    // corrected number in the field.
    logik_.Zoomtext = core::zahleingabe(drucktext(zoom_->text()));
    logik_.zoomen(4);
    abgleichen();
  });

  scroll_ = new QScrollArea(this);
  // Created without a parent because setWidget() below hands it to the scroll area, which then
  // owns and deletes it.
  paintbox_ = new platform::PaintBox(nullptr, platform::CanvasRole::Preview);
  paintbox_->setBackground(platform::clWhite);
  paintbox_->onPaint = [this](platform::PaintBox& p) { logik_.malen(p.canvas()); };
  // a new size (the dialog shown, a zoom) is drawn at once
  paintbox_->onResize = [](platform::PaintBox& p) { p.repaintNow(); };
  scroll_->setWidget(paintbox_);
  // The picture keeps the size abgleichen() gives it, so the scroll bars cover all sheets instead
  // of the view squeezing them.
  scroll_->setWidgetResizable(false);
  links->addWidget(scroll_, 1);

  auto* rechts = new QGridLayout;
  haupt->addLayout(rechts, 0);
  int zeile = 0;
  // Adds a labelled row and moves zeile on, so the order of these calls is the order on screen. It
  // captures locals by reference and must not outlive the constructor.
  auto feld = [&](const char* beschriftung, QLineEdit*& e) {
    rechts->addWidget(new QLabel(druckqtext(beschriftung), this), zeile, 0);
    e = new QLineEdit(this);
    rechts->addWidget(e, zeile++, 1);
  };
  feld("Startseite: ", startseite_);
  feld("Suffix:", suffix_);
  feld("Index:", index_);
  feld("M 1:", massstab_);
  massstab_->setReadOnly(true);
  platform::zahlzeile(massstab_);
  warnung_ = new QLabel(QStringLiteral("Zeichnung passt nicht aufs Blatt!"), this);
  warnung_->setStyleSheet(QStringLiteral("color: red;"));
  rechts->addWidget(warnung_, zeile++, 0, 1, 2);
  seitenzahl_ = new QCheckBox(QStringLiteral("Seitenzahl drucken"), this);
  rechts->addWidget(seitenzahl_, zeile++, 0, 1, 2);
  datum_ = new QCheckBox(QStringLiteral("Datum drucken"), this);
  rechts->addWidget(datum_, zeile++, 0, 1, 2);
  auto* lang = new QCheckBox(QStringLiteral("Langausdruck"), this);
  lang->hide();
  rechts->addWidget(lang, zeile++, 0, 1, 2);
  papier_ = new QComboBox(this);
  // Filled in table order, so the list index can serve directly as the index into Papierformate.
  for (const Papierformat& p : Papierformate) papier_->addItem(druckqtext(p.name));
  rechts->addWidget(papier_, zeile++, 0, 1, 2);
  // activated comes only from a choice by the user, not from setCurrentIndex() in abgleichen(), so
  // the two do not call each other in a loop.
  connect(papier_, &QComboBox::activated, this, [this](int i) {
    logik_.Papierwahl(i);
    abgleichen();
  });
  feld("Fußzeile über dem Blattrand (mm):", fuss_);
  pdf_ = new QCheckBox(QStringLiteral("PDF erzeugen"), this);
  rechts->addWidget(pdf_, zeile++, 0, 1, 2);
  auto knopf = [&](const char* text) {
    auto* k = new QPushButton(druckqtext(text), this);
    rechts->addWidget(k, zeile++, 0, 1, 2);
    return k;
  };
  connect(knopf("Nur PDF erzeugen"), &QPushButton::clicked, this, [this] {
    felderuebernehmen();
    // A cancelled file dialog or a failed write returns false and leaves this dialog open for
    // another try.
    if (logik_.NurPDF()) accept();
  });
  connect(knopf("Abbruch"), &QPushButton::clicked, this, [this] { reject(); });
  auto* ok = knopf("OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] {
    felderuebernehmen();
    if (logik_.OK(pdf_->isChecked())) accept();
  });
  connect(knopf("Zeichnung speichern"), &QPushButton::clicked, this, [this] {
    felderuebernehmen();
    logik_.Zeichnungspeichern();
  });
  connect(knopf("In die Zwischenablage kopieren"), &QPushButton::clicked, this, [this] { logik_.Zwischenablage(); });
  rechts->setRowStretch(zeile, 1);

  // The fields get their starting values here once; abgleichen() does not touch them, so typed
  // text survives a zoom or a change of paper.
  startseite_->setText(druckqtext(logik_.Startseite));
  suffix_->setText(druckqtext(logik_.Suffix));
  index_->setText(druckqtext(logik_.Index));
  fuss_->setText(druckqtext(logik_.Fusstext));
  resize(1100, 800);
  abgleichen();
}

// Must run before logik_ stamps the foot lines, as those are built from these values. Zoom and
// paper are left out because their own handlers pass them on at once.
void TQuendadruck::felderuebernehmen() {
  logik_.Startseite = drucktext(startseite_->text());
  logik_.Suffix = drucktext(suffix_->text());
  logik_.Index = drucktext(index_->text());
  logik_.Fusstext = drucktext(fuss_->text());
  logik_.Seitenzahl = seitenzahl_->isChecked();
  logik_.Datum = datum_->isChecked();
}

void TQuendadruck::abgleichen() {
  zoom_->setText(druckqtext(logik_.Zoomtext));
  massstab_->setText(druckqtext(logik_.Massstabtext));
  papier_->setCurrentIndex(logik_.Papier);
  warnung_->setVisible(!logik_.passt());
  // A changed size already repaints through onResize; the explicit call after it covers a size
  // that stayed the same.
  paintbox_->resize(logik_.breite(), logik_.hoehe());
  paintbox_->repaintNow();
}

// The result of exec() is not used, because accept() also follows a PDF alone. The return value is
// true only when the sheets went to the printer.
bool Berichtsdruckzeigen(QWidget* eltern) {
  TQuendadruck d(eltern);
  d.exec();
  return d.logik().Druckerfolgt;
}

void berichtsdruckinstallieren() {
  auto& d = berichtsdruckdienste();
  // The printer check comes first, so without a printer no job is started and Druckerfolgt stays
  // false.
  d.drucken = [](int32_t von, int32_t bis) { return platform::druckervorhanden() && render::blattdrucken(von, bis); };
  d.ausrichtung = [](bool quer) { platform::setzedruckerquerformat(quer); };
  d.pdfdatei = [] { return speicherdatei("PDF-Datei speichern", "PDF-Dateien (*.pdf)|*.pdf", "pdf"); };
  d.pdf = [](const std::string& datei, int32_t von, int32_t bis, double breite, double hoehe) {
    // the sheets go to a PDF printer on that file; the user's printer comes back afterwards
    const bool hatte = platform::druckervorhanden();
    // Name and orientation have to be read before the PDF printer is chosen, as they describe
    // whichever printer is current.
    const std::string vorher = platform::druckername();
    const bool querwar = platform::druckerquerformat();
    // The paper is passed upright, short side first, and the orientation set separately: "A4 quer"
    // with 297 x 210 becomes 210 x 297 plus landscape.
    platform::pdfdruckerwaehlen(datei, 300, std::min(breite, hoehe), std::max(breite, hoehe), 0);
    platform::setzedruckerquerformat(breite > hoehe);
    // the job itself says why a file could not be written; an older file
    // of that name then stays as it was and counts for nothing here
    const bool geschrieben = render::blattdrucken(von, bis);
    // Three ways back: no printer if there was none, the earlier one by name, or the default
    // printer if that name can no longer be chosen. OK() prints right after the PDF and relies on
    // this.
    if (!hatte)
      platform::keindruckerwaehlen();
    else if (!platform::druckerwaehlen(vorher))
      platform::standarddruckerwaehlen();
    // Set last, because the orientation belongs to the printer that has just been chosen again.
    platform::setzedruckerquerformat(querwar);
    return geschrieben;
  };
  d.zeichnungsdatei = [] { return speicherdatei("Zeichnung speichern", "Kartevo-Zeichnung (*.kxz)|*.kxz", "kxz"); };
  d.zwischenablage = [](const platform::Image& bild) { platform::clipboardSetImage(bild); };
}

}  // namespace kv::tributary
