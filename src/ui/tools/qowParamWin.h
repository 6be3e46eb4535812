#pragma once
// What the symbol parameter window (qowCursor) and the symbol edit window
// (qowItemEdit) share: a small tool window over the main window holding an
// item parameter list, made only while shown, with its place kept between
// openings. Interface thread only.

#include "qoWinCellList.h"
#include "qocItemParamList.h"

class qowParamWin : public qoWinCellList {
public:
  ~qowParamWin() override;
  // The window at its kept place, or centred the first time.
  bool onCreate() override;
  // Takes the focus first (an open field commits) and keeps its place.
  bool onDestroy() override;

  // Destroys the window when there is one. True.
  virtual bool close();
  // Window size from the list's content plus the frame; an existing window
  // is resized. Answers the width.
  virtual int sizeToContent();

  qocItemParamList list;

protected:
  // A tool window of this class name and title; pageMode as the list's.
  qowParamWin(const char* windowClass, const char* windowTitle, int pageMode);
  // Makes the window over the score's window and shows it without
  // activation; with a window already this only raises it. False when
  // there is no owner window.
  bool createOverScore();
};
