#pragma once
// An off-screen scrolling spectrogram: one pixel column per analysed block
// of samples, frequency upwards, magnitude as a colour of a blue-to-red
// palette. The picture is a ring of `columns` positions (the owner makes
// them sample frames); position p lies in pixel column columnX(p). New
// positions are written from writePos on, wrapping at the ring's end, and
// paint copies the bitmap so that the oldest position stands at the left
// once the ring is full.
//
// Threads: a render thread may append while the interface thread paints;
// every operation that draws, resizes or changes what drawing reads takes
// the object's lock. Drawing writes the pixel memory directly (no GDI), so
// only resize and paint touch GDI, both on the interface thread.

#include <windows.h>

#include "qoBitmap.h"
#include "qoLock.h"
#include "waveFft.h"

class qoDraw;
class qoWinStatus;
class waveRef;

class suSonogram {
public:
  // Palette entries, from blue (0) to red (kLevels - 1).
  static const int kLevels = 2400;

  // Colour 0xFF0000, background the colour lightened by 40 per component,
  // gain 1, sensitivity 0.2, 44100 Hz, 0..20000 Hz; no transform order yet
  // (setOrder before drawing) and a 0 x 0 bitmap (resize before drawing).
  suSonogram();
  suSonogram(const suSonogram&) = delete;
  suSonogram& operator=(const suSonogram&) = delete;

  // Analyses the 2^order samples that end at offset (counted from the
  // reader's cursor, wrapping as the reader wraps) into pixel column x.
  // False (nothing drawn) without an order, a palette, a bitmap, with x
  // outside the bitmap, an empty reader or a sample type code outside 1..10.
  virtual bool renderColumn(int x, const waveRef& reader, int offset);
  // Renders pixel columns firstX .. firstX + count - 1, spreading sampleCount
  // samples from offset over them: column i shows the block that ends at
  // offset + trunc(sampleCount x (i + 1) / count). With a progress window,
  // its range is set to count first and it steps once per column. False
  // when count < 1 or a column fails.
  virtual bool renderRange(const waveRef& reader, int offset, int sampleCount, int firstX,
                           int count, qoWinStatus* progress);
  // Pixel column of a ring position: width x column / columns; 0 while the
  // ring has no positions.
  virtual int columnX(int column) const;

  // The sample converters of type codes 1..10: count values into out, one
  // per frame, stereo frames as the mean of their channels, times gain.
  // True.
  virtual bool convertU8Mono(double* out, const void* in, int count, double gain);
  virtual bool convert16Mono(double* out, const void* in, int count, double gain);
  virtual bool convert24Mono(double* out, const void* in, int count, double gain);
  virtual bool convertFloatMono(double* out, const void* in, int count, double gain);
  virtual bool convertDoubleMono(double* out, const void* in, int count, double gain);
  virtual bool convertU8Stereo(double* out, const void* in, int count, double gain);
  virtual bool convert16Stereo(double* out, const void* in, int count, double gain);
  virtual bool convert24Stereo(double* out, const void* in, int count, double gain);
  virtual bool convertFloatStereo(double* out, const void* in, int count, double gain);
  virtual bool convertDoubleStereo(double* out, const void* in, int count, double gain);

  // Also frees the palette and the magnitude block.
  virtual ~suSonogram();

  // Frames written so far and positions of the ring (set by the owner).
  virtual bool setWritten(int n);
  virtual bool setColumns(int n);
  // Builds the three 2400-entry ramps (any old ones freed first). True;
  // false (logged) when memory runs out.
  virtual bool buildPalette();
  virtual bool freePalette();
  // Frees the magnitude block, sets the transform's order and allocates
  // 2^order / 2 magnitudes. False (logged) for an order the transform
  // refuses or when memory runs out; nothing is drawn until an order holds.
  virtual bool setOrder(int order);
  virtual bool freeBlock();
  // Factor on every sample.
  virtual bool setGain(double g);
  // Divisor of the magnitude in the level formula; negative values spread
  // magnitudes over the palette, positive ones give level 0 throughout.
  virtual bool setSensitivity(double s);
  // Hz.
  virtual bool setSampleRate(double rate);
  // Hz shown from the bottom row to the top.
  virtual bool setRange(double low, double high);
  // False when either size is below 1 or both equal the current size;
  // otherwise the bitmap is recreated at that size and cleared.
  virtual bool resize(int width, int height);
  // Before the ring is full (written < columns): the bitmap as it stands,
  // right of the written part in the background; once full: rotated so that
  // position writePos is at the left edge. False without a target.
  virtual bool paint(qoDraw* target, int x, int y);
  // Background everywhere; writePos 0.
  virtual bool clear();
  // appendColumns over count doubles (type code 5 at sampleRate).
  virtual bool renderBuffer(const double* samples, int count, int offset, int n);
  // Draws n ring positions from writePos on (wrapping), position writePos +
  // j showing the block that ends at offset + j + 1 of the reader; then
  // advance(n). False when n <= 0, the ring has no positions or the bitmap
  // no width.
  virtual bool appendColumns(const waveRef& reader, int offset, int n);
  // writePos = (writePos + n) mod columns; false while columns < 1.
  virtual bool advance(int n);

  // The converter of a sample type code; false for a code outside 1..10.
  bool convert(int code, double* out, const void* in, int count, double gain);

  qoLock lock;
  qoBitmap bitmap;
  COLORREF colour;
  COLORREF background;
  waveFft fft;
  double* block;   // magnitudes of the bins of one column: fft.size / 2
  int blockCount;
  int written;
  int columns;
  int writePos;
  unsigned char* red;  // kLevels entries each
  unsigned char* green;
  unsigned char* blue;
  double gain;
  double sensitivity;
  double sampleRate;
  double lowHz;
  double highHz;

private:
  // Fills pixel columns from x to x + count - 1 (clipped) with a colour.
  bool fillPixelColumns(int x, int count, COLORREF c);
  // Draws positions first .. last (one run inside the ring) from the
  // reader, the run's first position showing the block ending at offset.
  bool drawRun(const waveRef& reader, int offset, int first, int last);
};
