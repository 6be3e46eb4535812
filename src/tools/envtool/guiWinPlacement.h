#pragma once
// Position, size and maximised state of a top-level window, captured from
// it and applied back (centred on the desktop when it was never placed, and
// moved back onto the desktop where it lies outside).

#include <cstdint>

class qoWin;

class guiWinPlacement {
public:
  // Nothing captured: position (-1, -1), no size, not maximised.
  guiWinPlacement();
  virtual ~guiWinPlacement();
  // Nothing while the window has no handle or is minimised; position and
  // size only when it is not maximised; the flag from its state. True when
  // anything was taken.
  virtual bool capture(qoWin& window);
  virtual bool apply(qoWin& window);
  // 3 (maximise) when the flag is set, else 1 (normal).
  virtual int showCommand() const;

  int32_t x;
  int32_t y;
  int32_t width;   // 0 until captured
  int32_t height;
  bool maximised;
};
