#include "qocMidiInNoteEntry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../edit/qocEditOnScoreTestEnv.h"
#include "../../midi/midiFakeOut.h"
#include "midiDevIn.h"
#include "midiPortInList.h"
#include "qoaSettings.h"
#include "qocCursorHost.h"
#include "qocHeldNote.h"
#include "qocPartSound.h"
#include "qowKb.h"

namespace {

DWORD shortMessage(int status, int data1 = 0, int data2 = 0) {
  return (DWORD)(status | (data1 << 8) | (data2 << 16));
}

// Runs the interface thread's posted messages, where note entry hands
// the keys over.
void pumpNoteEntry() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A part sound setting that writes down what it is asked to play and on
// which thread.
class RecordingSound : public qocPartSound {
public:
  bool noteOnVariation(int note, int velocity, int variation) override {
    record("on " + std::to_string(note) + " " + std::to_string(velocity) + " " + std::to_string(variation));
    return true;
  }
  bool noteOff(int note, int velocity) override {
    record("off " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  bool setParamValue(int kind, int value) override {
    record("param " + std::to_string(kind) + " " + std::to_string(value));
    values[kind] = value;
    return true;
  }
  int paramValue(int kind) const override { return values.count(kind) ? values.at(kind) : 0; }
  int variationIndex() const override { return 3; }

  std::vector<std::string> taken() {
    std::lock_guard<std::mutex> guard(mutex);
    return calls;
  }
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<DWORD> threads;
  std::map<int, int> values;

private:
  void record(const std::string& call) {
    std::lock_guard<std::mutex> guard(mutex);
    calls.push_back(call);
    threads.push_back(GetCurrentThreadId());
  }
};

// The score screen: counts its redraws and where they ran.
class CountingScreen : public qoWin {
public:
  bool redrawIfVisible() override {
    ++redraws;
    thread = GetCurrentThreadId();
    return true;
  }
  int redraws = 0;
  DWORD thread = 0;
};

// What the main window is to the cursor: told when the held keys changed.
class HeldKeysHost : public qocCursorHost {
public:
  bool lyricPanelShown() override { return false; }
  bool releaseLyric() override { return true; }
  bool openLyric(qocPart*, qocPartBar*, qocScorePositionBase*) override { return true; }
  bool heldNotesChanged(qocCursor*) override {
    ++changes;
    thread = GetCurrentThreadId();
    return true;
  }
  int changes = 0;
  DWORD thread = 0;
};

// Two MIDI input ports, "Keys" and "Pads", on the fake device; the note
// entry shows keys on a real keyboard window's model and a counting score
// screen, with the program's settings.
class qocMidiInNoteEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    devices.inNames = {"Keys", "Pads"};
    ASSERT_TRUE(midiPortInList::createGlobal());
    midiPortInList::instance()->detect();
    ownSettings = !qoaSettings::instance();
    if (ownSettings) { ASSERT_TRUE(qoaSettings::createGlobal()); }
    settings = qoaSettings::instance();
    saved = {settings->midiInFlag, settings->noteNameInput};
    settings->midiInFlag = true;
    settings->noteNameInput = true;
  }
  void TearDown() override {
    if (settings && saved.size() == 2) {
      settings->midiInFlag = saved[0];
      settings->noteNameInput = saved[1];
    }
    if (ownSettings) qoaSettings::destroyGlobal();
    midiPortInList::destroyGlobal();
  }
  void wire(qocMidiInNoteEntry& entry) {
    entry.settings = settings;
    entry.keyboard = &keyboard;
    entry.screen = &screen;
  }
  // Each message through the port on the device's own thread, then the
  // interface thread takes what was posted.
  void play(const std::vector<DWORD>& messages, int device = 0) {
    for (DWORD m : messages) devices.inShort(device, m);
    pumpNoteEntry();
  }
  static std::vector<int> keysOf(qocHeldNoteSet& set) {
    std::vector<int> keys;
    for (int i = 0; i < set.count(); ++i) keys.push_back(set.note(i));
    return keys;
  }

  midiFakeOut devices{0, 2};
  qoaSettings* settings = nullptr;
  bool ownSettings = false;
  std::vector<bool> saved;
  qowKb keyboard;
  CountingScreen screen;
};

TEST_F(qocMidiInNoteEntryTest, ConnectsOnlyToAListedPortAndReceivesFromIt) {
  qocMidiInNoteEntry entry;
  midiDevIn* keys = midiPortInList::instance()->findPort("Keys");
  midiDevIn* pads = midiPortInList::instance()->findPort("Pads");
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
    EXPECT_EQ(entry.connected, s.attached) << step;
    EXPECT_STREQ(entry.portName.text(), s.port) << step;
    EXPECT_EQ(keys->receiverCount() + pads->receiverCount(), s.attached ? 1 : 0) << step;
    ++step;
  }
  // Only the connected port's keys arrive.
  play({shortMessage(0x90, 60, 100)}, 1);
  play({shortMessage(0x90, 62, 100)}, 0);
  EXPECT_EQ(keysOf(entry.heldNotes), std::vector<int>{62});
  EXPECT_EQ(entry.shortCount, 1);
}

// Picking another port in the keyboard's panel: the note entry lets the
// old port go and takes the new one by the settings' name. Keys held from
// the old port stay held.
TEST_F(qocMidiInNoteEntryTest, PickingAnotherPortDetachesAndAttaches) {
  qocMidiInNoteEntry entry;
  wire(entry);
  midiDevIn* keys = midiPortInList::instance()->findPort("Keys");
  midiDevIn* pads = midiPortInList::instance()->findPort("Pads");
  settings->midiInputDevice = "Keys";
  ASSERT_TRUE(entry.attach(settings->midiInputDevice));
  play({shortMessage(0x90, 60, 100)}, 0);

  ASSERT_TRUE(entry.detach());
  settings->midiInputDevice = "Pads";
  ASSERT_TRUE(entry.attach(settings->midiInputDevice));
  EXPECT_EQ(keys->receiverCount(), 0);
  EXPECT_EQ(pads->receiverCount(), 1);
  play({shortMessage(0x90, 62, 100)}, 0);
  play({shortMessage(0x90, 64, 100)}, 1);
  EXPECT_EQ(keysOf(entry.heldNotes), (std::vector<int>{60, 64}));
  EXPECT_EQ(keyboard.model.pressedCount(62), 0);
  EXPECT_EQ(keyboard.model.pressedCount(64), 1);
  settings->midiInputDevice = "";
}

// A setting whose note-on waits until the test lets it go.
class SlowSound : public qocPartSound {
public:
  bool noteOnVariation(int, int, int) override {
    entered = true;
    while (!release) Sleep(1);
    left = true;
    return true;
  }
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  std::atomic<bool> left{false};
};

// Letting the target go waits for the note the port's thread is playing on
// it, so that the setting can be deleted right after.
TEST_F(qocMidiInNoteEntryTest, LettingTheTargetGoWaitsForTheNoteBeingPlayed) {
  qocMidiInNoteEntry entry;
  SlowSound* sound = new SlowSound;
  ASSERT_TRUE(entry.setTarget(sound));
  ASSERT_TRUE(entry.attach("Keys"));
  devices.inStream(0, 1, shortMessage(0x90, 60, 100));
  while (!sound->entered) Sleep(1);
  std::thread later([sound] {
    Sleep(50);
    sound->release = true;
  });
  EXPECT_TRUE(entry.releaseTarget(sound));
  EXPECT_TRUE(sound->left);
  later.join();
  devices.joinDevice();
  delete sound;
  EXPECT_EQ(entry.target(), nullptr);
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

TEST_F(qocMidiInNoteEntryTest, ADestroyedNoteEntryLeavesItsPort) {
  midiDevIn* keys = midiPortInList::instance()->findPort("Keys");
  {
    qocMidiInNoteEntry entry;
    wire(entry);
    ASSERT_TRUE(entry.attach("Keys"));
    // Posted and never taken before it goes.
    devices.inShort(0, shortMessage(0x90, 60, 100));
    EXPECT_EQ(keys->receiverCount(), 1);
  }
  EXPECT_EQ(keys->receiverCount(), 0);
  devices.inShort(0, shortMessage(0x90, 61, 100));
  pumpNoteEntry();
  EXPECT_EQ(keyboard.model.pressedCount(60), 0);
}

// Each case plays its messages through the port, on the device's thread,
// into a note entry playing a recording target; then the interface thread
// takes what was posted.
TEST_F(qocMidiInNoteEntryTest, MessagesPlayTheTargetHoldKeysAndShowThem) {
  struct Case {
    const char* name;
    std::vector<DWORD> messages;
    std::vector<std::string> played;  // by the target
    std::vector<int> held;            // keys, in the set's order
    std::vector<int> counts;          // their press counts
    int counted;                      // short messages that reached the entry
    bool controllers = true;          // the controller-input switch
    bool noteNames = true;            // the note-name and keyboard-input switch
    int fixedKey = -1;
    bool noTarget = false;
  };
  const Case cases[] = {
      {"velocity 0 is a release",
       {shortMessage(0x90, 60, 100), shortMessage(0x90, 60, 0)},
       {"on 60 100 3", "off 60 0"},
       {},
       {},
       2},
      {"two presses, one release",
       {shortMessage(0x90, 64, 100), shortMessage(0x93, 64, 90), shortMessage(0x80, 64, 40)},
       {"on 64 100 3", "on 64 90 3", "off 64 40"},
       {64},
       {1},
       3},
      {"two presses, two releases",
       {shortMessage(0x90, 64, 100), shortMessage(0x90, 64, 90), shortMessage(0x80, 64, 0),
        shortMessage(0x8F, 64, 0)},
       {"on 64 100 3", "on 64 90 3", "off 64 0", "off 64 0"},
       {},
       {},
       4},
      {"the last key takes a released key's place",
       {shortMessage(0x90, 60, 100), shortMessage(0x90, 64, 100), shortMessage(0x90, 67, 100),
        shortMessage(0x80, 60, 0)},
       {"on 60 100 3", "on 64 100 3", "on 67 100 3", "off 60 0"},
       {67, 64},
       {1, 1},
       4},
      {"controller input off lets only notes through",
       {shortMessage(0xB0, 7, 100), shortMessage(0xC0, 5), shortMessage(0xE0, 0, 0), shortMessage(0x90, 60, 100)},
       {"on 60 100 3"},
       {60},
       {1},
       4,
       false},
      {"pitch bend centre, lowest and highest",
       {shortMessage(0xE0, 0x00, 0x40), shortMessage(0xE0, 0x00, 0x00), shortMessage(0xE0, 0x7F, 0x7F)},
       {"param 13 0", "param 13 -8192", "param 13 8191"},
       {},
       {},
       3},
      {"controllers 2 and 64, a program change",
       {shortMessage(0xB0, 2, 127), shortMessage(0xB0, 64, 127), shortMessage(0xB5, 1, 20), shortMessage(0xC0, 9)},
       {"param 18 127", "param 14 20"},
       {},
       {},
       4},
      {"a fixed note replaces every key",
       {shortMessage(0x90, 60, 100), shortMessage(0x90, 64, 80), shortMessage(0x80, 60, 0)},
       {"on 38 100 3", "on 38 80 3", "off 38 0"},
       {38},
       {1},
       3,
       true,
       true,
       38},
      {"clock and sensing never arrive; other system messages are ignored",
       {shortMessage(0xF8), shortMessage(0xFE), shortMessage(0xF2, 1, 2), shortMessage(0xA0, 60, 50),
        shortMessage(0xD0, 50), shortMessage(0x90, 62, 70)},
       {"on 62 70 3"},
       {62},
       {1},
       4},
      {"note names off: the set still follows",
       {shortMessage(0x90, 60, 100), shortMessage(0x90, 67, 100), shortMessage(0x80, 60, 0)},
       {"on 60 100 3", "on 67 100 3", "off 60 0"},
       {67},
       {1},
       3,
       true,
       false},
      {"without a target keys are still held, parameters dropped",
       {shortMessage(0x90, 60, 100), shortMessage(0xB0, 7, 90), shortMessage(0xE0, 0, 0)},
       {},
       {60},
       {1},
       3,
       true,
       true,
       -1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings->midiInFlag = c.controllers;
    settings->noteNameInput = c.noteNames;
    keyboard.model.clearPressed();
    screen.redraws = 0;
    RecordingSound sound;
    if (c.fixedKey >= 0) sound.setFixedKey(c.fixedKey);
    qocMidiInNoteEntry entry;
    wire(entry);
    if (!c.noTarget) { ASSERT_TRUE(entry.setTarget(&sound)); }
    ASSERT_TRUE(entry.attach("Keys"));
    play(c.messages);

    EXPECT_EQ(sound.taken(), c.played);
    for (DWORD thread : sound.threads) EXPECT_NE(thread, GetCurrentThreadId());
    EXPECT_EQ(keysOf(entry.heldNotes), c.held);
    for (size_t i = 0; i < c.held.size() && i < c.counts.size(); ++i)
      EXPECT_EQ(entry.heldNotes.at((int)i)->pressCount, c.counts[i]) << c.held[i];
    EXPECT_EQ(entry.shortCount, c.counted);
    // The keyboard counts what is held, and only while note names are on.
    int total = 0;
    for (size_t i = 0; i < c.held.size(); ++i) {
      EXPECT_EQ(keyboard.model.pressedCount(c.held[i]), c.noteNames ? c.counts[i] : 0) << c.held[i];
      total += c.counts[i];
    }
    EXPECT_EQ(keyboard.model.pressedTotal(), c.noteNames ? total : 0);
    bool anyKey = false;
    for (DWORD m : c.messages) anyKey = anyKey || (m & 0xE0) == 0x80;
    EXPECT_EQ(screen.redraws > 0, c.noteNames && anyKey);
    EXPECT_TRUE(entry.detach());
  }
}

TEST_F(qocMidiInNoteEntryTest, ParametersHaveTheirRangesAndTheTargetsValues) {
  qocMidiInNoteEntry entry;
  const struct {
    int controller, id, minimum, maximum;
  } cases[] = {
      {1, 14, 0, 127},  {7, 8, 0, 127},   {10, 7, -63, 63}, {11, 15, 0, 127}, {64, 18, 0, 127},
      {66, 19, 0, 127}, {67, 20, 0, 127}, {71, 17, -63, 63}, {74, 16, -63, 63}, {76, 38, -63, 63},
      {77, 39, -63, 63}, {78, 40, -63, 63}, {91, 2, 0, 127}, {93, 3, 0, 127},   {94, 4, 0, 127},
      // Not mapped from a controller, and not offered at all.
      {2, 0, 0, 0},     {0, 0, 0, 0},     {127, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry.controllerToParameter(c.controller), c.id) << c.controller;
    EXPECT_EQ(entry.parameterMin(c.id), c.minimum) << c.id;
    EXPECT_EQ(entry.parameterMax(c.id), c.maximum) << c.id;
  }
  const int others[][3] = {{1, -63, 63}, {5, 0, 127}, {6, 0, 127}, {12, 0, 64},
                           {13, -8191, 8191}, {9, 0, 0}, {21, 0, 0}, {41, 0, 0}};
  for (const auto& o : others) {
    EXPECT_EQ(entry.parameterMin(o[0]), o[1]) << o[0];
    EXPECT_EQ(entry.parameterMax(o[0]), o[2]) << o[0];
  }
  EXPECT_EQ(entry.getParameter(8), 0);
  RecordingSound sound;
  sound.values[8] = 77;
  entry.setTarget(&sound);
  EXPECT_EQ(entry.getParameter(8), 77);
  EXPECT_TRUE(entry.setParameter(8, 12));
  EXPECT_EQ(sound.values[8], 12);
}

// A note entry that writes down its hooks.
class HookedNoteEntry : public qocMidiInNoteEntry {
public:
  bool onTargetReleasing() override {
    hooks += "R" + std::to_string(target() != nullptr);
    return true;
  }
  bool onTargetSet() override {
    hooks += "S" + std::to_string(target() != nullptr);
    return true;
  }
  std::string hooks;
};

TEST_F(qocMidiInNoteEntryTest, ThePlayTargetIsSetReleasedAndClearedBetweenItsHooks) {
  qocPartSound first, second;
  HookedNoteEntry entry;
  EXPECT_TRUE(entry.setTarget(&first));
  EXPECT_EQ(entry.hooks, "R0S1");
  EXPECT_FALSE(entry.setTarget(&first));
  EXPECT_FALSE(entry.releaseTarget(&second));
  EXPECT_EQ(entry.hooks, "R0S1");
  EXPECT_EQ(entry.target(), &first);
  EXPECT_TRUE(entry.releaseTarget(&first));
  EXPECT_EQ(entry.hooks, "R0S1R1");
  EXPECT_EQ(entry.target(), nullptr);
  EXPECT_TRUE(entry.setTarget(&second));
  EXPECT_TRUE(entry.clearTarget());
  EXPECT_EQ(entry.target(), nullptr);
  EXPECT_EQ(entry.hooks, "R0S1R1R0S1R1");
}

// Keys streamed from the port while the interface thread takes them:
// every press reaches the keyboard once, in order with its release.
TEST_F(qocMidiInNoteEntryTest, KeysStreamedWhileTheInterfaceThreadTakesThemAllArrive) {
  qocMidiInNoteEntry entry;
  wire(entry);
  ASSERT_TRUE(entry.attach("Keys"));
  devices.inStream(0, 200, shortMessage(0x90, 48, 100));
  for (int i = 0; i < 50; ++i) {
    pumpNoteEntry();
    Sleep(0);
  }
  devices.joinDevice();
  pumpNoteEntry();
  ASSERT_EQ(entry.heldNotes.count(), 1);
  EXPECT_EQ(entry.heldNotes.at(0)->pressCount, 200);
  EXPECT_EQ(keyboard.model.pressedCount(48), 200);
  // A press and its release in one hand-over leave the key up.
  play({shortMessage(0x90, 50, 100), shortMessage(0x80, 50, 0), shortMessage(0x90, 52, 100)});
  EXPECT_EQ(keyboard.model.pressedCount(50), 0);
  EXPECT_EQ(keyboard.model.pressedCount(52), 1);
}

// The program's edit manager over a laid-out score, its cursor in a treble
// bar, and a note entry on the "Keys" port.
class qocMidiInNoteEntryOnScore : public qocEditOnScoreTestEnv {
protected:
  void SetUp() override {
    qocEditOnScoreTestEnv::SetUp();
    if (HasFatalFailure()) return;
    devices.inNames = {"Keys", "Pads"};
    ASSERT_TRUE(midiPortInList::createGlobal());
    midiPortInList::instance()->detect();
    previousHost = qocCursorHost::install(&host);
    manager.mode = 1;
    qoaSettings::instance()->noteNameInput = true;
    ASSERT_TRUE(score->layout(&font));
    qocItem* item = qocItemFactory::instance()->createFromText("note\tlen=8");
    ASSERT_NE(item, nullptr);
    cursor().setItem(item);
    // Position 10 of bar 2, row 0 of the first treble part.
    ASSERT_TRUE(cursor().trackPointer(0, 0, 0, 0, score->getBar(2)->layoutXStart + 41,
                                      score->getPart(1)->staffTopA + 1, &font, false));
    entry.settings = qoaSettings::instance();
    entry.keyboard = &keyboard;
    entry.screen = &screen;
    ASSERT_TRUE(entry.attach("Keys"));
    pumpNoteEntry();
  }
  void TearDown() override {
    entry.detach();
    cursor().setItem(nullptr);
    cursor().reset();
    qocCursorHost::install(previousHost);
    midiPortInList::destroyGlobal();
    qocEditOnScoreTestEnv::TearDown();
  }

  midiFakeOut devices{0, 2};
  HeldKeysHost host;
  qocCursorHost* previousHost = nullptr;
  qowKb keyboard;
  CountingScreen screen;
  qocMidiInNoteEntry entry;
};

// Treble clef, C major: D4 (62) on row 5, F#4 (66) on row 3 with a sharp.
TEST_F(qocMidiInNoteEntryOnScore, HeldKeysBecomePreviewNotesAtTheCursorAndKeysOnTheKeyboard) {
  devices.inShort(0, shortMessage(0x90, 62, 100));
  devices.inShort(0, shortMessage(0x90, 66, 90));
  // Nothing of the interface thread's was touched on the port's thread.
  EXPECT_EQ(cursor().heldNotes.count(), 0);
  EXPECT_EQ(cursor().preview.count(), 0);
  EXPECT_EQ(host.changes, 0);
  EXPECT_EQ(screen.redraws, 0);
  EXPECT_EQ(keyboard.model.pressedTotal(), 0);

  pumpNoteEntry();
  ASSERT_EQ(cursor().heldNotes.count(), 2);
  ASSERT_EQ(cursor().preview.count(), 3);
  EXPECT_EQ(cursor().preview.get(0)->startRow, 5);
  EXPECT_EQ(cursor().preview.get(0)->startPos, 10);
  EXPECT_EQ(cursor().preview.get(0)->param(1), 8);
  EXPECT_EQ(cursor().preview.get(1)->startRow, 3);
  EXPECT_EQ(cursor().preview.get(2)->typeCode, 59);  // the sharp
  EXPECT_EQ(cursor().heldNotesText(), "maj");
  EXPECT_GE(host.changes, 1);
  EXPECT_EQ(host.thread, GetCurrentThreadId());
  EXPECT_GE(screen.redraws, 1);
  EXPECT_EQ(screen.thread, GetCurrentThreadId());
  EXPECT_EQ(keyboard.model.pressedCount(62), 1);
  EXPECT_EQ(keyboard.model.pressedCount(66), 1);

  // A key far below the keyboard's octaves is brought into view.
  devices.inShort(0, shortMessage(0x90, 30, 90));
  pumpNoteEntry();
  EXPECT_EQ(keyboard.model.lowestOctave, 2);
  EXPECT_EQ(cursor().heldNotes.count(), 3);

  devices.inShort(0, shortMessage(0x80, 62, 0));
  devices.inShort(0, shortMessage(0x80, 66, 0));
  devices.inShort(0, shortMessage(0x80, 30, 0));
  pumpNoteEntry();
  EXPECT_EQ(cursor().heldNotes.count(), 0);
  EXPECT_EQ(cursor().preview.count(), 0);
  EXPECT_EQ(keyboard.model.pressedTotal(), 0);

  // With note names off the cursor is not told.
  int changes = host.changes;
  qoaSettings::instance()->noteNameInput = false;
  devices.inShort(0, shortMessage(0x90, 62, 100));
  pumpNoteEntry();
  EXPECT_EQ(host.changes, changes);
  EXPECT_EQ(cursor().heldNotes.count(), 0);
  EXPECT_EQ(entry.heldNotes.count(), 1);
  // The edit manager itself refuses the keys then.
  EXPECT_FALSE(manager.heldNotesChanged(entry.heldNotes));
  EXPECT_EQ(cursor().heldNotes.count(), 0);
  EXPECT_EQ(host.changes, changes);
}

}  // namespace
