// Choosing a part's built-in instrument through the real main window, as a
// new user would: the part's row in the instrument-settings list opens
// "Audio 楽器の選択", a row is tried and confirmed, the part keeps it among
// what the workstation renders and the instrument panel lists and selects
// the instrument. Also "選択" in a part's "AUDIO CH" window, and instruments
// loaded and released behind the panel's back. The instrument file and its
// sound data are written here with the sound source's own writer.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "../../score/model/qocScoreTestEnv.h"
#include "../../sound/data/suTestSine.h"
#include "muiEffectWindows.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qoaSettings.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suFileWriter.h"
#include "suGuiwInstList.h"
#include "suGuiwInstPanel.h"
#include "suGuiwInstTable.h"
#include "suGuiwMainParam.h"
#include "suGuiwWsWindows.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suInstInfo.h"
#include "suKeyMap.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suSampleKeyNode.h"
#include "suWs.h"

namespace maininstchoice {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back(text ? text : "");
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

bool makeFolders(const std::string& folder) {
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  return GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(path);
      else DeleteFileA(path.c_str());
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

// A work instrument whose one variation holds a 440 Hz sine on key 60,
// with its sound data, both under the same identifier.
void writeBell(const std::string& path) { ASSERT_TRUE(suTestWriteSineWork(path, 15, 2)); }

class MainInstChoice : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    // The sound source's folder, in the throwaway home.
    qoaPath::instance()->soundFolder = (home + "\\sound").c_str();
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(&answerBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open(str(qoaProductInfo::instance()->productName()).c_str());
    if (!qocMainSw::instance()) {
      ASSERT_TRUE(qocMainSw::createGlobal());
      madeSwitches = true;
    }
    soundBefore = qocMuiMain::setInstance(&sound);
    ws = &suRack::instance()->workstation;
    // The sound windows as the started controller installs them.
    windows.setWorkstation(ws);
    ws->setWindows(&windows);
    effectsBefore = muiEffectWindows::install(&windows);
    // The built-in source's settings are the ones the list shows.
    qoaSettings::instance()->clockMode = 2;
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    // The program entry's: the sound windows open under it.
    window->markAsMainWindow();
    ASSERT_TRUE(window->openScore("", 13, false));
    // The instrument panel (switch 11) and the settings list (switch 3).
    qocMainSw::instance()->setOn(11, true);
    qocMainSw::instance()->setOn(3, true);
    ASSERT_TRUE(window->refreshAll());
    pump();

    root = str(sound.soundRootFolder());
    ASSERT_FALSE(root.empty());
    const std::string work = str(sound.workPresetFolder());
    ASSERT_TRUE(makeFolders(work));
    bell = work + "\\Bell-0001-0001.vqswork";
    ASSERT_NO_FATAL_FAILURE(writeBell(bell));
    ASSERT_TRUE(makeFolders(str(sound.dataFolder())));
    ASSERT_TRUE(ws->checkInstrumentIndex(nullptr));
    ASSERT_NE(ws->instInfo.findByPath(bell.c_str()), nullptr);
  }
  void TearDown() override {
    if (windows.instrumentList.isOpen()) windows.instrumentList.closeWindow();
    for (qocPartSoundSu* setting : settings) setting->deactivate();
    ws->assignInstrument(ws->previews[0], nullptr);
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    pump();
    muiEffectWindows::install(effectsBefore);
    ws->setWindows(nullptr);
    qocMuiMain::setInstance(soundBefore);
    if (madeSwitches) qocMainSw::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(boxBefore);
    if (!root.empty()) removeTree(root);
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  // A built-in part setting of the score, listed by the settings list.
  qocPartSoundSu* addPart() {
    auto* setting = static_cast<qocPartSoundSu*>(qocScore::instance()->builtinSettings.newSu());
    if (setting) settings.push_back(setting);
    window->instListRefresh();
    pump();
    return setting;
  }
  void press(HWND target, int x, int y) {
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  // The list's row of the file, clicked in the name column.
  void clickListRow(const std::string& path) {
    suGuiwInstList& list = windows.instrumentList;
    int row = -1;
    for (int r = 0; r < list.table().entries.count(); ++r)
      if (str(list.table().entries.get(r)->path) == path) row = r;
    ASSERT_GE(row, 0) << path;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(list.table().cellRectById(x, y, w, h, row, suGuiwInstTable::kColumnName));
    press(list.hwnd, x + w / 2, y + h / 2);
  }
  void clickListButton(int id) {
    qoCtrl* button = windows.instrumentList.buttons().elementById(id);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->disabled);
    press(windows.instrumentList.hwnd, button->rect.x + button->rect.width / 2,
          button->rect.y + button->rect.height / 2);
  }
  qoTestClock clock{500000};
  qocMuiMain sound;
  qocMuiMain* soundBefore = nullptr;
  suGuiwWsWindows windows;
  muiEffectWindows* effectsBefore = nullptr;
  std::unique_ptr<qowMain> window;
  suWs* ws = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  bool madeSwitches = false;
  std::string root, bell;
  std::vector<qocPartSoundSu*> settings;
};

// From the part's row "楽器の変更" opens the list for the part's player; the
// Bell row is tried and confirmed. The part, rendered by the workstation,
// keeps the Bell, the score is modified, and the instrument panel lists the
// Bell, selected.
TEST_F(MainInstChoice, ANewUserChoosesAnInstrumentForAPart) {
  qocPartSoundSu* part = addPart();
  ASSERT_NE(part, nullptr);
  qocGuiwInstSettings& rows = window->instSettings;
  ASSERT_GE(rows.rowOfSetting(part), 0);
  rows.selectRow(rows.rowOfSetting(part));
  ws->setOutputFormat(44100.0, 16, 256);
  ASSERT_TRUE(part->activate());
  ASSERT_GE(ws->participants.indexOf(&part->player), 0);
  SendMessageA(rows.hwnd, WM_COMMAND, MAKEWPARAM(qocGuiwInstSettings::kCmdInstrument, 0), 0);
  pump();
  suGuiwInstList& list = windows.instrumentList;
  ASSERT_TRUE(list.isOpen());
  EXPECT_EQ(str(list.title), "Audio 楽器の選択");
  EXPECT_EQ(list.player, &part->player);
  ASSERT_NO_FATAL_FAILURE(clickListRow(bell));
  suInstFile* chosen = part->player.instrument();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(str(chosen->header.path), bell);
  qocScore::instance()->modified = 0;
  ASSERT_NO_FATAL_FAILURE(clickListButton(suGuiwInstList::kConfirmId));
  EXPECT_FALSE(list.isOpen());
  EXPECT_TRUE(qocScore::instance()->modified);
  ASSERT_EQ(part->player.instrument(), chosen);
  EXPECT_GE(ws->openInstruments.indexOf(chosen), 0);

  // The part stays among what the workstation renders, now with the
  // chosen instrument.
  EXPECT_GE(ws->participants.indexOf(&part->player), 0);

  // A note-on to the part's player, as playback and the keyboard send it:
  // the workstation's full render of each block, as the wave device and
  // the WAVE export ask for it, carries the Bell block after block while
  // the sample lasts.
  ASSERT_TRUE(part->player.playNote(60, 100));
  int position = 0;
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    std::vector<int16_t> block(2 * 256, 0);
    ASSERT_TRUE(ws->render(block.data(), 256, ws->typeCodeOf(1), position));
    position += 256;
    double peak = 0.0;
    for (int i = 0; i < 256; ++i)
      peak = std::max(peak, (std::abs(block[2 * i]) + std::abs(block[2 * i + 1])) / 32768.0);
    EXPECT_GT(peak, 0.05);
    EXPECT_GT(part->player.levels[suVqsInst::levelPeakL] + part->player.levels[suVqsInst::levelPeakR], 0.0);
    EXPECT_EQ(part->player.playingVoices().count(), 1);
  }

  suGuiwInstPanel& panel = window->soundList;
  EXPECT_EQ(panel.list.workCount(), 1);
  qoRect row;
  EXPECT_TRUE(panel.list.rowRect(chosen, row));
  EXPECT_EQ(panel.selectedDocument(), chosen);
  EXPECT_TRUE(IsWindowVisible(panel.hwnd));
  EXPECT_TRUE(g_boxes.empty());
}

// "選択" in the "AUDIO CH" window of a part other than the current one
// opens the list for that part's player and brings its row into view in
// the settings list; a confirmed row loads into that player.
TEST_F(MainInstChoice, TheChannelWindowsChooseButtonShowsItsPartAndLoadsTheChoice) {
  qocPartSoundSu* first = addPart();
  qocPartSoundSu* second = addPart();
  ASSERT_TRUE(first && second);
  qocGuiwInstSettings& rows = window->instSettings;
  rows.selectRow(rows.rowOfSetting(first));
  ASSERT_EQ(rows.currentSetting(), first);
  ASSERT_TRUE(second->openParamWindow());
  pump();
  suGuiwMainParam* channel = windows.parameters.findWindow(&second->player);
  ASSERT_NE(channel, nullptr);
  qoCtrl* choose = channel->findHeaderControl(suGuiwMainParam::kChooseButton);
  ASSERT_NE(choose, nullptr);
  press(channel->hwnd, choose->rect.x + choose->rect.width / 2, choose->rect.y + choose->rect.height / 2);
  suGuiwInstList& list = windows.instrumentList;
  ASSERT_TRUE(list.isOpen());
  EXPECT_EQ(list.player, &second->player);
  EXPECT_EQ(rows.currentSetting(), second) << "the part came into view";

  ASSERT_NO_FATAL_FAILURE(clickListRow(bell));
  qocScore::instance()->modified = 0;
  ASSERT_NO_FATAL_FAILURE(clickListButton(suGuiwInstList::kConfirmId));
  ASSERT_NE(second->player.instrument(), nullptr);
  EXPECT_EQ(str(second->player.instrument()->header.path), bell);
  EXPECT_EQ(first->player.instrument(), nullptr);
  EXPECT_TRUE(qocScore::instance()->modified);
  suInstFile* chosen = second->player.instrument();
  suGuiwInstPanel& panel = window->soundList;
  EXPECT_EQ(panel.selectedDocument(), chosen);

  // A click on the panel's row plays it on the workstation's own first
  // part, which no row of the settings list shows: the current row stays.
  qoRect row;
  ASSERT_TRUE(panel.list.rowRect(chosen, row));
  press(panel.hwnd, panel.list.rect.x + row.x + 12, panel.list.rect.y + row.y + row.height / 2);
  EXPECT_EQ(ws->previews[0].instrument(), chosen);
  EXPECT_EQ(rows.currentSetting(), second);
  channel->destroyWindow();
  pump();
}

// Instruments the workstation loads and releases elsewhere show in the
// panel's rows at once; a release drained on another thread (as the
// output's does) reaches the panel through its own message queue.
TEST_F(MainInstChoice, ThePanelFollowsInstrumentsLoadedAndReleasedElsewhere) {
  suGuiwInstPanel& panel = window->soundList;
  ASSERT_EQ(panel.list.workCount(), 0);
  suInstFile* first = nullptr;
  ASSERT_TRUE(ws->readInstrumentFile(bell.c_str(), &first));
  ASSERT_EQ(ws->registerInstrument(first), first);
  EXPECT_EQ(panel.list.workCount(), 1);
  auto* second = new suContentInstFile();
  second->header.kind = suPresetStore::kindWork;
  second->header.name = "Second";
  ASSERT_EQ(ws->registerInstrument(second), second);
  EXPECT_EQ(panel.list.workCount(), 2);

  EXPECT_TRUE(ws->postCloseInstrument(second));
  EXPECT_EQ(panel.list.workCount(), 1);
  qoRect row;
  EXPECT_FALSE(panel.list.rowRect(second, row));

  std::thread elsewhere([&] { ws->closeInstrument(first); });
  elsewhere.join();
  pump();
  EXPECT_EQ(panel.list.workCount(), 0);
  EXPECT_EQ(ws->openInstruments.count(), 0);
}

}  // namespace maininstchoice
