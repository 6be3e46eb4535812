#pragma once
// One entry of the user palette menu's tab row. Kinds: 1 file chooser,
// 2 save button, 3 command button, 4 label, 5 group, 6 separator; each
// class's constructor sets its own. The menu owns its entries, lays them
// out (rect) and hit-tests them; the palette window draws them.

#include <windows.h>

#include "qoRect.h"

class qoColorSet;
class qoDraw;
class qocUserMenuEvent;

class qocUserMenuEntry {
public:
  enum Kind { kFileChooser = 1, kSaveButton = 2, kButton = 3, kLabel = 4, kGroup = 5,
              kSeparator = 6 };

  explicit qocUserMenuEntry(int kind);
  qocUserMenuEntry(const qocUserMenuEntry&) = delete;
  qocUserMenuEntry& operator=(const qocUserMenuEntry&) = delete;

  virtual ~qocUserMenuEntry();
  // Visible, no owner, an empty rect; the kind stays. True.
  virtual bool reset();
  // Copies rect and owner, not the visible flag; a derived class given
  // none resets itself instead. The other entry is of the same class. True.
  virtual bool copyFrom(const qocUserMenuEntry* other);
  virtual bool setVisible(bool shown);
  virtual bool setOwner(qoColorSet* colours);
  // Width the layout gives the entry in a row; margin is the row spacing.
  // The base takes none.
  virtual int preferredWidth(qoDraw* d, int margin);
  // Draws into rect; the base draws nothing. True.
  virtual bool draw(qoDraw* d, COLORREF textColour);
  // 1 when the entry handled the press, else 0 (the base).
  virtual int click(qocUserMenuEvent& event);

  int kind;
  bool visible;
  qoColorSet* owner;  // the palette window's colours; not owned
  qoRect rect;        // in the palette's client area

protected:
  // The text centred on the rect: horizontally at its middle, its top at
  // y + (h - text height) / 2 + 1.
  bool drawCentredText(qoDraw* d, const char* text, COLORREF colour);
  // The owner's panel colour with amount added to (light) and taken from
  // (dark) each channel, clamped; grey without an owner.
  void shades(int amount, COLORREF& light, COLORREF& dark) const;
};
