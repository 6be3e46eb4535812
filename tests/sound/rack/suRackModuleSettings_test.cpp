// The rack's module slots over the settings store: settings saved on
// deactivation and removal under the module's short name and restored on
// activation; removal's steps; the current module slot.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiModuleState.h"
#include "midiPortOutList.h"
#include "midiPortState.h"
#include "muiMain.h"
#include "muiSlotMidi.h"
#include "suRack.h"
#include "suTestModuleFolder.h"

namespace suRackModuleSettingsTest {

// Three fake output devices in the port list, and a module folder with a
// two-port "SC" and a one-port "XG" definition.
struct Fixture {
  midiFakeOut fake{3};
  RackModuleFolder folder;
  suRack rack;
  Fixture() {
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
    folder.write("sc", "SC-88", "SC", 2);
    folder.write("xg", "MU-80", "XG", 1);
    EXPECT_TRUE(rack.reloadDefinitions());
  }
  ~Fixture() {
    rack.removeAllModules();
    midiPortOutList::destroyGlobal();
  }
};

std::string device(muiSlotMidi* slot, int port) {
  return slot->module->portAt(port)->deviceName().text();
}

std::string storedPortName(const suRack& rack, const char* key, int port) {
  const midiModuleState* record = rack.moduleSettings.find(key);
  if (!record || port >= record->ports.count()) return "(none)";
  return record->ports.get(port)->portName.text();
}

std::vector<std::string> labels(const suRack& rack) {
  std::vector<std::string> out;
  for (int i = 0; i < rack.moduleCount(); ++i) out.push_back(rack.moduleSlotAt(i)->labelText().text());
  return out;
}

// A module whose definition has that short name and no file.
muiSlotMidi* bareModule(const char* shortName) {
  muiSlotMidi* module = new muiSlotMidi(1, "");
  midiModule* driver = new midiModule();
  driver->definition.info.label = shortName;
  driver->addPort();
  module->setModule(driver);
  return module;
}

// The host's notices of module slots, with what the slot shows when the
// removal notice arrives.
class SlotHost : public muiMain {
public:
  SlotHost() { m_before = muiMain::install(this); }
  ~SlotHost() override { muiMain::install(m_before); }
  bool onModuleSlotRemoved(muiSlotMidi* slot) override {
    std::string text = "removed " + std::string(slot->labelText().text());
    if (slot->module && slot->module->portCount() > 0)
      text += " " + std::string(slot->module->portAt(0)->deviceName().text());
    notices.push_back(text);
    return true;
  }
  bool onModulesChanged() override {
    notices.push_back("modules");
    return true;
  }
  bool onCurrentModuleSlotChanged(muiSlotMidi* slot) override {
    notices.push_back("current " + std::string(slot->labelText().text()));
    return true;
  }
  std::vector<std::string> notices;

private:
  muiMain* m_before;
};

// Deactivation saves every module's settings under its short name and
// unbinds its ports (the names stay); activation brings the saved settings
// back, whatever changed meanwhile, and binds again.
TEST(suRackModuleSettings, SettingsSurviveDeactivateAndActivate) {
  Fixture f;
  suRack& rack = f.rack;
  muiSlotMidi* sc = rack.addModule(qoStr("SC-88"));
  muiSlotMidi* xg = rack.addModule(qoStr("MU-80"));
  ASSERT_NE(sc, nullptr);
  ASSERT_NE(xg, nullptr);
  ASSERT_TRUE(rack.activate());
  ASSERT_TRUE(rack.bindModulePort(sc, 1, "Fake MIDI 2"));
  ASSERT_TRUE(rack.bindModulePort(xg, 0, "Fake MIDI 3"));
  EXPECT_EQ(rack.moduleSettings.count(), 0);

  ASSERT_TRUE(rack.deactivate());
  EXPECT_EQ(device(sc, 1), "OFF");
  EXPECT_EQ(device(xg, 0), "OFF");
  EXPECT_EQ(sc->module->portAt(1)->portName, qoStr("Fake MIDI 2"));
  EXPECT_EQ(rack.moduleSettings.count(), 2);
  EXPECT_EQ(storedPortName(rack, "SC", 1), "Fake MIDI 2");
  EXPECT_EQ(storedPortName(rack, "SC", 0), "");
  EXPECT_EQ(storedPortName(rack, "XG", 0), "Fake MIDI 3");
  EXPECT_EQ(rack.moduleSettings.find("SC-88"), nullptr);

  sc->module->portAt(1)->portName = "";
  xg->module->portAt(0)->portName = "Fake MIDI 1";
  ASSERT_TRUE(rack.activate());
  EXPECT_EQ(device(sc, 0), "OFF");
  EXPECT_EQ(device(sc, 1), "Fake MIDI 2");
  EXPECT_EQ(device(xg, 0), "Fake MIDI 3");

  // A second cycle saves into the same records.
  ASSERT_TRUE(rack.deactivate());
  ASSERT_TRUE(rack.activate());
  EXPECT_EQ(rack.moduleSettings.count(), 2);
  EXPECT_EQ(device(sc, 1), "Fake MIDI 2");
}

// A removed module's settings stay in the store under its short name, not
// its label; a module of that definition added later starts unbound and
// takes them back when it is activated. A module without a record keeps
// what it has.
TEST(suRackModuleSettings, SettingsSurviveRemovalAndReadding) {
  Fixture f;
  suRack& rack = f.rack;
  rack.addModule(qoStr("SC-88"));
  muiSlotMidi* second = rack.addModule(qoStr("SC-88"));
  ASSERT_EQ(labels(rack), (std::vector<std::string>{"SC", "SC '2"}));
  ASSERT_TRUE(rack.bindModulePort(second, 0, "Fake MIDI 1"));
  ASSERT_TRUE(rack.bindModulePort(second, 1, "Fake MIDI 3"));

  ASSERT_TRUE(rack.removeModuleAt(1));
  EXPECT_EQ(rack.moduleSettings.count(), 1);
  EXPECT_EQ(rack.moduleSettings.find("SC '2"), nullptr);
  EXPECT_EQ(storedPortName(rack, "SC", 0), "Fake MIDI 1");
  EXPECT_EQ(storedPortName(rack, "SC", 1), "Fake MIDI 3");

  muiSlotMidi* again = rack.addModule(qoStr("SC"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->labelText(), qoStr("SC '2"));
  EXPECT_EQ(device(again, 0), "OFF");
  EXPECT_EQ(again->module->portAt(0)->portName, qoStr(""));
  EXPECT_TRUE(again->activate(nullptr));
  EXPECT_EQ(device(again, 0), "Fake MIDI 1");
  EXPECT_EQ(device(again, 1), "Fake MIDI 3");

  muiSlotMidi* xg = rack.addModule(qoStr("XG"));
  xg->module->portAt(0)->portName = "Fake MIDI 2";
  EXPECT_TRUE(xg->activate(nullptr));
  EXPECT_EQ(device(xg, 0), "Fake MIDI 2");
  // Without a module there is nothing to save or restore.
  muiSlotMidi bare(1, "bare");
  EXPECT_TRUE(rack.saveModuleSettings(&bare));
  EXPECT_TRUE(rack.restoreModuleSettings(&bare));
  EXPECT_TRUE(rack.saveModuleSettings(nullptr));
  EXPECT_EQ(rack.moduleSettings.count(), 1);
}

// Removal: the module's ports are released before the host hears of it;
// the other slots' automatic labels are assigned again without it (a
// typed label keeps its text) and the copy of the current label follows;
// a pressed item or current slot that named it is cleared, one that
// names another slot stays.
TEST(suRackModuleSettings, RemovalRelabelsTheRestAndClearsWhatNamedIt) {
  const struct {
    const char* what;
    int pressed, current;  // indexes before the removal of slot 0; -1 none
    int pressedAfter, currentAfter;
    const char* currentLabel;
  } cases[] = {
      {"both name it", 0, 0, -1, -1, ""},
      {"both name another", 1, 1, 0, 0, "SC"},
      {"pressed names it", 0, 3, -1, 2, "XG"},
      {"current names it", 2, 0, 1, -1, ""},
  };
  for (const auto& c : cases) {
    Fixture f;
    suRack& rack = f.rack;
    for (const char* name : {"SC-88", "SC-88", "SC-88", "MU-80"}) ASSERT_NE(rack.addModule(qoStr(name)), nullptr);
    muiSlotMidi* typed = rack.moduleSlotAt(2);
    typed->label.text = "Mine";
    typed->label.autoLabel = 0;
    ASSERT_TRUE(rack.bindModulePort(rack.moduleSlotAt(0), 0, "Fake MIDI 2"));
    std::vector<muiSlotMidi*> before;
    for (int i = 0; i < rack.moduleCount(); ++i) before.push_back(rack.moduleSlotAt(i));
    rack.pressedItem = before[c.pressed];
    rack.setCurrentModuleSlot(before[c.current]);
    SlotHost host;
    ASSERT_TRUE(rack.removeModuleAt(0)) << c.what;
    EXPECT_EQ(host.notices, (std::vector<std::string>{"removed SC OFF", "modules"})) << c.what;
    EXPECT_EQ(labels(rack), (std::vector<std::string>{"SC", "Mine", "XG"})) << c.what;
    EXPECT_EQ(rack.pressedItem, c.pressedAfter < 0 ? nullptr : rack.moduleSlotAt(c.pressedAfter)) << c.what;
    EXPECT_EQ(rack.currentModuleSlot, c.currentAfter < 0 ? nullptr : rack.moduleSlotAt(c.currentAfter)) << c.what;
    EXPECT_EQ(rack.currentModuleLabel, qoStr(c.currentLabel)) << c.what;
    EXPECT_EQ(storedPortName(rack, "SC", 0), "Fake MIDI 2") << c.what;
  }
}

// Removing every slot at once neither saves nor notices per slot, and
// clears a pressed slot too.
TEST(suRackModuleSettings, RemovingAllSavesNothing) {
  Fixture f;
  suRack& rack = f.rack;
  muiSlotMidi* sc = rack.addModule(qoStr("SC-88"));
  rack.pressedItem = sc;
  SlotHost host;
  EXPECT_TRUE(rack.removeAllModules());
  EXPECT_EQ(rack.pressedItem, nullptr);
  EXPECT_EQ(rack.moduleSettings.count(), 0);
  EXPECT_EQ(host.notices, (std::vector<std::string>{"modules"}));
}

// A slot that notes what the rack tells it when it is made current.
class CurrentSlot : public muiSlotMidi {
public:
  explicit CurrentSlot(const char* label) : muiSlotMidi(1, label) {}
  bool makeCurrent(bool wasCurrent) override {
    told.push_back(wasCurrent);
    return true;
  }
  std::vector<bool> told;
};

// The slot hears whether it already was the current one; the host hears
// every change to a slot; none is current without a notice.
TEST(suRackModuleSettings, TheCurrentSlotIsToldWhetherItAlreadyWas) {
  suRack rack;
  CurrentSlot* a = new CurrentSlot("A");
  CurrentSlot* b = new CurrentSlot("B");
  rack.addModule(a);
  rack.addModule(b);
  SlotHost host;
  for (CurrentSlot* slot : {a, a, b, a}) EXPECT_TRUE(rack.setCurrentModuleSlot(slot));
  EXPECT_EQ(a->told, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(b->told, (std::vector<bool>{false}));
  EXPECT_EQ(rack.currentModuleLabel, qoStr("A"));
  EXPECT_EQ(host.notices, (std::vector<std::string>{"current A", "current A", "current B", "current A"}));
  host.notices.clear();
  EXPECT_TRUE(rack.setCurrentModuleSlot(nullptr));
  EXPECT_EQ(rack.currentModuleSlot, nullptr);
  EXPECT_EQ(rack.currentModuleLabel, qoStr(""));
  EXPECT_TRUE(host.notices.empty());
  EXPECT_EQ(a->told.size(), 3u);
  // After none, the slot was not current.
  EXPECT_TRUE(rack.setCurrentModuleSlot(a));
  EXPECT_EQ(a->told.back(), false);
}

}  // namespace suRackModuleSettingsTest
