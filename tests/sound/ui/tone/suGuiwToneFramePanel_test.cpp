#include "suGuiwToneFramePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType7.h"
#include "qoScrollBar.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suBasicWaveGen.h"
#include "suGuiwEdTone.h"
#include "suGuiwFrameGraph.h"
#include "suGuiwSlider.h"
#include "suGuiwToneFilterPane.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace framepaneltest {

using namespace sucontrols;
typedef std::pair<WPARAM, LPARAM> Post;

// A frame panel built only from the shared patterns, over a basic-waveform
// frame: a frame graph, "Tr", "Vib" and "Tr2" choices, the gain slider, the
// start time typed in seconds and the enabled check, in the row layout.
class PatternPanel : public suGuiwToneFramePanel {
public:
  static constexpr int kGraph = 1926;
  static constexpr int kTremolo = 1927;
  static constexpr int kVibrato = 1928;
  static constexpr int kTremolo2 = 1929;
  static constexpr int kGain = 1930;
  static constexpr int kTime = 1931;
  static constexpr int kEnabled = 1932;
  static constexpr int kGraphHeight = 150;

  PatternPanel() {
    graph.setId(kGraph);
    setAxisGraph(&graph);
    trLabel.setText("Tr");
    vibLabel.setText("Vib");
    addChild(&trLabel);
    addChild(&vibLabel);
    addModChoice(kTremolo, false, &trField, &trList);
    addModChoice(kVibrato, true, &vibField, &vibList);
    addModChoice(kTremolo2, false, &tr2Field, &tr2List);
    gain.setRange(-100, 100);
    gain.setId(kGain);
    addSlider(&gain);
    addValueField(kTime, &timeField);
    enabled.setId(kEnabled);
    addCheck(&enabled);
  }
  bool onLayout() override {
    graph.setBounds(rect.x, rect.y, rect.width, kGraphHeight);
    const int row1 = rect.y + kGraphHeight + gap();
    int x = placeLabelled(rect.x, row1, &trLabel, 24, &trField, 80);
    x = placeLabelled(x, row1, &vibLabel, 24, &vibField, 80);
    placeLabelled(x, row1, nullptr, 0, &tr2Field, 80);
    const int row2 = row1 + rowHeight() + gap();
    x = placeLabelled(rect.x, row2, nullptr, 0, &gain, 200);
    x = placeLabelled(x, row2, nullptr, 0, &timeField, 60);
    placeLabelled(x, row2, nullptr, 0, &enabled, 20);
    return true;
  }
  bool showValues() override {
    timeField.setText(frame ? strFormat("%.02lf", frame->time()) : qoStr(""));
    gain.setValue(frame ? frame->gain : 0);
    enabled.setValue(frame ? frame->enabled : 0);
    return suGuiwToneFramePanel::showValues();
  }
  bool storeSliderValue(int, int value) override { return frame->setGain(value); }
  bool storeValue(int, double value) override { return frame->setTime(value); }
  bool toggleCheck(int) override {
    frame->enabled = frame->enabled ? 0 : 1;
    return true;
  }
  suToneTremolo** tremoloSlot(int id) override {
    suBasicWaveGen* wave = dynamic_cast<suBasicWaveGen*>(frame);
    if (id == kTremolo2) return wave ? &wave->ampModRef2 : nullptr;
    return suGuiwToneFramePanel::tremoloSlot(id);
  }

  suGuiwFrameGraph graph;
  qoCtrlType1 trLabel, vibLabel;
  qoCtrlType7 trField, vibField, tr2Field;
  qoWinDropList trList, vibList, tr2List;
  suGuiwSlider gain;
  qoCtrlType20 timeField;
  qoCtrlType24 enabled;
};

suToneTremolo* tremoloNamed(const char* name) {
  suToneTremolo* t = new suToneTremolo();
  t->name = name;
  return t;
}

suToneVibrato* vibratoNamed(const char* name) {
  suToneVibrato* v = new suToneVibrato();
  v->name = name;
  return v;
}

// A tone shown by a layer panel (its edit state the tone's), a filter pane
// at the top of a 540 x 420 tool window and the pattern panel under it,
// bound to a basic-waveform frame with two tremolos and one vibrato.
struct PanelWindow {
  PanelWindow() : frame(new suBasicWaveGen()) {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    layers.attach(&editor, nullptr, nullptr, nullptr, 69, &tone);
    state().inTap = state().outTap = state().trackTap = nullptr;
    tremolos.append(tremoloNamed("Tr01"));
    tremolos.append(tremoloNamed("Tr02"));
    vibratos.append(vibratoNamed("Vib01"));
    for (suGuiwToneFramePanel* p : {(suGuiwToneFramePanel*)&pane, (suGuiwToneFramePanel*)&panel}) {
      p->setOwner(&host.colours);
      p->setLayerPanel(&layers);
      host.controls.add(p);
    }
    pane.setBounds(0, 0, 520, 120);
    panel.setBounds(0, 130, 520, 280);
    pane.show(3);
    panel.show(7, frame.get(), &tremolos, &vibratos);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    host.arrived.clear();
  }
  ~PanelWindow() {
    if (host.editor.hwnd) host.endTextEdit();
    for (qoWinDropList* l : {&panel.trList, &panel.vibList, &panel.tr2List})
      if (l->hwnd) l->destroyWindow();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  suVoiceSetup& state() { return tone.voiceSetup; }
  void press(int x, int y) {
    SendMessageA(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    pumpRounds();
  }
  void release(int x, int y) {
    SendMessageA(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  void move(int x, int y, WPARAM keys = MK_LBUTTON) {
    SendMessageA(host.hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void click(const qoCtrl& c) {
    press(c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2);
    release(c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2);
  }
  // Opens the field's list by a click and clicks the row.
  void choose(qoCtrl& field, qoWinDropList& list, int row) {
    click(field);
    ASSERT_NE(nullptr, list.hwnd);
    const int y = 1 + row * list.rowHeight - list.scroll.position + list.rowHeight / 2;
    SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, y));
    SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    pumpRounds();
    EXPECT_EQ(nullptr, list.hwnd);
  }
  // The window's in-place editor over the field, committed with Enter.
  void type(qoCtrl& field, const char* text) {
    click(field);
    ASSERT_NE(nullptr, host.editor.hwnd);
    SetWindowTextA(host.editor.hwnd, text);
    host.onEnterKey();
    pumpRounds();
  }
  // The range bar of a frame graph dragged by dx pixels.
  void dragRange(suGuiwFrameGraph& graph, int dx) {
    ASSERT_TRUE(graph.rangeBarShown);
    const qoRect bar = graph.rangeBar.rect;
    const int y = bar.y + bar.height / 2;
    const int x = bar.x + 10;
    press(x, y);
    move(x + dx, y);
    release(x + dx, y);
  }
  // Marks the tone up to date and the frame rendered, to see what an edit
  // changes.
  void settle() {
    state().setSoundState(0);
    frame->setDirty(0);
  }
  ToolOwner owner;
  ControlTool host{540, 420};
  suGuiwEdTone editor;
  suMainKeyNode tone;
  suGuiwToneLayers layers;
  suTremoloList tremolos;
  suVibratoList vibratos;
  std::unique_ptr<suBasicWaveGen> frame;
  suGuiwToneFilterPane pane;
  PatternPanel panel;
};

TEST(suGuiwToneFramePanel, TheLayerPanelsToneGivesTheEditStateToTheView) {
  PanelWindow w;
  EXPECT_EQ(&w.tone.voiceSetup, w.panel.editState);
  EXPECT_EQ(&w.tone.voiceSetup, w.panel.graph.editState);
  EXPECT_EQ(&w.tone.voiceSetup, w.pane.graph.editState);
  EXPECT_EQ(7, w.panel.ownerValue);
  EXPECT_EQ(3, w.pane.ownerValue);
  // Without a tone there is no edit state.
  suGuiwToneLayers empty;
  w.panel.setLayerPanel(&empty);
  EXPECT_EQ(nullptr, w.panel.editState);
  EXPECT_EQ(nullptr, w.panel.graph.editState);
  EXPECT_FALSE(w.panel.syncAxis());
  w.panel.setLayerPanel(nullptr);
  EXPECT_EQ(nullptr, w.panel.editState);
}

TEST(suGuiwToneFramePanel, ChoicesListOffFirstAndStoreTheEntryOrNone) {
  PanelWindow w;
  PatternPanel& p = w.panel;
  EXPECT_STREQ("OFF", p.trField.text().text());
  EXPECT_STREQ("OFF", p.vibField.text().text());
  ASSERT_EQ(3, p.trList.choices.count());
  EXPECT_STREQ("OFF", p.trList.choices.labelAt(0).text());
  EXPECT_STREQ("0", p.trList.choices.valueAt(0).text());
  EXPECT_STREQ("Tr02", p.trList.choices.labelAt(2).text());
  EXPECT_STREQ("2", p.trList.choices.valueAt(2).text());
  ASSERT_EQ(2, p.vibList.choices.count());
  const struct Case {
    const char* name;
    qoCtrl* field;
    qoWinDropList* list;
    int row;
    suToneTremolo* tremolo;
    suToneTremolo* tremolo2;
    suToneVibrato* vibrato;
    const char* shown;
  } cases[] = {
      {"Tr02", &p.trField, &p.trList, 2, w.tremolos.at(1), nullptr, nullptr, "Tr02"},
      {"Vib01", &p.vibField, &p.vibList, 1, w.tremolos.at(1), nullptr, w.vibratos.at(0), "Vib01"},
      {"Tr2 Tr01", &p.tr2Field, &p.tr2List, 1, w.tremolos.at(1), w.tremolos.at(0), w.vibratos.at(0),
       "Tr01"},
      {"Tr OFF", &p.trField, &p.trList, 0, nullptr, w.tremolos.at(0), w.vibratos.at(0), "OFF"},
      {"Vib OFF", &p.vibField, &p.vibList, 0, nullptr, w.tremolos.at(0), nullptr, "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.settle();
    w.choose(*c.field, *c.list, c.row);
    EXPECT_EQ(c.tremolo, w.frame->ampModRef);
    EXPECT_EQ(c.tremolo2, w.frame->ampModRef2);
    EXPECT_EQ(c.vibrato, w.frame->pitchModRef);
    EXPECT_STREQ(c.shown, c.field->text().text());
    // Applied: the frame renders again and the tone's sound is out of date.
    EXPECT_EQ(1, w.frame->dirty);
    EXPECT_EQ(1, w.state().soundState());
  }
  // A press marks the frame's setting: none is row 0, Tr01 of Tr2 row 1.
  w.click(p.trField);
  ASSERT_NE(nullptr, p.trList.hwnd);
  EXPECT_EQ(0, p.trList.markedRow);
  p.trList.destroyWindow();
  w.click(p.tr2Field);
  ASSERT_NE(nullptr, p.tr2List.hwnd);
  EXPECT_EQ(1, p.tr2List.markedRow);
  p.tr2List.destroyWindow();
  pumpRounds();
}

TEST(suGuiwToneFramePanel, AChoiceThatNoLongerNamesAnEntryStoresNothing) {
  PanelWindow w;
  PatternPanel& p = w.panel;
  w.choose(p.trField, p.trList, 1);
  ASSERT_EQ(w.tremolos.at(0), w.frame->ampModRef);
  // The second tremolo goes while the list still offers it.
  w.settle();
  ASSERT_TRUE(w.tremolos.removeAt(1));
  SendMessageA(w.host.hwnd, WM_COMMAND, MAKEWPARAM(PatternPanel::kTremolo, qoDropListChosen), 2);
  pumpRounds();
  EXPECT_EQ(w.tremolos.at(0), w.frame->ampModRef);
  EXPECT_EQ(0, w.frame->dirty);
  EXPECT_EQ(0, w.state().soundState());
  // A row past the list: the same.
  SendMessageA(w.host.hwnd, WM_COMMAND, MAKEWPARAM(PatternPanel::kTremolo, qoDropListChosen), 9);
  pumpRounds();
  EXPECT_EQ(w.tremolos.at(0), w.frame->ampModRef);
  EXPECT_EQ(0, w.frame->dirty);
}

TEST(suGuiwToneFramePanel, ASliderStoresWhileDraggedAndAppliesAtTheRelease) {
  PanelWindow w;
  suGuiwSlider& s = w.panel.gain;
  w.settle();
  const int y = s.rect.y + s.rect.height / 2;
  w.press(s.valueToX(0), y);
  w.move(s.valueToX(50), y);
  // Stored at once (a pixel holds about one step), not yet applied.
  EXPECT_NEAR(50, s.value(), 1);
  EXPECT_EQ(s.value(), w.frame->gain);
  EXPECT_EQ(0, w.frame->dirty);
  EXPECT_EQ(0, w.state().soundState());
  w.move(s.valueToX(-40), y);
  EXPECT_NEAR(-40, s.value(), 1);
  EXPECT_EQ(s.value(), w.frame->gain);
  EXPECT_EQ(0, w.state().soundState());
  w.release(s.valueToX(-40), y);
  EXPECT_NEAR(-40, w.frame->gain, 1);
  EXPECT_EQ(s.value(), w.frame->gain);
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.state().soundState());
}

TEST(suGuiwToneFramePanel, TypedValuesStoreTheNumberAndAnEmptyTextStores0) {
  PanelWindow w;
  qoCtrl& field = w.panel.timeField;
  const struct Case {
    const char* typed;
    int ms;
    const char* shown;
    bool applied;
  } cases[] = {
      {"1.5", 1500, "1.50", true},
      {"", 0, "0.00", true},
      {"2.25", 2250, "2.25", true},
      {"abc", 2250, "2.25", false},
      {"1e999", 2250, "2.25", false},
      {"nan", 2250, "2.25", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.settle();
    w.type(field, c.typed);
    EXPECT_EQ(c.ms, w.frame->timeMs);
    EXPECT_STREQ(c.shown, field.text().text());
    EXPECT_EQ(c.applied ? 1 : 0, w.frame->dirty);
    EXPECT_EQ(c.applied ? 1 : 0, w.state().soundState());
  }
}

TEST(suGuiwToneFramePanel, ACheckTogglesTheFramesFlag) {
  PanelWindow w;
  ASSERT_EQ(1, w.frame->enabled);
  EXPECT_EQ(1, w.panel.enabled.value());
  for (int expected : {0, 1}) {
    w.settle();
    w.click(w.panel.enabled);
    EXPECT_EQ(expected, w.frame->enabled);
    EXPECT_EQ(expected, w.panel.enabled.value());
    EXPECT_EQ(1, w.frame->dirty);
    EXPECT_EQ(1, w.state().soundState());
  }
}

// The owner lets go of the frame before it is deleted: after that nothing
// the panel's controls report writes anywhere, and nothing faults.
TEST(suGuiwToneFramePanel, AfterTheFrameWentNoEditWrites) {
  PanelWindow w;
  PatternPanel& p = w.panel;
  w.choose(p.trField, p.trList, 1);
  ASSERT_TRUE(p.clearFrame());
  EXPECT_EQ(nullptr, p.tremolos);
  EXPECT_EQ(nullptr, p.vibratos);
  w.frame.reset();
  // The layer's lists go too.
  w.tremolos.clear();
  w.vibratos.clear();
  w.state().setSoundState(0);
  EXPECT_STREQ("", p.trField.text().text());
  EXPECT_STREQ("", p.vibField.text().text());
  EXPECT_STREQ("", p.timeField.text().text());
  EXPECT_EQ(0, p.gain.value());
  EXPECT_EQ(0, p.enabled.value());
  // A press on a choice opens no list.
  w.click(p.trField);
  EXPECT_EQ(nullptr, p.trList.hwnd);
  SendMessageA(w.host.hwnd, WM_COMMAND, MAKEWPARAM(PatternPanel::kTremolo, qoDropListChosen), 1);
  pumpRounds();
  const int y = p.gain.rect.y + p.gain.rect.height / 2;
  w.press(p.gain.valueToX(0), y);
  w.move(p.gain.valueToX(60), y);
  w.release(p.gain.valueToX(60), y);
  // The drag moved the slider; at its end it shows 0 again, as without a
  // frame every slider does.
  EXPECT_EQ(0, p.gain.value());
  w.type(p.timeField, "3");
  w.click(p.enabled);
  EXPECT_EQ(0, p.enabled.value());
  EXPECT_EQ(0, w.state().soundState());
}

// The axis the views share lives in the edit state: a range move in one
// panel's view is written back, and every other panel shows it when it is
// shown next.
TEST(suGuiwToneFramePanel, AnAxisMoveInOnePanelReachesTheOthers) {
  PanelWindow w;
  // 10000 of 20000 Hz visible: both views show the bar.
  int32_t start = -1, length = 0;
  w.state().visibleRange(&start, &length);
  ASSERT_EQ(0, start);
  ASSERT_EQ(10000, length);
  EXPECT_EQ(20000, w.pane.graph.rangeModel()->total);
  EXPECT_EQ(10000, w.panel.graph.rangeModel()->page);
  w.dragRange(w.pane.graph, 130);
  const int moved = w.state().axisStart();
  EXPECT_GT(moved, 4000);
  EXPECT_EQ(moved, w.pane.graph.rangeModel()->position);
  EXPECT_DOUBLE_EQ(moved, w.pane.graph.area.linearMinimum);
  // The other panel shows the stretch when it is shown again.
  w.panel.show(7, w.frame.get(), &w.tremolos, &w.vibratos);
  EXPECT_EQ(moved, w.panel.graph.rangeModel()->position);
  EXPECT_DOUBLE_EQ(moved, w.panel.graph.area.linearMinimum);
  EXPECT_DOUBLE_EQ(moved + 10000.0, w.panel.graph.area.linearMaximum);
  // And back the other way, from the panel's view to the pane.
  w.dragRange(w.panel.graph, -260);
  const int back = w.state().axisStart();
  EXPECT_LT(back, moved);
  EXPECT_EQ(back, w.panel.graph.rangeModel()->position);
  w.pane.show(3);
  EXPECT_EQ(back, w.pane.graph.rangeModel()->position);
  EXPECT_DOUBLE_EQ(back, w.pane.graph.area.linearMinimum);
  // A second pane, shown for the first time, starts there too.
  suGuiwToneFilterPane other;
  other.setLayerPanel(&w.layers);
  other.setBounds(0, 0, 300, 100);
  other.show(0);
  EXPECT_EQ(back, other.graph.rangeModel()->position);
}

TEST(suGuiwToneFilterPane, TheGraphFillsThePaneAndTakesItsPresses) {
  PanelWindow w;
  suGuiwToneFilterPane& pane = w.pane;
  EXPECT_EQ(1925, pane.graph.id());
  EXPECT_EQ(&w.host.colours, pane.graph.owner);
  EXPECT_EQ(0, pane.graph.rect.x);
  EXPECT_EQ(0, pane.graph.rect.y);
  EXPECT_EQ(520, pane.graph.rect.width);
  EXPECT_EQ(120, pane.graph.rect.height);
  pane.setBounds(10, 20, 300, 90);
  EXPECT_EQ(10, pane.graph.rect.x);
  EXPECT_EQ(90, pane.graph.rect.height);
  pane.setBounds(0, 0, 520, 120);
  // A press in the graph reports 1, its release 2, and the release reaches
  // the graph; the pane leaves those reports to its owner.
  w.press(100, 30);
  EXPECT_TRUE(pane.graph.pressed);
  w.move(200, 40);
  w.release(200, 40);
  EXPECT_FALSE(pane.graph.pressed);
  EXPECT_EQ(nullptr, GetCapture());
  // (The pointer capture may bring a move of its own: a second 3.)
  ASSERT_GE(w.host.arrived.size(), 3u);
  EXPECT_EQ(Post(1925, 1), w.host.arrived.front());
  EXPECT_EQ(Post(1925, 2), w.host.arrived.back());
  for (size_t i = 1; i + 1 < w.host.arrived.size(); ++i)
    EXPECT_EQ(Post(1925, 3), w.host.arrived[i]);
  EXPECT_FALSE(pane.onCommand(0, 1925, 1));
  EXPECT_FALSE(pane.onCommand(0, 1925, 6));
  EXPECT_FALSE(pane.onCommand(0, 1930, 5));
  // Without an edit state there is nothing to write the axis into.
  suGuiwToneFilterPane lone;
  EXPECT_FALSE(lone.writeBackAxis());
  EXPECT_TRUE(lone.show(5));
  EXPECT_EQ(5, lone.ownerValue);
}

}  // namespace framepaneltest
