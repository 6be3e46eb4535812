/*
 * Checks the coda mark: which passes its item text selects, how they are stored and copied, and
 * which glyphs it draws. Each test makes its marks from text and then follows passMask, the bit
 * set shared by the text keys, the numbered parameters, the record and the drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemCoda.h"
#include "qocPropPassChoice.h"

namespace {

// The factory is local, so the mark must stay usable after it is gone. A text that yields no coda
// gives null, which callers test before use.
std::unique_ptr<qocItemCoda> codaFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemCoda>(dynamic_cast<qocItemCoda*>(factory.createFromText(itemText)));
}

// The same pass rules as the segno; what differs is the placement group
// and the drawing.
TEST(qocItemCodaTest, PassesGroupAndRecord) {
  // Pass n is bit n - 1, so passes 4 and 2 give 8 + 2 = 10. A key with =0 clears its bit, and any
  // pass above 2 makes the mark unfit for the free formats.
  const struct {
    const char* itemText;
    unsigned int mask;
    bool freeIncompatible;
  } cases[] = {
      {"coda\t1", 1, false}, {"coda\t2", 2, false}, {"coda\t1=0", 0, false},
      {"coda\t3", 4, true},  {"coda\t4\t2", 10, true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemCoda> mark = codaFrom(c.itemText);
    ASSERT_NE(mark, nullptr) << c.itemText;
    EXPECT_EQ(mark->passMask, c.mask) << c.itemText;
    EXPECT_EQ(mark->isFreeIncompatible(), c.freeIncompatible) << c.itemText;
    EXPECT_EQ(mark->placementGroup(), 1);
    EXPECT_TRUE(mark->onConductorPart());
  }
  std::unique_ptr<qocItemCoda> mark = codaFrom("coda\t1\t3\tn");
  EXPECT_EQ(mark->getProperty("3"), "1");
  EXPECT_EQ(mark->getProperty("4"), "0");
  // Parameter numbers run one ahead of the passes: 2 is pass 1 and 4 is pass 3. Clearing 2 leaves
  // only pass 3 of the original two.
  mark->setParam(2, 0);
  EXPECT_EQ(mark->param(2), 0);
  EXPECT_EQ(mark->param(4), 1);
  qoByteBuffer out;
  ASSERT_TRUE(mark->writeBinary(out));
  // A leading 0, then one byte for each of the passes 1 to 4. Pass 3 puts its 1 in the fourth byte
  // and reads back as mask 4. The "n" key leaves no trace in the record.
  const std::vector<unsigned char> expected = {0, 0, 0, 1, 0};
  EXPECT_EQ(byteBufferContent(out), expected);
  qocItemCoda back;
  qoMemReader in(expected.data(), (int)expected.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.passMask, 4u);
  std::unique_ptr<qocItem> copy(mark->clone());
  ASSERT_NE(dynamic_cast<qocItemCoda*>(copy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<qocItemCoda*>(copy.get())->passMask, mark->passMask);

  qocItemParamList panel;
  int nextId = 10;
  mark->buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  EXPECT_NE(dynamic_cast<qocPropPassChoice*>(panel.fields.get(0)), nullptr);
}

TEST(qocItemCodaTest, DrawsItsGlyphs) {
  // Pass n uses glyph 197 + n, the first at x 120 and the next 12 further on. With "n" the single
  // glyph 202 stands in place of the numbers, so pass 4 does not show as 201.
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // The sign, the word, the numbers in a row a full unit apart.
      {"coda", {glyphCall(100, 50, 195, 1, 6), glyphCall(110, 50, 197, 1, 6)}},
      {"coda\t1\t2",
       {glyphCall(100, 50, 195, 1, 6), glyphCall(110, 50, 197, 1, 6), glyphCall(120, 50, 198, 1, 6),
        glyphCall(132, 50, 199, 1, 6)}},
      {"coda\t4\tn",
       {glyphCall(100, 50, 195, 1, 6), glyphCall(110, 50, 197, 1, 6), glyphCall(120, 50, 202, 1, 6)}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemCoda> mark = codaFrom(c.itemText);
    qocDrawRecorder drawing;
    // A leftover glyph that must be missing from the calls afterwards, which shows that draw
    // empties the drawing first.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(mark->draw(drawing, 100, 50, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
  }
}

}  // namespace
