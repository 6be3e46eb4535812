#pragma once
// Test helper: sends the trace log to a fresh temporary file and reads the
// messages back without their time stamps.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoTrace.h"

// The bytes of a file as written (a log keeps its CR LF line ends); empty
// when it cannot be opened.
inline std::string traceFileText(const std::string& path) {
  std::string text;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return text;
  int c;
  while ((c = fgetc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

// The lines of a text, without their line ends (LF or CR LF).
inline std::vector<std::string> traceLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// One entry per log line: the message after the quoted time and its blank.
inline std::vector<std::string> traceMessagesOf(const std::string& text) {
  std::vector<std::string> lines = traceLinesOf(text);
  for (std::string& line : lines) {
    // "\"YYYY-MM-DD hh:mm:ss\" " is 22 bytes.
    if (line.size() >= 22 && line[0] == '"' && line[20] == '"' && line[21] == ' ')
      line = line.substr(22);
  }
  return lines;
}

class qoTraceCapture {
 public:
  qoTraceCapture() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    static int serial = 0;
    path = std::string(folder) + "qoTraceCapture_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial) + ".log";
    opened = traceOpen(path.c_str());
  }
  ~qoTraceCapture() { DeleteFileA(path.c_str()); }

  // The file as written, line ends as CR LF (the log is a text file).
  std::string contents() const { return traceFileText(path); }

  // One entry per line: the message after the quoted time and its blank,
  // without the line end.
  std::vector<std::string> messages() const { return traceMessagesOf(contents()); }

  bool opened;
  std::string path;
};
