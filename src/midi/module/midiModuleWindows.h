#pragma once
// How a module opens and closes its windows (the system window, the
// channel controller windows and the instrument list), which live in the
// MIDI windows library above it: that library installs itself at
// start-up. None installed: the module's window operations answer false.
// Interface thread only.

#include <cstdint>

#include "qoInstalled.h"
#include "qoStr.h"

class mdefKeyList;
class midiModule;
class midiModuleChannel;
class qoCtrlEvent;
class qoDraw;
class qoWin;

class midiModuleWindows : public qoInstalled<midiModuleWindows> {
public:
  virtual ~midiModuleWindows() = default;

  virtual bool openSystemWindow(midiModule* module) = 0;
  virtual bool closeSystemWindow(midiModule* module) = 0;
  virtual bool openChannelWindow(midiModule* module, int port, int channel) = 0;
  virtual bool closeChannelWindow(midiModule* module, int port, int channel) = 0;
  virtual bool closeChannelWindows(midiModule* module) = 0;
  // The channel is about to be destroyed: its window (when it has one)
  // closes and lets go of it. False when it has none.
  virtual bool dropChannelWindow(midiModule*, const midiModuleChannel*) { return false; }
  // The module's port list is about to change (a port removed or all
  // ports deleted): views holding its channels let them go now, and an
  // instrument list whose channel goes closes. False when nothing cared.
  virtual bool portsChanging(midiModule*) { return false; }
  // The module's port list has changed (after portsChanging): views
  // build their rows from the module again. False when nothing cared.
  virtual bool portsChanged(midiModule*) { return false; }
  // The module is being destroyed (its windows are closed already):
  // everything kept for it goes. False when nothing was kept.
  virtual bool moduleGoing(midiModule*) { return false; }
  // Called only while the module's list is closed (the module refuses a
  // second one with its notice).
  virtual bool openInstrumentList(midiModule* module, int port, int channel) = 0;
  virtual bool closeInstrumentList(midiModule* module) = 0;
  virtual bool isInstrumentListOpen(const midiModule* module) = 0;
  // The periodic refresh of the module's open channel windows.
  virtual bool refreshChannelWindows(midiModule* module) = 0;
  // The channel's values changed: its row of the module panel and its
  // controller window (when it exists) show them again.
  virtual bool refreshChannel(midiModule* module, int port, int channel) = 0;
  // The value goes to every existing channel controller window of the
  // module (2: a channel's program was confirmed in the instrument list).
  virtual bool notifyChannelWindows(midiModule* module, int value) = 0;
  // The module panel's key list page shows the program's keys (the key
  // parameter page's "ｷｰﾘｽﾄ" button). False where no panel shows them.
  virtual bool showKeyList(midiModule*, qoStr /*programName*/, const mdefKeyList* /*keys*/) { return false; }
  // The key list is about to be destroyed with its program: a page
  // showing it lets go of it. False when none showed it.
  virtual bool keyListGoing(midiModule*, const mdefKeyList* /*keys*/) { return false; }

  // ---- The module panel, as a host window shows it (one per module,
  // made on first use). The defaults are those of a module without a
  // panel: nothing handled.
  // The two values and the module go to the panel; the module's stored
  // selection is applied and the keyboard reset.
  virtual bool attachPanel(midiModule*, int /*first*/, int /*second*/) { return false; }
  // False before the panel was attached.
  virtual bool layoutPanel(midiModule*) { return false; }
  // The panel's controls are made in the host window.
  virtual bool buildPanel(midiModule*, qoWin* /*host*/) { return false; }
  // A press, move or release (the event's kind); 1 when the panel took it.
  virtual int panelMouseEvent(midiModule*, qoCtrlEvent* /*event*/) { return 0; }
  virtual bool panelKeyDown(midiModule*, uint8_t /*key*/) { return false; }
  virtual bool panelKeyUp(midiModule*, uint8_t /*key*/) { return false; }
  // Passed to the panel's channel page, its answer returned.
  virtual bool panelCommand(midiModule*, int /*first*/, int /*second*/, qoStr /*text*/) { return false; }
  virtual int panelQuery(midiModule*, int /*first*/, int /*second*/, int /*third*/) { return 0; }
  virtual bool panelNotify(midiModule*, int /*value*/) { return false; }
  // The module's selection changed: the panel keyboard plays that channel.
  virtual bool panelSelectionChanged(midiModule*, int /*port*/, int /*channel*/) { return false; }
  // The module released every note: the panel keyboard shows none.
  virtual bool panelSilenced(midiModule*) { return false; }
  // The module is emptied: the panel keyboard is reset.
  virtual bool panelCleared(midiModule*) { return false; }
  // The panel's periodic work (the channel page's activity).
  virtual bool panelTick(midiModule*) { return false; }
  // ---- end of the module panel

  // ---- The module's system page, as the module editor window hosts it
  // Every argument arrives as the editor passed it. The defaults are those
  // of a module without a page: no size, nothing handled.
  virtual bool pageSize(midiModule*, int& /*width*/, int& /*height*/) { return false; }
  // The page is bound to the hosting slot (opaque here) and its window.
  virtual bool pageAttach(midiModule*, qoWin* /*owner*/, void* /*host*/) { return false; }
  virtual bool pageLayout(midiModule*, int /*x*/, int /*y*/, int /*width*/, int /*height*/) { return false; }
  virtual bool pageUpdate(midiModule*) { return false; }
  virtual bool pageDraw(midiModule*, qoDraw& /*target*/) { return false; }
  // Non-zero when the page changed.
  virtual int pagePress(midiModule*, qoCtrlEvent* /*event*/) { return 0; }
  virtual int pageRelease(midiModule*, qoCtrlEvent* /*event*/) { return 0; }
  virtual int pageMove(midiModule*, qoCtrlEvent* /*event*/) { return 0; }
  virtual int pageWheel(midiModule*, int /*steps*/) { return 0; }
  virtual bool pageTextEdited(midiModule*, qoWin* /*editor*/, int /*id*/, qoStr /*text*/) { return false; }
  // True when the page handled the command.
  virtual bool pageCommand(midiModule*, qoWin* /*editor*/, int /*command*/, intptr_t /*parameter*/) {
    return false;
  }
  // ---- end of the system page
};
