#include "platform/zahlfeld.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::platform {

namespace {

// The text between prefix and suffix, without blanks around it.
template <class Feld>
QString kern(const Feld& feld, const QString& text) {
  QString t = text;
  if (!feld.prefix().isEmpty() && t.startsWith(feld.prefix())) t.remove(0, feld.prefix().size());
  if (!feld.suffix().isEmpty() && t.endsWith(feld.suffix())) t.chop(feld.suffix().size());
  return t.trimmed();
}

// The locale of the fields: the decimal comma, no group separators shown or read.
QLocale feldlocale() {
  QLocale deutsch(QLocale::German, QLocale::Germany);
  deutsch.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return deutsch;
}

// The whole number nearest to a typed value, none beyond the range of int.
std::optional<int> ganzzahl(const QString& text) {
  const std::optional<double> wert = zahlfeldwert(text);
  if (!wert) return std::nullopt;
  const double w = std::round(*wert);
  if (w < double(std::numeric_limits<int>::min()) || w > double(std::numeric_limits<int>::max()))
    return std::nullopt;
  return int(w);
}

// Sign, digits and at most one separator: what a field may hold while it is typed.
bool zeichenerlaubt(const QString& t) {
  bool trenner = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if ((c == u'-' || c == u'+') && i == 0) continue;
    if (c == u',' || c == u'.') {
      if (trenner) return false;
      trenner = true;
      continue;
    }
    if (!c.isDigit() || c.unicode() > 127) return false;
  }
  return true;
}

// The validator of a number line: every decimal point becomes a comma; it
// refuses nothing, so that the line's own checks see what was typed.
class Kommavalidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int& pos) const override {
    (void)pos;  // one character for another: the caret stays
    text.replace(u'.', u',');
    return Acceptable;
  }
};

}  // namespace

QString kommatext(QString text) { return text.replace(u'.', u','); }

void zahlzeile(QLineEdit* zeile) {
  if (!zeile) return;
  zeile->setValidator(new Kommavalidator(zeile));
  if (zeile->text().contains(u'.')) zeile->setText(kommatext(zeile->text()));  // what it held before
}

std::optional<double> zahlfeldwert(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty() || !zeichenerlaubt(t)) return std::nullopt;
  t.replace(u',', u'.');
  bool ok = false;
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  const double wert = c.toDouble(t, &ok);
  if (!ok || !std::isfinite(wert)) return std::nullopt;
  return wert;
}

QString zahlfeldtext(double wert, int stellen) {
  QString t = QString::number(wert, 'f', std::max(stellen, 0));
  if (t.startsWith(u'-') && QString(t).remove(u'-').remove(u'0').remove(u'.').isEmpty()) t.remove(0, 1);  // no "-0,00"
  t.replace(u'.', u',');
  return t;
}

Zahlfeld::Zahlfeld(QWidget* eltern) : QDoubleSpinBox(eltern) {
  // Qt's own steps (the arrows, the keys) go through textFromValue; the
  // locale only keeps its remaining uses to the comma without groups.
  setLocale(feldlocale());
  // what was typed ("1.5", "2,") is shown as the field shows its values
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    const QString gezeigt = prefix() + textFromValue(value()) + suffix();
    if (lineEdit()->text() != gezeigt) lineEdit()->setText(gezeigt);
  });
}

QValidator::State Zahlfeld::validate(QString& text, int& pos) const {
  (void)pos;
  const QString t = kern(*this, text);
  if (!zeichenerlaubt(t)) return QValidator::Invalid;
  if (t.isEmpty() || t == u"-" || t == u"+") return QValidator::Intermediate;
  if (t.startsWith(u'-') && minimum() >= 0) return QValidator::Invalid;
  const std::optional<double> wert = zahlfeldwert(t);
  if (!wert) return QValidator::Intermediate;  // "1," on its way to "1,5"
  if (*wert < minimum() || *wert > maximum()) return QValidator::Intermediate;
  return QValidator::Acceptable;
}

double Zahlfeld::valueFromText(const QString& text) const {
  const std::optional<double> wert = zahlfeldwert(kern(*this, text));
  if (!wert) return value();
  // more decimals than the field keeps are rounded, not refused
  const double faktor = std::pow(10.0, decimals());
  return std::abs(*wert * faktor) < 1e15 ? std::round(*wert * faktor) / faktor : *wert;
}

QString Zahlfeld::textFromValue(double wert) const { return zahlfeldtext(wert, decimals()); }

void Zahlfeld::fixup(QString& text) const {
  // a value beyond the bounds comes to the nearest bound, as typed
  if (const std::optional<double> wert = zahlfeldwert(kern(*this, text)))
    text = prefix() + textFromValue(std::clamp(*wert, minimum(), maximum())) + suffix();
}

Ganzzahlfeld::Ganzzahlfeld(QWidget* eltern) : QSpinBox(eltern) {
  setLocale(feldlocale());
  // what was typed ("1,5", "+3") is shown as the field shows its values
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    const QString gezeigt = prefix() + textFromValue(value()) + suffix();
    if (lineEdit()->text() != gezeigt) lineEdit()->setText(gezeigt);
  });
}

QValidator::State Ganzzahlfeld::validate(QString& text, int& pos) const {
  (void)pos;
  const QString t = kern(*this, text);
  if (!zeichenerlaubt(t)) return QValidator::Invalid;
  if (t.isEmpty() || t == u"-" || t == u"+") return QValidator::Intermediate;
  if (t.startsWith(u'-') && minimum() >= 0) return QValidator::Invalid;
  const std::optional<int> wert = ganzzahl(t);
  if (!wert) return QValidator::Intermediate;
  if (*wert < minimum() || *wert > maximum()) return QValidator::Intermediate;
  return QValidator::Acceptable;
}

int Ganzzahlfeld::valueFromText(const QString& text) const {
  const std::optional<int> wert = ganzzahl(kern(*this, text));
  return wert ? *wert : value();
}

QString Ganzzahlfeld::textFromValue(int wert) const { return QString::number(wert); }

void Ganzzahlfeld::fixup(QString& text) const {
  // a value beyond the bounds comes to the nearest bound, as typed
  if (const std::optional<double> wert = zahlfeldwert(kern(*this, text)))
    text = prefix() + textFromValue(int(std::clamp(std::round(*wert), double(minimum()), double(maximum())))) +
           suffix();
}

}  // namespace kv::platform
