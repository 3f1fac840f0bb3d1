#include "platform/drucker.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <string_view>

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/printercanvas.h"
#include "platform/sicherdatei.h"

namespace kv::platform {

namespace {

// Pdf: a PDF printer writing to a fixed file; PdfDatei: the PDF file printer
// of the list, which asks for the file of each job.
enum class Druckerart { Keiner, System, Pdf, PdfDatei };

struct Druckerzustand {
  bool eingerichtet = false;
  Druckerart art = Druckerart::Keiner;
  std::unique_ptr<QPrinter> drucker;
  std::string pdfdatei;  // Pdf: the file; PdfDatei: the file of the last job
};

Druckerzustand& roh() {
  static Druckerzustand z;
  return z;
}

bool fenstersystem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

Druckerzustand& zustand() {
  Druckerzustand& z = roh();
  if (!z.eingerichtet) standarddruckerwaehlen();
  return z;
}

QPrinter* aktuell() {
  Druckerzustand& z = zustand();
  return z.art == Druckerart::Keiner ? nullptr : z.drucker.get();
}

std::unique_ptr<QPrinter> pdfdrucker(int32_t dpi, double papierbreitemm, double papierhoehemm, double randmm) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setResolution(dpi);
  p->setFullPage(false);
  p->setPageSize(QPageSize(QSizeF(papierbreitemm, papierhoehemm), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch));
  p->setPageOrientation(QPageLayout::Portrait);
  p->setPageMargins(QMarginsF(randmm, randmm, randmm, randmm), QPageLayout::Millimeter);
  return p;
}

// The PDF file printer of the list: A4 upright at 600 dpi, the whole paper
// printable (a PDF page has no unprintable edge). False when it cannot be
// made (no window system).
bool pdfdateidruckerwaehlen() {
  if (!fenstersystem()) return false;
  std::unique_ptr<QPrinter> p = pdfdrucker(600, 210, 297, 0);
  if (!p->isValid()) return false;
  Druckerzustand& z = roh();
  z.eingerichtet = true;
  z.drucker = std::move(p);
  z.pdfdatei.clear();
  z.art = Druckerart::PdfDatei;
  return true;
}

}  // namespace

void standarddruckerwaehlen() {
  Druckerzustand& z = roh();
  // without the window system the printers are asked again later
  z.eingerichtet = fenstersystem();
  z.art = Druckerart::Keiner;
  z.drucker.reset();
  if (!z.eingerichtet) return;
  // without a usable system printer the PDF file printer is the default
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) {
    z.drucker = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (z.drucker->isValid()) {
      z.art = Druckerart::System;
      return;
    }
    z.drucker.reset();
  }
  pdfdateidruckerwaehlen();
}

void keindruckerwaehlen() {
  Druckerzustand& z = roh();
  z.eingerichtet = true;
  z.art = Druckerart::Keiner;
  z.drucker.reset();
}

void pdfdruckerwaehlen(const std::string& datei, int32_t dpi, double papierbreitemm, double papierhoehemm,
                       double randmm) {
  Druckerzustand& z = roh();
  z.eingerichtet = true;
  std::unique_ptr<QPrinter> p = pdfdrucker(dpi, papierbreitemm, papierhoehemm, randmm);
  p->setOutputFileName(QString::fromStdString(datei));
  z.drucker = std::move(p);
  z.pdfdatei = datei;
  z.art = Druckerart::Pdf;
}

bool druckervorhanden() { return aktuell() != nullptr; }

std::string druckername() {
  Druckerzustand& z = zustand();
  if (z.art == Druckerart::Keiner || !z.drucker) return {};
  if (z.art == Druckerart::Pdf) return "PDF " + z.pdfdatei;
  if (z.art == Druckerart::PdfDatei) return PDFDateidruckername;
  return z.drucker->printerName().toStdString();
}

std::vector<std::string> druckerliste() {
  std::vector<std::string> namen;
  if (!fenstersystem()) return namen;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) {
    const std::string name = n.toStdString();
    if (name != PDFDateidruckername) namen.push_back(name);
  }
  namen.push_back(PDFDateidruckername);
  return namen;
}

int druckerindex() {
  Druckerzustand& z = zustand();
  if (z.art != Druckerart::System && z.art != Druckerart::PdfDatei) return -1;
  const std::vector<std::string> namen = druckerliste();
  const std::string name = druckername();
  for (size_t i = 0; i < namen.size(); ++i)
    if (namen[i] == name) return int(i);
  return -1;
}

bool druckerwaehlen(const std::string& name) {
  if (name == PDFDateidruckername) return pdfdateidruckerwaehlen();
  if (!fenstersystem()) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
  if (info.isNull()) return false;
  auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!p->isValid()) return false;
  Druckerzustand& z = roh();
  z.eingerichtet = true;
  z.drucker = std::move(p);
  z.art = Druckerart::System;
  return true;
}

bool druckerquerformat() {
  QPrinter* p = aktuell();
  return p && p->pageLayout().orientation() == QPageLayout::Landscape;
}

void setzedruckerquerformat(bool quer) {
  if (QPrinter* p = aktuell()) p->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::optional<Druckerseitenmasse> druckerseitenmasse() {
  QPrinter* p = aktuell();
  if (!p) return std::nullopt;
  const int res = p->resolution();
  if (res <= 0) return std::nullopt;
  const QPageLayout layout = p->pageLayout();
  const QRect innen = layout.paintRectPixels(res);
  const QRect voll = layout.fullRectPixels(res);
  Druckerseitenmasse m;
  m.breite = innen.width();
  m.hoehe = innen.height();
  m.papierbreite = voll.width();
  m.papierhoehe = voll.height();
  m.versatzx = innen.left() - voll.left();
  m.versatzy = innen.top() - voll.top();
  m.dpix = m.dpiy = res;
  const QRectF innenmm = layout.paintRect(QPageLayout::Millimeter);
  const QRectF vollmm = layout.fullRect(QPageLayout::Millimeter);
  m.breitemm = innenmm.width();
  m.hoehemm = innenmm.height();
  m.papierbreitemm = vollmm.width();
  m.papierhoehemm = vollmm.height();
  return m;
}

// ---------------------------------------------------------------- jobs

struct Druckauftrag::Impl {
  // The PDF of a job on the PDF file printer goes to its file through the
  // safe writer: a write the disk refuses is seen (Qt's own PDF file takes no
  // note of one), and the file that was there stays until the whole new one
  // is on the disk. The document comes in many small pieces; they go on in
  // larger ones.
  class Pdfausgabe : public QIODevice {
   public:
    explicit Pdfausgabe(Sicherdatei& datei) : datei_(datei) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // What waits goes to the file.
    void leeren() {
      datei_.schreiben(puffer_);
      puffer_.clear();
    }

   protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override {
      if (!datei_.gut()) return -1;
      puffer_.append(daten, size_t(laenge));
      if (puffer_.size() >= Stueck) leeren();
      return laenge;
    }

   private:
    static constexpr size_t Stueck = size_t(1) << 18;
    Sicherdatei& datei_;
    std::string puffer_;
  };

  // the PDF file printer: the chosen file, written through the safe writer
  std::string ziel;
  std::unique_ptr<Sicherdatei> datei;
  std::unique_ptr<Pdfausgabe> ausgabe;
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<PrinterCanvas> leinwand;
};

namespace {

// The file of a job on the PDF file printer; empty when cancelled.
std::string pdfdateierfragen(const std::string& vorschlag, const std::string& letzte) {
  SaveDialog dialog;
  dialog.Title = PDFDateidruckername;
  dialog.Filter = "PDF-Dateien (*.pdf)|*.pdf";
  dialog.DefaultExt = "pdf";
  dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
  dialog.FileName = vorschlag.empty() ? letzte : vorschlag;
  if (!dialog.Execute()) return {};
  return dialog.FileName;
}

}  // namespace

Druckauftrag::Druckauftrag(const std::string& titel, const std::string& pdfvorschlag) : d_(std::make_unique<Impl>()) {
  QPrinter* p = aktuell();
  if (!p) return;
  Druckerzustand& z = zustand();
  // The file of the job: asked for on the PDF file printer; the fixed file of
  // a PDF printer; the file a system printer prints into when its dialog
  // chose one. A printer that prints on paper gets the job itself.
  std::string datei;
  if (z.art == Druckerart::PdfDatei) {
    datei = pdfdateierfragen(pdfvorschlag, z.pdfdatei);
    if (datei.empty()) return;
    z.pdfdatei = datei;
  } else if (z.art == Druckerart::Pdf) {
    datei = z.pdfdatei;
  } else if (p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty()) {
    datei = p->outputFileName().toStdString();
  } else {
    p->setDocName(QString::fromStdString(titel));
    d_->leinwand = std::make_unique<PrinterCanvas>(*p);
    if (!d_->leinwand->active()) d_->leinwand.reset();
    return;
  }
  d_->ziel = datei;
  d_->datei = std::make_unique<Sicherdatei>(datei);
  if (!d_->datei->gut()) {
    messageBox(d_->datei->fehler(), MsgIcon::Error, MsgButtons::OK);
    d_->datei.reset();
    return;
  }
  d_->ausgabe = std::make_unique<Impl::Pdfausgabe>(*d_->datei);
  d_->pdf = std::make_unique<QPdfWriter>(d_->ausgabe.get());
  d_->pdf->setResolution(p->resolution());
  d_->pdf->setPageLayout(p->pageLayout());
  d_->pdf->setTitle(QString::fromStdString(titel));
  d_->leinwand = std::make_unique<PrinterCanvas>(*d_->pdf, p->resolution());
  if (!d_->leinwand->active()) {
    d_->leinwand.reset();
    d_->pdf.reset();
    d_->ausgabe.reset();
    d_->datei.reset();  // takes its temporary file away
    messageBox("Die Datei \"" + datei + "\" kann nicht angelegt werden.", MsgIcon::Error, MsgButtons::OK);
  }
}

Druckauftrag::~Druckauftrag() { beenden(); }

bool Druckauftrag::aktiv() const { return d_->leinwand && d_->leinwand->active(); }

Canvas& Druckauftrag::leinwand() { return *d_->leinwand; }

bool Druckauftrag::neueseite() { return aktiv() && d_->leinwand->newPage(); }

bool Druckauftrag::beenden() {
  if (!aktiv()) return false;
  const bool ok = d_->leinwand->endDoc();
  if (!d_->datei) return ok;
  d_->ausgabe->leeren();
  if (ok && d_->datei->gut() && d_->datei->abschliessen()) return true;
  // the reason as the safe writer names it (a full disk, no right to write ...)
  const std::string meldung = d_->datei->fehler().empty()
                                  ? "Die Datei \"" + d_->ziel + "\" konnte nicht geschrieben werden."
                                  : d_->datei->fehler();
  d_->pdf.reset();
  d_->ausgabe.reset();
  d_->datei.reset();  // takes what it wrote away
  messageBox(meldung, MsgIcon::Error, MsgButtons::OK);
  return false;
}

// ---------------------------------------------------------------- dialogs

bool druckdialog(int32_t& bereich, int32_t& von, int32_t& bis, bool auswahl, int32_t minseite, int32_t maxseite) {
  QPrinter* p = aktuell();
  if (!p) {
    messageBox(Keindruckermeldung, MsgIcon::Warning, MsgButtons::OK);
    return false;
  }
  if (zustand().art == Druckerart::PdfDatei) {
    // Nothing to ask here: the job asks for its file when it starts, and
    // everything is printed (the system's dialog would ask for a file of
    // its own).
    bereich = 0;
    return true;
  }
  QPrintDialog dialog(p);
  QAbstractPrintDialog::PrintDialogOptions optionen = QAbstractPrintDialog::PrintToFile;
  if (auswahl) optionen |= QAbstractPrintDialog::PrintSelection;
  if (maxseite > 0) {
    optionen |= QAbstractPrintDialog::PrintPageRange;
    dialog.setMinMax(minseite, maxseite);
    p->setFromTo(von, bis);
  }
  dialog.setOptions(optionen);
  if (dialog.exec() != QDialog::Accepted) return false;
  switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection: bereich = 1; break;
    case QAbstractPrintDialog::PageRange:
      bereich = 2;
      von = p->fromPage();
      bis = p->toPage();
      break;
    default: bereich = 0; break;
  }
  return true;
}

bool druckereinrichtendialog() {
  QPrinter* p = aktuell();
  if (!p) {
    messageBox(Keindruckermeldung, MsgIcon::Warning, MsgButtons::OK);
    return false;
  }
  QPageSetupDialog dialog(p);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kv::platform
