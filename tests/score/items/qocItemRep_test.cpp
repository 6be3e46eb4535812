/*
 * Checks the repeat item in its two forms: a small label drawn alone, and a bracket or line with
 * the label and end strokes. The count picks the label glyph, the range says which ends the item
 * has (1 start, 2 end, 3 both), and the start row decides whether pieces go above or below the
 * staff. Item texts set these fields, the record keeps count and range, and the drawing methods
 * read them afresh at each call, so one item can be changed and drawn again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocDrawArgs.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemRep.h"
#include "qocPagePartRef.h"
#include "qocPropChoice.h"

namespace {

typedef std::vector<unsigned char> RepBytes;

// Null means that the factory gave no repeat item; the tests built on it assert or dereference at
// once.
std::unique_ptr<qocItemRep> repFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemRep>(dynamic_cast<qocItemRep*>(factory.createFromText(itemText)));
}

RepBytes repWritten(const qocItemRep& rep) {
  qoByteBuffer out;
  EXPECT_TRUE(rep.writeBinary(out));
  return byteBufferContent(out);
}

// The reader works directly on the caller's bytes, which have to outlive the call. The result is
// handed back rather than expected, since short records are tried too.
bool repRead(qocItemRep& rep, const RepBytes& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return rep.readBinary(in);
}

std::vector<qocDrawCall> repDrawCalls(qocItemRep& rep) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  // Something is already in the drawing, so the cases that expect no calls also prove that draw()
  // clears it when it has no label to add.
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  EXPECT_EQ(rep.draw(drawing, 100, 50, &font), 0);
  return drawing.calls;
}

// Given an item text: its count, range, placement group and label.
TEST(qocItemRepTest, ItemTextsGiveCountRangeAndLabel) {
  const struct {
    const char* itemText;
    int count;
    int range;
    int group;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"rep\tcnt=2", 2, 1, 5, {glyphCall(100, 50, 170, 4, 6)}},
      {"rep\tcnt=3\tend", 3, 2, 6, {glyphCall(100, 50, 171, 4, 6)}},
      {"rep\tcnt=4\talign=left", 4, 1, 5, {glyphCall(100, 50, 172, 1, 6)}},
      // Counts without a label draw nothing.
      {"rep\tcnt=5", 5, 1, 5, {}},
      {"rep\tcnt=x", 0, 1, 5, {}},
      // "end" does not read its value; "range" takes only s, e, se.
      {"rep\tend=0", 0, 2, 6, {}},
      {"rep\trange=se", 0, 3, 5, {}},
      {"rep\trange=e\trange=bad", 0, 2, 6, {}},
      // The count is one byte.
      {"rep\tcnt=258", 2, 1, 5, {glyphCall(100, 50, 170, 4, 6)}},
  };
  // The label glyph is 168 plus the count, for counts 2 to 4 only. 258 is 0x102, whose low byte 2
  // gives glyph 170. An unknown range word leaves the earlier one standing, and range 3 shares
  // placement group 5 with the start; group 6 is for an end alone.
  for (const auto& c : cases) {
    std::unique_ptr<qocItemRep> rep = repFrom(c.itemText);
    ASSERT_NE(rep, nullptr) << c.itemText;
    EXPECT_EQ(rep->count, c.count) << c.itemText;
    EXPECT_EQ(rep->range, c.range) << c.itemText;
    EXPECT_EQ(rep->placementGroup(), c.group) << c.itemText;
    EXPECT_EQ(repDrawCalls(*rep), c.calls) << c.itemText;
    EXPECT_TRUE(rep->isFreeIncompatible());
    EXPECT_TRUE(rep->onConductorPart());
  }
}

TEST(qocItemRepTest, KeysParametersAndVariant) {
  std::unique_ptr<qocItemRep> rep = repFrom("rep\tcnt=3\trange=se");
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(rep->getProperty("cnt"), "3");
  // The range can be set by key but not read back by it; variant() is the way to get it.
  EXPECT_EQ(rep->getProperty("range"), "");
  EXPECT_EQ(rep->getProperty("align"), "center");
  EXPECT_EQ(rep->param(1), 3);
  EXPECT_TRUE(rep->setParam(1, 0x104));  // the low byte
  EXPECT_EQ(rep->count, 4);
  EXPECT_TRUE(rep->setParam(2, 9));
  EXPECT_EQ(rep->param(2), 0);
  EXPECT_EQ(rep->count, 4);
  EXPECT_EQ(rep->variant(), 3);
  rep->setVariant(2);
  EXPECT_EQ(rep->range, 2);
  EXPECT_EQ(rep->side(), -1);
  // The side follows the start row alone: the default row gives -1, and 4 puts the item below the
  // staff.
  rep->startRow = 4;
  EXPECT_EQ(rep->side(), 1);
  EXPECT_FALSE(rep->isSpan());
  rep->spanFlag = 1;
  EXPECT_TRUE(rep->isSpan());
  std::unique_ptr<qocItem> copy(rep->clone());
  qocItemRep* same = dynamic_cast<qocItemRep*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->count, 4);
  EXPECT_EQ(same->range, 2);
  EXPECT_EQ(same->startRow, 4);
}

TEST(qocItemRepTest, RecordRoundTripsAndRangesAreTranslated) {
  std::unique_ptr<qocItemRep> rep = repFrom("rep\tcnt=-3\trange=se");
  // The count is a signed byte: -3 is stored as 0xFD and has to come back as -3, not 253.
  const RepBytes expected = {0, 0xFD, 3};
  EXPECT_EQ(repWritten(*rep), expected);
  qocItemRep back;
  ASSERT_TRUE(repRead(back, expected));
  EXPECT_EQ(back.count, -3);
  EXPECT_EQ(back.range, 3);
  EXPECT_EQ(repWritten(back), expected);

  // The item itself may hold a range outside 1 to 3, but 0 is written for it. Reading treats an
  // unknown range byte such as 7 the same way.
  rep->setVariant(9);
  EXPECT_EQ(repWritten(*rep), (RepBytes{0, 0xFD, 0}));
  ASSERT_TRUE(repRead(back, {5, 2, 7}));
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(back.range, 0);

  qoTraceCapture log;
  EXPECT_FALSE(repRead(back, {0, 4}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemRep:2"});
  // The short record did hold a count of 4. Keeping 2 shows that nothing is taken over until the
  // whole record has been read.
  EXPECT_EQ(back.count, 2);
}

TEST(qocItemRepTest, CountRowOffersBisTerQua) {
  qocItemRep rep;
  qocItemParamList panel;
  int nextId = 100;
  rep.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(panel.fields.get(0));
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->cell->entryCount(), 3);
  const char* values[3] = {"2", "3", "4"};
  const char* labels[3] = {"bis", "ter", "qua"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(choice->cell->values.get(i), values[i]);
    EXPECT_EQ(choice->cell->labels.get(i), labels[i]);
  }
  bool labelled = false;
  for (int i = 0; i < panel.cells.count(); ++i) {
    if (panel.cells.get(i)->text() == "複写回数") labelled = true;
  }
  EXPECT_TRUE(labelled);
  // Entry 1 is "ter" with the value "3"; the count changes by the entry's value, not by its
  // position.
  choice->cell->pick(1);
  choice->onCellChanged(choice->cellId);
  EXPECT_EQ(rep.count, 3);
  EXPECT_EQ(rep.propertyGroup(1), 1);
  EXPECT_EQ(rep.propertyGroup(2), 0);
  EXPECT_EQ(rep.makePropertyField(panel, nextId, 2), nullptr);
  qoPtrList<int> grouped;
  rep.listGroupedProperties(grouped);
  ASSERT_EQ(grouped.count(), 1);
  EXPECT_EQ(grouped.get(0), 1);
}

// In a bracket the label is found among the drawing's items while the recorded calls list only the
// lines, so it is looked up here. The alignment codes are set to 0 because only place and glyph
// are compared; "none" makes a lacking label fail the comparison.
qocDrawCall repLabelIn(const imgData& drawing) {
  for (int i = 0; i < drawing.items.count(); ++i) {
    const imgItemGlyph* glyph = dynamic_cast<const imgItemGlyph*>(drawing.items.get(i));
    if (glyph) return glyphCall(glyph->x, glyph->y, glyph->glyph->glyphIndex, 0, 0);
  }
  return qocDrawCall{"none", 0, 0, 0, 0, 0, 0, 0, ""};
}

TEST(qocItemRepTest, BracketPiecesAroundTheLabel) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  // Alone: below, label + 4u wide, 4v high, the label two units in.
  std::unique_ptr<qocItemRep> start = repFrom("rep\tcnt=2");
  EXPECT_TRUE(start->drawWithFont(drawing, &font));
  // The label is 8 wide and the unit 4, so the width is 8 + 16 = 24 and the line ends at 23, the
  // last position inside it. Two units in plus half the label puts the label's centre at 8 + 4 =
  // 12.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 0, 0, -17), lineCall(0, -17, 23, -17)}));
  EXPECT_EQ(repLabelIn(drawing), glyphCall(12, -4, 170, 0, 0));

  std::unique_ptr<qocItemRep> both = repFrom("rep\tcnt=2\trange=se");
  EXPECT_TRUE(both->drawWithFont(drawing, &font));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 0, 0, -17), lineCall(0, -17, 23, -17),
                                                     lineCall(23, 0, 23, -17)}));

  // The end piece runs left from its hook; the label ends two units before it.
  std::unique_ptr<qocItemRep> end = repFrom("rep\tcnt=2\tend");
  EXPECT_TRUE(end->drawWithFont(drawing, &font));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, -17, -23, -17), lineCall(0, 0, 0, -17)}));
  // Mirrored from the start piece: the label's right edge is at -8, its centre at -12.
  EXPECT_EQ(repLabelIn(drawing), glyphCall(-12, -4, 170, 0, 0));

  // In context: the context's width and the item's side (below the staff: 1).
  qocPagePartRef context;
  context.font = &font;
  // A width from the context replaces the one derived from the label: 60 ends the line at 59.
  context.barWidth = 60;
  // Row 2 turns the bracket over, so the line lies at 15 instead of -17 and the label at 4 instead
  // of -4.
  start->startRow = 2;
  EXPECT_TRUE(start->drawInContext(drawing, context));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 0, 0, 15), lineCall(0, 15, 59, 15)}));
  EXPECT_EQ(repLabelIn(drawing), glyphCall(12, 4, 170, 0, 0));
  EXPECT_TRUE(start->drawForLayout(drawing, context, 0, 0));
  EXPECT_EQ(drawing.calls.size(), 2u);
  qocDrawParams params;
  params.font = &font;
  // This route takes the width from results[1], so the line ends at 29.
  params.results[1] = 30;
  EXPECT_TRUE(start->drawInContextAlt2(drawing, params));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 0, 0, 15), lineCall(0, 15, 29, 15)}));

  // A range without a piece draws the label alone.
  start->setVariant(0);
  EXPECT_TRUE(start->drawWithFont(drawing, &font));
  // Without a piece the label is centred on the origin and comes through as a recorded call again.
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(0, 0, 170, 4, 6)});
}

TEST(qocItemRepTest, LinePiecesDrawTheirHooks) {
  qocTestMusicFont font;
  qocDrawArgs args;
  args.font = &font;
  args.startX = 10;
  args.endX = 66;
  args.y = 100;
  // Above the staff the long line is 16 over y, at 84, and the strokes lie 18 below it, at 102.
  // Below the staff the line is at y itself and the stroke 18 above it, at 82. The label stroke is
  // 18 long, from 10 to 28 or from 48 to 66, and the end stroke runs 2 back from endX.
  const struct {
    const char* itemText;
    bool start;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // Above the staff: the start piece always has its hooks, the end too.
      {"rep\tcnt=2", true, {lineCall(10, 84, 66, 84), lineCall(10, 102, 28, 102)}},
      {"rep\tcnt=2\tend", false,
       {lineCall(10, 84, 66, 84), lineCall(48, 102, 66, 102), lineCall(66, 102, 64, 102)}},
      {"rep\tcnt=2\trange=se", false,
       {lineCall(10, 84, 66, 84), lineCall(10, 102, 28, 102), lineCall(66, 102, 64, 102)}},
      // Below the staff: the end piece draws only its line.
      {"rep\tcnt=2\tiy=1", true, {lineCall(10, 100, 66, 100), lineCall(10, 82, 28, 82)}},
      {"rep\tcnt=2\tend\tiy=1", false, {lineCall(10, 100, 66, 100)}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemRep> rep = repFrom(c.itemText);
    qocDrawRecorder drawing;
    // With range 3 the end call draws the strokes of both ends, so one piece can be complete by
    // itself.
    EXPECT_TRUE(c.start ? rep->drawLineStart(drawing, &args, 0) : rep->drawLineEnd(drawing, &args, 0))
        << c.itemText;
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
  }
  // A piece no wider than the label: the line and the end stroke only.
  std::unique_ptr<qocItemRep> narrow = repFrom("rep\tcnt=2\trange=se");
  // From 10 to 18 leaves just the label's width of 8, so the stroke of 18 would overshoot the
  // piece and is left out.
  args.endX = 18;
  qocDrawRecorder drawing;
  narrow->drawLineEnd(drawing, &args, 0);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 84, 18, 84), lineCall(18, 102, 16, 102)}));
}

}  // namespace
