/*
 * Keeps the user's macro menus as a model of three levels (menu, submenu, macro) and carries it
 * between text files, the window's menu rows and macro runs. A file is first parsed completely
 * into a structure of its own, and the model changes only when the parse reported no error.
 * Additions go through the hinzufuegen functions, which check the limits, refresh the window and
 * return the new number, or 0 when nothing was added. All numbers count from 1, while the vectors
 * behind submenus and macros start at 0. Saving does nothing unless Benutzermenuegeaendert is 1.
 */
#include "commands/benutzermenues.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>

#include "app/befehlsrahmen.h"
#include "app/einstellungen_ordner.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/fenster_start.h"
#include "app/knopfbefehle.h"
#include "app/menues_form.h"
#include "commands/datei_befehle.h"
#include "core/global/dateien.h"
#include "core/global/fenster.h"
#include "core/global/werkzeug.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"
#include "platform/codepage.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"
#include "platform/system.h"

namespace kv::commands {

namespace fs = std::filesystem;
using global::Benutzermenueanzahl;
using global::Benutzermenuegeaendert;
using global::Benutzermenuenamen;
using global::Benutzermenues;

namespace {

constexpr size_t kZeilengrenze = 4096;  // longer lines are no menu file

std::string systemtext(const std::string& utf8) { return platform::fromUtf8(utf8); }

// The lines of a text in the system code page as UTF-8 texts. False when the
// text holds a NUL byte or an over-long line (no text file).
bool zeilenlesen(const std::string& bytes, std::vector<std::string>& zeilen, std::string& fehler) {
  zeilen.clear();
  size_t anfang = 0;
  // A final line break adds no empty line: "KXM" with and without CR LF at its end both give one
  // line. The parsers rely on this when they test for the end.
  while (anfang < bytes.size()) {
    size_t ende = bytes.find('\n', anfang);
    if (ende == std::string::npos) ende = bytes.size();
    std::string_view z(bytes.data() + anfang, ende - anfang);
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    if (z.find('\0') != std::string_view::npos) {
      fehler = "Zeile " + std::to_string(zeilen.size() + 1) + " enthält ein Nullzeichen.";
      return false;
    }
    // The length counts bytes of the code page, before the conversion to UTF-8; exactly 4096 bytes
    // still pass.
    if (z.size() > kZeilengrenze) {
      fehler = "Zeile " + std::to_string(zeilen.size() + 1) + " ist zu lang.";
      return false;
    }
    zeilen.push_back(platform::toUtf8(z));
    anfang = ende + 1;
  }
  return true;
}

// Reads lines one after the other; past the end it reports the end.
struct Zeilenleser {
  // Only a reference: the vector must outlive the reader.
  const std::vector<std::string>& zeilen;
  size_t pos = 0;
  bool ende() const { return pos >= zeilen.size(); }
  // Has no bounds check of its own, so callers ask ende() first.
  const std::string& naechste() { return zeilen[pos++]; }
  std::string stelle() const { return "Zeile " + std::to_string(pos + 1); }
};

std::string dateiinhalt(const std::string& datei, bool& gelesen) {
  std::ifstream f(datei, std::ios::binary);
  // Tells a file that cannot be opened from an empty one; both return an empty text.
  gelesen = bool(f);
  if (!f) return {};
  return {std::istreambuf_iterator<char>(f), {}};
}

bool dateivorhanden(const std::string& datei) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be queried counts as not present.
  return !datei.empty() && fs::is_regular_file(datei, ec);
}

// Lower case of A-Z and the Latin-1 capitals (umlauts) of a UTF-8 text.
std::string klein(const std::string& utf8) {
  // The result is in the system code page, not UTF-8, so it serves for comparing with another
  // result of klein and not for display.
  std::string s = systemtext(utf8);
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    // Small letters lie 0x20 above their capitals: Ä (0xC4) becomes ä (0xE4). 0xD7 is the
    // multiplication sign and has no small form, and the range stops before 0xDF, the ß.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) c = static_cast<char>(b + 0x20);
  }
  return s;
}

// An existing caption compared with a line of the extension file: the
// caption loses its first "&", case does not count.
bool captiongleich(const std::string& vorhanden, const std::string& zeile) {
  std::string c = vorhanden;
  if (const size_t p = c.find('&'); p != std::string::npos) c.erase(p, 1);
  return klein(c) == klein(zeile);
}

std::string ordnervon(const std::string& datei) {
  // The slash stays in the result: "/a/b.mak" gives "/a/", a bare file name gives an empty text.
  const size_t p = datei.find_last_of('/');
  return p == std::string::npos ? std::string() : datei.substr(0, p + 1);
}

app::TFenster* fenster() { return app::Fenster; }

void meldung(const std::string& text, platform::MsgIcon icon = platform::MsgIcon::Information) {
  platform::messageBox(text, icon, platform::MsgButtons::OK);
}

// The input dialog: the answer, empty when cancelled or left empty.
std::string nameerfragen(const std::string& caption, const std::string& frage) {
  TDateneingabe d;
  d.Caption = caption;
  d.Frage = frage;
  d.Antwort.clear();
  // With an empty hook no dialog opens and the cleared answer goes back, which the callers treat
  // like a cancel.
  if (auto& h = dateibefehlshaken().dateneingabe) h(d);
  return d.Antwort;
}

// The open dialog "Makro einbinden"; the chosen existing file, else empty.
platform::OpenDialog& makrodialog() {
  // One dialog object serves every call, so makrowaehlen sets the fields it uses afresh each time.
  static platform::OpenDialog d;
  return d;
}

std::string makrowaehlen(const std::string& vorschlag = {}) {
  auto& d = makrodialog();
  d.Title = "Makro einbinden";
  d.Filter = "Makros (*.mak)|*.mak";
  d.DefaultExt = "mak";
  d.FileName = vorschlag;
  d.InitialDir = global::Makropfad.empty() ? global::Programmpfad : global::Makropfad;
  if (!d.Execute()) return {};
  // A name without an existing file behind it gives the same empty result as a cancel.
  return dateivorhanden(d.FileName) ? d.FileName : std::string();
}

// Builds one extension or file entry into submenu j of menu k unless its
// file is missing; an entry of that caption takes the new file when `suchen`.
void eintragaufnehmen(int k, int j, const Menuemakro& m, bool suchen) {
  const std::string datei = menuemakropfad(m.datei);
  // The entry is dropped without a message, and the next save of the model no longer lists it.
  if (!dateivorhanden(datei)) return;
  auto& makros = Benutzermenues[k].untermenues[j - 1].makros;
  // Without the search, equal captions stay separate entries. With it the first match only gets
  // the new path; no refresh is needed, since its row shows the same caption and makroexecute
  // reads the path at the click.
  if (suchen)
    for (auto& vorhanden : makros)
      if (captiongleich(vorhanden.caption, m.caption)) {
        vorhanden.datei = datei;
        return;
      }
  makrohinzufuegen(k, j, m.caption, datei);
}

std::string pfadtext(const std::string& s) { return "„" + s + "“"; }

}  // namespace

Benutzermenuehaken& benutzermenuehaken() {
  static Benutzermenuehaken h;
  return h;
}

std::string benutzermenuedatei() {
  // The name is appended directly, so Programmpfad must end with a separator.
  return global::Programmpfad + (global::Benutzermenuedatei.empty() ? "standard.kxm" : global::Benutzermenuedatei);
}

std::string menueerweiterungsdatei() {
  return global::Programmpfad +
         (global::Menueerweiterungsdatei.empty() ? "standard.kme" : global::Menueerweiterungsdatei);
}

// ---------------------------------------------------------------- formats

Menuedateiinhalt menuedateilesen(const std::string& bytes) {
  // After the header each slot is one empty line, or a name, its submenus and a closing empty
  // line. A submenu is a caption, pairs of caption and file, and a closing empty line. Example:
  // KXM, Bau, Wand, Tür, tuer.mak, empty, empty gives slot 1 "Bau" with submenu "Wand" and one
  // macro; the text ends there, so the other slots stay empty.
  Menuedateiinhalt erg;
  std::vector<std::string> zeilen;
  std::string fehler;
  if (!zeilenlesen(bytes, zeilen, fehler)) {
    erg.fehler = fehler;
    return erg;
  }
  Zeilenleser l{zeilen};
  // A missing header is no error: fehler stays empty and kopf false, and the callers then take
  // nothing over without a message.
  if (l.ende() || l.naechste() != "KXM") return erg;
  erg.kopf = true;
  for (int k = 1; k <= kBenutzermenues; ++k) {
    // a file that ends at a slot line has empty slots from there on
    if (l.ende()) break;
    Benutzermenue& m = erg.menues[k];
    m.name = l.naechste();
    if (m.name.empty()) continue;
    for (;;) {
      // Inside a menu the end of the text is an error, unlike at a slot line. What was read so far
      // is still in the result, so callers must look at fehler before using it.
      if (l.ende()) {
        erg.fehler = "Das Menü " + pfadtext(m.name) + " endet vorzeitig.";
        return erg;
      }
      const std::string u = l.naechste();
      if (u.empty()) break;
      // Tested before the append: the last allowed submenu passes and the next caption is the
      // error. The macros below are limited in the same way.
      if (m.untermenues.size() == kUntermenues) {
        erg.fehler = "Das Menü " + pfadtext(m.name) + " hat mehr als 50 Untermenüs (" + l.stelle() + ").";
        return erg;
      }
      Untermenue& um = m.untermenues.emplace_back();
      um.caption = u;
      for (;;) {
        if (l.ende()) {
          erg.fehler = "Das Untermenü " + pfadtext(um.caption) + " endet vorzeitig.";
          return erg;
        }
        const std::string c = l.naechste();
        if (c.empty()) break;
        if (um.makros.size() == kMenuemakros) {
          erg.fehler = "Das Untermenü " + pfadtext(um.caption) + " hat mehr als 50 Makros (" + l.stelle() + ").";
          return erg;
        }
        if (l.ende()) {
          erg.fehler = "Zum Makro " + pfadtext(c) + " fehlt die Datei.";
          return erg;
        }
        // The file line is taken as it is; an empty one does not close the submenu, because only
        // the caption position is tested for that.
        um.makros.push_back({c, l.naechste()});
      }
    }
  }
  return erg;
}

std::string menuedateitext(const std::array<Benutzermenue, 6>& menues) {
  std::string t;
  // Writes one line in the form zeilenlesen takes back: system code page, ended by CR LF.
  auto zeile = [&t](const std::string& s) {
    t += systemtext(s);
    t += "\r\n";
  };
  zeile("KXM");
  for (int k = 1; k <= kBenutzermenues; ++k) {
    const Benutzermenue& m = menues[k];
    // A menu marked for deletion leaves just the empty line of its slot. So the mark takes effect
    // through the file: the menu stays in the running program and is missing when the file is next
    // loaded.
    if (m.markiert || m.name.empty()) {
      zeile("");
      continue;
    }
    zeile(m.name);
    for (const Untermenue& u : m.untermenues) {
      // An empty caption would be read back as the end of the block; untermenuehinzufuegen and
      // makrohinzufuegen refuse empty captions, which keeps the text readable.
      zeile(u.caption);
      for (const Menuemakro& e : u.makros) {
        zeile(e.caption);
        zeile(e.datei);
      }
      zeile("");
    }
    zeile("");
  }
  return t;
}

Erweiterungsinhalt erweiterungsdateilesen(const std::string& bytes) {
  // Here marks close the blocks instead of empty lines: §§§ a submenu, $$$ a menu, &&& the whole
  // list. Example: KME, Bau, Wand, Tür, tuer.mak, §§§, $$$, &&& gives one menu with one submenu
  // and one macro. Counts are not limited here; the hinzufuegen functions do that when the content
  // is taken over.
  Erweiterungsinhalt erg;
  std::vector<std::string> zeilen;
  std::string fehler;
  if (!zeilenlesen(bytes, zeilen, fehler)) {
    erg.fehler = fehler;
    return erg;
  }
  Zeilenleser l{zeilen};
  if (l.ende() || l.naechste() != "KME") return erg;
  erg.kopf = true;
  // Returns nothing itself: in the returns below the comma runs it for its effect on erg and then
  // yields erg.
  auto vorzeitig = [&](const char* was) {
    erg.fehler = std::string("Die Datei endet vor dem Abschluss ") + was + ".";
  };
  for (;;) {
    if (l.ende()) return vorzeitig("der Menüliste („&&&“)"), erg;
    const std::string name = l.naechste();
    if (name == "&&&") break;
    Erweiterungsmenue& m = erg.menues.emplace_back();
    m.name = name;
    for (;;) {
      if (l.ende()) return vorzeitig("eines Menüs („$$$“)"), erg;
      const std::string u = l.naechste();
      if (u == "$$$") break;
      Untermenue& um = m.untermenues.emplace_back();
      um.caption = u;
      for (;;) {
        if (l.ende()) return vorzeitig("eines Untermenüs („§§§“)"), erg;
        const std::string c = l.naechste();
        // The lines arrive as UTF-8, so this source must stay UTF-8 too, or the mark would not
        // match.
        if (c == "§§§") break;
        if (l.ende()) return vorzeitig("eines Untermenüs („§§§“)"), erg;
        um.makros.push_back({c, l.naechste()});
      }
    }
  }
  return erg;
}

std::string menuemakropfad(const std::string& zeile) {
  std::string s = zeile;
  // A colon anywhere, as in a drive letter, or a leading slash or backslash makes the path
  // absolute. "makros/tuer.mak" gets Programmpfad in front, "C:\m\t.mak" does not; both then go
  // through fromWindowsPath.
  const bool absolut = s.find(':') != std::string::npos || (!s.empty() && (s[0] == '/' || s[0] == '\\'));
  if (!absolut) s = global::Programmpfad + s;
  return platform::fromWindowsPath(s);
}

std::string erweiterungsablagename(const std::tm& z) {
  // tm_mon counts from 0 and tm_year from 1900, hence the additions. Numbers are not padded:
  // tm_mday 5 and tm_mon 2 start the name with "53", tm_hour 14 and tm_min 7 end it with
  // "_14_7.kme".
  return global::Programmpfad + std::to_string(z.tm_mday) + std::to_string(z.tm_mon + 1) +
         std::to_string(z.tm_year + 1900) + "_" + std::to_string(z.tm_hour) + "_" + std::to_string(z.tm_min) +
         ".kme";
}

// ---------------------------------------------------------------- model

namespace {

// While a file is read the window is brought up to date once at the end.
int Anzeigeaufschub = 0;
// Counts instead of using a flag, so that nested scopes refresh once, when the outermost ends. The
// destructor also covers early returns. Direct calls of benutzermenuesanzeigen are not held back.
struct Anzeigeaufschieben {
  Anzeigeaufschieben() { ++Anzeigeaufschub; }
  ~Anzeigeaufschieben() {
    if (--Anzeigeaufschub == 0) benutzermenuesanzeigen();
  }
  Anzeigeaufschieben(const Anzeigeaufschieben&) = delete;
  Anzeigeaufschieben& operator=(const Anzeigeaufschieben&) = delete;
};

void anzeigen() {
  if (Anzeigeaufschub == 0) benutzermenuesanzeigen();
}

}  // namespace

int menuehinzufuegen(const std::string& name) {
  if (name.empty() || Benutzermenueanzahl >= kBenutzermenues) return 0;
  // Counted up first, so the first menu gets number 1 and index 0 stays unused.
  const int k = ++Benutzermenueanzahl;
  // The name is held twice, here and in the menu itself; both must change together.
  Benutzermenuenamen[k] = name;
  Benutzermenues[k] = {};
  Benutzermenues[k].name = name;
  anzeigen();
  return k;
}

int untermenuehinzufuegen(int k, const std::string& caption) {
  if (caption.empty() || k < 1 || k > Benutzermenueanzahl) return 0;
  auto& u = Benutzermenues[k].untermenues;
  if (u.size() >= kUntermenues) return 0;
  // The append can move the submenus in memory, so references to single submenus must not be kept
  // across this call.
  u.push_back({caption, {}});
  anzeigen();
  // The size after the append is the 1-based number of the new submenu.
  return static_cast<int>(u.size());
}

int makrohinzufuegen(int k, int j, const std::string& caption, const std::string& datei) {
  if (caption.empty() || k < 1 || k > Benutzermenueanzahl) return 0;
  auto& u = Benutzermenues[k].untermenues;
  if (j < 1 || j > static_cast<int>(u.size())) return 0;
  auto& m = u[j - 1].makros;
  if (m.size() >= kMenuemakros) return 0;
  m.push_back({caption, datei});
  anzeigen();
  return static_cast<int>(m.size());
}

void benutzermenueszuruecksetzen() {
  Benutzermenueanzahl = 0;
  Benutzermenuegeaendert = 0;
  Benutzermenuenamen = {};
  Benutzermenues = {};
  // Rows already made stay in the menu table; this call hides them in the window.
  benutzermenuesanzeigen();
}

std::string untermenuename(int k, int j) { return "Benutzermenue" + std::to_string(k) + "_" + std::to_string(j); }

std::string makroeintragname(int k, int j, int i) {
  // Number 0 is the row for adding a macro, so macros start at 1: (2, 3, 0) gives
  // "Makrohinzufuegen2_3", (2, 3, 4) gives "Benutzermakro2_3_4".
  return i == 0 ? "Makrohinzufuegen" + std::to_string(k) + "_" + std::to_string(j)
                : "Benutzermakro" + std::to_string(k) + "_" + std::to_string(j) + "_" + std::to_string(i);
}

namespace {

// The rows of the menu table this unit made (rows are never taken out).
std::unordered_set<std::string>& angelegt() {
  static std::unordered_set<std::string> s;
  return s;
}

// A row of the menu table made at run time, with its handler.
void laufzeiteintrag(const std::string& name, const std::string& caption, const std::string& eltern,
                     std::function<void()> befehl) {
  // A known name keeps its row and handler from the first call; a changed caption reaches the
  // window through setzen in benutzermenuesanzeigen.
  if (!angelegt().insert(name).second) return;
  if (app::menueeintraghinzufuegen({name, caption, eltern, "", true, true, false}) && befehl)
    app::knopfbefehlregistrieren(name, std::move(befehl));
}

bool gibtzeile(const std::string& name) { return angelegt().count(name) != 0; }

std::string menuename(int k) {
  // Menu 2 gives "M21". This unit makes no row for these names, it only hangs its own rows below
  // them.
  std::string name = "M";
  name += std::to_string(k);
  name += '1';
  return name;
}
std::string menuetrennername(int k) { return "Benutzermenuetrenner" + std::to_string(k); }
std::string makrotrennername(int k, int j) {
  return "Benutzermakrotrenner" + std::to_string(k) + "_" + std::to_string(j);
}

}  // namespace

// Works in two passes. The first adds missing rows to the menu table and needs no window; the
// second sets visibility and captions in the window, if there is one. Since rows are never
// removed, anything the model no longer holds must be hidden here.
void benutzermenuesanzeigen() {
  // the rows exist for everything the model holds; the window shows what is in use
  for (int k = 1; k <= kBenutzermenues; ++k) {
    const Benutzermenue& m = Benutzermenues[k];
    const bool da = k <= Benutzermenueanzahl;
    const int nu = da ? static_cast<int>(m.untermenues.size()) : 0;
    if (nu > 0) laufzeiteintrag(menuetrennername(k), "-", menuename(k), nullptr);
    for (int j = 1; j <= nu; ++j) {
      const Untermenue& u = m.untermenues[j - 1];
      laufzeiteintrag(untermenuename(k, j), u.caption, menuename(k), nullptr);
      // The handlers capture numbers, not pointers into the model, so they survive growing
      // vectors; they check the numbers again when clicked.
      laufzeiteintrag(makroeintragname(k, j, 0), "Makro hinzufügen...", untermenuename(k, j),
                      [k, j] { NeuesmakroClick(k, j); });
      if (!u.makros.empty()) laufzeiteintrag(makrotrennername(k, j), "-", untermenuename(k, j), nullptr);
      for (int i = 1; i <= static_cast<int>(u.makros.size()); ++i)
        laufzeiteintrag(makroeintragname(k, j, i), u.makros[i - 1].caption, untermenuename(k, j),
                        [k, j, i] { makroexecute(k, j, i); });
    }
  }
  app::TFenster* f = fenster();
  if (!f) return;
  auto setzen = [f](const std::string& name, bool sichtbar, const std::string& caption) {
    auto& s = f->el(name);
    s.Visible = sichtbar;
    // An empty caption means leave the present one, which suits separators and hidden rows.
    if (!caption.empty()) s.Caption = caption;
  };
  for (int k = 1; k <= kBenutzermenues; ++k) {
    const Benutzermenue& m = Benutzermenues[k];
    const bool da = k <= Benutzermenueanzahl;
    setzen(menuename(k), da, da ? m.name : "");
    if (da) {
      f->el(menuename(k)).ImageIndex = m.markiert ? 1 : -1;  // the deletion mark
      // The caption names what the next click will do, so it follows the mark.
      f->el("DiesesMenentfernen" + std::to_string(k)).Caption =
          m.markiert ? "Dieses Menü nicht entfernen" : "Dieses Menü entfernen";
    }
    if (gibtzeile(menuetrennername(k))) setzen(menuetrennername(k), da && !m.untermenues.empty(), "");
    // Runs over the rows ever made, not over the submenus in use. If three rows exist and the
    // model is now empty, all three are visited and hidden. Rows are made without gaps, so the
    // first missing name ends the loop.
    for (int j = 1; j <= kUntermenues && gibtzeile(untermenuename(k, j)); ++j) {
      const bool uda = da && j <= static_cast<int>(m.untermenues.size());
      setzen(untermenuename(k, j), uda, uda ? m.untermenues[j - 1].caption : "");
      setzen(makroeintragname(k, j, 0), uda, "Makro hinzufügen...");
      // Zero for an unused submenu, which keeps the conditions below from indexing a vector that
      // has no such element.
      const size_t nm = uda ? m.untermenues[j - 1].makros.size() : 0;
      if (gibtzeile(makrotrennername(k, j))) setzen(makrotrennername(k, j), nm > 0, "");
      for (int i = 1; i <= kMenuemakros && gibtzeile(makroeintragname(k, j, i)); ++i)
        setzen(makroeintragname(k, j, i), size_t(i) <= nm, size_t(i) <= nm ? m.untermenues[j - 1].makros[i - 1].caption : "");
    }
  }
  f->el("TrennerMakros1").Visible = true;
  f->el("NeuesMenerstellen1").Visible = true;
  f->el("NeuesMenerstellen1").Enabled = Benutzermenueanzahl < kBenutzermenues;
  f->el("Autostartmakroentfernen1").Enabled = !global::Autostartmakro.empty();
}

// ---------------------------------------------------------------- runs

void makroaussenstarten(const std::string& datei, bool panel) {
  macro::Makrodatei = datei;
  // The old path must be saved before the next line points Makropfad at the macro's own folder.
  // This function does not restore it.
  global::gesicherterMakropfad = global::Makropfad;
  global::Makropfad = ordnervon(datei);
  // Taken before the start, while Programm still holds what was there before this run.
  macro::Programmbackup = macro::Programm;
  if (panel && global::stilleAusfuehrung == 0)
    if (app::TFenster* f = fenster()) f->el("Makropanel").Visible = true;
  app::pause(1);
  // A filled hook replaces the interpreter's start; the paths and the backup above are set in both
  // cases.
  if (auto& lauf = benutzermenuehaken().makrolauf)
    lauf();
  else
    macro::makrolaufstarten(macro::Startquelle::Aussen);
}

void makroexecute(int k, int j, int i) {
  // When this returns true the click is used up and the command itself does not run; the other
  // handlers begin in the same way.
  if (app::kontexthilfe(19997)) return;
  // a second run would take over the running one's program and files
  if (global::Makrolaeuft != 0) return;
  // The numbers come from a row made earlier and the model may have been reset since, so each
  // level is checked before it is indexed.
  if (k < 1 || k > Benutzermenueanzahl) return;
  const auto& u = Benutzermenues[k].untermenues;
  if (j < 1 || j > static_cast<int>(u.size())) return;
  const auto& m = u[j - 1].makros;
  if (i < 1 || i > static_cast<int>(m.size())) return;
  makroaussenstarten(m[i - 1].datei, true);
}

void Makroausfhren1Click() {
  if (app::kontexthilfe(19995)) return;
  if (global::Makrolaeuft != 0) return;
  const std::string datei = makrowaehlen();
  if (datei.empty()) return;
  makroaussenstarten(datei, false);
}

void AutostartMakros1Click() {
  if (app::kontexthilfe(19996)) return;
  // makrowaehlen opens in Makropfad. It points at the present autostart macro's folder just for
  // the dialog and is put back at the end.
  const std::string alt = global::Makropfad;
  std::string vorschlag;
  if (!global::Autostartmakro.empty()) {
    global::Makropfad = ordnervon(global::Autostartmakro);
    vorschlag = fs::path(global::Autostartmakro).filename().string();
  }
  const std::string datei = makrowaehlen(vorschlag);
  global::Autostartmakro = datei;
  // The state goes into dateifelder as well as the window, so it is recorded even when no window
  // exists.
  app::dateifelder.Autostartmakroentfernen1 = !datei.empty();
  if (app::TFenster* f = fenster()) f->el("Autostartmakroentfernen1").Enabled = !datei.empty();
  global::Makropfad = alt;
}

void Autostartmakroentfernen1Click() {
  if (app::kontexthilfe(19993)) return;
  if (platform::messageBox("Soll das Autostartmakro entfernt werden?", platform::MsgIcon::Confirmation,
                           platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  global::Autostartmakro.clear();
  app::dateifelder.Autostartmakroentfernen1 = false;
  if (app::TFenster* f = fenster()) f->el("Autostartmakroentfernen1").Enabled = false;
}

void MakroAbbruchbuttonClick() {
  macro::Makroabbruch = 1;
  if (global::Funktionscode == 39) app::funktionsabbruch();
}

// ---------------------------------------------------------------- building

void NeuesMenerstellen1Click() {
  if (app::kontexthilfe(19998)) return;
  // Asked before the input dialog, so that no name is typed in vain.
  if (Benutzermenueanzahl >= kBenutzermenues) {
    meldung("Es sind bereits fünf eigene Menüs vorhanden.");
    return;
  }
  const std::string name =
      nameerfragen("Neues Menü für Makros erstellen", "Bitte geben Sie den Namen für das neue Menü ein");
  if (name.empty()) return;
  Benutzermenuegeaendert = 1;
  menuehinzufuegen(name);
}

void NeueGruppeerstellenClick(int k) {
  if (app::kontexthilfe(19998)) return;
  if (k < 1 || k > Benutzermenueanzahl) return;
  if (Benutzermenues[k].untermenues.size() >= kUntermenues) {
    meldung("Ein Menü kann höchstens 50 Untermenüs enthalten.");
    return;
  }
  const std::string name =
      nameerfragen("Neues Untermenü erstellen", "Bitte geben Sie den Namen für das neue Untermenü ein");
  if (name.empty()) return;
  Benutzermenuegeaendert = 1;
  untermenuehinzufuegen(k, name);
}

void NeuesmakroClick(int k, int j) {
  if (app::kontexthilfe(19998)) return;
  // Both numbers are checked before the submenu is indexed, because the calling row may outlive
  // its submenu.
  if (k < 1 || k > Benutzermenueanzahl || j < 1 || j > static_cast<int>(Benutzermenues[k].untermenues.size()))
    return;
  if (Benutzermenues[k].untermenues[j - 1].makros.size() >= kMenuemakros) {
    meldung("Ein Untermenü kann höchstens 50 Makros enthalten.");
    return;
  }
  const std::string name = nameerfragen("Neues Makro einbinden", "Bitte geben Sie den Namen für das Makro ein");
  if (name.empty()) return;
  Benutzermenuegeaendert = 1;
  const std::string datei = makrowaehlen();
  if (datei.empty()) return;
  // The menu file holds the Windows code page; a path outside it would name
  // another file after the next start.
  if (!platform::fitsCodePage(datei)) {
    meldung("Der Pfad der Makrodatei " + datei +
                " enthält Zeichen, die die Menüdatei nicht speichern kann. Bitte legen Sie das Makro in einen Ordner "
                "ohne diese Zeichen.",
            platform::MsgIcon::Warning);
    return;
  }
  makrohinzufuegen(k, j, name, datei);
}

void DiesesMenentfernenClick(int k) {
  if (app::kontexthilfe(19992)) return;
  if (k < 1 || k > Benutzermenueanzahl) return;
  Benutzermenue& m = Benutzermenues[k];
  if (!m.markiert) {
    meldung("Dieses Menü ist zum Löschen markiert und wird beim nächsten Neustart entfernt.");
    m.markiert = true;
    // Makes the next save run, and that save leaves the marked menu out.
    Benutzermenuegeaendert = 1;
  } else {
    m.markiert = false;
  }
  benutzermenuesanzeigen();
}

// ---------------------------------------------------------------- files

void Menspeichern1Click() {
  if (Benutzermenuegeaendert != 1) return;
  const std::string ziel = benutzermenuedatei();
  // The new structure is on the disk beside the file before the backup takes
  // the older one; a backup that cannot be made leaves both as they were.
  platform::Sicherdatei neu(ziel);
  neu.schreiben(menuedateitext(Benutzermenues));
  std::string fehler = neu.fehler();
  if (fehler.empty() && dateivorhanden(ziel)) {
    // Replaces the last four characters, the extension: "standard.kxm" gives "standard.KXMBAK".
    const std::string sicherung = ziel.substr(0, ziel.size() >= 4 ? ziel.size() - 4 : 0) + ".KXMBAK";
    bool gelesen = false;
    const std::string alt = dateiinhalt(ziel, gelesen);
    std::string grund;
    // Without this branch an unreadable file would put an empty text over the previous backup.
    if (!gelesen)
      grund = "Die Datei " + pfadtext(ziel) + " kann nicht gelesen werden.";
    else
      platform::dateisicherschreiben(sicherung, alt, &grund);
    if (!grund.empty()) fehler = "Die Sicherungskopie " + pfadtext(sicherung) + " kann nicht angelegt werden. " + grund;
  }
  // Comes last and only without an error, since the backup is made from the old content that ziel
  // holds until then.
  if (fehler.empty() && !neu.abschliessen()) fehler = neu.fehler();
  if (!fehler.empty()) {
    meldung("Die Menüstruktur konnte nicht in " + pfadtext(ziel) + " gespeichert werden. " + fehler,
            platform::MsgIcon::Error);
    return;
  }
  // written: a second save without a change keeps the backup of the first
  Benutzermenuegeaendert = 0;
}

void Menstrukturladen1Click() {
  const std::string datei = benutzermenuedatei();
  if (!dateivorhanden(datei)) return;
  bool gelesen = false;
  const std::string bytes = dateiinhalt(datei, gelesen);
  if (!gelesen) return;
  const Menuedateiinhalt inhalt = menuedateilesen(bytes);
  if (!inhalt.fehler.empty()) {
    meldung("Die Menüdatei " + pfadtext(datei) + " ist beschädigt und wurde nicht geladen.\n" + inhalt.fehler,
            platform::MsgIcon::Warning);
    return;
  }
  if (!inhalt.kopf) return;
  // From here on the window is refreshed once, at whichever return ends the function.
  Anzeigeaufschieben aufschub;
  int benoetigt = 0;
  // Counts names and not the last used slot, because empty slots may lie between filled ones.
  for (int k = 1; k <= kBenutzermenues; ++k) benoetigt += inhalt.menues[k].name.empty() ? 0 : 1;
  if (benoetigt == 0) return;
  // All or nothing: with three menus present and three in the file, 6 exceeds the five allowed and
  // none is loaded. The file's menus are added to the present ones, not put in their place.
  if (Benutzermenueanzahl + benoetigt > kBenutzermenues) {
    meldung("Die Menüstruktur kann nicht geladen werden: es sind höchstens fünf eigene Menüs möglich.");
    return;
  }
  for (int n = 1; n <= kBenutzermenues; ++n) {
    const Benutzermenue& m = inhalt.menues[n];
    if (m.name.empty()) continue;
    // The number in the model can differ from the slot: slots 1 and 3 of the file become menus 1
    // and 2 of an empty model.
    const int k = menuehinzufuegen(m.name);
    for (const Untermenue& u : m.untermenues) {
      const int j = untermenuehinzufuegen(k, u.caption);
      // Without a submenu number eintragaufnehmen would index element -1.
      if (j == 0) continue;
      for (const Menuemakro& e : u.makros) eintragaufnehmen(k, j, e, false);
    }
  }
}

void menustrukturergaenzen() {
  const std::string datei = menueerweiterungsdatei();
  if (!dateivorhanden(datei)) return;
  bool gelesen = false;
  const std::string bytes = dateiinhalt(datei, gelesen);
  if (!gelesen) return;
  const Erweiterungsinhalt inhalt = erweiterungsdateilesen(bytes);
  if (!inhalt.fehler.empty()) {
    meldung("Die Menüerweiterung " + pfadtext(datei) + " ist beschädigt und wurde nicht übernommen.\n" +
                inhalt.fehler,
            platform::MsgIcon::Warning);
  } else if (inhalt.kopf) {
    // Its scope ends with this branch, so the window is up to date before the renaming and saving
    // below.
    Anzeigeaufschieben aufschub;
    for (const Erweiterungsmenue& em : inhalt.menues) {
      int k = 0;
      // Stops at the first menu of the same name, compared without regard to case; the extension
      // is then merged into it.
      for (int n = 1; n <= Benutzermenueanzahl && k == 0; ++n)
        if (klein(Benutzermenues[n].name) == klein(em.name)) k = n;
      if (k == 0) k = menuehinzufuegen(em.name);
      if (k == 0) {
        meldung("Das Menü " + pfadtext(em.name) + " wurde nicht übernommen: es sind höchstens fünf eigene Menüs möglich.");
        // Unlike loading, the merge goes menu by menu: later ones whose names already exist can
        // still be extended when no slot is free.
        continue;
      }
      for (const Untermenue& eu : em.untermenues) {
        int j = 0;
        // Refers to the vector and not to an element, so it stays valid when a submenu is appended
        // below.
        const auto& um = Benutzermenues[k].untermenues;
        for (size_t n = 0; n < um.size() && j == 0; ++n)
          if (captiongleich(um[n].caption, eu.caption)) j = static_cast<int>(n) + 1;
        if (j == 0) j = untermenuehinzufuegen(k, eu.caption);
        if (j == 0) continue;
        for (const Menuemakro& e : eu.makros) eintragaufnehmen(k, j, e, true);
      }
    }
  }
  std::tm jetzt{};
  // A filled hook supplies the time instead of the system clock, which makes the file name below
  // predictable.
  if (auto& uhr = benutzermenuehaken().jetzt) {
    jetzt = uhr();
  } else {
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &jetzt);
  }
  std::error_code ec;
  // Once renamed, the file is no longer found by the next call and its entries are not merged
  // again. This also happens after a damaged file or one without the header, so its message does
  // not return at each start.
  fs::rename(datei, erweiterungsablagename(jetzt), ec);
  // Merging does not set the flag itself, and without it the save would return at once.
  Benutzermenuegeaendert = 1;
  Menspeichern1Click();
  Benutzermenuegeaendert = 0;
}

}  // namespace kv::commands
