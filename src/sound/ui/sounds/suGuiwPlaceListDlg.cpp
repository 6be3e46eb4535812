/*
 * Lists the preset folders of one kind and adds, copies, deletes and renames them on disk. A
 * suGuiwPlaceKind supplies the texts, the root folder and the command ids, so both dialogs at the
 * end share this code. Rows are entries taken from the workstation's presetList; after a change on
 * disk that list is rebuilt and fillList must follow, so that no row refers to the state before.
 * The selection is carried across a refill by name, in current. Buttons arrive through
 * controlsCommand, a typed name through controlsEditedText.
 */
#include "suGuiwPlaceListDlg.h"

#include "muiMain.h"
#include "qoClock.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWinStatus.h"
#include "suPresetEntry.h"
#include "suSpcList.h"
#include "suWs.h"

namespace {

const char* const suGuiwPlaceListDlgTag = "suGuiwPlaceListDlg";
const char* const suGuiwPlaceListFont = "ＭＳ Ｐゴシック";
const int suGuiwPlaceListColumnId = 1;
const int suGuiwPlaceListClientWidth = 320;
const int suGuiwPlaceListClientHeight = 400;
// The list reports a pressed row (8) and a press outside the rows (9).
const int suGuiwPlaceListRowPressed = 8;
const int suGuiwPlaceListEmptyPressed = 9;
// After a copy the folder is given a moment before the list reads it.
const uint32_t suGuiwPlaceListCopySettleMs = 1000;

// Returns false so that a refusing branch can log its line and leave in one statement.
bool suGuiwPlaceListFail(int line) {
  traceLog("E:%s:%d\n", suGuiwPlaceListDlgTag, line);
  return false;
}

// Empty without a host. Callers test the length first, since a path built on an empty folder would
// start at the kind's root.
qoStr suGuiwPlaceInstrumentFolder() {
  muiMain* host = muiMain::instance();
  return host ? host->instrumentFolder() : qoStr("");
}

// The format holds one %s for the path. Any answer but Yes counts as a refusal.
bool suGuiwPlaceAsk(HWND owner, const char* format, const qoStr& path) {
  const qoStr text = strFormat(format, path.text());
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

// ---- list view ---------------------------------------------------------------

suGuiwPlaceListView::suGuiwPlaceListView(const suGuiwPlaceKind& k) : kind(k) {}

// Which text is the name depends on the kind, so names are read through here for display, search
// and paths alike.
qoStr suGuiwPlaceListView::nameOf(const suPresetEntry* entry) const {
  if (!entry) return qoStr("");
  return kind.spaces ? entry->text1 : entry->text2;
}

// The two kinds exclude each other: an entry with number 1 and a text2 is a folder row, one with
// another number and no text2 a space row. Number 1 with an empty text2 appears in neither list.
bool suGuiwPlaceListView::shows(const suPresetEntry* entry) const {
  if (!entry) return false;
  if (kind.spaces) return entry->number != 1 && entry->text2.length() == 0;
  return entry->number == 1 && entry->text2.length() != 0;
}

// A selection of -1 ends here as null, which is how selectedEntry reports that no row is selected.
suPresetEntry* suGuiwPlaceListView::entryAt(int row) {
  if (row < 0 || row >= entries.count()) return nullptr;
  return entries.get(row);
}

suPresetEntry* suGuiwPlaceListView::selectedEntry() { return entryAt(selection()); }

// The first row with the name wins. Without a match the old selection is dropped, so a later
// command cannot act on a row that merely took the same place.
int suGuiwPlaceListView::selectName(qoStr name) {
  for (int row = 0; row < entries.count(); ++row) {
    if (nameOf(entries.get(row)) == name) {
      selectShown(row);
      return row;
    }
  }
  select(-1);
  return -1;
}

bool suGuiwPlaceListView::clearRows() {
  entries.clear();
  return true;
}

int suGuiwPlaceListView::rowCount() { return entries.count(); }

bool suGuiwPlaceListView::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  if (!column || column->id != suGuiwPlaceListColumnId) return true;
  suPresetEntry* entry = entryAt(row);
  if (entry) out = textOrDash(nameOf(entry));
  return true;
}

// Only reached for a press on the row that was already selected.
int suGuiwPlaceListView::cellMouseDown(qoCtrlEvent* event, int row, qoListColumn* column) {
  suPresetEntry* entry = entryAt(row);
  if (!entry || !column || column->id != suGuiwPlaceListColumnId) return 0;
  // The box gets the bare name, not the dash that cellText may show for an empty one. Its text
  // comes back under editId to controlsEditedText.
  return editCellAs(event, row, suGuiwPlaceListColumnId, kind.editId, nameOf(entry)) ? 1 : 0;
}

// ---- dialog ------------------------------------------------------------------

suGuiwPlaceListDlg::suGuiwPlaceListDlg(const suGuiwPlaceKind& k)
    : kind(k), ws(nullptr), list(k) {
  title = kind.title;
}

suGuiwPlaceListDlg::~suGuiwPlaceListDlg() {}

// Stores the two values without touching the list. fillList reads them when the content is built,
// so a call after that shows no effect until the next fill.
bool suGuiwPlaceListDlg::setWorkstation(suWs* workstation, qoStr name) {
  ws = workstation;
  current = name;
  return true;
}

bool suGuiwPlaceListDlg::preferredSize(int& width, int& height) {
  width = suGuiwPlaceListClientWidth;
  height = suGuiwPlaceListClientHeight;
  return true;
}

bool suGuiwPlaceListDlg::onBuildContent() {
  // Controls, columns and buttons are emptied before being added, so building the content again
  // does not double them.
  controls.clear();
  list.setOwner(look);
  list.clear();
  list.addColumn(suGuiwPlaceListColumnId, kind.heading, 300, nullptr);
  list.layoutColumns();
  strip.clear();
  strip.addButton(kind.addId, "追加", 50, qoCtrlBarItem::kLeft);
  strip.addButton(kind.duplicateId, "複製", 50, qoCtrlBarItem::kLeft);
  strip.addButton(kind.deleteId, "削除", 50, qoCtrlBarItem::kLeft);
  strip.addButton(kind.closeId, "閉じる", 60, qoCtrlBarItem::kRight);
  strip.addButton(kind.selectId, "選択", 60, qoCtrlBarItem::kRight);
  strip.attachWithFont(look, suGuiwPlaceListFont, 10);
  controls.addWithId(&list, kind.listId);
  controls.addWithId(&strip, 0);
  // The fill selects the row named by current; updateButtons comes after it because it reads that
  // selection.
  fillList();
  layout();
  return updateButtons();
}

bool suGuiwPlaceListDlg::drawContent(qoDraw& draw) {
  if (!ws) return true;
  return controls.drawAll(&draw);
}

int suGuiwPlaceListDlg::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (list.hitTest(event->x, event->y)) return list.onMouseDown(event);
  if (strip.hitTest(event->x, event->y)) return strip.onMouseDown(event);
  return 0;
}

int suGuiwPlaceListDlg::controlsPointerMove(qoCtrlEvent* event) {
  int taken = list.onMouseMove(event);
  // Both controls get the move, whatever the list answered; a press goes to the one under the
  // pointer alone.
  taken |= strip.onMouseMove(event);
  return taken;
}

int suGuiwPlaceListDlg::controlsPointerUp(qoCtrlEvent* event) {
  int taken = list.onMouseUp(event);
  taken |= strip.onMouseUp(event);
  return taken;
}

int suGuiwPlaceListDlg::controlsWheel(int steps) { return list.scrollTo(steps); }

bool suGuiwPlaceListDlg::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kind.listId) {
    // Other codes from the list are taken as handled but leave current and the buttons as they
    // are.
    if (lParam == suGuiwPlaceListRowPressed || lParam == suGuiwPlaceListEmptyPressed)
      takeSelection();
    return true;
  }
  // The command counts as handled even when the operation fails or the user declines, hence the ||
  // true here and below.
  if (id == kind.addId) return addFolder() || true;
  if (id == kind.duplicateId) return duplicateFolder() || true;
  if (id == kind.deleteId) return deleteFolder() || true;
  if (id == kind.closeId) {
    endCancel();
    return true;
  }
  if (id == kind.selectId) {
    endOk();
    return true;
  }
  return false;
}

int suGuiwPlaceListDlg::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id != kind.editId) return 0;
  // The result is dropped: a refused rename still counts as handled, and the row keeps its old
  // name.
  renameFolder(text);
  return 1;
}

bool suGuiwPlaceListDlg::fillList() {
  list.entries.clear();
  if (ws) {
    for (int i = 0; i < ws->presetList.count(); ++i) {
      suPresetEntry* entry = ws->presetList.at(i);
      if (list.shows(entry)) list.entries.append(entry);
    }
  }
  list.updateScroll();
  // Selected by name because row numbers shift when folders come or go. The buttons are not
  // updated here; callers do that afterwards.
  list.selectName(current);
  return true;
}

bool suGuiwPlaceListDlg::takeSelection() {
  suPresetEntry* entry = list.selectedEntry();
  // Keeps current in step with the selection, so the next fillList finds the same folder again;
  // without a selection it becomes empty.
  current = entry ? list.nameOf(entry) : qoStr("");
  return updateButtons();
}

bool suGuiwPlaceListDlg::updateButtons() {
  const bool selected = list.selectedEntry() != nullptr;
  strip.setElementDisabled(kind.duplicateId, !selected);
  strip.setElementDisabled(kind.deleteId, !selected);
  // There may be no content window yet, and a null handle would make InvalidateRect repaint every
  // window.
  if (content.hwnd) InvalidateRect(content.hwnd, nullptr, FALSE);
  return true;
}

bool suGuiwPlaceListDlg::layout() {
  if (!look) return suGuiwPlaceListFail(__LINE__);
  const int s = look->layout.cellGap;
  const int h = look->layout.rowHeight;
  const int stripHeight = h + 2 * s;
  const int w = contentRect.width > 0 ? contentRect.width : suGuiwPlaceListClientWidth;
  const int total = contentRect.height > 0 ? contentRect.height : suGuiwPlaceListClientHeight;
  // With a gap of 4, a row height of 20 and a height of 400, the strip is 28 high and the list 400
  // - 8 - 28 - 4 = 360: the list runs from 4 to 364, the strip from 368 to 396, and 4 remain
  // below.
  const int listHeight = total - 2 * s - stripHeight - s;
  list.setBounds(s, s, w - 2 * s, listHeight);
  strip.setBounds(s, s + listHeight + s, w - 2 * s, stripHeight);
  return true;
}

// The root brings its own leading backslash: "D:\Inst" and "Bass" give "D:\Inst\Work Preset\Bass"
// for the folder kind. The name is not checked here; callers handling a listed or typed name pass
// it through isPlainName first.
qoStr suGuiwPlaceListDlg::folderPath(qoStr name) const {
  const qoStr inst = suGuiwPlaceInstrumentFolder();
  if (inst.length() == 0) return qoStr("");
  return inst + kind.root + "\\" + name;
}

bool suGuiwPlaceListDlg::isPlainName(qoStr name) {
  if (name.length() == 0 || name == "." || name == "..") return false;
  // The system drops a name's trailing dots and blanks: "..." or " " (which
  // a folder on disk may be called) would reach the root itself, "x." the
  // folder "x". Neither byte is ever a Shift-JIS trail byte.
  const char last = name.text()[name.length() - 1];
  if (last == '.' || last == ' ') return false;
  // Walked by characters: the second byte of a Shift-JIS character (as in
  // "ソ") may be 0x5C and is no separator.
  for (const char* p = name.text(); *p; ++p) {
    // Testing p[1] keeps the walk inside the text: a lone lead byte at the end is not skipped
    // together with the terminator.
    if (isLeadByte(*p) && p[1]) {
      ++p;
      continue;
    }
    if (*p == '\\' || *p == '/' || *p == ':') return false;
  }
  return true;
}

// fillList first looks for the old current; selectName then moves to the wanted row, and
// takeSelection stores its name, or an empty one if the rebuilt list does not show it.
bool suGuiwPlaceListDlg::reloadAndSelect(qoStr name) {
  if (ws) ws->presetList.rebuild();
  fillList();
  list.selectName(name);
  takeSelection();
  return updateButtons();
}

bool suGuiwPlaceListDlg::addFolder() {
  if (suGuiwPlaceInstrumentFolder().length() == 0) return suGuiwPlaceListFail(__LINE__);
  const qoStr name = timestampText();
  if (name.length() == 0) return suGuiwPlaceListFail(__LINE__);
  qoFileAccess files;
  // Twice in one second gives the same name: the folder is simply there.
  if (!files.createFolderPath(folderPath(name))) return suGuiwPlaceListFail(__LINE__);
  return reloadAndSelect(name);
}

bool suGuiwPlaceListDlg::duplicateFolder() {
  suPresetEntry* entry = list.selectedEntry();
  if (!entry || suGuiwPlaceInstrumentFolder().length() == 0) return suGuiwPlaceListFail(__LINE__);
  const qoStr from = list.nameOf(entry);
  if (!isPlainName(from)) return suGuiwPlaceListFail(__LINE__);
  const qoStr name = from + " - " + timestampText();
  const qoStr target = folderPath(name);
  qoFileAccess files;
  // Asked before the copy, because after a failed one the target may exist either way.
  const bool existed = files.exists(target);
  // Presses end before the progress window opens and the copy and the wait keep this handler busy.
  strip.releasePresses();
  qoWinStatus progress;
  progress.open(this, "フォルダの複製を行っています");
  // The target comes first, the source second.
  if (!files.copyFolder(target, folderPath(from))) {
    // A half copy would be listed by the next reload as a folder of its
    // own; a folder that was there before is not ours to remove.
    if (!existed) files.deleteFolder(target);
    progress.close();
    return suGuiwPlaceListFail(__LINE__);
  }
  const uint32_t start = qoTimeMs();
  while (qoTimeMs() - start < suGuiwPlaceListCopySettleMs) qoWaitMs(10);
  // The progress window stays open until the list shows the copy; the failing branch closes it as
  // well.
  reloadAndSelect(name);
  progress.close();
  return true;
}

bool suGuiwPlaceListDlg::deleteFolder() {
  strip.releasePresses();
  suPresetEntry* entry = list.selectedEntry();
  if (!entry || suGuiwPlaceInstrumentFolder().length() == 0) return suGuiwPlaceListFail(__LINE__);
  const qoStr name = list.nameOf(entry);
  // An empty or dotted name would make the path the preset root or beyond.
  if (!isPlainName(name)) return suGuiwPlaceListFail(__LINE__);
  const qoStr path = folderPath(name);
  // Two questions must both be answered Yes. Declining either returns false without a log entry,
  // as nothing has failed.
  if (!suGuiwPlaceAsk(hwnd, "フォルダを削除しますか？\n\n%s", path)) return false;
  if (!suGuiwPlaceAsk(hwnd, "フォルダ内の楽器も削除されますがよろしいですか？\n\n%s", path))
    return false;
  qoFileAccess files;
  if (!files.deleteFolder(path)) return suGuiwPlaceListFail(__LINE__);
  if (ws) ws->presetList.rebuild();
  fillList();
  // Nothing stays selected after a delete; takeSelection then empties current, so a later fill
  // does not look for the deleted name.
  list.clearSelection();
  takeSelection();
  return updateButtons();
}

bool suGuiwPlaceListDlg::renameFolder(qoStr name) {
  suPresetEntry* entry = list.selectedEntry();
  // An empty text or a lost selection is refused without a log entry, unlike the failures below.
  if (name.length() == 0 || !entry) return false;
  const qoStr inst = suGuiwPlaceInstrumentFolder();
  if (inst.length() == 0) return suGuiwPlaceListFail(__LINE__);
  // Copied before the reload, which rebuilds the list that entry comes from.
  const qoStr from = list.nameOf(entry);
  // Either name reaching the root or outside it would move preset roots.
  if (!isPlainName(name) || !isPlainName(from)) return suGuiwPlaceListFail(__LINE__);
  qoFileAccess files;
  // The instrument folder moves first; if that fails, the data folder is not touched and the two
  // keep matching names.
  if (!files.moveFile(folderPath(from), folderPath(name))) return suGuiwPlaceListFail(__LINE__);
  muiMain* host = muiMain::instance();
  const qoStr data = host ? host->dataFolder() : qoStr("");
  // The data twin follows when it can; a missing one is no failure.
  if (data.length() != 0) {
    files.moveFile(data + kind.root + "\\" + from, data + kind.root + "\\" + name);
  }
  return reloadAndSelect(name);
}

// ---- the two dialogs -------------------------------------------------------------

const suGuiwPlaceKind suGuiwFolderListDlg::kKind = {
    "格納ﾌｫﾙﾀﾞﾘｽﾄ編集", "格納ﾌｫﾙﾀﾞ", "\\Work Preset", false, 1607, 1608, 1609, 1610, 1611, 1613, 1614};

// Rows are the entries with number 1 named by text2, and their folders lie under "\Work Preset".
suGuiwFolderListDlg::suGuiwFolderListDlg() : suGuiwPlaceListDlg(kKind) {}

const suGuiwPlaceKind suGuiwSpaceListDlg::kKind = {
    "ｽﾍﾟｰｽﾘｽﾄ編集", "ｽﾍﾟｰｽ名", "\\System Preset", true, 1599, 1600, 1601, 1602, 1603, 1605, 1606};

// Rows are the entries without a text2, named by text1, and their folders lie under "\System
// Preset".
suGuiwSpaceListDlg::suGuiwSpaceListDlg() : suGuiwPlaceListDlg(kKind) {}
