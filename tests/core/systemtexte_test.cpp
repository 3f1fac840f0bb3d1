#include <gtest/gtest.h>

#include <string>

#include "core/systemtexte.h"

using namespace kv::core;

TEST(Systemtexte, LoadedTextsReadExactly) {
  systemtexteladen();
  struct Fall {
    int32_t nummer;
    const std::string* text;
    const char* erwartet;
  };
  // Blanks at either end and umlauts belong to the texts.
  const Fall faelle[] = {
      {60000, &Speichernfragetext, "Wollen Sie die aktuelle Zeichnung jetzt speichern?"},
      {60001, &Folienverschiebefrage, "Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"},
      {60003, &Druckfragetext1, "Kartevo wird jetzt "},
      {60004, &Druckfragetext2, " Seiten drucken. Wollen Sie das wirklich?"},
      {60010, &Loeschfragetext2, " wirklich löschen?"},
      {60042, &Planteilpraefix, "Ebene "},
      {60043, &Folienpraefix, "Unterebene "},
      {60051, &Hoehetext, "Höhe: "},
      {60057, &Objektetext, " Objekte"},
      {60073, &Linearkopiefortschritt, "  Mehrfachkopie Linear"},
      {60077, &Oeffnenfortschritt, "  Zeichnung öffnen... "},
      {60084, &Vektorisierertitel, " Bitmap umwandeln"},
      {60106, &Programmendetext, "Das Programm wird beendet!"},
      {64003, &Bildspeicherfehlertext,
       "Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit einer kleineren "
       "Bitmapgröße."},
      {64004, &Palettenfehlertext, "Die gewählte Datei ist keine gültige Farbpalette."},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(*f.text, f.erwartet) << f.nummer;
    EXPECT_EQ(systemtext(f.nummer), f.erwartet) << f.nummer;
  }
  EXPECT_EQ(Programmtitel, "Kartevo 14.0 Professionell");
  EXPECT_EQ(Neuzeichnungstitel, "Kartevo 14.0 Professionell - <Neue Zeichnung>");
  // The first part, the page count and the second part make the printing question.
  EXPECT_EQ(Druckfragetext1 + "3" + Druckfragetext2, "Kartevo wird jetzt 3 Seiten drucken. Wollen Sie das wirklich?");
  EXPECT_EQ(Loeschfragetext1 + Loeschfrageebene + Loeschfragetext2, "Wollen Sie die aktuelle Ebene wirklich löschen?");
}

TEST(Systemtexte, UnknownNumberGivesEmptyText) {
  for (int32_t nummer : {0, 60002, 60164, 5009, 64005, -1}) EXPECT_EQ(systemtext(nummer), "") << nummer;
}

TEST(Systemtexte, ReleasedAtProgramEnd) {
  systemtexteladen();
  systemtextefreigeben();
  EXPECT_TRUE(Speichernfragetext.empty());
  EXPECT_TRUE(Palettenfehlertext.empty());
  EXPECT_TRUE(Programmtitel.empty());
  systemtexteladen();
  EXPECT_EQ(Planteilpraefix, "Ebene ");
}
