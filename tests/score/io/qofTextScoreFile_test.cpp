// The file object for scores of the older formats: probe, version limit,
// dispatch, and what the file service reports when a binary container of
// 7.1 to 8.14 is refused; text scores of every version read into the score.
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
      // Read into the store and converted into the score.
      {"container 8.14", good, 0, 2, ""},
      {"container 8.15", binaryScore(8, 15), qofTextScoreFile::versionTooNew, 0, ""},
      {"part file", "QOMVA.PART\n", qofTextScoreFile::notAScore, 0, "message 8"},
      {"unknown version", "QOMVA 5.0\n", 0, 0, "format 9 5.0"},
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
// store without a message, and the store converts into the score.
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
    const int notConverted = 0;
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
       // The conversion makes the single temperament record a file lacks.
       0, 1, 1},
  };
  std::string path = home + "\\later.qom";
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    qofTextScoreFile object;
    // A copy: the test macros take their operands by reference.
    const int notConverted = 0;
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

// A conversion that fails reaches the user through the real file service
// as a failed read with the conversion's own code: an item whose index
// names no item type (34) gives 14.
TEST_F(qocFileTest, AConversionFailureIsReportedWithItsCode) {
  std::string unit = u32(0) + u32(1920) + u8(0) + u8(0) + u8(0);
  std::string head = u32(0) + u8(0) + u16(34);
  std::string item = u16(34) + u32(1) + u32(0) + u32((long long)head.size()) + head + u32(1) + u8(0) + u32(4) + u32(0);
  std::string path = home + "\\unknown item.qom";
  writeBytes(path, container({section(145, 2, kParts), section(147, 1, unit), section(148, 1, item)}, 8, 14));
  qocFile service;
  EXPECT_FALSE(service.readScore(nullptr, nullptr, path.c_str(), score, 8, 14));
  ASSERT_EQ(g_script.boxes.size(), 1u);
  EXPECT_EQ(boxText(0), "ファイルの読み込みに失敗しました。No.14\n\n" + path + "\n\nエラー番号(R-3)");
}

// Text scores of every version with a reader, written by hand from their
// line forms, open through the file service into the score.
TEST_F(qocFileTest, TextScoresOfEveryVersionOpenThroughTheFileService) {
  const std::string score43 =
      "QOMVA 4.3\ntitle 'Old Song'\ntpqn 480\ndrum-version 1\n"
      "channel.43\n{\n1 1 0 64 100 40 0 0 x Piano - - 1 0 0 127 0 0 0 2\n"
      "10 1 0 64 100 40 0 0 x Kit - - 1 0 0 127 0 0 0 0\n}\n"
      "part.30\n{\n1 0 Conductor\n1 1 Piano\n10 2 Kit\n}\n"
      "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
      "drum.30\n{\n36 x 9 4 'Bass Drum'\n38 x 5 0 'Snare Drum'\n}\n"
      "item.30\n{\n30 1 0 1 480 10 3001\n49 1 1 2 0 4 9002\n}\n";
  std::string score30 = score43;
  score30.replace(0, 9, "QOMVA 3.0");
  score30.erase(score30.find("channel.43"), score30.find("part.30") - score30.find("channel.43"));
  std::string score49 = score43;
  score49.replace(0, 9, "QOMVA 4.9");
  struct TextCase {
    const char* what;
    std::string bytes;
    int major, minor;
    int parts;  // the conductor part and one per part line
    int bars;   // a header run gets its closing foot bar
    const char* title;
  };
  const TextCase cases[] = {
      {"2.0",
       "QOMVA 2.0\nchannel\n{\n0 1 0 64 100 40 0 0 x Piano\n9 0 0 64 100 40 0 0 x Drums\n"
       "3 48 2 30 90 20 5 6 x Strings\n}\npart\n{\n0\n9\n3\n}\nframe\n{\n1 0 1920\n1 1 1920\n}\n",
       2, 0, 4, 3, ""},
      {"2.5",
       "QOMVA 2.5\nchannel\n{\n0 1 0 64 100 40 0 0 x Piano\n9 0 0 64 110 40 0 0 x Kit\n}\n"
       "part\n{\n0\n9\n9\n}\nframe\n{\n1 0 1920\n}\n"
       "drum\n{\nx 36 y 9 4 Bass\nx 38 y 5 0 Snare\nx 42 y 1 1 Hat\n}\n",
       2, 5, 4, 2, ""},
      {"3.0", score30, 3, 0, 3, 3, "Old Song"},
      {"4.3", score43, 4, 3, 3, 3, "Old Song"},
      {"4.9", score49 + "system.prm.49\n{\nmodule GS\nprm.name chorus\n}\ntempo 100\n", 4, 9, 3, 3, "Old Song"},
      {"6.0",
       "QOMVA 6.0\n"
       "part.60\n{\nhead\nnormal\tline5\t0\tPiano\t1\t0\ndrum\tline5\t0\tKit\t1\t9\n}\n"
       "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
       "item.30\n{\n}\n",
       6, 0, 3, 3, ""},
      {"7.0",
       "QOMVA 7.0\n"
       "table\twrite\n{\n\t7.0\t2003/04/05\tqomva\n}\n"
       "table\tscore.info\n{\n\tSonata\tcenter\t(c) me\t1\n}\n"
       "table\tpart\n{\n\t0\t-1\tcondactor\tConductor\tcondactor\tspace\t0\t4\t3\t0\n"
       "\t1\t12\tinst\tPiano\tline5\theon\t2\t5\t6\t7\n}\n"
       "table\tunit\n{\n\t0\t1920\thead\tbar2\tend\n\t1\t1920\n}\n",
       7, 0, 2, 3, "Sonata"},
  };
  std::string path = home + "\\text.qom";
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(path, c.bytes);
    g_script.boxes.clear();
    qofTextScoreFile object;
    EXPECT_EQ(object.read(nullptr, nullptr, path.c_str(), score), 0);
    int parts = score->parts.count();
    EXPECT_GE(parts, 1);
    qocFile service;
    EXPECT_TRUE(service.readScore(nullptr, nullptr, path.c_str(), score, c.major, c.minor));
    EXPECT_TRUE(g_script.boxes.empty()) << boxText(0);
    EXPECT_EQ(score->parts.count(), parts);
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(score->bars.count(), c.bars);
    EXPECT_EQ(score->title, c.title);
  }
}

// Versions the text readers do not know are refused before any reader
// runs: 8.15 and every binary score of major 9.
TEST_F(qocFileTest, VersionsAfterEightPointFourteenAreRefused) {
  std::string path = home + "\\newer.qom";
  const std::pair<int, int> versions[] = {{8, 15}, {9, 0}, {9, 62}};
  for (const auto& v : versions) {
    writeBytes(path, binaryScore(v.first, v.second));
    qofTextScoreFile object;
    EXPECT_EQ(object.read(nullptr, nullptr, path.c_str(), score), 6) << v.first << "." << v.second;
  }
}

}  // namespace textScoreFileTest
