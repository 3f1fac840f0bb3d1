#pragma once
// The saved views of the drawing (names and sheets; the rest of a view's state
// is kept by the views manager).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kv::layers {

constexpr int Ansichtenmax = 60;

// A view exists when its name is set; slot 0 is the original view.
inline std::array<std::string, Ansichtenmax + 1> Ansichtsnamen{};
// Per view the number of its sheet; 0 means sheet 1.
inline std::array<uint8_t, Ansichtenmax + 1> Ansichtsblatt{};

// Called after the views were cleared, so that a shown views manager and the
// main window's view tabs can be rebuilt.
inline std::function<void()> ansichtengeaendert;

// Clears all stored views.
void ansichtenloeschen();

// The sheet of view n (1 when none is stored).
int32_t ansichtsblatt(int32_t ansicht);
// The line of a view in the lists of the print and the PDF dialogs: name,
// "     Blatt ", sheet, "     ", width " * " height " mm".
std::string ansichtszeile(int32_t ansicht);

}  // namespace kv::layers
