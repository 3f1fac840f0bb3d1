#pragma once
// The text editor's logic: the line and attribute lists through which callers
// hand a text in and take it back, the conversion between them and the
// editor's formatted content, the effects, placeholders, heights, line limit,
// files and the results left in the global state. The form (texteditor_form)
// shows this content in a rich-text control and calls these routines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "properties/texts/textdokument.h"

namespace kv::platform {
class Canvas;
}

namespace kv::properties {

// Background colours of characters with the background bit: grey, or red for
// grey characters (Windows colour values).
constexpr int32_t Hintergrundgrau = 0xC0C0C0;
constexpr int32_t Hintergrundrot = 0x0000FF;
constexpr int32_t Hintergrundweiss = 0xFFFFFF;

// The heights of the height list and the display sizes of the editor.
extern const char* const Editorhoehen[8];
extern const char* const Darstellungsgroessen[12];
extern const double Darstellungsfaktoren[12];

// Lines with their attribute strings as paragraphs: one paragraph per line (a
// paragraph mark at its end is dropped with its code), every character in
// face `schrift`, size `halbpunkte` and colour `farbe`; the background bit
// shows as grey, or red for grey text.
Textdokument zeilenalsdokument(const std::vector<std::string>& zeilen, const std::vector<std::string>& formate,
                               const std::string& schrift, int32_t halbpunkte, int32_t farbe, uint8_t ausrichtung);

// Character counts of the display lines of one paragraph (at least one entry).
using Umbruchfunktion = std::function<std::vector<size_t>(size_t absatz, const Textabsatz&)>;

// The content as display lines with one code character per character: bits 1
// to 8 from the style, 16 for a grey or red background, 32 raised, 64 lowered.
// Every paragraph but the last ends with a paragraph mark (code "0") on its
// last display line. Without `umbruch` each paragraph is one line.
void dokumentalszeilen(const Textdokument& dok, std::vector<std::string>& zeilen, std::vector<std::string>& formate,
                       const Umbruchfunktion& umbruch = {});

// The code of one run as the editor reads it back.
uint8_t laufcode(const Textlauf& l);

// Keeps the first `hoechstens` display lines of the content; true when lines were cut.
bool zeilenbegrenzen(Textdokument& dok, size_t hoechstens, const Umbruchfunktion& umbruch = {});

class Texteditorlogik {
 public:
  Texteditorlogik();

  // ---- what the callers set and read
  bool Connected = false;
  std::string TextName = "Arial";
  float TextHoehe() const { return texthoehe_; }
  void setTextHoehe(float h);
  float TextFormat() const { return wortumbruch ? static_cast<float>(ausrichtung_) : 4.0f; }
  void setTextFormat(float f);
  int32_t TextFarbe = 0;
  double TextSizeFaktor = 3.0;
  int32_t MaxLines = 255;
  bool Busy = false;
  float textwinkel = 0;
  bool wortumbruch = true;  // spbWordWrap down
  int32_t SpinEdit1 = 100;  // "Zeilenabstand:" percent
  int32_t SpinEdit2 = 10;   // "3D-Tiefe:" percent
  int32_t SpinEdit3 = 200;  // "Zeilenbreite:" mm
  int32_t EbenenBox = 0;    // chosen sub-layer

  int32_t LineCount() const { return static_cast<int32_t>(zeilen_.size()); }
  int32_t StyleCount() const { return static_cast<int32_t>(formate_.size()); }
  std::string Line(int32_t i) const;  // 0 = line 1
  void SetLine(int32_t i, const std::string& s);
  std::string Style(int32_t i) const;
  void SetStyle(int32_t i, const std::string& s);
  void clear();

  // The style of new input (bits 1, 2, 4, 8), as TextStyle.
  int32_t TextStyle() const { return stilwert_; }
  void setTextStyle(int32_t stil) { stilwert_ = stil & 15; }

  // ---- the content of the control
  Textdokument inhalt;
  uint8_t ausrichtung() const { return ausrichtung_; }
  void setausrichtung(uint8_t a);  // 0, 1, 2 for the whole text
  // The display font size in screen pixels and its size in half points.
  int32_t anzeigegroesse() const { return anzeigegroesse_; }
  int32_t halbpunkte() const;

  // ---- showing and closing
  // Reads the effect settings and the alignment from the global state and the
  // placeholder mode from line 1 (global steps of the showing).
  void anzeigen();
  // Lines and codes into the content.
  void ShowText();
  // The content back into lines and codes.
  void StoreText(const Umbruchfunktion& umbruch = {});
  // "&OK" and "A&bbrechen".
  void ok(const Umbruchfunktion& umbruch = {});
  void abbrechen();

  // ---- effects
  int32_t farbe1 = 0, farbe2 = 0;  // the two colour panels
  int32_t verlauf = 0;             // 0 "Ohne", 1 "Horizontal", 2 "Vertikal"
  int32_t farbmodell = 0;          // 0 "RGB", 1 "HLS 1", 2 "HLS 2"
  int32_t effekt3d = 0;            // 0 "ohne", 1..8 for 0° .. 315°
  void verlaufwaehlen(int32_t v);
  void effektwaehlen(int32_t e);
  void farbmodellwaehlen(int32_t m);
  void farbentauschen();
  void primaerfarbesetzen(int32_t farbe);
  void sekundaerfarbesetzen(int32_t farbe);
  bool effekt3dgruppefrei() const { return verlauf == 0; }
  bool verlaufgruppefrei() const { return effekt3d == 0; }
  bool hintergrundknopfsichtbar() const { return verlauf == 0; }
  bool zweitfarbesichtbar() const { return verlauf != 0 || effekt3d != 0 || hintergrundknopf; }
  bool tiefesichtbar() const { return effekt3d != 0; }
  bool vorschausichtbar() const { return verlauf != 0; }

  // ---- style buttons
  bool fett = false, kursiv = false, unterstrichen = false, durchgestrichen = false;
  bool hochgestellt = false, tiefgestellt = false, hintergrundknopf = false;
  // The code the pressed buttons give to the selection.
  uint8_t knopfcode() const;
  // Applies the buttons to the characters [von, bis) of the content
  // (positions over the whole text, a paragraph break counting one).
  void formatanwenden(size_t von, size_t bis);
  // Sets the buttons from the character at position pos.
  void knoepfeaus(size_t pos);

  // ---- placeholders
  bool platzhaltermodus = false;
  int32_t platzhalterzeile = 0;
  void platzhalterwaehlen(int32_t zeile);  // "Platzhalter" or another row
  void normalertext();                     // "Normaler Text"
  // The descriptions of the rows 0..57 of the title-block variables.
  std::vector<std::string> platzhalterliste() const;

  // ---- heights
  // A change of the height field: the accepted text (the last valid one for a
  // text that is no number; values above 1000 become "1000").
  std::string hoeheaendern(const std::string& text);
  std::string hoehentext() const { return hoehentext_; }
  // A change of the display size list.
  void darstellungsgroessewaehlen(int32_t index);
  // Pixel width of the text area with word wrap.
  int32_t textbreitepixel() const;

  // ---- files
  // Loads a ".txt" or ".rtf" file into the content; true also for a missing
  // file. A message for too many lines or a damaged file lands in `meldung`.
  bool LoadFromFile(const std::string& datei, std::string* meldung = nullptr);
  // Saves as RTF for a name ending in ".rtf" (any case), else as plain text.
  bool SaveToFile(const std::string& datei, std::string* meldung = nullptr) const;

  // Cuts the content to MaxLines display lines (after every change not made while Busy).
  bool LimitLines(const Umbruchfunktion& umbruch = {});

 private:
  std::vector<std::string> zeilen_, formate_;
  float texthoehe_ = 3.5f;
  uint8_t ausrichtung_ = 0;
  int32_t stilwert_ = 0;
  int32_t anzeigegroesse_ = 12;
  std::string hoehentext_ = "3,5";
  int32_t alte_zeichenfarbe_ = 0, alte_zweitfarbe_ = 0;
  uint8_t alte_hls_ = 0, alte_gegen_ = 0;
  void textsizefaktorberechnen();
  void groesseanwenden();
};

// The editor's gradient preview. The window lends its square box while it is
// shown (`box`: canvas, size, rows for "Vertikal"; false while hidden) and
// says whether a gradient is chosen; the main window paints the box with
// its own preview routine (`malen`), so the box shows what new texts get.
struct Texteditorvorschaudienste {
  std::function<bool(platform::Canvas*& leinwand, int32_t& breite, int32_t& hoehe, bool& vertikal)> box;
  std::function<bool()> zeigtverlauf;
  std::function<void()> malen;
};
Texteditorvorschaudienste& texteditorvorschaudienste();

}  // namespace kv::properties
