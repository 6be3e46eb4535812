#pragma once
// Test helpers of the MIDI tests: the packed form of a short message, the
// trace lines a block of code writes, and a message-box answerer that
// records each question.

#include <windows.h>

#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoMessageBox.h"

// Status in the low byte, then data 1 and data 2, as winmm packs them.
inline DWORD midiPacked(int status, int data1, int data2) {
  return (DWORD)status | ((DWORD)data1 << 8) | ((DWORD)data2 << 16);
}

// The trace log's lines from here on; a new capture per object.
class midiTraceLines {
public:
  std::vector<std::string> lines() const {
    std::vector<std::string> out = m_capture.messages();
    return out;
  }
  // Whether some line equals text.
  bool has(const std::string& text) const {
    for (const std::string& line : lines())
      if (line == text) return true;
    return false;
  }
  // The index of the first line equal to text; -1 when none.
  int indexOf(const std::string& text) const {
    std::vector<std::string> all = lines();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == text) return (int)i;
    return -1;
  }

private:
  qoTraceCapture m_capture;
};

// Answers message boxes from a script while installed: each question is
// recorded with the time of qoTimeMs's clock, then answer(n) for the n-th
// one (0 first) gives IDYES or IDNO.
class midiBoxScript {
public:
  typedef int (*Answer)(int index);
  explicit midiBoxScript(Answer answer) : m_before(qoMessageBoxInstall(&show)) {
    s_answer = answer;
    s_texts.clear();
    s_styles.clear();
  }
  ~midiBoxScript() { qoMessageBoxInstall(m_before); }
  midiBoxScript(const midiBoxScript&) = delete;
  midiBoxScript& operator=(const midiBoxScript&) = delete;

  static inline std::vector<std::string> s_texts;
  static inline std::vector<unsigned> s_styles;

private:
  static int show(HWND__*, const char* text, const char*, unsigned style) {
    s_texts.push_back(text);
    s_styles.push_back(style);
    return s_answer((int)s_texts.size() - 1);
  }
  static inline Answer s_answer = nullptr;
  qoMessageBoxFn m_before;
};
