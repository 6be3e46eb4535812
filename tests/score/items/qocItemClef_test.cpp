/*
 * Checks the clef item from its kind number to its drawn glyph, stored record, item text, numbered
 * parameters and property rows. One table of kinds drives the main test, which runs every row
 * through the name, record, offsets and drawing of a new clef. The other tests take one way into
 * the item each, by text through the global factory, by bytes through a memory reader, or by
 * parameter number, and then look at the same few fields: clefKind, startRow and small. Drawings
 * go to a recorder, or to a real drawing where the scale of the glyph matters.
 */
#include "qocItemClef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "imgItemGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropSlider.h"

namespace {

// The fixed-metrics font with a clef offset that differs per kind, so that
// a drawing shows which kind's offset it took.
class ClefOffsetTestFont : public qocTestMusicFont {
 public:
  // Kind 4 gets offset 0 and the others one step more or less per kind, such as -3 for kind 1.
  // With one offset for all kinds, a drawing that asked for the wrong kind would still pass.
  int clefStepOffset(int kind) override { return kind - 4; }
};

// The bytes are copied into the vector because the buffer ends with this call. EXPECT_TRUE does
// not stop the helper, so a failed write still returns what was written so far, and the caller's
// comparison reports it as well.
std::vector<unsigned char> clefRecordBytes(const qocItemClef& clef) {
  qoByteBuffer out;
  EXPECT_TRUE(clef.writeBinary(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

std::string clefName(const qocItemClef& clef) { return clef.getProperty("clef").text(); }

// Per kind: its name, glyph (0 none), stored code, whether the free
// formats refuse it, and rowShift / keyRowOffset at rows 0 and 2.
struct ClefKindCase {
  int kind;
  const char* name;
  int glyph;
  int stored;
  bool incompatible;
  int shift0, shift2, key0, key2;
};

// The stored code equals the kind for 0 to 8 and is 1 for the rest, and the free formats take only
// 0 to 4. Row 2 adds 2 to rowShift for every kind, but to keyRowOffset for the C clef alone, where
// 1 becomes 3.
const ClefKindCase kClefKinds[] = {
    {0, "space", 0, 0, false, 0, 2, 1, 1},
    {1, "g", 20, 1, false, 0, 2, 0, 0},
    {2, "f", 21, 2, false, 2, 4, 2, 2},
    {3, "c", 22, 3, false, 1, 3, 1, 3},
    {4, "perc", 23, 4, false, 0, 2, 0, 0},
    {5, "g.u", 24, 5, true, 0, 2, 0, 0},
    {6, "g.d", 25, 6, true, 0, 2, 0, 0},
    {7, "f.u", 26, 7, true, 2, 4, 2, 2},
    {8, "f.d", 27, 8, true, 2, 4, 2, 2},
    // Kinds no clef has: stored as a treble clef, no name, no drawing.
    {9, "", 0, 1, true, 0, 2, 1, 1},
    {-1, "", 0, 1, true, 0, 2, 1, 1},
};

TEST(qocItemClef, KindTable) {
  ClefOffsetTestFont font;
  for (const ClefKindCase& c : kClefKinds) {
    SCOPED_TRACE(c.kind);
    // A new clef for each row of the table, so that startRow is 0 again for the first pair of
    // offsets.
    qocItemClef clef;
    clef.clefKind = c.kind;
    EXPECT_EQ(clefName(clef), c.name);
    EXPECT_EQ(clef.isFreeIncompatible(), c.incompatible);
    // The record is two bytes, a leading 0 and then the code. Kind 9 is written as {0, 1}, so an
    // unknown kind never reaches a record.
    EXPECT_EQ(clefRecordBytes(clef), (std::vector<unsigned char>{0, (unsigned char)c.stored}));
    EXPECT_EQ(clef.rowShift(), c.shift0);
    EXPECT_EQ(clef.keyRowOffset(), c.key0);
    clef.startRow = 2;
    EXPECT_EQ(clef.rowShift(), c.shift2);
    EXPECT_EQ(clef.keyRowOffset(), c.key2);

    qocDrawRecorder drawing;
    // startRow is still 2 here, yet the expected y has no term for it: draw does not add the row
    // itself. For kind 1 the glyph lands at 20 + (1 - 4) * 4 = 8. A kind without a glyph also
    // returns 0.
    EXPECT_EQ(clef.draw(drawing, 40, 20, &font), 0);
    if (c.glyph == 0) {
      EXPECT_TRUE(drawing.calls.empty());
    } else {
      // Centred, moved by the font's offset for the kind in rows of 4.
      EXPECT_EQ(drawing.calls,
                (std::vector<qocDrawCall>{glyphCall(40, 20 + (c.kind - 4) * 4, c.glyph)}));
    }
  }
}

// Other tests lean on these defaults: code that changes the kind of a new clef must also change
// the item texts and records that expect 1.
TEST(qocItemClef, FreshClefIsAFullSizeTrebleClef) {
  qocItemClef clef;
  EXPECT_EQ(clef.typeCode, 57);
  EXPECT_EQ(clefName(clef), "g");
  EXPECT_EQ(clef.small, 0);
  EXPECT_TRUE(clef.isClef());
  EXPECT_TRUE(clef.isStaffSignature());
}

// Both sizes go into the same drawing, and the count is 1 after each, so draw empties the drawing
// before it adds its glyph. A full-size glyph carries scale 0, not 100.
TEST(qocItemClef, SmallClefIsDrawnAtThreeQuarters) {
  qocTestMusicFont font;
  qocItemClef clef;
  clef.clefKind = 2;
  imgData drawing;
  for (unsigned char small : {0, 1}) {
    clef.small = small;
    clef.draw(drawing, 0, 0, &font);
    // Fatal, since the next line takes element 0 of the list.
    ASSERT_EQ(drawing.items.count(), 1);
    imgItemGlyph* glyph = dynamic_cast<imgItemGlyph*>(drawing.items.get(0));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->scalePercent, small ? 75 : 0);
  }
  // A spacer empties what was drawn before.
  clef.clefKind = 0;
  clef.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.items.count(), 0);
}

TEST(qocItemClef, KindNamesAndAliases) {
  // The loop reaches the factory through instance(), so the global one has to exist first. It is
  // destroyed only after the loop, when each item made from it is already gone.
  ASSERT_TRUE(qocItemFactory::createGlobal());
  const struct {
    const char* itemText;
    int kind;
    int row;
  } cases[] = {
      {"clef", 1, 0},
      {"clef.g", 1, 0},
      {"clef.g.u", 5, 0},
      {"clef.g.d", 6, 0},
      {"clef.f", 2, 0},
      {"clef.f.u", 7, 0},
      {"clef.f.d", 8, 0},
      {"clef.c", 3, 0},
      {"clef.perc\tiy=2", 4, 2},
      {"clef\tclef=space", 0, 0},
      {"clef\tclef=x", 1, 0},         // unknown names change nothing
      {"clef.f\tclef=G", 2, 0},       // names are case-sensitive
      {"clef.c\tclef=f.d\tclef=", 8, 0},
  };
  // Keys are applied from left to right after the name or alias. In "clef.f" with clef=G the alias
  // sets 2, the unknown name is passed over and 2 remains; a later known name, such as f.d after
  // clef.c, replaces the alias's kind with 8.
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText(c.itemText));
    qocItemClef* clef = dynamic_cast<qocItemClef*>(item.get());
    ASSERT_NE(clef, nullptr) << c.itemText;
    EXPECT_EQ(clef->clefKind, c.kind) << c.itemText;
    EXPECT_EQ(clef->startRow, c.row) << c.itemText;
  }
  qocItemFactory::destroyGlobal();
}

TEST(qocItemClef, StoredCodesReadBack) {
  const struct {
    std::vector<unsigned char> block;
    int kind;
    bool ok;
  } cases[] = {
      {{0, 0}, 0, true},  {{0, 1}, 1, true},    {{0, 2}, 2, true}, {{0, 3}, 3, true},
      {{0, 8}, 8, true},  {{0, 9}, 1, true},    {{0, 0xFF}, 1, true},
      {{0}, 6, false},  // ended early: the kind stays
  };
  for (const auto& c : cases) {
    qocItemClef clef;
    // Kind 6 differs from the default 1. Code 9 giving 1 therefore shows that the read assigned
    // the fallback, and the one-byte block leaving 6 shows that a failed read assigned no kind.
    clef.clefKind = 6;
    clef.small = 1;
    qoMemReader in(c.block.data(), (int)c.block.size());
    EXPECT_EQ(clef.readBinary(in), c.ok) << (int)c.block.back();
    EXPECT_EQ(clef.clefKind, c.kind) << (int)c.block.back();
  }
  // Writing and reading keeps the kind; small is not stored.
  qocItemClef small;
  small.clefKind = 7;
  small.small = 1;
  std::vector<unsigned char> bytes = clefRecordBytes(small);
  qocItemClef back;
  // Set beforehand so that the 0 found after reading can only come from readBinary, which resets
  // the flag instead of leaving the old one.
  back.small = 1;
  qoMemReader in(bytes.data(), (int)bytes.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.clefKind, 7);
  EXPECT_EQ(back.small, 0);
}

// Parameter 1 is the kind, 2 the row and 3 the small flag. Number 4 is accepted with true but
// stored nowhere, so it reads back as 0 and callers cannot use the result to tell whether a number
// exists.
TEST(qocItemClef, ParametersAndPlacement) {
  qocItemClef clef;
  EXPECT_TRUE(clef.setParam(1, 3));
  EXPECT_TRUE(clef.setParam(2, -2));
  EXPECT_TRUE(clef.setParam(3, 1));
  EXPECT_TRUE(clef.setParam(4, 9));
  EXPECT_EQ(clef.clefKind, 3);
  EXPECT_EQ(clef.startRow, -2);
  EXPECT_EQ(clef.small, 1);
  EXPECT_EQ(clef.param(1), 3);
  EXPECT_EQ(clef.param(2), -2);
  EXPECT_EQ(clef.param(3), 1);
  EXPECT_EQ(clef.param(4), 0);
  EXPECT_EQ(clef.paramSwitchKind(1), 1);
  EXPECT_EQ(clef.paramSwitchKind(2), 2);
  EXPECT_EQ(clef.paramSwitchKind(3), 1);

  // Only the C clef follows its row on the staff; moves keep the row.
  EXPECT_EQ(clef.adjustY(5, 12, 0, 0), 12);
  clef.clefKind = 1;
  EXPECT_EQ(clef.adjustY(5, 12, 0, 0), 0);
  clef.moveStart(6, 3);
  EXPECT_EQ(clef.startPos, 6);
  EXPECT_EQ(clef.startRow, -2);

  // The caller owns the clone. It takes over kind, size and row but gets a serial of its own, so
  // the two items stay distinct.
  std::unique_ptr<qocItem> copy(clef.clone());
  qocItemClef* c = dynamic_cast<qocItemClef*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clefKind, 1);
  EXPECT_EQ(c->small, 1);
  EXPECT_EQ(c->startRow, -2);
  EXPECT_NE(c->serial, clef.serial);
}

// The plain list offers the kind alone, while the grouped list adds the row. The small flag has
// neither a group nor a field, though setParam(3) does change it.
TEST(qocItemClef, PropertyRows) {
  qocItemClef clef;
  qoPtrList<int> shown;
  clef.listProperties(shown);
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.get(0), 1);
  qoPtrList<int> grouped;
  clef.listGroupedProperties(grouped);
  ASSERT_EQ(grouped.count(), 2);
  EXPECT_EQ(grouped.get(1), 2);
  EXPECT_EQ(clef.propertyGroup(1), 1);
  EXPECT_EQ(clef.propertyGroup(2), 1);
  EXPECT_EQ(clef.propertyGroup(3), 0);

  // Declared ahead of the two fields, so it is destroyed after them.
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> kindRow(clef.makePropertyField(panel, nextId, 1));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(kindRow.get());
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(choice->cell, nullptr);
  // The values are clefKind numbers as text, ordered by clef shape with the two octave forms after
  // their base. Position and value therefore differ: entry 1 holds "5". Kind 0, the spacer, is not
  // offered.
  const char* values[] = {"1", "5", "6", "2", "7", "8", "3", "4"};
  const char* labels[] = {"ト音記号",      "ト音記号(8va)", "ト音記号(8vb)", "ヘ音記号",
                          "ヘ音記号(8va)", "ヘ音記号(8vb)", "ハ音記号",      "ﾊﾟｰｶｯｼｮﾝ"};
  ASSERT_EQ(choice->cell->entryCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(choice->cell->values.get(i) == values[i]) << i;
    EXPECT_TRUE(choice->cell->labels.get(i) == labels[i]) << i;
  }

  std::unique_ptr<qocPropField> rowRow(clef.makePropertyField(panel, nextId, 2));
  qocPropSlider* slider = dynamic_cast<qocPropSlider*>(rowRow.get());
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(slider->slider, nullptr);
  EXPECT_EQ(slider->slider->minimum, -4);
  EXPECT_EQ(slider->slider->maximum, 4);
  ASSERT_NE(slider->check, nullptr);
  EXPECT_TRUE(slider->check->text() == "縦位置");
  EXPECT_EQ(clef.makePropertyField(panel, nextId, 3), nullptr);
}

}  // namespace
