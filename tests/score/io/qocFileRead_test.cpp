#include "../../base/core/qoTestFolderFiles.h"
#include "qocFileTestEnv.h"

namespace {

// A score container as the test writer makes it: save time, then title.
std::string savedScore(const std::string& stamp, const std::string& title) {
  std::string payload = stamp + title + std::string(1, '\0');
  std::string bytes("QOMV-SCORE");
  bytes.resize(16, '\0');
  bytes += "\x09\x3e";
  unsigned int sum = (unsigned int)byteSum16(payload.data(), (int)payload.size());
  unsigned int length = (unsigned int)payload.size();
  for (int i = 0; i < 4; ++i) bytes += (char)((sum >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) bytes += (char)((length >> (8 * i)) & 0xFF);
  return bytes + payload;
}

std::string reportValue(int index) {
  return qoErrorNumber::instance()->stateTable.get(index).text();
}

TEST_F(qocFileTest, ABinaryReadFillsTheScoreAndMakesOneBackupPerSave) {
  std::string path = home + "\\song.qom";
  writeBytes(path, savedScore("20230922101112", "Waltz"));
  EXPECT_TRUE(file.readScore(nullptr, nullptr, path.c_str(), score, 9, 62));
  EXPECT_EQ(score->title, "Waltz");
  EXPECT_EQ(score->saveTime, "20230922101112");
  EXPECT_EQ(g_script.calls, (std::vector<std::string>{"sound panels", "take colouring"}));
  EXPECT_EQ(reportValue(7), "9");
  EXPECT_EQ(reportValue(8), "62");
  std::string copy = backup + "\\20230922101112_song.bak";
  EXPECT_EQ(readBytes(copy), readBytes(path));

  // Opened again without a save: no second copy.
  DeleteFileA(copy.c_str());
  writeBytes(backup + "\\20230922101112_song.bak", "kept");
  EXPECT_TRUE(file.readScore(nullptr, nullptr, path.c_str(), score, 9, 62));
  EXPECT_EQ(readBytes(copy), "kept");

  // Saved again since: a second copy beside the first.
  writeBytes(path, savedScore("20230923080000", "Waltz"));
  EXPECT_TRUE(file.readScore(nullptr, nullptr, path.c_str(), score, 9, 62));
  EXPECT_TRUE(exists(backup + "\\20230923080000_song.bak"));
  EXPECT_EQ(readBytes(copy), "kept");
  EXPECT_TRUE(g_script.boxes.empty());
}

TEST_F(qocFileTest, WithBackupsOffNoCopyIsMade) {
  qoaSettings::instance()->autoBackup = false;
  std::string path = home + "\\song.qom";
  writeBytes(path, savedScore("20230922101112", "Waltz"));
  EXPECT_TRUE(file.readScore(nullptr, nullptr, path.c_str(), score, 9, 62));
  EXPECT_FALSE(exists(backup));
}

// The numbered read error: group 2 for the binary reader, 3 for the text
// reader, with the code and the path; no backup after a failed read.
TEST_F(qocFileTest, AFailedReadIsReportedWithItsCode) {
  std::string path = home + "\\bad.qom";
  struct Case {
    const char* name;
    std::string bytes;
    int major;
    int minor;
    int payloadResult;
    int textResult;
    int code;
    const char* group;
  } cases[] = {
      {"wrong magic", "QOMV-SCORX" + savedScore("20230922101112", "x").substr(10), 9, 62, 0, 0, 5, "R-2"},
      {"newer", savedScore("20230922101112", "x").replace(17, 1, "\x3f"), 9, 62, 0, 0, 6, "R-2"},
      {"text marked 9.10", "QOMVA 9.10\n", 9, 10, 0, 0, 5, "R-2"},
      {"payload", savedScore("20230922101112", "x"), 9, 62, 21, 0, 21, "R-2"},
      {"text reader", "QOMVA 8.14\n", 8, 14, 0, 12, 12, "R-3"},
  };
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    g_script.calls.clear();
    g_script.payloadReadResult = c.payloadResult;
    g_script.textReadResult = c.textResult;
    EXPECT_FALSE(file.readScore(nullptr, nullptr, path.c_str(), score, c.major, c.minor)) << c.name;
    ASSERT_EQ(g_script.boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxText(0), "ファイルの読み込みに失敗しました。No." + std::to_string(c.code) + "\n\n" + path +
                              "\n\nエラー番号(" + c.group + ")")
        << c.name;
    EXPECT_EQ(reportValue(9), std::to_string(c.code)) << c.name;
    EXPECT_EQ(reportValue(7), std::to_string(c.major)) << c.name;
    EXPECT_TRUE(g_script.calls.empty()) << c.name;
  }
  EXPECT_EQ(g_script.textReads, 1);
  EXPECT_FALSE(exists(backup)) << "no backup after a failed read";
}

TEST_F(qocFileTest, TheProgramsTextReaderRefusesUntilTheFormatsCanBeRead) {
  qocFile service;
  std::string path = home + "\\old.qom";
  writeBytes(path, "QOMVA 8.14\n");
  EXPECT_FALSE(service.readScore(nullptr, nullptr, path.c_str(), score, 8, 14));
  ASSERT_EQ(g_script.boxes.size(), 1u);
  EXPECT_NE(boxText(0).find("エラー番号(R-3)"), std::string::npos) << boxText(0);
}

// The score document's load through the service: a failed read leaves the
// default score, a good one the file's.
TEST_F(qocFileTest, TheDocumentLoadsThroughTheService) {
  std::string path = home + "\\song.qom";
  writeBytes(path, savedScore("20230922101112", "Waltz"));
  EXPECT_TRUE(score->openFile(nullptr, path.c_str(), 13, 9, 62));
  EXPECT_EQ(score->title, "Waltz");
  EXPECT_EQ(score->filePath, path.c_str());

  writeBytes(path, "QOMV-SCORX");
  EXPECT_TRUE(score->openFile(nullptr, path.c_str(), 13, 9, 62));
  EXPECT_EQ(score->title, "");
  EXPECT_EQ(score->filePath, "");
  EXPECT_GT(score->parts.count(), 0) << "the default score";
}

// A score saved by the program whose stored save stamp is made hostile,
// opened the way the program opens it (document load, the program's own
// reader, the backup after the read), once by its own path and once by a
// path whose file title leads elsewhere, as the recent files or the
// command line may hold it. The copy lands in the backup folder and
// nothing appears anywhere else below the scratch folder; the backup
// folder lies four levels below it, so a copy led astray stays in sight.
TEST_F(qocFileTest, AHostileStampOrTitleLeavesNoCopyOutsideTheBackupFolder) {
  const std::string hostileStamp = "..\\..\\..\\..\\ab";
  std::string deep = home;
  std::vector<std::string> levels;
  for (const char* level : {"\\u", "\\v", "\\w", "\\x"}) {
    deep += level;
    CreateDirectoryA(deep.c_str(), nullptr);
    levels.push_back(deep);
  }
  qoaPath::instance()->homeFolder = deep.c_str();
  std::string folder = deep + "\\backup";
  std::string path = home + "\\song.qom";
  qofDocWriter writer;
  ASSERT_EQ(writer.writeScore(path.c_str(), score), 0);
  std::string bytes = readBytes(path);
  size_t at = bytes.find(score->saveTime.text());
  ASSERT_EQ(score->saveTime.length(), 14);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 14, hostileStamp);
  // The checksum put right, so that the reader takes the stamp.
  const size_t payloadStart = 26;
  unsigned sum = (unsigned)byteSum16(bytes.data() + payloadStart, (int)(bytes.size() - payloadStart));
  for (int i = 0; i < 4; ++i) bytes[18 + i] = (char)((sum >> (8 * i)) & 0xFF);
  writeBytes(path, bytes);

  qocFile service;
  qocFile::setInstance(&service);
  struct Case {
    std::string opened;
    const char* title;
  } cases[] = {{path, "song"}, {home + "\\s1\\s2\\q/../../../song.qom", "q_.._.._.._song"}};
  for (const Case& c : cases) {
    qoFileAccess().deleteFolder(folder.c_str());
    std::vector<std::string> before = qoTestFilesBelow(home);
    EXPECT_TRUE(score->openFile(nullptr, c.opened.c_str(), 13, 9, 62)) << c.opened;
    EXPECT_EQ(score->saveTime, hostileStamp.c_str());
    std::vector<std::string> added = qoTestFilesAdded(home, before);
    ASSERT_EQ(added.size(), 1u) << c.opened;
    std::string name = added[0].substr(added[0].rfind('\\') + 1);
    EXPECT_EQ(added[0], folder + "\\" + name);
    EXPECT_EQ(name.substr(14), std::string("_") + c.title + ".bak");
    EXPECT_EQ(readBytes(added[0]), bytes);
  }
  qocFile::setInstance(&file);
  qoFileAccess().deleteFolder(folder.c_str());
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) RemoveDirectoryA(level->c_str());
}

}  // namespace
