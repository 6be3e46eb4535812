/*
 * Joins a strip of tabs to one borrowed page and passes events between them. A press on a tab only
 * posts its id; the page changes when the window calls attach, which releases the old page,
 * selects the tab and lays out again. Mouse input is offered to the strip first and reaches the
 * page only if the strip does not take it, while keys, texts and commands go straight to the page.
 * Layout places the strip before the page, and painting reuses the areas this leaves.
 */
#include "suGuiwTabs.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrlType3.h"
#include "qoDraw.h"
#include "qoTrace.h"

// Without an owner the colour set's defaults hold.
static const int kTabsDefaultInset = 4;
static const int kTabsDefaultHeight = 30;

suGuiwTabs::suGuiwTabs() : framed(true), fullWidth(false), current(nullptr), currentId(0) {}

suGuiwTabs::~suGuiwTabs() { current = nullptr; }

bool suGuiwTabs::setOwner(qoColorSet* owner) {
  qoCtrl::setOwner(owner);
  // Must follow the base call, which the other methods rely on for the owner they pass to new
  // tabs.
  return strip.attachWithFont(owner, "ＭＳ Ｐゴシック", 10);
}

bool suGuiwTabs::addTab(int id, qoStr text) {
  qoCtrlType3* button = new (std::nothrow) qoCtrlType3();
  if (!button) {
    traceLog("E:%s:%d\n", "suGuiwTabs", 1);
    return false;
  }
  // The button's own click at the release then names the tab, not id 0.
  button->setId(id);
  return insertTab(id, text, button);
}

bool suGuiwTabs::insertTab(int id, qoStr text, qoCtrl* control) {
  if (!control) {
    traceLog("E:%s:%d\n", "suGuiwTabs", 2);
    return false;
  }
  // The owner in force now is handed over, so a tab control normally gets its owner before its
  // tabs; a later setOwner passes the new one on through the strip.
  control->attachWithText(owner, text);
  if (!strip.addItem(id, control)) {
    traceLog("E:%s:%d\n", "suGuiwTabs", 3);
    return false;
  }
  return true;
}

bool suGuiwTabs::addTextTab(qoStr text) {
  qoCtrlBarItem* item = strip.addLabel(text);
  if (!item) {
    traceLog("E:%s:%d\n", "suGuiwTabs", 4);
    return false;
  }
  // The strip's label maker gives no owner, and a label draws nothing
  // without one.
  item->element->setOwner(owner);
  return true;
}

bool suGuiwTabs::setTabText(int id, qoStr text) { return strip.setElementText(id, text); }

bool suGuiwTabs::setTabState(int id, bool on) { return strip.setElementState(id, on); }

bool suGuiwTabs::setTabDisabled(int id, bool on) { return strip.setElementDisabled(id, on); }

bool suGuiwTabs::selectTab(int id) { return strip.select(id); }

bool suGuiwTabs::clearTabs() { return strip.clear(); }

bool suGuiwTabs::attach(int id, qoCtrl* page) {
  // Drawing, layout and every event would run into the control again.
  if (page == this) {
    traceLog("E:%s:%d\n", "suGuiwTabs", 5);
    return false;
  }
  // Detached, a page never sees the release of a press it follows: its
  // buttons would stay down and the mouse captured.
  if (current) current->releasePresses();
  if (!page) {
    // The id argument is ignored here and the strip keeps its selection, so after a detach a tab
    // can still look selected. refreshSelection clears the marks itself before detaching.
    current = nullptr;
    currentId = 0;
    return layout();
  }
  current = page;
  currentId = id;
  strip.select(id);
  // Needed for the new page to get its bounds; until then it still has those of wherever it was
  // last placed.
  return layout();
}

bool suGuiwTabs::detach() { return attach(0, nullptr); }

qoCtrl* suGuiwTabs::page() { return current; }

int suGuiwTabs::pageId() { return currentId; }

// Brings strip and page back in step after the tabs were rebuilt, since clearTabs and addTab leave
// the current page and its id alone.
bool suGuiwTabs::refreshSelection() {
  if (strip.indexOf(currentId) >= 0) return strip.select(currentId);
  // Not select(0): plain text entries carry id 0.
  for (int i = 0; i < strip.items.count(); ++i) strip.items.get(i)->selected = false;
  return detach();
}

int suGuiwTabs::listInset() { return owner ? owner->layout.cellGap : kTabsDefaultInset; }

int suGuiwTabs::tabHeight() { return owner ? owner->layout.valueA : kTabsDefaultHeight; }

bool suGuiwTabs::placeTabs(int x, int y, int w, int h) {
  int inset = listInset();
  y += inset;
  h -= 2 * inset;
  if (!fullWidth) {
    x += inset;
    w -= 2 * inset;
  }
  // The first placement sizes the tabs, the second fits the strip to them.
  strip.setBounds(x, y, w, tabHeight());
  return strip.setBounds(x, y, strip.preferredBarWidth(), tabHeight());
}

// Reads the strip's placed bounds, so it holds only after placeTabs. If the strip's right is 120,
// its side margin 2 and the control's right 300, the free row starts at 122 and is 178 wide.
bool suGuiwTabs::freeTabRowArea(qoRect* out) {
  if (!out) return false;
  int x = strip.rect.right() + strip.marginX;
  int w = rect.right() - x;
  out->set(x, strip.rect.y + strip.marginY, w > 0 ? w : 0,
           strip.rect.height - 2 * strip.marginY);
  return true;
}

bool suGuiwTabs::drawFrame(qoDraw* draw, COLORREF colour) {
  if (!draw) return false;
  return draw->roundFrame3d(rect.x, rect.y, rect.width, rect.height, colour, 0);
}

bool suGuiwTabs::paint(qoDraw* draw) {
  if (!draw) return false;
  strip.draw(draw, 0, 0);
  COLORREF panel = owner ? owner->fieldColour(qoColorSet::kSoundPanelShade) : 0;
  if (framed) drawFrame(draw, panel);
  if (!current) return true;
  if (fullWidth) {
    int inset = listInset();
    const qoRect& r = current->rect;
    // The frame reaches one inset beyond the page on each side, into the room onLayout kept free
    // for it.
    draw->roundFrame3d(r.x - inset, r.y - inset, r.width + 2 * inset, r.height + 2 * inset,
                       panel, 0);
  }
  return current->draw(draw, 0, 0);
}

bool suGuiwTabs::onLayout() {
  placeTabs(rect.x, rect.y, rect.width, rect.height);
  if (!current) return true;
  int inset = listInset();
  qoRect r;
  r.set(rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset);
  if (fullWidth) {
    // Makes room for the page's own frame. For a 300 by 200 control at (0, 0) with inset 4 and tab
    // height 30, the page lies at (4, 42), 292 by 154, and its frame at (0, 38), 300 by 162, clear
    // of the strip ending at 34. Without full width the page starts at 34.
    r.y += 2 * inset;
    r.height -= 2 * inset;
  }
  int th = tabHeight();
  return current->setBounds(r.x, r.y + th, r.width, r.height - th);
}

bool suGuiwTabs::draw(qoDraw* draw, int, int) { return paint(draw); }

bool suGuiwTabs::drawAt(qoDraw* draw, int, int, int, int) { return paint(draw); }

bool suGuiwTabs::hitTest(int x, int y) {
  qoRect free;
  freeTabRowArea(&free);
  if (free.contains(x, y)) return false;
  return qoCtrl::hitTest(x, y);
}

int suGuiwTabs::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  if (!strip.rect.contains(event->x, event->y)) return current ? current->onMouseDown(event) : 0;
  // The press is taken even when pressAt gives 0, so a press on a text entry or between tabs does
  // not fall through to the page.
  int id = strip.pressAt(event);
  if (id != 0) event->notify((WPARAM)id, (LPARAM)0);
  return 1;
}

int suGuiwTabs::onMouseMove(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  // Asked without testing the position, so a tab pressed earlier can follow the pointer after it
  // has left the strip.
  if (strip.onMouseMove(event) != 0) return 1;
  return current ? current->onMouseMove(event) : 0;
}

int suGuiwTabs::onMouseUp(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  if (strip.onMouseUp(event) != 0) return 1;
  return current ? current->onMouseUp(event) : 0;
}

bool suGuiwTabs::onKeyDown(uint8_t key) { return current && current->onKeyDown(key); }

bool suGuiwTabs::onKeyUp(uint8_t key) { return current && current->onKeyUp(key); }

int suGuiwTabs::onCommandText(int a, int b, qoStr text) {
  return current ? current->onCommandText(a, b, text) : 0;
}

bool suGuiwTabs::onCommand(int source, unsigned command, int code) {
  return current && current->onCommand(source, command, code);
}

bool suGuiwTabs::releasePresses() {
  // Both sides are released, but the answer is the page's alone, or true without a page. A nested
  // tab control passes the call on to its own page.
  strip.releasePresses();
  return !current || current->releasePresses();
}

bool suGuiwTabs::setDisabled(bool on) {
  // Has to run before the flag is set, and only on the change from enabled to disabled.
  if (on && !disabled) releasePresses();
  return qoCtrl::setDisabled(on);
}
