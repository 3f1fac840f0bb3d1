#pragma once
// The dimension style as the dimension style dialog shows it: the style
// settings of new dimensions to and from the dialog's control record, the
// line-style list positions, and the dimension profiles of the program folder.
#include <string>
#include <vector>

#include "snap/bemassungsprofil.h"

namespace kv::snap {

// Line style of the dialog's line-style list position n, and back (-1 for a
// style the list does not hold).
int linienstilausindex(int n);
int linienstilindex(int stil);

// The current style settings as control values.
Bemassungsprofil vermassungstilzeigen();
// Takes the control values over into the style settings: text heights rounded
// to two decimals, the tolerance texts emptied with "architektengerechte
// Darstellung"; a radio group without a checked button and a list without a
// selection leave their setting alone.
void vermassungstiluebernehmen(const Bemassungsprofil& p);

// Names of the profiles (".kxb" files) of the program folder.
std::vector<std::string> bemassungsprofilelisten();
// Full name of a profile's file to read, empty when there is none.
std::string bemassungsprofilpfad(const std::string& name);
// The profile box's "Speichern": writes the profile under `name` into the
// program folder and adds the name to the box's list unless an entry equal to
// it but for case exists (whose file is then overwritten). The list position
// of the profile, -1 when the name is empty or the file cannot be written
// (then with the German message in `fehler`).
int bemassungsprofilsichern(const std::string& name, const Bemassungsprofil& p, std::vector<std::string>& liste,
                            std::string* fehler = nullptr);
// A profile chosen in the main window's profile box: when its file exists it
// is read over the current style and taken over as the current style. False
// when there is no such file; a damaged file is taken over as far as it reads.
bool bemassungsprofilwaehlen(const std::string& name);

}  // namespace kv::snap
