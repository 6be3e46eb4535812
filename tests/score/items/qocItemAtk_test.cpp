/*
 * These tests build grace-note items from item text, from parameter numbers and from binary
 * records, and check that all three routes meet in the same fields. Text goes through a factory
 * and the item's keys, where values are clamped, while reading a record stores its bytes as they
 * are. From those fields the tests follow the drawn glyph, the length in ticks, the written record
 * and the rows of a property panel. Panel edits come last, because a row has to be built and
 * loaded before a typed value can travel back into the item.
 */
#include "qocItemAtk.h"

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
#include "qocItemTestRows.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropSlider.h"

namespace {

// The cast gives null when the factory yields nothing or an item of another type, so the table
// loops assert the pointer before using it. The factory ends with this function, so the item has
// to outlive it.
std::unique_ptr<qocItemAtk> atkFromText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemAtk>(dynamic_cast<qocItemAtk*>(factory.createFromText(itemText)));
}

TEST(qocItemAtk, NewGraceNoteIsA32ndWithItsVelocityOn) {
  qocItemAtk atk;
  EXPECT_EQ(atk.typeCode, 31);
  // The bytes run version, length, short flag, shift switch, shift, velocity switch, velocity,
  // then the switch and value of parameter 5. Values are signed bytes: 0xE7 is 231 - 256 = -25,
  // the starting velocity.
  EXPECT_EQ(recordOf(atk), (std::vector<unsigned char>{0, 32, 0, 0, 0, 1, 0xE7, 0, 0}));
  EXPECT_FALSE(atk.isStandalone());
  EXPECT_FALSE(atk.isNoteOrRest());
  EXPECT_TRUE(atk.isFreeIncompatible());
}

// The glyph follows the length, or is the short glyph whatever the length,
// and always stands at the drawing's origin.
TEST(qocItemAtk, GlyphByLengthOrShort) {
  qocTestMusicFont font;
  // A key after the ".s" suffix overrides it, so "atk.s" with short=0 falls back to 222, the glyph
  // of the default length 32. Any nonzero short counts as set, as short=2 shows. Length 12 has no
  // glyph of its own, yet the short form still draws 218 for it.
  const struct {
    const char* itemText;
    int glyph;  // 0: nothing drawn
  } cases[] = {
      {"atk\tlen=4", 219},        {"atk\tlen=8", 220},
      {"atk\tlen=16", 221},       {"atk", 222},
      {"atk\tlen=64", 223},       {"atk\tlen=12", 0},
      {"atk.s", 218},             {"atk.s\tlen=12", 218},
      {"atk.s\tshort=0", 222},    {"atk\tshort=2\tlen=8", 218},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemAtk> atk = atkFromText(c.itemText);
    ASSERT_NE(atk, nullptr) << c.itemText;
    qocDrawRecorder drawing;
    EXPECT_EQ(atk->draw(drawing, 40, 50, &font), 0);
    std::vector<qocDrawCall> expected;
    // With glyph 0 the expected list stays empty, so an unmatched length has to draw nothing and
    // still return 0. The 40, 50 passed to draw must not show up in the call's position.
    if (c.glyph) expected.push_back(glyphCall(0, 0, c.glyph));
    EXPECT_EQ(drawing.calls, expected) << c.itemText;
  }
}

TEST(qocItemAtk, KeysSetLengthShortShiftAndVelocity) {
  // Both "base" words turn the shift switch on and differ in the amount: note gives 100, atk gives
  // 0. A "shift" number turns the switch on too, even when it is clamped to 0. "short" without a
  // value means on, and len=12 is stored although no glyph exists for it.
  const struct {
    const char* itemText;
    int length, isShort, shiftSwitch, shift, velocitySwitch, velocity;
  } cases[] = {
      {"atk\tlen=8\tbase=note\tvelo=-25", 8, 0, 1, 100, 1, -25},
      {"atk.s\tlen=32\tbase=atk\tvelo=-25", 32, 1, 1, 0, 1, -25},
      {"atk\tbase=half", 32, 0, 0, 0, 1, -25},          // other values change nothing
      {"atk\tshift=40", 32, 0, 1, 40, 1, -25},
      {"atk\tshift=250", 32, 0, 1, 100, 1, -25},       // held to 0..100
      {"atk\tshift=-3", 32, 0, 1, 0, 1, -25},
      {"atk\tvelo=-300", 32, 0, 0, 0, 1, -127},        // held to -127..127
      {"atk\tvelo=128", 32, 0, 0, 0, 1, 127},
      {"atk\tlen=12", 12, 0, 0, 0, 1, -25},
      {"atk\tshort", 32, 1, 0, 0, 1, -25},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemAtk> atk = atkFromText(c.itemText);
    ASSERT_NE(atk, nullptr) << c.itemText;
    EXPECT_EQ(atk->length, c.length) << c.itemText;
    EXPECT_EQ(atk->isShort, c.isShort) << c.itemText;
    EXPECT_EQ(atk->shiftSwitch, c.shiftSwitch) << c.itemText;
    EXPECT_EQ(atk->shift, c.shift) << c.itemText;
    EXPECT_EQ(atk->velocitySwitch, c.velocitySwitch) << c.itemText;
    EXPECT_EQ(atk->velocity, c.velocity) << c.itemText;
  }
  std::unique_ptr<qocItemAtk> atk = atkFromText("atk.s\tlen=16\tshift=30");
  EXPECT_STREQ(atk->getProperty("len").text(), "16");
  EXPECT_STREQ(atk->getProperty("short").text(), "1");
  // "shift" and "velo" can be set by key but read back as empty text, even right after shift=30
  // was applied. Their values have to be read from the fields or through param.
  EXPECT_STREQ(atk->getProperty("shift").text(), "");
  EXPECT_STREQ(atk->getProperty("velo").text(), "");
}

TEST(qocItemAtk, ParametersAreHeldToTheirRows) {
  qocItemAtk atk;
  // Numbers 1 to 5 stand for length, short flag, shift, velocity and the second velocity value.
  // One item serves all the cases, which works because each case sets its parameter just before
  // reading it. Number 4 clamps at both ends: 200 becomes 127 and -128 becomes -127.
  const struct {
    int number, value, kept;
  } cases[] = {{1, 64, 64}, {2, 1, 1},     {3, 101, 100},  {3, -1, 0},   {3, 55, 55},
               {4, 200, 127}, {4, -128, -127}, {5, -300, -127}, {5, 20, 20}};
  for (const auto& c : cases) {
    atk.setParam(c.number, c.value);
    EXPECT_EQ(atk.param(c.number), c.kept) << c.number << " " << c.value;
  }
  // Velocity's switch starts on and the other two start off, so setting each to 1 and then to 0
  // shows a real change whichever way it began.
  for (int number = 3; number <= 5; ++number) {
    atk.setParamSwitch(number, 1);
    EXPECT_EQ(atk.paramSwitch(number), 1) << number;
    atk.setParamSwitch(number, 0);
    EXPECT_EQ(atk.paramSwitch(number), 0) << number;
  }
  // Numbers without a switch still answer true when one is set, but nothing is stored and they
  // read back as 0. The return value therefore does not tell whether a number is known.
  for (int n : {0, 1, 2, 6}) {
    EXPECT_TRUE(atk.setParamSwitch(n, 1));
    EXPECT_EQ(atk.paramSwitch(n), 0) << n;
  }
  EXPECT_TRUE(atk.setParam(6, 9));
  EXPECT_EQ(atk.param(6), 0);
}

TEST(qocItemAtk, LengthInTicksWithoutDividingByZero) {
  const struct {
    int length, ticks;
  } cases[] = {{4, 480}, {8, 240}, {32, 60}, {12, 160}, {0, 0}};
  for (const auto& c : cases) {
    qocItemAtk atk;
    atk.setProperty("len", qoStr(c.length));
    // With 480 ticks to a quarter note the result is 480 * 4 / length, so length 12 gives 1920 /
    // 12 = 160. Length 0 is a legal stored value and has to be caught before the division.
    EXPECT_EQ(atk.durationTicks(480), c.ticks) << c.length;
  }
  // A record's length 0 answers 0 too.
  std::vector<unsigned char> record = {0, 0, 0, 0, 0, 1, 0xE7, 0, 0};
  qocItemAtk stored;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(stored.readBinary(in));
  EXPECT_EQ(stored.length, 0);
  EXPECT_EQ(stored.durationTicks(480), 0);
}

TEST(qocItemAtk, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemAtk> atk = atkFromText("atk.s\tlen=16\tshift=70\tvelo=-40");
  // Parameter 5 is set by number here to fill the record's last two bytes, so that every field
  // after the version differs from a new item's. A field skipped by writing, reading or cloning
  // would then show up.
  atk->setParamSwitch(5, 1);
  atk->setParam(5, 12);
  std::vector<unsigned char> record = recordOf(*atk);
  EXPECT_EQ(record, (std::vector<unsigned char>{0, 16, 1, 1, 70, 1, 0xD8, 1, 12}));
  qocItemAtk back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(recordOf(back), record);
  std::unique_ptr<qocItem> copy(atk->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(recordOf(*copy), record);
  // Reading keeps what a record holds, even outside the rows' ranges.
  std::vector<unsigned char> wide = {0, 8, 0, 1, 0x7F, 1, 0x80, 0, 0};
  qoMemReader wideIn(wide.data(), (int)wide.size());
  ASSERT_TRUE(back.readBinary(wideIn));
  // 0x7F and 0x80 are 127 and -128 as signed bytes. setParam would have held them to 100 and -127,
  // so reading must not go through the clamping setters.
  EXPECT_EQ(back.shift, 127);
  EXPECT_EQ(back.velocity, -128);
  // A record that ends early changes nothing.
  qoMemReader shortIn(record.data(), (int)record.size() - 1);
  EXPECT_FALSE(back.readBinary(shortIn));
  // Length 8 comes from the previous record; the short one carries 16 in its second byte, which
  // was available. Reading therefore has to see the whole record before it stores any field.
  EXPECT_EQ(back.length, 8);
}

TEST(qocItemAtk, PropertyRowsAndGroups) {
  qocItemAtk atk;
  qoPtrList<int> basic, grouped;
  atk.listProperties(basic);
  atk.listGroupedProperties(grouped);
  ASSERT_EQ(basic.count(), 2);
  ASSERT_EQ(grouped.count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(grouped.get(i), i + 1);
  // Group 1 holds parameters 1 to 3 and group 2 holds 4 and 5. Numbers just outside the range, 0
  // and 6, belong to group 0.
  const int groups[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 0}};
  for (const auto& g : groups) EXPECT_EQ(atk.propertyGroup(g[0]), g[1]) << g[0];

  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> length(atk.makePropertyField(panel, nextId, 1));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(length.get());
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(rowTexts(panel).front(), "前打音の長さ");
  ASSERT_EQ(choice->cell->entryCount(), 5);
  const char* values[] = {"4", "8", "16", "32", "64"};
  const char* labels[] = {"４分音符", "８分音符", "１６分音符", "３２分音符", "６４分音符"};
  for (int i = 0; i < 5; ++i) {
    // Values and labels are parallel lists: the same index must name the same length in both, or
    // picking a label would store another length.
    EXPECT_STREQ(choice->cell->values.get(i).text(), values[i]);
    EXPECT_STREQ(choice->cell->labels.get(i).text(), labels[i]);
  }
  std::unique_ptr<qocPropField> isShort(atk.makePropertyField(panel, nextId, 2));
  qocPropCheck* check = dynamic_cast<qocPropCheck*>(isShort.get());
  ASSERT_NE(check, nullptr);
  EXPECT_STREQ(check->cell->text().text(), "短前打音の表記");
  const struct {
    int number;
    const char* label;
    int minimum, maximum;
  } sliders[] = {{3, "主音めり込み", 0, 100}, {4, "ﾍﾞﾛｼﾃｨ", -127, 127}, {5, "ｵﾌﾍﾞﾛｼﾃｨ", -127, 127}};
  for (const auto& s : sliders) {
    std::unique_ptr<qocPropField> row(atk.makePropertyField(panel, nextId, s.number));
    qocPropSlider* slider = dynamic_cast<qocPropSlider*>(row.get());
    ASSERT_NE(slider, nullptr) << s.number;
    EXPECT_STREQ(slider->check->text().text(), s.label);
    EXPECT_EQ(slider->slider->minimum, s.minimum);
    EXPECT_EQ(slider->slider->maximum, s.maximum);
  }
  EXPECT_EQ(atk.makePropertyField(panel, nextId, 6), nullptr);

  // The slider's typed value reaches the item held to the range.
  panel.deleteFields();
  nextId = 100;
  atk.buildGroupPropertyFields(panel, nextId, 2);
  // Group 2 builds one row each for parameters 4 and 5 in that order, so index 0 is the velocity
  // row.
  ASSERT_EQ(panel.fields.count(), 2);
  qocPropSlider* velocity = dynamic_cast<qocPropSlider*>(panel.fields.get(0));
  ASSERT_NE(velocity, nullptr);
  panel.loadAll();
  EXPECT_EQ(velocity->box->value(), -25);
  velocity->box->enterValue(90);
  // Typing fills the box alone; this notification, carrying the number box's id, is what passes
  // the value on to the item. 90 lies within -127..127 and arrives unchanged.
  velocity->onCellChanged(velocity->numberId);
  EXPECT_EQ(atk.velocity, 90);
}

}  // namespace

namespace {

// The bytes are copied into a vector because the buffer they sit in ends with this function.
std::vector<unsigned char> atkRecordOf(const qocItemAtk& atk) {
  qoByteBuffer out;
  EXPECT_TRUE(atk.writeBinary(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// "len" set past the stored byte is held to it instead of wrapping into a
// negative length; what a record holds is kept as it stands.
TEST(qocItemAtk, LengthIsHeldToItsByteAndSurvivesASave) {
  // Stored in a signed byte without the clamp, 200 would become -56, 128 would become -128 and 256
  // would become 0. Text below zero is held to 0, as len=-4 shows.
  const struct {
    const char* itemText;
    int length;
  } cases[] = {{"atk\tlen=200", 127}, {"atk\tlen=128", 127}, {"atk\tlen=127", 127},
               {"atk\tlen=256", 127}, {"atk\tlen=-4", 0},    {"atk.s\tlen=16", 16}};
  for (const auto& c : cases) {
    std::unique_ptr<qocItemAtk> atk = atkFromText(c.itemText);
    ASSERT_NE(atk, nullptr) << c.itemText;
    EXPECT_EQ(atk->length, c.length) << c.itemText;
    std::vector<unsigned char> record = atkRecordOf(*atk);
    qocItemAtk back;
    qoMemReader in(record.data(), (int)record.size());
    ASSERT_TRUE(back.readBinary(in)) << c.itemText;
    EXPECT_EQ(back.length, c.length) << c.itemText;
    EXPECT_EQ(back.durationTicks(480), atk->durationTicks(480)) << c.itemText;
    EXPECT_EQ(atkRecordOf(back), record) << c.itemText;
  }
  const std::vector<unsigned char> stored = {0, 0xF0, 0, 0, 0, 1, 0xE7, 0, 0};
  qocItemAtk read;
  qoMemReader in(stored.data(), (int)stored.size());
  ASSERT_TRUE(read.readBinary(in));
  // 0xF0 is 240 - 256 = -16. Writing it again has to give the same byte, so neither direction may
  // apply the clamp used for "len".
  EXPECT_EQ(read.length, -16);
  EXPECT_EQ(atkRecordOf(read), stored);
}

}  // namespace
