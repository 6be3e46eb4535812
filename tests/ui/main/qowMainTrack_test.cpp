// The audio track window through the real main window, score, application
// and sound rack: the menu command opening it, WAVE files dropped on the
// main window (written here) shown as the track's sounds, a sound saved
// through the window's "名前を付けて保存" (the file is read back here and,
// with QO_TRACK_OUT set, by sox on the host: tools/wave-check.py check),
// a score opened while the window shows the track, and a take recorded
// from input blocks fed on a thread of their own.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../base/ui/qoDialogScript.h"
#include "../../score/model/qocScoreTestEnv.h"
#include "muiSelOutInfo.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDropList.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocScore.h"
#include "qofDocWriter.h"
#include "qowMain.h"
#include "suGuiwEdSamp.h"
#include "suGuiwInstPanel.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suRack.h"
#include "suWs.h"

namespace maintrack {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back(text ? text : "");
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// A 16-bit PCM WAVE file of interleaved samples.
void writeWave(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
  std::ofstream out(path.c_str(), std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(samples.size()) * 2;
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
}

// The format fields and 16-bit samples of a PCM WAVE file, chunk by chunk.
struct ReadWave {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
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

class MainTrackTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(&answerBox);
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    apiBefore = qoFileAccess::installApi(&api);
    qoDialogScript::shared() = qoDialogScript();
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open(str(qoaProductInfo::instance()->productName()).c_str());
    soundBefore = qocMuiMain::setInstance(&sound);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    // The program entry's first document.
    ASSERT_TRUE(window->openScore("", 13, false));
    ws = &suRack::instance()->workstation;
    folder = home + "\\waves";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(soundBefore);
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoFileAccess::installApi(apiBefore);
    qoMessageBoxInstall(boxBefore);
    for (const std::string& f : files) DeleteFileA(f.c_str());
    RemoveDirectoryA(folder.c_str());
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }
  std::string file(const std::string& name) {
    files.push_back(folder + "\\" + name);
    return files.back();
  }
  bool command(int id) { return window->onCommand(MAKEWPARAM(id, 0), 0); }
  std::string trackTitle() const {
    char text[256] = {};
    GetWindowTextA(window->trackEditor.hwnd, text, sizeof text);
    return text;
  }

  qocMuiMain sound;
  qocMuiMain* soundBefore = nullptr;
  std::unique_ptr<qowMain> window;
  suWs* ws = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  qoFileAccessApi api;
  const qoFileAccessApi* apiBefore = nullptr;
  std::string folder;
  std::vector<std::string> files;
};

// The instrument panel at the main window's right edge (switch 11) lists
// the workstation's loaded instruments; the user clicks one and it plays on
// the workstation's first part, then releases it with "解放": the
// workstation no longer holds it and the part no longer plays it.
TEST_F(MainTrackTest, TheInstrumentPanelPlaysAClickedInstrumentAndReleasesIt) {
  const bool hadSwitches = qocMainSw::instance() != nullptr;
  if (!hadSwitches) { ASSERT_TRUE(qocMainSw::createGlobal()); }
  suInstFile* strings = new suContentInstFile();
  strings->header.kind = suPresetStore::kindWork;
  strings->header.name = "Strings";
  strings->state = suInstFile::stateInitial;
  ASSERT_EQ(ws->registerInstrument(strings), strings);
  suGuiwInstPanel& panel = window->soundList;
  EXPECT_EQ(panel.workstation, ws);
  panel.reloadList();
  qocMainSw::instance()->setOn(11, true);
  ASSERT_TRUE(window->layout());
  pump();
  ASSERT_TRUE(IsWindowVisible(panel.hwnd));
  ASSERT_EQ(panel.list.workCount(), 1);

  qoRect row;
  ASSERT_TRUE(panel.list.rowRect(strings, row));
  const LPARAM at = MAKELPARAM(panel.list.rect.x + row.x + 12, panel.list.rect.y + row.y + row.height / 2);
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  EXPECT_EQ(panel.selectedDocument(), strings);
  EXPECT_EQ(ws->previews[0].instrument(), strings);

  qoCtrl* release = panel.buttons.elementById(suGuiwInstPanel::kReleaseId);
  ASSERT_NE(release, nullptr);
  ASSERT_FALSE(release->disabled);
  const LPARAM on = MAKELPARAM(release->rect.x + release->rect.width / 2, release->rect.y + release->rect.height / 2);
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, on);
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, on);
  pump();
  // Unedited and not in the score: released without a question.
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(ws->openInstruments.indexOf(strings), -1);
  EXPECT_EQ(ws->previews[0].instrument(), nullptr);
  EXPECT_EQ(panel.selectedDocument(), nullptr);
  EXPECT_EQ(panel.list.workCount(), 0);
  qocMainSw::instance()->setOn(11, false);
  if (!hadSwitches) qocMainSw::destroyGlobal();
}

// Command 6206 opens the track window under the main window, over the
// workstation's own items; again it only brings the same window forward,
// and a closed window opens again as the same object.
TEST_F(MainTrackTest, TheMenuCommandOpensTheTrackWindowUnderTheMainWindow) {
  suGuiwTrEd& track = window->trackEditor;
  EXPECT_EQ(track.trackList(), &ws->perfItems);
  EXPECT_EQ(track.parentWindow(), window.get());
  ASSERT_EQ(track.hwnd, nullptr);
  ASSERT_TRUE(command(6206));
  pump();
  ASSERT_NE(track.hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(track.hwnd));
  EXPECT_EQ(GetWindow(track.hwnd, GW_OWNER), window->hwnd);
  EXPECT_EQ(trackTitle(), "ｵｰﾃﾞｨｵﾄﾗｯｸ");
  HWND first = track.hwnd;
  ASSERT_TRUE(command(6206));
  pump();
  EXPECT_EQ(track.hwnd, first);

  SendMessageA(track.hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(track.hwnd, nullptr);
  ASSERT_TRUE(command(6206));
  pump();
  ASSERT_NE(track.hwnd, nullptr);
  EXPECT_EQ(track.trackList(), &ws->perfItems);
}

// Waves dropped on the main window (with a score file among them, which is
// not opened) arrive in the track window, the last dropped first; the
// window shows the last as its sound. Saved through the window's menu
// entry, the sound's file holds the rate, channels and frames it was
// loaded with.
TEST_F(MainTrackTest, ADroppedWaveIsShownInTheTrackWindowAndSavesAsLoaded) {
  const int kRate = 32000, kFrames = 1234;
  std::vector<int16_t> stereo;
  for (int k = 0; k < kFrames; ++k) {
    stereo.push_back(static_cast<int16_t>((k * 37) % 30000 - 15000));
    stereo.push_back(static_cast<int16_t>(-(k * 11)));
  }
  const std::string first = file("first take.wav");
  const std::string second = file("second.WAV");
  writeWave(first, std::vector<int16_t>(200, 5), 1, 44100);
  writeWave(second, stereo, 2, kRate);
  const int before = ws->perfItems.count();
  qoStrList dropped;
  dropped.append(qoStr(second.c_str()));
  dropped.append(qoStr((folder + "\\song.mid").c_str()));
  dropped.append(qoStr(first.c_str()));
  ASSERT_TRUE(window->onDropFiles(dropped));
  pump();

  suGuiwTrEd& track = window->trackEditor;
  ASSERT_NE(track.hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(track.hwnd));
  EXPECT_EQ(window->openedFiles.count(), 0);
  EXPECT_TRUE(g_boxes.empty());
  ASSERT_EQ(ws->perfItems.count(), before + 2);
  EXPECT_EQ(str(ws->perfItems.at(before)->name), "first take");
  suPerfItem* sound = ws->perfItems.at(before + 1);
  EXPECT_EQ(str(sound->name), "second");
  EXPECT_EQ(track.currentSound(), sound);
  EXPECT_EQ(sound->wave.frameCount, kFrames);
  EXPECT_DOUBLE_EQ(sound->wave.sampleRate, kRate);

  const char* out = std::getenv("QO_TRACK_OUT");
  const std::string hostFolder = out ? out : "";
  const std::string saved = hostFolder.empty() ? file("saved.wav") : hostFolder + "\\track-s16-stereo.wav";
  DeleteFileA(saved.c_str());
  qoDialogScript::shared().answer = saved;
  SendMessageA(track.hwnd, WM_COMMAND, suGuiwEdSamp::kMenuSave, 0);
  EXPECT_EQ(qoDialogScript::shared().saved, 1);
  EXPECT_EQ(qoDialogScript::shared().owner, track.hwnd);
  ReadWave r = readWave(saved);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.format, 1);
  EXPECT_EQ(r.channels, 2);
  EXPECT_EQ(r.rate, kRate);
  EXPECT_EQ(r.bits, 16);
  EXPECT_EQ(r.samples, stereo);
  if (!hostFolder.empty()) {
    // What sox must report and decode on the host.
    std::ofstream expect((hostFolder + "\\track-s16-stereo.expect").c_str(), std::ios::binary);
    expect << "channels 2\nrate " << kRate << "\nbits 16\nframes " << kFrames << "\nfloat 0\n";
    std::ofstream raw((hostFolder + "\\track-s16-stereo.raw").c_str(), std::ios::binary);
    raw.write(reinterpret_cast<const char*>(stereo.data()), static_cast<std::streamsize>(stereo.size() * 2));
  }
}

// Opening a score replaces the workstation's items while the window shows
// them: afterwards the window is unlocked and shows only items the
// workstation holds.
TEST_F(MainTrackTest, AScoreOpenedWhileTheTrackIsShownLeavesItOnTheWorkstationsItems) {
  const std::string wave = file("loop.wav");
  writeWave(wave, std::vector<int16_t>(4410, 100), 1, 44100);
  qoStrList dropped;
  dropped.append(qoStr(wave.c_str()));
  ASSERT_TRUE(window->onDropFiles(dropped));
  pump();
  suGuiwTrEd& track = window->trackEditor;
  ASSERT_NE(track.currentSound(), nullptr);

  ASSERT_TRUE(window->openScore("", 13, false));
  pump();
  EXPECT_FALSE(track.isLocked());
  EXPECT_NE(track.hwnd, nullptr);
  EXPECT_EQ(track.trackList(), &ws->perfItems);
  if (track.currentSound()) {
    EXPECT_GE(ws->perfItems.indexOf(track.currentSound()), 0);
  } else {
    EXPECT_EQ(ws->perfItems.count(), 0);
  }
  // The window still takes waves.
  const int count = ws->perfItems.count();
  ASSERT_TRUE(window->onDropFiles(dropped));
  EXPECT_EQ(ws->perfItems.count(), count + 1);
  EXPECT_EQ(track.currentSound(), ws->perfItems.at(count));
}

// An open that fails after the track window was locked (no default score
// can be made: its sound environment is gone) leaves the window unlocked
// on the workstation's items, taking waves again: from a file read
// without parts, and from a new score.
TEST_F(MainTrackTest, AFailedScoreOpenLeavesTheTrackWindowUnlockedOnTheWorkstationsItems) {
  const std::string wave = file("kept.wav");
  writeWave(wave, std::vector<int16_t>(441, 7), 1, 44100);
  const std::string partless = file("no parts.qom");
  {
    qocScore empty;
    qofDocWriter writer;
    ASSERT_EQ(writer.writeScore(partless.c_str(), &empty), 0);
  }
  qoStrList dropped;
  dropped.append(qoStr(wave.c_str()));
  ASSERT_TRUE(window->onDropFiles(dropped));
  pump();
  suGuiwTrEd& track = window->trackEditor;
  ASSERT_NE(track.currentSound(), nullptr);
  ASSERT_TRUE(DeleteFileA(environmentPath.c_str()));
  for (const std::string& path : {partless, std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(window->openScore(path.c_str(), 13, false));
    pump();
    EXPECT_FALSE(track.isLocked());
    EXPECT_EQ(track.trackList(), &ws->perfItems);
    if (track.currentSound()) {
      EXPECT_GE(ws->perfItems.indexOf(track.currentSound()), 0);
    }
    const int count = ws->perfItems.count();
    ASSERT_TRUE(window->onDropFiles(dropped));
    ASSERT_EQ(ws->perfItems.count(), count + 1);
    EXPECT_EQ(track.currentSound(), ws->perfItems.at(count));
  }
}

// ---- Recording

// As a new user records a take: command 6206 opens the window, its "add"
// button makes an empty sound, the source list chooses INPUT and the
// record button starts; a device thread feeds input blocks through the
// workstation's input road as the audio callback does; the record button
// again stops. The take, saved through the window's menu entry, holds the
// device's rate, channels, frames and samples (read here and, with
// QO_TRACK_OUT set, by sox on the host).
TEST_F(MainTrackTest, ATakeRecordedFromTheInputSavesAsFed) {
  const int kRate = 48000, kBlockFrames = 256, kBlocks = 6;
  suRack::instance()->audioInDevice.kind = muiSelOutInfo::kWave;
  ASSERT_TRUE(ws->setInputFormat(kRate, 16, kBlockFrames));
  suGuiwTrEd& track = window->trackEditor;
  ASSERT_TRUE(command(6206));
  pump();
  ASSERT_NE(track.hwnd, nullptr);
  const int before = ws->perfItems.count();
  SendMessageA(track.hwnd, WM_COMMAND, suGuiwEdSamp::kAddId, 0);
  pump();
  ASSERT_EQ(ws->perfItems.count(), before + 1);
  suPerfItem* sound = track.currentSound();
  ASSERT_NE(sound, nullptr);
  ASSERT_GE(ws->perfItems.indexOf(sound), 0);
  const int input = track.recordSourceList.choices.indexOfValue(1);
  ASSERT_GE(input, 0);
  SendMessageA(track.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwEdSamp::kRecordSourceListId, qoDropListChosen),
               input);
  ASSERT_EQ(ws->perfMode.mode, 1);

  // Frame i of the device's blocks: distinct on both channels.
  auto left = [](int i) { return static_cast<int16_t>((i * 37) % 30000 - 15000); };
  auto right = [](int i) { return static_cast<int16_t>(-((i * 53) % 32000)); };
  const int listeners = ws->tap.allListeners.count();
  SendMessageA(track.hwnd, WM_COMMAND, suGuiwEdSamp::kRecordId, 0);
  ASSERT_TRUE(track.isRecording());
  ASSERT_TRUE(track.recordButton.pressed);
  ASSERT_EQ(ws->tap.allListeners.count(), listeners + 1);

  std::atomic<bool> fed{false};
  std::atomic<bool> stopped{false};
  std::atomic<bool> quit{false};
  std::thread device([&] {
    std::vector<int16_t> buffer(kBlockFrames * 2);
    int written = 0;
    // Blocks go on, as a device's do, through the end of the take and the
    // listener's removal.
    for (int b = 0; !quit; ++b) {
      if (b == kBlocks) {
        fed = true;
        while (!stopped) Sleep(1);
      }
      for (int i = 0; i < kBlockFrames; ++i) {
        buffer[2 * i] = left(written + i);
        buffer[2 * i + 1] = right(written + i);
      }
      ws->captureBlock(buffer.data(), kBlockFrames, ws->inFormat.rate, ws->inFormat.typeCode());
      written += kBlockFrames;
      Sleep(1);
    }
  });
  while (!fed) {
    pump();
    Sleep(1);
  }
  SendMessageA(track.hwnd, WM_COMMAND, suGuiwEdSamp::kRecordId, 0);
  stopped = true;
  for (int i = 0; i < 20000 && track.isRecording(); ++i) {
    pump();
    Sleep(1);
  }
  quit = true;
  device.join();
  ASSERT_FALSE(track.isRecording());
  EXPECT_FALSE(track.recordButton.pressed);
  EXPECT_EQ(ws->tap.allListeners.count(), listeners);
  EXPECT_EQ(track.currentSound(), sound);
  const int kFrames = kBlocks * kBlockFrames;
  EXPECT_EQ(sound->wave.frameCount, kFrames);
  EXPECT_DOUBLE_EQ(sound->wave.sampleRate, kRate);
  std::vector<int16_t> fedSamples;
  for (int i = 0; i < kFrames; ++i) {
    fedSamples.push_back(left(i));
    fedSamples.push_back(right(i));
  }

  const char* out = std::getenv("QO_TRACK_OUT");
  const std::string hostFolder = out ? out : "";
  const std::string saved = hostFolder.empty() ? file("take.wav") : hostFolder + "\\track-take.wav";
  DeleteFileA(saved.c_str());
  qoDialogScript::shared().answer = saved;
  SendMessageA(track.hwnd, WM_COMMAND, suGuiwEdSamp::kMenuSave, 0);
  EXPECT_EQ(qoDialogScript::shared().saved, 1);
  EXPECT_EQ(qoDialogScript::shared().owner, track.hwnd);
  ReadWave r = readWave(saved);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.format, 1);
  EXPECT_EQ(r.channels, 2);
  EXPECT_EQ(r.rate, kRate);
  EXPECT_EQ(r.bits, 16);
  EXPECT_EQ(r.samples, fedSamples);
  EXPECT_TRUE(g_boxes.empty());
  if (!hostFolder.empty()) {
    std::ofstream expect((hostFolder + "\\track-take.expect").c_str(), std::ios::binary);
    expect << "channels 2\nrate " << kRate << "\nbits 16\nframes " << kFrames << "\nfloat 0\n";
    std::ofstream raw((hostFolder + "\\track-take.raw").c_str(), std::ios::binary);
    raw.write(reinterpret_cast<const char*>(fedSamples.data()),
              static_cast<std::streamsize>(fedSamples.size() * 2));
  }
}

}  // namespace maintrack
