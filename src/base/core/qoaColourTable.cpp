/*
 * Holds a set of fixed colours in one program-wide object; createGlobal must succeed before
 * instance() returns anything but null.
 */
#include "qoaColourTable.h"

#include <new>

namespace {

qoaColourTable* g_colourTable = nullptr;

// Each part must lie in 0..255, since a larger one would spill into the next byte. 50, 150, 255
// gives 0x00FF9632.
uint32_t colourTableRgb(int red, int green, int blue) {
  return (uint32_t)red | ((uint32_t)green << 8) | ((uint32_t)blue << 16);
}

}  // namespace

qoaColourTable::qoaColourTable() {
  colours[0] = colourTableRgb(50, 150, 255);
  colours[1] = colourTableRgb(0, 0, 0);
  colours[2] = colourTableRgb(120, 120, 120);
  colours[3] = colourTableRgb(30, 30, 30);
  colours[4] = colourTableRgb(255, 255, 255);
  colours[5] = colourTableRgb(61, 79, 141);
}

qoaColourTable::~qoaColourTable() {}

qoaColourTable* qoaColourTable::instance() {
  return g_colourTable;
}

bool qoaColourTable::createGlobal() {
  destroyGlobal();
  g_colourTable = new (std::nothrow) qoaColourTable();
  return g_colourTable != nullptr;
}

bool qoaColourTable::destroyGlobal() {
  delete g_colourTable;
  g_colourTable = nullptr;
  return true;
}
