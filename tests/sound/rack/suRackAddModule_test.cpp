#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "../../midi/midiTestHelpers.h"
#include "mdefMidi.h"
#include "midiDevOutMapper.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"
#include "midiWinSelDev.h"
#include "qoMessageBox.h"
#include "qoWinCombo.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "suRackStopRequest.h"
#include "suTestModuleFolder.h"

namespace suRackAddModuleTest {

// Records each stop request with the rack's slot count at that moment:
// the module must still be there when playback is stopped.
struct Stops : suRackStopRequest {
  std::vector<int> slotsAtStop;
  bool stopPlayback() override {
    slotsAtStop.push_back(suRack::instance() ? suRack::instance()->moduleCount() : -1);
    return true;
  }
};

struct Fixture {
  midiFakeOut fake{2};
  RackModuleFolder folder;
  Stops stops;
  Fixture() {
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
    suRack::createGlobal();
    suRackStopRequest::install(&stops);
  }
  ~Fixture() {
    suRack::destroyGlobal();
    suRackStopRequest::uninstall(&stops);
    midiPortOutList::destroyGlobal();
  }
};

// Removing a module stops playback first, while the module still exists;
// an index outside the list removes nothing and stops nothing.
TEST(suRackAddModule, RemovingStopsPlaybackFirst) {
  Fixture f;
  f.folder.write("sc", "SC-88", "SC88", 2);
  suRack* rack = suRack::instance();
  ASSERT_TRUE(rack->reloadDefinitions());
  ASSERT_NE(rack->addModule(qoStr("SC-88")), nullptr);
  EXPECT_TRUE(f.stops.slotsAtStop.empty());
  EXPECT_FALSE(rack->removeModuleAt(1));
  EXPECT_TRUE(f.stops.slotsAtStop.empty());
  EXPECT_TRUE(rack->removeModuleAt(0));
  EXPECT_EQ(f.stops.slotsAtStop, (std::vector<int>{1}));
  EXPECT_EQ(rack->moduleCount(), 0);
  EXPECT_FALSE(rack->removeModuleAt(0));
}

// Clearing the rack stops playback first; an empty rack asks nothing.
TEST(suRackAddModule, ClearingStopsPlaybackFirst) {
  Fixture f;
  suRack* rack = suRack::instance();
  EXPECT_TRUE(rack->removeAllModules());
  EXPECT_TRUE(f.stops.slotsAtStop.empty());
  rack->addModule(new muiSlotMidi(1, qoStr("a")));
  rack->addModule(new muiSlotMidi(1, qoStr("b")));
  EXPECT_TRUE(rack->removeAllModules());
  EXPECT_EQ(f.stops.slotsAtStop, (std::vector<int>{2}));
}

// The mapper's reference: closed, renamed, opened again on that device.
TEST(suRackAddModule, MapperReferenceReopensTheMapper) {
  Fixture f;
  suRack* rack = suRack::instance();
  midiDevOutMapper* mapper = midiPortOutList::instance()->findMapperPort(qoStr("MIDI MAPPER"));
  ASSERT_NE(mapper, nullptr);
  EXPECT_TRUE(rack->setMapperDevice(qoStr("Fake MIDI 2")));
  EXPECT_EQ(rack->mapperReference, qoStr("Fake MIDI 2"));
  EXPECT_EQ(mapper->deviceName, qoStr("Fake MIDI 2"));
  EXPECT_EQ(mapper->open(), 0);  // already open
  EXPECT_EQ(midiPortOutList::instance()->deviceNameOf(qoStr("MIDI MAPPER")), qoStr("Fake MIDI 2"));
  midiPortOutList::destroyGlobal();
  EXPECT_FALSE(rack->setMapperDevice(qoStr("Fake MIDI 1")));
}

// The device the mapper takes is released from every module port first;
// ports on other devices keep theirs, and a name no port has releases
// nothing.
TEST(suRackAddModule, MapperDeviceIsTakenFromTheModulePorts) {
  Fixture f;
  suRack* rack = suRack::instance();
  muiSlotMidi* a = rack->addModule(new muiSlotMidi(1, qoStr("A")));
  muiSlotMidi* b = rack->addModule(new muiSlotMidi(1, qoStr("B")));
  a->setModule(new midiModule());
  b->setModule(new midiModule());
  a->module->addPort()->setPortName(qoStr("Fake MIDI 2"));
  a->module->addPort()->setPortName(qoStr("Fake MIDI 1"));
  b->module->addPort()->setPortName(qoStr("Fake MIDI 2"));
  EXPECT_TRUE(rack->releasePortName(qoStr("No Such Port")));
  EXPECT_EQ(a->module->portAt(0)->deviceName(), qoStr("Fake MIDI 2"));
  EXPECT_TRUE(rack->setMapperDevice(qoStr("Fake MIDI 2")));
  EXPECT_EQ(a->module->portAt(0)->deviceName(), qoStr("OFF"));
  EXPECT_EQ(a->module->portAt(1)->deviceName(), qoStr("Fake MIDI 1"));
  EXPECT_EQ(b->module->portAt(0)->deviceName(), qoStr("OFF"));
}

}  // namespace suRackAddModuleTest

namespace suRackAddModuleRealTest {

std::vector<std::vector<std::string>> listed;
int listAll(qoWinDialog* dialog) {
  midiWinSelDev* d = static_cast<midiWinSelDev*>(dialog);
  listed.clear();
  for (int i = 0; i < d->combos.count(); ++i) {
    HWND combo = GetDlgItem(d->hwnd, midiWinSelDev::kComboId + i);
    std::vector<std::string> items;
    const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int k = 0; k < n; ++k) {
      char item[128] = {0};
      SendMessageA(combo, CB_GETLBTEXT, k, (LPARAM)item);
      items.push_back(item);
    }
    listed.push_back(items);
  }
  return IDOK;
}

// Under Wine with the real winmm (no devices): the device dialog of the
// staged "MS-GS" module offers "OFF" and "MIDI MAPPER" only.
TEST(suRackAddModuleReal, TheStagedModuleWithoutDevices) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  midiPortOutList::createGlobal();
  midiPortOutList::instance()->detect();
  if (midiPortOutList::instance()->devicePorts.count() > 0) {
    midiPortOutList::destroyGlobal();
    GTEST_SKIP() << "this machine has MIDI output devices";
  }
  std::string path = std::string(stage) + "\\system\\module\\MS-GS.mdef";
  midiModule module;
  ASSERT_EQ(mdefMidi().load(qoStr(path.c_str()), module.definition), 0);
  module.setUp();
  EXPECT_EQ(module.definition.info.name, qoStr("MS-GS"));
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&listAll);
  midiWinSelDev dialog;
  ASSERT_TRUE(dialog.build(&module));
  EXPECT_TRUE(dialog.run(nullptr));
  qoWinDialogAnswerInstall(before);
  ASSERT_FALSE(listed.empty());
  for (const auto& list : listed) EXPECT_EQ(list, (std::vector<std::string>{"OFF", "MIDI MAPPER"}));
  midiPortOutList::destroyGlobal();
}

}  // namespace suRackAddModuleRealTest
