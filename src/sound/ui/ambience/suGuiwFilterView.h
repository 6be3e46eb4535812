#pragma once

#include "qoCtrl.h"
#include "qoStr.h"

class suFilterStage;
class suTemperament;

// The frequency axis of a frequency graph: maps frequencies (linear, or
// logarithmic with a scrolled window of octaves; optionally transposed)
// and levels 0..1 to pixels of the control's area and back, and draws the
// graph's furniture onto the owner's surface: level lines, harmonics, the
// note grid, the frequency grid, the caption and the markers of the high-, low- and band-pass
// filters of up to three filter stages, which the owner's pointer events
// drag. Ranges that would divide by zero map every frequency to the left
// edge and the pixel-to-frequency mappings answer the lowest frequency.
// The stages are lent per call; the third stage is passed as the stage
// member of the object that holds it. Interface thread only.
class suGuiwFilterView : public qoCtrl {
public:
  // Marker numbers: stage base + 0 high-pass, + 1 low-pass, + 2 band-pass.
  static constexpr int kThirdStage = 1700;
  static constexpr int kInputStage = 1703;
  static constexpr int kOutputStage = 1706;
  static constexpr int kNoMarker = 0;

  suGuiwFilterView();
  ~suGuiwFilterView() override;

  // The minimum / 1000 is also the logarithmic axis' scroll (octaves).
  virtual bool setLinearRange(double minimum, double maximum);
  // Binary logarithms of Hz.
  virtual bool setLogBounds(double lower, double upper);
  virtual bool setLogWindow(double octaves);
  // lo = lower bound + scroll, hi = lo + window.
  virtual bool logView(double* lo, double* hi);
  // Factor 2^(semitones / 12).
  virtual bool setTranspose(double semitones);
  virtual bool valueToPoint(int* x, int* y, double frequency, double level);
  virtual int freqToX(double frequency);
  // y0 + h - trunc(h x level).
  virtual int levelToY(double level);
  // Transposition removed, limited to 1..20000.
  virtual double xToFreq(int x);
  virtual double xToFreqRaw(int x);
  // 1 - (y - y0) / h, limited to 0..1.
  virtual double yToLevel(int y);
  // Name "C".."B", the natural note's colour, the sharp flag; an empty
  // name, white and no sharp for a negative note.
  virtual bool noteInfo(int note, qoStr* name, COLORREF* colour, bool* sharp);
  virtual bool drawMarker(qoDraw* draw, int marker, double frequency, qoStr label,
                          COLORREF colour);
  // True (and grabbed := marker) when the point lies on the marker's box.
  virtual bool hitMarker(int x, int y, double frequency, int marker);
  virtual bool beginMarkerDrag();
  // Also forgets the grabbed marker.
  virtual bool endMarkerDrag();
  // The markers of the filters that are on; a null stage is skipped.
  virtual bool drawMarkers(qoDraw* draw, suFilterStage* third, suFilterStage* input,
                           suFilterStage* output);
  // Forgets the grabbed marker; the last hit in the order input, output,
  // third stage (high, low, band each) is grabbed. True on a hit.
  virtual bool hitMarkers(int x, int y, suFilterStage* third, suFilterStage* input,
                          suFilterStage* output);
  // The grabbed marker's filter takes xToFreq(x) and is applied; false
  // when none is grabbed or its stage is not given.
  virtual bool dragMarker(int x, suFilterStage* third, suFilterStage* input,
                          suFilterStage* output);
  virtual bool drawLevelLine(qoDraw* draw, double level, COLORREF colour);
  // Nothing for a fundamental of 0 or less. Harmonics that add no column
  // are jumped over, so a tiny fundamental ends as quickly; the top
  // frequency's line only inside the area.
  virtual bool drawHarmonics(qoDraw* draw, double fundamental, COLORREF colour);
  // Note frequencies from the tuning shifted by the adjustment in
  // semitones (suTemperament::shiftSemitones). False without a tuning.
  virtual bool drawNoteGrid(qoDraw* draw, const suTemperament* tuning, double adjustment);
  virtual bool drawCaption(qoDraw* draw, int x, int y);
  // Vertical lines at every multiple of step below 20000 Hz, the one at
  // 0 Hz solid and the others dashed 4 on 4 off, then a solid line at
  // 20000 Hz; each only where it falls inside the area. A step that is not
  // above 0 (or not a number) has no multiples to stop at: nothing is drawn.
  // Multiples landing on a column already drawn are jumped over.
  virtual bool drawFrequencyGrid(qoDraw* draw, double step, COLORREF colour);

  // The frequency under a pixel column before any limit; 1 for a control
  // without width.
  virtual double unlimitedFreq(int x);

  qoStr caption;
  bool logarithmic;       // false
  double linearMinimum;   // 0
  double linearMaximum;   // 44100
  double logLower;        // log2 10
  double logUpper;        // log2 10000
  double logWindow;       // 2 octaves
  double transposition;   // semitones; 0
  double factor;          // 1.0
  int32_t grabbed;        // kNoMarker
  bool dragging;          // false; kept for the owner
  COLORREF noteColours[7];
  // The colour set carries no filter-marker entries, so the view keeps its
  // own: half-size s, size d, caption and the three stages' colours.
  int32_t markerHalf;          // 4
  int32_t markerSize;          // 9
  COLORREF captionColour;      // 0xC8C8C8
  COLORREF inputColour;        // RGB(255, 160, 0)
  COLORREF outputColour;       // RGB(0, 200, 255)
  COLORREF thirdColour;        // RGB(160, 255, 0)
};
