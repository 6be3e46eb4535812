#pragma once
// The ending bracket (type code 19, keyword "volta"): first, second ...
// eighth ending. It belongs to the conductor part and writes the passes of
// the endings that start in a bar into the bar's record (applyFlagsTo).
// range: 1 the start ("s"), 2 the end ("e"), 3 both ("se"); it spans to its
// end point when spanFlag is set. An ending always has a pass: a pass set
// left empty by a key or a parameter becomes pass 1.
//
// Keys: "range", "1" .. "8" (empty or "1" sets, "0" clears), "n".
// Parameters 2..9 are the passes 1..8. Stored record: version 1, eight
// pass flags, range (1..3 kept, else 0); a version-0 record has no range.

#include "qocItemBracketMark.h"

class qocItemVolta : public qocItemBracketMark {
public:
  // No pass, range 1, not spanning.
  qocItemVolta();
  ~qocItemVolta() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  int placementGroup() const override;
  // Sets bit k of target's second conductor value for each pass k; the end
  // piece (range 2) sets none. True.
  bool applyFlagsTo(qocBar* target) override;
  // Both ends in one item, or a pass above 3.
  bool isFreeIncompatible() const override;
  // The pass numbers (or the "n" glyph) from (x, y), codes (1, 6). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The numbers inside the bracket piece of range, 4 units high: below and
  // max(10u, numbers + 2u) wide here; on side() and as wide as the context
  // in the others.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  // The line, and the hooks only when side() is 1 (start) or not 1 (end).
  bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // [1], or none for the end piece.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // Flags add to the passes already set. A record that ends early is
  // refused (logged, false); the item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  bool drawBracketLine(imgData& drawing, int startX, int endX, int y, int height, int unit,
                       int dash, int gap) override;
  bool drawBracketHooks(imgData& drawing, int startX, int endX, int y, int height, int unit,
                        int labelWidth, int dash, int gap) override;

  unsigned int passMask;  // bits 0..7 passes 1..8; bit 24 the "n" flag

private:
  void keepAPass();
  bool drawPiece(imgData& drawing, qocDrawFontBase* font, int width, int c) override;
};
