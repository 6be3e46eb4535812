/*
 * Asks which instruments sound data is to be created for, with a time limit and a choice to
 * recreate existing data. The choices live in plain fields such as scope and useTimeLimit, and the
 * controls mirror them: after a field changes, refreshFields shows it and works out what is
 * disabled. Check boxes and buttons are handled by onCommand, typed minutes by onEditCommitted,
 * and a press on a scope row by selectScope. Accepting answers the scope, rejecting answers 0.
 */
#include "suGuiwSndDataDlg.h"

#include <climits>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"

namespace {
const char* const suGuiwSndDataDlgTag = "suGuiwSndDataDlg";
// Entry i is the text of scope i + 1, so the order here must match the scope numbers that
// refreshFields and result use.
const char* const suGuiwSndDataDlgScopeTexts[suGuiwSndDataDlg::kScopes] = {
    "インストールされている全ての楽器", "リストに表示されている楽器のみ", "選択楽器のみ"};
const int suGuiwSndDataDlgMarkWidth = 16;
const int suGuiwSndDataDlgLabelWidth = 250;
const int suGuiwSndDataDlgMinutesLabelWidth = 95;
const int suGuiwSndDataDlgMinutesWidth = 40;
const int suGuiwSndDataDlgButtonWidth = 80;
}  // namespace

suGuiwSndDataDlg::suGuiwSndDataDlg()
    : scope(0),
      useTimeLimit(true),
      timeLimitMinutes(kDefaultMinutes),
      recreateExisting(false),
      selectionUnusable(false) {
  className = "suGuiwSndDataDlg";
  title = "ｻｳﾝﾄﾞﾃﾞｰﾀの作成";
}

suGuiwSndDataDlg::~suGuiwSndDataDlg() {}

bool suGuiwSndDataDlg::preferredSize(int& width, int& height) {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwSndDataDlgTag, __LINE__);
    return false;
  }
  const int h = look->layout.rowHeight;
  const int g = look->layout.cellGap;
  // If kMargin were 10, rowHeight 20 and cellGap 4, the height would be 114 + 20 + 40 = 174: in a
  // content area of that height the last scope row ends at 134 and the buttons start at 144.
  width = 400 + 2 * kMargin;
  // The top of the last scope row, then its row, the buttons' row and the
  // margins around them.
  height = (kMargin + 5 * h + g) + 2 * kMargin + 2 * h;
  return true;
}

bool suGuiwSndDataDlg::onBuildContent() {
  // Clearing first keeps a second build from adding the same member controls twice.
  controls.clear();
  for (int i = 0; i < kScopes; ++i) {
    scopeMarks[i].setOwner(look);
    scopeLabels[i].attachText(look, suGuiwSndDataDlgScopeTexts[i], 1);
    // The dialog takes presses on the marks itself (controlsPointerDown).
    controls.addWithId(&scopeMarks[i], 0);
    controls.addWithId(&scopeLabels[i], 0);
  }
  timeLimitCheck.setOwner(look);
  timeLimitLabel.attachText(look, "指定時間を越えたら残りの楽器は次回作成する", 1);
  minutesLabel.attachText(look, "時間の上限(分)", 1);
  minutesField.setOwner(look);
  recreateCheck.setOwner(look);
  recreateLabel.attachText(look, "既に作成済み楽器も作成しなおす", 1);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.addWithId(&timeLimitCheck, kTimeLimitId);
  controls.addWithId(&timeLimitLabel, 0);
  controls.addWithId(&minutesLabel, 0);
  controls.addWithId(&minutesField, kMinutesId);
  controls.addWithId(&recreateCheck, kRecreateId);
  controls.addWithId(&recreateLabel, 0);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layout();
  // Without an earlier choice the dialog starts on scope 1; an earlier one is kept. selectScope
  // also fills in the fields through refreshFields.
  return selectScope(scope == 0 ? 1 : scope);
}

bool suGuiwSndDataDlg::layout() {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwSndDataDlgTag, __LINE__);
    return false;
  }
  const int m = kMargin;
  const int h = look->layout.rowHeight;
  const int g = look->layout.cellGap;
  const int left = contentRect.x + m;
  const int top = contentRect.y + m;
  const int w = suGuiwSndDataDlgMarkWidth;
  auto scopeRow = [&](int i, int y) {
    scopeMarks[i].setBounds(left, y, w, h);
    scopeLabels[i].setBounds(left + w, y, suGuiwSndDataDlgLabelWidth, h);
  };
  scopeRow(0, top);
  scopeRow(1, top + h);
  // The options are indented under the first two scope rows, the only scopes they apply to; the
  // third scope row follows below them.
  timeLimitCheck.setBounds(left + w, top + 2 * h, w, h);
  timeLimitLabel.setBounds(left + 2 * w, top + 2 * h, suGuiwSndDataDlgLabelWidth, h);
  minutesLabel.setBounds(left + 2 * w, top + 3 * h, suGuiwSndDataDlgMinutesLabelWidth, h);
  minutesField.setBounds(left + 2 * w + suGuiwSndDataDlgMinutesLabelWidth + g, top + 3 * h,
                         suGuiwSndDataDlgMinutesWidth, h);
  recreateCheck.setBounds(left + w, top + 4 * h, w, h);
  recreateLabel.setBounds(left + 2 * w, top + 4 * h, suGuiwSndDataDlgLabelWidth, h);
  scopeRow(2, top + 5 * h + g);
  const int y = contentRect.y + contentRect.height - m - h;
  const int right = contentRect.x + contentRect.width - m;
  cancelButton.setBounds(right - suGuiwSndDataDlgButtonWidth, y, suGuiwSndDataDlgButtonWidth, h);
  okButton.setBounds(right - 2 * suGuiwSndDataDlgButtonWidth - g, y, suGuiwSndDataDlgButtonWidth, h);
  return true;
}

// Scopes count from 1, since 0 is what onRejected answers. A number outside the range leaves the
// current scope.
bool suGuiwSndDataDlg::selectScope(int newScope) {
  if (newScope < 1 || newScope > kScopes) {
    traceLog("E:%s:%d\n", suGuiwSndDataDlgTag, __LINE__);
    return false;
  }
  scope = newScope;
  return refreshFields();
}

bool suGuiwSndDataDlg::refreshFields() {
  for (int i = 0; i < kScopes; ++i) scopeMarks[i].setValue(scope == i + 1 ? 1 : 0);
  timeLimitCheck.setValue(useTimeLimit ? 1 : 0);
  recreateCheck.setValue(recreateExisting ? 1 : 0);
  minutesField.setText(strFormat("%d", timeLimitMinutes));
  // For scope 3 the options are disabled but keep their values, so they apply again on going back
  // to scope 1 or 2. selectionUnusable matters only for scope 3, where it disables OK.
  const bool wholeLists = scope == 1 || scope == 2;
  timeLimitCheck.setDisabled(!wholeLists);
  timeLimitLabel.setDisabled(!wholeLists);
  recreateCheck.setDisabled(!wholeLists);
  recreateLabel.setDisabled(!wholeLists);
  okButton.setDisabled(!wholeLists && selectionUnusable);
  const bool minutesOn = wholeLists && useTimeLimit;
  minutesLabel.setDisabled(!minutesOn);
  minutesField.setDisabled(!minutesOn);
  if (content.hwnd) content.requestRedraw();
  return true;
}

int suGuiwSndDataDlg::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  // Disabled controls fail the hit test, so a disabled OK or check box
  // takes no press.
  if (okButton.hitTest(x, y)) return trackPointer(event, &okButton) ? 1 : 0;
  if (cancelButton.hitTest(x, y)) return trackPointer(event, &cancelButton) ? 1 : 0;
  if (timeLimitCheck.hitTest(x, y)) return trackPointer(event, &timeLimitCheck) ? 1 : 0;
  if (recreateCheck.hitTest(x, y)) return trackPointer(event, &recreateCheck) ? 1 : 0;
  if (minutesField.hitTest(x, y))
    return editElementAs(&content, kMinutesId, &minutesField, minutesField.text()) ? 1 : 0;
  // Mark and label both select their row, and they do so on the press itself, without tracking the
  // pointer.
  for (int i = 0; i < kScopes; ++i) {
    if (scopeMarks[i].hitTest(x, y) || scopeLabels[i].hitTest(x, y)) return selectScope(i + 1) ? 1 : 0;
  }
  return 0;
}

// A Win32 command carries the control id in the low word of wParam and a notification code in the
// high word, so only the low word is passed on.
bool suGuiwSndDataDlg::controlsCommand(qoWin*, WPARAM wParam, LPARAM) { return onCommand(LOWORD(wParam)); }

int suGuiwSndDataDlg::controlsEditedText(qoWin*, int id, qoStr text) {
  return onEditCommitted(id, text) ? 1 : 0;
}

bool suGuiwSndDataDlg::onCommand(int id) {
  switch (id) {
    case kTimeLimitId:
      useTimeLimit = !useTimeLimit;
      return refreshFields();
    case kRecreateId:
      recreateExisting = !recreateExisting;
      return refreshFields();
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

bool suGuiwSndDataDlg::onEditCommitted(int id, qoStr text) {
  if (id != kMinutesId) return false;
  // An empty text restores the default. Zero and negative numbers are stored as they are;
  // timeLimitMilliseconds turns them into 0.
  timeLimitMinutes = text.length() > 0 ? text.toInt() : kDefaultMinutes;
  return refreshFields();
}

int suGuiwSndDataDlg::onAccepted() { return result(); }

int suGuiwSndDataDlg::onRejected() { return 0; }

int suGuiwSndDataDlg::result() const { return scope; }

int suGuiwSndDataDlg::timeLimitMilliseconds() const {
  if (timeLimitMinutes <= 0) return 0;
  // The product is formed in long long because it can exceed int: 35791 minutes give 2147460000,
  // which fits, while 35792 give 2147520000, which is cut to INT_MAX.
  const long long ms = static_cast<long long>(timeLimitMinutes) * 60 * 1000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}
