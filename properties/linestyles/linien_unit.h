#pragma once
// The line-style dialog "Linienstile": edits the 20 simple and 20 complex
// line patterns, renames them, loads and saves pattern files, writes the
// standard pattern file and chooses which line styles the main window's
// line-style combos offer. It owns the preview pictures of all patterns.
//
// This is the dialog's logic over plain control state; the window
// (linien_form.h) shows it and hands every user action to a handler here.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::properties {

class Tlinien_form {
 public:
  Tlinien_form();

  // ---- controls
  int32_t Seite = 0;  // PageControl1: 0 "Einfache Muster" (TabSheet1), 1 "Komplexe Muster" (TabSheet2)
  std::vector<std::string> ComboBox1;  // names of the simple patterns
  int32_t ComboBox1Index = 0;
  std::vector<std::string> namen;  // names of the complex patterns
  int32_t namenIndex = 0;
  std::array<std::string, 13> abstand{};  // [1..12] texts of the spacing edits ("Stift unten:", "Stift oben:")
  int32_t ComboBox2Index = 0;             // DXF choice: entry i stands for line style i + 1
  struct Kasten {
    bool Checked = false;
    bool Enabled = true;
  };
  std::array<Kasten, 121> CheckBox{};  // [1..120]: row s holds boxes 10s-9 .. 10s
  bool RadioButton1 = true;            // "Abschnittslänge abhängig von der Stiftbreite"
  bool RadioButton2 = false;           // "Abschnittslänge fest: "
  std::string FSpinEdit1;              // the fixed section length
  bool Button15Visible = true, Button16Visible = true;  // "Quarn an", "Quarn aus"
  std::vector<std::string> ListBox1;   // pictures of the offered styles
  std::vector<std::string> ListBox2;   // their codes as text

  // ---- pictures
  platform::Image LinienVorschau;                 // "Vorschau"
  std::map<int32_t, platform::Image> ExtraImage;  // by picture number 1..74
  std::array<platform::Image, 10> lsImage;        // [1..9] solid and the built-in dash patterns

  // ---- what the window supplies
  // The name dialog: caption, label, preset name; true when confirmed (the name cleaned).
  std::function<bool(const std::string& caption, const std::string& label, std::string& name)> namendialog;
  // File dialogs (title, filter, initial folder); true with the chosen file.
  std::function<bool(std::string& datei)> oeffnendialog;
  std::function<bool(std::string& datei)> speicherndialog;
  std::function<void()> schliessen;  // closes the window

  // ---- routines
  void RenderLines();
  void vorschauzeichnen(int32_t nummer);
  void setzemuster();
  void checkboxstatus();
  void abstaendezeigen(int32_t k);
  void abstaendeuebernehmen(int32_t k);
  // A small picture of one line style (the pictures of the style lists).
  static platform::Image stilbild(int32_t code, int32_t breite = 120, int32_t hoehe = 16);

  // ---- handlers
  void FormCreate();
  void FormShow();  // also on every activation
  void FormClose();
  // A user click on check box n (1..120): the box changes its tick, then the
  // column's handler runs.
  void CheckBoxKlick(int32_t n);
  void RadioButton1Click();
  void RadioButton2Click();
  void FSpinEdit1Change();
  void namenChange();
  void TabSheet1Show();
  void TabSheet2Show();
  void ComboBox1Change();
  void ComboBox2Change();
  void abstandExit(int32_t i);  // also the spin buttons
  void LinienVorschauPaint();
  void rename_btnClick();
  // `vomOK`: the sender is the OK button (only then "Linien2.dat" is written).
  void ok_buttonClick(bool vomOK);
  void ok_buttonClick(std::nullptr_t) { ok_buttonClick(false); }
  void Button2Click();  // cancel
  void Button1Click();  // "&Laden..."
  void Button4Click();  // "S&peichern..."
  void AlsStandard_BtnClick();
  void Button3Click();  // help
  void Button6Click();  // the offered styles into ListBox1 / ListBox2
  // Buttons 7..16 of "Verfügbare Linienstile".
  void auswahlknopf(int32_t knopf);

  bool Schliessflag() const { return schliessen_; }

  // Picture number of a preview number (complex k, simple 70 + k, extra 91..124); 0 for none.
  static int32_t bildnummer(int32_t vorschau);

 private:
  struct Sicherung {
    std::array<std::string, 40> namen;
    std::array<std::array<uint8_t, 13>, 21> flags{};
    std::array<std::array<double, 2>, 21> perioden{};
    std::array<std::array<double, 13>, 21> daten{};
  };
  void sichern();
  void zuruecksetzen();
  void spaltenklick(int32_t spalte, int32_t abschnitt);
  void kastensetzen(int32_t n, bool an);
  // The two radio buttons: the complex pattern's segment length fixed or not.
  void abschnittslaengewaehlen(bool fest);
  void vorschauaktiveseite();
  int32_t komplexes() const { return namenIndex + 1; }
  int32_t einfaches() const { return ComboBox1Index + 1; }

  Sicherung sicherung_;
  bool sperre_ = false;     // the dialog itself sets check boxes
  bool schliessen_ = false;  // "&OK" or "A&bbrechen" has run
};

// The dialog, once it is made (start-up).
inline Tlinien_form* linien_form = nullptr;

// The main window's "Aktueller Linienstil" combo changed: the current line
// style becomes the code of the chosen entry (from the dialog's list of
// offered codes) and the four line-style combos agree.
void ComboBox6Change();

}  // namespace kv::properties
