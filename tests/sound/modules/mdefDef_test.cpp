/*
 * Exercises the module definition as the owner of many lists: lookups by number, field or
 * position, choice lists filled for the user interface, references dropped before an entry goes,
 * and the return to defaults. The tests build a definition on the stack, append heap entries to
 * its lists and then compare the answers, mostly by pointer identity, with the entries they kept.
 * Three helpers work as a set: fillEveryList puts one entry in each list, listCounts makes the
 * counts comparable, and expectFresh checks that a reset definition equals a new one. Pointers
 * kept from a list must not be followed after reset.
 */
#include "mdefDef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefDefaultProgram.h"
#include "mdefExFormat.h"
#include "mdefFixedControl.h"
#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefListItem.h"
#include "mdefOffset.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSysCommand.h"
#include "mdefTable.h"
#include "mdefTone.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "qoChoiceList.h"

// An instrument's number is its position in the program list, counted from 0 across both kinds, so
// the second kind 1 program here has number 2 and not 1.
TEST(mdefDef, InstrumentValuesAndNamesByNumber) {
  mdefDef definition;
  definition.addProgram(1, 0, 0, 0, "Piano 1");
  definition.addProgram(2, 0, 0, 0, "Standard");
  definition.addProgram(1, 48, 8, 1, "Strings");
  ASSERT_EQ(definition.instrumentCount(), 3);

  mdefProgram values;
  ASSERT_TRUE(definition.instrumentValues(2, values));
  EXPECT_EQ(values.kind, 1);
  EXPECT_EQ(values.program, 48);
  EXPECT_EQ(values.bankMsb, 8);
  EXPECT_EQ(values.bankLsb, 1);
  // The values are a copy in the caller's object, and isSame compares kind, program, MSB and LSB
  // with the entry in the list.
  EXPECT_TRUE(values.isSame(definition.instrument(2)));

  // A number outside the list leaves the values as they were.
  for (int number : {-1, 3}) {
    EXPECT_FALSE(definition.instrumentValues(number, values)) << number;
    EXPECT_EQ(values.program, 48);
    EXPECT_EQ(definition.instrument(number), nullptr);
  }

  // The name is given only when the program at that number also has the asked kind. Number 0 is of
  // kind 1, so (2, 0) answers an empty text, just as number 7 past the end does; neither is an
  // error.
  const struct {
    int kind, number;
    const char* name;
  } names[] = {{1, 0, "Piano 1"}, {2, 1, "Standard"}, {2, 0, ""}, {1, 1, ""}, {1, 7, ""}};
  for (const auto& c : names) {
    EXPECT_STREQ(definition.instrumentName(c.kind, c.number).text(), c.name) << c.kind << "," << c.number;
  }
}

TEST(mdefDef, PortsDrumFlagAndReset) {
  mdefDef definition;
  EXPECT_EQ(definition.portCount(), 1);
  EXPECT_FALSE(definition.drumOnEveryPort());
  // A negative stored port count is answered as 0, so a caller can use portCount as a loop bound
  // or a size without its own check.
  definition.info.ports = -3;
  EXPECT_EQ(definition.portCount(), 0);
  definition.info.ports = 2;
  definition.info.drumOnEveryPort = 1;
  definition.addProgram(1, 0, 0, 0, "Piano 1");
  EXPECT_EQ(definition.portCount(), 2);
  EXPECT_TRUE(definition.drumOnEveryPort());

  // Reset covers the information as well as the lists: the two ports set above fall back to 1, and
  // the name and label become the texts of a new module instead of empty ones.
  EXPECT_TRUE(definition.reset());
  EXPECT_EQ(definition.instrumentCount(), 0);
  EXPECT_EQ(definition.portCount(), 1);
  EXPECT_STREQ(definition.info.name.text(), "新規 MIDI 音源");
  EXPECT_STREQ(definition.info.label.text(), "NewMIDI");
}

TEST(mdefProgram, EqualityIgnoresTheName) {
  mdefProgram a(2, 16, 0, 0, "Room");
  mdefProgram b(2, 16, 0, 0, "Other");
  EXPECT_TRUE(a.isSame(&b));
  // Each row differs from a in exactly one number while the name below stays "Room", so an
  // equality that skipped one field, or went by the name, would fail on a row that identifies it.
  const struct {
    int kind, program, msb, lsb;
  } others[] = {{1, 16, 0, 0}, {2, 17, 0, 0}, {2, 16, 1, 0}, {2, 16, 0, 1}};
  for (const auto& c : others) {
    mdefProgram other(c.kind, c.program, c.msb, c.lsb, "Room");
    EXPECT_FALSE(a.isSame(&other)) << c.kind << c.program << c.msb << c.lsb;
  }
  mdefProgram copy;
  // Unlike isSame, assign takes the name along: the copy equals a by its numbers but is called
  // "Other" after b.
  copy.assign(&b);
  EXPECT_TRUE(copy.isSame(&a));
  EXPECT_STREQ(copy.name.text(), "Other");
}

// The entries the module state reads: lookups answer the first match or
// none, and reset deletes them with everything else.
TEST(mdefDef, StateEntryLookups) {
  mdefDef definition;
  // These two programs agree in all four numbers and differ only by name, so the lookup below has
  // two candidates and must answer the one at position 0.
  definition.addProgram(1, 5, 1, 2, "Piano 2");
  definition.addProgram(1, 5, 1, 2, "Piano 2 again");
  // The first argument is the id and the second the mode. Modes run 2, 1, 1 through the list, so
  // mode 1 answers id 8, the earlier of two, and mode 2 answers id 7.
  definition.defaultPrograms.insert(0, new mdefDefaultProgram(7, 2, 16, 0, 0));
  definition.defaultPrograms.insert(1, new mdefDefaultProgram(8, 1, 5, 1, 2));
  definition.defaultPrograms.insert(2, new mdefDefaultProgram(9, 1, 9, 0, 0));
  EXPECT_EQ(definition.findProgram(1, 5, 1, 2), definition.instrument(0));
  EXPECT_EQ(definition.findProgram(2, 5, 1, 2), nullptr);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(1)->id, 8);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(2)->id, 7);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(3), nullptr);
  EXPECT_EQ(definition.findDefaultProgram(9)->program, 9);
  // 1 is a mode in this list but no entry's id, so a lookup that compared the wrong field would
  // find something here.
  EXPECT_EQ(definition.findDefaultProgram(1), nullptr);

  mdefSegment* segment = new mdefSegment(qoStr("Part"), qoStr("v.part"));
  definition.chSegments.insertAt(0, segment);
  // append hands back the entry it was given, which lets the test keep the pointer. The second
  // parameter repeats the key "vol", and the lookups show that the first one wins and that case
  // matters.
  mdefParam* first = segment->append(new mdefParam(qoStr("vol"), qoStr("音量"), qoStr("n"), qoStr("100")));
  segment->append(new mdefParam(qoStr("vol"), qoStr(""), qoStr("n"), qoStr("")));
  EXPECT_EQ(segment->findParam(qoStr("vol")), first);
  EXPECT_EQ(segment->findParam(qoStr("Vol")), nullptr);
  // Appending no form answers null instead of an entry, so a caller that chains on the result has
  // to check it first.
  EXPECT_EQ(segment->outForms.append(nullptr), nullptr);

  mdefSegMap map(qoStr("m"));
  map.append(new mdefSegMapPair(qoStr("EFX"), qoStr("fx1")));
  map.append(new mdefSegMapPair(qoStr("EFX"), qoStr("fx2")));
  EXPECT_EQ(map.findPair(qoStr("EFX"))->value, qoStr("fx1"));
  EXPECT_EQ(map.findPair(qoStr("efx")), nullptr);

  mdefVarMsbLsbParamSet pairs(qoStr("p"));
  // Both types carry MSB 2 and LSB 44, so the first is found, and the swapped pair (44, 2) finds
  // none: the order of the arguments matters.
  pairs.append(new mdefVarMsbLsbType(1, qoStr("A"), 2, 44));
  pairs.append(new mdefVarMsbLsbType(2, qoStr("B"), 2, 44));
  EXPECT_EQ(pairs.findByMsbLsb(2, 44)->name, qoStr("A"));
  EXPECT_EQ(pairs.findByMsbLsb(44, 2), nullptr);
  mdefVarNoParamSet numbers(qoStr("n"));
  numbers.append(new mdefVarNoType(3, qoStr("C")))->items.append(new mdefListItem(qoStr("fx"), qoStr("01"), qoStr(""), qoStr("5")));
  EXPECT_EQ(numbers.findByNumber(3)->items.count(), 1);
  EXPECT_EQ(numbers.findByNumber(4), nullptr);

  definition.programs.get(0)->keys.append(new mdefKey(36, "BD", "Kick"));
  definition.programs.get(0)->keys.append(new mdefKey(36, "BD2", "Kick 2"));
  EXPECT_EQ(definition.programs.get(0)->keys.findByNumber(36)->name, qoStr("Kick"));
  EXPECT_EQ(definition.programs.get(0)->keys.findByNumber(35), nullptr);

  // From here on the pointers taken above, such as segment and first, refer to deleted entries;
  // only counts are read after this.
  EXPECT_TRUE(definition.reset());
  EXPECT_EQ(definition.chSegments.count(), 0);
  EXPECT_EQ(definition.defaultPrograms.count(), 0);
  EXPECT_EQ(definition.instrumentCount(), 0);
}

// The positions the file writer stores for references, and the entries
// at positions, over every list the definition answers for.
TEST(mdefDef, IndexOfAndGetOverEachList) {
  mdefDef d;
  // Entries travel as void pointers so that lists of unrelated types fit in one table. The three
  // functions of a probe must cast to the same type and address the same list, otherwise the
  // positions checked below mean nothing.
  struct Probe {
    std::string list;
    std::function<void*()> add;
    std::function<int(void*)> indexOf;
    std::function<void*(int)> get;
  };
  mdefGroup foreignGroup;
  const std::vector<Probe> probes = {
      {"groups", [&] { return (void*)d.instGroups.appendNew(1, "", ""); },
       [&](void* e) { return d.indexOfInstGroup((mdefGroup*)e); }, [&](int i) { return (void*)d.instGroupAt(i); }},
      {"categories", [&] { return (void*)d.fileGroups.appendNew(1, "", ""); },
       [&](void* e) { return d.indexOfFileGroup((mdefGroup*)e); },
       [&](int i) { return (void*)d.fileGroupAt(i); }},
      {"tones", [&] { return (void*)d.tones.append(new mdefTone()); },
       [&](void* e) { return d.indexOfTone((mdefTone*)e); }, [&](int i) { return (void*)d.toneAt(i); }},
      {"tables", [&] { return (void*)d.tables.appendNew(""); },
       [&](void* e) { return d.indexOfTable((mdefTable*)e); }, [&](int i) { return (void*)d.tableAt(i); }},
      {"sys segments", [&] { return (void*)d.sysSegments.append(new mdefSegment()); },
       [&](void* e) { return d.indexOfSegment(mdefDef::kScopeSys, (mdefSegment*)e); },
       [&](int i) { return (void*)d.segmentAt(mdefDef::kScopeSys, i); }},
      {"ch segments", [&] { return (void*)d.chSegments.append(new mdefSegment()); },
       [&](void* e) { return d.indexOfSegment(mdefDef::kScopeCh, (mdefSegment*)e); },
       [&](int i) { return (void*)d.segmentAt(mdefDef::kScopeCh, i); }},
      {"note segments", [&] { return (void*)d.noteSegments.append(new mdefSegment()); },
       [&](void* e) { return d.indexOfSegment(mdefDef::kScopeNote, (mdefSegment*)e); },
       [&](int i) { return (void*)d.segmentAt(mdefDef::kScopeNote, i); }},
      {"msb/lsb sets", [&] { return (void*)d.bankLists.append(new mdefVarMsbLsbParamSet()); },
       [&](void* e) { return d.indexOfBankList((mdefVarMsbLsbParamSet*)e); },
       [&](int i) { return (void*)d.bankListAt(i); }},
      {"number sets", [&] { return (void*)d.programLists.append(new mdefVarNoParamSet()); },
       [&](void* e) { return d.indexOfProgramList((mdefVarNoParamSet*)e); },
       [&](int i) { return (void*)d.programListAt(i); }},
  };
  // Every list gets three entries, so a lookup that reads the wrong list
  // finds a wrong position or none.
  std::vector<std::vector<void*>> added(probes.size());
  // Lists at even positions get 1 + 2 + 1 = 4 entries and those at odd positions 2 + 3 + 2 = 7.
  // Neighbouring lists therefore differ in length, and a get that reads the neighbour is noticed.
  for (int round = 0; round < 3; ++round)
    for (size_t p = 0; p < probes.size(); ++p)
      for (int k = 0; k <= (int)p % 2 + round % 2; ++k) added[p].push_back(probes[p].add());
  for (size_t p = 0; p < probes.size(); ++p) {
    SCOPED_TRACE(probes[p].list);
    const std::vector<void*>& entries = added[p];
    for (int i = 0; i < (int)entries.size(); ++i) {
      EXPECT_EQ(probes[p].indexOf(entries[i]), i);
      EXPECT_EQ(probes[p].get(i), entries[i]);
    }
    EXPECT_EQ(probes[p].indexOf(nullptr), -1);
    EXPECT_EQ(probes[p].get(-1), nullptr);
    EXPECT_EQ(probes[p].get((int)entries.size()), nullptr);
    // An entry of another list is not this list's.
    EXPECT_EQ(probes[p].indexOf(added[(p + 2) % probes.size()][0]), -1);
  }
  EXPECT_EQ(d.indexOfInstGroup(&foreignGroup), -1);
  // A group in the category list is not in the group list.
  EXPECT_EQ(d.indexOfInstGroup(d.fileGroupAt(0)), -1);
  // Both group lists hold entries at this point, so the -1 answers concern a real group of the
  // other list and not a null pointer.
  EXPECT_EQ(d.indexOfFileGroup(d.instGroupAt(1)), -1);
  // Scopes 1 to 3 select the system, channel and note lists. 0 and 4 lie just outside that range,
  // and there even a segment that is in the definition has no position.
  for (int scope : {0, 4, -1}) {
    EXPECT_EQ(d.indexOfSegment(scope, d.segmentAt(mdefDef::kScopeCh, 0)), -1) << scope;
    EXPECT_EQ(d.segmentAt(scope, 0), nullptr) << scope;
    EXPECT_EQ(d.segmentList(scope), nullptr) << scope;
  }
  EXPECT_EQ(d.indexOfSegment(mdefDef::kScopeSys, d.segmentAt(mdefDef::kScopeCh, 0)), -1);

  EXPECT_TRUE(d.reset());
  // Only position 0 is asked after the reset, since the pointers in added no longer refer to live
  // entries.
  for (const Probe& probe : probes) EXPECT_EQ(probe.get(0), nullptr) << probe.list;
}

namespace {

// The count of every list the definition holds, by name, so one
// comparison shows a list that reset passes over.
std::vector<std::string> listCounts(const mdefDef& d) {
  // The table is written by hand. A list added to mdefDef has to be entered here and in
  // fillEveryList, otherwise neither the fresh nor the reset check notices entries left in it.
  const struct {
    const char* name;
    int count;
  } lists[] = {{"exFormats", d.exFormats.count()},       {"tones", d.tones.count()},
               {"instGroups", d.instGroups.count()},     {"fileGroups", d.fileGroups.count()},
               {"programs", d.programs.count()},         {"tables", d.tables.count()},
               {"offsetTables", d.offsetTables.count()}, {"sysSegments", d.sysSegments.count()},
               {"chSegments", d.chSegments.count()},     {"noteSegments", d.noteSegments.count()},
               {"segMaps", d.segMaps.count()},           {"bankLists", d.bankLists.count()},
               {"programLists", d.programLists.count()}, {"chStrip", d.chStrip.count()},
               {"sysPages", d.sysPages.count()},         {"chPages", d.chPages.count()},
               {"sysCommands", d.sysCommands.count()},   {"chCommands", d.chCommands.count()},
               {"commandLists", d.commandLists.count()}, {"virtualInsts", d.virtualInsts.count()},
               {"virtualPercs", d.virtualPercs.count()}, {"selectorCommands", d.selectorCommands.count()},
               {"defaultPrograms", d.defaultPrograms.count()}};
  std::vector<std::string> out;
  for (const auto& list : lists) out.push_back(std::string(list.name) + "=" + std::to_string(list.count));
  return out;
}

std::vector<std::string> emptyLists() {
  std::vector<std::string> out = listCounts(mdefDef());
  // Only the names are taken from a new definition; the counts are replaced, so "tones=1" would
  // become "tones=0". A new definition that already held an entry would thus fail instead of being
  // compared with itself.
  for (std::string& entry : out) entry = entry.substr(0, entry.find('=')) + "=0";
  return out;
}

void expectFresh(const mdefDef& d) {
  EXPECT_STREQ(d.info.name.text(), "新規 MIDI 音源");
  EXPECT_STREQ(d.info.label.text(), "NewMIDI");
  EXPECT_STREQ(d.info.fileTitle.text(), "");
  EXPECT_STREQ(d.info.memo.text(), "");
  EXPECT_EQ(d.info.versionMajor, 1);
  EXPECT_EQ(d.info.versionMinor, 0);
  EXPECT_EQ(d.info.numberA, 16);
  EXPECT_EQ(d.info.numberB, 31);
  EXPECT_EQ(d.info.ports, 1);
  EXPECT_EQ(d.info.noteOffMode, 1);
  EXPECT_EQ(d.info.temperOutMode, 1);
  EXPECT_EQ(d.info.vendor.flag, 1);
  EXPECT_STREQ(d.info.vendor.texts[0].text(), "");
  const unsigned char flags[] = {d.info.drumOnEveryPort, d.info.useTone,        d.info.useBank,
                                 d.info.useProgramPage,  d.info.useGroup2,      d.info.useChannelPage,
                                 d.info.useInstPreview,  d.info.useInstKeys,    d.info.useChannelExtendFx};
  // The bound has to match the nine flags listed above. The index in the message counts from 0 in
  // that order, so "flag 2" is useBank.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(flags[i], 0) << "flag " << i;
  EXPECT_EQ(listCounts(d), emptyLists());
  // The scratch tone is a plain member outside the lists, so the counts say nothing about it and
  // its fields need their own check.
  EXPECT_EQ(d.scratchTone.kind, 0);
  EXPECT_STREQ(d.scratchTone.name.text(), "");
  EXPECT_STREQ(d.scratchTone.id.text(), "");
  EXPECT_STREQ(d.scratchTone.shortName.text(), "");
}

// One entry in every list, the information and the scratch tone changed.
void fillEveryList(mdefDef& d) {
  // The values set here differ from the defaults expectFresh looks for, for example 8 ports
  // against 1 and a vendor flag of 0 against 1. A value equal to its default would hide a field
  // that reset passes over.
  d.info.name = "Full";
  d.info.label = "F";
  d.info.fileTitle = "full";
  d.info.memo = "memo";
  d.info.versionMajor = 3;
  d.info.versionMinor = 4;
  d.info.numberA = 1;
  d.info.numberB = 2;
  d.info.ports = 8;
  d.info.noteOffMode = 2;
  d.info.temperOutMode = 2;
  d.info.vendor.texts[0] = "vendor";
  d.info.vendor.flag = 0;
  d.info.useTone = d.info.useBank = d.info.useChannelExtendFx = 1;
  d.exFormats.append(new mdefExFormat());
  mdefTone* tone = d.tones.append(new mdefTone(1, "t", "T", "Tone"));
  d.instGroups.appendNew(1, "g", "Group");
  d.fileGroups.appendNew(2, "f", "File group");
  // The program refers to the tone in the tone list. Together with the knob and the channel page
  // below, this makes reset run over entries that point into other lists.
  d.addProgram(1, 0, 0, 0, "Piano")->tone = tone;
  mdefTable* table = d.tables.appendNew("table");
  d.offsetTables.appendNew("ofs", 0, 3, "00", "01");
  mdefSegment* sys = d.sysSegments.append(new mdefSegment("System", "sys"));
  mdefParam* param = sys->append(new mdefParam("p", "P", "n", "0"));
  d.chSegments.append(mdefSegment::newVirtualPart());
  d.noteSegments.append(new mdefSegment("Note", "note"));
  d.segMaps.append(new mdefSegMap("map"));
  d.bankLists.append(new mdefVarMsbLsbParamSet("banks"));
  d.programLists.append(new mdefVarNoParamSet("programs"));
  d.chStrip.appendNew("column", 40, new mdefChannelBinding());
  d.scratchTone.kind = 2;
  d.scratchTone.name = "scratch";
  d.scratchTone.id = "s";
  mdefFixedControl* page = new mdefFixedControl(1, nullptr, 0, "page");
  // One cell refers to a segment, a parameter and a table that three other containers hold, so the
  // page has to leave them alone when it goes.
  page->layout.appendNew("knob", nullptr,
                         new mdefValueBinding(1, sys, param, nullptr, "", "0", "127", "", "", table));
  d.sysPages.append(page);
  d.chPages.append(new mdefFixedControl(2, tone, 1, "ch page"));
  d.sysCommands.append(new mdefSysCommand());
  d.chCommands.append(new mdefChCommand());
  d.commandLists.append(new mdefSetupBlock(1, "reset", "text"));
  d.virtualInsts.append(new mdefVInst(1, 1, 0, 0, 0));
  d.virtualPercs.append(new mdefVPerc(129, 2, 0, 0, 0, 36));
  d.selectorCommands.append(new mdefChCommand());
  d.defaultPrograms.append(new mdefDefaultProgram(7, 2, 16, 0, 0));
}

}  // namespace

// A new definition, and one that reset or clear emptied after every list
// held an entry, has the defaults of a new module and no entry anywhere.
TEST(mdefDef, FreshResetAndClearedDefinitionsHoldTheDefaults) {
  mdefDef fresh;
  expectFresh(fresh);
  for (bool useClear : {false, true}) {
    SCOPED_TRACE(useClear ? "clear" : "reset");
    mdefDef d;
    fillEveryList(d);
    // Guards the test itself: an entry such as "tones=1" must end in 1 before the emptying, since
    // a list that was never filled would pass the zero check for nothing.
    for (const std::string& entry : listCounts(d)) EXPECT_EQ(entry.back(), '1') << entry;
    // Both calls must lead to the same state, so each gets its own filled definition and goes
    // through the same check.
    EXPECT_TRUE(useClear ? d.clear() : d.reset());
    expectFresh(d);
    // Usable again after the reset.
    fillEveryList(d);
    EXPECT_EQ(d.info.name, "Full");
  }
}

// The caller's list is emptied first and owns nothing: the segments stay
// the definition's.
TEST(mdefDef, ListSegmentsByScope) {
  mdefDef d;
  mdefSegment* sys = d.sysSegments.append(new mdefSegment("System", "sys"));
  mdefSegment* ch = d.chSegments.append(new mdefSegment("Channel", "ch"));
  mdefSegment* part = d.chSegments.append(mdefSegment::newVirtualPart());
  ASSERT_NE(part, nullptr);
  mdefSegment* note = d.noteSegments.append(new mdefSegment("Note", "note"));
  mdefSegment stranger;

  const struct {
    int scope;
    std::vector<mdefSegment*> expected;
  } cases[] = {{1, {sys}}, {2, {ch, part}}, {3, {note}}, {0, {}}, {4, {}}, {-1, {}}};
  for (const auto& c : cases) {
    qoPtrList<mdefSegment*> out;
    // The stranger must be gone in every case, including the unknown scopes 0, 4 and -1. Those
    // still answer true and leave the list empty, so a caller cannot tell them from a scope
    // without segments.
    out.append(&stranger);
    EXPECT_TRUE(d.listSegments(out, c.scope));
    std::vector<mdefSegment*> got;
    for (int i = 0; i < out.count(); ++i) got.push_back(out.get(i));
    EXPECT_EQ(got, c.expected) << c.scope;
  }
  // The channel list holds the virtual part by its name, with its
  // parameters.
  qoPtrList<mdefSegment*> channel;
  d.listSegments(channel, mdefDef::kScopeCh);
  ASSERT_EQ(channel.count(), 2);
  EXPECT_STREQ(channel.get(1)->name.text(), "v.part");
  EXPECT_GT(channel.get(1)->count(), 0);
  // Listing copies pointers only: the definition still holds both channel segments after its list
  // was read out twice.
  EXPECT_EQ(d.chSegments.count(), 2);
}

namespace {

// A plain copy of one choice. Its equality lets whole lists be compared in one expectation, and
// the stream operator below makes a failed comparison print labels and values instead of bytes.
struct Choice {
  std::string label, value;
  int selected;
  bool operator==(const Choice& o) const { return label == o.label && value == o.value && selected == o.selected; }
};

std::ostream& operator<<(std::ostream& os, const Choice& c) {
  return os << "{" << c.label << "," << c.value << "," << c.selected << "}";
}

std::vector<Choice> choicesOf(const qoChoiceList& list) {
  std::vector<Choice> out;
  for (int i = 0; i < list.count(); ++i) {
    const qoChoice* c = list.entries.get(i);
    // The texts are copied into strings, so a result stays valid when the same choice list is
    // emptied and filled again.
    out.push_back({c->label.text(), c->value.text(), c->selected});
  }
  return out;
}

}  // namespace

// One empty entry valued "0", never selected, then each table valued by
// its position + 1; only the current table is selected. The caller's list
// is emptied first.
TEST(mdefDef, TableChoices) {
  mdefDef d;
  qoChoiceList choices;
  // The leftover is marked as selected, so a fill that failed to empty the list would show both an
  // extra entry and a wrong selection.
  choices.add("old", "9", 1);
  mdefTable stranger;
  // With no current table the leading entry is still not selected, so the caller has to treat a
  // list without a selection as no table.
  EXPECT_TRUE(d.fillTableChoices(choices, nullptr));
  EXPECT_EQ(choicesOf(choices), (std::vector<Choice>{{"", "0", 0}}));
  EXPECT_TRUE(d.fillOffsetTableChoices(choices, nullptr));
  EXPECT_EQ(choicesOf(choices), (std::vector<Choice>{{"", "0", 0}}));

  mdefTable* a = d.tables.appendNew("A");
  mdefTable* b = d.tables.appendNew("B");
  // A table without a name has the same label as the leading entry; only its value, "3" against
  // "0", tells them apart.
  mdefTable* c = d.tables.appendNew("");
  // The leading entry takes index 0, so a table's index equals its value: b is at position 1 in
  // the list and appears at index 2 with the value "2". A table of no list selects nothing.
  const struct {
    const mdefTable* current;
    int selectedIndex;  // -1: none
  } cases[] = {{nullptr, -1}, {a, 1}, {b, 2}, {c, 3}, {&stranger, -1}};
  for (const auto& t : cases) {
    ASSERT_TRUE(d.fillTableChoices(choices, t.current));
    std::vector<Choice> expected = {{"", "0", 0}, {"A", "1", 0}, {"B", "2", 0}, {"", "3", 0}};
    if (t.selectedIndex >= 0) expected[t.selectedIndex].selected = 1;
    EXPECT_EQ(choicesOf(choices), expected) << t.selectedIndex;
  }

  mdefOffset* x = d.offsetTables.appendNew("X", 0, 1, "0", "1");
  mdefOffset* y = d.offsetTables.appendNew("Y", 0, 1, "0", "1");
  mdefOffset foreign;
  // Offset tables follow the same numbering from their own list: y, at position 1, gets the value
  // "2" although three ordinary tables exist.
  ASSERT_TRUE(d.fillOffsetTableChoices(choices, y));
  EXPECT_EQ(choicesOf(choices), (std::vector<Choice>{{"", "0", 0}, {"X", "1", 0}, {"Y", "2", 1}}));
  ASSERT_TRUE(d.fillOffsetTableChoices(choices, x));
  EXPECT_EQ(choicesOf(choices), (std::vector<Choice>{{"", "0", 0}, {"X", "1", 1}, {"Y", "2", 0}}));
  ASSERT_TRUE(d.fillOffsetTableChoices(choices, &foreign));
  EXPECT_EQ(choicesOf(choices), (std::vector<Choice>{{"", "0", 0}, {"X", "1", 0}, {"Y", "2", 0}}));
}

TEST(mdefDef, ControlTypeChoices) {
  mdefDef d;
  qoChoiceList choices;
  choices.add("old", "9", 1);
  EXPECT_TRUE(d.fillControlTypeChoices(choices));
  // The comparison is exact, and the second and third labels are in half-width katakana, so
  // changing them to full width fails here. None of the three is selected, because the call is
  // given no current type.
  EXPECT_EQ(choicesOf(choices),
            (std::vector<Choice>{{"つまみ", "1", 0}, {"ﾌｪｰﾀﾞ", "2", 0}, {"ｽｲｯﾁ", "3", 0}}));
}

// A segment or parameter about to go: every value control on the system
// and the channel pages drops what refers to it, and only that; the
// variable pages' selector drops it too.
TEST(mdefDef, ForgetSegmentAndParamOverBothPageLists) {
  mdefDef d;
  mdefSegment* s1 = d.sysSegments.append(new mdefSegment("S1", "s1"));
  mdefSegment* s2 = d.chSegments.append(new mdefSegment("S2", "s2"));
  mdefParam* p1 = s1->append(new mdefParam("p1", "", "n", ""));
  mdefParam* p2 = s2->append(new mdefParam("p2", "", "n", ""));
  mdefParam* p3 = s2->append(new mdefParam("p3", "", "n", ""));
  mdefTable* table = d.tables.appendNew("t");
  // The bindings differ by segment and parameter alone and share one table, which later shows that
  // forgetting a segment leaves the table reference in place.
  auto binding = [&](mdefSegment* s, mdefParam* p) {
    return new mdefValueBinding(1, s, p, nullptr, "", "0", "127", "", "", table);
  };

  mdefFixedControl* sysPage = new mdefFixedControl(1, nullptr, 0, "sys");
  mdefValueBinding* sysOn1 = binding(s1, p1);
  mdefValueBinding* sysOn2 = binding(s2, p2);
  sysPage->layout.appendNew("a", nullptr, sysOn1);
  sysPage->layout.appendNew("b", nullptr, sysOn2);
  // A cell without a binding, like the channel binding on the next page, has nothing to forget;
  // the walk over the cells must get past both and still reach the rest.
  sysPage->layout.appendNew("none", nullptr, nullptr);
  d.sysPages.append(sysPage);

  mdefFixedControl* chPage = new mdefFixedControl(2, nullptr, 0, "ch");
  mdefValueBinding* chOn1 = binding(s1, p1);
  mdefValueBinding* chOn3 = binding(s2, p3);
  chPage->layout.appendNew("c", nullptr, chOn1);
  chPage->layout.appendNew("d", nullptr, chOn3);
  chPage->layout.appendNew("column", nullptr, new mdefChannelBinding());
  d.chPages.append(chPage);
  mdefVarMsbLsbControl* varPage = new mdefVarMsbLsbControl(2, nullptr, 0, "var", nullptr, nullptr);
  mdefValueBinding* varOn1 = binding(s1, p1);
  varPage->layout.appendNew("e", nullptr, varOn1);
  // A variable page refers to a segment and parameter of its own besides those in its cells, so
  // clearing the cells alone would leave this pair pointing at an entry about to go.
  varPage->selectSegment = s1;
  varPage->selectParam = p1;
  d.chPages.append(varPage);

  // A parameter: only the controls on it lose it, their segments stay.
  EXPECT_TRUE(d.forgetParam(p2));
  EXPECT_EQ(sysOn2->segment, s2);
  EXPECT_EQ(sysOn2->param, nullptr);
  EXPECT_EQ(chOn3->param, p3);
  EXPECT_EQ(sysOn1->param, p1);

  // A segment: its controls lose segment and parameter on both lists.
  EXPECT_TRUE(d.forgetSegment(s1));
  for (mdefValueBinding* gone : {sysOn1, chOn1, varOn1}) {
    EXPECT_EQ(gone->segment, nullptr);
    EXPECT_EQ(gone->param, nullptr);
    EXPECT_EQ(gone->table, table);
  }
  EXPECT_EQ(varPage->selectSegment, nullptr);
  EXPECT_EQ(varPage->selectParam, nullptr);
  EXPECT_EQ(chOn3->segment, s2);
  EXPECT_EQ(chOn3->param, p3);
  EXPECT_EQ(sysOn2->segment, s2);

  // None and entries nobody refers to change nothing.
  mdefSegment stranger;
  mdefParam lone;
  // Several bindings hold null by now, the same value as this argument. The call still answers
  // true, and the bindings that refer to something else keep it.
  EXPECT_TRUE(d.forgetSegment(nullptr));
  EXPECT_TRUE(d.forgetParam(nullptr));
  EXPECT_TRUE(d.forgetSegment(&stranger));
  EXPECT_TRUE(d.forgetParam(&lone));
  EXPECT_EQ(chOn3->segment, s2);
  EXPECT_EQ(chOn3->param, p3);
}
