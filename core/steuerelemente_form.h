#pragma once
// Qt widgets made from the plain description of a control, shared by the
// dialogs' forms: a radio group with its buttons, a check box.
#include "core/steuerelemente.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLayout;
class QWidget;

namespace kv::app {

// The group box titled with the caption, one radio button per item with ids
// 0, 1, ... in `knoepfe`; the hint is its tool tip.
QGroupBox* radiogruppe(const Steuerelement& e, QButtonGroup*& knoepfe, QWidget* parent);

// The check box with the caption and the hint as tool tip; added to the
// layout when one is given.
QCheckBox* schalter(const Steuerelement& e, QWidget* parent, QLayout* layout = nullptr);

}  // namespace kv::app
