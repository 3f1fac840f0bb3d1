#pragma once
// The windows of the multiple-copy dialogs: they show the fields of the
// logic states Lineardialog, matrixdialog and zirkulardialog
// (edit/mehrfachkopie.h) and hand the buttons to their handlers.
class QWidget;

namespace kv::edit {

// Each shows its dialog modally; true when it was left with "&OK".
bool lineardialogzeigen(QWidget* eltern);
bool matrixdialogzeigen(QWidget* eltern);
// `rotation` 1 gives the caption "Mehrfachkopie Rotation".
bool zirkulardialogzeigen(QWidget* eltern, bool rotation);

}  // namespace kv::edit
