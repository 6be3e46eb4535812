/*
 * Edits the selected markers of a tone through a column of fields, choosers and one button. A
 * press in controlsPointerDown starts a text edit, opens a drop list or goes on to the button; the
 * outcome comes back through controlsEditedText or controlsCommand to onEditDone, onChosen or
 * onNotify. An accepted value or choice is written to the selection and ends in applyChange, which
 * retunes the cursor, reports the change and shows the values again. Selection and cursor are
 * borrowed and may be null, so usable guards the edits. Setting either one also rebinds the random
 * panel.
 */
#include "suGuiwToneHarmonics.h"

#include <cstdio>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneNotify.h"
#include "suLayerMultiEdit.h"
#include "suLayerRef.h"
#include "suMainKeyNode.h"
#include "suBandSet.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneCursorCalls.h"
#include "suToneGenRef.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suVoiceSetup.h"

namespace {

const char* const kMarkerTag = "suGuiwToneHarmonics";

// The result is never null: without a skin, one plain style, built on first use, serves every
// later call.
qoColorSet* markerPanelStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

// "any" is what a field shows where the selected markers differ, so it must be recognised before
// the text is read as a number.
bool isAny(const qoStr& text) { return text == qoStr("any"); }

}  // namespace

// Builds the panel in dependency order: the look first, then the labels and controls that take it,
// then size, layout and values. The virtual calls made here run this class's own versions, even
// for a derived object.
suGuiwToneHarmonics::suGuiwToneHarmonics()
    : ws(nullptr),
      cursor(nullptr),
      tremolos(nullptr),
      vibratos(nullptr),
      selection(nullptr),
      editor(nullptr),
      notify(nullptr),
      layers(nullptr),
      editState(nullptr),
      randomButton("ﾗﾝﾀﾞﾑの設定") {
  className = kMarkerTag;
  title = "ﾏｰｶｰ";
  look = markerPanelStyle();
  // A floating helper of the editor: it must not take the focus from the
  // editor, nor open under the pointer.
  noActivate = true;
  avoidCursor = true;

  struct Label {
    qoCtrlType1* label;
    const char* text;
  } labels[] = {{&frequencyLabel, "周波数"}, {&harmonicLabel, "倍音"},     {&volumeLabel, "音量"},
                {&tremoloLabel, "Tr"},       {&vibratoLabel, "Vib"},       {&labelLabel, "ﾗﾍﾞﾙ"},
                {&noiseTypeLabel, "ﾉｲｽﾞﾀｲﾌﾟ"}, {&noiseWidthLabel, "ﾉｲｽﾞ幅(Hz)"}};
  for (const Label& l : labels) l.label->attachText(look, l.text, 1);
  // These ids come back with edits, choices and button notices, and onEditDone, onChosen and
  // onNotify tell the controls apart by them.
  struct Element {
    qoCtrl* element;
    int id;
  } elements[] = {{&frequencyField, kFrequency},  {&harmonicField, kHarmonic},   {&volumeField, kVolume},
                  {&tremoloChooser, kTremoloList}, {&vibratoChooser, kVibratoList}, {&labelField, kLabel},
                  {&noiseTypeChooser, kNoiseTypeList}, {&noiseWidthField, kNoiseWidth}, {&randomButton, kRandom}};
  for (const Element& e : elements) {
    e.element->setOwner(look);
    e.element->setId(e.id);
  }
  // The noise types are filled once here, while the tremolo and vibrato lists are filled again at
  // each press on their chooser.
  names.fillChoices234(noiseTypeChoices.choices);
  qoWinDropList* lists[] = {&tremoloChoices, &vibratoChoices, &noiseTypeChoices};
  for (qoWinDropList* list : lists) look->applyMarkImage(list);
  qoCtrl* all[] = {&frequencyLabel, &frequencyField,  &harmonicLabel,   &harmonicField,    &volumeLabel,
                   &volumeField,    &tremoloLabel,    &tremoloChooser,  &vibratoLabel,     &vibratoChooser,
                   &labelLabel,     &labelField,      &noiseTypeLabel,  &noiseTypeChooser, &noiseWidthLabel,
                   &noiseWidthField, &randomButton};
  for (qoCtrl* c : all) controls.add(c);
  int w = 0, h = 0;
  preferredSize(w, h);
  clientRect.set(0, 0, w, h);
  onLayout();
  showValues();
}

suGuiwToneHarmonics::~suGuiwToneHarmonics() {
  // The window goes before the controls it draws and routes to.
  if (hwnd) destroyWindow();
  // The control list belongs to the base class and outlives this class's members, so its pointers
  // to them are dropped here.
  controls.drags.clear();
  controls.clear();
}

bool suGuiwToneHarmonics::setWorkstation(suWs* station) {
  ws = station;
  return random.setWorkstation(station);
}

bool suGuiwToneHarmonics::setNotifyTarget(suGuiwToneNotify* target) {
  notify = target;
  // The random panel's edits are this panel's edits.
  return random.setNotifyTarget(target);
}

// A null window leaves the earlier binding as it was. The edit state is read from the editor's
// sound in this call only, so an editor that gets its sound later has to be attached again.
bool suGuiwToneHarmonics::attachEditor(suGuiwEdTone* window, suGuiwToneLayers* pane) {
  if (!window) {
    traceLog("E:%s:%d\n", kMarkerTag, __LINE__);
    return false;
  }
  editor = window;
  layers = pane;
  // The edit state of the editor's tone (suVoiceSetup).
  editState = window->sound ? &window->sound->voiceSetup : nullptr;
  return random.attachEditor(window, pane);
}

qoStr suGuiwToneHarmonics::composedTitle() const {
  qoStr text("ﾏｰｶｰ");
  if (cursor && cursor->kindName().length() > 0) text = text + " - " + cursor->kindName();
  return text;
}

// Title and random panel follow the cursor, but the fields do not: call showValues afterwards to
// bring them up to date.
bool suGuiwToneHarmonics::setCursor(suToneGenRef* generator) {
  cursor = generator;
  setTitle(composedTitle());
  bindRandom();
  return true;
}

// The lists are stored before setCursor runs. As there, the fields keep their old text until
// showValues.
bool suGuiwToneHarmonics::attach(suToneGenRef* generator, suTremoloList* tremoloList, suVibratoList* vibratoList) {
  tremolos = tremoloList;
  vibratos = vibratoList;
  return setCursor(generator);
}

// A null selection is allowed: bindRandom then unbinds the random panel. The fields are not
// refreshed here; openWith and reset call showValues for that.
bool suGuiwToneHarmonics::setSelection(suLayerMultiEdit* markers) {
  selection = markers;
  setTitle(composedTitle());
  bindRandom();
  return true;
}

bool suGuiwToneHarmonics::clearSelection() { return setSelection(nullptr); }

// The point counts only while there is no window, so a panel already open keeps its position and
// just takes the new selection. If opening fails the selection stays set.
bool suGuiwToneHarmonics::openWith(qoWin& owner, int x, int y, suLayerMultiEdit* markers) {
  setSelection(markers);
  showValues();
  if (!hwnd) storedPosition.set(x, y);
  if (!open(owner)) {
    traceLog("E:%s:%d\n", kMarkerTag, __LINE__);
    return false;
  }
  return true;
}

bool suGuiwToneHarmonics::reset() {
  clearSelection();
  showValues();
  redrawIfVisible();
  return true;
}

// The random panel is asked first, because reset unbinds it through clearSelection and its answer
// would then come too late. Either holder makes the result true; a null marker answers false.
bool suGuiwToneHarmonics::releaseMarker(const suPartial* marker) {
  if (!marker) return false;
  bool held = random.release(&marker->randomiser);
  if (selection && selection->findByNode(marker)) {
    held = true;
    reset();
  }
  return held;
}

// usable comes first because it proves the selection non-null before isOne is asked. Two selected
// markers, none, or one without a record all end in unbind, so no earlier record stays bound.
bool suGuiwToneHarmonics::bindRandom() {
  suLayerRef* only = (usable() && selection->isOne()) ? selection->itemAt(0) : nullptr;
  suPartialRandomiser* record = only ? only->nodeData() : nullptr;
  if (!record) {
    random.unbind();
    return false;
  }
  return random.bind(cursor, record);
}

// Looks for each selected generated marker in all groups of the cursor's layer list. The generated
// markers are compared by address only and not read. An item without one is skipped, and a null
// list makes any other item count as replaced. With two markers selected, one found and one not,
// the answer is true.
bool suGuiwToneHarmonics::holdsReplacedMarkers() const {
  if (!selection || !cursor) return false;
  const suPartialGroupList* list = cursor->layerList();
  for (int i = 0; i < selection->count(); ++i) {
    const suPartial* generated = selection->itemAt(i)->node2;
    if (!generated) continue;
    bool current = false;
    for (int g = 0; list && g < list->count() && !current; ++g) {
      const suBandSet& bands = list->at(g)->bands;
      for (int k = 0; k < bands.partialCount() && !current; ++k) current = bands.partialAt(k) == generated;
    }
    if (!current) return true;
  }
  return false;
}

bool suGuiwToneHarmonics::usable() const { return selection && cursor && selection->count() > 0; }

// A notify target takes over the whole report; the edit state and the editor are marked here only
// when there is none.
bool suGuiwToneHarmonics::toneChanged() {
  if (notify) return notify->toneChanged();
  // What the curves container's change notice does for the panels: the
  // tone's sound must be rebuilt, and the instrument is changed.
  if (editState) editState->setSoundState(1);
  if (editor) editor->markChanged(true);
  return true;
}

// The order matters: retune and update the cursor, drop a selection that points to replaced
// markers, then report, then show. After a reset the final showValues finds nothing usable and
// writes the defaults.
bool suGuiwToneHarmonics::applyChange() {
  if (cursor) {
    suToneCursor::retuneLayers(cursor);
    suToneCursor::update(cursor, true);
    // The retune replaced the layers' generated markers; the replaced ones
    // are deleted at the next retune, so a selection of them is let go now.
    if (holdsReplacedMarkers()) reset();
  }
  toneChanged();
  return showValues();
}

// With a usable selection the texts come from the markers; otherwise the fields get fixed
// defaults, so that no value of a former selection stays visible. Both ways end in updateEnabled,
// so texts and enabled state change together.
bool suGuiwToneHarmonics::showValues() {
  if (usable()) {
    frequencyField.setText(selection->frequencyText());
    harmonicField.setText(selection->ratioText(suToneCursor::referenceFrequency(cursor)));
    volumeField.setText(selection->levelText());
    tremoloChooser.setText(selection->tremoloText());
    vibratoChooser.setText(selection->vibratoText());
    labelField.setText(selection->nameText());
    noiseTypeChooser.setText(selection->kindText());
    noiseWidthField.setText(selection->widthText());
  } else {
    // Two decimals give "440.00" here and "100.00" for the width below, well within the 32
    // characters. These are the numbers that onEditDone puts in for an emptied field.
    char text[32];
    snprintf(text, sizeof text, "%.02lf", 440.0);
    frequencyField.setText(qoStr(text));
    harmonicField.setText(qoStr("1.00"));
    volumeField.setText(qoStr("1.00"));
    tremoloChooser.setText(qoStr("OFF"));
    vibratoChooser.setText(qoStr("OFF"));
    labelField.setText(qoStr(""));
    noiseTypeChooser.setText(names.filterKindName(4));
    snprintf(text, sizeof text, "%.02lf", 100.0);
    noiseWidthField.setText(qoStr(text));
  }
  return updateEnabled();
}

// Works out one flag per row, in the order of the table below. For two markers that are not fixed,
// the frequency, harmonic and random rows are off, volume, tremolo and label are on, and vibrato
// and noise type depend on the cursor.
bool suGuiwToneHarmonics::updateEnabled() {
  const bool any = usable();
  const bool one = any && selection->count() == 1;
  const bool fixed = any && selection->commonFixed();
  bool row[9];
  row[0] = row[1] = one;
  row[2] = row[3] = row[5] = any;
  row[4] = any && suToneCursor::takesVibrato(cursor);
  row[6] = any && suToneCursor::takesNoise(cursor);
  // This must come before the width row is worked out, since that row starts from the noise type's
  // flag: fixed markers lose both.
  if (fixed) row[3] = row[4] = row[6] = false;
  // The width follows the noise type; a single marker of type 1 has none.
  row[7] = row[6] && !(one && selection->commonKind() == 1);
  // The same condition under which bindRandom finds a record, so the button is enabled only when
  // there is something to bind.
  row[8] = one && selection->itemAt(0)->nodeData() != nullptr;
  qoCtrl* rows[9][2] = {{&frequencyLabel, &frequencyField}, {&harmonicLabel, &harmonicField},
                        {&volumeLabel, &volumeField},       {&tremoloLabel, &tremoloChooser},
                        {&vibratoLabel, &vibratoChooser},   {&labelLabel, &labelField},
                        {&noiseTypeLabel, &noiseTypeChooser}, {&noiseWidthLabel, &noiseWidthField},
                        {&randomButton, nullptr}};
  for (int i = 0; i < 9; ++i)
    for (qoCtrl* c : rows[i])
      if (c) c->setDisabled(!row[i]);
  return true;
}

// A field typed empty takes the field's default.
static bool typedOrDefault(const qoStr& text, double fallback, double* out) {
  // Only a text of length 0 counts as empty. Anything else, blanks included, goes to typedNumber,
  // whose false makes the caller restore the shown value.
  if (text.length() == 0) {
    *out = fallback;
    return true;
  }
  return typedNumber(text, out);
}

// Writes the typed value to all selected markers through the selection. A text that is refused
// still counts as handled: showValues puts the real value back. Only an unknown id or an unusable
// selection returns false.
bool suGuiwToneHarmonics::onEditDone(int id, const qoStr& text) {
  if (!usable()) return false;
  double x = 0.0;
  switch (id) {
    case kFrequency:
      // Text that is no finite number changes nothing.
      if (!typedOrDefault(text, 440.0, &x)) return showValues();
      // This row and the harmonic row are enabled for a single marker only, so "any" needs no case
      // of its own here. Both also tell the cursor that its layers changed before applyChange
      // retunes it.
      selection->setFrequency(x);
      suToneCursor::layersChanged(cursor);
      return applyChange();
    case kHarmonic:
      if (!typedOrDefault(text, 1.0, &x)) return showValues();
      // The typed number is relative to the reference frequency that showValues also uses for this
      // field. With a reference of 440 and "2" typed, the call gets 440 and 2.
      selection->setFrequencyProduct(suToneCursor::referenceFrequency(cursor), x);
      suToneCursor::layersChanged(cursor);
      return applyChange();
    case kVolume:
      // Confirming "any" keeps every marker's own value.
      if (isAny(text) || !typedOrDefault(text, 1.0, &x)) return showValues();
      selection->setLevel(x);
      return applyChange();
    case kNoiseWidth:
      if (isAny(text) || !typedOrDefault(text, 100.0, &x)) return showValues();
      selection->setWidth(x);
      return applyChange();
    case kLabel:
      selection->setName(text);
      return applyChange();
    default: return false;
  }
}

bool suGuiwToneHarmonics::onNotify(int id, int kind) {
  if (!usable() || id != kRandom || kind != 1) return false;
  // The binding is renewed at the press, so the random panel opens on the marker selected now.
  // Without a record nothing opens, but the notice still counts as handled.
  if (!bindRandom()) return true;
  POINT at{0, 0};
  GetCursorPos(&at);
  random.openAt(*this, at.x, at.y, "ﾏｰｶ");
  return true;
}

// The id picks the list and the row picks the entry, whose value is the code to apply. An unknown
// id or a row outside the list changes nothing.
bool suGuiwToneHarmonics::onChosen(int id, int row) {
  if (!usable()) return false;
  qoWinDropList* list = id == kTremoloList ? &tremoloChoices
                        : id == kVibratoList ? &vibratoChoices
                        : id == kNoiseTypeList ? &noiseTypeChoices
                                               : nullptr;
  if (!list || row < 0 || row >= list->choices.count()) return false;
  const int code = list->choices.valueAt(row).toInt();
  // Code 0 is "OFF" and sets null; code n means entry n - 1, so 3 takes the entry at index 2.
  // Without a list any code gives null. For the noise type the code is passed on unchanged.
  if (id == kTremoloList) selection->setTremolo(code > 0 && tremolos ? tremolos->at(code - 1) : nullptr);
  else if (id == kVibratoList) selection->setVibrato(code > 0 && vibratos ? vibratos->at(code - 1) : nullptr);
  else selection->setNodeKind(code);
  return applyChange();
}

// Works without an open window too: the flag, the editor and the random panel are dealt with
// first, and only the last step needs a window. The flag is cleared before the editor refreshes,
// so the refresh already sees the panel as closed.
bool suGuiwToneHarmonics::close() {
  if (editState) editState->markerPanelLink = 0;
  if (editor) editor->refreshAll();
  random.close();
  if (hwnd) destroyWindow();
  return true;
}

bool suGuiwToneHarmonics::closeWindow() { return close(); }

// The drop lists are windows of their own. Closing them here covers every way the panel's window
// is destroyed, not just close.
bool suGuiwToneHarmonics::onDestroying() {
  qoWinDropList* lists[] = {&tremoloChoices, &vibratoChoices, &noiseTypeChoices};
  for (qoWinDropList* list : lists)
    if (list->hwnd) list->destroyWindow();
  return guiWinTool::onDestroying();
}

bool suGuiwToneHarmonics::preferredSize(int& width, int& height) {
  width = 160;
  // Nine rows: eight label and control pairs and the button. Without a look the height is 9 * 24 +
  // 4 = 220.
  height = look ? look->layout.rowsHeight(9) : 9 * 24 + 4;
  return true;
}

bool suGuiwToneHarmonics::onLayout() {
  if (!look) return false;
  qoPanelLayout& L = look->layout;
  const int g = L.cellGap;
  const int x = clientRect.x + g;
  const int w = clientRect.width - 2 * g;
  int y = clientRect.y + g;
  qoCtrl* rows[8][2] = {{&frequencyLabel, &frequencyField}, {&harmonicLabel, &harmonicField},
                        {&volumeLabel, &volumeField},       {&tremoloLabel, &tremoloChooser},
                        {&vibratoLabel, &vibratoChooser},   {&labelLabel, &labelField},
                        {&noiseTypeLabel, &noiseTypeChooser}, {&noiseWidthLabel, &noiseWidthField}};
  // placePairRow returns the y of the next row, so y ends up at the button's row. Labels take 80
  // and controls the rest: with a gap of 4 and a width of 160, w is 152 and a control gets 72.
  for (auto& r : rows) y = L.placePairRow(x, y, 80, w - 80, r[0], r[1]);
  // Placed so that its right edge, x + w, lines up with that of the controls above.
  randomButton.setBounds(x + w - 100, y, 100, L.rowHeight);
  return true;
}

bool suGuiwToneHarmonics::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

// The list opens at the chooser's rectangle. The marked entry is given by value, and indexOfValue
// turns it into a row.
bool suGuiwToneHarmonics::openChoices(qoWinDropList& list, qoCtrl& chooser, int command, int marked) {
  const qoRect& r = chooser.rect;
  return list.open(this, this, command, r.x, r.y, r.width, r.height, list.choices.indexOfValue(marked));
}

// Without a usable selection every press is declined, so the code below may use the selection and
// the cursor freely. The first control hit decides the result, even if its list or edit fails to
// open.
int suGuiwToneHarmonics::controlsPointerDown(qoCtrlEvent* event) {
  if (!event || !usable()) return 0;
  const int x = event->x, y = event->y;
  if (randomButton.hitTest(x, y)) return controls.startForward(event, &randomButton) ? 1 : 0;
  if (tremoloChooser.hitTest(x, y)) {
    // Filled at each press, so entries added to the tone's list since the last one are offered.
    // Without a list "OFF", with value 0, is the only choice.
    qoChoiceList& c = tremoloChoices.choices;
    if (tremolos) tremolos->fillChoices(c);
    else {
      c.clear();
      c.add("OFF", "0", 0);
    }
    // Index to code, the reverse of the step in onChosen: index 2 marks the entry with value 3,
    // and -1 marks value 0, "OFF".
    const int at = tremolos ? selection->commonTremoloIndex(*tremolos) : -1;
    return openChoices(tremoloChoices, tremoloChooser, kTremoloList, at + 1) ? 1 : 0;
  }
  if (vibratoChooser.hitTest(x, y)) {
    qoChoiceList& c = vibratoChoices.choices;
    if (vibratos) vibratos->fillChoices(c);
    else {
      c.clear();
      c.add("OFF", "0", 0);
    }
    const int at = vibratos ? selection->commonVibratoIndex(*vibratos) : -1;
    return openChoices(vibratoChoices, vibratoChooser, kVibratoList, at + 1) ? 1 : 0;
  }
  if (noiseTypeChooser.hitTest(x, y))
    return openChoices(noiseTypeChoices, noiseTypeChooser, kNoiseTypeList, selection->commonKind()) ? 1 : 0;
  qoCtrlType20* fields[] = {&frequencyField, &harmonicField, &volumeField, &labelField};
  for (qoCtrlType20* f : fields)
    if (f->hitTest(x, y)) return editElement(0, f) ? 1 : 0;
  // The width only where some selected marker is a partial with a width.
  if (noiseWidthField.hitTest(x, y) && selection->anyNodeQuery()) return editElement(0, &noiseWidthField) ? 1 : 0;
  return 0;
}

// The high word tells a drop list's choice from a control's notice. Whatever onChosen or onNotify
// declines goes on to the base class.
bool suGuiwToneHarmonics::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == qoDropListChosen) {
    if (onChosen(id, static_cast<int>(lParam))) return true;
  } else if (HIWORD(wParam) == 0 && onNotify(id, static_cast<int>(lParam))) {
    return true;
  }
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

int suGuiwToneHarmonics::controlsEditedText(qoWin*, int id, qoStr text) { return onEditDone(id, text) ? 1 : 0; }
