#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

// The spectrum analysis family: the transform, one set of display levels
// with its drawing, and the analysis that fills two such sets in turn.

// A radix-2 fast Fourier transform over re and im, in place, with a Hann
// window. All arrays are allocated, and the sine and cosine tables of the
// order found, when the order is set; the transform and the window allocate
// nothing. A smaller order keeps the larger arrays. The forward transform computes
// X[k] = sum of x[n] e^(+2 pi i kn / size); the inverse uses the conjugate
// and divides by size. Not copyable: copyOrder sizes another one alike.
class waveFft {
public:
  // Orders outside these limits are refused.
  static const int kMinOrder = 1;
  static const int kMaxOrder = 20;

  waveFft();
  virtual ~waveFft();
  waveFft(const waveFft&) = delete;
  waveFft& operator=(const waveFft&) = delete;

  virtual bool freeTables();
  // Reorders size elements of the array by bit-reversed index.
  virtual bool bitReverse(double* values);
  // Frees everything; order and size become 0.
  virtual bool release();
  virtual bool setOrderAgain(int n);
  virtual bool copyOrder(const waveFft& other);
  // Same order: nothing. One whose arrays would not fit those held releases
  // everything first; any other keeps the arrays (their capacity) and only
  // takes the order's tables, so an owner that made its largest order once
  // can change order where nothing may allocate, once the tables of the
  // order exist (prepareTables). False, with everything released, when
  // the arrays cannot be had; false and unchanged for an order outside the
  // limits.
  virtual bool setOrder(int n);
  // Makes the shared tables of the orders lo .. hi (held to the limits)
  // that do not exist yet. False without memory.
  static bool prepareTables(int lo, int hi);
  // Decimation in frequency over re and im together, then bit reversal.
  // False when no order is set.
  virtual bool transform(bool inverse, bool normalise);
  // re[i] *= 0.5 - 0.5 cos(2 pi i / size).
  virtual bool applyHannWindow();

  std::unique_ptr<double[]> re;
  std::unique_ptr<double[]> im;
  int order;  // log2 of size; 0 until an order is set
  int size;   // 2^order once allocated, else 0
  int capacity = 0;  // elements re, im and scratch hold
  // The tables of the order, shared by every transform of that order and
  // kept for the process (never written, never freed here); null until an
  // order is set.
  const double* sinFwd = nullptr;  // sin(2 pi i / size)
  const double* cosFwd = nullptr;
  const double* sinInv = nullptr;  // sin(-2 pi i / size)
  const double* cosInv = nullptr;
  std::unique_ptr<double[]> scratch;  // the bit reversal's copy
};

class qoDraw;

// One set of display levels (0 .. 1) of a spectrum, one per frequency bin
// k = 0 .. count - 1 at k x sampleRate / 2^order Hz, and its drawing as a
// polyline over a linear or a logarithmic frequency axis. The level array
// only grows; grown levels start at 0.0. Levels are written by the analysis
// (waveSpectrum) and read by the drawing; the spectrum hands a view to the
// drawing only once its levels are complete.
class waveSpectrumView {
public:
  waveSpectrumView();
  virtual ~waveSpectrumView();
  waveSpectrumView(const waveSpectrumView&) = delete;
  waveSpectrumView& operator=(const waveSpectrumView&) = delete;

  // count = 2^order / 2, growing the levels when count exceeds capacity.
  // False and unchanged for an order outside waveFft's limits or when the
  // levels cannot be had.
  virtual bool setOrder(int n);
  virtual bool release();
  virtual bool clear();
  // The other's rate and order (not its levels).
  virtual bool copyFrom(const waveSpectrumView& other);
  virtual double* levelsPtr() const;
  // Address of levels[count - 1]; null without levels.
  virtual double* lastLevelPtr() const;
  // Address of the level of bin trunc(2 x count x frequency / sampleRate);
  // null when the bin is negative or not below count - 1.
  virtual double* levelPtrAt(double frequency) const;
  // False and unchanged for a rate that is not above 0.
  virtual bool setSampleRate(double rate);
  // Interpolated between the two bins around the frequency; 0.0 below 0 Hz
  // and from the last bin on.
  virtual double levelAt(double frequency) const;
  // Called at the end of both drawings; does nothing here.
  virtual bool afterDraw();
  // One polyline point per pixel column of the w x h area at (x, y), the
  // column's frequency running linearly from fLo to fHi; from the column
  // where the frequency reaches the last bin, the line runs along the bottom.
  virtual bool drawLinear(qoDraw& draw, int x, int y, int w, int h, double fLo, double fHi,
                          COLORREF colour);
  // As drawLinear with column i at 2^(d + e x i / w) Hz: d is log2 of the
  // left edge's frequency, e the octaves across the width.
  virtual bool drawLog(qoDraw& draw, int x, int y, int w, int h, double d, double e,
                       COLORREF colour);

  double sampleRate;  // 44100.0 at construction
  int order;
  std::unique_ptr<double[]> levels;
  int count;
  int capacity;

private:
  // The polyline of both drawings; frequencyAt gives column i's frequency.
  template <class F>
  bool drawColumns(qoDraw& draw, int x, int y, int w, int h, COLORREF colour, F frequencyAt);
};

class waveBuffer;

// Spectrum analysis of a running stream or of a position in a wave. Frames
// of any sample type code (stereo as the mean of its channels, scaled by
// inputGain) are collected into blocks of 2^order frames; each full block is
// windowed, transformed and turned into levels 0 .. 1 of one view.
//
// Threads: the stream is fed on the device thread and drawn on the interface
// thread. The analysis writes only the view that is not current and stores
// the current pointer (atomically) once its levels are complete, so a
// drawing of current never meets a half-written set as long as it ends
// before the next block is full. Collecting and analysing allocate nothing;
// the order, rate and copy operations belong to the owner's thread while no
// feed runs.
class waveSpectrum {
public:
  waveSpectrum();
  virtual ~waveSpectrum();
  waveSpectrum(const waveSpectrum&) = delete;
  waveSpectrum& operator=(const waveSpectrum&) = delete;

  // viewB when current is viewA, else viewA.
  virtual waveSpectrumView* otherView();
  // Transforms the block into the other view, then makes it current.
  virtual bool analyse();
  // Writes count values converted as the feed converts them, from data (the
  // frame of index first) on, with 0.0 for every index outside
  // 0 .. total - 1; false for an unknown type code.
  virtual bool fillBlock(double* block, const void* data, int code, int count, int first,
                         int total) const;
  // setOrder of fft and both views, then restartInput.
  virtual bool applyOrder(int n);
  virtual bool releaseViews();
  // Zeroes fft's imaginary array, clears the other view and makes it current.
  virtual bool clear();
  // Flags, levels, order, the views' rate and order, gains and scales; then
  // viewA is current and the input restarts.
  virtual bool copyFrom(const waveSpectrum& other);
  // False and unchanged for an order outside waveFft's limits.
  virtual bool setOrder(int n);
  // clear, then the rate into both views; false for a rate not above 0.
  virtual bool setSampleRate(double rate);
  // Held to -1 .. 1; inputGain = 100^x.
  virtual bool setInputLevel(double x);
  // Held to 0 .. 1; levelScale = -(100^-y).
  virtual bool setSensitivity(double y);
  virtual bool restartInput();
  virtual bool addBuffer(const waveBuffer& buffer);
  // Collects n frames of the code, analysing each time the block is full;
  // true when at least one analysis ran. False for another code.
  virtual bool addTyped(const void* data, int code, int n);
  // Analyses the 2^order frames before the end frame; frames outside the
  // buffer count as 0.0. The stream's partly collected block is dropped.
  virtual bool analyseAt(const waveBuffer& buffer, int end);

  // Frames in a block: 2^order, 0 when the arrays could not be had.
  int blockSize() const { return fft.size; }

  bool enabled;        // true at construction; the analysis does not read it
  double inputLevel;   // -1 .. 1
  double sensitivity;  // 0 .. 1
  double levelBase;    // 100.0
  int order;           // 12 at construction
  waveFft fft;         // its re array is the collecting block
  waveSpectrumView viewA;
  waveSpectrumView viewB;
  std::atomic<waveSpectrumView*> current;  // the view last written
  double inputGain;                        // levelBase^inputLevel
  double levelScale;                       // -(levelBase^-sensitivity)
  double* writePos;                        // into fft.re
  int filled;                              // frames collected
};
