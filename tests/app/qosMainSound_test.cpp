// The sound side through the program entry's own start-up, main-loop end
// and destruction over the staged tree: the sound side starts after the
// score, takes its settings once the main window exists (the MIDI MAPPER
// choice over it) and saves its state before the settings file is
// written; the score's sound side is the sound-side host. Under headless
// Wine's real winmm (no devices) the built-in mode offers no audio dialog
// and playing says so and ends.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "../midi/midiFakeOut.h"
#include "midiPortOutList.h"
#include "midiWinSelMapper.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaNameTables.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocScoreSound.h"
#include "qocSigUnitList.h"
#include "qocTempoList.h"
#include "qosMain.h"
#include "qosTestEntry.h"
#include "qosStagedRun.h"
#include "qosTestFolders.h"
#include "qowMain.h"
#include "suRack.h"

namespace mainsound {

struct Shown {
  std::string what;  // "dialog:<class>" or "box:<text>"
  HWND owner;
};
std::vector<Shown> g_shown;

int soundDialog(qoWinDialog* dialog) {
  g_shown.push_back({"dialog:" + std::string(dialog->className.text()), GetWindow(dialog->hwnd, GW_OWNER)});
  return IDCANCEL;
}
int soundBox(HWND__* owner, const char* text, const char*, unsigned style) {
  g_shown.push_back({std::string("box:") + text, owner});
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// The entry, recording at its checkpoints what the sound side has seen.
class SoundEntry : public qosTestEntry {
public:
  struct Seen {
    int number;
    bool rack, score, window, mapperAsked, settingsRead;
    int stateBytes;
  };
  void checkpoint(int number) override {
    qosMain::checkpoint(number);
    bool asked = false;
    for (const Shown& s : g_shown) asked |= s.what == "dialog:midiWinSelMapper" || s.what.find("ＭＩＤＩ音源") != std::string::npos;
    qoaSettings* settings = qoaSettings::instance();
    qoaMain* app = qoaMain::instance();
    seen.push_back({number, suRack::instance() != nullptr, qocScore::instance() != nullptr,
                    qowMain::instance() != nullptr, asked, app && app->environmentLoaded,
                    settings ? settings->workstationState.size : -1});
  }
  const Seen* at(int number) const {
    for (const Seen& s : seen)
      if (s.number == number) return &s;
    return nullptr;
  }
  std::vector<Seen> seen;
};

class qosMainSoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_shown.clear();
    ASSERT_TRUE(run.begin(stageDir, "qosMainSound", soundBox, soundDialog));
  }
  void TearDown() override {
    run.end(entry);
  }

  SoundEntry entry;
  qosStagedRun run;
};

// With a MIDI output and no stored MIDI MAPPER name: the sound side starts
// after the score and before the workstation is handed to playback; the
// mapper dialog opens once, over the main window, only after the settings
// file was read; the workstation's state is written into the settings
// between the main loop's end and the settings file.
TEST_F(qosMainSoundTest, TheSoundSideStartsTakesItsSettingsAndSavesInTheEntrysOrder) {
  midiFakeOut midi(1);
  waveFakeDevice wave(1, 1);
  ASSERT_EQ(-1, entry.start()) << (g_shown.empty() ? "" : g_shown.back().what);
  const SoundEntry::Seen* before = entry.at(818);
  const SoundEntry::Seen* handed = entry.at(838);
  const SoundEntry::Seen* read = entry.at(890);
  const SoundEntry::Seen* applied = entry.at(908);
  ASSERT_TRUE(before && handed && read && applied);
  EXPECT_TRUE(handed->rack);
  EXPECT_TRUE(handed->score);
  EXPECT_FALSE(handed->window);
  EXPECT_FALSE(before->rack);
  EXPECT_FALSE(entry.at(714)->rack);
  EXPECT_FALSE(read->mapperAsked);
  EXPECT_TRUE(applied->mapperAsked);
  EXPECT_TRUE(applied->settingsRead);
  int mapperDialogs = 0;
  for (const Shown& s : g_shown) {
    if (s.what != "dialog:midiWinSelMapper") continue;
    ++mapperDialogs;
    EXPECT_EQ(s.owner, qowMain::instance()->hwnd);
  }
  EXPECT_EQ(mapperDialogs, 1);
  // The score's requests reach the sound side first.
  EXPECT_EQ(qocScoreSound::instance(), static_cast<qocScoreSound*>(qocMuiMain::instance()));

  size_t shownAtStart = g_shown.size();
  EXPECT_EQ(0, entry.close());
  const SoundEntry::Seen* loopEnd = entry.at(978);
  const SoundEntry::Seen* saved = entry.at(983);
  ASSERT_TRUE(loopEnd && saved);
  EXPECT_EQ(loopEnd->stateBytes, 0);
  EXPECT_GT(saved->stateBytes, 0);
  EXPECT_EQ(g_shown.size(), shownAtStart);
  EXPECT_EQ(suRack::instance(), nullptr);
  EXPECT_EQ(qocMuiMain::instance(), nullptr);
  EXPECT_TRUE(isFile(run.folders.home + "\\config\\0033.qomvacfg"));
}

// Headless Wine's real winmm has no devices: no audio device is offered,
// the MIDI notice is the only box; in the built-in mode playing shows
// "デバイスが選択されていません。" and the controller is idle again within a
// few steps.
TEST_F(qosMainSoundTest, WithTheRealWinmmPlayingInTheBuiltInModeSaysSoAndEnds) {
  ASSERT_EQ(-1, entry.start());
  suRack* rack = suRack::instance();
  ASSERT_NE(rack, nullptr);
  if (rack->audioOutChoices.count() > 0) GTEST_SKIP() << "this machine has wave outputs";
  EXPECT_EQ(rack->audioInChoices.count(), 0);
  EXPECT_FALSE(rack->audioOutRunning.load());
  for (const Shown& s : g_shown) EXPECT_EQ(s.what.rfind("dialog:", 0), std::string::npos) << s.what;
  qoaSettings::instance()->clockMode = 2;
  qowMain* window = qowMain::instance();
  ASSERT_TRUE(window->onCommand(MAKEWPARAM(5012, 0), 0));
  EXPECT_EQ(qosStatusText(), "デバイスが選択されていません。");
  qocPlayback* playback = qocPlayback::instance();
  for (int i = 0; i < 5 && playback->state() != stateIdle; ++i) playback->step();
  EXPECT_EQ(playback->state(), (int)stateIdle);
  qoaSettings::instance()->clockMode = 1;
  EXPECT_EQ(0, entry.close());
}

}  // namespace mainsound
