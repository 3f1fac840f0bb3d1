#pragma once
// Cut, copy and paste of the main window. Copy and cut hand the marked
// objects to the clipboard writer (files/zwischenablagekopie.h); paste takes
// the first form found on the clipboard: a picture, a metafile, a whole
// drawing ("KXZ-Format") or symbol data ("KXC-Format", "FVG-Format"), the
// last two through their clip files, or a foreign drawing (plot file, SVG,
// CGM) in its CAD picture form, inserted as a picture.
#include <cstdint>

namespace kv::commands {

// The messages of a paste whose own-format data cannot be used.
inline constexpr const char* Zwischenablagesymbolfehler =
    "Die Daten in der Zwischenablage sind beschädigt und können nicht eingefügt werden.";
inline constexpr const char* Zwischenablagezeichnungsfehler =
    "Die Zeichnung in der Zwischenablage ist beschädigt; eingefügt wurde nur, was lesbar war.";

void Kopieren1Click();       // "&Kopieren" (help topic 10204)
void Ausschneiden1Click();   // "&Ausschneiden" (10203)
void Einfgen1Click();        // "&Einfügen" (10205)
void AlsBildKopieren1Click();

// The work of the three commands without the help test.
void kopieren();
void ausschneiden();
void einfuegen();

void zwischenablagebefehleinstallieren();

}  // namespace kv::commands
