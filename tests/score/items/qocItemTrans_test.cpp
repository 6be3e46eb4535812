/*
 * Checks a transposition mark that holds a semitone count and a display mode, and draws them as
 * one line of text. The tests follow the two values from text keys, parameters or a three-byte
 * record to the label, the saved bytes and the property rows. Setters clamp the semitones to
 * -96..96, whereas reading accepts the whole signed byte, so a loaded mark can hold what no setter
 * would store.
 */
#include "qocItemTrans.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemFont.h"
#include "imgItemText.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropSlider.h"

namespace {

// Null when the factory makes another type; the caller owns the result.
std::unique_ptr<qocItemTrans> transFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemTrans>(dynamic_cast<qocItemTrans*>(factory.createFromText(itemText)));
}

std::vector<unsigned char> transWritten(const qocItemTrans& mark) {
  qoByteBuffer out;
  EXPECT_TRUE(mark.writeBinary(out));
  return byteBufferContent(out);
}

// Hands back the reader's verdict instead of asserting, so that a test can also expect a refusal.
bool transRead(qocItemTrans& mark, const std::vector<unsigned char>& record) {
  qoMemReader in(record.data(), (int)record.size());
  return mark.readBinary(in);
}

// Logs each text with its position and alignment, then passes the call on to the base so that the
// caller still gets the text item the base returns.
class TransTextRecorder : public qocDrawRecorder {
 public:
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

TEST(qocItemTrans, NewMarkAndFamilyAnswers) {
  qocItemTrans mark;
  EXPECT_EQ(mark.typeCode, 22);
  EXPECT_EQ(mark.semitones, 0);
  EXPECT_EQ(mark.display, 0);
  EXPECT_EQ(mark.align, 1);
  EXPECT_TRUE(mark.isFreeIncompatible());
  EXPECT_TRUE(mark.onConductorPart());
  EXPECT_EQ(mark.paramSwitchKind(1), 0);
  EXPECT_EQ(mark.paramSwitchKind(2), 1);
  EXPECT_EQ(mark.paramSwitch(1), 1);
}

// "TRANS" and the semitones: within the octave and the octave count, or the
// plain value, two digits either way.
TEST(qocItemTrans, LabelByDisplay) {
  // Display 0 splits off whole octaves: -14 is one octave and 2 semitones, "-02 '1", and 96 is
  // "+00 '8". The octave part is left out below 12. Display 1 prints the plain number, where -7
  // stays "-7" without a leading zero. Zero takes a plus sign, and an unknown display leaves only
  // the word.
  const struct {
    int semitones, display;
    const char* label;
  } cases[] = {
      {-14, 0, "TRANS = -02 '1"}, {-14, 1, "TRANS = -14"}, {0, 0, "TRANS = +00"},
      {0, 1, "TRANS = +00"},      {12, 0, "TRANS = +00 '1"}, {12, 1, "TRANS = +12"},
      {-7, 0, "TRANS = -07"},     {-7, 1, "TRANS = -7"},    {96, 0, "TRANS = +00 '8"},
      {5, 2, "TRANS"},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    qocItemTrans mark;
    mark.semitones = (signed char)c.semitones;
    mark.display = (unsigned char)c.display;
    TransTextRecorder drawing;
    // This glyph has to be gone after draw, since the expected list holds the text alone.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(mark.draw(drawing, 20, 40, &font), 0);
    EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{{"text", 20, 40, 0, 1, 4, 0, 0, c.label}}))
        << c.semitones << " " << c.display;
    // The pointer is checked before the lines below look into it.
    ASSERT_NE(drawing.currentFont, nullptr);
    EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(drawing.currentFont->font.points, 8);
    EXPECT_EQ(drawing.currentFont->font.weight, 0);
    EXPECT_EQ(drawing.currentFont->font.italic, 0);
    EXPECT_EQ(drawing.currentFont->font.charSet, 128);
  }
}

// A signed byte held +200 as -56: every setter keeps the row's -96..96.
TEST(qocItemTrans, SettersKeepTheSemitonesWithinTheRowsRange) {
  const struct {
    const char* itemText;
    int semitones, display;
  } cases[] = {
      {"trans\ttrans=+7", 7, 0},         {"trans\ttrans=-12\tdisp=value", -12, 1},
      {"trans\ttrans=+200", 96, 0},      {"trans\ttrans=-200", -96, 0},
      {"trans\ttrans=300\tdisp=x", 96, 0}, {"trans\ttrans=+0\tdisp=value\tdisp=normal", 0, 0},
  };
  // Clamping comes before the value is narrowed to its byte, so +200 ends at 96. When a key is
  // given twice, the later one wins, as the last case shows with "disp".
  for (const auto& c : cases) {
    std::unique_ptr<qocItemTrans> mark = transFrom(c.itemText);
    ASSERT_NE(mark, nullptr) << c.itemText;
    EXPECT_EQ(mark->semitones, c.semitones) << c.itemText;
    EXPECT_EQ(mark->display, c.display) << c.itemText;
  }
  qocItemTrans mark;
  // 127 fits the byte and still becomes 96: the row's range decides.
  mark.setParam(1, 127);
  EXPECT_EQ(mark.param(1), 96);
  mark.setParam(1, -97);
  EXPECT_EQ(mark.param(1), -96);
  mark.setParam(2, 1);
  EXPECT_EQ(mark.param(2), 1);
  EXPECT_EQ(mark.param(3), 0);

  // The clamped value reads back as clamped.
  std::unique_ptr<qocItemTrans> high = transFrom("trans\ttrans=+200");
  qocItemTrans back;
  ASSERT_TRUE(transRead(back, transWritten(*high)));
  EXPECT_EQ(back.semitones, 96);
}

TEST(qocItemTrans, KeysReadBackAndOtherKeysGoToTheBase) {
  std::unique_ptr<qocItemTrans> mark = transFrom("trans\ttrans=-5\tdisp=value\tix=12\talign=right");
  EXPECT_EQ(mark->getProperty("trans"), "-5");
  EXPECT_EQ(mark->getProperty("disp"), "value");
  EXPECT_EQ(mark->startPos, 12);
  EXPECT_EQ(mark->getProperty("align"), "right");
  mark->setProperty("disp", "normal");
  EXPECT_EQ(mark->getProperty("disp"), "normal");
  // A display without a key word reads as empty text, not as one of the two known words.
  mark->display = 7;
  EXPECT_EQ(mark->getProperty("disp"), "");
}

// Reading keeps what was stored, even outside the row's range; the display
// passes the one-only translation.
TEST(qocItemTrans, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemTrans> mark = transFrom("trans\ttrans=-14\tdisp=value");
  const std::vector<unsigned char> record = {0, 0xF2, 1};
  // The helper supplies the buffers, so the writer is passed as a function. The bytes are a
  // leading 0, the semitones as two's complement (-14 is 0xF2) and the display.
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return mark->writeBinary(out); }, record);
  qocItemTrans back;
  ASSERT_TRUE(transRead(back, record));
  EXPECT_EQ(back.semitones, -14);
  EXPECT_EQ(back.display, 1);
  EXPECT_EQ(transWritten(back), record);

  // 0x7F stays 127 although setters stop at 96. A stored display of 5 becomes 0, since only 1 is
  // taken as 1; the writer does the same with 4 below.
  ASSERT_TRUE(transRead(back, {0, 0x7F, 5}));
  EXPECT_EQ(back.semitones, 127);
  EXPECT_EQ(back.display, 0);
  back.display = 4;
  EXPECT_EQ(transWritten(back), (std::vector<unsigned char>{0, 0x7F, 0}));

  std::unique_ptr<qocItem> copy(mark->clone());
  qocItemTrans* same = dynamic_cast<qocItemTrans*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(transWritten(*same), record);

  // The capture has to exist before the read that logs. The record lacks its display byte, and the
  // 3 it does hold must not reach the mark, whose semitones stay 127.
  qoTraceCapture log;
  EXPECT_FALSE(transRead(back, {0, 3}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemTrans:2"});
  EXPECT_EQ(back.semitones, 127);
}

TEST(qocItemTrans, RowsAreTheSemitonesSliderAndTheDisplayChoice) {
  qocItemTrans mark;
  qocItemParamList panel;
  int nextId = 100;
  mark.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 2);
  qocPropSlider* slider = dynamic_cast<qocPropSlider*>(panel.fields.get(0));
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(slider->box, nullptr);
  // The slider ends where the setters clamp, so no position on it is altered when stored.
  EXPECT_EQ(slider->box->minimum, -96);
  EXPECT_EQ(slider->box->maximum, 96);
  qocPropChoice* display = dynamic_cast<qocPropChoice*>(panel.fields.get(1));
  ASSERT_NE(display, nullptr);
  ASSERT_EQ(display->cell->entryCount(), 2);
  EXPECT_EQ(display->cell->values.get(0), "0");
  EXPECT_EQ(display->cell->labels.get(0), "標準");
  EXPECT_EQ(display->cell->values.get(1), "1");
  EXPECT_EQ(display->cell->labels.get(1), "値");
  // Labels are separate cells of the panel, so they are looked up by text and their position does
  // not matter.
  for (const char* label : {"半音数(±)", "表示方法"}) {
    bool shown = false;
    for (int i = 0; i < panel.cells.count(); ++i)
      if (panel.cells.get(i)->text() == label) shown = true;
    EXPECT_TRUE(shown) << label;
  }
  EXPECT_EQ(mark.makePropertyField(panel, nextId, 3), nullptr);
  EXPECT_EQ(mark.propertyGroup(1), 1);
  EXPECT_EQ(mark.propertyGroup(2), 1);
  EXPECT_EQ(mark.propertyGroup(3), 0);
}

}  // namespace
