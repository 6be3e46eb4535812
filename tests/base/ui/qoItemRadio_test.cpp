// The radio button item: a click checks it alone among the buttons of its
// radio group and tells the group.
#include "qoItemRadio.h"

#include <gtest/gtest.h>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;

namespace {

TEST(qoItemRadio, Defaults) {
  qoItemRadio radio;
  EXPECT_EQ(5, radio.kind);
  EXPECT_EQ(0, radio.group);
  EXPECT_EQ(0, radio.checked);
  EXPECT_EQ(0u, radio.colour);
}

// Given three buttons of radio group 1 and one of group 2 in a group box,
// a click on one of group 1 leaves it the only checked one of group 1 and
// does not touch group 2.
TEST(qoItemRadio, ClickChecksItAloneInItsRadioGroup) {
  EditFrame frame;
  ChangeGroup box;
  qoItemRadio a, b, c, other;
  a.group = b.group = c.group = 1;
  other.group = 2;
  box.addChildWithId(11, 60, &a);
  box.addChildWithId(12, 60, &b);
  box.addChildWithId(13, 60, &c);
  box.addChildWithId(21, 60, &other);
  a.checked = 1;
  other.checked = 1;

  EXPECT_TRUE(c.dispatchPointer(2, 5, 5, 1, 0));
  EXPECT_EQ(0, a.checked);
  EXPECT_EQ(0, b.checked);
  EXPECT_EQ(1, c.checked);
  EXPECT_EQ(1, other.checked);
  std::vector<std::string> told = {"13 0 0"};
  EXPECT_EQ(told, box.changes);
  box.children.clear();  // the buttons are not the group's to delete
}

TEST(qoItemRadio, DisabledButtonIsStillChecked) {
  ChangeGroup box;
  qoItemRadio a, b;
  box.addChildWithId(1, 60, &a);
  box.addChildWithId(2, 60, &b);
  a.checked = 1;
  b.disabled = true;
  EXPECT_TRUE(b.onClick(0, 0, 1, 0));
  EXPECT_EQ(0, a.checked);
  EXPECT_EQ(1, b.checked);
  box.children.clear();
}

TEST(qoItemRadio, WithoutAGroupOnlyChecksItself) {
  qoItemRadio radio;
  EXPECT_TRUE(radio.onClick(0, 0, 1, 0));
  EXPECT_EQ(1, radio.checked);
}

TEST(qoItemRadio, DrawsTheButtonThenTheText) {
  SkinScope skin;
  CallLog d(300, 100);
  qoSize extent = d.measure("Major");
  qoItemRadio radio;
  radio.text = "Major";
  radio.colour = 0x00FF00;
  radio.requestedPos.set(5, 6);
  radio.requestedSize.set(80, 20);
  radio.applyRect();
  radio.checked = 1;
  EXPECT_TRUE(radio.draw(d, 0, 0));
  EXPECT_EQ(format("textOut 19 %d Major 0x00FF00", 6 + (20 - extent.height) / 2),
            d.calls("textOut")[0]);
  qoBitmap& image = skin->radioImage;
  if (image.height() == 0) GTEST_SKIP() << "no staged skin images";
  int half = image.height() / 2;
  std::vector<std::string> blits = d.calls("blit");
  ASSERT_EQ(1u, blits.size());
  EXPECT_EQ(format("blit %d %d 0 0 %d %d 100 100 0x000000", 5 + (14 - image.width()) / 2,
                   6 + (20 - half) / 2, image.width(), half),
            blits[0]);
  EXPECT_EQ(&image, d.sources[0]);
}

}  // namespace
