// The metafile walk of the PDF devices on arbitrary bytes: it may refuse the
// data with its exception, but must never read outside it, and the device
// must come back with its saved values.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "pdf/device/emfinterpreter.h"
#include "pdf/device/inhaltsgeraet.h"
#include "pdf/objects/stroeme.h"
#include "tests/pdf/pdfausgabe.h"

namespace {

using namespace kv::pdf;

// Touches every byte it is given, so that reads outside the data show.
struct Sink : TKPGenericDevice {
  uint32_t sum = 0;
  void pts(const Pt* p, int32_t n) {
    for (int32_t k = 0; k < n; ++k) sum += uint32_t(p[k].x) ^ uint32_t(p[k].y);
  }
  void bytes(const uint8_t* p, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) sum += p[k];
  }
  void PolyBezier(const Pt* p, int32_t n, bool) override { pts(p, n); }
  void Polygon(const Pt* p, int32_t n) override { pts(p, n); }
  void Polyline(const Pt* p, int32_t n, bool, bool, bool) override { pts(p, n); }
  void SetPixel(int32_t, int32_t, TColor) override {}
  void MoveTo(int32_t, int32_t, Pt*) override {}
  void PopClipState() override {}
  void PushClipState() override {}
  void AngleArc(int32_t, int32_t, uint32_t, float, float) override {}
  void Ellipse(int32_t, int32_t, int32_t, int32_t, bool) override {}
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void FillRectColor(int32_t, int32_t, int32_t, int32_t, TColor) override {}
  void RoundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) override {}
  void Chord(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Pie(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t) override {}
  void PolyDraw(const Pt* p, const uint8_t* t, int32_t n) override {
    pts(p, n);
    bytes(t, uint32_t(n));
  }
  void PaintPath(bool, bool) override {}
  void SelectClipPath(int32_t) override {}
  void SetClipRects(int32_t n, int32_t, int32_t, int32_t, int32_t, int32_t, const void* r) override {
    if (n > 0 && r) bytes(static_cast<const uint8_t*>(r), uint32_t(n) * 16);
  }
  void Comment(uint32_t n, const uint8_t* d) override { bytes(d, n); }
  void PaintRegion(uint32_t n, const uint8_t* d) override { bytes(d, n); }
  void PatBlt(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void StretchDIBits(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                     const uint8_t* bits, const uint8_t* info, uint32_t, uint32_t, bool) override {
    bytes(info, 40);
    if (bits) sum += bits[0];
  }
  void ExtTextOut(int32_t, int32_t, uint32_t, const TKPRect*, const char16_t* w, const char* a,
                  int32_t n, const int32_t* dx) override {
    for (int32_t k = 0; k < n; ++k) sum += (w ? uint32_t(w[k]) : uint8_t(a[k])) + (dx ? uint32_t(dx[k]) : 0);
  }
  void DebugOutput(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  Sink d;
  const TKPMatrix base = d.Stack.B;
  try {
    d.PlayEMF(data, uint32_t(size), 10, 20, 0, 0, false, 0, 0);
  } catch (const std::exception&) {
    // refused data or a record the state cannot take (zero denominator, ...)
  }
  if (!(d.Stack.B == base) || d.DeviceResX != 72 || d.DeviceResY != 72) std::abort();

  // The same data through the content device into an open content stream.
  kv::testhilfe::Pdfausgabe ausgabe;
  TKPPDFStream strom(&ausgabe, kpStreamContent);
  TKPGenericPSDevice c;
  c.StartOutput(&strom);
  try {
    c.PlayEMF(data, uint32_t(size), 10, 20, 0, 0, false, 0, 0);
  } catch (const std::exception&) {
  }
  c.EndOutput();
  return 0;
}
