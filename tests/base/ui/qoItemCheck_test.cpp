// The check box item: its three states as value texts, clicks and what it
// draws enabled and disabled.
#include "qoItemCheck.h"

#include <gtest/gtest.h>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;
using itemtest::place;

namespace {

TEST(qoItemCheck, Defaults) {
  qoItemCheck check;
  EXPECT_EQ(4, check.kind);
  EXPECT_EQ(0, check.state);
  EXPECT_EQ(0u, check.colour);
  EXPECT_STREQ("", check.onText.text());
  EXPECT_STREQ("", check.offText.text());
}

// The on and off texts are used as soon as one of them is set, so an empty one is then returned as
// it is: with "ON" and "" the off state reads "". With both empty the state is given as its digit.
TEST(qoItemCheck, ValueTextOfEachState) {
  struct Case {
    const char* on;
    const char* off;
    char state;
    const char* text;
  } cases[] = {
      {"", "", 0, "0"},      {"", "", 1, "1"},        {"", "", 2, "2"},
      {"ON", "OFF", 1, "ON"}, {"ON", "OFF", 0, "OFF"}, {"ON", "OFF", 2, "use"},
      // One of the two texts is enough to use them.
      {"ON", "", 0, ""},     {"", "OFF", 1, ""},
  };
  for (const Case& c : cases) {
    qoItemCheck check;
    check.onText = c.on;
    check.offText = c.off;
    check.state = c.state;
    EXPECT_STREQ(c.text, check.valueText().text()) << c.on << "/" << c.off << " " << (int)c.state;
  }
}

// With neither text set, digits select the state and "use" selects 2 as well. Once the texts are
// set a digit no longer matches: "1" with ON and OFF leaves state 0 alone. The call returns true
// even when nothing matched.
TEST(qoItemCheck, SetValueTextSelectsTheState) {
  struct Case {
    const char* on;
    const char* off;
    char before;
    const char* text;
    char after;
  } cases[] = {
      {"", "", 0, "1", 1},        {"", "", 1, "0", 0},        {"", "", 0, "2", 2},
      {"", "", 1, "use", 2},      {"ON", "OFF", 0, "ON", 1},  {"ON", "OFF", 1, "OFF", 0},
      {"ON", "OFF", 0, "use", 2}, {"ON", "OFF", 1, "maybe", 1},  // no match: unchanged
      {"ON", "OFF", 0, "1", 0},
  };
  for (const Case& c : cases) {
    qoItemCheck check;
    check.onText = c.on;
    check.offText = c.off;
    check.state = c.before;
    EXPECT_TRUE(check.setValueText(c.text));
    EXPECT_EQ(c.after, check.state) << c.on << "/" << c.off << " " << c.text;
  }
}

// The press alone changes the state, with no release and no capture. State 2 goes to 0, so a click
// can leave the third state but not enter it.
TEST(qoItemCheck, ClickTurnsOnOrOffAndTellsTheGroup) {
  struct Case {
    char before, after;
  } cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const Case& c : cases) {
    EditFrame frame;
    ChangeGroup group;
    qoItemCheck check;
    check.id = 7;
    place(check, group, frame, 0, 0, 100, 20);
    check.state = c.before;
    EXPECT_TRUE(check.dispatchPointer(2, 3, 4, 1, 0));
    // The cast prints the state as a number, since a char of 0 to 2 would print as a control
    // character.
    EXPECT_EQ(c.after, check.state) << (int)c.before;
    std::vector<std::string> told = {"7 0 0"};
    EXPECT_EQ(told, group.changes);
    EXPECT_FALSE(frame.captured);
  }
}

TEST(qoItemCheck, DisabledRefusesClicks) {
  EditFrame frame;
  ChangeGroup group;
  qoItemCheck check;
  place(check, group, frame, 0, 0, 100, 20);
  check.disabled = true;
  EXPECT_FALSE(check.onClick(3, 4, 1, 0));
  EXPECT_EQ(0, check.state);
  EXPECT_TRUE(group.changes.empty());
}

TEST(qoItemCheck, DrawsTheBoxThenTheText) {
  SkinScope skin;
  CallLog d(300, 100);
  qoSize extent = d.measure("Loop");
  qoItemCheck check;
  check.text = "Loop";
  check.colour = 0x0000FF;
  check.requestedPos.set(20, 40);
  check.requestedSize.set(100, 24);
  check.applyRect();

  check.disabled = true;
  // The offsets are subtracted from the position, so the item at (20, 40) is drawn at (20, 30).
  // The 12-pixel box is centred in a 14-pixel cell, at x 20 + 1 and y 30 + 6 = 36, and the text
  // starts after the cell at 20 + 14 = 34.
  EXPECT_TRUE(check.draw(d, 0, 10));
  std::vector<std::string> disabled = {
      "setFontFace MS UI Gothic 10 0 0 1", "frame3d 21 36 12 12 1",
      format("textOut 34 %d Loop 0x0000FF", 30 + (24 - extent.height) / 2), "releaseFont"};
  EXPECT_EQ(disabled, d.log);

  // Enabled, the skin's picture of the state in a 14-pixel cell: the upper
  // half (the ticked box) while on, the lower half while off.
  qoBitmap& image = skin->checkImage;
  // The disabled drawing above uses no picture and has been checked by now; only the enabled part
  // needs the image.
  if (image.height() == 0) GTEST_SKIP() << "no staged skin images";
  int half = image.height() / 2;
  int px = 20 + (14 - image.width()) / 2;
  int py = 30 + (24 - half) / 2;
  check.disabled = false;
  for (char state : {0, 1}) {
    d.log.clear();
    // The bitmaps passed to blit are kept apart from the log, so both lists are emptied for
    // sources[0] to belong to this state.
    d.sources.clear();
    check.state = state;
    EXPECT_TRUE(check.draw(d, 0, 10));
    std::vector<std::string> blits = d.calls("blit");
    ASSERT_EQ(1u, blits.size());
    EXPECT_EQ(format("blit %d %d 0 %d %d %d 100 100 0x000000", px, py, state ? 0 : half,
                     image.width(), half),
              blits[0]);
    EXPECT_EQ(&image, d.sources[0]);
    EXPECT_EQ(format("textOut 34 %d Loop 0x0000FF", 30 + (24 - extent.height) / 2),
              d.calls("textOut")[0]);
  }
}

}  // namespace
