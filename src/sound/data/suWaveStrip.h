#pragma once
// An off-screen scrolling waveform: each pixel column shows a vertical line
// from the minimum to the maximum of the samples it covers, on the fill
// colour, around a centre line. Like the spectrogram, the picture is a ring
// of `columns` positions (the owner makes them sample frames); position p
// lies in pixel column columnX(p); appends write from writePos on and
// wrap; paint puts the oldest position at the left once the ring is full.
//
// Threads: a render thread may append while the interface thread paints;
// every operation that draws or resizes takes the object's lock. Drawing
// writes the pixel memory directly (no GDI), so only resize, copyTo and
// paint touch GDI, all on the interface thread.

#include <windows.h>

#include "qoBitmap.h"
#include "qoLock.h"

class qoDraw;
class waveBuffer;
class waveRef;

class suWaveStrip {
public:
  // Frame, background and line colours from the sound windows' skin (the
  // dark style's dark shade, background and mark colours; the skin's
  // defaults when none is loaded), the fill colour the background
  // lightened by 30 per component; scale 1, 50 peak samples, an empty ring
  // and a 0 x 0 bitmap (resize before drawing).
  suWaveStrip();
  suWaveStrip(const suWaveStrip&) = delete;
  suWaveStrip& operator=(const suWaveStrip&) = delete;

  // count pixel columns from x in the fill colour, rows 0 .. height - 1;
  // false when x < 0, x + count exceeds the bitmap's width or height < 1.
  virtual bool fillColumns(qoBitmap& target, int x, int count, int height);
  // Vertical line in the line colour between y1 and y2 (either order,
  // clamped to the bitmap); false when x is outside the bitmap.
  virtual bool drawLine(qoBitmap& target, int x, int y1, int y2);
  // Draws sampleCount frames of the type code over the ring positions
  // firstPosition .. lastPosition: the pixel columns they cover are filled,
  // then each gets the line from the minimum to the maximum of its share of
  // the samples (scaled by scale around midY). The last sample of a column
  // is also the first of the next. False when the positions cover no
  // column.
  virtual bool drawPeaks(const void* samples, int sampleCount, int typeCode, int midY, int width,
                         int height, int firstPosition, int lastPosition);
  // Pixel column of a ring position: width x column / columns; 0 while the
  // ring has no positions.
  virtual int columnX(int column) const;

  virtual ~suWaveStrip();

  // The peak finder's sample-count parameter (about that many samples are
  // read per pixel column).
  virtual bool setPeakSamples(int n);
  // Ring position up to which the picture counts as filled.
  virtual bool setCursor(int n);
  virtual bool setColumns(int n);
  // Vertical zoom: 1 draws full scale at the top and bottom rows.
  virtual bool setScale(double s);
  // False when either size is below 1 or both equal the current size;
  // otherwise the bitmap is recreated at that size and cleared.
  virtual bool resize(int width, int height);
  // Pixel column of the cursor: the width once the cursor passes the ring,
  // 0 while the ring has no positions.
  virtual int cursorX() const;
  // The bitmap as it stands; false without a target.
  virtual bool copyTo(qoDraw* target, int x, int y);
  // Before the ring is full (cursor < columns): the bitmap, right of the
  // cursor in the background; once full: rotated so that position writePos
  // is at the left edge. False without a target.
  virtual bool paint(qoDraw* target, int x, int y);
  // Background, the centre line (row height / 2) in the line colour;
  // writePos 0.
  virtual bool clear();
  // Draws count frames of the ring from its cursor + offset (wrapping as
  // the ring wraps) over the positions from writePos on, then writePos =
  // (writePos + count) mod columns. False when count <= 0, the ring has no
  // positions, the bitmap no width or the source no frames.
  virtual bool appendFromBuffer(const waveRef& source, int offset, int count);
  // The same for the one contiguous run offset .. offset + count - 1 of a
  // buffer, cut at its ends (nothing wraps); writePos still moves by count.
  virtual bool appendFromReader(const waveBuffer& source, int offset, int count);

  qoLock lock;
  qoBitmap bitmap;
  COLORREF frameColour;
  COLORREF background;
  COLORREF fillColour;
  COLORREF lineColour;
  double scale;
  int peakSamples;
  int cursor;
  int columns;
  int writePos;

private:
  // One run of frames drawn from position p on: in one go, or in two
  // when it passes the ring's last position. The next free position.
  int drawRun(const void* samples, int frames, int typeCode, int p);
  bool fillPixels(int x, int count, COLORREF c);
};
