#include "midiUiWindows.h"

#include <new>

#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiWinChannel.h"
#include "midiWinInstList.h"
#include "muiMain.h"
#include "qoTrace.h"

midiUiWindows::midiUiWindows() {}

midiUiWindows::~midiUiWindows() {
  closeAll();
}

bool midiUiWindows::closeAll() {
  for (entry& e : m_windows)
    if (e.window && e.window->hwnd) e.window->destroyWindow();
  m_windows.clear();
  // Taken out first: a list's clean-up may reach these windows again.
  std::vector<listEntry> lists;
  lists.swap(m_lists);
  for (listEntry& e : lists)
    if (e.window) e.window->close();
  return true;
}

midiWinChannel* midiUiWindows::makeChannelWindow() {
  midiWinChannel* window = new (std::nothrow) midiWinChannel();
  if (!window) traceLog("E:%s:%d\n", "midiUiWindows", 1);
  return window;
}

midiWinChannel* midiUiWindows::find(const midiModule* module, const midiModuleChannel* channel) const {
  if (!module || !channel) return nullptr;
  for (const entry& e : m_windows)
    if (e.module == module && e.channel == channel) return e.window.get();
  return nullptr;
}

midiWinChannel* midiUiWindows::channelWindow(midiModule* module, int port, int channel) const {
  return module ? find(module, module->channelAt(port, channel)) : nullptr;
}

bool midiUiWindows::openSystemWindow(midiModule*) { return false; }

bool midiUiWindows::closeSystemWindow(midiModule*) { return false; }

bool midiUiWindows::openChannelWindow(midiModule* module, int port, int channel) {
  midiModuleChannel* state = module ? module->channelAt(port, channel) : nullptr;
  if (!state) return false;
  muiMain* host = muiMain::instance();
  qoWin* parent = host ? host->mainWindow() : nullptr;
  midiWinChannel* window = find(module, state);
  // An open window only comes forward: binding would rebuild it.
  if (window && window->hwnd) return parent ? window->open(*parent) : window->activate();
  if (!parent) return false;
  if (!window) {
    window = makeChannelWindow();
    if (!window) return false;
    m_windows.push_back(entry{module, state, std::unique_ptr<midiWinChannel>(window)});
  }
  if (!window->bind(module, port, channel)) return false;
  return window->open(*parent);
}

bool midiUiWindows::closeChannelWindow(midiModule* module, int port, int channel) {
  midiWinChannel* window = channelWindow(module, port, channel);
  if (!window) return false;
  if (window->hwnd) window->destroyWindow();
  return true;
}

bool midiUiWindows::closeChannelWindows(midiModule* module) {
  for (auto it = m_windows.begin(); it != m_windows.end();) {
    if (it->module != module) {
      ++it;
      continue;
    }
    if (it->window && it->window->hwnd) it->window->destroyWindow();
    it = m_windows.erase(it);
  }
  return true;
}

bool midiUiWindows::dropChannelWindow(midiModule* module, const midiModuleChannel* channel) {
  for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
    if (it->module != module || it->channel != channel) continue;
    if (it->window && it->window->hwnd) it->window->destroyWindow();
    m_windows.erase(it);
    return true;
  }
  return false;
}

midiWinInstList* midiUiWindows::makeInstrumentList() {
  midiWinInstList* window = new (std::nothrow) midiWinInstList();
  if (!window) traceLog("E:%s:%d\n", "midiUiWindows", 2);
  return window;
}

midiWinInstList* midiUiWindows::instrumentList(const midiModule* module) const {
  for (const listEntry& e : m_lists)
    if (module && e.module == module) return e.window.get();
  return nullptr;
}

bool midiUiWindows::portsChanging(midiModule* module) {
  return closeInstrumentList(module);
}

bool midiUiWindows::openInstrumentList(midiModule* module, int port, int channel) {
  if (!module || !module->channelAt(port, channel)) return false;
  muiMain* host = muiMain::instance();
  qoWin* parent = host ? host->mainWindow() : nullptr;
  if (!parent) return false;
  midiWinInstList* window = instrumentList(module);
  if (window && window->hwnd) return false;
  if (!window) {
    window = makeInstrumentList();
    if (!window) return false;
    m_lists.push_back(listEntry{module, std::unique_ptr<midiWinInstList>(window)});
  }
  if (window->open(module, port, channel, *parent)) return true;
  closeInstrumentList(module);
  return false;
}

bool midiUiWindows::closeInstrumentList(midiModule* module) {
  for (auto it = m_lists.begin(); it != m_lists.end(); ++it) {
    if (it->module != module) continue;
    // Out of the list before it closes, so its clean-up finds no list.
    std::unique_ptr<midiWinInstList> window = std::move(it->window);
    m_lists.erase(it);
    return window && window->close();
  }
  return false;
}

bool midiUiWindows::isInstrumentListOpen(const midiModule* module) {
  midiWinInstList* window = instrumentList(module);
  return window && window->hwnd;
}

bool midiUiWindows::refreshChannelWindows(midiModule* module) {
  for (entry& e : m_windows)
    if (e.module == module && e.window && e.window->hwnd) e.window->refresh();
  return true;
}

bool midiUiWindows::refreshChannel(midiModule* module, int port, int channel) {
  midiWinChannel* window = channelWindow(module, port, channel);
  if (window && window->hwnd) window->refresh();
  return true;
}

bool midiUiWindows::notifyChannelWindows(midiModule* module, int value) {
  for (entry& e : m_windows)
    if (e.module == module && e.window) e.window->onChannelEvent(value);
  return true;
}
