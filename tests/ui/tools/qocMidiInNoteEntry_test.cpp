#include "qocMidiInNoteEntry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../midi/midiFakeOut.h"
#include "midiPortInList.h"
#include "qoaSettings.h"
#include "qocPartSound.h"

namespace {

// Two MIDI input devices, "Keys" and "Pads".
class qocMidiInNoteEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    devices.inNames = {"Keys", "Pads"};
    ASSERT_TRUE(midiPortInList::createGlobal());
    midiPortInList::instance()->detect();
  }
  void TearDown() override { midiPortInList::destroyGlobal(); }
  midiFakeOut devices{0, 2};
};

// The settings name the port, read anew on every call; connecting twice or
// to a port the system lacks is refused, and so is disconnecting while
// not connected.
TEST_F(qocMidiInNoteEntryTest, ConnectsOnlyToTheListedPortTheSettingsName) {
  qoaSettings settings;
  qocMidiInNoteEntry entry;
  EXPECT_FALSE(entry.attach());  // no settings
  entry.settings = &settings;
  const struct {
    const char* port;
    bool (qocMidiInNoteEntry::*call)();
    bool answer;
    bool attached;
  } steps[] = {
      {"", &qocMidiInNoteEntry::attach, false, false},
      {"Drums", &qocMidiInNoteEntry::attach, false, false},
      {"Pads", &qocMidiInNoteEntry::detach, false, false},
      {"Pads", &qocMidiInNoteEntry::attach, true, true},
      {"Pads", &qocMidiInNoteEntry::attach, false, true},
      // A port gone from the list cannot be let go: it stays connected.
      {"Drums", &qocMidiInNoteEntry::detach, false, true},
      {"Pads", &qocMidiInNoteEntry::detach, true, false},
  };
  int step = 0;
  for (const auto& s : steps) {
    settings.midiInputDevice = s.port;
    EXPECT_EQ((entry.*s.call)(), s.answer) << step;
    EXPECT_EQ(entry.attached, s.attached) << step;
    ++step;
  }
}

TEST_F(qocMidiInNoteEntryTest, ThePlayTargetIsSetReleasedAndCleared) {
  qocPartSound first, second;
  qocMidiInNoteEntry entry;
  EXPECT_TRUE(entry.setTarget(&first));
  EXPECT_FALSE(entry.setTarget(&first));
  EXPECT_FALSE(entry.releaseTarget(&second));
  EXPECT_EQ(entry.target(), &first);
  EXPECT_TRUE(entry.releaseTarget(&first));
  EXPECT_EQ(entry.target(), nullptr);
  EXPECT_TRUE(entry.setTarget(&second));
  EXPECT_TRUE(entry.clearTarget());
  EXPECT_EQ(entry.target(), nullptr);
}

}  // namespace
