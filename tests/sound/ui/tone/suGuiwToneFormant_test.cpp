// The formant panel through its real window over the envelope of a layer:
// the unbound values, typed scale, exponent, fundamental and noise width,
// the choosers through the drop list's choice command, the rows that the
// frame's kind and the flags switch, and the random panel that follows the
// envelope and lets go of it before the layer goes.
#include <gtest/gtest.h>

#include "suBandItem.h"
#include "suBandSet.h"
#include "suGuiwToneFormant.h"
#include "suNoiseGen.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "tonePanelTestKit.h"

namespace tonepanels {

class FormantPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    suToneTremolo* t = new suToneTremolo;
    t->name = "Tr01";
    tremolos.append(t);
    suToneVibrato* v = new suToneVibrato;
    v->name = "Vib01";
    vibratos.append(v);
    ASSERT_TRUE(panel.attachEditor(&editor.window, &editor.pane));
    ASSERT_TRUE(panel.open(owner));
    pumpOwnRounds();
  }
  void TearDown() override {
    panel.close();
    owner.destroyWindow();
    pumpOwnRounds();
  }
  suBandSet& envelope() { return partials.layer()->bands; }
  void bindLayerEnvelope() {
    envelope().generateOn = 1;
    panel.attach(&envelope(), &tremolos, &vibratos, &partials.cursor);
    panel.showValues();
  }
  std::vector<std::string> shown() {
    qoCtrl* c[] = {&panel.scaleField,     &panel.exponentField,   &panel.fundamentalField,
                   &panel.tremoloChooser, &panel.vibratoChooser, &panel.noiseTypeChooser, &panel.noiseWidthField};
    std::vector<std::string> out;
    for (qoCtrl* ctl : c) out.push_back(textOf(*ctl));
    return out;
  }
  // Rows 1..9 and the button, by their controls.
  std::vector<bool> enabled() {
    qoCtrl* c[] = {&panel.autoBox,          &panel.scaleField,     &panel.exponentField,  &panel.useBox,
                   &panel.fundamentalField, &panel.tremoloChooser, &panel.vibratoChooser, &panel.noiseTypeChooser,
                   &panel.noiseWidthField,  &panel.randomButton};
    std::vector<bool> out;
    for (qoCtrl* ctl : c) out.push_back(!ctl->disabled);
    return out;
  }

  ToolOwner owner;
  EditorRig editor;
  PartialGenRig partials{{{440.0, 0.5}}};
  suTremoloList tremolos;
  suVibratoList vibratos;
  suGuiwToneFormant panel;
};

TEST_F(FormantPanelTest, UnboundItShowsTheDefaultsAndOnlyTheFirstBox) {
  EXPECT_TRUE(IsWindow(panel.hwnd));
  EXPECT_TRUE(panel.noActivate);
  EXPECT_EQ("ﾌｫﾙﾏﾝﾄ", windowText(panel.hwnd));
  const std::vector<std::string> defaults = {"1.00", "1.00", "440.00", "OFF", "OFF", "BP", "100.00"};
  EXPECT_EQ(defaults, shown());
  EXPECT_EQ(0, panel.autoBox.value());
  std::vector<bool> firstOnly(10, false);
  firstOnly[0] = true;
  EXPECT_EQ(firstOnly, enabled());
  // The first box answers a click, but unbound nothing is written.
  click(panel, panel.autoBox);
  EXPECT_EQ(0, panel.autoBox.value());
  EXPECT_FALSE(panel.onEditDone(suGuiwToneFormant::kScale, "2"));
  EXPECT_FALSE(panel.onChosen(suGuiwToneFormant::kNoiseTypeList, 1));
  // An envelope without a cursor holding a generator shows the same.
  panel.attach(&envelope(), &tremolos, &vibratos, nullptr);
  panel.showValues();
  EXPECT_EQ(defaults, shown());
  EXPECT_FALSE(panel.onEditDone(suGuiwToneFormant::kScale, "2"));
  EXPECT_DOUBLE_EQ(1.0, envelope().stretchBase);
  int w = 0, h = 0;
  ASSERT_TRUE(panel.preferredSize(w, h));
  EXPECT_EQ(200, w);
}

// A filter frame's layer: every row applies, its reference is 330 Hz.
TEST_F(FormantPanelTest, TypedValuesReachTheEnvelope) {
  suToneLayerSet filter;
  filter.layers().newGroup();
  filter.setBase(330.0);
  suToneGenRef filterCursor;
  filterCursor.bindFilter(&filter);
  suBandSet& bands = filter.layers().at(0)->bands;
  bands.generateOn = 1;
  bands.ownFundamental = 1;
  panel.attach(&bands, &tremolos, &vibratos, &filterCursor);
  panel.showValues();
  enum Field { Scale, Exponent, Fundamental, Width };
  const struct {
    Field field;
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {{Scale, "2.5", 2.5, "2.50"},         {Scale, "", 1.0, "1.00"},
               {Exponent, "0.5", 0.5, "0.50"},      {Exponent, "x", 0.5, "0.50"},
               {Fundamental, "500", 500.0, "500.00"}, {Fundamental, "", 330.0, "330.00"},
               {Width, "250", 250.0, "250.00"},     {Width, "any", 250.0, "250.00"},
               {Width, "inf", 250.0, "250.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    qoCtrl* fields[] = {&panel.scaleField, &panel.exponentField, &panel.fundamentalField, &panel.noiseWidthField};
    ASSERT_TRUE(type(panel, *fields[c.field], c.typed));
    const double stored[] = {bands.stretchBase, bands.stretchExponent, bands.master().frequency(),
                             bands.master().noiseWidth()};
    EXPECT_DOUBLE_EQ(c.stored, stored[c.field]);
    EXPECT_EQ(c.shown, textOf(*fields[c.field]));
  }
  EXPECT_EQ(1, editor.state().soundState());
  EXPECT_EQ(1, editor.doc.modified);
}

// An empty fundamental takes the generator's reference frequency, not 440.
TEST_F(FormantPanelTest, AnEmptyFundamentalTakesTheReferenceFrequency) {
  bindLayerEnvelope();
  envelope().ownFundamental = 1;
  panel.showValues();
  ASSERT_FALSE(panel.fundamentalField.disabled);
  ASSERT_TRUE(type(panel, panel.fundamentalField, ""));
  EXPECT_DOUBLE_EQ(220.0, envelope().master().frequency());
  EXPECT_EQ("220.00", textOf(panel.fundamentalField));
  EXPECT_EQ(1, partials.gen.dirty);
}

TEST_F(FormantPanelTest, ChoosersSetTremoloVibratoAndNoiseType) {
  bindLayerEnvelope();
  click(panel, panel.tremoloChooser);
  ASSERT_EQ(2, panel.tremoloChoices.choices.count());
  if (panel.tremoloChoices.hwnd) panel.tremoloChoices.destroyWindow();
  choose(panel, suGuiwToneFormant::kTremoloList, 1);
  EXPECT_EQ(tremolos.at(0), envelope().master().ampModRef());
  EXPECT_EQ("Tr01", textOf(panel.tremoloChooser));
  click(panel, panel.tremoloChooser);
  EXPECT_EQ(1, panel.tremoloChoices.markedRow);
  if (panel.tremoloChoices.hwnd) panel.tremoloChoices.destroyWindow();
  // "OFF" removes the tremolo.
  choose(panel, suGuiwToneFormant::kTremoloList, 0);
  EXPECT_EQ(nullptr, envelope().master().ampModRef());
  EXPECT_EQ("OFF", textOf(panel.tremoloChooser));
  click(panel, panel.vibratoChooser);
  if (panel.vibratoChoices.hwnd) panel.vibratoChoices.destroyWindow();
  choose(panel, suGuiwToneFormant::kVibratoList, 1);
  EXPECT_EQ(vibratos.at(0), envelope().master().pitchModRef());
  EXPECT_EQ("Vib01", textOf(panel.vibratoChooser));
}

// The cursor's frame decides which of the vibrato and noise rows apply;
// the flags decide the rest; a noise type of 1 (not offered) has no width
// while a generator is present.
TEST_F(FormantPanelTest, RowsFollowTheFrameKindTheFlagsAndTheNoiseType) {
  suNoiseGen noise;
  noise.addGroup();
  suToneGenRef noiseCursor;
  noiseCursor.bindNoise(&noise);
  suToneLayerSet filter;
  suToneGenRef filterCursor;
  filterCursor.bindFilter(&filter);
  const struct {
    const char* label;
    suToneGenRef* cursor;
    uint8_t generate;
    uint8_t own;
    int kind;
    std::vector<bool> rows;
    const char* title;
  } cases[] = {
      {"partials", &partials.cursor, 1, 0, 2,
       {true, true, true, true, false, true, true, false, false, true}, "ﾌｫﾙﾏﾝﾄ - ｽﾍﾟｸﾄﾙ"},
      {"noise", &noiseCursor, 1, 1, 2, {true, true, true, true, true, true, false, true, true, true}, "ﾌｫﾙﾏﾝﾄ - ﾉｲｽﾞ"},
      {"noise type 1", &noiseCursor, 1, 1, 1,
       {true, true, true, true, true, true, false, true, false, true}, "ﾌｫﾙﾏﾝﾄ - ﾉｲｽﾞ"},
      {"filter", &filterCursor, 1, 0, 3, {true, true, true, true, false, true, true, true, true, true}, "ﾌｫﾙﾏﾝﾄ - ﾌｨﾙﾀ"},
      {"generation off", &filterCursor, 0, 1, 3,
       {true, false, false, false, false, false, false, false, false, false}, "ﾌｫﾙﾏﾝﾄ - ﾌｨﾙﾀ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    envelope().generateOn = c.generate;
    envelope().ownFundamental = c.own;
    envelope().master().kind = c.kind;
    panel.attach(&envelope(), &tremolos, &vibratos, c.cursor);
    panel.showValues();
    EXPECT_EQ(c.rows, enabled());
    EXPECT_EQ(c.title, windowText(panel.hwnd));
  }
  // The type list offers BP, HP and LP; type 1 shows no name.
  EXPECT_EQ(3, panel.noiseTypeChoices.choices.count());
  panel.attach(&envelope(), &tremolos, &vibratos, &noiseCursor);
  envelope().generateOn = 1;
  envelope().master().kind = 1;
  panel.showValues();
  EXPECT_EQ("", textOf(panel.noiseTypeChooser));
  choose(panel, suGuiwToneFormant::kNoiseTypeList, 2);
  EXPECT_EQ(4, envelope().master().kind);
  EXPECT_EQ("LP", textOf(panel.noiseTypeChooser));
  EXPECT_FALSE(panel.noiseWidthField.disabled);
}

TEST_F(FormantPanelTest, TheBoxesToggleGenerationAndTheFundamental) {
  bindLayerEnvelope();
  click(panel, panel.autoBox);
  EXPECT_EQ(0, envelope().generateOn);
  EXPECT_EQ(0, panel.autoBox.value());
  EXPECT_TRUE(panel.useBox.disabled);
  click(panel, panel.autoBox);
  click(panel, panel.useBox);
  EXPECT_EQ(1, envelope().ownFundamental);
  EXPECT_EQ(1, panel.useBox.value());
  EXPECT_FALSE(panel.fundamentalField.disabled);
  EXPECT_EQ(1, editor.state().soundState());
}

// The random panel follows the envelope the panel is attached to, and lets
// go of it when the owner releases it before deleting the layer: editing
// it then changes nothing and does not fault.
TEST_F(FormantPanelTest, TheRandomPanelFollowsTheEnvelopeAndLetsGoBeforeTheLayerGoes) {
  partials.gen.groups.newGroup();
  suPartialGroup* doomed = partials.gen.groups.at(1);
  doomed->bands.generateOn = 1;
  panel.attach(&doomed->bands, &tremolos, &vibratos, &partials.cursor);
  panel.showValues();
  click(panel, panel.randomButton);
  ASSERT_TRUE(IsWindow(panel.random.hwnd));
  EXPECT_EQ("ﾗﾝﾀﾞﾑ設定 - ﾌｫﾙﾏﾝﾄ", windowText(panel.random.hwnd));
  EXPECT_EQ(&doomed->bands.master().randomiser, panel.random.record);

  // Another layer becoming current takes the random panel along.
  bindLayerEnvelope();
  EXPECT_EQ(&envelope().master().randomiser, panel.random.record);
  panel.attach(&doomed->bands, &tremolos, &vibratos, &partials.cursor);
  // The frame going (the cursor let go) takes the random panel's binding
  // too; a cursor again brings it back.
  panel.setCursor(nullptr);
  EXPECT_FALSE(panel.random.isBound());
  panel.setCursor(&partials.cursor);
  EXPECT_EQ(&doomed->bands.master().randomiser, panel.random.record);

  EXPECT_FALSE(panel.releaseRecord(&envelope()));
  EXPECT_TRUE(panel.releaseRecord(&doomed->bands));
  ASSERT_TRUE(partials.gen.groups.remove(doomed));
  editor.state().setSoundState(0);
  EXPECT_FALSE(panel.random.isBound());
  EXPECT_EQ(nullptr, panel.record);
  EXPECT_FALSE(type(panel.random, panel.random.countField, "3"));
  notify(panel.random, suGuiwToneRandom::kGenerate, 1);
  notify(panel.random, suGuiwToneRandom::kRefPattern, 1);
  EXPECT_FALSE(panel.random.onEditDone(suGuiwToneRandom::kGain, "3"));
  notify(panel, suGuiwToneFormant::kAutoMarkers, 1);
  EXPECT_EQ(0, editor.state().soundState());
  EXPECT_EQ(10, envelope().master().randomiser.copies);

  // Closing the panel closes the random panel and clears the formant flag.
  editor.state().setFormantLinked(true);
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  pumpOwnRounds();
  EXPECT_EQ(nullptr, panel.hwnd);
  EXPECT_EQ(nullptr, panel.random.hwnd);
  EXPECT_FALSE(editor.state().formantLinked());
}

}  // namespace tonepanels
