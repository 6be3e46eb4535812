#pragma once
// One bar of the score, shared by all parts: its kind, its length in
// position units, its place on the score-wide position axis and, after the
// score's layout, its pixel extent on the score strip.

class qocBar {
public:
  qocBar();
  qocBar(const qocBar&) = delete;
  qocBar& operator=(const qocBar&) = delete;
  virtual ~qocBar();

  int kind;          // 0 counted bar, 1 section head, 2 section end
  int length;        // position units
  int start;         // on the score-wide position axis
  int end;           // start + length
  int layoutWidth;   // pixels
  int layoutXStart;  // pixel x of the bar's start on the score strip
  int layoutXEnd;    // pixel x of the bar's last column
  int viewXStart;    // layoutXStart less the settings' horizontal offset
  int viewXEnd;
};
