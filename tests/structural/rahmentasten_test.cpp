// The keys the dialog windows hand to the frame's logic: arrows scroll, the
// number pad's digits move and its + and − zoom; plain digits and letters stay
// with the window, and Esc only where the window asks for it.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <optional>

#include "structural/systemdialog_form.h"

namespace kv::structural {
namespace {

TEST(Rahmentasten, TastenDesRahmens) {
  using T = Rahmentaste;
  struct Fall {
    int taste;
    bool ziffernblock;
    bool mitesc;
    std::optional<T> erwartet;
  };
  const Fall faelle[] = {
      {Qt::Key_Left, false, true, T::Links},    {Qt::Key_Left, true, true, T::Num4},
      {Qt::Key_Down, false, false, T::Runter},  {Qt::Key_Up, true, false, T::Num8},
      {Qt::Key_4, false, true, std::nullopt},   {Qt::Key_4, true, true, T::Num4},
      {Qt::Key_Home, true, true, T::Num7},      {Qt::Key_Home, false, true, std::nullopt},
      {Qt::Key_PageDown, true, true, T::Num3},  {Qt::Key_Insert, true, true, T::Num0},
      {Qt::Key_Plus, true, true, T::Plus},      {Qt::Key_Plus, false, true, std::nullopt},
      {Qt::Key_Minus, true, false, T::Minus},   {Qt::Key_Escape, false, true, T::Esc},
      {Qt::Key_Escape, false, false, std::nullopt}, {Qt::Key_A, false, true, std::nullopt},
  };
  for (const Fall& f : faelle) {
    const QKeyEvent e(QEvent::KeyPress, f.taste, f.ziffernblock ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(rahmentaste(e, f.mitesc), f.erwartet) << std::hex << f.taste << " " << f.ziffernblock << f.mitesc;
  }
}

}  // namespace
}  // namespace kv::structural
