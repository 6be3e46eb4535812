/*
 * Drives an audio file reference without showing a dialog: scripted open and save calls, a
 * recording message box and a fixed clock stand in for the system ones. The fixture installs the
 * dialog and box hooks before each test and puts the previous ones back afterwards; the clock is
 * swapped only inside the test that needs it. Answers and results travel through the shared dialog
 * script and the list of box texts, both emptied during set-up.
 */
#include "suAudioFileRef.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "../../../base/ui/qoDialogScript.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

qoDialogScript& dialogs = qoDialogScript::shared();

std::vector<std::string> boxTexts;
// The style checks are non-fatal, so a wrong flag fails the running test while the caller still
// gets its IDOK.
int recordBox(HWND__*, const char* text, const char*, unsigned style) {
  boxTexts.push_back(text);
  EXPECT_TRUE(style & MB_ICONINFORMATION);
  EXPECT_TRUE(style & MB_TOPMOST);
  return IDOK;
}

// The memset leaves the weekday and milliseconds at zero; the other fields give the digits
// 20240301103005.
void at10h30m05sOnMarch1st2024(SYSTEMTIME* now) {
  memset(now, 0, sizeof *now);
  now->wYear = 2024;
  now->wMonth = 3;
  now->wDay = 1;
  now->wHour = 10;
  now->wMinute = 30;
  now->wSecond = 5;
}

class suAudioFileRefTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Assigns through the reference, so the shared script itself is overwritten and its call
    // counts start afresh for each test.
    dialogs = qoDialogScript();
    boxTexts.clear();
    // Starting from the system table keeps the real functions for every entry except the two
    // dialogs replaced below.
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    // The service is handed the address of a fixture member, so TearDown must uninstall it before
    // the fixture is destroyed.
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(&recordBox);
  }
  void TearDown() override {
    qoFileAccess::installApi(previousApi);
    qoMessageBoxInstall(previousBox);
  }
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  ScratchFolder scratch;
};

TEST_F(suAudioFileRefTest, NewNamesCountSecondsAndKeepTheFolderAsGiven) {
  suAudioFileRef ref;
  suAudioFileRef::Clock previous = suAudioFileRef::installClock(&at10h30m05sOnMarch1st2024);
  EXPECT_EQ(std::string(ref.newFileName("C:\\wave").text()),
            "C:\\wave\\new20240301103005.wav");
  EXPECT_EQ(std::string(ref.newFileName("C:\\wave\\").text()),
            "C:\\wave\\\\new20240301103005.wav");
  suAudioFileRef::installClock(previous);
  // Making a name leaves the reference's own path untouched.
  EXPECT_EQ(std::string(ref.path.text()), "");
  // The real clock: two names in the same second are equal (a pair that
  // straddles a second is taken again).
  std::string first, second;
  for (int tries = 0; tries < 5; ++tries) {
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    first = ref.newFileName("D:").text();
    second = ref.newFileName("D:").text();
    GetLocalTime(&after);
    if (before.wSecond == after.wSecond) break;
  }
  EXPECT_EQ(first, second);
  // The time is unknown here, so only the length is compared: 24 characters, which holds only if
  // single-digit fields are zero-padded.
  EXPECT_EQ(first.size(), strlen("D:\\new20240301103005.wav"));
}

TEST_F(suAudioFileRefTest, OpenAndSaveGoThroughTheFileServiceForWaves) {
  PostBox window;
  suAudioFileRef ref;
  dialogs.answer = "C:\\in\\take1.wav";
  EXPECT_TRUE(ref.chooseToOpen(&window, scratch.path.c_str()));
  EXPECT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.filter, "ｵｰﾃﾞｨｵﾌｧｲﾙ (*.wav)|*.wav|");
  EXPECT_EQ(dialogs.owner, window.hwnd);
  EXPECT_EQ(dialogs.initial, scratch.path + "\\*.wav");
  EXPECT_EQ(std::string(ref.path.text()), "C:\\in\\take1.wav");

  // Save offers the current file's name (the file service leaves out its
  // extension, giving it back on confirmation); the confirmed file becomes
  // the path.
  std::string target = scratch.path + "\\out.wav";
  dialogs.answer = target;
  EXPECT_TRUE(ref.chooseToSave(&window, scratch.path.c_str()));
  EXPECT_EQ(dialogs.saved, 1);
  // Only the name is taken from C:\in\take1.wav; the folder comes from the argument.
  EXPECT_EQ(dialogs.initial, scratch.path + "\\take1");
  EXPECT_EQ(dialogs.filter, "ｵｰﾃﾞｨｵﾌｧｲﾙ (*.wav)|*.wav|");
  EXPECT_EQ(std::string(ref.path.text()), target);
}

TEST_F(suAudioFileRefTest, CancelledDialogsKeepThePath) {
  suAudioFileRef ref;
  ref.path = "C:\\keep.wav";
  dialogs.answer = "";
  EXPECT_FALSE(ref.chooseToOpen(nullptr, "C:\\"));
  EXPECT_FALSE(ref.chooseToSave(nullptr, "C:\\"));
  // Both dialogs were really reached, so neither false came from an early return.
  EXPECT_EQ(dialogs.opened + dialogs.saved, 2);
  EXPECT_EQ(std::string(ref.path.text()), "C:\\keep.wav");
}

TEST_F(suAudioFileRefTest, CheckShowsTheMissingFileOnceAndKeepsTheReference) {
  PostBox window;
  suAudioFileRef ref;
  // Not external: true whatever the path, without a box.
  EXPECT_TRUE(ref.checkExists(&window));
  ref.path = (scratch.path + "\\gone.wav").c_str();
  EXPECT_TRUE(ref.checkExists(&window));
  EXPECT_TRUE(boxTexts.empty());

  // The path already names a missing file, so setting this field is what makes the next check
  // fail.
  ref.external = 1;
  ref.number = 4;
  EXPECT_FALSE(ref.checkExists(&window));
  EXPECT_EQ(boxTexts, (std::vector<std::string>{"外部ファイルが見つかりません。"}));
  EXPECT_TRUE(ref.isExternal());
  EXPECT_TRUE(ref.hasExternalFile());
  EXPECT_EQ(std::string(ref.path.text()), scratch.path + "\\gone.wav");

  // An empty file is enough, as the check concerns existence and not content.
  FILE* f = fopen((scratch.path + "\\gone.wav").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_TRUE(ref.checkExists(&window));
  // The list was not cleared, so the one entry is still the earlier failure's.
  EXPECT_EQ(boxTexts.size(), 1u);
}

TEST_F(suAudioFileRefTest, ResetAndCopyCoverAllThreeFields) {
  suAudioFileRef ref, copy;
  ref.external = 1;
  ref.path = "C:\\a.wav";
  ref.number = 9;
  copy.copyFrom(ref);
  EXPECT_EQ(copy.external, 1);
  EXPECT_EQ(std::string(copy.path.text()), "C:\\a.wav");
  EXPECT_EQ(copy.number, 9);
  copy.reset();
  // One sum covers all three fields; before the reset it would have been 1 + 9 + 8 = 18.
  EXPECT_EQ(copy.external + copy.number + copy.path.length(), 0);
  EXPECT_FALSE(copy.isExternal());
}

}  // namespace
