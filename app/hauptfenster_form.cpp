#include "app/hauptfenster_form.h"
#include "app/verdrahtung.h"
#include "app/bildliste_form.h"
#include "app/knopfbilder.h"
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
#include "properties/linestyles/linien_unit.h"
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
#include <QWindow>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QPainter>
#include <QStyledItemDelegate>

#include <charconv>
#include <algorithm>
#include <cstring>
#include <vector>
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
#include "platform/fensterregeln.h"
#include "app/einstellungen_bemassung.h"
#include "core/objektdaten.h"
#include "properties/info/infodialoge.h"
#include "properties/texts/textbearbeiten.h"
#include "properties/texts/texteditor_form.h"
#include "platform/paintbox.h"
#include "platform/rastercanvas.h"
#include "platform/system.h"
#include "properties/linestyles/linienendenbild.h"
#include "render/renderer_dienste.h"
#include "render/textrenderer.h"
#include "snap/koordinateneingabe.h"
#include "snap/vermassung.h"
#include "app/schraffurdienste.h"
#include "files/zeichnungsdatei.h"
#include "properties/hatches/schraffureditor_form.h"
#include "properties/hatches/texturendialog_form.h"
#include "platform/qttext.h"
#include "core/sichttransformation.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "platform/zahlfeld.h"

// The build the About box names (set by the build, app/CMakeLists.txt).
#ifndef KV_BUILD
#define KV_BUILD "unbekannt"
#endif

namespace kv::app {

platform::Image linienstilboxbild(int32_t eintrag) {
  // Until the offered styles are applied, entry i is style i of the master list.
  const std::vector<std::string> keine;
  const auto& codes = properties::linien_form ? properties::linien_form->ListBox2 : keine;
  const int32_t code = codes.empty() || eintrag < 0 || size_t(eintrag) >= codes.size()
                           ? properties::linienstilcode(eintrag)
                           : std::atoi(codes[size_t(eintrag)].c_str());
  return properties::Tlinien_form::stilbild(code);
}

namespace {

// The pictures of the offered line styles in the "Aktueller Linienstil" combos.
void linienstilbilder(const std::string& name, QComboBox* c) {
  if (!properties::linien_form) return;
  // every list of line styles of the window shows the styles' pictures
  if (name != "ComboBox6" && name != "ComboBox7" && name != "ComboBox11" && name != "ComboBox20" &&
      name != "ComboBox13" && name != "ComboBox18" && name != "ComboBox30")
    return;
  const auto& codes = properties::linien_form->ListBox2;
  // Pictures only when the entries or the offered styles changed.
  static std::map<QComboBox*, std::pair<int, std::vector<std::string>>> gezeigt;
  auto& vorher = gezeigt[c];
  if (vorher.first == c->count() && vorher.second == codes) return;
  vorher = {c->count(), codes};
  c->setIconSize(QSize(120, 16));
  for (int i = 0; i < c->count() && (codes.empty() || size_t(i) < codes.size()); ++i) {
    const platform::Image bild = linienstilboxbild(i);
    c->setItemIcon(i, QIcon(QPixmap::fromImage(platform::imageView(bild).copy())));
  }
}

// The line-end lists show each end on a short line (start lists at its left
// end, end lists at its right end), drawn by the renderer's own line-end
// routine; the guide-line style list shows the five dash patterns in the
// guide-line colour.
void linienendenbilder(const std::string& name, QComboBox* c) {
  const bool anfang = name == "ComboBox27" || name == "ComboBox31";
  const bool hilfslinie = name == "ComboBox2";
  if (!anfang && name != "ComboBox28" && !hilfslinie) return;
  static std::map<QComboBox*, std::pair<int, int32_t>> gezeigt;
  auto& vorher = gezeigt[c];
  const int32_t farbe = hilfslinie ? global::Hilfslinienfarbe : 0;
  if (vorher.first == c->count() && vorher.second == farbe) return;
  vorher = {c->count(), farbe};
  const int32_t breite = hilfslinie ? properties::Hilfsstilbildbreite : properties::Linienendenbildbreite;
  c->setIconSize(QSize(breite, properties::Linienendenbildhoehe));
  for (int i = 0; i < c->count(); ++i) {
    const platform::Image bild = hilfslinie ? properties::hilfsstilbild(i, farbe) : properties::linienendenbild(i, anfang);
    c->setItemIcon(i, QIcon(QPixmap::fromImage(platform::imageView(bild).copy())));
  }
}

using platform::qt;

// Menu text: the caption, and the shortcut after a tab (Qt shows it in the
// shortcut column; the key itself is a QShortcut of the window, so that it
// also works for hidden items).
QString menuetext(const core::Steuerelement& s) {
  QString t = qt(s.Caption);
  if (!s.Shortcut.empty()) t += QLatin1Char('\t') + qt(s.Shortcut);
  return t;
}

Maustaste maustaste(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return Maustaste::mbLeft;
    case Qt::RightButton: return Maustaste::mbRight;
    case Qt::MiddleButton: return Maustaste::mbMiddle;
    default: return Maustaste::mbAndere;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Keys

int32_t virtuelletaste(int k, Qt::KeyboardModifiers mods) {
  return platform::virtualKeyCode(k, mods.testFlag(Qt::KeypadModifier));
}

Shiftzustand shiftzustand(Qt::KeyboardModifiers mods, Qt::MouseButtons tasten, bool doppelklick) {
  Shiftzustand s = 0;
  if (mods.testFlag(Qt::ShiftModifier)) s |= ssShift;
  if (mods.testFlag(Qt::AltModifier)) s |= ssAlt;
  if (mods.testFlag(Qt::ControlModifier)) s |= ssCtrl;
  if (tasten.testFlag(Qt::LeftButton)) s |= ssLeft;
  if (tasten.testFlag(Qt::RightButton)) s |= ssRight;
  if (tasten.testFlag(Qt::MiddleButton)) s |= ssMiddle;
  if (doppelklick) s |= ssDouble;
  return s;
}

QKeySequence tastenfolge(const std::string& kurzwahl) {
  Tastenkuerzel k;
  if (!tastenkuerzellesen(kurzwahl, k)) return QKeySequence();
  namespace vk = platform::vk;
  int taste = 0;
  if (k.taste >= vk::KEY_A && k.taste <= vk::KEY_A + 25)
    taste = Qt::Key_A + (k.taste - vk::KEY_A);
  else if (k.taste >= vk::KEY_0 && k.taste <= vk::KEY_0 + 9)
    taste = Qt::Key_0 + (k.taste - vk::KEY_0);
  else if (k.taste >= vk::F1 && k.taste <= vk::F1 + 23)
    taste = Qt::Key_F1 + (k.taste - vk::F1);
  else {
    static const std::map<int32_t, int> tasten = {
        {vk::HOME, Qt::Key_Home},       {vk::END, Qt::Key_End},       {vk::DELETE_, Qt::Key_Delete},
        {vk::INSERT, Qt::Key_Insert},   {vk::RETURN, Qt::Key_Return}, {vk::ESCAPE, Qt::Key_Escape},
        {vk::SPACE, Qt::Key_Space},     {vk::BACK, Qt::Key_Backspace}, {vk::PRIOR, Qt::Key_PageUp},
        {vk::NEXT, Qt::Key_PageDown},   {vk::TAB, Qt::Key_Tab},       {vk::LEFT, Qt::Key_Left},
        {vk::RIGHT, Qt::Key_Right},     {vk::UP, Qt::Key_Up},         {vk::DOWN, Qt::Key_Down},
        {0xBB, Qt::Key_Plus},           {0xBD, Qt::Key_Minus},        {0xBC, Qt::Key_Comma},
        {0xBE, Qt::Key_Period},
    };
    auto it = tasten.find(k.taste);
    if (it == tasten.end()) return QKeySequence();
    taste = it->second;
  }
  int mods = 0;
  if (k.strg) mods |= Qt::ControlModifier;
  if (k.umschalt) mods |= Qt::ShiftModifier;
  if (k.alt) mods |= Qt::AltModifier;
  return QKeySequence(mods | taste);
}

// ---------------------------------------------------------------------------
// Construction

Hauptfenster::Hauptfenster(TFenster& f, QWidget* parent) : QMainWindow(parent), f_(f) {
  setObjectName("Fenster");
  platform::installInputFilter();
  // the window keeps the size it is given and its views bar its scroll arrows
  platform::exemptFromWindowRules(this);
  steuerelementevorbelegen(f_.el);
  if (const char* foto = std::getenv("KARTEVO_BILDSCHIRMFOTO")) bildschirmfoto_ = foto;

  ziele.mausunten = [this](Maustaste b, Shiftzustand s, int32_t x, int32_t y) { f_.ZeichenflaecheMouseDown(b, s, x, y); };
  ziele.mausoben = [this](Maustaste b, Shiftzustand s, int32_t x, int32_t y) { f_.ZeichenflaecheMouseUp(b, s, x, y); };
  ziele.mausbewegung = [this](Shiftzustand s, int32_t x, int32_t y) { f_.ZeichenflaecheMouseMove(s, x, y); };
  ziele.tasteunten = [this](int32_t& k, Shiftzustand s) { f_.FormKeyDown(k, s); };
  ziele.tasteoben = [this](int32_t& k, Shiftzustand s) { f_.FormKeyUp(k, s); };
  ziele.tastegedrueckt = [this](char32_t& k) { f_.FormKeyPress(k); };
  ziele.schliessfrage = [this](bool& CanClose) { f_.FormCloseQuery(CanClose); };
  ziele.schliessen = [this] { f_.FormClose(); };
  ziele.malen = [this] { f_.ZeichenflaechePaint(); };
  ziele.anzeigen = [this] { f_.FormShow(); };
  ziele.formularaktiv = [this](bool aktiv) { aktiv ? f_.FormActivate() : f_.FormDeactivate(); };
  ziele.anwendungaktiv = [this](bool aktiv) { aktiv ? f_.ApplicationActivate() : f_.AppDeactivate(); };

  befehleeinrichten();
  // the commands add menu items of their own (the select-by-kind menus)
  steuerelementevorbelegen(f_.el);
  menueaufbauen();
  leistenaufbauen();
  flaecheaufbauen();
  statuszeileaufbauen();
  // The version and build labels: the About box reads them, the window does
  // not show them.
  f_.el("Versionsnummer").Caption = core::Programmversion;
  f_.el("Label91").Caption = std::string("Build ") + KV_BUILD;
  for (const char* name : {"Versionsnummer", "Label91"}) {
    auto* l = new QLabel(qt(f_.el(name).Caption), this);
    l->setObjectName(name);
    l->hide();
  }
  zeitgebereinrichten();
  ansichteinrichten();
  dienstehakeneinrichten();

  zeichenflaeche_->setAcceptDrops(true);
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState zustand) {
    const bool aktiv = zustand == Qt::ApplicationActive;
    if (aktiv == anwendungaktiv_) return;
    anwendungaktiv_ = aktiv;
    ziele.anwendungaktiv(aktiv);
    nachereignis();
  });
  anwendungaktiv_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  // What can be pasted is looked at again when the clipboard changes.
  if (QClipboard* ablage = QGuiApplication::clipboard())
    connect(ablage, &QClipboard::dataChanged, this, [this] { f_.befehlsstatusanfordern(); });

  // colour column, gradient preview, pointer pickers, hatch and texture lists
  farbleiste_ = std::make_unique<Farbleistenform>(
      *this, f_,
      [this](const std::string& name) -> QToolBar* {
        auto it = leisten_.find(name);
        return it == leisten_.end() ? nullptr : it->second;
      },
      [this](const std::string& name) { befehlausfuehren(name); }, [this] { nachereignis(); });
  for (const auto& [name, w] : farbleiste_->elemente()) elemente_[name] = w;
  // the symbol catalogue beside the drawing area, hidden until it is asked for
  if (fensteroptionsfelder.katalogaufbauen) fensteroptionsfelder.katalogaufbauen();

  // Controls changed outside an event of this window (timers of other
  // units, dialogs): mirror them shortly after.
  abgleichtakt_ = new QTimer(this);
  abgleichtakt_->setInterval(50);
  connect(abgleichtakt_, &QTimer::timeout, this, [this] { nachereignis(); });
  abgleichtakt_->start();

  // the window's smallest size, the hooks of the tool-group bar and the frame
  setMinimumSize(Mindestbreite, Mindesthoehe);
  formresize = [this] { abgleichen(); };
  fensterbefehl = [this](const std::string& name) { befehlausfuehren(name); };
  linealumschalten = [this] { befehlausfuehren("Lineal1"); };
  formularcursorsetzen = [this](platform::CursorId c) {
    formularcursor_ = c;
    if (c == platform::crDefault)
      unsetCursor();
    else
      setCursor(platform::toQCursor(c));
  };

  // The repaint of the drawing area repaints the visible tool panels and the
  // main tool bar.
  core::fensterdienste().refreshpanels = [this] {
    for (const std::string& panel : refreshpanels(f_.el))
      for (auto& [name, balken] : leisten_)
        if (balken && balken->isVisible() && (name == panel || leistenpanel(name) == panel)) balken->update();
  };

  geometrieanwenden();
  abgleichen();
  dummy_->setFocus();
}

Hauptfenster::~Hauptfenster() {
  ebenendiensteentfernen();
  qApp->removeEventFilter(this);
  for (auto& [name, zg] : f_.zeitgeber()) zg->geaendert = nullptr;
  f_.ansicht = Fensteransicht{};
  f_.zoom.spiegeln = nullptr;
  f_.zoom.mausposition = nullptr;
  f_.zoom.mausversetzen = nullptr;
  f_.lineale = Lineale{};
  f_.zeichenflaecheanbinden(nullptr, f_.ClientWidth(), f_.ClientHeight());
  render::fortschrittgeaendert = nullptr;
  render::zeichenpufferzeigen = nullptr;
  render::label1geaendert = nullptr;
  if (schliessenhaken_) core::hauptfensterschliessen = nullptr;
  if (wartecursorhaken_) core::wartecursor = nullptr;
  if (eckpanelhaken_) core::eckpanelgeaendert = nullptr;
  if (undohaken_) core::undoschaltergeaendert = nullptr;
  knopfrouteentfernen();
  if (mausmeldunghaken_) properties::infobearbeitung().mausmeldungenverwerfen = nullptr;
  formresize = nullptr;
  core::fensterdienste().refreshpanels = nullptr;
  fensterbefehl = nullptr;
  linealumschalten = nullptr;
  formularcursorsetzen = nullptr;
}

void Hauptfenster::menueaufbauen() {
  // Submenus first, so that every item finds its parent's menu.
  std::function<void(const std::string&, QMenu*)> fuellen = [&](const std::string& eltern, QMenu* menue) {
    for (const Menueeintrag* e : menueeintraege(eltern)) {
      QAction* a = nullptr;
      if (e->caption == "-") {
        a = menue->addSeparator();
      } else if (hatuntermenue(e->name)) {
        QMenu* unter = menue->addMenu(qt(e->caption));
        unter->setObjectName(qt(e->name));
        menues_[e->name] = unter;
        a = unter->menuAction();
        fuellen(e->name, unter);
      } else {
        a = menue->addAction(qt(e->caption));
        const std::string name = e->name;
        connect(a, &QAction::triggered, this, [this, name] { befehlausfuehren(name); });
      }
      a->setObjectName(qt(e->name));
      aktionen_[e->name] = a;
    }
  };
  for (const Menueeintrag* e : menueeintraege("")) {
    QMenu* menue = menuBar()->addMenu(qt(e->caption));
    menue->setObjectName(qt(e->name));
    menue->menuAction()->setObjectName(qt(e->name));
    menues_[e->name] = menue;
    aktionen_[e->name] = menue->menuAction();
    fuellen(e->name, menue);
  }
  menuezeilen_ = menuebaum().size();
  // The pop-up menus' items exist as actions too; the menu is built when it pops up.
  for (const char* popup : {"Kontextmenu", "Kontextmenu2"}) {
    for (const Menueeintrag* e : menueeintraege(popup)) {
      // a separator carries no text: a menu would draw it beside the line
      const bool trenner = e->caption == "-";
      auto* a = new QAction(trenner ? QString() : qt(e->caption), this);
      a->setObjectName(qt(e->name));
      a->setSeparator(trenner);
      const std::string name = e->name;
      // a chosen command: the next click on the drawing area is handled normally
      if (!a->isSeparator())
        connect(a, &QAction::triggered, this, [this, name] {
          global::Kontextmenuklick = 0;
          befehlausfuehren(name);
        });
      aktionen_[e->name] = a;
    }
  }
}

// ---------------------------------------------------------------------------
// Mirroring

void Hauptfenster::nachereignis() {
  // A repaint frame belongs to the command that set it: one its own repaint
  // did not take is dropped once the event is done, so that a later
  // repaint of another command draws all it changed.
  if (global::Neuzeichnenaktiv == 0) global::Rahmensichtbar = 0;
  if (f_.el.revision() != revision_) abgleichen();
}

void Hauptfenster::abgleichen() {
  revision_ = f_.el.revision();
  menueabgleichen();
  leistenabgleichen();
  linealeabgleichen();
  scrollbalkenabgleichen();
  statusabgleichen();
  eckpanelabgleichen();
  if (koordinaten_) koordinaten_->abgleichen();
  if (farbleiste_) farbleiste_->abgleichen();
  if (!f_.Caption.empty() && windowTitle() != qt(f_.Caption)) setWindowTitle(qt(f_.Caption));
  if (menuBar()->isVisible() != f_.Vektorgrafikmenu && isVisible()) menuBar()->setVisible(f_.Vektorgrafikmenu);
  // Reading the controls counts as a change for el; take the state after it.
  revision_ = f_.el.revision();
}

void Hauptfenster::menueergaenzen() {
  // Rows made at run time (the user menus) go below their parent menu.
  const auto& baum = menuebaum();
  for (size_t n = menuezeilen_; n < baum.size(); ++n) {
    const Menueeintrag e = baum[n];
    if (aktionen_.count(e.name)) continue;
    // the item's caption and state, also when the logic touched it before it came
    steuerelementvorbelegen(f_.el, e);
    auto eltern = menues_.find(e.eltern);
    if (eltern == menues_.end()) continue;  // a parent that is no menu takes no items
    QMenu* menue = eltern->second;
    QAction* a = nullptr;
    if (e.caption == "-") {
      a = menue->addSeparator();
    } else if (hatuntermenue(e.name)) {
      QMenu* unter = menue->addMenu(qt(e.caption));
      unter->setObjectName(qt(e.name));
      menues_[e.name] = unter;
      a = unter->menuAction();
    } else {
      a = menue->addAction(qt(e.caption));
      const std::string name = e.name;
      connect(a, &QAction::triggered, this, [this, name] { befehlausfuehren(name); });
    }
    a->setObjectName(qt(e.name));
    aktionen_[e.name] = a;
  }
  menuezeilen_ = baum.size();
}

void Hauptfenster::menueabgleichen() {
  if (menuebaum().size() != menuezeilen_) menueergaenzen();
  for (auto& [name, a] : aktionen_) {
    const core::Steuerelement* s = f_.el.finden(name);
    if (!s) continue;
    if (a->isVisible() != s->Visible) a->setVisible(s->Visible);
    if (a->isEnabled() != s->Enabled) a->setEnabled(s->Enabled);
    if (!a->isSeparator()) {
      const QString text = menuetext(*s);
      if (a->text() != text) a->setText(text);
      if (!a->menu()) {
        if (a->isCheckable() != s->Checked) a->setCheckable(s->Checked);
        if (s->Checked && !a->isChecked()) a->setChecked(true);
      }
    }
    kurzwahlabgleichen(name, *s);
  }
}

namespace {

// "Zeichnung speichern" is disabled while the drawing has no name; its key
// then asks for one, as the command does (Strg+S on a new drawing saves it).
bool gesperrtwirksam(const std::string& name) { return name == "Sichern1"; }

}  // namespace

// The shortcut of an item works while the item and the menus above it are
// enabled and someone runs its command, also when the item (or its menu) is
// hidden.
bool Hauptfenster::kurzwahlaktiv(const std::string& name) const {
  const core::Steuerelement* s = f_.el.finden(name);
  if (!s || (!s->Enabled && !gesperrtwirksam(name)) || !hatbefehl(name)) return false;
  const Menueeintrag* e = menueeintrag(name);
  for (int tiefe = 0; e && !e->eltern.empty() && tiefe < 16; ++tiefe) {
    const core::Steuerelement* eltern = f_.el.finden(e->eltern);
    if (eltern && !eltern->Enabled) return false;
    e = menueeintrag(e->eltern);
  }
  return true;
}

void Hauptfenster::kurzwahlabgleichen(const std::string& name, const core::Steuerelement& s) {
  auto it = kurzwahlen_.find(name);
  if (s.Shortcut.empty()) {
    if (it != kurzwahlen_.end()) it->second->setEnabled(false), it->second->setKey(QKeySequence());
    return;
  }
  const QKeySequence folge = tastenfolge(s.Shortcut);
  if (folge.isEmpty()) return;
  // Return and the number block's Enter are one key to the program
  QList<QKeySequence> folgen{folge};
  if (folge[0].key() == Qt::Key_Return) folgen.append(QKeySequence(folge[0].keyboardModifiers() | Qt::Key_Enter));
  if (it == kurzwahlen_.end()) {
    auto* k = new QShortcut(folge, this);
    k->setObjectName(qt(name));
    k->setContext(Qt::WindowShortcut);
    connect(k, &QShortcut::activated, this, [this, name] {
      if (kurzwahlaktiv(name)) befehlausfuehren(name);
    });
    it = kurzwahlen_.emplace(name, k).first;
  }
  QShortcut* k = it->second;
  if (k->keys() != folgen) k->setKeys(folgen);
  const bool aktiv = kurzwahlaktiv(name);
  if (k->isEnabled() != aktiv) k->setEnabled(aktiv);
}

void Hauptfenster::leistenabgleichen() {
  // one tool panel at a time: a bar shows while its panel does
  bool gewechselt = false;
  for (auto& [leiste, balken] : leisten_) {
    const std::string panel = leistenpanel(leiste);
    if (panel.empty() || !balken) continue;
    const core::Steuerelement* p = f_.el.finden(panel);
    const bool sichtbar = p && p->Visible;
    if (balken->isVisibleTo(this) == sichtbar) continue;
    balken->setVisible(sichtbar);
    gewechselt = true;
  }
  // the drawing area may have changed its size once the bars are laid out
  if (gewechselt && isVisible()) QTimer::singleShot(0, this, [this] { f_.Figurzeichnen(); });
  for (const Leistenelement& e : leistenelemente()) {
    const core::Steuerelement* s = f_.el.finden(e.name);
    if (!s) continue;
    QWidget* w = elemente_[e.name];
    QAction* sichtbar = leistenaktionen_[e.name];
    const bool zeigen = elementsichtbar(f_.el, e.name);  // also its option panel must show
    if (sichtbar->isVisible() != zeigen) sichtbar->setVisible(zeigen);
    const bool aktiv = s->Enabled && leistefreigegeben(f_.el, e.leiste, e.name);
    if (w->isEnabled() != aktiv) w->setEnabled(aktiv);
    const QString hinweis = qt(s->Hint.empty() ? std::string(e.text) : s->Hint);
    if (w->toolTip() != hinweis) w->setToolTip(hinweis);
    QSignalBlocker sperre(w);
    if (auto* k = qobject_cast<QToolButton*>(w)) {
      // the picture follows the image index (mode item, marker shape, pipette)
      const std::string bild = knopfbilddatei(e.name, s->ImageIndex);
      if (k->property("bild").toString() != QString::fromStdString(bild)) knopfbildsetzen(k, bild);
      if (k->isCheckable() && k->isChecked() != s->Down) k->setChecked(s->Down);
      if (!k->isCheckable()) k->setDown(s->Down);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      std::vector<std::string>& bisher = listen_[e.name];
      if (bisher != s->Items) {
        c->clear();
        // the typed values of an editable list are numbers, shown with the comma
        for (const auto& t : s->Items) c->addItem(c->isEditable() ? platform::kommatext(qt(t)) : qt(t));
        bisher = s->Items;
      }
      linienstilbilder(e.name, c);
      linienendenbilder(e.name, c);
      if (c->currentIndex() != s->ItemIndex) c->setCurrentIndex(s->ItemIndex);
      if (c->isEditable() && !c->lineEdit()->hasFocus() && core::zahleingabe(c->currentText().toStdString()) != s->Text)
        c->setEditText(qt(s->Text));
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
      k->setTristate(s->AllowGrayed);
      const Qt::CheckState zustand = s->AllowGrayed && s->State == 2 ? Qt::PartiallyChecked
                                     : s->Checked                    ? Qt::Checked
                                                                     : Qt::Unchecked;
      if (k->checkState() != zustand) k->setCheckState(zustand);
      if (!s->Caption.empty() && k->text() != qt(s->Caption)) k->setText(qt(s->Caption));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      // a read-out label shows its text, the others their caption
      const std::string& t = s->Text.empty() ? s->Caption : s->Text;
      if (!t.empty() && l->text() != qt(t)) l->setText(qt(t));
    } else if (auto* r = e.art == Leistenart::Regler ? w->findChild<QSlider*>() : nullptr) {
      QSignalBlocker reglersperre(r);
      if (r->value() != s->Position) r->setValue(s->Position);
    } else if (auto* z = qobject_cast<QDoubleSpinBox*>(w)) {
      const Feldgrenzen bereich = feldbereich(e.name);
      if ((bereich.unten != 0 || bereich.oben != 0) && (z->minimum() != bereich.unten || z->maximum() != bereich.oben))
        z->setRange(bereich.unten, bereich.oben);
      // the logic's text, with either separator, whatever the C library's locale says
      std::string t = s->Text;
      for (char& c : t)
        if (c == ',') c = '.';
      const size_t anfang = t.find_first_not_of(" +");
      double wert = 0;
      if (anfang != std::string::npos) std::from_chars(t.data() + anfang, t.data() + t.size(), wert);
      if (!s->Text.empty() && z->value() != wert) z->setValue(wert);
    }
  }
  vieleckgruppeabgleichen();
}

void Hauptfenster::vieleckgruppeabgleichen() {
  static const std::string flaechenleiste = "ToolBar7_flaechen";
  auto it = leisten_.find(flaechenleiste);
  QToolBar* leiste = it == leisten_.end() ? nullptr : it->second;
  if (!leiste || !leiste->isVisibleTo(this) || !leiste->layout()) return;
  // The bar lays its visible controls out in a row, each at its size and
  // the bar's spacing apart; the right part is what follows the group,
  // standing against the bar's right edge.
  const int abstand = leiste->layout()->spacing();
  const QMargins rand = leiste->layout()->contentsMargins();
  int32_t links = rand.left(), gruppelinks = -1, gruppebreite = 0, rechterteil = 0;
  for (const Leistenelement* element : leistenfolge()) {
    const Leistenelement& e = *element;
    if (e.leiste != flaechenleiste) continue;
    const std::string name = e.name;
    auto gefunden = elemente_.find(name);
    QWidget* w = gefunden == elemente_.end() ? nullptr : gefunden->second;
    if (!w) continue;
    const int breite = w->sizeHint().width();
    if (name == "RadioGroup4") {
      gruppelinks = links;
      gruppebreite = breite;
    } else if (elementsichtbar(f_.el, name)) {
      if (gruppelinks < 0)
        links += breite + abstand;
      else
        rechterteil += breite + abstand;
    }
  }
  if (gruppelinks < 0) return;
  const int32_t rechterteillinks = leiste->width() - rand.right() - rechterteil;
  if (vieleckgruppeplatzieren(f_.el, gruppelinks, gruppebreite, rechterteillinks, global::Funktionscode)) {
    auto a = leistenaktionen_.find("RadioGroup4");
    if (a != leistenaktionen_.end() && a->second) a->second->setVisible(elementsichtbar(f_.el, "RadioGroup4"));
  }
}

void Hauptfenster::linealeabgleichen() {
  const core::Steuerelement* oben = f_.el.finden("linealobenpanel");
  const core::Steuerelement* links = f_.el.finden("lineallinkspanel");
  const bool obensichtbar = oben ? oben->Visible : global::Linealanzeige == 1;
  // the left ruler's paint box shows while its panel shows and it is not hidden itself
  const core::Steuerelement* linksbild = f_.el.finden("Lineallinks");
  const bool linkssichtbar =
      (links ? links->Visible : global::Linealanzeige == 1) && (!linksbild || linksbild->Visible);
  if (linealoben_->isVisibleTo(this) != obensichtbar) linealoben_->setVisible(obensichtbar);
  if (lineallinks_->isVisibleTo(this) != linkssichtbar) lineallinks_->setVisible(linkssichtbar);
  const bool eck = obensichtbar || linkssichtbar;
  if (eckpanel_->isVisibleTo(this) != eck) eckpanel_->setVisible(eck);

  Lineale& l = f_.lineale;
  l.oben = obensichtbar ? &linealoben_->canvas() : nullptr;
  l.obenbreite = linealoben_->width();
  l.obenhoehe = linealoben_->height();
  l.obenversatz = zeichenflaeche_->x() - linealoben_->x();
  l.links = linkssichtbar ? &lineallinks_->canvas() : nullptr;
  l.linksbreite = lineallinks_->width();
  l.linkshoehe = lineallinks_->height();
  l.linksversatz = zeichenflaeche_->y() - lineallinks_->y();
}

void Hauptfenster::scrollbalkenabgleichen() {
  const Scrollbalken* balken[2] = {&f_.zoom.hscrollbar, &f_.zoom.vscrollbar};
  QScrollBar* widgets[2] = {hscroll_, vscroll_};
  for (int i = 0; i < 2; ++i) {
    const Scrollbalken& b = *balken[i];
    QScrollBar* w = widgets[i];
    QSignalBlocker sperre(w);
    const int hoechst = std::max(b.Min, b.Max);
    if (w->minimum() != b.Min || w->maximum() != hoechst) w->setRange(b.Min, hoechst);
    w->setPageStep(std::max(1, b.PageSize));
    w->setSingleStep(std::max(1, b.SmallChange));
    if (w->value() != b.Position) w->setValue(b.Position);
  }
}

void Hauptfenster::statusabgleichen() {
  const QString text = qt(render::statusanzeige);
  if (statuszeile_->text() != text) statuszeile_->setText(text);
  const auto& g = render::Fortschrittsanzeige2;
  if (fortschritt_->isVisibleTo(this) != g.Visible) fortschritt_->setVisible(g.Visible);
  if (fortschritt_->value() != g.Position) fortschritt_->setValue(std::clamp(g.Position, 0, 100));
  if (const core::Steuerelement* g2 = f_.el.finden("Fortschrittsanzeige")) {
    if (bitmapfortschritt_->isVisibleTo(this) != g2->Visible) bitmapfortschritt_->setVisible(g2->Visible);
    if (bitmapfortschritt_->value() != g2->Position) bitmapfortschritt_->setValue(std::clamp(g2->Position, 0, 100));
  }
  if (const core::Steuerelement* l = f_.el.finden("Label16")) {
    if (fortschrittstext_->text() != qt(l->Caption)) fortschrittstext_->setText(qt(l->Caption));
    if (fortschrittstext_->isVisibleTo(this) != l->Visible) fortschrittstext_->setVisible(l->Visible);
  }
  if (const core::Steuerelement* m = f_.el.finden("Makropanel"); m && makropanel_->isVisibleTo(this) != m->Visible)
    makropanel_->setVisible(m->Visible);
  if (const core::Steuerelement* k = f_.el.finden("MakroAbbruchbutton"); k && makroabbruch_->isEnabled() != k->Enabled)
    makroabbruch_->setEnabled(k->Enabled);
  if (const core::Steuerelement* h = f_.el.finden("Hintpanel")) {
    if (hintpanel_->text() != qt(h->Caption)) hintpanel_->setText(qt(h->Caption));
    if (hintpanel_->isVisibleTo(this) != h->Visible) hintpanel_->setVisible(h->Visible);
  }
  for (const char* name : {"Panel1", "Panel24"}) {
    const auto it = elemente_.find(name);
    const core::Steuerelement* s = f_.el.finden(name);
    if (it == elemente_.end() || !s) continue;
    if (auto* k = qobject_cast<QToolButton*>(it->second); k && k->text() != qt(s->Caption))
      k->setText(qt(s->Caption));
  }
}

void Hauptfenster::eckpanelabgleichen() {
  QPalette p = eckpanel_->palette();
  const int32_t c = core::Eckpanel.Color;
  const QColor farbe = c > 0 ? QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)
                             : QApplication::palette().color(QPalette::Button);
  if (p.color(QPalette::Window) != farbe) {
    p.setColor(QPalette::Window, farbe);
    eckpanel_->setPalette(p);
  }
  const QString hinweis = qt(core::Eckpanel.Hint);
  if (eckpanel_->toolTip() != hinweis) eckpanel_->setToolTip(hinweis);
}

// ---------------------------------------------------------------------------
// Window state

void Hauptfenster::geometrieanwenden() {
  geometriewirdgesetzt_ = true;
  if (f_.Maximiert) {
    setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    setWindowState(windowState() & ~Qt::WindowMaximized);
    move(f_.Left, f_.Top);
    if (f_.Width > 0 && f_.Height > 0) resize(f_.Width, f_.Height);
  }
  geometriewirdgesetzt_ = false;
}

void Hauptfenster::geometriemerken() {
  if (geometriewirdgesetzt_ || !isVisible()) return;
  f_.Maximiert = isMaximized();
  if (f_.Maximiert || isMinimized()) return;
  f_.Left = x();
  f_.Top = y();
  f_.Width = width();
  f_.Height = height();
}

void Hauptfenster::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  geometriemerken();
}

void Hauptfenster::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  geometriemerken();
  // the snap bar's separators follow the window's height with its frame
  // (taken from the frame's margins: the frame geometry may still be the old
  // one); the bars follow once this change of size is done
  const QMargins rahmen = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  if (fangleistentrenner(f_.el, e->size().height() + rahmen.top() + rahmen.bottom()))
    QTimer::singleShot(0, this, [this] { leistenabgleichen(); });
  // the area panel's polygon group gives way to its right part at the bar's new width
  QTimer::singleShot(0, this, [this] { vieleckgruppeabgleichen(); });
}

void Hauptfenster::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (e->spontaneous()) return;
  f_.Visible = true;
  ziele.anzeigen();
  nachereignis();
}

void Hauptfenster::hideEvent(QHideEvent* e) {
  QMainWindow::hideEvent(e);
  if (!e->spontaneous()) f_.Visible = false;
}

void Hauptfenster::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    ziele.formularaktiv(isActiveWindow());
    nachereignis();
  } else if (e->type() == QEvent::WindowStateChange) {
    geometriemerken();
  }
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
  // not in the middle of reading or writing the drawing
  if (global::Dateivorgang != 0 || global::Ladevorgang != 0) {
    e->ignore();
    return;
  }
  bool CanClose = true;
  ziele.schliessfrage(CanClose);
  if (!CanClose) {
    e->ignore();
    nachereignis();
    return;
  }
  ziele.schliessen();
  e->accept();
}

void Hauptfenster::tastaturzurueck(bool meldung) {
  if (!isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  // another window of the program still open and active keeps the keys
  if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv != this && aktiv->isVisible()) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible() && w->isModal()) return;
  // Asked for even when the window counts as active: the window system may
  // still be handing the keyboard to the dialog that has just closed.
  activateWindow();
  // A field of the window that takes typed input keeps the caret after a
  // message (its own, on a value it was given); after a dialog, a file
  // dialog or an import the drawing area has the keyboard again.
  const QWidget* fokus = focusWidget();
  const bool eingabe = meldung && fokus && fokus != dummy_ &&
                       (qobject_cast<const QLineEdit*>(fokus) || qobject_cast<const QAbstractSpinBox*>(fokus) ||
                        qobject_cast<const QComboBox*>(fokus)) &&
                       fokus->isVisible();
  if (!eingabe) dummy_->setFocus(Qt::OtherFocusReason);
}

void Hauptfenster::kontextmenuzeigen(const std::string& name, int32_t x, int32_t y) {
  QMenu menue(this);
  menue.setObjectName(qt(name));
  for (const Menueeintrag* e : menueeintraege(name)) {
    QAction* a = aktionen_[e->name];
    if (!a) continue;
    menue.addAction(a);
  }
  menueabgleichen();
  kontextmenu_ = &menue;
  menue.exec(QPoint(x, y));
  kontextmenu_ = nullptr;
}

QAction* Hauptfenster::aktion(const std::string& name) const {
  auto it = aktionen_.find(name);
  return it == aktionen_.end() ? nullptr : it->second;
}

QWidget* Hauptfenster::element(const std::string& name) const {
  auto it = elemente_.find(name);
  return it == elemente_.end() ? nullptr : it->second;
}

QTimer* Hauptfenster::zeitgeber(const std::string& name) const {
  auto it = zeitgeber_.find(name);
  return it == zeitgeber_.end() ? nullptr : it->second;
}

QShortcut* Hauptfenster::kurzwahl(const std::string& name) const {
  auto it = kurzwahlen_.find(name);
  return it == kurzwahlen_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// Events

bool Hauptfenster::dateivorgangsperre(QObject* objekt, QEvent* e) {
  if (global::Dateivorgang == 0 && global::Ladevorgang == 0) return false;
  switch (e->type()) {
    case QEvent::Shortcut:  // to the actions and shortcuts, which are no widgets
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:  // (a release only clears the modifier flags)
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      break;
    default:
      return false;
  }
  // Only the widgets: the program's key table sees the keys at their window
  // first, so that the reader learns of an Esc.
  auto* w = qobject_cast<QWidget*>(objekt);
  if (!w) return false;
  QWidget* modal = QApplication::activeModalWidget();
  return !(modal && (w == modal || modal->isAncestorOf(w)));
}

bool Hauptfenster::eventFilter(QObject* objekt, QEvent* e) {
  if (dateivorgangsperre(objekt, e)) return true;
  // The view follows a moved drawing area once the layout is done: a move
  // arrives in the middle of showing or hiding a bar, when the window must
  // not be painted yet.
  if (e->type() == QEvent::Move && (objekt == zeichenflaeche_ || objekt == centralWidget()) &&
      !flaechenortgeplant_) {
    flaechenortgeplant_ = true;
    QTimer::singleShot(0, this, [this] {
      flaechenortgeplant_ = false;
      flaechenortpruefen();
    });
  }
  if (objekt == zeichenflaeche_) {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::DragLeave:
        return textziehereignis(e);
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        if (mausverwerfen_) {
          mausverwerfen_ = false;
          return true;
        }
        return mausereignis(e);
      case QEvent::Wheel:
        if (mausverwerfen_) {
          mausverwerfen_ = false;
          return true;
        }
        return false;
      default:
        return false;
    }
  }
  switch (e->type()) {
    case QEvent::Hide:
      // A dialog or another window of the program closed (an import's file
      // dialog, a message): the main window takes the keyboard back and
      // gives it to the drawing area, without a click into it.
      if (auto* w = qobject_cast<QWidget*>(objekt); w && w != this && w->isWindow() && !e->spontaneous() &&
                                                     (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window))
        QTimer::singleShot(0, this, [this, meldung = qobject_cast<QMessageBox*>(w) != nullptr] {
          tastaturzurueck(meldung);
        });
      return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // a numeric option field: its value is kept on entry and taken on exit;
      // any other number field of the bars only takes the Del key while it
      // has the caret (its changes run as they are typed)
      if (auto* w = qobject_cast<QDoubleSpinBox*>(objekt); w && w->window() == this) {
        const std::string name = w->objectName().toStdString();
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        const bool voruebergehend = grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
        if (istoptionsfeld(name)) {
          if (e->type() == QEvent::FocusIn)
            zahlfeldbetreten(name);
          else
            zahlfeldverlassen(f_.el, name);
          nachereignis();
        } else if (!voruebergehend && leistenaktionen_.count(name)) {
          if (e->type() == QEvent::FocusIn)
            FSpinEdit1Enter(name);
          else
            shortcutsein();
          nachereignis();
        }
      }
      // The hidden focus field gives the focus back to the coordinate panel.
      if (e->type() == QEvent::FocusOut && objekt == dummy_ &&
          static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
          static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // (a field of another control that takes typed input keeps it)
        const QWidget* neu = QApplication::focusWidget();
        const bool eingabe = qobject_cast<const QLineEdit*>(neu) || qobject_cast<const QAbstractSpinBox*>(neu) ||
                             qobject_cast<const QComboBox*>(neu);
        const std::string feld = eingabe ? std::string() : dummyExit(f_.el);
        if (!feld.empty() && koordinaten_)
          if (auto* w = koordinaten_->findChild<QWidget*>(qt(feld)))
            QTimer::singleShot(0, w, [w] { w->setFocus(); });
      }
      return false;
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
      // Over the rulers, the coordinate panel, the snap bar and the main tool
      // bar the command states are brought up to date 100 ms later.
      for (auto* w = qobject_cast<QWidget*>(objekt); w; w = w->parentWidget()) {
        const auto leiste = [this, w](const char* name) {
          const auto it = leisten_.find(name);
          return it != leisten_.end() && it->second == w;
        };
        // the group bar and the main tool bar: the pointer left the drawing area
        if (leiste("Panel21")) {
          Panel21MouseMove(f_.Timer6);
          break;
        }
        if (leiste("Panel3")) {
          Panel3MouseMove(f_.Timer6);
          break;
        }
        if (w == linealoben_ || w == lineallinks_ || w == koordinaten_ || leiste("Fangen")) {
          f_.Timer6.setEnabled(true);
          global::Befehlsstatusfaellig = 1;
          break;
        }
      }
      return false;
    case QEvent::Leave:
      // the mouse left the window: the cursor is no longer kept in the drawing area
      if (objekt == this) f_.cursorclip(0);
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return tastenereignis(objekt, e);
    case QEvent::ShortcutOverride:
      // The focus field does not keep keys from the menu shortcuts.
      if (objekt == dummy_) {
        e->ignore();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// A text dragged onto the drawing area goes to the text drop target.
bool Hauptfenster::textziehereignis(QEvent* e) {
  const Textziehziel& z = textziehziel();
  if (e->type() == QEvent::DragLeave) {
    if (z.verlassen) z.verlassen();
    nachereignis();
    return true;
  }
  auto* d = static_cast<QDropEvent*>(e);
  const QPoint p = d->position().toPoint();
  uint8_t shift = ssLeft;
  const Qt::KeyboardModifiers m = d->modifiers();
  if (m & Qt::ShiftModifier) shift |= ssShift;
  if (m & Qt::ControlModifier) shift |= ssCtrl;
  if (m & Qt::AltModifier) shift |= ssAlt;
  if (e->type() == QEvent::DragEnter) {
    const bool text = d->mimeData() && d->mimeData()->hasText();
    if (text && z.eintreten && z.eintreten(d->mimeData()->text().toStdString()))
      d->acceptProposedAction();
    else
      d->ignore();
    return true;
  }
  if (e->type() == QEvent::DragMove) {
    if (z.bewegen) z.bewegen(p.x(), p.y(), shift);
    d->acceptProposedAction();
  } else {
    if (z.ablegen) z.ablegen(p.x(), p.y(), shift);
    d->acceptProposedAction();
  }
  nachereignis();
  return true;
}

void Hauptfenster::flaechenortpruefen() {
  if (!zeichenflaeche_) return;
  const QPoint ort = zeichenflaeche_->mapTo(this, QPoint(0, 0));
  const QPoint d = ort - flaechenort_;
  const bool bekannt = flaechenortbekannt_;
  flaechenort_ = ort;
  flaechenortbekannt_ = true;
  if (!bekannt || d.isNull() || !isVisible() || !core::zoomgueltig()) return;
  // The area moved by d pixels: the view moves the same way, and the world
  // point under each screen pixel stays.
  if (d.x() != 0)
    hscrollbarsetzen(f_.zoom, f_.zoom.hscrollbar.Position + int32_t(std::lround(core::weltlaenge(d.x()))));
  if (d.y() != 0)
    vscrollbarsetzen(f_.zoom, f_.zoom.vscrollbar.Position + int32_t(std::lround(core::weltlaenge(d.y()))));
  nachereignis();
}

void Hauptfenster::mausmeldungverwerfen() {
  // What waits for the window now is handled; the first mouse event of the
  // drawing area among it goes unhandled. Later events are not touched.
  mausverwerfen_ = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  mausverwerfen_ = false;
}

bool Hauptfenster::mausereignis(QEvent* e) {
  auto* m = static_cast<QMouseEvent*>(e);
  const QPoint p = m->position().toPoint();
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      ziele.mausunten(maustaste(m->button()), shiftzustand(m->modifiers(), m->buttons()), p.x(), p.y());
      break;
    case QEvent::MouseButtonDblClick:  // the second press of a double click
      ziele.mausunten(maustaste(m->button()), shiftzustand(m->modifiers(), m->buttons(), true), p.x(), p.y());
      break;
    case QEvent::MouseMove:
      ziele.mausbewegung(shiftzustand(m->modifiers(), m->buttons()), p.x(), p.y());
      break;
    case QEvent::MouseButtonRelease: {
      ziele.mausoben(maustaste(m->button()), shiftzustand(m->modifiers(), m->buttons()), p.x(), p.y());
      // a click on the drawing area ends the context help
      const core::Fensterdienste& d = core::fensterdienste();
      if (m->button() == Qt::LeftButton && d.hilfemodus && d.hilfemodus() && d.hilfemodusaus) d.hilfemodusaus();
      break;
    }
    default:
      return false;
  }
  nachereignis();
  return true;
}

// The window previews every key of its controls: the handlers see it first,
// and a key they set to 0 does not reach the control.
bool Hauptfenster::tastenereignis(QObject* objekt, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(objekt);
  if (!w || w->window() != this) return false;
  // Once per key: at the control that gets it first, not again on its way
  // up to the parents.
  QWidget* ziel = focusWidget();
  if (ziel ? w != ziel : w != this) return false;

  auto* k = static_cast<QKeyEvent*>(e);
  if (e->type() == QEvent::KeyPress) f_.befehlsstatusanfordern();
  // Tab keeps the caret in the bar it is in (the fields take the focus by a
  // click, so Qt's own chain would hand it to the drawing area)
  if (e->type() == QEvent::KeyPress && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
      !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      leistenfeldweiter(w, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)))
    return true;
  const Shiftzustand shift = shiftzustand(k->modifiers(), QGuiApplication::mouseButtons());
  const int32_t taste = virtuelletaste(k->key(), k->modifiers());
  bool verbraucht = false;
  // Space typed into a number field of a bar is the field's: it does not
  // step the running tool's definition
  const bool feldtaste = k->key() == Qt::Key_Space && qobject_cast<QAbstractSpinBox*>(w) &&
                         leistenaktionen_.count(w->objectName().toStdString()) != 0;
  if (e->type() == QEvent::KeyPress) {
    if (taste != 0 && !feldtaste) {
      int32_t Key = taste;
      ziele.tasteunten(Key, shift);
      verbraucht = Key == 0;
    }
    const QList<uint> zeichen = k->text().toUcs4();
    if (!zeichen.isEmpty() && zeichen.front() != 0) {
      char32_t Key = char32_t(zeichen.front());
      ziele.tastegedrueckt(Key);
      verbraucht = verbraucht || Key == 0;
    }
  } else if (taste != 0) {
    int32_t Key = taste;
    ziele.tasteoben(Key, shift);
    verbraucht = Key == 0;
  }
  nachereignis();
  return verbraucht;
}

bool Hauptfenster::leistenfeldweiter(QWidget* feld, bool vorwaerts) {
  if (!qobject_cast<QAbstractSpinBox*>(feld)) return false;
  const std::string name = feld->objectName().toStdString();
  const char* leiste = nullptr;
  for (const Leistenelement* e : leistenfolge())
    if (e->art == Leistenart::Zahlfeld && name == e->name) leiste = e->leiste;
  if (!leiste) return false;
  // the bar's fields that can take the caret now, in the order they stand
  std::vector<QWidget*> felder;
  for (const Leistenelement* e : leistenfolge()) {
    if (e->art != Leistenart::Zahlfeld || std::strcmp(e->leiste, leiste) != 0) continue;
    const auto it = elemente_.find(e->name);
    if (it != elemente_.end() && (it->second == feld || (it->second->isVisible() && it->second->isEnabled())))
      felder.push_back(it->second);
  }
  const auto hier = std::find(felder.begin(), felder.end(), feld);
  if (hier == felder.end()) return false;
  const size_t i = size_t(hier - felder.begin()), n = felder.size();
  QWidget* ziel = felder[vorwaerts ? (i + 1) % n : (i + n - 1) % n];
  // a field reached by Tab shows its whole text marked, ready to be typed over
  if (ziel == feld)
    static_cast<QAbstractSpinBox*>(feld)->selectAll();
  else
    ziel->setFocus(vorwaerts ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  nachereignis();
  return true;
}

void Hauptfenster::bildschirmfotoaufnehmen() {
  const QPixmap bild = grab();
  const bool ok = !bild.isNull() && bild.save(qt(bildschirmfoto_), "PNG");
  QCoreApplication::exit(ok ? 0 : 3);
}

// ---------------------------------------------------------------------------

// A debug build, or a start with KARTEVO_VERDRAHTUNG set, writes every hook
// still empty after the start and every visible button or menu entry without
// a handler to the error output.
static void verdrahtungmelden(const Hauptfenster& fenster) {
#ifdef NDEBUG
  if (!std::getenv("KARTEVO_VERDRAHTUNG")) return;
#endif
  std::vector<std::string> fehler = verdrahtungsfehler(allehaken());
  for (const std::string& k : knopffehler(fenster.ohnebefehl())) fehler.push_back(k);
  for (const Leererhaken& h : offenehaken()) fehler.push_back(std::string("noch offen: ") + h.tabelle + "." + h.name);
  for (const std::string& z : fehler) std::fprintf(stderr, "Verdrahtung: %s\n", z.c_str());
  if (fehler.empty()) std::fprintf(stderr, "Verdrahtung vollständig\n");
}

int hauptfensterausfuehren(int argc, char** argv) {
  int anzahl = argc;
  QApplication anwendung(anzahl, argv);
  platform::installInputFilter();
  // Qt's own dialogs, buttons and context menus in German.
  platform::installGermanTranslations();
  // The picture run must not hang on a message: each is written to the
  // error output and closed, and the run ends with code 4.
  bool meldungen = false;
  QTimer waechter;
  if (std::getenv("KARTEVO_BILDSCHIRMFOTO")) {
    QObject::connect(&waechter, &QTimer::timeout, [&meldungen] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      const auto* box = qobject_cast<QMessageBox*>(w);
      // A notice is no fault of the start.
      const bool hinweis = box && box->icon() == QMessageBox::Information;
      if (!hinweis) meldungen = true;
      std::fprintf(stderr, "%s: %s\n", hinweis ? "Hinweis" : "Meldung",
                   box ? box->text().toUtf8().constData() : w->windowTitle().toUtf8().constData());
      w->close();
    });
    waechter.start(2000);
  }
  TFenster f;
  Fenster = &f;
  steuerelementevorbelegen(f.el);
  f.FormCreate();
  startformularenerzeugen();
  int ergebnis = 0;
  {
    Hauptfenster fenster(f);
    // A creation that ended the program (no settings file name) shows nothing.
    if (!f.Beendet) {
      fenster.show();
      verdrahtungmelden(fenster);
      ergebnis = anwendung.exec();
    }
  }
  f.FormDestroy();
  Fenster = nullptr;
  return ergebnis == 0 && meldungen ? 4 : ergebnis;
}

}  // namespace kv::app
