#pragma once
// The chord-name dialog: a small tool window over the main window in which
// a chord name is put together, with a software keyboard (mode 0) that
// shows and sounds the chord's notes. The main window holds the one object
// and gives its keyboard the keyboard part; the chord builder and the
// chord item come with the dialog's own work. Its window exists only
// while shown; its place is kept between openings. Interface thread only.

#include "qoWin.h"
#include "qocChordDialogHost.h"
#include "qowKb.h"

class qowChord : public qoWin, public qocChordDialogHost {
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
  // The writing title; then a new window owned by owner, shown without
  // taking the activation, or a redraw of the one there is. False without
  // an owner window to make it over.
  bool open(qoWin* owner) override;

  qowKb keyboard;  // child 1002 of the dialog
};
