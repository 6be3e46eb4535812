// The drum panel as a new user meets it in the running program: a drum
// part's panel opens over the real main window, its pads are the drums
// with the pad flag, and a pad struck near the bottom of its button plays
// the drum at full velocity on the drum's MIDI setting (a module whose
// port is the fake device); the release ends the note.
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
#include "qocDrumDef.h"
#include "qocDrumPad.h"
#include "qocGuiwDrumList.h"
#include "qocMuiMain.h"
#include "qocPartDrum.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"
#include "qosStagedRun.h"
#include "qosTestEntry.h"
#include "qowMain.h"
#include "suRack.h"

namespace maindrumpads {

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

// A module added to the running program's rack, its port 0 on the fake
// device, and a MIDI setting on its channel 10 ready to play.
struct DrumModule {
  DrumModule() : port(0, qoStr("Fake MIDI 1")) {
    port.open();
    ports.ports = {&port};
    slot = new muiSlotMidi(1, qoStr("SC-88"));
    midiModule* module = new midiModule();
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);
    setting.moduleRef.name = qoStr("SC-88");
    setting.moduleRef.channel = 9;
    setting.activate();
  }
  ~DrumModule() {
    setting.deactivate();
    port.close();
  }
  midiDevOut port;
  midiFakePorts ports;
  muiSlotMidi* slot;  // the rack's
  qocPartSoundMidi setting;
};

qocGuiwDrumList* openDrumPanel() {
  HWND panel = FindWindowA("qocGuiwDrumList", nullptr);
  if (!panel) return nullptr;
  qoWin* window = reinterpret_cast<qoWin*>(GetWindowLongPtrA(panel, GWLP_USERDATA));
  return dynamic_cast<qocGuiwDrumList*>(window);
}

class qosMainDrumPadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(run.begin(stageDir, "qosMainDrumPads", answerBox, answerDialog));
  }
  void TearDown() override { run.end(entry); }

  qosTestEntry entry;
  qosStagedRun run;
};

TEST_F(qosMainDrumPadsTest, APadStruckNearItsBottomPlaysVelocity127) {
  midiFakeOut device(1);
  ASSERT_EQ(-1, entry.start());
  pump();
  qowMain* window = qowMain::instance();
  ASSERT_NE(window, nullptr);
  qocScore* score = qocScore::instance();
  {
    DrumModule module;
    // A drum part as the add-part flow leaves it: the default kit.
    qocPart* part = score->appendPart(3);
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->isDrum());
    qocDrumList& drums = static_cast<qocPartDrum*>(part)->drums;
    ASSERT_GT(drums.count(), 0);
    qocDrumDef* first = nullptr;
    for (int i = 0; i < drums.count() && !first; ++i)
      if (drums.at(i)->flagB) first = drums.at(i);
    ASSERT_NE(first, nullptr) << "the default kit has a drum with a pad";
    first->sound.setKind(1);
    first->sound.setActiveSetting(&module.setting);
    window->refreshAll();
    pump();

    ASSERT_TRUE(part->showSoundPanel());
    pump();
    qocGuiwDrumList* panel = openDrumPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(part->soundPanelShown());
    EXPECT_EQ(GetWindow(panel->hwnd, GW_OWNER), window->hwnd);
    char title[128] = "";
    GetWindowTextA(panel->hwnd, title, sizeof title);
    EXPECT_EQ(std::string(title).rfind("ドラム譜の設定 - ﾊﾟｰﾄ ", 0), 0u) << title;
    ASSERT_EQ(panel->pads.pads.at(0)->drum, first);

    device.messages.clear();
    const qoRect button = qocGuiwDrumPads::buttonOf(panel->pads.pads.at(0));
    const int x = button.x + 20, y = button.y + button.height - 1;
    SendMessageA(panel->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(panel->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    pump();
    std::vector<std::vector<unsigned char>> sent = device.shortMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x99);
    EXPECT_EQ(sent[0][2], 123);  // one pixel above the bottom edge
    SendMessageA(panel->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
    // Struck on the bottom edge itself: 127.
    SendMessageA(panel->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, button.y + button.height));
    pump();
    sent = device.shortMessages();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_TRUE((sent[1][0] == 0x89) || (sent[1][0] == 0x99 && sent[1][2] == 0)) << (int)sent[1][0];
    EXPECT_EQ(sent[2][0], 0x99);
    EXPECT_EQ(sent[2][1], sent[0][1]);
    EXPECT_EQ(sent[2][2], 127);
    // Closing the panel with the pad still down ends the note.
    SendMessageA(panel->hwnd, WM_CLOSE, 0, 0);
    pump();
    sent = device.shortMessages();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE((sent[3][0] == 0x89) || (sent[3][0] == 0x99 && sent[3][2] == 0)) << (int)sent[3][0];
    EXPECT_FALSE(part->soundPanelShown());
    first->sound.forgetAll();
  }
  if (window->hwnd) SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(0, entry.close());
}

}  // namespace maindrumpads
