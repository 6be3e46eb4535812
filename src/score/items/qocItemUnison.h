#pragma once
// The unison line (type code 61, keyword "unison"): a passage played in
// unison ("unison") or doubled at the octave ("coll'" with an octave
// label), as a start piece, an end piece or a line to its end point. It is
// the octave line's sibling: both place, measure and draw their line as
// qocItemOctaveLine does, and differ in their fields, keys, label and
// record. Not a qocItemOct: the staff context takes those for octave
// shifts.
//
// Keys: "oct" (octaves), "oct.disp" ("off", "normal", "classic",
// "simple"), "disp" ("unison", "coll"), "range" ("s", "e", "se"), "start",
// "end". Parameters 1 lineKind, 2 octaveStyle (rows 1 and 2, group 1).
// Stored record: version 0, octaves (s8), lineKind (0 or 1), octaveStyle
// (0, 2, 3, else 1), range (1..3, else 0); reading sets the span flag for
// range 3.

#include "qocItemOctaveLine.h"

class qocItemUnison : public qocItemOctaveLine {
public:
  // Unison, octave style normal, one octave, a start piece; left aligned,
  // not spanning.
  qocItemUnison();
  ~qocItemUnison() override;
  // The base fields and the four fields.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  bool isFreeIncompatible() const override;
  // As drawForLayout for a start or end piece; a whole line draws nothing
  // here (the laid-out forms draw it).
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // 1 the choice "表示方法", 2 the choice "ｵｸﾀｰﾌﾞ表示方法".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "oct" as a number, "oct.disp" and "disp" as their names; other keys
  // (and values without a name) the base's answer.
  qoStr getProperty(qoStr key) const override;

  // Empties image and draws the label for direction (-1 above, 1 below),
  // each glyph standing on the origin line one unit after the one before:
  // "unison" or "coll'"; for coll' at one octave the octave glyph of the
  // style; for the classic style "alta" or "bassa". True.
  bool drawLabel(imgData& image, int direction, qocDrawFontBase* font) const override;

  unsigned char lineKind;     // 0 unison, 1 coll'
  unsigned char octaveStyle;  // 0 off, 1 normal, 2 classic, 3 simple
  signed char octaves;        // octave distance of the doubling
};
