/*
 * Lends parameter windows to players and takes them back for reuse. openParams looks for the
 * player's window, else takes one from obtainWindow, adds it, attaches the player and shows it.
 * When the window closes, recycleBySubject moves it from the inherited open list to m_recycled,
 * where obtainWindow finds it again. The insert, remove and detach overrides keep two facts in
 * each window in step with the lists: which set holds it, and whether it deletes itself once
 * destroyed.
 */
#include "suGuiwWinSetParam.h"

#include <windows.h>

#include <new>

#include "qoTrace.h"
#include "suGuiwMainParam.h"
#include "suVqsInst.h"

namespace {
const char* const kSuGuiwWinSetParamTag = "suGuiwWinSetParam";
}

suGuiwWinSetParam::suGuiwWinSetParam() {}

suGuiwWinSetParam::~suGuiwWinSetParam() {
  // Open windows leave through removeAt, so their destruction is not a
  // recycling.
  deleteAll();
  for (suGuiwMainParam* window : m_recycled) delete window;
  m_recycled.clear();
}

// The caller owns the result until add accepts it, because it has already left the recycle list.
// From A, B, C this answers A and leaves C, B; from a single A it leaves the list empty. Moving
// the last entry into the gap avoids shifting the others.
suGuiwMainParam* suGuiwWinSetParam::obtainWindow() {
  if (!m_recycled.empty()) {
    suGuiwMainParam* window = m_recycled.front();
    m_recycled.front() = m_recycled.back();
    m_recycled.pop_back();
    return window;
  }
  suGuiwMainParam* window = new (std::nothrow) suGuiwMainParam();
  if (!window) traceLog("E:%s:%d\n", kSuGuiwWinSetParamTag, __LINE__);
  return window;
}

suGuiwMainParam* suGuiwWinSetParam::openParams(qoWin* parent, suWs* ws, suVqsInst* player,
                                               const qoStr& title, bool chooser) {
  if (!player) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetParamTag, __LINE__);
    return nullptr;
  }
  suGuiwMainParam* window = findWindow(player);
  if (!window) {
    window = obtainWindow();
    if (!window) return nullptr;
    if (!add(window)) {
      // The window may be a recycled one, but it is in neither list now, so deleting it leaves no
      // stale pointer.
      delete window;
      traceLog("E:%s:%d\n", kSuGuiwWinSetParamTag, __LINE__);
      return nullptr;
    }
  }
  // A window already on screen keeps its present title and chooser setting; the arguments given
  // here are not applied to it.
  if (window->hwnd) {
    if (IsIconic(window->hwnd)) ShowWindow(window->hwnd, SW_RESTORE);
    window->activate();
    return window;
  }
  // Attaching comes before showing, and it gives the window the player that keyOf reports, which
  // later lookups depend on.
  window->attach(ws, player, player->channelName(), title, chooser);
  // show removes and deletes a window that cannot be made.
  if (!show(window, parent)) return nullptr;
  return window;
}

suGuiwMainParam* suGuiwWinSetParam::findWindow(const suVqsInst* player) const {
  return player ? dynamic_cast<suGuiwMainParam*>(find(player)) : nullptr;
}

bool suGuiwWinSetParam::closeAll() {
  // Each close can take a window out of the open list, so the loop counts down.
  for (int i = count() - 1; i >= 0; --i) {
    if (suGuiwMainParam* window = dynamic_cast<suGuiwMainParam*>(at(i))) closeBySubject(window->channel());
  }
  return true;
}

bool suGuiwWinSetParam::closeBySubject(const suVqsInst* player) {
  suGuiwMainParam* window = findWindow(player);
  if (!window) return false;
  // Its destruction hands it to the recycle list.
  if (window->hwnd) return window->destroyWindow();
  // Without a native window there is no destruction to trigger the recycling, so it is done
  // directly.
  return recycleBySubject(player);
}

// Ownership passes from the open list to the recycle list, and the window object itself survives.
bool suGuiwWinSetParam::recycleBySubject(const suVqsInst* player) {
  suGuiwMainParam* window = findWindow(player);
  if (!window) return false;
  const int index = indexOf(window);
  // Works on the list itself and not through this class's removeAt, which marks the window for
  // deletion. deleteOnDestroy stays false, as the set still owns it.
  windows.removeAt(index);
  window->setWindowSet(nullptr);
  m_recycled.push_back(window);
  return true;
}

bool suGuiwWinSetParam::resyncAll() { return true; }

bool suGuiwWinSetParam::refreshTitleBySubject(const suVqsInst* player) {
  // A null player would equal the channel of a window without one, and the loop would then read a
  // name through the null pointer.
  if (!player) return true;
  for (int i = 0; i < count(); ++i) {
    suGuiwMainParam* window = dynamic_cast<suGuiwMainParam*>(at(i));
    // The present caption is passed back in, so only the channel name changes.
    if (window && window->channel() == player) window->setNames(player->channelName(), window->caption());
  }
  return true;
}

bool suGuiwWinSetParam::redrawAll() {
  for (int i = 0; i < count(); ++i) {
    if (guiWinTool* window = at(i)) {
      if (window->hwnd) window->redrawIfVisible();
    }
  }
  return true;
}

suGuiwMainParam* suGuiwWinSetParam::recycledAt(int index) const {
  return index >= 0 && index < (int)m_recycled.size() ? m_recycled[index] : nullptr;
}

bool suGuiwWinSetParam::insertAt(int index, guiWinTool* window) {
  suGuiwMainParam* params = dynamic_cast<suGuiwMainParam*>(window);
  // A window held by another set would leave only one of them.
  if (params && params->windowSet() && params->windowSet() != this) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetParamTag, __LINE__);
    return false;
  }
  // The window's record is changed only after the base class accepts it, so a failed insertion
  // leaves the window as it was.
  if (!suGuiwWinSet::insertAt(index, window)) return false;
  if (params) {
    params->setWindowSet(this);
    // The object must outlive its native window, or the recycle list would receive a deleted
    // window.
    params->deleteOnDestroy = false;
  }
  return true;
}

bool suGuiwWinSetParam::removeAt(int index) {
  // Removed means deleted: the window must not come back to the recycle
  // list, and once destroyed it is the deletion queue's.
  if (suGuiwMainParam* params = dynamic_cast<suGuiwMainParam*>(at(index))) {
    // Both fields are set before the base call, because the window may no longer be usable after
    // it.
    params->setWindowSet(nullptr);
    params->deleteOnDestroy = true;
  }
  return suGuiwWinSet::removeAt(index);
}

bool suGuiwWinSetParam::detach(guiWinTool* window) {
  // The order is the reverse of removeAt: the window is not deleted here, and a failed detach must
  // leave its record untouched.
  if (!suGuiwWinSet::detach(window)) return false;
  if (suGuiwMainParam* params = dynamic_cast<suGuiwMainParam*>(window)) {
    params->setWindowSet(nullptr);
    // The set gives up ownership, so from now on the window deletes itself when its native window
    // is destroyed.
    params->deleteOnDestroy = true;
  }
  return true;
}

const void* suGuiwWinSetParam::keyOf(const guiWinTool* window) const {
  const suGuiwMainParam* params = dynamic_cast<const suGuiwMainParam*>(window);
  return params ? params->channel() : nullptr;
}

// May hand out a recycled window as well as a new one, and the key has no part in the choice.
guiWinTool* suGuiwWinSetParam::create(const void*) { return obtainWindow(); }
