#include "suRack.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <cmath>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "../fx/muiTestSoundSide.h"
#include "../fx/suTestFx.h"
#include "muiSlotEffectBase.h"
#include "qoBitmap.h"
#include "midiModule.h"
#include "muiMain.h"
#include "muiSoundSide.h"
#include "qoaSettings.h"
#include "suFxSet.h"
#include "suTemperament.h"
#include "suVqsInst.h"
#include "waveRenderReq.h"
#include "muiSlotMidi.h"
#include "suRackNoteEntry.h"

namespace {

muiSlotMidi* rackTestSlot(int kind, const char* name, int ports) {
  muiSlotMidi* slot = new muiSlotMidi(kind, name);
  slot->moduleDefinition().info.ports = ports;
  return slot;
}

}  // namespace

TEST(suRack, FindsModulesByName) {
  suRack rack;
  rack.addModule(rackTestSlot(2, "Audio", 0));
  muiSlotMidi* gs = rack.addModule(rackTestSlot(1, "MS-GS", 2));
  rack.addModule(rackTestSlot(1, "MS-GS", 4));
  EXPECT_EQ(rack.moduleCount(), 3);

  EXPECT_EQ(rack.findModule("MS-GS"), gs);
  EXPECT_EQ(rack.findDefinition("MS-GS"), &gs->moduleDefinition());
  EXPECT_EQ(gs->portCount(), 2);
  for (const char* name : {"", "ms-gs", "XG"}) {
    EXPECT_EQ(rack.findModule(name), nullptr) << name;
    EXPECT_EQ(rack.findDefinition(name), nullptr) << name;
  }
  EXPECT_EQ(rack.moduleSlotAt(3), nullptr);
  EXPECT_EQ(rack.moduleSlotAt(-1), nullptr);
  EXPECT_EQ(rack.addModule(nullptr), nullptr);
}

TEST(suRack, DefaultModuleIsTheFirstMidiModule) {
  suRack rack;
  EXPECT_EQ(rack.firstMidiModule(), nullptr);
  EXPECT_STREQ(rack.defaultModuleName().text(), "");
  rack.addModule(rackTestSlot(2, "Audio", 0));
  EXPECT_EQ(rack.firstMidiModule(), nullptr);
  EXPECT_STREQ(rack.defaultModuleName().text(), "");
  muiSlotMidi* first = rack.addModule(rackTestSlot(1, "SC-88", 1));
  rack.addModule(rackTestSlot(1, "MS-GS", 1));
  EXPECT_EQ(rack.firstMidiModule(), first);
  EXPECT_STREQ(rack.defaultModuleName().text(), "SC-88");
  // Removing it makes the next MIDI module the first.
  EXPECT_TRUE(rack.removeModuleAt(1));
  ASSERT_NE(rack.firstMidiModule(), nullptr);
  EXPECT_STREQ(rack.firstMidiModule()->label.text.text(), "MS-GS");
  EXPECT_TRUE(rack.removeAllModules());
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
  bool attach(qoStr deviceName) override {
    ++attaches;
    port = deviceName.text();
    return true;
  }
  bool detach() override {
    ++detaches;
    return true;
  }
  int attaches = 0, detaches = 0;
  std::string port;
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

// Note entry connects to the MIDI input device the settings name, read at
// each activation; without settings it is given no name.
TEST(suRack, NoteEntryConnectsToTheInputTheSettingsName) {
  suRack rack;
  CountingNoteEntry entry;
  rack.noteEntry = &entry;
  rack.activate();
  EXPECT_EQ(entry.port, "");
  rack.deactivate();
  ASSERT_TRUE(qoaSettings::createGlobal());
  qoaSettings::instance()->midiInputDevice = "Keys";
  rack.activate();
  EXPECT_EQ(entry.port, "Keys");
  rack.deactivate();
  qoaSettings::instance()->midiInputDevice = "Pads";
  rack.activate();
  EXPECT_EQ(entry.port, "Pads");
  rack.deactivate();
  qoaSettings::destroyGlobal();
}

namespace {

struct FaderCase {
  double given;
  double stored;
};
const FaderCase kFaderCases[] = {{-0.5, 0.0}, {1.7, 1.0}, {NAN, 0.0}, {0.0, 0.0}, {0.25, 0.25}, {1.0, 1.0}};

}  // namespace

// Every fader keeps its level to 0.0 .. 1.0; no number counts as 0.
TEST(suRack, FaderLevelsAreKeptInRange) {
  suRack rack;
  for (const FaderCase& c : kFaderCases) {
    EXPECT_TRUE(rack.setMidiLevel(c.given, 1.0));
    EXPECT_EQ(rack.masterLevel.load(), c.stored) << c.given;
    EXPECT_TRUE(rack.setAudioLevel(c.given, 1.0));
    EXPECT_EQ(rack.audioLevel, c.stored) << c.given;
    EXPECT_TRUE(rack.setMonitorLevel(c.given));
    EXPECT_EQ(rack.monitorLevel, c.stored) << c.given;
  }
}

namespace {

// Records the rack's steps and its note entry's calls in one log.
struct StepLog {
  std::vector<std::string> steps;
};

class RecordingNoteEntry : public suRackNoteEntry {
public:
  explicit RecordingNoteEntry(StepLog& log) : m_log(log) {}
  bool attach(qoStr deviceName) override {
    m_log.steps.push_back("attach" + std::string(deviceName.length() ? " " : "") + deviceName.text());
    return true;
  }
  bool detach() override {
    m_log.steps.push_back("detach");
    return true;
  }

private:
  StepLog& m_log;
};

// The sound side above the rack, noting what deactivation closes.
class StepSoundSide : public muiTestSoundSide {
public:
  explicit StepSoundSide(StepLog& log) : m_log(log) {}
  bool dropFirstPartSound() override { return note("drop part sound"); }
  bool closeInstrumentList() override { return note("close instrument list"); }
  bool closeEffectWindows() override { return note("close effect windows"); }

private:
  bool note(const char* step) {
    m_log.steps.push_back(step);
    return true;
  }
  StepLog& m_log;
};

// An installed host with that sound side.
struct StepHost : muiMain {
  explicit StepHost(StepLog& log) : side(log) {
    before = muiMain::install(this);
    setSoundSide(&side);
  }
  ~StepHost() override { muiMain::install(before); }
  StepSoundSide side;
  muiMain* before;
};

class RecordingRack : public suRack {
public:
  explicit RecordingRack(StepLog& log) : m_log(log) {}
  bool restoreModuleSettings(muiSlotMidi* slot) override {
    m_log.steps.push_back("restore " + std::string(slot->label.text.text()));
    return true;
  }
  bool saveModuleSettings(muiSlotMidi* slot) override {
    m_log.steps.push_back("save " + std::string(slot->label.text.text()));
    return true;
  }
  bool applyMidiVolume(double volume) override {
    m_log.steps.push_back("volume " + std::to_string(volume));
    return suRack::applyMidiVolume(volume);
  }
  bool sendModuleVolumes() override {
    m_log.steps.push_back("send volumes");
    return true;
  }

private:
  StepLog& m_log;
};

}  // namespace

// Activation restores every slot, connects note entry, then sets the
// module volumes; deactivation disconnects first, then saves every slot,
// then the sound side drops the first part's sound and closes the
// instrument list and the effect windows. A second call of either does
// nothing.
TEST(suRack, ActivateAndDeactivateRunTheirStepsOnceInOrder) {
  StepLog log;
  StepHost host(log);
  RecordingRack rack(log);
  RecordingNoteEntry entry(log);
  rack.noteEntry = &entry;
  rack.addModule(rackTestSlot(1, "A", 1));
  rack.addModule(rackTestSlot(1, "B", 1));
  EXPECT_TRUE(rack.deactivate());
  EXPECT_TRUE(log.steps.empty());
  EXPECT_TRUE(rack.activate());
  EXPECT_TRUE(rack.activate());
  EXPECT_TRUE(rack.active);
  EXPECT_EQ(log.steps,
            (std::vector<std::string>{"restore A", "restore B", "attach", "volume 1.000000", "send volumes"}));
  log.steps.clear();
  EXPECT_TRUE(rack.deactivate());
  EXPECT_TRUE(rack.deactivate());
  EXPECT_FALSE(rack.active);
  const std::vector<std::string> deactivation = {"detach",          "save A",
                                                 "save B",          "drop part sound",
                                                 "close instrument list", "close effect windows"};
  EXPECT_EQ(log.steps, deactivation);
  log.steps.clear();
  EXPECT_TRUE(rack.activate());
  EXPECT_EQ(log.steps,
            (std::vector<std::string>{"restore A", "restore B", "attach", "volume 1.000000", "send volumes"}));
  log.steps.clear();
  EXPECT_TRUE(rack.stopAll());
  EXPECT_EQ(log.steps, deactivation);
  EXPECT_EQ(rack.moduleCount(), 0);
  EXPECT_FALSE(rack.active);
}

// Whatever deletes the current module slot clears the rack's pointer to it
// and its label; deleting another slot keeps it.
TEST(suRack, DeletingTheCurrentSlotForgetsIt) {
  const struct {
    const char* what;
    int current;  // index made current
    std::function<void(suRack&)> act;
    bool kept;
  } cases[] = {
      {"remove it", 1, [](suRack& r) { r.removeModuleAt(1); }, false},
      {"remove another", 1, [](suRack& r) { r.removeModuleAt(0); }, true},
      {"remove all", 0, [](suRack& r) { r.removeAllModules(); }, false},
      {"stop all", 2, [](suRack& r) { r.stopAll(); }, false},
      {"forget it", 2, [](suRack& r) { r.forgetModuleSlot(r.moduleSlotAt(2)); }, false},
      {"forget another", 2, [](suRack& r) { r.forgetModuleSlot(r.moduleSlotAt(0)); }, true},
  };
  for (const auto& c : cases) {
    suRack rack;
    for (const char* name : {"A", "B", "C"}) rack.addModule(rackTestSlot(1, name, 1));
    muiSlotMidi* current = rack.moduleSlotAt(c.current);
    EXPECT_TRUE(rack.setCurrentModuleSlot(current));
    EXPECT_EQ(rack.currentModuleLabel, current->label.text) << c.what;
    c.act(rack);
    EXPECT_EQ(rack.currentModuleSlot, c.kept ? current : nullptr) << c.what;
    EXPECT_EQ(rack.currentModuleLabel, c.kept ? current->label.text : qoStr("")) << c.what;
  }
  suRack rack;
  EXPECT_TRUE(rack.setCurrentModuleSlot(nullptr));
  EXPECT_EQ(rack.currentModuleLabel, qoStr(""));
}

namespace {

// A slot that notes its death, so a walker can tell whether it met one
// already deleted (an address reused by a new slot counts as alive again).
std::mutex g_deadLock;
std::set<const void*> g_deadSlots;

class MortalSlot : public muiSlotMidi {
public:
  MortalSlot() : muiSlotMidi(1, qoStr("M")) {
    std::lock_guard<std::mutex> lock(g_deadLock);
    g_deadSlots.erase(this);
    alive = 0x5A5A;
  }
  ~MortalSlot() override {
    std::lock_guard<std::mutex> lock(g_deadLock);
    alive = 0;
    g_deadSlots.insert(this);
  }
  volatile int alive;
};

}  // namespace

// Playback's set-up walks the slots on another thread while the interface
// thread inserts and removes thousands of them: the walk never meets a
// slot that has been deleted.
TEST(suRack, AWalkOnAnotherThreadNeverMeetsADeletedSlot) {
  suRack rack;
  for (int i = 0; i < 8; ++i) rack.addModule(new MortalSlot());
  std::atomic<bool> done{false};
  std::atomic<int> walks{0}, deadMet{0}, visited{0};
  std::thread walker([&] {
    while (!done.load()) {
      rack.forEachModuleSlot([&](muiSlotMidi* slot) {
        MortalSlot* mortal = static_cast<MortalSlot*>(slot);
        std::lock_guard<std::mutex> lock(g_deadLock);
        if (g_deadSlots.count(slot) || mortal->alive != 0x5A5A) ++deadMet;
        ++visited;
      });
      double level = rack.masterLevel.load();
      if (!(level >= 0.0 && level <= 1.0)) ++deadMet;
      ++walks;
    }
  });
  for (int i = 0; i < 5000; ++i) {
    rack.addModule(new MortalSlot());
    rack.removeModuleAt(i % rack.moduleCount());
    rack.setMidiLevel((i % 11) / 10.0, 1.0);
    if (i % 1000 == 999) {
      rack.removeAllModules();
      for (int k = 0; k < 8; ++k) rack.addModule(new MortalSlot());
    }
  }
  // Let the walker finish at least a few walks over the final list.
  const int before = walks.load();
  while (walks.load() < before + 3) std::this_thread::yield();
  done = true;
  walker.join();
  EXPECT_EQ(deadMet.load(), 0);
  EXPECT_GT(visited.load(), 0);
}

// The SND entries always show Reverb (place 3), Chorus (1), Delay (2);
// AUX and MST mirror the occupied places from 1 on; INS without a set
// lists nothing. Titles count from 1.
TEST(suRack, EffectEntriesMirrorTheirSets) {
  suRack rack;
  suFxSet snd;
  snd.resize(4);
  suTestFx* reverb = new suTestFx();
  snd.set(3, reverb);
  EXPECT_TRUE(rack.resetSndEntries(&snd));
  ASSERT_EQ(rack.sndEntries.count(), 3);
  const char* names[] = {"Reverb", "Chorus", "Delay"};
  const int places[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    muiSlotSnd* entry = rack.sndEntries.get(i);
    EXPECT_EQ(entry->fallbackName, qoStr(names[i]));
    EXPECT_EQ(entry->context, places[i]);
    EXPECT_EQ(entry->index, i);
    EXPECT_EQ(entry->kind, 8);
  }
  EXPECT_EQ(rack.sndEntries.get(0)->effect, reverb);
  EXPECT_EQ(rack.sndEntries.get(1)->effect, nullptr);
  EXPECT_EQ(rack.sndEntries.get(2)->title(), qoStr("SND FX 3"));

  suFxSet aux;
  aux.resize(9);
  aux.set(0, new suTestFx());  // place 0 is never listed
  EXPECT_TRUE(rack.showAuxSet(&aux));
  EXPECT_EQ(rack.auxEntries.count(), 0);
  suTestFx* second = new suTestFx();
  suTestFx* fifth = new suTestFx();
  aux.set(2, second);
  aux.set(5, fifth);
  EXPECT_TRUE(rack.showAuxSet(&aux));
  ASSERT_EQ(rack.auxEntries.count(), 2);
  EXPECT_EQ(rack.auxEntries.get(0)->effect, second);
  EXPECT_EQ(rack.auxEntries.get(1)->effect, fifth);
  EXPECT_EQ(rack.auxEntries.get(1)->title(), qoStr("AUX FX 2"));
  EXPECT_TRUE(rack.showMstSet(&aux));
  ASSERT_EQ(rack.mstEntries.count(), 2);
  EXPECT_EQ(rack.mstEntries.get(0)->title(), qoStr("MST FX 1"));
  EXPECT_EQ(rack.mstEntries.get(0)->kind, 10);

  // INS lists the player's 13-position inserts (place 12 included); the
  // entries name the player, and so does the part item.
  suVqsInst player;
  suTestFx* third = new suTestFx();
  suTestFx* twelfth = new suTestFx();
  player.channel.effects.set(0, new suTestFx());
  player.channel.effects.set(3, third);
  player.channel.effects.set(12, twelfth);
  EXPECT_TRUE(rack.showPartInserts(&player));
  EXPECT_TRUE(rack.insShown);
  EXPECT_EQ(rack.shownInserts, &player);
  EXPECT_EQ(rack.partItem.player, &player);
  ASSERT_EQ(rack.insEntries.count(), 2);
  EXPECT_EQ(rack.insEntries.get(0)->effect, third);
  EXPECT_EQ(rack.insEntries.get(1)->effect, twelfth);
  EXPECT_EQ(rack.insEntries.get(1)->title(), qoStr("INS FX 2"));
  EXPECT_EQ(rack.insEntries.get(1)->number(), 12);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rack.insEntries.get(i)->context, &player);
    EXPECT_EQ(rack.insEntries.get(i)->set, &player.channel.effects);
    EXPECT_EQ(rack.insEntries.get(i)->kind, 11);
  }
  EXPECT_TRUE(rack.showPartInserts(nullptr));
  EXPECT_FALSE(rack.insShown);
  EXPECT_EQ(rack.shownInserts, nullptr);
  EXPECT_EQ(rack.partItem.player, nullptr);
  EXPECT_EQ(rack.insEntries.count(), 0);
  EXPECT_TRUE(rack.showInsSet(nullptr));
  // An entry needs a player to belong to.
  qoTraceCapture trace;
  EXPECT_EQ(rack.addInsEntry(nullptr, 1), nullptr);
  EXPECT_EQ(rack.insEntries.count(), 0);
  EXPECT_NE(trace.contents().find("E:suRack:48"), std::string::npos);
}

// Pressing by unit finds the section's entry showing it; null or a unit no
// entry shows clears the pressed item, whichever section it was in. A
// rebuild of the pressed entry's section leaves no pressed item; a rebuild
// of another keeps it.
TEST(suRack, PressedEntryNeverOutlivesItsSection) {
  suFxSet set;
  set.resize(9);
  suTestFx* unit = new suTestFx();
  set.set(1, unit);
  suTestFx other;
  suVqsInst player;
  suTestFx* insert = new suTestFx();
  player.channel.effects.set(1, insert);
  const struct {
    const char* what;
    std::function<void(suRack&)> press;
    std::function<void(suRack&)> rebuild;
    bool kept;
  } cases[] = {
      {"aux shown again", [&](suRack& r) { r.pressAuxEntry(unit); }, [&](suRack& r) { r.showAuxSet(&set); }, false},
      {"aux cleared", [&](suRack& r) { r.pressAuxEntry(unit); }, [](suRack& r) { r.clearAuxEntries(); }, false},
      {"mst rebuilt", [&](suRack& r) { r.pressMstEntry(unit); }, [&](suRack& r) { r.showMstSet(&set); }, false},
      {"ins hidden", [&](suRack& r) { r.pressInsEntry(insert); }, [](suRack& r) { r.showPartInserts(nullptr); }, false},
      {"snd reset", [&](suRack& r) { r.pressSndEntry(unit); }, [&](suRack& r) { r.resetSndEntries(&set); }, false},
      {"stop all", [&](suRack& r) { r.pressMstEntry(unit); }, [](suRack& r) { r.stopAll(); }, false},
      {"deactivate", [&](suRack& r) { r.pressAuxEntry(unit); }, [](suRack& r) { r.deactivate(); }, false},
      {"other section", [&](suRack& r) { r.pressAuxEntry(unit); }, [&](suRack& r) { r.showMstSet(&set); }, true},
      {"press null", [&](suRack& r) { r.pressAuxEntry(unit); }, [](suRack& r) { r.pressSndEntry(nullptr); }, false},
      {"press unknown", [&](suRack& r) { r.pressMstEntry(unit); }, [&](suRack& r) { r.pressAuxEntry(&other); }, false},
  };
  for (const auto& c : cases) {
    suRack rack;
    rack.active = true;
    rack.showAuxSet(&set);
    rack.showMstSet(&set);
    rack.showPartInserts(&player);
    rack.addSndEntry(&set, 1, qoStr("Chorus"));
    c.press(rack);
    muiSlotItem* pressed = rack.pressedItem;
    ASSERT_NE(pressed, nullptr) << c.what;
    EXPECT_EQ(static_cast<muiSlotEffectBase*>(pressed)->effect, pressed->kind == 11 ? insert : unit) << c.what;
    c.rebuild(rack);
    EXPECT_EQ(rack.pressedItem, c.kept ? pressed : nullptr) << c.what;
  }
}

// A missing picture leaves an empty one and logs its file; the others
// load.
TEST(suRack, StartLoadsThePicturesAMissingOneStaysEmpty) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "rack-pictures-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  for (int i = 1; i < suRack::kPictureCount; ++i) {
    qoBitmap picture(2, 2);
    ASSERT_TRUE(picture.saveFile(qoStr(folder.c_str()) + suRack::kPictureFiles[i]));
  }
  qoTraceCapture trace;
  suRack rack;
  EXPECT_TRUE(rack.start(qoStr(folder.c_str())));
  const std::string log = trace.contents();
  EXPECT_NE(log.find("not found " + folder + "\\slot-nf.bmp"), std::string::npos) << log;
  EXPECT_EQ(log.find("slot-in.bmp"), std::string::npos) << log;
  EXPECT_EQ(rack.pictures[0].width(), 0);
  for (int i = 1; i < suRack::kPictureCount; ++i) {
    EXPECT_EQ(rack.pictures[i].width(), 2) << i;
    DeleteFileA((folder + suRack::kPictureFiles[i]).c_str());
  }
  RemoveDirectoryA(folder.c_str());
}

namespace {

// The audio items bound to the fake's first output and input at a rate.
void rackBindFakeDevices(suRack& rack, int rate) {
  rack.audioOutput.record.kind = rack.audioInput.record.kind = muiSelOutInfo::kWave;
  rack.audioOutput.record.deviceName = "Fake Out 1";
  rack.audioInput.record.deviceName = "Fake In 1";
  rack.audioOutput.format.sampleRate = rack.audioInput.format.sampleRate = rate;
}

}  // namespace

// Stopping the rack stops its workstation even where the rack was never
// activated: the devices that render into it close, and the preview sound,
// the note the parts queued and the level change waiting for its block
// are gone.
TEST(suRack, StopAllStopsTheWorkstation) {
  qoTestClock clock;
  waveFakeDevice fake(1, 1);
  fake.outDevices[0].formats = fake.inDevices[0].formats = 0x880;
  suRack rack;
  rackBindFakeDevices(rack, 44100);
  ASSERT_TRUE(rack.audioOutput.openDevice());
  ASSERT_TRUE(rack.audioInput.openDevice());
  suWs& ws = rack.workstation;
  std::vector<double> data(44100, 0.25);
  waveRenderReq request;
  request.data = (const uint8_t*)data.data();
  request.typeCode = 5;
  request.frameCount = (int)data.size();
  request.sampleRate = 44100.0;
  request.pitchRatio = 1.0;
  request.gain = 1.0;
  ASSERT_NE(ws.startSampleVoice(nullptr, 0, 0, 0, 5, request), nullptr);
  const int sender = 0;
  ASSERT_TRUE(ws.noteOnAt(&sender, 1 << 28, 0, 60, 100, 0));
  ASSERT_TRUE(ws.postWorkstationParam(1 << 28, 1, 0.25));
  ASSERT_EQ(ws.levelInForce(), 0.25);

  EXPECT_TRUE(rack.stopAll());
  EXPECT_FALSE(rack.audioOutput.open);
  EXPECT_FALSE(rack.audioInput.open);
  EXPECT_EQ(ws.voices.count(), 0);
  EXPECT_EQ(ws.messageCount(), 0);
  EXPECT_EQ(ws.levelInForce(), 1.0);
}

// Suspension keeps a stopped device stopped and restarts only one it
// stopped itself; the rates fall back to 44100 with no device open.
TEST(suRack, SuspendAndResumeTheAudioDevices) {
  const struct {
    const char* what;
    bool open, running;
    bool wasStopped;   // suspend's answer
    bool resumeWith;   // what the caller hands back
    bool runsAfter;
  } cases[] = {
      {"never opened", false, false, true, true, false},
      {"open, stopped", true, false, true, true, false},
      {"running", true, true, false, false, true},
      {"running, told it was stopped", true, true, false, true, false},
  };
  for (const auto& c : cases) {
    qoTestClock clock;
    qoTestClock::tickEachRead(1);
    waveFakeDevice fake(1, 1);
    // 22050 and 44100 Hz, stereo 16-bit.
    fake.outDevices[0].formats = fake.inDevices[0].formats = 0x880;
    {
      suRack rack;
      EXPECT_EQ(rack.audioOutRate(), 44100.0) << c.what;
      EXPECT_EQ(rack.audioInRate(), 44100.0) << c.what;
      rackBindFakeDevices(rack, 22050);
      if (c.open) {
        ASSERT_TRUE(rack.audioOutput.openDevice()) << c.what;
        ASSERT_TRUE(rack.audioInput.openDevice()) << c.what;
      }
      EXPECT_EQ(rack.audioOutRate(), 22050.0) << c.what;
      EXPECT_EQ(rack.audioInRate(), 22050.0) << c.what;
      if (c.running) {
        rack.audioOutput.startDevice();
        rack.audioInput.startDevice();
      }
      EXPECT_EQ(rack.suspendAudioOut(), c.wasStopped) << c.what;
      EXPECT_EQ(rack.suspendAudioIn(), c.wasStopped) << c.what;
      EXPECT_TRUE(rack.audioOutput.isStopped()) << c.what;
      EXPECT_TRUE(rack.audioInput.isStopped()) << c.what;
      EXPECT_TRUE(rack.resumeAudioOut(c.resumeWith)) << c.what;
      EXPECT_TRUE(rack.resumeAudioIn(c.resumeWith)) << c.what;
      EXPECT_EQ(!rack.audioOutput.isStopped(), c.runsAfter) << c.what;
      EXPECT_EQ(!rack.audioInput.isStopped(), c.runsAfter) << c.what;
      rack.audioInput.closeDevice();
      rack.audioOutput.closeDevice();
    }
    qoTestClock::tickEachRead(0);
  }
}

// Lookups by slot, module, label and short name; an empty text finds
// nothing even where a slot's label is empty.
TEST(suRack, ModuleSlotLookups) {
  suRack rack;
  EXPECT_EQ(rack.firstModuleLabel(), qoStr(""));
  muiSlotMidi* a = rack.addModule(rackTestSlot(1, "Left", 1));
  muiSlotMidi* b = rack.addModule(rackTestSlot(1, "", 1));
  muiSlotMidi* c = rack.addModule(rackTestSlot(1, "Right", 1));
  a->moduleDefinition().info.label = qoStr("SC-88");
  c->moduleDefinition().info.label = qoStr("SC-88");
  c->setModule(new midiModule());
  muiSlotMidi outside(1, qoStr("Left"));
  EXPECT_EQ(rack.indexOfModuleSlot(c), 2);
  EXPECT_EQ(rack.indexOfModuleSlot(&outside), -1);
  EXPECT_EQ(rack.indexOfModuleSlot(nullptr), -1);
  EXPECT_EQ(rack.findSlotOfModule(c->module), c);
  EXPECT_EQ(rack.findSlotOfModule(nullptr), nullptr);
  EXPECT_EQ(rack.firstModuleLabel(), qoStr("Left"));
  const struct {
    const char* text;
    muiSlotMidi* byLabel;
    muiSlotMidi* byShortName;
  } cases[] = {{"Left", a, nullptr}, {"Right", c, nullptr}, {"", nullptr, nullptr},
               {"SC-88", nullptr, a},  {"left", nullptr, nullptr}};
  for (const auto& k : cases) {
    EXPECT_EQ(rack.findModuleSlot(qoStr(k.text)), k.byLabel) << k.text;
    EXPECT_EQ(rack.findModuleSlotByLabel(qoStr(k.text)), k.byLabel) << k.text;
    EXPECT_EQ(rack.findModuleSlotByShortName(qoStr(k.text)), k.byShortName) << k.text;
    EXPECT_EQ(rack.hasLabel(qoStr(k.text)), k.byLabel != nullptr || k.text[0] == 0) << k.text;
  }
  qoPtrList<muiSlotMidi*> list;
  list.insert(0, &outside);
  EXPECT_TRUE(rack.listModuleSlots(list));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.get(1), b);
  EXPECT_FALSE(rack.isInstrumentChoiceOpen());
  EXPECT_TRUE(rack.resetModules());
  EXPECT_EQ(rack.countMarkedModules(), 0);
  a->mark = true;
  c->mark = true;
  EXPECT_EQ(rack.countMarkedModules(), 2);
}

// The tuning reaches the workstation's temperament.
TEST(suRack, TuningReachesTheTemperament) {
  suRack rack;
  double offsets[12] = {0};
  offsets[9] = 0.5;
  EXPECT_TRUE(rack.setTuning(442.0, offsets));
  suTemperament* temperament = rack.workstation.temperamentFor(0);
  ASSERT_NE(temperament, nullptr);
  EXPECT_EQ(temperament->reference(), 442.0);
  EXPECT_EQ(temperament->offset(9), 0.5);
  EXPECT_EQ(temperament->offset(0), 0.0);
}

namespace {

// The installed host, noting each notice the rack sends.
class RecordingHost : public muiMain {
public:
  RecordingHost() { m_before = muiMain::install(this); }
  ~RecordingHost() override { muiMain::install(m_before); }
  bool onModulesChanged() override { return note("modules"); }
  bool onModuleSlotRemoved(muiSlotMidi* slot) override { return note("removed " + label(slot)); }
  bool onCurrentModuleSlotChanged(muiSlotMidi* slot) override { return note("current " + label(slot)); }
  bool onMonitorLevelChanged() override { return note("monitor"); }
  bool onEffectNamesChanged() override { return note("names"); }
  std::vector<std::string> notices;

private:
  static std::string label(muiSlotMidi* slot) { return slot ? slot->label.text.text() : "none"; }
  bool note(const std::string& text) {
    notices.push_back(text);
    return true;
  }
  muiMain* m_before;
};

}  // namespace

// Each change reaches the installed host as its notice, in order; setting
// no current slot, forgetting a slot that is not current and showing no
// inserts send none.
TEST(suRack, ChangesReachTheHostAsNotices) {
  suFxSet set;
  set.resize(9);
  set.set(1, new suTestFx());
  suVqsInst player;
  player.channel.effects.set(1, new suTestFx());
  const struct {
    const char* what;
    std::function<void(suRack&)> act;
    std::vector<std::string> notices;
  } cases[] = {
      {"remove at", [](suRack& r) { r.removeModuleAt(1); }, {"removed B", "modules"}},
      {"remove out of range", [](suRack& r) { r.removeModuleAt(2); }, {}},
      {"remove all", [](suRack& r) { r.removeAllModules(); }, {"modules"}},
      {"current", [](suRack& r) { r.setCurrentModuleSlot(r.moduleSlotAt(0)); }, {"current A"}},
      {"current none", [](suRack& r) { r.setCurrentModuleSlot(nullptr); }, {}},
      {"forget current",
       [](suRack& r) {
         r.setCurrentModuleSlot(r.moduleSlotAt(1));
         r.forgetModuleSlot(r.moduleSlotAt(1));
       },
       {"current B", "removed B"}},
      {"forget another",
       [](suRack& r) {
         r.setCurrentModuleSlot(r.moduleSlotAt(1));
         r.forgetModuleSlot(r.moduleSlotAt(0));
       },
       {"current B"}},
      {"monitor", [](suRack& r) { r.setMonitorLevel(0.4); }, {"monitor"}},
      {"aux", [&](suRack& r) { r.showAuxSet(&set); }, {"names"}},
      {"aux of place 0 only", [](suRack& r) {
         suFxSet only;
         only.resize(9);
         r.showAuxSet(&only);
       }, {"names"}},
      {"mst", [&](suRack& r) { r.showMstSet(&set); }, {"names"}},
      {"ins", [&](suRack& r) { r.showInsSet(&player); }, {"names"}},
      {"no ins", [](suRack& r) { r.showInsSet(nullptr); }, {}},
      {"refresh", [](suRack& r) { r.refreshModuleSlots(); }, {"modules"}},
  };
  for (const auto& c : cases) {
    suRack rack;
    rack.addModule(rackTestSlot(1, "A", 1));
    rack.addModule(rackTestSlot(1, "B", 1));
    RecordingHost host;
    c.act(rack);
    EXPECT_EQ(host.notices, c.notices) << c.what;
  }
}

// With the audio section shown, activation starts the open devices;
// deactivation closes both.
TEST(suRack, ActivationStartsAndDeactivationClosesTheAudioDevices) {
  qoTestClock clock;
  qoTestClock::tickEachRead(1);
  waveFakeDevice fake(1, 1);
  {
    suRack rack;
    rackBindFakeDevices(rack, 44100);
    ASSERT_TRUE(rack.audioOutput.openDevice());
    ASSERT_TRUE(rack.audioInput.openDevice());
    rack.setSectionModes(true, false);
    rack.activate();
    EXPECT_TRUE(rack.audioOutput.isStopped());
    rack.deactivate();
    EXPECT_EQ(rack.audioOutput.device.handle, nullptr);
    EXPECT_EQ(rack.audioInput.device.handle, nullptr);
    ASSERT_TRUE(rack.audioOutput.openDevice());
    ASSERT_TRUE(rack.audioInput.openDevice());
    rack.setSectionModes(false, true);
    rack.activate();
    EXPECT_FALSE(rack.audioOutput.isStopped());
    EXPECT_FALSE(rack.audioInput.isStopped());
    rack.deactivate();
    EXPECT_EQ(rack.audioOutput.device.handle, nullptr);
    EXPECT_EQ(rack.audioInput.device.handle, nullptr);
    // A bound device that is not open opens with the audio section.
    rack.activate();
    EXPECT_TRUE(rack.audioOutput.open);
    EXPECT_TRUE(rack.audioInput.open);
    EXPECT_FALSE(rack.audioOutput.isStopped());
    EXPECT_FALSE(rack.audioInput.isStopped());
    rack.deactivate();
    EXPECT_FALSE(rack.audioOutput.open);
    EXPECT_FALSE(rack.audioInput.open);
  }
  qoTestClock::tickEachRead(0);
}
