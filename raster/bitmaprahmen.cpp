/*
 * Both entry points, bitmapoperation and bitmapfarboperation, send images through
 * eintragbearbeiten, which works on a local image and touches the stored entry only after the last
 * row. Abbruchwunsch links the window to the walk: bitmapoeffnen clears it, the window's button
 * logic sets it while a window hook handles messages, and the walk reads it before each row. The
 * scratch image is a single static object, so a second operation started during a walk would
 * overwrite it. bitmapschutz catches standard exceptions, so the callers still reach their
 * busy-flag and cursor cleanup.
 */
#include "raster/bitmaprahmen.h"

#include <new>
#include <stdexcept>

#include "core/attribute.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global/status.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "platform/graphics.h"
#include "platform/messagebox.h"

namespace kv::raster {

using global::Abbruchwunsch;
using global::Beschaeftigt;

const char* const Bitmapspeicherfehler = "Nicht genügend Speicher für diese Bitmap.";

const char* const Bitmapstatussperren[10] = {"ToolBar1", "ToolBar3_Linien", "Datei1",   "Bearbeiten1", "Anzeige1",
                                             "Planteile1", "Ebenen1",       "Symbole1", "Bitmap1",     "Optionen1"};

Bitmapstatusdienste& bitmapstatus() {
  static Bitmapstatusdienste d;
  return d;
}

platform::Image& bitmapkopie() {
  static platform::Image kopie;
  return kopie;
}

// With 300 rows, row 1 gives 0.33, which rounds to 0 and is not reported; row 2 gives 0.67 and is
// reported as 1. The flag is read after the hook, so a click handled inside it stops the walk
// before row r is changed. A height of 0 skips the division.
bool Zeilenfortschritt::zeile(int32_t r) {
  if (hoehe_ > 0) {
    const int32_t p = naechste(100.0 * r / hoehe_);
    if (p != zuletzt_) {
      zuletzt_ = p;
      core::dienstaufrufen(bitmapstatus().fortschritt, p);
    }
  }
  return Abbruchwunsch == 0;
}

// An empty range counts as a completed walk: a neighbourhood run on an image of height 2 has von =
// bis = 1 and calls zeile for no row.
bool zeilenlauf(int32_t von, int32_t bis, int32_t hoehe, const std::function<void(int32_t r)>& zeile) {
  Zeilenfortschritt f(hoehe);
  for (int32_t r = von; r < bis; ++r) {
    if (!f.zeile(r)) return false;
    zeile(r);
  }
  return Abbruchwunsch == 0;
}

bool bitmapeintrag(int32_t i) {
  if (i < 1 || i > core::Objektanzahl || size_t(i) >= core::Objektart.size()) return false;
  // an entry an undo took out of the drawing is not worked on
  if (!core::imzeichnungsstand(i)) return false;
  const uint8_t art = core::Objektart[i];
  return art == core::artBitmap || art == core::artFuellung;
}

namespace {

void sanduhr() { core::dienstaufrufen(core::wartecursor, uint8_t(1)); }

void fadenkreuz() {
  core::dienstaufrufen(core::wartecursor, uint8_t(0));
  core::dienstaufrufen(core::hauptfenster().werkzeugcursor);
}

void neuzeichnen(int32_t i) { core::dienstaufrufen(core::hauptfenster().objektzeichnen, i, uint8_t(1)); }

void alleszeichnen() { core::dienstaufrufen(core::hauptfenster().figurzeichnen); }

}  // namespace

platform::Image bitmapoeffnen(int32_t i, const std::string& titel) {
  double x1, y1, x2, y2, x3, y3;
  uint8_t maske = 0;
  platform::Image bild;
  core::holebitmap(i, x1, y1, x2, y2, x3, y3, maske, bild);
  bitmapkopie() = bild;
  // Cleared before the window opens, because showing it may already handle a click; clearing it
  // afterwards would lose that abort. Decoding has finished by now, so a damaged image throws
  // before any window appears.
  Abbruchwunsch = 0;
  core::dienstaufrufen(bitmapstatus().zeigen, titel);
  return bild;
}

int32_t undoschnappschuss(int32_t i) {
  // opening the step and the copies may renumber the entry: both numbers follow it
  const core::Eintragsfolge folge{&i, &markierteBitmap};
  core::undokopieanlegen();
  return i;
}

namespace {

// Steps 2 to 6 of the frame on entry i. `undo`: the step's snapshot is taken
// here (single operations); the colour operations took theirs before.
// True when the new image was stored.
bool eintragbearbeiten(int32_t i, const std::string& titel, Laufart art, const Zeilenoperation& zeile, bool undo) {
  platform::Image bild = bitmapoeffnen(i, titel);
  platform::Image& kopie = bitmapkopie();
  const int32_t h = bild.height();
  const bool fertig = art == Laufart::pixel ? zeilenlauf(0, h, h, [&](int32_t r) { zeile(r, bild, kopie); })
                                            : zeilenlauf(1, h - 1, h, [&](int32_t r) { zeile(r, bild, kopie); });
  // The window needs no closing on this path: the "&Ja" click that sets the flag closes it too.
  // Leaving here comes before both the snapshot and setzebitmap.
  if (!fertig || Abbruchwunsch != 0) return false;
  core::dienstaufrufen(bitmapstatus().schliessen);
  // The snapshot may move the entry, so i is replaced before setzebitmap and neuzeichnen use it;
  // the old number could then mean a different entry.
  if (undo) i = undoschnappschuss(i);
  // The neighbourhood walk skips rows 0 and h-1, which therefore keep the pixels copied in
  // bitmapoeffnen.
  if (art == Laufart::nachbarn) {
    core::setzebitmap(i, kopie);
  } else {
    core::setzebitmap(i, std::move(bild));
  }
  neuzeichnen(i);
  return true;
}

int32_t inrgb(int32_t farbe) { return int32_t(platform::colorToRGB(platform::Color(farbe)) & 0xFFFFFF); }

// The value is reduced to 24-bit RGB before the callback sees it, and that form is what gets
// stored, even if the callback changes nothing.
void farbeaendern(int32_t& farbe, const std::function<void(int32_t& farbe)>& aendern) {
  farbe = inrgb(farbe);
  aendern(farbe);
}

// The colours of a marked entry that is neither a bitmap, a fill nor a metafile.
void eintragsfarbenaendern(int32_t i, const std::function<void(int32_t& farbe)>& aendern) {
  const uint8_t art = core::Objektart[i];
  // These kinds hold two colours that are read and written as a pair; the return keeps them out of
  // the single-colour path below.
  if (art == core::artVerlauf || art == core::artText) {
    int32_t f1 = 0, f2 = 0;
    core::holeverlaufsfarben(i, f1, f2);
    farbeaendern(f1, aendern);
    farbeaendern(f2, aendern);
    core::setzeverlaufsfarben(i, f1, f2);
    return;
  }
  // Kinds without a colour leave the value alone; they are then left alone too.
  constexpr int32_t ohne = INT32_MIN;
  int32_t farbe = ohne;
  core::holefarbe(i, farbe);
  if (farbe != ohne) {
    farbeaendern(farbe, aendern);
    core::setzefarbe(i, farbe);
  }
  if (art == core::artBogen || art == core::artPolygon || art == core::artBezier || art == core::artSpline) {
    int32_t rand = ohne;
    core::holerandfarbe(i, rand);
    if (rand != ohne) {
      farbeaendern(rand, aendern);
      core::setzerandfarbe(i, rand);
    }
  }
}

}  // namespace

// bad_alloc is caught first because it derives from std::exception, and the general handler would
// otherwise swallow it without the message. Other standard exceptions end the operation silently,
// visible to the caller only as false.
bool bitmapschutz(const std::function<void()>& koerper) {
  try {
    koerper();
    return true;
  } catch (const std::bad_alloc&) {
    Beschaeftigt = 0;
    core::dienstaufrufen(bitmapstatus().schliessen);
    platform::messageBox(Bitmapspeicherfehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
  } catch (const std::exception&) {
    Beschaeftigt = 0;
    core::dienstaufrufen(bitmapstatus().schliessen);
  }
  return false;
}

void bitmapoperation(const std::string& titel, Laufart art, const Zeilenoperation& zeile) {
  const int32_t i = markierteBitmap;
  if (!bitmapeintrag(i)) return;
  Beschaeftigt = 1;
  sanduhr();
  bitmapschutz([&] { eintragbearbeiten(i, titel, art, zeile, true); });
  Beschaeftigt = 0;
  fadenkreuz();
}

void bitmapfarboperation(const std::string& titel, const Zeilenoperation& zeile,
                         const std::function<void(int32_t& farbe)>& farbe) {
  Beschaeftigt = 1;
  sanduhr();
  bitmapschutz([&] {
    // Taken once before the loop, since it may renumber entries; inside the loop eintragbearbeiten
    // is told not to take another. An abort in one image therefore still leaves this step in
    // place, and the next image clears the flag and starts its own walk.
    core::undokopieanlegen();
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (core::Markiert[i] != 1) continue;
      const uint8_t art = core::Objektart[i];
      if (art == core::artMetafile) continue;
      if (art == core::artBitmap || art == core::artFuellung) {
        // a damaged image of one entry leaves it alone; the others go on
        bitmapschutz([&] { eintragbearbeiten(i, titel, Laufart::pixel, zeile, false); });
        // The inner guard sets the busy flag to 0 on failure, while the remaining entries still
        // have to run as busy.
        Beschaeftigt = 1;
      } else {
        eintragsfarbenaendern(i, farbe);
      }
    }
  });
  Beschaeftigt = 0;
  fadenkreuz();
  alleszeichnen();
}

// ---- TBitmapstatus ----

namespace {

void sperren(bool aktiv) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return;
  for (const char* name : Bitmapstatussperren) (*el)(name).Enabled = aktiv;
}

}  // namespace

// FormShow resets neither the height nor the button, so this has to run first, or a question left
// open by the previous operation would reappear.
void TBitmapstatus::vorbereiten() {
  Height = kompakt;
  abbrechenaktiv = true;
}

void TBitmapstatus::FormShow() {
  anzeige = 0;
  sperren(false);
  core::dienstaufrufen(core::wartecursor, uint8_t(1));
}

// This can run twice for one operation: once for the close box and again when the finished walk
// closes the window. The fields get fixed values, so the second run leaves them the same.
void TBitmapstatus::FormClose() {
  global::Bewegungssperre = 1;
  sperren(true);
  core::dienstaufrufen(core::wartecursor, uint8_t(0));
  vektorenanzeige = false;
}

// Only the display changes; the rows go on being processed while the question is in view, and the
// operation may finish before it is answered.
void TBitmapstatus::BitBtn1Click() {
  Height = erweitert;
  abbrechenaktiv = false;
}

void TBitmapstatus::BitBtn3Click() {
  Height = kompakt;
  abbrechenaktiv = true;
}

void TBitmapstatus::BitBtn2Click() { Abbruchwunsch = 1; }

void TBitmapstatus::FormMouseMove() { core::dienstaufrufen(core::hauptfenster().cursorclip, uint8_t(0)); }

}  // namespace kv::raster
