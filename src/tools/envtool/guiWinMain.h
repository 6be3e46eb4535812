#pragma once

#include <windows.h>

#include <cstdint>

#include "guiWinPlacement.h"
#include "guiWinTouch.h"
#include "qoCtrlGroup.h"
#include "qoMenu.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinEdit.h"

class qoColorSet;
class qoCtrl;
class qoCtrlEvent;
class qoDraw;
class qoDrawView;

// Base of a tool's top-level main window drawn entirely with control
// elements: it sizes its frame from the client size the class wants, paints
// the look's background and the controls, turns presses, moves, releases,
// wheel steps and the elements' commands into hooks, and keeps the in-place
// text editor (an edit is committed by any press outside it that is not a
// double click, by a wheel step and by a new edit). WM_CLOSE asks
// requestClose; the window closes only when it agrees. Interface thread only.
class guiWinMain : public guiWinTouch {
public:
  // Class "guiWinMain", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
  // WS_EX_ACCEPTFILES, position unset (centred at creation), icon 101,
  // timer off at 100 ms.
  guiWinMain();
  ~guiWinMain() override;

  // The menu bar only once it has a handle.
  qoMenuBase* menu() override;
  // The periodic timer when it is on, then onCreated; no touch
  // registration.
  bool onCreate() override;
  // onDestroying, the focus to the parent, the timer stopped, the editor
  // dropped (not committed).
  bool onDestroy() override;
  // requestClose decides; the base never closes by itself.
  bool onClose() override;
  // The control area follows the client size; layoutControls; redraw.
  bool layout() override;
  bool onDraw(qoDrawView& view) override;
  // An element's click (code 0) or a drop-down list's choice goes to
  // onControlCommand; the editor's own notifications pass by.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  bool onEnterKey() override;
  bool onWheel(int steps, int modifiers) override;
  bool onPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  bool onPointerUp(qoCtrlEvent* event) override;

  // Closes a running edit, then opens the editor over the field (client
  // pixels) with its text, "ＭＳ Ｐゴシック" 10 points.
  virtual bool beginEdit(int id, int x, int y, int width, int height, qoStr text);
  // A running edit hands its text to onTextEdited under the field's id,
  // closes and redraws; true at once without one.
  virtual bool endEdit();
  // Only before the window exists: ms > 0 turns the timer on at ms, else
  // off. False once the window exists.
  virtual bool setTimerPeriod(int ms);
  // Sizes, lays out, centres when unplaced, refreshes and shows the window
  // (SW_SHOW); false when wantedClientSize answers false or creation fails.
  virtual bool create(HINSTANCE instance, qoColorSet* colours);
  // The base destroys the window when it exists; true.
  virtual bool requestClose();
  virtual bool setModified();
  // The text is not used.
  virtual bool setModifiedText(qoStr text);
  virtual bool clearModified();
  // The control host takes the press; its release over the control becomes
  // a command.
  virtual bool pressControl(qoCtrl* control, qoCtrlEvent* event);
  // The client size the window wants; the base wants none (false).
  virtual bool wantedClientSize(int& width, int& height);
  virtual bool layoutControls();
  // updateStates.
  virtual bool refresh();
  virtual bool updateStates();
  virtual bool drawControls(qoDraw& draw);
  // True when the state changed (then refresh follows); the base takes no
  // press.
  virtual bool onControlMouseDown(qoCtrlEvent* event);
  virtual bool onControlMouseMove(qoCtrlEvent* event);
  virtual bool onControlMouseUp(qoCtrlEvent* event);
  // value: 1 for a click, the row for a list's choice.
  virtual bool onControlCommand(int id, int value);
  virtual bool onControlWheel(int steps);
  virtual bool onTextEdited(int id, qoStr text);
  virtual bool onCreated();
  virtual bool onDestroying();

  qoRect clientArea;          // the control area, equal to the client size
  guiWinPlacement placement;  // never filled by the tool
  qoMenu menuBar;             // attached only once it has a handle
  qoCtrlGroup controls;       // elements not owned; drags owned
  qoWinEdit editor;           // has a window only while an edit runs
  bool timerOn;
  int32_t timerMs;
  qoColorSet* colours;        // not owned
  bool modified;              // not read by the tool
};
