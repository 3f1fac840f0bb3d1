#include "macro/maschine.h"

#include <unordered_set>

namespace kv::macro {

namespace {

// Row index of the variable table by lower-case name.
std::unordered_map<std::string, int32_t>& verzeichnis() {
  static std::unordered_map<std::string, int32_t> v;
  return v;
}

}  // namespace

void push(std::string text) {
  stapelzeile(Stackzeiger) = std::move(text);
  ++Stackzeiger;
}

std::string& stapelzeile(int32_t i) {
  if (i < 0) i = 0;
  if (size_t(i) >= Stack.size()) Stack.resize(std::max<size_t>(size_t(i) + 1, Stack.size() * 2 + 16));
  return Stack[size_t(i)];
}

std::string kleinbuchstaben(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string grossbuchstaben(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

int32_t variablenzeile(std::string_view name) {
  if (Variablenanzahl == 0) return -1;
  auto& v = verzeichnis();
  auto it = v.find(kleinbuchstaben(name));
  return it == v.end() ? -1 : it->second;
}

bool variablenwert(std::string_view name, std::string& wert) {
  int32_t z = variablenzeile(name);
  if (z < 0 || size_t(z) >= Variablen.size()) return false;
  wert = Variablen[size_t(z)].wert;
  return true;
}

void variablesetzen(std::string_view name, std::string wert) {
  std::string klein = kleinbuchstaben(name);
  int32_t z = variablenzeile(klein);
  if (z >= 0) {
    Variablen[size_t(z)].name = klein;
    Variablen[size_t(z)].wert = std::move(wert);
    return;
  }
  z = Variablenanzahl;
  if (size_t(z) >= Variablen.size()) Variablen.resize(size_t(z) + 50);
  Variablen[size_t(z)] = {klein, std::move(wert)};
  verzeichnis().emplace(klein, z);
  ++Variablenanzahl;
}

void variablenleeren() {
  for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i) Variablen[size_t(i)] = {};
  Variablenanzahl = 0;
  verzeichnis().clear();
}

void variablenverzeichnisbauen() {
  auto& v = verzeichnis();
  v.clear();
  for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i)
    v.emplace(Variablen[size_t(i)].name, i);  // the first row of a name wins
}

void systemvariablesetzen(int32_t zeile, std::string wert) {
  if (zeile < 0) return;
  if (size_t(zeile) >= Variablen.size()) Variablen.resize(size_t(zeile) + 50);
  Variablen[size_t(zeile)].wert = std::move(wert);
}

const std::vector<std::string>& befehlsliste() {
  static const std::vector<std::string> liste = {
    "!", "%", "{", "}", "ABS", "ACOS", "ADD", "ALERT", "AND", "ANGLE", "ARC", "ARCN", "AREA", "ASIN", "ATN",
    "BEGINDIALOG", "BEGINFRAME", "BEGINGROUP", "BEGINPAINT", "BEGINPANEL", "BOX", "BUTTON", "CALL",
    "CHECKAREA", "CHECKBOX", "CHECKLINE", "CIRCLE", "CLEAR", "CLOSEPATH", "CMYCOLOR", "COMBOBOX", "COS",
    "CREATELAYER", "CREATEMASK", "CREATESUBLAYER", "CREATESYMLIST", "CURVETO", "DEC", "DEF", "DEFAULTEDIT",
    "DISTANCE", "DIV", "DUP", "EDIT", "ELLIPSE", "ELSE", "ENDDIALOG", "ENDFRAME", "ENDGROUP", "ENDIF",
    "ENDLIVEDIALOG", "ENDPAINT", "ENDPANEL", "EQ", "EQV", "EVEN", "EXCH", "EXIT", "FBOX", "FCIRCLE",
    "FCURVETO", "FELLIPSE", "FILECLOSE", "FILEOPEN", "FILEREAD", "FILEWRITE", "FINDPEN", "FORMAT",
    "FSECTION", "FSPLINE", "GE", "GETARC", "GETCELL", "GETCURSOR", "GETCURSORBOX", "GETCURSORMOVE",
    "GETCURSORPLUS", "GETDATE", "GETFKEY", "GETLAYERVISIBLE", "GETLINE", "GETLISTINFO", "GETPINFO",
    "GETSUBLAYERVISIBLE", "GETSYMBOL", "GETSYMINFO", "GETTIME", "GETVALUE", "GRIDCLEAR", "GRIDDIM", "GT",
    "HELPBUTTON", "HIDEHINT", "HLSCOLOR", "IDIV", "IF", "IMAGE", "IMAGEBUTTON", "IMAGELISTBOX", "INC",
    "INCLUDE", "INFO", "INFOBOX", "INPUT", "INT", "ISCHANGED", "ISFOCUSED", "ISTEXT", "LABEL", "LE",
    "LEFTSTR", "LENGTH", "LINETO", "LISTBOX", "LIVEBUTTON", "LOADSYM", "LOG", "LOG10", "LOG2", "LT", "MAX",
    "MEASURE", "MEASURELINE", "MIDSTR", "MIN", "MOD", "MOVESYMBOL", "MOVETO", "MUL", "MULTIDUP", "NE", "NEG",
    "NEWPAGE", "NEWUNDO", "NOT", "ODD", "OR", "PAINTBOX", "PBCLEAR", "PICTURE", "PIE", "POINT", "POLYLINE",
    "POP", "POS", "POWER", "QUESTION", "RADIOBUTTON", "RADIOGROUP", "RAREA", "RBOX", "RCURVETO", "RETURN",
    "RFBOX", "RFCURVETO", "RFSECTION", "RFSPLINE", "RGBCOLOR", "RIGHTSTR", "RING", "RINGPART", "RLINETO",
    "RMOVETO", "RND", "ROTATE", "ROUND", "RPOINT", "RPOLYLINE", "RRINGPART", "RSECTION", "RSPLINE",
    "RUNFILE", "SCALEFONT", "SECTION", "SETALIAS", "SETBORDER", "SETBORDERCOLOR", "SETCELL", "SETCOLWIDTH",
    "SETDASH", "SETDEFAULT", "SETDIALOGCOLOR", "SETELEMENTCOLOR", "SETELEMENTENABLED", "SETELEMENTFONT",
    "SETELEMENTVISIBLE", "SETFONT", "SETFORMAT", "SETGRAY", "SETHINT", "SETLAYERUNIT", "SETLAYERVISIBLE",
    "SETMASK", "SETMASPOS", "SETMASPROFILE", "SETMULTICOLOR", "SETPAGE", "SETPAGESIZE", "SETPATTERN",
    "SETPEN", "SETPOINT", "SETSPINEDIT", "SETSUBLAYERVISIBLE", "SETSYMINFO", "SETSYMMASK", "SETTEXTSTYLE",
    "SETTRANS", "SETVALUE", "SETZEROPOINT", "SHOW", "SHOWBLOCK", "SHOWHINT", "SHOWLIVEDIALOG", "SIN",
    "SPINEDIT", "SPLINE", "SQR", "STRADD", "STRADDASC", "STRADDV", "STRINGGRID", "SUB", "TAN", "TEXTROTATE",
    "TEXTWIDTH", "TIMER", "XOR"};
  return liste;
}

bool istbefehl(std::string_view wort) {
  static const std::unordered_set<std::string> verzeichnis = [] {
    std::unordered_set<std::string> s(befehlsliste().begin(), befehlsliste().end());
    s.insert("UNDO");
    s.insert("ZEZOZOVIDA");
    return s;
  }();
  return verzeichnis.count(grossbuchstaben(wort)) != 0;
}

}  // namespace kv::macro

#include "macro/makrodienste.h"

namespace kv::macro {

Makrodienste& makrodienste() {
  static Makrodienste d;
  return d;
}

}  // namespace kv::macro
