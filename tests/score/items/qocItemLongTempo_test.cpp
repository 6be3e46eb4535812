/*
 * Checks the tempo change, a span item with a label, a curve and two flags, through its
 * parameters, keys, clone, byte records, drawing and property rows. Most tests set a few fields
 * and compare the whole outcome, either the bytes written or the list of draw calls a recorder
 * kept. The label is drawn as glyphs of a music font, one per character, so expected drawings are
 * built from glyph calls rather than a text. A recorder reused within a test holds just the latest
 * draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemLine.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemLongTempo.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"
#include "qocPropText.h"

namespace {

typedef std::vector<unsigned char> LongTempoBytes;

// A failed write is reported without ending the test, and the bytes written until then are still
// returned for comparison.
LongTempoBytes longTempoWritten(const qocItemLongTempo& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

// The letter glyphs the test font draws for "tempo", 8 wide each, from x.
std::vector<qocDrawCall> longTempoWord(int x, int y, int vertical) {
  std::vector<qocDrawCall> calls;
  // The codes stand for t, e, m, p and o, each 94 plus the letter's distance from a: e is 94 + 4 =
  // 98 and t is 94 + 19 = 113. The vertical value is passed in because the two laid-out forms
  // place the word differently, with 4 and with 11.
  for (int code : {113, 98, 106, 109, 108}) {
    calls.push_back(glyphCall(x, y, code, 1, vertical));
    x += 8;
  }
  return calls;
}

TEST(qocItemLongTempo, DefaultsAndFamilyAnswers) {
  qocItemLongTempo change;
  EXPECT_EQ(change.typeCode, 10);
  EXPECT_STREQ(change.text.text(), "tempo");
  EXPECT_EQ(change.addLen, 1);
  EXPECT_EQ(change.reset, 0);
  EXPECT_EQ(change.curveOn, 1);
  EXPECT_EQ(change.placementGroup(), 9);
  EXPECT_TRUE(change.isSpan());
  EXPECT_TRUE(change.isFreeIncompatible());
  EXPECT_TRUE(change.onConductorPart());
  EXPECT_EQ(change.minimumSpan(nullptr), 4);
  // The default of 32 units is also the length drawn for a span of 0.
  EXPECT_EQ(change.defaultSpan(nullptr), 32);
  EXPECT_EQ(change.gradualKind(), 12);
}

TEST(qocItemLongTempo, ParametersAndKeys) {
  qocItemLongTempo change;
  // Parameter 2 is the curve: points 3 and 4 are its end values, 5 its rate, and the switch turns
  // it on or off.
  EXPECT_TRUE(change.setParamPoint(2, 3, -40));
  EXPECT_TRUE(change.setParamPoint(2, 4, 60));
  EXPECT_TRUE(change.setParamPoint(2, 5, 25));
  EXPECT_EQ(change.paramPoint(2, 3), -40);
  EXPECT_EQ(change.paramPoint(2, 4), 60);
  EXPECT_EQ(change.paramPoint(2, 5), 25);
  EXPECT_EQ(change.paramSwitch(2), 1);
  EXPECT_TRUE(change.setParamSwitch(2, 0));
  EXPECT_EQ(change.curveOn, 0);
  // Parameter 3 is the flag behind lineFlag, which turns false with it. Parameter 4 is a separate
  // flag and does not bring it back.
  EXPECT_TRUE(change.setParam(3, 0));
  EXPECT_TRUE(change.setParam(4, 1));
  EXPECT_EQ(change.param(3), 0);
  EXPECT_EQ(change.param(4), 1);
  EXPECT_FALSE(change.lineFlag());
  for (int number : {0, 1, 5}) {
    EXPECT_EQ(change.param(number), 0) << number;
    EXPECT_EQ(change.paramPoint(number, 3), 0) << number;
    EXPECT_EQ(change.paramSwitch(number), 0) << number;
  }
  // An empty label through the parameter is the default; through the key
  // it stays empty.
  EXPECT_TRUE(change.setParamText(1, ""));
  EXPECT_STREQ(change.paramText(1).text(), "tempo");
  // Both ways of setting the label are checked in turn, since the parameter has just restored the
  // default word that the key now replaces with nothing.
  EXPECT_TRUE(change.setProperty("text", ""));
  EXPECT_STREQ(change.getProperty("text").text(), "");

  qocItemFactory factory;
  std::unique_ptr<qocItem> made(
      factory.createFromText("long.tempo\ttempo.s=-10\ttempo.e=30\ttempo.c=-5\ttext=rit.\tadd.len=0"));
  qocItemLongTempo* worded = dynamic_cast<qocItemLongTempo*>(made.get());
  // The cast gives null if the words made another item, so it is asserted before the fields are
  // read.
  ASSERT_NE(worded, nullptr);
  EXPECT_EQ(worded->curve.start, -10);
  EXPECT_EQ(worded->curve.end, 30);
  EXPECT_EQ(worded->curve.rate, -5);
  EXPECT_STREQ(worded->text.text(), "rit.");
  EXPECT_EQ(worded->addLen, 0);

  // The clone is owned by the caller and is compared by fields that differ from a new change's, so
  // an item left at its defaults would fail.
  std::unique_ptr<qocItem> copied(worded->clone());
  qocItemLongTempo* copy = dynamic_cast<qocItemLongTempo*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->text.text(), "rit.");
  EXPECT_EQ(copy->curve.end, 30);
  EXPECT_EQ(copy->addLen, 0);
}

TEST(qocItemLongTempo, RecordsOfBothVersions) {
  qocItemLongTempo change;
  change.text = "a";
  change.curve.start = -100;
  change.curve.end = 100;
  change.curve.rate = 3;
  change.reset = 1;
  change.addLen = 0;
  LongTempoBytes bytes = longTempoWritten(change);
  // In order: version 1, label length and letter, curve switch, start, end, rate, reset and
  // addLen. The end values take two bytes, low byte first, so -100 is 9C FF, while the rate takes
  // one.
  EXPECT_EQ(bytes, (LongTempoBytes{1, 1, 'a', 1, 0x9C, 0xFF, 100, 0, 3, 1, 0}));
  qocItemLongTempo read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_STREQ(read.text.text(), "a");
  EXPECT_EQ(read.curve.start, -100);
  EXPECT_EQ(read.curve.end, 100);
  EXPECT_EQ(read.reset, 1);
  EXPECT_EQ(read.addLen, 0);

  // Version 0 has no addLen: the default stays.
  LongTempoBytes old = {0, 0, 0, 5, 0, 6, 0, 0, 1};
  qocItemLongTempo readOld;
  qoMemReader inOld(old.data(), (int)old.size());
  EXPECT_TRUE(readOld.readBinary(inOld));
  EXPECT_EQ(readOld.curveOn, 0);
  EXPECT_EQ(readOld.reset, 1);
  EXPECT_EQ(readOld.addLen, 1);

  // Without its last byte the record lacks reset. The stored label is empty, so finding "tempo"
  // afterwards shows that the refused record changed nothing in the label.
  old.pop_back();
  qoTraceCapture log;
  qocItemLongTempo cut;
  qoMemReader inCut(old.data(), (int)old.size());
  EXPECT_FALSE(cut.readBinary(inCut));
  EXPECT_STREQ(cut.text.text(), "tempo");
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages()[0], "E:qocItemLongTempo:2");
}

TEST(qocItemLongTempo, DrawsItsWordInLettersAndLongDashes) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemLongTempo change;
  // A span of 0 is drawn 32 units long.
  EXPECT_EQ(change.drawSpan(drawing, 10, 20, 0, 0, &font), 0);
  std::vector<qocDrawCall> expected = longTempoWord(10, 20, 4);
  // Five letters of 8 pixels make 40, then comes a gap of 4. At 4 pixels a unit, the default 32
  // units end at 128.
  expected.push_back(lineCall(10 + 40 + 4, 20, 10 + 128, 20));
  EXPECT_EQ(drawing.calls, expected);
  imgItemLine* line = dynamic_cast<imgItemLine*>(drawing.items.get(drawing.items.count() - 1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->dashLength, 12);
  EXPECT_EQ(line->gapLength, 12);

  // Blanks advance two units, digits and "." have their own glyphs, any
  // other character (a Shift-JIS pair too) takes the "." glyph.
  change.text = "A b.1-\x83\x41";
  // The letters take 56 pixels and the span of 5 units only 20, so no line follows them.
  change.drawSpan(drawing, 0, 0, 5, 0, &font);
  // The blank after A leaves 8 to 16 empty, so b stands at 16. The capital A gets 94, the code the
  // small letters count from, so both cases share glyphs. The two bytes of the last pair make a
  // single glyph at 48.
  const std::vector<qocDrawCall> letters = {
      glyphCall(0, 0, 94, 1, 4),  glyphCall(16, 0, 95, 1, 4), glyphCall(24, 0, 121, 1, 4),
      glyphCall(32, 0, 151, 1, 4), glyphCall(40, 0, 121, 1, 4), glyphCall(48, 0, 121, 1, 4),
  };
  EXPECT_EQ(drawing.calls, letters);
}

TEST(qocItemLongTempo, LaidOutPieces) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemLongTempo change;
  qocDrawParams params;
  params.font = &font;
  params.results[1] = 200;
  // Only the flag for the start is set, so one handle is expected, at the start, even though the
  // override names both ends.
  params.resultFlags[0] = 1;
  params.setOverride(1, 0);
  EXPECT_TRUE(change.drawInContextAlt(drawing, params));
  std::vector<qocDrawCall> expected = {rectCall(-3, -3, 7, 7)};
  for (const qocDrawCall& call : longTempoWord(0, 0, 4)) expected.push_back(call);
  // The word ends at 40 and the gap takes it to 44, where the line begins.
  expected.push_back(lineCall(44, 0, 200, 0));
  EXPECT_EQ(drawing.calls, expected);

  // The second form: no handles; the label with the text flag, the line
  // above it from the piece's end back to the label.
  EXPECT_TRUE(change.drawInContextAlt2(drawing, params));
  // Without the text flag no label is drawn, so the line runs all the way back to 0.
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{lineCall(200, -6, 0, -6)});
  params.textFlag = 1;
  change.drawInContextAlt2(drawing, params);
  expected = longTempoWord(0, 0, 11);
  expected.push_back(lineCall(200, -6, 44, -6));
  EXPECT_EQ(drawing.calls, expected);
  imgItemLine* line = dynamic_cast<imgItemLine*>(drawing.items.get(drawing.items.count() - 1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->dashLength, 4);
  // The piece now ends at 30, before the 44 where the line would stop, so the word stands alone.
  params.results[1] = 30;
  change.drawInContextAlt2(drawing, params);
  EXPECT_EQ(drawing.calls, longTempoWord(0, 0, 11));
}

TEST(qocItemLongTempo, PropertyRows) {
  qocItemLongTempo change;
  qoPtrList<int> shown;
  change.listProperties(shown);
  // Only the label is listed as a plain row, while the grouped list holds all four properties.
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.get(0), 1);
  qoPtrList<int> grouped;
  change.listGroupedProperties(grouped);
  EXPECT_EQ(grouped.count(), 4);
  // Indexed by property number: the curve and addLen share group 14, reset has 15 to itself, and
  // the numbers outside 1 to 4 answer 0.
  const int groups[] = {0, 1, 14, 14, 15, 0};
  for (int number = 0; number <= 5; ++number) EXPECT_EQ(change.propertyGroup(number), groups[number]) << number;
  qocItemParamList panel;
  int nextId = 1;
  std::unique_ptr<qocPropField> text(change.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> curve(change.makePropertyField(panel, nextId, 2));
  std::unique_ptr<qocPropField> addLen(change.makePropertyField(panel, nextId, 3));
  std::unique_ptr<qocPropField> reset(change.makePropertyField(panel, nextId, 4));
  EXPECT_NE(dynamic_cast<qocPropText*>(text.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCurve*>(curve.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCheck*>(addLen.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCheck*>(reset.get()), nullptr);
  // A number without a property gives null rather than an empty field, so callers have to check
  // for it.
  EXPECT_EQ(change.makePropertyField(panel, nextId, 5), nullptr);
}

}  // namespace
