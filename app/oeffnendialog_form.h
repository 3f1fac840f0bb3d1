#pragma once
// The Qt window of the drawing open dialog: Qt's file dialog with the
// preview panel of files::TOpenDAZDialog at its right, and the view of a
// file's drawing information.
#include <string>

#include "files/oeffnendialog.h"

class QWidget;

namespace kv::app {

// Shows the dialog modally with its preview panel; true when a file was
// chosen (FileName, Files and FilterIndex of the dialog are set then).
bool oeffnendialogzeigen(files::TOpenDAZDialog& dialog);

// The window "Zeichnungsinformationen" listing the drawing information of
// a file, or the message that it holds none.
void zeichnungsinformationenzeigen(const std::string& datei, QWidget* parent);

// Makes files::OpenDAZDialog1() show through oeffnendialogzeigen (start-up).
void oeffnendialoginstallieren();

}  // namespace kv::app
