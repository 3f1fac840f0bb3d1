#include "macro/maschine.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "core/global.h"
#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrofehler.h"
#include "macro/makrozustand.h"

namespace kv::macro {

namespace {

// Writes a finite, non-zero number in the general format without building
// temporary texts: 18 significant digits of the binary value, rounded half
// away from zero to 15, trailing zeros dropped; fixed notation for decimal
// exponents -5 to 14, otherwise mantissa, "E" and exponent.
void allgemeinschreiben(double w, std::string& ziel) {
  char roh[40];
  const auto r = std::to_chars(roh, roh + sizeof roh, std::fabs(w), std::chars_format::scientific, 17);
  char ziffern[20];
  int n = 0;
  const char* p = roh;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') ziffern[n++] = *p;
  int exponent = 0;
  if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
  constexpr int stellen = 15;
  if (n > stellen) {
    const bool auf = ziffern[stellen] >= '5';
    n = stellen;
    if (auf) {
      int i = n - 1;
      while (i >= 0 && ziffern[i] == '9') ziffern[i--] = '0';
      if (i >= 0) {
        ++ziffern[i];
      } else {
        for (int k = n; k > 0; --k) ziffern[k] = ziffern[k - 1];
        ziffern[0] = '1';
        ++n;
        ++exponent;
      }
    }
  }
  while (n > 0 && ziffern[n - 1] == '0') --n;
  const char trenner = core::dezimaltrennzeichen();
  char aus[48];
  int a = 0;
  if (w < 0) aus[a++] = '-';
  if (exponent >= -5 && exponent < stellen) {
    if (exponent >= 0) {
      for (int k = 0; k <= exponent; ++k) aus[a++] = k < n ? ziffern[k] : '0';
      if (n > exponent + 1) {
        aus[a++] = trenner;
        for (int k = exponent + 1; k < n; ++k) aus[a++] = ziffern[k];
      }
    } else {
      aus[a++] = '0';
      aus[a++] = trenner;
      for (int k = 0; k < -exponent - 1; ++k) aus[a++] = '0';
      for (int k = 0; k < n; ++k) aus[a++] = ziffern[k];
    }
  } else {
    aus[a++] = ziffern[0];
    if (n > 1) {
      aus[a++] = trenner;
      for (int k = 1; k < n; ++k) aus[a++] = ziffern[k];
    }
    aus[a++] = 'E';
    if (exponent < 0) aus[a++] = '-';
    const auto e = std::to_chars(aus + a, aus + sizeof aus, exponent < 0 ? -exponent : exponent);
    a = int(e.ptr - aus);
  }
  ziel.assign(aus, size_t(a));
}

}  // namespace

// As zahltext, with short cuts for whole numbers below 10^15 (plain digits
// in the general format) and other finite numbers.
void zahlschreiben(double w, std::string& ziel) {
  if (w != 0 && std::fabs(w) < 1e15 && w == std::trunc(w)) {
    char puffer[24];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, int64_t(w));
    ziel.assign(puffer, ende);
    return;
  }
  if (w != 0 && std::isfinite(w)) {
    allgemeinschreiben(w, ziel);
    return;
  }
  ziel = zahltext(w);
}

namespace {

// Row index of the variable table by lower-case name.
std::unordered_map<std::string, int32_t>& verzeichnis() {
  static std::unordered_map<std::string, int32_t> v;
  return v;
}

}  // namespace

void push(std::string text) {
  if (Stackzeiger >= Stapelgrenze) {
    if (Makroabbruch == 0) psfehler(39, laufenderBefehl.empty() ? std::string(text) : laufenderBefehl);
    return;
  }
  stapelzeile(Stackzeiger) = std::move(text);
  ++Stackzeiger;
}

std::string& stapelzeileroh(int32_t i) {
  if (i < 0) i = 0;
  if (size_t(i) >= Stack.size()) {
    // doubling, but not far beyond the stack limit
    const size_t grenze = std::max<size_t>(size_t(i) + 1, size_t(std::max(Stapelgrenze, 0)) + 1);
    Stack.resize(std::min(std::max<size_t>(size_t(i) + 1, Stack.size() * 2 + 16), grenze));
  }
  if (Stapelzahlen.size() != Stack.size()) Stapelzahlen.resize(Stack.size());
  return Stack[size_t(i)];
}

std::string& stapelzeile(int32_t i) {
  stapelfreigeben();
  return stapelzeileroh(i);
}

void stapeltexteschreiben() {
  const int32_t bis = std::min<int64_t>(Stackzeiger, int64_t(std::min(Stack.size(), Stapelzahlen.size())));
  for (int32_t i = std::max(Stapeloffenab, 0); i < bis; ++i) {
    Stapelzahl& z = Stapelzahlen[size_t(i)];
    if (!z.offen) continue;
    z.offen = false;
    zahlschreiben(z.wert, Stack[size_t(i)]);
  }
  Stapeloffenab = INT32_MAX;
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

int32_t variablenzeilenklein(const std::string& kleinname) {
  if (Variablenanzahl == 0) return -1;
  auto& v = verzeichnis();
  auto it = v.find(kleinname);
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
  ++Variablengeneration;
}

void variablenleeren() {
  for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i) Variablen[size_t(i)] = {};
  Variablenanzahl = 0;
  verzeichnis().clear();
  ++Variablengeneration;
}

void variablenverzeichnisbauen() {
  auto& v = verzeichnis();
  v.clear();
  for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i)
    v.emplace(Variablen[size_t(i)].name, i);  // the first row of a name wins
  ++Variablengeneration;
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

namespace {

std::vector<void (*)()>& frischlaufhakenliste() {
  static std::vector<void (*)()> h;
  return h;
}

// The system variables from row 49 on: the print-form and file settings.
struct Vorgabe {
  const char* name;
  const char* wert;
};
constexpr Vorgabe Druckformvorgaben[] = {
  {"qs_projektname", ""}, {"qs_seitenkopf", ""}, {"qs_seitenkopftext1", ""}, {"qs_seitenkopftext2", ""},
  {"qs_schriftart1", "Arial"}, {"qs_schriftart2", "Arial"}, {"qs_unterstrichen1", "0"},
  {"qs_unterstrichen2", "0"}, {"qs_schriftgroesse1", "3"}, {"qs_schriftgroesse2", "3"}, {"qs_fett1", "0"},
  {"qs_fett2", "0"}, {"qs_kursiv1", "0"}, {"qs_kursiv2", "0"}, {"qs_grafikdruck", "0"}, {"qs_kopflogo", ""},
  {"qs_position", "1"}, {"qs_datum", ""}, {"qs_postext", ""}, {"qs_pfad", ""}, {"qs_lseite", "0"},
  {"qs_vorbemerkung1", ""}, {"qs_vorbemerkung2", ""}, {"qs_vorbemerkung3", ""}, {"qs_datenflag", "0"},
  {"qs_bemerkungflag", "0"}, {"qs_fusszeile", "0"}, {"qs_seitenzahldruck", "0"}, {"qs_grafikdruck2", "0"},
  {"qs_programmdruck", "0"}, {"qs_blattseitenflag", "0"}, {"qs_suffix", "0"}, {"qs_datumdruck", "1"},
  {"qs_ppinkopf", "1"}, {"qs_aenderung", "0"}, {"qs_norm", "0"}, {"qs_schlussbemerkung1", ""},
  {"qs_schlussbemerkung2", ""}, {"qs_schlussbemerkung3", ""}, {"qs_schlussbemerkung4", ""},
  {"qs_schlussbemerkung5", ""}, {"qs_schlussbemerkung6", ""}, {"qs_schlussbemerkung7", ""},
  {"qs_schlussbemerkung8", ""}, {"qs_neu", ""}, {"qs_ende", ""}, {"qs_langausdruck", "0"},
  {"qs_druckoption", "0"}, {"qs_gedruckt", "0"}, {"qs_noprint", "0"}, {"qs_userformat", "0"},
  {"qs_userwidth", "210"}, {"qs_userheight", "297"}, {"qs_usersettings", "0"}, {"qs_usermasstab", "10"},
  {"qs_usermas", "0"}, {"qs_toobig", "0"}, {"qs_printalerttext1", "Zeichnung passt nicht aufs Blatt"},
  {"qs_printalerttext2", ""}, {"qs_noprinttext", "Fehler in der Konstruktion, bitte überprüfen"},
  {"qs_oberkante", "297"}, {"", ""}, {"qs_unterkante", "0"}};
static_assert(std::size(Druckformvorgaben) == 63);

std::string farbanteil(int32_t farbe, int schiebung) {
  return std::to_string((uint32_t(farbe) >> schiebung) & 0xFFu);
}

}  // namespace

const std::vector<void (*)()>& frischlaufhaken() { return frischlaufhakenliste(); }

void frischlaufhakenregistrieren(void (*haken)()) {
  auto& h = frischlaufhakenliste();
  for (auto* vorhanden : h)
    if (vorhanden == haken) return;
  h.push_back(haken);
}

const std::vector<std::string>& systemvariablennamen() {
  static const std::vector<std::string> namen = [] {
    std::vector<std::string> n = {
      "workb", "workh", "pi", "e", "cursorx", "cursory", "mousebutton", "paperleft", "paperright", "papertop",
      "paperbottom", "maßstab", "einheit", "umrfaktor", "linex1", "liney1", "linex2", "liney2", "linewidth",
      "linestyle", "linered", "linegreen", "lineblue", "arcxm", "arcym", "arcrx", "arcry", "arcw1", "arcw2",
      "arcw3", "arcwidth", "arcstyle", "acred", "arcgreen", "arcblue", "progpath", "plred", "plgreen", "plblue",
      "prred", "prgreen", "prblue", "fkey", "subroutine", "qsavename", "qloadname", "qextension", "rtfflag",
      "printflag"};
    for (const auto& v : Druckformvorgaben) n.emplace_back(v.name);
    return n;
  }();
  return namen;
}

void stapelleeren() {
  for (int32_t i = 0; i <= Stackzeiger && size_t(i) < Stack.size(); ++i) Stack[size_t(i)].clear();
  for (int32_t i = 0; i <= Stackzeiger && size_t(i) < Stapelzahlen.size(); ++i) Stapelzahlen[size_t(i)] = {};
  Stapeloffenab = INT32_MAX;
  ++Stapelstand;
  Stackzeiger = 0;
}

void frischerlauf() {
  using namespace kv::global;
  // stack and variables
  stapelleeren();
  variablenleeren();
  // counters and control stacks
  Programmzeiger = 0;
  Schleifentiefe = 0;
  Aufruftiefe = 0;
  IFebene = 0;
  IFzielebene = 0;
  Undoschrittoffen = 0;
  letzterBefehl.clear();
  makrozustandzuruecksetzen();
  for (auto* haken : frischlaufhaken()) haken();
  Lasteinzugsdatei.clear();
  Projektdatenerfasst = 0;
  for (auto& n : Unterprogrammnamen) n.clear();
  for (auto& n : Labelnamen) n.clear();
  Labelpositionen.fill(0);
  Labelanzahl = 0;
  Unterprogrammtiefe = 0;

  // the system variables in their fixed rows
  const double s = befehlsmassstabberechnen();
  const double f = Einheitenfaktor;
  auto zahl = [](double w) { return std::isfinite(w) ? zahltext(w) : std::string("0"); };
  std::vector<std::string> werte(112);
  werte[Zeile_workb] = zahl(Blattbreite * f * s);
  werte[Zeile_workh] = zahl(Blatthoehe * f * s);
  werte[Zeile_pi] = zahl(std::numbers::pi);
  werte[Zeile_e] = zahl(std::numbers::e);
  werte[Zeile_paperleft] = zahl((Blattx - Bezugspunktx) * f * s);
  werte[Zeile_paperright] = zahl((Blattx + Blattbreite - Bezugspunktx) * f * s);
  werte[Zeile_papertop] = zahl((Bezugspunkty - Blatty) * f * s);
  werte[Zeile_paperbottom] = zahl((Bezugspunkty - Blatty - Blatthoehe) * f * s);
  werte[Zeile_massstab] = zahl(s);
  werte[Zeile_einheit] = Einheitentext;
  werte[Zeile_umrfaktor] = zahl(f);
  for (int32_t z : {Zeile_cursorx, Zeile_cursory, Zeile_mousebutton, Zeile_fkey}) werte[size_t(z)] = '0';
  for (int32_t z = Zeile_linex1; z <= Zeile_arcblue; ++z) werte[size_t(z)] = '0';
  werte[Zeile_progpath] = Programmpfad;
  werte[Zeile_plred] = farbanteil(Zeichenfarbe, 0);
  werte[Zeile_plgreen] = farbanteil(Zeichenfarbe, 8);
  werte[Zeile_plblue] = farbanteil(Zeichenfarbe, 16);
  werte[Zeile_prred] = farbanteil(Zweitfarbe, 0);
  werte[Zeile_prgreen] = farbanteil(Zweitfarbe, 8);
  werte[Zeile_prblue] = farbanteil(Zweitfarbe, 16);
  werte[Zeile_subroutine] = "no";
  werte[Zeile_rtfflag] = "0";
  werte[Zeile_printflag] = "0";
  for (size_t i = 0; i < std::size(Druckformvorgaben); ++i) werte[49 + i] = Druckformvorgaben[i].wert;

  const auto& namen = systemvariablennamen();
  if (Variablen.size() < 200) Variablen.resize(200);
  for (size_t i = 0; i < 112; ++i) Variablen[i] = {namen[i], std::move(werte[i])};
  Variablen[112] = {};
  Variablenanzahl = 112;
  variablenverzeichnisbauen();
}

bool einheitsetzen(std::string_view name) {
  struct Einheit {
    const char* name;
    uint8_t code;
    double faktor;
    const char* text;
  };
  static constexpr Einheit einheiten[] = {
    {"mm", 1, 1, "mm"},           {"cm", 2, 0.1, "cm"},          {"m", 3, 0.001, "m"},
    {"km", 4, 0.000001, "km"},    {"inch", 5, 0.03937, "in"},    {"feet", 6, 0.0032786, "ft"},
    {"yard", 7, 0.001094, "yd"},  {"miles", 8, 0.0000005399568, "mls"}};
  const std::string klein = kleinbuchstaben(name);
  for (const auto& e : einheiten) {
    if (klein != e.name) continue;
    global::Masseinheit = e.code;
    global::Einheitenfaktor = e.faktor;
    global::Einheitentext = e.text;
    return true;
  }
  return false;
}

void befehl_def() {
  if (Stackzeiger < 2) {
    psfehler(1, "DEF");
    return;
  }
  std::string name = stapelzeile(Stackzeiger - 2);
  if (!name.empty() && name[0] == '/') name.erase(0, 1);
  if (name.find_first_not_of("0123456789") == std::string::npos) {
    psfehler(37, name);
    return;
  }
  const std::string klein = kleinbuchstaben(name);
  const std::string& wert = stapelzeile(Stackzeiger - 1);
  if (klein == "einheit" && einheitsetzen(wert)) systemvariablesetzen(Zeile_umrfaktor, zahltext(global::Einheitenfaktor));
  variablesetzen(klein, wert);
  Stackzeiger -= 2;
}

}  // namespace kv::macro

#include "macro/makrodienste.h"

namespace kv::macro {

Makrodienste& makrodienste() {
  static Makrodienste d;
  return d;
}

}  // namespace kv::macro
