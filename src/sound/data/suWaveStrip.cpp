/*
 * Draws a running waveform into a bitmap used as a ring: a position maps to a pixel column in
 * proportion to the ring length, and new frames overwrite the oldest. An append picks the frames
 * that stay visible, drawRun splits them at the ring's end, and drawPeaks paints each pixel column
 * from the lowest and highest sample in its share. Appending needs a ring length from setColumns
 * and a bitmap from resize. The lock guards the bitmap and write position, and is taken again by
 * nested calls, so it must be re-entrant for one thread.
 */
#include "suWaveStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pcmKernels.h"
#include "qoColorSet.h"
#include "qoTextScan.h"
#include "qocGuiSkin.h"
#include "sampleType.h"
#include "suRingPaint.h"
#include "waveBuffer.h"
#include "waveRef.h"

namespace {

// Pixels are three bytes in blue, green, red order, which is why the loops below step px by 3.
void waveStripPut(unsigned char* px, COLORREF c) {
  px[0] = static_cast<unsigned char>(GetBValue(c));
  px[1] = static_cast<unsigned char>(GetGValue(c));
  px[2] = static_cast<unsigned char>(GetRValue(c));
}

// A pixel column of a ring position, in 64 bits: frames times pixels
// overflows 32 bits on long recordings.
int waveStripColumn(int width, int64_t position, int columns) {
  // An unset ring length would divide by zero, so every position then maps to column 0.
  if (columns <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(width) * position / columns);
}

// midY - trunc(v x scale x midY), held to a range an int keeps.
int waveStripRow(int midY, double v, double scale) {
  const double d = v * scale * midY;
  // A NaN fails to equal itself and goes to the middle row; converting it to int would be
  // undefined.
  if (!(d == d)) return midY;
  return midY - static_cast<int>(std::clamp(d, -1e9, 1e9));
}

}  // namespace

suWaveStrip::suWaveStrip()
    : frameColour(0),
      background(0),
      fillColour(0),
      lineColour(0),
      scale(1.0),
      peakSamples(50),
      cursor(0),
      columns(0),
      writePos(0) {
  qocGuiSkin* skin = qocGuiSkin::instance();
  qoColorSet defaults;
  // Without a skin the colours come from a default set, which lives only for this constructor, so
  // the values are copied out. The fill is derived from the background and must be set after it.
  const qoColorSet& style = skin ? skin->darkStyle : defaults;
  frameColour = style.fieldColour(qoColorSet::kSoundDarkShade);
  background = style.fieldColour(qoColorSet::kSoundBackground);
  lineColour = style.fieldColour(qoColorSet::kSoundMark);
  fillColour = static_cast<COLORREF>(colorAddClamped(background, 30));
}

suWaveStrip::~suWaveStrip() = default;

bool suWaveStrip::fillColumns(qoBitmap& target, int x, int count, int height) {
  qoLockHold hold(lock);
  // The sum is made in 64 bits so that a large count cannot wrap past the width test. Columns
  // partly outside are refused whole, while surplus height is cut.
  if (x < 0 || static_cast<int64_t>(x) + count > target.width() || height < 1 ||
      !target.pixels())
    return false;
  const int rows = std::min(height, target.height());
  for (int y = 0; y < rows; ++y) {
    unsigned char* px = target.pixelAddress(x, y);
    for (int i = 0; i < count; ++i, px += 3) waveStripPut(px, fillColour);
  }
  return true;
}

bool suWaveStrip::drawLine(qoBitmap& target, int x, int y1, int y2) {
  qoLockHold hold(lock);
  if (x < 0 || x >= target.width() || target.height() < 1 || !target.pixels()) return false;
  const int last = target.height() - 1;
  // Ends may come in either order and are held to the bitmap. With midY 50 and scale 1, a sample
  // of -1 gives row 100, which becomes 99 in a bitmap 100 high. Equal ends still paint one pixel.
  const int top = std::clamp(std::min(y1, y2), 0, last);
  const int bottom = std::clamp(std::max(y1, y2), 0, last);
  for (int y = top; y <= bottom; ++y) waveStripPut(target.pixelAddress(x, y), lineColour);
  return true;
}

bool suWaveStrip::drawPeaks(const void* samples, int sampleCount, int typeCode, int midY,
                            int width, int height, int firstPosition, int lastPosition) {
  qoLockHold hold(lock);
  if (columns <= 0) return false;
  const int x0 = waveStripColumn(width, firstPosition, columns);
  // A position wider than a pixel covers every pixel up to the next one's,
  // so the ring's last position reaches the right edge.
  const int x1 = std::max(waveStripColumn(width, lastPosition, columns),
                          waveStripColumn(width, int64_t(lastPosition) + 1, columns) - 1);
  // With width 300 and 100 positions, position 99 starts at 297 and reaches 299, so w is 3.
  const int w = x1 + 1 - x0;
  if (w < 1) return false;
  // The columns are filled first, which wipes the previous lap; without samples they stay as bare
  // fill.
  if (!fillColumns(bitmap, x0, w, height)) return true;
  const int frameBytes = sampleTypeFrameBytes(typeCode);
  if (!samples || sampleCount < 1 || frameBytes < 1) return true;
  const uint8_t* bytes = static_cast<const uint8_t*>(samples);
  int start = 0;
  for (int i = 0; i < w; ++i) {
    // Ten samples over five columns end at 1, 3, 5, 7 and 9. With fewer samples than columns the
    // quotient can fall below start, so the next line holds the range to at least one sample.
    int end = static_cast<int>(static_cast<int64_t>(sampleCount) * (i + 1) / w) - 1;
    end = std::min(std::max(end, start), sampleCount - 1);
    double high = 0.0, low = 0.0;
    pcmMinMax(high, low, bytes + static_cast<int64_t>(start) * frameBytes, end - start + 1,
              peakSamples, typeCode);
    drawLine(bitmap, x0 + i, waveStripRow(midY, low, scale), waveStripRow(midY, high, scale));
    // The next column starts on this one's last sample, so neighbouring lines share a value and
    // the trace has no gaps on steep slopes.
    start = end;
  }
  return true;
}

int suWaveStrip::columnX(int column) const {
  return waveStripColumn(bitmap.width(), column, columns);
}

bool suWaveStrip::setPeakSamples(int n) {
  peakSamples = n;
  return true;
}

bool suWaveStrip::setCursor(int n) {
  cursor = n;
  return true;
}

bool suWaveStrip::setColumns(int n) {
  qoLockHold hold(lock);
  columns = n;
  // A shorter ring can leave the write position past its end, so it restarts at 0. The pixels
  // already drawn are not rescaled.
  if (writePos >= columns || writePos < 0) writePos = 0;
  return true;
}

bool suWaveStrip::setScale(double s) {
  qoLockHold hold(lock);
  scale = s;
  return true;
}

bool suWaveStrip::resize(int width, int height) {
  if (width < 1 || height < 1) return false;
  qoLockHold hold(lock);
  // An unchanged size answers false and keeps the picture; a new size starts again from a cleared
  // bitmap and position 0.
  if (width == bitmap.width() && height == bitmap.height()) return false;
  if (!bitmap.create(width, height) || !bitmap.pixels()) return false;
  return clear();
}

int suWaveStrip::cursorX() const {
  if (columns <= 0) return 0;
  if (columns < cursor) return bitmap.width();
  return waveStripColumn(bitmap.width(), cursor, columns);
}

bool suWaveStrip::copyTo(qoDraw* target, int x, int y) {
  if (!target) return false;
  qoLockHold hold(lock);
  const bool ok = target->blitAll(x, y, &bitmap, 0, 100, 0);
  // GDI may batch the blit; flushing before the lock is released keeps it from running while
  // another thread writes the pixels directly.
  GdiFlush();
  return ok;
}

bool suWaveStrip::paint(qoDraw* target, int x, int y) {
  if (!target) return false;
  qoLockHold hold(lock);
  // A negative cursor is held at 0 before it becomes a pixel column.
  return suPaintRing(target, x, y, bitmap, cursor >= columns, columnX(std::max(cursor, 0)),
                     columnX(writePos), background);
}

bool suWaveStrip::fillPixels(int x, int count, COLORREF c) {
  const int x1 = std::min(x + count, bitmap.width());
  if (!bitmap.pixels() || x < 0 || x >= x1) return false;
  for (int y = 0; y < bitmap.height(); ++y) {
    unsigned char* px = bitmap.pixelAddress(x, y);
    for (int i = x; i < x1; ++i, px += 3) waveStripPut(px, c);
  }
  return true;
}

bool suWaveStrip::clear() {
  qoLockHold hold(lock);
  const int width = bitmap.width();
  const int height = bitmap.height();
  if (width > 0 && height > 0 && bitmap.pixels()) {
    fillPixels(0, width, background);
    // The centre line lies on height / 2, the row drawRun takes as midY, so a zero sample falls on
    // it.
    unsigned char* px = bitmap.pixelAddress(0, height / 2);
    for (int i = 0; i < width; ++i, px += 3) waveStripPut(px, lineColour);
  }
  writePos = 0;
  return true;
}

// Needs p inside the ring and no more frames than the ring holds; both appends see to that.
// Answers the position after the run. With 100 positions, p 90 and 30 frames, 10 go to 90..99, 20
// to 0..19, and the answer is 20.
int suWaveStrip::drawRun(const void* samples, int frames, int typeCode, int p) {
  const int midY = bitmap.height() / 2;
  const int width = bitmap.width();
  const int height = bitmap.height();
  // A run past the ring's last position: its head up to the end, its tail
  // from position 0, each with its own share of the frames.
  const int head = std::min(frames, columns - p);
  drawPeaks(samples, head, typeCode, midY, width, height, p, p + head - 1);
  if (frames == head) return (p + head) % columns;
  const int tail = frames - head;
  const uint8_t* rest =
      static_cast<const uint8_t*>(samples) + static_cast<int64_t>(head) * sampleTypeFrameBytes(typeCode);
  drawPeaks(rest, tail, typeCode, midY, width, height, 0, tail - 1);
  return tail % columns;
}

bool suWaveStrip::appendFromBuffer(const waveRef& source, int offset, int count) {
  if (count <= 0) return false;
  qoLockHold hold(lock);
  if (columns <= 0 || bitmap.width() <= 0 || source.frames < 1) return false;
  // More frames than the ring holds: only the last lap stays visible.
  int64_t from = offset;
  int p = writePos;
  int drawn = count;
  if (drawn > columns) {
    from += drawn - columns;
    // With 100 positions, write position 20 and count 250, the first 150 frames are skipped and
    // drawing starts at 70, where the full lap also ends.
    p = static_cast<int>((static_cast<int64_t>(p) + drawn - columns) % columns);
    drawn = columns;
  }
  // The chunk walk runs on a copy, since the source is const.
  waveRef walk;
  walk.copyFrom(source);
  const int32_t start = walk.wrapFromCursor(static_cast<int32_t>(from % walk.frames));
  int32_t chunk = 0;
  int done = 0;
  for (uint8_t* ptr = walk.beginChunks(start, drawn, chunk); ptr && done < drawn;
       ptr = walk.nextChunk(chunk)) {
    const int take = std::min(static_cast<int>(chunk), drawn - done);
    p = drawRun(ptr, take, walk.typeCode, p);
    done += take;
  }
  // Advances by the whole count, not by the frames drawn, so the ring keeps time even when the
  // chunks run out early.
  writePos = static_cast<int>((static_cast<int64_t>(writePos) + count) % columns);
  return true;
}

bool suWaveStrip::appendFromReader(const waveBuffer& source, int offset, int count) {
  if (count <= 0) return false;
  qoLockHold hold(lock);
  if (columns <= 0 || bitmap.width() <= 0) return false;
  // The run cut to the buffer; frames it lacks keep their positions empty.
  int64_t a = std::max<int64_t>(offset, 0);
  const int64_t b = std::min<int64_t>(static_cast<int64_t>(offset) + count, source.frameCount);
  if (!source.data || a >= b) return false;
  if (b - a > columns) a = b - columns;
  // Offset -10, count 30 and write position 5 give frames 0..19, drawn from position 15; the write
  // position still moves by 30.
  const int p = static_cast<int>((writePos + (a - offset)) % columns);
  drawRun(source.framePtr(static_cast<int32_t>(a)), static_cast<int>(b - a), source.typeCode, p);
  writePos = static_cast<int>((static_cast<int64_t>(writePos) + count) % columns);
  return true;
}
