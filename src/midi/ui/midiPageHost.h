#pragma once
// The base of the module windows' pages that hold parameter controls (the
// controller page, the controller map and effect pages, the key parameter
// page): a panel that starts the knob and fader drags its controls ask
// for, flips a pressed switch between its lowest and highest value, and
// redraws the window a drag or switch changed. The flow layout the pages
// share places widgets left to right in rows. Interface thread only.

#include "midiGuiCtrl.h"
#include "qoCtrlPanel.h"
#include "qoPtrList.h"

class qoColorSet;
class qoWin;

class midiPageHost : public qoCtrlPanel, public midiGuiCtrl::panelHost {
public:
  midiPageHost();
  ~midiPageHost() override;

  // The drag goes into the panel's own group, which the window's moves
  // and releases reach through the panel; false when it cannot be made.
  bool startKnobDrag(qoCtrlEvent* event, midiGuiCtrl* control, double step) override;
  bool startFaderDrag(qoCtrlEvent* event, midiGuiCtrl* control) override;
  // The value goes to the other end of its range (its lowest unless it is
  // there already), is sent and the document marked modified.
  bool onSwitchPressed(qoCtrlEvent* event, midiGuiCtrl* control) override;
  // The window the page lies in (the last event's) redraws.
  bool onValueNotice(qoCtrl* control, int code, int a, int b) override;

  // Widgets placed left to right from (x0, y0) in rows: a widget that
  // would reach x0 + width (also the first, when it alone is that wide)
  // starts a new row gap below the tallest of the row before. Answers the
  // bottom of the last row (y0 when there are none); with place false
  // nothing is moved.
  static int flow(const qoPtrList<midiGuiCtrl*>& widgets, int x0, int y0, int width, int gap,
                  bool place);
  // The shared skin's panel style (none before the skin exists), its
  // margin between widgets (4 without it) and its caption height (20).
  static qoColorSet* skinStyle();
  static int skinMargin();
  static int skinCaptionHeight();

  qoWin* window;  // where the last press happened; not owned
};
