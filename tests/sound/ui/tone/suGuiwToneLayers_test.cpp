// The sound layer pane in real sound editor windows, opened from the real
// audio instrument editor that the workstation's window sets keep: the
// rows a kind-2 layer shows, the signed fields, the grid and key, the list
// operations with their boxes, the layer clipboard shared by every open
// editor, the group chooser, listening through the voice set and the
// rebuild through the workstation's sound-creation job.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "suContentList.h"
#include "suFxEntryList.h"
#include "suFxSet.h"
#include "suFxSetItem.h"
#include "suGuiwEdAudio.h"
#include "suGuiwEdSound.h"
#include "suGuiwSoundList.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suGuiwWinSetSound.h"
#include "suGuiwWsWindows.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suMainKeyNode.h"
#include "suPartialGen.h"
#include "suPcmTone.h"
#include "suSoundTarget.h"
#include "suSoundWork.h"
#include "suToneGroup.h"
#include "suTonePlayer.h"
#include "suWs.h"

namespace sndlayerpane {

using namespace sucontrols;

class Host : public muiMain {
public:
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
};

struct Box {
  std::string text;
  unsigned style;
};
std::vector<Box> g_boxes;
int g_answer = IDYES;
int recordBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back({text ? text : "", style});
  return g_answer;
}

// Someone else's rebuild, occupying the workstation's one job.
struct OtherTarget : suSoundTarget {
  bool setBusy(bool) override { return true; }
  const suInstFile* instrument() const override { return nullptr; }
};
struct OtherWork : suSoundWork {
  bool createSound(qoWinStatus*) override { return true; }
};

using Pane = suGuiwToneLayers;

class LayerPane : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    previousBox = qoMessageBoxInstall(&recordBox);
    g_boxes.clear();
    g_answer = IDYES;
    before = muiMain::install(&host);
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &main;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    doc.header.kind = suPresetStore::kindWork;
    doc.header.name = "Piano";
    suInstContent* variation = new suInstContent;
    variation->name = "normal";
    variation->newKeyMap();
    ASSERT_NE(nullptr, doc.contents.append(variation));
    // The editors are the workstation's, as in the program: a copy in one
    // sound editor reaches the others through its window sets.
    windows.setWorkstation(&ws);
    ws.setWindows(&windows);
    editor = dynamic_cast<suGuiwEdAudio*>(ws.openEditor(&doc));
    ASSERT_NE(nullptr, editor);
    pumpRounds();
  }
  void TearDown() override {
    windows.editors.closeAll();
    pumpRounds();
    ws.setWindows(nullptr);
    freeClosed();
    main.destroyWindow();
    muiMain::install(before);
    qoMessageBoxInstall(previousBox);
    qoWinDeleteQueue::destroy();
  }
  void freeClosed() {
    qoTestClock::advance(10000);
    qoWin::flushDeleteQueue();
  }
  // A new default sound on key (one kind-1 layer "main"), changed by
  // prepare before its window opens.
  template <class Prepare>
  suGuiwEdSound* openNew(int key, Prepare prepare) {
    suGuiwSoundList& list = editor->soundList();
    list.selectKey(key);
    if (!list.createSound()) return nullptr;
    suMainKeyNode* sound = dynamic_cast<suMainKeyNode*>(list.keyMap() ? list.keyMap()->nodeAtKey(key) : nullptr);
    if (!sound) return nullptr;
    prepare(*sound);
    if (!list.editSound()) return nullptr;
    suGuiwEdSound* window = editor->soundWindows().find(sound);
    pumpRounds();
    return window;
  }
  suGuiwEdSound* openNew(int key) {
    return openNew(key, [](suMainKeyNode&) {});
  }
  static suMainKeyNode& toneOf(suGuiwEdSound* w) { return *static_cast<suMainKeyNode*>(w->layers().sound); }
  static void addLayers(suMainKeyNode& t, std::vector<const char*> names) {
    for (const char* name : names) {
      suPcmTone* layer = new suPcmTone();
      layer->name = name;
      t.tones.append(layer);
    }
  }
  void send(suGuiwEdSound* w, UINT msg, int x, int y, WPARAM keys) {
    SendMessageA(w->hwnd, msg, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void press(suGuiwEdSound* w, const qoCtrl& c) {
    send(w, WM_LBUTTONDOWN, c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2, MK_LBUTTON);
  }
  void release(suGuiwEdSound* w, const qoCtrl& c) {
    send(w, WM_LBUTTONUP, c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2, 0);
  }
  void click(suGuiwEdSound* w, const qoCtrl& c) {
    press(w, c);
    release(w, c);
  }
  void edit(suGuiwEdSound* w, int id, const char* text) {
    w->controlsEditedText(w, id, text);
    pumpRounds();
  }
  // The chooser pressed, then the row clicked in its drop list.
  void pick(suGuiwEdSound* w, qoCtrl& field, qoWinDropList& list, int row) {
    click(w, field);
    ASSERT_NE(nullptr, list.hwnd);
    const int y = 1 + row * list.rowHeight + list.rowHeight / 2;
    SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, y));
    SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    pumpRounds();
  }
  void pickLayer(suGuiwEdSound* w, int row) { pick(w, w->layers().layerField, w->layers().layerList, row); }
  void choose(suGuiwEdSound* w, int id, int row) {
    SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(id, qoDropListChosen), row);
    pumpRounds();
  }
  static bool shown(const qoCtrl& c) { return c.rect.width > 0 && c.rect.height > 0; }
  static std::vector<std::string> namesOf(suMainKeyNode& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.tones.count(); ++i) names.push_back(t.tones.at(i)->name.text());
    return names;
  }

  qoTestClock clock{100000};
  qoMessageBoxFn previousBox = nullptr;
  Host host;
  muiMain* before = nullptr;
  ToolOwner main;
  suWs ws;
  suContentInstFile doc;
  suGuiwWsWindows windows;
  suGuiwEdAudio* editor = nullptr;
};

// Rows 1 and 2 and the track page show for any layer; the curves page and
// the row of four buttons only for a kind-1 layer, and a press where they
// would be does nothing.
TEST_F(LayerPane, AKindTwoLayerShowsRowsOneAndTwoAndTheTrackPageWithoutCurves) {
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) { t.tones.at(0)->kind = 2; });
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  ASSERT_EQ(0, p.currentIndex());
  qoCtrl* always[] = {&p.layerField, &p.renameButton, &p.addButton,  &p.duplicateButton, &p.deleteButton,
                            &p.copyButton, &p.pasteButton,  &p.enabledCheck, &p.pitchCheck,   &p.transposeField,
                            &p.centsField, &p.interpolateCheck, &p.delayField, &p.groupField, &p.groupsButton,
                            &p.track.trackField, &p.track.bitsField, &p.track.rangeField, &p.track.strip};
  for (qoCtrl* c : always) {
    EXPECT_TRUE(shown(*c)) << c->id();
    EXPECT_TRUE(p.rect.contains(c->rect.x, c->rect.y)) << c->id();
  }
  qoCtrl* kindOne[] = {&p.curves, &p.applyButton, &p.playButton, &p.trackPlayButton, &p.settingsButton};
  for (qoCtrl* c : kindOne) EXPECT_FALSE(shown(*c)) << c->id();
  // Rows one and two lie between the track page's rows, above its strip.
  EXPECT_GT(p.layerField.rect.y, p.track.trackField.rect.y);
  EXPECT_GT(p.groupField.rect.y, p.layerField.rect.y);
  EXPECT_GT(p.track.strip.rect.y, p.groupField.rect.y);

  // A kind-1 layer chosen: the four buttons take their places below the
  // strip, and leave them again with the kind-2 layer.
  addLayers(toneOf(w), {"pcm"});
  pickLayer(w, 1);
  ASSERT_EQ(1, p.currentIndex());
  for (qoCtrl* c : kindOne) EXPECT_TRUE(shown(*c)) << c->id();
  EXPECT_GT(p.applyButton.rect.y, p.track.strip.rect.y);
  const qoRect playAt = p.playButton.rect;
  pickLayer(w, 0);
  for (qoCtrl* c : kindOne) EXPECT_FALSE(shown(*c)) << c->id();
  const int voices = ws.voices.count();
  send(w, WM_LBUTTONDOWN, playAt.x + 5, playAt.y + 5, MK_LBUTTON);
  send(w, WM_LBUTTONUP, playAt.x + 5, playAt.y + 5, 0);
  EXPECT_EQ(voices, ws.voices.count());
}

TEST_F(LayerPane, TranspositionAndCentsShowSigned) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  const struct {
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {{Pane::kTransposeId, "0", "+00"},  {Pane::kTransposeId, "12", "+12"},
               {Pane::kTransposeId, "-12", "-12"}, {Pane::kTransposeId, "60", "+48"},
               {Pane::kCentsId, "50", "+50"},      {Pane::kCentsId, "-5", "-05"},
               {Pane::kCentsId, "0", "+00"},       {Pane::kCentsId, "-99", "-99"}};
  for (const auto& c : cases) {
    toneOf(w).voiceSetup.setSoundState(0);
    edit(w, c.id, c.typed);
    qoCtrl& field = c.id == Pane::kTransposeId ? static_cast<qoCtrl&>(p.transposeField) : p.centsField;
    EXPECT_STREQ(c.shown, field.text().text()) << c.typed;
    // Every edit makes the sound stale.
    EXPECT_EQ(1, toneOf(w).voiceSetup.soundState()) << c.typed;
  }
  EXPECT_DOUBLE_EQ(-0.99, p.layer->fineTune);
  EXPECT_EQ(48, p.layer->transpose);
  edit(w, Pane::kDelayId, "1.25");
  EXPECT_STREQ("1.250", p.delayField.text().text());
}

// Renamed in place: the chooser shows at most 8 bytes of the name and
// never half of a double-byte letter; the instrument is marked changed.
TEST_F(LayerPane, RenamingShowsTheNameCutToEightBytes) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"lead", "lead"}, {"abcdefghij", "abcdefgh"}, {"ab音色音色", "ab音色音"}, {"a音色音色", "a音色音"}};
  for (const auto& c : cases) {
    doc.modified = 0;
    edit(w, Pane::kRenameEditId, c.typed);
    EXPECT_STREQ(c.typed, p.layer->name.text());
    EXPECT_STREQ(c.shown, p.layerField.text().text()) << c.shown;
    EXPECT_EQ(1, doc.modified);
  }
}

// "ﾘｽﾄ" and "設定" open the group editor and the playback settings bound to
// the sound and reporting to the pane; closing the sound editor closes
// them and they let go of the sound.
TEST_F(LayerPane, TheGroupEditorAndPlaybackSettingsOpenBoundAndCloseWithTheEditor) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  click(w, p.groupsButton);
  click(w, p.settingsButton);
  ASSERT_NE(nullptr, p.groups.hwnd);
  ASSERT_NE(nullptr, p.playSettings.hwnd);
  EXPECT_EQ(&toneOf(w), p.groups.tone);
  EXPECT_EQ(&toneOf(w), p.playSettings.tone);
  EXPECT_EQ(static_cast<suGuiwToneNotify*>(&p), p.groups.notify);
  EXPECT_EQ(static_cast<suGuiwToneNotify*>(&p), p.playSettings.notify);
  // A group edit there reaches the pane: the sound is stale.
  toneOf(w).voiceSetup.setSoundState(0);
  ASSERT_TRUE(p.groups.addItem(-1));
  EXPECT_EQ(1, toneOf(w).voiceSetup.soundState());
  EXPECT_TRUE(p.playButton.disabled);
  SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_EQ(nullptr, p.groups.hwnd);
  EXPECT_EQ(nullptr, p.playSettings.hwnd);
  EXPECT_EQ(nullptr, p.groups.tone);
  EXPECT_EQ(nullptr, p.playSettings.tone);
  freeClosed();
}

// An empty grid entry takes the frequency of the editor's key; the key
// field shows the key nearest the grid frequency, also after a key was
// chosen from the key list.
TEST_F(LayerPane, TheGridFrequencyAndTheNearestKey) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  edit(w, Pane::kGridId, "1000");
  EXPECT_DOUBLE_EQ(1000.0, p.layer->baseFrequencyOf());
  edit(w, Pane::kGridId, "");
  EXPECT_DOUBLE_EQ(440.0, p.layer->baseFrequencyOf());
  EXPECT_STREQ("440.00", p.gridField.text().text());
  const struct {
    const char* typed;
    const char* key;
  } nearest[] = {{"440", "069:A4"}, {"450", "069:A4"}, {"455", "070:A4#"}, {"261.63", "060:C4"}};
  for (const auto& c : nearest) {
    edit(w, Pane::kGridId, c.typed);
    EXPECT_STREQ(c.key, p.keyField.text().text()) << c.typed;
  }
  // The frames page of the default sound's partials frame uses the grid:
  // the key list opens marking the key nearest the grid frequency.
  ASSERT_TRUE(shown(p.keyField));
  ASSERT_TRUE(shown(p.gridField));
  edit(w, Pane::kGridId, "455");
  click(w, p.keyField);
  ASSERT_NE(nullptr, p.keyList.hwnd);
  EXPECT_EQ(70, p.keyList.choices.selectedIndex());
  choose(w, Pane::kKeyListId, 81);
  EXPECT_NEAR(880.0, p.layer->baseFrequencyOf(), 1e-9);
  EXPECT_STREQ("081:A5", p.keyField.text().text());
}

TEST_F(LayerPane, AddingPlacesTheNewLayerBehindTheCurrentOneOrAtTheEnd) {
  // An empty list: the new layer is the first, current and named "new",
  // of kind 1 with one first frame.
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) { t.tones.clear(); });
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  ASSERT_EQ(-1, p.currentIndex());
  EXPECT_FALSE(p.addButton.disabled);
  EXPECT_TRUE(p.deleteButton.disabled);
  click(w, p.addButton);
  ASSERT_EQ(1, toneOf(w).tones.count());
  EXPECT_EQ(0, p.currentIndex());
  EXPECT_STREQ("new", p.layer->name.text());
  EXPECT_EQ(1, p.layer->kind);
  ASSERT_EQ(1, p.layer->generators.count());
  EXPECT_NE(nullptr, dynamic_cast<suPartialGen*>(p.layer->generators.at(0)));
  EXPECT_STREQ("new", p.layerField.text().text());

  const struct {
    int current;
    std::vector<std::string> after;
    int selected;
  } cases[] = {{2, {"a", "b", "c", "new"}, 3}, {0, {"a", "new", "b", "c"}, 1}};
  for (const auto& c : cases) {
    p.selectLayer(-1);  // the pane and its pages let go before the layers go
    toneOf(w).tones.clear();
    addLayers(toneOf(w), {"a", "b", "c"});
    pickLayer(w, c.current);
    ASSERT_EQ(c.current, p.currentIndex());
    click(w, p.addButton);
    EXPECT_EQ(c.after, namesOf(toneOf(w))) << c.current;
    EXPECT_EQ(c.selected, p.currentIndex()) << c.current;
  }
}

TEST_F(LayerPane, DuplicatingPutsTheCopyBehindTheLayerWithItsGroup) {
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) {
    suToneGroup* g = new suToneGroup();
    g->name = "lead";
    t.toneGroups.append(g);
    t.tones.at(0)->toneGroup = g;
    t.tones.at(0)->transpose = 7;
  });
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  click(w, p.duplicateButton);
  ASSERT_EQ(2, toneOf(w).tones.count());
  EXPECT_EQ(1, p.currentIndex());
  suPcmTone* copy = toneOf(w).tones.at(1);
  EXPECT_NE(toneOf(w).tones.at(0), copy);
  EXPECT_EQ(7, copy->transpose);
  EXPECT_EQ(toneOf(w).toneGroups.at(0), copy->toneGroup);
  EXPECT_STREQ("lead", p.groupField.text().text());
}

// Two layers: asked first, No keeps both; Yes leaves one, current. One
// layer: only the warning, no question. The deleted layer's frame is no
// longer the edit state's current frame.
TEST_F(LayerPane, DeletingAsksAndNeverEmptiesTheList) {
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) { addLayers(t, {"second"}); });
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  suMainKeyNode& t = toneOf(w);
  pickLayer(w, 0);
  t.voiceSetup.setCurrentFrame(t.tones.at(0)->generators.at(0));
  g_answer = IDNO;
  click(w, p.deleteButton);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("ｻｳﾝﾄﾞﾚｲﾔを削除しますか？", g_boxes[0].text);
  EXPECT_EQ(2, t.tones.count());
  EXPECT_NE(nullptr, t.voiceSetup.currentFrame());
  g_answer = IDYES;
  click(w, p.deleteButton);
  ASSERT_EQ(2u, g_boxes.size());
  EXPECT_EQ(std::vector<std::string>({"second"}), namesOf(t));
  EXPECT_EQ(0, p.currentIndex());
  EXPECT_EQ(t.tones.at(0), p.layer);
  EXPECT_EQ(nullptr, t.voiceSetup.currentFrame());
  EXPECT_STREQ("second", p.layerField.text().text());
  // The last layer: a warning only.
  click(w, p.deleteButton);
  ASSERT_EQ(3u, g_boxes.size());
  EXPECT_EQ("全てのｻｳﾝﾄﾞﾚｲﾔを削除する事は出来ません。", g_boxes[2].text);
  EXPECT_EQ(0u, g_boxes[2].style & MB_YESNO);
  EXPECT_EQ(1, t.tones.count());
}

// The layer that goes is let go of everywhere first: the curves page no
// longer holds it when a kind-2 layer becomes current (which leaves the
// page's attachment alone), and the marker and formant panels hold none of
// its lists.
TEST_F(LayerPane, ADeletedLayerIsHeldByNoPageOrPanel) {
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) {
    t.tones.at(0)->kind = 2;
    addLayers(t, {"pcm"});
  });
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  pickLayer(w, 1);
  suPcmTone* going = toneOf(w).tones.at(1);
  ASSERT_EQ(going, p.layer);
  ASSERT_EQ(going, p.curves.layer);
  w->harmonics().attach(nullptr, &going->tremolos, &going->vibratos);
  w->formant().attach(nullptr, &going->tremolos, &going->vibratos, nullptr);
  click(w, p.deleteButton);
  ASSERT_EQ(1, toneOf(w).tones.count());
  EXPECT_EQ(0, p.currentIndex());
  EXPECT_EQ(2, p.layer->kind);
  EXPECT_EQ(nullptr, p.curves.layer);
  EXPECT_EQ(nullptr, w->harmonics().tremolos);
  EXPECT_EQ(nullptr, w->harmonics().vibratos);
  EXPECT_EQ(nullptr, w->formant().tremolos);
  EXPECT_EQ(nullptr, w->formant().vibratos);
  EXPECT_FALSE(shown(p.curves));
}

// A kind-2 layer is not copied; a kind-1 layer copied in one sound editor
// enables "貼付" in every open one, and pasting asks with the target's name
// before the copy replaces the target's content.
TEST_F(LayerPane, CopiesTravelBetweenOpenEditorsAndPastingAsksFirst) {
  suGuiwEdSound* a = openNew(60, [](suMainKeyNode& t) {
    t.tones.at(0)->kind = 2;
    addLayers(t, {"pcm"});
    t.tones.at(1)->transpose = 5;
  });
  suGuiwEdSound* b = openNew(62, [](suMainKeyNode& t) { t.tones.at(0)->name = "new"; });
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  ASSERT_NE(a, b);
  EXPECT_TRUE(a->layers().pasteButton.disabled);
  EXPECT_TRUE(b->layers().pasteButton.disabled);
  click(a, a->layers().copyButton);  // layer 0, kind 2
  EXPECT_EQ(nullptr, ws.clipboard.layer());
  EXPECT_TRUE(a->layers().pasteButton.disabled);
  EXPECT_TRUE(b->layers().pasteButton.disabled);
  pickLayer(a, 1);
  click(a, a->layers().copyButton);
  ASSERT_NE(nullptr, ws.clipboard.layer());
  EXPECT_FALSE(a->layers().pasteButton.disabled);
  EXPECT_FALSE(b->layers().pasteButton.disabled);

  suMainKeyNode& target = toneOf(b);
  target.voiceSetup.setSoundState(0);
  g_answer = IDNO;
  click(b, b->layers().pasteButton);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("サウンドレイヤ「 new 」への貼り付けを行いますか？", g_boxes[0].text);
  EXPECT_EQ(0, target.tones.at(0)->transpose);
  EXPECT_EQ(0, target.voiceSetup.soundState());
  target.voiceSetup.setCurrentFrame(target.tones.at(0)->generators.at(0));
  g_answer = IDYES;
  click(b, b->layers().pasteButton);
  EXPECT_EQ(5, target.tones.at(0)->transpose);
  EXPECT_EQ(1, target.tones.count());
  EXPECT_EQ(target.tones.at(0), b->layers().layer);
  // The frame the edit state pointed at was replaced: it is let go first.
  EXPECT_EQ(nullptr, target.voiceSetup.currentFrame());
  EXPECT_EQ(1, target.voiceSetup.soundState());
}

// A copy from another instrument's editor links its frames to that
// instrument's effect sets, which may go before the pasted layer: the
// paste keeps only links to this instrument's own sets.
TEST_F(LayerPane, APastedLayerKeepsOnlyItsOwnInstrumentsEffectLinks) {
  suFxSetItem* own = new suFxSetItem();
  ASSERT_NE(nullptr, doc.contents.at(0)->effects.append(own));
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) { t.tones.at(0)->name = "new"; });
  ASSERT_NE(nullptr, w);
  suFxSet foreign;  // another instrument's set
  const struct {
    suFxSet* linked;
    suFxSet* kept;
  } cases[] = {{&foreign, nullptr}, {&own->effects, &own->effects}};
  for (const auto& c : cases) {
    suPcmTone copied;
    suWaveGen* frame = new suPartialGen();
    copied.generators.append(frame);
    frame->setLink(c.linked);
    ASSERT_TRUE(ws.clipboard.setLayer(&copied));
    w->layers().showValues();
    click(w, w->layers().pasteButton);
    suPcmTone* pasted = toneOf(w).tones.at(0);
    ASSERT_EQ(1, pasted->generators.count());
    EXPECT_EQ(c.kept, pasted->generators.at(0)->link());
  }
}

TEST_F(LayerPane, TheGroupChooserSetsAndClearsTheLayersGroup) {
  suGuiwEdSound* w = openNew(69, [](suMainKeyNode& t) {
    for (const char* name : {"one", "two"}) {
      suToneGroup* g = new suToneGroup();
      g->name = name;
      t.toneGroups.append(g);
    }
  });
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  EXPECT_STREQ("OFF", p.groupField.text().text());
  // The list is filled as the chooser opens: "OFF", then the groups.
  pick(w, p.groupField, p.groupList, 2);
  EXPECT_EQ(3, p.groupList.choices.count());
  EXPECT_EQ(toneOf(w).toneGroups.at(1), p.layer->toneGroup);
  EXPECT_STREQ("two", p.groupField.text().text());
  pick(w, p.groupField, p.groupList, 0);
  EXPECT_EQ(nullptr, p.layer->toneGroup);
  EXPECT_STREQ("OFF", p.groupField.text().text());
}

// "再生" held: a tone player of the sound at the preview level (0.5
// squared) in the voice set; the release stops it. After an edit it is
// disabled until "ｻｳﾝﾄﾞ反映", also while the workstation refuses the
// rebuild because another one runs.
TEST_F(LayerPane, ListeningAndTheRebuild) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  Pane& p = w->layers();
  suMainKeyNode& t = toneOf(w);
  t.voiceSetup.setSoundState(0);
  p.showValues();
  ASSERT_FALSE(p.playButton.disabled);
  press(w, p.playButton);
  ASSERT_EQ(1, ws.voices.count());
  suTonePlayer* player = dynamic_cast<suTonePlayer*>(p.listening());
  ASSERT_NE(nullptr, player);
  EXPECT_DOUBLE_EQ(0.25, player->gain);
  EXPECT_EQ(0, player->removeMark.load());
  release(w, p.playButton);
  EXPECT_EQ(nullptr, p.listening());
  EXPECT_EQ(1, player->removeMark.load());  // the set deletes it at its next render

  // Held, then another window takes the pointer: no release follows, the
  // voice stops all the same.
  press(w, p.playButton);
  suSource* held = p.listening();
  ASSERT_NE(nullptr, held);
  SendMessageA(w->hwnd, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(main.hwnd));
  pumpRounds();
  EXPECT_EQ(nullptr, p.listening());
  EXPECT_EQ(1, held->removeMark.load());
  release(w, p.playButton);

  click(w, p.enabledCheck);
  EXPECT_EQ(0, t.tones.at(0)->enabled);
  EXPECT_EQ(1, t.voiceSetup.soundState());
  EXPECT_EQ(1, doc.modified);
  EXPECT_TRUE(p.playButton.disabled);
  const int voices = ws.voices.count();
  click(w, p.playButton);
  EXPECT_EQ(voices, ws.voices.count());

  // Another rebuild runs: refused, the sound stays stale.
  OtherTarget otherTarget;
  OtherWork otherWork;
  ASSERT_TRUE(ws.startSoundCreation(nullptr, &otherTarget, &otherWork));
  click(w, p.applyButton);
  EXPECT_EQ(1, t.voiceSetup.soundState());
  EXPECT_TRUE(p.playButton.disabled);
  for (int i = 0; i < 3; ++i) ws.drainCommands();
  ASSERT_EQ(0, ws.soundJob.stage.load());

  // Taken: up to date at once, and the job bakes the tone. The bake frees
  // the sound a listening voice would play, so "再生" waits for the job's
  // end: pressed meanwhile it starts nothing.
  t.tones.at(0)->enabled = 1;
  t.baked.clear();
  click(w, p.applyButton);
  EXPECT_EQ(0, t.voiceSetup.soundState());
  EXPECT_TRUE(p.playButton.disabled);
  press(w, p.playButton);
  EXPECT_EQ(nullptr, p.listening());
  release(w, p.playButton);
  EXPECT_EQ(voices, ws.voices.count());
  for (int i = 0; i < 3; ++i) ws.drainCommands();
  EXPECT_EQ(0, ws.soundJob.stage.load());
  EXPECT_GT(t.baked.count(), 0);
  EXPECT_FALSE(p.rebuilding());
  // The job's end reaches the editor window: "再生" is offered again.
  pumpRounds();
  EXPECT_FALSE(p.playButton.disabled);
  press(w, p.playButton);
  EXPECT_NE(nullptr, p.listening());
  release(w, p.playButton);
}

// A window closed while its rebuild waits for the workstation: the job
// forgets the pane's target and work, so no drain reaches them. The
// rebuild never ran: the sound counts as stale again, so a new editor of
// it does not offer "再生" for a sound that was never made.
TEST_F(LayerPane, AClosedEditorsWaitingRebuildIsForgotten) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  suMainKeyNode& t = toneOf(w);
  click(w, w->layers().applyButton);
  ASSERT_EQ(1, ws.soundJob.stage.load());
  ASSERT_NE(nullptr, ws.soundJob.target);
  ASSERT_EQ(0, t.voiceSetup.soundState());
  SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  freeClosed();
  EXPECT_EQ(nullptr, ws.soundJob.target);
  EXPECT_EQ(nullptr, ws.soundJob.work);
  EXPECT_EQ(0, ws.soundJob.stage.load());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ws.drainCommands());
  EXPECT_EQ(1, t.voiceSetup.soundState());
}

// Closed once the work ran and only the release is left: the tone was
// baked, so the sound stays up to date.
TEST_F(LayerPane, AClosedEditorsFinishedRebuildKeepsTheSoundUpToDate) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  suMainKeyNode& t = toneOf(w);
  t.baked.clear();
  click(w, w->layers().applyButton);
  for (int i = 0; i < 2; ++i) ws.drainCommands();
  ASSERT_EQ(3, ws.soundJob.stage.load());
  ASSERT_GT(t.baked.count(), 0);
  SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  freeClosed();
  EXPECT_EQ(nullptr, ws.soundJob.target);
  EXPECT_EQ(0, t.voiceSetup.soundState());
}

// The same once the work was handed over: two drains on another thread,
// as the wave device's blocks drain, reset the players and post the work
// to this thread, where it waits behind the close. The job forgets the
// pane all the same, so the work that then runs reaches neither the freed
// pane nor its window, and the job takes the next rebuild.
TEST_F(LayerPane, AClosedEditorsHandedOverRebuildIsForgotten) {
  suGuiwEdSound* w = openNew(69);
  ASSERT_NE(nullptr, w);
  HWND window = w->hwnd;
  click(w, w->layers().applyButton);
  ASSERT_EQ(1, ws.soundJob.stage.load());
  for (int i = 0; i < 2; ++i) std::thread([this] { ws.drainCommands(); }).join();
  ASSERT_TRUE(ws.soundJob.working());
  suMainKeyNode& t = toneOf(w);
  SendMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, ws.soundJob.window);
  EXPECT_EQ(nullptr, ws.soundJob.work);
  // Else the pump below runs the work of a freed pane.
  ASSERT_EQ(nullptr, ws.soundJob.target);
  freeClosed();
  pumpRounds();
  EXPECT_FALSE(ws.soundJob.working());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ws.drainCommands());
  EXPECT_EQ(0, ws.soundJob.stage.load());
  EXPECT_EQ(1, t.voiceSetup.soundState());
  OtherTarget otherTarget;
  OtherWork otherWork;
  ASSERT_TRUE(ws.startSoundCreation(nullptr, &otherTarget, &otherWork));
  for (int i = 0; i < 3; ++i) ws.drainCommands();
  EXPECT_EQ(0, ws.soundJob.stage.load());
}

}  // namespace sndlayerpane
