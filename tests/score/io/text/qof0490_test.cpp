/*
 * Complete 4.9 texts are read, and the score parameters, the store's records and the reader's
 * effect values are checked. Effect values are compared as one flat list: a test starts from the
 * defaults, overwrites the places it expects to change, and so also notices any value that changed
 * without being asked to. The last test takes the longer way through a file on disk, where the
 * version found by the probe selects the reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qof0490.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec150.h"
#include "qofDataRec155.h"
#include "qofDataRec192.h"
#include "qofDataRec232.h"
#include "qofImportTestEnv.h"
#include "qofScoreImport.h"
#include "qofSystemEffectParams.h"
#include "qofTextScoreBytes.h"

// Format 4.9: tempo keys, the system parameters of a GS module, and what
// 4.9 keeps of 4.3.

namespace text49Test {

// Groups are laid end to end in the order of their numbers, the layout effectValues() must share
// for the comparison to mean anything. Values are cut to eight bits, so a negative default would
// appear as its unsigned byte.
std::vector<int> defaultValues() {
  std::vector<int> values;
  for (int g = 0; g < qofSystemEffectParams::kGroupCount; ++g) {
    for (int i = 0; i < qofSystemEffectParams::count(g); ++i) {
      values.push_back(qofSystemEffectParams::defaultValue(g, i) & 0xFF);
    }
  }
  return values;
}

// Places in the list of effectValues.
const int kReverbLevel = 2;
// Six reverb values come before the chorus group, and rate is number 4 within it, which makes
// place 10.
const int kChorusRate = 6 + 4;
// Six reverb and eight chorus values come first, and feedback is number 8 of the delay group,
// which makes place 22.
const int kDelayFeedback = 6 + 8 + 8;

// Places index the flat list, and values are the stored ones: a written delay feedback of 70 is
// stored less 64, as 6.
struct SystemCase {
  const char* what;
  const char* section;
  int place[2];  // -1: none
  int value[2];
};

// Values count only once a module line has named an accepted module, here "GS" or "Roland SC-D70".
// They go to the group chosen last, which is reverb until a "prm.name" line says otherwise. That
// is why "value level 90" without a group line reaches the reverb level, and why "time" and
// "pre.dly.time" are skipped while chorus is current.
TEST(qof0490, SystemParameters) {
  const SystemCase cases[] = {
      {"values after a GS module line",
       "module GS\nprm.name reverb\nvalue level 100\nprm.name delay\nvalue feedback 70\n",
       {kReverbLevel, kDelayFeedback}, {100, 6}},
      {"another module accepts nothing", "module XG\nprm.name reverb\nvalue level 100\n", {-1, -1}, {0, 0}},
      {"a value before the module line is not taken",
       "value level 100\nmodule GS\nprm.name chorus\nvalue rate 9\n", {kChorusRate, -1}, {9, 0}},
      {"a later module line does not withdraw",
       "module Roland SC-D70\nmodule XG\nvalue level 90\n", {kReverbLevel, -1}, {90, 0}},
      {"an unknown group keeps the current one; keywords of another group are skipped",
       "module GS\nprm.name chorus\nprm.name phaser\nvalue rate 7\nvalue time 5\nvalue pre.dly.time 3\n",
       {kChorusRate, -1}, {7, 0}},
      {"a module name is the whole rest of the line", "module GS extra\nvalue level 100\n", {-1, -1}, {0, 0}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.what);
    qofData store;
    qof0490 reader;
    ASSERT_TRUE(readTextScore(reader, store, std::string("QOMVA 4.9\nsystem.prm.49\n{\n") + c.section + "}\n"));
    std::vector<int> expected = defaultValues();
    for (int i = 0; i < 2; ++i) {
      if (c.place[i] >= 0) expected[c.place[i]] = c.value[i];
    }
    EXPECT_EQ(effectValues(reader), expected);
  }
}

// Each section starts again in the reverb group and without acceptance.
TEST(qof0490, EachSystemSectionStartsAfresh) {
  qofData store;
  qof0490 reader;
  // The first section leaves the reader accepting values in the chorus group. In the second, "rate
  // 9" comes before its module line and is refused, and "level 99" lands in the reverb group
  // although chorus has a level as well.
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 4.9\nsystem.prm.49\n{\nmodule GS\nprm.name chorus\n}\n"
                            "system.prm.49\n{\nvalue rate 9\nmodule GS\nvalue level 99\n}\n"));
  std::vector<int> expected = defaultValues();
  expected[kReverbLevel] = 99;
  EXPECT_EQ(effectValues(reader), expected);
}

// The 3.0 effect sections, "tpqn" and "drum-version" are no keys of 4.9.
TEST(qof0490, KeysOfEarlierFormatsChangeNothing) {
  qofData store;
  qof0490 reader;
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 4.9\ntpqn 480\ndrum-version 1\neffect.reb.30\n{\nlevel 100\n}\n"
                            "effect.dly.30\n{\nfeedback 40\n}\n"));
  // 96 is the value that stays when no key sets the resolution, so the written 480 has left no
  // trace.
  EXPECT_EQ(store.firstScoreParams()->ticksPerQuarter, 96);
  EXPECT_EQ(store.firstScoreParams()->flag, 0);
  EXPECT_EQ(effectValues(reader), defaultValues());
}

// Keys that are not given leave tempo 120, unit 4, no dot and listesso 0.
struct TempoCase {
  const char* keys;
  int tempo;
  int unit;
  int dotted;
  int listesso;
};

// The base codes tried from 4 to 9 run in pairs, dotted before plain: 4 and 5 give unit 4, 6 and 7
// give 8, 8 and 9 give 16. Code 0 gives unit 0. A later code replaces both unit and dot, so 4
// followed by 5 ends without the dot. Codes out of range, here -1 and 10, change nothing: 6
// followed by 10 stays a dotted 8. The listesso value keeps its low eight bits, so 258 becomes 2.
TEST(qof0490, TempoKeys) {
  const TempoCase cases[] = {
      {"tempo 90\n", 90, 4, 0, 0},
      {"tempo.base 4\n", 120, 4, 1, 0},
      {"tempo.base 4\ntempo.base 5\n", 120, 4, 1, 0},
      {"tempo.base 7\n", 120, 8, 0, 0},
      {"tempo.base 8\n", 120, 16, 1, 0},
      {"tempo.base 0\n", 120, 0, 0, 0},
      {"tempo.base 6\ntempo.base 10\n", 120, 8, 1, 0},
      {"tempo.base -1\n", 120, 4, 0, 0},
      {"tempo.listesso 1\n", 120, 4, 0, 1},
      {"tempo.listesso 258\n", 120, 4, 0, 2},
      {"key 3\ntempo 66\ntempo.base 9\n", 66, 16, 0, 0},
  };
  for (const TempoCase& c : cases) {
    SCOPED_TRACE(c.keys);
    qofData store;
    qof0490 reader;
    ASSERT_TRUE(readTextScore(reader, store, std::string("QOMVA 4.9\n") + c.keys));
    qofDataRec192* s = store.firstScoreParams();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tempo, c.tempo);
    EXPECT_EQ(s->tempoUnit, c.unit);
    EXPECT_EQ(s->unitDotted, c.dotted);
    EXPECT_EQ(s->tempoListesso, c.listesso);
    EXPECT_EQ(s->ticksPerQuarter, 96);
  }
}

// The version line is included, because one test writes this text to disk unchanged and the probe
// has to find it. The two item lines carry different tags, so one read covers both the 4.9 layout
// and the handed-down 3.0 one.
const char* const kScore49 =
    "QOMVA 4.9\ntitle Late\ncopyright 'Someone'\ntempo 100\n"
    "channel.43\n{\n1 1 0 64 100 40 0 0 x Piano - - 1 0 0 127 0 0 0 0\n}\n"
    "part.30\n{\n1 0 Conductor\n1 1 Piano\n}\n"
    "frame.30\n{\n1 0 1920 0 0\n}\n"
    "temper.43\n{\nname Mean\n}\n"
    "item.30\n{\n49 1 0 1 0 10 41000 1 120 5 'Andante'\n30 1 0 1 480 10 3001\n}\n";

// Channels, parts, bars, temperament and items read as in 4.3, with the
// conversions of 4.3.
TEST(qof0490, KeepsTheFourPointThreeSections) {
  qofData store;
  qof0490 reader;
  ASSERT_TRUE(readTextScore(reader, store, kScore49));
  EXPECT_EQ(store.firstScoreInfo()->title, "Late");
  EXPECT_EQ(store.firstScoreInfo()->rightsNotice, "Someone");
  EXPECT_EQ(store.firstScoreParams()->tempo, 100);
  ASSERT_EQ(store.lists[qofData::kChannelEntryList].count(), 1);
  ASSERT_EQ(store.list(qofDataRec155::kKind)->count(), 1);
  EXPECT_EQ(static_cast<qofDataRec155*>(store.list(qofDataRec155::kKind)->at(0))->name, "MS-GS");
  ASSERT_NE(store.firstTemperament(), nullptr);
  EXPECT_EQ(store.firstTemperament()->name, "Mean");
  ASSERT_EQ(store.list(qofDataRec148::kKind)->count(), 2);
}

// A 4.9 file opened the way the file service opens it reaches this reader.
TEST(qof0490, ProbeAndDispatchReachTheReader) {
  // Created before the import starts, so that the check for an empty list further down covers the
  // probe and the read.
  ImportMessages messages;
  std::string path = writeTextScore("four9.qom", kScore49);
  qofScoreImport import;
  int major = 0;
  int minor = 0;
  ASSERT_TRUE(import.probe(nullptr, path.c_str(), &major, &minor));
  EXPECT_EQ(major, 4);
  EXPECT_EQ(minor, 9);
  qofData store;
  // The numbers filled in by the probe are passed on as they are, so the choice of reader rests on
  // the version line of the file.
  EXPECT_TRUE(import.readByVersion(nullptr, store, path.c_str(), major, minor));
  EXPECT_TRUE(messages.take().empty());
  ASSERT_EQ(store.list(qofDataRec148::kKind)->count(), 2);
  // The tempo item has the 4.9 layout: its text comes first.
  const qofDataRec148* tempo = static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(0));
  // The length 8 is needed because the literal starts with a zero byte and would otherwise give an
  // empty string. It covers the lead byte and the seven letters.
  EXPECT_EQ(streamBytes(const_cast<qofDataRec148*>(tempo)->data2).substr(0, 8), std::string("\0Andante", 8));
  DeleteFileA(path.c_str());
}

}  // namespace text49Test
