/*
 * Checks an accidental item: its alteration in trans, its parentheses switch in bra, and the ways
 * to set, store and draw the two. Binary blocks, item texts, toggle states and numbered parameters
 * lead to the same fields, and the glyph drawn follows from them. The tests compare exact bytes
 * and exact recorded drawing calls, so a change to the stored form or to the order of drawing
 * shows at once.
 */
#include "qocItemNoteKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"

namespace {

// Copies the buffer into a vector, so that blocks compare by value and a mismatch prints its
// bytes.
std::vector<unsigned char> bytesOfItemNoteKey(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// A block is three bytes: a leading 0, trans as a signed byte and bra. In two's complement -1 is
// stored as FF and -2 as FE. Writing the item again after reading proves that nothing is lost on
// the way.
TEST(qocItemNoteKey, BlockRoundTripsByteForByte) {
  struct Case {
    int trans;
    int bra;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {0, 0, {0, 0x00, 0x00}}, {1, 0, {0, 0x01, 0x00}},  {-1, 1, {0, 0xFF, 0x01}},
      {2, 0, {0, 0x02, 0x00}}, {-2, 1, {0, 0xFE, 0x01}},
  };
  for (const Case& c : cases) {
    qocItemNoteKey key;
    key.trans = c.trans;
    key.bra = (signed char)c.bra;
    qoByteBuffer out;
    ASSERT_TRUE(key.writeBinary(out));
    EXPECT_EQ(bytesOfItemNoteKey(out), c.bytes) << c.trans;
    qocItemNoteKey back;
    qoMemReader in(out.data, out.size);
    EXPECT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.trans, c.trans);
    EXPECT_EQ(back.bra, c.bra);
    qoByteBuffer again;
    back.writeBinary(again);
    EXPECT_EQ(bytesOfItemNoteKey(again), c.bytes);
  }
}

TEST(qocItemNoteKey, ByteFEReadsAsDoubleFlatAndAShortBlockFails) {
  const unsigned char block[] = {0, 0xFE, 0x00};
  qocItemNoteKey key;
  qoMemReader in(block, 3);
  EXPECT_TRUE(key.readBinary(in));
  EXPECT_EQ(key.trans, -2);
  qocItemNoteKey cut;
  qoMemReader shortIn(block, 2);
  EXPECT_FALSE(cut.readBinary(shortIn));
  // Unlike a refused block that leaves the item alone, a short one keeps what was read before the
  // end: trans is already -2, while bra holds 0. A caller must look at the answer, not at the
  // fields.
  EXPECT_EQ(cut.trans, -2);
  EXPECT_EQ(cut.bra, 0);
}

// Pairs are applied from left to right, so a repeated key ends with its last value: trans=-1
// followed by trans=2 gives 2. Keys that are missing leave the default 0.
TEST(qocItemNoteKey, ItemTextsSetTheFields) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  struct Case {
    const char* itemText;
    int trans;
    int bra;
  } cases[] = {
      {"note.key", 0, 0},
      {"note.key\ttrans=1", 1, 0},
      {"note.key\ttrans=-2\tbra=1", -2, 1},
      {"note.key\tbra=1\ttrans=-1\ttrans=2", 2, 1},
  };
  for (const Case& c : cases) {
    // The global factory made above creates the item; the unique_ptr deletes it at the end of the
    // pass, before the factory is destroyed.
    std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText(c.itemText));
    qocItemNoteKey* key = dynamic_cast<qocItemNoteKey*>(item.get());
    ASSERT_NE(key, nullptr) << c.itemText;
    EXPECT_EQ(key->trans, c.trans) << c.itemText;
    EXPECT_EQ(key->bra, c.bra) << c.itemText;
    EXPECT_EQ(std::string(key->getProperty("trans").text()), std::to_string(c.trans));
    EXPECT_EQ(std::string(key->getProperty("bra").text()), std::to_string(c.bra));
  }
  qocItemFactory::destroyGlobal();
}

// State 1 stands for trans 1 and state 2 for trans -1. The states cover three of the alterations:
// a double sharp reads as state 0, and setting an unknown state such as 3 leaves trans as it was.
TEST(qocItemNoteKey, ToggleStatesCycleNaturalSharpFlat) {
  qocItemNoteKey key;
  EXPECT_EQ(key.noteClass(), 3);
  key.setAltVariant(1);
  EXPECT_EQ(key.trans, 1);
  EXPECT_EQ(key.altVariant(), 1);
  key.setAltVariant(2);
  EXPECT_EQ(key.trans, -1);
  EXPECT_EQ(key.altVariant(), 2);
  key.setAltVariant(0);
  EXPECT_EQ(key.trans, 0);
  EXPECT_EQ(key.altVariant(), 0);
  key.trans = 2;
  EXPECT_EQ(key.altVariant(), 0);
  key.setAltVariant(3);
  EXPECT_EQ(key.trans, 2);
}

// Either a double alteration or parentheses is enough to make the item incompatible, even
// parentheses around a natural.
TEST(qocItemNoteKey, FreeFormatsHoldOnlyPlainAccidentals) {
  struct Case {
    int trans;
    int bra;
    bool incompatible;
  } cases[] = {{0, 0, false}, {1, 0, false}, {-1, 0, false}, {2, 0, true},
               {-2, 0, true}, {1, 1, true},  {0, 1, true}};
  for (const Case& c : cases) {
    qocItemNoteKey key;
    key.trans = c.trans;
    key.bra = (signed char)c.bra;
    EXPECT_EQ(key.isFreeIncompatible(), c.incompatible) << c.trans << " " << c.bra;
  }
  EXPECT_FALSE(qocItemNoteKey().isStandalone());
}

// The glyph codes follow the order 0, 1, -1, 2, -2 and not the numeric order of trans, so the code
// cannot be had by adding trans to a base.
TEST(qocItemNoteKey, DrawsTheAlterationGlyph) {
  qocTestMusicFont font;
  struct Case {
    int trans;
    int glyph;
  } cases[] = {{0, 44}, {1, 45}, {-1, 46}, {2, 47}, {-2, 48}};
  for (const Case& c : cases) {
    qocItemNoteKey key;
    key.trans = c.trans;
    qocDrawRecorder drawing;
    key.draw(drawing, 10, 20, &font);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(10, 20, c.glyph)});
  }
}

// The accidental is drawn first, then the left and the right parenthesis at x 3 and 17.
TEST(qocItemNoteKey, DoubleFlatInParenthesesStandsBetweenThem) {
  qocTestMusicFont font;
  qocItemNoteKey key;
  key.trans = -2;
  key.bra = 1;
  qocDrawRecorder drawing;
  key.draw(drawing, 10, 20, &font);
  // Glyph 48 is 6 wide (3 each side of its centre); u is 4.
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(10, 20, 48), glyphCall(10 - 3 - 4, 20, 340),
                                      glyphCall(10 + 3 + 4, 20, 341)}));
  EXPECT_TRUE(key.isFreeIncompatible());
}

TEST(qocItemNoteKey, AlterationWithoutGlyphLeavesTheDrawingEmpty) {
  qocTestMusicFont font;
  qocItemNoteKey key;
  qocDrawRecorder drawing;
  key.draw(drawing, 0, 0, &font);
  ASSERT_EQ(drawing.items.count(), 1);
  // An alteration of 3 has no glyph. The item left by the first draw must still go, and the
  // parentheses are left out although bra is set, as there is nothing to enclose.
  key.trans = 3;
  key.bra = 1;
  key.draw(drawing, 0, 0, &font);
  EXPECT_TRUE(drawing.calls.empty());
  EXPECT_EQ(drawing.items.count(), 0);
}

TEST(qocItemNoteKey, ParametersAndCopies) {
  qocItemNoteKey key;
  key.setParam(1, -1);
  key.setParam(2, 1);
  // Number 3 does not exist: the call stores nothing and the value reads back as 0.
  key.setParam(3, 7);
  EXPECT_EQ(key.param(1), -1);
  EXPECT_EQ(key.param(2), 1);
  EXPECT_EQ(key.param(3), 0);
  EXPECT_EQ(key.propertyGroup(1), 1);
  EXPECT_EQ(key.propertyGroup(2), 1);
  EXPECT_EQ(key.propertyGroup(3), 0);
  qoPtrList<int> all, basic;
  key.listGroupedProperties(all);
  key.listProperties(basic);
  ASSERT_EQ(all.count(), 2);
  EXPECT_EQ(all.get(0), 1);
  EXPECT_EQ(all.get(1), 2);
  ASSERT_EQ(basic.count(), 2);
  key.startPos = 30;
  std::unique_ptr<qocItem> copy(key.clone());
  qocItemNoteKey* k = dynamic_cast<qocItemNoteKey*>(copy.get());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->trans, -1);
  EXPECT_EQ(k->bra, 1);
  EXPECT_EQ(k->startPos, 30);
  // A copy takes over the position and the fields but gets a serial of its own.
  EXPECT_NE(k->serial, key.serial);
}

TEST(qocItemNoteKey, PropertyRows) {
  qocItemParamList panel;
  qocItemNoteKey key;
  int nextId = 100;
  std::unique_ptr<qocPropField> choice(key.makePropertyField(panel, nextId, 1));
  qocPropChoice* c = dynamic_cast<qocPropChoice*>(choice.get());
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->cell, nullptr);
  // The order of the choices is the order of the glyph codes, not of the numbers. The values are
  // the texts that go with the labels at the same index.
  const char* values[] = {"0", "1", "-1", "2", "-2"};
  const char* labels[] = {"ﾅﾁｭﾗﾙ", "ｼｬｰﾌﾟ", "ﾌﾗｯﾄ", "ﾀﾞﾌﾞﾙｼｬｰﾌﾟ", "ﾀﾞﾌﾞﾙﾌﾗｯﾄ"};
  ASSERT_EQ(c->cell->entryCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(c->cell->values.get(i) == values[i]) << i;
    EXPECT_TRUE(c->cell->labels.get(i) == labels[i]) << i;
  }
  std::unique_ptr<qocPropField> check(key.makePropertyField(panel, nextId, 2));
  EXPECT_NE(dynamic_cast<qocPropCheck*>(check.get()), nullptr);
  EXPECT_EQ(key.makePropertyField(panel, nextId, 3), nullptr);
}

}  // namespace
