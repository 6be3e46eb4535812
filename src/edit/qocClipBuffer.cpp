#include "qocClipBuffer.h"

#include "qocClipItemEntry.h"
#include "qocClipLyricEntry.h"

qocClipBuffer::qocClipBuffer() : placed(false), placePart(0), placeBar(0), placeTick(0), placeRows(0) {}

bool qocClipBuffer::clearCopies() {
  ::deleteOwnedItems(items);
  ::deleteOwnedItems(lyrics);
  return true;
}

bool qocClipBuffer::clearPlacement() {
  placed = false;
  placePart = placeBar = placeTick = placeRows = 0;
  return true;
}

qocClipBuffer::~qocClipBuffer() {
  qocClipBuffer::clearCopies();
}

bool qocClipBuffer::clear() {
  clearPlacement();
  return clearCopies();
}

bool qocClipBuffer::place(int partPosition, int bar, int tick) {
  clearPlacement();
  placed = true;
  placePart = partPosition;
  placeBar = bar;
  placeTick = tick;
  return true;
}

bool qocClipBuffer::shiftRows(int, int dy) {
  if (placed) placeRows += dy;
  return true;
}
