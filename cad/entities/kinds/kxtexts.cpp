/*
 * Keeps the data of a single-line text, chooses between a TrueType and a shape font for it, and
 * turns its escape codes into the characters to draw. Setters and properties change only the
 * stored values; the load step then applies the style, decodes Text into UnicodeText and builds
 * the box. An empty UnicodeText means that Text is drawn as it stands. The TrueType bit and
 * FontName belong together: for a shape font FontName has no extension, and an empty one leaves
 * the choice of file to the style.
 */
#include "cad/entities/kinds/kxtexts.h"

#include <cmath>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxresolve.h"
#include "platform/codepage.h"

namespace kv::cad {

// The result is not brought into one range: (1, -1) gives -45, while straight down gives 270.
float TextAngleOfDirection(double DX, double DY) {
  if (DX != 0 && DY != 0) return float(std::atan2(DY, DX) * 180 / M_PI);
  if (DX == 0 && DY != 0) return DY > 0 ? 90.0f : 270.0f;
  return 0;
}

KX_CLASS_DEF(TkxDXFText, TkxDXFCustomVertex)

namespace {
char kxtextsUpper(char C) { return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C; }

// Upper case of the ASCII letters only, so that byte positions stay those of
// the UTF-8 text.
std::string kxtextsAsciiUpper(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = kxtextsUpper(c);
  return r;
}

int kxtextsHex(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// The value of four hexadecimal digits at S, or -1.
int32_t kxtextsHex4(std::string_view S) {
  // S must hold at least four characters; the callers check the length first.
  int32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const int h = kxtextsHex(S[i]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// Drops control characters as well as spaces. The bytes are compared unsigned, since those of
// multi-byte UTF-8 characters could otherwise count as negative and be cut off.
std::string kxtextsTrim(std::string_view S) {
  std::size_t a = 0, b = S.size();
  while (a < b && static_cast<unsigned char>(S[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(S[b - 1]) <= ' ') --b;
  return std::string(S.substr(a, b - a));
}
}  // namespace

TkxDXFText::TkxDXFText() {
  Font.SetName("Arial");
  FontName = Font.GetName();
  SetTrueType(true);
  Font.SetColor(uint32_t(GetColorRGB()));
}

TkxDXFText::~TkxDXFText() = default;

void TkxDXFText::SetOption(int32_t Bit, bool Flag) {
  if (Bit < 0 || Bit > 7) return;
  Options = Flag ? Options | (1u << Bit) : Options & ~(1u << Bit);
}

// Takes the font from the style: its TrueType name if it has one, else its font file. A file name
// without a dot counts as a shape font, so "simplex" is later looked up as "simplex.shx".
void TkxDXFText::ApplyStyle(TkxDXFStyle* S) {
  if (!S) return;
  Style = S;
  FontName = S->TrueTypeName;
  // Bold and italic of an earlier style must go first, as the bits below are only added.
  Font.SetStyle(Font.GetStyle() & uint8_t(~(kxFontBold | kxFontItalic)));
  if (!FontName.empty()) {
    Font.SetStyle(uint8_t(Font.GetStyle() | (S->FontStyle & (kxFontBold | kxFontItalic))));
    FontName = FontName.substr(0, FontName.find('.'));
    SetTrueType(true);
  } else {
    FontName = S->GetFontFileName();
    const int32_t kind = GetFontFileType(FontName);
    const std::size_t dot = FontName.find('.');
    if (dot == std::string::npos) {
      SetTrueType(false);
    } else {
      SetTrueType(kind != 4);
      if (kind == 0 || kind == 4) FontName.erase(dot);
    }
  }
  Font.SetName(FontName);
  // Font keeps the name, but with FontName empty GetShapeFontFile returns nothing and shapeQuery
  // passes the style's TextStyle instead.
  if (!S->BigFont.empty()) FontName.clear();
  // A piece takes these from the style only while they still have their default values, so factors
  // set by its MText win.
  if (IsMTextPiece()) {
    if (ObliqueAngle == 0) ObliqueAngle = S->ObliqueAngle;
    if (WidthFactor == 1.0) WidthFactor = S->WidthFactor;
  }
}

void TkxDXFText::TakeStyleFactors(TkxDXFStyle* S) {
  SetStyle(S);
  if (!S) return;
  ObliqueAngle = S->ObliqueAngle;
  WidthFactor = S->WidthFactor;
}

void TkxDXFText::SetObliqueAngle(double A) { ObliqueAngle = float(MTextObliqueAngle(A)); }

void TkxDXFText::SetText(std::string_view S) {
  Text = ReplaceSpecialTextCodes(S);
  UnicodeText.clear();
}

bool TkxDXFText::GetUpsideDown() const {
  // Unlike this bit, the style's backward bit is not merged in GetBackward; BuildGlyphMatrix
  // passes it on separately.
  const uint8_t f = Style ? uint8_t(Style->GenerationFlags | GenerationFlags) : GenerationFlags;
  return f & 4;
}

std::string TkxDXFText::GetFontName() const {
  if (!Style || IsMTextPiece()) return Font.GetName();
  return Style->GetFontFileName();
}

void TkxDXFText::SetFontOverride(std::string_view N) {
  if (N.empty()) {
    // The font stays until the next load, which applies the style again.
    SetOption(3, false);
    return;
  }
  SetOption(3, true);
  const int32_t kind = GetFontFileType(N);
  bool trueType = kind >= 1 && kind <= 3;
  // A bare name may be a face or a shape font: it is a face if the font service knows a file for
  // it. Without the service it is taken as a shape font.
  if (kind == 0) {
    IkxTextFonts* fonts = TextFonts();
    trueType = fonts && !fonts->FileOfFace(N).empty();
  }
  if (trueType)
    SetTrueTypeFace(N, kind);
  else
    SetShapeFontFile(N);
}

void TkxDXFText::SetTrueTypeFace(std::string_view N, int32_t Kind) {
  if (Kind == 4) return;
  SetTrueType(true);
  // Kinds 1 to 3 are font files and are resolved to their face; otherwise N is the face name
  // itself.
  if (Kind >= 1 && Kind <= 3) {
    IkxTextFonts* fonts = TextFonts();
    FontName = fonts ? fonts->FaceOfFile(N) : std::string();
  } else {
    FontName = N;
  }
  Font.SetName(FontName);
}

void TkxDXFText::SetShapeFontFile(std::string_view N) {
  // A dot counts as an extension only after the last slash: "a.b/txt" has none, while
  // "fonts/txt.shx" is stored as "fonts/txt". Any extension but ".shx" leaves the font unchanged.
  const std::size_t slash = N.find_last_of("/\\");
  const std::size_t dot = N.rfind('.');
  const bool hasExt = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  if (hasExt && LowerCase(N.substr(dot)) != ".shx") return;
  SetTrueType(false);
  FontName = hasExt ? std::string(N.substr(0, dot)) : std::string(N);
  Font.SetName(FontName);
}

TkxTextPieceInfo& TkxDXFText::CreatePieceInfo() {
  if (!PieceInfo) PieceInfo = std::make_unique<TkxTextPieceInfo>();
  return *PieceInfo;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFText::CreatePropertyList() const {
  auto l = TkxDXFCustomVertex::CreatePropertyList();
  l->Add(std::make_unique<TkxHeight>(Height));
  l->Add(std::make_unique<TkxRotation>(Rotation));
  l->Add(std::make_unique<TkxObliquing>(ObliqueAngle));
  if (Style) l->AddReference(Style);
  l->Add(std::make_unique<TkxTextValue>(Text));
  return l;
}

// Stores values only; box and matrix stay as they were until the text is loaded again. Setting the
// text also drops its decoded characters.
bool TkxDXFText::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFCustomVertex::ApplyProperty(Prop)) return true;
  if (auto* h = kx_cast<TkxHeight>(&Prop)) {
    Height = h->Value;
    return true;
  }
  if (auto* r = kx_cast<TkxRotation>(&Prop)) {
    Rotation = float(r->Value);
    return true;
  }
  if (auto* o = kx_cast<TkxObliquing>(&Prop)) {
    SetObliqueAngle(o->Value);
    return true;
  }
  if (auto* t = kx_cast<TkxTextValue>(&Prop)) {
    SetText(t->Value);
    return true;
  }
  return false;
}

int32_t TkxDXFText::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                            const TkxIterateProc& FinishProc) {
  // The filter is tested on the text itself, so a text that is filtered out hides its proxy too.
  if (!PassesIterateFilter(AConverter)) return 0;
  if (MTextProxy) return MTextProxy->Iterate(AConverter, Proc, FinishProc);
  return Proc ? Proc(this) : 0;
}

void TkxDXFText::SetColorCAD(const TkxColorCAD& C) {
  TkxDXFCustomVertex::SetColorCAD(C);
  // Font holds its own copy of the colour, which must follow the entity's.
  Font.SetColor(uint32_t(GetColorRGB()));
}

void TkxDXFText::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFCustomVertex::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFText>(Source);
  if (!s) return;
  SetExtrusion(s->GetExtrusion());
  Font = s->Font;
  HAlign = s->HAlign;
  Height = s->Height;
  Options = s->Options & 0xFF;
  Matrix = s->Matrix;
  ObliqueAngle = s->ObliqueAngle;
  Point1 = s->Point1;
  Rotation = s->Rotation;
  WidthFactor = s->WidthFactor;
  // A source without a style leaves this text's style in place.
  SetStyle(s->Style);
  Text = s->Text;
  GenerationFlags = s->GenerationFlags;
  LineWeight = s->LineWeight;
  VAlign = s->VAlign;
  FontName = s->FontName;
  // The proxy and the decoded and drawn strings are not copied; loading builds them again from
  // Text.
  MTextProxy.reset();
  DrawText.clear();
  DrawTextW.clear();
  UnicodeText.clear();
}

std::string TkxDXFText::GetEntName() const { return TkxDXFCustomVertex::GetEntName() + " " + Text; }

bool TkxDXFText::IsSolidLine() const { return !IsBlank() && WidthFactor != 0; }

std::string TkxDXFText::GetShapeFontFile() const {
  if (IsTrueType() || FontName.empty()) return {};
  return FontName + ".shx";
}

// Both strings count, since loadWindowRoute can clear Text and leave the characters in UnicodeText
// alone.
bool TkxDXFText::IsBlank() const { return kxtextsTrim(Text).empty() && kxtextsTrim(UnicodeText).empty(); }

// Leads from the base point to the upper left corner of the text, where ComputeOrigin gives the
// start of its baseline: for H 10, VAlign 0 to 3 give 8, 10, 5 and 0. It also changes the text
// itself: aligned and fit texts get new factors.
void TkxDXFText::GetAlignmentOffset(double W, double H, TFPoint& Base, TFPoint& Offset) {
  Base = (HAlign != 0 || VAlign != 0) ? Point1 : Point;
  Offset = {0, 0, 0};
  if (HAlign == 1 || HAlign == 4) Offset.X = -W / 2;
  if (HAlign == 2) Offset.X = -W;
  if ((HAlign == 3 || HAlign == 5) && W > 1e-6) {
    const double g = std::hypot(Point1.X - Point.X, Point1.Y - Point.Y) / W;
    WidthFactor *= g;
    if (HAlign == 3) {
      Height *= g;
      H *= g;
    }
    if (HAlign == 5 && VAlign == 0) {
      Rotation = TextAngleOfDirection(Point1.X - Point.X, Point1.Y - Point.Y);
      FixMirroredRotation();
    }
  }
  switch (VAlign) {
    case 0: Offset.Y = 0.8 * H; break;
    case 1: Offset.Y = H; break;
    case 2: Offset.Y = H / 2; break;
    default: break;
  }
  if (HAlign == 4) Offset.Y = H / 2;
}

void TkxDXFText::DecodeEscapes() {
  UnicodeText.clear();
  // One pass over the text: the next place of each escape kind is kept and
  // searched again only once the decoding has passed it.
  const std::string& w = Text;
  // Searching this copy finds the codes in either case, and its positions are valid in w as well.
  const std::string up = kxtextsAsciiUpper(w);
  constexpr std::size_t none = std::string::npos;
  std::size_t pos = 0;
  std::size_t pu = up.find("\\U+"), pm = up.find("\\M+"), pp = up.find("%%");
  std::string out;
  bool decoded = false;
  char32_t high = 0;  // a high surrogate waiting for its low half
  const auto flush = [&] {
    if (high) platform::appendUtf8(out, 0xFFFD);
    high = 0;
  };
  // Joins surrogate halves given as two escapes: "\U+D83D" and "\U+DE00" become U+1F600. A half
  // without its partner becomes U+FFFD, and code 0 adds nothing.
  const auto put = [&](char32_t c) {
    if (high && c >= 0xDC00 && c <= 0xDFFF) {
      platform::appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
      high = 0;
      return;
    }
    flush();
    if (c >= 0xD800 && c <= 0xDBFF)
      high = c;
    else if (c >= 0xDC00 && c <= 0xDFFF)
      platform::appendUtf8(out, 0xFFFD);
    else if (c > 0)
      platform::appendUtf8(out, c);
  };
  // Literal text between two escapes ends the wait for a low half.
  const auto part = [&](std::size_t End) {
    if (End > pos) {
      flush();
      out.append(w, pos, End - pos);
    }
  };
  for (;;) {
    if (pu != none && pu < pos) pu = up.find("\\U+", pos);
    if (pp != none && pp < pos) pp = up.find("%%", pos);
    if (pm != none && pm < pos) pm = up.find("\\M+", pos);
    const std::size_t first = std::min({pu, pm, pp});
    if (first == none) break;
    if (first == pp) {
      // At most three digits belong to the code: "%%1234" gives character 123 and a literal "4".
      // Without digits just the two percent signs are dropped.
      std::size_t n = 0;
      while (n < 3 && pp + 2 + n < w.size() && w[pp + 2 + n] >= '0' && w[pp + 2 + n] <= '9') ++n;
      part(pp);
      if (n > 0) put(char32_t(std::stoi(w.substr(pp + 2, n))));
      pos = pp + 2 + n;
      decoded = true;
      continue;
    }
    if (first == pu) {
      const int32_t code = pu + 7 <= w.size() ? kxtextsHex4(std::string_view(w).substr(pu + 3, 4)) : -1;
      if (code < 0) break;  // cut short: decoding stops here
      part(pu);
      put(char32_t(code));
      pos = pu + 7;
      decoded = true;
      continue;
    }
    // Eight bytes in all: the prefix, one digit for the code page and four hexadecimal digits for
    // the byte pair. A malformed code ends the decoding, and the rest is copied as it stands.
    const int32_t pair = pm + 8 <= w.size() ? kxtextsHex4(std::string_view(w).substr(pm + 4, 4)) : -1;
    const char digit = pm + 3 < w.size() ? w[pm + 3] : 0;
    if (pair < 0 || digit < '0' || digit > '9') break;
    part(pm);
    put(decodeMultiByteChar(digit - '0', static_cast<unsigned char>(pair >> 8),
                            static_cast<unsigned char>(pair & 0xFF)));
    pos = pm + 8;
    decoded = true;
  }
  // Leaves UnicodeText empty, so that Text itself is drawn.
  if (!decoded) return;
  flush();
  out.append(w, pos, none);
  UnicodeText = std::move(out);
}

char32_t TkxDXFText::decodeMultiByteChar(int Digit, unsigned char Lead, unsigned char Trail) const {
  const TkxDXFConverter* c = GetConverter();
  // For a shape font the byte pair stays a raw code instead of being converted to Unicode: 0x82
  // and 0xA0 give 0x82A0.
  if (!IsTrueType() && c && c->TextOption) return char32_t(Lead) * 256 + Trail;
  return DoubleByteToWideChar(Lead, Trail, Digit);
}

}  // namespace kv::cad
