#pragma once
// Small helpers the information dialogs share: reading the numbers of their
// fields and the lists they take from the main window.
#include <string>
#include <vector>

namespace kv::properties {

// The number in a field's text (either decimal separator, blanks around);
// false for a text that is no number.
bool zahl(const std::string& text, double& wert);
// The window system's message for a text that is no number.
void umwandlungsfehler(const std::string& text);
// The number in `text`, or the message and false.
bool zahlodermeldung(const std::string& text, double& wert);
// A spin field's value: a text that is no number gives the lower bound;
// clamped unless both bounds are 0.
double spinwert(const std::string& text, double unten, double oben);
// A z value as its field shows it: empty at 0 (magnitude up to 1e-6) and
// when it cannot be formatted.
std::string ztext(double z);
// The sub-layer names of the active layer (entry = sub-layer - 1).
std::vector<std::string> unterebenenliste();

}  // namespace kv::properties
