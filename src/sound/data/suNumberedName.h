#pragma once
// The naming rule of the tone's named lists: a name is split into its
// non-digit text and the number its digits make; among the names whose text
// is the prefix, the first free number of the unbroken run from 1 (or the
// given first number) is taken and written "%02d" after the prefix. Numbers are compared as numbers, so
// "Tr100" does not sort before "Tr11" and a taken name is never handed out.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "qoStr.h"
#include "qoTrace.h"

class suNumberedName {
public:
  explicit suNumberedName(const char* prefix, int64_t first = 1)
      : m_prefix(prefix ? prefix : ""), m_first(first) {}

  // Offers one existing name.
  void add(const qoStr& name) {
    const char* text = name.text();
    const int n = name.length();
    std::string rest;
    int64_t k = 0;
    try {
      for (int i = 0; text && i < n; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
          if (k < 1000000000) k = k * 10 + (text[i] - '0');
        } else {
          rest.push_back(text[i]);
        }
      }
      if (rest == m_prefix) m_numbers.push_back(k);
    } catch (const std::bad_alloc&) {
      traceLog("E:%s:%d\n", "suNumberedName", __LINE__);
    }
  }

  qoStr next() {
    std::sort(m_numbers.begin(), m_numbers.end());
    int64_t n = m_first;
    for (int64_t k : m_numbers) {
      if (k > n) break;
      if (k == n) ++n;
    }
    return strFormat("%s%02d", m_prefix.c_str(), static_cast<int>(n));
  }

private:
  std::string m_prefix;
  int64_t m_first;
  std::vector<int64_t> m_numbers;
};
