/*
 * Shows the parts list in a window of its own and passes user actions to the shared logic object
 * from stueckliste(). The window keeps no list data: a handler changes the logic, lets it refill,
 * and zeigen then copies scopes, grid and status onto the controls. stuecklistezeigen creates the
 * window once and reuses it for later calls. Activating the window refills the list, so changes
 * made in the drawing show up on return.
 */
#include "properties/symbols/stueckliste_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/dienste.h"
#include "core/global.h"
#include "core/sichtbarkeit.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "properties/symbols/stueckliste.h"
#include "platform/qttext.h"

namespace kv::properties {

namespace {

using platform::qt;

class TStueckliste : public QMainWindow {
 public:
  TStueckliste() {
    setWindowTitle(QString::fromUtf8("Stückliste"));
    auto* mitte = new QWidget(this);
    auto* l = new QVBoxLayout(mitte);
    auto* panel = new QHBoxLayout;
    ComboBox1 = new QComboBox(mitte);
    CheckBox2 = new QCheckBox(QString::fromUtf8("nur sichtbare zählen"), mitte);
    panel->addWidget(ComboBox1);
    panel->addWidget(CheckBox2);
    panel->addStretch();
    l->addLayout(panel);
    StringGrid1 = new QTableWidget(mitte);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->hide();
    l->addWidget(StringGrid1);
    setCentralWidget(mitte);

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("&Speichern..."), this, [this] { Speichern1Click(); });
    menuBar()->addAction(QStringLiteral("&Beenden"), this, [this] { close(); });
    QMenu* hilfemenue = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfemenue->addAction(QString::fromUtf8("Zur &Stückliste..."), this, [this] {
      // Looked up at the click, not when the menu is built, because stuecklistezeigen sets the
      // function after construction and may replace it on a later call.
      if (hilfe) hilfe(540);
    });

    Stuecklistenlogik& s = stueckliste();
    // Gives the logic its visibility test for the drawing area. The lambda captures nothing, so it
    // does not depend on this window; the layer value the call also delivers is not needed.
    s.sichtbar = [](int32_t i) {
      uint8_t ebene = 0;
      return core::objektsichtbar(i, core::Leinwandrolle::Zeichenflaeche, ebene) == 1;
    };
    // activated fires only on a choice by the user. zeigen clears and refills the box, and a
    // signal for each index change would call this handler again from there.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
      stueckliste().bereich = index;
      stueckliste().ComboBox1Change();
      zeigen();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool an) {
      stueckliste().nursichtbare = an;
      // The headers depend on the scope alone, so refilling the rows is enough here.
      stueckliste().fuellen();
      zeigen();
    });
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int r, int c) {
      const auto& z = stueckliste().zeilen;
      // Puts the full text of the clicked cell into the status bar, which helps where a narrow
      // column cuts it off.
      if (r >= 0 && size_t(r) < z.size() && c >= 0 && c < Stuecklistenspalten) statusBar()->showMessage(qt(z[size_t(r)][size_t(c)]));
    });
    resize(640, 400);
  }

  std::function<void(int32_t)> hilfe;

  void FormShow(int32_t bereich) {
    Stuecklistenlogik& s = stueckliste();
    // A negative scope means "no wish" and keeps the remembered one. The value has to be stored
    // before the logic's FormShow, which reads it from there.
    if (bereich >= 0) global::Stuecklistenauswahl = bereich;
    s.FormShow();
    zeigen();
  }

  // The logic's grid onto the table.
  void zeigen() {
    Stuecklistenlogik& s = stueckliste();
    ComboBox1->clear();
    for (const std::string& b : s.bereiche) ComboBox1->addItem(qt(b));
    ComboBox1->setCurrentIndex(s.bereich);
    StringGrid1->setColumnCount(Stuecklistenspalten);
    StringGrid1->setRowCount(int(s.zeilen.size()));
    for (size_t r = 0; r < s.zeilen.size(); ++r)
      for (int c = 0; c < Stuecklistenspalten; ++c) {
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // calls do not pile up cells.
        auto* zelle = new QTableWidgetItem(qt(s.zeilen[r][size_t(c)]));
        // The table's own header is hidden; row 0 carries the headings and is set in bold instead.
        if (r == 0) {
          QFont f = zelle->font();
          f.setBold(true);
          zelle->setFont(f);
        }
        StringGrid1->setItem(int(r), c, zelle);
      }
    spalten();
    // After a fill the status is empty, which also clears a cell text shown by an earlier click.
    statusBar()->showMessage(qt(s.status));
  }

  void spalten() {
    const auto b = stueckliste().spaltenbreiten(StringGrid1->viewport()->width());
    for (int c = 0; c < Stuecklistenspalten; ++c) {
      // Width 0 marks a column without a header. It is hidden rather than removed, so column
      // numbers stay the same in grid and logic.
      StringGrid1->setColumnHidden(c, b[size_t(c)] == 0);
      if (b[size_t(c)] > 0) StringGrid1->setColumnWidth(c, b[size_t(c)]);
    }
  }

  void Speichern1Click() {
    static platform::FileDialog dialog(platform::FileDialog::Kind::Save);
    dialog.Title = QString::fromUtf8("Stückliste Speichern").toStdString();
    dialog.Filter = "HTML-Datei (*.htm)|*.htm|CSV-Datei (*.csv)|*.csv";
    if (!dialog.Execute()) return;
    // The filter index counts from 1, so 2 is the CSV entry. The format follows the filter, not
    // the typed extension, which dateiname then adjusts.
    const Stuecklistenformat format = dialog.FilterIndex == 2 ? Stuecklistenformat::csv : Stuecklistenformat::html;
    const std::string datei = Stuecklistenlogik::dateiname(dialog.FileName, format);
    std::string fehler;
    if (!stueckliste().speichern(datei, format, core::SaveDialog1.FileName, &fehler))
      platform::messageBox(fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
  }

 protected:
  void changeEvent(QEvent* e) override {
    QMainWindow::changeEvent(e);
    // Only gaining activation refills the list. The scope and its headers stay, hence fuellen and
    // not ComboBox1Change.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
      // FormActivate: the list follows the drawing
      stueckliste().fuellen();
      zeigen();
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    // Column widths derive from the viewport width and must be worked out again after each change
    // of size.
    spalten();
  }
  void closeEvent(QCloseEvent* e) override {
    // Stores the scope for the next FormShow. Closing only hides the window, since it is not set
    // to be deleted on close, so the static pointer in stuecklistezeigen stays valid.
    stueckliste().FormClose();
    QMainWindow::closeEvent(e);
  }

 private:
  QComboBox* ComboBox1;
  QCheckBox* CheckBox2;
  QTableWidget* StringGrid1;
};

}  // namespace

void stuecklistezeigen(int32_t bereich, const std::function<void(int32_t)>& hilfe) {
  static TStueckliste* fenster = new TStueckliste;  // lives as long as the program
  fenster->hilfe = hilfe;
  // Filled before it is shown, so the window does not appear with an empty grid.
  fenster->FormShow(bereich);
  // show alone would leave a minimised window minimised.
  if (fenster->isMinimized()) fenster->showNormal();
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
}

}  // namespace kv::properties
