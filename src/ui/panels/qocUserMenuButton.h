#pragma once
// The command buttons of the user palette menu's tab row: a picture that
// sends its command id to the palette window when pressed. The save button
// (command 6401) differs only by its kind, by which the palette window
// offers its file menu on a right-click.

#include "qocUserMenuEntry.h"

class qoBitmap;

class qocUserMenuButton : public qocUserMenuEntry {
public:
  qocUserMenuButton();
  ~qocUserMenuButton() override;

  bool reset() override;
  bool copyFrom(const qocUserMenuEntry* other) override;
  // fixedWidth when set; 20 otherwise (every button of the program has a
  // fixed width).
  int preferredWidth(qoDraw* d, int margin) override;
  // The picture centred in rect (keyed copy); nothing without one. True.
  bool draw(qoDraw* d, COLORREF textColour) override;
  // A right-button press is left to the palette window (0); any other
  // sends the command (1).
  int click(qocUserMenuEvent& event) override;
  // picture: not owned; width 0 means not fixed. True.
  virtual bool setup(int commandId, qoBitmap* face, int width);

  int command;
  qoBitmap* picture;  // not owned
  int fixedWidth;

protected:
  explicit qocUserMenuButton(int kind);
};

class qocUserMenuSaveButton : public qocUserMenuButton {
public:
  qocUserMenuSaveButton(int commandId, qoBitmap* face, int width);
  ~qocUserMenuSaveButton() override;
};
