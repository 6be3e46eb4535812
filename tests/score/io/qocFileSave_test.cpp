/*
 * Checks how a score is saved, either straight to a known path or through the save-as dialog. Each
 * test sets the scripted answers in g_script (the dialog's choice, box answers, a failing step),
 * runs one save, then compares the bytes on disk, the score's path and modified flag, and the
 * calls and boxes g_script recorded. Those records pile up within a test, so they are cleared
 * between cases wherever an exact count or list is expected. The last test uses a plain qocFile,
 * so that its own free-format writers produce real files.
 */
#include <algorithm>

#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qocFileTestEnv.h"

namespace {

// Expected after a failed write through the dialog. It carries no path, unlike the text saveToPath
// shows, which begins differently and ends with the path.
const char* const kSaveAsWriteFailed = "ファイルの書き込みに失敗しました。";

// ---- Save to a known path ----

TEST_F(qocFileTest, SaveToPathWritesAndMakesThePathTheDocuments) {
  std::string path = home + "\\song.qom";
  score->modified = 1;
  EXPECT_TRUE(file.saveToPath(nullptr, path.c_str(), score, true));
  EXPECT_EQ(readBytes(path).substr(0, 10), "QOMV-SCORE");
  // The comparison is ordered: the colouring is handed over before the title call, and that call
  // already names the new path.
  EXPECT_EQ(g_script.calls, (std::vector<std::string>{"give colouring", "title " + path + " saved"}));
  EXPECT_EQ(score->modified, 0);
  EXPECT_TRUE(g_script.boxes.empty());

  // Without history (the emergency save) the document stays as it was.
  g_script.calls.clear();
  // The first save cleared the flag, so it has to be raised again, or the check below could not
  // tell a kept flag from a cleared one.
  score->modified = 1;
  std::string rescue = home + "\\rescue.qom";
  EXPECT_TRUE(file.saveToPath(nullptr, rescue.c_str(), score, false));
  EXPECT_TRUE(exists(rescue));
  EXPECT_EQ(g_script.calls, std::vector<std::string>{"give colouring"});
  EXPECT_EQ(score->modified, 1);
  // Still the first save's path, which shows both that the save with history set it and that the
  // rescue save left it alone.
  EXPECT_EQ(score->filePath, path.c_str());
}

TEST_F(qocFileTest, FreeCompatibleFilesAndUnnamedScoresGoToTheDialog) {
  // The upper-case entry pins that the extension is matched without regard to case.
  const char* paths[] = {"", "D:\\x\\song.ziv", "D:\\x\\song.ZIV"};
  for (const char* path : paths) {
    g_script.dialogCalls = 0;
    EXPECT_FALSE(file.saveToPath(nullptr, path, score, true)) << path;  // cancelled
    EXPECT_EQ(g_script.dialogCalls, 1) << path;
    EXPECT_EQ(g_script.shownTitle, "名前を付けて保存");
  }
  EXPECT_TRUE(g_script.boxes.empty());
  EXPECT_TRUE(g_script.calls.empty());
}

TEST_F(qocFileTest, SaveToPathRefusalsAndDeclinesWriteNothing) {
  CreateDirectoryA(backup.c_str(), nullptr);
  EXPECT_FALSE(file.saveToPath(nullptr, (backup + "\\a.qom").c_str(), score, true));
  ASSERT_EQ(g_script.boxes.size(), 1u) << "no failure box after the refusal";
  EXPECT_FALSE(exists(backup + "\\a.qom"));

  std::string older = home + "\\older.qom";
  writeBytes(older, binaryScore(9, 50));
  g_script.boxes.clear();
  // Answers the one box that the older file on disk raises; declining must leave its bytes as they
  // were.
  g_script.answers = {IDNO};
  EXPECT_FALSE(file.saveToPath(nullptr, older.c_str(), score, true));
  EXPECT_EQ(g_script.boxes.size(), 1u);
  EXPECT_EQ(readBytes(older), binaryScore(9, 50));
  // The calls are not cleared in this test, so this covers the refusal and the decline together:
  // neither got as far as handing over the colouring.
  EXPECT_TRUE(g_script.calls.empty());
}

// A save failing at any step, or at the file's replacement, keeps the old
// file, the document's path and its modified flag, and says so once.
TEST_F(qocFileTest, AFailedSaveChangesNothingAndIsReported) {
  std::string path = home + "\\song.qom";
  writeBytes(path, binaryScore(9, 62));
  // A copy of the system table with only the replacing move made to fail, so the steps before it
  // run for real and the failure comes at the last moment.
  static qoFileSafeWriteApi failingReplace = fileSafeWriteSystemApi();
  failingReplace.moveFileEx = [](LPCSTR, LPCSTR, DWORD) -> BOOL { return FALSE; };
  struct Case {
    const char* name;
    int prepare;
    bool failReplace;
  } cases[] = {{"workstation", 28, false}, {"replace", 0, true}};
  for (const Case& c : cases) {
    // Differs from the path being saved to, so a failed save that took over the new path would
    // show.
    score->filePath = "D:\\old\\title.qom";
    score->modified = 1;
    g_script.boxes.clear();
    g_script.calls.clear();
    g_script.prepareResult = c.prepare;
    const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(c.failReplace ? &failingReplace : nullptr);
    EXPECT_FALSE(file.saveToPath(nullptr, path.c_str(), score, true)) << c.name;
    // Put back straight after the save and before any check, so the failing move cannot reach the
    // next case or another test.
    fileSafeWriteInstallApi(before);
    EXPECT_EQ(readBytes(path), binaryScore(9, 62)) << c.name;
    EXPECT_EQ(score->filePath, "D:\\old\\title.qom") << c.name;
    EXPECT_EQ(score->modified, 1) << c.name;
    ASSERT_EQ(g_script.boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxText(0), "ファイルの作成に失敗しました。\n\n" + path);
    // The colouring was handed over, but no title call followed: the title changes only after a
    // successful write.
    EXPECT_EQ(g_script.calls, std::vector<std::string>{"give colouring"}) << c.name;
  }
  std::vector<std::string> log = logMessages();
  EXPECT_NE(std::find(log.begin(), log.end(), "E:qocFile:71"), log.end());
}

// ---- The save-as dialog ----

TEST_F(qocFileTest, TheChosenFilterPicksTheWriter) {
  score->filePath = "D:\\old\\title.qom";
  struct Case {
    DWORD filter;  // as the dialog leaves it, 1-based
    const char* typed;
    const char* written;  // the full format's file, or the free writer's call
    bool becomesTheDocuments;
  } cases[] = {
      {1, "a.txt", "a.qom", true},
      {2, "b.qom", "2.0 b.ziv", false},
      {3, "c", "2.5 c.ziv", false},
      {4, "d.ziv", "3.0 d.ziv", false},
      {5, "e.XYZ", "e.XYZ", true},  // all files: the full format, the name as typed
  };
  // Filters 1 to 4 force their own extension: a.txt becomes a.qom, b.qom becomes b.ziv and a bare
  // c becomes c.ziv. Filter 5 keeps e.XYZ.
  for (const Case& c : cases) {
    g_script.freeSaves.clear();
    g_script.calls.clear();
    answerDialog(home + "\\" + c.typed, c.filter);
    EXPECT_TRUE(file.saveAsDialog(nullptr, 13, score)) << c.filter;
    std::string written = c.written;
    if (c.filter == 1 || c.filter == 5) {
      std::string path = home + "\\" + written;
      EXPECT_EQ(readBytes(path).substr(0, 10), "QOMV-SCORE") << c.filter;
      EXPECT_TRUE(g_script.freeSaves.empty());
      EXPECT_EQ(g_script.calls.back(), "title " + path + " saved");
      // This save made its own path the document's. The old path is restored so that the
      // free-format cases can show they leave it alone.
      score->filePath = "D:\\old\\title.qom";
    } else {
      ASSERT_EQ(g_script.freeSaves.size(), 1u) << c.filter;
      // The first four characters are the version and a space, so "2.0 b.ziv" is expected as "2.0
      // ", the home folder, a backslash and "b.ziv".
      EXPECT_EQ(g_script.freeSaves[0], written.substr(0, 4) + home + "\\" + written.substr(4));
      EXPECT_TRUE(g_script.calls.empty()) << "the document keeps its path";
      EXPECT_EQ(score->filePath, "D:\\old\\title.qom");
    }
  }
  EXPECT_TRUE(g_script.boxes.empty());
}

TEST_F(qocFileTest, ASaveAsTemplateLeavesTheDocumentAlone) {
  CreateDirectoryA((home + "\\template").c_str(), nullptr);
  score->filePath = "D:\\songs\\waltz.qom";
  score->modified = 1;
  answerDialog(home + "\\template\\waltz.qom", 1);
  // The second argument, 15 here and 13 in the other tests, selects the template save: its own
  // title, the template folder as the start, and no title call afterwards.
  EXPECT_TRUE(file.saveAsDialog(nullptr, 15, score));
  EXPECT_EQ(g_script.shownTitle, "雛形として保存");
  EXPECT_EQ(g_script.shownInitial, home + "\\template\\waltz");
  EXPECT_TRUE(exists(home + "\\template\\waltz.qom"));
  EXPECT_EQ(score->filePath, "D:\\songs\\waltz.qom");
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(g_script.calls, std::vector<std::string>{"give colouring"});
}

TEST_F(qocFileTest, TheDialogStartsWhereTheDocumentIsOrInTheScoreFolder) {
  // Only this folder is made; the "missing" one is not, so the table tells a usable preferred
  // folder from one that must fall back to the score folder.
  CreateDirectoryA((home + "\\work").c_str(), nullptr);
  struct Case {
    const char* documentPath;
    std::string preferred;
    std::string initial;
  } cases[] = {
      {"D:\\songs\\waltz.qom", "", "D:\\songs\\waltz"},
      // The path may come from the recent files or the command line: the
      // proposed name is its title as a safe name, 表 kept whole.
      {"D:\\songs\\a/b.qom", "", "D:\\songs\\a_b"},
      {"D:\\songs\\con.qom", "", "D:\\songs\\_con"},
      {"D:\\songs\\表.qom", "", "D:\\songs\\表"},
      {"", home + "\\work", home + "\\work\\新規"},
      {"", home + "\\missing", home + "\\score\\新規"},
      {"", "", home + "\\score\\新規"},
  };
  // Cancelling writes nothing, yet the proposed name and title are still recorded.
  g_script.confirm = false;
  for (const Case& c : cases) {
    score->filePath = c.documentPath;
    qoaSettings::instance()->scoreFolder = c.preferred.c_str();
    EXPECT_FALSE(file.saveAsDialog(nullptr, 13, score));
    EXPECT_EQ(g_script.shownInitial, c.initial) << c.preferred;
    EXPECT_EQ(g_script.shownTitle, "名前を付けて保存");
  }
  EXPECT_TRUE(g_script.boxes.empty()) << "cancel says nothing";
}

TEST_F(qocFileTest, DialogFailuresAreReportedAsAFailedWrite) {
  CreateDirectoryA(backup.c_str(), nullptr);
  // Into the backup folder: the refusal only.
  answerDialog(backup + "\\a.qom", 1);
  EXPECT_FALSE(file.saveAsDialog(nullptr, 13, score));
  ASSERT_EQ(g_script.boxes.size(), 1u);
  EXPECT_EQ(boxText(0), "バックアップフォルダへの保存は出来ません。別の場所へ保存してください。");

  struct Case {
    const char* name;
    DWORD filter;
    int prepare;
    bool freeAnswer;
  } cases[] = {{"full format", 1, 28, true}, {"free format", 3, 0, false}};
  for (const Case& c : cases) {
    // Drops the refusal's box, or the one left by the case before, so that exactly one box per
    // failure can be asserted.
    g_script.boxes.clear();
    g_script.calls.clear();
    // Set for both cases: the second must return it to 0, or the free-format case would inherit
    // the first one's failure.
    g_script.prepareResult = c.prepare;
    g_script.freeAnswer = c.freeAnswer;
    score->filePath = "D:\\old\\title.qom";
    answerDialog(home + "\\f.qom", c.filter);
    EXPECT_FALSE(file.saveAsDialog(nullptr, 13, score)) << c.name;
    ASSERT_EQ(g_script.boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxText(0), kSaveAsWriteFailed) << c.name;
    EXPECT_EQ(score->filePath, "D:\\old\\title.qom") << c.name;
  }
}

// The program's own writers behind the dialog: each free filter writes its
// format beside the document, which keeps its path; a file that cannot be
// replaced stays as it was and the failure reaches the box.
TEST_F(qocFileTest, TheProgramsFreeWritersSaveAndReportAFailure) {
  qocFile service;
  score->filePath = "D:\\old\\title.qom";
  const char* headers[] = {"QOMVA 2.0 FREE 2.0\r\n", "QOMVA 2.5 FREE 2.5\r\n", "QOMVA 3.0 FREE 3.0\r\n"};
  // Filters count from 1 and the free formats start at 2, so filter 3 is checked against
  // headers[1], the 2.5 header.
  for (DWORD filter = 2; filter <= 4; ++filter) {
    std::string path = home + "\\free" + std::to_string(filter) + ".ziv";
    answerDialog(path, filter);
    EXPECT_TRUE(service.saveAsDialog(nullptr, 13, score)) << filter;
    std::string header = headers[filter - 2];
    EXPECT_EQ(readBytes(path).substr(0, header.size()), header) << filter;
    EXPECT_EQ(score->filePath, "D:\\old\\title.qom");
  }
  // New files raise no question. The count of two boxes further down relies on the list being
  // empty here.
  EXPECT_TRUE(g_script.boxes.empty());

  std::string kept = home + "\\kept.ziv";
  writeBytes(kept, "the file that was there");
  // Windows will not replace a read-only file, which makes the real writer fail without any
  // scripted answer.
  SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY);
  answerDialog(kept, 3);
  EXPECT_FALSE(service.saveAsDialog(nullptr, 13, score));
  // The dialog's question about the existing file, then the failure.
  ASSERT_EQ(g_script.boxes.size(), 2u);
  EXPECT_EQ(boxText(1), kSaveAsWriteFailed);
  EXPECT_EQ(readBytes(kept), "the file that was there");
  // A read-only file cannot be deleted either, so the attribute is lifted before the test ends.
  SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::vector<std::string> log = logMessages();
  // The save used filter 3, the 2.5 format, yet its failure is logged under the name
  // qofScoreFree20.
  EXPECT_NE(std::find(log.begin(), log.end(), "E:qofScoreFree20:210"), log.end());
}

}  // namespace
