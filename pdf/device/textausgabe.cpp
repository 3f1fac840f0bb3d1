// Text output of the content device: one text run of a metafile (EMR_EXTTEXTOUTA/W)
// becomes PDF text (text object, font, position, show operators) or glyph
// outlines, with its size, baseline alignment, spacing fitted to the record's
// advances, background box, clip and decoration lines.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pdf/device/inhaltsgeraet.h"
#include "pdf/objects/schriften.h"
#include "platform/codepage.h"
#include "platform/freetypefonts.h"

namespace kv::pdf {

namespace {

constexpr uint32_t kOpaque = 2, kClipped = 4, kGlyphIndex = 0x10;
constexpr uint8_t kBaseline = 1, kBottom = 2, kCentre = 4, kRight = 0x10, kUpdateCP = 0x20;

bool cjkZeichensatzTa(int32_t c) { return c == 128 || c == 129 || c == 134 || c == 136; }

std::string kleinTextTa(std::string s) {
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// A coordinate of a hostile record: rounded and kept inside 32 bits.
int32_t begrenzt(double v) {
    if (!std::isfinite(v)) return 0;
    return int32_t(std::clamp(std::nearbyint(v), -2147483647.0, 2147483647.0));
}

// The character set a character asks for (0: none).
int32_t charsetOf(char16_t c, int32_t preferredCjk) {
    if (c >= 0x0590 && c <= 0x05FF) return 177;
    if ((c >= 0x3200 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DB5) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0x2845 && c <= 0x9F44))
        return preferredCjk;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7A3)) return 129;
    if (c >= 0x0E00 && c <= 0x0E7F) return 222;
    if (c >= 0x0391 && c <= 0x03C9) return 161;
    if (c >= 0x0600 && c <= 0x06FF) return 178;
    if (c >= 0x0400 && c <= 0x052F) return 204;
    return 0;
}

// Right-to-left letters and the marks that join them.
bool rtlZeichen(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
// Letters and digits of left-to-right scripts (a number stays readable in a Hebrew line).
bool ltrZeichen(char16_t c) {
    if (rtlZeichen(c)) return false;
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c <= 0x024F) || (c >= 0x0370 && c <= 0x052F);
}

}  // namespace

// A run of a right-to-left script in the order its glyphs stand on the page,
// left to right: the line reads from the right, a left-to-right stretch
// (Latin words, numbers, with the blanks and signs between its characters)
// keeps its own order. Each advance moves with its character.
void SichtbareReihenfolge(std::u16string& Text, std::vector<int32_t>& Dx) {
    const size_t n = Text.size();
    if (n < 2 || Dx.size() < n) return;
    std::vector<std::pair<size_t, size_t>> teile;  // [from, to) in logical order
    size_t i = 0;
    while (i < n) {
        if (ltrZeichen(Text[i])) {
            size_t e = i + 1, letzte = i;
            while (e < n && !rtlZeichen(Text[e])) {
                if (ltrZeichen(Text[e])) letzte = e;
                ++e;
            }
            teile.emplace_back(i, letzte + 1);
            i = letzte + 1;
        } else {
            size_t k = 1;
            CharAt16(Text.data(), n, i, k);
            teile.emplace_back(i, i + k);
            i += k;
        }
    }
    std::u16string t;
    std::vector<int32_t> d;
    t.reserve(n);
    d.reserve(n);
    for (auto it = teile.rbegin(); it != teile.rend(); ++it)
        for (size_t k = it->first; k < it->second; ++k) {
            char16_t c = Text[k];
            // paired signs face the other way in a right-to-left line
            if (it->second - it->first == 1) {
                if (c == u'(') c = u')';
                else if (c == u')') c = u'(';
                else if (c == u'[') c = u']';
                else if (c == u']') c = u'[';
            }
            t += c;
            d.push_back(Dx[k]);
        }
    std::copy(d.begin(), d.end(), Dx.begin());
    Text.replace(0, n, t);
}

std::string TKPGenericPSDevice::WideToText(const char16_t* Text, int32_t Count) {
    std::string s;
    for (int32_t i = 0; i < Count; ++i) {
        unsigned char b = '?';
        platform::byteOf(Text[i], b, platform::CodePage::Windows1252);
        s += char(b);
    }
    return s;
}

bool TKPGenericPSDevice::TextAsOutline(int32_t X, int32_t Y, const std::u16string& Text, const int32_t* Dx,
                                       double Size, bool KeepAdvances, bool GlyphIndices) {
    TKPDCStackVar& S = Stack.Current();
    // below 20 units the record's advances, whole units each, place the glyphs
    // worse than the face's own advances do; a right-aligned run and placed
    // glyphs keep the record's, which fix where they end
    const bool eigeneVorschuebe = std::abs(int64_t(S.Font.lfHeight)) < 20 && EffectiveCidFontMode() == 0 &&
                                  !HasMode(kpExactTextPositioning) && !(S.TextAlignCopy & kRight) && !KeepAdvances;
    if (eigeneVorschuebe) Dx = nullptr;
    platform::FontProvider& fonts = InstalledFontProvider();
    platform::LogFont lf;
    lf.lfHeight = -1000;
    lf.lfWeight = S.Font.lfWeight;
    lf.lfItalic = S.Font.lfItalic;
    lf.lfFaceName = S.FaceName;
    const double v = Size > 0 ? Size / 1000.0 : 0.011;
    BeginPathOutput(false);
    const int32_t mark = Buffer.Length();
    const double angle = S.Font.lfEscapement / 1800.0 * std::numbers::pi;
    const double c = std::cos(angle), s = std::sin(angle);
    Buffer.Write("q ");
    const long double m[6] = {v * c, v * s, -v * s, v * c, (long double)X, (long double)FlipY(Y)};
    Buffer.WriteNumbers(m, 5, 5);
    Buffer.Write(" cm ");
    Buffer.WriteColor(S.TextColor, TextColorRec, "", 1);
    CurrentWriterState().BrushChanged = 1;
    bool drawn = false;
    double pen = 0;
    platform::GlyphOutline o;
    static const char* const fallbacks[] = {"DejaVu Sans", "Droid Sans Fallback"};
    for (size_t i = 0, k = 1; i < Text.size(); i += k) {
        const char32_t ch = GlyphIndices ? (k = 1, char32_t(Text[i])) : CharAt16(Text.data(), Text.size(), i, k);
        bool ok = fonts.glyphOutline(lf, ch, o);
        for (const char* f : fallbacks) {
            if (ok) break;
            platform::LogFont other = lf;
            other.lfFaceName = f;
            ok = fonts.glyphOutline(other, ch, o);
        }
        if (ok) {
            size_t p = 0;
            auto pt = [&](const platform::PointF& q) {
                const long double n[2] = {pen + q.x, -q.y};
                Buffer.WriteNumbers(n, 1, 1);
            };
            for (platform::OutlineOp op : o.ops) {
                switch (op) {
                    case platform::OutlineOp::Move:
                        if (p < o.points.size()) pt(o.points[p]), Buffer.Write(" m ");
                        p += 1;
                        break;
                    case platform::OutlineOp::Line:
                        if (p < o.points.size()) pt(o.points[p]), Buffer.Write(" l ");
                        p += 1;
                        break;
                    case platform::OutlineOp::Quad:
                        if (p + 1 < o.points.size()) {
                            // the quadratic curve as a cubic one
                            const platform::PointF a = o.points[p], b = o.points[p + 1];
                            platform::PointF from = p > 0 ? o.points[p - 1] : a;
                            const platform::PointF c1{from.x + 2.0 / 3 * (a.x - from.x), from.y + 2.0 / 3 * (a.y - from.y)};
                            const platform::PointF c2{b.x + 2.0 / 3 * (a.x - b.x), b.y + 2.0 / 3 * (a.y - b.y)};
                            pt(c1), Buffer.Write(" "), pt(c2), Buffer.Write(" "), pt(b), Buffer.Write(" c ");
                        }
                        p += 2;
                        break;
                    case platform::OutlineOp::Cubic:
                        if (p + 2 < o.points.size()) {
                            pt(o.points[p]), Buffer.Write(" "), pt(o.points[p + 1]), Buffer.Write(" "),
                                pt(o.points[p + 2]), Buffer.Write(" c ");
                        }
                        p += 3;
                        break;
                    case platform::OutlineOp::Close: Buffer.Write("h "); break;
                }
            }
            drawn = drawn || !o.ops.empty();
        }
        if (Dx && v > 0) pen += (double(Dx[i]) + (k == 2 ? double(Dx[i + 1]) : 0.0)) / v;  // a pair's two advances, added wide
        else pen += fonts.advance(lf, ch);
    }
    if (!drawn) {
        Buffer.Truncate(mark);
        return false;
    }
    Buffer.Write("f Q ");
    OperatorWritten = true;
    return true;
}

void TKPGenericPSDevice::ExtTextOut(int32_t X, int32_t Y, uint32_t Options, const TKPRect* Rect,
                                    const char16_t* WideText, const char* AnsiText, int32_t Count,
                                    const int32_t* Dx) {
    if (Count < 0) Count = 0;
    if (!WideText && !AnsiText) return;
    if (!OutputOpen && !EnsureOutput()) return;
    TKPDCStackVar& S = Stack.Current();
    // a leading blank of a spaced run is a run of its own: the text after it
    // starts exactly at its advance
    if (WideText && Dx && Count >= 2 && WideText[0] == u' ' && !(S.AlignBits & (kRight | kCentre)) && !SubRun) {
        ExtTextOut(X, Y, Options, Rect, WideText, nullptr, 1, Dx);
        TKPRect rest = Rect ? *Rect : TKPRect{};
        if (Rect) rest.Left = begrenzt(double(rest.Left) + Dx[0]);
        const uint8_t align = S.AlignBits;
        // the blank updated the current point; the rest goes on from its own start
        if (align & kUpdateCP) {
            ExtTextOut(CurrentX, CurrentY, Options, Rect ? &rest : nullptr, WideText + 1, nullptr, Count - 1, Dx + 1);
        } else {
            ExtTextOut(begrenzt(double(X) + Dx[0]), Y, Options, Rect ? &rest : nullptr, WideText + 1, nullptr, Count - 1,
                       Dx + 1);
        }
        return;
    }
    std::u16string text;
    if (WideText) {
        text.assign(WideText, size_t(Count));
    } else {
        for (int32_t i = 0; i < Count; ++i)
            text += char16_t(platform::codePoint(uint8_t(AnsiText[i]), platform::CodePage::Windows1252));
    }
    std::vector<int32_t> dx;
    if (Dx) dx.assign(Dx, Dx + Count);
    const TKPRect rect = Rect ? *Rect : TKPRect{0, 0, -1, -1};
    // the rectangle's extent, wide: a hostile record's corners lie anywhere in 32 bits
    const int64_t rectW = int64_t(rect.Right) - rect.Left, rectH = int64_t(rect.Bottom) - rect.Top;

    // what the run changes of the level comes back afterwards
    const uint8_t savedCharset = S.Font.lfCharSet;
    const std::string savedFace = S.FaceName;
    const uint8_t savedCopy = S.TextAlignCopy;
    struct Restore {
        TKPDCStackVar& S;
        uint8_t charset, copy;
        std::string face;
        ~Restore() {
            S.Font.lfCharSet = charset;
            S.FaceName = face;
            S.TextAlignCopy = copy;
        }
    } restore{S, savedCharset, savedCopy, savedFace};

    // ---- size and metrics
    int32_t a1000 = 800, d1000 = 200, cell1000 = 1000, avg1000 = 500;
    const bool haveMetrics = FontMetrics1000(a1000, d1000, cell1000, avg1000);
    const int32_t h = S.Font.lfHeight;
    double size;
    if (h >= 1) {
        // the largest of h, h - 0.5, h - 1, ... whose cell is not above h
        size = std::min(double(h), std::ceil((h + 0.5) * 1000.0 / std::max(1, cell1000) * 2) / 2);
        while (size > 0.5 && std::nearbyint(cell1000 * size / 1000.0) > h) size -= 0.5;
        if (size <= 0) size = h;
    } else {
        size = std::abs(double(h));
    }
    if (h == INT32_MIN) size = 0;
    size *= ContentScale;
    const double A = a1000 * size / 1000.0, Dn = d1000 * size / 1000.0, C = cell1000 * size / 1000.0;

    uint8_t align = S.AlignBits;
    S.TextAlignCopy = align;
    if (align & kUpdateCP) {
        X = CurrentX;
        Y = CurrentY;
    }
    const double angle = S.Font.lfEscapement / 1800.0 * std::numbers::pi;
    const double sa = std::sin(angle), ca = std::cos(angle);
    const double ySign = Stack.AxisUp ? -1.0 : 1.0;
    // with the alignment switch off the text object starts at the reference point
    // itself and the text moves by the baseline offset Bo (along the run's normal);
    // box, decorations and outlines take the baseline point either way
    bool vomBezugspunkt = false;
    const int32_t bezugX = X, bezugY = Y;
    double Bo = 0;
    if (!(align & kBaseline) && !(align & kUpdateCP) && haveMetrics) {
        // reference point onto the baseline
        const double off = (align & kBottom) ? -Dn : A;
        X = begrenzt(double(X) + sa * off);
        Y = begrenzt(double(Y) + ca * off * ySign);
        if (EngineSwitches.TextAlignment || HasModeEx(kpMoveTopAlignedTextToBaseline)) {
            align = uint8_t((align & ~kBottom) | kBaseline);
            S.TextAlignCopy = align;
        } else {
            vomBezugspunkt = true;
            Bo = off * ySign;
            align = uint8_t((align & ~kBottom) | kBaseline);
        }
    }
    if (S.BkOpaque) Options |= kOpaque;

    int64_t Dsum = 0;
    for (int32_t v : dx) Dsum += v;

    // ---- empty run: only the background
    const bool drawBackground =
        (Options & kOpaque) &&
        !(HasMode(kpWhiteBrushIsTransparent) && (platform::colorToRGB(S.BkColor) & 0xFFFFFF) == 0xFFFFFF);
    const bool rightAligned = (align & kRight) != 0, centred = (align & kCentre) != 0;
    bool clip = (Options & kClipped) && !HasMode(kpNoTextRectClipping) && !rightAligned;

    auto runBox = [&](double width, int32_t startOffset) {
        ThumbnailRect(begrenzt(double(X) + startOffset), begrenzt(double(Y) - A * ySign), begrenzt(width),
                      begrenzt((A + Dn) * ySign), S.TextColor);
        // background box and clip rectangle of the run
        double left, top, right, bottom;
        if (rectW > 1 || rectH > 1) {
            left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
        } else {
            left = X + startOffset;
            right = left + width;
            top = Y - A * ySign;
            bottom = Y + Dn * ySign;
        }
        if (clip && rectW > 1) {
            BeginPathOutput(false);
            Buffer.Write("q ");
            PushWriterState();
            const long double r[4] = {(long double)rect.Left, (long double)FlipY(rect.Top),
                                      (long double)(rectW), (long double)(Stack.AxisUp ? rectH : -rectH)};
            Buffer.WriteNumbers(r, 3, 0);
            Buffer.Write(" re W n ");
        } else {
            clip = false;
        }
        if (drawBackground && S.Font.lfEscapement % 3600 != 0 &&
            !(rectW > 1 || rectH > 1)) {
            // the box of a turned run turns with it, around the reference point
            auto ecke = [&](double along, double offset) {
                const long double p[2] = {(long double)(X + along * ca + offset * sa),
                                          (long double)FlipYFloat(Y + (-along * sa + offset * ca) * ySign)};
                Buffer.WriteNumbers(p, 1, 2);
            };
            BeginPathOutput(false);
            Buffer.Write(" q ");
            Buffer.WriteColor(S.BkColor, FillColorRec, "", 1);
            CurrentWriterState().BrushChanged = 1;
            ecke(startOffset, -A), Buffer.Write(" m ");
            ecke(startOffset + width, -A), Buffer.Write(" l ");
            ecke(startOffset + width, Dn), Buffer.Write(" l ");
            ecke(startOffset, Dn), Buffer.Write(" l h f Q ");
            OperatorWritten = true;
        } else if (drawBackground) {
            BeginPathOutput(false);
            Buffer.Write(" q ");
            Buffer.WriteColor(S.BkColor, FillColorRec, "", 1);
            CurrentWriterState().BrushChanged = 1;
            const long double r[4] = {(long double)left, (long double)FlipY(HeldInside32(std::round(top))),
                                      (long double)(right - left),
                                      (long double)(Stack.AxisUp ? bottom - top : top - bottom)};
            Buffer.WriteNumbers(r, 3, 2);
            Buffer.Write(" re f Q ");
            OperatorWritten = true;
        }
    };

    const int32_t n0 = int32_t(text.size());
    if (Count == 0 || text.empty()) {
        if (Options & kOpaque) runBox(0, 0);
        return;
    }
    if (text[0] == 0) return;

    // ---- faces and character set
    // the face in lower case, kept from run to run
    thread_local std::string letzteSchrift, letzteKlein;
    if (S.FaceName != letzteSchrift) {
        letzteSchrift = S.FaceName;
        letzteKlein = kleinTextTa(S.FaceName);
    }
    const std::string& face = letzteKlein;
    bool symbolFace = S.Font.lfCharSet == 2;
    if (face == "wingdings") {
        S.Font.lfCharSet = 2;
        symbolFace = true;
    } else if (face == "cross stitch 2") {
        symbolFace = false;
    } else if (face == "cambria math") {
        symbolFace = true;
    } else if (face == "segoe ui symbol" || face == "segoe ui") {
        symbolFace = true;
        S.Font.lfCharSet = 1;
    } else if (face == "simsun") {
        S.Font.lfWeight = 700;  // stays so for the level
    }
    if (!symbolFace && Count == 1 && text[0] < 0x20) return;
    if (ForcedCharset >= 1) S.Font.lfCharSet = uint8_t(ForcedCharset);
    const int32_t cidMode = EffectiveCidFontMode();
    const bool predefinedCjk = cidMode != 0 && FontMode == kpUseTrueTypeFonts;
    bool outline = false, mixed = false;
    // scripts the options draw as outlines or glyph procedures, also where a
    // composite font keeps them in the face
    bool hebraeisch = S.Font.lfCharSet == 177, arabisch = S.Font.lfCharSet == 178, thai = S.Font.lfCharSet == 222;
    if (WideText && !(Options & kGlyphIndex) && (S.Font.lfCharSet == 0 || S.Font.lfCharSet == 1)) {
        int32_t runSet = S.Font.lfCharSet;
        for (char16_t& c : text) {
            if (c == 0x2014 && cidMode == 0) c = u'-';
            if (c == 0x3001) continue;
            if (c >= 0x207F && c <= 0x2321 && !(c >= 0x20A0 && c <= 0x214D)) {
                if (cidMode == 0) outline = true;
                break;
            }
            const int32_t set = charsetOf(c, DefaultCJKCharset);
            if (set == 0) continue;
            hebraeisch = hebraeisch || set == 177;
            arabisch = arabisch || set == 178;
            thai = thai || set == 222;
            // with composite fonts CJK text stays in the face (embedded, with its Unicode map)
            // (without embedded fonts CJK text goes to the viewer's predefined fonts)
            if (cidMode != 0 && !(predefinedCjk && cjkZeichensatzTa(set)) &&
                (cjkZeichensatzTa(set) || set == 177 || set == 178 || set == 222))
                continue;
            if (runSet >= 2 && runSet != set) {
                mixed = true;
                break;
            }
            runSet = set;
        }
        if (!mixed) S.Font.lfCharSet = uint8_t(runSet);
    }
    // symbol faces (a document option) and Thai runs (a device option) in glyph-procedure fonts
    struct Glyphprozeduren {
        TKPGenericPSDevice& d;
        bool an;
        ~Glyphprozeduren() {
            if (an) --d.Type3Level;
        }
    } glyphprozeduren{*this, (symbolFace && SymbolFacesAsGlyphs()) || (thai && HasModeEx(kpThaiAlwaysAsOutline))};
    if (glyphprozeduren.an) ++Type3Level;
    // ---- word by word, a right-aligned or centred run of several scripts: character by
    // character from where the options rectangle puts its start, each character in the
    // character set of its own letter
    if (WordByWord && mixed && !SubRun && WideText && !dx.empty() && n0 >= 2 && (align & (kRight | kCentre)) &&
        !(align & kUpdateCP) && S.Font.lfEscapement == 0 && CurrentType3Font() == 0) {
        int64_t total = 0;
        for (int32_t v : dx) total += v;
        double x;
        if (rectW > 1)
            x = (align & kRight) ? double(rect.Right) - double(total)
                                 : double(rect.Left) + double((int64_t(rect.Right) - rect.Left - total) / 2);
        else
            x = double(X) - ((align & kRight) ? double(total) : double(total / 2));
        const uint8_t savedAlign = S.AlignBits;
        struct Zeichenweise {
            TKPGenericPSDevice& d;
            TKPDCStackVar& S;
            uint8_t align;
            ~Zeichenweise() {
                d.SubRun = false;
                S.AlignBits = align;
            }
        } zeichenweise{*this, S, savedAlign};
        SubRun = true;
        const uint32_t teilOptionen = Options & ~uint32_t(kClipped);
        for (size_t i = 0, k = 1; i < text.size(); i += k) {
            S.AlignBits = uint8_t((savedAlign & ~(kRight | kCentre | kBottom)) | kBaseline);
            S.Font.lfCharSet = savedCharset;
            CharAt16(text.data(), text.size(), i, k);
            ExtTextOut(begrenzt(x), Y, teilOptionen, nullptr, text.data() + i, nullptr, int32_t(k), dx.data() + i);
            x += double(dx[i]) + (k == 2 ? dx[i + 1] : 0);  // a pair's two advances, added wide
        }
        return;
    }
    // ---- a run of several scripts (or every run, word by word): written word by word,
    // each word in the character set of its own letters
    if ((mixed || WordByWord) && !SubRun && WideText && !dx.empty() && n0 >= 2 && S.Font.lfEscapement == 0 &&
        !(align & kUpdateCP) && CurrentType3Font() == 0 && !(cidMode != 0 && CurrentFontIsCid())) {
        std::vector<size_t> cuts{0};
        for (size_t i = 1; i < text.size(); ++i)
            if (text[i] > 0x20 && text[i - 1] <= 0x20) cuts.push_back(i);
        if (cuts.size() > 1) {
            int64_t total = 0;
            for (int32_t v : dx) total += v;
            double x = double(X) - ((align & kRight) ? double(total) : (align & kCentre) ? double(total / 2) : 0);
            cuts.push_back(text.size());
            const uint8_t savedAlign = S.AlignBits;
            const uint32_t pieceOptions = Options & ~uint32_t(kClipped);
            struct Teil {
                TKPGenericPSDevice& d;
                TKPDCStackVar& S;
                uint8_t align;
                ~Teil() {
                    d.SubRun = false;
                    S.AlignBits = align;
                }
            } teil{*this, S, savedAlign};
            SubRun = true;
            for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                const size_t a = cuts[k], e = cuts[k + 1];
                S.AlignBits = kBaseline;
                S.Font.lfCharSet = savedCharset;
                ExtTextOut(begrenzt(x), Y, pieceOptions, nullptr, text.data() + a, nullptr, int32_t(e - a), dx.data() + a);
                for (size_t i = a; i < e; ++i) x += dx[i];
            }
            return;
        }
    }
    const int32_t charset = S.Font.lfCharSet;
    const bool cjkRun = cjkZeichensatzTa(charset);

    // ---- outlines or text
    // right-to-left scripts the options always draw as outlines (their letters
    // join, which a font's single glyphs do not show)
    const bool rtlOutline = (arabisch && HasMode(kpArabicAlwaysAsOutline)) ||
                            (hebraeisch && HasMode(kpHebrewAlwaysAsOutline));
    if (Options & kGlyphIndex) {
        outline = true;
    } else if (UseType3For(S.FaceName) && !rtlOutline) {
        outline = false;  // a glyph-procedure font carries every character
    } else {
        if (!haveMetrics) outline = true;  // no font to write the text with: its outlines at least
        if (HasMode(kpTextAsGlyphs) || face == "marlett" || rtlOutline) outline = true;
        if (PathDepth > 0 && HasModeEx(kpRenderTextInPathAsGlyph)) outline = true;
        if (cjkRun && cidMode == 0) outline = true;
        if (Count == 1 && text[0] >= 0xF900 && cidMode == 0 && !symbolFace) outline = true;
    }
    // a CJK run in a predefined font: its Latin letters in a stretch of their own, in a
    // Latin font, its ideographs and the signs between them each at its advance
    thread_local bool cjkStretches = false;
    if (!outline && cjkRun && predefinedCjk && !cjkStretches && WideText && !dx.empty() && CurrentType3Font() == 0) {
        auto ideographisch = [](char16_t c) {
            return c >= 0x100 || (c < 0x41 && c != u'(' && c != u')' && c != u'<' && c != u'>');
        };
        std::vector<std::pair<size_t, size_t>> stuecke;
        for (size_t i = 0; i < text.size();) {
            size_t e = i + 1;
            while (e < text.size() && ideographisch(text[e]) == ideographisch(text[i])) ++e;
            stuecke.emplace_back(i, e);
            i = e;
        }
        if (stuecke.size() > 1) {
            // the start moves back along the run for right and centre alignment
            const int32_t esc = ((S.Font.lfEscapement % 3600) + 3600) % 3600;
            auto schritt = [&](double d, double& x, double& y) {
                if (esc == 900) y -= d;
                else if (esc == 2700) y += d;
                else if (esc == 1800) x -= d;
                else x += d;
            };
            double x = X, y = Y;
            if (rightAligned) schritt(-double(Dsum), x, y);
            else if (centred) schritt(-double(Dsum / 2), x, y);
            const uint8_t savedAlign = S.AlignBits;
            const bool savedExact = ExactTextEscape;
            struct Stuecke {
                TKPGenericPSDevice& d;
                TKPDCStackVar& S;
                uint8_t align;
                bool exact;
                std::string face;
                uint8_t charset;
                ~Stuecke() {
                    cjkStretches = false;
                    d.SubRun = false;
                    d.ExactTextEscape = exact;
                    S.AlignBits = align;
                    S.FaceName = face;
                    S.Font.lfCharSet = charset;
                }
            } stueckGuard{*this, S, savedAlign, savedExact, S.FaceName, S.Font.lfCharSet};
            cjkStretches = true;
            const uint32_t teilOptionen = Options & ~uint32_t(kClipped);
            const uint8_t cjkSatz = S.Font.lfCharSet;
            for (const auto& [a, e] : stuecke) {
                S.AlignBits = uint8_t((align & ~(kCentre | kRight | kUpdateCP)) | kBaseline);
                ExactTextEscape = true;
                const bool latein = !ideographisch(text[a]);
                S.FaceName = stueckGuard.face;
                S.Font.lfCharSet = latein ? 1 : cjkSatz;
                SubRun = latein;
                ExtTextOut(begrenzt(x), begrenzt(y), teilOptionen, nullptr, text.data() + a, nullptr, int32_t(e - a),
                           dx.data() + a);
                double d = 0;
                for (size_t i = a; i < e; ++i) d += dx[i];
                schritt(d, x, y);
            }
            if (align & kUpdateCP) {
                CurrentX = begrenzt(x);
                CurrentY = begrenzt(y);
            }
            return;
        }
    }
    if (outline) {
        const int32_t x = begrenzt(double(X) - (rightAligned ? double(Dsum) : centred ? double(Dsum / 2) : 0));
        runBox(double(Dsum), begrenzt(double(x) - X));
        // the glyphs of a right-to-left run stand in their visual order, as the text's do
        if ((hebraeisch || arabisch) && !dx.empty() && WideText) SichtbareReihenfolge(text, dx);
        TextAsOutline(x, Y, text, dx.empty() ? nullptr : dx.data(), size, (Options & kGlyphIndex) != 0,
                      (Options & kGlyphIndex) != 0);
        if (clip) {
            Buffer.Write("Q ");
            PopWriterState();
        }
        if (align & kUpdateCP) CurrentX = begrenzt(double(X) + double(Dsum));
        return;
    }

    const int32_t type3 = CurrentType3Font();

    // ---- characters the font does not have: drawn as outlines from another face
    bool glyphFehlte = false;
    std::vector<uint8_t> ersatz;  // 1 where a blank stands in for such a character
    if (type3 == 0 && WideText && !dx.empty() && !HasMode(kpDisableAutoGlyphs) && !symbolFace) {
        std::u16string missing(text.size(), u' ');
        bool any = false, paare = false;
        std::vector<bool> weg;  // second halves of pairs drawn apart: the text keeps one blank
        for (size_t i = 0, k = 1; i < text.size(); i += k) {
            const char32_t c = CharAt16(text.data(), text.size(), i, k);
            if (c > 32 && !FontHasGlyph(c)) {
                missing.replace(i, k, text, i, k);
                text[i] = u' ';
                if (ersatz.empty()) ersatz.assign(text.size(), 0);
                ersatz[i] = 1;
                any = true;
                if (k == 2) {
                    if (!paare) weg.assign(text.size(), false);
                    paare = true;
                    weg[i + 1] = true;
                }
            }
        }
        if (any) {
            const int32_t x = begrenzt(double(X) - (rightAligned ? double(Dsum) : centred ? double(Dsum / 2) : 0));
            TextAsOutline(x, Y, missing, dx.data(), size, true);
            glyphFehlte = true;
        }
        if (paare) {
            size_t z = 0;
            for (size_t i = 0; i < text.size(); ++i) {
                if (weg[i]) {
                    dx[z - 1] = begrenzt(double(dx[z - 1]) + dx[i]);  // the pair's advance, held inside 32 bits
                    continue;
                }
                text[z] = text[i];
                dx[z] = dx[i];
                ersatz[z] = ersatz[i];
                ++z;
            }
            text.resize(z);
            dx.resize(z);
            ersatz.resize(z);
        }
    }

    // a run whose every character is drawn as outlines shows nothing in its font: it
    // writes no text object, and the font, only measured, is no resource
    const bool nichtsGezeigt =
        glyphFehlte && std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });

    // ---- exactness
    // an italic that is not slanted (the engine switch, the device option, a
    // turned run) keeps each character at its own advance
    const bool kursivGerade = S.Font.lfItalic && type3 == 0 && !SlantedText && !FontHasItalicFace() &&
                              (EngineSwitches.NoItalicSimulation || HasMode(kpDontSimulateItalicFonts) ||
                               S.Font.lfEscapement != 0);
    const bool exact = HasMode(kpExactTextPositioning) || (ExactTextEscape && !SubRun) || charset == 222 ||
                       (SubRun && S.Font.lfWeight >= 700) || kursivGerade ||
                       (symbolFace && face.find("barcode") == std::string::npos &&
                        face.find("idautomation") == std::string::npos && face.find("code128") == std::string::npos &&
                        face.find("3 of 9") == std::string::npos && face.find("5 of 9") == std::string::npos);
    // a list number ("1 Text", "a\tText") stays apart from its text
    if (HasMode(kpOutlineNumberDetection) && WideText && !exact && S.Font.lfEscapement == 0 && !cjkRun &&
        !rightAligned && !centred && text.size() >= 4 && text[0] != u' ' && (text[1] == u' ' || text[1] == u'\t') &&
        !dx.empty() && !SubRun) {
        const uint8_t savedAlign = S.AlignBits;
        struct Liste {
            TKPGenericPSDevice& d;
            TKPDCStackVar& S;
            uint8_t align;
            ~Liste() {
                d.SubRun = false;
                S.AlignBits = align;
            }
        } liste{*this, S, savedAlign};
        const uint32_t teilOptionen = Options & ~uint32_t(kClipped | kOpaque);
        double x = X;
        S.AlignBits = uint8_t((align & kUpdateCP) ? kBaseline : align);
        SubRun = true;
        for (size_t i = 0; i < 2; ++i) {
            ExtTextOut(begrenzt(x), Y, teilOptionen, nullptr, text.data() + i, nullptr, 1, dx.data() + i);
            x += dx[i];
        }
        SubRun = false;
        ExtTextOut(begrenzt(x), Y, teilOptionen, nullptr, text.data() + 2, nullptr, int32_t(text.size() - 2),
                   dx.data() + 2);
        if (savedAlign & kUpdateCP) {
            CurrentX = begrenzt(double(X) + double(Dsum));
            CurrentY = Y;
        }
        return;
    }
    // right-to-left scripts in their visual order, each advance with its character
    // (also in a composite font, which keeps these scripts in the face)
    bool umgestellt = false;
    if ((charset == 177 || charset == 178 || hebraeisch || arabisch) && !dx.empty() && WideText) {
        if (!ersatz.empty()) {
            // the stand-ins go where their characters go
            std::u16string t = text;
            std::vector<int32_t> herkunft(text.size());
            for (size_t i = 0; i < herkunft.size(); ++i) herkunft[i] = int32_t(i);
            SichtbareReihenfolge(t, herkunft);
            std::vector<uint8_t> e(ersatz.size());
            for (size_t i = 0; i < e.size(); ++i) e[i] = ersatz[size_t(herkunft[i])];
            ersatz = std::move(e);
        }
        SichtbareReihenfolge(text, dx);
        umgestellt = true;
    }

    const bool cid = CurrentFontIsCid();
    const int32_t n = int32_t(text.size());

    // ---- a WingDings bullet becomes the bullet of Arial
    double wingdingsShift = 0;
    if (face == "wingdings" && n == 1 && type3 == 0 && (align & kBaseline) && !(Options & kGlyphIndex)) {
        const char16_t c = text[0], lo = char16_t(c & 0xFF), hi = char16_t(c & 0xFF00);
        if ((hi == 0 || hi == 0xF000) && (lo == u'l' || lo == u'?' || lo == 0x9F)) {
            S.FaceName = "Arial";
            S.Font.lfCharSet = 1;
            text[0] = u'\u2022';
            if (lo == u'l') {
                size *= 2;
                wingdingsShift = std::round(2 * size / 2 / 5);
            }
        }
    }

    // ---- measurement
    double scaling = 0;
    if (S.Font.lfWidth != 0 && S.Font.lfWidth != 400 && !cjkRun && !HasMode(kpNoTextScaling) && avg1000 > 0 &&
        size > 0) {
        const double a = avg1000 * size / 1000.0;
        scaling = std::abs(S.Font.lfWidth / a);
        if (S.Font.lfWeight >= 700) scaling /= 1.15;
        if (std::abs(scaling - 1) < 1e-9) scaling = 0;
    }
    std::string bytes;
    if (!cid && type3 == 0) bytes = WideToText(text.data(), n);
    double W;
    int32_t m = n;  // the characters measured
    if ((exact && scaling == 0 && Dsum != 0) || (cjkRun && Dsum != 0)) {
        W = double(Dsum);
    } else {
        if (m >= 2 && text[size_t(m - 1)] == u' ' && !rightAligned && !centred && !(align & kUpdateCP)) --m;
        W = (cid || type3 != 0 || cjkRun) ? TextWidthW(text.data(), m, size) : TextWidth(bytes.data(), m, size);
        if (scaling != 0) W *= scaling;
    }
    double D = double(Dsum);
    if (Dsum == 0) D = std::round(W);
    if (!std::isfinite(D)) D = 0;
    D = std::clamp(D, -1e9, 1e9);
    const int32_t startOffset = rightAligned ? -int32_t(D) : centred ? -int32_t(int64_t(D) / 2) : 0;
    if (align & kUpdateCP) {
        CurrentY = Y;
        CurrentX = (S.Font.lfEscapement == 1800 || rightAligned || centred) ? begrenzt(X - D) : begrenzt(X + D);
    }

    // ---- web addresses become links; a bookmark link is not written
    if (AutoLink(text, begrenzt(double(X) + startOffset), begrenzt(double(Y) - size * ySign),
                 begrenzt(double(X) + startOffset + D), Y))
        return;

    // ---- background, clip and text object
    runBox(D, startOffset);
    int32_t tx = vomBezugspunkt ? bezugX : X;
    int32_t ty = begrenzt(double(vomBezugspunkt ? bezugY : Y) + wingdingsShift * ySign);
    // italic without an italic face: the run in a slanted text matrix
    const bool slant = S.Font.lfItalic && type3 == 0 && !FontHasItalicFace() && !kursivGerade;
    if (slant) {
        EndText();
        SlantedText = true;
        TextStateDirty = true;
        tx = begrenzt(double(tx) + startOffset);
    }
    struct Schraeg {
        TKPGenericPSDevice& d;
        bool an;
        ~Schraeg() {
            if (an) {
                d.EndText();
                d.SlantedText = false;
                d.TextStateDirty = true;
            }
        }
    } schraeg{*this, slant};
    if (!nichtsGezeigt) BeginText(tx, ty, 0, 0);
    const int32_t offset = slant ? 0 : startOffset;

    // ---- spacing fitted to the record's advances
    CharSpacing = WordSpacing = 0;
    HorizontalScaling = scaling;
    // (two-byte runs with advances are fitted glyph by glyph in their array)
    // a bold run in a face with a bold variant keeps the face's own spacing;
    // simulated bold glyphs are a tenth wider than measured
    const int32_t weight = S.Font.lfWeight;
    // a face the system does not have keeps the stand-in's own spacing
    FontSelected();
    const bool ownSpacing = (weight > 400 && FontHasBoldFace()) || S.FaceNotFound;
    if (scaling == 0 && n >= 2 && std::abs(W - D) > 1e-9 && !exact && !cjkRun && !HasMode(kpDontAdjustTextSpacing) &&
        !(cid && !dx.empty()) && type3 == 0 && !ownSpacing && face.find("barcode") == std::string::npos) {
        // (a turned run is fitted too: the spacing runs along its turned baseline)
        // a final blank left out of the measure leaves its advance out of the fit as
        // well: it is no room between the letters
        double ohneSchluss = (m < n && !dx.empty()) ? D - dx[size_t(n - 1)] : D;
        // a blank standing in for a character drawn as outlines takes that
        // character's advance in the show array: the fit spreads the rest
        double gemessen = W;
        int32_t gezaehlt = m;
        if (!ersatz.empty() && !cid) {
            const char blank = ' ';
            const double s = TextWidth(&blank, 1, size);
            for (int32_t i = 0; i < m; ++i)
                if (ersatz[size_t(i)]) ohneSchluss -= dx[size_t(i)], gemessen -= s, --gezaehlt;
        }
        double d = ohneSchluss - ((weight > 300 && weight != 400) ? 1.1 * gemessen : gemessen);
        int32_t b = 0;
        for (int32_t i = 0; i < n - 1; ++i)
            if (text[size_t(i)] == u' ' && (ersatz.empty() || !ersatz[size_t(i)])) ++b;
        if ((align & kUpdateCP) && text[size_t(n - 1)] == u' ') ++b;
        if (b >= 1) {
            const char blank = ' ';
            const char16_t wblank = u' ';
            const double s = cid ? TextWidthW(&wblank, 1, size) : TextWidth(&blank, 1, size);
            if (d / b + s / 2 >= 0) {
                WordSpacing = d / b;
                d = 0;
            } else {
                WordSpacing = -s / 2;
                d += b * s / 2;
            }
        }
        if (std::abs(d) > 1e-9 && gezaehlt - b - 1 > 0) {
            CharSpacing = d / (gezaehlt - b - 1);
            if (CharSpacing < -size / 5) CharSpacing = -size / 5;
        }
        // the values are in the run's own units, which the page transform scales
        // with the world transform: a stretched picture needs no correction here
        if (cid) WordSpacing = 0;  // word spacing does not reach two-byte codes
    }

    // ---- font, position and show operators
    if (!nichtsGezeigt) SelectTextState(&Buffer, size);
    const double k = TextHScale();
    double px = tx + offset;
    if (k != 0 && k != 1) px = std::round(px / k);
    const int32_t py = FlipY(begrenzt(ty + Bo));
    auto moveTo = [&](double x, int32_t y) {
        Buffer.WriteFloat(3, false, x - AdvanceX);
        Buffer.WriteInt(int64_t(y) - AdvanceY, true);
        Buffer.Write("Td");
        AdvanceX = begrenzt(x);
        AdvanceY = y;
    };
    if (nichtsGezeigt) {
        // the outlines are drawn already
    } else if (type3 != 0) {
        // glyph procedures, character by character, switching parts where needed
        std::vector<uint8_t> codes;
        std::vector<int32_t> parts;
        MapType3(text.data(), n, codes, parts);
        int32_t part = 0;
        double x = px;
        const double sz = size > 0 ? size : 0.0001;
        for (int32_t i = 0; i < n; ++i) {
            if (parts[size_t(i)] >= 0) {
                if (parts[size_t(i)] != part) {
                    part = parts[size_t(i)];
                    Buffer.Write("/F" + std::to_string(type3) + (part > 0 ? "_" + std::to_string(part) : "") + " ");
                    Buffer.WriteFloat(3, false, sz);
                    Buffer.Write("Tf ");
                    WrittenFont = -1;
                }
                moveTo(x, py);
                const char c = char(codes[size_t(i)]);
                Buffer.Write("(");
                Buffer.WriteEscaped(std::string_view(&c, 1));
                Buffer.Write(")Tj ");
            }
            if (!dx.empty()) {
                x += dx[size_t(i)];
            } else {
                // a surrogate pair at the advance of its character, once
                size_t k = 1;
                CharAt16(text.data(), size_t(n), size_t(i), k);
                x += TextWidthW(&text[size_t(i)], int32_t(k), size);
                i += int32_t(k) - 1;
            }
        }
    } else if (cid && !dx.empty() && (umgestellt || glyphFehlte || n == 1)) {
        // a reordered run, one with glyphs drawn apart, or a single character: each
        // glyph shown at its own advance
        static const char* hx = "0123456789ABCDEF";
        double x = px;
        for (size_t i = 0, e = 1; i < size_t(n); i += e) {
            int32_t w = 0;
            const int32_t code = MapCID(CharAt16(text.data(), size_t(n), i, e), w);
            const char buf[4] = {hx[(code >> 12) & 15], hx[(code >> 8) & 15], hx[(code >> 4) & 15], hx[code & 15]};
            moveTo(x, py);
            Buffer.Write("<");
            Buffer.Write(std::string_view(buf, 4));
            Buffer.Write(">Tj ");
            x += (dx[i] + (e == 2 ? dx[i + 1] : 0)) / (k != 0 && k != 1 ? k : 1.0);
        }
        MarkUsedTextW(text.data(), n);
    } else if (cid) {
        moveTo(px, py);
        Buffer.Write("[<");
        double carry = 0;
        const double sz = size > 0.0001 ? size : 0.0001;
        for (size_t i = 0, e = 1; i < size_t(n); i += e) {
            int32_t w = 0;
            const int32_t code = MapCID(CharAt16(text.data(), size_t(n), i, e), w);
            static const char* hx = "0123456789ABCDEF";
            char buf[4] = {hx[(code >> 12) & 15], hx[(code >> 8) & 15], hx[(code >> 4) & 15], hx[code & 15]};
            Buffer.Write(std::string_view(buf, 4));
            if (!dx.empty() && i + e < size_t(n)) {
                const double want = (dx[i] + (e == 2 ? dx[i + 1] : 0)) * 1000.0 / sz;
                double adj = w - want + carry;
                const double t = std::trunc(adj * 100) / 100;
                carry = adj - t;
                if (t != 0) {
                    Buffer.Write(">");
                    Buffer.WriteFloat(2, true, t);
                    Buffer.Write("<");
                }
            }
        }
        Buffer.Write(">]TJ ");
        MarkUsedTextW(text.data(), n);
    } else if (cjkRun && !dx.empty()) {
        // each character in its code page's bytes (one or two), at its own advance
        double x = px;
        for (int32_t i = 0; i < n; ++i) {
            moveTo(x, py);
            Buffer.Write("(");
            Buffer.WriteEscaped(WideToText(&text[size_t(i)], 1));
            Buffer.Write(")Tj ");
            x += dx[size_t(i)] / (k != 0 && k != 1 ? k : 1.0);
        }
        MarkUsedText(bytes.data(), int32_t(bytes.size()));
    } else if (exact && !dx.empty() && n >= 2) {
        double x = px;
        for (int32_t i = 0; i < n; ++i) {
            moveTo(x, py);
            Buffer.Write("(");
            Buffer.WriteEscaped(std::string_view(&bytes[size_t(i)], 1));
            Buffer.Write(")Tj ");
            x += dx[size_t(i)] / (k != 0 && k != 1 ? k : 1.0);
        }
        MarkUsedText(bytes.data(), n);
    } else if (exact && !dx.empty() && n == 1 && size > 0 && bytes.size() == 1) {
        // a single exactly placed character carries the record's advance in its
        // array: the next glyph follows it without a gap a reader takes for a blank
        moveTo(px, py);
        Buffer.Write("[(");
        Buffer.WriteEscaped(bytes);
        const double eigen = TextWidth(bytes.data(), 1, 1000.0);
        const double soll = dx[0] / (k != 0 && k != 1 ? k : 1.0) * 1000.0 / size;
        const double anpassung = std::nearbyint(eigen - soll);
        Buffer.Write(")");
        if (anpassung != 0 && std::abs(anpassung) < 1e9) Buffer.WriteInt(int64_t(anpassung), false);
        Buffer.Write("]TJ \n");
        MarkUsedText(bytes.data(), n);
    } else if (!ersatz.empty() && !dx.empty() && size > 0 && int32_t(bytes.size()) == n) {
        // the blank standing in for a character drawn as outlines needs that character's
        // advance, which no spacing of the run gives: every word starts where the
        // record's advances put it, moved there in the show array
        moveTo(px, py);
        const double th = HorizontalScaling != 0 && HorizontalScaling != 1 ? HorizontalScaling : 1.0;
        const double kk = k != 0 && k != 1 ? k : 1.0;
        Buffer.Write("[(");
        size_t von = 0;
        double ist = 0, soll = 0;
        for (int32_t i = 0; i < n; ++i) {
            const char z = bytes[size_t(i)];
            ist += (TextWidth(&z, 1, size) + CharSpacing + (z == ' ' ? WordSpacing : 0)) * th;
            soll += dx[size_t(i)] / kk;
            if (i + 1 == n || z != ' ' || bytes[size_t(i) + 1] == ' ') continue;  // no word starts
            Buffer.WriteEscaped(std::string_view(bytes).substr(von, size_t(i) + 1 - von));
            von = size_t(i) + 1;
            const double anpassung = (ist - soll) * 1000.0 / (size * th);
            if (std::abs(anpassung) >= 0.01 && std::abs(anpassung) < 1e9) {
                Buffer.Write(")");
                Buffer.WriteFloat(2, true, anpassung);
                Buffer.Write("(");
            }
            ist = soll;
        }
        Buffer.WriteEscaped(std::string_view(bytes).substr(von));
        Buffer.Write(")]TJ\n");
        MarkUsedText(bytes.data(), n);
    } else {
        moveTo(px, py);
        Buffer.Write("(");
        Buffer.WriteEscaped(bytes);
        Buffer.Write(")Tj\n");
        MarkUsedText(bytes.data(), n);
    }
    OperatorWritten = true;

    // ---- decorations
    if (S.Font.lfUnderline || S.Font.lfStrikeOut) {
        double q = Dn > 0 ? Dn : std::abs(h) / 5.0;
        EndText();
        auto line = [&](double offset) {
            // from the run's start to its end along the baseline, offset below it
            auto at = [&](double along, double& x, double& y) {
                x = X + along * ca + offset * sa;
                y = Y + (-along * sa + offset * ca) * ySign;
            };
            double sx, sy, ex, ey;
            at(startOffset, sx, sy);
            at(startOffset + D, ex, ey);
            BeginPathOutput(false);
            if (S.PenStyle != 0) Buffer.Write("[] 0 d ");
            Buffer.Write(" q ");
            Buffer.WriteColor(S.TextColor, StrokeColorRec, "", 0);
            Buffer.WriteFloat(3, false, q / 4);
            Buffer.Write("w 0 J ");
            const long double p[4] = {(long double)sx, (long double)FlipYFloat(sy), (long double)ex,
                                      (long double)FlipYFloat(ey)};
            Buffer.WriteNumbers(p, 1, 2);
            Buffer.Write(" m ");
            Buffer.WriteNumbers(p + 2, 1, 2);
            Buffer.Write(" l S Q ");
            CurrentWriterState().PenChanged = 1;
            OperatorWritten = true;
        };
        // the underline a little more than a unit below the baseline (1.12
        // units with the axis down), then half the descent and half the line
        // width further; the strike-out a quarter of the cell above it
        const double halbeBreite = q / 8;
        if (S.Font.lfUnderline) line((Stack.AxisUp ? 0.0 : 1.12) + q / 2 + halbeBreite);
        if (S.Font.lfStrikeOut) line(-std::abs(C) / 4 + halbeBreite);
    }
    if (clip) {
        EndText();
        Buffer.Write("Q ");
        PopWriterState();
        TransformDirty = true;
    }
}

}  // namespace kv::pdf
