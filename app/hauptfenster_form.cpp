#include "app/hauptfenster_form.h"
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
  // Until the offered styles are applied, entry i is style i of the master list.
  for (int i = 0; i < c->count() && (codes.empty() || size_t(i) < codes.size()); ++i) {
    const int32_t code = codes.empty() ? properties::linienstilcode(i) : std::atoi(codes[size_t(i)].c_str());
    const platform::Image bild = properties::Tlinien_form::stilbild(code);
    c->setItemIcon(i, QIcon(QPixmap::fromImage(platform::imageView(bild).copy())));
  }
}


// A tool button shows the picture of that name, or its text when there is none.
void knopfbildsetzen(QToolButton* k, const std::string& bild) {
  k->setProperty("bild", QString::fromStdString(bild));
  const QIcon symbol = bildsymbol(bild);
  k->setIcon(symbol);
  k->setIconSize(QSize(24, 24));
  k->setToolButtonStyle(symbol.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

// The items of the layer and sub-layer lists, drawn as the lists' logic says
// (colour by protection, narrow font for long names, the layer's scale).
class Ebenenlistenbild : public QStyledItemDelegate {
 public:
  Ebenenlistenbild(bool unterebenen, QObject* eltern) : QStyledItemDelegate(eltern), unterebenen_(unterebenen) {}
  void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Listenzeile z = unterebenen_ ? unterebenenlistenzeile(index.row()) : ebenenlistenzeile(index.row());
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.text = QString::fromUtf8(z.text.data(), qsizetype(z.text.size()));
    QFont schrift(QString::fromUtf8(z.schrift.c_str()));
    schrift.setPointSize(z.groesse);
    o.font = schrift;
    const uint32_t c = uint32_t(z.farbe);
    const QColor farbe(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    o.palette.setColor(QPalette::Text, farbe);
    o.palette.setColor(QPalette::HighlightedText, farbe);
    const QWidget* w = option.widget;
    QStyle* stil = w ? w->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, maler, w);
  }

 private:
  bool unterebenen_;
};

constexpr int Linealdicke = 26;  // rulers: the labels sit 23 pixels from their outer edge

QString qtext(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Menu text: the caption, and the shortcut after a tab (Qt shows it in the
// shortcut column; the key itself is a QShortcut of the window, so that it
// also works for hidden items).
QString menuetext(const Steuerelement& s) {
  QString t = qtext(s.Caption);
  if (!s.Shortcut.empty()) t += QLatin1Char('\t') + qtext(s.Shortcut);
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
  menueaufbauen();
  leistenaufbauen();
  flaecheaufbauen();
  statuszeileaufbauen();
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
  fensterdienste().refreshpanels = [this] {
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
  if (schliessenhaken_) core::hauptfensterschliessen = nullptr;
  if (wartecursorhaken_) core::wartecursor = nullptr;
  if (eckpanelhaken_) core::eckpanelgeaendert = nullptr;
  if (undohaken_) core::undoschaltergeaendert = nullptr;
  if (mausmeldunghaken_) properties::infobearbeitung().mausmeldungenverwerfen = nullptr;
  formresize = nullptr;
  fensterdienste().refreshpanels = nullptr;
  fensterbefehl = nullptr;
  linealumschalten = nullptr;
  formularcursorsetzen = nullptr;
}

// The commands the window runs itself; every other item goes to the
// command units through fensterdienste().knopfklick.
void Hauptfenster::befehleeinrichten() {
  TFenster& f = f_;
  auto& b = befehle_;
  b["Neu1"] = [&f] { f.Neu1Click(); };
  // The coordinate-entry panel's button (the snap-mode buttons are the view
  // commands') and Enter: the commands unit's handlers when installed.
  b["ToolButton83"] = [&f] {
    if (!knopfbefehlausfuehren("ToolButton83")) f.el("ToolButton83").Down = snap::numerischeeingabeumschalten(f.el);
  };
  b["Tastatur1"] = [&f] {
    if (!knopfbefehlausfuehren("Tastatur1")) Tastatur1Click(f);  // Enter: OK of the panel while it is shown
  };
  b["ffnen1"] = [&f] { f.ffnen1Click(); };
  b["Sichernunter1"] = [&f] { f.Sichernunter1Click(); };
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
    core::dienstaufrufen(fensterdienste().ComboBox6Change);
    if (global::Markierungaktiv == 1) {
      edit::linienstilzuweisen();
      f.Figurzeichnen();
    }
    core::dienstaufrufen(fensterdienste().knopfklick, std::string("ComboBox6"));
  };
  b["ComboBox9"] = [&f] {
    const int32_t stift = f.el("ComboBox9").ItemIndex;
    if (stift >= 0 && stift <= 24) global::Zeichenstift = int8_t(stift);
    for (const char* andere : {"ComboBox3", "ComboBox4", "ComboBox10"}) f.el(andere).setItemIndex(stift);
    core::dienstaufrufen(fensterdienste().resetstifte);
    if (global::Markierungaktiv == 1) {
      edit::stiftzuweisen();
      f.Figurzeichnen();
    }
    core::dienstaufrufen(fensterdienste().knopfklick, std::string("ComboBox9"));
  };
  // A dimension profile chosen in the main window becomes the current dimension style.
  b["ComboBox21"] = [&f] {
    const auto& c = f.el("ComboBox21");
    if (c.ItemIndex < 0 || size_t(c.ItemIndex) >= c.Items.size()) return;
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
  ebenenbefehleeinrichten(b, f, this);
  // A right click on a view-mode button opens the visible layers or sub-layers.
  for (const char* knopf : {"SpeedButton74", "SpeedButton75", "SpeedButton76"})
    b[std::string(knopf) + "MouseDown"] = [this] { befehlausfuehren("SichtbarePlanteile1"); };
  for (const char* knopf : {"SpeedButton77", "SpeedButton78", "SpeedButton79"})
    b[std::string(knopf) + "MouseDown"] = [this] { befehlausfuehren("SichtbareFolien1"); };
  b["Sichern1"] = [] {
    if (fensterdienste().Sichern1Click)
      fensterdienste().Sichern1Click();
    else if (fensterdienste().knopfklick)
      fensterdienste().knopfklick("Sichern1");
  };

  // Drawing files, export, pictures, clipboard, printing, duplicates, debugger.
  b["AktuellenPlanteilspeichern1"] = [] { files::AktuellenPlanteilspeichern1Click(); };
  b["AktuelleFoliespeichern1"] = [] { files::AktuelleFoliespeichern1Click(); };
  b["AlsBildSpeichern1"] = [] { AlsBildSpeichern1Click(); };
  b["AlsPDFspeichern1"] = [this] { AlsPDFspeichern1Click(this); };
  b["Speichern1"] = [this] { speicheroptionenzeigen(this); };
  b["Drucken2"] = [] {
    if (!kontexthilfe(545)) druckeinstellungenzeigen();
  };
  b["Ansichtendrucken1"] = [this] {
    TAnsichtendruckenForm form(this);
    form.zeigen();
  };
  // "Löschen aller doppelten": the options dialog first, then the search.
  for (auto [name, art] : {std::pair{"DoppeltenLinien1", edit::Duplikatart::linien},
                           std::pair{"DoppeltenKreiseEllipsen1", edit::Duplikatart::kreise},
                           std::pair{"DoppeltenPolygone1", edit::Duplikatart::polygone}}) {
    b[name] = [this, art] {
      if (kontexthilfe(edit::TDuplikate::Hilfethema)) return;
      edit::duplikatebefehl(art, [this](edit::TDuplikate& d) {
        edit::duplikatedialogzeigen(d, this, [](int32_t thema) {
          core::dienstaufrufen(fensterdienste().hilfezeigen, thema);
        });
      });
    };
  }
  b["Debugger1"] = [] { sysdebugger().Show(); };

  // Transforms of the marked objects and the multiple copies.
  auto transformiert = [&f] {
    if (global::Markierungaktiv == 1) {
      global::Auswahlrahmen = markierungspixelrahmen();
      global::Rahmensichtbar = 1;
    }
    f.Figurzeichnen();
  };
  b["Duplizieren1"] = [transformiert] {
    if (!knopfbefehlausfuehren("Duplizieren1")) edit::duplizierenbefehl(), transformiert();
  };
  const std::pair<const char*, uint8_t> duplizierziele[] = {{"DuplizierenaufalleEbenen1", edit::aufalleebenen},
                                                            {"deraktivenEbene1", edit::aufunterebenenderaktiven},
                                                            {"allersichtbarenEbenen1", edit::aufunterebenendersichtbaren},
                                                            {"allerEbenen1", edit::aufunterebenenaller}};
  for (const auto& [name, ziel] : duplizierziele)
    b[name] = [transformiert, ziel = ziel] {
      if (!kontexthilfe(ziel == edit::aufalleebenen ? 10220 : 10221)) edit::duplizierenaufebenen(ziel), transformiert();
    };
  const std::pair<const char*, uint8_t> ausrichtungen[] = {
      {"Links1", 1},  {"Oben1", 2}, {"Rechts1", 3}, {"Unten1", 4}, {"horizontalzentriert1", 5}, {"vertikalzentriert1", 6},
      {"UmMittelpunktzentriert1", 7}};
  for (const auto& [name, art] : ausrichtungen)
    b[name] = [transformiert, art = art] { edit::ausrichtenbefehl(art), transformiert(); };
  for (const char* name : {"Drehenum90Grad1", "SpeedButton40"})
    b[name] = [transformiert] { edit::drehenbefehl(90), transformiert(); };
  for (const char* name : {"Drehenumminus90Grad1", "SpeedButton41"})
    b[name] = [transformiert] { edit::drehenbefehl(-90), transformiert(); };
  for (const char* name : {"HorizontalSpiegeln1", "SpeedButton42"})
    b[name] = [transformiert] { edit::spiegelnbefehl(true), transformiert(); };
  for (const char* name : {"VertikalSpiegeln1", "SpeedButton43"})
    b[name] = [transformiert] { edit::spiegelnbefehl(false), transformiert(); };
  b["Linear1"] = [this, transformiert] {
    if (!kontexthilfe(515) && edit::lineardialogzeigen(this)) edit::linearbefehl(), transformiert();
  };
  b["Matrix1"] = [this, transformiert] {
    if (!kontexthilfe(517) && edit::matrixdialogzeigen(this)) edit::matrixbefehl(), transformiert();
  };
  b["Radial1"] = [this, transformiert] {
    if (!kontexthilfe(535) && edit::zirkulardialogzeigen(this, false)) edit::radialbefehl(0), transformiert();
  };
  b["Rotieren2"] = [this, transformiert] {
    if (!kontexthilfe(535) && edit::zirkulardialogzeigen(this, true)) edit::radialbefehl(1), transformiert();
  };

  // View: zoom.
  b["Vergrern1"] = [&f] { ansichtvergroessern(f.zoom); };
  b["Verkleinern1"] = [&f] { ansichtverkleinern(f.zoom); };
  auto inhaltzeigen = [&f](bool aktuelleebene) {
    if (core::Objektanzahl == 0) {
      blattzoomen(f.zoom);
      f.Figurzeichnen();
    } else {
      alleszeigen(f.zoom, aktuelleebene);
    }
  };
  b["AllesZeigen1"] = [inhaltzeigen] { inhaltzeigen(true); };
  b["Alleszeigen2"] = [inhaltzeigen] { inhaltzeigen(false); };
  b["GesamteZeichnung2"] = [inhaltzeigen] { inhaltzeigen(false); };
  b["GesamtesBlatt1"] = [&f] { f.Vollbild(); };

  // View: rulers and grid.
  b["Lineal1"] = [this, &f] {
    global::Linealanzeige = global::Linealanzeige ? 0 : 1;
    const bool an = global::Linealanzeige == 1;
    f.el("Lineal1").Checked = an;
    f.el("ToolButton10").Down = an;
    f.el("linealobenpanel").Visible = an;
    f.el("lineallinkspanel").Visible = an;
    linealeabgleichen();
  };

  // Status line: coordinates and sizes.
  auto koordinatenhaken = [&f] {
    f.el("Keine1").Checked = Statusmenuepunkte.Keine;
    f.el("kar1").Checked = Statusmenuepunkte.Kartesisch;
    f.el("polar1").Checked = Statusmenuepunkte.Polar;
    f.el("Grenangaben1").Checked = Statusmenuepunkte.Groessenangaben;
  };
  b["Keine1"] = [koordinatenhaken] { koordinatenanzeigewaehlen(0), koordinatenhaken(); };
  b["kar1"] = [koordinatenhaken] { koordinatenanzeigewaehlen(1), koordinatenhaken(); };
  b["polar1"] = [koordinatenhaken] { koordinatenanzeigewaehlen(2), koordinatenhaken(); };
  b["Grenangaben1"] = [koordinatenhaken] { groessenangabenumschalten(), koordinatenhaken(); };

  // Options: the option dialogs, modal (in help mode only their help topic).
  b["Darstellung1"] = [this] {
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
    if (kontexthilfe(properties::TTexturendialog::Hilfethema)) return;
    properties::Texturnummer = 0;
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
    edit::TEigenschaftendialog::Quellen q;
    q.stifte = f_.el("ComboBox9").Items;
    q.linienstile = f_.el("ComboBox6").Items;
    for (const QString& familie : QFontDatabase::families()) q.schriften.push_back(familie.toStdString());
    q.schraffuren = properties::schraffur_dlg().bezeichnung_combo.Items;
    auto& t = properties::texturdialogdienste();
    if (t.bildtexturnamen) q.bildtexturen = *t.bildtexturnamen;
    if (t.texturliste) q.texturen = t.texturliste();
    q.primaerfarbe = global::Zeichenfarbe;
    q.sekundaerfarbe = global::Zweitfarbe;
    static edit::TEigenschaftendialog dialog;
    if (edit::TEigenschaftendialogForm(dialog, q, this).zeigen()) f_.Figurzeichnen();
  };
  b["Raster2"] = [this] {
    if (!kontexthilfe(Rasterdialoghilfe)) TRasterdialogForm(this).zeigen();
  };

  // Grouping, drawing order, select by criterion, fixing, cutting out a frame.
  auswahlbefehleeinrichten(b, f);
  auswahldialoge().gruppendialog = [this](edit::TGruppendialog& d) { edit::TGruppendialogForm(d, this).zeigen(); };
  auswahldialoge().gruppenauswahl = [this](edit::Tgruppenauswahl& a) {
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

bool Hauptfenster::hatbefehl(const std::string& name) const {
  return befehle_.count(name) != 0 || knopfbefehlvorhanden(name) || bool(fensterdienste().knopfklick);
}

void Hauptfenster::befehlausfuehren(const std::string& name) {
  f_.befehlsstatusanfordern();
  auto it = befehle_.find(name);
  if (it != befehle_.end())
    it->second();
  else if (knopfbefehlausfuehren(name))
    ;
  else if (fensterdienste().knopfklick)
    fensterdienste().knopfklick(name);
  nachereignis();
}

void Hauptfenster::menueaufbauen() {
  // Submenus first, so that every item finds its parent's menu.
  std::function<void(const std::string&, QMenu*)> fuellen = [&](const std::string& eltern, QMenu* menue) {
    for (const Menueeintrag* e : menueeintraege(eltern)) {
      QAction* a = nullptr;
      if (e->caption == "-") {
        a = menue->addSeparator();
      } else if (hatuntermenue(e->name)) {
        QMenu* unter = menue->addMenu(qtext(e->caption));
        unter->setObjectName(qtext(e->name));
        menues_[e->name] = unter;
        a = unter->menuAction();
        fuellen(e->name, unter);
      } else {
        a = menue->addAction(qtext(e->caption));
        const std::string name = e->name;
        connect(a, &QAction::triggered, this, [this, name] { befehlausfuehren(name); });
      }
      a->setObjectName(qtext(e->name));
      aktionen_[e->name] = a;
    }
  };
  for (const Menueeintrag* e : menueeintraege("")) {
    QMenu* menue = menuBar()->addMenu(qtext(e->caption));
    menue->setObjectName(qtext(e->name));
    menue->menuAction()->setObjectName(qtext(e->name));
    menues_[e->name] = menue;
    aktionen_[e->name] = menue->menuAction();
    fuellen(e->name, menue);
  }
  menuezeilen_ = menuebaum().size();
  // The pop-up menus' items exist as actions too; the menu is built when it pops up.
  for (const char* popup : {"Kontextmenu", "Kontextmenu2"}) {
    for (const Menueeintrag* e : menueeintraege(popup)) {
      auto* a = new QAction(qtext(e->caption), this);
      a->setObjectName(qtext(e->name));
      a->setSeparator(e->caption == "-");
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

void Hauptfenster::leistenaufbauen() {
  // The bars of the tool panels share a row of their own under the others;
  // the group bar shows one of them at a time.
  for (int runde = 0; runde < 2; ++runde) {
    if (runde == 1) addToolBarBreak();
    for (const Leistenelement& e : leistenelemente()) {
      const bool panelleiste = !leistenpanel(e.leiste).empty();
      QToolBar*& leiste = leisten_[e.leiste];
      if (leiste || panelleiste != (runde == 1)) continue;
      if (std::string(e.leiste) == "Optionen") addToolBarBreak();
      leiste = new QToolBar(QString::fromUtf8(e.leiste), this);
      // the tool-group bar stands at the left edge
      addToolBar(std::string(e.leiste) == "Panel21" ? Qt::LeftToolBarArea : Qt::TopToolBarArea, leiste);
      leiste->setObjectName(QString::fromUtf8(e.leiste));
      leiste->setMovable(false);
    }
  }
  for (const Leistenelement& e : leistenelemente()) {
    QToolBar*& leiste = leisten_[e.leiste];
    const std::string name = e.name;
    QWidget* w = nullptr;
    switch (e.art) {
      case Leistenart::Knopf:
      case Leistenart::Umschalter: {
        auto* k = new QToolButton(leiste);
        k->setText(QString::fromUtf8(e.text).replace("&", "&&"));  // no mnemonics on the bar
        // a button with a picture shows only the picture; its text is its hint
        knopfbildsetzen(k, knopfbilddatei(name, f_.el(name).ImageIndex));
        k->setCheckable(e.art == Leistenart::Umschalter);
        k->setAutoRaise(true);
        const bool umschalter = e.art == Leistenart::Umschalter;
        const std::string befehl = *e.befehl ? e.befehl : e.name;
        connect(k, &QToolButton::clicked, this, [this, name, befehl, umschalter] {
          if (umschalter) {  // a check button changes its state before its click runs
            Steuerelement& s = f_.el(name);
            s.Down = !s.Down;
          }
          befehlausfuehren(befehl);
        });
        // A right click runs the button's "MouseDown" command where it has one.
        k->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(k, &QToolButton::customContextMenuRequested, this, [this, name] {
          const std::string rechts = name + "MouseDown";
          if (befehle_.count(rechts) != 0 || knopfbefehlvorhanden(rechts)) befehlausfuehren(rechts);
        });
        w = k;
        break;
      }
      case Leistenart::Auswahlliste: {
        auto* c = new QComboBox(leiste);
        c->setMinimumContentsLength(12);
        if (name == "ComboBox5" || name == "ComboBox8") c->setItemDelegate(new Ebenenlistenbild(name == "ComboBox8", c));
        connect(c, &QComboBox::activated, this, [this, name, c](int index) {
          Steuerelement& s = f_.el(name);
          s.setItemIndex(index);
          if (c->isEditable()) s.Text = c->itemText(index).toStdString();
          befehlausfuehren(name);
        });
        if (name == "TexthoeheCL" || name == "ComboBox22") {
          // a value of one's own is typed; Enter or leaving the field takes it
          c->setEditable(true);
          c->setInsertPolicy(QComboBox::NoInsert);
          connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, name, c] {
            Steuerelement& s = f_.el(name);
            const std::string text = c->currentText().toStdString();
            if (text == s.Text) return;
            s.Text = text;
            s.ItemIndex = c->findText(c->currentText());
            befehlausfuehren(name);
          });
        }
        w = c;
        break;
      }
      case Leistenart::Kontrollkaestchen: {
        auto* c = new QCheckBox(QString::fromUtf8(e.text), leiste);
        connect(c, &QCheckBox::clicked, this, [this, name](bool an) {
          Steuerelement& s = f_.el(name);
          s.Checked = an;
          s.State = an ? 1 : 0;
          befehlausfuehren(name);
        });
        w = c;
        break;
      }
      case Leistenart::Beschriftung: {
        auto* l = new QLabel(QString::fromUtf8(e.text), leiste);
        if (*e.eintraege) {
          // a read-out: a small sunken field with its number in the middle
          l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
          l->setAlignment(Qt::AlignCenter);
          l->setMinimumWidth(26);
        }
        w = l;
        break;
      }
      case Leistenart::Zahlfeld: {
        // "least|greatest|start[|decimals]"
        auto* z = new QDoubleSpinBox(leiste);
        double kleinste = 0, groesste = 99, start = 0;
        int stellen = 0;
        std::sscanf(e.eintraege, "%lf|%lf|%lf|%d", &kleinste, &groesste, &start, &stellen);
        z->setDecimals(std::clamp(stellen, 0, 6));
        z->setRange(kleinste, groesste);
        connect(z, &QDoubleSpinBox::valueChanged, this, [this, name, stellen](double wert) {
          char text[64];
          std::snprintf(text, sizeof text, "%.*f", std::clamp(stellen, 0, 6), wert);
          std::string t = text;
          // the logic reads a point as the decimal sign; no trailing zeros
          if (t.find('.') != std::string::npos) {
            while (!t.empty() && t.back() == '0') t.pop_back();
            if (!t.empty() && t.back() == '.') t.pop_back();
          }
          f_.el(name).Text = t;
          befehlausfuehren(name);
        });
        w = z;
        break;
      }
      case Leistenart::Regler: {
        // "least|greatest|start": a short vertical slider, its least
        // position at the top, standing where the control's Position says
        int kleinste = 0, groesste = 10;
        std::sscanf(e.eintraege, "%d|%d", &kleinste, &groesste);
        auto* halter = new QWidget(leiste);
        auto* reihe = new QHBoxLayout(halter);
        reihe->setContentsMargins(2, 0, 2, 0);
        reihe->setSpacing(1);
        auto* r = new QSlider(Qt::Vertical, halter);
        r->setRange(kleinste, groesste);
        r->setPageStep(1);
        r->setInvertedAppearance(true);
        r->setInvertedControls(true);
        r->setFixedHeight(26);
        r->setToolTip(QString::fromUtf8(e.text));
        r->setValue(f_.el(name).Position);
        connect(r, &QSlider::valueChanged, this, [this, name](int wert) {
          f_.el(name).Position = wert;
          befehlausfuehren(name);
        });
        reihe->addWidget(r);
        if (name == "TrackBar2") {
          // beside the undo depth: what its positions mean, from many steps to few
          auto* streifen = new QVBoxLayout;
          streifen->setSpacing(0);
          for (const auto& [farbe, hinweis] : {std::pair{"#00c000", "Viele mögliche Undoschritte"},
                                               std::pair{"#e0e000", "mehr mögliche Undoschritte"},
                                               std::pair{"#e00000", "wenige mögliche Undoschritte"}}) {
            auto* feld = new QLabel(halter);
            feld->setFixedSize(5, 8);
            feld->setStyleSheet(QString("background-color: %1").arg(farbe));
            feld->setToolTip(QString::fromUtf8(hinweis));
            streifen->addWidget(feld);
          }
          reihe->addLayout(streifen);
        }
        w = halter;
        break;
      }
    }
    w->setObjectName(QString::fromUtf8(e.name));
    w->setToolTip(QString::fromUtf8(e.text));
    // every number field takes typed values (a click gives it the caret);
    // the other controls leave the keys to the window
    w->setFocusPolicy(e.art == Leistenart::Zahlfeld ? Qt::ClickFocus : Qt::NoFocus);
    leistenaktionen_[e.name] = leiste->addWidget(w);
    elemente_[e.name] = w;
  }
}

void Hauptfenster::flaecheaufbauen() {
  auto* mitte = new QWidget(this);
  auto* raster = new QGridLayout(mitte);
  raster->setContentsMargins(0, 0, 0, 0);
  raster->setSpacing(0);

  eckpanel_ = new QWidget(mitte);
  eckpanel_->setObjectName("Eckpanel");
  eckpanel_->setFixedSize(Linealdicke, Linealdicke);
  eckpanel_->setAutoFillBackground(true);

  linealoben_ = new platform::PaintBox(mitte);
  linealoben_->setObjectName("linealobenpanel");
  linealoben_->setFixedHeight(Linealdicke);
  lineallinks_ = new platform::PaintBox(mitte);
  lineallinks_->setObjectName("lineallinkspanel");
  lineallinks_->setFixedWidth(Linealdicke);
  for (platform::PaintBox* lineal : {linealoben_, lineallinks_}) {
    lineal->onPaint = [this](platform::PaintBox&) { linealausgabe(f_.lineale); };
    lineal->onResize = [this](platform::PaintBox&) { linealeabgleichen(); };
  }

  zeichenflaeche_ = new platform::PaintBox(mitte, platform::CanvasRole::DrawingArea);
  zeichenflaeche_->setObjectName("Zeichenflaeche");
  zeichenflaeche_->setBackground(platform::clWhite);
  zeichenflaeche_->setMouseTracking(true);
  zeichenflaeche_->setMinimumSize(50, 50);
  zeichenflaeche_->installEventFilter(this);
  zeichenflaeche_->onPaint = [this](platform::PaintBox&) {
    ziele.malen();
    if (!bildschirmfoto_.empty() && !bildschirmfotogeplant_) {
      bildschirmfotogeplant_ = true;
      QTimer::singleShot(1000, this, [this] { bildschirmfotoaufnehmen(); });
    }
    nachereignis();
  };
  zeichenflaeche_->onResize = [this](platform::PaintBox& box) {
    f_.zeichenflaechengroesse(box.width(), box.height());
    linealeabgleichen();
  };

  hscroll_ = new QScrollBar(Qt::Horizontal, mitte);
  hscroll_->setObjectName("hscrollbar");
  vscroll_ = new QScrollBar(Qt::Vertical, mitte);
  vscroll_->setObjectName("vscrollbar");
  for (QScrollBar* balken : {hscroll_, vscroll_}) {
    const bool waagerecht = balken == hscroll_;
    connect(balken, &QScrollBar::valueChanged, this, [this, waagerecht](int wert) {
      if (waagerecht)
        hscrollbarsetzen(f_.zoom, wert);
      else
        vscrollbarsetzen(f_.zoom, wert);
      nachereignis();
    });
    // A click beside the thumb moves by LargeChange, the thumb shows PageSize.
    connect(balken, &QAbstractSlider::actionTriggered, this, [this, balken, waagerecht](int aktion) {
      const Scrollbalken& b = waagerecht ? f_.zoom.hscrollbar : f_.zoom.vscrollbar;
      if (aktion == QAbstractSlider::SliderPageStepAdd) balken->setSliderPosition(balken->value() + b.LargeChange);
      if (aktion == QAbstractSlider::SliderPageStepSub) balken->setSliderPosition(balken->value() - b.LargeChange);
    });
  }

  raster->addWidget(eckpanel_, 0, 0);
  raster->addWidget(linealoben_, 0, 1);
  raster->addWidget(lineallinks_, 1, 0);
  raster->addWidget(zeichenflaeche_, 1, 1);
  raster->addWidget(vscroll_, 0, 2, 2, 1);
  raster->addWidget(hscroll_, 2, 0, 1, 2);
  koordinaten_ = new KoordinateneingabeForm(f_, [this] { nachereignis(); }, mitte);
  raster->addWidget(koordinaten_, 3, 0, 1, 3);
  raster->setRowStretch(1, 1);
  raster->setColumnStretch(1, 1);
  setCentralWidget(mitte);

  elemente_["Zeichenflaeche"] = zeichenflaeche_;
  elemente_["linealobenpanel"] = linealoben_;
  elemente_["lineallinkspanel"] = lineallinks_;
  elemente_["Eckpanel"] = eckpanel_;
  elemente_["hscrollbar"] = hscroll_;
  elemente_["vscrollbar"] = vscroll_;
  elemente_["Koordinateneingabe"] = koordinaten_;

  f_.zeichenflaecheanbinden(&zeichenflaeche_->canvas(), zeichenflaeche_->width(), zeichenflaeche_->height());
  linealeabgleichen();
}

void Hauptfenster::statuszeileaufbauen() {
  statuszeile_ = new QLabel(this);
  statuszeile_->setObjectName("statusanzeige");
  QFont schrift("Verdana");
  schrift.setPixelSize(12);
  statuszeile_->setFont(schrift);
  statuszeile_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  statusBar()->addWidget(statuszeile_, 1);

  // The panels "Aktueller Maßstab" and "Aktuelles Blatt": a click edits the
  // layer's scale or the drawing options, and the sheet.
  for (const char* name : {"Panel1", "Panel24"}) {
    auto* k = new QToolButton(this);
    k->setObjectName(name);
    k->setAutoRaise(true);
    k->setFocusPolicy(Qt::NoFocus);
    k->setToolTip(std::string(name) == "Panel1" ? QString::fromUtf8("Aktueller Maßstab")
                                                : QString::fromUtf8("Aktuelles Blatt"));
    connect(k, &QToolButton::clicked, this, [this, n = std::string(name)] { befehlausfuehren(n); });
    statusBar()->addPermanentWidget(k);
    elemente_[name] = k;
  }

  // The panel a running macro shows, with the button that stops it, and the
  // hint line macros write (SHOWHINT).
  makropanel_ = new QWidget(this);
  makropanel_->setObjectName("Makropanel");
  auto* makrozeile = new QHBoxLayout(makropanel_);
  makrozeile->setContentsMargins(0, 0, 0, 0);
  makrozeile->addWidget(new QLabel(QString::fromUtf8("Makro läuft..."), makropanel_));
  makroabbruch_ = new QPushButton(QString::fromUtf8("Makro ausführung abbrechen"), makropanel_);
  makroabbruch_->setObjectName("MakroAbbruchbutton");
  makroabbruch_->setFocusPolicy(Qt::NoFocus);
  connect(makroabbruch_, &QPushButton::clicked, this, [this] { befehlausfuehren("MakroAbbruchbutton"); });
  makrozeile->addWidget(makroabbruch_);
  makropanel_->hide();
  statusBar()->addPermanentWidget(makropanel_);
  hintpanel_ = new QLabel(this);
  hintpanel_->setObjectName("Hintpanel");
  hintpanel_->hide();
  statusBar()->addPermanentWidget(hintpanel_);
  for (const char* name : {"Makropanel", "Hintpanel"}) f_.el(name).Visible = false;
  f_.el("MakroAbbruchbutton").Enabled = true;
  elemente_["Makropanel"] = makropanel_;
  elemente_["MakroAbbruchbutton"] = makroabbruch_;
  elemente_["Hintpanel"] = hintpanel_;

  fortschritt_ = new QProgressBar(this);
  fortschritt_->setObjectName("Fortschrittsanzeige2");
  fortschritt_->setRange(0, 100);
  fortschritt_->setMaximumWidth(200);
  fortschritt_->hide();
  statusBar()->addPermanentWidget(fortschritt_);

  // The field that holds the keyboard focus while no control needs it. It
  // must be shown to take the focus, so it is one pixel small.
  dummy_ = new QLineEdit(this);
  dummy_->setObjectName("dummy");
  dummy_->setFixedSize(1, 1);
  dummy_->setFrame(false);
  connect(dummy_, &QLineEdit::textChanged, dummy_, [this](const QString& t) {
    if (!t.isEmpty()) dummy_->clear();
  });
  statusBar()->addPermanentWidget(dummy_);
  elemente_["dummy"] = dummy_;
  elemente_["statusanzeige"] = statuszeile_;
  elemente_["Fortschrittsanzeige2"] = fortschritt_;

  render::fortschrittgeaendert = [this] { statusabgleichen(); };
}

void Hauptfenster::zeitgebereinrichten() {
  for (auto& [name, zg] : f_.zeitgeber()) {
    auto* t = new QTimer(this);
    t->setObjectName(qtext(name));
    zeitgeber_[name] = t;
    Zeitgeber* z = zg;
    connect(t, &QTimer::timeout, this, [this, z] {
      z->ausloesen();
      nachereignis();
    });
    auto anwenden = [t, z] {
      t->setInterval(std::max(0, z->Interval()));
      if (z->Enabled() && z->Interval() > 0)
        t->start();
      else
        t->stop();
    };
    z->geaendert = anwenden;
    anwenden();
  }
}

void Hauptfenster::ansichteinrichten() {
  Fensteransicht& a = f_.ansicht;
  a.schliessen = [this] { close(); };
  a.beenden = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
  a.geometrieanwenden = [this] { geometrieanwenden(); };
  a.arbeitsbereich = [this] {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return platform::screenMetrics().workArea;
    const QRect r = s->availableGeometry();
    return platform::ScreenRect{r.x(), r.y(), r.width(), r.height()};
  };
  a.kontextmenu = [this](const std::string& menue, int32_t x, int32_t y) { kontextmenuzeigen(menue, x, y); };
  a.zeichenflaechencursor = [this](platform::CursorId id) { zeichenflaeche_->setCursor(platform::toQCursor(id)); };
  a.fokus = [this](const std::string& name) {
    QWidget* w = name == "dummy" ? dummy_ : findChild<QWidget*>(qtext(name));
    if (w) w->setFocus(Qt::OtherFocusReason);
  };
  a.fokusname = [this] {
    QWidget* w = focusWidget();
    return w ? w->objectName().toStdString() : std::string();
  };
  a.anwendungaktiv = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
  a.istaktivesformular = [this] { return isActiveWindow(); };
  a.zeichenflaechenursprung = [this] {
    const QPoint p = zeichenflaeche_->mapToGlobal(QPoint(0, 0));
    return std::array<int32_t, 2>{p.x(), p.y()};
  };
  a.abgleichen = [this] { abgleichen(); };
  a.zeichenflaechezeigen = [this] { zeichenflaeche_->update(); };
  a.formularcursor = [this] { return formularcursor_; };

  f_.zoom.spiegeln = [this] {
    scrollbalkenabgleichen();
    linealoben_->invalidate();
    lineallinks_->invalidate();
  };
  f_.zoom.mausposition = [this](int32_t& x, int32_t& y) {
    const QPoint p = zeichenflaeche_->mapFromGlobal(QCursor::pos());
    x = p.x();
    y = p.y();
    return true;
  };
  f_.zoom.mausversetzen = [this](int32_t x, int32_t y) { QCursor::setPos(zeichenflaeche_->mapToGlobal(QPoint(x, y))); };
  if (!f_.zoom.Figurzeichnen) f_.zoom.Figurzeichnen = [this] { f_.Figurzeichnen(); };
  if (!f_.zoom.bereichsfunktionen_aktiv) f_.zoom.bereichsfunktionen_aktiv = [this] { f_.bereichsfunktionen_aktiv(); };
  if (!f_.zoom.bereichsfunktionen_inaktiv)
    f_.zoom.bereichsfunktionen_inaktiv = [this] { f_.bereichsfunktionen_inaktiv(); };
}

// Hooks of core/dienste.h that belong to the main window, where nobody has
// installed them yet.
void Hauptfenster::dienstehakeneinrichten() {
  // Scaling and rotating about the click point Punkt1 (symbol insertion).
  Fensterdienste& dienste = fensterdienste();
  if (!dienste.objekteskalieren)
    dienste.objekteskalieren = [](double fx, double fy) {
      edit::skalierenum(fx, fy, global::Punkt1x * global::Zoomfaktor + global::Bildursprungx,
                        global::Punkt1y * global::Zoomfaktor + global::Bildursprungy);
    };
  if (!dienste.objektedrehen)
    dienste.objektedrehen = [](double winkel) {
      edit::objektedrehen(1, global::Punkt1x * global::Zoomfaktor + global::Bildursprungx,
                          global::Punkt1y * global::Zoomfaktor + global::Bildursprungy, winkel);
    };
  if (!edit::mehrfachkopiehilfe)
    edit::mehrfachkopiehilfe = [](int32_t thema) {
      if (fensterdienste().hilfezeigen) fensterdienste().hilfezeigen(thema);
    };
  if (!files::dateianzeige().fehlendeschraffuren)
    files::dateianzeige().fehlendeschraffuren = [this](const std::vector<std::string>& namen) {
      properties::schraffurfehlerdialog(this, namen);
    };
  ebenendiensteinstallieren(this);
  if (!properties::infobearbeitung().mausmeldungenverwerfen) {
    properties::infobearbeitung().mausmeldungenverwerfen = [this] { mausmeldungverwerfen(); };
    mausmeldunghaken_ = true;
  }
  if (!core::hauptfensterschliessen) {
    core::hauptfensterschliessen = [this] { close(); };
    schliessenhaken_ = true;
  }
  if (!core::wartecursor) {
    core::wartecursor = [this](uint8_t an) {
      formularcursor_ = an ? platform::crHourGlass : platform::crDefault;
      if (an)
        setCursor(platform::toQCursor(platform::crHourGlass));
      else
        unsetCursor();
    };
    wartecursorhaken_ = true;
  }
  if (!core::eckpanelgeaendert) {
    core::eckpanelgeaendert = [this] { eckpanelabgleichen(); };
    eckpanelhaken_ = true;
  }
  if (!core::undoschaltergeaendert) {
    core::undoschaltergeaendert = [this] {
      f_.el("ToolButton21").Enabled = core::ToolButton21.Enabled;
      f_.el("Undo1").Enabled = core::Undo1.Enabled;
      f_.el("ToolButton22").Enabled = core::ToolButton22.Enabled;
      f_.el("Redo1").Enabled = core::Redo1.Enabled;
      abgleichen();
    };
    undohaken_ = true;
  }
}

// ---------------------------------------------------------------------------
// Mirroring

void Hauptfenster::nachereignis() {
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
  if (!f_.Caption.empty() && windowTitle() != qtext(f_.Caption)) setWindowTitle(qtext(f_.Caption));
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
    auto eltern = menues_.find(e.eltern);
    if (eltern == menues_.end()) continue;  // a parent that is no menu takes no items
    QMenu* menue = eltern->second;
    QAction* a = nullptr;
    if (e.caption == "-") {
      a = menue->addSeparator();
    } else if (hatuntermenue(e.name)) {
      QMenu* unter = menue->addMenu(qtext(e.caption));
      unter->setObjectName(qtext(e.name));
      menues_[e.name] = unter;
      a = unter->menuAction();
    } else {
      a = menue->addAction(qtext(e.caption));
      const std::string name = e.name;
      connect(a, &QAction::triggered, this, [this, name] { befehlausfuehren(name); });
    }
    a->setObjectName(qtext(e.name));
    aktionen_[e.name] = a;
  }
  menuezeilen_ = baum.size();
}

void Hauptfenster::menueabgleichen() {
  if (menuebaum().size() != menuezeilen_) menueergaenzen();
  for (auto& [name, a] : aktionen_) {
    const Steuerelement* s = f_.el.finden(name);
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

// The shortcut of an item works while the item is enabled and someone runs
// its command, also when the item (or its menu) is hidden.
void Hauptfenster::kurzwahlabgleichen(const std::string& name, const Steuerelement& s) {
  auto it = kurzwahlen_.find(name);
  if (s.Shortcut.empty()) {
    if (it != kurzwahlen_.end()) it->second->setEnabled(false), it->second->setKey(QKeySequence());
    return;
  }
  const QKeySequence folge = tastenfolge(s.Shortcut);
  if (folge.isEmpty()) return;
  if (it == kurzwahlen_.end()) {
    auto* k = new QShortcut(folge, this);
    k->setObjectName(qtext(name));
    k->setContext(Qt::WindowShortcut);
    connect(k, &QShortcut::activated, this, [this, name] {
      const Steuerelement* e = f_.el.finden(name);
      if (e && e->Enabled) befehlausfuehren(name);
    });
    it = kurzwahlen_.emplace(name, k).first;
  }
  QShortcut* k = it->second;
  if (k->key() != folge) k->setKey(folge);
  const bool aktiv = s.Enabled && hatbefehl(name);
  if (k->isEnabled() != aktiv) k->setEnabled(aktiv);
}

void Hauptfenster::leistenabgleichen() {
  // one tool panel at a time: a bar shows while its panel does
  bool gewechselt = false;
  for (auto& [leiste, balken] : leisten_) {
    const std::string panel = leistenpanel(leiste);
    if (panel.empty() || !balken) continue;
    const Steuerelement* p = f_.el.finden(panel);
    const bool sichtbar = p && p->Visible;
    if (balken->isVisibleTo(this) == sichtbar) continue;
    balken->setVisible(sichtbar);
    gewechselt = true;
  }
  // the drawing area may have changed its size once the bars are laid out
  if (gewechselt && isVisible()) QTimer::singleShot(0, this, [this] { f_.Figurzeichnen(); });
  for (const Leistenelement& e : leistenelemente()) {
    const Steuerelement* s = f_.el.finden(e.name);
    if (!s) continue;
    QWidget* w = elemente_[e.name];
    QAction* sichtbar = leistenaktionen_[e.name];
    const bool zeigen = elementsichtbar(f_.el, e.name);  // also its option panel must show
    if (sichtbar->isVisible() != zeigen) sichtbar->setVisible(zeigen);
    if (w->isEnabled() != s->Enabled) w->setEnabled(s->Enabled);
    const QString hinweis = qtext(s->Hint.empty() ? std::string(e.text) : s->Hint);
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
        for (const auto& t : s->Items) c->addItem(qtext(t));
        bisher = s->Items;
      }
      linienstilbilder(e.name, c);
      if (c->currentIndex() != s->ItemIndex) c->setCurrentIndex(s->ItemIndex);
      if (c->isEditable() && !c->lineEdit()->hasFocus() && c->currentText() != qtext(s->Text))
        c->setEditText(qtext(s->Text));
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
      k->setTristate(s->AllowGrayed);
      const Qt::CheckState zustand = s->AllowGrayed && s->State == 2 ? Qt::PartiallyChecked
                                     : s->Checked                    ? Qt::Checked
                                                                     : Qt::Unchecked;
      if (k->checkState() != zustand) k->setCheckState(zustand);
      if (!s->Caption.empty() && k->text() != qtext(s->Caption)) k->setText(qtext(s->Caption));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      // a read-out label shows its text, the others their caption
      const std::string& t = s->Text.empty() ? s->Caption : s->Text;
      if (!t.empty() && l->text() != qtext(t)) l->setText(qtext(t));
    } else if (auto* r = e.art == Leistenart::Regler ? w->findChild<QSlider*>() : nullptr) {
      QSignalBlocker reglersperre(r);
      if (r->value() != s->Position) r->setValue(s->Position);
    } else if (auto* z = qobject_cast<QDoubleSpinBox*>(w)) {
      const Feldgrenzen bereich = feldbereich(e.name);
      if ((bereich.unten != 0 || bereich.oben != 0) && (z->minimum() != bereich.unten || z->maximum() != bereich.oben))
        z->setRange(bereich.unten, bereich.oben);
      const double wert = std::strtod(s->Text.c_str(), nullptr);
      if (!s->Text.empty() && z->value() != wert) z->setValue(wert);
    }
  }
}

void Hauptfenster::linealeabgleichen() {
  const Steuerelement* oben = f_.el.finden("linealobenpanel");
  const Steuerelement* links = f_.el.finden("lineallinkspanel");
  const bool obensichtbar = oben ? oben->Visible : global::Linealanzeige == 1;
  const bool linkssichtbar = links ? links->Visible : global::Linealanzeige == 1;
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
  const QString text = qtext(render::statusanzeige);
  if (statuszeile_->text() != text) statuszeile_->setText(text);
  const auto& g = render::Fortschrittsanzeige2;
  if (fortschritt_->isVisibleTo(this) != g.Visible) fortschritt_->setVisible(g.Visible);
  if (fortschritt_->value() != g.Position) fortschritt_->setValue(std::clamp(g.Position, 0, 100));
  if (const Steuerelement* m = f_.el.finden("Makropanel"); m && makropanel_->isVisibleTo(this) != m->Visible)
    makropanel_->setVisible(m->Visible);
  if (const Steuerelement* k = f_.el.finden("MakroAbbruchbutton"); k && makroabbruch_->isEnabled() != k->Enabled)
    makroabbruch_->setEnabled(k->Enabled);
  if (const Steuerelement* h = f_.el.finden("Hintpanel")) {
    if (hintpanel_->text() != qtext(h->Caption)) hintpanel_->setText(qtext(h->Caption));
    if (hintpanel_->isVisibleTo(this) != h->Visible) hintpanel_->setVisible(h->Visible);
  }
  for (const char* name : {"Panel1", "Panel24"}) {
    const auto it = elemente_.find(name);
    const Steuerelement* s = f_.el.finden(name);
    if (it == elemente_.end() || !s) continue;
    if (auto* k = qobject_cast<QToolButton*>(it->second); k && k->text() != qtext(s->Caption))
      k->setText(qtext(s->Caption));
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
  const QString hinweis = qtext(core::Eckpanel.Hint);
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

void Hauptfenster::kontextmenuzeigen(const std::string& name, int32_t x, int32_t y) {
  QMenu menue(this);
  menue.setObjectName(qtext(name));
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

bool Hauptfenster::eventFilter(QObject* objekt, QEvent* e) {
  if (e->type() == QEvent::Move && (objekt == zeichenflaeche_ || objekt == centralWidget())) flaechenortpruefen();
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
          if (auto* w = koordinaten_->findChild<QWidget*>(qtext(feld)))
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
  if (!bekannt || d.isNull() || !isVisible() || !(global::Zoomfaktor > 0)) return;
  // The area moved by d pixels: the view moves the same way, and the world
  // point under each screen pixel stays.
  const double z = global::Zoomfaktor;
  if (d.x() != 0) hscrollbarsetzen(f_.zoom, f_.zoom.hscrollbar.Position + int32_t(std::lround(d.x() * z)));
  if (d.y() != 0) vscrollbarsetzen(f_.zoom, f_.zoom.vscrollbar.Position + int32_t(std::lround(d.y() * z)));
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
      const Fensterdienste& d = fensterdienste();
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
  const Shiftzustand shift = shiftzustand(k->modifiers(), QGuiApplication::mouseButtons());
  const int32_t taste = virtuelletaste(k->key(), k->modifiers());
  bool verbraucht = false;
  if (e->type() == QEvent::KeyPress) {
    if (taste != 0) {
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

void Hauptfenster::bildschirmfotoaufnehmen() {
  const QPixmap bild = grab();
  const bool ok = !bild.isNull() && bild.save(qtext(bildschirmfoto_), "PNG");
  QCoreApplication::exit(ok ? 0 : 3);
}

// ---------------------------------------------------------------------------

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
      ergebnis = anwendung.exec();
    }
  }
  f.FormDestroy();
  Fenster = nullptr;
  return ergebnis == 0 && meldungen ? 4 : ergebnis;
}

}  // namespace kv::app
