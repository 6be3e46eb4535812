#include "suGuiwGainRelease.h"

#include <gtest/gtest.h>

#include <string>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suKeyCurve.h"

namespace gainreleasetest {

using namespace sucontrols;

const int kPanelId = 1620;
typedef std::pair<WPARAM, LPARAM> Post;

// The panel fills a 400 x 250 tool window that is its user window, as the
// sound list panel's editor is. Default metrics: gap 4, row 20, tabs 30
// high inset by 4, so a page lies at (4, 34, 392, 212): its graph at
// (4, 38, 392, 184), its value row at y 226.
class GainReleaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    panel.attach(&tool.colours, true);
    panel.setId(kPanelId);
    panel.setBounds(0, 0, 400, 250);
    tool.controls.add(&panel);
    ASSERT_TRUE(tool.open(owner));
    pumpRounds();
  }
  void TearDown() override {
    if (tool.editor.hwnd) tool.endTextEdit();
    tool.destroyWindow();
    owner.destroyWindow();
  }
  int countOf(const Post& post) {
    int n = 0;
    for (const Post& p : tool.arrived) n += p == post;
    return n;
  }
  void click(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  void clickEntry(int id) {
    qoCtrl* tab = panel.selector.strip.elementById(id);
    ASSERT_NE(tab, nullptr);
    click(tab->rect.x + tab->rect.width / 2, tab->rect.y + tab->rect.height / 2);
  }
  // Types text into a field of the release page through the window's
  // in-place editor and commits it as Enter does.
  void type(qoCtrl& field, const char* text) {
    click(field.rect.x + field.rect.width / 2, field.rect.y + field.rect.height / 2);
    ASSERT_NE(tool.editor.hwnd, nullptr);
    SetWindowTextA(tool.editor.hwnd, text);
    tool.onEnterKey();
    pumpRounds();
  }

  ToolOwner owner;
  ControlTool tool{400, 250};
  suGuiwGainRelease panel;
  suKeyReleaseCurve release;
  suKeyGainCurve gain;
};

TEST_F(GainReleaseTest, StartsOnTheGainPageWithEmptyDisabledPagesAndLaysThemOut) {
  EXPECT_EQ(panel.currentEntry, 1632);
  EXPECT_EQ(panel.selector.page(), &panel.gainPage);
  EXPECT_TRUE(panel.gainPage.gainSlider.disabled);
  EXPECT_TRUE(panel.gainPage.rangeSlider.disabled);
  EXPECT_TRUE(panel.releasePage.timeField.disabled);
  EXPECT_TRUE(panel.releasePage.multiplierField.disabled);
  EXPECT_STREQ(panel.releasePage.timeLabel.text().text(), "ﾘﾘｰｽﾀｲﾑ(ms)");
  EXPECT_STREQ(panel.releasePage.multiplierLabel.text().text(), "倍率");
  EXPECT_STREQ(panel.gainPage.gainLabel.text().text(), "ｹﾞｲﾝ");
  EXPECT_STREQ(panel.gainPage.rangeLabel.text().text(), "ﾚﾝｼﾞ");
  EXPECT_TRUE(panel.gainPage.graph.highlight);
  EXPECT_EQ(panel.gainPage.graph.id(), 1638);
  EXPECT_EQ(panel.releasePage.graph.id(), 1635);
  const qoRect& page = panel.gainPage.rect;
  EXPECT_EQ(page.y, 34);
  EXPECT_EQ(page.height, 212);
  const qoRect& graph = panel.gainPage.graph.rect;
  EXPECT_EQ(graph.y, 38);
  EXPECT_EQ(graph.width, 392);
  EXPECT_EQ(graph.height, 184);
  const qoRect& slider = panel.gainPage.gainSlider.rect;
  EXPECT_EQ(slider.x, 39);
  EXPECT_EQ(slider.y, 226);
  EXPECT_EQ(slider.width, 100);
  EXPECT_EQ(panel.gainPage.rangeSlider.rect.x, 178);
  // A gain page never seen before shows nothing of a curve.
  EXPECT_EQ(panel.gainPage.graph.curve(), nullptr);
}

// Typed texts through the window's editor: the curve takes the number (or
// the default for an empty text) within its limits, the field shows it
// back, and the user window hears the panel once per commit.
TEST_F(GainReleaseTest, TypedReleaseFieldsSetTheCurveAndShowTheStoredValue) {
  panel.setCurves(&tool, &release, &gain);
  clickEntry(1631);
  ASSERT_EQ(panel.selector.page(), &panel.releasePage);
  EXPECT_STREQ(panel.releasePage.timeField.text().text(), "50.00");
  EXPECT_STREQ(panel.releasePage.multiplierField.text().text(), "8.00");
  struct Case {
    bool time;
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {
      {true, "250", 0.25, "250.00"},   {true, "30000", 20.0, "20000.00"},
      {true, "", 0.05, "50.00"},       {false, "0.5", 1.0, "1.00"},
      {false, "12.5", 12.5, "12.50"},  {false, "", 8.0, "8.00"},
  };
  for (const Case& c : cases) {
    tool.arrived.clear();
    qoCtrl& field = c.time ? (qoCtrl&)panel.releasePage.timeField
                           : (qoCtrl&)panel.releasePage.multiplierField;
    type(field, c.typed);
    EXPECT_DOUBLE_EQ(c.time ? release.base : release.spread, c.stored) << c.typed;
    EXPECT_STREQ(field.text().text(), c.shown) << c.typed;
    EXPECT_EQ(countOf(Post(kPanelId, 15)), 1) << c.typed;
    EXPECT_EQ(countOf(Post(1633, 15)), 1) << c.typed;
  }
  // A text that gives no finite number changes nothing and reports nothing.
  for (bool time : {true, false}) {
    for (const char* typed : {"1e999", "-1e999", "nan", "inf", "abc"}) {
      SCOPED_TRACE(::testing::Message() << (time ? "time " : "multiplier ") << typed);
      tool.arrived.clear();
      qoCtrl& field = time ? (qoCtrl&)panel.releasePage.timeField
                           : (qoCtrl&)panel.releasePage.multiplierField;
      type(field, typed);
      EXPECT_DOUBLE_EQ(release.base, 0.05);
      EXPECT_DOUBLE_EQ(release.spread, 8.0);
      EXPECT_STREQ(field.text().text(), time ? "50.00" : "8.00");
      EXPECT_EQ(countOf(Post(kPanelId, 15)), 0);
    }
  }
}

// A real drag of the gain slider: the curve's gain follows every move,
// and the user window receives the panel's report once, at the release.
TEST_F(GainReleaseTest, AGainSliderDragChangesTheCurveContinuouslyAndReportsOnceAtTheRelease) {
  panel.setCurves(&tool, &release, &gain);
  ASSERT_FALSE(panel.gainPage.gainSlider.disabled);
  tool.arrived.clear();
  suGuiwSlider& slider = panel.gainPage.gainSlider;
  int y = slider.rect.y + slider.rect.height / 2;
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, y));
  pumpRounds();
  double last = gain.base;
  EXPECT_LT(last, 0.0);
  EXPECT_DOUBLE_EQ(last, slider.valueScaled());
  for (int x : {75, 90, 105, 120}) {
    SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    pumpRounds();
    EXPECT_GT(gain.base, last) << x;
    EXPECT_DOUBLE_EQ(gain.base, slider.valueScaled()) << x;
    last = gain.base;
    EXPECT_EQ(countOf(Post(kPanelId, 15)), 0) << x;
  }
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(120, y));
  pumpRounds();
  EXPECT_GT(gain.base, 0.0);
  EXPECT_EQ(countOf(Post(kPanelId, 15)), 1);
  EXPECT_EQ(countOf(Post(1634, 15)), 1);
  EXPECT_EQ(tool.arrived.back(), Post(kPanelId, 15));

  // The range slider drives the range the same way.
  tool.arrived.clear();
  suGuiwSlider& range = panel.gainPage.rangeSlider;
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(range.rect.x + 50, y));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(range.rect.x + 50, y));
  pumpRounds();
  EXPECT_NEAR(gain.spread, 0.5, 0.02);
  EXPECT_DOUBLE_EQ(gain.spread, range.valueScaled());
  EXPECT_EQ(countOf(Post(kPanelId, 15)), 1);
}

TEST_F(GainReleaseTest, ACurveGraphDragOnAPageReportsThePanelOnce) {
  panel.setCurves(&tool, &release, &gain);
  tool.arrived.clear();
  suGuiwKeyCurveGraph& graph = panel.gainPage.graph;
  int x = 0, y = 0;
  ASSERT_TRUE(graph.handlePosition(suGuiwKeyCurveGraph::kHandleLowLevel, &x, &y));
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 40));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y - 40));
  pumpRounds();
  EXPECT_GT(gain.lowDepth, 0.0);
  EXPECT_EQ(countOf(Post(kPanelId, 15)), 1);
}

TEST_F(GainReleaseTest, NullCurvesDisableAllFourValueControlsAndIgnoreEdits) {
  panel.setCurves(&tool, &release, &gain);
  gain.setBase(0.5);
  panel.refresh();
  EXPECT_DOUBLE_EQ(panel.gainPage.gainSlider.valueScaled(), 0.5);
  panel.setCurves(&tool, nullptr, nullptr);
  EXPECT_TRUE(panel.gainPage.gainSlider.disabled);
  EXPECT_TRUE(panel.gainPage.rangeSlider.disabled);
  EXPECT_TRUE(panel.releasePage.timeField.disabled);
  EXPECT_TRUE(panel.releasePage.multiplierField.disabled);
  EXPECT_TRUE(panel.gainPage.gainLabel.disabled);
  EXPECT_TRUE(panel.releasePage.timeLabel.disabled);
  EXPECT_STREQ(panel.releasePage.timeField.text().text(), "");
  EXPECT_STREQ(panel.releasePage.multiplierField.text().text(), "");
  EXPECT_EQ(panel.gainPage.gainSlider.value(), 0);
  EXPECT_EQ(panel.gainPage.rangeSlider.value(), 0);
  EXPECT_EQ(panel.releasePage.graph.curve(), nullptr);
  EXPECT_EQ(panel.gainPage.graph.curve(), nullptr);
  // Presses on the disabled controls and a late text change nothing.
  tool.arrived.clear();
  suGuiwSlider& slider = panel.gainPage.gainSlider;
  click(slider.rect.x + 80, slider.rect.y + 10);
  EXPECT_DOUBLE_EQ(gain.base, 0.5);
  EXPECT_EQ(panel.releasePage.onCommandText(0, 1636, "999"), 1);
  EXPECT_DOUBLE_EQ(release.base, 0.05);
  EXPECT_EQ(countOf(Post(kPanelId, 15)), 0);
}

TEST_F(GainReleaseTest, TheShownPageSurvivesSetCurvesAndTheHiddenPageLetsGoOfOldCurves) {
  panel.setCurves(&tool, &release, &gain);
  clickEntry(1631);
  EXPECT_EQ(panel.currentEntry, 1631);
  ASSERT_EQ(panel.selector.page(), &panel.releasePage);
  suKeyReleaseCurve otherRelease;
  suKeyGainCurve otherGain;
  otherRelease.setBase(1.5);
  panel.setCurves(&tool, &otherRelease, &otherGain);
  EXPECT_EQ(panel.selector.page(), &panel.releasePage);
  EXPECT_EQ(panel.releasePage.graph.curve(), &otherRelease);
  EXPECT_STREQ(panel.releasePage.timeField.text().text(), "1500.00");
  // The hidden gain page holds the new gain curve, not the old one.
  EXPECT_EQ(panel.gainPage.curve, &otherGain);
  clickEntry(1632);
  EXPECT_EQ(panel.selector.page(), &panel.gainPage);
  EXPECT_EQ(panel.gainPage.graph.curve(), &otherGain);
  EXPECT_FALSE(panel.selectPage(1633));
  EXPECT_EQ(panel.currentEntry, 1632);
}

}  // namespace gainreleasetest
