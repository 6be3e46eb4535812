/*
 * Owns the MIDI module windows and passes the module's calls on to them. Channel windows sit in
 * m_windows, keyed by module and channel address; a module's system window and panel share one
 * hubs record; instrument lists sit in m_lists. The open calls, attachPanel and showKeyList create
 * what is missing, while the other panel calls look the panel up and answer false or 0 without
 * one. Channel and system windows with a live hwnd get destroyWindow before their record is
 * erased.
 */
#include "midiUiWindows.h"

#include <new>

#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePanel.h"
#include "midiWinChannel.h"
#include "midiWinSystem.h"
#include "midiWinInstList.h"
#include "muiMain.h"
#include "qoTrace.h"

midiUiWindows::midiUiWindows() {}

midiUiWindows::~midiUiWindows() {
  // Called from the destructor, the virtual closeAll resolves to this class's own version, so an
  // override in a derived class does not run here.
  closeAll();
}

// Destroys the on-screen windows while their objects still live, then clears the vectors, whose
// unique_ptrs free the objects. Channel windows go first, then system windows with their panels,
// then instrument lists.
bool midiUiWindows::closeAll() {
  for (entry& e : m_windows)
    if (e.window && e.window->hwnd) e.window->destroyWindow();
  m_windows.clear();
  for (auto& h : m_hubs)
    if (h->system && h->system->hwnd) h->system->destroyWindow();
  m_hubs.clear();
  // Taken out first: a list's clean-up may reach these windows again.
  std::vector<listEntry> lists;
  lists.swap(m_lists);
  for (listEntry& e : lists)
    if (e.window) e.window->close();
  return true;
}

midiWinChannel* midiUiWindows::makeChannelWindow() {
  midiWinChannel* window = new (std::nothrow) midiWinChannel();
  // The number tells the creation points apart in the log: 1 here, 2 for the instrument list, 10
  // for the hubs, 11 and 12 for system window and panel.
  if (!window) traceLog("E:%s:%d\n", "midiUiWindows", 1);
  return window;
}

// Matches the channel by address, not by port and number, so an entry stays with its channel when
// indices shift. The entry has to be dropped before the channel is destroyed, or a new one at the
// same address would match it.
midiWinChannel* midiUiWindows::find(const midiModule* module, const midiModuleChannel* channel) const {
  if (!module || !channel) return nullptr;
  for (const entry& e : m_windows)
    if (e.module == module && e.channel == channel) return e.window.get();
  return nullptr;
}

// Port and channel are first turned into the channel's state, so a pair for which the module gives
// none has no window either.
midiWinChannel* midiUiWindows::channelWindow(midiModule* module, int port, int channel) const {
  return module ? find(module, module->channelAt(port, channel)) : nullptr;
}

// ---- The module's hubs

midiUiWindows::hubs* midiUiWindows::hubsOf(const midiModule* module) const {
  if (!module) return nullptr;
  for (const auto& h : m_hubs)
    if (h->module == module) return h.get();
  return nullptr;
}

midiUiWindows::hubs* midiUiWindows::makeHubs(midiModule* module) {
  if (!module) return nullptr;
  if (hubs* found = hubsOf(module)) return found;
  std::unique_ptr<hubs> made(new (std::nothrow) hubs{module, nullptr, nullptr});
  if (!made) {
    traceLog("E:%s:%d\n", "midiUiWindows", 10);
    return nullptr;
  }
  // Records are held through unique_ptr, so the pointer returned stays valid when m_hubs grows or
  // another module's record is erased.
  m_hubs.push_back(std::move(made));
  return m_hubs.back().get();
}

midiWinSystem* midiUiWindows::systemWindow(const midiModule* module) const {
  hubs* h = hubsOf(module);
  return h ? h->system.get() : nullptr;
}

midiModulePanel* midiUiWindows::panel(const midiModule* module) const {
  hubs* h = hubsOf(module);
  return h ? h->panel.get() : nullptr;
}

midiWinSystem* midiUiWindows::makeSystemWindow() {
  midiWinSystem* window = new (std::nothrow) midiWinSystem();
  if (!window) traceLog("E:%s:%d\n", "midiUiWindows", 11);
  return window;
}

midiModulePanel* midiUiWindows::makePanel() {
  midiModulePanel* made = new (std::nothrow) midiModulePanel();
  if (!made) traceLog("E:%s:%d\n", "midiUiWindows", 12);
  return made;
}

midiModulePanel* midiUiWindows::panelFor(midiModule* module) {
  hubs* h = makeHubs(module);
  if (!h) return nullptr;
  // If the panel cannot be made, the record stays with an empty panel and the next call tries
  // again.
  if (!h->panel) h->panel.reset(makePanel());
  return h->panel.get();
}

// Drops the module's hubs record, which frees its system window and panel. Channel windows and the
// instrument list are closed by their own calls.
bool midiUiWindows::moduleGoing(midiModule* module) {
  for (auto it = m_hubs.begin(); it != m_hubs.end(); ++it) {
    if ((*it)->module != module) continue;
    if ((*it)->system && (*it)->system->hwnd) (*it)->system->destroyWindow();
    m_hubs.erase(it);
    return true;
  }
  return false;
}

// ---- The system window

bool midiUiWindows::openSystemWindow(midiModule* module) {
  if (!module) return false;
  muiMain* host = muiMain::instance();
  qoWin* parent = host ? host->mainWindow() : nullptr;
  midiWinSystem* window = systemWindow(module);
  // Shown already: it only comes forward, keeping its page.
  if (window && window->hwnd && IsWindowVisible(window->hwnd)) return window->activate();
  // Bringing a visible window forward needs no parent, so a missing main window fails the call
  // only from here on.
  if (!parent) return false;
  if (!window) {
    hubs* h = makeHubs(module);
    if (!h) return false;
    h->system.reset(makeSystemWindow());
    window = h->system.get();
    if (!window) return false;
  }
  // Reached by a new window and by one kept closed or hidden, so the module is handed over again
  // before each showing. A failed open leaves the object stored for another try.
  if (!window->open(module, *parent)) return false;
  return window->show(SW_SHOW);
}

bool midiUiWindows::closeSystemWindow(midiModule* module) {
  midiWinSystem* window = systemWindow(module);
  if (window && window->hwnd) window->destroyWindow();
  return true;
}

// ---- The module panel

bool midiUiWindows::attachPanel(midiModule* module, int first, int second) {
  midiModulePanel* target = panelFor(module);
  return target && target->attach(first, second, module);
}

bool midiUiWindows::layoutPanel(midiModule* module) {
  midiModulePanel* target = panel(module);
  return target && target->layoutPanel();
}

bool midiUiWindows::buildPanel(midiModule* module, qoWin* host) {
  midiModulePanel* target = panel(module);
  return target && target->build(host);
}

int midiUiWindows::panelMouseEvent(midiModule* module, qoCtrlEvent* event) {
  midiModulePanel* target = panel(module);
  return target ? target->mouseEvent(event) : 0;
}

bool midiUiWindows::panelKeyDown(midiModule* module, uint8_t key) {
  midiModulePanel* target = panel(module);
  return target && target->onKeyDown(key);
}

bool midiUiWindows::panelKeyUp(midiModule* module, uint8_t key) {
  midiModulePanel* target = panel(module);
  return target && target->onKeyUp(key);
}

bool midiUiWindows::panelCommand(midiModule* module, int first, int second, qoStr text) {
  midiModulePanel* target = panel(module);
  return target && target->forwardCommand(first, second, text);
}

int midiUiWindows::panelQuery(midiModule* module, int first, int second, int third) {
  midiModulePanel* target = panel(module);
  return target ? target->forwardQuery(first, second, third) : 0;
}

bool midiUiWindows::panelNotify(midiModule* module, int value) {
  midiModulePanel* target = panel(module);
  return target && target->forwardNotify(value);
}

bool midiUiWindows::panelSelectionChanged(midiModule* module, int port, int channel) {
  midiModulePanel* target = panel(module);
  return target && target->selectionChanged(port, channel);
}

bool midiUiWindows::panelSilenced(midiModule* module) {
  midiModulePanel* target = panel(module);
  return target && target->silenced();
}

bool midiUiWindows::panelCleared(midiModule* module) {
  midiModulePanel* target = panel(module);
  return target && target->resetKeyboard();
}

bool midiUiWindows::panelTick(midiModule* module) {
  midiModulePanel* target = panel(module);
  return target && target->tick();
}

bool midiUiWindows::portsChanging(midiModule* module) {
  // Both steps run whatever the first gives, since the results are joined only at the end; a
  // direct || between the calls would skip the panel once a list had closed.
  const bool listClosed = closeInstrumentList(module);
  midiModulePanel* target = panel(module);
  const bool panelLetGo = target && target->portsChanging();
  return listClosed || panelLetGo;
}

bool midiUiWindows::keyListGoing(midiModule* module, const mdefKeyList* keys) {
  midiModulePanel* target = panel(module);
  return target && target->keyListGoing(keys);
}

bool midiUiWindows::showKeyList(midiModule* module, qoStr programName, const mdefKeyList* keys) {
  midiModulePanel* target = panelFor(module);
  // The keys are the module's definition's, which the page edits.
  return target && target->showKeyList(programName, const_cast<mdefKeyList*>(keys));
}

bool midiUiWindows::portsChanged(midiModule* module) {
  midiModulePanel* target = panel(module);
  return target && target->portsChanged();
}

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
    // Stored before binding, so a failed bind leaves the object for the next try. The raw pointer
    // stays good when the vector grows, as only the unique_ptr moves.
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
    // erase gives the entry after the removed one, so the iterator is advanced by hand only past
    // other modules' entries.
    it = m_windows.erase(it);
  }
  return true;
}

// The search can stop at the first match: openChannelWindow adds an entry only when find has none
// for that module and channel.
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


bool midiUiWindows::openInstrumentList(midiModule* module, int port, int channel) {
  if (!module || !module->channelAt(port, channel)) return false;
  muiMain* host = muiMain::instance();
  qoWin* parent = host ? host->mainWindow() : nullptr;
  if (!parent) return false;
  midiWinInstList* window = instrumentList(module);
  // An open list is left as it is and the call fails, even for another channel; it has to be
  // closed first.
  if (window && window->hwnd) return false;
  if (!window) {
    window = makeInstrumentList();
    if (!window) return false;
    m_lists.push_back(listEntry{module, std::unique_ptr<midiWinInstList>(window)});
  }
  if (window->open(module, port, channel, *parent)) return true;
  // A list that would not open is not kept, so a later call starts with a new one.
  closeInstrumentList(module);
  return false;
}

bool midiUiWindows::closeInstrumentList(midiModule* module) {
  for (auto it = m_lists.begin(); it != m_lists.end(); ++it) {
    if (it->module != module) continue;
    // Out of the list before it closes, so its clean-up finds no list.
    std::unique_ptr<midiWinInstList> window = std::move(it->window);
    m_lists.erase(it);
    // The local unique_ptr frees the list on return, after close has run and given the result.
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

// Panel and channel window are refreshed independently, so a channel without an open window is
// still updated in the panel.
bool midiUiWindows::refreshChannel(midiModule* module, int port, int channel) {
  if (midiModulePanel* target = panel(module)) target->refreshChannel(port, channel);
  midiWinChannel* window = channelWindow(module, port, channel);
  if (window && window->hwnd) window->refresh();
  return true;
}

bool midiUiWindows::notifyChannelWindows(midiModule* module, int value) {
  // Unlike a refresh, the value also reaches windows that are closed but kept, hence no hwnd test.
  for (entry& e : m_windows)
    if (e.module == module && e.window) e.window->onChannelEvent(value);
  return true;
}
