#pragma once
// The table generator: turns the cells of a table into the entities of its
// block (a filled solid per cell with background fill, an MText per cell
// text and lines for the grid, with merged cells, invisible borders and
// equal neighbouring borders taken into account). Short-lived: made, run
// once, freed.
//
// Table coordinates: the insertion point is the top-left corner; X grows
// with the column widths to the right, Y falls with the row heights.

#include <cstdint>
#include <vector>

#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

class TkxAcadTableCell;
class TkxDXFAcadTable;
class TkxDXFBlock;
class TkxDXFConverter;
class TkxDXFEntity;
class TkxDXFMText;
class TkxDXFSolid;

class TkxAcadTableGenerator {
 public:
  // One grid segment: the border of Cell that it shows.
  struct TkxTableEdge {
    int32_t RunId = 0;  // > 0 drawn run, -1 invisible run, 0 hidden
    TkxAcadTableCell* Cell = nullptr;
    int32_t BorderIndex = 0;
    int32_t MergeDistance = 0;
  };

  TkxAcadTableGenerator(TkxDXFConverter* AConverter, TkxDXFAcadTable* ATable);
  ~TkxAcadTableGenerator();
  TkxAcadTableGenerator(const TkxAcadTableGenerator&) = delete;
  TkxAcadTableGenerator& operator=(const TkxAcadTableGenerator&) = delete;

  // The table's block filled anew; null when its block is not a generated
  // one (or no block can be made).
  TkxDXFBlock* Generate();
  // Appends the grid lines of one direction: axis 1 the horizontal lines,
  // axis 0 the vertical ones.
  void MakeGridLines(std::vector<TkxDXFEntity*>& Output, int32_t Axis);
  // The placed MText of a cell; Notify hands it to the converter's creation
  // event, Load loads it once more.
  TkxDXFMText* MakeCellText(TkxAcadTableCell& Cell, bool Notify, bool Load);
  TkxDXFSolid* MakeCellFill(const TkxAcadTableCell& Cell, const TFRect& Rect);

  // ---- the walk over the edge grid ----
  // Stores an edge at the current position of line Position[Axis].
  void AddEdge(int32_t Axis, TkxAcadTableCell* Cell, int32_t BorderIndex, int32_t MergeDistance);
  TkxTableEdge& GetEdge(int32_t Axis);
  // The cell at the current position, or one step back along Axis.
  TkxAcadTableCell* GetCellAt(int32_t Axis, bool Back);
  // Column width (axis 0) or row height (axis 1) at the current index.
  double GetSizeAt(int32_t Axis) const;

  // The edge grid of the last MakeGridLines: lines along the axis, each with
  // one edge per element of the other axis.
  const std::vector<std::vector<TkxTableEdge>>& GetEdgeGrid() const { return EdgeGrid; }

 private:
  TkxDXFAcadTable* Table;
  TkxDXFConverter* Converter;
  std::vector<std::vector<TkxTableEdge>> EdgeGrid;
  int32_t Position[2] = {0, 0};  // column, row
  int32_t RangeFirst[2] = {0, 0};
  int32_t RangeLast[2] = {-1, -1};
  int32_t Direction[2] = {1, -1};

  void fillEdgeGrid(int32_t Axis, int32_t First, int32_t Second);
  void markRuns();
  void makeLines(std::vector<TkxDXFEntity*>& Output, int32_t Axis);
};

// Installs the generator as the tables' block generator; also done when
// the program starts.
void InstallTableGeneratorHooks();

}  // namespace kv::cad
