// Form XObjects of the document device, drawing of named images and forms,
// and playing recorded metafiles onto the current page or form.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "platform/wmf.h"

namespace kv::pdf {

namespace {

// v * 72 / res, halves to the even neighbour
int32_t toPoints(int32_t v, int32_t res) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(v) * 72.0 / res));
}

std::string fixed3(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    if (std::strcmp(buf, "-0.000") == 0) return "0.000";
    return buf;
}

}  // namespace

// The enhanced copy of an old-style metafile, its picture stretched onto an
// extent of extentX x extentY hundredths of a millimetre. Empty when the bytes
// are no old-style metafile.
std::vector<uint8_t> ConvertOldMetafile(const uint8_t* data, size_t size, int32_t extentX, int32_t extentY,
                                        std::string* error) {
    platform::Metafile mf;
    if (!data || !platform::wmfToMetafile(data, size, mf, error, extentX, extentY)) return {};
    return mf.bytes();
}

// The extent an old-style metafile gets on a page of the given size in points.
void OldMetafileExtent(double pageWidth, double pageHeight, int32_t& extentX, int32_t& extentY) {
    extentX = static_cast<int32_t>(std::nearbyint(pageWidth / 72.0 * 2.54 * 1000.0));
    extentY = static_cast<int32_t>(std::nearbyint(pageHeight / 72.0 * 2.54 * 1000.0));
}

void TKPPDFDevice::BeginForm(const std::string& Name, int32_t Width, int32_t Height, int32_t ParamA, int32_t XRes,
                             int32_t YRes) {
    (void)ParamA;
    if (OpenForm) EndForm();
    if (!DocumentOpen) throw EKPPDFError("Device is not open!");
    if (XRes == 0) XRes = XResolution;
    if (YRes == 0) YRes = YResolution;
    // a resolution that is no resolution would divide by zero below
    if (XRes <= 0) XRes = 72;
    if (YRes <= 0) YRes = 72;
    if (PageOpen || CurrentPage || CurrentContent || OutputOpen)
        throw EKPPDFError("Stream is active - XForm may not be created!");

    const int32_t pointW = toPoints(Width, XRes), pointH = toPoints(Height, YRes);
    PageWidth = static_cast<float>(pointW);
    PageHeight = static_cast<float>(pointH);
    XResolution = XRes;
    YResolution = YRes;
    DeviceResX = XRes;
    DeviceResY = YRes;
    Stack.SetResolution(XRes, YRes);
    VerticalOrigin = pointH;
    Stack.PageHeight = pointH;
    Stack.PageOriginX = 0;

    auto form = std::make_unique<TKPImageStream>(this);
    form->Kind = kpStreamContent;
    form->IsForm = true;
    form->ImageName = Name.empty() ? "kpt" + std::to_string(Images.NextNumber()) : Name;
    form->Width = Width;
    form->Height = Height;
    form->PointWidth = pointW;
    form->PointHeight = pointH;
    // The content device already writes the form's content in points (its
    // own transformation maps the device pixels), so the form's space is the
    // point space: unit matrix, bounding box in points. A matrix of res / 72
    // over a box in pixels would scale the form up a second time.
    const std::string bbox = "[ 0 0 " + std::to_string(pointW) + " " + std::to_string(pointH) + "]";
    const std::string resources = Resource ? Resource->GetReference() : std::string("<<>>");
    form->DictText = "\n/Type/XObject/Subtype/Form/FormType 1\n/Matrix [1 0 0 1 0 0]\n/BBox " + bbox +
                     "\n/Resources " + resources + "\n";
    form->ClearData();
    TKPImageStream* f = form.get();
    Images.RegisterNamed(std::move(form));

    OpenForm = f;
    CurrentContent = f;
    PageOpen = true;
    InForm = true;
    Reset();
    StartOutput(f);
}

void TKPPDFDevice::EndForm() {
    if (!OpenForm) return;
    TKPImageStream* f = OpenForm;
    if (OutputOpen) EndOutput();
    CurrentContent = nullptr;
    OpenForm = nullptr;
    PageOpen = false;
    InForm = false;
    f->WriteStream();
}

TKPImageStream* TKPPDFDevice::FindNamedObject(const std::string& Name) {
    return Images.Image(Images.FindByName(Name));
}

void TKPPDFDevice::DrawNamedObject(const std::string& Name, double X, double Y, double Width, double Height,
                                   int32_t ParamA) {
    (void)X, (void)Y, (void)Width, (void)Height, (void)ParamA;
    struct Depth {
        int32_t& n;
        explicit Depth(int32_t& c) : n(c) { ++n; }
        ~Depth() { --n; }
    } depth(NamedObjectDepth);
    if (!EnsureOutput()) {
        CheckPageStarted();
        if (!OutputOpen) return;
    }
    FlushPending();

    TKPImageStream* s = FindNamedObject(Name);
    std::string name = s ? s->ImageName : Name;
    // a chain of linked objects ends at the list's length (a loop would never end)
    for (int32_t guard = Images.Count() + 1; guard > 0; --guard) {
        std::string c;
        if (s && s->ImportedPage) {
            const double sx = Stack.ScaleX != 0 ? static_cast<double>(Stack.ScaleX) : 1.0;
            const double sy = Stack.ScaleY != 0 ? static_cast<double>(Stack.ScaleY) : 1.0;
            c = " q " + fixed3(1.0 / sx) + " 0 0 " + fixed3(1.0 / sy) + " 0 0 cm /" + name + " Do Q\n";
        } else if (s && s->IsForm && s->PointHeight > 0) {
            // the form's space starts at the page's bottom: move its top up to the page's top
            const int64_t dy = static_cast<int64_t>(std::nearbyint(PageHeight)) - int64_t(s->PointHeight);
            c = " q 1 0 0 1 0 " + std::to_string(dy) + " cm /" + name + " Do Q\n";
        } else {
            c = "/" + name + " Do\n";
        }
        Buffer.Write(c);
        if (!s || !s->Next) break;
        s = s->Next;
        name = s->ImageName;
    }
    TransformDirty = true;
}

std::string TKPPDFDevice::ObjectReference(int32_t N) {
    TKPImageStream* s = Images.Image(N);
    return s ? s->GetReference() : "/null";
}

std::string TKPPDFDevice::ObjectSizeText(int32_t N) {
    const TKPImageStream* s = Images.Image(N);
    if (!s) return "0 0";
    return std::to_string(s->PointWidth) + " " + std::to_string(s->PointHeight);
}

void TKPPDFDevice::PlayMetafile(const uint8_t* Data, uint32_t Size, bool OldStyle, int32_t X, int32_t Y,
                                int32_t Width, int32_t Height, int32_t XRes, int32_t YRes) {
    std::vector<uint8_t> converted;
    const uint8_t* data = Data;
    uint32_t size = Data ? Size : 0;
    if (OldStyle && data && size > 0) {
        int32_t ex = 0, ey = 0;
        OldMetafileExtent(PageWidth, PageHeight, ex, ey);
        std::string fehler;
        converted = ConvertOldMetafile(data, size, ex, ey, &fehler);
        if (converted.empty()) {
            ReportMessage(kpMsgMetafileError, fehler);
            return;
        }
        data = converted.data();
        size = static_cast<uint32_t>(converted.size());
    }

    // page thumbnail
    if (Thumbnails && data && size > 0 && !(MonochromeThumbnails && PDFAMode == kpdfaNone)) {
        PrepareThumbnail();
        if (ThumbnailBitmap && !ThumbnailBitmap->empty()) {
            platform::Image& b = *ThumbnailBitmap;
            for (int32_t y = 0; y < b.height(); ++y) std::memset(b.scanLine(y), 0xFF, size_t(b.stride()));
            platform::RasterCanvas canvas(b);
            platform::playEmf(canvas, data, size, platform::Rect{0, 0, b.width(), b.height()});
            ThumbnailPainted = true;
        }
    }

    if (!data || size == 0) return;
    const bool running = OutputOpen;
    if (running) SaveDC();
    else ResetDrawingState();
    try {
        PlayEMF(data, size, X, Y, Width, Height, false, XRes, YRes);
    } catch (const std::exception& e) {
        ReportMessage(kpMsgMetafileError, e.what());
    }
    if (running && OutputOpen) RestoreDC(-1);
}

}  // namespace kv::pdf
