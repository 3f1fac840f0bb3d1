#pragma once
// What a drawing file carries besides its objects: the layer and sheet
// tables, views, pens and line patterns, the dimension settings, the names
// of hatches and textures, the document tables. A fixture that fills these,
// or that reads a drawing (a read sets them all), holds a
// Dokumentgrundstand: the next test then starts from what was there before.
#include "core/ansichten.h"
#include "core/bemassung.h"
#include "core/einstellungen.h"
#include "core/global.h"
#include "core/projektdaten.h"
#include "core/schraffurnamen.h"
#include "files/dokumentsaetze.h"
#include "globalsicherung.h"
#include "layers/ebenen.h"
#include "render/fuellung.h"
#include "render/linienrenderer.h"

namespace kv::test {

struct Dokumentgrundstand : Globalsicherung {
  Dokumentgrundstand() {
    using namespace kv::global;
    // layers, sub-layers and sheets
    sichern(aktuellesPlanteil, aktuelleFolie, Planteilname, Folienname, Planteilfolie, Planteilmassstab,
            Planteileinheit, Anzeigemodus, Planteilauswahl, Folienmodus, Folienauswahl, Planteilschutz, Folienschutz,
            Nurplanteil, Nurfolie, Planteileingeklappt, Schriftfeldebene);
    sichern(Zeichnungsbreite, Zeichnungshoehe, Blattanzahl, aktuellesBlatt, Blattdaten, Blattname, Blattx, Blatty,
            Blattbreite, Blatthoehe, Heftrandlinks, Layoutansicht, Punktmarkensichtbar);
    // the view and the units
    sichern(Zoomfaktor, Bildursprungx, Bildursprungy, Massstab, Einheitenfaktor, Einheitentext, Masseinheit,
            Bezugspunktx, Bezugspunkty, Bezugspunktvorgabex, Bezugspunktvorgabey, Koordinatenwinkel, Rasterwinkel);
    sichern(kv::core::Ansichten, kv::core::Ansichtsnamen, kv::core::Ansichtsblatt);
    // pens, colours, line patterns
    sichern(Zeichenfarbe, Zeichenstift, Zeichenlinienstil, Stiftbreite, Editfarbe, Massfarbe, Palettenfarben,
            Objektfuellfarbe, Linienmusternamen, Linienstildaten, Linienstilflags, Festeabschnittslaenge,
            LinienstilDXF, Abschnittslaenge, Linienmusterlaengen, Linienstilnamen);
    // the two sets of dimension settings
    sichern(Nachkommastellen, Dezimalanzeige, Einheitanzeigen, Masszahlposition, Masstexthoehe, Massschriftart,
            Masslinienstil, Massymbolgroesse, Kotensymbolgroesse, Massdarstellungflag, Masszusatzflag,
            Toleranzplusminus, Toleranznichthoch, Gradzeichen, ZeichenD, ZeichenDurchmesser, ZeichenR, Zeichentilde,
            Waagerechtemasszahl);
    sichern(Begrenzungsgroesse, Begrenzungsstift, Masslinienstift,
            Hilfslinienstift, Masslinienueberstand, Masshilfslinienlaenge,
            Masshilfslinienueberstand, Keinenullen, Bezugsgroesse,
            Bemassungsschriftstil, Kotendarstellung1, Toleranzplusminus1,
            Toleranznichthoch1, Zeichentilde1, Einheitanzeigen1,
            Dezimalanzeige1, ZeichenR1, ZeichenD1, ZeichenDurchmesser1,
            Gradzeichen1);
    // hatches, textures and the document tables
    sichern(kv::core::bildschraffurnamen, kv::files::bildtexturnamen, kv::files::Texturdaten,
            kv::render::Texturliste, Hintergrundfarbe, Hintergrundschalter);
    sichern(kv::core::Projektdaten, kv::core::freihandfelder, kv::files::FEoptionen, kv::files::BQoptionen,
            kv::files::LEoptionen, kv::files::Massstabstiftbyte, kv::files::Makrovariablen,
            Kommentarbenutzertabelle);
  }
};

}  // namespace kv::test
