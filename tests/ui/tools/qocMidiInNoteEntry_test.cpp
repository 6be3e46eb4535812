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

// The caller names the port; connecting twice or to a port the system
// lacks is refused, and so is disconnecting while not connected.
TEST_F(qocMidiInNoteEntryTest, ConnectsOnlyToAListedPort) {
  qocMidiInNoteEntry entry;
  const struct {
    const char* attachTo;  // null: detach
    bool answer;
    bool attached;
    const char* port;
  } steps[] = {
      {"", false, false, ""},
      {"Drums", false, false, ""},
      {nullptr, false, false, ""},
      {"Pads", true, true, "Pads"},
      {"Pads", false, true, "Pads"},
      {"Keys", false, true, "Pads"},
      {nullptr, true, false, ""},
      {"Keys", true, true, "Keys"},
  };
  int step = 0;
  for (const auto& s : steps) {
    EXPECT_EQ(s.attachTo ? entry.attach(s.attachTo) : entry.detach(), s.answer) << step;
    EXPECT_EQ(entry.attached, s.attached) << step;
    EXPECT_STREQ(entry.portName.text(), s.port) << step;
    ++step;
  }
}

// A port gone from the list cannot be let go: it stays connected.
TEST_F(qocMidiInNoteEntryTest, APortGoneFromTheListStaysConnected) {
  qocMidiInNoteEntry entry;
  ASSERT_TRUE(entry.attach("Pads"));
  devices.inNames[1] = "Gone";
  midiPortInList::instance()->detect();
  EXPECT_FALSE(entry.detach());
  EXPECT_TRUE(entry.attached);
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
