/*
 * Exercises the tempo text mark, which has a text, a switch and a tempo change, through item text,
 * numbered parameters, its binary record, its drawing and its property rows. Values set by key or
 * parameter are held to -100 to 100, while a record is read as it stands, and the tests cover both
 * sides of that difference. Small helpers make a mark from text, return its record as bytes and
 * reduce a drawing to glyph numbers and positions. The refusal test also captures the trace,
 * because a refused record has to report itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTempoA.h"
#include "qocPropSlider.h"
#include "qocPropText.h"

namespace {

typedef std::vector<unsigned char> TempoABytes;

std::unique_ptr<qocItemTempoA> tempoAMade(const char* text) {
  qocItemFactory factory;
  qocItem* item = factory.createFromText(text);
  qocItemTempoA* mark = dynamic_cast<qocItemTempoA*>(item);
  // When the item is of another class the cast gives null and nobody else would own the item, so
  // it is deleted here. A null item is harmless to delete.
  if (!mark) delete item;
  return std::unique_ptr<qocItemTempoA>(mark);
}

TempoABytes tempoAWritten(const qocItemTempoA& mark) {
  qoByteBuffer out;
  EXPECT_TRUE(mark.writeBinary(out));
  return byteBufferContent(out);
}

// Glyph number and left cell edge of every glyph in the drawing.
std::vector<std::pair<int, int>> tempoAGlyphs(const imgData& drawing) {
  std::vector<std::pair<int, int>> glyphs;
  for (int i = 0; i < drawing.items.count(); ++i) {
    imgItemGlyph* glyph = dynamic_cast<imgItemGlyph*>(drawing.items.get(i));
    // cellLeft is counted leftwards from x, so it is subtracted to reach the cell's left edge.
    // Items that are not glyphs are passed over.
    if (glyph) glyphs.push_back({glyph->glyph->glyphIndex, glyph->x - glyph->cellLeft});
  }
  return glyphs;
}

TEST(qocItemTempoA, DefaultsAndAnswers) {
  qocItemTempoA mark;
  EXPECT_EQ(mark.typeCode, 9);
  EXPECT_STREQ(mark.text.text(), "");
  EXPECT_EQ(mark.enabled, 1);
  EXPECT_EQ(mark.tempoChange, 0);
  EXPECT_EQ(mark.placementGroup(), 9);
  EXPECT_TRUE(mark.isTempoMark());
  EXPECT_TRUE(mark.isFreeIncompatible());
  EXPECT_TRUE(mark.onConductorPart());
  EXPECT_FALSE(mark.isSpan());
}

// Number 1 is the text and number 2 the change with its switch. Both the keys and the numbers
// write the same fields, which is why the test mixes the two ways.
TEST(qocItemTempoA, KeysAndParameters) {
  // The bare word gives "tempo".
  std::unique_ptr<qocItemTempoA> bare = tempoAMade("tempo.a\ttext");
  ASSERT_NE(bare, nullptr);
  EXPECT_STREQ(bare->text.text(), "tempo");
  // The palette's mark.
  std::unique_ptr<qocItemTempoA> palette = tempoAMade("tempo.a\ttext=a tempo\ttempo=0");
  ASSERT_NE(palette, nullptr);
  EXPECT_STREQ(palette->getProperty("text").text(), "a tempo");
  EXPECT_EQ(palette->tempoChange, 0);

  // "tempo" stores the change but reads back as the base answers.
  std::unique_ptr<qocItemTempoA> slower = tempoAMade("tempo.a\ttempo=-20\tix=6\talign=right");
  ASSERT_NE(slower, nullptr);
  // The change can be read from the field or as parameter 2; getProperty("tempo") gives the empty
  // text even though the key was accepted.
  EXPECT_EQ(slower->tempoChange, -20);
  EXPECT_EQ(slower->param(2), -20);
  EXPECT_STREQ(slower->getProperty("tempo").text(), "");
  EXPECT_STREQ(slower->getProperty("align").text(), "right");
  EXPECT_EQ(slower->startPos, 6);

  // The change keeps to the row's range, through the key and the
  // parameter alike: 40000 would not survive its 16-bit record.
  const struct {
    // As a signed 16-bit number 40000 would come back as -25536, a slower tempo instead of a
    // faster one. Held to the range it is stored as 100.
    int value, kept;
  } changes[] = {{40000, 100}, {101, 100}, {100, 100}, {-100, -100}, {-101, -100}, {-40000, -100}, {37, 37}};
  for (const auto& c : changes) {
    qocItemTempoA mark;
    mark.setProperty("tempo", std::to_string(c.value).c_str());
    EXPECT_EQ(mark.tempoChange, c.kept) << c.value;
    mark.setParam(2, c.value);
    EXPECT_EQ(mark.param(2), c.kept) << c.value;
  }

  qocItemTempoA mark;
  // Switched off here so that the loop below, which sets the switches of other numbers to 1, would
  // show if it reached this one.
  EXPECT_TRUE(mark.setParamSwitch(2, 0));
  EXPECT_EQ(mark.paramSwitch(2), 0);
  EXPECT_TRUE(mark.setParamText(1, "rit"));
  EXPECT_STREQ(mark.paramText(1).text(), "rit");
  // Other numbers set nothing and read 0 or the empty text.
  for (int number : {0, 1, 3}) {
    EXPECT_TRUE(mark.setParam(number, 9));
    EXPECT_TRUE(mark.setParamSwitch(number, 1));
    EXPECT_EQ(mark.param(number), 0) << number;
    EXPECT_EQ(mark.paramSwitch(number), 0) << number;
  }
  EXPECT_TRUE(mark.setParamText(2, "x"));
  EXPECT_STREQ(mark.paramText(2).text(), "");
  // The getters of unknown numbers read 0 in any case, so the fields are checked directly for
  // stray writes.
  EXPECT_EQ(mark.enabled, 0);
  EXPECT_EQ(mark.tempoChange, 0);
  EXPECT_STREQ(mark.text.text(), "rit");

  // With this the text, switch and change all differ from a new mark's, so a field that clone
  // leaves out would be noticed.
  mark.tempoChange = -5;
  std::unique_ptr<qocItem> copied(mark.clone());
  qocItemTempoA* copy = dynamic_cast<qocItemTempoA*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->text.text(), "rit");
  EXPECT_EQ(copy->enabled, 0);
  EXPECT_EQ(copy->tempoChange, -5);
}

TEST(qocItemTempoA, RecordRoundTripsByteForByte) {
  qocItemTempoA mark;
  mark.text = "a";
  mark.setParam(2, -20);
  // Version 0, text length 1, the letter, the switch, then the change in two bytes, low byte
  // first: -20 is 0xFFEC, stored as 0xEC, 0xFF.
  const TempoABytes bytes = {0, 1, 'a', 1, 0xEC, 0xFF};
  EXPECT_EQ(tempoAWritten(mark), bytes);
  // The writer is passed as a function because the helper supplies the buffers it writes to.
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return mark.writeBinary(out); }, bytes);
  qocItemTempoA read;
  // A new mark is already switched on, so it is turned off first; the 1 found afterwards must come
  // from the record.
  read.enabled = 0;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_STREQ(read.text.text(), "a");
  EXPECT_EQ(read.enabled, 1);
  EXPECT_EQ(read.tempoChange, -20);
  EXPECT_EQ(tempoAWritten(read), bytes);

  // A stored change outside the row's range is read as it stands.
  const TempoABytes wide = {3, 0, 0, 0xE8, 0x03};
  // The bytes above are version 3, an empty text, switch off and 0x03E8, which is 1000. Reading
  // neither checks the version nor applies the limit of 100.
  qocItemTempoA readWide;
  qoMemReader inWide(wide.data(), (int)wide.size());
  EXPECT_TRUE(readWide.readBinary(inWide));
  EXPECT_EQ(readWide.tempoChange, 1000);
  EXPECT_EQ(readWide.enabled, 0);

  // A text of 300 bytes keeps its first 255.
  qocItemTempoA longer;
  // The length is stored in a single byte, so 255 is the longest text a record can hold.
  longer.text = std::string(300, 'x').c_str();
  TempoABytes cut = tempoAWritten(longer);
  // Version, length, 255 letters, the switch and two bytes of change make 260 bytes.
  ASSERT_EQ(cut.size(), 1u + 1u + 255u + 1u + 2u);
  EXPECT_EQ(cut[1], 255);
  qocItemTempoA readCut;
  qoMemReader inCut(cut.data(), (int)cut.size());
  EXPECT_TRUE(readCut.readBinary(inCut));
  EXPECT_EQ(readCut.text.length(), 255);

  // A record that ends early changes nothing.
  TempoABytes shortRecord(bytes.begin(), bytes.end() - 1);
  // The capture has to exist before the read so that the message of the refused record is caught.
  qoTraceCapture log;
  qocItemTempoA kept;
  qoMemReader inShort(shortRecord.data(), (int)shortRecord.size());
  // Text and switch are complete in this record and only the high byte of the change is absent,
  // yet the mark must keep its empty text: fields are stored after the whole record has been read.
  EXPECT_FALSE(kept.readBinary(inShort));
  EXPECT_STREQ(kept.text.text(), "");
  EXPECT_EQ(kept.enabled, 1);
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(log.messages()[0], "E:qocItemTempoA:2");
}

// Letters from glyph 94, a blank two units, each cell after the one
// before from x; the cell bottoms at y.
TEST(qocItemTempoA, DrawsItsTextInMusicFontLetters) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  qocItemTempoA mark;
  mark.text = "a tempo 2";
  EXPECT_EQ(mark.draw(drawing, 10, 20, &font), 0);
  // Letters are 8 wide and a blank is 2 x 4 = 8, so "a" at 10 ends at 18 and the blank puts "t" at
  // 26. The glyph is 94 plus the letter's place in the alphabet from 0: "t" is 94 + 19 = 113. The
  // second blank runs from 66 to 74, where the digit stands.
  const std::vector<std::pair<int, int>> expected = {
      {94, 10}, {113, 26}, {98, 34}, {106, 42}, {109, 50}, {108, 58}, {152, 74}};
  EXPECT_EQ(tempoAGlyphs(drawing), expected);
  for (int i = 0; i < drawing.items.count(); ++i) {
    imgItemGlyph* glyph = dynamic_cast<imgItemGlyph*>(drawing.items.get(i));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->y + glyph->cellBottom, 20);
  }
  mark.text = "";
  mark.draw(drawing, 0, 0, &font);
  // The seven glyphs of the first drawing are gone too, so draw empties the drawing even when it
  // has nothing to add.
  EXPECT_EQ(drawing.items.count(), 0);
}

// The plain list shows the text alone, while the grouped list adds the change. An unknown number
// has group 0 and gets no field.
TEST(qocItemTempoA, PropertyRows) {
  qocItemTempoA mark;
  qoPtrList<int> shown, grouped;
  mark.listProperties(shown);
  mark.listGroupedProperties(grouped);
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.get(0), 1);
  ASSERT_EQ(grouped.count(), 2);
  EXPECT_EQ(grouped.get(1), 2);
  const int groups[] = {0, 1, 14, 0};
  for (int number = 0; number <= 3; ++number) EXPECT_EQ(mark.propertyGroup(number), groups[number]) << number;

  qocItemParamList panel;
  int nextId = 1;
  std::unique_ptr<qocPropField> text(mark.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> change(mark.makePropertyField(panel, nextId, 2));
  EXPECT_NE(dynamic_cast<qocPropText*>(text.get()), nullptr);
  qocPropSlider* slider = dynamic_cast<qocPropSlider*>(change.get());
  ASSERT_NE(slider, nullptr);
  // The same limits that the key and the parameter clamp to; the row and the clamp have to be
  // changed together.
  EXPECT_EQ(slider->box->minimum, -100);
  EXPECT_EQ(slider->box->maximum, 100);
  EXPECT_EQ(slider->check->text(), "ﾃﾝﾎﾟ変化");
  EXPECT_EQ(mark.makePropertyField(panel, nextId, 3), nullptr);
}

}  // namespace
