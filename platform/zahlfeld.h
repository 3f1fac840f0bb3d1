#pragma once
// Zahlfeld: the spin box of the program's number fields. A German user types
// the decimal comma, others the point: the field reads "1,5" and "1.5" alike,
// takes no group separators (a second separator is refused, never read as
// thousands) and shows its value with the decimal comma, whatever locale the
// system runs in.
#include <QDoubleSpinBox>
#include <QSpinBox>

class QLineEdit;

#include <optional>

namespace kv::platform {

class Zahlfeld : public QDoubleSpinBox {
 public:
  explicit Zahlfeld(QWidget* eltern = nullptr);

  QValidator::State validate(QString& text, int& pos) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double wert) const override;
  void fixup(QString& text) const override;
};

// Ganzzahlfeld: the spin box of whole-number fields (counts, percentages,
// scales). It reads "1,5" and "1.5" alike, as the number fields do, and keeps
// the nearest whole number (2); group separators are refused, never read as
// thousands ("1.000" is no 1000, "1,5" no 15).
class Ganzzahlfeld : public QSpinBox {
 public:
  explicit Ganzzahlfeld(QWidget* eltern = nullptr);

  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  QString textFromValue(int wert) const override;
  void fixup(QString& text) const override;
};

// The number in a field's text without prefix or suffix: an optional sign,
// digits with at most one decimal separator ("," or "."), nothing else;
// none for any other text.
std::optional<double> zahlfeldwert(const QString& text);
// A value as the fields show it: `stellen` decimals, the decimal comma, no
// group separators.
QString zahlfeldtext(double wert, int stellen);

// Makes a plain text line a number line: whatever comes into it, typed or set
// by the program, shows the decimal comma ("1.5" becomes "1,5" as it is
// typed). Its text is read back through the number routines, which take
// either separator.
void zahlzeile(QLineEdit* zeile);
// The text of a number line with the decimal comma.
QString kommatext(QString text);

}  // namespace kv::platform
