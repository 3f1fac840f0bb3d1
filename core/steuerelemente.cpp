#include "core/steuerelemente.h"

#include <algorithm>

namespace kv::core {

bool Namenvergleich::operator()(std::string_view a, std::string_view b) const {
  const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? uint8_t(c - 'A' + 'a') : uint8_t(c); };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = klein(a[i]), y = klein(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool Steuerelement::setItemIndex(int32_t index) {
  if (index < -1 || index >= int32_t(Items.size())) return false;
  ItemIndex = index;
  return true;
}

std::string Steuerelement::itemText() const {
  if (ItemIndex < 0 || ItemIndex >= int32_t(Items.size())) return {};
  return Items[size_t(ItemIndex)];
}

Steuerelement& Steuerelemente::operator()(const std::string& name) {
  ++revision_;
  auto& e = elemente_[name];
  if (!e) {
    e = std::make_unique<Steuerelement>();
    e->Name = name;
  }
  return *e;
}

const Steuerelement* Steuerelemente::finden(const std::string& name) const {
  auto it = elemente_.find(name);
  return it == elemente_.end() ? nullptr : it->second.get();
}

void Zeitgeber::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (geaendert) geaendert();
}

void Zeitgeber::setInterval(int32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (geaendert) geaendert();
}

}  // namespace kv::core
