/*
 * Edits the formant envelope of one tone layer through a small tool window. A control's report
 * arrives in controlsCommand or controlsEditedText, goes to onNotify, onChosen or onEditDone,
 * which write into the bound envelope and have it retuned, and applyChange then updates the
 * cursor, reports the changed tone and reads the controls back from the envelope. Envelope, cursor
 * and modulation lists are borrowed pointers, and bound() guards the handlers that write through
 * them. Rebinding runs through setCursor, so the row flags, the title and the random panel change
 * together with the cursor.
 */
#include "suGuiwToneFormant.h"

#include <cstdio>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "suBandSet.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneNotify.h"
#include "suMainKeyNode.h"
#include "suPartial.h"
#include "suToneCursorCalls.h"
#include "suToneGenRef.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suVoiceSetup.h"

namespace {

const char* const kFormantTag = "suGuiwToneFormant";

// Never answers null: without a skin it hands out a function static, which lives until the program
// ends, so the panel may keep the pointer.
qoColorSet* formantPanelStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

// The text is cut at 63 characters by the buffer; 0.5 with "%.02lf" gives "0.50".
qoStr decimals(const char* format, double x) {
  char text[64];
  snprintf(text, sizeof text, format, x);
  return qoStr(text);
}

}  // namespace

// The look comes first because the labels, fields and drop lists below take it. Layout and values
// come last, since they work on controls that must already have their look and ids.
suGuiwToneFormant::suGuiwToneFormant()
    : ws(nullptr),
      editState(nullptr),
      record(nullptr),
      tremolos(nullptr),
      vibratos(nullptr),
      cursor(nullptr),
      noiseRows(false),
      vibratoRow(false),
      editor(nullptr),
      notify(nullptr),
      layers(nullptr),
      randomButton("ﾗﾝﾀﾞﾑの設定") {
  className = kFormantTag;
  title = "ﾌｫﾙﾏﾝﾄ";
  look = formantPanelStyle();
  // A floating helper of the editor: it must not take the focus from the
  // editor, nor open under the pointer.
  noActivate = true;
  avoidCursor = true;

  struct Label {
    qoCtrlType1* label;
    const char* text;
  } labels[] = {{&autoLabel, "ﾏｰｶの自動生成"}, {&scaleLabel, "ｽｹｰﾙ"},         {&exponentLabel, "指数"},
                {&useLabel, "基本周波数を使用"}, {&fundamentalLabel, "基本周波数"}, {&tremoloLabel, "Tr"},
                {&vibratoLabel, "Vib"},          {&noiseTypeLabel, "ﾉｲｽﾞﾀｲﾌﾟ"},  {&noiseWidthLabel, "ﾉｲｽﾞ幅(Hz)"}};
  for (const Label& l : labels) l.label->attachText(look, l.text, 1);
  // The ids set here are the ones the handlers switch on, so a control given another id would no
  // longer reach its case.
  struct Element {
    qoCtrl* element;
    int id;
  } elements[] = {{&autoBox, kAutoMarkers},         {&scaleField, kScale},
                  {&exponentField, kExponent},      {&useBox, kUseFundamental},
                  {&fundamentalField, kFundamental}, {&tremoloChooser, kTremoloList},
                  {&vibratoChooser, kVibratoList},  {&noiseTypeChooser, kNoiseTypeList},
                  {&noiseWidthField, kNoiseWidth},  {&randomButton, kRandom}};
  for (const Element& e : elements) {
    e.element->setOwner(look);
    e.element->setId(e.id);
  }
  // The noise types are filled once, here; the tremolo and vibrato choices are filled again at
  // each press because they come from the bound lists.
  names.fillChoices234(noiseTypeChoices.choices);
  qoWinDropList* lists[] = {&tremoloChoices, &vibratoChoices, &noiseTypeChoices};
  for (qoWinDropList* list : lists) look->applyMarkImage(list);
  qoCtrl* all[] = {&autoLabel,        &autoBox,          &scaleLabel,     &scaleField,     &exponentLabel,
                   &exponentField,    &useLabel,         &useBox,         &fundamentalLabel, &fundamentalField,
                   &tremoloLabel,     &tremoloChooser,   &vibratoLabel,   &vibratoChooser, &noiseTypeLabel,
                   &noiseTypeChooser, &noiseWidthLabel,  &noiseWidthField, &randomButton};
  for (qoCtrl* c : all) controls.add(c);
  // onLayout places the rows inside clientRect, so the preferred size has to be put there first;
  // no window has been opened yet.
  int w = 0, h = 0;
  preferredSize(w, h);
  clientRect.set(0, 0, w, h);
  onLayout();
  // Nothing is bound at this point, so this shows the default texts and leaves only the automatic
  // generation row enabled.
  showValues();
}

suGuiwToneFormant::~suGuiwToneFormant() {
  // The window goes before the controls it draws and routes to.
  if (hwnd) destroyWindow();
  // The container holds pointers to this object's members, so it is emptied while they still
  // exist.
  controls.drags.clear();
  controls.clear();
}

bool suGuiwToneFormant::setWorkstation(suWs* station) {
  ws = station;
  return random.setWorkstation(station);
}

bool suGuiwToneFormant::setNotifyTarget(suGuiwToneNotify* target) {
  notify = target;
  // The random panel's edits are this panel's edits.
  return random.setNotifyTarget(target);
}

// A null window leaves the editor, pane and edit state of an earlier call in place. An editor
// without a sound is accepted and gives a null edit state, which the users of editState check for.
bool suGuiwToneFormant::attachEditor(suGuiwEdTone* window, suGuiwToneLayers* pane) {
  if (!window) {
    traceLog("E:%s:%d\n", kFormantTag, __LINE__);
    return false;
  }
  editor = window;
  layers = pane;
  // The edit state of the editor's tone (suVoiceSetup).
  editState = window->sound ? &window->sound->voiceSetup : nullptr;
  return random.attachEditor(window, pane);
}

bool suGuiwToneFormant::attach(suBandSet* envelope, suTremoloList* tremoloList, suVibratoList* vibratoList,
                               suToneGenRef* generator) {
  record = envelope;
  tremolos = tremoloList;
  vibratos = vibratoList;
  // The random panel follows (setCursor rebinds it): it must never keep the
  // record of the envelope before.
  return setCursor(generator);
}

// The flags start from false at each call, so nothing is left over from the cursor before. A
// cursor with only a noise generator ends with noiseRows true and vibratoRow false; a filter sets
// both whatever the first two tests gave.
bool suGuiwToneFormant::setCursor(suToneGenRef* generator) {
  noiseRows = false;
  vibratoRow = false;
  cursor = generator;
  if (cursor && cursor->spectrum()) vibratoRow = true;
  if (cursor && cursor->noise()) noiseRows = true;
  if (cursor && cursor->filter()) vibratoRow = noiseRows = true;
  setTitle(composedTitle());
  return bindRandom();
}

bool suGuiwToneFormant::bindRandom() {
  // Without a cursor no edit of the envelope is taken, the random panel's
  // neither.
  if (!record || !cursor) return random.unbind();
  return random.bind(cursor, &record->master().randomiser);
}

// A null envelope is refused first, otherwise it would match an empty record and be answered as
// held. Only the envelope is dropped: the lists and the cursor are passed back in, and attach then
// unbinds the random panel through setCursor.
bool suGuiwToneFormant::releaseRecord(const suBandSet* envelope) {
  if (!envelope || envelope != record) return false;
  attach(nullptr, tremolos, vibratos, cursor);
  showValues();
  redrawIfVisible();
  return true;
}

qoStr suGuiwToneFormant::composedTitle() const {
  qoStr text("ﾌｫﾙﾏﾝﾄ");
  if (cursor && cursor->kindName().length() > 0) text = text + " - " + cursor->kindName();
  return text;
}

// Both are needed: the envelope holds the values, and the cursor gives the reference frequency and
// is what gets updated after an edit.
bool suGuiwToneFormant::bound() const { return cursor && record; }

// With a notify target the marking is left to it entirely; the edit state and editor are touched
// here only without one.
bool suGuiwToneFormant::toneChanged() {
  if (notify) return notify->toneChanged();
  // What the curves container's change notice does for the panels: the
  // tone's sound must be rebuilt, and the instrument is changed.
  if (editState) editState->setSoundState(1);
  if (editor) editor->markChanged(true);
  return true;
}

// The cursor is updated before the listeners hear of the change, so they find it current. Reading
// back at the end replaces what was typed with the stored value: a scale typed as 2 is shown as
// "2.00".
bool suGuiwToneFormant::applyChange() {
  if (!cursor) return false;
  suToneCursor::update(cursor, true);
  toneChanged();
  return showValues();
}

// Uses record unchecked, so call it only after bound() has passed. The same reference serves as
// the fundamental and as the frequency to generate from.
bool suGuiwToneFormant::retuneRecord() {
  const double reference = suToneCursor::referenceFrequency(cursor);
  record->setFundamental(reference);
  // False only tells that nothing was generated (no items, generation off).
  record->generate(reference);
  return true;
}

bool suGuiwToneFormant::showValues() {
  // An envelope alone is not enough: without a generator behind the cursor the fixed defaults of
  // the else branch are shown, although a bound envelope may hold other values.
  if (record && suToneCursor::hasGenerator(cursor)) {
    const suPartial& master = record->master();
    autoBox.setValue(record->generateOn ? 1 : 0);
    scaleField.setText(decimals("%.02lf", record->stretchBase));
    exponentField.setText(decimals("%.02lf", record->stretchExponent));
    useBox.setValue(record->ownFundamental ? 1 : 0);
    fundamentalField.setText(decimals("%.02lf", master.frequency()));
    // A missing modulation reference is shown as "OFF", the same word the choice list uses for
    // value 0.
    tremoloChooser.setText(master.ampModRef() ? master.ampModRef()->name : qoStr("OFF"));
    vibratoChooser.setText(master.pitchModRef() ? master.pitchModRef()->name : qoStr("OFF"));
    noiseTypeChooser.setText(noiseTypeChoices.choices.labelForValue(master.kind));
    noiseWidthField.setText(decimals("%.02f", master.noiseWidth()));
  } else {
    autoBox.setValue(0);
    scaleField.setText(qoStr("1.00"));
    exponentField.setText(qoStr("1.00"));
    useBox.setValue(0);
    fundamentalField.setText(decimals("%.02lf", 440.0));
    tremoloChooser.setText(qoStr("OFF"));
    vibratoChooser.setText(qoStr("OFF"));
    noiseTypeChooser.setText(names.filterKindName(2));
    noiseWidthField.setText(decimals("%.02f", 100.0));
  }
  return updateEnabled();
}

// Each index in row stands for the same index in the rows table below, so the two must be changed
// together. Apart from row 0, everything needs generation to be on. The own fundamental also needs
// its switch and a generator.
bool suGuiwToneFormant::updateEnabled() {
  const bool on = record && record->generateOn;
  const bool generator = suToneCursor::hasGenerator(cursor);
  bool row[10];
  // Stays enabled with generation off, since this is the switch that turns it on again.
  row[0] = true;
  row[1] = row[2] = row[3] = row[9] = on;
  row[4] = on && record->ownFundamental && generator;
  row[5] = on && generator;
  row[6] = on && vibratoRow;
  row[7] = on && noiseRows;
  // Kind 1 locks the width even when the noise rows are open: with generation on and noiseRows
  // true, row 7 is enabled and row 8 is not.
  row[8] = on && noiseRows && !(generator && record->master().kind == 1);
  qoCtrl* rows[10][2] = {{&autoLabel, &autoBox},           {&scaleLabel, &scaleField},
                         {&exponentLabel, &exponentField}, {&useLabel, &useBox},
                         {&fundamentalLabel, &fundamentalField}, {&tremoloLabel, &tremoloChooser},
                         {&vibratoLabel, &vibratoChooser}, {&noiseTypeLabel, &noiseTypeChooser},
                         {&noiseWidthLabel, &noiseWidthField}, {&randomButton, nullptr}};
  for (int i = 0; i < 10; ++i)
    for (qoCtrl* c : rows[i])
      if (c) c->setDisabled(!row[i]);
  return true;
}

// An empty text is a value for three of the fields: scale and exponent go back to 1.0, the
// fundamental to the cursor's reference frequency. A text that is no number writes nothing, and
// showValues puts the stored value back in the field.
bool suGuiwToneFormant::onEditDone(int id, const qoStr& text) {
  if (!bound()) return false;
  double x = 0.0;
  const bool empty = text.length() == 0;
  switch (id) {
    case kScale:
    case kExponent:
      if (empty) x = 1.0;
      else if (!typedNumber(text, &x)) return showValues();  // no number: nothing changes
      (id == kScale ? record->stretchBase : record->stretchExponent) = x;
      break;
    case kFundamental:
      if (empty) x = suToneCursor::referenceFrequency(cursor);
      else if (!typedNumber(text, &x)) return showValues();
      record->master().setFrequency(x);
      break;
    case kNoiseWidth:
      // "any" keeps the width as it is.
      if (text == qoStr("any") || !typedNumber(text, &x)) return showValues();
      record->master().setNoiseWidth(x);
      break;
    // Leaves before the retuning below, so an unknown id changes nothing and is reported as not
    // handled.
    default: return false;
  }
  suToneCursor::retuneLayers(cursor);
  return applyChange();
}

// Notices of a kind other than 1 are ignored. The two switches flip the envelope's own flag rather
// than copying the box's state; the box follows when applyChange reads the values back.
bool suGuiwToneFormant::onNotify(int id, int kind) {
  if (!bound() || kind != 1) return false;
  switch (id) {
    case kAutoMarkers: record->generateOn = record->generateOn ? 0 : 1; break;
    case kUseFundamental: record->ownFundamental = record->ownFundamental ? 0 : 1; break;
    case kRandom: {
      // Bound again just before opening, so the random panel works on the current cursor and
      // envelope. Opening it changes no value, which is why this case returns without applyChange.
      bindRandom();
      // Starts at 0,0 so that the position is defined even if GetCursorPos fails.
      POINT at{0, 0};
      GetCursorPos(&at);
      random.openAt(*this, at.x, at.y, "ﾌｫﾙﾏﾝﾄ");
      return true;
    }
    default: return false;
  }
  suToneCursor::retuneLayers(cursor);
  return applyChange();
}

// The row is turned into the choice's value first. For tremolo and vibrato, value 0 means none and
// value n means list item n - 1: value 3 takes at(2), while 0 stores null. The noise type stores
// the value itself as the kind.
bool suGuiwToneFormant::onChosen(int id, int row) {
  if (!bound()) return false;
  qoWinDropList* list = id == kTremoloList ? &tremoloChoices
                        : id == kVibratoList ? &vibratoChoices
                        : id == kNoiseTypeList ? &noiseTypeChoices
                                               : nullptr;
  // Rejects an id without a list and a row outside the current choices before valueAt is called.
  if (!list || row < 0 || row >= list->choices.count()) return false;
  const int code = list->choices.valueAt(row).toInt();
  suPartial& master = record->master();
  if (id == kTremoloList) master.setAmpModRef(code > 0 && tremolos ? tremolos->at(code - 1) : nullptr);
  else if (id == kVibratoList) master.setPitchModRef(code > 0 && vibratos ? vibratos->at(code - 1) : nullptr);
  else master.kind = code;
  retuneRecord();
  return applyChange();
}

// The flag is cleared before refreshAll so that the refreshed editor already sees the panel as
// closed. The window goes last.
bool suGuiwToneFormant::close() {
  // The layer frame panel shows its formant toggle off.
  if (editState) editState->setFormantLinked(false);
  if (editor) editor->refreshAll();
  random.close();
  if (hwnd) destroyWindow();
  return true;
}

// Closing through the tool window takes the same path as close(), so the flag and the random panel
// are dealt with there too.
bool suGuiwToneFormant::closeWindow() { return close(); }

// The drop lists have windows of their own, opened with this panel as their owner, so those still
// open are destroyed before the base class finishes.
bool suGuiwToneFormant::onDestroying() {
  qoWinDropList* lists[] = {&tremoloChoices, &vibratoChoices, &noiseTypeChoices};
  for (qoWinDropList* list : lists)
    if (list->hwnd) list->destroyWindow();
  return guiWinTool::onDestroying();
}

// The values may have changed while the window was closed, so they are read again before it shows.
bool suGuiwToneFormant::open(qoWin& owner) {
  showValues();
  return guiWinTool::open(owner);
}

// Ten rows are nine label and control pairs plus the random button. Without a look the height
// falls back to 10 * 24 + 4 = 244.
bool suGuiwToneFormant::preferredSize(int& width, int& height) {
  width = 200;
  height = look ? look->layout.rowsHeight(10) : 10 * 24 + 4;
  return true;
}

// The label takes 120 of the inner width and the control the rest: with a width of 200 and a gap
// of 2, w is 196 and the control gets 76. placePairRow returns the y of the next row, so the
// button lands below the last pair, flush right.
bool suGuiwToneFormant::onLayout() {
  if (!look) return false;
  qoPanelLayout& L = look->layout;
  const int g = L.cellGap;
  const int x = clientRect.x + g;
  const int w = clientRect.width - 2 * g;
  int y = clientRect.y + g;
  qoCtrl* rows[9][2] = {{&autoLabel, &autoBox},           {&scaleLabel, &scaleField},
                        {&exponentLabel, &exponentField}, {&useLabel, &useBox},
                        {&fundamentalLabel, &fundamentalField}, {&tremoloLabel, &tremoloChooser},
                        {&vibratoLabel, &vibratoChooser}, {&noiseTypeLabel, &noiseTypeChooser},
                        {&noiseWidthLabel, &noiseWidthField}};
  for (auto& r : rows) y = L.placePairRow(x, y, 120, w - 120, r[0], r[1]);
  randomButton.setBounds(x + w - 100, y, 100, L.rowHeight);
  return true;
}

bool suGuiwToneFormant::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

// The list is opened from the chooser's rectangle, and marked is a choice value, not a row;
// indexOfValue translates it. The command comes back as the id in controlsCommand.
bool suGuiwToneFormant::openChoices(qoWinDropList& list, qoCtrl& chooser, int command, int marked) {
  const qoRect& r = chooser.rect;
  return list.open(this, this, command, r.x, r.y, r.width, r.height, list.choices.indexOfValue(marked));
}

// Answers 1 when the press was taken. The button and the boxes are tried before the bound() test,
// as pressing them reads nothing from the envelope; their notice is still refused by onNotify when
// nothing is bound. The choosers and fields come after it because master is read from the record.
int suGuiwToneFormant::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  qoCtrl* pressable[] = {&randomButton, &autoBox, &useBox};
  for (qoCtrl* c : pressable)
    if (c->hitTest(x, y)) return controls.startForward(event, c) ? 1 : 0;
  if (!bound()) return 0;
  const suPartial& master = record->master();
  if (tremoloChooser.hitTest(x, y)) {
    qoChoiceList& c = tremoloChoices.choices;
    // Cleared and filled at each press so that the rows match the tremolo list as it is now;
    // without a list "OFF" is the only row.
    c.clear();
    if (tremolos) tremolos->fillChoices(c);
    else c.add("OFF", "0", 0);
    // The inverse of the step in onChosen: item 2 is marked by value 3, and -1 becomes value 0,
    // "OFF".
    const int at = tremolos ? tremolos->indexOf(master.ampModRef()) : -1;
    return openChoices(tremoloChoices, tremoloChooser, kTremoloList, at + 1) ? 1 : 0;
  }
  if (vibratoChooser.hitTest(x, y)) {
    qoChoiceList& c = vibratoChoices.choices;
    c.clear();
    if (vibratos) vibratos->fillChoices(c);
    else c.add("OFF", "0", 0);
    const int at = vibratos ? vibratos->indexOf(master.pitchModRef()) : -1;
    return openChoices(vibratoChoices, vibratoChooser, kVibratoList, at + 1) ? 1 : 0;
  }
  if (noiseTypeChooser.hitTest(x, y))
    return openChoices(noiseTypeChoices, noiseTypeChooser, kNoiseTypeList, master.kind) ? 1 : 0;
  qoCtrlType20* fields[] = {&scaleField, &exponentField, &fundamentalField, &noiseWidthField};
  for (qoCtrlType20* f : fields)
    if (f->hitTest(x, y)) return editElement(0, f) ? 1 : 0;
  return 0;
}

// The high word tells the two sorts of message apart: for a list choice lParam is the row, for a
// control's notice it is the kind. Whatever the handlers refuse goes on to the base class.
bool suGuiwToneFormant::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == qoDropListChosen) {
    if (onChosen(id, static_cast<int>(lParam))) return true;
  } else if (HIWORD(wParam) == 0 && onNotify(id, static_cast<int>(lParam))) {
    return true;
  }
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

int suGuiwToneFormant::controlsEditedText(qoWin*, int id, qoStr text) { return onEditDone(id, text) ? 1 : 0; }
