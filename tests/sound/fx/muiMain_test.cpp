/*
 * Checks the application-side host of the sound part: the folders and data paths it derives from a
 * root folder, the round of save questions, the calls it passes on, and the streams it opens for
 * sound data. Small subclasses override the virtual root folders or handlers, while FakeSide plays
 * the open instruments and logs each action it is asked for, so a test compares one string to
 * check both the calls and their order. The installed host is shared by the whole process, so the
 * test that installs one puts the former back. The last tests work on real files in a scratch
 * folder, where a write takes effect only when its stream is closed.
 */
#include "muiMain.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/core/qoFsTestUtil.h"
#include "muiSoundSide.h"
#include "qoFileAccess.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoFsFileR.h"
#include "qoFsFileW.h"

namespace {

// A host whose sound root is set by the test, as the application's is.
class RootedHost : public muiMain {
public:
  explicit RootedHost(const std::string& root) : root(root) {}
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;
};

// A qoStr may answer a null text, from which a std::string must not be built. Null and empty both
// become "", so these tests do not tell them apart.
std::string textOf(qoStr s) {
  return s.text() ? s.text() : "";
}

// A list of open instruments drawn as letters: 'm' modified, 'c' clean,
// 'k' modified but of kind 1. answers are given in order to the questions;
// 'y' yes, 'n' no, 'c' cancel. saveFails makes every save fail.
class FakeSide : public muiSoundSide {
public:
  FakeSide(const std::string& list, const std::string& answers, bool saveFails = false)
      : list(list), answers(answers), saveFails(saveFails), cells(list.size()) {}

  bool refreshWorkstationWindows() override { return log("ws"); }
  bool refreshModuleWindows() override { return log("modules"); }
  bool setListWindowMode(int mode) override { return log("mode" + std::to_string(mode)); }
  bool refreshEditorWindows() override { return log("editors"); }
  int instrumentCount() override { return (int)list.size(); }
  suInstFile* instrumentAt(int index) override {
    // The pointer is an identity only: the address of the instrument's own byte in cells, which
    // indexOf turns back into an index by subtraction. Nothing here reads an instrument through
    // it, and cells must not be resized while such pointers are in use.
    return reinterpret_cast<suInstFile*>(&cells[index]);
  }
  int indexOf(suInstFile* instrument) { return (int)(reinterpret_cast<char*>(instrument) - &cells[0]); }
  // 'k' counts as modified too, so it is only the kind answered by kindOf that keeps such an
  // instrument out of the questions.
  bool isModified(suInstFile* instrument) override { return list[indexOf(instrument)] != 'c'; }
  int kindOf(suInstFile* instrument) override { return list[indexOf(instrument)] == 'k' ? 1 : 0; }
  qoStr nameOf(suInstFile* instrument) override {
    return qoStr(("inst" + std::to_string(indexOf(instrument))).c_str());
  }
  int askYesNoCancel(qoWin*, qoStr question) override {
    questions.push_back(textOf(question));
    // When the answers run out the reply is Cancel, so a host that asks too often is stopped
    // instead of reading past the end; asked still counts the extra question.
    char a = asked < (int)answers.size() ? answers[asked] : 'c';
    ++asked;
    return a == 'y' ? IDYES : a == 'n' ? IDNO : IDCANCEL;
  }
  bool saveInstrument(suInstFile* instrument) override {
    // Logged before the result is known, so a failing save shows in calls as well.
    log("save" + std::to_string(indexOf(instrument)));
    return !saveFails;
  }
  bool showInstrumentSaved(suInstFile* instrument) override {
    return log("saved" + std::to_string(indexOf(instrument)));
  }
  bool discardChanges(suInstFile* instrument) override {
    return log("discard" + std::to_string(indexOf(instrument)));
  }
  bool listModuleSlots(std::vector<muiSlotMidi*>& slots) override {
    for (int i = 0; i < 3; ++i) slots.push_back(reinterpret_cast<muiSlotMidi*>(&cells[0] + 100 + i));
    return true;
  }
  bool log(const std::string& what) {
    // One space between entries and none in front, so the whole sequence compares with a single
    // literal and an unexpected call shows up too.
    calls += (calls.empty() ? "" : " ") + what;
    return true;
  }

  std::string list, answers;
  bool saveFails;
  std::vector<char> cells;
  std::vector<std::string> questions;
  int asked = 0;
  std::string calls;
};

}  // namespace

// The root of a plain muiMain is empty, and no path may then be built from the fixed parts alone.
// Even b.vqswork, which lies outside the preset folders and would otherwise have its data beside
// it, gets no data path.
TEST(muiMain, EveryFolderAndPathIsEmptyWithoutARoot) {
  muiMain host;
  std::vector<qoStr> answers = {host.soundRootFolder(),    host.workPresetFolder(),
                                host.systemPresetFolder(), host.instrumentFolder(),
                                host.dataFolder(),         host.waveFolder(),
                                host.impulseFolder(),      host.effectPresetFolder(),
                                host.ambiencePresetFolder(),
                                host.soundDataPath("C:\\x\\inst\\System Preset\\a.vqsinst"),
                                host.soundDataPath("C:\\x\\b.vqswork")};
  for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(textOf(answers[i]), "") << i;
  EXPECT_EQ(host.openSoundDataForWrite("C:\\x\\b.vqswork"), nullptr);
  EXPECT_EQ(host.openSoundDataForRead("C:\\x\\b.vqswork"), nullptr);
}

TEST(muiMain, FoldersHangBelowTheRoot) {
  RootedHost host("C:\\R");
  const struct {
    qoStr got;
    const char* want;
  } cases[] = {{host.instrumentFolder(), "C:\\R\\inst"},
               {host.workPresetFolder(), "C:\\R\\inst\\Work Preset"},
               {host.systemPresetFolder(), "C:\\R\\inst\\System Preset"},
               {host.dataFolder(), "C:\\R\\data"},
               {host.waveFolder(), "C:\\R\\wave"},
               {host.impulseFolder(), "C:\\R\\ir"},
               {host.effectPresetFolder(), "C:\\R\\prs\\fx"},
               {host.ambiencePresetFolder(), "C:\\R\\prs\\amb"}};
  for (const auto& c : cases) EXPECT_EQ(textOf(c.got), c.want);
}

// Within the matching preset folder only the part "inst" of the path turns into "data"; the
// subfolders and the base name stay and the extension becomes .vqsdata. So C:\R\inst\System
// Preset\Piano\a.vqsinst gives C:\R\data\System Preset\Piano\a.vqsdata.
TEST(muiMain, SoundDataPathMirrorsThePresetFolders) {
  RootedHost host("C:\\R");
  const struct {
    const char* instrument;
    const char* want;
  } cases[] = {
      {"C:\\R\\inst\\System Preset\\Piano\\a.vqsinst", "C:\\R\\data\\System Preset\\Piano\\a.vqsdata"},
      {"C:\\R\\inst\\Work Preset\\Mine\\b.vqswork", "C:\\R\\data\\Work Preset\\Mine\\b.vqsdata"},
      // The extension's case does not count.
      {"C:\\R\\inst\\System Preset\\A.VQSINST", "C:\\R\\data\\System Preset\\A.vqsdata"},
      {"C:\\R\\inst\\Work Preset\\B.VqsWork", "C:\\R\\data\\Work Preset\\B.vqsdata"},
      // Outside the preset folders: beside the instrument file.
      {"X:\\b.vqswork", "X:\\b.vqsdata"},
      {"D:\\songs\\c.vqsinst", "D:\\songs\\c.vqsdata"},
      // The folder is compared byte for byte.
      {"c:\\r\\inst\\System Preset\\a.vqsinst", "c:\\r\\inst\\System Preset\\a.vqsdata"},
      // Each kind mirrors only its own preset folder.
      {"C:\\R\\inst\\Work Preset\\a.vqsinst", "C:\\R\\inst\\Work Preset\\a.vqsdata"},
      {"C:\\R\\inst\\System Preset\\b.vqswork", "C:\\R\\inst\\System Preset\\b.vqsdata"},
      // Another extension, or none.
      {"C:\\R\\inst\\System Preset\\w.wav", "C:\\R\\inst\\System Preset\\w.vqsdata"},
      {"C:\\R\\inst\\System Preset\\plain", "C:\\R\\inst\\System Preset\\plain.vqsdata"},
      // ".." steps are resolved before the folders are matched: a path that
      // leaves the preset folder keeps its data beside it, never in a
      // mirror folder that leads out of the data folder.
      {"C:\\R\\inst\\Work Preset\\..\\..\\..\\Users\\Public\\x.vqswork", "C:\\Users\\Public\\x.vqsdata"},
      {"C:\\R\\inst\\Work Preset\\a\\..\\b.vqswork", "C:\\R\\data\\Work Preset\\b.vqsdata"},
      {"C:/R/inst/Work Preset/c.vqswork", "C:\\R\\data\\Work Preset\\c.vqsdata"},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(host.soundDataPath(c.instrument)), c.want) << c.instrument;
  // No instrument path: no data file, and nothing to open.
  EXPECT_EQ(textOf(host.soundDataPath("")), "");
  EXPECT_EQ(host.openSoundDataForWrite(""), nullptr);
}

// The factory set's own root: its installed files keep their data below
// it, whether or not the user has a sound folder; the user's own files
// are not touched by it.
TEST(muiMain, FactoryInstrumentsKeepTheirDataBelowTheFactoryRoot) {
  class FactoryHost : public muiMain {
  public:
    qoStr soundRootFolder() override { return user; }
    qoStr factoryRootFolder() override { return qoStr("C:\\P\\system\\vqs"); }
    // Changed between the cases on the same host, so the root has to be asked for at each call. If
    // the empty root of the first case were kept, the third would answer "" instead of a path
    // below C:\R\data.
    qoStr user;
  } host;
  // Answered while user is still empty: the factory folder does not depend on the user's root.
  EXPECT_EQ(textOf(host.factoryPresetFolder()), "C:\\P\\system\\vqs\\inst\\System Preset");
  const struct {
    const char* user;
    const char* instrument;
    const char* want;
  } cases[] = {
      {"", "C:\\P\\system\\vqs\\inst\\System Preset\\Factory\\Piano.vqsinst",
       "C:\\P\\system\\vqs\\data\\System Preset\\Factory\\Piano.vqsdata"},
      {"C:\\R", "C:\\P\\system\\vqs\\inst\\System Preset\\Factory\\Piano.vqsinst",
       "C:\\P\\system\\vqs\\data\\System Preset\\Factory\\Piano.vqsdata"},
      {"C:\\R", "C:\\R\\inst\\System Preset\\S\\a.vqsinst", "C:\\R\\data\\System Preset\\S\\a.vqsdata"},
      // Only installed instruments: a work file there keeps its own folder.
      {"C:\\R", "C:\\P\\system\\vqs\\inst\\System Preset\\b.vqswork",
       "C:\\P\\system\\vqs\\inst\\System Preset\\b.vqsdata"},
      {"", "C:\\R\\inst\\System Preset\\S\\a.vqsinst", ""},
  };
  for (const auto& c : cases) {
    host.user = c.user;
    EXPECT_EQ(textOf(host.soundDataPath(c.instrument)), c.want) << c.user << " " << c.instrument;
  }
  muiMain plain;
  EXPECT_EQ(textOf(plain.factoryPresetFolder()), "");
}

TEST(muiMain, KindTagsOfOlderVersionsAreRewritten) {
  muiMain host;
  const struct {
    const char* tag;
    const char* want;
  } cases[] = {{"ZQA-INST", "VQS-INST"}, {"ZQ-INST", "VQS-INST"}, {"ZQA-DRUM", "VQS-DRUM"},
               {"ZQ-DRUM", "VQS-DRUM"},  {"VQS-DRUM", "VQS-DRUM"}, {"VQS-INST", "VQS-INST"},
               {"zq-drum", "zq-drum"},   {"", ""},                 {"ZQ-DRUMS", "ZQ-DRUMS"}};
  for (const auto& c : cases) {
    qoStr tag(c.tag);
    // The tag is rewritten in place. The answer is true whether or not anything changed, so it
    // does not tell a caller that a tag was old. Only a whole tag in the exact case matches:
    // "zq-drum" and "ZQ-DRUMS" stay as they are.
    EXPECT_TRUE(host.normaliseKindTag(tag));
    EXPECT_EQ(textOf(tag), c.want) << c.tag;
  }
}

TEST(muiMain, SavingModifiedInstrumentsAsksEachInTurn) {
  const struct {
    const char* list;
    const char* answers;
    bool saveFails;
    // 4 when the round came to its end, also when there was nothing to ask; 3 when Cancel or a
    // failed save broke it off.
    int want;
    int asked;
    // Yes saves and No discards, each before the next question is put. Cancel takes nothing back:
    // with "mmm" and "yc" instrument 0 is saved, the question for 1 ends the round with 3, and 2
    // is never asked about.
    const char* calls;
  } cases[] = {
      // Nothing modified (or only kind 1): nobody is asked.
      {"", "", false, 4, 0, ""},
      {"cck", "", false, 4, 0, ""},
      {"mcm", "yy", false, 4, 2, "save0 save2"},
      {"mkm", "nn", false, 4, 2, "discard0 discard2"},
      {"mmm", "yc", false, 3, 2, "save0"},
      {"mm", "cy", false, 3, 1, ""},
      // A failed save counts as Cancel: the rest is not asked.
      {"mm", "yy", true, 3, 1, "save0"},
  };
  for (const auto& c : cases) {
    muiMain host;
    FakeSide side(c.list, c.answers, c.saveFails);
    host.setSoundSide(&side);
    EXPECT_EQ(host.askSaveModifiedInstruments(nullptr), c.want) << c.list << " " << c.answers;
    EXPECT_EQ(side.asked, c.asked) << c.list << " " << c.answers;
    EXPECT_EQ(side.calls, c.calls) << c.list << " " << c.answers;
  }
}

TEST(muiMain, TheSaveQuestionNamesTheInstrument) {
  muiMain host;
  // The clean instrument at index 0 is passed over, so the single question has to carry the name
  // of index 1, "inst1".
  FakeSide side("cm", "n");
  host.setSoundSide(&side);
  host.askSaveModifiedInstruments(nullptr);
  ASSERT_EQ(side.questions.size(), 1u);
  // Shift-JIS, as the program shows it.
  EXPECT_EQ(side.questions[0],
            "Audio \x8a\x79\x8a\xed\x81\x75 inst1 \x81\x76\x82\xcc\x95\xcf\x8d\x58\x82\xf0\x95\xdb"
            "\x91\xb6\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48");
}

// A missing side is no failure: the save round answers 4, just as it does when nothing is
// modified, and the requests answer true.
TEST(muiMain, WithoutASoundSideNothingIsAskedOrRefreshed) {
  muiMain host;
  EXPECT_EQ(host.askSaveModifiedInstruments(nullptr), 4);
  EXPECT_TRUE(host.refreshSoundWindows());
  EXPECT_TRUE(host.announceModuleSlots());
}

TEST(muiMain, RefreshRequestsReachTheSoundSide) {
  muiMain host;
  FakeSide side("c", "");
  // setSoundSide answers the side that was set before: none here, and this one when it is taken
  // off at the end.
  EXPECT_EQ(host.setSoundSide(&side), nullptr);
  host.refreshSoundWindows();
  host.refreshInstrumentEditors();
  host.setInstrumentListMode(2);
  // An instrument's changed flag reaches the editors, its save the list.
  host.onInstrumentModified();
  host.onInstrumentSaved(side.instrumentAt(0));
  // "ws modules" comes from the one call of refreshSoundWindows; the first "editors" is the direct
  // request, the second comes from onInstrumentModified.
  EXPECT_EQ(side.calls, "ws modules editors mode2 editors saved0");
  EXPECT_EQ(host.setSoundSide(nullptr), &side);
}

namespace {
class AnnouncingHost : public muiMain {
public:
  // The -1 cannot be mistaken for a slot, whose entries are distances from base (0, 1 and 2), so
  // one list shows the order between both kinds of call.
  bool applyTemperament() override {
    order.push_back(-1);
    return true;
  }
  bool onModuleSlotAdded(muiSlotMidi* slot) override {
    order.push_back((int)(reinterpret_cast<char*>(slot) - base));
    return true;
  }
  char* base = nullptr;
  std::vector<int> order;
};
}  // namespace

TEST(muiMain, AnnouncingSlotsAppliesTheTemperamentFirstThenEachSlotInOrder) {
  AnnouncingHost host;
  FakeSide side("", "");
  host.base = &side.cells[0] + 100;
  host.setSoundSide(&side);
  EXPECT_TRUE(host.announceModuleSlots());
  EXPECT_EQ(host.order, (std::vector<int>{-1, 0, 1, 2}));
}

namespace {
class PartHost : public muiMain {
public:
  partSound selectedPartSound() override { return part; }
  partSound part{0, nullptr};
};
}  // namespace

TEST(muiMain, OnlyABuiltInPartAnswersItsPlayer) {
  // Its own address serves as a distinct value that is not null. It is only compared, never used
  // as a player.
  suVqsInst* player = reinterpret_cast<suVqsInst*>(&player);
  // Each kind carries the same player, so a null answer for 0, 1 and 3 shows that the kind decides
  // and not a missing pointer.
  for (int kind : {0, 1, 2, 3}) {
    PartHost host;
    host.part = {kind, player};
    EXPECT_EQ(host.selectedPartSourceSetting(), kind == 2 ? player : nullptr) << kind;
    EXPECT_EQ(host.selectedPartSynthInstrument(), kind == 2 ? player : nullptr) << kind;
  }
}

TEST(muiMain, TheInstalledHostUninstallsWhenDestroyed) {
  // install answers the host it replaces. Emptying the place first makes the next install answer
  // null whatever ran before, and keeps the former host for the end of the test.
  muiMain* before = muiMain::install(nullptr);
  {
    muiMain host;
    EXPECT_EQ(muiMain::install(&host), nullptr);
    EXPECT_EQ(muiMain::instance(), &host);
  }
  // The host went out of scope with the block above. Had its destructor not cleared the place,
  // instance() would still point at the dead object.
  EXPECT_EQ(muiMain::instance(), nullptr);
  muiMain::install(before);
}

namespace {

// A scratch sound root, removed with everything below it.
class ScratchRoot {
public:
  ScratchRoot() : host(folder.path) {}
  // This body runs before the members are destroyed, so the data tree is deleted while the scratch
  // folder around it still stands.
  ~ScratchRoot() {
    qoFileAccess files;
    files.deleteFolder(qoStr((folder.path + "\\data").c_str()));
  }
  // Must stay declared before host: members are built in this order, and host takes its root from
  // folder.path.
  qoFsTempFolder folder;
  RootedHost host;
};

// Stands in for the call that moves the finished file into place. It sets the last error as
// Windows does when another process holds the file open.
BOOL WINAPI refusedMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_SHARING_VIOLATION);
  return FALSE;
}

}  // namespace

TEST(muiMain, SoundDataIsWrittenIntoNewFoldersAndReadBack) {
  ScratchRoot scratch;
  ASSERT_TRUE(scratch.folder.created);
  // Only the path counts: no instrument file is made, nor any of the folders below data, which the
  // open for writing has to create.
  std::string instrument = scratch.folder.path + "\\inst\\System Preset\\Piano\\a.vqsinst";
  qoFsFileW* out = scratch.host.openSoundDataForWrite(instrument.c_str());
  ASSERT_NE(out, nullptr);
  // The bytes come out lowest first, so this value reads back as 1, 2, 3, 4.
  EXPECT_EQ(out->writeInt32(0x04030201), 0);
  EXPECT_EQ(out->close(), 0);
  // The stream belongs to the caller, who deletes it after closing.
  delete out;
  std::string data = scratch.folder.path + "\\data\\System Preset\\Piano\\a.vqsdata";
  EXPECT_EQ(qoFsTempFolder::bytesOf(data), (FsBytes{1, 2, 3, 4}));

  qoFsFileR* in = scratch.host.openSoundDataForRead(instrument.c_str());
  ASSERT_NE(in, nullptr);
  delete in;
  EXPECT_EQ(scratch.host.openSoundDataForRead((scratch.folder.path + "\\inst\\none.vqsinst").c_str()),
            nullptr);
}

TEST(muiMain, AFailedSoundDataWriteKeepsTheOldFile) {
  ScratchRoot scratch;
  ASSERT_TRUE(scratch.folder.created);
  // Directly in the root, so outside both preset folders: the data file is x.vqsdata beside it,
  // where the old bytes already lie.
  std::string instrument = scratch.folder.path + "\\x.vqswork";
  std::string data = scratch.folder.file("x.vqsdata");
  const FsBytes old{7, 7, 7, 7, 7};
  qoFsTempFolder::write(data, old);

  // Let go without close: an unfinished write.
  {
    qoFsFileW* out = scratch.host.openSoundDataForWrite(instrument.c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->writeInt32(1), 0);
    // Deleting a stream that was not closed drops what was written, although the write itself
    // answered 0.
    delete out;
  }
  EXPECT_EQ(qoFsTempFolder::bytesOf(data), old);

  // The replacing step fails.
  qoFileSafeWriteApi failing = fileSafeWriteSystemApi();
  // Only the move is replaced; the other calls stay the system's, so the new content is really
  // written and just the last step fails.
  failing.moveFileEx = refusedMove;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&failing);
  qoFsFileW* out = scratch.host.openSoundDataForWrite(instrument.c_str());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->writeInt32(1), 0);
  // The write above answered 0, so the result of close is the only sign that the old file was not
  // replaced. A caller that ignores it would take the save for done.
  EXPECT_EQ(out->close(), 6);
  delete out;
  // failing is a local of this test, so the former table has to be back before it goes out of
  // scope, and before the write below that is to succeed.
  fileSafeWriteInstallApi(before);
  EXPECT_EQ(qoFsTempFolder::bytesOf(data), old);
  // No temporary file stays behind.
  EXPECT_EQ(scratch.folder.names(), std::vector<std::string>{"x.vqsdata"});

  // A complete write replaces it.
  out = scratch.host.openSoundDataForWrite(instrument.c_str());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->writeInt8(9), 0);
  EXPECT_EQ(out->close(), 0);
  delete out;
  // A single byte, where five lay before: the file is replaced as a whole, not overwritten from
  // its start.
  EXPECT_EQ(qoFsTempFolder::bytesOf(data), FsBytes{9});
}

TEST(muiMain, AFileInTheWayOfTheDataFolderAnswersNoStream) {
  ScratchRoot scratch;
  ASSERT_TRUE(scratch.folder.created);
  // A file named like the data folder.
  qoFsTempFolder::write(scratch.folder.file("data"), FsBytes{1});
  // Its data path is data\Work Preset\b.vqsdata, which needs a folder where the file named data
  // lies. The open answers null and leaves that file as it was.
  std::string instrument = scratch.folder.path + "\\inst\\Work Preset\\b.vqswork";
  EXPECT_EQ(scratch.host.openSoundDataForWrite(instrument.c_str()), nullptr);
  EXPECT_EQ(qoFsTempFolder::bytesOf(scratch.folder.path + "\\data"), FsBytes{1});
}
