#pragma once
// The key parameter page of a channel window: a selector of the keys of
// the channel's current program ("%03d %s", note and key name), a
// "ｷｰﾘｽﾄ" button that asks the module's windows to show the program's
// whole key list, and one parameter control per note-level entry bound to
// the selected key's note, flowed in rows below the selector. The channel
// window's keyboard (given by the window, not owned) marks the selected
// key and scrolls to it. Every layout rebuilds the controls, so a program
// change shows at the next one: the selected key stays only while the
// current program still lists it, else the first key is taken. Without a
// binding, channel, program or keys the selector reads "no keys", no
// control is made and the button does nothing. Interface thread only.

#include <memory>

#include "midiPageHost.h"
#include "midiStripGroup.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoRect.h"
#include "qoStr.h"

class mdefCellList;
class mdefDef;
class mdefKey;
class mdefKeyList;
class midiCtrlKeyboard;
class midiModule;
class midiModuleChannel;
class midiModulePort;
class qoColorSet;
class qoWinDropList;

class midiPageKeyParams : public midiPageHost {
public:
  // The key list reports its choice with this command (lParam the row).
  static const int kKeyChosen = 609;
  static const int kSelectorWidth = 200;
  static const int kRowHeight = 20;
  static const int kButtonGap = 8;
  static const int kButtonWidth = 60;
  // Between the strip and the parameter area.
  static const int kAreaGap = 5;

  midiPageKeyParams();
  ~midiPageKeyParams() override;

  // The colour set, then the selector and the button take it.
  bool setOwner(qoColorSet* owner) override;
  // The selector opens the key list (command 609) and the button asks for
  // the key list page; both end the press and answer 1. Elsewhere the
  // control under the point takes the press.
  int onMouseDown(qoCtrlEvent* event) override;
  // The drags, then the control the press went to lets go (a switch its
  // image).
  int onMouseUp(qoCtrlEvent* event) override;
  // 609 chooses the key of the row; other commands go to the base.
  bool onCommand(int source, unsigned command, int code) override;
  // Rebuilds the key list and the controls for the selected key, places
  // the selector, button and controls, marks and shows the key.
  bool onLayout() override;
  // The selector, the button and every control.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // -1 when no key is selected.
  virtual int selectedKeyNumber();
  // "%03d %s" of the selected key, "no keys" without one.
  virtual qoStr keyText();
  // The keyboard scrolls to the selected key's octave.
  virtual bool showKey();
  // The keyboard's marks: exactly the selected key, none without one.
  virtual bool markKey();
  // The control takes the parameter area's size at (0, 0).
  virtual bool placeControl(qoCtrl* control);
  // Keeps module, port index, channel and entries (none of them owned),
  // finds the port binding and its channel (none without a binding), sets
  // both rectangles and lays out. unused is not read.
  virtual bool attach(const qoRect& page, const qoRect& strip, int unused, midiModule* module,
                      int portIndex, int channel, const mdefCellList* entries);
  // The window's keyboard (not owned; none forgets it).
  virtual bool setKeyboard(midiCtrlKeyboard* board);
  // Ends the drags on the controls, then deletes them.
  virtual bool clearControls();
  // The key of the list's row becomes the selected one and the page is
  // laid out again; a row outside the list changes nothing (false).
  virtual bool keyChosen(int index);
  // The key of that note in the current program's list, when it lists it.
  virtual bool selectKey(int note);

  midiStripGroup controls;
  qoRect stripRect;
  qoRect paramArea;
  qoCtrlType7 selector;
  qoCtrlType3 listButton;
  std::unique_ptr<qoWinDropList> keyList;
  midiModule* module;              // not owned
  mdefDef* definition;             // the module's; not owned
  int portIndex;
  int channel;
  midiModulePort* port;            // not owned
  midiModuleChannel* state;        // not owned
  const mdefCellList* entries;     // not owned
  mdefKey* selectedKey;            // an entry of the current program; not owned
  midiCtrlKeyboard* keyboard;      // not owned

private:
  // The current program's keys; none without one.
  const mdefKeyList* currentKeys() const;
  qoCtrl* pressedControl;  // a control of the group, until it is cleared
};
