#pragma once
// The reader of HP-GL/2 plot files and of the HP-GL/2 parts of PCL and RTL
// print jobs. It walks the bytes of the file once, runs every two-letter
// command it knows, keeps the plotter state (pens, scaling, rotation, the
// polygon buffer, labels) and appends entities to one paper layout per
// plotted page. Escape sequences go to its PCL companion (pclreader.h), PJL
// lines are read here.
//
// Coordinates: a plotter unit is 0.025 mm; parameters and the current point
// are user units (plotter units while scaling is off); every point that
// reaches an entity is in millimetres.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

class TkxDXFConverter;
class TkxDXFEntity;
class TkxDXFLayer;
class TkxDXFLayout;
class TkxDXFLineType;
class TkxDXFBlock;
class TkxCADClipInsert;
class TkxFlatPoly;
class TkxFlatHatch;
class TkxCADPolyPolygon;
class TkxDXFPlotSettings;
class TpclReader;

// The number of pens a plot file may use: 0 to 256.
inline constexpr int32_t HPGLPenCount = 257;
inline constexpr double HPGLPlotterUnit = 0.025;

struct TkxHPGLPen {
  int32_t Color = clForegroundCAD;  // 0x00BBGGRR or the foreground marker
  double Width = 0.35;               // millimetres
};

// The default colour of a pen (its number 0..256).
int32_t HPGLDefaultPenColor(int32_t Pen);

// Progress of a read: stage 0 start, 1 reading, 2 end; bytes read of total.
using TkxHPGLProgress = std::function<void(int32_t Stage, int64_t Done, int64_t Total)>;

class TkxHPGLReader {
 public:
  // Reads Size bytes at Data (the caller keeps them alive during Read).
  TkxHPGLReader(TkxDXFConverter& Converter, const uint8_t* Data, std::size_t Size);
  ~TkxHPGLReader();
  TkxHPGLReader(const TkxHPGLReader&) = delete;
  TkxHPGLReader& operator=(const TkxHPGLReader&) = delete;

  // The whole text: the command loop, then the open fill group closed, a
  // pending raster picture placed and the input window closed.
  void Read();
  // Ends the read at the next byte test.
  void Stop() { Pos = End; }

  TkxHPGLProgress OnProgress;

  // ---- state the companions and tests read ----
  TFPoint PlotSize{8128, 10160, 0};
  int32_t Resolution = 300;
  float ResolutionStep = 1016.0f / 300.0f;
  double PCLUnitsPerInch = 1000.0;
  bool PCLMode = false;  // PCL declared by a PJL language switch
  int32_t Rotation = 0;
  double FrameAdvance = 0;
  bool ScalingOn = false;
  bool ScalePending = false;
  double ScaleX = 1, ScaleY = 1;
  TFPoint P1{0, 0, 0}, P2{8128, 10160, 0};
  TFPoint UserMin{0, 0, 0}, UserMax{8128, 10160, 0};
  TFPoint Current{0, 0, 0};
  bool PenDown = false;
  bool Relative = false;
  bool PolygonMode = false;
  int32_t CurrentPen = 1;
  std::array<TkxHPGLPen, HPGLPenCount> Pens;
  int32_t PageCount = 0;
  // The PJL variables read (name = value).
  std::map<std::string, std::string> PJL;

  // ---- used by the PCL companion ----
  uint8_t ReadChar() { return Pos < End ? *Pos++ : 0; }
  uint8_t PeekChar() const { return Pos < End ? *Pos : 0; }
  uint8_t ReadCharSkipEOL();
  bool AtEnd() const { return Pos >= End; }
  void StepBack() {
    if (Pos > Begin) --Pos;
  }
  void Report() {
    if (OnProgress) OnProgress(1, Pos - Begin, End - Begin);
  }
  void BeginPage();
  // Point (user units) to millimetres; moves the current point unless
  // KeepCurrent.
  TFPoint ToDrawing(bool Rel, const TFPoint& P, bool KeepCurrent = false);
  // Places an entity of a drawing command (the reader takes it).
  void AddEntity(TkxDXFEntity* Entity);
  void SelectPen(int32_t Pen);
  void ReadPJLLine();
  TkxDXFConverter& GetConverter() const { return C; }
  // The line types of LT -8 to 8 (the database's plot line types).
  std::array<TkxDXFLineType*, 17> LineTypes{};

 private:
  struct Vec {
    double X, Y;
  };
  void commandLoop();
  void runCommand(uint16_t Word);
  bool readParams(bool Scaled);
  void skipUnknown();
  void defaults();
  void plot(bool Down, int32_t Mode);
  void addPolylinePoints(std::vector<TFPoint>& Points, bool Closed);
  void scaleCommand();
  void ipCommand();
  void recomputeScale();
  void inputWindow();
  void closeWindow();
  void closeFlatHatch();
  void endPage();
  TkxDXFLayer* penLayer();
  TkxColorCAD penColor(bool Fill) const;
  void placeEntity(TkxDXFEntity* Entity, bool Fill);
  TFPoint fromDrawing(const TFPoint& Mm) const;
  // shapes
  void arcCommand(bool Rel);
  void arcThreePoint();
  void drawArc(const TFPoint& CentreUser, double Sweep);
  void circleCommand();
  void wedge(bool Fill);
  void edgeRect(bool Rel);
  void fillRect(bool Rel);
  void polygonModeCommand();
  void edgePolygon();
  void fillPolygon();
  void encodedPolyline();
  void bezier(bool Rel);
  void clearPolygonBuffer();
  // labels
  void label();
  void writeLabelLine(std::string Line);
  void charSize(bool Rel);
  void charPlot();
  double labelHeight() const;
  double labelWidthFactor(double H);
  std::unique_ptr<TkxDXFPlotSettings> makePlotSettings() const;

  TkxDXFConverter& C;
  const uint8_t* Begin;
  const uint8_t* Pos;
  const uint8_t* End;
  std::vector<double> Params;
  std::unique_ptr<TpclReader> PCL;
  TkxDXFLineType* LineType = nullptr;
  uint8_t Terminator = 3;
  TFPoint SavedPolygonPoint{0, 0, 0};
  TFPoint LabelStart{0, 0, 0};
  TFPoint CarriageReturn{0, 0, 0};
  std::vector<TkxDXFEntity*> PolygonBuffer;  // nullptr: a sub-polygon marker
  bool NextVertexPenUp = false;
  TkxDXFLayout* Layout = nullptr;
  bool PageEmpty = true;
  int32_t FillInsertIndex = 0;
  double Shading = 1;
  double CharWidth = 0.4, CharHeight = 4.057;
  bool RelativeSize = false;
  double LabelDirection = 0, Slant = 0;
  uint8_t LabelAlign = 0;
  TkxFlatPoly* FlatPoly = nullptr;
  // The pen colour and width the current flat polyline was made for.
  int32_t FlatPolyColor = 0;
  double FlatPolyWidth = 0;
  TkxFlatHatch* FlatHatch = nullptr;
  TkxDXFBlock* WindowBlock = nullptr;
  TkxCADClipInsert* Window = nullptr;
  bool WindowPlaced = false;
  int32_t WindowCounter = 0;
  std::array<TkxDXFLayer*, HPGLPenCount> PenLayers{};
  std::unique_ptr<TkxDXFPlotSettings> PlotSettings;
  friend class TpclReader;
};

}  // namespace kv::cad
