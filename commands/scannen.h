#pragma once
// "&TWAIN...": a picture from a scanner or camera as a bitmap object at the
// active sheet's corner, one scanned pixel per screen pixel at the zoom of
// the moment. The transfer ends in one of three events: a picture, a cancel
// or an error; each enables the main window again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/scanner.h"

namespace kv::global {

inline int32_t Scanquellenindex = -1;  // the source chosen last; -1 when the selection was cancelled

}  // namespace kv::global

namespace kv::commands {

// What the command needs of the scanner interface and of the window; filled
// with the platform's SANE binding and its selection dialog, replaced in tests.
struct Scandienste {
  // Loads the interface; false when it is not installed.
  std::function<bool()> laden;
  // Closes it again: the command does so on every way out once it loaded it.
  std::function<void()> entladen;
  std::function<std::vector<platform::Scanquelle>()> quellen;
  // The selection dialog: the index of the chosen source or -1.
  std::function<int32_t(const std::vector<platform::Scanquelle>&)> quellewaehlen;
  // The memory transfer of one picture from the source.
  std::function<platform::Scanergebnis(const platform::Scanquelle&, platform::Image&, std::string& fehler)> scannen;
  // Enables or disables the main window while the transfer runs.
  std::function<void(bool)> hauptfensterfreigeben;
};
Scandienste& scandienste();
// The state the window had last: false while a transfer runs.
inline bool Hauptfensterfrei = true;

inline constexpr const char* Twainfehlt = "Twaintreiber ist nicht installiert.";

void Scannen1Click();
// The three events of the transfer.
void TWAINTwainAcquire(platform::Image bild);
void TWAINAcquireCancel();
void TWAINAcquireError();

}  // namespace kv::commands
