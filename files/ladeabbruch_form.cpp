/*
 * Shows the modal question that a load poll raises on Esc, and leaves the answer in the two global
 * stop flags. ladenabbruchforminstallieren has to run before the first load, since the poll
 * reaches the dialog only through ladenabbruchzeigen. The buttons act through logik; the result of
 * exec() is not used.
 */
#include "files/ladeabbruch_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/formularfabrik.h"

namespace kv::files {

TLadenabbruchForm::TLadenabbruchForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(TLadenabbruch::Caption));
  setFixedSize(344, 86);
  auto* l1 = new QLabel(QString::fromUtf8(TLadenabbruch::Label1), this);
  l1->move(8, 8);
  auto* l2 = new QLabel(QString::fromUtf8(TLadenabbruch::Label2), this);
  l2->move(168, 8);
  auto knopf = [this](const char* text, int x, int y, int b, int h) {
    auto* k = new QPushButton(QString::fromUtf8(text), this);
    k->setGeometry(x, y, b, h);
    return k;
  };
  QPushButton* b1 = knopf("Alles Folgende verwerfen", 8, 32, 161, 21);
  QPushButton* b2 = knopf("Weiterladen", 176, 60, 161, 21);
  QPushButton* b3 = knopf("Alles verwerfen", 176, 32, 161, 21);
  QPushButton* b4 = knopf("&Hilfe", 88, 168, 83, 21);
  setTabOrder(b1, b2);
  setTabOrder(b2, b3);
  setTabOrder(b3, b4);
  connect(b1, &QPushButton::clicked, this, [this] { logik.Button1Click(); accept(); });
  connect(b2, &QPushButton::clicked, this, [this] { logik.Button2Click(); accept(); });
  connect(b3, &QPushButton::clicked, this, [this] { logik.Button3Click(); accept(); });
  connect(b4, &QPushButton::clicked, this, [this] { logik.Button4Click(); });
}

void TLadenabbruchForm::keyPressEvent(QKeyEvent* e) {
  // a fresh Esc closes it as "Weiterladen" does
  if (e->key() == Qt::Key_Escape && e->isAutoRepeat()) {
    // Swallowed here, because QDialog would reject the dialog on any Esc, held or fresh.
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void ladenabbruchforminstallieren() {
  core::formularregistrieren<TLadenabbruchForm>("ladenabbruch", Ladenabbruch);
  ladenabbruchzeigen = [] {
    // If the factory makes no form, both flags stay 0 as ladenabbruchpruefen cleared them, and
    // loading goes on.
    if (core::formularerzeugen("ladenabbruch") && Ladenabbruch) Ladenabbruch->exec();
  };
}

}  // namespace kv::files
