/*
 * Lays out a channel page above a keyboard for one module and passes input, commands and module
 * notices on to them. Mouse and key events are offered to the channel page first and reach the
 * keyboard's group only when the page declines. attach has to come before layoutPanel, since it
 * supplies both the module and the keyboard height that the layout uses. The notices from the
 * module keep the table, keyboard and key list from holding on to channels or keys that are about
 * to go.
 */
#include "midiModulePanel.h"

#include <windows.h>

#include "midiModule.h"
#include "qoDraw.h"
#include "qoWin.h"
#include "qocGuiSkin.h"

midiModulePanel::midiModulePanel()
    : skin(nullptr),
      module(nullptr),
      firstValue(0),
      secondValue(0),
      keyboardHeight(0),
      margin(4),
      background(RGB(0, 0, 0)),
      host(nullptr) {
  qocGuiSkin* shared = qocGuiSkin::instance();
  // Either branch gives a non-null skin, which the colour lookup below relies on. The panel's own
  // colours are a member and so already constructed here.
  skin = shared ? &shared->darkStyle : &m_ownColours;
  setOwner(skin);
  keyboard.setOwner(skin);
  keyboardGroup.add(&keyboard);
  channelPage.setKeyboard(&keyboard);
  keyListPage.setKeyboard(&keyboard);
  background = skin->fieldColour(qoColorSet::kSoundLightShade);
}

midiModulePanel::~midiModulePanel() {
  // The pages drop their keyboard pointers first. The group must be emptied too: it is declared
  // before the keyboard and therefore destroyed after it, and would otherwise still refer to a
  // destroyed control.
  keyListPage.setKeyboard(nullptr);
  channelPage.setKeyboard(nullptr);
  keyboardGroup.clear();
}

// ---- Input

int midiModulePanel::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Only a press is tested against the page's rectangle. Moves and releases are offered to the
  // page wherever the pointer is, so a drag begun on it can continue outside.
  if (channelPage.rect.contains(event->x, event->y) && channelPage.onMouseDown(event)) return 1;
  return keyboardGroup.onMouseDown(event) ? 1 : 0;
}

int midiModulePanel::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (channelPage.onMouseMove(event)) return 1;
  return keyboardGroup.onMouseMove(event) ? 1 : 0;
}

int midiModulePanel::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (channelPage.onMouseUp(event)) return 1;
  return keyboardGroup.onMouseUp(event) ? 1 : 0;
}

int midiModulePanel::mouseEvent(qoCtrlEvent* event) {
  if (!event) return 0;
  switch (event->kind) {
    case qoCtrlEvent::kPress:
      return onMouseDown(event);
    case qoCtrlEvent::kMove:
      return onMouseMove(event);
    case qoCtrlEvent::kRelease:
      return onMouseUp(event);
    default:
      return 0;
  }
}

bool midiModulePanel::onKeyDown(uint8_t key) {
  if (channelPage.onKeyDown(key)) return true;
  if (keyboardGroup.onKeyDown(key)) return true;
  return qoCtrlPanel::onKeyDown(key);
}

bool midiModulePanel::onKeyUp(uint8_t key) {
  if (channelPage.onKeyUp(key)) return true;
  if (keyboardGroup.onKeyUp(key)) return true;
  return qoCtrlPanel::onKeyUp(key);
}

// ---- Periodic work and forwarding

bool midiModulePanel::tick() {
  midiChannelTable& table = channelPage.table;
  // Starts as an empty range. The loop also checks the row count, because the visible range may
  // reach past the last row.
  int first = 0, last = -1;
  if (!module || !table.visibleRows(first, last)) return false;
  for (int row = first; row <= last && row < table.rowCount(); ++row) table.refreshButton(table.channelAt(row));
  return true;
}

bool midiModulePanel::forwardCommand(int first, int second, qoStr text) {
  // The presence of text alone separates an edit's result from a plain window command.
  if (text.length() > 0) return channelPage.onCommandText(first, second, text) != 0;
  return channelPage.onCommand(0, (unsigned)first, second);
}

int midiModulePanel::forwardQuery(int first, int second, int) {
  return channelPage.spareQuery(first, second) ? 1 : 0;
}

bool midiModulePanel::forwardNotify(int value) { return channelPage.spareNotify(value); }

// ---- Building and layout

bool midiModulePanel::build(qoWin* window) {
  if (!window) return false;
  host = window;
  window->setFont(qoStr("ＭＳ Ｐゴシック"), 10, 0, 0);
  background = skin->fieldColour(qoColorSet::kSoundLightShade);
  return true;
}

bool midiModulePanel::layoutRects() {
  // The panel fills its host's client area; without a host window it
  // keeps the rectangle it was given, or takes its default size.
  RECT client;
  if (host && host->hwnd && GetClientRect(host->hwnd, &client))
    rect.set(0, 0, client.right - client.left, client.bottom - client.top);
  else if (rect.width <= 0 || rect.height <= 0)
    rect.set(0, 0, kWidth, kHeight);
  const int gap = skin ? skin->layout.cellGap : 0;
  // A missing or non-positive skin gap falls back to 4, so the areas never touch the panel's edge.
  margin = gap > 0 ? gap : 4;
  const int w = rect.width - 2 * margin;
  // At 900 by 538 with margin 4 and a keyboard height of 60, the page area is 892 by 470 at (4,
  // 4). The keyboard strip then starts at y 474 and ends at 534, leaving the bottom margin free.
  // In a very small window the sizes stop at 0 instead of going negative.
  const int h = rect.height - 2 * margin - keyboardHeight;
  pageArea.set(rect.x + margin, rect.y + margin, w > 0 ? w : 0, h > 0 ? h : 0);
  keyboardArea.set(pageArea.x, pageArea.y + pageArea.height, pageArea.width, keyboardHeight);
  return true;
}

bool midiModulePanel::layoutPanel() {
  if (!module) return false;
  layoutRects();
  channelPage.setRect(pageArea);
  keyboard.setRect(keyboardArea);
  return true;
}

bool midiModulePanel::onLayout() { return layoutPanel(); }

bool midiModulePanel::draw(qoDraw* target, int originX, int originY) {
  if (!target) return false;
  RECT whole = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
  // The background has to be painted first, as the page and the keyboard are drawn over it.
  target->fillRect(whole, background);
  channelPage.draw(target, originX, originY);
  keyboard.draw(target, 0, 0);
  return true;
}

bool midiModulePanel::attach(int first, int second, midiModule* owner) {
  firstValue = first;
  secondValue = second;
  module = owner;
  // Read here and not in layoutRects, so a later change of the key length has no effect on the
  // layout until the next attach.
  keyboardHeight = keyboard.whiteKeyLength > 0 ? keyboard.whiteKeyLength : 0;
  group1Page.attach(owner);
  group2Page.attach(owner);
  tonePage.attach(owner);
  instrumentPage.attach(owner);
  channelPage.attach(second, owner);
  // A null list makes the page let go of keys shown for the previous module.
  keyListPage.attach(qoStr(""), this, nullptr);
  if (owner) owner->setSelection(owner->selectedPort, owner->selectedChannel);
  keyboard.clearSounding();
  keyboard.clearMarks();
  return true;
}

bool midiModulePanel::defaultSize(int* width, int* height) {
  if (width) *width = kWidth;
  if (height) *height = kHeight;
  return true;
}

// ---- What the module tells the panel

bool midiModulePanel::selectionChanged(int port, int channel) {
  if (!module) return false;
  keyboard.bind(module, port, channel);
  return channelPage.refresh();
}

bool midiModulePanel::silenced() {
  keyboard.clearSounding();
  return true;
}

bool midiModulePanel::resetKeyboard() {
  keyboard.clearSounding();
  keyboard.clearMarks();
  // The module is being emptied: the shown keys go with its programs.
  keyListPage.attach(qoStr(""), this, nullptr);
  return true;
}

bool midiModulePanel::portsChanging() {
  // Must run while the old channels still exist; portsChanged refreshes the page once the new ones
  // are in place.
  channelPage.table.forgetRows();
  // The note message and the hold controller point into the channels.
  keyboard.bind(nullptr, 0, 0);
  keyboard.clearSounding();
  return true;
}

bool midiModulePanel::portsChanged() {
  if (!module) return false;
  return channelPage.refresh();
}

bool midiModulePanel::refreshChannel(int port, int channel) {
  midiChannelTable& table = channelPage.table;
  // Rows run through 16 channels per port, so port 1, channel 3 is row 19. The table's row count
  // bounds the result.
  const int row = port * 16 + channel;
  if (!module || row < 0 || row >= table.rowCount()) return false;
  return table.drawRow(row, row == table.selected);
}

bool midiModulePanel::showKeyList(qoStr programName, mdefKeyList* keys) {
  return keyListPage.attach(programName, this, keys);
}

bool midiModulePanel::keyListGoing(const mdefKeyList* keys) {
  // Null is refused so that a page showing no list does not count as a match. The pointers are
  // only compared, so the keys themselves are not read.
  if (!keys || keyListPage.keys != keys) return false;
  return keyListPage.attach(qoStr(), this, nullptr);
}
