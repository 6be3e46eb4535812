#pragma once
// Helpers of the tool frame tests: an item that records its deletion, and an
// icon sheet whose cells are told apart by colour.
#include <windows.h>

#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoToolItem.h"

// Appends its label to *deleted when it is deleted, so a test sees how
// often and in which order items (and through them frames) go.
class CountedItem : public qoToolItem {
public:
  CountedItem(std::vector<std::string>* deleted, const std::string& label)
      : deleted(deleted), label(label) {}
  ~CountedItem() override { deleted->push_back(label); }

  std::vector<std::string>* deleted;
  std::string label;
};

// The colour of the 10 x 10 mark in the middle of cell n of sheetWithMarks.
inline COLORREF markColour(int n) {
  return RGB(n * 7 % 256, 90 + n, 200 - n);
}

// A white sheet of 16 x 2 cells of 24 x 24 pixels, cell n holding a mark
// of markColour(n) at (7, 7) .. (16, 16) of the cell; white is the key.
inline void sheetWithMarks(qoBitmap& sheet) {
  sheet.create(16 * 24, 2 * 24);
  sheet.clear(RGB(255, 255, 255));
  for (int n = 0; n < 32; ++n)
    sheet.fillBox(n % 16 * 24 + 7, n / 16 * 24 + 7, 10, 10, markColour(n), 0);
  sheet.setKeyColour(RGB(255, 255, 255));
  GdiFlush();
}

// The messages of a captured log, one a line, without time stamps and line
// ends.
inline std::vector<std::string> logLines(const LogCapture& log) {
  return traceMessagesOf(log.text());
}

// The error and warning lines of a captured log.
inline std::vector<std::string> logErrors(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const std::string& line : logLines(log))
    if (line.rfind("E:", 0) == 0 || line.rfind("W:", 0) == 0) errors.push_back(line);
  return errors;
}
