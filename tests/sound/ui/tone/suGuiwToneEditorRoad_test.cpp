// The tone editor as a new user meets it, through the real windows: a new
// sound opened from the real audio instrument editor's sound list, a layer
// added, a marker placed and its volume typed in the linked marker panel, a
// vibrato heard, the sound rebuilt and heard on the fake wave-output
// device, the window closed. Then what the joins between the panes keep:
// the marker panel let go before it is freed, the edit state of a newly
// bound sound in every frame panel, a lost pointer capture reaching the
// frame panels.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "suGuiwEdAudio.h"
#include "suGuiwEdSound.h"
#include "suGuiwFreqGraph.h"
#include "suGuiwSoundList.h"
#include "suGuiwToneCurves.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneFrameLayers.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suGuiwWinSetSound.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suMainKeyNode.h"
#include "suPartial.h"
#include "suPartialGen.h"
#include "suPartialGroup.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suGuiwToneVibrato.h"
#include "suToneVibrato.h"
#include "suTonePlayer.h"
#include "tonePanelTestKit.h"

namespace toneroad {

using namespace tonepanels;

class Host : public muiMain {
public:
  qoWin* mainWindow() override { return main; }
  bool instrumentChanged(suInstFile* instrument) override {
    changed.push_back(instrument);
    return true;
  }
  qoWin* main = nullptr;
  std::vector<suInstFile*> changed;
};

int g_answer = IDYES;
int scriptedBox(HWND__*, const char*, const char*, unsigned) { return g_answer; }

// The real audio instrument editor, counting how often a sound editor
// window it opened tells it that it went.
class CountingAudio : public suGuiwEdAudio {
public:
  bool releaseHidden(void* child) override {
    for (int i = 0; i < soundWindows().count(); ++i)
      if (static_cast<void*>(static_cast<suGuiwEdTone*>(soundWindows().at(i))) == child) ++toneReleases;
    return suGuiwEdAudio::releaseHidden(child);
  }
  int toneReleases = 0;
};

class ToneRoad : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    previousBox = qoMessageBoxInstall(&scriptedBox);
    g_answer = IDYES;
    before = muiMain::install(&host);
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &main;
    ASSERT_TRUE(device.open());
    ASSERT_EQ(3, device.fake.play(3));  // the silent ring
    doc.header.kind = suPresetStore::kindWork;
    doc.header.name = "Piano";
    suInstContent* variation = new suInstContent;
    variation->name = "normal";
    variation->newKeyMap();
    ASSERT_NE(nullptr, doc.contents.append(variation));
    editor = new CountingAudio();
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&main, &device.ws, &doc));
    ASSERT_TRUE(editor->open(main));
    pumpOwnRounds();
  }
  void TearDown() override {
    // The device idle: closing windows' players leave without a block.
    qoTestClock::advance(3000);
    if (editor->hwnd) editor->destroyWindow();
    pumpOwnRounds();
    freeClosed();
    delete editor;
    main.destroyWindow();
    device.close();
    muiMain::install(before);
    qoMessageBoxInstall(previousBox);
    qoWinDeleteQueue::destroy();
  }
  void freeClosed() {
    qoTestClock::advance(10000);
    qoWin::flushDeleteQueue();
  }
  // Pointer messages at client points of a real window.
  static void pressAt(qoWin& w, int x, int y) {
    SendMessageA(w.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  static void releaseAt(qoWin& w, int x, int y) {
    SendMessageA(w.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  static void clickAt(qoWin& w, int x, int y) {
    pressAt(w, x, y);
    releaseAt(w, x, y);
  }
  static void clickOn(qoWin& w, const qoRect& r) { clickAt(w, r.x + r.width / 2, r.y + r.height / 2); }
  static void pressOn(qoWin& w, const qoRect& r) { pressAt(w, r.x + r.width / 2, r.y + r.height / 2); }
  static void releaseOn(qoWin& w, const qoRect& r) { releaseAt(w, r.x + r.width / 2, r.y + r.height / 2); }
  // The sound list's key cell, then one of its strip's items.
  void clickKey(int key) {
    int x = 0, y = 0;
    ASSERT_TRUE(editor->soundList().grid.cellOrigin(key, x, y));
    clickAt(*editor, x + 3, y + 3);
  }
  void clickItem(int id) {
    qoCtrl* item = editor->soundList().strip.elementById(id);
    ASSERT_NE(nullptr, item);
    clickOn(*editor, item->rect);
  }
  // A new sound on key opened in its window through the sound list.
  suGuiwEdSound* openNew(int key) {
    clickKey(key);
    clickItem(suGuiwSoundList::kCreate);
    clickItem(suGuiwSoundList::kEditSound);
    suKeyMap* map = editor->soundList().keyMap();
    suKeyNode* sound = map ? map->nodeAtKey(key) : nullptr;
    suGuiwEdSound* w = sound ? editor->soundWindows().find(sound) : nullptr;
    pumpOwnRounds();
    return w;
  }
  static void clickTab(suGuiwEdSound* w, int page) {
    qoCtrl* tab = w->layers().curves.selector.strip.elementById(page);
    ASSERT_NE(nullptr, tab);
    clickOn(*w, tab->rect);
  }
  // The largest left sample of the next n blocks the device plays (the
  // three blocks queued before are passed over).
  int peakOfNext(int n) {
    device.fake.play(3);
    const size_t from = device.fake.played.size();
    device.fake.play(n);
    int peak = 0;
    for (size_t b = from; b < device.fake.played.size(); ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)))));
    }
    return peak;
  }
  static suMainKeyNode& toneOf(suGuiwEdSound* w) { return *static_cast<suMainKeyNode*>(w->layers().sound); }

  qoMessageBoxFn previousBox = nullptr;
  Host host;
  muiMain* before = nullptr;
  ToolOwner main;
  suWsOnDevice device;
  suContentInstFile doc;
  CountingAudio* editor = nullptr;
};

// From an empty instrument to a sound that plays, every step a press,
// release or notification of the real windows.
TEST_F(ToneRoad, ANewUserDesignsAToneAndHearsIt) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  ASSERT_TRUE(IsWindow(w->hwnd));
  suGuiwToneLayers& p = w->layers();
  suMainKeyNode& tone = toneOf(w);
  const int layers = tone.tones.count();

  click(*w, p.addButton);
  ASSERT_EQ(layers + 1, tone.tones.count());
  suPcmTone* layer = p.layer;
  ASSERT_NE(nullptr, layer);
  ASSERT_EQ(layer, tone.tones.at(tone.tones.count() - 1));
  ASSERT_TRUE(p.kindOneCurrent());

  // "音色", the "ｽﾍﾟｸﾄﾙ" mode, a click in the graph: a marker.
  clickTab(w, suGuiwToneCurves::kFramesPage);
  ASSERT_EQ(suGuiwToneCurves::kFramesPage, p.curves.shownPage());
  suGuiwToneFrameLayers& f = p.curves.frames.partialPanel;
  ASSERT_EQ(&f, p.curves.frames.activePanel);
  suGuiwChoiceItem* mode = f.modeCells.cell(suGuiwToneFrameLayers::kModeSelectCell + 1);
  ASSERT_NE(nullptr, mode);
  clickOn(*w, mode->area);
  ASSERT_EQ(suGuiwFreqGraph::kModeMarker, f.graph.editMode);
  suPartialGroup* group = f.currentLayer();
  ASSERT_NE(nullptr, group);
  const int markers = group->partials.count();
  const qoRect& plot = f.graph.area.rect;
  ASSERT_GT(plot.width, 10);
  clickAt(*w, plot.x + plot.width / 3, plot.y + plot.height / 2);
  ASSERT_EQ(markers + 1, group->partials.count());
  suPartial* marker = group->partials.at(group->partials.count() - 1);

  // Linked, the marker panel opens over the main window with the graph's
  // selection; the typed volume lands in the marker.
  suGuiwChoiceItem* link = f.flagCells.cell(suGuiwToneFrameLayers::kMarkerLink);
  ASSERT_NE(nullptr, link);
  clickOn(*w, link->area);
  suGuiwToneHarmonics& panel = w->harmonics();
  ASSERT_NE(nullptr, panel.hwnd);
  EXPECT_TRUE(IsWindowVisible(panel.hwnd));
  EXPECT_EQ(&panel, f.graph.markerPanel);
  // The marker just placed is the graph's selection, which the panel edits.
  ASSERT_TRUE(f.graph.isSelected(marker));
  ASSERT_TRUE(type(panel, panel.volumeField, "0.25"));
  EXPECT_DOUBLE_EQ(0.25, marker->amp);

  // A vibrato, heard while "試聴" is held.
  clickTab(w, suGuiwToneCurves::kVibratoPage);
  ASSERT_EQ(suGuiwToneCurves::kVibratoPage, p.curves.shownPage());
  suGuiwToneVibrato& vib = p.curves.vibrato;
  qoCtrl* add = vib.buttons.elementById(suGuiwToneVibrato::kAddId);
  ASSERT_NE(nullptr, add);
  clickOn(*w, add->rect);
  ASSERT_EQ(1, layer->vibratos.count());
  pressOn(*w, vib.listenButton.rect);
  ASSERT_NE(nullptr, vib.preview.voice());
  EXPECT_GT(peakOfNext(4), 1000);
  releaseOn(*w, vib.listenButton.rect);
  EXPECT_EQ(nullptr, vib.preview.voice());
  EXPECT_EQ(0, peakOfNext(3));

  // Edited, "再生" waits for "ｻｳﾝﾄﾞ反映"; the device's blocks carry the
  // workstation's build to its end.
  EXPECT_EQ(1, tone.voiceSetup.soundState());
  EXPECT_TRUE(p.playButton.disabled);
  tone.baked.clear();
  click(*w, p.applyButton);
  EXPECT_EQ(0, tone.voiceSetup.soundState());
  // Not while the build runs: its bake frees what a listening voice plays.
  EXPECT_TRUE(p.playButton.disabled);
  for (int i = 0; i < 20 && (p.rebuilding() || device.ws.soundJob.stage.load() != 0 ||
                              device.ws.soundJob.interfaceDue());
       ++i) {
    device.fake.play(1);
    // As the main window's tick takes up what the blocks handed back.
    device.ws.freeReturnedCommands();
    pumpOwnRounds();
  }
  EXPECT_FALSE(p.rebuilding());
  EXPECT_EQ(0, device.ws.soundJob.stage.load());
  EXPECT_GT(tone.baked.count(), 0);
  EXPECT_FALSE(p.playButton.disabled);

  // Held, "再生" sounds the tone on the device; the release stops it.
  pressOn(*w, p.playButton.rect);
  suSource* voice = p.listening();
  ASSERT_NE(nullptr, dynamic_cast<suTonePlayer*>(voice));
  EXPECT_EQ(1, device.ws.voices.count());
  EXPECT_GT(peakOfNext(4), 1000);
  releaseOn(*w, p.playButton.rect);
  EXPECT_EQ(nullptr, p.listening());
  EXPECT_EQ(0, peakOfNext(3));
  EXPECT_EQ(0, device.ws.voices.count());

  // Closed: the instrument is marked changed and the owner told once.
  host.changed.clear();
  // The device idle (no block for over two seconds): the preview player
  // leaves the workstation without waiting for a block.
  qoTestClock::advance(3000);
  SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
  pumpOwnRounds();
  freeClosed();
  EXPECT_EQ(1, editor->toneReleases);
  EXPECT_EQ(0, editor->soundWindows().count());
  EXPECT_EQ(1, doc.modified);
}

class ToneJoins : public ToneRoad {
protected:
  // A new layer, a marker placed in the "ｽﾍﾟｸﾄﾙ" mode and the marker panel
  // linked and open with the graph's selection.
  suGuiwToneFrameLayers& linked(suGuiwEdSound* w) {
    suGuiwToneLayers& p = w->layers();
    click(*w, p.addButton);
    suGuiwToneFrameLayers& f = p.curves.frames.partialPanel;
    clickOn(*w, f.modeCells.cell(suGuiwToneFrameLayers::kModeSelectCell + 1)->area);
    const qoRect& plot = f.graph.area.rect;
    clickAt(*w, plot.x + plot.width / 3, plot.y + plot.height / 2);
    clickOn(*w, f.flagCells.cell(suGuiwToneFrameLayers::kMarkerLink)->area);
    return f;
  }
};

// Closed with the marker panel linked and open: the layer frame panels and
// their graph let go of it before it goes (the test keeps the window
// object to look), and the object then goes without reaching it.
TEST_F(ToneJoins, ClosingWithTheMarkerPanelOpenLetsGoOfItFirst) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  suGuiwToneFrameLayers& f = linked(w);
  suGuiwToneHarmonics& panel = w->harmonics();
  ASSERT_TRUE(panel.hwnd && IsWindowVisible(panel.hwnd));
  ASSERT_EQ(&panel, f.graph.markerPanel);
  ASSERT_EQ(&f.graph.markerSelection, panel.selection);
  ASSERT_EQ(&panel, w->layers().curves.filters.layersPanel.markerPanel);
  w->deleteOnDestroy = false;
  qoTestClock::advance(3000);
  SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
  pumpOwnRounds();
  EXPECT_EQ(nullptr, panel.hwnd);
  EXPECT_EQ(nullptr, f.graph.markerPanel);
  EXPECT_EQ(nullptr, f.markerPanel);
  EXPECT_EQ(nullptr, f.formantPanel);
  EXPECT_EQ(nullptr, w->layers().curves.frames.noisePanel.markerPanel);
  EXPECT_EQ(nullptr, w->layers().curves.filters.layersPanel.markerPanel);
  EXPECT_EQ(nullptr, panel.selection);
  EXPECT_EQ(nullptr, panel.cursor);
  delete w;
  EXPECT_EQ(1, editor->toneReleases);
}

// The button row sits in the free part of the selector's tab row, inside
// the page; another window taking the pointer in the middle of a band
// drag in the graph ends the drag; the pane bound to another sound gives
// every frame panel and graph that sound's edit state.
TEST_F(ToneJoins, ButtonRowCaptureAndRebinding) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  suGuiwToneLayers& p = w->layers();
  suGuiwToneFrameLayers& f = linked(w);
  int x = 0, y = 0, bw = 0, bh = 0;
  ASSERT_TRUE(p.curves.buttonStrip(x, y, bw, bh));
  const qoRect& page = p.curves.rect;
  EXPECT_GE(x, page.x);
  EXPECT_LT(x, page.x + page.width);
  EXPECT_GE(y, page.y);
  EXPECT_GT(bw, 0);
  EXPECT_GT(p.applyButton.rect.x, x);
  EXPECT_LT(p.applyButton.rect.x, x + 20);

  clickOn(*w, f.modeCells.cell(suGuiwToneFrameLayers::kModeSelectCell)->area);
  const qoRect& plot = f.graph.area.rect;
  pressAt(*w, plot.x + 5, plot.y + 5);
  ASSERT_TRUE(f.graph.bandActive);
  SendMessageA(w->hwnd, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(main.hwnd));
  pumpOwnRounds();
  EXPECT_FALSE(f.graph.bandActive);
  releaseAt(*w, plot.x + 5, plot.y + 5);

  suMainKeyNode other;
  other.tones.append(new suPcmTone());
  ASSERT_TRUE(p.attach(w, &w->preview(), nullptr, nullptr, 60, &other));
  suGuiwToneFramePanel* panels[] = {&p.curves.frames.partialPanel, &p.curves.frames.noisePanel,
                                    &p.curves.frames.wavePanel,    &p.curves.frames.pcmPanel,
                                    &p.curves.frames.discPanel,    &p.curves.frames.filterPane,
                                    &p.curves.filters.layersPanel, &p.curves.filters.filterPane};
  for (suGuiwToneFramePanel* panel : panels) {
    EXPECT_EQ(&other.voiceSetup, panel->editState);
    if (panel->axisGraph) { EXPECT_EQ(&other.voiceSetup, panel->axisGraph->editState); }
  }
  EXPECT_EQ(&other.voiceSetup, p.curves.editState);
  EXPECT_EQ(&other.voiceSetup, p.curves.frames.editState);
  EXPECT_EQ(&other.voiceSetup, p.curves.filters.editState);
  p.detach();
}

}  // namespace toneroad
