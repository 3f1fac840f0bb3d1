// Conversions between the program's UTF-8 texts and Qt's strings, for the
// form classes (the only ones besides the platform layer that see Qt).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string>

namespace kv::platform {

inline QString qt(const std::string& s) { return QString::fromUtf8(s.c_str(), int(s.size())); }
inline std::string text(const QString& s) { return s.toUtf8().toStdString(); }

// A picture made of characters where the font has them all, else the
// words: a missing character would show as an empty box.
inline QString zeichenoderwort(const QFont& schrift, const char* zeichen, const char* wort) {
  const QString z = QString::fromUtf8(zeichen);
  const QFontMetrics m(schrift);
  for (const uint c : z.toUcs4())
    if (!m.inFontUcs4(c)) return QString::fromUtf8(wort);
  return z;
}

}  // namespace kv::platform
