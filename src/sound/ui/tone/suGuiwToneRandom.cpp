/*
 * Edits one borrowed random record through a small tool window. Presses come in at
 * controlsPointerDown, which opens a text edit or forwards the press to a control; the results
 * return through controlsEditedText to onEditDone and through controlsCommand to onNotify. Both
 * write the record and, except during a curve drag, go on to applyChange, which updates the
 * cursor, reports the change and refills the controls from the record. The record is thus the one
 * source of what is shown. bind sets cursor and record together and unbind clears them together;
 * without a record the controls are blank or zero, and disabled.
 */
#include "suGuiwToneRandom.h"

#include <cstdio>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneNotify.h"
#include "suMainKeyNode.h"
#include "suPartialRandomiser.h"
#include "suToneCursorCalls.h"
#include "suVoiceSetup.h"

namespace {

const char* const kRandomTag = "suGuiwToneRandom";
const char* const kRandomTitle = "ﾗﾝﾀﾞﾑ設定";

// Both paths give an object that stays valid after the call: the controls keep this pointer as
// their owner. The static stands in when no skin exists.
qoColorSet* randomPanelStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

// Rounds the text only: 1.239 in the record shows as "1.24". snprintf cuts at the buffer size and
// still terminates, so a huge value cannot run past text.
qoStr twoDecimals(double x) {
  char text[64];
  snprintf(text, sizeof text, "%.02lf", x);
  return qoStr(text);
}

}  // namespace

suGuiwToneRandom::suGuiwToneRandom()
    : cursor(nullptr),
      record(nullptr),
      ws(nullptr),
      editor(nullptr),
      notify(nullptr),
      layers(nullptr),
      editState(nullptr),
      curveSlider(-100, 100),
      patternButton("ﾗﾝﾀﾞﾑﾊﾟﾀｰﾝ変更"),
      refPatternButton("ﾗﾝﾀﾞﾑﾊﾟﾀｰﾝ変更") {
  className = kRandomTag;
  look = randomPanelStyle();
  // A helper of the editor: it must not take the focus from it, nor open
  // under the pointer.
  noActivate = true;
  avoidCursor = true;
  title = kRandomTitle;

  struct Label {
    qoCtrlType1* label;
    const char* text;
  } labels[] = {{&generateLabel, "ﾗﾝﾀﾞﾑ生成"}, {&countLabel, "生成数"},        {&pitchLabel, "音程幅(Hz)"},
                {&volumeLabel, "音量幅(dB)"},  {&gainLabel, "ｹﾞｲﾝ(dB)"},       {&curveLabel, "ｶｰﾌﾞ"},
                {&referenceLabel, "基準周波数"}, {&refPitchLabel, "音程幅(Hz)"}, {&refVolumeLabel, "音量幅(dB)"},
                {&playLabel, "基準ﾏｰｶを鳴らす"}};
  for (const Label& l : labels) l.label->attachText(look, l.text, 1);
  struct Box {
    qoCtrlType26* box;
    int id;
  } boxes[] = {{&generateBox, kGenerate}, {&referenceBox, kReference}, {&playBox, kPlayReference}};
  for (const Box& b : boxes) {
    b.box->setOwner(look);
    b.box->setId(b.id);
  }
  // The ids given here are the ones onEditDone switches on, so a new field needs an entry in both
  // places.
  struct Field {
    qoCtrlType20* field;
    int id;
  } fields[] = {{&countField, kCount}, {&pitchField, kPitchWidth},       {&volumeField, kVolumeWidth},
                {&gainField, kGain},   {&refPitchField, kRefPitchWidth}, {&refVolumeField, kRefVolumeWidth}};
  for (const Field& f : fields) {
    f.field->setOwner(look);
    f.field->setId(f.id);
  }
  // The slider counts whole hundredths of the curve: -100 .. 100 stands for -1.00 .. 1.00.
  // onNotify divides by 100 and showValues multiplies, so position 25 is a curve of 0.25.
  curveSlider.setup(look, -100, 100, 0);
  curveSlider.setId(kCurve);
  patternButton.setOwner(look);
  patternButton.setId(kPattern);
  refPatternButton.setOwner(look);
  refPatternButton.setId(kRefPattern);
  // Drawn in this order; presses go to the elements only (labels take none).
  qoCtrl* all[] = {&generateLabel, &generateBox,    &countLabel,     &countField,    &pitchLabel,
                   &pitchField,    &volumeLabel,    &volumeField,    &gainLabel,     &gainField,
                   &curveLabel,    &curveSlider,    &patternButton,  &referenceLabel, &referenceBox,
                   &refPitchLabel, &refPitchField,  &refVolumeLabel, &refVolumeField, &refPatternButton,
                   &playLabel,     &playBox};
  for (qoCtrl* c : all) controls.add(c);
  int w = 0, h = 0;
  // look must be set by now, as preferredSize and onLayout read it. Called from a constructor,
  // these virtual methods run in this class's version even for a derived panel. The provisional
  // clientRect gives the controls bounds before any window exists.
  preferredSize(w, h);
  clientRect.set(0, 0, w, h);
  onLayout();
  showValues();
}

suGuiwToneRandom::~suGuiwToneRandom() {
  // The window goes before the controls it draws and routes to.
  if (hwnd) destroyWindow();
  // A drag still running on the slider ends before the slider goes.
  controls.drags.clear();
  controls.clear();
}

// A notify target takes over completely: its answer is returned, and neither the edit state nor
// the editor is marked here.
bool suGuiwToneRandom::toneChanged() {
  if (notify) return notify->toneChanged();
  // What the curves container's change notice does for the panels: the
  // tone's sound must be rebuilt, and the instrument is changed.
  if (editState) editState->setSoundState(1);
  if (editor) editor->markChanged(true);
  return true;
}

// Called once the record holds the new value. The cursor is updated before the change is reported,
// so a listener finds the generators already brought up to date; showValues comes last and
// replaces a typed text with what the record stored.
bool suGuiwToneRandom::applyChange() {
  suToneCursor::update(cursor, true);
  toneChanged();
  return showValues();
}

bool suGuiwToneRandom::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwToneRandom::setNotifyTarget(suGuiwToneNotify* target) {
  notify = target;
  return true;
}

// editor and layers are stored as given, null included, while editState needs pane, window and the
// window's sound. It points into that sound, so the panel must be attached again when the editor
// gets another one.
bool suGuiwToneRandom::attachEditor(suGuiwEdTone* window, suGuiwToneLayers* pane) {
  editor = window;
  layers = pane;
  // The edit state is the one of the editor's tone; without a layer pane
  // there is no tone bound to edit.
  editState = (pane && window && window->sound) ? &window->sound->voiceSetup : nullptr;
  return true;
}

qoStr suGuiwToneRandom::composedTitle() const {
  qoStr text(kRandomTitle);
  if (name.length() > 0) text = text + " - " + name;
  return text;
}

// The name, title and values are renewed even when the window is already open, so the panel can be
// relabelled in place.
bool suGuiwToneRandom::openAt(qoWin& owner, int x, int y, const qoStr& label) {
  name = label;
  setTitle(composedTitle());
  showValues();
  // The position is taken only while there is no window; an open panel stays where it stands.
  if (!hwnd) storedPosition.set(x, y);
  if (!open(owner)) {
    traceLog("E:%s:%d\n", kRandomTag, __LINE__);
    return false;
  }
  // Noted only after open succeeded; close is what clears it again.
  if (editState) editState->randomPanelShown = 1;
  return true;
}

// A null record unbinds even when a generator is passed, so cursor is not left set without a
// record.
bool suGuiwToneRandom::bind(suToneGenRef* generator, suPartialRandomiser* settings) {
  if (!settings) return unbind();
  cursor = generator;
  record = settings;
  showValues();
  redrawIfVisible();
  return true;
}

bool suGuiwToneRandom::unbind() {
  // A slider drag of the old record must not reach the next one.
  controls.drags.clear();
  cursor = nullptr;
  record = nullptr;
  showValues();
  redrawIfVisible();
  return true;
}

// Compares the pointers and does not read the record. The null test comes first because an unbound
// panel has a null record too, which would otherwise count as a match.
bool suGuiwToneRandom::release(const suPartialRandomiser* settings) {
  if (!settings || settings != record) return false;
  return unbind();
}

// The shown flag is cleared before refreshAll, so the editor refreshes from a state in which the
// panel is already gone. It also works without a window: then only the destroying is skipped.
bool suGuiwToneRandom::close() {
  if (editState) editState->randomPanelShown = 0;
  if (editor) editor->refreshAll();
  if (hwnd) destroyWindow();
  return true;
}

// Sends the tool window's own closing through close, so the shown flag and the editor are brought
// up to date on that path as well.
bool suGuiwToneRandom::closeWindow() { return close(); }

bool suGuiwToneRandom::showValues() {
  if (record) {
    generateBox.setValue(record->enabled ? 1 : 0);
    countField.setText(qoStr(record->copies));
    pitchField.setText(twoDecimals(record->freqSpread));
    volumeField.setText(twoDecimals(record->levelSpread));
    gainField.setText(twoDecimals(record->levelOffset));
    curveSlider.setValue(static_cast<int>(record->curve * 100.0));
    referenceBox.setValue(record->perNote ? 1 : 0);
    refPitchField.setText(twoDecimals(record->noteFreqSpread));
    refVolumeField.setText(twoDecimals(record->noteLevelSpread));
    playBox.setValue(record->flag ? 1 : 0);
  } else {
    // Without a record the controls are emptied, so the values of the last one do not linger.
    qoCtrlType26* boxes[] = {&generateBox, &referenceBox, &playBox};
    for (qoCtrlType26* b : boxes) b->setValue(0);
    qoCtrlType20* fields[] = {&countField, &pitchField, &volumeField, &gainField, &refPitchField, &refVolumeField};
    for (qoCtrlType20* f : fields) f->setText(qoStr(""));
    curveSlider.setValue(0);
  }
  return updateEnabled();
}

// Three groups: the two switches and the play box need just a record, the generation controls also
// need enabled, the reference controls also need perNote. With enabled 1 and perNote 0, the count
// field can be used and the reference pitch field cannot.
bool suGuiwToneRandom::updateEnabled() {
  const bool bound = record != nullptr;
  const bool generating = bound && record->enabled;
  const bool referencing = bound && record->perNote;
  qoCtrl* always[] = {&generateLabel, &generateBox, &referenceLabel, &referenceBox, &playLabel, &playBox};
  for (qoCtrl* c : always) c->setDisabled(!bound);
  qoCtrl* generation[] = {&countLabel, &countField, &pitchLabel, &pitchField, &volumeLabel, &volumeField,
                          &gainLabel,  &gainField,  &curveLabel, &curveSlider, &patternButton};
  for (qoCtrl* c : generation) c->setDisabled(!generating);
  qoCtrl* reference[] = {&refPitchLabel, &refPitchField, &refVolumeLabel, &refVolumeField, &refPatternButton};
  for (qoCtrl* c : reference) c->setDisabled(!referencing);
  return true;
}

bool suGuiwToneRandom::onEditDone(int id, const qoStr& text) {
  if (!record) return false;
  switch (id) {
    case kCount: {
      const int before = record->copies;
      // Typing 8 over 8 leaves copies equal to before, so the pattern stays; applyChange still
      // runs and puts the record's number back in the field.
      record->setCopies(text.toInt());
      // A count the record kept as it was needs no new pattern.
      if (record->copies != before) suToneCursor::newPattern(cursor, record);
      return applyChange();
    }
    case kPitchWidth: record->setFreqSpread(text.toDouble()); return applyChange();
    case kVolumeWidth: record->setLevelSpread(text.toDouble()); return applyChange();
    case kGain: record->setLevelOffset(text.toDouble()); return applyChange();
    case kRefPitchWidth: record->setNoteFreqSpread(text.toDouble()); return applyChange();
    case kRefVolumeWidth: record->setNoteLevelSpread(text.toDouble()); return applyChange();
    default: return false;
  }
}

// The answer tells controlsCommand whether to pass the notification on. The curve takes kinds 14
// (moving) and 15 (released); boxes and buttons take kind 1.
bool suGuiwToneRandom::onNotify(int id, int kind) {
  if (!record) return false;
  if (id == kCurve) {
    if (kind == 14) {
      // Shown while dragging; the generators follow at the release.
      record->setCurve(curveSlider.value() / 100.0);
      return showValues();
    }
    if (kind == 15) return applyChange();
    return false;
  }
  if (kind != 1) return false;
  switch (id) {
    // The record's flag is flipped instead of being copied from the box; applyChange then sets the
    // box from the record, so the two agree.
    case kGenerate: record->enabled = record->enabled ? 0 : 1; return applyChange();
    case kReference: record->perNote = record->perNote ? 0 : 1; return applyChange();
    case kPlayReference: record->flag = record->flag ? 0 : 1; return applyChange();
    // The pattern is renewed first, so that the cursor update inside applyChange already works
    // with it.
    case kPattern: suToneCursor::newPattern(cursor, record); return applyChange();
    case kRefPattern: suToneCursor::newReferencePattern(cursor, record); return applyChange();
    default: return false;
  }
}

bool suGuiwToneRandom::preferredSize(int& width, int& height) {
  width = 180;
  // Twelve rows, one for each pair and button that onLayout places; a row added there needs a
  // higher count here. Without a style the height is 12 * 24 + 4 = 292.
  height = look ? look->layout.rowsHeight(12) : 12 * 24 + 4;
  return true;
}

bool suGuiwToneRandom::onLayout() {
  if (!look) return false;
  qoPanelLayout& L = look->layout;
  const int g = L.cellGap;
  const int x = clientRect.x + g;
  const int w = clientRect.width - 2 * g;
  int y = clientRect.y + g;
  // Both helpers move y on to the next row, so the order of the calls below is the order on
  // screen. With a width of 180 and a gap of 4, w is 172: a 90 wide label leaves 82 to its
  // control, and a button starts 52 right of x.
  auto pair = [&](qoCtrl* label, qoCtrl* control, int labelWidth) {
    y = L.placePairRow(x, y, labelWidth, w - labelWidth, label, control);
  };
  auto rightButton = [&](qoCtrl* button) {
    button->setBounds(x + w - 120, y, 120, L.rowHeight);
    y = L.nextRow(y);
  };
  pair(&generateLabel, &generateBox, 80);
  pair(&countLabel, &countField, 90);
  pair(&pitchLabel, &pitchField, 90);
  pair(&volumeLabel, &volumeField, 90);
  pair(&gainLabel, &gainField, 90);
  pair(&curveLabel, &curveSlider, 90);
  rightButton(&patternButton);
  pair(&referenceLabel, &referenceBox, 80);
  pair(&refPitchLabel, &refPitchField, 90);
  pair(&refVolumeLabel, &refVolumeField, 90);
  rightButton(&refPatternButton);
  pair(&playLabel, &playBox, 80);
  return true;
}

bool suGuiwToneRandom::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int suGuiwToneRandom::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  qoCtrlType20* fields[] = {&countField, &pitchField, &volumeField, &gainField, &refPitchField, &refVolumeField};
  // Fields are tested first because a press on one opens a text edit, whose result arrives later
  // in controlsEditedText. The answer is 1 only when the edit really opened.
  for (qoCtrlType20* f : fields)
    if (f->hitTest(event->x, event->y)) return editElement(0, f) ? 1 : 0;
  // The boxes, buttons and the slider follow the pointer to the release.
  qoCtrl* pressable[] = {&generateBox, &referenceBox, &playBox, &patternButton, &refPatternButton, &curveSlider};
  for (qoCtrl* c : pressable)
    if (c->hitTest(event->x, event->y)) return controls.startForward(event, c) ? 1 : 0;
  return 0;
}

bool suGuiwToneRandom::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // A high word of 0 marks a control's notification, with the kind in lParam. What onNotify
  // refuses, such as anything while unbound, goes on to the base class.
  if (HIWORD(wParam) == 0 && onNotify(LOWORD(wParam), static_cast<int>(lParam))) return true;
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

int suGuiwToneRandom::controlsEditedText(qoWin*, int id, qoStr text) { return onEditDone(id, text) ? 1 : 0; }
