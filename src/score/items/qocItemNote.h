#pragma once
// The note (type code 67, keyword "note"): its notated value (length code,
// dots, tuplet division), stem direction, head shape, parentheses, an
// instrument selection and numbered performance values that playback reads.
//
// Values: len is the notated span as a fraction of a whole note (1 whole,
// 2 half, 4 quarter ... 64); div divides that span into div notes (1 no
// tuplet). The sounding length is a whole note / len / div, each dot adding
// half of the previous addition (the voice timing divides by both, so
// neither may be 0: every setter and the block reader refuse a len or div
// below 1). The written value is the value drawn: len times the largest
// power of two not above div, kept in step with len and div after every
// change; a tuplet that would be drawn shorter than a 64th is dropped
// (div 1).
//
// Numbered parameters (value / switch / text through the item's parameter
// operations): 1 len, 2 dot, 3 div, 4 dir, 5 head, 6 bra, 7 the instrument
// selection (value its type, switch its flag, text its name), 8 velocity
// offset, 9 off-velocity offset, 10 played length, 11 start time shift,
// 12 end time shift, 13 time fluctuation, 14 velocity fluctuation (8 to 14
// each with a switch), 15 a switch alone, 16 a decimal 0.5..20.0 kept
// times ten, 17 a plain value, 18 to 65 the six blocks (qocNoteParamBlock),
// eight numbers each from n = 18 + 8 (block - 1): n A switch, n+1 A first,
// n+2 A second, n+3 A value byte, n+4 B switch, n+5 B first, n+6 B second,
// n+7 B value byte. Only 1 to 14 have property rows (4 never offered) and
// are stored in the block; 15 to 65 live in memory and are copied with the
// note.
//
// Stored block (after the item frame), little-endian: version 1, len, dot,
// div, direction code (0 none, 2 down, 1 up), head code (2..5, else 0),
// bra, then switch and value of 10, 13, 11, 12, 14, 8, 9 (10, 11 and 12 as
// 16-bit values, the others as bytes), then the instrument selection in its
// current form. A version 0 block has the selection's old two-byte form
// right after bra and the same values after it.

#include "qocFlagText.h"
#include "qocItem.h"
#include "qocNoteParamBlock.h"

class qocItemNote : public qocItem {
public:
  // A quarter note (len 4, div 1, no dots), stem up, black head, start
  // row 1.
  qocItemNote();
  ~qocItemNote() override;

  // The base fields, then every note field, the instrument selection and
  // the six blocks (a source of another class: the base fields only).
  bool copyFrom(const qocItem& source) override;
  // None (error 204) when the note cannot be allocated.
  qocItem* clone() const override;
  // The stem direction dir.
  int side() const override;
  bool isStandalone() const override;
  bool isNoteOrRest() const override;
  // True when the free-compatible text formats cannot hold the note: a
  // stroke head, more than one dot, or parentheses.
  bool isFreeIncompatible() const override;
  // The head, parentheses, stem, flag, tuplet number and dots, drawn with
  // the head's centre at (x, y). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The row a note entered at the cursor row takes: 0 for a stroke head,
  // else the cursor row (the second argument).
  int adjustY(int x, int y, int c, int d) override;
  // The row of a parameter 1 to 14; none for other numbers.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // Append 1, 2, 3, 5, 6, 7 ... 14 (all) or 1, 2, 3, 5, 6 (basic).
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 1 (switchable) for 7 to 15 and the block switches, 0 for the rest.
  unsigned char paramSwitchKind(int number) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  // The switch byte; 0 for a number without a switch.
  unsigned char paramSwitch(int number) const override;
  // Stores the value cut to the parameter's width, then updates the
  // written value (whatever the number). A len or div below 1 is refused
  // (warning, value kept, false).
  bool setParam(int number, int value) override;
  // Sign-extended, except parameter 16 (0..255).
  int param(int number) const override;
  bool setParamText(int number, qoStr text) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // Every field of the block is read; a stored len or div below 1 is
  // refused (error, the note keeps its own, false). False too when the
  // reader ran past its block.
  bool readBinary(qoMemReader& in) override;
  // "len", "div", "dot", "dir" ("u", "d"), "head" ("normal", "mute",
  // "normal.st", "mute.st", "stroke", "stroke.m") and "bra" (empty or a
  // nonzero number sets it), each followed by the written-value update;
  // unknown values of dir and head change nothing, and a len or div below
  // 1 is refused (false). Other keys go to the base.
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;
  // A stroke note keeps its row.
  bool moveStart(int positionDelta, int rowDelta) override;
  // Two states: 0 normal head, 1 cross head.
  int noteClass() const override;
  int altVariant() const override;
  bool setAltVariant(int variant) override;
  // The instrument selection.
  qocFlagText* textRecord() override;
  // Adds the velocity offset (8) and the off-velocity offset (9) where
  // their switches are on. True.
  bool applyOffsets(int& velocity, int& releaseVelocity) override;

  // head 4 or 5.
  virtual bool isStroke() const;
  // Recomputes writtenValue from len and div (see above). True.
  virtual bool updateWrittenValue();

  signed char len;           // length code 1, 2, 4 ... 64
  signed char writtenValue;  // drawn value; follows len and div
  signed char div;           // tuplet division; 1 none
  signed char dot;           // dots
  signed char dir;           // stem: -1 up, 1 down, 0 none chosen
  signed char head;          // 2 black, 3 cross, 4 stroke, 5 stroke with cross
  signed char bra;           // nonzero: head in parentheses
  qocFlagText instrument;    // parameter 7
  unsigned char velOffsetOn;
  signed char velOffset;     // 8: added to the note-on velocity
  unsigned char offVelOffsetOn;
  signed char offVelOffset;  // 9: added to the note-off velocity
  unsigned char playLengthOn;
  short playLength;          // 10
  unsigned char startShiftOn;
  short startShift;          // 11
  unsigned char endShiftOn;
  short endShift;            // 12
  unsigned char timeFluctOn;
  signed char timeFluct;     // 13
  unsigned char velFluctOn;
  signed char velFluct;      // 14
  unsigned char param15On;   // 15: a switch without a value
  unsigned char param16;     // 16: 5..200, a tenth each (60 = 6.0)
  short param17;             // 17
  qocNoteParamBlock blocks[6];  // parameters 18 to 65
  // Run-time, not stored or copied: the horizontal layout coordinate the
  // bar's note grouping gives the note (its position in drawing units).
  int layoutX = 0;
  // Run-time, not stored or copied: the companion mark (1 accent, 2 and 3
  // circle, 4 plus; 0 none) the free-compatible writers merge into a drum
  // note for the time of one write.
  unsigned char companion = 0;

private:
  // The len and div checks of every setter and of the reader.
  bool acceptLength(int value, bool fromFile);
  bool acceptDivision(int value, bool fromFile);
  // The block and the field number (0..7) of a parameter 18 to 65; none
  // for other numbers.
  qocNoteParamBlock* blockOf(int number, int& field);
  const qocNoteParamBlock* blockOf(int number, int& field) const;
};
