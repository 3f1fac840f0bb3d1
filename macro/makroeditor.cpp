/*
 * Keeps the state of the macro editor apart from any window: members stand for its controls, and
 * the optional hooks in ansicht tell a view what to redraw. Sources sit in the slots of Platz,
 * counted from 1, of which the first Quelltextanzahl are open. The active one is worked on in
 * Quelltext and global::Makropfad, and its slot is out of date until platzsichern copies them
 * back; that must happen before another source takes their place. Each edit starts a quiet time,
 * after which Timer1Timer has the source checked. Runs start or resume through makrolaufstarten.
 */
#include "macro/makroeditor.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global/werkzeug.h"
#include "macro/makrodateien.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/system.h"

namespace kv::macro {

namespace {

// The command words in the order their help topics were written.
const std::vector<std::string>& hilfeliste() {
  // The position of a word is its help topic number, so new words belong at the end. One inserted
  // in between would shift the topics of all the words after it.
  static const std::vector<std::string> liste = {
    "!", "%", "{", "}", "ABS", "ACOS", "ADD", "ALERT", "AND", "ANGLE", "ARC", "ARCN", "AREA", "ASIN", "ATN",
    "BEGINDIALOG", "BEGINGROUP", "BOX", "BUTTON", "CALL", "CHECKBOX", "CIRCLE", "CLEAR", "CLOSEPATH",
    "CMYCOLOR", "COMBOBOX", "COS", "CREATELAYER", "CREATEMASK", "CREATESUBLAYER", "CREATESYMLIST", "CURVETO",
    "DEC", "DEF", "DEFAULTEDIT", "DISTANCE", "DIV", "DUP", "EDIT", "ELLIPSE", "ELSE", "ENDDIALOG",
    "ENDGROUP", "ENDIF", "EQ", "EQV", "EVEN", "EXCH", "EXIT", "FBOX", "FCIRCLE", "FELLIPSE", "FILECLOSE",
    "FILEOPEN", "FILEREAD", "FILEWRITE", "FINDPEN", "FORMAT", "FSPLINE", "GE", "GETARC", "GETCURSOR",
    "GETCURSORBOX", "GETCURSORMOVE", "GETCURSORPLUS", "GETDATE", "GETFKEY", "GETLAYERVISIBLE", "GETLINE",
    "GETLISTINFO", "GETPINFO", "GETSUBLAYERVISIBLE", "GETSYMBOL", "GETSYMINFO", "GETTIME", "GT",
    "HELPBUTTON", "HIDEHINT", "HLSCOLOR", "IDIV", "IF", "IMAGE", "IMAGEBUTTON", "IMAGELISTBOX", "INC",
    "INCLUDE", "INFO", "INPUT", "INT", "ISTEXT", "LABEL", "LE", "LEFTSTR", "LENGTH", "LINETO", "LISTBOX",
    "LOADSYM", "LOG", "LOG10", "LOG2", "LT", "MAX", "MEASURE", "MEASURELINE", "MIDSTR", "MIN", "MOD",
    "MOVETO", "MUL", "MULTIDUP", "NE", "NEG", "NEWUNDO", "NOT", "ODD", "OR", "PIE", "POP", "POS", "QUESTION",
    "RADIOBUTTON", "RADIOGROUP", "RBOX", "RETURN", "RFBOX", "RGBCOLOR", "RIGHTSTR", "RLINETO", "RMOVETO",
    "RND", "ROTATE", "ROUND", "RUNFILE", "SCALEFONT", "SETBORDER", "SETBORDERCOLOR", "SETDASH", "SETDEFAULT",
    "SETDIALOGCOLOR", "SETFONT", "SETFORMAT", "SETGRAY", "SETLAYERVISIBLE", "SETMASK", "SETMASPROFILE",
    "SETPATTERN", "SETPEN", "SETSPINEDIT", "SETSUBLAYERVISIBLE", "SETSYMINFO", "SETSYMMASK", "SETTEXTSTYLE",
    "SETTRANS", "SHOW", "SHOWBLOCK", "SHOWHINT", "SIN", "SPINEDIT", "SPLINE", "SQR", "STRADD", "SUB", "TAN",
    "TEXTROTATE", "TEXTWIDTH", "TIMER", "XOR", "FCURVETO", "POLYLINE", "RAREA", "RCURVETO", "RFCURVETO",
    "RFSPLINE", "RPOLYLINE", "RSPLINE", "POINT", "SETPOINT", "RPOINT", "SECTION", "FSECTION", "RSECTION",
    "RFSECTION", "RING", "RINGPART", "SHOWLIVEDIALOG", "ENDLIVEDIALOG", "SETVALUE", "GETVALUE", "POWER",
    "SETELEMENTCOLOR", "SETELEMENTFONT", "SETELEMENTVISIBLE", "SETELEMENTENABLED", "BEGINFRAME", "ENDFRAME",
    "BEGINPANEL", "ENDPANEL", "LIVEBUTTON", "PAINTBOX", "PBCLEAR", "BEGINPAINT", "ENDPAINT", "ISFOCUSED",
    "STRADDASC", "NEWPAGE", "SETPAGE", "INFOBOX", "SETALIAS", "SETHINT", "PICTURE", "STRADDV", "RRINGPART",
    "STRINGGRID", "SETCOLWIDTH", "SETCELL", "GETCELL", "GRIDCLEAR", "GRIDDIM", "ISCHANGED", "MOVESYMBOL",
    "CHECKAREA", "CHECKLINE", "SETPAGESIZE", "SETZEROPOINT", "SETLAYERUNIT", "SETMASPOS", "SETMULTICOLOR"
  };
  return liste;
}

// The two forms differ in the space as well: 5 gives "Source 5", 6 gives "TabSheet6".
std::string anfangstitel(int32_t n) {
  return n <= 5 ? "Source " + std::to_string(n) : "TabSheet" + std::to_string(n);
}

// Lower case of A-Z and of the Latin-1 capitals (UTF-8), byte lengths kept.
std::string suchform(const std::string& s) {
  // Offsets found in the result are used in the original text, which is why no character may
  // change its length.
  std::string f = s;
  for (size_t i = 0; i < f.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(f[i]);
    if (c >= 'A' && c <= 'Z') {
      f[i] = char(c + 32);
    } else if (c == 0xC3 && i + 1 < f.size()) {
      const unsigned char d = static_cast<unsigned char>(f[i + 1]);
      // Ä is C3 84 and becomes C3 A4. C3 97 is the multiplication sign and has no lower case, and
      // C3 9F is ß, already a small letter.
      if (d >= 0x80 && d <= 0x9E && d != 0x97) f[i + 1] = char(d + 0x20);
      ++i;
    }
  }
  return f;
}

int32_t zeilenzahl(const std::string& text) { return int32_t(quelltextzeilen(text).size()); }

std::string mitschraegstrich(std::string ordner) {
  // An empty folder stays empty; with a slash added it would mean the root.
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  return ordner;
}

std::string sekundentext(uint32_t ms) {
  char puffer[32];
  // Rounded to hundredths before printing: 1234 ms becomes 123.4, then 123, and shows as "1.23 s".
  std::snprintf(puffer, sizeof puffer, "%.2f s", std::nearbyint(double(ms) / 10.0) / 100.0);
  return puffer;
}

}  // namespace

// The case of the word does not matter. "!" gives 20000 and "abs", the fifth word, 20004; an
// unknown word gives -1.
int32_t befehlshilfethema(const std::string& wort) {
  const auto& l = hilfeliste();
  const std::string gross = grossbuchstaben(wort);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == gross) return 20000 + int32_t(i);
  return -1;
}

// Returns a byte offset into the original text. Searching "Öl moveto" for "MOVETO" gives 4, since
// Ö takes two bytes. An empty pattern counts as not found, as otherwise it would match everywhere.
size_t textsuchen(const std::string& text, const std::string& muster, size_t ab) {
  if (muster.empty() || ab > text.size()) return std::string::npos;
  return suchform(text).find(suchform(muster), ab);
}

Makroeditor::Makroeditor() {
  // Slots count from 1, so Platz needs one entry more than Quelltextplaetze and entry 0 stays
  // unused.
  for (int32_t n = 1; n <= Quelltextplaetze; ++n) Platz[size_t(n)].titel = anfangstitel(n);
  Programmordner = platform::programFolder();
  uhr = [] { return platform::tickCount(); };
  // These functions hold this, so the editor must stay at its address. The view's hook is looked
  // up at each call and can therefore be set after construction.
  pruefer.zeileeinfaerben = [this](int32_t zeile, const std::vector<Einfaerbung>& f) {
    if (ansicht.zeileeinfaerben) ansicht.zeileeinfaerben(zeile, f);
  };
  pruefer.statusanzeigen = [this](const std::string& text) { Statuspanel = text; };
  pruefer.pause = [](int32_t ms) { core::dienstaufrufen(makrodienste().pause, ms); };
}

// Built at the first call, and the same object from then on.
Makroeditor& makroeditor() {
  static Makroeditor e;
  return e;
}

std::string Makroeditor::startordner() const {
  // The folder of the active source if there is one, otherwise the program's own.
  return global::Makropfad.empty() ? Programmordner : mitschraegstrich(global::Makropfad);
}

void Makroeditor::melden(const std::string& text) const {
  platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

void Makroeditor::FormShow() {
  // Without an ini file the autosave switch keeps its current value.
  if (inidatei) CheckBox3 = platform::IniFile(inidatei()).ReadBool("Quelltexte", "Autosave", false);
  fortsetzen();
}

void Makroeditor::FormClose() {
  if (inidatei) platform::IniFile(inidatei()).WriteBool("Quelltexte", "Autosave", CheckBox3);
  Timer1Enabled = false;
}

void Makroeditor::fortsetzen() {
  // A waiting run is resumed by way of Timer2 and not from here directly. Otherwise the editor
  // goes back to normal editing, with the check timer running.
  if (global::Funktionscode == 39) {  // the macro waits for a click; its answer is in
    Timer2Enabled = true;
    if (ansicht.timer2starten) ansicht.timer2starten();
  } else {
    Panel4sichtbar = CheckBox1;
    Timer1Enabled = true;
    editknoepfe();
  }
  Button1Enabled = Quelltextanzahl > 0;
}

// ---- sources ----

void Makroeditor::platzsichern(int32_t n) {
  // The title is missing here because it is written straight into the slot when it changes.
  Platz[size_t(n)].text = Quelltext;
  Platz[size_t(n)].ordner = global::Makropfad;
}

// Puts a whole new text in place. The old selection and the checker's buffers belong to the
// previous text, so both are dropped before the view is told.
void Makroeditor::quelltextsetzen(std::string text) {
  Quelltext = std::move(text);
  Selstart = Sellength = 0;
  pruefer.pufferleeren();
  if (ansicht.textanzeigen) ansicht.textanzeigen();
}

void Makroeditor::platzwiederherstellen(int32_t n) {
  // The folder changes along with the source, so the file dialogs open where this one belongs.
  global::Makropfad = Platz[size_t(n)].ordner;
  quelltextsetzen(Platz[size_t(n)].text);
}

// Opens the slot behind the last open one and makes it active with an empty text; false means all
// slots are taken. Makropfad is left alone, so a new source starts with the folder of the previous
// one.
bool Makroeditor::platzoeffnen(const std::string& titel) {
  if (Quelltextanzahl >= Quelltextplaetze) return false;
  if (Quelltextanzahl == 0) {
    Quelltextsichtbar = true;
    spbcloseEnabled = true;
  } else {
    // The text of the active source exists only in Quelltext, which is emptied below.
    platzsichern(Aktiverplatz);
  }
  ++Quelltextanzahl;
  Aktiverplatz = Quelltextanzahl;
  Quelltextplatz& p = Platz[size_t(Aktiverplatz)];
  p.sichtbar = true;
  p.titel = titel;
  // The compiled program belonged to the source just left.
  Programm.clear();
  quelltextsetzen("");
  spbNewEnabled = spbOpenEnabled = Quelltextanzahl < Quelltextplaetze;
  Button1Enabled = true;
  return true;
}

void Makroeditor::spbNewClick() {
  if (platzoeffnen(Neuerquelltext)) OpenDialog1.FileName.clear();
}

void Makroeditor::spbOpenClick() {
  if (Quelltextanzahl >= Quelltextplaetze) return;
  const bool pruefung = CheckBox2;
  // While this is off, Timer1Timer checks nothing. The setting is put back at the end, followed by
  // one full check.
  CheckBox2 = false;
  OpenDialog1.InitialDir = startordner();
  OpenDialog1.Filter = "Quelltexte (*.PSQ)|*.PSQ|Quelltext-Backups (*.PSB)|*.PSB";
  if (OpenDialog1.Execute() && std::filesystem::is_regular_file(OpenDialog1.FileName)) {
    const std::string datei = OpenDialog1.FileName;
    std::string text, fehler;
    // Read before a slot is opened, so a file that cannot be read leaves the open sources as they
    // were.
    if (!quelltextlesen(datei, text, fehler)) {
      melden(fehler);
    } else if (platzoeffnen(dateiname(datei))) {
      quelltextsetzen(std::move(text));
      // Must follow platzoeffnen, which stores the old folder with the previous source; set
      // earlier, that source would get the new folder.
      global::Makropfad = dateiordner(datei);
      if (ansicht.farbenloeschen) ansicht.farbenloeschen();
      Selstart = Quelltext.empty() ? 0 : 1;
      if (ansicht.auswahlanzeigen) ansicht.auswahlanzeigen();
    }
  }
  CheckBox2 = pruefung;
  if (CheckBox2 && Quelltextanzahl > 0) CheckBox2Click();
  Button1Enabled = Quelltextanzahl > 0;
}

void Makroeditor::spbSaveClick() {
  if (Quelltextanzahl == 0) return;
  const std::string& titel = Platz[size_t(Aktiverplatz)].titel;
  std::string vorschlag;
  // "teil.PSQ" suggests "teil", while a source still carrying the default title suggests nothing.
  if (titel != Neuerquelltext) {
    const size_t punkt = titel.find_last_of('.');
    vorschlag = punkt == std::string::npos ? titel : titel.substr(0, punkt);
  }
  SaveDialog1.InitialDir = startordner();
  SaveDialog1.FileName = vorschlag;
  SaveDialog1.Filter = "Quelltext (*.PSQ)|*.PSQ|Makro (*.MAK)|*.MAK";
  SaveDialog1.FilterIndex = 1;
  SaveDialog1.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing;
  if (!SaveDialog1.Execute() || SaveDialog1.FileName.empty()) return;
  // Filter indices count from 1, so 2 is the second type, the macro.
  const bool makro = SaveDialog1.FilterIndex == 2;
  std::string datei = SaveDialog1.FileName;
  // The extension follows the chosen type, so that a compiled macro never
  // lands on a source or a source on a macro.
  const std::string name = dateiname(datei);
  // Looked for in the bare name, so a dot in a folder name is not taken for an extension.
  const size_t punkt = name.find_last_of('.');
  // With macro chosen, "a.psq" becomes "a.MAK"; with source chosen, "a.mak" becomes "a.PSQ"; "a"
  // gets the extension of the type. Any other ending, such as ".txt", is kept.
  const std::string endung = punkt == std::string::npos ? "" : grossbuchstaben(name.substr(punkt));
  if (endung.empty())
    datei += makro ? ".MAK" : ".PSQ";
  else if (makro && (endung == ".PSQ" || endung == ".PSB"))
    datei = datei.substr(0, datei.size() - endung.size()) + ".MAK";
  else if (!makro && endung == ".MAK")
    datei = datei.substr(0, datei.size() - endung.size()) + ".PSQ";
  std::string fehler;
  if (makro) {
    // The macro file is written from Programm, not from the text, so the source is compiled first.
    // Highlighting is not needed for that.
    checksource(true, false);
    if (!makrodateischreiben(datei, Programm, fehler)) return melden(fehler);
  } else {
    if (!quelltextspeichern(datei, Quelltext, fehler)) return melden(fehler);
    // Only saving as a source renames the tab; after saving as a macro the slot still holds the
    // same source.
    Platz[size_t(Aktiverplatz)].titel = dateiname(datei);
  }
  global::Makropfad = dateiordner(datei);
}

void Makroeditor::spbcloseClick() {
  if (Quelltextanzahl == 0) return;
  // Closes the active source without saving its text. The slots behind it move down: with four
  // open and 2 active, 3 and 4 become 2 and 3, and slot 4 is reset. Their stored texts are
  // current, as only the active one has its text elsewhere.
  for (int32_t n = Aktiverplatz; n < Quelltextanzahl; ++n) {
    Quelltextplatz& p = Platz[size_t(n)];
    const Quelltextplatz& naechster = Platz[size_t(n + 1)];
    p.text = naechster.text;
    p.titel = naechster.titel;
    p.ordner = naechster.ordner;
  }
  // Uses the old count, so it must come before the decrement.
  Platz[size_t(Quelltextanzahl)] = {"", "", anfangstitel(Quelltextanzahl), false};
  --Quelltextanzahl;
  spbNewEnabled = spbOpenEnabled = true;
  if (Quelltextanzahl == 0) {
    Quelltextsichtbar = false;
    spbcloseEnabled = false;
    Aktiverplatz = 1;
    quelltextsetzen("");
  } else {
    // After the last tab was closed its left neighbour becomes active; otherwise the number stays
    // and now means the next source.
    if (Aktiverplatz > Quelltextanzahl) Aktiverplatz = Quelltextanzahl;
    platzwiederherstellen(Aktiverplatz);
    if (CheckBox2) checksource(true, true);
  }
  Button1Enabled = Quelltextanzahl > 0;
}

void Makroeditor::PageControl1Change(int32_t platz) {
  // The active slot is ignored too: restoring it would drop the selection for nothing.
  if (platz < 1 || platz > Quelltextanzahl || platz == Aktiverplatz) return;
  // Saved under the old number, so before Aktiverplatz changes.
  platzsichern(Aktiverplatz);
  Aktiverplatz = platz;
  platzwiederherstellen(platz);
  if (CheckBox2) checksource(true, true);
}

// ---- editing ----

void Makroeditor::QuelltextChange(std::string text) {
  Quelltext = std::move(text);
  // Each edit moves the start of the quiet time that Timer1Timer waits for.
  Letzteaenderung = uhr ? uhr() : 0;
  Timer1Enabled = true;
}

void Makroeditor::QuelltextSelectionChange(size_t start, size_t laenge) {
  // Keeps the selection inside the text: with 10 bytes, start 8 and length 5 become 8 and 2.
  Selstart = std::min(start, Quelltext.size());
  Sellength = std::min(laenge, Quelltext.size() - Selstart);
  // During a check the buttons are left alone.
  if (!pruefer.Pruefungaktiv) editknoepfe();
}

void Makroeditor::zeileanzeigen() {
  const size_t bis = std::min(Selstart, Quelltext.size());
  int32_t zeile = 1;
  // Counts the line breaks before the caret, so a caret standing on a break still belongs to the
  // line it ends.
  for (size_t i = 0; i < bis; ++i)
    if (Quelltext[i] == '\n') ++zeile;
  Statuspanel = " Zeile " + std::to_string(zeile);
}

void Makroeditor::editknoepfe() {
  spbCutEnabled = spbCopyEnabled = Sellength > 0;
  // Without a hook to ask, pasting stays disabled.
  spbPasteEnabled = ansicht.zwischenablagehattext && ansicht.zwischenablagehattext();
}

void Makroeditor::Button4Click() {
  if (Edit1.empty()) return;
  // Starts behind the current selection, so repeated clicks step from hit to hit: after one at 10
  // with length 3 the next search begins at 13. With no further hit the selection stays, and the
  // search does not wrap around.
  const size_t ab = Sellength > 0 ? Selstart + Sellength : 0;
  const size_t treffer = textsuchen(Quelltext, Edit1, ab);
  if (treffer == std::string::npos) return;
  Selstart = treffer;
  // The length of the search text is also that of the hit, because suchform keeps byte lengths.
  Sellength = Edit1.size();
  if (ansicht.auswahlanzeigen) ansicht.auswahlanzeigen();
  zeileanzeigen();
}

void Makroeditor::Button12Click() {
  Memo4.clear();
  const std::vector<std::string> zeilen = quelltextzeilen(Quelltext);
  for (size_t i = 0; i < zeilen.size(); ++i) {
    // One break between lines and none after the last. Offsets here can therefore differ from
    // those in Quelltext, so Memo4 has a selection of its own.
    if (i) Memo4 += '\n';
    Memo4 += zeilen[i];
  }
  Memo4Selstart = Memo4Sellength = 0;
  Memo4sichtbar = true;
}

void Makroeditor::Button13Click() { Memo4sichtbar = false; }

void Makroeditor::Button14Click() {
  if (Edit1.empty()) return;
  // The same stepping as in Button4Click, over Memo4 and its own selection.
  const size_t ab = Memo4Sellength > 0 ? Memo4Selstart + Memo4Sellength : 0;
  const size_t treffer = textsuchen(Memo4, Edit1, ab);
  if (treffer == std::string::npos) return;
  Memo4Selstart = treffer;
  Memo4Sellength = Edit1.size();
}

void Makroeditor::Button2Click() {
  const int32_t thema = befehlshilfethema(Befehlauswahl);
  if (thema >= 0) core::dienstaufrufen(core::fensterdienste().hilfezeigen, thema);
}

void Makroeditor::Button9Click() {
  const std::string gesucht = grossbuchstaben(Edit2);
  // Whole names are compared without regard to case, and the first match wins. With no match the
  // marked row stays where it was.
  for (int32_t z = 0; z < Variablenanzahl && size_t(z) < Variablen.size(); ++z)
    if (grossbuchstaben(Variablen[size_t(z)].name) == gesucht) {
      Variablenzeile = z;
      return;
    }
}

void Makroeditor::CheckBox2Click() {
  if (CheckBox2) {
    const uint32_t anfang = uhr ? uhr() : 0;
    const size_t caret = Selstart;
    checksource(true, true);
    // The caret is put back after the check; unlike in Timer1Timer the length of the selection is
    // not.
    Selstart = caret;
    Label10 = sekundentext((uhr ? uhr() : 0) - anfang);
  } else {
    pruefer.pufferleeren();
    if (ansicht.farbenloeschen) ansicht.farbenloeschen();
  }
}

void Makroeditor::Timer1Timer() {
  // Leaves the timer on, so the check is only put off until Makrodatei is empty again.
  if (!Makrodatei.empty()) return;
  const uint32_t jetzt = uhr ? uhr() : 0;
  // The unsigned difference stays right when the tick counter wraps: a change at 4294967290 and a
  // tick at 500 give 506, so the check runs.
  if (jetzt - Letzteaenderung < 501) return;
  if (CheckBox2) {
    const size_t caret = Selstart, laenge = Sellength;
    // Colours only, without compiling. Caret and selection are kept because the user may be in the
    // middle of working.
    checksource(false, true);
    Selstart = caret;
    Sellength = laenge;
  }
  // One check per pause; the next edit switches the timer on again.
  Timer1Enabled = false;
}

void Makroeditor::Timer2Timer() {
  // Switched off before the run resumes, so that one answer resumes it once.
  Timer2Enabled = false;
  Debugmodus = CheckBox1 ? 1 : 0;
  makrolaufstarten(Startquelle::Fortsetzen);
}

void Makroeditor::Button1Click() {
  // Forgets the error line of the previous run.
  Fehlerzeile = 0;
  // "Debugmodus": the balance check first, and the editor stays in sight
  Debugmodus = CheckBox1 ? 1 : 0;
  makrolaufstarten(Startquelle::Laufknopf);
}

void Makroeditor::fehlerstellezeigen() {
  Fehlerzeile = 0;
  // Programmzeilen gives the source line for a position in the program. Lines count from 1, and 0
  // means that no line is known.
  if (Fehlerposition >= 0 && size_t(Fehlerposition) < Programmzeilen.size())
    Fehlerzeile = Programmzeilen[size_t(Fehlerposition)];
  if (Fehlerzeile > 0) {
    // the whole line, as the source shows it now
    size_t anfang = 0;
    for (int32_t z = 1; z < Fehlerzeile && anfang != std::string::npos; ++z) {
      anfang = Quelltext.find('\n', anfang);
      if (anfang != std::string::npos) ++anfang;
    }
    if (anfang != std::string::npos && anfang <= Quelltext.size()) {
      size_t ende = Quelltext.find('\n', anfang);
      if (ende == std::string::npos) ende = Quelltext.size();
      // Leaves the carriage return of a CR LF ending out of the selection.
      if (ende > anfang && Quelltext[ende - 1] == '\r') --ende;
      Selstart = anfang;
      Sellength = ende - anfang;
      if (ansicht.auswahlanzeigen) ansicht.auswahlanzeigen();
    }
    Statuspanel = " Fehler in Zeile " + std::to_string(Fehlerzeile);
  }
  if (ansicht.fehlerstelleanzeigen) ansicht.fehlerstelleanzeigen();
}

// ---- checker and files ----

void Makroeditor::checksource(bool kompilieren, bool hervorheben) {
  // Works on the active source only. The timer asks for colours alone, saving as a macro for
  // compiling alone, and the other callers for both.
  pruefer.pruefen(quelltextzeilen(Quelltext), kompilieren, hervorheben);
}

void Makroeditor::autosave() {
  if (!CheckBox3) return;
  const std::string ordner = startordner();
  const size_t caret = Selstart;
  const int32_t gemerkt = Aktiverplatz;
  const std::string gemerkterordner = global::Makropfad;
  // Brings the active slot up to date, as the loop writes from the slots.
  platzsichern(Aktiverplatz);
  std::string fehler;
  for (int32_t n = 1; n <= Quelltextplaetze; ++n) {
    const Quelltextplatz& p = Platz[size_t(n)];
    // Skips closed slots, whose text is empty, and also sources of a single line.
    if (zeilenzahl(p.text) <= 1) continue;
    std::string f;
    // A failure does not stop the other slots from being saved. Only the first message is kept,
    // and it is shown at the end, when the state has been restored.
    if (!quelltextspeichern(autosavename(ordner, n), p.text, f) && fehler.empty()) fehler = f;
  }
  global::Makropfad = gemerkterordner;
  Aktiverplatz = gemerkt;
  if (CheckBox2 && Quelltextanzahl > 0) checksource(true, true);
  // Limited to the text's length, as the caret is used as an offset into it.
  Selstart = std::min(caret, Quelltext.size());
  Sellength = 0;
  core::dienstaufrufen(makrodienste().pause, 1);
  zeileanzeigen();
  if (!fehler.empty()) melden(fehler);
}

// ---- debug panel ----

std::vector<std::string> Makroeditor::stapelanzeige() const {
  std::vector<std::string> zeilen;
  // INT32_MAX means that no stack texts are outstanding; otherwise stapeltexteschreiben has to run
  // before Stack is read.
  if (Stapeloffenab != INT32_MAX) stapeltexteschreiben();
  // Entries at or above Stackzeiger are not part of the current stack and are left out.
  for (int32_t i = 0; i < Stackzeiger && size_t(i) < Stack.size(); ++i) zeilen.push_back(Stack[size_t(i)]);
  return zeilen;
}

std::vector<std::pair<std::string, std::string>> Makroeditor::variablenanzeige() const {
  std::vector<std::pair<std::string, std::string>> zeilen;
  // Variablenanzahl says how many variables are in use; the size check keeps the loop inside the
  // table.
  for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i)
    zeilen.emplace_back(Variablen[size_t(i)].name, Variablen[size_t(i)].wert);
  return zeilen;
}

}  // namespace kv::macro
