#pragma once
// The installers of the command families: each registers the bodies of its
// command words with befehlregistrieren (ausfuehren.h). Called once, by
// befehlsfamilieninstallieren.

namespace kv::macro {

void steuerbefehleinstallieren();          // CALL, RETURN, IF, ELSE, ENDIF, EXIT, INCLUDE (befehle_steuerung.cpp)
void laufbefehleinstallieren();            // RUNFILE and the run entry points' words (befehle_lauf.cpp)
void rechenbefehleinstallieren();          // arithmetic, mathematics, comparison, logic (befehle_rechnen.cpp)
void stapelbefehleinstallieren();          // stack words (befehle_stapel.cpp)
void textbefehleinstallieren();            // text words (befehle_text.cpp)
void dateibefehleinstallieren();           // file channels (befehle_dateien.cpp)
void grafikzustandbefehleinstallieren();   // pen, dash, colours, font ... (befehle_grafikzustand.cpp)
void seitenbefehleinstallieren();          // page, layer, group, undo (befehle_seite.cpp)
void pfadbefehleinstallieren();            // paths and figures (befehle_pfade.cpp)
void textausgabebefehleinstallieren();     // text output (befehle_textausgabe.cpp)
void interaktionsbefehleinstallieren();    // waiting for points, boxes, moves, keys; messages and input (befehle_interaktion.cpp)
void abfragebefehleinstallieren();         // object queries and symbols (befehle_abfrage.cpp)
void datenmaskenbefehleinstallieren();     // data masks and symbol information (befehle_datenmaske.cpp)
void dialogbefehleinstallieren();          // macro dialogs: elements, properties, aliases (befehle_dialog.cpp)
void dialogbilderbefehleinstallieren();    // pictures and paint boxes in dialogs, PICTURE (befehle_dialogbilder.cpp)

}  // namespace kv::macro
