// The dynamics curve and the dynamics panel: the velocities the curve
// stands for, the chart and its marks, the drags, and the panel's copy,
// presets, follow flag and closing question, driven through its window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoGlyphMetrics.h"
#include "qoMessageBox.h"
#include "qocDrawFontBase.h"
#include "qocDynamicsDef.h"
#include "qocGuiwDynamic.h"
#include "qocGuiwDynamicsCurve.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPartNormal.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace dynamicspanel {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { before = install(this); }
  ~ModifiedHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

std::vector<std::string> g_asked;
int g_answer = IDCANCEL;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

// A music font whose dynamics letters are each `letter` pixels wide.
class WideLetters : public qocDrawFontBase {
public:
  explicit WideLetters(int width) : letter(width) { resize(353); }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    glyph->boxWidth = glyph->mapWidth = letter;
    glyph->boxHeight = glyph->mapHeight = 10;
    return glyph->computeExtents();
  }
  bool drawGlyph(qoDraw*, int, int, qoGlyphMetrics*, int, int, int, int) override { return true; }
  int letter;
};

void setDefinition(qocDynamicsDef& def, int soft, int loud, int start, int end, int curve) {
  def.softSteps = (signed char)soft;
  def.loudSteps = (signed char)loud;
  def.softestVelocity = (signed char)start;
  def.loudestVelocity = (signed char)end;
  def.curve = (signed char)curve;
}

const char* const kEightMarks[] = {"ppp", "pp", "p", "mp", "mf", "f", "ff", "fff"};

// The velocities a part plays its marks with, for the three definitions
// the chart is drawn from, and the edges of the rule.
TEST(qocGuiwDynamicsCurve, MarksPlayTheVelocitiesOfTheCurve) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocPartNormal part;
  part.ownDynamics = 1;
  const struct {
    const char* what;
    int start, end, curve;
    std::vector<int> velocities;
  } cases[] = {
      {"classic", 16, 127, 0, {16, 32, 48, 64, 80, 96, 112, 127}},
      {"popular", 64, 127, 0, {64, 73, 82, 91, 101, 110, 119, 127}},
      {"bent", 16, 127, 50, {16, 66, 83, 95, 105, 113, 121, 127}},
      {"flat", 127, 127, 0, {127, 127, 127, 127, 127, 127, 127, 127}},
  };
  for (const auto& c : cases) {
    qocDynamicsDef def;
    setDefinition(def, 3, 3, c.start, c.end, c.curve);
    part.setDynamicsDef(def);
    std::vector<int> got;
    for (const char* mark : kEightMarks) got.push_back(part.dynamicsVelocity(mark));
    EXPECT_EQ(got, c.velocities) << c.what;
    // Marks beyond the counts play like the nearest end.
    EXPECT_EQ(part.dynamicsVelocity("pppp"), c.velocities.front()) << c.what;
    EXPECT_EQ(part.dynamicsVelocity("ffffff"), c.velocities.back()) << c.what;
  }
  qocDynamicsDef def;
  part.setDynamicsDef(def);
  EXPECT_EQ(part.dynamicsVelocity("sfz"), 0);  // not a mark of the table
  // One step each way: "p" plays the start value, "f" the top.
  setDefinition(def, 1, 1, 40, 100, 0);
  part.setDynamicsDef(def);
  EXPECT_EQ(part.dynamicsVelocity("p"), 40);
  EXPECT_EQ(part.dynamicsVelocity("mp"), 60);
  EXPECT_EQ(part.dynamicsVelocity("mf"), 81);
  EXPECT_EQ(part.dynamicsVelocity("f"), 101);
  EXPECT_EQ(part.dynamicsVelocity("ppp"), 40);
  // Start above end: the marks fall, the rising bend mirrored.
  for (int curve : {0, 50, -60}) {
    qocDynamicsDef rising, falling;
    setDefinition(rising, 3, 3, 16, 126, curve);
    setDefinition(falling, 3, 3, 127, 15, curve);
    std::vector<int> up, down;
    part.setDynamicsDef(rising);
    for (const char* mark : kEightMarks) up.push_back(part.dynamicsVelocity(mark));
    part.setDynamicsDef(falling);
    for (const char* mark : kEightMarks) down.insert(down.begin(), part.dynamicsVelocity(mark));
    EXPECT_EQ(down, up) << curve;
    EXPECT_GT(up.back(), up.front()) << curve;
  }
  qocScore::destroyGlobal();
}

// Rate 0 fills every column of the chart up to the straight line between
// start and end; a disabled chart draws the lighter fill.
TEST(qocGuiwDynamicsCurve, TheChartFillsUpToTheStraightLineAtRateZero) {
  qoColorSet style;
  style.colours[1] = RGB(200, 200, 200);  // fill: 80, 80, 80
  qocGuiwDynamicsCurve curve;
  curve.setOwner(&style);
  qocDynamicsDef def;
  setDefinition(def, 3, 3, 20, 110, 0);
  curve.bind(&def);
  curve.setBounds(0, 0, 300, 200);  // chart (40, 10, 220, 140)
  ASSERT_EQ(curve.rect.x, 40);
  ASSERT_EQ(curve.rect.width, 220);
  ASSERT_EQ(curve.rect.height, 140);
  const COLORREF fill = RGB(80, 80, 80);
  for (bool disabled : {false, true}) {
    curve.setDisabled(disabled);
    qoBitmap surface(300, 200);
    surface.clear(RGB(1, 2, 3));
    ASSERT_TRUE(curve.draw(&surface, 0, 0));
    const COLORREF expectedFill = disabled ? RGB(130, 130, 130) : fill;
    // Columns 2 .. width - 3 inside the frame; m = 216 columns, 215 steps.
    const int m = 216, inner = 140 - 4, bottom = 10 + 140 - 3;
    for (int i = 0; i < m; i += 15) {
      int x = 40 + 2 + i;
      int top = bottom;
      while (top > 10 && surface.getPixel(x, top - 1) == expectedFill) --top;
      double value = 20.0 + (110.0 - 20.0) * i / (m - 1);
      int height = bottom - top;
      EXPECT_NEAR(height, value * inner / 127.0, 1.5) << "column " << i << " disabled " << disabled;
    }
  }
}

// The marks follow the counts; mark x divides the chart width by k - 1,
// one mark stands at the left edge and no marks draw nothing under the
// chart.
TEST(qocGuiwDynamicsCurve, MarksSpreadOverTheChartWidth) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  WideLetters font(6);
  qocGuiwDynamicsCurve curve;
  curve.musicFont = &font;
  curve.setBounds(0, 0, 800, 480);  // chart x 40, width 720
  qocDynamicsDef def;
  setDefinition(def, 3, 3, 16, 127, 0);
  ASSERT_TRUE(curve.bind(&def));
  std::vector<qoStr> texts = curve.markTexts();
  std::vector<std::string> shown;
  for (const qoStr& t : texts) shown.push_back(t.text());
  EXPECT_EQ(shown, (std::vector<std::string>{"ppp", "pp", "p", "mp", "mf", "f", "ff", "fff"}));
  setDefinition(def, 1, 1, 16, 127, 0);
  ASSERT_TRUE(curve.rebuildMarks());
  ASSERT_TRUE(curve.placeMarks());
  EXPECT_EQ(curve.markCentres, (std::vector<int>{40, 280, 520, 760}));
  EXPECT_EQ(curve.markLowered, (std::vector<int>{0, 0, 0, 0}));

  auto greyUnderChart = [&]() {
    qoBitmap surface(800, 480);
    surface.clear(RGB(1, 2, 3));
    curve.draw(&surface, 0, 0);
    int grey = 0;
    for (int y = 10 + 420 + 1; y < 480; ++y)
      for (int x = 0; x < 800; ++x) grey += surface.getPixel(x, y) == 0x808080;
    return grey;
  };
  EXPECT_GT(greyUnderChart(), 0);
  // Only the first mark could be made: it stands at the left.
  curve.marks.resize(1);
  ASSERT_TRUE(curve.placeMarks());
  EXPECT_EQ(curve.markCentres, (std::vector<int>{40}));
  EXPECT_GT(greyUnderChart(), 0);
  curve.clearMarks();
  EXPECT_EQ(greyUnderChart(), 0);
  // Without the item factory no mark can be made: the list stays empty.
  qocItemFactory::destroyGlobal();
  EXPECT_FALSE(curve.rebuildMarks());
  EXPECT_TRUE(curve.marks.empty());
  EXPECT_EQ(greyUnderChart(), 0);
}

// Wide marks that would touch the one before drop to a second row and the
// next one comes back up; a gap of exactly 10 pixels keeps the upper row.
TEST(qocGuiwDynamicsCurve, OverlappingMarksTakeTwoRows) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  WideLetters font(30);
  qocGuiwDynamicsCurve curve;
  curve.musicFont = &font;
  curve.setBounds(0, 0, 800, 480);  // chart x 40, width 720
  qocDynamicsDef def;
  setDefinition(def, 6, 6, 16, 127, 0);
  ASSERT_TRUE(curve.bind(&def));
  ASSERT_EQ(curve.marks.size(), 14u);
  ASSERT_TRUE(curve.placeMarks());
  // "p" (5) clears "pp" by exactly 10 pixels, so do "mp" and "ff".
  EXPECT_EQ(curve.markLowered, (std::vector<int>{0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0}));
  // Narrow letters leave every mark in the upper row.
  font.letter = 4;
  qocGuiwDynamicsCurve narrow;
  WideLetters small(4);
  narrow.musicFont = &small;
  narrow.setBounds(0, 0, 800, 480);
  ASSERT_TRUE(narrow.bind(&def));
  ASSERT_TRUE(narrow.placeMarks());
  EXPECT_EQ(narrow.markLowered, std::vector<int>(14, 0));
  qocItemFactory::destroyGlobal();
}

// Panels over a score of their own, with the item factory, a recorded
// document mark and scripted boxes.
class DynamicsPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);  // the conductor part
    part = score->appendPart(2);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->ownDynamicsDef(), nullptr);
    part->ownDynamics = 1;
    previousBox = qoMessageBoxInstall(&scriptedBox);
    g_asked.clear();
    g_answer = IDCANCEL;
  }
  void TearDown() override {
    panel.forgetPart();
    qoMessageBoxInstall(previousBox);
    qocItemFactory::destroyGlobal();
    qocScore::destroyGlobal();
  }
  void open(qocPart* edited) {
    ASSERT_TRUE(panel.setup(nullptr, edited));
    ASSERT_TRUE(panel.open(owner));
    pump();
  }
  void press(int x, int y) { SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void move(int x, int y) { SendMessageA(panel.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
  void release(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(const qoCtrl& control) {
    int x = control.rect.x + control.rect.width / 2, y = control.rect.y + control.rect.height / 2;
    press(x, y);
    release(x, y);
  }
  // The drop list's answer for a row, as the list posts it.
  void choosePresetRow(int row) {
    SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(qocGuiwDynamic::kPreset, qoDropListChosen), row);
    pump();
  }

  qocScore* score = nullptr;
  qocPart* part = nullptr;
  ModifiedHost host;
  Owner owner;
  qocGuiwDynamic panel;
  qoMessageBoxFn previousBox = nullptr;
};

// Dragging in the thirds of the chart edits start, curve rate and end of
// the working copy, two pixels a step with the remainder dropped, and stops
// at the limits; the end of the drag enables "変更を反映".
TEST_F(DynamicsPanelTest, DraggingTheChartEditsTheWorkingCopyWithinItsLimits) {
  open(nullptr);
  const qoRect chart = panel.curve.rect;
  const int third = chart.width / 3;
  EXPECT_TRUE(panel.applyButton.disabled);
  const int midY = chart.y + chart.height / 2;
  struct Step {
    int dy;
    int expected;
  };
  const struct {
    const char* what;
    int x;
    signed char qocDynamicsDef::*field;
    int initial;
    std::vector<Step> steps;
  } drags[] = {
      {"start", chart.x + third / 2, &qocDynamicsDef::softestVelocity, 16,
       {{-10, 21}, {-3, 17}, {3, 15}, {1, 16}, {-400, 127}, {400, 0}}},
      {"curve rate", chart.x + third + third / 2, &qocDynamicsDef::curve, 0,
       {{-7, 3}, {-500, 100}, {500, -100}}},
      {"end", chart.x + 2 * third + third / 2, &qocDynamicsDef::loudestVelocity, 127,
       {{4, 125}, {-400, 127}, {400, 0}}},
  };
  for (const auto& d : drags) {
    EXPECT_EQ(panel.working.*d.field, d.initial) << d.what;
    move(d.x, midY);
    press(d.x, midY);
    EXPECT_TRUE(panel.curve.dragging) << d.what;
    for (const Step& s : d.steps) {
      move(d.x, midY + s.dy);
      EXPECT_EQ(panel.working.*d.field, s.expected) << d.what << " " << s.dy;
    }
    release(d.x, midY);
    EXPECT_FALSE(panel.curve.dragging) << d.what;
  }
  EXPECT_FALSE(panel.applyButton.disabled);
  EXPECT_EQ(score->dynamics.softestVelocity, 16);  // the score keeps its own until applied
  EXPECT_EQ(score->dynamics.curve, 0);
  // Applying writes the copy and marks the document.
  click(panel.applyButton);
  EXPECT_EQ(score->dynamics.softestVelocity, 0);
  EXPECT_EQ(score->dynamics.loudestVelocity, 0);
  EXPECT_EQ(score->dynamics.curve, -100);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_TRUE(panel.applyButton.disabled);
}

// The preset shown follows the start value alone; choosing "ﾌﾗｯﾄ" sets
// every field of it, and once applied every mark plays 127.
TEST_F(DynamicsPanelTest, PresetsShowByStartValueAndFlatPlaysEveryMarkAt127) {
  setDefinition(score->dynamics, 2, 4, 40, 90, 30);
  open(nullptr);
  EXPECT_EQ(panel.title, "強弱の設定 - 共通設定");
  EXPECT_EQ(str(panel.presetField.text()), "ﾎﾟﾋﾟｭﾗｰ");
  const struct {
    int start;
    const char* shown;
  } shown[] = {{0, "ｸﾗｼｯｸ"}, {31, "ｸﾗｼｯｸ"}, {32, "ﾎﾟﾋﾟｭﾗｰ"}, {95, "ﾎﾟﾋﾟｭﾗｰ"}, {96, "ﾌﾗｯﾄ"}};
  for (const auto& s : shown) {
    panel.working.softestVelocity = (signed char)s.start;
    panel.refreshValues();
    EXPECT_EQ(str(panel.presetField.text()), s.shown) << s.start;
  }
  choosePresetRow(2);
  EXPECT_EQ(panel.working.softestVelocity, 127);
  EXPECT_EQ(panel.working.loudestVelocity, 127);
  EXPECT_EQ(panel.working.softSteps, 3);
  EXPECT_EQ(panel.working.loudSteps, 3);
  EXPECT_EQ(panel.working.curve, 0);
  EXPECT_EQ(str(panel.presetField.text()), "ﾌﾗｯﾄ");
  EXPECT_EQ(panel.curve.marks.size(), 8u);
  choosePresetRow(7);  // no such row: nothing changes
  EXPECT_EQ(panel.working.softestVelocity, 127);
  click(panel.applyButton);
  part->ownDynamics = 0;  // plays by the common definition
  for (const char* mark : kEightMarks) EXPECT_EQ(part->dynamicsVelocity(mark), 127) << mark;
}

// The count controls change the copy at once: raising p from 3 to 4 puts
// "pppp" first among the curve's marks; the top arrow stops at 6.
TEST_F(DynamicsPanelTest, RaisingThePCountAddsItsMarkAtOnce) {
  open(nullptr);
  const qoRect spin = panel.softCount.rect;
  const int arrowX = spin.x + spin.width - 8, upperY = spin.y + 2;
  press(arrowX, upperY);
  release(arrowX, upperY);
  EXPECT_EQ(panel.working.softSteps, 4);
  ASSERT_FALSE(panel.curve.markTexts().empty());
  EXPECT_EQ(str(panel.curve.markTexts().front()), "pppp");
  EXPECT_EQ(panel.curve.marks.size(), 9u);
  EXPECT_FALSE(panel.applyButton.disabled);
  for (int i = 0; i < 4; ++i) {
    press(arrowX, upperY);
    release(arrowX, upperY);
  }
  EXPECT_EQ(panel.working.softSteps, 6);
  EXPECT_EQ(score->dynamics.softSteps, 3);
}

// Following the common definition disables the counts, the preset and the
// curve, shows the common curve and enables "変更を反映"; applying clears
// the part's own flag and copies the working definition into the part.
TEST_F(DynamicsPanelTest, FollowingTheCommonDefinitionLocksTheEditsAndAppliesTheFlag) {
  setDefinition(*part->ownDynamicsDef(), 4, 2, 50, 120, 10);
  open(part);
  EXPECT_EQ(panel.title, strFormat("強弱の設定 - パート%d", score->partIndex(part)));
  EXPECT_EQ(panel.followCommon, 0);
  EXPECT_EQ(panel.curve.definition, &panel.working);
  panel.working.softestVelocity = 60;
  click(panel.followBox);
  EXPECT_EQ(panel.followCommon, 1);
  EXPECT_EQ(panel.curve.definition, &score->dynamics);
  for (qoCtrl* control : {(qoCtrl*)&panel.curve, (qoCtrl*)&panel.softCount, (qoCtrl*)&panel.loudCount,
                          (qoCtrl*)&panel.presetField})
    EXPECT_TRUE(control->disabled);
  EXPECT_FALSE(panel.applyButton.disabled);
  // Nothing but the box reacts now.
  const qoRect spin = panel.softCount.rect;
  press(spin.x + spin.width - 8, spin.y + 2);
  release(spin.x + spin.width - 8, spin.y + 2);
  EXPECT_EQ(panel.working.softSteps, 4);
  click(panel.applyButton);
  EXPECT_EQ(part->ownDynamics, 0);
  EXPECT_EQ(part->ownDynamicsDef()->softestVelocity, 60);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_FALSE(panel.isModified());
  // Switching back is an edit of its own.
  click(panel.followBox);
  EXPECT_TRUE(panel.isModified());
  EXPECT_EQ(panel.curve.definition, &panel.working);
  EXPECT_FALSE(panel.curve.disabled);
}

// Closing with unapplied edits asks "画面の変更を反映しますか？": Cancel
// keeps every edit and the window, No drops them, Yes applies them.
TEST_F(DynamicsPanelTest, ClosingWithEditsAsksAndCancelKeepsThem) {
  const struct {
    int answer;
    bool closed;
    int scoreStart;
    bool marked;
  } cases[] = {{IDCANCEL, false, 16, false}, {IDNO, true, 16, false}, {IDYES, true, 70, true}};
  for (const auto& c : cases) {
    open(nullptr);
    host.marks.clear();
    g_asked.clear();
    panel.working.softestVelocity = 70;
    panel.working.curve = -20;
    g_answer = c.answer;
    click(panel.closeButton);
    ASSERT_EQ(g_asked.size(), 1u) << c.answer;
    EXPECT_EQ(g_asked[0], "画面の変更を反映しますか？");
    EXPECT_EQ(panel.hwnd == nullptr, c.closed) << c.answer;
    EXPECT_EQ(score->dynamics.softestVelocity, c.scoreStart) << c.answer;
    EXPECT_EQ(host.marks.empty(), !c.marked) << c.answer;
    if (!c.closed) {
      EXPECT_EQ(panel.working.softestVelocity, 70);
      EXPECT_EQ(panel.working.curve, -20);
      // The close box asks the same.
      g_answer = IDNO;
      SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
      EXPECT_EQ(panel.hwnd, nullptr);
      EXPECT_EQ(g_asked.size(), 2u);
    }
    score->dynamics.reset();
  }
  // Without edits nothing is asked.
  open(nullptr);
  g_asked.clear();
  EXPECT_TRUE(panel.close());
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(panel.hwnd, nullptr);
}

// The common setting shows no follow box; a part's does.
TEST_F(DynamicsPanelTest, OnlyAPartShowsTheFollowBox) {
  qoColorSet style;
  style.colours[1] = RGB(250, 0, 0);  // the labels' background
  for (qocPart* edited : {(qocPart*)nullptr, part}) {
    ASSERT_TRUE(panel.setup(&style, edited));
    qoBitmap surface(500, 400);
    surface.clear(RGB(0, 0, 0));
    surface.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
    panel.drawContent(surface);
    const qoRect label = panel.followLabel.rect;
    int red = 0;
    for (int y = label.y; y < label.y + label.height; ++y)
      for (int x = label.x; x < label.x + label.width; ++x) red += surface.getPixel(x, y) == RGB(250, 0, 0);
    EXPECT_EQ(red > 0, edited != nullptr);
    // A press there does nothing for the common setting.
    EXPECT_EQ(panel.followCommon, 0);
  }
}

// A panel whose part has left the score reverts, closes without a question
// and writes nothing into the part.
TEST_F(DynamicsPanelTest, APartThatLeftTheScoreIsNeverWritten) {
  open(part);
  panel.working.softestVelocity = 99;
  // The part leaves the score: the panel still holds it but may not write.
  ASSERT_EQ(score->parts.removeAt(score->partIndex(part)), part);
  EXPECT_EQ(panel.editedDefinition(), nullptr);
  {
    qoTraceCapture capture;
    EXPECT_FALSE(panel.applyChanges());
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"E:qocGuiwDynamic:1"});
  }
  EXPECT_EQ(part->ownDynamicsDef()->softestVelocity, 16);
  EXPECT_EQ(part->ownDynamics, 1);
  EXPECT_TRUE(host.marks.empty());
  EXPECT_TRUE(panel.forgetPart());
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(panel.editedDefinition(), nullptr);
  EXPECT_EQ(panel.part, nullptr);
  EXPECT_FALSE(panel.isModified());
  delete part;
  part = nullptr;
}

}  // namespace dynamicspanel
