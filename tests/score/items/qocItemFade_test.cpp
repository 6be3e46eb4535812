/*
 * Checks a pair of span items that ramp a level down from 127 to 0 and up from 0 to 127: their
 * defaults, value limits, byte records, drawing and end-point moves. The plain tests work on bare
 * items without a score, so they give spans and positions directly. The fixture tests build a
 * global score first, because a fade's pieces and its minimum span are worked out across bars.
 * There a piece is placed in a line, then drawn into a recorder, and the recorded calls are
 * compared pixel for pixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemLine.h"
#include "qoByteBuffer.h"
#include "qoCellCurve.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemFadeIn.h"
#include "qocItemFadeOut.h"
#include "qocItemParamList.h"
#include "qocPropCurve.h"
#include "qocScore.h"

namespace {

typedef std::vector<unsigned char> FadeBytes;

FadeBytes fadeWritten(const qocItem& fade) {
  qoByteBuffer out;
  EXPECT_TRUE(fade.writeBinary(out));
  return byteBufferContent(out);
}

// The dash length of the drawing's last line.
int lastDash(const imgData& drawing) {
  // Searches from the back because a fade-out adds its glyph after the line, so the last item need
  // not be a line. A drawing without a line gives -1, which no real dash length equals.
  for (int i = drawing.items.count() - 1; i >= 0; --i) {
    imgItemLine* line = dynamic_cast<imgItemLine*>(drawing.items.get(i));
    if (line) return line->dashLength;
  }
  return -1;
}

TEST(qocItemFade, DefaultRampsAndAnswers) {
  qocItemFactory factory;
  std::unique_ptr<qocItem> out(factory.createFromText("fade.out"));
  std::unique_ptr<qocItem> in(factory.createFromText("fade.in"));
  ASSERT_NE(dynamic_cast<qocItemFadeOut*>(out.get()), nullptr);
  ASSERT_NE(dynamic_cast<qocItemFadeIn*>(in.get()), nullptr);
  EXPECT_EQ(out->typeCode, 54);
  EXPECT_EQ(in->typeCode, 53);
  EXPECT_EQ(out->paramPoint(1, 3), 127);
  EXPECT_EQ(out->paramPoint(1, 4), 0);
  EXPECT_EQ(in->paramPoint(1, 3), 0);
  EXPECT_EQ(in->paramPoint(1, 4), 127);
  for (qocItem* fade : {out.get(), in.get()}) {
    SCOPED_TRACE(fade->typeCode);
    EXPECT_EQ(fade->paramPoint(1, 5), 0);
    EXPECT_EQ(fade->paramSwitch(1), 1);
    EXPECT_TRUE(fade->isSpan());
    EXPECT_TRUE(fade->isFreeIncompatible());
    EXPECT_TRUE(fade->onConductorPart());
    EXPECT_EQ(fade->minimumSpan(nullptr), 4);
    EXPECT_EQ(fade->defaultSpan(nullptr), 32);
    EXPECT_EQ(fade->propertyGroup(1), 14);
    EXPECT_EQ(fade->propertyGroup(2), 0);
    qoPtrList<int> grouped, shown;
    // Row 1 appears only in the grouped list; the plain list stays empty.
    fade->listGroupedProperties(grouped);
    fade->listProperties(shown);
    ASSERT_EQ(grouped.count(), 1);
    EXPECT_EQ(grouped.get(0), 1);
    EXPECT_EQ(shown.count(), 0);
    // No keys of their own: the base's.
    fade->setPropertiesFromText("ix=5\tstart=3\talign=left");
    // The position comes from "ix". "start" is not a key here: its 3 goes nowhere and it reads
    // back as empty text.
    EXPECT_EQ(fade->startPos, 5);
    EXPECT_STREQ(fade->getProperty("align").text(), "left");
    EXPECT_STREQ(fade->getProperty("start").text(), "");
  }
}

// Levels stay within 0..127 and the rate within -100..100: a level above
// 127 would not survive its one-byte record.
TEST(qocItemFade, ParameterOneKeepsTheRowsRanges) {
  qocItemFadeOut fade;
  const struct {
    int point, value, kept;
  } cases[] = {{3, 200, 127}, {3, 128, 127}, {3, 127, 127}, {3, -1, 0},   {4, 90, 90},  {4, -50, 0},
               {4, 300, 127}, {5, 150, 100}, {5, -101, -100}, {5, 40, 40}, {5, -100, -100}};
  // A value out of range is still answered with true; it is clamped, not refused. Each case reads
  // its point back at once, so the values left by earlier cases do not disturb it.
  for (const auto& c : cases) {
    EXPECT_TRUE(fade.setParamPoint(1, c.point, c.value));
    EXPECT_EQ(fade.paramPoint(1, c.point), c.kept) << c.point << " " << c.value;
  }
  // Other points and numbers set nothing and read 0.
  qocItemFadeIn other;
  EXPECT_TRUE(other.setParamPoint(1, 6, 9));
  EXPECT_TRUE(other.setParamPoint(2, 3, 9));
  EXPECT_TRUE(other.setParamSwitch(2, 0));
  EXPECT_EQ(other.paramPoint(1, 3), 0);
  EXPECT_EQ(other.paramPoint(2, 4), 0);
  EXPECT_EQ(other.paramPoint(1, 6), 0);
  EXPECT_EQ(other.paramSwitch(2), 0);
  EXPECT_EQ(other.paramSwitch(1), 1);
  EXPECT_TRUE(other.setParamSwitch(1, 0));
  EXPECT_EQ(other.enabled, 0);

  fade.startRow = 2;
  // The copy is compared with what the table left behind, not with the defaults: point 3 was last
  // set to -1 (kept as 0), point 4 to 300 (kept as 127) and point 5 to -100. Reordering the cases
  // changes the values expected below.
  std::unique_ptr<qocItem> copied(fade.clone());
  qocItemFadeOut* copy = dynamic_cast<qocItemFadeOut*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ramp.start, 0);
  EXPECT_EQ(copy->ramp.end, 127);
  EXPECT_EQ(copy->ramp.rate, -100);
  EXPECT_EQ(copy->startRow, 2);
}

TEST(qocItemFade, RecordsRoundTripByteForByte) {
  qocItemFadeOut out;
  qocItemFadeIn in;
  in.setParamPoint(1, 5, -100);
  in.setParamSwitch(1, 0);
  // After a leading 0 come the switch, the start level, the end level and the rate, one byte each.
  // The rate of -100 is stored as 256 - 100 = 156, which is 0x9C.
  const FadeBytes outBytes = {0, 1, 127, 0, 0};
  const FadeBytes inBytes = {0, 0, 0, 127, 0x9C};
  EXPECT_EQ(fadeWritten(out), outBytes);
  EXPECT_EQ(fadeWritten(in), inBytes);
  expectWriterAnswersBufferFailure([&](qoByteBuffer& b) { return in.writeBinary(b); }, inBytes);

  qocItemFadeIn readIn;
  qoMemReader inReader(inBytes.data(), (int)inBytes.size());
  EXPECT_TRUE(readIn.readBinary(inReader));
  EXPECT_EQ(readIn.enabled, 0);
  EXPECT_EQ(readIn.paramPoint(1, 4), 127);
  EXPECT_EQ(readIn.paramPoint(1, 5), -100);
  EXPECT_EQ(fadeWritten(readIn), inBytes);

  // A stored level is read as it stands, sign-extended.
  const FadeBytes stored = {9, 1, 0xFF, 0x80, 0x7F};
  qocItemFadeOut readOut;
  qoMemReader outReader(stored.data(), (int)stored.size());
  EXPECT_TRUE(readOut.readBinary(outReader));
  EXPECT_EQ(readOut.paramPoint(1, 3), -1);
  EXPECT_EQ(readOut.paramPoint(1, 4), -128);
  EXPECT_EQ(readOut.paramPoint(1, 5), 127);

  // Only the rate byte is missing. The record holds 127 then 0 while the fade-in starts with 0
  // then 127, so levels stored before the failure was noticed would show up in the checks below.
  FadeBytes cut(outBytes.begin(), outBytes.end() - 1);
  // The capture has to exist before the failing read, or its message would not be recorded.
  qoTraceCapture log;
  qocItemFadeIn kept;
  qoMemReader cutReader(cut.data(), (int)cut.size());
  EXPECT_FALSE(kept.readBinary(cutReader));
  EXPECT_EQ(kept.paramPoint(1, 3), 0);
  EXPECT_EQ(kept.paramPoint(1, 4), 127);
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(log.messages()[0], "E:qocItemFade:2");
}

// Unit 4, glyphs 8 wide: a line of long dashes (three units) and the
// glyph one unit clear of it.
TEST(qocItemFade, DrawsLineAndGlyph) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemFadeOut out;
  // A span of 0 units falls back to the default 32, so 128 pixels from 10 to 138. The glyph takes
  // the last 8 (130) and the line stops 4 before it (126). The 3 rows have no effect: everything
  // stays at y 20.
  EXPECT_EQ(out.drawSpan(drawing, 10, 20, 0, 3, &font), 0);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 20, 126, 20), glyphCall(130, 20, 343, 1, 4)}));
  EXPECT_EQ(lastDash(drawing), 12);
  qocItemFadeIn in;
  in.drawSpan(drawing, 10, 20, 0, 0, &font);
  // Mirrored: the glyph covers 10 to 18 and the line starts one unit later at 22. The calls of the
  // drawing before are gone, so the same recorder can be used again.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(10, 20, 342, 1, 4), lineCall(22, 20, 138, 20)}));
  EXPECT_EQ(lastDash(drawing), 12);

  // Too short for a line: the glyph alone, where the line would end.
  out.drawSpan(drawing, 10, 20, 3, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(14, 20, 343, 1, 4)}));
  in.drawSpan(drawing, 10, 20, 3, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(10, 20, 342, 1, 4)}));

  // draw takes the cached span.
  in.spanUnits = 10;
  in.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 342, 1, 4), lineCall(12, 0, 40, 0)}));
}

// Both ends keep one row whichever point moves.
TEST(qocItemFade, PointsMoveOnOneRow) {
  qocItemFadeOut fade;
  // With the end at 40, moving the start to 8 further down stays well clear of the minimum span of
  // 4, so only the rows are under test.
  fade.endPos = 40;
  EXPECT_TRUE(fade.setEndPoint(2, 0, 40, 5, nullptr));
  EXPECT_EQ(fade.startRow, 5);
  EXPECT_EQ(fade.endRow, 5);
  EXPECT_TRUE(fade.setEndPoint(1, 0, 8, -3, nullptr));
  EXPECT_EQ(fade.startPos, 8);
  EXPECT_EQ(fade.startRow, -3);
  EXPECT_EQ(fade.endRow, -3);
  // Only 1 and 2 name a point. Any other number, here 3, is answered with true and changes
  // nothing.
  EXPECT_TRUE(fade.setEndPoint(3, 1, 1, 7, nullptr));
  EXPECT_EQ(fade.startRow, -3);
  EXPECT_EQ(fade.endPos, 40);

  const struct {
    unsigned char start, end;
    int startPos, endPos, startRow, endRow;
  } cases[] = {{1, 1, 13, 53, 2, 2}, {1, 0, 13, 50, 2, 2}, {0, 1, 10, 53, 2, 2}, {0, 0, 10, 50, 0, 0}};
  for (const auto& c : cases) {
    qocItemFadeIn moved;
    moved.startPos = 10;
    moved.endPos = 50;
    // The two flags choose which position moves by 3, but the rows move by 2 together as soon as
    // either flag is set. With both flags 0 nothing moves at all.
    EXPECT_TRUE(moved.movePoints(3, 2, c.start, c.end));
    EXPECT_EQ(moved.startPos, c.startPos);
    EXPECT_EQ(moved.endPos, c.endPos);
    EXPECT_EQ(moved.startRow, c.startRow);
    EXPECT_EQ(moved.endRow, c.endRow);
  }
  qocItemFadeIn started;
  started.endRow = 4;
  started.moveStart(6, -1);
  EXPECT_EQ(started.startPos, 6);
  EXPECT_EQ(started.startRow, -1);
  EXPECT_EQ(started.endRow, -1);
}

TEST(qocItemFade, CurveRow) {
  qocItemFadeOut fade;
  qocItemParamList panel;
  int nextId = 1;
  fade.buildPropertyFields(panel, nextId);
  EXPECT_EQ(panel.fields.count(), 0);
  // The caller owns the returned field. Row 1 is made only on request, since building the panel's
  // fields adds none, and other numbers give null.
  std::unique_ptr<qocPropField> field(fade.makePropertyField(panel, nextId, 1));
  qocPropCurve* curve = dynamic_cast<qocPropCurve*>(field.get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->check->text(), "ﾏｽﾀｰﾌｪｰﾀﾞ");
  EXPECT_EQ(curve->graph->minimum, 0);
  EXPECT_EQ(curve->graph->maximum, 127);
  EXPECT_EQ(curve->graph->style, 0);
  EXPECT_EQ(fade.makePropertyField(panel, nextId, 2), nullptr);
}

// Five bars of 50 units drawn 4 pixels a unit; the fade runs over all of
// them, laid out on two lines: bars 0..2 and bars 3..4.
class FadeTwoLinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    // The layout edges follow the scale of 4: a bar of 50 units is 200 pixels wide, so bar 3 runs
    // from 600 to 800.
    for (int i = 0; i < 5; ++i) {
      qocBar* bar = new qocBar();
      bar->start = 50 * i;
      bar->end = 50 * i + 50;
      bar->layoutXStart = 200 * i;
      bar->layoutXEnd = 200 * i + 200;
      qocScore::instance()->bars.append(bar);
    }
    // The casts give the braced list one element type, which two different pointer classes would
    // not. The span cache is updated last, once the bars exist and the new end is set.
    for (qocItem* fade : {static_cast<qocItem*>(&out), static_cast<qocItem*>(&in)}) {
      fade->endBar = 4;
      fade->endPos = 50;
      fade->updateSpanCache();
    }
  }
  // The score is global, so it is destroyed after each test and no bars are left for the next one.
  void TearDown() override { qocScore::destroyGlobal(); }

  // Draws the part of the fade that lies on bars firstBar to lastBar and returns the recorded
  // calls. The fade must be placed before it is drawn, since placing fills in the params that
  // drawing reads. The params and the recorder are new on each call, so handles switched on once
  // do not carry over. The dash length is left in the dash member.
  std::vector<qocDrawCall> piece(qocItem& fade, int firstBar, int lastBar, bool second,
                                 unsigned char handles = 0) {
    qocDrawParams params;
    params.set(&font, nullptr, 0, 0, 2000, 400, 0, firstBar, lastBar);
    EXPECT_TRUE(fade.placeInLine(params));
    if (handles) params.setOverride(1, 0);
    qocDrawRecorder drawing;
    EXPECT_TRUE(second ? fade.drawInContextAlt2(drawing, params) : fade.drawInContextAlt(drawing, params));
    dash = lastDash(drawing);
    return drawing.calls;
  }

  qocTestMusicFont font;
  qocItemFadeOut out;
  qocItemFadeIn in;
  // Holds the value of the latest piece only, so a test has to check it before asking for another
  // piece.
  int dash = -1;
};

// A piece that continues from the line before has no fade-in glyph; the
// fade-out glyph stands only where the fade ends.
TEST_F(FadeTwoLinesTest, GlyphsOnlyWhereTheFadeStartsOrEnds) {
  // Bars 0 to 2 are 600 pixels wide and the fade goes on past them, so the line runs to the full
  // width.
  EXPECT_EQ(piece(in, 0, 2, false), (std::vector<qocDrawCall>{glyphCall(0, 0, 342, 1, 4), lineCall(12, 0, 600, 0)}));
  EXPECT_EQ(dash, 12);
  EXPECT_EQ(piece(in, 3, 4, false), (std::vector<qocDrawCall>{lineCall(0, 0, 400, 0)}));
  EXPECT_EQ(piece(out, 0, 2, false), (std::vector<qocDrawCall>{lineCall(0, 0, 600, 0)}));
  // The fade ends at 400 in this piece: the glyph stands at 400 - 8 = 392 and the line stops at
  // 388.
  EXPECT_EQ(piece(out, 3, 4, false), (std::vector<qocDrawCall>{lineCall(0, 0, 388, 0), glyphCall(392, 0, 343, 1, 4)}));

  // The second form draws the same shapes with one-unit dashes.
  EXPECT_EQ(piece(in, 3, 4, true), (std::vector<qocDrawCall>{lineCall(0, 0, 400, 0)}));
  EXPECT_EQ(dash, 4);
  EXPECT_EQ(piece(out, 3, 4, true), (std::vector<qocDrawCall>{lineCall(0, 0, 388, 0), glyphCall(392, 0, 343, 1, 4)}));
}

// Handles mark only the ends that lie in the piece, and only in the first
// form.
TEST_F(FadeTwoLinesTest, HandlesAtTheEndsInThePiece) {
  // A handle is a 7 x 7 square centred on its end, so it begins 3 pixels before it: -3 for the
  // start at 0, and 397 for the end at 400.
  EXPECT_EQ(piece(in, 0, 2, false, 1),
            (std::vector<qocDrawCall>{rectCall(-3, -3, 7, 7), glyphCall(0, 0, 342, 1, 4), lineCall(12, 0, 600, 0)}));
  EXPECT_EQ(piece(out, 3, 4, false, 1),
            (std::vector<qocDrawCall>{rectCall(397, -3, 7, 7), lineCall(0, 0, 388, 0), glyphCall(392, 0, 343, 1, 4)}));
  EXPECT_EQ(piece(out, 3, 4, true, 1),
            (std::vector<qocDrawCall>{lineCall(0, 0, 388, 0), glyphCall(392, 0, 343, 1, 4)}));
}

// Start and end set in one place: the end moves on to the minimum span.
TEST_F(FadeTwoLinesTest, EndPointKeepsTheMinimumSpan) {
  out.startBar = 1;
  out.startPos = 10;
  out.startRow = 0;
  // The end is asked for at 10, right on the start, so it is put at 10 + 4 = 14. The row still
  // applies, and to both ends.
  EXPECT_TRUE(out.setEndPoint(2, 1, 10, 3, nullptr));
  EXPECT_EQ(out.endBar, 1);
  EXPECT_EQ(out.endPos, 14);
  EXPECT_EQ(out.startRow, 3);
  EXPECT_EQ(out.endRow, 3);
  // Across a bar line.
  in.startBar = 2;
  in.startPos = 48;
  // 49 is only one unit after the start. 48 + 4 = 52 runs past the bar's 50 units, so the end
  // lands in bar 3 at 2. Carrying over needs the bar lengths, hence the fixture's score.
  EXPECT_TRUE(in.setEndPoint(2, 2, 49, 0, nullptr));
  EXPECT_EQ(in.endBar, 3);
  EXPECT_EQ(in.endPos, 2);
}

}  // namespace
