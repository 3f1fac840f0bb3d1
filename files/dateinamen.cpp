#include "files/dateinamen.h"

namespace kv::files {

std::string endunggross(const std::string& datei) {
  const size_t schnitt = datei.find_last_of("/\\");
  const size_t punkt = datei.rfind('.');
  if (punkt == std::string::npos || (schnitt != std::string::npos && punkt < schnitt)) return {};
  std::string e = datei.substr(punkt);
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return e;
}

}  // namespace kv::files
