#pragma once
// The single-note tremolo (type code 29, keyword "trem"; the palette offers
// "trem\tflag=1" to "trem\tflag=4"): one to four strokes across the stem of
// the note it stands on, which playback repeats in short values. Besides
// the strokes it carries the tuplet division of the repetitions, an
// instrument selection and four switchable ramps for playback: velocity,
// release velocity, timing sway and loudness sway.
//
// Keys "flag" (strokes) and "div" (division). Parameters: value 1
// strokes, 2 division, 3 the selection type; switch 3 the selection, 4 to
// 7 the ramps; points 3 start, 4 end, 5 curve rate of ramps 4 velocity, 5
// release velocity, 6 timing sway, 7 loudness sway (point 3 of parameter
// 3 is the selection switch); text 3 the variation name. Ramp ends are
// clamped to their row's range (-127..127 for 4 and 5, 0..100 for 6 and
// 7), rates to -100..100, strokes and division to what their byte holds,
// so a saved record keeps what was set.
// Rows: 1 "旗の数", 2 "連符", 3 the selection (group 1); 4 "ﾍﾞﾛｼﾃｨ", 5
// "ｵﾌﾍﾞﾛｼﾃｨ" (group 2); 6 "ゆらぎ(時刻)", 7 "ゆらぎ(強弱)" (group 14). The
// plain list shows 1 and 2.
// Record (every value one byte): version 1, strokes, division, then switch,
// start, end and rate of velocity, release velocity, loudness sway and
// timing sway, then the selection record in its current form. A version-0
// record holds the selection in its older two-byte form before the ramps.

#include "qocFlagText.h"
#include "qocItem.h"
#include "qocRampValues.h"

class qocItemTrem : public qocItem {
public:
  // 3 strokes, division 1, the ramps off: velocity 10 to -20 at rate -40,
  // timing sway 10 to 20, the others 0.
  qocItemTrem();
  ~qocItemTrem() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  bool isNoteMark() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // Strokes 1 to 4: glyph 228 to 231 centred at (x, y); other counts draw
  // nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record cut short is refused (error 3) and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;
  // Decimal values; other keys to the base.
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;
  qocFlagText* textRecord() override;

  // Ticks between repetitions of a note of the given value (4 a quarter, 8
  // an eighth; values above a quarter repeat as a quarter would): a whole
  // note's ticks over the value doubled once per stroke. Never below 1
  // tick, whatever the stored stroke count.
  virtual int repeatTicks(int ticksPerQuarter, int noteValue) const;

  int strokes;              // 1..4 drawn
  int division;             // tuplet of the repetitions: 0 none, 2..16
  qocFlagText instrument;
  unsigned char veloOn;
  qocRampValues veloCurve;      // -127..127
  unsigned char offVeloOn;
  qocRampValues offVeloCurve;   // -127..127
  unsigned char loudSwayOn;
  qocRampValues loudSwayCurve;  // 0..100
  unsigned char timeSwayOn;
  qocRampValues timeSwayCurve;  // 0..100

private:
  // The ramp and its switch of parameter 4 to 7; none for other numbers.
  qocRampValues* ramp(int number, unsigned char** on);
  const qocRampValues* ramp(int number) const;
};
