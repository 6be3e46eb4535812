// The workstation's instrument catalogue and open instruments over a
// preset tree written here: the index checked at start-up and rewritten
// only when stale, the catalogue as the data model asks it, instruments
// found by code, loaded and registered once, closed through the command
// queue with the host told, placeholders, the save question and the
// variation switch of a part.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../data/suFileTestUtil.h"
#include "../fx/muiTestSoundSide.h"
#include "midiGmNameTable.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "suFileRecord.h"
#include "suFileWriter.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suSoundUiUtil.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsPartSetting.h"
#include "suWsServices.h"
#include "suWsTestKit.h"
#include "suWsWindows.h"

namespace {

std::string s(const qoStr& text) { return text.text() ? text.text() : ""; }

// A scratch sound folder whose host records the notices the workstation
// sends it.
class wsHost : public suFileScratch {
public:
  bool refreshSoundWindows() override { return note("sound windows"); }
  bool refreshSoundWindow2() override { return note("sound window 2"); }
  bool refreshInstrumentEditors() override { return note("instrument editors"); }
  bool note(const char* what) {
    notices.push_back(what);
    return true;
  }
  std::vector<std::string> notices;

  std::string work(const std::string& file) { return at("inst\\Work Preset\\" + file); }
  std::string installed(const std::string& space, const std::string& file) {
    return at("inst\\System Preset\\" + space + "\\" + file);
  }
  std::string index() { return s(vqsIndexPath()); }
};

// Every wait recorded, none taken; every box recorded, answered from a
// script (OK when it has run out).
struct waitsAndBoxes {
  static inline int waited = 0;
  static inline std::vector<std::string> shown;
  static inline std::deque<int> answers;
  static void wait(uint32_t ms) { waited += (int)ms; }
  static int answer(HWND__*, const char* text, const char*, unsigned) {
    shown.push_back(text ? text : "");
    if (answers.empty()) return IDOK;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  waitsAndBoxes() : waitBefore(qoWaitInstall(wait)), boxBefore(qoMessageBoxInstall(answer)) {
    waited = 0;
    shown.clear();
    answers.clear();
  }
  ~waitsAndBoxes() {
    qoWaitInstall(waitBefore);
    qoMessageBoxInstall(boxBefore);
  }
  qoWaitFn waitBefore;
  qoMessageBoxFn boxBefore;
};

// An instrument file of storage kind 1 (work) or 2 (installed) with one
// empty content, written by the sound source's own writer.
void putInstrument(wsHost& host, const std::string& path, int storage, int program, int category,
                   const char* space = "") {
  suContentInstFile doc;
  doc.header.kind = storage;
  doc.header.instType = 1;
  doc.header.nameFromFile = true;
  doc.header.program = program;
  doc.header.category = category;
  doc.header.space = space;
  doc.header.name = qoStr(path.c_str()).fileTitle();
  suInstContent* content = doc.contents.append(new suInstContent());
  content->newKeyMap();
  content->name = "normal";
  ASSERT_TRUE(host.makeFolderOf(path));
  suInstId id;
  id.create();
  suFileWriter writer;
  ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header)) << path;
}

// The index as a fresh catalogue reads it back: its paths in order.
std::vector<std::string> indexPaths(wsHost& host) {
  suInstInfoList list;
  std::vector<std::string> out;
  if (list.loadIndex(qoStr(host.index().c_str())) != 0) return {"(unreadable)"};
  for (int i = 0; i < list.count(); ++i) out.push_back(s(list.at(i)->path));
  return out;
}

// A document whose destruction the test sees.
struct trackedInst : suContentInstFile {
  explicit trackedInst(int* deaths) : deaths(deaths) {}
  ~trackedInst() override { ++*deaths; }
  int* deaths;
};

}  // namespace

// The index is rewritten, under its progress second, exactly when it
// cannot be read or keeps another number of files than the tree holds; a
// file the catalogue cannot read is still counted once. Start-up runs the
// check; without a sound folder nothing is read or shown.
TEST(suWsInstruments, TheIndexIsRewrittenOnlyWhenItIsStale) {
  waitsAndBoxes script;
  {
    muiMain* before = muiMain::install(nullptr);
    suWs bare;
    EXPECT_FALSE(bare.checkInstrumentIndex(nullptr));
    EXPECT_TRUE(bare.startUp(0));
    EXPECT_EQ(0, script.waited);
    muiMain::install(before);
  }
  wsHost host;
  const std::string piano = host.work("Piano.vqswork");
  const std::string harp = host.installed("Acme", "Harp.vqsinst");
  putInstrument(host, piano, 1, 1, 1);
  putInstrument(host, harp, 2, 47, 10, "Acme");
  host.makeFolderOf(host.work("Broken.vqswork"));
  suFilePut(host.work("Broken.vqswork"), FsBytes{'n', 'o', 'p', 'e'});

  // Start-up over a tree without an index writes one.
  {
    suWs ws;
    ASSERT_TRUE(ws.startUp(0));
    EXPECT_EQ(1000, script.waited);
    EXPECT_EQ(3, ws.instInfo.count());
  }
  EXPECT_EQ(3u, indexPaths(host).size());

  suWs ws;
  struct step {
    const char* what;
    int waited;
    size_t indexed;
  };
  const step steps[] = {
      {"index matches the tree", 0, 3},
      {"a file added", 1000, 4},
      {"nothing changed since", 0, 4},
      {"a file removed", 1000, 3},
      {"index unreadable", 1000, 3},
      {"index missing", 1000, 3},
  };
  for (const step& st : steps) {
    SCOPED_TRACE(st.what);
    const std::string what = st.what;
    if (what == "a file added") putInstrument(host, host.work("Organ.vqswork"), 1, 17, 3);
    if (what == "a file removed") DeleteFileA(host.work("Organ.vqswork").c_str());
    if (what == "index unreadable") suFilePut(host.index(), FsBytes{'x', 'y', 'z'});
    if (what == "index missing") DeleteFileA(host.index().c_str());
    script.waited = 0;
    EXPECT_TRUE(ws.checkInstrumentIndex(nullptr));
    EXPECT_EQ(st.waited, script.waited);
    EXPECT_EQ(st.indexed, indexPaths(host).size());
    EXPECT_EQ((int)st.indexed, ws.instInfo.count());
  }
  EXPECT_NE(nullptr, ws.instInfo.findByPath(piano.c_str()));
  EXPECT_NE(nullptr, ws.instInfo.findByPath(harp.c_str()));
  EXPECT_EQ(nullptr, ws.instInfo.findByPath(host.work("Organ.vqswork").c_str()));
  EXPECT_TRUE(script.shown.empty());
}

namespace {
// The sound windows, recording how the audio instrument list was held.
struct holdingWindows : suWsWindows {
  bool openParamWindow(void*, const char*) override { return false; }
  bool paramWindowFor(void*) override { return false; }
  bool openInInstrumentList(void*) override { return false; }
  bool notifyInstrumentList() override { return false; }
  int instrumentListValue() override { return 0; }
  bool instrumentListFlag() override { return false; }
  bool shareInstrumentValue(int) override { return false; }
  bool refresh() override { return false; }
  bool holdInstrumentListRedraw(bool hold) override {
    calls.push_back(std::string(hold ? "hold" : "release") + " with " +
                    std::to_string(ws ? ws->instInfo.count() : -1) + " entries");
    return true;
  }
  suWs* ws = nullptr;
  std::vector<std::string> calls;
};
}  // namespace

// Rebuilding from files a caller collected rereads them all when forced,
// with the list's redraw held around the work, and saves the index.
TEST(suWsInstruments, RebuildingHoldsTheInstrumentListsRedraw) {
  waitsAndBoxes script;
  wsHost host;
  putInstrument(host, host.work("Piano.vqswork"), 1, 1, 1);
  suWs ws;
  holdingWindows windows;
  windows.ws = &ws;
  ws.setWindows(&windows);
  ASSERT_TRUE(ws.presetList.rebuild());
  qoPtrList<suFileRecord*> files;
  ASSERT_TRUE(ws.instInfo.listFiles(files, ws.presetList));
  putInstrument(host, host.work("Strings.vqswork"), 1, 49, 7);
  ASSERT_TRUE(ws.instInfo.listFiles(files, ws.presetList));

  EXPECT_TRUE(ws.rebuildInstrumentList(nullptr, files, 1));
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"hold with 0 entries", "release with 2 entries"}));
  EXPECT_EQ(1000, script.waited);
  EXPECT_EQ(indexPaths(host), (std::vector<std::string>{host.work("Piano.vqswork"), host.work("Strings.vqswork")}));
  ws.instInfo.clearList(files);
  ws.setWindows(nullptr);
}

// The data model's questions about the catalogue reach the workstation's:
// the data flag of an entry, an entry refreshed from its rewritten file
// (listed once, the index saved with it), and the index saved on demand.
TEST(suWsInstruments, TheDataModelAsksTheWorkstationsCatalogue) {
  waitsAndBoxes script;
  wsHost host;
  const std::string piano = host.work("Piano.vqswork");
  putInstrument(host, piano, 1, 1, 1);
  suWs ws;
  ASSERT_TRUE(ws.checkInstrumentIndex(nullptr));
  suWsServices* services = suWsServices::installed();
  ASSERT_NE(nullptr, services);

  int flag = 7;
  EXPECT_FALSE(services->infoDataFlag(qoStr(host.work("None.vqswork").c_str()), flag));
  EXPECT_EQ(7, flag);
  EXPECT_TRUE(services->infoDataFlag(qoStr(piano.c_str()), flag));
  EXPECT_EQ(0, flag);
  ws.instInfo.findByPath(piano.c_str())->dataFlag = 1;
  EXPECT_TRUE(services->infoDataFlag(qoStr(piano.c_str()), flag));
  EXPECT_EQ(1, flag);

  putInstrument(host, piano, 1, 5, 1);
  EXPECT_TRUE(services->refreshInstInfo(qoStr(piano.c_str())));
  ASSERT_EQ(1, ws.instInfo.count());
  EXPECT_EQ(5, ws.instInfo.at(0)->category);
  suInstInfoList reread;
  ASSERT_EQ(0, reread.loadIndex(qoStr(host.index().c_str())));
  ASSERT_EQ(1, reread.count());
  EXPECT_EQ(5, reread.at(0)->category);

  // A file the catalogue did not know joins it.
  const std::string organ = host.work("Organ.vqswork");
  putInstrument(host, organ, 1, 17, 3);
  EXPECT_TRUE(services->refreshInstInfo(qoStr(organ.c_str())));
  EXPECT_EQ(indexPaths(host), (std::vector<std::string>{organ, piano}));

  DeleteFileA(host.index().c_str());
  EXPECT_TRUE(services->saveInstInfoList());
  EXPECT_EQ(indexPaths(host), (std::vector<std::string>{organ, piano}));
}

// An instrument is listed once however often it is registered.
TEST(suWsInstruments, InstrumentsAreRegisteredOnce) {
  suWs ws;
  int deaths = 0;
  trackedInst* a = new trackedInst(&deaths);
  trackedInst* b = new trackedInst(&deaths);
  EXPECT_EQ(nullptr, ws.registerInstrument(nullptr));
  EXPECT_EQ(a, ws.registerInstrument(a));
  EXPECT_EQ(a, ws.registerInstrument(a));
  EXPECT_EQ(b, ws.registerInstrument(b));
  EXPECT_EQ(2, ws.openInstruments.count());
  EXPECT_EQ(0, deaths);
}

// Closing through the queue (kind 13): every player that held the
// instrument lets it go, the host is told three times, and the instrument
// is destroyed whether it was listed or not.
TEST(suWsInstruments, ClosingThroughTheQueueLetsPlayersGoAndTellsTheHost) {
  waitsAndBoxes script;
  wsHost host;
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  int deaths = 0;
  trackedInst* listed = new trackedInst(&deaths);
  ASSERT_EQ(listed, ws.registerInstrument(listed));
  suVqsInst part;
  part.attachInstrument(listed);
  ASSERT_TRUE(ws.addParticipant(&part));
  ws.drainCommands();
  ASSERT_EQ(0, ws.participants.indexOf(&part));
  ws.previews[0].attachInstrument(listed);
  ASSERT_TRUE(ws.isPreviewInstrument(listed));

  ASSERT_TRUE(ws.postCloseInstrument(listed));
  ws.drainCommands();
  EXPECT_EQ(1, deaths);
  EXPECT_EQ(0, ws.openInstruments.count());
  EXPECT_EQ(nullptr, part.instrument());
  EXPECT_EQ(nullptr, ws.previews[0].instrument());
  EXPECT_EQ(host.notices,
            (std::vector<std::string>{"sound windows", "sound window 2", "instrument editors"}));

  host.notices.clear();
  ASSERT_TRUE(ws.postCloseInstrument(new trackedInst(&deaths)));
  ws.drainCommands();
  EXPECT_EQ(2, deaths);
  EXPECT_EQ(3u, host.notices.size());
  EXPECT_FALSE(ws.closeInstrument(nullptr));
  ws.removeAllParticipants();
  ws.drainCommands();
}

// A code finds an installed instrument of that code first, else a work
// instrument of the code's category; loading reads the file once and
// registers it, and answers the open one afterwards.
TEST(suWsInstruments, InstrumentsAreFoundByCodeAndLoadedOnce) {
  waitsAndBoxes script;
  wsHost host;
  midiGmNameTable names;
  ASSERT_NE(0, names.categoryOf(2));
  ASSERT_EQ(names.categoryOf(1), names.categoryOf(2));
  ASSERT_NE(names.categoryOf(1), names.categoryOf(47));
  ASSERT_EQ(names.categoryOf(41), names.categoryOf(47));
  ASSERT_NE(names.categoryOf(57), names.categoryOf(47));
  ASSERT_NE(names.categoryOf(57), names.categoryOf(1));
  ASSERT_EQ(0, names.categoryOf(250));
  const std::string harp = host.installed("Acme", "Harp.vqsinst");
  const std::string workHarp = host.work("MyHarp.vqswork");
  const std::string piano = host.work("Piano.vqswork");
  putInstrument(host, harp, 2, 47, names.categoryOf(47), "Acme");
  putInstrument(host, workHarp, 1, 47, names.categoryOf(47));
  putInstrument(host, piano, 1, 1, names.categoryOf(1));
  suWs ws;
  ASSERT_TRUE(ws.checkInstrumentIndex(nullptr));
  ASSERT_EQ(3, ws.instInfo.count());

  const struct {
    int code;
    std::string path;  // empty: none
  } cases[] = {
      {47, harp},      // installed before the work instrument of the same code
      {41, workHarp},  // no installed one: a work instrument of its category
      {1, piano},
      {2, piano},
      {57, ""},        // a category no work instrument has
      {0, ""},         // no category
      {250, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const suInstInfo* entry = ws.findInstrumentFile(c.code);
    EXPECT_EQ(c.path, entry ? s(entry->path) : std::string());
  }

  suInstFile* loaded = ws.loadInstrument(1);
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(piano, s(loaded->header.path));
  EXPECT_EQ("Piano", s(loaded->header.name));
  EXPECT_EQ(1, ws.openInstruments.count());
  EXPECT_EQ(loaded, ws.loadInstrument(2));
  EXPECT_EQ(1, ws.openInstruments.count());
  EXPECT_EQ(nullptr, ws.loadInstrument(57));

  // A file that vanished after it was catalogued reads nothing.
  DeleteFileA(harp.c_str());
  EXPECT_EQ(nullptr, ws.loadInstrument(47));
  EXPECT_EQ(1, ws.openInstruments.count());

  suPresetStore header;
  suInstId id;
  EXPECT_TRUE(ws.readInstrumentHeader2(qoStr(piano.c_str()), id, header));
  EXPECT_TRUE(id.valid);
  EXPECT_EQ(1, header.program);
  EXPECT_FALSE(ws.readInstrumentHeader(qoStr(harp.c_str()), header));
  suInstFile* none = reinterpret_cast<suInstFile*>(1);
  EXPECT_FALSE(ws.readInstrumentFile(qoStr(harp.c_str()), &none));
  EXPECT_EQ(nullptr, none);
}

// The placeholder of a file that cannot be read.
TEST(suWsInstruments, AMissingInstrumentIsAPlaceholderNamingTheFile) {
  suWs ws;
  const char* path = "C:\\x\\inst\\Work Preset\\Gone.vqswork";
  std::unique_ptr<suInstFile> missing(ws.missingInstrument(qoStr(path), 5));
  ASSERT_NE(nullptr, missing);
  EXPECT_EQ(1, missing->kind);
  EXPECT_EQ(5, missing->state);
  EXPECT_EQ(5, missing->header.loadResult);
  EXPECT_EQ("Gone", s(missing->header.name));
  EXPECT_EQ(path, s(missing->header.path));
  EXPECT_EQ("楽器が存在しないか読み込めません。エラーコード(5)\n対象ファイル「 C:\\x\\inst\\Work Preset\\Gone.vqswork 」",
            s(missing->header.memo));
  EXPECT_EQ(0, ws.openInstruments.count());
}

namespace {
struct discardingSide : muiTestSoundSide {
  bool discardChanges(suInstFile* instrument) override {
    discarded.push_back(instrument);
    return true;
  }
  std::vector<suInstFile*> discarded;
};
}  // namespace

// The save question: nothing to ask for an unchanged instrument; yes
// saves (to the place its header names, and the catalogue learns the
// file), no lets the host drop the changes, cancel and a failed save
// stop.
TEST(suWsInstruments, TheSaveQuestionAnswers) {
  const struct {
    const char* what;
    bool modified;
    int answer;  // the box's button; 0 no question
    bool failWrite;
    int result;
    bool saved;
    bool discarded;
  } cases[] = {
      {"unchanged", false, 0, false, 4, false, false},
      {"yes", true, IDYES, false, 4, true, false},
      {"yes, the write fails", true, IDYES, true, 3, false, false},
      {"no", true, IDNO, false, 4, false, true},
      {"cancel", true, IDCANCEL, false, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    waitsAndBoxes script;
    wsHost host;
    discardingSide side;
    host.setSoundSide(&side);
    suWs ws;
    suContentInstFile* doc = new suContentInstFile();
    doc->header.kind = 1;
    doc->header.instType = 1;
    doc->header.nameFromFile = true;
    doc->header.name = "Lead";
    doc->header.space = "Work Preset";
    doc->contents.append(new suInstContent())->newKeyMap();
    doc->modified = c.modified ? 1 : 0;
    ws.registerInstrument(doc);
    const std::string path = host.work("Lead.vqswork");
    host.makeFolderOf(path);
    if (c.answer) script.answers.push_back(c.answer);
    {
      std::unique_ptr<suFileFailingWrite> failing(c.failWrite ? new suFileFailingWrite(1) : nullptr);
      EXPECT_EQ(c.result, ws.askSaveAudioInstrument(nullptr, doc));
    }
    if (c.answer) {
      ASSERT_FALSE(script.shown.empty());
      EXPECT_EQ("Audio 楽器「 Lead 」の変更を保存しますか？", script.shown[0]);
    } else {
      EXPECT_TRUE(script.shown.empty());
    }
    EXPECT_EQ(c.saved, suFileExists(path));
    EXPECT_EQ(c.saved, ws.instInfo.findByPath(path.c_str()) != nullptr);
    EXPECT_EQ(c.discarded, side.discarded.size() == 1);
    host.setSoundSide(nullptr);
  }
}

namespace {
// A part's sound setting that plays one instrument and switches to
// another on request.
struct switchingPart : suWsPartSetting {
  suVqsInst* participant() override { return &player; }
  suInstFile* switchVariation(int index) override {
    switched.push_back(index);
    return given;
  }
  bool takeVariationText(int index, const qoStr& text) override {
    texts.push_back(std::to_string(index) + ":" + s(text));
    return true;
  }
  suVqsInst player;
  suInstFile* given = nullptr;
  std::vector<int> switched;
  std::vector<std::string> texts;
};
}  // namespace

// Replacing a part's instrument switches its variation and hands the text
// on; the instrument the switch gave up is handed back, or closed through
// the queue when asked.
TEST(suWsInstruments, ReplacingAPartsInstrumentClosesTheOldOneWhenAsked) {
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  int deaths = 0;
  switchingPart part;
  part.given = ws.registerInstrument(new trackedInst(&deaths));

  EXPECT_EQ(part.given, ws.replaceInstrument(&part, 2, qoStr("Soft"), false));
  ws.drainCommands();
  EXPECT_EQ(0, deaths);
  EXPECT_EQ(1, ws.openInstruments.count());

  EXPECT_EQ(nullptr, ws.replaceInstrument(&part, 3, qoStr(""), true));
  ws.drainCommands();
  EXPECT_EQ(1, deaths);
  EXPECT_EQ(0, ws.openInstruments.count());
  EXPECT_EQ(part.switched, (std::vector<int>{2, 3}));
  EXPECT_EQ(part.texts, (std::vector<std::string>{"2:Soft"}));
  EXPECT_EQ(nullptr, ws.replaceInstrument(nullptr, 1, qoStr("x"), true));
}

namespace {

// The host's notices with the thread each came on.
class threadHost : public wsHost {
public:
  bool refreshSoundWindows() override { return on(wsHost::refreshSoundWindows()); }
  bool refreshSoundWindow2() override { return on(wsHost::refreshSoundWindow2()); }
  bool refreshInstrumentEditors() override { return on(wsHost::refreshInstrumentEditors()); }
  bool instrumentsChanged() override { return on(note("instruments changed")); }
  bool on(bool answer) {
    threads.push_back(GetCurrentThreadId());
    return answer;
  }
  std::vector<DWORD> threads;
};

// A document that notes the thread it is destroyed on.
struct threadInst : suContentInstFile {
  explicit threadInst(std::vector<DWORD>* to) : freedOn(to) {}
  ~threadInst() override { freedOn->push_back(GetCurrentThreadId()); }
  std::vector<DWORD>* freedOn;
};

}  // namespace

// Closed while the device plays: the device's block only makes the players
// let go of the instrument; it is destroyed, and the host told, on the
// interface thread where the returned command is freed. A direct close
// while blocks render elsewhere goes the same way.
TEST(suWsInstruments, ADeviceBlockLetsGoAndTheInterfaceThreadFinishesTheClose) {
  waitsAndBoxes script;
  threadHost host;
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  std::vector<DWORD> freedOn;
  const DWORD self = GetCurrentThreadId();
  suVqsInst part;
  ASSERT_TRUE(d.ws.addParticipant(&part));
  struct Case {
    const char* name;
    bool direct;
  } cases[] = {{"posted", false}, {"closed directly", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    threadInst* instrument = new threadInst(&freedOn);
    ASSERT_EQ(instrument, d.ws.registerInstrument(instrument));
    part.attachInstrument(instrument);
    ASSERT_EQ(1, d.fake.play(1));
    ASSERT_EQ(0, d.ws.participants.indexOf(&part));
    host.notices.clear();
    host.threads.clear();
    freedOn.clear();
    ASSERT_TRUE(c.direct ? d.ws.closeInstrument(instrument) : d.ws.postCloseInstrument(instrument));
    EXPECT_EQ(instrument, part.instrument());  // nothing before the block
    ASSERT_EQ(1, d.fake.play(1));
    EXPECT_EQ(nullptr, part.instrument());
    EXPECT_TRUE(freedOn.empty());
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(1, d.ws.openInstruments.count());
    EXPECT_TRUE(d.ws.freeReturnedCommands());
    EXPECT_EQ(freedOn, std::vector<DWORD>{self});
    EXPECT_EQ(0, d.ws.openInstruments.count());
    EXPECT_EQ(host.notices, (std::vector<std::string>{"sound windows", "sound window 2", "instrument editors",
                                                      "instruments changed"}));
    EXPECT_EQ(host.threads, std::vector<DWORD>(4, self));
  }
  ASSERT_TRUE(d.ws.removeParticipant(&part));
  ASSERT_EQ(1, d.fake.play(1));
}

namespace {

// Notes how many instruments had died when it ran.
class deathsAtRun : public suCommand {
public:
  deathsAtRun(const int* deaths, std::vector<int>* seen) : suCommand(0), m_deaths(deaths), m_seen(seen) {}
  bool run(suWs*) override {
    m_seen->push_back(*m_deaths);
    return true;
  }

private:
  const int* m_deaths;
  std::vector<int>* m_seen;
};

}  // namespace

// A close while output is idle first runs what was queued before it, which
// may still reach the instrument, and is done before it answers.
TEST(suWsInstruments, ClosingWhileOutputIsIdleRunsWhatWasQueuedFirst) {
  waitsAndBoxes script;
  wsHost host;
  qoTestClock clock(100000);
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 64));
  std::thread([&] { ws.render(nullptr, 64, 7, 0); }).join();  // a device played
  int deaths = 0;
  trackedInst* instrument = new trackedInst(&deaths);
  ASSERT_EQ(instrument, ws.registerInstrument(instrument));
  std::vector<int> seen;
  ASSERT_TRUE(ws.postCommand(new deathsAtRun(&deaths, &seen)));
  EXPECT_TRUE(seen.empty());  // waits for a block
  qoTestClock::advance(2000);  // none comes: output is idle
  host.notices.clear();
  ASSERT_TRUE(ws.closeInstrument(instrument));
  EXPECT_EQ(seen, std::vector<int>{0});
  EXPECT_EQ(1, deaths);
  EXPECT_EQ(0, ws.openInstruments.count());
  EXPECT_EQ(3u, host.notices.size());
}
