// The WAVE export of the long generated score (qocLongScoreKit.h: 200
// pages of 12 bars in 8 parts) through the factory instruments of the
// staged install tree, as the main window's export renders it: the
// program's sound side started (qocMuiMain, whose rack owns the
// workstation), each part given a built-in setting that chooses the
// factory instrument of its program (one family each, loaded only when
// first used), the score in AUDIO mode with its settings bound as opening
// a document binds them, then the export's first step, the pending
// instruments read (timed: the load of the factory instruments the score
// uses), and the writer's export to a file with the default settings
// (44100 Hz, 16-bit stereo, 5 s after the end) in place of the dialog.
//
// Prints the audio seconds, the wall seconds and the ratio to real time,
// then runs suEngine_bench, built beside it, on the same machine right
// after and prints its ratio beside this one: both render on one thread,
// the engine benchmark its own generated 16-channel piece through
// instruments it bakes itself, this one the program's whole road (timeline,
// parts, workstation mix, aux effects, file). The file is read back
// afterwards, untimed, for its peak and the samples at full scale: a
// silent or short file fails the run; so does a part whose instrument does
// not load.
//
// Usage: qocWaveExport_bench [pages [engineSeconds]]: the first pages
// only (1..200; the figures are then also scaled to the 200 pages, and
// said to be), and the seconds of suEngine_bench's piece (0 leaves it
// out; by default its own three minutes).
//
// Runs under Wine from `make bench`; QO_STAGE_DIR names the staged program
// folder with the factory set.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchClock.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocItemFactory.h"
#include "qocLongScoreKit.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocWaveExportSettings.h"
#include "qocWaveWriter.h"
#include "suFactorySet.h"
#include "suInstFile.h"
#include "suRack.h"
#include "suWs.h"

// One program a part, each of another family: piano, organ, guitar,
// bass, strings, ensemble, brass, reed.
static const int kPrograms[kParts] = {1, 17, 25, 33, 41, 49, 57, 66};

// A box the program would show is printed and answered with its default:
// a benchmark never waits for a person.
static int printedBox(HWND__*, const char* text, const char*, unsigned style) {
  printf("box: %s\n", text);
  return (style & MB_YESNO) ? IDYES : IDOK;
}

// What reading the exported file back found.
struct FileCheck {
  int64_t frames = 0;
  double peak = 0;  // of full scale
  int64_t clipped = 0;
  bool read = false;
};

// The 16-bit stereo file the writer made: its data's frames, its peak and
// the samples at full scale.
static FileCheck checkFile(const std::string& path) {
  FileCheck check;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return check;
  unsigned char header[44];
  if (fread(header, 1, sizeof header, file) != sizeof header ||
      std::string((const char*)header + 36, 4) != "data") {
    fclose(file);
    return check;
  }
  const uint32_t bytes = header[40] | header[41] << 8 | header[42] << 16 | (uint32_t)header[43] << 24;
  std::vector<int16_t> block(1 << 18);
  int64_t left = bytes / 2;
  int most = 0;
  while (left > 0) {
    const size_t want = left < (int64_t)block.size() ? (size_t)left : block.size();
    const size_t got = fread(block.data(), 2, want, file);
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) {
      const int v = block[i] < 0 ? -block[i] : block[i];
      if (v > most) most = v;
      if (v >= 32767) ++check.clipped;
    }
    left -= (int64_t)got;
  }
  fclose(file);
  check.read = left == 0;
  check.frames = bytes / 4;
  check.peak = most / 32768.0;
  return check;
}

// suEngine_bench, from this program's folder, for the given seconds (its
// own length when negative): its output printed line by line behind "suEngine_bench: ", its ratio to
// real time answered (0 when it did not run or print one).
static double runEngineBench(int seconds) {
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string folder = self;
  folder = folder.substr(0, folder.find_last_of("\\/") + 1);
  std::string line = "\"" + folder + "suEngine_bench.exe\"";
  if (seconds >= 0) line += " " + std::to_string(seconds);
  printf("running: %s\n", line.c_str());
  fflush(stdout);
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return 0;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA start = {};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = writeEnd;
  start.hStdError = writeEnd;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  const BOOL started =
      CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
  CloseHandle(writeEnd);
  if (!started) {
    printf("suEngine_bench could not be started (%lu)\n", GetLastError());
    CloseHandle(readEnd);
    return 0;
  }
  std::string output;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  double ratio = 0;
  size_t from = 0;
  while (from < output.size()) {
    size_t end = output.find('\n', from);
    if (end == std::string::npos) end = output.size();
    std::string text = output.substr(from, end - from);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    printf("suEngine_bench: %s\n", text.c_str());
    // "audio 180 s, wall 33.1 s (best of 2): 5.4 x real time, ..."
    const size_t x = text.find(" x real time");
    if (text.compare(0, 6, "audio ") == 0 && x != std::string::npos) {
      const size_t colon = text.rfind(": ", x);
      if (colon != std::string::npos) ratio = atof(text.c_str() + colon + 2);
    }
    from = end + 1;
  }
  return ratio;
}

int main(int argc, char** argv) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) {
    printf("QO_STAGE_DIR is not set\n");
    return 1;
  }
  int pages = kSections;
  if (argc > 1) pages = std::max(1, std::min(kSections, atoi(argv[1])));
  int engineSeconds = -1;  // its own length
  if (argc > 2) engineSeconds = std::max(0, atoi(argv[2]));

  qoMessageBoxFn previousBox = qoMessageBoxInstall(printedBox);
  qoaSettings::createGlobal();
  // AUDIO mode, the one a machine without a MIDI device starts in: the
  // export then plays the parts' built-in settings as they stand.
  qoaSettings::instance()->clockMode = 2;
  qoaPath::createGlobal();
  qoaPath::instance()->installFolder = stage;
  qocItemFactory::createGlobal();
  qocScore::createGlobal();
  qocPerfBuilder::createGlobal();
  qocMuiMain::createGlobal();
  qocMuiMain* sound = qocMuiMain::instance();
  if (!sound->startUp((intptr_t)GetModuleHandleA(nullptr)) || !suRack::instance()) {
    printf("the sound side could not start\n");
    return 1;
  }
  suWs& ws = suRack::instance()->workstation;
  printf("factory set: %s\n", sound->factoryPresetFolder().text());

  qocScore* score = qocScore::instance();
  double start = benchNow();
  const int notes = buildLongScore(score, pages);
  if (notes < 0) return 1;
  const double built = benchNow() - start;
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPartSound* setting = score->builtinSettings.newSu();
    auto* builtin = dynamic_cast<qocPartSoundSu*>(setting);
    if (!builtin || !builtin->chooseFactoryInstrument(kPrograms[(p - 1) % kParts])) {
      printf("part %d has no built-in setting\n", p);
      return 1;
    }
    score->parts.get(p)->setSoundSettings(nullptr, builtin);
  }
  score->renumberSoundSettings();
  // As opening a document leaves it: the parts on the mode's settings,
  // every setting of the mode bound to the workstation.
  score->setSoundKind(2);
  score->bindSoundSettings();
  printf("score: %d of %d pages, %d parts, %d bars, %d notes (built in %.2f s)\n", pages, kSections, kParts,
         score->bars.count(), notes, built);

  // The export's first step: the factory instruments chosen, read now.
  const int openBefore = ws.openInstruments.count();
  start = benchNow();
  score->bindPendingInstruments();
  const double loadSeconds = benchNow() - start;
  const int loaded = ws.openInstruments.count() - openBefore;
  for (int p = 1; p < score->parts.count(); ++p) {
    auto* builtin = dynamic_cast<qocPartSoundSu*>(score->parts.get(p)->soundRef()->suSetting);
    suInstFile* instrument = builtin ? builtin->player.instrument() : nullptr;
    if (!instrument) {
      printf("part %d: the factory instrument of program %d did not load\n", p, kPrograms[(p - 1) % kParts]);
      return 1;
    }
    printf("part %d: program %d plays %s\n", p, kPrograms[(p - 1) % kParts], instrument->header.name.text());
  }
  printf("factory instruments: %d loaded in %.3f s (%.1f ms each)\n", loaded, loadSeconds,
         loaded ? loadSeconds * 1000.0 / loaded : 0.0);
  if (!score->hasBuiltinInstrumentPart()) {
    printf("no part has a built-in instrument\n");
    return 1;
  }

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string path = std::string(temp) + "qocWaveExport_bench.wav";
  DeleteFileA(path.c_str());
  qocWaveExportSettings settings;
  bool written = false;
  start = benchNow();
  {
    qocWaveWriter writer;
    written = writer.exportFile(qoStr(path.c_str()), settings);
  }
  const double wall = benchNow() - start;
  const FileCheck check = checkFile(path);
  DeleteFileA(path.c_str());
  if (!written || !check.read) {
    printf("the export failed\n");
    return 1;
  }
  const double audio = (double)check.frames / settings.sampleRate;
  printf("export: audio %.1f s (%.1f min, %d Hz, %d-bit stereo, block %d frames), wall %.2f s: %.2f x real "
         "time, %.4f of real time\n",
         audio, audio / 60.0, settings.sampleRate, settings.bits, settings.blockFrames, wall,
         wall > 0 ? audio / wall : 0.0, audio > 0 ? wall / audio : 0.0);
  if (pages < kSections) {
    // The performance grows with the pages; the time after the end does not.
    const double scale = (double)kSections / pages;
    const double whole = (audio - settings.trailingSeconds) * scale + settings.trailingSeconds;
    printf("export: rendered the first %d of %d pages; scaled to %d pages: audio about %.0f s, wall about "
           "%.0f s (%.1f min)\n",
           pages, kSections, kSections, whole, audio > 0 ? wall * whole / audio : 0.0,
           audio > 0 ? wall * whole / audio / 60.0 : 0.0);
  }
  printf("export: peak %.1f dBFS, %lld samples at full scale\n", 20.0 * log10(check.peak > 0 ? check.peak : 1e-9),
         (long long)check.clipped);
  // Clipping is reported, not judged here: eight parts at once may sum
  // past full scale.
  const bool heard = check.peak > 0.001;
  if (!heard) printf("FAILED: the export is silent\n");

  score->resetAll();
  qocMuiMain::destroyGlobal();
  qocPerfBuilder::destroyGlobal();
  qocScore::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qoaPath::destroyGlobal();
  qoaSettings::destroyGlobal();
  qoMessageBoxInstall(previousBox);
  if (!heard) return 1;

  if (engineSeconds != 0) {
    fflush(stdout);
    const double engine = runEngineBench(engineSeconds);
    printf("real-time ratio: the WAVE export %.2f x, suEngine_bench %.2f x (one thread each)\n",
           wall > 0 ? audio / wall : 0.0, engine);
  }
  return 0;
}
