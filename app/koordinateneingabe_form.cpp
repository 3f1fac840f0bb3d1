#include "app/koordinateneingabe_form.h"
#include "app/knopfbefehle.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

#include "app/koordinateneingabe_uebernehmen.h"
#include "app/statuszeile.h"
#include "core/fenster_dienste.h"
#include "core/zahlformat.h"
#include "snap/koordinateneingabe.h"
#include "snap/statusmasse.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::app {

namespace {

using platform::qt;

// The caption without the accelerator's "&".
QString ohneakzelerator(const std::string& s) { return qt(s).replace("&", ""); }

void geometrie(QWidget* w, const core::Steuerelement& s) {
  if (s.Width > 0 && s.Height > 0) {
    const QRect r(s.Left, s.Top, s.Width, s.Height);
    if (w->geometry() != r) w->setGeometry(r);
  } else if (w->pos() != QPoint(s.Left, s.Top)) {
    w->move(s.Left, s.Top);
  }
}

void sichtbar(QWidget* w, bool an) {
  if (w->isVisibleTo(w->parentWidget()) != an) w->setVisible(an);
}

}  // namespace

KoordinateneingabeForm::KoordinateneingabeForm(TFenster& f, std::function<void()> nachereignis, QWidget* parent)
    : QWidget(parent), f_(f), nachereignis_(std::move(nachereignis)) {
  setObjectName("Koordinateneingabe");
  snap::koordinateneingabeanlegen(f_.el);
  setFixedHeight(f_.el("Koordinateneingabe").Height);

  for (const snap::Punktgruppe& g : snap::Punktgruppen) {
    auto* box = new QGroupBox(qt(g.titel), this);
    box->setObjectName(g.gruppe);
    gruppen_[g.gruppe] = box;
    for (const char* name : {g.xlabel, g.ylabel, g.mauslabel}) {
      auto* l = new QLabel(box);
      l->setObjectName(name);
      if (name != g.mauslabel)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      else
        l->setWordWrap(true);  // the note wraps rather than being cut
      labels_[name] = l;
    }
    for (const char* name : {g.xfeld, g.yfeld}) {
      auto* e = new QLineEdit(box);
      e->setObjectName(name);
      e->setFixedHeight(21);
      platform::zahlzeile(e);
      felder_[name] = e;
      e->installEventFilter(this);
      const std::string n = name;
      connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) {
        f_.el(n).Text = core::zahleingabe(t.toStdString());
        x1eingabeChange(f_, n);
        nachereignis_();
      });
    }
    for (const char* name : {g.relativ, g.polar}) {
      auto* k = new QCheckBox(box);
      k->setObjectName(name);
      k->setFocusPolicy(Qt::NoFocus);  // no tab stop
      kaestchen_[name] = k;
      const std::string n = name;
      connect(k, &QCheckBox::clicked, this, [this, n](bool an) {
        core::Steuerelement& s = f_.el(n);
        s.Checked = an;
        s.State = an ? 1 : 0;
        CheckBox1Click(n);
        nachereignis_();
      });
    }
  }
  for (const char* name : {"Button2", "BitBtn2"}) {
    auto* k = new QToolButton(this);
    k->setObjectName(name);
    k->setText(std::string(name) == "Button2" ? QString::fromUtf8("✓") : QString::fromUtf8("✗"));
    knoepfe_[name] = k;
    const std::string n = name;
    connect(k, &QToolButton::clicked, this, [this, n] {
      if (n != "Button2") {
        if (!knopfbefehlausfuehren("BitBtn2")) koordinateneingabeabbrechen();
      }
      else if (core::fensterdienste().Button2Click)
        core::fensterdienste().Button2Click();
      nachereignis_();
    });
  }
  abgleichen();
  // OK, also from the Enter key and the menu.
  core::fensterdienste().Button2Click = [this] { Button2Click(f_); };
  // The status line's refresh writes the current position into the fields
  // the user is not typing in, and the panel shows them at once.
  snap::feldhatfokus = [this](const std::string& feld) {
    const auto it = felder_.find(feld);
    return it != felder_.end() && it->second->hasFocus();
  };
  koordinatenfelderaktualisieren = [this] {
    snap::koordinatenfelderaktualisieren(f_.el);
    abgleichen();
  };
}

KoordinateneingabeForm::~KoordinateneingabeForm() {
  core::fensterdienste().Button2Click = nullptr;
  snap::feldhatfokus = nullptr;
  koordinatenfelderaktualisieren = [] { snap::koordinatenfelderaktualisieren(); };
}

bool KoordinateneingabeForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  const QEvent::Type art = ereignis->type();
  if (art != QEvent::FocusIn && art != QEvent::FocusOut) return QWidget::eventFilter(objekt, ereignis);
  auto* e = qobject_cast<QLineEdit*>(objekt);
  if (!e) return QWidget::eventFilter(objekt, ereignis);
  // another window or a pop-up taking the focus for a while leaves the field as it is
  const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
  if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
    return QWidget::eventFilter(objekt, ereignis);
  const std::string name = e->objectName().toStdString();
  if (art == QEvent::FocusIn) {
    x1eingabeEnter(f_, name);
    e->setStyleSheet("QLineEdit { background: rgb(0, 255, 255); }");
  } else {
    e->setStyleSheet({});
    f_.el(name).Text = core::zahleingabe(e->text().toStdString());
    const QWidget* neu = QApplication::focusWidget();
    if (!neu || !isAncestorOf(neu)) KoordinateneingabeExit(f_);
    const std::string ziel = x1eingabeExit(f_, name, neu ? neu->objectName().toStdString() : std::string());
    e->setText(qt(f_.el(name).Text));
    if (!ziel.empty()) {
      QWidget* w = nullptr;
      if (auto it = felder_.find(ziel); it != felder_.end()) w = it->second;
      if (auto it = knoepfe_.find(ziel); it != knoepfe_.end()) w = it->second;
      if (w) QTimer::singleShot(0, w, [w] { w->setFocus(); });
    }
    nachereignis_();
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void KoordinateneingabeForm::CheckBox1Click(const std::string& kaestchen) {
  snap::koordinateneingabeeinrichten(f_.el);
  statuszeileaktualisieren();
  for (const snap::Punktgruppe& g : snap::Punktgruppen) {
    if (kaestchen != g.relativ && kaestchen != g.polar) continue;
    const core::Steuerelement& x = f_.el(g.xfeld);
    abgleichen();
    if (x.Visible && x.Enabled) felder_[g.xfeld]->setFocus();
  }
}

void KoordinateneingabeForm::abgleichen() {
  const core::Steuerelement& panel = f_.el("Koordinateneingabe");
  Koordinateneingabe.Visible = panel.Visible;
  sichtbar(this, panel.Visible);
  for (auto& [name, box] : gruppen_) {
    const core::Steuerelement& s = f_.el(name);
    if (box->title() != qt(s.Caption)) box->setTitle(qt(s.Caption));
    geometrie(box, s);
    sichtbar(box, s.Visible);
  }
  for (auto& [name, l] : labels_) {
    const core::Steuerelement& s = f_.el(name);
    if (l->text() != qt(s.Caption)) l->setText(qt(s.Caption));
    // A right-aligned label grows to the left when its text needs more room.
    core::Steuerelement platz = s;
    if (l->alignment() & Qt::AlignRight) {
      const int32_t breite = std::max(s.Width, int32_t(l->sizeHint().width()));
      platz.Left = s.Left + s.Width - breite;
      platz.Width = breite;
      platz.Height = std::max(s.Height, int32_t(l->sizeHint().height()));
    } else {
      // A left-aligned note takes the width of its box and wraps its words
      // when the font needs more room than the design gave it.
      const QWidget* box = l->parentWidget();
      if (box) platz.Width = std::max(s.Width, int32_t(box->width()) - s.Left - 4);
      platz.Height = std::max(s.Height, int32_t(l->heightForWidth(platz.Width)));
    }
    geometrie(l, platz);
    sichtbar(l, s.Visible);
  }
  for (auto& [name, e] : felder_) {
    const core::Steuerelement& s = f_.el(name);
    if (!e->hasFocus() && core::zahleingabe(e->text().toStdString()) != s.Text) e->setText(qt(s.Text));
    if (e->isEnabled() != s.Enabled) e->setEnabled(s.Enabled);
    geometrie(e, s);
    sichtbar(e, s.Visible);
  }
  for (auto& [name, k] : kaestchen_) {
    const core::Steuerelement& s = f_.el(name);
    QSignalBlocker sperre(k);
    if (k->isChecked() != s.Checked) k->setChecked(s.Checked);
    if (k->text() != ohneakzelerator(s.Caption)) k->setText(ohneakzelerator(s.Caption));
    geometrie(k, s);
    sichtbar(k, s.Visible);
  }
  for (auto& [name, k] : knoepfe_) {
    const core::Steuerelement& s = f_.el(name);
    if (k->toolTip() != qt(s.Hint)) k->setToolTip(qt(s.Hint));
    if (k->isEnabled() != s.Enabled) k->setEnabled(s.Enabled);
    geometrie(k, s);
    sichtbar(k, s.Visible);
  }
}

}  // namespace kv::app
