/*
 * Checks the long bend, a spanning item with a label, a bend range, a curve and two flags. Its
 * state is set through numbered parameters, text keys and direct fields, then followed through
 * cloning, both record versions, drawing and the property rows. The last test goes beyond the
 * bend: it sends several gradual items through the factory, a save and a load to show that they
 * limit the curve rate alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemLongBend.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropCurve.h"
#include "qocPropSlider.h"
#include "qocPropText.h"

namespace {

typedef std::vector<unsigned char> LongBendBytes;

// Failure to write is reported but does not end the test; the caller still gets the bytes for its
// own comparison.
LongBendBytes longBendWritten(const qocItemLongBend& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

TEST(qocItemLongBend, DefaultsAndFamilyAnswers) {
  qocItemLongBend bend;
  EXPECT_EQ(bend.typeCode, 64);
  EXPECT_STREQ(bend.text.text(), "BEND");
  EXPECT_EQ(bend.range, 2);
  EXPECT_EQ(bend.rangeOn, 0);
  EXPECT_EQ(bend.curveOn, 1);
  EXPECT_EQ(bend.addLen, 1);
  EXPECT_EQ(bend.reset, 0);
  EXPECT_EQ(bend.placementGroup(), 0);
  EXPECT_FALSE(bend.onConductorPart());
  EXPECT_TRUE(bend.isSpan());
  EXPECT_TRUE(bend.isFreeIncompatible());
  // Both span questions are asked with a null argument, so the bend has to answer them without
  // looking at it.
  EXPECT_EQ(bend.defaultSpan(nullptr), 14);
  EXPECT_EQ(bend.minimumSpan(nullptr), 4);
  EXPECT_EQ(bend.gradualKind(), 12);
}

TEST(qocItemLongBend, ParametersAndKeys) {
  qocItemLongBend bend;
  // One parameter can have several sides. Number 2 has a value (range) and a switch (rangeOn);
  // number 3 has a switch (curveOn) and points, where 3 is the start, 4 the end and 5 the rate.
  EXPECT_TRUE(bend.setParam(2, 12));
  EXPECT_TRUE(bend.setParamSwitch(2, 1));
  EXPECT_TRUE(bend.setParamSwitch(3, 0));
  EXPECT_TRUE(bend.setParamPoint(3, 3, -8191));
  EXPECT_TRUE(bend.setParamPoint(3, 4, 8191));
  EXPECT_TRUE(bend.setParam(4, 0));
  EXPECT_TRUE(bend.setParam(5, 1));
  EXPECT_EQ(bend.param(2), 12);
  EXPECT_EQ(bend.paramSwitch(2), 1);
  EXPECT_EQ(bend.paramSwitch(3), 0);
  EXPECT_EQ(bend.paramPoint(3, 3), -8191);
  EXPECT_EQ(bend.paramPoint(3, 4), 8191);
  EXPECT_EQ(bend.param(4), 0);
  EXPECT_EQ(bend.param(5), 1);
  EXPECT_FALSE(bend.lineFlag());
  // Asking a parameter for a side it lacks gives 0: the range has no points, the curve no plain
  // value and addLen no switch.
  EXPECT_EQ(bend.paramPoint(2, 3), 0);
  EXPECT_EQ(bend.param(3), 0);
  EXPECT_EQ(bend.paramSwitch(4), 0);
  // The parameter's empty label is the bend's own; the key's is "text".
  EXPECT_TRUE(bend.setParamText(1, ""));
  EXPECT_STREQ(bend.paramText(1).text(), "BEND");
  EXPECT_TRUE(bend.setProperty("text", ""));
  EXPECT_STREQ(bend.getProperty("text").text(), "text");

  qocItemFactory factory;
  std::unique_ptr<qocItem> made(factory.createFromText("long.bend\tnum.s=-100\tnum.e=200\tnum.c=9\tadd.len=0"));
  qocItemLongBend* worded = dynamic_cast<qocItemLongBend*>(made.get());
  ASSERT_NE(worded, nullptr);
  EXPECT_EQ(worded->curve.start, -100);
  EXPECT_EQ(worded->curve.end, 200);
  EXPECT_EQ(worded->curve.rate, 9);
  EXPECT_EQ(worded->addLen, 0);
  // Both fields are moved off their defaults of 2 and 0, so a clone that merely built a new bend
  // would fail.
  worded->range = 24;
  worded->rangeOn = 1;
  std::unique_ptr<qocItem> copied(worded->clone());
  qocItemLongBend* copy = dynamic_cast<qocItemLongBend*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->range, 24);
  EXPECT_EQ(copy->rangeOn, 1);
  EXPECT_EQ(copy->curve.end, 200);
}

TEST(qocItemLongBend, RecordsOfBothVersions) {
  qocItemLongBend bend;
  bend.text = "b";
  bend.reset = 1;
  bend.curve.start = -8191;
  bend.curve.end = 8191;
  bend.curve.rate = -1;
  bend.rangeOn = 1;
  bend.range = 64;
  bend.addLen = 0;
  LongBendBytes bytes = longBendWritten(bend);
  // Version 1, then the text as a length and its letters, two flags, start and end as
  // little-endian 16-bit values, the rate as one signed byte, rangeOn, range and addLen. The start
  // bytes 01 E0 make 0xE001, which is -8191; FF 1F make 0x1FFF, which is 8191.
  EXPECT_EQ(bytes, (LongBendBytes{1, 1, 'b', 1, 1, 0x01, 0xE0, 0xFF, 0x1F, 0xFF, 1, 64, 0}));
  qocItemLongBend read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_EQ(read.reset, 1);
  EXPECT_EQ(read.curve.start, -8191);
  EXPECT_EQ(read.curve.end, 8191);
  EXPECT_EQ(read.curve.rate, -1);
  EXPECT_EQ(read.rangeOn, 1);
  EXPECT_EQ(read.range, 64);
  EXPECT_EQ(read.addLen, 0);

  // A version 0 record stops after the range, here 7, and has no addLen byte, so addLen must come
  // out as 1, the default.
  LongBendBytes old = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  qocItemLongBend readOld;
  qoMemReader inOld(old.data(), (int)old.size());
  EXPECT_TRUE(readOld.readBinary(inOld));
  EXPECT_EQ(readOld.range, 7);
  EXPECT_EQ(readOld.addLen, 1);

  // Dropping the last byte removes the range itself. The read must then fail and leave the range
  // at its default of 2.
  old.pop_back();
  qoTraceCapture log;
  qocItemLongBend cut;
  qoMemReader inCut(old.data(), (int)old.size());
  EXPECT_FALSE(cut.readBinary(inCut));
  EXPECT_EQ(cut.range, 2);
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages()[0], "E:qocItemLongBend:2");
}

TEST(qocItemLongBend, DrawsALabelAndADefaultSpan) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemLongBend bend;
  imgData measuring;
  measuring.addFont(qoFontSpec("ＭＳ Ｐゴシック", 8, 0, 0, 1), 1.0);
  // The label is measured here because its width depends on the fonts of the machine. The line
  // starts 4 past the label and ends at 56, the default span of 14 times the test font's unit of
  // 4.
  int width = measuring.measureText("BEND").width;
  EXPECT_EQ(bend.drawSpan(drawing, 0, 0, 0, 3, &font), 0);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{lineCall(width + 4, 0, 56, 0)});
}

TEST(qocItemLongBend, PropertyRows) {
  qocItemLongBend bend;
  qoPtrList<int> shown;
  bend.listProperties(shown);
  // The plain list offers a single row, while the grouped list offers all five parameters.
  ASSERT_EQ(shown.count(), 1);
  qoPtrList<int> grouped;
  bend.listGroupedProperties(grouped);
  EXPECT_EQ(grouped.count(), 5);
  // Indexed by parameter number; 0 and 6 lie just outside the valid numbers and belong to group 0.
  // Range, curve and addLen share group 14.
  const int groups[] = {0, 1, 14, 14, 14, 15, 0};
  for (int number = 0; number <= 6; ++number) EXPECT_EQ(bend.propertyGroup(number), groups[number]) << number;
  qocItemParamList panel;
  int nextId = 1;
  // The caller owns a field made this way. The panel is declared first, so it outlives the fields,
  // which are destroyed before it.
  std::unique_ptr<qocPropField> text(bend.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> range(bend.makePropertyField(panel, nextId, 2));
  std::unique_ptr<qocPropField> curve(bend.makePropertyField(panel, nextId, 3));
  std::unique_ptr<qocPropField> addLen(bend.makePropertyField(panel, nextId, 4));
  std::unique_ptr<qocPropField> reset(bend.makePropertyField(panel, nextId, 5));
  EXPECT_NE(dynamic_cast<qocPropText*>(text.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropSlider*>(range.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCurve*>(curve.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCheck*>(addLen.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropCheck*>(reset.get()), nullptr);
  EXPECT_EQ(bend.makePropertyField(panel, nextId, 6), nullptr);
}

}  // namespace

namespace {

// The gradual changes share the ramp record: a curve rate past its byte,
// set through an item text, is held at the byte's edge and survives a save
// as it was held (a low byte would turn the curve the other way).
TEST(qocItemLongBend, CurveRatesPastTheByteAreHeldThroughASave) {
  // The rate is kept in a signed byte, -128 to 127. Cutting 200 down to its low byte would give
  // 0xC8, or -56, whereas holding it gives 127. The -100 case is within range and must pass
  // unchanged.
  const struct {
    const char* itemText;
    int number;  // the curve's parameter number
    int rate;
  } cases[] = {
      {"long.bend\tnum.c=200", 3, 127},
      {"long.tempo\ttempo.c=-300", 2, -128},
      {"long.out\tprm=pan\tnum.c=128", 3, 127},
      {"cresc\tnum.c=130", 1, 127},
      {"long.bend\tnum.c=-100", 3, -100},
  };
  qocItemFactory factory;
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item(factory.createFromText(c.itemText));
    ASSERT_NE(item, nullptr) << c.itemText;
    // Point 5 is the rate. Checking it before the save shows that the limit applies when the text
    // is read, not only when the record is written.
    EXPECT_EQ(item->paramPoint(c.number, 5), c.rate) << c.itemText;
    qoByteBuffer out;
    ASSERT_TRUE(item->writeBinary(out)) << c.itemText;
    // The blank item is made from the type code of the first, since it must be of the same kind
    // before it can read the record.
    std::unique_ptr<qocItem> back(factory.createByCode(item->typeCode));
    ASSERT_NE(back, nullptr);
    qoMemReader in(out.data, out.size);
    ASSERT_TRUE(back->readBinary(in)) << c.itemText;
    EXPECT_EQ(back->paramPoint(c.number, 5), c.rate) << c.itemText;
    // Saving again and comparing all bytes also covers the fields that the rate check does not
    // look at.
    qoByteBuffer again;
    ASSERT_TRUE(back->writeBinary(again));
    EXPECT_EQ(byteBufferContent(again), byteBufferContent(out)) << c.itemText;
  }
}

}  // namespace
