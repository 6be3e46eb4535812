/*
 * Tests the tempo mark, which holds an optional word, a number, a beat note with dots and two
 * display switches, and is drawn as a word, a metronome mark or both. The same fields are reached
 * by numbered parameters, by keys, by tempo list entries, by the record and by the property panel.
 * These ways differ in what they accept: parameter 1 replaces a tempo below 1 by 120, while a key
 * or a record stores it unchanged. Expected drawings are built from text sizes measured at run
 * time, since the widths depend on the installed font.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemFont.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTempo.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropTempoText.h"
#include "qocPropText.h"
#include "qocTempoListEntry.h"

namespace {

typedef std::vector<unsigned char> TempoBytes;

// Records texts besides what the shared recorder keeps.
class TempoTextRecorder : public qocDrawRecorder {
 public:
  // The call is noted in the same list as the glyph calls, so the order of texts and glyphs can be
  // compared. The base class still adds the text, which gives the caller the item it expects.
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

// The expected form of a text call, with alignment 1 across and 6 down as the mark uses for its
// word, "M.M." and number.
qocDrawCall tempoText(int x, int y, const std::string& text) {
  return {"text", x, y, 0, 1, 6, 0, 0, text};
}

// The size of a text in the mark's number font, "ＭＳ ゴシック" 12.
qoSize tempoNumberSize(const char* text) {
  // A drawing of its own is used for measuring, so the font of the drawing under test is not
  // changed. The font has to be added before the text is measured.
  imgData measuring;
  measuring.addFont(qoFontSpec("ＭＳ ゴシック", 12, 0, 0, 1), 1.0);
  return measuring.measureText(text);
}

std::unique_ptr<qocItemTempo> tempoFromItemText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemTempo>(dynamic_cast<qocItemTempo*>(factory.createFromText(itemText)));
}

TempoBytes tempoWritten(const qocItemTempo& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

TEST(qocItemTempo, ParametersAndTheirDefaults) {
  qocItemTempo tempo;
  EXPECT_EQ(tempo.typeCode, 8);
  EXPECT_EQ(tempo.param(1), 120);
  // Number 2 is the word and 9 does not exist, so neither has a numeric value: setting 7 answers
  // true and reads back 0.
  struct {
    int number, value, read;
  } cases[] = {{1, 96, 96}, {3, 8, 8}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {2, 7, 0}, {9, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(tempo.setParam(c.number, c.value));
    EXPECT_EQ(tempo.param(c.number), c.read) << c.number;
  }
  // Playback divides by the tempo: none below 1 is kept.
  tempo.setParam(1, 0);
  // The tempo was 96 before this, so 120 shows that a bad value brings back the default and does
  // not keep the previous tempo.
  EXPECT_EQ(tempo.tempo, 120);
  tempo.setParam(1, -5);
  EXPECT_EQ(tempo.tempo, 120);
}

// The fields set here are moved off their defaults before copying, among them startPos, which the
// item shares with other kinds.
TEST(qocItemTempo, CloneCopiesEveryField) {
  qocItemTempo tempo;
  tempo.name = "Allegro";
  tempo.setParam(1, 140);
  tempo.setParam(3, 4);
  tempo.setParam(4, 1);
  tempo.setParam(5, 1);
  tempo.setParam(6, 1);
  tempo.startPos = 9;
  std::unique_ptr<qocItem> copy(tempo.clone());
  qocItemTempo* same = dynamic_cast<qocItemTempo*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_TRUE(same->name == "Allegro");
  EXPECT_EQ(same->tempo, 140);
  EXPECT_EQ(same->base, 4);
  EXPECT_EQ(same->dot, 1);
  EXPECT_EQ(same->dispTempo, 1);
  EXPECT_EQ(same->dispMm, 1);
  EXPECT_EQ(same->startPos, 9);
  EXPECT_TRUE(same->onConductorPart());
  EXPECT_TRUE(same->isTempoMark());
}

TEST(qocItemTempo, WordAloneUnlessTheTempoIsShown) {
  std::unique_ptr<qocItemTempo> mark = tempoFromItemText("tempo\tname=Allegro\ttempo=140");
  ASSERT_NE(mark, nullptr);
  EXPECT_STREQ(mark->name.text(), "Allegro");
  EXPECT_EQ(mark->tempo, 140);
  qocTestMusicFont font;
  TempoTextRecorder drawing;
  // A glyph left over from before: it must be absent from the calls below, because draw starts by
  // emptying the drawing.
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  EXPECT_EQ(mark->draw(drawing, 10, 50, &font), 0);
  // The item text gave a tempo of 140 but did not ask for it to be shown, so the word stands
  // alone.
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{tempoText(10, 50, "Allegro")});
  ASSERT_NE(drawing.currentFont, nullptr);
  EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ Ｐ明朝");
  EXPECT_EQ(drawing.currentFont->font.points, 14);
  EXPECT_EQ(drawing.currentFont->font.weight, 700);
  EXPECT_EQ(drawing.currentFont->font.charSet, 128);
  // The width is taken now, while the word's font is still the current one. The next draw ends
  // with the number font current, and the same call would then give another width.
  int wordWidth = drawing.measureText("Allegro").width;
  ASSERT_GT(wordWidth, 0);

  // Shown: a word sets no beat, so "M.M.", "=" and the number follow the
  // word after a gap of 10.
  mark->setProperty("disp.tempo", "1");
  mark->draw(drawing, 10, 50, &font);
  int x = 10 + wordWidth + 10;
  int mm = tempoNumberSize("M.M.").width;
  int h = tempoNumberSize("140").height;
  // "M.M." starts at x. The equals glyph follows after a gap of 4 and is 8 wide, and another 4
  // lead to the number: 4 + 8 + 4 = 16. The glyph is raised by half the number's height to sit at
  // its middle.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{tempoText(10, 50, "Allegro"), tempoText(x, 50, "M.M."),
                                                     glyphCall(x + mm + 4, 50 - h / 2, 13, 1, 4),
                                                     tempoText(x + mm + 16, 50, "140")}));
  EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ ゴシック");
  EXPECT_EQ(drawing.currentFont->font.points, 12);
  EXPECT_EQ(drawing.currentFont->font.weight, 0);
}

// The test font's glyphs are 8 wide (4 either side of the anchor); ux and
// uy are 4.
TEST(qocItemTempo, DrawsMetronomeMarks) {
  // Needed for the expected positions in the table, where what follows "M.M." moves right by this
  // width.
  int mm = tempoNumberSize("M.M.").width;
  ASSERT_GT(mm, 0);  // texts are measured in the real font
  const struct {
    int base, dot, tempo, dispMm;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // Following the time signature: "M.M." and no note.
      {0, 0, 120, 0, {tempoText(10, 50, "M.M."), glyphCall(14 + mm, 50 - tempoNumberSize("120").height / 2, 13, 1, 4),
                      tempoText(26 + mm, 50, "120")}},
      // A dotted eighth: the note centred, one dot after half a unit.
      {8, 1, 96, 0, {glyphCall(10, 48, 18, 4, 6), glyphCall(16, 48, 14, 1, 6),
                     glyphCall(28, 50 - tempoNumberSize("96").height / 2, 13, 1, 4), tempoText(40, 50, "96")}},
      // Two dots draw one dot glyph.
      {4, 2, 60, 0, {glyphCall(10, 48, 17, 4, 6), glyphCall(16, 48, 14, 1, 6),
                     glyphCall(28, 50 - tempoNumberSize("60").height / 2, 13, 1, 4), tempoText(40, 50, "60")}},
      // "M.M." before a half note moves it right by its left extent.
      {2, 0, 72, 1, {tempoText(10, 50, "M.M."), glyphCall(14 + mm, 48, 16, 4, 6),
                     glyphCall(22 + mm, 50 - tempoNumberSize("72").height / 2, 13, 1, 4),
                     tempoText(34 + mm, 50, "72")}},
      // 32 has no tempo note glyph.
      {32, 0, 80, 0, {glyphCall(14, 50 - tempoNumberSize("80").height / 2, 13, 1, 4), tempoText(26, 50, "80")}},
      // A stored tempo of 0 is drawn as "n".
      {1, 0, 0, 0, {glyphCall(10, 48, 15, 4, 6), glyphCall(18, 50 - tempoNumberSize("n").height / 2, 13, 1, 4),
                    tempoText(30, 50, "n")}},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    qocItemTempo mark;
    mark.base = (signed char)c.base;
    mark.dot = (signed char)c.dot;
    // The tempo goes in by its key because setParam would turn the 0 of the last case into 120.
    // dispTempo is left off: with no word, the number is drawn anyway.
    mark.setProperty("tempo", std::to_string(c.tempo).c_str());
    mark.dispMm = (signed char)c.dispMm;
    TempoTextRecorder drawing;
    mark.draw(drawing, 10, 50, &font);
    // For the dotted eighth, the note centred on 10 ends at 14, the dot starts 2 later at 16 and
    // ends at 24, the equals glyph comes 4 after that at 28, and the number at 28 + 8 + 4 = 40.
    EXPECT_EQ(drawing.calls, c.calls) << c.base << " " << c.dot << " " << c.tempo;
  }
}

// A dot doubles the unit and takes the count from n to 2n + 1. A quarter with one dot is 3
// eighths, with two dots 7 sixteenths. An unset base counts as a quarter, and a negative number of
// dots as none.
TEST(qocItemTempo, BeatUnitDoublesPerDot) {
  const struct {
    int base, dot, unit, count;
  } cases[] = {{4, 0, 4, 1}, {4, 1, 8, 3}, {4, 2, 16, 7}, {8, 1, 16, 3}, {0, 0, 4, 1}, {0, 1, 8, 3},
               {2, -1, 2, 1},
               // A negative stored base reads as an unset one.
               {-4, 0, 4, 1},
               // 127 stored dots stop doubling before the unit overflows.
               {16, 127, 1 << 30, (1 << 27) - 1}};
  // In the 127-dot case the unit goes from 16, which is 2 to the 4th, up to 2 to the 30th, the
  // largest power of two an int holds. That is 26 doublings, so the count ends at 2 to the 27th
  // less 1.
  for (const auto& c : cases) {
    qocItemTempo mark;
    mark.base = (signed char)c.base;
    mark.dot = (signed char)c.dot;
    int unit = 0, count = 0;
    EXPECT_TRUE(mark.beatUnit(unit, count));
    EXPECT_EQ(unit, c.unit) << c.base << " " << c.dot;
    EXPECT_EQ(count, c.count) << c.base << " " << c.dot;
    // A unit that had overflowed would show up as zero or negative.
    EXPECT_GT(unit, 0);
    EXPECT_GT(count, 0);
  }
}

TEST(qocItemTempo, TextsKeysAndTheirLimits) {
  qocItemTempo mark;
  const struct {
    int number;
    const char* text;
    int tempo;
  } texts[] = {{1, "88", 88}, {1, "0", 120}, {1, "fast", 120}, {1, "-3", 120}, {3, "7", 120}};
  for (const auto& t : texts) {
    // Set to 50 before each text, so a fall back to 120 can be told from a tempo that was left
    // alone.
    mark.tempo = 50;
    EXPECT_TRUE(mark.setParamText(t.number, t.text));
    // The tempo column counts for number 1 only. Number 3 takes no text, so there the 50 has to
    // remain.
    EXPECT_EQ(mark.tempo, t.number == 1 ? t.tempo : 50) << t.text;
  }
  mark.setParamText(2, "Vivace");
  EXPECT_STREQ(mark.name.text(), "Vivace");
  mark.setParamText(1, "132");
  EXPECT_STREQ(mark.paramText(1).text(), "132");
  EXPECT_STREQ(mark.paramText(2).text(), "Vivace");
  EXPECT_STREQ(mark.paramText(3).text(), "");

  // Keys store what they get, and the base's keys do not apply.
  EXPECT_TRUE(mark.setProperty("tempo", "0"));
  // Unlike parameter 1, the key does not replace 0 by 120, so a tempo of 0 is a state that drawing
  // must cope with.
  EXPECT_EQ(mark.tempo, 0);
  EXPECT_TRUE(mark.setProperty("ix", "5"));
  EXPECT_TRUE(mark.setProperty("align", "left"));
  // Both calls above answered true, yet position and alignment keep their values: an answer of
  // true does not mean that a key was used.
  EXPECT_EQ(mark.startPos, 0);
  EXPECT_EQ(mark.align, 4);
  const char* keys[6][2] = {{"name", "Lento"}, {"tempo", "40"}, {"base", "8"},
                            {"dot", "1"},      {"disp.tempo", "1"}, {"disp.mm", "1"}};
  for (const auto& k : keys) {
    mark.setProperty(k[0], k[1]);
    // These six keys can be read back as the text that was given, unlike "align" and "ix" below.
    EXPECT_STREQ(mark.getProperty(k[0]).text(), k[1]) << k[0];
  }
  // The "base" key and parameter 3 are two ways to the same field.
  EXPECT_EQ(mark.param(3), 8);
  EXPECT_STREQ(mark.getProperty("align").text(), "");
  EXPECT_STREQ(mark.getProperty("ix").text(), "");
}

// The mark fits the free formats only as a plain quarter with a number. Each later row changes one
// thing, and a word, another base, a dot or "M.M." is enough to rule it out.
TEST(qocItemTempo, PlacementAndFreeFormats) {
  const struct {
    const char* name;
    int base, dot, dispMm;
    bool incompatible;
  } cases[] = {{"", 4, 0, 0, false}, {"Allegro", 4, 0, 0, true}, {"", 0, 0, 0, true},
               {"", 8, 0, 0, true},  {"", 4, 1, 0, true},        {"", 4, 0, 1, true}};
  for (const auto& c : cases) {
    qocItemTempo mark;
    mark.name = c.name;
    mark.base = (signed char)c.base;
    mark.dot = (signed char)c.dot;
    mark.dispMm = (signed char)c.dispMm;
    EXPECT_EQ(mark.isFreeIncompatible(), c.incompatible) << c.name << " " << c.base << c.dot << c.dispMm;
    // A mark with a word is placed in group 9, one without a word in group 12.
    EXPECT_EQ(mark.placementGroup(), c.name[0] ? 9 : 12);
  }
}

TEST(qocItemTempo, TempoListEntries) {
  qocTempoListEntry word;
  word.tempo = 168;
  word.name = "Presto";
  qocTempoListEntry plain;
  plain.tempo = 100;
  // Entries are held by pointer, so word and plain have to outlive the table. An entry with a word
  // clears the beat note (8 becomes 0). One without needs a note: an unset base becomes 4, while
  // an existing 8 is kept.
  const struct {
    const qocTempoListEntry* entry;
    int baseBefore, baseAfter;
  } cases[] = {{&word, 8, 0}, {&plain, 0, 4}, {&plain, 8, 8}};
  for (const auto& c : cases) {
    qocItemTempo mark;
    mark.base = (signed char)c.baseBefore;
    EXPECT_TRUE(mark.setFromTempoEntry(*c.entry));
    EXPECT_EQ(mark.tempo, c.entry->tempo);
    EXPECT_TRUE(mark.name == c.entry->name);
    EXPECT_EQ(mark.base, c.baseAfter);
    // Taking an entry back from the mark must return the same tempo and word, so a round through
    // the list loses neither.
    qocTempoListEntry back;
    EXPECT_TRUE(mark.getTempoEntry(back));
    EXPECT_EQ(back.tempo, c.entry->tempo);
    EXPECT_TRUE(back.name == c.entry->name);
  }
}

TEST(qocItemTempo, RecordRoundTripsByteForByte) {
  qocItemTempo mark;
  mark.name = "Ab";
  mark.base = 8;
  mark.dot = 1;
  // Written straight to the field, since parameter 1 would turn -5 into 120. The record has to
  // carry the sign.
  mark.tempo = -5;
  mark.dispTempo = 1;
  mark.dispMm = 1;
  TempoBytes bytes = tempoWritten(mark);
  // Version 0, length 2, the word, base, dot, the tempo in two bytes, then the switches for tempo
  // and "M.M.". The tempo is low byte first: -5 is 0xFFFB, stored as 0xFB, 0xFF.
  EXPECT_EQ(bytes, (TempoBytes{0, 2, 'A', 'b', 8, 1, 0xFB, 0xFF, 1, 1}));
  qocItemTempo read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_STREQ(read.name.text(), "Ab");
  EXPECT_EQ(read.base, 8);
  EXPECT_EQ(read.dot, 1);
  EXPECT_EQ(read.tempo, -5);
  EXPECT_EQ(read.dispTempo, 1);
  EXPECT_EQ(read.dispMm, 1);
}

// The length has one byte, so 300 letters are cut to 255. The tempo has a signed 16-bit field, in
// which 40000 would wrap to -25536.
TEST(qocItemTempo, RecordKeepsWhatItsFieldsCanHold) {
  qocItemTempo mark;
  mark.name = std::string(300, 'x').c_str();
  // A tempo beyond 16 bits is stored at the largest one, not wrapped.
  mark.tempo = 40000;
  TempoBytes bytes = tempoWritten(mark);
  // The six bytes after the word are base, dot, two for the tempo and the two switches.
  ASSERT_EQ(bytes.size(), 1u + 1u + 255u + 6u);
  EXPECT_EQ(bytes[1], 255);
  qocItemTempo read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(read.readBinary(in));
  EXPECT_EQ(read.name.length(), 255);
  EXPECT_EQ(read.tempo, 32767);
}

TEST(qocItemTempo, CutRecordIsRefused) {
  qocItemTempo mark;
  mark.name = "Largo";
  TempoBytes bytes = tempoWritten(mark);
  // Takes away the last switch, so the word and the tempo are still complete in the record.
  bytes.pop_back();
  qoTraceCapture log;
  qocItemTempo read;
  // Differs from both the default 120 and the stored tempo, so it shows that the refused read left
  // the mark alone.
  read.tempo = 77;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_FALSE(read.readBinary(in));
  EXPECT_EQ(read.tempo, 77);
  EXPECT_EQ(read.name.length(), 0);
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages()[0], "E:qocItemTempo:2");
}

TEST(qocItemTempo, PropertyRows) {
  qocItemTempo mark;
  qoPtrList<int> grouped;
  qoPtrList<int> shown;
  mark.listGroupedProperties(grouped);
  mark.listProperties(shown);
  ASSERT_EQ(grouped.count(), 6);
  ASSERT_EQ(shown.count(), 6);
  // Both lists give the numbers 1 to 6 in order, and the six rows share group 1.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(grouped.get(i), i + 1);
    EXPECT_EQ(shown.get(i), i + 1);
    EXPECT_EQ(mark.propertyGroup(i + 1), 1);
  }
  EXPECT_EQ(mark.propertyGroup(7), 0);

  qocItemParamList panel;
  int nextId = 100;
  // The panel now holds the fields in row order, so row n is found at index n - 1.
  mark.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 6);
  qocPropTempoText* tempo = dynamic_cast<qocPropTempoText*>(panel.fields.get(0));
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(tempo->number, 1);
  qocPropText* word = dynamic_cast<qocPropText*>(panel.fields.get(1));
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->number, 2);
  qocPropChoice* beat = dynamic_cast<qocPropChoice*>(panel.fields.get(2));
  ASSERT_NE(beat, nullptr);
  ASSERT_EQ(beat->cell->entryCount(), 6);
  // Values and labels go by the same index. The 0 stands for following the time signature, and the
  // choice ends at 16.
  const char* values[6] = {"0", "1", "2", "4", "8", "16"};
  const char* labels[6] = {"拍子に従う", "全音符", "２分音符", "４分音符", "８分音符", "１６分音符"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(beat->cell->values.get(i), values[i]);
    EXPECT_EQ(beat->cell->labels.get(i), labels[i]);
  }
  const struct {
    const char* label;
    int width;
  } checks[3] = {{"単位音符に付点を付ける", 140}, {"ﾃﾝﾎﾟを表示", 80}, {"M.M.を表示", 80}};
  // The check rows are numbers 4 to 6 and sit at indexes 3 to 5 of the panel, hence 3 + i and 4 +
  // i.
  for (int i = 0; i < 3; ++i) {
    qocPropCheck* check = dynamic_cast<qocPropCheck*>(panel.fields.get(3 + i));
    ASSERT_NE(check, nullptr) << i;
    EXPECT_EQ(check->number, 4 + i);
    EXPECT_STREQ(check->cell->text().text(), checks[i].label);
    EXPECT_EQ(check->cell->x, 50);
    EXPECT_EQ(check->cell->width, checks[i].width);
  }
  std::vector<std::string> rowLabels;
  for (int i = 0; i < panel.cells.count(); ++i) {
    // Cells of kind 3 hold the row labels. Three are expected for six rows, since the check rows
    // carry their text in the check itself.
    if (panel.cells.get(i)->kind == 3) rowLabels.push_back(panel.cells.get(i)->text().text());
  }
  EXPECT_EQ(rowLabels, (std::vector<std::string>{"ﾃﾝﾎﾟ", "速度標語", "単位音符"}));

  // The rows write through the parameters.
  panel.loadAll();
  EXPECT_EQ(tempo->cell->text(), "120");
  tempo->cell->enterText("0");
  // The test reports the change itself: the cell gets its text, then onCellChanged hands it to the
  // mark. A 0 typed here ends as 120, the same as through parameter 1.
  tempo->onCellChanged(tempo->cellId);
  EXPECT_EQ(mark.tempo, 120);
  word->cell->enterText("Grave");
  word->onCellChanged(word->cellId);
  EXPECT_STREQ(mark.name.text(), "Grave");
  // Entries count from 0, so 4 picks the value "8", the eighth note.
  beat->cell->pick(4);
  beat->onCellChanged(beat->cellId);
  EXPECT_EQ(mark.base, 8);

  // Numbers on either side of 1 to 6 give no field.
  for (int number : {0, 7, -1}) EXPECT_EQ(mark.makePropertyField(panel, nextId, number), nullptr) << number;
}

}  // namespace
