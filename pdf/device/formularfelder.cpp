// Interactive forms of the extended device: text, choice, signature, check
// box and push-button fields with their appearance streams, the form
// dictionary with its default resources, named JavaScript actions run when
// the document opens, and the device commands that make fields.
#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "pdf/device/inhaltspuffer.h"
#include "platform/codepage.h"
#include "platform/fontprovider.h"

namespace kv::pdf {

namespace {

// Works byte by byte. The cast to an unsigned byte matters because toupper is undefined for
// negative values, which a signed char gives for the bytes of non-ASCII UTF-8 characters. Property
// keys, event names and action names are compared in this form.
std::string grossFf(std::string s) {
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
}

bool gleichOhneFallFf(const std::string& a, const std::string& b) { return grossFf(a) == grossFf(b); }

// Reads a decimal number that has to fill the whole text apart from trailing blanks: "12 " gives
// 12, while "12pt" gives the fallback. Empty text makes stol throw, and the catch turns that into
// the fallback too.
int32_t zahlFf(const std::string& t, int32_t fallback) {
    try {
        size_t used = 0;
        const long v = std::stol(t, &used, 10);
        if (used != t.size() && t.find_first_not_of(" \t", used) != std::string::npos) return fallback;
        // Where long has 64 bits, 3000000000 is held at 2147483647 here. Where it has 32 bits,
        // stol throws for that text and the fallback is returned instead.
        return int32_t(std::clamp<long>(v, INT32_MIN, INT32_MAX));
    } catch (const std::exception&) {
        return fallback;
    }
}

// Colour components 0..1 separated by blanks (red in the low byte).
std::string farbanteileFf(TColor c) {
    return FormatNumber((c & 255) / 255.0) + " " + FormatNumber(((c >> 8) & 255) / 255.0) + " " +
           FormatNumber(((c >> 16) & 255) / 255.0);
}

// Splits "name=value"; false without "=".
bool teilenFf(const std::string& t, std::string& name, std::string& wert) {
    // The first "=" divides, so a value may hold further ones: "ITEMS=a=b" gives "ITEMS" and
    // "a=b". Without "=" both outputs stay as they were, which AddCheckBox and SetFieldProperty
    // rely on when they fill one of them themselves.
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    name = t.substr(0, eq);
    wert = t.substr(eq + 1);
    return true;
}

// Cuts a hint off after "@@HINT@@".
std::string hinweisAbFf(std::string& t) {
    const size_t p = t.find("@@HINT@@");
    if (p == std::string::npos) return {};
    // 8 is the length of the marker. "Name=1@@HINT@@Tip" returns "Tip" and leaves "Name=1" in the
    // caller's string, so callers that still need the full text pass a copy.
    std::string h = t.substr(p + 8);
    t.erase(p);
    return h;
}

// UTF-8 to the single-byte text of the standard fonts' encoding.
std::string einzelbyteFf(const std::string& utf8) {
    std::string out;
    for (char32_t c : platform::utf8ToCodePoints(utf8)) {
        // The question mark is set beforehand because code points above 0xFFFF do not reach
        // byteOf. Each code point gives exactly one byte, which lets the wrapping in AddTextField
        // measure the text byte by byte.
        unsigned char b = '?';
        if (c <= 0xFFFF) platform::byteOf(char16_t(c), b, platform::CodePage::Windows1252);
        out += char(b);
    }
    return out;
}

// Advance widths (thousandths of the em) of the standard fonts' WinAnsi
// characters, close enough to wrap a field's value.
double zeichenbreiteFf(const std::string& font, unsigned char c) {
    // The fixed-pitch font is settled first, since its width holds for each character. For the
    // others the narrow and wide letters must be tested before the capital range, or "M" and "W"
    // would get 667 instead of 833.
    if (font == "Cour") return 600;
    if (c == ' ') return 278;
    if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '!' || c == '\'' || c == '|') return 222;
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return 833;
    if (c >= 'A' && c <= 'Z') return 667;
    if (c >= '0' && c <= '9') return 556;
    return font == "Times" ? 444 : 500;
}

// The text object of a single-line field value (escaped WinAnsi bytes) in
// Helvetica: the automatic size of a "0" in the default appearance worked
// out here, two thirds of the box height and no wider than the box, placed
// by the quadding (0 left, 1 centred, 2 right) and centred in the height.
// A font measured apart (PDF/A: the embedded face) gives its resource name
// and the text's width in thousandths of the em.
std::string feldtextZeichnenFf(const std::string& escaped, int32_t w, int32_t h, int32_t quadding,
                               const std::string& font = "Helv", double einheiten = -1) {
    // A negative width asks for an estimate from the escaped text. A backslash and the character
    // after it show as one sign, so the backslash adds no width. An octal escape counts a flat
    // 500, as its byte is not decoded here.
    if (einheiten < 0) {
        einheiten = 0;  // thousandths of the em
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 1 < escaped.size()) {
                ++i;
                if (escaped[i] >= '0' && escaped[i] <= '7') {
                    while (i + 1 < escaped.size() && escaped[i + 1] >= '0' && escaped[i + 1] <= '7') ++i;
                    einheiten += 500;
                    continue;
                }
            }
            einheiten += zeichenbreiteFf("Helv", uint8_t(escaped[i]));
        }
    }
    // Two units are kept free on either side. The lower bound of 1 keeps the fitting below
    // meaningful for boxes narrower than that margin.
    const double innen = std::max(1, w - 4);
    double size = std::max(1.0, std::floor(h * 4.0 / 6.0));
    // For w 54, h 20 and 5000 units of text the height allows floor(80 / 6) = 13, but the width
    // allows floor(50 * 1000 / 5000) = 10, so 10 is used. Empty text skips this step and with it a
    // division by zero.
    if (einheiten > 0) size = std::max(1.0, std::min(size, std::floor(innen * 1000.0 / einheiten)));
    const double breite = einheiten * size / 1000.0;
    // The size does not fall below 1, so a long text may still be wider than the box. The lower
    // bound of 2 then keeps its beginning visible instead of giving it a negative start.
    const double x = quadding == 2 ? std::max(2.0, w - 2 - breite) : quadding == 1 ? std::max(2.0, (w - breite) / 2) : 2.0;
    const double y = (h - size) / 2 + size * 0.22;  // the baseline above the descenders
    return "q BT /" + font + " " + FormatNumber(size) + " Tf 0 g " + FormatNumber(x) + " " + FormatNumber(y) + " Td (" +
           escaped + ")Tj ET Q";
}

// The bytes of a literal string's inside as written between its parentheses.
std::string stringbytesFf(const std::string& escaped) {
    std::string out;
    for (size_t i = 0; i < escaped.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as an ordinary byte.
        if (escaped[i] != '\\' || i + 1 >= escaped.size()) {
            out += escaped[i];
            continue;
        }
        const char c = escaped[++i];
        if (c >= '0' && c <= '7') {
            // Up to three octal digits form one byte: "\344" gives 3 * 64 + 4 * 8 + 4 = 228. A
            // value above 255, such as "\777", keeps its low eight bits.
            int v = c - '0';
            for (int k = 0; k < 2 && i + 1 < escaped.size() && escaped[i + 1] >= '0' && escaped[i + 1] <= '7'; ++k)
                v = v * 8 + (escaped[++i] - '0');
            out += char(v & 255);
        } else if (c == 'n') out += '\n';
        else if (c == 'r') out += '\r';
        else if (c == 't') out += '\t';
        else if (c == 'b') out += '\b';
        else if (c == 'f') out += '\f';
        else if (c == '\r') {
            // A backslash before a line end joins the two lines, so neither gives a byte. CR LF
            // counts as one line end, hence the extra step over the LF.
            if (i + 1 < escaped.size() && escaped[i + 1] == '\n') ++i;  // a line continued
        } else if (c != '\n') out += c;
    }
    return out;
}

// The installed free face standing in for a standard font of the fields in
// PDF/A (which embeds every font); without it the platform's font lookup
// finds the nearest installed one. Symbol glyphs have no face of their own:
// their field text is set in the sans-serif face.
const char* ersatzschriftFf(const std::string& kurzname) {
    if (kurzname == "Cour") return "Liberation Mono";
    if (kurzname == "Times") return "Liberation Serif";
    return "Liberation Sans";
}

}  // namespace

// ---------------------------------------------------------------- objects

std::string TKPPDFAction::AsString() {
    // Encryption comes first and escaping second. Encrypted bytes may happen to be parentheses or
    // backslashes, and unescaped they would end the literal string early. The object itself is
    // passed along because the encryption is done for the object that holds the string.
    return "/S /JavaScript\n/JS(" + EscapeString(EncryptText(this, Script)) + ")";
}

TKPCustomPDFType* TKPDFAcroForm::Resources() {
    if (!DefaultResources) {
        // Made at the first request and given its number at once, long before it has any content.
        // Appearance streams can therefore name the resources while pages are still being drawn,
        // and WriteObject fills the same object in at the end.
        DefaultResources = std::make_unique<TKPPDFString>(Owner, std::string(), true);
        DefaultResources->ObjectNumber();
    }
    return DefaultResources.get();
}

// Decides whether the document has a form at all. Area links (Kind 3) count only in the owner's
// current section, the other fields count in any section. The catalog entry and the writing of the
// form both ask this method, so a reference is not written to a form that is left out.
bool TKPDFAcroForm::HasFields() const {
    for (TKPPDFLink* f : Fields)
        if (f && (f->Kind != 3 || f->Section == Owner->CurrentSection)) return true;
    return false;
}

// Writes the standard fonts, then the resource dictionary, then the form itself. Each is an
// indirect object of its own and these cannot be nested, so the inner ones must be complete before
// the form's header goes out.
void TKPDFAcroForm::WriteObject() {
    TKPCustomPDFType* dr = Resources();
    if (!dr->Written) {
        // the four standard fonts the field appearances name
        static const char* const fonts[4][2] = {
            {"Helv", "Helvetica"}, {"Cour", "Courier"}, {"Times", "Times-Roman"}, {"ZaDb", "ZapfDingbats"}};
        std::string fontDict = "/Font << ";
        // The resources are written once, guarded by their Written flag. EmbeddedFonts has to be
        // filled before this point, as BeforeResources does, because names added later would not
        // reach the dictionary.
        DefaultFonts.clear();
        for (const auto& [name, ref] : EmbeddedFonts) fontDict += "/" + name + " " + ref;
        for (const auto& f : fonts) {
            if (!EmbeddedFonts.empty()) break;  // PDF/A: only embedded fonts
            // ZapfDingbats has an encoding built into the font. Giving it WinAnsiEncoding would
            // map the codes to letters its glyph set does not hold.
            const bool symbol = std::strcmp(f[0], "ZaDb") == 0;
            auto o = std::make_unique<TKPPDFString>(
                Owner,
                std::string("<</Type/Font/Name/") + f[0] + "/Subtype/Type1/BaseFont/" + f[1] +
                    (symbol ? std::string() : std::string("/Encoding/WinAnsiEncoding")) + ">>",
                true);
            // Bare, because the text brings its own << and >>.
            o->Bare = true;
            o->WriteObject();
            fontDict += std::string("/") + f[0] + " " + o->GetReference();
            // The font object is moved into DefaultFonts only after its reference has been taken,
            // as the local pointer is empty from then on.
            DefaultFonts.push_back(std::move(o));
        }
        auto* s = static_cast<TKPPDFString*>(dr);
        s->Bare = true;
        s->Text = "<< /ProcSet [ /PDF/Text ]\r/Encoding << /PDFDocEncoding << /Type/Encoding/BaseEncoding/WinAnsiEncoding >> >>\r" +
                  fontDict + ">> >>";
        s->WriteObject();
    }
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    if (NeedAppearances) Owner->WriteLn("/NeedAppearances true");
    Owner->Write("/Fields [");
    for (TKPPDFLink* f : Fields) {
        if (!f || f->Kind == 3) continue;  // area links are the form's, but no fields
        Owner->Write(f->GetReference() + " ");
    }
    Owner->WriteLn("]");
    if (Signed) Owner->WriteLn("/SigFlags 3");
    Owner->WriteLn("/DR " + dr->GetReference());
    // The form's default appearance, for fields that bring none of their own. Size 0 leaves the
    // size to the viewer, and "Helv" must be a name found in the /DR dictionary above.
    Owner->WriteLn("/DA (" + EscapeString(EncryptText(this, "/Helv 0 Tf 0 g")) + ")");
    Owner->WriteLn(">> \r\nendobj");
}

// The form comes into being with the first caller that needs it. An existing form may still be
// empty, for instance when only its resources were asked for, so the code that writes it also
// checks HasFields.
TKPDFAcroForm* TKPPDFCatalogEx::EnsureForm() {
    if (!Form) Form = std::make_unique<TKPDFAcroForm>(Owner);
    return Form.get();
}

TKPCustomPDFType* TKPPDFCatalogEx::GetAcroForm() { return Form && Form->HasFields() ? Form.get() : nullptr; }

void TKPPDFCatalogEx::WriteExtraEntries() {
    if (Form && Form->HasFields()) Owner->WriteLn("/AcroForm " + Form->GetReference());
    if (!OpenActions.empty()) {
        if (OpenActions.size() == 1) {
            Owner->WriteLn("/OpenAction " + OpenActions[0]->GetReference());
        } else {
            Owner->Write("/OpenAction [");
            for (size_t i = 0; i < OpenActions.size(); ++i) {
                if (i) Owner->Write(" ");
                Owner->Write(OpenActions[i]->GetReference());
            }
            Owner->WriteLn("]");
        }
        // The list holds plain pointers to actions the device owns. Emptying it after the entry is
        // written keeps a further call from repeating /OpenAction.
        OpenActions.clear();
    }
}

// ---------------------------------------------------------------- device

TKPPDFDeviceEX::TKPPDFDeviceEX() {
    ForceVersion14 = true;
    ResetFieldProperties();
}

// Clears what belongs to one document before the next one starts. Field properties such as font,
// colours and kind are not reset here, so they carry over unless something else resets them.
std::unique_ptr<TKPPDFCatalog> TKPPDFDeviceEX::CreateCatalog() {
    Actions.clear();
    FieldAppearances.clear();
    ColorProfiles.clear();
    // These two point into ColorProfiles, whose streams have just been destroyed, so they must be
    // cleared together with it.
    SrgbOutputProfile = CustomOutputProfile = nullptr;
    CustomOutputName.clear();
    OutputIntents.reset();
    PageSizes.clear();
    // Automatic field names start again at "Field1" for each document.
    FieldCounter = 0;
    PdfaFieldFonts.clear();
    NeedAppearancesRefused = false;
    return std::make_unique<TKPPDFCatalogEx>(this);
}

TKPPDFFont* TKPPDFDeviceEX::PdfaFieldFont(const std::string& ShortName, int32_t Charset, const std::string& Text,
                                          std::string& Codes) {
    Codes.clear();
    if (!Resource) return nullptr;
    // the face upright, regular and of its own width, whatever the drawing's font is
    TKPDCStackVar& S = Stack.Current();
    const std::string alteSchrift = S.FaceName;
    const auto alterFont = S.Font;
    S.FaceName = ersatzschriftFf(ShortName);
    S.Font.lfCharSet = uint8_t(Charset);
    S.Font.lfWeight = 400;
    S.Font.lfItalic = 0;
    S.Font.lfWidth = 0;
    // an embedded single-byte subset even where the document's fonts are
    // composite or glyph procedures (the writer holds both fonts of the face)
    SingleByteFonts = true;
    TKPPDFFont* f = LevelFont();
    // The field code writes one byte per character and PDF/A needs the font file inside, so
    // composite fonts, glyph procedures and faces that will not be embedded are refused.
    if (f && (f->IsCid() || f->Type3 || !f->Descriptor || !f->Descriptor->Embed)) f = nullptr;
    if (f) {
        std::u16string breit;
        for (char32_t c : platform::utf8ToCodePoints(Text)) breit += c <= 0xFFFF ? char16_t(c) : u'?';
        Codes = WideToText(breit.data(), int32_t(breit.size()));
        MarkUsedText(Codes.data(), int32_t(Codes.size()));
        f->InContent = true;
        // One entry per short name, and the first font found stays. BeforeResources later lists
        // these pairs in the default resources, where a name may not appear twice.
        const auto gleich = [&](const auto& e) { return e.first == ShortName; };
        if (std::none_of(PdfaFieldFonts.begin(), PdfaFieldFonts.end(), gleich))
            PdfaFieldFonts.emplace_back(ShortName, f);
    }
    SingleByteFonts = false;
    S.FaceName = alteSchrift;
    S.Font = alterFont;
    return f;
}

// Gives the starting state for the constructor and for the RESET key. Size "0" means worked out
// from the box, kpNoColor means not set, and kind 0 is a text field; 1 is a signature, 2 a choice
// and 3 a push button.
void TKPPDFDeviceEX::ResetFieldProperties() {
    FieldFont = "Helv";
    FieldFontSize = "0";
    FieldAlignment.clear();
    RealFontFace.clear();
    MultiLine = false;
    FieldFlags = 0;
    BorderFlags = 0;
    FieldCodePage = 0;
    FieldCharset = 0;
    FieldKind = 0;
    FieldBackground = FieldBorderColor = FieldCheckColor = FieldTextColor = kpNoColor;
    ChoiceItems.clear();
}

void TKPPDFDeviceEX::OpenPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation) {
    TKPPDFDevice::OpenPage(Width, Height, XRes, YRes, Rotation);
    // Packs the rounded page size into one number: 595 by 842 becomes 5950842. Dividing by 10000
    // gives the width and the remainder gives the height, provided the height stays below 10000.
    // The page has to be opened first, since PageWidth and PageHeight are read here.
    PageSizes.push_back(int32_t(std::lround(PageWidth)) * 10000 + int32_t(std::lround(PageHeight)));
}

// Draws the value into an appearance stream, writes it, and adds a widget whose dictionary is
// FieldText followed by /AP. FieldText is raw dictionary syntax and is taken as it stands. Callers
// may extend AnnotText of the returned field, as AddFieldOfKind does for the value, name and
// default appearance.
TKPPDFLink* TKPPDFDeviceEX::AddTextField(const std::string& FieldText, const std::string& Value, TColor TextColor,
                                         TColor BorderColor, TColor Background, const std::string& FontSize,
                                         int32_t Borders, const TKPRect& Rect) {
    if (!CurrentPage) throw EKPPDFError("No page active!");
    TKPDFAcroForm* form = CatalogEx()->EnsureForm();
    // The difference is formed in double, so far apart edges do not overflow an integer. A
    // rectangle with swapped edges gives 0 rather than a negative box.
    const int32_t w = std::max(0, HeldInside32(double(Rect.Right) - Rect.Left)),
                  h = std::max(0, HeldInside32(double(Rect.Bottom) - Rect.Top));
    // Bit 1 of Borders asks for a border and bit 0x400 for several lines. The MultiLine property
    // has the same effect as the second bit.
    const bool border = (Borders & 1) != 0, multi = (Borders & 0x400) != 0 || MultiLine;

    // a real face: the value in that face, embedded like drawn text (single-byte fonts)
    TKPPDFFont* echt = nullptr;
    std::string echtWert;
    if (!RealFontFace.empty() && Resource) {
        TKPDCStackVar& S = Stack.Current();
        const std::string alteSchrift = S.FaceName;
        const uint8_t alterSatz = S.Font.lfCharSet;
        S.FaceName = RealFontFace;
        // Character sets 0 and 1 are both passed on as 1; higher values go through with their low
        // eight bits.
        S.Font.lfCharSet = uint8_t(FieldCharset > 1 ? FieldCharset : 1);
        // (PDF/A: the face's embedded single-byte subset whatever the font mode)
        SingleByteFonts = PDFAMode != kpdfaNone;
        echt = LevelFont();
        if (echt && (echt->IsCid() || echt->Type3)) echt = nullptr;
        if (echt && PDFAMode != kpdfaNone && (!echt->Descriptor || !echt->Descriptor->Embed)) echt = nullptr;
        std::u16string breit;
        for (char32_t c : platform::utf8ToCodePoints(Value)) breit += c <= 0xFFFF ? char16_t(c) : u'?';
        if (echt) {
            // From here on the value consists of codes of this font, not of WinAnsi bytes. It must
            // therefore be shown and measured with the same font, which is why the later steps
            // choose by echt throughout.
            echtWert = WideToText(breit.data(), int32_t(breit.size()));
            MarkUsedText(echtWert.data(), int32_t(echtWert.size()));
        }
        SingleByteFonts = false;
        S.FaceName = alteSchrift;
        S.Font.lfCharSet = alterSatz;
    }
    // PDF/A embeds every font: the field's standard font is drawn in the face
    // standing in for it (which the default resources name also beside a real face)
    if (PDFAMode != kpdfaNone) {
        std::string codes;
        TKPPDFFont* ersatz = PdfaFieldFont(FieldFont.empty() ? "Helv" : FieldFont, FieldCharset > 1 ? FieldCharset : 1,
                                           echt ? std::string() : Value, codes);
        if (!echt) {
            echt = ersatz;
            echtWert = codes;
        }
    }
    auto ap = std::make_unique<TKPPDFStream>(this);
    // The resource dictionary must match the font name used in the text. "F" plus a number is
    // looked up in the document's resources, while "Helv" and its kin are found in the form's
    // default resources.
    ap->ExtraKeys = "/Subtype/Form/FormType 1/BBox [0 0 " + std::to_string(w) + " " + std::to_string(h) +
                    "]/Resources " + (echt ? Resource->GetReference() : form->Resources()->GetReference()) + " ";
    std::string c;
    auto farbe = [](TColor col) { return farbanteileFf(col); };
    const bool bg = Background != kpNoColor, bc = BorderColor != kpNoColor;
    if (bg) c += farbe(Background) + " rg ";
    if (bc) c += farbe(BorderColor) + " RG ";
    else if (border) c += "0 g ";
    // The rectangle lies one unit inside the box, so a line of width 1 is not cut by the /BBox:
    // 100 by 20 gives "1 1 98 18 re". Small boxes end at a size of 0 instead of a negative one.
    c += "1 1 " + std::to_string(std::max(0, w - 2)) + " " + std::to_string(std::max(0, h - 2)) + " re ";
    const bool stroke = bc || border;
    c += bg && stroke ? "B W " : bg ? "f W " : stroke ? "S W " : "W n ";
    // The /Tx marked content encloses the changeable text. A viewer replaces this part when the
    // user edits the field and keeps the background and border drawn before it. The q opened here
    // is closed by the Q ahead of EMC.
    c += "\r\n/Tx BMC\r\nq ";
    c += TextColor == kpNoColor ? "0 g " : farbe(TextColor) + " rg ";
    // -1 stands for a size worked out from the box, which an empty text, "0" or a negative number
    // asks for. A size that cannot be read becomes 11.
    int32_t size = FontSize.empty() || FontSize == "0" ? -1 : zahlFf(FontSize, 11);
    if (size < 0) {
        // Two thirds of the height, so a box 24 high gives 16. With several lines the height says
        // little about one line, hence the cap of 11.
        size = int32_t(std::lround(h * 4.0 / 6.0));
        if (multi) size = std::min(size, 11);
    }
    size = std::max(size, 1);
    std::string font = echt ? "F" + std::to_string(echt->Number) : FieldFont.empty() ? "Helv" : FieldFont;
    std::string text = " BT /" + font + " " + std::to_string(size) + " Tf " +
                       (TextColor == kpNoColor ? std::string("0 g ") : farbe(TextColor) + " rg ");
    const std::string wert = echt ? echtWert : einzelbyteFf(Value);
    // Wrapping needs a size the caller has fixed. With an automatic size the value goes through
    // the other branch, where only its own line breaks divide it.
    if (multi && !FontSize.empty() && FontSize != "0") {
        // wrapped to the box width
        text += " 1 " + std::to_string(h - size - 1) + " Td " + std::to_string(size) + " TL ";
        const double maxW = std::max(1, w - 4);
        size_t start = 0;
        // Each turn writes one line and must move start forward. Either a line end is passed over
        // or at least one character is taken, even if that character alone is wider than the box;
        // without this the loop would not end.
        while (start < wert.size()) {
            double breite = 0;
            size_t i = start, bruch = std::string::npos, ende = wert.size();
            for (; i < wert.size(); ++i) {
                const unsigned char ch = uint8_t(wert[i]);
                // A line end in the value closes the line before it is measured. Two in a row give
                // an empty line, since ende then equals start and the step below moves on by one
                // line end.
                if (ch == '\n' || ch == '\r') {
                    ende = i;
                    break;
                }
                const uint8_t b = ch;
                breite += echt ? echt->TextWidth(&b, 1, size) : zeichenbreiteFf(font, ch) * size / 1000.0;
                if (breite > maxW && i > start) {
                    // Breaks after the last blank or punctuation mark, which stays on the upper
                    // line: if "ab cd" overflows at "d", the lines are "ab " and "cd". Without
                    // such a place the word is cut before the character that no longer fits.
                    ende = bruch != std::string::npos ? bruch + 1 : i;
                    break;
                }
                if (std::strchr(" .-,!?", ch)) bruch = i;
            }
            text += "(" + EscapeString(wert.substr(start, ende - start)) + ")Tj T* ";
            start = ende;
            // CR, LF and CR LF each count as one line end. After a break made for width neither
            // test applies, so no character is lost.
            if (start < wert.size() && wert[start] == '\r') ++start;
            if (start < wert.size() && wert[start] == '\n') ++start;
        }
    } else {
        std::vector<std::string> teile;
        size_t p = 0;
        for (;;) {
            const size_t q = wert.find("\r\n", p);
            teile.push_back(wert.substr(p, q == std::string::npos ? std::string::npos : q - p));
            if (q == std::string::npos) break;
            p = q + 2;
        }
        if (!multi) {
            std::string ganz;
            // In a single-line field the parts are joined into one string with an escaped CR
            // between them. The "\r" is added after EscapeString, as otherwise its backslash would
            // be escaped as well.
            for (size_t i = 0; i < teile.size(); ++i) ganz += (i ? "\\r" : "") + EscapeString(teile[i]);
            text += " 2 " + std::to_string((h - size) / 2) + " Td (" + ganz + ")Tj";
        } else {
            // The first part exists even for an empty value, because the splitting loop stores a
            // piece before it checks for the end. Later lines each move down by a fixed 13 units,
            // whatever the size.
            text += " 2 " + std::to_string((h - size) / 2) + " Td (" + EscapeString(teile[0]) + ")Tj";
            for (size_t i = 1; i < teile.size(); ++i) text += " 0 -13 Td (" + EscapeString(teile[i]) + ")Tj";
        }
    }
    c += text + " ET\r\nQ\r\nEMC\r\n";
    ap->AddContent(c);
    // The stream is written now, but its object is kept in FieldAppearances until the next
    // document begins. The reference is taken before the pointer is moved there.
    ap->WriteStream();

    std::string feld = FieldText + "/AP <</N " + ap->GetReference() + " >>";
    // AddFieldOfKind looks for this /MK entry by its exact text in order to replace it. The two
    // strings have to be changed together, or the field would carry /MK twice.
    if (border) feld += "/BS <</W 1/Type/Border>> /MK <</BC [0 0 0]>>";
    FieldAppearances.push_back(std::move(ap));
    TKPPDFLink* f = CurrentPage->AddWidget(Rect, feld);
    form->Fields.push_back(f);
    return f;
}

// FieldText starts with three digits read as bits, followed by raw dictionary syntax: "003/FT/Btn"
// gives 3 and "/FT/Btn". Bit 1 asks for check box appearances and bit 2 adds the border and an
// "Off" picture. Without bit 1 an appearance is made only if a text value is given or found.
TKPPDFLink* TKPPDFDeviceEX::AddButtonField(const std::string& FieldText, const TKPRect& Rect, TColor CheckColor,
                                           TColor BorderColor, TColor Background, const std::string* TextValue) {
    if (!CurrentPage) throw EKPPDFError("No page active!");
    TKPDFAcroForm* form = CatalogEx()->EnsureForm();
    const int32_t bits = FieldText.size() >= 3 && std::isdigit(uint8_t(FieldText[0])) &&
                                 std::isdigit(uint8_t(FieldText[1])) && std::isdigit(uint8_t(FieldText[2]))
                             ? zahlFf(FieldText.substr(0, 3), 0)
                             : 0;
    const std::string rest = FieldText.size() >= 3 ? FieldText.substr(3) : std::string();
    std::string feld = rest + "\r/H /I";
    const int32_t w = std::max(0, HeldInside32(double(Rect.Right) - Rect.Left)),
                  h = std::max(0, HeldInside32(double(Rect.Bottom) - Rect.Top));
    const std::string W = std::to_string(w), H = std::to_string(h);
    const std::string box = "/Subtype/Form/BBox [0 0 " + W + " " + H + "]";
    const std::string hintergrund =
        Background != kpNoColor ? farbanteileFf(Background) + " rg 0 0 " + W + " " + H + " re f " : std::string();
    const std::string rahmenfarbe = BorderColor != kpNoColor ? farbanteileFf(BorderColor) + " RG " : "0 0 0 RG ";
    const std::string rahmen = " 0 0 m " + W + " 0 l " + W + " " + H + " l 0 " + H + " l 0 0 l S";
    if (bits & 1) {
        auto ja = std::make_unique<TKPPDFStream>(this);
        ja->ExtraKeys = box;
        // The mark is a cross of two lines, kept 3 units away from the edges. The background is
        // drawn first, since later content covers earlier content.
        std::string c = "q " + hintergrund + " 2 w " +
                        (CheckColor != kpNoColor ? farbanteileFf(CheckColor) + " RG " : std::string("0 0 0 RG ")) +
                        "3 3 m " + std::to_string(w - 3) + " " + std::to_string(h - 3) + " l S 3 " +
                        std::to_string(h - 3) + " m " + std::to_string(w - 3) + " 3 l S\r";
        std::unique_ptr<TKPPDFStream> aus;
        // Without bit 2 there is no stream for "Off", and the unchecked box is left without a
        // picture of its own.
        if (bits & 2) {
            c += rahmenfarbe + rahmen;
            aus = std::make_unique<TKPPDFStream>(this);
            aus->ExtraKeys = "/BBox [0 0 " + W + " " + H + "]";
            aus->AddContent("q " + hintergrund + rahmenfarbe + rahmen + " Q\r");
            aus->WriteStream();
        }
        c += " Q\r";
        ja->AddContent(c);
        ja->WriteStream();
        feld += "/AP << /N << /Yes " + ja->GetReference() + (aus ? " /Off " + aus->GetReference() : std::string()) +
                ">> >>\r";
        // appearances by state need the state shown: a field that does not name
        // one shows "Off" unless its value is "Yes"
        if (rest.find("/AS") == std::string::npos) {
            // Both spellings, with and without the blank, occur in dictionaries passed as text.
            // The state must match the value, or the box would show the opposite of what the form
            // holds.
            const bool gesetzt = rest.find("/V /Yes") != std::string::npos || rest.find("/V/Yes") != std::string::npos;
            feld += gesetzt ? "/AS/Yes\r" : "/AS/Off\r";
        }
        FieldAppearances.push_back(std::move(ja));
        if (aus) FieldAppearances.push_back(std::move(aus));
    } else {
        std::string wert;
        bool zeichnen = false;
        // A value passed apart is UTF-8 and still has to be converted and escaped. One found in
        // the dictionary is already escaped, so escaping it again would double its backslashes.
        if (TextValue) {
            wert = EscapeString(einzelbyteFf(*TextValue));
            zeichnen = true;
        } else if (const size_t v = rest.find("/V("); v != std::string::npos) {
            // the value up to its closing parenthesis (escaped ones stay inside)
            size_t e = v + 3;
            while (e < rest.size() && rest[e] != ')') e += rest[e] == '\\' ? 2 : 1;
            wert = rest.substr(v + 3, std::min(e, rest.size()) - v - 3);
            zeichnen = true;
        }
        if (zeichnen) {
            // PDF/A: the value in the embedded face standing in for Helvetica
            TKPPDFFont* pdfa = nullptr;
            std::string codes;
            if (PDFAMode != kpdfaNone)
                pdfa = PdfaFieldFont("Helv", 1,
                                     TextValue ? *TextValue : platform::toUtf8(stringbytesFf(wert)), codes);
            auto ap = std::make_unique<TKPPDFStream>(this);
            ap->ExtraKeys = box + " /Resources " +
                            (pdfa ? Resource->GetReference() : form->Resources()->GetReference()) + " ";
            // The alignment comes from the raw dictionary, so that the drawn text agrees with what
            // the viewer does once the field is edited. Without a /Q entry for 1 or 2 the text is
            // set left.
            const int32_t q = rest.find("/Q 2") != std::string::npos   ? 2
                              : rest.find("/Q 1") != std::string::npos ? 1
                                                                       : 0;
            // With an embedded face the codes are measured at size 1000, which gives the width
            // directly in thousandths of the em. Otherwise the width is left out and
            // feldtextZeichnenFf estimates it for Helvetica.
            const std::string text =
                pdfa ? feldtextZeichnenFf(EscapeString(codes), w, h, q, "F" + std::to_string(pdfa->Number),
                                          pdfa->TextWidth(reinterpret_cast<const uint8_t*>(codes.data()),
                                                          int32_t(codes.size()), 1000))
                     : feldtextZeichnenFf(wert, w, h, q);
            ap->AddContent("/Tx BMC " + text + " EMC");
            ap->WriteStream();
            feld += "\r/AP <</N " + ap->GetReference() + " >>";
            FieldAppearances.push_back(std::move(ap));
        }
    }
    TKPPDFLink* f = CurrentPage->AddWidget(Rect, feld);
    form->Fields.push_back(f);
    return f;
}

// Takes "name=value", optionally followed by a hint, and builds the field through AddButtonField.
// "1" or "true" in any case checks the box, and any other value leaves it clear.
TKPPDFLink* TKPPDFDeviceEX::AddCheckBox(const std::string& Text, const TKPRect& Rect) {
    std::string t = Text;
    // The hint is cut off before the text is divided. Otherwise it would become part of the value,
    // and "Name=1@@HINT@@Tip" would not count as checked.
    const std::string hinweis = hinweisAbFf(t);
    std::string name, wert;
    if (!teilenFf(t, name, wert)) wert = t;
    // The counter is shared with AddFieldOfKind, so the automatic names of both do not collide
    // within a document.
    if (name.empty()) name = "Field" + std::to_string(++FieldCounter);
    const bool an = wert == "1" || gleichOhneFallFf(wert, "true");
    const std::string flags = std::to_string(FieldFlags);
    // The leading "003" asks AddButtonField for both appearances and the border. Naming /AS here
    // keeps it from adding a second one.
    const std::string feldtext =
        an ? "003/Ff " + flags + "/FT/Btn/V/Yes/AS/Yes" : "003/Ff " + flags + "/FT/Btn/V/Off/AS/Off";
    TKPPDFLink* f = AddButtonField(feldtext, Rect, FieldCheckColor, FieldBorderColor, FieldBackground);
    if (!f) return nullptr;
    // The entries below are added after the field exists, because TextString needs the field's own
    // object to prepare its strings.
    std::string& a = f->AnnotText;
    if (FieldBorderColor != kpNoColor || FieldBackground != kpNoColor) {
        a += "/MK <<";
        if (FieldBorderColor != kpNoColor) a += "/BC [" + farbanteileFf(FieldBorderColor) + "]";
        if (FieldBackground != kpNoColor) a += "/BG [" + farbanteileFf(FieldBackground) + "]";
        a += ">>";
    }
    if (!hinweis.empty()) a += "/TU(" + TextString(f, hinweis) + ")";
    a += "/T(" + TextString(f, name) + ")\r";
    return f;
}

// A name is given as "@name=value"; text without the leading "@" is all value.
// "@Ort=Bonn@@HINT@@Wohnort" gives the name "Ort", the value "Bonn" and the hint "Wohnort". The
// field is made by AddTextField for every kind, and its dictionary is completed here.
TKPPDFLink* TKPPDFDeviceEX::AddFieldOfKind(const std::string& Text, const TKPRect& Rect) {
    std::string t = Text, name;
    if (!t.empty() && t[0] == '@') {
        const size_t eq = t.find('=');
        if (eq != std::string::npos) {
            name = t.substr(1, eq - 1);
            t = t.substr(eq + 1);
        } else {
            name = t.substr(1);
            t.clear();
        }
    }
    if (name.empty()) name = "Field" + std::to_string(++FieldCounter);
    const std::string hinweis = hinweisAbFf(t);
    const std::string wert = t;
    // Local copies, so the bits added for several lines do not stay behind in the properties and
    // affect later fields.
    int32_t flags = FieldFlags, borders = BorderFlags;
    if (MultiLine) {
        // 0x1000 is the field flag that tells the viewer about several lines. 0x400 carries the
        // same wish to AddTextField, which draws the first appearance.
        flags |= 0x1000;
        borders |= 0x400;
    }
    std::string feld;
    // The kind sets the field type and its flag: 0x10000 makes a button a push button, 0x20000
    // makes a choice field a combo box. An unknown kind is treated as text.
    switch (FieldKind) {
        case 3: feld = "/FT/Btn"; flags |= 0x10000; break;
        case 2: feld = "/FT/Ch"; flags |= 0x20000; break;
        case 1: feld = "/FT/Sig"; flags |= 0x20000; break;
        default: feld = "/FT/Tx/DR " + CatalogEx()->EnsureForm()->Resources()->GetReference() + " "; break;
    }
    feld += "/Ff " + std::to_string(flags);
    if (!FieldAlignment.empty()) feld += "/Q " + FieldAlignment;
    // A signature field gets an empty text, so its appearance shows no value before it is signed.
    TKPPDFLink* f = AddTextField(feld, FieldKind == 1 ? std::string() : wert, FieldTextColor, FieldBorderColor,
                                 FieldBackground, FieldFontSize, borders, Rect);
    std::string& a = f->AnnotText;
    // the border's colour entry joins the field's own appearance characteristics
    const std::string randMk = "/MK <</BC [0 0 0]>>";
    // AddTextField appends its entry after the text passed in, so the last match is the right one.
    // It has to go because a complete /MK is written further down, and a dictionary may hold a key
    // only once.
    const size_t mk = a.rfind(randMk);
    if (mk != std::string::npos) a.erase(mk, randMk.size());
    if ((FieldKind == 0 || FieldKind == 1) && !hinweis.empty()) a += "/TU" + HexTextString(f, hinweis);
    if (FieldKind == 2) {
        std::vector<std::string> items;
        size_t p = 0;
        for (;;) {
            const size_t q = ChoiceItems.find(',', p);
            std::string it = ChoiceItems.substr(p, q == std::string::npos ? std::string::npos : q - p);
            // Empty entries are dropped: "a,,b" gives the two choices "a" and "b", and an empty
            // list gives none.
            if (!it.empty()) items.push_back(it);
            if (q == std::string::npos) break;
            p = q + 1;
        }
        // A preset value missing from the list is added at its end, so that the field does not
        // show something the user could not choose again.
        if (!wert.empty() && std::find(items.begin(), items.end(), wert) == items.end()) items.push_back(wert);
        a += "/Opt [";
        for (const std::string& it : items) a += "(" + TextString(f, it) + ") ";
        a += "]";
    }
    if (!wert.empty()) {
        // In a signature field /V is the place of the signature itself, so the text is not written
        // there.
        if (FieldKind != 1) a += "/V" + HexTextString(f, wert) + "\r";
        a += "/DV" + HexTextString(f, wert) + "\r";
    }
    a += "/MK <<";
    // Colour 0 is black and needs a single grey component. With no colour set, the border bit
    // still gives black in three components, and without that bit no /BC is written.
    a += FieldBorderColor == 0 ? "/BC [0]"
         : FieldBorderColor != kpNoColor ? "/BC [" + farbanteileFf(FieldBorderColor) + "]"
         : (borders & 1)                 ? "/BC [0 0 0]"
                                          : std::string();
    a += FieldBackground == kpNoColor ? "/BG [1]" : "/BG [" + farbanteileFf(FieldBackground) + "]";
    a += ">>";
    a += "/T" + HexTextString(f, name) + "\r";
    const std::string font = FieldFont.empty() ? "Helv" : FieldFont;
    // The size is read as a number and written out again, so text that is no number becomes 0 and
    // cannot disturb the appearance string.
    const std::string groesse = FieldFontSize.empty() ? "0" : std::to_string(zahlFf(FieldFontSize, 0));
    const std::string da = "/" + font + " " + groesse + " Tf " +
                           (FieldTextColor == kpNoColor ? std::string("0 g") : farbanteileFf(FieldTextColor) + " rg");
    a += "/DA(" + EscapeString(EncryptText(f, da)) + ")";
    // The flags hold for one field only. Kind, choices, colours and the rest stay in force for the
    // next field until they are changed or reset.
    FieldFlags = 0;
    return f;
}

// Points holds x and y in turn and Count is the number of values, not of points; a single value
// left over at the end is ignored. The surrounding rectangle becomes the link's area. Name is
// returned in every case, whether or not a link was made.
std::string TKPPDFDeviceEX::AddAreaLink(const int16_t* Points, int32_t Count, const std::string& Name,
                                        int32_t ParentId, const std::string& Action) {
    if (!CurrentPage) throw EKPPDFError("No page active!");
    if (!Points || Count < 2) return Name;
    int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    for (int32_t i = 0; i + 1 < Count; i += 2) {
        l = std::min<int32_t>(l, Points[i]);
        r = std::max<int32_t>(r, Points[i]);
        t = std::min<int32_t>(t, Points[i + 1]);
        b = std::max<int32_t>(b, Points[i + 1]);
    }
    TKPPDFLink* link = CurrentPage->AddLink(TKPRect{l, t, r, b}, Name, Action);
    if (!link) return Name;
    // The rectangle was passed top down, but this text goes into the file as it stands and needs
    // PDF's upward axis. On a page 842 high, y 100 is written as 742.
    std::string quad = "/QuadPoints [";
    for (int32_t i = 0; i + 1 < Count; i += 2)
        quad += std::to_string(Points[i]) + " " +
                std::to_string(int32_t(std::lround(CurrentPage->AnnotPageHeight)) - Points[i + 1]) + " ";
    link->AnnotText += quad + "]\n";
    if (ParentId > 0) {
        TKPDFAcroForm* form = CatalogEx()->EnsureForm();
        // A parent is looked up by its Id among the fields added so far, so it has to be created
        // before the link. If none matches, the link is left without a /Parent entry.
        for (TKPPDFLink* f : form->Fields)
            if (f && f->Id == ParentId) {
                link->AnnotText += "/Parent " + f->GetReference() + "\n";
                break;
            }
    }
    link->Kind = 3;  // listed with the form's objects, not as a field
    CatalogEx()->EnsureForm()->Fields.push_back(link);
    return Name;
}

// Returns the object number, which may be used in references at once; the script itself is written
// later by BeforeResources. The name is stored in capitals, so AddActionToEvent finds it in any
// spelling. Names are not checked for duplicates.
uint32_t TKPPDFDeviceEX::DefineAction(const std::string& Name, const std::string& Script) {
    if (PDFAMode != kpdfaNone) {
        // PDF/A carries no script at all: the action is not written, and its
        // number stays a free entry of the table (a reference to it is null)
        ReportMessage(kpMsgText, "Eine PDF/A-Datei darf kein JavaScript enthalten: Die Aktion \"" + grossFf(Name) +
                                     "\" wurde nicht geschrieben.");
        TKPCustomPDFType frei(this);
        return frei.ObjectNumber();
    }
    auto a = std::make_unique<TKPPDFAction>(this, grossFf(Name), Script);
    const uint32_t n = a->ObjectNumber();
    Actions.push_back(std::move(a));
    return n;
}

// Only the opening of the document is handled; other events are passed over silently. The action
// must have been defined before, as an unknown name adds nothing. If several actions share the
// name, each is added in the order of definition.
void TKPPDFDeviceEX::AddActionToEvent(const std::string& Event, const std::string& Name) {
    if (grossFf(Event) != "OPENACTION") return;
    const std::string n = grossFf(Name);
    if (PDFAMode != kpdfaNone) {
        // PDF/A runs no script: the document opens without it (an action left
        // out when it was defined has been said then)
        if (std::any_of(Actions.begin(), Actions.end(), [&](const auto& a) { return a->Name == n; }))
            ReportMessage(kpMsgText, "Eine PDF/A-Datei darf kein Skript beim Öffnen ausführen: Die Aktion \"" + Name +
                                         "\" wurde nicht eingetragen.");
        return;
    }
    for (auto& a : Actions)
        if (a->Name == n) CatalogEx()->OpenActions.push_back(a.get());
}

// Takes "KEY=value" with the key in any case; a key alone has an empty value. An unknown key
// changes nothing and returns false. ITEMS, SIG and BUTTON change the kind of the fields that
// follow, and of the keys only RESET leads back to text fields.
bool TKPPDFDeviceEX::SetFieldProperty(const std::string& Text) {
    std::string key, value;
    if (!teilenFf(Text, key, value)) key = Text;
    key = grossFf(key);
    // An empty value removes the colour, and so does a text that is no number.
    auto farbe = [&](TColor& c) { c = value.empty() ? kpNoColor : TColor(zahlFf(value, int32_t(kpNoColor))); };
    if (key == "RESET") ResetFieldProperties();
    else if (key == "MULTI") MultiLine = value == "1";
    else if (key == "SIZE") FieldFontSize = value;
    else if (key == "CODEPAGE") FieldCodePage = zahlFf(value, 0);
    else if (key == "FONT") FieldFont = value;
    else if (key == "FONTEX") RealFontFace = value;
    else if (key == "CHARSET") FieldCharset = zahlFf(value, 0);
    else if (key == "FIELDFLAGS") FieldFlags = zahlFf(value, 0);
    else if (key == "BORDER") BorderFlags = value == "1" ? (BorderFlags | 1) : (BorderFlags & ~1);
    else if (key == "BGCOLOR") farbe(FieldBackground);
    else if (key == "FONTCOLOR") farbe(FieldTextColor);
    else if (key == "BORDERCOLOR") farbe(FieldBorderColor);
    else if (key == "LINECOLOR") farbe(FieldCheckColor);
    else if (key == "ITEMS") FieldKind = 2, ChoiceItems = value;
    else if (key == "SIG") FieldKind = 1;
    else if (key == "BUTTON") FieldKind = 3;
    else return false;
    return true;
}

void TKPPDFDeviceEX::TextEscape(int32_t Code, const TKPRect& Rect, const std::string& Text) {
    // Commands whose text would become raw dictionary syntax or scripts (a
    // field's dictionary, page entries, JavaScript) are not taken from
    // recorded pictures: a picture could make the file run code when opened.
    // Callers reach those features through their own operations.
    switch (Code) {
        case 515: AddCheckBox(Text, Rect); return;
        case 516:
            // Other font names are ignored and the previous font stays, since only these four are
            // defined in the form's default resources.
            if (Text == "Helv" || Text == "Times" || Text == "Cour" || Text == "ZaDb") FieldFont = Text;
            return;
        case 517:
            if (Text == "0" || Text == "1" || Text == "2") FieldAlignment = Text;
            return;
        case 518: SetFieldProperty(Text); return;
        case 519:
        case 2519: AddFieldOfKind(Text, Rect); return;
        case 530: RealFontFace = Text; return;
        // Unreadable text gives 1 here and 0 with the CHARSET key. The result is the same, because
        // the field code treats character sets 0 and 1 alike.
        case 531: FieldCharset = zahlFf(Text, 1); return;
        case 520:
        case 521:
            // the document device saves and restores the drawing state; an action
            // named in the text is not taken from a picture
            TKPPDFDevice::TextEscape(Code, Rect, Text);
            if (!Text.empty())
                ReportMessage(kpMsgText, "Befehl " + std::to_string(Code) + " aus einem Bild nicht ausgeführt");
            return;
        case 510:
        case 511:
        case 524: ReportMessage(kpMsgText, "Befehl " + std::to_string(Code) + " aus einem Bild nicht ausgeführt"); return;
        default: TKPPDFDevice::TextEscape(Code, Rect, Text); return;
    }
}

// Unpacks a command from a comment record: code, marker and rectangle in a header of 52 bytes,
// then UTF-16 text. Records that do not fit this form go to the base class unchanged. The others
// are handled here or passed to TextEscape, whose limits thus hold for them as well.
void TKPPDFDeviceEX::Comment(uint32_t Size, const uint8_t* Data) {
    // Builds the number byte by byte, so neither the alignment of the data nor the byte order of
    // the machine matters. It does not check the range itself; the test of Size below has to come
    // before its first use.
    auto i32 = [&](uint32_t off) {
        return int32_t(uint32_t(Data[off]) | uint32_t(Data[off + 1]) << 8 | uint32_t(Data[off + 2]) << 16 |
                       uint32_t(Data[off + 3]) << 24);
    };
    if (!Data || Size < 52 || i32(4) != 291102) {
        TKPPDFDevice::Comment(Size, Data);
        return;
    }
    const int32_t code = i32(0), laenge = i32(48);
    // The length counts bytes and must be even and match the record exactly: four characters need
    // 8 bytes and a Size of 60. The sum is formed in 64 bits, so a huge length cannot wrap round
    // to a fitting one.
    if (laenge < 0 || uint64_t(52) + uint32_t(laenge) != Size || (laenge & 1)) {
        TKPPDFDevice::Comment(Size, Data);
        return;
    }
    std::u16string w;
    for (int32_t i = 0; i + 1 < laenge; i += 2) w += char16_t(Data[52 + i] | Data[53 + i] << 8);
    std::string text;
    for (char16_t c : w) platform::appendUtf8(text, c);
    int32_t x1 = i32(8), y1 = i32(12), x2 = i32(16), y2 = i32(20);
    // With the axis pointing up the recorded heights have the opposite sign, and they must be
    // turned before the mapping to the page. The mapping may swap corners, so the rectangle is put
    // in order afterwards.
    if (Stack.AxisUp) y1 = -y1, y2 = -y2;
    const Pt a = LogicalToPagePoint(x1, y1), b = LogicalToPagePoint(x2, y2);
    // page points, top down
    const TKPRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    switch (code) {
        case 501:
        case 506:
            if (CurrentPage) CurrentPage->AddLink(r, text, "");
            return;
        case 502:
            if (CurrentPage)
                SetNamedPosition(text, PointsToDevice(r.Left, XResolution),
                                 PointsToDevice(r.Top, YResolution), true);
            return;
        case 512: TKPPDFDevice::TextEscape(513, r, text); return;
        case 522:
        case 523:
            // two switches of the content device: on when the rectangle's first value is not 0
            (code == 522 ? CommandSwitch522 : CommandSwitch523) = i32(8) != 0;
            return;
        default: TextEscape(code, r, text); return;
    }
}

void TKPPDFDeviceEX::WriteMarkedContent(int32_t Code, const TKPRect& Rect, const uint8_t* Data, uint32_t Size) {
    if (Code != 3005) {
        TKPPDFDevice::WriteMarkedContent(Code, Rect, Data, Size);
        return;
    }
    // selector, width, height, length of the data, the data
    if (!Data || Size < 16) return;
    auto le = [&](uint32_t at) {
        return int32_t(uint32_t(Data[at]) | uint32_t(Data[at + 1]) << 8 | uint32_t(Data[at + 2]) << 16 |
                       uint32_t(Data[at + 3]) << 24);
    };
    const int32_t wahl = le(0), laenge = le(12);
    int32_t w = le(4), h = le(8);
    // Size is known to be at least 16 here, so the subtraction cannot wrap. Data longer than the
    // record is refused, while surplus bytes after it are ignored.
    if (laenge <= 0 || uint32_t(laenge) > Size - 16) return;
    // Selectors 0, 1 and 2 are mapped to the image kinds 2, 6 and 7; other values are passed on as
    // the kind itself.
    const int32_t art = wahl == 0 ? 2 : wahl == 1 ? 6 : wahl == 2 ? 7 : wahl;
    const uint8_t* bild = Data + 16;
    if (art == 2 || art == 6 || art == 7) {
        // JPEG data: its own frame header holds the size; data that is none is not embedded
        int32_t k = 0;
        // A successful read replaces the width and height from the record, so a wrong size given
        // there does no harm for JPEG data. For the other kinds the recorded size is used.
        if (!JpegKopfLesen(bild, size_t(laenge), w, h, k)) {
            ReportMessage(kpMsgInvalidBitmap, "");
            return;
        }
    }
    // Applies to sizes from either source, and comes before the image is registered so that an
    // unusable one leaves nothing in the file.
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000) return;
    if (TransparencyAlpha >= 0) Images.SetFillAlpha(TransparencyAlpha);
    const int32_t n = Images.RegisterPreformatted(nullptr, bild, size_t(laenge), art, w, h);
    // Transparency was set up for this image alone. Clearing both values keeps the next image from
    // taking it over.
    Images.CurrentSoftMask = nullptr;
    Images.Alpha = -1;
    if (n > 0) DrawImageInRect(n, Rect.Left, Rect.Top, double(Rect.Right) - Rect.Left, double(Rect.Bottom) - Rect.Top);
}

// Registers a colour profile as a colour space under its name. A repeated name returns the first
// profile and ignores the new data. Null comes back for an empty name, without resources, or if
// another colour space already bears the name.
TKPPDFStream* TKPPDFDeviceEX::SetColorProfile(const std::string& Name, const uint8_t* Data, uint32_t Size,
                                              int32_t Components) {
    if (!Resource || Name.empty()) return nullptr;
    // Names are compared in escaped form, because that is how ResourceName and the resource table
    // hold them.
    const std::string name = EscapeKey(Name);
    for (auto& p : ColorProfiles)
        if (p->ResourceName == name) return p.get();
    if (Resource->Table.HasColorSpace(name)) return nullptr;
    // "C1" with the count 1 names the document's sRGB output profile
    const bool srgbRolle = Name == "C1" && Components == 1;
    const bool eigene = Data && Size > 0;
    // Component counts other than 1, 3 and 4 become 3. Three also applies without own data, where
    // the sRGB profile is used, and to the "C1" role, whose count of 1 is just a sign and not a
    // number of components.
    int32_t n = Components == 1 || Components == 3 || Components == 4 ? Components : 3;
    if (!eigene || srgbRolle) n = 3;
    auto p = std::make_unique<TKPPDFStream>(this);
    p->ResourceName = name;
    p->ExtraKeys = n == 3 ? ColorSpaceDictionary(3)
                          : "/Alternate/" + std::string(n == 1 ? "DeviceGray" : "DeviceCMYK") + "/N " + std::to_string(n);
    // without data of its own the profile is the writer's sRGB profile
    if (eigene) p->AddContent(std::string_view(reinterpret_cast<const char*>(Data), Size));
    else p->AddContent(SrgbProfile());
    p->WriteStream();
    Resource->Table.AddColorSpace(name, p->GetReference());
    // The first profile in each role is kept for the output intent in BeforeResources. Later ones
    // are still usable as colour spaces but do not change that choice.
    if (srgbRolle) {
        if (!SrgbOutputProfile) SrgbOutputProfile = p.get();
    } else if (!CustomOutputProfile) {
        CustomOutputProfile = p.get();
        CustomOutputName = Name;
    }
    // Moving the pointer into the list does not move the stream, so the output profile pointers
    // set above stay valid, even when the list grows.
    ColorProfiles.push_back(std::move(p));
    return ColorProfiles.back().get();
}

// Writes what could not be finished while pages were drawn: output intent, actions and form. The
// form comes last, as its signature fields and embedded fonts are gathered here first.
void TKPPDFDeviceEX::BeforeResources() {
    TKPPDFDevice::BeforeResources();
    // the output intent: the first profile of the caller, else the sRGB output profile
    if ((CustomOutputProfile || SrgbOutputProfile) && Catalog && !OutputIntents) {
        OutputIntents = std::make_unique<TKPPDFString>(this, "", true);
        OutputIntents->Bare = true;  // an array, not a dictionary
        // The number is fixed before the text is built, since the description is encrypted for
        // this very object.
        const std::string ref = OutputIntents->GetReference();
        std::string beschreibung;
        if (CustomOutputProfile)
            beschreibung = "/Info" + LiteralString(EncryptText(OutputIntents.get(), CustomOutputName)) + "/S/GTS_PDFA1";
        OutputIntents->Text = OutputIntentsText(beschreibung, CustomOutputProfile ? CustomOutputProfile->GetReference() : "",
                                                SrgbOutputProfile ? SrgbOutputProfile->GetReference() : "");
        OutputIntents->WriteObject();
        Catalog->OutputIntentsReference = ref;
    }
    // The flag keeps an action from being written twice should this step run again.
    for (auto& a : Actions)
        if (!a->Written) a->WriteObject();
    TKPPDFCatalogEx* c = CatalogEx();
    if (c && c->Form && c->Form->HasFields()) {
        c->Form->NeedAppearances = HasModeEx(kpWriteNeedAppearances);
        if (c->Form->NeedAppearances && PDFAMode != kpdfaNone) {
            // PDF/A lets no viewer draw the fields anew: the appearances written are the ones shown
            c->Form->NeedAppearances = false;
            if (!NeedAppearancesRefused)
                ReportMessage(kpMsgText, "Eine PDF/A-Datei darf die Feldansichten nicht vom Betrachter neu zeichnen "
                                         "lassen: Der Eintrag \"NeedAppearances\" wurde nicht geschrieben.");
            NeedAppearancesRefused = true;
        }
        c->Form->Signed = !c->Signatures.empty();
        // Signature fields kept by the catalog are added unless already listed, so that each
        // appears once in /Fields. This happens only if the form has a field of its own, as tested
        // above.
        for (TKPPDFLink* f : c->SignatureFields)
            if (std::find(c->Form->Fields.begin(), c->Form->Fields.end(), f) == c->Form->Fields.end())
                c->Form->Fields.push_back(f);
        if (PDFAMode != kpdfaNone && !c->Form->Resources()->Written) {
            // the default resources name embedded fonts only: the form's default
            // font and those the fields name, each holding the printable ASCII
            // signs, so that a viewer can fill the fields in
            std::string ascii, codes;
            // The characters from 32 to 126, 95 in number. Marking them makes the subset hold
            // signs a user may type, beyond those the present values show.
            for (char z = ' '; z < 127; ++z) ascii += z;
            PdfaFieldFont("Helv", 1, ascii, codes);
            for (const auto& [name, font] : PdfaFieldFonts) {
                font->MarkUsedText(reinterpret_cast<const uint8_t*>(ascii.data()), int32_t(ascii.size()));
                // One entry in EmbeddedFonts is enough to make WriteObject leave out the four
                // standard fonts, which are not embedded. The list therefore has to be complete
                // before the form is written.
                c->Form->EmbeddedFonts.emplace_back(EscapeKey(name), font->GetReference());
            }
        }
        c->Form->WriteObject();
    }
}

}  // namespace kv::pdf
