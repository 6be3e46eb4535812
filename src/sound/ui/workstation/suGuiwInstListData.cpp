#include "suGuiwInstListData.h"

#include <windows.h>

#include <memory>

#include "guiWinTool.h"
#include "muiMain.h"
#include "qoClock.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suBakeProgress.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suGuiwInstTable.h"
#include "suGuiwSndDataDlg.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suPresetStore.h"
#include "suWs.h"

namespace {

const char* const kTag = "suGuiwInstList";
const char* const kNothingSelected = "楽器が選択されていません。";
const char* const kNothingToMake = "作成を必要とする楽器はありません。";
const char* const kCancelNotice = "処理の中断を受付ました - そのままお待ちください";

// A click on the close box arrives as a few window messages; the batch lets
// that many through between instruments, so a cancel asked during one
// instrument takes effect when it ends.
const int kMessagesBetweenInstruments = 64;

bool fail(int line) {
  traceLog("E:%s:%d\n", kTag, line);
  return false;
}

bool showInfo(guiWinTool* window, const char* text) {
  qoMessageBox local;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
  return boxes->info(window ? window->hwnd : nullptr, qoStr(text));
}

// The list window takes no input while the progress is up: the progress
// lets window messages through, and a second press of the button would
// start a batch inside the running one.
class modalHold {
public:
  explicit modalHold(guiWinTool* window) : m_hwnd(window ? window->hwnd : nullptr) {
    m_wasEnabled = m_hwnd && IsWindow(m_hwnd) && IsWindowEnabled(m_hwnd);
    if (m_wasEnabled) EnableWindow(m_hwnd, FALSE);
  }
  ~modalHold() { release(); }
  void release() {
    if (m_wasEnabled && IsWindow(m_hwnd)) EnableWindow(m_hwnd, TRUE);
    m_wasEnabled = false;
  }

private:
  HWND m_hwnd;
  bool m_wasEnabled;
};

// The progress window owned by the list, with the workstation's caption.
bool openProgress(qoWinStatus& progress, guiWinTool* window, suWs* ws) {
  if (!window || !window->hwnd) return progress.attachOwner(window);
  return progress.open(window, qoStr(ws->soundDataProgressText()));
}

}  // namespace

suGuiwInstListData::suGuiwInstListData()
    : m_ws(nullptr), m_window(nullptr), m_table(nullptr), m_hooks(nullptr) {}

suGuiwInstListData::~suGuiwInstListData() {}

bool suGuiwInstListData::bind(suWs* workstation, guiWinTool* window, suGuiwInstTable* table,
                              listHooks* hooks) {
  m_ws = workstation;
  m_window = window;
  m_table = table;
  m_hooks = hooks;
  return true;
}

int suGuiwInstListData::checkedStatus(const suInstInfo& entry) {
  suFileReader reader;
  const int status = reader.checkDataMatchesInst(entry.path);
  // Kinds 5 and 6 make no sound data, so the check finds none; marked new
  // they could never be confirmed.
  if (status == suFileReader::kDataStale && entry.instKind != 0 && !entry.isKind1()) return 0;
  return status;
}

bool suGuiwInstListData::needsData(const suInstInfo& entry) {
  return entry.dataState != 0 && entry.isUsable();
}

int suGuiwInstListData::countNeedingData() {
  if (!m_ws) return 0;
  int n = 0;
  for (int i = 0; i < m_ws->instInfo.count(); ++i) {
    const suInstInfo* entry = m_ws->instInfo.at(i);
    if (entry && needsData(*entry)) ++n;
  }
  return n;
}

bool suGuiwInstListData::createDataFor(qoWinStatus* progress, suInstInfo* entry) {
  (void)progress;  // stepped by the caller between instruments
  if (!entry || !m_ws) return fail(__LINE__);
  // The index is a file: an entry outside the preset folders is neither
  // loaded nor given sound data.
  if (!suPresetStore::isPresetFilePath(entry->path)) return fail(__LINE__);
  // The controller's sound-data path (muiMain's).
  muiMain* host = muiMain::instance();
  const qoStr dataPath = host ? host->soundDataPath(entry->path) : qoStr();
  if (dataPath.length() == 0) return fail(__LINE__);
  // The workstation's load of an instrument document: its file reader over
  // its services, rendered at once, as the data is what is written.
  suBakeProgress baking;
  baking.text = entry->name;
  suInstFile* loaded = nullptr;
  suFileReader reader;
  if (reader.loadInstrument(&baking, entry->path, m_ws->services(), true, &loaded) != 0 || !loaded)
    return fail(__LINE__);
  std::unique_ptr<suInstFile> document(loaded);
  suFileWriter writer;
  const int written = writer.writeSoundData(entry->path, document.get(), document->id);
  entry->dataState = checkedStatus(*entry);
  entry->dataFlag = document->dataFlag;
  if (written != 0) return fail(__LINE__);
  return true;
}

bool suGuiwInstListData::createDataDialog() {
  if (!m_ws || !m_window || !m_table) return fail(__LINE__);
  const suInstInfo* selected = m_table->selectedEntry();
  suGuiwSndDataDlg dialog;
  dialog.scope = 3;
  dialog.selectionUnusable = !selected || !selected->isKind1();
  const int scope = dialog.runWithLook(*m_window, m_window->look);
  if (scope == 0) return false;
  // In 64 bits: minutes past 35791 overflow an int.
  int64_t limitMs = static_cast<int64_t>(dialog.timeLimitMinutes) * 60 * 1000;
  if (limitMs < 0) limitMs = 0;
  if (scope == 1) {
    const qoPtrList<suInstInfo*> all(m_ws->instInfo.entries);
    createDataForList(all, dialog.useTimeLimit, limitMs, dialog.recreateExisting);
  } else if (scope == 2) {
    const qoPtrList<suInstInfo*> shown(m_table->entries);
    createDataForList(shown, dialog.useTimeLimit, limitMs, dialog.recreateExisting);
  } else if (scope == 3) {
    createDataForSelected();
  }
  return true;
}

bool suGuiwInstListData::afterDataCreated() {
  if (!m_ws) return fail(__LINE__);
  bool saved = m_ws->instInfo.saveIndex();
  if (!saved) fail(__LINE__);
  const suInstInfo* selected = m_table ? m_table->selectedEntry() : nullptr;
  if (selected && selected->isUsable() && m_hooks) m_hooks->selectRow();
  if (m_hooks) m_hooks->updateButtons();
  return saved;
}

bool suGuiwInstListData::createDataForSelected() {
  if (!m_ws || !m_table) return fail(__LINE__);
  suInstInfo* entry = m_table->selectedEntry();
  if (!entry) {
    showInfo(m_window, kNothingSelected);
    return false;
  }
  qoWinStatus progress;
  openProgress(progress, m_window, m_ws);
  modalHold hold(m_window);
  const bool made = createDataFor(&progress, entry);
  const bool after = afterDataCreated();
  hold.release();
  progress.close();
  return made && after;
}

bool suGuiwInstListData::createDataForList(const qoPtrList<suInstInfo*>& list, bool useLimit,
                                           int64_t limitMs, bool recreate) {
  if (!m_ws) return fail(__LINE__);
  if (recreate) {
    const qoPtrList<suInstInfo*> copy(list);
    deleteDataFor(copy);
  }
  qoPtrList<suInstInfo*> work;
  for (int i = 0; i < list.count(); ++i) {
    suInstInfo* entry = list.get(i);
    if (entry && needsData(*entry)) work.append(entry);
  }
  if (work.count() == 0) {
    showInfo(m_window, kNothingToMake);
    return false;
  }
  m_ws->instInfo.deleteIndex();
  qoWinStatus progress;
  openProgress(progress, m_window, m_ws);
  progress.enableCancel(qoStr(kCancelNotice));
  progress.setRange(work.count() + 1);
  modalHold hold(m_window);
  const uint32_t start = qoTimeMs();
  const int n = work.count();
  for (int i = 1; i <= n; ++i) {
    suInstInfo* entry = work.get(i - 1);
    progress.message = strFormat("%d/%d ... %s", i, n, entry->name.text());
    progress.setPosition(i - 1);
    createDataFor(&progress, entry);
    progress.setPosition(i);
    for (int k = 0; k < kMessagesBetweenInstruments && pumpMessages(); ++k) {
    }
    if (progress.isCancelled()) break;
    const int64_t elapsed = static_cast<uint32_t>(qoTimeMs() - start);
    if (useLimit && elapsed > limitMs) break;
  }
  const bool answer = afterDataCreated();
  hold.release();
  progress.close();
  return answer;
}

bool suGuiwInstListData::deleteDataFor(const qoPtrList<suInstInfo*>& list) {
  if (!m_ws) return fail(__LINE__);
  muiMain* host = muiMain::instance();
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  for (int i = 0; i < list.count(); ++i) {
    suInstInfo* entry = list.get(i);
    if (!entry) continue;
    // Only the sound data of an instrument of the preset folders goes.
    if (!suPresetStore::isPresetFilePath(entry->path)) {
      fail(__LINE__);
      continue;
    }
    const qoStr dataPath = host ? host->soundDataPath(entry->path) : qoStr();
    if (dataPath.length() > 0 && files->exists(dataPath) && !files->deleteFile(dataPath))
      fail(__LINE__);
    entry->dataState = checkedStatus(*entry);
  }
  if (!m_ws->instInfo.saveIndex()) fail(__LINE__);
  if (m_hooks) {
    m_hooks->refreshTable(false);
    m_hooks->updateButtons();
  }
  return true;
}
