#pragma once
// The repeat bracket (type code 20, keyword "rep"): a bracket over a
// passage played count times, labelled bis, ter or quater for 2, 3 and 4
// (other counts draw no label). It belongs to the conductor part. range
// says which ends of the bracket the item carries: 1 the start ("s"), 2
// the end ("e"), 3 both ("se"). It spans to its end point when spanFlag is
// set.
//
// Keys: "cnt" (count), "range", "end" (range 2). Parameter 1 is the count
// (its low byte). Stored record: version 0, count, range (1..3 kept, else
// 0).

#include "qocItemBracketMark.h"

class qocItemRep : public qocItemBracketMark {
public:
  // count 0, range 1, not spanning.
  qocItemRep();
  ~qocItemRep() override;
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 6 for the end piece, else 5.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  // The count label at (x, y), the item's align and vertical code 6. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The label inside the bracket piece of range, 4 units high: below
  // (side -1) and label width + 4u wide here; on side() and as wide as the
  // context in the others.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  // The first and last piece on a laid-out line: the line, and the hooks
  // (start: always; end: when side() is not 1). True.
  bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  // The bracket's line of a laid-out piece from startX to endX at line y,
  // height above or below by side(); dash and gap from the record.
  bool drawBracketLine(imgData& drawing, int startX, int endX, int y, int height, int unit,
                       int dash, int gap) override;
  // The short strokes at the ends of that line beside a label labelWidth
  // wide.
  bool drawBracketHooks(imgData& drawing, int startX, int endX, int y, int height, int unit,
                        int labelWidth, int dash, int gap) override;

  signed char count;  // times played; 2, 3, 4 have a label

private:
  bool drawPiece(imgData& drawing, qocDrawFontBase* font, int width, int c) override;
};
