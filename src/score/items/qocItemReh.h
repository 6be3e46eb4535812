#pragma once
// The rehearsal mark (type code 7, keyword "reh"): a text mark ("Intro."),
// or a boxed figure that the layout numbers through the score (A, B, C ...
// or 1, 2, 3 ... by the score's rehearsal style, a sub-mark with primes),
// optionally followed by a text. It belongs to the conductor part.
//
// Keys: "disp" ("text" 1, "fig" 2; other values leave it), "sub.sw", "no",
// "sub", "text". Parameters: 1 mode, 2 the text, 3 the sub-mark switch, 4
// number, 5 sub-number (4 and 5 also as decimal texts). Record (version
// 0): mode (one byte, 1 and 2 kept, else 0), the switch (one byte), the
// text (short text); number and sub-number are not stored, the layout
// sets them again.

#include "qocItem.h"

class qoCellChoice;

class qocItemReh : public qocItem {
public:
  // A figure, no sub-mark, no text, number 1, sub-number 0.
  qocItemReh();
  ~qocItemReh() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 1 for a text mark, 2 for a figure.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // A figure: its number and primes centred in a box of the font's box
  // height (at least as wide, and one unit wider than the figure), bottom
  // at y and centred on x, then the text one unit right of the box; a text
  // mark: its text ("Intro." when empty) with its left edge at x and its
  // bottom at y. Nothing without a font. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // Palette pictures: a text mark unnumbered, a figure numbered 1 with the
  // sub-mark switch as its sub-number; drawn at (0, 0). True.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  // Numbers the mark from the rehearsal fields of the context's bar and
  // draws it at (0, 0). False, the drawing emptied, without the bar.
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int b) override;
  // 0 for a text mark; half the layout's bar width for a figure.
  int leadOffset(int value, qocPagePartRef* layout) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1..3, else 0.
  int propertyGroup(int number) const override;
  // 1, 2, 3 in both.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // Number 1 and sub-number 0 until the layout numbers the mark. A record
  // that ends early is refused (logged, false); the item keeps what it
  // had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "text"; other keys from the base.
  qoStr getProperty(qoStr key) const override;

  // Empties the choice and adds 0 "なし", then 1..4 as subText. True.
  virtual bool fillSubChoices(qoCellChoice& list);
  // n apostrophes; empty for n <= 0.
  virtual qoStr subText(int n);

  int mode;                 // 1 text mark, 2 figure
  unsigned char subSwitch;  // the figure continues the previous number
  qoStr text;
  int number;         // 1 = A; set by the layout
  unsigned char sub;  // drawn as that many primes
};
