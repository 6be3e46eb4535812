// The layer frame panel's graph linked to the real marker panel: markers
// picked by real pointer messages show in the panel, and a marker the
// owner deletes (after the graph's and the panel's clearing calls) is
// reached by no later edit of the panel or of its random panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "muiMain.h"
#include "suGuiwMarkerGraph.h"
#include "suGuiwToneHarmonics.h"
#include "suLayerMultiEdit.h"
#include "suPartialRandomiser.h"
#include "tonePanelTestKit.h"

namespace markerlinktest {

using namespace tonepanels;
using sucontrols::ControlTool;

class MainHost : public muiMain {
public:
  qoWin* mainWindow() override { return window; }
  qoWin* window = nullptr;
};

class LinkedGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    suVoiceSetup& state = editor.state();
    state.inTap = state.outTap = state.trackTap = nullptr;
    state.levelCurve = 0.0;
    state.gridStep = 1000.0;
    main.window = &owner;
    graph.setOwner(&host.colours);
    graph.setId(1960);
    graph.setEditContext(&editor.ws);
    graph.setHost(&main);
    graph.setRangeTotal(25000);
    graph.setVisibleRange(0, 25000);
    graph.setBounds(10, 5, 500, 220);
    graph.setMarkerPanel(&panel);
    graph.attach(&state, &partials.gen.groups, nullptr, nullptr);
    graph.setEditMode(suGuiwMarkerGraph::kModeSelect);
    host.controls.add(&graph);
    ASSERT_TRUE(host.open(owner));
    ASSERT_TRUE(panel.attachEditor(&editor.window, &editor.pane));
    panel.attach(&partials.cursor, nullptr, nullptr);
    // The frame panel's marker toggle: the link on, the panel opened by the graph.
    state.markerPanelLink = 1;
    ASSERT_TRUE(graph.openMarkerPanel());
    pumpRounds();
  }
  void TearDown() override {
    graph.setMarkerPanel(nullptr);
    panel.close();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
    pumpRounds();
  }
  void at(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void drag(int x0, int y0, int x1, int y1) {
    at(WM_LBUTTONDOWN, MK_LBUTTON, x0, y0);
    if (x1 != x0 || y1 != y0) at(WM_MOUSEMOVE, MK_LBUTTON, x1, y1);
    at(WM_LBUTTONUP, 0, x1, y1);
  }
  void pick(double hz, double level) { drag(xOf(hz), rowOf(level), xOf(hz), rowOf(level)); }
  int xOf(double hz) { return graph.area.freqToX(hz); }
  int rowOf(double level) { return graph.rowOf(graph.pointHeight(level, false)); }

  ToolOwner owner;
  MainHost main;
  EditorRig editor;
  // Markers at 5000 Hz (0.3) and 9000 Hz (0.7) over a 220 Hz generator.
  PartialGenRig partials{{{5000.0, 0.3}, {9000.0, 0.7}}};
  ControlTool host{540, 240};
  suGuiwToneHarmonics panel;
  suGuiwMarkerGraph graph;
};

TEST_F(LinkedGraphTest, PickedMarkersShowInThePanelAndADeletedOneIsNeverWritten) {
  suPartial* a = partials.marker(0);
  ASSERT_TRUE(IsWindow(panel.hwnd));
  pick(5000.0, 0.3);
  EXPECT_EQ(&graph.markerSelection, panel.selection);
  EXPECT_EQ("5000.00", textOf(panel.frequencyField));
  EXPECT_FALSE(panel.frequencyField.disabled);
  EXPECT_EQ(&a->randomiser, panel.random.record);
  // A band over both: they differ in volume, one field edits both.
  drag(xOf(4000.0), rowOf(0.9), xOf(10000.0), rowOf(0.1));
  ASSERT_EQ(2, graph.selectionCount());
  EXPECT_EQ("any", textOf(panel.volumeField));
  EXPECT_TRUE(panel.frequencyField.disabled);
  EXPECT_FALSE(panel.random.isBound());
  ASSERT_TRUE(type(panel, panel.volumeField, "0.4"));
  EXPECT_DOUBLE_EQ(0.4, partials.marker(0)->level());
  EXPECT_DOUBLE_EQ(0.4, partials.marker(1)->level());

  const struct Case {
    const char* name;
    bool both;  // a band over both, else the doomed marker alone
  } cases[] = {{"the one selected marker", false}, {"one of two selected", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suPartial* doomed = new suPartial;
    doomed->setFrequency(15000.0);
    doomed->setLevel(0.4);
    partials.layer()->partials.append(doomed);
    if (c.both) {
      drag(xOf(4000.0), rowOf(0.9), xOf(16000.0), rowOf(0.1));
      ASSERT_EQ(3, graph.selectionCount());
    } else {
      pick(15000.0, 0.4);
      ASSERT_EQ(1, graph.selectionCount());
      click(panel, panel.randomButton);
      ASSERT_TRUE(IsWindow(panel.random.hwnd));
      ASSERT_EQ(&doomed->randomiser, panel.random.record);
    }
    EXPECT_EQ(c.both ? "any" : "15000.00", textOf(panel.frequencyField));

    // The owner's clearing calls, then the delete.
    graph.unselectMarker(doomed);
    panel.releaseMarker(doomed);
    ASSERT_TRUE(partials.layer()->partials.deleteEntry(doomed));
    EXPECT_EQ(nullptr, graph.currentMarker);
    EXPECT_EQ(nullptr, graph.markerSelection.findByNode(doomed));
    EXPECT_NE(&doomed->randomiser, panel.random.record);
    const std::vector<double> levels = {partials.marker(0)->level(), partials.marker(1)->level()};
    editor.state().setSoundState(0);

    if (c.both) {
      // What is left is still edited, and only that.
      EXPECT_EQ("any", textOf(panel.frequencyField));
      ASSERT_TRUE(type(panel, panel.volumeField, "0.6"));
      EXPECT_DOUBLE_EQ(0.6, partials.marker(0)->level());
      EXPECT_DOUBLE_EQ(0.6, partials.marker(1)->level());
      EXPECT_EQ(2, graph.markerSelection.count());
    } else {
      EXPECT_EQ("440.00", textOf(panel.frequencyField));
      EXPECT_TRUE(panel.volumeField.disabled);
      EXPECT_FALSE(type(panel, panel.volumeField, "0.9"));
      EXPECT_FALSE(panel.onEditDone(suGuiwToneHarmonics::kVolume, "0.9"));
      EXPECT_FALSE(panel.onEditDone(suGuiwToneHarmonics::kLabel, "gone"));
      EXPECT_FALSE(panel.random.isBound());
      EXPECT_FALSE(type(panel.random, panel.random.countField, "3"));
      notify(panel.random, suGuiwToneRandom::kGenerate, 1);
      notify(panel.random, suGuiwToneRandom::kPattern, 1);
      EXPECT_EQ(levels[0], partials.marker(0)->level());
      EXPECT_EQ(levels[1], partials.marker(1)->level());
      EXPECT_EQ(0, editor.state().soundState());
    }
    // Pointer events over where it stood touch nothing.
    drag(xOf(15000.0), rowOf(0.4), xOf(15000.0), rowOf(0.8));
    EXPECT_EQ(0, graph.selectionCount());
  }
}

}  // namespace markerlinktest
