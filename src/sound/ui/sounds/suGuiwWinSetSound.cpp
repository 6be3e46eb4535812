#include "suGuiwWinSetSound.h"

#include <windows.h>

#include <new>

#include "muiMain.h"
#include "qoTrace.h"
#include "suGuiwEdSound.h"
#include "suMainKeyNode.h"

// A window object leaves the set: one whose window exists is destroyed
// (deferred deletion frees it), one without a window is deleted here.
static void suGuiwWinSetSoundDispose(suGuiwEdSound* window) {
  if (!window) return;
  if (window->hwnd) {
    window->destroyWindow();
  } else {
    delete window;
  }
}

suGuiwWinSetSound::suGuiwWinSetSound() {}

suGuiwWinSetSound::~suGuiwWinSetSound() { deleteAll(); }

bool suGuiwWinSetSound::deleteAll() {
  // Taken out first: a window going tells its editor, which would look
  // for it here.
  qoPtrList<suGuiwEdSound*> windows;
  windows.assign(m_windows);
  m_windows.clear();
  for (int i = 0; i < windows.count(); ++i) {
    suGuiwEdSound* window = windows.get(i);
    // The set goes with its editor: a window must not report to an
    // editor that is being taken apart.
    if (window) window->opener = nullptr;
    suGuiwWinSetSoundDispose(window);
  }
  return true;
}

bool suGuiwWinSetSound::insertAt(int index, suGuiwEdSound* window) {
  // A window held twice would be deleted twice.
  if (!window || index < 0 || index > m_windows.count() || indexOf(window) >= 0 ||
      !m_windows.insert(index, window)) {
    traceLog("E:%s:%d\n", "suGuiwWinSetSound", __LINE__);
    return false;
  }
  return true;
}

bool suGuiwWinSetSound::add(suGuiwEdSound* window) { return insertAt(m_windows.count(), window); }

suGuiwEdSound* suGuiwWinSetSound::at(int index) const {
  if (index < 0 || index >= m_windows.count()) return nullptr;
  return m_windows.get(index);
}

int suGuiwWinSetSound::indexOf(const suGuiwEdSound* window) const {
  for (int i = 0; i < m_windows.count(); ++i) {
    if (m_windows.get(i) == window) return i;
  }
  return -1;
}

suGuiwEdSound* suGuiwWinSetSound::find(const suKeyNode* sound) const {
  if (!sound) return nullptr;
  for (int i = 0; i < m_windows.count(); ++i) {
    suGuiwEdSound* window = m_windows.get(i);
    if (window && window->sound == sound) return window;
  }
  return nullptr;
}

bool suGuiwWinSetSound::removeAt(int index) {
  if (index < 0 || index >= m_windows.count()) return false;
  suGuiwWinSetSoundDispose(m_windows.removeAt(index));
  return true;
}

bool suGuiwWinSetSound::remove(suGuiwEdSound* window) { return removeAt(indexOf(window)); }

suGuiwEdSound* suGuiwWinSetSound::open(suGuiwEd* editor, suInstContent* content, suKeyNode* sound,
                                        int key) {
  suGuiwEdSound* window = find(sound);
  if (window && window->hwnd) {
    // qoWin::activate restores a minimised window first.
    window->activate();
    return window;
  }
  // Only a synthesised sound (kind 2, the main key node) has a sound
  // editor.
  suMainKeyNode* tone = sound && sound->kind == 2 ? dynamic_cast<suMainKeyNode*>(sound) : nullptr;
  if (!tone) return nullptr;
  if (!window) {
    window = new (std::nothrow) suGuiwEdSound;
    if (!window) {
      traceLog("E:%s:%d\n", "suGuiwWinSetSound", __LINE__);
      return nullptr;
    }
    if (!add(window)) {
      delete window;
      return nullptr;
    }
  }
  muiMain* host = muiMain::instance();
  qoWin* mainWindow = host ? host->mainWindow() : nullptr;
  if (!window->setup(editor, content, tone, key) || !mainWindow || !mainWindow->hwnd ||
      !window->open(*mainWindow)) {
    traceLog("E:%s:%d\n", "suGuiwWinSetSound", __LINE__);
    remove(window);
    return nullptr;
  }
  return window;
}

bool suGuiwWinSetSound::closeForContent(const suInstContent* content) {
  for (int i = m_windows.count() - 1; i >= 0; --i) {
    suGuiwEdSound* window = at(i);
    if (window && window->content == content) close(window->sound);
  }
  return true;
}

bool suGuiwWinSetSound::closeAll() {
  for (int i = m_windows.count() - 1; i >= 0; --i) {
    // A window's going may take others with it: look again each time.
    if (i >= m_windows.count()) continue;
    suGuiwEdSound* window = at(i);
    if (window) close(window->sound);
  }
  return true;
}

bool suGuiwWinSetSound::close(const suKeyNode* sound) {
  suGuiwEdSound* window = find(sound);
  if (!window) return false;
  if (!window->hwnd) return remove(window);
  window->destroyWindow();
  // Its editor takes it out as it goes; should it not have, the set must
  // not keep a window the deletion queue is about to free.
  int index = indexOf(window);
  if (index >= 0) m_windows.removeAt(index);
  return true;
}

suGuiwEdSound* suGuiwWinSetSound::detach(const suKeyNode* sound) {
  suGuiwEdSound* window = find(sound);
  if (!window) return nullptr;
  m_windows.removeAt(indexOf(window));
  return window;
}

bool suGuiwWinSetSound::refreshAll() {
  for (int i = 0; i < m_windows.count(); ++i) {
    if (suGuiwEdSound* window = at(i)) window->refresh();
  }
  return true;
}

bool suGuiwWinSetSound::retitleAll() {
  for (int i = 0; i < m_windows.count(); ++i) {
    if (suGuiwEdSound* window = at(i)) window->updateTitle();
  }
  return true;
}

bool suGuiwWinSetSound::redrawAll() {
  for (int i = 0; i < m_windows.count(); ++i) {
    suGuiwEdSound* window = at(i);
    if (window && window->hwnd) window->redraw();
  }
  return true;
}

bool suGuiwWinSetSound::refreshAll(int value) {
  (void)value;
  return refreshAll();
}
