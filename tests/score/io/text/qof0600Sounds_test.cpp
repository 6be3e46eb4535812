#include <gtest/gtest.h>

#include <string>

#include "qof0600TestFile.h"
#include "qofAudioPortRec.h"
#include "qofDataRec155.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofImportTestEnv.h"
#include "qofShippedModules.h"

// The steps after the last line of a 6.0 file that work part by part:
// channel settings named after the bound sound, rack slots with their
// instrument and sub-slot entries, and the part settings.

namespace sounds60Test {

// Conductor, a normal part on GS port 1 channel 0 with a G clef at row 2,
// a drum part on port 1 channel 9, a second "head" line (a part of kind 0,
// with an F clef item that it does not look up), and a normal part on port
// 3, whose module has no definition, channel 9, with a channel preset:
// mode 1 (a drum channel) and program 25.
const char* const kScore =
    "QOMVA 6.0\n"
    "part.60\n{\n"
    "head\tkind\tlines\topt\tname\n"
    "normal\tline5\t7\tPiano\t1\t0\t0\t0\t40\t28\n"
    "drum\tline1\t0\tDrums\t1\t9\n"
    "head\tline5\t0\tExtra\n"
    "normal\tline5\t0\tStrings\t3\t9\n"
    "}\n"
    "port.midi.60\n{\n"
    "port.midi\tmidi.out\t3\t0\tNoSuchModule\n"
    "port.midi\tmidi.out\t1\t1\tGS\n"
    "}\n"
    "preset.midi.60\n{\nprs.type\tch\nport\t3\n"
    "data\tch.mode\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\n"
    "data\tch.pg\t0\t0\t0\t0\t0\t0\t0\t0\t0\t25\n"
    "}\n"
    "frame.30\n{\n1 0 1920 0 0\n}\n"
    "item.30\n{\n60 1 0 1 0 2 9001\n60 1 0 3 0 4 9002\n}\n";

template <class R>
R* recordAt(qofData& store, int i) {
  return static_cast<R*>(store.list(R::kKind)->at(i));
}

TEST(qof0600Sounds, PartSoundsAndSettings) {
  ShippedModules modules;
  if (!modules.ready()) GTEST_SKIP() << "no staged module definitions";
  ImportMessages messages;
  qofData store;
  ASSERT_TRUE(readScore60(store, kScore));
  EXPECT_EQ(messages.take().size(), 1u);  // the missing module, once

  // Channel settings: one per part but the conductor, found by part index.
  struct Setting {
    const char* module;
    int port;
    int channel;
    const char* name;
  };
  const Setting settings[] = {
      {"GS", 0, 0, "Piano"}, {"GS", 0, 9, "Drums"}, {"", 0, 0, "Extra"}, {"", 0, 9, "Strings"}};
  ASSERT_EQ(store.list(qofDataRec155::kKind)->count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    qofDataRec155* r = recordAt<qofDataRec155>(store, i);
    EXPECT_EQ(r->number, i);
    EXPECT_EQ(std::string(r->name.text()), settings[i].module);
    EXPECT_EQ(r->portNumber, settings[i].port);
    EXPECT_EQ(r->channelNumber, settings[i].channel);
    EXPECT_EQ(std::string(r->secondText.text()), settings[i].name);
    EXPECT_EQ(r->numbers[1], i + 1);
  }

  // Rack slots for the normal and drum parts only.
  ASSERT_EQ(store.list(qofDataRec231::kKind)->count(), 3);
  const int slotKinds[3] = {1, 2, 1};
  const char* const slotNames[3] = {"Piano", "Drums", "Strings"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(recordAt<qofDataRec231>(store, i)->kind, slotKinds[i]);
    EXPECT_EQ(std::string(recordAt<qofDataRec231>(store, i)->name.text()), slotNames[i]);
  }

  // Entries: Piano's instrument and eight sub-slots 0..7, Drums' instrument
  // alone, Strings' instrument with its channel's mode and program, and its
  // eight sub-slots.
  ASSERT_EQ(store.list(qofDataRec198::kKind)->count(), 19);
  struct Entry {
    int index;
    int role;
    int slot;
    int setting;
  };
  const Entry instruments[] = {{0, 1, 0, 0}, {9, 1, 1, 1}, {10, 1, 2, 3}};
  for (const Entry& e : instruments) {
    qofDataRec198* r = recordAt<qofDataRec198>(store, e.index);
    EXPECT_EQ(r->role, e.role);
    EXPECT_EQ(r->assignmentNumber, e.slot);
    EXPECT_EQ(r->namedSettingNumber, e.setting);
  }
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(recordAt<qofDataRec198>(store, 1 + n)->role, 2);
    EXPECT_EQ(recordAt<qofDataRec198>(store, 1 + n)->secondCode, n);
    EXPECT_EQ(recordAt<qofDataRec198>(store, 1 + n)->name.length(), 0);
    EXPECT_EQ(recordAt<qofDataRec198>(store, 11 + n)->secondCode, n);
  }
  EXPECT_EQ(recordAt<qofDataRec198>(store, 10)->value3, 2);
  EXPECT_EQ(recordAt<qofDataRec198>(store, 10)->program, 25);
  // No channel record for port 1: the defaults stay.
  EXPECT_EQ(recordAt<qofDataRec198>(store, 0)->value3, 0);
  EXPECT_EQ(recordAt<qofDataRec198>(store, 0)->program, 1);

  // Part settings: every part, the conductor first.
  ASSERT_EQ(store.list(qofDataRec197::kKind)->count(), 5);
  qofDataRec197* conductor = recordAt<qofDataRec197>(store, 0);
  EXPECT_EQ(conductor->partKind, 1);
  EXPECT_EQ(conductor->assignmentNumber, -1);
  EXPECT_EQ(conductor->staffKind, 0);
  qofDataRec197* piano = recordAt<qofDataRec197>(store, 1);
  EXPECT_EQ(std::string(piano->name.text()), "Piano");
  EXPECT_EQ(piano->partKind, 2);
  EXPECT_EQ(piano->staffKind, 1);
  EXPECT_EQ(piano->clefCode, 1);
  EXPECT_EQ(piano->clefPos, 2);
  EXPECT_EQ(piano->ledgerAbove, 5);
  EXPECT_EQ(piano->ledgerBelow, 3);
  EXPECT_EQ(piano->assignmentNumber, 0);
  EXPECT_EQ(piano->instrumentRef[0], 7);  // the option number
  EXPECT_EQ(piano->sourceNumber, -1);     // the articulation number
  qofDataRec197* drums = recordAt<qofDataRec197>(store, 2);
  EXPECT_EQ(drums->partKind, 3);
  EXPECT_EQ(drums->staffKind, 2);
  EXPECT_EQ(drums->assignmentNumber, 1);
  // The part of kind 0 keeps the record's kind and its own clef.
  qofDataRec197* extra = recordAt<qofDataRec197>(store, 3);
  EXPECT_EQ(extra->partKind, qofDataRec197().partKind);
  EXPECT_EQ(extra->clefCode, 1);
  EXPECT_EQ(extra->clefPos, 0);
  EXPECT_EQ(extra->assignmentNumber, -1);
  EXPECT_EQ(recordAt<qofDataRec197>(store, 4)->assignmentNumber, 2);
}

// Without any definitions the binding names nothing: every part keeps an
// empty module name and its own name.
TEST(qof0600Sounds, UnboundPortsGiveEmptyModuleNames) {
  ImportMessages messages;
  qofData store;
  ASSERT_TRUE(readScore60(store,
                          "QOMVA 6.0\npart.60\n{\nhead\nnormal\tline5\t0\tFlute\t1\t4\n}\n"
                          "port.midi.60\n{\nport.midi\tmidi.out\t1\t0\tNoSuchModule\n}\n"));
  ASSERT_EQ(store.list(qofDataRec155::kKind)->count(), 1);
  qofDataRec155* r = recordAt<qofDataRec155>(store, 0);
  EXPECT_EQ(r->name.length(), 0);
  EXPECT_EQ(r->channelNumber, 4);
  EXPECT_EQ(std::string(r->secondText.text()), "Flute");
  EXPECT_EQ(messages.take().size(), 1u);
}

// Mode 3 names the sound after the audio port's plug-in module record;
// mode 2 is what a 6.0 file uses, so this is driven directly.
TEST(qof0600Sounds, AudioModeTakesThePlugInModule) {
  qofData store;
  qof0600 reader;
  std::string path = writeTextScore("audio60.txt",
                                    "{\nhead\nnormal\tline5\t0\tSynth\t0\t0\t2\t5\n"
                                    "normal\tline5\t0\tRack\t0\t0\t4\t3\n}\n");
  FILE* file = fopen(path.c_str(), "rt");
  ASSERT_NE(file, nullptr);
  reader.readPartSection(file, store);
  fclose(file);
  DeleteFileA(path.c_str());
  reader.addPluginAudioPort(store, "2\t0\t0\ta\tb\tc\td\te\n");
  reader.addRackAudioPort(store, "4\n");
  qofAudioRackChRec* rack = store.findRackChannel(4, 3);
  ASSERT_NE(rack, nullptr);
  rack->plugNumber = 7;
  rack->plugChannel = 11;
  qoDataRecordList* modules = store.list(qofDataRec199::kKind);
  const char* const names[2] = {"SynthModule", "RackModule"};
  const int links[2] = {0, 7};
  for (int i = 0; i < 2; ++i) {
    qofDataRec199* m = new qofDataRec199();
    m->number = 5 + i;
    m->deviceName = names[i];
    m->linkNumber = links[i];
    ASSERT_NE(qofData::adopt(modules, m), nullptr);
  }
  ASSERT_TRUE(reader.convertChannelsByModule(store, 3));
  ASSERT_EQ(store.list(qofDataRec155::kKind)->count(), 2);
  qofDataRec155* synth = recordAt<qofDataRec155>(store, 0);
  EXPECT_EQ(std::string(synth->name.text()), "SynthModule");
  EXPECT_EQ(synth->portNumber, 5);
  EXPECT_EQ(synth->channelNumber, 5);
  qofDataRec155* rackSetting = recordAt<qofDataRec155>(store, 1);
  EXPECT_EQ(std::string(rackSetting->name.text()), "RackModule");
  EXPECT_EQ(rackSetting->portNumber, 6);
  EXPECT_EQ(rackSetting->channelNumber, 11);
}

}  // namespace sounds60Test
