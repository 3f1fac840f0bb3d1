// Connects macro runs to the main window: what the interpreter asks of the
// window (drawing, panel mode, the message pump, the tool start for waiting
// commands) and the window's entry points into macro runs (resuming after a
// click answer, running a macro file).
#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "commands/befehle.h"
#include "commands/farbenhilfe.h"
#include "commands/import.h"
#include "commands/zeiger.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/undo.h"
#include "macro/datenmaske.h"
#include "macro/interaktion.h"
#include "macro/interaktion_form.h"
#include "macro/dialogbilder.h"
#include "macro/makrodialog.h"
#include "macro/makroeditor.h"
#include "macro/makroeditor_form.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "platform/system.h"

namespace kv::commands {

void makrolaufanbinden() {
  macro::Fehlerbox = [](const std::string& meldung) {
    platform::messageBox(meldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
  };
  // "Debug": the balance check's warnings, one box each
  macro::Warnbox = [](const std::string& meldung) {
    platform::messageBox(meldung, platform::MsgIcon::Warning, platform::MsgButtons::OK);
  };
  auto& m = macro::makrodienste();
  m.objektzeichnen = [](int32_t eintrag) {
    core::dienstaufrufen(core::hauptfenster().objektzeichnen, eintrag, uint8_t(1));
  };
  // A macro may have changed objects anywhere, marked or not, between two
  // repaints: its repaints draw the whole area, not a frame an unmarking left.
  m.neuzeichnen = [] {
    global::Rahmensichtbar = 0;
    core::dienstaufrufen(core::hauptfenster().figurzeichnen);
  };
  m.objektzeichnen = [einzeln = m.objektzeichnen](int32_t eintrag) { if (!macro::Malmodus) einzeln(eintrag); };
  m.makrobitmap = [](const std::string& datei, double x, double y, double b, double h) { makrobitmap(datei, x, y, b, h); };
  m.panelmodusein = [] { panelmodusein(); };
  m.panelmodusaus = [] { panelmodusaus(); };
  m.pause = [](int32_t ms) { app::pause(ms); };
  m.nachrichtenverarbeiten = [] {
    if (app::nachrichtenverarbeiten)
      app::nachrichtenverarbeiten();
    else
      platform::processMessages();
  };
  m.makropanel = [](bool sichtbar) {
    if (elemente().vorhanden("Makropanel")) element("Makropanel").Visible = sichtbar;
  };
  m.temporaereszeichnungloeschen = [] { core::dienstaufrufen(core::hauptfenster().clr); };
  // A macro's UNDO is the tool bar's "Schritt zurück" without its panels: the
  // running tool starts again first, since the step may hide what it picked.
  m.schrittzurueck = [] {
    app::werkzeugneuanfangen();
    core::undoausfuehren();
    core::dienstaufrufen(core::hauptfenster().figurzeichnen);
  };
  m.funktionstarten = [] { core::dienstaufrufen(core::hauptfenster().startparameter); };
  m.alleentmarkieren = [] { core::markierungaufheben(); };
  // the editor steps aside while its run draws, closes while the run waits
  // for a click, and the resume timer picks the run up again
  m.editorbeiseite = [] { macro::makroeditorbeiseite(); };
  m.editorzurueck = [] { macro::makroeditorzuruecklegen(); };
  m.editorschliessen = [] { macro::makroeditorschliessen(); };
  m.fortsetzungplanen = [] { macro::makrofortsetzungplanen(); };
  // a dialog a run leaves behind (at its end, on an error, while it waits)
  // goes, and a fresh run starts with the builder's defaults
  m.dialogformfreigeben = [] { macro::makrodialogfreigeben(); };
  m.dialogzustandzuruecksetzen = [] { macro::makrodialogzuruecksetzen(); };
  // a fresh run forgets the parts list of the run before
  macro::frischlaufhakenregistrieren(&macro::datenmaskenfrischlauf);
  // the colour panels follow the colours a macro sets
  m.farbenanzeigen = [] {
    if (!elemente().vorhanden("Primaerfarbe")) return;
    element("Primaerfarbe").Color = platform::Color(uint32_t(global::Zeichenfarbe));
    element("Sekundaerfarbe").Color = platform::Color(uint32_t(global::Zweitfarbe));
  };
  m.zweitfarbezeigen = [] {
    if (elemente().vorhanden("Sekundaerfarbe"))
      element("Sekundaerfarbe").Color = platform::Color(uint32_t(global::Zweitfarbe));
  };
  // "&Gesamtes Blatt" after a macro changed the sheet
  m.gesamtesblatt = [] {
    if (app::Fenster) app::Fenster->Vollbild();
  };

  // the interaction commands: function keys, input and picture windows, hint panel, clock
  macro::interaktionsforminstallieren();
  auto& i = macro::interaktionsdienste();
  i.funktionstaste = [](int32_t n) { return platform::asyncKeyState(platform::vk::F1 + n - 1) != 0; };
  i.millisekunden = [] { return int64_t(platform::tickCount()); };
  i.hinweiszeigen = [](const std::string& text, int32_t breite) {
    if (!elemente().vorhanden("Hintpanel")) return;
    auto& p = element("Hintpanel");
    p.Caption = text;
    p.Width = breite;
    p.Visible = true;
  };
  if (!m.hinweispanelverbergen)
    m.hinweispanelverbergen = [] {
      if (elemente().vorhanden("Hintpanel")) element("Hintpanel").Visible = false;
    };

  if (!m.makroabbruchfreigeben)
    m.makroabbruchfreigeben = [] {
      if (elemente().vorhanden("MakroAbbruchbutton")) element("MakroAbbruchbutton").Enabled = true;
    };

  auto& f = core::fensterdienste();
  f.makrofortsetzen = [] { macro::fortsetzen(); };
  // until the editor window is there, showing it resumes a waiting run as well
  if (!f.makroeditorzeigen) f.makroeditorzeigen = [] { macro::fortsetzen(); };
  f.makrostarten = [](const std::string& datei) { macro::makrodateiausfuehren(datei); };
}

}  // namespace kv::commands
