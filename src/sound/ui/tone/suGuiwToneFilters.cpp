/*
 * Edits the list of filter frames in a tone layer through a strip, a row of buttons and one of two
 * panels below them. The current frame is kept in the shared edit state: selectFilter writes it
 * there and passes it to the strip and the layers panel, while currentFilter reads it back and
 * checks it against the bound list. Adding, copying and deleting change the list, rebuild the
 * strip, select a frame and then tell the target through applyChange. Call setWorkstation and
 * setNotifyTarget before attach, which hands the sample rate and the edit state to the strip.
 */
#include "suGuiwToneFilters.h"

#include <windows.h>

#include <new>

#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "suFormantList.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suPartialGroupList.h"
#include "suTone.h"
#include "suToneLayerSet.h"
#include "suVoiceSetup.h"
#include "suWs.h"

static const char* const kFiltersTag = "suGuiwToneFilters";

// Returns false so that a caller can trace the failing line and leave in one statement.
static bool filtersFail(int line) {
  traceLog("E:%s:%d\n", kFiltersTag, line);
  return false;
}

suGuiwToneFilters::suGuiwToneFilters()
    : ws(nullptr),
      tone(nullptr),
      layer(nullptr),
      filters(nullptr),
      waves(nullptr),
      target(nullptr),
      editState(nullptr),
      pressed(nullptr) {
  strip.setId(kStripId);
  layersPanel.setId(kPanelId);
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
  enableLabel.setText("有効");
  enableToggle.setId(kEnableId);
  // Nothing is bound yet, so this disables all five buttons and the toggle.
  updateEnabled();
}

suGuiwToneFilters::~suGuiwToneFilters() {}

// A child control missing from this list would not receive the colour set.
bool suGuiwToneFilters::setOwner(qoColorSet* look) {
  qoCtrl::setOwner(look);
  qoCtrl* members[] = {&strip,           &previousButton, &nextButton,   &addButton,
                       &duplicateButton, &deleteButton,   &enableLabel,  &enableToggle,
                       &layersPanel,     &filterPane};
  for (qoCtrl* member : members) member->setOwner(look);
  return true;
}

// ---- binding

bool suGuiwToneFilters::attach(suMainKeyNode* node, suTone* toneLayer) {
  // Attaching the same layer again skips this release, but the selection still goes back to the
  // first frame below.
  if (toneLayer != layer) {
    // The filter frames of the old layer may go with it.
    if (editState) editState->clearCurrentFilterFrame();
    layersPanel.stopListening();
    layersPanel.setFilter(nullptr);
    layersPanel.clearFrame();
  }
  tone = node;
  layer = toneLayer;
  // Points into the layer itself, so it is valid only as long as the layer is; attach must be
  // called with another layer or null before that one is freed.
  filters = layer ? &layer->formants : nullptr;
  // Without a workstation the strip works at 44100. A station set later reaches the strip only at
  // the next attach.
  strip.setSource(editState, filters, ws ? ws->rateOf(1) : 44100.0);
  filterPane.show(0);
  selectFilter(filters ? filters->at(0) : nullptr);
  return true;
}

bool suGuiwToneFilters::setWorkstation(suWs* station) {
  ws = station;
  layersPanel.setWorkstation(station);
  filterPane.setWorkstation(station);
  return true;
}

// The edit state lies inside the target's sound. If that is missing or is not a suMainKeyNode,
// editState is null, no frame can be current and the filter pane stays on show.
bool suGuiwToneFilters::setNotifyTarget(suGuiwToneLayers* notifyTarget) {
  target = notifyTarget;
  layersPanel.setLayerPanel(notifyTarget);
  filterPane.setLayerPanel(notifyTarget);
  suMainKeyNode* shown = target ? dynamic_cast<suMainKeyNode*>(target->sound) : nullptr;
  editState = shown ? &shown->voiceSetup : nullptr;
  return true;
}

bool suGuiwToneFilters::setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants) {
  return layersPanel.setToolPanels(markers, formants);
}

bool suGuiwToneFilters::setWaves(suWaveList* waveList) {
  waves = waveList;
  return true;
}

bool suGuiwToneFilters::setDuration(double seconds) { return strip.setDuration(seconds); }

bool suGuiwToneFilters::stopListening() {
  layersPanel.stopListening();
  return true;
}

// ---- the current filter frame

suToneLayerSet* suGuiwToneFilters::currentFilter() const {
  // The edit state may name a frame from another layer, hence the lookup. A non-null answer also
  // proves that filters is set, and callers rely on this when they use filters without a test of
  // their own.
  suToneLayerSet* current = editState ? editState->currentFilterFrame() : nullptr;
  // Only a filter frame of the bound layer is edited here.
  return current && filters && filters->indexOf(current) >= 0 ? current : nullptr;
}

// The edit state is written first because showValues and layout below both choose their panel
// through currentFilter. Null selects nothing and brings up the filter pane.
bool suGuiwToneFilters::selectFilter(suToneLayerSet* filter) {
  if (editState) {
    if (filter) {
      editState->setCurrentFilterFrame(filter);
    } else {
      editState->clearCurrentFilterFrame();
    }
  }
  strip.selectFrame(filter);
  if (filter && layer) {
    // The panel gets the layer with its tremolo and vibrato lists before the frame that is edited
    // against them.
    layersPanel.show(0, layer, &layer->tremolos, &layer->vibratos, waves);
    layersPanel.setFilter(filter);
  } else {
    layersPanel.setFilter(nullptr);
  }
  if (target) target->showValues();
  showValues();
  // The selection may have swapped the panel and added or removed the enable toggle, so the row is
  // laid out again.
  return layout();
}

// Index 0 has no predecessor and -1 means no current frame; both answer false and leave the
// selection alone.
bool suGuiwToneFilters::previousFilter() {
  suToneLayerSet* current = currentFilter();
  const int index = current ? filters->indexOf(current) : -1;
  if (index <= 0) return false;
  return selectFilter(filters->at(index - 1));
}

bool suGuiwToneFilters::nextFilter() {
  suToneLayerSet* current = currentFilter();
  const int index = current ? filters->indexOf(current) : -1;
  // With three frames, index 2 stops here because 2 + 1 reaches the count.
  if (index < 0 || index + 1 >= filters->count()) return false;
  return selectFilter(filters->at(index + 1));
}

// Times are laid out on the sorted list and the strip is rebuilt last, so it shows the final
// order. The caller must make sure that filters is set.
bool suGuiwToneFilters::reorder() {
  filters->sort();
  filters->layoutTimes();
  return strip.rebuildItems();
}

// The new frame goes after the current one, or after the last when none is current. In an empty
// list there is no reference, and the frame keeps the time it was constructed with.
bool suGuiwToneFilters::addFilter() {
  if (!filters) return false;
  filters->layoutTimes();
  suToneLayerSet* reference = currentFilter();
  if (!reference) reference = filters->at(filters->count() - 1);
  suToneLayerSet* added = new (std::nothrow) suToneLayerSet();
  if (!added) return filtersFail(__LINE__);
  // A frame is given one group before it enters the list; if that fails it is still owned here and
  // is deleted.
  if (!added->layers().newGroup()) {
    delete added;
    return filtersFail(__LINE__);
  }
  // A new filter frame works at the layer's pitch.
  added->setBase(layer->baseFrequencyOf());
  const int at = reference ? filters->indexOf(reference) + 1 : filters->count();
  if (!filters->insertAt(at, added)) return filtersFail(__LINE__);
  // Halfway through the reference: one at 1.0 with length 0.4 puts the new frame at 1.2. The time
  // is set before reorder so that the sort works with it.
  if (reference) added->setTime(reference->time() + reference->ownLength / 2.0);
  reorder();
  selectFilter(added);
  applyChange();
  return layout();
}

bool suGuiwToneFilters::duplicateFilter() {
  suToneLayerSet* source = currentFilter();
  if (!source) return false;
  filters->layoutTimes();
  suToneLayerSet* copy = source->clone();
  if (!copy) return filtersFail(__LINE__);
  // The copy stays in the same layer, so both lists of each pair are this layer's own.
  copy->remapReferences(*source, &layer->tremolos, &layer->tremolos, &layer->vibratos,
                        &layer->vibratos);
  if (!filters->insertAt(filters->indexOf(source) + 1, copy)) return filtersFail(__LINE__);
  copy->setTime(source->time() + source->ownLength / 2.0);
  reorder();
  selectFilter(copy);
  applyChange();
  return layout();
}

// Uses the shared message box if there is one, else the system box, where only Yes counts as
// consent. Without an editor the question has no owner window.
bool suGuiwToneFilters::ask(const char* question) {
  HWND owner = nullptr;
  if (target && target->editor) owner = target->editor->hwnd;
  if (qoMessageBox::instance()) return qoMessageBox::instance()->ask(owner, question);
  return qoMessageBoxShow(owner, question, "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

bool suGuiwToneFilters::deleteFilter() {
  if (!ask("削除しますか？")) return false;
  // Read after the question is answered, so the frame deleted is the one current at that moment.
  suToneLayerSet* current = currentFilter();
  if (!current) return false;
  const int index = filters->indexOf(current);
  // The layers panel, the edit state and the strip let go before it goes.
  layersPanel.stopListening();
  layersPanel.filterRemoved(current);
  layersPanel.setFilter(nullptr);
  if (editState) editState->clearCurrentFilterFrame();
  // The index was taken beforehand; the frame must not be used after this line. Removal leaves the
  // others in order, so no sort is needed.
  filters->removeAt(index);
  filters->layoutTimes();
  strip.rebuildItems();
  // Deleting index 2 selects index 1. Deleting the first frame leaves none current, even if others
  // remain.
  selectFilter(index > 0 ? filters->at(index - 1) : nullptr);
  applyChange();
  return layout();
}

bool suGuiwToneFilters::toggleEnabled() {
  suToneLayerSet* current = currentFilter();
  if (!current) return false;
  current->enabled = current->enabled ? 0 : 1;
  return applyChange();
}

// The target hears of the change before the controls here are refreshed.
bool suGuiwToneFilters::applyChange() {
  if (target) target->toneChanged();
  return showValues();
}

bool suGuiwToneFilters::showValues() {
  suToneLayerSet* current = currentFilter();
  enableToggle.setValue(current && current->enabled ? 1 : 0);
  shownPanel()->showValues();
  return updateEnabled();
}

// Adding needs only a bound list, whereas the other buttons and the toggle need a current frame.
bool suGuiwToneFilters::updateEnabled() {
  const bool hasFilter = currentFilter() != nullptr;
  qoCtrl* needFilter[] = {&previousButton, &nextButton, &duplicateButton, &deleteButton,
                          &enableLabel, &enableToggle};
  for (qoCtrl* c : needFilter) c->setDisabled(!hasFilter);
  addButton.setDisabled(filters == nullptr);
  return true;
}

// Only the first value is used. It goes to the frame alone; the target is not told from here.
bool suGuiwToneFilters::setGrid(double a, double b) {
  (void)b;
  suToneLayerSet* current = currentFilter();
  return current ? current->setValue(a) : false;
}

double suGuiwToneFilters::gridValue() const {
  suToneLayerSet* current = currentFilter();
  return current ? current->value() : 0.0;
}

// For frames whose times have changed: sorts and lays them out again, where refreshFrames only
// rebuilds the strip.
bool suGuiwToneFilters::applyFrames() {
  if (!filters) return false;
  return reorder();
}

bool suGuiwToneFilters::refreshFrames() { return strip.rebuildItems(); }

// Values, layout, commands and mouse events all ask here which panel is active, so they agree as
// soon as the current frame changes. Never null.
suGuiwToneFramePanel* suGuiwToneFilters::shownPanel() {
  if (currentFilter()) return &layersPanel;
  return &filterPane;
}

// ---- layout, drawing and events

bool suGuiwToneFilters::arrange() {
  // Worked example at (0, 0), 600 by 300, with gap 4 and row 20: the button row is at y 24, the
  // buttons end at 200, the toggle at 256, and the header rectangle starts at 260 with width 340.
  // The panel gets 300 - 20 - 4 - 20 = 256 and starts at 44, so it ends exactly at the bottom.
  const int gap = owner ? owner->layout.cellGap : 4;
  const int row = owner ? owner->layout.rowHeight : 20;
  const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  strip.setBounds(x, y, w, 20);
  const int rowY = y + 20 + gap;
  int left = x;
  qoCtrlType3* buttons[] = {&previousButton, &nextButton, &addButton, &duplicateButton,
                            &deleteButton};
  for (qoCtrlType3* b : buttons) {
    b->setBounds(left, rowY, 40, row);
    left += 40;
  }
  // Without a current frame these two keep their old bounds, which is why draw and onMouseDown
  // test for a frame before using them.
  if (currentFilter()) {
    enableLabel.setBounds(left, rowY, 32, row);
    enableToggle.setBounds(left + 32, rowY, 24, row);
    left += 56;
  }
  left += gap;
  layersPanel.setHeaderRect(left, rowY, x + w - left > 0 ? x + w - left : 0, row);
  const int panelHeight = h - row - gap - 20;
  shownPanel()->setBounds(x, rowY + row, w, panelHeight > 0 ? panelHeight : 0);
  return true;
}

bool suGuiwToneFilters::draw(qoDraw* surface, int originX, int originY) {
  if (!surface) return false;
  strip.draw(surface, originX, originY);
  qoCtrl* buttons[] = {&previousButton, &nextButton, &addButton, &duplicateButton,
                       &deleteButton};
  for (qoCtrl* b : buttons) b->draw(surface, originX, originY);
  if (currentFilter()) {
    layersPanel.draw(surface, originX, originY);
    enableLabel.draw(surface, originX, originY);
    enableToggle.draw(surface, originX, originY);
  } else {
    filterPane.draw(surface, originX, originY);
  }
  return true;
}

bool suGuiwToneFilters::drawAt(qoDraw* surface, int, int, int, int) { return draw(surface, 0, 0); }

// Remembers the member that took the press, so that later moves and the release go to it even when
// the pointer has left it.
int suGuiwToneFilters::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  pressed = nullptr;
  const int x = event->x, y = event->y;
  if (strip.contains(x, y)) {
    // A press in the strip that the strip declines ends here; nothing else is tried.
    if (strip.onMouseDown(event) == 0) return 0;
    pressed = &strip;
    return 1;
  }
  qoCtrl* members[] = {&previousButton, &nextButton, &addButton, &duplicateButton,
                       &deleteButton};
  for (qoCtrl* member : members) {
    if (member->hitTest(x, y)) {
      member->onMouseDown(event);
      pressed = member;
      return 1;
    }
  }
  if (currentFilter() && enableToggle.hitTest(x, y)) {
    enableToggle.onMouseDown(event);
    pressed = &enableToggle;
    return 1;
  }
  suGuiwToneFramePanel* panel = shownPanel();
  if (panel->hitTest(x, y) && panel->onMouseDown(event) != 0) {
    pressed = panel;
    return 1;
  }
  return 0;
}

int suGuiwToneFilters::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // During a press only the pressed member sees the move. Otherwise the strip is asked first, then
  // the shown panel.
  if (pressed) return pressed->onMouseMove(event) != 0 ? 1 : 0;
  if (strip.onMouseMove(event) != 0) return 1;
  return shownPanel()->onMouseMove(event) != 0 ? 1 : 0;
}

int suGuiwToneFilters::onMouseUp(qoCtrlEvent* event) {
  qoCtrl* member = pressed;
  // Cleared before the release is passed on, so whatever the release sets off finds no press
  // pending.
  pressed = nullptr;
  if (member) return member->onMouseUp(event);
  return shownPanel()->onMouseUp(event);
}

int suGuiwToneFilters::onCommandText(int a, int b, qoStr text) {
  return currentFilter() ? layersPanel.onCommandText(a, b, text) : 0;
}

bool suGuiwToneFilters::onCommand(int source, unsigned command, int code) {
  // The shown panel gets the first chance at every command; only what it declines is matched
  // against the ids below.
  if (shownPanel()->onCommand(source, command, code)) return true;
  if ((command >> 16) != 0) return false;
  const int id = (int)(command & 0xFFFF);
  switch (id) {
    case kStripId:
      if (code == suGuiwItemStrip::kTimeChanged) {
        // A changed time is only reported; the list is not sorted here.
        applyChange();
      } else if (code == suGuiwItemStrip::kItemPressed || code == suGuiwItemStrip::kEmptyPressed) {
        // The strip was given the edit state in attach, so the current frame is read from there,
        // and selecting it again brings the panels and layout into line.
        selectFilter(currentFilter());
      }
      return true;
    case kPreviousId:
      // The buttons and the toggle act on code 1 only; their other reports count as handled
      // without any effect.
      if (code == 1) previousFilter();
      return true;
    case kNextId:
      if (code == 1) nextFilter();
      return true;
    case kAddId:
      if (code == 1) addFilter();
      return true;
    case kDuplicateId:
      if (code == 1) duplicateFilter();
      return true;
    case kDeleteId:
      if (code == 1) deleteFilter();
      return true;
    case kEnableId:
      if (code == 1) toggleEnabled();
      return true;
    default:
      return false;
  }
}

bool suGuiwToneFilters::isBusy() { return strip.isBusy() || shownPanel()->isBusy(); }

// Drops the remembered press too, so a later move is not sent to a member that has already let go.
bool suGuiwToneFilters::releasePresses() {
  pressed = nullptr;
  strip.releasePresses();
  return shownPanel()->releasePresses();
}
