#pragma once
// The sforzando (type code 45, keyword "sfz"): an accent word such as sfz,
// fz, rf or rinfz in the music font's dynamics letters, bound to the note
// it stands on. Playback asks it (applyOffsets) to raise or lower that
// note's velocity and release velocity; it can also switch the part's
// instrument from this note on.
//
// Keys "text" and "velo" (the velocity offset; its switch stays); after
// any key an empty text becomes "sfz". Parameters: switch and value 1 the
// instrument selection (value its type, text its name), 2 the velocity
// offset, 3 the release-velocity offset (both -127..127, clamped so that a
// saved record keeps what was set). Rows: 1 the selection (group 1), 2
// "ﾍﾞﾛｼﾃｨ" and 3 "ｵﾌﾍﾞﾛｼﾃｨ" (group 2); the plain list has none.
// Record: version 1, the text as a short text, velocity switch, velocity,
// release switch, release velocity (one byte each), the selection record
// in its current form. A version-0 record holds the selection in its older
// two-byte form before the four bytes.

#include "qocFlagText.h"
#include "qocItem.h"

class qocItemSfz : public qocItem {
public:
  // No text; the velocity offset 0 switched on.
  qocItemSfz();
  ~qocItemSfz() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  bool isNoteMark() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // The text in dynamics letters centred at (x, y), the letters' bottom
  // cell edge at y; an empty text draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1, 2 for 2 and 3.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Number 1: the variation name.
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record cut short is refused (error 3) and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "text"; other keys as the base.
  qoStr getProperty(qoStr key) const override;
  qocFlagText* textRecord() override;
  // Adds each offset whose switch is on; the caller limits the results.
  // True.
  bool applyOffsets(int& velocity, int& releaseVelocity) override;

  qoStr text;
  qocFlagText instrument;
  unsigned char veloOn;
  signed char velo;      // -127..127
  unsigned char offVeloOn;
  signed char offVelo;   // -127..127
};
