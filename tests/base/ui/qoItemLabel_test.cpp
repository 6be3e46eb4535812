// The label item: text placed by its alignment, vertically centred.
#include "qoItemLabel.h"

#include <gtest/gtest.h>

#include "qoItemTestUtil.h"

using itemtest::CallLog;
using itemtest::format;

namespace {

TEST(qoItemLabel, Defaults) {
  qoItemLabel label;
  EXPECT_EQ(3, label.kind);
  EXPECT_STREQ("", label.text.text());
  EXPECT_EQ(0u, label.colour);
  EXPECT_EQ(1, label.alignment);
}

// Alignment 1 starts the text at the left edge, 50 - 10 = 40. Alignment 2 ends it at the right
// edge, 40 + 120 = 160, so the measured width is taken off. The height of 31 is odd, so the
// centring relies on integer division in the same way as the item.
TEST(qoItemLabel, AlignmentPlacesTheText) {
  CallLog d(300, 100);
  qoSize extent = d.measure("Tempo");
  struct Case {
    int alignment;
    int x;  // where the text starts
  } cases[] = {{1, 40}, {2, 40 + 120 - extent.width}};
  for (const Case& c : cases) {
    qoItemLabel label;
    label.text = "Tempo";
    label.colour = 0x123456;
    label.alignment = c.alignment;
    label.requestedPos.set(50, 30);
    label.requestedSize.set(120, 31);
    label.applyRect();
    // All cases share one log, so it must be emptied for the comparison of the whole list below.
    d.log.clear();
    EXPECT_TRUE(label.draw(d, 10, 20));
    std::vector<std::string> expected = {
        "setFontFace MS UI Gothic 10 0 0 1",
        format("textOut %d %d Tempo 0x123456", c.x, 10 + (31 - extent.height) / 2),
        "releaseFont"};
    EXPECT_EQ(expected, d.log) << c.alignment;
  }
}

TEST(qoItemLabel, OtherAlignmentsDrawNothing) {
  for (int alignment : {0, 3, 4, -1}) {
    CallLog d(100, 40);
    qoItemLabel label;
    label.text = "x";
    label.alignment = alignment;
    label.requestedSize.set(80, 20);
    label.applyRect();
    EXPECT_TRUE(label.draw(d, 0, 0));
    // Only the text output is checked, so the item remains free to select and release its font.
    EXPECT_TRUE(d.calls("textOut").empty()) << alignment;
  }
}

}  // namespace
