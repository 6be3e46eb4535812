// Recording into the sampler editor's current sound through the real
// workstation: input blocks through suWs::captureBlock and output blocks
// through suWs::render, each on a thread of its own as a device would
// deliver them, the window's messages pumped until the take is finished.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "muiSelOutInfo.h"
#include "qoMessageBox.h"
#include "suEdSampAudioFixture.h"
#include "suPerfMode.h"
#include "suRack.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace edsamprecord {

using edsampaudio::SamplerWindow;
using edsampaudio::str;

// The editor with its finishes and its failing start counted.
class RecEditor : public suGuiwEdSamp {
public:
  explicit RecEditor(int kind) : suGuiwEdSamp(kind) {}
  bool finishRecording(suPerfItem* sound) override {
    finishThread = GetCurrentThreadId();
    ++finishes;
    return suGuiwEdSamp::finishRecording(sound);
  }
  // failPrepare 1: refused before the recorder starts; 2: after it started.
  bool prepareRecording(suPerfItem* sound, int32_t& limit, int& channels, double& rate,
                        int& type) override {
    if (failPrepare == 1) return false;
    const bool started = suGuiwEdSamp::prepareRecording(sound, limit, channels, rate, type);
    return failPrepare == 2 ? false : started;
  }
  std::atomic<DWORD> finishThread{0};
  std::atomic<int> finishes{0};
  int failPrepare = 0;
};

// The boxes shown, answered at once.
std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text ? text : "");
  return IDYES;
}

// What a sound holds, in comparable form: frames' bytes, format, markers,
// grid points and the current ones.
struct Snapshot {
  std::vector<uint8_t> bytes;
  double rate = 0.0;
  int type = 0;
  std::vector<std::tuple<std::string, int32_t, int32_t, int32_t, int>> marks;
  std::vector<std::tuple<std::string, int32_t>> grids;
  int currentMark = 0;
  int currentGrid = 0;
  bool operator==(const Snapshot& o) const {
    return bytes == o.bytes && rate == o.rate && type == o.type && marks == o.marks &&
           grids == o.grids && currentMark == o.currentMark && currentGrid == o.currentGrid;
  }
};

Snapshot snapshot(const suWaveData& wave) {
  Snapshot s;
  if (wave.data) s.bytes.assign(wave.data, wave.data + wave.byteSize);
  s.rate = wave.sampleRate;
  s.type = wave.typeCode;
  for (int i = 0; i < wave.marks.count(); ++i) {
    const waveSample* m = wave.marks.at(i);
    s.marks.emplace_back(str(m->name), m->startFrame, m->hasEnd ? m->endFrame : -1, m->loopStart,
                         m->hasEnd);
  }
  for (int i = 0; i < wave.sets.count(); ++i)
    s.grids.emplace_back(str(wave.sets.at(i)->name), wave.sets.at(i)->position);
  s.currentMark = wave.currentMarkNumber();
  s.currentGrid = wave.currentSetNumber();
  return s;
}

// The value of recorded frame i (both channels).
int16_t takeValue(int i) { return static_cast<int16_t>(1000 + i % 500); }
// The value of the sound's frame i before the take.
int16_t soundValue(int i) { return static_cast<int16_t>(-1 - i % 700); }

class Recording : public SamplerWindow {
protected:
  void SetUp() override {
    SamplerWindow::SetUp();
    ASSERT_TRUE(suRack::createGlobal());
    suRack::instance()->audioInDevice.kind = muiSelOutInfo::kWave;
    ws.setInputFormat(44100.0, 16, kFrames);
    doc.perfMode.mode = 1;
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(&answerBox);
    // Output runs: the queue's commands wait for a block (or a drain
    // standing for one).
    block();
  }
  void TearDown() override {
    qoMessageBoxInstall(boxBefore);
    qoTestClock::tickEachRead(10);
    SamplerWindow::TearDown();
    qoTestClock::tickEachRead(0);
    suRack::destroyGlobal();
  }
  // A sound of frames 16-bit mono frames at 44100 Hz holding soundValue.
  suPerfItem* addFilled(const char* name, int32_t frames) {
    suPerfItem* sound = addSound(name, frames / 44100.0);
    if (!sound || sound->wave.frameCount != frames) return nullptr;
    int16_t* p = reinterpret_cast<int16_t*>(sound->wave.data);
    for (int32_t i = 0; i < frames; ++i) p[i] = soundValue(i);
    return sound;
  }
  void openRec() {
    rec = new RecEditor(suGuiwEdSamp::samplerKindVoice);
    editor.reset(rec);
    editor->deleteOnDestroy = false;
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->attachSampleData(&doc.sweep, &doc.perfMode));
    ASSERT_TRUE(editor->open(owner));
    pump();
    editor->trackGrid().select(0);
  }
  static void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Pumps until the take is finished (or 20 s passed).
  bool pumpUntilFinished(int finishes = 1) {
    for (int i = 0; i < 20000 && rec->finishes < finishes; ++i) {
      pump();
      Sleep(1);
    }
    pump();
    return rec->finishes >= finishes;
  }
  // Feeds blocks of frames frames (16-bit stereo, takeValue) through the
  // workstation's input (or its output render) on a thread of its own:
  // count blocks, then, after the interface thread pressed stop, blocks
  // until the recorder ends. count < 0: blocks until it ends by itself.
  void record(int count, int frames, bool output = false) {
    std::atomic<bool> fed{false};
    std::atomic<bool> stopped{false};
    std::thread device([&] {
      std::vector<int16_t> buffer(static_cast<size_t>(frames) * 2);
      int written = 0;
      for (int b = 0; !doc.perfMode.isIdle() && b < 100000; ++b) {
        if (count >= 0 && b == count) {
          fed = true;
          while (!stopped) Sleep(1);
        }
        for (int i = 0; i < frames; ++i)
          buffer[2 * i] = buffer[2 * i + 1] = takeValue(written + i);
        if (output) {
          ws.render(buffer.data(), frames, 7, position);
          position += frames;
        } else {
          ws.captureBlock(buffer.data(), frames, ws.inFormat.rate, 7);
        }
        written += frames;
      }
    });
    if (count >= 0) {
      while (!fed) {
        pump();
        Sleep(1);
      }
      EXPECT_TRUE(editor->isRecording());
      EXPECT_TRUE(editor->stopRecording());
      stopped = true;
    }
    EXPECT_TRUE(pumpUntilFinished());
    device.join();
    // The block after the finish: the listener leaves the hub.
    ASSERT_TRUE(ws.drainCommands());
  }
  void expectTakeAt(const suWaveData& wave, int32_t at, int32_t count) {
    ASSERT_EQ(wave.typeCode, 2);
    ASSERT_GE(wave.frameCount, at + count);
    const int16_t* p = reinterpret_cast<const int16_t*>(wave.data);
    for (int32_t i = 0; i < count; ++i)
      if (p[at + i] != takeValue(i)) FAIL() << "frame " << at + i << " " << p[at + i];
  }
  void expectSoundAt(const suWaveData& wave, int32_t at, int32_t from, int32_t count) {
    const int16_t* p = reinterpret_cast<const int16_t*>(wave.data);
    for (int32_t i = 0; i < count; ++i)
      if (p[at + i] != soundValue(from + i)) FAIL() << "frame " << at + i << " " << p[at + i];
  }

  RecEditor* rec = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
};

// ---- The whole wave

// Recording the whole wave from INPUT replaces the wave by the take, in
// the device's format, with no marker or grid point of before left; the
// finish runs on the window's thread, the listener leaves the hub and the
// window shows the editing state again.
TEST_F(Recording, TheWholeWaveIsReplacedByTheTake) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->wave.marks.createRange(100, 50), nullptr);
  ASSERT_NE(sound->wave.marks.createAt(600), nullptr);
  ASSERT_NE(sound->wave.sets.createAt(300), nullptr);
  openRec();
  ASSERT_TRUE(editor->updateRecordTarget());
  ASSERT_EQ(editor->currentRecordTargetKind(), 1);
  doc.modified = 0;

  ASSERT_TRUE(editor->startRecording());
  EXPECT_TRUE(editor->isRecording());
  EXPECT_EQ(str(editor->recordingCaption()), "録音中(全体)");
  EXPECT_EQ(str(editor->waveView().recordingLabel), "録音中(全体)");
  EXPECT_TRUE(editor->recordButton.pressed);
  EXPECT_FALSE(editor->waveView().editable);
  // Registered with the next block, not before.
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
  ASSERT_TRUE(ws.drainCommands());
  EXPECT_EQ(ws.tap.allListeners.count(), 1);

  record(5, 256);
  EXPECT_EQ(rec->finishes, 1);
  EXPECT_EQ(rec->finishThread, GetCurrentThreadId());
  EXPECT_FALSE(editor->isRecording());
  EXPECT_EQ(ws.tap.allListeners.count(), 0);

  const suWaveData& wave = sound->wave;
  ASSERT_EQ(wave.frameCount, 5 * 256);
  EXPECT_EQ(wave.typeCode, 7);  // the input's 16-bit stereo
  EXPECT_EQ(wave.sampleRate, 44100.0);
  const int16_t* p = reinterpret_cast<const int16_t*>(wave.data);
  for (int i = 0; i < wave.frameCount; ++i) {
    ASSERT_EQ(p[2 * i], takeValue(i)) << i;
    ASSERT_EQ(p[2 * i + 1], takeValue(i)) << i;
  }
  EXPECT_EQ(wave.marks.count(), 0);
  EXPECT_EQ(wave.sets.count(), 0);
  EXPECT_NE(doc.modified, 0);
  EXPECT_FALSE(editor->recordButton.pressed);
  EXPECT_EQ(str(editor->recordButton.label), "録音(全体)");
  EXPECT_EQ(str(editor->waveView().recordingText), "");
  EXPECT_TRUE(editor->waveView().editable);
  EXPECT_TRUE(doc.perfMode.isIdle());
}

// OUTPUT records what the workstation renders, from the render thread.
TEST_F(Recording, OutputRecordsTheRenderedBlocks) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  openRec();
  doc.perfMode.mode = 2;
  ASSERT_TRUE(editor->startRecording());
  record(4, kFrames, true);
  EXPECT_EQ(rec->finishThread, GetCurrentThreadId());
  EXPECT_EQ(sound->wave.frameCount, 4 * kFrames);
  EXPECT_EQ(sound->wave.typeCode, ws.outFormat.typeCode());
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
}

// ---- Stretches

// Recording into a range replaces exactly the range: what lies before it
// stays, markers and grid points after it move by the recorded length,
// the current marker is current again and the take is selected.
TEST_F(Recording, ARangeIsReplacedAndWhatFollowsMoves) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  suWaveData& wave = sound->wave;
  ASSERT_NE(wave.marks.createRange(50, 51), nullptr);   // 50..100, before
  ASSERT_NE(wave.marks.createAt(600), nullptr);         // after
  ASSERT_NE(wave.marks.createRange(700, 101), nullptr); // 700..800, after
  ASSERT_NE(wave.sets.createAt(10), nullptr);
  ASSERT_NE(wave.sets.createAt(900), nullptr);
  openRec();
  ASSERT_TRUE(wave.setCurrentMark(wave.markAt(2), false));
  wave.select(200, 100);
  ASSERT_TRUE(editor->updateRecordTarget());
  ASSERT_EQ(editor->currentRecordTargetKind(), 3);
  int32_t start = 0, count = 0;
  ASSERT_TRUE(editor->recordTargetRange(start, count));
  ASSERT_EQ(start, 200);
  ASSERT_EQ(count, 100);

  ASSERT_TRUE(editor->startRecording());
  EXPECT_EQ(str(editor->recordingCaption()), "録音中(範囲)");
  ASSERT_TRUE(ws.drainCommands());
  record(1, 256);

  ASSERT_EQ(wave.frameCount, 1000 - 100 + 256);
  EXPECT_EQ(wave.sampleRate, 44100.0);
  expectSoundAt(wave, 0, 0, 200);
  expectTakeAt(wave, 200, 256);
  expectSoundAt(wave, 456, 300, 700);
  ASSERT_EQ(wave.marks.count(), 3);
  EXPECT_EQ(wave.marks.at(0)->startFrame, 50);
  EXPECT_EQ(wave.marks.at(0)->endFrame, 100);
  EXPECT_EQ(wave.marks.at(1)->startFrame, 756);
  EXPECT_EQ(wave.marks.at(1)->hasEnd, 0);
  EXPECT_EQ(wave.marks.at(2)->startFrame, 856);
  EXPECT_EQ(wave.marks.at(2)->endFrame, 956);
  ASSERT_EQ(wave.sets.count(), 2);
  EXPECT_EQ(wave.sets.at(0)->position, 10);
  EXPECT_EQ(wave.sets.at(1)->position, 1056);
  EXPECT_EQ(wave.currentMarkNumber(), 2);
  int32_t selStart = 0, selCount = 0;
  ASSERT_TRUE(wave.playRange(selStart, selCount, false, false));
  EXPECT_EQ(selStart, 200);
  EXPECT_EQ(selCount, 256);
}

// A position (no length) inserts the take there; a position marker
// standing there becomes a range over the inserted frames.
TEST_F(Recording, APositionInsertsAndItsMarkerSpansTheTake) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  suWaveData& wave = sound->wave;
  ASSERT_NE(wave.marks.createAt(300), nullptr);
  ASSERT_NE(wave.marks.createAt(500), nullptr);
  openRec();
  wave.select(300, 0);
  ASSERT_TRUE(editor->updateRecordTarget());
  ASSERT_EQ(editor->currentRecordTargetKind(), 2);

  ASSERT_TRUE(editor->startRecording());
  ASSERT_TRUE(ws.drainCommands());
  record(1, 256);

  ASSERT_EQ(wave.frameCount, 1256);
  expectSoundAt(wave, 0, 0, 300);
  expectTakeAt(wave, 300, 256);
  expectSoundAt(wave, 556, 300, 700);
  ASSERT_EQ(wave.marks.count(), 2);
  EXPECT_EQ(wave.marks.at(0)->startFrame, 300);
  EXPECT_EQ(wave.marks.at(0)->hasEnd, 1);
  EXPECT_EQ(wave.marks.at(0)->endFrame, 300 + 256);
  EXPECT_EQ(wave.marks.at(1)->startFrame, 756);
  EXPECT_EQ(wave.marks.at(1)->hasEnd, 0);
}

// Recording into the current range marker replaces its frames; the
// marker, current again, spans the take.
TEST_F(Recording, AMarkerTargetIsRecordedOverAndStaysCurrent) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  suWaveData& wave = sound->wave;
  ASSERT_NE(wave.marks.createAt(100), nullptr);
  ASSERT_NE(wave.marks.createRange(200, 100), nullptr);  // 200..299
  ASSERT_NE(wave.marks.createAt(800), nullptr);
  openRec();
  ASSERT_TRUE(wave.setCurrentMark(wave.markAt(2), true));
  ASSERT_TRUE(editor->updateRecordTarget());
  ASSERT_EQ(editor->currentRecordTargetKind(), 4);
  ASSERT_TRUE(editor->startRecording());
  EXPECT_EQ(str(editor->recordingCaption()), "録音中(ﾏｰｶ)");
  ASSERT_TRUE(ws.drainCommands());
  record(2, 256);

  ASSERT_EQ(wave.frameCount, 1000 - 100 + 512);
  expectSoundAt(wave, 0, 0, 200);
  expectTakeAt(wave, 200, 512);
  expectSoundAt(wave, 712, 300, 700);
  ASSERT_EQ(wave.marks.count(), 3);
  EXPECT_EQ(wave.marks.at(0)->startFrame, 100);
  EXPECT_EQ(wave.marks.at(1)->startFrame, 200);
  EXPECT_EQ(wave.marks.at(1)->hasEnd, 1);
  EXPECT_EQ(wave.marks.at(1)->endFrame, 200 + 512);
  EXPECT_EQ(wave.marks.at(2)->startFrame, 800 - 100 + 512);
  EXPECT_EQ(wave.currentMark, wave.marks.at(1));
}

// Choosing another sound during a take stops it; the take still goes into
// the sound it was recorded for, the other sound stays as it is.
TEST_F(Recording, AnotherSoundChosenMeanwhileKeepsItsOwnFrames) {
  suPerfItem* first = addFilled("first", 1000);
  suPerfItem* second = addFilled("second", 700);
  ASSERT_TRUE(first && second);
  openRec();
  ASSERT_EQ(editor->currentSound(), first);
  const Snapshot other = snapshot(second->wave);
  ASSERT_TRUE(editor->startRecording());
  ASSERT_TRUE(ws.drainCommands());
  std::thread device([&] {
    std::vector<int16_t> buffer(512);
    for (int i = 0; i < 256; ++i) buffer[2 * i] = buffer[2 * i + 1] = takeValue(i);
    ws.captureBlock(buffer.data(), 256, 44100.0, 7);
  });
  device.join();
  ASSERT_TRUE(editor->selectSound(second));
  EXPECT_TRUE(doc.perfMode.recorder.stopRequested);
  record(-1, 256);
  EXPECT_EQ(rec->finishes, 1);
  EXPECT_EQ(first->wave.frameCount, 256);
  EXPECT_EQ(first->wave.typeCode, 7);
  EXPECT_TRUE(snapshot(second->wave) == other);
  EXPECT_EQ(editor->currentSound(), second);
}

// A sound deleted during a take is not written to: the delete ends the
// take before the sound goes, as the input thread may be drawing a block
// into it and the queue that destroys the sound does not wait for that
// thread. Whether the input goes on or has fallen silent, the delete
// returns with the recorder idle and the take dropped; the hub lets go.
TEST_F(Recording, ASoundDeletedMeanwhileIsNotWrittenTo) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "input running" : "input silent");
    doc.items.clear();
    ASSERT_NE(addFilled("first", 1000), nullptr);
    suPerfItem* second = addFilled("second", 700);
    ASSERT_NE(second, nullptr);
    openRec();
    ASSERT_TRUE(editor->startRecording());
    ASSERT_TRUE(ws.drainCommands());
    std::atomic<bool> quit{false};
    std::atomic<int> blocks{0};
    std::thread device;
    if (running) {
      device = std::thread([&] {
        std::vector<int16_t> buffer(512, 9);
        while (!quit) {
          ws.captureBlock(buffer.data(), 256, 44100.0, 7);
          ++blocks;
          Sleep(1);
        }
      });
      while (blocks < 2) Sleep(1);
    }
    g_boxes.clear();
    // A silent input gives no block to end the take: the clock runs out.
    qoTestClock::tickEachRead(10);
    ASSERT_TRUE(editor->deleteSound(&owner));
    EXPECT_TRUE(doc.perfMode.isIdle());
    EXPECT_EQ(rec->finishes, 1);
    EXPECT_FALSE(editor->isRecording());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(doc.items.count(), 1);
    EXPECT_EQ(doc.perfMode.recorder.takes.count(), 0);
    quit = true;
    if (device.joinable()) device.join();
    // The block after the delete: the listener and the sound go.
    ASSERT_TRUE(ws.drainCommands());
    pump();
    EXPECT_EQ(rec->finishes, 1);
    EXPECT_EQ(ws.tap.allListeners.count(), 0);
    EXPECT_EQ(editor->currentSound(), second);
    EXPECT_EQ(second->wave.frameCount, 700);
    EXPECT_FALSE(editor->recordButton.pressed);
    editor->destroyWindow();
    pump();
    editor.reset();
    qoTestClock::tickEachRead(0);
  }
}

// A take at another rate and channel count is converted to the wave's
// rate and type before it is spliced: 4800 frames at 48 kHz stereo become
// 4410 at 44.1 kHz mono.
TEST_F(Recording, AnotherRateIsConvertedToTheWavesFormat) {
  ws.setInputFormat(48000.0, 16, 480);
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  suWaveData& wave = sound->wave;
  openRec();
  wave.select(500, 0);
  ASSERT_TRUE(editor->updateRecordTarget());
  ASSERT_TRUE(editor->startRecording());
  ASSERT_TRUE(ws.drainCommands());
  record(10, 480);

  EXPECT_EQ(wave.sampleRate, 44100.0);
  EXPECT_EQ(wave.typeCode, 2);
  ASSERT_EQ(wave.frameCount, 1000 + 4410);
  expectSoundAt(wave, 0, 0, 500);
  expectSoundAt(wave, 500 + 4410, 500, 500);
  // The take rises 1000..1499 over 500 frames at 48 kHz: resampled, the
  // values keep their place in time.
  const int16_t* p = reinterpret_cast<const int16_t*>(wave.data);
  for (int i = 10; i < 400; i += 37) {
    const double t = i / 44100.0 * 48000.0;
    EXPECT_NEAR(p[500 + i], 1000 + t, 3.0) << i;
  }
}

// ---- The limit

// With a limit of 1 MB, 16-bit stereo (4 bytes a frame) stops by itself
// after 250,000 frames; the view showed the limit.
TEST_F(Recording, OneMegabyteOf16BitStereoStopsAfter250000Frames) {
  ws.editorSetting = 1;
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  openRec();
  ASSERT_TRUE(editor->startRecording());
  EXPECT_EQ(editor->waveView().recordingLimit, 250000);
  ASSERT_TRUE(ws.drainCommands());
  record(-1, 500);
  EXPECT_EQ(sound->wave.frameCount, 250000);
  EXPECT_EQ(sound->wave.typeCode, 7);
}

// ---- Refusals

// Without an input device the box shows and nothing starts, whichever the
// source.
TEST_F(Recording, WithoutAnInputDeviceTheBoxShowsForEitherSource) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  openRec();
  suRack::instance()->audioInDevice.kind = muiSelOutInfo::kNone;
  const Snapshot before = snapshot(sound->wave);
  for (int source : {1, 2}) {
    SCOPED_TRACE(source);
    g_boxes.clear();
    doc.perfMode.mode = source;
    EXPECT_FALSE(editor->startRecording());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "録音を行うには入力デバイスの設定が必要です。");
    EXPECT_FALSE(editor->isRecording());
    EXPECT_TRUE(snapshot(sound->wave) == before);
    ASSERT_TRUE(ws.drainCommands());
    EXPECT_EQ(ws.tap.allListeners.count(), 0);
  }
}

// Nothing starts while "再生" auditions, without a sound, or from a source
// whose sample type has no frame size (the limit would divide by 0).
TEST_F(Recording, RefusalsChangeNothing) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->wave.marks.createAt(300), nullptr);
  openRec();
  const Snapshot before = snapshot(sound->wave);
  struct Case {
    const char* name;
    int bits;  // the input's sample size
    bool audition;
    bool noSound;
  } cases[] = {{"auditioning", 16, true, false},
               {"no sound", 16, false, true},
               {"unknown sample type", 12, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.setInputFormat(44100.0, c.bits, kFrames);
    if (c.audition) { ASSERT_TRUE(editor->startAudition()); }
    if (c.noSound) editor->trackGrid().selectTrack(nullptr);
    EXPECT_FALSE(editor->startRecording());
    EXPECT_FALSE(editor->isRecording());
    EXPECT_TRUE(doc.perfMode.isIdle());
    EXPECT_TRUE(snapshot(sound->wave) == before);
    ASSERT_TRUE(ws.drainCommands());
    EXPECT_EQ(ws.tap.allListeners.count(), 0);
    EXPECT_TRUE(g_boxes.empty());
    if (c.audition) { ASSERT_TRUE(editor->stopAudition(true)); }
    editor->trackGrid().select(0);
  }
}

// A start that fails after the stretch was taken out puts the sound back
// byte for byte: frames, markers, grid points and the current ones; a
// recorder it had started is idle again and no listener is left.
TEST_F(Recording, AFailedStartKeepsTheStretch) {
  for (int fail : {1, 2}) {
    SCOPED_TRACE(fail);
    doc.items.clear();
    suPerfItem* sound = addFilled("voice", 1000);
    ASSERT_NE(sound, nullptr);
    suWaveData& wave = sound->wave;
    ASSERT_NE(wave.marks.createRange(250, 20), nullptr);  // inside the stretch
    ASSERT_NE(wave.marks.createAt(600), nullptr);
    ASSERT_NE(wave.sets.createAt(700), nullptr);
    openRec();
    rec->failPrepare = fail;
    ASSERT_TRUE(wave.setCurrentMark(wave.markAt(2), false));
    ASSERT_TRUE(wave.setCurrentSet(wave.setAt(1), false));
    wave.select(200, 100);
    ASSERT_TRUE(editor->updateRecordTarget());
    const Snapshot before = snapshot(wave);
    EXPECT_FALSE(editor->startRecording());
    EXPECT_TRUE(snapshot(wave) == before);
    EXPECT_EQ(wave.frameCount, 1000);
    EXPECT_FALSE(editor->isRecording());
    EXPECT_TRUE(doc.perfMode.isIdle());
    EXPECT_FALSE(editor->recordButton.pressed);
    ASSERT_TRUE(ws.drainCommands());
    EXPECT_EQ(ws.tap.allListeners.count(), 0);
    editor->destroyWindow();
    pump();
    editor.reset();
  }
}

// A take that brings no frames (stopped before any block, or every block
// refused), or whose rate is no number to divide by, leaves the sound as
// it was instead of emptying it or losing the stretch.
TEST_F(Recording, ATakeWithoutFramesOrRateLeavesTheSoundAsItWas) {
  struct Case {
    const char* name;
    int blocks;
    bool zeroRate;
  } cases[] = {{"no frames", 0, false}, {"rate 0", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.items.clear();
    suPerfItem* sound = addFilled("voice", 1000);
    ASSERT_NE(sound, nullptr);
    suWaveData& wave = sound->wave;
    ASSERT_NE(wave.marks.createAt(600), nullptr);
    openRec();
    wave.select(200, 100);
    ASSERT_TRUE(editor->updateRecordTarget());
    const Snapshot before = snapshot(wave);
    ASSERT_TRUE(editor->startRecording());
    ASSERT_TRUE(ws.drainCommands());
    if (c.zeroRate) {
      // The blocks are taken; the end is held back until the take's rate
      // is gone.
      std::thread device([&] {
        std::vector<int16_t> buffer(512, 7);
        for (int b = 0; b < c.blocks; ++b) ws.captureBlock(buffer.data(), 256, 44100.0, 7);
        doc.perfMode.stopRecording();
        ws.captureBlock(buffer.data(), 256, 44100.0, 7);
      });
      device.join();
      ASSERT_TRUE(doc.perfMode.isIdle());
      doc.perfMode.recorder.sampleRate = 0.0;
      EXPECT_TRUE(pumpUntilFinished());
      ASSERT_TRUE(ws.drainCommands());
    } else {
      record(c.blocks, 256);
    }
    EXPECT_EQ(rec->finishes, 1);
    EXPECT_TRUE(snapshot(wave) == before);
    EXPECT_FALSE(editor->isRecording());
    EXPECT_EQ(ws.tap.allListeners.count(), 0);
    editor->destroyWindow();
    pump();
    editor.reset();
  }
}

// ---- Stop and close

// A second press while recording only asks the recorder to stop: the take
// goes on until the next block ends it.
TEST_F(Recording, ASecondPressOnlyAsksToStop) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  openRec();
  ASSERT_TRUE(editor->startRecording());
  ASSERT_TRUE(ws.drainCommands());
  const int32_t placeholder = sound->wave.frameCount;
  // One block: the window shows the count it was handed.
  std::thread device([&] {
    std::vector<int16_t> buffer(512, 5);
    ws.captureBlock(buffer.data(), 256, 44100.0, 7);
  });
  device.join();
  pump();
  EXPECT_EQ(editor->waveView().recordedFrames, 256);
  EXPECT_EQ(str(editor->waveView().recordingText), "録音中(全体) 0 秒 (0.0 MB)");
  EXPECT_TRUE(editor->startRecording());
  EXPECT_FALSE(doc.perfMode.recorder.stopRequested);
  EXPECT_TRUE(editor->stopRecording());
  EXPECT_TRUE(doc.perfMode.recorder.stopRequested);
  EXPECT_TRUE(editor->isRecording());
  pump();
  EXPECT_EQ(rec->finishes, 0);
  EXPECT_EQ(sound->wave.frameCount, placeholder);
  record(-1, 256);
  EXPECT_EQ(rec->finishes, 1);
  EXPECT_FALSE(editor->isRecording());
}

// The window closing during a take keeps what was recorded, and nothing of
// the recording reaches the editor afterwards: the listener leaves the hub
// with the next block, the recorder is idle.
TEST_F(Recording, ClosingDuringATakeKeepsItAndLeavesNoListener) {
  suPerfItem* sound = addFilled("voice", 1000);
  ASSERT_NE(sound, nullptr);
  openRec();
  ASSERT_TRUE(editor->startRecording());
  ASSERT_TRUE(ws.drainCommands());
  std::atomic<bool> quit{false};
  std::atomic<int> blocks{0};
  std::thread device([&] {
    std::vector<int16_t> buffer(512);
    int written = 0;
    while (!quit) {
      for (int i = 0; i < 256; ++i) buffer[2 * i] = buffer[2 * i + 1] = takeValue(written + i);
      ws.captureBlock(buffer.data(), 256, 44100.0, 7);
      if (!doc.perfMode.isIdle()) written += 256;
      ++blocks;
      Sleep(1);
    }
  });
  while (blocks < 3) Sleep(1);
  editor->destroyWindow();
  pump();
  EXPECT_EQ(rec->finishes, 1);
  EXPECT_TRUE(doc.perfMode.isIdle());
  EXPECT_GE(sound->wave.frameCount, 3 * 256);
  EXPECT_EQ(sound->wave.frameCount % 256, 0);
  const int16_t* p = reinterpret_cast<const int16_t*>(sound->wave.data);
  for (int i = 0; i < sound->wave.frameCount; ++i) ASSERT_EQ(p[2 * i], takeValue(i)) << i;
  editor.reset();
  // The listener leaves between two blocks; the device goes on meanwhile.
  block();
  quit = true;
  device.join();
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
}

}  // namespace edsamprecord
