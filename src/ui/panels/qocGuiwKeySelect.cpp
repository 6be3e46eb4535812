/*
 * Lets the user set a note number by typing, by pressing a keyboard key or with an "OFF" button.
 * All three ways write the one field key and then call refreshValues, which derives the text and
 * the keyboard mark from it. Key presses also start a preview through the setting, with
 * previewNote remembering what sounds until stopPreview. prepare must run first, since it binds
 * the keyboard and measures its height. key changes as the user works, even if the dialog is then
 * cancelled, so the caller reads it only after OK.
 */
#include "qocGuiwKeySelect.h"

#include <windows.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qoCtrl.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"

// Keyboard notifications (in the high word of the value).
static const int kKeySelectPressed = 10;
static const int kKeySelectReleased = 12;

// ---- qocKeySelectKeyboard ----

qocKeySelectKeyboard::qocKeySelectKeyboard() {}

qocKeySelectKeyboard::~qocKeySelectKeyboard() {}

bool qocKeySelectKeyboard::keyOn(int, int) { return true; }

bool qocKeySelectKeyboard::keyOff(int, int) { return true; }

// ---- qocGuiwKeySelect ----

qocGuiwKeySelect::qocGuiwKeySelect()
    : style(nullptr), setting(nullptr), keyboardHeight(0), key(69), previewNote(-1) {
  className = "qocGuiwKeySelect";
  title = "KEY の選択";
  look = &colours;
}

qocGuiwKeySelect::~qocGuiwKeySelect() {
  stopPreview();
  keyboard.setSetting(nullptr);
}

bool qocGuiwKeySelect::prepare(qoColorSet* panelStyle, qocPartSound* forSetting, int forKey) {
  // Must come before setting is replaced, or the note off would go to the new setting and the old
  // one would keep sounding.
  stopPreview();
  style = panelStyle;
  look = style ? style : &colours;
  setting = forSetting;
  // Limited to 0..128, since 128 stands for no KEY: -3 becomes 0 and 200 becomes 128.
  key = forKey < 0 ? 0 : forKey > kNoKey ? (int)kNoKey : forKey;
  keyboard.setId(kKeyboardId);
  keyboard.setOwner(look);
  // Kept because preferredSize and layoutControls must work with the same height; it is 0 until
  // prepare has run.
  keyboardHeight = keyboard.preferredHeight(nullptr);
  keyboard.setSetting(setting);
  return true;
}

bool qocGuiwKeySelect::startPreview() {
  stopPreview();
  if (!setting || key < 0 || key > 127) return false;
  if (!setting->noteOn(key, 127)) return false;
  previewNote = key;
  return true;
}

bool qocGuiwKeySelect::stopPreview() {
  if (previewNote < 0) return false;
  // The note that was started is the one stopped, not key, which typing or "OFF" may have changed
  // in the meantime. Clearing previewNote first makes repeated calls harmless.
  int note = previewNote;
  previewNote = -1;
  if (setting) setting->noteOff(note, 0);
  return true;
}

bool qocGuiwKeySelect::refreshValues() {
  // The mark of the previous key has to go first; 128 has no key on the keyboard, so "OFF" leaves
  // it unmarked.
  keyboard.clearHighlights();
  if (key == kNoKey) {
    field.setText("OFF");
  } else {
    char digits[16];
    snprintf(digits, sizeof digits, "%03d", key);
    field.setText(digits);
    keyboard.setHighlighted(key, true);
  }
  updateEnabled();
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qocGuiwKeySelect::updateEnabled() {
  okButton.setDisabled(false);
  return true;
}

bool qocGuiwKeySelect::layoutControls() {
  int m = look ? look->layout.cellGap : 4;
  int rowHeight = look ? look->layout.rowHeight : 20;
  int buttonHeight = look ? look->layout.valueC : 22;
  int right = contentRect.x + contentRect.width - m;
  int bottom = contentRect.y + contentRect.height;
  if (look) {
    look->layout.placePair(contentRect.x + m, contentRect.y + m, kLabelWidth, kFieldWidth, &label,
                           &field);
  } else {
    label.setBounds(contentRect.x + m, contentRect.y + m, kLabelWidth, rowHeight);
    field.setBounds(contentRect.x + m + kLabelWidth, contentRect.y + m, kFieldWidth, rowHeight);
  }
  // The buttons and the keyboard are placed upwards from the bottom edge, cancel and OK leftwards
  // from the right one. With a width of 640 and a gap of 4, right is 636, cancel starts at 556 and
  // OK at 472, which leaves 4 between them.
  int buttonY = bottom - m - buttonHeight;
  offButton.setBounds(contentRect.x + m, buttonY, kButtonWidth, buttonHeight);
  cancelButton.setBounds(right - kButtonWidth, buttonY, kButtonWidth, buttonHeight);
  okButton.setBounds(right - 2 * kButtonWidth - m, buttonY, kButtonWidth, buttonHeight);
  keyboard.setBounds(contentRect.x, bottom - 2 * m - buttonHeight - keyboardHeight,
                     contentRect.width, keyboardHeight);
  return true;
}

bool qocGuiwKeySelect::onControlCommand(int id, int code, int value) {
  switch (id) {
    case kKeyboardId:
      if (code == kKeySelectPressed) {
        // The key is taken even when it cannot sound, as startPreview's result is ignored. Values
        // above 127 are cut to 127, so a press cannot produce the 128 that means none.
        key = value < 0 ? 0 : value > 127 ? 127 : value;
        startPreview();
      } else if (code == kKeySelectReleased) {
        stopPreview();
      }
      return refreshValues();
    case kOffId:
      key = kNoKey;
      return refreshValues();
    case kOkId:
      endOk();
      return true;
    case kCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}

int qocGuiwKeySelect::parseKey(const char* text) {
  if (!text) return kNoKey;
  while (*text && isspace((unsigned char)*text)) ++text;
  if (*text == '\0' || strcmp(text, "OFF") == 0) return kNoKey;
  char* end = nullptr;
  errno = 0;
  // Reads the leading digits only: "12abc" gives 12, "-5" gives 0 and "300" gives 127. Numbers too
  // large for a long come back as its limits and are cut in the same way.
  long number = strtol(text, &end, 10);
  if (end == text) return 0;
  if (number < 0) return 0;
  if (number > 127) return 127;
  return (int)number;
}

bool qocGuiwKeySelect::preferredSize(int& width, int& height) {
  int m = look ? look->layout.cellGap : 4;
  int rowHeight = look ? look->layout.rowHeight : 20;
  int buttonHeight = look ? look->layout.valueC : 22;
  width = kWidth;
  // The four margins lie above the label row, above and below the keyboard, and below the buttons,
  // matching layoutControls.
  height = rowHeight + keyboardHeight + buttonHeight + 4 * m;
  return true;
}

bool qocGuiwKeySelect::onBuildContent() {
  controls.clear();
  label.attachText(look, "KEY(ﾉｰﾄ番号)", 1);
  field.setOwner(look);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  offButton.attachWithText(look, "OFF");
  keyboard.setOwner(look);
  controls.addWithId(&label, 0);
  controls.addWithId(&field, kFieldId);
  controls.addWithId(&keyboard, kKeyboardId);
  controls.addWithId(&offButton, kOffId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layoutControls();
  return refreshValues();
}

bool qocGuiwKeySelect::onPrepared() {
  if (key != kNoKey) keyboard.ensureVisible(key);
  return true;
}

int qocGuiwKeySelect::endOk() {
  stopPreview();
  qocMuiMain* host = qocMuiMain::instance();
  if (host) host->postCommandToMain(0);
  return qoWinDialogStd::endOk();
}

int qocGuiwKeySelect::endCancel() {
  stopPreview();
  return qoWinDialogStd::endCancel();
}

int qocGuiwKeySelect::run(qoWin& owner) {
  int answer = qoWinDialogStd::run(owner);
  stopPreview();
  return answer;
}

bool qocGuiwKeySelect::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qocGuiwKeySelect::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (keyboard.hitTest(event->x, event->y)) return controls.startForward(event, &keyboard) ? 1 : 0;
  qoCtrl* buttons[] = {&offButton, &okButton, &cancelButton};
  for (qoCtrl* button : buttons) {
    if (button->hitTest(event->x, event->y)) return trackPointer(event, button) ? 1 : 0;
  }
  if (field.hitTest(event->x, event->y)) return editElement(&content, &field) ? 1 : 0;
  return 0;
}

bool qocGuiwKeySelect::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  int value = (int)lParam;
  // lParam carries two values: 0x000A003C is code 10, a press, on key 60. The mask drops sign bits
  // that the shift may copy in.
  if (onControlCommand(LOWORD(wParam), (value >> 16) & 0xFFFF, value & 0xFFFF)) return true;
  return qoWinDialogStd::controlsCommand(window, wParam, lParam);
}

int qocGuiwKeySelect::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id != kFieldId) return qoWinDialogStd::controlsEditedText(window, id, text);
  key = parseKey(text.text());
  // Writes the accepted value back into the field, so a typed "300" is shown as "127".
  refreshValues();
  return 1;
}
