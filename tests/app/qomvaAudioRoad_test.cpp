// A new user's road in the built-in (AUDIO) mode, through the program
// entry's own start-up over a copy of the staged tree and the real main
// window, rack, sound-side host and workstation with the factory
// instruments; only the devices are fakes (one wave output, no MIDI
// device). The first start picks AUDIO and offers the wave device, which
// the user takes; notes are entered with the pointer on the first staff and
// the note commands; Play sounds the notes on the device from the first
// note's frame and falls silent after the last release; then, in the order
// a user takes, the WAVE and MIDI exports run through their menu commands
// and dialogs, both in AUDIO mode, the WAVE file's first note at its frame
// although the device had just played. The WAVE file and what the device
// played go into music-out with what each must hold (the host's
// tools/music-check.py reads them), the MIDI file into smf-out
// (tools/smf-check.sh).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "../midi/midiFakeOut.h"
#include "../playback/qocOutFolders.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qomvaScreenPicture.h"
#include "qosStagedRun.h"
#include "qosTestEntry.h"
#include "qowMain.h"
#include "qowSaveSmf.h"
#include "qowSaveWave.h"
#include "suRack.h"

namespace audioroad {

const int kNoteCommand = 8008, kHalfCommand = 8014, kQuarterCommand = 8015, kEnterCommand = 8026;
const int kRowUpCommand = 8022, kRowDownCommand = 8023;
const int kPlayCommand = 5012, kSmfExportCommand = 5007, kWaveExportCommand = 5008, kExitCommand = 5019;

const int kRate = 44100;
// The default score is in 4/4 with a quarter at 120. A performance starts
// at the first bar that holds a note and ends half a bar after the last
// one: here, the notes' bar.
const double kQuarterSeconds = 0.5;
const double kPerformanceSeconds = 6 * kQuarterSeconds;

// One note as the user enters it and as it must sound.
struct RoadNote {
  int lengthCommand;
  int steps;  // rows up from the previous note (from the middle line for the first)
  int length;  // the note's length code (4: a quarter)
  int key;
  double start, quarters;  // in the bar, in quarters
};

// Into the second bar of the first staff (treble, C major; the middle line
// is B4): C5 and E5 as quarters, then A4 held for a half, long enough for
// its pitch to be measured.
const RoadNote kNotes[] = {
    {kQuarterCommand, 1, 4, 72, 0, 1},
    {kQuarterCommand, 2, 4, 76, 1, 1},
    {kHalfCommand, -4, 2, 69, 2, 2},
};
const int kNoteCount = (int)(sizeof kNotes / sizeof kNotes[0]);

// From the performance's start.
double noteOnSeconds(const RoadNote& note) { return note.start * kQuarterSeconds; }
double noteOffSeconds(const RoadNote& note) { return noteOnSeconds(note) + note.quarters * kQuarterSeconds; }

// What the scripted user met, in order ("dialog:<class>", "box:<text>"),
// and the files the save dialogs are given.
struct Script {
  std::vector<std::string> events;
  std::string wavePath, smfPath;
};
Script g_script;

int roadBox(HWND__*, const char* text, const char*, unsigned style) {
  g_script.events.push_back(std::string("box:") + text);
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}
int WINAPI roadApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return roadBox(owner, text, caption, style);
}

// The device the first start offers is taken; the WAVE export keeps a
// second after the end; the MIDI file is format 1. Anything else is
// cancelled.
int roadDialog(qoWinDialog* dialog) {
  const std::string name = dialog->className.text() ? dialog->className.text() : "";
  g_script.events.push_back("dialog:" + name);
  if (auto* wave = dynamic_cast<qowSaveWave*>(dialog)) {
    wave->setItemText(qowSaveWave::kAfterId, "1");
  } else if (name == "qowSaveSmf") {
    SendDlgItemMessageA(dialog->hwnd, qowSaveSmf::kFormatId, CB_SETCURSEL, 1, 0);
  } else if (name != "muiWinSelOutInfo") {
    return IDCANCEL;
  }
  PostMessageA(dialog->hwnd, WM_COMMAND, IDOK, 0);
  return 0;
}

BOOL WINAPI roadSave(OPENFILENAMEA* ofn) {
  const std::string filter = ofn->lpstrFilter ? ofn->lpstrFilter : "";
  const bool midi = filter.find("SMF") != std::string::npos;
  g_script.events.push_back(midi ? "save:smf" : "save:wave");
  lstrcpynA(ofn->lpstrFile, (midi ? g_script.smfPath : g_script.wavePath).c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stereo 16-bit frames as a PCM WAVE file.
bool writeWave(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put((char)(value >> (8 * i) & 0xFF));
  };
  const uint32_t data = (uint32_t)(samples.size() * 2);
  out.write("RIFF", 4);
  put(36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(kRate, 4);
  put(kRate * 4, 4);
  put(4, 2);
  put(16, 2);
  out.write("data", 4);
  put(data, 4);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
  return (bool)out;
}

// A released piano fades within a second.
const double kReleaseSeconds = 1.0;

// What the host's checker must find in a rendering of the notes that
// starts at the performance's start and lasts `seconds`: each onset, each
// note above -30 dBFS, the held A4 at 440 Hz and silence once the last
// release has faded.
std::string musicLines(double seconds) {
  std::string lines = "# the new user's notes at a quarter of 120, from the performance's start\n";
  char line[128];
  for (const RoadNote& note : kNotes) {
    const double on = noteOnSeconds(note), off = noteOffSeconds(note);
    snprintf(line, sizeof line, "onset %.3f\nlevel %.3f %.3f -30\n", on, on, off);
    lines += line;
    if (note.quarters >= 2) {
      snprintf(line, sizeof line, "pitch %.3f %.3f %.2f\n", on + 0.2, off - 0.05,
               440.0 * std::pow(2.0, (note.key - 69) / 12.0));
      lines += line;
    }
  }
  snprintf(line, sizeof line, "silent %.3f %.3f\n", noteOffSeconds(kNotes[kNoteCount - 1]) + kReleaseSeconds,
           seconds - 0.01);
  return lines + line;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return (bool)out;
}

class qomvaAudioRoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_script = Script();
    ASSERT_TRUE(run.begin(stageDir, "qomvaAudioRoad", roadBox, roadDialog));
    api = qoFileAccessSystemApi();
    api.getSaveFileName = roadSave;
    api.messageBox = roadApiBox;
    previousApi = qoFileAccess::installApi(&api);
    apiInstalled = true;
    // A pair left by an earlier run must not pass for this run's.
    music = musicOutFolder();
    smf = smfOutFolder();
    for (const char* name : {"app-audio-play", "app-audio-road"})
      for (const char* extension : {".wav", ".music"}) DeleteFileA((music + "\\" + name + extension).c_str());
    for (const char* extension : {".mid", ".expect"}) DeleteFileA((smf + "\\app-audio-road" + extension).c_str());
  }
  void TearDown() override {
    run.end(entry);
    if (apiInstalled) qoFileAccess::installApi(previousApi);
  }

  bool command(int number) {
    qowMain* window = qowMain::instance();
    return window && window->onCommand(MAKEWPARAM(number, 0), 0);
  }

  // Pumps until the condition holds; false after limitMs.
  bool waitFor(unsigned limitMs, const std::function<bool()>& done) {
    for (unsigned waited = 0; waited < limitMs; waited += 20) {
      if (done()) return true;
      qoaMain::instance()->waitPumping(20);
    }
    return done();
  }

  // The pointer on the score screen, as a user moves it there.
  void pointAt(HWND screen, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(screen, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }

  // The channel-left samples of the played buffers [from, to): the device
  // is stereo 16-bit.
  std::vector<int16_t> playedFrames(size_t from, size_t to) {
    std::vector<int16_t> stream;
    for (size_t p = from; p < to && p < wave.played.size(); ++p) {
      const std::vector<unsigned char>& bytes = wave.played[p];
      const size_t at = stream.size();
      stream.resize(at + bytes.size() / 2);
      std::memcpy(&stream[at], bytes.data(), bytes.size() / 2 * 2);
    }
    return stream;
  }

  midiFakeOut midi{0, 0};
  waveFakeDevice wave{1, 0};
  qosTestEntry entry;
  qosStagedRun run;
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  bool apiInstalled = false;
  std::string music, smf;
};

TEST_F(qomvaAudioRoadTest, NotesEnteredPlayOnTheWaveDeviceAndExportAsWaveAndMidi) {
  ASSERT_EQ(-1, entry.start()) << ::testing::PrintToString(g_script.events);
  qowMain* window = qowMain::instance();
  suRack* rack = suRack::instance();
  qocScore* score = qocScore::instance();
  ASSERT_TRUE(window && rack && score);

  // The first start: AUDIO with a wave output and no MIDI output, the
  // device offered taken and running.
  EXPECT_EQ(qoaSettings::instance()->clockMode, 2);
  EXPECT_NE(std::find(g_script.events.begin(), g_script.events.end(), "dialog:muiWinSelOutInfo"),
            g_script.events.end())
      << ::testing::PrintToString(g_script.events);
  ASSERT_TRUE(rack->audioOutRunning.load());
  g_script.events.clear();

  // The first staff as the screen shows it; the pointer on its middle line
  // in the second bar.
  HWND screen = window->screen.hwnd;
  std::vector<StaffLine> lines;
  std::vector<int> bars;
  ASSERT_TRUE(waitFor(20000, [&] {
    Picture shown = capture(screen);
    lines = distinctLines(staffLines(shown));
    if (lines.size() < 5) return false;
    bars = barLineColumns(shown, lines[0].y, lines[4].y, lines[0].left, lines[0].right);
    return bars.size() >= 3;
  })) << lines.size() << " staff lines, " << bars.size() << " bar lines";
  pointAt(screen, bars[1] + 6, lines[2].y);
  ASSERT_TRUE(command(kNoteCommand));
  for (const RoadNote& note : kNotes) {
    ASSERT_TRUE(command(note.lengthCommand));
    for (int i = 0; i < std::abs(note.steps); ++i) ASSERT_TRUE(command(note.steps > 0 ? kRowUpCommand : kRowDownCommand));
    ASSERT_TRUE(command(kEnterCommand));
  }
  // Where they landed: one bar of the first staff, at the lengths chosen
  // and the rows stepped (rows count down the staff).
  qocPart* part = score->parts.get(1);
  ASSERT_NE(part, nullptr);
  std::vector<qocItem*> entered;
  int notesBar = -1;
  for (int b = 0; b < part->barCount(); ++b) {
    qocPartBar* bar = part->bar(b);
    for (int i = 0; bar && i < bar->items.count(); ++i) {
      if (!bar->items.get(i)->isNoteOrRest()) continue;
      if (notesBar < 0) notesBar = b;
      EXPECT_EQ(b, notesBar);
      entered.push_back(bar->items.get(i));
    }
  }
  ASSERT_EQ((int)entered.size(), kNoteCount);
  for (int i = 0; i < kNoteCount; ++i) {
    EXPECT_EQ(entered[(size_t)i]->param(1), kNotes[i].length) << i;
    if (i > 0) {
      EXPECT_EQ(entered[(size_t)i]->startRow - entered[(size_t)i - 1]->startRow, -kNotes[i].steps) << i;
    }
  }

  // Play: the performance runs on the program's timer; the device plays
  // what the rack renders into its buffers. The ring queued before the run
  // started is played first; every block after it comes from the run.
  g_script.events.clear();
  qocPlayback* playback = qocPlayback::instance();
  const int frames = rack->audioOutput.format.framesPerBuffer;
  const int ring = rack->audioOutput.format.bufferCount;
  ASSERT_TRUE(command(kPlayCommand));
  ASSERT_TRUE(waitFor(20000, [&] { return playback->state() == stateRunning; })) << playback->state();
  const size_t first = wave.played.size() + (size_t)ring;
  const int blocks = (int)std::ceil((kPerformanceSeconds + 1.0) * kRate / frames);
  ASSERT_EQ(wave.play(ring + blocks), ring + blocks);
  // The end of the performance ends the run.
  EXPECT_TRUE(waitFor(20000, [&] { return playback->state() == stateIdle; })) << playback->state();
  const std::vector<int16_t> stream = playedFrames(first, first + (size_t)blocks);
  ASSERT_EQ(stream.size(), (size_t)blocks * frames * 2);

  // Silent up to the first note's frame, sounding from it through every
  // 10 ms while the notes are held, silent again soon after the release.
  const int firstOn = (int)std::lround(noteOnSeconds(kNotes[0]) * kRate);
  const int lastOff = (int)std::lround(noteOffSeconds(kNotes[kNoteCount - 1]) * kRate);
  const int total = (int)stream.size() / 2;
  int firstSound = -1, lastSound = -1;
  for (int f = 0; f < total; ++f) {
    if (stream[2 * (size_t)f] == 0 && stream[2 * (size_t)f + 1] == 0) continue;
    if (firstSound < 0) firstSound = f;
    lastSound = f;
  }
  EXPECT_GE(firstSound, firstOn);
  EXPECT_LE(firstSound, firstOn + kRate / 1000);
  const int window10ms = kRate / 100;
  for (int from = firstOn; from + window10ms <= lastOff; from += window10ms) {
    int peak = 0;
    for (int f = from; f < from + window10ms; ++f) peak = std::max(peak, std::abs((int)stream[2 * (size_t)f]));
    EXPECT_GT(peak, 300) << "silent at " << from / (double)kRate << " s";
  }
  EXPECT_GE(lastSound, lastOff);
  EXPECT_LT(lastSound, lastOff + (int)(kReleaseSeconds * kRate))
      << "still sounding at " << lastSound / (double)kRate << " s";
  EXPECT_TRUE(writeWave(music + "\\app-audio-play.wav", stream));
  EXPECT_TRUE(writeText(music + "\\app-audio-play.music",
                        "# what the fake wave device played, from the run's first block\n" +
                            musicLines(total / (double)kRate)));

  // The WAVE export right after the play, as a user goes on: the device
  // has just played (it runs on between them), so the export begins while
  // the workstation's output is not yet idle. Through its menu command,
  // its dialog (a second after the end) and the save dialog: the
  // performance and that second.
  g_script.events.clear();
  ASSERT_EQ(wave.play(ring), ring);
  g_script.wavePath = music + "\\app-audio-road.wav";
  ASSERT_TRUE(command(kWaveExportCommand));
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:qowSaveWave", "save:wave"}));
  const std::string waveBytes = fileBytes(g_script.wavePath);
  ASSERT_GT(waveBytes.size(), 44u) << "no WAVE file " << g_script.wavePath;
  const double exportSeconds = (waveBytes.size() - 44) / 4.0 / kRate;
  EXPECT_NEAR(exportSeconds, kPerformanceSeconds + 1.0, 0.1);
  // The file's first note sounds from its frame, within the first block
  // the export renders (the device's length): not a note later.
  {
    const int16_t* samples = reinterpret_cast<const int16_t*>(waveBytes.data() + 44);
    const int fileFrames = (int)((waveBytes.size() - 44) / 4);
    int exportFirst = -1;
    for (int f = 0; f < fileFrames && exportFirst < 0; ++f)
      if (samples[2 * (size_t)f] != 0 || samples[2 * (size_t)f + 1] != 0) exportFirst = f;
    EXPECT_GE(exportFirst, firstOn);
    EXPECT_LT(exportFirst, firstOn + frames) << "the first note sounds at " << exportFirst / (double)kRate << " s";
  }
  EXPECT_TRUE(writeText(music + "\\app-audio-road.music",
                        "# the WAVE export of the new user's score\n" + musicLines(exportSeconds)));
  // The device plays on after the export.
  EXPECT_TRUE(rack->audioOutRunning.load());

  // The MIDI file through its menu command, its dialog (format 1) and the
  // save dialog, in AUDIO mode as well: the notes from the parts' MIDI
  // settings, and the part's program before its first note.
  g_script.events.clear();
  g_script.smfPath = smf + "\\app-audio-road.mid";
  ASSERT_TRUE(command(kSmfExportCommand));
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:qowSaveSmf", "save:smf"}));
  EXPECT_EQ(fileBytes(g_script.smfPath).substr(0, 4), "MThd");
  EXPECT_EQ(qoaSettings::instance()->clockMode, 2) << "the export leaves the mode as it was";
  {
    qocPartSound* setting = part->soundRef()->midiSetting;
    ASSERT_NE(setting, nullptr);
    qocModuleInstRef* binding = setting->moduleInstRefAddress();
    ASSERT_NE(binding, nullptr);
    std::ofstream expect(smf + "\\app-audio-road.expect", std::ios::binary);
    expect << "format 1\nmintracks 2\n";
    for (const RoadNote& note : kNotes)
      expect << "note " << note.start << " " << note.quarters << " " << note.key << "\n";
    // A piano while the module has not answered a program.
    const int program = setting->programCode();
    expect << "program " << binding->channel << " " << (program >= 1 ? program - 1 : 0) << "\n";
  }

  g_script.events.clear();
  EXPECT_TRUE(command(kExitCommand));
  EXPECT_TRUE(qoaMain::instance()->quitFlag);
  EXPECT_EQ(0, entry.close());
  // Nothing was asked on the way but whether to save the score at the end.
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"box:新規 への変更を保存しますか？"}));
}

}  // namespace audioroad
