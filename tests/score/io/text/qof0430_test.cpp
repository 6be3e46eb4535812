#include <gtest/gtest.h>

#include <string>

#include "qof0430.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec150.h"
#include "qofDataRec155.h"
#include "qofDataRec174.h"
#include "qofDataRec192.h"
#include "qofDataRec232.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofImportTestEnv.h"
#include "qofPartRec.h"
#include "qofScoreImport.h"
#include "qofShippedModules.h"
#include "qofTextScoreBytes.h"

// Format 4.3: the twenty-field channel lines, the temperament and the
// software-module sections, and what 4.3 keeps of 3.0.

namespace text43Test {

bool read43(qofData& store, const std::string& body) {
  qof0430 reader;
  return readTextScore(reader, store, "QOMVA 4.3\n" + body);
}

qofChannelRec* channelEntry(qofData& store, int i) {
  return static_cast<qofChannelRec*>(store.lists[qofData::kChannelEntryList].at(i));
}

int channelCount(qofData& store) {
  return store.lists[qofData::kChannelEntryList].count();
}

std::string channelSection(const std::string& lines) {
  return "channel.43\n{\nformat ch pg bank pan vol\n" + lines + "}\n";
}

struct ChannelCase {
  const char* what;
  const char* line;
  int channel;
  int kind;
  int program;
  int msb;
  int lsb;
  const char* name;
  const char* text1;
  const char* text2;
  int numbers[5];  // fields 13 (less 1), 16, 17, 18, 19
  int extra;       // field 20
};

TEST(qof0430, ChannelLines) {
  const ChannelCase cases[] = {
      {"msb first", "10 33 1 64 100 40 0 0 x 'Bass' - - 1 5 0 127 0 0 0 3", 9, 2, 33, 1, 5, "Bass", "", "", {0, 127, 0, 0, 0}, 3},
      {"lsb first", "10 33 1 64 100 40 0 0 x 'Bass' - - 1 5 1 127 0 0 0 3", 9, 2, 33, 5, 1, "Bass", "", "", {0, 127, 0, 0, 0}, 3},
      {"no order", "10 33 1 64 100 40 0 0 x 'Bass' - - 1 5 2 127 0 0 0 3", 9, 2, 33, 0, 0, "Bass", "", "", {0, 127, 0, 0, 0}, 3},
      {"two blanks part fields as one", "1  48  2\t\t64  100 40 0 0  x  Strings  - -  1  7 0  127 0 0 0  3", 0, 1, 48,
       2, 7, "Strings", "", "", {0, 127, 0, 0, 0}, 3},
      {"texts and numbers", "2 1 0 64 100 40 0 0 x 'Grand Piano' 'Sound A' B 5 0 0 9 8 7 6 200", 1, 1, 1, 0, 0,
       "Grand Piano", "Sound A", "B", {4, 9, 8, 7, 6}, 200},
      {"short line reads zeros", "3 5", 2, 1, 5, 0, 0, "", "", "", {-1, 0, 0, 0, 0}, 0},
      {"bytes keep their low bits", "4 300 257 64 100 40 0 0 x y - - 1 258 0 0 0 0 0 0", 3, 1, 44, 1, 2, "y", "", "",
       {0, 0, 0, 0, 0}, 0},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.what);
    qofData store;
    ASSERT_TRUE(read43(store, channelSection(std::string(c.line) + "\n")));
    ASSERT_EQ(channelCount(store), 1);
    qofChannelRec* r = channelEntry(store, 0);
    EXPECT_EQ(r->index, 0);
    EXPECT_EQ(r->channelNumber, c.channel);
    EXPECT_EQ(r->channelKind, c.kind);
    EXPECT_EQ(r->program, c.program);
    EXPECT_EQ(r->bankMsb, c.msb);
    EXPECT_EQ(r->bankLsb, c.lsb);
    EXPECT_EQ(r->name, c.name);
    EXPECT_EQ(r->addText1, c.text1);
    EXPECT_EQ(r->addText2, c.text2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r->addNumbers[i], c.numbers[i]) << i;
    EXPECT_EQ(r->extraSetting, c.extra);
  }
}

// Pan, volume, sends and the ninth field's text, which 2.0 kept too.
TEST(qof0430, ChannelSoundFields) {
  qofData store;
  ASSERT_TRUE(read43(store, channelSection("1 0 0 20 90 30 10 5 note Lead - - 1 0 0 127 0 0 0 1\n")));
  qofChannelRec* r = channelEntry(store, 0);
  EXPECT_EQ(r->pan, 20);
  EXPECT_EQ(r->volume, 90);
  EXPECT_EQ(r->send1, 30);
  EXPECT_EQ(r->send2, 10);
  EXPECT_EQ(r->send3, 5);
  EXPECT_EQ(r->secondText, "note");
}

// Channel 0 adds nothing; a "channel.30" section is no section of 4.3, so
// its lines pass as unknown top-level lines; indexes count the kept lines.
TEST(qof0430, SkippedChannelLinesAndSections) {
  qofData store;
  ASSERT_TRUE(read43(store, "channel.30\n{\n1 0 0 64 100 40 0 0 x A\n}\n" +
                                channelSection("0 1 0 64 100 40 0 0 x Zero - - 1 0 0 127 0 0 0 0\n"
                                               "5 1 0 64 100 40 0 0 x Five - - 1 0 0 127 0 0 0 0\n")));
  ASSERT_EQ(channelCount(store), 1);
  EXPECT_EQ(channelEntry(store, 0)->index, 0);
  EXPECT_EQ(channelEntry(store, 0)->channelNumber, 4);
  EXPECT_EQ(channelEntry(store, 0)->name, "Five");
}

TEST(qof0430, Temperament) {
  qofData store;
  ASSERT_TRUE(read43(store,
                     "temper.43\n{\nfile  pure major.tmp\nname Pure major\n"
                     "cents 0 -14 4 16 -14 -2 -17 2 14 -16 18 -12\nkey 0\nhz 442\nmode 5\n}\ntitle After\n"));
  qofDataRec150* t = store.firstTemperament();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(store.list(qofDataRec150::kKind)->count(), 1);
  EXPECT_EQ(t->name, "Pure major");
  EXPECT_EQ(t->file, "pure major.tmp");
  const int cents[12] = {0, -14, 4, 16, -14, -2, -17, 2, 14, -16, 18, -12};
  for (int i = 0; i < 12; ++i) EXPECT_EQ((signed char)t->cents[i], cents[i]) << i;
  EXPECT_EQ(t->key, 0);
  EXPECT_DOUBLE_EQ(t->pitch, 442.0);
  EXPECT_EQ(t->mode, 0);
  EXPECT_EQ(store.firstScoreInfo()->title, "After");
}

// A later entry replaces an earlier one; the record keeps its defaults for
// entries not given; a second section fills the same record.
TEST(qof0430, TemperamentEntriesReplaceEachOther) {
  qofData store;
  ASSERT_TRUE(read43(store, "temper.43\n{\nkey 3\nkey 7\nhz 415.9\n}\ntemper.43\n{\nname Second\n}\n"));
  ASSERT_EQ(store.list(qofDataRec150::kKind)->count(), 1);
  qofDataRec150* t = store.firstTemperament();
  EXPECT_EQ(t->key, 7);
  EXPECT_DOUBLE_EQ(t->pitch, 415.0);
  EXPECT_EQ(t->name, "Second");
  EXPECT_EQ(t->cents[5], 0);
}

// The software-module section is read to its end and nothing of it is kept;
// the keys after it are read again.
TEST(qof0430, SoftwareModuleSectionKeepsNothing) {
  qofData store;
  ASSERT_TRUE(read43(store,
                     "module.vst.43\n{\nchannel 1 0\nmodule Synth One\nvendor Someone\nprm 3 0.5\n"
                     "title Inside\n}\ntitle Outside\n"));
  EXPECT_EQ(store.firstScoreInfo()->title, "Outside");
  EXPECT_EQ(channelCount(store), 0);
  EXPECT_EQ(store.list(qofDataRec150::kKind)->count(), 0);
}

const char* const kScore43 =
    "title 'Old Song'\ntpqn 480\ndrum-version 1\n"
    "effect.reb.30\n{\nlevel 100\n}\n"
    "channel.43\n{\n1 1 0 64 100 40 0 0 x Piano - - 1 0 0 127 0 0 0 2\n"
    "10 1 0 64 100 40 0 0 x Kit - - 1 0 0 127 0 0 0 0\n}\n"
    "part.30\n{\n1 0 Conductor\n1 1 Piano\n10 2 Kit\n}\n"
    "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
    "drum.30\n{\n36 x 9 4 'Bass Drum'\n38 x 5 0 'Snare Drum'\n}\n"
    "item.30\n{\n30 1 0 1 480 10 3001\n49 1 1 2 0 4 9002\n}\n";

// Everything but the channels reads as in 3.0: keys, effect sections,
// parts, bars, drums and tagged item lines.
TEST(qof0430, KeepsTheThreePointZeroSections) {
  qofData store;
  qof0430 reader;
  ASSERT_TRUE(readTextScore(reader, store, std::string("QOMVA 4.3\n") + kScore43));
  EXPECT_EQ(store.firstScoreInfo()->title, "Old Song");
  EXPECT_EQ(store.firstScoreParams()->ticksPerQuarter, 480);
  EXPECT_EQ(store.firstScoreParams()->flag, 1);
  ASSERT_EQ(store.lists[qofData::kPartEntryList].count(), 3);
  EXPECT_EQ(static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(2))->partKind, 3);
  ASSERT_EQ(store.list(qofDataRec148::kKind)->count(), 2);
  // The fine mark keeps the 3.0 correction (position 479, row 11).
  const qofDataRec148* fine = static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(0));
  EXPECT_EQ(fine->numbers[0], 479);
  EXPECT_EQ(fine->numbers[1], 11);
  // Two drum keys for the drum part, and its clef moved from the items.
  int drumKeys = 0;
  for (int i = 0; i < store.list(qofDataRec198::kKind)->count(); ++i) {
    if (static_cast<qofDataRec198*>(store.list(qofDataRec198::kKind)->at(i))->role == 3) ++drumKeys;
  }
  EXPECT_EQ(drumKeys, 2);
  EXPECT_EQ(store.list(154)->count(), 2);
  ASSERT_EQ(store.list(qofDataRec197::kKind)->count(), 3);
  EXPECT_EQ(static_cast<qofDataRec197*>(store.list(qofDataRec197::kKind)->at(2))->clefCode, 2);
  // The reverb level of the effect section.
  qoFsMem messages;
  ASSERT_TRUE(reader.buildSystemEffects(messages));
  std::string bytes = streamBytes(messages);
  // Byte 0, the count 6, then five-byte messages: the third is the level.
  ASSERT_GE(bytes.size(), 3u + 15u);
  EXPECT_EQ((unsigned char)bytes[3 + 2 * 5 + 4], 100);
}

// Every channel takes the reader's default module before it is converted,
// so channel settings name the same module as those of 3.0; the extra byte
// reaches the part's instrument entry.
TEST(qof0430, ChannelSettingsNameTheDefaultModule) {
  {
    qofData store;
    ASSERT_TRUE(read43(store, kScore43));
    ASSERT_EQ(store.list(qofDataRec155::kKind)->count(), 2);
    for (int i = 0; i < 2; ++i) {
      qofDataRec155* s = static_cast<qofDataRec155*>(store.list(qofDataRec155::kKind)->at(i));
      EXPECT_EQ(s->name, "MS-GS") << i;
      EXPECT_EQ(channelEntry(store, i)->fifthText, "MS-GS") << i;
    }
    qofDataRec155* kit = static_cast<qofDataRec155*>(store.list(qofDataRec155::kKind)->at(1));
    EXPECT_EQ(kit->channelNumber, 9);
    EXPECT_EQ(kit->numbers[1], 9);
    EXPECT_EQ(kit->secondText, "Kit");
    qofDataRec198* piano = static_cast<qofDataRec198*>(store.list(qofDataRec198::kKind)->at(0));
    EXPECT_EQ(piano->name, "Piano");
    EXPECT_EQ(piano->fourBytes[0], 2);
  }
  ShippedModules modules;
  if (!modules.ready()) GTEST_SKIP() << "no staged module definitions";
  qofData store;
  ASSERT_TRUE(read43(store, kScore43));
  ASSERT_EQ(store.list(qofDataRec155::kKind)->count(), 2);
  EXPECT_EQ(static_cast<qofDataRec155*>(store.list(qofDataRec155::kKind)->at(0))->name,
            suRack::instance()->definitions.findByLabel("GS")->label);
  ASSERT_EQ(store.list(qofDataRec174::kKind)->count(), 1);
}

// A 4.3 file opened the way the file service opens it reaches this reader.
TEST(qof0430, ProbeAndDispatchReachTheReader) {
  ImportMessages messages;
  std::string path = writeTextScore("four3.qom", std::string("QOMVA 4.3\n") + kScore43);
  qofScoreImport import;
  int major = 0;
  int minor = 0;
  ASSERT_TRUE(import.probe(nullptr, path.c_str(), &major, &minor));
  EXPECT_EQ(major, 4);
  EXPECT_EQ(minor, 3);
  qofData store;
  EXPECT_TRUE(import.readByVersion(nullptr, store, path.c_str(), major, minor));
  EXPECT_TRUE(messages.take().empty());
  ASSERT_EQ(channelCount(store), 2);
  EXPECT_EQ(channelEntry(store, 0)->extraSetting, 2);
  DeleteFileA(path.c_str());
}

}  // namespace text43Test
