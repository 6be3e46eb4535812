/*
 * Checks the tempo words "L'istesso tempo" from creation to storage. The item is made by the
 * factory from its text name, drawn into a recorder that notes the text call, and written as a
 * record. The drawing keeps its current font after a draw, which is how the face, size and style
 * are checked.
 */
#include "qocItemListessoA.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "imgItemFont.h"
#include "imgItemText.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"

namespace {

class ListessoATextRecorder : public qocDrawRecorder {
 public:
  // Records the call and then forwards it, so the drawing still gets its text item and the caller
  // a real return value.
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

TEST(qocItemListessoA, WordsAreATempoMarkOfTheConductorPart) {
  qocItemFactory factory;
  std::unique_ptr<qocItem> made(factory.createFromText("t.listesso"));
  qocItemListessoA* words = dynamic_cast<qocItemListessoA*>(made.get());
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->typeCode, 12);
  EXPECT_EQ(words->placementGroup(), 9);
  EXPECT_TRUE(words->isFreeIncompatible());
  EXPECT_TRUE(words->onConductorPart());
  EXPECT_TRUE(words->isTempoMark());
  // The copy is checked by its dynamic type, since a clone made as a plain base item would lose
  // the words.
  std::unique_ptr<qocItem> copy(words->clone());
  EXPECT_NE(dynamic_cast<qocItemListessoA*>(copy.get()), nullptr);
}

// The text and the font asked for, not pixel widths: the face is mapped to
// another one on the test machine.
TEST(qocItemListessoA, DrawsTheWordsInItalicBookman) {
  qocItemListessoA words;
  qocTestMusicFont font;
  ListessoATextRecorder drawing;
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  EXPECT_EQ(words.draw(drawing, 30, 60, &font), 0);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{{"text", 30, 60, 0, 1, 6, 0, 0, "L'istesso tempo"}}));
  ASSERT_NE(drawing.currentFont, nullptr);
  EXPECT_STREQ(drawing.currentFont->font.face.text(), "Bookman Old Style");
  EXPECT_EQ(drawing.currentFont->font.points, 12);
  EXPECT_EQ(drawing.currentFont->font.weight, 0);
  EXPECT_EQ(drawing.currentFont->font.italic, 1);
  EXPECT_EQ(drawing.currentFont->font.charSet, 0);

  // Printing scales the point size by the font's text scale.
  font.printTextScale = 2.0;
  // 12 points times 2.0 gives the 24 expected below; only the font is compared this time, because
  // calls now holds entries from both draws.
  words.draw(drawing, 30, 60, &font);
  EXPECT_EQ(drawing.currentFont->font.points, 24);
}

TEST(qocItemListessoA, RecordIsTheVersionByteAlone) {
  qocItemListessoA words;
  const std::vector<unsigned char> record = {0};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return words.writeBinary(out); }, record);
  qocItemListessoA back;
  qoMemReader in(record.data(), (int)record.size());
  EXPECT_TRUE(back.readBinary(in));
  // Position 1 shows that reading takes the version byte and nothing after it.
  EXPECT_EQ(in.position, 1);
}

}  // namespace
