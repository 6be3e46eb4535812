/*
 * Keeps a list of tool windows and carries out their lookup, opening and disposal. Adding goes
 * through the virtual insertAt and deleting through the virtual removeAt, so a derived set hooks
 * both by overriding these two; detach is a separate way out. findOrCreate only supplies a listed
 * object, and show must follow to create its window.
 */
#include "suGuiwWinSet.h"

#include "guiWinTool.h"
#include "muiMain.h"
#include "qoTrace.h"
#include "qoWinDeleteQueue.h"

namespace {
const char* const kSuGuiwWinSetTag = "suGuiwWinSet";
}

suGuiwWinSet::suGuiwWinSet() {}

// Virtual calls made here reach only this class's versions, so a derived set that overrides
// removeAt calls deleteAll in its own destructor first.
suGuiwWinSet::~suGuiwWinSet() { deleteAll(); }

int suGuiwWinSet::count() const { return windows.count(); }

guiWinTool* suGuiwWinSet::at(int index) const {
  return index >= 0 && index < windows.count() ? windows.get(index) : nullptr;
}

int suGuiwWinSet::indexOf(const guiWinTool* window) const {
  for (int i = 0; i < windows.count(); ++i) {
    if (windows.get(i) == window) return i;
  }
  return -1;
}

bool suGuiwWinSet::add(guiWinTool* window) { return insertAt(windows.count(), window); }

bool suGuiwWinSet::insertAt(int index, guiWinTool* window) {
  if (!window || indexOf(window) >= 0 || index < 0 || index > windows.count()) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetTag, __LINE__);
    return false;
  }
  return windows.insert(index, window);
}

bool suGuiwWinSet::removeAt(int index) {
  guiWinTool* window = at(index);
  if (!window) return false;
  // Out of the list first: a window's destruction may ask the set to detach
  // it again.
  windows.removeAt(index);
  return dispose(window);
}

// An absent window gives index -1, for which at answers null and removeAt false.
bool suGuiwWinSet::remove(guiWinTool* window) { return removeAt(indexOf(window)); }

bool suGuiwWinSet::detach(guiWinTool* window) {
  const int index = indexOf(window);
  if (index < 0) return false;
  windows.removeAt(index);
  return true;
}

// Ends only because removeAt shortens the list on each pass; an override must keep that.
bool suGuiwWinSet::deleteAll() {
  while (windows.count() > 0) removeAt(windows.count() - 1);
  return true;
}

// With the base keyOf each key is null, so find(nullptr) would answer the first window.
guiWinTool* suGuiwWinSet::find(const void* key) const {
  for (int i = 0; i < windows.count(); ++i) {
    guiWinTool* window = windows.get(i);
    if (keyOf(window) == key) return window;
  }
  return nullptr;
}

guiWinTool* suGuiwWinSet::findOrCreate(const void* key) {
  if (guiWinTool* window = find(key)) {
    if (window->hwnd) window->activate();
    return window;
  }
  guiWinTool* window = create(key);
  if (!window) return nullptr;
  if (!add(window)) {
    delete window;
    return nullptr;
  }
  return window;
}

bool suGuiwWinSet::show(guiWinTool* window, qoWin* parent) {
  if (!window || indexOf(window) < 0) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetTag, __LINE__);
    return false;
  }
  if (!parent) {
    if (muiMain* host = muiMain::instance()) parent = host->mainWindow();
  }
  if (!parent || !window->open(*parent)) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetTag, __LINE__);
    // This frees the window object, so the caller must drop its pointer; the refusal above leaves
    // the object alone.
    remove(window);
    return false;
  }
  return true;
}

bool suGuiwWinSet::closeWindow(guiWinTool* window) {
  const int index = window ? indexOf(window) : -1;
  if (index < 0) return false;
  return removeAt(index);
}

const void* suGuiwWinSet::keyOf(const guiWinTool*) const { return nullptr; }

guiWinTool* suGuiwWinSet::create(const void*) { return nullptr; }

bool suGuiwWinSet::dispose(guiWinTool* window) {
  if (!window) return false;
  // Destruction comes before the queue check because it is what queues the object.
  if (window->hwnd) window->destroyWindow();
  // A window object with delete-on-destroy is queued when its window goes;
  // deleting it here as well would free it twice.
  qoWinDeleteQueue* queue = qoWinDeleteQueue::instance();
  if (queue && queue->contains(window)) return true;
  delete window;
  return true;
}
