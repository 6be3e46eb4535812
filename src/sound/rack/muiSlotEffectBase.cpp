/*
 * Draws the effect entries of the mixer and turns mouse input into menus and editor windows. The
 * base class does the painting, the status text and the right button, and reaches each group's
 * behaviour through the virtual title, showMenu and openEditor. A menu is only shown here, over
 * the owner window and with the class's own command numbers. The set and effect pointers are
 * borrowed, and a null effect is an allowed state: the entry then shows its fallback name with the
 * LED unlit.
 */
#include "muiSlotEffectBase.h"

#include <cstdio>

#include "muiEffectWindows.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoWin.h"
#include "qocGuiSkin.h"
#include "suFx.h"
#include "suFxSet.h"
#include "suRack.h"

// suRack::kPictureFiles[5] is "\slot-fx.bmp".
static const int kEffectPicture = 5;

muiSlotEffectBase::muiSlotEffectBase(int kindNumber) : muiSlotItem(kindNumber) {}

muiSlotEffectBase::~muiSlotEffectBase() {}

// The 15 pixels match the spacing in paint: 5 before the LED, 4 between it and the name, 6 left
// after the name. A 12-pixel LED and a 40-pixel name give 67. Change both methods together.
int muiSlotEffectBase::measureWidth(qoDraw* surface) {
  return pictureWidth(ledPicture()) + textWidth(surface, name()) + 15;
}

bool muiSlotEffectBase::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  const bool pressed = isPressed();
  paintCell(target, x, y, w, h, pressed ? suRack::kSelectedBack : suRack::kNormalBack);
  qoBitmap* led = ledPicture();
  // Without a picture the width is 0, so no LED is drawn and the name moves left to x + 9.
  const int ledWidth = pictureWidth(led);
  if (qocGuiSkin* skin = qocGuiSkin::instance())
    if (led) skin->drawSwitch(target, x + 5, y, ledWidth, h, effect && effect->power != 0, led,
                              ledLampPicture());
  return paintName(target, x + ledWidth + 9, y, h, name(),
                   pressed ? suRack::kSelectedText : suRack::kNormalText);
}

bool muiSlotEffectBase::onDoubleClick(int, int, int, int) {
  return true;
}

// The virtual call reaches the entry class's menu; its result is dropped, so a menu that could not
// be shown still counts as a handled press.
bool muiSlotEffectBase::onMouseDown(int, int, int button, int) {
  if (button == 2) showMenu();
  return true;
}

bool muiSlotEffectBase::onMouseMove(int, int) {
  return showStatus(name() + " - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く");
}

qoBitmap* muiSlotEffectBase::picture() const {
  suRack* rack = lookRack();
  return rack ? &rack->pictures[kEffectPicture] : nullptr;
}

qoStr muiSlotEffectBase::title() const {
  char text[16];
  std::snprintf(text, sizeof text, "%d", index + 1);
  return qoStr(text);
}

// Read from the unit at each call, so painting, measuring and the status text agree on the same
// name.
qoStr muiSlotEffectBase::name() const {
  return effect ? effect->descriptor.shortName : fallbackName;
}

bool muiSlotEffectBase::showMenu() {
  return false;
}

// The place is looked up anew at each call, so it follows a unit that has moved within its set.
// Without a set or a unit the answer is 0.
int muiSlotEffectBase::number() const {
  return set && effect ? set->indexOf(effect) : 0;
}

bool muiSlotEffectBase::openEditor() {
  return false;
}

qoStr muiSlotEffectBase::numbered(const char* group) const {
  char text[32];
  // Index 0 in group "AUX" gives "AUX FX 1"; snprintf cuts a longer text to the buffer.
  std::snprintf(text, sizeof text, "%s FX %d", group, index + 1);
  return qoStr(text);
}

// Menu icons of "icon-menu.bmp".
static const int kFxEntryIconEditor = 7;
static const int kFxEntryIconAdd = 49;
static const int kFxEntryIconDelete = 12;
static const int kFxEntryIconLeft = 57;
static const int kFxEntryIconRight = 58;
static const int kFxEntryIconClear = 47;

bool muiSlotEffectBase::showShortMenu(int command) {
  if (!owner || !owner->hwnd) return false;
  menu.createPopup(true);
  menu.addDrawnItem(command, qoStr("ｴﾃﾞｨﾀを開く"), kFxEntryIconEditor);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, qoStr("キャンセル"), 0);
  return menu.showAtCursor(owner->hwnd);
}

// The offsets do not follow the order shown: with the AUX base 532 the entries from top to bottom
// carry 532, 534, 535, 538, 536, 537 and 541. Offset 1 is left out because 533, 543 and 553 are
// the commands of the sections' add items. The bases lie 10 apart, so the offsets up to 9 keep the
// three groups' numbers distinct.
bool muiSlotEffectBase::showFullMenu(int base) {
  if (!owner || !owner->hwnd) return false;
  menu.createPopup(true);
  menu.addDrawnItem(base, qoStr("ｴﾃﾞｨﾀを開く"), kFxEntryIconEditor);
  menu.appendSeparator();
  menu.addDrawnItem(base + 2, qoStr("前に追加"), kFxEntryIconAdd);
  menu.addDrawnItem(base + 3, qoStr("後に追加"), kFxEntryIconAdd);
  menu.addDrawnItem(base + 6, qoStr("削除"), kFxEntryIconDelete);
  menu.appendSeparator();
  menu.addDrawnItem(base + 4, qoStr("前に移動"), kFxEntryIconLeft);
  menu.addDrawnItem(base + 5, qoStr("後に移動"), kFxEntryIconRight);
  menu.appendSeparator();
  menu.addDrawnItem(base + 9, qoStr("ｴﾌｪｸﾄｾｯﾄのｸﾘｱ"), kFxEntryIconClear);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, qoStr("キャンセル"), 0);
  return menu.showAtCursor(owner->hwnd);
}

// Points into the rack itself, so it is valid only as long as the rack lives and must not be
// deleted.
suWs* muiSlotEffectBase::workstation() const {
  suRack* rack = lookRack();
  return rack ? &rack->workstation : nullptr;
}

// ---- SND

qoStr muiSlotSnd::title() const {
  return numbered("SND");
}

// The button is not looked at, so a double click of whichever button reaches this opens the
// editor.
bool muiSlotSnd::onDoubleClick(int, int, int, int) {
  return openEditor();
}

bool muiSlotSnd::showMenu() {
  return showShortMenu(kOpenCommand);
}

// The send place comes from context, not from number(), so the entry's set and effect play no part
// in which editor opens.
bool muiSlotSnd::openEditor() {
  if (muiEffectWindows* windows = muiEffectWindows::instance())
    windows->openSnd(owner, workstation(), context, title());
  return true;
}

// ---- AUX

qoStr muiSlotAux::title() const {
  return numbered("AUX");
}

bool muiSlotAux::onDoubleClick(int, int, int, int) {
  return openEditor();
}

bool muiSlotAux::showMenu() {
  return showFullMenu(kMenuBase);
}

// Works from set and number() at the moment of opening, and answers true even when no effect
// windows are installed.
bool muiSlotAux::openEditor() {
  if (muiEffectWindows* windows = muiEffectWindows::instance())
    windows->openAux(owner, workstation(), set, number(), 0, 2, 0, 1, title());
  return true;
}

// ---- MST

qoStr muiSlotMst::title() const {
  return numbered("MST");
}

bool muiSlotMst::onDoubleClick(int, int, int, int) {
  return openEditor();
}

bool muiSlotMst::showMenu() {
  return showFullMenu(kMenuBase);
}

bool muiSlotMst::openEditor() {
  if (muiEffectWindows* windows = muiEffectWindows::instance())
    windows->openMst(owner, workstation(), set, number(), 0, 2, 0, 0, title());
  return true;
}

// ---- INS

qoStr muiSlotIns::title() const {
  return numbered("INS");
}

bool muiSlotIns::onDoubleClick(int, int, int, int) {
  return openEditor();
}

bool muiSlotIns::showMenu() {
  return showFullMenu(kMenuBase);
}

// The instrument is passed instead of the set, while number() still counts within set; both must
// therefore belong to the same instrument, or the place would refer to other inserts.
bool muiSlotIns::openEditor() {
  if (muiEffectWindows* windows = muiEffectWindows::instance())
    windows->openIns(owner, workstation(), context, number(), title());
  return true;
}
