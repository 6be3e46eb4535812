/*
 * Takes a pedal item from its item text through numbered parameters to record bytes and back, and
 * on to its drawing and property rows. Parameters 1 to 4 are hold, start offset, end offset and
 * timing jitter, each with a value and a switch. setParam() clamps a value before it can reach a
 * record, while readBinary() takes the stored number as it is, so an item read from a record may
 * hold values that setParam() would have limited.
 */
#include "qocItemPed.h"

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
#include "qocPropSlider.h"

namespace {

// Gives null when the factory's item is of another class, so a caller has to check the result
// before using it.
std::unique_ptr<qocItemPed> pedFromText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemPed>(dynamic_cast<qocItemPed*>(factory.createFromText(itemText)));
}

TEST(qocItemPed, KindsDifferOnlyInTheirText) {
  qocTestMusicFont font;
  const struct {
    const char* itemText;
    const char* text;
  } cases[] = {{"ped", ""},
               {"ped.sos", "sostenuto ped."},
               {"ped.freeze", "freeze ped."},
               {"ped\ttext=una corda", "una corda"}};
  for (const auto& c : cases) {
    std::unique_ptr<qocItemPed> ped = pedFromText(c.itemText);
    ASSERT_NE(ped, nullptr) << c.itemText;
    EXPECT_STREQ(ped->getProperty("text").text(), c.text);
    // None of the item texts sets the hold, so 127 with its switch on is the starting state of
    // each kind.
    EXPECT_EQ(ped->hold, 127);
    EXPECT_EQ(ped->holdSwitch, 1);
    // The same glyph, left edge at x, whatever the text.
    qocDrawRecorder drawing;
    EXPECT_EQ(ped->draw(drawing, 10, 20, &font), 0);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(10, 20, 216, 1, 4)}) << c.itemText;
  }
}

TEST(qocItemPed, PlacementAndSide) {
  qocItemPed ped;
  EXPECT_EQ(ped.typeCode, 33);
  EXPECT_EQ(ped.placementGroup(), 9);
  EXPECT_TRUE(ped.isFreeIncompatible());
  // Row 0 still counts as the upper side; the change to 1 comes at row 1.
  const int sides[][2] = {{-4, -1}, {0, -1}, {1, 1}, {6, 1}};
  for (const auto& s : sides) {
    ped.startRow = s[0];
    EXPECT_EQ(ped.side(), s[1]) << s[0];
  }
}

// Each value is held to its row's range, so the record keeps it: a hold
// of 300 is stored as 127, not as its low byte.
TEST(qocItemPed, ValuesAreHeldToTheirRows) {
  const struct {
    int number, value, kept;
  } cases[] = {{1, 300, 127}, {1, -1, 0},    {1, 64, 64},     {2, 1000, 256}, {2, -257, -256},
               {2, -100, -100}, {3, 257, 256}, {3, -70000, -256}, {4, 101, 100}, {4, -5, 0}};
  for (const auto& c : cases) {
    qocItemPed ped;
    ped.setParam(c.number, c.value);
    EXPECT_EQ(ped.param(c.number), c.kept) << c.number << " " << c.value;
    std::vector<unsigned char> record = recordOf(ped);
    // The bytes go into a second item, so a value narrowed wrongly on writing shows up here: 300
    // is 0x12C, and its low byte alone would read back as 44.
    qocItemPed back;
    qoMemReader in(record.data(), (int)record.size());
    ASSERT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.param(c.number), c.kept) << c.number << " " << c.value;
  }
  qocItemPed ped;
  for (int number = 1; number <= 4; ++number) {
    // The hold switch starts on, so it is turned off while the other three are turned on.
    ped.setParamSwitch(number, number == 1 ? 0 : 1);
    EXPECT_EQ(ped.paramSwitch(number), number == 1 ? 0 : 1) << number;
  }
  EXPECT_EQ(ped.startSwitch, 1);
  EXPECT_EQ(ped.endSwitch, 1);
  EXPECT_EQ(ped.timingJitterSwitch, 1);
  // 0 and 5 lie just outside the four parameters: setting them reports success, yet reading gives
  // 0 for both value and switch.
  for (int n : {0, 5}) {
    EXPECT_TRUE(ped.setParam(n, 9));
    EXPECT_TRUE(ped.setParamSwitch(n, 1));
    EXPECT_EQ(ped.param(n), 0);
    EXPECT_EQ(ped.paramSwitch(n), 0);
  }
}

TEST(qocItemPed, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemPed> ped = pedFromText("ped.sos");
  ped->setParam(1, 90);
  ped->setParamSwitch(2, 1);
  ped->setParam(2, -200);
  ped->setParamSwitch(3, 1);
  ped->setParam(3, 256);
  ped->setParamSwitch(4, 1);
  ped->setParam(4, 30);
  std::vector<unsigned char> record = recordOf(*ped);
  std::vector<unsigned char> expected = {0, 14};
  for (char c : std::string("sostenuto ped.")) expected.push_back((unsigned char)c);
  // The record's order differs from the parameter numbers: hold, then jitter, then start and end,
  // each after its switch byte. Offsets take two bytes, low byte first, so -200 is 0x38 0xFF and
  // 256 is 0x00 0x01.
  for (unsigned char b : {1, 90, 1, 30, 1, 0x38, 0xFF, 1, 0x00, 0x01}) expected.push_back(b);
  EXPECT_EQ(record, expected);
  qocItemPed back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(in.position, (int)record.size());
  EXPECT_STREQ(back.text.text(), "sostenuto ped.");
  EXPECT_EQ(back.startOffset, -200);
  EXPECT_EQ(recordOf(back), record);
  std::unique_ptr<qocItem> copy(ped->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(recordOf(*copy), record);

  // Reading keeps what the record holds, and refuses one that ends early.
  std::vector<unsigned char> wide = {0, 0, 1, 0x7F, 0, 0, 1, 0xE8, 0x03, 0, 0, 0};
  // 0xE8 0x03 is 1000, well past the 256 at which setParam() stops.
  qoMemReader wideIn(wide.data(), (int)wide.size());
  ASSERT_TRUE(back.readBinary(wideIn));
  EXPECT_EQ(back.startOffset, 1000);
  EXPECT_STREQ(back.text.text(), "");
  // Only the last byte of the end offset is lacking, so the start offset of -200 could already be
  // read. That 1000 survives shows that a refused record leaves it alone.
  qoMemReader shortIn(record.data(), (int)record.size() - 1);
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(back.startOffset, 1000);
}

TEST(qocItemPed, FourSliderRowsAllGrouped) {
  qocItemPed ped;
  expectRowLists(ped, 0, 4, {{0, 0}, {1, 13}, {2, 3}, {3, 3}, {4, 14}, {5, 0}});
  qocItemParamList panel;
  int nextId = 100;
  const struct {
    int number;
    const char* label;
    int minimum, maximum;
  } rows[] = {{1, "ﾎｰﾙﾄﾞ", 0, 127}, {2, "開始時刻", -256, 256}, {3, "終了時刻", -256, 256},
              {4, "ゆらぎ(時刻)", 0, 100}};
  for (const auto& r : rows) {
    // The caller owns the returned row, which is why it goes straight into a unique_ptr.
    std::unique_ptr<qocPropField> row(ped.makePropertyField(panel, nextId, r.number));
    qocPropSlider* slider = dynamic_cast<qocPropSlider*>(row.get());
    ASSERT_NE(slider, nullptr) << r.number;
    EXPECT_STREQ(slider->check->text().text(), r.label);
    EXPECT_EQ(slider->box->minimum, r.minimum);
    EXPECT_EQ(slider->box->maximum, r.maximum);
  }
  EXPECT_EQ(ped.makePropertyField(panel, nextId, 5), nullptr);
}

}  // namespace
