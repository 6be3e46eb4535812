// The file object for scores of the older formats: probe, version limit,
// dispatch, and what the file service reports when a binary container of
// 7.1 to 8.14 is refused.
#include "qocFileTestEnv.h"
#include "qofDataRec148.h"
#include "qofDataRec197.h"
#include "text/qofOldContainerBytes.h"

using namespace oldContainer;

namespace textScoreFileTest {

const std::string kParts = part145(0, "Flute", "Fl.") + part145(1, "Oboe", "Ob.");

std::string olderScore() {
  return container({section(145, 2, kParts)}, 8, 14);
}

// The first byte of the one section, which its checksum always takes in.
std::string damagedScore() {
  std::string bytes = olderScore();
  bytes[bytes.size() - 4 - kParts.size()] ^= 0x01;
  return bytes;
}

struct FileCase {
  const char* what;
  std::string bytes;
  int code;                // the file object's answer
  int parts;               // current part records left in its store
  std::string message;     // the one box the object showed, "" for none
};

TEST_F(qocFileTest, TheTextScoreFileObjectReadsOrRefusesByKindAndVersion) {
  const std::string good = olderScore();
  const std::string badSum = damagedScore();
  const FileCase cases[] = {
      // Read into the store; the conversion into a score is still missing.
      {"container 8.14", good, qofTextScoreFile::conversionNotBuilt, 2, ""},
      {"container 8.15", binaryScore(8, 15), qofTextScoreFile::versionTooNew, 0, ""},
      {"part file", "QOMVA.PART\n", qofTextScoreFile::notAScore, 0, "message 8"},
      {"unknown version", "QOMVA 5.0\n", qofTextScoreFile::conversionNotBuilt, 0, "format 9 5.0"},
      // Refused containers answer the store's code: never an empty store
      // converted as if it were the file.
      {"checksum", badSum, 13, 0, ""},
      {"cut", good.substr(0, good.size() - 6), 10, 0, ""},
      {"text naming 8.14", "QOMVA 8.14\n", 3, 0, ""},
  };
  std::string path = home + "\\older.qom";
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    qofTextScoreFile object;
    EXPECT_EQ(object.read(nullptr, nullptr, path.c_str(), score), c.code);
    EXPECT_EQ(object.store.list(197)->count(), c.parts);
    EXPECT_EQ(object.store.list(145)->count(), c.parts);
    if (c.message.empty()) {
      EXPECT_TRUE(g_script.boxes.empty()) << boxText(0);
    } else {
      ASSERT_EQ(g_script.boxes.size(), 1u);
      EXPECT_EQ(boxText(0), c.message);
    }
  }
  qofTextScoreFile object;
  writeBytes(path, good);
  object.read(nullptr, nullptr, path.c_str(), score);
  ASSERT_EQ(object.store.list(197)->count(), 2);
  EXPECT_STREQ(static_cast<qofDataRec197*>(object.store.list(197)->at(1))->name.text(), "Oboe");
}

// Text scores of 2.5 and 3.0 are read by their readers into the object's
// store without a message; only the conversion into a score is missing.
TEST_F(qocFileTest, TextScoresOfTwoPointFiveAndThreePointZeroAreReadIntoTheStore) {
  struct TextCase {
    const char* bytes;
    const char* partName;
    int drumMaps;
  };
  const TextCase cases[] = {
      {"QOMVA 2.5 FREE 2.5\r\npart\r\n{\r\n9\r\n}\r\ndrum\r\n{\r\n}\r\n", "", 10},
      {"QOMVA 3.0 FREE 3.0\r\npart.30\r\n{\r\n1 0 C\r\n10 2 'Drum Kit'\r\n}\r\n"
       "drum.30\r\n{\r\n38 x 5 0 Snare\r\n}\r\n",
       "Drum Kit", 1},
  };
  std::string path = home + "\\older.qom";
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    qofTextScoreFile object;
    const int notConverted = qofTextScoreFile::conversionNotBuilt;
    EXPECT_EQ(object.read(nullptr, nullptr, path.c_str(), score), notConverted);
    EXPECT_TRUE(g_script.boxes.empty()) << boxText(0);
    ASSERT_EQ(object.store.list(197)->count(), 2);
    EXPECT_STREQ(static_cast<qofDataRec197*>(object.store.list(197)->at(1))->name.text(), c.partName);
    EXPECT_EQ(object.store.list(154)->count(), c.drumMaps);
  }
}

// Through the file service: a damaged 8.14 container shows the read-error
// report with the store's code and leaves the score as it was.
TEST_F(qocFileTest, ARefusedOlderContainerIsReportedAsAFailedRead) {
  qocFile service;
  std::string path = home + "\\damaged.qom";
  writeBytes(path, damagedScore());
  score->title = "kept";
  EXPECT_FALSE(service.readScore(nullptr, nullptr, path.c_str(), score, 8, 14));
  ASSERT_EQ(g_script.boxes.size(), 1u);
  EXPECT_EQ(boxText(0), "ファイルの読み込みに失敗しました。No.13\n\n" + path + "\n\nエラー番号(R-3)");
  EXPECT_EQ(score->title, "kept");
}

// Text scores of 4.3 and 4.9 reach their readers the same way: the 4.3
// channel line and temperament, the 4.9 tempo item in its own layout.
TEST_F(qocFileTest, TextScoresOfFourPointThreeAndFourPointNineAreReadIntoTheStore) {
  struct TextCase {
    const char* bytes;
    int channels;
    int temperaments;
    int items;
  };
  const TextCase cases[] = {
      {"QOMVA 4.3\r\nchannel.43\r\n{\r\n10 33 1 64 100 40 0 0 x 'Bass' - - 1 5 0 127 0 0 0 3\r\n}\r\n"
       "temper.43\r\n{\r\nname Pure major\r\n}\r\n",
       1, 1, 0},
      {"QOMVA 4.9\r\npart.30\r\n{\r\n1 0 C\r\n1 1 Piano\r\n}\r\nframe.30\r\n{\r\n1 0 1920 0 0\r\n}\r\n"
       "item.30\r\n{\r\n49 1 0 1 0 10 41000 1 120 5 'Andante'\r\n}\r\n",
       0, 0, 1},
  };
  std::string path = home + "\\later.qom";
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    qofTextScoreFile object;
    // A copy: the test macros take their operands by reference.
    const int notConverted = qofTextScoreFile::conversionNotBuilt;
    EXPECT_EQ(object.read(nullptr, nullptr, path.c_str(), score), notConverted);
    EXPECT_TRUE(g_script.boxes.empty()) << boxText(0);
    EXPECT_EQ(object.store.lists[qofData::kChannelEntryList].count(), c.channels);
    EXPECT_EQ(object.store.list(150)->count(), c.temperaments);
    ASSERT_EQ(object.store.list(148)->count(), c.items);
    // 0, "Andante" and its zero, beat unit and dot, tempo, placement.
    if (c.items > 0) {
      EXPECT_EQ(static_cast<qofDataRec148*>(object.store.list(148)->at(0))->data2.size(), 15);
    }
  }
}

}  // namespace textScoreFileTest
