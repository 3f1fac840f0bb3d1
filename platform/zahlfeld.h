#pragma once
// Zahlfeld: the spin box of the program's number fields. A German user types
// the decimal comma, others the point: the field reads "1,5" and "1.5" alike,
// takes no group separators (a second separator is refused, never read as
// thousands) and shows its value with the decimal comma, whatever locale the
// system runs in.
#include <QDoubleSpinBox>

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

// The number in a field's text without prefix or suffix: an optional sign,
// digits with at most one decimal separator ("," or "."), nothing else;
// none for any other text.
std::optional<double> zahlfeldwert(const QString& text);
// A value as the fields show it: `stellen` decimals, the decimal comma, no
// group separators.
QString zahlfeldtext(double wert, int stellen);

}  // namespace kv::platform
