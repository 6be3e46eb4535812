/*
 * Checks an element that shows a grip with an optional text beside it, through the recorded draw
 * calls. The owner draws the grip and the element places it: centred when there is no text,
 * otherwise at the left edge with the text placed after it. The answer of drawAt comes from the
 * grip in the first form and from the text in the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType29.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

TEST(qoCtrlType29, InitKindSetsKindAndCentredAlignment) {
  qoCtrlType29 g;
  EXPECT_EQ(g.kind, 29);
  EXPECT_EQ(g.alignment, 4);
  EXPECT_STREQ(g.text().text(), "");
  // Both fields are changed first, so the checks below show that initKind writes them again.
  g.kind = 0;
  g.setAlignment(2);
  EXPECT_TRUE(g.initKind());
  EXPECT_EQ(g.kind, 29);
  EXPECT_EQ(g.alignment, 4);
}

TEST(qoCtrlType29, EmptyTextCentresTheGripAndAnswersItsAnswer) {
  LookLog look;
  qoCtrlType29 g;
  g.setOwner(&look);
  for (bool answer : {true, false}) {
    DrawLog log;
    look.gripAnswer = answer;
    EXPECT_EQ(g.drawAt(&log, 10, 20, 100, 30), answer);
    // The grip is 14 wide and takes the full height: 10 + (100 - 14) / 2 = 53.
    EXPECT_EQ(log.calls, (Calls{"grip 53 20 14 30"}));
  }
}

TEST(qoCtrlType29, TextFollowsTheGripByAlignment) {
  // "ab" is 12 x 12 in (10, 20, 100 x 30).
  struct Case {
    // Centring keeps 14 pixels free on both sides, not just under the grip. Vertically the text is
    // centred for each code: 20 + (30 - 12) / 2 = 29.
    int alignment;
    const char* text;
  } cases[] = {
      {1, "text 24 29 'ab' c7"},
      {2, "text 84 29 'ab' c7"},  // 10 + 100 - 12 - 14
      {4, "text 54 29 'ab' c7"},  // 10 + 14 + (100 - 28 - 12) / 2
      {0, "text 24 29 'ab' c7"},  // other codes: after the grip
  };
  LookLog look;
  look.gripAnswer = false;  // the text's answer counts, not the grip's
  for (const Case& c : cases) {
    DrawLog log;
    qoCtrlType29 g;
    g.setOwner(&look);
    g.setText("ab");
    g.setAlignment(c.alignment);
    EXPECT_TRUE(g.drawAt(&log, 10, 20, 100, 30));
    EXPECT_EQ(log.calls, (Calls{"grip 10 20 14 30", c.text})) << c.alignment;
  }
}

TEST(qoCtrlType29, DisabledTextColour) {
  LookLog look;
  DrawLog log;
  qoCtrlType29 g;
  g.setOwner(&look);
  g.setText("ab");
  g.setDisabled(true);
  // Centred: 14 + (40 - 28 - 12) / 2.
  EXPECT_TRUE(g.drawAt(&log, 0, 0, 40, 12));
  EXPECT_EQ(log.calls, (Calls{"grip 0 0 14 12", "text 14 0 'ab' c8"}));
}

}  // namespace
