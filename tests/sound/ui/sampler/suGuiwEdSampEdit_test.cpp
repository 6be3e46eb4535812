// The sampler editor's wave edit commands through a real window: the range
// the waveform view resolves (a right click's target taken as the menu
// takes it), the workstation's clipboard, the refusals while "再生"
// auditions, the gain steps on known samples, and load and save through
// the file dialogs answered as a user would, with WAVE files written and
// read back here.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../base/ui/qoDialogScript.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "suEdSampAudioFixture.h"
#include "waveBuffer.h"

namespace edsampedit {

using edsampaudio::SamplerWindow;

typedef std::vector<int> Samples;

// The boxes the wave data shows, answered at once and counted.
int g_boxes = 0;
int answerBox(HWND__*, const char*, const char*, unsigned) {
  ++g_boxes;
  return IDOK;
}

// A 16-bit mono PCM WAVE file holding the given samples.
void writeWave(const std::string& path, const Samples& samples, int rate) {
  std::ofstream out(path.c_str(), std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(samples.size()) * 2;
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
  for (int s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
}

// Reads a PCM WAVE file chunk by chunk: format fields and 16-bit samples.
struct ReadWave {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  Samples samples;
};
ReadWave readWave(const std::string& path) {
  ReadWave r;
  std::ifstream in(path.c_str(), std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; };
  auto u16 = [&](size_t at) { return b[at] | b[at + 1] << 8; };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return r;
  bool haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const size_t size = u32(at + 4);
    if (at + 8 + size > b.size()) return r;
    if (id == "fmt ") {
      r.format = u16(at + 8);
      r.channels = u16(at + 10);
      r.rate = static_cast<int>(u32(at + 12));
      r.bits = u16(at + 22);
    } else if (id == "data") {
      for (size_t i = 0; i + 1 < size; i += 2) r.samples.push_back(static_cast<int16_t>(u16(at + 8 + i)));
      haveData = true;
    }
    at += 8 + size + (size & 1);
  }
  r.ok = haveData && r.format != 0;
  return r;
}

// A folder of its own for the test's files.
struct Scratch {
  Scratch() {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    path = std::string(base) + "qomva-edsamp-edit-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~Scratch() {
    for (const std::string& f : made) DeleteFileA(f.c_str());
    RemoveDirectoryA(path.c_str());
  }
  std::string file(const std::string& name) {
    made.push_back(path + "\\" + name);
    return made.back();
  }
  std::string path;
  std::vector<std::string> made;
};

class WaveEdit : public SamplerWindow {
protected:
  void SetUp() override {
    SamplerWindow::SetUp();
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    apiBefore = qoFileAccess::installApi(&api);
    qoDialogScript::shared() = qoDialogScript();
    ws.clipboard.clearWave();
    g_boxes = 0;
    boxBefore = qoMessageBoxInstall(&answerBox);
  }
  void TearDown() override {
    qoFileAccess::installApi(apiBefore);
    qoMessageBoxInstall(boxBefore);
    ws.clipboard.clearWave();
    SamplerWindow::TearDown();
  }
  // The editor over one sound holding samples (44100 Hz, 16-bit mono).
  void openWith(const Samples& samples) {
    sound = addSound("voice", samples.size() / 44100.0);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->wave.frameCount, static_cast<int32_t>(samples.size()));
    ASSERT_EQ(sound->wave.bytesFor(1), 2);
    setSamples(samples);
    open();
    ASSERT_EQ(editor->currentSound(), sound);
  }
  void setSamples(const Samples& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const int16_t v = static_cast<int16_t>(samples[i]);
      memcpy(sound->wave.framePtr(static_cast<int32_t>(i)), &v, 2);
    }
  }
  Samples samples() const {
    Samples out;
    for (int32_t i = 0; i < sound->wave.frameCount; ++i) {
      int16_t v = 0;
      memcpy(&v, sound->wave.framePtr(i), 2);
      out.push_back(v);
    }
    return out;
  }
  Samples clipSamples() const {
    Samples out;
    for (int32_t i = 0; i < ws.clipboard.wave.frameCount; ++i) {
      int16_t v = 0;
      memcpy(&v, ws.clipboard.wave.framePtr(i), 2);
      out.push_back(v);
    }
    return out;
  }
  // Marks a range (count 0: the cursor at start, count -1: nothing) and
  // right-clicks the view as the waveform menu does before its entries.
  void mark(int32_t start, int32_t count) {
    if (count < 0) {
      sound->wave.select(0, 0);
      sound->wave.selection.cursorShown = false;
    } else {
      sound->wave.select(start, count);
    }
    ASSERT_TRUE(editor->waveView().captureMenuTarget(0, 0));
  }
  // The command as the menu or the button sends it to the window.
  void command(int id) { SendMessageA(editor->hwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  std::pair<int32_t, int32_t> selection() const {
    int32_t start = 0, count = 0;
    if (!sound->wave.selection.hasSelection || !sound->wave.playRange(start, count, false, false))
      return {-1, -1};
    return {start, count};
  }

  qoFileAccessApi api;
  const qoFileAccessApi* apiBefore = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  suPerfItem* sound = nullptr;
  Scratch scratch;
};

const Samples kTen = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};

// ---- Refusals

TEST_F(WaveEdit, EveryCommandAnswersFalseWithoutASound) {
  openWith(kTen);
  editor->trackGrid().selectTrack(nullptr);
  ASSERT_EQ(editor->currentSound(), nullptr);
  waveBuffer clip;
  waveOpContext ctx;
  ASSERT_TRUE(clip.copyRange(ctx, sound->wave, 0, 3));
  qoDialogScript::shared().answer = scratch.file("never.wav");
  EXPECT_FALSE(editor->loadWave(editor.get()));
  EXPECT_FALSE(editor->saveWave(editor.get()));
  EXPECT_FALSE(editor->copyWave());
  EXPECT_FALSE(editor->pasteWave(clip));
  EXPECT_FALSE(editor->deleteWave());
  EXPECT_FALSE(editor->cutWave());
  EXPECT_FALSE(editor->trimWave());
  EXPECT_FALSE(editor->normaliseWave());
  EXPECT_FALSE(editor->eraseWave());
  EXPECT_FALSE(editor->changeGain(1));
  EXPECT_EQ(qoDialogScript::shared().opened + qoDialogScript::shared().saved, 0);
  EXPECT_FALSE(ws.clipboard.hasWave());
  EXPECT_EQ(samples(), kTen);
}

// While "再生" is down the edits that replace frames change nothing (load
// asks for no file); cut still copies; the level edits still run.
TEST_F(WaveEdit, AnAuditionRefusesTheFrameEditsButCutStillCopies) {
  openWith(kTen);
  ASSERT_TRUE(editor->startAudition());
  ASSERT_TRUE(editor->isAuditioning());
  waveBuffer clip;
  waveOpContext ctx;
  ASSERT_TRUE(clip.copyRange(ctx, sound->wave, 0, 3));
  qoDialogScript::shared().answer = scratch.file("never.wav");
  mark(2, 4);
  EXPECT_FALSE(editor->loadWave(editor.get()));
  EXPECT_FALSE(editor->pasteWave(clip));
  EXPECT_FALSE(editor->deleteWave());
  EXPECT_FALSE(editor->trimWave());
  EXPECT_EQ(qoDialogScript::shared().opened, 0);
  EXPECT_EQ(samples(), kTen);

  EXPECT_FALSE(editor->cutWave());  // its delete refuses
  EXPECT_EQ(clipSamples(), (Samples{200, 300, 400, 500}));
  EXPECT_EQ(samples(), kTen);

  EXPECT_TRUE(editor->eraseWave());
  EXPECT_EQ(samples(), (Samples{0, 100, 0, 0, 0, 0, 600, 700, 800, 900}));
  EXPECT_TRUE(editor->isAuditioning());  // the level edits leave it playing
}

// The "♪" replay is no "再生": the edit runs, and the replay that reads the
// frames it frees is stopped first.
TEST_F(WaveEdit, AReplayStopsBeforeTheFramesItReadsGo) {
  openWith(kTen);
  ASSERT_TRUE(editor->restartAudition());
  ASSERT_FALSE(editor->isAuditioning());
  ASSERT_NE(editor->auditionHandle(), nullptr);
  mark(0, 5);
  EXPECT_TRUE(editor->deleteWave());
  EXPECT_EQ(editor->auditionHandle(), nullptr);
  EXPECT_EQ(samples(), (Samples{500, 600, 700, 800, 900}));
  block();
}

// ---- Copy, cut, paste, delete, trim

TEST_F(WaveEdit, DeleteTakesTheMarkedRangeOrTheWholeWave) {
  openWith(kTen);
  mark(3, 4);
  command(suGuiwEdSamp::kMenuDelete);
  EXPECT_EQ(samples(), (Samples{0, 100, 200, 700, 800, 900}));
  EXPECT_TRUE(sound->wave.selection.cursorShown);
  EXPECT_EQ(sound->wave.selection.cursorPosition, 3);

  mark(0, -1);  // nothing marked: the whole wave goes
  command(suGuiwEdSamp::kMenuDelete);
  EXPECT_EQ(sound->wave.frameCount, 0);
}

TEST_F(WaveEdit, CutThenPasteOverASelectionReplacesExactlyIt) {
  openWith(kTen);
  mark(1, 2);
  command(suGuiwEdSamp::kMenuCut);
  EXPECT_EQ(clipSamples(), (Samples{100, 200}));
  EXPECT_EQ(samples(), (Samples{0, 300, 400, 500, 600, 700, 800, 900}));

  mark(4, 3);  // 600 700 800 become the two cut samples
  command(suGuiwEdSamp::kMenuPaste);
  EXPECT_EQ(samples(), (Samples{0, 300, 400, 500, 100, 200, 900}));
  EXPECT_EQ(selection(), std::make_pair(4, 2));

  mark(1, 0);  // at the cursor: inserted, the cursor after it
  command(suGuiwEdSamp::kMenuPaste);
  EXPECT_EQ(samples(), (Samples{0, 100, 200, 300, 400, 500, 100, 200, 900}));
  EXPECT_EQ(sound->wave.selection.cursorPosition, 3);
}

// An empty clipboard changes no frame, yet the edit's end runs: the span
// is fitted to the wave again.
TEST_F(WaveEdit, AnEmptyClipboardPastesNothingButTheEditEnds) {
  openWith(kTen);
  sound->wave.zoom = 11;
  mark(0, -1);
  waveBuffer empty;
  EXPECT_TRUE(editor->pasteWave(empty));
  EXPECT_EQ(samples(), kTen);
  EXPECT_EQ(sound->wave.zoom, suGuiwEdSamp::spanCovering(sound->wave.lengthSeconds()));
  EXPECT_EQ(sound->wave.zoom, 1);
}

TEST_F(WaveEdit, TrimKeepsOnlyAMarkedRange) {
  openWith(kTen);
  struct Case {
    const char* name;
    int32_t start, count;
  } refused[] = {{"nothing marked", 0, -1}, {"the whole wave selected", 0, 10}, {"a bare position", 4, 0}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    mark(c.start, c.count);
    EXPECT_FALSE(editor->trimWave());
    EXPECT_EQ(samples(), kTen);
  }
  mark(2, 3);
  command(suGuiwEdSamp::kMenuTrim);
  EXPECT_EQ(samples(), (Samples{200, 300, 400}));
}

// ---- Levels

TEST_F(WaveEdit, NormaliseAndEraseWorkOnTheRangeOnly) {
  openWith({0, 1000, -16384, 2000, 5});
  mark(1, 3);
  command(suGuiwEdSamp::kMenuNormalise);
  const Samples after = samples();
  EXPECT_EQ(after[0], 0);
  EXPECT_EQ(after[4], 5);
  EXPECT_LE(std::abs(after[2] + 32767), 1) << after[2];  // the peak at full scale
  EXPECT_LE(std::abs(after[1] - 2000), 1) << after[1];
  mark(0, 2);
  command(suGuiwEdSamp::kMenuErase);
  EXPECT_EQ(samples()[0], 0);
  EXPECT_EQ(samples()[1], 0);
  EXPECT_EQ(samples()[2], after[2]);
}

// The factor is exactly 1.1^steps; the selection is the range, the whole
// wave without one, whatever the view's last menu target was.
TEST_F(WaveEdit, GainStepsScaleBy1Point1PowSteps) {
  const Samples known = {1000, -2000, 3000, -4000, 0};
  struct Case {
    const char* name;
    int steps;
    Samples expected;
  } cases[] = {{"+", 1, {1100, -2200, 3300, -4400, 0}},
               {"+2", 2, {1210, -2420, 3630, -4840, 0}},
               {"-", -1, {909, -1818, 2727, -3636, 0}}};
  openWith(known);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSamples(known);
    mark(1, 0);  // a menu target left on the cursor is not used
    sound->wave.selection.cursorShown = false;
    sound->wave.selection.hasSelection = false;
    EXPECT_TRUE(editor->changeGain(c.steps));
    const Samples got = samples();
    for (size_t i = 0; i < known.size(); ++i) EXPECT_LE(std::abs(got[i] - c.expected[i]), i < 3 && c.steps > 0 ? 0 : 1) << i;
  }
  // The buttons, on a selection only.
  setSamples(known);
  sound->wave.select(1, 2);
  command(suGuiwEdSamp::kVolumeUpId);
  EXPECT_EQ(samples(), (Samples{1000, -2200, 3300, -4000, 0}));
  command(suGuiwEdSamp::kVolumeDownId);
  const Samples back = samples();
  for (size_t i = 0; i < known.size(); ++i) EXPECT_LE(std::abs(back[i] - known[i]), 1) << i;
  EXPECT_EQ(back[0], 1000);
  EXPECT_EQ(back[3], -4000);
}

TEST_F(WaveEdit, GainClipsAtFullScale) {
  openWith({32000, -32000, 100});
  EXPECT_TRUE(editor->changeGain(1));
  const Samples got = samples();
  EXPECT_EQ(got[0], 32767);
  EXPECT_LE(got[1], -32767);  // held at full scale, not wrapped
  EXPECT_EQ(got[2], 110);
}

// ---- Files

// A file into a selection keeps the span unless the new wave is shorter;
// without a mark it becomes the wave and its span covers it. A cancel or a
// file that does not read changes nothing and ends no edit.
TEST_F(WaveEdit, LoadPutsTheFileIntoTheRange) {
  openWith(Samples(44100 * 3, 7));  // 3 s: span 7 ("5s")
  const std::string file = scratch.file("in.wav");
  writeWave(file, Samples(4410, 9), 44100);  // 0.1 s
  qoDialogScript& dialogs = qoDialogScript::shared();

  sound->wave.zoom = 3;
  dialogs.answer = "";
  mark(0, -1);
  EXPECT_FALSE(editor->loadWave(editor.get()));
  EXPECT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.owner, editor->hwnd);
  EXPECT_EQ(sound->wave.frameCount, 44100 * 3);
  EXPECT_EQ(sound->wave.zoom, 3);

  const std::string broken = scratch.file("broken.wav");
  std::ofstream(broken.c_str(), std::ios::binary) << "RIFF....WAVEjunk";
  dialogs.answer = broken;
  EXPECT_FALSE(editor->loadWave(editor.get()));
  EXPECT_GE(g_boxes, 1);  // the wave data said why
  EXPECT_EQ(sound->wave.frameCount, 44100 * 3);
  EXPECT_EQ(sound->wave.zoom, 3);

  dialogs.answer = file;
  mark(100, 44100);
  command(suGuiwEdSamp::kMenuLoad);
  EXPECT_EQ(dialogs.opened, 3);
  EXPECT_EQ(sound->wave.frameCount, 44100 * 3 - 44100 + 4410);
  EXPECT_EQ(selection(), std::make_pair(100, 4410));
  EXPECT_EQ(samples()[100], 9);
  EXPECT_EQ(samples()[99], 7);
  EXPECT_EQ(sound->wave.zoom, 3);  // 0.2 s still within the wave

  sound->wave.zoom = 10;  // 30 s: longer than the wave, so lowered
  mark(0, 10);
  EXPECT_TRUE(editor->loadWave(editor.get()));
  EXPECT_EQ(sound->wave.zoom, suGuiwEdSamp::spanCovering(sound->wave.lengthSeconds()));

  sound->wave.zoom = 11;
  mark(0, -1);
  EXPECT_TRUE(editor->loadWave(editor.get()));
  EXPECT_EQ(sound->wave.frameCount, 4410);
  EXPECT_EQ(sound->wave.zoom, 2);  // "0.1s" covers the new wave
}

// Save writes the marked range (the whole wave for a bare position) and
// edits nothing; a cancel answers false.
TEST_F(WaveEdit, SaveWritesTheRangeAsAWaveFile) {
  openWith(kTen);
  qoDialogScript& dialogs = qoDialogScript::shared();
  const std::string marked = scratch.file("marked.wav");
  dialogs.answer = marked;
  mark(2, 3);
  command(suGuiwEdSamp::kMenuSave);
  EXPECT_EQ(dialogs.saved, 1);
  EXPECT_EQ(dialogs.owner, editor->hwnd);
  ReadWave r = readWave(marked);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.format, 1);
  EXPECT_EQ(r.channels, 1);
  EXPECT_EQ(r.rate, 44100);
  EXPECT_EQ(r.bits, 16);
  EXPECT_EQ(r.samples, (Samples{200, 300, 400}));
  EXPECT_EQ(samples(), kTen);

  const std::string whole = scratch.file("whole.wav");
  dialogs.answer = whole;
  mark(4, 0);
  EXPECT_TRUE(editor->saveWave(editor.get()));
  EXPECT_EQ(readWave(whole).samples, kTen);

  dialogs.answer = "";
  EXPECT_FALSE(editor->saveWave(editor.get()));
}

}  // namespace edsampedit
