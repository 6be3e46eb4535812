/*
 * Checks the tie item's one setting, its direction, on the ways it enters and leaves: the two-byte
 * record, the item text, the parameter and a copy. Inside the item the direction is 1 or -1, in a
 * record it is a code, and in item text it is the word "n" or "r", so the tests pin down how these
 * forms map to one another. The value 0 can come from a record and then has neither a glyph nor a
 * word. The item text test goes through the global factory, which must be created before use and
 * is destroyed at the end.
 */
#include "qocItemTai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"

namespace {

// Copies the written buffer into a vector for comparison by content.
std::vector<unsigned char> bytesOfItemTai(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// The record is a version byte and a code: 1 is written as 2, -1 as 1 and 0 as 0. The mapping is
// not reversible for other values: 5 is written as 1 and comes back as -1.
TEST(qocItemTai, DirectionIsStoredThroughTheDirectionTable) {
  struct Case {
    int direction;
    unsigned char code;
    int readBack;
  } cases[] = {
      {1, 2, 1},
      {-1, 1, -1},
      {0, 0, 0},
      {5, 1, -1},  // anything else is written as the reversed code
  };
  for (const Case& c : cases) {
    qocItemTai tie;
    tie.direction = (signed char)c.direction;
    qoByteBuffer out;
    ASSERT_TRUE(tie.writeBinary(out));
    EXPECT_EQ(bytesOfItemTai(out), (std::vector<unsigned char>{0, c.code})) << c.direction;
    qocItemTai back;
    qoMemReader in(out.data, out.size);
    EXPECT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.direction, c.readBack) << c.direction;
  }
}

// Reading accepts any code: 0 and 2 have meanings of their own, and the others tried here, up to
// 0xFF, become -1.
TEST(qocItemTai, StoredCodesReadBack) {
  struct Case {
    unsigned char code;
    int direction;
  } cases[] = {{0, 0}, {2, 1}, {1, -1}, {3, -1}, {0xFF, -1}};
  for (const Case& c : cases) {
    const unsigned char block[] = {0, c.code};
    qocItemTai tie;
    qoMemReader in(block, 2);
    EXPECT_TRUE(tie.readBinary(in));
    EXPECT_EQ(tie.direction, c.direction) << (int)c.code;
  }
  qocItemTai cut;
  // With the version alone there is no code to read, so the record is refused.
  const unsigned char versionOnly[] = {0};
  qoMemReader in(versionOnly, 1);
  EXPECT_FALSE(cut.readBinary(in));
}

TEST(qocItemTai, DirectionZeroFromAFileDrawsNothingAndHasNoWord) {
  qocTestMusicFont font;
  const unsigned char block[] = {0, 0};
  qocItemTai tie;
  qoMemReader in(block, 2);
  tie.readBinary(in);
  qocDrawRecorder drawing;
  tie.draw(drawing, 3, 4, &font);
  EXPECT_TRUE(drawing.calls.empty());
  EXPECT_EQ(std::string(tie.getProperty("dir").text()), "");
}

TEST(qocItemTai, ItemTextWordDirSetsTheCurve) {
  // The loop below takes its factory from instance(), so the global one has to exist first.
  ASSERT_TRUE(qocItemFactory::createGlobal());
  // Keys apply from left to right: in the last row "n" replaces "r", while the unknown word "up"
  // in the row before leaves "r" standing. Direction 1 draws glyph 3 and -1 glyph 4.
  struct Case {
    const char* itemText;
    int direction;
    const char* word;
    int glyph;
  } cases[] = {
      {"tai", 1, "n", 3},
      {"tai\tdir=r", -1, "r", 4},
      {"tai\tdir=n", 1, "n", 3},
      {"tai\tdir=r\tdir=up", -1, "r", 4},  // unknown values leave it
      {"tai\tdir=r\tdir=n", 1, "n", 3},
  };
  qocTestMusicFont font;
  for (const Case& c : cases) {
    std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText(c.itemText));
    // A borrowed view of the item; the unique_ptr above stays its owner.
    qocItemTai* tie = dynamic_cast<qocItemTai*>(item.get());
    ASSERT_NE(tie, nullptr) << c.itemText;
    EXPECT_EQ(tie->direction, c.direction) << c.itemText;
    EXPECT_EQ(std::string(tie->getProperty("dir").text()), c.word) << c.itemText;
    qocDrawRecorder drawing;
    tie->draw(drawing, 7, -2, &font);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(7, -2, c.glyph)}) << c.itemText;
  }
  qocItemFactory::destroyGlobal();
}

TEST(qocItemTai, ParameterRowAndCopy) {
  qocItemTai tie;
  EXPECT_FALSE(tie.isStandalone());
  tie.setParam(1, -1);
  // Direction is parameter 1. Number 2 does not exist, so this call must leave the direction alone
  // and param(2) reads 0.
  tie.setParam(2, 1);
  EXPECT_EQ(tie.param(1), -1);
  EXPECT_EQ(tie.param(2), 0);
  EXPECT_EQ(tie.propertyGroup(1), 1);
  EXPECT_EQ(tie.propertyGroup(2), 0);
  qoPtrList<int> all;
  tie.listGroupedProperties(all);
  ASSERT_EQ(all.count(), 1);
  EXPECT_EQ(all.get(0), 1);

  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> field(tie.makePropertyField(panel, nextId, 1));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(field.get());
  ASSERT_NE(choice, nullptr);
  // The choice holds its values as texts, -1 first and 1 second, with labels in the same order.
  // Direction 0 is not offered.
  ASSERT_EQ(choice->cell->entryCount(), 2);
  EXPECT_TRUE(choice->cell->values.get(0) == "-1");
  EXPECT_TRUE(choice->cell->labels.get(0) == "上向き");
  EXPECT_TRUE(choice->cell->values.get(1) == "1");
  EXPECT_TRUE(choice->cell->labels.get(1) == "下向き");

  std::unique_ptr<qocItem> copy(tie.clone());
  qocItemTai* t = dynamic_cast<qocItemTai*>(copy.get());
  ASSERT_NE(t, nullptr);
  // -1 differs from the 1 of a plain tie, so the value must have been copied.
  EXPECT_EQ(t->direction, -1);
}

}  // namespace
