// The application object's commands around editing: undo grouping, the
// recent-file menu, command greying, the palette's place, the level meters
// and the current part.
#include <windows.h>

#include <new>

#include "qoaMain.h"
#include "qoTrace.h"
#include "qocPlayback.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qowMain.h"
#include "qowMenu.h"
#include "qowMenuDropDown.h"

// Menu bar commands.
static const int kSmfExport = 5007, kWaveExport = 5008, kUndo = 5200, kRedo = 5201;
static const int kCut = 5203, kCopy = 5204, kPaste = 5205, kDelete = 5206;
static const int kHistoryFirst = 5100;
// Palette group of the edit commands and its buttons.
static const int kEditGroup = 1000;
static const int kPalCut = 10101, kPalCopy = 10102, kPalPaste = 10103, kPalDelete = 10104;

bool qoaMain::beginEdit() {
  bool was = editGroupOpen;
  editGroupOpen = true;
  return was;
}

bool qoaMain::endEdit(bool wasOpen) {
  // An outer beginEdit still holds the group.
  if (wasOpen) return false;
  editGroupOpen = false;
  return redrawScore();
}

bool qoaMain::redrawScore() {
  qowMain* window = qowMain::instance();
  return window ? window->redrawScore() : true;
}

// The screen's music font is the edit manager's; without a score or that
// font only the redraw runs.
bool qoaMain::relayoutScore() {
  qocScore* score = qocScore::instance();
  qocEditMgr* editor = qocEditMgr::instance();
  if (score && editor && editor->musicFont) score->layout(editor->musicFont);
  // The new layout's size is the screen's scroll range; that redraws it.
  qowMain* window = qowMain::instance();
  if (window) return window->screen.updateScrollExtent();
  return true;
}

bool qoaMain::relayoutAndRedraw() {
  return relayoutScore();
}

bool qoaMain::refreshAfterEdit() {
  qowMain* window = qowMain::instance();
  const int scrollX = window ? window->screen.hScroll.nPos : 0;
  const int scrollY = window ? window->screen.vScroll.nPos : 0;
  qocScore* score = qocScore::instance();
  qocEditMgr* editor = qocEditMgr::instance();
  qocDrawFontBmp* font = editor ? editor->musicFont : nullptr;
  if (score) score->updateAllParts();
  if (score && font) score->layout(font);
  // The cursor's part and bar records may be gone with the old layout: it
  // looks again under the pointer where the screen stands now.
  if (editor && font) editor->cursor.retrack(scrollX, scrollY, font);
  if (editor) statusHints.update(&editor->cursor);
  if (!window) return true;
  // The new layout's size is the screen's scroll range; that redraws it.
  window->screen.updateScrollExtent();
  window->redrawScoreViews();
  return true;
}

bool qoaMain::fillHistoryMenu(HMENU__* menu) {
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  for (int i = 0; i < fileHist.count(); ++i)
    AppendMenuA(menu, MF_STRING, kHistoryFirst + i, fileHist.title(i).text());
  return true;
}

bool qoaMain::isPlaying() {
  qocPlayback* playback = qocPlayback::instance();
  return playback && playback->isPlaying();
}

// Greys or enables one command of the main window's menu bar, when it has one.
static void greyCommand(int id, bool grey) {
  qowMain* window = qowMain::instance();
  HMENU bar = window && window->hwnd ? GetMenu(window->hwnd) : nullptr;
  if (bar) EnableMenuItem(bar, id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
}

bool qoaMain::updatePlayCommands() {
  bool playing = isPlaying();
  for (int id : {kSmfExport, kWaveExport, kUndo, kRedo}) greyCommand(id, playing);
  qocEditMgr* edit = qocEditMgr::instance();
  bool selected = edit && edit->hasSelection();
  bool pastable = edit && edit->canPaste();
  greyCommand(kCut, !selected);
  greyCommand(kCopy, !selected);
  greyCommand(kDelete, !selected);
  greyCommand(kPaste, !pastable);
  palette.setDisabled(kEditGroup, kPalCut, !selected);
  palette.setDisabled(kEditGroup, kPalCopy, !selected);
  palette.setDisabled(kEditGroup, kPalDelete, !selected);
  palette.setDisabled(kEditGroup, kPalPaste, !pastable);
  return updatePaletteCommands();
}

bool qoaMain::updatePaletteCommands() {
  qocScore* score = qocScore::instance();
  int entries = score ? score->snapshot.bars.count() : 0;
  bool held = score && score->snapshot.partCopy;
  palette.setDisabled(4003, 12608, entries <= 1);
  palette.setDisabled(4003, 12609, entries <= 1);
  palette.setDisabled(4002, 12510, entries != 1);
  palette.setDisabled(4002, 12511, entries != 1);
  bool bars = held && !isPlaying();
  palette.setDisabled(4001, 12408, !bars);
  palette.setDisabled(4001, 12409, !bars);
  return true;
}

qoPoint qoaMain::palettePosition(qoPoint cursor, int width, int height, int desktopWidth,
                                 int desktopHeight) {
  qoPoint at(cursor.x, cursor.y);
  if (at.x + width >= desktopWidth) at.x = desktopWidth - width;
  if (at.y + height >= desktopHeight) at.y = desktopHeight - height;
  return at;
}

bool qoaMain::resetMeters() {
  qocScore* score = qocScore::instance();
  if (!score) return true;
  for (int i = 0; i < score->parts.count(); ++i) score->parts.get(i)->resetLevels();
  return true;
}

bool qoaMain::decayMeters() {
  qocScore* score = qocScore::instance();
  if (!score) return true;
  // The first part (index 0) is the conductor, which has no meter.
  for (int i = 1; i < score->parts.count(); ++i) score->parts.get(i)->tickLevels();
  return true;
}

bool qoaMain::partUpdateTick() {
  if (meterDecaySuspended) return true;
  return decayMeters();
}

bool qoaMain::suspendPartUpdate() {
  partUpdateSuspended = true;
  return true;
}

bool qoaMain::resumePartUpdate() {
  partUpdateSuspended = false;
  partUpdateSuspendRequested.store(false);
  return true;
}

bool qoaMain::requestPartUpdateSuspend() {
  partUpdateSuspendRequested.store(true);
  return true;
}

bool qoaMain::setCurrentPart(qocPart* part) {
  currentPart = part;
  qocScore* score = qocScore::instance();
  currentPartIndex = score ? score->partIndex(part) : -1;
  return true;
}

bool qoaMain::releaseCurrentPart(qocPart* part) {
  if (part != currentPart) return true;
  currentPart = nullptr;
  currentPartIndex = -1;
  return true;
}

bool qoaMain::setViewOption(int, int, int) {
  return true;
}

bool qoaMain::showSymbolMenu() {
  // The edit entries too, not only the paste entries: a selection made
  // since the last mode change greys them right.
  updatePlayCommands();
  if (!symbolMenu) {
    symbolMenu = new (std::nothrow) qowMenu();
    if (!symbolMenu) {
      traceLog("E:%s:%d\n", "qoaMain", 257);
      return false;
    }
  }
  if (symbolMenu->hwnd) return true;
  POINT pointer = {0, 0};
  GetCursorPos(&pointer);
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  const int width = palette.barWidth(), height = palette.barHeight();
  qoPoint at = palettePosition(qoPoint(pointer.x, pointer.y), width, height, desktop.right,
                               desktop.bottom);
  symbolMenu->moveResize(at.x, at.y, width, height, false);
  qowMain* window = qowMain::instance();
  HINSTANCE__* module = window ? window->qoWin::instance : nullptr;
  if (!module) module = instanceHandle;
  if (!module) module = GetModuleHandleA(nullptr);
  return symbolMenu->createTopLevel(module, SW_SHOWNA);
}
