/*
 * Checks qocItemAbb, a repeat mark whose count selects its sign, its placement and how it may be
 * moved. Marks are made from item text by a local factory, drawn into a recorder that keeps the
 * glyph calls, and written to and read from a two-byte record. The count can be set through the
 * text, the property, the parameter or the record.
 */
#include "qocItemAbb.h"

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
#include "qocItemParamList.h"
#include "qocPagePartRef.h"

namespace {

// The factory lives just for this call, so the mark is used after the factory that made it is
// gone.
std::unique_ptr<qocItemAbb> abbFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemAbb>(dynamic_cast<qocItemAbb*>(factory.createFromText(itemText)));
}

std::vector<unsigned char> abbWritten(const qocItemAbb& mark) {
  qoByteBuffer out;
  EXPECT_TRUE(mark.writeBinary(out));
  return byteBufferContent(out);
}

TEST(qocItemAbb, NewMarkRepeatsOneBarWithoutRows) {
  std::unique_ptr<qocItemAbb> mark = abbFrom("abb");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->typeCode, 24);
  EXPECT_EQ(mark->count, 1);
  EXPECT_TRUE(mark->isFreeIncompatible());
  EXPECT_FALSE(mark->onConductorPart());
  EXPECT_EQ(mark->paramSwitchKind(1), 0);
  EXPECT_EQ(mark->paramSwitchKind(2), 1);
  EXPECT_EQ(mark->propertyGroup(1), 1);
  EXPECT_EQ(mark->propertyGroup(2), 0);
  // The mark has a parameter 1, yet it offers no row to edit it: the panel stays empty, no field
  // is made and both lists are empty.
  qocItemParamList panel;
  int nextId = 100;
  mark->buildPropertyFields(panel, nextId);
  EXPECT_EQ(panel.fields.count(), 0);
  EXPECT_EQ(mark->makePropertyField(panel, nextId, 1), nullptr);
  qoPtrList<int> grouped, shown;
  mark->listGroupedProperties(grouped);
  mark->listProperties(shown);
  EXPECT_EQ(grouped.count(), 0);
  EXPECT_EQ(shown.count(), 0);
}

// Counts 0..4 are the signs 173..177; the two-bar signs (2, 4) sit on the
// bar line: half the bar's width in, never moved sideways. Other counts
// draw nothing and move as one-bar signs do.
TEST(qocItemAbb, CountChoosesSignPlacementAndMoves) {
  const struct {
    int count;
    int glyph;  // 0: nothing drawn
    bool onBarLine;
  } cases[] = {
      {0, 173, false}, {1, 174, false}, {2, 175, true}, {3, 176, false},
      {4, 177, true},  {7, 0, false},   {-1, 0, false},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemAbb> mark = abbFrom(("abb\tcnt=" + std::to_string(c.count)).c_str());
    EXPECT_EQ(mark->count, c.count);
    EXPECT_EQ(mark->getProperty("cnt"), std::to_string(c.count).c_str());
    EXPECT_EQ(mark->param(1), c.count);
    qocDrawRecorder drawing;
    // A glyph is placed in the drawing first, so that draw has to remove earlier content. For
    // count 7 the drawing must end up empty, not merely without a new sign.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(mark->draw(drawing, 40, 30, &font), 0);
    std::vector<qocDrawCall> expected;
    if (c.glyph) expected.push_back(glyphCall(40, 30, c.glyph, 4, 4));
    EXPECT_EQ(drawing.calls, expected) << c.count;
    if (!c.glyph) {
      EXPECT_EQ(drawing.items.count(), 0) << c.count;
    }

    qocPagePartRef layout;
    // With a width of 90 a two-bar sign gets an offset of 45. Without a layout there is no width
    // to halve, and the offset is 0 for each count.
    layout.barWidth = 90;
    EXPECT_EQ(mark->leadOffset(3, &layout), c.onBarLine ? 45 : 0) << c.count;
    EXPECT_EQ(mark->leadOffset(3, nullptr), 0) << c.count;
    EXPECT_EQ(mark->adjustX(17, 5, 0, 0), c.onBarLine ? 0 : 17) << c.count;
    EXPECT_EQ(mark->adjustY(17, 5, 0, 0), 0) << c.count;

    // A move by 6 takes a one-bar sign from 10 to 16 and leaves a two-bar sign at 10. The row
    // change of 3 is dropped in both cases.
    mark->startPos = 10;
    mark->startRow = 2;
    EXPECT_TRUE(mark->moveStart(6, 3));
    EXPECT_EQ(mark->startPos, c.onBarLine ? 10 : 16) << c.count;
    EXPECT_EQ(mark->startRow, 2) << c.count;
  }
}

// The count is stored in one signed byte: a setter keeps it there, so that
// 256 does not come back as the sign of count 0.
TEST(qocItemAbb, RecordRoundTripsAndCountsStayWithinTheirByte) {
  std::unique_ptr<qocItemAbb> mark = abbFrom("abb\tcnt=4\tix=8");
  // The record is a version byte and the count. The position given as ix=8 is not part of it,
  // which is why the clone below, and not the record, is checked for startPos.
  const std::vector<unsigned char> record = {0, 4};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return mark->writeBinary(out); }, record);
  qocItemAbb back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.count, 4);
  EXPECT_EQ(abbWritten(back), record);
  std::unique_ptr<qocItem> copy(mark->clone());
  qocItemAbb* same = dynamic_cast<qocItemAbb*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->count, 4);
  EXPECT_EQ(same->startPos, 8);

  mark->setProperty("cnt", "256");
  // Both setters hold the count at the nearest end of -128 to 127: 256 becomes 127 through the
  // property, and -300 becomes -128 through the parameter. The byte 0x80 then reads back as -128.
  EXPECT_EQ(mark->count, 127);
  mark->setParam(1, -300);
  EXPECT_EQ(mark->count, -128);
  const std::vector<unsigned char> negative = {0, 0x80};
  EXPECT_EQ(abbWritten(*mark), negative);
  qoMemReader negativeIn(negative.data(), (int)negative.size());
  ASSERT_TRUE(back.readBinary(negativeIn));
  EXPECT_EQ(back.count, -128);

  qoTraceCapture log;
  // A record that stops after the version byte fails, leaves one error in the trace, and keeps the
  // count of -128 from the read before.
  const std::vector<unsigned char> versionOnly = {0};
  qoMemReader shortIn(versionOnly.data(), 1);
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemAbb:2"});
  EXPECT_EQ(back.count, -128);
}

}  // namespace
