#pragma once
// Layout of multi-line texts: the pieces that the format parser cut from an
// MText's contents become text entities of the MText's own block, measured
// through the text load step, wrapped to the reference width, placed in
// lines top to bottom (tabs, indents, stacked fractions, line spacing),
// aligned for centred and right attachments, with the diagonal bars of "#"
// fractions and, in frame mode, the frame lines of tolerance frames.
//
// Block coordinates: x grows to the right from 0, lines go downwards from
// y = 0 (upwards when the drawing's NoMirror is false).

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cad/entities/base/kxmtextparser.h"
#include "cad/entities/kinds/kxtexts.h"

namespace kv::cad {

class TkxDXFBlock;
class TkxDXFMText;

class TkxMTextLayout {
 public:
  explicit TkxMTextLayout(TkxDXFConverter* AConverter);
  ~TkxMTextLayout();
  TkxMTextLayout(const TkxMTextLayout&) = delete;
  TkxMTextLayout& operator=(const TkxMTextLayout&) = delete;

  // Fills Target (cleared first) with the laid-out pieces of Source; true
  // when at least one piece is not blank.
  bool Parse(TkxDXFMText& ASource, TkxDXFBlock& ATarget);

  // x of a piece that follows tabs (0 without tabs).
  double TabPosition(const TkxDXFText& P) const;

  // Frame mode (tolerance frames): set before Parse; frame lines and
  // polylines go to FrameSegments, owned by the caller.
  std::vector<TkxDXFEntity*>* FrameSegments = nullptr;
  TkxColorCAD FrameColor;
  double FrameGap = 0;

  // State of the last Parse, open to tests.
  TkxDXFConverter* Converter = nullptr;
  TkxDXFMText* Source = nullptr;
  TkxDXFBlock* Target = nullptr;
  double WrapWidth = 0;
  std::array<double, 11> DefaultMetrics{};
  double LineWidth = 0;
  double PenX = 0;
  double LineY = 0;

 private:
  TkxMTextParser Parser;
  // The pieces in order while they are laid out; handed to the target at
  // the end.
  std::vector<TkxDXFText*> Pieces;
  std::vector<TkxDXFEntity*> Extra;  // diagonal bars
  // Extra space above a paragraph's first line.
  std::unordered_map<const TkxDXFText*, double> Advance;
  const TkxMTextPiece* LastParsed = nullptr;
  // The piece made for each parsed piece ("\$" goes back to one of them);
  // null once freed.
  std::vector<TkxDXFText*> ByParsed;
  std::size_t ParsedIndex = 0;  // the parsed piece being wrapped
  bool DiagonalBars = false;

  TkxDXFText* newPiece() const;
  void applyParsed(TkxDXFText& P, const TkxMTextPiece& S) const;
  TkxDXFText* copyPiece(const TkxDXFText& S) const;
  void loadPiece(TkxDXFText& P) const;
  double paragraphAdvance(const TkxMTextPiece& S, int32_t Breaks) const;
  void addStack(std::size_t& Index);
  void freePieces();

  // Wrapping after each plain piece.
  void wrapLine(std::size_t Index);
  void wrapCellLine(std::size_t Index);
  bool splitPiece(std::size_t K, double Available, bool MayMove, bool KeepLastOut);
  TkxDXFText* cutPiece(TkxDXFText& K, double Available);
  TkxDXFText* followingPiece(const TkxDXFText& S, const std::string& Text) const;
  void createPiece(TkxDXFText* P) const;
  void startLine(TkxDXFText& P) const;

  void layoutLines();
  void trimLineBlanks();
  void alignLines();
  void drawDiagonalBars();
  void buildFrames();
  std::size_t lineEnd(std::size_t Start) const;
  void placeX(std::size_t I, std::size_t Start, bool FrameMode, double GapA, double GapB);
};

// The metrics and layout record of a piece (both exist for every piece the
// layout made).
inline std::array<double, 11>& MTextPieceMetrics(const TkxDXFText& P) { return P.GetPieceInfo()->Metrics; }
inline TkxMTextPieceRecord& MTextPieceRecord(const TkxDXFText& P) { return P.GetPieceInfo()->Layout; }

}  // namespace kv::cad
