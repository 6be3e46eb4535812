// The program entry's own steps in process: the fault guards answer their
// exit codes after their reports, the command line's files reach the main
// window after the empty document, the emergency file is named after the
// score, and the exit-time reset deletes only the first-start files.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../base/core/qoTraceCapture.h"
#include "../midi/midiFakeOut.h"
#include "midiDevOutMapper.h"
#include "midiPortInList.h"
#include "midiPortOutList.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaCmdLine.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaTimer.h"
#include "qocFile.h"
#include "qocMuiMain.h"
#include "qocPageRenderer.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocSoundParamTable.h"
#include "qoaTestFiles.h"
#include "qosMain.h"
#include "qowMain.h"
#include "suRack.h"

namespace {

// Runs the program entry's steps without a real error box: the installed recorder takes each box,
// and the opened error-number service keeps the count, the last code and the checkpoints for the
// tests to read back. The guard tests raise a C++ exception inside a guarded step and check the
// exit code. The probe classes override checkpoint() to fault or to take a snapshot at a chosen
// point. Derived fixtures add their own services on top, so they call this SetUp first and this
// TearDown last.
class qosMainTest : public ::testing::Test {
protected:
  void SetUp() override {
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomvap", "9", "77", "230922", "");
  }
  void TearDown() override {
    // The service closes while the recorder is still installed, so a box raised here would be
    // recorded and not wait for a user.
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }
  qoMessageBoxFn previousBox = nullptr;
  qoErrorNumber* errors = nullptr;
};

TEST_F(qosMainTest, GuardsAnswerTheirCodesAfterTheirReports) {
  struct Case {
    char letter;
    int code;
    const char* prefix;
  } cases[] = {{'F', 3, "F-"}, {'E', 4, "E-"}};
  for (const Case& c : cases) {
    qosMain entry;
    // The checkpoint is passed before the guard starts, so the report has a known number to name.
    entry.checkpoint(745);
    int boxes = errors->boxCount;
    // The lambda needs its written return type: a body that only throws would be deduced as void,
    // and the guard's answer is an int.
    int result = entry.guard(c.letter, c.code, []() -> int { throw 1; });
    EXPECT_EQ(c.code, result) << c.letter;
    EXPECT_EQ(boxes + 1, errors->boxCount) << c.letter;
    EXPECT_EQ(0, str(errors->lastCode).rfind(c.prefix, 0)) << str(errors->lastCode);
    EXPECT_EQ(745, errors->checkpointNumbers[0]);
    // The code is the letter, a 0 and the checkpoint, so the first case must begin "F-0-745".
    // Searching with rfind from position 0 accepts a match only at the very start.
    EXPECT_EQ(0, str(errors->lastCode).rfind(std::string(c.prefix) + "0-745", 0)) << str(errors->lastCode);
  }
  // A step that does not fault answers its own result and shows nothing.
  qosMain entry;
  int boxes = errors->boxCount;
  EXPECT_EQ(-1, entry.guard('F', 3, [] { return -1; }));
  EXPECT_EQ(boxes, errors->boxCount);
}

// Starting the services with a fault at their first checkpoint.
class qosMainStartProbe : public qosMain {
public:
  void checkpoint(int number) override {
    // The base records the number before the throw; in the other order the report would name the
    // checkpoint before this one.
    qosMain::checkpoint(number);
    if (number == 660) throw 1;
  }
  int start() { return guard('F', 3, [this] { return startServices(nullptr, ""); }); }
};

TEST_F(qosMainTest, AFaultWhileStartingReportsFAtItsCheckpointAndAnswers3) {
  qosMainStartProbe entry;
  int boxes = errors->boxCount;
  EXPECT_EQ(3, entry.start());
  EXPECT_EQ(boxes + 1, errors->boxCount);
  EXPECT_EQ("F-", str(errors->lastCode).substr(0, 2));
  // Index 0 holds the newest checkpoint, here the one that threw.
  EXPECT_EQ(660, errors->checkpointNumbers[0]);
  EXPECT_EQ("F-0-660-", str(errors->lastCode).substr(0, 8));
  // Nothing was made after the fault.
  EXPECT_EQ(nullptr, qoaMain::instance());
}

TEST_F(qosMainTest, StartupTextsAreRegistered) {
  qosMain::registerStartupTexts();
  for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 16, 18}) EXPECT_NE(nullptr, errors->findText('S', n)) << n;
  // The numbers have a gap: 16 and 18 are registered and 17 is not, so a lookup of 17 must answer
  // null and not a neighbouring text.
  EXPECT_EQ(nullptr, errors->findText('S', 17));
  for (int n : {8, 10, 11, 12, 13}) EXPECT_NE(nullptr, errors->findText('I', n)) << n;
  std::string notice = str(errors->findText('I', 8)->text);
  EXPECT_EQ(0, notice.find("～おしらせ～ (必ずお読みください)\n\n"));
  EXPECT_NE('\n', notice.back());
}

TEST_F(qosMainTest, CommandLineFilesFollowTheEmptyDocument) {
  ASSERT_TRUE(qoaMain::createGlobal());
  qowMain window;
  qoaCmdLine words;
  words.split("a.qom -x b.qom");
  window.newScore("", 13, true);
  // The empty document has no path and must not enter the list of opened files, or the count of 1
  // below would be wrong.
  EXPECT_EQ(0, window.openedFiles.count());
  // The words are handed over only after newScore, so the named file replaces the empty document
  // and not the other way round. The "-x" between the two names does not disturb them.
  window.onDropFiles(words.arguments);
  // Like dropped files: only the last score named opens.
  ASSERT_EQ(1, window.openedFiles.count());
  EXPECT_EQ("b.qom", str(window.openedFiles.get(0)));
  qoaMain::destroyGlobal();
}

TEST_F(qosMainTest, EmergencyFileIsNamedAfterTheScoreOnTheDesktop) {
  std::string desktop = str(qoFileAccess().desktopFolder(nullptr));
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"D:\\songs\\waltz.qom", "backup waltz.qom"},
      {"", "backup 新規.qom"},
      {"D:\\songs\\.qom", "backup 新規.qom"},
      // The trail byte 0x5C of 表 is no separator.
      {"D:\\楽譜\\表.qom", "backup 表.qom"},
      // A path from the recent files cannot lead the file off the desktop.
      {"D:\\songs\\a/../../x.qom", "backup a_.._.._x.qom"},
      {"D:\\songs\\a:b.qom", "backup a_b.qom"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desktop + "\\" + c.name, str(qosMain::emergencyFileName(c.path))) << c.path;
}

// Destruction run on its own, recording at each checkpoint which of the
// services a timer tick could reach still exist; a fault can be raised at
// one checkpoint.
class qosMainDestroyProbe : public qosMain {
public:
  // One snapshot per checkpoint passed: its number and whether each service still existed at that
  // moment.
  struct Seen {
    int number;
    bool timer, playback, score, sound, soundTable;
  };
  void checkpoint(int number) override {
    qosMain::checkpoint(number);
    // The snapshot is taken before the possible throw, so the faulting checkpoint is in the list
    // too.
    seen.push_back({number, qoaTimer::instance() != nullptr, qocPlayback::instance() != nullptr,
                    qocScore::instance() != nullptr, qocMuiMain::instance() != nullptr,
                    soundParams != nullptr});
    if (number == faultAt) throw 1;
  }
  int destroy() { return guard('E', 4, [this] { return destroyServices(); }); }
  // The entry takes ownership: destroyServices deletes the table and clears the pointer, which the
  // snapshots rely on.
  void makeSoundTable() { soundParams = new qocSoundParamTable; }
  // Answers the first snapshot with that number, or null if the checkpoint was never passed. The
  // pointer leads into the vector, so call this only after destroy() has returned and no more
  // snapshots are added.
  const Seen* at(int number) const {
    for (const Seen& s : seen)
      if (s.number == number) return &s;
    return nullptr;
  }
  std::vector<Seen> seen;
  int faultAt = 0;
};

// Makes the five services that the snapshots watch or the entry needs. Most tests have destroyed
// them by the time TearDown runs, so it relies on destroyGlobal accepting a service that is
// already gone; after the fault test it really deletes what was left.
class qosMainDestroyTest : public qosMainTest {
protected:
  void SetUp() override {
    qosMainTest::SetUp();
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qoaTimer::createGlobal());
    ASSERT_TRUE(qocPlayback::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
  }
  void TearDown() override {
    qocMuiMain::destroyGlobal();
    qocScore::destroyGlobal();
    qocPlayback::destroyGlobal();
    qoaTimer::destroyGlobal();
    qoaMain::destroyGlobal();
    qosMainTest::TearDown();
  }
};

TEST_F(qosMainDestroyTest, TheTimerGoesBeforeControllerScoreAndSoundSide) {
  qosMainDestroyProbe entry;
  EXPECT_EQ(0, entry.destroy());
  const qosMainDestroyProbe::Seen* closed = entry.at(1035);
  ASSERT_NE(nullptr, closed);
  // At 1035 all four are alive, at 1043 only the timer is gone, and at 1169 the rest are gone.
  // With the timer removed first, no tick can run into a deleted service.
  EXPECT_TRUE(closed->timer && closed->playback && closed->score && closed->sound);
  const qosMainDestroyProbe::Seen* deleted = entry.at(1043);
  ASSERT_NE(nullptr, deleted);
  EXPECT_FALSE(deleted->timer);
  EXPECT_TRUE(deleted->playback && deleted->score && deleted->sound);
  const qosMainDestroyProbe::Seen* end = entry.at(1169);
  ASSERT_NE(nullptr, end);
  EXPECT_FALSE(end->playback || end->score || end->sound);
}

// The sound parameter table outlives the sound side's wind-down and goes
// with the services after the environment reset.
TEST_F(qosMainDestroyTest, TheSoundTableGoesAfterTheReset) {
  qosMainDestroyProbe entry;
  entry.makeSoundTable();
  EXPECT_EQ(0, entry.destroy());
  for (int number : {1049, 1081, 1090, 1095}) {
    const qosMainDestroyProbe::Seen* at = entry.at(number);
    ASSERT_NE(nullptr, at) << number;
    EXPECT_TRUE(at->soundTable) << number;
  }
  const qosMainDestroyProbe::Seen* end = entry.at(1160);
  ASSERT_NE(nullptr, end);
  EXPECT_FALSE(end->soundTable);
}

TEST_F(qosMainDestroyTest, ThePageRendererGoesAfterTheMainLoop) {
  ASSERT_TRUE(qocPageRenderer::createGlobal());
  qosMainDestroyProbe entry;
  EXPECT_EQ(0, entry.destroy());
  EXPECT_EQ(nullptr, qocPageRenderer::instance());
}

TEST_F(qosMainDestroyTest, AFaultWhileDestroyingReportsEAndLeavesTheRest) {
  qosMainDestroyProbe entry;
  // By 1049 the timer is already deleted but the playback controller and the sound side are not.
  // The throw abandons the remaining steps, so those two must still exist afterwards.
  entry.faultAt = 1049;
  int boxes = errors->boxCount;
  EXPECT_EQ(4, entry.destroy());
  EXPECT_EQ(boxes + 1, errors->boxCount);
  EXPECT_EQ("E-", str(errors->lastCode).substr(0, 2));
  EXPECT_EQ(1049, errors->checkpointNumbers[0]);
  EXPECT_EQ("E-0-1049", str(errors->lastCode));
  EXPECT_EQ(nullptr, qoaTimer::instance());
  EXPECT_NE(nullptr, qocPlayback::instance());
  EXPECT_NE(nullptr, qocMuiMain::instance());
}

TEST_F(qosMainDestroyTest, OnlyAModifiedScoreIsSavedInAnEmergency) {
  ASSERT_TRUE(qocFile::createGlobal());
  // The score file carries the sound rack's workstation, as in the program.
  ASSERT_TRUE(suRack::createGlobal());
  std::string backup = str(qosMain::emergencyFileName(""));
  // The throwaway HOME may have no desktop folder yet.
  ASSERT_TRUE(qoFileAccess().createFolderPath(qoFileAccess().desktopFolder(nullptr)));
  // A file left by an earlier run would make the isFile checks meaningless.
  DeleteFileA(backup.c_str());
  qocScore::instance()->modified = 0;
  EXPECT_FALSE(qosMain::emergencySave());
  EXPECT_FALSE(isFile(backup));
  qocScore::instance()->modified = 1;
  // The captured trace serves only the failure message of the next check.
  qoTraceCapture capture;
  EXPECT_TRUE(qosMain::emergencySave()) << ::testing::PrintToString(capture.messages()) << backup << " " << (shownBoxes().empty() ? "" : shownBoxes().back());
  EXPECT_TRUE(isFile(backup)) << backup;
  DeleteFileA(backup.c_str());
  suRack::destroyGlobal();
  qocFile::destroyGlobal();
}

// At exit the MIDI ports close before the sound side destroys their lists:
// the inputs, then the mapper, then the devices.
TEST_F(qosMainDestroyTest, MidiPortsCloseInputsThenMapperThenDevices) {
  midiFakeOut device(1, 1);
  ASSERT_TRUE(midiPortOutList::createGlobal());
  ASSERT_TRUE(midiPortInList::createGlobal());
  midiPortOutList* out = midiPortOutList::instance();
  out->detect();
  midiPortInList::instance()->detect();
  // The mapper port is pointed at the fake device, so opening it opens a handle there that the
  // shutdown has to give back.
  out->findMapperPort("MIDI MAPPER")->deviceName = "Fake MIDI 1";
  ASSERT_EQ(out->findMapperPort("MIDI MAPPER")->open(), 0);
  // Capturing starts after the open, so the lines hold only what the shutdown logs.
  qoTraceCapture capture;
  qosMainDestroyProbe entry;
  EXPECT_EQ(0, entry.destroy());
  std::vector<std::string> lines = capture.messages();
  // Answers the index of the first line equal to the text, or -1 if there is none.
  auto at = [&lines](const char* text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return (int)i;
    return -1;
  };
  // A missing line gives -1, which would pass the "less than" check below, so its presence is
  // checked first.
  EXPECT_GE(at("MIDI-IN：開放 ...OK"), 0);
  EXPECT_LT(at("MIDI-IN：開放 ...OK"), at("MIDI-OUT-MAPPER：開放 ..."));
  EXPECT_LT(at("MIDI-OUT-MAPPER：開放 ...OK"), at("MIDI-OUT：開放 ..."));
  EXPECT_GE(at("MIDI-OUT：開放 ...OK"), 0);
  EXPECT_EQ(device.openHandles, 0);
  midiPortOutList::destroyGlobal();
  midiPortInList::destroyGlobal();
}

class qosMainResetTest : public qosMainTest {
protected:
  void SetUp() override {
    qosMainTest::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps runs going on at the same time in separate folders; a leftover with the
    // same id is deleted before use.
    home = std::string(temp) + "qosMainReset-" + std::to_string(GetCurrentProcessId());
    qoFileAccess files;
    files.deleteFolder(home.c_str());
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    // The folder is derived from the home, so it is asked for only after the home has been set.
    setting = str(qoaPath::instance()->folder(11, false));
    ASSERT_TRUE(files.createFolderPath(setting.c_str()));
    ASSERT_TRUE(qoaMain::createGlobal());
  }
  void TearDown() override {
    qoaMain::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(home.c_str());
    qosMainTest::TearDown();
  }
  std::string home, setting;
};

TEST_F(qosMainResetTest, RedoingTheSetupDeletesOnlyTheSetupFiles) {
  struct File {
    // A name goes when it is "setup.txt" or begins with "setup." and ends in ".txt". "setupx.txt"
    // lacks the dot, "setup.dat" has another ending and "my setup.txt" begins differently.
    const char* name;
    bool deleted;
  } cases[] = {{"setup.txt", true},   {"setup.one.txt", true}, {"setup.x.txt", true},
               {"setupx.txt", false}, {"setup.dat", false},    {"color.txt", false},
               {"tempo.txt", false},  {"my setup.txt", false}};
  for (const File& f : cases) ASSERT_TRUE(writeFileBytes(setting + "\\" + f.name, "x"));
  qoaMain* app = qoaMain::instance();
  // Clearing every flag first keeps the result down to the two set here, whatever the defaults
  // are.
  for (bool& flag : app->resetOnExit) flag = false;
  app->resetOnExit[0] = true;
  app->resetOnExit[7] = true;
  EXPECT_TRUE(qosMain::applyEnvironmentReset());
  for (const File& f : cases) EXPECT_EQ(!f.deleted, isFile(setting + "\\" + f.name)) << f.name;
}

TEST_F(qosMainResetTest, BackupFoldersInsideTheHomeGoAndAnEmptyHomeDeletesNothing) {
  qoaMain* app = qoaMain::instance();
  std::string automatic = str(qoaPath::instance()->folder(27, false));
  // The reset deletes a whole folder, so the test first makes sure it lies under the temporary
  // home. The added backslash rules out a sibling whose name merely begins like the home.
  ASSERT_EQ(0, automatic.rfind(home + "\\", 0)) << automatic;
  ASSERT_TRUE(qoFileAccess().createFolderPath(automatic.c_str()));
  for (bool& flag : app->resetOnExit) flag = false;
  app->resetOnExit[0] = true;
  app->resetOnExit[5] = true;
  // With an empty home every folder kind would name a folder elsewhere.
  qoaPath::instance()->homeFolder = "";
  qosMain::applyEnvironmentReset();
  EXPECT_TRUE(isFolder(automatic));
  qoaPath::instance()->homeFolder = home.c_str();
  // The flags are still set from the first call, so the restored home is the only difference
  // between the two runs.
  qosMain::applyEnvironmentReset();
  EXPECT_FALSE(isFolder(automatic));
  EXPECT_TRUE(isFolder(setting));
}

TEST_F(qosMainResetTest, ASetupFileOutsideTheSettingFolderIsKeptAndLogged) {
  // Without a home the setting folder is unknown and the setup file path
  // lies outside it.
  qoaMain* app = qoaMain::instance();
  for (bool& flag : app->resetOnExit) flag = false;
  app->resetOnExit[0] = true;
  app->resetOnExit[7] = true;
  ASSERT_TRUE(writeFileBytes(setting + "\\setup.txt", "x"));
  // The file was written under the real home and its full path is kept in "setting", so it can
  // still be checked once the home is empty.
  qoaPath::instance()->homeFolder = "";
  qoTraceCapture capture;
  EXPECT_FALSE(qosMain::applyEnvironmentReset());
  // The whole list is compared, so the refusal must log this one line and nothing else.
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"E:qosMain:1290"});
  EXPECT_TRUE(isFile(setting + "\\setup.txt"));
}

}  // namespace
