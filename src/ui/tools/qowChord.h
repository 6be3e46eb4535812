#pragma once
// The chord-name dialog: a small tool window over the main window in which
// a chord name is put together, with a software keyboard (mode 0) that
// shows and sounds the chord's notes. The main window holds the one object
// and gives its keyboard the keyboard part; the chord builder comes with
// the dialog's own work. It holds one chord item: in writing mode a new one
// that it owns (the edit cursor shows a copy of it), in editing mode one of
// the score's, changed in place. Its window exists only while shown; its
// place is kept between openings. Interface thread only.

#include "qoWin.h"
#include "qowKb.h"

class qocItem;

class qowChord : public qoWin {
public:
  qowChord();
  ~qowChord() override;
  // The window at its kept place, or centred the first time.
  bool onCreate() override;
  // The focus goes back to the owner and the place is kept.
  bool onDestroy() override;

  // The keyboard lets its play target go. True.
  virtual bool closeKeyboard();
  // Redraws the chord's view when the dialog is shown. True.
  virtual bool redrawChordView();
  // Destroys the window when it is shown. True.
  virtual bool close();
  // Drops the chord: editing only forgets it, writing deletes it. True.
  virtual bool releaseItem();
  // Writing: takes the chord (type 21) over; anything else is deleted and
  // refused.
  virtual bool setItem(qocItem* chord);
  // Editing: keeps the score's chord (type 21 only; else false).
  virtual bool editItem(qocItem* chord);
  // The title names the mode; the window is made over owner without
  // activation when there is a chord, or redrawn when it exists. True.
  virtual bool open(qoWin* owner);

  qowKb keyboard;  // child 1002 of the dialog
  qocItem* item;   // the chord shown; none
  int editFlag;    // 0 writing (item owned), 1 editing (the score's)
};
