// The text field item: its value, the editor it asks its frame for and
// what it draws enabled and disabled.
#include "qoItemText.h"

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

TEST(qoItemText, ColoursComeFromTheSkin) {
  SkinScope skin;
  // The skin is changed before the field is made, because the field takes its colours when it is
  // constructed.
  skin->textColour = 0x010203;
  skin->whiteColour = 0xFEFDFC;
  qoItemText field;
  EXPECT_EQ(7, field.kind);
  EXPECT_EQ(0x010203u, field.textColour);
  EXPECT_EQ(0xFEFDFCu, field.backgroundColour);
}

TEST(qoItemText, ValueIsTheText) {
  qoItemText field;
  EXPECT_STREQ("", field.valueText().text());
  EXPECT_TRUE(field.setValueText("Piano"));
  EXPECT_STREQ("Piano", field.text.text());
  EXPECT_STREQ("Piano", field.valueText().text());
  field.setIntValue(42);
  EXPECT_EQ(42, field.intValue());
}

TEST(qoItemText, ClickAsksTheFrameForTheEditor) {
  EditFrame frame;
  ChangeGroup group;
  qoItemText field;
  field.id = 5;
  place(field, group, frame, 0, 0, 100, 20);
  EXPECT_TRUE(field.dispatchPointer(2, 1, 1, 1, 0));
  // The press goes through dispatchPointer to the frame, which records the request with the
  // field's id and opens nothing.
  std::vector<std::string> edits = {"editItem 5"};
  EXPECT_EQ(edits, frame.edits);

  frame.edits.clear();
  field.disabled = true;
  // A disabled field refuses the click before it asks the frame for anything.
  EXPECT_FALSE(field.onClick(1, 1, 1, 0));
  EXPECT_TRUE(frame.edits.empty());
}

TEST(qoItemText, DrawsTheBoxAndTheText) {
  SkinScope skin;
  CallLog d(300, 100);
  qoSize extent = d.measure("abc");
  qoItemText field;
  field.text = "abc";
  field.requestedPos.set(10, 10);
  field.requestedSize.set(100, 22);
  field.applyRect();
  // The text is centred in the height of 22 and starts 4 pixels inside the left edge, at 10 + 4 =
  // 14.
  int ty = 10 + (22 - extent.height) / 2;
  // The button face colour depends on the user's Windows settings, so it is read here and not
  // written as a number.
  COLORREF face = GetSysColor(COLOR_BTNFACE);

  EXPECT_TRUE(field.draw(d, 0, 0));
  std::vector<std::string> enabled = {
      "fillBox 10 10 100 22 0xFFFFFF 0", format("rectangle 11 11 98 20 0x%06lX", face),
      "frame3d 10 10 100 22 1", "setFontFace MS UI Gothic 10 0 0 1",
      format("textOut 14 %d abc 0x000000", ty), "releaseFont"};
  EXPECT_EQ(enabled, d.log);

  d.log.clear();
  field.disabled = true;
  EXPECT_TRUE(field.draw(d, 0, 0));
  // The fill is the first call of a draw, so it is log[0]. Disabling turns the fill from white to
  // 0xF0F0F0 and the text from black to grey.
  EXPECT_EQ("fillBox 10 10 100 22 0xF0F0F0 0", d.log[0]);
  EXPECT_EQ(format("textOut 14 %d abc 0x808080", ty), d.calls("textOut")[0]);
}

}  // namespace
