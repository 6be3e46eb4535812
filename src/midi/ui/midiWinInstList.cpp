/*
 * Runs a window for choosing a channel's program, with a chooser panel above a keyboard that plays
 * the channel. Opening binds both to one module, port and channel before the window is made. Input
 * is offered to the panel first, then mostly to the keyboard and the base, and the panel's
 * commands start and stop a preview on the keyboard. Closing without a confirmed choice puts back
 * the program the channel had, so confirming has to record itself before it closes the window.
 */
#include "midiWinInstList.h"

#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "muiMain.h"
#include "qoDraw.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"

midiWinInstList::midiWinInstList()
    : skin(nullptr),
      keyboardHeight(0),
      module(nullptr),
      binding(nullptr),
      channel(nullptr),
      port(0),
      channelIndex(0),
      m_confirmed(false) {
  className = "midiWinInstList";
  exStyle = WS_EX_TOOLWINDOW;
  qocGuiSkin* shared = qocGuiSkin::instance();
  skin = shared ? &shared->darkStyle : &m_ownColours;
  look = skin;
  panel.setOwner(skin);
  keyboard.setOwner(skin);
}

midiWinInstList::~midiWinInstList() {
  // The clean-up may send to the channel: do it while the members live.
  if (hwnd) destroyWindow();
}

qoStr midiWinInstList::captionFor(int portNumber, int channelNumber, qoStr shortName) {
  return qoStr("MIDI CH ") + letterNumberText(portNumber, channelNumber) + " - " + shortName;
}

// ---- The tool window's

bool midiWinInstList::preferredSize(int& width, int& height) {
  width = kWidth;
  height = kPanelHeight + keyboardHeight;
  return true;
}

bool midiWinInstList::onLayout() {
  const int w = clientRect.width > 0 ? clientRect.width : kWidth;
  const int h = clientRect.height > 0 ? clientRect.height : kPanelHeight + keyboardHeight;
  // The keyboard keeps its height at the bottom and the panel gets the rest, never less than 0: a
  // height of 500 with an 80-pixel keyboard leaves 420.
  const int above = h - keyboardHeight > 0 ? h - keyboardHeight : 0;
  panel.setBounds(0, 0, w, above);
  keyboard.setBounds(0, above, w, keyboardHeight);
  return true;
}

bool midiWinInstList::drawContent(qoDraw& draw) {
  panel.draw(&draw, 0, 0);
  keyboard.draw(&draw, 0, 0);
  return true;
}

int midiWinInstList::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (panel.rect.contains(event->x, event->y))
    if (int taken = panel.onMouseDown(event)) return taken;
  if (keyboard.rect.contains(event->x, event->y)) return keyboard.onMouseDown(event);
  return 0;
}

int midiWinInstList::offerToChildren(qoCtrlEvent* event) {
  if (!event) return 0;
  // Moves are offered without a bounds test, unlike presses, so a drag that has left a control
  // still reaches it.
  if (int taken = panel.onMouseMove(event)) return taken;
  if (int taken = keyboard.onMouseMove(event)) return taken;
  return guiWinTool::offerToChildren(event);
}

int midiWinInstList::controlsPointerUp(qoCtrlEvent* event) {
  if (!event) return 0;
  // Both hear the release: the chooser ends its preview, the keyboard
  // lets go of a key it pressed.
  const int chooser = panel.onMouseUp(event);
  const int keys = keyboard.onMouseUp(event);
  return chooser ? chooser : keys;
}

bool midiWinInstList::controlsKeyDown(unsigned char key) {
  if (panel.onKeyDown(key)) return true;
  if (keyboard.onKeyDown(key)) return true;
  return guiWinTool::controlsKeyDown(key);
}

bool midiWinInstList::controlsKeyUp(unsigned char key) {
  if (panel.onKeyUp(key)) return true;
  if (keyboard.onKeyUp(key)) return true;
  return guiWinTool::controlsKeyUp(key);
}

int midiWinInstList::controlsWheel(int steps) {
  return panel.scrollTo(steps);
}

int midiWinInstList::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (int taken = panel.onCommandText(window ? window->commandId : 0, id, text)) return taken;
  return guiWinTool::controlsEditedText(window, id, text);
}

bool midiWinInstList::onCommand(WPARAM wParam, LPARAM lParam) {
  // The panel sees the whole wParam first; only what it leaves is compared by its low word with
  // the confirm and preview commands.
  bool taken = panel.onCommand(commandId, (unsigned)wParam, (int)lParam);
  if (!taken) {
    switch (LOWORD(wParam)) {
      case midiPageInstSelect::kConfirm:
        // The window may be gone now: nothing of it is touched after.
        confirm();
        return true;
      case midiPageInstSelect::kPreviewOn:
        keyboard.replay(127);
        taken = true;
        break;
      case midiPageInstSelect::kPreviewOff:
        keyboard.release(0);
        taken = true;
        break;
      default:
        break;
    }
  }
  // The command counts as taken even if requestRedraw answers false.
  if (taken) return requestRedraw() || true;
  return guiWinTool::onCommand(wParam, lParam);
}

bool midiWinInstList::onDestroying() {
  if (panel.previewSounding) {
    panel.previewSounding = 0;
    keyboard.release(0);
  }
  // Tried programs were sent to the device: an abandoned choice puts the
  // channel's own program back, so device and document agree again.
  if (channel && !m_confirmed && panel.programChanged) panel.restoreProgram();
  panel.programChanged = 0;
  return guiWinTool::onDestroying();
}

// ---- Own operations

bool midiWinInstList::open(midiModule* owner, int portNumber, int channelNumber, qoWin& parent) {
  // A window already open keeps its channel: it must be closed before it can be bound to another.
  if (hwnd) return false;
  midiModulePort* found = owner ? owner->portAt(portNumber) : nullptr;
  midiModuleChannel* state = found ? found->channelAt(channelNumber) : nullptr;
  // The lookup ends before any member is set, so an unknown port or channel leaves the earlier
  // binding as it was.
  if (!state) return false;
  module = owner;
  binding = found;
  channel = state;
  port = portNumber;
  channelIndex = channelNumber;
  m_confirmed = false;
  module->listPort = port;
  module->listChannel = channelIndex;
  setTitle(captionFor(port, channelIndex, module->definition.info.label));
  if (!panel.bind(module, port, channelIndex)) return false;
  keyboard.clearSounding();
  keyboard.bind(module, port, channelIndex);
  // preferredSize and onLayout build on this height, so it is set before the window opens; a
  // negative key length counts as 0.
  keyboardHeight = keyboard.whiteKeyLength > 0 ? keyboard.whiteKeyLength : 0;
  return guiWinTool::open(parent);
}

bool midiWinInstList::close() {
  if (!hwnd) return false;
  destroyWindow();
  return true;
}

bool midiWinInstList::confirm() {
  if (!channel || !module || !panel.confirm()) return false;
  // Must come before close(): onDestroying reads it and would otherwise take the chosen program
  // back.
  m_confirmed = true;
  // On code 2 a channel window's program selector reads the channel's program again.
  module->notifyChannelWindows(2);
  // The parts' sounds changed: the main window shows them again.
  if (muiMain* host = muiMain::instance()) host->refreshPanels();
  close();
  return true;
}
