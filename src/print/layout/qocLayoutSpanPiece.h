#pragma once
// One piece of a spanning text that the print service collects (up to 64
// at a time) before it turns them into spans; the span takes the x of
// each reference.

#include "qoStr.h"

class qocItemPlacement;

class qocLayoutSpanPiece {
public:
  qocLayoutSpanPiece() : reserved(0), startRef(nullptr), endRef(nullptr), size(0), extra(0) {}
  qocLayoutSpanPiece(const qocLayoutSpanPiece&) = delete;
  qocLayoutSpanPiece& operator=(const qocLayoutSpanPiece&) = delete;
  virtual ~qocLayoutSpanPiece() {}

  // A piece draws nothing itself. True.
  virtual bool draw(void* request) {
    (void)request;
    return true;
  }

  int reserved;
  const qocItemPlacement* startRef;  // not owned
  const qocItemPlacement* endRef;    // not owned
  qoStr text;
  int size;
  int extra;
};
