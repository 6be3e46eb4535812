/*
 * Gives each effect unit one editor window, and retires editors without deleting them while they
 * may still be in use. An opener looks up the editor by its key, passes it through acquire,
 * configures it if it has no native window, and hands it to showWindow. Closing moves the editor
 * from the inherited open list to the closed list, and purgeClosed, run at the start of acquire,
 * deletes it once its native handle is gone. The two derived sets reuse this path and change the
 * editor class made and the way an editor is matched to its owner.
 */
#include "suGuiwWinSetFxPanel.h"

#include <windows.h>

#include <new>

#include "muiMain.h"
#include "qoTrace.h"
#include "suFxSet.h"
#include "suGuiwFxSetEd.h"
#include "suGuiwFxSetEdPart.h"
#include "suGuiwFxSetEdSend.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {
const char* const kWinSetFxPanelTag = "suGuiwWinSetFxPanel";

// The window the editors open under: the given one, else the controller's
// main window.
qoWin* suGuiwWinSetFxPanelParent(qoWin* parent) {
  if (parent) return parent;
  muiMain* host = muiMain::instance();
  return host ? host->mainWindow() : nullptr;
}

// Answers null when neither the given parent nor a main window exists, so the openers pass a null
// handle on to the editor's configuring call and leave the refusal to showWindow.
HWND__* suGuiwWinSetFxPanelTarget(qoWin* parent) {
  qoWin* window = suGuiwWinSetFxPanelParent(parent);
  return window ? window->hwnd : nullptr;
}
}  // namespace

suGuiwWinSetFxPanel::suGuiwWinSetFxPanel() {}

suGuiwWinSetFxPanel::~suGuiwWinSetFxPanel() {
  deleteAll();
  // Closed editors still waiting for the next acquire go with the set.
  for (int i = closed.count() - 1; i >= 0; --i) {
    guiWinTool* window = closed.get(i);
    // Taken off the list before it is disposed of, so the list never holds a pointer to an editor
    // already gone.
    closed.removeAt(i);
    dispose(window);
  }
}

// The line comes from __LINE__ at the call, so the log names the place that failed and not this
// helper.
bool suGuiwWinSetFxPanel::fail(int line) const {
  traceLog("E:%s:%d\n", kWinSetFxPanelTag, line);
  return false;
}

// An answer without a native window is not ready for use: the caller must still configure it and
// show it. One with a native window has already been brought forward.
suGuiwFxSetEd* suGuiwWinSetFxPanel::acquire(suGuiwFxSetEd* window) {
  // Callers look up the editor before this runs. That pointer stays good, because the purge
  // deletes from the closed list and not from the open one.
  purgeClosed();
  if (!window) {
    window = createWindow();
    if (!window) {
      fail(__LINE__);
      return nullptr;
    }
    if (!add(window)) {
      // The set did not take the editor, so nothing else owns it and it is deleted here.
      delete window;
      return nullptr;
    }
  }
  if (window->hwnd) {
    // A minimised window is restored first, since activating alone would leave it as an icon.
    if (IsIconic(window->hwnd)) ShowWindow(window->hwnd, SW_RESTORE);
    window->activate();
  }
  return window;
}

suGuiwFxSetEd* suGuiwWinSetFxPanel::openEntry(qoWin* parent, suWs* ws, const qoStr& title,
                                              suFxSet* container, int index, int value1, int value2,
                                              bool flag1, bool flag2) {
  suFx* entry = container ? container->get(index) : nullptr;
  if (!entry || !ws) {
    fail(__LINE__);
    return nullptr;
  }
  suGuiwFxSetEd* window = acquire(findBySubject(entry));
  if (!window) return nullptr;
  // An editor on screen is only brought forward: one native window each.
  if (window->hwnd) return window;
  // This open ties the editor to its unit and settings; the other overload, called in showWindow,
  // makes the native window. Configuring must come first.
  if (!window->open(suGuiwWinSetFxPanelTarget(parent), ws, title, qoStr(""), container, index, value1,
                    value2, flag1, flag2, false)) {
    fail(__LINE__);
    // The failed editor was already in the open list. close moves it to the closed list, and the
    // next acquire deletes it.
    close(window);
    return nullptr;
  }
  return showWindow(parent, window);
}

suGuiwFxSetEd* suGuiwWinSetFxPanel::showWindow(qoWin* parent, suGuiwFxSetEd* window) {
  if (!window) return nullptr;
  qoWin* owner = suGuiwWinSetFxPanelParent(parent);
  // The owner is passed by reference, so a missing one has to be caught before the call.
  if (!owner || !window->open(*owner)) {
    fail(__LINE__);
    close(window);
    return nullptr;
  }
  return window;
}

// Runs from the end so that a removal does not shift entries still to be visited. With A, B, C
// waiting and B still holding a native window, C is deleted, B skipped and A deleted; B is tried
// again at the next purge.
bool suGuiwWinSetFxPanel::purgeClosed() {
  for (int i = closed.count() - 1; i >= 0; --i) {
    guiWinTool* window = closed.get(i);
    if (window->hwnd) continue;
    closed.removeAt(i);
    delete window;
  }
  return true;
}

// Gives up the set's hold on the editor: the caller must then keep or delete it, as close does.
suGuiwFxSetEd* suGuiwWinSetFxPanel::takeAt(int index) {
  suGuiwFxSetEd* window = dynamic_cast<suGuiwFxSetEd*>(at(index));
  if (!window) return nullptr;
  detach(window);
  return window;
}

suGuiwFxSetEd* suGuiwWinSetFxPanel::findBySubject(const suFx* entry) const {
  return entry ? dynamic_cast<suGuiwFxSetEd*>(find(entry)) : nullptr;
}

suGuiwFxSetEd* suGuiwWinSetFxPanel::createWindow() {
  // With self-deletion left on, destroyWindow in close could free the editor while close still has
  // to move it to the other list.
  suGuiwFxSetEd* window = makeEditor();
  // The set deletes its editors itself (see the header).
  if (window) window->deleteOnDestroy = false;
  return window;
}

bool suGuiwWinSetFxPanel::closeAll() {
  // Each close shortens the open list, so counting down keeps the remaining indices valid.
  for (int i = count() - 1; i >= 0; --i) close(dynamic_cast<suGuiwFxSetEd*>(at(i)));
  return true;
}

bool suGuiwWinSetFxPanel::closeForContainer(const std::vector<const suFxSet*>& holder) {
  for (int i = count() - 1; i >= 0; --i) {
    suGuiwFxSetEd* window = dynamic_cast<suGuiwFxSetEd*>(at(i));
    if (!window) continue;
    for (const suFxSet* set : holder) {
      // Null sets in the list are skipped, otherwise an editor without a set would match them. The
      // loop stops at the first match because the editor has then left the open list.
      if (set && window->effectSet == set) {
        close(window);
        break;
      }
    }
  }
  return true;
}

// Membership is checked before anything is destroyed, so an editor already closed or held
// elsewhere is left alone.
bool suGuiwWinSetFxPanel::close(suGuiwFxSetEd* window) {
  const int index = window ? indexOf(window) : -1;
  if (index < 0) return false;
  if (window->hwnd) window->destroyWindow();
  // The position is looked up again, because destroying the window may run code that changes the
  // list.
  takeAt(indexOf(window));
  // The unit may go right after: a closed editor no longer names it.
  window->effect = nullptr;
  if (!closed.insert(closed.count(), window)) {
    // No room to wait in: its window is gone already.
    delete window;
  }
  return true;
}

bool suGuiwWinSetFxPanel::closeBySubject(const suFx* entry) { return close(findBySubject(entry)); }

bool suGuiwWinSetFxPanel::refreshTitles() {
  for (int i = 0; i < count(); ++i) {
    if (suGuiwFxSetEd* window = dynamic_cast<suGuiwFxSetEd*>(at(i))) window->updateTitle();
  }
  return true;
}

bool suGuiwWinSetFxPanel::redrawAll() {
  for (int i = 0; i < count(); ++i) {
    guiWinTool* window = at(i);
    if (window->hwnd && IsWindowVisible(window->hwnd)) window->redraw();
  }
  return true;
}

// The key is the unit's address, read from the editor at each lookup. An editor therefore becomes
// findable by its unit only once it names that unit.
const void* suGuiwWinSetFxPanel::keyOf(const guiWinTool* window) const {
  const suGuiwFxSetEd* editor = dynamic_cast<const suGuiwFxSetEd*>(window);
  return editor ? editor->effect : nullptr;
}

// The key is not used here: a new editor gets its unit later, when it is configured.
guiWinTool* suGuiwWinSetFxPanel::create(const void*) { return createWindow(); }

// The non-throwing form answers null when memory runs out, which is what acquire tests for.
suGuiwFxSetEd* suGuiwWinSetFxPanel::makeEditor() { return new (std::nothrow) suGuiwFxSetEd(); }

// ---- suGuiwWinSetFx

suGuiwWinSetFx::suGuiwWinSetFx() {}

suGuiwWinSetFx::~suGuiwWinSetFx() {}

suGuiwFxSetEd* suGuiwWinSetFx::openOwnerEntry(qoWin* parent, suWs* ws, const qoStr& title,
                                              suVqsInst* owner, int index) {
  suFx* entry = owner ? owner->channel.effects.get(index) : nullptr;
  if (!entry || !ws) {
    fail(__LINE__);
    return nullptr;
  }
  // The cast succeeds for editors made by this set, since makeEditor is overridden to build the
  // part editor.
  suGuiwFxSetEdPart* window = dynamic_cast<suGuiwFxSetEdPart*>(acquire(findBySubject(entry)));
  if (!window) return nullptr;
  if (window->hwnd) return window;
  if (!window->openFor(suGuiwWinSetFxPanelTarget(parent), ws, title, owner, qoStr(""), index)) {
    fail(__LINE__);
    close(window);
    return nullptr;
  }
  return showWindow(parent, window);
}

bool suGuiwWinSetFx::closeAllForOwner(const suVqsInst* owner) {
  // Without this test a null owner would match every editor whose owner key is null.
  if (!owner) return false;
  for (int i = count() - 1; i >= 0; --i) {
    suGuiwFxSetEd* window = dynamic_cast<suGuiwFxSetEd*>(at(i));
    if (window && window->ownerKey() == owner) close(window);
  }
  return true;
}

bool suGuiwWinSetFx::refreshTitlesForOwner(const suVqsInst* owner) {
  for (int i = 0; i < count(); ++i) {
    suGuiwFxSetEd* window = dynamic_cast<suGuiwFxSetEd*>(at(i));
    if (window && window->ownerKey() == owner) window->updateTitle();
  }
  return true;
}

suGuiwFxSetEd* suGuiwWinSetFx::makeEditor() { return new (std::nothrow) suGuiwFxSetEdPart(); }

// ---- suGuiwWinSetFxB

suGuiwWinSetFxB::suGuiwWinSetFxB() {}

suGuiwWinSetFxB::~suGuiwWinSetFxB() {}

// Matches by place number and not by unit, because an empty place has no unit and findBySubject
// answers null for a null one.
suGuiwFxSetEd* suGuiwWinSetFxB::findByOwner(int place) const {
  for (int i = 0; i < count(); ++i) {
    suGuiwFxSetEd* window = dynamic_cast<suGuiwFxSetEd*>(at(i));
    if (window && window->position == place) return window;
  }
  return nullptr;
}

suGuiwFxSetEd* suGuiwWinSetFxB::openForOwner(qoWin* parent, suWs* ws, const qoStr& title, int place) {
  // A place without a type key is refused before acquire, so no editor is made for it.
  if (!ws || suGuiwFxSetEdSend::typeKeyFor(place) == 0) {
    fail(__LINE__);
    return nullptr;
  }
  suGuiwFxSetEdSend* window = dynamic_cast<suGuiwFxSetEdSend*>(acquire(findByOwner(place)));
  if (!window) return nullptr;
  if (window->hwnd) return window;
  if (!window->openFor(suGuiwWinSetFxPanelTarget(parent), ws, title, place)) {
    fail(__LINE__);
    // The place number stays in the editor, but findByOwner searches the open list and so no
    // longer meets it.
    close(window);
    return nullptr;
  }
  return showWindow(parent, window);
}

suGuiwFxSetEd* suGuiwWinSetFxB::makeEditor() { return new (std::nothrow) suGuiwFxSetEdSend(); }
