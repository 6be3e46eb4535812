/*
 * Writes small 6.0 scores to a scratch file, reads them with qof0600 and checks what lands in the
 * qofData store. The top-level lines are a key, a tab and a value; a key that does not match
 * exactly is passed over without failing the read. The reads start from a new store and, where
 * qof0600 is called directly, a new reader, since the store holds the records and the reader its
 * own effect values. The last test goes through qofScoreImport instead, where probe supplies the
 * version numbers that readByVersion is called with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qof0600.h"
#include "qof0600TestFile.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec199.h"
#include "qofDataRec232.h"
#include "qofImportTestEnv.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofScoreImport.h"
#include "qofSystemEffectParams.h"

// Format 6.0: the reader's frame, the tab field rule of its own lines and
// its top-level keys.

namespace text60FrameTest {

// One row of the table below. The lines leave out the header, which score60 puts in front, and
// check runs on the store only after the read has succeeded.
struct KeyCase {
  const char* what;
  std::string lines;
  std::function<void(qofData&)> check;
};

TEST(qof0600, TopLevelKeys) {
  const KeyCase cases[] = {
      {"a title keeps its blanks", tabLine({"title", "Sonata No. 1"}),
       [](qofData& s) { EXPECT_STREQ(s.firstScoreInfo()->title.text(), "Sonata No. 1"); }},
      {"a blank in place of the tab makes the whole line an unknown key", "title Sonata No. 1\n",
       [](qofData& s) { EXPECT_STREQ(s.firstScoreInfo()->title.text(), ""); }},
      {"the answer text is the rest of the line, tabs and all", tabLine({"test.repeat.ans", "one", "two"}),
       [](qofData& s) { EXPECT_STREQ(s.needComment()->text.text(), "one\ttwo"); }},
      {"editor and save stamp", tabLine({"editor", "Hanako"}) + tabLine({"stump.save", "2001/02/03"}),
       [](qofData& s) {
         EXPECT_STREQ(s.firstHeader()->editor.text(), "Hanako");
         EXPECT_STREQ(s.firstHeader()->saveStamp.text(), "2001/02/03");
       }},
      {"copyright", tabLine({"copyright", "(c) 2001 Ａ社"}),
       [](qofData& s) { EXPECT_STREQ(s.firstScoreInfo()->rightsNotice.text(), "(c) 2001 Ａ社"); }},
      {"title.style center", tabLine({"title.style", "center"}),
       [](qofData& s) { EXPECT_EQ(s.firstScoreInfo()->titleStyle, 2); }},
      {"title.style outside the placements", tabLine({"title.style", "middle"}),
       [](qofData& s) { EXPECT_EQ(s.firstScoreInfo()->titleStyle, 0); }},
      {"tempo.base 8, then 9 keeps the dot", tabLine({"tempo.base", "8"}) + tabLine({"tempo.base", "9"}),
       [](qofData& s) {
         // Value 8 alone already gives unit 16 with a dot, as the next case shows, so this pair
         // checks that a following 9 leaves both in place.
         EXPECT_EQ(s.firstScoreParams()->tempoUnit, 16);
         EXPECT_EQ(s.firstScoreParams()->unitDotted, 1);
       }},
      {"tempo.base 8 alone", tabLine({"tempo.base", "8"}),
       [](qofData& s) {
         EXPECT_EQ(s.firstScoreParams()->tempoUnit, 16);
         EXPECT_EQ(s.firstScoreParams()->unitDotted, 1);
       }},
      {"tempo.base outside 0 to 9 changes nothing", tabLine({"tempo.base", "10"}),
       [](qofData& s) {
         // Unit 4 without a dot is what the store holds when no tempo.base has been accepted.
         EXPECT_EQ(s.firstScoreParams()->tempoUnit, 4);
         EXPECT_EQ(s.firstScoreParams()->unitDotted, 0);
       }},
      {"tempo, l'istesso (low eight bits) and key",
       tabLine({"tempo", "88"}) + tabLine({"tempo.listesso", "257"}) + tabLine({"key", "-3"}),
       [](qofData& s) {
         EXPECT_EQ(s.firstScoreParams()->tempo, 88);
         // 257 is 0x101, so its low eight bits leave 1.
         EXPECT_EQ(s.firstScoreParams()->tempoListesso, 1);
         EXPECT_EQ(s.firstScoreParams()->key, -3);
       }},
      {"an empty number field reads 0", tabLine({"tempo", ""}),
       [](qofData& s) { EXPECT_EQ(s.firstScoreParams()->tempo, 0); }},
      {"keys compare case-sensitively", tabLine({"Title", "X"}),
       [](qofData& s) { EXPECT_STREQ(s.firstScoreInfo()->title.text(), ""); }},
      {"the 4.9 part section is no key: nothing of it is read",
       "part.30\n{\n1 1 'Violin'\n}\n",
       [](qofData& s) {
         EXPECT_EQ(s.lists[qofData::kPartEntryList].count(), 0);
         EXPECT_EQ(s.lists[qofData::kPartList].count(), 0);
       }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    qofData store;
    qof0600 reader;
    // A failed read ends the whole test here, with the trace naming the case, because check would
    // otherwise look at records that may not exist.
    ASSERT_TRUE(readScore60(reader, store, score60(c.lines)));
    c.check(store);
  }
}

// The single records exist after any read, even of a file of no keys.
TEST(qof0600, TheSingleRecordsAreMade) {
  qofData store;
  qof0600 reader;
  ASSERT_TRUE(readScore60(reader, store, score60("")));
  EXPECT_EQ(store.list(193)->count(), 1);
  EXPECT_EQ(store.list(142)->count(), 1);
  EXPECT_EQ(store.list(232)->count(), 1);
  EXPECT_EQ(store.list(192)->count(), 1);
}

TEST(qof0600, FourPointNineSystemParametersAreNoKeys) {
  qofData store;
  qof0600 reader;
  // The same parameters come twice, once as a braced block and once as tab lines, so neither
  // spelling may be taken for a 6.0 key.
  ASSERT_TRUE(readScore60(reader, store,
                          score60("system.prm.49\n{\nmodule GS\nprm.name reverb\nvalue level 100\n}\n" +
                                  tabLine({"system.prm.49"}) + tabLine({"module", "GS"}) +
                                  tabLine({"value", "level", "100"}))));
  qof0600 fresh;
  // Compared with a reader that has read nothing, so the test need not spell out the default
  // effect values.
  EXPECT_EQ(effectValues(reader), effectValues(fresh));
}

TEST(qof0600, HeaderLine) {
  struct Case {
    const char* first;
    bool read;
  };
  // The blank before the number may be missing, but the word must be whole. With "" the title line
  // moves up into the header's place, so that file is refused for its first line and not for being
  // empty.
  const Case cases[] = {{"QOMVA 6.0\n", true}, {"QOMVA6.0\n", true}, {"QOMV 6.0\n", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    qofData store;
    qof0600 reader;
    EXPECT_EQ(readScore60(reader, store, c.first + tabLine({"title", "T"})), c.read);
    // A refused file leaves the store as it was.
    EXPECT_EQ(store.list(232)->count(), c.read ? 1 : 0);
  }
  // A path with no file behind it makes the read return false, like a refused header.
  qofData store;
  qof0600 reader;
  EXPECT_FALSE(reader.readFile60(nullptr, textScorePath("missing60.txt").c_str(), store));
}

// A preset without its "}" reads the rest of the file as its own lines;
// the finishing steps still run on what was read.
TEST(qof0600, AMissingClosingBraceRunsToTheEndAndTheFinishingStepsStillRun) {
  // Declared before the store and reader so that the rack is there for the whole read and is
  // destroyed after them. The port line below names its module by the short name "GS".
  TestModuleDefinitions definitions;
  definitions.add("GS", "GS", 1);
  qofData store;
  qof0600 reader;
  // The port section is closed and the preset section is not. The title line therefore belongs to
  // the preset and never reaches the top level, which is why the title is expected to be empty.
  std::string lines = tabLine({"port.midi.60"}) + "{\n" + tabLine({"port.midi", "midi.out", "0", "1", "GS"}) + "}\n" +
                      tabLine({"preset.midi.60"}) + "{\n" + tabLine({"prs.type", "ch"}) + tabLine({"port", "0"}) +
                      tabLine({"title", "Lost"});
  ASSERT_TRUE(readScore60(reader, store, score60(lines)));
  EXPECT_STREQ(store.firstScoreInfo()->title.text(), "");
  // One port gives 16 channel records, although the file has no channel lines.
  EXPECT_EQ(store.lists[qofData::kMidiChannelList].count(), 16);
  ASSERT_EQ(store.list(199)->count(), 1);
  EXPECT_STREQ(static_cast<qofMidiPortRec*>(store.lists[qofData::kMidiPortList].at(0))->instanceName.text(), "GS");
}

// Long lines: the tab-rule sections take up to 2047 bytes at once.
TEST(qof0600, LongLinesOfTheTabSections) {
  qofData store;
  qof0600 reader;
  // With "title" and the tab the line comes to 1906 bytes, which fits the limit of 2047; the
  // length check would show a name cut short or split in two.
  std::string name(1900, 'n');
  ASSERT_TRUE(readScore60(reader, store, score60(tabLine({"title", name.c_str()}))));
  EXPECT_EQ(store.firstScoreInfo()->title.length(), 1900);
}

// The file service hands a 6.0 file to this reader.
TEST(qof0600, ProbeAndDispatchReachTheReader) {
  ImportMessages messages;
  std::string path = writeTextScore("dispatch60.qom", score60(tabLine({"title", "Sonata No. 1"})));
  qofScoreImport import;
  int major = 0, minor = 0;
  ASSERT_TRUE(import.probe(nullptr, path.c_str(), &major, &minor));
  EXPECT_EQ(major, 6);
  EXPECT_EQ(minor, 0);
  qofData store;
  EXPECT_TRUE(import.readByVersion(nullptr, store, path.c_str(), major, minor));
  EXPECT_STREQ(store.firstScoreInfo()->title.text(), "Sonata No. 1");
  // Reading a well-formed file must not raise a message on the way through the service.
  EXPECT_TRUE(messages.take().empty());
  DeleteFileA(path.c_str());
}

}  // namespace text60FrameTest
