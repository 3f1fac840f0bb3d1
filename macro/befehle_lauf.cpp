// Starting other programs from a macro (RUNFILE), the run entry of macro
// files run from outside the editor and the resumption after a click answer.
#include "core/global.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"
#include "platform/prozess.h"

namespace kv::macro {

namespace {

// Starts a program (or opens a document) and waits for its end; the abort
// button (Makroabbruch) ends the wait. True when it was started.
bool startenundwarten(const std::string& datei, const std::vector<std::string>& argumente) {
  const auto ergebnis = platform::runAndWait(datei, argumente, [] { return Makroabbruch == 1; });
  return int32_t(ergebnis) >= 0;
}

bool oeffnen(const std::string& datei, const std::vector<std::string>& argumente) {
  return platform::shellOpen(datei, argumente) == platform::StartResult::Started;
}

void befehl_runfile(const std::string&) {
  if (!genugoperanden(3)) return;
  const std::string datei = operand(3, 0);
  const std::string parameter = operand(3, 1);
  const bool warten = operand(3, 2) != "0";
  nimm(3);
  const std::vector<std::string> argumente = platform::splitParameters(parameter);
  auto starten = warten ? startenundwarten : oeffnen;
  if (!datei.empty() && starten(datei, argumente)) return;
  const std::string imordner = global::Makropfad + datei;
  if (!datei.empty() && starten(imordner, argumente)) return;
  psfehler(22, imordner);
}

}  // namespace

void laufbefehleinstallieren() { befehlregistrieren("RUNFILE", befehl_runfile); }

void fortsetzen() {
  if (global::Makrowartet != 1) return;
  auto& d = makrodienste();
  if (d.fortsetzungplanen)
    d.fortsetzungplanen();
  else
    zeitgeberfortsetzen();
}

void zeitgeberfortsetzen() { makrolaufstarten(Startquelle::Fortsetzen); }

void makrodateiausfuehren(const std::string& datei) {
  using namespace kv::global;
  if (Makrolaeuft == 1) return;
  Makrodatei = datei;
  gesicherterMakropfad = Makropfad;
  const auto schnitt = datei.find_last_of("/\\");
  Makropfad = schnitt == std::string::npos ? std::string() : datei.substr(0, schnitt + 1);
  Programmbackup = Programm;
  auto& d = makrodienste();
  if (Makrostill == 0 && d.makropanel) d.makropanel(true);
  if (d.pause) d.pause(1);
  makrolaufstarten(Startquelle::Aussen);
}

}  // namespace kv::macro
