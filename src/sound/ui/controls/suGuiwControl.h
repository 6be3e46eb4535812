#pragma once
// What the drawn controls of the sound windows share: their kind codes, the
// notification codes they post to their window (WM_COMMAND, wParam the
// command id, lParam the code or code x 65536 + detail), and the colour and
// image entries of the owner colour set they read. The controls themselves
// derive from qoCtrl; this holds only the numbers and two readers.

#include <windows.h>

class qoBitmap;
class qoCtrl;

struct suGuiwControl {
  // Kind codes (qoCtrl::kind).
  static constexpr int kKindImageCell = 8;
  static constexpr int kKindSlider = 11;
  static constexpr int kKindChoice = 15;
  static constexpr int kKindLabel = 21;
  static constexpr int kKindIconBar = 22;
  static constexpr int kKindScrollBar = 25;
  static constexpr int kKindImageSwitch = 27;
  static constexpr int kKindImage = 28;
  static constexpr int kKindSelectBox = 38;

  // Notification codes (lParam, or its high word where a detail travels).
  static constexpr int kSwitchPressed = 1;
  static constexpr int kThumbDragged = 2;  // low word: the position change
  static constexpr int kThumbReleased = 3;
  static constexpr int kPressed = 10;
  static constexpr int kPressDone = 11;
  static constexpr int kReleased = 12;
  static constexpr int kChanging = 14;
  static constexpr int kChanged = 15;

  // The owner's colour field (qoColorSet::fieldColour numbering, one of
  // its kSound... entries); 0 without an owner.
  static COLORREF colour(const qoCtrl* control, int field);
  // The owner's image n (qoColorSet::resource numbering); null without an
  // owner or when unset.
  static qoBitmap* image(const qoCtrl* control, int n);
};
