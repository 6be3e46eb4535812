#include "suGuiwTimeDialog.h"

#include "qoCtrl.h"

static const char* const kTimeDefaultTitle = "音量の設定";
static const int kTimeWidth = 200;
static const int kTimeRows = 1;
static const int kTimeLeftAligned = 1;
static const int kTimeLabelWidth = 70;
static const int kTimeFieldWidth = 80;
static const int kTimeButtonWidth = 80;

suGuiwTimeDialog::suGuiwTimeDialog() : value(0.0) {
  className = "suGuiwTimeDialog";
  title = kTimeDefaultTitle;
  look = &colours;
}

suGuiwTimeDialog::~suGuiwTimeDialog() {}

bool suGuiwTimeDialog::preferredSize(int& width, int& height) {
  if (!look) return false;
  width = kTimeWidth;
  // The look's height for the row and the button row below it, with its
  // margin and control height.
  height = look->rowY(kTimeRows, look->layout.cellGap, look->layout.valueC);
  return true;
}

bool suGuiwTimeDialog::onBuildContent() { return buildItems(); }

bool suGuiwTimeDialog::drawContent(qoDraw& draw) { return drawItems(draw); }

int suGuiwTimeDialog::controlsPointerDown(qoCtrlEvent* event) { return hitItem(event); }

bool suGuiwTimeDialog::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  // The editor's notifications (EN_CHANGE and the like) carry a code under
  // the field's id; a control's own report carries none.
  if (HIWORD(wParam) != 0) return false;
  return onItemCommand(LOWORD(wParam));
}

int suGuiwTimeDialog::controlsEditedText(qoWin*, int id, qoStr text) {
  return onTextChanged(id, text) ? 1 : 0;
}

bool suGuiwTimeDialog::buildItems() {
  controls.clear();
  timeLabel.attachText(look, "時間(ms)", kTimeLeftAligned);
  timeField.setOwner(look);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.add(&timeLabel);
  controls.addWithId(&timeField, kTimeId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  placeItems();
  return loadValues();
}

bool suGuiwTimeDialog::loadValues() {
  timeField.setText(strFormat("%.02lf", value));
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool suGuiwTimeDialog::placeItems() {
  if (!look) return false;
  qoPanelLayout& layout = look->layout;
  const int m = layout.cellGap;
  layout.placePair(contentRect.x + m, contentRect.y + m, kTimeLabelWidth, kTimeFieldWidth,
                   &timeLabel, &timeField);
  const int h = layout.valueC;
  const int bottom = contentRect.y + contentRect.height - m - h;
  const int cancelX = contentRect.x + contentRect.width - m - kTimeButtonWidth;
  cancelButton.setBounds(cancelX, bottom, kTimeButtonWidth, h);
  okButton.setBounds(cancelX - m - kTimeButtonWidth, bottom, kTimeButtonWidth, h);
  return true;
}

bool suGuiwTimeDialog::drawItems(qoDraw& draw) {
  controls.drawAll(&draw);
  return true;
}

int suGuiwTimeDialog::hitItem(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  if (okButton.hitTest(x, y)) return trackPointer(event, &okButton) ? 1 : 0;
  if (cancelButton.hitTest(x, y)) return trackPointer(event, &cancelButton) ? 1 : 0;
  if (timeField.hitTest(x, y)) {
    editElementAs(&content, kTimeId, &timeField, timeField.text());
    return 1;
  }
  return 0;
}

bool suGuiwTimeDialog::onItemCommand(int id) {
  switch (id) {
    case kOkId:
      return accept();
    case kCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}

bool suGuiwTimeDialog::onTextChanged(int id, qoStr text) {
  if (id != kTimeId) return false;
  value = text.toDouble();
  return markChanged();
}

bool suGuiwTimeDialog::markChanged() { return loadValues(); }

bool suGuiwTimeDialog::accept() {
  endOk();
  return true;
}

bool suGuiwTimeDialog::edit(qoColorSet* style, qoStr text, double milliseconds) {
  setLook(style ? style : &colours);
  setTitle(text.length() == 0 ? qoStr(kTimeDefaultTitle) : text);
  value = milliseconds;
  return loadValues();
}
