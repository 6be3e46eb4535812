#pragma once
// Six fixed colours (Windows COLORREF values, red in the low byte), read
// field by field: 1 a drawing colour of the palette menu, 2 the colour of a
// symbol the main window draws with the music font; 0, 3, 4 and 5 have no
// reader. One program-wide instance, created after the name tables.

#include <stdint.h>

class qoaColourTable {
public:
  qoaColourTable();
  virtual ~qoaColourTable();

  static qoaColourTable* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  uint32_t colours[6];
};
