// Texts as a drawing brings them, drawn by the CAD image: any string, any
// height from vanishing to absurd, any turn, mirroring, width factor and
// alignment, as a single-line text and as the contents of an MText, in an
// installed face, drawn onto a small raster canvas. Drawing must end and
// leave the canvas's pen, brush and font as they were. The seeds with a
// text to show draw ink on the white the drawing lays (counted while the
// replay feeds the seeds).
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/image/kximage.h"
#include "fuzz/fuzzpruefung.h"
#include "fuzz/tinte.h"
#include "platform/rastercanvas.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size < 3) return 0;
  const uint8_t f = data[0], g = data[1], h = data[2];
  const std::string_view eingabe = kv::fuzz::alstext(data + 3, size - 3);
  TkxCADImage image;
  TkxDXFConverter& c = *image.Converter();
  c.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  // Heights from 1e-16 to 1e15 units, the sign from the top bit.
  const double hoehe = std::pow(10.0, double(int(h & 0x7F) - 64) / 4) * ((h & 0x80) ? -1 : 1);

  auto* t = new TkxDXFText();
  t->SetText(eingabe);
  t->SetHeight(hoehe);
  t->SetPoint({double(g & 0x0F), double(g >> 4), 0});
  if (f & 0x40) t->SetPoint1({double(g), -double(g & 7), 0});
  t->HAlign = f % 6;
  t->VAlign = (f / 6) % 4;
  t->SetBackward(g & 0x10);
  t->SetUpsideDown(g & 0x20);
  t->SetObliqueAngle(double(g) * 7);
  t->SetWidthFactor((g & 0x40) ? 0 : (g & 0x80) ? 1.5 : 1);
  t->SetRotation(float(f) * 3);
  model->AddEntity(t);
  c.Loads(t);

  auto* m = new TkxDXFMText();
  m->Contents = std::string(eingabe);
  m->TextHeight = hoehe;
  m->Attachment = uint8_t(1 + f % 9);
  m->SetPoint({5, 5, 0});
  m->SetAngle(float(g) * 5);
  model->AddEntity(m);
  c.Loads(m);

  image.RefreshCurrentLayout();
  if (f & 0x80) image.SetExtents(TFRect{0, 16, 0, 16, 0, 0});
  kv::platform::Image bits(64, 48);
  kv::platform::RasterCanvas canvas(bits);
  const kv::platform::Pen pen = canvas.pen();
  const kv::platform::Brush brush = canvas.brush();
  const kv::platform::LogFont font = canvas.font();
  image.Draw(canvas, kv::platform::Rect{0, 0, 64, 48});
  pruefe(canvas.pen().color == pen.color && canvas.pen().width == pen.width);
  pruefe(canvas.brush().color == brush.color && canvas.brush().style == brush.style);
  pruefe(canvas.font().lfHeight == font.lfHeight && canvas.font().lfFaceName == font.lfFaceName);
  kv::fuzz::saattinte(eingabe.find_first_not_of(" \t\r\n") != std::string_view::npos,
                      kv::fuzz::Saatlauf && kv::fuzz::tinte(bits, 0xFFFFFF));
  return 0;
}
