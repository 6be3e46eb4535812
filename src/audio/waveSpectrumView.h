#pragma once

#include <windows.h>

#include <memory>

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
