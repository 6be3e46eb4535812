#pragma once

// A lock that never locks: the operations of qoLock in the same order, all
// doing nothing. A window keeps two of them to mark where drawing from a
// second thread would have to be serialised.
class qoNullLock {
public:
  qoNullLock() {}
  virtual ~qoNullLock() {}

  virtual bool enterIfFree() { return true; }
  virtual bool enter() { return true; }
  virtual bool leave() { return true; }
};
