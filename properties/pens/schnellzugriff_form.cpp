#include "properties/pens/schnellzugriff_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include "platform/qttext.h"

namespace kv::properties {

namespace {

using platform::qt;

std::unique_ptr<TSchnellzugriffForm>& schnellzugriffformular() {
  // never destroyed at exit, when the Qt application the window belongs to is gone
  static auto* f = new std::unique_ptr<TSchnellzugriffForm>;
  return *f;
}

}  // namespace

TSchnellzugriffForm::TSchnellzugriffForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setWindowTitle(qt("Schnellzugriff"));
  for (int n = 1; n <= 24; ++n) {
    auto* k = new QToolButton(this);
    k->setObjectName(qt("SpeedButton" + std::to_string(n)));
    k->setAutoRaise(true);
    k->setCheckable(true);
    k->setFixedSize(30, 25);
    k->setText(qt(std::to_string(n)));
    k->installEventFilter(this);
    connect(k, &QToolButton::clicked, this, [this, n] {
      logik.SpeedButton1Click(n);
      anzeigen();
    });
    knoepfe_[size_t(n)] = k;
  }
  logik.dateneingabe = [this](const std::string& caption, const std::string& frage) {
    QInputDialog dlg(this);
    dlg.setWindowTitle(qt(caption));
    dlg.setLabelText(qt(frage));
    dlg.setTextValue(QString());
    if (auto* e = dlg.findChild<QLineEdit*>()) e->setMaxLength(200);
    dlg.exec();
    return dlg.textValue().left(200).toStdString();
  };
  logik.pause = [](int32_t ms) {
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
  };
  Schnellzugriff = &logik;
  anzeigen();
}

TSchnellzugriffForm::~TSchnellzugriffForm() {
  if (Schnellzugriff == &logik) Schnellzugriff = nullptr;
}

void TSchnellzugriffForm::anzeigen() {
  abgleich_ = true;
  for (size_t n = 1; n <= 24; ++n) {
    const auto& k = logik.SpeedButton[n];
    knoepfe_[n]->move(k.Left, k.Top);
    knoepfe_[n]->setChecked(k.Down);
    knoepfe_[n]->setToolTip(qt(k.Hint));
    knoepfe_[n]->setText(k.belegt ? qt("●") : qt("○"));
  }
  if (width() != logik.ClientWidth || height() != logik.ClientHeight) resize(logik.ClientWidth, logik.ClientHeight);
  abgleich_ = false;
}

void TSchnellzugriffForm::zeigen() {
  logik.FormShow();
  if (global::Schnellzugriffposition[1] != 0) move(logik.Left, logik.Top);
  anzeigen();
  show();
}

bool TSchnellzugriffForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    for (int n = 1; n <= 24; ++n)
      if (o == knoepfe_[size_t(n)]) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const bool links = m->button() == Qt::LeftButton;
        logik.SpeedButton1MouseDown(n, links);
        anzeigen();
        if (!links) return true;  // the right button defines, it does not click
      }
  }
  return QWidget::eventFilter(o, e);
}

void TSchnellzugriffForm::closeEvent(QCloseEvent* e) {
  logik.FormClose();
  QWidget::closeEvent(e);
}

void TSchnellzugriffForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (abgleich_) return;
  logik.ClientWidth = width();
  logik.ClientHeight = height();
  logik.Left = x();
  logik.Top = y();
  logik.FormResize();
  anzeigen();
}

void TSchnellzugriffForm::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  logik.Left = x();
  logik.Top = y();
}

void schnellzugriffzeigen(bool an) {
  if (!an) {
    if (schnellzugriffformular()) schnellzugriffformular()->close();
    return;
  }
  if (!schnellzugriffformular()) {
    schnellzugriffformular() = std::make_unique<TSchnellzugriffForm>(QApplication::activeWindow());
    // The window goes with the application, not after it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { schnellzugriffformular().reset(); });
  }
  schnellzugriffformular()->zeigen();
}

void resetstifte() {
  if (!schnellzugriffformular()) return;
  schnellzugriffformular()->logik.resetstifte();
  schnellzugriffformular()->anzeigen();
}

}  // namespace kv::properties
