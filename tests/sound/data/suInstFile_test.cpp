// Instrument documents: what a new or reset document holds, the content
// choices, voices, new documents of each kind, and saving: the proposed
// path, the distributable copy, and a save that fails at each step of the
// safe write.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoChoiceList.h"
#include "qoClock.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMemReader.h"
#include "qoMessageBox.h"
#include "qoWin.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suFileTestUtil.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPerfItem.h"
#include "suSampleKeyNode.h"
#include "suTemperament.h"
#include "suTestText.h"
#include "suToneVoice.h"
#include "suVarSet.h"
#include "suVoiceEngine.h"
#include "suWsServices.h"
#include "waveAudioFormat.h"
#include "waveOpContext.h"

namespace {

// Boxes and waits of the tests: every box text is kept, nothing sleeps.
std::vector<std::string> g_boxes;
std::vector<HWND> g_boxOwners;
int WINAPI keepBox(HWND__* owner, const char* text, const char*, unsigned) {
  g_boxes.push_back(text ? text : "");
  g_boxOwners.push_back(owner);
  return IDOK;
}
std::vector<uint32_t> g_waits;
void keepWait(uint32_t ms) { g_waits.push_back(ms); }

struct Quiet {
  Quiet() : box(qoMessageBoxInstall(keepBox)), wait(qoWaitInstall(keepWait)) {
    g_boxes.clear();
    g_waits.clear();
  }
  ~Quiet() {
    qoMessageBoxInstall(box);
    qoWaitInstall(wait);
  }
  qoMessageBoxFn box;
  qoWaitFn wait;
};

// A host over a scratch sound root that counts the notices it gets and
// answers setting 1 with a chosen bit count.
class NoticeHost : public suFileScratch {
public:
  int settingValue(int which) override { return which == 1 ? 11 : 0; }
  bool onInstrumentModified() override {
    ++modifiedNotices;
    return true;
  }
  bool onInstrumentSaved(suInstFile* doc) override {
    saved.push_back(doc);
    return true;
  }
  int modifiedNotices = 0;
  std::vector<suInstFile*> saved;
};

suInstContent* namedContent(const char* name) {
  suInstContent* c = new suInstContent();
  c->name = name;
  c->newKeyMap();
  return c;
}

std::vector<std::string> choiceTexts(const qoChoiceList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(str(list.labelAt(i)) + "=" + str(list.valueAt(i)));
  return out;
}

}  // namespace

// ---- What a document holds

TEST(suInstFile, ResetGivesTheKindsFeaturesCodesAndState) {
  suInstFile base;
  suContentInstFile one;
  suPerfInstFileKeyed five;
  suPerfInstFileFixed six;
  EXPECT_EQ(0, base.kind);
  EXPECT_EQ(1, one.kind);
  EXPECT_EQ(5, five.kind);
  EXPECT_EQ(6, six.kind);
  for (suInstFile* doc : {&base, static_cast<suInstFile*>(&one), static_cast<suInstFile*>(&five)}) {
    EXPECT_EQ(4, doc->state);
    EXPECT_EQ(1423, doc->codes[0]);
    EXPECT_EQ(1425, doc->codes[4]);
  }
  const struct {
    int flag;
    bool base, kind1;
  } flags[] = {{0, false, false}, {3, false, false}, {4, true, true},   {14, true, true},
               {15, false, false}, {17, true, true}, {18, false, true}, {20, false, true},
               {21, false, false}, {24, false, false}, {25, true, true}, {38, true, true}};
  for (const auto& f : flags) {
    EXPECT_EQ(f.base, base.hasFeature(f.flag)) << f.flag;
    EXPECT_EQ(f.kind1, one.hasFeature(f.flag)) << f.flag;
    EXPECT_EQ(f.kind1, six.hasFeature(f.flag)) << f.flag;
  }
  EXPECT_FALSE(base.setFeature(39));
  EXPECT_FALSE(base.setFeature(-1));
  EXPECT_FALSE(base.hasFeature(39));
  EXPECT_TRUE(base.setFeature(0));
  EXPECT_TRUE(base.hasFeature(0));

  // A reset of kind 5 drops its items and sets and the contents built.
  five.contents.append(namedContent("x"));
  five.sets.append(new suVarSet());
  five.items.append(new suPerfItem());
  five.items.at(0)->varSet = five.sets.at(0);
  five.setState(1);
  five.clear();
  EXPECT_EQ(0, five.contents.count());
  EXPECT_EQ(0, five.items.count());
  EXPECT_EQ(0, five.sets.count());
  EXPECT_EQ(4, five.state);
}

TEST(suInstFile, ModifiedShowsOnlyForWorkInstrumentsAndTellsTheHost) {
  NoticeHost host;
  const struct {
    int area;
    uint8_t shown;
  } cases[] = {{0, 0}, {1, 1}, {2, 0}};
  for (const auto& c : cases) {
    suContentInstFile doc;
    doc.header.kind = c.area;
    const int before = host.modifiedNotices;
    EXPECT_TRUE(doc.setModified(true));
    EXPECT_EQ(1, doc.modified);
    EXPECT_EQ(c.shown, doc.modifiedShown) << c.area;
    EXPECT_EQ(before + 1, host.modifiedNotices);
    doc.setModified(false);
    EXPECT_EQ(0, doc.modifiedShown);
  }
}

// The base lists "normal" first wherever it stands and only once; kind 1
// lists its contents as they stand. Outside the contents a name is "normal".
TEST(suInstFile, ContentChoicesAndNames) {
  struct Named : suInstFile {
    std::vector<std::string> names;
    int contentCount() const override { return (int)names.size(); }
    qoStr contentName(int i) const override {
      return i >= 0 && i < (int)names.size() ? qoStr(names[i].c_str()) : qoStr("normal");
    }
  };
  Named base;
  base.names = {"soft", "normal", "normal", "hard"};
  qoChoiceList list;
  list.add("stale", "9", 0);
  base.fillContentChoices(list);
  EXPECT_EQ((std::vector<std::string>{"normal=1", "soft=0", "hard=3"}), choiceTexts(list));

  suContentInstFile one;
  one.contents.append(namedContent("soft"));
  one.contents.append(namedContent("normal"));
  one.fillContentChoices(list);
  EXPECT_EQ((std::vector<std::string>{"soft=0", "normal=1"}), choiceTexts(list));
  EXPECT_EQ("soft", str(one.contentName(0)));
  EXPECT_EQ("normal", str(one.contentName(5)));
  EXPECT_EQ("normal", str(one.contentName(-1)));
  EXPECT_EQ(1, one.contentIndex("normal"));
  EXPECT_EQ(-1, one.contentIndex("loud"));
  EXPECT_EQ(-1, base.contentIndex("soft"));
}

// ---- Voices

namespace {
struct Engine : suVoiceEngine {
  std::vector<int32_t> codes;
  std::vector<suToneVoice*> voices;
  ~Engine() override {
    for (suToneVoice* v : voices) delete v;
  }
  bool useCode(int32_t code) override {
    codes.push_back(code);
    return true;
  }
  suToneVoice* makeVoice(int32_t) override {
    voices.push_back(new suToneVoice());
    return voices.back();
  }
  double currentSetting() const override { return 48000.0; }
};
}  // namespace

TEST(suInstFile, StartVoicePitchLevelAndRefusals) {
  suTemperament shifted;
  shifted.setReference(415.0);
  shifted.recompute();
  suContentInstFile doc;
  doc.contents.append(namedContent("normal"));
  suInstContent* coded = doc.contents.append(namedContent("coded"));
  coded->optionValue = 7;

  Engine engine;
  suToneVoice* v = doc.startVoice(&engine, &shifted, 0, suInstFile::noKey, 0, 0.8);
  ASSERT_NE(nullptr, v);
  EXPECT_DOUBLE_EQ(440.0, v->referencePitch);
  EXPECT_EQ(suInstFile::noKey, v->rootKey);
  EXPECT_DOUBLE_EQ(48000.0, v->sampleRate);
  EXPECT_TRUE(engine.codes.empty());

  v = doc.startVoice(&engine, &shifted, 0, 69, 1, 0.5);
  ASSERT_NE(nullptr, v);
  EXPECT_DOUBLE_EQ(shifted.noteFrequency(69), v->referencePitch);
  EXPECT_NEAR(415.0, v->referencePitch, 1e-9);
  EXPECT_EQ((std::vector<int32_t>{7}), engine.codes);

  const size_t made = engine.voices.size();
  EXPECT_EQ(nullptr, doc.startVoice(&engine, &shifted, 0, 60, 0, 0.0));
  EXPECT_EQ(nullptr, doc.startVoice(&engine, &shifted, 0, 60, 0, -1.0));
  EXPECT_EQ(nullptr, doc.startVoice(&engine, &shifted, 0, 60, 2, 1.0));
  doc.setMuted(true);
  EXPECT_EQ(nullptr, doc.startVoice(&engine, &shifted, 0, 60, 0, 1.0));
  EXPECT_EQ(made, engine.voices.size());
  suInstFile base;
  EXPECT_EQ(nullptr, base.startVoice(&engine, &shifted, 0, 60, 0, 1.0));
}

// A content whose map holds a sampled node on key 60 gives a voice that
// sounds from its first block and stays active while its samples last.
TEST(suInstFile, StartVoiceOfASampledKeySoundsAcrossBlocks) {
  suContentInstFile doc;
  suInstContent* content = doc.contents.append(namedContent("normal"));
  suKeyMap* map = content->newKeyMap();
  auto* node = new suSampleKeyNode();
  ASSERT_TRUE(node->samples.allocate(4800));
  for (int i = 0; i < 4800; ++i) node->samples.data[i] = 0.5;
  node->sampleRate = 48000.0;
  node->setPitch(440.0);
  node->finish();
  map->notes.setAt(60, node);
  map->rebuild();

  Engine engine;
  suToneVoice* v = doc.startVoice(&engine, nullptr, 0, 60, 0, 1.0);
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(1u, v->layers.all.size());
  ASSERT_TRUE(v->isActive());
  ASSERT_TRUE(v->prepare());
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    std::vector<double> block(256, 0.0);
    ASSERT_TRUE(v->renderA(block.data(), 256));
    double peak = 0.0;
    for (double x : block) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.1);
    EXPECT_TRUE(v->isActive());
  }
}

// ---- New documents

TEST(suInstFile, NewDocumentsOfEachKind) {
  NoticeHost host;
  waveOpContext ctx;
  waveAudioFormat settings;
  settings.fixedFormat = true;

  suContentInstFile one;
  one.contents.append(namedContent("old"));
  ASSERT_TRUE(one.initNew(ctx, settings, 0));
  ASSERT_EQ(1, one.contents.count());
  EXPECT_EQ("normal", str(one.contents.at(0)->name));
  EXPECT_EQ(1, one.contents.at(0)->layers.count());
  EXPECT_EQ(one.contents.at(0), one.currentContent);

  suPerfInstFileKeyed five;
  suPerfInstFileFixed six;
  for (suPerfInstFile* doc : {static_cast<suPerfInstFile*>(&five), static_cast<suPerfInstFile*>(&six)}) {
    ASSERT_TRUE(doc->initNew(ctx, settings, 0)) << doc->kind;
    EXPECT_EQ(1, doc->newItemFlag);
    ASSERT_EQ(1, doc->sets.count());
    EXPECT_EQ("normal", str(doc->sets.at(0)->name));
    ASSERT_EQ(1, doc->items.count());
    const suPerfItem* item = doc->items.at(0);
    EXPECT_GT(item->name.length(), 0);
    EXPECT_EQ(doc->sets.at(0), item->varSet);
    EXPECT_EQ(doc->kind == 6 ? 1 : 0, item->fixedPitch);
    EXPECT_EQ(doc->kind == 6 ? 1 : 0, item->ownRelease);
    if (doc->kind == 6) {
      EXPECT_DOUBLE_EQ(4.0, item->releaseTime);
    }
    EXPECT_EQ(&doc->items, doc->perfItems());
    EXPECT_EQ(&doc->sets, doc->varSets());
  }
  EXPECT_EQ(nullptr, one.perfItems());
  EXPECT_EQ(nullptr, one.varSets());
}

// Kinds 5 and 6 store their items and sets in the content block; the
// sets an item refers to come back as its own.
TEST(suInstFile, PerformanceBodyRoundTrips) {
  waveOpContext ctx;
  waveAudioFormat settings;
  suPerfInstFileFixed doc;
  ASSERT_TRUE(doc.initNew(ctx, settings, 0));
  suVarSet* soft = doc.sets.append(new suVarSet());
  soft->name = "soft";
  soft->code = 3;
  suPerfItem* second = doc.items.append(new suPerfItem());
  second->name = "Bell";
  second->varSet = soft;
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstBody(&out, doc));
  ASSERT_GT(out.size, 0);

  suPerfInstFileFixed back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readInstBody(&r, back));
  ASSERT_EQ(2, back.sets.count());
  ASSERT_EQ(2, back.items.count());
  EXPECT_EQ("Bell", str(back.items.at(1)->name));
  EXPECT_EQ(back.sets.at(1), back.items.at(1)->varSet);
  EXPECT_EQ(3, back.sets.at(1)->code);
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeInstBody(&again, back));
  EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));
}

// ---- Saving

namespace {
std::string g_offeredName;
std::string g_answer;
BOOL WINAPI answerSaveDialog(OPENFILENAMEA* ofn) {
  g_offeredName = ofn->lpstrFile ? ofn->lpstrFile : "";
  if (g_answer.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_answer.c_str(), ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
struct SaveDialog {
  SaveDialog() : api(qoFileAccessSystemApi()) {
    api.getSaveFileName = answerSaveDialog;
    before = qoFileAccess::installApi(&api);
  }
  ~SaveDialog() { qoFileAccess::installApi(before); }
  qoFileAccessApi api;
  const qoFileAccessApi* before;
};

// Every file below a folder, by name, for "nothing else was left".
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return out;
}

// A work instrument of kind 1 with two contents, the second with a code
// and a narrowed key range, so the file carries real records.
void fillKind1(suContentInstFile& doc, const char* name) {
  doc.header.kind = suPresetStore::kindWork;
  doc.header.instType = 1;
  doc.header.name = name;
  doc.header.nameFromFile = true;
  doc.contents.append(namedContent("normal"));
  suInstContent* soft = doc.contents.append(namedContent("soft"));
  soft->optionValue = 4;
  soft->layers.at(0)->setKeyRange(20, 100);
}
}  // namespace

TEST(suInstFile, SaveAsProposesTheWorkFolderPath) {
  Quiet quiet;
  NoticeHost host;
  SaveDialog dialog;
  const std::string work = str(host.workPresetFolder());
  // The dialog shows the name without ".vqswork", its default extension.
  const struct {
    const char* folder;
    std::string expected;
  } cases[] = {{"Strings", work + "\\Strings\\Cello"}, {"", work + "\\Cello"}};
  for (const auto& c : cases) {
    suContentInstFile doc;
    doc.header.name = "Cello";
    doc.header.folder = c.folder;
    g_answer.clear();
    EXPECT_FALSE(doc.saveAs(nullptr, nullptr)) << c.folder;
    EXPECT_EQ(c.expected, g_offeredName);
    EXPECT_TRUE(g_boxes.empty());
  }
  // The chosen name is where the instrument goes.
  const std::string chosen = work + "\\Chosen.vqswork";
  ASSERT_TRUE(host.makeFolderOf(chosen));
  g_answer = chosen;
  suContentInstFile saved;
  fillKind1(saved, "Cello");
  EXPECT_TRUE(saved.saveAs(nullptr, nullptr));
  EXPECT_TRUE(suFileExists(chosen));
  EXPECT_EQ(chosen, str(saved.header.path));
  g_answer.clear();

  // A distributable instrument without a space asks for one first.
  suContentInstFile doc;
  doc.header.extraFlag = true;
  g_offeredName = "untouched";
  EXPECT_FALSE(doc.saveAs(nullptr, nullptr));
  EXPECT_EQ("untouched", g_offeredName);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("配布スペースを指定してください。", g_boxes[0]);
}

// Save, load and save again: the same file but for the identifier; the
// host hears of the save and the document is no longer modified.
TEST(suInstFile, SaveLoadSaveGivesTheSameFile) {
  Quiet quiet;
  NoticeHost host;
  const std::string path = str(host.workPresetFolder()) + "\\Keys\\Piano.vqswork";
  ASSERT_TRUE(host.makeFolderOf(path));
  suContentInstFile doc;
  fillKind1(doc, "Piano");
  doc.setModified(true);
  ASSERT_TRUE(doc.saveTo(nullptr, nullptr, qoStr(path.c_str())));
  EXPECT_EQ(0, doc.modified);
  EXPECT_EQ((std::vector<suInstFile*>{&doc}), host.saved);
  EXPECT_EQ(path, str(doc.header.path));
  EXPECT_EQ("Keys", str(doc.header.folder));
  EXPECT_TRUE(doc.id.valid);
  EXPECT_EQ((std::vector<uint32_t>{500}), g_waits);
  const FsBytes first = suFileBytes(path);

  suFileReader reader;
  suInstFile* loaded = nullptr;
  ASSERT_EQ(0, reader.loadInstrument(nullptr, qoStr(path.c_str()), nullptr, false, &loaded));
  ASSERT_NE(nullptr, loaded);
  ASSERT_EQ(1, loaded->kind);
  EXPECT_EQ(2, loaded->contentCount());
  EXPECT_EQ("soft", str(loaded->contentName(1)));
  ASSERT_TRUE(loaded->saveTo(nullptr, nullptr, qoStr(path.c_str())));
  const FsBytes second = suFileBytes(path);
  delete loaded;
  ASSERT_EQ(first.size(), second.size());
  // Magic (10), version (2), then the seven identifier words (28).
  EXPECT_EQ(FsBytes(first.begin(), first.begin() + 12), FsBytes(second.begin(), second.begin() + 12));
  EXPECT_EQ(FsBytes(first.begin() + 40, first.end()), FsBytes(second.begin() + 40, second.end()));
  EXPECT_EQ((std::vector<std::string>{"Piano.vqswork"}), filesIn(str(host.workPresetFolder()) + "\\Keys"));
}

// The sound data written for one saved state matches it; after another
// save it no longer does (even within the same second of the clock), and
// loading rebuilds and rewrites it so that it matches again.
TEST(suInstFile, SavingAgainMakesTheSoundDataStale) {
  Quiet quiet;
  NoticeHost host;
  const std::string path = str(host.workPresetFolder()) + "\\Flute.vqswork";
  ASSERT_TRUE(host.makeFolderOf(path));
  suContentInstFile doc;
  fillKind1(doc, "Flute");
  ASSERT_TRUE(doc.saveTo(nullptr, nullptr, qoStr(path.c_str())));
  const qoStr key(path.c_str());
  suFileWriter writer;
  ASSERT_EQ(0, writer.writeSoundData(key, &doc, doc.id));
  suFileReader reader;
  EXPECT_EQ(0, reader.checkDataMatchesInst(key));

  ASSERT_TRUE(doc.saveTo(nullptr, nullptr, key));
  EXPECT_EQ(1, reader.checkDataMatchesInst(key));

  suInstFile* loaded = nullptr;
  ASSERT_EQ(0, reader.loadInstrument(nullptr, key, nullptr, false, &loaded));
  delete loaded;
  EXPECT_EQ(0, reader.checkDataMatchesInst(key));
}

// A save failing at each step of the safe write keeps the old file byte
// for byte, leaves no temporary file and the document as it was, and
// shows the failure box with the number and the path.
TEST(suInstFile, FailedSaveKeepsTheOldFileAndTheDocument) {
  Quiet quiet;
  NoticeHost host;
  const std::string path = str(host.workPresetFolder()) + "\\Organ.vqswork";
  ASSERT_TRUE(host.makeFolderOf(path));
  suContentInstFile doc;
  fillKind1(doc, "Organ");
  ASSERT_TRUE(doc.saveTo(nullptr, nullptr, qoStr(path.c_str())));
  const FsBytes old = suFileBytes(path);
  const std::string elsewhere = str(host.workPresetFolder()) + "\\Other.vqswork";

  const struct {
    int step;
    int error;
  } cases[] = {{1, 5}, {2, 44}, {3, 44}};
  for (const auto& c : cases) {
    for (const std::string& target : {path, elsewhere}) {
      g_boxes.clear();
      host.saved.clear();
      doc.setModified(true);
      suInstId idBefore;
      idBefore.copyFrom(doc.id);
      const std::string pathBefore = str(doc.header.path);
      {
        suFileFailingWrite failing(c.step);
        EXPECT_FALSE(doc.saveTo(nullptr, nullptr, qoStr(target.c_str()))) << c.step;
      }
      EXPECT_EQ(old, suFileBytes(path)) << c.step;
      EXPECT_FALSE(suFileExists(elsewhere)) << c.step;
      EXPECT_EQ((std::vector<std::string>{"Organ.vqswork"}), filesIn(str(host.workPresetFolder())))
          << c.step;
      EXPECT_EQ(pathBefore, str(doc.header.path));
      EXPECT_TRUE(doc.id.equals(idBefore)) << c.step;
      EXPECT_EQ(1, doc.modified);
      EXPECT_TRUE(host.saved.empty());
      ASSERT_EQ(1u, g_boxes.size()) << c.step;
      EXPECT_EQ("ファイルの作成に失敗しました。(ERR:" + std::to_string(c.error) + ")\n\n" + target, g_boxes[0]);
    }
  }
}

namespace {
BOOL CALLBACK countWindow(HWND window, LPARAM count) {
  if (IsWindow(window)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}
int threadWindows() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&n));
  return n;
}
// A real top-level window that editors would pass as the caller.
struct CallerWindow : qoWin {
  CallerWindow() {
    instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = "suInstFileTestCaller";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "caller", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, instance, nullptr);
  }
  ~CallerWindow() override {
    DestroyWindow(hwnd);
    hwnd = nullptr;
  }
};
}  // namespace

// Through a real caller window: the progress window opens over it and is
// gone afterwards, and the failure box is owned by the caller.
TEST(suInstFile, SaveOverARealCallerWindow) {
  Quiet quiet;
  NoticeHost host;
  CallerWindow caller;
  ASSERT_NE(nullptr, caller.hwnd);
  const int before = threadWindows();
  const std::string path = str(host.workPresetFolder()) + "\\Viola.vqswork";
  ASSERT_TRUE(host.makeFolderOf(path));
  suContentInstFile doc;
  fillKind1(doc, "Viola");
  doc.header.extraFlag = true;
  doc.header.distSpace = "Strings";
  EXPECT_TRUE(doc.saveTo(&caller, nullptr, qoStr(path.c_str())));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(before, threadWindows());
  const std::string dist = str(host.systemPresetFolder()) + "\\Strings\\Viola.vqsinst";
  EXPECT_TRUE(suFileExists(dist));
  // The host's own reader checks both files' layout.
  suFileExport(path, "SavedViola.vqswork",
               "magic QOSU-INST\nversion 20\nblocks 2\ndate " + std::to_string(doc.id.date) + "\ntime " +
                   std::to_string(doc.id.time) + "\n");
  suInstId distId;
  suFileReader reader;
  ASSERT_EQ(0, reader.readInstId(qoStr(dist.c_str()), distId));
  suFileExport(dist, "SavedViola.vqsinst",
               "magic QOSU-INST\nversion 20\nblocks 2\ndate " + std::to_string(distId.date) + "\ntime " +
                   std::to_string(distId.time) + "\n");

  g_boxOwners.clear();
  {
    suFileFailingWrite failing(2);
    EXPECT_FALSE(doc.saveTo(&caller, nullptr, qoStr(path.c_str())));
  }
  ASSERT_EQ(1u, g_boxOwners.size());
  EXPECT_EQ(caller.hwnd, g_boxOwners[0]);
  EXPECT_EQ(before, threadWindows());
}

// The distributable copy lands below the System Preset folder under its
// space, with its own identifier; the document keeps its header and
// identifier. Texts that would leave the folder are refused.
TEST(suInstFile, DistributionBuildAndRefusedTexts) {
  Quiet quiet;
  NoticeHost host;
  const std::string work = str(host.workPresetFolder()) + "\\Sub\\Harp.vqswork";
  ASSERT_TRUE(host.makeFolderOf(work));
  suContentInstFile doc;
  fillKind1(doc, "Harp");
  doc.header.extraFlag = true;
  doc.header.distSpace = "Concert";
  ASSERT_TRUE(doc.saveTo(nullptr, nullptr, qoStr(work.c_str())));
  const std::string dist = str(host.systemPresetFolder()) + "\\Concert\\Harp.vqsinst";
  ASSERT_TRUE(suFileExists(dist));
  EXPECT_EQ(1, doc.header.kind);
  EXPECT_EQ("Sub", str(doc.header.folder));
  EXPECT_EQ(work, str(doc.header.path));
  EXPECT_EQ((std::vector<uint32_t>{500, 500}), g_waits);
  suInstId distId;
  suFileReader reader;
  ASSERT_EQ(0, reader.readInstId(qoStr(dist.c_str()), distId));
  EXPECT_TRUE(distId.valid);
  EXPECT_NE(distId.uniqueWords[0], doc.id.uniqueWords[0]);
  suInstFile* loaded = nullptr;
  ASSERT_EQ(0, reader.loadInstrument(nullptr, qoStr(dist.c_str()), nullptr, false, &loaded));
  EXPECT_EQ(2, loaded->header.kind);
  EXPECT_EQ("Concert", str(loaded->header.space));
  EXPECT_EQ(2, loaded->contentCount());
  delete loaded;

  const struct {
    const char* space;
    const char* folder;
    const char* name;
  } refused[] = {{"..\\..\\Work Preset", "", "Harp"}, {"C:\\Windows", "", "Harp"}, {"\\abs", "", "Harp"},
                 {"Concert", "..", "Harp"},            {"Concert", "", "..\\x"}};
  for (const auto& r : refused) {
    g_boxes.clear();
    suPresetStore copy;
    copy.copyFrom(doc.header);
    copy.kind = suPresetStore::kindInstalled;
    copy.space = r.space;
    copy.folder = r.folder;
    copy.name = r.name;
    EXPECT_FALSE(doc.buildDistribution(nullptr, copy)) << r.space << "|" << r.name;
    ASSERT_EQ(1u, g_boxes.size()) << r.space;
    EXPECT_EQ(0u, g_boxes[0].find("ファイルの作成に失敗しました。(ERR:44)"));
  }
  EXPECT_EQ((std::vector<std::string>{"Harp.vqsinst"}), filesIn(str(host.systemPresetFolder()) + "\\Concert"));
  EXPECT_TRUE(filesIn(str(host.instrumentFolder())).empty());
}

// A distribution space stored as "space/folder" files the copy in that
// folder of the space, and the catalogue records the copy's path as the
// folder tree names it (no "/").
TEST(suInstFile, DistributionIntoAFolderOfASpace) {
  struct Catalogue : suWsServices {
    bool refreshInstInfo(const qoStr& path) override {
      paths.push_back(str(path));
      return true;
    }
    std::vector<std::string> paths;
  };
  Quiet quiet;
  NoticeHost host;
  const std::string work = str(host.workPresetFolder()) + "\\Lute.vqswork";
  ASSERT_TRUE(host.makeFolderOf(work));
  const std::string dist = str(host.systemPresetFolder()) + "\\Early\\Plucked\\Lute.vqsinst";
  ASSERT_TRUE(host.makeFolderOf(dist));
  suContentInstFile doc;
  fillKind1(doc, "Lute");
  doc.header.extraFlag = true;
  doc.header.distSpace = "Early/Plucked";
  Catalogue catalogue;
  ASSERT_TRUE(doc.saveTo(nullptr, &catalogue, qoStr(work.c_str())));
  EXPECT_TRUE(suFileExists(dist));
  EXPECT_EQ((std::vector<std::string>{work, dist}), catalogue.paths);
  EXPECT_EQ("Early/Plucked", str(doc.header.distSpace));
  suFileReader reader;
  suInstFile* loaded = nullptr;
  ASSERT_EQ(0, reader.loadInstrument(nullptr, qoStr(dist.c_str()), nullptr, false, &loaded));
  EXPECT_EQ(dist, str(loaded->header.path));
  EXPECT_EQ(2, loaded->header.kind);
  delete loaded;
}

// ---- The host's paths

TEST(suInstFile, HostInformationListPath) {
  NoticeHost host;
  EXPECT_EQ(str(host.dataFolder()) + "\\0006.vqsindex", str(host.instInfoListPath()));
  struct NoRoot : muiMain {
    qoStr soundRootFolder() override { return qoStr(""); }
  } none;
  EXPECT_EQ("", str(none.instInfoListPath()));
}
