#pragma once
// Texts and comments (kinds 17, 18), group starts (kind 8), bitmaps and
// fills (kinds 16, 39).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/objektspeicher.h"
#include "platform/image.h"
#include "core/satzpool.h"

namespace kv::core {

// 256 strings, elements 0..255, as a fixed array; only the elements written
// so far take memory (a drawing can hold many texts of few lines).
class Zeilenfeld {
 public:
  static constexpr size_t Groesse = 256;
  constexpr size_t size() const { return Groesse; }
  // n < 256
  std::string& operator[](size_t n) {
    if (n >= z_.size()) z_.resize(n + 1);
    return z_[n];
  }
  const std::string& operator[](size_t n) const {
    static const std::string leer;
    return n < z_.size() ? z_[n] : leer;
  }
  bool operator==(const Zeilenfeld& o) const {
    for (size_t n = 0; n < Groesse; ++n)
      if ((*this)[n] != o[n]) return false;
    return true;
  }

 private:
  std::vector<std::string> z_;
};

struct Tfliestextdaten {
  double x = 0, y = 0;  // first corner of the text frame, world mm
  Zeilenfeld zeilen;    // line n (1..255) is element n
  Zeilenfeld formate;   // one code character per text character; "0" = plain, 16 = background
  uint8_t zeilenanzahl = 0;
  float rahmenbreite = 0;  // never negative
  uint8_t ausrichtung = 0;  // 0 left, 1 centred, 2 right
  std::string schriftart;
  float texthoehe = 0;  // mm
  float breite2 = 0;    // width argument of the creation call, with its sign
  float winkel = 0;
  int32_t farbe = 0;
  int32_t hintergrundfarbe = 0;
  uint8_t stil1 = 0, stil2 = 0;
  uint8_t benutzer = 0;       // comments: number of the user who wrote it
  uint8_t zeilenabstand = 0;  // percent; 0 reads as 100
  uint8_t folie = 0, planteil = 0;
  KV_SATZPOOL(Tfliestextdaten)
};

struct tgruppendaten {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // bounding box: min x, min y, max x, max y
  uint8_t folie = 0, planteil = 0;
  std::string name;
  KV_SATZPOOL(tgruppendaten)
};

struct tbitmapdaten {
  // Three corners of the placed image, world mm.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  std::vector<uint8_t> bildstrom;  // the image as PNG
  platform::Image bildkopie;       // decoded image, kept after the first decode
  uint8_t bildkopiegueltig = 0;
  std::vector<uint8_t> maskenstrom;  // transparency mask, empty when none
  uint8_t hatmaske = 0;
  uint8_t folie = 0, planteil = 0;
  uint8_t maskeaktiv = 0;  // the mask is applied when drawing
  KV_SATZPOOL(tbitmapdaten)
};

inline Tfliestextdaten& textsatz(int32_t i) { return *Textliste[Objektindex[i]]; }
inline tgruppendaten& gruppensatz(int32_t i) { return *Gruppenliste[Objektindex[i]]; }
inline tbitmapdaten& bitmapsatz(int32_t i) { return *Bitmapliste[Objektindex[i]]; }

// The writers' second pair of line buffers (elements 1..256), filled by holetextzeilen2.
inline std::array<std::string, 257> Textzeilen2{};
inline std::array<std::string, 257> Textformate2{};

// Set while gruppengrenzenvomende marks a group's members.
inline uint8_t Gruppenbearbeitung = 0;

// Texts. Lines 1..count come from Textzeilen/Textformate; at most 255 lines.

// Adds a text (kind 17) at the pixel position (x, y); the lines are cleaned
// of their first carriage return and the format strings fitted to the lines.
void textanlegen(const std::string& schriftart, int32_t zeilenanzahl, double x, double y, float breite, float hoehe,
                 float winkel, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe, uint8_t stil1,
                 uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand);
// The same as a comment (kind 18).
void kommentaranlegen(const std::string& schriftart, int32_t zeilenanzahl, double x, double y, float breite,
                      float hoehe, float winkel, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe,
                      uint8_t stil1, uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand);
// Rewrites a text entry; x and y are multiplied by Zoomfaktor (no origin), the lines are taken as they are.
void setzetext(int32_t i, const std::string& schriftart, double x, double y, float breite, float hoehe, float winkel,
               int32_t zeilenanzahl, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe, uint8_t stil1,
               uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand);
// Position and line count; lines and formats into Textzeilen/Textformate.
void holetextzeilen(int32_t i, double& x, double& y, int32_t& zeilenanzahl);
// The same into Textzeilen2/Textformate2.
void holetextzeilen2(int32_t i, double& x, double& y, int32_t& zeilenanzahl);
// Kinds 17 and 18 only (otherwise the outputs are left alone); a line spacing of 0 reads as 100.
void holetextformat(int32_t i, std::string& schriftart, float& hoehe, float& rahmenbreite, float& winkel,
                    uint8_t& ausrichtung, uint8_t& stil1, uint8_t& stil2, uint8_t& benutzer, uint8_t& zeilenabstand);
// Kinds 17 and 18 only.
void setzetextformat(int32_t i, const std::string& schriftart, float hoehe, float rahmenbreite, float winkel,
                     uint8_t ausrichtung, uint8_t stil1, uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand);
void setzetextbreite(int32_t i, float breite);
// The four corners of the text frame, world mm.
void holetextrahmen(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
                    double& y4);
// Sets (an = 1) or clears the background bit in every format character and stores the background colour.
void texthinterlegen(int32_t i, uint8_t an, int32_t hintergrundfarbe);

// Groups.
void holegruppe(int32_t i, double& x1, double& y1, double& x2, double& y2);  // name into Gruppenname
std::string holegruppenname(int32_t i);
void setzegruppenname(int32_t i, const std::string& name);
// True when a marked entry lies inside a top-level group whose start is not marked.
bool gruppenteilweisemarkiert();
// Recomputes the bounding box of the group that ends at entry a. With
// Gruppeneinlesen set the members are left marked and the record is not changed.
void gruppengrenzenvomende(int32_t a);

// Bitmaps and fills. Corner values are multiplied by Zoomfaktor (no origin).

// Adds the image (encoded as PNG, level 1); kind 39 under the fill tool (141)
// or with Fuellungschalter set, which is cleared, else kind 16. `wert` is not stored.
void bitmapanlegen(int32_t wert, platform::Image bild, double x1, double y1, double x2, double y2, double x3,
                   double y3, uint8_t maskeaktiv);
// The same from a PNG stream (readers); kind 39 when Fuellungschalter is set, which stays.
void bitmapausstromanlegen(int32_t wert, std::vector<uint8_t> strom, double x1, double y1, double x2, double y2,
                           double x3, double y3, uint8_t maskeaktiv);
// Corners, mask byte and the decoded image (decoded once and kept).
// Throws std::runtime_error when the PNG cannot be decoded.
void holebitmap(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                uint8_t& maskeaktiv, platform::Image& bild);
// The renderer's decode; throws std::runtime_error when the PNG cannot be decoded.
void holebitmapbild(int32_t i, platform::Image& bild, uint8_t& maskeaktiv);
// Corners and mask byte, without decoding.
void holebitmapvoll(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                    uint8_t& maskeaktiv);
void holebitmaplage(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3);
void setzebitmaplage(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3);
// Metafile entries (kind 38); defined with the metafile records.
void setzemetafilelage(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3);
// Replaces the image (PNG level 9); the decoded copy becomes invalid.
void setzebitmap(int32_t i, platform::Image bild);
// Kind 16 with a mask, and masks not switched off (Maskenaus).
bool bitmaphatmaske(int32_t i);
// The mask as a new image (empty when there is none); throws std::runtime_error for a damaged mask.
platform::Image holebitmapmaske(int32_t i);
// Copies the mask stream into `strom`; returns hatmaske.
uint8_t holebitmapmaskenstrom(int32_t i, std::vector<uint8_t>& strom);
// With a mask: stores it and sets hatmaske and maskeaktiv; with nullptr: clears both flags.
void setzebitmapmaske(int32_t i, const platform::Image* maske);
void setzebitmapmaskenflag(int32_t i, uint8_t wert);

}  // namespace kv::core
