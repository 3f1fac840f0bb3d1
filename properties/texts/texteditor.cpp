/*
 * Carries a text from the callers' line and code lists into formatted paragraphs, edits it there
 * and writes it back. Callers fill the lists first; anzeigen() then reads the global settings and
 * builds the content through ShowText(). ok() returns the settings and refills the lists through
 * StoreText(), while abbrechen() leaves the lists alone. The editing routines in between work on
 * `inhalt`, which another ShowText() rebuilds from the lists. Positions count characters, not
 * bytes, plus one for each paragraph break.
 */
#include "properties/texts/texteditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/global.h"
#include "core/projektdaten.h"
#include "core/zahlformat.h"
#include "platform/bildschirm.h"
#include "platform/codepage.h"
#include "platform/fontprovider.h"
#include "properties/textdateien.h"
#include "properties/texts/rtf.h"
#include "properties/texts/textzeilen.h"

namespace kv::properties {

namespace g = kv::global;

const char* const Editorhoehen[8] = {"1,8", "2,5", "3,5", "5", "7", "10", "14", "20"};
// Shares its index with Darstellungsfaktoren: entry 5 is "100 %" and factor 1. g::Editorzoom holds
// that index, so an entry inserted in the middle shifts its meaning, and the limit 11 used further
// down must follow the length.
const char* const Darstellungsgroessen[12] = {"5%",  "10%", "25%",   "50 %",  "75 %",  "100 %",
                                              "125 %", "150 %", "200 %", "300 %", "400 %", "500 %"};
const double Darstellungsfaktoren[12] = {0.05, 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4, 5};

namespace {

// Rows of the title-block table whose variable opens the placeholder mode.
constexpr int Platzhalterzeilen = 47;

std::string editorklein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Tests the byte pattern: the lead byte gives the length, and the bytes after it must start with
// the bits 10. The Windows-1252 "ä" is 0xE4, and 0xE4 >> 4 = 14 announces three bytes, so an ASCII
// letter behind it makes the test fail.
bool gueltigesutf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Splits a paragraph's runs after `anzahl` characters: the first part stays in `a`.
Textabsatz absatzteilen(Textabsatz& a, size_t anzahl) {
  Textabsatz rest;
  rest.ausrichtung = a.ausrichtung;
  std::vector<Textlauf> vorn;
  for (Textlauf& l : a.laeufe) {
    const size_t n = textzeichenanzahl(l.text);
    // Runs "abc" and "defg" cut after 5: "abc" stays whole and leaves 2, "de" stays, and "fg" goes
    // to the rest in the same format. From then on anzahl is 0 and runs with text move over whole.
    if (anzahl >= n) {
      anzahl -= n;
      vorn.push_back(std::move(l));
    } else if (anzahl > 0) {
      const size_t p = zeichenposition(l.text, anzahl);
      Textlauf hinten = l;
      hinten.text = l.text.substr(p);
      l.text.resize(p);
      vorn.push_back(std::move(l));
      rest.laeufe.push_back(std::move(hinten));
      anzahl = 0;
    } else {
      rest.laeufe.push_back(std::move(l));
    }
  }
  a.laeufe = std::move(vorn);
  return rest;
}

std::vector<size_t> anzeigezeilen(size_t index, const Textabsatz& a, const Umbruchfunktion& umbruch) {
  std::vector<size_t> z;
  if (umbruch) z = umbruch(index, a);
  // Without a wrap function, or when it returns nothing, the paragraph is one line of all its
  // characters, so callers can rely on at least one entry.
  if (z.empty()) {
    size_t n = 0;
    for (const Textlauf& l : a.laeufe) n += textzeichenanzahl(l.text);
    z.push_back(n);
  }
  return z;
}

}  // namespace

Texteditorvorschaudienste& texteditorvorschaudienste() {
  static Texteditorvorschaudienste v;
  return v;
}

Textdokument zeilenalsdokument(const std::vector<std::string>& zeilen, const std::vector<std::string>& formate,
                               const std::string& schrift, int32_t halbpunkte, int32_t farbe, uint8_t ausrichtung) {
  Textdokument dok;
  dok.absaetze.reserve(zeilen.size());
  for (size_t z = 0; z < zeilen.size(); ++z) {
    const std::string& zeile = zeilen[z];
    const std::string leer;
    const std::string& format = z < formate.size() ? formate[z] : leer;
    Textabsatz a;
    a.ausrichtung = ausrichtung;
    size_t k = 0;
    // i counts bytes and k characters. k also advances past a skipped mark, because the format
    // string has a code for it: in "ab", mark, "c" the last letter takes the fourth code.
    for (size_t i = 0; i < zeile.size(); ++k) {
      const size_t n = std::min(zeichenbytes(static_cast<unsigned char>(zeile[i])), zeile.size() - i);
      if (zeile[i] == Absatzmarke || zeile[i] == '\n') {
        // the line break ends the paragraph anyway; a stray break inside a
        // line would split it in the control and shift the codes behind it
        i += n;
        continue;
      }
      Textlauf l;
      l.code = codezeichenlesen(format, k) & 127;
      // Only one of the two positions can hold. Lowered is kept here, so laufcode(), which tests
      // raised first, still reports lowered.
      if ((l.code & Attributhochgestellt) && (l.code & Attributtiefgestellt)) l.code &= ~Attributhochgestellt;
      l.farbe = farbe;
      l.schrift = schrift;
      l.halbpunkte = halbpunkte;
      if (l.code & Attributhintergrund) l.hintergrundfarbe = farbe == Hintergrundgrau ? Hintergrundrot : Hintergrundgrau;
      l.text = zeile.substr(i, n);
      if (!a.laeufe.empty() && a.laeufe.back().gleichesformat(l))
        a.laeufe.back().text += l.text;
      else
        a.laeufe.push_back(std::move(l));
      i += n;
    }
    dok.absaetze.push_back(std::move(a));
  }
  return dok;
}

// The lists have one background bit and no colour, so only the grey and red that
// zeilenalsdokument() assigns count; a run with another background loses the bit. Raised and
// lowered are not returned together.
uint8_t laufcode(const Textlauf& l) {
  uint8_t c = l.code & (Attributfett | Attributkursiv | Attributunterstrichen | Attributdurchgestrichen);
  if ((l.code & Attributhintergrund) &&
      (l.hintergrundfarbe == Hintergrundgrau || l.hintergrundfarbe == Hintergrundrot))
    c |= Attributhintergrund;
  if (l.code & Attributhochgestellt)
    c |= Attributhochgestellt;
  else if (l.code & Attributtiefgestellt)
    c |= Attributtiefgestellt;
  return c;
}

void dokumentalszeilen(const Textdokument& dok, std::vector<std::string>& zeilen, std::vector<std::string>& formate,
                       const Umbruchfunktion& umbruch) {
  zeilen.clear();
  formate.clear();
  for (size_t a = 0; a < dok.absaetze.size(); ++a) {
    const Textabsatz& absatz = dok.absaetze[a];
    const std::vector<size_t> laengen = anzeigezeilen(a, absatz, umbruch);
    size_t lauf = 0, imlauf = 0;  // run and byte offset in it
    for (size_t z = 0; z < laengen.size(); ++z) {
      std::string zeile, format;
      for (size_t k = 0; k < laengen[z]; ++k) {
        // A loop rather than a single step, since empty runs may follow one another and
        // l.text[imlauf] below needs a run with text left.
        while (lauf < absatz.laeufe.size() && imlauf >= absatz.laeufe[lauf].text.size()) {
          ++lauf;
          imlauf = 0;
        }
        if (lauf >= absatz.laeufe.size()) break;
        const Textlauf& l = absatz.laeufe[lauf];
        const size_t n = std::min(zeichenbytes(static_cast<unsigned char>(l.text[imlauf])), l.text.size() - imlauf);
        zeile.append(l.text, imlauf, n);
        format += codezeichenbilden(laufcode(l));
        imlauf += n;
      }
      // With "abcdef" and the lengths 2 and 3 the lines would be "ab" and "cde"; the leftover "f"
      // turns the second into "cdef", so a short count loses no text.
      if (z + 1 == laengen.size()) {
        // the rest, should the line lengths fall short of the paragraph
        for (; lauf < absatz.laeufe.size(); ++lauf, imlauf = 0) {
          const Textlauf& l = absatz.laeufe[lauf];
          const std::string rest = l.text.substr(std::min(imlauf, l.text.size()));
          zeile += rest;
          format += std::string(textzeichenanzahl(rest), codezeichenbilden(laufcode(l))[0]);
        }
        if (a + 1 < dok.absaetze.size()) {
          zeile += Absatzmarke;
          format += '0';
        }
      }
      zeilen.push_back(std::move(zeile));
      formate.push_back(std::move(format));
    }
  }
}

bool zeilenbegrenzen(Textdokument& dok, size_t hoechstens, const Umbruchfunktion& umbruch) {
  size_t gezaehlt = 0;
  for (size_t a = 0; a < dok.absaetze.size(); ++a) {
    const std::vector<size_t> laengen = anzeigezeilen(a, dok.absaetze[a], umbruch);
    if (gezaehlt + laengen.size() <= hoechstens) {
      gezaehlt += laengen.size();
      continue;
    }
    // this paragraph holds the last line kept
    const size_t bleiben = hoechstens - gezaehlt;
    size_t zeichen = 0;
    for (size_t z = 0; z < bleiben; ++z) zeichen += laengen[z];
    // Nothing of this paragraph fits, so it goes entirely; cutting it after 0 characters would
    // leave an empty paragraph, one line too many.
    if (bleiben == 0) {
      dok.absaetze.resize(a);
    } else {
      absatzteilen(dok.absaetze[a], zeichen);
      dok.absaetze.resize(a + 1);
    }
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ editor

Texteditorlogik::Texteditorlogik() {
  MaxLines = 255;
  TextSizeFaktor = 3.0;
}

void Texteditorlogik::setTextHoehe(float h) { texthoehe_ = std::round(h * 100.0f) / 100.0f; }

// Anything but 1 and 2 counts as left, including the 4 that TextFormat() returns without word
// wrap. wortumbruch stays as it is; anzeigen() sets it.
void Texteditorlogik::setTextFormat(float f) {
  ausrichtung_ = f == 1.0f ? 1 : f == 2.0f ? 2 : 0;
}

std::string Texteditorlogik::Line(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < zeilen_.size() ? zeilen_[static_cast<size_t>(i)] : std::string();
}

// Grows the list with empty lines up to i and ignores an index outside 0 to 65535. The codes grow
// separately in SetStyle(), so the two counts may differ.
void Texteditorlogik::SetLine(int32_t i, const std::string& s) {
  if (i < 0 || i >= 65536) return;
  if (static_cast<size_t>(i) >= zeilen_.size()) zeilen_.resize(static_cast<size_t>(i) + 1);
  zeilen_[static_cast<size_t>(i)] = s;
}

std::string Texteditorlogik::Style(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < formate_.size() ? formate_[static_cast<size_t>(i)] : std::string();
}

void Texteditorlogik::SetStyle(int32_t i, const std::string& s) {
  if (i < 0 || i >= 65536) return;
  if (static_cast<size_t>(i) >= formate_.size()) formate_.resize(static_cast<size_t>(i) + 1);
  formate_[static_cast<size_t>(i)] = s;
}

void Texteditorlogik::clear() {
  inhalt = Textdokument{};
  zeilen_.clear();
  formate_.clear();
}

void Texteditorlogik::setausrichtung(uint8_t a) {
  ausrichtung_ = a <= 2 ? a : 0;
  for (Textabsatz& p : inhalt.absaetze) p.ausrichtung = ausrichtung_;
}

// 12 pixels are 9 points, hence 18 half points. The lower limit keeps a tiny height from giving
// size 0.
int32_t Texteditorlogik::halbpunkte() const {
  // pixels at 96 per inch: a point is 4/3 pixels
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(anzeigegroesse_ * 1.5)));
}

// At 96 pixels per inch the product is 3.78, rounded to 4; textbreitepixel() uses the factor as
// pixels per millimetre.
void Texteditorlogik::textsizefaktorberechnen() {
  TextSizeFaktor = std::round(platform::screenMetrics().pixelsPerInchY * 0.03937);
}

void Texteditorlogik::groesseanwenden() {
  for (Textabsatz& a : inhalt.absaetze)
    for (Textlauf& l : a.laeufe) l.halbpunkte = halbpunkte();
}

void Texteditorlogik::anzeigen() {
  EbenenBox = g::Infofolie;
  // These four are kept for abbrechen(), so they must be read before the colour and model routines
  // can change them.
  alte_zeichenfarbe_ = g::Zeichenfarbe;
  alte_zweitfarbe_ = g::Zweitfarbe;
  alte_hls_ = g::VerlaufHLS;
  alte_gegen_ = g::VerlaufGegenuhrzeigersinn;
  farbe1 = g::Textfarbe1;
  farbe2 = g::Textfarbe2;
  SpinEdit1 = g::Textzeilenabstand;
  SpinEdit2 = g::Texttiefe;
  int32_t v = g::Textverlauf;
  // Textverlauf packs gradient and colour model into one number: 102 is model 2 with gradient 2,
  // 51 is model 1 with gradient 1, and 1 is model 0 with gradient 1. The larger offset is tested
  // first because 102 is also above 50.
  if (v > 100) {
    farbmodell = 2;
    v -= 100;
  } else if (v > 50) {
    farbmodell = 1;
    v -= 50;
  } else {
    farbmodell = 0;
  }
  verlauf = v == 2 ? 2 : v == 1 ? 1 : 0;
  effekt3d = g::Texteffekt <= 8 ? g::Texteffekt : 0;
  if (verlauf != 0) effekt3d = 0;  // the two exclude each other
  // Must come before ShowText(): it derives the display size from the height, and ShowText() gives
  // the runs that size.
  darstellungsgroessewaehlen(std::min<int32_t>(g::Editorzoom, 11));
  hoehentext_ = core::zahlallgemein(texthoehe_, 7);
  ShowText();
  wortumbruch = g::Textausrichtung != 4;
  // the placeholder mode follows line 1 of the text
  platzhaltermodus = false;
  platzhalterzeile = 0;
  if (!inhalt.absaetze.empty()) {
    const std::string zeile1 = inhalt.absaetze[0].klartext();
    for (int r = 0; r < Platzhalterzeilen; ++r) {
      const std::string& name = core::Projektdaten.Zellen[static_cast<size_t>(r)][0];
      if (!name.empty() && name == zeile1) {
        platzhalterwaehlen(r);
        break;
      }
    }
  }
}

void Texteditorlogik::ShowText() {
  Busy = true;
  stilwert_ &= 15;
  // These values last only if the text has no characters; otherwise knoepfeaus(0) below replaces
  // them with the first character's style.
  fett = stilwert_ & 1;
  kursiv = stilwert_ & 2;
  unterstrichen = stilwert_ & 4;
  durchgestrichen = stilwert_ & 8;
  inhalt = zeilenalsdokument(zeilen_, formate_, TextName, halbpunkte(), TextFarbe, ausrichtung_);
  if (!inhalt.absaetze.empty()) knoepfeaus(0);
  // Has to follow knoepfeaus(), which may set them: the editor opens with these three released,
  // whatever the first character carries.
  hochgestellt = tiefgestellt = hintergrundknopf = false;
  Busy = false;
  Connected = true;
}

void Texteditorlogik::StoreText(const Umbruchfunktion& umbruch) {
  Busy = true;
  dokumentalszeilen(inhalt, zeilen_, formate_, umbruch);
  Busy = false;
  Connected = false;
}

void Texteditorlogik::ok(const Umbruchfunktion& umbruch) {
  // The content shows the description between "$" signs, but the lists must receive the variable's
  // name, so the first paragraph is exchanged before StoreText() runs.
  if (platzhaltermodus) {
    const std::string name = core::Projektdaten.Zellen[static_cast<size_t>(platzhalterzeile)][0];
    Textabsatz a;
    a.ausrichtung = ausrichtung_;
    Textlauf l;
    l.text = name;
    l.schrift = TextName;
    l.farbe = TextFarbe;
    l.halbpunkte = halbpunkte();
    if (!name.empty()) a.laeufe.push_back(l);
    if (inhalt.absaetze.empty())
      inhalt.absaetze.push_back(a);
    else
      inhalt.absaetze[0] = a;
  }
  g::Texteditorabbruch = 0;
  g::Textfarbe1 = farbe1;
  g::Textfarbe2 = farbe2;
  g::Texttiefe = static_cast<uint8_t>(std::clamp(SpinEdit2, 0, 255));
  g::Textzeilenabstand = static_cast<uint8_t>(std::clamp(SpinEdit1, 0, 255));
  g::Texteffekt = static_cast<uint8_t>(effekt3d);
  // Reverses the unpacking in anzeigen(): gradient 2 with model 1 gives 52. Without a gradient the
  // value is 0 and the model is not kept.
  g::Textverlauf = static_cast<uint8_t>(verlauf == 0 ? 0 : verlauf + (farbmodell == 1 ? 50 : farbmodell == 2 ? 100 : 0));
  StoreText(umbruch);
  Connected = false;
}

void Texteditorlogik::abbrechen() {
  g::Texteditorabbruch = 1;
  g::Zeichenfarbe = alte_zeichenfarbe_;
  g::Zweitfarbe = alte_zweitfarbe_;
  // the colour model buttons act on the global state at once; a cancelled
  // editor leaves the settings for new texts as they were
  g::VerlaufHLS = alte_hls_;
  g::VerlaufGegenuhrzeigersinn = alte_gegen_;
  Connected = false;
}

void Texteditorlogik::verlaufwaehlen(int32_t v) {
  verlauf = std::clamp(v, 0, 2);
  if (verlauf != 0) {
    effekt3d = 0;
    hintergrundknopf = false;
  }
}

void Texteditorlogik::effektwaehlen(int32_t e) {
  if (verlauf != 0) return;  // the 3D group is disabled while a gradient is chosen
  effekt3d = std::clamp(e, 0, 8);
}

void Texteditorlogik::farbmodellwaehlen(int32_t m) {
  farbmodell = std::clamp(m, 0, 2);
  g::VerlaufHLS = farbmodell == 0 ? 0 : 1;
  g::VerlaufGegenuhrzeigersinn = farbmodell == 2 ? 1 : 0;
}

void Texteditorlogik::farbentauschen() {
  std::swap(farbe1, farbe2);
  std::swap(g::Textfarbe1, g::Textfarbe2);
}

void Texteditorlogik::primaerfarbesetzen(int32_t farbe) {
  TextFarbe = farbe;
  farbe1 = farbe;
  g::Textfarbe1 = farbe;
  g::Zeichenfarbe = farbe;
  for (Textabsatz& a : inhalt.absaetze)
    for (Textlauf& l : a.laeufe) {
      l.farbe = farbe;
      // the background of grey text turns red so that it stays visible
      if ((l.code & Attributhintergrund) && (l.hintergrundfarbe == Hintergrundgrau || l.hintergrundfarbe == Hintergrundrot))
        l.hintergrundfarbe = farbe == Hintergrundgrau ? Hintergrundrot : Hintergrundgrau;
    }
  // Runs that differed only in colour now look alike and can be joined.
  inhalt.zusammenfassen();
}

void Texteditorlogik::sekundaerfarbesetzen(int32_t farbe) {
  farbe2 = farbe;
  g::Textfarbe2 = farbe;
  g::Zweitfarbe = farbe;
}

uint8_t Texteditorlogik::knopfcode() const {
  uint8_t c = (fett ? Attributfett : 0) | (kursiv ? Attributkursiv : 0) |
              (unterstrichen ? Attributunterstrichen : 0) | (durchgestrichen ? Attributdurchgestrichen : 0) |
              (hintergrundknopf ? Attributhintergrund : 0);
  if (hochgestellt)
    c |= Attributhochgestellt;
  else if (tiefgestellt)
    c |= Attributtiefgestellt;
  return c;
}

// Expects von <= bis. A run touched by the range is cut into the parts before, inside and after
// it; the inside takes the buttons' code as a whole, so a mixed selection becomes uniform. With
// "abc" and "de" the range 2 to 5 covers "c", the break at 3 and "d". An empty range alters no
// character, but stilwert_ still takes the style for new input.
void Texteditorlogik::formatanwenden(size_t von, size_t bis) {
  const uint8_t code = knopfcode();
  stilwert_ = code & 15;
  size_t pos = 0;
  for (Textabsatz& a : inhalt.absaetze) {
    std::vector<Textlauf> neu;
    for (Textlauf& l : a.laeufe) {
      const size_t n = textzeichenanzahl(l.text);
      const size_t anfang = pos, ende = pos + n;
      pos = ende;
      if (ende <= von || anfang >= bis) {
        neu.push_back(std::move(l));
        continue;
      }
      // zeichenposition() turns character counts into byte offsets, since substr() works on bytes
      // and must not split a UTF-8 character.
      const size_t p1 = zeichenposition(l.text, von > anfang ? von - anfang : 0);
      const size_t p2 = zeichenposition(l.text, std::min(bis, ende) - anfang);
      Textlauf vorn = l, mitte = l, hinten = l;
      vorn.text = l.text.substr(0, p1);
      mitte.text = l.text.substr(p1, p2 - p1);
      hinten.text = l.text.substr(p2);
      mitte.code = code;
      mitte.hintergrundfarbe = (code & Attributhintergrund)
                                   ? (l.farbe == Hintergrundgrau ? Hintergrundrot : Hintergrundgrau)
                                   : Hintergrundweiss;
      for (Textlauf* t : {&vorn, &mitte, &hinten})
        if (!t->text.empty()) neu.push_back(std::move(*t));
    }
    a.laeufe = std::move(neu);
    ++pos;  // the paragraph break
  }
  inhalt.zusammenfassen();
}

// A position on a paragraph break reads the next paragraph: with "abc" and "de", 3 is not below 3,
// p becomes 4, and 3 < 4 + 2 selects "d". Behind the last character the buttons stay unchanged.
void Texteditorlogik::knoepfeaus(size_t pos) {
  size_t p = 0;
  for (const Textabsatz& a : inhalt.absaetze) {
    for (const Textlauf& l : a.laeufe) {
      const size_t n = textzeichenanzahl(l.text);
      if (pos < p + n) {
        const uint8_t c = laufcode(l);
        fett = c & Attributfett;
        kursiv = c & Attributkursiv;
        unterstrichen = c & Attributunterstrichen;
        durchgestrichen = c & Attributdurchgestrichen;
        hochgestellt = c & Attributhochgestellt;
        tiefgestellt = c & Attributtiefgestellt;
        hintergrundknopf = c & Attributhintergrund;
        return;
      }
      p += n;
    }
    ++p;
  }
}

void Texteditorlogik::platzhalterwaehlen(int32_t zeile) {
  platzhaltermodus = true;
  platzhalterzeile = std::clamp(zeile, 0, core::Projektdatenzeilen - 1);
  Textabsatz a;
  a.ausrichtung = ausrichtung_;
  Textlauf l;
  l.text = "$" + core::Projektdaten.Zellen[static_cast<size_t>(platzhalterzeile)][2] + "$";
  l.schrift = TextName;
  l.farbe = TextFarbe;
  l.halbpunkte = halbpunkte();
  a.laeufe.push_back(std::move(l));
  inhalt.absaetze.assign(1, std::move(a));
}

void Texteditorlogik::normalertext() {
  platzhaltermodus = false;
  inhalt = Textdokument{};
}

std::vector<std::string> Texteditorlogik::platzhalterliste() const {
  std::vector<std::string> liste;
  for (int r = 0; r < core::Projektdatenzeilen; ++r) liste.push_back(core::Projektdaten.Zellen[static_cast<size_t>(r)][2]);
  return liste;
}

std::string Texteditorlogik::hoeheaendern(const std::string& text) {
  textsizefaktorberechnen();
  long double wert = 0;
  if (!core::zahlversuchen(text, wert, ',') && !core::zahlversuchen(text, wert, '.')) return hoehentext_;
  // NaN is neither below 0 nor above 1000, so only the finiteness test refuses it. A refused text
  // leaves height and size unchanged.
  if (!std::isfinite(static_cast<double>(wert)) || wert < 0) return hoehentext_;
  std::string angenommen = text;
  if (wert > 1000) {
    wert = 1000;
    angenommen = "1000";
  }
  hoehentext_ = angenommen;
  setTextHoehe(static_cast<float>(wert));
  anzeigegroesse_ = static_cast<int32_t>(std::nearbyint(texthoehe_ * TextSizeFaktor * 1.38 / 1.1));
  groesseanwenden();
  return angenommen;
}

// A height of 3.5 at factor 4 gives 14 pixels. The zoom does not enter this size; it goes into
// g::Editorzoomfaktor, which textbreitepixel() multiplies in.
void Texteditorlogik::darstellungsgroessewaehlen(int32_t index) {
  index = std::clamp(index, 0, 11);
  g::Editorzoom = static_cast<uint8_t>(index);
  textsizefaktorberechnen();
  g::Editorzoomfaktor = Darstellungsfaktoren[index];
  anzeigegroesse_ = static_cast<int32_t>(std::nearbyint(texthoehe_ * TextSizeFaktor));
  groesseanwenden();
}

int32_t Texteditorlogik::textbreitepixel() const {
  return static_cast<int32_t>(std::lround(SpinEdit3 * TextSizeFaktor * g::Editorzoomfaktor));
}

bool Texteditorlogik::LimitLines(const Umbruchfunktion& umbruch) {
  if (Busy) return false;
  // A negative MaxLines counts as 0, because the cast to size_t would turn it into a huge limit.
  return zeilenbegrenzen(inhalt, static_cast<size_t>(std::max(MaxLines, 0)), umbruch);
}

bool Texteditorlogik::LoadFromFile(const std::string& datei, std::string* meldung) {
  std::error_code fehler;
  if (!std::filesystem::exists(datei, fehler)) return true;
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) {
    if (meldung) *meldung = "Die Datei " + datei + " kann nicht gelesen werden.";
    return false;
  }
  std::ostringstream puffer;
  puffer << ein.rdbuf();
  std::string daten = puffer.str();
  Textlauf format;
  format.schrift = TextName;
  format.farbe = TextFarbe;
  format.halbpunkte = halbpunkte();
  Textdokument dok;
  if (istrtf(daten)) {
    rtflesen(daten, dok);
  } else {
    // The order matters: a mark settles the encoding and is removed so that it does not become
    // text, valid UTF-8 is kept, and only what remains is converted from the code page. Pure ASCII
    // passes the second test unchanged.
    if (daten.compare(0, 3, "\xEF\xBB\xBF") == 0)
      daten.erase(0, 3);
    else if (!gueltigesutf8(daten))
      daten = platform::toUtf8(daten);
    dok = klartextlesen(daten, format);
  }
  // the text takes the editor's font, size, colour and alignment
  for (Textabsatz& a : dok.absaetze) {
    a.ausrichtung = ausrichtung_;
    for (Textlauf& l : a.laeufe) {
      l.schrift = TextName;
      l.farbe = TextFarbe;
      l.halbpunkte = halbpunkte();
      // Removing single bytes works in UTF-8, where a tab byte does not occur inside a longer
      // character. Runs left empty are dropped by zusammenfassen() below.
      l.text.erase(std::remove(l.text.begin(), l.text.end(), '\t'), l.text.end());
    }
  }
  dok.zusammenfassen();
  // Counts paragraphs, not display lines as LimitLines() can, since no wrap function is passed in.
  // The surplus is cut and the load still succeeds.
  if (dok.absaetze.size() > static_cast<size_t>(std::max(MaxLines, 0))) {
    if (meldung) *meldung = "Achtung: Es werden nur bis zu " + std::to_string(MaxLines) + " Zeilen unterstützt.";
    dok.absaetze.resize(static_cast<size_t>(std::max(MaxLines, 0)));
  }
  inhalt = std::move(dok);
  return true;
}

bool Texteditorlogik::SaveToFile(const std::string& datei, std::string* meldung) const {
  std::string daten;
  const std::string endung = editorklein(std::filesystem::path(datei).extension().string());
  if (endung == ".rtf") {
    daten = rtfschreiben(inhalt);
  } else {
    const std::string text = klartextschreiben(inhalt);
    // Windows-1252 when it holds every character, else UTF-8 with its mark
    const std::string einzel = platform::fromUtf8(text);
    // Converting to the code page and back must reproduce the text; a character lost on the way
    // leads to UTF-8, whose mark LoadFromFile() recognises and strips.
    daten = platform::toUtf8(einzel) == text ? einzel : "\xEF\xBB\xBF" + text;
  }
  std::string fehler;
  if (!dateiersetzen(datei, daten, &fehler)) {
    if (meldung) *meldung = fehler;
    return false;
  }
  return true;
}

}  // namespace kv::properties
