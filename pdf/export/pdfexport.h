#pragma once
// "Speichern als PDF": writes the checked sheets or saved views of the
// drawing into one PDF file, one page each. A page is the sheet area rendered
// into 24-bit bitmap bands at a resolution chosen from the quality and the
// sheet size; sheet frame, outline and fold marks go on top as lines. The
// logic works on plain control state; app/pdfexport_form.h shows it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/global/ansicht.h"
#include "platform/filedialog.h"
#include "pdf/export/komponente.h"
#include "platform/image.h"

namespace kv::pdf {

// ---------------------------------------------------------------- page raster

// Nearest integer, halves to even.
int32_t rundgerade(double v);

// Resolution in dots per inch for quality 0 "Entwurf" .. 3 "Optimum" (any
// other value counts as 3) and a sheet of breite × hoehe millimetres.
int32_t pdfaufloesung(int32_t qualitaet, double breite, double hoehe);

struct Seitenraster {
  int32_t dpi = 0;
  double t = 0;         // millimetres per pixel
  int32_t breite = 0;   // page in pixels
  int32_t hoehe = 0;
};
Seitenraster seitenraster(int32_t qualitaet, double breite, double hoehe);

// Rows of a band of a page wp pixels wide: 8 · ⌊16,000,000 / wp / 3⌋, at most hp.
int32_t bandhoehe(int32_t wp, int32_t hp);
// A band height covering whole millimetres (t millimetres per pixel); b
// itself when the band is too low for a whole millimetre.
int32_t bandrunden(int32_t b, double t);
// The top rows of the bands of a page hp rows high in bands of b rows
// (b < hp): k · b for k = 0 .. round(hp / b); bands that would begin below
// the page are left out.
std::vector<int32_t> bandanfaenge(int32_t hp, int32_t b);

// ---------------------------------------------------------------- fold marks

struct Punktmm {
  float x = 0, y = 0;  // millimetres from the page's top-left corner, y downwards
  bool operator==(const Punktmm&) const = default;
};
using Linienzug = std::vector<Punktmm>;

// The binding edge of a sheet is on the left (else at the top); immerlinks
// is the setting "Heftrand immer links".
bool heftrandlinksliegt(double breite, double hoehe, bool immerlinks);
// Fold positions along a side of the given length (millimetres).
std::vector<float> faltpositionen(float laenge);
// Frame (first), sheet outline (second), then the fold ticks and marks of a
// sheet of breite × hoehe millimetres.
std::vector<Linienzug> faltmarkenlinien(float breite, float hoehe, bool immerlinks);

// ---------------------------------------------------------------- lists, file name

// Row of sheet i: name, five blanks, width " * " height " mm" (the view
// rows are those of the print dialog, core::ansichtszeile).
std::string blattzeile(int32_t blatt);

// The file name to write for what the save dialog returned: empty when the
// export must not go on (empty name, an extension other than ".pdf" in any
// case); ".pdf" appended to a name without extension.
std::string pdfdateiname(const std::string& name);

// ---------------------------------------------------------------- the dialog

constexpr int32_t PDFexporthilfe = 10126;

// Quality of the running export: 0 "Entwurf", 1 "Normal", 2 "Hoch", 3 "Optimum".
inline int32_t PDFQualitaet = 1;

class Tpdfexport {
 public:
  Tpdfexport();
  ~Tpdfexport();
  Tpdfexport(const Tpdfexport&) = delete;
  Tpdfexport& operator=(const Tpdfexport&) = delete;

  std::string Caption = "Speichern als PDF";
  // Controls (enabled, checked, items) as the form shows them.
  bool Button1Enabled = true, Button2Enabled = true, Button4Enabled = true;
  bool RadioButton1Enabled = true, RadioButton2Enabled = true, RadioGroup1Enabled = true;
  bool CheckListBox1Enabled = true, CheckListBox2Enabled = false;
  bool RadioButton1Checked = true, RadioButton2Checked = false;
  static inline const std::array<std::string, 4> RadioGroup1Items = {"Entwurf", "Normal", "Hoch", "Optimum"};
  int32_t RadioGroup1ItemIndex = 1;
  // CheckListBox1: one row per sheet; CheckListBox2: one row per saved view;
  // ListBox1 (hidden): the view number of each row of CheckListBox2.
  std::vector<std::string> CheckListBox1, CheckListBox2, ListBox1;
  std::vector<uint8_t> CheckListBox1Checked, CheckListBox2Checked;
  int32_t ProgressBar1Position = 0;
  static constexpr int32_t ProgressBar1Max = 100, ProgressBar1Step = 5;
  bool Label1Visible = false;
  std::string Label1Caption = "Die PDF-Datei wird erzeugt....";
  platform::SaveDialog SaveDialog1;
  TKPPDFPrinter VIZORPrinter1;  // the PDF component
  TKPPDFProperties VIZORProperties1;  // linked to nothing
  // The band bitmap (24 bits per pixel); kept between pages, cut to 1 × 1
  // when the export ends.
  platform::Image Bandbild;
  // A page of several bands: how many finished bands are deflated on worker
  // threads while the next band is drawn (each holds a copy of its band);
  // > 0 also deflates each large band on the machine's cores (at most
  // eight); 0 does everything on the calling thread. The file is the same.
  int32_t Kompressionsthreads = 1;
  // At most the bytes of the strips a page of one image is drawn in: the
  // page's pixels are never held as a whole. Each strip walks the whole
  // drawing, so they are few. 0: the page is drawn at once into a bitmap of
  // its size, cut into bands of images of their own only when that bitmap
  // cannot be had.
  int32_t Streifenbytes = 16 << 20;

  // Installed by the form: copy the state to the widgets (before each pause),
  // close the dialog.
  std::function<void()> anzeigen;
  std::function<void()> schliessen;
  // Sizes the band bitmap; throws std::bad_alloc when the memory is not there
  // (tests put in a smaller limit).
  std::function<void(platform::Image& bild, int32_t breite, int32_t hoehe)> bitmapgroesse;

  void FormShow();
  void RadioButton1Click();  // sheets
  void RadioButton2Click();  // views
  void Button5Click();       // "Alle" sheets
  void Button3Click();       // "Alle" views
  void Button2Click();       // "A&bbrechen"
  void Button4Click();       // "&Hilfe"
  // "&OK": the export. With no row ticked in the chosen list it says so,
  // writes nothing and returns false: the dialog stays open. True otherwise
  // (the dialog closes, whether or not a file was written).
  bool Button1Click();

  // One page: the active sheet area of breite × hoehe millimetres from its
  // corner (Blattx, Blatty).
  void pdfseite(double breite, double hoehe);
  // Frame, outline and fold marks on the current page; t millimetres per pixel.
  void faltmarken(double t);

 private:
  void fortschritt();  // one step of the progress bar
  void pause();
  // Sizes the band bitmap to breite × b, halving b while the memory is short;
  // false (with a message) when not even one row fits.
  bool bandbitmapanlegen(int32_t breite, int32_t& b);
  void exportieren(const std::string& datei);
  void blaetterexportieren();
  void ansichtenexportieren();
};

// The program's instance; lives as long as the program.
inline Tpdfexport pdfexport;

}  // namespace kv::pdf
