#pragma once
// The octave panel ("オクターブ移動"): the whole score one octave up or
// down.

#include "qocTransPanel.h"

class qocTransOctavePanel : public qocTransPanel {
public:
  qocTransOctavePanel();
  ~qocTransOctavePanel() override;

  // 0 "上に移動", 1 "下に移動".
  bool createControls() override;
  // 0 shiftOctave(+1), 1 shiftOctave(-1).
  bool onControl(int controlId) override;

  // 12 semitones in the direction (+1 up, -1 down) through the edit
  // manager, then the layout, redraw and follow-up update. False without
  // an edit manager.
  virtual bool shiftOctave(int direction);
};
