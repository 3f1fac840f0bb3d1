/*
 * Keeps the program's fixed German texts in one constant table and hands them out in two ways.
 * Loading walks the table, copies each literal into the global string its row points to, and then
 * builds the two window captions. Releasing walks the same table and empties those strings, so a
 * new row is covered by both. The lookup by number reads the literals directly and therefore works
 * before loading and after release, while the global strings are empty until they have been
 * loaded.
 */
#include "core/systemtexte.h"

namespace kv::core {

namespace {

// One row ties a number to its literal and to the global string that receives it. ziel does not
// own its string and must not be null, because loading and releasing write through it unchecked.
struct Systemtext {
  int32_t nummer;
  const char* text;
  std::string* ziel;
};

// The string table (UTF-8); blanks at either end belong to the texts.
const Systemtext Stringtabelle[] = {
    {60000, "Wollen Sie die aktuelle Zeichnung jetzt speichern?", &Speichernfragetext},
    {60001, "Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?",
     &Folienverschiebefrage},
    {60003, "Kartevo wird jetzt ", &Druckfragetext1},
    {60004, " Seiten drucken. Wollen Sie das wirklich?", &Druckfragetext2},
    {60007, "Wollen Sie ", &Loeschfragetext1},
    {60008, "die aktuelle Unterebene", &Loeschfrageunterebene},
    {60009, "die aktuelle Ebene", &Loeschfrageebene},
    {60010, " wirklich löschen?", &Loeschfragetext2},
    {60011, "Soll die aktuelle Schraffur wirklich gelöscht werden?", &Schraffurloeschfrage},
    {60031, "Unterebene selektieren", &Unterebeneselektierentitel},
    {60042, "Ebene ", &Planteilpraefix},
    {60043, "Unterebene ", &Folienpraefix},
    {60044, "Stift", &Stifttext},
    {60045, "Haarlinie", &Haarlinientext},
    {60048, "Länge: ", &Laengetext},
    {60049, "Winkel: ", &Winkeltext},
    {60050, "Breite: ", &Breitetext},
    {60051, "Höhe: ", &Hoehetext},
    {60052, "Abstand: ", &Abstandtext},
    {60054, "Radius: ", &Radiustext},
    {60055, "Anfangswinkel: ", &Anfangswinkeltext},
    {60056, "Endwinkel: ", &Endwinkeltext},
    {60057, " Objekte", &Objektetext},
    {60062, "Mehrfachkopie Rotation", &Rotationskopietitel},
    {60063, "Mehrfachkopie radial", &Radialkopietitel},
    {60073, "  Mehrfachkopie Linear", &Linearkopiefortschritt},
    {60074, "  Mehrfachkopie Matrix", &Matrixkopiefortschritt},
    {60075, "  Mehrfachkopie radial", &Radialkopiefortschritt},
    {60076, "  Mehrfachkopie Rotation", &Rotationskopiefortschritt},
    {60077, "  Zeichnung öffnen... ", &Oeffnenfortschritt},
    {60078, "  Zeichnung speichern... ", &Speichernfortschritt},
    {60082, "  Importieren...", &Importfortschritt},
    {60083, "  Exportieren...", &Exportfortschritt},
    {60084, " Bitmap umwandeln", &Vektorisierertitel},
    {60085, "Bild optimieren", &Bildoptimierentext},
    {60087, "Vektoren erzeugen", &Vektorenerzeugentext},
    {60090, "Konverter aktiv, bitte warten.", &Konvertertext},
    {60100, "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden.",
     &Parallelfehlertext},
    {60103, "Die gewählte Datei ist defekt und kann nicht verwendet werden.", &Ladefehlertext},
    {60104, "Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden.", &Austauschfehlertext},
    {60105, "Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft.", &Dateifehlertext},
    {60106, "Das Programm wird beendet!", &Programmendetext},
    {64003,
     "Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit einer kleineren "
     "Bitmapgröße.",
     &Bildspeicherfehlertext},
    {64004, "Die gewählte Datei ist keine gültige Farbpalette.", &Palettenfehlertext},
};

}  // namespace

// Searches the rows from the top; a number without a row, such as 60002, runs out of the loop and
// gives an empty string.
std::string systemtext(int32_t nummer) {
  for (const Systemtext& t : Stringtabelle)
    if (t.nummer == nummer) return t.text;
  return std::string();
}

void systemtexteladen() {
  for (const Systemtext& t : Stringtabelle) *t.ziel = t.text;
  Programmtitel.assign("Kartevo ").append(Programmversion);
  // Copies Programmtitel, so it has to follow the line that sets it; at this point that is
  // "Kartevo 14.0 Professionell".
  Neuzeichnungstitel.assign(Programmtitel).append(" - <Neue Zeichnung>");
}

void systemtextefreigeben() {
  // Swapping with a temporary hands the buffer to the temporary, which frees it at once; clear()
  // could keep the capacity allocated. The two captions have no table row and are released
  // separately below.
  for (const Systemtext& t : Stringtabelle) std::string().swap(*t.ziel);
  std::string().swap(Programmtitel);
  std::string().swap(Neuzeichnungstitel);
}

}  // namespace kv::core
