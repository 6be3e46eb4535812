#include <gtest/gtest.h>

#include <string>

#include "qof0600TestFile.h"
#include "qof0700TestFile.h"
#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofImportTestEnv.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofRackSlotRec.h"
#include "qofVstRec.h"

// Format 7.0: the completing steps that link the tables' records by their
// numbers and make the store's channel settings, rack slots and entries,
// drum maps and part settings of them.

namespace complete70Test {

bool readAll70(qofData& store, const std::string& tables) {
  qof0700 reader;
  return readScore70(reader, store, score70(tables));
}

template <class Record>
Record* recordOf(qofData& store, int kind, int i) {
  return static_cast<Record*>(store.list(kind)->at(i));
}

qofPartRec60* part(qofData& store, int i) {
  return static_cast<qofPartRec60*>(store.lists[qofData::kPartList].at(i));
}

qofArtMidiRec* artMidi(qofData& store, int i) {
  return static_cast<qofArtMidiRec*>(store.lists[qofData::kArtMidiList].at(i));
}

qofDataRec198* entry(qofData& store, int i) { return recordOf<qofDataRec198>(store, 198, i); }
qofDataRec154* drumMap(qofData& store, int i) { return recordOf<qofDataRec154>(store, 154, i); }
qofDataRec197* partSettings(qofData& store, int i) { return recordOf<qofDataRec197>(store, 197, i); }
int countOf(qofData& store, int kind) { return store.list(kind)->count(); }

const std::string kConductorRow = row70({"0", "-1", "condactor", "Conductor", "condactor", "space", "0", "0", "0", "0"});

// A normal part with its own articulation 5 and further articulations 6
// and 7; a second normal part with articulation 8 alone.
TEST(qof0700Complete, OwnAndFurtherArticulations) {
  qofData store;
  ASSERT_TRUE(readAll70(store, table70("part", kConductorRow +
                                                   row70({"1", "5", "inst", "Piano", "line5", "toon", "2", "4", "3", "7"}) +
                                                   row70({"2", "8", "inst", "Flute", "line5", "heon", "0", "4", "3", "0"})) +
                                   table70("art", row70({"5", "-1", "Piano", "own"}) + row70({"6", "5", "Tpizz", "arco2"}) +
                                                      row70({"7", "5", "pizz", "x"}) + row70({"8", "-1", "Flute", "fl"}))));
  const qofPartRec60* piano = part(store, 1);
  ASSERT_NE(piano->art, nullptr);
  EXPECT_EQ(piano->art->artNumber, 5);
  ASSERT_EQ(piano->furtherArts.count(), 2);
  EXPECT_EQ(piano->furtherArts.get(0)->artNumber, 6);
  EXPECT_EQ(piano->furtherArts.get(1)->artNumber, 7);

  ASSERT_EQ(countOf(store, 231), 2);
  const qofDataRec231* slot = recordOf<qofDataRec231>(store, 231, 0);
  EXPECT_EQ(slot->number, 0);
  EXPECT_EQ(slot->kind, 1);
  EXPECT_STREQ(slot->name.text(), "Piano");

  // Each normal part: the instrument entry and eight sub-entries.
  ASSERT_EQ(countOf(store, 198), 18);
  const qofDataRec198* instrument = entry(store, 0);
  EXPECT_EQ(instrument->role, 1);
  EXPECT_STREQ(instrument->name.text(), "Piano");
  EXPECT_STREQ(instrument->secondText.text(), "own");
  EXPECT_EQ(instrument->assignmentNumber, 0);
  // Setup bytes 13 to 15 (the dynamics' velocities and curve) are set;
  // the five sound values are left at 0 for the articulation's value.
  const unsigned char setup[17] = {48, 0, 1, 49, 0, 50, 0, 1, 51, 0, 3, 3, 64, 127, 0, 0, 60};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(instrument->setup[i], setup[i]) << i;
  for (int v = 0; v < 5; ++v) EXPECT_EQ(instrument->soundValues[v], 0) << v;
  EXPECT_EQ(instrument->namedSettingNumber, -1);
  // A "T" name gives its rest; any other name leaves the entry unnamed.
  EXPECT_STREQ(entry(store, 1)->name.text(), "pizz");
  EXPECT_STREQ(entry(store, 1)->secondText.text(), "arco2");
  EXPECT_STREQ(entry(store, 2)->name.text(), "");
  EXPECT_STREQ(entry(store, 2)->secondText.text(), "x");
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(entry(store, 1 + k)->role, 2);
    EXPECT_EQ(entry(store, 1 + k)->secondCode, k);
    EXPECT_EQ(entry(store, 1 + k)->assignmentNumber, 0);
    if (k >= 2) { EXPECT_STREQ(entry(store, 1 + k)->secondText.text(), ""); }
  }
  EXPECT_EQ(entry(store, 9)->role, 1);
  EXPECT_EQ(entry(store, 9)->assignmentNumber, 1);

  // The link number is the instrument entry's index; the conductor keeps
  // its articulation number; clefs come from the part table.
  ASSERT_EQ(countOf(store, 197), 3);
  const qofDataRec197* conductor = partSettings(store, 0);
  EXPECT_EQ(conductor->partKind, 1);
  EXPECT_EQ(conductor->sourceNumber, -1);
  EXPECT_EQ(conductor->assignmentNumber, -1);
  EXPECT_EQ(conductor->staffKind, 0);
  const qofDataRec197* first = partSettings(store, 1);
  EXPECT_EQ(first->partIndex, 1);
  EXPECT_STREQ(first->name.text(), "Piano");
  EXPECT_EQ(first->partKind, 2);
  EXPECT_EQ(first->sourceNumber, 0);
  EXPECT_EQ(first->assignmentNumber, 0);
  EXPECT_EQ(first->clefCode, 1);
  EXPECT_EQ(first->clefPos, 2);
  EXPECT_EQ(first->instrumentRef[0], 7);
  const qofDataRec197* second = partSettings(store, 2);
  EXPECT_EQ(second->sourceNumber, 9);
  EXPECT_EQ(second->assignmentNumber, 1);
  EXPECT_EQ(second->clefCode, 2);
}

// Further articulations past the eighth have no sub-entry.
TEST(qof0700Complete, EightSubEntriesOnly) {
  std::string arts = row70({"1", "-1", "Violin", ""});
  for (int i = 0; i < 10; ++i) {
    std::string number = std::to_string(10 + i);
    std::string name = "T" + std::to_string(i);
    arts += row70({number.c_str(), "1", name.c_str(), ""});
  }
  qofData store;
  ASSERT_TRUE(readAll70(store, table70("part", kConductorRow + row70({"1", "1", "inst", "Violin"})) +
                                   table70("art", arts)));
  EXPECT_EQ(part(store, 1)->furtherArts.count(), 10);
  ASSERT_EQ(countOf(store, 198), 9);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(entry(store, 1 + k)->secondCode, k);
    EXPECT_EQ(std::string(entry(store, 1 + k)->name.text()), std::to_string(k));
  }
}

// A drum part's keys in order: one entry of kind 3 and one drum-map
// record each; the mark comes from the key's articulation name.
TEST(qof0700Complete, DrumKeysWithTheirDrumMaps) {
  qofData store;
  ASSERT_TRUE(readAll70(
      store, table70("part", kConductorRow + row70({"1", "10", "drum", "Kit", "line1", "perc", "0", "4", "3", "0"})) +
                 table70("art", row70({"10", "-1", "Kit", "kit"}) + row70({"11", "-1", "Saccent", "Snare"}) +
                                    row70({"12", "-1", "Sopen", "HiHat"}) + row70({"13", "-1", "sopen", "Ride"})) +
                 table70("part.drum", row70({"0", "1", "11", "normal", "r", "5"}) +
                                          row70({"1", "1", "12", "mute", "n", "7"}) +
                                          row70({"2", "1", "13", "normal.st", "r", "-2"}))));
  ASSERT_EQ(countOf(store, 231), 1);
  EXPECT_EQ(recordOf<qofDataRec231>(store, 231, 0)->kind, 2);
  ASSERT_EQ(countOf(store, 198), 4);
  EXPECT_EQ(entry(store, 0)->role, 1);
  EXPECT_STREQ(entry(store, 0)->name.text(), "Kit");
  ASSERT_EQ(countOf(store, 154), 3);
  const struct {
    const char* name;
    int head;
    int stem;
    int row;
    int mark;
  } keys[] = {{"Snare", 2, 1, 5, 1}, {"HiHat", 3, -1, 7, 2}, {"Ride", 4, 1, -2, 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const qofDataRec198* e = entry(store, 1 + k);
    EXPECT_EQ(e->role, 3);
    EXPECT_EQ(e->secondCode, k);
    EXPECT_EQ(e->assignmentNumber, 0);
    EXPECT_STREQ(e->name.text(), keys[k].name);
    const qofDataRec154* map = drumMap(store, k);
    EXPECT_EQ(map->number, k);
    EXPECT_EQ(map->secondNumber, e->number);
    EXPECT_EQ(map->code1, k);
    EXPECT_EQ(map->code2, keys[k].head);
    EXPECT_EQ(map->code3, keys[k].stem);
    EXPECT_EQ(map->value, keys[k].row);
    EXPECT_EQ(map->articulation, keys[k].mark);
  }
  EXPECT_EQ(partSettings(store, 1)->partKind, 3);
  EXPECT_EQ(partSettings(store, 1)->sourceNumber, 0);
  EXPECT_EQ(partSettings(store, 1)->clefCode, 4);
}

// A further articulation of a drum key's articulation adds a copy of that
// key, bound to it, at the end of the key list; the copy then belongs to
// the key's part like any key.
TEST(qof0700Complete, FurtherArticulationCopiesItsDrumKey) {
  qofData store;
  ASSERT_TRUE(readAll70(store, table70("part", kConductorRow + row70({"1", "10", "drum", "Kit"})) +
                                   table70("art", row70({"10", "-1", "Kit", ""}) + row70({"11", "-1", "Snare", "Snare"}) +
                                                      row70({"12", "11", "Sopen", "Snare open"})) +
                                   table70("part.drum", row70({"4", "1", "11", "mute", "r", "5"}))));
  ASSERT_EQ(store.lists[qofData::kPartDrumList].count(), 2);
  const qofPartDrumRec* copy = static_cast<qofPartDrumRec*>(store.lists[qofData::kPartDrumList].at(1));
  // Numbered by its place in the list, not after the key it copies.
  EXPECT_EQ(copy->keyNumber, 1);
  EXPECT_EQ(copy->partIndex, 1);
  EXPECT_EQ(copy->headKind, 3);
  EXPECT_EQ(copy->soundNumber, 5);
  ASSERT_NE(copy->art, nullptr);
  EXPECT_EQ(copy->art->artNumber, 12);
  ASSERT_EQ(part(store, 1)->drumKeys.count(), 2);
  EXPECT_EQ(part(store, 1)->drumKeys.get(1), copy);
  // No part has articulation 11, so 12 is nobody's further articulation.
  EXPECT_EQ(part(store, 1)->furtherArts.count(), 0);
  ASSERT_EQ(countOf(store, 198), 3);
  EXPECT_STREQ(entry(store, 2)->name.text(), "Snare open");
  EXPECT_EQ(entry(store, 2)->secondCode, 1);
  ASSERT_EQ(countOf(store, 154), 2);
  EXPECT_EQ(drumMap(store, 1)->articulation, 2);
  EXPECT_EQ(drumMap(store, 1)->code1, 0);
  EXPECT_EQ(drumMap(store, 1)->code2, 3);
}

// Copies are numbered by the list's length as each is appended, in the
// order they were made; the keys the file numbered keep their numbers, and
// a key with no further articulation gets no copy.
TEST(qof0700Complete, DrumKeyCopiesAreNumberedByTheirPlaceInTheList) {
  qofData store;
  ASSERT_TRUE(readAll70(store, table70("part", kConductorRow + row70({"1", "10", "drum", "Kit"})) +
                                   table70("art", row70({"10", "-1", "Kit", ""}) + row70({"11", "-1", "Snare", "Snare"}) +
                                                      row70({"13", "-1", "Hat", "Hat"}) +
                                                      row70({"14", "13", "Hopen", "Hat open"}) +
                                                      row70({"12", "11", "Sopen", "Snare open"}) +
                                                      row70({"15", "-1", "Tom", "Tom"})) +
                                   table70("part.drum", row70({"40", "1", "11", "normal", "n", "38"}) +
                                                            row70({"90", "1", "13", "normal", "n", "42"}) +
                                                            row70({"90", "1", "15", "normal", "n", "45"}))));
  const qoDataRecordList& keys = store.lists[qofData::kPartDrumList];
  ASSERT_EQ(keys.count(), 5);
  struct Expected {
    int number, sound, art;
  } expected[] = {{40, 38, 11}, {90, 42, 13}, {90, 45, 15}, {3, 42, 14}, {4, 38, 12}};
  for (int i = 0; i < 5; ++i) {
    const qofPartDrumRec* key = static_cast<qofPartDrumRec*>(keys.at(i));
    EXPECT_EQ(key->keyNumber, expected[i].number) << i;
    EXPECT_EQ(key->soundNumber, expected[i].sound) << i;
    ASSERT_NE(key->art, nullptr) << i;
    EXPECT_EQ(key->art->artNumber, expected[i].art) << i;
    EXPECT_EQ(part(store, 1)->drumKeys.get(i), key) << i;
  }
}

// MIDI articulations get channel settings until the first one whose port
// the file lacks; rack entries take an articulation's value and its
// channel's mode and parameters.
TEST(qof0700Complete, MidiArticulations) {
  ImportMessages messages;
  TestModuleDefinitions definitions;
  definitions.add("A", "Display A", 16);
  qofData store;
  ASSERT_TRUE(readAll70(
      store, table70("part", kConductorRow + row70({"1", "5", "inst", "Bass"})) +
                 table70("art", row70({"5", "-1", "Bass", ""}) + row70({"6", "5", "Tslap", ""}) +
                                    row70({"7", "5", "Tpick", ""})) +
                 table70("midi.port", row70({"1", "A", "dev"})) +
                 table70("midi.ch", row70({"1", "3", "ch3", "0", "drum"})) +
                 table70("midi.ch.prm", row70({"1", "3", "vol", "100"}) + row70({"1", "3", "pg", "12"}) +
                                            row70({"1", "4", "vol", "50"})) +
                 table70("art.midi", row70({"5", "1", "3", "70"}) + row70({"6", "7", "2", ""}) +
                                         row70({"7", "1", "4", ""}))));
  ASSERT_EQ(countOf(store, 155), 1);
  const qofDataRec155* settings = recordOf<qofDataRec155>(store, 155, 0);
  EXPECT_EQ(settings->number, 0);
  EXPECT_STREQ(settings->name.text(), "A");
  EXPECT_EQ(settings->portNumber, 0);
  EXPECT_EQ(settings->channelNumber, 3);
  EXPECT_EQ(artMidi(store, 0)->settingsIndex, 0);
  EXPECT_EQ(artMidi(store, 1)->settingsIndex, -1);
  EXPECT_EQ(artMidi(store, 2)->settingsIndex, -1);

  const qofDataRec198* instrument = entry(store, 0);
  EXPECT_EQ(instrument->namedSettingNumber, 0);
  EXPECT_EQ(instrument->soundValues[3], 1);
  EXPECT_EQ(instrument->soundValues[4], 70);
  EXPECT_EQ(instrument->value3, 2);
  EXPECT_EQ(instrument->volume, 100);
  EXPECT_EQ(instrument->program, 12);
  // Port 7 has no channel record: the entry keeps the value only.
  const qofDataRec198* slap = entry(store, 1);
  EXPECT_STREQ(slap->name.text(), "slap");
  EXPECT_EQ(slap->namedSettingNumber, -1);
  EXPECT_EQ(slap->soundValues[3], 0);
  EXPECT_EQ(slap->soundValues[4], 60);
  EXPECT_EQ(slap->value3, 0);
  EXPECT_EQ(slap->volume, 127);
  // Channel 4 of port 1 has parameters but no channel record.
  EXPECT_EQ(entry(store, 2)->volume, 127);
}

// Channel parameters join their channels by port and channel numbers.
TEST(qof0700Complete, ChannelParametersJoinTheirChannels) {
  qofData store;
  ASSERT_TRUE(readAll70(store, table70("local.ch", row70({"2", "L", "0", "inst"}) + row70({"3", "M", "0", "inst"})) +
                                   table70("local.ch.prm", row70({"2", "vol", "1"}) + row70({"3", "vol", "2"}) +
                                                               row70({"2", "pan", "3"})) +
                                   table70("audio.ch", row70({"1", "0", "A", "0", "midi"})) +
                                   table70("audio.ch.prm", row70({"1", "0", "vol", "9"}) + row70({"0", "1", "vol", "8"})) +
                                   table70("midi.ch", row70({"1", "0", "C", "0", "inst"})) +
                                   table70("midi.ch.prm", row70({"1", "0", "vol", "7"}) + row70({"0", "1", "pan", "6"}))));
  const qofLocalChRec* local = static_cast<qofLocalChRec*>(store.lists[qofData::kLocalChannelList].at(0));
  ASSERT_EQ(local->params.count(), 2);
  EXPECT_STREQ(local->params.get(0)->key.text(), "vol");
  EXPECT_STREQ(local->params.get(1)->key.text(), "pan");
  const qofAudioChRec* audio = static_cast<qofAudioChRec*>(store.lists[qofData::kAudioChannelList].at(0));
  ASSERT_EQ(audio->params.count(), 1);
  EXPECT_STREQ(audio->params.get(0)->value.text(), "9");
  const qofMidiChRec* midi = static_cast<qofMidiChRec*>(store.lists[qofData::kMidiChannelList].at(0));
  ASSERT_EQ(midi->params.count(), 1);
  EXPECT_STREQ(midi->params.get(0)->value.text(), "7");
}

// Damaged rows of several tables in one file: each is refused, skipped or
// defaulted, and everything else is read and completed.
TEST(qof0700Complete, DamagedRowsAsOneTable) {
  qofData store;
  ASSERT_TRUE(readAll70(
      store,
      table70("vst.bank.data", row70({"1", "0", "2000000000", "abcdef"}) + row70({"1", "0", "3", "abcdef"})) +
          table70("symbol", row70({"0", "1", "1", "0", "0", "0.0", "arp"}) + row70({"1", "1", "1", "0", "0", "0.0", "rest"})) +
          table70("symbol.prm", row70({"-1", "len", "8"}) + row70({"2", "len", "8"}) + row70({"0", "len", "0"}) +
                                    row70({"1", "dot", "1"})) +
          table70("part", kConductorRow + row70({"1", "-7", "inst", "Lost"}) + row70({"2", "20", "drum", "Kit"})) +
          table70("art", row70({"20", "-1", "Kit", ""}) + row70({"21", "-5", "Orphan", ""}) +
                             row70({"22", "-1", "Snare", "Snare"})) +
          table70("part.drum", row70({"0", "-1", "22", "normal", "r", "5"}) + row70({"1", "2", "20", "normal", "r", "6"})) +
          table70("midi.ch.prm", row70({"-3", "-1", "vol", "1"})) + table70("art.midi", row70({"20", "-1", "-1", "5"}))));
  // The bank piece that claims more than it holds is refused.
  ASSERT_EQ(store.lists[qofData::kVstBankDataList].count(), 1);
  EXPECT_EQ(static_cast<qofVstBankDataRec*>(store.lists[qofData::kVstBankDataList].at(0))->length, 3);
  // Parameters for item -1 and one past the last are skipped; the arp's
  // length 0 gives step 0.
  ASSERT_EQ(countOf(store, qofDataRec148::kKind), 2);
  qofDataRec148* arp = recordOf<qofDataRec148>(store, 148, 0);
  EXPECT_EQ(streamBytes(arp->data2), byteString({0, 1, 0, 0}));
  EXPECT_EQ(arp->properties.count(), 1);
  EXPECT_EQ(streamBytes(recordOf<qofDataRec148>(store, 148, 1)->data2), byteString({0, 0, 1, 1}));
  // The key of part -1 stays in the list and reaches no part.
  EXPECT_EQ(store.lists[qofData::kPartDrumList].count(), 2);
  EXPECT_EQ(part(store, 0)->drumKeys.count(), 0);
  EXPECT_EQ(part(store, 1)->drumKeys.count(), 0);
  ASSERT_EQ(part(store, 2)->drumKeys.count(), 1);
  EXPECT_EQ(countOf(store, 154), 1);
  EXPECT_EQ(drumMap(store, 0)->value, 6);
  // Articulation -7 names nothing: the part's instrument entry keeps its
  // defaults; the MIDI articulation on port -1 gets no channel settings.
  EXPECT_EQ(part(store, 1)->art, nullptr);
  EXPECT_EQ(countOf(store, 155), 0);
  EXPECT_EQ(artMidi(store, 0)->settingsIndex, -1);
  EXPECT_EQ(countOf(store, 197), 3);
  EXPECT_EQ(partSettings(store, 1)->sourceNumber, 0);
  EXPECT_EQ(partSettings(store, 2)->sourceNumber, 9);
}

}  // namespace complete70Test
