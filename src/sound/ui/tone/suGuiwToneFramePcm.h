#pragma once

#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwFrameGraph.h"
#include "suGuiwHeldVoice.h"
#include "suGuiwLabel.h"
#include "suGuiwSlider.h"
#include "suGuiwToneFramePanel.h"

class qoWin;
class suPcmGen;
class suTone;
class suWaveList;

// The panel of a PCM frame (kind 4): its waveform, marker, transposition,
// tuning, gain and Norm, and a press-and-hold preview of the waveform at
// the frame's pitch. Interface thread.
//
// The frame's "marker" is its region: marker 0 is the whole wave, marker n
// the wave's mark n. The region is kept only while the chosen wave holds
// it, so after another wave is chosen the marker shows "波形全体" and the
// preview plays the whole wave.
//
// "再生" held down plays the wave (from the frame's marker) in the
// workstation's voice set at the ratio of the frame's playing frequency p
// to the wave's own frequency r at the marker, at the preview gain (the
// square of the preview setting). A wave whose own frequency is not above
// 0 starts nothing. The voice stops at the button's release (also one off
// the button), when the panel lets go of the pointer, of the frame or of
// the workstation, and when the panel goes. The owner calls clearFrame (or
// stopListening) before a wave the preview may read is deleted.
class suGuiwToneFramePcm : public suGuiwToneFramePanel {
public:
  static constexpr int kWaveList = 1995;
  static constexpr int kMarkerList = 1996;
  static constexpr int kGraphId = 1997;
  static constexpr int kPlayButton = 1998;
  static constexpr int kPreviewEnded = 1999;
  static constexpr int kTransposeEdit = 2000;
  static constexpr int kTuningSlider = 2001;
  static constexpr int kNormCheck = 2002;
  static constexpr int kGainSlider = 2003;

  // Labels, the two lists, the button (reporting press and release), the
  // transpose field, the two sliders (-100 .. 100 at 0), the check and the
  // graph; nothing bound.
  suGuiwToneFramePcm();
  ~suGuiwToneFramePcm() override;

  using suGuiwToneFramePanel::show;
  // setFrame with the frame, stores the layer and the waveform list, then
  // syncAxis, showValues and layout. True.
  virtual bool show(int ownerValue, suTone* layer, suWaveGen* frame, suWaveList* waves);
  // Ends a running preview. False when none ran.
  virtual bool stopListening();
  // Starts the preview of the frame's wave (a running one is stopped
  // first); the voice reports its end to window with kPreviewEnded. False
  // (nothing plays) without a frame, wave, workstation or frames to play,
  // and for a wave whose own frequency at the marker is not above 0.
  virtual bool startListening(qoWin* window);

  // The base's, and the two lists take the colour set's look.
  bool setOwner(qoColorSet* owner) override;
  // The graph over everything but one row and one gap; the row under it.
  bool onLayout() override;
  // The graph, the button, the two lists, then the base's order.
  int onMouseDown(qoCtrlEvent* event) override;
  // A release that ends a press of the button stops the preview wherever
  // it happens.
  int onMouseUp(qoCtrlEvent* event) override;
  bool releasePresses() override;
  // The two lists' choices, else the base's.
  bool onCommand(int source, unsigned command, int code) override;
  // The frame's text into the graph's caption, then every control.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // A workstation other than the one playing stops the preview first.
  bool setWorkstation(suWs* station) override;
  // A PCM frame, or none for any other kind; the preview stops.
  bool setFrame(suWaveGen* frame) override;
  // Without a frame: empty texts, sliders at 0, Norm off; else the frame's.
  bool showValues() override;
  // The marker's label and list need a frame with a wave.
  bool updateEnabled() override;
  // The change notice, then showValues; the caller marks the frame.
  bool applyChange() override;
  // Through the layer panel's toneChanged when there is one.
  bool notifyToneChanged() override;
  // The press (10) and release (12) of "再生", else the base's.
  bool onNotify(int id, int code) override;
  // 1995 the wave (0 none), 1996 the marker.
  bool onChoice(int id, int value) override;
  bool storeSliderValue(int id, int value) override;
  // The tuning marks the frame changed and applies; the gain applies.
  bool sliderReleased(int id) override;
  // 2000: the integer part as the transpose, the tuning back to 0.
  bool storeValue(int id, double value) override;
  bool toggleCheck(int id) override;

  // The bound frame as a PCM frame; null without one.
  suPcmGen* pcm() const;

  suTone* layer;       // the frame's layer, not owned
  suWaveList* waves;   // the instrument's, not owned
  suGuiwHeldVoice held;

  suGuiwFrameGraph graph;
  suGuiwLabel waveLabel;
  qoCtrlType7 waveField;
  qoWinDropList waveList;
  suGuiwLabel markerLabel;
  qoCtrlType7 markerField;
  qoWinDropList markerList;
  qoCtrlType3 playButton;
  suGuiwLabel transposeLabel;
  qoCtrlType20 transposeField;
  suGuiwLabel tuningLabel;
  suGuiwSlider tuningSlider;
  suGuiwLabel normLabel;
  qoCtrlType24 normCheck;
  suGuiwLabel gainLabel;
  suGuiwSlider gainSlider;

private:
  qoWin* m_pressWindow;  // the window of the last press of "再生"
};
