#pragma once
// A list of at most N values kept in place: the part of a vector the
// render lists of a note use (append, index, iterate, drop the last),
// without ever growing or freeing, so a note that lives in a pool block
// can be made and destroyed on the render thread.

#include <cstddef>

template <class T, int N>
class suFixedList {
public:
  static constexpr int capacity = N;

  suFixedList() : m_items{}, m_size(0) {}

  // False, nothing stored, when the list is full.
  bool push_back(const T& value) {
    if (m_size >= (std::size_t)N) return false;
    m_items[m_size++] = value;
    return true;
  }
  void pop_back() {
    if (m_size > 0) --m_size;
  }
  void clear() { m_size = 0; }
  bool full() const { return m_size >= (std::size_t)N; }

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T& operator[](std::size_t i) { return m_items[i]; }
  const T& operator[](std::size_t i) const { return m_items[i]; }
  T& back() { return m_items[m_size - 1]; }
  T* begin() { return m_items; }
  T* end() { return m_items + m_size; }
  const T* begin() const { return m_items; }
  const T* end() const { return m_items + m_size; }

private:
  T m_items[N];
  std::size_t m_size;
};
