#pragma once

// How a zoomed blit magnifies its source: every source pixel becomes an
// m x m cell, optionally with a dark gap and a grey grid over the cells.
struct qoZoomDesc {
  int magnification = 1;   // m, at least 1
  char grid = 0;           // 1: grid lines are drawn
  char cellGap = 0;        // 1 with m > 2: last column and row of each cell black
  int gridOffsetX = 0;     // in source pixels
  int gridOffsetY = 0;
  int gridSpacingX = 1;    // in source pixels, at least 1
  int gridSpacingY = 1;
};
