#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <vector>

#include "core/global.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrodateien.h"
#include "macro/makrodateikanaele.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/makrozeichnen.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "macro/quelltext.h"
#include "macro/unterstuetzung.h"
#include "macro/warten.h"

namespace kv::macro {

namespace {

// What an item is, worked out once per run so that the step loop neither
// upper-cases nor looks words up again.
enum class Art : uint8_t {
  Operand,       // pushed, or replaced by the value of the variable of its name
  Indexoperand,  // with "[name]": the index is resolved at every step
  Add, Sub, Mul, Div, Moveto, Lineto, Schleifenanfang, Schleifenende, Def,
  Befehl,        // any other command word: the executor
};

struct Klasse {
  Art art = Art::Operand;
  bool ende = false;             // the step loop stops before this item
  bool kennung = false;          // contains the string marker
  std::string klein;             // lower-case item (operands: the variable name)
  std::string gepusht;           // the text pushed when it is no variable
  uint64_t generation = ~uint64_t(0);
  int32_t zeile = -1;            // cached variable row for `generation`
};

std::vector<Klasse> Klassen;
const std::string* Klassendaten = nullptr;
bool Klassenungueltig = true;

// Removes the first three characters (the string marker when it leads).
std::string ohnekennung(const std::string& item) {
  size_t i = 0;
  for (int zeichen = 0; zeichen < 3 && i < item.size(); ++zeichen) {
    ++i;
    while (i < item.size() && (static_cast<unsigned char>(item[i]) & 0xC0) == 0x80) ++i;
  }
  return item.substr(i);
}

Art befehlsart(const std::string& gross) {
  if (gross == "ADD") return Art::Add;
  if (gross == "SUB") return Art::Sub;
  if (gross == "MUL") return Art::Mul;
  if (gross == "DIV") return Art::Div;
  if (gross == "MOVETO") return Art::Moveto;
  if (gross == "LINETO") return Art::Lineto;
  if (gross == "{") return Art::Schleifenanfang;
  if (gross == "}") return Art::Schleifenende;
  if (gross == "DEF") return Art::Def;
  return Art::Befehl;
}

Klasse einordnen(const std::string& item) {
  Klasse k;
  k.ende = programmende(item);
  if (istbefehl(item)) {
    const std::string gross = grossbuchstaben(item);
    k.art = befehlsart(gross);
    return k;
  }
  const size_t auf = item.find('['), zu = item.find(']');
  k.art = (auf != std::string::npos && zu != std::string::npos && auf < zu) ? Art::Indexoperand : Art::Operand;
  k.klein = kleinbuchstaben(item);
  k.kennung = item.find(Zeichenkettenkennung) != std::string::npos;
  k.gepusht = k.kennung ? ohnekennung(item) : item;
  return k;
}

void klassenbauen() {
  Klassen.clear();
  Klassen.reserve(Programm.size());
  for (const auto& item : Programm) Klassen.push_back(einordnen(item));
  Klassendaten = Programm.data();
  Klassenungueltig = false;
}

const Klasse* klassenachbau(int32_t position);

// The classification of an item; rebuilt when the program list was replaced
// or grew (INCLUDE). The check of a current table comes first and is all a
// step of a running loop pays.
inline const Klasse* klasse(int32_t position) {
  if (!Klassenungueltig && Klassendaten == Programm.data() && Klassen.size() == Programm.size()) [[likely]] {
    if (position < 0 || size_t(position) >= Klassen.size()) return nullptr;
    return &Klassen[size_t(position)];
  }
  return klassenachbau(position);
}

const Klasse* klassenachbau(int32_t position) {
  if (Klassenungueltig || Klassen.size() != Programm.size() || Klassendaten != Programm.data()) {
    if (!Klassenungueltig && Klassendaten == Programm.data() && Klassen.size() < Programm.size()) {
      for (size_t i = Klassen.size(); i < Programm.size(); ++i) Klassen.push_back(einordnen(Programm[i]));
    } else {
      klassenbauen();
    }
  }
  if (position < 0 || size_t(position) >= Klassen.size()) return nullptr;
  return &Klassen[size_t(position)];
}

// Row i of the stack; rows the vector already holds without the call.
inline std::string& stapelzeileschnell(int32_t i) {
  if (i >= 0 && size_t(i) < Stack.size()) [[likely]]
    return Stack[size_t(i)];
  return stapelzeile(i);
}

// Pushes a text, copying into the row's own storage.
void schiebe(const std::string& text) {
  if (Stackzeiger >= Stapelgrenze) {
    if (Makroabbruch == 0) psfehler(39, text);
    return;
  }
  stapelzeileschnell(Stackzeiger) = text;
  ++Stackzeiger;
}

// Reads a number the way textzuzahl does, with a short cut for plain
// integers of at most 15 digits (exact in a double either way).
double zahl(const std::string& t) {
  const size_t n = t.size();
  if (n != 0 && n <= 16) {
    size_t i = t[0] == '-' ? 1 : 0;
    if (i < n && n - i <= 15) {
      int64_t w = 0;
      size_t k = i;
      for (; k < n; ++k) {
        const unsigned d = unsigned(t[k]) - '0';
        if (d > 9) break;
        w = w * 10 + d;
      }
      if (k == n) return i ? -double(w) : double(w);
    }
  }
  // as textzuzahl: the first foreign separator becomes the user's one
  static std::string puffer;
  if (t.empty()) return 0;
  const char trenner = core::dezimaltrennzeichen();
  const char fremd = trenner == ',' ? '.' : ',';
  const size_t p = t.find(fremd);
  if (p == std::string::npos) return core::standardzahl(t);
  puffer.assign(t);
  puffer[p] = trenner;
  return core::standardzahl(puffer);
}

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

// Writes a result as zahltext does, with short cuts for whole numbers below
// 10^15 (plain digits in the general format) and other finite numbers.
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

enum class Rechenart { plus, minus, mal, durch };

void rechnen(Rechenart art, const char* name) {
  if (Stackzeiger < 2) {
    psfehler(1, name);
    return;
  }
  std::string& a = stapelzeileschnell(Stackzeiger - 2);
  std::string& b = stapelzeileschnell(Stackzeiger - 1);
  if (art == Rechenart::durch && b == "0") {
    psfehler(9, name);
    return;
  }
  try {
    const double x = zahl(a), y = zahl(b);
    double r = 0;
    switch (art) {
      case Rechenart::plus: r = x + y; break;
      case Rechenart::minus: r = x - y; break;
      case Rechenart::mal: r = x * y; break;
      case Rechenart::durch:
        if (y == 0) throw core::Konvertierungsfehler("Division durch 0");
        r = x / y;
        break;
    }
    if (!std::isfinite(r)) throw core::Konvertierungsfehler("Zahl außerhalb des Bereichs");
    zahlschreiben(r, a);
  } catch (const std::exception&) {
    if (art != Rechenart::minus) {
      Fehleroperand1 = a;
      Fehleroperand2 = b;
      psfehler(97, name);
      return;
    }
    a = "1";  // SUB of texts that are no numbers gives 1
  }
  b.clear();
  --Stackzeiger;
}

template <class Zeichnen>
void punktbefehl(const char* name, Zeichnen zeichnen) {
  if (Stackzeiger < 2) {
    psfehler(1, name);
    return;
  }
  const std::string& a = stapelzeile(Stackzeiger - 2);
  const std::string& b = stapelzeile(Stackzeiger - 1);
  try {
    zeichnen(zahl(a), zahl(b));
  } catch (const std::exception&) {
    Fehleroperand1 = a;
    Fehleroperand2 = b;
    psfehler(97, name);
    return;
  }
  Stackzeiger -= 2;
}

// Pushes an operand item: index substitution, variable value, string marker.
void operandschieben(int32_t position, Klasse& k) {
  if (k.art == Art::Indexoperand) {
    std::string item = Programm[size_t(position)];
    const size_t auf = item.find('['), zu = item.find(']');
    const std::string index = kleinbuchstaben(std::string_view(item).substr(auf + 1, zu - auf - 1));
    for (int32_t z = 0; z < Variablenanzahl && size_t(z) < Variablen.size(); ++z) {
      if (Variablen[size_t(z)].name != index) continue;
      item = item.substr(0, auf + 1) + Variablen[size_t(z)].wert + "]";
      break;
    }
    std::string wert;
    if (Variablenanzahl != 0 && variablenwert(item, wert)) {
      schiebe(wert);
      return;
    }
    schiebe(item.find(Zeichenkettenkennung) != std::string::npos ? ohnekennung(item) : item);
    return;
  }
  if (Variablenanzahl != 0) {
    if (k.generation != Variablengeneration) {
      k.zeile = variablenzeilenklein(k.klein);
      k.generation = Variablengeneration;
    }
    if (k.zeile >= 0 && size_t(k.zeile) < Variablen.size()) {
      schiebe(Variablen[size_t(k.zeile)].wert);
      return;
    }
  }
  schiebe(k.gepusht);
}

std::chrono::steady_clock::time_point Laufbeginn;
int32_t Gesicherterzweitfarbe = 0;
bool Zweitfarbegesichert = false;
int64_t Schrittzaehler = 0;

std::string laufzeit() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Laufbeginn).count();
  return zahltext(std::round(double(ms) / 10) / 100) + " s";
}

bool gleichgross(const std::string& item, std::string_view wort) {
  if (item.size() != wort.size()) return false;
  for (size_t i = 0; i < item.size(); ++i) {
    char c = item[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != wort[i]) return false;
  }
  return true;
}

// The debug mode's balance check of the whole program.
void bilanzpruefen() {
  Bilanz b;
  for (const auto& item : Programm) {
    if (gleichgross(item, "IF")) ++b.ifs;
    if (gleichgross(item, "ENDIF")) ++b.endifs;
    if (item.size() > 1 && item[0] == '/') ++b.variablen;
    if (gleichgross(item, "DEF")) ++b.defs;
    if (item == "{") ++b.auf;
    if (item == "}") ++b.zu;
  }
  Letztebilanz = b;
  auto warnen = [](const char* text) {
    if (Warnbox) Warnbox(text);
    Makroabbruch = 1;
  };
  if (b.ifs != b.endifs) warnen("Fehler: unterschiedliche Anzahl IF und ENDIF");
  if (b.variablen != b.defs) warnen("Fehler: unterschiedliche Anzahl /var und DEF");
  if (b.auf != b.zu) warnen("Fehler: unterschiedliche Anzahl { und }");
}

void laufende() {
  using namespace kv::global;
  auto& d = makrodienste();
  makrodateienschliessen();
  if (d.hinweispanelverbergen) d.hinweispanelverbergen();
  if (d.panelmodusaus) d.panelmodusaus();
  if (d.makropanel) d.makropanel(false);
  if (!gesicherterMakropfad.empty()) {
    Makropfad = gesicherterMakropfad;
    gesicherterMakropfad.clear();
  }
  if (Debugmodus == 0 && Makrodatei.empty() && d.editorzurueck) d.editorzurueck();
  if (!Makrodatei.empty()) {
    Programm = Programmbackup;
    Programmlaenge = int32_t(Programm.size());
    programmgeaendert();
    for (int32_t i = 0; i <= Stackzeiger && size_t(i) < Stack.size(); ++i) Stack[size_t(i)].clear();
    Stackzeiger = 0;
    variablenleeren();
  }
}

}  // namespace

bool programmende(const std::string& item) {
  const size_t p = item.find('#');
  return item.empty() || (p != std::string::npos && p + 1 == item.size());
}

void programmgeaendert() { Klassenungueltig = true; }

void befehl_add() { rechnen(Rechenart::plus, "ADD"); }
void befehl_sub() { rechnen(Rechenart::minus, "SUB"); }
void befehl_mul() { rechnen(Rechenart::mal, "MUL"); }
void befehl_div() { rechnen(Rechenart::durch, "DIV"); }
void befehl_moveto() { punktbefehl("MOVETO", [](double x, double y) { makromoveto(x, y); }); }
void befehl_lineto() { punktbefehl("LINETO", [](double x, double y) { makrolineto(x, y); }); }

void befehl_schleifenanfang() {
  if (Stackzeiger < 1) {
    psfehler(1, "{");
    return;
  }
  const std::string& text = stapelzeile(Stackzeiger - 1);
  int32_t anzahl = 0;
  try {
    anzahl = core::standardganzzahl(text);
  } catch (const std::exception&) {
    Fehleroperand1 = text;
    Fehleroperand2.clear();
    psfehler(97, "{");
    return;
  }
  if (Schleifentiefe >= Steuerstapelgroesse) {
    psfehler(40, "{");
    return;
  }
  ++Schleifentiefe;
  Schleifenstapel[size_t(Schleifentiefe)] = {Programmzeiger, anzahl, 0};
  --Stackzeiger;
}

void befehl_schleifenende() {
  if (Schleifentiefe < 1) {
    psfehler(11, "}");
    return;
  }
  Schleifenrahmen& r = Schleifenstapel[size_t(Schleifentiefe)];
  ++r.durchlauf;
  if (r.durchlauf >= r.anzahl || Makroabbruch == 1)
    --Schleifentiefe;
  else
    Programmzeiger = r.anfang;
}

void befehlinterpretieren(int32_t position) {
  global::Makrorahmenmodus = 0;
  Klasse* k = const_cast<Klasse*>(klasse(position));
  if (!k) {  // beyond the list: an empty item
    schiebe(std::string());
    return;
  }
  if (k->art == Art::Operand || k->art == Art::Indexoperand) {
    operandschieben(position, *k);
    return;
  }
  const std::string& item = Programm[size_t(position)];
  aktuellerBefehl = item;
  switch (k->art) {
    case Art::Add: befehl_add(); break;
    case Art::Sub: befehl_sub(); break;
    case Art::Mul: befehl_mul(); break;
    case Art::Div: befehl_div(); break;
    case Art::Moveto: befehl_moveto(); break;
    case Art::Lineto: befehl_lineto(); break;
    case Art::Schleifenanfang: befehl_schleifenanfang(); break;
    case Art::Schleifenende: befehl_schleifenende(); break;
    case Art::Def: befehl_def(); break;
    default: {
      const std::string wort = item;  // INCLUDE may move the program list
      ausfuehren(wort);
      break;
    }
  }
}

void interpreter() {
  using namespace kv::global;
  Befehlsmassstab = befehlsmassstabberechnen();
  programmgeaendert();
  if (Makrowartet == 1) {
    klickantwortuebernehmen();
  } else {
    frischerlauf();
    Gesicherterzweitfarbe = Zweitfarbe;
    Zweitfarbegesichert = true;
    if (Debugmodus == 1 && Makrodatei.empty()) bilanzpruefen();
  }
  Schrittbudgeterschoepft = false;
  for (;;) {
    befehlinterpretieren(Programmzeiger);
    ++Programmzeiger;
    if (Funktionscode == 39 || Makroabbruch == 1) break;
    const Klasse* naechste = klasse(Programmzeiger);
    if (!naechste || naechste->ende) break;
    ++Schrittzaehler;
    if (Schrittbudget > 0 && Schrittzaehler >= Schrittbudget) {
      Schrittbudgeterschoepft = true;
      Makroabbruch = 1;
      break;
    }
    // keeps the abort button alive during long computations
    if ((Schrittzaehler & ((int64_t(1) << 22) - 1)) == 0 && makrodienste().nachrichtenverarbeiten) {
      makrodienste().nachrichtenverarbeiten();
      if (Makroabbruch == 1) break;
    }
  }
  Schrittzaehler = 0;
  const bool ende = Programmzeiger < 0 || size_t(Programmzeiger) >= Programm.size() ||
                    programmende(Programm[size_t(Programmzeiger)]);
  if (Makroabbruch == 1 || ende) laufende();
  if (Zweitfarbegesichert) {
    Zweitfarbe = Gesicherterzweitfarbe;
    if (makrodienste().zweitfarbezeigen) makrodienste().zweitfarbezeigen();
  }
  if (makrodienste().dialogformfreigeben) makrodienste().dialogformfreigeben();
}

// The clean-up of a run that failed before or outside the step loop.
void laufabbrechen() {
  auto& d = makrodienste();
  if (d.dialogformfreigeben) d.dialogformfreigeben();
  if (d.hinweispanelverbergen) d.hinweispanelverbergen();
  if (d.makropanel) d.makropanel(false);
  if (d.panelmodusaus) d.panelmodusaus();
  if (Makrodatei.empty() && d.editorzurueck) d.editorzurueck();
}

void makrolaufstarten(Startquelle quelle) {
  using namespace kv::global;
  auto& d = makrodienste();
  if (quelle == Startquelle::Laufknopf) {
    Makrostill = 0;
    autosave();
  }
  if (d.alleentmarkieren) d.alleentmarkieren();
  if (quelle == Startquelle::Laufknopf) Makrodatei.clear();
  makrozufallstarten();
  const uint8_t alterMarkierfarbmodus = Markierfarbmodus;
  Markierfarbmodus = 3;
  Makrolaeuft = 1;
  if (Funktionscode == 39) {
    try {
      interpreter();
    } catch (...) {
      // an exception of a resumed run ends it without a message
    }
  } else {
    try {
      if (d.dialogzustandzuruecksetzen) d.dialogzustandzuruecksetzen();
      if (Makrostill == 0 && d.makropanel) d.makropanel(true);
      if (d.panelmodusein) d.panelmodusein();
      if (d.pause) d.pause(5);
      Makroabbruch = 0;
      Fehlerposition = -1;
      Makrowartet = 0;
      Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
      Makrogruppeoffen = 0;
      makrozustandstartknopf();
      if (Debugmodus == 0 && Makrodatei.empty() && d.editorbeiseite) {
        d.editorbeiseite();
        if (d.pause) d.pause(1);
      }
      Laufbeginn = std::chrono::steady_clock::now();
      checksource(true, false);
      programmgeaendert();
      Laufzeittext = laufzeit();
      interpreter();
      Laufzeittext = laufzeit();
      if (d.neuzeichnen) d.neuzeichnen();
    } catch (const std::exception& e) {
      // A damaged macro file names its fault; anything else is error 98.
      if (const auto* f = dynamic_cast<const Makrodateifehler*>(&e)) {
        Letzterfehlercode = 98;
        Letztefehlermeldung = f->what();
        if (Fehlerbox) Fehlerbox(Letztefehlermeldung);
        Makroabbruch = 1;
      } else {
        psfehler(98, aktuellerBefehl);
      }
      laufabbrechen();
    } catch (...) {
      psfehler(98, aktuellerBefehl);
      laufabbrechen();
    }
  }
  if (!Makrodatei.empty() && d.editorschliessen) d.editorschliessen();
  Markierfarbmodus = alterMarkierfarbmodus;
  Makrolaeuft = 0;
}

}  // namespace kv::macro
