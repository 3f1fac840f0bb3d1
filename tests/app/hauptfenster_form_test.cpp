// The Qt main window over TFenster: controls mirrored both ways, events routed
// to the handlers with the right key codes, timers, close refusal.
#include <gtest/gtest.h>
#include <QPushButton>

#include "app/knopfbefehle.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/fenster_dienste.h"
#include "app/hauptfenster_form.h"
#include "app/menues_form.h"
#include "app/werkzeuggruppen.h"
#include "app/zoom.h"
#include "core/global.h"
#include "platform/ereignisse.h"
#include "platform/paintbox.h"
#include "platform/qtanwendung.h"
#include "properties/info/infodialoge.h"
#include "render/renderer_dienste.h"
#include "core/linien.h"
#include "core/undo.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "tests/app/apptesthilfen.h"
#include "testzeichnung.h"
#include "zahlfeldtippen.h"

namespace {

using namespace kv::app;
using kv::core::fensterdienste;
namespace vk = kv::platform::vk;

class HauptfensterTest : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  // the controls' commands reach knopfklick below, not handlers some unit registered
  kv::test::Registrierungsstand registrierungen_;
  void SetUp() override {
    kv::app::knopfbefehle().clear();
    kv::testhilfe::qtAnwendung();
    kv::test::leerezeichnung();
    Fenster = &f;
    fensterdienste().knopfklick = [this](const std::string& n) { klicks.push_back(n); };
    w = std::make_unique<Hauptfenster>(f);
    w->ziele.malen = [] {};
    w->ziele.anzeigen = [] {};
    w->ziele.formularaktiv = [](bool) {};
    w->ziele.anwendungaktiv = [](bool) {};
  }
  void TearDown() override {
    w.reset();
    fensterdienste().knopfklick = nullptr;
    fensterdienste().Sichern1Click = nullptr;
    Fenster = nullptr;
  }
  void zeigen() {
    w->resize(800, 600);
    w->show();
    QCoreApplication::processEvents();
  }
  void warten(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  TFenster f;
  std::unique_ptr<Hauptfenster> w;
  std::vector<std::string> klicks;
};

TEST_F(HauptfensterTest, MenuesFolgenDenSteuerelementen) {
  ASSERT_NE(w->aktion("Kopieren1"), nullptr);
  EXPECT_TRUE(w->aktion("Kopieren1")->isEnabled());
  EXPECT_FALSE(w->aktion("Undo1")->isEnabled());  // disabled at start
  EXPECT_FALSE(w->aktion("PlanSchlieen1")->isVisible());
  EXPECT_EQ(w->aktion("Neu1")->text().toStdString(), "&Neue Zeichnung ");
  EXPECT_EQ(w->aktion("Sichern1")->text().toStdString(), "Zeichnung &speichern\tStrg+S");

  f.el("Kopieren1").Enabled = false;
  f.el("Beenden1").Visible = false;
  f.el("Lineal1").Checked = true;
  f.el("Gruppeauflsen1").Caption = "Wand auflösen";
  w->abgleichen();
  EXPECT_FALSE(w->aktion("Kopieren1")->isEnabled());
  EXPECT_FALSE(w->aktion("Beenden1")->isVisible());
  EXPECT_TRUE(w->aktion("Lineal1")->isChecked());
  EXPECT_EQ(w->aktion("Gruppeauflsen1")->text().toStdString(), "Wand auflösen");

  // Without an explicit call: the short timer sees the controls' revision
  // move (waited for: a loaded machine holds the timer back).
  f.el("Kopieren1").Enabled = true;
  f.el("Lineal1").Checked = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->aktion("Kopieren1")->isEnabled(); }, 30000));
  EXPECT_TRUE(w->aktion("Kopieren1")->isEnabled());
  EXPECT_FALSE(w->aktion("Lineal1")->isChecked());
}

// The recent files are items of the File menu, whose title stays "Datei";
// clicking one opens its drawing.
TEST_F(HauptfensterTest, ZuletztGeoeffneteDateienImDateimenue) {
  const auto gemerkt = kv::global::Dateiliste;
  for (auto& d : kv::global::Dateiliste) d.clear();
  std::vector<std::string> geoeffnet;
  fensterdienste().dateioeffnen = [&](const std::string& n) { geoeffnet.push_back(n); };
  auto eintraege = [this] {
    std::vector<std::string> texte;
    for (QAction* a : w->aktion("Datei1")->menu()->actions())
      if (a->isVisible() && !a->isSeparator() && a->text().size() > 1 && a->text()[0] == QLatin1Char('&') &&
          a->text()[1].isDigit())
        texte.push_back(a->text().toStdString());
    return texte;
  };
  ASSERT_NE(w->aktion("Datei1")->menu(), nullptr);
  EXPECT_EQ(eintraege(), std::vector<std::string>{});

  f.ringspeicher("/tmp/kv/leer.kxz");
  f.ringspeicher("/tmp/kv/Haus.kxz");
  w->abgleichen();
  EXPECT_EQ(w->aktion("Datei1")->text().toStdString(), "&Datei");
  EXPECT_EQ(w->aktion("Datei1")->menu()->title().toStdString(), "&Datei");
  EXPECT_EQ(eintraege(), (std::vector<std::string>{"&1 /tmp/kv/Haus.kxz", "&2 /tmp/kv/leer.kxz"}));

  kv::global::Geaendert = 0;
  for (QAction* a : w->aktion("Datei1")->menu()->actions())
    if (a->isVisible() && a->text() == QLatin1String("&2 /tmp/kv/leer.kxz")) a->trigger();
  EXPECT_EQ(geoeffnet, std::vector<std::string>{"/tmp/kv/leer.kxz"});
  EXPECT_EQ(klicks, std::vector<std::string>{});

  fensterdienste().dateioeffnen = nullptr;
  kv::global::Dateiliste = gemerkt;
}

TEST_F(HauptfensterTest, LeistenFolgenDenSteuerelementenInBeideRichtungen) {
  auto* knopf = qobject_cast<QToolButton*>(w->element("ToolButton12"));
  auto* liste = qobject_cast<QComboBox*>(w->element("ComboBox9"));
  auto* kaestchen = qobject_cast<QCheckBox*>(w->element("CheckBox17"));
  ASSERT_TRUE(knopf && liste && kaestchen);

  f.el("ToolButton12").Down = true;
  f.el("ComboBox9").Items = {"Stift 1", "Stift 2", "Stift 3"};
  f.el("ComboBox9").ItemIndex = 2;
  f.el("CheckBox17").Checked = true;
  f.el("ToolButton138").Enabled = false;
  w->abgleichen();
  EXPECT_TRUE(knopf->isChecked());
  EXPECT_EQ(liste->count(), 3);
  EXPECT_EQ(liste->currentIndex(), 2);
  EXPECT_TRUE(kaestchen->isChecked());
  EXPECT_FALSE(w->element("ToolButton138")->isEnabled());
  EXPECT_EQ(knopf->toolTip().toStdString(), "Hilfslinien sichtbar");

  // A check button changes its state, then its command runs.
  knopf->click();
  EXPECT_FALSE(f.el("ToolButton12").Down);
  emit liste->activated(1);
  EXPECT_EQ(f.el("ComboBox9").ItemIndex, 1);
  kaestchen->click();
  EXPECT_FALSE(f.el("CheckBox17").Checked);
  EXPECT_EQ(klicks, (std::vector<std::string>{"ToolButton12", "ComboBox9", "CheckBox17"}));
}

TEST_F(HauptfensterTest, MenuebefehleLaufenZumBefehlsdienst) {
  bool gesichert = false;
  fensterdienste().Sichern1Click = [&] { gesichert = true; };
  w->aktion("Sichern1")->trigger();  // disabled until a drawing has a name
  EXPECT_FALSE(gesichert);
  f.el("Sichern1").Enabled = true;
  w->abgleichen();
  w->aktion("Ausschneiden1")->trigger();
  w->aktion("Sichern1")->trigger();
  w->aktion("Ebenenmanager1")->trigger();
  EXPECT_TRUE(gesichert);
  EXPECT_EQ(klicks, (std::vector<std::string>{"Ausschneiden1", "Ebenenmanager1"}));

  // The coordinate items run the status line's own switch.
  w->aktion("polar1")->trigger();
  EXPECT_TRUE(f.el("polar1").Checked);
  EXPECT_FALSE(f.el("Keine1").Checked);
  w->abgleichen();
  EXPECT_TRUE(w->aktion("polar1")->isChecked());
}

TEST_F(HauptfensterTest, BearbeitenmenueTransformiertDieMarkiertenObjekte) {
  using namespace kv::core;
  undozuruecksetzen();
  Undoschritt = Redoschritt = 1;
  auto& a = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie);
  a.x1 = 0, a.y1 = 0, a.x2 = 10, a.y2 = 0;
  auto& b = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie);
  b.x1 = 50, b.y1 = 20, b.x2 = 60, b.y2 = 20;
  Markiert[1] = Markiert[2] = 1;
  w->aktion("Links1")->trigger();
  EXPECT_EQ(liniensatz(2).x1, 0);  // aligned on the selection's left edge (the marked entries keep their numbers)
  w->aktion("Duplizieren1")->trigger();
  EXPECT_EQ(Objektanzahl, 6);  // two undo copies and two duplicates
  EXPECT_EQ(Markiert[5] + Markiert[6], 2);
  w->aktion("HorizontalSpiegeln1")->trigger();
  EXPECT_EQ(liniensatz(5).x1, 10);
  EXPECT_TRUE(klicks.empty());
  kv::test::leerezeichnung();
}

TEST_F(HauptfensterTest, KurzwahlenFolgenZustandUndBefehl) {
  QShortcut* k = w->kurzwahl("Ausschneiden1");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->key(), QKeySequence(Qt::ControlModifier | Qt::Key_X));
  EXPECT_TRUE(k->isEnabled());
  f.el("Ausschneiden1").Enabled = false;
  w->abgleichen();
  EXPECT_FALSE(k->isEnabled());
  // An item of a disabled menu holds no key either.
  f.el("Ausschneiden1").Enabled = true;
  f.el("Bearbeiten1").Enabled = false;
  w->abgleichen();
  EXPECT_FALSE(k->isEnabled());
  f.el("Bearbeiten1").Enabled = true;
  w->abgleichen();
  EXPECT_TRUE(k->isEnabled());
  // "Zeichnung speichern" keeps its key while it is disabled: a drawing
  // without a name is saved under a new one.
  f.el("Sichern1").Enabled = false;
  w->abgleichen();
  EXPECT_TRUE(w->kurzwahl("Sichern1")->isEnabled());

  // Items of the hidden menu keep their keys; a moved shortcut follows.
  EXPECT_TRUE(w->kurzwahl("Tastatur1")->isEnabled());
  f.el("GesamtesBlatt1").Shortcut = "";
  f.el("GesamteZeichnung2").Shortcut = "Pos1";
  w->abgleichen();
  EXPECT_FALSE(w->kurzwahl("GesamtesBlatt1")->isEnabled());
  EXPECT_EQ(w->kurzwahl("GesamteZeichnung2")->key(), QKeySequence(Qt::Key_Home));
  EXPECT_EQ(w->aktion("GesamteZeichnung2")->text().toStdString(), "Gesamte Zeichnung\tPos1");

  // Without the command units an item of theirs holds no key.
  fensterdienste().knopfklick = nullptr;
  f.el("Ausschneiden1").Enabled = true;
  w->abgleichen();
  EXPECT_FALSE(k->isEnabled());
  EXPECT_TRUE(w->kurzwahl("Vergrern1")->isEnabled());  // run by the window itself
}

TEST(Tastenkuerzel, Menuetexte) {
  struct Fall {
    const char* text;
    bool gueltig;
    int32_t taste;
    bool strg, umschalt, alt;
  };
  const Fall faelle[] = {
      {"Strg+S", true, vk::KEY_A + ('S' - 'A'), true, false, false},
      {"Strg++", true, 0xBB, true, false, false},
      {"Strg+-", true, 0xBD, true, false, false},
      {"Strg+Umschalt+G", true, vk::KEY_A + ('G' - 'A'), true, true, false},
      {"Strg+Alt+A", true, vk::KEY_A, true, false, true},
      {"Pos1", true, vk::HOME, false, false, false},
      {"Strg+Pos1", true, vk::HOME, true, false, false},
      {"Eingabe", true, vk::RETURN, false, false, false},
      {"Entf", true, vk::DELETE_, false, false, false},
      {"F10", true, vk::F1 + 9, false, false, false},
      {"Umschalt+F12", true, vk::F12, false, true, false},
      {"", false, 0, false, false, false},
      {"Hyper+X", false, 0, false, false, false},
      {"F25", false, 0, false, false, false},
  };
  for (const Fall& c : faelle) {
    Tastenkuerzel k;
    SCOPED_TRACE(c.text);
    ASSERT_EQ(tastenkuerzellesen(c.text, k), c.gueltig);
    if (!c.gueltig) continue;
    EXPECT_EQ(k.taste, c.taste);
    EXPECT_EQ(k.strg, c.strg);
    EXPECT_EQ(k.umschalt, c.umschalt);
    EXPECT_EQ(k.alt, c.alt);
  }
  EXPECT_EQ(tastenfolge("Strg++"), QKeySequence(Qt::ControlModifier | Qt::Key_Plus));
  EXPECT_TRUE(tastenfolge("Hyper+X").isEmpty());
}

TEST(Tastencodes, QtTastenAlsVirtuelleTasten) {
  struct Fall {
    int taste;
    Qt::KeyboardModifiers mods;
    int32_t vk;
  };
  const Fall faelle[] = {
      {Qt::Key_A, Qt::NoModifier, 0x41},
      {Qt::Key_Z, Qt::ShiftModifier, 0x5A},
      {Qt::Key_4, Qt::NoModifier, 0x34},
      {Qt::Key_4, Qt::KeypadModifier, vk::NUMPAD0 + 4},
      {Qt::Key_0, Qt::KeypadModifier, vk::NUMPAD0},
      {Qt::Key_Plus, Qt::KeypadModifier, vk::ADD},
      {Qt::Key_Minus, Qt::KeypadModifier, vk::SUBTRACT},
      {Qt::Key_Asterisk, Qt::KeypadModifier, vk::MULTIPLY},
      {Qt::Key_Slash, Qt::KeypadModifier, vk::DIVIDE},
      {Qt::Key_Left, Qt::KeypadModifier, vk::LEFT},
      {Qt::Key_Enter, Qt::KeypadModifier, vk::RETURN},
      {Qt::Key_Return, Qt::NoModifier, vk::RETURN},
      {Qt::Key_Escape, Qt::NoModifier, vk::ESCAPE},
      {Qt::Key_Space, Qt::NoModifier, vk::SPACE},
      {Qt::Key_PageUp, Qt::NoModifier, vk::PRIOR},
      {Qt::Key_PageDown, Qt::NoModifier, vk::NEXT},
      {Qt::Key_F8, Qt::NoModifier, vk::F1 + 7},
      {Qt::Key_Delete, Qt::NoModifier, vk::DELETE_},
      {Qt::Key_Shift, Qt::ShiftModifier, vk::SHIFT},
      {Qt::Key_Control, Qt::ControlModifier, vk::CONTROL},
      {Qt::Key_Plus, Qt::NoModifier, 0xBB},
      {Qt::Key_unknown, Qt::NoModifier, 0},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.taste);
    EXPECT_EQ(virtuelletaste(c.taste, c.mods), c.vk);
  }
  EXPECT_EQ(shiftzustand(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton), ssShift | ssCtrl | ssLeft);
  EXPECT_EQ(shiftzustand(Qt::AltModifier, Qt::RightButton | Qt::MiddleButton, true),
            ssAlt | ssRight | ssMiddle | ssDouble);
}

TEST_F(HauptfensterTest, TastenErreichenDieHandlerMitVirtuellenCodes) {
  zeigen();
  f.fokussieren("dummy");
  EXPECT_TRUE(f.dummyhatfokus());
  ASSERT_EQ(w->focusWidget(), w->element("dummy"));

  struct Aufruf {
    char art;
    int32_t taste;
    Shiftzustand shift;
  };
  std::vector<Aufruf> aufrufe;
  w->ziele.tasteunten = [&](int32_t& k, Shiftzustand s) { aufrufe.push_back({'d', k, s}); };
  w->ziele.tasteoben = [&](int32_t& k, Shiftzustand s) { aufrufe.push_back({'u', k, s}); };
  w->ziele.tastegedrueckt = [&](char32_t& k) { aufrufe.push_back({'p', int32_t(k), 0}); };

  QWidget* ziel = w->focusWidget();
  QKeyEvent links(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
  QKeyEvent acht(QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, "8");
  QKeyEvent achtlos(QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, "8");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  QCoreApplication::sendEvent(ziel, &links);
  QCoreApplication::sendEvent(ziel, &acht);
  QCoreApplication::sendEvent(ziel, &achtlos);
  QCoreApplication::sendEvent(ziel, &esc);
  ASSERT_EQ(aufrufe.size(), 6u);
  EXPECT_EQ(aufrufe[0].art, 'd');
  EXPECT_EQ(aufrufe[0].taste, vk::LEFT);
  EXPECT_EQ(aufrufe[0].shift, ssShift);
  EXPECT_EQ(aufrufe[1].taste, vk::NUMPAD0 + 8);
  EXPECT_EQ(aufrufe[2].art, 'p');
  EXPECT_EQ(aufrufe[2].taste, int32_t('8'));
  EXPECT_EQ(aufrufe[3].art, 'u');
  EXPECT_EQ(aufrufe[3].taste, vk::NUMPAD0 + 8);
  EXPECT_EQ(aufrufe[4].taste, vk::ESCAPE);
  EXPECT_EQ(aufrufe[5].taste, 0x1b);

  // A key the handler takes (Key := 0) does not reach the control.
  aufrufe.clear();
  auto* feld = new QLineEdit(w.get());
  feld->setObjectName("FSpinEdit1");
  feld->show();
  f.fokussieren("FSpinEdit1");
  w->ziele.tasteunten = [&](int32_t& k, Shiftzustand) { k = k == vk::KEY_A + 1 ? 0 : k; };
  w->ziele.tastegedrueckt = [&](char32_t&) {};
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
  QCoreApplication::sendEvent(feld, &a);
  QCoreApplication::sendEvent(feld, &b);
  EXPECT_EQ(feld->text().toStdString(), "a");
  EXPECT_EQ(f.fokusname(), "FSpinEdit1");
}

TEST_F(HauptfensterTest, MausErreichtDieZeichenflaeche) {
  struct Aufruf {
    char art;
    Maustaste taste;
    Shiftzustand shift;
    int32_t x, y;
  };
  std::vector<Aufruf> aufrufe;
  w->ziele.mausunten = [&](Maustaste t, Shiftzustand s, int32_t x, int32_t y) { aufrufe.push_back({'d', t, s, x, y}); };
  w->ziele.mausoben = [&](Maustaste t, Shiftzustand s, int32_t x, int32_t y) { aufrufe.push_back({'u', t, s, x, y}); };
  w->ziele.mausbewegung = [&](Shiftzustand s, int32_t x, int32_t y) {
    aufrufe.push_back({'m', Maustaste::mbAndere, s, x, y});
  };
  QWidget& flaeche = w->zeichenflaeche();
  auto senden = [&](QEvent::Type typ, Qt::MouseButton taste, Qt::MouseButtons tasten, Qt::KeyboardModifiers mods,
                    int x, int y) {
    QMouseEvent e(typ, QPointF(x, y), flaeche.mapToGlobal(QPointF(x, y)), taste, tasten, mods);
    QCoreApplication::sendEvent(&flaeche, &e);
  };
  senden(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, 10, 20);
  senden(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, 11, 21);
  senden(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, 12, 22);
  senden(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, 12, 22);
  senden(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ControlModifier, 5, 6);
  ASSERT_EQ(aufrufe.size(), 5u);
  EXPECT_EQ(aufrufe[0].art, 'd');
  EXPECT_EQ(aufrufe[0].taste, Maustaste::mbLeft);
  EXPECT_EQ(aufrufe[0].shift, ssShift | ssLeft);
  EXPECT_EQ(aufrufe[0].x, 10);
  EXPECT_EQ(aufrufe[0].y, 20);
  EXPECT_EQ(aufrufe[1].art, 'm');
  EXPECT_EQ(aufrufe[1].shift, ssLeft);
  EXPECT_EQ(aufrufe[2].art, 'u');
  EXPECT_EQ(aufrufe[2].shift, 0);
  EXPECT_EQ(aufrufe[3].art, 'd');
  EXPECT_EQ(aufrufe[3].shift, ssLeft | ssDouble);
  EXPECT_EQ(aufrufe[4].taste, Maustaste::mbRight);
  EXPECT_EQ(aufrufe[4].shift, ssCtrl | ssRight);
}

// The information openers drop one mouse event that waits for the drawing
// area (the click that opened the dialog); what comes later is handled.
TEST_F(HauptfensterTest, WartendeMausmeldungWirdVerworfen) {
  zeigen();
  std::vector<char> aufrufe;
  w->ziele.mausunten = [&](Maustaste, Shiftzustand, int32_t, int32_t) { aufrufe.push_back('d'); };
  w->ziele.mausoben = [&](Maustaste, Shiftzustand, int32_t, int32_t) { aufrufe.push_back('u'); };
  w->ziele.mausbewegung = [&](Shiftzustand, int32_t, int32_t) { aufrufe.push_back('m'); };
  QWidget& flaeche = w->zeichenflaeche();
  auto einreihen = [&](QEvent::Type typ, Qt::MouseButtons tasten) {
    QCoreApplication::postEvent(&flaeche, new QMouseEvent(typ, QPointF(30, 40), flaeche.mapToGlobal(QPointF(30, 40)),
                                                          Qt::LeftButton, tasten, Qt::NoModifier));
  };
  const auto& verwerfen = kv::properties::infobearbeitung().mausmeldungenverwerfen;
  ASSERT_TRUE(verwerfen) << "the window installs the hook";

  // press and release wait: the press goes, the release is handled
  einreihen(QEvent::MouseButtonPress, Qt::LeftButton);
  einreihen(QEvent::MouseButtonRelease, Qt::NoButton);
  verwerfen();
  QCoreApplication::processEvents();
  EXPECT_EQ(aufrufe, std::vector<char>{'u'});

  // nothing waits: the next click is not touched
  aufrufe.clear();
  verwerfen();
  einreihen(QEvent::MouseButtonDblClick, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(aufrufe, std::vector<char>{'d'});

  // a closed window leaves no hook behind
  w.reset();
  EXPECT_FALSE(kv::properties::infobearbeitung().mausmeldungenverwerfen);
}

// The command states (a census of every object) are brought up to date once
// after a key, a command or a click, not ten times a second while the window
// waits: with a large drawing an idle window took a fifth of a processor.
TEST_F(HauptfensterTest, BefehlsstatusRuhtImLeerlauf) {
  // counted from before the window shows: on a loaded machine the first tick
  // can come while the window is still being shown
  int ticks = 0;
  f.Timer6.OnTimer = [&] {
    ++ticks;
    f.Timer6Timer();
  };
  zeigen();
  f.fokussieren("dummy");
  kv::core::Undoschritt = 1;
  kv::core::Redoschritt = 1;
  // the first update after the start, and the start's last (a loaded
  // machine may hold the timer back): done once no update is due
  const auto ruht = [&] { return ticks > 0 && !w->zeitgeber("Timer6")->isActive(); };
  EXPECT_TRUE(QTest::qWaitFor(ruht, 30000)) << "the start's update does not end";
  EXPECT_GE(ticks, 1);
  ticks = 0;
  warten(700);
  EXPECT_EQ(ticks, 0) << "the idle window ran the census";
  EXPECT_FALSE(w->zeitgeber("Timer6")->isActive());

  const std::vector<std::pair<const char*, std::function<void()>>> eingaben = {
      {"Taste", [&] {
         QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
         QCoreApplication::sendEvent(w->focusWidget(), &taste);
       }},
      {"Befehl", [&] { w->befehlausfuehren("Ebenenmanager1"); }},
      {"Klick", [&] {
         QWidget& flaeche = w->zeichenflaeche();
         QMouseEvent druck(QEvent::MouseButtonPress, QPointF(20, 20), flaeche.mapToGlobal(QPointF(20, 20)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&flaeche, &druck);
       }},
  };
  for (const auto& [name, eingabe] : eingaben) {
    ticks = 0;
    kv::core::Redoschritt = 3;  // the step count shown changes
    eingabe();
    // one census follows the input, after which none is due; a loaded
    // machine may hold the timer back
    EXPECT_TRUE(QTest::qWaitFor(ruht, 30000)) << name;
    EXPECT_EQ(ticks, 1) << name;
    EXPECT_EQ(f.el("Panel_redoanzeige").Caption, "2") << name;
    kv::core::Redoschritt = 1;
    f.Timer6Timer();
  }
  kv::core::Redoschritt = 1;
}

// Every number field of the window's bars and of the coordinate panel takes
// the caret on a click and then digits and Backspace from the keyboard (the
// dx and dy fields of "Verschieben" took neither; only their arrows worked).
TEST_F(HauptfensterTest, JedesZahlfeldNimmtDieTastatur) {
  zeigen();
  w->resize(1600, 900);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // Only the bar of the field and its option panel show, as with the tool
  // that needs it.
  // (a side bar such as "Texturpanel" is its own panel)
  auto balkenpanel = [](const std::string& leiste) {
    const std::string p = leistenpanel(leiste);
    return !p.empty() || !leiste.ends_with("panel") ? p : leiste;
  };
  std::vector<std::string> panels;
  for (const Leistenelement& e : leistenelemente()) {
    if (e.art != Leistenart::Zahlfeld) continue;
    for (const std::string& p : {optionspanel(e.name), balkenpanel(e.leiste)})
      if (!p.empty()) panels.push_back(p);
  }
  std::map<std::string, std::function<void()>> zeigenvor;
  std::vector<std::pair<std::string, QWidget*>> felder;
  for (const Leistenelement& e : leistenelemente()) {
    if (e.art != Leistenart::Zahlfeld) continue;
    const std::string name = e.name, leiste = e.leiste;
    zeigenvor[name] = [this, &panels, balkenpanel, name, leiste] {
      for (const std::string& p : panels) f.el(p).Visible = false;
      // the buttons of the bar step aside: a long bar hides its end
      for (const Leistenelement& n : leistenelemente())
        if (leiste == n.leiste && n.art != Leistenart::Zahlfeld) f.el(n.name).Visible = false;
      f.el(name).Visible = true;
      f.el(name).Enabled = true;
      if (const std::string p = optionspanel(name); !p.empty()) f.el(p).Visible = true;
      if (const std::string p = balkenpanel(leiste); !p.empty()) f.el(p).Visible = true;
      w->abgleichen();
      QCoreApplication::processEvents();
    };
    felder.emplace_back(e.name, w->element(e.name));
  }
  // the coordinate panel of the line tool before its first click
  kv::global::Funktionscode = 1;
  kv::global::Klick1 = 1;
  kv::global::Klick2 = kv::global::Klick3 = kv::global::Klick4 = kv::global::Klick5 = 0;
  w->befehlausfuehren("ToolButton83");
  for (const char* n : {"x1eingabe", "y1eingabe"}) felder.emplace_back(n, w->findChild<QLineEdit*>(n));
  w->abgleichen();
  QCoreApplication::processEvents();
  ASSERT_GE(felder.size(), 25u);

  for (const auto& [name, feld] : felder) {
    SCOPED_TRACE(name);
    ASSERT_NE(feld, nullptr);
    if (zeigenvor.count(name)) zeigenvor[name]();
    if (!feld->isVisible()) {
      ADD_FAILURE() << "the field is not shown";
      continue;
    }
    // the keys are with the window, as after a click into the drawing area
    f.fokussieren("dummy");
    QCoreApplication::processEvents();
    auto* zeile = qobject_cast<QLineEdit*>(feld);
    if (!zeile) zeile = feld->findChild<QLineEdit*>();
    ASSERT_NE(zeile, nullptr);
    QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_TRUE(ziel == feld || feld->isAncestorOf(ziel)) << "a click does not give the field the caret";
    QTest::keyClick(ziel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ziel, "1");
    EXPECT_EQ(zeile->text().toStdString(), "1");
    QTest::keyClick(ziel, Qt::Key_Backspace);
    EXPECT_EQ(zeile->text().toStdString(), "");
  }
  f.fokussieren("dummy");
  QCoreApplication::processEvents();
  EXPECT_EQ(kv::global::Zahlfeldaktiv, 0) << "leaving a field gives the keys back to the window";
}

// Every number field of the main window reads the decimal comma of a German
// user and the point alike, shows the comma and hands the logic the value:
// "1,5" in the move bar is 1.5, never 15.
TEST_F(HauptfensterTest, JedesZahlfeldLiestDasDezimalkomma) {
  zeigen();
  w->resize(1600, 900);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  std::vector<std::string> panels;
  for (const Leistenelement& e : leistenelemente()) {
    if (e.art != Leistenart::Zahlfeld) continue;
    for (const std::string& p : {optionspanel(e.name), leistenpanel(e.leiste), std::string(e.leiste)})
      if (!p.empty()) panels.push_back(p);
  }
  int geprueft = 0;
  for (const Leistenelement& e : leistenelemente()) {
    if (e.art != Leistenart::Zahlfeld) continue;
    SCOPED_TRACE(e.name);
    for (const std::string& p : panels) f.el(p).Visible = false;
    for (const Leistenelement& n : leistenelemente())
      if (e.leiste == n.leiste && n.art != Leistenart::Zahlfeld) f.el(n.name).Visible = false;
    f.el(e.name).Visible = true;
    f.el(e.name).Enabled = true;
    for (const std::string& p : {optionspanel(e.name), leistenpanel(e.leiste), std::string(e.leiste)})
      if (!p.empty()) f.el(p).Visible = true;
    w->abgleichen();
    QCoreApplication::processEvents();
    auto* feld = qobject_cast<QDoubleSpinBox*>(w->element(e.name));
    ASSERT_NE(feld, nullptr);
    if (!feld->isVisible()) {
      ADD_FAILURE() << "the field is not shown";
      continue;
    }
    EXPECT_EQ(kv::test::zahlfeldpruefen(feld), "");
    // the logic gets the value typed the German way
    QLineEdit* zeile = feld->findChild<QLineEdit*>();
    QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeile, "1,5");
    QTest::keyClick(zeile, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NEAR(QString::fromStdString(f.el(e.name).Text).toDouble(), feld->value(), 1e-9) << f.el(e.name).Text;
    ++geprueft;
  }
  EXPECT_GE(geprueft, 16);
  f.fokussieren("dummy");
  QCoreApplication::processEvents();
}

// The bars' lists that take a value of one's own (text height, width factor)
// on a system whose decimal separator is the point and on one of the comma
// (Qt's locale the C one): their entries and what is typed show the decimal
// comma.
TEST_F(HauptfensterTest, EditierbareListenZeigenDasDezimalkomma) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  zeigen();
  w->resize(1600, 900);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  for (const char trenner : {'.', ','}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const char* name : {"TexthoeheCL", "ComboBox22"})
      for (const char* getippt : {"2,5", "2.5"}) {
        SCOPED_TRACE(std::string(name) + " " + getippt + " mit " + trenner);
        const Leistenelement* e = nullptr;
        for (const Leistenelement& l : leistenelemente())
          if (l.name == std::string(name)) e = &l;
        ASSERT_NE(e, nullptr);
        f.el(name).Items = {trenner == '.' ? "0.5" : "0,5", "1", trenner == '.' ? "3.5" : "3,5"};
        for (const std::string& p : {optionspanel(e->name), leistenpanel(e->leiste), std::string(e->leiste)})
          if (!p.empty()) f.el(p).Visible = true;
        f.el(name).Visible = f.el(name).Enabled = true;
        w->abgleichen();
        QCoreApplication::processEvents();
        auto* liste = qobject_cast<QComboBox*>(w->element(name));
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(liste->isEditable());
        EXPECT_EQ(liste->itemText(0).toStdString(), "0,5");
        EXPECT_EQ(liste->itemText(2).toStdString(), "3,5");
        QLineEdit* zeile = liste->lineEdit();
        zeile->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(zeile, getippt);
        EXPECT_EQ(liste->currentText().toStdString(), "2,5");
        f.fokussieren("dummy");
        QCoreApplication::processEvents();
      }
  }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

// A bar that comes with a tool (the transform bar of "Verschieben") or the
// rulers switched off move the drawing area in the window; the drawing stays
// where it is on the screen, under the mouse, at any zoom and view origin,
// also when the bar goes again.
TEST_F(HauptfensterTest, LeistenVerschiebenDieZeichnungNicht) {
  using namespace kv::global;
  zeigen();
  Zeichnungsbreite = 10000;
  Zeichnungshoehe = 10000;
  QWidget& flaeche = w->zeichenflaeche();
  const QPoint maus = flaeche.mapToGlobal(QPoint(300, 200));
  // the world point under the mouse as the program maps pixels
  auto welt = [&] {
    const QPoint p = flaeche.mapFromGlobal(maus);
    return std::pair<double, double>(p.x() * Zoomfaktor + Bildursprungx, p.y() * Zoomfaktor + Bildursprungy);
  };
  // the rulers move the drawing area; the move bar keeps its room and moves nothing
  const struct {
    const char* name;
    std::function<void(bool)> schalten;
    bool bewegt;
  } wechsel[] = {
      {"Verschieben", [&](bool an) { f.el("Verschiebenpanel").Visible = an; }, false},
      {"Lineale", [&](bool) { w->befehlausfuehren("Lineal1"); }, true},
  };
  const struct {
    double zoom;
    int32_t x, y;
  } ansichten[] = {{1, 1000, 1200}, {0.37, 2500, 3100}, {4.2, 4000, 3000}};
  for (const auto& a : ansichten) {
    for (const auto& [name, schalten, bewegt] : wechsel) {
      SCOPED_TRACE(std::string(name) + " bei Zoom " + std::to_string(a.zoom));
      Zoomfaktor = a.zoom;
      Bildursprungx = a.x;
      Bildursprungy = a.y;
      scrollbalkenabgleichen(f.zoom);
      w->abgleichen();
      QCoreApplication::processEvents();
      for (bool an : {true, false}) {
        const auto vorher = welt();
        const QPoint ort = flaeche.mapTo(w.get(), QPoint(0, 0));
        schalten(an);
        w->abgleichen();
        // the layout, then the view that follows it on the next turn of the loop
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        if (bewegt)
          ASSERT_NE(flaeche.mapTo(w.get(), QPoint(0, 0)), ort) << "the drawing area did not move";
        else
          EXPECT_EQ(flaeche.mapTo(w.get(), QPoint(0, 0)), ort) << "the bar took room from the drawing area";
        // within half a pixel, or half a unit where the origin (whole units) is finer
        const double genau = std::max(a.zoom, 1.0) / 2 + 1e-9;
        const auto nachher = welt();
        EXPECT_NEAR(nachher.first, vorher.first, genau);
        EXPECT_NEAR(nachher.second, vorher.second, genau);
      }
    }
  }
}

TEST_F(HauptfensterTest, SchliessenFragtUndKannAbgelehntWerden) {
  zeigen();
  int fragen = 0, geschlossen = 0;
  bool erlauben = false;
  w->ziele.schliessfrage = [&](bool& CanClose) {
    ++fragen;
    CanClose = erlauben;
  };
  w->ziele.schliessen = [&] { ++geschlossen; };
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(fragen, 1);
  EXPECT_EQ(geschlossen, 0);

  erlauben = true;
  f.ansicht.schliessen();  // the logic's Close()
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(fragen, 2);
  EXPECT_EQ(geschlossen, 1);
}

TEST_F(HauptfensterTest, ZeitgeberFolgenDenTimernDerLogik) {
  QTimer* t = w->zeitgeber("Timer5");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->isActive());  // Timer5 starts disabled
  EXPECT_EQ(t->interval(), 25);
  EXPECT_TRUE(w->zeitgeber("Timer6")->isActive());

  int ticks = 0;
  f.Timer5.OnTimer = [&] { ++ticks; };
  f.Timer5.setInterval(1);
  f.Timer5.setEnabled(true);
  EXPECT_TRUE(t->isActive());
  EXPECT_EQ(t->interval(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 30000));
  EXPECT_GT(ticks, 0);
  f.Timer5.setEnabled(false);
  EXPECT_FALSE(t->isActive());
}

TEST_F(HauptfensterTest, ZeichenflaecheScrollbalkenUndStatuszeile) {
  zeigen();
  EXPECT_EQ(&f.zeichenflaeche(), &w->zeichenflaeche().canvas());
  EXPECT_EQ(f.ClientWidth(), w->zeichenflaeche().width());
  EXPECT_EQ(f.ClientHeight(), w->zeichenflaeche().height());

  f.zoom.Scrollabgleich = 1;  // the bars alone, without a repaint
  f.zoom.hscrollbar.Max = 10000;
  f.zoom.hscrollbar.Position = 1234;
  f.zoom.hscrollbar.PageSize = 500;
  f.zoom.spiegeln();
  EXPECT_EQ(w->hscrollbar()->value(), 1234);
  EXPECT_EQ(w->hscrollbar()->maximum(), 10000);
  EXPECT_EQ(w->hscrollbar()->pageStep(), 500);
  w->hscrollbar()->setValue(2000);  // as the user moves it
  EXPECT_EQ(f.zoom.hscrollbar.Position, 2000);

  kv::render::statusanzeige = "  X: 12,5";
  kv::render::Fortschrittsanzeige2.Visible = true;
  kv::render::Fortschrittsanzeige2.Position = 40;
  kv::render::fortschrittgeaendert();
  EXPECT_EQ(qobject_cast<QLabel*>(w->element("statusanzeige"))->text().toStdString(), "  X: 12,5");
  EXPECT_TRUE(w->element("Fortschrittsanzeige2")->isVisible());
  kv::render::statusanzeige.clear();
  kv::render::Fortschrittsanzeige2 = {};
}

TEST_F(HauptfensterTest, MakropanelMitAbbruchknopfUndHinweiszeile) {
  zeigen();
  QWidget* panel = w->element("Makropanel");
  QWidget* hinweis = w->element("Hintpanel");
  ASSERT_TRUE(panel && hinweis);
  EXPECT_FALSE(panel->isVisible());
  f.el("Makropanel").Visible = true;
  f.el("Hintpanel").Caption = "Punkt wählen";
  f.el("Hintpanel").Visible = true;
  kv::render::fortschrittgeaendert();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(qobject_cast<QLabel*>(hinweis)->text().toStdString(), "Punkt wählen");
  // the button reaches the abort handler by its component name
  static int abbrueche = 0;
  abbrueche = 0;
  app::knopfbefehlregistrieren("MakroAbbruchbutton", [] { ++abbrueche; });
  qobject_cast<QPushButton*>(w->element("MakroAbbruchbutton"))->click();
  EXPECT_EQ(abbrueche, 1);
  f.el("Makropanel").Visible = false;
  f.el("Hintpanel").Visible = false;
  kv::render::fortschrittgeaendert();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(hinweis->isVisible());
}

TEST_F(HauptfensterTest, KontextmenueAusDenSteuerelementen) {
  zeigen();
  f.el("Bitmapexportieren1").Visible = true;
  f.el("Information1").Enabled = false;
  f.el("Texteditieren1").Visible = false;
  std::vector<std::string> sichtbar;
  bool informationaktiv = true;
  QTimer::singleShot(0, w.get(), [&] {
    QMenu* m = w->offeneskontextmenu();
    ASSERT_NE(m, nullptr);
    for (QAction* a : m->actions())
      if (a->isVisible() && !a->isSeparator()) sichtbar.push_back(a->objectName().toStdString());
    informationaktiv = w->aktion("Information1")->isEnabled();
    w->aktion("Kopieren4")->trigger();
    m->close();
  });
  f.ansicht.kontextmenu("Kontextmenu", 100, 100);
  EXPECT_FALSE(informationaktiv);
  EXPECT_NE(std::find(sichtbar.begin(), sichtbar.end(), "Bitmapexportieren1"), sichtbar.end());
  EXPECT_EQ(std::find(sichtbar.begin(), sichtbar.end(), "Texteditieren1"), sichtbar.end());
  EXPECT_EQ(klicks, std::vector<std::string>{"Kopieren4"});
}

// The main tool bar: the undo depth as a slider, the available undo and redo
// steps as read-outs; the zoom bar holds the overview button.
TEST_F(HauptfensterTest, UndotiefeUndSchrittanzeigenAufDerHauptleiste) {
  QWidget* halter = w->element("TrackBar2");
  ASSERT_NE(halter, nullptr);
  auto* regler = halter->findChild<QSlider*>();
  ASSERT_NE(regler, nullptr);
  EXPECT_EQ(halter->toolTip().toStdString(), "Undospeichereinstellung");
  EXPECT_EQ(regler->minimum(), 1);
  EXPECT_EQ(regler->maximum(), 3);
  // the depth starts at 50 steps: the middle position
  EXPECT_EQ(f.el("TrackBar2").Position, 2);
  EXPECT_EQ(regler->value(), 2);
  regler->setValue(3);
  EXPECT_EQ(f.el("TrackBar2").Position, 3);
  EXPECT_EQ(klicks, std::vector<std::string>{"TrackBar2"});
  f.el("TrackBar2").Position = 1;
  w->abgleichen();
  EXPECT_EQ(regler->value(), 1);
  EXPECT_EQ(klicks.size(), 1u) << "mirroring runs no command";

  for (const auto& [name, hinweis] : {std::pair{"Panel_undoanzeige", "Verfügbare Undoschritte"},
                                      std::pair{"Panel_redoanzeige", "Verfügbare Redoschritte"}}) {
    auto* anzeige = qobject_cast<QLabel*>(w->element(name));
    ASSERT_NE(anzeige, nullptr) << name;
    EXPECT_EQ(anzeige->text().toStdString(), "0");
    EXPECT_EQ(anzeige->toolTip().toStdString(), hinweis);
    f.el(name).Caption = "7";
    w->abgleichen();
    EXPECT_EQ(anzeige->text().toStdString(), "7");
  }

  auto* uebersicht = qobject_cast<QToolButton*>(w->element("ToolButton143"));
  ASSERT_NE(uebersicht, nullptr);
  EXPECT_TRUE(uebersicht->isCheckable());
  EXPECT_EQ(uebersicht->toolTip().toStdString(), "Zeichnungsübersicht");
  EXPECT_EQ(uebersicht->parentWidget()->objectName().toStdString(), "ToolBar19_lupenfunktion");
}

// The pointer over the group bar brings the command states up to date; the
// repaint of the drawing area reaches the tool panels while the window lives;
// leaving the window frees the cursor.
TEST_F(HauptfensterTest, GruppenleisteUndFensterrand) {
  EXPECT_TRUE(bool(fensterdienste().refreshpanels));
  fensterdienste().refreshpanels();
  QWidget* knopf = w->element("Toolbutton161");
  ASSERT_NE(knopf, nullptr);
  f.Timer6.setEnabled(false);
  kv::global::Befehlsstatusfaellig = 0;
  QMouseEvent bewegung(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(knopf, &bewegung);
  EXPECT_TRUE(f.Timer6.Enabled());
  EXPECT_EQ(kv::global::Befehlsstatusfaellig, 1);
  // leaving the window releases the cursor from the drawing area
  f.cursorclip(1);
  ASSERT_EQ(kv::global::Cursorbegrenzung, 1);
  QEvent verlassen(QEvent::Leave);
  QCoreApplication::sendEvent(w.get(), &verlassen);
  EXPECT_EQ(kv::global::Cursorbegrenzung, 0);
  w.reset();
  EXPECT_FALSE(bool(fensterdienste().refreshpanels));
  kv::global::Befehlsstatusfaellig = 0;
}

TEST(Menuetabelle, NamenEindeutigUndElternVorhanden) {
  std::set<std::string> namen;
  for (const auto& e : menuebaum()) {
    EXPECT_TRUE(namen.insert(e.name).second) << e.name;
    if (!e.eltern.empty() && e.eltern != "Kontextmenu" && e.eltern != "Kontextmenu2")
      EXPECT_TRUE(namen.count(e.eltern)) << e.name << " vor " << e.eltern;
  }
  for (const char* oben : {"Datei1", "Bearbeiten1", "Anzeige1", "Optionen1", "Hilfe1"})
    EXPECT_TRUE(namen.count(oben)) << oben;
  // two items with one shortcut would leave the key without a command
  std::set<std::string> kurzwahlen;
  for (const auto& e : menuebaum())
    if (!e.kurzwahl.empty()) EXPECT_TRUE(kurzwahlen.insert(e.kurzwahl).second) << e.name << " " << e.kurzwahl;
  EXPECT_FALSE(menueeintraghinzufuegen({"Neu1", "x", "Datei1"}));
}

}  // namespace
