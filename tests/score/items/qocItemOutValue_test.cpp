/*
 * Checks a hidden score item that holds a parameter kind, a value switch and one output value. The
 * tests make it from its type code, set the value through both the plain setter and the numbered
 * parts, and compare its binary record with fixed bytes. Setters clamp to the current kind's
 * limits, while reading a record takes the value as stored, so the two paths can leave different
 * values for the same kind.
 */
#include "qocItemOutValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"

namespace {

std::vector<unsigned char> outValueWritten(const qocItemOutValue& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

bool outValueRead(qocItemOutValue& item, const std::vector<unsigned char>& record) {
  qoMemReader in(record.data(), (int)record.size());
  return item.readBinary(in);
}

// Made by type code only: no keyword, nothing drawn, only the base keys.
TEST(qocItemOutValue, HiddenItemOfTheFactorysTypeCode) {
  qocItemFactory factory;
  std::unique_ptr<qocItem> made(factory.createByCode(25));
  qocItemOutValue* item = dynamic_cast<qocItemOutValue*>(made.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->paramKindOf(), 0);
  EXPECT_EQ(item->valueSwitchOf(), 1);
  EXPECT_EQ(item->outputValue(), 0);
  EXPECT_EQ(item->placementGroup(), 9);
  EXPECT_FALSE(item->isFreeIncompatible());
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  // Seeds the drawing so that the final count of 0 proves draw clears earlier content.
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  EXPECT_EQ(item->draw(drawing, 10, 10, &font), 0);
  EXPECT_EQ(drawing.items.count(), 0);
  // Of these three keys just ix takes effect, setting startPos to 6; prm and num leave kind and
  // value at 0, yet the call still returns true.
  EXPECT_TRUE(item->setPropertiesFromText("prm=pan\tnum=5\tix=6"));
  EXPECT_EQ(item->paramKindOf(), 0);
  EXPECT_EQ(item->outputValue(), 0);
  EXPECT_EQ(item->startPos, 6);
}

// The part is ignored; values stay within the kind's limits (16 bits for a
// kind without a range), so that they survive the record.
TEST(qocItemOutValue, ValueSwitchAndLimits) {
  qocItemOutValue item;
  item.paramKind = 16;  // pan -63..63
  EXPECT_TRUE(item.setOutputValue(-20));
  EXPECT_EQ(item.outputValue(), -20);
  EXPECT_EQ(item.outputPart(3), -20);
  // Written through part 5 and read back through part 4: both reach the same single value.
  EXPECT_TRUE(item.setOutputPart(5, 40));
  EXPECT_EQ(item.outputPart(4), 40);
  item.setOutputValue(200);
  EXPECT_EQ(item.outputValue(), 63);
  item.setOutputValue(-200);
  EXPECT_EQ(item.outputValue(), -63);
  EXPECT_TRUE(item.setValueSwitch(0));
  EXPECT_EQ(item.valueSwitchOf(), 0);
  // Changing the kind directly lifts the pan limits for the next setter call. 40000 then stops at
  // 32767; cut to 16 bits it would have come back as -25536.
  item.paramKind = 0;
  item.setOutputValue(40000);
  EXPECT_EQ(item.outputValue(), 32767);
  item.setOutputValue(-40000);
  EXPECT_EQ(item.outputValue(), -32768);
}

// The kind passes the performance-kind table (pan 16 is stored as 14);
// a kind the table does not list is written as 0 and read back as 0.
TEST(qocItemOutValue, RecordRoundTripsKindSwitchAndValue) {
  qocItemOutValue item;
  item.paramKind = 16;
  item.setOutputValue(-5);
  item.setValueSwitch(0);
  // The start position has no place in the record below, but the clone must carry it, which the
  // check for 30 confirms.
  item.startPos = 30;
  // Byte 1 is the stored kind, byte 3 the switch, and the last two bytes the signed value, low
  // byte first: FB FF is -5.
  const std::vector<unsigned char> record = {0, 14, 0, 0, 0xFB, 0xFF};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return item.writeBinary(out); }, record);
  qocItemOutValue back;
  ASSERT_TRUE(outValueRead(back, record));
  EXPECT_EQ(back.paramKindOf(), 16);
  EXPECT_EQ(back.valueSwitchOf(), 0);
  EXPECT_EQ(back.outputValue(), -5);
  EXPECT_EQ(outValueWritten(back), record);

  std::unique_ptr<qocItem> copy(item.clone());
  qocItemOutValue* same = dynamic_cast<qocItemOutValue*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(outValueWritten(*same), record);
  EXPECT_EQ(same->startPos, 30);

  item.paramKind = 99;
  // The unlisted kind 99 changes just the kind byte to 0; the switch and the value -5 are written
  // as before.
  EXPECT_EQ(outValueWritten(item), (std::vector<unsigned char>{0, 0, 0, 0, 0xFB, 0xFF}));
  // Stored kind 200 is not in the table, so it reads as 0, while 10 27 gives 0x2710, or 10000.
  ASSERT_TRUE(outValueRead(back, {0, 200, 0, 1, 0x10, 0x27}));
  EXPECT_EQ(back.paramKindOf(), 0);
  EXPECT_EQ(back.valueSwitchOf(), 1);
  EXPECT_EQ(back.outputValue(), 10000);  // stored values are kept

  qoTraceCapture log;
  // One of the two value bytes is missing, so the read fails, logs its message and leaves the
  // earlier 10000 in place.
  EXPECT_FALSE(outValueRead(back, {0, 15, 0, 1, 5}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemOutValue:2"});
  EXPECT_EQ(back.outputValue(), 10000);
}

}  // namespace
