// DXF files inserted as pictures, in any state of damage: whatever the
// reader kept is drawn onto a small raster canvas and rendered into a
// metafile of a fixed size, which must be a sound metafile of that frame
// and play back. Raster images with lying placements, clip boundaries and
// picture names go through the same drawing. The seeds whose layouts hold
// entities draw ink on the white the drawing lays (counted while the replay
// feeds the seeds).
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "cad/image/kxmetafile.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/kxcadstart.h"
#include "fuzz/fuzzpruefung.h"
#include "fuzz/tinte.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  namespace pf = kv::platform;
  // The program starts the CAD library (solids' modeller included) at launch.
  static const bool gestartet = (StartCADLibrary(), true);
  (void)gestartet;
  TkxCADdxfImage image;
  image.ProgressEnabled = false;
  std::istringstream in(std::string(kv::fuzz::alstext(data, size)));
  try {
    image.LoadFromStream(in);
  } catch (const std::exception&) {
    // The reader's own checks judge the load (the dxf target); what was
    // read before the damage is drawn here.
    image.RefreshCurrentLayout();
  }
  pf::Image bild(64, 32);
  {
    pf::RasterCanvas c(bild);
    image.Draw(c, pf::Rect{0, 0, 64, 32});
  }
  const TkxDXFLayout* layout = image.GetCurrentLayout();
  if (kv::fuzz::Saatlauf)
    kv::fuzz::saattinte(layout && CountExpandedEntities(*layout, 1) > 0, kv::fuzz::tinte(bild, 0xFFFFFF));
  const pf::Metafile mf = image.RenderToMetafile(2540, 1270);
  pruefe(!mf.empty());
  pruefe(mf.mmWidth() == 2540 && mf.mmHeight() == 1270);
  pf::MetafileHeader kopf;
  pruefe(pf::parseEmf(mf.bytes().data(), mf.bytes().size(), kopf));
  pf::RasterCanvas c(bild);
  pruefe(pf::playMetafile(c, mf, pf::Rect{0, 0, 64, 32}));
  return 0;
}
