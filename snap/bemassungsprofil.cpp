#include "snap/bemassungsprofil.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/zahlformat.h"
#include "platform/sicherdatei.h"

namespace kv::snap {
namespace {

constexpr Profilgrenzen kLaenge{-1, 25};
constexpr Profilgrenzen kHoehe{1, 25};
constexpr Profilgrenzen kMehrfach{0, 100};
constexpr Profilgrenzen kKote{0.01, 100};
constexpr Profilgrenzen kBezug{-1e12, 1e12};
constexpr std::uintmax_t kGroessteDatei = 1u << 20;

// ------------------------------------------------------------------ writing

class Schreiber {
 public:
  void wahr(bool w) { zeile(w ? "-1" : "0"); }
  void zahl(double w) { zeile(core::zahlallgemein(w, 15)); }
  void ganz(int32_t w) { zeile(std::to_string(w)); }
  void text(const std::string& t) {
    std::string s = t;
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    zeile(s);
  }
  void gruppe(int wahl, int anzahl) {
    for (int i = 0; i < anzahl; ++i) wahr(i == wahl);
  }
  std::string ergebnis() && { return std::move(aus_); }

 private:
  void zeile(const std::string& s) {
    aus_ += s;
    aus_ += "\r\n";
  }
  std::string aus_;
};

// ------------------------------------------------------------------ reading

class Leser {
 public:
  explicit Leser(std::string_view text) : rest_(text) {}
  bool amende() const { return rest_.empty(); }
  int zeilen() const { return zeilen_; }

  // The next line without its CR LF (or LF); false at the end.
  bool zeile(std::string_view& z) {
    if (rest_.empty()) return false;
    const size_t lf = rest_.find('\n');
    z = rest_.substr(0, lf);
    rest_ = lf == std::string_view::npos ? std::string_view() : rest_.substr(lf + 1);
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    return true;
  }
  bool ganz(int32_t& w) {
    std::string_view z;
    int32_t v = 0;
    if (!zeile(z) || !core::ganzzahlversuchen(ohneblanks(z), v)) return false;
    w = v;
    ++zeilen_;
    return true;
  }
  bool wahr(bool& w) {
    int32_t v = 0;
    if (!ganz(v)) return false;
    w = v != 0;
    return true;
  }
  // A radio button: true checks it, false leaves the group alone.
  bool knopf(int& gruppe, int position) {
    bool w = false;
    if (!wahr(w)) return false;
    if (w) gruppe = position;
    return true;
  }
  bool zahl(double& w, Profilgrenzen g) {
    std::string_view z;
    if (!zeile(z)) return false;
    long double v = 0;
    const std::string_view t = ohneblanks(z);
    if (!core::zahlversuchen(t, v, ',') && !core::zahlversuchen(t, v, '.')) return false;
    const double d = static_cast<double>(v);
    if (!std::isfinite(d)) return false;
    w = std::clamp(d, g.unten, g.oben);
    ++zeilen_;
    return true;
  }
  bool text(std::string& w) {
    std::string_view z;
    if (!zeile(z)) return false;
    w.assign(z);
    ++zeilen_;
    return true;
  }

 private:
  static std::string_view ohneblanks(std::string_view z) {
    while (!z.empty() && (z.front() == ' ' || z.front() == '\t')) z.remove_prefix(1);
    while (!z.empty() && (z.back() == ' ' || z.back() == '\t')) z.remove_suffix(1);
    return z;
  }
  std::string_view rest_;
  int zeilen_ = 0;
};

bool schriftlesen(Leser& l, std::string& schrift, const std::vector<std::string>& schriften) {
  std::string z;
  if (!l.text(z)) return false;
  if (z.empty()) {
    schrift = "Arial";
  } else if (z.size() < 3) {
    int32_t i = -1;
    if (core::ganzzahlversuchen(z, i) && i >= 0 && size_t(i) < schriften.size()) schrift = schriften[size_t(i)];
  } else {
    schrift = z;
  }
  return true;
}

// Lines 1..43.
bool grundlesen(Leser& l, Bemassungsprofil& p, const std::vector<std::string>& schriften) {
  for (int i = 0; i < 4; ++i)
    if (!l.knopf(p.Begrenzung, i)) return false;
  for (int i = 0; i < 4; ++i)
    if (!l.knopf(p.Position, i)) return false;
  for (int i = 0; i < 5; ++i)
    if (!l.knopf(p.Nachkomma, i)) return false;
  for (bool* b : {&p.Toleranzplusminus, &p.Toleranznichthoch, &p.Editdrucken, &p.Texthoehenmassstab,
                  &p.Gefuellt, &p.ZeichenR, &p.ZeichenD, &p.ZeichenDurchmesser, &p.Gradzeichen,
                  &p.Einheitanzeigen, &p.Tilde, &p.Dezimalenglisch})
    if (!l.wahr(*b)) return false;
  if (!l.zahl(p.Masslinienueberstand, kLaenge) || !l.zahl(p.Mehrfachabstand, kMehrfach) ||
      !l.zahl(p.Hilfslinienlaenge, kLaenge) || !l.zahl(p.Hilfslinienueberstand, kLaenge) ||
      !l.zahl(p.Begrenzungsgroesse, kLaenge) || !l.zahl(p.Winkelsymbolgroesse, kHoehe) ||
      !l.zahl(p.Masstexthoehe, kHoehe) || !l.zahl(p.Toleranztexthoehe, kHoehe))
    return false;
  if (!l.text(p.Toleranzoben) || !l.text(p.Toleranzunten)) return false;
  int32_t farbe = 0;  // the dimension-line colour is not taken over
  if (!l.ganz(farbe) || !l.ganz(p.Editfarbe) || !l.ganz(p.Begrenzungsstift)) return false;
  if (!schriftlesen(l, p.Schriftart, schriften)) return false;
  return l.ganz(p.Hilfslinienstift) && l.ganz(p.Masslinienstift) && l.wahr(p.ZeichenM) &&
         l.wahr(p.Platzmangelrechts);
}

// The optional groups, each read only when the file goes on.
bool zusatzlesen(Leser& l, Bemassungsprofil& p) {
  if (l.amende()) return true;
  if (!l.wahr(p.Vortextaktiv) || !l.wahr(p.Nachtextaktiv) || !l.text(p.Vortext) || !l.text(p.Nachtext))
    return false;
  if (l.amende()) return true;
  if (!l.wahr(p.Keinenullen) || !l.ganz(p.Kotendarstellung)) return false;
  if (l.amende()) return true;
  if (!l.wahr(p.Waagerecht)) return false;
  if (l.amende()) return true;
  if (!l.zahl(p.Kotensymbolgroesse, kKote) || !l.zahl(p.Bezugsgroesse, kBezug)) return false;
  for (bool* b : {&p.Fett, &p.Kursiv, &p.Unterstrichen, &p.Hintergrund})
    if (!l.wahr(*b)) return false;
  if (l.amende()) return true;
  return l.ganz(p.Linienstilindex);
}

}  // namespace

std::string bemassungsprofiltext(const Bemassungsprofil& p) {
  Schreiber s;
  s.gruppe(p.Begrenzung, 4);
  s.gruppe(p.Position, 4);
  s.gruppe(p.Nachkomma, 5);
  for (bool b : {p.Toleranzplusminus, p.Toleranznichthoch, p.Editdrucken, p.Texthoehenmassstab, p.Gefuellt,
                 p.ZeichenR, p.ZeichenD, p.ZeichenDurchmesser, p.Gradzeichen, p.Einheitanzeigen, p.Tilde,
                 p.Dezimalenglisch})
    s.wahr(b);
  for (double d : {p.Masslinienueberstand, p.Mehrfachabstand, p.Hilfslinienlaenge, p.Hilfslinienueberstand,
                   p.Begrenzungsgroesse, p.Winkelsymbolgroesse, p.Masstexthoehe, p.Toleranztexthoehe})
    s.zahl(d);
  s.text(p.Toleranzoben);
  s.text(p.Toleranzunten);
  s.ganz(p.Masslinienfarbe);
  s.ganz(p.Editfarbe);
  s.ganz(p.Begrenzungsstift);
  s.text(p.Schriftart);
  s.ganz(p.Hilfslinienstift);
  s.ganz(p.Masslinienstift);
  s.wahr(p.ZeichenM);
  s.wahr(p.Platzmangelrechts);
  s.wahr(p.Vortextaktiv);
  s.wahr(p.Nachtextaktiv);
  s.text(p.Vortext);
  s.text(p.Nachtext);
  s.wahr(p.Keinenullen);
  s.ganz(p.Kotendarstellung);
  s.wahr(p.Waagerecht);
  s.zahl(p.Kotensymbolgroesse);
  s.zahl(p.Bezugsgroesse);
  for (bool b : {p.Fett, p.Kursiv, p.Unterstrichen, p.Hintergrund}) s.wahr(b);
  s.ganz(p.Linienstilindex);
  return std::move(s).ergebnis();
}

Profilergebnis bemassungsprofillesen(std::string_view text, Bemassungsprofil& p,
                                     const std::vector<std::string>& schriften) {
  Leser l(text);
  Profilergebnis e;
  e.ok = grundlesen(l, p, schriften) && zusatzlesen(l, p);
  e.zeilen = l.zeilen();
  if (!e.ok)
    e.meldung = "Das Bemaßungsprofil ist unvollständig oder beschädigt (Zeile " + std::to_string(e.zeilen + 1) +
                "); die übrigen Einstellungen bleiben unverändert.";
  return e;
}

Profilergebnis bemassungsprofilladen(const std::string& pfad, Bemassungsprofil& p,
                                     const std::vector<std::string>& schriften) {
  Profilergebnis e;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(pfad, ec)) return e;
  const auto groesse = std::filesystem::file_size(pfad, ec);
  if (ec || groesse > kGroessteDatei) {
    e.ok = false;
    e.meldung = "Das Bemaßungsprofil \"" + pfad + "\" kann nicht gelesen werden.";
    return e;
  }
  std::string inhalt;
  {
    std::ifstream f(pfad, std::ios::binary);
    if (!f) f.open(pfad, std::ios::binary);  // one more try
    if (!f) {
      e.ok = false;
      e.meldung = "Das Bemaßungsprofil \"" + pfad + "\" kann nicht geöffnet werden.";
      return e;
    }
    inhalt.resize(size_t(groesse));
    f.read(inhalt.data(), std::streamsize(inhalt.size()));
    inhalt.resize(size_t(f.gcount()));
  }
  return bemassungsprofillesen(inhalt, p, schriften);
}

bool bemassungsprofilspeichern(const std::string& pfad, const Bemassungsprofil& p, std::string* fehler) {
  return platform::dateisicherschreiben(pfad, bemassungsprofiltext(p), fehler);
}

std::vector<std::string> bemassungsprofilnamen(const std::vector<std::string>& dateien) {
  std::vector<std::string> namen;
  namen.reserve(dateien.size());
  for (const auto& d : dateien) {
    if (d.size() < 4) continue;
    std::string endung = d.substr(d.size() - 4);
    std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (endung == ".kxb") namen.push_back(d.substr(0, d.size() - 4));
  }
  return namen;
}

}  // namespace kv::snap
