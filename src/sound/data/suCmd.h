#pragma once
// Timed event records of the built-in sound source: a code and the frame
// inside the block at which the event takes effect, then up to five
// 32-bit arguments by kind. Data only; the event queue owns them and
// deletes them through the base. Every record lives in the fixed slots of
// suCmdPool, so posting and consuming events allocates nothing on the
// heap on whichever thread does it.

#include <cstddef>
#include <cstdint>
#include <new>

#include "qocItemHolder.h"

// A holder (qocItemHolder) keeps the event its owner took and looks at
// before acting on it.
class suCmd : public qocHeldItem {
public:
  suCmd() : code(0), frame(0) {}
  ~suCmd() override {}

  // A double carried in two adjacent 32-bit arguments: lo the low word,
  // hi the high word of its bit pattern.
  static void splitDouble(double value, int32_t& lo, int32_t& hi);
  static double joinDouble(int32_t lo, int32_t hi);

  // From and back to suCmdPool (the derived records too: a record deleted
  // through its base goes back by its own class's operator).
  static void* operator new(size_t bytes);
  static void* operator new(size_t bytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

  int32_t code;
  int32_t frame;

protected:
  explicit suCmd(int32_t c) : code(c), frame(0) {}
};

// Releases every sounding and held voice.
class suCmdAllOff : public suCmd {
public:
  suCmdAllOff() : suCmd(1) {}
};

class suCmdControl : public suCmd {
public:
  suCmdControl() : suCmd(2), target(0), value(0) {}
  int32_t target;
  int32_t value;
};

// id and value are the low and high words of a double.
class suCmdParam : public suCmd {
public:
  suCmdParam() : suCmd(4), target(0), id(0), value(0) {}
  double doubleValue() const { return joinDouble(id, value); }
  int32_t target;
  int32_t id;
  int32_t value;
};

class suCmdKeyControl : public suCmd {
public:
  suCmdKeyControl() : suCmd(5), target(0), key(69), id(0), value(0) {}
  int32_t target;
  int32_t key;
  int32_t id;
  int32_t value;
};

// value1 and value2 are the low and high words of a double.
class suCmdKeyParam : public suCmd {
public:
  suCmdKeyParam() : suCmd(6), target(0), key(69), id(0), value1(0), value2(0) {}
  double doubleValue() const { return joinDouble(value1, value2); }
  int32_t target;
  int32_t key;
  int32_t id;
  int32_t value1;
  int32_t value2;
};

class suCmdNoteOff : public suCmd {
public:
  suCmdNoteOff() : suCmd(7), target(0), key(69), id(0) {}
  int32_t target;
  int32_t key;
  int32_t id;
};

// The record keeps variation before velocity; the posting takes velocity
// first.
class suCmdNoteOn : public suCmd {
public:
  suCmdNoteOn() : suCmd(8), target(0), key(69), variation(0), velocity(0) {}
  int32_t target;
  int32_t key;
  int32_t variation;
  int32_t velocity;
};

// Releases the held voices only.
class suCmdHoldOff : public suCmd {
public:
  suCmdHoldOff() : suCmd(9) {}
};
