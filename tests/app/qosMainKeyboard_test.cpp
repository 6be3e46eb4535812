// The keyboard pane of the real main window, started and ended through the
// program entry over the staged tree: switch 4 shows the pane, a click on
// a key plays on the keyboard's target (a MIDI setting on a module whose
// port is the fake device), the lock comes back at the next start, the
// pane holds the built-in preview open only while it shows, and a module
// removed from the rack takes the keyboard's target with it when the
// keyboard played on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoArea.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "qoWinDialog.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocKeyboard.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"
#include "qocSplitFrame.h"
#include "qosTestEntry.h"
#include "qosStagedRun.h"
#include "qosTestFolders.h"
#include "qowMain.h"
#include "suRack.h"

namespace mainkeyboard {

int answerDialog(qoWinDialog*) {
  return IDCANCEL;
}
int answerBox(HWND__*, const char* text, const char*, unsigned style) {
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class qosMainKeyboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(run.begin(stageDir, "qosMainKeyboard", answerBox, answerDialog));
  }
  void TearDown() override {
    run.end(entry);
  }

  // The program started; its main window.
  qowMain* start() {
    EXPECT_EQ(-1, entry.start());
    pump();
    return qowMain::instance();
  }
  // The user closes the main window; the settings are saved and the
  // services destroyed, as at the main loop's end; the entry's objects go
  // as at the end of the process, so that the program can start again.
  void stop() {
    if (qowMain* window = qowMain::instance()) {
      if (window->hwnd) SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
      pump();
    }
    EXPECT_EQ(0, entry.close());
    entry.endOfProcess();
    ASSERT_TRUE(qocMuiMain::createGlobal());
  }
  // Switch 4 set as a click on it does, and the panes laid out again.
  void keyboardSwitch(qowMain* window, bool on) {
    window->applySwitch(4, on ? 1 : 0);
    window->refreshAll();
    pump();
  }
  bool paneShown(qowMain* window) {
    qocSplitFrame* pane = window->panes.findById(5);
    return pane && pane->shown && pane->extent.height > 0 && IsWindowVisible(window->keyboard.hwnd);
  }

  qosTestEntry entry;
  qosStagedRun run;
};

// A module "SC-88" added to the running program's rack, its port 0 on the
// fake device, and a MIDI setting on its channel 1 that is ready to play.
struct AddedModule {
  explicit AddedModule(const char* label) : port(0, qoStr("Fake MIDI 1")) {
    port.open();
    ports.ports = {&port};
    slot = new muiSlotMidi(1, qoStr(label));
    midiModule* module = new midiModule();
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);
    setting.moduleRef.name = qoStr(label);
    setting.moduleRef.channel = 0;
    setting.activate();
  }
  ~AddedModule() {
    if (qowMain* window = qowMain::instance()) window->keyboardPartRemoved(&setting);
    setting.deactivate();
    port.close();
  }
  int rackIndex() const {
    suRack* rack = suRack::instance();
    for (int i = 0; i < rack->moduleCount(); ++i)
      if (rack->moduleSlotAt(i) == slot) return i;
    return -1;
  }

  midiDevOut port;
  midiFakePorts ports;
  muiSlotMidi* slot;  // the rack's
  qocPartSoundMidi setting;
};

// After start-up the keyboard plays the first setting of the chosen
// output kind; switch 4 shows its pane, where a click on a white key
// plays that key on the keyboard's target and the release ends it; the
// pane hidden again is out of sight.
TEST_F(qosMainKeyboardTest, SwitchFourShowsThePaneAndAClickOnAKeyPlaysOnTheTarget) {
  midiFakeOut device(1);
  qowMain* window = start();
  ASSERT_NE(window, nullptr);
  qocKeyboard& model = window->keyboard.model;
  EXPECT_EQ(model.mode, 1);
  EXPECT_TRUE(model.lockButton);
  qocPartSoundList* list = qocScore::instance()->activeSoundSettingList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(model.target(), list->get(0));

  keyboardSwitch(window, true);
  ASSERT_TRUE(paneShown(window));
  RECT client{};
  GetClientRect(window->keyboard.hwnd, &client);
  EXPECT_EQ(client.right, window->clientSize.width);
  EXPECT_EQ(client.bottom, model.height);
  EXPECT_GT(model.octaves, 1);

  {
  AddedModule added("SC-88");
  ASSERT_TRUE(qocMuiMain::instance()->setKeyboardTarget(&added.setting));
  EXPECT_EQ(model.target(), &added.setting);
  EXPECT_EQ(window->noteEntry.target(), &added.setting);
  device.messages.clear();

  // The first C shown, struck low on its white key.
  const int note = model.lowestOctave * 12;
  const int x = model.keysLeft + 4, y = model.top + 50;
  ASSERT_EQ(model.keyAt(x, y), note);
  SendMessageA(window->keyboard.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  EXPECT_EQ(GetCapture(), window->keyboard.hwnd);
  EXPECT_EQ(model.pressedCount(note), 1);
  SendMessageA(window->keyboard.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  EXPECT_NE(GetCapture(), window->keyboard.hwnd);
  EXPECT_EQ(model.pressedCount(note), 0);
  pump();
  std::vector<std::vector<unsigned char>> sent = device.shortMessages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 0x90);
  EXPECT_EQ(sent[0][1], note);
  EXPECT_EQ(sent[0][2], model.velocityAt(note, y));
  // The release: a note-off, or a note-on at velocity 0.
  EXPECT_TRUE((sent[1][0] == 0x80) || (sent[1][0] == 0x90 && sent[1][2] == 0)) << (int)sent[1][0];
  EXPECT_EQ(sent[1][1], note);
  }

  keyboardSwitch(window, false);
  EXPECT_FALSE(paneShown(window));
  stop();
}

// The lock the user left is the lock of the next start, whatever the
// keyboard then plays: the first setting of the chosen kind.
TEST_F(qosMainKeyboardTest, TheLockComesBackAtTheNextStart) {
  for (bool locked : {true, false}) {
    qowMain* window = start();
    ASSERT_NE(window, nullptr);
    window->keyboard.model.lock = locked;
    stop();
    window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->keyboard.model.lock, locked);
    EXPECT_EQ(qoaSettings::instance()->startupPaneFlag, locked);
    qocPartSoundList* list = qocScore::instance()->activeSoundSettingList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->keyboard.model.target(), list->get(0)) << locked;
    // A locked keyboard refuses another target.
    qocPartSound* preview = qocMuiMain::instance()->previewSetting();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(qocMuiMain::instance()->setKeyboardTarget(preview), !locked);
    window->keyboard.model.lock = false;
    stop();
  }
}

// The preview setting is the controller's, played as target kind 2; the
// workstation renders it only while the pane shows the keyboard.
TEST_F(qosMainKeyboardTest, ThePreviewSoundsThroughTheWorkstationWhileThePaneShows) {
  qowMain* window = start();
  ASSERT_NE(window, nullptr);
  qocMuiMain* host = qocMuiMain::instance();
  qocPartSound* preview = host->previewSetting();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(host->isPreviewSetting(preview));
  EXPECT_FALSE(host->isPreviewSetting(window->keyboard.model.target()));
  ASSERT_TRUE(host->setKeyboardTarget(preview));
  qocKeyboard& model = window->keyboard.model;
  EXPECT_EQ(model.targetKind(), 2);
  EXPECT_EQ(window->noteEntry.target(), preview);
  const struct {
    bool shown, ready;
  } steps[] = {{true, true}, {false, false}, {true, true}};
  for (const auto& s : steps) {
    keyboardSwitch(window, s.shown);
    EXPECT_EQ(paneShown(window), s.shown);
    EXPECT_EQ(model.active, s.shown);
    EXPECT_EQ(preview->isReady(), s.ready) << s.shown;
  }
  // Another target closes it again.
  qocPartSoundList* list = qocScore::instance()->activeSoundSettingList();
  ASSERT_TRUE(host->setKeyboardTarget(list->get(0)));
  EXPECT_FALSE(preview->isReady());
  EXPECT_EQ(model.targetKind(), list->get(0) ? 1 : 0);
  stop();
}

// The user, with the built-in source in use, opens the pane's target box
// and picks "preview": the pane's keyboard, the chord-name dialog's
// keyboard and note entry all play it, and it sounds through the
// workstation. The lock button then keeps the box shut.
TEST_F(qosMainKeyboardTest, PickingThePreviewInThePaneHandsItToEveryKeyboard) {
  qowMain* window = start();
  ASSERT_NE(window, nullptr);
  qoaSettings::instance()->clockMode = 2;
  keyboardSwitch(window, true);
  ASSERT_TRUE(paneShown(window));
  qowKb& pane = window->keyboard;
  auto clickAt = [&pane](HWND target, int x, int y) {
    SendMessageA(target, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  };
  auto clickArea = [&](int id) {
    qoArea* a = pane.model.area(id);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->enabled) << id;
    clickAt(pane.hwnd, a->position.x + a->size.width / 2, a->position.y + a->size.height / 2);
  };
  clickArea(7);
  qoWinDropList* list = pane.model.dropList.get();
  ASSERT_TRUE(list && list->hwnd && IsWindow(list->hwnd));
  ASSERT_GT(list->choices.count(), 0);
  EXPECT_EQ(std::string(list->choices.entries.get(0)->label.text()), "preview");
  // The first row, one pixel below the frame line.
  clickAt(list->hwnd, 10, 1 + list->rowHeight / 2);
  qocPartSound* preview = qocMuiMain::instance()->previewSetting();
  EXPECT_EQ(pane.model.target(), preview);
  EXPECT_EQ(pane.model.targetKind(), 2);
  EXPECT_EQ(window->chordDialog.keyboard.model.target(), preview);
  EXPECT_EQ(window->noteEntry.target(), preview);
  EXPECT_TRUE(preview->isReady());

  clickArea(12);
  EXPECT_TRUE(pane.model.lock);
  clickArea(7);
  EXPECT_FALSE(list->hwnd && IsWindow(list->hwnd));
  EXPECT_FALSE(qocMuiMain::instance()->setKeyboardTarget(qocScore::instance()->activeSoundSettingList()->get(0)));
  EXPECT_EQ(pane.model.target(), preview);
  clickArea(12);
  qoaSettings::instance()->clockMode = 1;
  stop();
}

// A module removed from the rack clears the keyboard's target when the
// keyboard played on it, and leaves it otherwise.
TEST_F(qosMainKeyboardTest, AModuleRemovedFromTheRackTakesTheKeyboardsTargetWithIt) {
  midiFakeOut device(1);
  qowMain* window = start();
  ASSERT_NE(window, nullptr);
  qocKeyboard& model = window->keyboard.model;
  {
  AddedModule played("SC-88");
  AddedModule other("SC-55");
  ASSERT_TRUE(qocMuiMain::instance()->setKeyboardTarget(&played.setting));
  const struct {
    AddedModule* removed;
    qocPartSound* after;
  } cases[] = {{&other, &played.setting}, {&played, nullptr}};
  for (const auto& c : cases) {
    const int index = c.removed->rackIndex();
    ASSERT_GE(index, 0);
    ASSERT_TRUE(suRack::instance()->removeModuleAt(index));
    EXPECT_EQ(model.target(), c.after) << c.removed->setting.moduleRef.name.text();
  }
  }
  stop();
}

}  // namespace mainkeyboard
