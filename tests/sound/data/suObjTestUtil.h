#pragma once
// What the object record tests share: a record built byte by byte, a
// reader over it, and a host whose sound folder is D:\snd so that the
// preset tree has its folders.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "muiMain.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoStr.h"

// Fields appended in stored order, little-endian, as the tables give them.
class suObjBytes {
public:
  suObjBytes& u8(int v) { buf.appendUInt8((unsigned)v & 0xff); return *this; }
  suObjBytes& i16(int v) { buf.appendInt16(v); return *this; }
  suObjBytes& i32(int32_t v) { buf.appendInt32(v); return *this; }
  suObjBytes& dbl(double v) { buf.appendDouble(v); return *this; }
  // Length byte, then the bytes (tests keep them under 256).
  suObjBytes& text(const char* s) {
    buf.appendUInt8((unsigned)strlen(s));
    buf.appendBytes(s, (int)strlen(s));
    return *this;
  }
  suObjBytes& longText(const char* s) {
    buf.appendInt32((int)strlen(s));
    buf.appendBytes(s, (int)strlen(s));
    return *this;
  }
  suObjBytes& append(const qoByteBuffer& other) {
    buf.appendBytes(other.data, other.size);
    return *this;
  }
  qoMemReader reader() const { return qoMemReader(buf.data, buf.size); }
  std::vector<uint8_t> bytes() const { return suObjBytesOf(buf); }

  static std::vector<uint8_t> suObjBytesOf(const qoByteBuffer& b) {
    return b.size > 0 ? std::vector<uint8_t>(b.data, b.data + b.size) : std::vector<uint8_t>();
  }

  qoByteBuffer buf;
};

inline std::vector<uint8_t> suObjBytesOf(const qoByteBuffer& b) {
  return suObjBytes::suObjBytesOf(b);
}

// The sound folder D:\snd for the preset tree, installed for the object's
// life.
class suObjTestHost : public muiMain {
public:
  suObjTestHost() : m_before(muiMain::install(this)) {}
  ~suObjTestHost() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr("D:\\snd"); }

private:
  muiMain* m_before;
};
