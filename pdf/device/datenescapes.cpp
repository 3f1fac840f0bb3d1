// Data escapes of recorded pictures on the document device: images given as
// file data or raw pixels, file attachments with their description, sections
// and marked content of the logical structure, and a nesting counter. The
// payload of each escape is checked against its own lengths before use: a
// picture from outside may carry anything.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "pdf/device/dokumentgeraet.h"
#include "platform/codepage.h"
#include "platform/png.h"

namespace kv::pdf {

namespace {

uint32_t escLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// UTF-16 (little-endian) of a data block as UTF-8; a trailing NUL ends it.
std::string escUtf16(const uint8_t* p, uint32_t size) {
    std::u16string w;
    for (uint32_t i = 0; i + 1 < size; i += 2) {
        const char16_t c = char16_t(p[i] | p[i + 1] << 8);
        if (c == 0) break;
        w += c;
    }
    std::string s;
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t c = w[i];
        // a surrogate pair is one character; a lone half becomes U+FFFD
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        platform::appendUtf8(s, c);
    }
    return s;
}

}  // namespace

bool JpegKopfLesen(const uint8_t* Data, size_t Size, int32_t& Width, int32_t& Height, int32_t& Components) {
    if (!Data || Size < 4 || Data[0] != 0xFF || Data[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= Size) {
        if (Data[at] != 0xFF) return false;
        const uint8_t m = Data[at + 1];
        if (m == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t len = size_t(Data[at + 2]) << 8 | Data[at + 3];
        if (len < 2 || at + 2 + len > Size) return false;
        // start of frame: baseline, extended, progressive, lossless (not the table markers C4, C8, CC)
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (len < 8) return false;
            Height = int32_t(Data[at + 5]) << 8 | Data[at + 6];
            Width = int32_t(Data[at + 7]) << 8 | Data[at + 8];
            Components = Data[at + 9];
            return Width > 0 && Height > 0 && (Components == 1 || Components == 3 || Components == 4);
        }
        if (m == 0xD9 || m == 0xDA) return false;  // image data before any frame header
        at += 2 + len;
    }
    return false;
}

int32_t TKPPDFDevice::ImageByName(const std::string& Name) {
    if (Name.empty()) return 0;
    if (const int32_t n = Images.FindByName(Name); n > 0) return n;
    std::string gross = Name;
    for (char& c : gross) c = char(std::toupper(uint8_t(c)));
    const auto it = Images.NameToImage.find(gross);
    return it == Images.NameToImage.end() ? 0 : it->second;
}

void TKPPDFDevice::AliasPresetName(int32_t N) {
    if (Images.PresetName.empty()) return;
    if (N > 0) {
        std::string gross = Images.PresetName;
        for (char& c : gross) c = char(std::toupper(uint8_t(c)));
        Images.NameToImage[gross] = N;
    }
    Images.PresetName.clear();
}

void TKPPDFDevice::DrawImageInRect(int32_t N, double X, double Y, double W, double H) {
    const TKPImageStream* s = Images.Image(N);
    if (!s || !(std::fabs(W) >= 0.01 && std::fabs(H) >= 0.01) || !EnsureOutput()) return;
    FlushPending();
    if (OutputMode == 2) FinishPath();
    if (OutputMode == 1) EndText();
    BeginPathOutput(false);
    // the image's top row goes to Y, its bottom row to Y + H (both flipped onto the page)
    const double y0 = FlipYFloat(Y), y1 = FlipYFloat(Y + H);
    Buffer.Write("q ");
    Buffer.WriteCoord(float(W));
    Buffer.Write("0 0 ");
    Buffer.WriteCoord(float(y0 - y1));
    Buffer.WriteCoord(float(X));
    Buffer.WriteCoord(float(y1));
    Buffer.Write("cm /" + s->ImageName + " Do Q ");
    OperatorWritten = true;
    if (ThumbnailBitmap && Thumbnails) ThumbnailPainted = true;
}

int32_t TKPPDFDevice::RegisterImageData(const uint8_t* Data, uint32_t Size) {
    if (!Data || Size < 8) return 0;
    if (TransparencyAlpha >= 0) Images.SetFillAlpha(TransparencyAlpha);
    int32_t w = 0, h = 0, k = 0;
    if (JpegKopfLesen(Data, Size, w, h, k)) {
        if (w > 100000 || h > 100000) return 0;
        const int32_t n = Images.RegisterPreformatted(nullptr, Data, Size, k == 1 ? 7 : k == 4 ? 6 : 2, w, h);
        Images.CurrentSoftMask = nullptr;
        Images.Alpha = -1;
        return std::max(n, 0);
    }
    platform::Image bild;
    if (!platform::pngDecode(Data, Size, bild) || bild.empty()) {
        ReportMessage(kpMsgInvalidBitmap, "");
        return 0;
    }
    const int32_t n = Images.RegisterBitmap(&bild, false);
    Images.CurrentSoftMask = nullptr;
    Images.Alpha = -1;
    return std::max(n, 0);
}

void TKPPDFDevice::WriteMarkedContent(int32_t Code, const TKPRect& Rect, const uint8_t* Data, uint32_t Size) {
    if (!Data) Size = 0;
    // the rectangle in the picture's units as left, top, width, height
    const double x = Rect.Left, y = Rect.Top, w = double(Rect.Right) - Rect.Left, h = double(Rect.Bottom) - Rect.Top;
    switch (Code) {
        case 3001:
        case 3021:
        case 3022: {
            // file data of a PNG or JPEG picture (3001: after a number that names it)
            const uint8_t* bild = Data;
            uint32_t laenge = Size;
            if (Code == 3001) {
                if (Size < 4) return;
                Images.PresetName = "FolvarJIF_" + std::to_string(int32_t(escLe32(Data)));
                bild += 4;
                laenge -= 4;
            }
            // a picture named before is drawn again without its bytes
            int32_t n = ImageByName(Images.PresetName);
            if (n > 0) {
                Images.PresetName.clear();
            } else {
                const std::string name = Images.PresetName;
                Images.PresetName.clear();
                n = RegisterImageData(bild, laenge);
                Images.PresetName = name;
                AliasPresetName(n);
            }
            if (n > 0) DrawImageInRect(n, x, y, w, h);
            return;
        }
        case 3020: {
            // raw pixels: width, height, bits per pixel (24 or 8), bytes per row, key word, rows
            if (Size < 20) return;
            const int32_t bw = int32_t(escLe32(Data)), bh = int32_t(escLe32(Data + 4)),
                          bits = int32_t(escLe32(Data + 8)), zeile = int32_t(escLe32(Data + 12));
            const uint32_t schluessel = escLe32(Data + 16);
            if (bw <= 0 || bh <= 0 || bw > 100000 || bh > 100000 || (bits != 24 && bits != 8) || zeile <= 0) return;
            if (uint64_t(zeile) < uint64_t(bw) * uint64_t(bits / 8) ||
                uint64_t(zeile) * uint64_t(bh) > uint64_t(Size - 20))
                return;
            if (TransparencyAlpha >= 0) Images.SetFillAlpha(TransparencyAlpha);
            const int32_t n = Images.RegisterRaw(Data + 20, zeile, bw, bh, schluessel, bits);
            Images.CurrentSoftMask = nullptr;
            Images.Alpha = -1;
            if (n > 0) DrawImageInRect(n, x, y, w, h);
            return;
        }
        case 3009: AttachmentDescription = escUtf16(Data, Size); return;
        case 3010:
        case 3011: {
            // an attachment record; 3011 names its files in UTF-16 (not in PDF/A-1: the
            // device leaves it out and says so)
            if (!CurrentPage || !PageOpen) return;
            const Pt a = LogicalToPagePoint(Rect.Left, Stack.AxisUp ? -Rect.Top : Rect.Top),
                     b = LogicalToPagePoint(Rect.Right, Stack.AxisUp ? -Rect.Bottom : Rect.Bottom);
            auto px = [](int32_t v, int32_t res) { return int32_t(std::lround(v * double(res) / 72.0)); };
            AddAttachment(px(std::min(a.x, b.x), XResolution), px(std::min(a.y, b.y), YResolution),
                              px(std::max(a.x, b.x), XResolution), px(std::max(a.y, b.y), YResolution), Data, Size,
                              {}, Code == 3011);
            return;
        }
        case 3012:
            if (Catalog && Catalog->StructTree && Catalog->StructTree->CurrentSection) EndStructureSection();
            return;
        case 3013: {
            // "T=title;Alt=text;ActualText=text;Lang=de" ("\;" is a semicolon inside a value)
            std::string t(reinterpret_cast<const char*>(Data), Size);
            if (const size_t nul = t.find('\0'); nul != std::string::npos) t.resize(nul);
            std::vector<std::pair<std::string, std::string>> eintraege;
            std::string teil;
            auto abschliessen = [&] {
                const size_t eq = teil.find('=');
                if (eq != std::string::npos) eintraege.emplace_back(teil.substr(0, eq), teil.substr(eq + 1));
                else if (teil.rfind("/StyNo ", 0) == 0) eintraege.emplace_back("/StyNo", teil.substr(7));
                teil.clear();
            };
            for (size_t i = 0; i < t.size(); ++i) {
                if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == ';') {
                    teil += ';';
                    ++i;
                } else if (t[i] == ';') {
                    abschliessen();
                } else {
                    teil += t[i];
                }
            }
            abschliessen();
            std::string titel;
            for (const auto& [k, v] : eintraege)
                if (k == "T") titel = v;
            TKPPDFStructElement* e = BeginStructureSection(titel, false);
            if (!e) return;
            for (const auto& [k, v] : eintraege) {
                if (k == "Alt") e->Alt = v;
                else if (k == "ActualText") e->ActualText = v;
                else if (k == "Lang") e->Language = v;
                else if (k == "/StyNo") {
                    // a role of escape 2002, by its number (1 for the first)
                    char* ende = nullptr;
                    const long nr = std::strtol(v.c_str(), &ende, 10);
                    if (ende != v.c_str() && nr >= 1 && size_t(nr) <= RoleEntries.size())
                        e->SetStructureType(RoleEntries[size_t(nr) - 1].Role);
                }
            }
            return;
        }
        case 3014: {
            // marked content of the type in the data (text)
            std::string typ(reinterpret_cast<const char*>(Data), Size);
            if (const size_t nul = typ.find('\0'); nul != std::string::npos) typ.resize(nul);
            if (!CurrentPage || !PageOpen) return;
            BeginTaggedContent(typ.empty() ? std::string("P") : typ, {});
            ++OpenMarkedContent;
            return;
        }
        case 3015:
            if (OpenMarkedContent > 0) {
                EndTaggedContent();
                --OpenMarkedContent;
            }
            return;
        case 3023: ++NestingCounter; return;
        case 3024:
            if (NestingCounter > 0) --NestingCounter;
            return;
        default: return;
    }
}

}  // namespace kv::pdf
