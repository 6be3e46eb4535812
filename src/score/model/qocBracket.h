#pragma once
// A bracket over a range of parts at the left edge of every system: a
// square bracket (kind 1, "大括弧") or a brace (kind 2, "中括弧"), with its
// texts and whether the bar lines run through its parts. Part indices count
// the conductor part as 0. The layout fields are written by the score's
// layout and copied with the bracket.

#include "qoStr.h"

class qocBracket {
public:
  // The reset values.
  qocBracket();
  qocBracket(qoStr name, qoStr text, int firstPart, int lastPart, int kind, unsigned char joinBarLines);
  qocBracket(const qocBracket&) = delete;
  qocBracket& operator=(const qocBracket&) = delete;

  virtual ~qocBracket();
  // Kind 1, empty texts, joining bar lines, parts 0..0, nothing shown or
  // laid out. True.
  virtual bool reset();
  // Every field. True.
  virtual bool copyFrom(const qocBracket& other);
  // None when it cannot be allocated.
  virtual qocBracket* clone() const;
  // In the unit given: kind 1 2 units, kind 2 3 units, other kinds 0.
  virtual int innerWidth(int unit) const;
  // Kind 1 2 units, kind 2 4 units, other kinds 0.
  virtual int width(int unit) const;
  virtual bool clearShown();
  // abbreviation when abbreviated is set, else text.
  virtual qoStr label(unsigned char abbreviated) const;

  int kind;  // 1 square bracket, 2 brace
  qoStr name;
  qoStr text;
  qoStr abbreviation;
  unsigned char joinBarLines;
  int firstPart;
  int lastPart;
  int shownFirst;  // the range as laid out
  int shownLast;
  unsigned char shown;
  int layoutX;
  int layoutWidth;
  int layoutInner;  // second width of a brace
  int layoutA;      // top y
  int layoutB;      // bottom y
};
