// The score screen's window: class, cursors, creation, drawing, scrolling
// and the wheel.
#include "qowScreen.h"

#include <windows.h>

#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoStr.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocDragItem.h"
#include "qocDragLyric.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemGrip.h"
#include "qocItemRef.h"
#include "qocLyricRef.h"
#include "qocPageRenderer.h"
#include "qocScore.h"
#include "qowMain.h"

const char* const qowScreen::kNewLyricText = "あ";
const char* const qowScreen::kEmptyLyricText = "－";

// The screen's resources in the program module.
static const int kScreenIcon = 102;
static const int kCursorCount = 9;
// Entries 0 and 1 are placeholders: cursorFor answers those two indexes with system cursors and
// never reads their zeros as resource ids.
static const int kCursorResources[kCursorCount] = {0, 0, 105, 114, 113, 107, 106, 109, 112};
// One wheel step scrolls this far.
static const int kWheelStep = 40;
// The scroll range reaches this far past the laid-out score.
static const int kExtentMargin = 20;
// The position tip: its box colour and its offsets from the pointer.
static const COLORREF kTipBox = RGB(0xF0, 0xF0, 0xF0);

// The renderer stays null until onCreate takes it, so drawing has to test it.
qowScreen::qowScreen()
    : buttonHeld(false),
      renderer(nullptr),
      editorId(0),
      editPart(0),
      editBar(0),
      editLyric(nullptr),
      editIsNew(false) {
  className = "qowScreen";
  iconId = kScreenIcon;
  style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  exStyle = WS_EX_CLIENTEDGE;
  focusFollowsMouse = false;
  loadCursors(kCursorCount);
}

qowScreen::~qowScreen() {}

HCURSOR qowScreen::cursorFor(int index) {
  if (index < 0 || index >= kCursorCount) return nullptr;
  // System cursors are loaded with a null module and the rest from the program's own module.
  if (index == 0) return LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
  if (index == 1) return LoadCursorA(nullptr, (LPCSTR)IDC_SIZENS);
  return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kCursorResources[index]));
}

bool qowScreen::registerClass(HINSTANCE inst) {
  WNDCLASSA wc = {};
  // Windows sends double-click messages only to classes with CS_DBLCLKS. The two redraw flags
  // repaint the whole client area when its width or height changes.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = windowProcAddress();
  // Pointer-sized, so the slot can hold a pointer on 64-bit Windows too.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = inst;
  wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(kScreenIcon));
  wc.hCursor = LoadCursorA(inst, MAKEINTRESOURCEA(kCursorResources[2]));
  wc.hbrBackground = nullptr;  // painted from the off-screen bitmap
  wc.lpszClassName = className.text();
  // A class registered before is no error.
  RegisterClassA(&wc);
  return true;
}

bool qowScreen::onCreate() {
  qoWin::onCreate();
  renderer = qocPageRenderer::instance();
  return true;
}

bool qowScreen::onDestroy() {
  // The editor is our child and goes with us; a later close must not
  // commit the text of a dead window.
  if (editor.hwnd) editor.destroyWindow();
  // The variation list is a window of its own that answers to this one.
  if (variationList.hwnd) variationList.destroyWindow();
  // The target is dropped here and in the edit manager, so neither still names a lyric once its
  // editor is gone.
  editLyric = nullptr;
  if (qocEditMgr* manager = qocEditMgr::instance()) manager->editingLyric = nullptr;
  return qoWin::onDestroy();
}

bool qowScreen::onKillFocus() {
  return redrawIfVisible();
}

qocDrawFontBmp* qowScreen::musicFont() {
  qocEditMgr* manager = qocEditMgr::instance();
  return manager ? manager->musicFont : nullptr;
}

// Window x 100 with the scroll position at 40 is document x 140. Drawing goes the other way by
// passing the negated scroll position as its origin.
int qowScreen::documentX(int x) const {
  return x + hScroll.nPos;
}

int qowScreen::documentY(int y) const {
  return y + vScroll.nPos;
}

int qowScreen::headerColumnRight() {
  qocScore* score = qocScore::instance();
  return score ? score->pageHeadWidth + score->partNameWidth : 0;
}

// ---- Drawing ----

bool qowScreen::onDraw(qoDrawView& view) {
  qoaMain* app = qoaMain::instance();
  // Tested before anything is painted, so suspended drawing leaves even the background untouched.
  if (app && app->drawingSuspended) return false;
  qoDraw* dc = view.target();
  if (!dc) return false;
  // The background comes before the score checks, so an empty program still paints a clean area
  // instead of leaving old pixels; the class has no brush to do it.
  view.fill(app ? (COLORREF)app->scoreBackground : GetSysColor(COLOR_APPWORKSPACE), 0);
  qocScore* score = qocScore::instance();
  if (!score || score->parts.count() == 0) return true;
  qocDrawData* data = qocDrawData::instance();
  qocDrawFontBmp* font = musicFont();
  if (!renderer || !data || !font) return true;
  // No return may be put between enter and leave, or the lock would stay held.
  score->documentLock.enter();
  renderer->drawScreen(dc, -hScroll.nPos, -vScroll.nPos, clientSize.width, clientSize.height,
                       true, nullptr, data, font);
  score->documentLock.leave();
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager) return true;
  return drawOverlays(dc, *manager, font);
}

// Uses the renderer, the draw data and the font without testing them; onDraw has returned before
// this call if one is missing. The marks of a drag come first and return early, so the overlays of
// the edit mode are not drawn under them.
bool qowScreen::drawOverlays(qoDraw* dc, qocEditMgr& manager, qocDrawFontBmp* font) {
  qocDrawData* data = qocDrawData::instance();
  qocCursor& cursor = manager.cursor;
  const int x0 = -hScroll.nPos;
  const int y0 = -vScroll.nPos;
  const bool inBarOfPart = cursor.part && cursor.bar;
  // The lyric cursor is left out while the in-place editor is open.
  if (manager.mode == 1 && cursor.pointerState == 4 && !editor.hwnd) {
    renderer->drawLyricCursor(dc, x0, y0, cursor.partIndex, cursor.barIndex, cursor.lyricTick,
                              cursor.lyricLine, font, data->selectionColour);
  }
  if (manager.mode == 1 || manager.mode == 2) {
    qocItemGrip* grip = qocItemGrip::instance();
    // A grip with a row other than 0 replaces all later overlays, the position tip included.
    if (grip && grip->row != 0) return renderer->drawPointMark(dc, x0, y0, grip, font, data);
    // A grabbed end point also replaces the mode's overlays but keeps the position tip.
    if (endPointGrab.end != 0) {
      renderer->drawEntryMark(dc, x0, y0, &endPointGrab, font, data);
      return drawPositionTip(dc, hScroll.nPos, vScroll.nPos, cursor);
    }
    manager.drawReferences(dc, 0, x0, y0, clientSize.width, clientSize.height);
  }
  switch (manager.mode) {
    case 1:
      if (inBarOfPart && !cursor.onHeader) {
        renderer->drawInputItems(dc, x0, y0, cursor.partIndex, cursor.barIndex, font,
                                 data->selectionColour);
      }
      break;
    case 2: {
      qocSelection& selection = manager.selection;
      // States other than 1 and 2 have no box to draw. Only state 2 with a page goes on to redraw
      // the selected items and lyrics.
      if (selection.state != 1 && selection.state != 2) break;
      renderer->drawSelectionBox(dc, x0, y0, selection.rect.x, selection.rect.y,
                                 selection.rect.width, selection.rect.height, data,
                                 qocScaledSize(font->unitWidth(), font->unitHeight()));
      if (selection.state != 2 || !selection.hasPage) break;
      // The selected items and lyrics are drawn over again in the mark
      // colour, as the renderer draws what is being dragged.
      qoPtrList<qocDragItem*> items;
      // The renderer takes drag entries, not selection references, so each reference is copied
      // into an entry made for this one paint. Both lists are released after the two draw calls,
      // so a return added between would leak them.
      for (int i = 0; i < selection.itemRefs.count(); ++i) {
        const qocItemRef* ref = selection.itemRefs.get(i);
        qocDragItem* entry = new qocDragItem();
        entry->partIndex = ref->partIndex;
        entry->barIndex = ref->barIndex;
        entry->position = ref->position;
        entry->row = ref->row;
        entry->startSelected = ref->startSelected;
        entry->endSelected = ref->endSelected;
        entry->item = ref->item;
        items.append(entry);
      }
      qoPtrList<qocDragLyric*> lyrics;
      for (int i = 0; i < selection.lyricRefs.count(); ++i) {
        const qocLyricRef* ref = selection.lyricRefs.get(i);
        qocDragLyric* entry = new qocDragLyric();
        entry->partIndex = ref->partIndex;
        entry->barIndex = ref->barIndex;
        entry->lyric = ref->lyric;
        lyrics.append(entry);
      }
      renderer->drawFloatingItems(dc, x0, y0, clientSize.width, clientSize.height,
                                  selection.pageFirstBar, selection.pageLastBar, items, data,
                                  font);
      renderer->drawFloatingLyrics(dc, x0, y0, clientSize.width, clientSize.height,
                                   selection.pageFirstBar, selection.pageLastBar, lyrics, data,
                                   font);
      ::deleteOwnedItems(items);
      ::deleteOwnedItems(lyrics);
      break;
    }
    case 3:
      // Returning here loses no position tip, since drawPositionTip also needs a part and a bar
      // under the cursor.
      if (!inBarOfPart) return true;
      renderer->drawPastedItems(dc, x0, y0, &manager.clipBuffer, data, font);
      renderer->drawPastedLyrics(dc, x0, y0, &manager.clipBuffer, data, font);
      renderer->drawPlacementFrame(dc, x0, y0, &manager.clipBuffer, data, font);
      break;
    default:
      break;
  }
  return drawPositionTip(dc, hScroll.nPos, vScroll.nPos, cursor);
}

// The cursor keeps its pointer in document pixels, so the scroll position is taken off first.
// Pointer (500,300) scrolled by (100,50) is window (400,250): the box starts at (416,262) and the
// text at (420,266). The box is 8 pixels larger than the text each way, which leaves an edge of 4
// on every side.
bool qowScreen::drawPositionTip(qoDraw* dc, int scrollX, int scrollY, qocCursor& cursor) {
  qoaSettings* settings = qoaSettings::instance();
  if (!dc || !settings || !settings->showCursorInfo || !cursor.part || !cursor.bar) return true;
  qocDrawData* data = qocDrawData::instance();
  qoStr text = strFormat("位置(%d,%d)", cursor.tick, cursor.row);
  int px = cursor.pointer.x - scrollX;
  int py = cursor.pointer.y - scrollY;
  // The font has to be set before the text is measured, or the box would be sized for another
  // font; it is released once the text is drawn.
  dc->setFontFace("ＭＳ ゴシック", 10, 0, 0, 1);
  qoSize size = dc->textSize(text);
  dc->fillBox(px + 16, py + 12, size.width + 8, size.height + 8, kTipBox, 0);
  dc->textOut(px + 20, py + 16, text, data ? data->inkColour : RGB(0, 0, 0));
  dc->releaseFont();
  return true;
}

// ---- Scrolling and the wheel ----

bool qowScreen::updateScrollExtent() {
  qocScore* score = qocScore::instance();
  int width = score ? score->pagesWidth : 0;
  int height = score ? score->layoutBottom : 0;
  // A score laid out 1000 pixels wide gets a range of 1020. Without a score the range is just the
  // margin. The range is set before the page because setting it can change the client size.
  setScrollRange(width + kExtentMargin, height + kExtentMargin);
  // Bars that appeared with the range took client area while the range was
  // being set; the pages follow the client size as it is now.
  setScrollPage(clientSize.width, clientSize.height);
  return redrawIfVisible();
}

// Positive amounts move right and down. The redraw is asked for even when the position was already
// at its limit.
bool qowScreen::scrollBy(int dx, int dy) {
  setScrollPos(hScroll.nPos + dx, vScroll.nPos + dy);
  return redrawIfVisible();
}

bool qowScreen::onWheel(int steps, int) {
  // Done ahead of the mode switch, so an open editor is closed even in a wheel mode that does
  // nothing else.
  if (editor.hwnd) endTextEdit();
  qoaSettings* settings = qoaSettings::instance();
  // Missing settings count as mode 0, vertical scrolling.
  int wheelMode = settings ? settings->wheelMode : 0;
  switch (wheelMode) {
    case 0:
      // Three steps move 120 pixels, and a negative count scrolls up.
      return scrollBy(0, steps * kWheelStep);
    case 1:
      return scrollBy(steps * kWheelStep, 0);
    case 2: {
      qowMain* frame = qowMain::instance();
      if (!frame || steps == 0) return true;
      // Only the sign of the count matters: the note length moves one place however many steps
      // arrive in the message.
      return frame->stepNoteLength(steps < 0 ? 1 : -1);
    }
    default:
      return true;
  }
}
