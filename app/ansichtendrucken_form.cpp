#include "app/ansichtendrucken_form.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::app {

TAnsichtendruckenForm::TAnsichtendruckenForm(QWidget* parent) : QDialog(parent) {
  TAnsichtendrucken& logik = Ansichtendrucken;
  setWindowTitle(QString::fromStdString(logik.Caption));
  auto* haupt = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  haupt->addWidget(liste_);
  auto* knoepfe = new QHBoxLayout;
  auto* drucken = new QPushButton(QStringLiteral("&Drucken"), this);
  auto* abbruch = new QPushButton(QStringLiteral("A&bbrechen"), this);
  auto* einrichten = new QPushButton(QStringLiteral("Drucker &einrichten..."), this);
  auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
  for (auto* k : {drucken, abbruch, einrichten, hilfe}) knoepfe->addWidget(k);
  haupt->addLayout(knoepfe);

  connect(drucken, &QPushButton::clicked, this, [this, &logik] {
    lesen();
    logik.schliessen = [this] { accept(); };
    logik.Button25Click();
    logik.schliessen = nullptr;
  });
  connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
  connect(einrichten, &QPushButton::clicked, this, [&logik] { logik.Button1Click(); });
  connect(hilfe, &QPushButton::clicked, this, [&logik] { logik.Button28Click(); });
}

TAnsichtendruckenForm::~TAnsichtendruckenForm() = default;

void TAnsichtendruckenForm::anzeigen() {
  const TAnsichtendrucken& logik = Ansichtendrucken;
  liste_->clear();
  for (size_t i = 0; i < logik.CheckListBox2.size(); ++i) {
    auto* z = new QListWidgetItem(QString::fromStdString(logik.CheckListBox2[i]), liste_);
    z->setFlags(z->flags() | Qt::ItemIsUserCheckable);
    z->setCheckState(i < logik.Angehakt.size() && logik.Angehakt[i] ? Qt::Checked : Qt::Unchecked);
  }
}

void TAnsichtendruckenForm::lesen() {
  TAnsichtendrucken& logik = Ansichtendrucken;
  logik.Angehakt.assign(logik.CheckListBox2.size(), 0);
  for (int i = 0; i < liste_->count() && size_t(i) < logik.Angehakt.size(); ++i)
    logik.Angehakt[size_t(i)] = liste_->item(i)->checkState() == Qt::Checked ? 1 : 0;
}

void TAnsichtendruckenForm::zeigen() {
  Ansichtendrucken.FormShow();
  anzeigen();
  exec();
}

}  // namespace kv::app
