// A part added to a new score in the staged program as a user adds one:
// the part menu's "add below" command posted to the real main window, the
// add-part dialog answered with its sound box ticked, the initial-
// instrument dialog answered with a category and an instrument picked in
// its boxes, the score saved through the save dialog and read back with
// our own reader. A second run cancels the instrument dialog: the score
// stays as it was and unmodified.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qomvaProgramDriver.h"
#include "qomvaStagedProgram.h"

namespace {

const int kAddPartBelowCommand = 6502;
const int kAddSettingsBox = 1005;  // the add-part dialog's sound box
const int kSourceBox = 1001, kCategoryBox = 1003, kInstrumentBox = 1005;

// What a part plays through, as the saved file holds it.
struct PartSound {
  bool midi = false;
  std::string module;
  int settingIndex = -1;
};

struct SavedSounds {
  int result = -1;
  int settings = 0;
  std::vector<PartSound> parts;
};

SavedSounds readSounds(const std::string& path, const std::string& install) {
  SavedSounds back;
  back.result = readSavedScore(path, install, [&](qocScore& score) {
    back.settings = score.soundSettingCount();
    for (int p = 0; p < score.parts.count(); ++p) {
      PartSound sound;
      qocPartSoundRef* ref = score.parts.get(p)->soundRef();
      qocPartSoundMidi* midi = ref ? dynamic_cast<qocPartSoundMidi*>(ref->midiSetting) : nullptr;
      if (midi) {
        sound.midi = true;
        sound.module = midi->moduleRef.name.text();
        sound.settingIndex = score.soundSettingIndex(midi);
      }
      back.parts.push_back(sound);
    }
  });
  return back;
}

class qomvaAddPartSoundTest : public qomvaStagedProgramTest {
protected:
  qomvaAddPartSoundTest() : qomvaStagedProgramTest("qomvaAddPartSound") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    ASSERT_TRUE(qoFileAccess().createFolderPath((install + "\\scores").c_str()));
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  }

  // Starts the program and waits for its new score drawn with no box open
  // (a headless machine's notice that there is no MIDI device answered).
  bool start(Road& road, PROCESS_INFORMATION& process) {
    if (!startStagedProgram(program, "", process)) return false;
    road.process = process.dwProcessId;
    road.handle = process.hProcess;
    RoadStaff staff;
    return roadWaitForNewScore(road, 1, staff);
  }

  // Answers both dialogs once each: the add-part dialog with its sound box
  // ticked and the first template, the instrument dialog with the category
  // and instrument entries given (or cancelled when cancel is set).
  void answerDialogs(Road& road, bool cancel) {
    road.ownDialog = [this, cancel](HWND dialog, const std::string& title) {
      if (title == "パートの追加") {
        if (dialog != addPartDialog) {
          addPartDialog = dialog;
          SendMessageTimeoutA(GetDlgItem(dialog, kAddSettingsBox), BM_SETCHECK, BST_CHECKED, 0,
                              SMTO_ABORTIFHUNG, 2000, nullptr);
          PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
        }
        return true;
      }
      if (title != "初期楽器の選択") return false;
      if (dialog == instrumentDialog) return true;
      instrumentDialog = dialog;
      shownSource = roadText(GetDlgItem(dialog, kSourceBox));
      shownCategory = roadText(GetDlgItem(dialog, kCategoryBox));
      shownInstrument = roadText(GetDlgItem(dialog, kInstrumentBox));
      if (!cancel) {
        // As a click picks them: the selection, then the box's notification.
        for (auto pick : {std::make_pair(kCategoryBox, 5), std::make_pair(kInstrumentBox, 1)}) {
          HWND box = GetDlgItem(dialog, pick.first);
          SendMessageTimeoutA(box, CB_SETCURSEL, pick.second, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
          SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(pick.first, CBN_SELCHANGE), (LPARAM)box,
                              SMTO_ABORTIFHUNG, 2000, nullptr);
        }
        pickedInstrument = roadText(GetDlgItem(dialog, kInstrumentBox));
      }
      int button = cancel ? IDCANCEL : IDOK;
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(dialog, button));
      return true;
    };
  }

  bool saveAs(Road& road, const std::string& path, const std::string& name) {
    road.path = path;
    road.fileDialog = "名前を付けて保存";
    PostMessageA(road.main, WM_COMMAND, kSaveAsCommand, 0);
    return roadWait(road, 20000, [&] { return road.title.find("[" + name + "]") != std::string::npos; });
  }

  HWND addPartDialog = nullptr;
  HWND instrumentDialog = nullptr;
  std::string shownSource, shownCategory, shownInstrument, pickedInstrument;
};

TEST_F(qomvaAddPartSoundTest, TheInstrumentPickedForANewPartIsSavedWithIt) {
  Road road;
  PROCESS_INFORMATION process;
  if (!start(road, process)) {
    ADD_FAILURE() << "no new score: " << road.title;
    roadClose(road, process);
    return;
  }
  const std::string beforePath = install + "\\scores\\before.qom";
  bool saved = saveAs(road, beforePath, "before");
  if (!saved) {
    ADD_FAILURE() << "not saved: " << road.title << ", dialogs " << road.dialogs.size() << ", boxes "
                  << (road.boxes.empty() ? std::string() : road.boxes.back());
    roadClose(road, process);
    return;
  }

  answerDialogs(road, false);
  PostMessageA(road.main, WM_COMMAND, kAddPartBelowCommand, 1);
  EXPECT_TRUE(roadWait(road, 20000, [&] {
    return instrumentDialog && road.openBoxes == 0 && road.title.find("[before] *") != std::string::npos;
  })) << road.title;
  road.ownDialog = nullptr;
  EXPECT_NE(addPartDialog, nullptr) << "no dialog \"パートの追加\"";
  EXPECT_NE(instrumentDialog, nullptr) << "no dialog \"初期楽器の選択\"";
  // It opens on the first template's Grand Piano.
  EXPECT_EQ(shownInstrument, "Grand Piano");
  EXPECT_EQ(pickedInstrument, "Viola");
  EXPECT_FALSE(shownSource.empty());

  const std::string afterPath = install + "\\scores\\after.qom";
  EXPECT_TRUE(saveAs(road, afterPath, "after")) << road.title;
  EXPECT_EQ(roadClose(road, process), 0u);

  SavedSounds before = readSounds(beforePath, install);
  SavedSounds after = readSounds(afterPath, install);
  ASSERT_EQ(before.result, 0);
  ASSERT_EQ(after.result, 0);
  ASSERT_EQ(after.parts.size(), before.parts.size() + 1);
  EXPECT_EQ(after.settings, before.settings + 1);
  // The new part is part 2, on the new (last) setting of the source the
  // dialog showed. The instrument number is not stored in the file: the
  // in-process tests check it.
  const PartSound& made = after.parts[2];
  EXPECT_TRUE(made.midi);
  EXPECT_EQ(made.settingIndex, after.settings - 1);
  EXPECT_EQ(made.module, shownSource);
}

TEST_F(qomvaAddPartSoundTest, CancellingTheInstrumentDialogAddsNothing) {
  Road road;
  PROCESS_INFORMATION process;
  if (!start(road, process)) {
    ADD_FAILURE() << "no new score: " << road.title;
    roadClose(road, process);
    return;
  }
  answerDialogs(road, true);
  PostMessageA(road.main, WM_COMMAND, kAddPartBelowCommand, 1);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return instrumentDialog && road.openBoxes == 0; }));
  road.ownDialog = nullptr;
  EXPECT_NE(instrumentDialog, nullptr) << "no dialog \"初期楽器の選択\"";
  // Nothing changed: the title has no modified mark.
  EXPECT_EQ(road.title.find(" *"), std::string::npos) << road.title;
  EXPECT_EQ(roadClose(road, process), 0u);
}

}  // namespace
