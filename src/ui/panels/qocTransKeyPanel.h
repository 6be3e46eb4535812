#pragma once
// The key transposition panel ("調号移調"): the whole score moves from its
// current key to the key chosen on the grid or in the list, upwards or
// downwards. Keys are signed counts, sharps positive, -7..7.

#include "qocTransPanel.h"

class qoToolChoice;
class qocKeyGrid;

class qocTransKeyPanel : public qocTransPanel {
public:
  qocTransKeyPanel();
  ~qocTransKeyPanel() override;

  // 0 the key grid (200 x 120), 1 the key list (120 x 20), 2 "上に移調",
  // 3 "下に移調"; the current key is the score's first entered key.
  bool createControls() override;
  // 0 the grid chose (its selected key), 1 the list chose, 2 up, 3 down.
  bool onControl(int controlId) override;

  // The fifteen keys, 7 first, each "major / minor" by name.
  virtual bool fillKeys();
  // Moves the score by selectedKey - currentKey fifths; direction +1 up,
  // -1 down. False without an edit manager or when the two keys are equal.
  virtual bool transposeBy(int direction);
  // Both buttons disabled while selectedKey equals currentKey. True.
  virtual bool updateButtons();

  // The semitones the score moves by from key `from` to key `to` in the
  // direction: upward 0..11 (12 for keys 12 fifths apart), downward that
  // less 12.
  static int semitonesBetween(int from, int to, int direction);

  qocKeyGrid* grid;   // owned by the panel's children
  qoToolChoice* keys;
  int currentKey;
  int selectedKey;

private:
  // The grid and the list show currentKey and selectedKey.
  bool showKeys();
};
