#include "qocModuleEntry.h"

#include <gtest/gtest.h>

#include "qoaSettings.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// A new part's sound choice starts from a module entry that the settings
// reset and fill; the program-wide rack checks the module name.
TEST(qocModuleEntry, SettingsFillTheNewPartsSoundChoice) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack::instance()->addModule(new muiSlotMidi(1, "MS-GS"));
  suRack::instance()->addModule(new muiSlotMidi(1, "SC-88"));
  qoaSettings settings;
  settings.initialMidiModule = "SC-88";

  qocModuleEntry entry(129, "old", 5, "Strings");
  ASSERT_NE(entry.addMember(1, "old", 48, "Strings 1"), nullptr);
  settings.clockMode = 1;
  EXPECT_TRUE(settings.prepareNewPartSound(&entry));
  EXPECT_EQ(entry.kind, 1);
  EXPECT_EQ(entry.moduleName, "SC-88");
  EXPECT_EQ(entry.number, 0);
  EXPECT_EQ(entry.name, "");
  EXPECT_EQ(entry.memberCount(), 0);

  settings.initialMidiModule = "XG-1000";  // not in the rack
  EXPECT_TRUE(settings.prepareNewPartSound(&entry));
  EXPECT_EQ(entry.moduleName, "MS-GS");

  settings.clockMode = 2;
  EXPECT_TRUE(settings.prepareNewPartSound(&entry));
  EXPECT_EQ(entry.kind, 3);
  EXPECT_EQ(entry.moduleName, "");
  EXPECT_TRUE(suRack::destroyGlobal());
}

}  // namespace
