#include "core/steuerelemente_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/fensterregeln.h"

namespace kv::core {

namespace {
QString qt(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QGroupBox* radiogruppe(const Steuerelement& e, QButtonGroup*& knoepfe, QWidget* parent) {
  auto* box = new QGroupBox(qt(e.Caption), parent);
  box->setToolTip(qt(e.Hint));
  auto* layout = new QVBoxLayout(box);
  knoepfe = new QButtonGroup(box);
  for (size_t i = 0; i < e.Items.size(); ++i) {
    auto* r = new QRadioButton(qt(e.Items[i]), box);
    knoepfe->addButton(r, int(i));
    layout->addWidget(r);
  }
  return box;
}

QCheckBox* schalter(const Steuerelement& e, QWidget* parent, QLayout* layout) {
  auto* c = new QCheckBox(qt(e.Caption), parent);
  c->setToolTip(qt(e.Hint));
  if (layout) layout->addWidget(c);
  return c;
}

Knopfzeile knopfzeile(QBoxLayout* haupt, const Steuerelement& ok, const Steuerelement& abbruch,
                      const Steuerelement& hilfe, QWidget* parent) {
  auto* zeile = new QHBoxLayout;
  Knopfzeile k{new QPushButton(qt(ok.Caption), parent), new QPushButton(qt(abbruch.Caption), parent),
               new QPushButton(qt(hilfe.Caption), parent)};
  k.ok->setDefault(true);
  zeile->addWidget(k.ok);
  zeile->addWidget(k.abbruch);
  zeile->addWidget(k.hilfe);
  // on a small screen the row stays in sight below contents that scroll
  platform::markClosingButtonRow(zeile);
  haupt->addLayout(zeile);
  return k;
}

void knopfzeileverbinden(const Knopfzeile& k, QDialog* dialog, std::function<void()> ok,
                         std::function<void()> abbruch, std::function<void()> hilfe) {
  QObject::connect(k.ok, &QPushButton::clicked, dialog, [dialog, ok = std::move(ok)] {
    ok();
    dialog->accept();
  });
  QObject::connect(k.abbruch, &QPushButton::clicked, dialog, [dialog, abbruch = std::move(abbruch)] {
    abbruch();
    dialog->reject();
  });
  QObject::connect(k.hilfe, &QPushButton::clicked, dialog, std::move(hilfe));
}

}  // namespace kv::core
