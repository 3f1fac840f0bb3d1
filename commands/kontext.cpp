// The drawing area's pop-up menus and the undo controls.
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "commands/bearbeiten.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "edit/loeschen.h"
#include "edit/transformbefehle.h"
#include "files/bildexport.h"
#include "files/dateinamen.h"
#include "files/zwischenablagekopie.h"
#include "platform/filedialog.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"

namespace kv::commands {

using namespace kv::global;

namespace {

// A command of the pop-up menus: the click after it is handled normally.
void menuzu() { Kontextmenuklick = 0; }

void kontextneuzeichnen() {
  if (app::TFenster* f = app::Fenster) f->Figurzeichnen();
}

void pfeil() {
  if (app::TFenster* f = app::Fenster) f->pfeilaktiv();
}

// The command of a menu item of the main window by its name.
void weiterleiten(const std::string& name) {
  if (app::knopfbefehlausfuehren(name)) return;
  if (name == "Kopieren1") files::Kopieren1Click();
}

void rueckgaengig(bool vor) {
  if (Funktionscode == 600) app::knopfbefehlausfuehren("SpeedButton24");  // the rotate panel closes first
  // The step may hide or bring back what the running tool picked: it starts
  // again at its first click on the drawing as the step leaves it.
  app::werkzeugneuanfangen();
  if (vor)
    core::redoausfuehren();
  else
    core::undoausfuehren();
  app::TFenster* f = app::Fenster;
  if (Markierungaktiv == 1) {
    if (f) f->rahmenloeschen();
    core::markierungaufheben();
  }
  if (Einzelobjektaktiv == 1) {
    edit::objektgrenzenberechnen();
    Markierungaktiv = 1;
    core::markierungaufheben();
  }
  // The step may have changed entries anywhere, also where nothing is marked
  // now (a dragged entry goes back to where it was): the whole area is drawn
  // afresh, not the frame the unmarking left round what is marked.
  Rahmensichtbar = 0;
  kontextneuzeichnen();
}

}  // namespace

void Lschen2Click() {
  menuzu();
  // A group end goes or stays with its start before the copy is taken: the
  // copy has to hold every entry the removal takes.
  core::klammermarkenangleichen();
  core::undokopieanlegen();
  edit::markierungauswerten();
  edit::markierteloeschen();
  kontextneuzeichnen();
}

void Bitmapexportieren1Click() {
  menuzu();
  const int32_t e = aktuellesObjekt;
  if (e <= 0 || e > core::Objektanzahl || core::holeobjektart(e) != core::artBitmap) return;
  platform::Image bild;
  try {
    uint8_t maske = 0;
    core::holebitmapbild(e, bild, maske);
  } catch (...) {
    Beschaeftigt = 0;  // a picture that cannot be decoded is not offered
    return;
  }
  static platform::SaveDialog speichern;
  speichern.Title = "Als Bild oder fürs Web speichern";
  // The previous name without its file part's extension: a dot in a folder
  // name stays.
  if (!speichern.FileName.empty()) speichern.FileName = files::dateivorschlag(speichern.FileName, "", "");
  speichern.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing;
  speichern.DefaultExt = "JPG";
  speichern.Filter = "JPEG (*.jpg)|*.jpg";
  if (speichern.Execute()) {
    std::string datei = speichern.FileName;
    // A name without an extension of its own gets the dialog's, as the
    // dialog gives it to a typed name: the picture goes out as JPEG.
    std::string endung = files::endunggross(datei);
    if (endung.empty()) {
      datei += "." + speichern.DefaultExt;
      endung = files::endunggross(datei);
    }
    std::string fehler;
    try {
      std::vector<uint8_t> daten;
      if (endung == ".BMP")
        daten = files::bmpkodieren(bild, 24);
      else if (endung == ".JPG")
        daten = files::jpegkodieren(bild, 100, false);
      if (endung != ".BMP" && endung != ".JPG")
        fehler = "Die Datei \"" + datei +
                 "\" wurde nicht geschrieben: Bitmaps werden als JPEG (*.jpg) oder Windows-Bitmap (*.bmp) exportiert.";
      else if ((daten.empty() ||
                !platform::dateisicherschreiben(
                    datei, std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()), &fehler)) &&
               fehler.empty())
        fehler = "Die Datei \"" + datei + "\" kann nicht geschrieben werden.";
    } catch (const std::bad_alloc&) {
      fehler = "Der Speicher reicht nicht, um die Datei \"" + datei + "\" zu schreiben.";
    }
    if (!fehler.empty()) platform::messageBox(fehler, platform::MsgIcon::Warning, platform::MsgButtons::OK);
  }
  Beschaeftigt = 0;
}

void ToolButton21Click() {
  if (app::knopfhilfe(10201)) return;
  rueckgaengig(false);
}

void ToolButton22Click() {
  if (app::knopfhilfe(10202)) return;
  rueckgaengig(true);
}

void TrackBar2Change() {
  if (app::knopfhilfe(10201)) return;
  app::TFenster* f = app::Fenster;
  if (!f) return;
  switch (f->el("TrackBar2").Position) {
    case 1: Undotiefe = 100; break;
    case 2: Undotiefe = 50; break;
    case 3: Undotiefe = 10; break;
    default: break;
  }
}

void kontextbefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  knopfbefehlregistrieren("Ausschneiden4", [] {
    menuzu();
    weiterleiten("Ausschneiden1");
    pfeil();
  });
  knopfbefehlregistrieren("Kopieren4", [] {
    menuzu();
    weiterleiten("Kopieren1");
    pfeil();
  });
  knopfbefehlregistrieren("Drehen3", [] {
    menuzu();
    app::knopfbefehlausfuehren("Drehen1");  // the rotate panel
  });
  knopfbefehlregistrieren("SpiegelnmitKopie1", [] {
    menuzu();
    spiegelnstarten(true);
  });
  knopfbefehlregistrieren("SpiegelnohneKopie1", [] {
    menuzu();
    spiegelnstarten(false);
  });
  knopfbefehlregistrieren("Duplizieren2", [] {
    menuzu();
    Duplizieren1Click();
  });
  knopfbefehlregistrieren("Lschen2", Lschen2Click);
  knopfbefehlregistrieren("Bitmapexportieren1", Bitmapexportieren1Click);
  knopfbefehlregistrieren("ToolButton21", ToolButton21Click);
  knopfbefehlregistrieren("ToolButton22", ToolButton22Click);
  knopfbefehlregistrieren("Undo1", [] {
    if (!app::kontexthilfe(10201)) rueckgaengig(false);
  });
  knopfbefehlregistrieren("Redo1", [] {
    if (!app::kontexthilfe(10202)) rueckgaengig(true);
  });
  knopfbefehlregistrieren("TrackBar2", TrackBar2Change);
}

}  // namespace kv::commands
