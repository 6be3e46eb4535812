#include "suRack.h"

#include <gtest/gtest.h>

#include "suRackModuleSlot.h"
#include "suRackNoteEntry.h"

namespace {

suRackModuleSlot* rackTestSlot(int kind, const char* name, int ports) {
  suRackModuleSlot* slot = new suRackModuleSlot(kind, name);
  slot->definition.info.portCount = ports;
  return slot;
}

}  // namespace

TEST(suRack, FindsModulesByName) {
  suRack rack;
  rack.addModule(rackTestSlot(2, "Audio", 0));
  suRackModuleSlot* gs = rack.addModule(rackTestSlot(1, "MS-GS", 2));
  rack.addModule(rackTestSlot(1, "MS-GS", 4));
  EXPECT_EQ(rack.moduleCount(), 3);

  EXPECT_EQ(rack.findModule("MS-GS"), gs);
  EXPECT_EQ(rack.findDefinition("MS-GS"), &gs->definition);
  EXPECT_EQ(gs->portCount(), 2);
  for (const char* name : {"", "ms-gs", "XG"}) {
    EXPECT_EQ(rack.findModule(name), nullptr) << name;
    EXPECT_EQ(rack.findDefinition(name), nullptr) << name;
  }
  EXPECT_EQ(rack.moduleAt(3), nullptr);
  EXPECT_EQ(rack.moduleAt(-1), nullptr);
  EXPECT_EQ(rack.addModule(nullptr), nullptr);
}

TEST(suRack, DefaultModuleIsTheFirstMidiModule) {
  suRack rack;
  EXPECT_EQ(rack.firstMidiModule(), nullptr);
  EXPECT_STREQ(rack.defaultModuleName().text(), "");
  rack.addModule(rackTestSlot(2, "Audio", 0));
  EXPECT_EQ(rack.firstMidiModule(), nullptr);
  EXPECT_STREQ(rack.defaultModuleName().text(), "");
  suRackModuleSlot* first = rack.addModule(rackTestSlot(1, "SC-88", 1));
  rack.addModule(rackTestSlot(1, "MS-GS", 1));
  EXPECT_EQ(rack.firstMidiModule(), first);
  EXPECT_STREQ(rack.defaultModuleName().text(), "SC-88");
  // Removing it makes the next MIDI module the first.
  EXPECT_TRUE(rack.removeModule(1));
  ASSERT_NE(rack.firstMidiModule(), nullptr);
  EXPECT_STREQ(rack.firstMidiModule()->name.text(), "MS-GS");
  EXPECT_TRUE(rack.deleteAllModules());
  EXPECT_EQ(rack.moduleCount(), 0);
  EXPECT_EQ(rack.firstMidiModule(), nullptr);
}

TEST(suRack, OneProgramWideRack) {
  EXPECT_EQ(suRack::instance(), nullptr);
  ASSERT_TRUE(suRack::createGlobal());
  suRack* first = suRack::instance();
  ASSERT_NE(first, nullptr);
  first->addModule(rackTestSlot(1, "MS-GS", 1));
  ASSERT_TRUE(suRack::createGlobal());
  EXPECT_EQ(suRack::instance()->moduleCount(), 0);
  EXPECT_TRUE(suRack::destroyGlobal());
  EXPECT_EQ(suRack::instance(), nullptr);
}

TEST(suRack, TheProgramWideRackAnswersTheSettings) {
  EXPECT_EQ(qoaRackLookup::instance(), nullptr);
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  EXPECT_EQ(qoaRackLookup::instance(), rack);
  rack->addModule(rackTestSlot(2, "Audio", 0));
  rack->addModule(rackTestSlot(1, "SC-88", 1));
  const qoaRackLookup* lookup = qoaRackLookup::instance();
  EXPECT_TRUE(lookup->hasMidiModule("SC-88"));
  EXPECT_FALSE(lookup->hasMidiModule("Audio"));  // a slot, but no MIDI module
  EXPECT_FALSE(lookup->hasMidiModule(""));
  EXPECT_EQ(lookup->defaultModuleName(), "SC-88");
  EXPECT_TRUE(suRack::destroyGlobal());
  EXPECT_EQ(qoaRackLookup::instance(), nullptr);
}

// Counts the rack's calls on note entry.
class CountingNoteEntry : public suRackNoteEntry {
public:
  bool attach() override {
    ++attaches;
    return true;
  }
  bool detach() override {
    ++detaches;
    return true;
  }
  int attaches = 0, detaches = 0;
};

// Activating connects note entry once, deactivating disconnects it once;
// repeating either changes nothing, and a rack without note entry runs too.
TEST(suRack, ActivatingAndDeactivatingConnectNoteEntryOnce) {
  suRack rack;
  CountingNoteEntry entry;
  rack.noteEntry = &entry;
  EXPECT_TRUE(rack.deactivate());
  EXPECT_EQ(entry.detaches, 0);
  EXPECT_TRUE(rack.activate());
  EXPECT_TRUE(rack.activate());
  EXPECT_TRUE(rack.active);
  EXPECT_EQ(entry.attaches, 1);
  EXPECT_TRUE(rack.deactivate());
  EXPECT_TRUE(rack.deactivate());
  EXPECT_FALSE(rack.active);
  EXPECT_EQ(entry.detaches, 1);
  rack.noteEntry = nullptr;
  EXPECT_TRUE(rack.activate());
  EXPECT_TRUE(rack.deactivate());
  EXPECT_EQ(entry.attaches, 1);
}
