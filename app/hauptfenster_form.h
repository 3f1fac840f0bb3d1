#pragma once
// The Qt main window over the window logic `TFenster` (app/fenster.h): menu
// bar, tool bars, drawing area with rulers and scroll bars, status line, the
// hidden focus field "dummy" and the window's timers. It mirrors the controls
// of `TFenster::el` into its widgets, feeds mouse, key, window and timer
// events to the handlers of TFenster and installs the hooks of
// `Fensteransicht`. It holds no program logic of its own.
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/menues_form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QShortcut;
class QTimer;
class QToolBar;
class QToolButton;

namespace kv::platform {
class Image;
class PaintBox;
}

namespace kv::app {

class KoordinateneingabeForm;
class Farbleistenform;

// The Windows virtual-key code of a Qt key (keys of the numeric keypad by
// Qt::KeypadModifier); 0 for a key without one.
int32_t virtuelletaste(int qttaste, Qt::KeyboardModifiers modifikatoren);
// The shift set of a mouse or key event.
Shiftzustand shiftzustand(Qt::KeyboardModifiers modifikatoren, Qt::MouseButtons tasten, bool doppelklick = false);
// A menu shortcut as a Qt key sequence; empty when the text names no key.
QKeySequence tastenfolge(const std::string& kurzwahl);
// The picture of entry `eintrag` of the window's line-style boxes, as they
// show it; lists of line styles elsewhere show the styles the same way.
platform::Image linienstilboxbild(int32_t eintrag);

// Where the window's events go: the handlers of TFenster (set by the
// window's constructor; tests may route them elsewhere).
struct Ereignisziele {
  std::function<void(Maustaste, Shiftzustand, int32_t, int32_t)> mausunten, mausoben;
  std::function<void(Shiftzustand, int32_t, int32_t)> mausbewegung;
  std::function<void(int32_t& Key, Shiftzustand)> tasteunten, tasteoben;
  std::function<void(char32_t& Key)> tastegedrueckt;
  std::function<void()> malen;                        // ZeichenflaechePaint
  std::function<void(bool& CanClose)> schliessfrage;  // FormCloseQuery
  std::function<void()> schliessen;                   // FormClose
  std::function<void()> anzeigen;                     // FormShow
  std::function<void(bool aktiv)> formularaktiv;      // FormActivate / FormDeactivate
  std::function<void(bool aktiv)> anwendungaktiv;     // ApplicationActivate / AppDeactivate
};

class Hauptfenster : public QMainWindow {
 public:
  explicit Hauptfenster(TFenster& f, QWidget* parent = nullptr);
  ~Hauptfenster() override;

  Ereignisziele ziele;

  // Mirrors the controls, the caption, the scroll bars and the status line now.
  void abgleichen();
  // Runs what a click on the menu item or button of that name does.
  void befehlausfuehren(const std::string& name);
  // A button or menu item pressed by name from outside the window's own
  // events (Fensterdienste::knopfklick, which the window installs): its
  // command as a click runs it. A command that presses its own name again
  // reaches the units' handler of that name only.
  void knopfdruecken(const std::string& name);
  // Some command runs for that name (the window's own or a registered one).
  bool befehlvorhanden(const std::string& name) const { return hatbefehl(name); }
  // The visible tool-bar buttons and menu entries whose click reaches no
  // handler ("Knopf Name", "Menü Name"), for the wiring check.
  std::vector<std::string> ohnebefehl() const;

  // The widgets by component name (for the tests and the logic's hooks).
  QAction* aktion(const std::string& name) const;   // menu items, also the pop-up menus'
  QWidget* element(const std::string& name) const;  // tool-bar controls, "dummy", rulers, "Zeichenflaeche"
  platform::PaintBox& zeichenflaeche() { return *zeichenflaeche_; }
  QScrollBar* hscrollbar() const { return hscroll_; }
  QScrollBar* vscrollbar() const { return vscroll_; }
  QTimer* zeitgeber(const std::string& name) const;
  QShortcut* kurzwahl(const std::string& name) const;
  // The last pop-up menu shown (by the logic's context-menu hook) while it is open.
  QMenu* offeneskontextmenu() const { return kontextmenu_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void showEvent(QShowEvent* ereignis) override;
  void hideEvent(QHideEvent* ereignis) override;
  void changeEvent(QEvent* ereignis) override;
  void moveEvent(QMoveEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  TFenster& f_;
  std::map<std::string, std::function<void()>> befehle_;
  std::map<std::string, QAction*> aktionen_;
  std::map<std::string, QMenu*> menues_;
  std::map<std::string, QShortcut*> kurzwahlen_;
  std::map<std::string, QWidget*> elemente_;
  std::map<std::string, QAction*> leistenaktionen_;  // visibility of tool-bar widgets
  std::map<std::string, std::vector<std::string>> listen_;  // combo items as last shown
  std::map<std::string, QTimer*> zeitgeber_;
  std::map<std::string, QToolBar*> leisten_;
  platform::PaintBox* zeichenflaeche_ = nullptr;
  platform::PaintBox* linealoben_ = nullptr;
  platform::PaintBox* lineallinks_ = nullptr;
  QWidget* eckpanel_ = nullptr;
  QScrollBar* hscroll_ = nullptr;
  QScrollBar* vscroll_ = nullptr;
  QLabel* statuszeile_ = nullptr;
  QProgressBar* fortschritt_ = nullptr;
  QLabel* fortschrittstext_ = nullptr;          // "Label16": what the gauge counts
  QLabel* fehlertext_ = nullptr;                // "Label1": a fault of the text renderer
  QProgressBar* bitmapfortschritt_ = nullptr;  // "Fortschrittsanzeige": the bitmap operations' gauge
  // "Makro läuft..." with its abort button, and the macros' hint line.
  QWidget* makropanel_ = nullptr;
  QPushButton* makroabbruch_ = nullptr;
  QLabel* hintpanel_ = nullptr;
  QLineEdit* dummy_ = nullptr;
  KoordinateneingabeForm* koordinaten_ = nullptr;  // the coordinate-entry panel
  QTimer* abgleichtakt_ = nullptr;
  QMenu* kontextmenu_ = nullptr;
  uint64_t revision_ = ~uint64_t(0);
  size_t menuezeilen_ = 0;  // rows of the menu tables the menus were built from
  bool anwendungaktiv_ = false;
  bool geometriewirdgesetzt_ = false;
  platform::CursorId formularcursor_ = platform::crDefault;
  std::string bildschirmfoto_;  // KARTEVO_BILDSCHIRMFOTO: picture file, then quit
  bool bildschirmfotogeplant_ = false;
  // Hooks of core/dienste.h this window installed (and takes away again).
  bool schliessenhaken_ = false, wartecursorhaken_ = false, eckpanelhaken_ = false, undohaken_ = false;
  bool mausmeldunghaken_ = false;
  // The buttons pressed by name (Fensterdienste::knopfklick) whose command runs now.
  std::set<std::string> gedrueckteknoepfe_;
  // Set while the pending events are handled to drop the first mouse event
  // of the drawing area (mausmeldungverwerfen).
  bool mausverwerfen_ = false;
  // Where the drawing area stood in the window when last looked at.
  QPoint flaechenort_;
  bool flaechenortbekannt_ = false;
  bool flaechenortgeplant_ = false;  // a check of the area's place is queued
  // the colour column, gradient preview, pickers and fill side panels
  std::unique_ptr<Farbleistenform> farbleiste_;

  void befehleeinrichten();
  void menueaufbauen();
  void leistenaufbauen();
  void flaecheaufbauen();
  void statuszeileaufbauen();
  void zeitgebereinrichten();
  void ansichteinrichten();
  void dienstehakeneinrichten();
  void menueabgleichen();
  void menueergaenzen();  // items added to the menu tables after the menus were built
  void leistenabgleichen();
  void vieleckgruppeabgleichen();  // RadioGroup4 against the area panel's right part
  void kurzwahlabgleichen(const std::string& name, const core::Steuerelement& s);
  bool kurzwahlaktiv(const std::string& name) const;
  void scrollbalkenabgleichen();
  void statusabgleichen();
  void eckpanelabgleichen();
  void linealeabgleichen();
  void geometrieanwenden();
  void geometriemerken();
  void kontextmenuzeigen(const std::string& menue, int32_t x, int32_t y);
  // After a dialog or another window closed: the window active again, the
  // keys with the drawing area (after a message a typed-in field keeps them).
  void tastaturzurueck(bool meldung);
  void nachereignis();  // mirror the controls when they may have changed
  bool hatbefehl(const std::string& name) const;
  // Fensterdienste::knopfklick is the route this window installed.
  static bool eigeneknopfroute();
  void knopfrouteeinrichten();
  void knopfrouteentfernen();
  void bildschirmfotoaufnehmen();
  // Drawing-area and key events.
  bool mausereignis(QEvent* ereignis);
  // Drops at most one mouse event already waiting for the drawing area, so
  // that the click that opened a dialog is not handled again after it.
  void mausmeldungverwerfen();
  // Bars shown or hidden above or beside the drawing area move it in the
  // window: the view follows, so that the drawing stays where it is on the
  // screen, under the mouse.
  void flaechenortpruefen();
  bool textziehereignis(QEvent* ereignis);  // a text dragged onto the drawing area
  bool tastenereignis(QObject* objekt, QEvent* ereignis);
  // While a drawing is read or written (Dateivorgang, Ladevorgang) its
  // progress steps let window messages run: the user's input to the
  // program's windows is dropped then, except in a dialog the operation
  // opened (the load-abort question, a message).
  static bool dateivorgangsperre(QObject* objekt, QEvent* ereignis);
  // Tab and Shift+Tab in a number field of a bar: the caret goes to the
  // bar's next or previous number field; false when `feld` is none.
  bool leistenfeldweiter(QWidget* feld, bool vorwaerts);
};

// The program after the start-up of the units: makes the application object,
// the window logic (`Fenster`), runs its creation handler, shows the main
// window and runs the message loop; after the loop the destroy handler.
// Returns the loop's exit code. With KARTEVO_BILDSCHIRMFOTO set to a file
// name the window writes a PNG picture of itself there after its first
// repaint and ends the program.
int hauptfensterausfuehren(int argc, char** argv);

}  // namespace kv::app
