#pragma once
// The conversion of CAD entities into drawing objects during one walk of the
// CAD import (inside the import folder only).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {
class TkxCADImage;
class TkxDXFEntity;
class TkxDXFCircle;
class TkxDXFText;
class TkxDXFConverter;
class TkxDXFLayer;
class TkxDXFVertex;
struct TkxIterateState;
}  // namespace kv::cad

namespace kv::import {

class TDWG2007Dialog;
struct Importbericht;

// Thrown out of the walk when it is to end early: past the expansion limit
// (`grenze`) or because the user asked to stop.
struct Importabbruch {
  bool grenze = false;
};

// A converted point in screen units with its z.
struct Bildpunkt {
  double x = 0, y = 0, z = 0;
};

class Konvertierung {
 public:
  // `bild` is the image whose layout is walked.
  Konvertierung(TDWG2007Dialog& dialog, const cad::TkxCADImage& bild, cad::TkxIterateState& zustand,
                Importbericht& bericht);

  // The per-entity callback: 1 for a viewport, 0 otherwise.
  int32_t entitaetuebernehmen(cad::TkxDXFEntity* e);
  // The finishing callback: 1 for a viewport, 0 otherwise.
  static int32_t ansichtsfensterabschluss(cad::TkxDXFEntity* e);
  // The same, and what the file hides without handing it over (a text of
  // an SVG drawing displayed none holds no pieces) is counted as hidden.
  int32_t abschlussuebernehmen(cad::TkxDXFEntity* e);
  // Sets aktuellesPlanteil and aktuelleFolie for the CAD layer `name`.
  void folieermitteln(const std::string& name);

 private:
  void punktuebernehmen(cad::TkxDXFEntity* e);
  void linieuebernehmen(cad::TkxDXFEntity* e);
  void flaecheuebernehmen(cad::TkxDXFEntity* e);
  void polylinieuebernehmen(cad::TkxDXFEntity* e);
  void flachpolyuebernehmen(cad::TkxDXFEntity* e);
  void kreisuebernehmen(cad::TkxDXFEntity* e);
  void bogenuebernehmen(cad::TkxDXFEntity* e);
  void ellipseuebernehmen(cad::TkxDXFEntity* e);
  void splineuebernehmen(cad::TkxDXFEntity* e);
  void textuebernehmen(cad::TkxDXFEntity* e);
  void attributuebernehmen(cad::TkxDXFEntity* e);
  // The clip frame takes in the content of an external reference.
  void bezugeinrahmen(cad::TkxDXFEntity* e);
  // A circle, arc or ellipse: t -> mitte + achse1 cos t + achse2 sin t in
  // the entity's plane, from t1 to t2 (degrees, counter-clockwise there).
  void kurveanlegen(const cad::TkxDXFCircle* k, const cad::TFPoint& mitte, const cad::TFPoint& achse1,
                    const cad::TFPoint& achse2, double t1, double t2, bool kreis);
  // A world point through the walk's transformation and the view twist, in
  // file units (y up).
  cad::TFPoint dateipunkt(const cad::TFPoint& p) const;
  // Whether a box in screen units meets the clip frame (or the frame is ignored).
  bool kastenimrahmen(double links, double oben, double rechts, double unten) const;
  // Whether a text passes the clip test: its top-left corner in screen
  // units lies in the frame, or the box of its glyphs meets it.
  bool textimrahmen(const cad::TkxDXFText& t, const Bildpunkt& ecke) const;
  // A point of the file in screen units, as the conversions place points:
  // transformed, Y/Z exchanged, turned by the twist.
  Bildpunkt schirmpunkt(const cad::TFPoint& p) const;
  // The directions (unit, screen units) in which a text's letters run and
  // stand up in the drawing, from the start of its baseline; false when
  // they run nowhere. Without an up of their own, up is a quarter turn
  // counter-clockwise of the run.
  bool textachsen(const cad::TkxDXFText& t, const Bildpunkt& anfang, Bildpunkt& lauf, Bildpunkt& auf) const;
  // The arc of the bulge stored at vertex a (at point a), between a and b.
  void DrawBulge(const cad::TFPoint& a, double bulge, const cad::TFPoint& b);

  // Steps of the shared point conversion.
  Bildpunkt bildpunkt(const cad::TFPoint& p) const;  // transform, screen units
  static void yztauschen(Bildpunkt& p);
  void drehen(Bildpunkt& p) const;  // the view twist
  bool imrahmen(const Bildpunkt& p) const;
  // The clip test of a straight piece from a to b: true when it comes in.
  // Where the frame is the page of the drawing (SVG), a piece that crosses
  // it is cut at it (a and b become the ends of the part inside); elsewhere
  // a piece comes in only with both ends inside. Each piece that does not
  // come in whole is counted for the report.
  bool stueckimrahmen(Bildpunkt& a, Bildpunkt& b);
  void stiftsetzen(cad::TkxDXFEntity* e);
  double skalierung() const;  // the walk's X scale
  // Stamps (and the block mark) of the entry just made.
  void abschluss(bool markieren = true) const;
  // The settings every closed shape gets, then the stamps.
  void flaechenabschluss() const;

  TDWG2007Dialog& dialog_;
  cad::TkxIterateState& zustand_;
  Importbericht& bericht_;
  uint64_t gewandert_ = 0;  // entities handed over so far
  // The clip test turned away a point or box of the entity being converted.
  mutable bool geklippt_ = false;
  // Pieces of the entity being converted that the frame left out whole, and
  // those it cut.
  int64_t stueckedraussen_ = 0, stueckegekuerzt_ = 0;
  // Pieces crossing the frame are cut at it (the frame is the page).
  bool schneiden_ = false;
  double drehsin_ = 0, drehcos_ = 1;
  // What the file hides: in a metafile the edges of its shapes, in other
  // files whole objects.
  const char* ausgeblendet_ = nullptr;
  // How far a text's baseline lies below its top, in text heights, by font.
  std::unordered_map<std::string, double> oberlaengen_;
  // The line style a line's own line-type name gives; -1 when it keeps the
  // style of its dash class.
  int16_t linienstilvon(cad::TkxDXFEntity* e);

  // CAD layer name -> (layer, sub-layer) already given out during this walk,
  // and the same by the layer object, so that the tables and names are
  // searched once per CAD layer, not once per entity.
  std::unordered_map<std::string, std::pair<uint8_t, uint8_t>> folien_;
  std::unordered_map<const cad::TkxDXFLayer*, std::pair<uint8_t, uint8_t>> ebenenfolien_;
  const cad::TkxDXFLayer* ebene_ = nullptr;  // the layer of the entity being converted
  std::unordered_map<const void*, int16_t> linienstile_;  // by line-type entry
  struct Ecke {
    cad::TFPoint Punkt;
    double Bulge = 0;
  };
  std::vector<Ecke> ecken_;  // the vertices of the polyline being converted
  double letztebreite_ = -1e300;
  int8_t letzterstift_ = 0;
};

}  // namespace kv::import
