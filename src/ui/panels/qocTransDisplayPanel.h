#pragma once
// The transposing-display panel ("移調楽器"): two buttons switch the score
// between the written pitch of transposing parts and the sounding pitch;
// the button of the state in force shows pressed.

#include "qocTransPanel.h"

class qocTransDisplayPanel : public qocTransPanel {
public:
  qocTransDisplayPanel();
  ~qocTransDisplayPanel() override;

  // 0 "移調楽器で表示", 1 "実音で表示", one a row; then showState.
  bool createControls() override;
  // 0 written pitch on, 1 off, through the edit manager; then showState
  // and the score view redrawn. False without an edit manager.
  bool onControl(int controlId) override;

  // Button 0 pressed while the score's transposed-display flag is on,
  // button 1 otherwise. True.
  virtual bool showState();
};
