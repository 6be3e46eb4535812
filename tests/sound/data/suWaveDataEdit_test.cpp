#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../audio/suGuiwDialogTestUtil.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWin.h"
#include "suAudioFileRef.h"
#include "suGuiwMarkerDialog.h"
#include "suGuiwTimeDialog.h"
#include "suWaveData.h"
#include "waveBufferFiles.h"
#include "waveLevels.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"
#include "waveWinFormat.h"

namespace {

std::string textOf(const qoStr& s) { return s.text() ? s.text() : ""; }

// ---- Waves with recognisable frames and marks ----

// 16-bit mono frames whose values all differ: frame i holds i x 7 - 3500.
int16_t rampValue(int i) { return static_cast<int16_t>(i * 7 - 3500); }

void makeRamp(suWaveData& wave, int32_t frames, double rate = 44100.0) {
  waveOpContext ctx;
  ASSERT_TRUE(wave.setFormatAndResize(ctx, frames, rate, 2));
  for (int i = 0; i < frames; ++i) {
    const int16_t v = rampValue(i);
    std::memcpy(wave.data + 2 * i, &v, 2);
  }
}

// The selected range read against the wave's frames (no view attached).
bool selectedRange(const suWaveData& wave, int& start, int& count) {
  return wave.selection.hasSelection &&
         wave.selection.rangeBetween(&start, &count, wave.frameCount, 1, 2);
}

int16_t frameAt16(const waveBuffer& wave, int i) {
  int16_t v = 0;
  std::memcpy(&v, wave.data + 2 * i, 2);
  return v;
}

// A mark or entry that counts its own end, so a test sees exactly when the
// context lets go of what an edit removed.
struct CountedMark : waveSample {
  explicit CountedMark(int* gone) : gone(gone) {}
  ~CountedMark() override { ++*gone; }
  int* gone;
};
struct CountedSet : waveSampleSet {
  explicit CountedSet(int* gone) : gone(gone) {}
  ~CountedSet() override { ++*gone; }
  int* gone;
};

// A wave of 1000 frames with a region R 100..199 (inner point 150), a
// region E 300..399 exactly the range the range edits use, a point marker
// P at 600, a point marker Q at 350 inside that range (the current mark)
// and a sample-set entry S at 700 (the current entry).
struct MarkedWave {
  suWaveData wave;
  waveSample* r = nullptr;
  waveSample* e = nullptr;
  waveSample* p = nullptr;
  CountedMark* q = nullptr;
  CountedSet* s = nullptr;
  int marksGone = 0;
  int setsGone = 0;

  MarkedWave() {
    makeRamp(wave, 1000);
    r = region("R", 100, 199, 150);
    e = region("E", 300, 399, 350);
    p = point("P", 600);
    q = new CountedMark(&marksGone);
    q->name = "Q";
    q->startFrame = q->loopStart = 350;
    wave.marks.append(q);
    s = new CountedSet(&setsGone);
    s->name = "S";
    s->position = 700;
    wave.sets.append(s);
    wave.sortMarks();
    wave.setCurrentMark(q, false);
    wave.setCurrentSet(s, false);
  }
  waveSample* region(const char* name, int32_t start, int32_t end, int32_t inner) {
    waveSample* m = wave.marks.createRange(start, end - start + 1);
    m->name = name;
    m->loopStart = inner;
    return m;
  }
  waveSample* point(const char* name, int32_t at) {
    waveSample* m = wave.marks.createAt(at);
    m->name = name;
    m->loopStart = at;
    return m;
  }
  // "R 100-199" for a region, "P 600" for a point marker, "-" when the
  // wave no longer holds it.
  std::string where(const waveSample* m) const {
    if (wave.marks.indexOf(m) < 0) return "-";
    std::string out = textOf(m->name) + " " + std::to_string(m->startFrame);
    if (m->hasEnd) out += "-" + std::to_string(m->endFrame);
    return out;
  }
  std::string marksInOrder() const {
    std::string out;
    for (int i = 0; i < wave.marks.count(); ++i) {
      if (i) out += ", ";
      out += where(wave.marks.at(i));
    }
    return out;
  }
  int setPosition() const { return wave.sets.indexOf(s) < 0 ? -1 : s->position; }
};

// ---- Files written for the tests ----

std::string tempPath(const std::string& name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "suWaveDataEdit_" + std::to_string(GetCurrentProcessId()) + "_" +
         name;
}

std::string le(uint32_t v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A 16-bit stereo WAVE file put together byte by byte: frame i has left
// 1000 + 100 i and right -(200 + 10 i), so its mono mean is (800 + 90 i)
// and the two channels can never be mistaken for each other.
struct StereoFile {
  StereoFile(const std::string& name, int frames, uint32_t rate) : frames(frames) {
    path = tempPath(name);
    std::string samples;
    for (int i = 0; i < frames; ++i) {
      samples += le(static_cast<uint16_t>(leftOf(i)), 2);
      samples += le(static_cast<uint16_t>(rightOf(i)), 2);
    }
    std::string fmt = le(1, 2) + le(2, 2) + le(rate, 4) + le(rate * 4, 4) + le(4, 2) + le(16, 2);
    std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" +
                       le(static_cast<uint32_t>(samples.size()), 4) + samples;
    std::string file = "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
      std::fwrite(file.data(), 1, file.size(), f);
      std::fclose(f);
    }
  }
  ~StereoFile() { DeleteFileA(path.c_str()); }
  static int leftOf(int i) { return 1000 + 100 * i; }
  static int rightOf(int i) { return -(200 + 10 * i); }
  static double monoOf(int i) { return (leftOf(i) + rightOf(i)) / 2.0 / 32767.0; }
  std::string path;
  int frames;
};

double readDouble(const waveBuffer& wave, int i) {
  double v = 0.0;
  std::memcpy(&v, wave.data + 8 * i, 8);
  return v;
}

// ---- The seams: boxes and file dialogs ----

struct BoxCapture {
  BoxCapture() {
    texts().clear();
    before = qoMessageBoxInstall(&BoxCapture::show);
  }
  ~BoxCapture() { qoMessageBoxInstall(before); }
  static std::vector<std::string>& texts() {
    static std::vector<std::string> shown;
    return shown;
  }
  static int show(HWND__*, const char* text, const char*, unsigned) {
    texts().push_back(text);
    return IDOK;
  }
  qoMessageBoxFn before;
};

// Answers the open and save dialogs with a path (empty: the user cancels).
struct FileDialogAnswer {
  explicit FileDialogAnswer(const std::string& path) {
    chosen() = path;
    asked() = 0;
    api = qoFileAccessSystemApi();
    api.getOpenFileName = &FileDialogAnswer::answer;
    api.getSaveFileName = &FileDialogAnswer::answer;
    before = qoFileAccess::installApi(&api);
  }
  ~FileDialogAnswer() { qoFileAccess::installApi(before); }
  static std::string& chosen() {
    static std::string path;
    return path;
  }
  static int& asked() {
    static int n = 0;
    return n;
  }
  static BOOL WINAPI answer(OPENFILENAMEA* ofn) {
    ++asked();
    if (chosen().empty()) return FALSE;
    lstrcpynA(ofn->lpstrFile, chosen().c_str(), static_cast<int>(ofn->nMaxFile));
    ofn->nFilterIndex = 1;
    return TRUE;
  }
  qoFileAccessApi api;
  const qoFileAccessApi* before;
};

struct Owner {
  qoWin window;
  Owner() { window.instance = GetModuleHandleA(nullptr); }
};

typedef sudialog::DialogScript<suGuiwTimeDialog> TimeScript;
typedef sudialog::DialogScript<suGuiwMarkerDialog> MarkerScript;
typedef sudialog::DialogScript<waveWinFormat> FormatScript;

// A 40-frame 16-bit mono source whose frames all read 1234.
void makeSource(waveBuffer& source) {
  waveOpContext ctx;
  source.setFormat(44100.0, 2);
  source.resizeTo(ctx, 40);
  for (int i = 0; i < 40; ++i) {
    const int16_t v = 1234;
    std::memcpy(source.data + 2 * i, &v, 2);
  }
}

}  // namespace

// ---- Every edit keeps the marks in step ----

// One table over the marked wave: where each mark and the entry end up,
// what went into the context (and lives exactly as long as it does), the
// current mark and entry forgotten with what they point at, and the cursor
// or selection the edit leaves.
TEST(suWaveDataEdit, EditsKeepMarksInStep) {
  StereoFile file("insert40.wav", 40, 44100);
  waveBuffer source;
  makeSource(source);
  Owner owner;
  struct Case {
    const char* name;
    std::function<bool(MarkedWave&, waveOpContext&)> edit;
    int frames;
    const char* marks;  // in list order
    int setAt;          // -1: removed
    int marksRemoved;
    int cursor;  // -1: no cursor
    int selStart, selCount;  // selCount 0: no selection
  } cases[] = {
      {"insert file",
       [&](MarkedWave& m, waveOpContext& ctx) {
         suWaveData::FileReplace request;
         request.ctx = &ctx;
         request.path = file.path.c_str();
         request.position = 300;
         const bool ok = m.wave.replaceFromFile(request);
         EXPECT_EQ(40, request.count);
         return ok;
       },
       1040, "R 100-199, E 300-439, Q 390, P 640", 740, 0, 340, 0, 0},
      {"insert silence",
       [&](MarkedWave& m, waveOpContext& ctx) {
         TimeScript script({[](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.okButton); }});
         double seconds = 0.5;
         const bool ok = m.wave.insertSilenceDialog(ctx, &owner.window, seconds, 300, 0);
         EXPECT_EQ("空白時間の挿入", script.caption);
         EXPECT_EQ(0.5, seconds);
         return ok;
       },
       1000 + 22050, "R 100-199, E 300-22449, Q 22400, P 22650", 22750, 0, 300 + 22050, 0, 0},
      {"replace",
       [&](MarkedWave& m, waveOpContext& ctx) { return m.wave.replaceRange(ctx, source, 300, 100); },
       940, "R 100-199, E 300-340, P 540", 640, 1, -1, 300, 40},
      {"delete",
       [&](MarkedWave& m, waveOpContext& ctx) { return m.wave.deleteRange(ctx, 300, 100); },
       900, "R 100-199, E 300, P 500", 600, 1, 300, 0, 0},
      {"crop",
       [&](MarkedWave& m, waveOpContext& ctx) { return m.wave.cropTo(ctx, 300, 100); },
       100, "E 0-99, Q 50", -1, 2, -1, 0, 0},
      {"normalise",
       [&](MarkedWave& m, waveOpContext&) { return m.wave.normalizeRange(300, 100); },
       1000, "R 100-199, E 300-399, Q 350, P 600", 700, 0, -1, 0, 0},
      {"gain steps",
       [&](MarkedWave& m, waveOpContext&) { return m.wave.gainSteps(-10, 300, 100); },
       1000, "R 100-199, E 300-399, Q 350, P 600", 700, 0, -1, 0, 0},
      {"whole-wave replace",
       [&](MarkedWave& m, waveOpContext& ctx) { return m.wave.replaceRange(ctx, source, 0, 1000); },
       40, "", -1, 4, -1, 0, 0},
  };
  for (const Case& c : cases) {
    MarkedWave m;
    const bool qGoes = std::string(c.marks).find("Q") == std::string::npos;
    {
      waveOpContext ctx;
      ASSERT_TRUE(c.edit(m, ctx)) << c.name;
      EXPECT_EQ(c.frames, m.wave.frameCount) << c.name;
      EXPECT_EQ(c.marks, m.marksInOrder()) << c.name;
      EXPECT_EQ(c.setAt, m.setPosition()) << c.name;
      EXPECT_EQ(c.marksRemoved, ctx.removedSampleCount()) << c.name;
      EXPECT_EQ(c.setAt < 0 ? 1 : 0, ctx.removedSampleSetCount()) << c.name;
      // What went is still readable while the edit lasts.
      EXPECT_EQ(0, m.marksGone) << c.name;
      EXPECT_EQ(0, m.setsGone) << c.name;
      EXPECT_EQ("Q", textOf(m.q->name)) << c.name;
      EXPECT_EQ("S", textOf(m.s->name)) << c.name;
      // The current mark and entry survive exactly when their objects do
      // (crop forgets both whatever happens).
      const bool cropped = std::string(c.name) == "crop";
      EXPECT_EQ(qGoes || cropped ? nullptr : m.q, m.wave.currentMark) << c.name;
      EXPECT_EQ(c.setAt < 0 || cropped ? nullptr : m.s, m.wave.currentSet) << c.name;
      EXPECT_EQ(c.cursor >= 0, m.wave.selection.cursorShown) << c.name;
      if (c.cursor >= 0) {
        EXPECT_EQ(c.cursor, m.wave.selection.cursorPosition) << c.name;
      }
      int start = -1, count = 0;
      EXPECT_EQ(c.selCount > 0, selectedRange(m.wave, start, count)) << c.name;
      if (c.selCount > 0) {
        EXPECT_EQ(c.selStart, start) << c.name;
        EXPECT_EQ(c.selCount, count) << c.name;
      }
    }
    // The context's end is theirs.
    EXPECT_EQ(qGoes ? 1 : 0, m.marksGone) << c.name;
    EXPECT_EQ(c.setAt < 0 ? 1 : 0, m.setsGone) << c.name;
  }
}

// The frames each edit leaves around and in the range: the material goes
// in at the position, the tail follows it unchanged, and level edits touch
// only the range.
TEST(suWaveDataEdit, FramesOfTheEdits) {
  waveBuffer source;
  makeSource(source);
  {
    MarkedWave m;
    waveOpContext ctx;
    ASSERT_TRUE(m.wave.replaceRange(ctx, source, 300, 100));
    EXPECT_EQ(rampValue(299), frameAt16(m.wave, 299));
    EXPECT_EQ(1234, frameAt16(m.wave, 300));
    EXPECT_EQ(1234, frameAt16(m.wave, 339));
    EXPECT_EQ(rampValue(400), frameAt16(m.wave, 340));
    EXPECT_EQ(rampValue(999), frameAt16(m.wave, 939));
  }
  {
    MarkedWave m;
    waveOpContext ctx;
    ASSERT_TRUE(m.wave.deleteRange(ctx, 300, 100));
    EXPECT_EQ(rampValue(299), frameAt16(m.wave, 299));
    EXPECT_EQ(rampValue(400), frameAt16(m.wave, 300));
  }
  {
    MarkedWave m;
    waveOpContext ctx;
    ASSERT_TRUE(m.wave.cropTo(ctx, 300, 100));
    EXPECT_EQ(rampValue(300), frameAt16(m.wave, 0));
    EXPECT_EQ(rampValue(399), frameAt16(m.wave, 99));
  }
  {
    MarkedWave m;
    ASSERT_TRUE(m.wave.gainSteps(-10, 300, 100));
    EXPECT_NEAR(0.386, std::pow(1.1, -10), 0.001);
    for (int i : {300, 350, 399}) {
      EXPECT_NEAR(rampValue(i) * 0.38554, frameAt16(m.wave, i), 1.0) << i;
    }
    EXPECT_EQ(rampValue(299), frameAt16(m.wave, 299));
    EXPECT_EQ(rampValue(400), frameAt16(m.wave, 400));
    ASSERT_TRUE(m.wave.gainSteps(3, 300, 100));
    EXPECT_NEAR(rampValue(350) * 0.38554 * 1.331, frameAt16(m.wave, 350), 2.0);
  }
  {
    MarkedWave m;
    ASSERT_TRUE(m.wave.normalizeRange(300, 100));
    EXPECT_NEAR(1.0, wavePeak(m.wave, 300, 100), 1e-4);
    EXPECT_EQ(rampValue(299), frameAt16(m.wave, 299));
    EXPECT_EQ(rampValue(400), frameAt16(m.wave, 400));
    ASSERT_TRUE(m.wave.silenceRange(300, 100));
    EXPECT_EQ(0.0, wavePeak(m.wave, 300, 100));
    EXPECT_EQ(rampValue(400), frameAt16(m.wave, 400));
  }
}

// Refused edits change nothing: not the frames, not the marks.
TEST(suWaveDataEdit, RefusedEditsLeaveTheWave) {
  waveBuffer empty;
  waveBuffer source;
  makeSource(source);
  struct Case {
    const char* name;
    std::function<bool(suWaveData&, waveOpContext&)> edit;
  } cases[] = {
      {"replace with nothing", [&](suWaveData& w, waveOpContext& c) { return w.replaceRange(c, empty, 300, 100); }},
      {"replace before the wave", [&](suWaveData& w, waveOpContext& c) { return w.replaceRange(c, source, -1, 10); }},
      {"replace behind the wave", [&](suWaveData& w, waveOpContext& c) { return w.replaceRange(c, source, 1001, 10); }},
      {"delete nothing", [&](suWaveData& w, waveOpContext& c) { return w.deleteRange(c, 300, 0); }},
      {"delete behind the wave", [&](suWaveData& w, waveOpContext& c) { return w.deleteRange(c, 1000, 5); }},
      {"crop to the whole wave", [&](suWaveData& w, waveOpContext& c) { return w.cropTo(c, 0, 1000); }},
      {"crop to nothing", [&](suWaveData& w, waveOpContext& c) { return w.cropTo(c, 300, 0); }},
      {"crop behind the wave", [&](suWaveData& w, waveOpContext& c) { return w.cropTo(c, 1000, 10); }},
      {"insert a negative time", [&](suWaveData& w, waveOpContext& c) { int32_t n = 7; bool ok = w.insertSilence(c, 300, -0.5, n); EXPECT_EQ(0, n); return ok; }},
      {"insert a time that is no number", [&](suWaveData& w, waveOpContext& c) { int32_t n = 7; return w.insertSilence(c, 300, std::nan(""), n); }},
  };
  for (const Case& c : cases) {
    MarkedWave m;
    waveOpContext ctx;
    EXPECT_FALSE(c.edit(m.wave, ctx)) << c.name;
    EXPECT_EQ(1000, m.wave.frameCount) << c.name;
    EXPECT_EQ("R 100-199, E 300-399, Q 350, P 600", m.marksInOrder()) << c.name;
    EXPECT_EQ(0, ctx.removedSampleCount()) << c.name;
    EXPECT_EQ(m.q, m.wave.currentMark) << c.name;
    EXPECT_EQ(rampValue(350), frameAt16(m.wave, 350)) << c.name;
  }
}

// A marker on the first frame behind the kept part survives the deletion
// rule; after the crop it would stand past the last frame, so it goes too.
TEST(suWaveDataEdit, CropLeavesNoMarkPastTheEnd) {
  MarkedWave m;
  waveSample* t = m.point("T", 400);
  m.wave.sortMarks();
  waveOpContext ctx;
  ASSERT_TRUE(m.wave.cropTo(ctx, 300, 100));
  EXPECT_EQ("E 0-99, Q 50", m.marksInOrder());
  EXPECT_EQ(3, ctx.removedSampleCount());
  EXPECT_EQ("T", textOf(t->name));
}

// Every mark keeps its own copy of its samples: after an edit of the
// frames each looped mark's block holds its own region as it now is.
TEST(suWaveDataEdit, RefreshGivesEachMarkItsOwnSamples) {
  MarkedWave m;
  m.r->looped = 1;
  m.e->looped = 1;
  ASSERT_TRUE(m.wave.refreshMarks());
  ASSERT_TRUE(m.wave.gainSteps(5, 0, 1000));
  const waveSample* marks[] = {m.r, m.e};
  for (const waveSample* mark : marks) {
    ASSERT_GT(mark->loopBlock.frameCount, 0) << textOf(mark->name);
    EXPECT_EQ(mark->endFrame - mark->startFrame + 1, mark->loopBlock.frameCount);
    for (int i : {0, 49, 99}) {
      EXPECT_EQ(frameAt16(m.wave, mark->startFrame + i), frameAt16(mark->loopBlock, i))
          << textOf(mark->name) << " " << i;
    }
  }
  EXPECT_NE(m.r->loopBlock.data, m.e->loopBlock.data);
  EXPECT_NE(m.r->loopBlock.data, m.wave.data);
  // The blocks follow a later edit too, and shrink with their regions.
  waveOpContext ctx;
  ASSERT_TRUE(m.wave.deleteRange(ctx, 120, 30));
  EXPECT_EQ(70, m.r->loopBlock.frameCount);
  EXPECT_EQ(frameAt16(m.wave, 120), frameAt16(m.r->loopBlock, 20));
}

// ---- Silence ----

TEST(suWaveDataEdit, InsertSilenceSizes) {
  struct Case {
    double rate;
    double seconds;
    int frames;
  } cases[] = {{44100.0, 0.5, 22050}, {22050.0, 0.1, 2205}, {44100.0, 1.0 / 44100.0 * 0.49, 0},
               {44100.0, 1.0 / 44100.0 * 0.5, 1}, {48000.0, 0.0, 0}};
  for (const Case& c : cases) {
    suWaveData wave;
    makeRamp(wave, 100, c.rate);
    waveOpContext ctx;
    int32_t count = -1;
    EXPECT_TRUE(wave.insertSilence(ctx, 50, c.seconds, count)) << c.seconds;
    EXPECT_EQ(c.frames, count) << c.seconds;
    EXPECT_EQ(100 + c.frames, wave.frameCount) << c.seconds;
    if (c.frames > 0) {
      EXPECT_EQ(0, frameAt16(wave, 50));
    }
    EXPECT_EQ(rampValue(50), frameAt16(wave, 50 + c.frames)) << c.seconds;
  }
}

// The time dialog's value decides: a negative entry inserts nothing and
// answers false (over a range and over the whole wave, whose frames would
// otherwise be freed); a positive one over the whole wave makes that much
// silence and lets every mark go; Cancel changes nothing.
TEST(suWaveDataEdit, InsertSilenceDialogEntries) {
  Owner owner;
  struct Case {
    const char* keys;  // null: Cancel
    int position, length;
    bool answer;
    int frames;
    const char* marks;
    double seconds;
  } cases[] = {
      {"-500", 300, 0, false, 1000, "R 100-199, E 300-399, Q 350, P 600", 2.0},
      {"-500", 0, 1000, false, 1000, "R 100-199, E 300-399, Q 350, P 600", 2.0},
      {"-0.01", 300, 100, false, 1000, "R 100-199, E 300-399, Q 350, P 600", 2.0},
      {nullptr, 300, 100, false, 1000, "R 100-199, E 300-399, Q 350, P 600", 2.0},
      {"250", 0, 1000, true, 11025, "", 0.25},
      {"10", 300, 100, true, 1000 - 100 + 441, "R 100-199, E 300-741, P 941", 0.01},
  };
  for (const Case& c : cases) {
    MarkedWave m;
    double seconds = 2.0;
    std::string shown;
    std::vector<TimeScript::Step> steps;
    steps.push_back([&](suGuiwTimeDialog& d) {
      shown = sudialog::textOf(d.timeField.text());
      sudialog::clickOn(d, c.keys ? static_cast<const qoCtrl&>(d.timeField) : d.cancelButton);
    });
    if (c.keys) {
      steps.push_back([&](suGuiwTimeDialog& d) { sudialog::typeIntoEditor(d, c.keys); });
      steps.push_back([](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.okButton); });
    }
    TimeScript script(steps);
    waveOpContext ctx;
    const char* name = c.keys ? c.keys : "cancel";
    EXPECT_EQ(c.answer, m.wave.insertSilenceDialog(ctx, &owner.window, seconds, c.position, c.length)) << name;
    EXPECT_FALSE(script.overran) << name;
    EXPECT_EQ("2000.00", shown) << name;
    EXPECT_EQ(c.frames, m.wave.frameCount) << name;
    EXPECT_EQ(c.marks, m.marksInOrder()) << name;
    EXPECT_DOUBLE_EQ(c.seconds, seconds) << name;
    if (std::string(c.marks).empty()) {
      EXPECT_EQ(nullptr, m.wave.currentMark);
      EXPECT_EQ(nullptr, m.wave.currentSet);
      EXPECT_EQ(0, frameAt16(m.wave, 11024));
    }
  }
  // Without a window to own it no dialog opens.
  MarkedWave m;
  waveOpContext ctx;
  double seconds = 1.0;
  EXPECT_FALSE(m.wave.insertSilenceDialog(ctx, nullptr, seconds, 0, 0));
}

TEST(suWaveDataEdit, MakeSilenceReachesOneSecondPastTheFurthestMark) {
  struct Case {
    int markAt;  // -1: none
    int cursor;  // 0: none
    int frames;
  } cases[] = {{-1, 0, 44100}, {5000, 0, 49100}, {100, 8000, 52100}};
  for (const Case& c : cases) {
    suWaveData wave;
    wave.setFormat(44100.0, 2);
    if (c.markAt >= 0) wave.marks.createAt(c.markAt);
    if (c.cursor > 0) wave.selection.setCursor(c.cursor);
    waveOpContext ctx;
    ASSERT_TRUE(wave.makeSilence(ctx)) << c.frames;
    EXPECT_EQ(c.frames, wave.frameCount);
    EXPECT_EQ(5, wave.zoom);
    EXPECT_EQ(0, wave.viewStart);
    EXPECT_EQ(c.frames, wave.viewWidth);
    EXPECT_EQ(0, frameAt16(wave, c.frames - 1));
    EXPECT_EQ(0.0, wavePeak(wave, 0, wave.frameCount));
  }
  // A wave that never had a format becomes 16-bit mono.
  suWaveData fresh;
  waveOpContext ctx;
  ASSERT_TRUE(fresh.makeSilence(ctx));
  EXPECT_EQ(2, fresh.typeCode);
  EXPECT_EQ(44100, fresh.frameCount);
}

// ---- Files ----

// A 16-bit stereo file read into a wave held at 64-bit mono: the channels'
// mean, at the wave's rate; a wave not held to its format takes the file's.
TEST(suWaveDataEdit, LoadAndInsertConvertToAFixedFormat) {
  StereoFile same("same.wav", 20, 44100);
  StereoFile half("half.wav", 20, 22050);
  struct Case {
    const StereoFile& file;
    int frames;
  } cases[] = {{same, 20}, {half, 40}};
  for (const Case& c : cases) {
    Owner owner;
    suWaveData wave;
    waveOpContext ctx;
    wave.setFormat(44100.0, 5);
    wave.fixedFormat = 1;
    ASSERT_TRUE(wave.loadFile(ctx, &owner.window, c.file.path.c_str(), false)) << c.frames;
    EXPECT_EQ(5, wave.typeCode);
    EXPECT_EQ(44100.0, wave.sampleRate);
    EXPECT_EQ(c.frames, wave.frameCount);
    if (c.frames == 20) {
      for (int i : {0, 7, 19}) EXPECT_NEAR(StereoFile::monoOf(i), readDouble(wave, i), 1e-9) << i;
    }
    // Ten frames of silence, then the file put in between them.
    ASSERT_TRUE(wave.resizeSeconds(ctx, 10.0 / 44100.0));
    int32_t count = 0;
    ASSERT_TRUE(wave.insertFile(ctx, &owner.window, c.file.path.c_str(), 4, false, count));
    EXPECT_EQ(c.frames, count);
    EXPECT_EQ(10 + c.frames, wave.frameCount);
    EXPECT_EQ(0.0, readDouble(wave, 3));
    EXPECT_EQ(0.0, readDouble(wave, 4 + c.frames));
    if (c.frames == 20) {
      EXPECT_NEAR(StereoFile::monoOf(0), readDouble(wave, 4), 1e-9);
    }
  }
  // Not held: the file's own rate and layout.
  suWaveData loose;
  waveOpContext ctx;
  makeRamp(loose, 10);
  ASSERT_TRUE(loose.loadFile(ctx, nullptr, half.path.c_str(), true));
  EXPECT_EQ(7, loose.typeCode);
  EXPECT_EQ(22050.0, loose.sampleRate);
  EXPECT_EQ(20, loose.frameCount);
  EXPECT_NEAR(1.0, wavePeak(loose, 0, 20), 1e-4);  // normalised
}

// A file that does not read shows the read-error box with the reader's
// code and the path, answers false and leaves the wave (and its marks) as
// it was: a replaced range is not taken out before its replacement is in.
TEST(suWaveDataEdit, MissingFileShowsTheReadErrorAndKeepsTheWave) {
  const std::string path = tempPath("missing.wav");
  waveBuffer probe;
  const int code = waveLoadFile(path.c_str(), probe);
  ASSERT_NE(0, code);
  char expected[1024];
  std::snprintf(expected, sizeof expected, "ファイルの読み込みに失敗しました。(ERR:%d)\n\n%s", code,
                path.c_str());
  Owner owner;
  struct Case {
    const char* name;
    std::function<bool(MarkedWave&, waveOpContext&)> edit;
  } cases[] = {
      {"load", [&](MarkedWave& m, waveOpContext& c) { return m.wave.loadFile(c, &owner.window, path.c_str(), false); }},
      {"insert", [&](MarkedWave& m, waveOpContext& c) { int32_t n = 5; bool ok = m.wave.insertFile(c, &owner.window, path.c_str(), 10, false, n); EXPECT_EQ(0, n); return ok; }},
      {"replace range",
       [&](MarkedWave& m, waveOpContext& c) {
         suWaveData::FileReplace r;
         r.ctx = &c;
         r.owner = &owner.window;
         r.path = path.c_str();
         r.position = 300;
         r.length = 100;
         return m.wave.replaceFromFile(r);
       }},
      {"replace whole",
       [&](MarkedWave& m, waveOpContext& c) {
         suWaveData::FileReplace r;
         r.ctx = &c;
         r.path = path.c_str();
         r.length = 1000;
         return m.wave.replaceFromFile(r);
       }},
  };
  for (const Case& c : cases) {
    BoxCapture boxes;
    MarkedWave m;
    waveOpContext ctx;
    EXPECT_FALSE(c.edit(m, ctx)) << c.name;
    ASSERT_EQ(1u, BoxCapture::texts().size()) << c.name;
    EXPECT_EQ(expected, BoxCapture::texts()[0]) << c.name;
    EXPECT_EQ(1000, m.wave.frameCount) << c.name;
    EXPECT_EQ(rampValue(350), frameAt16(m.wave, 350)) << c.name;
    EXPECT_EQ("R 100-199, E 300-399, Q 350, P 600", m.marksInOrder()) << c.name;
    EXPECT_EQ(0, ctx.removedSampleCount()) << c.name;
  }
}

// Replacing from a file chosen in the open dialog: a range takes the file
// and the wave remembers its path; the whole wave lets every mark go;
// Cancel changes nothing.
TEST(suWaveDataEdit, ReplaceFromTheChosenFile) {
  StereoFile file("replace.wav", 25, 44100);
  Owner owner;
  struct Case {
    const char* chosen;  // "": cancel
    int position, length;
    bool answer;
    int frames;
    const char* marks;
  } cases[] = {
      {"file", 300, 100, true, 925, "R 100-199, E 300-325, P 525"},
      {"file", 0, 1000, true, 25, ""},
      {"", 300, 100, false, 1000, "R 100-199, E 300-399, Q 350, P 600"},
  };
  for (const Case& c : cases) {
    FileDialogAnswer answer(*c.chosen ? file.path : "");
    MarkedWave m;
    waveOpContext ctx;
    suAudioFileRef dialog;
    EXPECT_EQ(c.answer, m.wave.replaceFromFileDialog(ctx, dialog, &owner.window, c.position,
                                                      c.length, false));
    EXPECT_EQ(1, FileDialogAnswer::asked());
    EXPECT_EQ(c.frames, m.wave.frameCount);
    EXPECT_EQ(c.marks, m.marksInOrder());
    if (c.answer && c.length < 1000) {
      EXPECT_EQ(file.path, textOf(m.wave.fileRef.path));
      EXPECT_EQ((StereoFile::leftOf(0) + StereoFile::rightOf(0)) / 2, frameAt16(m.wave, 300));
      EXPECT_EQ(rampValue(400), frameAt16(m.wave, 325));
      int start = 0, count = 0;
      ASSERT_TRUE(selectedRange(m.wave, start, count));
      EXPECT_EQ(300, start);
      EXPECT_EQ(25, count);
    }
  }
}

// A range saved through the save dialog is a WAVE file of the wave's own
// layout holding exactly those frames; the host's sox reads it too (the
// .expect and .raw files beside it, tools/wave-check.py).
TEST(suWaveDataEdit, SaveRangeWritesThoseFrames) {
  const char* env = std::getenv("QO_WAVE_DATA_OUT");
  const std::string folder = env && *env ? std::string(env) + "\\" : tempPath("");
  struct Case {
    const char* name;
    double rate;
    int code, channels, bits;
    int position, length;
  } cases[] = {
      {"range-s16-stereo", 22050.0, 7, 2, 16, 40, 300},
      {"range-u8-mono", 11025.0, 1, 1, 8, 0, 77},
      {"range-s24-mono-tail", 48000.0, 3, 1, 24, 900, 100},
  };
  Owner owner;
  for (const Case& c : cases) {
    suWaveData wave;
    waveOpContext ctx;
    ASSERT_TRUE(wave.setFormatAndResize(ctx, 1000, c.rate, c.code));
    for (int i = 0; i < wave.byteSize; ++i) wave.data[i] = static_cast<uint8_t>((i * 37 + 11) & 0xFF);
    const std::string path = folder + c.name + ".wav";
    DeleteFileA(path.c_str());
    FileDialogAnswer answer(path);
    suAudioFileRef dialog;
    ASSERT_TRUE(wave.saveRangeDialog(dialog, &owner.window, c.position, c.length)) << c.name;
    waveBuffer back;
    ASSERT_EQ(0, waveLoadFile(path.c_str(), back)) << c.name;
    EXPECT_EQ(c.length, back.frameCount) << c.name;
    EXPECT_EQ(c.code, back.typeCode) << c.name;
    EXPECT_EQ(c.rate, back.sampleRate) << c.name;
    const std::string written(reinterpret_cast<const char*>(wave.data) + c.position * wave.bytesPerFrame,
                              c.length * wave.bytesPerFrame);
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(back.data), back.byteSize)) << c.name;
    FILE* f = std::fopen((folder + c.name + ".expect").c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "channels %d\nrate %d\nbits %d\nframes %d\nfloat 0\n", c.channels,
                 static_cast<int>(c.rate), c.bits, c.length);
    std::fclose(f);
    f = std::fopen((folder + c.name + ".raw").c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(written.data(), 1, written.size(), f);
    std::fclose(f);
    if (!env || !*env) {
      DeleteFileA(path.c_str());
      DeleteFileA((folder + c.name + ".expect").c_str());
      DeleteFileA((folder + c.name + ".raw").c_str());
    }
  }
  // Cancel writes nothing and answers false.
  suWaveData wave;
  makeRamp(wave, 10);
  const std::string path = tempPath("cancelled.wav");
  FileDialogAnswer cancel("");
  suAudioFileRef dialog;
  dialog.path = path.c_str();
  EXPECT_FALSE(wave.saveRangeDialog(dialog, &owner.window, 0, 10));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}

// ---- Marks added, removed and repaired ----

TEST(suWaveDataEdit, AddMarkHereFollowsCursorAndSelection) {
  struct Case {
    const char* name;
    std::function<void(suWaveData&)> prepare;
    bool answer;
    const char* added;  // the current mark afterwards
  } cases[] = {
      {"nothing shown", [](suWaveData&) {}, true, "M01 500"},
      {"selection", [](suWaveData& w) { w.selection.select(40, 20); }, true, "M01 40-59"},
      {"cursor", [](suWaveData& w) { w.selection.setCursor(77); }, true, "M01 77"},
  };
  for (const Case& c : cases) {
    suWaveData wave;
    makeRamp(wave, 1000);
    c.prepare(wave);
    EXPECT_EQ(c.answer, wave.addMarkHere(500, true)) << c.name;
    std::string current = "-";
    if (waveSample* m = wave.currentMark) {
      current = textOf(m->name) + " " + std::to_string(m->startFrame);
      if (m->hasEnd) current += "-" + std::to_string(m->endFrame);
    }
    EXPECT_EQ(c.added, current) << c.name;
  }
}

TEST(suWaveDataEdit, AddedMarksAreNamedSortedAndCurrent) {
  MarkedWave m;
  ASSERT_TRUE(m.wave.addMark(250, 10, true));
  ASSERT_TRUE(m.wave.addMark(50, 0, true));
  ASSERT_TRUE(m.wave.addMark(800, 0, false));
  EXPECT_EQ("M02 50, R 100-199, M01 250-259, E 300-399, Q 350, P 600,  800", m.marksInOrder());
  EXPECT_EQ(7, m.wave.currentMarkNumber());
  EXPECT_EQ(m.s, m.wave.currentSet);

  // Deleting: null and a stranger are refused; the current mark goes.
  waveSample stranger;
  EXPECT_FALSE(m.wave.deleteMark(nullptr));
  EXPECT_FALSE(m.wave.deleteMark(&stranger));
  m.wave.setCurrentMark(m.q, false);
  EXPECT_TRUE(m.wave.deleteMark(m.q));
  EXPECT_EQ(1, m.marksGone);
  EXPECT_EQ(nullptr, m.wave.currentMark);
  EXPECT_EQ("M02 50, R 100-199, M01 250-259, E 300-399, P 600,  800", m.marksInOrder());
}

// The bookkeeping the edits share, each on its own.
TEST(suWaveDataEdit, MarkBookkeeping) {
  {  // clamp: what lies wholly past the end goes, the rest is cut to it
    MarkedWave m;
    waveOpContext ctx;
    m.wave.selection.select(500, 400);
    ASSERT_TRUE(m.wave.resizeTo(ctx, 600));
    ASSERT_TRUE(m.wave.clampMarks(ctx));
    EXPECT_EQ("R 100-199, E 300-399, Q 350", m.marksInOrder());
    EXPECT_EQ(-1, m.setPosition());
    EXPECT_EQ(nullptr, m.wave.currentSet);
    EXPECT_EQ(1, ctx.removedSampleCount());
    int start = 0, count = 0;
    ASSERT_TRUE(selectedRange(m.wave, start, count));
    EXPECT_LE(start + count, 600);
  }
  {  // sort: by start, entries by position
    suWaveData wave;
    makeRamp(wave, 100);
    wave.marks.createAt(70)->name = "a";
    wave.marks.createRange(10, 5)->name = "b";
    wave.marks.createAt(40)->name = "c";
    wave.sets.createAt(90);
    wave.sets.createAt(20);
    ASSERT_TRUE(wave.sortMarks());
    EXPECT_EQ("b", textOf(wave.marks.at(0)->name));
    EXPECT_EQ("c", textOf(wave.marks.at(1)->name));
    EXPECT_EQ("a", textOf(wave.marks.at(2)->name));
    EXPECT_EQ(20, wave.sets.at(0)->position);
    EXPECT_EQ(90, wave.sets.at(0)->nextPosition);
  }
  {  // tidy: an inner point outside its region goes to the middle
    MarkedWave m;
    m.r->loopStart = 20;
    ASSERT_TRUE(m.wave.tidyMarks());
    EXPECT_EQ(150, m.r->loopStart);
    EXPECT_EQ(350, m.e->loopStart);
  }
  {  // scale: cursor, marks and entries
    MarkedWave m;
    m.wave.selection.setCursor(90);
    ASSERT_TRUE(m.wave.scalePositions(0.5));
    EXPECT_EQ("R 50-99, E 150-199, Q 175, P 300", m.marksInOrder());
    EXPECT_EQ(350, m.setPosition());
    EXPECT_EQ(45, m.wave.selection.cursorPosition);
  }
}

// A rate that is no positive number gives no factor: nothing moves.
TEST(suWaveDataEdit, RescaleFromRate) {
  struct Case {
    double oldRate;
    bool answer;
    const char* marks;
  } cases[] = {
      {22050.0, true, "R 200-398, E 600-798, Q 700, P 1200"},
      {88200.0, true, "R 50-99, E 150-199, Q 175, P 300"},
      {44100.0, true, "R 100-199, E 300-399, Q 350, P 600"},
      {0.0, false, "R 100-199, E 300-399, Q 350, P 600"},
      {-44100.0, false, "R 100-199, E 300-399, Q 350, P 600"},
      {std::nan(""), false, "R 100-199, E 300-399, Q 350, P 600"},
      {HUGE_VAL, false, "R 100-199, E 300-399, Q 350, P 600"},
  };
  for (const Case& c : cases) {
    MarkedWave m;
    EXPECT_EQ(c.answer, m.wave.rescaleFromRate(c.oldRate)) << c.oldRate;
    EXPECT_EQ(c.marks, m.marksInOrder()) << c.oldRate;
  }
}

// ---- The live dialogs ----

// The mark dialog edits a copy: OK gives the mark the typed name, Cancel
// leaves it; a mark that is not the wave's is not offered.
TEST(suWaveDataEdit, EditMarkDialog) {
  Owner owner;
  struct Case {
    bool ok;
    const char* name;
  } cases[] = {{true, "Lead"}, {false, "R"}};
  for (const Case& c : cases) {
    MarkedWave m;
    std::string caption;
    MarkerScript script({
        [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.nameField); },
        [](suGuiwMarkerDialog& d) { sudialog::typeIntoEditor(d, "Lead"); },
        [&](suGuiwMarkerDialog& d) {
          EXPECT_EQ("Lead", textOf(d.marker.name));
          sudialog::clickOn(d, c.ok ? d.okButton : d.cancelButton);
        },
    });
    EXPECT_EQ(c.ok, m.wave.editMarkDialog(&owner.window, m.r));
    EXPECT_FALSE(script.overran);
    EXPECT_EQ("ﾏｰｶの設定", script.caption);
    EXPECT_EQ(c.name, textOf(m.r->name));
    EXPECT_EQ("-199", m.where(m.r).substr(m.where(m.r).size() - 4));
  }
  MarkedWave m;
  waveSample stranger;
  EXPECT_FALSE(m.wave.editMarkDialog(&owner.window, &stranger));
  EXPECT_FALSE(m.wave.editMarkDialog(nullptr, m.r));
}

// The format dialog opens on the wave's format; a new rate converts the
// frames and moves every mark with them; Cancel changes nothing.
TEST(suWaveDataEdit, FormatDialogConvertsAndRescales) {
  Owner owner;
  struct Case {
    int ratePosition;  // -1: cancel
    bool answer;
    double rate;
    int frames;
    const char* marks;
  } cases[] = {
      {1, true, 22050.0, 500, "R 50-99, E 150-199, Q 175, P 300"},
      {4, true, 96000.0, 2177, "R 217-433, E 653-868, Q 761, P 1306"},
      {2, true, 44100.0, 1000, "R 100-199, E 300-399, Q 350, P 600"},
      {-1, false, 44100.0, 1000, "R 100-199, E 300-399, Q 350, P 600"},
  };
  for (const Case& c : cases) {
    MarkedWave m;
    double shownRate = 0.0;
    int shownCode = 0;
    FormatScript script({[&](waveWinFormat& d) {
      shownRate = d.format.sampleRate;
      shownCode = d.format.typeCode;
      if (c.ratePosition >= 0) {
        d.rateChosen(c.ratePosition);
        sudialog::clickOn(d, d.okButton);
      } else {
        sudialog::clickOn(d, d.cancelButton);
      }
    }});
    waveOpContext ctx;
    EXPECT_EQ(c.answer, m.wave.formatDialog(ctx, &owner.window)) << c.rate;
    EXPECT_FALSE(script.overran);
    EXPECT_EQ("Audio ﾌｫｰﾏｯﾄの設定", script.caption);
    EXPECT_EQ(44100.0, shownRate);
    EXPECT_EQ(2, shownCode);
    EXPECT_EQ(c.rate, m.wave.sampleRate);
    EXPECT_EQ(2, m.wave.typeCode);
    EXPECT_EQ(c.frames, m.wave.frameCount) << c.rate;
    EXPECT_EQ(c.marks, m.marksInOrder()) << c.rate;
  }
}

// An outside file is brought in again at the wave's rate; the marks follow
// a change of rate. A file that no longer reads keeps the frames.
TEST(suWaveDataEdit, ReloadExternal) {
  StereoFile file("external.wav", 30, 22050);
  MarkedWave m;
  m.wave.fileRef.external = 1;
  m.wave.fileRef.path = file.path.c_str();
  m.wave.fileRef.normalize = false;
  waveOpContext ctx;
  ASSERT_TRUE(m.wave.reloadExternal(ctx));
  EXPECT_EQ(22050.0, m.wave.sampleRate);
  EXPECT_EQ(7, m.wave.typeCode);
  EXPECT_EQ(30, m.wave.frameCount);
  EXPECT_EQ("R 50-99, E 150-199, Q 175, P 300", m.marksInOrder());

  m.wave.fileRef.path = tempPath("gone.wav").c_str();
  EXPECT_FALSE(m.wave.reloadExternal(ctx));
  EXPECT_NE(0, m.wave.fileRef.number);
  EXPECT_EQ(30, m.wave.frameCount);
  EXPECT_EQ("R 50-99, E 150-199, Q 175, P 300", m.marksInOrder());
}
