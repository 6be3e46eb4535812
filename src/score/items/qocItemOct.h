#pragma once
// The octave line (type code 60, keyword "oct"): a start piece, an end
// piece or a complete line from its start point to its end point, above or
// below the staff. Its label is a music-font glyph ("8va", "15mb" ...) and
// its line is drawn as every octave-family line's (qocItemOctaveLine). The
// staff context reads its octave count, its range and its side.
//
// Keys: "oct" (octaves), "disp" ("off", "normal", "classic", "simple"),
// "range" ("s", "e", "se"), "start", "end". Parameters (group 1): 1
// octaves, 2 display. Record: version 0, octaves (s8), display (s8, the
// codec's 0/2/3 table), range (s8, 1..3 kept, else 0); reading sets the
// span flag for range 3.

#include "qocItemOctaveLine.h"

class qocItemOct : public qocItemOctaveLine {
public:
  // Octaves 0, display 1, range 1, left aligned, not spanning.
  qocItemOct();
  ~qocItemOct() override;
  // The base fields, octaves, display and range.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // Every display but "normal".
  bool isFreeIncompatible() const override;
  // 1 the choice "オクターブ数", 2 the choice "表示方法".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "oct" as a number, "disp" as its name; other keys from the base.
  qoStr getProperty(qoStr key) const override;

  // Empties image and draws the label for direction (-1 above, 1 below):
  // its glyph standing on the origin, and for "classic" "alta" or "bassa"
  // one unit after it. No glyph for display "off" or other octave counts.
  bool drawLabel(imgData& image, int direction, qocDrawFontBase* font) const override;
  // The label's glyph for direction; 0 for none.
  virtual int labelGlyph(int direction) const;

  signed char octaves;  // octaves the notes are shifted by; 1 or 2 drawn
  signed char display;  // 0 off, 1 normal, 2 classic, 3 simple
};
