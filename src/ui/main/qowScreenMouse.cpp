// The score screen's mouse: every message turned into the edit manager's
// work by the edit mode, in a fixed order, and the cursor chosen for it.
#include <windows.h>

#include "qoArea.h"
#include "qoRect.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemGrip.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScorePositionBase.h"
#include "qowMain.h"
#include "qowScreen.h"

// Edit modes and the buttons of the mouse operations.
static const int kModeInput = 1, kModeSelect = 2, kModePaste = 3;
static const int kLeft = 1, kRight = 2, kMiddle = 4;
// Cursor indexes the screen picks itself.
static const int kArrowCursor = 0, kInsertCursor = 2;
// The side of the box an item under the pointer must meet.
static const int kHitBox = 12;
static const int kLyricBandState = 4;

// The keyboard belongs to the main window: its menus and shortcuts reach
// the score, the screen takes no keys.
static void focusMainWindow() {
  if (qowMain* frame = qowMain::instance()) frame->setFocus();
}

bool qowScreen::onMouseMove(int x, int y, int) {
  if (editor.hwnd) return true;
  qocItemGrip* grip = qocItemGrip::instance();
  if (grip && grip->dragging) {
    useCursor(kInsertCursor);
    trackHandleDrag(hScroll.nPos, vScroll.nPos, x, y);
    return redraw();
  }
  return trackMouse(x, y);
}

// The status line shows what the pointer is over, once the screen has
// decided whether that is a part's header.
static void showCursorStatus(qocCursor& cursor) {
  qoaMain* app = qoaMain::instance();
  if (app) app->statusHints.update(&cursor);
}

bool qowScreen::trackMouse(int x, int y) {
  qocItemGrip* grip = qocItemGrip::instance();
  if (!endPointGrab.active) endPointGrab.clear();
  if (grip && !grip->dragging) grip->endDrag();
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager) return true;
  qocCursor& cursor = manager->cursor;
  cursor.onHeader = false;
  qocDrawFontBmp* font = musicFont();
  manager->trackPointer(hScroll.nPos, vScroll.nPos, documentX(x), documentY(y));

  int shape = manager->pointerShape();
  if (cursor.dragKind != 0) {
    showCursorStatus(cursor);
    useCursor(shape);
    return redraw();
  }
  if (hoverHandle(grip, x, y)) {
    manager->showHandle(*grip);
    showCursorStatus(cursor);
    useCursor(shape);
    return redraw();
  }
  qocSelection& selection = manager->selection;
  if (selection.state != 1 && x < headerColumnRight()) {
    cursor.onHeader = true;
    showCursorStatus(cursor);
    useCursor(kArrowCursor);
    return redraw();
  }
  showCursorStatus(cursor);
  const bool inBarOfPart = cursor.part && cursor.bar;
  switch (manager->mode) {
    case kModeInput:
      useCursor(cursor.pointerShapeCode());
      cursor.selectMode = 0;
      if (inBarOfPart && !cursor.onHeaderBar) findOrTrackEndPoint(cursor);
      break;
    case kModeSelect:
      useCursor(shape);
      cursor.selectMode = 1;
      selection.dragTo(documentX(x), documentY(y));
      if (selection.state == 0 && inBarOfPart) {
        if (!cursor.onHeaderBar) findOrTrackEndPoint(cursor);
        if (endPointGrab.end == 0) {
          // The hovered item is what lies under the pointer now, or none.
          manager->hover.reset();
          cursor.hitItemAt(manager->hover, font, 0, 0, kHitBox, kHitBox);
        }
      }
      break;
    case kModePaste:
      useCursor(shape);
      if (cursor.part) manager->clipBuffer.place(cursor.partPosition, cursor.barIndex, cursor.tick);
      break;
    default:
      useCursor(shape);
      break;
  }
  qoaSettings* settings = qoaSettings::instance();
  if (settings && settings->redrawTiming.mode == 1) redraw();
  return true;
}

bool qowScreen::findOrTrackEndPoint(qocCursor& cursor) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager) return false;
  if (endPointGrab.active) {
    bool moved = trackEndPointDrag(cursor);
    manager->showSpanEnd(endPointGrab);
    return moved;
  }
  return manager->findSpanEnd(endPointGrab);
}

bool qowScreen::onButtonDown(int x, int y, int button, int) {
  if (buttonHeld) return true;
  if (editor.hwnd) {
    qoRect box;
    RECT frame;
    if (GetWindowRect(editor.hwnd, &frame)) {
      POINT corner = {frame.left, frame.top};
      ScreenToClient(hwnd, &corner);
      box.set(corner.x, corner.y, frame.right - frame.left, frame.bottom - frame.top);
      if (box.contains(x, y)) return true;
    }
    return endTextEdit();
  }
  focusMainWindow();
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager) return true;
  qocCursor& cursor = manager->cursor;
  if (button == kLeft) {
    bool started = false;
    if (cursor.hoverKind == 1 || cursor.hoverKind == 2) started = cursor.beginDrag(musicFont());
    if (cursor.hoverKind == 3) started = cursor.beginMove(musicFont());
    if (started) {
      captureMouse();
      return redraw();
    }
  }
  if (hoverHandle(qocItemGrip::instance(), x, y)) {
    // The handle stays where it is until the pointer moves: a plain click
    // changes nothing and records nothing.
    beginHandleDrag();
    useCursor(kInsertCursor);
    return redraw();
  }
  trackMouse(x, y);
  if (cursor.onHeader) return pressInHeader(x, y, button);
  return pressInScore(x, y, button);
}

bool qowScreen::pressInScore(int x, int y, int button) {
  qocEditMgr* manager = qocEditMgr::instance();
  qocCursor& cursor = manager->cursor;
  if (button == kLeft && cursor.pointerState == kLyricBandState && cursor.inLyricBand()) {
    if (manager->mode == kModeInput) {
      if (cursor.hoverKind == 3 && cursor.hovered) {
        beginTextEdit(cursor.hovered, false);
      } else {
        beginNewLyric();
      }
    }
    return redraw();
  }
  captureMouse();
  buttonHeld = true;
  if (button == kMiddle) {
    qoaSettings* settings = qoaSettings::instance();
    // Kept within 0..2 also when the settings file held another value.
    if (settings) settings->wheelMode = ((settings->wheelMode + 1) % 3 + 3) % 3;
    return trackMouse(x, y);
  }
  if (button == kLeft) {
    if (endPointGrab.end != 0) {
      beginEndPointDrag(cursor.partIndex);
      return trackMouse(x, y);
    }
    const bool inBarOfPart = cursor.part && cursor.bar;
    switch (manager->mode) {
      case kModeInput:
        if (cursor.canInsert()) manager->commands.dropInputItem(cursor.partIndex, cursor.barIndex);
        break;
      case kModeSelect: {
        qocSelection& selection = manager->selection;
        if (selection.contains(documentX(x), documentY(y))) break;
        selection.cancel();
        if (manager->hover.item && inBarOfPart) {
          manager->pickItem(manager->hover);
          return trackMouse(x, y);
        }
        manager->clearPicked();
        qocScorePositionBase* lyric = cursor.hoverKind == 3 ? cursor.hovered : nullptr;
        if (!lyric || !cursor.clickLyric(lyric)) {
          cursor.releaseLyricClick();
          if (selection.setPage(cursor.line)) selection.beginDrag(documentX(x), documentY(y));
        }
        break;
      }
      case kModePaste:
        manager->clipBuffer.commit();
        break;
      default:
        break;
    }
    return redraw();
  }
  if (button == kRight) {
    if (qocItemGrip* grip = qocItemGrip::instance()) grip->clearItem();
    redraw();
    if (manager->mode == kModePaste) manager->setMode(kModeInput);
    useCursor(kInsertCursor);
    // The symbol menu takes the capture and the button's release: the
    // screen's own press ends here, or it would ignore every later press.
    releaseMouse();
    buttonHeld = false;
    return openSymbolMenu();
  }
  return true;
}

bool qowScreen::pressInHeader(int x, int y, int button) {
  qocEditMgr* manager = qocEditMgr::instance();
  qocCursor& cursor = manager->cursor;
  qoaMain* app = qoaMain::instance();
  if (button == kLeft) {
    bool inside = false;
    qoArea* chip = partHeaderAt(x, documentY(y), &inside);
    qocScore* score = qocScore::instance();
    if (!chip) {
      if (cursor.part && onVariationStrip(x) && offersVariations(cursor.part)) {
        openVariationList();
      } else if (cursor.part && app) {
        app->setCurrentPart(cursor.part);
      }
    } else if (inside && score) {
      // The chip's box is the part's play switch.
      if (qocPart* part = score->getPart(chip->id)) {
        part->setSoundFlag(part->soundFlag() ? 0 : 1);
        if (app) {
          app->setModified(true);
        } else {
          score->modified = 1;
        }
      }
    }
  } else if (button == kRight && cursor.part && cursor.partIndex > 0) {
    // The menu is modal: its choice arrives as a command afterwards.
    redraw();
    return openPartMenu(cursor.partIndex);
  }
  return redraw();
}

bool qowScreen::openSymbolMenu() {
  qoaMain* app = qoaMain::instance();
  return app ? app->showSymbolMenu() : true;
}

bool qowScreen::onButtonUp(int, int, int, int) {
  qocItemGrip* grip = qocItemGrip::instance();
  if (grip && grip->dragging) {
    endHandleDrag();
    return redraw();
  }
  qocEditMgr* manager = qocEditMgr::instance();
  if (manager && manager->cursor.dragKind != 0) {
    qocCursor& cursor = manager->cursor;
    qocScorePositionBase* entry = cursor.dragObject;
    const qocScorePositionBase* before = cursor.dragCopy;
    if (cursor.dragKind == 3 && entry && before && entry->startBar == before->startBar &&
        entry->startTick == before->startTick && entry->row == before->row) {
      // A press on a syllable that did not move it picks it for the lyrics
      // panel; nothing changed, so no undo step is recorded.
      // The hover is let go first: a hovered entry's press drags it, and
      // the next pointer move finds it again.
      cursor.cancelDrag();
      cursor.clearHover();
      cursor.clickLyric(entry);
    } else if (cursor.dragKind == 3) {
      cursor.endMove();
    } else {
      manager->cursor.endDrag();
    }
    releaseMouse();
    return redraw();
  }
  if (!buttonHeld) return true;
  releaseMouse();
  buttonHeld = false;
  if (endPointGrab.active) {
    endEndPointDrag();
    return redraw();
  }
  if (manager && !manager->cursor.onHeader && manager->mode == kModeSelect) {
    manager->selection.endDrag();
    return redraw();
  }
  return true;
}

bool qowScreen::onDoubleClick(int x, int y, int button, int modifiers) {
  if (buttonHeld) return true;
  if (editor.hwnd) return onButtonDown(x, y, button, modifiers);
  qocScore* score = qocScore::instance();
  if (score && score->partChips.chipAt(x, documentY(y))) {
    return onButtonDown(x, y, button, modifiers);
  }
  qocEditMgr* manager = qocEditMgr::instance();
  // Only a left double click has the header's own rule; any other is a press.
  if (button == kLeft && x >= 0 && x < headerColumnRight()) {
    bool inside = false;
    if (partHeaderAt(x, documentY(y), &inside)) return true;
    qocPart* part = manager ? manager->cursor.part : nullptr;
    if (!part || !score) return true;
    qoaMain* app = qoaMain::instance();
    if (app) app->setCurrentPart(part);
    // The conductor part has no settings of its own to open. The dialog is
    // modal: the button is up again before it returns.
    int index = score->partIndex(part);
    qowMain* frame = qowMain::instance();
    if (frame && index >= 1) frame->showPartSettings(index);
    return true;
  }
  if (manager && manager->mode == kModeSelect &&
      manager->selection.contains(documentX(x), documentY(y))) {
    return true;
  }
  return onButtonDown(x, y, button, modifiers);
}

qoArea* qowScreen::partHeaderAt(int x, int documentYValue, bool* inside) {
  if (inside) *inside = false;
  qocScore* score = qocScore::instance();
  if (!score || x < 0 || x >= headerColumnRight()) return nullptr;
  for (int i = 0; i < score->partChips.chips.count(); ++i) {
    qoArea* chip = score->partChips.chips.get(i);
    int top = chip->position.y;
    if (documentYValue < top || documentYValue >= top + chip->size.height) continue;
    if (inside) *inside = x >= chip->position.x && x < chip->position.x + chip->size.width;
    return chip;
  }
  return nullptr;
}
