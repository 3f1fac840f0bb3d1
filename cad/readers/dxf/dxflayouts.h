#pragma once
// Readers of LAYOUT (with its plot settings part), VIEWPORT and
// PLOTSETTINGS.

#include <memory>
#include <string>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

// Enters the readers of this file into the object table (once).
void RegisterDXFLayoutReaders();

class TdxfPlotSettings : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  void Loaded(TdxfReader&, TkxDXFEntity*) override {}
};

class TdxfLayout : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  void Loaded(TdxfReader&, TkxDXFEntity*) override {}

  bool InPlotSettings = false;
  std::unique_ptr<TdxfObject> PlotSettings;

 private:
  std::string LayoutName;
};

class TdxfViewport : public TdxfEntity {
 public:
  TdxfViewport();
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  int32_t XDataPoints = 0;
  int32_t XDataReals = 0;

 private:
  std::string AppName;
};

}  // namespace kv::cad
