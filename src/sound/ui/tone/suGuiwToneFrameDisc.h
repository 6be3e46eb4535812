#pragma once

#include "qoCtrlType20.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwFrameGraph.h"
#include "suGuiwLabel.h"
#include "suGuiwSlider.h"
#include "suGuiwToneFramePanel.h"

class suDiscGen;

// The panel of a drum-membrane ("円板", kind 5) frame: the frame graph over
// the membrane's density, tension and diameter typed in, its gain on a
// slider and its tremolo and vibrato choices. The frame builds its peaks
// from the three numbers when it renders; they are stored as typed (an
// empty field stores 0, which leaves the frame without peaks). A gain drag
// stores at once and tells the layer panel only when it ends. Frames of
// another kind are not bound. Interface thread only.
class suGuiwToneFrameDisc : public suGuiwToneFramePanel {
public:
  static constexpr int kTremoloList = 2004;
  static constexpr int kVibratoList = 2005;
  static constexpr int kDensityEdit = 2006;
  static constexpr int kTensionEdit = 2007;
  static constexpr int kDiameterEdit = 2008;
  static constexpr int kGraphId = 2009;
  static constexpr int kGainSlider = 2010;

  // Labels, fields, the slider (-100 .. 100 at 0), the two choices and the
  // graph; nothing bound.
  suGuiwToneFrameDisc();
  ~suGuiwToneFrameDisc() override;

  // The graph over the space of five rows; rows 1 and 2 under it.
  bool onLayout() override;
  // A disc frame, or none for any other kind.
  bool setFrame(suWaveGen* frame) override;
  // Without a frame: the slider at 0, every text empty; else the gain, the
  // three numbers in "%.02lf" and the two choices.
  bool showValues() override;
  // The frame marked changed, the tone changed, updateEnabled.
  bool applyChange() override;
  bool storeSliderValue(int id, int value) override;
  // The end of a gain drag only tells that the tone changed.
  bool sliderReleased(int id) override;
  bool storeValue(int id, double value) override;

  // The bound frame as a disc; null without one.
  suDiscGen* disc() const;

  suGuiwFrameGraph graph;
  suGuiwLabel densityLabel;
  qoCtrlType20 densityField;
  suGuiwLabel tensionLabel;
  qoCtrlType20 tensionField;
  suGuiwLabel diameterLabel;
  qoCtrlType20 diameterField;
  suGuiwLabel gainLabel;
  suGuiwSlider gainSlider;
  suGuiwLabel tremoloLabel;
  qoCtrlType7 tremoloField;
  qoWinDropList tremoloList;
  suGuiwLabel vibratoLabel;
  qoCtrlType7 vibratoField;
  qoWinDropList vibratoList;
};
