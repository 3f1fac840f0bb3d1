#pragma once
// The information dialogs in the main window: the operations the dialogs
// call, the pointer tool's double-click hooks and the command "Information...".
namespace kv::app {

// Hands the edit, selection and transform operations to the dialogs.
void infobearbeitunginstallieren();
// "Information...": the dialog of aktuellesObjekt by its kind (nothing for
// none, wall lines, group ends, comments and the kinds without a dialog).
void informationzeigen();
// All of it: the operations, the pointer tool's hooks and the command.
void infobefehleinstallieren();

}  // namespace kv::app
