/*
 * Shows the "Amb" cell with an LED that lights while the player mixes ambience, and opens the
 * player's ambience window. A double click opens it directly, while the right button offers it as
 * a command in a menu shown for the owner window. The player starts out null; until one is set the
 * lamp stays dark and the editor does not open.
 */
#include "muiSlotItemPart.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoWin.h"
#include "suRack.h"
#include "suVqsInst.h"

muiSlotItemPart::muiSlotItemPart() : muiSlotItem(12), player(nullptr) {}

muiSlotItemPart::~muiSlotItemPart() {}

qoStr muiSlotItemPart::name() const {
  return qoStr("Amb");
}

qoStr muiSlotItemPart::title() const {
  return qoStr("Amb");
}

int muiSlotItemPart::measureWidth(qoDraw* surface) {
  // An LED 10 wide and a name 24 wide give 49; paint starts the name at 19, so 6 pixels remain
  // after it.
  return pictureWidth(ledPicture()) + textWidth(surface, name()) + 15;
}

bool muiSlotItemPart::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  const bool pressed = isPressed();
  paintCell(target, x, y, w, h, pressed ? suRack::kSelectedBack : suRack::kNormalBack);
  qoBitmap* led = ledPicture();
  const int ledWidth = pictureWidth(led);
  drawIcon(target, x + 5, y, ledWidth, h, led);
  if (player && player->mixAmbienceOn())
    drawLamp(target, x + ledWidth / 2 + 5, y + h / 2 - 1, ledLampPicture(), 100);
  return paintName(target, x + ledWidth + 9, y, h, name(),
                   pressed ? suRack::kSelectedText : suRack::kNormalText);
}

bool muiSlotItemPart::onDoubleClick(int, int, int, int) {
  return openEditor();
}

bool muiSlotItemPart::onMouseDown(int, int, int button, int) {
  if (button == 2) showMenu();
  return true;
}

bool muiSlotItemPart::onMouseMove(int, int) {
  return showStatus(name() + " - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く");
}

bool muiSlotItemPart::openEditor() {
  suRack* rack = lookRack();
  // The window needs both the player and the workstation inside the rack, so either one missing
  // means false.
  if (!player || !rack) return false;
  return player->openAmbienceWindow(&rack->workstation, title().text());
}

bool muiSlotItemPart::showMenu() {
  if (!owner || !owner->hwnd) return false;
  menu.createPopup(true);
  menu.addDrawnItem(kEditorCommand, qoStr("ｴﾃﾞｨﾀを開く"), 7);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, qoStr("キャンセル"), 0);
  return menu.showAtCursor(owner->hwnd);
}
