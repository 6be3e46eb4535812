#pragma once
// Where the drawn controls of the sound windows find the application's
// shared control-style colours, which the drawing resources above this
// library hold. The application installs a source at start-up; without one
// the controls paint with the defaults here. Interface thread only.

#include <windows.h>

#include "qoInstalled.h"

struct suCtrlColours {
  COLORREF frame;       // the box's face and outer border
  COLORREF innerFrame;  // the border one pixel inside
  COLORREF text;
  COLORREF lockedText;  // the text of a locked control
};

class suCtrlStyleSource : public qoInstalled<suCtrlStyleSource> {
public:
  virtual ~suCtrlStyleSource() = default;
  // Read each time a control paints, so a changed skin shows at once.
  virtual suCtrlColours ctrlColours() = 0;

  // The installed source's colours; the defaults without one.
  static suCtrlColours current();
  // Frame RGB(40, 40, 40), inner frame RGB(100, 100, 100), text
  // RGB(230, 230, 230), locked text RGB(240, 130, 60).
  static suCtrlColours defaults();
};
