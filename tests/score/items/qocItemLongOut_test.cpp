/*
 * Checks the item that holds a kind of output value and a curve from a start to an end value,
 * drawn as a label followed by a dashed line. An item is made directly or from tab-separated item
 * text, then followed through its keys, numbered parameters, copying, byte record and drawing into
 * a recorder that lists the calls. One rule runs through these tests: a kind of 0 turns into 17,
 * volume, with both values at 100, whether it passes through a key, a copy or a record. The end
 * point test also covers the tempo and bend items and runs on a global score built by its fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemFont.h"
#include "imgItemLine.h"
#include "imgItemRect.h"
#include "imgItemText.h"
#include "imgItemRect.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemLongBend.h"
#include "qocItemLongOut.h"
#include "qocItemLongTempo.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropText.h"
#include "qocScore.h"

namespace {

typedef std::vector<unsigned char> LongOutBytes;

// A failed write is reported by EXPECT without ending the test, so the bytes gathered so far are
// still returned and the caller's comparison runs too.
LongOutBytes longOutWritten(const qocItemLongOut& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

// The cast gives null when the words make another item or none, so a caller has to assert the
// pointer before using it. The returned pointer owns the item.
std::unique_ptr<qocItemLongOut> longOutFromWords(const char* words) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemLongOut>(dynamic_cast<qocItemLongOut*>(factory.createFromText(words)));
}

// The width of the label in the changes' small text font.
int longOutLabelWidth(const char* text) {
  // The font is added first so that the text is measured in it. The drawing tests work out where
  // the line starts from this width plus 4, not from a fixed pixel count.
  imgData measuring;
  measuring.addFont(qoFontSpec("ＭＳ Ｐゴシック", 8, 0, 0, 1), 1.0);
  return measuring.measureText(text).width;
}

// Records texts besides what the shared recorder keeps.
class LongOutTextRecorder : public qocDrawRecorder {
 public:
  // The call is noted before it is handed on, and the base's item is returned, so the drawing code
  // gets the same answer as with the plain recorder.
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

// The slots follow the order addText above pushes them in: 1 and 4 are the horizontal and vertical
// placement expected of the label, and the zeros are the slots a text leaves unused.
qocDrawCall longOutText(int x, int y, const std::string& text) {
  return {"text", x, y, 0, 1, 4, 0, 0, text};
}

// A score of bars 0..5: head (8), four counted bars of 50, end (1).
class LongOutScoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A failed ASSERT leaves SetUp at once, so the loop below does not reach for a missing
    // instance.
    ASSERT_TRUE(qocScore::createGlobal());
    const int kinds[][2] = {{1, 8}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {2, 1}};
    for (const auto& k : kinds) {
      qocBar* bar = new qocBar();
      bar->kind = k[0];
      bar->length = k[1];
      qocScore::instance()->bars.append(bar);
    }
    // Numbering comes after the last append so that it covers the whole list.
    qocScore::instance()->renumberBars();
  }
  // The score is global, so it is destroyed after each test to keep its bars from reaching the
  // next one.
  void TearDown() override { qocScore::destroyGlobal(); }
};

TEST(qocItemLongOut, DefaultsAndFamilyAnswers) {
  qocItemLongOut change;
  EXPECT_EQ(change.typeCode, 63);
  EXPECT_STREQ(change.text.text(), "text");
  // A new change is a volume change at its initial value: the kind every
  // copy and every read gives a change of no kind.
  EXPECT_EQ(change.parameter, 17);
  EXPECT_EQ(change.curve.start, 100);
  EXPECT_EQ(change.curve.end, 100);
  EXPECT_EQ(change.addLen, 1);
  EXPECT_EQ(change.curveOn, 1);
  EXPECT_TRUE(change.isSpan());
  EXPECT_TRUE(change.isFreeIncompatible());
  EXPECT_FALSE(change.onConductorPart());
  EXPECT_EQ(change.placementGroup(), 0);
  EXPECT_TRUE(change.lineFlag());
  // Spans are counted in units. The minimum of 4 is the distance the end point test sees kept
  // between start and end, and the default of 14 is the length drawn for a span of 0.
  EXPECT_EQ(change.minimumSpan(nullptr), 4);
  EXPECT_EQ(change.defaultSpan(nullptr), 14);
  EXPECT_EQ(change.gradualKind(), 12);
}

// Given a name after "prm", the kind and both values follow it; an unknown
// name keeps the kind and a kind still unset becomes volume.
TEST(qocItemLongOut, PrmNamesTheKindWithItsInitialValue) {
  // Each case gives the kind before the key is set, the name, and the kind and value expected
  // after it. The last one shows that an unknown name keeps kind 25 yet still resets the values to
  // that kind's initial 100.
  const struct {
    int before;
    const char* name;
    int kind, value;
  } cases[] = {
      {0, "fade", 9, 100},  {0, "vol", 17, 100},   {0, "pan", 16, 0},   {0, "exp", 25, 100},
      {0, "mod", 24, 0},    {0, "cutoff", 26, 0},  {0, "reso", 27, 0},  {0, "volume", 17, 100},
      {0, "", 17, 100},     {16, "Pan", 16, 0},    {25, "xyz", 25, 100},
  };
  for (const auto& c : cases) {
    qocItemLongOut change;
    change.parameter = c.before;
    // These three numbers differ from every expected result, so a value left over from before the
    // key would fail the checks.
    change.curve.start = 55;
    change.curve.end = -55;
    change.curve.rate = 30;
    EXPECT_TRUE(change.setProperty("prm", c.name));
    EXPECT_EQ(change.parameter, c.kind) << c.name;
    // Points 3 and 4 are the two end values and 5 is the rate, which goes back to 0 whatever the
    // kind.
    EXPECT_EQ(change.paramPoint(3, 3), c.value) << c.name;
    EXPECT_EQ(change.paramPoint(3, 4), c.value) << c.name;
    EXPECT_EQ(change.paramPoint(3, 5), 0) << c.name;
  }
}

TEST(qocItemLongOut, ItemTextWordsSetEveryKey) {
  // Naming a kind resets the curve, as the test above shows, so prm stands before the number keys
  // here. The empty text key leaves the default word, and ix becomes the start position.
  std::unique_ptr<qocItemLongOut> change =
      longOutFromWords("long.out\tprm=pan\tnum.s=-10\tnum.e=20\tnum.c=50\ttext=\tadd.len=0\tix=7");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->parameter, 16);
  EXPECT_EQ(change->curve.start, -10);
  EXPECT_EQ(change->curve.end, 20);
  EXPECT_EQ(change->curve.rate, 50);
  EXPECT_STREQ(change->text.text(), "text");
  EXPECT_EQ(change->addLen, 0);
  EXPECT_EQ(change->startPos, 7);
  EXPECT_TRUE(change->setProperty("text", "Vol."));
  EXPECT_STREQ(change->getProperty("text").text(), "Vol.");
  EXPECT_STREQ(change->getProperty("align").text(), "center");
  // The kind can be set through prm but is not read back through it: the answer is empty although
  // the kind is 16.
  EXPECT_STREQ(change->getProperty("prm").text(), "");
}

// Parameter 1 is the label, 2 the kind, 3 the curve with its points and switch, and 4 the flag
// that lineFlag answers. The steps build on each other, so the final checks depend on the values
// set earlier.
TEST(qocItemLongOut, Parameters) {
  qocItemLongOut change;
  EXPECT_TRUE(change.setParam(2, 25));
  EXPECT_EQ(change.param(2), 25);
  EXPECT_EQ(change.paramPoint(3, 3), 100);
  EXPECT_EQ(change.paramPoint(3, 4), 100);
  EXPECT_TRUE(change.setParamPoint(3, 4, 20));
  EXPECT_TRUE(change.setParamPoint(3, 5, -70));
  EXPECT_EQ(change.paramPoint(3, 4), 20);
  EXPECT_EQ(change.paramPoint(3, 5), -70);
  EXPECT_EQ(change.paramSwitch(3), 1);
  EXPECT_TRUE(change.setParamSwitch(3, 0));
  EXPECT_EQ(change.paramSwitch(3), 0);
  EXPECT_TRUE(change.setParam(4, 0));
  EXPECT_EQ(change.param(4), 0);
  EXPECT_FALSE(change.lineFlag());
  EXPECT_TRUE(change.setParamText(1, "Pan"));
  EXPECT_STREQ(change.paramText(1).text(), "Pan");
  // An empty label set through the parameter falls back to the default word instead of leaving the
  // change without one.
  EXPECT_TRUE(change.setParamText(1, ""));
  EXPECT_STREQ(change.paramText(1).text(), "text");
  // Numbers the change has not: no effect, 0 and the empty text.
  for (int number : {0, 1, 5, 6}) {
    // The setters answer true even for numbers they ignore, so the result does not tell whether
    // anything changed. Only reading back does.
    EXPECT_TRUE(change.setParam(number, 9));
    EXPECT_TRUE(change.setParamSwitch(number, 1));
    EXPECT_TRUE(change.setParamPoint(number, 3, 9));
    EXPECT_EQ(change.paramPoint(number, 3), 0) << number;
    EXPECT_EQ(change.paramSwitch(number), 0) << number;
  }
  // Parameters 1 and 3 do exist, but as a text and a curve, so asking for them as plain numbers
  // gives 0.
  EXPECT_EQ(change.param(1), 0);
  EXPECT_EQ(change.param(3), 0);
  EXPECT_STREQ(change.paramText(2).text(), "");
  // The kind and the switch still hold 25 and 0 from the steps above, so neither the 9s nor the
  // switch value 1 from the loop reached them.
  EXPECT_EQ(change.parameter, 25);
  EXPECT_EQ(change.curveOn, 0);
}

// A kind of 0 is not copied as it stands. The copy becomes 17 and its curve 100, 100, 0 in place
// of 5, 6, 7, while label, flags and start bar come over unchanged.
TEST(qocItemLongOut, CopyMakesAnUnsetKindVolume) {
  qocItemLongOut source;
  source.text = "cut";
  source.parameter = 0;
  source.addLen = 0;
  source.curveOn = 0;
  source.curve.start = 5;
  source.curve.end = 6;
  source.curve.rate = 7;
  source.startBar = 2;
  std::unique_ptr<qocItem> copied(source.clone());
  qocItemLongOut* copy = dynamic_cast<qocItemLongOut*>(copied.get());
  ASSERT_NE(copy, nullptr);
  // A clone is a separate item with its own serial, even though its contents come from the source.
  EXPECT_NE(copy->serial, source.serial);
  EXPECT_STREQ(copy->text.text(), "cut");
  EXPECT_EQ(copy->addLen, 0);
  EXPECT_EQ(copy->curveOn, 0);
  EXPECT_EQ(copy->startBar, 2);
  EXPECT_EQ(copy->parameter, 17);
  EXPECT_EQ(copy->curve.start, 100);
  EXPECT_EQ(copy->curve.end, 100);
  EXPECT_EQ(copy->curve.rate, 0);

  // With a real kind the curve is copied as it is, and copyFrom replaces the volume values the
  // first copy was given.
  source.parameter = 26;
  ASSERT_TRUE(copy->copyFrom(source));
  EXPECT_EQ(copy->parameter, 26);
  EXPECT_EQ(copy->curve.start, 5);
  EXPECT_EQ(copy->curve.end, 6);
  EXPECT_EQ(copy->curve.rate, 7);
}

TEST(qocItemLongOut, RecordRoundTripsByteForByte) {
  qocItemLongOut change;
  change.text = "ab";
  change.parameter = 16;  // file code 14
  change.curveOn = 0;
  change.curve.start = -5;
  change.curve.end = 300;
  change.curve.rate = -20;
  change.addLen = 0;
  LongOutBytes bytes = longOutWritten(change);
  // In order: version 1, label length 2 and its letters, file code 14 with a zero after it, curve
  // switch, start, end, rate and addLen. Start and end take two bytes, low byte first, so -5 is FB
  // FF and 300 is 2C 01 (44 + 256). The rate takes one byte, so -20 is EC.
  EXPECT_EQ(bytes, (LongOutBytes{1, 2, 'a', 'b', 14, 0, 0, 0xFB, 0xFF, 0x2C, 0x01, 0xEC, 0}));
  qocItemLongOut read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_STREQ(read.text.text(), "ab");
  EXPECT_EQ(read.parameter, 16);
  EXPECT_EQ(read.curveOn, 0);
  EXPECT_EQ(read.curve.start, -5);
  EXPECT_EQ(read.curve.end, 300);
  EXPECT_EQ(read.curve.rate, -20);
  EXPECT_EQ(read.addLen, 0);
}

// A new change's record read into another new change and written again
// gives the same bytes.
TEST(qocItemLongOut, NewChangeReadsBackItsOwnRecord) {
  qocItemLongOut change;
  LongOutBytes bytes = longOutWritten(change);
  EXPECT_EQ(bytes, (LongOutBytes{1, 4, 't', 'e', 'x', 't', 15, 0, 1, 100, 0, 100, 0, 0, 1}));
  qocItemLongOut read;
  // A label unlike the stored one makes sure that reading replaces it, since both changes would
  // otherwise start out with the same word.
  read.text = "other";
  qoMemReader in(bytes.data(), (int)bytes.size());
  ASSERT_TRUE(read.readBinary(in));
  EXPECT_EQ(longOutWritten(read), bytes);
}

// A stored file code 0 (or one no kind has) reads as volume at its initial
// value, whatever values the record holds.
TEST(qocItemLongOut, UnsetStoredKindReadsAsVolume) {
  for (unsigned char code : {0, 200}) {
    // The record has an empty label, switch 1, values 5 and 6, rate 7 and addLen 0. The three
    // curve numbers are dropped for 100, 100 and 0, but addLen is still taken from the record.
    LongOutBytes bytes = {1, 0, code, 0, 1, 5, 0, 6, 0, 7, 0};
    qocItemLongOut read;
    qoMemReader in(bytes.data(), (int)bytes.size());
    EXPECT_TRUE(read.readBinary(in));
    EXPECT_EQ(read.parameter, 17) << (int)code;
    EXPECT_EQ(read.curve.start, 100);
    EXPECT_EQ(read.curve.end, 100);
    EXPECT_EQ(read.curve.rate, 0);
    EXPECT_EQ(read.addLen, 0);
  }
}

TEST(qocItemLongOut, VersionZeroRecordKeepsAddLen) {
  // A version 0 record ends after the rate, here 3, with no byte for addLen, so the change keeps
  // its default of 1.
  LongOutBytes bytes = {0, 1, 'v', 24, 0, 1, 10, 0, 20, 0, 3};  // file code 24: kind 26
  qocItemLongOut read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_EQ(read.parameter, 26);
  EXPECT_EQ(read.curve.start, 10);
  EXPECT_EQ(read.curve.end, 20);
  EXPECT_EQ(read.curve.rate, 3);
  EXPECT_EQ(read.addLen, 1);
  // The reader stands exactly at the end, so no byte is left over and none past the rate was asked
  // for.
  EXPECT_EQ(in.position, (int)bytes.size());
}

TEST(qocItemLongOut, CutRecordIsRefused) {
  qocItemLongOut change;
  change.parameter = 16;
  LongOutBytes bytes = longOutWritten(change);
  // The last byte is addLen, so everything before it could be read. The refused record must still
  // leave the label and kind as they were, which rules out storing fields while reading.
  bytes.pop_back();
  // The capture has to exist before the read, or the message of the refusal would not be
  // collected.
  qoTraceCapture log;
  qocItemLongOut read;
  read.text = "kept";
  read.parameter = 24;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_FALSE(read.readBinary(in));
  EXPECT_STREQ(read.text.text(), "kept");
  EXPECT_EQ(read.parameter, 24);
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages()[0], "E:qocItemLongOut:2");
}

// The same for the tempo change and the pitch bend of the family.
TEST_F(LongOutScoreTest, EndPointsKeepOneRowAndTheMinimum) {
  qocItemLongOut out;
  qocItemLongTempo tempo;
  qocItemLongBend bend;
  // The three types run through the same steps by way of the base class, and the trace adds the
  // type code to a failure to tell them apart.
  for (qocItem* item : {static_cast<qocItem*>(&out), static_cast<qocItem*>(&tempo),
                        static_cast<qocItem*>(&bend)}) {
    SCOPED_TRACE(item->typeCode);
    qocItem& change = *item;
    change.startBar = change.endBar = 2;
    change.startPos = 10;
    change.endPos = 30;
    change.startRow = change.endRow = -2;
    // The arguments are the end to move (1 start, 2 end), then bar, position and row. Moving one
    // end gives both ends the new row, so the span stays level.
    EXPECT_TRUE(change.setEndPoint(2, 2, 40, 5, nullptr));
    EXPECT_EQ(change.endPos, 40);
    EXPECT_EQ(change.startRow, 5);
    EXPECT_EQ(change.endRow, 5);

    // Dragged before the start: the end stays 4 units after it.
    EXPECT_TRUE(change.setEndPoint(2, 1, 45, 5, nullptr));
    EXPECT_EQ(change.endBar, 2);
    // The start is at bar 2, position 10, so the end asked for in bar 1 is put at 10 + 4 = 14 in
    // bar 2.
    EXPECT_EQ(change.endPos, 14);

    // The end is now at 14, so a start at 12 would leave only 2 units. It is held at 14 - 4 = 10,
    // while the new row is still taken.
    EXPECT_TRUE(change.setEndPoint(1, 2, 12, -1, nullptr));
    EXPECT_EQ(change.startPos, 10);
    EXPECT_EQ(change.startRow, -1);
    EXPECT_EQ(change.endRow, -1);

    // Other ends: nothing.
    EXPECT_TRUE(change.setEndPoint(3, 4, 0, 9, nullptr));
    EXPECT_EQ(change.startBar, 2);
    EXPECT_EQ(change.startRow, -1);
  }
}

TEST(qocItemLongOut, DrawsItsLabelAndShortDashes) {
  qocTestMusicFont font;
  LongOutTextRecorder drawing;
  qocItemLongOut change;
  change.text = "Vol";
  int width = longOutLabelWidth("Vol");
  // A span of 0 is drawn 14 units long.
  EXPECT_EQ(change.drawSpan(drawing, 10, 20, 0, 0, &font), 0);
  ASSERT_EQ(drawing.calls.size(), 2u);
  EXPECT_EQ(drawing.calls[0], longOutText(10, 21, "Vol"));
  // A unit is 4 pixels wide here, so 14 units reach 56 pixels past x. The line starts 4 pixels
  // after the label, and the label sits one pixel below the line's y.
  EXPECT_EQ(drawing.calls[1], lineCall(10 + width + 4, 20, 10 + 56, 20));
  imgItemLine* line = dynamic_cast<imgItemLine*>(drawing.items.get(drawing.items.count() - 1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->dashLength, 2);
  EXPECT_EQ(line->gapLength, 2);

  // draw uses the cached span; a label as long as the span leaves no line.
  change.spanUnits = 30;
  // The recorder holds only the calls of the latest draw, so the count is 2 again and not 4. The
  // cached 30 units give a line end at 30 * 4 = 120.
  change.draw(drawing, 0, 0, &font);
  ASSERT_EQ(drawing.calls.size(), 2u);
  EXPECT_EQ(drawing.calls[1], lineCall(width + 4, 0, 120, 0));
  // One unit is 4 pixels, less than the label and its gap of 4, so no line is drawn.
  change.drawSpan(drawing, 0, 0, 1, 0, &font);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{longOutText(0, 1, "Vol")});
}

TEST(qocItemLongOut, LaidOutPiecesDrawHandlesAndTheLabelAtTheStart) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemLongOut change;
  change.text = "Vol";
  int width = longOutLabelWidth("Vol");
  qocDrawParams params;
  params.font = &font;
  // results[1] is the x where the piece ends. The two flags say whether the piece holds the start
  // and the end of the span.
  params.results[1] = 100;
  params.resultFlags[0] = 1;
  params.resultFlags[1] = 1;
  params.setOverride(1, 0);  // start filled, end hollow
  EXPECT_TRUE(change.drawInContextAlt(drawing, params));
  // Handles are 7 pixels wide and centred on their end: -3 to 3 around 0, and 97 to 103 around
  // 100. The plain recorder lists no texts, so the label shows only in the line starting at width
  // + 4.
  const std::vector<qocDrawCall> whole = {
      rectCall(-3, -3, 7, 7),
      rectCall(97, -3, 7, 7),
      lineCall(width + 4, 0, 100, 0),
  };
  EXPECT_EQ(drawing.calls, whole);
  // The start's handle is filled, the end's framed.
  EXPECT_EQ(dynamic_cast<imgItemRect*>(drawing.items.get(0))->filled, 1);
  EXPECT_EQ(dynamic_cast<imgItemRect*>(drawing.items.get(1))->filled, 0);

  // A middle piece: no label, no handles, the line across; it still sets
  // the text font.
  params.resultFlags[0] = 0;
  params.resultFlags[1] = 0;
  change.drawInContextAlt(drawing, params);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{lineCall(0, 0, 100, 0)});
  // Two items, the font and the line, although only the line is listed among the calls.
  ASSERT_EQ(drawing.items.count(), 2);
  EXPECT_NE(dynamic_cast<imgItemFont*>(drawing.items.get(0)), nullptr);
  // Handles off: the end piece has none.
  params.resultFlags[1] = 1;
  params.clearOverride();
  change.drawInContextAlt(drawing, params);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{lineCall(0, 0, 100, 0)});
}

TEST(qocItemLongOut, PropertyRows) {
  qocItemLongOut change;
  change.setParam(2, 16);
  qoPtrList<int> shown;
  change.listProperties(shown);
  ASSERT_EQ(shown.count(), 2);
  EXPECT_EQ(shown.get(0), 1);
  EXPECT_EQ(shown.get(1), 2);
  qoPtrList<int> grouped;
  change.listGroupedProperties(grouped);
  ASSERT_EQ(grouped.count(), 4);
  // Indexed by property number. 0 and 5 lie outside the four properties and answer group 0.
  const int groups[] = {0, 1, 1, 14, 14, 0};
  for (int number = 0; number <= 5; ++number) EXPECT_EQ(change.propertyGroup(number), groups[number]) << number;

  qocItemParamList panel;
  int nextId = 1;
  // The caller owns the fields it is given. Being declared after the panel, they are destroyed
  // before the panel they were built on.
  std::vector<std::unique_ptr<qocPropField>> fields;
  for (int number = 1; number <= 4; ++number) {
    fields.emplace_back(change.makePropertyField(panel, nextId, number));
    ASSERT_NE(fields.back(), nullptr) << number;
  }
  EXPECT_NE(dynamic_cast<qocPropText*>(fields[0].get()), nullptr);
  qocPropChoice* kind = dynamic_cast<qocPropChoice*>(fields[1].get());
  ASSERT_NE(kind, nullptr);
  ASSERT_NE(kind->cell, nullptr);
  EXPECT_EQ(kind->cell->entryCount(), 37);
  EXPECT_NE(dynamic_cast<qocPropCurve*>(fields[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCheck*>(fields[3].get()), nullptr);
  std::vector<std::string> labels;
  // Label texts are gathered from the cells of kind 3, so the check does not depend on where the
  // caption stands in the panel.
  for (int i = 0; i < panel.cells.count(); ++i)
    if (panel.cells.get(i)->kind == 3) labels.push_back(panel.cells.get(i)->text().text());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "出力値の種類"), labels.end());
  for (int number : {0, 5}) EXPECT_EQ(change.makePropertyField(panel, nextId, number), nullptr);
}

}  // namespace
