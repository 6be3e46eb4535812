#pragma once
// The analysis settings of a sound window's spectra, with the four
// analysis engines they drive: transform order, sensitivity, the frequency
// window of the linear axis and the view of the logarithmic one. Engine 0
// analyses what analyseFirst is given ("OUT" on the analyser panel),
// engine 1 what analyseSecond is given ("IN"); engines 2 and 3 take the
// shared settings only. Each engine's own switch (enabled) and gain
// (setInputLevel) belong to the panel.
//
// Threads: the analyse operations run on the device thread and allocate
// nothing; every setter, reset and copyFrom belong to the interface thread
// while no feed runs, except setBits, which a command may run between two
// blocks: it allocates nothing, as the engines hold the arrays of the
// largest order from their construction and reset makes the tables of
// every order.

#include <cstdint>

#include "suAudioFeed.h"
#include "waveFft.h"

class suAnalysisSet : public suAudioFeed {
public:
  static constexpr int kEngineCount = 4;
  static constexpr int kMinBits = 8;
  static constexpr int kMaxBits = 12;

  suAnalysisSet();
  ~suAnalysisSet() override;

  // state 2 and the field defaults; every engine's level base 100.0; then
  // updateWidth, setBits (10) and setSensitivity (0.0). False (logged) when
  // an engine cannot have its blocks.
  bool reset() override;
  // Engine 1 collects the samples; true when a block was analysed.
  bool analyseSecond(const double* samples, int count) override;
  // Engine 0 collects the samples; true when a block was analysed.
  bool analyseFirst(const double* samples, int count) override;
  // Every field but state, the engines through their own copy. False
  // (logged) when an engine cannot have its blocks.
  virtual bool copyFrom(const suAnalysisSet& other);
  // Held to 1.0 .. 9999.99 Hz; NaN gives 440. True.
  virtual bool setReferenceHz(double hz);
  // Held to -1 .. 1; NaN gives 0. True.
  virtual bool setPitch(double value);
  // Held to 0 .. 1 (NaN gives 0) and given to engines 1, 0, 2, 3; then
  // levelFactor = engine 0's level scale. True.
  virtual bool setSensitivity(double value);
  // Held to 8 .. 12 and given to every engine as its order. False (logged)
  // when an engine cannot have its blocks.
  virtual bool setBits(int n);
  // rangeWidth = the filter point of widthCode; then the start is moved
  // back so the window ends at maximumHz at the latest, never below 0. True.
  virtual bool updateWidth();
  // 0 Hz.
  virtual int minimumHz() const;
  // 20000 Hz.
  virtual int maximumHz() const;
  // rangeStart + rangeWidth, in Hz.
  virtual int rangeEnd() const;
  virtual int rangeStartHz() const;
  // Held to minimumHz .. maximumHz - rangeWidth; rangeTotal = maximumHz -
  // minimumHz. True.
  virtual bool setRangeStart(int hz);

  int32_t state;                    // 2 after reset; read by the feeding code; not copied
  waveSpectrum engines[kEngineCount];
  double sensitivity;               // 0 .. 1
  int32_t bits;                     // transform order 8 .. 12
  int32_t widthCode;                // 1 .. 8, a filter point (7 is 10000 Hz)
  int32_t rangeStart;               // Hz, the window's lower edge on the linear axis
  int32_t rangeWidth;               // Hz, from widthCode
  int32_t rangeTotal;               // Hz, maximumHz - minimumHz once a start was set
  uint8_t grid;                     // the grid is shown
  double referenceHz;               // the grid frequency, 1 .. 9999.99
  double pitch;                     // -1 .. 1
  uint8_t pitchOn;
  uint8_t logAxis;                  // logarithmic frequency axis
  double logPosition;               // octaves, the left edge of the logarithmic view
  double logOctaves;                // octaves across the logarithmic view
  double logLow;                    // log2 of Hz, the axis' lower limit
  double logHigh;                   // log2 of Hz, the axis' upper limit
  double levelFactor;               // engine 0's level scale
};
