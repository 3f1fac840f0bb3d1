/*
 * Builds the modal window over the shared Symbolinfologik and runs it until it is closed. Input
 * goes one way, from a control's signal into a handler of the logic; the result comes back through
 * `zeigen`, which sets the controls from the logic's state, and `meldung`, which shows a waiting
 * message. Small changes while typing update just the control concerned. The return value tells
 * whether the window was left with "OK".
 */
#include "properties/symbols/symbolinfo_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/global.h"
#include "platform/messagebox.h"
#include "platform/prozess.h"
#include "properties/symbols/symbolinfo.h"
#include "platform/qttext.h"

namespace kv::properties {

namespace {

using platform::qt;

// Closing is refused while a mask is edited.
class Symbolinfodialog : public QDialog {
 public:
  explicit Symbolinfodialog(QWidget* eltern) : QDialog(eltern) {}
  // Asked before closing; when it is empty, closing is allowed.
  std::function<bool()> darfschliessen;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (darfschliessen && !darfschliessen()) {
      e->ignore();
      return;
    }
    QDialog::closeEvent(e);
  }

 public:
  // Escape and "Abbrechen" come here without passing closeEvent first, so the same question is
  // needed in both places.
  void reject() override {
    if (darfschliessen && !darfschliessen()) return;
    QDialog::reject();
  }
};

}  // namespace

bool symbolinfozeigen(const std::function<void(int32_t)>& hilfe) {
  Symbolinfologik& s = symbolinfo();
  // Lives on the stack and owns the controls as their parent. The lambdas below may capture locals
  // by reference because exec returns before this function ends.
  Symbolinfodialog d(QApplication::activeWindow());
  d.setWindowTitle(QStringLiteral("Symbolinformationen"));
  d.darfschliessen = [&s] { return s.schliessenerlaubt(); };

  std::array<QLabel*, Symbolfelder> Label{};
  std::array<QLineEdit*, Symbolfelder> Edit{}, Labeleditor{};
  std::array<QToolButton*, Symbolfelder> Link{};
  auto* raster = new QGridLayout;
  bool laedt = false;
  for (int n = 0; n < Symbolfelder; ++n) {
    Label[size_t(n)] = new QLabel(&d);
    Labeleditor[size_t(n)] = new QLineEdit(&d);
    Labeleditor[size_t(n)]->hide();
    Edit[size_t(n)] = new QLineEdit(&d);
    Link[size_t(n)] = new QToolButton(&d);
    Link[size_t(n)]->setText(QStringLiteral("…"));
    Link[size_t(n)]->setToolTip(QStringLiteral("Webseite aufrufen"));
    Link[size_t(n)]->hide();
    raster->addWidget(Label[size_t(n)], n, 0);
    // Shares its grid cell with the label; `zeigen` shows one of the two, depending on
    // Maskenbearbeitung.
    raster->addWidget(Labeleditor[size_t(n)], n, 0);
    raster->addWidget(Edit[size_t(n)], n, 1);
    raster->addWidget(Link[size_t(n)], n, 2);
  }
  auto* ComboBox3 = new QComboBox(&d);
  ComboBox3->setToolTip(QStringLiteral("Eingabemasken"));
  auto* Edit21 = new QLineEdit(&d);
  Edit21->hide();
  auto* Button3 = new QPushButton(QStringLiteral("Maske anpassen"), &d);
  auto* Button5 = new QPushButton(QStringLiteral("Maske speichern"), &d);
  Button5->hide();
  auto* Button1 = new QPushButton(QStringLiteral("&OK"), &d);
  auto* Button2 = new QPushButton(QStringLiteral("A&bbrechen"), &d);
  auto* Button4 = new QPushButton(QStringLiteral("&Hilfe"), &d);
  Button1->setDefault(true);
  auto* Panel1 = new QLabel(&d);

  // the logic's state onto the controls
  auto zeigen = [&] {
    // Marks that the controls are being filled by the program, so the handler of the mask list
    // ignores it.
    laedt = true;
    for (int n = 0; n < Symbolfelder; ++n) {
      Label[size_t(n)]->setText(qt(s.Label[size_t(n)]));
      Label[size_t(n)]->setVisible(!s.Maskenbearbeitung);
      Labeleditor[size_t(n)]->setVisible(s.Maskenbearbeitung);
      if (s.Maskenbearbeitung) Labeleditor[size_t(n)]->setText(qt(s.Labeleditor[size_t(n)]));
      Edit[size_t(n)]->setText(qt(s.Edit[size_t(n)]));
      Edit[size_t(n)]->setVisible(s.Editsichtbar[size_t(n)]);
      Link[size_t(n)]->setVisible(s.Linksichtbar[size_t(n)]);
    }
    ComboBox3->clear();
    for (const std::string& m : s.Masken) ComboBox3->addItem(qt(m));
    // The list was just rebuilt, so the selection must be set again; -1 shows none.
    ComboBox3->setCurrentIndex(s.Maskenwahl);
    Edit21->setVisible(s.Maskenbearbeitung);
    Edit21->setText(qt(s.Edit21));
    Button3->setVisible(!s.Maskenbearbeitung);
    Button5->setVisible(s.Maskenbearbeitung);
    Button5->setEnabled(s.Button5Enabled);
    Button1->setEnabled(!s.Maskenbearbeitung);
    Button2->setEnabled(!s.Maskenbearbeitung);
    Panel1->setText(qt(s.Panel1));
    laedt = false;
  };
  auto meldung = [&] {
    if (s.meldung.empty()) return;
    platform::messageBox(s.meldung, platform::MsgIcon::Warning, platform::MsgButtons::OK);
    // Cleared after showing, so that the next call does not bring the same message again.
    s.meldung.clear();
  };

  for (int n = 0; n < Symbolfelder; ++n) {
    // textEdited comes from typing only, not from setText, so `zeigen` does not call back into the
    // logic. The index is captured by value because the loop variable is gone when the signal
    // arrives.
    QObject::connect(Edit[size_t(n)], &QLineEdit::textEdited, &d, [&, n](const QString& t) {
      s.Editaendern(n, t.toStdString());
      Link[size_t(n)]->setVisible(s.Linksichtbar[size_t(n)]);
    });
    QObject::connect(Labeleditor[size_t(n)], &QLineEdit::textEdited, &d, [&, n](const QString& t) {
      s.Labeleditoraendern(n, t.toStdString());
      Edit[size_t(n)]->setVisible(s.Editsichtbar[size_t(n)]);
    });
    // the desktop's "open" for the address: the browser, never a shell
    QObject::connect(Link[size_t(n)], &QToolButton::clicked, &d,
                     [&, n] { s.Linkoeffnen(n, [](const std::string& url) { platform::openDocument(url); }); });
  }
  QObject::connect(ComboBox3, &QComboBox::activated, &d, [&](int index) {
    if (laedt) return;
    // ComboBox3Change reads the selection from the logic, so it has to be stored first.
    s.Maskenwahl = index;
    s.ComboBox3Change();
    zeigen();
    meldung();
  });
  QObject::connect(Edit21, &QLineEdit::textEdited, &d, [&](const QString& t) {
    s.Edit21aendern(t.toStdString());
    // Only the button is updated: a full `zeigen` would set the text again and move the cursor to
    // its end while typing.
    Button5->setEnabled(s.Button5Enabled);
  });
  QObject::connect(Button3, &QPushButton::clicked, &d, [&] {
    const bool gewaehlt = s.Button3Click();
    zeigen();
    // Without a selected mask there is no name to offer, so the user is led to the name field. It
    // must be visible to take the focus, hence after `zeigen`.
    if (!gewaehlt) Edit21->setFocus();
  });
  QObject::connect(Button5, &QPushButton::clicked, &d, [&] {
    // The result is not needed here: editing ends either way, and a failure has left its text in
    // the message.
    s.Button5Click();
    zeigen();
    meldung();
  });
  QObject::connect(Button1, &QPushButton::clicked, &d, [&] {
    // The return value is not used, as it is also false when no mask is selected, which is no
    // reason to keep the window open.
    s.Button1Click();
    // a failed write says why and keeps the dialog with the values typed
    if (s.schreibfehler) {
      meldung();
      return;
    }
    d.accept();
  });
  QObject::connect(Button2, &QPushButton::clicked, &d, [&] { d.reject(); });
  QObject::connect(Button4, &QPushButton::clicked, &d, [&] {
    if (hilfe) hilfe(10501);
  });

  auto* l = new QVBoxLayout(&d);
  // The grid had no owner until now; adding it hands it to the window's layout.
  l->addLayout(raster);
  auto* maske = new QHBoxLayout;
  maske->addWidget(ComboBox3);
  maske->addWidget(Edit21);
  maske->addWidget(Button3);
  maske->addWidget(Button5);
  l->addLayout(maske);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  for (QPushButton* b : {Button1, Button2, Button4}) knoepfe->addWidget(b);
  l->addLayout(knoepfe);
  l->addWidget(Panel1);

  // The logic outlives the window and FormShow leaves this flag alone. If it were still set, the
  // window would open in editing mode with "OK" and "Abbrechen" disabled.
  s.Maskenbearbeitung = false;
  s.FormShow();
  zeigen();
  // A message about a damaged file comes up before the window itself, which exec shows.
  meldung();
  const bool ok = d.exec() == QDialog::Accepted;
  // Set however the window was closed, by "OK" or by "Abbrechen".
  global::Bewegungssperre = 1;
  return ok;
}

}  // namespace kv::properties
