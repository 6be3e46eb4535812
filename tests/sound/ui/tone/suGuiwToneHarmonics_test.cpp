// The marker panel through its real window over the markers of a layer of
// partials: the empty state, several markers edited together with "any", a
// single marker's frequency, harmonic and random settings, the choosers
// through the drop list's choice command, the rows that fixed markers and
// the frame's kind switch off, and the random panel that lets go of a
// marker before it is deleted.
#include <gtest/gtest.h>

#include "suGuiwToneHarmonics.h"
#include "suGuiwToneNotify.h"
#include "suLayerMultiEdit.h"
#include "suLayerRef.h"
#include "suLayerValue.h"
#include "suNoiseGen.h"
#include "suPartialRandomiser.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "tonePanelTestKit.h"

namespace tonepanels {

class MarkerPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    for (const char* name : {"Tr01", "Tr02"}) {
      suToneTremolo* t = new suToneTremolo;
      t->name = name;
      tremolos.append(t);
    }
    suToneVibrato* v = new suToneVibrato;
    v->name = "Vib01";
    vibratos.append(v);
    ASSERT_TRUE(panel.attachEditor(&editor.window, &editor.pane));
    panel.attach(&partials.cursor, &tremolos, &vibratos);
    ASSERT_TRUE(panel.openWith(owner, 300, 300, nullptr));
    pumpOwnRounds();
  }
  void TearDown() override {
    panel.close();
    owner.destroyWindow();
    pumpOwnRounds();
  }
  void select(std::initializer_list<int> markers) {
    selection.clear();
    for (int i : markers) selection.addNode(partials.marker(i));
    panel.setSelection(&selection);
    panel.showValues();
  }
  std::vector<std::string> shown() {
    qoCtrl* c[] = {&panel.frequencyField, &panel.harmonicField,   &panel.volumeField,
                   &panel.tremoloChooser, &panel.vibratoChooser,  &panel.labelField,
                   &panel.noiseTypeChooser, &panel.noiseWidthField};
    std::vector<std::string> out;
    for (qoCtrl* ctl : c) out.push_back(textOf(*ctl));
    return out;
  }
  // Enabled state of rows 1..8 and the button, by their controls.
  std::vector<bool> enabled() {
    qoCtrl* c[] = {&panel.frequencyField,  &panel.harmonicField,  &panel.volumeField,
                   &panel.tremoloChooser,  &panel.vibratoChooser, &panel.labelField,
                   &panel.noiseTypeChooser, &panel.noiseWidthField, &panel.randomButton};
    std::vector<bool> out;
    for (qoCtrl* ctl : c) out.push_back(!ctl->disabled);
    return out;
  }

  ToolOwner owner;
  EditorRig editor;
  PartialGenRig partials{{{440.0, 0.3}, {660.0, 0.7}, {880.0, 0.3}}};
  suTremoloList tremolos;
  suVibratoList vibratos;
  suLayerMultiEdit selection;
  suGuiwToneHarmonics panel;
};

TEST_F(MarkerPanelTest, WithoutASelectionItShowsTheDefaultsAllDisabled) {
  EXPECT_TRUE(IsWindow(panel.hwnd));
  EXPECT_TRUE(panel.noActivate);
  EXPECT_EQ("ﾏｰｶｰ - ｽﾍﾟｸﾄﾙ", windowText(panel.hwnd));
  const std::vector<std::string> defaults = {"440.00", "1.00", "1.00", "OFF", "OFF", "", "LP", "100.00"};
  EXPECT_EQ(defaults, shown());
  EXPECT_EQ(std::vector<bool>(9, false), enabled());
  // A selection without a cursor, or an empty one, is no usable selection.
  select({0});
  panel.setCursor(nullptr);
  panel.showValues();
  EXPECT_EQ(defaults, shown());
  EXPECT_EQ("ﾏｰｶｰ", windowText(panel.hwnd));
  panel.setCursor(&partials.cursor);
  select({});
  EXPECT_EQ(std::vector<bool>(9, false), enabled());
  EXPECT_FALSE(panel.onEditDone(suGuiwToneHarmonics::kVolume, "0.9"));
  int w = 0, h = 0;
  ASSERT_TRUE(panel.preferredSize(w, h));
  EXPECT_EQ(160, w);
}

// Two markers of different volumes: the volume reads "any", confirming it
// keeps both, 0.5 sets both; frequency, harmonic and the random button
// need exactly one marker.
TEST_F(MarkerPanelTest, SeveralMarkersAreEditedTogether) {
  select({0, 1});
  EXPECT_EQ("any", textOf(panel.volumeField));
  EXPECT_EQ("any", textOf(panel.frequencyField));
  const std::vector<bool> two = {false, false, true, true, true, true, false, false, false};
  EXPECT_EQ(two, enabled());
  EXPECT_FALSE(type(panel, panel.frequencyField, "100"));
  ASSERT_TRUE(type(panel, panel.volumeField, "any"));
  EXPECT_DOUBLE_EQ(0.3, partials.marker(0)->level());
  EXPECT_DOUBLE_EQ(0.7, partials.marker(1)->level());
  EXPECT_EQ(0, editor.state().soundState());
  ASSERT_TRUE(type(panel, panel.volumeField, "0.5"));
  EXPECT_DOUBLE_EQ(0.5, partials.marker(0)->level());
  EXPECT_DOUBLE_EQ(0.5, partials.marker(1)->level());
  EXPECT_EQ("0.5000", textOf(panel.volumeField));
  EXPECT_DOUBLE_EQ(0.3, partials.marker(2)->level());
  EXPECT_EQ(1, editor.state().soundState());
  EXPECT_EQ(1, editor.doc.modified);
  EXPECT_EQ(1, partials.gen.dirty);
  ASSERT_TRUE(type(panel, panel.labelField, "peak"));
  EXPECT_EQ("peak", str(partials.marker(0)->label));
  EXPECT_EQ("peak", str(partials.marker(1)->label));
}

// One marker: its frequency, its harmonic number under the generator's
// 220 Hz, empty texts taking the field's default and text that is no
// number changing nothing.
TEST_F(MarkerPanelTest, OneMarkersFrequencyAndHarmonic) {
  select({1});
  EXPECT_EQ("660.00", textOf(panel.frequencyField));
  EXPECT_EQ("3.00", textOf(panel.harmonicField));
  EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true, false, false, true}), enabled());
  const struct {
    bool harmonic;
    const char* typed;
    double hz;
  } cases[] = {{false, "500", 500.0}, {true, "2", 440.0}, {false, "", 440.0},
               {true, "", 220.0},     {false, "abc", 220.0}, {true, "nan", 220.0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(type(panel, c.harmonic ? panel.harmonicField : panel.frequencyField, c.typed)) << c.typed;
    EXPECT_DOUBLE_EQ(c.hz, partials.marker(1)->frequency()) << c.typed;
  }
}

// The choosers' lists open with the markers' common entry marked; a
// choice applies the entry at its code (none for "OFF").
TEST_F(MarkerPanelTest, ChoosersApplyTheChosenEntry) {
  select({0, 2});
  click(panel, panel.tremoloChooser);
  ASSERT_EQ(3, panel.tremoloChoices.choices.count());
  EXPECT_EQ("OFF", str(panel.tremoloChoices.choices.labelAt(0)));
  EXPECT_EQ("Tr02", str(panel.tremoloChoices.choices.labelAt(2)));
  if (panel.tremoloChoices.hwnd) panel.tremoloChoices.destroyWindow();
  choose(panel, suGuiwToneHarmonics::kTremoloList, 2);
  EXPECT_EQ(tremolos.at(1), partials.marker(0)->ampModRef());
  EXPECT_EQ(tremolos.at(1), partials.marker(2)->ampModRef());
  EXPECT_EQ("Tr02", textOf(panel.tremoloChooser));
  // Opened again, the list marks the markers' common tremolo.
  click(panel, panel.tremoloChooser);
  EXPECT_EQ(2, panel.tremoloChoices.markedRow);
  if (panel.tremoloChoices.hwnd) panel.tremoloChoices.destroyWindow();
  choose(panel, suGuiwToneHarmonics::kTremoloList, 0);
  EXPECT_EQ(nullptr, partials.marker(0)->ampModRef());
  EXPECT_EQ("OFF", textOf(panel.tremoloChooser));
  click(panel, panel.vibratoChooser);
  if (panel.vibratoChoices.hwnd) panel.vibratoChoices.destroyWindow();
  choose(panel, suGuiwToneHarmonics::kVibratoList, 1);
  EXPECT_EQ(vibratos.at(0), partials.marker(2)->pitchModRef());
  EXPECT_EQ("Vib01", textOf(panel.vibratoChooser));
  choose(panel, suGuiwToneHarmonics::kNoiseTypeList, 1);  // "HP", code 3
  EXPECT_EQ(3, partials.marker(0)->kind);
  EXPECT_EQ("HP", textOf(panel.noiseTypeChooser));
  // A row outside the list changes nothing.
  EXPECT_FALSE(panel.onChosen(suGuiwToneHarmonics::kNoiseTypeList, 7));
}

// The frame's kind decides the vibrato and noise rows; fixed markers (layer
// values) have neither tremolo, vibrato nor noise; a single marker of noise
// type 1 has no width.
TEST_F(MarkerPanelTest, RowsFollowTheFramesKindTheFixedMarkersAndTheNoiseType) {
  suNoiseGen noise;
  noise.addGroup();
  suToneGenRef noiseCursor;
  noiseCursor.bindNoise(&noise);
  suLayerValue value;
  const struct {
    const char* label;
    suToneGenRef* cursor;
    bool fixedOnly;
    int kind;
    std::vector<bool> rows;
  } cases[] = {
      {"partials", &partials.cursor, false, 2, {true, true, true, true, true, true, false, false, true}},
      {"noise", &noiseCursor, false, 2, {true, true, true, true, false, true, true, true, true}},
      {"noise type 1", &noiseCursor, false, 1, {true, true, true, true, false, true, true, false, true}},
      {"fixed", &noiseCursor, true, 2, {true, true, true, false, false, true, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    panel.setCursor(c.cursor);
    partials.marker(0)->kind = c.kind;
    selection.clear();
    if (c.fixedOnly) selection.addLayerValue(&value);
    else selection.addNode(partials.marker(0));
    panel.setSelection(&selection);
    panel.showValues();
    EXPECT_EQ(c.rows, enabled());
  }
  EXPECT_EQ("ﾏｰｶｰ - ﾉｲｽﾞ", windowText(panel.hwnd));
  panel.reset();
}

// The random button opens the random panel bound to the one marker's
// record, titled after the markers; edits there reach that marker.
TEST_F(MarkerPanelTest, TheRandomButtonOpensTheRandomPanelOfTheOneMarker) {
  select({1});
  click(panel, panel.randomButton);
  ASSERT_TRUE(IsWindow(panel.random.hwnd));
  EXPECT_EQ("ﾗﾝﾀﾞﾑ設定 - ﾏｰｶ", windowText(panel.random.hwnd));
  EXPECT_EQ(&partials.marker(1)->randomiser, panel.random.record);
  click(panel.random, panel.random.generateBox);
  EXPECT_EQ(1, partials.marker(1)->randomiser.enabled);
  // The selection moving on to another single marker takes the random
  // panel along; to several, it lets go.
  select({2});
  EXPECT_EQ(&partials.marker(2)->randomiser, panel.random.record);
  select({0, 2});
  EXPECT_FALSE(panel.random.isBound());
  EXPECT_TRUE(panel.randomButton.disabled);
  // Closing the marker panel closes the random panel and clears the link.
  editor.state().markerPanelLink = 1;
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  pumpOwnRounds();
  EXPECT_EQ(nullptr, panel.hwnd);
  EXPECT_EQ(nullptr, panel.random.hwnd);
  EXPECT_EQ(0, editor.state().markerPanelLink);
}

// However the owner lets go before deleting the marker whose random panel
// is open, the next edit in that panel neither faults nor writes.
TEST_F(MarkerPanelTest, AfterDeletingTheMarkerOfAnOpenRandomPanelItsEditsChangeNothing) {
  enum Release { ReleaseMarker, ClearSelection, Reset, OtherSelection, NoCursor };
  const struct {
    const char* label;
    Release how;
  } cases[] = {{"releaseMarker", ReleaseMarker}, {"clearSelection", ClearSelection}, {"reset", Reset},
               {"selection moved on", OtherSelection}, {"frame gone", NoCursor}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    suPartial* doomed = new suPartial;
    doomed->setFrequency(1000.0);
    partials.layer()->partials.append(doomed);
    panel.attach(&partials.cursor, &tremolos, &vibratos);
    selection.clear();
    selection.addNode(doomed);
    panel.setSelection(&selection);
    panel.showValues();
    click(panel, panel.randomButton);
    ASSERT_EQ(&doomed->randomiser, panel.random.record);
    doomed->randomiser.enabled = 1;
    panel.random.showValues();

    switch (c.how) {
      case ReleaseMarker: EXPECT_TRUE(panel.releaseMarker(doomed)); break;
      case ClearSelection: panel.clearSelection(); break;
      case Reset: panel.reset(); break;
      case OtherSelection: select({0, 1}); break;
      case NoCursor: panel.attach(nullptr, &tremolos, &vibratos); break;
    }
    selection.removeNode(doomed);
    ASSERT_TRUE(partials.layer()->partials.deleteEntry(doomed));
    std::vector<double> others;
    for (int i = 0; i < 3; ++i) others.push_back(partials.marker(i)->randomiser.copies);
    editor.state().setSoundState(0);

    EXPECT_FALSE(panel.random.isBound());
    EXPECT_FALSE(type(panel.random, panel.random.countField, "3"));
    EXPECT_FALSE(panel.random.onEditDone(suGuiwToneRandom::kCount, "3"));
    notify(panel.random, suGuiwToneRandom::kGenerate, 1);
    notify(panel.random, suGuiwToneRandom::kPattern, 1);
    notify(panel.random, suGuiwToneRandom::kCurve, 15);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(others[i], partials.marker(i)->randomiser.copies);
    EXPECT_EQ(0, editor.state().soundState());
    EXPECT_EQ("", textOf(panel.random.countField));
  }
  // Releasing a marker the panel does not hold keeps what it holds.
  panel.attach(&partials.cursor, &tremolos, &vibratos);
  select({1});
  EXPECT_FALSE(panel.releaseMarker(partials.marker(2)));
  EXPECT_EQ(&partials.marker(1)->randomiser, panel.random.record);
}

// With a notify target (the sound layer panel) the edits of the panel and
// of its random panel are reported there, once each, and the panel leaves
// the edit state to it.
TEST_F(MarkerPanelTest, EditsAreReportedToTheNotifyTarget) {
  struct Target : suGuiwToneNotify {
    bool toneChanged() override {
      ++changes;
      return true;
    }
    bool showValues() override { return true; }
    bool refreshLists() override { return true; }
    suTone* currentLayer() override { return nullptr; }
    int changes = 0;
  } target;
  panel.setNotifyTarget(&target);
  select({1});
  ASSERT_TRUE(type(panel, panel.volumeField, "0.25"));
  EXPECT_EQ(1, target.changes);
  click(panel, panel.randomButton);
  ASSERT_TRUE(IsWindow(panel.random.hwnd));
  click(panel.random, panel.random.generateBox);
  EXPECT_EQ(2, target.changes);
  EXPECT_EQ(0, editor.state().soundState());
  panel.setNotifyTarget(nullptr);
}

// An edit retunes the layers, which replaces their generated markers (the
// replaced ones are deleted at the next retune): a selection of generated
// markers is let go after the edit, so no later edit reaches them.
TEST_F(MarkerPanelTest, AfterAnEditThatReplacesTheGeneratedMarkersTheirSelectionIsLetGo) {
  suBandSet& bands = partials.layer()->bands;
  for (double hz : {200.0, 2000.0}) {
    suLayerValue* item = new suLayerValue;
    item->setFrequency(hz);
    item->setLevel(0.5);
    bands.append(item);
  }
  bands.generateOn = 1;
  ASSERT_TRUE(partials.cursor.retune());
  ASSERT_GT(bands.partialCount(), 2);
  suPartial* generated = bands.partialAt(1);
  suLayerRef* ref = new suLayerRef;
  ref->node2 = generated;
  selection.clear();
  selection.add(ref);
  panel.setSelection(&selection);
  panel.showValues();
  EXPECT_EQ("440.00", textOf(panel.frequencyField));
  ASSERT_TRUE(type(panel, panel.volumeField, "0.4"));
  EXPECT_EQ(nullptr, panel.selection);
  EXPECT_FALSE(panel.random.isBound());
  EXPECT_TRUE(panel.volumeField.disabled);
  EXPECT_EQ("1.00", textOf(panel.volumeField));
  EXPECT_FALSE(panel.onEditDone(suGuiwToneHarmonics::kVolume, "0.9"));
  // Markers of the layer's own list stay selected across edits.
  select({0});
  ASSERT_TRUE(type(panel, panel.volumeField, "0.4"));
  ASSERT_TRUE(type(panel, panel.volumeField, "0.6"));
  EXPECT_EQ(&selection, panel.selection);
  EXPECT_DOUBLE_EQ(0.6, partials.marker(0)->level());
}

}  // namespace tonepanels
