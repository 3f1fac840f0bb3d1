/*
 * Copies the global dimension settings into a profile record and back, and stores such records as
 * .kxb files. vermassungstilzeigen and vermassungstiluebernehmen are the two directions and have
 * to stay mirror images: a field added to one needs its counterpart in the other. A choice the
 * dialog cannot show leaves as -1 and is ignored on the way back, so that setting survives the
 * round trip. bemassungsprofilwaehlen runs both directions around a file read, while
 * bemassungsprofilsichern writes a record supplied by its caller.
 */
#include "snap/vermassung.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/bemassung.h"
#include "core/global.h"
#include "platform/benutzerdaten.h"

namespace kv::snap {

using namespace kv::global;

namespace {

// Halves go away from zero, so 2.456 becomes 245.6, then 246, then 2.46.
double zweistellen(double w) { return std::round(w * 100) / 100; }

// A list position as a pen number; none (or beyond the pens) keeps `stift`.
void stiftsetzen(uint8_t& stift, int32_t index) {
  // The range is checked before the cast, because uint8_t would turn -1 into 255 and 256 into 0.
  if (index >= 0 && index <= 255) stift = uint8_t(index);
}

}  // namespace

// The list is gapless but the style numbers are not: positions 0 to 30 give styles 1 to 31, 31 to
// 79 give 71 to 119, 80 and 81 give 41 and 42, and 82 onwards gives 120 onwards. A negative
// position is not caught here, so the caller has to exclude it.
int linienstilausindex(int n) {
  if (n <= 30) return n + 1;
  if (n == 80) return 41;
  if (n == 81) return 42;
  if (n > 81) return n + 38;
  return n + 40;
}

// Inverse of linienstilausindex, branch by branch, so both must change together. Style 71 gives
// position 31, which leads back to 71; styles 32 to 40 and 43 to 70 have no position and give -1.
int linienstilindex(int stil) {
  if (stil >= 1 && stil <= 31) return stil - 1;
  if (stil == 41) return 80;
  if (stil == 42) return 81;
  if (stil >= 71 && stil <= 119) return stil - 40;
  if (stil >= 120) return stil - 38;
  return -1;
}

Bemassungsprofil vermassungstilzeigen() {
  Bemassungsprofil p;
  // A value above the last radio button becomes -1, which checks no button and is skipped by
  // vermassungstiluebernehmen.
  p.Begrenzung = Begrenzungsart <= 3 ? Begrenzungsart : -1;
  p.Position = Masszahlposition <= 2 ? Masszahlposition : -1;
  p.Nachkomma = Nachkommastellen <= 4 ? Nachkommastellen : -1;
  p.Toleranzplusminus = Toleranzplusminus1 != 0;
  p.Toleranznichthoch = Toleranznichthoch1 != 0;
  p.Texthoehenmassstab = Texthoehenmassstabsabhaengig != 0;
  p.Gefuellt = Pfeilgefuellt1 != 0;
  p.ZeichenR = ZeichenR1 != 0;
  p.ZeichenD = ZeichenD1 != 0;
  p.ZeichenDurchmesser = ZeichenDurchmesser1 != 0;
  p.Gradzeichen = Gradzeichen1 != 0;
  p.Einheitanzeigen = Einheitanzeigen1 != 0;
  p.Tilde = Zeichentilde1 != 0;
  p.Dezimalenglisch = Dezimalanzeige1 != 0;
  p.Masslinienueberstand = Masslinienueberstand;
  p.Mehrfachabstand = Mehrfachmassabstand;
  p.Hilfslinienlaenge = Masshilfslinienlaenge;
  p.Hilfslinienueberstand = Masshilfslinienueberstand;
  p.Begrenzungsgroesse = Begrenzungsgroesse;
  p.Winkelsymbolgroesse = Winkelsymbolgroesse;
  p.Masstexthoehe = Masstexthoehe;
  p.Toleranztexthoehe = Toleranztexthoehe;
  p.Toleranzoben = Vorgabetoleranzoben;
  p.Toleranzunten = Vorgabetoleranzunten;
  p.Editfarbe = Editfarbe;
  p.Editdrucken = Editfarbedrucken != 0;
  p.Begrenzungsstift = Begrenzungsstift;
  p.Schriftart = Massschriftart.empty() ? "Arial" : Massschriftart;
  p.Hilfslinienstift = Hilfslinienstift;
  p.Masslinienstift = Masslinienstift;
  p.ZeichenM = ZeichenM1 != 0;
  p.Platzmangelrechts = Platzmangelrechts != 0;
  p.Vortext = Vortext;
  p.Nachtext = Nachtext;
  p.Keinenullen = Keinenullen != 0;
  p.Kotendarstellung = Kotendarstellung1 <= 1 ? Kotendarstellung1 : -1;
  p.Waagerecht = Waagerechtemasszahl != 0;
  p.Kotensymbolgroesse = Kotensymbolgroesse;
  // The record holds this size multiplied by the unit factor, and taking it over divides again: a
  // stored 2 with factor 100 shows as 200 and returns as 2. A factor of 0 counts as 1 in both
  // directions, which also avoids a division by zero.
  p.Bezugsgroesse = Bezugsgroesse * (Einheitenfaktor != 0 ? Einheitenfaktor : 1);
  // Bits of the style byte: 1 bold, 2 italic, 4 underlined, 16 background.
  p.Fett = (Bemassungsschriftstil & 1) != 0;
  p.Kursiv = (Bemassungsschriftstil & 2) != 0;
  p.Unterstrichen = (Bemassungsschriftstil & 4) != 0;
  p.Hintergrund = (Bemassungsschriftstil & 16) != 0;
  p.Linienstilindex = linienstilindex(Masslinienstil);
  return p;
}

void vermassungstiluebernehmen(const Bemassungsprofil& p) {
  if (p.Begrenzung >= 0 && p.Begrenzung <= 3) Begrenzungsart = uint8_t(p.Begrenzung);
  if (p.Position >= 0 && p.Position <= 2) Masszahlposition = uint8_t(p.Position);
  if (p.Nachkomma >= 0 && p.Nachkomma <= 4) Nachkommastellen = uint8_t(p.Nachkomma);
  Toleranzplusminus1 = p.Toleranzplusminus;
  Toleranznichthoch1 = p.Toleranznichthoch;
  Texthoehenmassstabsabhaengig = p.Texthoehenmassstab;
  Pfeilgefuellt1 = p.Gefuellt;
  ZeichenR1 = p.ZeichenR;
  ZeichenD1 = p.ZeichenD;
  ZeichenDurchmesser1 = p.ZeichenDurchmesser;
  Gradzeichen1 = p.Gradzeichen;
  Einheitanzeigen1 = p.Einheitanzeigen;
  Zeichentilde1 = p.Tilde;
  Dezimalanzeige1 = p.Dezimalenglisch;
  Masslinienueberstand = float(p.Masslinienueberstand);
  Mehrfachmassabstand = p.Mehrfachabstand;
  Masshilfslinienlaenge = float(p.Hilfslinienlaenge);
  Masshilfslinienueberstand = float(p.Hilfslinienueberstand);
  Begrenzungsgroesse = float(p.Begrenzungsgroesse);
  Winkelsymbolgroesse = p.Winkelsymbolgroesse;
  Masstexthoehe = float(zweistellen(p.Masstexthoehe));
  Toleranztexthoehe = float(zweistellen(p.Toleranztexthoehe));
  // Read from the global after the decimals were taken over above, so the new choice counts; if
  // the record held -1 there, the previous setting decides. Moving this line up would test the old
  // value.
  const bool architekt = Nachkommastellen == 4;
  Vorgabetoleranzoben = architekt ? std::string() : p.Toleranzoben;
  Vorgabetoleranzunten = architekt ? std::string() : p.Toleranzunten;
  Editfarbe = p.Editfarbe;
  Editfarbedrucken = p.Editdrucken;
  stiftsetzen(Begrenzungsstift, p.Begrenzungsstift);
  if (!p.Schriftart.empty()) Massschriftart = p.Schriftart;
  stiftsetzen(Hilfslinienstift, p.Hilfslinienstift);
  stiftsetzen(Masslinienstift, p.Masslinienstift);
  ZeichenM1 = p.ZeichenM;
  Platzmangelrechts = p.Platzmangelrechts;
  Vortext = p.Vortext;
  Nachtext = p.Nachtext;
  Keinenullen = p.Keinenullen;
  if (p.Kotendarstellung == 0 || p.Kotendarstellung == 1) Kotendarstellung1 = uint8_t(p.Kotendarstellung);
  Waagerechtemasszahl = p.Waagerecht;
  Kotensymbolgroesse = p.Kotensymbolgroesse;
  Bezugsgroesse = p.Bezugsgroesse / (Einheitenfaktor != 0 ? Einheitenfaktor : 1);
  // The byte is rebuilt from the four flags alone, so any other bit it held is cleared.
  Bemassungsschriftstil = uint8_t((p.Fett ? 1 : 0) | (p.Kursiv ? 2 : 0) | (p.Unterstrichen ? 4 : 0) |
                                  (p.Hintergrund ? 16 : 0));
  if (p.Linienstilindex >= 0) {
    const int stil = linienstilausindex(p.Linienstilindex);
    // Positions above 217 give styles beyond 255, which would wrap in the byte; the current style
    // is kept instead.
    if (stil <= 255) Masslinienstil = uint8_t(stil);
  }
}

std::vector<std::string> bemassungsprofilelisten() {
  return bemassungsprofilnamen(platform::userData().listFiles("", "*.kxb"));
}

std::string bemassungsprofilpfad(const std::string& name) {
  // A separator in the name could lead out of the profile folder, so such names are treated like
  // an empty one.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return {};
  return platform::userData().readPath(name + ".KXB");
}

int bemassungsprofilsichern(const std::string& name, const Bemassungsprofil& p, std::vector<std::string>& liste,
                            std::string* fehler) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return -1;
  auto gleich = [&name](const std::string& e) {
    // The lengths are compared first because std::equal reads as many characters from name as the
    // entry has. The unsigned char parameters keep bytes above 127 non-negative, as std::tolower
    // requires.
    return e.size() == name.size() && std::equal(e.begin(), e.end(), name.begin(), [](unsigned char a, unsigned char b) {
             return std::tolower(a) == std::tolower(b);
           });
  };
  // an entry equal but for case names the file to overwrite
  auto it = std::find_if(liste.begin(), liste.end(), gleich);
  // The spelling of the list entry wins over the typed one: with "Plan" listed, saving "PLAN"
  // writes Plan.kxb.
  const std::string datei = (it != liste.end() ? *it : name) + ".kxb";
  const std::string pfad = platform::userData().writePath(datei, fehler);
  // The list is touched after a successful write, so a failure leaves it without a name that has
  // no file.
  if (pfad.empty() || !bemassungsprofilspeichern(pfad, p, fehler)) return -1;
  if (it == liste.end()) {
    liste.push_back(name);
    return int(liste.size() - 1);
  }
  return int(it - liste.begin());
}

bool bemassungsprofilwaehlen(const std::string& name) {
  const std::string pfad = bemassungsprofilpfad(name);
  if (pfad.empty()) return false;
  // Starting from the current style means that fields the file does not deliver keep their present
  // values.
  Bemassungsprofil p = vermassungstilzeigen();
  bemassungsprofilladen(pfad, p);
  vermassungstiluebernehmen(p);
  return true;
}

}  // namespace kv::snap
