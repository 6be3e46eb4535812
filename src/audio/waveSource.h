#pragma once

#include <cstdint>

class qoWin;

// A playable source: a play switch, a gain and a window told by WM_COMMAND
// when the source finishes. The base adds nothing when rendered.
class waveSource {
public:
  waveSource();
  virtual ~waveSource();

  // stop; true.
  virtual bool reset();
  virtual bool setGain(double value);
  // Plays with no target and command id 0.
  virtual bool start();
  virtual bool startNotify(qoWin* window, int32_t command);
  virtual bool stop();
  virtual bool resume();
  // Adds this source into left and right; the base adds nothing.
  virtual bool render(double* left, double* right, int frames, double g);
  // Stops and posts WM_COMMAND (wParam = commandId, lParam 0) to the
  // target's window, whether or not it was playing.
  virtual bool finish();

  int32_t tag;  // the caller's; never read here
  unsigned char playing;
  double gain;
  qoWin* target;
  int32_t commandId;
};
