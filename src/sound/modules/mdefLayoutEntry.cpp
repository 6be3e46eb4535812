/*
 * Stores a column's values and frees its binding on destruction; deleting a null binding does
 * nothing.
 */
#include "mdefLayoutEntry.h"

#include "mdefKind.h"

mdefLayoutEntry::mdefLayoutEntry() : label(""), width(0), binding(nullptr) {}

mdefLayoutEntry::mdefLayoutEntry(qoStr labelText, int widthValue, mdefKind* held)
    : label(labelText), width(widthValue), binding(held) {}

mdefLayoutEntry::~mdefLayoutEntry() {
  delete binding;
}
