/*
 * Turns the workstation's instrument entries into table rows that pass a space, a folder and a
 * group filter, and routes input to the window's controls. A chosen drop-list row is translated
 * through its item value into a preset record or group number; that sets the filter, and the
 * captions and the table are then rebuilt from it. Choices, button clicks and table notifications
 * arrive as window commands, which controlsCommand passes to dispatch. The rows are pointers
 * borrowed from the workstation, so the busy flag holds back presses, keys, commands and the
 * drawing of rows while the entries may change.
 */
#include "suGuiwInstList.h"

#include "midiGmNameTable.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwInstTable.h"
#include "suGuiwModelGrid.h"
#include "suInstInfo.h"
#include "suPresetEntry.h"
#include "suWs.h"

// The index entry's fields as the list reads them: group (the 1-18
// category code), dataState (the sound-data status), space, subfolder
// (the folder), path. The space list's records: number (the kind), text1
// (the space), text2 (the folder; empty for the space itself).

namespace {

const char* const kInstListTag = "suGuiwInstList";
const char* const kInstListBusyText = "楽器リストを更新しています・・・";
const int kInstListWorkKind = 1;

// Without the shared skin (early start-up, tests) the list still needs a
// look to draw with.
qoColorSet* suGuiwInstListStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  // Static, because the constructor keeps the returned pointer in look and hands it to the grid as
  // well.
  static qoColorSet plain;
  return &plain;
}

// Answers false so that a caller can log and leave in one return statement; the number is the
// caller's own __LINE__, which tells apart the failures within one method.
bool suGuiwInstListFail(int line) {
  traceLog("E:%s:%d\n", kInstListTag, line);
  return false;
}

// The item value of a drop list row; -1 outside the list.
int instListItemValue(const qoWinDropList& list, int index) {
  if (index < 0 || index >= list.choices.count()) return -1;
  return list.choices.valueAt(index).toInt();
}

}  // namespace

suGuiwInstList::suGuiwInstList()
    : savedFlag(false),
      savedInstrument(nullptr),
      lastTried(nullptr),
      groupFilter(0),
      showFolder(false),
      busy(false),
      workstation(nullptr),
      player(nullptr),
      m_spaceLabel(new qoCtrlType1()),
      m_spaceChoice(new qoCtrlType7()),
      m_folderLabel(new qoCtrlType1()),
      m_folderChoice(new qoCtrlType7()),
      m_groupLabel(new qoCtrlType1()),
      m_groupChoice(new qoCtrlType7()),
      m_table(new suGuiwInstTable()),
      m_buttons(new qoCtrlType16()),
      m_grid(new suGuiwModelGrid()),
      m_data(new suGuiwInstListData()),
      m_gridHeight(0) {
  className = kInstListTag;
  // The window id every sound window takes from the controller.
  commandId = 101;
  exStyle = 0;
  // The look must be set before the grid takes it as owner, and the grid is asked for its height
  // only after that. onLayout reserves this stored height at the bottom of the window.
  look = suGuiwInstListStyle();
  m_grid->setOwner(look);
  m_gridHeight = m_grid->preferredHeight(nullptr);
  resetState();
}

// Defined here because the unique_ptr members need the complete control classes, which the header
// only declares. The body runs before those members are destroyed, so the grid can still be
// unbound.
suGuiwInstList::~suGuiwInstList() {
  // The grid must not keep sounding a player that outlives the list.
  m_grid->bindSource(nullptr, nullptr);
}

// ---- What the workstation's window interface reaches

bool suGuiwInstList::openFor(suWs* station, suVqsInst* part) {
  if (!prepare(station, part)) return false;
  muiMain* host = muiMain::instance();
  qoWin* main = host ? host->mainWindow() : nullptr;
  if (!main) return suGuiwInstListFail(__LINE__);
  if (!open(*main)) return suGuiwInstListFail(__LINE__);
  return true;
}

bool suGuiwInstList::isOpen() const { return hwnd != nullptr; }

bool suGuiwInstList::setBusy(bool flag) {
  // The rows are refilled while busy is still set, so input comes back only once the table holds
  // current entries. Without a workstation the refill fails, and the flag is lifted all the same.
  if (!flag) refreshTable(false);
  busy = flag;
  redrawIfVisible();
  return true;
}

bool suGuiwInstList::forgetInstrument(suInstFile* document) {
  if (!document) return true;
  // Only addresses are compared, so the document is not read here. The saved settings belong to
  // the saved instrument and are dropped together with it.
  if (document == savedInstrument) {
    savedFlag = false;
    savedSettings = "";
    savedInstrument = nullptr;
  }
  if (document == lastTried) lastTried = nullptr;
  return true;
}

// ---- Window and filters

bool suGuiwInstList::refreshTable(bool resetScroll) {
  // Without a workstation the method leaves before clearing, so the previous rows stay in the
  // table.
  if (!workstation) return false;
  suGuiwInstTable& t = *m_table;
  t.entries.clear();
  const suInstInfoList& files = workstation->instInfo;
  for (int i = 0; i < files.count(); ++i) {
    suInstInfo* entry = files.at(i);
    if (!entry) continue;
    // The filters combine: an entry must pass all three, and 0 or an empty text lets everything
    // through. With group 3, space "A" and no folder, an entry of group 3 in "A" is kept whatever
    // its subfolder.
    if (groupFilter != 0 && entry->group != groupFilter) continue;
    if (spaceFilter.length() > 0 && entry->space != spaceFilter) continue;
    if (folderFilter.length() > 0 && entry->subfolder != folderFilter) continue;
    t.entries.append(entry);
  }
  const bool distribution = isWorkSpace();
  // Columns are rebuilt only when the work-space state changes or none exist yet; a plain change
  // of filter keeps them as they are.
  if (distribution != t.showDistribution || t.columns.count() == 0) {
    t.showDistribution = distribution;
    t.buildColumns();
    t.layoutColumns();
  }
  if (resetScroll) t.clearSelection();
  t.updateScroll();
  // Selection comes after the refill because the current instrument may have moved to another row
  // or been filtered out. updateButtons then reads the resulting selection.
  t.selectById(&currentId, currentName);
  redrawIfVisible();
  return updateButtons();
}

bool suGuiwInstList::fillSpaces() {
  spaceList.choices.clear();
  if (!workstation) return false;
  const suSpcList& places = workstation->presetList;
  for (int i = 0; i < places.count(); ++i) {
    const suPresetEntry* record = places.at(i);
    // Only records with an empty folder text stand for a space. The value is the record index plus
    // one: the record at index 4 gets 5, and chooseSpace goes back to index 4.
    if (record && record->text2.length() == 0) spaceList.choices.add(record->text1, qoStr(i + 1), 0);
  }
  return true;
}

bool suGuiwInstList::fillFolders() {
  folderList.choices.clear();
  if (!workstation) return false;
  const suSpcList& places = workstation->presetList;
  for (int i = 0; i < places.count(); ++i) {
    const suPresetEntry* record = places.at(i);
    // The space's own record gives an empty item: every folder of it.
    if (record && record->text1 == spaceFilter) folderList.choices.add(record->text2, qoStr(i), 0);
  }
  return true;
}

bool suGuiwInstList::fillGroups() {
  // One slot more than there are groups, so that the group number is the index directly. Slot 0
  // may be marked but is never listed, as the loop below starts at 1.
  bool used[kGroupCount + 1] = {};
  if (workstation) {
    const suInstInfoList& files = workstation->instInfo;
    for (int i = 0; i < files.count(); ++i) {
      const suInstInfo* entry = files.at(i);
      if (!entry || (spaceFilter.length() > 0 && entry->space != spaceFilter)) continue;
      // The index file is outside input: a group it gives out of range
      // names no group and must not mark past the table.
      if (entry->group >= 0 && entry->group <= kGroupCount) used[entry->group] = true;
    }
  }
  groupList.choices.clear();
  groupList.choices.add("", qoStr(0), 0);
  const midiGmNameTable names;
  for (int group = 1; group <= kGroupCount; ++group)
    if (used[group]) groupList.choices.add(names.categoryName(group), qoStr(group), 0);
  // The earlier group may not occur in the new space, which would leave an empty table under a
  // group the list no longer offers.
  groupFilter = 0;
  return true;
}

bool suGuiwInstList::openSpaceList() {
  fillSpaces();
  const int current = workstation ? workstation->presetList.indexOfSpace(spaceFilter) : -1;
  // The current choice is passed in the numbering of the item values, not as a row, hence the same
  // plus one as in fillSpaces; -1 stands for no current space.
  return openDropList(spaceList, *m_spaceChoice, current < 0 ? -1 : current + 1);
}

bool suGuiwInstList::openFolderList() {
  fillFolders();
  const int current = workstation ? workstation->presetList.indexOfPlace(spaceFilter, folderFilter) : -1;
  return openDropList(folderList, *m_folderChoice, current);
}

bool suGuiwInstList::openGroupList() { return openDropList(groupList, *m_groupChoice, groupFilter); }

bool suGuiwInstList::chooseSpace(int index) {
  const int id = instListItemValue(spaceList, index);
  const suPresetEntry* record = workstation && id > 0 ? workstation->presetList.at(id - 1) : nullptr;
  // The space filter has to be set first: isWorkSpace, fillFolders and fillGroups all read it. A
  // row outside the list gives -1, no record, and thus the filter for every space.
  spaceFilter = record ? record->text1 : qoStr("");
  folderFilter = "";
  showFolder = isWorkSpace();
  fillFolders();
  fillGroups();
  refreshCaptions();
  refreshTable(true);
  // showFolder may have changed, which moves the group controls, so the layout is computed again.
  onLayout();
  return true;
}

bool suGuiwInstList::chooseFolder(int index) {
  const int id = instListItemValue(folderList, index);
  const suPresetEntry* record = workstation && id >= 0 ? workstation->presetList.at(id) : nullptr;
  // The record supplies both filters. Without a record both become empty, which widens the list to
  // every space and not just to every folder of the present one.
  spaceFilter = record ? record->text1 : qoStr("");
  folderFilter = record ? record->text2 : qoStr("");
  fillGroups();
  refreshCaptions();
  refreshTable(true);
  return true;
}

bool suGuiwInstList::chooseGroup(int index) {
  const int id = instListItemValue(groupList, index);
  // An invalid row gives -1 and falls back to 0, all groups, which keeps groupFilter within 0 to
  // kGroupCount.
  groupFilter = id >= 0 && id <= kGroupCount ? id : 0;
  refreshCaptions();
  refreshTable(true);
  return true;
}

bool suGuiwInstList::isWorkSpace() {
  const suPresetEntry* record = workstation ? workstation->presetList.findSpace(spaceFilter) : nullptr;
  return record && record->number == kInstListWorkKind;
}

bool suGuiwInstList::refreshCaptions() {
  m_spaceChoice->setText(spaceFilter);
  m_folderChoice->setText(folderFilter);
  const midiGmNameTable names;
  m_groupChoice->setText(groupFilter > 0 ? names.categoryName(groupFilter) : qoStr(""));
  return updateButtons();
}

bool suGuiwInstList::updateButtons() {
  const suInstInfo* entry = selectedEntry();
  // Confirming needs a row whose data state is 0, while renaming and deleting need only a row. The
  // sound-data button is left alone, as it does not depend on the selection.
  m_buttons->setElementDisabled(kConfirmId, !entry || entry->dataState != 0);
  m_buttons->setElementDisabled(kRenameId, !entry);
  m_buttons->setElementDisabled(kDeleteId, !entry);
  redrawIfVisible();
  return true;
}

// ---- Tool window

bool suGuiwInstList::preferredSize(int& width, int& height) {
  width = kDefaultWidth;
  height = kDefaultHeight;
  return true;
}

bool suGuiwInstList::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  const int b = kBarHeight;
  const int h = m_gridHeight;
  const int x0 = clientRect.x, y0 = clientRect.y, w = clientRect.width, hc = clientRect.height;
  int x = x0 + g;
  const int y = y0 + g;
  m_spaceLabel->setBounds(x, y, 45, r);
  x += 45 + g;
  m_spaceChoice->setBounds(x, y, 200, r);
  x += 200 + g;
  // The folder pair takes room only when shown. With a gap of 4 and x0 at 0, the group label
  // starts at 257 without it and at 460 with it (257 + 45 + 4 + 150 + 4).
  if (showFolder) {
    m_folderLabel->setBounds(x, y, 45, r);
    x += 45 + g;
    m_folderChoice->setBounds(x, y, 150, r);
    x += 150 + g;
  }
  m_groupLabel->setBounds(x, y, 50, r);
  x += 50 + g;
  m_groupChoice->setBounds(x, y, 200, r);
  // The table gets what the filter row, button bar, grid and two gaps leave over. For a client
  // height of 540, gap 4 and row 20 that is 540 - 8 - 20 - 30 = 482 less the grid's height. In a
  // very low window the result can be negative, so it is held at 0 below.
  const int tableHeight = hc - 2 * g - r - b - h;
  m_table->setBounds(x0 + g, y0 + g + r, w - 2 * g, tableHeight > 0 ? tableHeight : 0);
  m_table->layoutColumns();
  m_buttons->setBounds(x0 + g, y0 + g + r + (tableHeight > 0 ? tableHeight : 0), w - 2 * g, b);
  m_grid->setBounds(x0, y0 + hc - h, w, h);
  return true;
}

bool suGuiwInstList::drawContent(qoDraw& draw) {
  // The notice replaces all controls, so the table does not touch its entries while the
  // workstation may be replacing them.
  if (busy) {
    draw.textOut(10, 10, kInstListBusyText, look ? look->colour(qoColorSet::kSoundLabelText) : RGB(200, 200, 200));
    return true;
  }
  if (!workstation) return true;
  m_spaceLabel->draw(&draw, 0, 0);
  m_spaceChoice->draw(&draw, 0, 0);
  m_groupLabel->draw(&draw, 0, 0);
  m_groupChoice->draw(&draw, 0, 0);
  if (showFolder) {
    m_folderLabel->draw(&draw, 0, 0);
    m_folderChoice->draw(&draw, 0, 0);
  }
  m_table->draw(&draw, 0, 0);
  m_buttons->draw(&draw, 0, 0);
  m_grid->draw(&draw, 0, 0);
  return true;
}

int suGuiwInstList::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // While the workstation rebuilds its lists the entries may go: no input.
  if (busy) return 1;
  const int x = event->x, y = event->y;
  if (m_spaceChoice->hitTest(x, y)) return openSpaceList() ? 1 : 0;
  // Hidden folder controls keep the bounds of their last layout, so the flag has to be tested
  // before the hit; otherwise an invisible field could open its list.
  if (showFolder && m_folderChoice->hitTest(x, y)) return openFolderList() ? 1 : 0;
  if (m_groupChoice->hitTest(x, y)) return openGroupList() ? 1 : 0;
  // The table posts its own notifications (8, 9) back as commands.
  if (m_table->hitTest(x, y)) return m_table->onMouseDown(event) != 0 ? 1 : 0;
  if (m_buttons->hitTest(x, y)) return m_buttons->onMouseDown(event) != 0 ? 1 : 0;
  if (m_grid->hitTest(x, y)) return m_grid->onMouseDown(event) != 0 ? 1 : 0;
  return 0;
}

int suGuiwInstList::offerToChildren(qoCtrlEvent* event) {
  if (busy) return 0;
  if (m_table->onMouseMove(event) != 0) return 1;
  if (m_buttons->onMouseMove(event) != 0) return 1;
  if (m_grid->onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int suGuiwInstList::controlsPointerUp(qoCtrlEvent* event) {
  // A press taken before the busy state began still ends.
  if (m_table->onMouseUp(event) != 0) return 1;
  if (m_buttons->onMouseUp(event) != 0) return 1;
  if (m_grid->onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

bool suGuiwInstList::controlsKeyDown(unsigned char key) {
  if (busy) return false;
  // A key the table takes tries the row directly through selectRow, whereas a mouse press gets
  // there through the table's posted command.
  if (m_table->onKeyDown(key)) {
    selectRow();
    return true;
  }
  if (m_buttons->onKeyDown(key)) return true;
  if (m_grid->onKeyDown(key)) return true;
  return guiWinTool::controlsKeyDown(key);
}

bool suGuiwInstList::controlsKeyUp(unsigned char key) {
  if (busy) return false;
  return guiWinTool::controlsKeyUp(key);
}

bool suGuiwInstList::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int high = HIWORD(wParam);
  // A drop list reports the chosen row with its id in the low word.
  if (high == qoDropListChosen) {
    if (!busy) dispatch(id, static_cast<int>(lParam));
    return true;
  }
  switch (id) {
    case kSpaceListId:
    case kFolderListId:
    case kGroupListId:
    case kConfirmId:
    case kRenameId:
    case kDeleteId:
    case kCreateDataId:
    case kTableId:
      // Posted by a press that began before the busy state (its release
      // still ends): the rows may name entries the rebuild has dropped.
      if (busy) return true;
      // A button with press notifications reports 10 and 12 before its
      // click; none is set here, so every report is the click.
      dispatch(id, static_cast<int>(lParam));
      return true;
    default:
      return guiWinTool::controlsCommand(window, wParam, lParam);
  }
}

int suGuiwInstList::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id == kRenameTextId) {
    // Text that arrives while busy is discarded but still reported as handled, so the base class
    // does not get it.
    if (!busy) renameInstrument(text);
    return 1;
  }
  return guiWinTool::controlsEditedText(window, id, text);
}

bool suGuiwInstList::closeWindow() {
  // The result is ignored: the window closes whether or not the cancelling succeeds.
  cancelChoice();
  return guiWinTool::closeWindow();
}

bool suGuiwInstList::onDestroying() {
  m_table->entries.clear();
  m_table->clearSelection();
  return guiWinTool::onDestroying();
}

// ---- Own helpers

bool suGuiwInstList::buildButtons() {
  const int g = look ? look->layout.cellGap : 4;
  // Clearing first lets the bar be built again without doubling its buttons.
  m_buttons->clear();
  m_buttons->addButton(kConfirmId, "確定", 80, qoCtrlBarItem::kLeft);
  m_buttons->addButton(kDeleteId, "削除", 80, qoCtrlBarItem::kLeft);
  m_buttons->addButton(kRenameId, "名称変更", 80, qoCtrlBarItem::kLeft);
  m_buttons->addLabelEx(kStatusId, "", 300, qoCtrlBarItem::kLeft);
  m_buttons->addButton(kCreateDataId, "ｻｳﾝﾄﾞﾃﾞｰﾀ作成", 120, qoCtrlBarItem::kRight);
  m_buttons->attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  m_buttons->setMetrics(g, g, g);
  return true;
}

// The meaning of code depends on id: the chosen row for the three drop lists, the notification
// number for the table. The buttons ignore it.
bool suGuiwInstList::dispatch(int id, int code) {
  switch (id) {
    case kSpaceListId:
      return chooseSpace(code);
    case kFolderListId:
      return chooseFolder(code);
    case kGroupListId:
      return chooseGroup(code);
    case kConfirmId:
      return confirmChoice();
    case kRenameId:
      return beginRename();
    case kDeleteId:
      return deleteInstrument();
    case kCreateDataId:
      return m_data->createDataDialog();
    case kTableId:
      // Only notifications 8 and 9 try the row; any other number from the table changes nothing.
      if (code == 8 || code == 9) return selectRow();
      return false;
    default:
      return false;
  }
}
