/*
 * Checks how the item keeps its eight passes in passMask, where pass p is bit p - 1 and kN is a
 * separate bit above them. Items come from item text through the factory or start as fresh
 * objects, and the routes in and out (keys, parameters, binary block, panel row) are compared with
 * the mask. Small helpers wrap factory, writer, reader and recorder, so a test states just its
 * input and the expected mask, bytes or glyph calls.
 */
#include "qocItemX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoCell.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPartBar.h"
#include "qocPropPassChoice.h"

namespace {

const unsigned int kN = 1u << 24;

// The caller owns the result. When the text gives some other item the cast yields null and the
// item is deleted here, as the returned pointer no longer holds it. Callers assert on the pointer
// before using it.
std::unique_ptr<qocItemX> makeX(const char* text) {
  qocItemFactory factory;
  qocItem* item = factory.createFromText(text);
  qocItemX* x = dynamic_cast<qocItemX*>(item);
  if (!x) delete item;
  return std::unique_ptr<qocItemX>(x);
}

std::vector<unsigned char> blockOf(const qocItemX& x) {
  qoByteBuffer out;
  EXPECT_TRUE(x.writeBinary(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

bool readInto(qocItemX& x, const std::vector<unsigned char>& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return x.readBinary(in);
}

// Glyph 99 is planted before the draw: were the drawing not emptied, it would stay in the returned
// calls and the comparison would fail.
std::vector<qocDrawCall> drawCalls(qocItemX& x) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);  // draw empties the drawing first
  EXPECT_EQ(x.draw(drawing, 100, 50, &font), 0);
  return drawing.calls;
}

TEST(qocItemXTest, KeysSetPassesAndAnEmptySetBecomesPassTwo) {
  const struct {
    const char* text;
    unsigned int mask;
  } cases[] = {
      {"x", 0},                  // no key: a new mark has no pass
      {"x\t1\t3", 0x05},         // empty values set
      {"x\t8=1\t5", 0x90},
      {"x\t1\t1=0", 0x02},       // clearing the only pass leaves pass 2
      {"x\t4\t2=0", 0x08},       // clearing an unset pass changes nothing
      {"x\t3\t3=yes", 0x04},     // other values change nothing
      {"x\tix=4", 0x02},         // any key, the base's too
      {"x\t9", 0x02},            // not a pass key: to the base, then pass 2
      {"x\tn", kN},              // the n form alone is not empty
      {"x\tn=0\t6", kN | 0x20},  // n is set whatever its value
  };
  // Keys are applied from left to right. For 1 and then 1=0 the mask goes to 0x01, then to 0, and
  // the empty set turns into 0x02; 8=1 and 5 gather 0x80 and 0x10 to 0x90.
  for (const auto& c : cases) {
    std::unique_ptr<qocItemX> x = makeX(c.text);
    ASSERT_NE(x, nullptr) << c.text;
    EXPECT_EQ(x->typeCode, 23);
    EXPECT_EQ(x->passMask, c.mask) << c.text;
  }
  std::unique_ptr<qocItemX> x = makeX("x\t2\t7\tix=9");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->startPos, 9);
  const char* expected[] = {"0", "1", "0", "0", "0", "0", "1", "0"};
  for (int pass = 1; pass <= 8; ++pass)
    EXPECT_EQ(std::string(x->getProperty(std::to_string(pass).c_str()).text()),
              expected[pass - 1]) << pass;
  x->align = 1;
  EXPECT_EQ(std::string(x->getProperty("align").text()), "left");
  EXPECT_EQ(std::string(x->getProperty("n").text()), "");
}

TEST(qocItemXTest, ParametersTwoToNineArePassesOneToEight) {
  qocItemX x;
  for (int n = 2; n <= 9; ++n) {
    x.setParam(n, 1);
    EXPECT_EQ(x.param(n), 1) << n;
  }
  EXPECT_EQ(x.passMask, 0xFFu);
  x.setParam(1, 1);
  x.setParam(10, 1);
  EXPECT_EQ(x.passMask, 0xFFu);
  EXPECT_EQ(x.param(1), 0);
  EXPECT_EQ(x.param(10), 0);
  // Parameter n is bit n - 2. Pass 2 goes off at n = 3, and before n = 9 the mask is 0x80;
  // clearing that last bit empties the set, which brings 0x02 back.
  for (int n = 2; n <= 9; ++n) x.setParam(n, 0);
  EXPECT_EQ(x.passMask, 0x02u);  // clearing everything leaves pass 2
  x.setParam(5, 7);              // neither 0 nor 1
  EXPECT_EQ(x.passMask, 0x02u);
  EXPECT_EQ(x.param(3), 1);
}

// In these cases pass p draws glyph 203 + p, 215 stands between two passes and 214 closes the mark
// directly after the last pass. With no pass set, 214 is drawn alone.
TEST(qocItemXTest, DrawsPassesWithSeparatorsAndTheEndGlyph) {
  // Test font: every glyph 8 wide, unit 4, so each step is 8 + 2.
  const struct {
    const char* text;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"x", {glyphCall(100, 50, 214, 1, 6)}},
      {"x\t1\t3",
       {glyphCall(100, 50, 204, 1, 6), glyphCall(110, 50, 215, 1, 6),
        glyphCall(120, 50, 206, 1, 6), glyphCall(130, 50, 214, 1, 6)}},
      {"x\t8", {glyphCall(100, 50, 211, 1, 6), glyphCall(110, 50, 214, 1, 6)}},
      // The n form hides the passes.
      {"x\t2\tn", {glyphCall(100, 50, 213, 1, 6), glyphCall(110, 50, 214, 1, 6)}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemX> x = makeX(c.text);
    ASSERT_NE(x, nullptr) << c.text;
    EXPECT_EQ(drawCalls(*x), c.calls) << c.text;
  }
}

TEST(qocItemXTest, BlockRoundTripsByteForByte) {
  std::unique_ptr<qocItemX> x = makeX("x\t1\t4\t8");
  ASSERT_NE(x, nullptr);
  // Byte 0 is the version and byte p is pass p, so passes 1, 4 and 8 sit at those indexes and read
  // back as 0x01 + 0x08 + 0x80 = 0x89.
  const std::vector<unsigned char> expected = {0, 1, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(blockOf(*x), expected);
  qocItemX back;
  ASSERT_TRUE(readInto(back, expected));
  EXPECT_EQ(back.passMask, 0x89u);
  EXPECT_EQ(blockOf(back), expected);
  // Any nonzero byte is a set pass; the version byte is not looked at.
  qocItemX other;
  ASSERT_TRUE(readInto(other, {7, 0, 0xFF, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(other.passMask, 0x42u);
}

TEST(qocItemXTest, ReadingReplacesPassesTheItemHad) {
  // An item reused for reading must end up as the block says, not as the
  // union of its old passes and the stored ones.
  qocItemX x;
  // The n bit is set as well, so the expected 0x04 also shows that reading clears it, though the
  // block has no byte for it.
  x.passMask = 0x01 | 0x80 | kN;
  ASSERT_TRUE(readInto(x, {0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(x.passMask, 0x04u);
  // A block of no passes reads as none, as into a fresh item.
  ASSERT_TRUE(readInto(x, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Unlike clearing by key or parameter, reading does not fall back to pass 2, so an item can hold
  // an empty mask after a load.
  EXPECT_EQ(x.passMask, 0u);
}

TEST(qocItemXTest, ShortBlockIsRefusedAndTheItemKeepsItsPasses) {
  qocItemX x;
  x.passMask = 0x10;
  qoTraceCapture log;
  // Four bytes cover the version and passes 1 to 3. None of these may reach the item when the rest
  // is missing, so 0x10 stays. The log has to exist before the read to catch the message.
  EXPECT_FALSE(readInto(x, {0, 1, 1, 1}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemX:2"});
  EXPECT_EQ(x.passMask, 0x10u);
}

TEST(qocItemXTest, NFormSurvivesCopyingButNotSaving) {
  std::unique_ptr<qocItemX> x = makeX("x\t3\tn\tiy=-2");
  ASSERT_NE(x, nullptr);
  std::unique_ptr<qocItem> copy(x->clone());
  qocItemX* c = dynamic_cast<qocItemX*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->passMask, kN | 0x04);
  EXPECT_EQ(c->startRow, -2);
  EXPECT_NE(c->serial, x->serial);
  qocItemX loaded;
  // The block has bytes for the eight passes only, so kN | 0x04 is saved as pass 3 alone and loads
  // as 0x04.
  ASSERT_TRUE(readInto(loaded, blockOf(*x)));
  EXPECT_EQ(loaded.passMask, 0x04u);
}

TEST(qocItemXTest, FreeFormatsHoldPassesTwoToFourAndTheNForm) {
  const struct {
    unsigned int mask;
    bool incompatible;
  } cases[] = {{0x02, false}, {0x0E, false}, {kN, false}, {0x01, true},
               {0x10, true},  {0x20, true},  {0x40, true}, {0x80, true},
               {0x06 | 0x80, true}, {0, false}};
  for (const auto& c : cases) {
    qocItemX x;
    x.passMask = c.mask;
    EXPECT_EQ(x.isFreeIncompatible(), c.incompatible) << c.mask;
  }
}

TEST(qocItemXTest, ClassValueAndMarkingTheBar) {
  qocItemX x;
  EXPECT_EQ(x.placementGroup(), 11);
  qocPartBar bar;
  ASSERT_EQ(bar.partFlag, 0);
  EXPECT_TRUE(x.markTarget(&bar));
  EXPECT_EQ(bar.partFlag, 1);
  EXPECT_TRUE(x.markTarget(nullptr));
}

TEST(qocItemXTest, PassRowIsEightBoxesInOneRow) {
  qocItemX x;
  x.passMask = 0x41;
  qocItemParamList panel;
  int nextId = 100;
  x.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  qocPropPassChoice8* row = dynamic_cast<qocPropPassChoice8*>(panel.fields.get(0));
  ASSERT_NE(row, nullptr);
  const char* labels[8] = {"１番", "２番", "３番", "４番", "５番", "６番", "７番", "８番"};
  for (int i = 0; i < 8; ++i) {
    // Box i shows pass i + 1 and edits parameter i + 2, the numbering setParam uses.
    EXPECT_EQ(row->numbers[i], i + 2);
    qoCell* cell = panel.cellById(row->cellIds[i]);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(std::string(cell->text().text()), labels[i]);
    qoCell* firstCell = panel.cellById(row->cellIds[0]);
    EXPECT_EQ(cell->y, firstCell->y) << i;
    if (i > 0) { EXPECT_GT(cell->x, panel.cellById(row->cellIds[i - 1])->x) << i; }
  }
  row->load();
  EXPECT_EQ(panel.cellById(row->cellIds[0])->value(), 1);
  EXPECT_EQ(panel.cellById(row->cellIds[6])->value(), 1);
  EXPECT_EQ(panel.cellById(row->cellIds[1])->value(), 0);
  // Ticking box 3 sets pass 3 through parameter 4.
  panel.cellById(row->cellIds[2])->setValue(1);
  // The cell's new value reaches the item through this call: 0x41 gains bit 0x04 and becomes 0x45.
  row->onCellChanged(row->cellIds[2]);
  EXPECT_EQ(x.passMask, 0x45u);
  EXPECT_EQ(x.makePropertyField(panel, nextId, 2), nullptr);
  EXPECT_EQ(x.propertyGroup(1), 1);
  EXPECT_EQ(x.propertyGroup(2), 0);
  qoPtrList<int> basic;
  x.listProperties(basic);
  ASSERT_EQ(basic.count(), 1);
  EXPECT_EQ(basic.get(0), 1);
}

}  // namespace
