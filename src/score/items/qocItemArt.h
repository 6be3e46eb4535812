#pragma once
// The articulation switch (type code 43, keyword "art"): a performance
// word with an instrument selection that tells playback which instrument
// of the part (the main one or a named variation) plays from here on.
// Without its own text it shows the selection: "main", the variation's
// name, or "var" for a variation without one.
//
// Keys: those of the text item, and before them "main" (the main
// instrument, the value its name), "var" (a variation, the value its name,
// "normal" when empty) and "text=main" (as "main" with no name; the text
// stays). Parameters: text 1 the words, 3 the variation name; value 2 the
// style, 3 the selection type; switch 3 the selection. Rows (group 1): 1
// text, 2 style, 3 the instrument selection.
// Record: version 2, the text as a short text, the selection record in its
// current form, the style (s8, 1 and 2 kept, else 0). Version 1 ends before
// the style and version 0 holds the selection's older two-byte form; both
// leave the style as it was.

#include "qocFlagText.h"
#include "qocItemText.h"

class qocItemArt : public qocItemText {
public:
  qocItemArt();
  ~qocItemArt() override;
  // The text item's fields and the selection.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // The text (or the selection's word) in normal letters for style 0,
  // small ones for style 1; style 2 draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 and 2 as the text item, 3 the instrument selection row.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 to 3.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // Number 3: the selection's switch; other numbers nothing, read 0.
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // 2 the style, 3 the selection type (its low byte).
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // 1 the text, 3 the variation name.
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record cut short is refused (error 3) and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qocFlagText* textRecord() override;

  qocFlagText instrument;  // switch 0, type 1, no name at construction
};
