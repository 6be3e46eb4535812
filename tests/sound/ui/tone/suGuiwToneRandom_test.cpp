// The random generation panel through its real window: typed counts and
// widths reach the marker's randomiser (a new pattern only when the count
// changed), the curve slider is shown while dragged and applied at the
// release, the flags switch the rows, the buttons refill the tables, the
// title, and an unbound panel that ignores every edit.
#include <gtest/gtest.h>

#include "suGuiwToneRandom.h"
#include "suPartialRandomiser.h"
#include "tonePanelTestKit.h"

namespace tonepanels {

class RandomPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    panel.attachEditor(&editor.window, &editor.pane);
  }
  void TearDown() override {
    panel.close();
    owner.destroyWindow();
    pumpOwnRounds();
  }
  suPartialRandomiser& record() { return partials.marker(0)->randomiser; }
  void openBound(const char* name = "ﾏｰｶ") {
    panel.bind(&partials.cursor, &record());
    ASSERT_TRUE(panel.openAt(owner, 300, 300, name));
    pumpOwnRounds();
  }
  // What one edit told the tone: the generator must render again and the
  // sound is out of date.
  bool toneToldChanged() { return partials.gen.dirty == 1 && editor.state().soundState() == 1; }
  void forgetChanges() {
    partials.gen.setDirty(0);
    editor.state().setSoundState(0);
  }

  ToolOwner owner;
  EditorRig editor;
  PartialGenRig partials{{{440.0, 0.5}, {880.0, 0.25}}};
  suGuiwToneRandom panel;
};

TEST_F(RandomPanelTest, ShowsTheRecordAndOpensWithoutTakingTheActivation) {
  record().enabled = 1;
  record().setCurve(-0.456);
  openBound();
  EXPECT_TRUE(IsWindow(panel.hwnd));
  EXPECT_TRUE(panel.noActivate);
  EXPECT_TRUE(panel.avoidCursor);
  EXPECT_EQ(1, editor.state().randomPanelShown);
  EXPECT_EQ(1, panel.generateBox.value());
  EXPECT_EQ("10", textOf(panel.countField));
  EXPECT_EQ("200.00", textOf(panel.pitchField));
  EXPECT_EQ("1.00", textOf(panel.volumeField));
  EXPECT_EQ("0.00", textOf(panel.gainField));
  EXPECT_EQ(-45, panel.curveSlider.value());  // truncated toward zero
  EXPECT_EQ(0, panel.referenceBox.value());
  EXPECT_EQ("100.00", textOf(panel.refPitchField));
  EXPECT_EQ("1.00", textOf(panel.refVolumeField));
  EXPECT_EQ(1, panel.playBox.value());
  int w = 0, h = 0;
  ASSERT_TRUE(panel.preferredSize(w, h));
  EXPECT_EQ(180, w);
}

TEST_F(RandomPanelTest, TheTitleNamesWhatOpenedItOnlyWhenThereIsAName) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {{"", "ﾗﾝﾀﾞﾑ設定"}, {"ﾏｰｶ", "ﾗﾝﾀﾞﾑ設定 - ﾏｰｶ"}, {"ﾌｫﾙﾏﾝﾄ", "ﾗﾝﾀﾞﾑ設定 - ﾌｫﾙﾏﾝﾄ"}};
  for (const auto& c : cases) {
    openBound(c.name);
    EXPECT_EQ(c.title, windowText(panel.hwnd)) << c.name;
  }
}

// A typed count goes through the record's limit; only a count that the
// record stores differently draws a new pattern (the copy table refilled
// for the new number of copies).
TEST_F(RandomPanelTest, ACountDrawsANewPatternOnlyWhenTheStoredCountChanged) {
  const struct {
    int before;
    const char* typed;
    int stored;
    bool newPattern;
  } cases[] = {{10, "10", 10, false}, {10, "12", 12, true}, {10, "500", 200, true},
               {200, "500", 200, false}, {10, "-3", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    record().enabled = 1;
    record().setCopies(c.before);
    record().fillCopyTable(1);
    openBound();
    forgetChanges();
    const std::vector<double> before = tableOf(record().copyTable);
    ASSERT_TRUE(type(panel, panel.countField, c.typed));
    EXPECT_EQ(c.stored, record().copies);
    EXPECT_EQ(std::to_string(c.stored), textOf(panel.countField));
    EXPECT_EQ(c.newPattern, tableOf(record().copyTable) != before);
    if (c.newPattern) {
      EXPECT_EQ(c.stored * record().stride, record().copyTable.count());
    }
    EXPECT_TRUE(toneToldChanged());
  }
}

TEST_F(RandomPanelTest, TypedWidthsAndGainAreStoredWithinTheirLimits) {
  enum Field { Pitch, Volume, Gain, RefPitch, RefVolume };
  const struct {
    Field field;
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {{Pitch, "250", 250.0, "250.00"},     {Pitch, "20000", 10000.0, "10000.00"},
               {Volume, "13", 12.0, "12.00"},       {Gain, "-20", -12.0, "-12.00"},
               {Gain, "3.5", 3.5, "3.50"},          {RefPitch, "50", 50.0, "50.00"},
               {RefVolume, "2.25", 2.25, "2.25"},   {RefVolume, "-1", 0.0, "0.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    record().reset();
    record().enabled = 1;
    record().perNote = 1;
    openBound();
    forgetChanges();
    qoCtrl* fields[] = {&panel.pitchField, &panel.volumeField, &panel.gainField, &panel.refPitchField,
                        &panel.refVolumeField};
    ASSERT_TRUE(type(panel, *fields[c.field], c.typed));
    const double stored[] = {record().freqSpread, record().levelSpread, record().levelOffset,
                             record().noteFreqSpread, record().noteLevelSpread};
    EXPECT_DOUBLE_EQ(c.stored, stored[c.field]);
    EXPECT_EQ(c.shown, textOf(*fields[c.field]));
    EXPECT_TRUE(toneToldChanged());
  }
}

// While the slider is dragged the record and the slider follow, but the
// generator and the tone hear of it only at the release.
TEST_F(RandomPanelTest, TheCurveSliderAppliesOnlyOnRelease) {
  record().enabled = 1;
  openBound();
  forgetChanges();
  qoCtrl& s = panel.curveSlider;
  const int y = s.rect.y + s.rect.height / 2;
  at(panel, WM_LBUTTONDOWN, MK_LBUTTON, s.rect.x + s.rect.width / 2, y);
  pumpOwnRounds();
  at(panel, WM_MOUSEMOVE, MK_LBUTTON, s.rect.x + s.rect.width - 1, y);
  pumpOwnRounds();
  EXPECT_EQ(100, panel.curveSlider.value());
  EXPECT_DOUBLE_EQ(1.0, record().curve);
  EXPECT_EQ(0, partials.gen.dirty);
  EXPECT_EQ(0, editor.state().soundState());
  at(panel, WM_MOUSEMOVE, MK_LBUTTON, s.rect.x, y);
  pumpOwnRounds();
  EXPECT_DOUBLE_EQ(-1.0, record().curve);
  EXPECT_EQ(0, editor.state().soundState());
  at(panel, WM_LBUTTONUP, 0, s.rect.x, y);
  pumpOwnRounds();
  EXPECT_DOUBLE_EQ(-1.0, record().curve);
  EXPECT_TRUE(toneToldChanged());
}

TEST_F(RandomPanelTest, TheTwoFlagsEnableTheirRows) {
  const struct {
    uint8_t generate;
    uint8_t reference;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.generate) << int(c.reference));
    record().enabled = c.generate;
    record().perNote = c.reference;
    panel.bind(&partials.cursor, &record());
    qoCtrl* always[] = {&panel.generateLabel, &panel.generateBox, &panel.referenceLabel,
                        &panel.referenceBox,  &panel.playLabel,   &panel.playBox};
    for (qoCtrl* ctl : always) EXPECT_FALSE(ctl->disabled);
    qoCtrl* generation[] = {&panel.countField, &panel.pitchField, &panel.volumeField, &panel.gainField,
                            &panel.curveSlider, &panel.patternButton, &panel.countLabel};
    for (qoCtrl* ctl : generation) EXPECT_EQ(!c.generate, ctl->disabled);
    qoCtrl* reference[] = {&panel.refPitchField, &panel.refVolumeField, &panel.refPatternButton,
                           &panel.refPitchLabel};
    for (qoCtrl* ctl : reference) EXPECT_EQ(!c.reference, ctl->disabled);
  }
}

// The boxes invert their flags; the buttons refill the copy (pattern) or
// the note (reference pattern) table and apply.
TEST_F(RandomPanelTest, BoxesToggleTheFlagsAndButtonsDrawNewPatterns) {
  openBound();
  click(panel, panel.generateBox);
  EXPECT_EQ(1, record().enabled);
  EXPECT_EQ(1, panel.generateBox.value());
  click(panel, panel.referenceBox);
  EXPECT_EQ(1, record().perNote);
  click(panel, panel.playBox);
  EXPECT_EQ(0, record().flag);
  EXPECT_EQ(0, panel.playBox.value());

  forgetChanges();
  std::vector<double> copies = tableOf(record().copyTable), notes = tableOf(record().noteTable);
  click(panel, panel.patternButton);
  EXPECT_NE(copies, tableOf(record().copyTable));
  EXPECT_EQ(notes, tableOf(record().noteTable));
  EXPECT_TRUE(toneToldChanged());
  copies = tableOf(record().copyTable);
  click(panel, panel.refPatternButton);
  EXPECT_EQ(copies, tableOf(record().copyTable));
  EXPECT_NE(notes, tableOf(record().noteTable));
}

// Unbound, the panel shows the empty state with every control disabled and
// answers every edit and notification as not handled; nothing is written.
TEST_F(RandomPanelTest, AnUnboundPanelShowsNothingAndIgnoresEdits) {
  record().enabled = 1;
  openBound();
  panel.unbind();
  EXPECT_FALSE(panel.isBound());
  EXPECT_EQ("", textOf(panel.countField));
  EXPECT_EQ("", textOf(panel.refVolumeField));
  EXPECT_EQ(0, panel.curveSlider.value());
  EXPECT_EQ(0, panel.generateBox.value());
  for (int i = 0; i < panel.controls.count(); ++i) EXPECT_TRUE(panel.controls.at(i)->disabled) << i;
  forgetChanges();
  EXPECT_FALSE(type(panel, panel.countField, "3"));  // no editor over a disabled field
  for (int id : {suGuiwToneRandom::kCount, suGuiwToneRandom::kPitchWidth, suGuiwToneRandom::kRefVolumeWidth})
    EXPECT_FALSE(panel.onEditDone(id, "3")) << id;
  for (int id : {suGuiwToneRandom::kGenerate, suGuiwToneRandom::kPattern, suGuiwToneRandom::kPlayReference})
    notify(panel, id, 1);
  EXPECT_FALSE(panel.onNotify(suGuiwToneRandom::kCurve, 14));
  EXPECT_EQ(10, record().copies);
  EXPECT_EQ(1, record().enabled);
  EXPECT_EQ(1, record().flag);
  EXPECT_EQ(0, editor.state().soundState());
  // release only lets go of the record the panel holds.
  panel.bind(&partials.cursor, &record());
  EXPECT_FALSE(panel.release(&partials.marker(1)->randomiser));
  EXPECT_TRUE(panel.isBound());
  EXPECT_TRUE(panel.release(&record()));
  EXPECT_FALSE(panel.isBound());
}

// Closing the window clears the edit state's flag; the panel stays and
// opens again.
TEST_F(RandomPanelTest, ClosingClearsTheShownFlagAndTheObjectReopens) {
  openBound();
  ASSERT_EQ(1, editor.state().randomPanelShown);
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  pumpOwnRounds();
  EXPECT_EQ(nullptr, panel.hwnd);
  EXPECT_EQ(0, editor.state().randomPanelShown);
  EXPECT_TRUE(panel.isBound());
  openBound();
  EXPECT_TRUE(IsWindow(panel.hwnd));
}

}  // namespace tonepanels
