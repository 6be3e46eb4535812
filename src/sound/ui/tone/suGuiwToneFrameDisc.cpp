/*
 * Puts a disc frame's numbers on screen and writes edits back into it, on top of
 * suGuiwToneFramePanel. The constructor registers the controls under their ids, and the store
 * methods receive the same ids back. Storing and announcing are separate steps: storeValue and
 * storeSliderValue only write, while applyChange and sliderReleased tell the tone. setFrame lets
 * only disc frames through, so disc() finds the bound frame whenever there is one.
 */
#include "suGuiwToneFrameDisc.h"

#include "qoStr.h"
#include "suDiscGen.h"

suGuiwToneFrameDisc::suGuiwToneFrameDisc() {
  graph.setId(kGraphId);
  setAxisGraph(&graph);
  densityLabel.setText("密度(g/cm3)");
  tensionLabel.setText("張力(Kg)");
  diameterLabel.setText("直径(ｲﾝﾁ)");
  gainLabel.setText("ｹﾞｲﾝ");
  tremoloLabel.setText("Tr");
  vibratoLabel.setText("Vib");
  // The casts give the braced list one element type, without which the loop would not compile.
  for (qoCtrl* label :
       {(qoCtrl*)&densityLabel, (qoCtrl*)&tensionLabel, (qoCtrl*)&diameterLabel,
        (qoCtrl*)&gainLabel, (qoCtrl*)&tremoloLabel, (qoCtrl*)&vibratoLabel})
    addChild(label);
  // The press order: the two choices, the slider, the three fields.
  addModChoice(kTremoloList, false, &tremoloField, &tremoloList);
  // The flag is what tells the vibrato choice from the tremolo choice above.
  addModChoice(kVibratoList, true, &vibratoField, &vibratoList);
  gainSlider.setRange(-100, 100);
  gainSlider.setValue(0);
  gainSlider.setId(kGainSlider);
  addSlider(&gainSlider);
  addValueField(kDensityEdit, &densityField);
  addValueField(kTensionEdit, &tensionField);
  addValueField(kDiameterEdit, &diameterField);
  showValues();
}

suGuiwToneFrameDisc::~suGuiwToneFrameDisc() {}

// Five rows are kept free under the graph although two are placed here. With a height of 300, rows
// of 20 and a gap of 4, the graph gets 300 - 5 * 24 = 180, and the rows start 184 and 208 below
// the top.
bool suGuiwToneFrameDisc::onLayout() {
  const int r = rowHeight();
  const int g = gap();
  int graphHeight = rect.height - 5 * (r + g);
  // A panel lower than its five rows would otherwise give the graph a negative height.
  if (graphHeight < 0) graphHeight = 0;
  graph.setBounds(rect.x, rect.y, rect.width, graphHeight);
  const int row1 = rect.y + graphHeight + g;
  // placeLabelled returns the x for the next pair, so the order of the calls is the order on
  // screen.
  int x = placeLabelled(rect.x, row1, &densityLabel, 80, &densityField, 60);
  x = placeLabelled(x, row1, &tensionLabel, 60, &tensionField, 60);
  placeLabelled(x, row1, &diameterLabel, 60, &diameterField, 60);
  const int row2 = row1 + r + g;
  x = placeLabelled(rect.x, row2, &gainLabel, 75, &gainSlider, 120);
  x = placeLabelled(x, row2, &tremoloLabel, 25, &tremoloField, 70);
  placeLabelled(x, row2, &vibratoLabel, 30, &vibratoField, 70);
  return true;
}

// Null for an unbound frame too, since dynamic_cast of a null pointer gives null.
suDiscGen* suGuiwToneFrameDisc::disc() const { return dynamic_cast<suDiscGen*>(frame); }

bool suGuiwToneFrameDisc::setFrame(suWaveGen* shown) {
  // A frame of another kind has none of the fields this panel writes.
  return suGuiwToneFramePanel::setFrame(dynamic_cast<suDiscGen*>(shown));
}

bool suGuiwToneFrameDisc::showValues() {
  const suDiscGen* d = disc();
  gainSlider.setValue(d ? d->gain : 0);
  densityField.setText(d ? strFormat("%.02lf", d->density) : qoStr(""));
  tensionField.setText(d ? strFormat("%.02lf", d->tension) : qoStr(""));
  diameterField.setText(d ? strFormat("%.02lf", d->diameter) : qoStr(""));
  return suGuiwToneFramePanel::showValues();
}

// The frame is marked before the notice goes out, so whoever reacts to it finds the frame already
// dirty.
bool suGuiwToneFrameDisc::applyChange() {
  if (!frame) return false;
  frame->setDirty(1);
  notifyToneChanged();
  return updateEnabled();
}

// Passes on setGain's answer; an id other than the gain slider's writes nothing.
bool suGuiwToneFrameDisc::storeSliderValue(int id, int value) {
  if (id != kGainSlider || !frame) return false;
  return frame->setGain(value);
}

bool suGuiwToneFrameDisc::sliderReleased(int id) {
  if (id != kGainSlider || !frame) return false;
  return notifyToneChanged();
}

// Writes the field without marking the frame dirty; applyChange does that. An unknown id returns
// false with the frame unchanged.
bool suGuiwToneFrameDisc::storeValue(int id, double value) {
  suDiscGen* d = disc();
  if (!d) return false;
  switch (id) {
    case kDensityEdit:
      d->density = value;
      return true;
    case kTensionEdit:
      d->tension = value;
      return true;
    case kDiameterEdit:
      d->diameter = value;
      return true;
    default:
      return false;
  }
}
