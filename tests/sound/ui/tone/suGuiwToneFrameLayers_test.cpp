/*
 * Checks the layer panel of a tone frame: its layout, commands, layer handling, marker menu, level
 * capture and pitch change. Each test builds a LayersWindow, which binds the panel to a two-layer
 * partial generator and replaces message boxes and popup menus by functions that record what they
 * were shown and return a preset answer. Input goes in as mouse messages, as WM_COMMAND
 * notifications or as direct calls, and results are read from the generator, the tone's voice
 * setup and the graph. The recording functions share globals, which the fixture resets for each
 * test, and tests that check change flags call settle first.
 */
#include "suGuiwToneFrameLayers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suLayerMultiEdit.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialGen.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suTone.h"
#include "suToneTrack.h"
#include "suToneTrackList.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suVoiceSetup.h"
#include "suWs.h"
#include "waveFft.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace framelayerstest {

using namespace sucontrols;

// Boxes and menus are answered here; what they showed is recorded.
std::vector<std::string> g_boxes;
// The installed functions are plain function pointers without state of their own, so their answers
// and records live in globals. IDYES is the start value; a test that wants a refusal sets IDNO
// before its click.
int g_boxAnswer = IDYES;
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  // A null text is recorded as an empty one, because a std::string must not be built from a null
  // pointer.
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}
struct MenuItem {
  int id;
  std::string text;
  bool greyed;
};
std::vector<MenuItem> g_menu;
int g_menuPick = 0;
// Stands in for the popup: it copies the menu's items while the handle is still valid, then
// returns g_menuPick without showing anything. The pick is returned even when that item is greyed,
// so a test can see how the panel treats such a choice.
int answerMenu(HMENU menu, UINT, int, int, HWND) {
  g_menu.clear();
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    // Set up anew for each item, because GetMenuItemInfoA overwrites cch with the length it found,
    // and a short text would shrink the room for the next one.
    MENUITEMINFOA info = {};
    char text[128] = {0};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    // Separators are kept as "-" with id 0, so an index in g_menu is also the item's position in
    // the menu.
    if (info.fType & MFT_SEPARATOR) g_menu.push_back({0, "-", false});
    else g_menu.push_back({(int)info.wID, text, (info.fState & MFS_GRAYED) != 0});
  }
  return g_menuPick;
}
std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

bool greyed(int id) {
  for (const MenuItem& m : g_menu)
    if (m.id == id) return m.greyed;
  // A missing item is recorded as a failure of its own; the false returned after it would
  // otherwise satisfy an EXPECT_FALSE.
  ADD_FAILURE() << "no menu item " << id;
  return false;
}

// A partial generator at 220 Hz with two layers: "01" holds markers at
// 220 and 660 Hz, "02" one at 440 Hz.
std::unique_ptr<suPartialGen> twoLayerPartials() {
  std::unique_ptr<suPartialGen> gen(new suPartialGen());
  gen->setBaseFrequency(220.0);
  for (int layer = 0; layer < 2; ++layer) {
    suPartialGroup* g = gen->groups.newGroup();
    const std::vector<double> hz = layer == 0 ? std::vector<double>{220.0, 660.0}
                                              : std::vector<double>{440.0};
    for (double f : hz) {
      suPartial* p = new suPartial;
      p->setFrequency(f);
      // The capture test relies on this 0.5 to see that a capture with no track changes nothing.
      p->setLevel(0.5);
      g->partials.append(p);
    }
  }
  return gen;
}

// The panel (0, 40, 900, 400) in a tool window, its header row at
// (0, 0, 900, 24), shown by a layer panel's tone with one tremolo, one
// vibrato and a wave list of two waves, bound to a two-layer partial frame.
// Default metrics: row 20, gap 4.
struct LayersWindow {
  LayersWindow() : gen(twoLayerPartials()) {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    layers.attach(&editor, nullptr, nullptr, nullptr, 69, &tone);
    tone.voiceSetup.inTap = tone.voiceSetup.outTap = tone.voiceSetup.trackTap = nullptr;
    suToneTremolo* t = new suToneTremolo();
    t->name = "Tr01";
    tremolos.append(t);
    suToneVibrato* v = new suToneVibrato();
    v->name = "Vib01";
    vibratos.append(v);
    for (const char* name : {"Kick", "Snare"}) {
      suWaveItem* w = new suWaveItem();
      w->name = name;
      waves.append(w);
    }
    // Twice the generator's 220 Hz. The pitch change test gets its factor of two from it, and the
    // capture tests take it as the width of the window around a marker.
    sound.baseFrequency = 440.0;
    // Each install returns the function it replaces, which the destructor puts back.
    boxBefore = qoMessageBoxInstall(&recordBox);
    menuBefore = qoPopupMenuInstall(&answerMenu);
    // The globals outlive a test, so what an earlier one recorded or preset is cleared here.
    g_boxes.clear();
    g_boxAnswer = IDYES;
    g_menu.clear();
    g_menuPick = 0;
    bind(panel);
    // Binding the generator comes after bind, which has already given the panel its owner,
    // workstation, rectangles and lists. The pointer is a raw one; gen keeps ownership.
    panel.setSpectrum(gen.get());
    host.controls.add(&panel);
    EXPECT_TRUE(host.open(owner));
    pumpOwnRounds();
    host.arrived.clear();
  }
  ~LayersWindow() {
    // Takes the windows down from the inside out: the text editor, the open drop lists, then the
    // host and its owner. The control list is emptied while the panel still exists.
    if (host.editor.hwnd) host.endTextEdit();
    for (qoWinDropList* l : {&panel.layerList, &panel.tremoloList, &panel.vibratoList,
                             &panel.noiseWaveList, &panel.noiseMarkerList})
      if (l->hwnd) l->destroyWindow();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
    // The former functions come back after the windows have gone, so a box raised during the
    // teardown would still be recorded and not wait for a user.
    qoPopupMenuInstall(menuBefore);
    qoMessageBoxInstall(boxBefore);
  }
  // Shared with the tests that show a second panel on the same workstation and tone. Such a panel
  // is not added to the host's controls, so it gets no mouse input and is driven by direct calls.
  void bind(suGuiwToneFrameLayers& p) {
    p.setOwner(&host.colours);
    p.setWorkstation(&ws);
    p.setLayerPanel(&layers);
    p.setBounds(0, 40, 900, 400);
    p.setHeaderRect(0, 0, 900, 24);
    p.show(1, &sound, &tremolos, &vibratos, &waves);
  }
  void send(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  void click(const qoCtrl& c) {
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  void clickAt(int x, int y) {
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  // A right click inside the graph opens the marker menu.
  void menuPick(int id) {
    // Set before the button messages, because the menu is answered while they are being handled.
    g_menuPick = id;
    const qoRect& a = panel.graph.area.rect;
    send(WM_RBUTTONDOWN, MK_RBUTTON, a.x + a.width / 2, a.y + a.height / 2);
    send(WM_RBUTTONUP, 0, a.x + a.width / 2, a.y + a.height / 2);
  }
  // The id fills the first argument and leaves its high word 0, and the code travels in the
  // second. A list choice is packed differently, which is why choose exists beside this.
  void notify(int id, int code) {
    SendMessageA(host.hwnd, WM_COMMAND, (WPARAM)id, (LPARAM)code);
    pumpOwnRounds();
  }
  void choose(int id, int row) {
    SendMessageA(host.hwnd, WM_COMMAND, MAKEWPARAM(id, qoDropListChosen), row);
    pumpOwnRounds();
  }
  // The layer combo opened by a press, then the row chosen.
  void pickLayer(int row) {
    // The press makes the panel open its list from the present layers. The popup is then closed by
    // hand and the choice sent as a notification, so no row position has to be worked out.
    click(panel.layerField);
    EXPECT_NE(nullptr, panel.layerList.hwnd);
    if (panel.layerList.hwnd) panel.layerList.destroyWindow();
    choose(suGuiwToneFrameLayers::kLayerList, row);
  }
  // Uses gen without a check, so it must not be called once a test has released the generator;
  // such a test resets the sound state directly.
  void settle() {
    tone.voiceSetup.setSoundState(0);
    gen->setDirty(0);
  }
  suPartialGroup* layer(int i) { return gen->groups.at(i); }
  // Copies the frequencies in list order without sorting, so comparing with a literal list checks
  // the order of the markers too.
  std::vector<double> frequencies(int i) {
    std::vector<double> out;
    for (int k = 0; k < layer(i)->partials.count(); ++k) out.push_back(layer(i)->partials.at(k)->frequency());
    return out;
  }
  ToolOwner owner;
  ControlTool host{920, 460};
  suWs ws;
  suGuiwEdTone editor;
  suMainKeyNode tone;
  suGuiwToneLayers layers;
  suTone sound;
  suTremoloList tremolos;
  suVibratoList vibratos;
  suWaveList waves;
  std::unique_ptr<suPartialGen> gen;
  // Comes after the generator, the lists and the tone, and so is destroyed before them.
  suGuiwToneFrameLayers panel;
  qoMessageBoxFn boxBefore = nullptr;
  qoPopupMenuFn menuBefore = nullptr;
};

// ---- binding and layout

TEST(suGuiwToneFrameLayers, EachFrameKindShowsItsOwnGroups) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  suNoiseGen noise;
  suToneLayerSet filter;
  struct Row {
    const char* kind;
    // Run inside the loop, so one panel is switched from kind to kind and each binding must also
    // undo what the one before it showed.
    std::function<void()> bind;
    bool v, r, n, f, g, wv;
  };
  const std::vector<Row> rows = {
      {"partials", [&] { p.setSpectrum(w.gen.get()); }, true, true, true, false, true, false},
      {"noise", [&] { p.setNoise(&noise); }, false, false, true, true, true, true},
      {"filter", [&] { p.setFilter(&filter); }, true, false, false, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    row.bind();
    EXPECT_EQ(row.v, p.showV);
    EXPECT_EQ(row.r, p.showR);
    EXPECT_EQ(row.n, p.showN);
    EXPECT_EQ(row.f, p.showF);
    EXPECT_EQ(row.g, p.showG);
    EXPECT_EQ(row.wv, p.showW);
    // A hidden group takes no press: the vibrato field stays closed.
    w.click(p.vibratoField);
    EXPECT_EQ(row.v, p.vibratoList.hwnd != nullptr);
    // Closed again so that the next kind starts with no open list and a non-null handle can come
    // just from its own click.
    if (p.vibratoList.hwnd) p.vibratoList.destroyWindow();
  }
}

TEST(suGuiwToneFrameLayers, HeaderAndBottomRowsRunAtTheirWidthsWithTwoGapsBeforeTheModes) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  // Gap and row height are read from the panel, while the widths are written out. From here x runs
  // along the row as the place where the next group starts.
  const int g = p.gap(), r = p.rowHeight();
  // Header: at the owner's rectangle, taking nothing of the panel.
  EXPECT_EQ(0, p.layerLabel.rect.x);
  EXPECT_EQ(0, p.layerLabel.rect.y);
  EXPECT_EQ(30, p.layerField.rect.x);
  EXPECT_EQ(80, p.layerField.rect.width);
  // The label's 30 and the field's 80 make 110. With a gap of 4 the four buttons stand at 114,
  // 168, 222 and 276, and x ends at 330.
  int x = 110 + g;
  for (qoCtrl* b : {(qoCtrl*)&p.renameButton, (qoCtrl*)&p.addButton, (qoCtrl*)&p.duplicateButton,
                    (qoCtrl*)&p.deleteButton}) {
    EXPECT_EQ(x, b->rect.x);
    EXPECT_EQ(50, b->rect.width);
    x += 50 + g;
  }
  // A check box follows its label: 330 + 30 gives 360, then the box's 24 and a gap lead to 388 for
  // the next label and 423 for the next box.
  EXPECT_EQ(x + 30, p.enabledCheck.rect.x);
  x += 30 + 24 + g;
  EXPECT_EQ(x + 35, p.currentCheck.rect.x);
  x += 35 + 24 + g;
  EXPECT_EQ(x, p.flagCells.rect.x);
  // Graph: the panel less one row and one gap.
  EXPECT_EQ(40, p.graph.rect.y);
  // 400 - 20 - 4 leaves 376 for the graph. The header row takes nothing, as it lies above the
  // panel at y 0.
  EXPECT_EQ(400 - r - g, p.graph.rect.height);
  // Bottom row of a partial frame: Tr, Vib, random phase, Norm, gain.
  const int y = 40 + 400 - r;
  EXPECT_EQ(y, p.tremoloField.rect.y);
  EXPECT_EQ(20, p.tremoloField.rect.x);
  EXPECT_EQ(70, p.tremoloField.rect.width);
  // 20 for the label and 70 for the field. With a gap of 4 the groups then start at 94, 193, 286
  // and 349, and x is 503 after the gain.
  x = 90 + g;
  EXPECT_EQ(x + 25, p.vibratoField.rect.x);
  x += 25 + 70 + g;
  EXPECT_EQ(x + 65, p.randomPhaseCheck.rect.x);
  x += 65 + 24 + g;
  EXPECT_EQ(x + 35, p.normCheck.rect.x);
  x += 35 + 24 + g;
  EXPECT_EQ(x + 30, p.gainSlider.rect.x);
  EXPECT_EQ(120, p.gainSlider.rect.width);
  x += 30 + 120 + g;
  // The gap already counted in x plus this one make the two before the modes: 503 + 4 = 507.
  EXPECT_EQ(x + g, p.modeCells.rect.x);
  // Mode 2 (the workstation's first mode): delete button, toggle, label.
  x += g + p.modeCells.rect.width + g;
  EXPECT_EQ(x, p.deleteMarkersButton.rect.x);
  EXPECT_EQ(x + 50 + g, p.gridFitToggle.rect.x);
  EXPECT_EQ(16, p.gridFitToggle.rect.width);
  EXPECT_EQ(x + 50 + g + 16, p.gridFitLabel.rect.x);
  // Mode 4 puts "±0" and the grid offset after the cells instead.
  p.setEditMode(4);
  x = p.modeCells.rect.x + p.modeCells.rect.width + g;
  EXPECT_EQ(x, p.gridResetButton.rect.x);
  EXPECT_EQ(40, p.gridResetButton.rect.width);
  EXPECT_EQ(x + 40 + g + 75, p.gridField.rect.x);
  EXPECT_EQ(45, p.gridField.rect.width);
  // In mode 5 none of the mode's groups takes a press.
  p.setEditMode(5);
  w.settle();
  w.click(p.gridResetButton);
  w.click(p.deleteMarkersButton);
  // A press that reached the grid offset field would have opened the host's text editor.
  EXPECT_EQ(nullptr, w.host.editor.hwnd);
  p.setEditMode(2);
  // A noise frame puts HPF and LPF after Norm, then gain and group W.
  suNoiseGen noise;
  p.setNoise(&noise);
  // There is no vibrato and no random phase now, so Norm moves up to directly behind the tremolo,
  // its box at 94 + 35 = 129. The later groups start at 157, 215, 273, 427, 611 and 735, and the
  // modes stand at 827.
  x = 90 + g;
  EXPECT_EQ(x + 35, p.normCheck.rect.x);
  x += 35 + 24 + g;
  EXPECT_EQ(x + 30, p.highPassCheck.rect.x);
  x += 30 + 24 + g;
  EXPECT_EQ(x + 30, p.lowPassCheck.rect.x);
  x += 30 + 24 + g;
  EXPECT_EQ(x + 30, p.gainSlider.rect.x);
  x += 30 + 120 + g;
  EXPECT_EQ(x + 60, p.noiseWaveField.rect.x);
  EXPECT_EQ(120, p.noiseWaveField.rect.width);
  x += 60 + 120 + g;
  EXPECT_EQ(x + 30, p.noiseMarkerField.rect.x);
  EXPECT_EQ(90, p.noiseMarkerField.rect.width);
  x += 30 + 90 + g;
  EXPECT_EQ(x + 60, p.startupCheck.rect.x);
  x += 60 + 24 + g;
  EXPECT_EQ(x + g, p.modeCells.rect.x);
}

// ---- commands

TEST(suGuiwToneFrameLayers, EveryToggleOfTheTableWritesTheBoundFrameAndMarksTheToneChanged) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  suPartialGen& gen = *w.gen;
  struct Row {
    int id;
    // Reads the flag afresh at each call, so the same function gives the value before and after
    // the command.
    std::function<int()> read;
  };
  const std::vector<Row> rows = {
      {suGuiwToneFrameLayers::kEnabled, [&] { return (int)w.layer(0)->enabled; }},
      {suGuiwToneFrameLayers::kRandomPhase, [&] { return (int)gen.randomPhase; }},
      {suGuiwToneFrameLayers::kNorm, [&] { return (int)gen.normalise; }},
      {suGuiwToneFrameLayers::kMarkerLock, [&] { return (int)w.layer(0)->aux1; }},
      {suGuiwToneFrameLayers::kFormantLock, [&] { return (int)w.layer(0)->aux2; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    w.settle();
    const int before = row.read();
    // Ids 1952 to 1955 are sent with code 10, the code used for cells elsewhere in these tests;
    // the other ids are sent with code 1.
    w.notify(row.id, row.id >= 1952 && row.id <= 1955 ? 10 : 1);
    // Compared with the value before and not with a fixed one, because the flags need not all
    // start at 0.
    EXPECT_EQ(before ? 0 : 1, row.read());
    EXPECT_EQ(1, gen.dirty);
    EXPECT_EQ(1, w.tone.voiceSetup.soundState());
  }
  // The edit state's flags are shown, not the frame's.
  w.settle();
  w.notify(suGuiwToneFrameLayers::kCurrentOnly, 1);
  EXPECT_EQ(1, w.tone.voiceSetup.currentLayerOnly);
  EXPECT_EQ(1, p.currentCheck.value());
  w.notify(suGuiwToneFrameLayers::kFormantLink, 10);
  EXPECT_TRUE(w.tone.voiceSetup.formantLinked());
  // Neither flag is part of the sound data, so the generator must stay unmarked.
  EXPECT_EQ(0, gen.dirty);
}

TEST(suGuiwToneFrameLayers, ChoicesGainAndGridOffsetReachTheGenerator) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  suPartialGen& gen = *w.gen;
  // Row 0 is "OFF", so row 1 stands for the list's element 0.
  w.choose(suGuiwToneFrameLayers::kTremoloList, 1);
  EXPECT_EQ(w.tremolos.at(0), gen.ampModRef);
  EXPECT_EQ("Tr01", std::string(p.tremoloField.text().text()));
  w.choose(suGuiwToneFrameLayers::kVibratoList, 1);
  EXPECT_EQ(w.vibratos.at(0), gen.pitchModRef);
  w.choose(suGuiwToneFrameLayers::kTremoloList, 0);
  EXPECT_EQ(nullptr, gen.ampModRef);
  EXPECT_EQ("OFF", std::string(p.tremoloField.text().text()));
  // Gain: stored while dragged, the tone told at the release.
  w.settle();
  // Setting the slider alone tells the panel nothing; the notification makes it read the value.
  // Code 14 is a step of the drag and code 15 its end.
  p.gainSlider.setValue(-35);
  w.notify(suGuiwToneFrameLayers::kGain, 14);
  EXPECT_EQ(-35, gen.gain);
  EXPECT_EQ(0, w.tone.voiceSetup.soundState());
  w.notify(suGuiwToneFrameLayers::kGain, 15);
  EXPECT_EQ(1, w.tone.voiceSetup.soundState());
  // Grid offset: mode 4 shows the field; typed, empty, then "±0".
  w.notify(suGuiwToneFrameLayers::kModeSelectCell + 3, 10);
  EXPECT_EQ(4, p.graph.editMode);
  w.click(p.gridField);
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  SetWindowTextA(w.host.editor.hwnd, "3.5");
  w.host.onEnterKey();
  pumpOwnRounds();
  // One typed number has to arrive in two places, the generator that sounds it and the graph area
  // that draws with it.
  EXPECT_DOUBLE_EQ(3.5, gen.groupValue());
  EXPECT_DOUBLE_EQ(3.5, p.graph.area.transposition);
  EXPECT_STREQ("3.50", p.gridField.text().text());
  w.notify(suGuiwToneFrameLayers::kGridReset, 1);
  EXPECT_DOUBLE_EQ(0.0, gen.groupValue());
  EXPECT_DOUBLE_EQ(0.0, p.graph.area.transposition);
  // The 7 goes in first because the offset is already 0 after the reset, and an empty text that
  // was ignored would look the same as one stored as 0.
  p.onEditDone(suGuiwToneFrameLayers::kGridEdit, "7");
  p.onEditDone(suGuiwToneFrameLayers::kGridEdit, "");
  EXPECT_DOUBLE_EQ(0.0, gen.groupValue());
}

TEST(suGuiwToneFrameLayers, NoiseFrameFiltersStartupAndWaves) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  suNoiseGen noise;
  noise.addGroup();
  p.setNoise(&noise);
  EXPECT_STREQ("default", p.noiseWaveField.text().text());
  // Without a wave there are no marks to choose from, so the field is disabled until a wave is
  // picked.
  EXPECT_TRUE(p.noiseMarkerField.disabled);
  // "default" first, then the waves as "%04d %s".
  w.click(p.noiseWaveField);
  ASSERT_NE(nullptr, p.noiseWaveList.hwnd);
  ASSERT_EQ(3, p.noiseWaveList.choices.count());
  EXPECT_STREQ("default", p.noiseWaveList.choices.labelAt(0).text());
  EXPECT_STREQ("0001 Kick", p.noiseWaveList.choices.labelAt(1).text());
  p.noiseWaveList.destroyWindow();
  {
    waveOpContext ctx;
    // The wave gets its data here, before marks are put on it. The context is needed for the setup
    // alone and goes at the end of the block.
    ASSERT_TRUE(w.waves.at(1)->setup(ctx, "Snare", 44100.0));
  }
  ASSERT_TRUE(w.waves.at(1)->data.addMark(0, 1000, true));
  ASSERT_TRUE(w.waves.at(1)->data.addMark(2000, 1000, true));
  // Row 2 is the second wave, element 1, because "default" takes row 0.
  w.choose(suGuiwToneFrameLayers::kNoiseWaveList, 2);
  EXPECT_EQ(w.waves.at(1), noise.referenceWave());
  EXPECT_STREQ("Snare", p.noiseWaveField.text().text());
  EXPECT_FALSE(p.noiseMarkerField.disabled);
  // The wave's marks after the whole wave; the second chosen.
  w.click(p.noiseMarkerField);
  ASSERT_NE(nullptr, p.noiseMarkerList.hwnd);
  p.noiseMarkerList.destroyWindow();
  // The entries outlive the popup's window and can be read after it is closed: the whole wave and
  // the two marks.
  ASSERT_EQ(3, p.noiseMarkerList.choices.count());
  EXPECT_STREQ("波形全体", p.noiseMarkerList.choices.labelAt(0).text());
  w.choose(suGuiwToneFrameLayers::kNoiseMarkerList, 2);
  // The row number is stored as the region key, and markAt takes that same number, so row 2 is the
  // second mark.
  EXPECT_EQ(2, noise.regionKey());
  EXPECT_EQ(w.waves.at(1)->data.markAt(2), noise.region());
  EXPECT_EQ(str(w.waves.at(1)->data.markAt(2)->name), str(p.noiseMarkerField.text()));
  w.choose(suGuiwToneFrameLayers::kNoiseWaveList, 0);
  EXPECT_EQ(nullptr, noise.referenceWave());
  // HPF on gives the graph its point; off takes it out of the selection.
  w.notify(suGuiwToneFrameLayers::kHighPass, 1);
  EXPECT_EQ(1, noise.filterNode1.enabled);
  EXPECT_EQ(&noise.filterNode1, p.graph.hpfPoint);
  // The filter point belongs to no layer, hence the index -1. It is selected here so that
  // switching the filter off has a selection to clean up.
  p.graph.selectMarker(&noise.filterNode1, -1);
  w.notify(suGuiwToneFrameLayers::kHighPass, 1);
  EXPECT_EQ(0, noise.filterNode1.enabled);
  EXPECT_EQ(nullptr, p.graph.hpfPoint);
  EXPECT_EQ(0, p.graph.selectionCount());
  w.notify(suGuiwToneFrameLayers::kLowPass, 1);
  EXPECT_EQ(1, noise.filterNode2.enabled);
  w.notify(suGuiwToneFrameLayers::kStartup, 1);
  EXPECT_EQ(1, noise.keepAttack);
  EXPECT_EQ(1, noise.dirty);
}

// ---- layers

TEST(suGuiwToneFrameLayers, AddDuplicateAndRenameLayers) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  w.click(p.addButton);
  ASSERT_EQ(3, w.gen->groups.count());
  // A new layer goes to the end and becomes the current one: two layers before, so index 2.
  EXPECT_EQ(2, p.currentIndex);
  EXPECT_EQ(1, w.tone.voiceSetup.soundState());
  // Duplicate of layer 0: its markers, a fresh name.
  w.pickLayer(0);
  EXPECT_EQ(0, p.currentIndex);
  w.click(p.duplicateButton);
  ASSERT_EQ(4, w.gen->groups.count());
  EXPECT_EQ(3, p.currentIndex);
  // The copy also goes to the end, at index 3, and not next to its source.
  EXPECT_EQ(w.frequencies(0), w.frequencies(3));
  EXPECT_NE(w.layer(0)->name, w.layer(3)->name);
  // Rename opens over the layer combo; an empty text gives an empty name.
  w.click(p.renameButton);
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  SetWindowTextA(w.host.editor.hwnd, "");
  w.host.onEnterKey();
  pumpOwnRounds();
  EXPECT_EQ(0, w.layer(3)->name.length());
  EXPECT_STREQ("", p.layerField.text().text());
}

TEST(suGuiwToneFrameLayers, DeletingALayerKeepsIndexZeroClampsToTheLastAndRefusesTheOnlyOne) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  w.gen->groups.newGroup();  // three layers
  // The first: the index stays 0.
  w.pickLayer(0);
  // The pointer is kept to show that the second layer itself moves up to index 0 when the first
  // one goes.
  suPartialGroup* second = w.layer(1);
  w.click(p.deleteButton);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_NE(std::string::npos, g_boxes[0].find("を削除しますか"));
  ASSERT_EQ(2, w.gen->groups.count());
  EXPECT_EQ(0, p.currentIndex);
  EXPECT_EQ(second, w.layer(0));
  EXPECT_EQ(second->name, p.layerField.text());
  // The last: the index becomes the new last.
  w.pickLayer(1);
  w.click(p.deleteButton);
  ASSERT_EQ(1, w.gen->groups.count());
  EXPECT_EQ(0, p.currentIndex);
  // "No" keeps it; the only layer is refused.
  w.gen->groups.newGroup();
  g_boxAnswer = IDNO;
  w.click(p.deleteButton);
  EXPECT_EQ(2, w.gen->groups.count());
  g_boxAnswer = IDYES;
  w.gen->groups.removeAt(1);
  g_boxes.clear();
  w.click(p.deleteButton);
  // One box, and it is the refusal: the panel does not ask first, and the waiting answer IDYES has
  // no effect.
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("全てのレイヤを削除する事はできません。", g_boxes[0]);
  EXPECT_EQ(1, w.gen->groups.count());
}

TEST(suGuiwToneFrameLayers, DeletingALayerFirstEmptiesTheSelectionThatNamedItsMarkers) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  w.pickLayer(1);
  p.graph.selectMarker(w.layer(1)->partials.at(0), 1);
  ASSERT_EQ(1, p.graph.selectionCount());
  w.click(p.deleteButton);
  ASSERT_EQ(1, w.gen->groups.count());
  // The selection is held in three places, the graph's entries, the list shared with the marker
  // panel and the current marker. A pointer left in one of them would name a deleted marker.
  EXPECT_EQ(0, p.graph.selectionCount());
  EXPECT_EQ(0, p.graph.markerSelection.count());
  EXPECT_EQ(nullptr, p.graph.currentMarker);
  // An edit after the layer went reaches nothing of it.
  w.menuPick(suGuiwToneFrameLayers::kCopy);
  EXPECT_TRUE(greyed(suGuiwToneFrameLayers::kCopy));
}

TEST(suGuiwToneFrameLayers, TheRealMarkerPanelLetsGoOfADeletedLayersMarkers) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  suGuiwToneHarmonics markers;
  p.setToolPanels(&markers, nullptr);
  // Switched on before a marker is selected. The selection then reaches the marker panel as a
  // pointer to the graph's own list, so emptying that list empties the panel's view too.
  w.tone.voiceSetup.markerPanelLink = 1;
  w.pickLayer(1);
  suPartial* doomed = w.layer(1)->partials.at(0);
  p.graph.selectMarker(doomed, 1);
  ASSERT_EQ(&p.graph.markerSelection, markers.selection);
  ASSERT_EQ(1, markers.selection->count());
  w.click(p.deleteButton);
  ASSERT_EQ(1, w.gen->groups.count());
  EXPECT_FALSE(markers.usable());
  // Either outcome will do: the panel may drop the list or keep pointing at an empty one.
  EXPECT_TRUE(markers.selection == nullptr || markers.selection->count() == 0);
  // The panel shows and edits nothing of the layer that went.
  EXPECT_TRUE(markers.showValues());
  EXPECT_FALSE(markers.onEditDone(suGuiwToneHarmonics::kVolume, "0.9"));
  // The marker panel is declared after the window and is destroyed first, so the link to it is cut
  // while both exist.
  p.setToolPanels(nullptr, nullptr);
}

TEST(suGuiwToneFrameLayers, AfterDeselectTheFrameMayGoAndNothingReachesIt) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  p.graph.selectMarker(w.layer(0)->partials.at(0), 0);
  // Fills the clipboard, so that the paste sent below has something to insert and must be stopped
  // by the lack of a generator.
  w.menuPick(suGuiwToneFrameLayers::kCopy);
  // Has to come before the generator is released, since the panel and its selection hold raw
  // pointers into it.
  p.deselect();
  EXPECT_EQ(0, p.graph.selectionCount());
  EXPECT_FALSE(p.hasGenerator());
  w.gen.reset();
  w.tone.voiceSetup.setSoundState(0);
  // Each command would have to write to the generator, which no longer exists, so each must end
  // without using it or marking the tone changed.
  for (int id : {suGuiwToneFrameLayers::kEnabled, suGuiwToneFrameLayers::kRandomPhase,
                 suGuiwToneFrameLayers::kNorm, suGuiwToneFrameLayers::kHighPass,
                 suGuiwToneFrameLayers::kAddLayer, suGuiwToneFrameLayers::kDeleteLayer,
                 suGuiwToneFrameLayers::kDeleteMarkers, suGuiwToneFrameLayers::kPaste,
                 suGuiwToneFrameLayers::kFit, suGuiwToneFrameLayers::kPitchChange,
                 suGuiwToneFrameLayers::kGridReset})
    w.notify(id, 1);
  w.notify(suGuiwToneFrameLayers::kGain, 14);
  w.choose(suGuiwToneFrameLayers::kTremoloList, 1);
  EXPECT_EQ(0, w.tone.voiceSetup.soundState());
  EXPECT_STREQ("", p.layerField.text().text());
  EXPECT_STREQ("", p.tremoloField.text().text());
  EXPECT_EQ(0, p.enabledCheck.value());
}

TEST(suGuiwToneFrameLayers, TheGraphsDragStepsSetTheGridOffsetAndTheLayersScale) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  // Plays the graph's part in a drag: the graph holds the new offset and then notifies, and the
  // panel carries it to the generator, the graph's area and the text field.
  p.graph.gridSemitones = 2.5;
  w.notify(suGuiwToneFrameLayers::kGraph, suGuiwFreqGraph::kGridDragStep);
  EXPECT_DOUBLE_EQ(2.5, w.gen->groupValue());
  EXPECT_DOUBLE_EQ(2.5, p.graph.area.transposition);
  EXPECT_STREQ("2.50", p.gridField.text().text());
  // The scale belongs to a layer, unlike the grid offset, so layer 1 is made current and layer 0
  // must keep its 1.0.
  w.pickLayer(1);
  p.graph.scaleValue = 1.5;
  w.notify(suGuiwToneFrameLayers::kGraph, suGuiwFreqGraph::kScaleDragStep);
  EXPECT_DOUBLE_EQ(1.5, w.layer(1)->bands.stretchBase);
  EXPECT_DOUBLE_EQ(1.0, w.layer(0)->bands.stretchBase);
  // The marker-panel link is the edit state's and shows in its cell.
  w.notify(suGuiwToneFrameLayers::kMarkerLink, 10);
  EXPECT_EQ(1, w.tone.voiceSetup.markerPanelLink);
  EXPECT_TRUE(p.flagCells.isChosen(suGuiwToneFrameLayers::kMarkerLink));
  w.notify(suGuiwToneFrameLayers::kMarkerLink, 10);
  EXPECT_EQ(0, w.tone.voiceSetup.markerPanelLink);
  EXPECT_FALSE(p.flagCells.isChosen(suGuiwToneFrameLayers::kMarkerLink));
}

// ---- edit modes and adding

TEST(suGuiwToneFrameLayers, AModeChosenInOnePanelIsTheStartModeOfANewlyShownOne) {
  LayersWindow w;
  w.notify(suGuiwToneFrameLayers::kModeSelectCell + 2, 10);  // "ﾌｫﾙﾏﾝﾄ": mode 3
  EXPECT_EQ(3, w.panel.graph.editMode);
  // The mode is stored on the workstation and in the tone's voice setup as well as in the graph,
  // which lets a panel made later start with it.
  EXPECT_EQ(3, w.ws.editorInt);
  EXPECT_EQ(3, w.tone.voiceSetup.editMode());
  suGuiwToneFrameLayers other;
  w.bind(other);
  EXPECT_EQ(3, other.graph.editMode);
  EXPECT_EQ(suGuiwToneFrameLayers::kModeSelectCell + 2, other.modeCells.chosenId());
  // A mode outside the range is refused with false and the present one stays.
  EXPECT_FALSE(other.setEditMode(6));
  EXPECT_EQ(3, other.graph.editMode);
}

TEST(suGuiwToneFrameLayers, AClickAddsASnappedMarkerInMode2AndAnUnsnappedPointInMode3) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  w.ws.editorFlagA = true;
  w.tone.voiceSetup.gridStep = 440.0;
  const qoRect& a = p.graph.area.rect;
  // A column whose own frequency is no multiple of the grid step.
  int x = a.x + a.width / 3;
  while (std::fmod(p.graph.frequencyAt(x), 440.0) == 0.0) ++x;
  const int y = a.y + a.height / 2;
  w.notify(suGuiwToneFrameLayers::kModeSelectCell + 1, 10);  // mode 2
  ASSERT_EQ(2, p.graph.editMode);
  w.clickAt(x, y);
  ASSERT_EQ(3, w.layer(0)->partials.count());
  const double snapped = p.graph.snappedFrequency(x);
  EXPECT_DOUBLE_EQ(0.0, std::fmod(snapped, 440.0));
  std::vector<double> f = w.frequencies(0);
  // The new marker is put in at its place by frequency, not at the end of the list.
  EXPECT_TRUE(std::is_sorted(f.begin(), f.end()));
  EXPECT_NE(f.end(), std::find(f.begin(), f.end(), snapped));
  EXPECT_EQ(1, p.graph.selectionCount());
  // The new marker is also the selected one, so the next command applies to it.
  EXPECT_DOUBLE_EQ(snapped, p.graph.selection[0].marker->frequency());
  EXPECT_EQ(1, w.gen->dirty);
  // Mode 3: a formant point at the click's own frequency.
  w.notify(suGuiwToneFrameLayers::kModeSelectCell + 2, 10);
  w.clickAt(x, y);
  ASSERT_EQ(1, w.layer(0)->bands.count());
  EXPECT_DOUBLE_EQ(p.graph.frequencyAt(x), w.layer(0)->bands.at(0)->frequency);
  EXPECT_NE(0.0, std::fmod(w.layer(0)->bands.at(0)->frequency, 440.0));
  // An entry for a formant point fills point where an entry for a marker fills marker.
  EXPECT_EQ(w.layer(0)->bands.at(0), p.graph.selection[0].point);
}

// ---- marker menu

TEST(suGuiwToneFrameLayers, TheMenuGreysWhatCannotBeDone) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  // Nothing is picked here; the call serves to record the menu. The eight entries include the
  // separators, as at index 3.
  w.menuPick(0);
  ASSERT_EQ(8u, g_menu.size());
  EXPECT_EQ("マーカの切り取り", g_menu[0].text);
  EXPECT_EQ("-", g_menu[3].text);
  EXPECT_EQ("キャンセル", g_menu[7].text);
  EXPECT_TRUE(greyed(suGuiwToneFrameLayers::kCut));
  EXPECT_TRUE(greyed(suGuiwToneFrameLayers::kCopy));
  EXPECT_TRUE(greyed(suGuiwToneFrameLayers::kPaste));
  EXPECT_TRUE(greyed(suGuiwToneFrameLayers::kFit));  // no formant points
  EXPECT_FALSE(greyed(suGuiwToneFrameLayers::kCapture));
  p.graph.selectMarker(w.layer(0)->partials.at(0), 0);
  suBandItem* point = new suBandItem;
  point->setFrequency(500.0);
  w.layer(0)->bands.append(point);
  w.menuPick(suGuiwToneFrameLayers::kMenuCancel);
  EXPECT_FALSE(greyed(suGuiwToneFrameLayers::kCut));
  EXPECT_FALSE(greyed(suGuiwToneFrameLayers::kCopy));
  EXPECT_FALSE(greyed(suGuiwToneFrameLayers::kFit));
  // Cancel changes nothing, although a marker was selected and could have been cut.
  EXPECT_EQ(2, w.layer(0)->partials.count());
  // The noise frame's HPF point current: cut greyed like the delete button.
  suNoiseGen noise;
  noise.addGroup();
  p.setNoise(&noise);
  w.notify(suGuiwToneFrameLayers::kHighPass, 1);
  p.graph.selectMarker(&noise.filterNode1, -1);
  ASSERT_TRUE(p.graph.currentIsFilterPoint());
  // The marker was selected by a direct call and not by a notification, so the button's state is
  // brought up to date by hand.
  p.updateEnabled();
  EXPECT_TRUE(p.deleteMarkersButton.disabled);
  // The substitute menu returns the cut although it is greyed, and the filter point must survive
  // that as well.
  w.menuPick(suGuiwToneFrameLayers::kCut);
  EXPECT_TRUE(greyed(suGuiwToneFrameLayers::kCut));
  EXPECT_FALSE(greyed(suGuiwToneFrameLayers::kCopy));
  EXPECT_EQ(1, noise.filterNode1.enabled);
  // Deleting a selection that names it leaves the point in place.
  p.deleteSelection();
  EXPECT_EQ(1, noise.filterNode1.enabled);
  EXPECT_EQ(&noise.filterNode1, p.graph.hpfPoint);
}

TEST(suGuiwToneFrameLayers, CopyThenPasteTwiceAlsoIntoAnotherFrame) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  p.graph.selectMarker(w.layer(0)->partials.at(1), 0);  // 660 Hz
  w.menuPick(suGuiwToneFrameLayers::kCopy);
  // The clipboard belongs to the workstation and not to the panel, which is what allows the paste
  // into another frame below.
  ASSERT_EQ(1u, w.ws.clipboard.toneMarkers.size());
  // Into layer "02" twice: two more markers at 660 Hz, in order.
  w.pickLayer(1);
  w.menuPick(suGuiwToneFrameLayers::kPaste);
  EXPECT_FALSE(greyed(suGuiwToneFrameLayers::kPaste));
  w.menuPick(suGuiwToneFrameLayers::kPaste);
  // Equal frequencies are allowed side by side; a second paste does not replace the first.
  EXPECT_EQ((std::vector<double>{440.0, 660.0, 660.0}), w.frequencies(1));
  EXPECT_EQ((std::vector<double>{220.0, 660.0}), w.frequencies(0));
  // The pasted marker is an object of its own, so editing or deleting it leaves the source alone.
  EXPECT_NE(w.layer(0)->partials.at(1), w.layer(1)->partials.at(1));
  // Another frame's panel on the same workstation pastes the same copy.
  std::unique_ptr<suPartialGen> other = twoLayerPartials();
  suGuiwToneFrameLayers second;
  w.bind(second);
  second.setSpectrum(other.get());
  // This panel is not among the host's controls, so the command is given to it directly.
  second.onNotify(suGuiwToneFrameLayers::kPaste, 0);
  EXPECT_EQ(3, other->groups.at(0)->partials.count());
  EXPECT_DOUBLE_EQ(660.0, other->groups.at(0)->partials.at(2)->frequency());
  EXPECT_EQ(1, second.graph.selectionCount());
  // The pasted markers joined the copied one in the selection: a cut
  // takes all three and keeps them for the next paste.
  w.menuPick(suGuiwToneFrameLayers::kCut);
  EXPECT_EQ((std::vector<double>{440.0}), w.frequencies(1));
  EXPECT_EQ((std::vector<double>{220.0}), w.frequencies(0));
  EXPECT_EQ(3u, w.ws.clipboard.toneMarkers.size());
  EXPECT_EQ(0, p.graph.selectionCount());
}

TEST(suGuiwToneFrameLayers, DeleteRemovesTheSelectedMarkersAndPoints) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  suBandItem* point = new suBandItem;
  point->setFrequency(800.0);
  w.layer(0)->bands.append(point);
  p.graph.selectMarker(w.layer(0)->partials.at(0), 0);
  // Entries are pushed straight into the selection to mix a marker and a point of layer 0 with a
  // marker of layer 1. Deleting must follow each entry's own layer and not the current one.
  p.graph.selection.push_back({nullptr, point, &w.layer(0)->bands, 0});
  p.graph.selection.push_back({w.layer(1)->partials.at(0), nullptr, nullptr, 1});
  // As the graph reports a selection that changed.
  w.notify(suGuiwToneFrameLayers::kGraph, suGuiwMarkerGraph::kBandSelectEnded);
  EXPECT_FALSE(p.deleteMarkersButton.disabled);
  w.settle();
  w.click(p.deleteMarkersButton);
  EXPECT_EQ((std::vector<double>{660.0}), w.frequencies(0));
  EXPECT_EQ(0, w.layer(0)->bands.count());
  EXPECT_EQ(0, w.layer(1)->partials.count());
  EXPECT_EQ(0, p.graph.selectionCount());
  EXPECT_EQ(nullptr, p.graph.currentMarker);
  EXPECT_EQ(1, w.gen->dirty);
  EXPECT_TRUE(p.deleteMarkersButton.disabled);
}

TEST(suGuiwToneFrameLayers, FitGivesEveryMarkerTheEnvelopeAtItsOwnFrequencyInAnyOrder) {
  LayersWindow w;
  suPartialGroup* layer = w.layer(0);
  layer->partials.deleteAll();
  for (double f : {1000.0, 100.0, 550.0, 2000.0}) {
    suPartial* m = new suPartial;
    m->setFrequency(f);
    layer->partials.append(m);  // out of frequency order on purpose
  }
  for (auto pt : {std::make_pair(100.0, 0.2), std::make_pair(1000.0, 0.8)}) {
    suBandItem* b = new suBandItem;
    b->setFrequency(pt.first);
    b->level = pt.second;
    layer->bands.append(b);
  }
  w.settle();
  w.menuPick(suGuiwToneFrameLayers::kFit);
  // 1000 Hz lies on the second envelope point and 100 Hz on the first, so both take the point's
  // level exactly. 2000 Hz lies beyond the last point and keeps that point's 0.8.
  EXPECT_DOUBLE_EQ(0.8, layer->partials.at(0)->level());
  EXPECT_DOUBLE_EQ(0.2, layer->partials.at(1)->level());
  const double middle = layer->partials.at(2)->level();
  EXPECT_GT(middle, 0.2);
  EXPECT_LT(middle, 0.8);
  // The value between the points is compared with the envelope's own reading, so the test does not
  // fix how it interpolates.
  EXPECT_DOUBLE_EQ(layer->bands.levelAt(550.0), middle);
  EXPECT_DOUBLE_EQ(0.8, layer->partials.at(3)->level());
  EXPECT_EQ(1, w.gen->dirty);
}

// ---- level capture

// A track of the tone holding a sum of sines (Hz, amplitude), 16-bit mono
// at 44100 Hz, its cursor in the middle analysed by the track's own
// engine; it becomes the current track.
suToneTrack* sineTrack(suVoiceSetup& state, std::vector<std::pair<double, double>> sines,
                       double inputLevel = 0.0) {
  suToneTrack* t = state.tracks.addTrack();
  const int32_t frames = 16384;
  t->createSilence(frames, 44100.0, 2);
  int16_t* s = reinterpret_cast<int16_t*>(t->audio.data);
  for (int32_t i = 0; i < frames; ++i) {
    double v = 0.0;
    for (const auto& sine : sines) v += sine.second * std::sin(2.0 * 3.14159265358979 * sine.first * i / 44100.0);
    // Full scale is 32767, so the amplitudes of the sines must not add up to more than 1 or the
    // value leaves the 16-bit range.
    s[i] = (int16_t)std::lround(v * 32767.0);
  }
  // Engine 3 is the one binLevel reads. Its input level, the cursor and the samples are set before
  // applySettings, so that the analysis sees them.
  t->analysis.engines[3].setInputLevel(inputLevel);
  t->audio.selection.setCursor(frames / 2);
  t->audio.selection.cursorShown = true;
  t->applySettings();
  state.selectTrack(t);
  return t;
}

double binLevel(suToneTrack* t, double hz) {
  const double* level = t->analysis.engines[3].current.load()->levelPtrAt(hz);
  // A frequency without a bin gives -1, which is no possible level, in place of reading through a
  // null pointer.
  return level ? *level : -1.0;
}

TEST(suGuiwToneFrameLayers, LevelCaptureReadsTheCurrentTracksAnalysisAroundEachMarker) {
  LayersWindow w;
  suVoiceSetup& state = w.tone.voiceSetup;
  // The layer pane's track page lets go of the tracks before they go.
  for (int i = 0; i < state.tracks.count(); ++i) w.layers.track.forgetTrack(state.tracks.at(i));
  state.tracks.clear();
  state.clearTrack();
  // Nothing to capture from: nothing changes.
  w.settle();
  // With no current track the capture must return early: the level keeps its 0.5 and the generator
  // stays unmarked.
  w.panel.captureLevels();
  EXPECT_DOUBLE_EQ(0.5, w.layer(0)->partials.at(0)->level());
  EXPECT_EQ(0, w.gen->dirty);

  suToneTrack* t = sineTrack(state, {{1000.0, 0.05}, {20500.0, 0.05}});
  const double peak = binLevel(t, 1000.0);
  // The peak must be clearly present, yet below 1, because the expected level below takes the
  // logarithm of 1 - peak.
  ASSERT_GT(peak, 0.2);
  ASSERT_LT(peak, 1.0);
  ASSERT_GT(binLevel(t, 20500.0), 0.2);
  ASSERT_LT(binLevel(t, 5000.0), 0.01);
  suPartialGroup* layer = w.layer(0);
  layer->partials.deleteAll();
  // 1000 Hz on the sine, 5000 Hz in silence, 19000 Hz near the limit and
  // 25000 Hz above it; windows as wide as the sound layer's 440 Hz.
  for (double f : {1000.0, 5000.0, 19000.0, 25000.0}) {
    suPartial* m = new suPartial;
    m->setFrequency(f);
    m->setLevel(0.7);
    layer->partials.append(m);
  }
  w.menuPick(suGuiwToneFrameLayers::kCapture);
  // The peak at the window's middle, on the tone's level curve (r = -1).
  const double r = state.levelCurve;
  // A peak of 0.5 with r = -1 would give -log10(0.5), about 0.30.
  EXPECT_NEAR(r * std::log10(1.0 - peak), layer->partials.at(0)->level(), 0.02);
  EXPECT_LT(layer->partials.at(1)->level(), 0.01);
  EXPECT_LT(layer->partials.at(2)->level(), 0.01);
  // A marker above the limit is not left alone: its 0.7 is replaced by exactly 0.
  EXPECT_DOUBLE_EQ(0.0, layer->partials.at(3)->level());
  EXPECT_EQ(1, w.gen->dirty);
  // A 4000 Hz window around 19000 Hz would reach the 20500 Hz sine (at
  // 0.38 of its weight) were it not cut at 20000 Hz.
  w.sound.baseFrequency = 4000.0;
  layer->partials.at(2)->setLevel(0.7);
  w.panel.captureLevels();
  // The bound is a quarter of the level the weighted sine would give if the window were not cut.
  EXPECT_LT(layer->partials.at(2)->level(), 0.25 * r * std::log10(1.0 - 0.38 * binLevel(t, 20500.0)));
  w.sound.baseFrequency = 440.0;
  // The grid offset moves every marker: an octave up, 1000 Hz reads the
  // silence around 2000 Hz and 19000 Hz lies above the limit.
  w.gen->setGroupValue(12.0);
  layer->partials.at(2)->setLevel(0.7);
  w.panel.captureLevels();
  EXPECT_LT(layer->partials.at(0)->level(), 0.01);
  EXPECT_DOUBLE_EQ(0.0, layer->partials.at(2)->level());
}

TEST(suGuiwToneFrameLayers, ACapturedMagnitudeOfOneOrMoreGivesLevelOne) {
  LayersWindow w;
  suVoiceSetup& state = w.tone.voiceSetup;
  // The layer pane's track page lets go of the tracks before they go.
  for (int i = 0; i < state.tracks.count(); ++i) w.layers.track.forgetTrack(state.tracks.at(i));
  state.tracks.clear();
  state.clearTrack();
  // Full input gain drives the sine's bins to the top of the scale.
  suToneTrack* t = sineTrack(state, {{1000.0, 0.9}}, 1.0);
  // Here 1 - peak is zero or negative and its logarithm gives no usable level, so the capture has
  // to treat this range separately and store 1.
  ASSERT_GE(binLevel(t, 1000.0), 1.0);
  suPartial* m = w.layer(0)->partials.at(0);
  m->setFrequency(1000.0);
  m->setLevel(0.2);
  w.panel.captureLevels();
  EXPECT_DOUBLE_EQ(1.0, m->level());
}

// ---- pitch change

TEST(suGuiwToneFrameLayers, PitchChangeNeedsAPickedMarker) {
  LayersWindow w;
  suGuiwToneFrameLayers& p = w.panel;
  w.settle();
  // Without a picked marker there is no old base frequency to divide by, so the command shows its
  // message and changes neither layer nor flag.
  w.notify(suGuiwToneFrameLayers::kPitchChange, 1);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("変更前の基本周波数をﾏｰｶ選択してください。", g_boxes[0]);
  EXPECT_EQ((std::vector<double>{220.0, 660.0}), w.frequencies(0));
  EXPECT_EQ(0, w.gen->dirty);
  EXPECT_EQ(0, w.tone.voiceSetup.soundState());
  // Picked at 220 Hz, the sound layer at 440 Hz: every layer doubles.
  p.graph.selectMarker(w.layer(0)->partials.at(0), 0);
  // The factor is the sound layer's frequency over the picked one, 440 / 220 = 2. It applies to
  // the whole generator, so 660 becomes 1320 and the 440 of the layer that is not current becomes
  // 880.
  w.notify(suGuiwToneFrameLayers::kPitchChange, 1);
  EXPECT_EQ((std::vector<double>{440.0, 1320.0}), w.frequencies(0));
  EXPECT_EQ((std::vector<double>{880.0}), w.frequencies(1));
  EXPECT_EQ(1, w.gen->dirty);
}

}  // namespace framelayerstest
