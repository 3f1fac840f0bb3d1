// Glyph-procedure (Type 3) fonts: every distinct character, or Thai
// character cluster, of a font is drawn once as its outline and shown
// through parts of at most 66 glyphs, each with its own ToUnicode map.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "pdf/objects/schriften.h"
#include "platform/fontprovider.h"

namespace kv::pdf {

namespace {

// The range takes in the marks as well, so a mark with no letter before it still starts a glyph of
// its own.
bool thaiBasis(char16_t c) { return c >= 0x0E01 && c <= 0x0E5B; }
// These characters join the letter before them, in the range test of MapGlyphs. U+0E33 counts as
// one of them, while its neighbour U+0E32 does not and gets its own glyph.
bool thaiZeichen(char16_t c) { return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

// Exactly four digits per UTF-16 unit, so that units can be strung together in a key without
// separators and later be copied into a ToUnicode map as they are.
std::string hex4t(uint32_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}

// One decimal is kept and a bare ".0" dropped to shorten the content stream: 12.04 gives "12". A
// small negative such as -0.04 first becomes "-0.0", then "-0", and ends as "0".
std::string zahl1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    std::string s = b;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

// The outline of the characters as path operators in thousandths of the em.
void glyphZeichnen(const TKPPDFFont& font, const std::u16string& zeichen, TKPDF_Type3CharProcs& g) {
    platform::FontProvider& p = InstalledFontProvider();
    platform::LogFont lf;
    // A height of 1000 for the em makes the coordinates come out in thousandths, with no scaling
    // afterwards.
    lf.lfHeight = -1000;
    lf.lfWeight = (font.Style & 1) ? 700 : 400;
    lf.lfItalic = (font.Style & 2) ? 1 : 0;
    lf.lfFaceName = font.FaceName;
    // Pen position, which moves on by the advance of each character so that a cluster is drawn as
    // one glyph.
    double stift = 0;
    bool erstes = true;
    double box[4] = {0, 0, 0, 0};
    platform::GlyphOutline o;
    for (size_t i = 0, einheiten = 1; i < zeichen.size(); i += einheiten) {
        const char32_t c = CharAt16(zeichen.data(), zeichen.size(), i, einheiten);
        if (p.glyphOutline(lf, c, o)) {
            size_t k = 0;
            platform::PointF letzter{0, 0};
            // Writes a point and widens the box by it. The sign of y is turned because the outline
            // counts downwards and PDF upwards. Curve control points widen the box too, so it can
            // be larger than the curve but not smaller.
            auto punkt = [&](const platform::PointF& q) {
                const double x = stift + q.x, y = -q.y;
                if (erstes) {
                    // The first point sets the box; starting from zero would force the origin into
                    // it. Without any point the box stays all zero.
                    box[0] = box[2] = x, box[1] = box[3] = y;
                    erstes = false;
                }
                box[0] = std::min(box[0], x), box[2] = std::max(box[2], x);
                box[1] = std::min(box[1], y), box[3] = std::max(box[3], y);
                g.Content += zahl1(x) + " " + zahl1(y);
            };
            // The operators draw on one shared point list, with k at the next unread point. k
            // moves on even when points are lacking and the operator is left out, so nothing is
            // read past the end.
            for (platform::OutlineOp op : o.ops) {
                switch (op) {
                    case platform::OutlineOp::Move:
                    case platform::OutlineOp::Line:
                        if (k < o.points.size()) {
                            punkt(o.points[k]);
                            g.Content += op == platform::OutlineOp::Move ? " m " : " l ";
                            letzter = o.points[k];
                        }
                        k += 1;
                        break;
                    case platform::OutlineOp::Quad:
                        if (k + 1 < o.points.size()) {
                            const platform::PointF a = o.points[k], b = o.points[k + 1];
                            // PDF has only cubic curves, so the control points lie two thirds of
                            // the way from each end to the quadratic one. From (0,0) over (30,60)
                            // to (60,0) they are (20,40) and (40,40), before the sign of y is
                            // turned.
                            punkt({letzter.x + 2.0 / 3 * (a.x - letzter.x), letzter.y + 2.0 / 3 * (a.y - letzter.y)});
                            g.Content += " ";
                            punkt({b.x + 2.0 / 3 * (a.x - b.x), b.y + 2.0 / 3 * (a.y - b.y)});
                            g.Content += " ";
                            punkt(b);
                            g.Content += " c ";
                            letzter = b;
                        }
                        k += 2;
                        break;
                    case platform::OutlineOp::Cubic:
                        if (k + 2 < o.points.size()) {
                            punkt(o.points[k]);
                            g.Content += " ";
                            punkt(o.points[k + 1]);
                            g.Content += " ";
                            punkt(o.points[k + 2]);
                            g.Content += " c ";
                            letzter = o.points[k + 2];
                        }
                        k += 3;
                        break;
                    case platform::OutlineOp::Close: g.Content += "h "; break;
                }
            }
        }
        // Width is the advance of the first character alone; the later ones move just the pen. It
        // is set even without an outline, so a blank keeps its width.
        if (i == 0) g.Width = int32_t(std::lround(p.advance(lf, c)));
        stift += p.advance(lf, c);
    }
    // A single fill at the end covers all contours together, which keeps the holes in letters
    // open. A blank gets no operator at all.
    if (!g.Content.empty()) g.Content += "f";
    // Rounding goes outwards so that the box still encloses the outline: 10.3 to 99.2 becomes 10
    // to 100.
    for (int k = 0; k < 4; ++k) g.Box[k] = int32_t(k < 2 ? std::floor(box[k]) : std::ceil(box[k]));
}

}  // namespace

// Both results have one entry per UTF-16 unit. Only the first unit of a glyph is filled in; the
// others keep code 0 and part -1, which tells them from real codes, as these start at 33. Parts
// lives on between calls, so a character seen before gets the same part and code again.
void TKPDF_Type3::MapGlyphs(const TKPPDFFont& Font, const char16_t* Text, int32_t Count, std::vector<uint8_t>& Codes,
                            std::vector<int32_t>& PartsOut) {
    Codes.assign(size_t(std::max(Count, 0)), 0);
    PartsOut.assign(size_t(std::max(Count, 0)), -1);
    // The font number keeps the same character of two fonts apart, and the "#" is where PartCMap
    // cuts the key.
    const std::string nummer = "#" + std::to_string(Font.Number);
    for (int32_t i = 0; i < Count;) {
        const char16_t c = Text[i];
        // a surrogate pair is one glyph: its second half gets no code of its own
        size_t einheiten = 1;
        CharAt16(Text, size_t(Count), size_t(i), einheiten);
        // Counts the units after the first: 1 for a surrogate pair, so that the step at the end of
        // the loop passes both halves.
        int32_t marken = int32_t(einheiten) - 1;
        if (thaiBasis(c) && i + 1 < Count)
            while (i + 1 + marken < Count - 1 && thaiZeichen(Text[i + 1 + marken])) ++marken;
        std::u16string zeichen(Text + i, Text + i + 1 + marken);
        // A cluster of U+0E01 and U+0E31 in font 3 has the key "0E010E31#3".
        std::string key;
        for (char16_t z : zeichen) key += hex4t(z);
        key += nummer;
        int32_t part = -1, code = 0;
        for (size_t p = 0; p < Parts.size() && part < 0; ++p) {
            // A quick way past parts without this character. It holds for single units only, since
            // clusters and pairs are not entered in Presence, and it knows no fonts, so the key
            // still decides.
            if (marken == 0 && !Parts[p].has(c)) continue;
            const auto& g = Parts[p].Glyphs;
            for (size_t k = 0; k < g.size(); ++k)
                if (g[k].Key == key) {
                    part = int32_t(p);
                    code = int32_t(k);
                    break;
                }
        }
        if (part < 0) {
            // Only the last part grows. Glyphs are appended and never moved, because codes already
            // handed out are their positions.
            if (Parts.empty() || Parts.back().Glyphs.size() >= PartSize) Parts.emplace_back();
            TKPDF_Type3Element& e = Parts.back();
            TKPDF_Type3CharProcs g;
            g.Key = key;
            glyphZeichnen(Font, zeichen, g);
            e.Glyphs.push_back(std::move(g));
            // One bit per UTF-16 unit: U+0041 is bit 1 of word 1.
            if (marken == 0) e.Presence[c >> 6] |= uint64_t(1) << (c & 63);
            part = int32_t(Parts.size()) - 1;
            code = int32_t(e.Glyphs.size()) - 1;
        }
        // PartCMap adds the same 33, so both must change together. With 66 glyphs the codes run
        // from 33 to 98.
        Codes[size_t(i)] = uint8_t(code + 33);
        PartsOut[size_t(i)] = part;
        i += 1 + marken;
    }
}

// The codes follow from the order of Glyphs. The first glyph of a part, "A" in font 3, gives the
// line "<21> <0041>".
std::string TKPDF_Type3::PartCMap(const TKPDF_Type3Element& Part) {
    std::string s =
        "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n/CIDSystemInfo <<\r\n"
        "/Registry (Adobe)\r\n/Ordering (UCS)\r\n/Supplement 0\r\n >> def\r\n/CMapType 2 def\r\n"
        "/CMapName /Adobe-Identity-UCS def\r\n1 begincodespacerange\r\n<00> <FF>\r\nendcodespacerange\r\n";
    // One block is enough, as a part stays below the 100 entries a bfchar block may hold.
    s += std::to_string(Part.Glyphs.size()) + " beginbfchar\r\n";
    for (size_t k = 0; k < Part.Glyphs.size(); ++k) {
        char b[8];
        std::snprintf(b, sizeof b, "%02X", unsigned(33 + k));
        // What stands before the "#" is already UTF-16BE in hex. A cluster yields several units,
        // so copied text contains the letter and its marks.
        const std::string& key = Part.Glyphs[k].Key;
        s += std::string("<") + b + "> <" + key.substr(0, key.find('#')) + ">\r\n";
    }
    s += "endbfchar\r\nendcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n";
    return s;
}

}  // namespace kv::pdf
