#pragma once
// One bar of the score, shared by all parts: its kind, its length in
// position units, its place on the score-wide position axis, its bar lines,
// the values the conductor part's items write into it, its printed number,
// its rehearsal numbering and, after the score's layout, its pixel extent on
// the score strip.
//
// Positions and lengths here are position units (layout columns: 0 at the
// bar's start, turned into pixels with the music font's horizontal unit),
// never ticks: a bar's length is set per bar and does not follow its time
// signature. Durations in ticks come from the meter and the bar's
// resolution in the bar content. Kinds: 0 counted bar, 1 section head,
// 2 section end (every nonzero kind is left out of the counted axis).

class qocBar {
public:
  static const int kConductorValueCount = 11;

  qocBar();
  qocBar(const qocBar&) = delete;
  qocBar& operator=(const qocBar&) = delete;

  virtual ~qocBar();
  // Kind, length, start, end, both bar-line kinds, the conductor values and
  // the display number; not the rehearsal or layout fields. True.
  virtual bool copyFrom(const qocBar& other);
  // A new record made with copyFrom; none when it cannot be allocated.
  virtual qocBar* clone() const;
  // The length for a counted bar, 0 for a section head or end.
  virtual int countedLength() const;
  // x = offset + layoutXStart (offset in pixels from the bar's start),
  // width = layoutWidth. True.
  virtual bool xAt(int* x, int* width, int offset) const;

  int kind;          // 0 counted bar, 1 section head, 2 section end
  int length;        // position units; a head is 8 long, an end 1
  int start;         // on the score-wide position axis (renumberBars)
  int end;           // start + length (renumberBars)
  int leftBarLine;   // kind of the bar line at the bar's start
  int rightBarLine;  // kind of the bar line at the bar's end
  // Zeroed and rewritten by the conductor part's items of this bar at every
  // refresh of the bar; bits 1..8 of [1] are the passes of the endings that
  // start here.
  int conductorValues[kConductorValueCount];
  int displayNumber;  // 1, 2, ... over counted bars; 0 for heads and ends
  unsigned char rehearsalFlag;  // the bar holds a numbered rehearsal mark
  int rehearsalLetterCount;     // rehearsal numbering state at this bar
  int rehearsalSubNumber;
  int layoutWidth;   // pixels
  int layoutXStart;  // pixel x of the bar's start on the score strip
  int layoutXEnd;    // pixel x of the bar's last column
  int viewXStart;    // layoutXStart less the settings' horizontal offset
  int viewXEnd;
};
