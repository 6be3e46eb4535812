// The factory module definitions ("GS" and "MS-GS", as the build stages
// them) on the rack, as the program loads them from its module folder,
// with a fake device behind their port: a part's program choice reaches
// the device as bank select (GS) and program change, the choice answers
// false when nothing could be sent, and a MIDI file exported through the
// same modules selects each part's instrument before its first note (the
// host's readers check the files, tools/smf-check.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPlayTestRig.h"
#include "qocSmfExport.h"
#include "qocOutFolders.h"
#include "qocSmfSetup.h"
#include "suModuleFolder.h"
#include "suRack.h"

namespace smffactoryprograms {

typedef std::vector<std::vector<unsigned char>> Sent;

const struct {
  const char* name;   // the definition's name
  const char* label;  // the slot's label, which parts name
  bool bank;          // sends bank select before the program
} kModules[] = {{"GS", "GS", true}, {"MS-GS", "MIDI", false}};

// The rack with the factory module of that name added from the staged
// module folder, its port bound to the fake device "Fake MIDI 1".
class FactoryModuleRack {
public:
  explicit FactoryModuleRack(const char* name) : device(1), out(0, qoStr("Fake MIDI 1")) {
    out.open();
    ports.ports = {&out};
    const char* stage = std::getenv("QO_STAGE_DIR");
    folder.folder = qoStr(stage ? stage : "") + "\\system\\module";
    folderBefore = suModuleFolder::install(&folder);
    suRack::createGlobal();
    suRack::instance()->reloadDefinitions();
    slot = suRack::instance()->addModule(qoStr(name));
    if (slot && slot->module && slot->module->portAt(0)) slot->module->portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    device.messages.clear();
  }
  ~FactoryModuleRack() {
    suRack::destroyGlobal();
    suModuleFolder::install(folderBefore);
  }
  Sent sent() const { return device.shortMessages(); }

  midiFakeOut device;
  midiDevOut out;
  midiFakePorts ports;
  suModuleFolder folder;
  suModuleFolder* folderBefore = nullptr;
  muiSlotMidi* slot = nullptr;
};

// One part of the exported score: its channel, its program (kind, number)
// and its notes (start and length in quarters, key).
struct PartSpec {
  const char* name;
  int channel;
  int kind;
  int program;
  std::vector<std::vector<int>> notes;
};

// Piano, strings and the drum kit, a bar each.
const PartSpec kParts[] = {
    {"Piano", 0, 1, 0, {{0, 1, 60}, {1, 1, 64}, {2, 2, 67}}},
    {"Strings", 1, 1, 48, {{0, 4, 55}}},
    {"Drums", 9, 2, 0, {{0, 1, 36}, {1, 1, 38}, {2, 1, 36}, {3, 1, 42}}},
};

}  // namespace smffactoryprograms

using namespace smffactoryprograms;

// A part on the factory module selecting a program sends, on its channel,
// bank select MSB and LSB (GS only) and then the program change; the
// channel holds the program afterwards.
TEST(qocSmfFactoryPrograms, APartsProgramReachesTheDevice) {
  for (const auto& m : kModules) {
    SCOPED_TRACE(m.name);
    FactoryModuleRack rack(m.name);
    ASSERT_NE(rack.slot, nullptr) << "the staged " << m.name << ".mdef";
    ASSERT_EQ(rack.slot->labelText(), qoStr(m.label));
    const struct {
      int channel, kind, program, msb, lsb;
    } cases[] = {{3, 1, 48, 0, 0}, {0, 1, 0, 0, 0}, {9, 2, 0, 0, 0}, {5, 1, 127, 0, 0}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.channel);
      qocPartSoundMidi setting;
      setting.moduleRef.name = qoStr(m.label);
      setting.moduleRef.channel = c.channel;
      ASSERT_TRUE(setting.activate());
      rack.device.messages.clear();
      EXPECT_TRUE(setting.selectProgram(c.kind, c.program, c.msb, c.lsb));
      Sent want;
      if (m.bank) {
        want.push_back({(unsigned char)(0xB0 + c.channel), 0, (unsigned char)c.msb});
        want.push_back({(unsigned char)(0xB0 + c.channel), 32, (unsigned char)c.lsb});
      }
      want.push_back({(unsigned char)(0xC0 + c.channel), (unsigned char)c.program});
      EXPECT_EQ(rack.sent(), want);
      EXPECT_TRUE(setting.programIs(c.kind, c.program, c.msb, c.lsb));
      setting.deactivate();
    }
  }
}

// Nothing reaches a device: the port bound to none, and a module whose
// definition has no program change. The choice answers false; with the
// factory module the channel holds the program all the same.
TEST(qocSmfFactoryPrograms, NothingSentAnswersFalse) {
  {
    FactoryModuleRack rack("GS");
    ASSERT_NE(rack.slot, nullptr);
    rack.slot->module->portAt(0)->setPortName(qoStr("No Such Device"));
    qocPartSoundMidi setting;
    setting.moduleRef.name = qoStr("GS");
    setting.moduleRef.channel = 1;
    ASSERT_TRUE(setting.activate());
    EXPECT_FALSE(setting.selectProgram(1, 40, 0, 0));
    EXPECT_TRUE(setting.programIs(1, 40, 0, 0));
    EXPECT_FALSE(setting.setProgramNumber(41));
    EXPECT_TRUE(setting.programIs(1, 41, 0, 0));
    EXPECT_TRUE(rack.sent().empty());
    setting.deactivate();
  }
  {
    // A module made new, as the rack makes one without a definition file.
    midiFakeOut device(1);
    midiDevOut out(0, qoStr("Fake MIDI 1"));
    out.open();
    midiFakePorts ports;
    ports.ports = {&out};
    suRack::createGlobal();
    muiSlotMidi* slot = new muiSlotMidi(1, qoStr("Bare"));
    midiModule* module = new midiModule();
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);
    qocPartSoundMidi setting;
    setting.moduleRef.name = qoStr("Bare");
    setting.moduleRef.channel = 1;
    ASSERT_TRUE(setting.activate());
    device.messages.clear();
    EXPECT_FALSE(setting.selectProgram(1, 40, 0, 0));
    EXPECT_TRUE(device.shortMessages().empty());
    setting.deactivate();
    suRack::destroyGlobal();
  }
}

// A score of a piano, a string and a drum part, each on its own channel of
// the factory module with its own program, exported with the set-up bar:
// the file goes to the host's readers with the notes and, on each part's
// channel, the program of its instrument before its first note (and bank
// 0/0 before it on GS).
TEST(qocSmfFactoryPrograms, TheExportedFileSelectsEachPartsInstrument) {
  for (const auto& m : kModules) {
    SCOPED_TRACE(m.name);
    FactoryModuleRack rack(m.name);
    ASSERT_NE(rack.slot, nullptr);
    qocPerfBuilder perf;
    qocPerfBuilder* before = qocPerfBuilder::setInstance(&perf);
    qocSmfSetup settings;
    const int quarter = settings.timeBase;

    qocPartPerformer conductor;
    conductor.kind = 1;
    qoPtrList<qocPartPerformer*> performers;
    performers.append(&conductor);
    const int count = (int)(sizeof(kParts) / sizeof(kParts[0]));
    std::vector<std::unique_ptr<qocPartSoundMidi>> settingsOf;
    std::vector<std::unique_ptr<qocPartPerformer>> performerOf;
    // Every note's on and off, in time order (an off before an on at the
    // same tick), as the timeline builder hands them over.
    struct Edge {
      int tick;
      bool on;
      int part;
      int key;
      int serial;
    };
    std::vector<Edge> edges;
    int serial = 0;
    for (int i = 0; i < count; ++i) {
      const PartSpec& spec = kParts[i];
      settingsOf.emplace_back(new qocPartSoundMidi());
      performerOf.emplace_back(new qocPartPerformer());
      qocPartSoundMidi& setting = *settingsOf.back();
      qocPartPerformer& performer = *performerOf.back();
      setting.moduleRef.name = qoStr(m.label);
      setting.moduleRef.channel = spec.channel;
      ASSERT_TRUE(setting.activate());
      ASSERT_TRUE(setting.selectProgram(spec.kind, spec.program, 0, 0));
      performer.kind = 2;
      qocPartChannel& main = performer.mainChannel;
      main.name = qoStr(spec.name);
      main.performer = &performer;
      main.soundSetting = &setting;
      main.moduleName = qoStr(m.label);
      main.midiChannel = spec.channel;
      main.enabled = 1;
      performer.channels.append(&main);
      performers.append(&performer);
      for (const auto& n : spec.notes) {
        ++serial;
        edges.push_back({n[0] * quarter, true, i, n[2], serial});
        edges.push_back({(n[0] + n[1]) * quarter, false, i, n[2], serial});
      }
    }
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on; });
    qocTestTimeline timeline;
    for (const Edge& e : edges) {
      qocPartPerformer* performer = performerOf[e.part].get();
      if (e.on) {
        auto* on = timeline.add<qocPerfEventNoteOn>(e.tick, 0.0);
        on->serial = e.serial;
        on->key = e.key;
        on->velocity = 100;
        on->performer = performer;
        on->channel = &performer->mainChannel;
      } else {
        auto* off = timeline.add<qocPerfEventNoteOff>(e.tick, 0.0);
        off->serial = e.serial;
        off->key = e.key;
        off->velocity = 64;
        off->performer = performer;
        off->channel = &performer->mainChannel;
      }
    }

    const std::string base = smfOutFolder() + "\\factory-programs-" + m.name;
    qocSmfExport exporter;
    const bool written = exporter.exportFile(qoStr((base + ".mid").c_str()), settings, performers, timeline.list);
    qocPerfBuilder::setInstance(before);
    ASSERT_TRUE(written);
    for (auto& setting : settingsOf) setting->deactivate();

    std::ofstream expect(base + ".expect", std::ios::binary);
    expect << "division " << quarter << "\n";
    for (int i = 0; i < count; ++i) {
      const PartSpec& spec = kParts[i];
      for (const auto& n : spec.notes) expect << "note " << n[0] << " " << n[1] << " " << n[2] << "\n";
      expect << "program " << spec.channel << " " << spec.program << "\n";
      if (m.bank) expect << "bank " << spec.channel << " 0 0\n";
    }
  }
}
