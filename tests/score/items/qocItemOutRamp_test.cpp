/*
 * Checks a hidden score item that holds a parameter kind, a value switch and a start, end and
 * curve rate. The tests make it from its type code, drive it through the numbered output parts,
 * and pass it through its binary record and a clone. Two helpers turn an item into bytes and bytes
 * into an item, so a record can be compared byte by byte. The kind must be set before the values,
 * because the setters clamp to the limits of the kind held at that moment.
 */
#include "qocItemOutRamp.h"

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

std::vector<unsigned char> outRampWritten(const qocItemOutRamp& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

bool outRampRead(qocItemOutRamp& item, const std::vector<unsigned char>& record) {
  qoMemReader in(record.data(), (int)record.size());
  return item.readBinary(in);
}

TEST(qocItemOutRamp, HiddenItemOfTheFactorysTypeCode) {
  qocItemFactory factory;
  std::unique_ptr<qocItem> made(factory.createByCode(26));
  qocItemOutRamp* item = dynamic_cast<qocItemOutRamp*>(made.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->paramKindOf(), 0);
  EXPECT_EQ(item->valueSwitchOf(), 1);
  for (int part = 3; part <= 5; ++part) EXPECT_EQ(item->outputPart(part), 0);
  EXPECT_EQ(item->placementGroup(), 9);
  EXPECT_FALSE(item->isFreeIncompatible());
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  // The glyph put in beforehand makes the count of 0 below meaningful: draw has to empty the
  // drawing, not just add nothing.
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  item->draw(drawing, 10, 10, &font);
  EXPECT_EQ(drawing.items.count(), 0);
}

// One value sets both ends and a straight curve; parts 3, 4, 5 are start,
// end and curve rate, each kept where its record and its kind hold it.
TEST(qocItemOutRamp, ValuesByPartWithinTheirLimits) {
  qocItemOutRamp item;
  item.paramKind = 17;  // volume 0..127
  // A nonzero curve is set first so that the 0 read after setOutputValue shows a reset and not the
  // initial state.
  item.setOutputPart(5, 30);
  EXPECT_TRUE(item.setOutputValue(64));
  EXPECT_EQ(item.outputValue(), 64);
  EXPECT_EQ(item.outputPart(3), 64);
  EXPECT_EQ(item.outputPart(5), 0);
  EXPECT_TRUE(item.setOutputPart(3, 10));
  EXPECT_TRUE(item.setOutputPart(4, 120));
  EXPECT_TRUE(item.setOutputPart(5, -60));
  // An unknown part number is accepted with true but stores nothing; reading it gives 0.
  EXPECT_TRUE(item.setOutputPart(6, 99));
  EXPECT_EQ(item.outputPart(3), 10);
  EXPECT_EQ(item.outputPart(4), 120);
  EXPECT_EQ(item.outputValue(), 120);
  EXPECT_EQ(item.outputPart(5), -60);
  EXPECT_EQ(item.outputPart(6), 0);
  EXPECT_EQ(item.outputPart(2), 0);

  item.setOutputPart(4, 300);
  EXPECT_EQ(item.outputPart(4), 127);
  item.setOutputPart(3, -5);
  EXPECT_EQ(item.outputPart(3), 0);
  item.setOutputPart(5, 200);
  EXPECT_EQ(item.outputPart(5), 100);
  item.setOutputValue(1000);
  EXPECT_EQ(item.outputPart(3), 127);
  EXPECT_EQ(item.outputPart(4), 127);
  // Kind 0 has no range of its own, so the 16-bit limit applies: 70000 stops at 32767 instead of
  // wrapping to 4464.
  item.paramKind = 0;
  item.setOutputValue(70000);
  EXPECT_EQ(item.outputValue(), 32767);
}

TEST(qocItemOutRamp, RecordAndCloneKeepKindSwitchAndValues) {
  qocItemOutRamp item;
  item.paramKind = 16;  // pan, stored as 14
  item.setValueSwitch(0);
  item.setOutputPart(3, -63);
  item.setOutputPart(4, 20);
  item.setOutputPart(5, -100);
  // Byte 1 holds the stored kind and byte 3 the switch. Start and end follow as signed 16-bit
  // values, low byte first (C1 FF is -63, 14 hex is 20), then the curve as one signed byte (9C is
  // -100).
  const std::vector<unsigned char> record = {0, 14, 0, 0, 0xC1, 0xFF, 20, 0, 0x9C};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return item.writeBinary(out); }, record);
  qocItemOutRamp back;
  ASSERT_TRUE(outRampRead(back, record));
  EXPECT_EQ(back.paramKindOf(), 16);
  EXPECT_EQ(back.valueSwitchOf(), 0);
  EXPECT_EQ(back.outputPart(3), -63);
  EXPECT_EQ(back.outputPart(4), 20);
  EXPECT_EQ(back.outputPart(5), -100);
  EXPECT_EQ(outRampWritten(back), record);

  std::unique_ptr<qocItem> copy(item.clone());
  qocItemOutRamp* same = dynamic_cast<qocItemOutRamp*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->paramKindOf(), 16);
  EXPECT_EQ(same->valueSwitchOf(), 0);
  EXPECT_EQ(outRampWritten(*same), record);

  // A kind the table does not list goes out as 0 and comes back as 0.
  item.paramKind = 1;
  EXPECT_EQ(outRampWritten(item)[1], 0);
  ASSERT_TRUE(outRampRead(back, {0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(back.paramKindOf(), 0);

  qoTraceCapture log;
  // The record stops halfway through the end value. The kind stays 0 although 14 was already there
  // to read, so a failed read must not leave a new kind behind.
  EXPECT_FALSE(outRampRead(back, {0, 14, 0, 1, 5, 0, 6}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemOutRamp:2"});
  EXPECT_EQ(back.paramKindOf(), 0);
}

}  // namespace
