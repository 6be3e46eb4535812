// The WAVE export: its settings files, and a score rendered through a
// workstation whose blocks carry a known byte pattern, written as a RIFF
// WAVE file. The files of the main formats also go to QO_WAVE_OUT with
// what they must hold, where sox on the host reads them
// (tools/wave-check.py).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../base/core/qoTestFileBytes.h"
#include "qocOutFolders.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoStr.h"
#include "qoWinStatus.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPlayTestRig.h"
#include "qocScoreTest.h"
#include "qocWaveExportSettings.h"
#include "qocWaveWriter.h"
#include "sampleType.h"
#include "suFloatGuard.h"
#include "suRack.h"
#include "suWs.h"

namespace waveexport {

// The byte a known block holds at stream frame f, byte j of the frame.
unsigned char knownByte(long long frame, int j) {
  return (unsigned char)(frame * 7 + j * 31 + 3);
}

// Renders the known pattern at the position it is given and notes each
// call, and whether the owner window took input meanwhile.
class KnownWs : public suWs {
public:
  struct Call {
    int position;
    int frames;
    int typeCode;
  };
  bool render(void* buffer, int frames, int typeCode, int position) override {
    calls.push_back({position, frames, typeCode});
    flushing.push_back(suFloatGuard::flushing());
    const int width = sampleTypeFrameBytes(typeCode);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < frames; ++i)
      for (int j = 0; j < width; ++j) out[i * width + j] = knownByte((long long)position + i, j);
    if (watched) ownerEnabled.push_back(IsWindowEnabled(watched) != 0);
    return (int)calls.size() - 1 != failingCall;
  }
  int failingCall = -1;  // the call, counted from 0, that answers false
  std::vector<Call> calls;
  std::vector<bool> flushing;  // flush-to-zero and denormals-are-zero on, per call
  HWND watched = nullptr;
  std::vector<bool> ownerEnabled;
};


std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

uint32_t le32(const std::string& f, size_t at) {
  return (uint32_t)(unsigned char)f[at] | (uint32_t)(unsigned char)f[at + 1] << 8 |
         (uint32_t)(unsigned char)f[at + 2] << 16 | (uint32_t)(unsigned char)f[at + 3] << 24;
}
unsigned le16(const std::string& f, size_t at) {
  return (unsigned)(unsigned char)f[at] | (unsigned)(unsigned char)f[at + 1] << 8;
}

// One bar of four quarters at the default tempo in a normal part: the
// performance ends two quarters after the bar.
class WaveExport : public qocScoreTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(openScore());
    before = qocPerfBuilder::setInstance(&builder);
    score->parts.append(new qocPartConductor());
    qocPartNormal* part = new qocPartNormal();
    score->parts.append(part);
    part->partIndex = 1;
    setBars(1);
    quarters(part, 6);
    layoutRhythm();
  }
  void TearDown() override {
    builder.resetAll();
    qocPerfBuilder::setInstance(before);
    ::deleteOwnedItems(score->parts);
    closeScore();
  }
  // The time of the performance's end in frames at rate, from a build of
  // its own.
  double endFrame(double rate) {
    builder.build(score, false);
    builder.computeSampleTimes(rate);
    const qocPerfEvent* last = builder.timeline.get(builder.timeline.count() - 1);
    EXPECT_EQ(last->kind, kindEnd);
    return last->time;
  }

  qocSoundModeScope mode{2};
  qocPerfBuilder builder;
  qocPerfBuilder* before = nullptr;
  KnownWs ws;
};

struct Format {
  const char* name;
  int rate;
  int bits;
  int lead;
  int trail;
};

// Checks the file of an export in format f and answers its data bytes.
std::string checkFile(const std::string& file, const Format& f, double endFrame, const KnownWs& ws) {
  const int width = f.bits / 8 * 2;
  EXPECT_GE(file.size(), 44u);
  if (file.size() < 44) return "";
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le32(file, 16), 16u);
  EXPECT_EQ(le16(file, 20), 1u);
  EXPECT_EQ(le16(file, 22), 2u);
  EXPECT_EQ(le32(file, 24), (uint32_t)f.rate);
  EXPECT_EQ(le32(file, 28), (uint32_t)(f.rate * width));
  EXPECT_EQ(le16(file, 32), (unsigned)width);
  EXPECT_EQ(le16(file, 34), (unsigned)f.bits);
  EXPECT_EQ(file.substr(36, 4), "data");
  const uint32_t data = le32(file, 40);
  EXPECT_EQ(data, file.size() - 44);
  EXPECT_EQ(le32(file, 4), data + 36);

  // Without a rack the blocks are one second long; the block that passes
  // the end is the last of the performance, the trailing time follows.
  const int block = f.rate;
  const long long blocks = (long long)(endFrame / block) + 1;
  const long long frames = (long long)f.lead * f.rate + blocks * block + (long long)f.trail * f.rate;
  EXPECT_EQ((long long)data, frames * width) << f.name;
  EXPECT_EQ((long long)ws.calls.size(), blocks + f.trail) << f.name;
  for (size_t i = 0; i < ws.calls.size(); ++i) {
    EXPECT_EQ(ws.calls[i].position, (long long)i * block) << f.name << " block " << i;
    EXPECT_EQ(ws.calls[i].frames, block);
    EXPECT_EQ(ws.calls[i].typeCode, sampleTypeCode(2, f.bits));
  }
  std::string expected((size_t)f.lead * f.rate * width, f.bits == 8 ? '\x80' : '\0');
  const long long rendered = frames - (long long)f.lead * f.rate;
  for (long long p = 0; p < rendered; ++p)
    for (int j = 0; j < width; ++j) expected += (char)knownByte(p, j);
  EXPECT_TRUE(file.substr(44) == expected) << f.name << ": the data differs from the silence and the rendered blocks";
  return expected;
}

// Each format's file, its fields and bytes checked here and by sox on the
// host; the default settings' file among them.
TEST_F(WaveExport, FormatsLeadingSilenceAndSizes) {
  const Format formats[] = {
      {"default-s16", 44100, 16, 0, 5},
      {"u8-lead2", 22050, 8, 2, 1},
      {"s24-lead2", 48000, 24, 2, 0},
      {"s16-lead2-11k", 11025, 16, 2, 2},
  };
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const double end = endFrame(f.rate);
    qocWaveExportSettings settings;
    if (std::string(f.name) != "default-s16") {
      settings.sampleRate = f.rate;
      settings.bits = f.bits;
      settings.leadingSeconds = f.lead;
      settings.trailingSeconds = f.trail;
    }
    ws.calls.clear();
    const std::string base = waveOutFolder() + "\\export-" + f.name;
    qocWaveWriter writer(&ws);
    ASSERT_TRUE(writer.exportFile(qoStr((base + ".wav").c_str()), settings));
    const std::string data = checkFile(qoTestReadFile(base + ".wav"), f, end, ws);
    // The workstation renders in its own format again.
    EXPECT_EQ(ws.outFormat.rate, 44100.0);
    EXPECT_EQ(ws.outFormat.bits, 16);
    EXPECT_EQ(ws.outFormat.frames, 2048);
    qoTestWriteFile(base + ".raw", data);
    qoTestWriteFile(base + ".expect", "channels 2\nrate " + std::to_string(f.rate) + "\nbits " +
                                          std::to_string(f.bits) + "\nframes " +
                                          std::to_string(data.size() / (f.bits / 8 * 2)) + "\nfloat 0\n");
  }
}

// Interrupts through the progress window's close box once the given
// number of progress steps has shown, as the user's click would.
class InterruptedWriter : public qocWaveWriter {
public:
  InterruptedWriter(suWs* ws, int after) : qocWaveWriter(ws), after(after) {}
  bool showProgress(qoWinStatus& window) override {
    qocWaveWriter::showProgress(window);
    if (++shown == after) SendMessageA(window.hwnd, WM_CLOSE, 0, 0);
    return true;
  }
  int after;
  int shown = 0;
};

// Interrupted in the leading silence and in the performance: the file
// keeps what was written, its sizes right, and the export answers true.
TEST_F(WaveExport, AnInterruptionKeepsWhatWasWritten) {
  struct Case {
    const char* name;
    int lead;
    int after;
    long long seconds;  // of data written
    size_t renders;
  } cases[] = {{"in the silence", 3, 2, 2, 0}, {"in the performance", 1, 2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.calls.clear();
    qocWaveExportSettings settings;
    settings.leadingSeconds = c.lead;
    const std::string path = waveOutFolder() + "\\interrupted.wav";
    std::remove(path.c_str());
    InterruptedWriter writer(&ws, c.after);
    ASSERT_TRUE(writer.exportFile(qoStr(path.c_str()), settings));
    const std::string file = qoTestReadFile(path);
    ASSERT_EQ(file.size(), 44 + (size_t)(c.seconds * 176400));
    EXPECT_EQ(le32(file, 40), (uint32_t)(c.seconds * 176400));
    EXPECT_EQ(le32(file, 4), (uint32_t)(c.seconds * 176400 + 36));
    EXPECT_EQ(ws.calls.size(), c.renders);
    std::remove(path.c_str());
  }
}

BOOL WINAPI failingWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// Starts counting near the end of what the 32-bit size fields hold.
class NearTheLimitWriter : public qocWaveWriter {
public:
  using qocWaveWriter::qocWaveWriter;
  bool prepare(const qocWaveExportSettings& settings) override {
    if (!qocWaveWriter::prepare(settings)) return false;
    bytesWritten = riffFieldMax - riffSizeExtra - 3 * 176400;
    return true;
  }
};

// A write that fails, a file that would pass the 32-bit sizes and a target
// in a missing folder all answer false; an existing file stays byte for
// byte and nothing is left beside it.
TEST_F(WaveExport, FailuresKeepTheExistingFile) {
  const std::string folder = waveOutFolder() + "\\failing";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string target = folder + "\\old.wav";
  ASSERT_TRUE(qoTestWriteFile(target, "the old export"));
  qocWaveExportSettings settings;
  {
    qoFileSafeWriteApi api = fileSafeWriteSystemApi();
    api.writeFile = failingWrite;
    const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
    qocWaveWriter writer(&ws);
    EXPECT_FALSE(writer.exportFile(qoStr(target.c_str()), settings));
    fileSafeWriteInstallApi(before);
  }
  {
    NearTheLimitWriter writer(&ws);
    EXPECT_FALSE(writer.exportFile(qoStr(target.c_str()), settings));
  }
  {
    qocWaveWriter writer(&ws);
    EXPECT_FALSE(writer.exportFile(qoStr((folder + "\\missing\\x.wav").c_str()), settings));
  }
  EXPECT_EQ(qoTestReadFile(target), "the old export");
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"old.wav"}));
  // The workstation is back in its own format after a failure too.
  EXPECT_EQ(ws.outFormat.rate, 44100.0);
  EXPECT_EQ(ws.outFormat.frames, 2048);
  std::remove(target.c_str());
  RemoveDirectoryA(folder.c_str());
}

// A block the workstation fails to render ends the export as a failed
// write: false, the existing file kept and nothing after that block
// rendered, whether it fails in the performance or in the trailing time.
TEST_F(WaveExport, AFailedRenderStopsTheExportAndKeepsTheFile) {
  qocWaveExportSettings settings;
  settings.trailingSeconds = 2;
  const std::string target = waveOutFolder() + "\\render-fails.wav";
  ASSERT_TRUE(qoTestWriteFile(target, "the old export"));
  qocWaveWriter whole(&ws);
  ASSERT_TRUE(whole.exportFile(qoStr((waveOutFolder() + "\\render-whole.wav").c_str()), settings));
  std::remove((waveOutFolder() + "\\render-whole.wav").c_str());
  const int total = (int)ws.calls.size();
  ASSERT_GT(total, 2);
  const int lastOfPerformance = (int)(endFrame(44100.0) / ws.calls[0].frames);
  struct Case {
    const char* name;
    int failing;
  } cases[] = {{"the first block", 0}, {"in the performance", lastOfPerformance}, {"the last block", total - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.calls.clear();
    ws.failingCall = c.failing;
    qocWaveWriter writer(&ws);
    EXPECT_FALSE(writer.exportFile(qoStr(target.c_str()), settings));
    EXPECT_EQ(ws.calls.size(), (size_t)c.failing + 1);
    EXPECT_EQ(qoTestReadFile(target), "the old export");
  }
  ws.failingCall = -1;
  std::remove(target.c_str());
}

// The export renders on this thread: every block with flush-to-zero and
// denormals-are-zero, and the thread's word as it was once it is done.
TEST_F(WaveExport, EveryBlockRendersWithFlushToZeroAndTheWordComesBack) {
  ASSERT_FALSE(suFloatGuard::flushing());
  const unsigned before = suFloatGuard::controlWord();
  qocWaveExportSettings settings;
  settings.trailingSeconds = 1;
  const std::string path = waveOutFolder() + "\\flushing.wav";
  qocWaveWriter writer(&ws);
  ASSERT_TRUE(writer.exportFile(qoStr(path.c_str()), settings));
  std::remove(path.c_str());
  ASSERT_GT(ws.flushing.size(), 1u);
  for (size_t i = 0; i < ws.flushing.size(); ++i) EXPECT_TRUE(ws.flushing[i]) << "block " << i;
  EXPECT_EQ(before, suFloatGuard::controlWord());
}

// A block length of 0 would render nothing and never reach the end.
TEST_F(WaveExport, NoBlockFramesRefusesTheExport) {
  qocWaveExportSettings settings;
  settings.fallbackMs = 0;
  const std::string path = waveOutFolder() + "\\no-blocks.wav";
  std::remove(path.c_str());
  qocWaveWriter writer(&ws);
  EXPECT_FALSE(writer.exportFile(qoStr(path.c_str()), settings));
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(ws.calls.empty());
}

// Through the rack's own workstation, which renders silence without
// parts: 8-bit silence is 0x80 in every byte, the blocks are the
// workstation's own length, and its format is back afterwards.
TEST_F(WaveExport, TheRacksWorkstationRendersTheFile) {
  ASSERT_TRUE(suRack::createGlobal());
  suWs& rackWs = suRack::instance()->workstation;
  ASSERT_TRUE(rackWs.setOutputFormat(48000.0, 16, 1024));
  qocWaveExportSettings settings;
  settings.sampleRate = 22050;
  settings.bits = 8;
  settings.trailingSeconds = 1;
  const std::string path = waveOutFolder() + "\\rack-u8.wav";
  bool ok = false;
  {
    qocWaveWriter writer;
    ASSERT_EQ(writer.workstation, &rackWs);
    ok = writer.exportFile(qoStr(path.c_str()), settings);
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(settings.blockFrames, 1024);
  EXPECT_EQ(rackWs.outFormat.rate, 48000.0);
  EXPECT_EQ(rackWs.outFormat.bits, 16);
  EXPECT_EQ(rackWs.outFormat.frames, 1024);
  suRack::destroyGlobal();
  const std::string file = qoTestReadFile(path);
  ASSERT_GT(file.size(), 44u);
  EXPECT_EQ(le32(file, 24), 22050u);
  EXPECT_EQ(le16(file, 34), 8u);
  const size_t data = file.size() - 44;
  EXPECT_EQ(le32(file, 40), data);
  // Whole blocks of the performance, then one second of 2-byte frames.
  EXPECT_EQ((data - 44100) % 2048, 0u);
  EXPECT_EQ(file.substr(44).find_first_not_of('\x80'), std::string::npos);
  std::remove(path.c_str());
}

// ---- Settings files

std::string u32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (char)(v >> (8 * i));
  return s;
}

std::string magic() {
  return std::string("QOMV-SAVE-WAVE") + '\0';
}

// A version-1 file from its fields, byte by byte.
std::string fileV1(uint32_t rate, int bits, uint32_t lead, uint32_t trail, int accuracy) {
  std::string record = std::string(1, '\0') + u32(rate) + (char)bits + u32(lead) + u32(trail) + (char)accuracy;
  return magic() + '\x01' + u32((uint32_t)record.size()) + record;
}

std::string fileV0(double rate, int bits, uint32_t lead, uint32_t trail) {
  std::string r(8, '\0');
  memcpy(&r[0], &rate, 8);
  return magic() + '\0' + r + (char)bits + u32(lead) + u32(trail);
}

std::string settingsPath() {
  return waveOutFolder() + "\\settings.prs";
}

void expectDefaults(const qocWaveExportSettings& s) {
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.sampleRate, 44100);
  EXPECT_EQ(s.bits, 16);
  EXPECT_EQ(s.highAccuracy, 1);
  EXPECT_EQ(s.leadingSeconds, 0);
  EXPECT_EQ(s.trailingSeconds, 5);
  EXPECT_EQ(s.blockFrames, 44100);
}

TEST(WaveExportSettings, RoundTripAndTheWrittenBytes) {
  qocWaveExportSettings saved;
  saved.sampleRate = 96000;
  saved.bits = 24;
  saved.leadingSeconds = 3;
  saved.trailingSeconds = 9;
  saved.highAccuracy = 0;
  ASSERT_TRUE(saved.saveFile(qoStr(settingsPath().c_str())));
  EXPECT_EQ(qoTestReadFile(settingsPath()), fileV1(96000, 24, 3, 9, 0));
  qocWaveExportSettings loaded;
  ASSERT_TRUE(loaded.loadFile(qoStr(settingsPath().c_str())));
  EXPECT_EQ(loaded.sampleRate, 96000);
  EXPECT_EQ(loaded.bits, 24);
  EXPECT_EQ(loaded.leadingSeconds, 3);
  EXPECT_EQ(loaded.trailingSeconds, 9);
  EXPECT_EQ(loaded.highAccuracy, 0);
  // Recomputed for the rate read: one second without a workstation.
  EXPECT_EQ(loaded.blockFrames, 96000);
  std::remove(settingsPath().c_str());
}

// Version 0 stored the rate as a double and no accuracy; its block
// follows the rate read, as version 1's does.
TEST(WaveExportSettings, VersionZeroIsRecomputed) {
  ASSERT_TRUE(qoTestWriteFile(settingsPath(), fileV0(22050.0, 8, 4, 7)));
  qocWaveExportSettings loaded;
  ASSERT_TRUE(loaded.loadFile(qoStr(settingsPath().c_str())));
  EXPECT_EQ(loaded.sampleRate, 22050);
  EXPECT_EQ(loaded.bits, 8);
  EXPECT_EQ(loaded.leadingSeconds, 4);
  EXPECT_EQ(loaded.trailingSeconds, 7);
  EXPECT_EQ(loaded.highAccuracy, 1);
  EXPECT_EQ(loaded.blockFrames, 22050);
  std::remove(settingsPath().c_str());
}

// Every refused file leaves the defaults, whatever was set before.
TEST(WaveExportSettings, RefusedFilesGiveTheDefaults) {
  std::string wrongMagic = fileV1(48000, 8, 1, 1, 0);
  wrongMagic[5] = 'X';
  std::string version2 = fileV1(48000, 8, 1, 1, 0);
  version2[15] = 2;
  std::string longLength = fileV1(48000, 8, 1, 1, 0);
  longLength[16] = 16;  // one byte more than the record holds
  const std::string full = fileV1(48000, 8, 1, 1, 0);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"wrong magic", wrongMagic},
      {"version 2", version2},
      {"length past the file", longLength},
      {"record cut short", full.substr(0, full.size() - 1)},
      {"rate 0", fileV1(0, 16, 1, 1, 0)},
      {"rate the dialog lacks", fileV1(32000, 16, 1, 1, 0)},
      {"bits 0", fileV1(44100, 0, 1, 1, 0)},
      {"bits 32", fileV1(44100, 32, 1, 1, 0)},
      {"version 0 rate 0", fileV0(0.0, 16, 1, 1)},
      {"version 0 cut short", fileV0(48000.0, 16, 1, 1).substr(0, 30)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(qoTestWriteFile(settingsPath(), c.bytes));
    qocWaveExportSettings s;
    s.sampleRate = 96000;
    s.leadingSeconds = 8;
    EXPECT_FALSE(s.loadFile(qoStr(settingsPath().c_str())));
    expectDefaults(s);
  }
  std::remove(settingsPath().c_str());
  qocWaveExportSettings missing;
  EXPECT_FALSE(missing.loadFile(qoStr((waveOutFolder() + "\\no-such.prs").c_str())));
  expectDefaults(missing);
}

TEST(WaveExportSettings, CopyKeepsTheChannelsAndAFailedSaveTheOldFile) {
  qocWaveExportSettings from;
  from.channels = 1;
  from.sampleRate = 11025;
  from.bits = 8;
  from.leadingSeconds = 2;
  qocWaveExportSettings to;
  to.copyFrom(from);
  EXPECT_EQ(to.channels, 2);
  EXPECT_EQ(to.sampleRate, 11025);
  EXPECT_EQ(to.bits, 8);
  EXPECT_EQ(to.leadingSeconds, 2);
  EXPECT_EQ(to.blockFrames, 11025);

  ASSERT_TRUE(qoTestWriteFile(settingsPath(), "old"));
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.writeFile = failingWrite;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  EXPECT_FALSE(to.saveFile(qoStr(settingsPath().c_str())));
  fileSafeWriteInstallApi(before);
  EXPECT_EQ(qoTestReadFile(settingsPath()), "old");
  std::remove(settingsPath().c_str());
}

// With the rack's workstation the block is its block frames (high
// accuracy) or its output device's (4096 without a wave device), at most
// one second.
TEST(WaveExportSettings, BlockFramesFromTheRacksWorkstation) {
  ASSERT_TRUE(suRack::createGlobal());
  suWs& rackWs = suRack::instance()->workstation;
  struct Case {
    int wsFrames;
    int rate;
    int accuracy;
    int expected;
  } cases[] = {{512, 44100, 1, 512}, {512, 44100, 0, 4096}, {65536, 11025, 1, 11025}, {512, 11025, 0, 4096}};
  for (const Case& c : cases) {
    rackWs.setOutputFormat(44100.0, 16, c.wsFrames);
    qocWaveExportSettings s;
    s.sampleRate = c.rate;
    s.highAccuracy = (int8_t)c.accuracy;
    s.recompute();
    EXPECT_EQ(s.blockFrames, c.expected) << c.wsFrames << " " << c.rate << " " << c.accuracy;
  }
  suRack::destroyGlobal();
}

}  // namespace waveexport
