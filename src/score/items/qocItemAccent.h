#pragma once
// The articulation of a note (type code 46): tenuto, the staccato marks and
// the accents ("tenuto", "stacc", "stacc.s1", "stacc.s2", "stacc.m",
// "accent", "accent2"), with an optional second mark stacked on the first,
// velocity offsets, a gate value and an instrument selection that playback
// reads.
//
// Marks are symbol codes of the articulation keyword table (qoaNameTables:
// 1 "tenuto" .. 17 "foot.down", 0 none); files hold them through the
// codec's symbol table (encode40). Property keys "symbol", "add", "velo",
// "gate". Parameters: 1 the added mark (group 1, no switch), 2 the
// instrument selection (group 1), 3 velocity and 4 off-velocity offsets
// (group 2), 5 gate (group 3). The gate is levelA / flagA.
//
// Stored block (version 2): symbol (2 bytes), the six flag and value
// bytes, the added symbol (2 bytes), the instrument selection record.
// Version 1 has the old two-byte selection right after the symbol; version
// 0 has that and no added symbol.

#include "qocFlagText.h"
#include "qocItem.h"

class qocItemAccent : public qocItem {
 public:
  qocItemAccent();
  ~qocItemAccent() override;
  // The base fields, both marks, the six flag and value bytes and the
  // instrument selection.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  bool isNoteMark() const override;
  // True with an added mark; otherwise false for "tenuto", "stacc",
  // "accent", "circle" and "plus", true for every other mark.
  bool isFreeIncompatible() const override;
  // The mark's glyph at (x, y) with the item's alignment, centred
  // vertically; an added mark stacked above it (start row at or above the
  // middle line) or below it. A mark without a glyph draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 the choice "追加ｼﾝﾎﾞﾙ" (its entries follow the main mark), 2 the
  // instrument selection row, 3 to 5 the switchable numbers.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // 1 when the main mark is "tenuto" or "stacc", then 2 to 5.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1 when the main mark is "tenuto" or "stacc", else nothing.
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 0 for parameter 1, which has no switch; the base's 1 otherwise.
  unsigned char paramSwitchKind(int number) const override;
  // 2 the selection's flag, 3 to 5 the value flags; others nothing.
  bool setParamSwitch(int number, unsigned char on) override;
  // The flags of 2 to 5; parameter 1 as the base (no switch); others 0.
  unsigned char paramSwitch(int number) const override;
  // 1 added mark, 2 selection type, 3 velocity, 4 off-velocity, 5 gate;
  // other numbers are not set and read 0.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // 2: the selection's variation name.
  bool setParamText(int number, qoStr text) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // Every version up to 2; false when the block ended early.
  bool readBinary(qoMemReader& in) override;
  // See the class comment; other keys to the base.
  bool setProperty(qoStr key, qoStr value) override;
  // "symbol" and "add" as mark names (empty for none); other keys from the
  // base.
  qoStr getProperty(qoStr key) const override;
  qocFlagText* textRecord() override;
  // The mark's symbol code (6 for "accent"): the print layout places an
  // accent like a far mark.
  int variant() const override { return symbol; }
  // Adds the velocity offset to velocity and the off-velocity offset to
  // releaseVelocity, each only while its flag is on. True.
  bool applyOffsets(int& velocity, int& releaseVelocity) override;
  // The gate value and its flag.
  int levelA() const override;
  bool flagA() const override;

  // The glyph of a mark on the item's side (above the staff when the start
  // row is at or above the middle line); -1 for marks the accent does not
  // draw (everything but 1..7).
  virtual int markGlyph(int mark) const;

  // The shared symbol-name table (also the symbol item's): the code of a
  // name, 0 when unknown, and the name of a code, empty for 0. They work
  // without the global name tables too.
  static int symbolCode(qoStr name);
  static qoStr symbolName(int code);

  int symbol;                  // the main mark
  int addSymbol;               // stacked on the main mark; 0 none
  qocFlagText instrument;      // the instrument switch
  signed char veloFlag, velo;  // note-on velocity offset, -127..127
  signed char offVeloFlag, offVelo;
  signed char gateFlag, gate;  // 0..100, 100 by default
};
