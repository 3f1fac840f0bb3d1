#pragma once
// The finite-element mesh of a slab system: a tensor grid over the distinct
// x and y values of the system's corners, supports and load points. Each
// region between two neighbouring values is divided into equal elements
// close to the optimal length (size factor x plate thickness). The generator
// works on a plain description of the system's objects in drawing
// coordinates, so that the dialog collects them from the drawing and adds the
// mesh lines it returns; nothing here touches the object store.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::structural {

// Colours as the drawing stores them: red in the low byte.
constexpr int32_t ferg(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr int32_t FEFarbePlatte = ferg(255, 255, 0);
constexpr int32_t FEFarbeAussparung = ferg(247, 247, 247);
constexpr int32_t FEFarbeLagerEingespannt = ferg(128, 0, 0);
constexpr int32_t FEFarbeLagerGelenkig = ferg(0, 0, 0);
constexpr int32_t FEFarbeSymmetrieachse = ferg(128, 0, 128);
constexpr int32_t FEFarbePunktEingespannt = ferg(0, 0, 0);
constexpr int32_t FEFarbePunktGelenkig = ferg(0, 128, 0);
constexpr int32_t FEFarbeLastpunkt = ferg(0, 0, 255);
constexpr int32_t FEFarbeElementkante = ferg(0, 128, 255);
constexpr int32_t FEFarbeRot = ferg(255, 0, 0);

// The ten colours of the thickness and bedding values, index 1 to 10 (0 unused).
extern const std::array<int32_t, 11> FEWertfarben;
// Index 1..10 of a value colour, 0 for none.
int fewertindex(int32_t farbe);

// The sub-layers of the system layer "FE-System".
enum class FEFolie : uint8_t {
  Keine,
  Platte,
  Aussparungen,
  Linienlager,
  Punktlager,
  Lastpunkte,
  Dickenbereiche,
  Bettungsbereiche,
  Netz
};
// "FE-Platte" ... "FE-Netz"; "" for Keine.
const char* fefolienname(FEFolie folie);
FEFolie fefolie(const std::string& name);

struct FEPunkt {
  double x = 0;
  double y = 0;
};

// One live object of the system layer as the generator sees it.
struct FEObjekt {
  int32_t eintrag = 0;  // entry in the drawing (to mark a faulty one)
  FEFolie folie = FEFolie::Keine;
  uint8_t art = 0;  // 1 line, 2 circle or arc, 3 polygon
  int32_t farbe = 0;
  int16_t linienart = 1;  // line style of lines as stored
  int16_t linienartreduziert = 1;  // the same reduced to 1 for every plain style
  std::vector<FEPunkt> punkte;  // line: both ends; circle: centre; polygon: its stored points
};

struct FEBox {
  double links = 0, rechts = 0, unten = 0, oben = 0;  // smallest/largest x, smallest/largest y
};

// The bounding box of points; false for none.
bool febox(const std::vector<FEPunkt>& punkte, FEBox& box);

// Is a point (drawing coordinates) on the plate while the mesh is made: the
// plate box widened by 0.5 on every side, and not strictly inside the box
// of an opening.
bool feaufplatte_netz(const FEBox& platte, const std::vector<FEBox>& aussparungen, double x, double y);
// Does an axis-parallel line stay clear of crossing an opening's box from
// one side to the other (false when it spans one)?
bool fenichtueberaussparung(const std::vector<FEBox>& aussparungen, double x1, double y1, double x2, double y2);

// The ordered list of distinct values: x ascending, y descending; a value
// closer than the tolerance to one already there is dropped.
struct FEWertliste {
  std::vector<double> x, y;
  void hinzufuegen(double wx, double wy, double toleranz);
};

// Rounds halves to the even neighbour, as the partner's files expect.
double ferunden(double wert, int stellen);

struct FENetzeingabe {
  std::vector<FEObjekt> objekte;
  FEBox platte;  // drawing coordinates
  double zoomfaktor = 1;
  double ursprungx = 0, ursprungy = 0;  // view origin (the sheet corner while the dialog is open)
  double massstab = 100;  // the system layer's scale denominator
  double dicke = 0.2;  // base plate thickness, m
  double faktor = 2.5;  // optimal element length as a multiple of the thickness
  bool ausgleichen = false;  // "Ungenauigkeiten ausgleichen": 5 cm instead of 1 mm
  std::array<double, 11> dickenwerte{};  // by colour index 1..10
  std::array<double, 11> bettungswerte{};
};

// One row of a division table.
struct FETeilung {
  double teillaenge = 0;  // m, four decimals
  int32_t anzahl = 0;  // elements
  int32_t summe = 0;  // running total
  double elementlaenge = 0;  // m, four decimals
  double restlaenge = 0;  // m, four decimals
};

// A mesh line in the units the store's adders take (paint-box units).
struct FENetzlinie {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t farbe = 0;  // 0, or red where the elements are shorter than 5 cm
};

using FEGanzsatz = std::array<int16_t, 5>;
using FEWertsatz = std::array<float, 5>;

struct FENetzergebnis {
  // Empty when the mesh was made; else the German message why not.
  std::string fehler;
  // Faulty supports and points (entries to mark); no mesh is made then.
  std::vector<int32_t> fehlerhaft;
  FEWertliste werte;  // metres
  std::vector<FETeilung> xteilung, yteilung;
  std::vector<FENetzlinie> linien;  // lines of constant x first, then of constant y
  std::vector<double> netzx, netzy;  // drawing coordinates of the lines, four decimals
  std::vector<FEGanzsatz> aussparungen;  // first/last column, first/last row, 1
  std::vector<FEWertsatz> dicken;  // first/last column, first/last row, thickness
  std::vector<FEWertsatz> bettungen;
  std::vector<FEGanzsatz> lager;  // direction, line, first, last, type
  bool erzeugt() const { return fehler.empty() && fehlerhaft.empty() && !linien.empty(); }
};

// The question asked about faulty supports.
extern const char* const FEFehlerfrage;

// Makes the mesh. A system with faulty supports or points returns them in
// `fehlerhaft` and nothing else; a non-positive optimal length returns a message.
FENetzergebnis fenetzerzeugen(const FENetzeingabe& e);

// The number (1-based) of the line nearest to v; the lower number wins a tie;
// 0 for an empty list.
int32_t fenaechstelinie(const std::vector<double>& linien, double v);

}  // namespace kv::structural
