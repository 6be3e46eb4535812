#pragma once
// The part/bar reference handed to a point item when it draws itself: a part
// and a bar of the score document by index, with the music font in use.
// Built on the stack for one drawing.

class qocBar;
class qocDrawFontBmp;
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

  qocDrawFontBmp* font;  // not owned; set by the caller
  int partIndex;
  int barIndex;
  int barWidth;
  unsigned char valid;
};
