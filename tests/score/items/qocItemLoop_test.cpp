/*
 * Checks the loop control, which names a pattern and a track group, or stops playing, and shows
 * what it does in a one-line label. Items are made from item text, so the key handling is
 * exercised along with the label, the parameters, the property rows and the byte record. The play
 * flag decides more than the label: a stop also shrinks the property panel to its text row.
 */
#include "qocItemLoop.h"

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
#include "qocPropText.h"

namespace {

// The pointer is null when the words make another item or none. The caller owns the item.
std::unique_ptr<qocItemLoop> loopFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemLoop>(dynamic_cast<qocItemLoop*>(factory.createFromText(itemText)));
}

std::vector<unsigned char> loopWritten(const qocItemLoop& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

class LoopTextRecorder : public qocDrawRecorder {
 public:
  // The text is noted here because the shared recorder does not list texts. The base still makes
  // the item that is returned.
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

TEST(qocItemLoop, NewControlPlaysWithItsSwitchOn) {
  std::unique_ptr<qocItemLoop> loop = loopFrom("loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->typeCode, 44);
  EXPECT_EQ(loop->loopSwitch, 1);
  EXPECT_EQ(loop->play, 1);
  EXPECT_EQ(loop->text.length(), 0);
  EXPECT_TRUE(loop->isFreeIncompatible());
  EXPECT_FALSE(loop->onConductorPart());
}

// "SQ:" and the free text; without one the pattern and its track group, or
// "STOP".
TEST(qocItemLoop, LabelForPatternStopAndText) {
  // Free text wins over everything else, even a stop, and a stop wins over the pattern and its
  // group. In the last case the second, empty text key clears "Intro", so the pattern B is shown
  // again.
  const struct {
    const char* itemText;
    const char* label;
  } cases[] = {
      {"loop\tloop=A\ttr=drums", "SQ:A drums"},
      {"loop\tloop=A", "SQ:A"},
      {"loop\tloop=A\ttr=drums\tplay=0", "SQ:STOP"},
      {"loop\ttext=Intro\tplay=0", "SQ:Intro"},
      {"loop\ttext=Intro\tloop=A\ttr=drums", "SQ:Intro"},
      {"loop\ttext=Intro\ttext=\tloop=B", "SQ:B"},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemLoop> loop = loopFrom(c.itemText);
    LoopTextRecorder drawing;
    // This glyph is put in before drawing so that the comparison below, which expects the text
    // alone, shows that draw starts the recorder afresh.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(loop->draw(drawing, 15, 25, &font), 0);
    EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{{"text", 15, 25, 0, 1, 4, 0, 0, c.label}})) << c.itemText;
    ASSERT_NE(drawing.currentFont, nullptr);
    EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(drawing.currentFont->font.points, 8);
    EXPECT_EQ(drawing.currentFont->font.charSet, 128);
  }
}

TEST(qocItemLoop, KeysParametersAndRows) {
  std::unique_ptr<qocItemLoop> loop = loopFrom("loop\tloop=A\ttr=drums\ttext=go\tsw=0\tix=4");
  EXPECT_EQ(loop->getProperty("loop"), "A");
  EXPECT_EQ(loop->getProperty("tr"), "drums");
  EXPECT_EQ(loop->getProperty("text"), "go");
  // The switch and the play flag can be set by key but are read back as empty, so their fields and
  // parameters are checked instead.
  EXPECT_EQ(loop->getProperty("sw"), "");
  EXPECT_EQ(loop->getProperty("play"), "");
  EXPECT_EQ(loop->loopSwitch, 0);
  EXPECT_EQ(loop->startPos, 4);
  // Number 2 means different things by call: as a switch it is the loop switch, as a text it is
  // the pattern.
  EXPECT_EQ(loop->paramSwitch(2), 0);
  EXPECT_TRUE(loop->setParamSwitch(2, 1));
  EXPECT_EQ(loop->loopSwitch, 1);
  EXPECT_EQ(loop->paramText(1), "go");
  EXPECT_EQ(loop->paramText(2), "A");
  EXPECT_EQ(loop->paramText(3), "drums");
  EXPECT_EQ(loop->paramText(4), "");
  EXPECT_TRUE(loop->setParamText(2, "B"));
  EXPECT_TRUE(loop->setParamText(3, ""));
  EXPECT_EQ(loop->loopPattern, "B");
  EXPECT_EQ(loop->trackGroup, "");

  qocItemParamList panel;
  int nextId = 100;
  loop->buildPropertyFields(panel, nextId);
  // buildPropertyFields puts its fields into the panel, unlike makePropertyField, which hands a
  // single one to its caller.
  ASSERT_EQ(panel.fields.count(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_NE(dynamic_cast<qocPropText*>(panel.fields.get(r)), nullptr) << r;
  for (const char* label : {"ﾃｷｽﾄ", "ﾙｰﾌﾟﾊﾟﾀｰﾝ", "ﾄﾗｯｸｸﾞﾙｰﾌﾟ"}) {
    bool shown = false;
    // The cells are searched by text, so the captions may stand anywhere in the panel.
    for (int i = 0; i < panel.cells.count(); ++i)
      if (panel.cells.get(i)->text() == label) shown = true;
    EXPECT_TRUE(shown) << label;
  }
  for (int number = 1; number <= 3; ++number) EXPECT_EQ(loop->propertyGroup(number), 1);
  EXPECT_EQ(loop->propertyGroup(4), 0);
  EXPECT_EQ(loop->makePropertyField(panel, nextId, 4), nullptr);

  // A stop offers only the text row.
  loop->setProperty("play", "0");
  qoPtrList<int> grouped, shown;
  loop->listGroupedProperties(grouped);
  loop->listProperties(shown);
  ASSERT_EQ(grouped.count(), 1);
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.get(0), 1);
  qocItemParamList stopPanel;
  // The id counter was moved on by the first panel, so it is set back before a second panel is
  // built.
  nextId = 100;
  loop->buildPropertyFields(stopPanel, nextId);
  EXPECT_EQ(stopPanel.fields.count(), 1);
}

TEST(qocItemLoop, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemLoop> loop = loopFrom("loop\ttext=X\tloop=AB\ttr=dr\tsw=0\tplay=0");
  // In order: version 0, the label with its length, the switch, the pattern and the group with
  // their lengths, and the play flag. Each text is a length byte followed by its letters, so "AB"
  // is 2, 'A', 'B'.
  const std::vector<unsigned char> record = {0, 1, 'X', 0, 2, 'A', 'B', 2, 'd', 'r', 0};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return loop->writeBinary(out); }, record);
  qocItemLoop back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.text, "X");
  EXPECT_EQ(back.loopSwitch, 0);
  EXPECT_EQ(back.loopPattern, "AB");
  EXPECT_EQ(back.trackGroup, "dr");
  EXPECT_EQ(back.play, 0);
  // Writing the item that was read must give the same bytes, which covers all the stored fields in
  // one comparison.
  EXPECT_EQ(loopWritten(back), record);

  // The clone is compared through its record for the same reason, so a stored field missed by
  // copying would show.
  std::unique_ptr<qocItem> copy(loop->clone());
  qocItemLoop* same = dynamic_cast<qocItemLoop*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(loopWritten(*same), record);

  qoTraceCapture log;
  // The pattern claims 3 letters but only one follows, so reading fails in the middle of a text.
  // The item keeps the "AB" it had read before, and exactly one message is logged.
  const std::vector<unsigned char> cut = {0, 0, 1, 3, 'A'};
  qoMemReader shortIn(cut.data(), (int)cut.size());
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemLoop:2"});
  EXPECT_EQ(back.loopPattern, "AB");
}

}  // namespace
