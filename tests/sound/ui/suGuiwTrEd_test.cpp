// The audio track window through a real window over a started workstation:
// the workstation's own items, view settings and recorder as its data,
// closing and reopening the same object, WAVE files written here taken as
// sounds, the lock a score load holds and the wind-down (a running take
// included).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "controls/suControlTestUtil.h"
#include "muiMain.h"
#include "muiSelOutInfo.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "suGuiwTrEd.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suRack.h"
#include "suWs.h"
#include "waveOpContext.h"

namespace trackwindow {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// A 16-bit mono PCM WAVE file whose sample k holds k * step.
void writeWave(const std::string& path, int frames, int rate, int step) {
  std::ofstream out(path.c_str(), std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(frames) * 2;
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  for (int k = 0; k < frames; ++k) u16(static_cast<uint16_t>(static_cast<int16_t>(k * step)));
}

class TrackWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(&answerBox);
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    folder = std::string(base) + "qomva-track-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    madeQueue = !qoWinDeleteQueue::instance();
    qoWinDeleteQueue::create();
  }
  void TearDown() override {
    // An audition or analyser still running ends before the window goes.
    qoTestClock::advance(5000);
    editor.reset();  // with its window still open, as the main window's member goes
    sucontrols::pumpRounds();
    block();
    owner.destroyWindow();
    qoMessageBoxInstall(boxBefore);
    for (const std::string& f : files) DeleteFileA(f.c_str());
    RemoveDirectoryA(folder.c_str());
    if (madeQueue) qoWinDeleteQueue::destroy();
    qoTestClock::tickEachRead(0);
  }
  suPerfItem* addItem(const char* name, int frames) {
    suPerfItem* item = ws.perfItems.append(new suPerfItem());
    if (!item) return nullptr;
    item->name = name;
    waveOpContext ctx;
    if (!item->makeSilence(ctx, frames)) return nullptr;
    return item;
  }
  void bind() {
    editor.reset(new suGuiwTrEd());
    ASSERT_TRUE(editor->openTrack(&owner, &ws));
  }
  void show() {
    ASSERT_TRUE(editor->open(owner));
    sucontrols::pumpRounds();
  }
  std::string wave(const char* name, int frames, int rate, int step) {
    files.push_back(folder + "\\" + name);
    writeWave(files.back(), frames, rate, step);
    return files.back();
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, position);
    position += kFrames;
  }
  std::string windowTitle() const {
    char text[256] = {};
    GetWindowTextA(editor->hwnd, text, sizeof text);
    return text;
  }

  static constexpr int kFrames = 512;
  qoTestClock clock{300000};
  Host host;
  sucontrols::ToolOwner owner;
  suWs ws;
  std::unique_ptr<suGuiwTrEd> editor;
  qoMessageBoxFn boxBefore = nullptr;
  std::string folder;
  std::vector<std::string> files;
  bool madeQueue = false;
  int position = 0;
};

// ---- The window's identity and its data

TEST_F(TrackWindow, IsTheSamplerOfKindThreeKeptByItsOwner) {
  suGuiwTrEd fresh;
  EXPECT_EQ(str(fresh.className), "suGuiwTrEd");
  EXPECT_EQ(str(fresh.title), "ｵｰﾃﾞｨｵﾄﾗｯｸ");
  EXPECT_EQ(fresh.kind(), suGuiwEdSamp::samplerKindAudioTrack);
  EXPECT_TRUE(fresh.features().hasTempoGrid);
  EXPECT_FALSE(fresh.features().hasKeyboard);
  EXPECT_EQ(fresh.designWidth(), 1050);
  EXPECT_EQ(fresh.designHeight(), 400);
  EXPECT_FALSE(fresh.deleteOnDestroy);
  EXPECT_EQ(fresh.trackList(), nullptr);
}

// The track's sounds, view settings and recorder are the workstation's
// own; a sound added in the window is one of the workstation's items.
TEST_F(TrackWindow, OpenTrackBindsTheWorkstationsOwnTrack) {
  suPerfItem* first = addItem("first", 4410);
  addItem("second", 2205);
  bind();
  EXPECT_EQ(editor->trackList(), &ws.perfItems);
  EXPECT_EQ(editor->viewSettings(), &ws.sweep);
  EXPECT_EQ(editor->recorder(), &ws.perfMode);
  EXPECT_EQ(editor->workstation, &ws);
  EXPECT_EQ(editor->instrument, nullptr);
  EXPECT_EQ(editor->parentWindow(), &owner);
  EXPECT_EQ(editor->currentSound(), first);
  show();
  ASSERT_TRUE(editor->addNewSound());
  ASSERT_EQ(ws.perfItems.count(), 3);
  EXPECT_EQ(editor->currentSound(), ws.perfItems.at(1));  // behind the current one

  suGuiwTrEd other;
  qoTraceCapture trace;
  EXPECT_FALSE(other.openTrack(&owner, nullptr));
  EXPECT_NE(trace.contents().find("E:suGuiwTrEd:"), std::string::npos);
  EXPECT_EQ(other.trackList(), nullptr);
}

// A user's close destroys the native window only: the object is not queued
// for deletion, and the reopened window shows the same track and sound.
TEST_F(TrackWindow, ClosingAndReopeningKeepsTheObjectAndTheTrack) {
  addItem("first", 4410);
  suPerfItem* second = addItem("second", 8820);
  bind();
  show();
  ASSERT_NE(editor->hwnd, nullptr);
  EXPECT_EQ(GetWindow(editor->hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(windowTitle(), "ｵｰﾃﾞｨｵﾄﾗｯｸ");
  ASSERT_TRUE(editor->selectSound(second));
  second->wave.select(100, 200);
  suGuiwTrEd* object = editor.get();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
    sucontrols::pumpRounds();
    EXPECT_EQ(editor->hwnd, nullptr);
    EXPECT_FALSE(qoWinDeleteQueue::instance()->contains(object));
    EXPECT_EQ(ws.perfItems.count(), 2);
    show();
    ASSERT_NE(editor->hwnd, nullptr);
    EXPECT_EQ(editor.get(), object);
    EXPECT_EQ(editor->trackList(), &ws.perfItems);
    EXPECT_EQ(editor->currentSound(), second);
    EXPECT_EQ(editor->waveView().selectionModel, &second->wave.selection);
    EXPECT_EQ(second->wave.frameCount, 8820);
    EXPECT_EQ(windowTitle(), "ｵｰﾃﾞｨｵﾄﾗｯｸ");
  }
}

// The track has no instrument: handing the sound over answers true and
// logs nothing, also at the end of an edit made in the window.
TEST_F(TrackWindow, ApplyingTheSoundWithoutAnInstrumentIsNoFailure) {
  suPerfItem* sound = addItem("voice", 4410);
  bind();
  show();
  ASSERT_EQ(editor->instrument, nullptr);
  qoTraceCapture trace;
  EXPECT_TRUE(editor->applySound());
  sound->wave.select(100, 400);
  // As the waveform menu does before its entries.
  ASSERT_TRUE(editor->waveView().captureMenuTarget(0, 0));
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kMenuDelete, 0);
  sucontrols::pumpRounds();
  EXPECT_EQ(sound->wave.frameCount, 4010);
  EXPECT_EQ(trace.contents().find("E:"), std::string::npos) << trace.contents();
}

// ---- Waves taken from outside

// Dropped or named waves open the window under its parent and become the
// track's sounds, in the given order, the last one current.
TEST_F(TrackWindow, TakenWavesOpenTheWindowAndBecomeTheTracksSounds) {
  addItem("kept", 441);
  bind();
  ASSERT_EQ(editor->hwnd, nullptr);
  qoStrList waves;
  waves.append(qoStr(wave("take one.wav", 3000, 22050, 3).c_str()));
  waves.append(qoStr(wave("two.wav", 1500, 48000, -7).c_str()));
  ASSERT_TRUE(editor->takeWaves(waves));
  ASSERT_NE(editor->hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(editor->hwnd));
  EXPECT_EQ(GetWindow(editor->hwnd, GW_OWNER), owner.hwnd);
  ASSERT_EQ(ws.perfItems.count(), 3);
  const struct {
    const char* name;
    int frames;
    double rate;
    int step;
  } made[] = {{"take one", 3000, 22050.0, 3}, {"two", 1500, 48000.0, -7}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    suPerfItem* sound = ws.perfItems.at(i + 1);
    EXPECT_EQ(str(sound->name), made[i].name);
    EXPECT_EQ(sound->wave.frameCount, made[i].frames);
    EXPECT_DOUBLE_EQ(sound->wave.sampleRate, made[i].rate);
    ASSERT_NE(sound->wave.data, nullptr);
    const int16_t* samples = reinterpret_cast<const int16_t*>(sound->wave.data);
    for (int k = 0; k < made[i].frames; k += 97) ASSERT_EQ(samples[k], static_cast<int16_t>(k * made[i].step));
  }
  EXPECT_EQ(editor->currentSound(), ws.perfItems.at(2));
  EXPECT_TRUE(g_boxes.empty());
  // Nothing taken changes nothing.
  EXPECT_TRUE(editor->takeWaves(qoStrList()));
  EXPECT_EQ(ws.perfItems.count(), 3);
}

// Before openTrack there is no track to take them.
TEST_F(TrackWindow, WavesWithoutABoundTrackAreRefused) {
  suGuiwTrEd unbound;
  qoStrList waves;
  waves.append(qoStr(wave("one.wav", 100, 44100, 1).c_str()));
  qoTraceCapture trace;
  EXPECT_FALSE(unbound.takeWaves(waves));
  EXPECT_NE(trace.contents().find("E:suGuiwTrEd:"), std::string::npos);
  EXPECT_EQ(unbound.hwnd, nullptr);
  EXPECT_EQ(ws.perfItems.count(), 0);
}

// ---- The lock a score load holds

// While the main window replaces the score, the workstation's items are
// deleted and read anew: the open window lets go of them (view, analyser,
// sound list) and takes no waves; unlocked, it shows the new items.
TEST_F(TrackWindow, WhileLockedTheWindowHoldsNoSoundOfTheTrack) {
  suPerfItem* before = addItem("before", 4410);
  ws.sweep.flagA = 1;  // the analyser row shown: its settings get audio
  bind();
  show();
  ASSERT_EQ(editor->currentSound(), before);
  ASSERT_EQ(editor->registeredAnalysis(), &before->spectrumSet);
  ASSERT_EQ(ws.tap.allListeners.count(), 1);

  ASSERT_TRUE(editor->setLocked(true));
  EXPECT_TRUE(editor->isLocked());
  EXPECT_EQ(editor->currentSound(), nullptr);
  EXPECT_EQ(editor->trackList(), nullptr);
  EXPECT_EQ(editor->registeredAnalysis(), nullptr);
  EXPECT_EQ(editor->currentAnalysis(), nullptr);
  EXPECT_EQ(editor->waveView().selectionModel, nullptr);
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
  EXPECT_TRUE(editor->setLocked(true));  // a second lock changes nothing

  qoStrList waves;
  waves.append(qoStr(wave("late.wav", 100, 44100, 1).c_str()));
  {
    qoTraceCapture trace;
    EXPECT_FALSE(editor->takeWaves(waves));
    EXPECT_NE(trace.contents().find("E:suGuiwTrEd:"), std::string::npos);
  }
  EXPECT_EQ(ws.perfItems.count(), 1);

  // The load: the old items go, the read ones come; the window repaints
  // meanwhile.
  ws.perfItems.clear();
  suPerfItem* loaded = addItem("loaded", 2205);
  editor->redraw();
  sucontrols::pumpRounds();

  ASSERT_TRUE(editor->setLocked(false));
  EXPECT_FALSE(editor->isLocked());
  EXPECT_EQ(editor->trackList(), &ws.perfItems);
  EXPECT_EQ(editor->currentSound(), loaded);
  EXPECT_EQ(editor->registeredAnalysis(), &loaded->spectrumSet);
  EXPECT_EQ(editor->waveView().selectionModel, &loaded->wave.selection);
  ASSERT_TRUE(editor->takeWaves(waves));
  EXPECT_EQ(ws.perfItems.count(), 2);
}

// A lock taken before the track is bound keeps it unbound until released.
TEST_F(TrackWindow, ALockBeforeBindingDefersTheTrack) {
  addItem("one", 441);
  editor.reset(new suGuiwTrEd());
  ASSERT_TRUE(editor->setLocked(true));
  ASSERT_TRUE(editor->openTrack(&owner, &ws));
  EXPECT_EQ(editor->trackList(), nullptr);
  EXPECT_EQ(editor->viewSettings(), &ws.sweep);
  ASSERT_TRUE(editor->setLocked(false));
  EXPECT_EQ(editor->trackList(), &ws.perfItems);
  EXPECT_EQ(editor->currentSound(), ws.perfItems.at(0));
}

// A take running when the window is locked for a score load, or when the
// main window winds it down, ends before the items (or the workstation)
// go: what came so far is the sound's, the recorder is idle and its
// listener leaves the hub, while the input goes on delivering.
TEST_F(TrackWindow, ARunningTakeEndsBeforeTheItemsGo) {
  struct Rack {
    Rack() { made = suRack::createGlobal(); }
    ~Rack() { suRack::destroyGlobal(); }
    bool made;
  } rack;
  ASSERT_TRUE(rack.made);
  suRack::instance()->audioInDevice.kind = muiSelOutInfo::kWave;
  ws.setInputFormat(44100.0, 16, kFrames);
  ws.perfMode.mode = 1;  // INPUT
  struct Case {
    const char* name;
    bool lock;
  } cases[] = {{"locked", true}, {"closed down", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.perfItems.clear();
    suPerfItem* sound = addItem("voice", 4410);
    bind();
    show();
    ASSERT_EQ(editor->currentSound(), sound);
    ASSERT_TRUE(editor->startRecording());
    ASSERT_EQ(ws.tap.allListeners.count(), 1);  // output idle: registered at once
    std::atomic<bool> quit{false};
    std::atomic<int> blocks{0};
    std::thread device([&] {
      std::vector<int16_t> buffer(2 * 256, 11);
      while (!quit) {
        ws.captureBlock(buffer.data(), 256, 44100.0, 7);
        ++blocks;
        Sleep(1);
      }
    });
    while (blocks < 2) Sleep(1);
    EXPECT_TRUE(c.lock ? editor->setLocked(true) : editor->closeDown());
    EXPECT_FALSE(editor->isRecording());
    EXPECT_TRUE(ws.perfMode.isIdle());
    EXPECT_EQ(ws.perfMode.recorder.takes.count(), 0);
    EXPECT_FALSE(editor->recordButton.pressed);
    EXPECT_EQ(sound->wave.typeCode, 7);
    EXPECT_GE(sound->wave.frameCount, 2 * 256);
    EXPECT_EQ(sound->wave.frameCount % 256, 0);
    EXPECT_EQ(ws.tap.allListeners.count(), 0);
    quit = true;
    device.join();
    if (c.lock) {
      ws.perfItems.clear();  // the load
      ASSERT_TRUE(editor->setLocked(false));
    }
  }
}

// ---- The wind-down

// Before the main window's views wind down the audition ends; the window,
// the object and the track stay.
TEST_F(TrackWindow, CloseDownEndsTheAuditionAndKeepsTheWindowAndTrack) {
  suPerfItem* sound = addItem("voice", 44100);
  bind();
  show();
  ASSERT_TRUE(editor->startAudition());
  ASSERT_NE(editor->auditionHandle(), nullptr);
  ASSERT_TRUE(editor->closeDown());
  EXPECT_EQ(editor->auditionHandle(), nullptr);
  EXPECT_FALSE(editor->isRecording());
  EXPECT_NE(editor->hwnd, nullptr);
  EXPECT_EQ(editor->trackList(), &ws.perfItems);
  EXPECT_EQ(editor->currentSound(), sound);
  block();  // the stopped voice goes
  EXPECT_EQ(ws.voices.count(), 0);
}

// The main window winds its views down before the workstation goes: a
// take whose device has stopped delivering is ended there after the wait
// and finished, keeping exactly what came, and its listener leaves the hub.
TEST_F(TrackWindow, CloseDownEndsATakeWhoseDeviceFellSilent) {
  struct Rack {
    Rack() { made = suRack::createGlobal(); }
    ~Rack() { suRack::destroyGlobal(); }
    bool made;
  } rack;
  ASSERT_TRUE(rack.made);
  suRack::instance()->audioInDevice.kind = muiSelOutInfo::kWave;
  ASSERT_TRUE(ws.setInputFormat(44100.0, 16, 256));
  ws.perfMode.mode = 1;
  suPerfItem* sound = addItem("voice", 4410);
  bind();
  show();
  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kRecordId, 0);
  ASSERT_TRUE(editor->isRecording());
  block();  // the listener joins the hub
  ASSERT_EQ(ws.tap.allListeners.count(), 1);
  std::thread device([&] {
    std::vector<int16_t> buffer(256 * 2, 1234);
    for (int b = 0; b < 3; ++b) ws.captureBlock(buffer.data(), 256, 44100.0, 7);
  });
  device.join();
  sucontrols::pumpRounds();
  ASSERT_TRUE(editor->isRecording());

  // No block comes: the wait runs out (the clock ticks on through the
  // tear-down, which would wait for a take left running).
  qoTestClock::tickEachRead(10);
  EXPECT_TRUE(editor->closeDown());
  EXPECT_FALSE(editor->isRecording());
  EXPECT_TRUE(ws.perfMode.isIdle());
  EXPECT_FALSE(editor->recordButton.pressed);
  EXPECT_TRUE(editor->waveView().editable);
  EXPECT_EQ(sound->wave.frameCount, 3 * 256);
  EXPECT_EQ(sound->wave.typeCode, 7);
  ASSERT_NE(sound->wave.data, nullptr);
  EXPECT_EQ(reinterpret_cast<const int16_t*>(sound->wave.data)[2 * 3 * 256 - 1], 1234);
  EXPECT_NE(editor->hwnd, nullptr);
  EXPECT_EQ(editor->trackList(), &ws.perfItems);
  block();
  EXPECT_EQ(ws.tap.allListeners.count(), 0);
}

}  // namespace trackwindow
