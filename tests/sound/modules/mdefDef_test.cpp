#include "mdefDef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mdefDefaultProgram.h"
#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefListItem.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefTable.h"
#include "mdefTone.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"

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
  EXPECT_TRUE(values.isSame(definition.instrument(2)));

  // A number outside the list leaves the values as they were.
  for (int number : {-1, 3}) {
    EXPECT_FALSE(definition.instrumentValues(number, values)) << number;
    EXPECT_EQ(values.program, 48);
    EXPECT_EQ(definition.instrument(number), nullptr);
  }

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
  definition.info.ports = -3;
  EXPECT_EQ(definition.portCount(), 0);
  definition.info.ports = 2;
  definition.info.drumOnEveryPort = 1;
  definition.addProgram(1, 0, 0, 0, "Piano 1");
  EXPECT_EQ(definition.portCount(), 2);
  EXPECT_TRUE(definition.drumOnEveryPort());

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
  const struct {
    int kind, program, msb, lsb;
  } others[] = {{1, 16, 0, 0}, {2, 17, 0, 0}, {2, 16, 1, 0}, {2, 16, 0, 1}};
  for (const auto& c : others) {
    mdefProgram other(c.kind, c.program, c.msb, c.lsb, "Room");
    EXPECT_FALSE(a.isSame(&other)) << c.kind << c.program << c.msb << c.lsb;
  }
  mdefProgram copy;
  copy.assign(&b);
  EXPECT_TRUE(copy.isSame(&a));
  EXPECT_STREQ(copy.name.text(), "Other");
}

// The entries the module state reads: lookups answer the first match or
// none, and reset deletes them with everything else.
TEST(mdefDef, StateEntryLookups) {
  mdefDef definition;
  definition.addProgram(1, 5, 1, 2, "Piano 2");
  definition.addProgram(1, 5, 1, 2, "Piano 2 again");
  definition.defaultPrograms.insert(0, new mdefDefaultProgram(7, 2, 16, 0, 0));
  definition.defaultPrograms.insert(1, new mdefDefaultProgram(8, 1, 5, 1, 2));
  definition.defaultPrograms.insert(2, new mdefDefaultProgram(9, 1, 9, 0, 0));
  EXPECT_EQ(definition.findProgram(1, 5, 1, 2), definition.instrument(0));
  EXPECT_EQ(definition.findProgram(2, 5, 1, 2), nullptr);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(1)->id, 8);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(2)->id, 7);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(3), nullptr);
  EXPECT_EQ(definition.findDefaultProgram(9)->program, 9);
  EXPECT_EQ(definition.findDefaultProgram(1), nullptr);

  mdefSegment* segment = new mdefSegment(qoStr("Part"), qoStr("v.part"));
  definition.chSegments.insertAt(0, segment);
  mdefParam* first = segment->append(new mdefParam(qoStr("vol"), qoStr("音量"), qoStr("n"), qoStr("100")));
  segment->append(new mdefParam(qoStr("vol"), qoStr(""), qoStr("n"), qoStr("")));
  EXPECT_EQ(segment->findParam(qoStr("vol")), first);
  EXPECT_EQ(segment->findParam(qoStr("Vol")), nullptr);
  EXPECT_EQ(segment->outForms.append(nullptr), nullptr);

  mdefSegMap map(qoStr("m"));
  map.append(new mdefSegMapPair(qoStr("EFX"), qoStr("fx1")));
  map.append(new mdefSegMapPair(qoStr("EFX"), qoStr("fx2")));
  EXPECT_EQ(map.findPair(qoStr("EFX"))->value, qoStr("fx1"));
  EXPECT_EQ(map.findPair(qoStr("efx")), nullptr);

  mdefVarMsbLsbParamSet pairs(qoStr("p"));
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

  EXPECT_TRUE(definition.reset());
  EXPECT_EQ(definition.chSegments.count(), 0);
  EXPECT_EQ(definition.defaultPrograms.count(), 0);
  EXPECT_EQ(definition.instrumentCount(), 0);
}

// The positions the file writer stores for references, and the entries
// at positions, over every list the definition answers for.
TEST(mdefDef, IndexOfAndGetOverEachList) {
  mdefDef d;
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
  EXPECT_EQ(d.indexOfFileGroup(d.instGroupAt(1)), -1);
  for (int scope : {0, 4, -1}) {
    EXPECT_EQ(d.indexOfSegment(scope, d.segmentAt(mdefDef::kScopeCh, 0)), -1) << scope;
    EXPECT_EQ(d.segmentAt(scope, 0), nullptr) << scope;
    EXPECT_EQ(d.segmentList(scope), nullptr) << scope;
  }
  EXPECT_EQ(d.indexOfSegment(mdefDef::kScopeSys, d.segmentAt(mdefDef::kScopeCh, 0)), -1);

  EXPECT_TRUE(d.reset());
  for (const Probe& probe : probes) EXPECT_EQ(probe.get(0), nullptr) << probe.list;
}
