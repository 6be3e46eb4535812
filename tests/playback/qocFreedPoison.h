#pragma once
// While a qocFreedPoison lives, every block this test executable frees
// through operator delete is overwritten before it goes back to the heap,
// so code that reads an object after its deletion meets pointers that
// fault and values no build makes, not the old contents that would let it
// pass. The executable's global operators new and delete are replaced for
// this (qocFreedPoison.cpp); outside such a scope they are plain malloc
// and free.

class qocFreedPoison {
public:
  qocFreedPoison();
  ~qocFreedPoison();
  qocFreedPoison(const qocFreedPoison&) = delete;
  qocFreedPoison& operator=(const qocFreedPoison&) = delete;
};
