/*
 * Writes a slab system as the line-by-line text of the partner file and reads such a text back.
 * The writer parses each text it needs as a number before it composes anything, then appends the
 * lines in a fixed order to one buffer. The reader walks through the same order with a cursor that
 * only moves forward, and it stops at the first line that does not fit. Nothing in the file labels
 * a line, so position alone gives it its meaning: a line added, dropped or moved in the writer
 * needs the same change in the reader.
 */
#include "structural/fe_datei.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "platform/codepage.h"
#include "platform/sicherdatei.h"

namespace kv::structural {

std::string fekommapunkt(std::string text) {
  const size_t k = text.find(',');
  if (k != std::string::npos) text[k] = '.';
  return text;
}

std::string fezahltext(double wert) { return core::zahlallgemein(wert, 15, 0, '.'); }

// The endung passed in must carry its leading dot, because the old extension is compared with its
// dot. A dot counts only behind the last slash: "a.b/plan" has no extension and becomes
// "a.b/plan.s15", while "plan.S15" becomes "plan.s15".
std::string fedateiendung(const std::string& name, const std::string& endung) {
  const size_t schraeg = name.find_last_of('/');
  const size_t punkt = name.find_last_of('.');
  std::string stamm = name;
  std::string alt;
  if (punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg)) {
    alt = name.substr(punkt);
    stamm = name.substr(0, punkt);
  }
  if (alt == endung) return name;
  return stamm + endung;
}

std::string fevorschlagsname(const std::string& ordner, const std::string& position, const std::string& bemerkung,
                             const std::string& endung) {
  return ordner + "/" + position + "-" + bemerkung + endung;
}

// The column order matters beyond display: fedateitext takes the element count from index 2 and
// the element length from index 3 of these rows.
FEZeilentexte fezeilentexte(const FETeilung& t) {
  return {core::zahlallgemein(t.teillaenge), std::to_string(t.anzahl), std::to_string(t.summe),
          core::zahlallgemein(t.elementlaenge), core::zahlallgemein(t.restlaenge)};
}

namespace {

// Collects the file as code-page bytes. Only zitat converts from UTF-8; zeile appends what it gets
// unchanged, so other callers must pass plain ASCII or text already converted.
struct FEZeilen {
  std::string text;
  void zeile(std::string_view s) {
    text.append(s);
    text.append("\r\n");
  }
  void zahl(double w) { zeile(fezahltext(w)); }
  void ganz(long long w) { zeile(std::to_string(w)); }
  void zitat(const std::string& utf8) {
    std::string t = "\"";
    t += platform::fromUtf8(utf8);
    t += '"';
    zeile(t);
  }
  void oft(std::string_view s, int n) {
    for (int i = 0; i < n; ++i) zeile(s);
  }
};

// A number in the user's format (the locale's separator only).
bool fezahlfeld(const std::string& text, const char* feld, double& wert, std::string& fehler) {
  try {
    wert = core::standardzahl(text);
    return true;
  } catch (const core::Konvertierungsfehler&) {
    fehler = std::string("\"") + text + "\" ist kein gültiger Wert (" + feld + ").";
    return false;
  }
}

}  // namespace

// The buffer is moved into bytes only at the very end, so a failed check leaves the caller's bytes
// as they were and only fehler is filled.
bool fedateitext(const FEDateieingabe& e, std::string& bytes, std::string& fehler, double* plattendicke) {
  double lx = 0, ly = 0, dicke = 0;
  if (!fezahlfeld(e.lx, "Länge der Platte in x-Richtung", lx, fehler)) return false;
  if (!fezahlfeld(e.ly, "Länge der Platte in y-Richtung", ly, fehler)) return false;
  if (e.xtabelle.empty() || e.ytabelle.empty()) {
    fehler = "Das Netz ist noch nicht generiert.";
    return false;
  }
  int32_t nx = 0, ny = 0;
  try {
    // The last row's third cell counts as the total for its direction. With rows whose sums read 4
    // and 10, the file gets 10.
    nx = core::standardganzzahl(e.xtabelle.back()[2]);
    ny = core::standardganzzahl(e.ytabelle.back()[2]);
  } catch (const core::Konvertierungsfehler&) {
    fehler = "Die Netztabelle enthält keine gültige Elementanzahl.";
    return false;
  }
  if (!fezahlfeld(e.dicke, "Basis - Plattendicke", dicke, fehler)) return false;
  // This happens before the element lengths are checked, so the value counts only when the
  // function returns true.
  if (plattendicke) *plattendicke = dicke;
  // The lengths are parsed once per row here and reused below for each region that lies in that
  // column or row.
  std::vector<double> elx, ely;
  for (const auto& z : e.xtabelle) {
    double w = 0;
    if (!fezahlfeld(z[3], "Elementlänge", w, fehler)) return false;
    elx.push_back(w);
  }
  for (const auto& z : e.ytabelle) {
    double w = 0;
    if (!fezahlfeld(z[3], "Elementlänge", w, fehler)) return false;
    ely.push_back(w);
  }
  // Unlike the other fields, a bedding text that is no number does not stop the export; it is
  // written as 0.
  double bettung = 0;
  try {
    bettung = core::textzuzahl(e.bettungsziffer);
  } catch (const core::Konvertierungsfehler&) {
    bettung = 0;
  }

  FEZeilen z;
  const size_t rx = e.xtabelle.size(), ry = e.ytabelle.size();
  z.zahl(lx);
  z.zahl(ly);
  z.ganz(nx);
  z.ganz(ny);
  z.ganz(long(rx));
  z.ganz(long(ry));
  // One region for each pair of an x row and a y row: 3 and 2 rows give 6. The reader refuses a
  // file where this product does not match.
  z.ganz(long(rx * ry));
  z.zahl(dicke);
  z.ganz(long(e.aussparungen.size()));
  z.ganz(long(e.dicken.size()));
  z.ganz(long(e.lager.size()));
  // The cells go out as the texts shown in the grid, five lines a row, with only the decimal
  // separator changed.
  for (const auto& zeile : e.xtabelle)
    for (const auto& zelle : zeile) z.zeile(fekommapunkt(zelle));
  for (const auto& zeile : e.ytabelle)
    for (const auto& zelle : zeile) z.zeile(fekommapunkt(zelle));
  // The x rows run fastest, so with 3 x rows the region a = 1, b = 1 is the fifth one written.
  // Each region takes four lines, the last two being the same for all of them.
  for (size_t b = 0; b < ry; ++b)
    for (size_t a = 0; a < rx; ++a) {
      z.zahl(elx[a]);
      z.zahl(ely[b]);
      z.zeile("3000");
      z.zeile("0.2");
    }
  // The cast keeps numbers above 32767 intact: 40000 sits in the int16_t as -25536 and is written
  // as 40000 again.
  for (const auto& s : e.aussparungen)
    for (int16_t f : s) z.ganz(uint16_t(f));
  for (const auto& s : e.dicken)
    for (float f : s) z.zahl(double(f));
  for (const auto& s : e.lager)
    for (int16_t f : s) z.ganz(uint16_t(f));
  z.zeile("25,1");
  z.zeile("1");
  // Each load case takes six lines: a flag, a quoted text and four zeros. The reader skips the 120
  // lines by count, so the block must keep this size.
  for (int fall = 1; fall <= 20; ++fall) {
    z.zeile(fall == 1 ? "1" : "0");
    z.zitat(fall == 1 ? "ständige Lasten" : "");
    z.oft("0", 4);
  }
  z.zeile("0,1,4,4");
  // The three texts share one line and quotes inside them are not escaped; FELeser::zitate takes
  // the line apart again.
  z.zeile("\"" + platform::fromUtf8(e.projekt.projekt) + "\",\"" + platform::fromUtf8(e.projekt.position) + "\",\"" +
          platform::fromUtf8(e.projekt.datum) + "\"");
  z.zitat(e.projekt.bemerkung);
  z.oft("\"\"", 3);
  for (const char* s : {"0", "1", "1", "1"}) z.zeile(s);
  for (const char* s : {".5", ".2", "0", ".6", ".5", "0", ".7", ".5", ".3", "1.35", "1.5", "1.5", "1.5", "1,0",
                        "#FALSE#,#FALSE#", "0,0,0,0", "45", "5,5,2200,#FALSE#,3.5,3.5,#TRUE#"})
    z.zeile(s);
  z.oft("0", 20);
  // The reader takes the bedding value from the text before the first comma, so the number itself
  // must be written with a point.
  z.zeile(fezahltext(bettung) + ",20,FALSE#");
  z.zeile(std::to_string(e.bettungen.size()) + ",0");
  for (const auto& s : e.bettungen)
    for (float f : s) z.zahl(double(f));
  z.zeile("1,#FALSE#,235,1.1,1.25,#FALSE#,#FALSE#");
  z.oft("0", 100);
  z.zeile("3");
  z.zeile("0");
  z.ganz(e.projekt.projektnummer);
  // The reader ends at the project number above and does not look at these closing lines.
  z.oft("\"\"", 6000);
  bytes = std::move(z.text);
  return true;
}

bool fedateischreiben(const std::string& datei, const std::string& bytes, std::string& fehler) {
  std::string f;
  if (platform::dateisicherschreiben(datei, bytes, &f)) return true;
  // The writer's own message is preferred; the general one serves only when it gave none.
  fehler = f.empty() ? "Die Datei " + datei + " kann nicht geschrieben werden." : f;
  return false;
}

namespace {

// Reads the file line by line; every step checks what it takes.
class FELeser {
 public:
  explicit FELeser(std::string_view d) : daten_(d) {}
  // Accepts CR LF as well as a bare LF, and a last line without a break. A break at the very end
  // does not produce an extra empty line. The view points into the caller's bytes and lives no
  // longer than they do.
  bool zeile(std::string_view& z) {
    if (pos_ >= daten_.size()) return false;
    size_t ende = daten_.find('\n', pos_);
    if (ende == std::string_view::npos) ende = daten_.size();
    z = daten_.substr(pos_, ende - pos_);
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    pos_ = ende + 1;
    ++nummer_;
    return true;
  }
  bool zahl(double& w) {
    std::string_view z;
    if (!zeile(z)) return false;
    long double v = 0;
    // The check for a finite value follows the conversion to double, because a long double can
    // hold values that become infinite there.
    if (!core::zahlversuchen(z, v, '.') || !std::isfinite(double(v))) return false;
    w = double(v);
    return true;
  }
  bool ganz(long long& w, long long min, long long max) {
    std::string_view z;
    if (!zeile(z)) return false;
    int32_t v = 0;
    if (!core::ganzzahlversuchen(std::string(z), v)) return false;
    if (v < min || v > max) return false;
    w = v;
    return true;
  }
  // The texts of a line "…","…",… written without escapes: the quotes
  // inside a text stay in it. The line must begin and end with a quote; its
  // texts are split at '","'. With more pieces than texts the first text
  // takes the surplus, with fewer the last texts stay empty.
  static bool zitate(std::string_view z, std::initializer_list<std::string*> texte) {
    // The length test comes first because a line of one single quote would otherwise pass as both
    // opening and closing quote.
    if (z.size() < 2 || z.front() != '"' || z.back() != '"') return false;
    std::string_view rest = z.substr(1, z.size() - 2);
    std::vector<std::string_view> stuecke;
    for (;;) {
      const size_t trenner = rest.find("\",\"");
      if (trenner == std::string_view::npos) break;
      stuecke.push_back(rest.substr(0, trenner));
      rest.remove_prefix(trenner + 3);
    }
    stuecke.push_back(rest);
    const size_t n = texte.size();
    size_t k = 0;
    for (std::string* t : texte) {
      t->clear();
      if (k == 0 && stuecke.size() > n) {
        // everything up to the last n - 1 separators
        const size_t ueber = stuecke.size() - n;
        // The pieces are views into one line, so the span from the first to piece ueber brings
        // back the separators between them. With 4 pieces for 3 texts, ueber is 1: the first text
        // gets pieces 0 and 1, the others pieces 2 and 3.
        const char* anfang = stuecke[0].data();
        const char* ende = stuecke[ueber].data() + stuecke[ueber].size();
        *t = platform::toUtf8(std::string_view(anfang, size_t(ende - anfang)));
        k = ueber + 1;
        continue;
      }
      if (k < stuecke.size()) *t = platform::toUtf8(stuecke[k]);
      ++k;
    }
    return true;
  }
  // Each line uses at least one byte for its break, and the 1 covers a last line without one. The
  // min is needed because pos_ stands one past the end after such a line.
  size_t restzeilen_hoechstens() const { return daten_.size() - std::min(pos_, daten_.size()) + 1; }
  int nummer() const { return nummer_; }

 private:
  std::string_view daten_;
  size_t pos_ = 0;
  int nummer_ = 0;
};

bool fesaetzelesen(FELeser& l, long long anzahl, std::vector<FEGanzsatz>& saetze) {
  for (long long i = 0; i < anzahl; ++i) {
    FEGanzsatz s{};
    for (auto& f : s) {
      long long w = 0;
      if (!l.ganz(w, 0, 65535)) return false;
      // Undoes the writer's cast: 40000 is stored as -25536, the same 16 bits.
      f = int16_t(uint16_t(w));
    }
    saetze.push_back(s);
  }
  return true;
}

bool fesaetzelesen(FELeser& l, long long anzahl, std::vector<FEWertsatz>& saetze) {
  for (long long i = 0; i < anzahl; ++i) {
    FEWertsatz s{};
    for (auto& f : s) {
      double w = 0;
      // The range is tested before the cast, since converting a double beyond the float range is
      // undefined.
      if (!l.zahl(w) || std::fabs(w) > double(std::numeric_limits<float>::max())) return false;
      f = float(w);
    }
    saetze.push_back(s);
  }
  return true;
}

}  // namespace

bool fedateilesen(std::string_view bytes, FEDatei& d, std::string& fehler) {
  d = FEDatei{};
  FELeser l(bytes);
  // The number reported is the count of lines taken so far, which is the line that failed, or the
  // last line when the file ends too early.
  const auto kaputt = [&]() {
    fehler = "Die FE-Eingabedatei ist beschädigt (Zeile " + std::to_string(l.nummer()) + ").";
    return false;
  };
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    fehler = "Die FE-Eingabedatei ist leer.";
    return false;
  }
  // a count can never exceed the lines left: no allocation beyond the file's size
  const long long grenze = (long long)std::min<size_t>(l.restzeilen_hoechstens(), 1u << 30);
  long long nx = 0, ny = 0, rx = 0, ry = 0, k = 0, na = 0, nd = 0, nl = 0;
  if (!l.zahl(d.lx) || !l.zahl(d.ly)) return kaputt();
  if (!l.ganz(nx, 0, grenze) || !l.ganz(ny, 0, grenze)) return kaputt();
  // A division row fills five lines and a region four, hence the divisors. As grenze is at most
  // 2^30, the product rx * ry stays far within a long long.
  if (!l.ganz(rx, 0, grenze / 5) || !l.ganz(ry, 0, grenze / 5)) return kaputt();
  if (!l.ganz(k, 0, grenze / 4) || k != rx * ry) return kaputt();
  d.nx = int32_t(nx);
  d.ny = int32_t(ny);
  if (!l.zahl(d.dicke)) return kaputt();
  if (!l.ganz(na, 0, grenze / 5) || !l.ganz(nd, 0, grenze / 5) || !l.ganz(nl, 0, grenze / 5)) return kaputt();
  // The x rows come first in the file; comparing the address picks the row count that belongs to
  // the table.
  for (auto* tabelle : {&d.xteilung, &d.yteilung}) {
    const long long zeilen = tabelle == &d.xteilung ? rx : ry;
    for (long long i = 0; i < zeilen; ++i) {
      FETeilung t;
      long long anz = 0, sum = 0;
      if (!l.zahl(t.teillaenge) || !l.ganz(anz, 0, grenze) || !l.ganz(sum, 0, grenze) || !l.zahl(t.elementlaenge) ||
          !l.zahl(t.restlaenge))
        return kaputt();
      t.anzahl = int32_t(anz);
      t.summe = int32_t(sum);
      tabelle->push_back(t);
    }
  }
  for (long long i = 0; i < k; ++i) {
    std::array<double, 2> b{};
    double dummy = 0;
    if (!l.zahl(b[0]) || !l.zahl(b[1]) || !l.zahl(dummy) || !l.zahl(dummy)) return kaputt();
    d.bereiche.push_back(b);
  }
  // The operator || evaluates from left to right, which keeps the three blocks in file order.
  if (!fesaetzelesen(l, na, d.aussparungen) || !fesaetzelesen(l, nd, d.dicken) || !fesaetzelesen(l, nl, d.lager))
    return kaputt();
  std::string_view z;
  // "25,1", "1", twenty load cases of six lines, "0,1,4,4"
  for (int i = 0; i < 2 + 120 + 1; ++i)
    if (!l.zeile(z)) return kaputt();
  if (!l.zeile(z)) return kaputt();
  if (!FELeser::zitate(z, {&d.projekt.projekt, &d.projekt.position, &d.projekt.datum})) return kaputt();
  if (!l.zeile(z)) return kaputt();
  if (!FELeser::zitate(z, {&d.projekt.bemerkung})) return kaputt();
  // three empty texts, four lines, eighteen defaults, twenty zeros
  for (int i = 0; i < 3 + 4 + 18 + 20; ++i)
    if (!l.zeile(z)) return kaputt();
  if (!l.zeile(z)) return kaputt();
  {
    const size_t komma = z.find(',');
    long double v = 0;
    if (komma == std::string_view::npos || !core::zahlversuchen(z.substr(0, komma), v, '.') ||
        !std::isfinite(double(v)))
      return kaputt();
    d.bettungsziffer = double(v);
  }
  if (!l.zeile(z)) return kaputt();
  long long nb = 0;
  {
    const size_t komma = z.find(',');
    int32_t v = 0;
    if (komma == std::string_view::npos || !core::ganzzahlversuchen(std::string(z.substr(0, komma)), v) || v < 0 ||
        v > grenze / 5)
      return kaputt();
    nb = v;
  }
  if (!fesaetzelesen(l, nb, d.bettungen)) return kaputt();
  // the steel line, a hundred zeros, "3", "0"
  for (int i = 0; i < 1 + 100 + 2; ++i)
    if (!l.zeile(z)) return kaputt();
  long long nummer = 0;
  if (!l.ganz(nummer, 0, std::numeric_limits<int32_t>::max())) return kaputt();
  d.projekt.projektnummer = int32_t(nummer);
  return true;
}

}  // namespace kv::structural
