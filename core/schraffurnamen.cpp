#include "core/schraffurnamen.h"

namespace kv::core {

void clrschraffurbezeichnung(std::string& name) {
  for (char& c : name) {
    switch (c) {
      case '/':
      case '\\':
      case '?': c = '-'; break;
      case '.': c = '_'; break;
      case '*': c = 'x'; break;
      default: break;
    }
  }
  static const std::string endung = "_KSC";
  for (size_t p = name.find(endung); p != std::string::npos; p = name.find(endung, p + 1)) name[p] = '.';
}

}  // namespace kv::core
