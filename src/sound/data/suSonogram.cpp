/*
 * Draws a spectrogram into a bitmap used as a ring of columns. appendColumns places new samples on
 * ring positions, drawRun turns a run of positions into pixel columns, and renderRange has
 * renderColumn transform the samples that end at each column's time and colour the magnitudes
 * through the palette. paint hands the bitmap and the ring position to suPaintRing. appendColumns
 * can draw only after setOrder, resize and setColumns have succeeded. Methods that hold the lock
 * call others that take it again, so the lock has to be re-entrant.
 */
#include "suSonogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "pcmKernels.h"
#include "qoGeometry.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suRingPaint.h"
#include "waveRef.h"

namespace {

// Level formula of one magnitude, 0 .. kLevels - 1. A zero sensitivity
// (m / 0 is infinite or NaN) and NaN samples land on 0, never on an
// undefined conversion.
int spectrogramLevel(double m, double sensitivity) {
  const double v = (suSonogram::kLevels - 1) * (1.0 - std::pow(10.0, m / sensitivity));
  if (!(v > 0.0)) return 0;
  if (v >= suSonogram::kLevels - 1) return suSonogram::kLevels - 1;
  return static_cast<int>(v);
}

}  // namespace

suSonogram::suSonogram()
    : colour(0xFF0000),
      background(static_cast<COLORREF>(colorAddClamped(0xFF0000, 40))),
      block(nullptr),
      blockCount(0),
      written(0),
      columns(0),
      writePos(0),
      red(nullptr),
      green(nullptr),
      blue(nullptr),
      gain(1.0),
      sensitivity(0.2),
      sampleRate(44100.0),
      lowHz(0.0),
      highHz(20000.0) {
  // buildPalette starts by deleting the old tables, so the three pointers must already be null
  // here.
  buildPalette();
}

suSonogram::~suSonogram() {
  // The palette and the block are this object's own: freeing them here
  // keeps an owner that forgets freePalette and freeBlock from leaking them.
  freePalette();
  freeBlock();
}

// The codes are those of waveRef's typeCode: 1 to 5 are mono, 6 to 10 the same sample formats in
// stereo. renderColumn turns away other codes beforehand, as it ignores this result.
bool suSonogram::convert(int code, double* out, const void* in, int count, double g) {
  switch (code) {
    case 1: return convertU8Mono(out, in, count, g);
    case 2: return convert16Mono(out, in, count, g);
    case 3: return convert24Mono(out, in, count, g);
    case 4: return convertFloatMono(out, in, count, g);
    case 5: return convertDoubleMono(out, in, count, g);
    case 6: return convertU8Stereo(out, in, count, g);
    case 7: return convert16Stereo(out, in, count, g);
    case 8: return convert24Stereo(out, in, count, g);
    case 9: return convertFloatStereo(out, in, count, g);
    case 10: return convertDoubleStereo(out, in, count, g);
    default: return false;
  }
}

namespace {

// The toolkit's mono conversion (8-bit (b - 128) / 127, 16-bit / 32767,
// 24-bit as the top of a 32-bit value / 2147483647, stereo as the mean of
// the channels), then the gain.
bool spectrogramConvert(int code, double* out, const void* in, int count, double g) {
  if (count <= 0) return true;
  pcmToMonoBlock(in, out, count, code);
  if (g != 1.0)
    for (int i = 0; i < count; ++i) out[i] *= g;
  return true;
}

}  // namespace

bool suSonogram::convertU8Mono(double* out, const void* in, int count, double g) {
  return spectrogramConvert(1, out, in, count, g);
}
bool suSonogram::convert16Mono(double* out, const void* in, int count, double g) {
  return spectrogramConvert(2, out, in, count, g);
}
bool suSonogram::convert24Mono(double* out, const void* in, int count, double g) {
  return spectrogramConvert(3, out, in, count, g);
}
bool suSonogram::convertFloatMono(double* out, const void* in, int count, double g) {
  return spectrogramConvert(4, out, in, count, g);
}
bool suSonogram::convertDoubleMono(double* out, const void* in, int count, double g) {
  return spectrogramConvert(5, out, in, count, g);
}
bool suSonogram::convertU8Stereo(double* out, const void* in, int count, double g) {
  return spectrogramConvert(6, out, in, count, g);
}
bool suSonogram::convert16Stereo(double* out, const void* in, int count, double g) {
  return spectrogramConvert(7, out, in, count, g);
}
bool suSonogram::convert24Stereo(double* out, const void* in, int count, double g) {
  return spectrogramConvert(8, out, in, count, g);
}
bool suSonogram::convertFloatStereo(double* out, const void* in, int count, double g) {
  return spectrogramConvert(9, out, in, count, g);
}
bool suSonogram::convertDoubleStereo(double* out, const void* in, int count, double g) {
  return spectrogramConvert(10, out, in, count, g);
}

bool suSonogram::renderColumn(int x, const waveRef& reader, int offset) {
  qoLockHold hold(lock);
  const int n = fft.size;
  const int width = bitmap.width();
  const int height = bitmap.height();
  // block is null until setOrder succeeds, and red is null when the palette could not be built;
  // testing red alone is enough because buildPalette keeps all three tables or none.
  if (n < 2 || !block || !red || !bitmap.pixels() || x < 0 || x >= width || height < 1 ||
      reader.frames < 1 || reader.typeCode < 1 || reader.typeCode > 10)
    return false;
  // Written as a negation so that NaN is refused too; setSampleRate stores whatever it is given.
  if (!(sampleRate > 0.0)) {
    traceLog("E:%s:%d\n", "suSonogram", __LINE__);
    return false;
  }

  // The block of n samples ending at offset, through the reader's chunks.
  waveRef walk;
  walk.copyFrom(reader);
  // Widened before subtracting so that an offset near the int limit cannot overflow. The remainder
  // keeps the sign: offset 100, n 1024 and 1000 frames give -924, which wrapFromCursor receives as
  // it is.
  const int64_t back = (static_cast<int64_t>(offset) - n) % walk.frames;
  const int32_t start = walk.wrapFromCursor(static_cast<int32_t>(back));
  int filled = 0;
  int32_t chunk = 0;
  for (uint8_t* p = walk.beginChunks(start, n, chunk); p && filled < n;
       p = walk.nextChunk(chunk)) {
    // The last chunk may hold more than is still needed; the limit keeps the write inside the n
    // entries of fft.re.
    const int take = std::min(static_cast<int>(chunk), n - filled);
    convert(walk.typeCode, fft.re.get() + filled, p, take, gain);
    filled += take;
  }
  // Both arrays still hold the previous transform's output. The tail is silenced if the chunks ran
  // out early, and the imaginary part is zeroed because the samples are real.
  std::fill(fft.re.get() + filled, fft.re.get() + n, 0.0);
  std::fill(fft.im.get(), fft.im.get() + n, 0.0);
  fft.applyHannWindow();
  fft.transform(false, false);

  const int half = n / 2;
  // Real input gives a spectrum whose upper half mirrors the lower, so the first n / 2 magnitudes
  // are enough.
  for (int b = 0; b < half && b < blockCount; ++b) block[b] = std::hypot(fft.re[b], fft.im[b]);

  // Bins of the range; a range past half the transform is shifted down to
  // end there, one below 0 Hz starts at bin 0.
  const double countD = std::trunc(n * (highHz - lowHz) / sampleRate);
  // With n = 1024, 44100 Hz and a range of 0 to 20000 Hz, countD is 464 and firstD is 0.
  const double firstD = std::trunc(n * lowHz / sampleRate);
  if (!std::isfinite(countD) || !std::isfinite(firstD)) return false;
  // The clamp keeps the conversion defined and leaves room for binCount * i in 64 bits below.
  const int64_t binCount = static_cast<int64_t>(std::clamp(countD, -1e9, 1e9));
  int64_t firstBin = static_cast<int64_t>(std::clamp(firstD, -1e9, 1e9));
  // With n = 1024 at 44100 Hz, 10000 to 30000 Hz gives first bin 232 and 464 bins; 696 passes half
  // = 512, so the first bin becomes 48.
  if (firstBin + binCount >= half) firstBin = half - binCount;
  if (firstBin < 0) firstBin = 0;
  const int64_t lastBin = std::min<int64_t>(binCount, half);

  // One row high: the row mapping has no span (rows = 0), so nothing is
  // drawn rather than dividing by it.
  const int rows = height - 1;
  if (rows < 1) return true;
  for (int i = 0; i <= rows; ++i) {
    // i = 0 is the bitmap's last row and shows the lowest bin; for 464 bins and rows = 199, i =
    // 100 takes k = 233. A row whose k falls outside the bins keeps its old pixels.
    const int64_t k = binCount * i / rows;
    if (k < 0 || k >= lastBin || firstBin + k >= half) continue;
    const int level = spectrogramLevel(block[firstBin + k], sensitivity);
    unsigned char* px = bitmap.pixelAddress(x, height - 1 - i);
    px[0] = blue[level];
    px[1] = green[level];
    px[2] = red[level];
  }
  return true;
}

bool suSonogram::renderRange(const waveRef& reader, int offset, int sampleCount, int firstX,
                                int count, qoWinStatus* progress) {
  if (count < 1) return false;
  // Held across the whole loop so that no other thread can resize the bitmap or replace the tables
  // between two columns.
  qoLockHold hold(lock);
  if (progress) progress->setRange(count);
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    // Each column ends at its share of the samples: offset 1000 with 300 samples over 3 columns
    // gives ends at 1100, 1200 and 1300.
    const int64_t end = offset + static_cast<int64_t>(sampleCount) * (i + 1) / count;
    // A failed column does not stop the rest; it only makes the final answer false.
    if (!renderColumn(firstX + i, reader, static_cast<int>(end))) ok = false;
    if (progress) progress->step();
  }
  return ok;
}

int suSonogram::columnX(int column) const {
  if (columns <= 0) return 0;
  // Column 3 of 400 on a bitmap 800 wide starts at x = 6. Passing columns itself gives the width,
  // which drawRun relies on for the right edge.
  return static_cast<int>(static_cast<int64_t>(bitmap.width()) * column / columns);
}

bool suSonogram::setWritten(int n) {
  // paint compares this with columns to tell whether the ring is full. Neither advance nor clear
  // changes it, so the caller must keep it current.
  written = n;
  return true;
}

bool suSonogram::setColumns(int n) {
  qoLockHold hold(lock);
  columns = n;
  // appendColumns counts the places left up to the ring's end from writePos, so it must stay
  // within 0 to columns - 1.
  if (writePos >= columns || writePos < 0) writePos = 0;
  return true;
}

bool suSonogram::buildPalette() {
  qoLockHold hold(lock);
  freePalette();
  red = new (std::nothrow) unsigned char[kLevels];
  green = new (std::nothrow) unsigned char[kLevels];
  blue = new (std::nothrow) unsigned char[kLevels];
  if (!red || !green || !blue) {
    // Deletes whichever tables were obtained, so a partial palette never remains.
    freePalette();
    traceLog("E:%s:%d\n", "suSonogram", __LINE__);
    return false;
  }
  for (int i = 0; i < kLevels; ++i) {
    // The hue falls evenly from 240 at level 0 to 0 at the top level.
    const double hue = 240.0 - i * 240.0 / (kLevels - 1);
    double r = 0.0, g = 0.0, b = 0.0;
    hslToRgb(&r, &g, &b, hue, 1.0, 0.0);
    // Clamped first, since a value outside 0 to 1 would not fit the byte.
    red[i] = static_cast<unsigned char>(std::clamp(r, 0.0, 1.0) * 255.0);
    green[i] = static_cast<unsigned char>(std::clamp(g, 0.0, 1.0) * 255.0);
    blue[i] = static_cast<unsigned char>(std::clamp(b, 0.0, 1.0) * 255.0);
  }
  return true;
}

bool suSonogram::freePalette() {
  qoLockHold hold(lock);
  delete[] red;
  delete[] green;
  delete[] blue;
  // Nulled so that a second call, such as the destructor's after an owner's, deletes nothing
  // twice.
  red = green = blue = nullptr;
  return true;
}

bool suSonogram::setOrder(int order) {
  qoLockHold hold(lock);
  // Freed before the transform changes size: if a later step fails, block stays null and
  // renderColumn refuses to draw.
  freeBlock();
  if (!fft.setOrder(order) || fft.size < 2) {
    traceLog("E:%s:%d\n", "suSonogram", __LINE__);
    return false;
  }
  block = new (std::nothrow) double[fft.size / 2]();
  if (!block) {
    traceLog("E:%s:%d\n", "suSonogram", __LINE__);
    return false;
  }
  blockCount = fft.size / 2;
  return true;
}

bool suSonogram::freeBlock() {
  qoLockHold hold(lock);
  delete[] block;
  block = nullptr;
  blockCount = 0;
  return true;
}

bool suSonogram::setGain(double g) {
  qoLockHold hold(lock);
  gain = g;
  return true;
}

bool suSonogram::setSensitivity(double s) {
  qoLockHold hold(lock);
  sensitivity = s;
  return true;
}

bool suSonogram::setSampleRate(double rate) {
  qoLockHold hold(lock);
  sampleRate = rate;
  return true;
}

bool suSonogram::setRange(double low, double high) {
  qoLockHold hold(lock);
  lowHz = low;
  highHz = high;
  return true;
}

bool suSonogram::resize(int width, int height) {
  if (width < 1 || height < 1) return false;
  qoLockHold hold(lock);
  // False here also means an unchanged size: the picture and writePos are then kept.
  if (width == bitmap.width() && height == bitmap.height()) return false;
  if (!bitmap.create(width, height) || !bitmap.pixels()) {
    traceLog("E:%s:%d\n", "suSonogram", __LINE__);
    return false;
  }
  // A new width moves every column's x, so the ring starts over on plain background.
  return clear();
}

bool suSonogram::fillPixelColumns(int x, int count, COLORREF c) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  // Clipped to the bitmap on both sides; a span that lies wholly outside answers false.
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + count, width);
  if (!bitmap.pixels() || x0 >= x1) return false;
  for (int y = 0; y < height; ++y) {
    unsigned char* px = bitmap.pixelAddress(x0, y);
    for (int i = x0; i < x1; ++i, px += 3) {
      // Pixels are stored blue first, while a COLORREF has red in its lowest byte.
      px[0] = static_cast<unsigned char>(GetBValue(c));
      px[1] = static_cast<unsigned char>(GetGValue(c));
      px[2] = static_cast<unsigned char>(GetRValue(c));
    }
  }
  return true;
}

bool suSonogram::paint(qoDraw* target, int x, int y) {
  if (!target) return false;
  qoLockHold hold(lock);
  return suPaintRing(target, x, y, bitmap, written >= columns, columnX(std::max(written, 0)),
                     columnX(writePos), background);
}

bool suSonogram::clear() {
  qoLockHold hold(lock);
  fillPixelColumns(0, bitmap.width(), background);
  writePos = 0;
  return true;
}

bool suSonogram::renderBuffer(const double* samples, int count, int offset, int n) {
  // Type code 5 is mono doubles, as in convert. The const_cast only suits the constructor's
  // parameter; drawing just reads the samples.
  waveRef reader(const_cast<double*>(samples), count, sampleRate, 5);
  return appendColumns(reader, offset, n);
}

bool suSonogram::drawRun(const waveRef& reader, int offset, int first, int last) {
  const int x0 = columnX(first);
  // A position wider than a pixel covers every pixel up to the next one's.
  const int x1 = std::max(columnX(last), columnX(last + 1) - 1);
  // One ring position stands for one sample, so the run's length is also its sample count. With
  // 400 positions on 800 pixels, positions 3 to 4 cover x = 6 to 9. With 800 positions on 400
  // pixels, position 2 alone gives x = 1, where the max above keeps x1 from falling to 0.
  return renderRange(reader, offset, last - first + 1, x0, x1 + 1 - x0, nullptr);
}

bool suSonogram::appendColumns(const waveRef& reader, int offset, int n) {
  if (n <= 0) return false;
  qoLockHold hold(lock);
  if (columns <= 0 || bitmap.width() <= 0) return false;
  // More positions than the ring holds: only the last lap stays visible.
  int p = writePos;
  int count = n;
  int64_t from = offset;
  // With 100 positions, writePos 90 and n = 250, the first 150 samples are skipped and p becomes
  // 40. The runs are then 40 to 99 and 0 to 39, and advance leaves writePos at 40 as well.
  if (count > columns) {
    const int skip = count - columns;
    from += skip;
    p = static_cast<int>((static_cast<int64_t>(p) + skip) % columns);
    count = columns;
  }
  const int firstRun = std::min(count, columns - p);
  bool ok = drawRun(reader, static_cast<int>(from), p, p + firstRun - 1);
  if (count > firstRun &&
      !drawRun(reader, static_cast<int>(from + firstRun), 0, count - firstRun - 1))
    ok = false;
  // Moves by the full n, even after a failed run, so that the ring keeps step with the samples.
  advance(n);
  return ok;
}

bool suSonogram::advance(int n) {
  qoLockHold hold(lock);
  if (columns < 1) return false;
  const int64_t next = (static_cast<int64_t>(writePos) + n) % columns;
  // The remainder is negative when n steps back past 0: from 5 by -8 in 100 columns gives -3,
  // stored as 97.
  writePos = static_cast<int>(next < 0 ? next + columns : next);
  return true;
}
