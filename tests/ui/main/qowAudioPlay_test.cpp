// Playing in the built-in (AUDIO) mode through the real objects: the
// playback controller's audio target, the rack's audio output on the fake
// wave device, the sound-side host (qocMuiMain) and the workstation, with a
// part whose built-in setting plays an instrument made here of a generated
// 440 Hz sample. What the device receives is silent up to the first note's
// frame, sounds from it, and is silent again soon after the last release.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../playback/qocPlayTestRig.h"
#include "../../sound/data/suTestSine.h"
#include "qocMuiMain.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPlayback.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suSampleKeyNode.h"
#include "suWs.h"

namespace audioplay {

const int kFrames = 512;

// A work instrument of one variation: a second of a 440 Hz sine at half
// scale on key 60.
std::unique_ptr<suContentInstFile> makeSine() {
  std::unique_ptr<suContentInstFile> doc(new suContentInstFile());
  doc->header.kind = suPresetStore::kindWork;
  doc->header.name = "Sine";
  if (!suTestFillSine(*doc)) return nullptr;
  return doc;
}

class qowAudioPlay : public ::testing::Test {
protected:
  void SetUp() override {
    hostBefore = qocMuiMain::setInstance(&controller);
    playbackBefore = qocPlayback::setInstance(&playback);
    ASSERT_TRUE(suRack::createGlobal());
    rack = suRack::instance();
    ws = &rack->workstation;
    rack->audioOutChoices.rebuild();
    ASSERT_EQ(rack->audioOutChoices.count(), 1);
    rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
    rack->audioOutput.format.setFrames(kFrames);
    ASSERT_TRUE(ws->setOutputFormat(44100.0, 16, kFrames));
    ASSERT_TRUE(playback.setEngine(ws));

    // The part: built-in, its player bound to the sine, rendered by the
    // workstation.
    instrument = makeSine();
    ASSERT_NE(instrument, nullptr);
    setting.player.attachInstrument(instrument.get());
    ASSERT_TRUE(setting.activate());
    part.soundRef()->setKind(2);
    part.soundRef()->setActiveSetting(&setting);
    performer.kind = 2;
    performer.mainChannel.bindToPart(qoStr("part"), &performer, &part);
    performer.channels.append(&performer.mainChannel);
    performer.moduleChannels.append(&performer.mainChannel);
  }
  void TearDown() override {
    // The device's stop and the removal of the part wait on the clock.
    qoTestClock::tickEachRead(1);
    if (rack) rack->stopAudioOut();
    playback.audioTarget.holdBlocks();
    playback.audioTarget.clearLists();
    setting.deactivate();
    setting.player.detachInstrument(true);
    suRack::destroyGlobal();
    qocPlayback::setInstance(playbackBefore);
    qocMuiMain::setInstance(hostBefore);
    qoTestClock::tickEachRead(0);
  }
  void note(bool on, double frame) {
    if (on) {
      auto* down = timeline.add<qocPerfEventNoteOn>(0, frame);
      down->key = 60;
      down->velocity = 100;
      down->voiceNumber = 1;
      down->performer = &performer;
      down->channel = &performer.mainChannel;
    } else {
      auto* up = timeline.add<qocPerfEventNoteOff>(0, frame);
      up->key = 60;
      up->velocity = 0;
      up->voiceNumber = 1;
      up->performer = &performer;
      up->channel = &performer.mainChannel;
    }
  }

  qoTestClock clock{1000};
  qocSoundModeScope mode{2};
  waveFakeDevice wave{1, 0};
  qocMuiMain controller;
  qocMuiMain* hostBefore = nullptr;
  qocPlayback playback;
  qocPlayback* playbackBefore = nullptr;
  suRack* rack = nullptr;
  suWs* ws = nullptr;
  std::unique_ptr<suContentInstFile> instrument;
  qocPartSoundSu setting;
  qocPartNormal part;
  qocPartPerformer performer;
  qocTestTimeline timeline;
};

// Two notes (frames 1300 to 6000 and 7000 to 9000) played over 180 blocks.
// Every device buffer is stereo 16-bit. The device starts with its ring of
// buffers queued; each buffer it plays comes back and carries the next
// block, so block k is in the buffer played as number ring + k.
TEST_F(qowAudioPlay, TheDeviceHearsTheNotesFromTheFirstNoteOnAndSilenceAfterTheLastRelease) {
  const int firstOn = 1300, lastOff = 9000;
  timeline.add<qocPerfEventUnit>(0, 0.0)->dispUnitNo = 1;
  note(true, firstOn);
  note(false, 6000);
  note(true, 7000);
  note(false, lastOff);
  timeline.add<qocPerfEventEnd>(0, 200000.0);
  qocPlayOutAudio& target = playback.audioTarget;
  target.events.assign(timeline.list);
  target.performers.append(&performer);
  target.collectModules();
  target.setPosition(0);
  target.hold = false;

  ASSERT_TRUE(rack->startAudioOut());
  const int ring = rack->audioOutput.format.bufferCount;
  const int blocks = 180;
  ASSERT_EQ(wave.play(ring + blocks), ring + blocks);
  EXPECT_EQ(target.position, double((ring + blocks) * kFrames));

  // The stream's frames, left and right.
  std::vector<int16_t> stream;
  for (int p = ring; p < ring + blocks; ++p) {
    const std::vector<unsigned char>& bytes = wave.played[(size_t)p];
    ASSERT_EQ(bytes.size(), size_t(kFrames * 4)) << p;
    const size_t at = stream.size();
    stream.resize(at + bytes.size() / 2);
    std::memcpy(&stream[at], bytes.data(), bytes.size());
  }
  const int frames = (int)stream.size() / 2;
  auto sounds = [&](int f) { return stream[2 * (size_t)f] != 0 || stream[2 * (size_t)f + 1] != 0; };
  int first = -1, last = -1;
  for (int f = 0; f < frames; ++f) {
    if (!sounds(f)) continue;
    if (first < 0) first = f;
    last = f;
  }
  // From the note-on's frame (a sine starts at 0: its first sample that
  // sounds is the next) every block the notes cover sounds.
  EXPECT_GE(first, firstOn);
  EXPECT_LE(first, firstOn + 2);
  for (int b = firstOn / kFrames; b < 6000 / kFrames; ++b) {
    int peak = 0;
    for (int f = b * kFrames; f < (b + 1) * kFrames; ++f) peak = std::max(peak, std::abs((int)stream[2 * (size_t)f]));
    EXPECT_GT(peak, 300) << "block " << b;
  }
  // Released, the sound ends within a quarter second (the envelope's
  // release) and stays ended.
  EXPECT_GE(last, lastOff - 1);
  EXPECT_LT(last, lastOff + 11025);
  EXPECT_LT(last, frames - 10 * kFrames);
  EXPECT_EQ(setting.player.playingVoices().count(), 0);
}

}  // namespace audioplay
