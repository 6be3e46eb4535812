// The sampler editor's sound list through the real editor window,
// workstation and documents: sounds created, loaded from WAVE files made
// here, duplicated and deleted (with the shared question, answered by the
// test), the span choices, the apply that comes back as 1516 once the
// source took the change, the sound shown in the waveform view and the
// performance curves the current sound offers.
#include "suGuiwEdSamp.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../../../base/core/qoTraceCapture.h"
#include "../../../base/ui/qoDialogScript.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "suGuiwPerfCtrl.h"
#include "suGuiwTrackGrid.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPresetStore.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suWs.h"
#include "waveCurve.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "suSamplerTestDocument.h"

namespace edsampsoundstest {

using namespace sucontrols;

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoStr waveFolder() override { return qoStr(folder.c_str()); }
  int settingValue(int which) override { return which == 1 ? analysisBits : 0; }
  bool instrumentChanged(suInstFile* changed) override {
    changedInstruments.push_back(changed);
    return true;
  }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
  std::string folder;
  int analysisBits = 0;
  std::vector<suInstFile*> changedInstruments;
};

// A sound that counts its destruction, so a test sees when it goes.
class CountedSound : public suPerfItem {
public:
  explicit CountedSound(int& gone) : m_gone(gone) {}
  ~CountedSound() override { ++m_gone; }

private:
  int& m_gone;
};

// The questions asked, answered with the test's answer.
std::vector<std::string> g_asked;
int g_answer = IDYES;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

// A 16-bit mono PCM WAVE file of frames frames at rate, each sample its
// own index (so order and length can be read back).
void writeWave(const std::string& path, int frames, int rate) {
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
  for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i));
}

std::string nameOf(const suPerfItem* sound) { return sound ? sound->name.text() : "(none)"; }

// A file drop as the shell builds it: DROPFILES, then the ANSI paths, each
// NUL-terminated, and one more NUL.
HDROP makeDrop(const std::vector<std::string>& paths) {
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& p : paths) size += p.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, size);
  DROPFILES* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = FALSE;
  char* out = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const std::string& p : paths) {
    memcpy(out, p.c_str(), p.size() + 1);
    out += p.size() + 1;
  }
  *out = '\0';
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void clickAt(HWND window, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  pumpRounds();
}

class EdSampSounds : public ::testing::Test {
protected:
  void SetUp() override {
    g_asked.clear();
    g_answer = IDYES;
    boxBefore = qoMessageBoxInstall(&answerBox);
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    host.folder = scratch.path;
    ws.startUp(0);
    keyed.header.kind = suPresetStore::kindWork;
  }
  void TearDown() override {
    // Output left running would keep the keyboard's player from leaving.
    qoTestClock::advance(10000);
    if (editor && editor->hwnd) editor->destroyWindow();
    pumpRounds();
    qoWin::flushDeleteQueue();
    owner.destroyWindow();
    pumpRounds();
    qoWin::flushDeleteQueue();
    qoWinDeleteQueue::destroy();
    qoMessageBoxInstall(boxBefore);
  }
  // Variations "normal" (the default) and "var01".
  void addVariations(suInstFile& doc) {
    normal = doc.varSets()->append(new suVarSet());
    other = doc.varSets()->append(new suVarSet());
    ASSERT_TRUE(normal && other);
    normal->name = "normal";
    other->name = "var01";
  }
  suPerfItem* addSound(suInstFile& doc, const char* name, double seconds, suVarSet* set) {
    suPerfItem* sound = doc.perfItems()->append(new suPerfItem());
    EXPECT_NE(sound, nullptr);
    if (!sound) return nullptr;
    sound->name = name;
    sound->varSet = set;
    waveOpContext ctx;
    const int32_t frames = static_cast<int32_t>(seconds * 44100.0);
    EXPECT_TRUE(sound->wave.setFormatAndResize(ctx, frames, 44100.0, 2));
    sound->wave.clear();
    return sound;
  }
  // The editor as the editor set makes it; it frees itself through the
  // deletion queue once its window is gone.
  void open(suInstFile& doc, int kind) {
    editor = new suGuiwEdSamp(kind);
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    doc.modified = 0;
  }
  void select(suPerfItem* sound) {
    ASSERT_TRUE(editor->trackGrid().selectTrack(sound) || !sound);
  }
  void runOutput() {
    ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 32));
    qoTestClock::advance(1);
    ws.render(nullptr, 32, 7, 0);
    ASSERT_FALSE(ws.isOutputIdle());
  }
  // The 1516 waiting for the editor, taken from its queue: its lParam, or
  // -1 when none waits.
  intptr_t takeApplyDone() {
    MSG msg;
    if (!PeekMessageA(&msg, editor->hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) return -1;
    if (LOWORD(msg.wParam) != suGuiwEdSamp::kApplyDoneId) return -1;
    PeekMessageA(&msg, editor->hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE);
    return static_cast<intptr_t>(msg.lParam);
  }
  // A press on the button strip's button, where the window placed it.
  void pressSoundButton(int id) {
    qoCtrlBarItem* item = editor->soundButtons.itemById(id);
    ASSERT_TRUE(item && item->element);
    const qoRect& r = item->element->rect;
    ASSERT_GT(r.width, 0);
    clickAt(editor->hwnd, r.x + r.width / 2, r.y + r.height / 2);
  }
  std::vector<std::string> names(suInstFile& doc) {
    std::vector<std::string> out;
    for (int i = 0; i < doc.perfItems()->count(); ++i)
      out.push_back(nameOf(doc.perfItems()->at(i)));
    return out;
  }

  qoTestClock clock{300000};
  qoMessageBoxFn boxBefore = nullptr;
  ScratchFolder scratch;
  Host host;
  ToolOwner owner;
  suWs ws;
  suSamplerTest::CountingDocument keyed;
  suVarSet* normal = nullptr;
  suVarSet* other = nullptr;
  suGuiwEdSamp* editor = nullptr;  // freed by the deletion queue
};

// A new sound goes right after the current one, or to the end without
// one, and becomes current; its name is the list's next free one.
TEST_F(EdSampSounds, ANewSoundGoesAfterTheCurrentOneOrToTheEnd) {
  struct Case {
    int current;  // -1: none
    std::vector<std::string> after;
  } cases[] = {{-1, {"00", "a", "b", "01"}},
               {1, {"00", "a", "01", "b"}},
               {0, {"00", "01", "a", "b"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    suPerfInstFileKeyed doc;
    addVariations(doc);
    addSound(doc, "00", 0.5, normal);
    addSound(doc, "a", 0.5, normal);
    addSound(doc, "b", 0.5, other);
    open(doc, 5);
    select(c.current < 0 ? nullptr : doc.perfItems()->at(c.current));
    ASSERT_TRUE(editor->addNewSound());
    EXPECT_EQ(names(doc), c.after);
    suPerfItem* made = doc.perfItems()->at(c.current < 0 ? 3 : c.current + 1);
    EXPECT_EQ(editor->currentSound(), made);
    EXPECT_EQ(editor->currentSoundInList(), made);
    EXPECT_EQ(doc.modified, 1);
    editor->destroyWindow();
    pumpRounds();
    qoWin::flushDeleteQueue();
    editor = nullptr;
  }
}

// What a made sound starts with: the default variation, the host's
// analysis size (its own without one), a second of 44.1 kHz 16-bit mono
// silence counted at the output rate; in a percussion instrument it plays
// at a fixed pitch with a release of 4 s.
TEST_F(EdSampSounds, AMadeSoundTakesTheDocumentsKindTheHostsAnalysisAndTheOutputRate) {
  ASSERT_TRUE(ws.setOutputFormat(48000.0, 16, 32));
  struct Case {
    bool percussion;
    int hostBits;
    int bits;
  } cases[] = {{false, 0, 10}, {false, 11, 11}, {true, 9, 9}, {true, 13, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percussion ? "percussion" : "keyboard");
    SCOPED_TRACE(c.hostBits);
    host.analysisBits = c.hostBits;
    suPerfInstFileKeyed keyedDoc;
    suPerfInstFileFixed fixedDoc;
    suInstFile& doc = c.percussion ? static_cast<suInstFile&>(fixedDoc) : keyedDoc;
    addVariations(doc);
    open(doc, c.percussion ? 6 : 5);
    suPerfItem* sound = editor->createSound(qoStr(""));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(nameOf(sound), "00");
    EXPECT_EQ(sound->fixedPitch, c.percussion ? 1 : 0);
    EXPECT_EQ(sound->ownRelease, c.percussion ? 1 : 0);
    if (c.percussion) { EXPECT_DOUBLE_EQ(sound->getReleaseTime(), 4.0); }
    EXPECT_EQ(sound->varSet, normal);
    EXPECT_EQ(sound->spectrumSettings.bits, c.bits);
    EXPECT_EQ(sound->spectrumSet.bits, c.bits);
    EXPECT_EQ(sound->wave.frameCount, 48000);
    EXPECT_DOUBLE_EQ(sound->wave.sampleRate, 44100.0);
    EXPECT_EQ(sound->wave.typeCode, 2);
    EXPECT_EQ(doc.perfItems()->indexOf(sound), 0);
    // A name given is kept.
    suPerfItem* named = editor->createSound(qoStr("kick"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(nameOf(named), "kick");
    editor->destroyWindow();
    pumpRounds();
    qoWin::flushDeleteQueue();
    editor = nullptr;
  }
}

// Deleting asks first, then selects the sound before (the new first when
// the first went, none when the only one went); the sound is handed to
// the workstation, which destroys it between blocks, never at once.
TEST_F(EdSampSounds, DeletingSelectsTheSoundBeforeAndHandsTheSoundToTheWorkstation) {
  struct Case {
    int count;
    int deleted;
    std::vector<std::string> left;
    const char* selected;
  } cases[] = {{3, 0, {"b", "c"}, "b"}, {3, 2, {"a", "b"}, "b"}, {3, 1, {"a", "c"}, "a"},
               {1, 0, {}, "(none)"}};
  const char* const all[] = {"a", "b", "c"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    SCOPED_TRACE(c.count);
    suPerfInstFileKeyed doc;
    addVariations(doc);
    int gone = 0;
    for (int i = 0; i < c.count; ++i) {
      suPerfItem* sound = doc.perfItems()->append(new CountedSound(gone));
      ASSERT_NE(sound, nullptr);
      sound->name = all[i];
    }
    open(doc, 5);
    select(doc.perfItems()->at(c.deleted));
    runOutput();
    g_asked.clear();
    ASSERT_TRUE(editor->deleteSound(&owner));
    EXPECT_EQ(g_asked, std::vector<std::string>{std::string(all[c.deleted]) + " を削除しますか？"});
    EXPECT_EQ(names(doc), c.left);
    EXPECT_EQ(nameOf(editor->currentSound()), c.selected);
    EXPECT_EQ(doc.modified, 1);
    // Output runs: the sound waits in the queue for the next block.
    EXPECT_EQ(gone, 0);
    ASSERT_TRUE(ws.drainCommands());
    EXPECT_EQ(gone, 1);
    // Output idle again: the keyboard's player leaves at once, and the next
    // case starts idle.
    qoTestClock::advance(5000);
    editor->destroyWindow();
    pumpRounds();
    qoWin::flushDeleteQueue();
    editor = nullptr;
  }
}

// The question names the sound, or is asked alone for an unnamed one; a
// "no" leaves list, selection and document as they were.
TEST_F(EdSampSounds, TheDeleteQuestionNamesTheSoundAndNoChangesNothing) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  suPerfItem* named = addSound(doc, "snare", 0.2, normal);
  suPerfItem* unnamed = addSound(doc, "", 0.2, normal);
  open(doc, 5);
  struct Case {
    suPerfItem* sound;
    const char* question;
  } cases[] = {{named, "snare を削除しますか？"}, {unnamed, "削除しますか？"}};
  g_answer = IDNO;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    select(c.sound);
    g_asked.clear();
    EXPECT_FALSE(editor->deleteSound(&owner));
    EXPECT_EQ(g_asked, std::vector<std::string>{c.question});
    EXPECT_EQ(doc.perfItems()->count(), 2);
    EXPECT_EQ(editor->currentSound(), c.sound);
    EXPECT_EQ(doc.modified, 0);
    EXPECT_EQ(ws.commands.count(), 0);
  }
  // Without a current sound nothing is asked, nothing goes.
  select(nullptr);
  g_asked.clear();
  qoTraceCapture trace;
  EXPECT_FALSE(editor->deleteSound(&owner));
  EXPECT_FALSE(editor->duplicateSound());
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(doc.perfItems()->count(), 2);
  EXPECT_NE(trace.contents().find("E:suGuiwEdSamp:"), std::string::npos);
}

// The copy goes right after the original and becomes current; its wave is
// its own.
TEST_F(EdSampSounds, ADuplicateFollowsTheOriginalWithAWaveOfItsOwn) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  addSound(doc, "a", 0.25, normal);
  suPerfItem* original = addSound(doc, "b", 0.5, other);
  addSound(doc, "c", 0.25, normal);
  original->spectrumSettings.setBits(11);
  open(doc, 5);
  select(original);
  ASSERT_TRUE(editor->duplicateSound());
  ASSERT_EQ(names(doc), (std::vector<std::string>{"a", "b", "b", "c"}));
  suPerfItem* copy = doc.perfItems()->at(2);
  EXPECT_EQ(editor->currentSound(), copy);
  EXPECT_EQ(copy->varSet, other);
  EXPECT_EQ(copy->wave.frameCount, original->wave.frameCount);
  ASSERT_NE(copy->wave.data, nullptr);
  EXPECT_NE(copy->wave.data, original->wave.data);
  EXPECT_EQ(copy->spectrumSettings.bits, 11);
  EXPECT_EQ(doc.modified, 1);
}

// Span choices run from "0.05s" to the first span that holds the whole
// sound; a sound longer than 30 s offers all eleven, the last "all".
TEST_F(EdSampSounds, TheSpanChoicesEndAtTheSpanThatHoldsTheSound) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  struct Case {
    double seconds;
    std::vector<std::string> labels;
  } cases[] = {
      {40.0, {"0.05s", "0.1s", "0.2s", "0.5s", "1s", "2s", "5s", "10s", "20s", "30s", "all"}},
      {30.0, {"0.05s", "0.1s", "0.2s", "0.5s", "1s", "2s", "5s", "10s", "20s", "30s"}},
      {0.3, {"0.05s", "0.1s", "0.2s", "0.5s"}},
      {0.05, {"0.05s"}},
  };
  open(doc, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    suPerfItem* sound = addSound(doc, "s", c.seconds, normal);
    ASSERT_TRUE(editor->fillSpanChoices(sound));
    std::vector<std::string> labels;
    for (int i = 0; i < editor->spanList.choices.count(); ++i) {
      labels.push_back(editor->spanList.choices.labelAt(i).text());
      EXPECT_EQ(std::string(editor->spanList.choices.valueAt(i).text()), std::to_string(i + 1));
    }
    EXPECT_EQ(labels, c.labels);
  }
}

// The view shows the sound over its span (the whole wave for "all"), or
// nothing without a sound.
TEST_F(EdSampSounds, ShowingASoundGivesTheViewItsFramesAndSpan) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  suPerfItem* sound = addSound(doc, "s", 3.0, normal);
  open(doc, 5);
  suGuiwWaveView& view = editor->waveView();
  struct Case {
    int code;
    int32_t start;
    int32_t width;
  } cases[] = {{11, 0, 132300}, {5, 20000, 44100}, {10, 0, 132300}, {8, 0, 132300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    sound->wave.zoom = c.code;
    sound->wave.viewStart = 20000;
    ASSERT_TRUE(editor->showSound(sound));
    EXPECT_EQ(sound->wave.viewStart, c.start);
    EXPECT_EQ(sound->wave.viewWidth, c.width);
    EXPECT_EQ(view.totalSamples(), 132300);
    EXPECT_EQ(view.visibleSamples(), c.width);
    EXPECT_EQ(view.scrollPosition(), c.start);
  }
  // A span that would pass the end scrolls back to it.
  sound->wave.zoom = 6;  // 2 s
  sound->wave.viewStart = 100000;
  ASSERT_TRUE(editor->showSound(sound));
  EXPECT_EQ(sound->wave.viewWidth, 88200);
  EXPECT_EQ(sound->wave.viewStart + sound->wave.viewWidth, 132300);
  EXPECT_EQ(view.scrollPosition(), sound->wave.viewStart);
  ASSERT_TRUE(editor->showSound(nullptr));
  EXPECT_EQ(view.totalSamples(), 0);
  EXPECT_EQ(view.visibleSamples(), 0);
  EXPECT_EQ(view.scrollPosition(), 0);
}

// Dropped files become sounds in the drop's order, named by their file
// titles, at the end of the list; the last is current.
TEST_F(EdSampSounds, DroppedFilesBecomeSoundsInOrderAndTheLastIsSelected) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  suPerfItem* first = addSound(doc, "00", 0.2, normal);
  open(doc, 5);
  select(first);
  const int lengths[] = {1000, 2500, 700};
  std::vector<qoStr> paths;
  const char* const files[] = {"one.wav", "two.take.wav", "three.wav"};
  for (int i = 0; i < 3; ++i) {
    writeWave(scratch.file(files[i]), lengths[i], 22050);
    paths.push_back(qoStr(scratch.file(files[i]).c_str()));
  }
  ASSERT_TRUE(editor->addSoundsFromFiles(paths));
  ASSERT_EQ(names(doc), (std::vector<std::string>{"00", "one", "two.take", "three"}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    suPerfItem* sound = doc.perfItems()->at(i + 1);
    EXPECT_EQ(sound->wave.frameCount, lengths[i]);
    EXPECT_DOUBLE_EQ(sound->wave.sampleRate, 22050.0);
    ASSERT_NE(sound->wave.data, nullptr);
    // The frames are the file's: sample k holds k.
    const int16_t* samples = reinterpret_cast<const int16_t*>(sound->wave.data);
    EXPECT_EQ(samples[lengths[i] - 1], lengths[i] - 1);
  }
  EXPECT_EQ(editor->currentSound(), doc.perfItems()->at(3));
  EXPECT_TRUE(g_asked.empty());
  // An empty drop does nothing.
  ASSERT_TRUE(editor->addSoundsFromFiles({}));
  EXPECT_EQ(doc.perfItems()->count(), 4);
}

// A file that cannot be read reports itself over the editor; its sound
// stays, empty, and the next file still loads.
TEST_F(EdSampSounds, AnUnreadableDroppedFileIsReportedAndTheOthersLoad) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  open(doc, 5);
  writeWave(scratch.file("good.wav"), 500, 44100);
  std::ofstream(scratch.file("bad.wav").c_str()) << "not a wave";
  qoTraceCapture trace;
  ASSERT_TRUE(editor->addSoundsFromFiles(
      {qoStr(scratch.file("bad.wav").c_str()), qoStr(scratch.file("good.wav").c_str())}));
  ASSERT_EQ(names(doc), (std::vector<std::string>{"bad", "good"}));
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_NE(g_asked[0].find("ファイルの読み込みに失敗しました。"), std::string::npos);
  EXPECT_EQ(doc.perfItems()->at(1)->wave.frameCount, 500);
  EXPECT_EQ(editor->currentSound(), doc.perfItems()->at(1));
  EXPECT_NE(trace.contents().find("E:suGuiwEdSamp:"), std::string::npos);
}

// The open dialog comes up over the given window in the host's wave
// folder; the chosen file becomes the current sound; a cancel adds none.
TEST_F(EdSampSounds, ASoundFromTheOpenDialogJoinsTheList) {
  suPerfInstFileKeyed doc;
  addVariations(doc);
  open(doc, 5);
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.getOpenFileName = qoDialogScript::open;
  api.getSaveFileName = qoDialogScript::save;
  const qoFileAccessApi* apiBefore = qoFileAccess::installApi(&api);
  qoDialogScript& dialogs = qoDialogScript::shared();
  dialogs = qoDialogScript();
  writeWave(scratch.file("voice.wav"), 1234, 44100);
  dialogs.answer = scratch.file("voice.wav");
  EXPECT_TRUE(editor->addSoundFromFile(editor));
  EXPECT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.owner, editor->hwnd);
  EXPECT_EQ(dialogs.initial.find(scratch.path), 0u);  // the host's wave folder
  ASSERT_EQ(names(doc), std::vector<std::string>{"voice"});
  EXPECT_EQ(doc.perfItems()->at(0)->wave.frameCount, 1234);
  EXPECT_EQ(editor->currentSound(), doc.perfItems()->at(0));

  dialogs.answer = "";
  EXPECT_FALSE(editor->addSoundFromFile(editor));
  EXPECT_EQ(dialogs.opened, 2);
  EXPECT_EQ(doc.perfItems()->count(), 1);
  qoFileAccess::installApi(apiBefore);
}

// Apply with output idle: the rebuild runs at once and 1516 with the
// instrument waits for the window; a second apply meanwhile does nothing.
// With output running, nothing is said before the block took the change.
// 1516 ends the apply and tells the host.
TEST_F(EdSampSounds, ApplyComesBackAs1516OnceTheSourceTookTheChange) {
  addVariations(keyed);
  addSound(keyed, "a", 0.2, other);
  open(keyed, 5);
  select(keyed.perfItems()->at(0));
  ASSERT_TRUE(ws.isOutputIdle());
  ASSERT_TRUE(editor->applySound());
  EXPECT_TRUE(editor->applyPending());
  EXPECT_EQ(keyed.rebuilds, 1);
  EXPECT_TRUE(editor->applySound());
  EXPECT_EQ(keyed.rebuilds, 2);  // the list as it is now is put in force
  EXPECT_EQ(takeApplyDone(), reinterpret_cast<intptr_t>(static_cast<suInstFile*>(&keyed)));
  EXPECT_EQ(takeApplyDone(), -1);  // the second apply posted no notice
  EXPECT_TRUE(editor->applyPending());

  SendMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kApplyDoneId,
               reinterpret_cast<LPARAM>(static_cast<suInstFile*>(&keyed)));
  EXPECT_FALSE(editor->applyPending());
  EXPECT_EQ(host.changedInstruments, std::vector<suInstFile*>{&keyed});

  runOutput();
  ASSERT_TRUE(editor->applySound());
  EXPECT_EQ(keyed.rebuilds, 2);
  EXPECT_EQ(takeApplyDone(), -1);
  ASSERT_TRUE(ws.drainCommands());
  EXPECT_EQ(keyed.rebuilds, 3);
  EXPECT_EQ(takeApplyDone(), reinterpret_cast<intptr_t>(static_cast<suInstFile*>(&keyed)));
  // Through the window's own queue.
  PostMessageA(editor->hwnd, WM_COMMAND, suGuiwEdSamp::kApplyDoneId, 0);
  pumpRounds();
  EXPECT_FALSE(editor->applyPending());
}

// The contents are built at the apply, from the list as it is then. A
// sound deleted while an apply is on its way must not stay in the contents
// the render plays once the sound itself is destroyed between two blocks.
class BuildOrderDocument : public suPerfInstFileKeyed {
public:
  bool buildContents(suContentList& into, const suTemperament* temperament) override {
    builtWith.push_back(items.count());
    return suPerfInstFileKeyed::buildContents(into, temperament);
  }
  bool takeContents(suContentList& contents) override {
    if (!builtWith.empty()) {
      inForce = builtWith.front();
      builtWith.erase(builtWith.begin());
    }
    return suPerfInstFileKeyed::takeContents(contents);
  }
  std::vector<int> builtWith;  // track counts of the builds not yet in force
  int inForce = -1;            // track count of the contents in force
};

TEST_F(EdSampSounds, ASoundDeletedWhileAnApplyIsOnItsWayLeavesTheContents) {
  BuildOrderDocument doc;
  doc.header.kind = suPresetStore::kindWork;
  addVariations(doc);
  int gone = 0;
  suPerfItem* doomed = doc.perfItems()->append(new CountedSound(gone));
  ASSERT_NE(doomed, nullptr);
  doomed->name = "a";
  doomed->varSet = normal;
  addSound(doc, "b", 0.2, normal);
  open(doc, 5);
  runOutput();
  select(doomed);
  ASSERT_TRUE(editor->applySound());
  ASSERT_TRUE(editor->applyPending());
  ASSERT_TRUE(editor->deleteSound(&owner));
  EXPECT_TRUE(editor->applyPending());
  ASSERT_TRUE(ws.drainCommands());  // the next block
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(doc.inForce, 1);
  EXPECT_TRUE(doc.builtWith.empty());
  qoTestClock::advance(10000);
  editor->destroyWindow();
  pumpRounds();
  qoWin::flushDeleteQueue();
  editor = nullptr;
}

TEST_F(EdSampSounds, ArticulationOfTheCurrentSound) {
  addVariations(keyed);
  suPerfItem* plain = addSound(keyed, "a", 0.1, nullptr);
  suPerfItem* varied = addSound(keyed, "b", 0.1, other);
  open(keyed, 5);
  struct Case {
    suPerfItem* sound;
    int index;
    const char* name;
  } cases[] = {{nullptr, 0, "normal"}, {plain, 0, "normal"}, {varied, 1, "var01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.sound);
    EXPECT_EQ(editor->articulationIndex(), c.index);
    EXPECT_EQ(std::string(editor->articulationName().text()), c.name);
  }
}

// Without per-marker performance control the window gets the enabled
// curves of the sounds of the current sound's variation and edits the
// sound's; the percussion sampler gets the curves of their markers with a
// source and edits the current marker's.
TEST_F(EdSampSounds, ThePerformanceCurvesFollowTheKindsRule) {
  struct Case {
    int kind;
  } cases[] = {{5}, {6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    suPerfInstFileKeyed keyedDoc;
    suPerfInstFileFixed fixedDoc;
    suInstFile& doc = c.kind == 6 ? static_cast<suInstFile&>(fixedDoc) : keyedDoc;
    addVariations(doc);
    suPerfItem* a = addSound(doc, "a", 0.5, normal);
    suPerfItem* b = addSound(doc, "b", 0.5, normal);
    suPerfItem* off = addSound(doc, "off", 0.5, normal);
    suPerfItem* elsewhere = addSound(doc, "x", 0.5, other);
    off->layer.enabled = 0;
    // Markers: a has two (one with a source), b one with, x one with.
    waveSample* a1 = a->wave.marks.createAt(100);
    waveSample* a2 = a->wave.marks.createAt(200);
    waveSample* b1 = b->wave.marks.createAt(100);
    waveSample* x1 = elsewhere->wave.marks.createAt(100);
    ASSERT_TRUE(a1 && a2 && b1 && x1);
    a1->curve.controller = 1;
    b1->curve.controller = 3;
    x1->curve.controller = 2;
    b->wave.currentMark = b1;
    open(doc, c.kind);
    select(b);
    std::vector<waveCurve*> shared;
    waveCurve* current = nullptr;
    ASSERT_TRUE(editor->perfCurves(shared, current));
    if (c.kind == 6) {
      EXPECT_EQ(shared, (std::vector<waveCurve*>{&a1->curve, &b1->curve}));
      EXPECT_EQ(current, &b1->curve);
      b->wave.currentMark = nullptr;
      ASSERT_TRUE(editor->perfCurves(shared, current));
      EXPECT_EQ(current, nullptr);
    } else {
      EXPECT_EQ(shared, (std::vector<waveCurve*>{&a->layer, &b->layer}));
      EXPECT_EQ(current, &b->layer);
    }
    // The open window is handed the same.
    ASSERT_TRUE(editor->perfCtrlToggle());
    ASSERT_NE(editor->perfCtrl().hwnd, nullptr);
    std::vector<waveCurve*> shown;
    for (int i = 0; editor->perfCtrl().curveAt(i); ++i)
      shown.push_back(editor->perfCtrl().curveAt(i));
    EXPECT_EQ(shown, shared);
    select(nullptr);
    ASSERT_TRUE(editor->perfCurves(shared, current));
    EXPECT_TRUE(shared.empty());
    EXPECT_EQ(current, nullptr);
    editor->destroyWindow();
    pumpRounds();
    qoWin::flushDeleteQueue();
    editor = nullptr;
  }
}

// The user's way through the real window: "追加", "複製" and "削除" on the
// button strip, a "削除" answered yes, and three files dropped on the
// editor.
TEST_F(EdSampSounds, TheButtonsAndADropWorkThroughTheWindow) {
  addVariations(keyed);
  addSound(keyed, "00", 0.5, normal);
  addSound(keyed, "kick", 0.5, normal);
  open(keyed, 5);
  select(keyed.perfItems()->at(0));

  pressSoundButton(suGuiwEdSamp::kAddId);
  ASSERT_EQ(names(keyed), (std::vector<std::string>{"00", "01", "kick"}));
  EXPECT_EQ(editor->currentSound(), keyed.perfItems()->at(1));
  EXPECT_EQ(keyed.modified, 1);

  pressSoundButton(suGuiwEdSamp::kDuplicateId);
  ASSERT_EQ(names(keyed), (std::vector<std::string>{"00", "01", "01", "kick"}));
  EXPECT_EQ(editor->currentSound(), keyed.perfItems()->at(2));

  select(keyed.perfItems()->at(3));
  g_asked.clear();
  pressSoundButton(suGuiwEdSamp::kDeleteId);
  EXPECT_EQ(g_asked, std::vector<std::string>{"kick を削除しますか？"});
  ASSERT_EQ(names(keyed), (std::vector<std::string>{"00", "01", "01"}));
  EXPECT_EQ(editor->currentSound(), keyed.perfItems()->at(2));

  std::vector<std::string> files;
  for (const char* name : {"b.wav", "a.wav", "c.wav"}) {
    files.push_back(scratch.file(name));
    writeWave(files.back(), 300, 44100);
  }
  SendMessageA(editor->hwnd, WM_DROPFILES, (WPARAM)makeDrop(files), 0);
  pumpRounds();
  ASSERT_EQ(names(keyed), (std::vector<std::string>{"00", "01", "01", "b", "a", "c"}));
  EXPECT_EQ(editor->currentSound(), keyed.perfItems()->at(5));
  // Every change reached the source and came back: no apply is left open.
  pumpRounds();
  EXPECT_FALSE(editor->applyPending());
}

}  // namespace edsampsoundstest
