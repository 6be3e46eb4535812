/*
 * Checks a jump mark that keeps its passes as bits of one mask, with pass 1 in the lowest bit and
 * the key n in bit 24. Item text, parameters and the binary record all change that mask, and
 * drawing turns it into stacked number glyphs. The routes do not cover the same bits: the record
 * and the parameters handle passes 1 to 4 and leave n out.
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
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemSegno.h"
#include "qocPropPassChoice.h"

namespace {

std::unique_ptr<qocItemSegno> segnoFrom(const char* itemText) {
  // The factory lives just for this call; the returned mark is owned by the caller and outlives
  // it.
  qocItemFactory factory;
  return std::unique_ptr<qocItemSegno>(dynamic_cast<qocItemSegno*>(factory.createFromText(itemText)));
}

// Given an item text: the passes it holds and whether the free formats can
// hold it. A jump mark may be left without a pass.
TEST(qocItemSegnoTest, ItemTextsGivePasses) {
  // A bare key or the value 1 sets a pass, and other values such as 0 or 01 clear it. Keys apply
  // in order, so a later 1=0 undoes an earlier 1. Passes 3 and 4 are what the free formats cannot
  // hold.
  const struct {
    const char* itemText;
    unsigned int mask;
    bool freeIncompatible;
  } cases[] = {
      {"segno", 0, false},
      {"segno\t1", 1, false},
      {"segno\t2", 2, false},
      {"segno\t1=0", 0, false},
      {"segno\t1\t1=0", 0, false},
      {"segno\t3", 4, true},
      {"segno\t4=1", 8, true},
      {"segno\t2=01", 0, false},
      {"segno\t5", 0, false},
      {"segno\tn", 1u << 24, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSegno> segno = segnoFrom(c.itemText);
    ASSERT_NE(segno, nullptr) << c.itemText;
    EXPECT_EQ(segno->passMask, c.mask) << c.itemText;
    EXPECT_EQ(segno->isFreeIncompatible(), c.freeIncompatible) << c.itemText;
    EXPECT_TRUE(segno->onConductorPart());
    EXPECT_EQ(segno->placementGroup(), 1);
  }
}

TEST(qocItemSegnoTest, KeysParametersAndCopy) {
  std::unique_ptr<qocItemSegno> segno = segnoFrom("segno\t2\tix=8");
  EXPECT_EQ(segno->getProperty("2"), "1");
  EXPECT_EQ(segno->getProperty("1"), "0");
  EXPECT_EQ(segno->getProperty("n"), "");
  EXPECT_EQ(segno->startPos, 8);
  // Parameters 2 to 5 stand for passes 1 to 4. The mask goes from 2 to 10 here, to 8 once
  // parameter 3 clears pass 2, and then to 0. Parameters 1 and 6 lie outside the range and do
  // nothing.
  segno->setParam(5, 1);
  EXPECT_EQ(segno->param(5), 1);
  segno->setParam(3, 0);
  EXPECT_EQ(segno->passMask, 8u);
  segno->setParam(5, 0);
  EXPECT_EQ(segno->passMask, 0u);  // no pass-1 fallback
  segno->setParam(6, 1);
  segno->setParam(1, 1);
  EXPECT_EQ(segno->passMask, 0u);
  EXPECT_EQ(segno->param(6), 0);
  segno->passMask = 5;
  std::unique_ptr<qocItem> copy(segno->clone());
  qocItemSegno* same = dynamic_cast<qocItemSegno*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->passMask, 5u);
  EXPECT_EQ(same->startPos, 8);
}

TEST(qocItemSegnoTest, RecordClearsThenSetsPasses) {
  std::unique_ptr<qocItemSegno> segno = segnoFrom("segno\t2\t4\tn");
  qoByteBuffer out;
  ASSERT_TRUE(segno->writeBinary(out));
  // A leading 0 is followed by one byte for each of the passes 1 to 4; the n of the item text is
  // not written.
  const std::vector<unsigned char> expected = {0, 0, 1, 0, 1};
  EXPECT_EQ(byteBufferContent(out), expected);
  qocItemSegno back;
  // Both bits are set beforehand to show that reading clears the old mask, n included, before it
  // sets passes 2 and 4.
  back.passMask = 1 | (1u << 24);
  qoMemReader in(expected.data(), (int)expected.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.passMask, 0xAu);

  // The record ends after two passes. The failure is traced and the mask keeps its earlier value,
  // so a short record changes nothing.
  const unsigned char cut[] = {0, 1, 1};
  qoMemReader shortIn(cut, 3);
  qoTraceCapture log;
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemSegno:2"});
  EXPECT_EQ(back.passMask, 0xAu);
}

TEST(qocItemSegnoTest, PassRow) {
  qocItemSegno segno;
  qocItemParamList panel;
  int nextId = 10;
  segno.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  qocPropPassChoice* passes = dynamic_cast<qocPropPassChoice*>(panel.fields.get(0));
  ASSERT_NE(passes, nullptr);
  // One field serves all four passes, and its numbers 2 to 5 are the parameter numbers that
  // setParam takes.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(passes->numbers[i], i + 2);
  EXPECT_EQ(segno.propertyGroup(1), 1);
  EXPECT_EQ(segno.propertyGroup(6), 0);
  EXPECT_EQ(segno.makePropertyField(panel, nextId, 2), nullptr);
}

// The numbers stand above the sign's right half, in rows of two from
// right to left, the rows rising.
TEST(qocItemSegnoTest, DrawsSignAndStackedNumbers) {
  // Numbers are placed from the highest pass down, 10 apart in both directions, so a full stack
  // reads 1 2 over 3 4. Glyph 198 is pass 1 and 201 is pass 4. When n is set, its glyph 202 stands
  // alone, even with pass 2 present.
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"segno", {glyphCall(100, 50, 189, 1, 6)}},
      {"segno\t1", {glyphCall(100, 50, 189, 1, 6), glyphCall(106, 42, 198, 1, 6)}},
      {"segno\t1\t2\t3\t4",
       {glyphCall(100, 50, 189, 1, 6), glyphCall(106, 42, 201, 1, 6), glyphCall(96, 42, 200, 1, 6),
        glyphCall(106, 32, 199, 1, 6), glyphCall(96, 32, 198, 1, 6)}},
      {"segno\t1\t3\t4",
       {glyphCall(100, 50, 189, 1, 6), glyphCall(106, 42, 201, 1, 6), glyphCall(96, 42, 200, 1, 6),
        glyphCall(106, 32, 198, 1, 6)}},
      {"segno\t2\tn", {glyphCall(100, 50, 189, 1, 6), glyphCall(106, 42, 202, 1, 6)}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSegno> segno = segnoFrom(c.itemText);
    qocDrawRecorder drawing;
    // This glyph is missing from the expected calls because draw empties the drawing before it
    // places the sign.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(segno->draw(drawing, 100, 50, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
  }
}

}  // namespace
