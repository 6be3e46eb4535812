/*
 * Gives the slot bar's cells their default drawing, hit test and mouse answers, plus the drawing
 * helpers that subclasses share. Mouse capture is recorded twice, in the item's captured flag and
 * in the bar's capturedItem, and captureMouse, releaseMouse and onCaptureLost keep the two in
 * step. Commands are not carried out by the item: postCommand queues them for the owner window.
 * The rack, the host and the owner may each be absent, and the methods check for that before using
 * them.
 */
#include "muiSlotItem.h"

#include "muiMain.h"
#include "muiWinSlotBar.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoWin.h"
#include "suRack.h"

const char* const muiSlotItem::kFontFace = "ＭＳ Ｐゴシック";

muiSlotItem::muiSlotItem(int kindNumber) : kind(kindNumber), owner(nullptr), captured(false) {}

// In a base destructor the derived part is already gone, so this runs muiSlotItem's own
// onCaptureLost, not an override.
muiSlotItem::~muiSlotItem() {
  // The bar must not keep a pointer to an item that is gone.
  if (captured) onCaptureLost();
}

// The captured flag is left as it is, because the bar's capture belongs to one item and does not
// pass to a copy.
bool muiSlotItem::copyFrom(const muiSlotItem& other) {
  kind = other.kind;
  owner = other.owner;
  position = other.position;
  size.set(other.size.width, other.size.height);
  return true;
}

int muiSlotItem::measureWidth(qoDraw*) {
  return 20;
}

bool muiSlotItem::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  return target->roundFrame3d(x, y, w, h - 1, GetSysColor(COLOR_BTNSHADOW), 0);
}

bool muiSlotItem::drawIcon(qoDraw* target, int x, int y, int w, int h, qoBitmap* picture) {
  // A missing target or picture counts as nothing to draw, not as a failure, unlike the missing
  // target in paint.
  if (!target || !picture) return true;
  const int pw = picture->width(), ph = picture->height();
  // Half the spare room goes on each side: a 12-pixel-high picture in an 18-pixel box starts 3
  // pixels down.
  return target->blit(x + (w - pw) / 2, y + (h - ph) / 2, picture, 0, 0, pw, ph, 100, 100, 0);
}

bool muiSlotItem::drawLamp(qoDraw* target, int cx, int cy, qoBitmap* picture, int value) {
  if (!target || !picture) return true;
  const int pw = picture->width(), ph = picture->height();
  return target->blit(cx - pw / 2, cy - ph / 2, picture, 0, 0, pw, ph, 2, value, 0);
}

// The right and bottom edges lie outside: at position 10 and width 20, x from 10 to 29 hits and 30
// does not, so items that touch do not both match.
bool muiSlotItem::hitTest(int x, int y) const {
  return x >= position.x && x < position.x + size.width && y >= position.y &&
         y < position.y + size.height;
}

bool muiSlotItem::onDoubleClick(int, int, int, int) {
  return true;
}

bool muiSlotItem::onMouseDown(int, int, int, int) {
  return true;
}

bool muiSlotItem::onMouseUp(int, int, int, int) {
  return true;
}

bool muiSlotItem::onMouseMove(int, int) {
  return showStatus(qoStr(""));
}

bool muiSlotItem::captureMouse() {
  if (captured) return false;
  captured = true;
  // An owner that is not a slot bar makes the cast null; the flag and the window capture are then
  // set without a capturedItem.
  if (muiWinSlotBar* bar = dynamic_cast<muiWinSlotBar*>(owner)) bar->capturedItem = this;
  if (owner && owner->hwnd) SetCapture(owner->hwnd);
  return true;
}

bool muiSlotItem::releaseMouse() {
  if (!captured) return false;
  // Flag and bar first: releasing sends WM_CAPTURECHANGED to the bar,
  // which must find no captured item any more.
  captured = false;
  muiWinSlotBar* bar = dynamic_cast<muiWinSlotBar*>(owner);
  if (bar && bar->capturedItem == this) bar->capturedItem = nullptr;
  // ReleaseCapture frees whichever window of the thread holds the mouse:
  // leave it alone when another window has taken it meanwhile.
  if (owner && owner->hwnd && GetCapture() == owner->hwnd) ReleaseCapture();
  return true;
}

bool muiSlotItem::onCaptureLost() {
  captured = false;
  muiWinSlotBar* bar = dynamic_cast<muiWinSlotBar*>(owner);
  // Cleared only while it still names this item, so a capture that another item has taken over
  // stays recorded.
  if (bar && bar->capturedItem == this) bar->capturedItem = nullptr;
  return true;
}

bool muiSlotItem::activateItem() {
  return true;
}

bool muiSlotItem::deactivate() {
  return true;
}

// The message waits in the queue, so the calling mouse handler goes on before the owner carries
// the command out. Command and control identifier are each cut to 16 bits to share wParam.
bool muiSlotItem::postCommand(int command, LPARAM parameter) {
  if (!owner || !owner->hwnd) return true;
  PostMessageA(owner->hwnd, WM_COMMAND, MAKEWPARAM((WORD)command, (WORD)owner->commandId),
               parameter);
  return true;
}

suRack* muiSlotItem::lookRack() const {
  return suRack::instance();
}

bool muiSlotItem::isPressed() const {
  suRack* rack = lookRack();
  return rack && rack->pressedItem == this;
}

bool muiSlotItem::showStatus(qoStr text) {
  if (muiMain* host = muiMain::instance()) host->showStatusText(text);
  return true;
}

bool muiSlotItem::paintCell(qoDraw* target, int x, int y, int w, int h, COLORREF back) {
  if (!target) return false;
  // The fill comes first, or it would cover the frames. For a 40 by 18 cell the inner frame is 38
  // by 16, one pixel in on each side.
  target->fillBox(x, y, w, h, back, 0);
  target->frame3d(x, y, w, h, 1);
  target->frame3d(x + 1, y + 1, w - 2, h - 2, 0);
  return true;
}

bool muiSlotItem::paintName(qoDraw* target, int nameX, int y, int h, qoStr name, COLORREF colour) {
  if (!target) return false;
  const int textHeight = target->textSize(name).height;
  // A 12-pixel-high text in an 18-pixel cell starts at y + 4: 3 to centre it and 1 more.
  return target->textOut(nameX, y + (h - textHeight) / 2 + 1, name, colour);
}

int muiSlotItem::textWidth(qoDraw* surface, qoStr text) {
  return surface && text.length() > 0 ? surface->textSize(text).width : 0;
}

int muiSlotItem::pictureWidth(const qoBitmap* picture) {
  return picture ? picture->width() : 0;
}

qoBitmap* muiSlotItem::ledPicture() {
  muiMain* host = muiMain::instance();
  // The picture is a member of the host, so callers borrow it and must not delete it.
  return host ? &host->slotLed : nullptr;
}

qoBitmap* muiSlotItem::ledLampPicture() {
  muiMain* host = muiMain::instance();
  return host ? &host->slotLedLamp : nullptr;
}
