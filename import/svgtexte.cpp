#include "import/svgtexte.h"

#include <cmath>

#include "cad/entities/kinds/kxtextfonts.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/fonts/kxmvfont.h"
#include "cad/readers/svg/svgentities.h"
#include "core/global.h"
#include "core/trigonometrie.h"
#include "properties/texts/textzeilen.h"

namespace kv::import {

bool svgtextstueck(const cad::TkxDXFEntity* einfuegung) {
  return dynamic_cast<const cad::TkxSVGText*>(einfuegung) != nullptr;
}

uint8_t svgtextformat(const cad::TkxDXFText& t) {
  const cad::TmvFontStyles stil = t.GetFont().GetStyle();
  return uint8_t(((stil & cad::fsBold) ? 1 : 0) | ((stil & cad::fsItalic) ? 2 : 0));
}

std::optional<double> svgtexthoehe(const cad::TkxDXFText& t, const std::string& schrift, double s,
                                   int32_t escapement) {
  if (!t.IsTrueType()) return std::nullopt;
  cad::IkxTextFonts* schriften = cad::TextFonts();
  if (!schriften) return std::nullopt;
  // Both measure the same letters in the piece's font and style, so that
  // every text of one font size gets one height.
  static const std::string Muster = "Hamburgefonstiv HAMBURGEFONSTIV 0123456789";
  // The letters as the file lays them out: their glyphs' run at the
  // reference height, scaled as the text scales them.
  cad::TkxGlyphMeasure g;
  if (!schriften->MeasureGlyphs(t.GetFont().GetName(), t.GetFont().GetStyle(), Muster, g) || cad::IsBadRect(g.Box))
    return std::nullopt;
  const double faktor = std::fabs(t.GetWidthFactor()) > 1e-6 ? std::fabs(t.GetWidthFactor()) : 1.0;
  const double datei =
      (g.Box.Right - g.Box.Left) * std::fabs(t.GetHeight()) * g.SizeFactor / cad::kxGlyphReferenceHeight * faktor * s;
  // The program's width of them per unit of height: its font at 1.38 times
  // the height, measured large so that no rounding to whole pixels enters.
  // The text-line buffer lends its first line and gets it back.
  constexpr int32_t Messhoehe = 1000;
  std::string zeile = std::move(global::Textzeilen[1]), format = std::move(global::Textformate[1]);
  global::Textzeilen[1] = Muster;
  global::Textformate[1] = std::string(Muster.size(), properties::codezeichenbilden(svgtextformat(t))[0]);
  const double programm = double(core::textzeilenbreite(nullptr, 1, schrift, Messhoehe, escapement)) / Messhoehe * 1.38;
  global::Textzeilen[1] = std::move(zeile);
  global::Textformate[1] = std::move(format);
  if (!(datei > 0) || !(programm > 0) || !std::isfinite(datei / programm)) return std::nullopt;
  return datei / programm;
}

}  // namespace kv::import
