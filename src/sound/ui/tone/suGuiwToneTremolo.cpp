/*
 * Fits the shared list-and-values page to tremolos: it supplies the layer's records, the type
 * names, the preview voice and the extra controls some waveform types need. The current tremolo's
 * type decides in layout, drawing and press handling alike which extra controls are live, so those
 * places must agree. A press starts a drag, the control's notification returns through commandOwn,
 * and the value is stored in the tremolo before applyChange is called. The harmonics list points
 * at a tremolo, so it is detached before a layer switch or a removal.
 */
#include "suGuiwToneTremolo.h"

#include <new>

#include "qoChoiceList.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suGuiwToneNotify.h"
#include "suTone.h"
#include "suTremoloTone.h"
#include "suValueNames.h"

typedef suGuiwModPage<suToneTremolo, suTremoloList, suGuiwTremoloList> suGuiwTremoloPageBase;

namespace {
// Matched by position, not by number: rename comes first although its id is 1903. All are plain
// ints, so two swapped entries would still compile and tie a control to the wrong id.
const suGuiwModPageIds kTremoloIds = {
    suGuiwToneTremolo::kRenameId, suGuiwToneTremolo::kAddId,   suGuiwToneTremolo::kDuplicateId,
    suGuiwToneTremolo::kDeleteId, suGuiwToneTremolo::kRateId,  suGuiwToneTremolo::kDepthId,
    suGuiwToneTremolo::kTypeId,   suGuiwToneTremolo::kListenId, suGuiwToneTremolo::kPhaseId,
    suGuiwToneTremolo::kRandomId};
}  // namespace

suGuiwToneTremolo::suGuiwToneTremolo()
    : suGuiwTremoloPageBase("ﾄﾚﾓﾛﾀｲﾌﾟ", kTremoloIds, 50), pulseSlider(0, 100) {
  pulseLabel.setText("ﾊﾟﾙｽ幅");
  invertLabel.setText("波形反転");
  pulseLabel.setAlignment(1);
  invertLabel.setAlignment(1);
  pulseSlider.setId(kPulseId);
  pulseSlider.setValue(25);
  invertToggle.setId(kInvertId);
  invertToggle.setRange(0, 1);
  harmonics.setId(kHarmonicId);
  harmonics.setupColumns();
  // Has to run here: virtual calls made while the base is being constructed cannot reach this
  // class's overrides, such as showOwn.
  showValues();
}

suGuiwToneTremolo::~suGuiwToneTremolo() {}

bool suGuiwToneTremolo::setOwner(qoColorSet* look) {
  suGuiwTremoloPageBase::setOwner(look);
  qoCtrl* controls[] = {&pulseLabel, &invertLabel, &pulseSlider, &invertToggle, &harmonics};
  for (qoCtrl* control : controls) control->setOwner(look);
  return true;
}

// The 0 equals none of the three row-adding types, so without a tremolo no extra row is laid out,
// drawn or pressed.
int suGuiwToneTremolo::currentType() {
  suToneTremolo* item = currentItem();
  return item ? item->type : 0;
}

bool suGuiwToneTremolo::attachHarmonics(suToneTremolo* tremolo) {
  return harmonics.attachHarmonics(tremolo && tremolo->type == kHarmonicsType ? tremolo : nullptr);
}

bool suGuiwToneTremolo::setNotifyTarget(suGuiwToneNotify* target) {
  suGuiwTremoloPageBase::setNotifyTarget(target);
  return harmonics.setNotifyTarget(target);
}

// The list lets go first, so it holds no tremolo of the previous layer while the base switches
// over.
bool suGuiwToneTremolo::attach(suKeyNode* toneValue, suTone* layerValue) {
  harmonics.attachHarmonics(nullptr);
  harmonics.setupColumns();
  return suGuiwTremoloPageBase::attach(toneValue, layerValue);
}

bool suGuiwToneTremolo::rowsChanged() {
  attachHarmonics(currentItem());
  return arrange();
}

// Rows advance by row height plus spacing. With a row height of 20 and spacing 4, x is rect.x +
// 164, x2 is rect.x + 228 and the four shared rows start 0, 24, 48 and 72 below rect.y. The type's
// own row starts at 96 and pushes the listen button from 100 to 124.
bool suGuiwToneTremolo::arrange() {
  suGuiwTremoloPageBase::arrange();
  const int s = spacing();
  const int r = rowHeight();
  const int x = rect.x + 160 + s;
  const int x2 = x + 60 + s;
  const int step = r + s;
  const int type = currentType();
  int y = rect.y;
  typeLabel.setBounds(x, y, 60, r);
  typeChooser.setBounds(x2, y, 90, r);
  y += step;
  rateLabel.setBounds(x, y, 60, r);
  rateField.setBounds(x2, y, 90, r);
  y += step;
  depthLabel.setBounds(x, y, 60, r);
  depthSlider.setBounds(x2, y, 160, r);
  y += step;
  phaseLabel.setBounds(x, y, 60, r);
  phaseField.setBounds(x2, y, 50, r);
  randomLabel.setBounds(x2 + 60, y, 40, r);
  randomToggle.setBounds(x2 + 100, y, 24, r);
  y += step;
  // A row not shown must not take presses where it last stood.
  pulseLabel.setBounds(0, 0, 0, 0);
  pulseSlider.setBounds(0, 0, 0, 0);
  invertLabel.setBounds(0, 0, 0, 0);
  invertToggle.setBounds(0, 0, 0, 0);
  if (type == kSawType) {
    invertLabel.setBounds(x, y, 60, r);
    invertToggle.setBounds(x2, y, 160, r);
    y += step;
  } else if (type == kPulseType) {
    pulseLabel.setBounds(x, y, 60, r);
    pulseSlider.setBounds(x2, y, 160, r);
    y += step;
  }
  listenButton.setBounds(x2, y + s, 80, r);
  if (type == kHarmonicsType)
    harmonics.setBounds(x2 + 180, rect.y, 340, rect.height);
  else
    harmonics.setBounds(0, 0, 0, 0);
  return true;
}

bool suGuiwToneTremolo::draw(qoDraw* target, int originX, int originY) {
  if (!suGuiwTremoloPageBase::draw(target, originX, originY)) return false;
  const int type = currentType();
  if (type == kSawType) {
    invertLabel.draw(target, originX, originY);
    invertToggle.draw(target, originX, originY);
  } else if (type == kPulseType) {
    pulseLabel.draw(target, originX, originY);
    pulseSlider.draw(target, originX, originY);
  } else if (type == kHarmonicsType) {
    harmonics.draw(target, originX, originY);
  }
  return true;
}

suTremoloList* suGuiwToneTremolo::records() { return layer ? &layer->tremolos : nullptr; }

bool suGuiwToneTremolo::tellChanged(suToneTremolo* item) {
  return layer ? layer->tremoloChanged(item) : false;
}

bool suGuiwToneTremolo::tellRemoved(suToneTremolo* item) {
  // The harmonics list lets go of the tremolo's harmonics first.
  if (harmonics.tremolo() == item) harmonics.attachHarmonics(nullptr);
  return layer ? layer->dropTremolo(item) : false;
}

// A voice that fails its setup is deleted here, so the caller gets a ready one or null; deleting
// null after a failed allocation is harmless.
suSource* suGuiwToneTremolo::makePreviewTone(suToneTremolo* item, double rate, double level) {
  suTremoloTone* voice = new (std::nothrow) suTremoloTone();
  if (!voice || !voice->setup(item, rate, level)) {
    traceLog("E:%s:%d\n", "suGuiwToneTremolo", __LINE__);
    delete voice;
    return nullptr;
  }
  return voice;
}

bool suGuiwToneTremolo::fillTypes(qoChoiceList& choices) {
  choices.clear();
  suValueNames names;
  // Each entry carries its type number as text: type 5, the pulse, is added with "5".
  for (int type = 1; type <= 7; ++type) choices.add(names.modWaveName(type), strFormat("%d", type), 0);
  return true;
}

qoStr suGuiwToneTremolo::typeName(int type) { return suValueNames().modWaveName(type); }

int suGuiwToneTremolo::pressOwnSlider(qoCtrlEvent* event) {
  if (currentType() != kPulseType || !pulseSlider.hitTest(event->x, event->y)) return 0;
  return startPressDrag(event, &pulseSlider) ? 1 : 0;
}

int suGuiwToneTremolo::pressOwnToggle(qoCtrlEvent* event) {
  if (currentType() != kSawType || !invertToggle.hitTest(event->x, event->y)) return 0;
  return startPressDrag(event, &invertToggle) ? 1 : 0;
}

int suGuiwToneTremolo::pressRest(qoCtrlEvent* event) {
  if (!harmonics.hitTest(event->x, event->y)) return 0;
  const int answer = harmonics.onMouseDown(event);
  return answer != 0 && currentType() == kHarmonicsType ? 1 : 0;
}

int suGuiwToneTremolo::moveOwn(qoCtrlEvent* event) {
  if (harmonics.onMouseMove(event) != 0) return 1;
  return pulseSlider.onMouseMove(event);
}

int suGuiwToneTremolo::releaseOwn(qoCtrlEvent* event) { return harmonics.onMouseUp(event); }

// The target hears toneChanged before the number is committed, and not at all while the list shows
// no tremolo. True means the id was recognised, not that the text was accepted.
bool suGuiwToneTremolo::editOwn(int id, const qoStr& text) {
  if (id != kHarmonicId) return false;
  if (harmonics.tremolo() && notifyTarget) notifyTarget->toneChanged();
  harmonics.commitNumber(text);
  return true;
}

bool suGuiwToneTremolo::commandOwn(int id, int code) {
  suToneTremolo* item = currentItem();
  if (id == kPulseId) {
    // Code 14 stores the slider's value; applyChange waits for code 15.
    if (code == 14 && item) item->setPulseWidth(pulseSlider.value());
    if (code == 15) applyChange();
    return true;
  }
  if (id == kInvertId) {
    if (code == 1 && item) {
      // The tremolo's flag is flipped, not the toggle's; showValues then brings the toggle into
      // line.
      item->invert = item->invert ? 0 : 1;
      showValues();
      applyChange();
    }
    return true;
  }
  // The harmonics list's own notifications: its edits come as texts.
  return id == kHarmonicId;
}

bool suGuiwToneTremolo::showOwn(suToneTremolo* item) {
  pulseSlider.setValue(item ? item->pulseWidth : 0);
  invertToggle.setValue(item && item->invert ? 1 : 0);
  return true;
}

// The type plays no part here: hiding the rows of other types is left to arrange and draw.
bool suGuiwToneTremolo::enableOwn(suToneTremolo* item) {
  pulseSlider.setDisabled(item == nullptr);
  invertToggle.setDisabled(item == nullptr);
  return true;
}
