/*
 * Checks a mark made by the factory from tab-separated text: the pass mask it ends with, the bytes
 * it saves, and the glyphs it draws. Each item starts in toFrom, then is read through its fields,
 * properties and parameters, or drawn into a recorder whose call list is compared with the
 * expected one. The tests share no state.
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
#include "qocItemTo.h"
#include "qocPropPassChoice.h"

namespace {

// The cast gives null when the factory makes another type, so callers check the result. The
// factory dies on return while the caller keeps the item.
std::unique_ptr<qocItemTo> toFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemTo>(dynamic_cast<qocItemTo*>(factory.createFromText(itemText)));
}

// The same pass rules as the segno; what differs is the placement group
// and the drawing.
TEST(qocItemToTest, PassesGroupAndRecord) {
  const struct {
    const char* itemText;
    unsigned int mask;
    bool freeIncompatible;
  } cases[] = {
      {"to\t1", 1, false}, {"to\t2", 2, false}, {"to\t1=0", 0, false},
      {"to\t3", 4, true},  {"to\t4\t2", 10, true},
  };
  // Pass n sets bit n - 1: passes 4 and 2 give 8 + 2 = 10, and "1=0" leaves bit 0 clear.
  for (const auto& c : cases) {
    std::unique_ptr<qocItemTo> mark = toFrom(c.itemText);
    ASSERT_NE(mark, nullptr) << c.itemText;
    EXPECT_EQ(mark->passMask, c.mask) << c.itemText;
    EXPECT_EQ(mark->isFreeIncompatible(), c.freeIncompatible) << c.itemText;
    EXPECT_EQ(mark->placementGroup(), 3);
    EXPECT_TRUE(mark->onConductorPart());
  }
  std::unique_ptr<qocItemTo> mark = toFrom("to\t1\t3\tn");
  EXPECT_EQ(mark->getProperty("3"), "1");
  EXPECT_EQ(mark->getProperty("4"), "0");
  // Parameter numbers run one ahead of passes: 2 is pass 1 and 4 is pass 3. Clearing pass 1 leaves
  // only the byte at index 3 set, which reads back as mask 4.
  mark->setParam(2, 0);
  EXPECT_EQ(mark->param(2), 0);
  EXPECT_EQ(mark->param(4), 1);
  qoByteBuffer out;
  ASSERT_TRUE(mark->writeBinary(out));
  const std::vector<unsigned char> expected = {0, 0, 0, 1, 0};
  EXPECT_EQ(byteBufferContent(out), expected);
  qocItemTo back;
  qoMemReader in(expected.data(), (int)expected.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.passMask, 4u);
  std::unique_ptr<qocItem> copy(mark->clone());
  ASSERT_NE(dynamic_cast<qocItemTo*>(copy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<qocItemTo*>(copy.get())->passMask, mark->passMask);

  qocItemParamList panel;
  int nextId = 10;
  mark->buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  EXPECT_NE(dynamic_cast<qocPropPassChoice*>(panel.fields.get(0)), nullptr);
}

TEST(qocItemToTest, DrawsItsGlyphs) {
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // The word, the coda sign, the numbers stacked above the sign's right half.
      {"to", {glyphCall(100, 50, 196, 1, 6), glyphCall(110, 50, 195, 1, 6)}},
      {"to\t3",
       {glyphCall(100, 50, 196, 1, 6), glyphCall(110, 50, 195, 1, 6), glyphCall(116, 42, 200, 1, 6)}},
      {"to\t1\t2",
       {glyphCall(100, 50, 196, 1, 6), glyphCall(110, 50, 195, 1, 6), glyphCall(116, 42, 199, 1, 6),
        glyphCall(106, 42, 198, 1, 6)}},
      {"to\t1\tn",
       {glyphCall(100, 50, 196, 1, 6), glyphCall(110, 50, 195, 1, 6), glyphCall(116, 42, 202, 1, 6)}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemTo> mark = toFrom(c.itemText);
    qocDrawRecorder drawing;
    // Glyph 99 is missing from the expected calls, so draw must replace earlier content, not
    // append to it.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(mark->draw(drawing, 100, 50, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
  }
}

}  // namespace
