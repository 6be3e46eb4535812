/*
 * Exercises the score file service's probing, version limit, questions before a save, backup
 * folder refusal and container write. A test puts crafted bytes on disk, scripts the box answers,
 * calls the service and compares its result with the boxes recorded in g_script. The table-driven
 * probes and questions clear those boxes before each case, so a count of one belongs to that case
 * alone. The write tests look at what is left on disk and, after a failure, at the score's save
 * time.
 */
#include "qocFileTestEnv.h"

namespace {

const unsigned kErrorBox = MB_TOPMOST | MB_ICONERROR | MB_OK;
const unsigned kWarningBox = MB_TOPMOST | MB_ICONWARNING | MB_OK;
const unsigned kYesNoWarning = MB_TOPMOST | MB_ICONWARNING | MB_YESNO;
const char* const kBackupRefused = "バックアップフォルダへの保存は出来ません。別の場所へ保存してください。";

// ---- What a file is ----

TEST_F(qocFileTest, ProbeTellsTheKindAndVersion) {
  // A binary score is the mark and a NUL, filler up to 16 bytes, then major and minor in one byte
  // each: 10 + 1 + 5 bytes followed by 08 05 read as 8.5. The filler is ignored, but the NUL and
  // both version bytes are required.
  std::string binary = binaryScore(9, 62);
  struct Case {
    const char* name;
    std::string bytes;
    bool found;
    // For a text score the numbers follow QOMVA after blanks, tabs or a quote. The bare mark is
    // still accepted, as version 0.0.
    int major;
    int minor;
    const char* box;  // none when empty
  } cases[] = {
      {"binary", binary, true, 9, 62, ""},
      {"binary, other padding", "QOMV-SCORE" + std::string(1, '\0') + "abcde" + "\x08\x05", true, 8, 5, ""},
      {"text", "QOMVA 8.14 FREE 8.14\r\nrest\r\n", true, 8, 14, ""},
      {"text with tabs", "QOMVA\t\t6.5\tx\n", true, 6, 5, ""},
      {"text, quoted version", "QOMVA '9.10'\n", true, 9, 10, ""},
      {"text, first line only the mark", "QOMVA", true, 0, 0, ""},
      {"magic without its NUL", "QOMV-SCOREX" + binary.substr(11), false, 0, 0, "message 8"},
      {"cut in the magic field", binary.substr(0, 15), false, 0, 0, "message 8"},
      {"the field without version bytes", binary.substr(0, 16), false, 0, 0, "message 8"},
      {"one version byte", binary.substr(0, 17), false, 0, 0, "message 8"},
      {"plain text", "hello world\n", false, 0, 0, "message 8"},
      {"empty file", "", false, 0, 0, "message 8"},
  };
  std::string path = home + "\\probe.qom";
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    // Starting at -1 shows that probe sets both numbers even when it finds no score and 0 is
    // expected.
    int major = -1;
    int minor = -1;
    EXPECT_EQ(file.probe(nullptr, path.c_str(), &major, &minor), c.found) << c.name;
    EXPECT_EQ(major, c.major) << c.name;
    EXPECT_EQ(minor, c.minor) << c.name;
    if (c.box[0]) {
      ASSERT_EQ(g_script.boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxText(0), c.box) << c.name;
      EXPECT_EQ(g_script.boxes[0].style, kErrorBox) << c.name;
    } else {
      EXPECT_TRUE(g_script.boxes.empty()) << c.name;
    }
  }
}

TEST_F(qocFileTest, ProbeOfNothingSaysNothing) {
  int major = 7;
  int minor = 7;
  // An empty path and a missing file fail silently, unlike a file that exists but is no score,
  // which brings up message 8.
  EXPECT_FALSE(file.probe(nullptr, "", &major, &minor));
  EXPECT_FALSE(file.probe(nullptr, (home + "\\missing.qom").c_str(), &major, &minor));
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 0);
  EXPECT_TRUE(g_script.boxes.empty());
}

TEST_F(qocFileTest, CheckReadableRefusesVersionsAbove962) {
  // Major decides before minor: 8.99 passes although 99 is above 62, and 10.0 fails although 0 is
  // below it.
  struct Case {
    int major;
    int minor;
    bool readable;
  } cases[] = {{9, 62, true}, {8, 99, true}, {9, 0, true}, {9, 63, false}, {10, 0, false}};
  std::string path = home + "\\limit.qom";
  for (const Case& c : cases) {
    writeBytes(path, binaryScore(c.major, c.minor));
    g_script.boxes.clear();
    int major = 0;
    int minor = 0;
    EXPECT_EQ(file.checkReadable(nullptr, path.c_str(), &major, &minor), c.readable) << c.major << "." << c.minor;
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    if (c.readable) {
      EXPECT_TRUE(g_script.boxes.empty());
    } else {
      ASSERT_EQ(g_script.boxes.size(), 1u);
      EXPECT_EQ(boxText(0), "format 10 " + std::to_string(c.major) + "." + std::to_string(c.minor));
      EXPECT_EQ(g_script.boxes[0].style, kWarningBox);
    }
  }
  // Text files pass with their own numbers; their reader has its own limit.
  writeBytes(path, "QOMVA 8.14\n");
  // Both number pointers may be null when only the answer is wanted.
  EXPECT_TRUE(file.checkReadable(nullptr, path.c_str(), nullptr, nullptr));
}

// ---- Questions before a save ----

TEST_F(qocFileTest, VersionChangeQuestions) {
  const std::string newer =
      "qom 形式 9.50 が新しい形式 9.62 に変更されます。\n\n書き込みを行いますか？\n\n"
      "※ 新しい形式に変更すると現在使用している Melvora よりも古いバージョンでは開けなくなります。\n"
      "※ qom 形式のバージョンについては取り扱い説明書を参照してください。";
  // A 9.70 file is too new for checkReadable, yet it may be overwritten after this one question.
  // The warning about older program versions appears only when the format goes up.
  const std::string older = "qom 形式 9.70 が古い形式 9.62 に変更されます。\n\n書き込みを行いますか？";
  struct Case {
    int major;
    int minor;
    // For the 9.62 case IDNO is a trap: if a question were asked after all, the call would come
    // back false.
    int answer;
    bool agreed;
    std::string question;  // empty: nothing asked
  } cases[] = {
      {9, 62, IDNO, true, ""},
      {9, 50, IDYES, true, newer},
      {9, 50, IDNO, false, newer},
      {9, 70, IDYES, true, older},
      {9, 70, IDNO, false, older},
  };
  std::string path = home + "\\target.qom";
  for (const Case& c : cases) {
    writeBytes(path, binaryScore(c.major, c.minor));
    g_script.boxes.clear();
    g_script.answers = {c.answer};
    EXPECT_EQ(file.confirmOverwriteFormat(nullptr, path.c_str()), c.agreed) << c.minor;
    if (c.question.empty()) {
      EXPECT_TRUE(g_script.boxes.empty()) << c.minor;
    } else {
      ASSERT_EQ(g_script.boxes.size(), 1u) << c.minor;
      EXPECT_EQ(boxText(0), c.question);
      EXPECT_EQ(g_script.boxes[0].style, kYesNoWarning);
    }
  }
}

TEST_F(qocFileTest, OverwritingWhatIsNoScoreAsksNothingFurther) {
  // A Yes/No question would take an IDNO and turn the result false. The single box for the text
  // file is message 8, and its answer has no influence.
  g_script.answers = {IDNO, IDNO};
  EXPECT_TRUE(file.confirmOverwriteFormat(nullptr, (home + "\\none.qom").c_str()));
  EXPECT_TRUE(g_script.boxes.empty());
  std::string path = home + "\\notes.txt";
  writeBytes(path, "not a score");
  EXPECT_TRUE(file.confirmOverwriteFormat(nullptr, path.c_str()));
  ASSERT_EQ(g_script.boxes.size(), 1u);
  EXPECT_EQ(boxText(0), "message 8");
}

TEST_F(qocFileTest, OnlyTheBackupFolderItselfIsRefused) {
  struct Case {
    std::string path;
    // True means the save may go ahead, the reverse of what the method's name suggests. The path
    // without its last part is what counts: backup\sub\a.qom gives backup\sub, which is not the
    // backup folder.
    bool allowed;
  } cases[] = {
      {backup + "\\a.qom", false},
      {home + "\\Backup\\a.qom", true},  // compared case-sensitively
      {home + "\\BACKUP\\a.qom", true},
      {backup + "\\sub\\a.qom", true},
      {home + "\\a.qom", true},
      {backup, true},  // the folder's own name lies in home
  };
  for (const Case& c : cases) {
    g_script.boxes.clear();
    EXPECT_EQ(file.refuseBackupFolder(nullptr, c.path.c_str()), c.allowed) << c.path;
    if (c.allowed) {
      EXPECT_TRUE(g_script.boxes.empty()) << c.path;
    } else {
      ASSERT_EQ(g_script.boxes.size(), 1u);
      EXPECT_EQ(boxText(0), kBackupRefused);
      EXPECT_EQ(g_script.boxes[0].style, kErrorBox);
    }
  }
}

TEST_F(qocFileTest, WithoutABackupFolderNothingIsRefused) {
  // With no home set, a path without a folder or one at the root must not be mistaken for the
  // backup folder.
  qoaPath::instance()->homeFolder = "";
  EXPECT_TRUE(file.refuseBackupFolder(nullptr, "a.qom"));
  EXPECT_TRUE(file.refuseBackupFolder(nullptr, "\\a.qom"));
  EXPECT_TRUE(g_script.boxes.empty());
}

// ---- The plain write ----

TEST_F(qocFileTest, WriteScoreWritesTheContainerWithTheWindowsColouring) {
  std::string path = home + "\\plain.qom";
  score->title = "Song";
  // Starts as true to show that writeScore clears the flag when the folder is allowed.
  bool refused = true;
  EXPECT_TRUE(file.writeScore(nullptr, path.c_str(), score, &refused));
  EXPECT_FALSE(refused);
  std::string bytes = readBytes(path);
  // The payload begins at offset 26, after the 16-byte field, two version bytes and eight more
  // bytes. The size is asserted first because substr throws when it starts beyond the end.
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 16), std::string("QOMV-SCORE") + std::string(6, '\0'));
  EXPECT_EQ(bytes.substr(16, 2), "\x09\x3e");  // 9.62
  EXPECT_EQ(bytes.substr(26), std::string("20230922101112Song") + '\0');
  EXPECT_EQ(g_script.calls, std::vector<std::string>{"give colouring"});
  EXPECT_TRUE(g_script.boxes.empty()) << "the callers report";
}

TEST_F(qocFileTest, WriteScoreIntoTheBackupFolderIsRefusedAndFlagged) {
  // The folder really exists, so a missing file afterwards can only come from the refusal.
  CreateDirectoryA(backup.c_str(), nullptr);
  std::string path = backup + "\\a.qom";
  bool refused = false;
  EXPECT_FALSE(file.writeScore(nullptr, path.c_str(), score, &refused));
  EXPECT_TRUE(refused);
  EXPECT_FALSE(exists(path));
}

TEST_F(qocFileTest, AFailedWriteLeavesTheSaveTimeAndTheOldFile) {
  std::string path = home + "\\kept.qom";
  writeBytes(path, binaryScore(9, 62));
  // TestDocWriter stamps its own time into the score while the payload is built, so finding this
  // old value after a failed body shows that writeScore put it back.
  score->saveTime = "19990101000000";
  struct Case {
    const char* name;
    int prepare;
    int body;
  } cases[] = {{"workstation", 28, 0}, {"payload", 0, 16}};
  for (const Case& c : cases) {
    g_script.prepareResult = c.prepare;
    g_script.bodyResult = c.body;
    // A failed write is not a refusal: the flag has to go from true to false although the call
    // fails.
    bool refused = true;
    EXPECT_FALSE(file.writeScore(nullptr, path.c_str(), score, &refused)) << c.name;
    EXPECT_FALSE(refused);
    EXPECT_EQ(score->saveTime, "19990101000000") << c.name;
    EXPECT_EQ(readBytes(path), binaryScore(9, 62)) << c.name;
  }
  // A file that cannot be created: the payload was built and stamped.
  g_script.prepareResult = 0;
  g_script.bodyResult = 0;
  EXPECT_FALSE(file.writeScore(nullptr, (home + "\\no folder\\x.qom").c_str(), score, nullptr));
  EXPECT_EQ(score->saveTime, "19990101000000");
}

}  // namespace
