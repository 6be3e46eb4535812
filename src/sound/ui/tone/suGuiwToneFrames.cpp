/*
 * Keeps the frame list, the current frame and the panel on screen in step. The current frame lives
 * in editState, which setNotifyTarget supplies, so that call has to come before attach or its
 * selections have no effect. Commands and pointer events lead to the frame operations; those that
 * add or replace a frame change the suGenSequence, mark the new frame dirty, report through
 * applyChange and end in refresh, which picks and binds the panel for the frame's kind. An
 * operation that removes a frame stops the previews and clears the panels before removeAt.
 */
#include "suGuiwToneFrames.h"

#include <windows.h>

#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGenSequence.h"
#include "suGuiwFrameStrip.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneCurves.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suPartialGen.h"
#include "suPcmTone.h"
#include "suValueNames.h"
#include "suVoiceSetup.h"
#include "suWaveGen.h"
#include "suWs.h"

static const char* const kFramesTag = "suGuiwToneFrames";

// Answers false so that a failing method can log and return in one statement; onCommand negates
// the answer where a command counts as handled despite the failure.
static bool framesFail(int line) {
  traceLog("E:%s:%d\n", kFramesTag, line);
  return false;
}

// activePanel starts at the filter pane because nothing is bound yet; at that point only the
// pane's address is taken, as the pane itself is constructed later.
suGuiwToneFrames::suGuiwToneFrames()
    : activePanel(&filterPane),
      ws(nullptr),
      tone(nullptr),
      layer(nullptr),
      frameLayer(nullptr),
      waves(nullptr),
      effects(nullptr),
      target(nullptr),
      container(nullptr),
      editState(nullptr),
      strip(nullptr),
      ownerValue(0),
      pressed(nullptr) {
  typeLabel.setText("ﾀｲﾌﾟ");
  typeField.setId(kTypeId);
  enableLabel.setText("有効");
  enableToggle.setId(kEnableId);
  effectLabel.setText("FX");
  effectField.setId(kEffectId);
  frameLabel.setText("ﾌﾚｰﾑ");
  struct Button {
    qoCtrlType3* button;
    int id;
    const char* text;
  } buttons[] = {{&previousButton, kPreviousId, "前へ"},
                 {&nextButton, kNextId, "次へ"},
                 {&addButton, kAddId, "追加"},
                 {&duplicateButton, kDuplicateId, "複製"},
                 {&deleteButton, kDeleteId, "削除"}};
  for (const Button& b : buttons) {
    b.button->setId(b.id);
    b.button->setText(b.text);
  }
  // Kinds 1 .. 4 only: a disc frame is shown and edited but not chosen here.
  suValueNames names;
  // The kind is stored as text beside its name, and onCommand turns it back with toInt, so the
  // value and not the row number decides the kind.
  for (int kind = 1; kind <= 4; ++kind)
    typeList.choices.add(names.generatorKindName(kind), qoStr(kind), 0);
  // Value 0 stands for no effect set. The sets themselves are filled in when the effect field is
  // pressed.
  effectList.choices.add("OFF", "0", 0);
  // With no edit state and no layer, this disables the whole row except the frame label.
  updateEnabled();
}

suGuiwToneFrames::~suGuiwToneFrames() {}

// The strip is not among the members given the look, since it belongs to the container.
bool suGuiwToneFrames::setOwner(qoColorSet* look) {
  qoCtrl::setOwner(look);
  qoCtrl* members[] = {&partialPanel, &noisePanel,   &wavePanel,      &pcmPanel,
                       &discPanel,     &filterPane,   &typeLabel,      &typeField,
                       &enableLabel,   &enableToggle, &effectLabel,    &effectField,
                       &frameLabel,    &previousButton, &nextButton,   &addButton,
                       &duplicateButton, &deleteButton};
  for (qoCtrl* member : members) member->setOwner(look);
  return true;
}

// Null unless the layer is a PCM tone, which is how the frame operations find out that there is no
// list to work on. The result points into the layer and is good only while that layer stays bound.
suGenSequence* suGuiwToneFrames::sequence() const {
  return frameLayer ? &frameLayer->generators : nullptr;
}

// ---- binding

bool suGuiwToneFrames::attach(suMainKeyNode* node, suTone* toneLayer, suWaveList* waveList,
                              suFxEntryList* effectList_) {
  tone = node;
  layer = toneLayer;
  // Only a PCM tone carries frames.
  frameLayer = dynamic_cast<suPcmTone*>(toneLayer);
  waves = waveList;
  effects = effectList_;
  // The edit state's frequency axis goes to no queue: only the graphs read
  // it, on this thread, and no engine object takes it.
  suGenSequence* frames = sequence();
  // The strip gets the new layer before a frame is selected, so that the refresh at the end
  // selects in a strip that already shows this layer.
  if (strip) strip->attach(editState, frameLayer);
  if (frames) {
    suWaveGen* current = currentFrame();
    // The edit state may still name a frame of the layer bound before. It is kept if the new list
    // holds it; otherwise the previews stop first and the selection is dropped, after which the
    // first frame is taken.
    if (current && frames->indexOf(current) < 0) {
      stopListening();
      selectFrame(nullptr);
    }
    if (!currentFrame()) selectFrame(frames->at(0));
  } else {
    stopListening();
    selectFrame(nullptr);
  }
  return refresh();
}

bool suGuiwToneFrames::setWorkstation(suWs* station) {
  ws = station;
  suGuiwToneFramePanel* panels[] = {&partialPanel, &noisePanel, &wavePanel,
                                    &pcmPanel,      &discPanel,  &filterPane};
  for (suGuiwToneFramePanel* panel : panels) panel->setWorkstation(station);
  return true;
}

// The edit state is looked up here and not in attach: it is the voiceSetup of the target's sound
// at this moment, and null when the target is null or its sound is not a suMainKeyNode. If the
// target shows another sound, this has to be called again, or selections go to the earlier sound's
// edit state.
bool suGuiwToneFrames::setNotifyTarget(suGuiwToneLayers* notifyTarget) {
  target = notifyTarget;
  suGuiwToneFramePanel* panels[] = {&partialPanel, &noisePanel, &wavePanel,
                                    &pcmPanel,      &discPanel,  &filterPane};
  for (suGuiwToneFramePanel* panel : panels) panel->setLayerPanel(notifyTarget);
  suMainKeyNode* shown = target ? dynamic_cast<suMainKeyNode*>(target->sound) : nullptr;
  editState = shown ? &shown->voiceSetup : nullptr;
  return true;
}

bool suGuiwToneFrames::setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants) {
  partialPanel.setToolPanels(markers, formants);
  noisePanel.setToolPanels(markers, formants);
  return true;
}

bool suGuiwToneFrames::setContainer(suGuiwToneCurves* curves) {
  container = curves;
  return true;
}

bool suGuiwToneFrames::setFrameStrip(suGuiwFrameStrip* frameStrip) {
  // A drag may be running on the strip that is being replaced; forgetting it keeps later pointer
  // moves from going to the old strip.
  if (pressed && pressed == strip) pressed = nullptr;
  strip = frameStrip;
  return layout();
}

// Stored only; a panel receives it at the next choosePanel, so a refresh has to follow for it to
// show.
bool suGuiwToneFrames::setOwnerValue(int value) {
  ownerValue = value;
  return true;
}

bool suGuiwToneFrames::setDuration(double seconds) {
  (void)seconds;
  // The layers panel declares no duration of its own yet; the strip shows
  // the container's.
  return true;
}

// ---- the current frame

suWaveGen* suGuiwToneFrames::currentFrame() const {
  return editState ? editState->currentFrame() : nullptr;
}

bool suGuiwToneFrames::selectFrame(suWaveGen* frame) {
  if (!editState) return false;
  return editState->setCurrentFrame(frame);
}

// A result of 0 or more proves that both the list and the current frame exist. Several operations
// rely on this and use the frame without a null test of its own.
int suGuiwToneFrames::currentIndex() const {
  suGenSequence* frames = sequence();
  suWaveGen* current = currentFrame();
  return frames && current ? frames->indexOf(current) : -1;
}

// With frame 2 current the answer is 3; with none current in a list of five it is 5, the end;
// without a list it is 0.
int suGuiwToneFrames::insertPosition() const {
  suGenSequence* frames = sequence();
  if (!frames) return 0;
  const int index = currentIndex();
  return index >= 0 ? index + 1 : frames->count();
}

// ---- what the panels hold

bool suGuiwToneFrames::stopListening() {
  partialPanel.stopListening();
  noisePanel.stopListening();
  pcmPanel.stopListening();
  return true;
}

// Has to run before a frame leaves the list. It also makes currentIndex answer -1, so callers read
// the index beforehand.
bool suGuiwToneFrames::deselectAndClear() {
  selectFrame(nullptr);
  // The layers panels' cursors, and the marker and random panels bound
  // through them, let go of the generator.
  partialPanel.deselect();
  partialPanel.clearGenerator();
  noisePanel.deselect();
  noisePanel.clearGenerator();
  suGuiwToneFramePanel* panels[] = {&partialPanel, &noisePanel, &wavePanel,
                                    &pcmPanel,      &discPanel,  &filterPane};
  for (suGuiwToneFramePanel* panel : panels) panel->clearFrame();
  return true;
}

// Picks by the frame's kind, not its class. The partial and noise panels are given the layer here
// and get their generator later in refresh, while the wave, PCM and disc panels take the frame
// directly.
bool suGuiwToneFrames::choosePanel() {
  suWaveGen* frame = currentFrame();
  suTremoloList* tremolos = layer ? &layer->tremolos : nullptr;
  suVibratoList* vibratos = layer ? &layer->vibratos : nullptr;
  if (!frame) {
    activePanel = &filterPane;
    filterPane.show(ownerValue);
    return true;
  }
  switch (frame->kind) {
    case suWaveGen::kSpectrum:
      activePanel = &partialPanel;
      partialPanel.show(ownerValue, layer, tremolos, vibratos, waves);
      break;
    case suWaveGen::kNoise:
      activePanel = &noisePanel;
      noisePanel.show(ownerValue, layer, tremolos, vibratos, waves);
      break;
    case suWaveGen::kBasicWave:
      activePanel = &wavePanel;
      wavePanel.show(ownerValue, frame, tremolos, vibratos);
      break;
    case suWaveGen::kPcm:
      activePanel = &pcmPanel;
      pcmPanel.show(ownerValue, layer, frame, waves);
      break;
    case suWaveGen::kDisc:
      activePanel = &discPanel;
      discPanel.show(ownerValue, frame, tremolos, vibratos);
      break;
    default:
      // A kind no panel edits leaves the panel shown as it was.
      break;
  }
  return true;
}

// The order matters: choosePanel has to come before showValues and layout, because those two work
// on activePanel and would otherwise fill and place the panel of the previous frame.
bool suGuiwToneFrames::refresh() {
  suWaveGen* frame = currentFrame();
  if (strip) strip->selectFrame(frame);
  if (target) target->showValues();
  choosePanel();
  if (target) target->layout();
  // The casts rest on kind alone, so a frame of kind kSpectrum must be a suPartialGen and one of
  // kind kNoise a suNoiseGen. For other kinds, or no frame, both panels let go of their generator.
  if (frame && frame->kind == suWaveGen::kSpectrum) {
    partialPanel.setSpectrum(static_cast<suPartialGen*>(frame));
  } else if (frame && frame->kind == suWaveGen::kNoise) {
    noisePanel.setNoise(static_cast<suNoiseGen*>(frame));
  } else {
    partialPanel.clearGenerator();
    noisePanel.clearGenerator();
  }
  showValues();
  return layout();
}

// ---- values

bool suGuiwToneFrames::applyChange() {
  if (container) {
    container->toneChanged();
  } else if (target) {
    target->toneChanged();
  }
  return showValues();
}

bool suGuiwToneFrames::showValues() {
  suWaveGen* frame = currentFrame();
  if (frame) {
    suValueNames names;
    typeField.setText(names.generatorKindName(frame->kind));
    // The effect list names its sets ("FX01" ...); the set itself may not.
    const int entry = effects && frame->link() ? effects->indexOfMember(frame->link()) : -1;
    qoStr effect;
    if (entry >= 0) {
      effect = effects->at(entry)->name();
    } else {
      frame->linkName(effect);
    }
    effectField.setText(effect);
    enableToggle.setValue(frame->enabled ? 1 : 0);
  } else {
    typeField.setText("");
    effectField.setText("");
    enableToggle.setValue(0);
  }
  if (activePanel) activePanel->showValues();
  return updateEnabled();
}

// Two conditions are combined: a PCM tone without a current frame leaves only the add button
// enabled, while the type, enable and effect controls need just a frame, and the other buttons
// need both.
bool suGuiwToneFrames::updateEnabled() {
  const bool hasFrame = currentFrame() != nullptr;
  const bool hasLayer = sequence() != nullptr;
  qoCtrl* frameControls[] = {&typeLabel, &typeField, &enableLabel, &enableToggle,
                             &effectLabel, &effectField};
  for (qoCtrl* c : frameControls) c->setDisabled(!hasFrame);
  addButton.setDisabled(!hasLayer);
  qoCtrl* needFrame[] = {&previousButton, &nextButton, &duplicateButton, &deleteButton};
  for (qoCtrl* c : needFrame) c->setDisabled(!hasLayer || !hasFrame);
  return true;
}

// ---- commands

bool suGuiwToneFrames::ask(const char* question) {
  HWND owner = nullptr;
  if (target && target->editor) owner = target->editor->hwnd;
  if (qoMessageBox::instance()) return qoMessageBox::instance()->ask(owner, question);
  return qoMessageBoxShow(owner, question, "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

bool suGuiwToneFrames::setUpFrame(suWaveGen* frame) {
  // A new frame plays at the layer's pitch.
  if (layer) frame->setBaseFrequency(layer->baseFrequencyOf());
  return true;
}

// Works on a copy that is not yet in the list, so the sequence does not receive a frame with
// references foreign to this layer. Without a layer both modulation references are dropped.
bool suGuiwToneFrames::adoptFrame(suWaveGen* frame) {
  if (frame->ampModRef && (!layer || layer->tremolos.indexOf(frame->ampModRef) < 0))
    frame->ampModRef = nullptr;
  if (frame->pitchModRef && (!layer || layer->vibratos.indexOf(frame->pitchModRef) < 0))
    frame->pitchModRef = nullptr;
  frame->validateLink(effects);
  frame->validateWave(waves);
  return true;
}

// Does not wrap: index 0 is refused, and so is -1, the answer when no frame is current.
bool suGuiwToneFrames::previousFrame() {
  suGenSequence* frames = sequence();
  const int index = currentIndex();
  if (!frames || index <= 0) return false;
  selectFrame(frames->at(index - 1));
  return refresh();
}

// The negative index has to be refused separately, since -1 + 1 would pass the upper bound and
// select frame 0.
bool suGuiwToneFrames::nextFrame() {
  suGenSequence* frames = sequence();
  const int index = currentIndex();
  if (!frames || index < 0 || index + 1 >= frames->count()) return false;
  selectFrame(frames->at(index + 1));
  return refresh();
}

bool suGuiwToneFrames::addFrame() {
  suGenSequence* frames = sequence();
  if (!frames || !ws) return false;
  // The times are updated before the reference's time and gap are read, and again once the new
  // frame has its own time.
  frames->updateTimes();
  const int position = insertPosition();
  suWaveGen* reference = currentFrame();
  // Without a current frame the position is the end of the list, so position - 1 is the last
  // frame: in a list of three, the new frame goes to 3 and frame 2 is the reference.
  if (!reference) reference = frames->at(position - 1);
  // The new frame takes the reference's kind, and is a spectrum frame when there is no reference.
  suWaveGen* added = ws->createNodeA(reference ? reference->kind : suWaveGen::kSpectrum);
  if (!added) return framesFail(__LINE__);
  if (!frames->insertAt(position, added)) return framesFail(__LINE__);
  setUpFrame(added);
  selectFrame(added);
  // Places the frame halfway into the reference's gap: time 1.0 with a gap of 0.5 gives 1.25.
  if (reference) added->setTime(reference->time() + reference->seqGap / 2.0);
  frames->updateTimes();
  added->setDirty(1);
  applyChange();
  if (strip) strip->layout();
  return refresh();
}

bool suGuiwToneFrames::duplicateFrame() {
  suGenSequence* frames = sequence();
  suWaveGen* source = currentFrame();
  const int index = currentIndex();
  // An index of 0 or more implies a current frame, so source is not null below.
  if (!frames || index < 0) return false;
  frames->updateTimes();
  suWaveGen* copy = source->clone();
  if (!copy) return framesFail(__LINE__);
  if (!frames->insertAt(index + 1, copy)) return framesFail(__LINE__);
  selectFrame(copy);
  copy->propagateBaseFrequency();
  // Same halfway rule as in addFrame, with the copied frame as the reference.
  copy->setTime(source->time() + source->seqGap / 2.0);
  frames->updateTimes();
  copy->setDirty(1);
  applyChange();
  if (strip) strip->layout();
  return refresh();
}

bool suGuiwToneFrames::deleteFrame() {
  if (!ask("フレームを削除しますか？")) return false;
  suGenSequence* frames = sequence();
  // Read before deselectAndClear, after which there is no current frame and the index would be -1.
  const int index = currentIndex();
  if (!frames || index < 0) return false;
  stopListening();
  deselectAndClear();
  frames->removeAt(index);
  frames->updateTimes();
  applyChange();
  // Deleting frame 3 selects frame 2. Deleting frame 0 selects none, and refresh then shows the
  // filter pane.
  selectFrame(index > 0 ? frames->at(index - 1) : nullptr);
  if (strip) strip->layout();
  return refresh();
}

bool suGuiwToneFrames::changeKind(int kind) {
  suGenSequence* frames = sequence();
  suWaveGen* old = currentFrame();
  const int index = currentIndex();
  // The index test stands before old->kind because it proves old is not null. Choosing the kind
  // the frame already has ends here, without a question.
  if (!frames || index < 0 || old->kind == kind || !ws) return false;
  if (!ask("ﾌﾚｰﾑﾀｲﾌﾟを変更するとﾌﾚｰﾑﾃﾞｰﾀがｸﾘｱされます。変更しますか？")) return false;
  stopListening();
  // Created before the old frame is touched, so that if this fails the list and the selection are
  // unchanged.
  suWaveGen* fresh = ws->createNodeA(kind);
  if (!fresh) return framesFail(__LINE__);
  setUpFrame(fresh);
  // The old frame goes: nothing may still hold it.
  deselectAndClear();
  // The start is taken over while the old frame is still in the list; old is not used after
  // removeAt.
  fresh->timeMs = old->timeMs;
  frames->removeAt(index);
  if (!frames->insertAt(index, fresh)) return framesFail(__LINE__);
  frames->sortByStart();
  frames->updateTimes();
  selectFrame(fresh);
  if (strip) strip->layout();
  fresh->setDirty(1);
  applyChange();
  return refresh();
}

bool suGuiwToneFrames::toggleEnabled() {
  suWaveGen* frame = currentFrame();
  if (!frame || currentIndex() < 0) return false;
  frame->enabled = frame->enabled ? 0 : 1;
  frame->setDirty(1);
  // sequence() cannot be null here, because currentIndex is 0 or more only when there is a list.
  sequence()->updateTimes();
  if (container) {
    container->toneChanged();
  } else if (target) {
    target->toneChanged();
  }
  return showValues();
}

bool suGuiwToneFrames::chooseEffect(int value) {
  suWaveGen* frame = currentFrame();
  if (!frame) return false;
  // Choice values are one above the list index: value 3 means the set at index 2, and 0 clears the
  // link.
  suFxSetItem* item = value > 0 && effects ? effects->at(value - 1) : nullptr;
  // A list that changed under the open drop list sets nothing.
  if (value > 0 && !item) return framesFail(__LINE__);
  frame->setLink(item ? &item->effects : nullptr);
  refresh();
  return applyChange();
}

bool suGuiwToneFrames::copyFrame() {
  suWaveGen* frame = currentFrame();
  if (!frame || !ws) return false;
  return ws->clipboard.setFrame(frame);
}

bool suGuiwToneFrames::pasteFrame() {
  suGenSequence* frames = sequence();
  const int index = currentIndex();
  const suWaveGen* kept = ws ? ws->clipboard.frame() : nullptr;
  if (!frames || index < 0 || !kept) return false;
  // The clipboard's frame is cloned rather than handed over, so it stays there and can be pasted
  // again.
  suWaveGen* copy = kept->clone();
  if (!copy) return framesFail(__LINE__);
  adoptFrame(copy);
  stopListening();
  // The frame pasted over goes: nothing may still hold it.
  deselectAndClear();
  // The copy takes the same index, so pasting replaces the current frame and the count stays the
  // same.
  frames->removeAt(index);
  if (!frames->insertAt(index, copy)) return framesFail(__LINE__);
  frames->updateTimes();
  selectFrame(copy);
  copy->setDirty(1);
  applyChange();
  if (strip) strip->layout();
  return refresh();
}

bool suGuiwToneFrames::insertFrame() {
  suGenSequence* frames = sequence();
  if (!frames || !ws) return false;
  frames->updateTimes();
  const int position = insertPosition();
  suWaveGen* reference = currentFrame();
  if (!reference) reference = frames->at(position - 1);
  // Unlike addFrame, this creates a spectrum frame whatever the reference's kind; the reference
  // serves only for the new frame's time.
  suWaveGen* added = ws->createNodeA(suWaveGen::kSpectrum);
  if (!added) return framesFail(__LINE__);
  if (!frames->insertAt(position, added)) return framesFail(__LINE__);
  setUpFrame(added);
  if (reference) added->setTime(reference->time() + reference->seqGap / 2.0);
  frames->updateTimes();
  selectFrame(added);
  stopListening();
  added->setDirty(1);
  applyChange();
  return refresh();
}

// Only the first value is used, and it goes to the current frame as its group value, which
// gridValue reads back.
bool suGuiwToneFrames::setGrid(double a, double b) {
  (void)b;
  suWaveGen* frame = currentFrame();
  if (!frame) return false;
  return frame->setGroupValue(a);
}

double suGuiwToneFrames::gridValue() const {
  suWaveGen* frame = currentFrame();
  return frame ? frame->groupValue() : 0.0;
}

// Sorting comes before timing, so the times are worked out on the final order. It tells neither
// the container nor the target.
bool suGuiwToneFrames::applyFrames() {
  suGenSequence* frames = sequence();
  if (!frames) return false;
  frames->sortByStart();
  frames->updateTimes();
  if (strip) strip->layout();
  return true;
}

// ---- layout, drawing and events

bool suGuiwToneFrames::arrange() {
  const int gap = owner ? owner->layout.cellGap : 4;
  const int row = owner ? owner->layout.rowHeight : 20;
  const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  if (strip) strip->setBounds(x, y, w, 20);
  const int rowY = y + 20 + gap;
  int left = x;
  auto place = [&](qoCtrl& member, int width, bool gapAfter) {
    member.setBounds(left, rowY, width, row);
    left += width + (gapAfter ? gap : 0);
  };
  place(typeLabel, 30, false);
  place(typeField, 100, true);
  place(enableLabel, 32, false);
  place(enableToggle, 24, true);
  place(effectLabel, 25, false);
  place(effectField, 70, true);
  place(frameLabel, 35, false);
  qoCtrlType3* buttons[] = {&previousButton, &nextButton, &addButton, &duplicateButton,
                            &deleteButton};
  for (qoCtrlType3* b : buttons) place(*b, 40, false);
  left += gap;
  // What is left of the row after the buttons goes to the partial and noise panels as their
  // header: in the example above left is 532, which leaves 268. A page too narrow gives 0 instead
  // of a negative width.
  const int barWidth = x + w - left;
  partialPanel.setHeaderRect(left, rowY, barWidth > 0 ? barWidth : 0, row);
  noisePanel.setHeaderRect(left, rowY, barWidth > 0 ? barWidth : 0, row);
  const int panelY = rowY + row;
  const int panelHeight = y + h - panelY;
  if (activePanel) activePanel->setBounds(x, panelY, w, panelHeight > 0 ? panelHeight : 0);
  return true;
}

// The panel is drawn first because its header may share the row with the controls, which are drawn
// after it.
bool suGuiwToneFrames::draw(qoDraw* surface, int originX, int originY) {
  if (!surface) return false;
  if (activePanel) activePanel->draw(surface, originX, originY);
  if (strip) strip->draw(surface, originX, originY);
  qoCtrl* row[] = {&typeLabel,  &enableLabel, &effectLabel,    &frameLabel, &typeField,
                   &effectField, &enableToggle, &previousButton, &nextButton, &addButton,
                   &duplicateButton, &deleteButton};
  for (qoCtrl* member : row) member->draw(surface, originX, originY);
  return true;
}

bool suGuiwToneFrames::drawAt(qoDraw* surface, int, int, int, int) { return draw(surface, 0, 0); }

// The strip is asked first, then the two fields, the buttons and switch, and last the active
// panel. The member that takes a press is kept in pressed, so that the moves and the release go to
// it even outside its bounds.
int suGuiwToneFrames::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  pressed = nullptr;
  const int x = event->x, y = event->y;
  if (strip && strip->contains(x, y)) {
    const int taken = strip->onMouseDown(event);
    if (taken == 0) return 0;
    // The strip is followed only while it is busy after the press. The refresh below is needed
    // because the press may have changed the current frame.
    if (strip->isBusy()) pressed = strip;
    refresh();
    return 1;
  }
  if (typeField.hitTest(x, y)) {
    suWaveGen* frame = currentFrame();
    if (!frame) return 1;
    openDropListForElement(event->window, &typeList, &typeField, frame->kind);
    return 1;
  }
  if (effectField.hitTest(x, y)) {
    suWaveGen* frame = currentFrame();
    if (!frame) return 1;
    if (effects) effects->fillChoices(effectList.choices);
    // Uses the same numbering as chooseEffect: the set at index 2 is marked as 3, and a frame
    // without a link marks 0, the "OFF" entry.
    const int marked = effects && frame->link() ? effects->indexOfMember(frame->link()) + 1 : 0;
    openDropListForElement(event->window, &effectList, &effectField, marked);
    return 1;
  }
  qoCtrl* members[] = {&previousButton, &nextButton,   &addButton,
                       &duplicateButton, &deleteButton, &enableToggle};
  for (qoCtrl* member : members) {
    if (member->hitTest(x, y)) {
      member->onMouseDown(event);
      pressed = member;
      return 1;
    }
  }
  if (activePanel && activePanel->hitTest(x, y)) {
    if (activePanel->onMouseDown(event) == 0) return 0;
    pressed = activePanel;
    return 1;
  }
  return 0;
}

int suGuiwToneFrames::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (pressed) return pressed->onMouseMove(event) != 0 ? 1 : 0;
  if (strip && strip->onMouseMove(event) != 0) return 1;
  return activePanel && activePanel->onMouseMove(event) != 0 ? 1 : 0;
}

int suGuiwToneFrames::onMouseUp(qoCtrlEvent* event) {
  // pressed is cleared before the member hears of the release, so whatever the member starts from
  // there does not find it still held.
  qoCtrl* member = pressed;
  pressed = nullptr;
  if (member) return member->onMouseUp(event);
  return activePanel ? activePanel->onMouseUp(event) : 0;
}

int suGuiwToneFrames::onCommandText(int a, int b, qoStr text) {
  return activePanel ? activePanel->onCommandText(a, b, text) : 0;
}

// The active panel gets the command first, and this page looks only at what the panel refuses. The
// low word of command is the control's id and the high word the kind of notice: qoDropListChosen
// for a list choice, 0 for a plain command. True means the command was recognised, even when the
// operation itself refused or failed.
bool suGuiwToneFrames::onCommand(int source, unsigned command, int code) {
  if (activePanel && activePanel->onCommand(source, command, code)) return true;
  const int id = (int)(command & 0xFFFF);
  if ((int)(command >> 16) == qoDropListChosen) {
    if (id == kTypeId) {
      const qoStr value = typeList.choices.valueAt(code);
      // An empty value means the row has no entry. It is logged and the command still counts as
      // handled, since toInt on it would give no usable kind.
      if (value.length() == 0) return !framesFail(__LINE__);
      changeKind(value.toInt());
      return true;
    }
    if (id == kEffectId) {
      const qoStr value = effectList.choices.valueAt(code);
      if (value.length() == 0) return !framesFail(__LINE__);
      chooseEffect(value.toInt());
      return true;
    }
    return false;
  }
  if ((command >> 16) != 0) return false;
  switch (id) {
    case kStripId:
      // Moving a frame on the strip is reported as a change; other codes from the strip are taken
      // without effect.
      if (code == suGuiwFrameStrip::kFrameMoved) applyChange();
      return true;
    case kEnableId:
      // The switch and the buttons act on code 1 only; their other codes are swallowed here.
      if (code == 1) toggleEnabled();
      return true;
    case kPreviousId:
      if (code == 1) previousFrame();
      return true;
    case kNextId:
      if (code == 1) nextFrame();
      return true;
    case kAddId:
      if (code == 1) addFrame();
      return true;
    case kDuplicateId:
      if (code == 1) duplicateFrame();
      return true;
    case kDeleteId:
      if (code == 1) deleteFrame();
      return true;
    case kCopyId:
      copyFrame();
      return true;
    case kPasteId:
      pasteFrame();
      return true;
    case kInsertId:
      insertFrame();
      return true;
    default:
      return false;
  }
}

// Covers a drag on the strip or work in the active panel; a held button of the row does not count.
bool suGuiwToneFrames::isBusy() {
  return (strip && strip->isBusy()) || (activePanel && activePanel->isBusy());
}

bool suGuiwToneFrames::releasePresses() {
  pressed = nullptr;
  if (strip) strip->releasePresses();
  return activePanel ? activePanel->releasePresses() : true;
}
