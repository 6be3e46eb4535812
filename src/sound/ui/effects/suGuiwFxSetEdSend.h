#pragma once
// The effect-set editor of a send effect of the workstation: position 1
// (chorus types), 2 (delay) or 3 (reverb) of its send set, stereo, "no
// effect" offered, no keyboard. Interface thread only.

#include "suGuiwFxSetEd.h"

class suGuiwFxSetEdSend : public suGuiwFxSetEd {
public:
  suGuiwFxSetEdSend();
  ~suGuiwFxSetEdSend() override;

  // The type key of a send position: 6, 7, 5 for 1, 2, 3; 0 otherwise.
  static int typeKeyFor(int position);
  // The workstation's send set at position.
  virtual bool openFor(HWND__* target, suWs* ws, const qoStr& title, int position);
  // The position it was opened with.
  int positionInSet() const override;
};
