/*
 * Small score texts headed "QOMVA 3.0" are read into an empty store, and the records left there
 * are compared with values written out by hand. Effect parameters take a second route: they stay
 * in the reader, so those tests ask the reader itself to build its message stream after the read.
 * Drum entries are gone once the read ends, so a derived reader copies them while the conversion
 * runs. Each case uses a fresh reader and store, because both keep state from the text they read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFsMem.h"
#include "qof0300.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec154.h"
#include "qofDataRec174.h"
#include "qofDataRec192.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"
#include "qofDrumEntry.h"
#include "qofPartRec.h"
#include "qofShippedModules.h"
#include "qofSystemEffectParams.h"
#include "qofTextScoreBytes.h"

// Keys and sections of format 3.0: the system-effect parameters, channels
// counted from 1, named parts, bar-line marks in the frame section and the
// "drum.30" section.

namespace reader30Test {

// The cast is unchecked. T::kKind picks the list and T also names the type, so the two agree only
// as long as T is the class stored under its own kind.
template <class T>
T* rec(qofData& store, int i) {
  return static_cast<T*>(store.list(T::kKind)->at(i));
}

int countOf(qofData& store, int kind) {
  return store.list(kind)->count();
}

// Channel and part entries sit in the fixed lists of the store, not in the per-kind lists that
// rec() and countOf() use.
qofChannelRec* channelEntry(qofData& store, int i) {
  return static_cast<qofChannelRec*>(store.lists[qofData::kChannelEntryList].at(i));
}

qofPartRec* partEntry(qofData& store, int i) {
  return static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(i));
}

// The system-effect messages for the values of each group: a byte 0, then
// per group a 16-bit count and five-byte GS messages.
std::string effectMessages(const std::vector<int>& reverb, const std::vector<int>& chorus,
                           const std::vector<int>& delay, const std::vector<int>& eq) {
  // With 6, 8, 10 and 4 values the whole stream is 1 + 4 * 2 + 28 * 5 = 149 bytes. The value of
  // reverb parameter i lies at byte 3 + 5 * i + 4.
  std::string bytes = byteString({0});
  // The low address bytes are listed one by one because they are not a plain run: reverb goes from
  // 0x35 to 0x37. Each list needs at least as many entries as the values passed with it, since
  // lows[i] is read without a check.
  auto block = [&bytes](const std::vector<int>& values, int middle, const std::vector<int>& lows) {
    // Low byte first. The fixed high byte 0 holds for groups of fewer than 256 values.
    bytes += byteString({(int)values.size(), 0});
    for (size_t i = 0; i < values.size(); ++i) bytes += byteString({6, 0x40, middle, lows[i], values[i]});
  };
  block(reverb, 0x01, {0x31, 0x32, 0x33, 0x34, 0x35, 0x37});
  block(chorus, 0x01, {0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40});
  block(delay, 0x01, {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A});
  block(eq, 0x02, {0, 1, 2, 3});
  return bytes;
}

// Defaults in message order, which is also the order of the keyword indexes. They hold stored
// values, not written ones: the delay feedback at index 8 is 16, which a file would write as 80.
const std::vector<int> kReverb = {0, 3, 64, 80, 0, 0};
const std::vector<int> kChorus = {3, 64, 0, 112, 3, 5, 0, 0};
const std::vector<int> kDelay = {0, 97, 1, 1, 127, 0, 0, 64, 16, 0};
const std::vector<int> kEq = {0, 0, 0, 0};

// An EXPECT is used because a fatal assertion cannot return from a function with a result. If the
// build fails, the test is marked failed and the comparison still runs on whatever the stream
// holds.
std::string systemEffectsOf(qof0300& reader) {
  qoFsMem messages;
  EXPECT_TRUE(reader.buildSystemEffects(messages));
  return streamBytes(messages);
}

TEST(qof0300Sections, DefaultEffectMessagesWithoutEffectSections) {
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, "QOMVA 3.0\n"));
  EXPECT_EQ(systemEffectsOf(reader), effectMessages(kReverb, kChorus, kDelay, kEq));
  // The 2.0 effect types play no part.
  qof0300 typed;
  qofData store2;
  ASSERT_TRUE(readTextScore(typed, store2, "QOMVA 3.0\neffect\n{\nreverb 6\ndelay 9\n}\n"));
  EXPECT_EQ(systemEffectsOf(typed), effectMessages(kReverb, kChorus, kDelay, kEq));
}

// With the shipped "GS" definition the port's effect setup record carries
// these messages.
TEST(qof0300Sections, EffectSetupRecordOfThePort) {
  // Set up ahead of the read, since the record is made during the read and depends on the
  // definitions being available. Without them the test is skipped, not failed.
  ShippedModules modules;
  if (!modules.ready()) GTEST_SKIP() << "no staged module definitions";
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, "QOMVA 3.0\neffect.cho.30\n{\nlevel 90\n}\n"));
  ASSERT_EQ(countOf(store, qofDataRec174::kKind), 1);
  std::vector<int> chorus = kChorus;
  // Index 1 is the chorus level, so 64 becomes 90 and the other 27 values keep their defaults.
  chorus[1] = 90;
  EXPECT_EQ(streamBytes(rec<qofDataRec174>(store, 0)->data), effectMessages(kReverb, chorus, kDelay, kEq));
}

// Delay feedback is stored less 64: a written 40 becomes -24 and goes out as 232. Reverb feedback
// is stored as written. A delay time of 300 stays 300 in the table and goes out as 44.
struct EffectCase {
  const char* name;
  const char* sections;
  int group;
  int index;
  int value;  // as stored; the message carries its low eight bits
};

// Each section sets only the keywords of its own group; "name", "{",
// "format" and unknown keywords are passed over.
TEST(qof0300Sections, EffectParameters) {
  const EffectCase cases[] = {
      {"delay feedback 40", "effect.dly.30\n{\nname 'Delay 1'\nfeedback 40\n}\n", qofSystemEffectParams::kDelay, 8, -24},
      {"delay feedback 80", "effect.dly.30\n{\nfeedback 80\n}\n", qofSystemEffectParams::kDelay, 8, 16},
      {"reverb pre.dly.time", "effect.reb.30\n{\nformat x\npre.dly.time 10\n}\n", qofSystemEffectParams::kReverb, 5, 10},
      {"reverb feedback as written", "effect.reb.30\n{\nfeedback 40\n}\n", qofSystemEffectParams::kReverb, 4, 40},
      {"chorus level.dly", "effect.cho.30\n{\nlevel.dly 33\n}\n", qofSystemEffectParams::kChorus, 7, 33},
      {"delay time.C", "effect.dly.30\n{\ntime.C 300\n}\n", qofSystemEffectParams::kDelay, 1, 300},
  };
  for (const EffectCase& c : cases) {
    qof0300 reader;
    qofData store;
    ASSERT_TRUE(readTextScore(reader, store, std::string("QOMVA 3.0\n") + c.sections)) << c.name;
    // The array is indexed by the group constants of qofSystemEffectParams, so its order must
    // match theirs. The unqualified kReverb, kChorus and kDelay here are the default vectors of
    // this test, not those constants.
    std::vector<int> groups[4] = {kReverb, kChorus, kDelay, kEq};
    groups[c.group][c.index] = c.value & 0xFF;
    EXPECT_EQ(systemEffectsOf(reader), effectMessages(groups[0], groups[1], groups[2], groups[3])) << c.name;
  }
  // The same keyword in another group's section changes nothing, nor does
  // an equaliser keyword, which no 3.0 section sets.
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 3.0\neffect.cho.30\n{\npre.dly.time 10\nchar 5\nlow.gain 9\n}\n"
                            "effect.dly.30\n{\ndepth 1\n}\n"));
  EXPECT_EQ(systemEffectsOf(reader), effectMessages(kReverb, kChorus, kDelay, kEq));
}

// An index is the place of the keyword within its own group, so the same word can be known to one
// group and not to another: "delay" is 3 for chorus and -1 for reverb. Matching respects case, and
// an empty word is unknown like any other.
TEST(qof0300Sections, KeywordIndexes) {
  qof0300 reader;
  EXPECT_EQ(reader.reverbParamIndex("char"), 0);
  EXPECT_EQ(reader.reverbParamIndex("pre.dly.time"), 5);
  EXPECT_EQ(reader.reverbParamIndex("delay"), -1);
  EXPECT_EQ(reader.chorusParamIndex("delay"), 3);
  EXPECT_EQ(reader.chorusParamIndex("level.dly"), 7);
  EXPECT_EQ(reader.delayParamIndex("level.reb"), 9);
  EXPECT_EQ(reader.delayParamIndex("Level"), -1);
  EXPECT_EQ(reader.eqParamIndex("high.gain"), 3);
  EXPECT_EQ(reader.eqParamIndex(""), -1);
}

// The expected channel is the written one less 1. Kind 2 belongs to written channel 10 and kind 1
// to the others tried here.
struct ChannelCase {
  const char* line;
  int channel, program, bankMsb, pan, volume;
  const char* name;
  int kind;
};

// Channels counted from 1, fields by the single-separator rule as in 2.0.
TEST(qof0300Sections, ChannelEntries) {
  // In the third line two blanks enclose an empty field. The bank then reads 0 and everything
  // after it moves one place on: pan takes 1, volume takes 64, and the name becomes the "x" that
  // otherwise stands before it.
  const ChannelCase cases[] = {
      {"10 0 0 64 100 40 0 0 x 'Drums'", 9, 0, 0, 64, 100, "Drums", 2},
      {"1 5 1 64 100 40 10 20 x Piano", 0, 5, 1, 64, 100, "Piano", 1},
      {"2 5  1 64 100 40 10 20 x Piano", 1, 5, 0, 1, 64, "x", 1},
  };
  for (const ChannelCase& c : cases) {
    qof0300 reader;
    qofData store;
    ASSERT_TRUE(readTextScore(reader, store, std::string("QOMVA 3.0\nchannel.30\n{\n") + c.line + "\n}\n")) << c.line;
    ASSERT_EQ(store.lists[qofData::kChannelEntryList].count(), 1) << c.line;
    qofChannelRec* r = channelEntry(store, 0);
    EXPECT_EQ(r->channelNumber, c.channel) << c.line;
    EXPECT_EQ(r->program, c.program) << c.line;
    EXPECT_EQ(r->bankMsb, c.bankMsb) << c.line;
    EXPECT_EQ(r->pan, c.pan) << c.line;
    EXPECT_EQ(r->volume, c.volume) << c.line;
    EXPECT_STREQ(r->name.text(), c.name) << c.line;
    EXPECT_EQ(r->channelKind, c.kind) << c.line;
  }
  // A channel field reading 0 skips the line; "channel" is no 3.0 key.
  qof0300 reader;
  qofData store;
  // A word that is no number, like the "x" line, reads as 0 and is skipped too. The surviving line
  // has index 0, so indexes count kept entries and not lines.
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 3.0\nchannel.30\n{\n0 1 0 64 100 40 0 0 x A\nx 1 0\n3 1 0 64 100 40 0 0 x B\n}\n"
                            "channel\n{\n4 1 0 64 100 40 0 0 x C\n}\n"));
  ASSERT_EQ(store.lists[qofData::kChannelEntryList].count(), 1);
  EXPECT_EQ(channelEntry(store, 0)->channelNumber, 2);
  EXPECT_EQ(channelEntry(store, 0)->index, 0);
}

// Part lines give channel, kind and name. The written kind alone does not decide the stored one:
// "1 0" at the head becomes 1 but "3 0" further down becomes 2, and on channel 10 both 1 and 2
// become 3. A part without a name is kept with an empty one.
TEST(qof0300Sections, PartEntries) {
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 3.0\n"
                            "channel.30\n{\n2 1 0 64 100 40 0 0 x Keys\n}\n"
                            "part.30\n{\n1 0 'Conductor'\n1 1 'Piano'\n10 2 'Kit'\n10 1 'Toms'\n3 0 Late\n2 1\n}\n"));
  ASSERT_EQ(store.lists[qofData::kPartEntryList].count(), 6);
  struct Expected {
    const char* name;
    int channel, kind;
  };
  const Expected expected[] = {{"Conductor", 0, 1}, {"Piano", 0, 2}, {"Kit", 9, 3},
                               {"Toms", 9, 3},      {"Late", 2, 2},  {"", 1, 2}};
  for (int i = 0; i < 6; ++i) {
    qofPartRec* part = partEntry(store, i);
    EXPECT_EQ(part->index, i);
    EXPECT_STREQ(part->name.text(), expected[i].name) << i;
    EXPECT_EQ(part->channelNumber, expected[i].channel) << i;
    EXPECT_EQ(part->partKind, expected[i].kind) << i;
  }
  // Part settings keep the names; an unnamed part takes its channel's.
  ASSERT_EQ(countOf(store, qofDataRec197::kKind), 6);
  EXPECT_STREQ(rec<qofDataRec197>(store, 1)->name.text(), "Piano");
  // Part 5 was written as "2 1" with no name. Its channel 2 is the "Keys" line of the channel
  // section, and the name comes from there.
  EXPECT_STREQ(rec<qofDataRec197>(store, 5)->name.text(), "Keys");
  // Drum parts get drum rack slots; without a "drum.30" section no keys.
  EXPECT_EQ(rec<qofDataRec231>(store, 1)->kind, 2);
  // Slots do not follow part indexes: "Toms" is part 3 but has slot 2.
  EXPECT_STREQ(rec<qofDataRec231>(store, 2)->name.text(), "Toms");
  EXPECT_EQ(countOf(store, qofDataRec154::kKind), 0);
}

// Lines sharing their first number form one group, and the group record points at its first line:
// the two lines starting with 2 follow units 0 and 1, so firstUnit is 2. A second field of 0 sets
// the mark, 1 leaves it clear. Bar-line codes out of range, here 9 and -1, fall back to 0, as do
// missing ones, while 6 is still accepted.
TEST(qof0300Sections, FrameEntriesWithMarks) {
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 3.0\nframe.30\n{\n1 0 1920 3 4\n1 1 1920 9 9\n2 1 960 -1 6\n2 1 480\n}\n"));
  ASSERT_EQ(countOf(store, qofDataRec146::kKind), 2);
  EXPECT_EQ(rec<qofDataRec146>(store, 1)->firstUnit, 2);
  ASSERT_EQ(countOf(store, qofDataRec147::kKind), 4);
  const int expected[][4] = {{1, 1920, 3, 4}, {0, 1920, 0, 0}, {0, 960, 0, 6}, {0, 480, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    qofDataRec147* bar = rec<qofDataRec147>(store, i);
    EXPECT_EQ(bar->unitIndex, i);
    EXPECT_EQ(bar->mark, expected[i][0]) << i;
    EXPECT_EQ(bar->value, expected[i][1]) << i;
    EXPECT_EQ(bar->startBarLine, expected[i][2]) << i;
    EXPECT_EQ(bar->endBarLine, expected[i][3]) << i;
  }
}

// A reader whose drum entries can be looked at before the conversion
// deletes them.
class DrumReader30 : public qof0300 {
public:
  // The copy has to come before the call to the base class, which deletes the entries. The base
  // result is handed back so that the read goes on as with the plain reader.
  bool convertDrumMap(qofData& store) override {
    notes.clear();
    for (int i = 0; i < drumEntries.count(); ++i) {
      const qofDrumEntry* e = drumEntries.get(i);
      notes.push_back({e->index, e->note, e->staffPosition, e->type, e->head, e->stem, e->mark});
      // The text is copied into a std::string, so it outlives the entry it came from.
      names.push_back(e->name.text());
    }
    return qof0300::convertDrumMap(store);
  }
  // Columns are index, note, staff position, type, head, stem and mark. The tests compare whole
  // rows, so a change of order here changes their expected values too.
  std::vector<std::vector<int>> notes;
  std::vector<std::string> names;
};

// "drum.30" lines: note, ignored, staff position, type, name; no default
// instruments; a "drum" section is no key of 3.0.
TEST(qof0300Sections, DrumSections) {
  DrumReader30 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 3.0\ndrum\n{\nx 36 y 9 4 Bass\n}\n"
                            "drum.30\n{\n38 x 5 2 'Snare Drum' extra\n42 x 1 1 Hat\n}\n"));
  ASSERT_EQ(reader.notes.size(), 2u);
  // The line gives only 38, 5 and 2; head 3 and stem -1 are filled in by the reader. The last
  // column follows the type: type 2 gives mark 2, while type 1 in the next row gives 0. Words
  // after the name are ignored.
  EXPECT_EQ(reader.notes[0], (std::vector<int>{0, 38, 5, 2, 3, -1, 2}));
  EXPECT_EQ(reader.notes[1], (std::vector<int>{1, 42, 1, 1, 3, -1, 0}));
  EXPECT_EQ(reader.names[0], "Snare Drum");

  // An empty copy is expected for both texts, whether the conversion runs on an empty list or is
  // not reached at all.
  for (const char* text : {"QOMVA 3.0\ndrum.30\n{\n}\n", "QOMVA 3.0\ndrum\n{\nx 36 y 9 4 Bass\n}\n"}) {
    DrumReader30 empty;
    qofData store2;
    ASSERT_TRUE(readTextScore(empty, store2, text));
    EXPECT_TRUE(empty.notes.empty()) << text;
  }
}

TEST(qof0300Sections, ValueKeys) {
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store,
                            "QOMVA 3.0\ntitle 'Two Words'\ncopyright C\ntpqn 480\nkey -2\ndrum-version 7\n"));
  EXPECT_STREQ(store.firstScoreInfo()->title.text(), "Two Words");
  EXPECT_STREQ(store.firstScoreInfo()->rightsNotice.text(), "C");
  EXPECT_EQ(store.firstScoreInfo()->titleStyle, 2);
  EXPECT_EQ(store.firstScoreParams()->ticksPerQuarter, 480);
  EXPECT_EQ(store.firstScoreParams()->key, -2);
  // The flag records only that a drum version was given: the written 7 becomes 1, and without the
  // key the flag stays 0.
  EXPECT_EQ(store.firstScoreParams()->flag, 1);
  qof0300 plain;
  qofData store2;
  ASSERT_TRUE(readTextScore(plain, store2, "QOMVA 3.0\n"));
  EXPECT_EQ(store2.firstScoreParams()->flag, 0);
}

}  // namespace reader30Test
