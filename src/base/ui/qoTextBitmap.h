#pragma once

#include "qoBitmap.h"
#include "qoStr.h"

// A text with an off-screen bitmap, kept singly or in arrays by the owner-drawn
// list windows, which give the fields their meaning.
class qoTextBitmap {
public:
  qoTextBitmap();
  ~qoTextBitmap();

  qoStr text;
  void* data;
  int value1;
  int value2;
  qoBitmap bitmap;
};
