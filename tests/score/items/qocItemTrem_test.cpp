/*
 * Checks a tremolo item: the glyph for its strokes, the length of one repeated note, and how its
 * values get through parameters, text keys and saved records. Parameter 1 is the strokes, 2 the
 * division, 3 the instrument selection, and 4 to 7 are ramps, each with a switch, start, end and
 * rate. Setters clamp to what the record can hold, and most record tests write one tremolo and
 * read the bytes into a fresh one. Records of version 0 and of version 1 are both read, with the
 * selection in different places.
 */
#include "qocItemTrem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropInstrument.h"

namespace {

// Copies the bytes into a vector, so that the comparison does not depend on the buffer and a
// mismatch prints its content.
std::vector<unsigned char> bytesOfTrem(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// Returns the base type because the drawing test only needs the virtual draw.
std::unique_ptr<qocItem> makeTrem(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItem>(factory.createFromText(itemText));
}

TEST(qocItemTrem, StrokesDrawOneGlyphCentred) {
  const struct {
    const char* itemText;
    int glyph;  // 0: nothing drawn
  } cases[] = {
      {"trem", 230},          {"trem\tflag=1", 228}, {"trem\tflag=2", 229},
      {"trem\tflag=3", 230},  {"trem\tflag=4", 231}, {"trem\tflag=5", 0},
      {"trem\tflag=0", 0},    {"trem\tflag=-1", 0},  {"trem\tflag=100", 0},
  };
  qocTestMusicFont font;
  // Strokes 1 to 4 map to glyph 227 + strokes, so a plain "trem" with its 3 strokes draws 230.
  // Other counts are no error: draw still returns 0 and empties the drawing, which is why glyph 5
  // must be gone there too.
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTrem(c.itemText);
    ASSERT_NE(item, nullptr) << c.itemText;
    qocDrawRecorder drawing;
    drawing.addGlyph(0, 0, &font, 5, 4, 4, 0);
    EXPECT_EQ(item->draw(drawing, 30, -6, &font), 0);
    std::vector<qocDrawCall> expected;
    if (c.glyph) expected.push_back(glyphCall(30, -6, c.glyph, 4, 4));
    EXPECT_EQ(drawing.calls, expected) << c.itemText;
  }
}

TEST(qocItemTrem, RepeatTicksHalveOncePerStrokeAndNeverReachZero) {
  const struct {
    int strokes;
    int ticksPerQuarter, noteValue;
    int ticks;
  } cases[] = {
      {3, 480, 4, 60},   // 32nd notes on a quarter
      {1, 480, 4, 240},
      {3, 480, 2, 60},   // a half repeats as a quarter does
      {3, 480, 1, 60},
      {3, 480, 8, 30},   // 64th notes on an eighth
      {2, 480, 16, 30},
      {4, 480, 4, 30},
      {0, 480, 4, 480},
      {-3, 480, 4, 480},  // no strokes to double for
      {9, 480, 4, 1},     // 1920 / 2048: below a tick, so 1
      {30, 480, 4, 1},
      {100, 480, 4, 1},   // far beyond 32 bits of doubling
      {127, 480, 4, 1},
      {3, 0, 4, 1},
      {3, -480, 4, 1},
      {3, 480, 0, 60},
      {3, 480, -8, 60},
      {1, 2000000000, 4, 1000000000},  // a whole note's ticks beyond 32 bits
  };
  // The result is four quarters divided by the note value and halved per stroke: 480 * 4 / 8 / 2^3
  // = 30. Note values below 4, including 0 and negative ones, count as 4, negative strokes count
  // as 0, and a result under 1 becomes 1. The last case needs 8000000000 as an intermediate value,
  // so the arithmetic must be wider than 32 bits. Large stroke counts must not be used as a plain
  // shift, because C++ leaves a shift past the type's width undefined.
  for (const auto& c : cases) {
    qocItemTrem trem;
    trem.strokes = c.strokes;
    EXPECT_EQ(trem.repeatTicks(c.ticksPerQuarter, c.noteValue), c.ticks)
        << c.strokes << " strokes, " << c.ticksPerQuarter << ", " << c.noteValue;
  }
  // A stored stroke count read from a record.
  const unsigned char record[] = {1, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 1, 0};
  // 100 strokes fit the record's byte, so such a count can arrive from stored data as well as from
  // a setter, and repeatTicks has to cope with it.
  qocItemTrem stored;
  qoMemReader in(record, sizeof record);
  ASSERT_TRUE(stored.readBinary(in));
  EXPECT_EQ(stored.strokes, 100);
  EXPECT_EQ(stored.repeatTicks(480, 4), 1);
}

TEST(qocItemTrem, NewTremoloDefaults) {
  qocItemTrem trem;
  EXPECT_EQ(trem.typeCode, 29);
  EXPECT_EQ(trem.param(1), 3);
  EXPECT_EQ(trem.param(2), 1);
  EXPECT_EQ(trem.param(3), 1);
  const struct {
    int number;
    int start, end, rate;
  } ramps[] = {{4, 10, -20, -40}, {5, 0, 0, 0}, {6, 10, 20, 0}, {7, 0, 0, 0}};
  // Points 3, 4 and 5 are start, end and rate. New ramps carry their values while switched off, so
  // switching one on brings these numbers into use.
  for (const auto& r : ramps) {
    EXPECT_EQ(trem.paramSwitch(r.number), 0) << r.number;
    EXPECT_EQ(trem.paramPoint(r.number, 3), r.start) << r.number;
    EXPECT_EQ(trem.paramPoint(r.number, 4), r.end) << r.number;
    EXPECT_EQ(trem.paramPoint(r.number, 5), r.rate) << r.number;
  }
  EXPECT_EQ(trem.paramSwitch(3), 0);
  EXPECT_FALSE(trem.isStandalone());
  EXPECT_TRUE(trem.isNoteMark());
  EXPECT_TRUE(trem.isFreeIncompatible());
  // Compares addresses: the text record is the tremolo's own instrument member.
  EXPECT_EQ(trem.textRecord(), &trem.instrument);
}

TEST(qocItemTrem, RecordRoundTripsByteForByte) {
  qocItemTrem trem;
  trem.setPropertiesFromText("flag=2\tdiv=12");
  trem.setParamSwitch(4, 1);
  // Only the start of ramp 4 is set. Its end -20 and rate -40 in the record below are the
  // defaults, which shows that untouched points are saved too.
  trem.setParamPoint(4, 3, -20);
  trem.setParamSwitch(5, 1);
  trem.setParamPoint(5, 4, 127);
  trem.setParamPoint(5, 5, 100);
  trem.setParamSwitch(7, 1);
  trem.setParamPoint(7, 3, 60);
  trem.setParamPoint(7, 4, 100);
  trem.setParamSwitch(3, 1);
  trem.setParam(3, 2);
  trem.setParamText(3, "ab");
  qoByteBuffer out;
  ASSERT_TRUE(trem.writeBinary(out));
  // Velocity, release velocity, loudness sway, timing sway; then the
  // selection record.
  const std::vector<unsigned char> record = {1, 2, 12,
                                             1, 0xEC, 0xEC, 0xD8,
                                             1, 0, 127, 100,
                                             1, 60, 100, 0,
                                             0, 10, 20, 0,
                                             0, 1, 2, 2, 'a', 'b'};
  // 0xEC is -20 and 0xD8 is -40 as signed bytes. Parameter 7 is written before parameter 6, so the
  // order of the groups must not be taken from the parameter numbers.
  EXPECT_EQ(bytesOfTrem(out), record);
  qocItemTrem back;
  qoMemReader in(out.data, out.size);
  ASSERT_TRUE(back.readBinary(in));
  // All bytes have to be consumed, or data following the record would be read from a wrong offset.
  EXPECT_EQ(in.position, (int)record.size());
  EXPECT_EQ(back.paramPoint(4, 3), -20);  // sign-extended
  EXPECT_EQ(back.paramPoint(4, 4), -20);
  EXPECT_EQ(back.paramPoint(4, 5), -40);
  EXPECT_EQ(back.paramPoint(7, 3), 60);
  EXPECT_EQ(back.paramSwitch(7), 1);
  EXPECT_EQ(back.paramSwitch(6), 0);
  EXPECT_STREQ(back.getProperty("flag").text(), "2");
  EXPECT_STREQ(back.getProperty("div").text(), "12");
  EXPECT_TRUE(back.instrument.equals(trem.instrument));
  // Saving what was read must give the same bytes again, which also covers fields not compared one
  // by one above.
  qoByteBuffer again;
  back.writeBinary(again);
  EXPECT_EQ(bytesOfTrem(again), record);
}

TEST(qocItemTrem, VersionZeroHoldsTheOlderSelectionBeforeTheRamps) {
  const unsigned char record[] = {0, 0xFF, 3,        // strokes -1, division 3
                                  1, 7,              // selection: switch, variation 7
                                  1, 5, 0xFB, 10,    // velocity
                                  0, 1, 2, 3,        // release velocity
                                  1, 50, 90, 0xF6,   // loudness sway
                                  0, 4, 8, 0};       // timing sway
  qocItemTrem trem;
  qoMemReader in(record, sizeof record);
  ASSERT_TRUE(trem.readBinary(in));
  EXPECT_EQ(in.position, (int)sizeof record);
  // Strokes are a signed byte, so 0xFF reads as -1 and is not clamped to a drawable count.
  EXPECT_EQ(trem.strokes, -1);
  EXPECT_EQ(trem.division, 3);
  EXPECT_EQ(trem.paramSwitch(3), 1);
  // The two old bytes become a selection of type 2 named "var7", so the rest of the item deals
  // with one form of selection.
  EXPECT_EQ(trem.param(3), 2);
  EXPECT_STREQ(trem.paramText(3).text(), "var7");
  EXPECT_EQ(trem.paramSwitch(4), 1);
  EXPECT_EQ(trem.paramPoint(4, 4), -5);
  EXPECT_EQ(trem.paramPoint(4, 5), 10);
  EXPECT_EQ(trem.paramPoint(5, 3), 1);
  EXPECT_EQ(trem.paramSwitch(7), 1);  // loudness sway is row 7
  EXPECT_EQ(trem.paramPoint(7, 4), 90);
  EXPECT_EQ(trem.paramPoint(7, 5), -10);
  EXPECT_EQ(trem.paramPoint(6, 3), 4);

  // Cut short anywhere: refused, nothing changed.
  for (int size = 0; size < (int)sizeof record; ++size) {
    // A fresh target for each length, 0 to 20 bytes. The record would set strokes -1, velocity
    // start 5 and the selection switch on, so finding 3, 10 and 0 shows that nothing is stored
    // until the whole record has been read.
    qocItemTrem target;
    qoMemReader cut(record, size);
    EXPECT_FALSE(target.readBinary(cut)) << size;
    EXPECT_EQ(target.strokes, 3);
    EXPECT_EQ(target.paramPoint(4, 3), 10);
    EXPECT_EQ(target.paramSwitch(3), 0);
  }
}

// Ramp ends beyond their row store the row's limit, rates beyond -100..100
// theirs, strokes and division what their byte holds; a save keeps them.
TEST(qocItemTrem, ValuesAreClampedSoASaveKeepsThem) {
  qocItemParamList panel;
  int nextId = 1;
  qocItemTrem trem;
  const struct {
    int number, minimum, maximum;
  } rows[] = {{4, -127, 127}, {5, -127, 127}, {6, 0, 100}, {7, 0, 100}};
  // The row's boxes and the setter must share their limits; if one changes without the other, the
  // panel accepts numbers that are then stored differently.
  for (const auto& r : rows) {
    std::unique_ptr<qocPropField> row(trem.makePropertyField(panel, nextId, r.number));
    qocPropCurve* curve = dynamic_cast<qocPropCurve*>(row.get());
    ASSERT_NE(curve, nullptr) << r.number;
    EXPECT_EQ(curve->box2->minimum, r.minimum) << r.number;
    EXPECT_EQ(curve->box2->maximum, r.maximum) << r.number;
    EXPECT_EQ(curve->box3->minimum, r.minimum) << r.number;
    EXPECT_EQ(curve->box3->maximum, r.maximum) << r.number;
    for (int index : {3, 4, 5}) {
      // The rate has its own limits, -100..100, whatever the row allows for start and end.
      int low = index == 5 ? -100 : r.minimum;
      int high = index == 5 ? 100 : r.maximum;
      // low - 1 and high + 1 test the edges. Values like 200 and 40000 show a missing clamp, as
      // cutting them to a signed byte would give -56 and 64, both plausible numbers.
      for (int value : {-40000, -200, low - 1, low, 0, 50, high, high + 1, 200, 40000}) {
        int expected = value < low ? low : value > high ? high : value;
        trem.setParamPoint(r.number, index, value);
        EXPECT_EQ(trem.paramPoint(r.number, index), expected) << r.number << "/" << index;
        qoByteBuffer out;
        trem.writeBinary(out);
        // The fresh tremolo has defaults of its own, so the expected value can only come from the
        // bytes unless the two happen to agree.
        qocItemTrem back;
        qoMemReader in(out.data, out.size);
        ASSERT_TRUE(back.readBinary(in));
        EXPECT_EQ(back.paramPoint(r.number, index), expected)
            << r.number << "/" << index << " " << value;
      }
    }
  }
  const struct {
    int number, value, stored;
  } values[] = {{1, 5, 5},     {1, 100, 100}, {1, 300, 127}, {1, -300, -128},
                {2, 16, 16},   {2, 255, 255}, {2, 256, 255}, {2, -1, 0}};
  // The two bytes differ: strokes are signed, -128..127, and division is unsigned, 0..255. Cut to
  // a byte instead of clamped, 300 strokes would become 44 and a division of 256 would become 0.
  for (const auto& v : values) {
    trem.setParam(v.number, v.value);
    EXPECT_EQ(trem.param(v.number), v.stored) << v.number << " " << v.value;
    qoByteBuffer out;
    trem.writeBinary(out);
    qocItemTrem back;
    qoMemReader in(out.data, out.size);
    ASSERT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.param(v.number), v.stored) << v.number << " " << v.value;
  }
  // The keys take the same road.
  trem.setProperty("flag", "1000");
  EXPECT_EQ(trem.strokes, 127);
  trem.setProperty("div", "-5");
  EXPECT_EQ(trem.division, 0);
}

// Turns the list into a vector so that a whole list can be compared in one expectation.
std::vector<int> numbersOfTrem(const qoPtrList<int>& list) {
  std::vector<int> numbers;
  for (int i = 0; i < list.count(); ++i) numbers.push_back(list.get(i));
  return numbers;
}

TEST(qocItemTrem, RowsPagesAndChoices) {
  qocItemTrem trem;
  qoPtrList<int> plain, grouped, groups;
  trem.listProperties(plain);
  trem.listGroupedProperties(grouped);
  trem.listPropertyGroups(groups);
  EXPECT_EQ(numbersOfTrem(plain), (std::vector<int>{1, 2}));
  EXPECT_EQ(numbersOfTrem(grouped), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(numbersOfTrem(groups), (std::vector<int>{1, 2, 14}));
  // Indexed by parameter number; 0 and 8 at the ends are no parameters and answer page 0.
  const int pages[] = {0, 1, 1, 1, 2, 2, 14, 14, 0};
  for (int number = 0; number <= 8; ++number) {
    EXPECT_EQ(trem.propertyGroup(number), pages[number]) << number;
  }

  qocItemParamList panel;
  int nextId = 1;
  // makePropertyField hands the row to its caller, so each one is held here until the test ends.
  std::unique_ptr<qocPropField> row1(trem.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> row2(trem.makePropertyField(panel, nextId, 2));
  std::unique_ptr<qocPropField> row3(trem.makePropertyField(panel, nextId, 3));
  qocPropChoice* strokes = dynamic_cast<qocPropChoice*>(row1.get());
  qocPropChoice* division = dynamic_cast<qocPropChoice*>(row2.get());
  ASSERT_NE(strokes, nullptr);
  ASSERT_NE(division, nullptr);
  // The four choices are the stroke counts that have a glyph. Text or a record can still bring in
  // others.
  ASSERT_EQ(strokes->cell->entryCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(strokes->cell->values.get(i).text(), std::to_string(i + 1).c_str());
    EXPECT_STREQ(strokes->cell->labels.get(i).text(), std::to_string(i + 1).c_str());
  }
  // After 0 the next entry is 2, not 1, so from there on the value is the index plus one, up to 16
  // at index 15.
  ASSERT_EQ(division->cell->entryCount(), 16);
  EXPECT_STREQ(division->cell->values.get(0).text(), "0");
  EXPECT_STREQ(division->cell->labels.get(0).text(), "なし");
  EXPECT_STREQ(division->cell->values.get(1).text(), "2");
  EXPECT_STREQ(division->cell->labels.get(15).text(), "16");
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(row3.get()), nullptr);
  const char* const labels[] = {"ﾍﾞﾛｼﾃｨ", "ｵﾌﾍﾞﾛｼﾃｨ", "ゆらぎ(時刻)", "ゆらぎ(強弱)"};
  for (int number = 4; number <= 7; ++number) {
    std::unique_ptr<qocPropField> row(trem.makePropertyField(panel, nextId, number));
    qocPropCurve* curve = dynamic_cast<qocPropCurve*>(row.get());
    ASSERT_NE(curve, nullptr);
    // Labels start at parameter 4, hence the offset.
    EXPECT_STREQ(curve->check->text().text(), labels[number - 4]);
  }
  EXPECT_EQ(trem.makePropertyField(panel, nextId, 8), nullptr);
}

TEST(qocItemTrem, ParametersKeysAndCopies) {
  qocItemTrem trem;
  // Point 3 of parameter 3 is the selection switch, whatever the index.
  EXPECT_TRUE(trem.setParamPoint(3, 5, 1));
  EXPECT_EQ(trem.paramSwitch(3), 1);
  EXPECT_EQ(trem.paramPoint(3, 3), 0);
  // Switches of the ramps; unknown numbers change nothing and read 0.
  for (int number = 4; number <= 7; ++number) {
    trem.setParamSwitch(number, 1);
    EXPECT_EQ(trem.paramSwitch(number), 1) << number;
  }
  for (int number : {0, 8}) {
    // The setters return true although nothing is stored, so success cannot be read from the
    // result; the getters below show it.
    EXPECT_TRUE(trem.setParam(number, 3));
    EXPECT_TRUE(trem.setParamSwitch(number, 1));
    EXPECT_TRUE(trem.setParamPoint(number, 3, 9));
    EXPECT_TRUE(trem.setParamText(number, "x"));
    EXPECT_EQ(trem.param(number), 0);
    EXPECT_EQ(trem.paramSwitch(number), 0);
    EXPECT_EQ(trem.paramPoint(number, 3), 0);
    EXPECT_STREQ(trem.paramText(number).text(), "");
  }
  EXPECT_TRUE(trem.setParamPoint(4, 1, 9));  // not a point of a ramp
  EXPECT_EQ(trem.paramPoint(4, 1), 0);
  // The start still has its default 10, so the 9 sent to point 1 did not end up in a neighbouring
  // point.
  EXPECT_EQ(trem.paramPoint(4, 3), 10);

  // The unknown key "other" is passed over without disturbing the keys around it, and "iy" ends up
  // in startRow.
  trem.setPropertiesFromText("flag=4\tdiv=6\tiy=-2\tother=1");
  EXPECT_STREQ(trem.getProperty("flag").text(), "4");
  EXPECT_STREQ(trem.getProperty("div").text(), "6");
  EXPECT_EQ(trem.startRow, -2);
  trem.setParamPoint(6, 4, 77);
  trem.setParamText(3, "ｿﾛ");
  std::unique_ptr<qocItem> copy(trem.clone());
  qocItemTrem* c = dynamic_cast<qocItemTrem*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->serial, trem.serial);
  EXPECT_EQ(c->strokes, 4);
  EXPECT_EQ(c->division, 6);
  EXPECT_EQ(c->startRow, -2);
  EXPECT_EQ(c->paramPoint(6, 4), 77);
  // All five switches were turned on earlier in this test, the selection's through setParamPoint
  // and the ramps' in the first loop, so the copy must show each of them on.
  for (int number = 3; number <= 7; ++number) EXPECT_EQ(c->paramSwitch(number), 1);
  EXPECT_TRUE(c->instrument.equals(trem.instrument));
}

}  // namespace
