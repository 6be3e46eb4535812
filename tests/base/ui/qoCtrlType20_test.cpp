/*
 * Checks a text field that paints its own background, frame and inner shadow before its text,
 * again by comparing recorded draw calls. The state of the field decides which background parts
 * appear, while alignment and margin place the text. Further tests cover how a long text is
 * shortened through a fitter before it is stored, and which fields autoSize and copyFrom change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType20.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

// Field background of an enabled, editable, opaque field in (10, 20, 100 x
// 30): face fill, sunken frame in colour 1 +- 40 (each byte clamped) and
// the 2-pixel inner shadow in colour 21 - 15.
const Calls kFieldBackground = {
    "fill 10 20 100 30 c21 0", "frame3d 10 20 100 30 1 C82829 780000",
    "fill 11 21 98 2 910006 0", "fill 11 21 2 28 910006 0"};

TEST(qoCtrlType20, StartsLeftAlignedWithMargin4) {
  qoCtrlType20 f;
  EXPECT_EQ(f.kind, 20);
  EXPECT_STREQ(f.text().text(), "");
  EXPECT_EQ(f.alignment, 1);
  EXPECT_EQ(f.margin, 4);
}

TEST(qoCtrlType20, DrawsFieldThenTextPlacedByAlignment) {
  // Text box inset by 1: (11, 21, 98 x 28); "abcd" is 24 x 12.
  struct Case {
    int alignment;
    const char* text;
  } cases[] = {
      {1, "text 15 29 'abcd' c22"},
      {2, "text 81 29 'abcd' c22"},  // 11 + 4 + 98 - 8 - 24
      {4, "text 48 29 'abcd' c22"},  // 15 + (98 - 8 - 24) / 2
      {0, "text 15 29 'abcd' c22"},  // still centred vertically
  };
  LookLog look;
  for (const Case& c : cases) {
    DrawLog log;
    qoCtrlType20 f;
    f.setOwner(&look);
    f.setText("abcd");
    f.setAlignment(c.alignment);
    EXPECT_TRUE(f.drawAt(&log, 10, 20, 100, 30));
    // The background must be the same for each alignment, so the shared list comes first and only
    // the final text call varies.
    Calls expected = kFieldBackground;
    expected.push_back(c.text);
    EXPECT_EQ(log.calls, expected) << c.alignment;
  }
}

TEST(qoCtrlType20, DisabledAndReadOnlyForms) {
  LookLog look;
  qoCtrlType20 f;
  f.setOwner(&look);
  f.setText("ab");
  {
    DrawLog log;
    f.setDisabled(true);
    EXPECT_TRUE(f.drawAt(&log, 0, 0, 40, 14));
    // A disabled field is filled with c1 instead of c21 and loses both shadow strips, while the
    // frame stays. Text x is 0 + 1 + 4 = 5.
    EXPECT_EQ(log.calls, (Calls{"fill 0 0 40 14 c1 0", "frame3d 0 0 40 14 1 C82829 780000",
                                "text 5 1 'ab' c8"}));
  }
  {
    DrawLog log;
    f.setDisabled(false);
    f.setReadOnly(true);
    f.setText("");
    EXPECT_TRUE(f.drawAt(&log, 0, 0, 40, 14));
    // A read-only field keeps only the frame: no fill and no shadow. The empty text adds no call.
    EXPECT_EQ(log.calls, (Calls{"frame3d 0 0 40 14 1 C82829 780000"}));
  }
}

TEST(qoCtrlType20, FitToWidthKeepsTheShortenedText) {
  FitterLog fitter;
  qoCtrlType20 f;
  f.setBounds(0, 0, 100, 20);
  EXPECT_TRUE(f.fitToWidth("abcdef", &fitter));
  // The width offered to the fitter is the field width less the margin on both sides: 100 - 2 * 4
  // = 92.
  EXPECT_EQ(fitter.widths, (std::vector<int>{92}));
  EXPECT_STREQ(f.text().text(), "abc");
  // Without a fitter the text is stored unshortened.
  EXPECT_TRUE(f.fitToWidth("whole", nullptr));
  EXPECT_STREQ(f.text().text(), "whole");
}

TEST(qoCtrlType20, SetTextFittedUsesTheOwnersFitterAtWidthLess12) {
  FitterLog fitter;
  LookLog look;
  look.layout.metrics = &fitter;
  qoCtrlType20 f;
  f.setOwner(&look);
  f.setBounds(0, 0, 100, 20);
  EXPECT_TRUE(f.setTextFitted("abcdef"));
  // This route asks for 100 - 12 = 88, which is 4 less than fitToWidth offers for the same bounds
  // and margin. The fitter is found through the owner, so setOwner has to come before
  // setTextFitted.
  EXPECT_EQ(fitter.widths, (std::vector<int>{88}));
  EXPECT_STREQ(f.text().text(), "abc");
  // Clears the pointer to the local fitter, so the look no longer refers to it when the locals are
  // destroyed.
  look.layout.metrics = nullptr;
}

TEST(qoCtrlType20, AutoSizeAndCopyFrom) {
  DrawLog log;
  qoCtrlType20 a;
  a.setText("abcde");
  a.setAlignment(2);
  a.margin = 3;
  a.setId(4);
  EXPECT_TRUE(a.autoSize(&log));
  // Five characters of 6 pixels plus a margin of 3 on each side: 30 + 6 = 36.
  EXPECT_EQ(a.rect.width, 36);
  EXPECT_EQ(a.rect.height, 12);
  qoCtrlType20 b;
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_STREQ(b.text().text(), "abcde");
  EXPECT_EQ(b.alignment, 2);
  EXPECT_EQ(b.margin, 3);
  EXPECT_EQ(b.id(), 0);
  // The size that autoSize gave the source is not copied, nor is its id.
  EXPECT_EQ(b.rect.width, 0);
  qoCtrl plain;
  EXPECT_FALSE(b.copyFrom(&plain));
}

}  // namespace
