#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "imgItemFont.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemPartKey.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPropChoice.h"
#include "qocScore.h"

namespace {

// Records texts besides what the shared recorder keeps.
class PartKeyTextRecorder : public qocDrawRecorder {
 public:
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

qocDrawCall partKeyText(int x, int y, const std::string& text, int h, int v) {
  return {"text", x, y, 0, h, v, 0, 0, text};
}

// A clef whose kind (parameter 1) decides the key's places: kind 2, the
// bass clef, gives the offset 2.
class PartKeyTestClef : public qocItem {
 public:
  explicit PartKeyTestClef(int kind) : kind(kind) { typeCode = 57; }
  int param(int number) const override { return number == 1 ? kind : 0; }
  int kind;
};

// In the test font accidentals are 6 wide, brackets 8; the gaps after a
// natural, a sharp and a flat are 2, 1 and 1; a row is 4 high.
TEST(qocItemPartKey, StaffFormCancelsThePreviousKeyThenDrawsTheKey) {
  const struct {
    int prevKey, key, clefOffset;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // Three sharps to one: naturals on the places of C and G, then F sharp.
      {3, 1, 0, {glyphCall(0, -4, 44, 1, 4), glyphCall(8, -20, 44, 1, 4),
                 glyphCall(16, -16, 45, 1, 4)}},
      // Two flats to one sharp: naturals on the places of B and E.
      {-2, 1, 0, {glyphCall(0, 0, 44, 1, 4), glyphCall(8, -12, 44, 1, 4),
                  glyphCall(16, -16, 45, 1, 4)}},
      // Three flats to one: naturals on the places of E and A.
      {-3, -1, 0, {glyphCall(0, -12, 44, 1, 4), glyphCall(8, 4, 44, 1, 4),
                   glyphCall(16, 0, 46, 1, 4)}},
      // One flat to none: one natural.
      {-1, 0, 0, {glyphCall(0, 0, 44, 1, 4)}},
      // None to none: a bracketed natural.
      {0, 0, 0, {glyphCall(0, 0, 11, 1, 4), glyphCall(10, 0, 44, 1, 4),
                 glyphCall(18, 0, 12, 1, 4)}},
      // More sharps than before: no naturals.
      {1, 2, 0, {glyphCall(0, -16, 45, 1, 4), glyphCall(7, -4, 45, 1, 4)}},
      // Sharps to flats: every sharp is cancelled.
      {2, -1, 0, {glyphCall(0, -16, 44, 1, 4), glyphCall(8, -4, 44, 1, 4),
                  glyphCall(16, 0, 46, 1, 4)}},
      // The bass clef (offset 2) takes row 5 of the places.
      {0, -3, 2, {glyphCall(0, 8, 46, 1, 4), glyphCall(7, -4, 46, 1, 4),
                  glyphCall(14, 12, 46, 1, 4)}},
      // A clef offset of 1 takes row 6; a negative one row (700 + 1) mod 7.
      {0, 1, 1, {glyphCall(0, -12, 45, 1, 4)}},
      {0, 1, -1, {glyphCall(0, 8, 45, 1, 4)}},
  };
  qocTestMusicFont font;
  qocPagePartRef context;
  context.font = &font;
  for (const auto& c : cases) {
    qocItemPartKey key;
    key.prevKey = (signed char)c.prevKey;
    key.key = (signed char)c.key;
    key.clefOffset = (signed char)c.clefOffset;
    qocDrawRecorder drawing;
    EXPECT_TRUE(key.drawInContext(drawing, context));
    EXPECT_EQ(drawing.calls, c.calls) << c.prevKey << " -> " << c.key << " clef " << c.clefOffset;
  }
}

TEST(qocItemPartKey, KeysBeyondSevenAreDrawnAsSeven) {
  qocTestMusicFont font;
  qocPagePartRef context;
  context.font = &font;
  qocItemPartKey key;
  key.key = 9;
  qocDrawRecorder drawing;
  key.drawInContext(drawing, context);
  ASSERT_EQ(drawing.calls.size(), 7u);
  EXPECT_EQ(drawing.calls[6], glyphCall(42, 0, 45, 1, 4));  // B, the seventh sharp
  // From -100 (taken as seven flats) to two flats: five naturals, on the
  // places of the third to the seventh flat.
  key.prevKey = -100;
  key.key = -2;
  key.drawInContext(drawing, context);
  ASSERT_EQ(drawing.calls.size(), 7u);
  EXPECT_EQ(drawing.calls[0], glyphCall(0, 4, 44, 1, 4));
  EXPECT_EQ(drawing.calls[4], glyphCall(32, 12, 44, 1, 4));
  EXPECT_EQ(drawing.calls[6], glyphCall(47, -12, 46, 1, 4));
  EXPECT_EQ(key.key, -2);  // the stored key stays as given
  EXPECT_EQ(key.prevKey, -100);
}

TEST(qocItemPartKey, CompactFormHasNoNaturals) {
  qocTestMusicFont font;
  qocItemPartKey key;
  key.prevKey = 5;
  key.clefOffset = 2;  // the compact form always takes the treble places
  key.key = 2;
  qocDrawRecorder drawing;
  EXPECT_TRUE(key.drawWithFont(drawing, &font));
  // Gap: a quarter of the unit width (1).
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(0, -16, 45, 1, 4), glyphCall(7, -4, 45, 1, 4)}));
  key.key = -1;
  key.drawWithFont(drawing, &font);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(0, 0, 46, 1, 4)});
  // Key 0: brackets and natural, half the unit width apart.
  key.key = 0;
  key.drawWithFont(drawing, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 11, 1, 4),
                                                     glyphCall(10, 0, 44, 1, 4),
                                                     glyphCall(18, 0, 12, 1, 4)}));
}

TEST(qocItemPartKey, IconShowsOneAccidentalAndTheCount) {
  qocTestMusicFont font;
  qocItemPartKey key;
  PartKeyTextRecorder drawing;
  key.draw(drawing, 10, 20, &font);
  // The natural is 6 wide (3 each side); half the unit width is 2.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(10, 20, 44, 4, 4),
                                                     glyphCall(10 - 2 - 3, 20, 11, 2, 4),
                                                     glyphCall(10 + 2 + 3, 20, 12, 1, 4)}));
  const struct {
    int key, glyph;
    const char* count;
  } cases[] = {{-3, 46, "3"}, {5, 45, "5"}, {12, 45, "7"}, {-128, 46, "7"}};
  for (const auto& c : cases) {
    key.key = (signed char)c.key;
    EXPECT_EQ(key.draw(drawing, 10, 20, &font), 0);
    // The count follows the glyph's width (6) and the unit width (4).
    EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(10, 20, c.glyph, 1, 4),
                                                       partKeyText(20, 20, c.count, 1, 4)}))
        << c.key;
    ASSERT_NE(drawing.currentFont, nullptr);
    EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ ゴシック");
    EXPECT_EQ(drawing.currentFont->font.points, 14);
  }
}

TEST(qocItemPartKey, AccidentalOfALetter) {
  const struct {
    int key;
    int expected[7];  // C D E F G A B
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0}},        {2, {1, 0, 0, 1, 0, 0, 0}},
      {-1, {0, 0, 0, 0, 0, 0, -1}},      {-4, {0, -1, -1, 0, 0, -1, -1}},
      {7, {1, 1, 1, 1, 1, 1, 1}},        {-7, {-1, -1, -1, -1, -1, -1, -1}},
      {100, {1, 1, 1, 1, 1, 1, 1}},      {-9, {-1, -1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    qocItemPartKey key;
    key.key = (signed char)c.key;
    for (int letter = 0; letter < 7; ++letter)
      EXPECT_EQ(key.accidentalOf(letter), c.expected[letter]) << c.key << " letter " << letter;
    EXPECT_EQ(key.accidentalOf(7), 0);
    EXPECT_EQ(key.accidentalOf(-1), 0);
  }
}

TEST(qocItemPartKey, ItemTextsPropertiesAndParameters) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText("part.key\tkey=-3"));
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(item.get());
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->key, -3);
  EXPECT_EQ(key->orgKey, -3);
  key->setPropertiesFromText("org=2\tix=12");
  EXPECT_EQ(key->key, -3);
  EXPECT_EQ(key->orgKey, 2);
  EXPECT_EQ(key->startPos, 12);
  EXPECT_STREQ(key->getProperty("key").text(), "-3");
  EXPECT_STREQ(key->getProperty("org").text(), "");
  EXPECT_STREQ(key->getProperty("align").text(), "center");
  // Any signed byte is kept; larger values stop at its ends.
  key->setProperty("key", "12");
  EXPECT_EQ(key->orgKey, 12);
  key->setProperty("key", "300");
  EXPECT_EQ(key->key, 127);
  key->setProperty("org", "-1000");
  EXPECT_EQ(key->orgKey, -128);
  qocItemFactory::destroyGlobal();

  qocItemPartKey p;
  EXPECT_TRUE(p.isStaffSignature());
  EXPECT_EQ(p.adjustY(3, 5, 1, 0), 0);
  p.setParam(1, 4);
  p.setParam(2, 2);
  p.setParam(3, 9);
  EXPECT_EQ(p.key, 4);
  EXPECT_EQ(p.orgKey, 4);
  EXPECT_EQ(p.keyKind, 2);
  EXPECT_EQ(p.param(1), 4);
  EXPECT_EQ(p.param(2), 2);
  EXPECT_EQ(p.param(3), 0);
  p.key = -2;  // parameter 1 reads the drawn key
  EXPECT_EQ(p.param(1), -2);
}

TEST(qocItemPartKey, PropertyRows) {
  qocItemPartKey key;
  qoPtrList<int> grouped, shown;
  key.listGroupedProperties(grouped);
  key.listProperties(shown);
  ASSERT_EQ(grouped.count(), 2);
  ASSERT_EQ(shown.count(), 2);
  EXPECT_EQ(shown.get(0), 1);
  EXPECT_EQ(shown.get(1), 2);
  EXPECT_EQ(key.propertyGroup(1), 1);
  EXPECT_EQ(key.propertyGroup(2), 1);
  EXPECT_EQ(key.propertyGroup(0), 0);

  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> keys(key.makePropertyField(panel, nextId, 1));
  qocPropChoice* k = dynamic_cast<qocPropChoice*>(keys.get());
  ASSERT_NE(k, nullptr);
  ASSERT_NE(k->cell, nullptr);
  EXPECT_EQ(k->cell->stretch, 1);  // no title: the choice takes the row
  ASSERT_EQ(k->cell->entryCount(), 15);
  EXPECT_TRUE(k->cell->values.get(0) == "7");
  EXPECT_TRUE(k->cell->labels.get(0) == "Cis:嬰ハ長調 / ais:嬰イ短調");
  EXPECT_TRUE(k->cell->values.get(7) == "0");
  EXPECT_TRUE(k->cell->labels.get(7) == "C:ハ長調 / a:イ短調");
  EXPECT_TRUE(k->cell->values.get(9) == "-2");
  EXPECT_TRUE(k->cell->labels.get(9) == "B:変ロ長調 / g:ト短調");
  EXPECT_TRUE(k->cell->values.get(14) == "-7");
  EXPECT_TRUE(k->cell->labels.get(14) == "Ces:変ハ長調 / as:変イ短調");

  std::unique_ptr<qocPropField> kinds(key.makePropertyField(panel, nextId, 2));
  qocPropChoice* kind = dynamic_cast<qocPropChoice*>(kinds.get());
  ASSERT_NE(kind, nullptr);
  ASSERT_NE(kind->cell, nullptr);
  EXPECT_EQ(kind->cell->stretch, 0);  // titled "調の種類"
  const char* labels[] = {"指定なし", "長調", "短調"};
  ASSERT_EQ(kind->cell->entryCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(kind->cell->values.get(i) == i) << i;
    EXPECT_TRUE(kind->cell->labels.get(i) == labels[i]) << i;
  }
  EXPECT_EQ(key.makePropertyField(panel, nextId, 3), nullptr);
}

TEST(qocItemPartKey, RecordKeepsTheKeysButNotTheKind) {
  qocItemPartKey key;
  EXPECT_EQ(key.typeCode, 58);
  key.key = -3;
  key.orgKey = 2;
  key.keyKind = 2;
  qoByteBuffer out;
  EXPECT_TRUE(key.writeBinary(out));
  EXPECT_EQ(std::vector<unsigned char>(out.data, out.data + out.size),
            (std::vector<unsigned char>{1, 0xFD, 0x02}));
  qocItemPartKey back;
  qoMemReader in(out.data, out.size);
  EXPECT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.key, -3);
  EXPECT_EQ(back.orgKey, 2);
  EXPECT_EQ(back.keyKind, 0);
}

TEST(qocItemPartKey, AnyVersionIsReadButAShortRecordFails) {
  const unsigned char later[] = {7, 0x02, 0xFF};
  qocItemPartKey key;
  qoMemReader in(later, 3);
  EXPECT_TRUE(key.readBinary(in));
  EXPECT_EQ(key.key, 2);
  EXPECT_EQ(key.orgKey, -1);
  qocItemPartKey cut;
  qoMemReader shortIn(later, 2);
  EXPECT_FALSE(cut.readBinary(shortIn));
  EXPECT_EQ(cut.key, 2);
}

TEST(qocItemPartKey, CloneCopiesBaseAndKeyFields) {
  qocItemPartKey key;
  key.startPos = 12;
  key.spanRows = 3;
  key.key = 4;
  key.orgKey = 5;
  key.clefOffset = -1;
  qocItem* copy = key.clone();
  qocItemPartKey* k = dynamic_cast<qocItemPartKey*>(copy);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->startPos, 12);
  EXPECT_EQ(k->spanRows, 3);
  EXPECT_EQ(k->key, 4);
  EXPECT_EQ(k->orgKey, 5);
  EXPECT_EQ(k->clefOffset, -1);
  delete copy;
}

TEST(qocItemPartKey, MovingKeepsTheRow) {
  qocItemPartKey key;
  key.startRow = 2;
  key.moveStart(5, 7);
  EXPECT_EQ(key.startPos, 5);
  EXPECT_EQ(key.startRow, 2);
}

// A score with a conductor part (0) and a normal part (1) of three bars:
// a bass clef in bar 0, a key of three sharps in bar 1 and the key under
// test at position 10 of bar 2.
class qocItemPartKeyInScore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
    part = score->appendPart(2);
    ASSERT_NE(part, nullptr);
    for (int b = 0; b < 3; ++b) ASSERT_NE(part->appendBar(), nullptr);
    part->bar(0)->addItem(new PartKeyTestClef(2));
    earlier = new qocItemPartKey();
    earlier->key = earlier->orgKey = 3;
    part->bar(1)->addItem(earlier);
    key = new qocItemPartKey();
    key->startPos = 10;
    key->orgKey = -1;
    part->bar(2)->addItem(key);
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
  }
  qocScore* score = nullptr;
  qocPart* part = nullptr;
  qocItemPartKey* earlier = nullptr;
  qocItemPartKey* key = nullptr;
};

TEST_F(qocItemPartKeyInScore, WrittenKeyFollowsTheTransposition) {
  const struct {
    int transposition, display, key;
  } cases[] = {
      {0, 1, -1},
      {12, 1, -1},   // whole octaves keep the key
      {-24, 1, -1},
      {2, 1, -3},    // an instrument in D is written a tone lower
      {-2, 1, 1},    // in B flat: a tone higher
      {2, 0, -1},    // sounding keys shown: no transposition
      {-3, 1, -4},   // in A: F major written as A flat major
  };
  for (const auto& c : cases) {
    part->setTransposition(c.transposition);
    score->transposedDisplay = (unsigned char)c.display;
    EXPECT_TRUE(key->prepareForPart(part, 2));
    EXPECT_EQ(key->key, c.key) << c.transposition << " " << c.display;
    EXPECT_EQ(key->orgKey, -1);
  }
  EXPECT_EQ(key->clefOffset, 2);
  EXPECT_EQ(key->prevKey, 3);
}

TEST_F(qocItemPartKeyInScore, PreparingFindsTheClefAndKeyBefore) {
  earlier->key = 4;  // the previous item's drawn key counts
  key->prepareForPart(part, 2);
  EXPECT_EQ(key->prevKey, 4);
  EXPECT_EQ(key->clefOffset, 2);
  // The first key of the part has no key before it; no clef gives 0.
  part->bar(0)->removeItem(part->bar(0)->items.get(0));
  earlier->prepareForPart(part, 1);
  EXPECT_EQ(earlier->prevKey, 0);
  EXPECT_EQ(earlier->clefOffset, 0);
  EXPECT_TRUE(key->prepareForPart(nullptr, 2));
}

TEST_F(qocItemPartKeyInScore, LayoutFetchesTheContextAtThePosition) {
  qocTestMusicFont font;
  qocPagePartRef context;
  context.font = &font;
  context.partIndex = 1;
  context.barIndex = 1;
  key->key = 1;
  qocDrawRecorder drawing;
  // Position 0 of bar 1: before the three sharps, under the bass clef.
  EXPECT_TRUE(key->drawForLayout(drawing, context, 0, 0));
  EXPECT_EQ(key->prevKey, 0);
  EXPECT_EQ(key->clefOffset, 2);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(0, -8, 45, 1, 4)});
  // Position 5 of bar 1: after them, two naturals on the bass places.
  key->drawForLayout(drawing, context, 5, 0);
  EXPECT_EQ(key->prevKey, 3);
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(0, 4, 44, 1, 4), glyphCall(8, -12, 44, 1, 4),
                                      glyphCall(16, -8, 45, 1, 4)}));
}

TEST(qocItemFactory, MakesItemsByStoredKind) {
  qocItemFactory factory;
  qocItem* item = factory.createFromFileCode(3);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->typeCode, 58);
  delete item;
  for (int kind : {0, 34, -1, 1000}) EXPECT_EQ(factory.createFromFileCode(kind), nullptr) << kind;
  for (int type : {0, 34, 55, 68}) EXPECT_EQ(factory.createByCode(type), nullptr) << type;
}

}  // namespace
