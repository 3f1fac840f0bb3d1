#pragma once
// The format codes of multi-line CAD texts: the contents of an MTEXT are cut
// into pieces of plain text, each with its own font, height, width factor,
// slant, colour, alignment and paragraph data. Stacked fractions are split
// into their upper and lower parts. Measuring and placing the pieces in lines
// is left to the caller; a piece only records where a new line or paragraph
// begins and how many tabs precede it.
//
// Text is UTF-8. The parser works in a single pass over the contents; its
// memory is bounded by the number of pieces, which never exceeds the length
// of the contents, whatever the nesting of braces.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

// Font style bits of a piece.
inline constexpr uint8_t kxMTextBold = 1;
inline constexpr uint8_t kxMTextItalic = 2;
inline constexpr uint8_t kxMTextUnderline = 4;
inline constexpr uint8_t kxMTextOverline = 8;

// Layout data that travels from piece to piece.
struct TkxMTextPieceRecord {
  uint8_t FrameSeparator = 0;   // a "%%v" preceded this piece (frame mode)
  int32_t ParagraphBreaks = 0;  // paragraph breaks right before this piece
  uint8_t StartsParagraph = 0;  // follows a paragraph break or is the first piece
  uint8_t StartsLine = 0;       // first piece of a line
  double FirstIndent = 0;
  double LeftIndent = 0;
  int32_t TabCount = 0;  // tab characters before the piece
  std::array<float, 16> TabStops{};
  int32_t TabStopCount = 0;  // at most 15
  // 0 plain; 1 upper part of a "/" stack; 2 upper part of a "^" stack;
  // 3 lower part of a "/" or "^" stack; 5 upper part without lower part;
  // 6 text that began with the separator; 7 upper part of a "#" stack without
  // lower part; 8 upper part of a "#" stack; 9 lower part of a "#" stack;
  // 10 lower part of a "#" stack whose upper part is empty or blank.
  uint8_t StackKind = 0;
  uint8_t IsBlank = 0;
  int32_t NbspCount = 0;  // the piece consists of this many non-breaking spaces
};

// One piece of plain text with its formatting.
struct TkxMTextPiece {
  std::string Text;         // UTF-8, including the characters of UnicodeText
  std::string UnicodeText;  // characters that came from "\U+" or "\M+" escapes
  std::string FontName;     // shape fonts with ".shx", TrueType faces as named
  bool TrueType = false;
  uint8_t FontStyle = 0;  // kxMTextBold ...
  int32_t CharSet = 1;
  double Height = 1;
  double WidthFactor = 1;
  double ObliqueAngle = 0;  // degrees, 0 <= a < 180
  double X = 0;             // insertion point relative to the line start
  double Y = 0;             // shift against the line (height changes, "\$")
  // "\$": index of the earlier piece whose insertion point x this piece
  // takes once it is measured; -1 for none.
  int32_t XFrom = -1;
  uint8_t VAlign = 3;       // 3 bottom, 4 middle, 5 top
  uint8_t HAlign = 0;
  TkxColorCAD Color;
  TkxMTextPieceRecord Rec;
};

class TkxMTextParser {
 public:
  // Settings of the MText being read; Base gives font, height, width factor
  // and colour of a piece without codes.
  TkxMTextPiece Base;
  bool UsesAnsiText = false;  // "%%nnn" codes and no "\U+2205" merging
  bool FrameMode = false;     // "%%v" separates frame cells

  // Results of the last Parse.
  std::vector<TkxMTextPiece> Pieces;
  bool DiagonalBars = false;  // a "#" stack was split

  // Cuts Contents into Pieces; true when at least one piece is not blank.
  bool Parse(std::string_view Contents);

  // "%%d", "%%p" and "%%c" replaced (and "%%nnn" while UsesAnsiText).
  std::string ReplaceSpecialCodes(std::string_view S) const;

 private:
  std::string Data;
  std::size_t Pos = 0;  // 0-based
  std::vector<std::size_t> GroupStack;
  int32_t PendingParagraphs = 0;
  bool InheritAtStart = false;
  uint8_t FrameSeparatorPending = 0;
  TkxMTextPieceRecord CurrentRecord;

  struct Reading;
  TkxMTextPiece NewPiece() const;
  void NextPiece(TkxMTextPiece& P);
  bool TakeGroupFormat(TkxMTextPiece& P, Reading& R) const;
  void PushPiece(const TkxMTextPiece& P, Reading& R);
  bool ApplyCode(TkxMTextPiece& P, Reading& R, bool FromBar);
  void ReadFont(TkxMTextPiece& P, bool PreferTrueType);
  void ReadHeight(TkxMTextPiece& P);
  void ReadParagraphCode(TkxMTextPiece& P);
  bool ReadUnicode(TkxMTextPiece& P);
  bool ReadDoubleByte(TkxMTextPiece& P);
  std::string ReadUpTo(std::string_view Stops);
  void SkipSemicolon();
  void FlushParagraphs(TkxMTextPiece& P);
  int SplitStack(std::size_t Index);
};

// The angle as a piece stores it: a - 180 * floor(a / 180), 90 stored as 0.
double MTextObliqueAngle(double A);

}  // namespace kv::cad
