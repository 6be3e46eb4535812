#pragma once
// Table cases for the record kinds of the older score formats: each case
// makes a record, writes its serial bytes the way an older file holds them
// and checks the fields read. runCase reads the bytes and checks the record
// and its clone; cutShort reads every shorter prefix and expects the stream
// to fail.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qoDataRecord.h"
#include "qoDecimal.h"
#include "qoFsMem.h"
#include "qoStr.h"

struct qofRecordCase {
  const char* name;
  std::function<qoDataRecord*()> make;
  std::function<void(qoFsMem&)> bytes;
  std::function<void(const qoDataRecord&)> check;
};

// A record's bytes in serial order, written through the stream's own
// little-endian writes.
class qofRecordBytes {
public:
  explicit qofRecordBytes(qoFsMem& s) : m_s(s) {}
  qofRecordBytes& u8(int v) { return put(m_s.writeUInt8(v)); }
  qofRecordBytes& s8(int v) { return put(m_s.writeInt8(v)); }
  qofRecordBytes& u16(int v) { return put(m_s.writeUInt16(v)); }
  qofRecordBytes& s16(int v) { return put(m_s.writeInt16(v)); }
  qofRecordBytes& i32(int v) { return put(m_s.writeInt32(v)); }
  qofRecordBytes& f64(double v) { return put(m_s.writeDouble(v)); }
  qofRecordBytes& text(const char* t) { return put(m_s.writeCString(qoStr(t))); }
  qofRecordBytes& block(const std::string& b) { return put(m_s.writeBlock(b.data(), (int)b.size())); }
  qofRecordBytes& dec(int decimals, int mantissa) {
    put(m_s.writeUInt8(decimals));
    return put(m_s.writeInt32(mantissa));
  }
  qofRecordBytes& bytes(int n, int first, int step = 1) {
    for (int i = 0; i < n; ++i) u8(first + i * step);
    return *this;
  }

private:
  qofRecordBytes& put(int r) {
    EXPECT_EQ(r, 0);
    return *this;
  }
  qoFsMem& m_s;
};

template <class R>
const R& qofRecordAs(const qoDataRecord& r) {
  const R* p = dynamic_cast<const R*>(&r);
  EXPECT_NE(p, nullptr);
  static R none;
  return p ? *p : none;
}

inline std::string qofDecimalText(const qoDecimal& d) {
  return std::string(d.format().text());
}

inline std::string qofMemBytes(const qoFsMem& m) {
  qoFsMem& s = const_cast<qoFsMem&>(m);
  int kept = s.position();
  s.setPosition(0);
  std::string out;
  if (s.size() > 0) out.assign((const char*)s.data(), s.size());
  s.setPosition(kept);
  return out;
}

// Reads the case's bytes: the whole record is taken, the stream does not
// fail, and the record and its clone pass the check.
inline void qofRunRecordCase(const qofRecordCase& c) {
  SCOPED_TRACE(c.name);
  qoFsMem s;
  c.bytes(s);
  s.setPosition(0);
  std::unique_ptr<qoDataRecord> r(c.make());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->read(s));
  EXPECT_EQ(s.failure(), 0);
  EXPECT_EQ(s.position(), s.size());
  c.check(*r);
  std::unique_ptr<qoDataRecord> copy(r->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(typeid(*copy), typeid(*r));
  c.check(*copy);
}

// Every prefix of the case's bytes is a record cut short: read still
// answers true, and the stream reports the failure.
inline void qofCutRecordCase(const qofRecordCase& c) {
  SCOPED_TRACE(c.name);
  qoFsMem whole;
  c.bytes(whole);
  std::string bytes = qofMemBytes(whole);
  for (size_t n = 0; n < bytes.size(); ++n) {
    qoFsMem s;
    if (n > 0) s.writeRaw(bytes.data(), (int)n);
    s.setPosition(0);
    std::unique_ptr<qoDataRecord> r(c.make());
    EXPECT_TRUE(r->read(s));
    EXPECT_NE(s.failure(), 0) << "cut after " << n << " of " << bytes.size() << " bytes";
  }
}
