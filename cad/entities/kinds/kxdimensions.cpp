/*
 * Manages a dimension's style, its own overrides of that style, and the block that holds its drawn
 * picture. Loaded and ResolveBlock make sure that a style is looked up and a block generated when
 * they are missing. Overrides live in a separate properties object, created on first use and
 * linked to the style as its parent. MeasurementText supplies the label, formatted with seven
 * significant digits and a decimal comma.
 */
#include "cad/entities/kinds/kxdimensions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFDimension, TkxDXFInsert)

TkxDXFDimension::TkxDXFDimension() = default;
TkxDXFDimension::~TkxDXFDimension() = default;

// Opens the extended data section that DXF uses for dimension overrides. The brace must be closed
// by EndStyleOverrides once the items are written.
bool TkxDXFDimension::BeginStyleOverrides(TkxCADExtendedData& Data) {
  Data.AddString(1001, "ACAD", 1000);
  Data.AddString(1000, "DSTYLE", 1000);
  Data.AddString(1002, "{", 1000);
  return true;
}

void TkxDXFDimension::EndStyleOverrides(TkxCADExtendedData& Data) { Data.AddString(1002, "}", 1000); }

bool TkxDXFDimension::GetStyleOverrides(TkxCADExtendedData& Data) const {
  if (Properties && Properties->GetSetMask() != 0) {
    // The overrides object writes no frame of its own: the dimension's
    // frame goes around its items.
    auto* self = const_cast<TkxDXFDimension*>(this);
    self->BeginStyleOverrides(Data);
    // Closes the brace on leaving the block, also when writing the items raises.
    struct TEnd {
      TkxDXFDimension* D;
      TkxCADExtendedData& X;
      ~TEnd() { D->EndStyleOverrides(X); }
    } end{self, Data};
    Properties->GetStyleOverrides(Data);
    return true;
  }
  // Without overrides of its own the dimension passes on those of its style, or reports false when
  // it has none.
  return Style ? Style->GetStyleOverrides(Data) : false;
}

void TkxDXFDimension::SetStyle(TkxDXFDimensionStyle* S) {
  Style = S;
  if (Properties) Properties->SetParentStyle(S);
}

TkxDXFDimensionProperties* TkxDXFDimension::GetProperties() {
  if (!Properties) {
    Properties = std::make_unique<TkxDXFDimensionProperties>();
    // May still be null when neither the dimension nor its style has a converter; Loaded fills it
    // in later.
    TkxDXFConverter* c = Converter ? Converter : (Style ? Style->GetConverter() : nullptr);
    Properties->SetConverter(c);
    if (Style) Properties->SetParentStyle(Style);
  }
  return Properties.get();
}

bool TkxDXFDimension::IsGenerated() const {
  // A dimension without a block counts as generated, so Loaded builds one for it.
  return !Block || Block->GetName().find(GeneratedDimBlockMark) != std::string::npos;
}

std::string TkxDXFDimension::NewBlockName(TkxDXFConverter& AConverter) {
  std::string name;
  do {
    name = "*kxDim" + std::to_string(AConverter.DimBlockCounter);
    // The counter moves on even when the name is taken. With the counter at 3 and *kxDim3 in use,
    // the result is *kxDim4 and the counter ends at 5.
    ++AConverter.DimBlockCounter;
  } while (AConverter.BlockByName(name));
  return name;
}

void TkxDXFDimension::Loaded(TkxDXFConverter* AConverter) {
  // Overrides set before the style keep their values: the style is taken
  // without starting the overrides over.
  if (!Style && AConverter) Style = AConverter->DimStyleByName("STANDARD");
  if (Properties && !Properties->GetConverter()) Properties->SetConverter(AConverter);
  // Nothing is generated while the file is still loading. Otherwise the block is built before the
  // insert's Loaded, which then runs with the new one.
  if (AConverter && AConverter->GetState() != csLoading && IsGenerated()) GenerateBlock(*AConverter);
  TkxDXFInsert::Loaded(AConverter);
}

bool TkxDXFDimension::ResolveBlock(TkxDXFConverter& AConverter) {
  // False here means that nothing had to be done; true means that this call found or generated the
  // block.
  if (Block) return false;
  TkxDXFInsert::ResolveBlock(AConverter);
  if (!Block) {
    if (!Style) Style = AConverter.DimStyleByName("STANDARD");
    GenerateBlock(AConverter);
  }
  return Block != nullptr;
}

void TkxDXFDimension::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFBlock* previous = Block;
  // Generated blocks belong to one dimension: the copy keeps its own.
  struct TKeepBlock {
    TkxDXFDimension* D;
    TkxDXFBlock* Previous;
    ~TKeepBlock() {
      // Runs on every exit, after the base has assigned the block. A generated or missing block is
      // replaced by the previous one, while an ordinary named block stays shared with the source.
      if (D->IsGenerated()) D->SetBlock(Previous);
    }
  } keep{this, previous};
  TkxDXFInsert::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFDimension>(Source);
  if (!s || s == this) return;
  AssociatedEntity = s->AssociatedEntity;
  DefPoint = s->DefPoint;
  SetStyle(s->Style);
  DimType = s->DimType;
  DefPoint3 = s->DefPoint3;
  DefPoint4 = s->DefPoint4;
  TextMidPoint = s->TextMidPoint;
  TextOverride = s->TextOverride;
  TextRotation = s->TextRotation;
  if (s->Properties) {
    if (!Properties) {
      Properties = std::make_unique<TkxDXFDimensionProperties>();
      Properties->SetConverter(s->Properties->GetConverter());
    }
    Properties->AssignEntity(s->Properties.get());
  } else {
    // A source without overrides clears those of the target, so the copy follows the style alone.
    Properties.reset();
  }
}

std::string TkxDXFDimension::MeasurementText(double Length) {
  if (!TextOverride.empty()) return TextOverride;
  return FormatDimensionValue(GetLinearScale() * Length, GetDecimalPlaces());
}

std::string FormatDimensionValue(double Value, int32_t Decimals) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  constexpr int Precision = 7;
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 18) Decimals = 18;
  // Rounded to the significant digits first.
  char buf[64];
  // Keeps seven significant digits: 1234.5678 becomes 1234.568, and with two decimals the result
  // is 1234,57.
  std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, Value);
  const char* e = std::strchr(buf, 'e');
  int exponent = e ? std::atoi(e + 1) : 0;
  std::string s;
  // 12345678 has eight integer digits and becomes 1,234568E+007; Decimals is not used in this
  // form.
  if (Value != 0 && exponent + 1 > Precision) {
    // More integer digits than significant ones: mantissa and exponent.
    std::string mantissa(buf, e ? std::size_t(e - buf) : std::strlen(buf));
    std::snprintf(buf, sizeof buf, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    s = mantissa + buf;
  } else {
    double rounded = std::strtod(buf, nullptr);
    // Halves round away from zero.
    const double scale = std::pow(10.0, Decimals);
    // Makes 2.5 with no decimals 3, where printf would usually round the tie to 2. Products of
    // 1e15 and more are left to printf, as doubles have too few digits left there for the scaling.
    if (std::fabs(rounded) * scale < 1e15) rounded = std::round(rounded * scale) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", Decimals, rounded);
    s = buf;
    // A value that rounds to zero shows no sign.
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
  }
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace kv::cad
