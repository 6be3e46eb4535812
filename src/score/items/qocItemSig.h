#pragma once
// The time signature (type code 6; "sig", "sig.22", "sig.44"): sets the
// meter from its bar on. It keeps the numerator and denominator, the
// compound-meter flag, the display style and its beat subdivision tree,
// whose root carries the meter and whose children are the beat groups.
// Every change of the numerator or denominator rebuilds the groups from the
// standard patterns (qocSigUnitList); a stored record keeps its own groups.
//
// Numbered parameters: 1 numerator, 2 denominator (both kept within
// 1..64), 3 display style (0 normal, 1 symbol, 2 multi, 3 full), 4 compound
// flag. Stored record (after the item frame): format byte 0, denominator,
// numerator, compound, display style (1..3 kept, else 0), then the node
// count and per node in pre-order its index, its parent's index (-1 for the
// root), unit and count.
//
// A denominator of 0 can come from "sig" or a record; it is kept, and the
// lengths answer 0 instead of dividing by it.

#include "qocItem.h"

class qocSigTree;

class qocItemSig : public qocItem {
public:
  // 4/4, compound 0, display 0 and a tree of its own values without groups
  // (none when it cannot be allocated); the groups are not built here.
  qocItemSig();
  ~qocItemSig() override;

  // The base fields, then the meter, the flags and a copy of the source's
  // tree in place of its own (a source of another class: the base fields).
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  bool isStaffSignature() const override;
  // Any style but normal; in the normal style every meter but 2/2, 2/4,
  // 3/4, 4/4, 6/8, 9/8 and 12/8.
  bool isFreeIncompatible() const override;
  // y is the signature's vertical centre. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // A signature sits on the middle line: 0.
  int adjustY(int x, int y, int c, int d) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // Both 1, 2, 3, 4.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Number 1 reads the text as the numerator's decimal value.
  bool setParamText(int number, qoStr text) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past the block, whose nodes have no root or name a
  // parent that is not an earlier node is refused (logged, false) and the
  // item keeps what it had. A record without nodes leaves it without a tree.
  bool readBinary(qoMemReader& in) override;
  // "beat", "base" (1..64), "sig" ("n/d"), "disp" (normal, symbol, multi,
  // full), "hukugou", "data"; other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;
  // "beat", "base", "disp", "hukugou"; other keys as the base.
  qoStr getProperty(qoStr key) const override;
  // The bar length: ticksPerQuarter x 4 x numerator / denominator, the
  // products first; 0 (logged) for a denominator of 0.
  int durationTicks(int ticksPerQuarter) const override;
  // Only the position moves; the row stays.
  bool moveStart(int positionDelta, int rowDelta) override;

  // One stacked fraction of digit glyphs, den below num, centred on x
  // (left edge at x when align is 1), y between them; answers its right
  // edge.
  virtual int drawFraction(imgData& drawing, int x, int y, int den, int num,
                           qocDrawFontBase* font, int align);
  // The old formats' signature text: blank-, tab- or line-separated
  // decimals: display (1 symbol), compound (2), two unused words, the group
  // count and that many (unit, count) pairs. True.
  virtual bool parseData(qoStr text);
  // Numbers the subtree of node in pre-order from nextIndex, sets every
  // child's parentIndex and appends the nodes to list; answers the next
  // free index.
  virtual int flattenTree(qoPtrList<qocSigTree*>& list, int nextIndex, qocSigTree* node) const;
  // "n/d", then rebuild. True.
  virtual bool parseSignature(qoStr text);
  // Sets both, then rebuild. True.
  virtual bool setSignature(int den, int num);
  // The groups from the numerator and denominator (nothing without a tree);
  // resets the compound flag and sets it for 6, 9, 12 ... beats. True.
  virtual bool rebuildSubdivision();
  // units x numerator / denominator; 0 (logged) for a denominator of 0.
  virtual int lengthFor(int units) const;
  // The beat: count notes of value 1/unit (3 in compound meter, a dotted
  // beat). True.
  virtual bool beatUnit(int& unit, int& count) const;

  int numerator;           // beats per bar
  int denominator;         // note value of the beat
  unsigned char compound;  // compound-meter flag ("hukugou")
  int display;             // 0 normal, 1 symbol, 2 multi (the groups), 3 full
  qocSigTree* subdivision; // owned; none only after a failed allocation or a record without nodes

private:
  int effectiveStyle(int groups) const;
  // The groups as fractions joined by plus signs, the first one aligned by
  // firstAlign, the others left-aligned; answers the right edge.
  int drawGroups(imgData& drawing, int x, int y, qocDrawFontBase* font, int firstAlign);
};
