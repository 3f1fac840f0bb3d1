#pragma once
// The frame shared by the structural input dialogs: the control graphic (the
// active sheet shown in the dialog's own paint box with its own zoom, the
// snapped cursor cross and the rubber band in XOR), the system layer with its
// named sub-layers found again when the dialog opens, one undo step per
// member, "Schritt zurück", "System löschen", the snap buttons, the drawing
// export and the common part of the partner export. A module derives from it
// and says what a member is, how it is listed and how its file is written.
// The window (`*_form.*`) only forwards its events and shows the state.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::platform {
class Canvas;
}

namespace kv::structural {

// What distinguishes a module for the frame.
struct Modulbeschreibung {
  std::string kuerzel;               // "AK"
  std::string caption;               // form caption
  std::string systemebene;           // "AK-System"
  std::vector<std::string> folien;   // sub-layers; the first is named when the layer is made
  uint8_t* flagge = nullptr;         // running flag (AKSystemaktiv ...); nullptr: none
  uint8_t* vorherebene = nullptr;    // the layer active at opening, kept visible behind the system (AKPlanteil ...)
  std::string endung;                // "s23"
  std::string filter;                // save dialog filter
  std::string titel;                 // save dialog title
  std::string exporttitel;           // title of the drawing export's save dialog
  bool nurmitflagge = false;         // the system is looked for only while the flag is set
  bool escabbrechen = true;          // Esc cancels the member being entered
  bool ebeneaktivieren = true;       // a system found at opening becomes the active layer
};

enum class Maustaste { Links, Rechts, Mitte };

// Keys the frame handles (FormKeyDown).
enum class Rahmentaste { Links, Rechts, Hoch, Runter, Num0, Num1, Num2, Num3, Num4, Num6, Num7, Num8, Num9, Plus, Minus, Esc };

// The snap buttons SpeedButton8..16 in order.
constexpr int Fangknopfanzahl = 9;
extern const std::array<const char*, Fangknopfanzahl> Fanghinweise;
extern const std::array<const char*, Fangknopfanzahl> Fanghauptknoepfe;
// The pictures of the snap buttons and of the five zoom buttons
// ("Verkleinern", "Vergrößern", "Originalgröße", "Angepaßte Breite",
// "Alles zeigen").
extern const std::array<const char*, Fangknopfanzahl> Fangbilder;
extern const std::array<const char*, 5> Zoombilder;

class Systemrahmen {
 public:
  explicit Systemrahmen(Modulbeschreibung beschreibung);
  virtual ~Systemrahmen();
  Systemrahmen(const Systemrahmen&) = delete;
  Systemrahmen& operator=(const Systemrahmen&) = delete;

  const Modulbeschreibung& beschreibung() const { return modul_; }

  // ---- window services (the form sets them; tests use a raster canvas)
  // The paint box canvas for the XOR cross and rubber band; nullptr: none.
  std::function<platform::Canvas*()> leinwand;
  // Ask for a repaint of the paint box (the frame's `zeichnen` then draws).
  std::function<void()> neuzeichnenanfordern;
  // Scroll position of ScrollBox1 (horizontal, vertical) and setting it.
  std::function<void(int32_t dx, int32_t dy)> scrollen;

  // ---- controls as plain state
  int32_t Scrollbreite = 1000;  // client width of ScrollBox1
  int32_t Scrollhoehe = 600;    // client height of ScrollBox1
  int32_t Paintboxbreite = 0, Paintboxhoehe = 0, Paintboxlinks = 0;
  std::string Zoomtext = "100";       // Edit4 (BQ Edit10)
  std::array<bool, Fangknopfanzahl> Fangknopf{};  // pressed states
  int32_t Fangradiusindex = 0;        // ComboBox1's entry
  bool Systemloeschensichtbar = false;  // SpeedButton7
  bool Schrittzuruecksichtbar = false;  // SpeedButton25
  bool Exportaktiv = false;             // Button1, Button2
  bool Ursprungverschieben = true;      // CheckBox1
  std::string Offset1 = "0", Offset2 = "0";  // Edit2, Edit3
  // The module's table: row 0 the header, then one row per member; there is
  // always at least one data row (empty while nothing is listed).
  std::vector<std::vector<std::string>> Tabelle;

  // ---- module state
  int32_t Eingabemodus = 0;
  int32_t Tabellenzeilen = 0;
  int32_t Undogrenze = 0;
  double Grafikursprungx = 0, Grafikursprungy = 0;
  double Pixelmm = 25.4 / 72;
  int32_t Bildschirmdpi = 72;
  uint8_t Systemplanteil = 0;
  int32_t Hauptursprungx = 0, Hauptursprungy = 0;
  uint8_t Erstpunkt = 0, Gummiband = 0;
  // Points of the member being entered, paint-box pixels; anchor of what the
  // XOR drawing shows (-1, -1: nothing).
  double Punkt1x = 0, Punkt1y = 0, Punkt2x = 0, Punkt2y = 0;
  double Ankerx = -1, Ankery = -1;
  // Point buffer of polygon input (paint-box pixels, 1-based in use).
  std::vector<std::array<double, 2>> Punkte;

  // ---- the frame's operations
  void FormCreate();
  virtual void FormShow();
  virtual void FormClose();
  // Zoom: "Verkleinern", "Vergrößern", "Originalgröße", "Angepaßte Breite",
  // "Alles zeigen", leaving the zoom field.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void Edit4Exit();
  // The zoom field got the focus (the FE slab remembers the value it had).
  virtual void Edit4Enter() {}
  // Mouse over the paint box (pixels of the paint box).
  virtual void PaintBox1MouseMove(int32_t X, int32_t Y);
  virtual void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y);
  virtual void abbrechen();
  // Draws the sheet and the drawing into the paint box canvas.
  void PaintBox1Paint(platform::Canvas& leinwand);
  void FormKeyDown(Rahmentaste taste);
  // The snap buttons (0..8 = SpeedButton8..16) and the snap radius list.
  void Fangknopfklick(int knopf);
  void ComboBox1Change(int eintrag);
  // "Schritt zurück", "System löschen".
  virtual void SpeedButton25Click();
  virtual void SpeedButton7Click();
  // "Speichern als CAD-Datei (*.kxz)".
  virtual void Button2Click();
  // The offset fields on leaving.
  void Edit2Exit() { Offset1 = offsetverlassen(Offset1); }
  void Edit3Exit() { Offset2 = offsetverlassen(Offset2); }

  // Finds or makes the named layer / sub-layer and makes it active; false
  // when no free one was left.
  bool setlayer(const std::string& name);
  bool setsublayer(const std::string& name);
  // The highest-numbered layer of that name, 0 when none; likewise the
  // sub-layer of a layer.
  static uint8_t ebenesuchen(const std::string& name);
  static uint8_t foliesuchen(uint8_t ebene, const std::string& name);

  // Outline test of polygon modules: the pixel (x, y) on or inside the
  // outline Umrisspunkte[von..bis] (integer world coordinates).
  std::vector<std::array<int32_t, 2>> Umrisspunkte;
  static bool linientest(double x, double y, double x1, double y1, double x2, double y2);
  bool polygontest(double x, double y, size_t von, size_t bis) const;

  // The common part of the partner export: shows the project data, the save
  // dialog (module's filter and title, proposed name), forces the extension
  // and writes `inhalt` safely. False when cancelled or failed (a failure
  // was reported).
  // `inhalt` builds the file's text after the project data were asked for.
  bool partnerexport(const std::function<std::string()>& inhalt);
  std::string Exportdatei;  // the file the last partner export wrote
  // An offset field's text on leaving: its number as a number text, "0"
  // when it cannot be read.
  static std::string offsetverlassen(const std::string& text);

 protected:
  // The module's part of FormShow's system search: rebuilds the table from
  // the live entries of the system layer (found) or empties it.
  virtual void tabelleaufbauen(uint8_t ebene, uint8_t folie) {}
  virtual std::vector<std::string> tabellenkopf() const { return {""}; }
  virtual void tabelleleeren();
  // Mode > 0 rubber band from Punkt1 to the cursor; the module may draw
  // another shape.
  virtual void gummibandzeichnen(platform::Canvas& l, double x, double y);
  // The last undo step taken back: the module updates its table.
  virtual void nachundo();
  // After "System löschen".
  virtual void nachsystemloeschen() {}

  void startparameter(platform::Canvas& l) const;
  void fadenkreuz(platform::Canvas& l, double y, double x) const;
  void MausbewegenPunkt1(int32_t X, int32_t Y);
  void MausbewegenPunkt2(int32_t X, int32_t Y);
  void altepositionloeschen1();
  void altepositionloeschen2();
  void neuzeichnen();
  void systemzustand(bool vorhanden);
  void zeileanhaengen(std::vector<std::string> zellen);
  // Opens an undo step and makes the system layer and a sub-layer active.
  void gliedbeginnen(const std::string& folie);
  void zoomanwenden(double neuerzoom, bool zentrieren, bool angepasst);
  // The module's flag is set (or it has none).
  bool flaggegesetzt() const { return !modul_.flagge || *modul_.flagge == 1; }

  Modulbeschreibung modul_;
};

// The export shift (frame rule): with the box unchecked both are 0; else each
// is the smallest coordinate of its axis minus the offset read from its field.
// An offset that cannot be read is not applied, and after a failing first
// offset the second is not applied either.
void exportverschiebung(bool verschieben, double kleinste1, double kleinste2, const std::string& offset1,
                        const std::string& offset2, double& verschiebung1, double& verschiebung2);

}  // namespace kv::structural
