// The instrument-settings list in the real main window, started through the
// program entry over the staged tree as a new user starts it: switch 3
// shows the pane; a double click on a setting's name opens the edit box,
// typing and Enter rename the setting and the title gains " *"; holding
// the audition pad of a setting on a module whose port is the fake MIDI
// device sounds note 69 (45 with Ctrl) at velocity 127 until the release.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoWinDialog.h"
#include "qoaSettings.h"
#include "qocGuiwInstSettings.h"
#include "qocInstSettingRow.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"
#include "qocSplitFrame.h"
#include "qosStagedRun.h"
#include "qosTestEntry.h"
#include "qowMain.h"
#include "suRack.h"

namespace maininstsettings {

int answerDialog(qoWinDialog*) { return IDCANCEL; }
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

std::string title(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

LPARAM at(const qoRect& r) { return MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2); }

class qosMainInstSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(run.begin(stageDir, "qosMainInstSettings", answerBox, answerDialog));
  }
  void TearDown() override { run.end(entry); }

  // The program started with the list's pane shown (switch 3), in sound
  // mode 1, with the groups of the name and the monitor (play, solo,
  // level, audition) switched on as a user does in the group bar.
  qowMain* start() {
    EXPECT_EQ(-1, entry.start());
    pump();
    qowMain* window = qowMain::instance();
    if (!window) return nullptr;
    qoaSettings::instance()->clockMode = 1;
    window->applyModeToInstList();
    qocGuiwInstSettings& list = window->instSettings;
    for (int id : {1, 2}) {
      list.columns.setVisible(id, 1);
      list.columns.setCheck(1, id, true);
    }
    list.storeColumns();
    list.buildColumns();
    window->applySwitch(3, 1);
    window->refreshAll();
    pump();
    return window;
  }
  void stop() {
    if (qowMain* window = qowMain::instance()) {
      if (window->hwnd) SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
      pump();
    }
    EXPECT_EQ(0, entry.close());
    entry.endOfProcess();
    ASSERT_TRUE(qocMuiMain::createGlobal());
  }
  bool paneShown(qowMain* window) {
    qocSplitFrame* pane = window->panes.findById(6);
    return pane && pane->shown && pane->extent.height > 0 &&
           IsWindowVisible(window->instSettings.hwnd);
  }

  qosTestEntry entry;
  qosStagedRun run;
};

TEST_F(qosMainInstSettingsTest, ADoubleClickOnANameEditsItAndEnterRenamesTheSetting) {
  qowMain* window = start();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(paneShown(window));
  qocGuiwInstSettings& list = window->instSettings;
  ASSERT_GE(list.rowCount(), 1);
  qocPartSound* setting = list.rowRecord(0)->setting;
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(list.cellTable[6], nullptr);
  qoRect name;
  ASSERT_TRUE(list.cellRect(name, 0, 6));
  EXPECT_EQ(title(window->hwnd).find(" *"), std::string::npos) << title(window->hwnd);

  // Press, release, then the second press of a double click.
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(name));
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at(name));
  EXPECT_EQ(list.editor.hwnd, nullptr);
  SendMessageA(list.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at(name));
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at(name));
  pump();
  ASSERT_NE(list.editor.hwnd, nullptr);
  char shown[256] = {};
  GetWindowTextA(list.editor.hwnd, shown, sizeof shown);
  EXPECT_EQ(std::string(shown), std::string(setting->name.text()));

  // The whole text is selected: typing replaces it.
  for (char c : std::string("Strings")) SendMessageA(list.editor.hwnd, WM_CHAR, (WPARAM)c, 1);
  SendMessageA(list.editor.hwnd, WM_KEYDOWN, VK_RETURN, 1);
  pump();
  EXPECT_EQ(list.editor.hwnd, nullptr);
  EXPECT_EQ(std::string(setting->name.text()), "Strings");
  std::string after = title(window->hwnd);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after.substr(after.size() - 2), " *") << after;
  stop();
}

// A module "SC-88" in the running program's rack, its port on the fake
// device, and a setting of the score's MIDI list on its channel 1.
TEST_F(qosMainInstSettingsTest, HoldingTheAuditionPadSoundsTheNoteUntilTheRelease) {
  midiFakeOut device(1);
  qowMain* window = start();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(paneShown(window));
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  port.open();
  midiFakePorts ports;
  ports.ports = {&port};
  muiSlotMidi* slot = new muiSlotMidi(1, qoStr("SC-88"));
  midiModule* module = new midiModule();
  module->addPort()->setPortName(qoStr("Fake MIDI 1"));
  slot->setModule(module);
  suRack::instance()->addModule(slot);
  qocPartSound* setting = qocScore::instance()->midiSettings.newMidi("SC-88", 0, 0);
  ASSERT_NE(setting, nullptr);
  ASSERT_TRUE(setting->activate());
  qocGuiwInstSettings& list = window->instSettings;
  list.buildRows();
  int row = list.rowOfSetting(setting);
  ASSERT_GE(row, 0);
  list.selectRow(row);
  list.scrollToCurrent();
  pump();
  ASSERT_NE(list.cellTable[20], nullptr);
  qoRect pad;
  ASSERT_TRUE(list.cellRect(pad, row, 20));

  struct Case {
    WPARAM keys;
    int note;
  } cases[] = {{MK_LBUTTON, 69}, {MK_LBUTTON | MK_CONTROL, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    device.messages.clear();
    SendMessageA(list.hwnd, WM_LBUTTONDOWN, c.keys, at(pad));
    pump();
    std::vector<std::vector<unsigned char>> sent = device.shortMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<unsigned char>{0x90, (unsigned char)c.note, 127}));
    EXPECT_EQ(GetCapture(), list.hwnd);
    SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at(pad));
    pump();
    sent = device.shortMessages();
    ASSERT_EQ(sent.size(), 2u);
    // The release: a note-off, or a note-on at velocity 0.
    EXPECT_TRUE((sent[1][0] == 0x80) || (sent[1][0] == 0x90 && sent[1][2] == 0)) << (int)sent[1][0];
    EXPECT_EQ(sent[1][1], c.note);
    EXPECT_NE(GetCapture(), list.hwnd);
  }
  list.clearSelection();
  setting->deactivate();
  stop();
  port.close();
}

}  // namespace maininstsettings
