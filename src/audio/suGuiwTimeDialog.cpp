/*
 * Turns one number into field text and typed text back into the number. edit stores look, title
 * and value before the dialog runs, and buildItems fills the control list and places it; both end
 * in loadValues, which writes the text. A hit on the field opens the editor under kTimeId, and
 * onTextChanged stores a number only for that id.
 */
#include "suGuiwTimeDialog.h"

#include "qoCtrl.h"

static const char* const kTimeDefaultTitle = "音量の設定";
static const int kTimeWidth = 200;
static const int kTimeRows = 1;
static const int kTimeLeftAligned = 1;
static const int kTimeLabelWidth = 70;
static const int kTimeFieldWidth = 80;

suGuiwTimeDialog::suGuiwTimeDialog() : suGuiwItemDialog(kOkId, kCancelId), value(0.0) {
  className = "suGuiwTimeDialog";
  title = kTimeDefaultTitle;
}

suGuiwTimeDialog::~suGuiwTimeDialog() {}

bool suGuiwTimeDialog::preferredSize(int& width, int& height) {
  return sizeForRows(kTimeWidth, kTimeRows, width, height);
}

bool suGuiwTimeDialog::buildItems() {
  // Emptied first, so building again does not list the same member controls twice.
  controls.clear();
  timeLabel.attachText(look, "時間(ms)", kTimeLeftAligned);
  timeField.setOwner(look);
  controls.add(&timeLabel);
  controls.addWithId(&timeField, kTimeId);
  addButtons();
  placeItems();
  return loadValues();
}

bool suGuiwTimeDialog::loadValues() {
  // Only the text is rounded: 12.346 shows as 12.35, while value keeps its digits until edited
  // text comes back.
  timeField.setText(strFormat("%.02lf", value));
  // edit also comes through here, when there may be no window to redraw yet.
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool suGuiwTimeDialog::placeItems() {
  if (!look) return false;
  qoPanelLayout& layout = look->layout;
  const int m = layout.cellGap;
  layout.placePair(contentRect.x + m, contentRect.y + m, kTimeLabelWidth, kTimeFieldWidth,
                   &timeLabel, &timeField);
  return placeButtons();
}

int suGuiwTimeDialog::hitItem(qoCtrlEvent* event) {
  if (!event) return 0;
  if (hitButtons(event)) return 1;
  if (!timeField.hitTest(event->x, event->y)) return 0;
  editElementAs(&content, kTimeId, &timeField, timeField.text());
  return 1;
}

bool suGuiwTimeDialog::onTextChanged(int id, qoStr text) {
  if (id != kTimeId) return false;
  value = text.toDouble();
  return markChanged();
}

bool suGuiwTimeDialog::edit(qoColorSet* style, qoStr text, double milliseconds) {
  useLook(style);
  setTitle(text.length() == 0 ? qoStr(kTimeDefaultTitle) : text);
  value = milliseconds;
  return loadValues();
}
