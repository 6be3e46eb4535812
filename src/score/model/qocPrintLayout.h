#pragma once
// The print layout settings a score keeps. Its values, presets and record
// come with printing; the score only makes, resets and keeps it.

class qocPrintLayout {
public:
  qocPrintLayout();
  qocPrintLayout(const qocPrintLayout&) = delete;
  qocPrintLayout& operator=(const qocPrintLayout&) = delete;
  virtual ~qocPrintLayout();
  // The layout of a new score. True.
  virtual bool reset();
};
