/*
 * Checks an item whose only content is a set of passes: how text keys fill the mask, how the mask
 * passes through the record, and which glyphs are drawn for it. Items are built from text through
 * the factory, so the key handling is exercised in each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemFine.h"
#include "qocItemParamList.h"

namespace {

// The caller owns the item, which outlives the local factory. Text that yields another type of
// item gives an empty pointer.
std::unique_ptr<qocItemFine> fineFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemFine>(dynamic_cast<qocItemFine*>(factory.createFromText(itemText)));
}

// Fine reads no values: a pass key always sets its pass, and every other
// key, the base's included, is ignored.
TEST(qocItemFineTest, KeysOnlySetPasses) {
  // Keys 1 to 4 set bits 0 to 3, so "1" and "4" give 1 + 8 = 9, and "n" sets bit 24. The text
  // after "=" does not count: "2=0" still sets its pass. "5" is not a pass key.
  const struct {
    const char* itemText;
    unsigned int mask;
    int startPos;
    int align;
  } cases[] = {
      {"fine", 0, 0, 4},
      {"fine\t2=0", 2, 0, 4},
      {"fine\t1\t4=x", 9, 0, 4},
      {"fine\tix=30", 0, 0, 4},
      {"fine\talign=left\tiy=3", 0, 0, 4},
      {"fine\t5", 0, 0, 4},
      {"fine\tn=0", 1u << 24, 0, 4},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemFine> fine = fineFrom(c.itemText);
    ASSERT_NE(fine, nullptr) << c.itemText;
    EXPECT_EQ(fine->passMask, c.mask) << c.itemText;
    EXPECT_EQ(fine->startPos, c.startPos) << c.itemText;
    EXPECT_EQ(fine->startRow, 0) << c.itemText;
    EXPECT_EQ(fine->align, c.align) << c.itemText;
  }
  std::unique_ptr<qocItemFine> fine = fineFrom("fine\t3\t4");
  // An ignored key is still answered with true, and a pass that is set reads back as empty text.
  EXPECT_TRUE(fine->setProperty("ix", "9"));
  EXPECT_EQ(fine->getProperty("3"), "");
  EXPECT_EQ(fine->getProperty("align"), "center");
  EXPECT_FALSE(fine->isFreeIncompatible());
  EXPECT_TRUE(fine->onConductorPart());
  EXPECT_EQ(fine->placementGroup(), 3);
  // No parameters and no rows.
  EXPECT_EQ(fine->param(4), 0);
  qoPtrList<int> shown;
  fine->listProperties(shown);
  EXPECT_EQ(shown.count(), 0);
  qocItemParamList panel;
  int nextId = 1;
  EXPECT_EQ(fine->makePropertyField(panel, nextId, 1), nullptr);
  std::unique_ptr<qocItem> copy(fine->clone());
  ASSERT_NE(dynamic_cast<qocItemFine*>(copy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<qocItemFine*>(copy.get())->passMask, 12u);
}

TEST(qocItemFineTest, RecordRoundTrips) {
  std::unique_ptr<qocItemFine> fine = fineFrom("fine\t2\t4\tn");
  qoByteBuffer out;
  ASSERT_TRUE(fine->writeBinary(out));
  // After a leading 0 there is one byte for each of passes 1 to 4. "n" has no byte, so the mask
  // comes back as 2 + 8 = 10.
  const std::vector<unsigned char> expected = {0, 0, 1, 0, 1};
  EXPECT_EQ(byteBufferContent(out), expected);
  qocItemFine back;
  // Pass 1 is set beforehand to show that reading replaces the mask and does not add to it.
  back.passMask = 1;
  qoMemReader in(expected.data(), (int)expected.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.passMask, 10u);
  const unsigned char cut[] = {0, 1};
  qoMemReader shortIn(cut, 2);
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(back.passMask, 10u);
}

TEST(qocItemFineTest, DrawsTheWordThenThePasses) {
  // Each pass glyph stands 10 to the right of the one before. With "n" set, pass 1 is neither
  // drawn nor given room: glyph 202 follows the word directly.
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"fine", {glyphCall(100, 50, 188, 1, 6)}},
      {"fine\t2\t4",
       {glyphCall(100, 50, 188, 1, 6), glyphCall(110, 50, 199, 1, 6), glyphCall(120, 50, 201, 1, 6)}},
      {"fine\t1\tn", {glyphCall(100, 50, 188, 1, 6), glyphCall(110, 50, 202, 1, 6)}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemFine> fine = fineFrom(c.itemText);
    qocDrawRecorder drawing;
    // This glyph is in none of the expected lists, so the test passes only if draw empties the
    // drawing first.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(fine->draw(drawing, 100, 50, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
  }
}

}  // namespace
