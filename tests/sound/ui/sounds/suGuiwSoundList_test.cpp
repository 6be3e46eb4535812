#include "suGuiwSoundList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../../../base/core/qoTraceCapture.h"
#include "../controls/suControlTestUtil.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "muiMain.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "qocGuiSkin.h"
#include "suClipboard.h"
#include "suGuiwEdAudio.h"
#include "suInstFile.h"
#include "suGuiwGainRelease.h"
#include "suGuiwWinSetSound.h"
#include "suKeyCurve.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suWs.h"

namespace soundlisttest {

using namespace sucontrols;

// The Yes/No answerer: answers the scripted button and keeps the texts.
int answer = IDNO;
std::vector<std::string> asked;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  asked.push_back(text);
  return answer;
}

int errorsOf(const qoTraceCapture& log, const std::string& start) {
  int n = 0;
  for (const std::string& m : log.messages()) n += m.compare(0, start.size(), start) == 0;
  return n;
}

// The host: its main window and the instrument changes it hears.
class Host : public muiMain {
public:
  qoWin* mainWindow() override { return main; }
  bool onInstrumentModified() override {
    ++modified;
    return true;
  }
  qoWin* main = nullptr;
  int modified = 0;
};

// A running workstation (output started, so queued commands wait for the
// next block) and a new audio instrument with one variation, open in the
// real audio instrument editor, whose sound list is the panel under test.
class SoundListTest : public ::testing::Test {
protected:
  SoundListTest() : clock(100000) {}
  void SetUp() override {
    previousBox = qoMessageBoxInstall(&scriptedBox);
    asked.clear();
    answer = IDNO;
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(qocGuiSkin::createGlobal());
    before = muiMain::install(&host);
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    ws.render(nullptr, 64, 7, 0);
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    doc.reset(ws.createInstrumentDocument(1));
    ASSERT_NE(doc, nullptr);
    doc->header.name = "Piano";
    ASSERT_NE(doc->contentList()->append(ws.createInstrument("normal")), nullptr);
    editor = new suGuiwEdAudio();  // deletes itself after its window goes
    ASSERT_TRUE(editor->attach(&owner, &ws, doc.get()));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    content = editor->currentVariation();
    ASSERT_EQ(content, doc->contentList()->at(0));
    doc->setModified(false);
    host.modified = 0;
    ws.render(nullptr, 64, 7, 64);  // the preview player's joining drains
    ASSERT_EQ(ws.commands.count(), 0);
  }
  void TearDown() override {
    idle();
    if (editor) editor->closeWindow();
    pumpRounds();
    clock.advance(10000);
    qoWin::flushDeleteQueue();
    owner.destroyWindow();
    doc.reset();
    muiMain::install(before);
    qocGuiSkin::destroyGlobal();
    qoWinDeleteQueue::destroy();
    qoMessageBoxInstall(previousBox);
  }
  // No block for two seconds: output is idle, so a player leaves the
  // workstation and a posted command runs at once.
  void idle() { clock.advance(3000); }
  suGuiwSoundList& panel() { return editor->soundList(); }
  suKeyMap* map() { return content->layers.at(0); }
  void click(int x, int y, bool twice = false) {
    SendMessageA(editor->hwnd, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  void clickKey(int key, bool twice = false) {
    int x = 0, y = 0;
    ASSERT_TRUE(panel().grid.cellOrigin(key, x, y));
    click(x + 3, y + 3, twice);
  }
  void clickItem(int id) {
    qoCtrl* item = panel().strip.elementById(id);
    ASSERT_NE(item, nullptr);
    click(item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2);
  }
  void clickControl(qoCtrl& control) {
    click(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  void command(int id, int code) {
    SendMessageA(editor->hwnd, WM_COMMAND, id, code);
    pumpRounds();
  }
  bool enabled(int id) {
    qoCtrl* item = panel().strip.elementById(id);
    return item && !item->disabled;
  }
  // Which of the five items are enabled, as a text of 0 and 1 in strip order.
  std::string items() {
    std::string s;
    for (int id = suGuiwSoundList::kEditSound; id <= suGuiwSoundList::kDelete; ++id)
      s += enabled(id) ? '1' : '0';
    return s;
  }
  void create(int key) {
    clickKey(key);
    clickItem(suGuiwSoundList::kCreate);
    ASSERT_NE(map()->notes.at(key), nullptr) << key;
  }

  qoMessageBoxFn previousBox = nullptr;
  qoTestClock clock;
  Host host;
  muiMain* before = nullptr;
  suWs ws;
  ToolOwner owner;
  std::unique_ptr<suInstFile> doc;
  suGuiwEdAudio* editor = nullptr;
  suInstContent* content = nullptr;
};

TEST_F(SoundListTest, ANewInstrumentShowsItsRangeMethodAndKey69) {
  EXPECT_STREQ(panel().lowKeyField.text().text(), "000:C ");
  EXPECT_STREQ(panel().highKeyField.text().text(), "127:G9");
  EXPECT_STREQ(panel().methodField.text().text(), "ｵｰﾙ");
  EXPECT_EQ(panel().currentKey(), 69);
  EXPECT_EQ(panel().grid.selectedKey(), 69);
  EXPECT_STREQ(panel().frequencyLabel.text().text(), "069:A4 ( 440.00 Hz )");
  EXPECT_EQ(items(), "01100");  // only 作成 and ｺﾋﾟｰ
  EXPECT_TRUE(panel().enabledSwitch.disabled);
  EXPECT_FALSE(panel().clearButton.disabled);
  for (int k : {0, 69, 127}) EXPECT_EQ(panel().grid.cellState(k), 0) << k;
}

TEST_F(SoundListTest, CreatingOnKey60MapsItOverTheWholeRange) {
  create(60);
  EXPECT_EQ(map()->notes.at(60)->kind, 2);
  EXPECT_EQ(panel().grid.cellState(60), suGuiwKeyGrid::kSound);
  EXPECT_STREQ(panel().grid.cellText(60).text(), "060");
  for (int k : {0, 59, 61, 127}) {
    EXPECT_EQ(panel().grid.cellState(k), suGuiwKeyGrid::kMapped) << k;
    EXPECT_STREQ(panel().grid.cellText(k).text(), "060") << k;
  }
  EXPECT_EQ(items(), "10101");  // no 作成 on a key with its own sound, nothing to paste
  EXPECT_FALSE(panel().enabledSwitch.disabled);
  EXPECT_EQ(panel().enabledSwitch.value(), 1);
  // 作成 once more on the same key changes nothing.
  suKeyNode* sound = map()->notes.at(60);
  EXPECT_FALSE(panel().createSound());
  EXPECT_EQ(map()->notes.at(60), sound);
  // Nor does a paste with nothing copied: the sound stays.
  EXPECT_FALSE(panel().pasteSound());
  EXPECT_EQ(map()->notes.at(60), sound);
  EXPECT_EQ(ws.commands.count(), 0);
}

TEST_F(SoundListTest, SwitchingTheSoundOffUnmapsItAndOnMapsItAgain) {
  create(60);
  clickControl(panel().enabledSwitch);
  EXPECT_FALSE(map()->notes.at(60)->enabled);
  EXPECT_EQ(panel().grid.cellState(60), suGuiwKeyGrid::kMutedSound);
  EXPECT_EQ(panel().enabledSwitch.value(), 0);
  for (int k : {0, 61, 127}) {
    EXPECT_EQ(panel().grid.cellState(k), 0) << k;
    EXPECT_EQ(map()->nodeAtKey(k), nullptr) << k;
  }
  clickControl(panel().enabledSwitch);
  EXPECT_EQ(panel().grid.cellState(60), suGuiwKeyGrid::kSound);
  EXPECT_EQ(panel().grid.cellState(61), suGuiwKeyGrid::kMapped);
}

TEST_F(SoundListTest, DeleteAsksFirstAndQueuesTheSoundPasteBringsItBackRetuned) {
  create(60);
  suKeyNode* sound = map()->notes.at(60);
  answer = IDNO;
  clickItem(suGuiwSoundList::kDelete);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "サウンド「 060 」を削除しますか？");
  EXPECT_EQ(map()->notes.at(60), sound);
  EXPECT_EQ(ws.commands.count(), 0);
  answer = IDYES;
  clickItem(suGuiwSoundList::kDelete);
  EXPECT_EQ(map()->notes.at(60), nullptr);
  EXPECT_EQ(panel().grid.cellState(60), 0);
  EXPECT_EQ(panel().grid.cellState(61), 0);
  // The engine may still render it: it waits in the queue for the next
  // block, which disposes of it.
  EXPECT_EQ(ws.commands.count(), 1);
  ws.render(nullptr, 64, 7, 64);
  EXPECT_EQ(ws.commands.count(), 0);
  EXPECT_EQ(items(), "01110");  // 貼付 now has something to paste
  // Pasted on key 72 it is a new sound tuned an octave up.
  clickKey(72);
  clickItem(suGuiwSoundList::kPaste);
  suKeyNode* pasted = map()->notes.at(72);
  ASSERT_NE(pasted, nullptr);
  EXPECT_NEAR(pasted->getPitch(), ws.temperamentFor(0)->noteFrequency(72), 1e-9);
  EXPECT_EQ(panel().grid.cellState(72), suGuiwKeyGrid::kSound);
  EXPECT_EQ(panel().grid.cellState(60), suGuiwKeyGrid::kMapped);
  // And on its own key again, at its own pitch.
  clickKey(60);
  clickItem(suGuiwSoundList::kPaste);
  ASSERT_NE(map()->notes.at(60), nullptr);
  EXPECT_NEAR(map()->notes.at(60)->getPitch(), ws.temperamentFor(0)->noteFrequency(60), 1e-9);
  EXPECT_EQ(panel().grid.cellState(60), suGuiwKeyGrid::kSound);
}

TEST_F(SoundListTest, PastingACopyOfAKeyWithoutSoundRemovesTheTargetsSound) {
  create(60);
  clickKey(10);  // played by key 60's sound, no sound of its own
  clickItem(suGuiwSoundList::kCopy);
  EXPECT_TRUE(enabled(suGuiwSoundList::kPaste));
  clickKey(60);
  clickItem(suGuiwSoundList::kPaste);
  EXPECT_EQ(map()->notes.at(60), nullptr);
  EXPECT_EQ(panel().grid.cellState(60), 0);
  EXPECT_EQ(ws.commands.count(), 1);  // the removed sound is queued
  ws.render(nullptr, 64, 7, 64);
  EXPECT_EQ(ws.commands.count(), 0);
}

// A sound read from a file may carry a base frequency of 0: its copy takes
// the key's frequency without being scaled by an infinite factor.
TEST_F(SoundListTest, PastingASoundWithBaseFrequency0TakesTheKeysFrequencyUnscaled) {
  create(60);
  map()->notes.at(60)->pitch = 0.0;
  clickItem(suGuiwSoundList::kCopy);
  clickKey(64);
  qoTraceCapture log;
  clickItem(suGuiwSoundList::kPaste);
  suKeyNode* pasted = map()->notes.at(64);
  ASSERT_NE(pasted, nullptr);
  EXPECT_NEAR(pasted->getPitch(), ws.temperamentFor(0)->noteFrequency(64), 1e-9);
  EXPECT_TRUE(std::isfinite(pasted->getPitch()));
  // Nothing below refused an infinite scale.
  EXPECT_EQ(errorsOf(log, "E:"), 0);
}

TEST_F(SoundListTest, AClickPastKey127LeavesNoKeyCurrent) {
  create(60);
  clickKey(60);
  clickItem(suGuiwSoundList::kCopy);
  ASSERT_NE(ws.clipboard.itemB(), nullptr);
  int x = 0, y = 0;
  panel().grid.cellOrigin(127, x, y);
  click(x + 56 + 3, y + 3);  // the place after key 127
  EXPECT_EQ(panel().currentKey(), -1);
  EXPECT_EQ(panel().grid.selectedKey(), -1);
  EXPECT_STREQ(panel().frequencyLabel.text().text(), "");
  EXPECT_EQ(items(), "00000");
  EXPECT_TRUE(panel().enabledSwitch.disabled);
  // Commands reaching the panel anyway do nothing.
  EXPECT_FALSE(panel().createSound());
  EXPECT_FALSE(panel().pasteSound());
  // A copy with no key current keeps what was copied.
  EXPECT_FALSE(panel().copySound());
  EXPECT_NE(ws.clipboard.itemA(), nullptr);
  EXPECT_NE(ws.clipboard.itemB(), nullptr);
  clickKey(61);
  EXPECT_TRUE(enabled(suGuiwSoundList::kPaste));
}

TEST_F(SoundListTest, RangeAndMethodChoicesRebuildTheMap) {
  create(60);
  // The lists report the chosen row: method 3 (ｽﾎﾟｯﾄ) is row 2.
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwSoundList::kMethodChosen, 2);
  pumpRounds();
  EXPECT_EQ(map()->fillMode, 3);
  EXPECT_STREQ(panel().methodField.text().text(), "ｽﾎﾟｯﾄ");
  EXPECT_EQ(panel().grid.cellState(61), 0);
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwSoundList::kMethodChosen, 0);
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwSoundList::kLowKeyChosen, 48);
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwSoundList::kHighKeyChosen, 72);
  pumpRounds();
  EXPECT_EQ(map()->lowNote, 48);
  EXPECT_EQ(map()->highNote, 72);
  EXPECT_STREQ(panel().lowKeyField.text().text(), "048:C3");
  EXPECT_STREQ(panel().highKeyField.text().text(), "072:C5");
  EXPECT_EQ(panel().grid.cellState(48), suGuiwKeyGrid::kMapped);
  EXPECT_EQ(panel().grid.cellState(47), suGuiwKeyGrid::kEmpty);
  EXPECT_EQ(panel().grid.cellState(73), suGuiwKeyGrid::kEmpty);
  // A low key above the high key is taken: no key is mapped any more.
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwSoundList::kLowKeyChosen, 100);
  pumpRounds();
  EXPECT_EQ(map()->lowNote, 100);
  for (int k : {0, 59, 61, 100, 127}) EXPECT_NE(panel().grid.cellState(k), suGuiwKeyGrid::kMapped) << k;
  EXPECT_EQ(panel().grid.cellState(60), suGuiwKeyGrid::kSound);
}

// A press on a field opens its list under it, marking the map's value.
TEST_F(SoundListTest, PressingTheFieldsOpensTheirListsAtTheMapsValues) {
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwSoundList::kHighKeyChosen, 100);
  pumpRounds();
  const struct {
    qoCtrl* field;
    qoWinDropList* list;
    int marked;
  } cases[] = {{&panel().methodField, &panel().methodList, 0},
               {&panel().lowKeyField, &panel().noteList, 0},
               {&panel().highKeyField, &panel().noteList, 100}};
  for (const auto& c : cases) {
    const LPARAM at = MAKELPARAM(c.field->rect.x + 5, c.field->rect.y + 5);
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    pumpRounds();
    EXPECT_NE(c.list->hwnd, nullptr) << c.marked;
    EXPECT_EQ(c.list->markedRow, c.marked);
    EXPECT_EQ(c.list->target, editor);
    c.list->destroyWindow();
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, at);
    pumpRounds();
  }
}

TEST_F(SoundListTest, TheEditorsThreeButtonsAndTheCreationReportAreLeftToIt) {
  for (int id : {suGuiwSoundList::kClear, suGuiwSoundList::kWaveList, suGuiwSoundList::kEffectList,
                 suGuiwSoundList::kSoundCreated})
    EXPECT_FALSE(panel().onCommand(0, id, 1)) << id;
}

TEST_F(SoundListTest, WithoutVariationNothingActs) {
  ASSERT_TRUE(panel().attach(editor, nullptr));
  EXPECT_STREQ(panel().lowKeyField.text().text(), "");
  EXPECT_STREQ(panel().methodField.text().text(), "");
  EXPECT_TRUE(panel().clearButton.disabled);
  EXPECT_FALSE(panel().createSound());
  EXPECT_FALSE(panel().deleteSound());
  EXPECT_FALSE(panel().pasteSound());
  EXPECT_FALSE(panel().editSound());
  EXPECT_FALSE(panel().onCommand(0, suGuiwSoundList::kEnabled, 1));
  EXPECT_TRUE(asked.empty());
}

// The editor window draws the panel: after 作成 on key 60 its off-screen
// surface shows the key's cell in the highlight and its neighbours in the
// selected row's shade, both with the tint of the selected sound's keys.
TEST_F(SoundListTest, TheEditorWindowShowsTheNewSoundsCell) {
  create(60);
  ASSERT_TRUE(editor->render());
  const qoColorSet* style = editor->look;
  ASSERT_NE(style, nullptr);
  auto tinted = [](COLORREF c) {
    auto clamp = [](int v) { return v > 255 ? 255 : v; };
    return RGB(clamp(GetRValue(c) + 0x28), clamp(GetGValue(c) + 0x32), clamp(GetBValue(c) + 0x3C));
  };
  const COLORREF highlight = style->fieldColour(qoColorSet::kSoundHighlight);
  const COLORREF row = colorAddClamped(style->fieldColour(qoColorSet::kSoundBackground), 40);
  int x = 0, y = 0;
  panel().grid.cellOrigin(60, x, y);
  EXPECT_EQ(editor->offscreen.getPixel(x + 2, y + 12) & 0xFFFFFF, tinted(highlight));
  panel().grid.cellOrigin(61, x, y);
  EXPECT_EQ(editor->offscreen.getPixel(x + 2, y + 12) & 0xFFFFFF, tinted(row));
}

// Closing the editor destroys its panel, which empties the sound clipboard.
TEST_F(SoundListTest, ClosingTheEditorEmptiesTheSoundClipboard) {
  create(60);
  clickItem(suGuiwSoundList::kCopy);
  EXPECT_NE(ws.clipboard.itemA(), nullptr);
  EXPECT_NE(ws.clipboard.itemB(), nullptr);
  idle();
  editor->closeWindow();
  pumpRounds();
  clock.advance(10000);
  qoWin::flushDeleteQueue();
  editor = nullptr;
  EXPECT_EQ(ws.clipboard.itemA(), nullptr);
  EXPECT_EQ(ws.clipboard.itemB(), nullptr);
}

TEST_F(SoundListTest, EveryChangeMarksTheInstrumentModified) {
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"create", [this] { create(60); }},
      {"switch", [this] { clickControl(panel().enabledSwitch); }},
      {"method", [this] { command(suGuiwSoundList::kMethodChosen, 1); }},
      {"low key", [this] { command(suGuiwSoundList::kLowKeyChosen, 10); }},
      {"paste", [this] {
         clickKey(60);
         clickItem(suGuiwSoundList::kCopy);
         clickKey(64);
         clickItem(suGuiwSoundList::kPaste);
       }},
      {"delete", [this] {
         answer = IDYES;
         clickItem(suGuiwSoundList::kDelete);
       }},
  };
  for (const auto& c : cases) {
    doc->setModified(false);
    host.modified = 0;
    c.act();
    EXPECT_EQ(doc->modified, 1) << c.what;
    EXPECT_GE(host.modified, 1) << c.what;
  }
  // Copying and selecting change nothing.
  doc->setModified(false);
  clickKey(30);
  clickItem(suGuiwSoundList::kCopy);
  EXPECT_EQ(doc->modified, 0);
}

// A real drag of the panel's gain slider: the instrument is marked modified
// once, at the release, when the panel's report reaches it through the
// editor window.
TEST_F(SoundListTest, AGainSliderDragMarksTheInstrumentModifiedAtTheRelease) {
  suGuiwGainRelease* curves = panel().gainRelease();
  ASSERT_NE(curves, nullptr);
  suGuiwSlider& slider = curves->gainPage.gainSlider;
  ASSERT_FALSE(slider.disabled);
  ASSERT_GT(slider.rect.width, 60);
  const double before = map()->gainCurve.base;
  const int y = slider.rect.y + slider.rect.height / 2;
  const int x0 = slider.rect.x + slider.rect.width / 4;
  SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
  pumpRounds();
  for (int dx : {10, 20, 30}) {
    SendMessageA(editor->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x0 + dx, y));
    pumpRounds();
  }
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(doc->modified, 0);
  SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x0 + 30, y));
  pumpRounds();
  EXPECT_NE(map()->gainCurve.base, before);
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(doc->modified, 1);

  // A release time typed on the other page: marked when the text is
  // committed, which reaches the panel through the editor's text result.
  doc->setModified(false);
  host.modified = 0;
  qoCtrl* tab = curves->selector.strip.elementById(suGuiwGainRelease::kReleaseEntry);
  ASSERT_NE(tab, nullptr);
  clickControl(*tab);
  qoCtrl& field = curves->releasePage.timeField;
  clickControl(field);
  ASSERT_NE(editor->editor.hwnd, nullptr);
  EXPECT_EQ(host.modified, 0);
  SetWindowTextA(editor->editor.hwnd, "250");
  editor->onEnterKey();
  pumpRounds();
  EXPECT_DOUBLE_EQ(map()->releaseCurve.base, 0.25);
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(doc->modified, 1);
}

// A double click opens the sound in its own window, once; deleting a sound
// closes only that sound's window.
TEST_F(SoundListTest, ADoubleClickOpensTheSoundsWindowAndDeletingClosesIt) {
  create(60);
  create(72);
  clickKey(60, true);
  clickKey(60, true);
  clickKey(72, true);
  clickKey(30, true);  // no sound of its own
  suGuiwWinSetSound& windows = editor->soundWindows();
  ASSERT_EQ(windows.count(), 2);
  suKeyNode* kept = map()->notes.at(72);
  ASSERT_NE(windows.find(map()->notes.at(60)), nullptr);
  clickKey(60);
  clickItem(suGuiwSoundList::kEditSound);
  EXPECT_EQ(windows.count(), 2);
  idle();  // the closing window's preview player leaves at once
  answer = IDYES;
  clickItem(suGuiwSoundList::kDelete);
  pumpRounds();
  EXPECT_EQ(windows.count(), 1);
  EXPECT_NE(windows.find(kept), nullptr);
}

}  // namespace soundlisttest
