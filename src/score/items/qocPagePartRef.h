#pragma once
// The part/bar reference handed to a point item when it draws itself: a part
// and a bar of the score document by index, with the music font in use.
// Built on the stack for one drawing.

class qocBar;
class qocDrawFontBase;
class qocPart;

class qocPagePartRef {
public:
  qocPagePartRef();
  qocPagePartRef(const qocPagePartRef&) = delete;
  qocPagePartRef& operator=(const qocPagePartRef&) = delete;

  virtual ~qocPagePartRef();
  // The score's part at partIndex; none outside the part list or without a
  // score.
  virtual qocPart* part();
  // The score's bar at barIndex; none outside the bar list.
  virtual qocBar* bar();
  // barWidth = the laid-out width of the bar in pixels, 0 without the bar.
  // True.
  virtual bool refreshBarWidth();
  // The room the bar lines at the bar's ends take, in the font's spacing
  // units u. Left: 3u for a left bar line of kind 3, 2u for kind 5, else 0.
  // Right: u when the next bar starts with kind 1, then the bar's own right
  // kind decides: 1 u, 2 and 6 2u, 4 3u, any other keeps the next bar's
  // value. False, with both 0, without the bar.
  virtual bool barLineMargins(int& left, int& right);

  qocDrawFontBase* font;  // not owned; set by the caller
  int partIndex;
  int barIndex;
  int barWidth;
  unsigned char valid;
};
