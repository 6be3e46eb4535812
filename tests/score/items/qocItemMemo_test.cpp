/*
 * Pins down how a memo item draws its text, answers property and parameter calls and stores itself
 * as a binary record. The text and the style are the state these paths share: a value set by key,
 * by parameter number or from a record lands in the same two fields. Drawing goes into a recorder,
 * so the tests compare lists of calls.
 */
#include "qocItemMemo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocFontTextRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTestRows.h"
#include "qocPropChoice.h"
#include "qocPropText.h"

namespace {

TEST(qocItemMemo, NewMemoIsLeftAlignedAndEmpty) {
  qocItemMemo memo;
  EXPECT_EQ(memo.typeCode, 62);
  EXPECT_EQ(memo.align, 1);
  EXPECT_STREQ(memo.text.text(), "");
  EXPECT_EQ(memo.style, 0);
  EXPECT_EQ(memo.placementGroup(), 9);
  EXPECT_TRUE(memo.isFreeIncompatible());
}

// The expected size is 12 for style 0 and 8 for style 1, times the font's text scale: 12 at scale
// 2.0 gives 24. An empty text shows the placeholder メモ内容 instead of nothing.
TEST(qocItemMemo, DrawsItsTextInTheInterfaceFace) {
  qocTestMusicFont font;
  const struct {
    const char* text;
    int style;
    double scale;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"", 0, 1.0, {fontSelectCall("ＭＳ Ｐゴシック", 12, 0, 128), textAddCall(5, 6, "メモ内容", 1, 6)}},
      {"練習", 1, 1.0, {fontSelectCall("ＭＳ Ｐゴシック", 8, 0, 128), textAddCall(5, 6, "練習", 1, 6)}},
      {"x", 0, 2.0, {fontSelectCall("ＭＳ Ｐゴシック", 24, 0, 128), textAddCall(5, 6, "x", 1, 6)}},
      {"x", 2, 1.0, {}},  // other styles draw nothing
  };
  for (const auto& c : cases) {
    qocItemMemo memo;
    memo.text = c.text;
    memo.style = c.style;
    font.printTextScale = c.scale;
    qocFontTextRecorder drawing;
    // Leaves a glyph behind on purpose. None of the expected lists contains it, not even the empty
    // one, so drawing must clear the earlier content first.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(memo.draw(drawing, 5, 6, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.text << " " << c.style;
  }
  // Measured in the face: the text stands on y.
  qocItemMemo memo;
  qocFontTextRecorder drawing;
  memo.draw(drawing, 0, 0, nullptr);
  EXPECT_GT(drawing.size.width, 0);
  EXPECT_EQ(drawing.bottomExtent, 0);
}

TEST(qocItemMemo, KeysAndParameters) {
  qocItemFactory factory;
  // The type name comes first and TABs part it from the key=value pairs. The caller owns the
  // created item.
  std::unique_ptr<qocItem> item(factory.createFromText("memo\ttext=テンポ注意\tfont=small"));
  qocItemMemo* memo = dynamic_cast<qocItemMemo*>(item.get());
  ASSERT_NE(memo, nullptr);
  EXPECT_STREQ(memo->text.text(), "テンポ注意");
  EXPECT_EQ(memo->style, 1);
  EXPECT_STREQ(memo->getProperty("text").text(), "テンポ注意");
  EXPECT_STREQ(memo->getProperty("font").text(), "small");
  // "style" sets as "font" does, but reads back the base's answer.
  memo->setProperty("style", "normal");
  EXPECT_EQ(memo->style, 0);
  EXPECT_STREQ(memo->getProperty("font").text(), "normal");
  EXPECT_STREQ(memo->getProperty("style").text(), "");
  memo->setProperty("font", "large");
  EXPECT_EQ(memo->style, 0);

  memo->setParamText(1, "a");
  memo->setParam(2, 1);
  EXPECT_STREQ(memo->paramText(1).text(), "a");
  EXPECT_EQ(memo->param(2), 1);
  // Parameter numbers run from 1 to 2. The numbers just outside are accepted with true but store
  // nothing, and read back as 0 and an empty text.
  for (int n : {0, 3}) {
    EXPECT_TRUE(memo->setParam(n, 5));
    EXPECT_TRUE(memo->setParamText(n, "z"));
    EXPECT_EQ(memo->param(n), 0);
    EXPECT_STREQ(memo->paramText(n).text(), "");
  }
  // Parameter 1 exists as a text and parameter 2 as a number; asking for the other form gives the
  // empty answer.
  EXPECT_EQ(memo->param(1), 0);
  EXPECT_STREQ(memo->paramText(2).text(), "");
}

TEST(qocItemMemo, RecordRoundTripsByteForByte) {
  qocItemMemo memo;
  memo.text = "メモ";
  memo.style = 1;
  std::vector<unsigned char> record = recordOf(memo);
  // The 4 counts bytes, not characters: メ and モ take two Shift-JIS bytes each. The style is the
  // last byte, which the steps below rely on when they patch back() or cut the record by one.
  EXPECT_EQ(record, (std::vector<unsigned char>{0, 4, 0x83, 0x81, 0x83, 0x82, 1}));
  qocItemMemo back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_STREQ(back.text.text(), "メモ");
  EXPECT_EQ(recordOf(back), record);
  std::unique_ptr<qocItem> copy(memo.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(recordOf(*copy), record);
  // A style of 5 is written as 0, a stored 5 read as 0.
  memo.style = 5;
  EXPECT_EQ(recordOf(memo).back(), 0);
  record.back() = 5;
  qoMemReader five(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(five));
  EXPECT_EQ(back.style, 0);
  // A record that ends early changes nothing.
  back.style = 1;
  qoMemReader shortIn(record.data(), (int)record.size() - 1);
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(back.style, 1);
}

TEST(qocItemMemo, TextAndStyleRows) {
  qocItemMemo memo;
  qoPtrList<int> basic, grouped;
  memo.listProperties(basic);
  memo.listGroupedProperties(grouped);
  ASSERT_EQ(basic.count(), 2);
  ASSERT_EQ(grouped.count(), 2);
  EXPECT_EQ(grouped.get(1), 2);
  EXPECT_EQ(memo.propertyGroup(1), 1);
  EXPECT_EQ(memo.propertyGroup(2), 1);
  EXPECT_EQ(memo.propertyGroup(3), 0);
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> text(memo.makePropertyField(panel, nextId, 1));
  EXPECT_NE(dynamic_cast<qocPropText*>(text.get()), nullptr);
  std::unique_ptr<qocPropField> style(memo.makePropertyField(panel, nextId, 2));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(style.get());
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"メモ内容", "ｽﾀｲﾙ"}));
  ASSERT_EQ(choice->cell->entryCount(), 2);
  EXPECT_STREQ(choice->cell->labels.get(0).text(), "標準");
  EXPECT_STREQ(choice->cell->labels.get(1).text(), "小さい文字");
  // A number without a row makes no field and answers null.
  EXPECT_EQ(memo.makePropertyField(panel, nextId, 3), nullptr);
}

}  // namespace
