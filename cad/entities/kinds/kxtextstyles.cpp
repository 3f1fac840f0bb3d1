/*
 * Resolves the fonts of a drawing's text styles and describes TrueType styles as extended data.
 * The reader fills the fields, then Loaded corrects them, looks up the installed face of a ".ttf"
 * file and asks the font service for a shape-font text style. The lookup shares one helper with
 * GetTrueTypeFaceName, so a style that has not been loaded can still give its face.
 * GetStyleOverrides relies on the style bits that Loaded or the reader left in FontStyle.
 */
#include "cad/entities/kinds/kxtextstyles.h"

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxtextfonts.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFStyle, TkxDXFNamedEntity)

const TkxClass& TextStyleClass() { return TkxDXFStyle::ClassInfo; }
TkxDXFStyle* AsTextStyle(TkxDXFEntity* Entity) { return kx_cast<TkxDXFStyle>(Entity); }

namespace {
std::string fileNamePart(std::string_view Path) {
  // Both separators count, whatever the platform, so "fonts\arial.ttf" and "fonts/arial.ttf" both
  // give "arial.ttf".
  const std::size_t slash = Path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? Path : Path.substr(slash + 1));
}

// The installed face of a ".ttf" file with its style suffix cut; when the cut
// leaves nothing, the file name up to ".TTF". Style receives the bits of the
// face name. Empty when the face table does not know the file.
std::string faceOfTrueTypeFile(const std::string& FileName, uint8_t* Style) {
  IkxTextFonts* fonts = TextFonts();
  if (!fonts) return {};
  std::string face = fonts->FaceOfFile(FileName);
  if (face.empty()) return {};
  // The bits come from the full face name, so they must be read before the suffix is cut below.
  if (Style) *Style = uint8_t(GetFontStyleFromName(face));
  std::string cut = StripFontStyleSuffix(face);
  if (cut.empty()) cut = FileName.substr(0, UpperCase(FileName).find(".TTF"));
  return cut;
}
}  // namespace

TkxDXFStyle::TkxDXFStyle() { Name = "STANDARD"; }

std::string TkxDXFStyle::GetFontFileName() const { return PrimaryFont.empty() ? std::string() : fileNamePart(PrimaryFont); }

std::string TkxDXFStyle::GetTrueTypeFaceName() const {
  if (!TrueTypeName.empty()) return TrueTypeName;
  return faceOfTrueTypeFile(GetFontFileName(), nullptr);
}

bool TkxDXFStyle::BeginStyleOverrides(TkxCADExtendedData& Data) {
  Data.AddString(1001, "ACAD", 1000);
  return true;
}

void TkxDXFStyle::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFNamedEntity::Loaded(AConverter);
  // A zero, tiny or negative factor would collapse or mirror the text, so it becomes 1.
  if (WidthFactor < 1e-6f) WidthFactor = 1.0f;
  if (IsShapeFileEntry()) Name.clear();
  if (TrueTypeName.empty()) {
    const std::string file = GetFontFileName();
    if (UpperCase(file).find(".TTF") != std::string::npos) {
      uint8_t style = 0;
      TrueTypeName = faceOfTrueTypeFile(file, &style);
      // FontStyle changes only when a face was found; for an unknown file the bits read from the
      // drawing stay.
      if (!TrueTypeName.empty()) FontStyle = style;
    } else if (file.empty()) {
      // Reached when PrimaryFont is empty or ends in a folder separator, since both leave no file
      // name.
      PrimaryFont = "simplex.shx";
    }
  }
  // Cleared first, so that a load without font service or converter leaves null and not the result
  // of an earlier load.
  TextStyle = nullptr;
  if (IkxTextFonts* fonts = TextFonts(); fonts && AConverter)
    TextStyle = fonts->CreateShapeTextStyle(*AConverter, Name, PrimaryFont, WidthFactor, ObliqueAngle, GetBackward(),
                                            GetUpsideDown(), IsVertical(), BigFont);
}

void TkxDXFStyle::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFNamedEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFStyle>(Source)) {
    BigFont = s->BigFont;
    FixedHeight = s->FixedHeight;
    TrueTypeName = s->TrueTypeName;
    FontStyle = s->FontStyle;
    LastHeight = s->LastHeight;
    ObliqueAngle = s->ObliqueAngle;
    PrimaryFont = s->PrimaryFont;
    GenerationFlags = s->GenerationFlags;
    WidthFactor = s->WidthFactor;
    // The resolved style is not taken over; Loaded must run on the copy to resolve it from the
    // copied names.
    TextStyle = nullptr;
  }
}

bool TkxDXFStyle::GetStyleOverrides(TkxCADExtendedData& Data) const {
  if (TrueTypeName.empty() && UpperCase(PrimaryFont).find(".TTF") == std::string::npos) return false;
  const std::string face = GetTrueTypeFaceName();
  const_cast<TkxDXFStyle*>(this)->BeginStyleOverrides(Data);
  Data.AddString(1000, face, 1000);
  Data.AddLongInt(1071, 0, 1071);
  int32_t bits = 0;
  // The two bits stand in the opposite order to FontStyle, so a plain shift would swap them: bold
  // alone (1) gives 0x2000000, bold with italic (3) gives 0x3000000.
  if (FontStyle & kxFontItalic) bits |= 0x1000000;
  if (FontStyle & kxFontBold) bits |= 0x2000000;
  Data.AddLongInt(1071, bits, 1071);
  const_cast<TkxDXFStyle*>(this)->EndStyleOverrides(Data);
  return Data.GetCount() > 0;
}

}  // namespace kv::cad
