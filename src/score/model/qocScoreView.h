#pragma once
// The window that shows the score: it owns the score's progress windows and
// the parts' panels, and redraws the score after an edit. The main window
// installs itself when it is registered; with none installed progress
// windows have no owner, panels do not open and nothing is redrawn.

#include "qoInstalled.h"
#include "qoStr.h"

class qoWin;

class qocScoreView : public qoInstalled<qocScoreView> {
public:
  virtual ~qocScoreView() = default;
  virtual qoWin* ownerWindow() = 0;
  // Redraws the score where it is shown; true.
  virtual bool redrawScore() = 0;
  // Shows a short text (a shortcut's command name) in the message line; a
  // view without one shows nothing. True.
  virtual bool showMessage(qoStr) { return true; }
  // Rebuilds the toolbox after a paste changed the score; a view without
  // one does nothing. True.
  virtual bool refreshToolbox() { return true; }
  // The score is about to change: a drag in progress that holds a score
  // item between mouse messages is abandoned, its item put back where the
  // drag found it. A view without drags does nothing. True.
  virtual bool cancelDrags() { return true; }

  // The installed view's window; none without one.
  static qoWin* owner() {
    qocScoreView* view = instance();
    return view ? view->ownerWindow() : nullptr;
  }
};
