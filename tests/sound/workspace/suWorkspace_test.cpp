/*
 * Checks that a rack and its workstation are saved as an exact block of bytes and read back from
 * it, older block and record versions included. Helpers spell out sections of a block, and the
 * tests compare them with what the writer makes or feed them to the reader and look at the result
 * code and the rack. A block runs in a fixed order: block version, modules, groups, name, then the
 * flag and workstation part where its version has them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qoByteBuffer.h"
#include "../rack/suTestModuleFolder.h"
#include "qoMemReader.h"
#include "suObjWriter.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"
#include "suVqsInst.h"
#include "suWsWriter.h"
#include "suWsTestBlock.h"
#include "suWsTestBytes.h"

namespace {

using Bytes = suWsTestBytes;

// Module section without modules and an empty group list, then the name.
std::string modulesAndName(const std::string& name) {
  // The first four bytes are the module section, its count in the last two; tests that store
  // modules of their own cut them off with substr(4). The group list, a version and a 16-bit
  // count, and the name with its leading byte follow.
  return Bytes().u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).text(name).s;
}

// Three empty effect sets, as many as the version has: the send and master
// sets store 8 positions from version 9 on, 7 before.
std::string emptyFxSets(int version) {
  // The first set is five bytes in every version: a zero, the count 3 and a zero per position.
  // Version 9 gives 5 + 10 + 10 = 25 bytes, version 8 gives 5 + 9 + 9 = 23, and version 5, which
  // lacks the middle set, 5 + 9 = 14.
  Bytes b;
  const int chain = version >= 9 ? 8 : 7;
  b.u8(0).u8(3).u8(0).u8(0).u8(0);
  if (version >= 6) b.u8(0).u8(chain).raw(std::string(chain, '\0'));
  b.u8(0).u8(chain).raw(std::string(chain, '\0'));
  return b.s;
}

// An effect the catalogue does not know, at stored position 2 of a set of
// n positions.
std::string unknownFxSet(int n) {
  // An occupied entry begins with its position and an empty one is a single zero, so n - 1 zeros
  // after this entry complete the set.
  return Bytes().u8(0).u8(n).u8(2).u8(1).u16(999).u16(0).text("nobody").text("none").text("").u8(0)
      .raw(std::string(n - 1, '\0')).s;
}

// The workstation's tone set-up as the object codec writes it.
std::string toneSetup(const suWs& ws) {
  // These bytes come from suObjWriter itself, so a test using them proves where the tone set-up
  // lies in the record, not how it is laid out inside.
  qoByteBuffer out;
  suObjWriter writer;
  writer.writeSweep(&out, ws.sweep);
  writer.writePerfMode(&out, ws.perfMode);
  writer.writePerfItemList(&out, ws.perfItems, nullptr);
  return std::string((const char*)out.data, out.size);
}

// The first effect set alone, empty: what a version-0 workstation part
// starts with.
std::string emptyFirstFxSet() {
  return Bytes().u8(0).u8(3).u8(0).u8(0).u8(0).s;
}

// A workstation part of version 1 holding a record of the version.
std::string workstationPart(int version, double level = 0.5, double attenuation = -0.25) {
  // Part version, record version, effect sets and tone flag 0. Version 4 adds a byte and 13
  // doubles, 105 bytes in all; versions 8 and up end with the two master doubles.
  Bytes b;
  b.u8(1).u8(version).raw(emptyFxSets(version)).u8(0);
  if (version == 4) {
    b.u8(0);
    for (int i = 0; i < 13; ++i) b.dbl(440.0);
  }
  if (version >= 8) b.dbl(level).dbl(attenuation);
  return b.s;
}

// A part record (version 0: no ambience) whose effect set holds a unit of
// no known type, for the old slot and group steps.
std::string partWithUnknownUnit() {
  suVqsInst part;
  qoByteBuffer params;
  // Real parameters of an untouched part let the read get as far as the effect. The record stops
  // after it, since a read that refuses the effect needs nothing more.
  suWsWriter().writePartParams(params, part);
  return Bytes().u8(0).text("p").raw(std::string((const char*)params.data, params.size)).raw(unknownFxSet(3)).s;
}

// Old blocks hold this between the name, or the flag of version 2, and the workstation part. The
// reader consumes it without adding a module to the rack.
std::string legacyModule() {
  return Bytes().u8(0).u8(0).u8(0).text("old label").u8(1).s;
}


TEST(suWorkspace, RackWithoutModulesWritesTheCurrentBlock) {
  suRack rack;
  rack.name = "Studio";
  rack.workstation.levelFactor = 0.5;
  rack.workstation.setMasterVolume(-0.25);
  rack.workstation.clearAuxEffects();  // the defaults a rack starts with
  std::string expected =
      Bytes().u8(3).raw(modulesAndName("Studio")).u8(1).raw(workstationPart(9)).s;
  EXPECT_EQ(written(rack), expected);
  // Asked for, the tone set-up follows tone flag 2.
  rack.workstation.sweep.semitones = 2;
  // Spelled out because workstationPart fixes the tone flag at 0. The set-up lies between the flag
  // and the two master doubles.
  std::string withTones = Bytes()
                              .u8(3)
                              .raw(modulesAndName("Studio"))
                              .u8(1)
                              .u8(1)
                              .u8(9)
                              .raw(emptyFxSets(9))
                              .u8(2)
                              .raw(toneSetup(rack.workstation))
                              .dbl(0.5)
                              .dbl(-0.25)
                              .s;
  EXPECT_EQ(written(rack, true), withTones);
}

TEST(suWorkspace, SavedLoadedAndSavedAgainGivesTheSameBytes) {
  suRack rack;
  rack.name = std::string(300, 'n').c_str();
  rack.workstation.levelFactor = 0.75;
  rack.workstation.setMasterVolume(-0.5);
  std::string first = written(rack);
  suRack again;
  ASSERT_EQ(readInto(first, again), 0);
  // The cut to 255 happens while writing: had the first save held all 300 characters, the second,
  // made from 255, could not equal it.
  EXPECT_EQ(again.name.length(), 255);
  EXPECT_EQ(again.workstation.levelFactor, 0.75);
  EXPECT_EQ(again.workstation.masterVolume(), -0.5);
  EXPECT_EQ(written(again), first);
}

TEST(suWorkspace, OlderBlocksReadWhatTheyHold) {
  struct Case {
    const char* name;
    std::string bytes;
    bool workstationRead;
  } cases[] = {
      {"version 0 ends after the name", Bytes().u8(0).raw(modulesAndName("Old")).s, false},
      {"version 1", Bytes().u8(1).raw(modulesAndName("Old")).raw(legacyModule()).raw(workstationPart(8)).s,
       true},
      {"version 2, flag 0", Bytes().u8(2).raw(modulesAndName("Old")).u8(0).s, false},
      {"version 2, flag 1",
       Bytes().u8(2).raw(modulesAndName("Old")).u8(1).raw(legacyModule()).raw(workstationPart(8)).s, true},
      {"version 3, flag 0", Bytes().u8(3).raw(modulesAndName("Old")).u8(0).s, false},
  };
  for (const Case& c : cases) {
    suRack rack;
    // The level 2.0 and the module "gone" are marks. A block without a workstation part must leave
    // 2.0 alone, one with it brings 0.5, and the module must vanish in either case.
    rack.workstation.levelFactor = 2.0;
    rack.addModule(new muiSlotMidi(1, "gone"));
    qoMemReader in(c.bytes.data(), (int)c.bytes.size());
    suWorkspaceReader reader;
    reader.bindReader(nullptr, &rack.workstation);
    EXPECT_EQ(reader.readAll(in, rack), 0) << c.name;
    EXPECT_EQ(in.position, (int)c.bytes.size()) << c.name;
    EXPECT_STREQ(rack.name.text(), "Old") << c.name;
    EXPECT_EQ(rack.moduleCount(), 0) << c.name;
    EXPECT_EQ(rack.workstation.levelFactor, c.workstationRead ? 0.5 : 2.0) << c.name;
  }
}

TEST(suWorkspace, WorkstationRecordVersions) {
  // The code tells where reading failed: 10005 for cut or impossible data, and for an effect that
  // cannot be made 10013 in a version-1 part, 10016 in the first set of a legacy part, 10014 in a
  // slot and 10015 in a group entry. After the first set a legacy part holds the slot list and
  // then the group list, so the four zeros of the empty case are two empty lists.
  struct Case {
    const char* name;
    std::string part;
    int result;
    double level, attenuation;  // afterwards, from 2.0 and -0.75
  } cases[] = {
      {"8", workstationPart(8), 0, 0.5, -0.25},
      {"8, attenuation clamped", workstationPart(8, 0.5, -4.0), 0, 0.5, -1.0},
      {"7 restores the master values", workstationPart(7), 0, 1.0, 0.0},
      {"6", workstationPart(6), 0, 1.0, 0.0},
      {"5 leaves them", workstationPart(5), 0, 2.0, -0.75},
      {"4 drops its temperament", workstationPart(4), 0, 2.0, -0.75},
      {"9", workstationPart(9), 0, 0.5, -0.25},
      {"cut after the version", Bytes().u8(1).u8(3).s, 10005, 2.0, -0.75},
      {"tone set-up cut", Bytes().u8(1).u8(8).raw(emptyFxSets(8)).u8(2).s, 10005, 2.0, -0.75},
      {"performance items of 5 cut", Bytes().u8(1).u8(5).raw(emptyFxSets(5)).u8(1).s, 10005, 2.0, -0.75},
      {"an effect of no known type", Bytes().u8(1).u8(8).raw(unknownFxSet(3)).s, 10013, 2.0, -0.75},
      {"a position the first set does not have", Bytes().u8(1).u8(6).u8(0).u8(3).u8(5).u8(0).u8(0)
                                             .raw(emptyFxSets(6).substr(5)).u8(0).s, 10005, 2.0, -0.75},
      {"legacy part, empty", Bytes().u8(0).raw(emptyFirstFxSet()).u8(0).u8(0).u8(0).u8(0).s, 0, 2.0, -0.75},
      {"legacy part, effect of no known type", Bytes().u8(0).raw(unknownFxSet(3)).u8(0).u8(0).u8(0).u8(0).s,
       10016, 2.0, -0.75},
      {"legacy part, cut", Bytes().u8(0).u8(0).u8(3).u8(4).u8(0).u8(0).s, 10005, 2.0, -0.75},
      {"legacy part, a slot whose effect cannot be made",
       Bytes().u8(0).raw(emptyFirstFxSet()).u8(0).u8(1).u8(2).u8(0).u8(1).u8(2).raw(partWithUnknownUnit()).s,
       10014, 2.0, -0.75},
      {"legacy part, a group entry whose effect cannot be made",
       Bytes().u8(0).raw(emptyFirstFxSet()).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(7).u8(0).u16(1).u8(1).u8(3)
           .raw(partWithUnknownUnit()).s,
       10015, 2.0, -0.75},
  };
  for (const Case& c : cases) {
    suRack rack;
    // The start values keep three outcomes apart: 2.0 and -0.75 mean untouched, 0.5 and -0.25 mean
    // taken from the record, 1.0 and 0.0 mean restored, as versions 6 and 7 do. A refused record
    // must show the first pair.
    rack.workstation.levelFactor = 2.0;
    rack.workstation.setMasterVolume(-0.75);
    std::string bytes = Bytes().u8(3).raw(modulesAndName("W")).u8(1).raw(c.part).s;
    EXPECT_EQ(readInto(bytes, rack), c.result) << c.name;
    EXPECT_EQ(rack.workstation.levelFactor, c.level) << c.name;
    EXPECT_EQ(rack.workstation.masterVolume(), c.attenuation) << c.name;
  }
}

TEST(suWorkspace, ModulesAreWrittenWithDefinitionAndLabel) {
  suRack rack;
  muiSlotMidi* slot = rack.addModule(new muiSlotMidi(1, "Left GS"));
  slot->moduleDefinition().info.name = "SC-55";
  slot->label.autoLabel = 1;
  std::string block = written(rack);
  std::string record = Bytes().u8(0).text("SC-55").u8(0).text("Left GS").u8(1).s;
  // Offset 1 skips the block version and 4 covers the module section up to its count. The record
  // has 1 + 6 + 1 + 8 + 1 = 17 bytes, so 21 are compared and the later sections are left out.
  EXPECT_EQ(block.substr(1, 4 + record.size()), Bytes().u8(0).u8(0).u16(1).raw(record).s);
}

TEST(suWorkspace, ModuleWithoutDefinitionEndsTheRead) {
  suRack rack;
  rack.addModule(new muiSlotMidi(1, "before"));
  std::string bytes = Bytes()
                          .u8(3)
                          .u8(0)
                          .u8(0)
                          .u16(1)
                          .u8(0)
                          .text("SC-55")
                          .u8(0)
                          .text("Left GS")
                          .u8(0)
                          .raw(modulesAndName("x").substr(4))
                          .s;
  // No definitions were loaded into this rack, so not even the "MIDI" module can stand in. The
  // block also ends without its workstation flag, yet the answer is 10007 and not 10005, because
  // the module error comes first.
  EXPECT_EQ(readInto(bytes, rack), 10007);
  ASSERT_EQ(rack.moduleCount(), 1);  // a block that does not read changes nothing
  EXPECT_EQ(rack.moduleSlotAt(0)->labelText(), qoStr("before"));
}

// A rack with modules reads back onto the definitions of the module folder:
// the stored definition, else the same text as a short name, else "MIDI".
TEST(suWorkspace, ModulesReadBackOntoTheirDefinitions) {
  RackModuleFolder folder;
  folder.write("ms-gs", "MS-GS", "MIDI", 1);
  folder.write("gs", "GS", "GS", 2);
  suRack source;
  ASSERT_TRUE(source.reloadDefinitions());
  muiSlotMidi* left = source.loadModule("GS");
  ASSERT_NE(left, nullptr);
  left->label.text = "Left";
  left->label.autoLabel = 1;
  source.addModule(left);
  source.addModule(source.loadModule("MS-GS"));
  std::string bytes = written(source);

  suRack rack;
  // The second rack needs definitions of its own before the read; without them a stored module
  // ends it with 10007.
  ASSERT_TRUE(rack.reloadDefinitions());
  ASSERT_EQ(readInto(bytes, rack), 0);
  ASSERT_EQ(rack.moduleCount(), 2);
  EXPECT_EQ(rack.moduleSlotAt(0)->moduleDefinition().info.name, "GS");
  EXPECT_EQ(rack.moduleSlotAt(0)->label.text, "Left");
  EXPECT_EQ(rack.moduleSlotAt(0)->label.autoLabel, 1);
  EXPECT_EQ(rack.moduleSlotAt(0)->portCount(), 2);
  EXPECT_EQ(rack.moduleSlotAt(1)->moduleDefinition().info.name, "MS-GS");
  EXPECT_EQ(written(rack), bytes);

  // A definition that went missing: by short name, then the "MIDI" module.
  struct Case {
    const char* stored;
    const char* found;
  } cases[] = {{"GS", "GS"}, {"MIDI", "MS-GS"}, {"SC-55", "MS-GS"}};
  // "GS" matches a full name. "MIDI" is no full name but the short name of MS-GS. "SC-55" matches
  // neither, so the fallback to "MIDI" leads to MS-GS as well.
  for (const Case& c : cases) {
    std::string one = Bytes()
                          .u8(3)
                          .u8(0)
                          .u8(0)
                          .u16(1)
                          .u8(0)
                          .text(c.stored)
                          .u8(0)
                          .text("Right")
                          .u8(0)
                          .raw(modulesAndName("x").substr(4))
                          .u8(0)  // no workstation
                          .s;
    suRack again;
    ASSERT_TRUE(again.reloadDefinitions());
    ASSERT_EQ(readInto(one, again), 0) << c.stored;
    ASSERT_EQ(again.moduleCount(), 1) << c.stored;
    EXPECT_EQ(again.moduleSlotAt(0)->moduleDefinition().info.name, c.found) << c.stored;
    EXPECT_EQ(again.moduleSlotAt(0)->label.text, "Right") << c.stored;
  }
}

TEST(suWorkspace, DamagedBlocksAreRefused) {
  suRack source;
  source.name = "Cut";
  std::string whole = written(source);
  // One rack for every prefix (a rack is slow to start): each read starts
  // over with the module list and the effect sets.
  suRack rack;
  for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_EQ(readInto(whole.substr(0, n), rack), 10005) << n;
  std::string tooMany = Bytes().u8(3).u8(0).u8(0).u16(65535).raw(std::string(100, '\0')).s;
  EXPECT_EQ(readInto(tooMany, rack), 10005);
  // A settings record whose value list counts more values than the bytes hold.
  std::string groups = Bytes().u8(3).u8(0).u8(0).u16(0).u8(0).u16(1).u8(0).text("").u8(0).u8(0).u8(0).u8(1)
                           .u8(0).text("").text("").u16(100).raw(std::string(50, '\0')).s;
  // 100 values need 400 bytes and 50 follow. The answer is 10006, apart from the 10005 of the cuts
  // and the module count above.
  EXPECT_EQ(readInto(groups, rack), 10006);
}

TEST(suWorkspace, MoreModulesThanTheCountHoldsAreRefused) {
  suRack rack;
  // One more than 16 bits can hold: stored anyway, the count would wrap to 0 and the block would
  // seem to have no modules.
  for (int i = 0; i < 65536; ++i) rack.addModule(new muiSlotMidi(1, "m"));
  qoByteBuffer out;
  suWorkspaceWriter writer;
  EXPECT_EQ(writer.writeAll(out, rack, false), 10009);
  EXPECT_EQ(out.size, 2);  // block version and module section version only
}

TEST(suWorkspace, BindingNeedsAWorkstation) {
  suWorkspaceWriter writer;
  EXPECT_EQ(writer.bindWriter(nullptr), 10013);
  suWorkspaceReader reader;
  // The null first argument is not the cause: the test of older blocks passes it too, with a
  // workstation, and reads.
  EXPECT_EQ(reader.bindReader(nullptr, nullptr), 10012);
}

// A built-in setting's instrument: version, number and value, signed 16
// bits each; a cut record changes nothing.
TEST(suWorkspace, BuiltInInstrumentComesBackAndACutOneIsRefused) {
  qoByteBuffer out;
  suWorkspaceWriter writer;
  ASSERT_EQ(writer.writeBuiltInInstrument(out, 300, -2), 0);
  std::string bytes((const char*)out.data, out.size);
  EXPECT_EQ(bytes, Bytes().u8(0).u16(300).u16(-2).s);
  suWorkspaceReader reader;
  // Five bytes make six lengths to try. At n = 3 the number 300 is complete, yet selection must
  // still be 7, so the reader may hand out its results only after the whole record has been read.
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    int selection = 7, value = 8;
    qoMemReader in(bytes.data(), (int)n);
    bool whole = n == bytes.size();
    EXPECT_EQ(reader.readBuiltInInstrument(in, selection, value), whole ? 0 : 10005) << n;
    EXPECT_EQ(selection, whole ? 300 : 7) << n;
    EXPECT_EQ(value, whole ? -2 : 8) << n;
  }
}

}  // namespace
