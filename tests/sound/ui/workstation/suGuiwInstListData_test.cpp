// Sound-data creation of the audio instrument list over a preset tree
// written here with the sound source's own writer: which entries need
// data, batches over lists with the time limit on the test clock and the
// cancel through the real progress window, the selected instrument tried
// again after its data is made, rebuilding existing data, failing writes
// that leave no part of a file, and the scope chosen in the real dialog.
#include "suGuiwInstListData.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../audio/suGuiwDialogTestUtil.h"
#include "../../../base/core/qoTestClock.h"
#include "../../../base/core/qoTestFolderFiles.h"
#include "../../../base/core/qoTraceCapture.h"
#include "../../data/suFileTestUtil.h"
#include "../controls/suControlTestUtil.h"
#include "qoClock.h"
#include "qoFsFileW.h"
#include "qoMessageBox.h"
#include "qoWinStatus.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suGuiwInstTable.h"
#include "suGuiwSndDataDlg.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suSoundUiUtil.h"
#include "suWs.h"

namespace {

std::string s(const qoStr& text) { return text.text() ? text.text() : ""; }

// The progress window of this thread, when one is up. Only a window of
// this thread: other test programs on the same display show progress
// windows of the same class, and their window data means nothing here.
qoWinStatus* liveProgress() {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, "qoWinStatus", nullptr)) != nullptr) {
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) continue;
    return dynamic_cast<qoWinStatus*>(reinterpret_cast<qoWin*>(GetWindowLongPtrA(window, GWLP_USERDATA)));
  }
  return nullptr;
}

// What the batch looked like when a sound-data file was opened.
struct writeSeen {
  std::string instrument;
  std::string message;
  bool progressUp = false;
  bool cancelOffered = false;
  HWND progressOwner = nullptr;
  bool listEnabled = true;
  bool indexPresent = true;
};

// A scratch sound folder whose host sees every sound-data file opened:
// it records the batch's state, moves the test clock on and, at the write
// chosen, presses the progress window's close box.
class dataHost : public suFileScratch {
public:
  qoFsFileW* openSoundDataForWrite(qoStr instrumentPath) override {
    writeSeen seen;
    seen.instrument = s(instrumentPath.fileTitle());
    if (qoWinStatus* progress = liveProgress()) {
      seen.progressUp = true;
      seen.message = s(progress->message);
      seen.cancelOffered = progress->cancelAllowed;
      seen.progressOwner = progress->ownerWindow;
      if ((int)writes.size() + 1 == cancelAtWrite) {
        // The pointer moves over the frame to the close box first.
        for (int x = 300; x < 390; x += 30)
          PostMessageA(progress->hwnd, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(x, 5));
        PostMessageA(progress->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    }
    seen.listEnabled = listWindow ? IsWindowEnabled(listWindow) != FALSE : true;
    seen.indexPresent = suFileExists(index());
    writes.push_back(seen);
    qoTestClock::advance(msPerWrite);
    return muiMain::openSoundDataForWrite(instrumentPath);
  }

  std::string work(const std::string& title) { return at("inst\\Work Preset\\" + title + ".vqswork"); }
  std::string dataOf(const std::string& instrumentPath) {
    return s(soundDataPath(qoStr(instrumentPath.c_str())));
  }
  std::string index() { return s(vqsIndexPath()); }
  std::vector<std::string> written() const {
    std::vector<std::string> out;
    for (const writeSeen& w : writes) out.push_back(w.instrument);
    return out;
  }

  std::vector<writeSeen> writes;
  uint32_t msPerWrite = 0;
  int cancelAtWrite = 0;
  HWND listWindow = nullptr;
};

// Every box recorded and answered OK.
struct boxes {
  static inline std::vector<std::string> shown;
  static int answer(HWND__*, const char* text, const char*, unsigned) {
    shown.push_back(text ? text : "");
    return IDOK;
  }
  static void noWait(uint32_t) {}
  boxes() : before(qoMessageBoxInstall(answer)), waitBefore(qoWaitInstall(noWait)) { shown.clear(); }
  ~boxes() {
    qoMessageBoxInstall(before);
    qoWaitInstall(waitBefore);
  }
  qoMessageBoxFn before;
  qoWaitFn waitBefore;
};

// The list window as far as creation needs it: a real tool window with
// the instrument table, recording what creation asks back of it.
class listStandIn : public sucontrols::ControlTool, public suGuiwInstListData::listHooks {
public:
  listStandIn() : ControlTool(600, 300) { table.setOwner(&colours); }
  bool selectRow() override {
    const suInstInfo* entry = table.selectedEntry();
    calls.push_back("select " + (entry ? s(entry->name) : std::string("none")) + " status " +
                    std::to_string(entry ? entry->dataState : -1));
    return true;
  }
  bool updateButtons() override {
    calls.push_back("buttons");
    return true;
  }
  bool refreshTable(bool resetScroll) override {
    calls.push_back(resetScroll ? "table reset" : "table kept");
    return true;
  }
  suGuiwInstTable table;
  std::vector<std::string> calls;
};

// A kind-1 work instrument with one content, written by the sound source's
// writer; with data set its sound data too, made for id dated dataDate
// (0: the instrument's own identifier, so the data matches).
void putInstrument(dataHost& host, const std::string& title, bool withData = false, int dataDate = 0,
                   int kind = 1) {
  const std::string path = host.work(title);
  suWsServices none;
  std::unique_ptr<suInstFile> doc(none.createInstrument(kind));
  ASSERT_TRUE(doc);
  doc->header.kind = 1;
  doc->header.instType = kind;
  doc->header.nameFromFile = true;
  doc->header.program = 1;
  doc->header.category = 1;
  doc->header.name = qoStr(title.c_str());
  if (suContentInstFile* content = dynamic_cast<suContentInstFile*>(doc.get())) {
    if (kind == 1) {
      suInstContent* c = content->contents.append(new suInstContent());
      c->newKeyMap();
      c->name = "normal";
    }
  }
  ASSERT_TRUE(host.makeFolderOf(path));
  suInstId id;
  id.create();
  suFileWriter writer;
  ASSERT_EQ(0, writer.writeInstrument(path.c_str(), doc.get(), id, doc->header)) << path;
  if (!withData) return;
  suInstId dataId;
  dataId.copyFrom(id);
  if (dataDate) dataId.date = dataDate;
  ASSERT_EQ(0, writer.writeSoundData(path.c_str(), doc.get(), dataId)) << path;
}

// The workstation, its catalogue read from the tree, and the list window
// bound to creation.
class InstListData : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    list.destroyWindow();
    owner.destroyWindow();
  }
  // The catalogue rebuilt from the tree, every entry shown, the window
  // opened and bound.
  void open() {
    ASSERT_TRUE(ws.updateInstrumentList(nullptr, 1));
    list.table.entries.clear();
    for (int i = 0; i < ws.instInfo.count(); ++i) list.table.entries.append(ws.instInfo.at(i));
    list.table.buildColumns();
    list.table.setBounds(10, 10, 580, 280);
    list.controls.add(&list.table);
    ASSERT_TRUE(list.open(owner));
    host.listWindow = list.hwnd;
    host.writes.clear();
    data.bind(&ws, &list, &list.table, &list);
  }
  suInstInfo* entry(const std::string& title) {
    return ws.instInfo.findByPath(qoStr(host.work(title).c_str()));
  }
  int status(const std::string& title) {
    const suInstInfo* e = entry(title);
    return e ? e->dataState : -1;
  }
  std::vector<int> statuses(const std::vector<std::string>& titles) {
    std::vector<int> out;
    for (const std::string& t : titles) out.push_back(status(t));
    return out;
  }
  // Statuses as a fresh catalogue reads them back from the stored index.
  std::vector<int> indexedStatuses(const std::vector<std::string>& titles) {
    suInstInfoList stored;
    if (stored.loadIndex(qoStr(host.index().c_str())) != 0) return {};
    std::vector<int> out;
    for (const std::string& t : titles) {
      const suInstInfo* e = stored.findByPath(qoStr(host.work(t).c_str()));
      out.push_back(e ? e->dataState : -1);
    }
    return out;
  }
  bool hasData(const std::string& title) { return suFileExists(host.dataOf(host.work(title))); }
  qoPtrList<suInstInfo*> all() { return qoPtrList<suInstInfo*>(ws.instInfo.entries); }

  boxes answers;
  qoTestClock clock;
  dataHost host;
  suWs ws;
  sucontrols::ToolOwner owner;
  listStandIn list;
  suGuiwInstListData data;
};

}  // namespace

// Only a status other than 0 that creation can cure counts; the unusable
// states 3, 4 and 5 never do.
TEST(suGuiwInstListDataRules, EntriesNeedDataForCurableStatusesOnly) {
  struct Case {
    int status;
    bool needs;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {7, true}, {-1, true}};
  suWs ws;
  suGuiwInstListData data;
  EXPECT_EQ(0, data.countNeedingData());
  data.bind(&ws, nullptr, nullptr, nullptr);
  int expected = 0;
  for (const Case& c : cases) {
    suInstInfo* e = new suInstInfo();
    e->dataState = c.status;
    ws.instInfo.append(e);
    EXPECT_EQ(c.needs, suGuiwInstListData::needsData(*e)) << c.status;
    expected += c.needs;
  }
  EXPECT_EQ(expected, data.countNeedingData());
}

// A batch over the whole catalogue makes the data of the entries that need
// it, in list order, under the workstation's progress window owned by the
// list, with cancelling offered and the list disabled; the stored index is
// absent while it runs and saved with the new statuses after. Entries up
// to date or unreadable are not touched; the selected row is tried again.
TEST_F(InstListData, ListBatchMakesTheDataOfTheEntriesThatNeedIt) {
  putInstrument(host, "Alto");
  putInstrument(host, "Bass", true);
  putInstrument(host, "Cello", true, 20000101);
  putInstrument(host, "Drum");
  suFilePut(host.work("Echo"), FsBytes{'n', 'o', 'p', 'e'});
  open();
  const std::vector<std::string> titles = {"Alto", "Bass", "Cello", "Drum", "Echo"};
  ASSERT_EQ((std::vector<int>{1, 0, 1, 1, 4}), statuses(titles));
  EXPECT_EQ(3, data.countNeedingData());
  const FsBytes bassData = suFileBytes(host.dataOf(host.work("Bass")));
  ASSERT_TRUE(list.table.selectEntry(entry("Cello")));

  EXPECT_TRUE(data.createDataForList(all(), false, 0, false));

  EXPECT_EQ((std::vector<std::string>{"Alto", "Cello", "Drum"}), host.written());
  const char* messages[] = {"1/3 ... Alto", "2/3 ... Cello", "3/3 ... Drum"};
  for (size_t i = 0; i < host.writes.size() && i < 3; ++i) {
    const writeSeen& w = host.writes[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(w.progressUp);
    EXPECT_EQ(messages[i], w.message);
    EXPECT_TRUE(w.cancelOffered);
    EXPECT_EQ(list.hwnd, w.progressOwner);
    EXPECT_FALSE(w.listEnabled);
    EXPECT_FALSE(w.indexPresent);
  }
  EXPECT_EQ(nullptr, liveProgress());
  EXPECT_TRUE(IsWindowEnabled(list.hwnd));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 4}), statuses(titles));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 4}), indexedStatuses(titles));
  EXPECT_EQ(bassData, suFileBytes(host.dataOf(host.work("Bass"))));
  EXPECT_FALSE(hasData("Echo"));
  EXPECT_EQ(0, data.countNeedingData());
  EXPECT_EQ((std::vector<std::string>{"select Cello status 0", "buttons"}), list.calls);
  EXPECT_TRUE(answers.shown.empty());
  // The data made belongs to its instrument as the reader sees it.
  suFileReader reader;
  EXPECT_EQ(+suFileReader::kDataMatches, reader.checkDataMatchesInst(qoStr(host.work("Alto").c_str())));
  suFileExport(host.dataOf(host.work("Alto")), "made-alto.vqsdata",
               "magic QOSU-DATA\nversion 6\nblocks 2\ndate " + std::to_string(entry("Alto")->id.date) +
                   "\ntime " + std::to_string(entry("Alto")->id.time) + "\n");
}

// Nothing to make: the information, no file written, the index kept.
TEST_F(InstListData, NothingToMakeShowsTheInformationAndWritesNothing) {
  putInstrument(host, "Alto", true);
  suFilePut(host.work("Echo"), FsBytes{'n', 'o', 'p', 'e'});
  open();
  ASSERT_TRUE(suFileExists(host.index()));
  EXPECT_FALSE(data.createDataForList(all(), true, 60000, false));
  EXPECT_EQ((std::vector<std::string>{"作成を必要とする楽器はありません。"}), answers.shown);
  EXPECT_TRUE(host.writes.empty());
  EXPECT_TRUE(suFileExists(host.index()));
  EXPECT_TRUE(list.calls.empty());
  // An empty list says the same.
  answers.shown.clear();
  EXPECT_FALSE(data.createDataForList(qoPtrList<suInstInfo*>(), false, 0, false));
  EXPECT_EQ((std::vector<std::string>{"作成を必要とする楽器はありません。"}), answers.shown);
}

// Rebuilding deletes the scope's data first, so every creatable entry of
// the scope is made again; unusable entries stay out, an instrument of a
// kind without sound data stays up to date, and entries outside the scope
// keep their data.
TEST_F(InstListData, RebuildingMakesEveryCreatableEntryOfTheScopeAgain) {
  putInstrument(host, "Alto", true);
  putInstrument(host, "Bass", true);
  putInstrument(host, "Cello", true);
  putInstrument(host, "Keys", false, 0, 5);
  suFilePut(host.work("Echo"), FsBytes{'n', 'o', 'p', 'e'});
  // A file of a newer version: its header is unreadable, its check too new.
  putInstrument(host, "Future", true);
  suFileSetVersion(host.work("Future"), 9, 99);
  open();
  const std::vector<std::string> titles = {"Alto", "Bass", "Cello", "Echo", "Keys", "Future"};
  ASSERT_EQ((std::vector<int>{0, 0, 0, 4, 0, 4}), statuses(titles));
  const FsBytes celloData = suFileBytes(host.dataOf(host.work("Cello")));
  qoPtrList<suInstInfo*> scope;
  for (const char* t : {"Alto", "Bass", "Echo", "Keys", "Future"}) scope.append(entry(t));
  list.calls.clear();

  EXPECT_TRUE(data.createDataForList(scope, false, 0, true));

  EXPECT_EQ((std::vector<std::string>{"Alto", "Bass"}), host.written());
  EXPECT_EQ((std::vector<int>{0, 0, 0, 4, 0, 5}), statuses(titles));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 4, 0, 5}), indexedStatuses(titles));
  EXPECT_EQ(celloData, suFileBytes(host.dataOf(host.work("Cello"))));
  EXPECT_FALSE(hasData("Keys"));
  // The deletion rebuilt the table keeping its place, then the batch ended.
  EXPECT_EQ((std::vector<std::string>{"table kept", "buttons", "buttons"}), list.calls);
}

// Deleting the data alone: files gone, entries new, index saved.
TEST_F(InstListData, DeletingDataMarksTheEntriesNew) {
  putInstrument(host, "Alto", true);
  putInstrument(host, "Bass");
  open();
  EXPECT_TRUE(data.deleteDataFor(all()));
  EXPECT_FALSE(hasData("Alto"));
  EXPECT_EQ((std::vector<int>{1, 1}), statuses({"Alto", "Bass"}));
  EXPECT_EQ((std::vector<int>{1, 1}), indexedStatuses({"Alto", "Bass"}));
  EXPECT_EQ((std::vector<std::string>{"table kept", "buttons"}), list.calls);
}

// With the limit on, the batch stops after the instrument during which the
// elapsed time first passed the limit; that one is always finished and the
// rest stay new. Each write takes the clock on by the case's step.
TEST_F(InstListData, TimeLimitStopsAfterTheInstrumentThatPassedIt) {
  struct Case {
    uint32_t msPerWrite;
    bool useLimit;
    int64_t limitMs;
    size_t made;
  } cases[] = {
      {40000, true, 60000, 2},   {60000, true, 60000, 2},      {30000, true, 60000, 3},
      {40000, false, 60000, 4},  {0, true, 0, 4},              {1, true, 0, 1},
      {1000000000, true, 2400000000LL, 3},  // past the int range
  };
  const std::vector<std::string> titles = {"Alto", "Bass", "Cello", "Drum"};
  for (const std::string& t : titles) putInstrument(host, t);
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.msPerWrite) + " " + std::to_string(c.limitMs));
    ASSERT_TRUE(data.deleteDataFor(all()));
    host.writes.clear();
    host.msPerWrite = c.msPerWrite;
    EXPECT_TRUE(data.createDataForList(all(), c.useLimit, c.limitMs, false));
    EXPECT_EQ(c.made, host.writes.size());
    for (size_t i = 0; i < titles.size(); ++i)
      EXPECT_EQ(i < c.made ? 0 : 1, status(titles[i])) << titles[i];
    EXPECT_EQ(statuses(titles), indexedStatuses(titles));
  }
}

// The close box of the progress window, pressed while the second
// instrument is made, ends the batch when that one is finished; the rest
// keep their status for a later run and the index is saved.
TEST_F(InstListData, CancelThroughTheProgressWindowStopsAfterTheCurrentInstrument) {
  const std::vector<std::string> titles = {"Alto", "Bass", "Cello", "Drum"};
  for (const std::string& t : titles) putInstrument(host, t);
  open();
  host.cancelAtWrite = 2;
  EXPECT_TRUE(data.createDataForList(all(), false, 0, false));
  EXPECT_EQ((std::vector<std::string>{"Alto", "Bass"}), host.written());
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), statuses(titles));
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), indexedStatuses(titles));
  EXPECT_EQ(nullptr, liveProgress());
  EXPECT_TRUE(IsWindowEnabled(list.hwnd));
  // A later run makes the rest.
  host.cancelAtWrite = 0;
  EXPECT_TRUE(data.createDataForList(all(), false, 0, false));
  EXPECT_EQ((std::vector<std::string>{"Alto", "Bass", "Cello", "Drum"}), host.written());
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), statuses(titles));
}

// A write that fails at any step of the replacing file leaves no file (or
// the old one byte for byte) and no temporary beside it; the entry stays
// new, the failure is logged and answered, and the batch goes on.
TEST_F(InstListData, AFailingWriteLeavesNoPartOfAFile) {
  putInstrument(host, "Alto");
  putInstrument(host, "Bass", true, 20000101);
  open();
  const std::string dataFolder = s(qoStr(host.dataOf(host.work("Alto")).c_str()).directory());
  const FsBytes oldBass = suFileBytes(host.dataOf(host.work("Bass")));
  auto filesInData = [&]() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dataFolder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
  };
  const std::vector<std::string> before = filesInData();
  for (int step : {1, 2, 3}) {
    SCOPED_TRACE(step);
    qoTraceCapture trace;
    {
      suFileFailingWrite failing(step);
      EXPECT_FALSE(data.createDataFor(nullptr, entry("Alto")));
      EXPECT_FALSE(data.createDataFor(nullptr, entry("Bass")));
    }
    EXPECT_FALSE(hasData("Alto"));
    EXPECT_EQ(oldBass, suFileBytes(host.dataOf(host.work("Bass"))));
    EXPECT_EQ(before, filesInData());
    EXPECT_EQ((std::vector<int>{1, 1}), statuses({"Alto", "Bass"}));
    EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwInstList:"));
  }
  // Inside a batch the second still gets its turn.
  host.writes.clear();
  {
    suFileFailingWrite failing(2);
    data.createDataForList(all(), false, 0, false);
  }
  EXPECT_EQ((std::vector<std::string>{"Alto", "Bass"}), host.written());
  EXPECT_EQ(before, filesInData());
  // Without a sound-data path or a readable file nothing is written.
  suInstInfo stray;
  stray.path = "";
  EXPECT_FALSE(data.createDataFor(nullptr, &stray));
  suFilePut(host.work("Alto"), FsBytes{'x'});
  host.writes.clear();
  EXPECT_FALSE(data.createDataFor(nullptr, entry("Alto")));
  EXPECT_TRUE(host.writes.empty());
  EXPECT_EQ(1, status("Alto"));
}

// The selected instrument is made whatever its status, under the progress
// window without a cancel, and then tried on the part without a further
// click; an unusable one is not tried; no selection is told.
TEST_F(InstListData, TheSelectedInstrumentIsMadeAndTriedAtOnce) {
  putInstrument(host, "Alto");
  putInstrument(host, "Bass", true);
  suFilePut(host.work("Echo"), FsBytes{'n', 'o', 'p', 'e'});
  open();
  EXPECT_FALSE(data.createDataForSelected());
  EXPECT_EQ((std::vector<std::string>{"楽器が選択されていません。"}), answers.shown);
  EXPECT_TRUE(host.writes.empty());

  struct Case {
    const char* title;
    bool answer;
    std::vector<std::string> calls;
  } cases[] = {
      {"Alto", true, {"select Alto status 0", "buttons"}},
      {"Bass", true, {"select Bass status 0", "buttons"}},
      {"Echo", false, {"buttons"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    host.writes.clear();
    list.calls.clear();
    ASSERT_TRUE(list.table.selectEntry(entry(c.title)));
    EXPECT_EQ(c.answer, data.createDataForSelected());
    EXPECT_EQ(c.calls, list.calls);
    EXPECT_EQ(c.answer ? 1u : 0u, host.writes.size());
    if (!host.writes.empty()) {
      EXPECT_TRUE(host.writes[0].progressUp);
      EXPECT_FALSE(host.writes[0].cancelOffered);
      EXPECT_EQ("ｻｳﾝﾄﾞﾃﾞｰﾀを作成しています。", host.writes[0].message);
      EXPECT_FALSE(host.writes[0].listEnabled);
    }
    EXPECT_TRUE(IsWindowEnabled(list.hwnd));
  }
  EXPECT_EQ((std::vector<int>{0, 0, 4}), statuses({"Alto", "Bass", "Echo"}));
}

// ---- Through the dialog -------------------------------------------------------

using DataScript = sudialog::DialogScript<suGuiwSndDataDlg>;

// The dialog opens on the selected-instrument scope, which it offers only
// for a selected kind-1 instrument; cancelled it makes nothing.
TEST_F(InstListData, TheDialogStartsOnTheSelectionAndCancelMakesNothing) {
  putInstrument(host, "Alto");
  putInstrument(host, "Keys", false, 0, 5);
  open();
  struct Case {
    const char* selected;
    bool unusable;
  } cases[] = {{nullptr, true}, {"Alto", false}, {"Keys", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected ? c.selected : "none");
    if (c.selected) ASSERT_TRUE(list.table.selectEntry(entry(c.selected)));
    else list.table.selectEntry(nullptr);
    int scope = -1;
    bool unusable = false;
    DataScript script({[&](suGuiwSndDataDlg& d) {
                         scope = d.scope;
                         unusable = d.selectionUnusable;
                         sudialog::clickOn(d, d.cancelButton);
                       }});
    EXPECT_FALSE(data.createDataDialog());
    EXPECT_EQ(1, script.shown);
    EXPECT_FALSE(script.overran);
    EXPECT_EQ("ｻｳﾝﾄﾞﾃﾞｰﾀの作成", script.caption);
    EXPECT_EQ(3, scope);
    EXPECT_EQ(c.unusable, unusable);
  }
  EXPECT_TRUE(host.writes.empty());
  EXPECT_EQ(1, status("Alto"));
}

// Scope 2 makes the rows shown and no others; scope 1 every entry of the
// workstation; scope 3 the selected one. Minutes typed past the int range
// of milliseconds give a limit that far away, not none.
TEST_F(InstListData, TheDialogsScopeChoosesTheEntriesAndItsMinutesTheLimit) {
  const std::vector<std::string> titles = {"Alto", "Bass", "Cello", "Drum"};
  for (const std::string& t : titles) putInstrument(host, t);
  open();
  // The table shows Bass and Drum only, none of them selected.
  list.table.entries.clear();
  list.table.entries.append(entry("Bass"));
  list.table.entries.append(entry("Drum"));
  list.table.buildColumns();
  DataScript shown({[&](suGuiwSndDataDlg& d) { sudialog::clickOn(d, d.scopeLabels[1]); },
                    [&](suGuiwSndDataDlg& d) { sudialog::clickOn(d, d.okButton); }});
  EXPECT_TRUE(data.createDataDialog());
  EXPECT_FALSE(shown.overran);
  EXPECT_EQ((std::vector<std::string>{"Bass", "Drum"}), host.written());
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), statuses(titles));

  // 40000 minutes are 2 400 000 000 ms: a billion milliseconds per write
  // passes that after the third instrument.
  ASSERT_TRUE(data.deleteDataFor(all()));
  host.writes.clear();
  host.msPerWrite = 1000000000;
  bool typed = false;
  DataScript everything({[&](suGuiwSndDataDlg& d) { sudialog::clickOn(d, d.scopeLabels[0]); },
                         [&](suGuiwSndDataDlg& d) { sudialog::clickOn(d, d.minutesField); },
                         [&](suGuiwSndDataDlg& d) { typed = sudialog::typeIntoEditor(d, "40000"); },
                         [&](suGuiwSndDataDlg& d) { sudialog::clickOn(d, d.okButton); }});
  EXPECT_TRUE(data.createDataDialog());
  EXPECT_FALSE(everything.overran);
  EXPECT_TRUE(typed);
  EXPECT_EQ((std::vector<std::string>{"Alto", "Bass", "Cello"}), host.written());
  EXPECT_EQ((std::vector<int>{0, 0, 0, 1}), statuses(titles));

  host.writes.clear();
  host.msPerWrite = 0;
  ASSERT_TRUE(list.table.selectEntry(entry("Drum")));
  list.calls.clear();
  DataScript selected({[&](suGuiwSndDataDlg& d) { sudialog::clickOn(d, d.okButton); }});
  EXPECT_TRUE(data.createDataDialog());
  EXPECT_EQ((std::vector<std::string>{"Drum"}), host.written());
  EXPECT_EQ((std::vector<std::string>{"select Drum status 0", "buttons"}), list.calls);
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), statuses(titles));
}

// The index is a file: an entry that names an instrument outside the
// preset folders (hand-edited, or a path with ".." steps) has no sound
// data made beside it, and deleting the data leaves the file beside it.
TEST_F(InstListData, EntriesOutsideThePresetFoldersMakeAndDeleteNothing) {
  putInstrument(host, "Alto", true);
  open();
  // The instrument and its data copied out of the tree; the entry then
  // names the copy, once by its own path and once through the tree.
  const std::string outside = host.at("outside\\Alto.vqswork");
  ASSERT_TRUE(host.makeFolderOf(outside));
  ASSERT_TRUE(CopyFileA(host.work("Alto").c_str(), outside.c_str(), FALSE));
  const std::string outsideData = host.at("outside\\Alto.vqsdata");
  ASSERT_TRUE(CopyFileA(host.dataOf(host.work("Alto")).c_str(), outsideData.c_str(), FALSE));
  const std::string through = host.at("inst\\Work Preset\\..\\..\\outside\\Alto.vqswork");
  for (const std::string& path : {outside, through}) {
    SCOPED_TRACE(path);
    suInstInfo* e = entry("Alto");
    ASSERT_NE(nullptr, e);
    e->path = path.c_str();
    DeleteFileA(outsideData.c_str());
    const std::vector<std::string> before = qoTestFilesBelow(host.folder.path);
    host.writes.clear();
    EXPECT_FALSE(data.createDataFor(nullptr, e));
    EXPECT_TRUE(host.writes.empty());
    EXPECT_EQ(before, qoTestFilesBelow(host.folder.path));
    ASSERT_TRUE(CopyFileA(host.dataOf(host.work("Alto")).c_str(), outsideData.c_str(), FALSE));
    qoPtrList<suInstInfo*> one;
    one.append(e);
    data.deleteDataFor(one);
    EXPECT_TRUE(suFileExists(outsideData));
    e->path = host.work("Alto").c_str();
  }
  DeleteFileA(outsideData.c_str());
  DeleteFileA(outside.c_str());
  RemoveDirectoryA(host.at("outside").c_str());
}
