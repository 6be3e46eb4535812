/*
 * Maps frequencies to pixel columns and levels to pixel rows inside rect, and draws grids,
 * harmonics, notes and filter markers on that scale. Drawing and hit testing go through freqToX,
 * whose result depends on the linear or logarithmic range and the transposition factor;
 * unlimitedFreq goes the other way for pointer positions and for skipping grid steps. A marker
 * drag runs hitMarkers, beginMarkerDrag, dragMarker for each move, then endMarkerDrag. The grabbed
 * marker number links these calls, and the filter stages are passed in each time rather than kept.
 */
#include "suGuiwFilterView.h"

#include <cmath>

#include "qoDraw.h"
#include "qoTrace.h"
#include "suFilterStage.h"
#include "suTemperament.h"

namespace {
// Upper limit for frequencies read from a pixel, and the frequency at which the harmonic and grid
// loops stop with a closing line.
const double kFilterViewTopHz = 20000.0;

// trunc toward zero of a pixel offset; anything not finite gives 0, so a
// degenerate mapping lands on the left edge.
int filterViewTrunc(double v) {
  // Both limits keep the cast defined, since converting a double outside the int range is
  // undefined. They also leave headroom for adding the rectangle's origin.
  if (!std::isfinite(v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return (int)v;
}

struct FilterViewMarkerDesc {
  int number;
  const char* label;
};

// Each group of three must stay in the order high, low, band, because drawMarkers and dragMarker
// take the filter from the remainder by three. Counted from the first number 1700, 1707 gives 7 %
// 3 = 1, the low-pass.
const FilterViewMarkerDesc kFilterViewMarkers[9] = {
    {1700, "TR-HPF"}, {1701, "TR-LPF"},  {1702, "TR-BPF"},  {1703, "IN-HPF"}, {1704, "IN-LPF"},
    {1705, "IN-BPF"}, {1706, "OUT-HPF"}, {1707, "OUT-LPF"}, {1708, "OUT-BPF"}};

// The stage of a marker number among the three given, or null.
suFilterStage* filterViewStageOf(int marker, suFilterStage* third, suFilterStage* input,
                                 suFilterStage* output) {
  // The range tests accept a stage's base number as well as its single filters, which is how
  // hitMarkers looks a stage up.
  if (marker >= suGuiwFilterView::kThirdStage && marker < suGuiwFilterView::kInputStage)
    return third;
  if (marker >= suGuiwFilterView::kInputStage && marker < suGuiwFilterView::kOutputStage)
    return input;
  if (marker >= suGuiwFilterView::kOutputStage && marker < suGuiwFilterView::kOutputStage + 3)
    return output;
  return nullptr;
}

// Whether the filter (0 high, 1 low, 2 band) of the stage is on, and its
// frequency.
bool filterViewFilter(const suFilterStage* stage, int filter, double* hz) {
  // The frequency is written even when the filter is off, so callers must test the result before
  // using it.
  switch (filter) {
    case 0:
      *hz = stage->highPassCutoff();
      return stage->highPassOn;
    case 1:
      *hz = stage->lowPassCutoff();
      return stage->lowPassOn;
    default:
      *hz = stage->bandPassCentre();
      return stage->bandPassOn;
  }
}
}  // namespace

// Starts linear over 0 to 44100 Hz. The log bounds are in octaves, as log2 of Hz, so the log view
// starts at 10 Hz and spans two octaves. markerSize has to stay 2 * markerHalf + 1, or the drawn
// box and the area tested by hitMarker differ.
suGuiwFilterView::suGuiwFilterView()
    : logarithmic(false),
      linearMinimum(0.0),
      linearMaximum(44100.0),
      logLower(std::log2(10.0)),
      logUpper(std::log2(10000.0)),
      logWindow(2.0),
      transposition(0.0),
      factor(1.0),
      grabbed(kNoMarker),
      dragging(false),
      markerHalf(4),
      markerSize(9),
      captionColour(RGB(200, 200, 200)),
      inputColour(RGB(255, 160, 0)),
      outputColour(RGB(0, 200, 255)),
      thirdColour(RGB(160, 255, 0)) {
  // Indexed by natural note, C to B, as noteInfo looks them up; a sharp shares the entry of the
  // natural below it.
  noteColours[0] = RGB(255, 0, 0);
  noteColours[1] = RGB(255, 128, 0);
  noteColours[2] = RGB(255, 255, 0);
  noteColours[3] = RGB(0, 255, 0);
  noteColours[4] = RGB(0, 255, 255);
  noteColours[5] = RGB(0, 128, 255);
  noteColours[6] = RGB(255, 128, 255);
}

suGuiwFilterView::~suGuiwFilterView() {}

// The minimum also matters in logarithmic mode, where logView uses it as a scroll offset.
bool suGuiwFilterView::setLinearRange(double minimum, double maximum) {
  linearMinimum = minimum;
  linearMaximum = maximum;
  return true;
}

bool suGuiwFilterView::setLogBounds(double lower, double upper) {
  logLower = lower;
  logUpper = upper;
  return true;
}

bool suGuiwFilterView::setLogWindow(double octaves) {
  logWindow = octaves;
  return true;
}

bool suGuiwFilterView::logView(double* lo, double* hi) {
  // In logarithmic mode 1000 units of linearMinimum scroll by one octave. With the lower bound at
  // log2(10), a minimum of 1000 and a window of 2, the view runs from 20 to 80 Hz.
  double low = logLower + linearMinimum / 1000.0;
  if (lo) *lo = low;
  if (hi) *hi = low + logWindow;
  return true;
}

bool suGuiwFilterView::setTranspose(double semitones) {
  transposition = semitones;
  // Twelve semitones give a factor of 2, so 440 Hz is then drawn where 880 Hz would be. factor
  // must change together with transposition, as the mappings read only factor.
  factor = std::pow(2.0, semitones / 12.0);
  return true;
}

bool suGuiwFilterView::valueToPoint(int* x, int* y, double frequency, double level) {
  if (x) *x = freqToX(frequency);
  if (y) *y = levelToY(level);
  return true;
}

// Columns outside the area are returned as they are, and callers do the clipping. Linear example:
// width 441 over 0 to 44100 Hz puts 1000 Hz at rect.x + 10. An empty width or span gives the left
// edge instead of a division by zero.
int suGuiwFilterView::freqToX(double frequency) {
  int x0 = rect.x;
  int w = rect.width;
  if (w <= 0) return x0;
  double f = frequency * factor;
  if (!logarithmic) {
    double span = linearMaximum - linearMinimum;
    if (span == 0.0) return x0;
    return x0 + filterViewTrunc(w * (f - linearMinimum) / span);
  }
  double lo = 0.0;
  double hi = 0.0;
  logView(&lo, &hi);
  // Zero, negative and NaN frequencies have no usable logarithm and go to the left edge.
  if (hi - lo == 0.0 || !(f > 0.0)) return x0;
  return x0 + filterViewTrunc((std::log2(f) - lo) * w / (hi - lo));
}

int suGuiwFilterView::levelToY(double level) {
  // Rows grow downwards, so level 1 is the top: with a height of 100, level 0.25 gives rect.y +
  // 75, which yToLevel turns back into 0.25.
  return rect.y + rect.height - filterViewTrunc(rect.height * level);
}

namespace {
// 1 .. 20000 Hz; NaN lands on 1.
double filterViewLimit(double f) {
  if (!(f >= 1.0)) return 1.0;
  if (f > kFilterViewTopHz) return kFilterViewTopHz;
  return f;
}
}  // namespace

// Divides the transposition out again, so the result can be stored as a filter frequency;
// xToFreqRaw gives the frequency on the transposed scale.
double suGuiwFilterView::xToFreq(int x) { return filterViewLimit(unlimitedFreq(x) / factor); }

double suGuiwFilterView::xToFreqRaw(int x) { return filterViewLimit(unlimitedFreq(x)); }

// Inverse of freqToX without the factor and without the 1 to 20000 Hz limit. The loops that skip
// grid steps need it unlimited: a floor of 1 Hz could jump over lines on columns that lie below 1
// Hz.
double suGuiwFilterView::unlimitedFreq(int x) {
  int w = rect.width;
  if (w <= 0) return 1.0;
  if (!logarithmic) {
    return (double)(x - rect.x) * (linearMaximum - linearMinimum) / w + linearMinimum;
  }
  double lo = 0.0;
  double hi = 0.0;
  logView(&lo, &hi);
  return std::pow(2.0, lo + (hi - lo) * (x - rect.x) / w);
}

double suGuiwFilterView::yToLevel(int y) {
  if (rect.height <= 0) return 0.0;
  double level = 1.0 - (double)(y - rect.y) / rect.height;
  if (level < 0.0) return 0.0;
  if (level > 1.0) return 1.0;
  return level;
}

bool suGuiwFilterView::noteInfo(int note, qoStr* name, COLORREF* colour, bool* sharp) {
  // Pitch class -> natural note index (C D E F G A B) and sharp flag.
  static const int kNatural[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  static const bool kSharp[12] = {false, true, false, true, false, false,
                                  true,  false, true, false, true, false};
  static const char* const kNames[7] = {"C", "D", "E", "F", "G", "A", "B"};
  int pitch = note % 12;
  // The remainder takes the sign of the note, so -1 gives -1, which would index before the tables.
  // Note 61 gives 1: the name "C" with the sharp flag set.
  if (pitch < 0) {
    if (name) *name = "";
    if (colour) *colour = RGB(255, 255, 255);
    if (sharp) *sharp = false;
    return true;
  }
  if (name) *name = kNames[kNatural[pitch]];
  if (colour) *colour = noteColours[kNatural[pitch]];
  if (sharp) *sharp = kSharp[pitch];
  return true;
}

bool suGuiwFilterView::drawMarker(qoDraw* draw, int marker, double frequency, qoStr label,
                                  COLORREF colour) {
  if (!draw) return false;
  int px = freqToX(frequency);
  int y0 = rect.y;
  int s = markerHalf;
  if (marker == grabbed) {
    draw->fillBox(px - s, y0 + 1, markerSize, markerSize, colour, 0);
  } else {
    draw->rectangle(px - s, y0 + 1, markerSize, markerSize, colour);
  }
  // First row under the box, which fills y0 + 1 to y0 + 9 at the default size. The dashed line
  // starts below the text so that it does not cross it.
  int labelY = y0 + 2 * s + 2;
  draw->textAnchored(px, labelY, label, colour, 4, 0);
  int below = labelY + draw->textSize(label).height;
  draw->dashedLine(px, below, px, rect.y + rect.height - 1, colour, 4, 4);
  return true;
}

bool suGuiwFilterView::hitMarker(int x, int y, double frequency, int marker) {
  int px = freqToX(frequency);
  int s = markerHalf;
  // The same box as drawMarker draws, edges included. A miss leaves grabbed alone, so hitMarkers
  // can try several markers in a row.
  if (x < px - s || x > px + s || y < rect.y + 1 || y > rect.y + 2 * s + 1) return false;
  grabbed = marker;
  return true;
}

bool suGuiwFilterView::beginMarkerDrag() {
  // Only sets the flag; the marker must already have been grabbed by hitMarkers.
  dragging = true;
  return true;
}

bool suGuiwFilterView::endMarkerDrag() {
  dragging = false;
  // Without a grabbed marker dragMarker does nothing, and drawMarker goes back to the outline box.
  grabbed = kNoMarker;
  return true;
}

bool suGuiwFilterView::drawMarkers(qoDraw* draw, suFilterStage* third, suFilterStage* input,
                                   suFilterStage* output) {
  if (!draw) return false;
  for (const FilterViewMarkerDesc& m : kFilterViewMarkers) {
    suFilterStage* stage = filterViewStageOf(m.number, third, input, output);
    double hz = 0.0;
    // A stage may be null, and a filter that is switched off gets no marker; hitMarkers skips the
    // same ones, so nothing invisible can be grabbed.
    if (!stage || !filterViewFilter(stage, (m.number - kThirdStage) % 3, &hz)) continue;
    COLORREF colour = m.number < kInputStage
                          ? thirdColour
                          : (m.number < kOutputStage ? inputColour : outputColour);
    drawMarker(draw, m.number, hz, m.label, colour);
  }
  return true;
}

bool suGuiwFilterView::hitMarkers(int x, int y, suFilterStage* third, suFilterStage* input,
                                  suFilterStage* output) {
  grabbed = kNoMarker;
  bool hit = false;
  // Input, output, then the third stage: the last hit wins.
  static const int kOrder[3] = {kInputStage, kOutputStage, kThirdStage};
  for (int base : kOrder) {
    suFilterStage* stage = filterViewStageOf(base, third, input, output);
    if (!stage) continue;
    for (int filter = 0; filter < 3; ++filter) {
      double hz = 0.0;
      if (!filterViewFilter(stage, filter, &hz)) continue;
      if (hitMarker(x, y, hz, base + filter)) hit = true;
    }
  }
  return hit;
}

// Needs the same three stages as hitMarkers, since only the marker number is remembered. The
// column becomes a frequency within 1 to 20000 Hz, even with the pointer outside the area, and the
// result is that of the stage's update.
bool suGuiwFilterView::dragMarker(int x, suFilterStage* third, suFilterStage* input,
                                  suFilterStage* output) {
  if (grabbed == kNoMarker) return false;
  suFilterStage* stage = filterViewStageOf(grabbed, third, input, output);
  if (!stage) return false;
  double f = xToFreq(x);
  switch ((grabbed - kThirdStage) % 3) {
    case 0:
      stage->setHighPassCutoff(f);
      return stage->updateHighPass();
    case 1:
      stage->setLowPassCutoff(f);
      return stage->updateLowPass();
    default:
      stage->setBandPassCentre(f);
      return stage->updateBandPass();
  }
}

bool suGuiwFilterView::drawLevelLine(qoDraw* draw, double level, COLORREF colour) {
  if (!draw) return false;
  int y = levelToY(level);
  return draw->dashedLine(rect.x, y, rect.x + rect.width - 1, y, colour, 4, 4);
}

bool suGuiwFilterView::drawHarmonics(qoDraw* draw, double fundamental, COLORREF colour) {
  if (!draw) return false;
  // A fundamental of 0 or less never reaches the top: nothing to draw.
  if (!(fundamental > 0.0)) {
    traceLog("E:%s:%d\n", "suGuiwFilterView", 1);
    return false;
  }
  int right = rect.x + rect.width - 1;
  int bottom = rect.y + rect.height - 1;
  double lo = 0.0;
  double hi = 0.0;
  logView(&lo, &hi);
  double span = logarithmic ? hi - lo : linearMaximum - linearMinimum;
  // A tiny fundamental has millions of harmonics under the top frequency,
  // most of them on columns already drawn: the count is a double so it
  // never wraps, and the loop jumps over those that add no column.
  int drawnX = rect.x - 1;
  for (double i = 1.0;;) {
    double f = i * fundamental;
    if (f >= kFilterViewTopHz) {
      // Only inside the area: a view wholly below or above the top
      // frequency has no column for it.
      int x = freqToX(kFilterViewTopHz);
      if (x >= rect.x && x <= right) draw->line(x, rect.y, x, bottom, colour);
      return true;
    }
    int x = freqToX(f);
    // Higher harmonics lie further right, so none of the rest can be visible.
    if (x > right) return true;
    if (x >= rect.x && x != drawnX) {
      if (i == 1.0) {
        draw->line(x, rect.y, x, bottom, colour);
      } else {
        draw->dashedLine(x, rect.y, x, bottom, colour, 4, 4);
      }
      drawnX = x;
    }
    double next = i + 1.0;
    if (span > 0.0 && std::isfinite(span)) {
      // Harmonics below the frequency of the next column land on this one
      // (or left of the area).
      int column = x < rect.x ? rect.x : x + 1;
      // The column's frequency is divided by factor to match the untransposed fundamental. With
      // 100 Hz per column and a fundamental of 1 Hz, the first harmonic jumps straight to the
      // 100th.
      double skip = std::floor(unlimitedFreq(column) / factor / fundamental);
      if (skip > next) next = skip;
    } else if (!(span < 0.0) || !std::isfinite(span)) {
      // A span of 0, not a number or infinite maps every frequency to the
      // same column: only the top is left.
      double top = std::ceil(kFilterViewTopHz / fundamental);
      if (top > next) next = top;
    }
    i = next;
  }
}

bool suGuiwFilterView::drawNoteGrid(qoDraw* draw, const suTemperament* tuning,
                                    double adjustment) {
  if (!draw) return false;
  if (!tuning) {
    traceLog("E:%s:%d\n", "suGuiwFilterView", 2);
    return false;
  }
  int y0 = rect.y;
  int ym = rect.y + rect.height / 2 - 1;
  int right = rect.x + rect.width - 1;
  for (int note = 0; note <= 127; ++note) {
    double hz = tuning->shiftSemitones(tuning->noteFrequency(note), adjustment);
    int x = freqToX(hz);
    // Relies on the frequencies rising with the note number; notes left of the area are skipped,
    // not ended on.
    if (x > right) break;
    if (x < rect.x) continue;
    qoStr name;
    COLORREF colour = 0;
    bool sharp = false;
    noteInfo(note, &name, &colour, &sharp);
    if (sharp) {
      draw->dashedLine(x, y0, x, ym, RGB(255, 255, 255), 4, 4);
      continue;
    }
    // Note 60 gives octave 4 and the label "4C"; notes 0 to 11 give -1 and show the name alone.
    int octave = note / 12 - 1;
    qoStr label = octave >= 0 ? strFormat("%d%s", octave, name.text()) : name;
    draw->textAnchored(x, ym + 1, label, colour, 4, 0);
    draw->line(x, y0, x, ym, colour);
  }
  return true;
}

bool suGuiwFilterView::drawCaption(qoDraw* draw, int x, int y) {
  if (!draw) return false;
  // An empty caption counts as success, with nothing drawn.
  if (caption.length() == 0) return true;
  return draw->textOut(x + 2, y + 2, caption, captionColour);
}

bool suGuiwFilterView::drawFrequencyGrid(qoDraw* draw, double step, COLORREF colour) {
  if (!draw) return false;
  if (!(step > 0.0) || !std::isfinite(step)) {
    traceLog("E:%s:%d\n", "suGuiwFilterView", 3);
    return false;
  }
  const int right = rect.x + rect.width - 1;
  const int bottom = rect.y + rect.height - 1;
  int drawnX = rect.x - 1;
  for (double n = 0.0;;) {
    const double f = n * step;
    if (!(f < kFilterViewTopHz)) break;
    const int x = freqToX(f);
    if (x > right) break;
    if (x >= rect.x && x != drawnX) {
      // Zero is the one solid multiple; on the logarithmic scale freqToX puts it on the left edge.
      if (n == 0.0) {
        draw->line(x, rect.y, x, bottom, colour);
      } else {
        draw->dashedLine(x, rect.y, x, bottom, colour, 4, 4);
      }
      drawnX = x;
    }
    // A range of no width or no span maps every frequency to one column.
    if (rect.width <= 0 || (!logarithmic && linearMaximum == linearMinimum)) break;
    // Multiples below the next column's frequency land on this column (or
    // left of the area): a tiny step ends as quickly as a large one.
    double next = n + 1.0;
    const int column = x < rect.x ? rect.x : x + 1;
    const double skip = std::floor(unlimitedFreq(column) / factor / step);
    // Rounding down may land on the same column once more, which drawnX catches. At 100 Hz per
    // column and a step of 30, n goes from 0 to 3 (90 Hz, not redrawn) and then to 4 (120 Hz, next
    // column).
    if (std::isfinite(skip) && skip > next) next = skip;
    n = next;
  }
  // Reached however the loop ended, so the closing line needs its own test against the area.
  const int top = freqToX(kFilterViewTopHz);
  if (top >= rect.x && top <= right) draw->line(top, rect.y, top, bottom, colour);
  return true;
}
