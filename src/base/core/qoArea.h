#pragma once

#include "qoPoint.h"

// A hit area: an identified rectangle that can be switched off. Owners set
// id, position and size directly after construction.
class qoArea {
public:
  int id;
  qoPoint position;
  qoSize size;
  unsigned char enabled;

  qoArea();
  virtual ~qoArea();

  virtual bool get(int* x, int* y, int* width, int* height) const;
  // False while disabled; the right and bottom edges are outside.
  virtual bool hitTest(int x, int y) const;
};
