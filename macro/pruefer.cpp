/*
 * Turns macro source text into program items and into colour pieces for the editor. One line
 * scanner does both jobs, filling whichever of two optional lists it is given. The checker feeds
 * it the non-empty lines and remembers the last source, so a pure colouring pass can skip
 * unchanged rows. A compile pass refills the global Programm, Programmzeilen and Programmlaenge
 * together, while a run from a macro file bypasses the scanner and loads its lines straight into
 * them.
 */
#include "macro/pruefer.h"

#include <cmath>

#include "macro/makrodateien.h"
#include "macro/makroeditor.h"
#include "macro/maschine.h"
#include "macro/quelltext.h"

namespace kv::macro {

namespace {

// Does nothing without a list, so the scanner can call it unconditionally. Empty ranges are
// dropped: "()" gives two bracket pieces and no text piece.
void faerben(std::vector<Einfaerbung>* f, size_t anfang, size_t laenge, Farbklasse k) {
  if (f && laenge > 0) f->push_back({anfang, laenge, k});
}

}  // namespace

void zeilepruefen(std::string_view eingabe, std::vector<std::string>* elemente, std::vector<Einfaerbung>* faerbung) {
  std::string zeile(eingabe);
  // One byte replaces one byte, so the reported offsets also fit the caller's line.
  for (char& c : zeile)
    if (c == '\t') c = ' ';
  const size_t n = zeile.size();

  // A "%" before the first blank and the first "(" (both present) makes the
  // whole line a comment, so does a line that is only "%".
  const size_t prozent = zeile.find('%');
  const size_t blank = zeile.find(' ');
  const size_t klammer = zeile.find('(');
  // Text before the sign yields no item either: in "10%ab (x)" the "%" is at 2, the blank at 5 and
  // "(" at 6, so colouring starts at 2 and "10" is not compiled.
  if (zeile == "%" ||
      (prozent != std::string::npos && blank != std::string::npos && klammer != std::string::npos &&
       prozent < blank && prozent < klammer)) {
    faerben(faerbung, prozent, n - prozent, Farbklasse::Kommentar);
    return;
  }

  size_t i = 0;
  while (i < n) {
    // Only a blank ends a word, so "ab(c" stays one item.
    size_t ende = zeile.find(' ', i);
    if (ende == std::string::npos) ende = n;
    if (ende == i) {  // repeated blanks give empty tokens
      ++i;
      continue;
    }
    const char erstes = zeile[i];
    if (erstes == '(') {
      // A string literal with balanced inner parentheses; an unclosed one
      // runs to the end of the line.
      int32_t tiefe = 1;
      // For "(a(b)c)" the depth runs 1, 2, 1, 0 and k stops at 6, giving the text "a(b)c".
      size_t k = i + 1;
      for (; k < n; ++k) {
        if (zeile[k] == '(') ++tiefe;
        else if (zeile[k] == ')' && --tiefe == 0) break;
      }
      const size_t textende = k < n ? k : n;
      if (elemente) elemente->push_back(std::string(Zeichenkettenkennung) + zeile.substr(i + 1, textende - i - 1));
      faerben(faerbung, i, 1, Farbklasse::Klammer);
      faerben(faerbung, i + 1, textende - i - 1, Farbklasse::Zeichenkette);
      if (k < n) faerben(faerbung, k, 1, Farbklasse::Klammer);
      i = k < n ? k + 1 : n;
      continue;
    }
    if (erstes == '%') {
      faerben(faerbung, i, n - i, Farbklasse::Kommentar);
      return;
    }
    std::string wort = zeile.substr(i, ende - i);
    if (faerbung && istbefehl(wort)) faerben(faerbung, i, wort.size(), Farbklasse::Befehl);
    if (elemente) elemente->push_back(std::move(wort));
    i = ende + 1;
  }
}

std::vector<std::string> quelltextzeilen(std::string_view text) {
  std::vector<std::string> zeilen;
  size_t anfang = 0;
  while (anfang < text.size()) {
    size_t ende = text.find('\n', anfang);
    const bool letzte = ende == std::string_view::npos;
    if (letzte) ende = text.size();
    std::string_view z = text.substr(anfang, ende - anfang);
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    zeilen.emplace_back(z);
    // After the last line this passes the size and ends the loop; "a\n\nb" gives three lines, the
    // middle one empty.
    anfang = ende + 1;
  }
  return zeilen;
}

void Quelltextpruefer::pruefen(const std::vector<std::string>& zeilen, bool kompilieren, bool hervorheben) {
  if (kompilieren) {
    Programmlaenge = 0;
    Programm.clear();
    Programmzeilen.clear();
  }
  const bool uebersetzen = kompilieren && !hervorheben;
  const int32_t anzahl = int32_t(zeilen.size());
  const std::string statustext = hervorheben ? " Prüfe Quelltext: " : " Compiliere Quelltext: ";
  int32_t letzterprozent = -1;
  int32_t letztezeile = 0;
  std::vector<Einfaerbung> faerbung;
  static const std::string leer;
  for (int32_t i = 0; i <= anzahl; ++i) {
    const int32_t prozent =
        anzahl < 2 ? 100 : int32_t(std::nearbyint(double(i) / double(anzahl - 1) * 100.0));
    const std::string& zeile = i < anzahl ? zeilen[size_t(i)] : leer;
    // May refer into puffer_, which the empty-line branch below replaces, so it must not be read
    // after that.
    const std::string& vorher = size_t(i) < puffer_.size() ? puffer_[size_t(i)] : leer;
    if (!kompilieren && zeile == vorher) continue;
    if (zeile.empty()) {
      // Lines shifted by an inserted or removed empty line keep their colours.
      puffer_ = zeilen;
      continue;
    }
    // With 401 non-empty lines the first status comes at i = 101 with 25%.
    if (kompilieren && prozent != letzterprozent && i - letztezeile > 100) {
      letzterprozent = prozent;
      letztezeile = i;
      if (statusanzeigen) statusanzeigen(statustext + std::to_string(prozent) + "%");
      if (pause) pause(1);
    }
    if (hervorheben) {
      Pruefungaktiv = true;
      faerbung.clear();
      zeilepruefen(zeile, uebersetzen ? &Programm : nullptr, &faerbung);
      if (uebersetzen) Programmzeilen.resize(Programm.size(), i + 1);
      if (zeileeinfaerben) zeileeinfaerben(i, faerbung);
      Pruefungaktiv = false;
    } else {
      const size_t vorherzahl = Programm.size();
      zeilepruefen(zeile, &Programm, nullptr);
      // Growing fills only the new entries, so items of earlier lines keep their numbers.
      Programmzeilen.resize(Programm.size(), i + 1);
      Programmlaenge += int32_t(Programm.size() - vorherzahl);
    }
  }
  puffer_ = zeilen;
  if (statusanzeigen) statusanzeigen("");
  // Added after the counting, so the end marks stay outside Programmlaenge.
  if (kompilieren) {
    Programm.push_back("#");
    Programm.push_back("#");
  }
}

void checksource(bool kompilieren, bool hervorheben) {
  if (!Makrodatei.empty()) {
    // A run from outside the editor runs the macro file as it stands.
    if (!kompilieren) return;
    std::vector<std::string> zeilen;
    std::string fehler;
    // Throws before the globals change, so a failed read leaves the previous program in place.
    if (!makrodateilesen(Makrodatei, zeilen, fehler)) throw Makrodateifehler(fehler);
    Programm = std::move(zeilen);
    Programmzeilen.clear();
    Programmlaenge = int32_t(Programm.size());
    return;
  }
  makroeditor().checksource(kompilieren, hervorheben);
}

void autosave() { makroeditor().autosave(); }

}  // namespace kv::macro
