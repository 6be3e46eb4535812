/*
 * Checks the volta bracket through its item texts, parameters, byte record, panel row, bar flags
 * and drawings. Its state is a pass mask, in which pass p is bit p - 1, with a separate "n" bit
 * above the passes, a range and a span flag. Setting a key or a pass parameter brings pass 1 back
 * when the mask would end up 0, whereas a bare keyword leaves it at 0. Small helpers wrap the
 * factory, the writer and the reader, so the tests compare plain vectors and numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemGlyph.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocBar.h"
#include "qocDrawArgs.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemVolta.h"
#include "qocPagePartRef.h"
#include "qocPropPassChoice.h"

namespace {

typedef std::vector<unsigned char> VoltaBytes;

// The factory answers with the base type; the cast gives null when the text made something other
// than a volta.
std::unique_ptr<qocItemVolta> voltaFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemVolta>(dynamic_cast<qocItemVolta*>(factory.createFromText(itemText)));
}

std::vector<int> voltaRows(const qocItemVolta& volta) {
  qoPtrList<int> shown;
  volta.listProperties(shown);
  std::vector<int> numbers;
  for (int i = 0; i < shown.count(); ++i) numbers.push_back(shown.get(i));
  return numbers;
}

// A failed write is reported with EXPECT because ASSERT cannot be used in a function that returns
// a value.
VoltaBytes voltaWritten(const qocItemVolta& volta) {
  qoByteBuffer out;
  EXPECT_TRUE(volta.writeBinary(out));
  return byteBufferContent(out);
}

// The reader gets the vector's exact size, so a short vector acts as a record that ends early. The
// answer is passed on because a refusal is one of the tested results.
bool voltaRead(qocItemVolta& volta, const VoltaBytes& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return volta.readBinary(in);
}

// Bit 24 lies above the pass bits 0 to 7, so it cannot collide with a pass, yet it makes the whole
// word differ from 0.
const unsigned int kVoltaN = 1u << 24;

// Given an item text, the item holds these passes and range, offers these
// rows and is or is not fit for the free-compatible formats.
TEST(qocItemVoltaTest, ItemTextsGivePassesRangesAndRows) {
  // Key 4 sets bit 3, which gives 8, and keys 1 and 8 give 0x01 | 0x80 = 0x81. In these rows pass
  // 4, pass 8 or the whole range makes an item incompatible; pass 1 or 2 with another range does
  // not.
  const struct {
    const char* itemText;
    unsigned int mask;
    int range;
    std::vector<int> rows;
    bool freeIncompatible;
  } cases[] = {
      {"volta", 0, 1, {1}, false},
      {"volta\t2", 2, 1, {1}, false},
      {"volta\t4", 8, 1, {1}, true},
      {"volta\t1\t8", 0x81, 1, {1}, true},
      // The end piece: a pass is still acquired, but no rows.
      {"volta\trange=e", 1, 2, {}, false},
      {"volta\trange=se", 1, 3, {1}, true},
      {"volta\trange=x", 1, 1, {1}, false},
      // Clearing the only pass brings pass 1 back.
      {"volta\t1=0", 1, 1, {1}, false},
      {"volta\t2\t1=0", 2, 1, {1}, false},
      // With the "n" flag the word is not 0: the pass set stays empty.
      {"volta\tn\t1=0", kVoltaN, 1, {1}, false},
      // Values other than 0 and 1 leave the pass; a base key still makes pass 1.
      {"volta\t3=01", 1, 1, {1}, false},
      {"volta\tix=40", 1, 1, {1}, false},
      // Keys beyond 8 are no pass keys.
      {"volta\t9", 1, 1, {1}, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemVolta> volta = voltaFrom(c.itemText);
    ASSERT_NE(volta, nullptr) << c.itemText;
    EXPECT_EQ(volta->passMask, c.mask) << c.itemText;
    EXPECT_EQ(volta->range, c.range) << c.itemText;
    EXPECT_EQ(voltaRows(*volta), c.rows) << c.itemText;
    EXPECT_EQ(volta->isFreeIncompatible(), c.freeIncompatible) << c.itemText;
    EXPECT_TRUE(volta->onConductorPart());
    EXPECT_EQ(volta->placementGroup(), 5);
  }
}

TEST(qocItemVoltaTest, KeysReadBackAndBaseKeysPass) {
  std::unique_ptr<qocItemVolta> volta = voltaFrom("volta\t2\t7\talign=left\tix=12");
  ASSERT_NE(volta, nullptr);
  // A pass that is not set reads as "0" and not as an empty string, while the range reads as empty
  // although a key can set it.
  EXPECT_EQ(volta->getProperty("1"), "0");
  EXPECT_EQ(volta->getProperty("2"), "1");
  EXPECT_EQ(volta->getProperty("7"), "1");
  EXPECT_EQ(volta->getProperty("range"), "");
  EXPECT_EQ(volta->getProperty("align"), "left");
  EXPECT_EQ(volta->startPos, 12);
}

TEST(qocItemVoltaTest, ParametersSetPassesAndKeepOne) {
  qocItemVolta volta;
  // Parameter n stands for pass n - 1, so 9 is pass 8, bit 0x80. Clearing it empties the mask,
  // which brings pass 1 back.
  EXPECT_TRUE(volta.setParam(9, 1));
  EXPECT_EQ(volta.passMask, 0x80u);
  EXPECT_EQ(volta.param(9), 1);
  EXPECT_EQ(volta.param(2), 0);
  volta.setParam(9, 0);
  EXPECT_EQ(volta.passMask, 1u);
  volta.setParam(3, 5);  // neither 0 nor 1
  EXPECT_EQ(volta.passMask, 1u);
  // Numbers outside 2..9 answer true, but they change nothing and read as 0.
  EXPECT_TRUE(volta.setParam(10, 1));
  EXPECT_TRUE(volta.setParam(1, 1));
  EXPECT_EQ(volta.passMask, 1u);
  EXPECT_EQ(volta.param(10), 0);
  EXPECT_EQ(volta.param(1), 0);
}

TEST(qocItemVoltaTest, VariantSideSpanAndCopy) {
  qocItemVolta volta;
  // The answer follows spanFlag: the range is the same in both checks.
  EXPECT_FALSE(volta.isSpan());
  volta.spanFlag = 1;
  EXPECT_TRUE(volta.isSpan());
  // The variant is the range under another name: the 3 set here turns up as the copy's range.
  EXPECT_TRUE(volta.setVariant(3));
  EXPECT_EQ(volta.variant(), 3);
  EXPECT_EQ(volta.side(), -1);
  volta.startRow = 1;
  EXPECT_EQ(volta.side(), 1);
  volta.passMask = 0x42 | kVoltaN;
  std::unique_ptr<qocItem> copy(volta.clone());
  qocItemVolta* same = dynamic_cast<qocItemVolta*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_NE(same->serial, volta.serial);
  EXPECT_EQ(same->passMask, volta.passMask);
  EXPECT_EQ(same->range, 3);
  EXPECT_EQ(same->spanFlag, 1);
}

// After a refresh the bar's second conductor value holds the passes of the
// endings starting in it; the end piece writes nothing.
TEST(qocItemVoltaTest, FlagsGoToTheSecondConductorValue) {
  qocBar bar;
  bar.conductorValues[1] = 1;
  bar.conductorValues[0] = 0;
  std::unique_ptr<qocItemVolta> volta = voltaFrom("volta\t1\t8\tn");
  ASSERT_NE(volta, nullptr);
  EXPECT_TRUE(volta->applyFlagsTo(&bar));
  // The pass bits move one place to the left: 0x81 << 1 is 0x102, and with the bit 0 stored
  // beforehand that makes 0x103. The "n" bit is not carried over.
  EXPECT_EQ(bar.conductorValues[1], 0x103);
  EXPECT_EQ(bar.conductorValues[0], 0);

  qocBar end;
  std::unique_ptr<qocItemVolta> endPiece = voltaFrom("volta\t2\trange=e");
  ASSERT_NE(endPiece, nullptr);
  EXPECT_TRUE(endPiece->applyFlagsTo(&end));
  for (int i = 0; i < qocBar::kConductorValueCount; ++i) EXPECT_EQ(end.conductorValues[i], 0) << i;
  EXPECT_TRUE(volta->applyFlagsTo(nullptr));
}

TEST(qocItemVoltaTest, RecordRoundTripsWithoutTheNFlag) {
  std::unique_ptr<qocItemVolta> volta = voltaFrom("volta\t2\t5\tn\trange=se");
  ASSERT_NE(volta, nullptr);
  // A leading version byte 1 is followed by one byte for each of the passes 1 to 8 and then the
  // range. Passes 2 and 5 fill the second and fifth flag, which read back as 0x02 | 0x10 = 0x12.
  const VoltaBytes expected = {1, 0, 1, 0, 0, 1, 0, 0, 0, 3};
  EXPECT_EQ(voltaWritten(*volta), expected);
  qocItemVolta back;
  ASSERT_TRUE(voltaRead(back, expected));
  EXPECT_EQ(back.passMask, 0x12u);
  EXPECT_EQ(back.range, 3);
  EXPECT_EQ(voltaWritten(back), expected);

  // Ranges outside 1..3 are stored and read as 0.
  volta->setVariant(7);
  EXPECT_EQ(voltaWritten(*volta).back(), 0);
  ASSERT_TRUE(voltaRead(back, {1, 0, 0, 0, 0, 0, 0, 0, 0, 9}));
  EXPECT_EQ(back.range, 0);
}

TEST(qocItemVoltaTest, FlagsAddToPassesAndVersionZeroHasNoRange) {
  qocItemVolta volta;
  volta.passMask = 0x4 | kVoltaN;
  volta.range = 3;
  // Nine bytes: version 0 and eight flags.
  ASSERT_TRUE(voltaRead(volta, {0, 1, 0, 0, 0, 0, 0, 0, 7}));
  EXPECT_EQ(volta.passMask, 0x85u | kVoltaN);
  EXPECT_EQ(volta.range, 3);

  qocItemVolta fresh;
  ASSERT_TRUE(voltaRead(fresh, {0, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fresh.range, 1);
}

TEST(qocItemVoltaTest, ShortRecordIsRefused) {
  qocItemVolta volta;
  volta.passMask = 4;
  qoTraceCapture log;
  // Nine bytes are complete for version 0, but version 1 also needs the range byte. The flags
  // before the gap must not reach the item: the mask stays 4 and does not become 0xFF.
  EXPECT_FALSE(voltaRead(volta, {1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemVolta:2"});
  EXPECT_EQ(volta.passMask, 4u);
  EXPECT_EQ(volta.range, 1);
}

TEST(qocItemVoltaTest, PassRowHasEightBoxes) {
  qocItemVolta volta;
  qocItemParamList panel;
  int nextId = 100;
  volta.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  qocPropPassChoice8* passes = dynamic_cast<qocPropPassChoice8*>(panel.fields.get(0));
  ASSERT_NE(passes, nullptr);
  // The boxes carry the parameter numbers 2 to 9 that setParam() takes for passes 1 to 8. The row
  // itself has number 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(passes->numbers[i], i + 2);
  EXPECT_EQ(volta.propertyGroup(1), 1);
  EXPECT_EQ(volta.propertyGroup(2), 0);
  EXPECT_EQ(volta.makePropertyField(panel, nextId, 2), nullptr);
  qoPtrList<int> groups;
  volta.listPropertyGroups(groups);
  ASSERT_EQ(groups.count(), 1);
  EXPECT_EQ(groups.get(0), 1);
}

// Glyph 99 is already in the recorder when draw() runs. The empty list expected for the bare
// keyword shows that draw() clears the drawing even when it adds nothing.
std::vector<qocDrawCall> voltaDrawCalls(qocItemVolta& volta) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  EXPECT_EQ(volta.draw(drawing, 100, 50, &font), 0);
  return drawing.calls;
}

TEST(qocItemVoltaTest, DrawsPassNumbersOrTheNGlyph) {
  // The code is 177 + pass, so passes 1, 3 and 8 give 178, 180 and 185. They stand 10 pixels
  // apart, with no room left for passes that are not set. The "n" flag puts the single glyph 186
  // in place of the numbers.
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // A bare keyword calls no key: no pass, nothing drawn.
      {"volta", {}},
      {"volta\t1", {glyphCall(100, 50, 178, 1, 6)}},
      {"volta\t1\t3\t8",
       {glyphCall(100, 50, 178, 1, 6), glyphCall(110, 50, 180, 1, 6),
        glyphCall(120, 50, 185, 1, 6)}},
      {"volta\t2\tn", {glyphCall(100, 50, 186, 1, 6)}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemVolta> volta = voltaFrom(c.itemText);
    ASSERT_NE(volta, nullptr) << c.itemText;
    EXPECT_EQ(voltaDrawCalls(*volta), c.calls) << c.itemText;
  }
}

// The one label glyph a bracket drawing holds: its reference point and code.
qocDrawCall voltaLabelIn(const imgData& drawing) {
  for (int i = 0; i < drawing.items.count(); ++i) {
    const imgItemGlyph* glyph = dynamic_cast<const imgItemGlyph*>(drawing.items.get(i));
    if (glyph) return glyphCall(glyph->x, glyph->y, glyph->glyph->glyphIndex, 0, 0);
  }
  // A marked value is returned here, so a test can also ask for the absence of a label.
  return qocDrawCall{"none", 0, 0, 0, 0, 0, 0, 0, ""};
}

TEST(qocItemVoltaTest, BracketOutlinesAroundTheNumbers) {
  qocTestMusicFont font;
  // Alone: below, at least ten units wide, the numbers two units in.
  std::unique_ptr<qocItemVolta> volta = voltaFrom("volta\t1");
  qocDrawRecorder drawing;
  EXPECT_TRUE(volta->drawWithFont(drawing, &font));
  // Ten units are 40 pixels, drawn from 0 to 39. The label's reference point is two units plus
  // half a glyph, 8 + 4 = 12. The start range has a hook on the left only.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 0, 0, -17), lineCall(0, -17, 39, -17)}));
  EXPECT_EQ(voltaLabelIn(drawing), glyphCall(12, -4, 178, 0, 0));

  // Wide numbers make the outline wider: 4 glyphs and 3 gaps + 2u.
  std::unique_ptr<qocItemVolta> wide = voltaFrom("volta\t1\t2\t3\t4\t5\trange=se");
  EXPECT_TRUE(wide->drawWithFont(drawing, &font));
  // Five 8-wide glyphs, four gaps of 2 and two units make 40 + 8 + 8 = 56, so the outline ends at
  // 55. The whole range adds the right hook.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 0, 0, -17), lineCall(0, -17, 55, -17),
                                                     lineCall(55, 0, 55, -17)}));

  // In a bar: the bar's width, on the item's side; the end piece has no numbers.
  qocPagePartRef context;
  context.font = &font;
  context.barWidth = 60;
  std::unique_ptr<qocItemVolta> endPiece = voltaFrom("volta\trange=e\tiy=2");
  EXPECT_TRUE(endPiece->drawInContext(drawing, context));
  // A width of 60 ends at 59. Row 2 is below the staff, so the line lies at 15 instead of -17, and
  // the end range has the right hook only.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 15, 59, 15), lineCall(59, 0, 59, 15)}));
  EXPECT_EQ(voltaLabelIn(drawing).what, "none");
  EXPECT_TRUE(endPiece->drawForLayout(drawing, context, 0, 0));
  // Two calls and not four: the layout form replaces what the drawing held.
  EXPECT_EQ(drawing.calls.size(), 2u);
}

TEST(qocItemVoltaTest, LinePiecesDrawHooksOnTheirSide) {
  qocTestMusicFont font;
  qocDrawArgs args;
  args.font = &font;
  args.startX = 10;
  args.endX = 70;
  args.y = 100;
  args.shorten = 1;  // ends at 66
  std::unique_ptr<qocItemVolta> above = voltaFrom("volta\trange=se");
  qocDrawRecorder drawing;
  EXPECT_TRUE(above->drawLineStart(drawing, &args, 0));
  // Above the staff the line is raised by 16, from 100 to 84, and this form gives it alone.
  // drawLineEnd adds the hook calls at 102, 18 away from the line.
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{lineCall(10, 84, 66, 84)});
  drawing.clear();
  EXPECT_TRUE(above->drawLineEnd(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 84, 66, 84), lineCall(10, 102, 28, 102),
                                                     lineCall(66, 102, 64, 102)}));

  std::unique_ptr<qocItemVolta> below = voltaFrom("volta\tiy=3");
  drawing.clear();
  EXPECT_TRUE(below->drawLineStart(drawing, &args, 0));
  // Below the staff the forms trade places: this one adds the hook call, at 100 - 18 = 82, and
  // drawLineEnd gives the bare line. The start range has one such call where the whole range has
  // two.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 100, 66, 100), lineCall(10, 82, 28, 82)}));
  drawing.clear();
  EXPECT_TRUE(below->drawLineEnd(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{lineCall(10, 100, 66, 100)});
}

}  // namespace
