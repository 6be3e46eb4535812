// What kind of older score a file is, and which version reader gets it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec197.h"
#include "qofImportTestEnv.h"
#include "qofOldContainerBytes.h"
#include "qofScoreImport.h"
#include "qofTextScoreBytes.h"

using namespace oldContainer;

namespace scoreImportTest {

// A part file's header with a version after the magic.
const char kPartFileWithVersion[] = "QOMVA.PART" " 2.0\n";

std::string unsupported(int major, int minor) {
  char text[16];
  snprintf(text, sizeof text, "%d.%02d", major, minor);
  return "未対応の Melvora ファイルです。\n\nこのファイルの形式 ： qom " + std::string(text);
}

// Records which version reader the dispatch chose instead of reading.
class RecordingImport : public qofScoreImport {
public:
  bool note(const char* name) {
    calls.push_back(name);
    return true;
  }
  bool read20(qoStr, qofData&) override { return note("read20"); }
  bool read25(qoStr, qofData&) override { return note("read25"); }
  bool read30(qoStr, qofData&) override { return note("read30"); }
  bool read43(qoStr, qofData&) override { return note("read43"); }
  bool read49(qoStr, qofData&) override { return note("read49"); }
  bool read60(qoWin*, qoStr, qofData&) override { return note("read60"); }
  bool read70(qoWin*, qoStr, qofData&) override { return note("read70"); }
  bool read71(qoStr, qofData&) override { return note("read71"); }
  std::vector<std::string> calls;
};

std::string binaryHead(int major, int minor) {
  return std::string("QOMV-SCORE\0\0\0\0\0\0", 16) + (char)major + (char)minor + std::string(6, '\0');
}

struct ProbeCase {
  const char* what;
  std::string bytes;
  bool probed;
  int major;
  int minor;
  // The reader chosen when the file object dispatches (versions up to 8.14);
  // "" when none is, "refused" when the file object refuses the version.
  const char* reader;
  std::string message;  // the one box shown, "" for none
};

// Probe, then the file object's order: versions above 8.14 are refused
// before dispatch, every other probed version is dispatched.
TEST(qofScoreImport, ProbeAndDispatchByFileKindAndVersion) {
  ImportMessages messages;
  const ProbeCase cases[] = {
      {"binary 8.14", binaryHead(8, 14), true, 8, 14, "read71", ""},
      {"binary 8.15", binaryHead(8, 15), true, 8, 15, "refused", ""},
      {"binary 9.0", binaryHead(9, 0), true, 9, 0, "refused", ""},
      {"binary 8.0", binaryHead(8, 0), true, 8, 0, "read71", ""},
      {"binary 7.1", binaryHead(7, 1), true, 7, 1, "read71", ""},
      {"binary 7.0 goes to the 7.0 text reader", binaryHead(7, 0), true, 7, 0, "read70", ""},
      {"binary cut after its magic", std::string("QOMV-SCORE\0", 11), true, 0, 0, "", unsupported(0, 0)},
      {"magic without its NUL", std::string("QOMV-SCOREX\0\0\0\0\0\x08\x0E", 18), false, 0, 0, "",
       kNotAScoreMessage},
      {"text 7.1 names the binary reader", "QOMVA 7.1\n", true, 7, 1, "read71", ""},
      {"text 7.0", "QOMVA 7.0\n", true, 7, 0, "read70", ""},
      {"text 6.0", "QOMVA 6.0\n", true, 6, 0, "read60", ""},
      {"text 4.9", "QOMVA 4.9\n", true, 4, 9, "read49", ""},
      {"text 4.3", "QOMVA 4.3\n", true, 4, 3, "read43", ""},
      {"free 3.0", "QOMVA 3.0 FREE 3.0\r\n", true, 3, 0, "read30", ""},
      {"free 2.5", "QOMVA 2.5 FREE 2.5\r\n", true, 2, 5, "read25", ""},
      {"2.05 reads as 2.5", "QOMVA 2.05\n", true, 2, 5, "read25", ""},
      {"free 2.0", "QOMVA 2.0 FREE 2.0\r\n[score]\n", true, 2, 0, "read20", ""},
      {"ten bytes", "QOMVA 2.0\n", true, 2, 0, "read20", ""},
      {"text 7.2", "QOMVA 7.2\n", true, 7, 2, "", unsupported(7, 2)},
      {"text 6.1", "QOMVA 6.1\n", true, 6, 1, "", unsupported(6, 1)},
      {"text 5.0", "QOMVA 5.0\n", true, 5, 0, "", unsupported(5, 0)},
      {"text 1.0", "QOMVA 1.0\n", true, 1, 0, "", unsupported(1, 0)},
      {"header alone", "QOMVA\n", true, 0, 0, "", unsupported(0, 0)},
      {"header without a line end", "QOMVA", true, 0, 0, "", unsupported(0, 0)},
      {"part file", kPartFileWithVersion, false, 0, 0, "", kNotAScoreMessage},
      {"lower-case header", "qomva 2.0\n", false, 0, 0, "", kNotAScoreMessage},
      {"four bytes", "QOMV", false, 0, 0, "", kNotAScoreMessage},
      {"empty file", "", false, 0, 0, "", kNotAScoreMessage},
      {"anything else", "MThd\0\0\0\x06", false, 0, 0, "", kNotAScoreMessage},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = writeTextScore("probe.qom", c.bytes);
    RecordingImport import;
    int major = -1, minor = -1;
    EXPECT_EQ(import.probe(nullptr, path.c_str(), &major, &minor), c.probed);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    std::string chosen;
    if (c.probed) {
      if (major > 8 || (major == 8 && minor > 14)) {
        chosen = "refused";
      } else {
        qofData store;
        bool read = import.readByVersion(nullptr, store, path.c_str(), major, minor);
        EXPECT_EQ(read, !import.calls.empty());
        if (!import.calls.empty()) chosen = import.calls[0];
        EXPECT_LE(import.calls.size(), 1u);
      }
    }
    EXPECT_EQ(chosen, c.reader);
    std::vector<std::string> shown = messages.take();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty()) << shown[0];
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], c.message);
    }
    DeleteFileA(path.c_str());
  }
}

TEST(qofScoreImport, NoFileAndNoPathAreRefusedQuietly) {
  ImportMessages messages;
  qofScoreImport import;
  int major = -1, minor = -1;
  EXPECT_FALSE(import.probe(nullptr, "", &major, &minor));
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 0);
  EXPECT_FALSE(import.probe(nullptr, textScorePath("missing.qom").c_str(), &major, &minor));
  EXPECT_TRUE(messages.take().empty());
}

TEST(qofScoreImport, TheMessagesShowAsErrorBoxes) {
  ImportMessages messages;
  qofScoreImport import;
  std::string path = writeTextScore("part.qom", "QOMVA.PART\n");
  int major = 0, minor = 0;
  EXPECT_FALSE(import.probe(nullptr, path.c_str(), &major, &minor));
  qofData store;
  EXPECT_FALSE(import.readByVersion(nullptr, store, path.c_str(), 5, 0));
  ASSERT_EQ(capturedBoxes().size(), 2u);
  for (const CapturedBox& b : capturedBoxes()) EXPECT_EQ(b.style & MB_ICONMASK, (unsigned)MB_ICONERROR);
  DeleteFileA(path.c_str());
}

// 7.0, the last text format, has its reader: a file it can open is read
// without a message, whatever it holds.
TEST(qofScoreImport, TheSevenPointZeroReaderRuns) {
  ImportMessages messages;
  std::string path = writeTextScore("seven.qom", "QOMVA 7.0\ntable\twrite\n{\n\t7.0\tstamp\teditor\n}\n");
  qofScoreImport import;
  qofData store;
  EXPECT_TRUE(import.readByVersion(nullptr, store, path.c_str(), 7, 0));
  EXPECT_TRUE(messages.take().empty());
  ASSERT_NE(store.firstHeader(), nullptr);
  EXPECT_EQ(store.firstHeader()->versionMajor, 7);
  EXPECT_STREQ(store.firstHeader()->saveStamp.text(), "stamp");
  DeleteFileA(path.c_str());
}

// The real readers behind the table: 2.0 reads whatever it finds and
// answers true; the binary reader answers its own result, and its refusal
// shows nothing here (the file object reports it).
TEST(qofScoreImport, TheReadersOfTwoPointZeroAndOfTheContainersRun) {
  ImportMessages messages;
  qofScoreImport import;
  qofData store;
  std::string text = writeTextScore("two.qom", "QOMVA 2.0\n");
  EXPECT_TRUE(import.readByVersion(nullptr, store, text.c_str(), 2, 0));
  DeleteFileA(text.c_str());

  std::string good = container({section(145, 1, part145(0, "Violin", "Vn."))}, 7, 1);
  std::string path = writeTextScore("binary.qom", good);
  qofData binary;
  EXPECT_TRUE(import.readByVersion(nullptr, binary, path.c_str(), 7, 1));
  ASSERT_EQ(binary.list(197)->count(), 1);
  EXPECT_STREQ(static_cast<qofDataRec197*>(binary.list(197)->at(0))->name.text(), "Violin");

  writeTextScore("binary.qom", good.substr(0, good.size() - 3));
  qofData damaged;
  EXPECT_FALSE(import.readByVersion(nullptr, damaged, path.c_str(), 8, 14));
  EXPECT_EQ(damaged.list(145)->count(), 0);
  EXPECT_EQ(damaged.list(197)->count(), 0);
  EXPECT_TRUE(messages.take().empty());
  DeleteFileA(path.c_str());
}

// A 2.5 and a 3.0 file, probed and dispatched as the file service does,
// are read by their own readers: the 2.5 one makes the drum map of its
// drum part, the 3.0 one names its part from the "part.30" line.
TEST(qofScoreImport, TwoPointFiveAndThreePointZeroFilesReachTheirReaders) {
  ImportMessages messages;
  qofScoreImport import;
  std::string path = writeTextScore("drums.qom", "QOMVA 2.5 FREE 2.5\npart\n{\n9\n}\ndrum\n{\nx 38 y 5 0 Snare\n}\n");
  int major = 0;
  int minor = 0;
  ASSERT_TRUE(import.probe(nullptr, path.c_str(), &major, &minor));
  qofData drums;
  EXPECT_TRUE(import.readByVersion(nullptr, drums, path.c_str(), major, minor));
  EXPECT_EQ(drums.list(154)->count(), 1);

  writeTextScore("drums.qom", "QOMVA 3.0 FREE 3.0\npart.30\n{\n1 0 Conductor\n2 1 Flute\n}\n");
  ASSERT_TRUE(import.probe(nullptr, path.c_str(), &major, &minor));
  EXPECT_EQ(major * 100 + minor, 300);
  qofData named;
  EXPECT_TRUE(import.readByVersion(nullptr, named, path.c_str(), major, minor));
  ASSERT_EQ(named.list(197)->count(), 2);
  EXPECT_STREQ(static_cast<qofDataRec197*>(named.list(197)->at(1))->name.text(), "Flute");
  EXPECT_TRUE(messages.take().empty());
  DeleteFileA(path.c_str());
}

}  // namespace scoreImportTest

namespace scoreImportTest {

// The question before a score is overwritten in the current container
// version: asked only when the file holds a score of another version.
TEST(qofScoreImport, ConversionIsConfirmedOnlyForAnotherVersion) {
  ImportMessages messages;
  qofScoreImport import;
  std::string path = writeTextScore("convert.qom", binaryHead(9, 62));
  EXPECT_TRUE(import.confirmConversion(nullptr, path.c_str(), "QOMV-SCORE", 62));
  EXPECT_TRUE(messages.take().empty());

  // The captured box answers OK, which is no Yes.
  EXPECT_FALSE(import.confirmConversion(nullptr, path.c_str(), "QOMV-SCORE", 70));
  std::vector<std::string> shown = messages.take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("9.62"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("9.70"), std::string::npos) << shown[0];

  writeTextScore("convert.qom", "QOMVA 2.0\n");
  EXPECT_FALSE(import.confirmConversion(nullptr, path.c_str(), "QOMV-SCORE", 62));
  shown = messages.take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("2.00"), std::string::npos) << shown[0];

  for (const char* other : {"MThd", kPartFileWithVersion}) {
    writeTextScore("convert.qom", other);
    EXPECT_TRUE(import.confirmConversion(nullptr, path.c_str(), "QOMV-SCORE", 62)) << other;
  }
  EXPECT_TRUE(import.confirmConversion(nullptr, textScorePath("none.qom").c_str(), "QOMV-SCORE", 62));
  EXPECT_TRUE(import.confirmConversion(nullptr, "", "QOMV-SCORE", 62));
  EXPECT_TRUE(messages.take().empty());
  DeleteFileA(path.c_str());
}

}  // namespace scoreImportTest
