/*
 * Shows one system page of a module at a time below a list of tabs and fits the window to that
 * page. open fills the tabs from the module's definition and selects the first; later choices
 * arrive in onCommand and run through handleCommand and select to selectPage, where bindPage ties
 * one of three member pages to the entry. currentEntry, shownPage and pageArea carry the state
 * between these steps, and measuring and layout both depend on them. Pointer and key input goes to
 * the tab list first.
 */
#include "midiWinSystem.h"

#include "mdefControlBase.h"
#include "mdefDef.h"
#include "mdefFixedControl.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "midiModule.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"

namespace {

// Entry kinds of the definition's system page list.
const int kMidiWinSystemControllers = 1;
const int kMidiWinSystemMsbLsb = 2;
const int kMidiWinSystemNumber = 3;

}  // namespace

midiWinSystem::midiWinSystem()
    : colours(nullptr), module(nullptr), currentEntry(nullptr), shownPage(nullptr) {
  className = "midiWinSystem";
  exStyle = WS_EX_TOOLWINDOW;
  qocGuiSkin* skin = qocGuiSkin::instance();
  // colours points either into the skin or into this object, so it is not null once the
  // constructor has run, and the list, frame strips and pages all share it.
  colours = skin ? &skin->darkStyle : &m_ownColours;
  look = colours;
  pageList.setOwner(colours);
  for (qoCtrl& frame : frames) frame.setOwner(colours);
  controllerPage.setOwner(colours);
  msbLsbPage.setOwner(colours);
  numberPage.setOwner(colours);
}

midiWinSystem::~midiWinSystem() {
  // The list lets go of its page before the member pages go.
  pageList.detach();
  pageList.clearTabs();
}

int midiWinSystem::margin() const {
  // A gap of zero or less, as an empty style may have, falls back to 4 so that the frame strips
  // keep a width.
  const int m = colours ? colours->layout.cellGap : 0;
  return m > 0 ? m : 4;
}

qoStr midiWinSystem::caption(const midiModule* owner) {
  return qoStr("MIDI システム - ") + (owner ? owner->definition.info.label : qoStr(""));
}

// ---- The tool window's

bool midiWinSystem::preferredSize(int& width, int& height) { return measure(&width, &height); }

bool midiWinSystem::onLayout() { return layoutAll(); }

bool midiWinSystem::drawContent(qoDraw& draw) {
  for (qoCtrl& frame : frames) frame.draw(&draw, 0, 0);
  return pageList.draw(&draw, 0, 0);
}

int midiWinSystem::controlsPointerDown(qoCtrlEvent* event) {
  if (!event || !pageList.hitTest(event->x, event->y)) return 0;
  return pageList.onMouseDown(event);
}

int midiWinSystem::offerToChildren(qoCtrlEvent* event) {
  if (!event) return 0;
  // Unlike presses, moves and releases are offered without a hit test, so the list still gets them
  // when the pointer has left it. The window's own controls come second, only when the list
  // answers 0.
  if (int taken = pageList.onMouseMove(event)) return taken;
  return controls.onMouseMove(event);
}

int midiWinSystem::controlsPointerUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (int taken = pageList.onMouseUp(event)) return taken;
  return controls.onMouseUp(event);
}

bool midiWinSystem::controlsKeyDown(unsigned char key) { return pageList.onKeyDown(key); }

bool midiWinSystem::controlsKeyUp(unsigned char key) { return pageList.onKeyUp(key); }

bool midiWinSystem::onCommand(WPARAM wParam, LPARAM lParam) {
  if (handleCommand(LOWORD(wParam), (intptr_t)lParam)) {
    requestRedraw();
    return true;
  }
  return guiWinTool::onCommand(wParam, lParam);
}

// ---- Size and layout

int midiWinSystem::listHeight() { return pageList.tabHeight() + 2 * pageList.listInset(); }

int midiWinSystem::currentPageHeight(int width) {
  if (!currentEntry || !shownPage) return 0;
  // The page types name their measuring methods differently, so the page is recognised by its
  // address. A new page member needs a branch here, or its height counts as 0.
  if (shownPage == &controllerPage) return controllerPage.measureHeight(width);
  if (shownPage == &msbLsbPage) return msbLsbPage.pageHeight(width);
  if (shownPage == &numberPage) return numberPage.pageHeight(width);
  return 0;
}

bool midiWinSystem::measure(int* width, int* height) {
  if (!width || !height) return false;
  // With a margin of 4 the page is measured for 860 - 16 = 844 pixels, and 24 pixels are added to
  // the heights of the tab band and the page. Without a page only the band and the margins remain.
  const int m = margin();
  *width = kWidth;
  *height = listHeight() + currentPageHeight(kWidth - 4 * m) + 6 * m;
  return true;
}

bool midiWinSystem::layoutAll() {
  const int m = margin();
  const int w = clientRect.width > 0 ? clientRect.width : kWidth;
  int h = clientRect.height;
  if (h <= 0) {
    // Before the window has a size: the size it asks for.
    int measuredWidth = 0;
    measure(&measuredWidth, &h);
  }
  // For 860 by 300 and a margin of 4, the top strip is 860 by 4, the side strips are 4 by 296
  // starting at y 4, and the bottom strip is 852 by 4 at y 296. The clamps keep sizes from going
  // negative in a very small window.
  frames[0].setBounds(0, 0, w, m);
  frames[1].setBounds(0, m, m, h - m > 0 ? h - m : 0);
  frames[2].setBounds(w - m, m, m, h - m > 0 ? h - m : 0);
  frames[3].setBounds(m, h - m, w - 2 * m > 0 ? w - 2 * m : 0, m);
  qoRect list;
  // The list runs down to the bottom edge and so covers the bottom strip's area; drawContent draws
  // the strips first and the list after them.
  list.set(m, m, w - 2 * m > 0 ? w - 2 * m : 0, h - m > 0 ? h - m : 0);
  pageList.setRect(list);
  // The list has placed its page below its tabs: the page lays out there.
  if (shownPage) {
    // The pages were given the address of pageArea when bound, so it is refreshed before the page
    // lays itself out. It also serves as the starting area for the next page bound.
    pageArea = shownPage->rect;
    shownPage->layout();
  }
  return true;
}

// ---- Pages

qoCtrl* midiWinSystem::bindPage(mdefControlBase* entry) {
  if (!entry) return nullptr;
  qoRect area = pageArea;
  // classCode alone justifies the casts below, so each code must match the entry's real type.
  switch (entry->classCode) {
    case kMidiWinSystemControllers:
      controllerPage.bindSystem(area, 0, &pageArea, module, &static_cast<mdefFixedControl*>(entry)->layout);
      return &controllerPage;
    case kMidiWinSystemMsbLsb:
      msbLsbPage.bindSystem(area, 0, &pageArea, kEffectCaptionWidth, module,
                            static_cast<mdefVarMsbLsbControl*>(entry));
      return &msbLsbPage;
    case kMidiWinSystemNumber:
      numberPage.bindSystem(area, 0, &pageArea, kEffectCaptionWidth, module,
                            static_cast<mdefVarNoControl*>(entry));
      return &numberPage;
    default:
      return nullptr;
  }
}

bool midiWinSystem::selectPage(int id, bool force) {
  if (!module) return false;
  const qoPtrList<mdefControlBase*>& entries = module->definition.sysPages.items;
  // With three entries the ids 100 to 102 pass and 103 is refused, leaving the current page in
  // place.
  if (id < kFirstPage || id >= kFirstPage + entries.count()) return false;
  mdefControlBase* entry = entries.get(id - kFirstPage);
  if (!force && entry == currentEntry) return true;
  currentEntry = entry;
  shownPage = nullptr;
  // Two entries of the same kind share one member page, so the list lets go of it before bindPage
  // binds it to another entry.
  pageList.detach();
  qoCtrl* page = bindPage(entry);
  shownPage = page;
  pageList.attach(id, page);
  // An entry of an unknown kind has no page, so its row is selected by a call of its own.
  if (!page) pageList.selectTab(id);
  return layoutAll();
}

bool midiWinSystem::select(int id) {
  const bool selected = selectPage(id, false);
  // Pages differ in height, so an existing window is refitted before its layout is done again.
  // Without a window only the rectangles are computed.
  if (hwnd) {
    fitFrame();
    layout();
    requestRedraw();
  } else {
    layoutAll();
  }
  return selected;
}

bool midiWinSystem::handleCommand(int identifier, intptr_t value) {
  // Ids in this range do not reach the page list, even beyond the last entry: with three entries,
  // 150 makes select answer false and onCommand passes it to the base class.
  if (identifier >= kFirstPage && identifier <= kLastPageCommand) return select(identifier);
  return pageList.onCommand(commandId, (unsigned)identifier, (int)value);
}

bool midiWinSystem::open(midiModule* owner, qoWin& ownerWindow) {
  module = owner;
  currentEntry = nullptr;
  shownPage = nullptr;
  pageList.detach();
  // The window is created once; a later open keeps it and only replaces title, rows and page. No
  // page is current at this point, so the first size covers just the tab band and margins.
  if (!hwnd) {
    int w = kWidth, h = 0;
    measure(&w, &h);
    storedSize.set(w, h);
    clientRect.set(0, 0, w, h);
    addFrame(storedSize);
    // A negative coordinate on either axis counts as no stored position.
    if (storedPosition.x < 0 || storedPosition.y < 0) centerOnDesktop();
    beforeOpen();
    // Hidden: a module without system pages has nothing to show.
    if (!createOwned(ownerWindow.instance, ownerWindow.hwnd, SW_HIDE)) {
      traceLog("E:%s:%d\n", "midiWinSystem", 1);
      return false;
    }
  }
  setTitle(caption(module));
  // The rows go before the module is checked, so those of an earlier module do not remain when
  // there is none now.
  pageList.clearTabs();
  if (!module) return false;
  const qoPtrList<mdefControlBase*>& entries = module->definition.sysPages.items;
  // Row ids stop at 199, so at most 100 entries get a row.
  for (int i = 0; i < entries.count() && kFirstPage + i <= kLastPageCommand; ++i)
    pageList.addTab(kFirstPage + i, entries.get(i)->name);
  if (entries.count() == 0) return false;
  selectPage(kFirstPage, true);
  // Only now does the measured height include the first page, so the frame is fitted after the
  // selection.
  fitFrame();
  layout();
  return true;
}
