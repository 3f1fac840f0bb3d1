#include "app/menues_form.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/ereignisse.h"

namespace kv::app {

namespace {

// Shorthands of the table: an item, a hidden item, a disabled item, a
// checked item, a separator.
Menueeintrag m(const char* name, const char* caption, const char* eltern, const char* kurz = "") {
  return {name, caption, eltern, kurz, true, true, false};
}
Menueeintrag verborgen(const char* name, const char* caption, const char* eltern, const char* kurz = "") {
  return {name, caption, eltern, kurz, false, true, false};
}
Menueeintrag gesperrt(const char* name, const char* caption, const char* eltern, const char* kurz = "") {
  return {name, caption, eltern, kurz, true, false, false};
}
Menueeintrag abgehakt(const char* name, const char* caption, const char* eltern, const char* kurz = "") {
  return {name, caption, eltern, kurz, true, true, true};
}
Menueeintrag trenner(const char* name, const char* eltern) { return {name, "-", eltern, "", true, true, false}; }

std::vector<Menueeintrag> menuetabelle() {
  return {
      // ---- menu bar ----
      m("Datei1", "&Datei", ""),
      m("Bearbeiten1", "&Bearbeiten", ""),
      m("Planteile1", "&Ebenen", ""),
      m("Auswahl1", "Auswahl", ""),
      m("Anzeige1", "A&nsicht", ""),
      m("Symbole1", "&Symbole", ""),
      m("Bitmap1", "B&itmaps", ""),
      m("Optionen1", "&Optionen", ""),
      m("Makros1", "&Makros", ""),
      verborgen("M11", "M1", ""),
      verborgen("M21", "M2", ""),
      verborgen("M31", "M3", ""),
      verborgen("M41", "M4", ""),
      verborgen("M51", "M5", ""),
      verborgen("Fangen1", "Fangen", ""),
      m("Test1", "Test", ""),
      m("Hilfe1", "&Hilfe", ""),

      // ---- Datei ----
      m("Neu1", "&Neue Zeichnung ", "Datei1"),
      m("ffnen1", "Zeichnung &öffnen...", "Datei1"),
      gesperrt("Sichern1", "Zeichnung &speichern", "Datei1", "Strg+S"),
      m("Sichernunter1", "Zeichnung speichern &unter...", "Datei1"),
      verborgen("PlanSchlieen1", "Zeichnung sch&ließen", "Datei1"),
      trenner("TrennerDatei1", "Datei1"),
      m("Importieren1", "&Importieren", "Datei1"),
      m("DXFDateien1", "&Grafiken...", "Importieren1"),
      m("DXFDWGalsBild1", "DXF/DWG als Bild...", "Importieren1"),
      m("Scannen1", "&TWAIN...", "Importieren1"),
      m("KartevoZeichnungen1", "Kartevo-Zeichnungen...", "Importieren1"),
      verborgen("DXF3", "&DXF...", "Importieren1"),
      verborgen("DXFDWG1", "DXF/DWG...", "Importieren1"),
      // the partner product's imports: hidden, they do nothing
      verborgen("QuarnVAZFormat1", "&Quarn (VAZ-Format)...", "Importieren1"),
      verborgen("QuarnSchriftfeld1", "Quarn Schriftfeld...", "Importieren1"),
      verborgen("HPGLPlotdatei1", "HPGL-Plotdateien...", "Importieren1"),
      m("SVG1", "SVG...", "Importieren1"),
      verborgen("Grafikimportieren1", "Bitmap importieren...", "Datei1"),
      verborgen("DXFimportieren1", "DXF importieren...", "Datei1"),
      m("Zeichnungenkonvertieren1", "Dateien konvertieren...", "Datei1"),
      m("Exportieren1", "E&xportieren", "Datei1"),
      m("DXF2", "&DXF...", "Exportieren1"),
      m("WMF3", "&Windows Metafile...", "Exportieren1"),
      m("AktuellenPlanteilspeichern1", "Aktuelle Ebene e&xportieren...", "Exportieren1"),
      m("AktuelleFoliespeichern1", "Aktuelle Unterebene exportieren...", "Exportieren1"),
      m("AlsBildSpeichern1", "&Als Bild oder für's Web speichern...", "Datei1"),
      m("AlsPDFspeichern1", "Als &PDF speichern...", "Datei1"),
      m("NeuesSchriftfeld1", "Neues Schrift&feld...", "Datei1"),
      m("Schriftfeld1", "Schriftfeld...", "Datei1"),
      m("Projektoptionen1", "&Zeichnungsoptionen...", "Datei1"),
      trenner("TrennerDatei2", "Datei1"),
      m("Drucken1", "&Drucken...", "Datei1"),
      m("Angepastdrucken1", "An&gepasst drucken...", "Datei1"),
      m("Ansichtendrucken1", "Ansichten dru&cken...", "Datei1"),
      m("DruckerInstallation1", "Drucker &einrichten...", "Datei1"),
      // the recent files, shown once there are any
      verborgen("N2", "-", "Datei1"),
      verborgen("Datei11", "Datei1", "Datei1"),
      verborgen("Datei21", "Datei2", "Datei1"),
      verborgen("Datei31", "Datei3", "Datei1"),
      verborgen("Datei41", "Datei4", "Datei1"),
      verborgen("Datei51", "Datei5", "Datei1"),
      verborgen("Datei61", "Datei6", "Datei1"),
      verborgen("N14", "-", "Datei1"),
      trenner("TrennerDatei3", "Datei1"),
      m("Beenden1", "&Beenden", "Datei1"),

      // ---- Bearbeiten ----
      gesperrt("Undo1", "&Undo", "Bearbeiten1", "Strg+Z"),
      gesperrt("Redo1", "&Redo", "Bearbeiten1", "Strg+Y"),
      trenner("TrennerBearbeiten1", "Bearbeiten1"),
      m("Ausschneiden1", "&Ausschneiden", "Bearbeiten1", "Strg+X"),
      m("Kopieren1", "&Kopieren", "Bearbeiten1", "Strg+C"),
      m("Einfgen1", "&Einfügen", "Bearbeiten1", "Strg+V"),
      m("MarkiertenBereich1", "&Löschen", "Bearbeiten1", "Entf"),
      m("Loeschenallerdoppelten1", "Löschen aller doppelten", "Bearbeiten1"),
      m("DoppeltenLinien1", "&Linien...", "Loeschenallerdoppelten1"),
      m("DoppeltenKreiseEllipsen1", "&Kreise && Ellipsen...", "Loeschenallerdoppelten1"),
      m("DoppeltenPolygone1", "&Polygone...", "Loeschenallerdoppelten1"),
      trenner("TrennerBearbeiten2", "Bearbeiten1"),
      m("Duplizieren1", "D&uplizieren", "Bearbeiten1", "Strg+D"),
      m("DuplizierenaufalleEbenen1", "Duplizieren auf alle Ebenen", "Bearbeiten1"),
      m("DuplizierenaufalleUnterebenen1", "Duplizieren auf alle Unterebenen", "Bearbeiten1"),
      m("deraktivenEbene1", "der aktiven Ebene", "DuplizierenaufalleUnterebenen1"),
      m("allersichtbarenEbenen1", "aller sichtbaren Ebenen", "DuplizierenaufalleUnterebenen1"),
      m("allerEbenen1", "aller Ebenen", "DuplizierenaufalleUnterebenen1"),
      m("Drehen1", "&Drehen", "Bearbeiten1"),
      m("Drehenum90Grad1", "Drehen um 90 Grad", "Bearbeiten1"),
      m("Drehenumminus90Grad1", "Drehen um -90 Grad", "Bearbeiten1"),
      m("Spiegeln1", "Spiegeln", "Bearbeiten1"),
      m("HorizontalSpiegeln1", "Horizontal Spiegeln", "Spiegeln1"),
      m("VertikalSpiegeln1", "Vertikal Spiegeln", "Spiegeln1"),
      m("Mehrfachkopie1", "&Mehrfachkopie", "Bearbeiten1"),
      m("Linear1", "&Linear...", "Mehrfachkopie1"),
      m("Matrix1", "&Matrix...", "Mehrfachkopie1"),
      m("Radial1", "&Radial...", "Mehrfachkopie1"),
      m("Rotieren2", "R&otation...", "Mehrfachkopie1"),
      m("Fixieren1", "&Fixieren", "Bearbeiten1"),
      m("Aufreihen1", "Aufreihen", "Bearbeiten1"),
      m("Ausrichten1", "Ausrichten", "Bearbeiten1"),
      m("Links1", "&Links", "Ausrichten1"),
      m("Rechts1", "&Rechts", "Ausrichten1"),
      m("Oben1", "&Oben", "Ausrichten1"),
      m("Unten1", "&Unten", "Ausrichten1"),
      m("horizontalzentriert1", "&Horizontal zentriert", "Ausrichten1"),
      m("vertikalzentriert1", "&Vertikal zentriert", "Ausrichten1"),
      m("UmMittelpunktzentriert1", "Um den &Mittelpunkt zentriert", "Ausrichten1"),
      m("Ordnen1", "Ordnen", "Bearbeiten1"),
      m("Rahmenheraustrennen1", "Rahmen heraustrennen", "Bearbeiten1"),
      m("Eigenschaftenersetzen1", "Eigenschaften ersetzen...", "Bearbeiten1"),
      m("Farbesuchen1", "Farbe aus&wählen", "Bearbeiten1"),
      m("Eigenschaftenauswhlen1", "&Eigenschaften auswählen ", "Bearbeiten1"),
      trenner("TrennerBearbeiten3", "Bearbeiten1"),
      // "Ordnen": the drawing order of the marked objects
      m("Nachvornebringen1", "Nach &vorne bringen", "Ordnen1"),
      m("Nachhintenbringen1", "Nach &hinten bringen", "Ordnen1"),
      trenner("TrennerBearbeiten4", "Bearbeiten1"),
      m("Gruppieren2", "Gruppieren", "Bearbeiten1", "Strg+G"),
      m("Gruppeauflsen2", "Gruppe auflösen", "Bearbeiten1", "Strg+Umschalt+G"),
      m("GruppeauflsenUntergruppen2", "Gruppe auflösen inkl. Untergruppen", "Bearbeiten1"),
      trenner("TrennerBearbeiten5", "Bearbeiten1"),
      m("Farben1", "Farben bearbeiten", "Bearbeiten1"),
      m("Farbton1", "Farbton", "Farben1"),
      m("N104", "-10%", "Farbton1"),
      m("N112", "-1%", "Farbton1"),
      m("N113", "+1%", "Farbton1"),
      m("N105", "+10%", "Farbton1"),
      m("Helligkeit1", "Helligkeit", "Farben1"),
      m("N103", "-10%", "Helligkeit1"),
      m("N110", "-1%", "Helligkeit1"),
      m("N111", "+1%", "Helligkeit1"),
      m("N102", "+10%", "Helligkeit1"),
      m("Kontrast1", "Kontrast", "Farben1"),
      m("N1015", "-10%", "Kontrast1"),
      m("N124", "-1%", "Kontrast1"),
      m("N125", "+1%", "Kontrast1"),
      m("N1016", "+10%", "Kontrast1"),
      m("Reinheit1", "Reinheit", "Farben1"),
      m("N106", "-10%", "Reinheit1"),
      m("N114", "-1%", "Reinheit1"),
      m("N115", "+1%", "Reinheit1"),
      m("N107", "+10%", "Reinheit1"),
      m("N45", "Rotanteil", "Farben1"),
      m("N108", "-10%", "N45"),
      m("N116", "-1%", "N45"),
      m("N117", "+1%", "N45"),
      m("N109", "+10%", "N45"),
      m("Grnanteil1", "Grünanteil", "Farben1"),
      m("N1051", "-10%", "Grnanteil1"),
      m("N118", "-1%", "Grnanteil1"),
      m("N119", "+1%", "Grnanteil1"),
      m("N1010", "+10%", "Grnanteil1"),
      m("Blauanteil1", "Blauanteil", "Farben1"),
      m("N1011", "-10%", "Blauanteil1"),
      m("N120", "-1%", "Blauanteil1"),
      m("N121", "+1%", "Blauanteil1"),
      m("N1012", "+10%", "Blauanteil1"),

      // ---- Bitmaps ----
      m("Bitmap2", "&Importieren...", "Bitmap1"),
      gesperrt("UmwandelninGraustufen1", "Umwandeln in &Graustufen", "Bitmap1"),
      gesperrt("Stufenreduzieren1", "Farbanzahl &reduzieren", "Bitmap1"),
      gesperrt("Invertieren1", "Farben &invertieren", "Bitmap1"),
      gesperrt("Al1", "Alphatransparenz bearbeiten", "Bitmap1"),
      m("N1013", "-10%", "Al1"),
      m("N122", "-1%", "Al1"),
      m("N123", "+1%", "Al1"),
      m("N1014", "+10%", "Al1"),
      m("Transparenzmaskelschen1", "Transparenzmaske löschen", "Al1"),
      gesperrt("WeicherRand1", "Weicher Rand", "Bitmap1"),
      m("Schmal1", "Schmal", "WeicherRand1"),
      m("Mittel1", "Mittel", "WeicherRand1"),
      m("Breit1", "Breit", "WeicherRand1"),
      gesperrt("Aushhlen1", "&Flächen in Umrisse umwandeln", "Bitmap1"),
      gesperrt("Filtern1", "Einzelpixel &entfernen", "Bitmap1"),
      gesperrt("auflsungndern1", "Auflösung reduzieren", "Bitmap1"),
      m("N801", "80% (4/5)", "auflsungndern1"),
      m("N751", "75% (3/4)", "auflsungndern1"),
      m("N671", "67% (2/3)", "auflsungndern1"),
      m("N501", "50% (1/2)", "auflsungndern1"),
      m("N331", "33% (1/3)", "auflsungndern1"),
      m("N251", "25% (1/4)", "auflsungndern1"),
      m("N101", "20% (1/5)", "auflsungndern1"),
      gesperrt("Vektorisieren1", "In &Vektoren umwandeln", "Bitmap1"),

      // ---- Ebenen ----
      m("Ebenenmanager1", "&Ebenenmanager...", "Planteile1", "F10"),
      m("NeuerPlanteil1", "&Neue Ebene...", "Planteile1"),
      m("AktuellenPlanteilbearbeiten1", "Aktuelle Ebene &bearbeiten...", "Planteile1"),
      m("AktuellenPlanteillschen1", "Aktuelle Ebene &löschen", "Planteile1"),
      m("SichtbarePlanteile1", "&Sichtbare Ebenen...", "Planteile1", "Strg+B"),
      verborgen("NchsterPlanteil1", "Nächster Ebene", "Planteile1"),
      verborgen("VorherigerPlanteil1", "Vorherige Ebene", "Planteile1"),
      trenner("TrennerEbenen1", "Planteile1"),
      m("AktuelleFolielschen1", "Aktuelle Unterebene &löschen", "Planteile1"),
      // sub-layer dialogs
      m("NeueFolie1", "&Neue Unterebene...", "Planteile1"),
      m("AktuelleFoliebearbeiten1", "Aktuelle Unterebene &bearbeiten...", "Planteile1"),
      m("SichtbareFolien1", "&Sichtbare Unterebenen...", "Planteile1", "Strg+F"),
      trenner("TrennerEbenen2", "Planteile1"),
      m("Bltter1", "Blätter", "Planteile1"),
      m("AktuellesBlatt1", "&Aktuelles Blatt", "Bltter1"),

      // ---- Auswahl ----
      m("Alles1", "&Alles", "Auswahl1", "Strg+A"),
      m("Auswahlaufheben1", "Auswahl auf&heben", "Auswahl1", "Strg+E"),
      m("Auswahlumkehren1", "Auswahl &umkehren", "Auswahl1", "Strg+U"),
      m("Auswahlaufhebenfralle1", "Auswahl aufheben für alle", "Auswahl1"),
      m("Auswahlaufhebenauerfralle1", "Auswahl aufheben außer für alle", "Auswahl1"),

      // ---- Ansicht ----
      m("Bildneuaufbauen1", "Bild neu aufbauen", "Anzeige1"),
      m("Vergrern1", "Vergr&ößern", "Anzeige1", "Strg++"),
      m("Verkleinern1", "Ver&kleinern", "Anzeige1", "Strg+-"),
      m("AllesZeigen1", "Aktuelle &Ebene zeigen", "Anzeige1", "Strg+Alt+A"),
      m("Alleszeigen2", "&Alles zeigen", "Anzeige1", "Strg+Pos1"),
      verborgen("GesamteZeichnung2", "Gesamte Zeichnung", "Anzeige1"),
      m("GesamtesBlatt1", "&Gesamtes Blatt", "Anzeige1", "Pos1"),
      trenner("TrennerAnsicht1", "Anzeige1"),
      verborgen("Normalansicht1", "&Normalansicht", "Anzeige1"),
      m("Layoutansicht1", "&Blatt darstellen", "Anzeige1", "Strg+Alt+B"),
      m("Blattrand1", "Blatt&rand", "Anzeige1", "Strg+Alt+R"),
      m("Heftrand", "Heftrand immer links", "Anzeige1"),
      trenner("TrennerAnsicht2", "Anzeige1"),
      m("Elemente1", "Sichtbare &Elemente", "Anzeige1"),
      verborgen("Linien1", "&Linien", "Elemente1"),
      m("Flchen1", "&Flächen", "Elemente1"),
      m("Schraffuren1", "&Schraffuren", "Elemente1"),
      m("Beschriftungen1", "&Texte", "Elemente1"),
      m("Vermaung1", "&Bemaßungen", "Elemente1"),
      m("Bitmaps1", "B&itmaps", "Elemente1"),
      m("StiftbreitenFarben1", "Stiftbrei&ten && Farben", "Elemente1"),
      m("Farbverlufe1", "&Verläufe", "Elemente1"),
      m("Texturen5", "T&exturen", "Elemente1"),
      m("Details1", "S&ymbole ", "Elemente1"),
      m("Markerpunkte5", "M&arkerpunkte", "Elemente1"),
      m("Hilfslinien2", "&Hilfslinien                      F7", "Elemente1"),
      m("Linienstile1", "Linienstile", "Elemente1"),
      m("EditierteVermaung1", "&Editierte Bemaßung", "Elemente1"),
      abgehakt("Transparenz1", "Transparen&z", "Elemente1"),
      m("Kommentare1", "Kommentare", "Elemente1"),
      m("Projektdaten1", "&Platzhalter", "Elemente1"),
      m("Zeichenhilfen1", "Zeichen&hilfen", "Anzeige1"),
      m("Fadenkreuz1", "&Fadenkreuz                 F6", "Zeichenhilfen1"),
      m("Grenangaben1", "&Größenangaben", "Zeichenhilfen1"),
      m("Koordinaten1", "Koordinaten", "Zeichenhilfen1"),
      m("kar1", "&Kartesisch", "Koordinaten1"),
      m("polar1", "&Polar", "Koordinaten1"),
      m("Keine1", "K&eine", "Koordinaten1"),
      m("Lineal1", "&Lineal", "Zeichenhilfen1", "Strg+L"),
      m("Nullpunkt1", "&Nullpunkt", "Zeichenhilfen1"),
      m("Raster3", "&Raster", "Zeichenhilfen1", "Strg+R"),
      m("Referenzpunkt1", "Referenzpunkt", "Zeichenhilfen1"),
      trenner("TrennerAnsicht3", "Anzeige1"),
      m("Allesichtbar", "Alle Ebenen und Unterebenen sichtbar", "Anzeige1"),
      m("Ansichtmerken1", "Ansichten&manager....", "Anzeige1", "F4"),
      abgehakt("Symbolleiste1", "Symbolleiste", "Anzeige1"),

      // ---- Symbole ----
      m("Symbolmanager1", "&Katalog...", "Symbole1", "F12"),
      m("Laden1", "&Laden...", "Symbole1"),
      m("Definieren1", "&Speichern...", "Symbole1"),
      m("Stckliste1", "Stückliste...", "Symbole1"),
      verborgen("Stckliste11", "Stückliste 1", "Symbole1", "Strg+1"),
      verborgen("SL21", "SL2", "Symbole1", "Strg+2"),
      verborgen("SL31", "SL3", "Symbole1", "Strg+3"),
      verborgen("SL41", "SL4", "Symbole1", "Strg+4"),
      verborgen("SL51", "SL5", "Symbole1", "Strg+5"),
      verborgen("SL61", "SL6", "Symbole1", "Strg+6"),
      verborgen("SL71", "SL7", "Symbole1", "Strg+7"),
      verborgen("SL81", "SL8", "Symbole1", "Strg+8"),
      verborgen("SL91", "SL9", "Symbole1", "Strg+9"),

      // ---- Optionen ----
      m("Zeichenstifte1", "&Stifte...", "Optionen1"),
      m("EigeneLinienstile1", "Lini&enstile...", "Optionen1"),
      m("Projektdatenbearbeiten1", "Zeichnungsin&formationen...", "Optionen1", "Strg+I"),
      m("Darstellung1", "B&ildschirmdarstellung...", "Optionen1"),
      m("Auswahl2", "Aus&wahl...", "Optionen1"),
      m("Fangen2", "&Fangen...", "Optionen1"),
      m("Raster2", "&Raster...", "Optionen1"),
      m("Speichern1", "&Speichern...", "Optionen1"),
      m("Drucken2", "&Drucken...", "Optionen1"),
      m("Schraffur1", "Sch&raffuren...", "Optionen1"),
      m("Texturen1", "Te&xturen...", "Optionen1"),
      m("Vermaung2", "&Bemaßung...", "Optionen1"),
      m("Linienstilbearbeiten1", "&Freihandlinien...", "Optionen1"),
      m("Marker1", "Mar&kerpunkte...", "Optionen1"),
      m("Texteigenschaften1", "&Texteigenschaften...", "Optionen1"),
      verborgen("SpeichernbeimBeenden1", "Speichern beim Beenden", "Optionen1"),

      // ---- Makros ----
      m("Editor1", "&Editor...", "Makros1"),
      m("Makroausfhren1", "Makro ausführen...", "Makros1"),
      m("AutostartMakros1", "Autostart Makro...", "Makros1"),
      gesperrt("Autostartmakroentfernen1", "Autostart Makro entfernen", "Makros1"),
      verborgen("TrennerMakros1", "-", "Makros1"),
      verborgen("NeuesMenerstellen1", "Neues Menü erstellen...", "Makros1"),
      m("Menspeichern1", "Menüstruktur speichern", "Makros1"),
      m("Menstrukturladen1", "Menüstruktur laden", "Makros1"),
      // ---- user menus M1..M5 (their submenus are added at run time) ----
      m("DiesesMenentfernen1", "Dieses Menü entfernen", "M11"),
      m("NeueGruppeerstellen1", "Neues Untermenü erstellen...", "M11"),
      m("DiesesMenentfernen2", "Dieses Menü entfernen", "M21"),
      m("NeueGruppeerstellen2", "Neues Untermenü erstellen...", "M21"),
      m("DiesesMenentfernen3", "Dieses Menü entfernen", "M31"),
      m("NeueGruppeerstellen3", "Neues Untermenü erstellen...", "M31"),
      m("DiesesMenentfernen4", "Dieses Menü entfernen", "M41"),
      m("NeueGruppeerstellen4", "Neues Untermenü erstellen...", "M41"),
      m("DiesesMenentfernen5", "Dieses Menü entfernen", "M51"),
      m("NeueGruppeerstellen5", "Neues Untermenü erstellen...", "M51"),

      // ---- hidden menu "Fangen": reached by its shortcuts only ----
      m("Tastatur1", "Tastatur", "Fangen1", "Eingabe"),
      m("Fadenkreuz2", "Fadenkreuz", "Fangen1", "F6"),

      // ---- Test ----
      m("Wndeberechnen1", "Wände berechnen", "Test1"),
      // saved views 1..12 by Shift+F1..Shift+F12 (view 1 has no action)
      m("A11", "A1", "Test1", "Umschalt+F1"),
      m("A21", "A2", "Test1", "Umschalt+F2"),
      m("A31", "A3", "Test1", "Umschalt+F3"),
      m("A41", "A4", "Test1", "Umschalt+F4"),
      m("A51", "A5", "Test1", "Umschalt+F5"),
      m("A61", "A6", "Test1", "Umschalt+F6"),
      m("A71", "A7", "Test1", "Umschalt+F7"),
      m("A81", "A8", "Test1", "Umschalt+F8"),
      m("A91", "A9", "Test1", "Umschalt+F9"),
      m("A101", "A10", "Test1", "Umschalt+F10"),
      m("A111", "A11", "Test1", "Umschalt+F11"),
      m("A121", "A12", "Test1", "Umschalt+F12"),

      // ---- Hilfe ----
      m("Hilfethemen1", "&Hilfethemen...", "Hilfe1"),
      m("Tastenbelegung1", "&Tastenbelegung...", "Hilfe1"),
      m("NeuesindieserVersion1", "&Neues in dieser Version...", "Hilfe1"),
      m("Debugger1", "Debugger", "Hilfe1", "Strg+Umschalt+F7"),

      // ---- pop-up menus of the drawing area ----
      m("Ausschneiden4", "Ausschneiden", "Kontextmenu"),
      m("Kopieren4", "Kopieren", "Kontextmenu"),
      m("AlsBildKopieren1", "Als Bild kopieren", "Kontextmenu"),
      verborgen("Bitmapexportieren1", "Bitmap exportieren...", "Kontextmenu"),
      trenner("TrennerKontext1", "Kontextmenu"),
      m("Drehen3", "Drehen", "Kontextmenu"),
      m("SpiegelnmitKopie1", "Spiegeln mit Kopie", "Kontextmenu"),
      m("SpiegelnohneKopie1", "Spiegeln ohne Kopie", "Kontextmenu"),
      m("Duplizieren2", "Duplizieren", "Kontextmenu"),
      m("Lschen2", "Löschen", "Kontextmenu"),
      trenner("TrennerKontext2", "Kontextmenu"),
      m("Information1", "Information...", "Kontextmenu"),
      verborgen("Zusatzinformationen1", "Zusatzinformationen...", "Kontextmenu"),
      m("Gruppieren1", "Gruppieren...", "Kontextmenu"),
      gesperrt("Gruppeauflsen1", "Gruppe auflösen", "Kontextmenu"),
      m("GruppeauflseninklUntergruppen1", "Gruppe auflösen inkl. Untergruppen", "Kontextmenu"),
      verborgen("TrennerTexteditieren1", "-", "Kontextmenu"),
      verborgen("Texteditieren1", "Text editieren", "Kontextmenu"),
      m("Einfgen4", "Einfügen", "Kontextmenu2"),

      // ---- file export, view, snap, test and help items of the command units ----
      verborgen("DXFexportieren1", "DXF exportieren...", "Exportieren1"),
      verborgen("DWG1", "DWG/D&XF...", "Exportieren1"),
      verborgen("DWGexportieren1", "DWG exportieren...", "Exportieren1"),
      verborgen("Mbaexport", "VAZ...", "Exportieren1"),
      verborgen("Daz1", "Plan...", "Exportieren1"),
      verborgen("Drucken3", "&Drucken", "Datei1"),
      m("GesamterPlan1", "&Zeichnungsübersicht...", "Anzeige1", "F11"),
      m("DXFDWGImport1", "Im- und Export...", "Optionen1"),
      verborgen("Mehrfachlinien1", "&Mehrfachlinien...", "Optionen1"),
      m("Bildschirmrefresh1", "Bildschirmrefresh", "Fangen1", "F5"),
      m("Tastatureingabanaus1", "Tastatureingabe an/aus", "Fangen1", "F2"),
      m("Winkelraster1", "Winkelraster", "Fangen1", "Strg+W"),
      m("Fangeneinaus1", "Fangen ein/aus", "Fangen1", "F3"),
      m("Hilfslinie1", "Hilfslinie", "Fangen1", "F7"),
      m("SchnellerRefresh1", "Schneller Refresh", "Test1", "Strg+Umschalt+F5"),
      verborgen("LangsamerRefresh1", "Langsamer Refresh", "Test1", "Strg+Umschalt+F6"),
      m("NchstesObjektsuchen2", "Nächstes Objekt suchen", "Test1", "F9"),
      m("Reset1", "Reset", "Test1", "Alt+Rücktaste"),
      m("Zeichnungsstatistik1", "Zeichnungsstatistik...", "Hilfe1"),
      verborgen("InQuarneinbinden1", "In Quarn einbinden", "Hilfe1"),
      m("Info1", "&Info...", "Hilfe1"),
      verborgen("Kontexthilfe1", "Kontexthilfe", "Hilfe1", "F1"),
  };
}

std::vector<Menueeintrag>& baum() {
  static std::vector<Menueeintrag> b = menuetabelle();
  return b;
}

}  // namespace

const std::vector<Menueeintrag>& menuebaum() { return baum(); }

bool menueeintraghinzufuegen(const Menueeintrag& eintrag) {
  if (eintrag.name.empty() || menueeintrag(eintrag.name)) return false;
  baum().push_back(eintrag);
  return true;
}

std::vector<const Menueeintrag*> menueeintraege(const std::string& eltern) {
  std::vector<const Menueeintrag*> liste;
  for (const auto& e : baum())
    if (e.eltern == eltern) liste.push_back(&e);
  return liste;
}

const Menueeintrag* menueeintrag(const std::string& name) {
  for (const auto& e : baum())
    if (e.name == name) return &e;
  return nullptr;
}

bool hatuntermenue(const std::string& name) {
  return std::any_of(baum().begin(), baum().end(), [&](const Menueeintrag& e) { return e.eltern == name; });
}

const std::vector<Leistenelement>& leistenelemente() {
  using A = Leistenart;
  static const std::vector<Leistenelement> t = {
      // main tool bar
      {"ToolButton1", A::Knopf, "Neue Zeichnung", "Panel3", "Neu1"},
      {"ToolButton2", A::Knopf, "Laden", "Panel3", "ffnen1"},
      {"toolbutton3", A::Knopf, "Speichern", "Panel3"},
      {"ToolButton4", A::Knopf, "Drucken", "Panel3", "Drucken1"},
      {"ToolButton21", A::Knopf, "Schritt zurück", "Panel3"},
      {"ToolButton22", A::Knopf, "Schritt vor", "Panel3"},
      // undo and redo steps available, and the undo depth (1: 100, 2: 50, 3: 10 steps)
      {"Panel_undoanzeige", A::Beschriftung, "Verfügbare Undoschritte", "Panel3", "", "0"},
      {"Panel_redoanzeige", A::Beschriftung, "Verfügbare Redoschritte", "Panel3", "", "0"},
      {"TrackBar2", A::Regler, "Undospeichereinstellung", "Panel3", "", "1|3|2"},
      {"ToolButton138", A::Knopf, "Ausschneiden", "Panel3"},
      {"ToolButton139", A::Knopf, "Kopieren", "Panel3"},
      {"ToolButton140", A::Knopf, "Einfügen", "Panel3"},
      // visibility buttons, in the order of their settings keys
      {"ToolButton10", A::Umschalter, "Randlineale", "Sichtbarkeit", "Lineal1"},
      {"ToolButton11", A::Umschalter, "Raster", "Sichtbarkeit", "Raster3"},
      {"ToolButton12", A::Umschalter, "Hilfslinien sichtbar", "Sichtbarkeit"},
      {"ToolButton14", A::Umschalter, "Flächen sichtbar", "Sichtbarkeit"},
      {"ToolButton15", A::Umschalter, "Schraffuren sichtbar", "Sichtbarkeit"},
      {"ToolButton16", A::Umschalter, "Text sichtbar", "Sichtbarkeit"},
      {"ToolButton17", A::Umschalter, "Bemaßung sichtbar", "Sichtbarkeit"},
      {"ToolButton18", A::Umschalter, "Grafiken sichtbar", "Sichtbarkeit"},
      {"ToolButton19", A::Umschalter, "Stifteigenschaften sichtbar", "Sichtbarkeit"},
      {"ToolButton152", A::Umschalter, "Verläufe sichtbar", "Sichtbarkeit"},
      {"ToolButton178", A::Umschalter, "Texturen sichtbar", "Sichtbarkeit"},
      {"ToolButton84", A::Umschalter, "Symbole sichtbar", "Sichtbarkeit"},
      {"ToolButton34", A::Umschalter, "Editierte Bemaßung", "Sichtbarkeit"},
      {"ToolButton73", A::Umschalter, "Markerpunkte sichtbar", "Sichtbarkeit"},
      {"ToolButton209", A::Umschalter, "Linienstile sichtbar", "Sichtbarkeit"},
      // selection by a polygon fence
      {"SpeedButton44", A::Knopf, "Polygonförmig markieren", "Zeiger"},
      {"SpeedButton57", A::Knopf, "Auswahl polygonförmig erweitern", "Zeiger"},
      // snap buttons
      {"ToolButton24", A::Umschalter, "Fangen auf Endpunkten", "Fangen"},
      {"ToolButton25", A::Umschalter, "Fangen auf Mittelpunkten", "Fangen"},
      {"ToolButton26", A::Umschalter, "Fangen auf Quadrantenpunkten", "Fangen"},
      // separators of the snap bar between its groups; only a window 800
      // pixels high or more shows them
      {"Panel2", A::Trenner, "", "Fangen"},
      {"ToolButton44", A::Umschalter, "Fangen auf Schnittpunkten zwischen Linien", "Fangen"},
      {"ToolButton45", A::Umschalter, "Fangen auf Schnittpunkten zwischen Linien und Kreisen", "Fangen"},
      {"ToolButton46", A::Umschalter, "Fangen auf Schnittpunkten zwischen Kreisen", "Fangen"},
      {"ToolButton47", A::Umschalter, "Fangen auf Kanten", "Fangen"},
      {"ToolButton194", A::Umschalter, "Fangen auf Schnittpunkten zwischen Linien und Polygonkante", "Fangen"},
      {"ToolButton195", A::Umschalter, "Fangen auf Schnittpunkten zwischen Polygonkanten", "Fangen"},
      {"Panel14", A::Trenner, "", "Fangen"},
      {"ToolButton83", A::Umschalter, "Numerische Eingabe ", "Fangen"},
      // lines panel: open figures and their definition groups
      {"ToolButton119", A::Knopf, "Linie ", "ToolBar3_Linien"},
      {"RadioGroup12", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Endpunkte|Achsen|Mittelpunkt"},
      {"ToolButton204", A::Knopf, "Linienkreuz", "ToolBar3_Linien"},
      {"RadioGroup19", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Mittelpunkt|Diagonale"},
      {"ToolButton20", A::Knopf, "Mehrfachlinie", "ToolBar3_Linien"},
      {"ToolButton122", A::Knopf, "Polygonzug ", "ToolBar3_Linien"},
      {"ToolButton49", A::Knopf, "Mehrfachpolygonzug ", "ToolBar3_Linien"},
      {"RadioGroup10", A::Auswahlliste, "Mehrfachpolygonzug", "ToolBar3_Linien", "", "offen|geschlossen"},
      {"ToolButton125", A::Knopf, "Rechteck", "ToolBar3_Linien"},
      {"RadioGroup11", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Eckpunkte|Mittelpunkt"},
      {"ToolButton205", A::Knopf, "Parallelogramm", "ToolBar3_Linien"},
      {"ToolButton206", A::Knopf, "Konus", "ToolBar3_Linien"},
      {"ToolButton48", A::Knopf, "Vieleck mit n Ecken ", "ToolBar3_Linien"},
      {"RadioGroup3", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Außenkreis|Innenkreis|Höhe"},
      {"ToolButton207", A::Knopf, "Stern", "ToolBar3_Linien"},
      {"Label54", A::Beschriftung, "Ecken:", "ToolBar3_Linien"},
      {"FSpinEdit16", A::Zahlfeld, "Ecken", "ToolBar3_Linien", "", "3|99|6"},
      {"RadioGroup2", A::Auswahlliste, "Erzeugen als", "ToolBar3_Linien", "", "Liniengruppe|Polygonzug|Linien"},
      {"ToolButton28", A::Knopf, "Kreis ", "ToolBar3_Linien"},
      {"RadioGroup5", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Mittelpunkt|Durchmesser|3 Punkte|Radius"},
      {"ToolButton33", A::Knopf, "Kreisbogen ", "ToolBar3_Linien"},
      {"RadioGroup6", A::Auswahlliste, "Definition", "ToolBar3_Linien", "", "Gegenuhrzei.|Uhrzeigersinn|3 Punkte"},
      {"ToolButton52", A::Knopf, "Ellipse ", "ToolBar3_Linien"},
      {"RadioGroup8", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Mittelpunkt|Rechteck"},
      {"ToolButton81", A::Knopf, "Ellipsenbogen ", "ToolBar3_Linien"},
      {"RadioGroup7", A::Auswahlliste, "Definition im", "ToolBar3_Linien", "", "Gegenuhrzeigersinn|Uhrzeigersinn"},
      {"ToolButton82", A::Knopf, "Bézierkurve", "ToolBar3_Linien"},
      {"ToolButton85", A::Knopf, "Spline", "ToolBar3_Linien"},
      {"RadioGroup9", A::Auswahlliste, "Definition über", "ToolBar3_Linien", "", "Kontrollpunkte|durchlaufene Punkte"},
      {"ToolButton37", A::Knopf, "Markerpunkt", "ToolBar3_Linien"},
      // guide-line panel
      {"ToolButton39", A::Knopf, "Horizontale Hilfslinie ziehen", "Hilfslinienpanel"},
      {"ToolButton38", A::Knopf, "Vertikale Hilfslinie ziehen", "Hilfslinienpanel"},
      {"ToolButton40", A::Knopf, "Beliebige Hilfslinie ziehen", "Hilfslinienpanel"},
      {"ToolButton66", A::Knopf, "Hilfslinienkreuz", "Hilfslinienpanel"},
      {"RadioGroup21", A::Auswahlliste, "Definition über", "Hilfslinienpanel", "", "Mittelpunkt|Diagonale"},
      {"ToolButton180", A::Knopf, "Runde Hilfslinie", "Hilfslinienpanel"},
      {"RadioGroup20", A::Auswahlliste, "Definition über", "Hilfslinienpanel", "", "Mittelpunkt|Durchmesser|3 Punkte"},
      {"ToolButton67", A::Knopf, "Hilfsmarker", "Hilfslinienpanel"},
      {"ToolButton43", A::Knopf, "Senkrechte Hilfslinie ziehen", "Hilfslinienpanel"},
      {"ToolButton51", A::Knopf, "Winklige Hilfslinie ziehen", "Hilfslinienpanel"},
      {"Label_hilfslinienwinkel", A::Beschriftung, "Winkel zur Referenzlinie:", "Hilfslinienpanel"},
      {"FSpinEdit1", A::Zahlfeld, "Winkel zur Referenzlinie:", "Hilfslinienpanel", "", "-360|360|45|2"},
      {"ToolButton41", A::Knopf, "Parallele Hilfslinie ziehen", "Hilfslinienpanel"},
      {"ToolButton42", A::Knopf, "Parallele Hilfslinie ziehen (Abstand fest)", "Hilfslinienpanel"},
      {"Label_hilfslinienabstand", A::Beschriftung, "Abstand zur Referenzlinie:", "Hilfslinienpanel"},
      {"FSpinEdit3", A::Zahlfeld, "Abstand zur Referenzlinie:", "Hilfslinienpanel", "", "-10000|10000|0|4"},
      {"Label26", A::Beschriftung, "m", "Hilfslinienpanel"},  // the unit of the distance
      {"ToolButton78", A::Knopf, "Mittige Hilfslinie ziehen", "Hilfslinienpanel"},
      {"Label_hilfslinienteilung", A::Beschriftung, "Teilungsverhältnis:", "Hilfslinienpanel"},
      {"FSpinEdit2", A::Zahlfeld, "Teilungsverhältnis:", "Hilfslinienpanel", "", "0|100|50"},
      {"Label_hilfslinienanzahl", A::Beschriftung, "Anzahl:", "Hilfslinienpanel"},
      {"hlanzahl", A::Zahlfeld, "Anzahl:", "Hilfslinienpanel", "", "1|99|1"},
      {"ToolButton179", A::Knopf, "Winkelhalbierende Hilfslinie", "Hilfslinienpanel"},
      {"ToolButton181", A::Knopf, "Konzentrische  Hilfslinie", "Hilfslinienpanel"},
      {"ToolButton182", A::Knopf, "Konzentrische Hilfslinie (Abstand fest)", "Hilfslinienpanel"},
      {"RadioButton1", A::Umschalter, "Hilfstrecken", "Hilfslinienpanel"},
      {"RadioButton2", A::Umschalter, "Hilfsgeraden", "Hilfslinienpanel"},
      // area panel: filled figures
      {"ToolButton62", A::Knopf, "Polygon", "ToolBar7_flaechen"},
      {"ToolButton63", A::Knopf, "Rechteck", "ToolBar7_flaechen"},
      {"RadioGroup13", A::Auswahlliste, "Definition über", "ToolBar7_flaechen", "", "Eckpunkte|Mittelpunkt"},
      {"ToolButton29", A::Knopf, "Parallelogramm", "ToolBar7_flaechen"},
      {"ToolButton30", A::Knopf, "Konus", "ToolBar7_flaechen"},
      {"ToolButton112", A::Knopf, "Vieleck", "ToolBar7_flaechen"},
      {"RadioGroup4", A::Auswahlliste, "Definition über", "ToolBar7_flaechen", "", "Außenkreis|Innenkreis|Höhe"},
      {"ToolButton31", A::Knopf, "Stern", "ToolBar7_flaechen"},
      {"Label55", A::Beschriftung, "Ecken:", "ToolBar7_flaechen"},
      {"FSpinEdit17", A::Zahlfeld, "Ecken", "ToolBar7_flaechen", "", "3|99|6"},
      {"ToolButton64", A::Knopf, "Vollkreis", "ToolBar7_flaechen"},
      {"RadioGroup14", A::Auswahlliste, "Definition über", "ToolBar7_flaechen", "", "Mittelpunkt|Durchmesser|3 Punkte|Radius"},
      {"ToolButton65", A::Knopf, "Kreisbogen", "ToolBar7_flaechen"},
      {"RadioGroup15", A::Auswahlliste, "Definition", "ToolBar7_flaechen", "", "Gegenuhrzei.|Uhrzeigersinn|3 Punkte"},
      {"ToolButton114", A::Knopf, "Kreissegment durch drei Punkte", "ToolBar7_flaechen"},
      {"ToolButton68", A::Knopf, "Ellipse", "ToolBar7_flaechen"},
      {"RadioGroup16", A::Auswahlliste, "Definition über", "ToolBar7_flaechen", "", "Mittelpunkt|Rechteck"},
      {"ToolButton79", A::Knopf, "Ellipsenbogen", "ToolBar7_flaechen"},
      {"RadioGroup17", A::Auswahlliste, "Definition im", "ToolBar7_flaechen", "", "Gegenuhrzeigersinn|Uhrzeigersinn"},
      {"ToolButton113", A::Knopf, "Ring", "ToolBar7_flaechen"},
      {"ToolButton115", A::Knopf, "Ringsegment", "ToolBar7_flaechen"},
      {"ToolButton126", A::Knopf, "Bézierkurve", "ToolBar7_flaechen"},
      {"ToolButton127", A::Knopf, "Spline ", "ToolBar7_flaechen"},
      {"RadioGroup18", A::Auswahlliste, "Definition über", "ToolBar7_flaechen", "", "Kontrollpunkte|durchlaufene Punkte"},
      // construction panel: lines built on a picked reference line
      {"ToolButton53", A::Knopf, "Lot fällen", "ToolBar_konstruktion"},
      {"ToolButton121", A::Knopf, "Winkel konstruieren", "ToolBar_konstruktion"},
      {"Label_konstruktionswinkel", A::Beschriftung, "Winkel zur Referenzlinie:", "ToolBar_konstruktion"},
      {"FSpinEdit6", A::Zahlfeld, "Winkel zur Referenzlinie:", "ToolBar_konstruktion", "", "-360|360|45|2"},
      {"ToolButton54", A::Knopf, "Parallele zu einer Linie", "ToolBar_konstruktion"},
      {"ToolButton55", A::Knopf, "Parallele zu einer Linie (Abstand fest)", "ToolBar_konstruktion"},
      {"Label_konstruktionsabstand", A::Beschriftung, "Abstand zur Referenzlinie:", "ToolBar_konstruktion"},
      {"FSpinEdit5", A::Zahlfeld, "Abstand zur Referenzlinie:", "ToolBar_konstruktion", "", "-10000|10000|1|4"},
      {"Label28", A::Beschriftung, "m", "ToolBar_konstruktion"},  // the unit of the distance
      {"ToolButton56", A::Knopf, "Linie zum Parallelogramm erweitern", "ToolBar_konstruktion"},
      {"ToolButton120", A::Knopf, "Mittige Linie konstruieren", "ToolBar_konstruktion"},
      {"Label_konstruktionsteilung", A::Beschriftung, "Teilungsverhältnis:", "ToolBar_konstruktion"},
      {"FSpinEdit7", A::Zahlfeld, "Teilungsverhältnis:", "ToolBar_konstruktion", "", "0|100|50"},
      {"Label_konstruktionsanzahl", A::Beschriftung, "Anzahl:", "ToolBar_konstruktion"},
      {"lanzahl", A::Zahlfeld, "Anzahl:", "ToolBar_konstruktion", "", "1|99|1"},
      {"ToolButton116", A::Knopf, "Winkelhalbierende konstruieren", "ToolBar_konstruktion"},
      {"ToolButton60", A::Knopf, "Bogen zum Vollkreis erweitern", "ToolBar_konstruktion"},
      {"ToolButton57", A::Knopf, "Tangente an einen Kreis", "ToolBar_konstruktion"},
      {"ToolButton58", A::Knopf, "Tangente an zwei Kreise", "ToolBar_konstruktion"},
      {"ToolButton59", A::Knopf, "Tangentialer Bogen an zwei Kreise", "ToolBar_konstruktion"},
      {"ToolButton61", A::Knopf, "Konzentrischer Kreis/Bogen", "ToolBar_konstruktion"},
      {"ToolButton183", A::Knopf, "Konzentrischer Bogen (Abstand fest)", "ToolBar_konstruktion"},
      // measuring panel
      {"ToolButton92", A::Knopf, "Strecken messen", "ToolBar10_messen"},
      {"ToolButton196", A::Knopf, "Strecken messen ohne Maßlinie", "ToolBar10_messen"},
      {"ToolButton98", A::Knopf, "Maßkette horizontal", "ToolBar10_messen"},
      {"ToolButton99", A::Knopf, "Maßkette vertikal", "ToolBar10_messen"},
      {"ToolButton100", A::Knopf, "Maßkette diagonal", "ToolBar10_messen"},
      {"ToolButton202", A::Knopf, "Maßkette senkrecht zur Referenzlinie", "ToolBar10_messen"},
      {"ToolButton32", A::Knopf, "Mehrfachbemaßung", "ToolBar10_messen"},
      {"ToolButton101", A::Knopf, "Radiusbemaßung", "ToolBar10_messen"},
      {"ToolButton102", A::Knopf, "Durchmesserbemaßung", "ToolBar10_messen"},
      {"ToolButton69", A::Knopf, "Bogenlänge messen", "ToolBar10_messen"},
      {"ToolButton70", A::Knopf, "Maßpfeil für Länge", "ToolBar10_messen"},
      {"ToolButton71", A::Knopf, "Maßpfeil für Radius", "ToolBar10_messen"},
      {"ToolButton80", A::Knopf, "Maßpfeil für Durchmesser", "ToolBar10_messen"},
      {"ToolButton103", A::Knopf, "Winkelbemaßung mit Symbol", "ToolBar10_messen"},
      {"ToolButton203", A::Knopf, "Winkelbemaßung mit Bogen", "ToolBar10_messen"},
      {"ToolButton156", A::Knopf, "Flächenbemaßung", "ToolBar10_messen"},
      {"ToolButton198", A::Knopf, "Maße addieren", "ToolBar10_messen"},
      {"maslabel", A::Beschriftung, "Gesamtmaß:", "ToolBar10_messen"},
      {"Masanzeige", A::Beschriftung, "0", "ToolBar10_messen"},
      // architecture panel: the wall tools and their options
      {"ToolButton135", A::Knopf, "Einzelne Wand", "Architekturpanel"},
      {"ToolButton145", A::Knopf, "Wandzug", "Architekturpanel"},
      {"ToolButton148", A::Knopf, "Wandschlitz", "Architekturpanel"},
      {"ToolButton147", A::Knopf, "Wandnische", "Architekturpanel"},
      {"ToolButton157", A::Knopf, "Tür links angeschlagen", "Architekturpanel"},
      {"ToolButton153", A::Knopf, "Tür rechts angeschlagen", "Architekturpanel"},
      {"ToolButton168", A::Knopf, "Fenster", "Architekturpanel"},
      {"ToolButton210", A::Knopf, "Dämmung", "Architekturpanel"},
      {"Raumknopf", A::Knopf, "Raum", "Architekturpanel"},
      {"ComboBox14", A::Auswahlliste, "Wandstärke in cm", "Architekturpanel"},
      {"ComboBox16", A::Auswahlliste, "Türbreite in cm", "Architekturpanel"},
      {"ComboBox17", A::Auswahlliste, "Fensterbreite in cm", "Architekturpanel"},
      {"ComboBox15", A::Auswahlliste, "Stift", "Architekturpanel"},
      {"ComboBox18", A::Auswahlliste, "Linienstil", "Architekturpanel"},
      {"ComboBox19", A::Auswahlliste, "Stift", "Architekturpanel"},
      {"RadioGroup1", A::Auswahlliste, "Bezugspunkt", "Architekturpanel", "", "Links|Mitte|Rechts"},
      {"Mauerseitewechsell1", A::Knopf, "Mauerseite wechseln", "Architekturpanel"},
      {"RadioButton5", A::Kontrollkaestchen, "gefüllt", "Architekturpanel"},
      {"RadioButton6", A::Kontrollkaestchen, "schraffiert", "Architekturpanel"},
      {"CheckBox23", A::Kontrollkaestchen, "Hintergrund", "Architekturpanel"},
      {"ComboBox22", A::Auswahlliste, "Breitenfaktor", "Architekturpanel"},
      // modify panel: trimming, filleting, chamfering
      {"ToolButton88", A::Knopf, "Linien trimmen (erste)", "ToolBar9_werkzeug"},
      {"ToolButton89", A::Knopf, "Linien trimmen (beide)", "ToolBar9_werkzeug"},
      {"ToolButton172", A::Knopf, "Mehrere Linien trimmen", "ToolBar9_werkzeug"},
      {"ToolButton90", A::Knopf, "Befasen, keine Linie trimmen", "ToolBar9_werkzeug"},
      {"ToolButton93", A::Knopf, "Befasen, erste Linie trimmen", "ToolBar9_werkzeug"},
      {"ToolButton94", A::Knopf, "Befasen, beide Linien trimmen", "ToolBar9_werkzeug"},
      {"ToolButton95", A::Knopf, "Abrunden, keine Linie trimmen", "ToolBar9_werkzeug"},
      {"ToolButton96", A::Knopf, "Abrunden, erste Linie trimmen", "ToolBar9_werkzeug"},
      {"ToolButton97", A::Knopf, "Abrunden, beide Linien trimmen", "ToolBar9_werkzeug"},
      {"ToolButton128", A::Knopf, "Linie an Kreis/Ellipse trimmen", "ToolBar9_werkzeug"},
      {"ToolButton129", A::Knopf, "Kreise trimmen (ersten)", "ToolBar9_werkzeug"},
      {"ToolButton130", A::Knopf, "Kreise trimmen (beide)", "ToolBar9_werkzeug"},
      {"ToolButton5", A::Knopf, "Kreis / Ellipse / Bogen an Linie trimmen", "ToolBar9_werkzeug"},
      {"ToolButton173", A::Knopf, "Linie an Kurve trimmen", "ToolBar9_werkzeug"},
      {"ToolButton132", A::Knopf, "Linie in gleiche Segmente teilen", "ToolBar9_werkzeug"},
      {"ToolButton131", A::Knopf, "Teilstück aus einer Linie bearbeiten", "ToolBar9_werkzeug"},
      {"ToolButton133", A::Knopf, "Kreisausschnitt bearbeiten", "ToolBar9_werkzeug"},
      {"ToolButton211", A::Knopf, "Loch in Polygon schneiden", "ToolBar9_werkzeug"},
      {"ToolButton214", A::Knopf, "Form schließen", "ToolBar9_werkzeug"},
      {"ToolButton215", A::Knopf, "Form öffnen", "ToolBar9_werkzeug"},
      {"Label35", A::Beschriftung, "Fasenlänge: ", "ToolBar9_werkzeug"},
      {"FSpinEdit8", A::Zahlfeld, "Fasenlänge", "ToolBar9_werkzeug", "", "0.01|10000|1|4"},
      {"Label36", A::Beschriftung, "m", "ToolBar9_werkzeug"},  // the unit of the chamfer
      {"Label37", A::Beschriftung, "Radius:", "ToolBar9_werkzeug"},
      {"FSpinEdit9", A::Zahlfeld, "Radius:", "ToolBar9_werkzeug", "", "0.01|10000|1|4"},
      {"Label38", A::Beschriftung, "m", "ToolBar9_werkzeug"},  // the unit of the radius
      {"CheckBox15", A::Kontrollkaestchen, "Eigenschaften übernehmen", "ToolBar9_werkzeug"},
      {"CheckBox30", A::Kontrollkaestchen, "Negativ abrunden", "ToolBar9_werkzeug"},
      {"FSpinEdit10", A::Zahlfeld, "Teilstücke:", "ToolBar9_werkzeug", "", "2|100|1"},
      {"RadioButton7", A::Kontrollkaestchen, "Löschen", "ToolBar9_werkzeug"},
      {"RadioButton8", A::Kontrollkaestchen, "Ändern", "ToolBar9_werkzeug"},
      // gradient panel: the gradient tools and the options of a new gradient
      // bitmap panel: the bitmap tools and the alpha track bar of the mask tool
      {"ToolButton154", A::Knopf, "Bitmap einpassen", "ToolBar17_bitmap"},
      {"ToolButton155", A::Knopf, "Bitmap beschneiden", "ToolBar17_bitmap"},
      {"ToolButton200", A::Knopf, "Bitmap polygonal beschneiden", "ToolBar17_bitmap"},
      {"ToolButton191", A::Knopf, "Bitmap rund beschneiden", "ToolBar17_bitmap"},
      {"ToolButton174", A::Knopf, "Bitmapinhalt horizontal spiegeln", "ToolBar17_bitmap"},
      {"ToolButton175", A::Knopf, "Bitmapinhalt vertikal spiegeln", "ToolBar17_bitmap"},
      {"ToolButton176", A::Knopf, "Bitmapinhalt drehen", "ToolBar17_bitmap"},
      {"ToolButton177", A::Knopf, "Bitmapinhalt maskieren", "ToolBar17_bitmap"},
      {"Label207", A::Beschriftung, "0%", "ToolBar17_bitmap"},
      {"alphatrackbar", A::Regler, "Alphatransparenz 50%", "ToolBar17_bitmap", "", "0|20|10"},
      {"Label257", A::Beschriftung, "100%", "ToolBar17_bitmap"},
      {"ToolButton86", A::Knopf, "Linearer Farbverlauf", "ToolBar16_verlaeufe"},
      {"ToolButton117", A::Knopf, "Rechteckiger Farbverlauf", "ToolBar16_verlaeufe"},
      {"ToolButton141", A::Knopf, "Polygonförmiger Farbverlauf", "ToolBar16_verlaeufe"},
      {"ToolButton151", A::Knopf, "Splineförmiger Farbverlauf", "ToolBar16_verlaeufe"},
      {"ToolButton149", A::Knopf, "Kreisförmiger Farbverlauf", "ToolBar16_verlaeufe"},
      {"ToolButton150", A::Knopf, "Radialer Farbverlauf", "ToolBar16_verlaeufe"},
      {"ToolButton13", A::Knopf, "Verlauf mit n Ecken", "ToolBar16_verlaeufe"},
      {"ToolButton197", A::Knopf, "Farbverlauf über zwei Polygone", "ToolBar16_verlaeufe"},
      {"Label56", A::Beschriftung, "Ecken:", "ToolBar16_verlaeufe"},
      {"FSpinEdit19", A::Zahlfeld, "Ecken", "ToolBar16_verlaeufe", "", "3|99|6"},
      {"vRGB", A::Knopf, "RGB", "ToolBar16_verlaeufe"},
      {"vHLS", A::Knopf, "HLS", "ToolBar16_verlaeufe"},
      {"CheckBox9", A::Kontrollkaestchen, "Farbkreis im Gegenuhrzeigersinn", "ToolBar16_verlaeufe"},
      {"TrackBar3", A::Zahlfeld, "Transparenz 0%", "ToolBar16_verlaeufe", "", "0|20|0"},
      {"SpeedButton72", A::Umschalter, "In Vorder- oder Hintergrund legen", "ToolBar16_verlaeufe"},
      // tool-group bar: one button per tool group, the help button
      {"Toolbutton158", A::Umschalter, "Bearbeitungsfunktionen", "Panel21"},
      {"Toolbutton23", A::Umschalter, "Zoomfunktionen", "Panel21"},
      {"Toolbutton159", A::Umschalter, "Nullpunktfunktionen", "Panel21"},
      {"Toolbutton160", A::Umschalter, "Hilfslinienfunktionen", "Panel21"},
      {"Toolbutton161", A::Umschalter, "Zeichenfunktionen", "Panel21"},
      {"Toolbutton163", A::Umschalter, "Flächenfunktionen", "Panel21"},
      {"Toolbutton165", A::Umschalter, "Konstruktionsfunktionen", "Panel21"},
      {"Toolbutton166", A::Umschalter, "Werkzeugfunktionen", "Panel21"},
      {"Toolbutton164", A::Umschalter, "Farbverlaufsfunktionen", "Panel21"},
      {"Toolbutton35", A::Umschalter, "Bitmapfunktionen", "Panel21"},
      {"Toolbutton162", A::Umschalter, "Textfunktionen", "Panel21"},
      {"Toolbutton167", A::Umschalter, "Bemaßungsfunktionen", "Panel21"},
      {"Toolbutton76", A::Umschalter, "Architekturfunktionen", "Panel21"},
      {"SpeedButton96", A::Umschalter, "Ingenieur-Funktionen", "Panel21"},
      {"ToolButton50", A::Umschalter, "Kontextsensitive Hilfe", "Panel3"},
      {"Toolbutton9", A::Knopf, "Markieren", "Zeiger"},
      {"ToolButton184", A::Knopf, "Freihandlinie", "ToolBar3_Linien"},
      {"CheckBox32", A::Kontrollkaestchen, "glätten", "ToolBar3_Linien"},
      {"FSpinEdit22", A::Zahlfeld, "Radius:", "ToolBar3_Linien", "", "0.0000001|1000000000|1|3"},
      {"TrackBar7", A::Zahlfeld, "Größe der Marker 100%", "ToolBar3_Linien", "", "-2|2|0"},
      {"ToolButton212", A::Knopf, "Freihandfläche", "ToolBar7_flaechen"},
      {"CheckBox33", A::Kontrollkaestchen, "glätten", "ToolBar7_flaechen"},
      {"FSpinEdit23", A::Zahlfeld, "Radius:", "ToolBar7_flaechen", "", "0.0000001|1000000000|1|3"},
      {"Label85", A::Beschriftung, "m", "ToolBar7_flaechen"},  // the radius's unit
      {"CheckBox10", A::Kontrollkaestchen, "Hilfslinien auf Ebenen", "Hilfslinienpanel"},
      {"TrackBar8", A::Zahlfeld, "Größe der Hilfsmarker 100%", "Hilfslinienpanel", "", "-2|2|0"},
      {"ToolButton190", A::Knopf, "Flächen messen", "ToolBar10_messen"},
      {"ToolButton186", A::Knopf, "Strecken messen mit manueller  Höhenangabe", "ToolBar10_messen"},
      {"ToolButton201", A::Knopf, "Automatische Maßkette", "ToolBar10_messen"},
      {"ToolButton170", A::Knopf, "Höhe bemaßen (Fertigkonstruktion)", "ToolBar10_messen"},
      {"ToolButton171", A::Knopf, "Höhe bemaßen (Rohbau)", "ToolBar10_messen"},
      {"ToolButton187", A::Knopf, "Abstand zwischen zwei Punkten messen", "ToolBar10_messen"},
      {"ToolButton188", A::Knopf, "Abstand zwischen einer Geraden und einem  Punkt messen", "ToolBar10_messen"},
      // text panel
      {"ToolButton27", A::Knopf, "Fließtext", "ToolBar4_text"},
      {"ToolButton192", A::Knopf, "Fliestext oben ausgerichtet", "ToolBar4_text"},
      {"ToolButton193", A::Knopf, "Fliestext links ausgerichtet", "ToolBar4_text"},
      {"ToolButton199", A::Knopf, "Hinweistext", "ToolBar4_text"},
      {"ToolButton208", A::Knopf, "Hinweistext mit Koordinaten", "ToolBar4_text"},
      {"ToolButton123", A::Knopf, "Text mit Farbe hinterlegen", "ToolBar4_text"},
      {"textwiederholen", A::Knopf, "Text wiederholen", "ToolBar4_text"},
      {"Kommentar", A::Knopf, "Kommentar einfügen", "ToolBar4_text"},
      {"RadioButton9", A::Kontrollkaestchen, "Einfügepunkt oben", "ToolBar4_text"},
      {"RadioButton10", A::Kontrollkaestchen, "Einfügepunkt unten", "ToolBar4_text"},
      // zoom panel
      {"ToolButton189", A::Knopf, "Markieren", "ToolBar19_lupenfunktion"},
      {"ToolButton7", A::Knopf, "Auschnitt vergrößern", "ToolBar19_lupenfunktion"},
      {"ToolButton87", A::Knopf, "Ausschnitt zentriert vergrößern", "ToolBar19_lupenfunktion"},
      {"ToolButton91", A::Knopf, "Vergrößern", "ToolBar19_lupenfunktion"},
      {"ToolButton104", A::Knopf, "Verkleinern", "ToolBar19_lupenfunktion"},
      {"ToolButton8", A::Knopf, "Gesamtes Blatt zeigen", "ToolBar19_lupenfunktion"},
      {"ToolButton75", A::Knopf, "Alles Zeigen", "ToolBar19_lupenfunktion"},
      {"ToolButton143", A::Umschalter, "Zeichnungsübersicht", "ToolBar19_lupenfunktion"},
      // origin panel: origins, reference point, the turned coordinate system
      {"ToolButton105", A::Knopf, "Ursprung setzen", "ToolBar11_nullpunkt"},
      {"ToolButton106", A::Knopf, "Rasterursprung setzen", "ToolBar11_nullpunkt"},
      {"ToolButton108", A::Knopf, "Koordinaten- und Rasterursprung setzen", "ToolBar11_nullpunkt"},
      {"ToolButton107", A::Knopf, "Koordinatensystem drehen", "ToolBar11_nullpunkt"},
      {"ToolButton111", A::Knopf, "Raster und Koordinatensystem drehen", "ToolBar11_nullpunkt"},
      {"ToolButton109", A::Knopf, "Referenzpunkt setzen", "ToolBar11_nullpunkt"},
      {"FSpinEdit4", A::Zahlfeld, "Koordinatenwinkel", "ToolBar11_nullpunkt", "", "-360|360|0|2"},
      {"SpeedButton8", A::Knopf, "-180", "ToolBar11_nullpunkt"},
      {"SpeedButton5", A::Knopf, "-90", "ToolBar11_nullpunkt"},
      {"SpeedButton6", A::Knopf, "-45", "ToolBar11_nullpunkt"},
      {"SpeedButton7", A::Knopf, "-30", "ToolBar11_nullpunkt"},
      {"SpeedButton13", A::Knopf, "0", "ToolBar11_nullpunkt"},
      {"SpeedButton9", A::Knopf, "30", "ToolBar11_nullpunkt"},
      {"SpeedButton10", A::Knopf, "45", "ToolBar11_nullpunkt"},
      {"SpeedButton11", A::Knopf, "90", "ToolBar11_nullpunkt"},
      {"SpeedButton12", A::Knopf, "180", "ToolBar11_nullpunkt"},
      // option controls
      {"ComboBox5", A::Auswahlliste, "Aktuelle Ebene", "Optionen"},
      {"SpeedButton48", A::Knopf, "Aktuelle Ebene löschen", "Optionen"},
      {"ComboBox8", A::Auswahlliste, "Aktuelle Unterebene", "Optionen"},
      {"SpeedButton51", A::Knopf, "Aktuelle Unterebene löschen", "Optionen"},
      {"ComboBox9", A::Auswahlliste, "Aktueller Zeichenstift", "Optionen"},
      {"ComboBox6", A::Auswahlliste, "Aktueller Linienstil", "Optionen"},
      {"SpeedButton92", A::Umschalter, "Schnellzugriff auf Stift- Stil & Farbkombinationen", "Optionen"},
      {"ComboBox27", A::Auswahlliste, "Aktueller Linienanfang", "Optionen"},
      {"ComboBox28", A::Auswahlliste, "Aktuelles Linienende", "Optionen"},
      {"CheckBox17", A::Kontrollkaestchen, "Umfang angeben", "Optionen"},
      {"CheckBox29", A::Kontrollkaestchen, "Ankerlinien anzeigen", "Optionen"},
      {"ComboBox21", A::Auswahlliste, "Bemaßungsprofile", "Optionen"},

      // the angle grid next to the snap buttons
      {"Panel4", A::Trenner, "", "Fangen"},
      {"ToolButton185", A::Umschalter, "Winkelraster", "Fangen"},
      // the views bar: shown while a named view exists
      {"SpeedButton95", A::Umschalter, "Bildauschnitt beibehalten", "Ansichten"},
      {"ansichtencontrol", A::Auswahlliste, "Benutzerdefinierte Ansichten", "Ansichten", "", "Freie Ansicht"},
      // layers, sub-layers and sheets on the main tool bar; the selection scope
      {"SpeedButton46", A::Knopf, "Aktuelle Ebene markieren", "Panel3"},
      {"SpeedButton47", A::Knopf, "Aktuelle Ebene verschieben", "Panel3"},
      {"SpeedButton74", A::Knopf, "Nur aktive Ebene sichtbar", "Panel3"},
      {"SpeedButton75", A::Knopf, "Alle Ebenen sichtbar", "Panel3"},
      {"SpeedButton76", A::Knopf, "Ausgewählte Ebenen sichtbar", "Panel3"},
      {"SpeedButton49", A::Knopf, "Aktuelle Unterebene markieren", "Panel3"},
      {"SpeedButton50", A::Knopf, "Aktuelle Unterebene verschieben", "Panel3"},
      {"SpeedButton77", A::Knopf, "Aktuelle Unterebene sichtbar", "Panel3"},
      {"SpeedButton78", A::Knopf, "Alle Unterebenen sichtbar", "Panel3"},
      {"SpeedButton79", A::Knopf, "Ausgewählte Unterebenen sichtbar", "Panel3"},
      {"SpeedButton63", A::Knopf, "Blatt zurück", "Panel3"},
      {"Edit2", A::Zahlfeld, "Aktuelles Blatt", "Panel3", "", "1|64|1"},
      {"Label74", A::Beschriftung, "/ 1", "Panel3"},  // the number of sheets
      {"SpeedButton64", A::Knopf, "Blatt vor", "Panel3"},
      {"SpeedButton82", A::Umschalter, "Auswahl auf der aktiven Unterebene der aktiven Ebene", "Panel3"},
      {"SpeedButton83", A::Umschalter, "Auswahl auf sichtbaren inaktiven Unterebenen der aktiven Ebene", "Panel3"},
      {"SpeedButton84", A::Umschalter, "Auswahl auf allen sichtbaren inaktiven Ebenen", "Panel3"},

      // colour column under the tool-group bar: swatches, swap, palette files, "2farbig"
      {"Primaerfarbe", A::Knopf, "Aktuelle Zeichenfarbe für  Linien", "Farbpanel"},
      {"SpeedButton3", A::Knopf, "Farben tauschen", "Farbpanel"},
      {"Sekundaerfarbe", A::Knopf, "Aktuelle Zeichenfarbe für Flächen", "Farbpanel"},
      {"SpeedButton1", A::Knopf, "Farbpalette laden", "Farbpanel"},
      {"SpeedButton2", A::Knopf, "Farbpalette speichern", "Farbpanel"},
      {"CheckBox31", A::Kontrollkaestchen, "2farbig", "Farbpanel"},
      // colour swatches of the guide-line and architecture panels
      {"hlfarbenpanel", A::Knopf, "Farbe für Hilfslinien", "Hilfslinienpanel"},
      {"HFpanel", A::Knopf, "Hintergrundfarbe für Mauern", "Architekturpanel"},
      // pointer panel: the openers of the transform panels; the panels share a bar of their own
      {"Toolbutton77", A::Knopf, "Drehen", "Zeiger"},
      {"Toolbutton36", A::Knopf, "Verschieben", "Zeiger"},
      {"Toolbutton72", A::Knopf, "Skalieren", "Zeiger"},
      {"Toolbutton146", A::Knopf, "Spiegeln", "Zeiger"},
      {"FSpinEdit11", A::Zahlfeld, "Drehwinkel", "Transformieren", "", "-360|360|0|4"},
      {"Label40", A::Knopf, "° ", "Transformieren"},
      {"SpeedButton14", A::Knopf, "-180", "Transformieren"},
      {"SpeedButton15", A::Knopf, "-90", "Transformieren"},
      {"SpeedButton16", A::Knopf, "-45", "Transformieren"},
      {"SpeedButton17", A::Knopf, "-30", "Transformieren"},
      {"SpeedButton18", A::Knopf, "0", "Transformieren"},
      {"SpeedButton19", A::Knopf, "30", "Transformieren"},
      {"SpeedButton20", A::Knopf, "45", "Transformieren"},
      {"SpeedButton21", A::Knopf, "90", "Transformieren"},
      {"SpeedButton22", A::Knopf, "180", "Transformieren"},
      {"CheckBox12", A::Kontrollkaestchen, "Kopie erzeugen", "Transformieren"},
      {"CheckBox19", A::Kontrollkaestchen, "Schraffuren drehen", "Transformieren"},
      {"SpeedButton93", A::Knopf, "Letzte Werte wiederholen", "Transformieren"},
      {"SpeedButton23", A::Knopf, "Drehung ausführen", "Transformieren"},
      {"SpeedButton24", A::Knopf, "Drehung abbrechen", "Transformieren"},
      {"FSpinEdit12", A::Zahlfeld, "X", "Transformieren", "", "-1000000000|1000000000|0|4"},
      {"Label42", A::Beschriftung, "", "Transformieren"},
      {"FSpinEdit13", A::Zahlfeld, "Y", "Transformieren", "", "-1000000000|1000000000|0|4"},
      {"Label44", A::Beschriftung, "", "Transformieren"},
      {"CheckBox13", A::Kontrollkaestchen, "Kopie erzeugen", "Transformieren"},
      {"SpeedButton73", A::Knopf, "Letzte Werte wiederholen", "Transformieren"},
      {"SpeedButton25", A::Knopf, "Verschieben ausführen", "Transformieren"},
      {"SpeedButton26", A::Knopf, "Verschieben abbrechen", "Transformieren"},
      {"FSpinEdit14", A::Zahlfeld, "Neue Breite", "Transformieren", "", "-1000000000|1000000000|100|4"},
      {"Label46", A::Beschriftung, "%", "Transformieren"},
      {"FSpinEdit15", A::Zahlfeld, "Neue Höhe", "Transformieren", "", "-1000000000|1000000000|100|4"},
      {"Label48", A::Beschriftung, "%", "Transformieren"},
      {"RadioButton3", A::Kontrollkaestchen, "relativ", "Transformieren"},
      {"RadioButton4", A::Kontrollkaestchen, "absolut", "Transformieren"},
      {"SpeedButton31", A::Umschalter, "Proportionen erhalten", "Transformieren"},
      {"CheckBox14", A::Kontrollkaestchen, "Kopie erzeugen", "Transformieren"},
      {"SpeedButton94", A::Knopf, "Letzte Werte wiederholen", "Transformieren"},
      {"SpeedButton27", A::Knopf, "Skalieren ausführen", "Transformieren"},
      {"SpeedButton28", A::Knopf, "Skalieren abbrechen", "Transformieren"},
      {"CheckBox8", A::Kontrollkaestchen, "Kopie erzeugen", "Transformieren"},
      {"SpeedButton29", A::Knopf, "Spiegeln ausführen", "Transformieren"},
      {"SpeedButton30", A::Knopf, "Spiegeln abbrechen", "Transformieren"},
      // area panel: fill mode, border, transparency
      {"ComboBox1", A::Auswahlliste, "Füllmodus", "ToolBar7_flaechen", "", "einfarbig gefüllt|mit Schraffur|mit Textur|transparent"},
      {"Randcheckbox", A::Kontrollkaestchen, "Rand", "ToolBar7_flaechen"},
      {"TrackBar1", A::Zahlfeld, "Transparenz 50%", "ToolBar7_flaechen", "", "0|20|10"},
      // the texture side panel's settings (the lists themselves are painted by the window)
      {"SpeedButton4", A::Knopf, "Pfad für Texturen auswählen", "Texturpanel"},
      // the five texture libraries: a click recalls the stored folder, a
      // right click stores the current one
      {"SpeedButton36", A::Knopf, "Erste Texturbibliothek", "Texturpanel"},
      {"SpeedButton37", A::Knopf, "Zweite Texturbibliothek", "Texturpanel"},
      {"SpeedButton38", A::Knopf, "Dritte Texturbibliothek", "Texturpanel"},
      {"SpeedButton67", A::Knopf, "Vierte Texturbibliothek", "Texturpanel"},
      {"SpeedButton68", A::Knopf, "Fünfte Texturbibliothek", "Texturpanel"},
      {"Label9", A::Beschriftung, "", "Texturpanel"},  // the chosen texture's file
      {"Label_texturfaktor", A::Beschriftung, "Faktor:", "Texturpanel"},
      {"SpinEdit2", A::Zahlfeld, "Faktor:", "Texturpanel", "", "1|250|100"},
      {"FSpinEdit18", A::Zahlfeld, "Drehung", "Texturpanel", "", "-270|270|0"},
      // the hatch side panel: the rotation of the hatch of new areas
      {"Label_schraffurdrehung", A::Beschriftung, "Drehen:", "Schraffurpanel"},
      {"SpinEdit4", A::Zahlfeld, "Drehen:", "Schraffurpanel", "", "0|359|0"},
      // the engineering panel: label macros, the analysis modules, the beam import
      {"SpeedButton97", A::Knopf, "Positionsbezeichnung 1", "Ing1panel"},
      {"SpeedButton98", A::Knopf, "Positionsbezeichnung 2", "Ing1panel"},
      {"SpeedButton99", A::Knopf, "Positionsbezeichnung 3", "Ing1panel"},
      {"SpeedButton100", A::Knopf, "Positionsbezeichnung 4", "Ing1panel"},
      {"SpeedButton101", A::Knopf, "Schnittbezeichnung", "Ing1panel"},
      {"SpeedButton102", A::Knopf, "Höhenkote", "Ing1panel"},
      {"SpeedButton103", A::Knopf, "Bauteilbezeichnung", "Ing1panel"},
      {"SpeedButton104", A::Knopf, "Dämmung", "Ing1panel"},
      {"SpeedButton105", A::Knopf, "Achssystem", "Ing1panel"},
      {"SpeedButton106", A::Knopf, "FE-Eingabe", "Ing1panel"},
      {"SpeedButton107", A::Knopf, "Grundrisseingabe H-Last-Programm", "Ing1panel"},
      {"SpeedButton108", A::Knopf, "Grundrisseingabe Deckenscheibe-Holz", "Ing1panel"},
      {"SpeedButton109", A::Knopf, "Dateneingabe Aussteifungskern", "Ing1panel"},
      {"SpeedButton110", A::Knopf, "Dateneingabe dünnwandige Querschnitte", "Ing1panel"},
      {"SpeedButton111", A::Knopf, "Dateneingabe Stabwerk", "Ing1panel"},
      {"SpeedButton112", A::Knopf, "Dateneingabe Flächenkennwerte", "Ing1panel"},
      {"SpeedButton113", A::Knopf, "Dateneingabe polygonale Betonquerschnitte", "Ing1panel"},
      {"SpeedButton114", A::Knopf, "Lasteinzugsflächen berechnen", "Ing1panel"},
      {"SpeedButton115", A::Knopf, "Import von Brettschichtholzbindern", "Ing1panel"},
      // pointer panel: delete, order, group; the pointer's sub-tools and their options
      {"Toolbutton144", A::Knopf, "Löschen", "Zeiger"},
      {"toolbutton124", A::Knopf, "Nach vorne bringen", "Zeiger"},
      {"Toolbutton134", A::Knopf, "Nach hinten bringen", "Zeiger"},
      {"Toolbutton136", A::Knopf, "Gruppieren", "Zeiger"},
      {"Toolbutton137", A::Knopf, "Gruppe auflösen", "Zeiger"},
      {"SpeedButton45", A::Knopf, "Eigenschaften übertragen", "Zeiger"},
      {"SpeedButton58", A::Knopf, "Flächen füllen (pixelbasiert)", "Zeiger"},
      {"SpeedButton61", A::Knopf, "Paralleldrehen zu Referenzlinie", "Zeiger"},
      {"CheckBox16", A::Kontrollkaestchen, "Füllen mit doppelter Genauigkeit", "Zeiger"},
      {"CheckBox18", A::Kontrollkaestchen, "Gruppen mit Namen", "Zeiger"},
      {"CheckBox11", A::Kontrollkaestchen, "Blatt nicht verschieben", "Zeiger"},
      {"ComboBox12", A::Auswahlliste, "Zeichenstift ändern", "Zeiger"},
      {"ComboBox13", A::Auswahlliste, "Linienstil ändern", "Zeiger"},
      {"SpinEdit3", A::Zahlfeld, "Transparenz in %", "Zeiger", "", "0|100|0"},
      {"SpeedButton39", A::Knopf, "Neue Transparenz zuweisen", "Zeiger"},
      {"CheckBox24", A::Kontrollkaestchen, "Mit Hintergrund", "Zeiger"},
      {"hfpanel2", A::Knopf, "Hintergrundfarbe", "Zeiger"},
      // the size of the line ends beside the line-end lists
      {"TrackBar5", A::Regler, "Größe der Linienenden 100%", "ToolBar3_Linien", "", "-2|2|0"},
      // area panel: front or back, the border's pen and style
      {"SpeedButton62", A::Umschalter, "In Vorder- oder Hintergrund legen", "ToolBar7_flaechen"},
      {"ComboBox3", A::Auswahlliste, "Aktueller Zeichenstift", "ToolBar7_flaechen"},
      {"ComboBox20", A::Auswahlliste, "Aktueller Linienstil", "ToolBar7_flaechen"},
      // construction and modify panels: pen and line style
      {"ComboBox4", A::Auswahlliste, "Aktueller Zeichenstift", "ToolBar_konstruktion"},
      {"ComboBox7", A::Auswahlliste, "Aktueller Linienstil", "ToolBar_konstruktion"},
      {"ComboBox10", A::Auswahlliste, "Aktueller Zeichenstift", "ToolBar9_werkzeug"},
      {"ComboBox11", A::Auswahlliste, "Aktueller Linienstil", "ToolBar9_werkzeug"},
      // guide-line panel: the style of new guide lines, movable guide lines
      {"ComboBox2", A::Auswahlliste, "Hilfslinienstil", "Hilfslinienpanel", "", "1|2|3|4|5"},
      {"Hilfsliniencheckbox", A::Kontrollkaestchen, "verschiebbare Hilfslinien", "Hilfslinienpanel"},
      // text panel: font and height of new texts; the note's leader line
      {"FontlistCL", A::Auswahlliste, "Schriftart", "ToolBar4_text"},
      {"TexthoeheCL", A::Auswahlliste, "Texthöhe", "ToolBar4_text"},
      {"ComboBox29", A::Auswahlliste, "Aktueller Zeichenstift", "ToolBar4_text"},
      {"ComboBox30", A::Auswahlliste, "Aktueller Linienstil", "ToolBar4_text"},
      {"ComboBox31", A::Auswahlliste, "Aktueller Linienanfang", "ToolBar4_text"},
      {"TrackBar6", A::Regler, "Größe des Endsymbols 100%", "ToolBar4_text", "", "-2|2|0"},
      // measuring panel: area and perimeter read-outs, plaster deduction, reference size
      {"Label76", A::Beschriftung, "Fläche:", "ToolBar10_messen"},
      {"Label77", A::Beschriftung, "Umfang:", "ToolBar10_messen"},
      {"Edit4", A::Beschriftung, "Umfang", "ToolBar10_messen", "", " "},
      {"CheckBox26", A::Kontrollkaestchen, "Mit Putzabzug ", "ToolBar10_messen"},
      {"FSpinEdit21", A::Zahlfeld, "Putzstärke in cm", "ToolBar10_messen", "", "0|20|1.5|2"},
      {"Label72", A::Beschriftung, "cm", "ToolBar10_messen"},
      {"CheckBox20", A::Kontrollkaestchen, "Ursprung beibehalten", "ToolBar10_messen"},
      {"CheckBox21", A::Kontrollkaestchen, "Bezugsgröße addieren", "ToolBar10_messen"},
      {"CheckBox22", A::Kontrollkaestchen, "Ohne Maßlinie", "ToolBar10_messen"},
      // read by the measuring tools; no measuring button shows them
      {"CheckBox27", A::Kontrollkaestchen, "Achsenparallel", "ToolBar10_messen"},
      {"CheckBox28", A::Kontrollkaestchen, "Splittbemaßung", "ToolBar10_messen"},
      {"FSpinEdit20", A::Zahlfeld, "Bezugsgröße", "ToolBar10_messen", "", "-1000000000|1000000000|0|4"},
      {"Label68", A::Beschriftung, "m", "ToolBar10_messen"},
  };
  return t;
}

void steuerelementvorbelegen(core::Steuerelemente& el, const Menueeintrag& e) {
  const bool neu = !el.vorhanden(e.name);
  core::Steuerelement& s = el(e.name);
  if (neu) {
    s.Visible = e.sichtbar;
    s.Enabled = e.aktiv;
    s.Checked = e.haken;
    s.Shortcut = e.kurzwahl;
  }
  if (s.Caption.empty()) s.Caption = e.caption;
}

void steuerelementevorbelegen(core::Steuerelemente& el) {
  for (const auto& e : baum()) steuerelementvorbelegen(el, e);
  for (const auto& e : leistenelemente()) {
    core::Steuerelement& s = el(e.name);
    if (s.Hint.empty() && (e.art == Leistenart::Knopf || e.art == Leistenart::Umschalter)) s.Hint = e.text;
    if (e.art == Leistenart::Beschriftung && *e.eintraege) {
      // a read-out: its text is its hint, it starts with the given text
      if (s.Hint.empty()) s.Hint = e.text;
      if (s.Caption.empty()) s.Caption = e.eintraege;
    }
    if (s.Caption.empty() && (e.art == Leistenart::Kontrollkaestchen || e.art == Leistenart::Beschriftung))
      s.Caption = e.text;
    if (s.Hint.empty() && (e.art == Leistenart::Auswahlliste || e.art == Leistenart::Zahlfeld)) s.Hint = e.text;
    if (*e.eintraege && e.art == Leistenart::Auswahlliste && s.Items.empty()) {
      for (const char* p = e.eintraege; *p;) {
        const char* q = p;
        while (*q && *q != '|') ++q;
        s.Items.emplace_back(p, q);
        p = *q ? q + 1 : q;
      }
      s.ItemIndex = 0;
    }
    if (e.art == Leistenart::Regler) {
      if (s.Hint.empty()) s.Hint = e.text;
      // a slider not yet within its range starts at its third number
      int kleinste = 0, groesste = 0, start = 0;
      if (std::sscanf(e.eintraege, "%d|%d|%d", &kleinste, &groesste, &start) == 3 &&
          (s.Position < kleinste || s.Position > groesste))
        s.Position = start;
    }
    if (*e.eintraege && e.art == Leistenart::Zahlfeld && s.Text.empty()) {
      // the third field is the start value
      std::string t = e.eintraege;
      for (int k = 0; k < 2 && t.find('|') != std::string::npos; ++k) t.erase(0, t.find('|') + 1);
      s.Text = t.substr(0, t.find('|'));
    }
  }
}

bool tastenkuerzellesen(const std::string& text, Tastenkuerzel& k) {
  namespace vk = platform::vk;
  k = {};
  if (text.empty()) return false;
  // Split at "+"; a "+" at the end is the plus key itself ("Strg++").
  std::vector<std::string> teile;
  std::string rest = text, taste;
  if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, "++") == 0) {
    taste = "+";
    rest.erase(rest.size() - 2);
  } else if (rest == "+") {
    taste = "+";
    rest.clear();
  } else {
    const size_t p = rest.rfind('+');
    taste = p == std::string::npos ? rest : rest.substr(p + 1);
    rest = p == std::string::npos ? std::string() : rest.substr(0, p);
  }
  size_t anfang = 0;
  while (!rest.empty() && anfang <= rest.size()) {
    const size_t p = rest.find('+', anfang);
    teile.push_back(rest.substr(anfang, p == std::string::npos ? std::string::npos : p - anfang));
    if (p == std::string::npos) break;
    anfang = p + 1;
  }
  for (const auto& t : teile) {
    if (t == "Strg" || t == "Ctrl")
      k.strg = true;
    else if (t == "Umschalt" || t == "Umsch" || t == "Shift")
      k.umschalt = true;
    else if (t == "Alt")
      k.alt = true;
    else
      return false;
  }
  static const std::unordered_map<std::string, int32_t> namen = {
      {"Pos1", vk::HOME},       {"Ende", vk::END},        {"Entf", vk::DELETE_},   {"Einfg", vk::INSERT},
      {"Eingabe", vk::RETURN},  {"Esc", vk::ESCAPE},      {"Leer", vk::SPACE},     {"Rücktaste", vk::BACK},
      {"Bild auf", vk::PRIOR},  {"Bild ab", vk::NEXT},    {"Tab", vk::TAB},        {"Links", vk::LEFT},
      {"Rechts", vk::RIGHT},    {"Oben", vk::UP},         {"Unten", vk::DOWN},     {"+", 0xBB},
      {"-", 0xBD},              {",", 0xBC},              {".", 0xBE},
  };
  if (auto it = namen.find(taste); it != namen.end()) {
    k.taste = it->second;
    return true;
  }
  if (taste.size() == 1 && taste[0] >= 'A' && taste[0] <= 'Z') {
    k.taste = vk::KEY_A + (taste[0] - 'A');
    return true;
  }
  if (taste.size() == 1 && taste[0] >= '0' && taste[0] <= '9') {
    k.taste = vk::KEY_0 + (taste[0] - '0');
    return true;
  }
  if (taste.size() >= 2 && taste.size() <= 3 && taste[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < taste.size(); ++i) {
      if (taste[i] < '0' || taste[i] > '9') return false;
      n = n * 10 + (taste[i] - '0');
    }
    if (n < 1 || n > 24) return false;
    k.taste = vk::F1 + n - 1;
    return true;
  }
  return false;
}

}  // namespace kv::app
