/*
 * Runs the tool window around the part grid and routes its input. Pointer and wheel events go to
 * the grid or the close button; the grid writes a change into the part and posts a command back,
 * which controlsCommand turns into partChanged, where the document is marked and the score laid
 * out again. The grid's cell editor returns through controlsEditedText and its group list through
 * the kGroup command. The open that takes a document has to run before the window is shown, since
 * it binds the score and sets up the controls.
 */
#include "qocGuiwPartShow.h"

#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocMuiMainWindow.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"

qocGuiwPartShow::qocGuiwPartShow() : score(nullptr), modified(0) {
  className = "qocGuiwPartShow";
  title = "ﾊﾟｰﾄ表示の設定";
  look = &colours;
}

qocGuiwPartShow::~qocGuiwPartShow() {}

bool qocGuiwPartShow::preferredSize(int& width, int& height) {
  width = 440;
  height = 400;
  return true;
}

bool qocGuiwPartShow::open(qoColorSet* style, qocScore* document) {
  if (!document) return false;
  look = style ? style : &colours;
  score = document;
  modified = 0;
  title = "ﾊﾟｰﾄ表示の設定";
  closeButton.attachWithText(look, "閉じる");
  closeButton.setId(kClose);
  grid.setOwner(look);
  grid.setId(kGrid);
  // The grid posts its changes to this target's window; without it they would be stored in the
  // part but neither marked nor laid out.
  grid.notifyTarget = this;
  grid.defineColumns();
  // The controls have their places before the window first opens.
  int width = 0, height = 0;
  preferredSize(width, height);
  if (clientRect.width <= 0) clientRect.set(0, 0, width, height);
  onLayout();
  grid.reloadParts(score);
  grid.selectPart(score->getPart(1));
  return redrawIfVisible() || true;
}

bool qocGuiwPartShow::reload() {
  if (!hwnd) return true;
  modified = 0;
  // Without a score this empties the grid, and the null part below then clears the selection.
  grid.reloadParts(score);
  grid.selectPart(score ? score->getPart(1) : nullptr);
  return redrawIfVisible() || true;
}

bool qocGuiwPartShow::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  const int b = look ? look->layout.valueC : 22;
  const int x = clientRect.x + m;
  const int y = clientRect.y + m;
  const int w = clientRect.width - 2 * m;
  const int h = clientRect.height - 2 * m;
  // With the fallback sizes 4, 20 and 22 and a 440 x 400 client at (0, 0), the grid is 432 x 366
  // and ends at y 370; the button starts at y 376.
  grid.setBounds(x, y, w, h - m - b);
  closeButton.setBounds(clientRect.x + clientRect.width - m - 100,
                        clientRect.y + clientRect.height - m - r, 100, r);
  return true;
}

bool qocGuiwPartShow::drawContent(qoDraw& draw) {
  grid.draw(&draw, 0, 0);
  closeButton.draw(&draw, 0, 0);
  return true;
}

int qocGuiwPartShow::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (closeButton.hitTest(event->x, event->y)) return trackPointer(event, &closeButton) ? 1 : 0;
  if (grid.hitTest(event->x, event->y)) return grid.onMouseDown(event) != 0 ? 1 : 0;
  return 0;
}

int qocGuiwPartShow::offerToChildren(qoCtrlEvent* event) {
  // The grid is asked first; the base class gets only what the grid leaves.
  if (grid.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int qocGuiwPartShow::controlsPointerUp(qoCtrlEvent* event) {
  if (grid.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

int qocGuiwPartShow::controlsWheel(int steps) {
  if (grid.scrollTo(-steps) == 0) return 0;
  redrawIfVisible();
  return 1;
}

bool qocGuiwPartShow::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kClose:
      return close();
    case kGrid:
      if (lParam == 8 || lParam == 9) return redrawIfVisible() || true;
      if (lParam == 15) return partChanged();
      return true;
    case kGroup:
      // Here the high word tells the kind of notice and lParam carries the chosen position; other
      // notices are taken without effect.
      if (HIWORD(wParam) != qoDropListChosen) return true;
      return grid.chooseGroup((int)lParam);
    default:
      return false;
  }
}

int qocGuiwPartShow::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id != kGrid) return 0;
  // The text counts as taken even when commitCell drops it because its part is gone.
  grid.commitCell(text);
  return 1;
}

bool qocGuiwPartShow::partChanged() {
  modified = 1;
  // Marked now, not at close: opening another score or quitting while the
  // panel is open must still ask to save.
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  if (score) {
    qocEditMgr* editor = qocEditMgr::instance();
    score->layout(editor ? editor->musicFont : nullptr);
  }
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(1);
  return redrawIfVisible() || true;
}

bool qocGuiwPartShow::closeWindow() {
  close();
  return true;
}

bool qocGuiwPartShow::close() {
  // Changes marked the document already; marking again on the way out
  // keeps it marked however the panel closes.
  if (isBoundAndModified()) {
    if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  }
  // The group list has a window of its own, opened on this panel, so it goes first, while the
  // panel's window still exists.
  if (grid.groupList.hwnd) grid.groupList.destroyWindow();
  // guiWinTool's destruction hands the focus back to the owner.
  if (hwnd) destroyWindow();
  return true;
}

bool qocGuiwPartShow::isModified() const {
  return modified != 0;
}

bool qocGuiwPartShow::isBoundAndModified() const {
  return score && modified != 0;
}

qocPart* qocGuiwPartShow::selectedPart() {
  return grid.selectedPart();
}
