// Made by scripts/globalelebensdauer from the declarations of core/global/*.h:
// run the script again after adding a shared variable.
#include "globalstand.h"

#include "globalstandabgleich.h"

#include "core/global/ansicht.h"
#include "core/global/anzeige.h"
#include "core/global/auswahl.h"
#include "core/global/bemassung.h"
#include "core/global/dateien.h"
#include "core/global/ebenen.h"
#include "core/global/fangen.h"
#include "core/global/fenster.h"
#include "core/global/messen.h"
#include "core/global/status.h"
#include "core/global/stifte.h"
#include "core/global/symbole.h"
#include "core/global/texte.h"
#include "core/global/werkzeug.h"
#include "core/global/wertetexte.h"

namespace kv::test {

struct Globalstand::Werte {
  std::remove_cvref_t<decltype(::kv::global::Bildursprungz)> Bildursprungz{};
  std::remove_cvref_t<decltype(::kv::global::Zoomfaktor)> Zoomfaktor{};
  std::remove_cvref_t<decltype(::kv::global::Bildursprungx)> Bildursprungx{};
  std::remove_cvref_t<decltype(::kv::global::Bildursprungy)> Bildursprungy{};
  std::remove_cvref_t<decltype(::kv::global::Massstab)> Massstab{};
  std::remove_cvref_t<decltype(::kv::global::Einheitenfaktor)> Einheitenfaktor{};
  std::remove_cvref_t<decltype(::kv::global::Einheitentext)> Einheitentext{};
  std::remove_cvref_t<decltype(::kv::global::Masseinheit)> Masseinheit{};
  std::remove_cvref_t<decltype(::kv::global::Bezugspunktx)> Bezugspunktx{};
  std::remove_cvref_t<decltype(::kv::global::Bezugspunkty)> Bezugspunkty{};
  std::remove_cvref_t<decltype(::kv::global::Bezugspunktvorgabex)> Bezugspunktvorgabex{};
  std::remove_cvref_t<decltype(::kv::global::Bezugspunktvorgabey)> Bezugspunktvorgabey{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatenwinkel)> Koordinatenwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Rasterwinkel)> Rasterwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Zeichnungsbreite)> Zeichnungsbreite{};
  std::remove_cvref_t<decltype(::kv::global::Zeichnungshoehe)> Zeichnungshoehe{};
  std::remove_cvref_t<decltype(::kv::global::Blattanzahl)> Blattanzahl{};
  std::remove_cvref_t<decltype(::kv::global::aktuellesBlatt)> aktuellesBlatt{};
  std::remove_cvref_t<decltype(::kv::global::Blattdaten)> Blattdaten{};
  std::remove_cvref_t<decltype(::kv::global::Blattx)> Blattx{};
  std::remove_cvref_t<decltype(::kv::global::Blatty)> Blatty{};
  std::remove_cvref_t<decltype(::kv::global::Blattbreite)> Blattbreite{};
  std::remove_cvref_t<decltype(::kv::global::Blatthoehe)> Blatthoehe{};
  std::remove_cvref_t<decltype(::kv::global::Blattname)> Blattname{};
  std::remove_cvref_t<decltype(::kv::global::Heftrandlinks)> Heftrandlinks{};
  std::remove_cvref_t<decltype(::kv::global::Layoutansicht)> Layoutansicht{};
  std::remove_cvref_t<decltype(::kv::global::Rahmensichtbar)> Rahmensichtbar{};
  std::remove_cvref_t<decltype(::kv::global::Punktmarkensichtbar)> Punktmarkensichtbar{};
  std::remove_cvref_t<decltype(::kv::global::Ansichtenausgabe)> Ansichtenausgabe{};
  std::remove_cvref_t<decltype(::kv::global::Blattrandanzeige)> Blattrandanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Allesichtbarmodus)> Allesichtbarmodus{};
  std::remove_cvref_t<decltype(::kv::global::Abrundungsradius)> Abrundungsradius{};
  std::remove_cvref_t<decltype(::kv::global::Anfangspunktx)> Anfangspunktx{};
  std::remove_cvref_t<decltype(::kv::global::Anfangspunkty)> Anfangspunkty{};
  std::remove_cvref_t<decltype(::kv::global::Ansichtwirdgesetzt)> Ansichtwirdgesetzt{};
  std::remove_cvref_t<decltype(::kv::global::Ausgabezoom)> Ausgabezoom{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlbehalten)> Auswahlbehalten{};
  std::remove_cvref_t<decltype(::kv::global::Blattausdruckerseite)> Blattausdruckerseite{};
  std::remove_cvref_t<decltype(::kv::global::Blattrandmodus)> Blattrandmodus{};
  std::remove_cvref_t<decltype(::kv::global::Fensterbreite)> Fensterbreite{};
  std::remove_cvref_t<decltype(::kv::global::Linealanzeige)> Linealanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Linealfeinteilung)> Linealfeinteilung{};
  std::remove_cvref_t<decltype(::kv::global::Linealmittelteilung)> Linealmittelteilung{};
  std::remove_cvref_t<decltype(::kv::global::Linealhauptteilung)> Linealhauptteilung{};
  std::remove_cvref_t<decltype(::kv::global::Linealmassstab)> Linealmassstab{};
  std::remove_cvref_t<decltype(::kv::global::PDFoptimieren)> PDFoptimieren{};
  std::remove_cvref_t<decltype(::kv::global::Rasterabstandx)> Rasterabstandx{};
  std::remove_cvref_t<decltype(::kv::global::Rasterabstandy)> Rasterabstandy{};
  std::remove_cvref_t<decltype(::kv::global::Rasteranzeige)> Rasteranzeige{};
  std::remove_cvref_t<decltype(::kv::global::Rasterfest)> Rasterfest{};
  std::remove_cvref_t<decltype(::kv::global::Seitenstossmarken)> Seitenstossmarken{};
  std::remove_cvref_t<decltype(::kv::global::vorherigerUrsprungx)> vorherigerUrsprungx{};
  std::remove_cvref_t<decltype(::kv::global::vorherigerUrsprungy)> vorherigerUrsprungy{};
  std::remove_cvref_t<decltype(::kv::global::vorherigerZoomfaktor)> vorherigerZoomfaktor{};
  std::remove_cvref_t<decltype(::kv::global::Blattoptionenmodus)> Blattoptionenmodus{};
  std::remove_cvref_t<decltype(::kv::global::Blattvomdrucker)> Blattvomdrucker{};
  std::remove_cvref_t<decltype(::kv::global::Blattseitenverhaeltnis)> Blattseitenverhaeltnis{};
  std::remove_cvref_t<decltype(::kv::global::Linienanzeige)> Linienanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Flaechenanzeige)> Flaechenanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Textanzeige)> Textanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Bitmapanzeige)> Bitmapanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Verlaufanzeige)> Verlaufanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienanzeige)> Hilfslinienanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Markerpunktanzeige)> Markerpunktanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Kommentaranzeige)> Kommentaranzeige{};
  std::remove_cvref_t<decltype(::kv::global::Platzhalteranzeige)> Platzhalteranzeige{};
  std::remove_cvref_t<decltype(::kv::global::Polygonanzeige)> Polygonanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Symbolanzeige)> Symbolanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Markierfarbmodus)> Markierfarbmodus{};
  std::remove_cvref_t<decltype(::kv::global::Markierungunterdrueckt)> Markierungunterdrueckt{};
  std::remove_cvref_t<decltype(::kv::global::Blinkphase)> Blinkphase{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenanzeige)> Rahmenanzeige{};
  std::remove_cvref_t<decltype(::kv::global::AufgezogenerRahmen)> AufgezogenerRahmen{};
  std::remove_cvref_t<decltype(::kv::global::Beschleunigteanzeige)> Beschleunigteanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Bildaufbauzeitanzeige)> Bildaufbauzeitanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Blinkstopp)> Blinkstopp{};
  std::remove_cvref_t<decltype(::kv::global::Blinkzeichnen)> Blinkzeichnen{};
  std::remove_cvref_t<decltype(::kv::global::Groessenangaben)> Groessenangaben{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatenanzeige)> Koordinatenanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Mittelpunktmarkierung)> Mittelpunktmarkierung{};
  std::remove_cvref_t<decltype(::kv::global::Nullpunktanzeige)> Nullpunktanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Randanzeige)> Randanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Rahmengezeichnet)> Rahmengezeichnet{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenohnehilfsgeraden)> Rahmenohnehilfsgeraden{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenfarbmodus)> Zeichenfarbmodus{};
  std::remove_cvref_t<decltype(::kv::global::Markierungaktiv)> Markierungaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Markiertanzahl)> Markiertanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Markiertgruppen)> Markiertgruppen{};
  std::remove_cvref_t<decltype(::kv::global::Markiertflaeche)> Markiertflaeche{};
  std::remove_cvref_t<decltype(::kv::global::Markiertschraffur)> Markiertschraffur{};
  std::remove_cvref_t<decltype(::kv::global::Markiertverlauf)> Markiertverlauf{};
  std::remove_cvref_t<decltype(::kv::global::Nurproportional)> Nurproportional{};
  std::remove_cvref_t<decltype(::kv::global::Drehsperre)> Drehsperre{};
  std::remove_cvref_t<decltype(::kv::global::Transformsperre)> Transformsperre{};
  std::remove_cvref_t<decltype(::kv::global::Markierungdrucken)> Markierungdrucken{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlaktivefolie)> Auswahlaktivefolie{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlsichtbareebenen)> Auswahlsichtbareebenen{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlsichtbarefolien)> Auswahlsichtbarefolien{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlbereichausnahme)> Auswahlbereichausnahme{};
  std::remove_cvref_t<decltype(::kv::global::Polygonauswahlerweitern)> Polygonauswahlerweitern{};
  std::remove_cvref_t<decltype(::kv::global::Teilverschieben)> Teilverschieben{};
  std::remove_cvref_t<decltype(::kv::global::Bereichsfunktionen)> Bereichsfunktionen{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienverschiebbar)> Hilfslinienverschiebbar{};
  std::remove_cvref_t<decltype(::kv::global::Unterebeneverschieben)> Unterebeneverschieben{};
  std::remove_cvref_t<decltype(::kv::global::Klickpunktfarbmodus)> Klickpunktfarbmodus{};
  std::remove_cvref_t<decltype(::kv::global::Optimierterbildaufbau)> Optimierterbildaufbau{};
  std::remove_cvref_t<decltype(::kv::global::Fixierungaus)> Fixierungaus{};
  std::remove_cvref_t<decltype(::kv::global::Zeigerauswahl)> Zeigerauswahl{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlunbeschraenkt)> Auswahlunbeschraenkt{};
  std::remove_cvref_t<decltype(::kv::global::Filtergruppenname)> Filtergruppenname{};
  std::remove_cvref_t<decltype(::kv::global::Aenderungswerkzeug)> Aenderungswerkzeug{};
  std::remove_cvref_t<decltype(::kv::global::Konstruktionswerkzeug)> Konstruktionswerkzeug{};
  std::remove_cvref_t<decltype(::kv::global::Textmarkiert)> Textmarkiert{};
  std::remove_cvref_t<decltype(::kv::global::Metafilemarkiert)> Metafilemarkiert{};
  std::remove_cvref_t<decltype(::kv::global::Bitmapeintrag)> Bitmapeintrag{};
  std::remove_cvref_t<decltype(::kv::global::Griffpunkteaktiv)> Griffpunkteaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Markiertoberste)> Markiertoberste{};
  std::remove_cvref_t<decltype(::kv::global::Einzelgruppe)> Einzelgruppe{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenvorschauverschieben)> Rahmenvorschauverschieben{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenvorschaudrehen)> Rahmenvorschaudrehen{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenvorschauspiegeln)> Rahmenvorschauspiegeln{};
  std::remove_cvref_t<decltype(::kv::global::Auswertungsvorschau)> Auswertungsvorschau{};
  std::remove_cvref_t<decltype(::kv::global::Zweitrahmenlinks)> Zweitrahmenlinks{};
  std::remove_cvref_t<decltype(::kv::global::Zweitrahmenunten)> Zweitrahmenunten{};
  std::remove_cvref_t<decltype(::kv::global::Zweitrahmenrechts)> Zweitrahmenrechts{};
  std::remove_cvref_t<decltype(::kv::global::Zweitrahmenoben)> Zweitrahmenoben{};
  std::remove_cvref_t<decltype(::kv::global::Palettenwahl1)> Palettenwahl1{};
  std::remove_cvref_t<decltype(::kv::global::Palettenwahl2)> Palettenwahl2{};
  std::remove_cvref_t<decltype(::kv::global::Trefferabstand)> Trefferabstand{};
  std::remove_cvref_t<decltype(::kv::global::Trefferliste)> Trefferliste{};
  std::remove_cvref_t<decltype(::kv::global::Trefferposition)> Trefferposition{};
  std::remove_cvref_t<decltype(::kv::global::Klickpunktx)> Klickpunktx{};
  std::remove_cvref_t<decltype(::kv::global::Klickpunkty)> Klickpunkty{};
  std::remove_cvref_t<decltype(::kv::global::Gruppenauswahltiefe)> Gruppenauswahltiefe{};
  std::remove_cvref_t<decltype(::kv::global::Gruppeninnenauswahl)> Gruppeninnenauswahl{};
  std::remove_cvref_t<decltype(::kv::global::Ablegeauswahl)> Ablegeauswahl{};
  std::remove_cvref_t<decltype(::kv::global::Masstextrahmenx)> Masstextrahmenx{};
  std::remove_cvref_t<decltype(::kv::global::Masstextrahmeny)> Masstextrahmeny{};
  std::remove_cvref_t<decltype(::kv::global::Klickaktivierung)> Klickaktivierung{};
  std::remove_cvref_t<decltype(::kv::global::Kreuzendaktiv)> Kreuzendaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Suchtoleranzaktiv)> Suchtoleranzaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Suchtoleranz)> Suchtoleranz{};
  std::remove_cvref_t<decltype(::kv::global::Wandabstand)> Wandabstand{};
  std::remove_cvref_t<decltype(::kv::global::Wandlaufzeit)> Wandlaufzeit{};
  std::remove_cvref_t<decltype(::kv::global::Vektorbyte)> Vektorbyte{};
  std::remove_cvref_t<decltype(::kv::global::Gruppengrenzenlauf)> Gruppengrenzenlauf{};
  std::remove_cvref_t<decltype(::kv::global::Wandverschmelzung)> Wandverschmelzung{};
  std::remove_cvref_t<decltype(::kv::global::Dvgimport)> Dvgimport{};
  std::remove_cvref_t<decltype(::kv::global::Mbaimport)> Mbaimport{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienausnehmen)> Hilfslinienausnehmen{};
  std::remove_cvref_t<decltype(::kv::global::Nachkommastellen)> Nachkommastellen{};
  std::remove_cvref_t<decltype(::kv::global::Masszahlformat)> Masszahlformat{};
  std::remove_cvref_t<decltype(::kv::global::Dezimalanzeige)> Dezimalanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Einheitanzeigen)> Einheitanzeigen{};
  std::remove_cvref_t<decltype(::kv::global::Masszahlposition)> Masszahlposition{};
  std::remove_cvref_t<decltype(::kv::global::Masszahlposition2)> Masszahlposition2{};
  std::remove_cvref_t<decltype(::kv::global::Masstexthoehe)> Masstexthoehe{};
  std::remove_cvref_t<decltype(::kv::global::Masstexthoehe2)> Masstexthoehe2{};
  std::remove_cvref_t<decltype(::kv::global::Massschriftart)> Massschriftart{};
  std::remove_cvref_t<decltype(::kv::global::Masstextstil)> Masstextstil{};
  std::remove_cvref_t<decltype(::kv::global::Masslinienstil)> Masslinienstil{};
  std::remove_cvref_t<decltype(::kv::global::Masspfeilart2)> Masspfeilart2{};
  std::remove_cvref_t<decltype(::kv::global::Pfeilgroesse2)> Pfeilgroesse2{};
  std::remove_cvref_t<decltype(::kv::global::Pfeilgefuellt)> Pfeilgefuellt{};
  std::remove_cvref_t<decltype(::kv::global::Massstrichstaerke)> Massstrichstaerke{};
  std::remove_cvref_t<decltype(::kv::global::Massstrichstaerke2)> Massstrichstaerke2{};
  std::remove_cvref_t<decltype(::kv::global::Masslaenge1)> Masslaenge1{};
  std::remove_cvref_t<decltype(::kv::global::Masslaenge2)> Masslaenge2{};
  std::remove_cvref_t<decltype(::kv::global::Massymbolgroesse)> Massymbolgroesse{};
  std::remove_cvref_t<decltype(::kv::global::Kotendarstellung)> Kotendarstellung{};
  std::remove_cvref_t<decltype(::kv::global::Kotensymbolgroesse)> Kotensymbolgroesse{};
  std::remove_cvref_t<decltype(::kv::global::Masstextpositionx)> Masstextpositionx{};
  std::remove_cvref_t<decltype(::kv::global::Masstextpositiony)> Masstextpositiony{};
  std::remove_cvref_t<decltype(::kv::global::Massdarstellungflag)> Massdarstellungflag{};
  std::remove_cvref_t<decltype(::kv::global::Masszusatzflag)> Masszusatzflag{};
  std::remove_cvref_t<decltype(::kv::global::Massversatz)> Massversatz{};
  std::remove_cvref_t<decltype(::kv::global::Toleranzoben)> Toleranzoben{};
  std::remove_cvref_t<decltype(::kv::global::Toleranzplusminus)> Toleranzplusminus{};
  std::remove_cvref_t<decltype(::kv::global::Toleranznichthoch)> Toleranznichthoch{};
  std::remove_cvref_t<decltype(::kv::global::Toleranztexthoehe2)> Toleranztexthoehe2{};
  std::remove_cvref_t<decltype(::kv::global::Gradzeichen)> Gradzeichen{};
  std::remove_cvref_t<decltype(::kv::global::ZeichenD)> ZeichenD{};
  std::remove_cvref_t<decltype(::kv::global::ZeichenDurchmesser)> ZeichenDurchmesser{};
  std::remove_cvref_t<decltype(::kv::global::ZeichenR)> ZeichenR{};
  std::remove_cvref_t<decltype(::kv::global::Zeichentilde)> Zeichentilde{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungsanzeige)> Bemassungsanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungrohwert)> Bemassungrohwert{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungsmassstab)> Bemassungsmassstab{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungsprofildatei)> Bemassungsprofildatei{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungsprofilladen)> Bemassungsprofilladen{};
  std::remove_cvref_t<decltype(::kv::global::Bezugsgroesse2)> Bezugsgroesse2{};
  std::remove_cvref_t<decltype(::kv::global::Bezugsgroessenmodus)> Bezugsgroessenmodus{};
  std::remove_cvref_t<decltype(::kv::global::Editiertebemassung)> Editiertebemassung{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslaenge2)> Hilfslaenge2{};
  std::remove_cvref_t<decltype(::kv::global::Hilfsstift2)> Hilfsstift2{};
  std::remove_cvref_t<decltype(::kv::global::Hilfsueberstand2)> Hilfsueberstand2{};
  std::remove_cvref_t<decltype(::kv::global::Keinenullen2)> Keinenullen2{};
  std::remove_cvref_t<decltype(::kv::global::Massschriftart2)> Massschriftart2{};
  std::remove_cvref_t<decltype(::kv::global::Massstift2)> Massstift2{};
  std::remove_cvref_t<decltype(::kv::global::Masstexteditiert)> Masstexteditiert{};
  std::remove_cvref_t<decltype(::kv::global::Masstextvorhanden)> Masstextvorhanden{};
  std::remove_cvref_t<decltype(::kv::global::Masstextgespeichert)> Masstextgespeichert{};
  std::remove_cvref_t<decltype(::kv::global::Massueberstand2)> Massueberstand2{};
  std::remove_cvref_t<decltype(::kv::global::Masslinienstil2)> Masslinienstil2{};
  std::remove_cvref_t<decltype(::kv::global::Masswerttext)> Masswerttext{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachmassabstand)> Mehrfachmassabstand{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachmasszaehler)> Mehrfachmasszaehler{};
  std::remove_cvref_t<decltype(::kv::global::Nachtext)> Nachtext{};
  std::remove_cvref_t<decltype(::kv::global::Nachtext2)> Nachtext2{};
  std::remove_cvref_t<decltype(::kv::global::Vortext)> Vortext{};
  std::remove_cvref_t<decltype(::kv::global::Vortext2)> Vortext2{};
  std::remove_cvref_t<decltype(::kv::global::Ohnemasslinie2)> Ohnemasslinie2{};
  std::remove_cvref_t<decltype(::kv::global::Platzmangelrechts2)> Platzmangelrechts2{};
  std::remove_cvref_t<decltype(::kv::global::Pfeilstift2)> Pfeilstift2{};
  std::remove_cvref_t<decltype(::kv::global::Toleranzunten)> Toleranzunten{};
  std::remove_cvref_t<decltype(::kv::global::Waagerechtemasszahl)> Waagerechtemasszahl{};
  std::remove_cvref_t<decltype(::kv::global::ZeichenM)> ZeichenM{};
  std::remove_cvref_t<decltype(::kv::global::Texthoehenmassstabsabhaengig)> Texthoehenmassstabsabhaengig{};
  std::remove_cvref_t<decltype(::kv::global::Programmpfad)> Programmpfad{};
  std::remove_cvref_t<decltype(::kv::global::Symbolgeladen)> Symbolgeladen{};
  std::remove_cvref_t<decltype(::kv::global::Importmarkieren)> Importmarkieren{};
  std::remove_cvref_t<decltype(::kv::global::Importmassstab)> Importmassstab{};
  std::remove_cvref_t<decltype(::kv::global::Zwischenablageformat)> Zwischenablageformat{};
  std::remove_cvref_t<decltype(::kv::global::Undotiefe)> Undotiefe{};
  std::remove_cvref_t<decltype(::kv::global::Schriftdaten)> Schriftdaten{};
  std::remove_cvref_t<decltype(::kv::global::Schrifthandle)> Schrifthandle{};
  std::remove_cvref_t<decltype(::kv::global::Altschrifthandle)> Altschrifthandle{};
  std::remove_cvref_t<decltype(::kv::global::Angepasstdrucken)> Angepasstdrucken{};
  std::remove_cvref_t<decltype(::kv::global::Auswahldrucken)> Auswahldrucken{};
  std::remove_cvref_t<decltype(::kv::global::Druckausgabe)> Druckausgabe{};
  std::remove_cvref_t<decltype(::kv::global::Druckmeldungenaus)> Druckmeldungenaus{};
  std::remove_cvref_t<decltype(::kv::global::Druckmethode)> Druckmethode{};
  std::remove_cvref_t<decltype(::kv::global::Druckversatzx)> Druckversatzx{};
  std::remove_cvref_t<decltype(::kv::global::Druckversatzy)> Druckversatzy{};
  std::remove_cvref_t<decltype(::kv::global::KeineHilfslinien)> KeineHilfslinien{};
  std::remove_cvref_t<decltype(::kv::global::KeineMarker)> KeineMarker{};
  std::remove_cvref_t<decltype(::kv::global::Stretchdruck0)> Stretchdruck0{};
  std::remove_cvref_t<decltype(::kv::global::Stretchdruck1)> Stretchdruck1{};
  std::remove_cvref_t<decltype(::kv::global::Segmentgroesse)> Segmentgroesse{};
  std::remove_cvref_t<decltype(::kv::global::Metafilezeichenflaeche)> Metafilezeichenflaeche{};
  std::remove_cvref_t<decltype(::kv::global::Autosaveaktiv)> Autosaveaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Autosaveintervall)> Autosaveintervall{};
  std::remove_cvref_t<decltype(::kv::global::Autosavestart)> Autosavestart{};
  std::remove_cvref_t<decltype(::kv::global::Autosicherungsdatei)> Autosicherungsdatei{};
  std::remove_cvref_t<decltype(::kv::global::Autosicherungsbackup)> Autosicherungsbackup{};
  std::remove_cvref_t<decltype(::kv::global::Autosicherungloeschen)> Autosicherungloeschen{};
  std::remove_cvref_t<decltype(::kv::global::Autostartmakro)> Autostartmakro{};
  std::remove_cvref_t<decltype(::kv::global::Dateiliste)> Dateiliste{};
  std::remove_cvref_t<decltype(::kv::global::Letzterzeichnungsordner)> Letzterzeichnungsordner{};
  std::remove_cvref_t<decltype(::kv::global::Inipfad)> Inipfad{};
  std::remove_cvref_t<decltype(::kv::global::Partnerpfad)> Partnerpfad{};
  std::remove_cvref_t<decltype(::kv::global::Symbolpfad)> Symbolpfad{};
  std::remove_cvref_t<decltype(::kv::global::Symbolinfopfad)> Symbolinfopfad{};
  std::remove_cvref_t<decltype(::kv::global::Badsymbolpfad)> Badsymbolpfad{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachlinienpfad)> Mehrfachlinienpfad{};
  std::remove_cvref_t<decltype(::kv::global::Linienmusterdatei)> Linienmusterdatei{};
  std::remove_cvref_t<decltype(::kv::global::Tempordner)> Tempordner{};
  std::remove_cvref_t<decltype(::kv::global::Tempzeichnung)> Tempzeichnung{};
  std::remove_cvref_t<decltype(::kv::global::Tempbmp)> Tempbmp{};
  std::remove_cvref_t<decltype(::kv::global::Temppng)> Temppng{};
  std::remove_cvref_t<decltype(::kv::global::Temptif)> Temptif{};
  std::remove_cvref_t<decltype(::kv::global::Zwischenablagedatei)> Zwischenablagedatei{};
  std::remove_cvref_t<decltype(::kv::global::Fremdzwischenablagedatei)> Fremdzwischenablagedatei{};
  std::remove_cvref_t<decltype(::kv::global::Speichernabgebrochen)> Speichernabgebrochen{};
  std::remove_cvref_t<decltype(::kv::global::Speicherzaehler)> Speicherzaehler{};
  std::remove_cvref_t<decltype(::kv::global::Symboleinfuegepunkt)> Symboleinfuegepunkt{};
  std::remove_cvref_t<decltype(::kv::global::Symbolplatzieren)> Symbolplatzieren{};
  std::remove_cvref_t<decltype(::kv::global::Symbolwinkel)> Symbolwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Tuerbreite)> Tuerbreite{};
  std::remove_cvref_t<decltype(::kv::global::Wandstaerke)> Wandstaerke{};
  std::remove_cvref_t<decltype(::kv::global::Standardtexthoehe)> Standardtexthoehe{};
  std::remove_cvref_t<decltype(::kv::global::Texthoehenwerte)> Texthoehenwerte{};
  std::remove_cvref_t<decltype(::kv::global::Suchdurchmesser)> Suchdurchmesser{};
  std::remove_cvref_t<decltype(::kv::global::Suchschrifthoehe)> Suchschrifthoehe{};
  std::remove_cvref_t<decltype(::kv::global::Suchwinkel)> Suchwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Suchschriftart)> Suchschriftart{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatentextx)> Koordinatentextx{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatentexty)> Koordinatentexty{};
  std::remove_cvref_t<decltype(::kv::global::Statusfeld3)> Statusfeld3{};
  std::remove_cvref_t<decltype(::kv::global::Statusfeld4)> Statusfeld4{};
  std::remove_cvref_t<decltype(::kv::global::Statusfeld5)> Statusfeld5{};
  std::remove_cvref_t<decltype(::kv::global::Polygonx)> Polygonx{};
  std::remove_cvref_t<decltype(::kv::global::Polygony)> Polygony{};
  std::remove_cvref_t<decltype(::kv::global::Polygonpunktanzahl)> Polygonpunktanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Verlaufsflag1)> Verlaufsflag1{};
  std::remove_cvref_t<decltype(::kv::global::Verlaufsflag2)> Verlaufsflag2{};
  std::remove_cvref_t<decltype(::kv::global::Einstellungenschreiben)> Einstellungenschreiben{};
  std::remove_cvref_t<decltype(::kv::global::ringspeichersperre)> ringspeichersperre{};
  std::remove_cvref_t<decltype(::kv::global::Ziehposition)> Ziehposition{};
  std::remove_cvref_t<decltype(::kv::global::Eingabeminimum)> Eingabeminimum{};
  std::remove_cvref_t<decltype(::kv::global::Eingabemaximum)> Eingabemaximum{};
  std::remove_cvref_t<decltype(::kv::global::Lasteinzugsdatei)> Lasteinzugsdatei{};
  std::remove_cvref_t<decltype(::kv::global::Projektdatenerfasst)> Projektdatenerfasst{};
  std::remove_cvref_t<decltype(::kv::global::aktuellesPlanteil)> aktuellesPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::aktuelleFolie)> aktuelleFolie{};
  std::remove_cvref_t<decltype(::kv::global::Planteilname)> Planteilname{};
  std::remove_cvref_t<decltype(::kv::global::Folienname)> Folienname{};
  std::remove_cvref_t<decltype(::kv::global::Planteilfolie)> Planteilfolie{};
  std::remove_cvref_t<decltype(::kv::global::Planteilmassstab)> Planteilmassstab{};
  std::remove_cvref_t<decltype(::kv::global::Planteileinheit)> Planteileinheit{};
  std::remove_cvref_t<decltype(::kv::global::Anzeigemodus)> Anzeigemodus{};
  std::remove_cvref_t<decltype(::kv::global::Planteilauswahl)> Planteilauswahl{};
  std::remove_cvref_t<decltype(::kv::global::Folienmodus)> Folienmodus{};
  std::remove_cvref_t<decltype(::kv::global::Folienauswahl)> Folienauswahl{};
  std::remove_cvref_t<decltype(::kv::global::Planteilschutz)> Planteilschutz{};
  std::remove_cvref_t<decltype(::kv::global::Folienschutz)> Folienschutz{};
  std::remove_cvref_t<decltype(::kv::global::Graustufenebenen)> Graustufenebenen{};
  std::remove_cvref_t<decltype(::kv::global::Nurplanteil)> Nurplanteil{};
  std::remove_cvref_t<decltype(::kv::global::AKPlanteil)> AKPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::BQPlanteil)> BQPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::DQPlanteil)> DQPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::FEPlanteil)> FEPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::FKPlanteil)> FKPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::HLPlanteil)> HLPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::LEPlanteil)> LEPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::SWPlanteil)> SWPlanteil{};
  std::remove_cvref_t<decltype(::kv::global::Ebeneaktivierenbeiklick)> Ebeneaktivierenbeiklick{};
  std::remove_cvref_t<decltype(::kv::global::Graustufenfolien)> Graustufenfolien{};
  std::remove_cvref_t<decltype(::kv::global::Graustufenebenendruck)> Graustufenebenendruck{};
  std::remove_cvref_t<decltype(::kv::global::Graustufenfoliendruck)> Graustufenfoliendruck{};
  std::remove_cvref_t<decltype(::kv::global::Nurfolie)> Nurfolie{};
  std::remove_cvref_t<decltype(::kv::global::Planteileinheitaktiv)> Planteileinheitaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Schutznichtzeichnen)> Schutznichtzeichnen{};
  std::remove_cvref_t<decltype(::kv::global::Planteileingeklappt)> Planteileingeklappt{};
  std::remove_cvref_t<decltype(::kv::global::Objekttransfermodus)> Objekttransfermodus{};
  std::remove_cvref_t<decltype(::kv::global::Wandverschnittebene)> Wandverschnittebene{};
  std::remove_cvref_t<decltype(::kv::global::Fangpunktx)> Fangpunktx{};
  std::remove_cvref_t<decltype(::kv::global::Fangpunkty)> Fangpunkty{};
  std::remove_cvref_t<decltype(::kv::global::Bezugslinie)> Bezugslinie{};
  std::remove_cvref_t<decltype(::kv::global::Messpunktx)> Messpunktx{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkty)> Messpunkty{};
  std::remove_cvref_t<decltype(::kv::global::Fangradius)> Fangradius{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenlinks)> Rahmenlinks{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenrechts)> Rahmenrechts{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenunten)> Rahmenunten{};
  std::remove_cvref_t<decltype(::kv::global::Rahmenoben)> Rahmenoben{};
  std::remove_cvref_t<decltype(::kv::global::Fangaktivefolie)> Fangaktivefolie{};
  std::remove_cvref_t<decltype(::kv::global::Fangbeibewegung)> Fangbeibewegung{};
  std::remove_cvref_t<decltype(::kv::global::Fangendpunkte)> Fangendpunkte{};
  std::remove_cvref_t<decltype(::kv::global::Fangenaktiv)> Fangenaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Fangschnittliniekreis)> Fangschnittliniekreis{};
  std::remove_cvref_t<decltype(::kv::global::Fangschnittlinielinie)> Fangschnittlinielinie{};
  std::remove_cvref_t<decltype(::kv::global::Fangschnittliniepolygon)> Fangschnittliniepolygon{};
  std::remove_cvref_t<decltype(::kv::global::Fangsichtbareebenen)> Fangsichtbareebenen{};
  std::remove_cvref_t<decltype(::kv::global::Fangsichtbarefolien)> Fangsichtbarefolien{};
  std::remove_cvref_t<decltype(::kv::global::Laengenraster)> Laengenraster{};
  std::remove_cvref_t<decltype(::kv::global::Winkelrasteraktiv)> Winkelrasteraktiv{};
  std::remove_cvref_t<decltype(::kv::global::Winkelrasterimmer)> Winkelrasterimmer{};
  std::remove_cvref_t<decltype(::kv::global::Winkelrasterorthogonal)> Winkelrasterorthogonal{};
  std::remove_cvref_t<decltype(::kv::global::Winkelrasterschritt)> Winkelrasterschritt{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkt3x)> Messpunkt3x{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkt3y)> Messpunkt3y{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkt4x)> Messpunkt4x{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkt4y)> Messpunkt4y{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkt5x)> Messpunkt5x{};
  std::remove_cvref_t<decltype(::kv::global::Messpunkt5y)> Messpunkt5y{};
  std::remove_cvref_t<decltype(::kv::global::Fangmittelpunkte)> Fangmittelpunkte{};
  std::remove_cvref_t<decltype(::kv::global::Fangquadrantenpunkte)> Fangquadrantenpunkte{};
  std::remove_cvref_t<decltype(::kv::global::Fangschnittkreiskreis)> Fangschnittkreiskreis{};
  std::remove_cvref_t<decltype(::kv::global::Fangschnittpolygonpolygon)> Fangschnittpolygonpolygon{};
  std::remove_cvref_t<decltype(::kv::global::Fangkanten)> Fangkanten{};
  std::remove_cvref_t<decltype(::kv::global::Fangabstand)> Fangabstand{};
  std::remove_cvref_t<decltype(::kv::global::Fangpunktgefunden)> Fangpunktgefunden{};
  std::remove_cvref_t<decltype(::kv::global::Fangradiuswelt)> Fangradiuswelt{};
  std::remove_cvref_t<decltype(::kv::global::Fangcursorstart)> Fangcursorstart{};
  std::remove_cvref_t<decltype(::kv::global::Fangcursor)> Fangcursor{};
  std::remove_cvref_t<decltype(::kv::global::Fangsuchrahmen)> Fangsuchrahmen{};
  std::remove_cvref_t<decltype(::kv::global::Fangbox)> Fangbox{};
  std::remove_cvref_t<decltype(::kv::global::Kantentrefferx)> Kantentrefferx{};
  std::remove_cvref_t<decltype(::kv::global::Kantentreffery)> Kantentreffery{};
  std::remove_cvref_t<decltype(::kv::global::Kantenlinie)> Kantenlinie{};
  std::remove_cvref_t<decltype(::kv::global::Kantenschnitt)> Kantenschnitt{};
  std::remove_cvref_t<decltype(::kv::global::Fangpunktanzahl)> Fangpunktanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Letzterklickpunktx)> Letzterklickpunktx{};
  std::remove_cvref_t<decltype(::kv::global::Letzterklickpunkty)> Letzterklickpunkty{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinie)> Hilfslinie{};
  std::remove_cvref_t<decltype(::kv::global::Hilfsgerade)> Hilfsgerade{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinieverlaengert)> Hilfslinieverlaengert{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienclipsperre)> Hilfslinienclipsperre{};
  std::remove_cvref_t<decltype(::kv::global::Schnittpunktanzahl)> Schnittpunktanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Rasterursprungsetzen)> Rasterursprungsetzen{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatenursprungsetzen)> Koordinatenursprungsetzen{};
  std::remove_cvref_t<decltype(::kv::global::FKEingabestufe)> FKEingabestufe{};
  std::remove_cvref_t<decltype(::kv::global::Bereit)> Bereit{};
  std::remove_cvref_t<decltype(::kv::global::Auswahlrahmen)> Auswahlrahmen{};
  std::remove_cvref_t<decltype(::kv::global::Neuzeichnensperre)> Neuzeichnensperre{};
  std::remove_cvref_t<decltype(::kv::global::Erstanzeige)> Erstanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Aufbaufertig)> Aufbaufertig{};
  std::remove_cvref_t<decltype(::kv::global::Dateivorgang)> Dateivorgang{};
  std::remove_cvref_t<decltype(::kv::global::Makrolaeuft)> Makrolaeuft{};
  std::remove_cvref_t<decltype(::kv::global::Funktionhalten)> Funktionhalten{};
  std::remove_cvref_t<decltype(::kv::global::Pfeilmodus)> Pfeilmodus{};
  std::remove_cvref_t<decltype(::kv::global::Strukturpruefzeit)> Strukturpruefzeit{};
  std::remove_cvref_t<decltype(::kv::global::Autosavelaeuft)> Autosavelaeuft{};
  std::remove_cvref_t<decltype(::kv::global::Tastensperre)> Tastensperre{};
  std::remove_cvref_t<decltype(::kv::global::Freihandaktiv)> Freihandaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Panaktiv)> Panaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Pandruckx)> Pandruckx{};
  std::remove_cvref_t<decltype(::kv::global::Pandrucky)> Pandrucky{};
  std::remove_cvref_t<decltype(::kv::global::Panstartx)> Panstartx{};
  std::remove_cvref_t<decltype(::kv::global::Panstarty)> Panstarty{};
  std::remove_cvref_t<decltype(::kv::global::Panletztx)> Panletztx{};
  std::remove_cvref_t<decltype(::kv::global::Panletzty)> Panletzty{};
  std::remove_cvref_t<decltype(::kv::global::Symbolziehenaktiv)> Symbolziehenaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Ziehundoschritt)> Ziehundoschritt{};
  std::remove_cvref_t<decltype(::kv::global::Ziehredoschritt)> Ziehredoschritt{};
  std::remove_cvref_t<decltype(::kv::global::Malereignis)> Malereignis{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenflaechenbreite)> Zeichenflaechenbreite{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenflaechenhoehe)> Zeichenflaechenhoehe{};
  std::remove_cvref_t<decltype(::kv::global::Druckrandoben)> Druckrandoben{};
  std::remove_cvref_t<decltype(::kv::global::Druckrandunten)> Druckrandunten{};
  std::remove_cvref_t<decltype(::kv::global::Druckrandlinks)> Druckrandlinks{};
  std::remove_cvref_t<decltype(::kv::global::Druckrandrechts)> Druckrandrechts{};
  std::remove_cvref_t<decltype(::kv::global::Blinkumschalter)> Blinkumschalter{};
  std::remove_cvref_t<decltype(::kv::global::Hervorhebung)> Hervorhebung{};
  std::remove_cvref_t<decltype(::kv::global::Blinkende)> Blinkende{};
  std::remove_cvref_t<decltype(::kv::global::Gruppenliste2)> Gruppenliste2{};
  std::remove_cvref_t<decltype(::kv::global::Gruppenliste2aktiv)> Gruppenliste2aktiv{};
  std::remove_cvref_t<decltype(::kv::global::DWGkonverteraktiv)> DWGkonverteraktiv{};
  std::remove_cvref_t<decltype(::kv::global::Partnerprogrammaktiv)> Partnerprogrammaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Zwischenablageformate)> Zwischenablageformate{};
  std::remove_cvref_t<decltype(::kv::global::Programmende)> Programmende{};
  std::remove_cvref_t<decltype(::kv::global::Sicherheitskopie)> Sicherheitskopie{};
  std::remove_cvref_t<decltype(::kv::global::Autosaveverzeichnis)> Autosaveverzeichnis{};
  std::remove_cvref_t<decltype(::kv::global::Autosavepfad)> Autosavepfad{};
  std::remove_cvref_t<decltype(::kv::global::Messfunktionscode)> Messfunktionscode{};
  std::remove_cvref_t<decltype(::kv::global::Kettehorizontal)> Kettehorizontal{};
  std::remove_cvref_t<decltype(::kv::global::Kettevertikal)> Kettevertikal{};
  std::remove_cvref_t<decltype(::kv::global::Liniensegment1)> Liniensegment1{};
  std::remove_cvref_t<decltype(::kv::global::Liniensegment2)> Liniensegment2{};
  std::remove_cvref_t<decltype(::kv::global::Bogenmittex)> Bogenmittex{};
  std::remove_cvref_t<decltype(::kv::global::Bogenmittey)> Bogenmittey{};
  std::remove_cvref_t<decltype(::kv::global::Bogenradius)> Bogenradius{};
  std::remove_cvref_t<decltype(::kv::global::Bogenradius2)> Bogenradius2{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt1x)> Bemassungspunkt1x{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt1y)> Bemassungspunkt1y{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt2x)> Bemassungspunkt2x{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt2y)> Bemassungspunkt2y{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt3x)> Bemassungspunkt3x{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt3y)> Bemassungspunkt3y{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt4x)> Bemassungspunkt4x{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungspunkt4y)> Bemassungspunkt4y{};
  std::remove_cvref_t<decltype(::kv::global::Lotversatz1x)> Lotversatz1x{};
  std::remove_cvref_t<decltype(::kv::global::Lotversatz1y)> Lotversatz1y{};
  std::remove_cvref_t<decltype(::kv::global::Lotversatz2x)> Lotversatz2x{};
  std::remove_cvref_t<decltype(::kv::global::Lotversatz2y)> Lotversatz2y{};
  std::remove_cvref_t<decltype(::kv::global::Versatzrichtung)> Versatzrichtung{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienbeginn)> Hilfslinienbeginn{};
  std::remove_cvref_t<decltype(::kv::global::Textversatz)> Textversatz{};
  std::remove_cvref_t<decltype(::kv::global::Kettenglied)> Kettenglied{};
  std::remove_cvref_t<decltype(::kv::global::Kettenpuffer)> Kettenpuffer{};
  std::remove_cvref_t<decltype(::kv::global::Messfunktionsfarbe)> Messfunktionsfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Masszahlmanuell)> Masszahlmanuell{};
  std::remove_cvref_t<decltype(::kv::global::Winkelsymbolgroesse)> Winkelsymbolgroesse{};
  std::remove_cvref_t<decltype(::kv::global::Vortextaktiv)> Vortextaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Nachtextaktiv)> Nachtextaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Bezugsfusspunktx)> Bezugsfusspunktx{};
  std::remove_cvref_t<decltype(::kv::global::Bezugsfusspunkty)> Bezugsfusspunkty{};
  std::remove_cvref_t<decltype(::kv::global::Vorschaupunkte)> Vorschaupunkte{};
  std::remove_cvref_t<decltype(::kv::global::Rechteckmodus)> Rechteckmodus{};
  std::remove_cvref_t<decltype(::kv::global::Flaechentext)> Flaechentext{};
  std::remove_cvref_t<decltype(::kv::global::Umfangtext)> Umfangtext{};
  std::remove_cvref_t<decltype(::kv::global::Wohnflaechentext)> Wohnflaechentext{};
  std::remove_cvref_t<decltype(::kv::global::Geaendert)> Geaendert{};
  std::remove_cvref_t<decltype(::kv::global::Beschaeftigt)> Beschaeftigt{};
  std::remove_cvref_t<decltype(::kv::global::Bewegungssperre)> Bewegungssperre{};
  std::remove_cvref_t<decltype(::kv::global::Zeichnensperre)> Zeichnensperre{};
  std::remove_cvref_t<decltype(::kv::global::Einzelobjektaktiv)> Einzelobjektaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Abbruchwunsch)> Abbruchwunsch{};
  std::remove_cvref_t<decltype(::kv::global::Systemexportaktiv)> Systemexportaktiv{};
  std::remove_cvref_t<decltype(::kv::global::AKSystemaktiv)> AKSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::BQSystemaktiv)> BQSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::DQSystemaktiv)> DQSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::DSSystemaktiv)> DSSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::FKSystemaktiv)> FKSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::HLSystemaktiv)> HLSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::LESystemaktiv)> LESystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::SWSystemaktiv)> SWSystemaktiv{};
  std::remove_cvref_t<decltype(::kv::global::DWGexportaktiv)> DWGexportaktiv{};
  std::remove_cvref_t<decltype(::kv::global::DWGexportmodus)> DWGexportmodus{};
  std::remove_cvref_t<decltype(::kv::global::Ablagemodus)> Ablagemodus{};
  std::remove_cvref_t<decltype(::kv::global::Alleszeigenmodus)> Alleszeigenmodus{};
  std::remove_cvref_t<decltype(::kv::global::Befehlsstatusfaellig)> Befehlsstatusfaellig{};
  std::remove_cvref_t<decltype(::kv::global::Befehlsstatussperre)> Befehlsstatussperre{};
  std::remove_cvref_t<decltype(::kv::global::Bildaufbauaktiv)> Bildaufbauaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Bildaufgebaut)> Bildaufgebaut{};
  std::remove_cvref_t<decltype(::kv::global::Bitmapsausblenden)> Bitmapsausblenden{};
  std::remove_cvref_t<decltype(::kv::global::Bitmapvorschauaktiv)> Bitmapvorschauaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Druckjobaktiv)> Druckjobaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Druckrandaktiv)> Druckrandaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Exportkurvenmodus)> Exportkurvenmodus{};
  std::remove_cvref_t<decltype(::kv::global::Flaecheungerundet)> Flaecheungerundet{};
  std::remove_cvref_t<decltype(::kv::global::Fuellvorlageaktiv)> Fuellvorlageaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Kontextmenuklick)> Kontextmenuklick{};
  std::remove_cvref_t<decltype(::kv::global::Kurvensegmentmodus)> Kurvensegmentmodus{};
  std::remove_cvref_t<decltype(::kv::global::Kurvenvollaufloesung)> Kurvenvollaufloesung{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachpolygonzugaktiv)> Mehrfachpolygonzugaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Metafileexportaktiv)> Metafileexportaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Mindeststiftbreite)> Mindeststiftbreite{};
  std::remove_cvref_t<decltype(::kv::global::Neuzeichnenaktiv)> Neuzeichnenaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Nurmarkierte)> Nurmarkierte{};
  std::remove_cvref_t<decltype(::kv::global::Symbolvorschauaktiv)> Symbolvorschauaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Treffertestmodus)> Treffertestmodus{};
  std::remove_cvref_t<decltype(::kv::global::Uebersichtklick)> Uebersichtklick{};
  std::remove_cvref_t<decltype(::kv::global::Uebersichtoffen)> Uebersichtoffen{};
  std::remove_cvref_t<decltype(::kv::global::Ursprungsetzen)> Ursprungsetzen{};
  std::remove_cvref_t<decltype(::kv::global::Dateizugriff)> Dateizugriff{};
  std::remove_cvref_t<decltype(::kv::global::Gruppeneinlesen)> Gruppeneinlesen{};
  std::remove_cvref_t<decltype(::kv::global::Fuellungschalter)> Fuellungschalter{};
  std::remove_cvref_t<decltype(::kv::global::Maskenaus)> Maskenaus{};
  std::remove_cvref_t<decltype(::kv::global::Loeschenohneundoschritt)> Loeschenohneundoschritt{};
  std::remove_cvref_t<decltype(::kv::global::Kopierenohneundoschritt)> Kopierenohneundoschritt{};
  std::remove_cvref_t<decltype(::kv::global::Notsicherungerfolgt)> Notsicherungerfolgt{};
  std::remove_cvref_t<decltype(::kv::global::Undowerkzeugcode)> Undowerkzeugcode{};
  std::remove_cvref_t<decltype(::kv::global::Panmodus)> Panmodus{};
  std::remove_cvref_t<decltype(::kv::global::Ladevorgang)> Ladevorgang{};
  std::remove_cvref_t<decltype(::kv::global::Importanfang)> Importanfang{};
  std::remove_cvref_t<decltype(::kv::global::Massstabwechsel)> Massstabwechsel{};
  std::remove_cvref_t<decltype(::kv::global::Ansichtenmanagergezeigt)> Ansichtenmanagergezeigt{};
  std::remove_cvref_t<decltype(::kv::global::Duplizierenaufebene)> Duplizierenaufebene{};
  std::remove_cvref_t<decltype(::kv::global::Duplikatunterebene)> Duplikatunterebene{};
  std::remove_cvref_t<decltype(::kv::global::Aktivierungszeichensperre)> Aktivierungszeichensperre{};
  std::remove_cvref_t<decltype(::kv::global::Kontextmenuoffen)> Kontextmenuoffen{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenfarbe)> Zeichenfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Zweitfarbe)> Zweitfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenstift)> Zeichenstift{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenlinienstil)> Zeichenlinienstil{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenzweifarbig)> Zeichenzweifarbig{};
  std::remove_cvref_t<decltype(::kv::global::Stiftbreite)> Stiftbreite{};
  std::remove_cvref_t<decltype(::kv::global::Stiftfarbe)> Stiftfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Normstiftschalter)> Normstiftschalter{};
  std::remove_cvref_t<decltype(::kv::global::Stiftanzeige)> Stiftanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Schraffuranzeige)> Schraffuranzeige{};
  std::remove_cvref_t<decltype(::kv::global::Transparenz)> Transparenz{};
  std::remove_cvref_t<decltype(::kv::global::Editfarbe)> Editfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Schraffurpfad)> Schraffurpfad{};
  std::remove_cvref_t<decltype(::kv::global::Schraffurkennung)> Schraffurkennung{};
  std::remove_cvref_t<decltype(::kv::global::Blinkfarbe)> Blinkfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Editfarbedrucken)> Editfarbedrucken{};
  std::remove_cvref_t<decltype(::kv::global::Farbeausgegraut)> Farbeausgegraut{};
  std::remove_cvref_t<decltype(::kv::global::Farbehervorgehoben)> Farbehervorgehoben{};
  std::remove_cvref_t<decltype(::kv::global::Fuellart)> Fuellart{};
  std::remove_cvref_t<decltype(::kv::global::Fuellartmodus)> Fuellartmodus{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienfarbeerlaubt)> Hilfslinienfarbeerlaubt{};
  std::remove_cvref_t<decltype(::kv::global::Linienmustercodes)> Linienmustercodes{};
  std::remove_cvref_t<decltype(::kv::global::Linienmusternamen)> Linienmusternamen{};
  std::remove_cvref_t<decltype(::kv::global::Linienstilanzeige)> Linienstilanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Linienstildaten)> Linienstildaten{};
  std::remove_cvref_t<decltype(::kv::global::Linienstilflags)> Linienstilflags{};
  std::remove_cvref_t<decltype(::kv::global::Massfarbe)> Massfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Masshintergrundfarbe)> Masshintergrundfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Palettenfarben)> Palettenfarben{};
  std::remove_cvref_t<decltype(::kv::global::Schraffurmusteraktiv)> Schraffurmusteraktiv{};
  std::remove_cvref_t<decltype(::kv::global::Texturanzeige)> Texturanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Texturdrehung)> Texturdrehung{};
  std::remove_cvref_t<decltype(::kv::global::Texturgrenze)> Texturgrenze{};
  std::remove_cvref_t<decltype(::kv::global::Texturpfad)> Texturpfad{};
  std::remove_cvref_t<decltype(::kv::global::Texturskalierung)> Texturskalierung{};
  std::remove_cvref_t<decltype(::kv::global::Neutexturskalierung)> Neutexturskalierung{};
  std::remove_cvref_t<decltype(::kv::global::Transparenzvorhanden)> Transparenzvorhanden{};
  std::remove_cvref_t<decltype(::kv::global::Zeichnungsschraffurpfad)> Zeichnungsschraffurpfad{};
  std::remove_cvref_t<decltype(::kv::global::Stiftkombinationen)> Stiftkombinationen{};
  std::remove_cvref_t<decltype(::kv::global::Schnellzugriffposition)> Schnellzugriffposition{};
  std::remove_cvref_t<decltype(::kv::global::Wandstift)> Wandstift{};
  std::remove_cvref_t<decltype(::kv::global::Tuerstift)> Tuerstift{};
  std::remove_cvref_t<decltype(::kv::global::Fensterstift)> Fensterstift{};
  std::remove_cvref_t<decltype(::kv::global::Nischenstift)> Nischenstift{};
  std::remove_cvref_t<decltype(::kv::global::Daemmungstift)> Daemmungstift{};
  std::remove_cvref_t<decltype(::kv::global::Bruestungsstift)> Bruestungsstift{};
  std::remove_cvref_t<decltype(::kv::global::Tuerbogenstift)> Tuerbogenstift{};
  std::remove_cvref_t<decltype(::kv::global::Wandstil)> Wandstil{};
  std::remove_cvref_t<decltype(::kv::global::Nischenstil)> Nischenstil{};
  std::remove_cvref_t<decltype(::kv::global::Tuerstil)> Tuerstil{};
  std::remove_cvref_t<decltype(::kv::global::Fensterstil)> Fensterstil{};
  std::remove_cvref_t<decltype(::kv::global::Hinweisstift)> Hinweisstift{};
  std::remove_cvref_t<decltype(::kv::global::Hinweisstil)> Hinweisstil{};
  std::remove_cvref_t<decltype(::kv::global::Hinweispfeil)> Hinweispfeil{};
  std::remove_cvref_t<decltype(::kv::global::Bemassungsfarbe)> Bemassungsfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Primaerfarbesichtbar)> Primaerfarbesichtbar{};
  std::remove_cvref_t<decltype(::kv::global::Sekundaerfarbesichtbar)> Sekundaerfarbesichtbar{};
  std::remove_cvref_t<decltype(::kv::global::Farbfeldzustand)> Farbfeldzustand{};
  std::remove_cvref_t<decltype(::kv::global::Fuellmodus)> Fuellmodus{};
  std::remove_cvref_t<decltype(::kv::global::Symbolinfoname)> Symbolinfoname{};
  std::remove_cvref_t<decltype(::kv::global::Maskenzuweisung)> Maskenzuweisung{};
  std::remove_cvref_t<decltype(::kv::global::Stuecklistenauswahl)> Stuecklistenauswahl{};
  std::remove_cvref_t<decltype(::kv::global::Textzeilenabstand)> Textzeilenabstand{};
  std::remove_cvref_t<decltype(::kv::global::Editorzoom)> Editorzoom{};
  std::remove_cvref_t<decltype(::kv::global::Textfarbe1)> Textfarbe1{};
  std::remove_cvref_t<decltype(::kv::global::Textfarbe2)> Textfarbe2{};
  std::remove_cvref_t<decltype(::kv::global::Textzeilenanzahl)> Textzeilenanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Textpixelhoehe)> Textpixelhoehe{};
  std::remove_cvref_t<decltype(::kv::global::Textdrehung)> Textdrehung{};
  std::remove_cvref_t<decltype(::kv::global::Messschrift)> Messschrift{};
  std::remove_cvref_t<decltype(::kv::global::Texteditorabbruch)> Texteditorabbruch{};
  std::remove_cvref_t<decltype(::kv::global::Texttiefe)> Texttiefe{};
  std::remove_cvref_t<decltype(::kv::global::Texteffekt)> Texteffekt{};
  std::remove_cvref_t<decltype(::kv::global::Textverlauf)> Textverlauf{};
  std::remove_cvref_t<decltype(::kv::global::Infofolie)> Infofolie{};
  std::remove_cvref_t<decltype(::kv::global::Editorzoomfaktor)> Editorzoomfaktor{};
  std::remove_cvref_t<decltype(::kv::global::VerlaufHLS)> VerlaufHLS{};
  std::remove_cvref_t<decltype(::kv::global::VerlaufGegenuhrzeigersinn)> VerlaufGegenuhrzeigersinn{};
  std::remove_cvref_t<decltype(::kv::global::Farbkreisgegenuhrzeigersinn)> Farbkreisgegenuhrzeigersinn{};
  std::remove_cvref_t<decltype(::kv::global::aktuellerTextwinkel)> aktuellerTextwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatenzeile1)> Koordinatenzeile1{};
  std::remove_cvref_t<decltype(::kv::global::Koordinatenzeile2)> Koordinatenzeile2{};
  std::remove_cvref_t<decltype(::kv::global::Kommentarbenutzer)> Kommentarbenutzer{};
  std::remove_cvref_t<decltype(::kv::global::Kommentarkuerzel)> Kommentarkuerzel{};
  std::remove_cvref_t<decltype(::kv::global::Kommentarzeile)> Kommentarzeile{};
  std::remove_cvref_t<decltype(::kv::global::Kommentarbenutzertabelle)> Kommentarbenutzertabelle{};
  std::remove_cvref_t<decltype(::kv::global::Pfeilaktiviert)> Pfeilaktiviert{};
  std::remove_cvref_t<decltype(::kv::global::Textfett)> Textfett{};
  std::remove_cvref_t<decltype(::kv::global::Textkursiv)> Textkursiv{};
  std::remove_cvref_t<decltype(::kv::global::Textunterstrichen)> Textunterstrichen{};
  std::remove_cvref_t<decltype(::kv::global::Textdurchgestrichen)> Textdurchgestrichen{};
  std::remove_cvref_t<decltype(::kv::global::Texthochgestellt)> Texthochgestellt{};
  std::remove_cvref_t<decltype(::kv::global::Texttiefgestellt)> Texttiefgestellt{};
  std::remove_cvref_t<decltype(::kv::global::Texthinterlegt)> Texthinterlegt{};
  std::remove_cvref_t<decltype(::kv::global::Textundokopie)> Textundokopie{};
  std::remove_cvref_t<decltype(::kv::global::Funktionscode)> Funktionscode{};
  std::remove_cvref_t<decltype(::kv::global::Klick1)> Klick1{};
  std::remove_cvref_t<decltype(::kv::global::Klick2)> Klick2{};
  std::remove_cvref_t<decltype(::kv::global::Klick3)> Klick3{};
  std::remove_cvref_t<decltype(::kv::global::Klick4)> Klick4{};
  std::remove_cvref_t<decltype(::kv::global::Klick5)> Klick5{};
  std::remove_cvref_t<decltype(::kv::global::Punkt1x)> Punkt1x{};
  std::remove_cvref_t<decltype(::kv::global::Punkt1y)> Punkt1y{};
  std::remove_cvref_t<decltype(::kv::global::Punkt2x)> Punkt2x{};
  std::remove_cvref_t<decltype(::kv::global::Punkt2y)> Punkt2y{};
  std::remove_cvref_t<decltype(::kv::global::Punkt3x)> Punkt3x{};
  std::remove_cvref_t<decltype(::kv::global::Punkt3y)> Punkt3y{};
  std::remove_cvref_t<decltype(::kv::global::Punkt4x)> Punkt4x{};
  std::remove_cvref_t<decltype(::kv::global::Punkt4y)> Punkt4y{};
  std::remove_cvref_t<decltype(::kv::global::Ankerx)> Ankerx{};
  std::remove_cvref_t<decltype(::kv::global::Ankery)> Ankery{};
  std::remove_cvref_t<decltype(::kv::global::Deltax)> Deltax{};
  std::remove_cvref_t<decltype(::kv::global::Deltay)> Deltay{};
  std::remove_cvref_t<decltype(::kv::global::Abstand)> Abstand{};
  std::remove_cvref_t<decltype(::kv::global::Kreismittex)> Kreismittex{};
  std::remove_cvref_t<decltype(::kv::global::Kreismittey)> Kreismittey{};
  std::remove_cvref_t<decltype(::kv::global::Eingabepunktx)> Eingabepunktx{};
  std::remove_cvref_t<decltype(::kv::global::Eingabepunkty)> Eingabepunkty{};
  std::remove_cvref_t<decltype(::kv::global::Punktfest)> Punktfest{};
  std::remove_cvref_t<decltype(::kv::global::Punktfixiert)> Punktfixiert{};
  std::remove_cvref_t<decltype(::kv::global::Tastaturklick)> Tastaturklick{};
  std::remove_cvref_t<decltype(::kv::global::Gummibandaktiv)> Gummibandaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Cursorbegrenzung)> Cursorbegrenzung{};
  std::remove_cvref_t<decltype(::kv::global::Cursorposition)> Cursorposition{};
  std::remove_cvref_t<decltype(::kv::global::Cursorrahmen)> Cursorrahmen{};
  std::remove_cvref_t<decltype(::kv::global::Strgtaste)> Strgtaste{};
  std::remove_cvref_t<decltype(::kv::global::Umschalttaste)> Umschalttaste{};
  std::remove_cvref_t<decltype(::kv::global::Makropfad)> Makropfad{};
  std::remove_cvref_t<decltype(::kv::global::Eingabetext)> Eingabetext{};
  std::remove_cvref_t<decltype(::kv::global::Alttaste)> Alttaste{};
  std::remove_cvref_t<decltype(::kv::global::Einfuegebezug)> Einfuegebezug{};
  std::remove_cvref_t<decltype(::kv::global::Einfuegenziehen)> Einfuegenziehen{};
  std::remove_cvref_t<decltype(::kv::global::Einfuegepunktx)> Einfuegepunktx{};
  std::remove_cvref_t<decltype(::kv::global::Einfuegepunkty)> Einfuegepunkty{};
  std::remove_cvref_t<decltype(::kv::global::Fadenkreuzan)> Fadenkreuzan{};
  std::remove_cvref_t<decltype(::kv::global::Fadenkreuzfarbmodus)> Fadenkreuzfarbmodus{};
  std::remove_cvref_t<decltype(::kv::global::Gruppeneinzelwahl)> Gruppeneinzelwahl{};
  std::remove_cvref_t<decltype(::kv::global::Hilfspunkt1x)> Hilfspunkt1x{};
  std::remove_cvref_t<decltype(::kv::global::Hilfspunkt1y)> Hilfspunkt1y{};
  std::remove_cvref_t<decltype(::kv::global::Hilfspunkt2x)> Hilfspunkt2x{};
  std::remove_cvref_t<decltype(::kv::global::Hilfspunkt2y)> Hilfspunkt2y{};
  std::remove_cvref_t<decltype(::kv::global::Klickpunktanzeige)> Klickpunktanzeige{};
  std::remove_cvref_t<decltype(::kv::global::Konstruktionswinkel)> Konstruktionswinkel{};
  std::remove_cvref_t<decltype(::kv::global::Konstruktionsteilung)> Konstruktionsteilung{};
  std::remove_cvref_t<decltype(::kv::global::Parallelabstand)> Parallelabstand{};
  std::remove_cvref_t<decltype(::kv::global::Konzentrischabstand)> Konzentrischabstand{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienwinkel)> Hilfslinienwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienteilung)> Hilfslinienteilung{};
  std::remove_cvref_t<decltype(::kv::global::Letzteswerkzeug)> Letzteswerkzeug{};
  std::remove_cvref_t<decltype(::kv::global::Makrobefehlaktiv)> Makrobefehlaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Makroboxmodus)> Makroboxmodus{};
  std::remove_cvref_t<decltype(::kv::global::Makrolinienmodus)> Makrolinienmodus{};
  std::remove_cvref_t<decltype(::kv::global::Makrorahmenmodus)> Makrorahmenmodus{};
  std::remove_cvref_t<decltype(::kv::global::Makrorechteckmodus)> Makrorechteckmodus{};
  std::remove_cvref_t<decltype(::kv::global::Makrorechteck)> Makrorechteck{};
  std::remove_cvref_t<decltype(::kv::global::Makrostill)> Makrostill{};
  std::remove_cvref_t<decltype(::kv::global::Makrozeichenblock)> Makrozeichenblock{};
  std::remove_cvref_t<decltype(::kv::global::Mausknopfwert)> Mausknopfwert{};
  std::remove_cvref_t<decltype(::kv::global::Messziehen)> Messziehen{};
  std::remove_cvref_t<decltype(::kv::global::Nachklickbewegt)> Nachklickbewegt{};
  std::remove_cvref_t<decltype(::kv::global::Symbolziehen)> Symbolziehen{};
  std::remove_cvref_t<decltype(::kv::global::Trefferanzahl)> Trefferanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Werkzeugauswahlanzahl)> Werkzeugauswahlanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Wiederholbewegung)> Wiederholbewegung{};
  std::remove_cvref_t<decltype(::kv::global::Zahlfeldaktiv)> Zahlfeldaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Zahlfeldwerte)> Zahlfeldwerte{};
  std::remove_cvref_t<decltype(::kv::global::aktuellesObjekt)> aktuellesObjekt{};
  std::remove_cvref_t<decltype(::kv::global::zweitesObjekt)> zweitesObjekt{};
  std::remove_cvref_t<decltype(::kv::global::Objektfarbe)> Objektfarbe{};
  std::remove_cvref_t<decltype(::kv::global::fuellschalter)> fuellschalter{};
  std::remove_cvref_t<decltype(::kv::global::Objektfuellfarbe)> Objektfuellfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Objektlinienstil)> Objektlinienstil{};
  std::remove_cvref_t<decltype(::kv::global::Objektstift)> Objektstift{};
  std::remove_cvref_t<decltype(::kv::global::Objektplanteil)> Objektplanteil{};
  std::remove_cvref_t<decltype(::kv::global::Objektfolie)> Objektfolie{};
  std::remove_cvref_t<decltype(::kv::global::Objektattribut1)> Objektattribut1{};
  std::remove_cvref_t<decltype(::kv::global::Objektattribut2)> Objektattribut2{};
  std::remove_cvref_t<decltype(::kv::global::Winkel1)> Winkel1{};
  std::remove_cvref_t<decltype(::kv::global::Winkel2)> Winkel2{};
  std::remove_cvref_t<decltype(::kv::global::Winkel3)> Winkel3{};
  std::remove_cvref_t<decltype(::kv::global::Textzeilen)> Textzeilen{};
  std::remove_cvref_t<decltype(::kv::global::Textformate)> Textformate{};
  std::remove_cvref_t<decltype(::kv::global::Textobjekt)> Textobjekt{};
  std::remove_cvref_t<decltype(::kv::global::Textgroesse)> Textgroesse{};
  std::remove_cvref_t<decltype(::kv::global::Textattribut1)> Textattribut1{};
  std::remove_cvref_t<decltype(::kv::global::Textattribut2)> Textattribut2{};
  std::remove_cvref_t<decltype(::kv::global::Textattribut3)> Textattribut3{};
  std::remove_cvref_t<decltype(::kv::global::Textprozent)> Textprozent{};
  std::remove_cvref_t<decltype(::kv::global::Gruppenname)> Gruppenname{};
  std::remove_cvref_t<decltype(::kv::global::neuerGruppenname)> neuerGruppenname{};
  std::remove_cvref_t<decltype(::kv::global::Splinedefinition)> Splinedefinition{};
  std::remove_cvref_t<decltype(::kv::global::Objektbearbeitung)> Objektbearbeitung{};
  std::remove_cvref_t<decltype(::kv::global::Bitmapobjekt)> Bitmapobjekt{};
  std::remove_cvref_t<decltype(::kv::global::Objektkennbyte)> Objektkennbyte{};
  std::remove_cvref_t<decltype(::kv::global::Objektkennwert)> Objektkennwert{};
  std::remove_cvref_t<decltype(::kv::global::Objektpunktnummer)> Objektpunktnummer{};
  std::remove_cvref_t<decltype(::kv::global::objektpunktanzahl)> objektpunktanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Schraffurdrehung)> Schraffurdrehung{};
  std::remove_cvref_t<decltype(::kv::global::Textausrichtung)> Textausrichtung{};
  std::remove_cvref_t<decltype(::kv::global::Winkel4)> Winkel4{};
  std::remove_cvref_t<decltype(::kv::global::Winkel5)> Winkel5{};
  std::remove_cvref_t<decltype(::kv::global::Winkel6)> Winkel6{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenattribut1)> Zeichenattribut1{};
  std::remove_cvref_t<decltype(::kv::global::Zeichenattribut2)> Zeichenattribut2{};
  std::remove_cvref_t<decltype(::kv::global::Abstand2)> Abstand2{};
  std::remove_cvref_t<decltype(::kv::global::Mausx)> Mausx{};
  std::remove_cvref_t<decltype(::kv::global::Mausy)> Mausy{};
  std::remove_cvref_t<decltype(::kv::global::Linienanfang)> Linienanfang{};
  std::remove_cvref_t<decltype(::kv::global::Linienende)> Linienende{};
  std::remove_cvref_t<decltype(::kv::global::Fasenlaenge)> Fasenlaenge{};
  std::remove_cvref_t<decltype(::kv::global::Konstruktionsabstand)> Konstruktionsabstand{};
  std::remove_cvref_t<decltype(::kv::global::Konstruktionsabstand2)> Konstruktionsabstand2{};
  std::remove_cvref_t<decltype(::kv::global::Linearanzahl)> Linearanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Linearabstandx)> Linearabstandx{};
  std::remove_cvref_t<decltype(::kv::global::Linearabstandy)> Linearabstandy{};
  std::remove_cvref_t<decltype(::kv::global::Matrixanzahlx)> Matrixanzahlx{};
  std::remove_cvref_t<decltype(::kv::global::Matrixanzahly)> Matrixanzahly{};
  std::remove_cvref_t<decltype(::kv::global::Matrixabstandx)> Matrixabstandx{};
  std::remove_cvref_t<decltype(::kv::global::Matrixabstandy)> Matrixabstandy{};
  std::remove_cvref_t<decltype(::kv::global::Radialanzahl)> Radialanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Radialwinkel)> Radialwinkel{};
  std::remove_cvref_t<decltype(::kv::global::Vorpunktx)> Vorpunktx{};
  std::remove_cvref_t<decltype(::kv::global::Vorpunkty)> Vorpunkty{};
  std::remove_cvref_t<decltype(::kv::global::Abbruchlaeuft)> Abbruchlaeuft{};
  std::remove_cvref_t<decltype(::kv::global::Eckenzahl)> Eckenzahl{};
  std::remove_cvref_t<decltype(::kv::global::Flaechensplinedefinition)> Flaechensplinedefinition{};
  std::remove_cvref_t<decltype(::kv::global::Splineart)> Splineart{};
  std::remove_cvref_t<decltype(::kv::global::Hilfsgeraden)> Hilfsgeraden{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachlinienmodus)> Mehrfachlinienmodus{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachgeschlossen)> Mehrfachgeschlossen{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachdarstellen)> Mehrfachdarstellen{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachabstand)> Mehrfachabstand{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachstift)> Mehrfachstift{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachstil)> Mehrfachstil{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachfarbe)> Mehrfachfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachanfangx)> Mehrfachanfangx{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachanfangy)> Mehrfachanfangy{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienstil)> Hilfslinienstil{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienfarbe)> Hilfslinienfarbe{};
  std::remove_cvref_t<decltype(::kv::global::Rastermitdrehen)> Rastermitdrehen{};
  std::remove_cvref_t<decltype(::kv::global::Makroloeschen)> Makroloeschen{};
  std::remove_cvref_t<decltype(::kv::global::Makroverschiebebezug)> Makroverschiebebezug{};
  std::remove_cvref_t<decltype(::kv::global::Makrobezugspunktx)> Makrobezugspunktx{};
  std::remove_cvref_t<decltype(::kv::global::Makrobezugspunkty)> Makrobezugspunkty{};
  std::remove_cvref_t<decltype(::kv::global::Cursorliniewaehlen)> Cursorliniewaehlen{};
  std::remove_cvref_t<decltype(::kv::global::Cursorbogenwaehlen)> Cursorbogenwaehlen{};
  std::remove_cvref_t<decltype(::kv::global::Cursorgruppewaehlen)> Cursorgruppewaehlen{};
  std::remove_cvref_t<decltype(::kv::global::Cursorergebnis)> Cursorergebnis{};
  std::remove_cvref_t<decltype(::kv::global::Cursorobjekt)> Cursorobjekt{};
  std::remove_cvref_t<decltype(::kv::global::Mauerseite)> Mauerseite{};
  std::remove_cvref_t<decltype(::kv::global::Trimmvariante)> Trimmvariante{};
  std::remove_cvref_t<decltype(::kv::global::Kreistrimmvariante)> Kreistrimmvariante{};
  std::remove_cvref_t<decltype(::kv::global::Abrundvariante)> Abrundvariante{};
  std::remove_cvref_t<decltype(::kv::global::Fasenvariante)> Fasenvariante{};
  std::remove_cvref_t<decltype(::kv::global::Mehrfachtrimmen)> Mehrfachtrimmen{};
  std::remove_cvref_t<decltype(::kv::global::Trimmliste)> Trimmliste{};
  std::remove_cvref_t<decltype(::kv::global::Lochecke)> Lochecke{};
  std::remove_cvref_t<decltype(::kv::global::Lochpunktanzahl)> Lochpunktanzahl{};
  std::remove_cvref_t<decltype(::kv::global::Lochpunktx)> Lochpunktx{};
  std::remove_cvref_t<decltype(::kv::global::Lochpunkty)> Lochpunkty{};
  std::remove_cvref_t<decltype(::kv::global::Zoomart)> Zoomart{};
  std::remove_cvref_t<decltype(::kv::global::Zoomstart)> Zoomstart{};
  std::remove_cvref_t<decltype(::kv::global::Ursprungstart)> Ursprungstart{};
  std::remove_cvref_t<decltype(::kv::global::Flaechenmessart)> Flaechenmessart{};
  std::remove_cvref_t<decltype(::kv::global::Breitenfaktor)> Breitenfaktor{};
  std::remove_cvref_t<decltype(::kv::global::Makrowartet)> Makrowartet{};
  std::remove_cvref_t<decltype(::kv::global::gesicherterMakropfad)> gesicherterMakropfad{};
  std::remove_cvref_t<decltype(::kv::global::Makrodialogaktiv)> Makrodialogaktiv{};
  std::remove_cvref_t<decltype(::kv::global::Messwinkel1)> Messwinkel1{};
  std::remove_cvref_t<decltype(::kv::global::Messwinkel2)> Messwinkel2{};
  std::remove_cvref_t<decltype(::kv::global::Messwinkel3)> Messwinkel3{};
  std::remove_cvref_t<decltype(::kv::global::Textbreite)> Textbreite{};
  std::remove_cvref_t<decltype(::kv::global::Texthoehe)> Texthoehe{};
  std::remove_cvref_t<decltype(::kv::global::Letztetextbreite)> Letztetextbreite{};
  std::remove_cvref_t<decltype(::kv::global::Letztetexthoehe)> Letztetexthoehe{};
  std::remove_cvref_t<decltype(::kv::global::Hilfslinienflag)> Hilfslinienflag{};
  std::remove_cvref_t<decltype(::kv::global::Winkelaktualisierung)> Winkelaktualisierung{};
};

Globalstand::Globalstand() : werte_(std::make_unique<Werte>()) {}
Globalstand::~Globalstand() = default;

const std::vector<Globalstand::Eintrag>& Globalstand::eintraege() {
  static const std::vector<Eintrag> liste{
      {"Bildursprungz", "Ansicht", true},
      {"Zoomfaktor", "Ansicht", true},
      {"Bildursprungx", "Zeichnung", true},
      {"Bildursprungy", "Zeichnung", true},
      {"Massstab", "Zeichnung", true},
      {"Einheitenfaktor", "Zeichnung", true},
      {"Einheitentext", "Zeichnung", true},
      {"Masseinheit", "Zeichnung", true},
      {"Bezugspunktx", "Zeichnung", true},
      {"Bezugspunkty", "Zeichnung", true},
      {"Bezugspunktvorgabex", "Zeichnung", true},
      {"Bezugspunktvorgabey", "Zeichnung", true},
      {"Koordinatenwinkel", "Zeichnung", true},
      {"Rasterwinkel", "Zeichnung", true},
      {"Zeichnungsbreite", "Zeichnung", true},
      {"Zeichnungshoehe", "Zeichnung", true},
      {"Blattanzahl", "Zeichnung", true},
      {"aktuellesBlatt", "Zeichnung", true},
      {"Blattdaten", "Zeichnung", true},
      {"Blattx", "Zeichnung", true},
      {"Blatty", "Zeichnung", true},
      {"Blattbreite", "Zeichnung", true},
      {"Blatthoehe", "Zeichnung", true},
      {"Blattname", "Zeichnung", true},
      {"Heftrandlinks", "Zeichnung", true},
      {"Layoutansicht", "Zeichnung", true},
      {"Rahmensichtbar", "Ansicht", true},
      {"Punktmarkensichtbar", "Zeichnung", true},
      {"Ansichtenausgabe", "Ansicht", true},
      {"Blattrandanzeige", "Einstellung", true},
      {"Allesichtbarmodus", "Ansicht", true},
      {"Abrundungsradius", "Einstellung", true},
      {"Anfangspunktx", "Ansicht", true},
      {"Anfangspunkty", "Ansicht", true},
      {"Ansichtwirdgesetzt", "Ansicht", true},
      {"Ausgabezoom", "Ansicht", true},
      {"Auswahlbehalten", "Ansicht", true},
      {"Blattausdruckerseite", "Einstellung", true},
      {"Blattrandmodus", "Ansicht", true},
      {"Fensterbreite", "Einstellung", true},
      {"Linealanzeige", "Ansicht", true},
      {"Linealfeinteilung", "Ansicht", true},
      {"Linealmittelteilung", "Ansicht", true},
      {"Linealhauptteilung", "Ansicht", true},
      {"Linealmassstab", "Einstellung", true},
      {"PDFoptimieren", "Einstellung", true},
      {"Rasterabstandx", "Einstellung", true},
      {"Rasterabstandy", "Einstellung", true},
      {"Rasteranzeige", "Ansicht", true},
      {"Rasterfest", "Einstellung", true},
      {"Seitenstossmarken", "Ansicht", true},
      {"vorherigerUrsprungx", "Ansicht", true},
      {"vorherigerUrsprungy", "Ansicht", true},
      {"vorherigerZoomfaktor", "Ansicht", true},
      {"Blattoptionenmodus", "Ansicht", true},
      {"Blattvomdrucker", "Ansicht", true},
      {"Blattseitenverhaeltnis", "Ansicht", true},
      {"Linienanzeige", "Ansicht", true},
      {"Flaechenanzeige", "Ansicht", true},
      {"Textanzeige", "Ansicht", true},
      {"Bitmapanzeige", "Ansicht", true},
      {"Verlaufanzeige", "Ansicht", true},
      {"Hilfslinienanzeige", "Ansicht", true},
      {"Markerpunktanzeige", "Ansicht", true},
      {"Kommentaranzeige", "Einstellung", true},
      {"Platzhalteranzeige", "Einstellung", true},
      {"Polygonanzeige", "Einstellung", true},
      {"Symbolanzeige", "Einstellung", true},
      {"Markierfarbmodus", "Einstellung", true},
      {"Markierungunterdrueckt", "Ansicht", true},
      {"Blinkphase", "Ansicht", true},
      {"Rahmenanzeige", "Ansicht", true},
      {"AufgezogenerRahmen", "Ansicht", true},
      {"Beschleunigteanzeige", "Ansicht", true},
      {"Bildaufbauzeitanzeige", "Ansicht", true},
      {"Blinkstopp", "Ansicht", true},
      {"Blinkzeichnen", "Einstellung", true},
      {"Groessenangaben", "Einstellung", true},
      {"Koordinatenanzeige", "Einstellung", true},
      {"Mittelpunktmarkierung", "Einstellung", true},
      {"Nullpunktanzeige", "Einstellung", true},
      {"Randanzeige", "Ansicht", true},
      {"Rahmengezeichnet", "Ansicht", true},
      {"Rahmenohnehilfsgeraden", "Einstellung", true},
      {"Zeichenfarbmodus", "Einstellung", true},
      {"Markierungaktiv", "Zeichnung", true},
      {"Markiertanzahl", "Ansicht", true},
      {"Markiertgruppen", "Ansicht", true},
      {"Markiertflaeche", "Ansicht", true},
      {"Markiertschraffur", "Ansicht", true},
      {"Markiertverlauf", "Ansicht", true},
      {"Nurproportional", "Ansicht", true},
      {"Drehsperre", "Ansicht", true},
      {"Transformsperre", "Ansicht", true},
      {"Markierungdrucken", "Ansicht", true},
      {"Auswahlaktivefolie", "Einstellung", true},
      {"Auswahlsichtbareebenen", "Einstellung", true},
      {"Auswahlsichtbarefolien", "Einstellung", true},
      {"Auswahlbereichausnahme", "Einstellung", true},
      {"Polygonauswahlerweitern", "Ansicht", true},
      {"Teilverschieben", "Ansicht", true},
      {"Bereichsfunktionen", "Ansicht", true},
      {"Hilfslinienverschiebbar", "Einstellung", true},
      {"Unterebeneverschieben", "Ansicht", true},
      {"Klickpunktfarbmodus", "Einstellung", true},
      {"Optimierterbildaufbau", "Einstellung", true},
      {"Fixierungaus", "Werkzeug", true},
      {"Zeigerauswahl", "Werkzeug", true},
      {"Auswahlunbeschraenkt", "Werkzeug", true},
      {"Filtergruppenname", "Werkzeug", true},
      {"Aenderungswerkzeug", "Werkzeug", true},
      {"Konstruktionswerkzeug", "Werkzeug", true},
      {"Textmarkiert", "Werkzeug", true},
      {"Metafilemarkiert", "Werkzeug", true},
      {"Bitmapeintrag", "Werkzeug", true},
      {"Griffpunkteaktiv", "Werkzeug", true},
      {"Markiertoberste", "Werkzeug", true},
      {"Einzelgruppe", "Werkzeug", true},
      {"Rahmenvorschauverschieben", "Werkzeug", true},
      {"Rahmenvorschaudrehen", "Werkzeug", true},
      {"Rahmenvorschauspiegeln", "Werkzeug", true},
      {"Auswertungsvorschau", "Werkzeug", true},
      {"Zweitrahmenlinks", "Werkzeug", true},
      {"Zweitrahmenunten", "Werkzeug", true},
      {"Zweitrahmenrechts", "Werkzeug", true},
      {"Zweitrahmenoben", "Werkzeug", true},
      {"Palettenwahl1", "Werkzeug", true},
      {"Palettenwahl2", "Werkzeug", true},
      {"Trefferabstand", "Werkzeug", true},
      {"Trefferliste", "Werkzeug", true},
      {"Trefferposition", "Werkzeug", true},
      {"Klickpunktx", "Werkzeug", true},
      {"Klickpunkty", "Werkzeug", true},
      {"Gruppenauswahltiefe", "Werkzeug", true},
      {"Gruppeninnenauswahl", "Werkzeug", true},
      {"Ablegeauswahl", "Werkzeug", true},
      {"Masstextrahmenx", "Werkzeug", true},
      {"Masstextrahmeny", "Werkzeug", true},
      {"Klickaktivierung", "Werkzeug", true},
      {"Kreuzendaktiv", "Werkzeug", true},
      {"Suchtoleranzaktiv", "Werkzeug", true},
      {"Suchtoleranz", "Werkzeug", true},
      {"Wandabstand", "Werkzeug", true},
      {"Wandlaufzeit", "Werkzeug", true},
      {"Vektorbyte", "Werkzeug", true},
      {"Gruppengrenzenlauf", "Werkzeug", true},
      {"Wandverschmelzung", "Werkzeug", true},
      {"Dvgimport", "Werkzeug", true},
      {"Mbaimport", "Werkzeug", true},
      {"Hilfslinienausnehmen", "Werkzeug", true},
      {"Nachkommastellen", "Zeichnung", true},
      {"Masszahlformat", "Werkzeug", true},
      {"Dezimalanzeige", "Zeichnung", true},
      {"Einheitanzeigen", "Zeichnung", true},
      {"Masszahlposition", "Zeichnung", true},
      {"Masszahlposition2", "Werkzeug", true},
      {"Masstexthoehe", "Zeichnung", true},
      {"Masstexthoehe2", "Einstellung", true},
      {"Massschriftart", "Zeichnung", true},
      {"Masstextstil", "Werkzeug", true},
      {"Masslinienstil", "Zeichnung", true},
      {"Masspfeilart2", "Werkzeug", true},
      {"Pfeilgroesse2", "Einstellung", true},
      {"Pfeilgefuellt", "Einstellung", true},
      {"Massstrichstaerke", "Einstellung", true},
      {"Massstrichstaerke2", "Einstellung", true},
      {"Masslaenge1", "Einstellung", true},
      {"Masslaenge2", "Einstellung", true},
      {"Massymbolgroesse", "Zeichnung", true},
      {"Kotendarstellung", "Werkzeug", true},
      {"Kotensymbolgroesse", "Zeichnung", true},
      {"Masstextpositionx", "Werkzeug", true},
      {"Masstextpositiony", "Werkzeug", true},
      {"Massdarstellungflag", "Zeichnung", true},
      {"Masszusatzflag", "Zeichnung", true},
      {"Massversatz", "Werkzeug", true},
      {"Toleranzoben", "Werkzeug", true},
      {"Toleranzplusminus", "Zeichnung", true},
      {"Toleranznichthoch", "Zeichnung", true},
      {"Toleranztexthoehe2", "Werkzeug", true},
      {"Gradzeichen", "Zeichnung", true},
      {"ZeichenD", "Zeichnung", true},
      {"ZeichenDurchmesser", "Zeichnung", true},
      {"ZeichenR", "Zeichnung", true},
      {"Zeichentilde", "Zeichnung", true},
      {"Bemassungsanzeige", "Werkzeug", true},
      {"Bemassungrohwert", "Werkzeug", true},
      {"Bemassungsmassstab", "Werkzeug", true},
      {"Bemassungsprofildatei", "Werkzeug", true},
      {"Bemassungsprofilladen", "Werkzeug", true},
      {"Bezugsgroesse2", "Werkzeug", true},
      {"Bezugsgroessenmodus", "Werkzeug", true},
      {"Editiertebemassung", "Einstellung", true},
      {"Hilfslaenge2", "Werkzeug", true},
      {"Hilfsstift2", "Werkzeug", true},
      {"Hilfsueberstand2", "Werkzeug", true},
      {"Keinenullen2", "Werkzeug", true},
      {"Massschriftart2", "Werkzeug", true},
      {"Massstift2", "Werkzeug", true},
      {"Masstexteditiert", "Werkzeug", true},
      {"Masstextvorhanden", "Werkzeug", true},
      {"Masstextgespeichert", "Werkzeug", true},
      {"Massueberstand2", "Werkzeug", true},
      {"Masslinienstil2", "Werkzeug", true},
      {"Masswerttext", "Werkzeug", true},
      {"Mehrfachmassabstand", "Einstellung", true},
      {"Mehrfachmasszaehler", "Werkzeug", true},
      {"Nachtext", "Einstellung", true},
      {"Nachtext2", "Werkzeug", true},
      {"Vortext", "Einstellung", true},
      {"Vortext2", "Werkzeug", true},
      {"Ohnemasslinie2", "Werkzeug", true},
      {"Platzmangelrechts2", "Werkzeug", true},
      {"Pfeilstift2", "Werkzeug", true},
      {"Toleranzunten", "Werkzeug", true},
      {"Waagerechtemasszahl", "Zeichnung", true},
      {"ZeichenM", "Einstellung", true},
      {"Texthoehenmassstabsabhaengig", "Werkzeug", true},
      {"Programmpfad", "Lauf", true},
      {"Symbolgeladen", "Lauf", true},
      {"Importmarkieren", "Lauf", true},
      {"Importmassstab", "Lauf", true},
      {"Zwischenablageformat", "Einstellung", true},
      {"Undotiefe", "Einstellung", true},
      {"Schriftdaten", "Lauf", true},
      {"Schrifthandle", "Lauf", false},
      {"Altschrifthandle", "Lauf", false},
      {"Angepasstdrucken", "Lauf", true},
      {"Auswahldrucken", "Lauf", true},
      {"Druckausgabe", "Lauf", true},
      {"Druckmeldungenaus", "Lauf", true},
      {"Druckmethode", "Einstellung", true},
      {"Druckversatzx", "Lauf", true},
      {"Druckversatzy", "Lauf", true},
      {"KeineHilfslinien", "Einstellung", true},
      {"KeineMarker", "Einstellung", true},
      {"Stretchdruck0", "Einstellung", true},
      {"Stretchdruck1", "Einstellung", true},
      {"Segmentgroesse", "Einstellung", true},
      {"Metafilezeichenflaeche", "Lauf", false},
      {"Autosaveaktiv", "Einstellung", true},
      {"Autosaveintervall", "Einstellung", true},
      {"Autosavestart", "Einstellung", true},
      {"Autosicherungsdatei", "Lauf", true},
      {"Autosicherungsbackup", "Lauf", true},
      {"Autosicherungloeschen", "Lauf", true},
      {"Autostartmakro", "Einstellung", true},
      {"Dateiliste", "Einstellung", true},
      {"Letzterzeichnungsordner", "Lauf", true},
      {"Inipfad", "Lauf", true},
      {"Partnerpfad", "Lauf", true},
      {"Symbolpfad", "Lauf", true},
      {"Symbolinfopfad", "Zeichnung", true},
      {"Badsymbolpfad", "Lauf", true},
      {"Mehrfachlinienpfad", "Lauf", true},
      {"Linienmusterdatei", "Lauf", true},
      {"Tempordner", "Lauf", true},
      {"Tempzeichnung", "Lauf", true},
      {"Tempbmp", "Lauf", true},
      {"Temppng", "Lauf", true},
      {"Temptif", "Lauf", true},
      {"Zwischenablagedatei", "Lauf", true},
      {"Fremdzwischenablagedatei", "Lauf", true},
      {"Speichernabgebrochen", "Lauf", true},
      {"Speicherzaehler", "Lauf", true},
      {"Symboleinfuegepunkt", "Lauf", true},
      {"Symbolplatzieren", "Lauf", true},
      {"Symbolwinkel", "Lauf", true},
      {"Tuerbreite", "Einstellung", true},
      {"Wandstaerke", "Einstellung", true},
      {"Standardtexthoehe", "Einstellung", true},
      {"Texthoehenwerte", "Einstellung", true},
      {"Suchdurchmesser", "Lauf", true},
      {"Suchschrifthoehe", "Lauf", true},
      {"Suchwinkel", "Lauf", true},
      {"Suchschriftart", "Lauf", true},
      {"Koordinatentextx", "Lauf", true},
      {"Koordinatentexty", "Lauf", true},
      {"Statusfeld3", "Lauf", true},
      {"Statusfeld4", "Lauf", true},
      {"Statusfeld5", "Lauf", true},
      {"Polygonx", "Lauf", true},
      {"Polygony", "Lauf", true},
      {"Polygonpunktanzahl", "Lauf", true},
      {"Verlaufsflag1", "Lauf", true},
      {"Verlaufsflag2", "Lauf", true},
      {"Einstellungenschreiben", "Lauf", true},
      {"ringspeichersperre", "Lauf", true},
      {"Ziehposition", "Lauf", true},
      {"Eingabeminimum", "Lauf", true},
      {"Eingabemaximum", "Lauf", true},
      {"Lasteinzugsdatei", "Lauf", true},
      {"Projektdatenerfasst", "Lauf", true},
      {"aktuellesPlanteil", "Zeichnung", true},
      {"aktuelleFolie", "Zeichnung", true},
      {"Planteilname", "Zeichnung", true},
      {"Folienname", "Zeichnung", true},
      {"Planteilfolie", "Zeichnung", true},
      {"Planteilmassstab", "Zeichnung", true},
      {"Planteileinheit", "Zeichnung", true},
      {"Anzeigemodus", "Zeichnung", true},
      {"Planteilauswahl", "Zeichnung", true},
      {"Folienmodus", "Zeichnung", true},
      {"Folienauswahl", "Zeichnung", true},
      {"Planteilschutz", "Zeichnung", true},
      {"Folienschutz", "Zeichnung", true},
      {"Graustufenebenen", "Einstellung", true},
      {"Nurplanteil", "Zeichnung", true},
      {"AKPlanteil", "Lauf", true},
      {"BQPlanteil", "Lauf", true},
      {"DQPlanteil", "Lauf", true},
      {"FEPlanteil", "Lauf", true},
      {"FKPlanteil", "Lauf", true},
      {"HLPlanteil", "Lauf", true},
      {"LEPlanteil", "Lauf", true},
      {"SWPlanteil", "Lauf", true},
      {"Ebeneaktivierenbeiklick", "Einstellung", true},
      {"Graustufenfolien", "Einstellung", true},
      {"Graustufenebenendruck", "Einstellung", true},
      {"Graustufenfoliendruck", "Einstellung", true},
      {"Nurfolie", "Zeichnung", true},
      {"Planteileinheitaktiv", "Lauf", true},
      {"Schutznichtzeichnen", "Einstellung", true},
      {"Planteileingeklappt", "Zeichnung", true},
      {"Objekttransfermodus", "Lauf", true},
      {"Wandverschnittebene", "Lauf", true},
      {"Fangpunktx", "Werkzeug", true},
      {"Fangpunkty", "Werkzeug", true},
      {"Bezugslinie", "Werkzeug", true},
      {"Messpunktx", "Werkzeug", true},
      {"Messpunkty", "Werkzeug", true},
      {"Fangradius", "Einstellung", true},
      {"Rahmenlinks", "Werkzeug", true},
      {"Rahmenrechts", "Werkzeug", true},
      {"Rahmenunten", "Werkzeug", true},
      {"Rahmenoben", "Werkzeug", true},
      {"Fangaktivefolie", "Einstellung", true},
      {"Fangbeibewegung", "Werkzeug", true},
      {"Fangendpunkte", "Werkzeug", true},
      {"Fangenaktiv", "Einstellung", true},
      {"Fangschnittliniekreis", "Werkzeug", true},
      {"Fangschnittlinielinie", "Werkzeug", true},
      {"Fangschnittliniepolygon", "Werkzeug", true},
      {"Fangsichtbareebenen", "Einstellung", true},
      {"Fangsichtbarefolien", "Einstellung", true},
      {"Laengenraster", "Einstellung", true},
      {"Winkelrasteraktiv", "Einstellung", true},
      {"Winkelrasterimmer", "Einstellung", true},
      {"Winkelrasterorthogonal", "Einstellung", true},
      {"Winkelrasterschritt", "Einstellung", true},
      {"Messpunkt3x", "Werkzeug", true},
      {"Messpunkt3y", "Werkzeug", true},
      {"Messpunkt4x", "Werkzeug", true},
      {"Messpunkt4y", "Werkzeug", true},
      {"Messpunkt5x", "Werkzeug", true},
      {"Messpunkt5y", "Werkzeug", true},
      {"Fangmittelpunkte", "Werkzeug", true},
      {"Fangquadrantenpunkte", "Werkzeug", true},
      {"Fangschnittkreiskreis", "Werkzeug", true},
      {"Fangschnittpolygonpolygon", "Werkzeug", true},
      {"Fangkanten", "Werkzeug", true},
      {"Fangabstand", "Werkzeug", true},
      {"Fangpunktgefunden", "Werkzeug", true},
      {"Fangradiuswelt", "Werkzeug", true},
      {"Fangcursorstart", "Werkzeug", true},
      {"Fangcursor", "Werkzeug", true},
      {"Fangsuchrahmen", "Werkzeug", true},
      {"Fangbox", "Werkzeug", true},
      {"Kantentrefferx", "Werkzeug", true},
      {"Kantentreffery", "Werkzeug", true},
      {"Kantenlinie", "Werkzeug", true},
      {"Kantenschnitt", "Werkzeug", true},
      {"Fangpunktanzahl", "Werkzeug", true},
      {"Letzterklickpunktx", "Werkzeug", true},
      {"Letzterklickpunkty", "Werkzeug", true},
      {"Hilfslinie", "Werkzeug", true},
      {"Hilfsgerade", "Werkzeug", true},
      {"Hilfslinieverlaengert", "Werkzeug", true},
      {"Hilfslinienclipsperre", "Werkzeug", true},
      {"Schnittpunktanzahl", "Werkzeug", true},
      {"Rasterursprungsetzen", "Werkzeug", true},
      {"Koordinatenursprungsetzen", "Werkzeug", true},
      {"FKEingabestufe", "Werkzeug", true},
      {"Bereit", "Lauf", true},
      {"Auswahlrahmen", "Lauf", true},
      {"Neuzeichnensperre", "Lauf", true},
      {"Erstanzeige", "Lauf", true},
      {"Aufbaufertig", "Lauf", true},
      {"Dateivorgang", "Lauf", true},
      {"Makrolaeuft", "Lauf", true},
      {"Funktionhalten", "Lauf", true},
      {"Pfeilmodus", "Lauf", true},
      {"Strukturpruefzeit", "Lauf", true},
      {"Autosavelaeuft", "Lauf", true},
      {"Tastensperre", "Lauf", true},
      {"Freihandaktiv", "Lauf", true},
      {"Panaktiv", "Lauf", true},
      {"Pandruckx", "Lauf", true},
      {"Pandrucky", "Lauf", true},
      {"Panstartx", "Lauf", true},
      {"Panstarty", "Lauf", true},
      {"Panletztx", "Lauf", true},
      {"Panletzty", "Lauf", true},
      {"Symbolziehenaktiv", "Lauf", true},
      {"Ziehundoschritt", "Lauf", true},
      {"Ziehredoschritt", "Lauf", true},
      {"Malereignis", "Lauf", true},
      {"Zeichenflaechenbreite", "Lauf", true},
      {"Zeichenflaechenhoehe", "Lauf", true},
      {"Druckrandoben", "Lauf", true},
      {"Druckrandunten", "Lauf", true},
      {"Druckrandlinks", "Lauf", true},
      {"Druckrandrechts", "Lauf", true},
      {"Blinkumschalter", "Lauf", true},
      {"Hervorhebung", "Lauf", true},
      {"Blinkende", "Lauf", true},
      {"Gruppenliste2", "Lauf", true},
      {"Gruppenliste2aktiv", "Lauf", true},
      {"DWGkonverteraktiv", "Lauf", true},
      {"Partnerprogrammaktiv", "Lauf", true},
      {"Zwischenablageformate", "Lauf", true},
      {"Programmende", "Einstellung", true},
      {"Sicherheitskopie", "Einstellung", true},
      {"Autosaveverzeichnis", "Einstellung", true},
      {"Autosavepfad", "Einstellung", true},
      {"Messfunktionscode", "Werkzeug", true},
      {"Kettehorizontal", "Werkzeug", true},
      {"Kettevertikal", "Werkzeug", true},
      {"Liniensegment1", "Werkzeug", true},
      {"Liniensegment2", "Werkzeug", true},
      {"Bogenmittex", "Werkzeug", true},
      {"Bogenmittey", "Werkzeug", true},
      {"Bogenradius", "Werkzeug", true},
      {"Bogenradius2", "Werkzeug", true},
      {"Bemassungspunkt1x", "Werkzeug", true},
      {"Bemassungspunkt1y", "Werkzeug", true},
      {"Bemassungspunkt2x", "Werkzeug", true},
      {"Bemassungspunkt2y", "Werkzeug", true},
      {"Bemassungspunkt3x", "Werkzeug", true},
      {"Bemassungspunkt3y", "Werkzeug", true},
      {"Bemassungspunkt4x", "Werkzeug", true},
      {"Bemassungspunkt4y", "Werkzeug", true},
      {"Lotversatz1x", "Werkzeug", true},
      {"Lotversatz1y", "Werkzeug", true},
      {"Lotversatz2x", "Werkzeug", true},
      {"Lotversatz2y", "Werkzeug", true},
      {"Versatzrichtung", "Werkzeug", true},
      {"Hilfslinienbeginn", "Werkzeug", true},
      {"Textversatz", "Werkzeug", true},
      {"Kettenglied", "Werkzeug", true},
      {"Kettenpuffer", "Werkzeug", true},
      {"Messfunktionsfarbe", "Werkzeug", true},
      {"Masszahlmanuell", "Werkzeug", true},
      {"Winkelsymbolgroesse", "Werkzeug", true},
      {"Vortextaktiv", "Werkzeug", true},
      {"Nachtextaktiv", "Werkzeug", true},
      {"Bezugsfusspunktx", "Werkzeug", true},
      {"Bezugsfusspunkty", "Werkzeug", true},
      {"Vorschaupunkte", "Werkzeug", true},
      {"Rechteckmodus", "Werkzeug", true},
      {"Flaechentext", "Werkzeug", true},
      {"Umfangtext", "Werkzeug", true},
      {"Wohnflaechentext", "Werkzeug", true},
      {"Geaendert", "Lauf", true},
      {"Beschaeftigt", "Lauf", true},
      {"Bewegungssperre", "Lauf", true},
      {"Zeichnensperre", "Lauf", true},
      {"Einzelobjektaktiv", "Lauf", true},
      {"Abbruchwunsch", "Lauf", true},
      {"Systemexportaktiv", "Lauf", true},
      {"AKSystemaktiv", "Lauf", true},
      {"BQSystemaktiv", "Lauf", true},
      {"DQSystemaktiv", "Lauf", true},
      {"DSSystemaktiv", "Lauf", true},
      {"FKSystemaktiv", "Lauf", true},
      {"HLSystemaktiv", "Lauf", true},
      {"LESystemaktiv", "Lauf", true},
      {"SWSystemaktiv", "Lauf", true},
      {"DWGexportaktiv", "Lauf", true},
      {"DWGexportmodus", "Lauf", true},
      {"Ablagemodus", "Lauf", true},
      {"Alleszeigenmodus", "Lauf", true},
      {"Befehlsstatusfaellig", "Lauf", true},
      {"Befehlsstatussperre", "Lauf", true},
      {"Bildaufbauaktiv", "Lauf", true},
      {"Bildaufgebaut", "Lauf", true},
      {"Bitmapsausblenden", "Lauf", true},
      {"Bitmapvorschauaktiv", "Lauf", true},
      {"Druckjobaktiv", "Lauf", true},
      {"Druckrandaktiv", "Lauf", true},
      {"Exportkurvenmodus", "Lauf", true},
      {"Flaecheungerundet", "Lauf", true},
      {"Fuellvorlageaktiv", "Lauf", true},
      {"Kontextmenuklick", "Lauf", true},
      {"Kurvensegmentmodus", "Einstellung", true},
      {"Kurvenvollaufloesung", "Lauf", true},
      {"Mehrfachpolygonzugaktiv", "Lauf", true},
      {"Metafileexportaktiv", "Lauf", true},
      {"Mindeststiftbreite", "Lauf", true},
      {"Neuzeichnenaktiv", "Lauf", true},
      {"Nurmarkierte", "Lauf", true},
      {"Symbolvorschauaktiv", "Lauf", true},
      {"Treffertestmodus", "Lauf", true},
      {"Uebersichtklick", "Lauf", true},
      {"Uebersichtoffen", "Lauf", true},
      {"Ursprungsetzen", "Lauf", true},
      {"Dateizugriff", "Lauf", true},
      {"Gruppeneinlesen", "Lauf", true},
      {"Fuellungschalter", "Lauf", true},
      {"Maskenaus", "Lauf", true},
      {"Loeschenohneundoschritt", "Lauf", true},
      {"Kopierenohneundoschritt", "Lauf", true},
      {"Notsicherungerfolgt", "Lauf", true},
      {"Undowerkzeugcode", "Lauf", true},
      {"Panmodus", "Lauf", true},
      {"Ladevorgang", "Lauf", true},
      {"Importanfang", "Lauf", true},
      {"Massstabwechsel", "Lauf", true},
      {"Ansichtenmanagergezeigt", "Lauf", true},
      {"Duplizierenaufebene", "Lauf", true},
      {"Duplikatunterebene", "Lauf", true},
      {"Aktivierungszeichensperre", "Lauf", true},
      {"Kontextmenuoffen", "Lauf", true},
      {"Zeichenfarbe", "Zeichnung", true},
      {"Zweitfarbe", "Einstellung", true},
      {"Zeichenstift", "Zeichnung", true},
      {"Zeichenlinienstil", "Zeichnung", true},
      {"Zeichenzweifarbig", "Werkzeug", true},
      {"Stiftbreite", "Zeichnung", true},
      {"Stiftfarbe", "Einstellung", true},
      {"Normstiftschalter", "Werkzeug", true},
      {"Stiftanzeige", "Werkzeug", true},
      {"Schraffuranzeige", "Werkzeug", true},
      {"Transparenz", "Werkzeug", true},
      {"Editfarbe", "Zeichnung", true},
      {"Schraffurpfad", "Zeichnung", true},
      {"Schraffurkennung", "Zeichnung", true},
      {"Blinkfarbe", "Einstellung", true},
      {"Editfarbedrucken", "Einstellung", true},
      {"Farbeausgegraut", "Werkzeug", true},
      {"Farbehervorgehoben", "Werkzeug", true},
      {"Fuellart", "Werkzeug", true},
      {"Fuellartmodus", "Werkzeug", true},
      {"Hilfslinienfarbeerlaubt", "Werkzeug", true},
      {"Linienmustercodes", "Werkzeug", true},
      {"Linienmusternamen", "Zeichnung", true},
      {"Linienstilanzeige", "Werkzeug", true},
      {"Linienstildaten", "Zeichnung", true},
      {"Linienstilflags", "Zeichnung", true},
      {"Massfarbe", "Zeichnung", true},
      {"Masshintergrundfarbe", "Werkzeug", true},
      {"Palettenfarben", "Zeichnung", true},
      {"Schraffurmusteraktiv", "Werkzeug", true},
      {"Texturanzeige", "Werkzeug", true},
      {"Texturdrehung", "Werkzeug", true},
      {"Texturgrenze", "Einstellung", true},
      {"Texturpfad", "Werkzeug", true},
      {"Texturskalierung", "Werkzeug", true},
      {"Neutexturskalierung", "Werkzeug", true},
      {"Transparenzvorhanden", "Werkzeug", true},
      {"Zeichnungsschraffurpfad", "Zeichnung", true},
      {"Stiftkombinationen", "Werkzeug", true},
      {"Schnellzugriffposition", "Werkzeug", true},
      {"Wandstift", "Einstellung", true},
      {"Tuerstift", "Einstellung", true},
      {"Fensterstift", "Einstellung", true},
      {"Nischenstift", "Einstellung", true},
      {"Daemmungstift", "Einstellung", true},
      {"Bruestungsstift", "Einstellung", true},
      {"Tuerbogenstift", "Einstellung", true},
      {"Wandstil", "Einstellung", true},
      {"Nischenstil", "Einstellung", true},
      {"Tuerstil", "Einstellung", true},
      {"Fensterstil", "Einstellung", true},
      {"Hinweisstift", "Einstellung", true},
      {"Hinweisstil", "Einstellung", true},
      {"Hinweispfeil", "Einstellung", true},
      {"Bemassungsfarbe", "Werkzeug", true},
      {"Primaerfarbesichtbar", "Werkzeug", true},
      {"Sekundaerfarbesichtbar", "Werkzeug", true},
      {"Farbfeldzustand", "Werkzeug", true},
      {"Fuellmodus", "Werkzeug", true},
      {"Symbolinfoname", "Lauf", true},
      {"Maskenzuweisung", "Lauf", true},
      {"Stuecklistenauswahl", "Lauf", true},
      {"Textzeilenabstand", "Einstellung", true},
      {"Editorzoom", "Einstellung", true},
      {"Textfarbe1", "Einstellung", true},
      {"Textfarbe2", "Einstellung", true},
      {"Textzeilenanzahl", "Werkzeug", true},
      {"Textpixelhoehe", "Werkzeug", true},
      {"Textdrehung", "Werkzeug", true},
      {"Messschrift", "Werkzeug", true},
      {"Texteditorabbruch", "Werkzeug", true},
      {"Texttiefe", "Werkzeug", true},
      {"Texteffekt", "Werkzeug", true},
      {"Textverlauf", "Werkzeug", true},
      {"Infofolie", "Werkzeug", true},
      {"Editorzoomfaktor", "Werkzeug", true},
      {"VerlaufHLS", "Werkzeug", true},
      {"VerlaufGegenuhrzeigersinn", "Werkzeug", true},
      {"Farbkreisgegenuhrzeigersinn", "Werkzeug", true},
      {"aktuellerTextwinkel", "Werkzeug", true},
      {"Koordinatenzeile1", "Werkzeug", true},
      {"Koordinatenzeile2", "Werkzeug", true},
      {"Kommentarbenutzer", "Werkzeug", true},
      {"Kommentarkuerzel", "Werkzeug", true},
      {"Kommentarzeile", "Werkzeug", true},
      {"Kommentarbenutzertabelle", "Werkzeug", true},
      {"Pfeilaktiviert", "Werkzeug", true},
      {"Textfett", "Werkzeug", true},
      {"Textkursiv", "Werkzeug", true},
      {"Textunterstrichen", "Werkzeug", true},
      {"Textdurchgestrichen", "Werkzeug", true},
      {"Texthochgestellt", "Werkzeug", true},
      {"Texttiefgestellt", "Werkzeug", true},
      {"Texthinterlegt", "Werkzeug", true},
      {"Textundokopie", "Werkzeug", true},
      {"Funktionscode", "Werkzeug", true},
      {"Klick1", "Werkzeug", true},
      {"Klick2", "Werkzeug", true},
      {"Klick3", "Werkzeug", true},
      {"Klick4", "Werkzeug", true},
      {"Klick5", "Werkzeug", true},
      {"Punkt1x", "Werkzeug", true},
      {"Punkt1y", "Werkzeug", true},
      {"Punkt2x", "Werkzeug", true},
      {"Punkt2y", "Werkzeug", true},
      {"Punkt3x", "Werkzeug", true},
      {"Punkt3y", "Werkzeug", true},
      {"Punkt4x", "Werkzeug", true},
      {"Punkt4y", "Werkzeug", true},
      {"Ankerx", "Einstellung", true},
      {"Ankery", "Einstellung", true},
      {"Deltax", "Werkzeug", true},
      {"Deltay", "Werkzeug", true},
      {"Abstand", "Einstellung", true},
      {"Kreismittex", "Werkzeug", true},
      {"Kreismittey", "Werkzeug", true},
      {"Eingabepunktx", "Werkzeug", true},
      {"Eingabepunkty", "Werkzeug", true},
      {"Punktfest", "Einstellung", true},
      {"Punktfixiert", "Werkzeug", true},
      {"Tastaturklick", "Werkzeug", true},
      {"Gummibandaktiv", "Werkzeug", true},
      {"Cursorbegrenzung", "Werkzeug", true},
      {"Cursorposition", "Werkzeug", true},
      {"Cursorrahmen", "Werkzeug", true},
      {"Strgtaste", "Werkzeug", true},
      {"Umschalttaste", "Werkzeug", true},
      {"Makropfad", "Einstellung", true},
      {"Eingabetext", "Werkzeug", true},
      {"Alttaste", "Werkzeug", true},
      {"Einfuegebezug", "Werkzeug", true},
      {"Einfuegenziehen", "Werkzeug", true},
      {"Einfuegepunktx", "Werkzeug", true},
      {"Einfuegepunkty", "Werkzeug", true},
      {"Fadenkreuzan", "Einstellung", true},
      {"Fadenkreuzfarbmodus", "Einstellung", true},
      {"Gruppeneinzelwahl", "Einstellung", true},
      {"Hilfspunkt1x", "Werkzeug", true},
      {"Hilfspunkt1y", "Werkzeug", true},
      {"Hilfspunkt2x", "Werkzeug", true},
      {"Hilfspunkt2y", "Werkzeug", true},
      {"Klickpunktanzeige", "Einstellung", true},
      {"Konstruktionswinkel", "Einstellung", true},
      {"Konstruktionsteilung", "Einstellung", true},
      {"Parallelabstand", "Werkzeug", true},
      {"Konzentrischabstand", "Werkzeug", true},
      {"Hilfslinienwinkel", "Einstellung", true},
      {"Hilfslinienteilung", "Einstellung", true},
      {"Letzteswerkzeug", "Werkzeug", true},
      {"Makrobefehlaktiv", "Werkzeug", true},
      {"Makroboxmodus", "Werkzeug", true},
      {"Makrolinienmodus", "Werkzeug", true},
      {"Makrorahmenmodus", "Werkzeug", true},
      {"Makrorechteckmodus", "Werkzeug", true},
      {"Makrorechteck", "Werkzeug", true},
      {"Makrostill", "Werkzeug", true},
      {"Makrozeichenblock", "Werkzeug", true},
      {"Mausknopfwert", "Werkzeug", true},
      {"Messziehen", "Werkzeug", true},
      {"Nachklickbewegt", "Werkzeug", true},
      {"Symbolziehen", "Werkzeug", true},
      {"Trefferanzahl", "Werkzeug", true},
      {"Werkzeugauswahlanzahl", "Werkzeug", true},
      {"Wiederholbewegung", "Werkzeug", true},
      {"Zahlfeldaktiv", "Werkzeug", true},
      {"Zahlfeldwerte", "Werkzeug", true},
      {"aktuellesObjekt", "Werkzeug", true},
      {"zweitesObjekt", "Werkzeug", true},
      {"Objektfarbe", "Werkzeug", true},
      {"fuellschalter", "Werkzeug", true},
      {"Objektfuellfarbe", "Zeichnung", true},
      {"Objektlinienstil", "Werkzeug", true},
      {"Objektstift", "Werkzeug", true},
      {"Objektplanteil", "Werkzeug", true},
      {"Objektfolie", "Werkzeug", true},
      {"Objektattribut1", "Werkzeug", true},
      {"Objektattribut2", "Werkzeug", true},
      {"Winkel1", "Werkzeug", true},
      {"Winkel2", "Werkzeug", true},
      {"Winkel3", "Werkzeug", true},
      {"Textzeilen", "Werkzeug", true},
      {"Textformate", "Werkzeug", true},
      {"Textobjekt", "Werkzeug", true},
      {"Textgroesse", "Werkzeug", true},
      {"Textattribut1", "Werkzeug", true},
      {"Textattribut2", "Werkzeug", true},
      {"Textattribut3", "Werkzeug", true},
      {"Textprozent", "Werkzeug", true},
      {"Gruppenname", "Werkzeug", true},
      {"neuerGruppenname", "Werkzeug", true},
      {"Splinedefinition", "Werkzeug", true},
      {"Objektbearbeitung", "Werkzeug", true},
      {"Bitmapobjekt", "Werkzeug", true},
      {"Objektkennbyte", "Werkzeug", true},
      {"Objektkennwert", "Werkzeug", true},
      {"Objektpunktnummer", "Werkzeug", true},
      {"objektpunktanzahl", "Werkzeug", true},
      {"Schraffurdrehung", "Werkzeug", true},
      {"Textausrichtung", "Werkzeug", true},
      {"Winkel4", "Werkzeug", true},
      {"Winkel5", "Werkzeug", true},
      {"Winkel6", "Werkzeug", true},
      {"Zeichenattribut1", "Werkzeug", true},
      {"Zeichenattribut2", "Werkzeug", true},
      {"Abstand2", "Werkzeug", true},
      {"Mausx", "Werkzeug", true},
      {"Mausy", "Werkzeug", true},
      {"Linienanfang", "Werkzeug", true},
      {"Linienende", "Werkzeug", true},
      {"Fasenlaenge", "Einstellung", true},
      {"Konstruktionsabstand", "Werkzeug", true},
      {"Konstruktionsabstand2", "Werkzeug", true},
      {"Linearanzahl", "Werkzeug", true},
      {"Linearabstandx", "Werkzeug", true},
      {"Linearabstandy", "Werkzeug", true},
      {"Matrixanzahlx", "Werkzeug", true},
      {"Matrixanzahly", "Werkzeug", true},
      {"Matrixabstandx", "Werkzeug", true},
      {"Matrixabstandy", "Werkzeug", true},
      {"Radialanzahl", "Werkzeug", true},
      {"Radialwinkel", "Werkzeug", true},
      {"Vorpunktx", "Werkzeug", true},
      {"Vorpunkty", "Werkzeug", true},
      {"Abbruchlaeuft", "Werkzeug", true},
      {"Eckenzahl", "Werkzeug", true},
      {"Flaechensplinedefinition", "Werkzeug", true},
      {"Splineart", "Werkzeug", true},
      {"Hilfsgeraden", "Werkzeug", true},
      {"Mehrfachlinienmodus", "Werkzeug", true},
      {"Mehrfachgeschlossen", "Werkzeug", true},
      {"Mehrfachdarstellen", "Einstellung", true},
      {"Mehrfachabstand", "Einstellung", true},
      {"Mehrfachstift", "Einstellung", true},
      {"Mehrfachstil", "Einstellung", true},
      {"Mehrfachfarbe", "Einstellung", true},
      {"Mehrfachanfangx", "Werkzeug", true},
      {"Mehrfachanfangy", "Werkzeug", true},
      {"Hilfslinienstil", "Einstellung", true},
      {"Hilfslinienfarbe", "Einstellung", true},
      {"Rastermitdrehen", "Werkzeug", true},
      {"Makroloeschen", "Werkzeug", true},
      {"Makroverschiebebezug", "Werkzeug", true},
      {"Makrobezugspunktx", "Werkzeug", true},
      {"Makrobezugspunkty", "Werkzeug", true},
      {"Cursorliniewaehlen", "Werkzeug", true},
      {"Cursorbogenwaehlen", "Werkzeug", true},
      {"Cursorgruppewaehlen", "Werkzeug", true},
      {"Cursorergebnis", "Werkzeug", true},
      {"Cursorobjekt", "Werkzeug", true},
      {"Mauerseite", "Werkzeug", true},
      {"Trimmvariante", "Einstellung", true},
      {"Kreistrimmvariante", "Einstellung", true},
      {"Abrundvariante", "Einstellung", true},
      {"Fasenvariante", "Einstellung", true},
      {"Mehrfachtrimmen", "Werkzeug", true},
      {"Trimmliste", "Werkzeug", true},
      {"Lochecke", "Werkzeug", true},
      {"Lochpunktanzahl", "Werkzeug", true},
      {"Lochpunktx", "Werkzeug", true},
      {"Lochpunkty", "Werkzeug", true},
      {"Zoomart", "Werkzeug", true},
      {"Zoomstart", "Werkzeug", true},
      {"Ursprungstart", "Werkzeug", true},
      {"Flaechenmessart", "Werkzeug", true},
      {"Breitenfaktor", "Werkzeug", true},
      {"Makrowartet", "Werkzeug", true},
      {"gesicherterMakropfad", "Werkzeug", true},
      {"Makrodialogaktiv", "Werkzeug", true},
      {"Messwinkel1", "Werkzeug", true},
      {"Messwinkel2", "Werkzeug", true},
      {"Messwinkel3", "Werkzeug", true},
      {"Textbreite", "Werkzeug", true},
      {"Texthoehe", "Werkzeug", true},
      {"Letztetextbreite", "Werkzeug", true},
      {"Letztetexthoehe", "Werkzeug", true},
      {"Hilfslinienflag", "Werkzeug", true},
      {"Winkelaktualisierung", "Werkzeug", true},
  };
  return liste;
}

void Globalstand::aufnehmen() {
  Werte& w = *werte_;
  abgleich::angleichen(w.Bildursprungz, ::kv::global::Bildursprungz);
  abgleich::angleichen(w.Zoomfaktor, ::kv::global::Zoomfaktor);
  abgleich::angleichen(w.Bildursprungx, ::kv::global::Bildursprungx);
  abgleich::angleichen(w.Bildursprungy, ::kv::global::Bildursprungy);
  abgleich::angleichen(w.Massstab, ::kv::global::Massstab);
  abgleich::angleichen(w.Einheitenfaktor, ::kv::global::Einheitenfaktor);
  abgleich::angleichen(w.Einheitentext, ::kv::global::Einheitentext);
  abgleich::angleichen(w.Masseinheit, ::kv::global::Masseinheit);
  abgleich::angleichen(w.Bezugspunktx, ::kv::global::Bezugspunktx);
  abgleich::angleichen(w.Bezugspunkty, ::kv::global::Bezugspunkty);
  abgleich::angleichen(w.Bezugspunktvorgabex, ::kv::global::Bezugspunktvorgabex);
  abgleich::angleichen(w.Bezugspunktvorgabey, ::kv::global::Bezugspunktvorgabey);
  abgleich::angleichen(w.Koordinatenwinkel, ::kv::global::Koordinatenwinkel);
  abgleich::angleichen(w.Rasterwinkel, ::kv::global::Rasterwinkel);
  abgleich::angleichen(w.Zeichnungsbreite, ::kv::global::Zeichnungsbreite);
  abgleich::angleichen(w.Zeichnungshoehe, ::kv::global::Zeichnungshoehe);
  abgleich::angleichen(w.Blattanzahl, ::kv::global::Blattanzahl);
  abgleich::angleichen(w.aktuellesBlatt, ::kv::global::aktuellesBlatt);
  abgleich::angleichen(w.Blattdaten, ::kv::global::Blattdaten);
  abgleich::angleichen(w.Blattx, ::kv::global::Blattx);
  abgleich::angleichen(w.Blatty, ::kv::global::Blatty);
  abgleich::angleichen(w.Blattbreite, ::kv::global::Blattbreite);
  abgleich::angleichen(w.Blatthoehe, ::kv::global::Blatthoehe);
  abgleich::angleichen(w.Blattname, ::kv::global::Blattname);
  abgleich::angleichen(w.Heftrandlinks, ::kv::global::Heftrandlinks);
  abgleich::angleichen(w.Layoutansicht, ::kv::global::Layoutansicht);
  abgleich::angleichen(w.Rahmensichtbar, ::kv::global::Rahmensichtbar);
  abgleich::angleichen(w.Punktmarkensichtbar, ::kv::global::Punktmarkensichtbar);
  abgleich::angleichen(w.Ansichtenausgabe, ::kv::global::Ansichtenausgabe);
  abgleich::angleichen(w.Blattrandanzeige, ::kv::global::Blattrandanzeige);
  abgleich::angleichen(w.Allesichtbarmodus, ::kv::global::Allesichtbarmodus);
  abgleich::angleichen(w.Abrundungsradius, ::kv::global::Abrundungsradius);
  abgleich::angleichen(w.Anfangspunktx, ::kv::global::Anfangspunktx);
  abgleich::angleichen(w.Anfangspunkty, ::kv::global::Anfangspunkty);
  abgleich::angleichen(w.Ansichtwirdgesetzt, ::kv::global::Ansichtwirdgesetzt);
  abgleich::angleichen(w.Ausgabezoom, ::kv::global::Ausgabezoom);
  abgleich::angleichen(w.Auswahlbehalten, ::kv::global::Auswahlbehalten);
  abgleich::angleichen(w.Blattausdruckerseite, ::kv::global::Blattausdruckerseite);
  abgleich::angleichen(w.Blattrandmodus, ::kv::global::Blattrandmodus);
  abgleich::angleichen(w.Fensterbreite, ::kv::global::Fensterbreite);
  abgleich::angleichen(w.Linealanzeige, ::kv::global::Linealanzeige);
  abgleich::angleichen(w.Linealfeinteilung, ::kv::global::Linealfeinteilung);
  abgleich::angleichen(w.Linealmittelteilung, ::kv::global::Linealmittelteilung);
  abgleich::angleichen(w.Linealhauptteilung, ::kv::global::Linealhauptteilung);
  abgleich::angleichen(w.Linealmassstab, ::kv::global::Linealmassstab);
  abgleich::angleichen(w.PDFoptimieren, ::kv::global::PDFoptimieren);
  abgleich::angleichen(w.Rasterabstandx, ::kv::global::Rasterabstandx);
  abgleich::angleichen(w.Rasterabstandy, ::kv::global::Rasterabstandy);
  abgleich::angleichen(w.Rasteranzeige, ::kv::global::Rasteranzeige);
  abgleich::angleichen(w.Rasterfest, ::kv::global::Rasterfest);
  abgleich::angleichen(w.Seitenstossmarken, ::kv::global::Seitenstossmarken);
  abgleich::angleichen(w.vorherigerUrsprungx, ::kv::global::vorherigerUrsprungx);
  abgleich::angleichen(w.vorherigerUrsprungy, ::kv::global::vorherigerUrsprungy);
  abgleich::angleichen(w.vorherigerZoomfaktor, ::kv::global::vorherigerZoomfaktor);
  abgleich::angleichen(w.Blattoptionenmodus, ::kv::global::Blattoptionenmodus);
  abgleich::angleichen(w.Blattvomdrucker, ::kv::global::Blattvomdrucker);
  abgleich::angleichen(w.Blattseitenverhaeltnis, ::kv::global::Blattseitenverhaeltnis);
  abgleich::angleichen(w.Linienanzeige, ::kv::global::Linienanzeige);
  abgleich::angleichen(w.Flaechenanzeige, ::kv::global::Flaechenanzeige);
  abgleich::angleichen(w.Textanzeige, ::kv::global::Textanzeige);
  abgleich::angleichen(w.Bitmapanzeige, ::kv::global::Bitmapanzeige);
  abgleich::angleichen(w.Verlaufanzeige, ::kv::global::Verlaufanzeige);
  abgleich::angleichen(w.Hilfslinienanzeige, ::kv::global::Hilfslinienanzeige);
  abgleich::angleichen(w.Markerpunktanzeige, ::kv::global::Markerpunktanzeige);
  abgleich::angleichen(w.Kommentaranzeige, ::kv::global::Kommentaranzeige);
  abgleich::angleichen(w.Platzhalteranzeige, ::kv::global::Platzhalteranzeige);
  abgleich::angleichen(w.Polygonanzeige, ::kv::global::Polygonanzeige);
  abgleich::angleichen(w.Symbolanzeige, ::kv::global::Symbolanzeige);
  abgleich::angleichen(w.Markierfarbmodus, ::kv::global::Markierfarbmodus);
  abgleich::angleichen(w.Markierungunterdrueckt, ::kv::global::Markierungunterdrueckt);
  abgleich::angleichen(w.Blinkphase, ::kv::global::Blinkphase);
  abgleich::angleichen(w.Rahmenanzeige, ::kv::global::Rahmenanzeige);
  abgleich::angleichen(w.AufgezogenerRahmen, ::kv::global::AufgezogenerRahmen);
  abgleich::angleichen(w.Beschleunigteanzeige, ::kv::global::Beschleunigteanzeige);
  abgleich::angleichen(w.Bildaufbauzeitanzeige, ::kv::global::Bildaufbauzeitanzeige);
  abgleich::angleichen(w.Blinkstopp, ::kv::global::Blinkstopp);
  abgleich::angleichen(w.Blinkzeichnen, ::kv::global::Blinkzeichnen);
  abgleich::angleichen(w.Groessenangaben, ::kv::global::Groessenangaben);
  abgleich::angleichen(w.Koordinatenanzeige, ::kv::global::Koordinatenanzeige);
  abgleich::angleichen(w.Mittelpunktmarkierung, ::kv::global::Mittelpunktmarkierung);
  abgleich::angleichen(w.Nullpunktanzeige, ::kv::global::Nullpunktanzeige);
  abgleich::angleichen(w.Randanzeige, ::kv::global::Randanzeige);
  abgleich::angleichen(w.Rahmengezeichnet, ::kv::global::Rahmengezeichnet);
  abgleich::angleichen(w.Rahmenohnehilfsgeraden, ::kv::global::Rahmenohnehilfsgeraden);
  abgleich::angleichen(w.Zeichenfarbmodus, ::kv::global::Zeichenfarbmodus);
  abgleich::angleichen(w.Markierungaktiv, ::kv::global::Markierungaktiv);
  abgleich::angleichen(w.Markiertanzahl, ::kv::global::Markiertanzahl);
  abgleich::angleichen(w.Markiertgruppen, ::kv::global::Markiertgruppen);
  abgleich::angleichen(w.Markiertflaeche, ::kv::global::Markiertflaeche);
  abgleich::angleichen(w.Markiertschraffur, ::kv::global::Markiertschraffur);
  abgleich::angleichen(w.Markiertverlauf, ::kv::global::Markiertverlauf);
  abgleich::angleichen(w.Nurproportional, ::kv::global::Nurproportional);
  abgleich::angleichen(w.Drehsperre, ::kv::global::Drehsperre);
  abgleich::angleichen(w.Transformsperre, ::kv::global::Transformsperre);
  abgleich::angleichen(w.Markierungdrucken, ::kv::global::Markierungdrucken);
  abgleich::angleichen(w.Auswahlaktivefolie, ::kv::global::Auswahlaktivefolie);
  abgleich::angleichen(w.Auswahlsichtbareebenen, ::kv::global::Auswahlsichtbareebenen);
  abgleich::angleichen(w.Auswahlsichtbarefolien, ::kv::global::Auswahlsichtbarefolien);
  abgleich::angleichen(w.Auswahlbereichausnahme, ::kv::global::Auswahlbereichausnahme);
  abgleich::angleichen(w.Polygonauswahlerweitern, ::kv::global::Polygonauswahlerweitern);
  abgleich::angleichen(w.Teilverschieben, ::kv::global::Teilverschieben);
  abgleich::angleichen(w.Bereichsfunktionen, ::kv::global::Bereichsfunktionen);
  abgleich::angleichen(w.Hilfslinienverschiebbar, ::kv::global::Hilfslinienverschiebbar);
  abgleich::angleichen(w.Unterebeneverschieben, ::kv::global::Unterebeneverschieben);
  abgleich::angleichen(w.Klickpunktfarbmodus, ::kv::global::Klickpunktfarbmodus);
  abgleich::angleichen(w.Optimierterbildaufbau, ::kv::global::Optimierterbildaufbau);
  abgleich::angleichen(w.Fixierungaus, ::kv::global::Fixierungaus);
  abgleich::angleichen(w.Zeigerauswahl, ::kv::global::Zeigerauswahl);
  abgleich::angleichen(w.Auswahlunbeschraenkt, ::kv::global::Auswahlunbeschraenkt);
  abgleich::angleichen(w.Filtergruppenname, ::kv::global::Filtergruppenname);
  abgleich::angleichen(w.Aenderungswerkzeug, ::kv::global::Aenderungswerkzeug);
  abgleich::angleichen(w.Konstruktionswerkzeug, ::kv::global::Konstruktionswerkzeug);
  abgleich::angleichen(w.Textmarkiert, ::kv::global::Textmarkiert);
  abgleich::angleichen(w.Metafilemarkiert, ::kv::global::Metafilemarkiert);
  abgleich::angleichen(w.Bitmapeintrag, ::kv::global::Bitmapeintrag);
  abgleich::angleichen(w.Griffpunkteaktiv, ::kv::global::Griffpunkteaktiv);
  abgleich::angleichen(w.Markiertoberste, ::kv::global::Markiertoberste);
  abgleich::angleichen(w.Einzelgruppe, ::kv::global::Einzelgruppe);
  abgleich::angleichen(w.Rahmenvorschauverschieben, ::kv::global::Rahmenvorschauverschieben);
  abgleich::angleichen(w.Rahmenvorschaudrehen, ::kv::global::Rahmenvorschaudrehen);
  abgleich::angleichen(w.Rahmenvorschauspiegeln, ::kv::global::Rahmenvorschauspiegeln);
  abgleich::angleichen(w.Auswertungsvorschau, ::kv::global::Auswertungsvorschau);
  abgleich::angleichen(w.Zweitrahmenlinks, ::kv::global::Zweitrahmenlinks);
  abgleich::angleichen(w.Zweitrahmenunten, ::kv::global::Zweitrahmenunten);
  abgleich::angleichen(w.Zweitrahmenrechts, ::kv::global::Zweitrahmenrechts);
  abgleich::angleichen(w.Zweitrahmenoben, ::kv::global::Zweitrahmenoben);
  abgleich::angleichen(w.Palettenwahl1, ::kv::global::Palettenwahl1);
  abgleich::angleichen(w.Palettenwahl2, ::kv::global::Palettenwahl2);
  abgleich::angleichen(w.Trefferabstand, ::kv::global::Trefferabstand);
  abgleich::angleichen(w.Trefferliste, ::kv::global::Trefferliste);
  abgleich::angleichen(w.Trefferposition, ::kv::global::Trefferposition);
  abgleich::angleichen(w.Klickpunktx, ::kv::global::Klickpunktx);
  abgleich::angleichen(w.Klickpunkty, ::kv::global::Klickpunkty);
  abgleich::angleichen(w.Gruppenauswahltiefe, ::kv::global::Gruppenauswahltiefe);
  abgleich::angleichen(w.Gruppeninnenauswahl, ::kv::global::Gruppeninnenauswahl);
  abgleich::angleichen(w.Ablegeauswahl, ::kv::global::Ablegeauswahl);
  abgleich::angleichen(w.Masstextrahmenx, ::kv::global::Masstextrahmenx);
  abgleich::angleichen(w.Masstextrahmeny, ::kv::global::Masstextrahmeny);
  abgleich::angleichen(w.Klickaktivierung, ::kv::global::Klickaktivierung);
  abgleich::angleichen(w.Kreuzendaktiv, ::kv::global::Kreuzendaktiv);
  abgleich::angleichen(w.Suchtoleranzaktiv, ::kv::global::Suchtoleranzaktiv);
  abgleich::angleichen(w.Suchtoleranz, ::kv::global::Suchtoleranz);
  abgleich::angleichen(w.Wandabstand, ::kv::global::Wandabstand);
  abgleich::angleichen(w.Wandlaufzeit, ::kv::global::Wandlaufzeit);
  abgleich::angleichen(w.Vektorbyte, ::kv::global::Vektorbyte);
  abgleich::angleichen(w.Gruppengrenzenlauf, ::kv::global::Gruppengrenzenlauf);
  abgleich::angleichen(w.Wandverschmelzung, ::kv::global::Wandverschmelzung);
  abgleich::angleichen(w.Dvgimport, ::kv::global::Dvgimport);
  abgleich::angleichen(w.Mbaimport, ::kv::global::Mbaimport);
  abgleich::angleichen(w.Hilfslinienausnehmen, ::kv::global::Hilfslinienausnehmen);
  abgleich::angleichen(w.Nachkommastellen, ::kv::global::Nachkommastellen);
  abgleich::angleichen(w.Masszahlformat, ::kv::global::Masszahlformat);
  abgleich::angleichen(w.Dezimalanzeige, ::kv::global::Dezimalanzeige);
  abgleich::angleichen(w.Einheitanzeigen, ::kv::global::Einheitanzeigen);
  abgleich::angleichen(w.Masszahlposition, ::kv::global::Masszahlposition);
  abgleich::angleichen(w.Masszahlposition2, ::kv::global::Masszahlposition2);
  abgleich::angleichen(w.Masstexthoehe, ::kv::global::Masstexthoehe);
  abgleich::angleichen(w.Masstexthoehe2, ::kv::global::Masstexthoehe2);
  abgleich::angleichen(w.Massschriftart, ::kv::global::Massschriftart);
  abgleich::angleichen(w.Masstextstil, ::kv::global::Masstextstil);
  abgleich::angleichen(w.Masslinienstil, ::kv::global::Masslinienstil);
  abgleich::angleichen(w.Masspfeilart2, ::kv::global::Masspfeilart2);
  abgleich::angleichen(w.Pfeilgroesse2, ::kv::global::Pfeilgroesse2);
  abgleich::angleichen(w.Pfeilgefuellt, ::kv::global::Pfeilgefuellt);
  abgleich::angleichen(w.Massstrichstaerke, ::kv::global::Massstrichstaerke);
  abgleich::angleichen(w.Massstrichstaerke2, ::kv::global::Massstrichstaerke2);
  abgleich::angleichen(w.Masslaenge1, ::kv::global::Masslaenge1);
  abgleich::angleichen(w.Masslaenge2, ::kv::global::Masslaenge2);
  abgleich::angleichen(w.Massymbolgroesse, ::kv::global::Massymbolgroesse);
  abgleich::angleichen(w.Kotendarstellung, ::kv::global::Kotendarstellung);
  abgleich::angleichen(w.Kotensymbolgroesse, ::kv::global::Kotensymbolgroesse);
  abgleich::angleichen(w.Masstextpositionx, ::kv::global::Masstextpositionx);
  abgleich::angleichen(w.Masstextpositiony, ::kv::global::Masstextpositiony);
  abgleich::angleichen(w.Massdarstellungflag, ::kv::global::Massdarstellungflag);
  abgleich::angleichen(w.Masszusatzflag, ::kv::global::Masszusatzflag);
  abgleich::angleichen(w.Massversatz, ::kv::global::Massversatz);
  abgleich::angleichen(w.Toleranzoben, ::kv::global::Toleranzoben);
  abgleich::angleichen(w.Toleranzplusminus, ::kv::global::Toleranzplusminus);
  abgleich::angleichen(w.Toleranznichthoch, ::kv::global::Toleranznichthoch);
  abgleich::angleichen(w.Toleranztexthoehe2, ::kv::global::Toleranztexthoehe2);
  abgleich::angleichen(w.Gradzeichen, ::kv::global::Gradzeichen);
  abgleich::angleichen(w.ZeichenD, ::kv::global::ZeichenD);
  abgleich::angleichen(w.ZeichenDurchmesser, ::kv::global::ZeichenDurchmesser);
  abgleich::angleichen(w.ZeichenR, ::kv::global::ZeichenR);
  abgleich::angleichen(w.Zeichentilde, ::kv::global::Zeichentilde);
  abgleich::angleichen(w.Bemassungsanzeige, ::kv::global::Bemassungsanzeige);
  abgleich::angleichen(w.Bemassungrohwert, ::kv::global::Bemassungrohwert);
  abgleich::angleichen(w.Bemassungsmassstab, ::kv::global::Bemassungsmassstab);
  abgleich::angleichen(w.Bemassungsprofildatei, ::kv::global::Bemassungsprofildatei);
  abgleich::angleichen(w.Bemassungsprofilladen, ::kv::global::Bemassungsprofilladen);
  abgleich::angleichen(w.Bezugsgroesse2, ::kv::global::Bezugsgroesse2);
  abgleich::angleichen(w.Bezugsgroessenmodus, ::kv::global::Bezugsgroessenmodus);
  abgleich::angleichen(w.Editiertebemassung, ::kv::global::Editiertebemassung);
  abgleich::angleichen(w.Hilfslaenge2, ::kv::global::Hilfslaenge2);
  abgleich::angleichen(w.Hilfsstift2, ::kv::global::Hilfsstift2);
  abgleich::angleichen(w.Hilfsueberstand2, ::kv::global::Hilfsueberstand2);
  abgleich::angleichen(w.Keinenullen2, ::kv::global::Keinenullen2);
  abgleich::angleichen(w.Massschriftart2, ::kv::global::Massschriftart2);
  abgleich::angleichen(w.Massstift2, ::kv::global::Massstift2);
  abgleich::angleichen(w.Masstexteditiert, ::kv::global::Masstexteditiert);
  abgleich::angleichen(w.Masstextvorhanden, ::kv::global::Masstextvorhanden);
  abgleich::angleichen(w.Masstextgespeichert, ::kv::global::Masstextgespeichert);
  abgleich::angleichen(w.Massueberstand2, ::kv::global::Massueberstand2);
  abgleich::angleichen(w.Masslinienstil2, ::kv::global::Masslinienstil2);
  abgleich::angleichen(w.Masswerttext, ::kv::global::Masswerttext);
  abgleich::angleichen(w.Mehrfachmassabstand, ::kv::global::Mehrfachmassabstand);
  abgleich::angleichen(w.Mehrfachmasszaehler, ::kv::global::Mehrfachmasszaehler);
  abgleich::angleichen(w.Nachtext, ::kv::global::Nachtext);
  abgleich::angleichen(w.Nachtext2, ::kv::global::Nachtext2);
  abgleich::angleichen(w.Vortext, ::kv::global::Vortext);
  abgleich::angleichen(w.Vortext2, ::kv::global::Vortext2);
  abgleich::angleichen(w.Ohnemasslinie2, ::kv::global::Ohnemasslinie2);
  abgleich::angleichen(w.Platzmangelrechts2, ::kv::global::Platzmangelrechts2);
  abgleich::angleichen(w.Pfeilstift2, ::kv::global::Pfeilstift2);
  abgleich::angleichen(w.Toleranzunten, ::kv::global::Toleranzunten);
  abgleich::angleichen(w.Waagerechtemasszahl, ::kv::global::Waagerechtemasszahl);
  abgleich::angleichen(w.ZeichenM, ::kv::global::ZeichenM);
  abgleich::angleichen(w.Texthoehenmassstabsabhaengig, ::kv::global::Texthoehenmassstabsabhaengig);
  abgleich::angleichen(w.Programmpfad, ::kv::global::Programmpfad);
  abgleich::angleichen(w.Symbolgeladen, ::kv::global::Symbolgeladen);
  abgleich::angleichen(w.Importmarkieren, ::kv::global::Importmarkieren);
  abgleich::angleichen(w.Importmassstab, ::kv::global::Importmassstab);
  abgleich::angleichen(w.Zwischenablageformat, ::kv::global::Zwischenablageformat);
  abgleich::angleichen(w.Undotiefe, ::kv::global::Undotiefe);
  abgleich::angleichen(w.Schriftdaten, ::kv::global::Schriftdaten);
  abgleich::angleichen(w.Schrifthandle, ::kv::global::Schrifthandle);
  abgleich::angleichen(w.Altschrifthandle, ::kv::global::Altschrifthandle);
  abgleich::angleichen(w.Angepasstdrucken, ::kv::global::Angepasstdrucken);
  abgleich::angleichen(w.Auswahldrucken, ::kv::global::Auswahldrucken);
  abgleich::angleichen(w.Druckausgabe, ::kv::global::Druckausgabe);
  abgleich::angleichen(w.Druckmeldungenaus, ::kv::global::Druckmeldungenaus);
  abgleich::angleichen(w.Druckmethode, ::kv::global::Druckmethode);
  abgleich::angleichen(w.Druckversatzx, ::kv::global::Druckversatzx);
  abgleich::angleichen(w.Druckversatzy, ::kv::global::Druckversatzy);
  abgleich::angleichen(w.KeineHilfslinien, ::kv::global::KeineHilfslinien);
  abgleich::angleichen(w.KeineMarker, ::kv::global::KeineMarker);
  abgleich::angleichen(w.Stretchdruck0, ::kv::global::Stretchdruck0);
  abgleich::angleichen(w.Stretchdruck1, ::kv::global::Stretchdruck1);
  abgleich::angleichen(w.Segmentgroesse, ::kv::global::Segmentgroesse);
  abgleich::angleichen(w.Metafilezeichenflaeche, ::kv::global::Metafilezeichenflaeche);
  abgleich::angleichen(w.Autosaveaktiv, ::kv::global::Autosaveaktiv);
  abgleich::angleichen(w.Autosaveintervall, ::kv::global::Autosaveintervall);
  abgleich::angleichen(w.Autosavestart, ::kv::global::Autosavestart);
  abgleich::angleichen(w.Autosicherungsdatei, ::kv::global::Autosicherungsdatei);
  abgleich::angleichen(w.Autosicherungsbackup, ::kv::global::Autosicherungsbackup);
  abgleich::angleichen(w.Autosicherungloeschen, ::kv::global::Autosicherungloeschen);
  abgleich::angleichen(w.Autostartmakro, ::kv::global::Autostartmakro);
  abgleich::angleichen(w.Dateiliste, ::kv::global::Dateiliste);
  abgleich::angleichen(w.Letzterzeichnungsordner, ::kv::global::Letzterzeichnungsordner);
  abgleich::angleichen(w.Inipfad, ::kv::global::Inipfad);
  abgleich::angleichen(w.Partnerpfad, ::kv::global::Partnerpfad);
  abgleich::angleichen(w.Symbolpfad, ::kv::global::Symbolpfad);
  abgleich::angleichen(w.Symbolinfopfad, ::kv::global::Symbolinfopfad);
  abgleich::angleichen(w.Badsymbolpfad, ::kv::global::Badsymbolpfad);
  abgleich::angleichen(w.Mehrfachlinienpfad, ::kv::global::Mehrfachlinienpfad);
  abgleich::angleichen(w.Linienmusterdatei, ::kv::global::Linienmusterdatei);
  abgleich::angleichen(w.Tempordner, ::kv::global::Tempordner);
  abgleich::angleichen(w.Tempzeichnung, ::kv::global::Tempzeichnung);
  abgleich::angleichen(w.Tempbmp, ::kv::global::Tempbmp);
  abgleich::angleichen(w.Temppng, ::kv::global::Temppng);
  abgleich::angleichen(w.Temptif, ::kv::global::Temptif);
  abgleich::angleichen(w.Zwischenablagedatei, ::kv::global::Zwischenablagedatei);
  abgleich::angleichen(w.Fremdzwischenablagedatei, ::kv::global::Fremdzwischenablagedatei);
  abgleich::angleichen(w.Speichernabgebrochen, ::kv::global::Speichernabgebrochen);
  abgleich::angleichen(w.Speicherzaehler, ::kv::global::Speicherzaehler);
  abgleich::angleichen(w.Symboleinfuegepunkt, ::kv::global::Symboleinfuegepunkt);
  abgleich::angleichen(w.Symbolplatzieren, ::kv::global::Symbolplatzieren);
  abgleich::angleichen(w.Symbolwinkel, ::kv::global::Symbolwinkel);
  abgleich::angleichen(w.Tuerbreite, ::kv::global::Tuerbreite);
  abgleich::angleichen(w.Wandstaerke, ::kv::global::Wandstaerke);
  abgleich::angleichen(w.Standardtexthoehe, ::kv::global::Standardtexthoehe);
  abgleich::angleichen(w.Texthoehenwerte, ::kv::global::Texthoehenwerte);
  abgleich::angleichen(w.Suchdurchmesser, ::kv::global::Suchdurchmesser);
  abgleich::angleichen(w.Suchschrifthoehe, ::kv::global::Suchschrifthoehe);
  abgleich::angleichen(w.Suchwinkel, ::kv::global::Suchwinkel);
  abgleich::angleichen(w.Suchschriftart, ::kv::global::Suchschriftart);
  abgleich::angleichen(w.Koordinatentextx, ::kv::global::Koordinatentextx);
  abgleich::angleichen(w.Koordinatentexty, ::kv::global::Koordinatentexty);
  abgleich::angleichen(w.Statusfeld3, ::kv::global::Statusfeld3);
  abgleich::angleichen(w.Statusfeld4, ::kv::global::Statusfeld4);
  abgleich::angleichen(w.Statusfeld5, ::kv::global::Statusfeld5);
  abgleich::angleichen(w.Polygonx, ::kv::global::Polygonx);
  abgleich::angleichen(w.Polygony, ::kv::global::Polygony);
  abgleich::angleichen(w.Polygonpunktanzahl, ::kv::global::Polygonpunktanzahl);
  abgleich::angleichen(w.Verlaufsflag1, ::kv::global::Verlaufsflag1);
  abgleich::angleichen(w.Verlaufsflag2, ::kv::global::Verlaufsflag2);
  abgleich::angleichen(w.Einstellungenschreiben, ::kv::global::Einstellungenschreiben);
  abgleich::angleichen(w.ringspeichersperre, ::kv::global::ringspeichersperre);
  abgleich::angleichen(w.Ziehposition, ::kv::global::Ziehposition);
  abgleich::angleichen(w.Eingabeminimum, ::kv::global::Eingabeminimum);
  abgleich::angleichen(w.Eingabemaximum, ::kv::global::Eingabemaximum);
  abgleich::angleichen(w.Lasteinzugsdatei, ::kv::global::Lasteinzugsdatei);
  abgleich::angleichen(w.Projektdatenerfasst, ::kv::global::Projektdatenerfasst);
  abgleich::angleichen(w.aktuellesPlanteil, ::kv::global::aktuellesPlanteil);
  abgleich::angleichen(w.aktuelleFolie, ::kv::global::aktuelleFolie);
  abgleich::angleichen(w.Planteilname, ::kv::global::Planteilname);
  abgleich::angleichen(w.Folienname, ::kv::global::Folienname);
  abgleich::angleichen(w.Planteilfolie, ::kv::global::Planteilfolie);
  abgleich::angleichen(w.Planteilmassstab, ::kv::global::Planteilmassstab);
  abgleich::angleichen(w.Planteileinheit, ::kv::global::Planteileinheit);
  abgleich::angleichen(w.Anzeigemodus, ::kv::global::Anzeigemodus);
  abgleich::angleichen(w.Planteilauswahl, ::kv::global::Planteilauswahl);
  abgleich::angleichen(w.Folienmodus, ::kv::global::Folienmodus);
  abgleich::angleichen(w.Folienauswahl, ::kv::global::Folienauswahl);
  abgleich::angleichen(w.Planteilschutz, ::kv::global::Planteilschutz);
  abgleich::angleichen(w.Folienschutz, ::kv::global::Folienschutz);
  abgleich::angleichen(w.Graustufenebenen, ::kv::global::Graustufenebenen);
  abgleich::angleichen(w.Nurplanteil, ::kv::global::Nurplanteil);
  abgleich::angleichen(w.AKPlanteil, ::kv::global::AKPlanteil);
  abgleich::angleichen(w.BQPlanteil, ::kv::global::BQPlanteil);
  abgleich::angleichen(w.DQPlanteil, ::kv::global::DQPlanteil);
  abgleich::angleichen(w.FEPlanteil, ::kv::global::FEPlanteil);
  abgleich::angleichen(w.FKPlanteil, ::kv::global::FKPlanteil);
  abgleich::angleichen(w.HLPlanteil, ::kv::global::HLPlanteil);
  abgleich::angleichen(w.LEPlanteil, ::kv::global::LEPlanteil);
  abgleich::angleichen(w.SWPlanteil, ::kv::global::SWPlanteil);
  abgleich::angleichen(w.Ebeneaktivierenbeiklick, ::kv::global::Ebeneaktivierenbeiklick);
  abgleich::angleichen(w.Graustufenfolien, ::kv::global::Graustufenfolien);
  abgleich::angleichen(w.Graustufenebenendruck, ::kv::global::Graustufenebenendruck);
  abgleich::angleichen(w.Graustufenfoliendruck, ::kv::global::Graustufenfoliendruck);
  abgleich::angleichen(w.Nurfolie, ::kv::global::Nurfolie);
  abgleich::angleichen(w.Planteileinheitaktiv, ::kv::global::Planteileinheitaktiv);
  abgleich::angleichen(w.Schutznichtzeichnen, ::kv::global::Schutznichtzeichnen);
  abgleich::angleichen(w.Planteileingeklappt, ::kv::global::Planteileingeklappt);
  abgleich::angleichen(w.Objekttransfermodus, ::kv::global::Objekttransfermodus);
  abgleich::angleichen(w.Wandverschnittebene, ::kv::global::Wandverschnittebene);
  abgleich::angleichen(w.Fangpunktx, ::kv::global::Fangpunktx);
  abgleich::angleichen(w.Fangpunkty, ::kv::global::Fangpunkty);
  abgleich::angleichen(w.Bezugslinie, ::kv::global::Bezugslinie);
  abgleich::angleichen(w.Messpunktx, ::kv::global::Messpunktx);
  abgleich::angleichen(w.Messpunkty, ::kv::global::Messpunkty);
  abgleich::angleichen(w.Fangradius, ::kv::global::Fangradius);
  abgleich::angleichen(w.Rahmenlinks, ::kv::global::Rahmenlinks);
  abgleich::angleichen(w.Rahmenrechts, ::kv::global::Rahmenrechts);
  abgleich::angleichen(w.Rahmenunten, ::kv::global::Rahmenunten);
  abgleich::angleichen(w.Rahmenoben, ::kv::global::Rahmenoben);
  abgleich::angleichen(w.Fangaktivefolie, ::kv::global::Fangaktivefolie);
  abgleich::angleichen(w.Fangbeibewegung, ::kv::global::Fangbeibewegung);
  abgleich::angleichen(w.Fangendpunkte, ::kv::global::Fangendpunkte);
  abgleich::angleichen(w.Fangenaktiv, ::kv::global::Fangenaktiv);
  abgleich::angleichen(w.Fangschnittliniekreis, ::kv::global::Fangschnittliniekreis);
  abgleich::angleichen(w.Fangschnittlinielinie, ::kv::global::Fangschnittlinielinie);
  abgleich::angleichen(w.Fangschnittliniepolygon, ::kv::global::Fangschnittliniepolygon);
  abgleich::angleichen(w.Fangsichtbareebenen, ::kv::global::Fangsichtbareebenen);
  abgleich::angleichen(w.Fangsichtbarefolien, ::kv::global::Fangsichtbarefolien);
  abgleich::angleichen(w.Laengenraster, ::kv::global::Laengenraster);
  abgleich::angleichen(w.Winkelrasteraktiv, ::kv::global::Winkelrasteraktiv);
  abgleich::angleichen(w.Winkelrasterimmer, ::kv::global::Winkelrasterimmer);
  abgleich::angleichen(w.Winkelrasterorthogonal, ::kv::global::Winkelrasterorthogonal);
  abgleich::angleichen(w.Winkelrasterschritt, ::kv::global::Winkelrasterschritt);
  abgleich::angleichen(w.Messpunkt3x, ::kv::global::Messpunkt3x);
  abgleich::angleichen(w.Messpunkt3y, ::kv::global::Messpunkt3y);
  abgleich::angleichen(w.Messpunkt4x, ::kv::global::Messpunkt4x);
  abgleich::angleichen(w.Messpunkt4y, ::kv::global::Messpunkt4y);
  abgleich::angleichen(w.Messpunkt5x, ::kv::global::Messpunkt5x);
  abgleich::angleichen(w.Messpunkt5y, ::kv::global::Messpunkt5y);
  abgleich::angleichen(w.Fangmittelpunkte, ::kv::global::Fangmittelpunkte);
  abgleich::angleichen(w.Fangquadrantenpunkte, ::kv::global::Fangquadrantenpunkte);
  abgleich::angleichen(w.Fangschnittkreiskreis, ::kv::global::Fangschnittkreiskreis);
  abgleich::angleichen(w.Fangschnittpolygonpolygon, ::kv::global::Fangschnittpolygonpolygon);
  abgleich::angleichen(w.Fangkanten, ::kv::global::Fangkanten);
  abgleich::angleichen(w.Fangabstand, ::kv::global::Fangabstand);
  abgleich::angleichen(w.Fangpunktgefunden, ::kv::global::Fangpunktgefunden);
  abgleich::angleichen(w.Fangradiuswelt, ::kv::global::Fangradiuswelt);
  abgleich::angleichen(w.Fangcursorstart, ::kv::global::Fangcursorstart);
  abgleich::angleichen(w.Fangcursor, ::kv::global::Fangcursor);
  abgleich::angleichen(w.Fangsuchrahmen, ::kv::global::Fangsuchrahmen);
  abgleich::angleichen(w.Fangbox, ::kv::global::Fangbox);
  abgleich::angleichen(w.Kantentrefferx, ::kv::global::Kantentrefferx);
  abgleich::angleichen(w.Kantentreffery, ::kv::global::Kantentreffery);
  abgleich::angleichen(w.Kantenlinie, ::kv::global::Kantenlinie);
  abgleich::angleichen(w.Kantenschnitt, ::kv::global::Kantenschnitt);
  abgleich::angleichen(w.Fangpunktanzahl, ::kv::global::Fangpunktanzahl);
  abgleich::angleichen(w.Letzterklickpunktx, ::kv::global::Letzterklickpunktx);
  abgleich::angleichen(w.Letzterklickpunkty, ::kv::global::Letzterklickpunkty);
  abgleich::angleichen(w.Hilfslinie, ::kv::global::Hilfslinie);
  abgleich::angleichen(w.Hilfsgerade, ::kv::global::Hilfsgerade);
  abgleich::angleichen(w.Hilfslinieverlaengert, ::kv::global::Hilfslinieverlaengert);
  abgleich::angleichen(w.Hilfslinienclipsperre, ::kv::global::Hilfslinienclipsperre);
  abgleich::angleichen(w.Schnittpunktanzahl, ::kv::global::Schnittpunktanzahl);
  abgleich::angleichen(w.Rasterursprungsetzen, ::kv::global::Rasterursprungsetzen);
  abgleich::angleichen(w.Koordinatenursprungsetzen, ::kv::global::Koordinatenursprungsetzen);
  abgleich::angleichen(w.FKEingabestufe, ::kv::global::FKEingabestufe);
  abgleich::angleichen(w.Bereit, ::kv::global::Bereit);
  abgleich::angleichen(w.Auswahlrahmen, ::kv::global::Auswahlrahmen);
  abgleich::angleichen(w.Neuzeichnensperre, ::kv::global::Neuzeichnensperre);
  abgleich::angleichen(w.Erstanzeige, ::kv::global::Erstanzeige);
  abgleich::angleichen(w.Aufbaufertig, ::kv::global::Aufbaufertig);
  abgleich::angleichen(w.Dateivorgang, ::kv::global::Dateivorgang);
  abgleich::angleichen(w.Makrolaeuft, ::kv::global::Makrolaeuft);
  abgleich::angleichen(w.Funktionhalten, ::kv::global::Funktionhalten);
  abgleich::angleichen(w.Pfeilmodus, ::kv::global::Pfeilmodus);
  abgleich::angleichen(w.Strukturpruefzeit, ::kv::global::Strukturpruefzeit);
  abgleich::angleichen(w.Autosavelaeuft, ::kv::global::Autosavelaeuft);
  abgleich::angleichen(w.Tastensperre, ::kv::global::Tastensperre);
  abgleich::angleichen(w.Freihandaktiv, ::kv::global::Freihandaktiv);
  abgleich::angleichen(w.Panaktiv, ::kv::global::Panaktiv);
  abgleich::angleichen(w.Pandruckx, ::kv::global::Pandruckx);
  abgleich::angleichen(w.Pandrucky, ::kv::global::Pandrucky);
  abgleich::angleichen(w.Panstartx, ::kv::global::Panstartx);
  abgleich::angleichen(w.Panstarty, ::kv::global::Panstarty);
  abgleich::angleichen(w.Panletztx, ::kv::global::Panletztx);
  abgleich::angleichen(w.Panletzty, ::kv::global::Panletzty);
  abgleich::angleichen(w.Symbolziehenaktiv, ::kv::global::Symbolziehenaktiv);
  abgleich::angleichen(w.Ziehundoschritt, ::kv::global::Ziehundoschritt);
  abgleich::angleichen(w.Ziehredoschritt, ::kv::global::Ziehredoschritt);
  abgleich::angleichen(w.Malereignis, ::kv::global::Malereignis);
  abgleich::angleichen(w.Zeichenflaechenbreite, ::kv::global::Zeichenflaechenbreite);
  abgleich::angleichen(w.Zeichenflaechenhoehe, ::kv::global::Zeichenflaechenhoehe);
  abgleich::angleichen(w.Druckrandoben, ::kv::global::Druckrandoben);
  abgleich::angleichen(w.Druckrandunten, ::kv::global::Druckrandunten);
  abgleich::angleichen(w.Druckrandlinks, ::kv::global::Druckrandlinks);
  abgleich::angleichen(w.Druckrandrechts, ::kv::global::Druckrandrechts);
  abgleich::angleichen(w.Blinkumschalter, ::kv::global::Blinkumschalter);
  abgleich::angleichen(w.Hervorhebung, ::kv::global::Hervorhebung);
  abgleich::angleichen(w.Blinkende, ::kv::global::Blinkende);
  abgleich::angleichen(w.Gruppenliste2, ::kv::global::Gruppenliste2);
  abgleich::angleichen(w.Gruppenliste2aktiv, ::kv::global::Gruppenliste2aktiv);
  abgleich::angleichen(w.DWGkonverteraktiv, ::kv::global::DWGkonverteraktiv);
  abgleich::angleichen(w.Partnerprogrammaktiv, ::kv::global::Partnerprogrammaktiv);
  abgleich::angleichen(w.Zwischenablageformate, ::kv::global::Zwischenablageformate);
  abgleich::angleichen(w.Programmende, ::kv::global::Programmende);
  abgleich::angleichen(w.Sicherheitskopie, ::kv::global::Sicherheitskopie);
  abgleich::angleichen(w.Autosaveverzeichnis, ::kv::global::Autosaveverzeichnis);
  abgleich::angleichen(w.Autosavepfad, ::kv::global::Autosavepfad);
  abgleich::angleichen(w.Messfunktionscode, ::kv::global::Messfunktionscode);
  abgleich::angleichen(w.Kettehorizontal, ::kv::global::Kettehorizontal);
  abgleich::angleichen(w.Kettevertikal, ::kv::global::Kettevertikal);
  abgleich::angleichen(w.Liniensegment1, ::kv::global::Liniensegment1);
  abgleich::angleichen(w.Liniensegment2, ::kv::global::Liniensegment2);
  abgleich::angleichen(w.Bogenmittex, ::kv::global::Bogenmittex);
  abgleich::angleichen(w.Bogenmittey, ::kv::global::Bogenmittey);
  abgleich::angleichen(w.Bogenradius, ::kv::global::Bogenradius);
  abgleich::angleichen(w.Bogenradius2, ::kv::global::Bogenradius2);
  abgleich::angleichen(w.Bemassungspunkt1x, ::kv::global::Bemassungspunkt1x);
  abgleich::angleichen(w.Bemassungspunkt1y, ::kv::global::Bemassungspunkt1y);
  abgleich::angleichen(w.Bemassungspunkt2x, ::kv::global::Bemassungspunkt2x);
  abgleich::angleichen(w.Bemassungspunkt2y, ::kv::global::Bemassungspunkt2y);
  abgleich::angleichen(w.Bemassungspunkt3x, ::kv::global::Bemassungspunkt3x);
  abgleich::angleichen(w.Bemassungspunkt3y, ::kv::global::Bemassungspunkt3y);
  abgleich::angleichen(w.Bemassungspunkt4x, ::kv::global::Bemassungspunkt4x);
  abgleich::angleichen(w.Bemassungspunkt4y, ::kv::global::Bemassungspunkt4y);
  abgleich::angleichen(w.Lotversatz1x, ::kv::global::Lotversatz1x);
  abgleich::angleichen(w.Lotversatz1y, ::kv::global::Lotversatz1y);
  abgleich::angleichen(w.Lotversatz2x, ::kv::global::Lotversatz2x);
  abgleich::angleichen(w.Lotversatz2y, ::kv::global::Lotversatz2y);
  abgleich::angleichen(w.Versatzrichtung, ::kv::global::Versatzrichtung);
  abgleich::angleichen(w.Hilfslinienbeginn, ::kv::global::Hilfslinienbeginn);
  abgleich::angleichen(w.Textversatz, ::kv::global::Textversatz);
  abgleich::angleichen(w.Kettenglied, ::kv::global::Kettenglied);
  abgleich::angleichen(w.Kettenpuffer, ::kv::global::Kettenpuffer);
  abgleich::angleichen(w.Messfunktionsfarbe, ::kv::global::Messfunktionsfarbe);
  abgleich::angleichen(w.Masszahlmanuell, ::kv::global::Masszahlmanuell);
  abgleich::angleichen(w.Winkelsymbolgroesse, ::kv::global::Winkelsymbolgroesse);
  abgleich::angleichen(w.Vortextaktiv, ::kv::global::Vortextaktiv);
  abgleich::angleichen(w.Nachtextaktiv, ::kv::global::Nachtextaktiv);
  abgleich::angleichen(w.Bezugsfusspunktx, ::kv::global::Bezugsfusspunktx);
  abgleich::angleichen(w.Bezugsfusspunkty, ::kv::global::Bezugsfusspunkty);
  abgleich::angleichen(w.Vorschaupunkte, ::kv::global::Vorschaupunkte);
  abgleich::angleichen(w.Rechteckmodus, ::kv::global::Rechteckmodus);
  abgleich::angleichen(w.Flaechentext, ::kv::global::Flaechentext);
  abgleich::angleichen(w.Umfangtext, ::kv::global::Umfangtext);
  abgleich::angleichen(w.Wohnflaechentext, ::kv::global::Wohnflaechentext);
  abgleich::angleichen(w.Geaendert, ::kv::global::Geaendert);
  abgleich::angleichen(w.Beschaeftigt, ::kv::global::Beschaeftigt);
  abgleich::angleichen(w.Bewegungssperre, ::kv::global::Bewegungssperre);
  abgleich::angleichen(w.Zeichnensperre, ::kv::global::Zeichnensperre);
  abgleich::angleichen(w.Einzelobjektaktiv, ::kv::global::Einzelobjektaktiv);
  abgleich::angleichen(w.Abbruchwunsch, ::kv::global::Abbruchwunsch);
  abgleich::angleichen(w.Systemexportaktiv, ::kv::global::Systemexportaktiv);
  abgleich::angleichen(w.AKSystemaktiv, ::kv::global::AKSystemaktiv);
  abgleich::angleichen(w.BQSystemaktiv, ::kv::global::BQSystemaktiv);
  abgleich::angleichen(w.DQSystemaktiv, ::kv::global::DQSystemaktiv);
  abgleich::angleichen(w.DSSystemaktiv, ::kv::global::DSSystemaktiv);
  abgleich::angleichen(w.FKSystemaktiv, ::kv::global::FKSystemaktiv);
  abgleich::angleichen(w.HLSystemaktiv, ::kv::global::HLSystemaktiv);
  abgleich::angleichen(w.LESystemaktiv, ::kv::global::LESystemaktiv);
  abgleich::angleichen(w.SWSystemaktiv, ::kv::global::SWSystemaktiv);
  abgleich::angleichen(w.DWGexportaktiv, ::kv::global::DWGexportaktiv);
  abgleich::angleichen(w.DWGexportmodus, ::kv::global::DWGexportmodus);
  abgleich::angleichen(w.Ablagemodus, ::kv::global::Ablagemodus);
  abgleich::angleichen(w.Alleszeigenmodus, ::kv::global::Alleszeigenmodus);
  abgleich::angleichen(w.Befehlsstatusfaellig, ::kv::global::Befehlsstatusfaellig);
  abgleich::angleichen(w.Befehlsstatussperre, ::kv::global::Befehlsstatussperre);
  abgleich::angleichen(w.Bildaufbauaktiv, ::kv::global::Bildaufbauaktiv);
  abgleich::angleichen(w.Bildaufgebaut, ::kv::global::Bildaufgebaut);
  abgleich::angleichen(w.Bitmapsausblenden, ::kv::global::Bitmapsausblenden);
  abgleich::angleichen(w.Bitmapvorschauaktiv, ::kv::global::Bitmapvorschauaktiv);
  abgleich::angleichen(w.Druckjobaktiv, ::kv::global::Druckjobaktiv);
  abgleich::angleichen(w.Druckrandaktiv, ::kv::global::Druckrandaktiv);
  abgleich::angleichen(w.Exportkurvenmodus, ::kv::global::Exportkurvenmodus);
  abgleich::angleichen(w.Flaecheungerundet, ::kv::global::Flaecheungerundet);
  abgleich::angleichen(w.Fuellvorlageaktiv, ::kv::global::Fuellvorlageaktiv);
  abgleich::angleichen(w.Kontextmenuklick, ::kv::global::Kontextmenuklick);
  abgleich::angleichen(w.Kurvensegmentmodus, ::kv::global::Kurvensegmentmodus);
  abgleich::angleichen(w.Kurvenvollaufloesung, ::kv::global::Kurvenvollaufloesung);
  abgleich::angleichen(w.Mehrfachpolygonzugaktiv, ::kv::global::Mehrfachpolygonzugaktiv);
  abgleich::angleichen(w.Metafileexportaktiv, ::kv::global::Metafileexportaktiv);
  abgleich::angleichen(w.Mindeststiftbreite, ::kv::global::Mindeststiftbreite);
  abgleich::angleichen(w.Neuzeichnenaktiv, ::kv::global::Neuzeichnenaktiv);
  abgleich::angleichen(w.Nurmarkierte, ::kv::global::Nurmarkierte);
  abgleich::angleichen(w.Symbolvorschauaktiv, ::kv::global::Symbolvorschauaktiv);
  abgleich::angleichen(w.Treffertestmodus, ::kv::global::Treffertestmodus);
  abgleich::angleichen(w.Uebersichtklick, ::kv::global::Uebersichtklick);
  abgleich::angleichen(w.Uebersichtoffen, ::kv::global::Uebersichtoffen);
  abgleich::angleichen(w.Ursprungsetzen, ::kv::global::Ursprungsetzen);
  abgleich::angleichen(w.Dateizugriff, ::kv::global::Dateizugriff);
  abgleich::angleichen(w.Gruppeneinlesen, ::kv::global::Gruppeneinlesen);
  abgleich::angleichen(w.Fuellungschalter, ::kv::global::Fuellungschalter);
  abgleich::angleichen(w.Maskenaus, ::kv::global::Maskenaus);
  abgleich::angleichen(w.Loeschenohneundoschritt, ::kv::global::Loeschenohneundoschritt);
  abgleich::angleichen(w.Kopierenohneundoschritt, ::kv::global::Kopierenohneundoschritt);
  abgleich::angleichen(w.Notsicherungerfolgt, ::kv::global::Notsicherungerfolgt);
  abgleich::angleichen(w.Undowerkzeugcode, ::kv::global::Undowerkzeugcode);
  abgleich::angleichen(w.Panmodus, ::kv::global::Panmodus);
  abgleich::angleichen(w.Ladevorgang, ::kv::global::Ladevorgang);
  abgleich::angleichen(w.Importanfang, ::kv::global::Importanfang);
  abgleich::angleichen(w.Massstabwechsel, ::kv::global::Massstabwechsel);
  abgleich::angleichen(w.Ansichtenmanagergezeigt, ::kv::global::Ansichtenmanagergezeigt);
  abgleich::angleichen(w.Duplizierenaufebene, ::kv::global::Duplizierenaufebene);
  abgleich::angleichen(w.Duplikatunterebene, ::kv::global::Duplikatunterebene);
  abgleich::angleichen(w.Aktivierungszeichensperre, ::kv::global::Aktivierungszeichensperre);
  abgleich::angleichen(w.Kontextmenuoffen, ::kv::global::Kontextmenuoffen);
  abgleich::angleichen(w.Zeichenfarbe, ::kv::global::Zeichenfarbe);
  abgleich::angleichen(w.Zweitfarbe, ::kv::global::Zweitfarbe);
  abgleich::angleichen(w.Zeichenstift, ::kv::global::Zeichenstift);
  abgleich::angleichen(w.Zeichenlinienstil, ::kv::global::Zeichenlinienstil);
  abgleich::angleichen(w.Zeichenzweifarbig, ::kv::global::Zeichenzweifarbig);
  abgleich::angleichen(w.Stiftbreite, ::kv::global::Stiftbreite);
  abgleich::angleichen(w.Stiftfarbe, ::kv::global::Stiftfarbe);
  abgleich::angleichen(w.Normstiftschalter, ::kv::global::Normstiftschalter);
  abgleich::angleichen(w.Stiftanzeige, ::kv::global::Stiftanzeige);
  abgleich::angleichen(w.Schraffuranzeige, ::kv::global::Schraffuranzeige);
  abgleich::angleichen(w.Transparenz, ::kv::global::Transparenz);
  abgleich::angleichen(w.Editfarbe, ::kv::global::Editfarbe);
  abgleich::angleichen(w.Schraffurpfad, ::kv::global::Schraffurpfad);
  abgleich::angleichen(w.Schraffurkennung, ::kv::global::Schraffurkennung);
  abgleich::angleichen(w.Blinkfarbe, ::kv::global::Blinkfarbe);
  abgleich::angleichen(w.Editfarbedrucken, ::kv::global::Editfarbedrucken);
  abgleich::angleichen(w.Farbeausgegraut, ::kv::global::Farbeausgegraut);
  abgleich::angleichen(w.Farbehervorgehoben, ::kv::global::Farbehervorgehoben);
  abgleich::angleichen(w.Fuellart, ::kv::global::Fuellart);
  abgleich::angleichen(w.Fuellartmodus, ::kv::global::Fuellartmodus);
  abgleich::angleichen(w.Hilfslinienfarbeerlaubt, ::kv::global::Hilfslinienfarbeerlaubt);
  abgleich::angleichen(w.Linienmustercodes, ::kv::global::Linienmustercodes);
  abgleich::angleichen(w.Linienmusternamen, ::kv::global::Linienmusternamen);
  abgleich::angleichen(w.Linienstilanzeige, ::kv::global::Linienstilanzeige);
  abgleich::angleichen(w.Linienstildaten, ::kv::global::Linienstildaten);
  abgleich::angleichen(w.Linienstilflags, ::kv::global::Linienstilflags);
  abgleich::angleichen(w.Massfarbe, ::kv::global::Massfarbe);
  abgleich::angleichen(w.Masshintergrundfarbe, ::kv::global::Masshintergrundfarbe);
  abgleich::angleichen(w.Palettenfarben, ::kv::global::Palettenfarben);
  abgleich::angleichen(w.Schraffurmusteraktiv, ::kv::global::Schraffurmusteraktiv);
  abgleich::angleichen(w.Texturanzeige, ::kv::global::Texturanzeige);
  abgleich::angleichen(w.Texturdrehung, ::kv::global::Texturdrehung);
  abgleich::angleichen(w.Texturgrenze, ::kv::global::Texturgrenze);
  abgleich::angleichen(w.Texturpfad, ::kv::global::Texturpfad);
  abgleich::angleichen(w.Texturskalierung, ::kv::global::Texturskalierung);
  abgleich::angleichen(w.Neutexturskalierung, ::kv::global::Neutexturskalierung);
  abgleich::angleichen(w.Transparenzvorhanden, ::kv::global::Transparenzvorhanden);
  abgleich::angleichen(w.Zeichnungsschraffurpfad, ::kv::global::Zeichnungsschraffurpfad);
  abgleich::angleichen(w.Stiftkombinationen, ::kv::global::Stiftkombinationen);
  abgleich::angleichen(w.Schnellzugriffposition, ::kv::global::Schnellzugriffposition);
  abgleich::angleichen(w.Wandstift, ::kv::global::Wandstift);
  abgleich::angleichen(w.Tuerstift, ::kv::global::Tuerstift);
  abgleich::angleichen(w.Fensterstift, ::kv::global::Fensterstift);
  abgleich::angleichen(w.Nischenstift, ::kv::global::Nischenstift);
  abgleich::angleichen(w.Daemmungstift, ::kv::global::Daemmungstift);
  abgleich::angleichen(w.Bruestungsstift, ::kv::global::Bruestungsstift);
  abgleich::angleichen(w.Tuerbogenstift, ::kv::global::Tuerbogenstift);
  abgleich::angleichen(w.Wandstil, ::kv::global::Wandstil);
  abgleich::angleichen(w.Nischenstil, ::kv::global::Nischenstil);
  abgleich::angleichen(w.Tuerstil, ::kv::global::Tuerstil);
  abgleich::angleichen(w.Fensterstil, ::kv::global::Fensterstil);
  abgleich::angleichen(w.Hinweisstift, ::kv::global::Hinweisstift);
  abgleich::angleichen(w.Hinweisstil, ::kv::global::Hinweisstil);
  abgleich::angleichen(w.Hinweispfeil, ::kv::global::Hinweispfeil);
  abgleich::angleichen(w.Bemassungsfarbe, ::kv::global::Bemassungsfarbe);
  abgleich::angleichen(w.Primaerfarbesichtbar, ::kv::global::Primaerfarbesichtbar);
  abgleich::angleichen(w.Sekundaerfarbesichtbar, ::kv::global::Sekundaerfarbesichtbar);
  abgleich::angleichen(w.Farbfeldzustand, ::kv::global::Farbfeldzustand);
  abgleich::angleichen(w.Fuellmodus, ::kv::global::Fuellmodus);
  abgleich::angleichen(w.Symbolinfoname, ::kv::global::Symbolinfoname);
  abgleich::angleichen(w.Maskenzuweisung, ::kv::global::Maskenzuweisung);
  abgleich::angleichen(w.Stuecklistenauswahl, ::kv::global::Stuecklistenauswahl);
  abgleich::angleichen(w.Textzeilenabstand, ::kv::global::Textzeilenabstand);
  abgleich::angleichen(w.Editorzoom, ::kv::global::Editorzoom);
  abgleich::angleichen(w.Textfarbe1, ::kv::global::Textfarbe1);
  abgleich::angleichen(w.Textfarbe2, ::kv::global::Textfarbe2);
  abgleich::angleichen(w.Textzeilenanzahl, ::kv::global::Textzeilenanzahl);
  abgleich::angleichen(w.Textpixelhoehe, ::kv::global::Textpixelhoehe);
  abgleich::angleichen(w.Textdrehung, ::kv::global::Textdrehung);
  abgleich::angleichen(w.Messschrift, ::kv::global::Messschrift);
  abgleich::angleichen(w.Texteditorabbruch, ::kv::global::Texteditorabbruch);
  abgleich::angleichen(w.Texttiefe, ::kv::global::Texttiefe);
  abgleich::angleichen(w.Texteffekt, ::kv::global::Texteffekt);
  abgleich::angleichen(w.Textverlauf, ::kv::global::Textverlauf);
  abgleich::angleichen(w.Infofolie, ::kv::global::Infofolie);
  abgleich::angleichen(w.Editorzoomfaktor, ::kv::global::Editorzoomfaktor);
  abgleich::angleichen(w.VerlaufHLS, ::kv::global::VerlaufHLS);
  abgleich::angleichen(w.VerlaufGegenuhrzeigersinn, ::kv::global::VerlaufGegenuhrzeigersinn);
  abgleich::angleichen(w.Farbkreisgegenuhrzeigersinn, ::kv::global::Farbkreisgegenuhrzeigersinn);
  abgleich::angleichen(w.aktuellerTextwinkel, ::kv::global::aktuellerTextwinkel);
  abgleich::angleichen(w.Koordinatenzeile1, ::kv::global::Koordinatenzeile1);
  abgleich::angleichen(w.Koordinatenzeile2, ::kv::global::Koordinatenzeile2);
  abgleich::angleichen(w.Kommentarbenutzer, ::kv::global::Kommentarbenutzer);
  abgleich::angleichen(w.Kommentarkuerzel, ::kv::global::Kommentarkuerzel);
  abgleich::angleichen(w.Kommentarzeile, ::kv::global::Kommentarzeile);
  abgleich::angleichen(w.Kommentarbenutzertabelle, ::kv::global::Kommentarbenutzertabelle);
  abgleich::angleichen(w.Pfeilaktiviert, ::kv::global::Pfeilaktiviert);
  abgleich::angleichen(w.Textfett, ::kv::global::Textfett);
  abgleich::angleichen(w.Textkursiv, ::kv::global::Textkursiv);
  abgleich::angleichen(w.Textunterstrichen, ::kv::global::Textunterstrichen);
  abgleich::angleichen(w.Textdurchgestrichen, ::kv::global::Textdurchgestrichen);
  abgleich::angleichen(w.Texthochgestellt, ::kv::global::Texthochgestellt);
  abgleich::angleichen(w.Texttiefgestellt, ::kv::global::Texttiefgestellt);
  abgleich::angleichen(w.Texthinterlegt, ::kv::global::Texthinterlegt);
  abgleich::angleichen(w.Textundokopie, ::kv::global::Textundokopie);
  abgleich::angleichen(w.Funktionscode, ::kv::global::Funktionscode);
  abgleich::angleichen(w.Klick1, ::kv::global::Klick1);
  abgleich::angleichen(w.Klick2, ::kv::global::Klick2);
  abgleich::angleichen(w.Klick3, ::kv::global::Klick3);
  abgleich::angleichen(w.Klick4, ::kv::global::Klick4);
  abgleich::angleichen(w.Klick5, ::kv::global::Klick5);
  abgleich::angleichen(w.Punkt1x, ::kv::global::Punkt1x);
  abgleich::angleichen(w.Punkt1y, ::kv::global::Punkt1y);
  abgleich::angleichen(w.Punkt2x, ::kv::global::Punkt2x);
  abgleich::angleichen(w.Punkt2y, ::kv::global::Punkt2y);
  abgleich::angleichen(w.Punkt3x, ::kv::global::Punkt3x);
  abgleich::angleichen(w.Punkt3y, ::kv::global::Punkt3y);
  abgleich::angleichen(w.Punkt4x, ::kv::global::Punkt4x);
  abgleich::angleichen(w.Punkt4y, ::kv::global::Punkt4y);
  abgleich::angleichen(w.Ankerx, ::kv::global::Ankerx);
  abgleich::angleichen(w.Ankery, ::kv::global::Ankery);
  abgleich::angleichen(w.Deltax, ::kv::global::Deltax);
  abgleich::angleichen(w.Deltay, ::kv::global::Deltay);
  abgleich::angleichen(w.Abstand, ::kv::global::Abstand);
  abgleich::angleichen(w.Kreismittex, ::kv::global::Kreismittex);
  abgleich::angleichen(w.Kreismittey, ::kv::global::Kreismittey);
  abgleich::angleichen(w.Eingabepunktx, ::kv::global::Eingabepunktx);
  abgleich::angleichen(w.Eingabepunkty, ::kv::global::Eingabepunkty);
  abgleich::angleichen(w.Punktfest, ::kv::global::Punktfest);
  abgleich::angleichen(w.Punktfixiert, ::kv::global::Punktfixiert);
  abgleich::angleichen(w.Tastaturklick, ::kv::global::Tastaturklick);
  abgleich::angleichen(w.Gummibandaktiv, ::kv::global::Gummibandaktiv);
  abgleich::angleichen(w.Cursorbegrenzung, ::kv::global::Cursorbegrenzung);
  abgleich::angleichen(w.Cursorposition, ::kv::global::Cursorposition);
  abgleich::angleichen(w.Cursorrahmen, ::kv::global::Cursorrahmen);
  abgleich::angleichen(w.Strgtaste, ::kv::global::Strgtaste);
  abgleich::angleichen(w.Umschalttaste, ::kv::global::Umschalttaste);
  abgleich::angleichen(w.Makropfad, ::kv::global::Makropfad);
  abgleich::angleichen(w.Eingabetext, ::kv::global::Eingabetext);
  abgleich::angleichen(w.Alttaste, ::kv::global::Alttaste);
  abgleich::angleichen(w.Einfuegebezug, ::kv::global::Einfuegebezug);
  abgleich::angleichen(w.Einfuegenziehen, ::kv::global::Einfuegenziehen);
  abgleich::angleichen(w.Einfuegepunktx, ::kv::global::Einfuegepunktx);
  abgleich::angleichen(w.Einfuegepunkty, ::kv::global::Einfuegepunkty);
  abgleich::angleichen(w.Fadenkreuzan, ::kv::global::Fadenkreuzan);
  abgleich::angleichen(w.Fadenkreuzfarbmodus, ::kv::global::Fadenkreuzfarbmodus);
  abgleich::angleichen(w.Gruppeneinzelwahl, ::kv::global::Gruppeneinzelwahl);
  abgleich::angleichen(w.Hilfspunkt1x, ::kv::global::Hilfspunkt1x);
  abgleich::angleichen(w.Hilfspunkt1y, ::kv::global::Hilfspunkt1y);
  abgleich::angleichen(w.Hilfspunkt2x, ::kv::global::Hilfspunkt2x);
  abgleich::angleichen(w.Hilfspunkt2y, ::kv::global::Hilfspunkt2y);
  abgleich::angleichen(w.Klickpunktanzeige, ::kv::global::Klickpunktanzeige);
  abgleich::angleichen(w.Konstruktionswinkel, ::kv::global::Konstruktionswinkel);
  abgleich::angleichen(w.Konstruktionsteilung, ::kv::global::Konstruktionsteilung);
  abgleich::angleichen(w.Parallelabstand, ::kv::global::Parallelabstand);
  abgleich::angleichen(w.Konzentrischabstand, ::kv::global::Konzentrischabstand);
  abgleich::angleichen(w.Hilfslinienwinkel, ::kv::global::Hilfslinienwinkel);
  abgleich::angleichen(w.Hilfslinienteilung, ::kv::global::Hilfslinienteilung);
  abgleich::angleichen(w.Letzteswerkzeug, ::kv::global::Letzteswerkzeug);
  abgleich::angleichen(w.Makrobefehlaktiv, ::kv::global::Makrobefehlaktiv);
  abgleich::angleichen(w.Makroboxmodus, ::kv::global::Makroboxmodus);
  abgleich::angleichen(w.Makrolinienmodus, ::kv::global::Makrolinienmodus);
  abgleich::angleichen(w.Makrorahmenmodus, ::kv::global::Makrorahmenmodus);
  abgleich::angleichen(w.Makrorechteckmodus, ::kv::global::Makrorechteckmodus);
  abgleich::angleichen(w.Makrorechteck, ::kv::global::Makrorechteck);
  abgleich::angleichen(w.Makrostill, ::kv::global::Makrostill);
  abgleich::angleichen(w.Makrozeichenblock, ::kv::global::Makrozeichenblock);
  abgleich::angleichen(w.Mausknopfwert, ::kv::global::Mausknopfwert);
  abgleich::angleichen(w.Messziehen, ::kv::global::Messziehen);
  abgleich::angleichen(w.Nachklickbewegt, ::kv::global::Nachklickbewegt);
  abgleich::angleichen(w.Symbolziehen, ::kv::global::Symbolziehen);
  abgleich::angleichen(w.Trefferanzahl, ::kv::global::Trefferanzahl);
  abgleich::angleichen(w.Werkzeugauswahlanzahl, ::kv::global::Werkzeugauswahlanzahl);
  abgleich::angleichen(w.Wiederholbewegung, ::kv::global::Wiederholbewegung);
  abgleich::angleichen(w.Zahlfeldaktiv, ::kv::global::Zahlfeldaktiv);
  abgleich::angleichen(w.Zahlfeldwerte, ::kv::global::Zahlfeldwerte);
  abgleich::angleichen(w.aktuellesObjekt, ::kv::global::aktuellesObjekt);
  abgleich::angleichen(w.zweitesObjekt, ::kv::global::zweitesObjekt);
  abgleich::angleichen(w.Objektfarbe, ::kv::global::Objektfarbe);
  abgleich::angleichen(w.fuellschalter, ::kv::global::fuellschalter);
  abgleich::angleichen(w.Objektfuellfarbe, ::kv::global::Objektfuellfarbe);
  abgleich::angleichen(w.Objektlinienstil, ::kv::global::Objektlinienstil);
  abgleich::angleichen(w.Objektstift, ::kv::global::Objektstift);
  abgleich::angleichen(w.Objektplanteil, ::kv::global::Objektplanteil);
  abgleich::angleichen(w.Objektfolie, ::kv::global::Objektfolie);
  abgleich::angleichen(w.Objektattribut1, ::kv::global::Objektattribut1);
  abgleich::angleichen(w.Objektattribut2, ::kv::global::Objektattribut2);
  abgleich::angleichen(w.Winkel1, ::kv::global::Winkel1);
  abgleich::angleichen(w.Winkel2, ::kv::global::Winkel2);
  abgleich::angleichen(w.Winkel3, ::kv::global::Winkel3);
  abgleich::angleichen(w.Textzeilen, ::kv::global::Textzeilen);
  abgleich::angleichen(w.Textformate, ::kv::global::Textformate);
  abgleich::angleichen(w.Textobjekt, ::kv::global::Textobjekt);
  abgleich::angleichen(w.Textgroesse, ::kv::global::Textgroesse);
  abgleich::angleichen(w.Textattribut1, ::kv::global::Textattribut1);
  abgleich::angleichen(w.Textattribut2, ::kv::global::Textattribut2);
  abgleich::angleichen(w.Textattribut3, ::kv::global::Textattribut3);
  abgleich::angleichen(w.Textprozent, ::kv::global::Textprozent);
  abgleich::angleichen(w.Gruppenname, ::kv::global::Gruppenname);
  abgleich::angleichen(w.neuerGruppenname, ::kv::global::neuerGruppenname);
  abgleich::angleichen(w.Splinedefinition, ::kv::global::Splinedefinition);
  abgleich::angleichen(w.Objektbearbeitung, ::kv::global::Objektbearbeitung);
  abgleich::angleichen(w.Bitmapobjekt, ::kv::global::Bitmapobjekt);
  abgleich::angleichen(w.Objektkennbyte, ::kv::global::Objektkennbyte);
  abgleich::angleichen(w.Objektkennwert, ::kv::global::Objektkennwert);
  abgleich::angleichen(w.Objektpunktnummer, ::kv::global::Objektpunktnummer);
  abgleich::angleichen(w.objektpunktanzahl, ::kv::global::objektpunktanzahl);
  abgleich::angleichen(w.Schraffurdrehung, ::kv::global::Schraffurdrehung);
  abgleich::angleichen(w.Textausrichtung, ::kv::global::Textausrichtung);
  abgleich::angleichen(w.Winkel4, ::kv::global::Winkel4);
  abgleich::angleichen(w.Winkel5, ::kv::global::Winkel5);
  abgleich::angleichen(w.Winkel6, ::kv::global::Winkel6);
  abgleich::angleichen(w.Zeichenattribut1, ::kv::global::Zeichenattribut1);
  abgleich::angleichen(w.Zeichenattribut2, ::kv::global::Zeichenattribut2);
  abgleich::angleichen(w.Abstand2, ::kv::global::Abstand2);
  abgleich::angleichen(w.Mausx, ::kv::global::Mausx);
  abgleich::angleichen(w.Mausy, ::kv::global::Mausy);
  abgleich::angleichen(w.Linienanfang, ::kv::global::Linienanfang);
  abgleich::angleichen(w.Linienende, ::kv::global::Linienende);
  abgleich::angleichen(w.Fasenlaenge, ::kv::global::Fasenlaenge);
  abgleich::angleichen(w.Konstruktionsabstand, ::kv::global::Konstruktionsabstand);
  abgleich::angleichen(w.Konstruktionsabstand2, ::kv::global::Konstruktionsabstand2);
  abgleich::angleichen(w.Linearanzahl, ::kv::global::Linearanzahl);
  abgleich::angleichen(w.Linearabstandx, ::kv::global::Linearabstandx);
  abgleich::angleichen(w.Linearabstandy, ::kv::global::Linearabstandy);
  abgleich::angleichen(w.Matrixanzahlx, ::kv::global::Matrixanzahlx);
  abgleich::angleichen(w.Matrixanzahly, ::kv::global::Matrixanzahly);
  abgleich::angleichen(w.Matrixabstandx, ::kv::global::Matrixabstandx);
  abgleich::angleichen(w.Matrixabstandy, ::kv::global::Matrixabstandy);
  abgleich::angleichen(w.Radialanzahl, ::kv::global::Radialanzahl);
  abgleich::angleichen(w.Radialwinkel, ::kv::global::Radialwinkel);
  abgleich::angleichen(w.Vorpunktx, ::kv::global::Vorpunktx);
  abgleich::angleichen(w.Vorpunkty, ::kv::global::Vorpunkty);
  abgleich::angleichen(w.Abbruchlaeuft, ::kv::global::Abbruchlaeuft);
  abgleich::angleichen(w.Eckenzahl, ::kv::global::Eckenzahl);
  abgleich::angleichen(w.Flaechensplinedefinition, ::kv::global::Flaechensplinedefinition);
  abgleich::angleichen(w.Splineart, ::kv::global::Splineart);
  abgleich::angleichen(w.Hilfsgeraden, ::kv::global::Hilfsgeraden);
  abgleich::angleichen(w.Mehrfachlinienmodus, ::kv::global::Mehrfachlinienmodus);
  abgleich::angleichen(w.Mehrfachgeschlossen, ::kv::global::Mehrfachgeschlossen);
  abgleich::angleichen(w.Mehrfachdarstellen, ::kv::global::Mehrfachdarstellen);
  abgleich::angleichen(w.Mehrfachabstand, ::kv::global::Mehrfachabstand);
  abgleich::angleichen(w.Mehrfachstift, ::kv::global::Mehrfachstift);
  abgleich::angleichen(w.Mehrfachstil, ::kv::global::Mehrfachstil);
  abgleich::angleichen(w.Mehrfachfarbe, ::kv::global::Mehrfachfarbe);
  abgleich::angleichen(w.Mehrfachanfangx, ::kv::global::Mehrfachanfangx);
  abgleich::angleichen(w.Mehrfachanfangy, ::kv::global::Mehrfachanfangy);
  abgleich::angleichen(w.Hilfslinienstil, ::kv::global::Hilfslinienstil);
  abgleich::angleichen(w.Hilfslinienfarbe, ::kv::global::Hilfslinienfarbe);
  abgleich::angleichen(w.Rastermitdrehen, ::kv::global::Rastermitdrehen);
  abgleich::angleichen(w.Makroloeschen, ::kv::global::Makroloeschen);
  abgleich::angleichen(w.Makroverschiebebezug, ::kv::global::Makroverschiebebezug);
  abgleich::angleichen(w.Makrobezugspunktx, ::kv::global::Makrobezugspunktx);
  abgleich::angleichen(w.Makrobezugspunkty, ::kv::global::Makrobezugspunkty);
  abgleich::angleichen(w.Cursorliniewaehlen, ::kv::global::Cursorliniewaehlen);
  abgleich::angleichen(w.Cursorbogenwaehlen, ::kv::global::Cursorbogenwaehlen);
  abgleich::angleichen(w.Cursorgruppewaehlen, ::kv::global::Cursorgruppewaehlen);
  abgleich::angleichen(w.Cursorergebnis, ::kv::global::Cursorergebnis);
  abgleich::angleichen(w.Cursorobjekt, ::kv::global::Cursorobjekt);
  abgleich::angleichen(w.Mauerseite, ::kv::global::Mauerseite);
  abgleich::angleichen(w.Trimmvariante, ::kv::global::Trimmvariante);
  abgleich::angleichen(w.Kreistrimmvariante, ::kv::global::Kreistrimmvariante);
  abgleich::angleichen(w.Abrundvariante, ::kv::global::Abrundvariante);
  abgleich::angleichen(w.Fasenvariante, ::kv::global::Fasenvariante);
  abgleich::angleichen(w.Mehrfachtrimmen, ::kv::global::Mehrfachtrimmen);
  abgleich::angleichen(w.Trimmliste, ::kv::global::Trimmliste);
  abgleich::angleichen(w.Lochecke, ::kv::global::Lochecke);
  abgleich::angleichen(w.Lochpunktanzahl, ::kv::global::Lochpunktanzahl);
  abgleich::angleichen(w.Lochpunktx, ::kv::global::Lochpunktx);
  abgleich::angleichen(w.Lochpunkty, ::kv::global::Lochpunkty);
  abgleich::angleichen(w.Zoomart, ::kv::global::Zoomart);
  abgleich::angleichen(w.Zoomstart, ::kv::global::Zoomstart);
  abgleich::angleichen(w.Ursprungstart, ::kv::global::Ursprungstart);
  abgleich::angleichen(w.Flaechenmessart, ::kv::global::Flaechenmessart);
  abgleich::angleichen(w.Breitenfaktor, ::kv::global::Breitenfaktor);
  abgleich::angleichen(w.Makrowartet, ::kv::global::Makrowartet);
  abgleich::angleichen(w.gesicherterMakropfad, ::kv::global::gesicherterMakropfad);
  abgleich::angleichen(w.Makrodialogaktiv, ::kv::global::Makrodialogaktiv);
  abgleich::angleichen(w.Messwinkel1, ::kv::global::Messwinkel1);
  abgleich::angleichen(w.Messwinkel2, ::kv::global::Messwinkel2);
  abgleich::angleichen(w.Messwinkel3, ::kv::global::Messwinkel3);
  abgleich::angleichen(w.Textbreite, ::kv::global::Textbreite);
  abgleich::angleichen(w.Texthoehe, ::kv::global::Texthoehe);
  abgleich::angleichen(w.Letztetextbreite, ::kv::global::Letztetextbreite);
  abgleich::angleichen(w.Letztetexthoehe, ::kv::global::Letztetexthoehe);
  abgleich::angleichen(w.Hilfslinienflag, ::kv::global::Hilfslinienflag);
  abgleich::angleichen(w.Winkelaktualisierung, ::kv::global::Winkelaktualisierung);
}

std::vector<int> Globalstand::zurueckstellen() {
  Werte& w = *werte_;
  std::vector<int> anders;
  if (abgleich::angleichen(::kv::global::Bildursprungz, w.Bildursprungz)) anders.push_back(0);
  if (abgleich::angleichen(::kv::global::Zoomfaktor, w.Zoomfaktor)) anders.push_back(1);
  if (abgleich::angleichen(::kv::global::Bildursprungx, w.Bildursprungx)) anders.push_back(2);
  if (abgleich::angleichen(::kv::global::Bildursprungy, w.Bildursprungy)) anders.push_back(3);
  if (abgleich::angleichen(::kv::global::Massstab, w.Massstab)) anders.push_back(4);
  if (abgleich::angleichen(::kv::global::Einheitenfaktor, w.Einheitenfaktor)) anders.push_back(5);
  if (abgleich::angleichen(::kv::global::Einheitentext, w.Einheitentext)) anders.push_back(6);
  if (abgleich::angleichen(::kv::global::Masseinheit, w.Masseinheit)) anders.push_back(7);
  if (abgleich::angleichen(::kv::global::Bezugspunktx, w.Bezugspunktx)) anders.push_back(8);
  if (abgleich::angleichen(::kv::global::Bezugspunkty, w.Bezugspunkty)) anders.push_back(9);
  if (abgleich::angleichen(::kv::global::Bezugspunktvorgabex, w.Bezugspunktvorgabex)) anders.push_back(10);
  if (abgleich::angleichen(::kv::global::Bezugspunktvorgabey, w.Bezugspunktvorgabey)) anders.push_back(11);
  if (abgleich::angleichen(::kv::global::Koordinatenwinkel, w.Koordinatenwinkel)) anders.push_back(12);
  if (abgleich::angleichen(::kv::global::Rasterwinkel, w.Rasterwinkel)) anders.push_back(13);
  if (abgleich::angleichen(::kv::global::Zeichnungsbreite, w.Zeichnungsbreite)) anders.push_back(14);
  if (abgleich::angleichen(::kv::global::Zeichnungshoehe, w.Zeichnungshoehe)) anders.push_back(15);
  if (abgleich::angleichen(::kv::global::Blattanzahl, w.Blattanzahl)) anders.push_back(16);
  if (abgleich::angleichen(::kv::global::aktuellesBlatt, w.aktuellesBlatt)) anders.push_back(17);
  if (abgleich::angleichen(::kv::global::Blattdaten, w.Blattdaten)) anders.push_back(18);
  if (abgleich::angleichen(::kv::global::Blattx, w.Blattx)) anders.push_back(19);
  if (abgleich::angleichen(::kv::global::Blatty, w.Blatty)) anders.push_back(20);
  if (abgleich::angleichen(::kv::global::Blattbreite, w.Blattbreite)) anders.push_back(21);
  if (abgleich::angleichen(::kv::global::Blatthoehe, w.Blatthoehe)) anders.push_back(22);
  if (abgleich::angleichen(::kv::global::Blattname, w.Blattname)) anders.push_back(23);
  if (abgleich::angleichen(::kv::global::Heftrandlinks, w.Heftrandlinks)) anders.push_back(24);
  if (abgleich::angleichen(::kv::global::Layoutansicht, w.Layoutansicht)) anders.push_back(25);
  if (abgleich::angleichen(::kv::global::Rahmensichtbar, w.Rahmensichtbar)) anders.push_back(26);
  if (abgleich::angleichen(::kv::global::Punktmarkensichtbar, w.Punktmarkensichtbar)) anders.push_back(27);
  if (abgleich::angleichen(::kv::global::Ansichtenausgabe, w.Ansichtenausgabe)) anders.push_back(28);
  if (abgleich::angleichen(::kv::global::Blattrandanzeige, w.Blattrandanzeige)) anders.push_back(29);
  if (abgleich::angleichen(::kv::global::Allesichtbarmodus, w.Allesichtbarmodus)) anders.push_back(30);
  if (abgleich::angleichen(::kv::global::Abrundungsradius, w.Abrundungsradius)) anders.push_back(31);
  if (abgleich::angleichen(::kv::global::Anfangspunktx, w.Anfangspunktx)) anders.push_back(32);
  if (abgleich::angleichen(::kv::global::Anfangspunkty, w.Anfangspunkty)) anders.push_back(33);
  if (abgleich::angleichen(::kv::global::Ansichtwirdgesetzt, w.Ansichtwirdgesetzt)) anders.push_back(34);
  if (abgleich::angleichen(::kv::global::Ausgabezoom, w.Ausgabezoom)) anders.push_back(35);
  if (abgleich::angleichen(::kv::global::Auswahlbehalten, w.Auswahlbehalten)) anders.push_back(36);
  if (abgleich::angleichen(::kv::global::Blattausdruckerseite, w.Blattausdruckerseite)) anders.push_back(37);
  if (abgleich::angleichen(::kv::global::Blattrandmodus, w.Blattrandmodus)) anders.push_back(38);
  if (abgleich::angleichen(::kv::global::Fensterbreite, w.Fensterbreite)) anders.push_back(39);
  if (abgleich::angleichen(::kv::global::Linealanzeige, w.Linealanzeige)) anders.push_back(40);
  if (abgleich::angleichen(::kv::global::Linealfeinteilung, w.Linealfeinteilung)) anders.push_back(41);
  if (abgleich::angleichen(::kv::global::Linealmittelteilung, w.Linealmittelteilung)) anders.push_back(42);
  if (abgleich::angleichen(::kv::global::Linealhauptteilung, w.Linealhauptteilung)) anders.push_back(43);
  if (abgleich::angleichen(::kv::global::Linealmassstab, w.Linealmassstab)) anders.push_back(44);
  if (abgleich::angleichen(::kv::global::PDFoptimieren, w.PDFoptimieren)) anders.push_back(45);
  if (abgleich::angleichen(::kv::global::Rasterabstandx, w.Rasterabstandx)) anders.push_back(46);
  if (abgleich::angleichen(::kv::global::Rasterabstandy, w.Rasterabstandy)) anders.push_back(47);
  if (abgleich::angleichen(::kv::global::Rasteranzeige, w.Rasteranzeige)) anders.push_back(48);
  if (abgleich::angleichen(::kv::global::Rasterfest, w.Rasterfest)) anders.push_back(49);
  if (abgleich::angleichen(::kv::global::Seitenstossmarken, w.Seitenstossmarken)) anders.push_back(50);
  if (abgleich::angleichen(::kv::global::vorherigerUrsprungx, w.vorherigerUrsprungx)) anders.push_back(51);
  if (abgleich::angleichen(::kv::global::vorherigerUrsprungy, w.vorherigerUrsprungy)) anders.push_back(52);
  if (abgleich::angleichen(::kv::global::vorherigerZoomfaktor, w.vorherigerZoomfaktor)) anders.push_back(53);
  if (abgleich::angleichen(::kv::global::Blattoptionenmodus, w.Blattoptionenmodus)) anders.push_back(54);
  if (abgleich::angleichen(::kv::global::Blattvomdrucker, w.Blattvomdrucker)) anders.push_back(55);
  if (abgleich::angleichen(::kv::global::Blattseitenverhaeltnis, w.Blattseitenverhaeltnis)) anders.push_back(56);
  if (abgleich::angleichen(::kv::global::Linienanzeige, w.Linienanzeige)) anders.push_back(57);
  if (abgleich::angleichen(::kv::global::Flaechenanzeige, w.Flaechenanzeige)) anders.push_back(58);
  if (abgleich::angleichen(::kv::global::Textanzeige, w.Textanzeige)) anders.push_back(59);
  if (abgleich::angleichen(::kv::global::Bitmapanzeige, w.Bitmapanzeige)) anders.push_back(60);
  if (abgleich::angleichen(::kv::global::Verlaufanzeige, w.Verlaufanzeige)) anders.push_back(61);
  if (abgleich::angleichen(::kv::global::Hilfslinienanzeige, w.Hilfslinienanzeige)) anders.push_back(62);
  if (abgleich::angleichen(::kv::global::Markerpunktanzeige, w.Markerpunktanzeige)) anders.push_back(63);
  if (abgleich::angleichen(::kv::global::Kommentaranzeige, w.Kommentaranzeige)) anders.push_back(64);
  if (abgleich::angleichen(::kv::global::Platzhalteranzeige, w.Platzhalteranzeige)) anders.push_back(65);
  if (abgleich::angleichen(::kv::global::Polygonanzeige, w.Polygonanzeige)) anders.push_back(66);
  if (abgleich::angleichen(::kv::global::Symbolanzeige, w.Symbolanzeige)) anders.push_back(67);
  if (abgleich::angleichen(::kv::global::Markierfarbmodus, w.Markierfarbmodus)) anders.push_back(68);
  if (abgleich::angleichen(::kv::global::Markierungunterdrueckt, w.Markierungunterdrueckt)) anders.push_back(69);
  if (abgleich::angleichen(::kv::global::Blinkphase, w.Blinkphase)) anders.push_back(70);
  if (abgleich::angleichen(::kv::global::Rahmenanzeige, w.Rahmenanzeige)) anders.push_back(71);
  if (abgleich::angleichen(::kv::global::AufgezogenerRahmen, w.AufgezogenerRahmen)) anders.push_back(72);
  if (abgleich::angleichen(::kv::global::Beschleunigteanzeige, w.Beschleunigteanzeige)) anders.push_back(73);
  if (abgleich::angleichen(::kv::global::Bildaufbauzeitanzeige, w.Bildaufbauzeitanzeige)) anders.push_back(74);
  if (abgleich::angleichen(::kv::global::Blinkstopp, w.Blinkstopp)) anders.push_back(75);
  if (abgleich::angleichen(::kv::global::Blinkzeichnen, w.Blinkzeichnen)) anders.push_back(76);
  if (abgleich::angleichen(::kv::global::Groessenangaben, w.Groessenangaben)) anders.push_back(77);
  if (abgleich::angleichen(::kv::global::Koordinatenanzeige, w.Koordinatenanzeige)) anders.push_back(78);
  if (abgleich::angleichen(::kv::global::Mittelpunktmarkierung, w.Mittelpunktmarkierung)) anders.push_back(79);
  if (abgleich::angleichen(::kv::global::Nullpunktanzeige, w.Nullpunktanzeige)) anders.push_back(80);
  if (abgleich::angleichen(::kv::global::Randanzeige, w.Randanzeige)) anders.push_back(81);
  if (abgleich::angleichen(::kv::global::Rahmengezeichnet, w.Rahmengezeichnet)) anders.push_back(82);
  if (abgleich::angleichen(::kv::global::Rahmenohnehilfsgeraden, w.Rahmenohnehilfsgeraden)) anders.push_back(83);
  if (abgleich::angleichen(::kv::global::Zeichenfarbmodus, w.Zeichenfarbmodus)) anders.push_back(84);
  if (abgleich::angleichen(::kv::global::Markierungaktiv, w.Markierungaktiv)) anders.push_back(85);
  if (abgleich::angleichen(::kv::global::Markiertanzahl, w.Markiertanzahl)) anders.push_back(86);
  if (abgleich::angleichen(::kv::global::Markiertgruppen, w.Markiertgruppen)) anders.push_back(87);
  if (abgleich::angleichen(::kv::global::Markiertflaeche, w.Markiertflaeche)) anders.push_back(88);
  if (abgleich::angleichen(::kv::global::Markiertschraffur, w.Markiertschraffur)) anders.push_back(89);
  if (abgleich::angleichen(::kv::global::Markiertverlauf, w.Markiertverlauf)) anders.push_back(90);
  if (abgleich::angleichen(::kv::global::Nurproportional, w.Nurproportional)) anders.push_back(91);
  if (abgleich::angleichen(::kv::global::Drehsperre, w.Drehsperre)) anders.push_back(92);
  if (abgleich::angleichen(::kv::global::Transformsperre, w.Transformsperre)) anders.push_back(93);
  if (abgleich::angleichen(::kv::global::Markierungdrucken, w.Markierungdrucken)) anders.push_back(94);
  if (abgleich::angleichen(::kv::global::Auswahlaktivefolie, w.Auswahlaktivefolie)) anders.push_back(95);
  if (abgleich::angleichen(::kv::global::Auswahlsichtbareebenen, w.Auswahlsichtbareebenen)) anders.push_back(96);
  if (abgleich::angleichen(::kv::global::Auswahlsichtbarefolien, w.Auswahlsichtbarefolien)) anders.push_back(97);
  if (abgleich::angleichen(::kv::global::Auswahlbereichausnahme, w.Auswahlbereichausnahme)) anders.push_back(98);
  if (abgleich::angleichen(::kv::global::Polygonauswahlerweitern, w.Polygonauswahlerweitern)) anders.push_back(99);
  if (abgleich::angleichen(::kv::global::Teilverschieben, w.Teilverschieben)) anders.push_back(100);
  if (abgleich::angleichen(::kv::global::Bereichsfunktionen, w.Bereichsfunktionen)) anders.push_back(101);
  if (abgleich::angleichen(::kv::global::Hilfslinienverschiebbar, w.Hilfslinienverschiebbar)) anders.push_back(102);
  if (abgleich::angleichen(::kv::global::Unterebeneverschieben, w.Unterebeneverschieben)) anders.push_back(103);
  if (abgleich::angleichen(::kv::global::Klickpunktfarbmodus, w.Klickpunktfarbmodus)) anders.push_back(104);
  if (abgleich::angleichen(::kv::global::Optimierterbildaufbau, w.Optimierterbildaufbau)) anders.push_back(105);
  if (abgleich::angleichen(::kv::global::Fixierungaus, w.Fixierungaus)) anders.push_back(106);
  if (abgleich::angleichen(::kv::global::Zeigerauswahl, w.Zeigerauswahl)) anders.push_back(107);
  if (abgleich::angleichen(::kv::global::Auswahlunbeschraenkt, w.Auswahlunbeschraenkt)) anders.push_back(108);
  if (abgleich::angleichen(::kv::global::Filtergruppenname, w.Filtergruppenname)) anders.push_back(109);
  if (abgleich::angleichen(::kv::global::Aenderungswerkzeug, w.Aenderungswerkzeug)) anders.push_back(110);
  if (abgleich::angleichen(::kv::global::Konstruktionswerkzeug, w.Konstruktionswerkzeug)) anders.push_back(111);
  if (abgleich::angleichen(::kv::global::Textmarkiert, w.Textmarkiert)) anders.push_back(112);
  if (abgleich::angleichen(::kv::global::Metafilemarkiert, w.Metafilemarkiert)) anders.push_back(113);
  if (abgleich::angleichen(::kv::global::Bitmapeintrag, w.Bitmapeintrag)) anders.push_back(114);
  if (abgleich::angleichen(::kv::global::Griffpunkteaktiv, w.Griffpunkteaktiv)) anders.push_back(115);
  if (abgleich::angleichen(::kv::global::Markiertoberste, w.Markiertoberste)) anders.push_back(116);
  if (abgleich::angleichen(::kv::global::Einzelgruppe, w.Einzelgruppe)) anders.push_back(117);
  if (abgleich::angleichen(::kv::global::Rahmenvorschauverschieben, w.Rahmenvorschauverschieben)) anders.push_back(118);
  if (abgleich::angleichen(::kv::global::Rahmenvorschaudrehen, w.Rahmenvorschaudrehen)) anders.push_back(119);
  if (abgleich::angleichen(::kv::global::Rahmenvorschauspiegeln, w.Rahmenvorschauspiegeln)) anders.push_back(120);
  if (abgleich::angleichen(::kv::global::Auswertungsvorschau, w.Auswertungsvorschau)) anders.push_back(121);
  if (abgleich::angleichen(::kv::global::Zweitrahmenlinks, w.Zweitrahmenlinks)) anders.push_back(122);
  if (abgleich::angleichen(::kv::global::Zweitrahmenunten, w.Zweitrahmenunten)) anders.push_back(123);
  if (abgleich::angleichen(::kv::global::Zweitrahmenrechts, w.Zweitrahmenrechts)) anders.push_back(124);
  if (abgleich::angleichen(::kv::global::Zweitrahmenoben, w.Zweitrahmenoben)) anders.push_back(125);
  if (abgleich::angleichen(::kv::global::Palettenwahl1, w.Palettenwahl1)) anders.push_back(126);
  if (abgleich::angleichen(::kv::global::Palettenwahl2, w.Palettenwahl2)) anders.push_back(127);
  if (abgleich::angleichen(::kv::global::Trefferabstand, w.Trefferabstand)) anders.push_back(128);
  if (abgleich::angleichen(::kv::global::Trefferliste, w.Trefferliste)) anders.push_back(129);
  if (abgleich::angleichen(::kv::global::Trefferposition, w.Trefferposition)) anders.push_back(130);
  if (abgleich::angleichen(::kv::global::Klickpunktx, w.Klickpunktx)) anders.push_back(131);
  if (abgleich::angleichen(::kv::global::Klickpunkty, w.Klickpunkty)) anders.push_back(132);
  if (abgleich::angleichen(::kv::global::Gruppenauswahltiefe, w.Gruppenauswahltiefe)) anders.push_back(133);
  if (abgleich::angleichen(::kv::global::Gruppeninnenauswahl, w.Gruppeninnenauswahl)) anders.push_back(134);
  if (abgleich::angleichen(::kv::global::Ablegeauswahl, w.Ablegeauswahl)) anders.push_back(135);
  if (abgleich::angleichen(::kv::global::Masstextrahmenx, w.Masstextrahmenx)) anders.push_back(136);
  if (abgleich::angleichen(::kv::global::Masstextrahmeny, w.Masstextrahmeny)) anders.push_back(137);
  if (abgleich::angleichen(::kv::global::Klickaktivierung, w.Klickaktivierung)) anders.push_back(138);
  if (abgleich::angleichen(::kv::global::Kreuzendaktiv, w.Kreuzendaktiv)) anders.push_back(139);
  if (abgleich::angleichen(::kv::global::Suchtoleranzaktiv, w.Suchtoleranzaktiv)) anders.push_back(140);
  if (abgleich::angleichen(::kv::global::Suchtoleranz, w.Suchtoleranz)) anders.push_back(141);
  if (abgleich::angleichen(::kv::global::Wandabstand, w.Wandabstand)) anders.push_back(142);
  if (abgleich::angleichen(::kv::global::Wandlaufzeit, w.Wandlaufzeit)) anders.push_back(143);
  if (abgleich::angleichen(::kv::global::Vektorbyte, w.Vektorbyte)) anders.push_back(144);
  if (abgleich::angleichen(::kv::global::Gruppengrenzenlauf, w.Gruppengrenzenlauf)) anders.push_back(145);
  if (abgleich::angleichen(::kv::global::Wandverschmelzung, w.Wandverschmelzung)) anders.push_back(146);
  if (abgleich::angleichen(::kv::global::Dvgimport, w.Dvgimport)) anders.push_back(147);
  if (abgleich::angleichen(::kv::global::Mbaimport, w.Mbaimport)) anders.push_back(148);
  if (abgleich::angleichen(::kv::global::Hilfslinienausnehmen, w.Hilfslinienausnehmen)) anders.push_back(149);
  if (abgleich::angleichen(::kv::global::Nachkommastellen, w.Nachkommastellen)) anders.push_back(150);
  if (abgleich::angleichen(::kv::global::Masszahlformat, w.Masszahlformat)) anders.push_back(151);
  if (abgleich::angleichen(::kv::global::Dezimalanzeige, w.Dezimalanzeige)) anders.push_back(152);
  if (abgleich::angleichen(::kv::global::Einheitanzeigen, w.Einheitanzeigen)) anders.push_back(153);
  if (abgleich::angleichen(::kv::global::Masszahlposition, w.Masszahlposition)) anders.push_back(154);
  if (abgleich::angleichen(::kv::global::Masszahlposition2, w.Masszahlposition2)) anders.push_back(155);
  if (abgleich::angleichen(::kv::global::Masstexthoehe, w.Masstexthoehe)) anders.push_back(156);
  if (abgleich::angleichen(::kv::global::Masstexthoehe2, w.Masstexthoehe2)) anders.push_back(157);
  if (abgleich::angleichen(::kv::global::Massschriftart, w.Massschriftart)) anders.push_back(158);
  if (abgleich::angleichen(::kv::global::Masstextstil, w.Masstextstil)) anders.push_back(159);
  if (abgleich::angleichen(::kv::global::Masslinienstil, w.Masslinienstil)) anders.push_back(160);
  if (abgleich::angleichen(::kv::global::Masspfeilart2, w.Masspfeilart2)) anders.push_back(161);
  if (abgleich::angleichen(::kv::global::Pfeilgroesse2, w.Pfeilgroesse2)) anders.push_back(162);
  if (abgleich::angleichen(::kv::global::Pfeilgefuellt, w.Pfeilgefuellt)) anders.push_back(163);
  if (abgleich::angleichen(::kv::global::Massstrichstaerke, w.Massstrichstaerke)) anders.push_back(164);
  if (abgleich::angleichen(::kv::global::Massstrichstaerke2, w.Massstrichstaerke2)) anders.push_back(165);
  if (abgleich::angleichen(::kv::global::Masslaenge1, w.Masslaenge1)) anders.push_back(166);
  if (abgleich::angleichen(::kv::global::Masslaenge2, w.Masslaenge2)) anders.push_back(167);
  if (abgleich::angleichen(::kv::global::Massymbolgroesse, w.Massymbolgroesse)) anders.push_back(168);
  if (abgleich::angleichen(::kv::global::Kotendarstellung, w.Kotendarstellung)) anders.push_back(169);
  if (abgleich::angleichen(::kv::global::Kotensymbolgroesse, w.Kotensymbolgroesse)) anders.push_back(170);
  if (abgleich::angleichen(::kv::global::Masstextpositionx, w.Masstextpositionx)) anders.push_back(171);
  if (abgleich::angleichen(::kv::global::Masstextpositiony, w.Masstextpositiony)) anders.push_back(172);
  if (abgleich::angleichen(::kv::global::Massdarstellungflag, w.Massdarstellungflag)) anders.push_back(173);
  if (abgleich::angleichen(::kv::global::Masszusatzflag, w.Masszusatzflag)) anders.push_back(174);
  if (abgleich::angleichen(::kv::global::Massversatz, w.Massversatz)) anders.push_back(175);
  if (abgleich::angleichen(::kv::global::Toleranzoben, w.Toleranzoben)) anders.push_back(176);
  if (abgleich::angleichen(::kv::global::Toleranzplusminus, w.Toleranzplusminus)) anders.push_back(177);
  if (abgleich::angleichen(::kv::global::Toleranznichthoch, w.Toleranznichthoch)) anders.push_back(178);
  if (abgleich::angleichen(::kv::global::Toleranztexthoehe2, w.Toleranztexthoehe2)) anders.push_back(179);
  if (abgleich::angleichen(::kv::global::Gradzeichen, w.Gradzeichen)) anders.push_back(180);
  if (abgleich::angleichen(::kv::global::ZeichenD, w.ZeichenD)) anders.push_back(181);
  if (abgleich::angleichen(::kv::global::ZeichenDurchmesser, w.ZeichenDurchmesser)) anders.push_back(182);
  if (abgleich::angleichen(::kv::global::ZeichenR, w.ZeichenR)) anders.push_back(183);
  if (abgleich::angleichen(::kv::global::Zeichentilde, w.Zeichentilde)) anders.push_back(184);
  if (abgleich::angleichen(::kv::global::Bemassungsanzeige, w.Bemassungsanzeige)) anders.push_back(185);
  if (abgleich::angleichen(::kv::global::Bemassungrohwert, w.Bemassungrohwert)) anders.push_back(186);
  if (abgleich::angleichen(::kv::global::Bemassungsmassstab, w.Bemassungsmassstab)) anders.push_back(187);
  if (abgleich::angleichen(::kv::global::Bemassungsprofildatei, w.Bemassungsprofildatei)) anders.push_back(188);
  if (abgleich::angleichen(::kv::global::Bemassungsprofilladen, w.Bemassungsprofilladen)) anders.push_back(189);
  if (abgleich::angleichen(::kv::global::Bezugsgroesse2, w.Bezugsgroesse2)) anders.push_back(190);
  if (abgleich::angleichen(::kv::global::Bezugsgroessenmodus, w.Bezugsgroessenmodus)) anders.push_back(191);
  if (abgleich::angleichen(::kv::global::Editiertebemassung, w.Editiertebemassung)) anders.push_back(192);
  if (abgleich::angleichen(::kv::global::Hilfslaenge2, w.Hilfslaenge2)) anders.push_back(193);
  if (abgleich::angleichen(::kv::global::Hilfsstift2, w.Hilfsstift2)) anders.push_back(194);
  if (abgleich::angleichen(::kv::global::Hilfsueberstand2, w.Hilfsueberstand2)) anders.push_back(195);
  if (abgleich::angleichen(::kv::global::Keinenullen2, w.Keinenullen2)) anders.push_back(196);
  if (abgleich::angleichen(::kv::global::Massschriftart2, w.Massschriftart2)) anders.push_back(197);
  if (abgleich::angleichen(::kv::global::Massstift2, w.Massstift2)) anders.push_back(198);
  if (abgleich::angleichen(::kv::global::Masstexteditiert, w.Masstexteditiert)) anders.push_back(199);
  if (abgleich::angleichen(::kv::global::Masstextvorhanden, w.Masstextvorhanden)) anders.push_back(200);
  if (abgleich::angleichen(::kv::global::Masstextgespeichert, w.Masstextgespeichert)) anders.push_back(201);
  if (abgleich::angleichen(::kv::global::Massueberstand2, w.Massueberstand2)) anders.push_back(202);
  if (abgleich::angleichen(::kv::global::Masslinienstil2, w.Masslinienstil2)) anders.push_back(203);
  if (abgleich::angleichen(::kv::global::Masswerttext, w.Masswerttext)) anders.push_back(204);
  if (abgleich::angleichen(::kv::global::Mehrfachmassabstand, w.Mehrfachmassabstand)) anders.push_back(205);
  if (abgleich::angleichen(::kv::global::Mehrfachmasszaehler, w.Mehrfachmasszaehler)) anders.push_back(206);
  if (abgleich::angleichen(::kv::global::Nachtext, w.Nachtext)) anders.push_back(207);
  if (abgleich::angleichen(::kv::global::Nachtext2, w.Nachtext2)) anders.push_back(208);
  if (abgleich::angleichen(::kv::global::Vortext, w.Vortext)) anders.push_back(209);
  if (abgleich::angleichen(::kv::global::Vortext2, w.Vortext2)) anders.push_back(210);
  if (abgleich::angleichen(::kv::global::Ohnemasslinie2, w.Ohnemasslinie2)) anders.push_back(211);
  if (abgleich::angleichen(::kv::global::Platzmangelrechts2, w.Platzmangelrechts2)) anders.push_back(212);
  if (abgleich::angleichen(::kv::global::Pfeilstift2, w.Pfeilstift2)) anders.push_back(213);
  if (abgleich::angleichen(::kv::global::Toleranzunten, w.Toleranzunten)) anders.push_back(214);
  if (abgleich::angleichen(::kv::global::Waagerechtemasszahl, w.Waagerechtemasszahl)) anders.push_back(215);
  if (abgleich::angleichen(::kv::global::ZeichenM, w.ZeichenM)) anders.push_back(216);
  if (abgleich::angleichen(::kv::global::Texthoehenmassstabsabhaengig, w.Texthoehenmassstabsabhaengig)) anders.push_back(217);
  if (abgleich::angleichen(::kv::global::Programmpfad, w.Programmpfad)) anders.push_back(218);
  if (abgleich::angleichen(::kv::global::Symbolgeladen, w.Symbolgeladen)) anders.push_back(219);
  if (abgleich::angleichen(::kv::global::Importmarkieren, w.Importmarkieren)) anders.push_back(220);
  if (abgleich::angleichen(::kv::global::Importmassstab, w.Importmassstab)) anders.push_back(221);
  if (abgleich::angleichen(::kv::global::Zwischenablageformat, w.Zwischenablageformat)) anders.push_back(222);
  if (abgleich::angleichen(::kv::global::Undotiefe, w.Undotiefe)) anders.push_back(223);
  if (abgleich::angleichen(::kv::global::Schriftdaten, w.Schriftdaten)) anders.push_back(224);
  if (abgleich::angleichen(w.Schrifthandle, ::kv::global::Schrifthandle)) anders.push_back(225);
  if (abgleich::angleichen(w.Altschrifthandle, ::kv::global::Altschrifthandle)) anders.push_back(226);
  if (abgleich::angleichen(::kv::global::Angepasstdrucken, w.Angepasstdrucken)) anders.push_back(227);
  if (abgleich::angleichen(::kv::global::Auswahldrucken, w.Auswahldrucken)) anders.push_back(228);
  if (abgleich::angleichen(::kv::global::Druckausgabe, w.Druckausgabe)) anders.push_back(229);
  if (abgleich::angleichen(::kv::global::Druckmeldungenaus, w.Druckmeldungenaus)) anders.push_back(230);
  if (abgleich::angleichen(::kv::global::Druckmethode, w.Druckmethode)) anders.push_back(231);
  if (abgleich::angleichen(::kv::global::Druckversatzx, w.Druckversatzx)) anders.push_back(232);
  if (abgleich::angleichen(::kv::global::Druckversatzy, w.Druckversatzy)) anders.push_back(233);
  if (abgleich::angleichen(::kv::global::KeineHilfslinien, w.KeineHilfslinien)) anders.push_back(234);
  if (abgleich::angleichen(::kv::global::KeineMarker, w.KeineMarker)) anders.push_back(235);
  if (abgleich::angleichen(::kv::global::Stretchdruck0, w.Stretchdruck0)) anders.push_back(236);
  if (abgleich::angleichen(::kv::global::Stretchdruck1, w.Stretchdruck1)) anders.push_back(237);
  if (abgleich::angleichen(::kv::global::Segmentgroesse, w.Segmentgroesse)) anders.push_back(238);
  if (abgleich::angleichen(w.Metafilezeichenflaeche, ::kv::global::Metafilezeichenflaeche)) anders.push_back(239);
  if (abgleich::angleichen(::kv::global::Autosaveaktiv, w.Autosaveaktiv)) anders.push_back(240);
  if (abgleich::angleichen(::kv::global::Autosaveintervall, w.Autosaveintervall)) anders.push_back(241);
  if (abgleich::angleichen(::kv::global::Autosavestart, w.Autosavestart)) anders.push_back(242);
  if (abgleich::angleichen(::kv::global::Autosicherungsdatei, w.Autosicherungsdatei)) anders.push_back(243);
  if (abgleich::angleichen(::kv::global::Autosicherungsbackup, w.Autosicherungsbackup)) anders.push_back(244);
  if (abgleich::angleichen(::kv::global::Autosicherungloeschen, w.Autosicherungloeschen)) anders.push_back(245);
  if (abgleich::angleichen(::kv::global::Autostartmakro, w.Autostartmakro)) anders.push_back(246);
  if (abgleich::angleichen(::kv::global::Dateiliste, w.Dateiliste)) anders.push_back(247);
  if (abgleich::angleichen(::kv::global::Letzterzeichnungsordner, w.Letzterzeichnungsordner)) anders.push_back(248);
  if (abgleich::angleichen(::kv::global::Inipfad, w.Inipfad)) anders.push_back(249);
  if (abgleich::angleichen(::kv::global::Partnerpfad, w.Partnerpfad)) anders.push_back(250);
  if (abgleich::angleichen(::kv::global::Symbolpfad, w.Symbolpfad)) anders.push_back(251);
  if (abgleich::angleichen(::kv::global::Symbolinfopfad, w.Symbolinfopfad)) anders.push_back(252);
  if (abgleich::angleichen(::kv::global::Badsymbolpfad, w.Badsymbolpfad)) anders.push_back(253);
  if (abgleich::angleichen(::kv::global::Mehrfachlinienpfad, w.Mehrfachlinienpfad)) anders.push_back(254);
  if (abgleich::angleichen(::kv::global::Linienmusterdatei, w.Linienmusterdatei)) anders.push_back(255);
  if (abgleich::angleichen(::kv::global::Tempordner, w.Tempordner)) anders.push_back(256);
  if (abgleich::angleichen(::kv::global::Tempzeichnung, w.Tempzeichnung)) anders.push_back(257);
  if (abgleich::angleichen(::kv::global::Tempbmp, w.Tempbmp)) anders.push_back(258);
  if (abgleich::angleichen(::kv::global::Temppng, w.Temppng)) anders.push_back(259);
  if (abgleich::angleichen(::kv::global::Temptif, w.Temptif)) anders.push_back(260);
  if (abgleich::angleichen(::kv::global::Zwischenablagedatei, w.Zwischenablagedatei)) anders.push_back(261);
  if (abgleich::angleichen(::kv::global::Fremdzwischenablagedatei, w.Fremdzwischenablagedatei)) anders.push_back(262);
  if (abgleich::angleichen(::kv::global::Speichernabgebrochen, w.Speichernabgebrochen)) anders.push_back(263);
  if (abgleich::angleichen(::kv::global::Speicherzaehler, w.Speicherzaehler)) anders.push_back(264);
  if (abgleich::angleichen(::kv::global::Symboleinfuegepunkt, w.Symboleinfuegepunkt)) anders.push_back(265);
  if (abgleich::angleichen(::kv::global::Symbolplatzieren, w.Symbolplatzieren)) anders.push_back(266);
  if (abgleich::angleichen(::kv::global::Symbolwinkel, w.Symbolwinkel)) anders.push_back(267);
  if (abgleich::angleichen(::kv::global::Tuerbreite, w.Tuerbreite)) anders.push_back(268);
  if (abgleich::angleichen(::kv::global::Wandstaerke, w.Wandstaerke)) anders.push_back(269);
  if (abgleich::angleichen(::kv::global::Standardtexthoehe, w.Standardtexthoehe)) anders.push_back(270);
  if (abgleich::angleichen(::kv::global::Texthoehenwerte, w.Texthoehenwerte)) anders.push_back(271);
  if (abgleich::angleichen(::kv::global::Suchdurchmesser, w.Suchdurchmesser)) anders.push_back(272);
  if (abgleich::angleichen(::kv::global::Suchschrifthoehe, w.Suchschrifthoehe)) anders.push_back(273);
  if (abgleich::angleichen(::kv::global::Suchwinkel, w.Suchwinkel)) anders.push_back(274);
  if (abgleich::angleichen(::kv::global::Suchschriftart, w.Suchschriftart)) anders.push_back(275);
  if (abgleich::angleichen(::kv::global::Koordinatentextx, w.Koordinatentextx)) anders.push_back(276);
  if (abgleich::angleichen(::kv::global::Koordinatentexty, w.Koordinatentexty)) anders.push_back(277);
  if (abgleich::angleichen(::kv::global::Statusfeld3, w.Statusfeld3)) anders.push_back(278);
  if (abgleich::angleichen(::kv::global::Statusfeld4, w.Statusfeld4)) anders.push_back(279);
  if (abgleich::angleichen(::kv::global::Statusfeld5, w.Statusfeld5)) anders.push_back(280);
  if (abgleich::angleichen(::kv::global::Polygonx, w.Polygonx)) anders.push_back(281);
  if (abgleich::angleichen(::kv::global::Polygony, w.Polygony)) anders.push_back(282);
  if (abgleich::angleichen(::kv::global::Polygonpunktanzahl, w.Polygonpunktanzahl)) anders.push_back(283);
  if (abgleich::angleichen(::kv::global::Verlaufsflag1, w.Verlaufsflag1)) anders.push_back(284);
  if (abgleich::angleichen(::kv::global::Verlaufsflag2, w.Verlaufsflag2)) anders.push_back(285);
  if (abgleich::angleichen(::kv::global::Einstellungenschreiben, w.Einstellungenschreiben)) anders.push_back(286);
  if (abgleich::angleichen(::kv::global::ringspeichersperre, w.ringspeichersperre)) anders.push_back(287);
  if (abgleich::angleichen(::kv::global::Ziehposition, w.Ziehposition)) anders.push_back(288);
  if (abgleich::angleichen(::kv::global::Eingabeminimum, w.Eingabeminimum)) anders.push_back(289);
  if (abgleich::angleichen(::kv::global::Eingabemaximum, w.Eingabemaximum)) anders.push_back(290);
  if (abgleich::angleichen(::kv::global::Lasteinzugsdatei, w.Lasteinzugsdatei)) anders.push_back(291);
  if (abgleich::angleichen(::kv::global::Projektdatenerfasst, w.Projektdatenerfasst)) anders.push_back(292);
  if (abgleich::angleichen(::kv::global::aktuellesPlanteil, w.aktuellesPlanteil)) anders.push_back(293);
  if (abgleich::angleichen(::kv::global::aktuelleFolie, w.aktuelleFolie)) anders.push_back(294);
  if (abgleich::angleichen(::kv::global::Planteilname, w.Planteilname)) anders.push_back(295);
  if (abgleich::angleichen(::kv::global::Folienname, w.Folienname)) anders.push_back(296);
  if (abgleich::angleichen(::kv::global::Planteilfolie, w.Planteilfolie)) anders.push_back(297);
  if (abgleich::angleichen(::kv::global::Planteilmassstab, w.Planteilmassstab)) anders.push_back(298);
  if (abgleich::angleichen(::kv::global::Planteileinheit, w.Planteileinheit)) anders.push_back(299);
  if (abgleich::angleichen(::kv::global::Anzeigemodus, w.Anzeigemodus)) anders.push_back(300);
  if (abgleich::angleichen(::kv::global::Planteilauswahl, w.Planteilauswahl)) anders.push_back(301);
  if (abgleich::angleichen(::kv::global::Folienmodus, w.Folienmodus)) anders.push_back(302);
  if (abgleich::angleichen(::kv::global::Folienauswahl, w.Folienauswahl)) anders.push_back(303);
  if (abgleich::angleichen(::kv::global::Planteilschutz, w.Planteilschutz)) anders.push_back(304);
  if (abgleich::angleichen(::kv::global::Folienschutz, w.Folienschutz)) anders.push_back(305);
  if (abgleich::angleichen(::kv::global::Graustufenebenen, w.Graustufenebenen)) anders.push_back(306);
  if (abgleich::angleichen(::kv::global::Nurplanteil, w.Nurplanteil)) anders.push_back(307);
  if (abgleich::angleichen(::kv::global::AKPlanteil, w.AKPlanteil)) anders.push_back(308);
  if (abgleich::angleichen(::kv::global::BQPlanteil, w.BQPlanteil)) anders.push_back(309);
  if (abgleich::angleichen(::kv::global::DQPlanteil, w.DQPlanteil)) anders.push_back(310);
  if (abgleich::angleichen(::kv::global::FEPlanteil, w.FEPlanteil)) anders.push_back(311);
  if (abgleich::angleichen(::kv::global::FKPlanteil, w.FKPlanteil)) anders.push_back(312);
  if (abgleich::angleichen(::kv::global::HLPlanteil, w.HLPlanteil)) anders.push_back(313);
  if (abgleich::angleichen(::kv::global::LEPlanteil, w.LEPlanteil)) anders.push_back(314);
  if (abgleich::angleichen(::kv::global::SWPlanteil, w.SWPlanteil)) anders.push_back(315);
  if (abgleich::angleichen(::kv::global::Ebeneaktivierenbeiklick, w.Ebeneaktivierenbeiklick)) anders.push_back(316);
  if (abgleich::angleichen(::kv::global::Graustufenfolien, w.Graustufenfolien)) anders.push_back(317);
  if (abgleich::angleichen(::kv::global::Graustufenebenendruck, w.Graustufenebenendruck)) anders.push_back(318);
  if (abgleich::angleichen(::kv::global::Graustufenfoliendruck, w.Graustufenfoliendruck)) anders.push_back(319);
  if (abgleich::angleichen(::kv::global::Nurfolie, w.Nurfolie)) anders.push_back(320);
  if (abgleich::angleichen(::kv::global::Planteileinheitaktiv, w.Planteileinheitaktiv)) anders.push_back(321);
  if (abgleich::angleichen(::kv::global::Schutznichtzeichnen, w.Schutznichtzeichnen)) anders.push_back(322);
  if (abgleich::angleichen(::kv::global::Planteileingeklappt, w.Planteileingeklappt)) anders.push_back(323);
  if (abgleich::angleichen(::kv::global::Objekttransfermodus, w.Objekttransfermodus)) anders.push_back(324);
  if (abgleich::angleichen(::kv::global::Wandverschnittebene, w.Wandverschnittebene)) anders.push_back(325);
  if (abgleich::angleichen(::kv::global::Fangpunktx, w.Fangpunktx)) anders.push_back(326);
  if (abgleich::angleichen(::kv::global::Fangpunkty, w.Fangpunkty)) anders.push_back(327);
  if (abgleich::angleichen(::kv::global::Bezugslinie, w.Bezugslinie)) anders.push_back(328);
  if (abgleich::angleichen(::kv::global::Messpunktx, w.Messpunktx)) anders.push_back(329);
  if (abgleich::angleichen(::kv::global::Messpunkty, w.Messpunkty)) anders.push_back(330);
  if (abgleich::angleichen(::kv::global::Fangradius, w.Fangradius)) anders.push_back(331);
  if (abgleich::angleichen(::kv::global::Rahmenlinks, w.Rahmenlinks)) anders.push_back(332);
  if (abgleich::angleichen(::kv::global::Rahmenrechts, w.Rahmenrechts)) anders.push_back(333);
  if (abgleich::angleichen(::kv::global::Rahmenunten, w.Rahmenunten)) anders.push_back(334);
  if (abgleich::angleichen(::kv::global::Rahmenoben, w.Rahmenoben)) anders.push_back(335);
  if (abgleich::angleichen(::kv::global::Fangaktivefolie, w.Fangaktivefolie)) anders.push_back(336);
  if (abgleich::angleichen(::kv::global::Fangbeibewegung, w.Fangbeibewegung)) anders.push_back(337);
  if (abgleich::angleichen(::kv::global::Fangendpunkte, w.Fangendpunkte)) anders.push_back(338);
  if (abgleich::angleichen(::kv::global::Fangenaktiv, w.Fangenaktiv)) anders.push_back(339);
  if (abgleich::angleichen(::kv::global::Fangschnittliniekreis, w.Fangschnittliniekreis)) anders.push_back(340);
  if (abgleich::angleichen(::kv::global::Fangschnittlinielinie, w.Fangschnittlinielinie)) anders.push_back(341);
  if (abgleich::angleichen(::kv::global::Fangschnittliniepolygon, w.Fangschnittliniepolygon)) anders.push_back(342);
  if (abgleich::angleichen(::kv::global::Fangsichtbareebenen, w.Fangsichtbareebenen)) anders.push_back(343);
  if (abgleich::angleichen(::kv::global::Fangsichtbarefolien, w.Fangsichtbarefolien)) anders.push_back(344);
  if (abgleich::angleichen(::kv::global::Laengenraster, w.Laengenraster)) anders.push_back(345);
  if (abgleich::angleichen(::kv::global::Winkelrasteraktiv, w.Winkelrasteraktiv)) anders.push_back(346);
  if (abgleich::angleichen(::kv::global::Winkelrasterimmer, w.Winkelrasterimmer)) anders.push_back(347);
  if (abgleich::angleichen(::kv::global::Winkelrasterorthogonal, w.Winkelrasterorthogonal)) anders.push_back(348);
  if (abgleich::angleichen(::kv::global::Winkelrasterschritt, w.Winkelrasterschritt)) anders.push_back(349);
  if (abgleich::angleichen(::kv::global::Messpunkt3x, w.Messpunkt3x)) anders.push_back(350);
  if (abgleich::angleichen(::kv::global::Messpunkt3y, w.Messpunkt3y)) anders.push_back(351);
  if (abgleich::angleichen(::kv::global::Messpunkt4x, w.Messpunkt4x)) anders.push_back(352);
  if (abgleich::angleichen(::kv::global::Messpunkt4y, w.Messpunkt4y)) anders.push_back(353);
  if (abgleich::angleichen(::kv::global::Messpunkt5x, w.Messpunkt5x)) anders.push_back(354);
  if (abgleich::angleichen(::kv::global::Messpunkt5y, w.Messpunkt5y)) anders.push_back(355);
  if (abgleich::angleichen(::kv::global::Fangmittelpunkte, w.Fangmittelpunkte)) anders.push_back(356);
  if (abgleich::angleichen(::kv::global::Fangquadrantenpunkte, w.Fangquadrantenpunkte)) anders.push_back(357);
  if (abgleich::angleichen(::kv::global::Fangschnittkreiskreis, w.Fangschnittkreiskreis)) anders.push_back(358);
  if (abgleich::angleichen(::kv::global::Fangschnittpolygonpolygon, w.Fangschnittpolygonpolygon)) anders.push_back(359);
  if (abgleich::angleichen(::kv::global::Fangkanten, w.Fangkanten)) anders.push_back(360);
  if (abgleich::angleichen(::kv::global::Fangabstand, w.Fangabstand)) anders.push_back(361);
  if (abgleich::angleichen(::kv::global::Fangpunktgefunden, w.Fangpunktgefunden)) anders.push_back(362);
  if (abgleich::angleichen(::kv::global::Fangradiuswelt, w.Fangradiuswelt)) anders.push_back(363);
  if (abgleich::angleichen(::kv::global::Fangcursorstart, w.Fangcursorstart)) anders.push_back(364);
  if (abgleich::angleichen(::kv::global::Fangcursor, w.Fangcursor)) anders.push_back(365);
  if (abgleich::angleichen(::kv::global::Fangsuchrahmen, w.Fangsuchrahmen)) anders.push_back(366);
  if (abgleich::angleichen(::kv::global::Fangbox, w.Fangbox)) anders.push_back(367);
  if (abgleich::angleichen(::kv::global::Kantentrefferx, w.Kantentrefferx)) anders.push_back(368);
  if (abgleich::angleichen(::kv::global::Kantentreffery, w.Kantentreffery)) anders.push_back(369);
  if (abgleich::angleichen(::kv::global::Kantenlinie, w.Kantenlinie)) anders.push_back(370);
  if (abgleich::angleichen(::kv::global::Kantenschnitt, w.Kantenschnitt)) anders.push_back(371);
  if (abgleich::angleichen(::kv::global::Fangpunktanzahl, w.Fangpunktanzahl)) anders.push_back(372);
  if (abgleich::angleichen(::kv::global::Letzterklickpunktx, w.Letzterklickpunktx)) anders.push_back(373);
  if (abgleich::angleichen(::kv::global::Letzterklickpunkty, w.Letzterklickpunkty)) anders.push_back(374);
  if (abgleich::angleichen(::kv::global::Hilfslinie, w.Hilfslinie)) anders.push_back(375);
  if (abgleich::angleichen(::kv::global::Hilfsgerade, w.Hilfsgerade)) anders.push_back(376);
  if (abgleich::angleichen(::kv::global::Hilfslinieverlaengert, w.Hilfslinieverlaengert)) anders.push_back(377);
  if (abgleich::angleichen(::kv::global::Hilfslinienclipsperre, w.Hilfslinienclipsperre)) anders.push_back(378);
  if (abgleich::angleichen(::kv::global::Schnittpunktanzahl, w.Schnittpunktanzahl)) anders.push_back(379);
  if (abgleich::angleichen(::kv::global::Rasterursprungsetzen, w.Rasterursprungsetzen)) anders.push_back(380);
  if (abgleich::angleichen(::kv::global::Koordinatenursprungsetzen, w.Koordinatenursprungsetzen)) anders.push_back(381);
  if (abgleich::angleichen(::kv::global::FKEingabestufe, w.FKEingabestufe)) anders.push_back(382);
  if (abgleich::angleichen(::kv::global::Bereit, w.Bereit)) anders.push_back(383);
  if (abgleich::angleichen(::kv::global::Auswahlrahmen, w.Auswahlrahmen)) anders.push_back(384);
  if (abgleich::angleichen(::kv::global::Neuzeichnensperre, w.Neuzeichnensperre)) anders.push_back(385);
  if (abgleich::angleichen(::kv::global::Erstanzeige, w.Erstanzeige)) anders.push_back(386);
  if (abgleich::angleichen(::kv::global::Aufbaufertig, w.Aufbaufertig)) anders.push_back(387);
  if (abgleich::angleichen(::kv::global::Dateivorgang, w.Dateivorgang)) anders.push_back(388);
  if (abgleich::angleichen(::kv::global::Makrolaeuft, w.Makrolaeuft)) anders.push_back(389);
  if (abgleich::angleichen(::kv::global::Funktionhalten, w.Funktionhalten)) anders.push_back(390);
  if (abgleich::angleichen(::kv::global::Pfeilmodus, w.Pfeilmodus)) anders.push_back(391);
  if (abgleich::angleichen(::kv::global::Strukturpruefzeit, w.Strukturpruefzeit)) anders.push_back(392);
  if (abgleich::angleichen(::kv::global::Autosavelaeuft, w.Autosavelaeuft)) anders.push_back(393);
  if (abgleich::angleichen(::kv::global::Tastensperre, w.Tastensperre)) anders.push_back(394);
  if (abgleich::angleichen(::kv::global::Freihandaktiv, w.Freihandaktiv)) anders.push_back(395);
  if (abgleich::angleichen(::kv::global::Panaktiv, w.Panaktiv)) anders.push_back(396);
  if (abgleich::angleichen(::kv::global::Pandruckx, w.Pandruckx)) anders.push_back(397);
  if (abgleich::angleichen(::kv::global::Pandrucky, w.Pandrucky)) anders.push_back(398);
  if (abgleich::angleichen(::kv::global::Panstartx, w.Panstartx)) anders.push_back(399);
  if (abgleich::angleichen(::kv::global::Panstarty, w.Panstarty)) anders.push_back(400);
  if (abgleich::angleichen(::kv::global::Panletztx, w.Panletztx)) anders.push_back(401);
  if (abgleich::angleichen(::kv::global::Panletzty, w.Panletzty)) anders.push_back(402);
  if (abgleich::angleichen(::kv::global::Symbolziehenaktiv, w.Symbolziehenaktiv)) anders.push_back(403);
  if (abgleich::angleichen(::kv::global::Ziehundoschritt, w.Ziehundoschritt)) anders.push_back(404);
  if (abgleich::angleichen(::kv::global::Ziehredoschritt, w.Ziehredoschritt)) anders.push_back(405);
  if (abgleich::angleichen(::kv::global::Malereignis, w.Malereignis)) anders.push_back(406);
  if (abgleich::angleichen(::kv::global::Zeichenflaechenbreite, w.Zeichenflaechenbreite)) anders.push_back(407);
  if (abgleich::angleichen(::kv::global::Zeichenflaechenhoehe, w.Zeichenflaechenhoehe)) anders.push_back(408);
  if (abgleich::angleichen(::kv::global::Druckrandoben, w.Druckrandoben)) anders.push_back(409);
  if (abgleich::angleichen(::kv::global::Druckrandunten, w.Druckrandunten)) anders.push_back(410);
  if (abgleich::angleichen(::kv::global::Druckrandlinks, w.Druckrandlinks)) anders.push_back(411);
  if (abgleich::angleichen(::kv::global::Druckrandrechts, w.Druckrandrechts)) anders.push_back(412);
  if (abgleich::angleichen(::kv::global::Blinkumschalter, w.Blinkumschalter)) anders.push_back(413);
  if (abgleich::angleichen(::kv::global::Hervorhebung, w.Hervorhebung)) anders.push_back(414);
  if (abgleich::angleichen(::kv::global::Blinkende, w.Blinkende)) anders.push_back(415);
  if (abgleich::angleichen(::kv::global::Gruppenliste2, w.Gruppenliste2)) anders.push_back(416);
  if (abgleich::angleichen(::kv::global::Gruppenliste2aktiv, w.Gruppenliste2aktiv)) anders.push_back(417);
  if (abgleich::angleichen(::kv::global::DWGkonverteraktiv, w.DWGkonverteraktiv)) anders.push_back(418);
  if (abgleich::angleichen(::kv::global::Partnerprogrammaktiv, w.Partnerprogrammaktiv)) anders.push_back(419);
  if (abgleich::angleichen(::kv::global::Zwischenablageformate, w.Zwischenablageformate)) anders.push_back(420);
  if (abgleich::angleichen(::kv::global::Programmende, w.Programmende)) anders.push_back(421);
  if (abgleich::angleichen(::kv::global::Sicherheitskopie, w.Sicherheitskopie)) anders.push_back(422);
  if (abgleich::angleichen(::kv::global::Autosaveverzeichnis, w.Autosaveverzeichnis)) anders.push_back(423);
  if (abgleich::angleichen(::kv::global::Autosavepfad, w.Autosavepfad)) anders.push_back(424);
  if (abgleich::angleichen(::kv::global::Messfunktionscode, w.Messfunktionscode)) anders.push_back(425);
  if (abgleich::angleichen(::kv::global::Kettehorizontal, w.Kettehorizontal)) anders.push_back(426);
  if (abgleich::angleichen(::kv::global::Kettevertikal, w.Kettevertikal)) anders.push_back(427);
  if (abgleich::angleichen(::kv::global::Liniensegment1, w.Liniensegment1)) anders.push_back(428);
  if (abgleich::angleichen(::kv::global::Liniensegment2, w.Liniensegment2)) anders.push_back(429);
  if (abgleich::angleichen(::kv::global::Bogenmittex, w.Bogenmittex)) anders.push_back(430);
  if (abgleich::angleichen(::kv::global::Bogenmittey, w.Bogenmittey)) anders.push_back(431);
  if (abgleich::angleichen(::kv::global::Bogenradius, w.Bogenradius)) anders.push_back(432);
  if (abgleich::angleichen(::kv::global::Bogenradius2, w.Bogenradius2)) anders.push_back(433);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt1x, w.Bemassungspunkt1x)) anders.push_back(434);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt1y, w.Bemassungspunkt1y)) anders.push_back(435);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt2x, w.Bemassungspunkt2x)) anders.push_back(436);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt2y, w.Bemassungspunkt2y)) anders.push_back(437);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt3x, w.Bemassungspunkt3x)) anders.push_back(438);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt3y, w.Bemassungspunkt3y)) anders.push_back(439);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt4x, w.Bemassungspunkt4x)) anders.push_back(440);
  if (abgleich::angleichen(::kv::global::Bemassungspunkt4y, w.Bemassungspunkt4y)) anders.push_back(441);
  if (abgleich::angleichen(::kv::global::Lotversatz1x, w.Lotversatz1x)) anders.push_back(442);
  if (abgleich::angleichen(::kv::global::Lotversatz1y, w.Lotversatz1y)) anders.push_back(443);
  if (abgleich::angleichen(::kv::global::Lotversatz2x, w.Lotversatz2x)) anders.push_back(444);
  if (abgleich::angleichen(::kv::global::Lotversatz2y, w.Lotversatz2y)) anders.push_back(445);
  if (abgleich::angleichen(::kv::global::Versatzrichtung, w.Versatzrichtung)) anders.push_back(446);
  if (abgleich::angleichen(::kv::global::Hilfslinienbeginn, w.Hilfslinienbeginn)) anders.push_back(447);
  if (abgleich::angleichen(::kv::global::Textversatz, w.Textversatz)) anders.push_back(448);
  if (abgleich::angleichen(::kv::global::Kettenglied, w.Kettenglied)) anders.push_back(449);
  if (abgleich::angleichen(::kv::global::Kettenpuffer, w.Kettenpuffer)) anders.push_back(450);
  if (abgleich::angleichen(::kv::global::Messfunktionsfarbe, w.Messfunktionsfarbe)) anders.push_back(451);
  if (abgleich::angleichen(::kv::global::Masszahlmanuell, w.Masszahlmanuell)) anders.push_back(452);
  if (abgleich::angleichen(::kv::global::Winkelsymbolgroesse, w.Winkelsymbolgroesse)) anders.push_back(453);
  if (abgleich::angleichen(::kv::global::Vortextaktiv, w.Vortextaktiv)) anders.push_back(454);
  if (abgleich::angleichen(::kv::global::Nachtextaktiv, w.Nachtextaktiv)) anders.push_back(455);
  if (abgleich::angleichen(::kv::global::Bezugsfusspunktx, w.Bezugsfusspunktx)) anders.push_back(456);
  if (abgleich::angleichen(::kv::global::Bezugsfusspunkty, w.Bezugsfusspunkty)) anders.push_back(457);
  if (abgleich::angleichen(::kv::global::Vorschaupunkte, w.Vorschaupunkte)) anders.push_back(458);
  if (abgleich::angleichen(::kv::global::Rechteckmodus, w.Rechteckmodus)) anders.push_back(459);
  if (abgleich::angleichen(::kv::global::Flaechentext, w.Flaechentext)) anders.push_back(460);
  if (abgleich::angleichen(::kv::global::Umfangtext, w.Umfangtext)) anders.push_back(461);
  if (abgleich::angleichen(::kv::global::Wohnflaechentext, w.Wohnflaechentext)) anders.push_back(462);
  if (abgleich::angleichen(::kv::global::Geaendert, w.Geaendert)) anders.push_back(463);
  if (abgleich::angleichen(::kv::global::Beschaeftigt, w.Beschaeftigt)) anders.push_back(464);
  if (abgleich::angleichen(::kv::global::Bewegungssperre, w.Bewegungssperre)) anders.push_back(465);
  if (abgleich::angleichen(::kv::global::Zeichnensperre, w.Zeichnensperre)) anders.push_back(466);
  if (abgleich::angleichen(::kv::global::Einzelobjektaktiv, w.Einzelobjektaktiv)) anders.push_back(467);
  if (abgleich::angleichen(::kv::global::Abbruchwunsch, w.Abbruchwunsch)) anders.push_back(468);
  if (abgleich::angleichen(::kv::global::Systemexportaktiv, w.Systemexportaktiv)) anders.push_back(469);
  if (abgleich::angleichen(::kv::global::AKSystemaktiv, w.AKSystemaktiv)) anders.push_back(470);
  if (abgleich::angleichen(::kv::global::BQSystemaktiv, w.BQSystemaktiv)) anders.push_back(471);
  if (abgleich::angleichen(::kv::global::DQSystemaktiv, w.DQSystemaktiv)) anders.push_back(472);
  if (abgleich::angleichen(::kv::global::DSSystemaktiv, w.DSSystemaktiv)) anders.push_back(473);
  if (abgleich::angleichen(::kv::global::FKSystemaktiv, w.FKSystemaktiv)) anders.push_back(474);
  if (abgleich::angleichen(::kv::global::HLSystemaktiv, w.HLSystemaktiv)) anders.push_back(475);
  if (abgleich::angleichen(::kv::global::LESystemaktiv, w.LESystemaktiv)) anders.push_back(476);
  if (abgleich::angleichen(::kv::global::SWSystemaktiv, w.SWSystemaktiv)) anders.push_back(477);
  if (abgleich::angleichen(::kv::global::DWGexportaktiv, w.DWGexportaktiv)) anders.push_back(478);
  if (abgleich::angleichen(::kv::global::DWGexportmodus, w.DWGexportmodus)) anders.push_back(479);
  if (abgleich::angleichen(::kv::global::Ablagemodus, w.Ablagemodus)) anders.push_back(480);
  if (abgleich::angleichen(::kv::global::Alleszeigenmodus, w.Alleszeigenmodus)) anders.push_back(481);
  if (abgleich::angleichen(::kv::global::Befehlsstatusfaellig, w.Befehlsstatusfaellig)) anders.push_back(482);
  if (abgleich::angleichen(::kv::global::Befehlsstatussperre, w.Befehlsstatussperre)) anders.push_back(483);
  if (abgleich::angleichen(::kv::global::Bildaufbauaktiv, w.Bildaufbauaktiv)) anders.push_back(484);
  if (abgleich::angleichen(::kv::global::Bildaufgebaut, w.Bildaufgebaut)) anders.push_back(485);
  if (abgleich::angleichen(::kv::global::Bitmapsausblenden, w.Bitmapsausblenden)) anders.push_back(486);
  if (abgleich::angleichen(::kv::global::Bitmapvorschauaktiv, w.Bitmapvorschauaktiv)) anders.push_back(487);
  if (abgleich::angleichen(::kv::global::Druckjobaktiv, w.Druckjobaktiv)) anders.push_back(488);
  if (abgleich::angleichen(::kv::global::Druckrandaktiv, w.Druckrandaktiv)) anders.push_back(489);
  if (abgleich::angleichen(::kv::global::Exportkurvenmodus, w.Exportkurvenmodus)) anders.push_back(490);
  if (abgleich::angleichen(::kv::global::Flaecheungerundet, w.Flaecheungerundet)) anders.push_back(491);
  if (abgleich::angleichen(::kv::global::Fuellvorlageaktiv, w.Fuellvorlageaktiv)) anders.push_back(492);
  if (abgleich::angleichen(::kv::global::Kontextmenuklick, w.Kontextmenuklick)) anders.push_back(493);
  if (abgleich::angleichen(::kv::global::Kurvensegmentmodus, w.Kurvensegmentmodus)) anders.push_back(494);
  if (abgleich::angleichen(::kv::global::Kurvenvollaufloesung, w.Kurvenvollaufloesung)) anders.push_back(495);
  if (abgleich::angleichen(::kv::global::Mehrfachpolygonzugaktiv, w.Mehrfachpolygonzugaktiv)) anders.push_back(496);
  if (abgleich::angleichen(::kv::global::Metafileexportaktiv, w.Metafileexportaktiv)) anders.push_back(497);
  if (abgleich::angleichen(::kv::global::Mindeststiftbreite, w.Mindeststiftbreite)) anders.push_back(498);
  if (abgleich::angleichen(::kv::global::Neuzeichnenaktiv, w.Neuzeichnenaktiv)) anders.push_back(499);
  if (abgleich::angleichen(::kv::global::Nurmarkierte, w.Nurmarkierte)) anders.push_back(500);
  if (abgleich::angleichen(::kv::global::Symbolvorschauaktiv, w.Symbolvorschauaktiv)) anders.push_back(501);
  if (abgleich::angleichen(::kv::global::Treffertestmodus, w.Treffertestmodus)) anders.push_back(502);
  if (abgleich::angleichen(::kv::global::Uebersichtklick, w.Uebersichtklick)) anders.push_back(503);
  if (abgleich::angleichen(::kv::global::Uebersichtoffen, w.Uebersichtoffen)) anders.push_back(504);
  if (abgleich::angleichen(::kv::global::Ursprungsetzen, w.Ursprungsetzen)) anders.push_back(505);
  if (abgleich::angleichen(::kv::global::Dateizugriff, w.Dateizugriff)) anders.push_back(506);
  if (abgleich::angleichen(::kv::global::Gruppeneinlesen, w.Gruppeneinlesen)) anders.push_back(507);
  if (abgleich::angleichen(::kv::global::Fuellungschalter, w.Fuellungschalter)) anders.push_back(508);
  if (abgleich::angleichen(::kv::global::Maskenaus, w.Maskenaus)) anders.push_back(509);
  if (abgleich::angleichen(::kv::global::Loeschenohneundoschritt, w.Loeschenohneundoschritt)) anders.push_back(510);
  if (abgleich::angleichen(::kv::global::Kopierenohneundoschritt, w.Kopierenohneundoschritt)) anders.push_back(511);
  if (abgleich::angleichen(::kv::global::Notsicherungerfolgt, w.Notsicherungerfolgt)) anders.push_back(512);
  if (abgleich::angleichen(::kv::global::Undowerkzeugcode, w.Undowerkzeugcode)) anders.push_back(513);
  if (abgleich::angleichen(::kv::global::Panmodus, w.Panmodus)) anders.push_back(514);
  if (abgleich::angleichen(::kv::global::Ladevorgang, w.Ladevorgang)) anders.push_back(515);
  if (abgleich::angleichen(::kv::global::Importanfang, w.Importanfang)) anders.push_back(516);
  if (abgleich::angleichen(::kv::global::Massstabwechsel, w.Massstabwechsel)) anders.push_back(517);
  if (abgleich::angleichen(::kv::global::Ansichtenmanagergezeigt, w.Ansichtenmanagergezeigt)) anders.push_back(518);
  if (abgleich::angleichen(::kv::global::Duplizierenaufebene, w.Duplizierenaufebene)) anders.push_back(519);
  if (abgleich::angleichen(::kv::global::Duplikatunterebene, w.Duplikatunterebene)) anders.push_back(520);
  if (abgleich::angleichen(::kv::global::Aktivierungszeichensperre, w.Aktivierungszeichensperre)) anders.push_back(521);
  if (abgleich::angleichen(::kv::global::Kontextmenuoffen, w.Kontextmenuoffen)) anders.push_back(522);
  if (abgleich::angleichen(::kv::global::Zeichenfarbe, w.Zeichenfarbe)) anders.push_back(523);
  if (abgleich::angleichen(::kv::global::Zweitfarbe, w.Zweitfarbe)) anders.push_back(524);
  if (abgleich::angleichen(::kv::global::Zeichenstift, w.Zeichenstift)) anders.push_back(525);
  if (abgleich::angleichen(::kv::global::Zeichenlinienstil, w.Zeichenlinienstil)) anders.push_back(526);
  if (abgleich::angleichen(::kv::global::Zeichenzweifarbig, w.Zeichenzweifarbig)) anders.push_back(527);
  if (abgleich::angleichen(::kv::global::Stiftbreite, w.Stiftbreite)) anders.push_back(528);
  if (abgleich::angleichen(::kv::global::Stiftfarbe, w.Stiftfarbe)) anders.push_back(529);
  if (abgleich::angleichen(::kv::global::Normstiftschalter, w.Normstiftschalter)) anders.push_back(530);
  if (abgleich::angleichen(::kv::global::Stiftanzeige, w.Stiftanzeige)) anders.push_back(531);
  if (abgleich::angleichen(::kv::global::Schraffuranzeige, w.Schraffuranzeige)) anders.push_back(532);
  if (abgleich::angleichen(::kv::global::Transparenz, w.Transparenz)) anders.push_back(533);
  if (abgleich::angleichen(::kv::global::Editfarbe, w.Editfarbe)) anders.push_back(534);
  if (abgleich::angleichen(::kv::global::Schraffurpfad, w.Schraffurpfad)) anders.push_back(535);
  if (abgleich::angleichen(::kv::global::Schraffurkennung, w.Schraffurkennung)) anders.push_back(536);
  if (abgleich::angleichen(::kv::global::Blinkfarbe, w.Blinkfarbe)) anders.push_back(537);
  if (abgleich::angleichen(::kv::global::Editfarbedrucken, w.Editfarbedrucken)) anders.push_back(538);
  if (abgleich::angleichen(::kv::global::Farbeausgegraut, w.Farbeausgegraut)) anders.push_back(539);
  if (abgleich::angleichen(::kv::global::Farbehervorgehoben, w.Farbehervorgehoben)) anders.push_back(540);
  if (abgleich::angleichen(::kv::global::Fuellart, w.Fuellart)) anders.push_back(541);
  if (abgleich::angleichen(::kv::global::Fuellartmodus, w.Fuellartmodus)) anders.push_back(542);
  if (abgleich::angleichen(::kv::global::Hilfslinienfarbeerlaubt, w.Hilfslinienfarbeerlaubt)) anders.push_back(543);
  if (abgleich::angleichen(::kv::global::Linienmustercodes, w.Linienmustercodes)) anders.push_back(544);
  if (abgleich::angleichen(::kv::global::Linienmusternamen, w.Linienmusternamen)) anders.push_back(545);
  if (abgleich::angleichen(::kv::global::Linienstilanzeige, w.Linienstilanzeige)) anders.push_back(546);
  if (abgleich::angleichen(::kv::global::Linienstildaten, w.Linienstildaten)) anders.push_back(547);
  if (abgleich::angleichen(::kv::global::Linienstilflags, w.Linienstilflags)) anders.push_back(548);
  if (abgleich::angleichen(::kv::global::Massfarbe, w.Massfarbe)) anders.push_back(549);
  if (abgleich::angleichen(::kv::global::Masshintergrundfarbe, w.Masshintergrundfarbe)) anders.push_back(550);
  if (abgleich::angleichen(::kv::global::Palettenfarben, w.Palettenfarben)) anders.push_back(551);
  if (abgleich::angleichen(::kv::global::Schraffurmusteraktiv, w.Schraffurmusteraktiv)) anders.push_back(552);
  if (abgleich::angleichen(::kv::global::Texturanzeige, w.Texturanzeige)) anders.push_back(553);
  if (abgleich::angleichen(::kv::global::Texturdrehung, w.Texturdrehung)) anders.push_back(554);
  if (abgleich::angleichen(::kv::global::Texturgrenze, w.Texturgrenze)) anders.push_back(555);
  if (abgleich::angleichen(::kv::global::Texturpfad, w.Texturpfad)) anders.push_back(556);
  if (abgleich::angleichen(::kv::global::Texturskalierung, w.Texturskalierung)) anders.push_back(557);
  if (abgleich::angleichen(::kv::global::Neutexturskalierung, w.Neutexturskalierung)) anders.push_back(558);
  if (abgleich::angleichen(::kv::global::Transparenzvorhanden, w.Transparenzvorhanden)) anders.push_back(559);
  if (abgleich::angleichen(::kv::global::Zeichnungsschraffurpfad, w.Zeichnungsschraffurpfad)) anders.push_back(560);
  if (abgleich::angleichen(::kv::global::Stiftkombinationen, w.Stiftkombinationen)) anders.push_back(561);
  if (abgleich::angleichen(::kv::global::Schnellzugriffposition, w.Schnellzugriffposition)) anders.push_back(562);
  if (abgleich::angleichen(::kv::global::Wandstift, w.Wandstift)) anders.push_back(563);
  if (abgleich::angleichen(::kv::global::Tuerstift, w.Tuerstift)) anders.push_back(564);
  if (abgleich::angleichen(::kv::global::Fensterstift, w.Fensterstift)) anders.push_back(565);
  if (abgleich::angleichen(::kv::global::Nischenstift, w.Nischenstift)) anders.push_back(566);
  if (abgleich::angleichen(::kv::global::Daemmungstift, w.Daemmungstift)) anders.push_back(567);
  if (abgleich::angleichen(::kv::global::Bruestungsstift, w.Bruestungsstift)) anders.push_back(568);
  if (abgleich::angleichen(::kv::global::Tuerbogenstift, w.Tuerbogenstift)) anders.push_back(569);
  if (abgleich::angleichen(::kv::global::Wandstil, w.Wandstil)) anders.push_back(570);
  if (abgleich::angleichen(::kv::global::Nischenstil, w.Nischenstil)) anders.push_back(571);
  if (abgleich::angleichen(::kv::global::Tuerstil, w.Tuerstil)) anders.push_back(572);
  if (abgleich::angleichen(::kv::global::Fensterstil, w.Fensterstil)) anders.push_back(573);
  if (abgleich::angleichen(::kv::global::Hinweisstift, w.Hinweisstift)) anders.push_back(574);
  if (abgleich::angleichen(::kv::global::Hinweisstil, w.Hinweisstil)) anders.push_back(575);
  if (abgleich::angleichen(::kv::global::Hinweispfeil, w.Hinweispfeil)) anders.push_back(576);
  if (abgleich::angleichen(::kv::global::Bemassungsfarbe, w.Bemassungsfarbe)) anders.push_back(577);
  if (abgleich::angleichen(::kv::global::Primaerfarbesichtbar, w.Primaerfarbesichtbar)) anders.push_back(578);
  if (abgleich::angleichen(::kv::global::Sekundaerfarbesichtbar, w.Sekundaerfarbesichtbar)) anders.push_back(579);
  if (abgleich::angleichen(::kv::global::Farbfeldzustand, w.Farbfeldzustand)) anders.push_back(580);
  if (abgleich::angleichen(::kv::global::Fuellmodus, w.Fuellmodus)) anders.push_back(581);
  if (abgleich::angleichen(::kv::global::Symbolinfoname, w.Symbolinfoname)) anders.push_back(582);
  if (abgleich::angleichen(::kv::global::Maskenzuweisung, w.Maskenzuweisung)) anders.push_back(583);
  if (abgleich::angleichen(::kv::global::Stuecklistenauswahl, w.Stuecklistenauswahl)) anders.push_back(584);
  if (abgleich::angleichen(::kv::global::Textzeilenabstand, w.Textzeilenabstand)) anders.push_back(585);
  if (abgleich::angleichen(::kv::global::Editorzoom, w.Editorzoom)) anders.push_back(586);
  if (abgleich::angleichen(::kv::global::Textfarbe1, w.Textfarbe1)) anders.push_back(587);
  if (abgleich::angleichen(::kv::global::Textfarbe2, w.Textfarbe2)) anders.push_back(588);
  if (abgleich::angleichen(::kv::global::Textzeilenanzahl, w.Textzeilenanzahl)) anders.push_back(589);
  if (abgleich::angleichen(::kv::global::Textpixelhoehe, w.Textpixelhoehe)) anders.push_back(590);
  if (abgleich::angleichen(::kv::global::Textdrehung, w.Textdrehung)) anders.push_back(591);
  if (abgleich::angleichen(::kv::global::Messschrift, w.Messschrift)) anders.push_back(592);
  if (abgleich::angleichen(::kv::global::Texteditorabbruch, w.Texteditorabbruch)) anders.push_back(593);
  if (abgleich::angleichen(::kv::global::Texttiefe, w.Texttiefe)) anders.push_back(594);
  if (abgleich::angleichen(::kv::global::Texteffekt, w.Texteffekt)) anders.push_back(595);
  if (abgleich::angleichen(::kv::global::Textverlauf, w.Textverlauf)) anders.push_back(596);
  if (abgleich::angleichen(::kv::global::Infofolie, w.Infofolie)) anders.push_back(597);
  if (abgleich::angleichen(::kv::global::Editorzoomfaktor, w.Editorzoomfaktor)) anders.push_back(598);
  if (abgleich::angleichen(::kv::global::VerlaufHLS, w.VerlaufHLS)) anders.push_back(599);
  if (abgleich::angleichen(::kv::global::VerlaufGegenuhrzeigersinn, w.VerlaufGegenuhrzeigersinn)) anders.push_back(600);
  if (abgleich::angleichen(::kv::global::Farbkreisgegenuhrzeigersinn, w.Farbkreisgegenuhrzeigersinn)) anders.push_back(601);
  if (abgleich::angleichen(::kv::global::aktuellerTextwinkel, w.aktuellerTextwinkel)) anders.push_back(602);
  if (abgleich::angleichen(::kv::global::Koordinatenzeile1, w.Koordinatenzeile1)) anders.push_back(603);
  if (abgleich::angleichen(::kv::global::Koordinatenzeile2, w.Koordinatenzeile2)) anders.push_back(604);
  if (abgleich::angleichen(::kv::global::Kommentarbenutzer, w.Kommentarbenutzer)) anders.push_back(605);
  if (abgleich::angleichen(::kv::global::Kommentarkuerzel, w.Kommentarkuerzel)) anders.push_back(606);
  if (abgleich::angleichen(::kv::global::Kommentarzeile, w.Kommentarzeile)) anders.push_back(607);
  if (abgleich::angleichen(::kv::global::Kommentarbenutzertabelle, w.Kommentarbenutzertabelle)) anders.push_back(608);
  if (abgleich::angleichen(::kv::global::Pfeilaktiviert, w.Pfeilaktiviert)) anders.push_back(609);
  if (abgleich::angleichen(::kv::global::Textfett, w.Textfett)) anders.push_back(610);
  if (abgleich::angleichen(::kv::global::Textkursiv, w.Textkursiv)) anders.push_back(611);
  if (abgleich::angleichen(::kv::global::Textunterstrichen, w.Textunterstrichen)) anders.push_back(612);
  if (abgleich::angleichen(::kv::global::Textdurchgestrichen, w.Textdurchgestrichen)) anders.push_back(613);
  if (abgleich::angleichen(::kv::global::Texthochgestellt, w.Texthochgestellt)) anders.push_back(614);
  if (abgleich::angleichen(::kv::global::Texttiefgestellt, w.Texttiefgestellt)) anders.push_back(615);
  if (abgleich::angleichen(::kv::global::Texthinterlegt, w.Texthinterlegt)) anders.push_back(616);
  if (abgleich::angleichen(::kv::global::Textundokopie, w.Textundokopie)) anders.push_back(617);
  if (abgleich::angleichen(::kv::global::Funktionscode, w.Funktionscode)) anders.push_back(618);
  if (abgleich::angleichen(::kv::global::Klick1, w.Klick1)) anders.push_back(619);
  if (abgleich::angleichen(::kv::global::Klick2, w.Klick2)) anders.push_back(620);
  if (abgleich::angleichen(::kv::global::Klick3, w.Klick3)) anders.push_back(621);
  if (abgleich::angleichen(::kv::global::Klick4, w.Klick4)) anders.push_back(622);
  if (abgleich::angleichen(::kv::global::Klick5, w.Klick5)) anders.push_back(623);
  if (abgleich::angleichen(::kv::global::Punkt1x, w.Punkt1x)) anders.push_back(624);
  if (abgleich::angleichen(::kv::global::Punkt1y, w.Punkt1y)) anders.push_back(625);
  if (abgleich::angleichen(::kv::global::Punkt2x, w.Punkt2x)) anders.push_back(626);
  if (abgleich::angleichen(::kv::global::Punkt2y, w.Punkt2y)) anders.push_back(627);
  if (abgleich::angleichen(::kv::global::Punkt3x, w.Punkt3x)) anders.push_back(628);
  if (abgleich::angleichen(::kv::global::Punkt3y, w.Punkt3y)) anders.push_back(629);
  if (abgleich::angleichen(::kv::global::Punkt4x, w.Punkt4x)) anders.push_back(630);
  if (abgleich::angleichen(::kv::global::Punkt4y, w.Punkt4y)) anders.push_back(631);
  if (abgleich::angleichen(::kv::global::Ankerx, w.Ankerx)) anders.push_back(632);
  if (abgleich::angleichen(::kv::global::Ankery, w.Ankery)) anders.push_back(633);
  if (abgleich::angleichen(::kv::global::Deltax, w.Deltax)) anders.push_back(634);
  if (abgleich::angleichen(::kv::global::Deltay, w.Deltay)) anders.push_back(635);
  if (abgleich::angleichen(::kv::global::Abstand, w.Abstand)) anders.push_back(636);
  if (abgleich::angleichen(::kv::global::Kreismittex, w.Kreismittex)) anders.push_back(637);
  if (abgleich::angleichen(::kv::global::Kreismittey, w.Kreismittey)) anders.push_back(638);
  if (abgleich::angleichen(::kv::global::Eingabepunktx, w.Eingabepunktx)) anders.push_back(639);
  if (abgleich::angleichen(::kv::global::Eingabepunkty, w.Eingabepunkty)) anders.push_back(640);
  if (abgleich::angleichen(::kv::global::Punktfest, w.Punktfest)) anders.push_back(641);
  if (abgleich::angleichen(::kv::global::Punktfixiert, w.Punktfixiert)) anders.push_back(642);
  if (abgleich::angleichen(::kv::global::Tastaturklick, w.Tastaturklick)) anders.push_back(643);
  if (abgleich::angleichen(::kv::global::Gummibandaktiv, w.Gummibandaktiv)) anders.push_back(644);
  if (abgleich::angleichen(::kv::global::Cursorbegrenzung, w.Cursorbegrenzung)) anders.push_back(645);
  if (abgleich::angleichen(::kv::global::Cursorposition, w.Cursorposition)) anders.push_back(646);
  if (abgleich::angleichen(::kv::global::Cursorrahmen, w.Cursorrahmen)) anders.push_back(647);
  if (abgleich::angleichen(::kv::global::Strgtaste, w.Strgtaste)) anders.push_back(648);
  if (abgleich::angleichen(::kv::global::Umschalttaste, w.Umschalttaste)) anders.push_back(649);
  if (abgleich::angleichen(::kv::global::Makropfad, w.Makropfad)) anders.push_back(650);
  if (abgleich::angleichen(::kv::global::Eingabetext, w.Eingabetext)) anders.push_back(651);
  if (abgleich::angleichen(::kv::global::Alttaste, w.Alttaste)) anders.push_back(652);
  if (abgleich::angleichen(::kv::global::Einfuegebezug, w.Einfuegebezug)) anders.push_back(653);
  if (abgleich::angleichen(::kv::global::Einfuegenziehen, w.Einfuegenziehen)) anders.push_back(654);
  if (abgleich::angleichen(::kv::global::Einfuegepunktx, w.Einfuegepunktx)) anders.push_back(655);
  if (abgleich::angleichen(::kv::global::Einfuegepunkty, w.Einfuegepunkty)) anders.push_back(656);
  if (abgleich::angleichen(::kv::global::Fadenkreuzan, w.Fadenkreuzan)) anders.push_back(657);
  if (abgleich::angleichen(::kv::global::Fadenkreuzfarbmodus, w.Fadenkreuzfarbmodus)) anders.push_back(658);
  if (abgleich::angleichen(::kv::global::Gruppeneinzelwahl, w.Gruppeneinzelwahl)) anders.push_back(659);
  if (abgleich::angleichen(::kv::global::Hilfspunkt1x, w.Hilfspunkt1x)) anders.push_back(660);
  if (abgleich::angleichen(::kv::global::Hilfspunkt1y, w.Hilfspunkt1y)) anders.push_back(661);
  if (abgleich::angleichen(::kv::global::Hilfspunkt2x, w.Hilfspunkt2x)) anders.push_back(662);
  if (abgleich::angleichen(::kv::global::Hilfspunkt2y, w.Hilfspunkt2y)) anders.push_back(663);
  if (abgleich::angleichen(::kv::global::Klickpunktanzeige, w.Klickpunktanzeige)) anders.push_back(664);
  if (abgleich::angleichen(::kv::global::Konstruktionswinkel, w.Konstruktionswinkel)) anders.push_back(665);
  if (abgleich::angleichen(::kv::global::Konstruktionsteilung, w.Konstruktionsteilung)) anders.push_back(666);
  if (abgleich::angleichen(::kv::global::Parallelabstand, w.Parallelabstand)) anders.push_back(667);
  if (abgleich::angleichen(::kv::global::Konzentrischabstand, w.Konzentrischabstand)) anders.push_back(668);
  if (abgleich::angleichen(::kv::global::Hilfslinienwinkel, w.Hilfslinienwinkel)) anders.push_back(669);
  if (abgleich::angleichen(::kv::global::Hilfslinienteilung, w.Hilfslinienteilung)) anders.push_back(670);
  if (abgleich::angleichen(::kv::global::Letzteswerkzeug, w.Letzteswerkzeug)) anders.push_back(671);
  if (abgleich::angleichen(::kv::global::Makrobefehlaktiv, w.Makrobefehlaktiv)) anders.push_back(672);
  if (abgleich::angleichen(::kv::global::Makroboxmodus, w.Makroboxmodus)) anders.push_back(673);
  if (abgleich::angleichen(::kv::global::Makrolinienmodus, w.Makrolinienmodus)) anders.push_back(674);
  if (abgleich::angleichen(::kv::global::Makrorahmenmodus, w.Makrorahmenmodus)) anders.push_back(675);
  if (abgleich::angleichen(::kv::global::Makrorechteckmodus, w.Makrorechteckmodus)) anders.push_back(676);
  if (abgleich::angleichen(::kv::global::Makrorechteck, w.Makrorechteck)) anders.push_back(677);
  if (abgleich::angleichen(::kv::global::Makrostill, w.Makrostill)) anders.push_back(678);
  if (abgleich::angleichen(::kv::global::Makrozeichenblock, w.Makrozeichenblock)) anders.push_back(679);
  if (abgleich::angleichen(::kv::global::Mausknopfwert, w.Mausknopfwert)) anders.push_back(680);
  if (abgleich::angleichen(::kv::global::Messziehen, w.Messziehen)) anders.push_back(681);
  if (abgleich::angleichen(::kv::global::Nachklickbewegt, w.Nachklickbewegt)) anders.push_back(682);
  if (abgleich::angleichen(::kv::global::Symbolziehen, w.Symbolziehen)) anders.push_back(683);
  if (abgleich::angleichen(::kv::global::Trefferanzahl, w.Trefferanzahl)) anders.push_back(684);
  if (abgleich::angleichen(::kv::global::Werkzeugauswahlanzahl, w.Werkzeugauswahlanzahl)) anders.push_back(685);
  if (abgleich::angleichen(::kv::global::Wiederholbewegung, w.Wiederholbewegung)) anders.push_back(686);
  if (abgleich::angleichen(::kv::global::Zahlfeldaktiv, w.Zahlfeldaktiv)) anders.push_back(687);
  if (abgleich::angleichen(::kv::global::Zahlfeldwerte, w.Zahlfeldwerte)) anders.push_back(688);
  if (abgleich::angleichen(::kv::global::aktuellesObjekt, w.aktuellesObjekt)) anders.push_back(689);
  if (abgleich::angleichen(::kv::global::zweitesObjekt, w.zweitesObjekt)) anders.push_back(690);
  if (abgleich::angleichen(::kv::global::Objektfarbe, w.Objektfarbe)) anders.push_back(691);
  if (abgleich::angleichen(::kv::global::fuellschalter, w.fuellschalter)) anders.push_back(692);
  if (abgleich::angleichen(::kv::global::Objektfuellfarbe, w.Objektfuellfarbe)) anders.push_back(693);
  if (abgleich::angleichen(::kv::global::Objektlinienstil, w.Objektlinienstil)) anders.push_back(694);
  if (abgleich::angleichen(::kv::global::Objektstift, w.Objektstift)) anders.push_back(695);
  if (abgleich::angleichen(::kv::global::Objektplanteil, w.Objektplanteil)) anders.push_back(696);
  if (abgleich::angleichen(::kv::global::Objektfolie, w.Objektfolie)) anders.push_back(697);
  if (abgleich::angleichen(::kv::global::Objektattribut1, w.Objektattribut1)) anders.push_back(698);
  if (abgleich::angleichen(::kv::global::Objektattribut2, w.Objektattribut2)) anders.push_back(699);
  if (abgleich::angleichen(::kv::global::Winkel1, w.Winkel1)) anders.push_back(700);
  if (abgleich::angleichen(::kv::global::Winkel2, w.Winkel2)) anders.push_back(701);
  if (abgleich::angleichen(::kv::global::Winkel3, w.Winkel3)) anders.push_back(702);
  if (abgleich::angleichen(::kv::global::Textzeilen, w.Textzeilen)) anders.push_back(703);
  if (abgleich::angleichen(::kv::global::Textformate, w.Textformate)) anders.push_back(704);
  if (abgleich::angleichen(::kv::global::Textobjekt, w.Textobjekt)) anders.push_back(705);
  if (abgleich::angleichen(::kv::global::Textgroesse, w.Textgroesse)) anders.push_back(706);
  if (abgleich::angleichen(::kv::global::Textattribut1, w.Textattribut1)) anders.push_back(707);
  if (abgleich::angleichen(::kv::global::Textattribut2, w.Textattribut2)) anders.push_back(708);
  if (abgleich::angleichen(::kv::global::Textattribut3, w.Textattribut3)) anders.push_back(709);
  if (abgleich::angleichen(::kv::global::Textprozent, w.Textprozent)) anders.push_back(710);
  if (abgleich::angleichen(::kv::global::Gruppenname, w.Gruppenname)) anders.push_back(711);
  if (abgleich::angleichen(::kv::global::neuerGruppenname, w.neuerGruppenname)) anders.push_back(712);
  if (abgleich::angleichen(::kv::global::Splinedefinition, w.Splinedefinition)) anders.push_back(713);
  if (abgleich::angleichen(::kv::global::Objektbearbeitung, w.Objektbearbeitung)) anders.push_back(714);
  if (abgleich::angleichen(::kv::global::Bitmapobjekt, w.Bitmapobjekt)) anders.push_back(715);
  if (abgleich::angleichen(::kv::global::Objektkennbyte, w.Objektkennbyte)) anders.push_back(716);
  if (abgleich::angleichen(::kv::global::Objektkennwert, w.Objektkennwert)) anders.push_back(717);
  if (abgleich::angleichen(::kv::global::Objektpunktnummer, w.Objektpunktnummer)) anders.push_back(718);
  if (abgleich::angleichen(::kv::global::objektpunktanzahl, w.objektpunktanzahl)) anders.push_back(719);
  if (abgleich::angleichen(::kv::global::Schraffurdrehung, w.Schraffurdrehung)) anders.push_back(720);
  if (abgleich::angleichen(::kv::global::Textausrichtung, w.Textausrichtung)) anders.push_back(721);
  if (abgleich::angleichen(::kv::global::Winkel4, w.Winkel4)) anders.push_back(722);
  if (abgleich::angleichen(::kv::global::Winkel5, w.Winkel5)) anders.push_back(723);
  if (abgleich::angleichen(::kv::global::Winkel6, w.Winkel6)) anders.push_back(724);
  if (abgleich::angleichen(::kv::global::Zeichenattribut1, w.Zeichenattribut1)) anders.push_back(725);
  if (abgleich::angleichen(::kv::global::Zeichenattribut2, w.Zeichenattribut2)) anders.push_back(726);
  if (abgleich::angleichen(::kv::global::Abstand2, w.Abstand2)) anders.push_back(727);
  if (abgleich::angleichen(::kv::global::Mausx, w.Mausx)) anders.push_back(728);
  if (abgleich::angleichen(::kv::global::Mausy, w.Mausy)) anders.push_back(729);
  if (abgleich::angleichen(::kv::global::Linienanfang, w.Linienanfang)) anders.push_back(730);
  if (abgleich::angleichen(::kv::global::Linienende, w.Linienende)) anders.push_back(731);
  if (abgleich::angleichen(::kv::global::Fasenlaenge, w.Fasenlaenge)) anders.push_back(732);
  if (abgleich::angleichen(::kv::global::Konstruktionsabstand, w.Konstruktionsabstand)) anders.push_back(733);
  if (abgleich::angleichen(::kv::global::Konstruktionsabstand2, w.Konstruktionsabstand2)) anders.push_back(734);
  if (abgleich::angleichen(::kv::global::Linearanzahl, w.Linearanzahl)) anders.push_back(735);
  if (abgleich::angleichen(::kv::global::Linearabstandx, w.Linearabstandx)) anders.push_back(736);
  if (abgleich::angleichen(::kv::global::Linearabstandy, w.Linearabstandy)) anders.push_back(737);
  if (abgleich::angleichen(::kv::global::Matrixanzahlx, w.Matrixanzahlx)) anders.push_back(738);
  if (abgleich::angleichen(::kv::global::Matrixanzahly, w.Matrixanzahly)) anders.push_back(739);
  if (abgleich::angleichen(::kv::global::Matrixabstandx, w.Matrixabstandx)) anders.push_back(740);
  if (abgleich::angleichen(::kv::global::Matrixabstandy, w.Matrixabstandy)) anders.push_back(741);
  if (abgleich::angleichen(::kv::global::Radialanzahl, w.Radialanzahl)) anders.push_back(742);
  if (abgleich::angleichen(::kv::global::Radialwinkel, w.Radialwinkel)) anders.push_back(743);
  if (abgleich::angleichen(::kv::global::Vorpunktx, w.Vorpunktx)) anders.push_back(744);
  if (abgleich::angleichen(::kv::global::Vorpunkty, w.Vorpunkty)) anders.push_back(745);
  if (abgleich::angleichen(::kv::global::Abbruchlaeuft, w.Abbruchlaeuft)) anders.push_back(746);
  if (abgleich::angleichen(::kv::global::Eckenzahl, w.Eckenzahl)) anders.push_back(747);
  if (abgleich::angleichen(::kv::global::Flaechensplinedefinition, w.Flaechensplinedefinition)) anders.push_back(748);
  if (abgleich::angleichen(::kv::global::Splineart, w.Splineart)) anders.push_back(749);
  if (abgleich::angleichen(::kv::global::Hilfsgeraden, w.Hilfsgeraden)) anders.push_back(750);
  if (abgleich::angleichen(::kv::global::Mehrfachlinienmodus, w.Mehrfachlinienmodus)) anders.push_back(751);
  if (abgleich::angleichen(::kv::global::Mehrfachgeschlossen, w.Mehrfachgeschlossen)) anders.push_back(752);
  if (abgleich::angleichen(::kv::global::Mehrfachdarstellen, w.Mehrfachdarstellen)) anders.push_back(753);
  if (abgleich::angleichen(::kv::global::Mehrfachabstand, w.Mehrfachabstand)) anders.push_back(754);
  if (abgleich::angleichen(::kv::global::Mehrfachstift, w.Mehrfachstift)) anders.push_back(755);
  if (abgleich::angleichen(::kv::global::Mehrfachstil, w.Mehrfachstil)) anders.push_back(756);
  if (abgleich::angleichen(::kv::global::Mehrfachfarbe, w.Mehrfachfarbe)) anders.push_back(757);
  if (abgleich::angleichen(::kv::global::Mehrfachanfangx, w.Mehrfachanfangx)) anders.push_back(758);
  if (abgleich::angleichen(::kv::global::Mehrfachanfangy, w.Mehrfachanfangy)) anders.push_back(759);
  if (abgleich::angleichen(::kv::global::Hilfslinienstil, w.Hilfslinienstil)) anders.push_back(760);
  if (abgleich::angleichen(::kv::global::Hilfslinienfarbe, w.Hilfslinienfarbe)) anders.push_back(761);
  if (abgleich::angleichen(::kv::global::Rastermitdrehen, w.Rastermitdrehen)) anders.push_back(762);
  if (abgleich::angleichen(::kv::global::Makroloeschen, w.Makroloeschen)) anders.push_back(763);
  if (abgleich::angleichen(::kv::global::Makroverschiebebezug, w.Makroverschiebebezug)) anders.push_back(764);
  if (abgleich::angleichen(::kv::global::Makrobezugspunktx, w.Makrobezugspunktx)) anders.push_back(765);
  if (abgleich::angleichen(::kv::global::Makrobezugspunkty, w.Makrobezugspunkty)) anders.push_back(766);
  if (abgleich::angleichen(::kv::global::Cursorliniewaehlen, w.Cursorliniewaehlen)) anders.push_back(767);
  if (abgleich::angleichen(::kv::global::Cursorbogenwaehlen, w.Cursorbogenwaehlen)) anders.push_back(768);
  if (abgleich::angleichen(::kv::global::Cursorgruppewaehlen, w.Cursorgruppewaehlen)) anders.push_back(769);
  if (abgleich::angleichen(::kv::global::Cursorergebnis, w.Cursorergebnis)) anders.push_back(770);
  if (abgleich::angleichen(::kv::global::Cursorobjekt, w.Cursorobjekt)) anders.push_back(771);
  if (abgleich::angleichen(::kv::global::Mauerseite, w.Mauerseite)) anders.push_back(772);
  if (abgleich::angleichen(::kv::global::Trimmvariante, w.Trimmvariante)) anders.push_back(773);
  if (abgleich::angleichen(::kv::global::Kreistrimmvariante, w.Kreistrimmvariante)) anders.push_back(774);
  if (abgleich::angleichen(::kv::global::Abrundvariante, w.Abrundvariante)) anders.push_back(775);
  if (abgleich::angleichen(::kv::global::Fasenvariante, w.Fasenvariante)) anders.push_back(776);
  if (abgleich::angleichen(::kv::global::Mehrfachtrimmen, w.Mehrfachtrimmen)) anders.push_back(777);
  if (abgleich::angleichen(::kv::global::Trimmliste, w.Trimmliste)) anders.push_back(778);
  if (abgleich::angleichen(::kv::global::Lochecke, w.Lochecke)) anders.push_back(779);
  if (abgleich::angleichen(::kv::global::Lochpunktanzahl, w.Lochpunktanzahl)) anders.push_back(780);
  if (abgleich::angleichen(::kv::global::Lochpunktx, w.Lochpunktx)) anders.push_back(781);
  if (abgleich::angleichen(::kv::global::Lochpunkty, w.Lochpunkty)) anders.push_back(782);
  if (abgleich::angleichen(::kv::global::Zoomart, w.Zoomart)) anders.push_back(783);
  if (abgleich::angleichen(::kv::global::Zoomstart, w.Zoomstart)) anders.push_back(784);
  if (abgleich::angleichen(::kv::global::Ursprungstart, w.Ursprungstart)) anders.push_back(785);
  if (abgleich::angleichen(::kv::global::Flaechenmessart, w.Flaechenmessart)) anders.push_back(786);
  if (abgleich::angleichen(::kv::global::Breitenfaktor, w.Breitenfaktor)) anders.push_back(787);
  if (abgleich::angleichen(::kv::global::Makrowartet, w.Makrowartet)) anders.push_back(788);
  if (abgleich::angleichen(::kv::global::gesicherterMakropfad, w.gesicherterMakropfad)) anders.push_back(789);
  if (abgleich::angleichen(::kv::global::Makrodialogaktiv, w.Makrodialogaktiv)) anders.push_back(790);
  if (abgleich::angleichen(::kv::global::Messwinkel1, w.Messwinkel1)) anders.push_back(791);
  if (abgleich::angleichen(::kv::global::Messwinkel2, w.Messwinkel2)) anders.push_back(792);
  if (abgleich::angleichen(::kv::global::Messwinkel3, w.Messwinkel3)) anders.push_back(793);
  if (abgleich::angleichen(::kv::global::Textbreite, w.Textbreite)) anders.push_back(794);
  if (abgleich::angleichen(::kv::global::Texthoehe, w.Texthoehe)) anders.push_back(795);
  if (abgleich::angleichen(::kv::global::Letztetextbreite, w.Letztetextbreite)) anders.push_back(796);
  if (abgleich::angleichen(::kv::global::Letztetexthoehe, w.Letztetexthoehe)) anders.push_back(797);
  if (abgleich::angleichen(::kv::global::Hilfslinienflag, w.Hilfslinienflag)) anders.push_back(798);
  if (abgleich::angleichen(::kv::global::Winkelaktualisierung, w.Winkelaktualisierung)) anders.push_back(799);
  return anders;
}

std::vector<int> Globalstand::vergleichen() const {
  const Werte& w = *werte_;
  std::vector<int> anders;
  if (!abgleich::gleich(::kv::global::Bildursprungz, w.Bildursprungz)) anders.push_back(0);
  if (!abgleich::gleich(::kv::global::Zoomfaktor, w.Zoomfaktor)) anders.push_back(1);
  if (!abgleich::gleich(::kv::global::Bildursprungx, w.Bildursprungx)) anders.push_back(2);
  if (!abgleich::gleich(::kv::global::Bildursprungy, w.Bildursprungy)) anders.push_back(3);
  if (!abgleich::gleich(::kv::global::Massstab, w.Massstab)) anders.push_back(4);
  if (!abgleich::gleich(::kv::global::Einheitenfaktor, w.Einheitenfaktor)) anders.push_back(5);
  if (!abgleich::gleich(::kv::global::Einheitentext, w.Einheitentext)) anders.push_back(6);
  if (!abgleich::gleich(::kv::global::Masseinheit, w.Masseinheit)) anders.push_back(7);
  if (!abgleich::gleich(::kv::global::Bezugspunktx, w.Bezugspunktx)) anders.push_back(8);
  if (!abgleich::gleich(::kv::global::Bezugspunkty, w.Bezugspunkty)) anders.push_back(9);
  if (!abgleich::gleich(::kv::global::Bezugspunktvorgabex, w.Bezugspunktvorgabex)) anders.push_back(10);
  if (!abgleich::gleich(::kv::global::Bezugspunktvorgabey, w.Bezugspunktvorgabey)) anders.push_back(11);
  if (!abgleich::gleich(::kv::global::Koordinatenwinkel, w.Koordinatenwinkel)) anders.push_back(12);
  if (!abgleich::gleich(::kv::global::Rasterwinkel, w.Rasterwinkel)) anders.push_back(13);
  if (!abgleich::gleich(::kv::global::Zeichnungsbreite, w.Zeichnungsbreite)) anders.push_back(14);
  if (!abgleich::gleich(::kv::global::Zeichnungshoehe, w.Zeichnungshoehe)) anders.push_back(15);
  if (!abgleich::gleich(::kv::global::Blattanzahl, w.Blattanzahl)) anders.push_back(16);
  if (!abgleich::gleich(::kv::global::aktuellesBlatt, w.aktuellesBlatt)) anders.push_back(17);
  if (!abgleich::gleich(::kv::global::Blattdaten, w.Blattdaten)) anders.push_back(18);
  if (!abgleich::gleich(::kv::global::Blattx, w.Blattx)) anders.push_back(19);
  if (!abgleich::gleich(::kv::global::Blatty, w.Blatty)) anders.push_back(20);
  if (!abgleich::gleich(::kv::global::Blattbreite, w.Blattbreite)) anders.push_back(21);
  if (!abgleich::gleich(::kv::global::Blatthoehe, w.Blatthoehe)) anders.push_back(22);
  if (!abgleich::gleich(::kv::global::Blattname, w.Blattname)) anders.push_back(23);
  if (!abgleich::gleich(::kv::global::Heftrandlinks, w.Heftrandlinks)) anders.push_back(24);
  if (!abgleich::gleich(::kv::global::Layoutansicht, w.Layoutansicht)) anders.push_back(25);
  if (!abgleich::gleich(::kv::global::Rahmensichtbar, w.Rahmensichtbar)) anders.push_back(26);
  if (!abgleich::gleich(::kv::global::Punktmarkensichtbar, w.Punktmarkensichtbar)) anders.push_back(27);
  if (!abgleich::gleich(::kv::global::Ansichtenausgabe, w.Ansichtenausgabe)) anders.push_back(28);
  if (!abgleich::gleich(::kv::global::Blattrandanzeige, w.Blattrandanzeige)) anders.push_back(29);
  if (!abgleich::gleich(::kv::global::Allesichtbarmodus, w.Allesichtbarmodus)) anders.push_back(30);
  if (!abgleich::gleich(::kv::global::Abrundungsradius, w.Abrundungsradius)) anders.push_back(31);
  if (!abgleich::gleich(::kv::global::Anfangspunktx, w.Anfangspunktx)) anders.push_back(32);
  if (!abgleich::gleich(::kv::global::Anfangspunkty, w.Anfangspunkty)) anders.push_back(33);
  if (!abgleich::gleich(::kv::global::Ansichtwirdgesetzt, w.Ansichtwirdgesetzt)) anders.push_back(34);
  if (!abgleich::gleich(::kv::global::Ausgabezoom, w.Ausgabezoom)) anders.push_back(35);
  if (!abgleich::gleich(::kv::global::Auswahlbehalten, w.Auswahlbehalten)) anders.push_back(36);
  if (!abgleich::gleich(::kv::global::Blattausdruckerseite, w.Blattausdruckerseite)) anders.push_back(37);
  if (!abgleich::gleich(::kv::global::Blattrandmodus, w.Blattrandmodus)) anders.push_back(38);
  if (!abgleich::gleich(::kv::global::Fensterbreite, w.Fensterbreite)) anders.push_back(39);
  if (!abgleich::gleich(::kv::global::Linealanzeige, w.Linealanzeige)) anders.push_back(40);
  if (!abgleich::gleich(::kv::global::Linealfeinteilung, w.Linealfeinteilung)) anders.push_back(41);
  if (!abgleich::gleich(::kv::global::Linealmittelteilung, w.Linealmittelteilung)) anders.push_back(42);
  if (!abgleich::gleich(::kv::global::Linealhauptteilung, w.Linealhauptteilung)) anders.push_back(43);
  if (!abgleich::gleich(::kv::global::Linealmassstab, w.Linealmassstab)) anders.push_back(44);
  if (!abgleich::gleich(::kv::global::PDFoptimieren, w.PDFoptimieren)) anders.push_back(45);
  if (!abgleich::gleich(::kv::global::Rasterabstandx, w.Rasterabstandx)) anders.push_back(46);
  if (!abgleich::gleich(::kv::global::Rasterabstandy, w.Rasterabstandy)) anders.push_back(47);
  if (!abgleich::gleich(::kv::global::Rasteranzeige, w.Rasteranzeige)) anders.push_back(48);
  if (!abgleich::gleich(::kv::global::Rasterfest, w.Rasterfest)) anders.push_back(49);
  if (!abgleich::gleich(::kv::global::Seitenstossmarken, w.Seitenstossmarken)) anders.push_back(50);
  if (!abgleich::gleich(::kv::global::vorherigerUrsprungx, w.vorherigerUrsprungx)) anders.push_back(51);
  if (!abgleich::gleich(::kv::global::vorherigerUrsprungy, w.vorherigerUrsprungy)) anders.push_back(52);
  if (!abgleich::gleich(::kv::global::vorherigerZoomfaktor, w.vorherigerZoomfaktor)) anders.push_back(53);
  if (!abgleich::gleich(::kv::global::Blattoptionenmodus, w.Blattoptionenmodus)) anders.push_back(54);
  if (!abgleich::gleich(::kv::global::Blattvomdrucker, w.Blattvomdrucker)) anders.push_back(55);
  if (!abgleich::gleich(::kv::global::Blattseitenverhaeltnis, w.Blattseitenverhaeltnis)) anders.push_back(56);
  if (!abgleich::gleich(::kv::global::Linienanzeige, w.Linienanzeige)) anders.push_back(57);
  if (!abgleich::gleich(::kv::global::Flaechenanzeige, w.Flaechenanzeige)) anders.push_back(58);
  if (!abgleich::gleich(::kv::global::Textanzeige, w.Textanzeige)) anders.push_back(59);
  if (!abgleich::gleich(::kv::global::Bitmapanzeige, w.Bitmapanzeige)) anders.push_back(60);
  if (!abgleich::gleich(::kv::global::Verlaufanzeige, w.Verlaufanzeige)) anders.push_back(61);
  if (!abgleich::gleich(::kv::global::Hilfslinienanzeige, w.Hilfslinienanzeige)) anders.push_back(62);
  if (!abgleich::gleich(::kv::global::Markerpunktanzeige, w.Markerpunktanzeige)) anders.push_back(63);
  if (!abgleich::gleich(::kv::global::Kommentaranzeige, w.Kommentaranzeige)) anders.push_back(64);
  if (!abgleich::gleich(::kv::global::Platzhalteranzeige, w.Platzhalteranzeige)) anders.push_back(65);
  if (!abgleich::gleich(::kv::global::Polygonanzeige, w.Polygonanzeige)) anders.push_back(66);
  if (!abgleich::gleich(::kv::global::Symbolanzeige, w.Symbolanzeige)) anders.push_back(67);
  if (!abgleich::gleich(::kv::global::Markierfarbmodus, w.Markierfarbmodus)) anders.push_back(68);
  if (!abgleich::gleich(::kv::global::Markierungunterdrueckt, w.Markierungunterdrueckt)) anders.push_back(69);
  if (!abgleich::gleich(::kv::global::Blinkphase, w.Blinkphase)) anders.push_back(70);
  if (!abgleich::gleich(::kv::global::Rahmenanzeige, w.Rahmenanzeige)) anders.push_back(71);
  if (!abgleich::gleich(::kv::global::AufgezogenerRahmen, w.AufgezogenerRahmen)) anders.push_back(72);
  if (!abgleich::gleich(::kv::global::Beschleunigteanzeige, w.Beschleunigteanzeige)) anders.push_back(73);
  if (!abgleich::gleich(::kv::global::Bildaufbauzeitanzeige, w.Bildaufbauzeitanzeige)) anders.push_back(74);
  if (!abgleich::gleich(::kv::global::Blinkstopp, w.Blinkstopp)) anders.push_back(75);
  if (!abgleich::gleich(::kv::global::Blinkzeichnen, w.Blinkzeichnen)) anders.push_back(76);
  if (!abgleich::gleich(::kv::global::Groessenangaben, w.Groessenangaben)) anders.push_back(77);
  if (!abgleich::gleich(::kv::global::Koordinatenanzeige, w.Koordinatenanzeige)) anders.push_back(78);
  if (!abgleich::gleich(::kv::global::Mittelpunktmarkierung, w.Mittelpunktmarkierung)) anders.push_back(79);
  if (!abgleich::gleich(::kv::global::Nullpunktanzeige, w.Nullpunktanzeige)) anders.push_back(80);
  if (!abgleich::gleich(::kv::global::Randanzeige, w.Randanzeige)) anders.push_back(81);
  if (!abgleich::gleich(::kv::global::Rahmengezeichnet, w.Rahmengezeichnet)) anders.push_back(82);
  if (!abgleich::gleich(::kv::global::Rahmenohnehilfsgeraden, w.Rahmenohnehilfsgeraden)) anders.push_back(83);
  if (!abgleich::gleich(::kv::global::Zeichenfarbmodus, w.Zeichenfarbmodus)) anders.push_back(84);
  if (!abgleich::gleich(::kv::global::Markierungaktiv, w.Markierungaktiv)) anders.push_back(85);
  if (!abgleich::gleich(::kv::global::Markiertanzahl, w.Markiertanzahl)) anders.push_back(86);
  if (!abgleich::gleich(::kv::global::Markiertgruppen, w.Markiertgruppen)) anders.push_back(87);
  if (!abgleich::gleich(::kv::global::Markiertflaeche, w.Markiertflaeche)) anders.push_back(88);
  if (!abgleich::gleich(::kv::global::Markiertschraffur, w.Markiertschraffur)) anders.push_back(89);
  if (!abgleich::gleich(::kv::global::Markiertverlauf, w.Markiertverlauf)) anders.push_back(90);
  if (!abgleich::gleich(::kv::global::Nurproportional, w.Nurproportional)) anders.push_back(91);
  if (!abgleich::gleich(::kv::global::Drehsperre, w.Drehsperre)) anders.push_back(92);
  if (!abgleich::gleich(::kv::global::Transformsperre, w.Transformsperre)) anders.push_back(93);
  if (!abgleich::gleich(::kv::global::Markierungdrucken, w.Markierungdrucken)) anders.push_back(94);
  if (!abgleich::gleich(::kv::global::Auswahlaktivefolie, w.Auswahlaktivefolie)) anders.push_back(95);
  if (!abgleich::gleich(::kv::global::Auswahlsichtbareebenen, w.Auswahlsichtbareebenen)) anders.push_back(96);
  if (!abgleich::gleich(::kv::global::Auswahlsichtbarefolien, w.Auswahlsichtbarefolien)) anders.push_back(97);
  if (!abgleich::gleich(::kv::global::Auswahlbereichausnahme, w.Auswahlbereichausnahme)) anders.push_back(98);
  if (!abgleich::gleich(::kv::global::Polygonauswahlerweitern, w.Polygonauswahlerweitern)) anders.push_back(99);
  if (!abgleich::gleich(::kv::global::Teilverschieben, w.Teilverschieben)) anders.push_back(100);
  if (!abgleich::gleich(::kv::global::Bereichsfunktionen, w.Bereichsfunktionen)) anders.push_back(101);
  if (!abgleich::gleich(::kv::global::Hilfslinienverschiebbar, w.Hilfslinienverschiebbar)) anders.push_back(102);
  if (!abgleich::gleich(::kv::global::Unterebeneverschieben, w.Unterebeneverschieben)) anders.push_back(103);
  if (!abgleich::gleich(::kv::global::Klickpunktfarbmodus, w.Klickpunktfarbmodus)) anders.push_back(104);
  if (!abgleich::gleich(::kv::global::Optimierterbildaufbau, w.Optimierterbildaufbau)) anders.push_back(105);
  if (!abgleich::gleich(::kv::global::Fixierungaus, w.Fixierungaus)) anders.push_back(106);
  if (!abgleich::gleich(::kv::global::Zeigerauswahl, w.Zeigerauswahl)) anders.push_back(107);
  if (!abgleich::gleich(::kv::global::Auswahlunbeschraenkt, w.Auswahlunbeschraenkt)) anders.push_back(108);
  if (!abgleich::gleich(::kv::global::Filtergruppenname, w.Filtergruppenname)) anders.push_back(109);
  if (!abgleich::gleich(::kv::global::Aenderungswerkzeug, w.Aenderungswerkzeug)) anders.push_back(110);
  if (!abgleich::gleich(::kv::global::Konstruktionswerkzeug, w.Konstruktionswerkzeug)) anders.push_back(111);
  if (!abgleich::gleich(::kv::global::Textmarkiert, w.Textmarkiert)) anders.push_back(112);
  if (!abgleich::gleich(::kv::global::Metafilemarkiert, w.Metafilemarkiert)) anders.push_back(113);
  if (!abgleich::gleich(::kv::global::Bitmapeintrag, w.Bitmapeintrag)) anders.push_back(114);
  if (!abgleich::gleich(::kv::global::Griffpunkteaktiv, w.Griffpunkteaktiv)) anders.push_back(115);
  if (!abgleich::gleich(::kv::global::Markiertoberste, w.Markiertoberste)) anders.push_back(116);
  if (!abgleich::gleich(::kv::global::Einzelgruppe, w.Einzelgruppe)) anders.push_back(117);
  if (!abgleich::gleich(::kv::global::Rahmenvorschauverschieben, w.Rahmenvorschauverschieben)) anders.push_back(118);
  if (!abgleich::gleich(::kv::global::Rahmenvorschaudrehen, w.Rahmenvorschaudrehen)) anders.push_back(119);
  if (!abgleich::gleich(::kv::global::Rahmenvorschauspiegeln, w.Rahmenvorschauspiegeln)) anders.push_back(120);
  if (!abgleich::gleich(::kv::global::Auswertungsvorschau, w.Auswertungsvorschau)) anders.push_back(121);
  if (!abgleich::gleich(::kv::global::Zweitrahmenlinks, w.Zweitrahmenlinks)) anders.push_back(122);
  if (!abgleich::gleich(::kv::global::Zweitrahmenunten, w.Zweitrahmenunten)) anders.push_back(123);
  if (!abgleich::gleich(::kv::global::Zweitrahmenrechts, w.Zweitrahmenrechts)) anders.push_back(124);
  if (!abgleich::gleich(::kv::global::Zweitrahmenoben, w.Zweitrahmenoben)) anders.push_back(125);
  if (!abgleich::gleich(::kv::global::Palettenwahl1, w.Palettenwahl1)) anders.push_back(126);
  if (!abgleich::gleich(::kv::global::Palettenwahl2, w.Palettenwahl2)) anders.push_back(127);
  if (!abgleich::gleich(::kv::global::Trefferabstand, w.Trefferabstand)) anders.push_back(128);
  if (!abgleich::gleich(::kv::global::Trefferliste, w.Trefferliste)) anders.push_back(129);
  if (!abgleich::gleich(::kv::global::Trefferposition, w.Trefferposition)) anders.push_back(130);
  if (!abgleich::gleich(::kv::global::Klickpunktx, w.Klickpunktx)) anders.push_back(131);
  if (!abgleich::gleich(::kv::global::Klickpunkty, w.Klickpunkty)) anders.push_back(132);
  if (!abgleich::gleich(::kv::global::Gruppenauswahltiefe, w.Gruppenauswahltiefe)) anders.push_back(133);
  if (!abgleich::gleich(::kv::global::Gruppeninnenauswahl, w.Gruppeninnenauswahl)) anders.push_back(134);
  if (!abgleich::gleich(::kv::global::Ablegeauswahl, w.Ablegeauswahl)) anders.push_back(135);
  if (!abgleich::gleich(::kv::global::Masstextrahmenx, w.Masstextrahmenx)) anders.push_back(136);
  if (!abgleich::gleich(::kv::global::Masstextrahmeny, w.Masstextrahmeny)) anders.push_back(137);
  if (!abgleich::gleich(::kv::global::Klickaktivierung, w.Klickaktivierung)) anders.push_back(138);
  if (!abgleich::gleich(::kv::global::Kreuzendaktiv, w.Kreuzendaktiv)) anders.push_back(139);
  if (!abgleich::gleich(::kv::global::Suchtoleranzaktiv, w.Suchtoleranzaktiv)) anders.push_back(140);
  if (!abgleich::gleich(::kv::global::Suchtoleranz, w.Suchtoleranz)) anders.push_back(141);
  if (!abgleich::gleich(::kv::global::Wandabstand, w.Wandabstand)) anders.push_back(142);
  if (!abgleich::gleich(::kv::global::Wandlaufzeit, w.Wandlaufzeit)) anders.push_back(143);
  if (!abgleich::gleich(::kv::global::Vektorbyte, w.Vektorbyte)) anders.push_back(144);
  if (!abgleich::gleich(::kv::global::Gruppengrenzenlauf, w.Gruppengrenzenlauf)) anders.push_back(145);
  if (!abgleich::gleich(::kv::global::Wandverschmelzung, w.Wandverschmelzung)) anders.push_back(146);
  if (!abgleich::gleich(::kv::global::Dvgimport, w.Dvgimport)) anders.push_back(147);
  if (!abgleich::gleich(::kv::global::Mbaimport, w.Mbaimport)) anders.push_back(148);
  if (!abgleich::gleich(::kv::global::Hilfslinienausnehmen, w.Hilfslinienausnehmen)) anders.push_back(149);
  if (!abgleich::gleich(::kv::global::Nachkommastellen, w.Nachkommastellen)) anders.push_back(150);
  if (!abgleich::gleich(::kv::global::Masszahlformat, w.Masszahlformat)) anders.push_back(151);
  if (!abgleich::gleich(::kv::global::Dezimalanzeige, w.Dezimalanzeige)) anders.push_back(152);
  if (!abgleich::gleich(::kv::global::Einheitanzeigen, w.Einheitanzeigen)) anders.push_back(153);
  if (!abgleich::gleich(::kv::global::Masszahlposition, w.Masszahlposition)) anders.push_back(154);
  if (!abgleich::gleich(::kv::global::Masszahlposition2, w.Masszahlposition2)) anders.push_back(155);
  if (!abgleich::gleich(::kv::global::Masstexthoehe, w.Masstexthoehe)) anders.push_back(156);
  if (!abgleich::gleich(::kv::global::Masstexthoehe2, w.Masstexthoehe2)) anders.push_back(157);
  if (!abgleich::gleich(::kv::global::Massschriftart, w.Massschriftart)) anders.push_back(158);
  if (!abgleich::gleich(::kv::global::Masstextstil, w.Masstextstil)) anders.push_back(159);
  if (!abgleich::gleich(::kv::global::Masslinienstil, w.Masslinienstil)) anders.push_back(160);
  if (!abgleich::gleich(::kv::global::Masspfeilart2, w.Masspfeilart2)) anders.push_back(161);
  if (!abgleich::gleich(::kv::global::Pfeilgroesse2, w.Pfeilgroesse2)) anders.push_back(162);
  if (!abgleich::gleich(::kv::global::Pfeilgefuellt, w.Pfeilgefuellt)) anders.push_back(163);
  if (!abgleich::gleich(::kv::global::Massstrichstaerke, w.Massstrichstaerke)) anders.push_back(164);
  if (!abgleich::gleich(::kv::global::Massstrichstaerke2, w.Massstrichstaerke2)) anders.push_back(165);
  if (!abgleich::gleich(::kv::global::Masslaenge1, w.Masslaenge1)) anders.push_back(166);
  if (!abgleich::gleich(::kv::global::Masslaenge2, w.Masslaenge2)) anders.push_back(167);
  if (!abgleich::gleich(::kv::global::Massymbolgroesse, w.Massymbolgroesse)) anders.push_back(168);
  if (!abgleich::gleich(::kv::global::Kotendarstellung, w.Kotendarstellung)) anders.push_back(169);
  if (!abgleich::gleich(::kv::global::Kotensymbolgroesse, w.Kotensymbolgroesse)) anders.push_back(170);
  if (!abgleich::gleich(::kv::global::Masstextpositionx, w.Masstextpositionx)) anders.push_back(171);
  if (!abgleich::gleich(::kv::global::Masstextpositiony, w.Masstextpositiony)) anders.push_back(172);
  if (!abgleich::gleich(::kv::global::Massdarstellungflag, w.Massdarstellungflag)) anders.push_back(173);
  if (!abgleich::gleich(::kv::global::Masszusatzflag, w.Masszusatzflag)) anders.push_back(174);
  if (!abgleich::gleich(::kv::global::Massversatz, w.Massversatz)) anders.push_back(175);
  if (!abgleich::gleich(::kv::global::Toleranzoben, w.Toleranzoben)) anders.push_back(176);
  if (!abgleich::gleich(::kv::global::Toleranzplusminus, w.Toleranzplusminus)) anders.push_back(177);
  if (!abgleich::gleich(::kv::global::Toleranznichthoch, w.Toleranznichthoch)) anders.push_back(178);
  if (!abgleich::gleich(::kv::global::Toleranztexthoehe2, w.Toleranztexthoehe2)) anders.push_back(179);
  if (!abgleich::gleich(::kv::global::Gradzeichen, w.Gradzeichen)) anders.push_back(180);
  if (!abgleich::gleich(::kv::global::ZeichenD, w.ZeichenD)) anders.push_back(181);
  if (!abgleich::gleich(::kv::global::ZeichenDurchmesser, w.ZeichenDurchmesser)) anders.push_back(182);
  if (!abgleich::gleich(::kv::global::ZeichenR, w.ZeichenR)) anders.push_back(183);
  if (!abgleich::gleich(::kv::global::Zeichentilde, w.Zeichentilde)) anders.push_back(184);
  if (!abgleich::gleich(::kv::global::Bemassungsanzeige, w.Bemassungsanzeige)) anders.push_back(185);
  if (!abgleich::gleich(::kv::global::Bemassungrohwert, w.Bemassungrohwert)) anders.push_back(186);
  if (!abgleich::gleich(::kv::global::Bemassungsmassstab, w.Bemassungsmassstab)) anders.push_back(187);
  if (!abgleich::gleich(::kv::global::Bemassungsprofildatei, w.Bemassungsprofildatei)) anders.push_back(188);
  if (!abgleich::gleich(::kv::global::Bemassungsprofilladen, w.Bemassungsprofilladen)) anders.push_back(189);
  if (!abgleich::gleich(::kv::global::Bezugsgroesse2, w.Bezugsgroesse2)) anders.push_back(190);
  if (!abgleich::gleich(::kv::global::Bezugsgroessenmodus, w.Bezugsgroessenmodus)) anders.push_back(191);
  if (!abgleich::gleich(::kv::global::Editiertebemassung, w.Editiertebemassung)) anders.push_back(192);
  if (!abgleich::gleich(::kv::global::Hilfslaenge2, w.Hilfslaenge2)) anders.push_back(193);
  if (!abgleich::gleich(::kv::global::Hilfsstift2, w.Hilfsstift2)) anders.push_back(194);
  if (!abgleich::gleich(::kv::global::Hilfsueberstand2, w.Hilfsueberstand2)) anders.push_back(195);
  if (!abgleich::gleich(::kv::global::Keinenullen2, w.Keinenullen2)) anders.push_back(196);
  if (!abgleich::gleich(::kv::global::Massschriftart2, w.Massschriftart2)) anders.push_back(197);
  if (!abgleich::gleich(::kv::global::Massstift2, w.Massstift2)) anders.push_back(198);
  if (!abgleich::gleich(::kv::global::Masstexteditiert, w.Masstexteditiert)) anders.push_back(199);
  if (!abgleich::gleich(::kv::global::Masstextvorhanden, w.Masstextvorhanden)) anders.push_back(200);
  if (!abgleich::gleich(::kv::global::Masstextgespeichert, w.Masstextgespeichert)) anders.push_back(201);
  if (!abgleich::gleich(::kv::global::Massueberstand2, w.Massueberstand2)) anders.push_back(202);
  if (!abgleich::gleich(::kv::global::Masslinienstil2, w.Masslinienstil2)) anders.push_back(203);
  if (!abgleich::gleich(::kv::global::Masswerttext, w.Masswerttext)) anders.push_back(204);
  if (!abgleich::gleich(::kv::global::Mehrfachmassabstand, w.Mehrfachmassabstand)) anders.push_back(205);
  if (!abgleich::gleich(::kv::global::Mehrfachmasszaehler, w.Mehrfachmasszaehler)) anders.push_back(206);
  if (!abgleich::gleich(::kv::global::Nachtext, w.Nachtext)) anders.push_back(207);
  if (!abgleich::gleich(::kv::global::Nachtext2, w.Nachtext2)) anders.push_back(208);
  if (!abgleich::gleich(::kv::global::Vortext, w.Vortext)) anders.push_back(209);
  if (!abgleich::gleich(::kv::global::Vortext2, w.Vortext2)) anders.push_back(210);
  if (!abgleich::gleich(::kv::global::Ohnemasslinie2, w.Ohnemasslinie2)) anders.push_back(211);
  if (!abgleich::gleich(::kv::global::Platzmangelrechts2, w.Platzmangelrechts2)) anders.push_back(212);
  if (!abgleich::gleich(::kv::global::Pfeilstift2, w.Pfeilstift2)) anders.push_back(213);
  if (!abgleich::gleich(::kv::global::Toleranzunten, w.Toleranzunten)) anders.push_back(214);
  if (!abgleich::gleich(::kv::global::Waagerechtemasszahl, w.Waagerechtemasszahl)) anders.push_back(215);
  if (!abgleich::gleich(::kv::global::ZeichenM, w.ZeichenM)) anders.push_back(216);
  if (!abgleich::gleich(::kv::global::Texthoehenmassstabsabhaengig, w.Texthoehenmassstabsabhaengig)) anders.push_back(217);
  if (!abgleich::gleich(::kv::global::Programmpfad, w.Programmpfad)) anders.push_back(218);
  if (!abgleich::gleich(::kv::global::Symbolgeladen, w.Symbolgeladen)) anders.push_back(219);
  if (!abgleich::gleich(::kv::global::Importmarkieren, w.Importmarkieren)) anders.push_back(220);
  if (!abgleich::gleich(::kv::global::Importmassstab, w.Importmassstab)) anders.push_back(221);
  if (!abgleich::gleich(::kv::global::Zwischenablageformat, w.Zwischenablageformat)) anders.push_back(222);
  if (!abgleich::gleich(::kv::global::Undotiefe, w.Undotiefe)) anders.push_back(223);
  if (!abgleich::gleich(::kv::global::Schriftdaten, w.Schriftdaten)) anders.push_back(224);
  if (!abgleich::gleich(::kv::global::Schrifthandle, w.Schrifthandle)) anders.push_back(225);
  if (!abgleich::gleich(::kv::global::Altschrifthandle, w.Altschrifthandle)) anders.push_back(226);
  if (!abgleich::gleich(::kv::global::Angepasstdrucken, w.Angepasstdrucken)) anders.push_back(227);
  if (!abgleich::gleich(::kv::global::Auswahldrucken, w.Auswahldrucken)) anders.push_back(228);
  if (!abgleich::gleich(::kv::global::Druckausgabe, w.Druckausgabe)) anders.push_back(229);
  if (!abgleich::gleich(::kv::global::Druckmeldungenaus, w.Druckmeldungenaus)) anders.push_back(230);
  if (!abgleich::gleich(::kv::global::Druckmethode, w.Druckmethode)) anders.push_back(231);
  if (!abgleich::gleich(::kv::global::Druckversatzx, w.Druckversatzx)) anders.push_back(232);
  if (!abgleich::gleich(::kv::global::Druckversatzy, w.Druckversatzy)) anders.push_back(233);
  if (!abgleich::gleich(::kv::global::KeineHilfslinien, w.KeineHilfslinien)) anders.push_back(234);
  if (!abgleich::gleich(::kv::global::KeineMarker, w.KeineMarker)) anders.push_back(235);
  if (!abgleich::gleich(::kv::global::Stretchdruck0, w.Stretchdruck0)) anders.push_back(236);
  if (!abgleich::gleich(::kv::global::Stretchdruck1, w.Stretchdruck1)) anders.push_back(237);
  if (!abgleich::gleich(::kv::global::Segmentgroesse, w.Segmentgroesse)) anders.push_back(238);
  if (!abgleich::gleich(::kv::global::Metafilezeichenflaeche, w.Metafilezeichenflaeche)) anders.push_back(239);
  if (!abgleich::gleich(::kv::global::Autosaveaktiv, w.Autosaveaktiv)) anders.push_back(240);
  if (!abgleich::gleich(::kv::global::Autosaveintervall, w.Autosaveintervall)) anders.push_back(241);
  if (!abgleich::gleich(::kv::global::Autosavestart, w.Autosavestart)) anders.push_back(242);
  if (!abgleich::gleich(::kv::global::Autosicherungsdatei, w.Autosicherungsdatei)) anders.push_back(243);
  if (!abgleich::gleich(::kv::global::Autosicherungsbackup, w.Autosicherungsbackup)) anders.push_back(244);
  if (!abgleich::gleich(::kv::global::Autosicherungloeschen, w.Autosicherungloeschen)) anders.push_back(245);
  if (!abgleich::gleich(::kv::global::Autostartmakro, w.Autostartmakro)) anders.push_back(246);
  if (!abgleich::gleich(::kv::global::Dateiliste, w.Dateiliste)) anders.push_back(247);
  if (!abgleich::gleich(::kv::global::Letzterzeichnungsordner, w.Letzterzeichnungsordner)) anders.push_back(248);
  if (!abgleich::gleich(::kv::global::Inipfad, w.Inipfad)) anders.push_back(249);
  if (!abgleich::gleich(::kv::global::Partnerpfad, w.Partnerpfad)) anders.push_back(250);
  if (!abgleich::gleich(::kv::global::Symbolpfad, w.Symbolpfad)) anders.push_back(251);
  if (!abgleich::gleich(::kv::global::Symbolinfopfad, w.Symbolinfopfad)) anders.push_back(252);
  if (!abgleich::gleich(::kv::global::Badsymbolpfad, w.Badsymbolpfad)) anders.push_back(253);
  if (!abgleich::gleich(::kv::global::Mehrfachlinienpfad, w.Mehrfachlinienpfad)) anders.push_back(254);
  if (!abgleich::gleich(::kv::global::Linienmusterdatei, w.Linienmusterdatei)) anders.push_back(255);
  if (!abgleich::gleich(::kv::global::Tempordner, w.Tempordner)) anders.push_back(256);
  if (!abgleich::gleich(::kv::global::Tempzeichnung, w.Tempzeichnung)) anders.push_back(257);
  if (!abgleich::gleich(::kv::global::Tempbmp, w.Tempbmp)) anders.push_back(258);
  if (!abgleich::gleich(::kv::global::Temppng, w.Temppng)) anders.push_back(259);
  if (!abgleich::gleich(::kv::global::Temptif, w.Temptif)) anders.push_back(260);
  if (!abgleich::gleich(::kv::global::Zwischenablagedatei, w.Zwischenablagedatei)) anders.push_back(261);
  if (!abgleich::gleich(::kv::global::Fremdzwischenablagedatei, w.Fremdzwischenablagedatei)) anders.push_back(262);
  if (!abgleich::gleich(::kv::global::Speichernabgebrochen, w.Speichernabgebrochen)) anders.push_back(263);
  if (!abgleich::gleich(::kv::global::Speicherzaehler, w.Speicherzaehler)) anders.push_back(264);
  if (!abgleich::gleich(::kv::global::Symboleinfuegepunkt, w.Symboleinfuegepunkt)) anders.push_back(265);
  if (!abgleich::gleich(::kv::global::Symbolplatzieren, w.Symbolplatzieren)) anders.push_back(266);
  if (!abgleich::gleich(::kv::global::Symbolwinkel, w.Symbolwinkel)) anders.push_back(267);
  if (!abgleich::gleich(::kv::global::Tuerbreite, w.Tuerbreite)) anders.push_back(268);
  if (!abgleich::gleich(::kv::global::Wandstaerke, w.Wandstaerke)) anders.push_back(269);
  if (!abgleich::gleich(::kv::global::Standardtexthoehe, w.Standardtexthoehe)) anders.push_back(270);
  if (!abgleich::gleich(::kv::global::Texthoehenwerte, w.Texthoehenwerte)) anders.push_back(271);
  if (!abgleich::gleich(::kv::global::Suchdurchmesser, w.Suchdurchmesser)) anders.push_back(272);
  if (!abgleich::gleich(::kv::global::Suchschrifthoehe, w.Suchschrifthoehe)) anders.push_back(273);
  if (!abgleich::gleich(::kv::global::Suchwinkel, w.Suchwinkel)) anders.push_back(274);
  if (!abgleich::gleich(::kv::global::Suchschriftart, w.Suchschriftart)) anders.push_back(275);
  if (!abgleich::gleich(::kv::global::Koordinatentextx, w.Koordinatentextx)) anders.push_back(276);
  if (!abgleich::gleich(::kv::global::Koordinatentexty, w.Koordinatentexty)) anders.push_back(277);
  if (!abgleich::gleich(::kv::global::Statusfeld3, w.Statusfeld3)) anders.push_back(278);
  if (!abgleich::gleich(::kv::global::Statusfeld4, w.Statusfeld4)) anders.push_back(279);
  if (!abgleich::gleich(::kv::global::Statusfeld5, w.Statusfeld5)) anders.push_back(280);
  if (!abgleich::gleich(::kv::global::Polygonx, w.Polygonx)) anders.push_back(281);
  if (!abgleich::gleich(::kv::global::Polygony, w.Polygony)) anders.push_back(282);
  if (!abgleich::gleich(::kv::global::Polygonpunktanzahl, w.Polygonpunktanzahl)) anders.push_back(283);
  if (!abgleich::gleich(::kv::global::Verlaufsflag1, w.Verlaufsflag1)) anders.push_back(284);
  if (!abgleich::gleich(::kv::global::Verlaufsflag2, w.Verlaufsflag2)) anders.push_back(285);
  if (!abgleich::gleich(::kv::global::Einstellungenschreiben, w.Einstellungenschreiben)) anders.push_back(286);
  if (!abgleich::gleich(::kv::global::ringspeichersperre, w.ringspeichersperre)) anders.push_back(287);
  if (!abgleich::gleich(::kv::global::Ziehposition, w.Ziehposition)) anders.push_back(288);
  if (!abgleich::gleich(::kv::global::Eingabeminimum, w.Eingabeminimum)) anders.push_back(289);
  if (!abgleich::gleich(::kv::global::Eingabemaximum, w.Eingabemaximum)) anders.push_back(290);
  if (!abgleich::gleich(::kv::global::Lasteinzugsdatei, w.Lasteinzugsdatei)) anders.push_back(291);
  if (!abgleich::gleich(::kv::global::Projektdatenerfasst, w.Projektdatenerfasst)) anders.push_back(292);
  if (!abgleich::gleich(::kv::global::aktuellesPlanteil, w.aktuellesPlanteil)) anders.push_back(293);
  if (!abgleich::gleich(::kv::global::aktuelleFolie, w.aktuelleFolie)) anders.push_back(294);
  if (!abgleich::gleich(::kv::global::Planteilname, w.Planteilname)) anders.push_back(295);
  if (!abgleich::gleich(::kv::global::Folienname, w.Folienname)) anders.push_back(296);
  if (!abgleich::gleich(::kv::global::Planteilfolie, w.Planteilfolie)) anders.push_back(297);
  if (!abgleich::gleich(::kv::global::Planteilmassstab, w.Planteilmassstab)) anders.push_back(298);
  if (!abgleich::gleich(::kv::global::Planteileinheit, w.Planteileinheit)) anders.push_back(299);
  if (!abgleich::gleich(::kv::global::Anzeigemodus, w.Anzeigemodus)) anders.push_back(300);
  if (!abgleich::gleich(::kv::global::Planteilauswahl, w.Planteilauswahl)) anders.push_back(301);
  if (!abgleich::gleich(::kv::global::Folienmodus, w.Folienmodus)) anders.push_back(302);
  if (!abgleich::gleich(::kv::global::Folienauswahl, w.Folienauswahl)) anders.push_back(303);
  if (!abgleich::gleich(::kv::global::Planteilschutz, w.Planteilschutz)) anders.push_back(304);
  if (!abgleich::gleich(::kv::global::Folienschutz, w.Folienschutz)) anders.push_back(305);
  if (!abgleich::gleich(::kv::global::Graustufenebenen, w.Graustufenebenen)) anders.push_back(306);
  if (!abgleich::gleich(::kv::global::Nurplanteil, w.Nurplanteil)) anders.push_back(307);
  if (!abgleich::gleich(::kv::global::AKPlanteil, w.AKPlanteil)) anders.push_back(308);
  if (!abgleich::gleich(::kv::global::BQPlanteil, w.BQPlanteil)) anders.push_back(309);
  if (!abgleich::gleich(::kv::global::DQPlanteil, w.DQPlanteil)) anders.push_back(310);
  if (!abgleich::gleich(::kv::global::FEPlanteil, w.FEPlanteil)) anders.push_back(311);
  if (!abgleich::gleich(::kv::global::FKPlanteil, w.FKPlanteil)) anders.push_back(312);
  if (!abgleich::gleich(::kv::global::HLPlanteil, w.HLPlanteil)) anders.push_back(313);
  if (!abgleich::gleich(::kv::global::LEPlanteil, w.LEPlanteil)) anders.push_back(314);
  if (!abgleich::gleich(::kv::global::SWPlanteil, w.SWPlanteil)) anders.push_back(315);
  if (!abgleich::gleich(::kv::global::Ebeneaktivierenbeiklick, w.Ebeneaktivierenbeiklick)) anders.push_back(316);
  if (!abgleich::gleich(::kv::global::Graustufenfolien, w.Graustufenfolien)) anders.push_back(317);
  if (!abgleich::gleich(::kv::global::Graustufenebenendruck, w.Graustufenebenendruck)) anders.push_back(318);
  if (!abgleich::gleich(::kv::global::Graustufenfoliendruck, w.Graustufenfoliendruck)) anders.push_back(319);
  if (!abgleich::gleich(::kv::global::Nurfolie, w.Nurfolie)) anders.push_back(320);
  if (!abgleich::gleich(::kv::global::Planteileinheitaktiv, w.Planteileinheitaktiv)) anders.push_back(321);
  if (!abgleich::gleich(::kv::global::Schutznichtzeichnen, w.Schutznichtzeichnen)) anders.push_back(322);
  if (!abgleich::gleich(::kv::global::Planteileingeklappt, w.Planteileingeklappt)) anders.push_back(323);
  if (!abgleich::gleich(::kv::global::Objekttransfermodus, w.Objekttransfermodus)) anders.push_back(324);
  if (!abgleich::gleich(::kv::global::Wandverschnittebene, w.Wandverschnittebene)) anders.push_back(325);
  if (!abgleich::gleich(::kv::global::Fangpunktx, w.Fangpunktx)) anders.push_back(326);
  if (!abgleich::gleich(::kv::global::Fangpunkty, w.Fangpunkty)) anders.push_back(327);
  if (!abgleich::gleich(::kv::global::Bezugslinie, w.Bezugslinie)) anders.push_back(328);
  if (!abgleich::gleich(::kv::global::Messpunktx, w.Messpunktx)) anders.push_back(329);
  if (!abgleich::gleich(::kv::global::Messpunkty, w.Messpunkty)) anders.push_back(330);
  if (!abgleich::gleich(::kv::global::Fangradius, w.Fangradius)) anders.push_back(331);
  if (!abgleich::gleich(::kv::global::Rahmenlinks, w.Rahmenlinks)) anders.push_back(332);
  if (!abgleich::gleich(::kv::global::Rahmenrechts, w.Rahmenrechts)) anders.push_back(333);
  if (!abgleich::gleich(::kv::global::Rahmenunten, w.Rahmenunten)) anders.push_back(334);
  if (!abgleich::gleich(::kv::global::Rahmenoben, w.Rahmenoben)) anders.push_back(335);
  if (!abgleich::gleich(::kv::global::Fangaktivefolie, w.Fangaktivefolie)) anders.push_back(336);
  if (!abgleich::gleich(::kv::global::Fangbeibewegung, w.Fangbeibewegung)) anders.push_back(337);
  if (!abgleich::gleich(::kv::global::Fangendpunkte, w.Fangendpunkte)) anders.push_back(338);
  if (!abgleich::gleich(::kv::global::Fangenaktiv, w.Fangenaktiv)) anders.push_back(339);
  if (!abgleich::gleich(::kv::global::Fangschnittliniekreis, w.Fangschnittliniekreis)) anders.push_back(340);
  if (!abgleich::gleich(::kv::global::Fangschnittlinielinie, w.Fangschnittlinielinie)) anders.push_back(341);
  if (!abgleich::gleich(::kv::global::Fangschnittliniepolygon, w.Fangschnittliniepolygon)) anders.push_back(342);
  if (!abgleich::gleich(::kv::global::Fangsichtbareebenen, w.Fangsichtbareebenen)) anders.push_back(343);
  if (!abgleich::gleich(::kv::global::Fangsichtbarefolien, w.Fangsichtbarefolien)) anders.push_back(344);
  if (!abgleich::gleich(::kv::global::Laengenraster, w.Laengenraster)) anders.push_back(345);
  if (!abgleich::gleich(::kv::global::Winkelrasteraktiv, w.Winkelrasteraktiv)) anders.push_back(346);
  if (!abgleich::gleich(::kv::global::Winkelrasterimmer, w.Winkelrasterimmer)) anders.push_back(347);
  if (!abgleich::gleich(::kv::global::Winkelrasterorthogonal, w.Winkelrasterorthogonal)) anders.push_back(348);
  if (!abgleich::gleich(::kv::global::Winkelrasterschritt, w.Winkelrasterschritt)) anders.push_back(349);
  if (!abgleich::gleich(::kv::global::Messpunkt3x, w.Messpunkt3x)) anders.push_back(350);
  if (!abgleich::gleich(::kv::global::Messpunkt3y, w.Messpunkt3y)) anders.push_back(351);
  if (!abgleich::gleich(::kv::global::Messpunkt4x, w.Messpunkt4x)) anders.push_back(352);
  if (!abgleich::gleich(::kv::global::Messpunkt4y, w.Messpunkt4y)) anders.push_back(353);
  if (!abgleich::gleich(::kv::global::Messpunkt5x, w.Messpunkt5x)) anders.push_back(354);
  if (!abgleich::gleich(::kv::global::Messpunkt5y, w.Messpunkt5y)) anders.push_back(355);
  if (!abgleich::gleich(::kv::global::Fangmittelpunkte, w.Fangmittelpunkte)) anders.push_back(356);
  if (!abgleich::gleich(::kv::global::Fangquadrantenpunkte, w.Fangquadrantenpunkte)) anders.push_back(357);
  if (!abgleich::gleich(::kv::global::Fangschnittkreiskreis, w.Fangschnittkreiskreis)) anders.push_back(358);
  if (!abgleich::gleich(::kv::global::Fangschnittpolygonpolygon, w.Fangschnittpolygonpolygon)) anders.push_back(359);
  if (!abgleich::gleich(::kv::global::Fangkanten, w.Fangkanten)) anders.push_back(360);
  if (!abgleich::gleich(::kv::global::Fangabstand, w.Fangabstand)) anders.push_back(361);
  if (!abgleich::gleich(::kv::global::Fangpunktgefunden, w.Fangpunktgefunden)) anders.push_back(362);
  if (!abgleich::gleich(::kv::global::Fangradiuswelt, w.Fangradiuswelt)) anders.push_back(363);
  if (!abgleich::gleich(::kv::global::Fangcursorstart, w.Fangcursorstart)) anders.push_back(364);
  if (!abgleich::gleich(::kv::global::Fangcursor, w.Fangcursor)) anders.push_back(365);
  if (!abgleich::gleich(::kv::global::Fangsuchrahmen, w.Fangsuchrahmen)) anders.push_back(366);
  if (!abgleich::gleich(::kv::global::Fangbox, w.Fangbox)) anders.push_back(367);
  if (!abgleich::gleich(::kv::global::Kantentrefferx, w.Kantentrefferx)) anders.push_back(368);
  if (!abgleich::gleich(::kv::global::Kantentreffery, w.Kantentreffery)) anders.push_back(369);
  if (!abgleich::gleich(::kv::global::Kantenlinie, w.Kantenlinie)) anders.push_back(370);
  if (!abgleich::gleich(::kv::global::Kantenschnitt, w.Kantenschnitt)) anders.push_back(371);
  if (!abgleich::gleich(::kv::global::Fangpunktanzahl, w.Fangpunktanzahl)) anders.push_back(372);
  if (!abgleich::gleich(::kv::global::Letzterklickpunktx, w.Letzterklickpunktx)) anders.push_back(373);
  if (!abgleich::gleich(::kv::global::Letzterklickpunkty, w.Letzterklickpunkty)) anders.push_back(374);
  if (!abgleich::gleich(::kv::global::Hilfslinie, w.Hilfslinie)) anders.push_back(375);
  if (!abgleich::gleich(::kv::global::Hilfsgerade, w.Hilfsgerade)) anders.push_back(376);
  if (!abgleich::gleich(::kv::global::Hilfslinieverlaengert, w.Hilfslinieverlaengert)) anders.push_back(377);
  if (!abgleich::gleich(::kv::global::Hilfslinienclipsperre, w.Hilfslinienclipsperre)) anders.push_back(378);
  if (!abgleich::gleich(::kv::global::Schnittpunktanzahl, w.Schnittpunktanzahl)) anders.push_back(379);
  if (!abgleich::gleich(::kv::global::Rasterursprungsetzen, w.Rasterursprungsetzen)) anders.push_back(380);
  if (!abgleich::gleich(::kv::global::Koordinatenursprungsetzen, w.Koordinatenursprungsetzen)) anders.push_back(381);
  if (!abgleich::gleich(::kv::global::FKEingabestufe, w.FKEingabestufe)) anders.push_back(382);
  if (!abgleich::gleich(::kv::global::Bereit, w.Bereit)) anders.push_back(383);
  if (!abgleich::gleich(::kv::global::Auswahlrahmen, w.Auswahlrahmen)) anders.push_back(384);
  if (!abgleich::gleich(::kv::global::Neuzeichnensperre, w.Neuzeichnensperre)) anders.push_back(385);
  if (!abgleich::gleich(::kv::global::Erstanzeige, w.Erstanzeige)) anders.push_back(386);
  if (!abgleich::gleich(::kv::global::Aufbaufertig, w.Aufbaufertig)) anders.push_back(387);
  if (!abgleich::gleich(::kv::global::Dateivorgang, w.Dateivorgang)) anders.push_back(388);
  if (!abgleich::gleich(::kv::global::Makrolaeuft, w.Makrolaeuft)) anders.push_back(389);
  if (!abgleich::gleich(::kv::global::Funktionhalten, w.Funktionhalten)) anders.push_back(390);
  if (!abgleich::gleich(::kv::global::Pfeilmodus, w.Pfeilmodus)) anders.push_back(391);
  if (!abgleich::gleich(::kv::global::Strukturpruefzeit, w.Strukturpruefzeit)) anders.push_back(392);
  if (!abgleich::gleich(::kv::global::Autosavelaeuft, w.Autosavelaeuft)) anders.push_back(393);
  if (!abgleich::gleich(::kv::global::Tastensperre, w.Tastensperre)) anders.push_back(394);
  if (!abgleich::gleich(::kv::global::Freihandaktiv, w.Freihandaktiv)) anders.push_back(395);
  if (!abgleich::gleich(::kv::global::Panaktiv, w.Panaktiv)) anders.push_back(396);
  if (!abgleich::gleich(::kv::global::Pandruckx, w.Pandruckx)) anders.push_back(397);
  if (!abgleich::gleich(::kv::global::Pandrucky, w.Pandrucky)) anders.push_back(398);
  if (!abgleich::gleich(::kv::global::Panstartx, w.Panstartx)) anders.push_back(399);
  if (!abgleich::gleich(::kv::global::Panstarty, w.Panstarty)) anders.push_back(400);
  if (!abgleich::gleich(::kv::global::Panletztx, w.Panletztx)) anders.push_back(401);
  if (!abgleich::gleich(::kv::global::Panletzty, w.Panletzty)) anders.push_back(402);
  if (!abgleich::gleich(::kv::global::Symbolziehenaktiv, w.Symbolziehenaktiv)) anders.push_back(403);
  if (!abgleich::gleich(::kv::global::Ziehundoschritt, w.Ziehundoschritt)) anders.push_back(404);
  if (!abgleich::gleich(::kv::global::Ziehredoschritt, w.Ziehredoschritt)) anders.push_back(405);
  if (!abgleich::gleich(::kv::global::Malereignis, w.Malereignis)) anders.push_back(406);
  if (!abgleich::gleich(::kv::global::Zeichenflaechenbreite, w.Zeichenflaechenbreite)) anders.push_back(407);
  if (!abgleich::gleich(::kv::global::Zeichenflaechenhoehe, w.Zeichenflaechenhoehe)) anders.push_back(408);
  if (!abgleich::gleich(::kv::global::Druckrandoben, w.Druckrandoben)) anders.push_back(409);
  if (!abgleich::gleich(::kv::global::Druckrandunten, w.Druckrandunten)) anders.push_back(410);
  if (!abgleich::gleich(::kv::global::Druckrandlinks, w.Druckrandlinks)) anders.push_back(411);
  if (!abgleich::gleich(::kv::global::Druckrandrechts, w.Druckrandrechts)) anders.push_back(412);
  if (!abgleich::gleich(::kv::global::Blinkumschalter, w.Blinkumschalter)) anders.push_back(413);
  if (!abgleich::gleich(::kv::global::Hervorhebung, w.Hervorhebung)) anders.push_back(414);
  if (!abgleich::gleich(::kv::global::Blinkende, w.Blinkende)) anders.push_back(415);
  if (!abgleich::gleich(::kv::global::Gruppenliste2, w.Gruppenliste2)) anders.push_back(416);
  if (!abgleich::gleich(::kv::global::Gruppenliste2aktiv, w.Gruppenliste2aktiv)) anders.push_back(417);
  if (!abgleich::gleich(::kv::global::DWGkonverteraktiv, w.DWGkonverteraktiv)) anders.push_back(418);
  if (!abgleich::gleich(::kv::global::Partnerprogrammaktiv, w.Partnerprogrammaktiv)) anders.push_back(419);
  if (!abgleich::gleich(::kv::global::Zwischenablageformate, w.Zwischenablageformate)) anders.push_back(420);
  if (!abgleich::gleich(::kv::global::Programmende, w.Programmende)) anders.push_back(421);
  if (!abgleich::gleich(::kv::global::Sicherheitskopie, w.Sicherheitskopie)) anders.push_back(422);
  if (!abgleich::gleich(::kv::global::Autosaveverzeichnis, w.Autosaveverzeichnis)) anders.push_back(423);
  if (!abgleich::gleich(::kv::global::Autosavepfad, w.Autosavepfad)) anders.push_back(424);
  if (!abgleich::gleich(::kv::global::Messfunktionscode, w.Messfunktionscode)) anders.push_back(425);
  if (!abgleich::gleich(::kv::global::Kettehorizontal, w.Kettehorizontal)) anders.push_back(426);
  if (!abgleich::gleich(::kv::global::Kettevertikal, w.Kettevertikal)) anders.push_back(427);
  if (!abgleich::gleich(::kv::global::Liniensegment1, w.Liniensegment1)) anders.push_back(428);
  if (!abgleich::gleich(::kv::global::Liniensegment2, w.Liniensegment2)) anders.push_back(429);
  if (!abgleich::gleich(::kv::global::Bogenmittex, w.Bogenmittex)) anders.push_back(430);
  if (!abgleich::gleich(::kv::global::Bogenmittey, w.Bogenmittey)) anders.push_back(431);
  if (!abgleich::gleich(::kv::global::Bogenradius, w.Bogenradius)) anders.push_back(432);
  if (!abgleich::gleich(::kv::global::Bogenradius2, w.Bogenradius2)) anders.push_back(433);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt1x, w.Bemassungspunkt1x)) anders.push_back(434);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt1y, w.Bemassungspunkt1y)) anders.push_back(435);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt2x, w.Bemassungspunkt2x)) anders.push_back(436);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt2y, w.Bemassungspunkt2y)) anders.push_back(437);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt3x, w.Bemassungspunkt3x)) anders.push_back(438);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt3y, w.Bemassungspunkt3y)) anders.push_back(439);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt4x, w.Bemassungspunkt4x)) anders.push_back(440);
  if (!abgleich::gleich(::kv::global::Bemassungspunkt4y, w.Bemassungspunkt4y)) anders.push_back(441);
  if (!abgleich::gleich(::kv::global::Lotversatz1x, w.Lotversatz1x)) anders.push_back(442);
  if (!abgleich::gleich(::kv::global::Lotversatz1y, w.Lotversatz1y)) anders.push_back(443);
  if (!abgleich::gleich(::kv::global::Lotversatz2x, w.Lotversatz2x)) anders.push_back(444);
  if (!abgleich::gleich(::kv::global::Lotversatz2y, w.Lotversatz2y)) anders.push_back(445);
  if (!abgleich::gleich(::kv::global::Versatzrichtung, w.Versatzrichtung)) anders.push_back(446);
  if (!abgleich::gleich(::kv::global::Hilfslinienbeginn, w.Hilfslinienbeginn)) anders.push_back(447);
  if (!abgleich::gleich(::kv::global::Textversatz, w.Textversatz)) anders.push_back(448);
  if (!abgleich::gleich(::kv::global::Kettenglied, w.Kettenglied)) anders.push_back(449);
  if (!abgleich::gleich(::kv::global::Kettenpuffer, w.Kettenpuffer)) anders.push_back(450);
  if (!abgleich::gleich(::kv::global::Messfunktionsfarbe, w.Messfunktionsfarbe)) anders.push_back(451);
  if (!abgleich::gleich(::kv::global::Masszahlmanuell, w.Masszahlmanuell)) anders.push_back(452);
  if (!abgleich::gleich(::kv::global::Winkelsymbolgroesse, w.Winkelsymbolgroesse)) anders.push_back(453);
  if (!abgleich::gleich(::kv::global::Vortextaktiv, w.Vortextaktiv)) anders.push_back(454);
  if (!abgleich::gleich(::kv::global::Nachtextaktiv, w.Nachtextaktiv)) anders.push_back(455);
  if (!abgleich::gleich(::kv::global::Bezugsfusspunktx, w.Bezugsfusspunktx)) anders.push_back(456);
  if (!abgleich::gleich(::kv::global::Bezugsfusspunkty, w.Bezugsfusspunkty)) anders.push_back(457);
  if (!abgleich::gleich(::kv::global::Vorschaupunkte, w.Vorschaupunkte)) anders.push_back(458);
  if (!abgleich::gleich(::kv::global::Rechteckmodus, w.Rechteckmodus)) anders.push_back(459);
  if (!abgleich::gleich(::kv::global::Flaechentext, w.Flaechentext)) anders.push_back(460);
  if (!abgleich::gleich(::kv::global::Umfangtext, w.Umfangtext)) anders.push_back(461);
  if (!abgleich::gleich(::kv::global::Wohnflaechentext, w.Wohnflaechentext)) anders.push_back(462);
  if (!abgleich::gleich(::kv::global::Geaendert, w.Geaendert)) anders.push_back(463);
  if (!abgleich::gleich(::kv::global::Beschaeftigt, w.Beschaeftigt)) anders.push_back(464);
  if (!abgleich::gleich(::kv::global::Bewegungssperre, w.Bewegungssperre)) anders.push_back(465);
  if (!abgleich::gleich(::kv::global::Zeichnensperre, w.Zeichnensperre)) anders.push_back(466);
  if (!abgleich::gleich(::kv::global::Einzelobjektaktiv, w.Einzelobjektaktiv)) anders.push_back(467);
  if (!abgleich::gleich(::kv::global::Abbruchwunsch, w.Abbruchwunsch)) anders.push_back(468);
  if (!abgleich::gleich(::kv::global::Systemexportaktiv, w.Systemexportaktiv)) anders.push_back(469);
  if (!abgleich::gleich(::kv::global::AKSystemaktiv, w.AKSystemaktiv)) anders.push_back(470);
  if (!abgleich::gleich(::kv::global::BQSystemaktiv, w.BQSystemaktiv)) anders.push_back(471);
  if (!abgleich::gleich(::kv::global::DQSystemaktiv, w.DQSystemaktiv)) anders.push_back(472);
  if (!abgleich::gleich(::kv::global::DSSystemaktiv, w.DSSystemaktiv)) anders.push_back(473);
  if (!abgleich::gleich(::kv::global::FKSystemaktiv, w.FKSystemaktiv)) anders.push_back(474);
  if (!abgleich::gleich(::kv::global::HLSystemaktiv, w.HLSystemaktiv)) anders.push_back(475);
  if (!abgleich::gleich(::kv::global::LESystemaktiv, w.LESystemaktiv)) anders.push_back(476);
  if (!abgleich::gleich(::kv::global::SWSystemaktiv, w.SWSystemaktiv)) anders.push_back(477);
  if (!abgleich::gleich(::kv::global::DWGexportaktiv, w.DWGexportaktiv)) anders.push_back(478);
  if (!abgleich::gleich(::kv::global::DWGexportmodus, w.DWGexportmodus)) anders.push_back(479);
  if (!abgleich::gleich(::kv::global::Ablagemodus, w.Ablagemodus)) anders.push_back(480);
  if (!abgleich::gleich(::kv::global::Alleszeigenmodus, w.Alleszeigenmodus)) anders.push_back(481);
  if (!abgleich::gleich(::kv::global::Befehlsstatusfaellig, w.Befehlsstatusfaellig)) anders.push_back(482);
  if (!abgleich::gleich(::kv::global::Befehlsstatussperre, w.Befehlsstatussperre)) anders.push_back(483);
  if (!abgleich::gleich(::kv::global::Bildaufbauaktiv, w.Bildaufbauaktiv)) anders.push_back(484);
  if (!abgleich::gleich(::kv::global::Bildaufgebaut, w.Bildaufgebaut)) anders.push_back(485);
  if (!abgleich::gleich(::kv::global::Bitmapsausblenden, w.Bitmapsausblenden)) anders.push_back(486);
  if (!abgleich::gleich(::kv::global::Bitmapvorschauaktiv, w.Bitmapvorschauaktiv)) anders.push_back(487);
  if (!abgleich::gleich(::kv::global::Druckjobaktiv, w.Druckjobaktiv)) anders.push_back(488);
  if (!abgleich::gleich(::kv::global::Druckrandaktiv, w.Druckrandaktiv)) anders.push_back(489);
  if (!abgleich::gleich(::kv::global::Exportkurvenmodus, w.Exportkurvenmodus)) anders.push_back(490);
  if (!abgleich::gleich(::kv::global::Flaecheungerundet, w.Flaecheungerundet)) anders.push_back(491);
  if (!abgleich::gleich(::kv::global::Fuellvorlageaktiv, w.Fuellvorlageaktiv)) anders.push_back(492);
  if (!abgleich::gleich(::kv::global::Kontextmenuklick, w.Kontextmenuklick)) anders.push_back(493);
  if (!abgleich::gleich(::kv::global::Kurvensegmentmodus, w.Kurvensegmentmodus)) anders.push_back(494);
  if (!abgleich::gleich(::kv::global::Kurvenvollaufloesung, w.Kurvenvollaufloesung)) anders.push_back(495);
  if (!abgleich::gleich(::kv::global::Mehrfachpolygonzugaktiv, w.Mehrfachpolygonzugaktiv)) anders.push_back(496);
  if (!abgleich::gleich(::kv::global::Metafileexportaktiv, w.Metafileexportaktiv)) anders.push_back(497);
  if (!abgleich::gleich(::kv::global::Mindeststiftbreite, w.Mindeststiftbreite)) anders.push_back(498);
  if (!abgleich::gleich(::kv::global::Neuzeichnenaktiv, w.Neuzeichnenaktiv)) anders.push_back(499);
  if (!abgleich::gleich(::kv::global::Nurmarkierte, w.Nurmarkierte)) anders.push_back(500);
  if (!abgleich::gleich(::kv::global::Symbolvorschauaktiv, w.Symbolvorschauaktiv)) anders.push_back(501);
  if (!abgleich::gleich(::kv::global::Treffertestmodus, w.Treffertestmodus)) anders.push_back(502);
  if (!abgleich::gleich(::kv::global::Uebersichtklick, w.Uebersichtklick)) anders.push_back(503);
  if (!abgleich::gleich(::kv::global::Uebersichtoffen, w.Uebersichtoffen)) anders.push_back(504);
  if (!abgleich::gleich(::kv::global::Ursprungsetzen, w.Ursprungsetzen)) anders.push_back(505);
  if (!abgleich::gleich(::kv::global::Dateizugriff, w.Dateizugriff)) anders.push_back(506);
  if (!abgleich::gleich(::kv::global::Gruppeneinlesen, w.Gruppeneinlesen)) anders.push_back(507);
  if (!abgleich::gleich(::kv::global::Fuellungschalter, w.Fuellungschalter)) anders.push_back(508);
  if (!abgleich::gleich(::kv::global::Maskenaus, w.Maskenaus)) anders.push_back(509);
  if (!abgleich::gleich(::kv::global::Loeschenohneundoschritt, w.Loeschenohneundoschritt)) anders.push_back(510);
  if (!abgleich::gleich(::kv::global::Kopierenohneundoschritt, w.Kopierenohneundoschritt)) anders.push_back(511);
  if (!abgleich::gleich(::kv::global::Notsicherungerfolgt, w.Notsicherungerfolgt)) anders.push_back(512);
  if (!abgleich::gleich(::kv::global::Undowerkzeugcode, w.Undowerkzeugcode)) anders.push_back(513);
  if (!abgleich::gleich(::kv::global::Panmodus, w.Panmodus)) anders.push_back(514);
  if (!abgleich::gleich(::kv::global::Ladevorgang, w.Ladevorgang)) anders.push_back(515);
  if (!abgleich::gleich(::kv::global::Importanfang, w.Importanfang)) anders.push_back(516);
  if (!abgleich::gleich(::kv::global::Massstabwechsel, w.Massstabwechsel)) anders.push_back(517);
  if (!abgleich::gleich(::kv::global::Ansichtenmanagergezeigt, w.Ansichtenmanagergezeigt)) anders.push_back(518);
  if (!abgleich::gleich(::kv::global::Duplizierenaufebene, w.Duplizierenaufebene)) anders.push_back(519);
  if (!abgleich::gleich(::kv::global::Duplikatunterebene, w.Duplikatunterebene)) anders.push_back(520);
  if (!abgleich::gleich(::kv::global::Aktivierungszeichensperre, w.Aktivierungszeichensperre)) anders.push_back(521);
  if (!abgleich::gleich(::kv::global::Kontextmenuoffen, w.Kontextmenuoffen)) anders.push_back(522);
  if (!abgleich::gleich(::kv::global::Zeichenfarbe, w.Zeichenfarbe)) anders.push_back(523);
  if (!abgleich::gleich(::kv::global::Zweitfarbe, w.Zweitfarbe)) anders.push_back(524);
  if (!abgleich::gleich(::kv::global::Zeichenstift, w.Zeichenstift)) anders.push_back(525);
  if (!abgleich::gleich(::kv::global::Zeichenlinienstil, w.Zeichenlinienstil)) anders.push_back(526);
  if (!abgleich::gleich(::kv::global::Zeichenzweifarbig, w.Zeichenzweifarbig)) anders.push_back(527);
  if (!abgleich::gleich(::kv::global::Stiftbreite, w.Stiftbreite)) anders.push_back(528);
  if (!abgleich::gleich(::kv::global::Stiftfarbe, w.Stiftfarbe)) anders.push_back(529);
  if (!abgleich::gleich(::kv::global::Normstiftschalter, w.Normstiftschalter)) anders.push_back(530);
  if (!abgleich::gleich(::kv::global::Stiftanzeige, w.Stiftanzeige)) anders.push_back(531);
  if (!abgleich::gleich(::kv::global::Schraffuranzeige, w.Schraffuranzeige)) anders.push_back(532);
  if (!abgleich::gleich(::kv::global::Transparenz, w.Transparenz)) anders.push_back(533);
  if (!abgleich::gleich(::kv::global::Editfarbe, w.Editfarbe)) anders.push_back(534);
  if (!abgleich::gleich(::kv::global::Schraffurpfad, w.Schraffurpfad)) anders.push_back(535);
  if (!abgleich::gleich(::kv::global::Schraffurkennung, w.Schraffurkennung)) anders.push_back(536);
  if (!abgleich::gleich(::kv::global::Blinkfarbe, w.Blinkfarbe)) anders.push_back(537);
  if (!abgleich::gleich(::kv::global::Editfarbedrucken, w.Editfarbedrucken)) anders.push_back(538);
  if (!abgleich::gleich(::kv::global::Farbeausgegraut, w.Farbeausgegraut)) anders.push_back(539);
  if (!abgleich::gleich(::kv::global::Farbehervorgehoben, w.Farbehervorgehoben)) anders.push_back(540);
  if (!abgleich::gleich(::kv::global::Fuellart, w.Fuellart)) anders.push_back(541);
  if (!abgleich::gleich(::kv::global::Fuellartmodus, w.Fuellartmodus)) anders.push_back(542);
  if (!abgleich::gleich(::kv::global::Hilfslinienfarbeerlaubt, w.Hilfslinienfarbeerlaubt)) anders.push_back(543);
  if (!abgleich::gleich(::kv::global::Linienmustercodes, w.Linienmustercodes)) anders.push_back(544);
  if (!abgleich::gleich(::kv::global::Linienmusternamen, w.Linienmusternamen)) anders.push_back(545);
  if (!abgleich::gleich(::kv::global::Linienstilanzeige, w.Linienstilanzeige)) anders.push_back(546);
  if (!abgleich::gleich(::kv::global::Linienstildaten, w.Linienstildaten)) anders.push_back(547);
  if (!abgleich::gleich(::kv::global::Linienstilflags, w.Linienstilflags)) anders.push_back(548);
  if (!abgleich::gleich(::kv::global::Massfarbe, w.Massfarbe)) anders.push_back(549);
  if (!abgleich::gleich(::kv::global::Masshintergrundfarbe, w.Masshintergrundfarbe)) anders.push_back(550);
  if (!abgleich::gleich(::kv::global::Palettenfarben, w.Palettenfarben)) anders.push_back(551);
  if (!abgleich::gleich(::kv::global::Schraffurmusteraktiv, w.Schraffurmusteraktiv)) anders.push_back(552);
  if (!abgleich::gleich(::kv::global::Texturanzeige, w.Texturanzeige)) anders.push_back(553);
  if (!abgleich::gleich(::kv::global::Texturdrehung, w.Texturdrehung)) anders.push_back(554);
  if (!abgleich::gleich(::kv::global::Texturgrenze, w.Texturgrenze)) anders.push_back(555);
  if (!abgleich::gleich(::kv::global::Texturpfad, w.Texturpfad)) anders.push_back(556);
  if (!abgleich::gleich(::kv::global::Texturskalierung, w.Texturskalierung)) anders.push_back(557);
  if (!abgleich::gleich(::kv::global::Neutexturskalierung, w.Neutexturskalierung)) anders.push_back(558);
  if (!abgleich::gleich(::kv::global::Transparenzvorhanden, w.Transparenzvorhanden)) anders.push_back(559);
  if (!abgleich::gleich(::kv::global::Zeichnungsschraffurpfad, w.Zeichnungsschraffurpfad)) anders.push_back(560);
  if (!abgleich::gleich(::kv::global::Stiftkombinationen, w.Stiftkombinationen)) anders.push_back(561);
  if (!abgleich::gleich(::kv::global::Schnellzugriffposition, w.Schnellzugriffposition)) anders.push_back(562);
  if (!abgleich::gleich(::kv::global::Wandstift, w.Wandstift)) anders.push_back(563);
  if (!abgleich::gleich(::kv::global::Tuerstift, w.Tuerstift)) anders.push_back(564);
  if (!abgleich::gleich(::kv::global::Fensterstift, w.Fensterstift)) anders.push_back(565);
  if (!abgleich::gleich(::kv::global::Nischenstift, w.Nischenstift)) anders.push_back(566);
  if (!abgleich::gleich(::kv::global::Daemmungstift, w.Daemmungstift)) anders.push_back(567);
  if (!abgleich::gleich(::kv::global::Bruestungsstift, w.Bruestungsstift)) anders.push_back(568);
  if (!abgleich::gleich(::kv::global::Tuerbogenstift, w.Tuerbogenstift)) anders.push_back(569);
  if (!abgleich::gleich(::kv::global::Wandstil, w.Wandstil)) anders.push_back(570);
  if (!abgleich::gleich(::kv::global::Nischenstil, w.Nischenstil)) anders.push_back(571);
  if (!abgleich::gleich(::kv::global::Tuerstil, w.Tuerstil)) anders.push_back(572);
  if (!abgleich::gleich(::kv::global::Fensterstil, w.Fensterstil)) anders.push_back(573);
  if (!abgleich::gleich(::kv::global::Hinweisstift, w.Hinweisstift)) anders.push_back(574);
  if (!abgleich::gleich(::kv::global::Hinweisstil, w.Hinweisstil)) anders.push_back(575);
  if (!abgleich::gleich(::kv::global::Hinweispfeil, w.Hinweispfeil)) anders.push_back(576);
  if (!abgleich::gleich(::kv::global::Bemassungsfarbe, w.Bemassungsfarbe)) anders.push_back(577);
  if (!abgleich::gleich(::kv::global::Primaerfarbesichtbar, w.Primaerfarbesichtbar)) anders.push_back(578);
  if (!abgleich::gleich(::kv::global::Sekundaerfarbesichtbar, w.Sekundaerfarbesichtbar)) anders.push_back(579);
  if (!abgleich::gleich(::kv::global::Farbfeldzustand, w.Farbfeldzustand)) anders.push_back(580);
  if (!abgleich::gleich(::kv::global::Fuellmodus, w.Fuellmodus)) anders.push_back(581);
  if (!abgleich::gleich(::kv::global::Symbolinfoname, w.Symbolinfoname)) anders.push_back(582);
  if (!abgleich::gleich(::kv::global::Maskenzuweisung, w.Maskenzuweisung)) anders.push_back(583);
  if (!abgleich::gleich(::kv::global::Stuecklistenauswahl, w.Stuecklistenauswahl)) anders.push_back(584);
  if (!abgleich::gleich(::kv::global::Textzeilenabstand, w.Textzeilenabstand)) anders.push_back(585);
  if (!abgleich::gleich(::kv::global::Editorzoom, w.Editorzoom)) anders.push_back(586);
  if (!abgleich::gleich(::kv::global::Textfarbe1, w.Textfarbe1)) anders.push_back(587);
  if (!abgleich::gleich(::kv::global::Textfarbe2, w.Textfarbe2)) anders.push_back(588);
  if (!abgleich::gleich(::kv::global::Textzeilenanzahl, w.Textzeilenanzahl)) anders.push_back(589);
  if (!abgleich::gleich(::kv::global::Textpixelhoehe, w.Textpixelhoehe)) anders.push_back(590);
  if (!abgleich::gleich(::kv::global::Textdrehung, w.Textdrehung)) anders.push_back(591);
  if (!abgleich::gleich(::kv::global::Messschrift, w.Messschrift)) anders.push_back(592);
  if (!abgleich::gleich(::kv::global::Texteditorabbruch, w.Texteditorabbruch)) anders.push_back(593);
  if (!abgleich::gleich(::kv::global::Texttiefe, w.Texttiefe)) anders.push_back(594);
  if (!abgleich::gleich(::kv::global::Texteffekt, w.Texteffekt)) anders.push_back(595);
  if (!abgleich::gleich(::kv::global::Textverlauf, w.Textverlauf)) anders.push_back(596);
  if (!abgleich::gleich(::kv::global::Infofolie, w.Infofolie)) anders.push_back(597);
  if (!abgleich::gleich(::kv::global::Editorzoomfaktor, w.Editorzoomfaktor)) anders.push_back(598);
  if (!abgleich::gleich(::kv::global::VerlaufHLS, w.VerlaufHLS)) anders.push_back(599);
  if (!abgleich::gleich(::kv::global::VerlaufGegenuhrzeigersinn, w.VerlaufGegenuhrzeigersinn)) anders.push_back(600);
  if (!abgleich::gleich(::kv::global::Farbkreisgegenuhrzeigersinn, w.Farbkreisgegenuhrzeigersinn)) anders.push_back(601);
  if (!abgleich::gleich(::kv::global::aktuellerTextwinkel, w.aktuellerTextwinkel)) anders.push_back(602);
  if (!abgleich::gleich(::kv::global::Koordinatenzeile1, w.Koordinatenzeile1)) anders.push_back(603);
  if (!abgleich::gleich(::kv::global::Koordinatenzeile2, w.Koordinatenzeile2)) anders.push_back(604);
  if (!abgleich::gleich(::kv::global::Kommentarbenutzer, w.Kommentarbenutzer)) anders.push_back(605);
  if (!abgleich::gleich(::kv::global::Kommentarkuerzel, w.Kommentarkuerzel)) anders.push_back(606);
  if (!abgleich::gleich(::kv::global::Kommentarzeile, w.Kommentarzeile)) anders.push_back(607);
  if (!abgleich::gleich(::kv::global::Kommentarbenutzertabelle, w.Kommentarbenutzertabelle)) anders.push_back(608);
  if (!abgleich::gleich(::kv::global::Pfeilaktiviert, w.Pfeilaktiviert)) anders.push_back(609);
  if (!abgleich::gleich(::kv::global::Textfett, w.Textfett)) anders.push_back(610);
  if (!abgleich::gleich(::kv::global::Textkursiv, w.Textkursiv)) anders.push_back(611);
  if (!abgleich::gleich(::kv::global::Textunterstrichen, w.Textunterstrichen)) anders.push_back(612);
  if (!abgleich::gleich(::kv::global::Textdurchgestrichen, w.Textdurchgestrichen)) anders.push_back(613);
  if (!abgleich::gleich(::kv::global::Texthochgestellt, w.Texthochgestellt)) anders.push_back(614);
  if (!abgleich::gleich(::kv::global::Texttiefgestellt, w.Texttiefgestellt)) anders.push_back(615);
  if (!abgleich::gleich(::kv::global::Texthinterlegt, w.Texthinterlegt)) anders.push_back(616);
  if (!abgleich::gleich(::kv::global::Textundokopie, w.Textundokopie)) anders.push_back(617);
  if (!abgleich::gleich(::kv::global::Funktionscode, w.Funktionscode)) anders.push_back(618);
  if (!abgleich::gleich(::kv::global::Klick1, w.Klick1)) anders.push_back(619);
  if (!abgleich::gleich(::kv::global::Klick2, w.Klick2)) anders.push_back(620);
  if (!abgleich::gleich(::kv::global::Klick3, w.Klick3)) anders.push_back(621);
  if (!abgleich::gleich(::kv::global::Klick4, w.Klick4)) anders.push_back(622);
  if (!abgleich::gleich(::kv::global::Klick5, w.Klick5)) anders.push_back(623);
  if (!abgleich::gleich(::kv::global::Punkt1x, w.Punkt1x)) anders.push_back(624);
  if (!abgleich::gleich(::kv::global::Punkt1y, w.Punkt1y)) anders.push_back(625);
  if (!abgleich::gleich(::kv::global::Punkt2x, w.Punkt2x)) anders.push_back(626);
  if (!abgleich::gleich(::kv::global::Punkt2y, w.Punkt2y)) anders.push_back(627);
  if (!abgleich::gleich(::kv::global::Punkt3x, w.Punkt3x)) anders.push_back(628);
  if (!abgleich::gleich(::kv::global::Punkt3y, w.Punkt3y)) anders.push_back(629);
  if (!abgleich::gleich(::kv::global::Punkt4x, w.Punkt4x)) anders.push_back(630);
  if (!abgleich::gleich(::kv::global::Punkt4y, w.Punkt4y)) anders.push_back(631);
  if (!abgleich::gleich(::kv::global::Ankerx, w.Ankerx)) anders.push_back(632);
  if (!abgleich::gleich(::kv::global::Ankery, w.Ankery)) anders.push_back(633);
  if (!abgleich::gleich(::kv::global::Deltax, w.Deltax)) anders.push_back(634);
  if (!abgleich::gleich(::kv::global::Deltay, w.Deltay)) anders.push_back(635);
  if (!abgleich::gleich(::kv::global::Abstand, w.Abstand)) anders.push_back(636);
  if (!abgleich::gleich(::kv::global::Kreismittex, w.Kreismittex)) anders.push_back(637);
  if (!abgleich::gleich(::kv::global::Kreismittey, w.Kreismittey)) anders.push_back(638);
  if (!abgleich::gleich(::kv::global::Eingabepunktx, w.Eingabepunktx)) anders.push_back(639);
  if (!abgleich::gleich(::kv::global::Eingabepunkty, w.Eingabepunkty)) anders.push_back(640);
  if (!abgleich::gleich(::kv::global::Punktfest, w.Punktfest)) anders.push_back(641);
  if (!abgleich::gleich(::kv::global::Punktfixiert, w.Punktfixiert)) anders.push_back(642);
  if (!abgleich::gleich(::kv::global::Tastaturklick, w.Tastaturklick)) anders.push_back(643);
  if (!abgleich::gleich(::kv::global::Gummibandaktiv, w.Gummibandaktiv)) anders.push_back(644);
  if (!abgleich::gleich(::kv::global::Cursorbegrenzung, w.Cursorbegrenzung)) anders.push_back(645);
  if (!abgleich::gleich(::kv::global::Cursorposition, w.Cursorposition)) anders.push_back(646);
  if (!abgleich::gleich(::kv::global::Cursorrahmen, w.Cursorrahmen)) anders.push_back(647);
  if (!abgleich::gleich(::kv::global::Strgtaste, w.Strgtaste)) anders.push_back(648);
  if (!abgleich::gleich(::kv::global::Umschalttaste, w.Umschalttaste)) anders.push_back(649);
  if (!abgleich::gleich(::kv::global::Makropfad, w.Makropfad)) anders.push_back(650);
  if (!abgleich::gleich(::kv::global::Eingabetext, w.Eingabetext)) anders.push_back(651);
  if (!abgleich::gleich(::kv::global::Alttaste, w.Alttaste)) anders.push_back(652);
  if (!abgleich::gleich(::kv::global::Einfuegebezug, w.Einfuegebezug)) anders.push_back(653);
  if (!abgleich::gleich(::kv::global::Einfuegenziehen, w.Einfuegenziehen)) anders.push_back(654);
  if (!abgleich::gleich(::kv::global::Einfuegepunktx, w.Einfuegepunktx)) anders.push_back(655);
  if (!abgleich::gleich(::kv::global::Einfuegepunkty, w.Einfuegepunkty)) anders.push_back(656);
  if (!abgleich::gleich(::kv::global::Fadenkreuzan, w.Fadenkreuzan)) anders.push_back(657);
  if (!abgleich::gleich(::kv::global::Fadenkreuzfarbmodus, w.Fadenkreuzfarbmodus)) anders.push_back(658);
  if (!abgleich::gleich(::kv::global::Gruppeneinzelwahl, w.Gruppeneinzelwahl)) anders.push_back(659);
  if (!abgleich::gleich(::kv::global::Hilfspunkt1x, w.Hilfspunkt1x)) anders.push_back(660);
  if (!abgleich::gleich(::kv::global::Hilfspunkt1y, w.Hilfspunkt1y)) anders.push_back(661);
  if (!abgleich::gleich(::kv::global::Hilfspunkt2x, w.Hilfspunkt2x)) anders.push_back(662);
  if (!abgleich::gleich(::kv::global::Hilfspunkt2y, w.Hilfspunkt2y)) anders.push_back(663);
  if (!abgleich::gleich(::kv::global::Klickpunktanzeige, w.Klickpunktanzeige)) anders.push_back(664);
  if (!abgleich::gleich(::kv::global::Konstruktionswinkel, w.Konstruktionswinkel)) anders.push_back(665);
  if (!abgleich::gleich(::kv::global::Konstruktionsteilung, w.Konstruktionsteilung)) anders.push_back(666);
  if (!abgleich::gleich(::kv::global::Parallelabstand, w.Parallelabstand)) anders.push_back(667);
  if (!abgleich::gleich(::kv::global::Konzentrischabstand, w.Konzentrischabstand)) anders.push_back(668);
  if (!abgleich::gleich(::kv::global::Hilfslinienwinkel, w.Hilfslinienwinkel)) anders.push_back(669);
  if (!abgleich::gleich(::kv::global::Hilfslinienteilung, w.Hilfslinienteilung)) anders.push_back(670);
  if (!abgleich::gleich(::kv::global::Letzteswerkzeug, w.Letzteswerkzeug)) anders.push_back(671);
  if (!abgleich::gleich(::kv::global::Makrobefehlaktiv, w.Makrobefehlaktiv)) anders.push_back(672);
  if (!abgleich::gleich(::kv::global::Makroboxmodus, w.Makroboxmodus)) anders.push_back(673);
  if (!abgleich::gleich(::kv::global::Makrolinienmodus, w.Makrolinienmodus)) anders.push_back(674);
  if (!abgleich::gleich(::kv::global::Makrorahmenmodus, w.Makrorahmenmodus)) anders.push_back(675);
  if (!abgleich::gleich(::kv::global::Makrorechteckmodus, w.Makrorechteckmodus)) anders.push_back(676);
  if (!abgleich::gleich(::kv::global::Makrorechteck, w.Makrorechteck)) anders.push_back(677);
  if (!abgleich::gleich(::kv::global::Makrostill, w.Makrostill)) anders.push_back(678);
  if (!abgleich::gleich(::kv::global::Makrozeichenblock, w.Makrozeichenblock)) anders.push_back(679);
  if (!abgleich::gleich(::kv::global::Mausknopfwert, w.Mausknopfwert)) anders.push_back(680);
  if (!abgleich::gleich(::kv::global::Messziehen, w.Messziehen)) anders.push_back(681);
  if (!abgleich::gleich(::kv::global::Nachklickbewegt, w.Nachklickbewegt)) anders.push_back(682);
  if (!abgleich::gleich(::kv::global::Symbolziehen, w.Symbolziehen)) anders.push_back(683);
  if (!abgleich::gleich(::kv::global::Trefferanzahl, w.Trefferanzahl)) anders.push_back(684);
  if (!abgleich::gleich(::kv::global::Werkzeugauswahlanzahl, w.Werkzeugauswahlanzahl)) anders.push_back(685);
  if (!abgleich::gleich(::kv::global::Wiederholbewegung, w.Wiederholbewegung)) anders.push_back(686);
  if (!abgleich::gleich(::kv::global::Zahlfeldaktiv, w.Zahlfeldaktiv)) anders.push_back(687);
  if (!abgleich::gleich(::kv::global::Zahlfeldwerte, w.Zahlfeldwerte)) anders.push_back(688);
  if (!abgleich::gleich(::kv::global::aktuellesObjekt, w.aktuellesObjekt)) anders.push_back(689);
  if (!abgleich::gleich(::kv::global::zweitesObjekt, w.zweitesObjekt)) anders.push_back(690);
  if (!abgleich::gleich(::kv::global::Objektfarbe, w.Objektfarbe)) anders.push_back(691);
  if (!abgleich::gleich(::kv::global::fuellschalter, w.fuellschalter)) anders.push_back(692);
  if (!abgleich::gleich(::kv::global::Objektfuellfarbe, w.Objektfuellfarbe)) anders.push_back(693);
  if (!abgleich::gleich(::kv::global::Objektlinienstil, w.Objektlinienstil)) anders.push_back(694);
  if (!abgleich::gleich(::kv::global::Objektstift, w.Objektstift)) anders.push_back(695);
  if (!abgleich::gleich(::kv::global::Objektplanteil, w.Objektplanteil)) anders.push_back(696);
  if (!abgleich::gleich(::kv::global::Objektfolie, w.Objektfolie)) anders.push_back(697);
  if (!abgleich::gleich(::kv::global::Objektattribut1, w.Objektattribut1)) anders.push_back(698);
  if (!abgleich::gleich(::kv::global::Objektattribut2, w.Objektattribut2)) anders.push_back(699);
  if (!abgleich::gleich(::kv::global::Winkel1, w.Winkel1)) anders.push_back(700);
  if (!abgleich::gleich(::kv::global::Winkel2, w.Winkel2)) anders.push_back(701);
  if (!abgleich::gleich(::kv::global::Winkel3, w.Winkel3)) anders.push_back(702);
  if (!abgleich::gleich(::kv::global::Textzeilen, w.Textzeilen)) anders.push_back(703);
  if (!abgleich::gleich(::kv::global::Textformate, w.Textformate)) anders.push_back(704);
  if (!abgleich::gleich(::kv::global::Textobjekt, w.Textobjekt)) anders.push_back(705);
  if (!abgleich::gleich(::kv::global::Textgroesse, w.Textgroesse)) anders.push_back(706);
  if (!abgleich::gleich(::kv::global::Textattribut1, w.Textattribut1)) anders.push_back(707);
  if (!abgleich::gleich(::kv::global::Textattribut2, w.Textattribut2)) anders.push_back(708);
  if (!abgleich::gleich(::kv::global::Textattribut3, w.Textattribut3)) anders.push_back(709);
  if (!abgleich::gleich(::kv::global::Textprozent, w.Textprozent)) anders.push_back(710);
  if (!abgleich::gleich(::kv::global::Gruppenname, w.Gruppenname)) anders.push_back(711);
  if (!abgleich::gleich(::kv::global::neuerGruppenname, w.neuerGruppenname)) anders.push_back(712);
  if (!abgleich::gleich(::kv::global::Splinedefinition, w.Splinedefinition)) anders.push_back(713);
  if (!abgleich::gleich(::kv::global::Objektbearbeitung, w.Objektbearbeitung)) anders.push_back(714);
  if (!abgleich::gleich(::kv::global::Bitmapobjekt, w.Bitmapobjekt)) anders.push_back(715);
  if (!abgleich::gleich(::kv::global::Objektkennbyte, w.Objektkennbyte)) anders.push_back(716);
  if (!abgleich::gleich(::kv::global::Objektkennwert, w.Objektkennwert)) anders.push_back(717);
  if (!abgleich::gleich(::kv::global::Objektpunktnummer, w.Objektpunktnummer)) anders.push_back(718);
  if (!abgleich::gleich(::kv::global::objektpunktanzahl, w.objektpunktanzahl)) anders.push_back(719);
  if (!abgleich::gleich(::kv::global::Schraffurdrehung, w.Schraffurdrehung)) anders.push_back(720);
  if (!abgleich::gleich(::kv::global::Textausrichtung, w.Textausrichtung)) anders.push_back(721);
  if (!abgleich::gleich(::kv::global::Winkel4, w.Winkel4)) anders.push_back(722);
  if (!abgleich::gleich(::kv::global::Winkel5, w.Winkel5)) anders.push_back(723);
  if (!abgleich::gleich(::kv::global::Winkel6, w.Winkel6)) anders.push_back(724);
  if (!abgleich::gleich(::kv::global::Zeichenattribut1, w.Zeichenattribut1)) anders.push_back(725);
  if (!abgleich::gleich(::kv::global::Zeichenattribut2, w.Zeichenattribut2)) anders.push_back(726);
  if (!abgleich::gleich(::kv::global::Abstand2, w.Abstand2)) anders.push_back(727);
  if (!abgleich::gleich(::kv::global::Mausx, w.Mausx)) anders.push_back(728);
  if (!abgleich::gleich(::kv::global::Mausy, w.Mausy)) anders.push_back(729);
  if (!abgleich::gleich(::kv::global::Linienanfang, w.Linienanfang)) anders.push_back(730);
  if (!abgleich::gleich(::kv::global::Linienende, w.Linienende)) anders.push_back(731);
  if (!abgleich::gleich(::kv::global::Fasenlaenge, w.Fasenlaenge)) anders.push_back(732);
  if (!abgleich::gleich(::kv::global::Konstruktionsabstand, w.Konstruktionsabstand)) anders.push_back(733);
  if (!abgleich::gleich(::kv::global::Konstruktionsabstand2, w.Konstruktionsabstand2)) anders.push_back(734);
  if (!abgleich::gleich(::kv::global::Linearanzahl, w.Linearanzahl)) anders.push_back(735);
  if (!abgleich::gleich(::kv::global::Linearabstandx, w.Linearabstandx)) anders.push_back(736);
  if (!abgleich::gleich(::kv::global::Linearabstandy, w.Linearabstandy)) anders.push_back(737);
  if (!abgleich::gleich(::kv::global::Matrixanzahlx, w.Matrixanzahlx)) anders.push_back(738);
  if (!abgleich::gleich(::kv::global::Matrixanzahly, w.Matrixanzahly)) anders.push_back(739);
  if (!abgleich::gleich(::kv::global::Matrixabstandx, w.Matrixabstandx)) anders.push_back(740);
  if (!abgleich::gleich(::kv::global::Matrixabstandy, w.Matrixabstandy)) anders.push_back(741);
  if (!abgleich::gleich(::kv::global::Radialanzahl, w.Radialanzahl)) anders.push_back(742);
  if (!abgleich::gleich(::kv::global::Radialwinkel, w.Radialwinkel)) anders.push_back(743);
  if (!abgleich::gleich(::kv::global::Vorpunktx, w.Vorpunktx)) anders.push_back(744);
  if (!abgleich::gleich(::kv::global::Vorpunkty, w.Vorpunkty)) anders.push_back(745);
  if (!abgleich::gleich(::kv::global::Abbruchlaeuft, w.Abbruchlaeuft)) anders.push_back(746);
  if (!abgleich::gleich(::kv::global::Eckenzahl, w.Eckenzahl)) anders.push_back(747);
  if (!abgleich::gleich(::kv::global::Flaechensplinedefinition, w.Flaechensplinedefinition)) anders.push_back(748);
  if (!abgleich::gleich(::kv::global::Splineart, w.Splineart)) anders.push_back(749);
  if (!abgleich::gleich(::kv::global::Hilfsgeraden, w.Hilfsgeraden)) anders.push_back(750);
  if (!abgleich::gleich(::kv::global::Mehrfachlinienmodus, w.Mehrfachlinienmodus)) anders.push_back(751);
  if (!abgleich::gleich(::kv::global::Mehrfachgeschlossen, w.Mehrfachgeschlossen)) anders.push_back(752);
  if (!abgleich::gleich(::kv::global::Mehrfachdarstellen, w.Mehrfachdarstellen)) anders.push_back(753);
  if (!abgleich::gleich(::kv::global::Mehrfachabstand, w.Mehrfachabstand)) anders.push_back(754);
  if (!abgleich::gleich(::kv::global::Mehrfachstift, w.Mehrfachstift)) anders.push_back(755);
  if (!abgleich::gleich(::kv::global::Mehrfachstil, w.Mehrfachstil)) anders.push_back(756);
  if (!abgleich::gleich(::kv::global::Mehrfachfarbe, w.Mehrfachfarbe)) anders.push_back(757);
  if (!abgleich::gleich(::kv::global::Mehrfachanfangx, w.Mehrfachanfangx)) anders.push_back(758);
  if (!abgleich::gleich(::kv::global::Mehrfachanfangy, w.Mehrfachanfangy)) anders.push_back(759);
  if (!abgleich::gleich(::kv::global::Hilfslinienstil, w.Hilfslinienstil)) anders.push_back(760);
  if (!abgleich::gleich(::kv::global::Hilfslinienfarbe, w.Hilfslinienfarbe)) anders.push_back(761);
  if (!abgleich::gleich(::kv::global::Rastermitdrehen, w.Rastermitdrehen)) anders.push_back(762);
  if (!abgleich::gleich(::kv::global::Makroloeschen, w.Makroloeschen)) anders.push_back(763);
  if (!abgleich::gleich(::kv::global::Makroverschiebebezug, w.Makroverschiebebezug)) anders.push_back(764);
  if (!abgleich::gleich(::kv::global::Makrobezugspunktx, w.Makrobezugspunktx)) anders.push_back(765);
  if (!abgleich::gleich(::kv::global::Makrobezugspunkty, w.Makrobezugspunkty)) anders.push_back(766);
  if (!abgleich::gleich(::kv::global::Cursorliniewaehlen, w.Cursorliniewaehlen)) anders.push_back(767);
  if (!abgleich::gleich(::kv::global::Cursorbogenwaehlen, w.Cursorbogenwaehlen)) anders.push_back(768);
  if (!abgleich::gleich(::kv::global::Cursorgruppewaehlen, w.Cursorgruppewaehlen)) anders.push_back(769);
  if (!abgleich::gleich(::kv::global::Cursorergebnis, w.Cursorergebnis)) anders.push_back(770);
  if (!abgleich::gleich(::kv::global::Cursorobjekt, w.Cursorobjekt)) anders.push_back(771);
  if (!abgleich::gleich(::kv::global::Mauerseite, w.Mauerseite)) anders.push_back(772);
  if (!abgleich::gleich(::kv::global::Trimmvariante, w.Trimmvariante)) anders.push_back(773);
  if (!abgleich::gleich(::kv::global::Kreistrimmvariante, w.Kreistrimmvariante)) anders.push_back(774);
  if (!abgleich::gleich(::kv::global::Abrundvariante, w.Abrundvariante)) anders.push_back(775);
  if (!abgleich::gleich(::kv::global::Fasenvariante, w.Fasenvariante)) anders.push_back(776);
  if (!abgleich::gleich(::kv::global::Mehrfachtrimmen, w.Mehrfachtrimmen)) anders.push_back(777);
  if (!abgleich::gleich(::kv::global::Trimmliste, w.Trimmliste)) anders.push_back(778);
  if (!abgleich::gleich(::kv::global::Lochecke, w.Lochecke)) anders.push_back(779);
  if (!abgleich::gleich(::kv::global::Lochpunktanzahl, w.Lochpunktanzahl)) anders.push_back(780);
  if (!abgleich::gleich(::kv::global::Lochpunktx, w.Lochpunktx)) anders.push_back(781);
  if (!abgleich::gleich(::kv::global::Lochpunkty, w.Lochpunkty)) anders.push_back(782);
  if (!abgleich::gleich(::kv::global::Zoomart, w.Zoomart)) anders.push_back(783);
  if (!abgleich::gleich(::kv::global::Zoomstart, w.Zoomstart)) anders.push_back(784);
  if (!abgleich::gleich(::kv::global::Ursprungstart, w.Ursprungstart)) anders.push_back(785);
  if (!abgleich::gleich(::kv::global::Flaechenmessart, w.Flaechenmessart)) anders.push_back(786);
  if (!abgleich::gleich(::kv::global::Breitenfaktor, w.Breitenfaktor)) anders.push_back(787);
  if (!abgleich::gleich(::kv::global::Makrowartet, w.Makrowartet)) anders.push_back(788);
  if (!abgleich::gleich(::kv::global::gesicherterMakropfad, w.gesicherterMakropfad)) anders.push_back(789);
  if (!abgleich::gleich(::kv::global::Makrodialogaktiv, w.Makrodialogaktiv)) anders.push_back(790);
  if (!abgleich::gleich(::kv::global::Messwinkel1, w.Messwinkel1)) anders.push_back(791);
  if (!abgleich::gleich(::kv::global::Messwinkel2, w.Messwinkel2)) anders.push_back(792);
  if (!abgleich::gleich(::kv::global::Messwinkel3, w.Messwinkel3)) anders.push_back(793);
  if (!abgleich::gleich(::kv::global::Textbreite, w.Textbreite)) anders.push_back(794);
  if (!abgleich::gleich(::kv::global::Texthoehe, w.Texthoehe)) anders.push_back(795);
  if (!abgleich::gleich(::kv::global::Letztetextbreite, w.Letztetextbreite)) anders.push_back(796);
  if (!abgleich::gleich(::kv::global::Letztetexthoehe, w.Letztetexthoehe)) anders.push_back(797);
  if (!abgleich::gleich(::kv::global::Hilfslinienflag, w.Hilfslinienflag)) anders.push_back(798);
  if (!abgleich::gleich(::kv::global::Winkelaktualisierung, w.Winkelaktualisierung)) anders.push_back(799);
  return anders;
}

}  // namespace kv::test
