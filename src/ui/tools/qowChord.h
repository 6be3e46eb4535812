#pragma once
// The chord-name dialog: a small tool window over the main window in which
// a chord name is put together on the chord builder's chip grid (child
// 1001), with a software keyboard (child 1002, mode 0, four octaves) that
// shows and sounds the chord's notes. The main window holds the one object;
// at creation the keyboard takes the main window's current play part. It
// holds one chord item: in writing mode a new one that it owns (the edit
// cursor shows a copy of it), in editing mode one of the score's, changed
// in place. Its window exists only while shown; its place is kept between
// openings. Interface thread only.

#include <vector>

#include "qoWin.h"
#include "qowChordScreen.h"
#include "qowKb.h"

class qocItem;

class qowChord : public qoWin {
public:
  qowChord();
  ~qowChord() override;
  // The keyboard takes the current play part, the builder and the keyboard
  // are made, the dialog sized, and placed at its kept place or centred
  // the first time.
  bool onCreate() override;
  // A chord still sounding stops, the focus goes back to the owner and the
  // place is kept.
  bool onDestroy() override;
  // The place is kept, then the window closes.
  bool onClose() override;
  // The builder's notices: (1001, 1001) sounds and shows the chord and
  // redraws the score; (1001, 1002) stops it. Others to the base.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;

  // The keyboard lets its play target go. True.
  virtual bool closeKeyboard();
  // Redraws the builder when the dialog is shown. True.
  virtual bool redrawChordView();
  // Destroys the window when it is shown. True.
  virtual bool close();
  // Drops the chord: editing only forgets it, writing deletes it. True.
  virtual bool releaseItem();
  // Writing: takes the chord (type 21) over, the builder shows it and the
  // keyboard marks its notes; anything else is deleted and refused.
  virtual bool setItem(qocItem* chord);
  // Editing: keeps the score's chord (type 21 only; else false), shown as
  // setItem shows it.
  virtual bool editItem(qocItem* chord);
  // The title names the mode, the builder and keyboard show the chord; the
  // window is made over owner without activation when there is a chord, or
  // the builder redrawn when it exists. True.
  virtual bool open(qoWin* owner);
  // The client is the keyboard's width by 440 plus its height; the builder
  // at (10, 10), width - 20 by 420, the keyboard at (0, 440). (Named apart
  // from the base's layout, which sizes the drawing surface.) True.
  virtual bool layoutDialog();
  // The keyboard's marks become the chord's notes; it redraws when shown.
  virtual bool showChordNotes();
  // A note-on (velocity 100) through the keyboard for every note of the
  // chord; a chord still sounding is released first. True.
  virtual bool soundChord();
  // A note-off (velocity 0) for every note soundChord turned on, whatever
  // the chord has become since. True.
  virtual bool releaseChord();

  qowChordScreen screen;  // child 1001
  qowKb keyboard;         // child 1002
  qocItem* item;          // the chord shown; none
  int editFlag;           // 0 writing (item owned), 1 editing (the score's)

private:
  bool showItem();

  std::vector<int> sounding_;  // the notes turned on and not yet off
};
