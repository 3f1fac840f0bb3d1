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

}  // namespace kv::test
