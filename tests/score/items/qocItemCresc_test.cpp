/*
 * Checks the hairpin item in its three forms: fields set by text or parameter, the binary record,
 * and the lines it draws. The drawing tests cover each entry point in turn, from a whole span to
 * the pieces of a hairpin broken over two lines, the second-font piece and the single legs. The
 * tests of broken hairpins and dragged ends need bars in the global score, which a fixture builds
 * and removes. Drawn numbers follow from the test font's 4 x 4 units, which make the full
 * half-opening 6.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocBar.h"
#include "qocDrawArgs.h"
#include "qocDrawParams.h"
#include "qocItemCresc.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"
#include "qocScore.h"

namespace {

typedef std::vector<unsigned char> CrescBytes;

// The item outlives the local factory that made it. Null means the text gave no hairpin.
std::unique_ptr<qocItemCresc> crescFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemCresc>(dynamic_cast<qocItemCresc*>(factory.createFromText(itemText)));
}

CrescBytes crescWritten(const qocItemCresc& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

// The reader works on the caller's bytes, which stay alive until the call returns even when they
// are a braced temporary. The result is handed back, so that tests can expect a refusal.
bool crescRead(qocItemCresc& item, const CrescBytes& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return item.readBinary(in);
}

// Given an item text, the hairpin holds these fields.
TEST(qocItemCrescTest, ItemTextsSetFields) {
  // A key without a value switches its flag on and =0 switches it off, with later keys overriding
  // the name: "decresc" followed by decresc=0 ends at 0. addLen is the one flag that starts at 1,
  // so its row has to turn it off to show an effect.
  const struct {
    const char* itemText;
    int decresc, addLen, lastReset, start, end, rate;
  } cases[] = {
      {"cresc", 0, 1, 0, 0, 0, 0},
      {"decresc", 1, 1, 0, 0, 0, 0},
      {"cresc\tdecresc", 1, 1, 0, 0, 0, 0},
      {"decresc\tdecresc=0", 0, 1, 0, 0, 0, 0},
      {"cresc\tlast.reset", 0, 1, 1, 0, 0, 0},
      {"cresc\tlast.reset=0", 0, 1, 0, 0, 0, 0},
      {"cresc\tadd.len=0", 0, 0, 0, 0, 0, 0},
      {"cresc\tnum.s=-100\tnum.e=100\tnum.c=-30", 0, 1, 0, -100, 100, -30},
      // Start and end keep within the curve row's -127..127.
      {"cresc\tnum.s=-200\tnum.e=200", 0, 1, 0, -127, 127, 0},
      {"cresc\tnum.s=127\tnum.e=-127", 0, 1, 0, 127, -127, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemText);
    auto item = crescFrom(c.itemText);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->decresc, c.decresc);
    EXPECT_EQ(item->addLen, c.addLen);
    EXPECT_EQ(item->lastReset, c.lastReset);
    // Start, end and rate are points 3, 4 and 5 of parameter 1; the other tests use the same
    // numbers.
    EXPECT_EQ(item->paramPoint(1, 3), c.start);
    EXPECT_EQ(item->paramPoint(1, 4), c.end);
    EXPECT_EQ(item->paramPoint(1, 5), c.rate);
  }
}

// The item answers for decresc itself, while align and ix show that keys it does not know still
// reach the common ones.
TEST(qocItemCrescTest, ReadsBackDecrescAndPassesOtherKeysToTheBase) {
  auto item = crescFrom("decresc\tix=7\talign=left");
  EXPECT_EQ(item->getProperty("decresc"), "1");
  EXPECT_EQ(item->getProperty("num.s"), "");
  EXPECT_EQ(item->getProperty("align"), "left");
  EXPECT_EQ(item->startPos, 7);
  item->setProperty("decresc", "0");
  EXPECT_EQ(item->getProperty("decresc"), "0");
}

// The fault: 200 through "num.e" used to be stored as its low byte and come
// back as -56 after saving; now it is stored and read back as 127.
TEST(qocItemCrescTest, OutOfRangeEndSurvivesSavingAsTheRowLimit) {
  auto item = crescFrom("cresc\tnum.e=200");
  qocItemCresc loaded;
  ASSERT_TRUE(crescRead(loaded, crescWritten(*item)));
  EXPECT_EQ(loaded.paramPoint(1, 4), 127);
  EXPECT_EQ(loaded.getProperty("num.e"), "");  // no read-back key

  // The parameter route keeps the same limits as the text route: -300 becomes -127, and 40000
  // becomes 127 instead of being cut to its low byte.
  qocItemCresc byParam;
  byParam.setParamPoint(1, 3, -300);
  byParam.setParamPoint(1, 4, 40000);
  EXPECT_EQ(byParam.paramPoint(1, 3), -127);
  EXPECT_EQ(byParam.paramPoint(1, 4), 127);
}

TEST(qocItemCrescTest, RecordHoldsEveryFieldAsSignedBytes) {
  qocItemCresc item;
  // The order is version, decresc, curveOn, start, end, rate, lastReset, addLen. A fresh hairpin
  // has only curveOn and addLen set.
  EXPECT_EQ(crescWritten(item), (CrescBytes{1, 0, 1, 0, 0, 0, 0, 1}));
  item.setProperty("decresc", "");
  item.setParamSwitch(1, 0);
  item.setParamPoint(1, 3, 100);
  item.setParamPoint(1, 4, -100);
  item.setParamPoint(1, 5, -50);
  item.setParam(3, 1);
  item.setParam(2, 0);
  CrescBytes bytes = crescWritten(item);
  // Negative points are stored as two's complement bytes: -100 is 256 - 100 = 156 = 0x9C, and -50
  // is 206 = 0xCE. Every field differs from its default here, so a swapped or forgotten byte would
  // show.
  EXPECT_EQ(bytes, (CrescBytes{1, 1, 0, 100, 0x9C, 0xCE, 1, 0}));
  qocItemCresc loaded;
  ASSERT_TRUE(crescRead(loaded, bytes));
  EXPECT_EQ(loaded.decresc, 1);
  EXPECT_EQ(loaded.curveOn, 0);
  EXPECT_EQ(loaded.paramPoint(1, 3), 100);
  EXPECT_EQ(loaded.paramPoint(1, 4), -100);
  EXPECT_EQ(loaded.paramPoint(1, 5), -50);
  EXPECT_EQ(loaded.lastReset, 1);
  EXPECT_EQ(loaded.addLen, 0);
}

// The limit of -127 belongs to the setters, not to reading. Byte 0x80 comes back as -128, so an
// existing record keeps its value and code using the points must cope with -128.
TEST(qocItemCrescTest, ReadingKeepsWhatIsStored) {
  qocItemCresc item;
  ASSERT_TRUE(crescRead(item, {1, 0, 1, 0x80, 0x7F, 0, 0, 1}));
  EXPECT_EQ(item.paramPoint(1, 3), -128);
  EXPECT_EQ(item.paramPoint(1, 4), 127);
}

// A version 0 record ends after lastReset, seven bytes in all. addLen then keeps the 1 of a new
// item, and the read still succeeds.
TEST(qocItemCrescTest, VersionZeroRecordKeepsAddLen) {
  qocItemCresc item;
  ASSERT_TRUE(crescRead(item, {0, 1, 1, 5, 6, 7, 1}));
  EXPECT_EQ(item.addLen, 1);
  EXPECT_EQ(item.decresc, 1);
  EXPECT_EQ(item.paramPoint(1, 5), 7);
  EXPECT_EQ(item.lastReset, 1);
}

// The same seven bytes under version 1 lack the addLen byte. The read fails with one trace message
// and leaves decresc at 0 and the start at 9, although the record held 1 and 5 for them: the item
// must not be left half read.
TEST(qocItemCrescTest, ShortRecordIsRefused) {
  qocItemCresc item;
  item.setParamPoint(1, 3, 9);
  // Has to exist before the read, so that the message is caught.
  qoTraceCapture log;
  EXPECT_FALSE(crescRead(item, {1, 1, 0, 5, 6, 7, 1}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemCresc:2"});
  EXPECT_EQ(item.decresc, 0);
  EXPECT_EQ(item.paramPoint(1, 3), 9);
}

// Parameter 1 is the curve with its switch, 2 is addLen, which lineFlag also reports, and 3 is
// lastReset. A new parameter needs a group and a field as well as a value, since all three are
// looked up by the same number.
TEST(qocItemCrescTest, ParametersAndTheirRows) {
  qocItemCresc item;
  EXPECT_EQ(item.paramSwitch(1), 1);
  item.setParamSwitch(1, 0);
  EXPECT_EQ(item.paramSwitch(1), 0);
  EXPECT_EQ(item.paramSwitch(2), 0);
  EXPECT_EQ(item.param(2), 1);
  EXPECT_TRUE(item.lineFlag());
  item.setParam(2, 0);
  EXPECT_FALSE(item.lineFlag());
  item.setParam(3, 1);
  EXPECT_EQ(item.param(3), 1);
  // Other numbers are accepted without effect.
  EXPECT_TRUE(item.setParam(4, 9));
  EXPECT_TRUE(item.setParamPoint(2, 3, 9));
  EXPECT_EQ(item.param(4), 0);
  EXPECT_EQ(item.paramPoint(2, 3), 0);
  EXPECT_EQ(item.paramPoint(1, 3), 0);

  // Indexed by parameter number, with 0 for the numbers at both ends that have no group.
  const int groups[] = {0, 14, 14, 15, 0};
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(item.propertyGroup(n), groups[n]) << n;
  qoPtrList<int> shown;
  // The plain list is empty: the rows of a hairpin are reached through its two groups only.
  item.listProperties(shown);
  EXPECT_EQ(shown.count(), 0);
  qoPtrList<int> found;
  item.listPropertyGroups(found);
  ASSERT_EQ(found.count(), 2);
  EXPECT_EQ(found.get(0), 14);
  EXPECT_EQ(found.get(1), 15);

  qocItemParamList panel;
  int nextId = 100;
  item.buildGroupPropertyFields(panel, nextId, 14);
  ASSERT_EQ(panel.fields.count(), 2);
  EXPECT_NE(dynamic_cast<qocPropCurve*>(panel.fields.get(0)), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCheck*>(panel.fields.get(1)), nullptr);
  // Building a group adds to the panel and keeps what is there, so the count goes from 2 to 3 and
  // the new check sits at index 2.
  item.buildGroupPropertyFields(panel, nextId, 15);
  ASSERT_EQ(panel.fields.count(), 3);
  qocPropCheck* reset = dynamic_cast<qocPropCheck*>(panel.fields.get(2));
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->number, 3);
  EXPECT_EQ(item.makePropertyField(panel, nextId, 4), nullptr);
}

TEST(qocItemCrescTest, KindAnswersAndCopies) {
  auto item = crescFrom("decresc\tnum.s=10\tnum.e=-20\tnum.c=30\tlast.reset\tadd.len=0");
  item->setParamSwitch(1, 0);
  // The end row has no place in the record, so the copy's row is checked on its own below, while
  // comparing the two records covers the stored fields.
  item->endRow = 3;
  EXPECT_TRUE(item->isSpan());
  EXPECT_TRUE(item->isFreeIncompatible());
  EXPECT_EQ(item->styleCode(), 11);
  // Both spans come back in later tests: 14 is the length drawn when none is given, and 4 is the
  // distance kept between dragged ends.
  EXPECT_EQ(item->minimumSpan(nullptr), 4);
  EXPECT_EQ(item->defaultSpan(nullptr), 14);
  std::unique_ptr<qocItem> copy(item->clone());
  qocItemCresc* same = dynamic_cast<qocItemCresc*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_NE(same->serial, item->serial);
  EXPECT_EQ(same->typeCode, 51);
  EXPECT_EQ(same->endRow, 3);
  EXPECT_EQ(crescWritten(*same), crescWritten(*item));
}

// Draws one hairpin from x 10, y 20 and returns its calls. Length is in font units and rows in
// steps of uy, so length 10 ends at 10 + 10 * 4 = 50.
std::vector<qocDrawCall> crescSpanCalls(const char* itemText, int length, int rows) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  drawing.addLine(0, 0, 1, 1, 0, 0);  // emptied first
  EXPECT_EQ(crescFrom(itemText)->drawSpan(drawing, 10, 20, length, rows, &font), 0);
  return drawing.calls;
}

// Font units 4 x 4: the full half-opening h is 4 + 2 = 6.
TEST(qocItemCrescTest, HairpinOpensOrCloses) {
  // The first case opens from 20 to 20 - 6 = 14 and 20 + 6 = 26, and decresc swaps the two ends.
  // With 2 rows the centre at the end is 20 + 8 = 28, giving 22 and 34. Length 0 ends at 10 + 14 *
  // 4 = 66.
  const struct {
    const char* itemText;
    int length, rows;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"cresc", 10, 0, {lineCall(10, 20, 50, 14), lineCall(10, 20, 50, 26)}},
      {"decresc", 10, 0, {lineCall(10, 14, 50, 20), lineCall(10, 26, 50, 20)}},
      // A slanting hairpin ends rows x uy lower; no length is 14 units.
      {"cresc", 10, 2, {lineCall(10, 20, 50, 22), lineCall(10, 20, 50, 34)}},
      {"cresc", 0, 0, {lineCall(10, 20, 66, 14), lineCall(10, 20, 66, 26)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemText);
    EXPECT_EQ(crescSpanCalls(c.itemText, c.length, c.rows), c.calls);
  }
}

// Five bars of 50 units drawn 4 pixels a unit, side by side from x = 0;
// the hairpin runs over all of them (250 units), laid out on two lines:
// bars 0..2 (60 %) and bars 3..4 (40 %).
class CrescTwoLinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    for (int i = 0; i < 5; ++i) {
      qocBar* bar = new qocBar();
      bar->start = 50 * i;
      bar->end = 50 * i + 50;
      bar->layoutXStart = 200 * i;
      bar->layoutXEnd = 200 * i + 200;
      qocScore::instance()->bars.append(bar);
    }
    hairpin.startBar = 0;
    hairpin.endBar = 4;
    hairpin.endPos = 50;
    // Comes last, as spanUnits is worked out from the bars and end points set above. A test that
    // moves an end afterwards, as with endRow, has to call it again before drawing.
    hairpin.updateSpanCache();
  }
  // The fixture's members go after this, so the hairpin is destroyed when the score no longer
  // exists.
  void TearDown() override { qocScore::destroyGlobal(); }

  // Draws the part of the hairpin lying in the given bars. placeInLine has to run first, because
  // it puts the piece's place into params, from which the drawing works. The calls count from the
  // start of the piece: bars 3 to 4 give x 0 to 400, not 600 to 1000.
  std::vector<qocDrawCall> piece(int firstBar, int lastBar) {
    qocDrawParams params;
    params.set(&font, nullptr, 0, 0, 2000, 400, 0, firstBar, lastBar);
    EXPECT_TRUE(hairpin.placeInLine(params));
    qocDrawRecorder drawing;
    EXPECT_TRUE(hairpin.drawInContextAlt(drawing, params));
    return drawing.calls;
  }

  qocTestMusicFont font;
  qocItemCresc hairpin;
};

// h = 6: the break opens int(0.6 x 6) = 3 on both sides of it.
TEST_F(CrescTwoLinesTest, BrokenHairpinKeepsOneOpening) {
  ASSERT_EQ(hairpin.spanUnits, 250);
  EXPECT_EQ(piece(0, 2), (std::vector<qocDrawCall>{lineCall(0, 0, 600, -3), lineCall(0, 0, 600, 3)}));
  EXPECT_EQ(piece(3, 4), (std::vector<qocDrawCall>{lineCall(0, -3, 400, -6), lineCall(0, 3, 400, 6)}));
  // Closing, the break is left with 1 - 0.6 = 0.4 of the opening, and int(0.4 x 6) = 2. Both
  // pieces must cut the fraction the same way, or the legs would jump at the line break. The span
  // cache needs no update for this flag.
  hairpin.decresc = 1;
  EXPECT_EQ(piece(0, 2), (std::vector<qocDrawCall>{lineCall(0, -6, 600, -2), lineCall(0, 6, 600, 2)}));
  EXPECT_EQ(piece(3, 4), (std::vector<qocDrawCall>{lineCall(0, -2, 400, 0), lineCall(0, 2, 400, 0)}));
}

// The centre line follows the rows: 5 rows x 4 = 20 at the end, 12 at the
// break.
TEST_F(CrescTwoLinesTest, SlantingPieceFollowsTheCentreLine) {
  hairpin.endRow = 5;
  hairpin.updateSpanCache();
  // The opening is measured from the centre at each end: 12 - 3 = 9 and 12 + 3 = 15 at the break,
  // 20 - 6 = 14 and 20 + 6 = 26 at the end.
  EXPECT_EQ(piece(3, 4), (std::vector<qocDrawCall>{lineCall(0, 9, 400, 14), lineCall(0, 15, 400, 26)}));
}

// Handles at the centre-line ends that lie in the piece: filled by the
// flag of that end, else an outline of four lines.
TEST_F(CrescTwoLinesTest, HandlesMarkTheEndsInThePiece) {
  qocDrawParams params;
  params.set(&font, nullptr, 0, 0, 2000, 400, 0, 0, 4);
  ASSERT_TRUE(hairpin.placeInLine(params));
  params.setOverride(1, 0);
  qocDrawRecorder drawing;
  hairpin.drawInContextAlt(drawing, params);
  // A handle is a 7 x 7 square centred on its end, so it begins 3 before it: -3 for x 0 and 997
  // for x 1000. The handles come before the legs.
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{rectCall(-3, -3, 7, 7), rectCall(997, -3, 7, 7),
                                      lineCall(0, 0, 1000, -6), lineCall(0, 0, 1000, 6)}));
  params.clearOverride();
  // Clearing turns the handles off but leaves this flag as it was, so its value alone does not
  // tell whether handles are drawn.
  EXPECT_EQ(params.overrideA, 1);
  hairpin.drawInContextAlt(drawing, params);
  EXPECT_EQ(drawing.calls.size(), 2u);

  // A middle piece holds neither end.
  qocDrawParams middle;
  // Bar 2 covers units 100 to 150 of 250, the fractions 0.4 to 0.6. The half-openings are int(2.4)
  // = 2 and int(3.6) = 3.
  middle.set(&font, nullptr, 0, 0, 2000, 400, 0, 2, 2);
  ASSERT_TRUE(hairpin.placeInLine(middle));
  middle.setOverride(1, 1);
  hairpin.drawInContextAlt(drawing, middle);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, -2, 200, -3), lineCall(0, 2, 200, 3)}));
}

// The second-font piece opens to 3uy/2 = 6 by the context's fractions and
// is left out when no wider than that.
TEST(qocItemCrescTest, SecondFontPiece) {
  qocTestMusicFont font;
  qocItemCresc item;
  // Filled by hand, with no placeInLine and no score: results[1] is the width in pixels, and the
  // fractions tell where on the hairpin the piece starts and ends. Fraction 0.5 opens to 3 and 1.0
  // to 6.
  qocDrawParams context;
  context.font = &font;
  context.results[1] = 100;
  context.startFraction = 0.5;
  context.endFraction = 1.0;
  qocDrawRecorder drawing;
  EXPECT_TRUE(item.drawInContextAlt2(drawing, context));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, -3, 100, -6), lineCall(0, 3, 100, 6)}));
  // Width 6 equals the full opening and so is left out. The call still returns true and empties
  // the recorder of the earlier legs.
  context.results[1] = 6;
  EXPECT_TRUE(item.drawInContextAlt2(drawing, context));
  EXPECT_TRUE(drawing.calls.empty());
}

// The page engine's legs open over the piece; each call adds one leg.
TEST(qocItemCrescTest, LineEndsAddOneLegEach) {
  // drawLineStart draws the upper leg, ending at 50 - 6 = 44, and drawLineEnd the lower one at 56.
  // Neither empties the drawing, so that the two legs can stand together; the test clears it
  // itself between cases.
  qocTestMusicFont font;
  qocDrawArgs args;
  args.font = &font;
  args.startX = 10;
  args.endX = 110;
  args.y = 50;
  qocItemCresc item;
  qocDrawRecorder drawing;
  EXPECT_TRUE(item.drawLineStart(drawing, &args, 0));
  EXPECT_TRUE(item.drawLineEnd(drawing, &args, 0));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 50, 110, 44), lineCall(10, 50, 110, 56)}));
  drawing.clear();
  item.decresc = 1;
  // One unit is 4 pixels, so the leg ends at 110 - 4 = 106, and since it closes it runs from 44 to
  // 50.
  args.shorten = 1;  // the end pulled in by one unit
  item.drawLineStart(drawing, &args, 0);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(10, 44, 106, 50)}));
  drawing.clear();
  // Only 16 - 10 = 6 pixels are left, the size of the opening, and nothing is drawn. Null
  // arguments end the same way, and both calls report true.
  args.endX = 16;
  args.shorten = 0;
  EXPECT_TRUE(item.drawLineEnd(drawing, &args, 0));
  EXPECT_TRUE(item.drawLineStart(drawing, nullptr, 0));
  EXPECT_TRUE(drawing.calls.empty());
}

// Each point keeps its own row; dragging one end close to the other keeps
// 4 units of span.
TEST_F(CrescTwoLinesTest, EndPointsKeepTheirRowsAndTheMinimum) {
  // A hairpin of its own, while the fixture supplies the bars in the score.
  qocItemCresc item;
  item.startBar = item.endBar = 1;
  item.endPos = 40;
  item.setEndPoint(1, 1, 10, -2, nullptr);
  item.setEndPoint(2, 1, 40, 3, nullptr);
  EXPECT_EQ(item.startRow, -2);
  EXPECT_EQ(item.endRow, 3);
  // The end is dragged to 11 with the start at 10, so it is pushed out to 10 + 4 = 14 in the same
  // bar. Point 3 below is neither end: the call returns true and the start stays where it was.
  item.setEndPoint(2, 1, 11, 3, nullptr);
  EXPECT_EQ(item.endBar, 1);
  EXPECT_EQ(item.endPos, 14);
  EXPECT_TRUE(item.setEndPoint(3, 4, 4, 4, nullptr));
  EXPECT_EQ(item.startPos, 10);
}

}  // namespace
