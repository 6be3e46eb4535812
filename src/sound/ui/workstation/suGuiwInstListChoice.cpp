// The selection list's work on the part and the files: preparing, trying,
// cancelling, confirming, renaming and deleting.
#include <windows.h>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"
#include "qoFileAccess.h"
#include "qoFileName.h"
#include "qoFolderPath.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suGuiwInstList.h"
#include "suGuiwInstTable.h"
#include "suGuiwModelGrid.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const char* const kInstListChoiceTag = "suGuiwInstList";
const char* const kInstListTitle = "Audio 楽器の選択";
const char* const kInstListAlreadyOpen = "Audio 楽器の選択は既に開かれています。";
const char* const kInstListNeedsData = "ｻｳﾝﾄﾞﾃﾞｰﾀの作成が必要です。";
const char* const kInstListDefaultSpace = "Work Preset";

bool instListChoiceFail(int line) {
  traceLog("E:%s:%d\n", kInstListChoiceTag, line);
  return false;
}

qoMessageBox& instListBoxes(qoMessageBox& local) {
  qoMessageBox* shared = qoMessageBox::instance();
  return shared ? *shared : local;
}

HWND__* instListHandle(qoWin* window) { return window ? window->hwnd : nullptr; }

// The extension as the file has it (the path's own letters), without the
// dot; empty without one.
qoStr instListExtension(const qoStr& path) {
  const char* text = path.text() ? path.text() : "";
  const char* name = text;
  for (const char* p = text; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  const char* dot = nullptr;
  for (const char* p = name; *p; ++p)
    if (*p == '.') dot = p;
  return dot ? qoStr(dot + 1) : qoStr("");
}

// A typed name stays a file name in the instrument's own folder: the
// program's one file-name rule.
bool instListPlainName(const qoStr& name) {
  return isSafeFileName(name);
}

}  // namespace

bool suGuiwInstList::prepare(suWs* station, suVqsInst* part) {
  qoMessageBox local;
  if (isOpen()) {
    instListBoxes(local).info(instListHandle(this), kInstListAlreadyOpen);
    return false;
  }
  if (!station || !part) return instListChoiceFail(__LINE__);
  // The part whose instrument is chosen comes into view in the main window.
  if (muiMain* host = muiMain::instance()) host->showPart(part);
  resetState();
  // Rows kept since the last rebuild may name entries the workstation has
  // dropped meanwhile: none is read before the table is filled again.
  m_table->entries.clear();
  m_table->clearSelection();
  workstation = station;
  player = part;
  m_grid->bindSource(station, part);
  m_data->bind(station, this, m_table.get(), this);
  showCurrent(part->instrument());
  loadFilters(part->instrument());
  showFolder = isWorkSpace();
  title = kInstListTitle;
  buildButtons();
  m_spaceLabel->attachText(look, "ｽﾍﾟｰｽ", 2);
  m_folderLabel->attachText(look, "ﾌｫﾙﾀﾞ", 2);
  m_groupLabel->attachText(look, "ｸﾞﾙｰﾌﾟ", 2);
  for (qoCtrlType7* choice : {m_spaceChoice.get(), m_folderChoice.get(), m_groupChoice.get()})
    choice->setOwner(look);
  m_spaceChoice->setId(kSpaceListId);
  m_folderChoice->setId(kFolderListId);
  m_groupChoice->setId(kGroupListId);
  m_table->setOwner(look);
  m_table->setId(kTableId);
  for (qoWinDropList* list : {&spaceList, &folderList, &groupList})
    if (look) look->applyMarkImage(list);
  fillSpaces();
  fillFolders();
  fillGroups();
  refreshCaptions();
  m_table->showDistribution = showFolder;
  m_table->buildColumns();
  refreshTable(true);
  return true;
}

bool suGuiwInstList::resetState() {
  savedFlag = false;
  savedSettings = "";
  savedInstrument = nullptr;
  lastTried = nullptr;
  return true;
}

bool suGuiwInstList::showCurrent(suInstFile* document) {
  if (document) {
    currentId.copyFrom(document->id);
    currentName = document->header.name;
  } else {
    currentId.clear();
    currentName = "";
  }
  if (muiMain* host = muiMain::instance()) host->refreshPanels();
  return true;
}

bool suGuiwInstList::loadFilters(suInstFile* document) {
  if (document) {
    spaceFilter = document->header.space;
    folderFilter = document->header.folder;
    return true;
  }
  if (!workstation || workstation->lastSpace.length() == 0) {
    spaceFilter = kInstListDefaultSpace;
    folderFilter = "";
    return true;
  }
  spaceFilter = workstation->lastSpace;
  folderFilter = workstation->lastSubfolder;
  return true;
}

bool suGuiwInstList::storeFilters() {
  if (!workstation) return false;
  workstation->lastSpace = spaceFilter;
  workstation->lastSubfolder = folderFilter;
  return true;
}

suInstInfo* suGuiwInstList::selectedEntry() { return m_table->selectedEntry(); }

bool suGuiwInstList::selectRow() {
  redrawIfVisible();
  suInstInfo* entry = selectedEntry();
  if (!entry) return updateButtons();
  if (entry->dataState != 0) {
    m_buttons->setElementText(kStatusId, entry->isUsable() ? qoStr(kInstListNeedsData) : qoStr(""));
    return tryInstrument(nullptr);
  }
  m_buttons->setElementText(kStatusId, "");
  if (!workstation) return instListChoiceFail(__LINE__);
  // The wait indicator of the window while the file is read.
  qoWinStatus wait(this);
  suInstFile* document = workstation->openInstruments.findByPath(entry->path);
  if (!document) {
    // The list's look-up passes over kind 1, the kind most files hold.
    for (int i = 0; i < workstation->openInstruments.count() && !document; ++i) {
      suInstFile* open = workstation->openInstruments.at(i);
      if (open && open->header.path.length() > 0 && open->header.path == entry->path) document = open;
    }
  }
  if (!document && !workstation->readInstrumentFile(entry->path, &document)) document = nullptr;
  return tryInstrument(document);
}

suInstFile* suGuiwInstList::setOnPlayer(suInstFile* document, const qoStr& settings) {
  if (!player) return nullptr;
  // The render reads the player's instrument: it leaves the render while
  // the instrument changes and comes back after, its old voices gone.
  const bool rendered = workstation && workstation->unregisterPlayer(player);
  player->clearAll();
  suInstFile* before = player->attachInstrument(document);
  // The settings text is the player's variation.
  if (document && settings.length() > 0) player->selectVariation(settings);
  if (rendered) workstation->registerPlayer(player);
  return before;
}

bool suGuiwInstList::releaseDocument(suInstFile* document) {
  if (!document || !workstation) return false;
  document->setState(suInstFile::stateInUse);
  return workstation->postCloseInstrument(document);
}

bool suGuiwInstList::tryInstrument(suInstFile* document) {
  if (!player) return instListChoiceFail(__LINE__);
  if (!savedFlag) {
    savedFlag = true;
    savedSettings = player->variationName();
    savedInstrument = setOnPlayer(document, savedSettings);
  } else {
    // The new instrument goes on first, so the player never holds the
    // document being released.
    suInstFile* previous = lastTried;
    lastTried = setOnPlayer(document, savedSettings);
    if (previous && previous != savedInstrument && previous != document) releaseTried(previous);
  }
  showCurrent(player->instrument());
  return updateButtons();
}

bool suGuiwInstList::releaseTried(suInstFile* document) {
  if (!document || !workstation) return false;
  if (workstation->openInstruments.indexOf(document) >= 0) return false;
  return releaseDocument(document);
}

bool suGuiwInstList::cancelChoice() {
  // The grid's held keys end; it keeps no player once the choice ends.
  m_grid->reset();
  if (lastTried && lastTried != savedInstrument) releaseTried(lastTried);
  lastTried = nullptr;
  if (savedFlag && player) {
    suInstFile* replaced = setOnPlayer(savedInstrument, savedSettings);
    if (replaced && replaced != savedInstrument) releaseTried(replaced);
  }
  resetState();
  storeFilters();
  if (muiMain* host = muiMain::instance()) host->refreshPanels();
  return true;
}

bool suGuiwInstList::confirmChoice() {
  // The grid's held keys end; it keeps no player once the choice ends.
  m_grid->reset();
  if (lastTried && lastTried != savedInstrument) releaseTried(lastTried);
  lastTried = nullptr;
  muiMain* host = muiMain::instance();
  suInstFile* now = player ? player->instrument() : nullptr;
  if (now && now != savedInstrument) {
    if (savedFlag && savedInstrument) releaseDocument(savedInstrument);
    now->setState(suInstFile::stateInitial);
    if (workstation) workstation->registerInstrument(now);
    if (host) host->instrumentsChanged();
  }
  resetState();
  // The instrument panel shows the part's instrument also when it stayed.
  if (host) host->showInstrument(now);
  storeFilters();
  if (host) host->markModified();
  destroyWindow();
  return true;
}

bool suGuiwInstList::beginRename() { return m_table->renameSelected(this); }

bool suGuiwInstList::renameInstrument(qoStr newName) {
  suInstInfo* entry = selectedEntry();
  if (!entry || newName.length() == 0) return false;
  qoMessageBox local;
  if (!instListPlainName(newName)) {
    // Refused as the workstation refuses an empty name.
    instListBoxes(local).warning(instListHandle(this), "ファイル名がありません");
    return false;
  }
  const qoStr oldPath = entry->path;
  const qoStr extension = instListExtension(oldPath);
  const qoStr newPath = extension.length() > 0
                            ? strFormat("%s\\%s.%s", oldPath.directory().text(), newName.text(), extension.text())
                            : strFormat("%s\\%s", oldPath.directory().text(), newName.text());
  if (newPath == oldPath) return false;
  if (!workstation || !workstation->checkInstrumentFileName(this, newPath)) return false;
  qoFileAccess files;
  if (!files.moveFile(oldPath, newPath)) return instListChoiceFail(__LINE__);
  muiMain* host = muiMain::instance();
  const qoStr oldData = host ? host->soundDataPath(oldPath) : qoStr("");
  const qoStr newData = host ? host->soundDataPath(newPath) : qoStr("");
  if (oldData.length() > 0 && newData.length() > 0 && files.exists(oldData) &&
      !files.moveFile(oldData, newData)) {
    // The instrument and its sound data stay together: the file goes back.
    files.moveFile(newPath, oldPath);
    return instListChoiceFail(__LINE__);
  }
  workstation->instInfo.renamePath(oldPath, newPath);
  refreshTable(false);
  m_table->selectEntry(workstation->instInfo.findByPath(newPath));
  if (suInstFile* document = player ? player->instrument() : nullptr) {
    if (document->header.path == oldPath) document->header.setFromPath(newPath);
  }
  updateButtons();
  if (host) {
    host->instrumentsChanged();
    host->refreshPanels();
  }
  return true;
}

bool suGuiwInstList::deleteInstrument() {
  suInstInfo* entry = selectedEntry();
  if (!entry || !workstation) return false;
  qoMessageBox local;
  const qoStr path = entry->path;
  if (!instListBoxes(local).ask(instListHandle(this), strFormat("楽器を削除しますか？\n\n%s", path.text())))
    return false;
  muiMain* host = muiMain::instance();
  // The index file names the path: only a file of the workstation's own
  // instrument folders is deleted.
  const bool ours = host && (isInsideFolder(host->workPresetFolder(), path) ||
                             isInsideFolder(host->systemPresetFolder(), path));
  // The sound-data path is known before anything is deleted, so a missing
  // one leaves the instrument and its entry as they were.
  const qoStr data = host ? host->soundDataPath(path) : qoStr("");
  if (!ours) {
    traceLog("E:%s:%d\n", kInstListChoiceTag, 1113);
    return false;
  }
  if (data.length() == 0) {
    traceLog("E:%s:%d\n", kInstListChoiceTag, 1117);
    return false;
  }
  qoFileAccess files;
  if (!files.deleteFile(path)) {
    traceLog("E:%s:%d\n", kInstListChoiceTag, 1113);
    return false;
  }
  if (files.exists(data)) files.deleteFile(data);
  workstation->instInfo.remove(entry);
  workstation->instInfo.saveIndex();
  refreshTable(false);
  return updateButtons();
}
