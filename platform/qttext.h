// Conversions between the program's UTF-8 texts and Qt's strings, for the
// form classes (the only ones besides the platform layer that see Qt).
#pragma once

#include <QString>
#include <string>

namespace kv::platform {

inline QString qt(const std::string& s) { return QString::fromUtf8(s.c_str(), int(s.size())); }
inline std::string text(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace kv::platform
