/*
 * Runs the shared edit cycle of a tone frame panel: controls are registered once by kind, a press
 * is routed to the control it hits, and the resulting report comes back through onCommand or
 * onCommandText. From there a hook writes the value into the bound frame, and applyChange marks
 * the frame dirty, notifies the tone and shows the values again. The graph view runs beside this
 * cycle, with its visible range held in the edit state rather than in the panel. The frame, the
 * two modulation lists and the edit state are borrowed pointers, so each path tests them for null
 * before use.
 */
#include "suGuiwToneFramePanel.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qocGuiSkin.h"
#include "suGuiwEdTone.h"
#include "suGuiwFrameGraph.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suVoiceSetup.h"
#include "suWaveGen.h"

namespace {
const char* const kFramePanelTag = "suGuiwToneFramePanel";

// Answers false so that a caller can log and return in one statement; callers that must still
// report the event as taken return the negated result.
bool framePanelFail(int line) {
  traceLog("E:%s:%d\n", kFramePanelTag, line);
  return false;
}
}  // namespace

suGuiwToneFramePanel::suGuiwToneFramePanel()
    : workstation(nullptr),
      layerPanel(nullptr),
      editState(nullptr),
      frame(nullptr),
      tremolos(nullptr),
      vibratos(nullptr),
      ownerValue(0),
      axisGraph(nullptr) {
  // The base's setOwner is enough here because no child or view is registered yet; addChild and
  // setAxisGraph hand the colour set on later.
  if (qocGuiSkin* skin = qocGuiSkin::instance()) qoCtrl::setOwner(&skin->darkStyle);
}

suGuiwToneFramePanel::~suGuiwToneFramePanel() {}

bool suGuiwToneFramePanel::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  if (axisGraph) axisGraph->setOwner(colours);
  for (qoCtrl* child : m_children) child->setOwner(colours);
  // The drop lists are not in m_children, only their fields are, so they need their own pass. With
  // a null colour set they keep the mark image they have.
  for (const ModChoice& c : m_choices)
    if (colours) colours->applyMarkImage(c.list);
  return true;
}

// ---- registering

void suGuiwToneFramePanel::addChild(qoCtrl* child) {
  if (!child) return;
  // The order of registration is also the drawing order, so a later child is painted over an
  // earlier one. Only the pointer is kept: the child must live as long as the panel uses it.
  m_children.push_back(child);
  child->setOwner(owner);
}

void suGuiwToneFramePanel::addModChoice(int id, bool vibrato, qoCtrl* field,
                                        qoWinDropList* list) {
  if (!field || !list) return;
  // One id serves the field, the record and the slot hooks, which lets onCommand get from a
  // reported id back to the right list and setting.
  field->setId(id);
  m_choices.push_back({id, vibrato, field, list});
  if (owner) owner->applyMarkImage(list);
  addChild(field);
}

void suGuiwToneFramePanel::addSlider(qoCtrl* slider) {
  if (!slider) return;
  m_sliders.push_back(slider);
  addChild(slider);
}

void suGuiwToneFramePanel::addCheck(qoCtrl* check) {
  if (!check) return;
  m_checks.push_back(check);
  addChild(check);
}

void suGuiwToneFramePanel::addValueField(int editId, qoCtrl* field) {
  if (!field) return;
  // The edit id is kept apart from the field's own id, which is not set here; it is what
  // onEditDone matches when the text comes back.
  m_fields.push_back({editId, field});
  addChild(field);
}

void suGuiwToneFramePanel::setAxisGraph(suGuiwFrameGraph* graph) {
  // The view stays out of m_children, so drawing, hit testing and styling each handle it
  // separately. It receives the current bindings here, so it may be set before or after the
  // workstation and layer panel.
  axisGraph = graph;
  if (graph) {
    graph->setOwner(owner);
    graph->setWorkstation(workstation);
    graph->setEditState(editState);
  }
}

int suGuiwToneFramePanel::rowHeight() const { return owner ? owner->layout.rowHeight : 20; }

int suGuiwToneFramePanel::gap() const { return owner ? owner->layout.cellGap : 4; }

int suGuiwToneFramePanel::placeLabelled(int x, int y, qoCtrl* label, int labelWidth,
                                        qoCtrl* control, int controlWidth) {
  if (label) label->setBounds(x, y, labelWidth, rowHeight());
  if (control) control->setBounds(x + labelWidth, y, controlWidth, rowHeight());
  // With x 10, a label of 60, a control of 80 and a gap of 4 the next x is 154. A null label or
  // control still takes up its width.
  return x + labelWidth + controlWidth + gap();
}

// ---- what the owner calls

bool suGuiwToneFramePanel::setWorkstation(suWs* station) {
  workstation = station;
  if (axisGraph) axisGraph->setWorkstation(station);
  return true;
}

bool suGuiwToneFramePanel::setLayerPanel(suGuiwToneLayers* panel) {
  layerPanel = panel;
  // The layer panel shows a tone (a main key node); its edit state is the
  // node's voice set-up.
  suMainKeyNode* tone = panel ? dynamic_cast<suMainKeyNode*>(panel->sound) : nullptr;
  // This points into the tone shown at the time of the call and does not follow a later change of
  // the panel's sound; setLayerPanel has to be called again for that.
  editState = tone ? &tone->voiceSetup : nullptr;
  if (axisGraph) axisGraph->setEditState(editState);
  return true;
}

bool suGuiwToneFramePanel::show(int value, suWaveGen* shown, suTremoloList* tremoloList,
                                suVibratoList* vibratoList) {
  ownerValue = value;
  tremolos = tremoloList;
  vibratos = vibratoList;
  // The frame and lists must be stored before the calls below, which read them. The closing layout
  // is needed even though syncAxis ends in one, because syncAxis returns early without an edit
  // state.
  setFrame(shown);
  fillModChoices();
  syncAxis();
  showValues();
  return layout();
}

bool suGuiwToneFramePanel::setFrame(suWaveGen* shown) {
  frame = shown;
  return true;
}

bool suGuiwToneFramePanel::clearFrame() {
  setFrame(nullptr);
  // The lists are the frame's layer's, which may go with it.
  tremolos = nullptr;
  // The drop lists keep their old entries until the next show, but pressModChoice does not open
  // them while there is no frame.
  vibratos = nullptr;
  return showValues();
}

bool suGuiwToneFramePanel::syncAxis() {
  if (!editState) return false;
  if (axisGraph) {
    int32_t start = 0, length = 0;
    editState->visibleRange(&start, &length);
    const suAnalysisSet& axis = editState->spectrum;
    // The view takes the width of the axis, not its upper end: an axis from 100 to 8100 Hz gives a
    // total of 8000.
    axisGraph->setRangeTotal(axis.maximumHz() - axis.minimumHz());
    axisGraph->setVisibleRange(start, length);
  }
  return layout();
}

bool suGuiwToneFramePanel::writeBackAxis() {
  if (!editState || !axisGraph) return false;
  editState->setAxisStart(axisGraph->rangeModel()->position);
  // Reading the range back through syncAxis makes the view show what the edit state holds after
  // the store.
  return syncAxis();
}

bool suGuiwToneFramePanel::showValues() {
  showModChoices();
  return updateEnabled();
}

bool suGuiwToneFramePanel::updateEnabled() { return true; }

bool suGuiwToneFramePanel::applyChange() {
  if (!frame) return false;
  frame->setDirty(1);
  notifyToneChanged();
  return showValues();
}

bool suGuiwToneFramePanel::notifyToneChanged() {
  if (editState) editState->setSoundState(1);
  if (layerPanel && layerPanel->editor) layerPanel->editor->markChanged(true);
  return true;
}

// ---- the patterns

const suGuiwToneFramePanel::ModChoice* suGuiwToneFramePanel::modChoice(int id) const {
  for (const ModChoice& c : m_choices)
    if (c.id == id) return &c;
  return nullptr;
}

bool suGuiwToneFramePanel::fillModChoices() {
  for (const ModChoice& c : m_choices) {
    qoChoiceList& entries = c.list->choices;
    entries.clear();
    if (c.vibrato && vibratos) {
      vibratos->fillChoices(entries);
    } else if (!c.vibrato && tremolos) {
      tremolos->fillChoices(entries);
    } else {
      // Also reached when the list of the choice's own kind is missing, so the drop list still
      // offers a way to clear the setting.
      entries.add("OFF", "0", 0);
    }
  }
  return true;
}

bool suGuiwToneFramePanel::showModChoices() {
  for (const ModChoice& c : m_choices) {
    if (!frame) {
      c.field->setText("");
      continue;
    }
    qoStr name("OFF");
    if (c.vibrato) {
      suToneVibrato** slot = vibratoSlot(c.id);
      if (slot && *slot) name = (*slot)->name;
    } else {
      suToneTremolo** slot = tremoloSlot(c.id);
      if (slot && *slot) name = (*slot)->name;
    }
    c.field->setText(name);
  }
  return true;
}

bool suGuiwToneFramePanel::pressModChoice(qoCtrlEvent* event, const ModChoice& c) {
  if (!frame) return false;
  int position = -1;
  if (c.vibrato) {
    suToneVibrato** slot = vibratoSlot(c.id);
    if (slot && *slot && vibratos) position = vibratos->indexOf(*slot);
  } else {
    suToneTremolo** slot = tremoloSlot(c.id);
    if (slot && *slot && tremolos) position = tremolos->indexOf(*slot);
  }
  // Row 0 is "OFF", so the starting position of -1 marks it when nothing is set, and a setting at
  // index 2 marks row 3.
  return openDropListForElement(event->window, c.list, c.field, position + 1);
}

bool suGuiwToneFramePanel::onChoice(int id, int value) {
  const ModChoice* c = modChoice(id);
  if (!c) return false;
  if (!frame) return true;
  if (c->vibrato) {
    suToneVibrato** slot = vibratoSlot(id);
    if (!slot) return true;
    suToneVibrato* entry = nullptr;
    if (value != 0) {
      // Undoes the offset made by the "OFF" row: value 3 fetches the entry at index 2. The failure
      // is logged, yet the answer is true because the id does belong to this panel.
      entry = vibratos ? vibratos->at(value - 1) : nullptr;
      // A list that changed under the open drop list: store nothing.
      if (!entry) return !framePanelFail(__LINE__);
    }
    *slot = entry;
  } else {
    suToneTremolo** slot = tremoloSlot(id);
    if (!slot) return true;
    suToneTremolo* entry = nullptr;
    if (value != 0) {
      entry = tremolos ? tremolos->at(value - 1) : nullptr;
      if (!entry) return !framePanelFail(__LINE__);
    }
    *slot = entry;
  }
  applyChange();
  showValues();
  return true;
}

int suGuiwToneFramePanel::onEditDone(int id, qoStr text) {
  const ValueField* field = nullptr;
  for (const ValueField& f : m_fields)
    if (f.editId == id) field = &f;
  if (!field) return 0;
  if (!frame) return 1;
  double value = 0.0;
  // An empty text gives 0; a text that gives no finite number changes
  // nothing.
  if (text.length() != 0 && !typedNumber(text, &value)) return 1;
  // A hook that answers false has changed nothing, so the tone is not marked changed. The answer
  // below is 1 either way, since it only says whose id it was.
  if (storeValue(id, value)) {
    applyChange();
    showValues();
  }
  return 1;
}

bool suGuiwToneFramePanel::onNotify(int id, int code) {
  // The test against 0 keeps a view without an id from claiming reports that carry id 0.
  if (axisGraph && id == axisGraph->id() && id != 0) {
    if (code != 5) return false;
    writeBackAxis();
    return true;
  }
  for (qoCtrl* slider : m_sliders) {
    if (slider->id() != id) continue;
    if (code != 14 && code != 15) return false;
    if (!frame) {
      // The slider followed the drag; without a frame it shows 0 again.
      if (code == 15) slider->setValue(0);
      return true;
    }
    // Code 14 stores without applying, so dragging does not mark the tone changed at each step.
    // Code 15 stores the final value first and then applies it once.
    storeSliderValue(id, slider->value());
    if (code == 15) sliderReleased(id);
    return true;
  }
  for (qoCtrl* check : m_checks) {
    if (check->id() != id) continue;
    if (code != 1) return false;
    if (!frame) {
      // The box toggled itself; without a frame it shows unchecked again.
      check->setValue(0);
      return true;
    }
    // The values are shown even when the hook refuses, because the box has already toggled itself
    // and must return to the frame's flag.
    if (toggleCheck(id)) applyChange();
    showValues();
    return true;
  }
  return false;
}

bool suGuiwToneFramePanel::storeSliderValue(int, int) { return false; }

bool suGuiwToneFramePanel::sliderReleased(int) { return applyChange(); }

bool suGuiwToneFramePanel::storeValue(int, double) { return false; }

bool suGuiwToneFramePanel::toggleCheck(int) { return false; }

// The id is ignored, so a panel with two tremolo choices must override this or both would edit the
// same reference. The same holds for vibratoSlot. The answer points into the frame and is valid
// only while that frame exists.
suToneTremolo** suGuiwToneFramePanel::tremoloSlot(int) {
  return frame ? &frame->ampModRef : nullptr;
}

suToneVibrato** suGuiwToneFramePanel::vibratoSlot(int) {
  return frame ? &frame->pitchModRef : nullptr;
}

// ---- qoCtrl and qoCtrlPanel

int suGuiwToneFramePanel::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // The first control hit settles the press even if it answers 0; nothing beneath it is tried.
  // Controls are tested by kind: choices, sliders, checks, then value fields.
  if (axisGraph && axisGraph->hitTest(x, y)) return axisGraph->onMouseDown(event);
  for (const ModChoice& c : m_choices)
    if (c.field->hitTest(x, y)) return pressModChoice(event, c) ? 1 : 0;
  for (qoCtrl* slider : m_sliders)
    if (slider->hitTest(x, y)) return startPressDrag(event, slider) ? 1 : 0;
  for (qoCtrl* check : m_checks)
    if (check->hitTest(x, y)) return startPressDrag(event, check) ? 1 : 0;
  for (const ValueField& f : m_fields)
    if (f.field->hitTest(x, y))
      return editElementWithId(event->window, f.editId, f.field, f.field->text()) ? 1 : 0;
  return 0;
}

int suGuiwToneFramePanel::onMouseMove(qoCtrlEvent* event) {
  // Moves are offered without a hit test, so a drag can go on after the pointer has left the
  // control.
  if (axisGraph && axisGraph->onMouseMove(event) != 0) return 1;
  // A slider follows the moves between its own press and release; the
  // press drag only brings it the release.
  for (qoCtrl* slider : m_sliders)
    if (slider->onMouseMove(event) != 0) return 1;
  return qoCtrlPanel::onMouseMove(event);
}

int suGuiwToneFramePanel::onMouseUp(qoCtrlEvent* event) {
  if (axisGraph && axisGraph->onMouseUp(event) != 0) return 1;
  return qoCtrlPanel::onMouseUp(event);
}

bool suGuiwToneFramePanel::releasePresses() {
  if (axisGraph) axisGraph->releasePresses();
  return qoCtrlPanel::releasePresses();
}

bool suGuiwToneFramePanel::onCommand(int, unsigned command, int code) {
  // The command packs two numbers: 13174693 splits into the high word 201, a drop list choice, and
  // the low word 1957, the id. A high word of 0 is a plain report, and any other value is refused.
  const int id = (int)(command & 0xFFFF);
  if ((int)(command >> 16) == qoDropListChosen) {
    const ModChoice* c = modChoice(id);
    if (!c) return false;
    // The list reports its row; the entry's value says what it stands for.
    const qoStr value = c->list->choices.valueAt(code);
    if (value.length() == 0) return !framePanelFail(__LINE__);
    return onChoice(id, value.toInt());
  }
  if ((command >> 16) != 0) return false;
  return onNotify(id, code);
}

int suGuiwToneFramePanel::onCommandText(int, int b, qoStr text) { return onEditDone(b, text); }

bool suGuiwToneFramePanel::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The children are placed in window coordinates: draw them with the
  // origin the base's draw used for this panel.
  m_originX = rect.x - x;
  m_originY = rect.y - y;
  if (axisGraph) axisGraph->draw(draw, m_originX, m_originY);
  for (qoCtrl* child : m_children) child->draw(draw, m_originX, m_originY);
  return true;
}
