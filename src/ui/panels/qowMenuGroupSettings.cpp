/*
 * Builds, lays out and runs the form on which one menu group is edited. onBuildContent wires up
 * the controls, places them and fills the fields; a press on a field opens an in-place editor, and
 * the edited text goes through controlsEditedText to applyFieldText. That writes it to the
 * dialog's own group and refills the fields from there, so they show what the group holds. OK and
 * cancel only end the dialog, as the edits are in the group by then.
 */
#include "qowMenuGroupSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "qoCtrl.h"
#include "qoDraw.h"

qowMenuGroupSettings::qowMenuGroupSettings() {
  className = "qowMenuGroupSettings";
  title = "ﾒﾆｭｰｸﾞﾙｰﾌﾟの設定";
  style.useLightScheme();
  // look points at the dialog's own style, from which layoutControls also takes its gap and row
  // height.
  look = &style;
}

qowMenuGroupSettings::~qowMenuGroupSettings() {}

bool qowMenuGroupSettings::refreshValues() {
  labelField.setText(group.label);
  keyField.setText(group.groupKey);
  widthField.setText(strFormat("%d", group.cellWidth));
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qowMenuGroupSettings::layoutControls() {
  const int g = style.layout.cellGap;
  const int h = style.layout.rowHeight;
  const int x = contentRect.x + 2 * g;
  const int y = contentRect.y + 2 * g;
  const int w = contentRect.width - 4 * g;
  const int hgt = contentRect.height - 4 * g;
  struct Row {
    qoCtrl* caption;
    qoCtrl* field;
    int width;
  } rows[] = {{&labelCaption, &labelField, kTextWidth},
              {&widthCaption, &widthField, kNumberWidth},
              {&keyCaption, &keyField, kTextWidth}};
  for (int i = 0; i < 3; ++i) {
    // Rows advance by height plus gap: with a height of 20 and a gap of 4 they start 0, 24 and 48
    // pixels below y.
    const int top = y + i * (h + g);
    rows[i].caption->setBounds(x, top, kCaptionWidth, h);
    rows[i].field->setBounds(x + kCaptionWidth, top, rows[i].width, h);
  }
  const int buttonTop = y + hgt - h;
  cancelButton.setBounds(x + w - kButtonWidth, buttonTop, kButtonWidth, h);
  okButton.setBounds(x + w - kButtonWidth - g - kButtonWidth, buttonTop, kButtonWidth, h);
  return true;
}

bool qowMenuGroupSettings::applyFieldText(int id, qoStr text) {
  switch (id) {
    case kLabelField:
      group.label = text;
      break;
    case kWidthField: {
      int width = kEmptyWidth;
      if (text.length() > 0) {
        // A text that is no number reads 0; the group raises it to its least.
        errno = 0;
        // strtol stops at the first character that is no digit, so "35px" gives 35 and "abc" gives
        // 0. A number too large for int becomes INT_MAX, and "-5" becomes 0 before the group sees
        // it.
        long value = strtol(text.text(), nullptr, 10);
        if (errno == ERANGE || value > INT_MAX) value = INT_MAX;
        width = value < 0 ? 0 : (int)value;
      }
      group.setCellWidth(width);
      break;
    }
    case kKeyField:
      group.groupKey = text;
      break;
    default:
      return false;
  }
  // Refilling from the group shows the width as setCellWidth left it, which may differ from what
  // was typed.
  return refreshValues();
}

bool qowMenuGroupSettings::preferredSize(int& width, int& height) {
  width = kWidth;
  height = kHeight;
  return true;
}

bool qowMenuGroupSettings::onBuildContent() {
  controls.clear();
  labelCaption.attachText(&style, "表示名", 1);
  widthCaption.attachText(&style, "項目標準幅", 1);
  keyCaption.attachText(&style, "識別名", 1);
  labelField.setOwner(&style);
  widthField.setOwner(&style);
  keyField.setOwner(&style);
  okButton.attachWithText(&style, "OK");
  cancelButton.attachWithText(&style, "ｷｬﾝｾﾙ");
  // The captions share id 0, which no case in applyFieldText or controlsCommand takes; a field's
  // id leads its edited text to the right member of the group.
  controls.addWithId(&labelCaption, 0);
  controls.addWithId(&labelField, kLabelField);
  controls.addWithId(&widthCaption, 0);
  controls.addWithId(&widthField, kWidthField);
  controls.addWithId(&keyCaption, 0);
  controls.addWithId(&keyField, kKeyField);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layoutControls();
  return refreshValues();
}

bool qowMenuGroupSettings::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qowMenuGroupSettings::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Buttons are tried before fields and the first hit decides the answer; a press beside all of
  // them answers 0.
  for (qoCtrl* button : {static_cast<qoCtrl*>(&okButton), static_cast<qoCtrl*>(&cancelButton)})
    if (button->hitTest(event->x, event->y)) return trackPointer(event, button) ? 1 : 0;
  for (qoCtrl* field : {static_cast<qoCtrl*>(&labelField), static_cast<qoCtrl*>(&widthField),
                        static_cast<qoCtrl*>(&keyField)})
    if (field->hitTest(event->x, event->y)) return editElement(&content, field) ? 1 : 0;
  return 0;
}

bool qowMenuGroupSettings::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kOkId:
      endOk();
      return true;
    case kCancelId:
      endCancel();
      return true;
    default:
      return qoWinDialogStd::controlsCommand(window, wParam, lParam);
  }
}

int qowMenuGroupSettings::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (applyFieldText(id, text)) return 1;
  return qoWinDialogStd::controlsEditedText(window, id, text);
}
