// The audio instrument editor through its real window: variations added,
// duplicated, deleted, renamed, grouped and dragged by clicks with the
// Yes/No answers scripted; the document marked modified and the host told;
// a deleted variation released by the workstation's next drain; clearing
// the sound data with every effect handed to the queue; the keyboard
// playing the preview player; the wave and effect list windows; the editor
// opened by the workstation's editor set.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../../fx/suTestFx.h"
#include "../controls/suControlTestUtil.h"
#include "../suEdWindowsFixture.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrlType16.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "suCmd.h"
#include "suContentList.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGuiwAudioVarView.h"
#include "suGuiwEdAudio.h"
#include "suGuiwModelGrid.h"
#include "suGuiwSndFx.h"
#include "suGuiwSoundList.h"
#include "suGuiwWaves.h"
#include "suGuiwWinSetEd.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suVqsInst.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "waveOpContext.h"
#include "../suListWindowOwner.h"

namespace edaudio {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

using Owner = suListWindowTest::Owner;

// The host counting what the editor reports.
class CountingHost : public muiMain {
public:
  CountingHost() { before = install(this); }
  ~CountingHost() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool instrumentChanged(suInstFile* instrument) override {
    changed.push_back(instrument);
    return true;
  }
  bool postMainCommand(intptr_t value) override {
    posted.push_back(value);
    return true;
  }
  bool refreshSoundPanel() override {
    ++panelRefreshes;
    return true;
  }
  qoWin* main = nullptr;
  std::vector<suInstFile*> changed;
  std::vector<intptr_t> posted;
  int panelRefreshes = 0;
  muiMain* before = nullptr;
};

// A variation that says when it is destroyed.
class WatchedContent : public suInstContent {
public:
  explicit WatchedContent(bool* flag) : destroyed(flag) {}
  ~WatchedContent() override {
    if (destroyed) *destroyed = true;
  }
  bool* destroyed;
};

// A wave and a key node that say when they are destroyed.
class WatchedWave : public suWaveItem {
public:
  explicit WatchedWave(bool* flag) : destroyed(flag) {}
  ~WatchedWave() override { *destroyed = true; }
  bool* destroyed;
};

class WatchedNode : public suKeyNode {
public:
  explicit WatchedNode(bool* flag) : destroyed(flag) {}
  ~WatchedNode() override { *destroyed = true; }
  bool* destroyed;
};

std::vector<std::string> g_asked;
int g_answer = IDNO;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

// A 113 x 80 key strip and its pressed strip, lent to the editor's style.
struct KeyImages {
  KeyImages() {
    solidImage(keys, 113, 80, Rgb{200, 200, 200});
    solidImage(pressed, 113, 80 + 37, Rgb{250, 60, 60});
  }
  qoBitmap keys;
  qoBitmap pressed;
};

class EdAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    qoWinDeleteQueue::create();
    previousBox = qoMessageBoxInstall(&scriptedBox);
    g_asked.clear();
    g_answer = IDNO;
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    doc.header.kind = suPresetStore::kindWork;
    doc.header.name = "Piano";
  }
  void TearDown() override {
    // Output idle again, so that taking the player back does not wait for
    // a block.
    qoTestClock::advance(5000);
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pump();
      editor.reset();
    }
    pump();
    qoWinDeleteQueue::destroy();
    qoMessageBoxInstall(previousBox);
  }

  // The variations, each watched, named as given.
  void variations(std::vector<const char*> names) {
    doc.contents.deleteAll();
    for (bool& flag : gone) flag = false;
    watched.clear();
    for (size_t i = 0; i < names.size(); ++i) {
      WatchedContent* variation = new WatchedContent(nullptr);
      variation->name = names[i];
      variation->newKeyMap();
      ASSERT_NE(doc.contents.append(variation), nullptr);
      watched.push_back(variation);
    }
    for (size_t i = 0; i < watched.size() && i < 16; ++i) watched[i]->destroyed = &gone[i];
  }

  void open() {
    editor.reset(new suGuiwEdAudio());
    editor->deleteOnDestroy = false;  // the test owns it
    if (editor->look) {
      editor->look->resources[qoColorSet::kSoundKeys] = &images.keys;
      editor->look->resources[qoColorSet::kSoundKeysPressed] = &images.pressed;
    }
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->open(owner));
    pump();
    doc.modified = 0;
    host.changed.clear();
    host.posted.clear();
  }
  // One block on the test's thread: output counts as running, so a
  // posted command waits for the next block.
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, position);
    position += kFrames;
  }
  void press(int x, int y) {
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(const qoCtrl& control) {
    press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  void clickButton(int id) {
    qoCtrl* button = editor->buttonRow().elementById(id);
    ASSERT_NE(button, nullptr);
    click(*button);
  }
  void cellCentre(int row, int column, int& x, int& y) {
    int cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(editor->variationGrid().cellRectById(cx, cy, w, h, row, column)) << row << " " << column;
    x = cx + w / 2;
    y = cy + h / 2;
  }
  void pressCell(int row, int column) {
    int x = 0, y = 0;
    cellCentre(row, column, x, y);
    press(x, y);
  }
  void pressHeading() {
    suGuiwAudioVarView& grid = editor->variationGrid();
    press(grid.rect.x + 60, grid.rect.y + grid.headerHeight / 2);
  }
  void type(const char* text) {
    ASSERT_NE(editor->editor.hwnd, nullptr);
    SetWindowTextA(editor->editor.hwnd, text);
    SendMessageA(editor->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pump();
  }
  void drag(int from, int toGap) {
    int x = 0, y = 0;
    cellCentre(from, suGuiwAudioVarView::kColumnHandle, x, y);
    suGuiwAudioVarView& grid = editor->variationGrid();
    const int ty = grid.rect.y + grid.headerHeight + toGap * grid.rowHeight;
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, ty));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, ty));
    pump();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < doc.contents.count(); ++i) out.push_back(str(doc.contents.at(i)->name));
    return out;
  }
  int currentRow() { return doc.contents.indexOf(editor->currentVariation()); }
  bool disabled(int id) {
    qoCtrl* button = editor->buttonRow().elementById(id);
    return button && button->disabled;
  }

  static constexpr int kFrames = 32;
  qoTestClock clock{300000};
  CountingHost host;
  Owner owner;
  suWs ws;
  suContentInstFile doc;
  KeyImages images;
  std::unique_ptr<suGuiwEdAudio> editor;
  std::vector<WatchedContent*> watched;
  bool gone[16] = {};  // each watched variation destroyed
  int position = 0;
  qoMessageBoxFn previousBox = nullptr;
};

// Each edit of the variation list by the window's own controls: the list
// afterwards, the current row, the document marked, the host told (not for
// a group), the questions asked.
TEST_F(EdAudioTest, VariationEditsByClicks) {
  enum Action { Add, Copy, Delete, Rename, Group, Drag };
  const struct {
    const char* label;
    std::vector<const char*> start;
    int selected;  // -1: the heading pressed first (no current variation)
    Action action;
    int answer;
    const char* text;  // rename text
    int index;         // group entry, or the drag's source row
    int gap;           // the drag's target gap
    std::vector<std::string> after;
    int currentAfter;  // -1: none
    int group;         // the variation's group afterwards (Group)
    bool changed;      // marked and reported
    bool reported;     // the host told
  } cases[] = {
      {"add below the selected row", {"A", "B", "C"}, 1, Add, IDYES, "", 0, 0, {"A", "B", "new", "C"}, 2, 0, true, true},
      {"add without a selection", {"A", "B"}, -1, Add, IDYES, "", 0, 0, {"A", "B", "new"}, 2, 0, true, true},
      {"duplicate", {"A", "B", "C"}, 1, Copy, IDYES, "", 0, 0, {"A", "B", "B", "C"}, 2, 0, true, true},
      {"duplicate without a selection", {"A"}, -1, Copy, IDYES, "", 0, 0, {"A"}, -1, 0, false, false},
      {"delete the first", {"A", "B", "C"}, 0, Delete, IDYES, "", 0, 0, {"B", "C"}, -1, 0, true, true},
      {"delete a middle one", {"A", "B", "C"}, 1, Delete, IDYES, "", 0, 0, {"A", "C"}, 0, 0, true, true},
      {"delete the only one", {"A"}, 0, Delete, IDYES, "", 0, 0, {}, -1, 0, true, true},
      {"delete declined", {"A", "B"}, 1, Delete, IDNO, "", 0, 0, {"A", "B"}, 1, 0, false, false},
      {"rename to nothing", {"A", "B"}, 1, Rename, IDYES, "", 0, 0, {"A", "normal"}, 1, 0, true, true},
      {"rename", {"A", "B"}, 0, Rename, IDYES, "soft", 0, 0, {"soft", "B"}, 0, 0, true, true},
      {"group 05", {"A", "B"}, 1, Group, IDYES, "", 5, 0, {"A", "B"}, 1, 5, true, false},
      {"group OFF", {"A", "B"}, 1, Group, IDYES, "", 0, 0, {"A", "B"}, 1, 0, true, false},
      {"drag 0 to 2", {"X", "Y", "Z"}, 0, Drag, IDYES, "", 0, 2, {"Y", "X", "Z"}, 1, 0, true, true},
      {"drag 2 to 0", {"X", "Y", "Z"}, 2, Drag, IDYES, "", 2, 0, {"Z", "X", "Y"}, 0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    variations(c.start);
    open();
    if (c.action == Group && c.index == 0) doc.contents.at(c.selected)->optionValue = 3;
    if (c.selected < 0) {
      pressHeading();
      EXPECT_EQ(editor->currentVariation(), nullptr);
    } else {
      // From no selection, so that the press selects without editing.
      pressHeading();
      pressCell(c.selected, suGuiwAudioVarView::kColumnName);
      EXPECT_EQ(currentRow(), c.selected);
      EXPECT_EQ(editor->editor.hwnd, nullptr);
    }
    EXPECT_EQ(disabled(suGuiwEdAudio::kCopyId), c.selected < 0);
    EXPECT_EQ(disabled(suGuiwEdAudio::kDeleteId), c.selected < 0);
    doc.modified = 0;
    host.changed.clear();
    g_asked.clear();
    g_answer = c.answer;
    switch (c.action) {
      case Add:
        clickButton(suGuiwEdAudio::kAddId);
        break;
      case Copy:
        clickButton(suGuiwEdAudio::kCopyId);
        break;
      case Delete:
        clickButton(suGuiwEdAudio::kDeleteId);
        break;
      case Rename:
        pressCell(c.selected, suGuiwAudioVarView::kColumnName);
        type(c.text);
        break;
      case Group:
        pressCell(c.selected, suGuiwAudioVarView::kColumnGroup);
        EXPECT_NE(editor->variationGrid().groupList.hwnd, nullptr);
        SendMessageA(editor->hwnd, WM_COMMAND, MAKEWPARAM(suGuiwEdAudio::kGroupId, qoDropListChosen), c.index);
        pump();
        break;
      case Drag:
        drag(c.index, c.gap);
        break;
    }
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(currentRow(), c.currentAfter);
    EXPECT_EQ(doc.modified != 0, c.changed);
    EXPECT_EQ(host.changed, c.reported ? std::vector<suInstFile*>{&doc} : std::vector<suInstFile*>{});
    if (c.action == Group) { EXPECT_EQ(doc.contents.at(c.selected)->optionValue, c.group); }
    if (c.action == Drag) { EXPECT_EQ(host.posted, std::vector<intptr_t>{0}); }
    if (c.action == Delete)
      EXPECT_EQ(g_asked, std::vector<std::string>{strFormat("バリエーション「 %s 」を削除しますか？", c.start[c.selected]).text()});
    else
      EXPECT_TRUE(g_asked.empty());
    // The buttons follow the current variation.
    EXPECT_FALSE(disabled(suGuiwEdAudio::kAddId));
    EXPECT_EQ(disabled(suGuiwEdAudio::kCopyId), c.currentAfter < 0);
    EXPECT_EQ(disabled(suGuiwEdAudio::kDeleteId), c.currentAfter < 0);
    EXPECT_EQ(editor->soundList().content(), editor->currentVariation());
    editor->destroyWindow();
    pump();
    qoTestClock::advance(5000);
    editor.reset();
  }
}

// A deleted variation leaves the list at once but is destroyed only by the
// workstation's next drain, after the editor let go of it.
TEST_F(EdAudioTest, ADeletedVariationIsReleasedByTheNextDrain) {
  variations({"A", "B", "C"});
  open();
  pressCell(1, suGuiwAudioVarView::kColumnName);
  block();  // output running: commands wait for a block
  g_answer = IDYES;
  clickButton(suGuiwEdAudio::kDeleteId);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_FALSE(gone[1]);
  EXPECT_NE(editor->soundList().content(), watched[1]);
  EXPECT_GT(ws.commands.count(), 0);
  block();
  EXPECT_TRUE(gone[1]);
  EXPECT_FALSE(gone[0]);
  EXPECT_FALSE(gone[2]);
}

// Deleting the last variation closes the wave and effect list windows and
// leaves the keyboard playing "normal"; neither list opens without a
// variation.
TEST_F(EdAudioTest, WaveAndEffectListsFollowTheCurrentVariation) {
  variations({"A"});
  open();
  click(editor->soundList().waveListButton);
  click(editor->soundList().effectListButton);
  ASSERT_NE(editor->waveList().hwnd, nullptr);
  ASSERT_NE(editor->effectList().hwnd, nullptr);
  char text[64] = {0};
  GetWindowTextA(editor->waveList().hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "波形リスト");
  GetWindowTextA(editor->effectList().hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "エフェクトリスト");
  EXPECT_EQ(editor->waveList().waves, &watched[0]->waves);
  EXPECT_EQ(editor->effectList().sets, &watched[0]->effects);

  g_answer = IDYES;
  clickButton(suGuiwEdAudio::kDeleteId);
  EXPECT_EQ(editor->waveList().hwnd, nullptr);
  EXPECT_EQ(editor->effectList().hwnd, nullptr);
  EXPECT_EQ(editor->waveList().waves, nullptr);
  EXPECT_EQ(editor->effectList().sets, nullptr);
  EXPECT_EQ(editor->currentVariation(), nullptr);
  EXPECT_EQ(editor->soundList().content(), nullptr);
  EXPECT_FALSE(editor->openWaveList());
  EXPECT_FALSE(editor->openEffectList());
  EXPECT_FALSE(editor->clearSoundData(editor.get()));
}

// "ｸﾘｱ": No changes nothing; Yes empties the key maps, the waves and the
// effect sets, makes key 69 current, and no effect dies outside the queue.
TEST_F(EdAudioTest, ClearingTheSoundData) {
  variations({"A"});
  suInstContent* variation = watched[0];
  suKeyMap* map = variation->layers.at(0);
  ASSERT_NE(map, nullptr);
  bool waveGone = false, nodeGone = false;
  variation->waves.append(new WatchedWave(&waveGone));
  map->notes.setAt(72, new WatchedNode(&nodeGone));
  map->rebuild();
  suFxSetItem* record = variation->effects.append(new suFxSetItem());
  ASSERT_NE(record, nullptr);
  bool fxGone[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    suTestFx* unit = new suTestFx();
    unit->destroyedFlag = &fxGone[i];
    record->effects.set(i + 1, unit);
  }
  open();
  editor->soundList().selectKey(60);
  ASSERT_TRUE(editor->soundList().createSound());
  ASSERT_NE(map->nodeAtKey(60), nullptr);
  doc.modified = 0;
  host.changed.clear();

  g_answer = IDNO;
  click(editor->soundList().clearButton);
  EXPECT_EQ(g_asked, std::vector<std::string>{"ｻｳﾝﾄﾞﾃﾞｰﾀをｸﾘｱしますか？"});
  EXPECT_NE(map->nodeAtKey(60), nullptr);
  EXPECT_EQ(variation->waves.count(), 1);
  EXPECT_EQ(variation->effects.count(), 1);
  EXPECT_EQ(editor->soundList().currentKey(), 60);
  EXPECT_EQ(doc.modified, 0);
  EXPECT_TRUE(host.changed.empty());

  block();  // output running
  g_answer = IDYES;
  click(editor->soundList().clearButton);
  EXPECT_EQ(variation->layers.count(), 1);
  EXPECT_EQ(map->nodeAtKey(60), nullptr);
  EXPECT_EQ(variation->waves.count(), 0);
  EXPECT_EQ(variation->effects.count(), 0);
  EXPECT_EQ(editor->soundList().currentKey(), 69);
  EXPECT_EQ(editor->currentVariation(), variation);
  EXPECT_NE(doc.modified, 0);
  EXPECT_EQ(host.changed, std::vector<suInstFile*>{&doc});
  EXPECT_EQ(map->nodeAtKey(72), nullptr);
  EXPECT_EQ(map->notes.count(), 0);
  // The preview player's voices may still read the nodes, the waves and
  // the effects: all of them wait for the next drain.
  EXPECT_FALSE(fxGone[0]);
  EXPECT_FALSE(fxGone[1]);
  EXPECT_FALSE(waveGone);
  EXPECT_FALSE(nodeGone);
  block();
  EXPECT_TRUE(fxGone[0]);
  EXPECT_TRUE(fxGone[1]);
  EXPECT_TRUE(waveGone);
  EXPECT_TRUE(nodeGone);
}

// A click on key 60 of the editor's keyboard starts and ends note 60 on its
// preview player, which plays the document and is registered while the
// window is open.
TEST_F(EdAudioTest, TheKeyboardPlaysThePreviewPlayer) {
  variations({"A"});
  open();
  suVqsInst& player = editor->previewPlayer();
  EXPECT_EQ(player.instrument(), &doc);
  EXPECT_TRUE(editor->previewRegistered());
  suGuiwModelGrid& keyboard = editor->keyboard();
  ASSERT_GT(editor->keyboardHeight(), 0);
  EXPECT_EQ(keyboard.rect.y + keyboard.rect.height, editor->clientRect.height);
  EXPECT_EQ(keyboard.rect.width, editor->clientRect.width);
  keyboard.ensureVisible(60);
  int kx = -1;
  const int ky = keyboard.rect.height - 5;
  for (int x = 0; x < keyboard.rect.width && kx < 0; ++x)
    if (keyboard.keyAt(x, ky) == 60) kx = x;
  ASSERT_GE(kx, 0);
  while (player.noteQueue().count() > 0) player.noteQueue().takeNext();

  const int px = keyboard.rect.x + kx, py = keyboard.rect.y + ky;
  SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(px, py));
  pump();
  EXPECT_EQ(editor->soundList().grid.soundingKey(), 60);  // shown while it sounds
  SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(px, py));
  pump();
  EXPECT_NE(editor->soundList().grid.soundingKey(), 60);
  ASSERT_EQ(player.noteQueue().count(), 2);
  std::unique_ptr<qocHeldItem> on = player.noteQueue().takeNext();
  std::unique_ptr<qocHeldItem> off = player.noteQueue().takeNext();
  suCmdNoteOn* start = dynamic_cast<suCmdNoteOn*>(on.get());
  suCmdNoteOff* end = dynamic_cast<suCmdNoteOff*>(off.get());
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start->key, 60);
  EXPECT_EQ(end->key, 60);

  editor->destroyWindow();
  pump();
  EXPECT_FALSE(editor->previewRegistered());
  EXPECT_EQ(doc.editorHidden, 0);
}

// The title carries the display name when there is one.
TEST_F(EdAudioTest, Titles) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {{"Piano", "Audio 楽器エディタ - Piano"}, {"", "Audio 楽器エディタ"}};
  for (const auto& c : cases) {
    doc.header.name = c.name;
    variations({"A"});
    open();
    char text[128] = {0};
    GetWindowTextA(editor->hwnd, text, sizeof text);
    EXPECT_EQ(std::string(text), c.title);
    editor->destroyWindow();
    pump();
    qoTestClock::advance(5000);
    editor.reset();
  }
}

// The audio editor as the editor set makes it, counting live objects.
class CountedEditor : public suGuiwEdAudio {
public:
  CountedEditor() { ++live(); }
  ~CountedEditor() override { --live(); }
  static int& live() {
    static int n = 0;
    return n;
  }
};
// Without a current variation the notices of the wave and effect lists
// find nothing to update; the sound-creation report still reaches the
// sound panel.
TEST_F(EdAudioTest, NoticesWithoutACurrentVariation) {
  variations({});
  open();
  ASSERT_EQ(editor->currentVariation(), nullptr);
  waveOpContext context;
  EXPECT_FALSE(editor->waveRemoved(nullptr));
  EXPECT_FALSE(editor->effectRemoved(nullptr));
  EXPECT_FALSE(editor->markerRemoved(nullptr));
  EXPECT_FALSE(editor->objectsRemoved(context));
  EXPECT_TRUE(editor->waveChanged(nullptr));
  const int refreshes = host.panelRefreshes;
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdAudio::kSoundCreatedId, 0);
  pump();
  EXPECT_EQ(host.panelRefreshes, refreshes + 1);
  EXPECT_TRUE(disabled(suGuiwEdAudio::kCopyId));
  EXPECT_TRUE(disabled(suGuiwEdAudio::kDeleteId));
  EXPECT_FALSE(disabled(suGuiwEdAudio::kAddId));
  clickButton(suGuiwEdAudio::kAddId);  // "追加" works on an empty list
  EXPECT_EQ(names(), std::vector<std::string>{"new"});
  EXPECT_EQ(currentRow(), 0);
  ASSERT_EQ(doc.contents.at(0)->layers.count(), 1);
  EXPECT_NE(doc.contents.at(0)->layers.at(0), nullptr);
}

// An effect set the effect list removes: the current variation's sounds
// stop playing through it; a link to another set stays.
TEST_F(EdAudioTest, ARemovedEffectSetIsDroppedByTheVariationsSounds) {
  variations({"A"});
  suInstContent* variation = watched[0];
  suFxSetItem* removed = variation->effects.append(new suFxSetItem());
  suFxSetItem* kept = variation->effects.append(new suFxSetItem());
  ASSERT_NE(removed, nullptr);
  ASSERT_NE(kept, nullptr);
  suMainKeyNode* sound = new suMainKeyNode();
  suPcmTone* tone = sound->tones.append(new suPcmTone());
  ASSERT_NE(tone, nullptr);
  suWaveGen* first = tone->generators.append(new suWaveGen());
  suWaveGen* second = tone->generators.append(new suWaveGen());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->setLink(&removed->effects);
  second->setLink(&kept->effects);
  variation->layers.at(0)->notes.setAt(60, sound);
  open();
  EXPECT_TRUE(editor->effectRemoved(removed));
  EXPECT_EQ(first->link(), nullptr);
  EXPECT_EQ(second->link(), &kept->effects);
}

suGuiwEd* makeAudioEditor(suInstFile*) { return new CountedEditor(); }

// The workstation's editor set opens the audio editor for a work
// instrument of kind 1, the same one again on a second request; its
// window's end takes it out of the set and the deletion queue frees it.
TEST_F(EdAudioTest, TheEditorSetOpensTheEditorOfAWorkInstrument) {
  variations({"A", "B"});
  suEdTest::EditorWindows windows;
  ws.setWindows(&windows);
  suGuiwWinSetEd::editorMaker before = suGuiwWinSetEd::setAudioEditorMaker(&makeAudioEditor);
  {
    // The set's own maker makes this editor.
    std::unique_ptr<suGuiwEd> made(before(&doc));
    EXPECT_NE(dynamic_cast<suGuiwEdAudio*>(made.get()), nullptr);
  }
  const int liveBefore = CountedEditor::live();
  qoWin* opened = ws.openEditor(&doc);
  suGuiwEdAudio* audio = dynamic_cast<suGuiwEdAudio*>(opened);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(CountedEditor::live(), liveBefore + 1);
  ASSERT_NE(audio->hwnd, nullptr);
  EXPECT_EQ(audio->currentVariation(), doc.contents.at(0));
  EXPECT_TRUE(audio->previewRegistered());
  EXPECT_EQ(audio->previewPlayer().instrument(), &doc);
  EXPECT_EQ(ws.openEditor(&doc), opened);
  EXPECT_EQ(ws.findEditor(&doc), opened);

  qoTestClock::advance(5000);
  SendMessageA(audio->hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(ws.findEditor(&doc), nullptr);
  EXPECT_EQ(windows.detaches, 1);
  EXPECT_EQ(CountedEditor::live(), liveBefore + 1);  // deferred
  qoTestClock::advance(10000);
  qoWin::flushDeleteQueue();
  EXPECT_EQ(CountedEditor::live(), liveBefore);
  suGuiwWinSetEd::setAudioEditorMaker(before);
  ws.setWindows(nullptr);
}

}  // namespace edaudio
