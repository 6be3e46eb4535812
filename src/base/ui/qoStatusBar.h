#pragma once

#include <windows.h>

class qoStr;

// The common-controls status window at the bottom of a frame (log tag
// "qoStatusBar"). The window is a child and dies with its parent; this
// object never destroys it.
class qoStatusBar {
public:
  qoStatusBar();
  qoStatusBar(const qoStatusBar&) = delete;
  qoStatusBar& operator=(const qoStatusBar&) = delete;

  virtual ~qoStatusBar();

  // rightEdges: partCount client x positions, -1 for "to the right edge".
  // Without edges (null or partCount below 1) the bar keeps one part.
  virtual bool create(HWND parent, int id, const int* rightEdges, int partCount);
  // Both answer false before create.
  virtual bool show();
  virtual bool hide();
  virtual bool setText(qoStr text, int part);

  HWND hwnd() const { return hwnd_; }
  bool isVisible() const { return visible_ != 0; }

private:
  HWND hwnd_;
  char visible_;
};
