/*
 * Edits a marker's name, lock, loop and crossfade settings in the dialog's own copy, which edit
 * fills from the sample it is given. A press or an edited text comes back by control id and
 * changes the copy first. markChanged then reloads the controls from it, so the copy alone decides
 * what is shown. Nothing here writes to the caller's sample.
 */
#include "suGuiwMarkerDialog.h"

#include "qoCtrl.h"

static const char* const kMarkerTitle = "ﾏｰｶの設定";
static const int kMarkerWidth = 240;
// The name, the two loop boxes and the lock; sizeForRows allows for the button row itself.
static const int kMarkerRows = 3;
static const int kMarkerLeftAligned = 1;
static const int kNameLabelWidth = 60;
static const int kNameFieldWidth = 80;
static const int kLoopLabelWidth = 100;
static const int kComplementLabelWidth = 60;
static const int kLockLabelWidth = 130;

suGuiwMarkerDialog::suGuiwMarkerDialog()
    : suGuiwItemDialog(kOkId, kCancelId), tuning(nullptr) {
  className = "suGuiwMarkerDialog";
  title = kMarkerTitle;
}

suGuiwMarkerDialog::~suGuiwMarkerDialog() {}

bool suGuiwMarkerDialog::preferredSize(int& width, int& height) {
  return sizeForRows(kMarkerWidth, kMarkerRows, width, height);
}

bool suGuiwMarkerDialog::buildItems() {
  // Emptied first, so that building again does not register a control twice.
  controls.clear();
  nameLabel.attachText(look, "名称", kMarkerLeftAligned);
  nameField.setOwner(look);
  lockLabel.attachText(look, "ﾏｰｶ範囲の編集をﾛｯｸ", kMarkerLeftAligned);
  lockBox.setOwner(look);
  loopLabel.attachText(look, "ﾙｰﾌﾟ再生を行う", kMarkerLeftAligned);
  loopBox.setOwner(look);
  complementLabel.attachText(look, "補完ﾙｰﾌﾟ", kMarkerLeftAligned);
  complementBox.setOwner(look);
  controls.add(&nameLabel);
  controls.addWithId(&nameField, kNameId);
  controls.add(&lockLabel);
  controls.addWithId(&lockBox, kLockId);
  controls.add(&loopLabel);
  controls.addWithId(&loopBox, kLoopId);
  controls.add(&complementLabel);
  controls.addWithId(&complementBox, kComplementId);
  addButtons();
  placeItems();
  return loadValues();
}

bool suGuiwMarkerDialog::loadValues() {
  nameField.setText(marker.name);
  lockBox.setValue(marker.locked ? 1 : 0);
  loopBox.setValue(marker.looped ? 1 : 0);
  complementBox.setValue(marker.crossfadeLoop ? 1 : 0);
  bool result = updateEnabled();
  // edit comes through here too, and the content window need not exist by then.
  if (content.hwnd) content.requestRedraw();
  return result;
}

// The loop needs a marker with an end, the crossfade a loop that is on. loadValues runs this after
// each change, so switching the loop on frees the crossfade box at once.
bool suGuiwMarkerDialog::updateEnabled() {
  const bool range = marker.hasEnd != 0;
  loopLabel.setDisabled(!range);
  loopBox.setDisabled(!range);
  const bool looped = marker.looped != 0;
  complementLabel.setDisabled(!looped);
  complementBox.setDisabled(!looped);
  return true;
}

bool suGuiwMarkerDialog::placeItems() {
  if (!look) return false;
  qoPanelLayout& layout = look->layout;
  const int m = layout.cellGap;
  const int x0 = contentRect.x + m;
  int y = contentRect.y + m;
  // A check box is a square cell of the row's height.
  const int box = layout.rowHeight;
  layout.placePair(x0, y, kNameLabelWidth, kNameFieldWidth, &nameLabel, &nameField);
  y = layout.nextRow(y);
  // placePair's answer is where the second pair starts, so both boxes share a row.
  const int x = layout.placePair(x0, y, box, kLoopLabelWidth, &loopBox, &loopLabel);
  layout.placePair(x, y, box, kComplementLabelWidth, &complementBox, &complementLabel);
  y = layout.nextRow(y);
  layout.placePair(x0, y, box, kLockLabelWidth, &lockBox, &lockLabel);
  return placeButtons();
}

// A press on a label counts as one on its box. For the boxes the answer is 1 whatever trackPointer
// gives, and the flag itself changes only in onItemCommand.
int suGuiwMarkerDialog::hitItem(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  // A disabled control fails its hit test: a position marker's loop and a
  // loop that is off offer nothing to press.
  if (hitButtons(event)) return 1;
  qoCtrl* pressed = nullptr;
  if (lockBox.hitTest(x, y) || lockLabel.hitTest(x, y)) {
    pressed = &lockBox;
  } else if (loopBox.hitTest(x, y) || loopLabel.hitTest(x, y)) {
    pressed = &loopBox;
  } else if (complementBox.hitTest(x, y) || complementLabel.hitTest(x, y)) {
    pressed = &complementBox;
  } else if (nameField.hitTest(x, y)) {
    // The editor is given kNameId, the id by which onTextChanged accepts the text.
    editElementAs(&content, kNameId, &nameField, marker.name);
    return 1;
  }
  if (!pressed) return 0;
  trackPointer(event, pressed);
  return 1;
}

// Flags are flipped in the marker, not in the boxes: with locked at 0, a lock command makes it 1,
// and loadValues then sets lockBox to 1.
bool suGuiwMarkerDialog::onItemCommand(int id) {
  switch (id) {
    case kLockId:
      marker.locked = marker.locked ? 0 : 1;
      return markChanged();
    case kLoopId:
      marker.looped = marker.looped ? 0 : 1;
      // A loop that starts outside the range would play nothing sensible.
      marker.fixLoopStart();
      return markChanged();
    case kComplementId:
      marker.crossfadeLoop = marker.crossfadeLoop ? 0 : 1;
      return markChanged();
    default:
      return suGuiwItemDialog::onItemCommand(id);
  }
}

bool suGuiwMarkerDialog::onTextChanged(int id, qoStr text) {
  if (id != kNameId) return false;
  marker.name = text;
  return markChanged();
}

// The look and the marker are set before loadValues reads them. A null source resets the marker
// instead of keeping the one from an earlier edit.
bool suGuiwMarkerDialog::edit(qoColorSet* style, const waveKeyTuning* keyTuning,
                              const waveSample* source) {
  useLook(style);
  tuning = keyTuning;
  if (source) {
    marker.assign(*source);
  } else {
    marker.reset();
  }
  setTitle(kMarkerTitle);
  return loadValues();
}
