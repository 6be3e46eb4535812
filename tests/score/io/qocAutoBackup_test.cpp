#include "../../base/core/qoTestFolderFiles.h"
#include "../model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoValueText.h"
#include "qocAutoBackup.h"

namespace {

class qocAutoBackupTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    folder = home + "\\backup";
    // A run cut short (a timeout) leaves its copies behind, and Wine reuses
    // process numbers, so the home folder may not be new.
    if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
      qoFileAccess().deleteFolder(folder.c_str());
  }
  void TearDown() override {
    qoFileAccess files;
    files.deleteFolder(folder.c_str());
    DeleteFileA((home + "\\song.qom").c_str());
    DeleteFileA((home + "\\song.bak").c_str());
    qocScoreTestEnv::TearDown();
  }
  void put(const std::string& name) {
    CreateDirectoryA(folder.c_str(), nullptr);
    FILE* f = fopen((folder + "\\" + name).c_str(), "wb");
    fputs("x", f);
    fclose(f);
  }
  std::vector<std::string> names() {
    qoFindFile finder;
    qoStrList list;
    finder.listFiles(&list, folder.c_str(), "*.*");
    finder.sortByName(&list);
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.get(i).fileName().text());
    return out;
  }
  std::string folder;
  qocAutoBackup backup;
};

TEST_F(qocAutoBackupTest, TheFolderIsThinnedToTheLimitOldestFirst) {
  struct Case {
    int copies;
    int left;
  } cases[] = {{12, 10}, {10, 10}, {9, 9}};
  for (const Case& c : cases) {
    qoFileAccess().deleteFolder(folder.c_str());
    for (int i = 0; i < c.copies; ++i) put(strFormat("202301%02d000000_t%d.bak", i + 1, i).text());
    EXPECT_TRUE(backup.needsBackup((home + "\\song.qom").c_str(), "20230922101112"));
    std::vector<std::string> left = names();
    ASSERT_EQ((int)left.size(), c.left) << c.copies;
    EXPECT_EQ(left.front(), strFormat("202301%02d000000_t%d.bak", c.copies - c.left + 1, c.copies - c.left).text());
  }
}

TEST_F(qocAutoBackupTest, OtherFilesStayAndCountTowardTheLimit) {
  qoaSettings::instance()->backupLimit = 10;
  put("readme.txt");
  for (int day = 1; day <= 11; ++day) put(strFormat("202301%02d000000_t.bak", day).text());
  backup.needsBackup((home + "\\song.qom").c_str(), "");
  // Newest first: readme.txt, then days 11 down to 1; positions 10 and 11
  // (days 2 and 1) go, the readme takes a place of its own.
  std::vector<std::string> left = names();
  ASSERT_EQ((int)left.size(), 10);
  EXPECT_EQ(left.front(), "20230103000000_t.bak");
  EXPECT_EQ(left.back(), "readme.txt");
}

// A limit outside 10..100 (a damaged settings file) counts as the nearest
// end of the range: 0 must not empty the folder.
TEST_F(qocAutoBackupTest, ALimitOutsideItsRangeIsBroughtIntoIt) {
  struct Case {
    int limit;
    int copies;
    int left;
  } cases[] = {{0, 11, 10}, {-5, 10, 10}, {1000, 101, 100}};
  for (const Case& c : cases) {
    qoFileAccess().deleteFolder(folder.c_str());
    qoaSettings::instance()->backupLimit = c.limit;
    for (int i = 0; i < c.copies; ++i) put(strFormat("2023%04d000000_t%d.bak", i + 101, i).text());
    backup.needsBackup((home + "\\song.qom").c_str(), "20230922101112");
    EXPECT_EQ((int)names().size(), c.left) << c.limit;
  }
  qoaSettings::instance()->backupLimit = 10;
}

TEST_F(qocAutoBackupTest, ACopyIsDueOncePerStamp) {
  std::string path = home + "\\song.qom";
  FILE* f = fopen(path.c_str(), "wb");
  fputs("score", f);
  fclose(f);
  EXPECT_TRUE(backup.needsBackup(path.c_str(), "20230922101112"));
  EXPECT_TRUE(backup.makeBackup(path.c_str(), "20230922101112"));
  EXPECT_EQ(names(), std::vector<std::string>{"20230922101112_song.bak"});
  EXPECT_FALSE(backup.needsBackup(path.c_str(), "20230922101112"));
  EXPECT_TRUE(backup.needsBackup(path.c_str(), "20230923000000"));

  // No stamp: fourteen zeros, once while that copy is the title's newest.
  qoFileAccess().deleteFolder(folder.c_str());
  EXPECT_TRUE(backup.needsBackup(path.c_str(), ""));
  backup.makeBackup(path.c_str(), "");
  EXPECT_TRUE(GetFileAttributesA((folder + "\\00000000000000_song.bak").c_str()) != INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(backup.needsBackup(path.c_str(), ""));

  // An opened backup is never backed up again.
  EXPECT_FALSE(backup.needsBackup((home + "\\song.BAK").c_str(), "20990101000000"));
  EXPECT_FALSE(backup.needsBackup((home + "\\song.bak").c_str(), "20990101000000"));
}

TEST_F(qocAutoBackupTest, ANewSaveGetsASecondCopyBesideTheFirst) {
  std::string path = home + "\\song.qom";
  FILE* f = fopen(path.c_str(), "wb");
  fputs("score", f);
  fclose(f);
  backup.makeBackup(path.c_str(), "20230922101112");
  ASSERT_TRUE(backup.needsBackup(path.c_str(), "20230922121314"));
  backup.makeBackup(path.c_str(), "20230922121314");
  std::vector<std::string> both{"20230922101112_song.bak", "20230922121314_song.bak"};
  EXPECT_EQ(names(), both);
  EXPECT_FALSE(backup.needsBackup(path.c_str(), "20230922121314"));
}

// The score stays open without its copy, but the log says so: a missing
// source, or a file standing where the backup folder belongs (no folder,
// so making it is tried and fails).
TEST_F(qocAutoBackupTest, AFailedCopyAnswersTrueAndIsLogged) {
  std::string path = home + "\\song.qom";
  EXPECT_TRUE(backup.makeBackup(path.c_str(), "20230922101112"));
  EXPECT_EQ(logMessages(), std::vector<std::string>{"E:qocAutoBackup:2"});

  RemoveDirectoryA(folder.c_str());
  FILE* blocker = fopen(folder.c_str(), "wb");
  ASSERT_NE(blocker, nullptr);
  fclose(blocker);
  FILE* source = fopen(path.c_str(), "wb");
  fputs("score", source);
  fclose(source);
  EXPECT_TRUE(backup.makeBackup(path.c_str(), "20230922101112"));
  DeleteFileA(folder.c_str());
  std::vector<std::string> two{"E:qocAutoBackup:2", "E:qoFileAccess:202", "E:qocAutoBackup:2"};
  EXPECT_EQ(logMessages(), two);
  EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

bool isStampText(const std::string& text) {
  if (text.size() != 14) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The stamp comes from the file and the title from a path that the recent
// files or the command line may hold: whatever they carry, the copy lands
// in the backup folder, named by fourteen digits and a safe title, and
// nothing appears anywhere else. The backup folder lies four levels below
// the scratch folder, so a copy led astray stays where the test sees it.
TEST_F(qocAutoBackupTest, HostileStampsAndTitlesNeverLeaveTheBackupFolder) {
  std::string deep = home;
  std::vector<std::string> made;
  for (const char* level : {"\\u", "\\v", "\\w", "\\x"}) {
    deep += level;
    CreateDirectoryA(deep.c_str(), nullptr);
    made.push_back(deep);
  }
  qoaPath::instance()->homeFolder = deep.c_str();
  folder = deep + "\\backup";
  std::string song = home + "\\song.qom";
  FILE* f = fopen(song.c_str(), "wb");
  fputs("score", f);
  fclose(f);
  const std::string hostileTitle = home + "\\s1\\s2\\q/../../../song.qom";
  struct Case {
    const char* stamp;
    std::string opened;
    const char* stampKept;  // none: the time now
    const char* title;
  } cases[] = {
      {"..\\..\\..\\..\\ab", song, nullptr, "song"},
      {"20230922101112", hostileTitle, "20230922101112", "q_.._.._.._song"},
      {"..\\..\\..\\..\\ab", hostileTitle, nullptr, "q_.._.._.._song"},
      {"C:\\Windows\\x", song, nullptr, "song"},
      {"2023092210111a", song, nullptr, "song"},
      {"2023092210111", song, nullptr, "song"},
      {"202309221011120", song, nullptr, "song"},
      {"", song, "00000000000000", "song"},
  };
  for (const Case& c : cases) {
    qoFileAccess().deleteFolder(folder.c_str());
    std::vector<std::string> before = qoTestFilesBelow(home);
    std::string earliest = timestampText().text();
    EXPECT_TRUE(backup.needsBackup(c.opened.c_str(), c.stamp)) << c.stamp;
    EXPECT_TRUE(backup.makeBackup(c.opened.c_str(), c.stamp)) << c.stamp;
    std::string latest = timestampText().text();
    std::vector<std::string> added = qoTestFilesAdded(home, before);
    ASSERT_EQ(added.size(), 1u) << c.stamp << " " << c.opened;
    std::string copy = added[0];
    ASSERT_EQ(copy.compare(0, folder.size() + 1, folder + "\\"), 0) << copy;
    std::string name = copy.substr(folder.size() + 1);
    ASSERT_GT(name.size(), 15u) << name;
    std::string stamp = name.substr(0, 14);
    if (c.stampKept) {
      EXPECT_EQ(stamp, c.stampKept) << c.stamp;
    } else {
      EXPECT_TRUE(isStampText(stamp) && stamp >= earliest && stamp <= latest) << c.stamp << ": " << name;
    }
    EXPECT_EQ(name.substr(14), std::string("_") + c.title + ".bak") << c.stamp;
    FILE* in = fopen(copy.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char bytes[16] = {0};
    fread(bytes, 1, sizeof bytes - 1, in);
    fclose(in);
    EXPECT_STREQ(bytes, "score");
    // The copy of that stamp and title is there now: the same open again
    // makes no second one (a stamp taken from the clock is a new one).
    if (c.stampKept) { EXPECT_FALSE(backup.needsBackup(c.opened.c_str(), c.stamp)) << c.stamp; }
  }
  qoFileAccess().deleteFolder(folder.c_str());
  for (auto level = made.rbegin(); level != made.rend(); ++level) RemoveDirectoryA(level->c_str());
}

}  // namespace
