#pragma once
// The first entry of the user palette menu's tab row: shows the current
// menu's name with a drop-down arrow and, when pressed, drops a list of the
// menu files of the user-menu folder ("default" first); choosing a row
// sends command 6402 with the row to the palette window, which loads the
// file of the row's value (empty for the default menu).

#include "qoStr.h"
#include "qoWinDropList.h"
#include "qocUserMenuEntry.h"

class qocUserMenuFileChooser : public qocUserMenuEntry {
public:
  static const int kChosenCommand = 6402;

  explicit qocUserMenuFileChooser(qoStr shown);
  ~qocUserMenuFileChooser() override;

  // Empty title, margin 5, arrow size 4 (the list is kept).
  bool reset() override;
  bool copyFrom(const qocUserMenuEntry* other) override;
  // Title width + margin + 2 + 2 x arrow size + margin + 1; the row's margin
  // is not used.
  int preferredWidth(qoDraw* d, int margin) override;
  // The title left-aligned and a grey downward arrow at the right. True.
  bool draw(qoDraw* d, COLORREF textColour) override;
  // Opens the list below rect in the event's window. 1.
  int click(qocUserMenuEvent& event) override;

  // The row "default" (empty value), then every "qommenu" file of the
  // user-menu folder and its subfolders in byte order of the full paths,
  // by menu name, leaving out a file whose name is "default". False when
  // the user-menu folder is unknown (only the "default" row then).
  virtual bool fillList();
  // Selects the row of the path and shows its menu name ("default" for an
  // empty path). True.
  virtual bool setCurrent(qoStr path);

  qoStr title;
  int margin;
  int arrowSize;
  qoWinDropList dropList;
};
