#pragma once
// The bracing core ("Dateneingabe Aussteiffungskern", ".s23") and its twin,
// the thin-walled cross-section ("Dateneingabe Dünnwandige Querschnitte",
// ".c13"): straight members with a thickness, entered singly (mode 2) or as a
// chain (mode 4), kept as lines whose pen 101..199 carries the thickness, and
// written as a node-and-member list whose nodes are the distinct member ends.
#include <cstdint>
#include <string>
#include <vector>

#include "structural/systemrahmen.h"

namespace kv::structural {

// What tells the two twins apart.
struct Knotenmodulart {
  double dickenfaktor;         // millimetres per unit of the thickness field (AK cm: 10, DQ mm: 1)
  std::string addiervorgabe;   // field text when it cannot be read at adding ("36,5", "1")
  double dickemin;             // leaving the field: below → mintext
  std::string mintext;
  std::string unlesbartext;    // leaving the field with no number ("36,5", "10")
  std::string feldvorgabe;     // the field's start text
  double flaechenfaktor;       // thickness x length x this (AK 100, DQ 1)
  int materialkennung;         // first value of the fixed material line (AK 3, DQ 1)
  int32_t* farbe;              // AKSystemfarbe, DQSystemfarbe
  int32_t farbvorgabe;
  std::vector<std::string> kopf;  // table header
};

// One member as the export reads it from the table.
struct Knotenglied {
  double xa, ya, xe, ye;
  std::string dicke;  // thickness text as listed
};

// The partner file of the node-and-member modules, line by line; shifts are
// subtracted from every node coordinate. Throws core::Konvertierungsfehler
// for a thickness text that is no number.
std::string knotendateitext(const std::vector<Knotenglied>& glieder, const Knotenmodulart& art, double verschiebung1,
                            double verschiebung2);

class TKnotendialog : public Systemrahmen {
 public:
  TKnotendialog(Modulbeschreibung beschreibung, Knotenmodulart art);
  std::string Edit1;  // thickness field
  int32_t Systemfarbe() const { return *art_.farbe; }

  void FormCreate();
  // "Wände definieren" / "Bleche definieren" (mode 2) and the chain (mode 4).
  void SpeedButton6Click() { modus(2); }
  void SpeedButton17Click() { modus(4); }
  void Edit1Exit();
  // "Farbe auswählen": the colour the dialog gave, or none (cancelled).
  void Shape1MouseDown(bool gewaehlt, int32_t farbe);
  void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) override;
  // The partner export; false when nothing was written.
  bool Button1Click();
  // The members of the table, read as numbers (throws Konvertierungsfehler).
  std::vector<Knotenglied> tabellenglieder() const;
  const Knotenmodulart& art() const { return art_; }

 protected:
  std::vector<std::string> tabellenkopf() const override { return art_.kopf; }
  void tabelleaufbauen(uint8_t ebene, uint8_t folie) override;

 private:
  void modus(int32_t m);
  void gliedhinzufuegen();
  void klick(Maustaste taste, int32_t X, int32_t Y);
  Knotenmodulart art_;
};

// The two dialogs, made once and kept.
TKnotendialog& AKDialog();
TKnotendialog& DQDialog();
Knotenmodulart akart();
Knotenmodulart dqart();

// The pen 101..199 that carries a thickness of `dicke` millimetres: the first
// one of that width or still free (width 0, which it then takes); 0 when all
// 99 carry other thicknesses.
int32_t dickenstift(double dicke);
// The pen of a line entry as stored (101..199 stay themselves).
int32_t linienstift(int32_t eintrag);

}  // namespace kv::structural
