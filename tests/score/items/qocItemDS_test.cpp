/*
 * Checks the dal segno mark where it could part from the da capo: the passes that fit the free
 * formats, the rows it lists and the sign it draws. The marks come from item text, and the same
 * two fields, passMask and repeatMode, are followed through copy, record and drawing. The text and
 * record cases are fewer, since the keys and the byte order match the da capo's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocItemDS.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropPassChoice.h"

namespace {

// Gives null for a text that is no dal segno; the factory is needed only while the mark is made.
std::unique_ptr<qocItemDS> dsFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemDS>(dynamic_cast<qocItemDS*>(factory.createFromText(itemText)));
}

// The dal segno keys are those of the da capo; the free formats refuse a
// pass above 2 as well as any mode.
TEST(qocItemDSTest, ItemTextsGiveModesPassesAndFreeFit) {
  // Passes 1 and 2 give the masks 1 and 2 and still fit, while pass 3 gives 4 and does not. An
  // unknown rep value, as in the last row, keeps the mode of the alias.
  const struct {
    const char* itemText;
    int mode;
    unsigned int mask;
    bool freeIncompatible;
  } cases[] = {
      {"ds\t1", 0, 1, false},
      {"ds\t2", 0, 2, false},
      {"ds\t3", 0, 4, true},
      {"ds\trep=senza", 1, 0, true},
      {"ds\trep=con", 2, 0, true},
      {"ds.alfine", 3, 0, true},
      {"ds.senzarep\trep=x", 1, 0, true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemDS> ds = dsFrom(c.itemText);
    ASSERT_NE(ds, nullptr) << c.itemText;
    EXPECT_EQ(ds->repeatMode, c.mode) << c.itemText;
    EXPECT_EQ(ds->passMask, c.mask) << c.itemText;
    EXPECT_EQ(ds->isFreeIncompatible(), c.freeIncompatible) << c.itemText;
    EXPECT_EQ(ds->placementGroup(), 3);
    EXPECT_TRUE(ds->onConductorPart());
  }
  std::unique_ptr<qocItemDS> ds = dsFrom("ds.conrep");
  EXPECT_EQ(ds->getProperty("rep"), "con");
  std::unique_ptr<qocItem> copy(ds->clone());
  ASSERT_NE(dynamic_cast<qocItemDS*>(copy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<qocItemDS*>(copy.get())->repeatMode, 2);
}

TEST(qocItemDSTest, PassesOneAndThreeRoundTrip) {
  std::unique_ptr<qocItemDS> ds = dsFrom("ds\t1\t3");
  qoByteBuffer out;
  ASSERT_TRUE(ds->writeBinary(out));
  // After the leading 0 come the passes 1 to 4 and the mode, so passes 1 and 3 fill the second and
  // fourth bytes. They read back as 1 + 4 = 5.
  const std::vector<unsigned char> expected = {0, 1, 0, 1, 0, 0};
  EXPECT_EQ(byteBufferContent(out), expected);
  qocItemDS back;
  qoMemReader in(expected.data(), (int)expected.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.passMask, 5u);
  EXPECT_EQ(back.repeatMode, 0);
  // Read into the same mark, so the earlier mask of 5 has to be cleared by the record's zeros.
  // Mode 7 is not a known one and reads as 0.
  const unsigned char sevenMode[] = {0, 0, 0, 0, 0, 7};
  qoMemReader modeIn(sevenMode, 6);
  ASSERT_TRUE(back.readBinary(modeIn));
  EXPECT_EQ(back.repeatMode, 0);
  EXPECT_EQ(back.passMask, 0u);
}

// Here the pass row is listed ahead of the mode row, where the da capo lists the mode alone. Both
// rows share group 1, so listPropertyGroups names it once.
TEST(qocItemDSTest, PassAndModeRows) {
  qocItemDS ds;
  qoPtrList<int> shown;
  ds.listProperties(shown);
  ASSERT_EQ(shown.count(), 2);
  EXPECT_EQ(shown.get(0), 1);
  EXPECT_EQ(shown.get(1), 6);
  qocItemParamList panel;
  int nextId = 100;
  ds.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 2);
  qocPropPassChoice* passes = dynamic_cast<qocPropPassChoice*>(panel.fields.get(0));
  ASSERT_NE(passes, nullptr);
  // The pass row holds the parameter numbers of its four boxes, and pass n is parameter n + 1,
  // hence 2 to 5. A shift here would make the boxes change the wrong passes.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(passes->numbers[i], i + 2);
  qocPropChoice* mode = dynamic_cast<qocPropChoice*>(panel.fields.get(1));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->cell->entryCount(), 3);
  qoPtrList<int> groups;
  ds.listPropertyGroups(groups);
  ASSERT_EQ(groups.count(), 1);
  EXPECT_EQ(groups.get(0), 1);
}

// Only the sign differs from the da capo, 191 in place of 190. Mode 2 gives 191 + 2 = 193, and
// pass 2 gives 197 + 2 = 199, at the same places as there.
TEST(qocItemDSTest, DrawsItsOwnSign) {
  qocTestMusicFont font;
  std::unique_ptr<qocItemDS> ds = dsFrom("ds.conrep\t2");
  qocDrawRecorder drawing;
  EXPECT_EQ(ds->draw(drawing, 100, 50, &font), 0);
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(100, 50, 191, 1, 6), glyphCall(108, 51, 193, 2, 5),
                                      glyphCall(110, 50, 199, 1, 6)}));
}

}  // namespace
