// Module slots made from definitions: labelling, insertion with its
// notices, adding by name, port binding and the port choices; and the
// rack operations that reach a slot by label.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "../../midi/midiTestHelpers.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiQuietModuleWindows.h"
#include "midiPortOutList.h"
#include "muiMain.h"
#include "muiNameIdList.h"
#include "muiPortChoice.h"
#include "qoMessageBox.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "suTestModuleFolder.h"
#include "suVqsInst.h"

namespace suRackInsertModuleTest {

// The host's notices of module slots, in order.
class SlotHost : public muiMain {
public:
  SlotHost() { m_before = muiMain::install(this); }
  ~SlotHost() override { muiMain::install(m_before); }
  bool onModuleSlotAdded(muiSlotMidi* slot) override { return note("added " + std::string(slot->label.text.text())); }
  bool onModulesChanged() override { return note("modules"); }
  bool onModuleBindingsChanged() override { return note("bindings"); }
  bool onRackChanged() override { return note("rack"); }
  std::vector<std::string> notices;

private:
  bool note(const std::string& text) {
    notices.push_back(text);
    return true;
  }
  muiMain* m_before;
};

// A module as loaded from a definition of that short name, with ports.
muiSlotMidi* loadedModule(const char* shortName, int ports) {
  muiSlotMidi* module = new muiSlotMidi(1, "");
  midiModule* driver = new midiModule();
  driver->definition.info.label = shortName;
  for (int i = 0; i < ports; ++i) driver->addPort();
  module->setModule(driver);
  return module;
}

std::vector<std::string> labels(const suRack& rack) {
  std::vector<std::string> out;
  for (int i = 0; i < rack.moduleCount(); ++i) out.push_back(rack.moduleSlotAt(i)->label.text.text());
  return out;
}

// Inserting at the count appends; below 0 or past the count is refused
// and the caller keeps the module. Each slot records where it went in;
// the host hears of each insertion.
TEST(suRackInsertModule, InsertsWithinTheListOnly) {
  suRack rack;
  SlotHost host;
  muiSlotMidi* a = rack.insertModule(0, loadedModule("A", 1));
  ASSERT_NE(a, nullptr);
  muiSlotMidi* c = rack.insertModule(1, loadedModule("C", 1));
  muiSlotMidi* b = rack.insertModule(1, loadedModule("B", 1));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(labels(rack), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(b->index, 1);
  EXPECT_EQ(c->index, 1);  // not updated when B went in before it
  EXPECT_EQ(host.notices, (std::vector<std::string>{"added A", "modules", "bindings", "added C", "modules",
                                                    "bindings", "added B", "modules", "bindings"}));
  host.notices.clear();
  for (int index : {-1, 4}) {
    muiSlotMidi* module = loadedModule("D", 1);
    EXPECT_EQ(rack.insertModule(index, module), nullptr) << index;
    delete module;
  }
  EXPECT_EQ(rack.insertModule(0, nullptr), nullptr);
  EXPECT_EQ(rack.moduleCount(), 3);
  EXPECT_TRUE(host.notices.empty());
}

// Automatic labels stay unique: the short name, then "'2", "'3" in the
// order the modules arrive.
TEST(suRackInsertModule, LabelsOfOneShortNameAreNumbered) {
  suRack rack;
  for (int i = 0; i < 3; ++i) rack.insertModule(rack.moduleCount(), loadedModule("SC", 1));
  rack.insertModule(rack.moduleCount(), loadedModule("XG", 1));
  EXPECT_EQ(labels(rack), (std::vector<std::string>{"SC", "SC '2", "SC '3", "XG"}));
  EXPECT_EQ(rack.moduleSlotAt(1)->label.autoLabel, 1);
  EXPECT_EQ(suRack::numberedLabel("SC", 1), qoStr("SC"));
  EXPECT_EQ(suRack::numberedLabel("SC", 0), qoStr("SC"));
  EXPECT_EQ(suRack::numberedLabel("SC", 12), qoStr("SC '12"));
}

struct Fixture {
  midiFakeOut fake{3};
  RackModuleFolder folder;
  Fixture() {
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
  }
  ~Fixture() { midiPortOutList::destroyGlobal(); }
};

// By definition name, else by short name; neither warns with the name and
// adds nothing.
TEST(suRackInsertModule, AddsByDefinitionNameOrShortName) {
  Fixture f;
  f.folder.write("sc", "SC-88", "SC", 2);
  f.folder.write("xg", "MU-80", "XG", 1);
  suRack rack;
  rack.reloadDefinitions();
  muiSlotMidi* sc = rack.addModule(qoStr("SC-88"));
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->label.text, qoStr("SC"));
  EXPECT_EQ(sc->portCount(), 2);
  muiSlotMidi* xg = rack.addModule(qoStr("XG"));
  ASSERT_NE(xg, nullptr);
  EXPECT_EQ(xg->moduleDefinition().info.name, qoStr("MU-80"));
  EXPECT_EQ(rack.addModule(qoStr("SC"))->label.text, qoStr("SC '2"));

  ASSERT_TRUE(qoMessageBox::open("qomva"));
  midiBoxScript boxes([](int) { return IDOK; });
  EXPECT_EQ(rack.addModule(qoStr("GM")), nullptr);
  qoMessageBox::close();
  ASSERT_EQ(midiBoxScript::s_texts.size(), 1u);
  EXPECT_EQ(midiBoxScript::s_texts[0], std::string("音源定義「 GM 」が見つかりません。"));
  EXPECT_EQ(rack.moduleCount(), 3);
}

// A device serves one binding: binding it elsewhere unbinds the port that
// had it. A slot without a module or a port it lacks is refused.
TEST(suRackInsertModule, BindingAPortTakesTheDeviceFromAnother) {
  Fixture f;
  suRack rack;
  muiSlotMidi* a = rack.insertModule(0, loadedModule("A", 2));
  muiSlotMidi* b = rack.insertModule(1, loadedModule("B", 1));
  SlotHost host;
  ASSERT_TRUE(rack.bindModulePort(a, 1, "Fake MIDI 2"));
  EXPECT_EQ(host.notices, (std::vector<std::string>{"bindings", "rack"}));
  EXPECT_EQ(a->module->portAt(1)->deviceName(), qoStr("Fake MIDI 2"));
  ASSERT_TRUE(rack.bindModulePort(b, 0, "Fake MIDI 2"));
  EXPECT_EQ(b->module->portAt(0)->deviceName(), qoStr("Fake MIDI 2"));
  EXPECT_EQ(a->module->portAt(1)->deviceName(), qoStr("OFF"));

  host.notices.clear();
  muiSlotMidi bare(1, "bare");
  EXPECT_FALSE(rack.bindModulePort(&bare, 0, "Fake MIDI 1"));
  EXPECT_FALSE(rack.bindModulePort(b, 1, "Fake MIDI 1"));
  EXPECT_FALSE(rack.bindModulePort(nullptr, 0, "Fake MIDI 1"));
  EXPECT_TRUE(host.notices.empty());
  // Releasing a name no port has unbinds nothing.
  EXPECT_TRUE(rack.releasePortName("Nowhere"));
  EXPECT_EQ(b->module->portAt(0)->deviceName(), qoStr("Fake MIDI 2"));
}

// One choice per port of every module in rack order, lettered when the
// module has more than one port, after "OFF" when asked for.
TEST(suRackInsertModule, PortChoicesListEveryPortOfEveryModule) {
  suRack rack;
  rack.insertModule(0, loadedModule("SC", 2));
  rack.insertModule(1, loadedModule("XG", 1));
  rack.addModule(new muiSlotMidi(1, "empty"));  // no module: no ports
  muiNameIdList choices;
  choices.append(new muiPortChoice("stale", 1, 1, 0));
  for (bool withOff : {true, false}) {
    for (int variant = 0; variant < 2; ++variant) {
      ASSERT_TRUE(variant ? rack.fillPortChoicesB(choices, withOff) : rack.fillPortChoices(choices, withOff));
      std::vector<std::string> shown;
      for (int i = 0; i < choices.count(); ++i) shown.push_back(choices.at(i)->displayText.text());
      std::vector<std::string> expected = {"SC A", "SC B", "XG"};
      if (withOff) expected.insert(expected.begin(), "OFF");
      EXPECT_EQ(shown, expected) << withOff << variant;
      const int first = withOff ? 1 : 0;
      EXPECT_EQ(choices.findByNameAndPort("SC", 1), first + 1);
      EXPECT_EQ(choices.findByNameAndPort("sc", 1), -1);
      EXPECT_EQ(choices.at(first + 2)->portCount, 1);
      EXPECT_EQ(choices.at(first + 2)->sourceKind, 1);
    }
  }
}

// The slot of a label opens its module's device window and takes channel
// values; an unknown label is refused. Flushing the ports reaches every
// slot.
TEST(suRackInsertModule, OperationsByLabelFindTheSlot) {
  struct Windows : midiQuietModuleWindows {
    std::vector<const midiModule*> opened;
    bool openSystemWindow(midiModule* module) override {
      opened.push_back(module);
      return true;
    }
  } windows;
  midiModuleWindows::install(&windows);
  suRack rack;
  rack.insertModule(0, loadedModule("SC", 1));
  muiSlotMidi* xg = rack.insertModule(1, loadedModule("XG", 1));
  EXPECT_TRUE(rack.openModuleDeviceWindow("XG"));
  EXPECT_FALSE(rack.openModuleDeviceWindow("GM"));
  EXPECT_FALSE(rack.openModuleDeviceWindow(""));
  EXPECT_EQ(windows.opened, (std::vector<const midiModule*>{xg->module}));
  EXPECT_TRUE(rack.setModuleChannelValue("SC", 0, 9, 100));
  EXPECT_FALSE(rack.setModuleChannelValue("GM", 0, 9, 100));
  EXPECT_TRUE(rack.flushModulePorts());
  midiModuleWindows::uninstall(&windows);
}

// Silencing drops what every source the workstation plays has queued, at
// the workstation's next turn; the output group's state is the level the
// audio fader and the volume gave it.
TEST(suRackInsertModule, SilenceAndTheAudioGroup) {
  suVqsInst player;
  suRack rack;
  ASSERT_TRUE(rack.workstation.addParticipant(&player));
  rack.workstation.drainCommands();
  ASSERT_TRUE(player.postReleaseAll());
  ASSERT_EQ(player.noteQueue().count(), 1);
  rack.silenceAudio();
  rack.workstation.drainCommands();
  EXPECT_EQ(player.noteQueue().count(), 0);
  rack.workstation.removeAllParticipants();
  rack.workstation.drainCommands();

  rack.setAudioLevel(0.5, 0.8);
  EXPECT_DOUBLE_EQ(rack.audioGroupState(), 0.4);
  rack.setAudioLevel(1.0, 1.0);
  EXPECT_DOUBLE_EQ(rack.audioGroupState(), 1.0);
}

}  // namespace suRackInsertModuleTest
