#pragma once

#include <X11/Intrinsic.h>

#include <vector>

class Matrix;

// Draws matrices zoomed into drawing areas (geometry in MatrixGeometry.h) with five contexts
// made once at start-up: grid (black), set cell (stippled), clear cell (gray90), highlight
// (yellow on white) and background (gray90). Nothing is drawn into an unrealized widget.

// Makes the five contexts through widget (the top-level shell); the palette and the stipple
// must exist.
void CreateMatrixGCs(Widget widget);

// Draws the frame, the grid and every set cell; clears the window first when clear is non-zero.
// Clear cells are not painted.
void Draw(const Matrix& matrix, Widget widget, int zoom, int clear);

// Toggles bit (x, y) and paints its cell for the new value.
void ToggleAndDraw(Matrix& matrix, Widget widget, int zoom, int x, int y);

// Outlines the block of w by h cells whose lower left cell is (x, y).
void DrawHighlight(const Matrix& matrix, Widget widget, int zoom, int x, int y, int w, int h);

// Redraws that outline as grid and repaints the margins above and to the right of the grid.
void EraseHighlight(const Matrix& matrix, Widget widget, int zoom, int x, int y, int w, int h);

// A block of w by h cells whose lower left cell is (x, y).
struct CellBlock {
    int x;
    int y;
    int w;
    int h;
};

// The cells that reach into the part of the widget that can be seen, their grid lines included:
// columns firstColumn..lastColumn and rows firstRow..lastRow (row 0 at the bottom). False when no
// cell can be seen (or the widget is not realized).
struct SeenCellRange {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};
bool SeenMatrixCells(const Matrix& matrix, Widget widget, int zoom, SeenCellRange* range);

// DrawHighlight and EraseHighlight of many blocks at once (the margins once): only the outlines
// that reach into the part of the widget that can be seen are sent, in one request. What is not
// seen now is drawn by the redraw that exposing it brings.
void DrawHighlights(const Matrix& matrix, Widget widget, int zoom,
                    const std::vector<CellBlock>& blocks);
void EraseHighlights(const Matrix& matrix, Widget widget, int zoom,
                     const std::vector<CellBlock>& blocks);
