#pragma once
// One bitmap glyph: a grey-level pixel map (255 paper, 0 full ink) with the
// box of its visible part, the centre that drawing puts on the position and
// two anchors relative to that centre. Made by qoBmpData, which owns the
// pixels a loaded glyph points at.

#include "qoPoint.h"

class qoBitmap;

class qoBmpFont {
public:
  qoBmpFont();
  qoBmpFont(const qoBmpFont&) = delete;
  qoBmpFont& operator=(const qoBmpFont&) = delete;

  // Frees only a pixel block made by capture, never the set's block.
  virtual ~qoBmpFont();
  // The pixels become the red channel of source's top-left width x height
  // pixels (paper where the source is smaller). No memory: error 32, no
  // pixels, false.
  virtual bool capture(qoBitmap& source);
  // Distances from the centre of the map or of the box to its edges; for an
  // odd size the larger half is on the right or bottom.
  virtual int mapLeftExtent() const;
  virtual int mapRightExtent() const;
  virtual int mapTopExtent() const;
  virtual int mapBottomExtent() const;
  virtual int leftExtent() const;
  virtual int rightExtent() const;
  virtual int topExtent() const;
  virtual int bottomExtent() const;

  // Position of the first pixel byte within the set's pixel block.
  int pixelOffset;
  int attribute1;
  int attribute2;
  // width x height bytes, rows top down; not owned by a loaded glyph.
  unsigned char* pixels;
  int width;
  int height;
  int boxLeft;
  int boxTop;
  int boxWidth;
  int boxHeight;
  qoPoint anchor1;
  qoPoint anchor2;
  // boxLeft + boxWidth / 2, boxTop + boxHeight / 2.
  int centreX;
  int centreY;

private:
  unsigned char* captured_;
};
