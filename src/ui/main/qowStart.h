#pragma once
// The start-up window: a borderless popup that the start-up thread shows
// while the program builds its services and the main window. It shows the
// logo ("logo-qomva.bmp") on white, the version text at the bottom right
// with the mark ("logo.bmp") above it, and a black frame; 228 pixels wide,
// as high as the logo, centred on the desktop. A missing picture draws as
// nothing (an empty logo makes the window 0 pixels high). Created, served
// and destroyed on the start-up thread only.

#include <atomic>

#include "qoBitmap.h"
#include "qoWin.h"

class qowStart : public qoWin {
public:
  static constexpr int kWidth = 228;

  // Class "qowStart", titled with the product name, icon 101, WS_POPUP.
  qowStart();
  ~qowStart() override;
  // Loads both pictures from the image folder, sizes and centres itself.
  bool onCreate() override;
  bool onDestroy() override;
  bool onDraw(qoDrawView& view) override;

  // The start-up thread's body: creates the window shown without taking
  // the focus (SW_SHOWNA); while closeFlag is false handles one pending
  // message and sleeps 500 ms; then destroys it. Answers the thread's exit
  // code, 0.
  static unsigned long runUntil(const std::atomic<bool>& closeFlag, HINSTANCE module);

  qoBitmap logo;
  qoBitmap mark;
};
