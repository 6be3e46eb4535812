/*
 * Checks qocItemArp, an arpeggio with a direction, a spread and four switched curves for velocity,
 * off velocity and the jitter of timing and strength. Items come from item text through a local
 * factory or are built directly, and are then drawn into a recorder, changed through numbered
 * parameters, and turned into ticks or a binary record. Comparing whole records serves as the test
 * that a read or a clone kept the values.
 */
#include "qocItemArp.h"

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
#include "qocPropChoice.h"
#include "qocPropCurve.h"

namespace {

std::unique_ptr<qocItemArp> arpFromText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemArp>(dynamic_cast<qocItemArp*>(factory.createFromText(itemText)));
}

TEST(qocItemArp, NewArpeggioSpreadsUpwardIn32nds) {
  qocItemArp arp;
  EXPECT_EQ(arp.typeCode, 30);
  EXPECT_EQ(arp.direction, -1);
  EXPECT_EQ(arp.spread, 8);
  EXPECT_FALSE(arp.isStandalone());
  EXPECT_TRUE(arp.isFreeIncompatible());
  // A row holds the parameter number, its switch and the curve points 3, 4 and 5, which are start,
  // middle and end. Velocity alone starts switched on, falling from 0 over -10 to -20.
  expectCurves(arp, {{3, 1, 0, -10, -20}, {4, 0, 0, 0, 0}, {5, 0, 0, 40, -20}, {6, 0, 0, 0, 0}});
}

TEST(qocItemArp, DirectionChoosesTheSign) {
  qocTestMusicFont font;
  const struct {
    const char* itemText;
    int direction;
    int glyph;  // 0: nothing drawn
    const char* dir;
  } cases[] = {
      {"arp", -1, 235, "u"},
      {"arp.u", -1, 235, "u"},
      {"arp.d", 1, 236, "d"},
      {"arp.d\tdir=u", -1, 235, "u"},
      {"arp\tdir=down", -1, 235, "u"},  // neither "u" nor "d": kept
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemArp> arp = arpFromText(c.itemText);
    ASSERT_NE(arp, nullptr) << c.itemText;
    EXPECT_EQ(arp->direction, c.direction) << c.itemText;
    EXPECT_STREQ(arp->getProperty("dir").text(), c.dir) << c.itemText;
    qocDrawRecorder drawing;
    EXPECT_EQ(arp->draw(drawing, 12, 34, &font), 0);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(12, 34, c.glyph)}) << c.itemText;
    // This form takes no position and draws at 0, 0. It also replaces the sign drawn before it, so
    // a single call remains.
    EXPECT_TRUE(arp->drawWithFont(drawing, &font));
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(0, 0, c.glyph)}) << c.itemText;
  }
  // Any other direction draws nothing and reads back as no direction.
  qocItemArp arp;
  // The parameter stores a 0 as it is, whereas the dir property keeps the old direction when given
  // an unknown word.
  arp.setParam(1, 0);
  qocDrawRecorder drawing;
  arp.draw(drawing, 0, 0, &font);
  EXPECT_TRUE(drawing.calls.empty());
  EXPECT_STREQ(arp.getProperty("dir").text(), "");
}

TEST(qocItemArp, KeysAlsoReachTheBase) {
  std::unique_ptr<qocItemArp> arp = arpFromText("arp.d\tlen=16\tix=9\talign=left");
  ASSERT_NE(arp, nullptr);
  EXPECT_EQ(arp->spread, 16);
  EXPECT_STREQ(arp->getProperty("len").text(), "16");
  EXPECT_EQ(arp->startPos, 9);
  EXPECT_STREQ(arp->getProperty("align").text(), "left");
}

TEST(qocItemArp, ParametersAndHeldCurvePoints) {
  qocItemArp arp;
  arp.setParam(1, 1);
  arp.setParam(2, 64);
  EXPECT_EQ(arp.param(1), 1);
  EXPECT_EQ(arp.param(2), 64);
  for (int number = 3; number <= 6; ++number) {
    arp.setParamSwitch(number, 1);
    EXPECT_EQ(arp.paramSwitch(number), 1) << number;
  }
  EXPECT_EQ(arp.offVelocitySwitch, 1);
  EXPECT_EQ(arp.velocityJitterSwitch, 1);
  // Points are held to the range of their curve: -127 to 127 for both velocity curves and 0 to 100
  // for both jitters. So 128 is kept as 127 for number 4, and 120 as 100 for number 5.
  const struct {
    int number, point, value, kept;
  } cases[] = {{3, 4, -200, -127}, {4, 3, 128, 127}, {5, 4, 120, 100},
               {6, 3, -1, 0},      {5, 5, 101, 100}, {3, 5, -20, -20}};
  for (const auto& c : cases) {
    arp.setParamPoint(c.number, c.point, c.value);
    EXPECT_EQ(arp.paramPoint(c.number, c.point), c.kept) << c.number << " " << c.point;
  }
  EXPECT_EQ(arp.timingJitter.end, 100);
  EXPECT_EQ(arp.velocityJitter.start, 0);
  // Numbers 1 and 2 are plain values without a curve, and 0 and 7 are outside the table. The
  // setters still answer true for them, but nothing is stored, so a true result does not prove a
  // change.
  for (int n : {0, 7, 1, 2}) {
    EXPECT_TRUE(arp.setParamSwitch(n, 1));
    EXPECT_TRUE(arp.setParamPoint(n, 3, 9));
    EXPECT_EQ(arp.paramSwitch(n), 0) << n;
    EXPECT_EQ(arp.paramPoint(n, 3), 0) << n;
  }
  EXPECT_EQ(arp.param(3), 0);
  EXPECT_EQ(arp.param(7), 0);
}

TEST(qocItemArp, SpreadInTicks) {
  // The spread counts 64ths of a quarter note and the result is rounded down: 8 * 480 / 64 = 60, 1
  // * 480 / 64 = 7.5 gives 7, and 3 * 96 / 64 = 4.5 gives 4.
  const struct {
    int spread, ticksPerQuarter, ticks;
  } cases[] = {{8, 480, 60}, {64, 480, 480}, {1, 480, 7}, {0, 480, 0}, {3, 96, 4}};
  for (const auto& c : cases) {
    qocItemArp arp;
    arp.setParam(2, c.spread);
    EXPECT_EQ(arp.durationTicks(c.ticksPerQuarter), c.ticks) << c.spread;
  }
}

TEST(qocItemArp, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemArp> arp = arpFromText("arp.d\tlen=300");
  arp->setParamSwitch(4, 1);
  arp->setParamPoint(4, 3, 12);
  arp->setParamPoint(6, 4, 99);
  // The spread takes two bytes, low byte first, so 300 is 0x2C, 0x01. The curves do not follow
  // their parameter numbers: strength jitter, number 6, is stored before timing jitter, number 5,
  // which is why the 99 set on number 6 stands in the third group.
  std::vector<unsigned char> record = recordOf(*arp);
  EXPECT_EQ(record, (std::vector<unsigned char>{0, 2, 0x2C, 0x01,  // version, down, spread 300
                                                1, 0, 0xF6, 0xEC,  // velocity
                                                1, 12, 0, 0,       // off velocity
                                                0, 0, 99, 0,       // velocity jitter
                                                0, 0, 40, 0xEC}));  // timing jitter
  qocItemArp back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(in.position, (int)record.size());
  EXPECT_EQ(back.direction, 1);
  EXPECT_EQ(back.spread, 300);
  EXPECT_EQ(recordOf(back), record);
  std::unique_ptr<qocItem> copy(arp->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(recordOf(*copy), record);
}

TEST(qocItemArp, StoredDirectionCodes) {
  // Writing knows three codes: 2 for direction 1, 0 for direction 0, and 1 for the others tried
  // here, so 5 is stored like -1 and would read back as upward.
  const struct {
    int direction, code;  // written
  } written[] = {{-1, 1}, {1, 2}, {0, 0}, {5, 1}};
  for (const auto& w : written) {
    qocItemArp arp;
    arp.setParam(1, w.direction);
    EXPECT_EQ(recordOf(arp)[1], w.code) << w.direction;
  }
  const struct {
    int code, direction;  // read
  } read[] = {{0, 0}, {1, -1}, {2, 1}, {3, -1}, {0xFF, -1}};
  for (const auto& r : read) {
    std::vector<unsigned char> record = recordOf(qocItemArp());
    // Byte 1 follows the version byte and holds the direction code. Codes beyond 2 are read as -1,
    // the upward direction.
    record[1] = (unsigned char)r.code;
    qocItemArp arp;
    qoMemReader in(record.data(), (int)record.size());
    ASSERT_TRUE(arp.readBinary(in));
    EXPECT_EQ(arp.direction, r.direction) << r.code;
  }
  // A record that ends early changes nothing.
  std::vector<unsigned char> record = recordOf(qocItemArp());
  qocItemArp arp;
  // The record holds the default spread of 8, so a 16 that is still there after the failed read
  // shows that the fields are not set before the whole record has been read.
  arp.setParam(2, 16);
  qoMemReader in(record.data(), (int)record.size() - 1);
  EXPECT_FALSE(arp.readBinary(in));
  EXPECT_EQ(arp.spread, 16);
}

TEST(qocItemArp, PropertyRowsAndGroups) {
  qocItemArp arp;
  expectRowLists(arp, 2, 6, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 14}, {6, 14}, {7, 0}});

  // The values are what the parameter stores and the labels are what the reader sees. In the
  // second row they follow the tick rule: 64 is a quarter note, 8 a 32nd and 1 a 256th.
  const struct {
    int number;
    const char* label;
    std::vector<std::string> values;
    std::vector<std::string> labels;
  } choices[] = {
      {1, "演奏方法", {"-1", "1"}, {"上向き", "下向き"}},
      {2,
       "ずらし間隔",
       {"64", "32", "16", "8", "4", "2", "1"},
       {"４分音符", "８分音符", "１６分音符", "３２分音符", "６４分音符", "１２８分音符",
        "２５６分音符"}},
  };
  for (const auto& c : choices) expectChoiceRow(arp, c.number, c.label, c.values, c.labels);
  // The limits of each row are the same ranges to which setParamPoint holds its points.
  expectCurveRows(arp, {{3, "ﾍﾞﾛｼﾃｨ", -127, 127},
                        {4, "ｵﾌﾍﾞﾛｼﾃｨ", -127, 127},
                        {5, "ゆらぎ(時刻)", 0, 100},
                        {6, "ゆらぎ(強弱)", 0, 100}});
  qocItemParamList panel;
  int nextId = 100;
  EXPECT_EQ(arp.makePropertyField(panel, nextId, 7), nullptr);
}

}  // namespace
