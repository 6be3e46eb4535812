#pragma once
// The rest (type code 66, keyword "rest"): its notated value (length code,
// dots, tuplet division) with the written value drawn, placed on its start
// row.
//
// Values: len is the span as a fraction of a whole note (1 whole rest ...
// 64); div divides it into div rests (1 no tuplet). The written value is
// len times the largest power of two not above div, kept in step after
// every key, parameter and read; a tuplet that would be drawn shorter than
// a 64th is dropped (div 1). The voice timing divides by len and div, so
// every setter and the block reader refuse a len or div below 1.
//
// Numbered parameters: 1 len, 2 dot, 3 div, 4 the start row (its switch
// shown but fixed). Stored block (after the item frame): version 0, len,
// dot, div.

#include "qocItem.h"

class qoGlyphMetrics;

class qocItemRest : public qocItem {
public:
  // A quarter rest, no dots, no tuplet, row 0.
  qocItemRest();
  ~qocItemRest() override;

  // The base fields, then the four values (a source of another class: the
  // base fields only).
  bool copyFrom(const qocItem& source) override;
  // None (logged) when the rest cannot be allocated.
  qocItem* clone() const override;
  bool isStandalone() const override;
  bool isNoteOrRest() const override;
  // More than one dot: the free-compatible text formats cannot hold it.
  bool isFreeIncompatible() const override;
  // The rest glyph of the written value centred at (x, y). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // At the origin with its tuplet number and dots.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  // In a page: one row up (a whole rest on a one-line staff one row down);
  // row is the row the dots are placed for.
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int row) override;
  // In a bar: as in a page, without the tuplet number.
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // The row a rest entered at the cursor row y takes in the score's part
  // number c: 0, except in a drum part, where rows above -4 or below 6
  // are kept to those two.
  int adjustY(int x, int y, int c, int d) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // 1, 2, 3, 4 (all) or 1, 2, 3 (basic).
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 2 (shown but fixed) for the row, 1 for the others.
  unsigned char paramSwitchKind(int number) const override;
  // The rest keeps no switches: nothing, and 0.
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // Stores the value, then updates the written value (whatever the
  // number). A len or div below 1 is refused (warning, value kept, false).
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A stored len or div below 1 is refused (error, the rest keeps its own,
  // false); false too when the reader ran past the block.
  bool readBinary(qoMemReader& in) override;
  // "len", "div" and "dot" from the value's integer; every other key,
  // the base's too, is ignored. The written value is updated after every
  // key. False when a len or div below 1 is refused.
  bool setProperty(qoStr key, qoStr value) override;
  // "len", "div", "dot" in decimal; "1" for every other key.
  qoStr getProperty(qoStr key) const override;
  // Only the position moves; the row stays.
  bool moveStart(int positionDelta, int rowDelta) override;

  // The written-value rule. True.
  virtual bool updateWrittenValue();
  // len 1 without a tuplet.
  virtual bool isWholeRest() const;

  signed char len;           // length code 1, 2, 4 ... 64
  signed char writtenValue;  // drawn value; follows len and div
  signed char div;           // tuplet division; 1 none
  signed char dot;           // dots

private:
  bool acceptLength(int value, bool fromFile);
  bool acceptDivision(int value, bool fromFile);
  // The glyph at (0, y), the tuplet number when asked and the dots at dotY;
  // false when the written value has no glyph.
  bool drawParts(imgData& drawing, qocDrawFontBase* font, int y, bool tuplet, int dotY);
};
