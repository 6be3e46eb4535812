/*
 * Checks a slur item from its text form through its stored record to its drawing and mouse
 * handling. Most tests build a slur, either from text through the factory or directly, change it
 * through its setters, and read it back through getters, record bytes or recorded drawing calls.
 * The helpers below turn a slur into bytes and back, so a test can patch a byte between writing
 * and reading. Control point 1 is an offset from the slur's start and control point 2 an offset
 * from its end. The last tests need a global score with bars, which a fixture creates before and
 * destroys after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemPoly.h"
#include "imgItemRect.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocItemGrip.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemSlur.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

typedef std::vector<unsigned char> SlurBytes;

// Answers null when the text does not yield a slur, so tests check the pointer before using it.
// The caller owns the slur.
std::unique_ptr<qocItemSlur> slurFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemSlur>(dynamic_cast<qocItemSlur*>(factory.createFromText(itemText)));
}

// A failed write is reported here but does not stop the test; whatever reached the buffer is still
// returned.
SlurBytes slurWritten(const qocItemSlur& slur) {
  qoByteBuffer out;
  EXPECT_TRUE(slur.writeBinary(out));
  return byteBufferContent(out);
}

// The record has to fit in the given bytes. The answer is that of readBinary, so a test can expect
// a refusal as well as a success.
bool slurRead(qocItemSlur& slur, const SlurBytes& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return slur.readBinary(in);
}

// Overwrites eight existing bytes and never grows the vector, so at + 7 must be a valid index.
// Shifting the bit pattern puts the lowest byte first whatever the byte order of the machine. NaN
// and infinity pass through as plain bits.
void slurPutDouble(SlurBytes& bytes, int at, double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes[at + i] = (unsigned char)(bits >> (8 * i));
}

// Compares with exact equality, not a tolerance. That works because the expected values are either
// stored unchanged or come from divisions that binary fractions hold exactly, such as 10 / 4 =
// 2.5.
void expectSlurControls(const qocItemSlur& slur, double x1, double y1, double x2, double y2) {
  double ax, ay, bx, by;
  slur.controlPoint(1, ax, ay);
  slur.controlPoint(2, bx, by);
  EXPECT_EQ(ax, x1);
  EXPECT_EQ(ay, y1);
  EXPECT_EQ(bx, x2);
  EXPECT_EQ(by, y2);
}

// A placed piece of a slur: the whole slur on one line, 80 units wide.
void slurPiece(qocDrawParams& params, qocDrawFontBase* font) {
  params.font = font;
  params.results[0] = 0;
  params.results[1] = 80;
  params.resultFlags[0] = 1;
  params.resultFlags[1] = 1;
  params.startFraction = 0.0;
  params.endFraction = 1.0;
}

// A new slur arches 2 units above both ends, 2 units inside them, with the
// end correction on.
TEST(qocItemSlurTest, NewSlurHasDefaultShapeAndCorrections) {
  std::unique_ptr<qocItemSlur> slur = slurFrom("slur");
  ASSERT_NE(slur, nullptr);
  EXPECT_EQ(slur->typeCode, 56);
  // The second x is negative because it is measured back from the end: -2 lies 2 units to the left
  // of it.
  expectSlurControls(*slur, 2.0, -2.0, -2.0, -2.0);
  EXPECT_EQ(slur->paramSwitch(1), 0);
  EXPECT_EQ(slur->paramSwitch(2), 1);
  EXPECT_EQ(slur->paramPoint(1, 1), 64);
  EXPECT_EQ(slur->paramPoint(1, 2), -40);
  EXPECT_EQ(slur->paramPoint(1, 5), 0);
  EXPECT_EQ(slur->paramPoint(2, 1), 256);
  EXPECT_EQ(slur->paramPoint(2, 2), -40);
  EXPECT_EQ(slur->paramPoint(3, 1), 0);
  EXPECT_TRUE(slur->isSpan());
  EXPECT_TRUE(slur->isFreeIncompatible());
  EXPECT_FALSE(slur->lineFlag());
  EXPECT_EQ(slur->minimumSpan(nullptr), 2);
  // This length is used when no span is cached; the drawSpan test below relies on it with 14 * 4 =
  // 56.
  EXPECT_EQ(slur->defaultSpan(nullptr), 14);
  qoPtrList<int> groups;
  slur->listPropertyGroups(groups);
  ASSERT_EQ(groups.count(), 1);
  EXPECT_EQ(groups.get(0), 14);
  EXPECT_EQ(slur->propertyGroup(1), 14);
  // Parameter 3 belongs to no group, which is answered as 0.
  EXPECT_EQ(slur->propertyGroup(3), 0);
}

// With several dir keys the last one wins, so n followed by r ends at -2. An unknown value such as
// x leaves the slur at -2, the height it has by default. The x offsets stay 2 and -2 throughout.
TEST(qocItemSlurTest, DirectionKeyMovesBothControlHeights) {
  const struct {
    const char* itemText;
    double y;
  } cases[] = {
      {"slur\tdir=n", 2.0},
      {"slur\tdir=r", -2.0},
      {"slur\tdir=n\tdir=r", -2.0},
      {"slur\tdir=x", -2.0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSlur> slur = slurFrom(c.itemText);
    ASSERT_NE(slur, nullptr) << c.itemText;
    expectSlurControls(*slur, 2.0, c.y, -2.0, c.y);
  }
  // A key after dir is still applied: ix sets the start position.
  std::unique_ptr<qocItemSlur> slur = slurFrom("slur\tdir=n\tix=7");
  EXPECT_EQ(slur->startPos, 7);
}

// The reset clears the cached length but keeps the row difference, limited to -8..8: 12 becomes 8
// and -9 becomes -8, while 5 stays.
TEST(qocItemSlurTest, ResetSpanCacheKeepsRowsWithinEight) {
  const struct {
    int rows, kept;
  } cases[] = {{12, 8}, {-12, -8}, {5, 5}, {8, 8}, {-9, -8}};
  for (const auto& c : cases) {
    qocItemSlur slur;
    slur.spanUnits = 30;
    slur.spanRows = c.rows;
    EXPECT_TRUE(slur.resetSpanCache());
    EXPECT_EQ(slur.spanUnits, 0);
    EXPECT_EQ(slur.spanRows, c.kept) << c.rows;
  }
}

TEST(qocItemSlurTest, CopyAndCloneCarryShapeAndCorrections) {
  qocItemSlur slur;
  // Control point 2 is left alone, so the copy has to show one changed and one default point.
  slur.setControlPoint(1, 3.25, 1.5);
  slur.setParamSwitch(1, 1);
  slur.setParamPoint(1, 2, 17);
  slur.setParamPoint(2, 5, -30);
  std::unique_ptr<qocItem> copy(slur.clone());
  qocItemSlur* other = dynamic_cast<qocItemSlur*>(copy.get());
  ASSERT_NE(other, nullptr);
  // The serial tells items apart, so a clone gets its own and does not copy it.
  EXPECT_NE(other->serial, slur.serial);
  expectSlurControls(*other, 3.25, 1.5, -2.0, -2.0);
  EXPECT_EQ(other->paramSwitch(1), 1);
  EXPECT_EQ(other->paramPoint(1, 2), 17);
  EXPECT_EQ(other->paramPoint(2, 5), -30);
}

// Fixes the layout byte by byte: a leading 0, four doubles from offset 1, then two groups of five
// bytes from offset 33, 43 bytes in all. A change of order or width would fail here even if
// writing and reading still agreed with each other.
TEST(qocItemSlurTest, DefaultRecordBytes) {
  qocItemSlur slur;
  SlurBytes expected = {0};
  const double points[] = {2.0, -2.0, -2.0, -2.0};
  for (double p : points) {
    // Room is made first because slurPutDouble writes only into bytes that exist.
    expected.resize(expected.size() + 8);
    slurPutDouble(expected, (int)expected.size() - 8, p);
  }
  // A group holds the switch, a two-byte value with the low byte first, a signed byte and the byte
  // of parameter 5. In the second group 0, 1 reads as 256 and 0xD8 as -40.
  const unsigned char tail[] = {0, 64, 0, 0xD8, 0, 1, 0, 1, 0xD8, 0};
  expected.insert(expected.end(), tail, tail + sizeof tail);
  EXPECT_EQ(slurWritten(slur), expected);
}

// The record keeps the control points exactly and the corrections as they
// were set.
TEST(qocItemSlurTest, RecordRoundTripsDoublesExactly) {
  qocItemSlur slur;
  // The values are chosen to show lost precision: -1e-300 would become zero in a float, and
  // -3.7500000000000004 is the double next to -3.75.
  slur.setControlPoint(1, 0.1, -1e-300);
  slur.setControlPoint(2, -3.7500000000000004, 123456.789);
  slur.setParamSwitch(1, 1);
  // 300 does not fit in one byte, so this shows that parameter 1 uses both of its bytes.
  slur.setParamPoint(1, 1, 300);
  slur.setParamPoint(1, 2, -127);
  slur.setParamPoint(1, 5, 55);
  slur.setParamSwitch(2, 0);
  slur.setParamPoint(2, 2, 99);
  qocItemSlur back;
  ASSERT_TRUE(slurRead(back, slurWritten(slur)));
  expectSlurControls(back, 0.1, -1e-300, -3.7500000000000004, 123456.789);
  EXPECT_EQ(back.paramSwitch(1), 1);
  EXPECT_EQ(back.paramPoint(1, 1), 300);
  EXPECT_EQ(back.paramPoint(1, 2), -127);
  EXPECT_EQ(back.paramPoint(1, 5), 55);
  EXPECT_EQ(back.paramSwitch(2), 0);
  EXPECT_EQ(back.paramPoint(2, 2), 99);
}

// The value travels as one signed byte: setters keep it to the row's
// -127..127 so that what is saved is what was set.
TEST(qocItemSlurTest, CorrectionValuesAreHeldToTheirByte) {
  const struct {
    int set, kept;
  } cases[] = {{200, 127}, {-300, -127}, {128, 127}, {-128, -127}, {127, 127}, {-5, -5}};
  for (const auto& c : cases) {
    for (int number = 1; number <= 2; ++number) {
      qocItemSlur slur;
      slur.setParamPoint(number, 2, c.set);
      EXPECT_EQ(slur.paramPoint(number, 2), c.kept) << c.set;
      // The trip through the record must give the held value again. Without the limit, 200 would
      // come back from a signed byte as -56.
      qocItemSlur back;
      ASSERT_TRUE(slurRead(back, slurWritten(slur)));
      EXPECT_EQ(back.paramPoint(number, 2), c.kept) << c.set;
    }
  }
  // A stored -128 reads as it is.
  qocItemSlur slur;
  SlurBytes bytes = slurWritten(slur);
  // Offset 36 is the signed byte of the first group: 33 for the switch, 34 and 35 for the two-byte
  // value, then this one. The limit belongs to the setter, so reading lets -128 through.
  bytes[36] = 0x80;
  ASSERT_TRUE(slurRead(slur, bytes));
  EXPECT_EQ(slur.paramPoint(1, 2), -128);
}

// One bad coordinate resets both coordinates of its point and leaves the other point as stored.
// Field 1, the y of point 1, gives (2, -2) for that point although its x was a valid 1.0.
TEST(qocItemSlurTest, NonFiniteControlPointsReadAsDefaults) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double value : bad) {
    for (int field = 0; field < 4; ++field) {
      qocItemSlur slur;
      slur.setControlPoint(1, 1.0, 1.0);
      slur.setControlPoint(2, -1.0, 1.0);
      SlurBytes bytes = slurWritten(slur);
      // Skips the leading byte, so field 2 starts at offset 17.
      slurPutDouble(bytes, 1 + 8 * field, value);
      qocItemSlur back;
      ASSERT_TRUE(slurRead(back, bytes));
      if (field < 2)
        expectSlurControls(back, 2.0, -2.0, -1.0, 1.0);
      else
        expectSlurControls(back, 1.0, 1.0, -2.0, -2.0);
    }
  }
}

TEST(qocItemSlurTest, ShortRecordIsRefusedAndChangesNothing) {
  qocItemSlur slur;
  slur.setControlPoint(1, 5.0, 5.0);
  SlurBytes bytes = slurWritten(slur);
  // One byte less than a full record is enough for a refusal, even though the four doubles are
  // complete.
  bytes.pop_back();
  qocItemSlur back;
  // The capture has to exist before the read, or the message would not be collected.
  qoTraceCapture trace;
  EXPECT_FALSE(slurRead(back, bytes));
  ASSERT_FALSE(trace.messages().empty());
  EXPECT_EQ(trace.messages()[0], "E:qocItemSlur:2");
  // The stored point was (5, 5). Finding the defaults here shows that nothing is taken over until
  // the whole record has been read.
  expectSlurControls(back, 2.0, -2.0, -2.0, -2.0);
}

TEST(qocItemSlurTest, RecordWriteReportsBufferFailure) {
  qocItemSlur slur;
  // The writer is passed as a lambda because the helper supplies the buffer; the bytes of a normal
  // write go along as the reference.
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return slur.writeBinary(out); },
                                   slurWritten(slur));
}

// Dragging a control point past its own end stores x = 0.
TEST(qocItemSlurTest, DragsKeepControlPointsBetweenTheEnds) {
  // This font gives 4 drawing units per position unit and per row, so the drag at (10, -6) is
  // stored as (2.5, -1.5).
  qocTestMusicFont font;
  const struct {
    int which, x, y;
    double cx, cy;
  } cases[] = {
      {3, -20, 8, 0.0, 2.0},    // left of the start
      {3, 10, -6, 2.5, -1.5},   // inside
      {4, 100, 0, 0.0, 0.0},    // right of the end
      {4, 70, -10, -2.5, -2.5}, // inside
  };
  for (const auto& c : cases) {
    qocItemSlur slur;
    qocDrawParams params;
    slurPiece(params, &font);
    EXPECT_TRUE(slur.setShapePoint(c.which, params, c.x, c.y, 0, 0));
    double x, y;
    // Handles 3 and 4 stand for control points 1 and 2, hence the minus 2. For handle 4 the end at
    // x = 80 is subtracted first: (70 - 80) / 4 = -2.5.
    slur.controlPoint(c.which - 2, x, y);
    EXPECT_EQ(x, c.cx) << c.which << " " << c.x;
    EXPECT_EQ(y, c.cy) << c.which << " " << c.x;
  }
  qocItemSlur slur;
  qocDrawParams params;
  slurPiece(params, &font);
  // 5 is not an inner handle and is refused.
  EXPECT_FALSE(slur.setShapePoint(5, params, 0, 0, 0, 0));
  // The page offset counts as the drag position does.
  EXPECT_TRUE(slur.setShapePoint(3, params, 6, 0, 6, 4));
  expectSlurControls(slur, 3.0, 1.0, -2.0, -2.0);
  qocIntQuad record;
  // The answer is false, yet the record is filled with control point 1, so a caller cannot take
  // false to mean that nothing was written.
  EXPECT_FALSE(slur.getShapePoint(record, 3));
  EXPECT_EQ(record.a, slur.control1.a);
  EXPECT_EQ(record.d, slur.control1.d);
}

// The parameters carry no font here, so there is no unit to divide by; the drag reports an error
// and the shape stays as it was.
TEST(qocItemSlurTest, DragWithoutFontUnitsIsRefused) {
  qocItemSlur slur;
  qocDrawParams params;
  qoTraceCapture trace;
  EXPECT_FALSE(slur.setShapePoint(3, params, 10, 10, 0, 0));
  ASSERT_FALSE(trace.messages().empty());
  EXPECT_EQ(trace.messages()[0], "E:qocItemSlur:4");
  expectSlurControls(slur, 2.0, -2.0, -2.0, -2.0);
}

// The whole slur: ten lines from the start to length x ux, rows x uy on,
// and framed handles on both ends and both inner points.
TEST(qocItemSlurTest, DrawSpanDrawsCurveWithHandles) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  // This line must be gone afterwards: drawSpan starts the drawing afresh, otherwise eleven lines
  // would be counted below.
  drawing.addLine(0, 0, 1, 1, 0, 0);
  qocItemSlur slur;
  // Length 0 means that the default of 14 is used.
  EXPECT_EQ(slur.drawSpan(drawing, 4, 8, 0, 2, &font), 1);
  std::vector<qocDrawCall> rects, lines;
  for (const qocDrawCall& c : drawing.calls) (c.what == "rect" ? rects : lines).push_back(c);
  // Handles are 7 by 7 and centred on their point. The start (4, 8) gives a corner at (1, 5).
  // Control point 1 lies at (4 + 8, 8 - 8) = (12, 0), which gives (9, -3).
  const std::vector<qocDrawCall> handles = {rectCall(1, 5, 7, 7), rectCall(9, -3, 7, 7),
                                            rectCall(49, 5, 7, 7), rectCall(57, 13, 7, 7)};
  EXPECT_EQ(rects, handles);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front().x, 4);
  EXPECT_EQ(lines.front().y, 8);
  EXPECT_EQ(lines.back().a, 4 + 14 * 4);
  EXPECT_EQ(lines.back().b, 8 + 2 * 4);
  for (imgItem* item : {drawing.items.get(0), drawing.items.get(1)}) {
    imgItemRect* rect = dynamic_cast<imgItemRect*>(item);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->filled, 0);
  }
}

TEST(qocItemSlurTest, DrawUsesTheCachedSpan) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemSlur slur;
  // A cached span takes the place of the default 14: 5 * 4 = 20 across and -1 * 4 = -4 down.
  slur.spanUnits = 5;
  slur.spanRows = -1;
  slur.draw(drawing, 0, 0, &font);
  ASSERT_FALSE(drawing.calls.empty());
  EXPECT_EQ(drawing.calls.back().a, 20);
  EXPECT_EQ(drawing.calls.back().b, -4);
}

// On a line the curve is highlighted only for the held item; end handles
// follow the record.
TEST(qocItemSlurTest, LinePieceHighlightsTheHeldSlur) {
  qocTestMusicFont font;
  ASSERT_TRUE(qocItemGrip::createGlobal());
  const struct {
    bool held, showHandles;
    int rects;
  } cases[] = {{false, false, 0}, {true, false, 4}, {false, true, 2}, {true, true, 6}};
  for (const auto& c : cases) {
    qocItemSlur slur;
    slur.spanRows = 2;
    qocItemGrip::instance()->setItem(0, c.held ? &slur : nullptr);
    qocDrawParams params;
    slurPiece(params, &font);
    // Override 0 switches the end handles on.
    if (c.showHandles) params.setOverride(0, 1);
    qocDrawRecorder drawing;
    EXPECT_TRUE(slur.drawInContextAlt(drawing, params));
    int rects = 0, lines = 0;
    for (const qocDrawCall& call : drawing.calls) (call.what == "rect" ? rects : lines)++;
    EXPECT_EQ(rects, c.rects) << c.held << c.showHandles;
    EXPECT_EQ(lines, 10);
    if (c.showHandles) {
      // The end handles come first in the drawing. Two rows lower means 8 units, so the end is at
      // (80, 8) and its corner at (77, 5).
      EXPECT_EQ(drawing.calls[0], rectCall(-3, -3, 7, 7));
      EXPECT_EQ(drawing.calls[1], rectCall(77, 5, 7, 7));
      EXPECT_EQ(dynamic_cast<imgItemRect*>(drawing.items.get(1))->filled, 1);
    }
  }
  qocItemGrip::destroyGlobal();
}

TEST(qocItemSlurTest, OutlineIsOnePolygonOfTwentySegmentsAnEdge) {
  qocTestMusicFont font;
  qocItemSlur slur;
  qocDrawParams params;
  slurPiece(params, &font);
  imgData drawing;
  EXPECT_TRUE(slur.drawInContextAlt2(drawing, params));
  ASSERT_EQ(drawing.items.count(), 1);
  imgItemPoly* outline = dynamic_cast<imgItemPoly*>(drawing.items.get(0));
  ASSERT_NE(outline, nullptr);
  // Two edges of 20 segments make 40 segments, and the polygon carries twice that many points.
  EXPECT_EQ(outline->pointCount, 80);
  EXPECT_EQ(outline->flag, 1);
  // Without a font there is nothing to scale by, and the outline is refused.
  qocDrawParams noFont;
  EXPECT_FALSE(slur.drawInContextAlt2(drawing, noFont));
}

TEST(qocItemSlurTest, HandleHitPicksTheControlPoint) {
  qocTestMusicFont font;
  qocItemSlur slur;
  // One row is 4 units, which moves the origin from y = 50 to 54 and the first inner point to
  // (108, 46).
  slur.startRow = 1;
  qocDrawParams params;
  slurPiece(params, &font);
  params.x0 = 100;
  params.y0 = 50;
  // Inner points at (8, -8) and (72, -8), placed at (100, 54).
  const struct {
    int x, y;
    bool hit;
    int handle;
  } cases[] = {{108, 46, true, 3}, {110, 44, true, 3}, {172, 46, true, 4}, {140, 46, false, 0}};
  for (const auto& c : cases) {
    imgData target;
    // The position is split into a point and an offset of 4 to show that they are added. (110, 44)
    // is 2 units off the inner point and still hits; (140, 46) is 32 units from both and misses.
    EXPECT_EQ(slur.drawShape(target, params, c.x - 4, c.y, 4, 0), c.hit) << c.x;
    EXPECT_EQ(target.pickedHandle, c.handle) << c.x;
    if (c.hit) { EXPECT_EQ(target.pickedX, c.x); }
  }
  // A piece without its start has no first handle.
  params.resultFlags[0] = 0;
  imgData target;
  EXPECT_FALSE(slur.drawShape(target, params, 108, 46, 0, 0));
}

// Gives the tests a score of three bars, 50 position units long, and one part. Moving an end needs
// the bar list to carry a position over a bar line.
class qocItemSlurScoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    for (int i = 0; i < 3; ++i) {
      qocBar* bar = new qocBar();
      bar->length = 50;
      qocScore::instance()->bars.append(bar);
    }
    // Comes after the bars have been appended, so that the numbering covers the three of them.
    qocScore::instance()->renumberBars();
    qocScore::instance()->parts.append(new qocPart());
  }
  void TearDown() override { qocScore::destroyGlobal(); }
};

// Moving an end never leaves the slur shorter than 2 position units.
TEST_F(qocItemSlurScoreTest, MovedEndKeepsTheMinimumSpan) {
  qocItemSlur slur;
  slur.startPos = 10;
  slur.endPos = 30;
  // The wish is 11, only 1 unit after the start at 10, so the end is pushed on to 12. The row is
  // taken as given.
  EXPECT_TRUE(slur.setEndPoint(2, 0, 11, -4, nullptr));
  EXPECT_EQ(slur.endBar, 0);
  EXPECT_EQ(slur.endPos, 12);
  EXPECT_EQ(slur.endRow, -4);
  // The same limit from the other side: the start may come no nearer than 2 units to the end at
  // 12, so 11 becomes 10.
  EXPECT_TRUE(slur.setEndPoint(1, 0, 11, 3, nullptr));
  EXPECT_EQ(slur.startPos, 10);
  EXPECT_EQ(slur.startRow, 3);
  EXPECT_EQ(slur.endPos, 12);
  // Across a bar line the minimum is counted over the bar list.
  slur.startPos = 49;
  // From 49 the minimum ends at 51. Bar 0 is 50 long, so that is position 1 of bar 1, and the
  // wished position 0 is moved there.
  EXPECT_TRUE(slur.setEndPoint(2, 1, 0, 0, nullptr));
  EXPECT_EQ(slur.endBar, 1);
  EXPECT_EQ(slur.endPos, 1);
  // Other ends change nothing.
  EXPECT_TRUE(slur.setEndPoint(3, 2, 20, 0, nullptr));
  EXPECT_EQ(slur.startBar, 0);
  EXPECT_EQ(slur.endBar, 1);
}

}  // namespace
