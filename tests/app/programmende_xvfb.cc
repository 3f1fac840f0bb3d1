// The real program, started as `make run` starts it (the program binary on
// the X platform), used as a user uses it, with keys through the window
// system: "Datei > Importieren > TWAIN..." on a machine without a scanner,
// the message "Es wurde kein Scanner gefunden." answered with OK (Return),
// then "Datei > Beenden". The program ends with exit code 0, as it does
// without the TWAIN step (the first run). Every key waits for the window it
// goes to: the main window, a menu, the message. (Where a scanner is
// attached, its selection appears instead and is cancelled.)
//
// Run by bildschirmfoto_pruefen --ausfuehren, which starts a virtual X server
// and hands over its display and a home of the run's own. Given a command
// line (e.g. "make -C <source> run"), the driver starts that instead of the
// program binary and checks its exit code. The keys go
// through the X server's test extension (XTest), loaded at run time; without
// it the test is skipped (77).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fehlerzaehler.h"

#ifndef KV_PROGRAMM
#error "KV_PROGRAMM names the program binary"
#endif

namespace {

using kv::test::fehler;
using kv::test::pruefen;

constexpr int Uebersprungen = 77;
// Only a guard against a hang: every step waits for what it needs and goes
// on at once when it is there.
constexpr auto Frist = std::chrono::seconds(120);

using Tastenfunktion = int (*)(Display*, unsigned int, int, unsigned long);

struct Sitzung {
  Display* anzeige = nullptr;
  Tastenfunktion taste = nullptr;
  pid_t programm = -1;
  int status = 0;
  bool beendet = false;

  // The program's end, seen without waiting.
  bool lebt() {
    if (beendet) return false;
    if (::waitpid(programm, &status, WNOHANG) == programm) beendet = true;
    return !beendet;
  }
};

// A window may go between the listing and the question about it (a menu
// closing): that is no fault of the program's, the window is passed over.
int xfehler(Display*, XErrorEvent*) { return 0; }

std::string fenstername(Display* d, Window w) {
  char* name = nullptr;
  std::string s;
  if (XFetchName(d, w, &name) && name) s = name;
  if (name) XFree(name);
  if (!s.empty()) return s;
  // Qt names its windows in UTF-8 (_NET_WM_NAME)
  Atom art;
  int format;
  unsigned long anzahl, rest;
  unsigned char* daten = nullptr;
  const Atom netname = XInternAtom(d, "_NET_WM_NAME", False);
  if (XGetWindowProperty(d, w, netname, 0, 1024, False, AnyPropertyType, &art, &format, &anzahl, &rest, &daten) ==
          Success &&
      daten) {
    s.assign(reinterpret_cast<const char*>(daten), anzahl);
    XFree(daten);
  }
  return s;
}

struct Fenster {
  Window id;
  bool popup;  // a menu (override-redirect)
  std::string name;
  int x, y, breite, hoehe;
};

// The visible top-level windows (the server runs no window manager: they are
// the root window's children).
std::vector<Fenster> sichtbarefenster(Display* d) {
  std::vector<Fenster> liste;
  Window wurzel, eltern, *kinder = nullptr;
  unsigned int anzahl = 0;
  XSync(d, False);
  if (!XQueryTree(d, DefaultRootWindow(d), &wurzel, &eltern, &kinder, &anzahl)) return liste;
  for (unsigned int i = 0; i < anzahl; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kinder[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput) continue;
    liste.push_back({kinder[i], a.override_redirect != 0, fenstername(d, kinder[i]), a.x, a.y, a.width, a.height});
  }
  if (kinder) XFree(kinder);
  return liste;
}

// Waits until `gefunden` finds its window among the visible ones; false when
// the program ended first or the guard ran out.
bool warten(Sitzung& s, const std::string& was, const std::function<bool(const std::vector<Fenster>&)>& gefunden) {
  const auto ende = std::chrono::steady_clock::now() + Frist;
  while (std::chrono::steady_clock::now() < ende) {
    if (gefunden(sichtbarefenster(s.anzeige))) return true;
    if (!s.lebt()) {
      std::fprintf(stderr, "FEHLER: das Programm endete, bevor %s\n", was.c_str());
      ++fehler;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "FEHLER: nach %lld s noch nicht: %s\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Frist).count()), was.c_str());
  ++fehler;
  return false;
}

const Fenster* hauptfenster(const std::vector<Fenster>& liste) {
  for (const Fenster& f : liste)
    if (!f.popup && f.name.rfind("Kartevo ", 0) == 0) return &f;
  return nullptr;
}

size_t menues(const std::vector<Fenster>& liste) {
  size_t n = 0;
  for (const Fenster& f : liste) n += f.popup ? 1 : 0;
  return n;
}

// The window gets the keyboard, as a click on it would give it.
void fokus(Sitzung& s, const Fenster& f) {
  XSetInputFocus(s.anzeige, f.id, RevertToPointerRoot, CurrentTime);
  XSync(s.anzeige, False);
}

// A key pressed and released, with modifiers held down around it.
void druecken(Sitzung& s, KeySym taste, const std::vector<KeySym>& mit = {}) {
  for (KeySym m : mit) s.taste(s.anzeige, XKeysymToKeycode(s.anzeige, m), True, CurrentTime);
  const unsigned int code = XKeysymToKeycode(s.anzeige, taste);
  s.taste(s.anzeige, code, True, CurrentTime);
  s.taste(s.anzeige, code, False, CurrentTime);
  for (auto m = mit.rbegin(); m != mit.rend(); ++m)
    s.taste(s.anzeige, XKeysymToKeycode(s.anzeige, *m), False, CurrentTime);
  XSync(s.anzeige, False);
}

// Opens a menu of the main window's bar by its letter and the items below by
// theirs, each key after the menu it goes to is open.
bool menue(Sitzung& s, KeySym leiste, const std::vector<KeySym>& unterpunkte) {
  const std::vector<Fenster> vorher = sichtbarefenster(s.anzeige);
  const Fenster* h = hauptfenster(vorher);
  if (!h) return pruefen(false, "das Hauptfenster ist nicht zu sehen"), false;
  fokus(s, *h);
  const size_t offen = menues(vorher);
  druecken(s, leiste, {XK_Alt_L});
  for (size_t i = 0; i < unterpunkte.size(); ++i) {
    const size_t soll = offen + 1 + i;
    if (!warten(s, "ein Menü geht auf (Stufe " + std::to_string(i + 1) + ")",
                [soll](const std::vector<Fenster>& l) { return menues(l) >= soll; }))
      return false;
    druecken(s, unterpunkte[i]);
  }
  return true;
}

// One run of the program: `twain` opens TWAIN... and answers its message
// before the program is ended through its menu.
void lauf(Sitzung& s, bool twain, const std::string& protokoll, char** befehl) {
  s.beendet = false;
  s.status = 0;
  s.programm = ::fork();
  if (s.programm == 0) {
    // as `make run` starts it: the program binary on the X platform
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("KARTEVO_BILDSCHIRMFOTO");  // the server's starter sets it for its picture run
    const int log = ::open(protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
    }
    if (befehl && *befehl)
      ::execvp(befehl[0], befehl);
    else
      ::execl(KV_PROGRAMM, KV_PROGRAMM, static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  const std::string name = twain ? "mit TWAIN" : "ohne TWAIN";
  bool weiter = warten(s, "das Hauptfenster erscheint (" + name + ")",
                       [](const std::vector<Fenster>& l) { return hauptfenster(l) != nullptr; });
  if (weiter && twain) {
    // Datei > Importieren > TWAIN...
    std::set<Window> bisher;
    for (const Fenster& f : sichtbarefenster(s.anzeige)) bisher.insert(f.id);
    weiter = menue(s, XK_d, {XK_i, XK_t});
    // Without a scanner the message; where one is attached its selection,
    // which is cancelled: the scanner library was opened either way.
    Window meldung = None;
    bool auswahl = false;
    weiter = weiter && warten(s, "die Meldung \"Es wurde kein Scanner gefunden.\" erscheint",
                              [&](const std::vector<Fenster>& l) {
                                for (const Fenster& f : l)
                                  if (!f.popup && !bisher.count(f.id) &&
                                      (f.name == "Kartevo" || f.name == "Quelle wählen")) {
                                    meldung = f.id;
                                    auswahl = f.name != "Kartevo";
                                    return true;
                                  }
                                return false;
                              });
    if (weiter) {
      if (auswahl) std::printf("Ein Scanner ist angeschlossen: seine Auswahl wird abgebrochen.\n");
      for (const Fenster& f : sichtbarefenster(s.anzeige))
        if (f.id == meldung) fokus(s, f);
      druecken(s, auswahl ? XK_Escape : XK_Return);  // OK
      weiter = warten(s, "die Meldung geht mit OK zu", [&](const std::vector<Fenster>& l) {
        for (const Fenster& f : l)
          if (f.id == meldung || f.popup) return false;
        return true;
      });
    }
  }
  // Datei > Beenden
  if (weiter) weiter = menue(s, XK_d, {XK_b});
  const auto ende = std::chrono::steady_clock::now() + Frist;
  while (weiter && s.lebt() && std::chrono::steady_clock::now() < ende)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (s.lebt()) {
    if (weiter) pruefen(false, "das Programm endet nach \"Datei > Beenden\" nicht (" + name + ")");
    ::kill(s.programm, SIGKILL);
    ::waitpid(s.programm, &s.status, 0);
    return;
  }
  if (WIFSIGNALED(s.status))
    pruefen(false, "das Programm endet " + name + " mit dem Signal " + std::to_string(WTERMSIG(s.status)) + " (" +
                       strsignal(WTERMSIG(s.status)) + ")");
  else
    pruefen(WEXITSTATUS(s.status) == 0,
            "das Programm endet " + name + " mit dem Exit-Code " + std::to_string(WEXITSTATUS(s.status)));
}

void protokollzeigen(const std::string& datei) {
  if (FILE* f = std::fopen(datei.c_str(), "r")) {
    char zeile[512];
    while (std::fgets(zeile, sizeof zeile, f)) std::fprintf(stderr, "  | %s", zeile);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Sitzung s;
  s.anzeige = XOpenDisplay(nullptr);
  if (!s.anzeige) {
    std::printf("übersprungen: keine Anzeige\n");
    return Uebersprungen;
  }
  XSetErrorHandler(xfehler);
  void* xtest = ::dlopen("libXtst.so.6", RTLD_NOW);
  s.taste = xtest ? reinterpret_cast<Tastenfunktion>(::dlsym(xtest, "XTestFakeKeyEvent")) : nullptr;
  int ereignis, fehlercode, haupt, neben;
  using Abfrage = int (*)(Display*, int*, int*, int*, int*);
  auto abfrage = xtest ? reinterpret_cast<Abfrage>(::dlsym(xtest, "XTestQueryExtension")) : nullptr;
  if (!s.taste || !abfrage || !abfrage(s.anzeige, &ereignis, &fehlercode, &haupt, &neben)) {
    std::printf("übersprungen: die Testerweiterung XTest fehlt (Debian-Paket \"libxtst6\")\n");
    return Uebersprungen;
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string ordner = tmp && *tmp ? tmp : "/tmp";
  for (const bool twain : {false, true}) {
    const std::string protokoll = ordner + (twain ? "/kartevo-twain.log" : "/kartevo.log");
    const int vorher = fehler;
    lauf(s, twain, protokoll, argc > 1 ? argv + 1 : nullptr);
    if (fehler != vorher) protokollzeigen(protokoll);
  }
  XCloseDisplay(s.anzeige);
  return fehler == 0 ? 0 : 1;
}
