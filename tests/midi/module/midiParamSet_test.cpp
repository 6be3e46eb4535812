/*
 * Checks how parameter values are built from a definition and how they reach the MIDI output. A
 * segment's parameters become value arrays grouped in a set, and a list of sets exports to and
 * imports from records matched by set and array name. Once a definition is filled and a port
 * added, the port's channel has its note sets and controller table ready; the table converts
 * between shown and stored values and sends through the fake port. The last test counts notes by
 * pitch class and contrasts that with the note meter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "midiCtrlSlot.h"
#include "midiCtrlTable.h"
#include "midiModuleChannel.h"
#include "midiModuleTestDef.h"
#include "midiNoteMeter.h"
#include "midiNoteSetList.h"
#include "midiParamRecordList.h"
#include "midiParamSet.h"
#include "midiParamSetList.h"
#include "midiParamValues.h"
#include "midiPitchClassCount.h"

namespace midiParamSetTest {

using namespace midiModuleTestDef;

// The value type gives the count and its kind; the initial value text
// every value.
TEST(midiParamValues, CountAndInitialFromTheItem) {
  struct Case {
    const char* valueType;
    const char* initial;
    int count;
    int kind;
    int value;
  };
  // The number after the star is the count, 1 without one, and 0 is accepted. Letter n gives kind
  // 1 at any count, while t gives kind 2 as an array and 0 alone. In the initial text, h: reads
  // hex, and ml: joins two 7-bit bytes, high one first: 0x40 * 128 + 0 = 8192. Empty text means 0.
  const Case cases[] = {
      {"n*16", "5", 16, 1, 5}, {"t*4", "", 4, 2, 0},       {"n", "h:7F", 1, 1, 127},
      {"t", "ml:40 00", 1, 0, 8192}, {"x*3", "-2", 3, 0, -2}, {"n*0", "1", 0, 1, 1},
  };
  for (const Case& c : cases) {
    mdefParam item(qoStr("p"), qoStr("P"), qoStr(c.valueType), qoStr(c.initial));
    midiParamValues values(&item);
    EXPECT_EQ(values.count, c.count) << c.valueType;
    EXPECT_EQ(values.countKind, c.kind) << c.valueType;
    EXPECT_EQ(values.defaultValue(), c.value) << c.valueType;
    for (int i = 0; i < values.count; ++i) EXPECT_EQ(values.get(i), c.value) << c.valueType << " " << i;
    EXPECT_TRUE(values.isExport());
    EXPECT_EQ(values.name(), qoStr("p"));
    EXPECT_EQ(values.label(), qoStr("P"));
  }
}

TEST(midiParamValues, IndexesOutsideAndOffsets) {
  mdefParam item(qoStr("p"), qoStr(""), qoStr("n*3"), qoStr("1"));
  midiParamValues values(&item);
  EXPECT_FALSE(values.set(3, 9));
  EXPECT_FALSE(values.set(-1, 9));
  EXPECT_EQ(values.get(3), 0);
  // The base is added on storing and taken off on reading: 10 + 64 = 74, then 74 - 64 = 10. An
  // index outside the array gives a plain 0, not 0 - 64.
  EXPECT_TRUE(values.setOffset(2, 10, 64));
  EXPECT_EQ(values.get(2), 74);
  EXPECT_EQ(values.getOffset(2, 64), 10);
  EXPECT_EQ(values.getOffset(5, 64), 0);
  EXPECT_TRUE(values.resetToDefault());
  EXPECT_EQ(values.get(2), 1);

  // The caller owns the clone. Its values are its own, so the later set(0, 50) does not reach it,
  // but it points to the same definition item.
  std::unique_ptr<midiParamValues> copy(values.clone());
  ASSERT_NE(copy, nullptr);
  values.set(0, 50);
  EXPECT_EQ(copy->get(0), 1);
  EXPECT_EQ(copy->count, 3);
  EXPECT_EQ(copy->item, &item);

  // Without an item the array is empty and nameless, and a reset reports false because there is
  // nothing to take a default from.
  midiParamValues none(nullptr);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.name(), qoStr(""));
  EXPECT_FALSE(none.resetToDefault());
}

// A segment of three parameters, one of them variable.
struct ChannelSets {
  mdefSegment tone{qoStr("Tone"), qoStr("tone")};
  mdefSegment env{qoStr("Envelope"), qoStr("env")};
  qoPtrList<mdefSegment*> segments;
  // Declared last so that it is destroyed first, while the segments its sets refer to still exist.
  midiParamSetList list;
  ChannelSets() {
    tone.append(new mdefParam(qoStr("cutoff"), qoStr(""), qoStr("n"), qoStr("64")));
    tone.append(new mdefParam(qoStr("table"), qoStr(""), qoStr("n*4"), qoStr("2")))->variable = 1;
    env.append(new mdefParam(qoStr("attack"), qoStr(""), qoStr("n*2"), qoStr("10")));
    segments.append(&tone).append(&env);
    // Sets follow the order of the segments, so index 0 is tone and index 1 is env; the tests rely
    // on this.
    list.build(segments, nullptr, 0, 0);
  }
};

// Variable arrays stay out of the saved values until switched on; a
// longer record writes only the indexes the array has, and records of
// unknown sets or arrays are skipped.
TEST(midiParamSetList, ExportAndImportByName) {
  ChannelSets sets;
  ASSERT_EQ(sets.list.count(), 2);
  EXPECT_EQ(sets.list.findByName(qoStr("env")), sets.list.at(1));
  EXPECT_EQ(sets.list.findByEntry(&sets.tone), sets.list.at(0));
  EXPECT_EQ(sets.list.findByEntry(nullptr), nullptr);

  midiParamRecordList records;
  // This blank record must be gone after the export: exportValues replaces the list's contents
  // instead of adding to them. The second export below therefore gives 3 records, not 5.
  records.addNew();
  ASSERT_TRUE(sets.list.exportValues(records));
  std::vector<std::string> names;
  for (int i = 0; i < records.count(); ++i)
    names.push_back(std::string(records.at(i)->groupName.text()) + "/" + records.at(i)->entryName.text());
  EXPECT_EQ(names, (std::vector<std::string>{"tone/cutoff", "env/attack"}));
  EXPECT_EQ(records.at(1)->count, 2);
  EXPECT_EQ(records.at(1)->values[1], 10);

  midiParamValues* table = sets.list.at(0)->findArrayByName(qoStr("table"));
  ASSERT_NE(table, nullptr);
  table->setExport(true);
  sets.list.exportValues(records);
  EXPECT_EQ(records.count(), 3);

  midiParamRecordList incoming;
  // Five values, 100 to 104, meet an array of two: only 100 and 101 are taken and the count stays
  // 2. The import still returns true although the lfo record finds no set.
  midiParamRecord* longer = incoming.addNew();
  longer->groupName = qoStr("env");
  longer->entryName = qoStr("attack");
  longer->allocValues(5);
  for (int i = 0; i < 5; ++i) longer->values[i] = 100 + i;
  midiParamRecord* unknown = incoming.addNew();
  unknown->groupName = qoStr("lfo");
  unknown->entryName = qoStr("attack");
  unknown->allocValues(1);
  unknown->values[0] = 7;
  EXPECT_TRUE(sets.list.importValues(incoming));
  midiParamValues* attack = sets.list.at(1)->findArrayByName(qoStr("attack"));
  EXPECT_EQ(attack->count, 2);
  EXPECT_EQ(attack->get(0), 100);
  EXPECT_EQ(attack->get(1), 101);
}

TEST(midiParamSet, ArraysFollowTheSegment) {
  ChannelSets sets;
  midiParamSet* tone = sets.list.at(0);
  EXPECT_EQ(tone->name(), qoStr("tone"));
  ASSERT_EQ(tone->arrays.count(), 2);
  EXPECT_EQ(tone->findArrayByItem(sets.tone.params.get(1)), tone->arrayAt(1));
  EXPECT_EQ(tone->indexOfArray(tone->arrayAt(1)), 1);
  EXPECT_EQ(tone->arrayAt(2), nullptr);
  tone->arrayAt(0)->set(0, 1);
  tone->resetAll();
  EXPECT_EQ(tone->arrayAt(0)->get(0), 64);
  // Removing index 0 moves the remaining array down to it, so index 1 no longer exists and the
  // second removal fails.
  EXPECT_TRUE(tone->removeArray(0));
  EXPECT_FALSE(tone->removeArray(1));
  EXPECT_EQ(tone->indexOfArray(nullptr), -1);
  // Switching the entry rebuilds the arrays from the new segment: the one left over from tone
  // gives way to the single one of env.
  tone->setEntry(&sets.env);
  EXPECT_EQ(tone->name(), qoStr("env"));
  EXPECT_EQ(tone->arrays.count(), 1);
}

// Two note segments make 256 note sets: notes 0-127 of the first, then of
// the second, each with its messages bound to its note.
TEST(midiNoteSetList, TwoNoteEntriesGive256Sets) {
  FakePort fake;
  midiModule module;
  mdefSegment* pitch = new mdefSegment(qoStr("Pitch"), qoStr("pitch"));
  mdefSegment* level = new mdefSegment(qoStr("Level"), qoStr("level"));
  addControlled(pitch, "coarse", "n", "64", 30);
  addControlled(level, "level", "n", "100", 31);
  module.definition.noteSegments.insertAt(0, pitch);
  module.definition.noteSegments.insertAt(1, level);
  // The segments go into the definition first, because the channel's note sets are already built
  // when addPort returns; no separate build call follows.
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  const midiNoteSetList& notes = port->channelAt(0)->noteSets;
  ASSERT_EQ(notes.count(), 256);
  EXPECT_EQ(notes.at(0)->entry, pitch);
  EXPECT_EQ(notes.at(127)->note, 127);
  EXPECT_EQ(notes.at(128)->entry, level);
  EXPECT_EQ(notes.at(128)->note, 0);
  EXPECT_EQ(notes.at(255)->note, 127);
  // A set's index is segment index * 128 + note, here 1 * 128 + 60 = 188.
  EXPECT_EQ(notes.find(level, 60), notes.at(188));
  EXPECT_EQ(notes.findByName(qoStr("pitch"), 5), notes.at(5));
  EXPECT_EQ(notes.find(nullptr, 5), nullptr);
  EXPECT_EQ(port->channelAt(0)->noteValues(level, 60, level->params.get(0))->get(0), 100);
  EXPECT_EQ(notes.at(5)->messages.count(), 1);
  EXPECT_EQ(notes.at(5)->messages.findByName(qoStr("coarse")), notes.at(5)->messages.messageAt(0));
}

// The standard controllers: bound ones read and clamp their shown value,
// stored with the display offset; numbers outside 1..56 and unbound slots
// read 0 and send nothing.
TEST(midiCtrlTable, ShownValuesOffsetsAndLimits) {
  // Declared before the module so that the fake port outlives the binding to it.
  FakePort fake;
  midiModule module;
  fillDefinition(module.definition);
  midiModulePort* port = module.addPort();
  ASSERT_NE(port, nullptr);
  port->setPortName(qoStr("Fake MIDI 1"));
  midiCtrlTable& table = port->channelAt(0)->ctrlTable;
  EXPECT_TRUE(table.hasProgram());
  EXPECT_TRUE(table.hasBank());

  // Pan: centred on 64, shown -64..63.
  EXPECT_EQ(table.get(10), 0);
  EXPECT_EQ(table.getRaw(10), 64);
  EXPECT_EQ(table.slotAt(10)->centre(), 0);
  EXPECT_EQ(table.slotAt(10)->offset(), 64);
  // Shown values are clamped first and then stored with the offset: -100 becomes -64, stored as
  // -64 + 64 = 0. Raw values go the other way: 100 - 64 shows as 36.
  EXPECT_TRUE(table.set(10, -100));
  EXPECT_EQ(table.get(10), -64);
  EXPECT_EQ(table.getRaw(10), 0);
  EXPECT_TRUE(table.setRaw(10, 100));
  EXPECT_EQ(table.get(10), 36);
  EXPECT_TRUE(table.set(11, 300));
  EXPECT_EQ(table.get(11), 127);

  fake.forget();
  // The offset is applied before sending, so 20 goes out as 84. Table numbers are not MIDI
  // controller numbers: entry 10 happens to send controller 10, but entry 11 sends controller 7.
  // The final send(11) transmits the stored 127, not the 5 sent just before.
  EXPECT_TRUE(table.setAndSend(10, 20));
  EXPECT_TRUE(table.sendValue(11, 5));
  EXPECT_EQ(table.get(11), 127);  // sendValue leaves the stored value
  EXPECT_TRUE(table.send(11));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 10, 84}, {0xB0, 7, 5}, {0xB0, 7, 127}}));
  EXPECT_EQ(table.slotAt(11)->messageLength(), 3);

  fake.forget();
  // 0, 57 and -1 have no slot at all; 4 and 56 are in range, but the definition binds no command
  // to them. Both cases must behave alike.
  for (int n : {0, 57, -1, 4, 56}) {
    EXPECT_FALSE(table.isBound(n)) << n;
    EXPECT_EQ(table.get(n), 0) << n;
    EXPECT_FALSE(table.set(n, 1)) << n;
    EXPECT_FALSE(table.setAndSend(n, 1)) << n;
    EXPECT_FALSE(table.sendValue(n, 1)) << n;
  }
  EXPECT_EQ(table.slotAt(0), nullptr);
  EXPECT_EQ(table.slotAt(57), nullptr);
  EXPECT_NE(table.slotAt(56), nullptr);
  EXPECT_TRUE(fake.sent().empty());
  // After release even a slot that was bound is gone, so pointers taken from slotAt must not be
  // kept across it.
  table.release();
  EXPECT_EQ(table.slotAt(10), nullptr);
  EXPECT_FALSE(table.hasProgram());
}

// The meter's counters never go below 0; the pitch classes' do.
TEST(midiPitchClassCount, CountsGoBelowZero) {
  midiPitchClassCount classes;
  // Note 61 is class 61 % 12 = 1. Storage order differs from class order, with class 0 at index 5,
  // so countOf is the way to read by class.
  EXPECT_TRUE(classes.noteOff(61));
  EXPECT_EQ(classes.countOf(1), -1);
  EXPECT_EQ(classes.counts[0], -1);  // C sharp is stored first
  EXPECT_EQ(classes.total, -1);
  EXPECT_TRUE(classes.noteOn(60));
  EXPECT_TRUE(classes.noteOn(72));
  EXPECT_EQ(classes.countOf(0), 2);
  EXPECT_EQ(classes.counts[5], 2);
  // The total is a signed sum: -1 from the stray note-off plus two note-ons gives 1. Notes outside
  // 0..127 are refused and leave it unchanged.
  EXPECT_EQ(classes.total, 1);
  EXPECT_FALSE(classes.noteOn(128));
  EXPECT_FALSE(classes.noteOff(-1));
  EXPECT_EQ(classes.total, 1);
  classes.reset();
  EXPECT_EQ(classes.countOf(0), 0);

  midiNoteMeter meter;
  EXPECT_TRUE(meter.noteOff(61));
  EXPECT_EQ(meter.keys[61], 0);
  EXPECT_EQ(meter.held, 0);
}

}  // namespace midiParamSetTest
