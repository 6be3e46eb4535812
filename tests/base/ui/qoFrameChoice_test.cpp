// The drop-down choice field: its values, clicks and drawing. Opening the
// list through a real frame is tested with the frame.
#include "qoFrameChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFrameTestUtil.h"

using frametest::DrawLog;
using frametest::format;
using frametest::SkinScope;

namespace {

// Three entries: "10" Low, "20" Mid, "30" High.
void fill(qoFrameChoice& choice) {
  choice.addChoice("10", "Low");
  choice.addChoice("20", "Mid");
  choice.addChoice("30", "High");
}

TEST(qoFrameChoice, Defaults) {
  SkinScope skin;
  qoFrameChoice choice;
  // The expected kind is a fixed number, and index -1 means that no entry is selected.
  EXPECT_EQ(6, choice.kind);
  EXPECT_EQ(-1, choice.selectedIndex());
  EXPECT_FALSE(choice.pressed);
  EXPECT_EQ(0, choice.choices.count());
  EXPECT_EQ(skin->textColour, choice.textColour);
  EXPECT_EQ(skin->whiteColour, choice.faceColour);
}

TEST(qoFrameChoice, AddChoiceTakesValueThenLabel) {
  qoFrameChoice choice;
  fill(choice);
  ASSERT_EQ(3, choice.choices.count());
  // Value and label are both strings, so swapped arguments would still compile; reading both back
  // from the middle entry catches that.
  EXPECT_STREQ("20", choice.choices.valueAt(1).text());
  EXPECT_STREQ("Mid", choice.choices.labelAt(1).text());
  EXPECT_TRUE(choice.clearChoices());
  EXPECT_EQ(0, choice.choices.count());
}

TEST(qoFrameChoice, ValueIsTheSelectedEntrysValue) {
  qoFrameChoice choice;
  EXPECT_STREQ("", choice.valueText().text());
  EXPECT_EQ(-1, choice.intValue());  // no entries
  fill(choice);
  EXPECT_STREQ("", choice.valueText().text());
  EXPECT_EQ(-1, choice.intValue());  // none selected
  choice.setSelectedIndex(2);
  EXPECT_STREQ("30", choice.valueText().text());
  EXPECT_EQ(30, choice.intValue());
  // One past the last of three entries. The index is not refused, but the field then answers like
  // one without a selection: empty text and -1.
  choice.setSelectedIndex(3);
  EXPECT_STREQ("", choice.valueText().text());
  EXPECT_EQ(-1, choice.intValue());
}

TEST(qoFrameChoice, SettingAValueSelectsItsEntryOrTheFirst) {
  qoFrameChoice choice;
  fill(choice);
  struct Case {
    const char* text;
    int selected;
  } byText[] = {{"20", 1}, {"30", 2}, {"10", 0}, {"25", 0}, {"Mid", 0}, {"", 0}};
  for (const Case& c : byText) {
    // Starts from the last entry, so that falling back to index 0 is a visible change and not a
    // leftover. "25" matches no value and "Mid" is only a label, so both select the first entry.
    choice.setSelectedIndex(2);
    EXPECT_TRUE(choice.setValueText(c.text));
    EXPECT_EQ(c.selected, choice.selectedIndex()) << c.text;
  }
  struct IntCase {
    int value, selected;
  } byNumber[] = {{20, 1}, {30, 2}, {99, 0}, {-1, 0}};
  // Setting -1 also selects the first entry, although intValue answers -1 for no selection;
  // reading a value and setting it back therefore does not restore an empty selection.
  for (const IntCase& c : byNumber) {
    choice.setSelectedIndex(2);
    EXPECT_TRUE(choice.setIntValue(c.value));
    EXPECT_EQ(c.selected, choice.selectedIndex()) << c.value;
  }
}

TEST(qoFrameChoice, ClickWithoutFrameIsTakenAndDisabledRefuses) {
  qoFrameChoice choice;
  fill(choice);
  // With no frame to open a list in, the click still counts as handled. A disabled field refuses
  // it, both directly and through dispatchPointer.
  EXPECT_TRUE(choice.onClick(0, 0, 1, 0));
  choice.disabled = true;
  EXPECT_FALSE(choice.onClick(0, 0, 1, 0));
  EXPECT_FALSE(choice.dispatchPointer(2, 0, 0, 1, 0));
}

class qoFrameChoiceDraw : public ::testing::Test {
protected:
  void SetUp() override {
    choice.requestedPos.set(20, 30);
    choice.requestedSize.set(120, 22);
    // Turns the requested position and size into the rectangle that draw uses, so it has to follow
    // both set calls.
    choice.applyRect();
  }
  // Measures the label in the font the field is expected to use, because the height depends on the
  // installed fonts and a fixed y would not hold everywhere.
  int labelHeight() {
    qoBitmap probe(10, 10);
    probe.setFontFace("MS UI Gothic", 10, 0, 0, 1);
    return probe.textSize("Mid").height;
  }
  SkinScope skin;
  qoFrameChoice choice;
};

TEST_F(qoFrameChoiceDraw, FieldButtonAndLabel) {
  fill(choice);
  choice.setSelectedIndex(1);
  DrawLog d(200, 100);
  // The origin is subtracted: (20, 30) less (10, 20) puts the field at (10, 10).
  EXPECT_TRUE(choice.draw(d, 10, 20));
  // The rectangle (20, 30, 120, 22) moved by the origin.
  std::vector<std::string> expected = {
      format("fillBox 10 10 120 22 0x%06lX 0", skin->whiteColour),
      format("rectangle 11 11 118 20 0x%06lX", skin->baseColour),
      format("frame3dColours 10 10 120 22 1 0x%06lX 0x%06lX", skin->lightColour,
             skin->darkColour)};
  // Order matters here: background first, then the inner outline, then the 3D edge, since later
  // calls paint over earlier ones.
  std::vector<std::string> frame(d.log.begin(), d.log.begin() + 3);
  EXPECT_EQ(expected, frame);
  // The drop button draws the table picture in the last 16 pixels.
  std::vector<std::string> blits = d.calls("blit");
  // Without a loaded picture its width is 0 and the button's blit is not checked.
  if (skin->tableImage.width() > 0) {
    ASSERT_EQ(1u, blits.size());
    int w = skin->tableImage.width();
    int half = skin->tableImage.height() / 2;
    // The button starts at 10 + 120 - 16 = 114 and the picture is centred in it. The source begins
    // at 0 0, the upper half, which shows the released state.
    EXPECT_EQ(format("blit %d %d 0 0 %d %d 100 100 0x000000", 114 + (16 - w) / 2,
                     10 + (22 - half) / 2, w, half),
              blits[0]);
  }
  // The label starts 4 pixels inside the left edge and is centred vertically: a 12 pixel high text
  // would be drawn at 10 + (22 - 12) / 2 = 15.
  EXPECT_TRUE(d.has(format("textOut 14 %d Mid 0x%06lX", 10 + (22 - labelHeight()) / 2,
                           skin->textColour)));
}

TEST_F(qoFrameChoiceDraw, NoEntryNoLabel) {
  DrawLog d(200, 100);
  choice.draw(d, 0, 0);
  EXPECT_TRUE(d.calls("textOut").empty());
  // The point lies inside the field, which spans 20 to 140 across and 30 to 52 down, so the
  // background is painted even without a label.
  EXPECT_EQ(skin->whiteColour, d.getPixel(40, 40));

  fill(choice);
  // An index beyond the three entries must draw no label, just like no selection.
  choice.setSelectedIndex(5);
  DrawLog beyond(200, 100);
  choice.draw(beyond, 0, 0);
  EXPECT_TRUE(beyond.calls("textOut").empty());
}

TEST_F(qoFrameChoiceDraw, DisabledUsesTheDisabledColours) {
  fill(choice);
  choice.setSelectedIndex(0);
  choice.disabled = true;
  DrawLog d(200, 100);
  choice.draw(d, 0, 0);
  EXPECT_EQ(format("fillBox 20 30 120 22 0x%06lX 0", skin->plainFaceColour), d.log[0]);
  std::vector<std::string> texts = d.calls("textOut");
  ASSERT_EQ(1u, texts.size());
  // Matches only the label and colour, as the y position before them depends on the font.
  EXPECT_NE(std::string::npos, texts[0].find(format("Low 0x%06lX", skin->greyColour)));
}

TEST_F(qoFrameChoiceDraw, PressedButtonShowsTheLowerHalf) {
  if (skin->tableImage.width() == 0) GTEST_SKIP() << "no staged skin images";
  choice.pressed = true;
  DrawLog d(200, 100);
  choice.draw(d, 0, 0);
  std::vector<std::string> blits = d.calls("blit");
  ASSERT_EQ(1u, blits.size());
  int half = skin->tableImage.height() / 2;
  // The source is now x 0 and y half, where the released button reads from 0 0.
  EXPECT_NE(std::string::npos, blits[0].find(format(" 0 %d ", half)));
}

}  // namespace
