#pragma once
// Records built byte by byte for the workspace tests: little-endian words,
// short texts (a length byte, then the bytes) and doubles as they are
// stored.

#include <cstring>
#include <string>

struct suWsTestBytes {
  std::string s;
  suWsTestBytes& u8(int v) {
    s += (char)(v & 0xFF);
    return *this;
  }
  suWsTestBytes& u16(int v) { return u8(v).u8(v >> 8); }
  suWsTestBytes& i32(int v) { return u16(v).u16(v >> 16); }
  suWsTestBytes& text(const std::string& t) {
    u8((int)t.size());
    s += t;
    return *this;
  }
  suWsTestBytes& dbl(double v) {
    char b[8];
    std::memcpy(b, &v, 8);
    s.append(b, 8);
    return *this;
  }
  suWsTestBytes& raw(const std::string& t) {
    s += t;
    return *this;
  }
  // An effect set record of n empty positions.
  suWsTestBytes& emptySet(int n) { return u8(0).u8(n).raw(std::string(n, '\0')); }
};
