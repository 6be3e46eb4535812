#pragma once
// The tool window in which the user picks the program of one channel of a
// module: the instrument chooser (midiPageInstSelect) above a keyboard
// that plays the channel. Titled "MIDI CH %c %02d - " and the module's
// short name. "確定" (545) makes the chosen program the channel's, tells
// the module's channel windows (2) and the main window's panels, then
// closes; 547 replays the keyboard's last key at velocity 127 and 548
// lets it go (the chooser's preview). Closed without a confirmation, the
// channel gets back the program it had when the window opened. The
// module's installed windows (midiUiWindows) make, open and close it;
// the module, binding and channel outlive the open window (the list
// closes before its port goes). Interface thread only.

#include <windows.h>

#include <cstdint>

#include "guiWinTool.h"
#include "midiCtrlKeyboard.h"
#include "midiPageInstSelect.h"
#include "qoColorSet.h"
#include "qoStr.h"

class midiModule;
class midiModuleChannel;
class midiModulePort;

class midiWinInstList : public guiWinTool {
public:
  static const int kWidth = 860;
  // The chooser's height; the keyboard's is added below it.
  static const int kPanelHeight = 516;

  // The shared skin's dark style (an empty one of its own without a
  // skin) for the chooser and the keyboard; WS_EX_TOOLWINDOW. Unbound.
  midiWinInstList();
  ~midiWinInstList() override;

  // ---- The tool window's
  // 860 by 516 plus the keyboard's height.
  bool preferredSize(int& width, int& height) override;
  // The chooser above, the keyboard along the bottom.
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  // The chooser first, then the keyboard.
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsKeyDown(unsigned char key) override;
  bool controlsKeyUp(unsigned char key) override;
  int controlsWheel(int steps) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The chooser's commands, then 545, 547 and 548; redraws when taken.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // The chooser's clean-up: a sounding preview stops, an unconfirmed
  // choice gives way to the channel's earlier program.
  bool onDestroying() override;

  // ---- Own operations
  using guiWinTool::open;
  // Binds the chooser and the keyboard to the channel, titles the window,
  // records the channel as the module's list channel and opens the window
  // over owner. False (nothing opened) when the channel does not exist
  // or the window cannot be made.
  virtual bool open(midiModule* module, int port, int channel, qoWin& owner);
  // The window is destroyed (see onDestroying); false when it is not open.
  virtual bool close();
  // 545: the chooser's selected program becomes the channel's, the
  // channel windows hear 2, the main window refreshes its panels, the
  // window closes. False, the window stays, without a selected program.
  virtual bool confirm();
  // "MIDI CH " port letter and channel number, " - ", the short name.
  static qoStr captionFor(int port, int channel, qoStr shortName);

  midiPageInstSelect panel;
  midiCtrlKeyboard keyboard;
  qoColorSet* skin;  // the shared skin's style or ownColours; not owned
  int32_t keyboardHeight;
  midiModule* module;          // not owned
  midiModulePort* binding;     // not owned
  midiModuleChannel* channel;  // not owned
  int32_t port;
  int32_t channelIndex;

private:
  bool m_confirmed;
  qoColorSet m_ownColours;
};
