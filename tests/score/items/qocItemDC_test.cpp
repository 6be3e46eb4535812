/*
 * Checks the da capo mark, which joins a set of passes with a repeat mode. The tests set the two
 * through item text, numbered parameters, the record and the property rows, and read them back
 * from passMask and repeatMode. Values the mark cannot express are treated differently by each
 * route: text passes over them, a parameter keeps them, and the record turns them into the plain
 * mode. A last test follows both fields into the glyphs drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocItemDC.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropPassChoice.h"

namespace {

typedef std::vector<unsigned char> DCBytes;

// Makes the mark with a factory that is gone on return, or gives null if the text names something
// else.
std::unique_ptr<qocItemDC> dcFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemDC>(dynamic_cast<qocItemDC*>(factory.createFromText(itemText)));
}

DCBytes dcWritten(const qocItemDC& dc) {
  qoByteBuffer out;
  EXPECT_TRUE(dc.writeBinary(out));
  return byteBufferContent(out);
}

bool dcRead(qocItemDC& dc, const DCBytes& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return dc.readBinary(in);
}

// Given an item text or alias: the mode and passes it holds and whether the
// free formats can hold it (only the plain mode can).
TEST(qocItemDCTest, ItemTextsAndAliasesGiveModes) {
  // The alias sets its mode first and the keys then act in order, so "dc.alfine" with rep=normal
  // ends at 0, while the unknown rep=fine leaves con in place. The senzarep key sets mode 1 even
  // with =0. Passes 3 and 4 give 4 + 8 = 12 and, unlike a mode, do not keep the mark out of the
  // free formats.
  const struct {
    const char* itemText;
    int mode;
    unsigned int mask;
    bool freeIncompatible;
  } cases[] = {
      {"dc", 0, 0, false},
      {"dc\trep=senza", 1, 0, true},
      {"dc\trep=con", 2, 0, true},
      {"dc\trep=al.fine", 3, 0, true},
      {"dc.senzarep", 1, 0, true},
      {"dc.conrep", 2, 0, true},
      {"dc.alfine", 3, 0, true},
      {"dc.alfine\trep=normal", 0, 0, false},
      {"dc\trep=con\trep=fine", 2, 0, true},
      {"dc\tsenzarep=0", 1, 0, true},
      {"dc\t3\t4", 0, 12, false},
      {"dc\t1\t1=0", 0, 0, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemDC> dc = dcFrom(c.itemText);
    ASSERT_NE(dc, nullptr) << c.itemText;
    EXPECT_EQ(dc->repeatMode, c.mode) << c.itemText;
    EXPECT_EQ(dc->passMask, c.mask) << c.itemText;
    EXPECT_EQ(dc->isFreeIncompatible(), c.freeIncompatible) << c.itemText;
    EXPECT_EQ(dc->placementGroup(), 3);
    EXPECT_TRUE(dc->onConductorPart());
  }
}

TEST(qocItemDCTest, KeysAndParametersReadBack) {
  std::unique_ptr<qocItemDC> dc = dcFrom("dc.alfine\t2\tiy=-4");
  EXPECT_EQ(dc->getProperty("rep"), "al.fine");
  EXPECT_EQ(dc->getProperty("2"), "1");
  EXPECT_EQ(dc->getProperty("3"), "0");
  EXPECT_EQ(dc->startRow, -4);
  // Parameter 6 is the mode, and 2 to 5 are the passes 1 to 4, so 3 answers for pass 2.
  EXPECT_EQ(dc->param(6), 3);
  EXPECT_EQ(dc->param(3), 1);
  dc->setParam(6, 7);  // stored unchanged
  EXPECT_EQ(dc->repeatMode, 7);
  EXPECT_EQ(dc->getProperty("rep"), "");
  // Taking out pass 2 and adding pass 4 leaves only bit 3, which is 8. Parameter 7 does not exist:
  // it is accepted, changes nothing and reads as 0.
  dc->setParam(3, 0);
  dc->setParam(5, 1);
  EXPECT_EQ(dc->passMask, 8u);
  dc->setParam(7, 1);
  EXPECT_EQ(dc->param(7), 0);
  std::unique_ptr<qocItem> copy(dc->clone());
  qocItemDC* same = dynamic_cast<qocItemDC*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->repeatMode, 7);
  EXPECT_EQ(same->passMask, 8u);
}

// Al fine is kept in the record though the choice does not offer it; a
// mode byte outside 1..3 reads as plain.
TEST(qocItemDCTest, RecordKeepsAlFineAndReadsOtherModesAsPlain) {
  std::unique_ptr<qocItemDC> dc = dcFrom("dc.alfine\t2\tn");
  // A leading 0, one byte for each pass from 1 to 4, then the mode. Pass 2 is the third byte, and
  // "n" is not stored.
  const DCBytes expected = {0, 0, 1, 0, 0, 3};
  EXPECT_EQ(dcWritten(*dc), expected);
  qocItemDC back;
  ASSERT_TRUE(dcRead(back, expected));
  EXPECT_EQ(back.repeatMode, 3);
  EXPECT_EQ(back.passMask, 2u);
  EXPECT_EQ(dcWritten(back), expected);

  // Read into the mark used above, so both the old mode 3 and the old mask 2 must be replaced. All
  // four passes give 1 + 2 + 4 + 8 = 15.
  ASSERT_TRUE(dcRead(back, {0, 1, 1, 1, 1, 7}));
  EXPECT_EQ(back.repeatMode, 0);
  EXPECT_EQ(back.passMask, 15u);
  // Writing applies the same rule as reading: a mode of 7 held in memory goes out as 0.
  back.repeatMode = 7;
  EXPECT_EQ(dcWritten(back).back(), 0);

  qoTraceCapture log;
  // The mode byte is missing, so the read is refused with a trace message and the mode stays at 7.
  EXPECT_FALSE(dcRead(back, {0, 0, 0, 0, 0}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemDC:2"});
  EXPECT_EQ(back.repeatMode, 7);
}

TEST(qocItemDCTest, ModeRowOnlyUnlessPassesAsked) {
  std::unique_ptr<qocItemDC> dc = dcFrom("dc.alfine");
  qoPtrList<int> shown;
  // The pass row is left out of the list but can still be made by its number, as the end of the
  // test does.
  dc->listProperties(shown);
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.get(0), 6);
  qocItemParamList panel;
  int nextId = 100;
  dc->buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 1);
  qocPropChoice* mode = dynamic_cast<qocPropChoice*>(panel.fields.get(0));
  ASSERT_NE(mode, nullptr);
  // Mode 3 has no entry here. Building the row must therefore not write a choice back into the
  // mark, or opening the panel would lose an al fine.
  ASSERT_EQ(mode->cell->entryCount(), 3);
  const char* values[3] = {"0", "1", "2"};
  const char* labels[3] = {"標準", "senza replica", "con replica"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mode->cell->values.get(i), values[i]);
    EXPECT_EQ(mode->cell->labels.get(i), labels[i]);
  }
  // The label is searched by its text, so that the order of the cells in the panel does not
  // matter.
  bool labelled = false;
  for (int i = 0; i < panel.cells.count(); ++i) {
    if (panel.cells.get(i)->text() == "繰り返し方法") labelled = true;
  }
  EXPECT_TRUE(labelled);
  EXPECT_EQ(dc->repeatMode, 3);  // kept until another entry is picked
  // Picking changes only the cell; the call to onCellChanged is what carries the value into the
  // mark. Entry 2 has the value "2", which becomes the mode.
  mode->cell->pick(2);
  mode->onCellChanged(mode->cellId);
  EXPECT_EQ(dc->repeatMode, 2);

  qocPropField* passes = dc->makePropertyField(panel, nextId, 1);
  EXPECT_NE(dynamic_cast<qocPropPassChoice*>(passes), nullptr);
  // A field asked for singly belongs to the caller, in contrast to those that buildPropertyFields
  // puts into the panel.
  delete passes;
  EXPECT_EQ(dc->makePropertyField(panel, nextId, 2), nullptr);
  EXPECT_EQ(dc->propertyGroup(1), 1);
  EXPECT_EQ(dc->propertyGroup(6), 1);
  EXPECT_EQ(dc->propertyGroup(2), 0);
}

TEST(qocItemDCTest, DrawsSignModeAndPasses) {
  // Mode m adds glyph 191 + m at 108, 51, and the plain mode adds none. The passes start at x 110
  // and stand 10 apart, with glyph 197 + n for pass n. With "n" they give way to the one glyph
  // 202.
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"dc", {glyphCall(100, 50, 190, 1, 6)}},
      {"dc.alfine\t1",
       {glyphCall(100, 50, 190, 1, 6), glyphCall(108, 51, 194, 2, 5), glyphCall(110, 50, 198, 1, 6)}},
      {"dc\trep=senza\t2\t3",
       {glyphCall(100, 50, 190, 1, 6), glyphCall(108, 51, 192, 2, 5), glyphCall(110, 50, 199, 1, 6),
        glyphCall(120, 50, 200, 1, 6)}},
      {"dc\trep=con\t1\tn",
       {glyphCall(100, 50, 190, 1, 6), glyphCall(108, 51, 193, 2, 5), glyphCall(110, 50, 202, 1, 6)}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemDC> dc = dcFrom(c.itemText);
    qocDrawRecorder drawing;
    // Must be gone from the calls compared below, as draw starts from an empty drawing.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(dc->draw(drawing, 100, 50, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.itemText;
  }
}

}  // namespace
