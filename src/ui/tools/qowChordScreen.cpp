#include "qowChordScreen.h"

#include <windows.h>

#include "imgData.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoTrace.h"
#include "qocChordChip.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemChord.h"
#include "qocItemFactory.h"
#include "qowChord.h"

static const char* const kChordScreenTag = "qowChordScreen";
static const int kChordScreenChordType = 21;
// The grid: captions in an 80-pixel column at x 10, chips 50 wide, rows 22
// high from y 10.
static const int kChordScreenLeft = 10;
static const int kChordScreenTop = 10;
static const int kChordScreenCaptionWidth = 80;
static const int kChordScreenChipWidth = 50;
static const int kChordScreenRowHeight = 22;

qowChordScreen::qowChordScreen() : dialog(nullptr) {
  className = "qowChordScreen";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = WS_EX_CLIENTEDGE;
  commandId = kControlId;
  doubleBuffered = true;
  buildChipGrid();
  selectDefaultChips();
}

qowChordScreen::~qowChordScreen() {}

bool qowChordScreen::buildChipGrid() {
  chips.clear();
  int captionRow = -1;
  for (int id = 0; id < qocChordTable::kChipCount; ++id) {
    const qocChordTable::Chip* chip = qocChordTable::chip(id);
    // The captions of the rows up to this chip's come before it.
    while (captionRow < chip->row) {
      ++captionRow;
      const char* caption = qocChordTable::rowCaption(captionRow);
      if (caption && !chips.addLabel(captionRow, caption)) return false;
    }
    qocChordChip* made =
        chip->look == qocChordTable::kTextLook
            ? chips.addTextChip(chip->row, chip->column, chip->text, (COLORREF)chip->colour,
                                chip->group, id)
            : chips.addSymbolChip(chip->row, chip->column, chip->glyphKind, chip->number,
                                  (COLORREF)chip->colour, chip->group, id);
    if (!made) {
      traceLog("E:%s:%d\n", kChordScreenTag, 1);
      return false;
    }
  }
  // Captions of rows after the last chip's.
  while (++captionRow < qocChordTable::kRowCount) {
    const char* caption = qocChordTable::rowCaption(captionRow);
    if (caption && !chips.addLabel(captionRow, caption)) return false;
  }
  return chips.layout(kChordScreenLeft, kChordScreenTop, kChordScreenCaptionWidth,
                      kChordScreenChipWidth, kChordScreenRowHeight);
}

bool qowChordScreen::showSelection() {
  for (int g = 0; g < qocChordTable::kGroupCount; ++g) chips.selectValue(g, table.selectedChip(g));
  return true;
}

bool qowChordScreen::selectDefaultChips() {
  table.selectDefaults();
  return showSelection();
}

bool qowChordScreen::showChord(qocItem* chord) {
  qocItemChord* shown = chord && chord->typeCode == kChordScreenChordType
                            ? dynamic_cast<qocItemChord*>(chord)
                            : nullptr;
  table.showChord(shown);
  return showSelection();
}

bool qowChordScreen::applyChip(int x, int y) {
  if (!dialog) return false;
  qocEditMgr* edit = qocEditMgr::instance();
  if (dialog->editFlag == 0 && edit) {
    qocItem* input = edit->inputItem();
    if (!input || input->typeCode != kChordScreenChordType) {
      // The edit manager hands the new chord to the dialog (setItem).
      qocItemFactory* factory = qocItemFactory::instance();
      qocItem* made = factory ? factory->createFromText("chord") : nullptr;
      if (!made) {
        traceLog("E:%s:%d\n", kChordScreenTag, 2);
      } else {
        edit->setInputItem(made);
      }
    }
  }
  qocItemChord* chord = dialog->item && dialog->item->typeCode == kChordScreenChordType
                            ? dynamic_cast<qocItemChord*>(dialog->item)
                            : nullptr;
  if (!chord) return false;
  qocChordChip* chip = chips.chipAt(x, y);
  // Captions are in the list too but choose nothing.
  if (!chip || chip->kind == 1) return false;
  if (!table.applyChip(chip->value, chord)) return false;
  showSelection();
  redraw();
  if (edit) edit->adoptItemForCursor(chord);
  // The dialog handles the notice (its children's commands reach it).
  if (dialog->hwnd)
    PostMessageA(dialog->hwnd, WM_COMMAND, MAKEWPARAM(kControlId, kNotifyPress), (LPARAM)hwnd);
  return true;
}

bool qowChordScreen::onCreate() {
  qoWin::onCreate();
  return showChord(dialog ? dialog->item : nullptr);
}

bool qowChordScreen::onDraw(qoDrawView& view) {
  view.fill(0xFFFFFF, 0);
  qoDraw* target = view.target();
  if (!target) return true;
  qocItem* chord = dialog ? dialog->item : nullptr;
  qocEditMgr* edit = qocEditMgr::instance();
  qocDrawFontBmp* font = edit ? edit->musicFont : nullptr;
  chips.musicFont = font;
  chips.draw(target, chord == nullptr);
  if (!chord) return true;
  view.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  view.textAnchored(350, 60, "ｺｰﾄﾞﾈｰﾑ", 0, 0);
  view.releaseFont();
  if (font) {
    imgData drawing;
    chord->draw(drawing, 0, 0, font);
    drawing.drawAligned(target, 350, 140, font, 0, 12, 12);
  }
  return true;
}

bool qowChordScreen::onButtonDown(int x, int y, int button, int) {
  // A second button while a chip is held is ignored, as the keyboard
  // ignores a press during its gesture: otherwise the chord would change
  // under the sounding one and one release would stop only part of it.
  if (heldButton) return true;
  if (applyChip(x, y)) {
    heldButton = button;
    captureMouse();
  }
  return true;
}

bool qowChordScreen::onDoubleClick(int x, int y, int button, int modifiers) {
  if (!dialog || !dialog->item) return true;
  return onButtonDown(x, y, button, modifiers);
}

bool qowChordScreen::onButtonUp(int, int, int button, int) {
  if (heldButton && button != heldButton) return true;
  if (heldButton) {
    // Cleared first: letting the capture go sends WM_CAPTURECHANGED here.
    heldButton = 0;
    releaseMouse();
  }
  if (dialog && dialog->hwnd)
    PostMessageA(dialog->hwnd, WM_COMMAND, MAKEWPARAM(kControlId, kNotifyRelease), (LPARAM)hwnd);
  return true;
}

bool qowChordScreen::endHold() {
  heldButton = 0;
  if (dialog && dialog->hwnd)
    PostMessageA(dialog->hwnd, WM_COMMAND, MAKEWPARAM(kControlId, kNotifyRelease), (LPARAM)hwnd);
  return true;
}

bool qowChordScreen::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  // lParam is the window taking the capture; this one taking it again is
  // no loss.
  if (msg == WM_CAPTURECHANGED && heldButton && (HWND)lParam != hwnd) endHold();
  return qoWin::preTranslate(msg, wParam, lParam);
}

bool qowChordScreen::onDestroy() {
  heldButton = 0;
  return qoWin::onDestroy();
}
