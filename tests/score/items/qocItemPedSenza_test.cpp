/*
 * Draws the release glyph from item texts into a recording drawing, then puts one item through its
 * text keys, its record and a clone. The glyph number stays 217 throughout and only the horizontal
 * alignment code changes.
 */
#include "qocItemPedSenza.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemTestRows.h"

namespace {

TEST(qocItemPedSenza, ReleaseGlyphFollowsTheAlignment) {
  qocTestMusicFont font;
  qocItemFactory factory;
  const struct {
    const char* itemText;
    int h;
  } cases[] = {{"ped.senza", 4}, {"ped.senza\talign=left", 1}, {"ped.senza\talign=right", 2}};
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> senza(factory.createFromText(c.itemText));
    ASSERT_NE(dynamic_cast<qocItemPedSenza*>(senza.get()), nullptr) << c.itemText;
    qocDrawRecorder drawing;
    // This glyph stands for leftovers of an earlier drawing. The comparison below expects the
    // release glyph alone, so draw() has to empty the drawing before it adds anything.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(senza->draw(drawing, 7, 8, &font), 0);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(7, 8, 217, c.h, 4)}) << c.itemText;
  }
}

TEST(qocItemPedSenza, OnlyTheBaseKeysAndTheVersionByte) {
  qocItemPedSenza senza;
  EXPECT_EQ(senza.typeCode, 32);
  EXPECT_TRUE(senza.isFreeIncompatible());
  EXPECT_TRUE(senza.setPropertiesFromText("text=x\tix=5"));
  EXPECT_EQ(senza.startPos, 5);
  // The text key is accepted without an error but not kept.
  EXPECT_STREQ(senza.getProperty("text").text(), "");
  EXPECT_EQ(recordOf(senza), std::vector<unsigned char>{0});
  std::unique_ptr<qocItem> copy(senza.clone());
  ASSERT_NE(dynamic_cast<qocItemPedSenza*>(copy.get()), nullptr);
  EXPECT_EQ(copy->startPos, 5);
  std::vector<unsigned char> record = {0};
  qoMemReader in(record.data(), 1);
  EXPECT_TRUE(copy->readBinary(in));
}

}  // namespace
