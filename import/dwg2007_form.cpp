/*
 * Asks the user which layout to import and hands the choice to the import driver through the
 * blattwahl service. Each question gets its own modal form, and the answer is an index into the
 * list of names passed in.
 */
#include "import/dwg2007_form.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/importzustand.h"

namespace kv::import {

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

}  // namespace

TDWG2007DialogForm::TDWG2007DialogForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(q("DWG/DXF-Importieren"));
  setModal(true);
  resize(288, 86);
  auto* haupt = new QVBoxLayout(this);
  Label1 = new QLabel(q("Die gewählte Datei enthält mehrere Blätter."), this);
  Label2 = new QLabel(q("Bitte wählen Sie das Blatt, das importiert werden soll:"), this);
  cbLayouts = new QComboBox(this);
  cbLayouts->setObjectName("cbLayouts");
  cbLayouts->hide();
  Button2 = new QPushButton(q("Ok"), this);
  Button2->setObjectName("Button2");
  Button2->setDefault(true);
  connect(Button2, &QPushButton::clicked, this, [this] { accept(); });
  haupt->addWidget(Label1);
  haupt->addWidget(Label2);
  auto* reihe = new QHBoxLayout;
  reihe->addWidget(cbLayouts, 1);
  reihe->addWidget(Button2);
  haupt->addLayout(reihe);
}

int TDWG2007DialogForm::zeigen(const std::vector<std::string>& namen) {
  cbLayouts->clear();
  for (const auto& n : namen) cbLayouts->addItem(q(n));
  cbLayouts->setCurrentIndex(namen.empty() ? -1 : 0);
  cbLayouts->show();
  exec();
  // The result of exec is ignored, so closing the window without Ok also returns the current
  // entry. An empty list has index -1, which becomes 0.
  return std::max(0, cbLayouts->currentIndex());
}

void dwg2007forminstallieren(QWidget* eltern) {
  // QPointer turns null when the parent is destroyed; a later question then opens without a
  // parent.
  QPointer<QWidget> p(eltern);
  importdienste().blattwahl = [p](const std::vector<std::string>& namen) {
    TDWG2007DialogForm form(p.data());
    return form.zeigen(namen);
  };
}

}  // namespace kv::import
