#pragma once
// One page setup: paper, margins, plot origin, scale, rotation and plot
// area, as PLOTSETTINGS objects and the plot part of layouts store them, and
// the boxes the image draws and clips to, computed from them.

#include <string>

#include "cad/entities/model/kxentity.h"

namespace kv::cad {

struct TkxPlotSettingsData {
  std::string PageSetupName;            // 1
  std::string PrinterName;              // 2
  uint16_t PlotLayoutFlags = 688;       // 70, bit i = element i
  uint8_t PaperUnits = 1;               // 72: 0 inches, 1 millimetres
  uint8_t StandardScaleType = 16;       // 75
  double NumeratorOfCustomScale = 1.0;  // 142, paper units
  double DenominatorOfCustomScale = 1.0;  // 143, drawing units
  std::string PaperSizeName;            // 4
  std::string PlotViewName;             // 6
  double LeftMargin = 0;                // 40
  double TopMargin = 0;                 // 43
  double RightMargin = 0;               // 42
  double BottomMargin = 0;              // 41
  double PaperWidth = 0;                // 44
  double PaperHeight = 0;               // 45
  double PlotOriginX = 0;               // 46
  double PlotOriginY = 0;               // 47
  double WindowLowerLeftX = 0;          // 48
  double WindowLowerLeftY = 0;          // 49
  double WindowUpperRightX = 0;         // 140
  double WindowUpperRightY = 0;         // 141
  uint8_t PlotRotation = 0;             // 73, quarter turns
  uint8_t PlotType = 5;                 // 74, 4 = window
  std::string CurrentStyleSheet;        // 7
  int32_t ShadePlotMode = 0;            // 76
  int32_t ShadePlotResLevel = 0;        // 77
  int32_t ShadePlotCustomDPI = 100;     // 78
  double StandardScaleFactor = 1.0;     // 147
  double PaperImageOriginX = 0;         // 148
  double PaperImageOriginY = 0;         // 149
};

class TkxDXFPlotSettings : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFPlotSettings)
  std::string GetName() const override { return Data.PageSetupName; }
  std::string GetEntName() const override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TkxPlotSettingsData* GetData() { return &Data; }
  const TkxPlotSettingsData* GetData() const { return &Data; }
  void SetCustomScale(double Numerator, double Denominator);
  // Fills the record for printing Box on a standard paper; false for a bad
  // box (the scale is then 1:1).
  bool SetupFromBox(const TFRect& Box);

 private:
  TkxPlotSettingsData Data;
};

// Drawing units per paper millimetre.
double GetPlotScale(const TkxDXFPlotSettings& S);
// The rotation 0..3; any other stored value counts as 0.
int32_t GetPlotRotation(const TkxDXFPlotSettings& S);
// Margins after rotation, scaled: left, top, right, bottom.
void GetPlotMargins(const TkxDXFPlotSettings& S, double& Left, double& Top, double& Right, double& Bottom);
void GetPlotOrigin(const TkxDXFPlotSettings& S, TF2DPoint& P);
void GetPlotPrintableOrigin(const TkxDXFPlotSettings& S, TF2DPoint& P);
void GetPlotPrintableBox(const TkxDXFPlotSettings& S, TFPoint& P1, TFPoint& P2);
void GetPlotPaperBox(const TkxDXFPlotSettings& S, TFPoint& P1, TFPoint& P2);
void GetPlotWindow(const TkxDXFPlotSettings& S, TFPoint& P1, TFPoint& P2);
void NormalizePlotRect(TFRect& R);
// The printable box, cut to the plot window for plot type 4.
void GetPlotArea(const TkxDXFPlotSettings& S, TFRect& R);

}  // namespace kv::cad
