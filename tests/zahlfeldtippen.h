#pragma once
// Typing numbers into the spin boxes of a window as a user does: click into
// the field, select its text, type, Return. A German user types "1,5", others
// "1.5"; both must give 1.5 (rounded to the field's decimals, held to its
// bounds), the field then shows the decimal comma, and a group separator is
// never read as one.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kv::test {

// What went wrong in the field, empty when it reads both forms right.
inline std::string zahlfeldpruefen(QDoubleSpinBox* feld) {
  std::string fehler;
  const std::string name = feld->objectName().toStdString();
  const double faktor = std::pow(10.0, feld->decimals());
  const double erwartet = std::clamp(std::round(1.5 * faktor) / faktor, feld->minimum(), feld->maximum());
  for (const char* getippt : {"1,5", "1.5"}) {
    QLineEdit* zeile = feld->findChild<QLineEdit*>();
    feld->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
    QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeile, getippt);
    QTest::keyClick(zeile, Qt::Key_Return);
    feld->clearFocus();  // the user goes on elsewhere
    QCoreApplication::processEvents();
    const std::string gezeigt = feld->text().toStdString();
    if (std::abs(feld->value() - erwartet) > 1e-9)
      fehler += name + ": \"" + getippt + "\" gibt " + std::to_string(feld->value()) + " statt " +
                std::to_string(erwartet) + "; ";
    if (feld->decimals() > 0 && (gezeigt.find(',') == std::string::npos || gezeigt.find('.') != std::string::npos))
      fehler += name + ": zeigt \"" + gezeigt + "\" ohne Dezimalkomma; ";
  }
  // "1.000,5": the second separator is refused, never 1000.5 or 10005
  QLineEdit* zeile = feld->findChild<QLineEdit*>();
  feld->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(zeile, "1.000,5");
  QTest::keyClick(zeile, Qt::Key_Return);
  feld->clearFocus();
  QCoreApplication::processEvents();
  if (feld->value() > 2 && feld->minimum() < 2)
    fehler += name + ": \"1.000,5\" gibt " + std::to_string(feld->value()) + "; ";
  return fehler;
}

// Every spin box of the window; the number of fields checked in `anzahl`.
inline std::string zahlfelderpruefen(QWidget* fenster, int* anzahl = nullptr) {
  std::string fehler;
  int n = 0;
  for (QDoubleSpinBox* feld : fenster->findChildren<QDoubleSpinBox*>()) {
    if (!feld->isVisibleTo(fenster) || !feld->isEnabled() || feld->isReadOnly()) continue;
    fehler += zahlfeldpruefen(feld);
    ++n;
  }
  if (anzahl) *anzahl = n;
  return fehler;
}

// Typed into a spin box of a dialog as a user fills it: click, select, type,
// Tab on to the next field (Return would close the dialog).
inline void feldtippen(QAbstractSpinBox* feld, const char* getippt) {
  QLineEdit* zeile = feld->findChild<QLineEdit*>();
  // the user's window has the keyboard, so that leaving the field ends its input
  QWidget* fenster = feld->window();
  if (!fenster->isActiveWindow()) {
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster);
  }
  feld->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
  QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(zeile, getippt);
  QTest::keyClick(zeile, Qt::Key_Tab);
  feld->clearFocus();  // also where Tab found no next field
  QCoreApplication::processEvents();
}

// Typed into a plain number field of a window as a user fills it: the page
// holding it brought up, click, select, type, Tab on to the next field (or
// Return, which ends the input and leaves the focus in the field).
inline void zeiletippen(QLineEdit* zeile, const char* getippt, Qt::Key ende = Qt::Key_Tab) {
  QWidget* fenster = zeile->window();
  for (QWidget* w = zeile; w && w != fenster; w = w->parentWidget())
    if (auto* seiten = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        seiten && seiten->indexOf(w) >= 0)
      seiten->setCurrentWidget(w);
  if (!fenster->isActiveWindow()) {
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster);
  }
  zeile->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
  QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(zeile, getippt);
  QTest::keyClick(zeile, ende);
  QCoreApplication::processEvents();
}

// A whole-number field: "1,5" and "1.5" both give 2 (held to its bounds) and
// it then shows "2"; "1.000" and "1,000" are no thousand. What went wrong,
// empty when nothing did.
inline std::string ganzzahlfeldpruefen(QSpinBox* feld) {
  std::string fehler;
  const std::string name = feld->objectName().toStdString();
  const int erwartet = std::clamp(2, feld->minimum(), feld->maximum());
  for (const char* getippt : {"1,5", "1.5"}) {
    feldtippen(feld, getippt);
    const std::string gezeigt = feld->text().toStdString();
    const std::string soll = (feld->prefix() + QString::number(erwartet) + feld->suffix()).toStdString();
    if (feld->value() != erwartet)
      fehler += name + ": \"" + getippt + "\" gibt " + std::to_string(feld->value()) + " statt " +
                std::to_string(erwartet) + "; ";
    if (gezeigt != soll) fehler += name + ": zeigt \"" + gezeigt + "\" statt \"" + soll + "\"; ";
  }
  for (const char* getippt : {"1.000", "1,000"}) {
    feldtippen(feld, getippt);
    if (feld->value() >= 1000)
      fehler += name + ": \"" + getippt + "\" gibt " + std::to_string(feld->value()) + "; ";
  }
  return fehler;
}

// Every whole-number field of the window; the number checked in `anzahl`.
inline std::string ganzzahlfelderpruefen(QWidget* fenster, int* anzahl = nullptr) {
  std::string fehler;
  int n = 0;
  for (QSpinBox* feld : fenster->findChildren<QSpinBox*>()) {
    if (!feld->isVisibleTo(fenster) || !feld->isEnabled() || feld->isReadOnly()) continue;
    fehler += ganzzahlfeldpruefen(feld);
    ++n;
  }
  if (anzahl) *anzahl = n;
  return fehler;
}

}  // namespace kv::test
