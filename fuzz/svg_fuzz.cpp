// SVG and SVGZ drawings as anyone may send them: broken markup, lying
// numbers, references to nowhere, to themselves and around in circles,
// unknown elements, damaged gzip streams. The reader must end with a drawing
// or a German error, and what it built must be drawable.
#include <cstdint>
#include <exception>
#include <string>

#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/svg/svgentities.h"
#include "cad/readers/svg/svgimage.h"
#include "cad/readers/svg/svgreader.h"
#include "fuzz/fuzzpruefung.h"
#include "platform/rastercanvas.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  // The total of points lowered so that a run stays quick.
  SvgPointLimit = 1000000;
  TkxSVGConverter c;
  try {
    LoadSVGFromText(c, kv::fuzz::alstext(data, size));
  } catch (const EsvgParsedError& e) {
    pruefe(std::string(e.what()).find("SVG") != std::string::npos);
  } catch (const EsvgLoadError& e) {
    pruefe(std::string(e.what()).find("SVG") != std::string::npos);
  }
  TkxDXFLayout* model = c.GetModelLayout();
  pruefe(model != nullptr);
  TFRect box;
  for (int32_t i = 0; i < model->GetEntityCount(); ++i) model->GetEntity(i)->GetBox(box);
  return 0;
}
