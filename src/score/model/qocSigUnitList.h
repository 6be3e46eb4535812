#pragma once
// The standard beat subdivision of every time signature from 1/1 to 4/64
// with a power-of-two denominator: one tree root per signature (count =
// numerator, unit = denominator) whose children are the pattern's nodes.
// Time-signature items build their trees from these patterns. One
// program-wide instance, created at start-up (createGlobal, then
// loadDefaults) and reached through instance(). Interface thread only.

#include "qoPtrList.h"

class qocSigTree;

class qocSigUnitList {
public:
  qocSigUnitList();
  qocSigUnitList(const qocSigUnitList&) = delete;
  qocSigUnitList& operator=(const qocSigUnitList&) = delete;

  virtual ~qocSigUnitList();
  // Deletes every root; true.
  virtual bool clear();
  // clear, then the standard table in the order 1/1, 1/2 ... 1/64, 2/1 ...
  // 4/64. True.
  virtual bool loadDefaults();
  // Appends a root numerator/denominator with pattern parsed into it repeat
  // times (its nodes following one another). None (error 61) when it
  // cannot be allocated.
  virtual qocSigTree* add(int numerator, int denominator, const char* pattern, int repeat);
  // The first root for numerator/denominator; none when there is no such
  // entry (numerators above 4, denominators other than 1, 2, 4 ... 64).
  virtual qocSigTree* find(int numerator, int denominator) const;

  // None before createGlobal and after destroyGlobal.
  static qocSigUnitList* instance();
  // Replaces an earlier instance, empty; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<qocSigTree*> roots;  // owned
};
