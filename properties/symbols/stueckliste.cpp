/*
 * Counts the named groups of the drawing into a table and turns that table into HTML or CSV text.
 * FormShow builds the scope list and restores the scope, ComboBox1Change sets the headers for it,
 * and fuellen walks the objects and rebuilds the rows below them. Row 0 steers the output: a
 * column with an empty header gets width 0 and is left out of both file formats. The last row is
 * kept empty and is not written.
 */
#include "properties/symbols/stueckliste.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "platform/codepage.h"
#include "platform/sicherdatei.h"
#include "properties/symbols/symbolattribute.h"

namespace kv::properties {

namespace g = kv::global;

namespace {

std::string gross(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold for bytes above 127;
  // hence the cast.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The code points of a UTF-8 text; a malformed byte stands for itself as U+FFFD.
std::vector<char32_t> zeichen(const std::string& s) {
  std::vector<char32_t> v;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a byte that cannot start a character. "ü" is C3 BC:
    // C3 >> 5 is 6, so n is 2, and (3 << 6) | 0x3C gives 252.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length test also keeps the loop below from reading past the end when the text stops
    // inside a character.
    if (n == 0 || i + n > s.size()) {
      v.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool gut = true;
    for (size_t k = 1; k < n; ++k) {
      const auto f = static_cast<unsigned char>(s[i + k]);
      if ((f & 0xC0) != 0x80) gut = false;
      c = (c << 6) | (f & 0x3F);
    }
    if (!gut) {
      v.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character right after it is still decoded.
      ++i;
      continue;
    }
    v.push_back(c);
    i += n;
  }
  return v;
}

constexpr const char* Zeilenende = "\r\n";

}  // namespace

std::string htmltext(const std::string& text) {
  std::string r;
  for (char32_t c : zeichen(text)) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      case '\r':
      case '\n': r += "<br>"; break;
      default:
        if (c < 32 || c == 0x7F) break;  // control characters are left out
        if (c < 0x80) {
          r += char(c);
        } else if (c <= 0xFF) {
          platform::appendUtf8(r, c);  // ISO-8859-1 holds it
        } else {
          // The page is written as ISO-8859-1, which has no place for these, so they become
          // numeric references: the euro sign U+20AC gives "&#8364;".
          r += "&#" + std::to_string(uint32_t(c)) + ";";
        }
    }
  }
  return r;
}

// Inner quotes are doubled and the whole is quoted: M8;"A2" becomes "M8;""A2""". A text without
// special characters is returned unchanged.
std::string csvfeld(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string r = "\"";
  for (char c : text) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

void Stuecklistenlogik::FormShow() {
  bereiche = {"Alle Symbole", "Alle benannten Gruppen"};
  for (const std::string& m : maskenliste(ordner.empty() ? g::Symbolinfopfad : ordner)) bereiche.push_back(m);
  // The remembered scope may no longer exist, for instance when there are fewer masks now; it then
  // falls back to 0.
  bereich = g::Stuecklistenauswahl >= 0 && g::Stuecklistenauswahl < int32_t(bereiche.size()) ? g::Stuecklistenauswahl : 0;
  // Header and closing empty row must exist before ComboBox1Change writes to row 0.
  zeilen.resize(std::max<size_t>(zeilen.size(), 2));
  zeilen[0][0] = "Anzahl";
  zeilen[0][1] = "Dateiname";
  ComboBox1Change();
}

void Stuecklistenlogik::ComboBox1Change() {
  if (bereich < 0 || bereich >= int32_t(bereiche.size())) bereich = 0;
  Stuecklistenzeile& kopf = zeilen[0];
  kopf[0] = "Anzahl";
  kopf[1] = bereich == 1 ? "Gruppenname" : "Dateiname";
  sichtbarespalten = 2;
  for (int n = 2; n < Stuecklistenspalten; ++n) kopf[size_t(n)].clear();
  if (bereich >= 2) {
    // Scopes 0 and 1 are fixed, so masks start at index 2. Their label n heads column n + 2, and
    // an empty label leaves its column hidden and uncounted.
    const Feldtexte l = maskelesen(ordner.empty() ? g::Symbolinfopfad : ordner, bereiche[size_t(bereich)]);
    for (int n = 0; n < Symbolfelder; ++n) {
      kopf[size_t(n + 2)] = l[size_t(n)];
      if (!l[size_t(n)].empty()) ++sichtbarespalten;
    }
  }
  fuellen();
}

void Stuecklistenlogik::fuellen() {
  status = "Stückliste erzeugen...";
  // The header is copied out first because assign overwrites every row; fuellen can thus run alone
  // when only the objects or the visibility filter changed.
  const Stuecklistenzeile kopf = zeilen.empty() ? Stuecklistenzeile{} : zeilen[0];
  zeilen.assign(2, Stuecklistenzeile{});
  zeilen[0] = kopf;
  const std::string pfad = ordner.empty() ? g::Symbolinfopfad : ordner;
  const std::string maske = bereich >= 2 && bereich < int32_t(bereiche.size()) ? bereiche[size_t(bereich)] : "";
  std::vector<std::string> nachgesehen;
  int32_t tiefe = 0;
  // Searches the list rows only, not the header or the closing empty row. The pointer holds only
  // until neu appends, which can move the rows in memory.
  auto zeilevon = [&](const std::string& name) -> Stuecklistenzeile* {
    for (size_t r = 1; r + 1 < zeilen.size(); ++r)
      if (zeilen[r][1] == name) return &zeilen[r];
    return nullptr;
  };
  // Fills the closing empty row and appends a fresh one, which keeps the table's layout intact. z
  // must not be used after emplace_back.
  auto neu = [&](const std::string& name, const Feldtexte* werte) {
    Stuecklistenzeile& z = zeilen.back();
    z[0] = "1";
    z[1] = name;
    if (werte)
      for (int n = 0; n < Symbolfelder; ++n) z[size_t(n + 2)] = (*werte)[size_t(n)];
    zeilen.emplace_back();
  };
  auto zaehlen = [](Stuecklistenzeile& z) { z[0] = std::to_string(std::atoll(z[0].c_str()) + 1); };

  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (nursichtbare && sichtbar && !sichtbar(i)) continue;
    if (!core::imzeichnungsstand(i)) continue;
    const uint8_t art = core::Objektart[size_t(i)];
    if (art == core::artGruppenende) --tiefe;
    if (art != core::artGruppenanfang) continue;
    // Raised before the name is checked, so an unnamed group still deepens the groups inside it.
    ++tiefe;
    const std::string name = core::holegruppenname(i);
    if (name.empty()) continue;
    if (bereich == 0) {
      const std::string g2 = gross(name);
      // The ending may stand anywhere in the name and in any case; other named groups do not count
      // as symbols here.
      if (g2.find(".KXS") == std::string::npos && g2.find(".DET") == std::string::npos) continue;
      if (Stuecklistenzeile* z = zeilevon(name)) zaehlen(*z); else neu(name, nullptr);
    } else if (bereich == 1) {
      // The depth becomes part of the name: "Rad" at depth 1 stays "Rad", at depth 3 it is "==>
      // Rad". The same name at two depths therefore gets two rows.
      const std::string n = tiefe >= 2 ? std::string(size_t(tiefe - 1), '=') + "> " + name : name;
      if (Stuecklistenzeile* z = zeilevon(n)) zaehlen(*z); else neu(n, nullptr);
    } else {
      if (Stuecklistenzeile* z = zeilevon(name)) {
        zaehlen(*z);
        continue;
      }
      // A name found here without a row was rejected earlier. Remembering it means that its
      // attributes are read once per fill, however often the symbol occurs.
      if (std::find(nachgesehen.begin(), nachgesehen.end(), name) != nachgesehen.end()) continue;
      nachgesehen.push_back(name);
      // a group without attribute file, or without a mask of its own, is not listed
      bool vorhanden = false;
      const Symbolattribute a = symbolattributelesen(pfad, name, nullptr, "", &vorhanden);
      if (!vorhanden || a.maske != maske) continue;
      neu(name, &a.werte);
    }
  }
  status.clear();
}

void Stuecklistenlogik::FormClose() { g::Stuecklistenauswahl = bereich; }

std::vector<int32_t> Stuecklistenlogik::spaltenbreiten(int32_t breite) const {
  std::vector<int32_t> b(Stuecklistenspalten, 0);
  const int32_t anzahl = std::max(2, sichtbarespalten);
  // The grid width is shared equally, less one pixel per column: 640 pixels and 4 visible columns
  // give 159 each. The minimum of 2 above also rules out a division by zero.
  const int32_t w = int32_t(std::nearbyint(double(breite) / anzahl)) - 1;
  for (int n = 0; n < Stuecklistenspalten; ++n)
    if (!zeilen.empty() && !zeilen[0][size_t(n)].empty()) b[size_t(n)] = std::max(0, w);
  return b;
}

std::string Stuecklistenlogik::html(const std::string& zeichnung) const {
  std::string s;
  auto zeile = [&](const std::string& t) { s += t + Zeilenende; };
  zeile("<html>");
  zeile("<head>");
  zeile("<title>Stückliste " + htmltext(std::filesystem::path(zeichnung).filename().string()) + "</title>");
  zeile("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
  zeile("</head>");
  zeile("<body bgcolor=\"#FFFFFF\" text=\"#000000\">");
  zeile("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\">");
  // Stops before the closing empty row; the header goes out as the first table row.
  for (size_t r = 0; r + 1 < zeilen.size(); ++r) {
    zeile("  <tr>");
    for (int n = 0; n < Stuecklistenspalten; ++n)
      if (!zeilen[0][size_t(n)].empty()) zeile("    <td>" + htmltext(zeilen[r][size_t(n)]) + "&nbsp;</td>");
    zeile("  </tr>");
  }
  zeile("</table>");
  zeile("</body>");
  zeile("</html>");
  // The page is built in UTF-8 and converted once at the end, to match the charset named in its
  // head.
  return platform::fromUtf8(s, platform::CodePage::Latin1);
}

std::string Stuecklistenlogik::csv() const {
  std::string s;
  for (size_t r = 0; r + 1 < zeilen.size(); ++r) {
    std::string z;
    for (int n = 0; n < Stuecklistenspalten; ++n)
      if (!zeilen[0][size_t(n)].empty()) z += csvfeld(zeilen[r][size_t(n)]) + ";";
    // Each field brings its own ";", so the last one is removed: "3;Rad.KXS;" becomes "3;Rad.KXS".
    if (!z.empty()) z.pop_back();
    s += z + Zeilenende;
  }
  return platform::fromUtf8(s, platform::CodePage::Windows1252);
}

// For HTML, "liste.HTM" is kept, while "liste" and "liste.csv" both become "liste.htm"; an
// extension of another kind is replaced, not extended.
std::string Stuecklistenlogik::dateiname(const std::string& gewaehlt, Stuecklistenformat format) {
  const std::string endung = format == Stuecklistenformat::html ? ".htm" : ".csv";
  const std::filesystem::path p(gewaehlt);
  if (gross(p.extension().string()) == gross(endung)) return gewaehlt;
  return std::filesystem::path(gewaehlt).replace_extension(endung).string();
}

bool Stuecklistenlogik::speichern(const std::string& datei, Stuecklistenformat format, const std::string& zeichnung,
                                  std::string* fehler) const {
  // The whole content is built in memory before the file is touched.
  const std::string inhalt = format == Stuecklistenformat::html ? html(zeichnung) : csv();
  return platform::dateisicherschreiben(datei, inhalt, fehler);
}

Stuecklistenlogik& stueckliste() {
  static Stuecklistenlogik s;
  return s;
}

}  // namespace kv::properties
