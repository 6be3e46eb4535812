/*
 * Binds one suBasicWaveGen frame to a panel of drop lists, sliders, value fields and a check, with
 * a graph above and a waveform preview beside the rows. setFrame keeps only a frame of that kind,
 * and wave() casts the base's frame back for the methods that read or write it. A list choice
 * travels from onMouseDown through onCommand to onChoice, which stores the kind, while sliders,
 * value fields and the check have their own store methods. applyChange marks the frame dirty
 * before sending the notice, then refreshes the preview and the enabled state. showValues copies
 * the frame back into the controls.
 */
#include "suGuiwToneFrameWave.h"

#include <cmath>

#include "qoColorSet.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suBasicWaveGen.h"
#include "suGuiwToneLayers.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suValueNames.h"

namespace {
const char* const kWavePanelTag = "suGuiwToneFrameWave";

// The name a kind list shows for a value ("OFF" for overlap kind 0).
qoStr waveKindName(int value) { return suValueNames().waveformName(value); }

qoStr overlapKindName(int value) {
  return value == 0 ? qoStr("OFF") : suValueNames().scaleKindName(value);
}
}  // namespace

suGuiwToneFrameWave::suGuiwToneFrameWave() {
  graph.setId(kGraphId);
  setAxisGraph(&graph);
  waveKindLabel.setText("波形の種類");
  distortionLabel.setText("歪み率");
  overlapLabel.setText("重ね合わせ");
  valueLabel.setText("値");
  countLabel.setText("重ね合わせ数");
  phaseLabel.setText("ﾗﾝﾀﾞﾑ位相");
  feedbackLabel.setText("ﾌｨｰﾄﾞﾊﾞｯｸ");
  tremolo2Label.setText("Tr2");
  vibrato2Label.setText("Vib2");
  gainLabel.setText("ｹﾞｲﾝ");
  tremoloLabel.setText("Tr");
  vibratoLabel.setText("Vib");
  addChild(&preview);
  for (qoCtrl* label :
       {(qoCtrl*)&waveKindLabel, (qoCtrl*)&distortionLabel, (qoCtrl*)&overlapLabel,
        (qoCtrl*)&valueLabel, (qoCtrl*)&countLabel, (qoCtrl*)&phaseLabel,
        (qoCtrl*)&feedbackLabel, (qoCtrl*)&tremolo2Label, (qoCtrl*)&vibrato2Label,
        (qoCtrl*)&gainLabel, (qoCtrl*)&tremoloLabel, (qoCtrl*)&vibratoLabel})
    addChild(label);
  // The wave kinds offered are 1..5 (the table's sixth name is not a
  // waveform of this frame); the overlap kinds 0..3.
  waveKindField.setId(kWaveKindList);
  for (int kind = 1; kind <= 5; ++kind)
    waveKindList.choices.add(waveKindName(kind), strFormat("%d", kind), 0);
  overlapField.setId(kOverlapList);
  for (int kind = 0; kind <= 3; ++kind)
    overlapList.choices.add(overlapKindName(kind), strFormat("%d", kind), 0);
  addChild(&waveKindField);
  addChild(&overlapField);
  // Called inside a constructor, this runs this class's setOwner, so the two kind lists get the
  // look of an owner that is already set; a null owner is passed over there.
  setOwner(owner);
  // The flag is false for the two tremolo lists and true for the two vibrato lists. The ids matter
  // later: tremoloSlot and vibratoSlot pick the frame's first or second reference by them.
  addModChoice(kTremoloList, false, &tremoloField, &tremoloList);
  addModChoice(kVibratoList, true, &vibratoField, &vibratoList);
  addModChoice(kTremolo2List, false, &tremolo2Field, &tremolo2List);
  addModChoice(kVibrato2List, true, &vibrato2Field, &vibrato2List);
  distortionSlider.setRange(-100, 100);
  distortionSlider.setValue(0);
  distortionSlider.setId(kDistortionSlider);
  feedbackSlider.setRange(0, 100);
  feedbackSlider.setValue(50);
  feedbackSlider.setId(kFeedbackSlider);
  gainSlider.setRange(-100, 100);
  gainSlider.setValue(0);
  gainSlider.setId(kGainSlider);
  addSlider(&distortionSlider);
  addSlider(&feedbackSlider);
  addSlider(&gainSlider);
  addValueField(kValueEdit, &valueField);
  addValueField(kCountEdit, &countField);
  phaseCheck.setId(kPhaseCheck);
  addCheck(&phaseCheck);
  updateEnabled();
}

suGuiwToneFrameWave::~suGuiwToneFrameWave() {}

// Null without a frame, so one test of the result is enough before the fields are touched.
suBasicWaveGen* suGuiwToneFrameWave::wave() const {
  return dynamic_cast<suBasicWaveGen*>(frame);
}

bool suGuiwToneFrameWave::setOwner(qoColorSet* colours) {
  suGuiwToneFramePanel::setOwner(colours);
  if (colours) {
    colours->applyMarkImage(&waveKindList);
    colours->applyMarkImage(&overlapList);
  }
  return true;
}

bool suGuiwToneFrameWave::onLayout() {
  const int r = rowHeight();
  const int g = gap();
  // Five rows with their gaps are kept below the graph. With a height of 300, rows of 20 and gaps
  // of 4, the graph gets 180, the preview starts at 184 and its side is 116, which ends exactly at
  // 300.
  int graphHeight = rect.height - 5 * (r + g);
  // A panel lower than its five rows gets a graph of height 0; the rows keep their size and run
  // past the bottom edge.
  if (graphHeight < 0) graphHeight = 0;
  graph.setBounds(rect.x, rect.y, rect.width, graphHeight);
  const int side = 5 * r + 4 * g;
  const int top = rect.y + graphHeight + g;
  preview.setBounds(rect.x, top, side, side);
  // The controls stand right of the square preview, two gaps away. They fill four rows, so the
  // fifth row of the preview's height has nothing beside it.
  const int left = rect.x + side + 2 * g;
  int y = top;
  int x = placeLabelled(left, y, &waveKindLabel, 75, &waveKindField, 100);
  placeLabelled(x, y, &distortionLabel, 50, &distortionSlider, 120);
  y += r + g;
  x = placeLabelled(left, y, &overlapLabel, 75, &overlapField, 100);
  x = placeLabelled(x, y, &valueLabel, 20, &valueField, 60);
  x = placeLabelled(x, y, &countLabel, 85, &countField, 40);
  placeLabelled(x, y, &phaseLabel, 65, &phaseCheck, 24);
  y += r + g;
  x = placeLabelled(left, y, &feedbackLabel, 75, &feedbackSlider, 120);
  x = placeLabelled(x, y, &tremolo2Label, 25, &tremolo2Field, 70);
  placeLabelled(x, y, &vibrato2Label, 30, &vibrato2Field, 70);
  y += r + g;
  x = placeLabelled(left, y, &gainLabel, 75, &gainSlider, 120);
  x = placeLabelled(x, y, &tremoloLabel, 25, &tremoloField, 70);
  placeLabelled(x, y, &vibratoLabel, 30, &vibratoField, 70);
  return true;
}

// Without a bound frame no list opens, and onMouseDown then returns 0 for the press.
bool suGuiwToneFrameWave::pressKindList(qoCtrlEvent* event, qoWinDropList& list, qoCtrl& field,
                                        int value) {
  if (!frame) return false;
  return openDropListForElement(event->window, &list, &field, value);
}

int suGuiwToneFrameWave::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (preview.hitTest(x, y)) return preview.onMouseDown(event);
  suBasicWaveGen* w = wave();
  if (waveKindField.hitTest(x, y))
    return pressKindList(event, waveKindList, waveKindField, w ? w->waveform : 0) ? 1 : 0;
  if (overlapField.hitTest(x, y))
    return pressKindList(event, overlapList, overlapField, w ? w->series.kind : 0) ? 1 : 0;
  return suGuiwToneFramePanel::onMouseDown(event);
}

bool suGuiwToneFrameWave::onCommand(int source, unsigned command, int code) {
  const int id = (int)(command & 0xFFFF);
  if ((int)(command >> 16) == qoDropListChosen && (id == kWaveKindList || id == kOverlapList)) {
    const qoWinDropList& list = id == kWaveKindList ? waveKindList : overlapList;
    // The list reports its row; the entry's value is the kind.
    const qoStr value = list.choices.valueAt(code);
    // An entry without a value is traced and changes nothing, yet the command counts as handled
    // and does not go on to the base.
    if (value.length() == 0) {
      traceLog("E:%s:%d\n", kWavePanelTag, __LINE__);
      return true;
    }
    // The row would not do as the kind: the wave kinds start at 1, so row 2 of that list carries
    // "3". In the overlap list, which starts at 0, the two agree.
    return onChoice(id, value.toInt());
  }
  return suGuiwToneFramePanel::onCommand(source, command, code);
}

bool suGuiwToneFrameWave::show(int value, suWaveGen* shown, suTremoloList* tremoloList,
                               suVibratoList* vibratoList) {
  suGuiwToneFramePanel::show(value, shown, tremoloList, vibratoList);
  preview.rebuildPreview();
  return true;
}

bool suGuiwToneFrameWave::setFrame(suWaveGen* shown) {
  // A frame of another kind has none of the fields this panel writes.
  suBasicWaveGen* w = dynamic_cast<suBasicWaveGen*>(shown);
  suGuiwToneFramePanel::setFrame(w);
  // The table is rebuilt before the preview is given the frame. For no frame, or one of another
  // kind, the preview is given null and so does not keep the previous one.
  if (w) w->buildTable();
  preview.setWave(w);
  return true;
}

bool suGuiwToneFrameWave::showValues() {
  const suBasicWaveGen* w = wave();
  waveKindField.setText(w ? waveKindName(w->waveform) : qoStr(""));
  overlapField.setText(w ? overlapKindName(w->series.kind) : qoStr(""));
  distortionSlider.setValue(w ? w->shape : 0);
  feedbackSlider.setValue(w ? w->series.percent : 0);
  gainSlider.setValue(w ? w->gain : 0);
  // Four decimals are shown, but the frame keeps the full number: 1.23456 reads as 1.2346.
  valueField.setText(w ? strFormat("%.04lf", w->series.base) : qoStr(""));
  countField.setText(w ? strFormat("%d", w->series.count) : qoStr(""));
  phaseCheck.setValue(w ? w->series.enabled : 0);
  showModChoices();
  preview.rebuildPreview();
  // Comes last because the kinds just shown decide which controls can be used.
  return updateEnabled();
}

// The distortion test is a range check, so it relies on the rectangle, sawtooth and triangle
// constants being consecutive. Overlap kind 0 disables the value, count, phase, feedback and
// second tremolo and vibrato controls together with their labels; the gain and the first tremolo
// and vibrato are left alone.
bool suGuiwToneFrameWave::updateEnabled() {
  const suBasicWaveGen* w = wave();
  // Only the rectangle, sawtooth and triangle tables use the distortion.
  const bool distortion = w && w->waveform >= suBasicWaveGen::kSquare &&
                          w->waveform <= suBasicWaveGen::kTriangle;
  const bool overlap = w && w->series.kind != 0;
  distortionLabel.setDisabled(!distortion);
  distortionSlider.setDisabled(!distortion);
  for (qoCtrl* c : {(qoCtrl*)&valueLabel, (qoCtrl*)&valueField, (qoCtrl*)&countLabel,
                    (qoCtrl*)&countField, (qoCtrl*)&phaseLabel, (qoCtrl*)&phaseCheck,
                    (qoCtrl*)&feedbackLabel, (qoCtrl*)&feedbackSlider, (qoCtrl*)&tremolo2Label,
                    (qoCtrl*)&tremolo2Field, (qoCtrl*)&vibrato2Label, (qoCtrl*)&vibrato2Field})
    c->setDisabled(!overlap);
  return true;
}

// The dirty mark is set before the notice goes out, so whoever reacts to it finds the frame
// already marked. The fields' texts are not rewritten here.
bool suGuiwToneFrameWave::applyChange() {
  if (!frame) return false;
  frame->setDirty(1);
  notifyToneChanged();
  preview.rebuildPreview();
  return updateEnabled();
}

// The notice goes to the layer panel or to the base, never to both.
bool suGuiwToneFrameWave::notifyToneChanged() {
  if (layerPanel) return layerPanel->toneChanged();
  return suGuiwToneFramePanel::notifyToneChanged();
}

bool suGuiwToneFrameWave::onChoice(int id, int value) {
  if (id != kWaveKindList && id != kOverlapList) return suGuiwToneFramePanel::onChoice(id, value);
  suBasicWaveGen* w = wave();
  if (!w) return true;
  if (id == kWaveKindList) {
    // A kind outside the range is refused before it is stored, as buildTable works on the stored
    // kind next. The call still returns true, since the id belongs to this panel.
    if (value < suBasicWaveGen::kSine || value > suBasicWaveGen::kPulse) {
      traceLog("E:%s:%d\n", kWavePanelTag, __LINE__);
      return true;
    }
    w->waveform = value;
    w->buildTable();
  } else {
    if (value < 0 || value > 3) {
      traceLog("E:%s:%d\n", kWavePanelTag, __LINE__);
      return true;
    }
    w->series.kind = value;
  }
  applyChange();
  // applyChange leaves the list fields' texts as they were; this puts the new kind's name into
  // them.
  showValues();
  return true;
}

// Stores the value without sending the change notice, which sliderReleased does. The distortion
// also rebuilds the table with each stored value.
bool suGuiwToneFrameWave::storeSliderValue(int id, int value) {
  suBasicWaveGen* w = wave();
  if (!w) return false;
  switch (id) {
    case kDistortionSlider:
      w->setShape(value);
      return w->buildTable();
    case kFeedbackSlider:
      return w->series.setPercent(value);
    case kGainSlider:
      w->setGain(value);
      return updateEnabled();
    default:
      return false;
  }
}

bool suGuiwToneFrameWave::sliderReleased(int id) {
  if (!wave()) return false;
  switch (id) {
    case kDistortionSlider:
    case kFeedbackSlider:
      return applyChange();
    // The gain only sends the notice: unlike the other two sliders it neither marks the frame
    // dirty nor rebuilds the preview.
    case kGainSlider:
      return notifyToneChanged();
    default:
      return false;
  }
}

bool suGuiwToneFrameWave::storeValue(int id, double value) {
  suBasicWaveGen* w = wave();
  if (!w) return false;
  switch (id) {
    case kValueEdit:
      w->series.base = value;
      return true;
    case kCountEdit: {
      // The integer part, held inside int before the setter keeps it to
      // 1..64 (a cast of a number past int's range is undefined).
      double n = std::trunc(value);
      if (n < -1000.0) n = -1000.0;
      if (n > 1000.0) n = 1000.0;
      // For example, 12.9 is stored as 12, while 5000 is first held to 1000 and then kept to 64 by
      // the setter.
      return w->series.setCount((int)n);
    }
    default:
      return false;
  }
}

bool suGuiwToneFrameWave::toggleCheck(int id) {
  suBasicWaveGen* w = wave();
  if (!w || id != kPhaseCheck) return false;
  w->series.enabled = w->series.enabled ? 0 : 1;
  return true;
}

// Returns the address of the frame's own pointer, so the caller can replace the reference as well
// as read it. An id other than kTremolo2List gets the first slot, and the address is good only as
// long as the frame exists.
suToneTremolo** suGuiwToneFrameWave::tremoloSlot(int id) {
  suBasicWaveGen* w = wave();
  if (!w) return nullptr;
  return id == kTremolo2List ? &w->ampModRef2 : &w->ampModRef;
}

// The vibrato counterpart of tremoloSlot, with the same null result and the same fallback to the
// first slot.
suToneVibrato** suGuiwToneFrameWave::vibratoSlot(int id) {
  suBasicWaveGen* w = wave();
  if (!w) return nullptr;
  return id == kVibrato2List ? &w->pitchModRef2 : &w->pitchModRef;
}
