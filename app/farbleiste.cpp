#include "app/farbleiste.h"

#include <vector>

namespace kv::app {

Farbleistendienste& farbleistendienste() {
  static Farbleistendienste d;
  return d;
}

std::string kachelbeschriftung(const std::string& name) {
  // the byte offsets where the UTF-8 characters begin
  std::vector<size_t> anfaenge;
  for (size_t i = 0; i < name.size(); ++i)
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) anfaenge.push_back(i);
  if (anfaenge.size() <= 13) return name;
  return name.substr(0, anfaenge[6]) + ".." + name.substr(anfaenge[anfaenge.size() - 5]);
}

std::string pickerhinweis(const std::string& bild, int32_t x, int32_t y) {
  const bool drehen = bild != "Image16";
  if (x <= 24) return drehen ? "Drehpunkt festlegen" : "Skalierpunkt festlegen";
  if (y > 13) return drehen ? "Drehen um den Referenzpunkt" : "Skalieren um den Referenzpunkt";
  return drehen ? "Drehen um den Nullpunkt" : "Skalieren um den Nullpunkt";
}

}  // namespace kv::app
