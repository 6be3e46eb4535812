#pragma once
// The key signature of one part at one place in the score (type code 58,
// keyword "part.key"). Keys count sharps (1..7) or minus the flats (-1..-7).
// The part's first key and every key change are items of this class.
//
// orgKey is the key as entered; key is the key drawn, which follows the
// part's transposition when the score shows written keys (prepareForPart).
// Property "key" and parameter 1 set both, "org" only orgKey; parameter 2
// is the key kind. Any signed byte is kept as given; drawing and
// accidentalOf take keys beyond seven accidentals as seven.

#include "qocItem.h"

class qocItemPartKey : public qocItem {
public:
  qocItemPartKey();

  ~qocItemPartKey() override;
  // The base fields, then all five key bytes.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // True.
  bool isStaffSignature() const override;
  // The icon form: key 0 a natural centred at (x, y) in brackets half a
  // spacing unit outside it; otherwise one sharp or flat left-aligned at
  // (x, y) and the count of accidentals as text after it. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The compact form of palettes and menus: the accidentals on the places
  // of the treble staff, no naturals; key 0 a bracketed natural. True.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  // position is the first of the two extra arguments: the previous key and
  // the clef come from the context's part at its bar and that position,
  // then drawInContext.
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int position, int) override;
  // The staff form with the context's font: the naturals that cancel
  // prevKey, then the accidentals of key, on the places of the clef in
  // force (clefOffset); no key after no key draws a bracketed natural.
  // True.
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // 0: the key stays on its row.
  int adjustY(int x, int y, int c, int d) override;
  // key from orgKey and the part's transposition (transposed only when it
  // is not whole octaves and the score shows written keys), then the clef
  // offset and the previous key at (bar, startPos) of the part. True.
  bool prepareForPart(qocPart* part, int bar) override;
  // 1: the key (15 choices, no title); 2: the key kind "調の種類".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for both properties, else 0.
  int propertyGroup(int number) const override;
  // Both append 1 and 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 1 sets key and orgKey and reads key; 2 the key kind; other numbers
  // nothing and 0. Values beyond a signed byte are limited to it.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Version 1, key, orgKey (signed bytes); the kind, the previous key and
  // the clef offset are not stored.
  bool writeBinary(qoByteBuffer& out) const override;
  // Any version is read; false when the record ended early.
  bool readBinary(qoMemReader& in) override;
  // "key" sets key and orgKey, "org" orgKey only; other keys to the base.
  bool setProperty(qoStr key, qoStr value) override;
  // "key" in decimal; other keys ("org" too) from the base.
  qoStr getProperty(qoStr key) const override;
  // Only the position moves; the row stays.
  bool moveStart(int positionDelta, int rowDelta) override;

  // For a note letter 0..6 (C..B): 1 when the key sharpens it, -1 when it
  // flattens it, else 0.
  virtual int accidentalOf(int letter) const;

  signed char keyKind;     // 0 not specified, 1 major, 2 minor
  signed char key;         // the key in force for drawing
  signed char orgKey;      // the key as entered, before any transposition
  signed char prevKey;     // key in force just before the item in its part
  signed char clefOffset;  // staff-position offset of the clef in force
};
