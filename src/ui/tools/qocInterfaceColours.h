#pragma once
// The look of the on-screen keyboard: three colour schemes, picked by the
// keyboard type 0, 1 or 2, and references to the pictures it is drawn
// with: the sound-source host's eight keyboard pictures, the control skin's
// knob and three bitmaps of the application's interface bitmap store. The
// references are null until refresh and after clear; the pictures stay
// their owners'. One program-wide instance (createGlobal, instance());
// interface thread only.

#include "qoStr.h"
#include "qocColourShades.h"

class qoBitmap;

class qocInterfaceColours {
public:
  static const int kKeyBitmapCount = 8;
  static const int kStoreBitmapCount = 3;
  // The store bitmap fields referenced: "sw-led-min-lamp.bmp", "ccin.bmp"
  // and "lock.bmp".
  static const int kStoreFields[kStoreBitmapCount];

  // Scheme 0: base A the system button-face colour, base B RGB (30, 30, 30),
  // fixed colours black and RGB (200, 200, 200); scheme 1 the same with
  // base A RGB (240, 240, 240); scheme 2 the defaults. All derived.
  qocInterfaceColours();
  qocInterfaceColours(const qocInterfaceColours&) = delete;
  qocInterfaceColours& operator=(const qocInterfaceColours&) = delete;
  virtual ~qocInterfaceColours();

  // Fills the twelve references from the sound-source host, the control
  // skin and the installed store source; a reference whose owner does not
  // exist stays null. The folder is not used. True.
  virtual bool refresh(qoStr folder);
  // All twelve references become null. True.
  virtual bool clear();
  // Pixels across a keyboard of n octaves: (octave width - 1) * n + left
  // end width + right end width - 1. 0 while any of the three pictures is
  // missing or empty, so that no caller lays out a negative width.
  virtual int keyboardWidth(int octaves);

  // Width and height of key picture index (0..7); 0 without one.
  int keyWidth(int index) const;
  int keyHeight(int index) const;

  static qocInterfaceColours* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qocColourShades schemes[3];  // by keyboard type
  // In the host's order: octave, pressed keys, left end, right end, control
  // sheet, pedal panel, pressed pedals, pedal mask.
  qoBitmap* keyBitmaps[kKeyBitmapCount];
  qoBitmap* skinKnob;  // the control skin's knob face
  qoBitmap* storeBitmaps[kStoreBitmapCount];  // kStoreFields in order
};
