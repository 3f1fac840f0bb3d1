#pragma once
// The dialog a running macro builds out of elements: the window, its numbered
// element lists per kind, the build state (open frame and panel), the values
// the elements hold and the result variables written when a button closes
// the dialog. The model is the whole truth; a window shows it through the
// hook `Dialogzeigen` and writes what the user entered back into it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "macro/dialogbilder.h"
#include "platform/image.h"

namespace kv::macro {

enum class Elementart : int32_t {
  label, button, livebutton, frame, panel, radiobutton, checkbox, edit, spinedit,
  stringgrid, zezozovida, image, paintbox, imagebutton, combobox, listbox, radiogroup,
  anzahl
};
inline constexpr size_t Elementartenanzahl = size_t(Elementart::anzahl);

// The kind of a kind word (any case); false for a word that names none.
// "quendaedit" and "zezozovida" both name the number edits; image buttons
// have no kind word.
bool elementartvonwort(std::string_view wort, Elementart& art);

// Font of an element: face (empty = the platform's default face), size in
// points or, when `punkte` is 0, in pixels; style 1 bold + 2 italic + 4
// underline; colour r + 256 g + 65536 b.
struct Elementschrift {
  std::string name;
  int32_t punkte = 0;
  int32_t pixel = 12;
  uint8_t stil = 0;
  int32_t farbe = 0;
};

// Engineering runs: every element in Arial, 9 points, bold, black.
Elementschrift ingenieurschrift();

struct Dialogelement {
  Elementart art = Elementart::label;
  int32_t nummer = 0;      // number within its kind, from 1
  int32_t container = -1;  // index of the frame or panel holding it, -1 the dialog
  std::string text;        // caption, edit text, number-edit text, picture file
  int32_t links = 0, oben = 0;
  int32_t breite = -1, hoehe = -1;  // -1: the control's own size
  Elementschrift schrift;
  int32_t hintergrund = -1;  // -1: the container's
  std::string hinweis;
  bool hinweisan = false;
  bool sichtbar = true, aktiv = true;
  bool markiert = false;  // radio button and check box checked, live button down
  bool hilfeknopf = false;
  // Lists: the entries and the selected one counted from 1 (0 none).
  std::vector<std::string> eintraege;
  int32_t auswahl = 0;
  // Spin edits and number edits.
  double wert = 0, minimum = 0, maximum = 0, schrittweite = 1;
  int32_t nachkomma = 0;
  // String grids: cells [row][column], fixed ones included.
  int32_t spalten = 0, zeilen = 0, festspalten = 0, festzeilen = 0;
  std::vector<std::vector<std::string>> zellen;
  std::vector<int32_t> spaltenbreiten;
  // Alignment of a grid, button number of an image list box, entered flag of
  // drop-down lists and list boxes.
  int32_t tag = 0;
  // Edits, spin edits, number edits: changed since the focus came (0 or 1),
  // the focus, and the text they had when the focus came.
  int32_t geaendert = 0;
  bool fokus = false;
  std::string fokustext;
  // Live buttons: group (0 momentary, above 0 stays down), flat look, glyph
  // file. Image list boxes are list boxes with `bildliste` set; their tag is
  // the button number a click reports.
  int32_t gruppe = 0;
  bool flach = false;
  std::string glyphe;
  bool bildliste = false;
  // Picture elements, image buttons and paint boxes: the picture (shared by
  // copies of the element), mode 1 stretched + 2 transparent, and for paint
  // boxes what was painted into them and the pen colour of their canvas.
  std::shared_ptr<platform::Image> bild;
  int32_t bildmodus = 0;
  std::vector<Malbefehl> malliste;
  platform::Color malstift = platform::clWhite;
  // Image list boxes: every entry's height in pixels (0: an ordinary list box).
  int32_t eintraghoehe = 0;

  // Grid of `spalten` x `zeilen` cells keeping what fits.
  void gitteranpassen();
};

struct Makrodialogfenster {
  std::string titel;
  int32_t breite = 0, hoehe = 0;  // client size in pixels
  int32_t farbe = 0;              // Dialogfarbe when it was made
  Elementschrift schrift;
  bool obenbleiben = false;       // stay-on-top while shown
  std::vector<Dialogelement> elemente;  // in building order
  // Per kind: element index of number k at [k-1]; -1 for a number taken
  // without an element (help buttons).
  std::array<std::vector<int32_t>, Elementartenanzahl> listen;

  // The element of kind and number; nullptr when there is none.
  Dialogelement* element(Elementart art, int32_t nummer);
};

// The dialog of the run, null while none exists.
inline std::unique_ptr<Makrodialogfenster> Makrodialog;

// Build state; the run start clears the flags and letzteElementart.
inline uint8_t Dialogoffen = 0;
inline uint8_t Livedialog = 0;
inline uint8_t imFrame = 0;
inline uint8_t imPanel = 0;
inline uint8_t PanelimFrame = 0;
inline std::string letzteElementart;
inline std::string Hilfedateiname;  // kept across runs
// Counts per kind (the number of the most recent element of each kind).
inline std::array<int32_t, Elementartenanzahl> Elementanzahl{};
// Index of the current frame and panel, -1 none.
inline int32_t aktuellerFrame = -1;
inline int32_t aktuellesPanel = -1;
// The frame an open panel was begun in (PanelimFrame), current again after ENDPANEL.
inline int32_t Panelframe = -1;
// Precision and increment of spin edits built afterwards.
inline int16_t Spinnachkomma = 3;
inline double Spinschrittweite = 1.0;

// The dialog colour (SETDIALOGCOLOR, the run start).
int32_t Dialogfarbe();

// What the run start resets of the dialogs (flags, last kind, spin defaults).
void makrodialogzuruecksetzen();
// Destroys the dialog and its elements; clears Dialogoffen, Livedialog and
// Makrodialogaktiv. Error reports and the end of a run call it.
void makrodialogfreigeben();

// Starts a new, empty dialog (BEGINDIALOG after its checks).
void makrodialogbeginnen(const std::string& titel, int32_t breite, int32_t hoehe);
// Adds an element of its kind into the current container: raises the count,
// gives it the next number and the container's font; returns its index.
int32_t elementanfuegen(Dialogelement e);
// Takes a number of the kind without an element (help buttons).
void nummerbelegen(Elementart art);

// Checks a radio button and unchecks the others of its container.
void radioknopfsetzen(Dialogelement& e, bool an);

// The width of a caption in the dialog's font; the window fills it with the
// real measure, without one it is estimated.
inline std::function<int32_t(const std::string& text, const Elementschrift& schrift)> Textbreite;
int32_t textbreite(const std::string& text, const Elementschrift& schrift);

// Writes the result variables of a click on button `knopf` (image button
// `bildknopf`, 0 for push buttons) and closes the dialog.
void dialogergebnisse(int32_t knopf, int32_t bildknopf);
// Focus handling of edits, spin edits and number edits (the changed flag)
// and of drop-down lists and list boxes (the entered flag).
void fokuserhalten(Dialogelement& e);
void fokusverlieren(Dialogelement& e);

// Whether the dialog is still shown (false once a button or the close box
// closed it).
inline bool Dialogsichtbar = false;

// Shows the dialog and returns when it is closed. The window fills it; tests
// put a script in its place. Without one the dialog counts as closed by its
// close box at once.
inline std::function<void(Makrodialogfenster& dialog)> Dialogzeigen;
// Opens the file of a help button (named relative to the macro folder).
void hilfeknopfgeklickt();

// ---- live dialogs and element events ----

// When not 0, the button number the next button handling reports (a click on
// an image list box); BEGINDIALOG clears it.
inline uint8_t Bildlistenknopf = 0;
// Shows the dialog without waiting (SHOWLIVEDIALOG); the window writes what
// the user changes into the model as it happens and hides itself when a
// button or the close box closes it.
inline std::function<void(Makrodialogfenster& dialog)> Livedialogzeigen;
// Brings a changed model onto the shown live window (before each pause).
inline std::function<void(Makrodialogfenster& dialog)> Livedialogabgleichen;
// Closes the live window before its model is destroyed.
inline std::function<void()> Livedialogschliessen;

// Button handling of a click on element `index` (push button, image button,
// image list box): result variables, dialog closed, macro cancel enabled.
void knopfgeklickt(int32_t index);
// Click on entry `eintrag` (from 1) of an image list box: selects it; with a
// button number and outside a live dialog it also runs the button handling.
void bildlisteklick(int32_t index, int32_t eintrag);
// Click on a live button: a grouped one toggles and releases the others of
// its group in its container; a momentary one stays up.
void livebuttongeklickt(int32_t index);
// Whether a character typed into a number edit reaches its text (8 = backspace).
bool zahlzeichenerlaubt(char32_t zeichen);
// A number edit losing the focus: changed flag, then the text as a number
// clamped to min..max in the number-edit format.
void zahlfeldverlassen(Dialogelement& e);
// Horizontal alignment a grid cell is drawn with: 0 left (the standard
// drawing), 1 centred, 2 right.
int32_t zellausrichtung(const Dialogelement& gitter, int32_t zeile, int32_t spalte);

}  // namespace kv::macro
