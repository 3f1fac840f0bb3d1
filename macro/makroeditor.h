#pragma once
// The macro editor's logic, apart from its window: up to ten sources in
// tabs, the source being edited, the colouring timer, search, the second
// view, help per command word, saving and autosave of the sources, and what
// the debug panel shows of the machine. The window (makroeditor_form.h)
// shows this state and calls the handlers below by their control names.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "macro/pruefer.h"
#include "platform/filedialog.h"

namespace kv::macro {

inline constexpr int32_t Quelltextplaetze = 10;
inline constexpr const char* Neuerquelltext = "Neuer Quelltext";

// One source slot (a tab): its text while another slot is active, the macro
// folder that belongs to it and the tab's caption.
struct Quelltextplatz {
  std::string text;
  std::string ordner;
  std::string titel;
  bool sichtbar = false;
};

// What the window does for the logic; each may stay empty (tests).
struct Editoransicht {
  std::function<void()> textanzeigen;     // Quelltext was replaced by the logic
  std::function<void()> auswahlanzeigen;  // Selstart/Sellength were set: select and scroll into view
  std::function<void(int32_t zeile, const std::vector<Einfaerbung>& faerbung)> zeileeinfaerben;
  std::function<void()> farbenloeschen;   // the whole source regular and black
  std::function<bool()> zwischenablagehattext;
  std::function<void()> timer2starten;    // the resume timer (100 ms, once)
  std::function<void()> fehlerstelleanzeigen;  // the failing item of the program list selected
};

class Makroeditor {
 public:
  Makroeditor();

  // ---- state shown by the window ----
  std::array<Quelltextplatz, Quelltextplaetze + 1> Platz;  // slots 1..10
  int32_t Quelltextanzahl = 0;  // open sources
  int32_t Aktiverplatz = 1;     // slot of the source in Quelltext
  std::string Quelltext;        // the source being edited, lines joined by "\n"
  bool Quelltextsichtbar = false;
  size_t Selstart = 0, Sellength = 0;  // bytes of Quelltext
  std::string Statuspanel;
  bool CheckBox1 = false;  // "Debugmodus"
  bool CheckBox2 = true;   // "Quelltextprüfung"
  bool CheckBox3 = false;  // "Automatisch speichern"
  std::string Edit1;       // search text
  std::string Edit2;       // variable search
  std::string Befehlauswahl;  // the word selected in the command list
  bool spbNewEnabled = true, spbOpenEnabled = true, spbcloseEnabled = false, Button1Enabled = false;
  bool spbCutEnabled = false, spbCopyEnabled = false, spbPasteEnabled = false;
  bool Panel4sichtbar = false;  // the debug panel
  bool Timer1Enabled = false, Timer2Enabled = true;
  uint32_t Letzteaenderung = 0;
  // The second view.
  bool Memo4sichtbar = false;
  std::string Memo4;
  size_t Memo4Selstart = 0, Memo4Sellength = 0;
  int32_t Variablenzeile = -1;  // current row of the variable grid
  std::string Label10 = "0.00";  // run or check time
  // The run's counters: IF, ENDIF, /var, DEF, "{", "}" and the dialog elements
  // made (labels, radio buttons, check boxes, edits).
  std::string Label9, Label11, Label14, Label12, Label18, Label19, Label22, Label24, Label28, Label31;
  std::string Programmordner;    // folder of the program, "/" at the end

  platform::OpenDialog OpenDialog1;
  platform::SaveDialog SaveDialog1;
  Quelltextpruefer pruefer;
  Editoransicht ansicht;
  std::function<uint32_t()> uhr;              // milliseconds; the system's tick count
  std::function<std::string()> inidatei;      // the settings file

  // ---- form events ----
  void FormShow();
  void FormClose();
  // ---- sources ----
  void spbNewClick();
  void spbOpenClick();
  void spbSaveClick();
  void spbcloseClick();
  void PageControl1Change(int32_t platz);  // a tab was chosen
  // ---- editing ----
  void QuelltextChange(std::string text);             // the user changed the source
  void QuelltextSelectionChange(size_t start, size_t laenge);
  void zeileanzeigen();                                // " Zeile n" of the caret
  void editknoepfe();
  void Button4Click();   // search
  void Button12Click();  // "In 2. Fenster zeigen"
  void Button13Click();  // "2. Fenster schließen"
  void Button14Click();  // search in the second view
  void Button2Click();   // help on the selected command word
  void Button9Click();   // variable search
  void CheckBox2Click(); // colouring switched
  void Timer1Timer();
  void Timer2Timer();
  void Button1Click();   // run
  // After a run-time error of a run from here: the failing item's source
  // line is selected and named in the status line.
  void fehlerstellezeigen();
  int32_t Fehlerzeile = 0;  // source line of the last error, from 1; 0 for none
  // Resumes the editor after a click answer or shows it again.
  void fortsetzen();

  // ---- checker and files ----
  void checksource(bool kompilieren, bool hervorheben);
  void autosave();

  // ---- debug panel ----
  std::vector<std::string> stapelanzeige() const;
  std::vector<std::pair<std::string, std::string>> variablenanzeige() const;

 private:
  void platzsichern(int32_t n);
  void platzwiederherstellen(int32_t n);
  bool platzoeffnen(const std::string& titel);
  void quelltextsetzen(std::string text);
  std::string startordner() const;
  void melden(const std::string& text) const;
};

// The one editor of the program.
Makroeditor& makroeditor();

// The help topic of a command word: 20000 + its place in the order the help
// was written in; -1 for a word without a topic.
int32_t befehlshilfethema(const std::string& wort);

// Case-blind search (A-Z and the Latin-1 letters) of `muster` in `text` from
// byte `ab`; npos when there is none.
size_t textsuchen(const std::string& text, const std::string& muster, size_t ab);

}  // namespace kv::macro
