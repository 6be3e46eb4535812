#pragma once
// The window of one MIDI channel of an external module: titled with the
// port and channel ("MIDI CH %c %02d - " and the module's name), it shows
// the page list of the channel (controller panels, effect blocks and the
// key parameter page the definition declares for the program's tone),
// the channel's strip of main controls (channel button 580, program
// selector 581, value controls 583, one column per strip entry), the
// selected page, a keyboard playing the channel and, for modules with
// extended channel effects, the switch that turns them on. The module's
// installed windows (midiUiWindows) make, bind, open and close it; the
// module, port and channel are the module's and outlive the window's
// binding (a channel's window closes before the channel is destroyed).
// Interface thread only.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "guiWinTool.h"
#include "midiCtrlKeyboard.h"
#include "midiPageControllers.h"
#include "midiPageEffect.h"
#include "midiPageKeyParams.h"
#include "midiStripGroup.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"
#include "suGuiwTabs.h"

class mdefControlBase;
class midiCtrlProgramSelect;
class midiModule;
class midiModuleChannel;
class midiModulePort;
class qowSkinButton;

class midiWinChannel : public guiWinTool {
public:
  // Row identifiers of the page list start here (200 + page index).
  static const int kFirstRow = 200;
  static const int kLastRow = 299;
  // Identifiers of the strip controls.
  enum { kChannelButton = 580, kProgramSelect = 581, kValueControl = 583 };
  static const int kWidth = 860;
  static const int kLabelHeight = 20;
  static const int kControlBand = 40;
  static const int kSwitchWidth = 20;
  static const int kSwitchHeight = 30;
  static const int kCaptionWidth = 80;
  // The page of an effect block keeps the base's caption width.
  static const int kEffectCaptionWidth = 200;
  // The key parameter page measures nothing of its own: its area.
  static const int kKeyPageHeight = 160;

  // The shared skin's dark style (an empty one of its own without a
  // skin), given to every member control; WS_EX_TOOLWINDOW.
  midiWinChannel();
  // Destroys the strip; the pages and controls are members.
  ~midiWinChannel() override;

  // ---- The tool window's
  // measure.
  bool preferredSize(int& width, int& height) override;
  // layout.
  bool onLayout() override;
  // paintChildren.
  bool drawContent(qoDraw& draw) override;
  // onMouseDown; moves and releases go to the page list, the keyboard,
  // then the strip's drags.
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // handleCommand (identifier, lParam); redraws when taken.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;

  // ---- Own operations
  // Width 860; the height of the list band, the strip, the current page
  // (and a margin) and the keyboard.
  virtual bool measure(int* width, int* height);
  // List band (with the switch right of the entries), strip, page area,
  // keyboard along the bottom.
  virtual bool layoutAll();
  // Strip labels and controls, the page list with its page, the switch
  // and its caption (extended-effects modules only) and the keyboard.
  virtual bool paintChildren(qoDraw* draw);
  // 1 when the page list, the keyboard, a strip control or the switch
  // took the press; 0 also when the switch is refused (instrument list
  // open for this channel: a box says so).
  virtual int onMouseDown(qoCtrlEvent* event);
  // 200..299 selectPage; what the page list takes; 581 opens the
  // instrument list while extended effects are off. False otherwise.
  virtual bool handleCommand(int identifier, intptr_t value);
  // The module closes this channel's window.
  virtual bool closeChannel();
  virtual int listHeight();
  // The current page's height for that width; 0 without a page.
  virtual int pageHeight(int width);
  virtual bool layoutListBand();
  virtual bool layoutPageArea();
  // One row (200 + index, the page's name) per page of the channel's
  // program tone and extended-effects flag; false when there is none.
  virtual bool fillPageList();
  virtual bool placeSwitch();
  // selectPageForced (id, false), then a redraw.
  virtual bool selectPage(int id);
  // Binds the page of entry id - 200 and attaches it to its row; the row
  // already selected answers true at once unless forced. False without
  // pages or outside the rows.
  virtual bool selectPageForced(int id, bool force);
  virtual bool destroyStrip();
  // One column per strip entry of the definition, each control centred in
  // its column; remembers the controls 580 and 581.
  virtual bool buildStrip();
  virtual qoCtrl* findStripControl(int id);
  virtual qoCtrl* makeLabel(qoStr text, int width);
  virtual qowSkinButton* makeChannelButton(int width);
  virtual midiCtrlProgramSelect* makeInstrumentControl(int width);
  // None when the column's value cannot be bound.
  virtual qoCtrl* makeControllerControl(int column, int controlType, int width);
  // The height of the strip control of that identifier (36, 30, 40).
  static int stripControlHeight(int id);
  // 581: its button posts 581 with port × 16 + channel; 583: the value
  // control's knob or fader drag starts, a switch flips. 580 nothing.
  virtual int onStripControl(qoCtrlEvent* event, qoCtrl* control, int index);
  // On: the module's extended-effect commands are applied with their
  // values set and sent; off: the program is sent again. The selector's
  // lock follows; an extended page shown when they go off gives way to
  // the first page; the list is filled again.
  virtual bool applyExtendedEffects();
  // Forgets the current page, binds module, port and channel, titles the
  // window, binds the keyboard, builds the strip, fills the page list and
  // selects the first page. False when the channel does not exist.
  virtual bool bind(midiModule* module, int port, int channel);
  virtual int selectedRow();
  // The channel's note activity goes to the channel button.
  virtual bool refreshIndicator();
  // Code 2: the program selector reads the channel's program again.
  virtual bool onChannelEvent(int code);
  // refreshIndicator, then a redraw when the window exists.
  virtual bool refresh();
  // "%c %02d": port letter, channel counted from 1.
  static qoStr channelText(int port, int channel);

  suGuiwTabs pageList;
  qoRect innerArea;
  qoRect listBand;
  qoRect pageArea;
  qoRect spareArea;
  qoCtrlType1 switchCaption;
  qoCtrlType24 extendedSwitch;
  midiCtrlKeyboard keyboard;
  midiPageControllers controllerPage;
  midiPageEffectMsbLsb msbLsbPage;
  midiPageEffectNumber numberPage;
  midiPageKeyParams keyPage;
  midiStripGroup stripLabels;    // owned
  midiStripGroup stripControls;  // owned
  qoPtrList<mdefControlBase*> pages;  // the definition's; not owned
  qoBitmap surface;
  qowSkinButton* channelButton;          // in stripControls; none
  midiCtrlProgramSelect* programSelect;  // in stripControls; none
  int32_t keyboardHeight;
  mdefControlBase* currentPage;  // not owned; none
  qoCtrl* shownPage;             // the member page attached to its row; none
  midiModule* module;            // not owned
  midiModulePort* port;          // not owned
  midiModuleChannel* channel;    // not owned
  int32_t portIndex;
  int32_t channelIndex;
  qoColorSet* colours;  // not owned (the skin's or ownColours)

private:
  // One strip column: where it starts, how wide, and its label and
  // control (none for an entry of no known kind).
  struct column {
    int x;
    int width;
    qoCtrl* label;
    qoCtrl* control;
  };
  int margin() const;
  bool hasExtendedEffects() const;
  // The entry's row index in pages; -1 when absent.
  int pageIndex(const mdefControlBase* entry) const;
  // The page member that shows the entry; none for an unknown kind.
  qoCtrl* bindPage(mdefControlBase* entry);
  bool placeShownPage();
  bool reselectCurrentRow();
  std::vector<column> m_columns;
  int m_stripTop;
  qoColorSet m_ownColours;
};
