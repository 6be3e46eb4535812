/*
 * Manages one heap array of doubles whose length is exactly its count. resize allocates, release
 * frees, and copyFrom builds on both; an empty block has a null pointer and count 0.
 */
#include "qoBlock8.h"

#include <cstring>
#include <new>

#include "qoRandom.h"
#include "qoTrace.h"

qoBlock8::qoBlock8() : m_data(nullptr), m_count(0) { clear(); }

qoBlock8::~qoBlock8() { release(); }

bool qoBlock8::clear() {
  m_data = nullptr;
  m_count = 0;
  return true;
}

bool qoBlock8::set(int index, double value) {
  if (index < 0 || index >= m_count) return false;
  m_data[index] = value;
  return true;
}

bool qoBlock8::copyFrom(const qoBlock8& other) {
  // Without this test, release would free the very data about to be copied.
  if (&other == this) return true;
  release();
  if (!resize(other.m_count)) return false;
  if (m_count > 0) std::memcpy(m_data, other.m_data, static_cast<size_t>(m_count) * sizeof(double));
  return true;
}

bool qoBlock8::resize(int n) {
  if (n < 0) {
    traceLog("E:%s:%d\n", "qoBlock8", __LINE__);
    return false;
  }
  if (n == m_count) return true;
  // The old values are freed before the allocation, so a changed count never carries them over.
  release();
  if (n == 0) return true;
  m_data = new (std::nothrow) double[static_cast<size_t>(n)];
  if (!m_data) {
    traceLog("E:%s:%d\n", "qoBlock8", __LINE__);
    return false;
  }
  // Set only after the allocation succeeded, so a failure leaves count 0 beside the null pointer.
  m_count = n;
  return true;
}

bool qoBlock8::release() {
  delete[] m_data;
  m_data = nullptr;
  m_count = 0;
  return true;
}

bool qoBlock8::fillRandom(int range) {
  if (range <= 0) {
    traceLog("E:%s:%d\n", "qoBlock8", __LINE__);
    return false;
  }
  // Halved as a double, so an odd range still keeps every value below 1.
  const double half = range / 2.0;
  qoRandom& random = qoRandom::shared();
  // For range 5, half is 2.5 and the remainders 0 to 4 give -1.0 to 0.6.
  for (int i = 0; i < m_count; ++i) m_data[i] = (random.next() % range) / half - 1.0;
  return true;
}

double qoBlock8::get(int index) const {
  if (index < 0 || index >= m_count) return 0.0;
  return m_data[index];
}
