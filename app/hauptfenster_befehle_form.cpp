// The main window's own commands (see Hauptfenster::befehleeinrichten); kept
// apart from app/hauptfenster_form.cpp so that the window translates in
// parallel pieces.
#include "app/hauptfenster_form.h"
#include "app/farbleiste_form.h"
#include "app/fenster_zustand.h"
#include "app/hilfe_ziehziel.h"
#include "app/knopfbefehle.h"
#include "app/auswahlbefehle.h"
#include "app/zeigerauswahl.h"
#include "app/vermassung_form.h"
#include "edit/gruppendialoge_form.h"

#include "app/ebenen_form.h"
#include "app/programm.h"
#include "app/ansichtendrucken_form.h"
#include "app/bildexport_form.h"
#include "app/pdfexport_form.h"
#include "app/druckeinstellungen.h"
#include "app/speicheroptionen_form.h"
#include "app/sysdebugger.h"
#include "edit/attributzuweisung.h"
#include "edit/duplikate.h"
#include "edit/duplikate_form.h"
#include "edit/eigenschaftendialog_form.h"
#include "edit/drehen.h"
#include "edit/mehrfachkopie.h"
#include "edit/mehrfachkopie_form.h"
#include "edit/transformbefehle.h"
#include "files/export.h"
#include "files/zwischenablagekopie.h"
#include "platform/paintbox.h"
#include "platform/image.h"
#include "properties/linestyles/linien_unit.h"
#include "properties/linestyles/linienendenbild.h"
#include "properties/linestyles/linienmuster.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QMimeData>
#include <QShortcut>
#include <QSlider>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QDropEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/fenster_befehle.h"
#include "app/befehlsrahmen.h"
#include "app/werkzeuggruppen.h"
#include "app/werkzeuggruppen_knoepfe.h"
#include "app/werkzeuggruppen_optionen.h"
#include "core/fenster_dienste.h"
#include "app/koordinateneingabe_form.h"
#include "app/koordinateneingabe_uebernehmen.h"
#include "app/lineal.h"
#include "app/optionsdialoge_form.h"
#include "app/rasterdialog_form.h"
#include "app/statuszeile.h"
#include "app/zoom.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "platform/cursor.h"
#include "platform/ereignisse.h"
#include "app/einstellungen_bemassung.h"
#include "core/objektdaten.h"
#include "properties/info/infodialoge.h"
#include "properties/texts/textbearbeiten.h"
#include "properties/texts/texteditor_form.h"
#include "platform/paintbox.h"
#include "platform/system.h"
#include "render/renderer_dienste.h"
#include "snap/koordinateneingabe.h"
#include "snap/vermassung.h"
#include "app/schraffurdienste.h"
#include "files/zeichnungsdatei.h"
#include "properties/hatches/schraffureditor_form.h"
#include "properties/hatches/texturendialog_form.h"

namespace kv::app {

// The commands the window runs itself; every other item goes to the
// command units through fensterdienste().knopfklick.
void Hauptfenster::befehleeinrichten() {
  // Each closure stored below outlives this call. Capturing f by reference is sound because f
  // names the member f_, not a local, so it holds as long as the window does. Assigning through
  // b[name] replaces an earlier entry of the same name, so the later assignment wins.
  TFenster& f = f_;
  auto& b = befehle_;
  b["Neu1"] = [&f] { f.Neu1Click(); };
  // The coordinate-entry panel's button (the snap-mode buttons are the view
  // commands') and Enter: the commands unit's handlers when installed.
  b["ToolButton83"] = [&f] {
    // A false return means no handler took the button. Only then is the panel switched here, and
    // the button's Down takes the state the switch returns.
    if (!knopfbefehlausfuehren("ToolButton83")) f.el("ToolButton83").Down = snap::numerischeeingabeumschalten(f.el);
  };
  b["Tastatur1"] = [&f] {
    if (!knopfbefehlausfuehren("Tastatur1")) Tastatur1Click(f);  // Enter: OK of the panel while it is shown
  };
  b["ffnen1"] = [&f] { f.ffnen1Click(); };
  b["Sichernunter1"] = [&f] { f.Sichernunter1Click(); };
  // k is captured by value, so each entry keeps its own number. The name ends in a fixed "1": k =
  // 3 gives "Datei31", which calls DateilisteClick(3).
  for (int32_t k = 1; k <= 6; ++k) b["Datei" + std::to_string(k) + "1"] = [&f, k] { f.DateilisteClick(k); };
  b["Drucken1"] = [&f] { f.Drucken1Click("Drucken1"); };
  b["Angepastdrucken1"] = [&f] { f.Drucken1Click("Angepastdrucken1"); };
  b["DruckerInstallation1"] = [&f] { f.DruckerInstallation1Click(); };
  b["Beenden1"] = [&f] { f.Beenden1Click(); };
  b["Farben1"] = [&f] { f.Farben1Click(); };
  b["Zeichenstifte1"] = [&f] { f.Zeichenstifte1Click(); };
  b["EigeneLinienstile1"] = [&f] { f.EigeneLinienstile1Click(); };
  b["SpeedButton92"] = [&f] { f.SpeedButton92Click(); };
  b["SpeedButton44"] = [] { polygonauswahlstarten(0); };
  b["SpeedButton57"] = [] { polygonauswahlstarten(1); };
  // The current line style and pen; the commands' own handling of the combos follows.
  b["ComboBox6"] = [&f] {
    // The change service runs before the style is assigned to the marked objects. knopfklick comes
    // last with this command's own name and may lead straight back into the window; knopfdruecken
    // stops that circle.
    core::dienstaufrufen(core::fensterdienste().ComboBox6Change);
    if (global::Markierungaktiv == 1) {
      edit::linienstilzuweisen();
      f.Figurzeichnen();
    }
    core::dienstaufrufen(core::fensterdienste().knopfklick, std::string("ComboBox6"));
  };
  b["ComboBox9"] = [&f] {
    const int32_t stift = f.el("ComboBox9").ItemIndex;
    // Only indexes 0 to 24 become the current pen. With no selection (-1) the pen stays as it was,
    // while the index is still copied to the other combos.
    if (stift >= 0 && stift <= 24) global::Zeichenstift = int8_t(stift);
    // The other three pen combos follow this one, so all four show the same entry before
    // resetstifte is called.
    for (const char* andere : {"ComboBox3", "ComboBox4", "ComboBox10"}) f.el(andere).setItemIndex(stift);
    core::dienstaufrufen(core::fensterdienste().resetstifte);
    if (global::Markierungaktiv == 1) {
      edit::stiftzuweisen();
      f.Figurzeichnen();
    }
    core::dienstaufrufen(core::fensterdienste().knopfklick, std::string("ComboBox9"));
  };
  // A dimension profile chosen in the main window becomes the current dimension style.
  b["ComboBox21"] = [&f] {
    const auto& c = f.el("ComboBox21");
    // The negative test must come first: -1 cast to size_t would be a huge number. An empty list
    // always returns here, since no index is below a size of 0.
    if (c.ItemIndex < 0 || size_t(c.ItemIndex) >= c.Items.size()) return;
    // An exception thrown while choosing the profile ends here, so the command returns normally to
    // befehlausfuehren.
    try {
      snap::bemassungsprofilwaehlen(c.Items[size_t(c.ItemIndex)]);
    } catch (...) {
    }
  };
  b["Alles1"] = [&f] { f.Alles1Click(); };
  b["MarkiertenBereich1"] = [&f] { f.MarkiertenBereich1Click(); };
  b["Nachvornebringen1"] = [&f] { f.Nachvornebringen1Click(); };
  b["Nachhintenbringen1"] = [&f] { f.Nachhintenbringen1Click(); };
  b["Bildneuaufbauen1"] = [&f] { f.Bildneuaufbauen1Click(); };
  // The layer commands go into the same map. The two loops below reach theirs by name at the time
  // of the click, so they use whatever handler is registered then.
  ebenenbefehleeinrichten(b, f, this);
  // A right click on a view-mode button opens the visible layers or sub-layers.
  for (const char* knopf : {"SpeedButton74", "SpeedButton75", "SpeedButton76"})
    b[std::string(knopf) + "MouseDown"] = [this] { befehlausfuehren("SichtbarePlanteile1"); };
  for (const char* knopf : {"SpeedButton77", "SpeedButton78", "SpeedButton79"})
    b[std::string(knopf) + "MouseDown"] = [this] { befehlausfuehren("SichtbareFolien1"); };
  // Saving under the drawing's name; a drawing without one (the item is
  // disabled, its key still works) gets a name first.
  b["Sichern1"] = [&f] {
    // Three routes in falling order of preference: asking for a name, the dedicated save service,
    // then the general button route. With neither service installed the command does nothing.
    if (!f.el("Sichern1").Enabled)
      f.Sichernunter1Click();
    else if (core::fensterdienste().Sichern1Click)
      core::fensterdienste().Sichern1Click();
    else if (core::fensterdienste().knopfklick)
      core::fensterdienste().knopfklick("Sichern1");
  };

  // Drawing files, export, pictures, clipboard, printing, duplicates, debugger.
  b["AktuellenPlanteilspeichern1"] = [] { files::AktuellenPlanteilspeichern1Click(); };
  b["AktuelleFoliespeichern1"] = [] { files::AktuelleFoliespeichern1Click(); };
  b["AlsBildSpeichern1"] = [] { AlsBildSpeichern1Click(); };
  b["AlsPDFspeichern1"] = [this] { AlsPDFspeichern1Click(this); };
  b["Speichern1"] = [this] { speicheroptionenzeigen(this); };
  b["Drucken2"] = [] {
    // kontexthilfe returning true means the click was answered with help topic 545, and the
    // command itself must not run. The other commands with a help topic use the same test.
    if (!kontexthilfe(545)) druckeinstellungenzeigen();
  };
  b["Ansichtendrucken1"] = [this] {
    // The form lives on the stack with this window as its parent, so it is gone as soon as zeigen
    // has returned and nothing may keep a pointer to it.
    TAnsichtendruckenForm form(this);
    form.zeigen();
  };
  // "Löschen aller doppelten": the options dialog first, then the search.
  for (auto [name, art] : {std::pair{"DoppeltenLinien1", edit::Duplikatart::linien},
                           std::pair{"DoppeltenKreiseEllipsen1", edit::Duplikatart::kreise},
                           std::pair{"DoppeltenPolygone1", edit::Duplikatart::polygone}}) {
    // art is copied into the closure, so one loop body serves all three kinds.
    b[name] = [this, art] {
      if (kontexthilfe(edit::TDuplikate::Hilfethema)) return;
      // The dialog is passed in as a callback, which keeps the search code free of the window. The
      // callback receives the options object d and hands it to the dialog, whose help requests go
      // on to the hilfezeigen service.
      edit::duplikatebefehl(art, [this](edit::TDuplikate& d) {
        edit::duplikatedialogzeigen(d, this, [](int32_t thema) {
          core::dienstaufrufen(core::fensterdienste().hilfezeigen, thema);
        });
      });
    };
  }
  b["Debugger1"] = [] { sysdebugger().Show(); };
  // The partner product's imports (hidden entries of "&Importieren") do nothing.
  b["QuarnVAZFormat1"] = [] {};
  b["QuarnSchriftfeld1"] = [] {};

  // Transforms of the marked objects and the multiple copies.
  auto transformiert = [&f] {
    // The common tail of every transform command. The edit has moved or added objects, so the
    // pixel frame around the marking is computed anew before repainting; without a marking only
    // the repaint happens. The commands capture this closure by copy, because the local is gone
    // once this function returns.
    if (global::Markierungaktiv == 1) {
      global::Auswahlrahmen = markierungspixelrahmen();
      global::Rahmensichtbar = 1;
    }
    f.Figurzeichnen();
  };
  b["Duplizieren1"] = [transformiert] {
    // The comma keeps both calls inside the one branch: when an installed handler takes the
    // command, neither the duplication nor the frame update runs here.
    if (!knopfbefehlausfuehren("Duplizieren1")) edit::duplizierenbefehl(), transformiert();
  };
  // Each menu entry with the target code that duplizierenaufebenen receives. The table is local,
  // so the loop copies the code into each closure.
  const std::pair<const char*, uint8_t> duplizierziele[] = {{"DuplizierenaufalleEbenen1", edit::aufalleebenen},
                                                            {"deraktivenEbene1", edit::aufunterebenenderaktiven},
                                                            {"allersichtbarenEbenen1", edit::aufunterebenendersichtbaren},
                                                            {"allerEbenen1", edit::aufunterebenenaller}};
  for (const auto& [name, ziel] : duplizierziele)
    b[name] = [transformiert, ziel = ziel] {
      // Duplicating onto all layers has help topic 10220; the three sub-layer variants share
      // 10221.
      if (!kontexthilfe(ziel == edit::aufalleebenen ? 10220 : 10221)) edit::duplizierenaufebenen(ziel), transformiert();
    };
  // The number is the alignment code passed to ausrichtenbefehl: "Oben1", for example, runs
  // ausrichtenbefehl(2) and then updates the frame.
  const std::pair<const char*, uint8_t> ausrichtungen[] = {
      {"Links1", 1},  {"Oben1", 2}, {"Rechts1", 3}, {"Unten1", 4}, {"horizontalzentriert1", 5}, {"vertikalzentriert1", 6},
      {"UmMittelpunktzentriert1", 7}};
  for (const auto& [name, art] : ausrichtungen)
    b[name] = [transformiert, art = art] { edit::ausrichtenbefehl(art), transformiert(); };
  b["Drehenum90Grad1"] = [transformiert] { edit::drehenbefehl(90), transformiert(); };
  b["Drehenumminus90Grad1"] = [transformiert] { edit::drehenbefehl(-90), transformiert(); };
  b["HorizontalSpiegeln1"] = [transformiert] { edit::spiegelnbefehl(true), transformiert(); };
  b["VertikalSpiegeln1"] = [transformiert] { edit::spiegelnbefehl(false), transformiert(); };
  // The symbol catalogue's buttons: the same, and the pointer tool stays
  // (a rotation also drops the rubber band's anchor).
  const std::pair<const char*, double> katalogdrehungen[] = {{"SpeedButton40", 90}, {"SpeedButton41", -90}};
  for (const auto& [name, winkel] : katalogdrehungen)
    b[name] = [transformiert, winkel = winkel] {
      edit::drehenbefehl(winkel);
      transformiert();
      // Both anchor coordinates go to -1 after the rotation, and function code 100 is set last,
      // once the frame and the picture are up to date.
      global::Ankerx = global::Ankery = -1;
      global::Funktionscode = 100;
    };
  // The flag has the meaning spiegelnbefehl gives it: SpeedButton42 passes true like
  // HorizontalSpiegeln1, SpeedButton43 passes false like VertikalSpiegeln1.
  const std::pair<const char*, bool> katalogspiegelungen[] = {{"SpeedButton42", true}, {"SpeedButton43", false}};
  for (const auto& [name, senkrecht] : katalogspiegelungen)
    b[name] = [transformiert, senkrecht = senkrecht] {
      edit::spiegelnbefehl(senkrecht);
      transformiert();
      global::Funktionscode = 100;
    };
  b["Linear1"] = [this, transformiert] {
    // The conditions are tested from left to right: in help mode the dialog does not open, and a
    // dialog that returns false leaves the drawing untouched. The matrix and circular copies below
    // work the same way.
    if (!kontexthilfe(515) && edit::lineardialogzeigen(this)) edit::linearbefehl(), transformiert();
  };
  b["Matrix1"] = [this, transformiert] {
    if (!kontexthilfe(517) && edit::matrixdialogzeigen(this)) edit::matrixbefehl(), transformiert();
  };
  b["Radial1"] = [this, transformiert] {
    // Radial1 and Rotieren2 share one dialog and one help topic. The dialog's flag and the
    // argument of radialbefehl must match: false goes with 0, true with 1.
    if (!kontexthilfe(535) && edit::zirkulardialogzeigen(this, false)) edit::radialbefehl(0), transformiert();
  };
  b["Rotieren2"] = [this, transformiert] {
    if (!kontexthilfe(535) && edit::zirkulardialogzeigen(this, true)) edit::radialbefehl(1), transformiert();
  };

  // View: zoom.
  b["Vergrern1"] = [&f] { ansichtvergroessern(f.zoom); };
  b["Verkleinern1"] = [&f] { ansichtverkleinern(f.zoom); };
  auto inhaltzeigen = [&f](bool aktuelleebene) {
    // An empty drawing has no extent to fit, so the view falls back to the sheet and is repainted
    // here.
    if (core::Objektanzahl == 0) {
      blattzoomen(f.zoom);
      f.Figurzeichnen();
    } else {
      alleszeigen(f.zoom, aktuelleebene);
    }
  };
  // Only this entry restricts the view to the current layer; the next two show the contents of the
  // whole drawing and behave alike.
  b["AllesZeigen1"] = [inhaltzeigen] { inhaltzeigen(true); };
  b["Alleszeigen2"] = [inhaltzeigen] { inhaltzeigen(false); };
  b["GesamteZeichnung2"] = [inhaltzeigen] { inhaltzeigen(false); };
  b["GesamtesBlatt1"] = [&f] { f.Vollbild(); };

  // View: rulers and grid.
  b["Lineal1"] = [this, &f] {
    // Any non-zero value becomes 0 and 0 becomes 1, so the comparison below sees exactly one of
    // the two.
    global::Linealanzeige = global::Linealanzeige ? 0 : 1;
    const bool an = global::Linealanzeige == 1;
    // Menu tick, tool button and both ruler panels take the same value so that they cannot drift
    // apart. The rulers are adjusted last, when their panels already have the new visibility.
    f.el("Lineal1").Checked = an;
    f.el("ToolButton10").Down = an;
    f.el("linealobenpanel").Visible = an;
    f.el("lineallinkspanel").Visible = an;
    linealeabgleichen();
  };

  // Status line: coordinates and sizes.
  auto koordinatenhaken = [&f] {
    // All four ticks are read back from the status settings instead of being toggled singly, so
    // choosing one display also clears the tick of the one it replaces.
    f.el("Keine1").Checked = Statusmenuepunkte.Keine;
    f.el("kar1").Checked = Statusmenuepunkte.Kartesisch;
    f.el("polar1").Checked = Statusmenuepunkte.Polar;
    f.el("Grenangaben1").Checked = Statusmenuepunkte.Groessenangaben;
  };
  // The choice has to come before the ticks, which would otherwise show the previous state. The
  // argument selects the display: 0 none, 1 Cartesian, 2 polar.
  b["Keine1"] = [koordinatenhaken] { koordinatenanzeigewaehlen(0), koordinatenhaken(); };
  b["kar1"] = [koordinatenhaken] { koordinatenanzeigewaehlen(1), koordinatenhaken(); };
  b["polar1"] = [koordinatenhaken] { koordinatenanzeigewaehlen(2), koordinatenhaken(); };
  b["Grenangaben1"] = [koordinatenhaken] { groessenangabenumschalten(), koordinatenhaken(); };

  // Options: the option dialogs, modal (in help mode only their help topic).
  b["Darstellung1"] = [this] {
    // The form is a temporary that lives until zeigen returns, so each opening builds a new one.
    if (!kontexthilfe(TDarstellung::Hilfethema)) TDarstellungForm(this).zeigen();
  };
  b["Auswahl2"] = [this] {
    if (!kontexthilfe(TAuswahldialog::Hilfethema)) TAuswahldialogForm(this).zeigen();
  };
  b["Fangen2"] = [this] {
    if (!kontexthilfe(TFangendialog::Hilfethema)) TFangendialogForm(this).zeigen();
  };
  b["Schraffur1"] = [this] {
    if (!kontexthilfe(properties::Tschraffur_dlg::Hilfethema)) properties::schraffureditorzeigen(this);
  };
  b["Texturen1"] = [this] {
    // Help mode leaves before the texture folder is fetched, so there is nothing to give back on
    // this path.
    if (kontexthilfe(properties::TTexturendialog::Hilfethema)) return;
    properties::Texturnummer = 0;
    // texturordnerholen and texturordnerzurueckgeben form a pair around the dialog. The list is
    // filled in between, and only if it is still empty, so reopening the dialog does not read it
    // again.
    texturordnerholen();
    if (f_.el("texturListBox").Items.empty()) refreshtexturen();
    properties::texturendialogzeigen(this);
    texturordnerzurueckgeben();
  };
  // "&Bemaßung...": the dimension style; OK repaints.
  b["Vermaung2"] = [this] {
    if (kontexthilfe(534)) return;
    if (vermassungzeigen("Bemaßungseinstellungen")) f_.Figurzeichnen();
  };
  b["Eigenschaftenersetzen1"] = [this] {
    if (kontexthilfe(edit::TEigenschaftendialog::Hilfethema)) return;
    // The sources are gathered anew on each opening, so the dialog offers the pens, styles, fonts
    // and hatches as they are now.
    edit::TEigenschaftendialog::Quellen q;
    q.stifte = f_.el("ComboBox9").Items;
    q.linienstile = f_.el("ComboBox6").Items;
    // One picture is added per line style in the same order, so picture i belongs to style i. The
    // auxiliary line styles below keep the same rule; their list already comes filled with q.
    for (size_t i = 0; i < q.linienstile.size(); ++i) q.linienstilbilder.push_back(linienstilboxbild(int32_t(i)));
    for (size_t i = 0; i < q.hilfslinienstile.size(); ++i)
      q.hilfslinienstilbilder.push_back(properties::hilfsstilbild(int32_t(i), global::Hilfslinienfarbe));
    for (const QString& familie : QFontDatabase::families()) q.schriften.push_back(familie.toStdString());
    q.schraffuren = properties::schraffur_dlg().bezeichnung_combo.Items;
    auto& t = properties::texturdialogdienste();
    // Both texture sources are optional. An unset pointer or function leaves its list in q as it
    // is.
    if (t.bildtexturnamen) q.bildtexturen = *t.bildtexturnamen;
    if (t.texturliste) q.texturen = t.texturliste();
    q.primaerfarbe = global::Zeichenfarbe;
    q.sekundaerfarbe = global::Zweitfarbe;
    // The static object is created on the first use and survives the call, so the dialog's
    // settings carry over to the next opening, whereas q is built for this one only.
    static edit::TEigenschaftendialog dialog;
    if (edit::TEigenschaftendialogForm(dialog, q, this).zeigen()) f_.Figurzeichnen();
  };
  b["Raster2"] = [this] {
    if (!kontexthilfe(Rasterdialoghilfe)) TRasterdialogForm(this).zeigen();
  };

  // Grouping, drawing order, select by criterion, fixing, cutting out a frame.
  auswahlbefehleeinrichten(b, f);
  // The selection commands ask for their dialogs through these hooks and so need not know the
  // window's forms. The closures hold this and may be called only while the window exists.
  auswahldialoge().gruppendialog = [this](edit::TGruppendialog& d) { edit::TGruppendialogForm(d, this).zeigen(); };
  auswahldialoge().gruppenauswahl = [this](edit::Tgruppenauswahl& a) {
    // The form works on its own copy of the logic. It is copied back to the caller before the form
    // goes out of scope, whatever the result; ok alone tells whether the choice was confirmed.
    edit::TgruppenauswahlForm form(this);
    const bool ok = form.zeigen();
    a = form.logik;
    return ok;
  };
  auswahldialoge().eingabefenster = [this](edit::TEingabefenster& e) { edit::TEingabefensterForm(e, this).zeigen(); };

  // Right clicks on tool buttons that open an options dialog of this window.
  b["toolbutton3MouseDown"] = b["Speichern1"];
  b["ToolButton185MouseDown"] = b["Raster2"];
  b["ToolButton11MouseDown"] = b["Raster2"];
  for (const char* knopf : {"ToolButton24", "ToolButton25", "ToolButton26", "ToolButton44", "ToolButton45",
                            "ToolButton46", "ToolButton47"})
    b[std::string(knopf) + "MouseDown"] = b["Fangen2"];
}

// Lists the visible buttons and menu entries that no handler inside the program serves, each with
// the prefix "Knopf " or "Menü ". Unlike hatbefehl it does not count a foreign knopfklick route,
// so an item served only by that route appears in the list.
std::vector<std::string> Hauptfenster::ohnebefehl() const {
  auto behandelt = [this](const std::string& befehl) {
    return befehle_.count(befehl) != 0 || knopfbefehlvorhanden(befehl);
  };
  std::vector<std::string> fehlend;
  for (const Leistenelement& e : leistenelemente()) {
    // a check button's state is what counts; it needs no handler
    if (e.art != Leistenart::Knopf) continue;
    // A button can be hidden through its toolbar action or through its element; either one takes
    // it off the list. A button without an action is judged by its element alone.
    auto a = leistenaktionen_.find(e.name);
    if (a != leistenaktionen_.end() && a->second && !a->second->isVisible()) continue;
    if (!f_.el(e.name).Visible) continue;
    // A button may run a command of another name. If befehl is empty, the button's own name is
    // looked up; the pointer itself must not be null, since its first character is read.
    if (!behandelt(*e.befehl ? e.befehl : e.name)) fehlend.push_back(std::string("Knopf ") + e.name);
  }
  for (const auto& [name, aktion] : aktionen_) {
    // Separators and entries that open a submenu run no command of their own, and hidden entries
    // cannot be chosen.
    if (!aktion || aktion->isSeparator() || aktion->menu() || !aktion->isVisible()) continue;
    if (!behandelt(name)) fehlend.push_back("Menü " + name);
  }
  return fehlend;
}

bool Hauptfenster::hatbefehl(const std::string& name) const {
  // the window's own route by name reaches no more than the two above
  const bool fremdeknopfroute = core::fensterdienste().knopfklick && !eigeneknopfroute();
  return befehle_.count(name) != 0 || knopfbefehlvorhanden(name) || fremdeknopfroute;
}

// Runs a command by name. The window's own map has precedence, then the installed button handlers,
// then a foreign route. The window's own route is left out because it would lead back here. A name
// nobody knows does nothing, yet the status request before and nachereignis after still take
// place.
void Hauptfenster::befehlausfuehren(const std::string& name) {
  f_.befehlsstatusanfordern();
  auto it = befehle_.find(name);
  if (it != befehle_.end())
    it->second();
  else if (knopfbefehlausfuehren(name))
    ;
  else if (core::fensterdienste().knopfklick && !eigeneknopfroute())
    core::fensterdienste().knopfklick(name);
  nachereignis();
}

namespace {

// The route of Fensterdienste::knopfklick into the window (a type of its
// own, so that the window knows its route among others).
struct Knopfroute {
  // Not owned. knopfrouteentfernen takes the route out again, so that no call reaches a window
  // that is gone.
  Hauptfenster* fenster;
  void operator()(const std::string& name) const { fenster->knopfdruecken(name); }
};

}  // namespace

// target yields null for an empty function and for any other callable type. The test recognises
// the type only, so the route of another Hauptfenster counts as well.
bool Hauptfenster::eigeneknopfroute() { return core::fensterdienste().knopfklick.target<Knopfroute>() != nullptr; }

// Entry point of the window's route, guarded against re-entry. Pressing "ComboBox6" enters the
// name and runs the command, whose handler calls knopfklick("ComboBox6") and arrives here again.
// The name is now found, so only the installed button handler runs; without the guard the two
// would call each other endlessly. Different names may still nest.
void Hauptfenster::knopfdruecken(const std::string& name) {
  if (gedrueckteknoepfe_.count(name)) {
    knopfbefehlausfuehren(name);
    return;
  }
  gedrueckteknoepfe_.insert(name);
  // The destructor removes the name on every way out, including an exception. A name left behind
  // would make later presses skip the window's own command.
  struct Ende {
    std::set<std::string>& knoepfe;
    const std::string& name;
    ~Ende() { knoepfe.erase(name); }
  } ende{gedrueckteknoepfe_, name};
  befehlausfuehren(name);
}

// A route that is already installed stays, be it foreign or another window's; this window then
// simply does not receive the clicks.
void Hauptfenster::knopfrouteeinrichten() {
  if (!core::fensterdienste().knopfklick) core::fensterdienste().knopfklick = Knopfroute{this};
}

// Clears the service only if it holds this window's route. The type alone is not enough, as
// another window may have installed its own; a foreign route stays untouched.
void Hauptfenster::knopfrouteentfernen() {
  if (auto* route = core::fensterdienste().knopfklick.target<Knopfroute>(); route && route->fenster == this)
    core::fensterdienste().knopfklick = nullptr;
}

}  // namespace kv::app
