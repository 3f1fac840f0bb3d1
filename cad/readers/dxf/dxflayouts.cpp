#include "cad/readers/dxf/dxflayouts.h"

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/readers/dxf/dxfobjects.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxflayouts {

using dxfshared::make;

}  // namespace dxflayouts

using namespace dxflayouts;

void RegisterDXFLayoutReaders() {
  static const bool done = [] {
    RegisterDXFObject("LAYOUT", &TkxDXFLayout::ClassInfo, &make<TdxfLayout>);
    RegisterDXFObject("PLOTSETTINGS", &TkxDXFPlotSettings::ClassInfo, &make<TdxfPlotSettings>);
    RegisterDXFObject("VIEWPORT", &TkxDXFViewport::ClassInfo, &make<TdxfViewport>);
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- PLOTSETTINGS

void TdxfPlotSettings::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  auto* p = kx_cast<TkxDXFPlotSettings>(Entity);
  if (!p) return;
  TkxPlotSettingsData& d = *p->GetData();
  switch (R.Code) {
    case 1: d.PageSetupName = R.GetString(); break;
    case 2: d.PrinterName = R.GetString(); break;
    case 4: d.PaperSizeName = R.GetString(); break;
    case 6: d.PlotViewName = R.GetString(); break;
    case 7: d.CurrentStyleSheet = R.GetString(); break;
    case 40: d.LeftMargin = R.GetFloat(); break;
    case 41: d.BottomMargin = R.GetFloat(); break;
    case 42: d.RightMargin = R.GetFloat(); break;
    case 43: d.TopMargin = R.GetFloat(); break;
    case 44: d.PaperWidth = R.GetFloat(); break;
    case 45: d.PaperHeight = R.GetFloat(); break;
    case 46: d.PlotOriginX = R.GetFloat(); break;
    case 47: d.PlotOriginY = R.GetFloat(); break;
    case 48: d.WindowLowerLeftX = R.GetFloat(); break;
    case 49: d.WindowLowerLeftY = R.GetFloat(); break;
    case 140: d.WindowUpperRightX = R.GetFloat(); break;
    case 141: d.WindowUpperRightY = R.GetFloat(); break;
    case 142: d.NumeratorOfCustomScale = R.GetFloat(); break;
    case 143: d.DenominatorOfCustomScale = R.GetFloat(); break;
    case 147: d.StandardScaleFactor = R.GetFloat(); break;
    case 148: d.PaperImageOriginX = R.GetFloat(); break;
    case 149: d.PaperImageOriginY = R.GetFloat(); break;
    case 70: d.PlotLayoutFlags = uint16_t(IntToPlotLayoutFlags(uint32_t(R.GetInteger())).to_ulong()); break;
    case 72: d.PaperUnits = uint8_t(R.GetInteger()); break;
    case 73: d.PlotRotation = IntToPlotRotation(R.GetInteger()); break;
    case 74: d.PlotType = uint8_t(R.GetInteger()); break;
    case 75: d.StandardScaleType = uint8_t(R.GetInteger()); break;
    case 76: d.ShadePlotMode = R.GetInteger(); break;
    case 77: d.ShadePlotResLevel = R.GetInteger(); break;
    case 78: d.ShadePlotCustomDPI = R.GetInteger(); break;
    default: break;
  }
}

void TdxfPlotSettings::Apply(TdxfReader& R) {
  auto* p = kx_cast<TkxDXFPlotSettings>(Entity);
  if (TkxDXFEntity* root = p ? DXFRootDictionary(R) : nullptr) {
    TkxDXFEntity* list = root->FindEntityByName("ACAD_PLOTSETTINGS");
    if (list)
      if (auto* item = kx_cast<TkxDXFOwneredItem>(list->FindEntityByName(p->GetName()))) item->SetOwner(p);
  }
  TdxfEntity::Apply(R);
}

// ---------------------------------------------------------------- LAYOUT

void TdxfLayout::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  const int32_t c = R.Code;
  if (InPlotSettings) {
    if (c == 100) InPlotSettings = R.GetString() == "AcDbPlotSettings";
    else if (PlotSettings) PlotSettings->ReadProperty(R);
    return;
  }
  if (c == 1) {
    LayoutName = R.GetString();
  } else if (c == 100) {
    InPlotSettings = R.GetString() == "AcDbPlotSettings";
    if (InPlotSettings && !PlotSettings) PlotSettings.reset(R.CreateReaderObject("PLOTSETTINGS", this));
  }
}

void TdxfLayout::Apply(TdxfReader& R) {
  auto* l = kx_cast<TkxDXFLayout>(Entity);
  if (l && PlotSettings)
    if (auto* p = kx_cast<TkxDXFPlotSettings>(PlotSettings->Entity)) l->SetPlotSettings(p);
  TdxfEntity::Apply(R);
  if (!l) return;
  l->SetName(LayoutName);
  if (!Owners.empty())
    if (TkxDXFBlock* b = R.BlockOfRecordHandle(Owners.back())) l->SetPaperSpaceBlock(b);
  // The database places the layout (and may free one it replaces).
  DetachEntity();
  R.GetConverter().PlaceLayout(l);
}

// ---------------------------------------------------------------- VIEWPORT

TdxfViewport::TdxfViewport() {
  Ints[68 - 60] = 1;
  Ints[69 - 60] = 1;
  Points[6] = TFPoint{0, 0, 1};
}

void TdxfViewport::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  auto* v = kx_cast<TkxDXFViewport>(Entity);
  if (!v) return;
  const bool acad = AppName == "ACAD";
  switch (R.Code) {
    case 90: v->StatusFlags = uint32_t(R.GetInteger()); break;
    case 331:
    case 341: v->FrozenLayers.Add(int64_t(R.GetHandle())); break;
    case 340: v->ClipBoundaryHandle = int64_t(R.GetHandle()); break;
    case 1001:
      AppName = R.GetString();
      break;
    case 1003:
      if (acad)
        if (TkxDXFLayer* l = R.GetConverter().LayerByName(R.GetString())) v->FrozenLayers.Add(int64_t(l->GetHandle()));
      break;
    case 1010:
    case 1020:
    case 1030:
      if (acad) {
        const int32_t n = XDataPoints++;
        if (n < 3) (n == 0 ? Points[7].X : n == 1 ? Points[7].Y : Points[7].Z) = R.GetFloat();
        else if (n < 6) (n == 3 ? Points[6].X : n == 4 ? Points[6].Y : Points[6].Z) = R.GetFloat();
        if (XDataPoints > 6) XDataPoints = 6;
      }
      break;
    case 1040:
      if (acad) {
        const int32_t n = XDataReals++;
        if (n == 0) Floats[51 - 40] = R.GetFloat();
        else if (n == 1) Floats[45 - 40] = R.GetFloat();
        else if (n == 2) Points[2].X = R.GetFloat();
        else if (n == 3) Points[2].Y = R.GetFloat();
        if (XDataReals > 4) XDataReals = 4;
      }
      break;
    default: break;
  }
}

void TdxfViewport::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* v = kx_cast<TkxDXFViewport>(Entity);
  if (!v) return;
  v->SetPSpaceCenter(Points[0]);
  v->SetMSpaceCenter(Points[2]);
  v->SetViewDirection(Points[6]);
  v->SetViewTarget(Points[7]);
  v->SetPSpaceWidth(Float(40));
  v->SetPSpaceHeight(Float(41));
  v->SetFrontClip(Float(43));
  v->SetBackClip(Float(44));
  v->ViewHeight = Float(45);
  v->SetTwistAngle(Float(51));
  v->Status = Int(68);
  v->ViewportID = Int(69);
  R.GetConverter().RegisterHandle(v);
}

}  // namespace kv::cad
