// A macro dialog with every kind of element shown as a real window under an
// X server: a picture of it must show more than its background, and typing,
// ticking, choosing and pressing OK must leave the entered values in the
// macro's variables. Run by bildschirmfoto_pruefen --ausfuehren, which starts
// a virtual X server; without a display the test is skipped (77).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrodialog.h"
#include "macro/makrodialog_form.h"
#include "macro/makrofehler.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;

using test::fehler;
using test::pruefen;

void lauf(const std::vector<std::string>& items) {
  for (const auto& item : items) {
    if (item == macro::grossbuchstaben(item) && macro::befehlskoerper(item))
      macro::ausfuehren(item);
    else
      macro::push(item);
  }
}

std::string variable(const char* name) {
  std::string wert;
  return macro::variablenwert(name, wert) ? wert : "<fehlt>";
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("Makrodialogtest übersprungen: kein X-Server.\n");
    return 77;
  }
  const char* fotoziel = std::getenv("KARTEVO_BILDSCHIRMFOTO");
  const std::string foto = fotoziel ? (std::filesystem::path(fotoziel).parent_path() / "makrodialog.png").string()
                                    : std::string("makrodialog.png");
  int anzahl = argc;
  QApplication anwendung(anzahl, argv);
  core::setzedezimaltrennzeichen(',');
  macro::befehlsfamilieninstallieren();
  macro::makrodialogforminstallieren();
  macro::Fehlerbox = [](const std::string& m) { std::fprintf(stderr, "Makrofehler: %s\n", m.c_str()); };
  macro::makrozustand().dialogfarbe = 0xC0E0E0;

  lauf({"Makrodialog mit allen Elementen", "520", "400", "BEGINDIALOG",
        "Überschrift", "10", "10", "LABEL",
        "OK", "10", "360", "BUTTON",
        "hilfe.html", "100", "360", "HELPBUTTON",
        "Abbruch", "190", "360", "BUTTON",
        "Rahmen", "10", "40", "230", "150", "BEGINFRAME",
        "Im Rahmen", "10", "20", "LABEL",
        "Eins", "10", "45", "RADIOBUTTON",
        "Zwei", "10", "65", "RADIOBUTTON",
        "10", "90", "200", "50", "BEGINPANEL",
        "Im Panel", "5", "5", "LABEL",
        "ENDPANEL",
        "ENDFRAME",
        "Haken", "10", "200", "CHECKBOX",
        "150", "10", "225", "EDIT",
        "150", "10", "255", "Vorgabe", "DEFAULTEDIT",
        "100", "10", "285", "2,5", "0", "10", "SPINEDIT",
        "100", "120", "285", "3.25", "0", "10", "2", "ZEZOZOVIDA",
        "C", "B", "A", "120", "260", "10", "3", "COMBOBOX",
        "Z", "Y", "120", "80", "260", "45", "2", "LISTBOX",
        "nein", "ja", "Gruppe", "120", "80", "390", "45", "2", "RADIOGROUP",
        "240", "100", "260", "140", "3", "3", "1", "1", "0", "STRINGGRID",
        "1", "2", "2", "Zelle", "SETCELL",
        "label", "1", "255", "0", "0", "SETELEMENTCOLOR"});
  pruefen(macro::Letzterfehlercode == 0, "Aufbau: " + macro::Letztefehlermeldung);
  // pictures are made by their own commands; the window must show them too
  macro::Dialogelement bild;
  bild.art = macro::Elementart::image;
  bild.links = 400;
  bild.oben = 300;
  bild.breite = bild.hoehe = 40;
  macro::elementanfuegen(bild);
  bild.art = macro::Elementart::paintbox;
  bild.links = 450;
  macro::elementanfuegen(bild);

  bool gesehen = false;
  // The dialog is answered once it is shown, however long it takes to open.
  QTimer suche;
  QObject::connect(&suche, &QTimer::timeout, [&] {
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Makrodialog" && w->isVisible()) dialog = w;
    if (!dialog) return;
    suche.stop();
    gesehen = true;
    // The photo is taken anyway; a dialog the window system did not report
    // as shown is said, so that a blank photo is explained.
    if (!QTest::qWaitForWindowExposed(dialog, 5000))
      std::fprintf(stderr, "Hinweis: der Makrodialog wurde nach 5 s nicht als sichtbar gemeldet\n");
    // the server's picture once it shows more than the background (counted
    // in pixels of another colour), half a minute at most (a busy machine)
    QImage bild;
    int anders = 0;
    (void)QTest::qWaitFor(
        [&] {
          bild = dialog->screen()->grabWindow(dialog->winId()).toImage();
          if (bild.isNull()) return false;
          const QRgb grund = bild.pixel(bild.width() - 3, bild.height() / 2);
          anders = 0;
          for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2)
              if (bild.pixel(x, y) != grund) ++anders;
          return anders > 500;
        },
        30000);
    pruefen(bild.save(QString::fromStdString(foto)), "Bild nicht gespeichert: " + foto);
    pruefen(bild.width() >= 500 && bild.height() >= 380, "Bild zu klein");
    pruefen(anders > 500, "der Dialog zeigt fast nur Hintergrund");

    auto* edit = dialog->findChild<QLineEdit*>("edit1");
    auto* haken = dialog->findChild<QCheckBox*>("checkbox1");
    auto* liste = dialog->findChild<QComboBox*>("combobox1");
    auto* ok = dialog->findChild<QPushButton*>("button1");
    pruefen(edit && haken && liste && ok, "Elemente fehlen im Fenster");
    if (!edit || !haken || !liste || !ok) return;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "Straße");
    QTest::mouseClick(haken, Qt::LeftButton, Qt::NoModifier, QPoint(8, haken->height() / 2));
    liste->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  suche.start(20);
  // a dialog that does not close must not hold the test (ended before the
  // server's 90 s are up, so that the reason is said)
  QTimer::singleShot(80000, [] {
    std::fprintf(stderr, "FEHLER: der Dialog schloss nicht\n");
    std::exit(1);
  });
  lauf({"ENDDIALOG"});

  pruefen(gesehen, "der Dialog wurde nicht gezeigt");
  pruefen(macro::Letzterfehlercode == 0, "ENDDIALOG: " + macro::Letztefehlermeldung);
  const std::pair<const char*, const char*> erwartet[] = {
      {"psbutton", "1"},       {"psimagebutton", "0"}, {"psradiobutton", "1"}, {"psedit1", "Straße"},
      {"psedit2", "Vorgabe"},  {"psspinedit1", "2,5"}, {"pscheck1", "-1"},     {"pscombobox1", "2"},
      {"pslistbox1", "1"},     {"psradiogroup1", "1"},
  };
  for (const auto& [name, wert] : erwartet)
    pruefen(variable(name) == wert, std::string(name) + " ist \"" + variable(name) + "\", erwartet \"" + wert + "\"");
  pruefen(!macro::Makrodialog && macro::Dialogoffen == 0, "der Dialog besteht nach ENDDIALOG noch");
  std::printf("Makrodialogtest: %s, Bild %s\n", fehler ? "FEHLER" : "bestanden", foto.c_str());
  return fehler ? 1 : 0;
}
