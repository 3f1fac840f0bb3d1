#pragma once
// The tributary-area dialog ("Lasteinzugsfläche") as plain state and
// handlers: the control graphic with its zoom, snap bar and XOR cross and
// rubber band (the frame shared with the structural input dialogs), the
// showing and closing of the dialog with its guarded set-up phases, the
// pages, the coordinate tables with their buttons and head boxes, the
// calculation controls, the result preview, the status line and the tool
// panel's commands. The window (`ledialog_form.*`) forwards its controls'
// events here and shows this state; tests drive it without a window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "structural/systemrahmen.h"
#include "tributary/berechnung.h"
#include "tributary/rechnung.h"
#include "tributary/tabellen.h"

namespace kv::tributary {

// The five buttons below the tables: SpeedButton24 (new support / insert
// point), SpeedButton26 (delete), SpeedButton27 (hidden), SpeedButton28
// ("Aussparung löschen"), SpeedButton29 (new slab / new opening).
struct Tabellenknoepfe {
  bool neu = false, loeschen = false, einfuegen = false, aussparungloeschen = false, polygonneu = false;
};

class LEDialog : public structural::Systemrahmen {
 public:
  LEDialog();

  // ---- controls as plain state (besides those of the frame)
  int32_t Seite = 0;                            // PageControl1: 0 "Systemeingabe", 1 "Berechnung"
  Tabellenart Tabellenwahl = Tabellenart::Decke;  // the checked radio button
  std::string Edit1 = "10", Edit2 = "50", Edit3 = "50", Edit4 = "0", Edit6 = "0";
  std::string Label100;                         // slab area, "" while hidden
  std::array<std::string, 4> Statuspanels;      // StatusBar1
  Tabellenknoepfe Knoepfe;                      // set by Timer2
  Berechnungseinstellungen Einstellungen;
  bool Nummerierung = true;                     // CheckBox10
  bool Grosseschrift = true;                    // RadioButton6 "groß" (else "klein")
  int32_t Textfarbe = rgb(255, 128, 0);         // Shape146
  std::vector<std::string> Vorschau;            // Label1..Label45 shown
  std::string Pausetext = "Pause";              // Button5
  bool Rechnenaktiv = false;                    // "Berechnung starten"
  std::string Meldung;                          // the last calculation's refusal

  // ---- window services the form sets (each may be empty)
  std::function<void(const std::string& text)> hinweis;  // information box
  Rechenrueckmeldung Rueckmeldung;                        // pause, animation

  // ---- showing and closing
  void FormShow() override;
  void FormClose();

  // ---- control graphic
  // The frame's picture (sheet and system) with the reference point of the
  // table coordinates on top.
  void PaintBox1Paint(platform::Canvas& leinwand);
  void PaintBox1MouseMove(int32_t X, int32_t Y) override;
  void PaintBox1MouseDown(structural::Maustaste taste, int32_t X, int32_t Y) override;
  void abbrechen() override;
  // The zoom buttons 1 "Verkleinern" .. 5 "Alles zeigen", 6 leaving the zoom
  // field; they do nothing while the calculation runs (except the field).
  void zoomen(int32_t knopf);
  void Tastatur(structural::Rahmentaste taste);

  // ---- input buttons: 1 slab, 2 column, 3 wall, 4 opening
  void Eingabeknopf(int32_t modus, Lasteinzugsart art = Lasteinzugsart::stark);
  bool Deckeknopf() const;        // "Decke definieren" enabled
  bool Aussparungsknopf() const;  // "Aussparung definieren" enabled
  bool Lagerknoepfe() const;      // the six support buttons enabled

  // ---- tables
  void Radioknopf(Tabellenart art);
  void PageControl2Change(int32_t aussparung);
  void Zellewaehlen(int32_t zeile, int32_t spalte);
  void Zelleaendern(const std::string& text);
  // A click into the number column selects the object of the row.
  void Nummernklick(int32_t zeile);
  // The head boxes over the wall table's "A" (anfang) and "E" cells.
  void Kopfhaken(int32_t zeile, bool anfang, bool an);
  void SpeedButton24Click();
  void SpeedButton26Click();
  void SpeedButton28Click();
  void SpeedButton29Click();
  void Timer2Timer();

  // ---- fields
  void Edit1Exit();
  void Edit2Exit();
  void Edit3Exit();
  void Edit4Exit();
  void Edit6Exit();

  // ---- pages, calculation and results
  void PageControl1Change(int32_t seite);
  void Berechnungstarten();
  void Button1Click();  // "Abbrechen"
  void Button5Click();  // "Pause" / "Weiter"
  void Ergebnisanzeigen();  // CheckBox10, "klein"/"groß", Shape146 with a result
  void SpeedButton30Click();  // "Ergebnis löschen"
  bool Ergebnisvorhanden() const;

  // ---- system commands
  void SpeedButton7Click() override;   // "System löschen"
  void SpeedButton25Click() override;  // "Schritt zurück"
  void SpeedButton100Click();          // origin to the slab's lower-left corner
  // "Speichern als CAD-Datei (*.kxz)" ("LE-System exportieren"): the system
  // layer alone, through the drawing export.
  void Button2Click();
  void Timer1Timer(const std::string& datum, const std::string& zeit);

  // ---- tool panel
  // "Drucker einrichten": the sheet takes the printer's page (210 × 297
  // without a printer); the width and height in mm of the printer's page.
  void Druckereinrichten(bool drucker, double breitemm, double hoehemm);
  // "Projektmanager": the partner's program beside this one; false (and the
  // message "Programm nicht gefunden") when it is not there.
  bool Projektmanager(const std::function<bool(const std::string& pfad)>& starten);
  // The remark lines of the report: 3 preliminary and 8 closing ones.
  static std::array<std::string, 11> Bemerkungen();
  static void Bemerkungenuebernehmen(const std::array<std::string, 11>& zeilen);

  // Rebuilds the tables and the input state from the drawing.
  void Tabellenneu();
  void Ergebnisverwerfen();

 protected:
  void nachsystemloeschen() override;

 private:
  void bildmalen();
  void bildloeschen();
  void bildzeichnen();
  void zoomnach(double alt);
  void slabsuchen();

  // what the XOR drawing shows now (to erase it by drawing it again)
  struct Xorbild {
    bool da = false;
    double x = 0, y = 0;
    int32_t modus = 0;
    bool band = false;
    double p1x = 0, p1y = 0;
    std::vector<std::array<double, 2>> puffer;
  } xor_;
  double einheitenfaktor_ = 0;
  std::string einheitentext_;
  uint8_t masseinheit_ = 0;
  int16_t zeichenlinienstil_ = 0;
  bool offen_ = false;  // between FormShow and FormClose
};

LEDialog& LEDialoglogik();

}  // namespace kv::tributary
