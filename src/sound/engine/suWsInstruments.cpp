// The workstation's instrument catalogue and its open instruments: the
// index of the preset tree's files checked at start-up and rewritten under
// a progress window, instruments found by code and loaded once, closed
// where no block reads them, saved and asked about.

#include <windows.h>

#include "midiGmNameTable.h"
#include "muiMain.h"
#include "muiSoundSide.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suFileReader.h"
#include "suCommandWs.h"
#include "suFileRecord.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suPresetStore.h"
#include "suSoundUiUtil.h"
#include "suWs.h"
#include "suWsPartSetting.h"
#include "suWsWindows.h"

static const char* const kWsInstTag = "suWs";

namespace {

const char* const kUpdatingText = "楽器リストを更新しています";

// The catalogue rewritten from files under its progress window, which
// stays a second so the user can read it.
bool syncUnderProgress(suInstInfoList& list, HWND__* owner, const qoPtrList<suFileRecord*>& files,
                       int flag) {
  qoWinStatus progress;
  progress.openFor(GetModuleHandleA(nullptr), owner, qoStr(kUpdatingText));
  list.sync(&progress, files, flag != 0);
  qoWaitMs(1000);
  progress.close();
  return true;
}

// The hold on the list's redraw is released on every way out.
struct redrawHold {
  explicit redrawHold(suWsWindows* set) : windows(set) {
    if (windows) windows->holdInstrumentListRedraw(true);
  }
  ~redrawHold() {
    if (windows) windows->holdInstrumentListRedraw(false);
  }
  suWsWindows* windows;
};

// The player lets go of the instrument: its voices go first, as they
// play from it.
void letGo(suVqsInst& player, const suInstFile* instrument) {
  if (player.instrument() != instrument) return;
  player.clearAll();
  player.detachIfBound(const_cast<suInstFile*>(instrument));
}

}  // namespace

// ---- The catalogue

bool suWs::checkInstrumentIndex(HWND__* owner) {
  if (vqsIndexPath().length() == 0) return false;
  presetList.rebuild();
  qoPtrList<suFileRecord*> files;
  instInfo.listFiles(files, presetList);
  const int listed = files.count();
  instInfo.clearList(files);
  const bool outOfDate = instInfo.loadDefaultIndex() != 0;
  if (outOfDate || listed != instInfo.count()) updateInstrumentList(owner, 0);
  return true;
}

bool suWs::updateInstrumentList(HWND__* owner, int flag) {
  presetList.rebuild();
  qoPtrList<suFileRecord*> files;
  instInfo.listFiles(files, presetList);
  syncUnderProgress(instInfo, owner, files, flag);
  instInfo.clearList(files);
  return true;
}

bool suWs::rebuildInstrumentList(HWND__* owner, const qoPtrList<suFileRecord*>& files, int flag) {
  presetList.rebuild();
  redrawHold hold(m_windows);
  return syncUnderProgress(instInfo, owner, files, flag);
}

bool suWs::refreshInstrumentList(HWND__* owner) {
  presetList.rebuild();
  qoPtrList<suFileRecord*> files;
  instInfo.listFiles(files, presetList);
  rebuildInstrumentList(owner, files, 0);
  instInfo.clearList(files);
  return true;
}

suInstInfo* suWs::findInstrumentFile(int code) {
  if (suInstInfo* installed = instInfo.findByProgram(suPresetStore::kindInstalled, code)) return installed;
  midiGmNameTable names;
  const int category = names.categoryOf(code);
  if (category == 0) return nullptr;
  return instInfo.findByCategory(suPresetStore::kindWork, category);
}

// ---- Open instruments

suInstFile* suWs::registerInstrument(suInstFile* instrument) {
  if (!instrument) return nullptr;
  // A close a block began is finished first: its document leaves the list
  // before another is compared with it or takes its place.
  freeReturnedCommands();
  if (openInstruments.indexOf(instrument) >= 0) return instrument;
  // A list that cannot grow has deleted it.
  if (!openInstruments.append(instrument)) {
    traceLog("E:%s:%d\n", kWsInstTag, __LINE__);
    return nullptr;
  }
  if (muiMain* host = muiMain::instance()) host->instrumentsChanged();
  return instrument;
}

bool suWs::closeInstrument(suInstFile* instrument) {
  if (!instrument) return false;
  const unsigned long self = GetCurrentThreadId();
  // Inside a drain (a command's run): the players let go now, the rest
  // follows where that drain frees the command.
  if (m_drainThread.load() == self) return postCommand(new suCommandCloseInstrument(instrument));
  // Blocks render elsewhere: the players may be reading it now.
  if (!isOutputIdle() && m_renderThread.load() != self) return postCloseInstrument(instrument);
  // Commands queued before the close may still reach it: they run first.
  drainUnlessRenderedElsewhere();
  letGoOfInstrument(instrument);
  return finishClose(instrument);
}

bool suWs::letGoOfInstrument(const suInstFile* instrument) {
  // No player may keep a pointer to what is destroyed afterwards.
  for (int i = 0; i < participants.size(); ++i) {
    if (suVqsInst* participant = participants.at(i)) letGo(*participant, instrument);
  }
  for (suVqsInst& preview : previews) letGo(preview, instrument);
  return true;
}

bool suWs::finishClose(suInstFile* instrument) {
  if (muiMain* host = muiMain::instance()) {
    host->refreshSoundWindows();
    host->refreshSoundWindow2();
    host->refreshInstrumentEditors();
  }
  // The panel that lists the loaded instruments hears of it only once the
  // document has left the list.
  for (int i = m_releasingFactory.count() - 1; i >= 0; --i)
    if (m_releasingFactory.get(i) == instrument) m_releasingFactory.removeAt(i);
  if (!openInstruments.remove(instrument)) delete instrument;
  if (muiMain* host = muiMain::instance()) host->instrumentsChanged();
  return true;
}

suInstFile* suWs::loadInstrument(int code) {
  const suInstInfo* entry = findInstrumentFile(code);
  if (!entry) return nullptr;
  // An instrument whose close a block began is not handed out again.
  freeReturnedCommands();
  // Compared here rather than by the list's look-up, which passes over
  // kind 1, the kind most files hold.
  for (int i = 0; i < openInstruments.count(); ++i) {
    suInstFile* open = openInstruments.at(i);
    if (open && open->header.path.length() > 0 && open->header.path == entry->path) return open;
  }
  muiMain* host = muiMain::instance();
  qoWin* owner = host ? host->mainWindow() : nullptr;
  qoWinStatus progress;
  const qoStr text = strFormat("%s を読み込んでいます。", entry->path.fileName().text());
  progress.openFor(GetModuleHandleA(nullptr), owner ? owner->hwnd : nullptr, text);
  suInstFile* instrument = nullptr;
  const bool read = readInstrumentFile(entry->path, &instrument);
  progress.close();
  if (!read) return nullptr;
  return registerInstrument(instrument);
}

bool suWs::readInstrumentFile(const qoStr& path, suInstFile** out) {
  if (out) *out = nullptr;
  suFileReader reader;
  suInstFile* instrument = nullptr;
  if (reader.loadInstrument(nullptr, path, &m_dataServices, false, &instrument) != 0) return false;
  if (out) *out = instrument;
  else delete instrument;
  return true;
}

bool suWs::readInstrumentHeader(const qoStr& path, suPresetStore& header) {
  suInstId id;
  return readInstrumentHeader2(path, id, header);
}

bool suWs::readInstrumentHeader2(const qoStr& path, suInstId& id, suPresetStore& header) {
  suFileReader reader;
  return reader.loadInstHeader(path, id, header) == 0;
}

suInstFile* suWs::missingInstrument(const qoStr& path, int code) {
  suInstFile* instrument = m_dataServices.createInstrument(1);
  if (!instrument) {
    traceLog("E:%s:%d\n", kWsInstTag, __LINE__);
    return nullptr;
  }
  instrument->header.setFromPath(path);
  instrument->header.loadResult = code;
  instrument->header.memo =
      strFormat("楽器が存在しないか読み込めません。エラーコード(%d)\n対象ファイル「 %s 」", code, path.text());
  instrument->setState(suInstFile::statePlaceholder);
  return instrument;
}

bool suWs::saveInstrument(qoWin* window, suInstFile* instrument) {
  if (!instrument) return false;
  qoStr path = instrument->header.path;
  if (path.length() == 0) path = instrument->header.filePath();
  if (path.length() == 0) return instrument->saveAs(window, &m_dataServices);
  return instrument->saveTo(window, &m_dataServices, path);
}

int suWs::askSaveAudioInstrument(qoWin* window, suInstFile* instrument) {
  if (!instrument || !instrument->modified) return 4;
  const qoStr question = strFormat("Audio 楽器「 %s 」の変更を保存しますか？", instrument->header.name.text());
  qoMessageBox local;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
  switch (boxes->askYesNoCancel(window ? window->hwnd : nullptr, question)) {
    case 1:
      return saveInstrument(window, instrument) ? 4 : 3;
    case 2: {
      muiMain* host = muiMain::instance();
      if (host && host->soundSide()) host->soundSide()->discardChanges(instrument);
      return 4;
    }
    default:
      return 3;
  }
}

suInstFile* suWs::replaceInstrument(suWsPartSetting* part, int index, const qoStr& text, bool closeOld) {
  if (!part) return nullptr;
  if (suVqsInst* participant = part->participant()) resetParticipant(participant);
  suInstFile* instrument = part->switchVariation(index);
  if (text.length() > 0) part->takeVariationText(index, text);
  if (!closeOld) return instrument;
  postCloseInstrument(instrument);
  return nullptr;
}
