// The document device's answers to the text output: the font of the current
// level from the document's font list, its widths and metrics, the text
// state operators, the single-byte codes of wide text and the record of the
// characters used for subsetting.
#include <algorithm>
#include <cmath>
#include <cctype>
#include <iconv.h>
#include <map>

#include "pdf/device/dokumentgeraet.h"
#include "platform/codepage.h"
#include "platform/fontprovider.h"

namespace kv::pdf {

namespace {

// The name iconv knows a national (double-byte) code page by; nullptr for other code pages.
const char* nationaleCodepage(int32_t cp) {
    switch (cp) {
        case 932: return "CP932";
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        default: return nullptr;
    }
}

// One character in a national code page (one or two bytes); false when the
// code page has no code for it.
bool nationalesZeichen(int32_t cp, char16_t c, std::string& out) {
    const char* name = nationaleCodepage(cp);
    // A surrogate is half a character and has no code of its own.
    if (!name || (c >= 0xD800 && c <= 0xDFFF)) return false;
    thread_local std::map<int32_t, iconv_t> wandler;
    auto it = wandler.find(cp);
    // Each thread keeps one converter per code page, since a converter carries state and must not
    // be used by two threads at once. A failed iconv_open is stored too, so it is not tried again
    // for every character.
    if (it == wandler.end()) it = wandler.emplace(cp, iconv_open(name, "UTF-16LE")).first;
    if (it->second == iconv_t(-1)) return false;
    // Low byte first whatever the host's order, to match the UTF-16LE the converter was opened
    // with: U+4E2D goes in as 2D 4E.
    char ein[2] = {char(c & 0xFF), char(c >> 8)};
    char aus[8];
    char* e = ein;
    char* a = aus;
    size_t ne = 2, na = sizeof aus;
    // Puts the converter back into its initial state, so a character that failed before cannot
    // affect this one.
    iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    if (iconv(it->second, &e, &ne, &a, &na) == size_t(-1) || ne != 0) return false;
    out.append(aus, size_t(a - aus));
    return true;
}

}  // namespace

// Finds the font for the current drawing level and makes it the list's current one. Nearly all the
// text methods below begin with it, so they agree on the font and must cope with null, which means
// no font list or a face that could not be loaded.
TKPPDFFont* TKPPDFDevice::LevelFont() {
    if (!Resource || !Resource->Fonts) return nullptr;
    TKPFontList& list = *Resource->Fonts;
    const TKPDCStackVar& S = Stack.Current();
    // Bit 1 is bold, from weight 600 up, and bit 2 is italic; a weight of 700 with italic gives 3.
    const int32_t style = (S.Font.lfWeight >= 600 ? 1 : 0) | (S.Font.lfItalic ? 2 : 0);
    // (a run may raise the glyph-procedure level for its time: the same face is then another font)
    const bool type3 = !SingleByteFonts && UseType3For(S.FaceName);
    // the same font as the last question (asked several times a run): no copies
    if (lastFont_ && lastFontKey_.charset == S.Font.lfCharSet && lastFontKey_.style == style &&
        lastFontKey_.width == S.Font.lfWidth && lastFontKey_.type3 == type3 &&
        lastFontKey_.singleByte == SingleByteFonts && lastFontKey_.face == S.FaceName) {
        // The list's own selection is set again even on a hit, because it may have moved since the
        // last question.
        list.Current = lastFont_;
        list.CurrentIsCid = lastFont_->IsCid();
        return lastFont_;
    }
    FontKey key{S.FaceName, S.Font.lfCharSet, style, S.Font.lfWidth, type3, SingleByteFonts};
    list.FontMode = FontMode;
    list.CidFontMode = uint8_t(CidFontMode);
    list.PDFAMode = PDFAMode;
    list.WriteToUnicode = HasMode(kpWriteToUnicodeCMAP);
    list.ExcludedFonts = ExcludedFonts;
    list.IncludeOnly = SecondFonts;  // when it names faces, only those are embedded
    list.OnFontEvent = OnFontEvent;
    list.OnFaceReplaced = OnFaceReplaced;
    // In force just for this selection; it is taken back both after success and in the handler, so
    // an exception cannot leave it set for later selections.
    list.SingleByteOnly = SingleByteFonts;
    TKPPDFFont* font = nullptr;
    try {
        // with composite fonts a CJK character set keeps the face when fonts are embedded: an
        // embedded font with its Unicode map; without embedded fonts it selects the viewer's
        // predefined CJK font, whose text is in the national code page
        int32_t charset = S.Font.lfCharSet;
        // (a single-byte font of a CJK set is embedded with the default set all the same)
        if (CjkStateOfCharset(charset) != 0 &&
            (SingleByteFonts || (EffectiveCidFontMode() != 0 && FontMode != kpUseTrueTypeFonts)))
            charset = 1;
        const int32_t n = list.SelectFont(S.FaceName, charset, S.Font.lfWidth, key.style, type3);
        font = list.FontAt(n);
        list.SingleByteOnly = false;
    } catch (const std::exception&) {
        list.SingleByteOnly = false;
        ReportMessage(kpMsgText, "Die Schrift \"" + S.FaceName + "\" kann nicht geladen werden.");
        font = nullptr;
    }
    // A failed load stores null. The shortcut above requires a font, so the next question tries
    // the face again and does not keep the failure.
    lastFont_ = font;
    lastFontKey_ = key;
    return font;
}

// Brings the text state in the content stream to the current level's font, colour and spacing. The
// Written fields mirror what the stream last received, and mostly differences from them are
// written; whoever writes text operators elsewhere must keep them true or mark them as unknown.
void TKPPDFDevice::SelectTextState(TKPPDFDeviceWorkBuffer* Buf, double Size) {
    TKPPDFFont* font = LevelFont();
    TKPWriterStackVar& W = CurrentWriterState();
    const TKPDCStackVar& S = Stack.Current();
    // The stream's state is no longer known. Font, size and colour get values that no real setting
    // matches, so they are written again; spacing, scaling and render mode get the defaults of
    // PDF.
    if (W.TextChanged) {
        WrittenFont = 0;
        WrittenSize = -1;
        WrittenTc = WrittenTw = 0;
        WrittenTz = 100;
        WrittenTextColor = 0xFFFFFFFF;
        WrittenRender = 0;
        W.TextChanged = 0;
    }
    if (font) font->InContent = true;
    if (font && (font->Number != WrittenFont || std::abs(Size - WrittenSize) > 1e-9)) {
        Buf->Write("/F" + std::to_string(font->Number) + " ");
        // A negative size is written as 0.0001, while the size asked for is what gets remembered,
        // so the same request does not write the font again.
        Buf->WriteFloat(3, false, Size < 0 ? 0.0001 : Size * ContentScale / ContentScale);
        Buf->Write("Tf ");
        WrittenFont = font->Number;
        WrittenSize = Size;
    }
    const bool colourChanged = S.TextColor != WrittenTextColor;
    if (colourChanged) {
        Buf->WriteColor(S.TextColor, TextColorRec, "", 1);
        WrittenTextColor = S.TextColor;
    }
    // bold without a bold face: filled and stroked with a thin outline
    const bool simulateBold = font && S.Font.lfWeight >= 700 && !font->HasBoldFace && !font->Type3 &&
                              !(PDFOptions & kpDisableAutoBoldSimulation);
    // Render mode 2 fills and strokes the letters, with the stroke in the text colour. At size 12
    // the line is 0.6 wide, or 0.3 when the text colour was changed in this same call. These
    // operators are repeated on every call because they are not compared with what was written.
    if (simulateBold) {
        Buf->Write("0 J 0 j ");
        Buf->WriteColor(S.TextColor, StrokeColorRec, "", 0);
        Buf->WriteFloat(3, false, colourChanged ? Size / 40 : Size / 20);
        Buf->Write("w [] 0 d 2 Tr ");
        // Line width, caps, dash and stroke colour are now those of the letters, so the next line
        // drawn has to set its pen again.
        W.PenChanged = 1;
        WrittenRender = 2;
    } else if (WrittenRender != 0) {
        Buf->Write("0 Tr ");
        WrittenRender = 0;
    }
    // Text is painted with the same fill colour as areas, so the next filled shape has to set its
    // brush again.
    W.BrushChanged = 1;
    // Spacings that differ from the written value by less than a thousandth count as equal.
    if (std::abs(CharSpacing - WrittenTc) >= 0.001) {
        Buf->WriteFloat(3, false, CharSpacing);
        Buf->Write("Tc ");
        WrittenTc = CharSpacing;
    }
    if (std::abs(WordSpacing - WrittenTw) >= 0.001) {
        Buf->WriteFloat(3, false, WordSpacing);
        Buf->Write("Tw ");
        WrittenTw = WordSpacing;
    }
    // Both 0 and 1 mean unscaled. The operator takes per cent, so 0.8 is written as 80.
    const double tz = HorizontalScaling != 0 && HorizontalScaling != 1 ? HorizontalScaling * 100 : 100;
    if (std::abs(tz - WrittenTz) >= 0.001) {
        Buf->WriteFloat(3, false, tz);
        Buf->Write("Tz ");
        WrittenTz = tz;
    }
}

int32_t TKPPDFDevice::GetAvgWidth() {
    TKPPDFFont* f = LevelFont();
    return f ? f->AvgWidth : 0;
}

double TKPPDFDevice::TextWidth(const char* Text, int32_t Count, double Size) {
    TKPPDFFont* f = LevelFont();
    return f ? f->TextWidth(reinterpret_cast<const uint8_t*>(Text), Count, Size) : 0;
}

double TKPPDFDevice::TextWidthW(const char16_t* Text, int32_t Count, double Size) {
    TKPPDFFont* f = LevelFont();
    return f ? f->TextWidthW(Text, Count, Size, false) : 0;
}

bool TKPPDFDevice::IsSymbolFont() {
    TKPPDFFont* f = LevelFont();
    return f && f->Symbolic;
}

void TKPPDFDevice::GetFontMetrics(int32_t& Ascent, int32_t& CellHeight, double Size) {
    TKPPDFFont* f = LevelFont();
    // Without a font, plausible values keep the layout going: size 100 gives an ascent of 80 and a
    // cell of 100.
    if (!f) {
        Ascent = int32_t(std::lround(Size * 4 / 5));
        CellHeight = int32_t(std::lround(Size));
        return;
    }
    // The font's values are in thousandths of the size: an ascent of 905 at size 20 is 18.1 and
    // gives 18.
    Ascent = int32_t(std::lround(f->Ascent1000 * Size / 1000));
    CellHeight = int32_t(std::lround(f->Cell1000 * Size / 1000));
}

bool TKPPDFDevice::FontMetrics1000(int32_t& Ascent, int32_t& Descent, int32_t& Cell, int32_t& AvgWidth) {
    TKPPDFFont* f = LevelFont();
    if (!f) return false;
    Ascent = f->Ascent1000;
    Cell = f->Cell1000;
    // The descent is what the cell leaves below the ascent and so comes out positive when the cell
    // is the larger: 1117 - 905 = 212. On a false return the four outputs are left untouched.
    Descent = f->Cell1000 - f->Ascent1000;
    AvgWidth = f->AvgWidth;
    return true;
}

void TKPPDFDevice::MarkUsedText(const char* Text, int32_t Count) {
    TKPPDFFont* f = LevelFont();
    if (!f) return;
    // Set before the early return: the font is in use on a page even if its single characters are
    // not recorded.
    f->InContent = true;
    // In this mode no single characters are recorded for single-byte fonts, except those of
    // charset 2. MarkUsedTextW has the same rule, and the two must stay in step.
    if (FontMode == kpEmbedSubsetTrueType_Charsets && !f->IsCid() && f->Charset != 2) return;
    f->MarkUsedText(reinterpret_cast<const uint8_t*>(Text), Count);
}

void TKPPDFDevice::MarkUsedTextW(const char16_t* Text, int32_t Count) {
    TKPPDFFont* f = LevelFont();
    if (!f) return;
    f->InContent = true;
    if (FontMode == kpEmbedSubsetTrueType_Charsets && !f->IsCid() && f->Charset != 2) return;
    f->MarkUsedTextW(Text, Count);
}

// Turns UTF-16 text into the byte codes of the current font. Outside the national code pages each
// unit gives exactly one byte, so positions in the result match positions in Text; in a national
// code page a character may take two.
std::string TKPPDFDevice::WideToText(const char16_t* Text, int32_t Count) {
    TKPPDFFont* f = LevelFont();
    std::string s;
    s.reserve(size_t(Count));
    // Fonts of charset 2 are addressed by the low byte alone, so U+F041 and U+0041 both give 0x41.
    if (f && f->Charset == 2) {
        for (int32_t i = 0; i < Count; ++i) s += char(Text[i] & 0xFF);
        return s;
    }
    // Without a font the text is coded in Windows-1252.
    const int32_t cp = f ? f->CodePage : 1252;
    if (nationaleCodepage(cp)) {
        // a predefined CJK font reads the national code page, one or two bytes a character
        for (int32_t i = 0; i < Count; ++i)
            if (!nationalesZeichen(cp, Text[i], s)) s += '?';
        return s;
    }
    bool unknown = false, lowOnly = true;
    for (int32_t i = 0; i < Count; ++i) {
        uint8_t b = '?';
        if (!CodePageByte(cp, Text[i], b)) {
            b = '?';
            unknown = true;
        }
        const char16_t hi = Text[i] & 0xFF00;
        // True as long as the units seen are in 00xx or F0xx, the private range through which
        // symbol characters are often passed.
        if (hi != 0 && hi != 0xF000) lowOnly = false;
        s += char(b);
    }
    // Some character had no code, yet the whole text looks like bytes widened to 16 bits. It is
    // then taken again by its low bytes, so a U+F041 that the code page refuses becomes 0x41 and
    // not a question mark. One character from another range, such as U+4E2D, keeps the question
    // marks.
    if (unknown && lowOnly) {
        s.clear();
        for (int32_t i = 0; i < Count; ++i) s += char(Text[i] & 0xFF);
    }
    return s;
}

bool TKPPDFDevice::CurrentFontIsCid() {
    TKPPDFFont* f = LevelFont();
    return f && f->IsCid();
}

bool TKPPDFDevice::FontHasGlyph(char32_t C) {
    TKPPDFFont* f = LevelFont();
    // Without a font the answer is yes, as it also is for the italic and bold faces below.
    if (!f) return true;
    if (f->CJKState != 0) {
        // a predefined font: every character of its code page (the viewer has the glyphs)
        std::string b;
        // The bytes are of no interest here, just whether a code exists. Characters above U+FFFF
        // are refused first, since the conversion takes a single 16-bit unit.
        return C <= 0xFFFF && nationalesZeichen(f->CodePage, char16_t(C), b);
    }
    if (!f->IsCid() && f->Charset != 2) {
        // a single-byte font reaches only the characters of its code page
        uint8_t b = 0;
        // A glyph in the font file is not enough: without a byte code the text could not address
        // it.
        if (!CodePageByte(f->CodePage, C, b)) return false;
    }
    return f->HasGlyph(C);
}

int32_t TKPPDFDevice::MapCID(uint32_t Code, int32_t& Width) {
    TKPPDFFont* f = LevelFont();
    // Width is left as the caller set it when there is no font.
    if (!f) return 0;
    return f->MapCID(Code, Width);
}

bool TKPPDFDevice::FontHasItalicFace() {
    TKPPDFFont* f = LevelFont();
    return !f || f->HasItalicFace;
}

bool TKPPDFDevice::FontHasBoldFace() {
    TKPPDFFont* f = LevelFont();
    return !f || f->HasBoldFace;
}

int32_t TKPPDFDevice::CurrentType3Font() {
    TKPPDFFont* f = LevelFont();
    // Font numbers serve as the answer here, with 0 for a font that is not drawn by glyph
    // procedures or has no glyph set yet.
    return f && f->Type3 && f->Glyphs3 ? f->Number : 0;
}

void TKPPDFDevice::MapType3(const char16_t* Text, int32_t Count, std::vector<uint8_t>& Codes,
                            std::vector<int32_t>& Parts) {
    TKPPDFFont* f = LevelFont();
    if (!f || !f->Glyphs3) {
        // Without glyph procedures each character gets code 0 and part -1, so both lists still
        // have one entry per character. The max turns a negative Count into empty lists.
        Codes.assign(size_t(std::max(Count, 0)), 0);
        Parts.assign(size_t(std::max(Count, 0)), -1);
        return;
    }
    f->Glyphs3->MapGlyphs(*f, Text, Count, Codes, Parts);
}

// Carries out a command embedded in a picture. Code selects the action, Rect gives its place and
// Text its argument, whose form depends on the code; unknown codes are ignored.
void TKPPDFDevice::TextEscape(int32_t Code, const TKPRect& Rect, const std::string& Text) {
    auto number = [&](int32_t fallback) {
        try {
            size_t used = 0;
            const int32_t v = std::stoi(Text, &used);
            // The whole text must be a number: "12" gives 12, while "12x", an empty text or a
            // value too large for int gives the fallback.
            return used == Text.size() ? v : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    };
    switch (Code) {
        case 513: {
            // searchable text that is not seen, at the rectangle's corner
            TKPPDFFont* f = LevelFont();
            if (!f || !EnsureOutput()) return;
            int32_t x = Rect.Left, y = Rect.Top;
            BeginText(x, y, 0, 0);
            // The font is written directly, at a size too small to see and in white, so the text
            // can be searched without showing.
            Buffer.Write("/F" + std::to_string(f->Number) + " 0.0001 Tf 1 g ");
            // Td moves relative to the start of the previous line, so the distance is written and
            // not the position: from 100 to 130 it is 30. AdvanceX and AdvanceY must take the new
            // position afterwards, or the next text would start from a wrong origin.
            Buffer.WriteInt(int64_t(x) - AdvanceX, true);
            Buffer.WriteInt(int64_t(FlipY(y)) - AdvanceY, true);
            Buffer.Write("Td (");
            std::u16string wide;
            for (char32_t c : platform::utf8ToCodePoints(Text)) wide += c <= 0xFFFF ? char16_t(c) : u'?';
            const std::string bytes = WideToText(wide.data(), int32_t(wide.size()));
            Buffer.WriteEscaped(bytes);
            Buffer.Write(")Tj\n");
            AdvanceX = x;
            AdvanceY = FlipY(y);
            // The font must contain these characters although they are not visible, so they are
            // recorded like drawn text.
            MarkUsedText(bytes.data(), int32_t(bytes.size()));
            // This case went past SelectTextState, so its record of the font and colour no longer
            // fits the stream.
            WrittenFont = -1;  // the next text selects its font again
            WrittenTextColor = 0xFFFFFFFF;
            return;
        }
        case 501:
        case 551:
            // a link over the rectangle (once left out after 2501)
            if (SkipNextLink) {
                SkipNextLink = false;
                return;
            }
            if (CurrentPage && !Text.empty()) CurrentPage->AddLink(Rect, Text, "");
            return;
        case 2501: {
            // a link whose rectangle is given in the picture's own units
            if (!CurrentPage || Text.empty()) return;
            // With an upward axis the y values are negated before the mapping.
            const Pt a = LogicalToPagePoint(Rect.Left, Stack.AxisUp ? -Rect.Top : Rect.Top),
                     b = LogicalToPagePoint(Rect.Right, Stack.AxisUp ? -Rect.Bottom : Rect.Bottom);
            // The mapping may mirror an axis, so the corners are put in order again.
            CurrentPage->AddLink(TKPRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                                 Text, "");
            // The picture may give the same link a second time as 501 or 551; the next of these is
            // passed over.
            SkipNextLink = true;
            return;
        }
        case 502:
        case 552:
        case 507:
            // The rectangle is in points, but SetNamedPosition expects device units, hence the
            // conversion. Just 507 asks for an entry in the document's name tree.
            if (CurrentPage)
                SetNamedPosition(Text, PointsToDevice(Rect.Left, XResolution),
                                 PointsToDevice(Rect.Top, YResolution), Code == 507);
            return;
        case 503:
        case 553:
        case 556:
        case 504:
        case 554:
        case 557:
        case 505:
        case 555:
        case 558: {
            const bool utf8 = Code >= 556;
            // Nine codes stand for three actions. 503, 553 and 556 add an entry at the level moved
            // so far, 504, 554 and 557 go through kind 4, and the rest place the entry higher. The
            // codes from 556 up carry the title in UTF-8, the others in Windows-1252.
            const int32_t art = Code == 503 || Code == 553 || Code == 556 ? 3 : Code == 504 || Code == 554 || Code == 557 ? 4 : 5;
            if (Text.empty()) {
                // without a text the level of the next entry moves
                if (art == 4) ++PendingOutlineLevel;
                else if (art == 5) --PendingOutlineLevel;
                return;
            }
            // "Chapter 1=ch1" gives the title "Chapter 1" and the position name ch1. Without an
            // equals sign the whole text is the title and the target stays empty.
            const size_t eq = Text.find('=');
            const std::string titel = Text.substr(0, eq);
            const std::string ziel = eq == std::string::npos ? std::string() : Text.substr(eq + 1);
            std::u16string w;
            if (utf8) {
                for (char32_t c : platform::utf8ToCodePoints(titel)) {
                    if (c <= 0xFFFF) {
                        w += char16_t(c);
                    } else if (c <= 0x10FFFF) {
                        // the title is written as UTF-16: a character above U+FFFF as its pair
                        w += char16_t(0xD800 + ((c - 0x10000) >> 10));
                        // For U+1F600 the remainder is 0xF600: its upper ten bits, 0x3D, give D83D
                        // and its lower ten, 0x200, give DE00.
                        w += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
                    } else {
                        w += u'?';
                    }
                }
            } else {
                for (unsigned char c : titel) w += char16_t(platform::codePoint(c, platform::CodePage::Windows1252));
            }
            // a destination that names no position goes to the rectangle on this page
            const bool benannt = !ziel.empty();
            auto node = std::make_unique<TKPPDFOutlineNode>(
                this, w, ziel, 0, PointsToDevice(Rect.Left, XResolution),
                PointsToDevice(Rect.Top, YResolution), 0, 0, 0);
            // The level moves collected from texts without a title are used up here. Two moves
            // down pass N = 3, which puts two empty nodes before this one; two moves up pass -2
            // and climb two parents. The counter then starts again at zero.
            if (art == 3) {
                if (PendingOutlineLevel > 0) AddOutlineNode(std::move(node), 3, PendingOutlineLevel + 1);
                else if (PendingOutlineLevel < 0) AddOutlineNode(std::move(node), 3, PendingOutlineLevel);
                else AddOutlineNode(std::move(node), 0, 0);
                PendingOutlineLevel = 0;
            } else if (art == 4) {
                AddOutlineNode(std::move(node), 4, 0);
            } else {
                // A named entry climbs through kind 2, which may move the current node. One
                // without a name uses kind 5 with -1: it goes below the current node's parent and
                // leaves the current node where it is.
                AddOutlineNode(std::move(node), benannt ? 2 : 5, benannt ? 1 : -1);
            }
            return;
        }
        case 506:
            // The extents are formed in double because the difference of two 32-bit coordinates
            // may not fit into 32 bits.
            DrawNamedObject(Text, Rect.Left, Rect.Top, double(Rect.Right) - Rect.Left, double(Rect.Bottom) - Rect.Top, 0);
            return;
        case 512:
        case 522: Images.PresetName = Text; return;
        case 603:
            if (!Text.empty()) FallbackFaceName = Text;
            return;
        case 604: ExactTextEscape = true; return;
        case 605: ExactTextEscape = false; return;
        case 607: ForcedCharset = std::max(0, number(0)); return;
        case 608: WordByWord = number(0) != 0; return;
        case 609: DefaultCJKCharset = number(PreselectedCJK != 0 ? PreselectedCJK : 134); return;
        case 520:
            // save and restore the drawing state; a restore without its save is ignored
            if (SaveDC() != 0) ++StateSaves;
            return;
        case 521:
            // The count lets a picture undo just the saves it made through 520, so it cannot
            // unwind states saved by the code around it.
            if (StateSaves > 0) {
                --StateSaves;
                RestoreDC(-1);
            }
            return;
        case 2001:
            // an image registered before under the text's name
            if (const int32_t n = ImageByName(Text); n > 0)
                DrawImageInRect(n, Rect.Left, Rect.Top, double(Rect.Right) - Rect.Left, double(Rect.Bottom) - Rect.Top);
            return;
        case 2002: {
            // name "=" structure type "#" standard type
            const size_t eq = Text.find('=');
            if (eq == std::string::npos || eq == 0 || !Catalog) return;
            // "Intro=Lead#P" splits into the name Intro, the structure type Lead and the standard
            // type P. Without a # the standard type is P.
            const size_t raute = Text.find('#', eq + 1);
            RoleEntry e{Text.substr(0, eq), Text.substr(eq + 1, raute == std::string::npos ? std::string::npos : raute - eq - 1),
                        raute == std::string::npos ? std::string("P") : Text.substr(raute + 1)};
            if (e.Role.empty()) return;
            // a role must lead to a standard type (a reader follows it)
            if (!TKPPDFStructTreeRoot::IsStandardType(e.Type)) e.Type = "P";
            StructureTree()->Roles.emplace_back(e.Role, e.Type);
            // Moved last, because the line above still reads the role and type from it.
            RoleEntries.push_back(std::move(e));
            return;
        }
        case 2003:
            // every colour drawn becomes the text's colour (0x00BBGGRR) until the override ends
            if (Text.empty()) {
                BufferOwner.OverrideColorOn = false;
            } else {
                // A text that is not a number keeps the override colour set before.
                BufferOwner.OverrideColor = TColor(number(int32_t(BufferOwner.OverrideColor)));
                BufferOwner.OverrideColorOn = true;
            }
            // Needed both when the override starts and when it ends: the colours already in the
            // stream belong to the other state, so pen, brush and text must write theirs again.
            CurrentWriterState().PenChanged = CurrentWriterState().BrushChanged = 1;
            WrittenTextColor = 0xFFFFFFFF;
            return;
        // An empty or unreadable text means 128, about half. The clamp also keeps the value apart
        // from -1, with which 2005 ends the transparency.
        case 2004: TransparencyAlpha = std::clamp(Text.empty() ? 128 : number(128), 0, 255); return;
        case 2005: TransparencyAlpha = -1; return;
        case 2006:
            // a picture may not make the writer read a file of its choosing: the
            // caller places image files through its own operations
            ReportMessage(kpMsgText, "Befehl 2006 aus einem Bild nicht ausgeführt");
            return;
        default: return;  // 606 and 610 are accepted without effect
    }
}

bool TKPPDFDevice::AutoLink(const std::u16string& Text, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (!(PDFOptions & kpCreateAutoLinks) || Text.size() < 8 || !CurrentPage) return false;
    std::string utf8;
    for (size_t i = 0, k = 1; i < Text.size(); i += k) platform::appendUtf8(utf8, CharAt16(Text.data(), Text.size(), i, k));
    // Just the text is folded to lower case, so the prefixes passed in must be written in lower
    // case.
    auto beginnt = [&](const char* p) {
        const std::string_view v(p);
        if (utf8.size() < v.size()) return false;
        for (size_t i = 0; i < v.size(); ++i)
            if (std::tolower(uint8_t(utf8[i])) != v[i]) return false;
        return true;
    };
    const bool web = beginnt("http://") || beginnt("https://"), lesezeichen = beginnt("bookm://");
    if (!web && !lesezeichen) return false;
    const Pt a = LogicalToPagePoint(X1, Y1), b = LogicalToPagePoint(X2, Y2);
    const TKPRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    CurrentPage->AddLink(r, web ? utf8 : utf8.substr(8), "");
    // True just for a bookmark link. For a web address the link is added as well, but the result
    // is false.
    return lesezeichen;
}

void TKPPDFDevice::ThumbnailRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, TColor Color) {
    // only while no metafile or image painted the thumbnail of this page
    if (!Thumbnails || !ThumbnailBitmap || ThumbnailBitmap->empty() || ThumbnailPainted || OpenForm) return;
    if (PageWidth <= 0 || PageHeight <= 0) return;
    platform::Image& b = *ThumbnailBitmap;
    const Pt a = LogicalToPagePoint(X, Y), e = LogicalToPagePoint(X + Width, Y + Height);
    auto px = [&](int32_t v, int32_t n, float seite) {
        // Scales a page coordinate to thumbnail pixels: 119 on a page 595 wide gives 20 in a
        // thumbnail of 100. The product is formed in 64 bits, and the clamp to -1 and n keeps
        // far-off coordinates small enough for the steps by one below.
        return int32_t(std::clamp<int64_t>(int64_t(v) * n / int64_t(std::lround(seite)), -1, n));
    };
    // One pixel is taken off each side: edges at 20 and 40 fill 21 to 39. A rectangle whose edges
    // are less than two pixels apart paints nothing.
    int32_t l = px(std::min(a.x, e.x), b.width(), PageWidth) + 1, r = px(std::max(a.x, e.x), b.width(), PageWidth) - 1;
    int32_t t = px(std::min(a.y, e.y), b.height(), PageHeight) + 1, u = px(std::max(a.y, e.y), b.height(), PageHeight) - 1;
    const TColor c = platform::colorToRGB(Color);
    for (int32_t y = std::max(0, t); y <= std::min(u, b.height() - 1); ++y)
        for (int32_t x = std::max(0, l); x <= std::min(r, b.width() - 1); ++x) b.setPixel(x, y, c);
}

void TKPPDFDevice::SetPatternFill(TKPPDFDeviceWorkBuffer* Buf, int32_t Pattern, int32_t Hatch, TColor Color) {
    if (!Resource) return;
    const TKPDCStackVar& S = Stack.Current();
    const bool hatched = S.BrushStyle == 2;
    if (Pattern < 0 || (Pattern == 0 && !hatched)) {
        // No pattern is asked for, so the stream goes back to plain RGB colours.
        Buf->Write("/DeviceRGB cs ");
        return;
    }
    std::string name;
    // This value marks a tile, and Hatch then holds the number of the object to repeat and not a
    // hatch style.
    if (Pattern == 70000) {
        name = "tile" + std::to_string(Hatch);
        // The name serves as the key: a pattern is written once and later fills refer to it by
        // name.
        if (!Resource->Table.HasPattern(name)) {
            const PatternStreamText p = CreateTile(Hatch, Images.Count(), 0, ObjectSizeText(Hatch));
            auto stream = std::make_unique<TKPPDFStream>(this);
            stream->ExtraKeys = PatternDictionary(p, p.imageNumber > 0 ? ObjectReference(Hatch) : std::string()) + "\n";
            stream->Data = p.content;
            stream->WriteStream();
            // The table receives just the reference; PatternStreams keeps the stream object itself
            // alive.
            Resource->Table.AddPattern(name, stream->GetReference());
            PatternStreams.push_back(std::move(stream));
        }
    } else {
        const TKPMatrix& M = Stack.M;
        const double scale = 1.1 * (std::abs(double(M.m11)) + std::abs(double(M.m22)));
        // The scale is part of the name, so one brush drawn at two scales gives two patterns. With
        // m11 = m22 = 0.5 the scale is 1.1, and pattern 3 is named winbrush3_1100.
        name = "winbrush" + std::to_string(Pattern) + "_" + std::to_string(std::lround(1000 * scale));
        if (!Resource->Table.HasPattern(name)) {
            const PatternStreamText p = CreateHatch(scale, Pattern);
            auto stream = std::make_unique<TKPPDFStream>(this);
            stream->ExtraKeys = PatternDictionary(p, std::string()) + "\n";
            stream->Data = p.content;
            stream->WriteStream();
            Resource->Table.AddPattern(name, stream->GetReference());
            PatternStreams.push_back(std::move(stream));
        }
    }
    Buf->Write("/Brush cs ");
    const TColor c = platform::colorToRGB(Color);
    const long double rgb[3] = {platform::redOf(c) / 255.0L, platform::greenOf(c) / 255.0L, platform::blueOf(c) / 255.0L};
    // The three colour parts, from 0 to 1, must come before the pattern name, because scn expects
    // the name last.
    Buf->WriteNumbers(rgb, 2, 3);
    Buf->Write(" /" + name + " scn ");
}

// Embedding as CID fonts counts as mode 1 whatever CidFontMode says. LevelFont relies on this when
// it decides whether a CJK character set keeps its face.
int32_t TKPPDFDevice::EffectiveCidFontMode() const { return FontMode == kpEmbedCIDFonts ? 1 : CidFontMode; }

}  // namespace kv::pdf
