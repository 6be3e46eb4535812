// A part's parameter changes through a real MIDI setting on a rack module
// whose definition sends volume as a control change and a cutoff as NRPN:
// the MIDI file body writes each change in the definition's form and
// restores the setting's stored value at the end, and the same setting
// sends the same form to the device.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "../midi/module/midiModuleTestDef.h"
#include "mdefOutForm.h"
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
#include "qocSmfEvent.h"
#include "qocSmfExport.h"
#include "qocOutFolders.h"
#include "qocSmfSetup.h"
#include "qocSmfTrack.h"
#include "qocSmfTrackBuilder.h"
#include "suRack.h"

namespace smfmidisetting {

std::vector<std::string> dataOf(const qocSmfTrack* track) {
  std::vector<std::string> out;
  for (int i = 0; i < track->events.count(); ++i) {
    const auto* e = static_cast<const qocSmfEventData*>(track->events.get(i));
    std::string line = std::to_string(e->tick);
    char hex[4];
    for (int k = 0; k < e->count; ++k) {
      std::snprintf(hex, sizeof hex, " %02X", e->bytes[k]);
      line += hex;
    }
    out.push_back(line);
  }
  return out;
}

typedef std::vector<std::string> Lines;

// Module "SC-88" on the fake device; the setting plays its channel 2.
class MidiSettingExport : public ::testing::Test {
protected:
  MidiSettingExport() : device(1), out(0, qoStr("Fake MIDI 1")) {
    out.open();
    ports.ports = {&out};
    suRack::createGlobal();
    muiSlotMidi* slot = new muiSlotMidi(1, qoStr("SC-88"));
    midiModule* module = new midiModule();
    mdefSegment* part = midiModuleTestDef::fillDefinition(module->definition);
    midiModuleTestDef::addNrpn(part, "cutoff", "64", "1", "8");
    midiModuleTestDef::addCommand(module->definition, 12, part, "cutoff", "0", "127");
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot->setModule(module);
    suRack::instance()->addModule(slot);

    setting.moduleRef.name = qoStr("SC-88");
    setting.moduleRef.channel = 2;
    performer.kind = 2;
    channel.name = qoStr("P");
    channel.performer = &performer;
    channel.soundSetting = &setting;
    channel.moduleName = qoStr("SC-88");
    channel.midiChannel = 2;
    channel.enabled = 1;
    performer.channels.append(&channel);
    builder.addConductorTrack();
    builder.addTrack(qoStr("SC-88"), 0, 2);
    channel.smfTrack = 1;
    channels.append(&channel);
    device.messages.clear();
  }
  ~MidiSettingExport() override { suRack::destroyGlobal(); }
  void control(int tick, int number, int value) {
    auto* e = timeline.add<qocPerfEventControl>(tick, 0.0);
    e->number = number;
    e->value = value;
    e->performer = &performer;
  }

  midiFakeOut device;
  midiDevOut out;
  midiFakePorts ports;
  qocPartSoundMidi setting;
  qocPartPerformer performer;
  qocPartChannel channel;
  qocSmfTrackBuilder builder;
  qoPtrList<qocPartChannel*> channels;
  qocTestTimeline timeline;
};

// Volume (control 17, parameter 8) as control change 7; the cutoff
// (control 18, parameter 9) as the four NRPN messages; at the end both
// go back to the values the setting holds.
TEST_F(MidiSettingExport, ParameterChangesAreWrittenInTheDefinitionsForm) {
  ASSERT_TRUE(setting.activate());
  ASSERT_TRUE(setting.setParamValue(9, 70));
  builder.primeChannels(channels);
  control(0, 17, 90);
  control(96, 18, 20);
  builder.buildBody(0, channels, timeline.list);
  builder.restoreParameters(500, channels);
  EXPECT_EQ(dataOf(builder.tracks.get(1)),
            (Lines{"0 B2 07 5A", "96 B2 62 08", "96 B2 63 01", "96 B2 26 00", "96 B2 06 14", "500 B2 07 64",
                   "500 B2 62 08", "500 B2 63 01", "500 B2 26 00", "500 B2 06 46"}));
  // The export rewrote only the messages; the stored values stand.
  EXPECT_EQ(setting.paramValue(8), 100);
  EXPECT_EQ(setting.paramValue(9), 70);
  // The live send of the same parameter has the same form.
  device.messages.clear();
  ASSERT_TRUE(setting.setParamValue(9, 20));
  EXPECT_EQ(device.shortMessages(),
            (std::vector<std::vector<unsigned char>>{{0xB2, 98, 8}, {0xB2, 99, 1}, {0xB2, 38, 0}, {0xB2, 6, 20}}));
}

// The same changes through the whole export, into a file that the host's
// readers check (tools/smf-check.sh): a note, the volume's control change
// at its start and the cutoff's NRPN messages a quarter later, both
// restored at the end of the body's last whole note.
TEST_F(MidiSettingExport, AnExportedFileCarriesTheChangesInTheDefinitionsForm) {
  ASSERT_TRUE(setting.activate());
  ASSERT_TRUE(setting.setParamValue(9, 70));
  qocPerfBuilder perf;
  qocPerfBuilder* before = qocPerfBuilder::setInstance(&perf);
  qocPartPerformer conductor;
  conductor.kind = 1;
  qocPartChannel& main = performer.mainChannel;
  main.name = qoStr("P");
  main.performer = &performer;
  main.soundSetting = &setting;
  main.moduleName = qoStr("SC-88");
  main.midiChannel = 2;
  main.enabled = 1;
  // The export walks the performer's main channel, which now plays.
  performer.channels.clear();
  performer.channels.append(&main);
  auto* on = timeline.add<qocPerfEventNoteOn>(0, 0.0);
  on->serial = 1;
  on->key = 60;
  on->velocity = 100;
  on->performer = &performer;
  on->channel = &main;
  control(0, 17, 90);
  control(96, 18, 20);
  auto* off = timeline.add<qocPerfEventNoteOff>(192, 0.0);
  off->serial = 1;
  off->key = 60;
  off->velocity = 64;
  off->performer = &performer;
  off->channel = &main;

  qocSmfSetup settings;
  settings.format = 1;
  settings.useSetup = 0;
  settings.endSec = 0;
  const int quarter = settings.timeBase;
  const std::string base = smfOutFolder() + "\\module-parameters";
  qoPtrList<qocPartPerformer*> performers;
  performers.append(&conductor);
  performers.append(&performer);
  qocSmfExport exporter;
  const bool written = exporter.exportFile(qoStr((base + ".mid").c_str()), settings, performers, timeline.list);
  qocPerfBuilder::setInstance(before);
  ASSERT_TRUE(written);
  // The body ends with the note, two quarters in; its whole note ends at
  // four, where the stored values come back.
  const int end = 4 * quarter;
  std::ofstream expect(base + ".expect", std::ios::binary);
  expect << "format 1\ndivision " << quarter << "\nnote 0 2 60\n";
  const int ccs[][3] = {{0, 7, 90},    {quarter, 98, 8}, {quarter, 99, 1}, {quarter, 38, 0}, {quarter, 6, 20},
                        {end, 7, 100}, {end, 98, 8},     {end, 99, 1},     {end, 38, 0},     {end, 6, 70}};
  for (const auto& c : ccs) expect << "cc " << c[0] << " 2 " << c[1] << " " << c[2] << "\n";
  EXPECT_EQ(setting.paramValue(9), 70);
}

// A setting that is not ready writes no parameter.
TEST_F(MidiSettingExport, SettingNotReadyWritesNothing) {
  builder.primeChannels(channels);
  EXPECT_FALSE(builder.emitParameter(0, &channel, 9));
  EXPECT_TRUE(builder.tracks.get(1)->events.count() == 0);
}

}  // namespace smfmidisetting
