#include "suGuiwToneFramePcm.h"

#include <cmath>

#include "qoColorSet.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suGuiwToneLayers.h"
#include "suPcmGen.h"
#include "suSampleVoice.h"
#include "suWaveData.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "waveNameTarget.h"
#include "waveRenderReq.h"

namespace {
const char* const kPcmPanelTag = "suGuiwToneFramePcm";

bool pcmPanelFail(int line) {
  traceLog("E:%s:%d\n", kPcmPanelTag, line);
  return false;
}

// Where the wave hands its prepared range or loop: a voice of the
// workstation's set, made and set up but not yet played, so the panel's
// holder plays it and owns the stop.
class HeldPreviewTarget : public suWaveData::PlayTarget {
public:
  explicit HeldPreviewTarget(suWs* station) : ws(station) {}
  bool setupPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t, int32_t typeCode,
                     const waveRenderReq& request) override {
    voice = ws ? ws->voices.createVoice(typeCode) : nullptr;
    if (!voice) return false;
    return voice->setupFromRequest(window, tag, tag2, ws->outFormat.rate, request);
  }
  suWs* ws;
  suSampleVoice* voice = nullptr;
};
}  // namespace

suGuiwToneFramePcm::suGuiwToneFramePcm()
    : layer(nullptr), waves(nullptr), m_pressWindow(nullptr) {
  graph.setId(kGraphId);
  setAxisGraph(&graph);
  waveLabel.setText("波形");
  markerLabel.setText("ﾏｰｶ");
  transposeLabel.setText("移調");
  tuningLabel.setText("ﾁｭｰﾆﾝｸﾞ");
  normLabel.setText("Norm");
  gainLabel.setText("ｹﾞｲﾝ");
  for (qoCtrl* label : {(qoCtrl*)&waveLabel, (qoCtrl*)&markerLabel, (qoCtrl*)&transposeLabel,
                        (qoCtrl*)&tuningLabel, (qoCtrl*)&normLabel, (qoCtrl*)&gainLabel})
    addChild(label);
  waveField.setId(kWaveList);
  markerField.setId(kMarkerList);
  addChild(&waveField);
  addChild(&markerField);
  playButton.setText("再生");
  playButton.setId(kPlayButton);
  playButton.setNotifyPress(true);
  addChild(&playButton);
  addValueField(kTransposeEdit, &transposeField);
  tuningSlider.setRange(-100, 100);
  tuningSlider.setValue(0);
  tuningSlider.setId(kTuningSlider);
  gainSlider.setRange(-100, 100);
  gainSlider.setValue(0);
  gainSlider.setId(kGainSlider);
  addSlider(&tuningSlider);
  addSlider(&gainSlider);
  normCheck.setId(kNormCheck);
  addCheck(&normCheck);
  setOwner(owner);
  showValues();
}

suGuiwToneFramePcm::~suGuiwToneFramePcm() { stopListening(); }

suPcmGen* suGuiwToneFramePcm::pcm() const { return dynamic_cast<suPcmGen*>(frame); }

bool suGuiwToneFramePcm::setOwner(qoColorSet* colours) {
  suGuiwToneFramePanel::setOwner(colours);
  if (colours) {
    colours->applyMarkImage(&waveList);
    colours->applyMarkImage(&markerList);
  }
  return true;
}

bool suGuiwToneFramePcm::show(int value, suTone* shownLayer, suWaveGen* shown,
                              suWaveList* waveList) {
  layer = shownLayer;
  waves = waveList;
  return suGuiwToneFramePanel::show(value, shown, nullptr, nullptr);
}

bool suGuiwToneFramePcm::onLayout() {
  const int r = rowHeight();
  const int g = gap();
  int graphHeight = rect.height - (r + g);
  if (graphHeight < 0) graphHeight = 0;
  graph.setBounds(rect.x, rect.y, rect.width, graphHeight);
  const int y = rect.y + graphHeight + g;
  int x = placeLabelled(rect.x, y, &waveLabel, 35, &waveField, 120);
  x = placeLabelled(x, y, &markerLabel, 30, &markerField, 90);
  x = placeLabelled(x + g, y, nullptr, 0, &playButton, 50);
  x = placeLabelled(x, y, &transposeLabel, 35, &transposeField, 40);
  x = placeLabelled(x, y, &tuningLabel, 60, &tuningSlider, 120);
  x = placeLabelled(x, y, &normLabel, 35, &normCheck, 24);
  placeLabelled(x, y, &gainLabel, 35, &gainSlider, 120);
  return true;
}

// ---- the preview

bool suGuiwToneFramePcm::startListening(qoWin* window) {
  stopListening();
  suPcmGen* p = pcm();
  if (!p || !workstation) return false;
  suWaveItem* wave = p->referenceWave();
  if (!wave) return false;
  // The marker as the wave knows it: a region the wave does not hold reads
  // as marker 0, the whole wave.
  waveSample* mark = wave->data.markAt(p->regionKey());
  const double playing = p->effectiveFrequency();
  const double own = wave->markPitch(mark, playing);
  // The ratio divides by the wave's own frequency.
  if (!(own > 0.0) || !std::isfinite(own) || !(playing > 0.0) || !std::isfinite(playing))
    return pcmPanelFail(__LINE__);
  waveRenderReq request;
  request.sample = mark;
  request.pitchRatio = playing / own;
  request.gain = workstation->previewGain();
  HeldPreviewTarget target(workstation);
  if (!wave->data.prepareLoopPlaybackEx(window, 3, reinterpret_cast<intptr_t>(wave),
                                        kPreviewEnded, &target, request)) {
    delete target.voice;
    return pcmPanelFail(__LINE__);
  }
  // The set owns the voice from here, also when it refuses it.
  return held.press(workstation, target.voice, window, kPreviewEnded);
}

bool suGuiwToneFramePcm::stopListening() { return held.release(); }

// ---- input

int suGuiwToneFramePcm::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (axisGraph && axisGraph->hitTest(x, y)) return suGuiwToneFramePanel::onMouseDown(event);
  if (playButton.hitTest(x, y)) {
    m_pressWindow = event->window;
    return startPressDrag(event, &playButton) ? 1 : 0;
  }
  suPcmGen* p = pcm();
  if (waveField.hitTest(x, y)) {
    if (!p) return 0;
    qoChoiceList& entries = waveList.choices;
    if (waves) {
      waves->fillChoices(entries, "OFF");
    } else {
      entries.clear();
      entries.add("OFF", "0", 0);
    }
    const int position = waves && p->referenceWave() ? waves->indexOf(p->referenceWave()) : -1;
    return openDropListForElement(event->window, &waveList, &waveField, position + 1) ? 1 : 0;
  }
  if (markerField.hitTest(x, y)) {
    suWaveItem* wave = p ? p->referenceWave() : nullptr;
    if (!wave) return 0;
    waveChoiceNameTarget names(markerList.choices);
    if (!wave->data.marks.listNamesWhole(names)) return !pcmPanelFail(__LINE__);
    return openDropListForElement(event->window, &markerList, &markerField, p->regionKey()) ? 1
                                                                                          : 0;
  }
  return suGuiwToneFramePanel::onMouseDown(event);
}

int suGuiwToneFramePcm::onMouseUp(qoCtrlEvent* event) {
  const bool wasPressed = playButton.pressed;
  const int taken = suGuiwToneFramePanel::onMouseUp(event);
  // The button reports its release only over itself; the voice must not
  // sound on after a release elsewhere.
  if (wasPressed && !playButton.pressed) stopListening();
  return taken;
}

bool suGuiwToneFramePcm::releasePresses() {
  const bool done = suGuiwToneFramePanel::releasePresses();
  playButton.pressed = false;
  stopListening();
  return done;
}

bool suGuiwToneFramePcm::onCommand(int source, unsigned command, int code) {
  const int id = (int)(command & 0xFFFF);
  if ((int)(command >> 16) == qoDropListChosen && (id == kWaveList || id == kMarkerList)) {
    const qoWinDropList& list = id == kWaveList ? waveList : markerList;
    // The list reports its row; the entry's value is what it stands for.
    const qoStr value = list.choices.valueAt(code);
    if (value.length() == 0) return !pcmPanelFail(__LINE__);
    return onChoice(id, value.toInt());
  }
  return suGuiwToneFramePanel::onCommand(source, command, code);
}

bool suGuiwToneFramePcm::onNotify(int id, int code) {
  if (id == kPlayButton) {
    qoWin* window = m_pressWindow;
    m_pressWindow = nullptr;
    if (code == 10) startListening(window);
    if (code == 12) stopListening();
    return true;
  }
  return suGuiwToneFramePanel::onNotify(id, code);
}

bool suGuiwToneFramePcm::onChoice(int id, int value) {
  if (id != kWaveList && id != kMarkerList) return false;
  suPcmGen* p = pcm();
  if (!p) return true;
  if (id == kWaveList) {
    suWaveItem* wave = nullptr;
    if (value != 0) {
      wave = waves ? waves->at(value - 1) : nullptr;
      // A list that changed under the open drop list: store nothing.
      if (!wave) return !pcmPanelFail(__LINE__);
    }
    // The preview may be reading the wave left.
    stopListening();
    p->setReferenceWave(wave);
  } else {
    if (!p->referenceWave()) return true;
    p->setRegionByKey(value);
  }
  p->setDirty(1);
  return applyChange();
}

bool suGuiwToneFramePcm::storeSliderValue(int id, int value) {
  suPcmGen* p = pcm();
  if (!p) return false;
  if (id == kTuningSlider) return p->setFineTune(value);
  if (id == kGainSlider) return p->setGain(value);
  return false;
}

bool suGuiwToneFramePcm::sliderReleased(int id) {
  suPcmGen* p = pcm();
  if (!p) return false;
  if (id == kTuningSlider) p->setDirty(1);
  if (id != kTuningSlider && id != kGainSlider) return false;
  return applyChange();
}

bool suGuiwToneFramePcm::storeValue(int id, double value) {
  suPcmGen* p = pcm();
  if (!p || id != kTransposeEdit) return false;
  // The integer part, held inside int before the setter keeps it to
  // -60..60 (a cast of a number past int's range is undefined).
  double n = std::trunc(value);
  if (n < -1000.0) n = -1000.0;
  if (n > 1000.0) n = 1000.0;
  p->setTranspose((int)n);
  // A new transposition starts untuned.
  p->setFineTune(0);
  return p->setDirty(1);
}

bool suGuiwToneFramePcm::toggleCheck(int id) {
  suPcmGen* p = pcm();
  if (!p || id != kNormCheck) return false;
  p->normalise = p->normalise ? 0 : 1;
  return p->setDirty(1);
}

// ---- binding and showing

bool suGuiwToneFramePcm::setWorkstation(suWs* station) {
  if (station != workstation) stopListening();
  return suGuiwToneFramePanel::setWorkstation(station);
}

bool suGuiwToneFramePcm::setFrame(suWaveGen* shown) {
  // The voice reads the wave of the frame left.
  stopListening();
  // A frame of another kind has none of the fields this panel writes.
  return suGuiwToneFramePanel::setFrame(dynamic_cast<suPcmGen*>(shown));
}

bool suGuiwToneFramePcm::showValues() {
  const suPcmGen* p = pcm();
  transposeField.setText(p ? signedText(p->transpose) : qoStr(""));
  tuningSlider.setValue(p ? p->fineTune : 0);
  gainSlider.setValue(p ? p->gain : 0);
  normCheck.setValue(p ? p->normalise : 0);
  qoStr waveText, markerText;
  if (p) {
    const suWaveItem* wave = p->referenceWave();
    const int position = wave && waves ? waves->indexOf(wave) : -1;
    if (wave && position >= 0) {
      waveText = wave->label(position);
      p->regionName(markerText);
    } else if (wave) {
      // A wave the list does not hold (the list not given): its name.
      waveText = wave->name;
      p->regionName(markerText);
    } else {
      waveText = "OFF";
    }
  }
  waveField.setText(waveText);
  markerField.setText(markerText);
  return suGuiwToneFramePanel::showValues();
}

bool suGuiwToneFramePcm::updateEnabled() {
  const suPcmGen* p = pcm();
  const bool marker = p && p->referenceWave();
  markerLabel.setDisabled(!marker);
  markerField.setDisabled(!marker);
  return true;
}

bool suGuiwToneFramePcm::applyChange() {
  if (!frame) return false;
  notifyToneChanged();
  return showValues();
}

bool suGuiwToneFramePcm::notifyToneChanged() {
  // The curves page marks the sound stale and tells the layer pane, as it
  // does for the other pages' edits.
  if (layerPanel) return layerPanel->curves.toneChanged();
  return suGuiwToneFramePanel::notifyToneChanged();
}

bool suGuiwToneFramePcm::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  // The frame's text is the message of what its loop lacks.
  qoStr text;
  if (const suPcmGen* p = pcm()) p->loopShortfallMessage(text);
  graph.area.caption = text;
  return suGuiwToneFramePanel::drawAt(draw, x, y, w, h);
}
