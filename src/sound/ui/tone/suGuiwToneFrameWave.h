#pragma once

#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwFrameGraph.h"
#include "suGuiwLabel.h"
#include "suGuiwSlider.h"
#include "suGuiwToneFramePanel.h"
#include "suGuiwWavePreview.h"

class suBasicWaveGen;

// The panel of a basic-waveform frame (kind 3): wave kind, distortion,
// overlap and its settings, the two pairs of tremolo and vibrato choices,
// and a one-cycle preview. Interface thread.
//
// The overlap settings are the generator's series: kind, value (its base),
// count, feedback (its percent) and random phase (its enabled flag). The
// distortion is the generator's shape; the frame rebuilds its one-cycle
// table when the wave kind or the distortion changes, and the preview
// draws that table. The distortion slider sits in row 1 after the wave
// kind; its label and slider are enabled for the rectangle, sawtooth and
// triangle only. The overlap's value, count, random phase, feedback and
// the second Tr/Vib pair are enabled only while an overlap kind is chosen;
// disabled, they keep showing the stored values. Frames of another kind
// are not bound.
class suGuiwToneFrameWave : public suGuiwToneFramePanel {
public:
  static constexpr int kWaveKindList = 1926;
  static constexpr int kOverlapList = 1927;
  static constexpr int kTremoloList = 1928;
  static constexpr int kVibratoList = 1929;
  static constexpr int kTremolo2List = 1930;
  static constexpr int kVibrato2List = 1931;
  static constexpr int kValueEdit = 1932;
  static constexpr int kCountEdit = 1933;
  static constexpr int kGraphId = 1934;
  static constexpr int kDistortionSlider = 1935;
  static constexpr int kFeedbackSlider = 1936;
  static constexpr int kPhaseCheck = 1937;
  static constexpr int kGainSlider = 1938;

  // Labels, fields, sliders (feedback at 50 until a frame is shown), the
  // check, the four Tr/Vib choices, the graph and the preview; the two kind
  // lists filled (wave kinds 1..5, overlap kinds 0..3); nothing bound.
  suGuiwToneFrameWave();
  ~suGuiwToneFrameWave() override;

  // The base's, and the two kind lists take the colour set's look.
  bool setOwner(qoColorSet* owner) override;
  // The graph over the space of five rows; the square preview at the left
  // under it and the four rows right of the preview.
  bool onLayout() override;
  // The preview (its answer ends the search), the two kind lists, then the
  // base's order for the graph and the other controls.
  int onMouseDown(qoCtrlEvent* event) override;
  // The two kind lists' choices, else the base's.
  bool onCommand(int source, unsigned command, int code) override;
  // The base's show, then the preview drawn again.
  bool show(int ownerValue, suWaveGen* frame, suTremoloList* tremolos,
            suVibratoList* vibratos) override;
  // A basic-waveform frame, or none for any other kind; a frame rebuilds
  // its table, and the preview takes it.
  bool setFrame(suWaveGen* frame) override;
  // Without a frame: empty texts, the sliders at 0, the check off; else the
  // frame's values. Then the preview drawn again and updateEnabled.
  bool showValues() override;
  bool updateEnabled() override;
  // The frame marked changed, the tone changed, the preview drawn again,
  // updateEnabled.
  bool applyChange() override;
  // Through the layer panel's toneChanged when there is one.
  bool notifyToneChanged() override;
  // 1926 wave kind (the table rebuilt), 1927 overlap kind, else the base's
  // Tr/Vib choices.
  bool onChoice(int id, int value) override;
  // Distortion (the table rebuilt), feedback, gain.
  bool storeSliderValue(int id, int value) override;
  // Distortion and feedback apply; the end of a gain drag only tells the
  // tone.
  bool sliderReleased(int id) override;
  // 1932 the overlap value, 1933 the count (kept to 1..64).
  bool storeValue(int id, double value) override;
  bool toggleCheck(int id) override;
  // Tr 1928 and Tr2 1930; Vib 1929 and Vib2 1931.
  suToneTremolo** tremoloSlot(int id) override;
  suToneVibrato** vibratoSlot(int id) override;

  // The bound frame as a basic waveform; null without one.
  suBasicWaveGen* wave() const;

  suGuiwFrameGraph graph;
  suGuiwWavePreview preview;
  suGuiwLabel waveKindLabel;
  qoCtrlType7 waveKindField;
  qoWinDropList waveKindList;
  suGuiwLabel distortionLabel;
  suGuiwSlider distortionSlider;
  suGuiwLabel overlapLabel;
  qoCtrlType7 overlapField;
  qoWinDropList overlapList;
  suGuiwLabel valueLabel;
  qoCtrlType20 valueField;
  suGuiwLabel countLabel;
  qoCtrlType20 countField;
  suGuiwLabel phaseLabel;
  qoCtrlType24 phaseCheck;
  suGuiwLabel feedbackLabel;
  suGuiwSlider feedbackSlider;
  suGuiwLabel tremolo2Label;
  qoCtrlType7 tremolo2Field;
  qoWinDropList tremolo2List;
  suGuiwLabel vibrato2Label;
  qoCtrlType7 vibrato2Field;
  qoWinDropList vibrato2List;
  suGuiwLabel gainLabel;
  suGuiwSlider gainSlider;
  suGuiwLabel tremoloLabel;
  qoCtrlType7 tremoloField;
  qoWinDropList tremoloList;
  suGuiwLabel vibratoLabel;
  qoCtrlType7 vibratoField;
  qoWinDropList vibratoList;

private:
  // Opens a kind list under its field marking the value; nothing without a
  // frame.
  bool pressKindList(qoCtrlEvent* event, qoWinDropList& list, qoCtrl& field, int value);
};
