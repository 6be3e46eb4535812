#include "qocGuiwTitle.h"

#include "qoCtrl.h"
#include "qocTitleRow.h"

static const int kTitleWidth = 600;
static const int kTitleHeight = 360;
static const int kTitleButtonWidth = 80;

qocGuiwTitle::qocGuiwTitle()
    : style(nullptr), owner(nullptr), selectedTab(kTitleTabId), modified(false) {
  className = "qocGuiwTitle";
  title = "タイトルの設定";
  look = &colours;
}

qocGuiwTitle::~qocGuiwTitle() {}

bool qocGuiwTitle::preferredSize(int& width, int& height) {
  width = kTitleWidth;
  height = kTitleHeight;
  return true;
}

bool qocGuiwTitle::onBuildContent() {
  controls.clear();
  applyButton.attachWithText(look, "反映");
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.addWithId(&applyButton, kApplyId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layoutControls();
  return refreshValues();
}

bool qocGuiwTitle::layoutControls() {
  int gap = look ? look->layout.cellGap : 4;
  int rowHeight = look ? look->layout.rowHeight : 20;
  int buttonHeight = rowHeight + 2 * gap;
  int y = contentRect.y + contentRect.height - gap - buttonHeight;
  int x = contentRect.x + contentRect.width - gap - kTitleButtonWidth;
  cancelButton.setBounds(x, y, kTitleButtonWidth, buttonHeight);
  x -= gap + kTitleButtonWidth;
  okButton.setBounds(x, y, kTitleButtonWidth, buttonHeight);
  x -= gap + kTitleButtonWidth;
  applyButton.setBounds(x, y, kTitleButtonWidth, buttonHeight);
  return true;
}

bool qocGuiwTitle::refreshValues() {
  updateEnabled();
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qocGuiwTitle::updateEnabled() {
  applyButton.setDisabled(!modified);
  return true;
}

bool qocGuiwTitle::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qocGuiwTitle::controlsPointerDown(qoCtrlEvent* event) {
  qoCtrl* pressable[] = {&applyButton, &okButton, &cancelButton};
  for (qoCtrl* control : pressable) {
    if (control->hitTest(event->x, event->y)) return trackPointer(event, control) ? 1 : 0;
  }
  return 0;
}

bool qocGuiwTitle::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  return onControlCommand(LOWORD(wParam), (int)lParam);
}

bool qocGuiwTitle::onControlCommand(int id, int) {
  switch (id) {
    case kOkId:
      endOk();
      return true;
    case kApplyId:
      // Posted, so the owner takes the block once this press has ended.
      if (owner && owner->hwnd) PostMessageA(owner->hwnd, WM_COMMAND, kApplyId, 0);
      modified = false;
      return refreshValues();
    case kCancelId:
      endCancel();
      return true;
    case kTitleTabId:
    case kLeftTabId:
    case kCentreTabId:
    case kRightTabId:
      return selectRow(id);
    default:
      return false;
  }
}

qocTitleRow* qocGuiwTitle::currentRow() {
  switch (selectedTab) {
    case kTitleTabId: return &workingBlock.titleRow;
    case kLeftTabId: return &workingBlock.leftRow;
    case kCentreTabId: return &workingBlock.centreRow;
    case kRightTabId: return &workingBlock.rightRow;
    default: return nullptr;
  }
}

bool qocGuiwTitle::selectRow(int tabId) {
  if (tabId < kTitleTabId || tabId > kRightTabId) return false;
  selectedTab = tabId;
  return refreshValues();
}

bool qocGuiwTitle::open(qoColorSet* panelStyle, qoWin* ownerWindow, const qocTitleBlock& block) {
  style = panelStyle;
  look = panelStyle ? panelStyle : &colours;
  owner = ownerWindow;
  workingBlock.copyFrom(block);
  modified = false;
  presetPaths.clear();
  return selectRow(kTitleTabId);
}

bool qocGuiwTitle::markModified() {
  workingBlock.name = "";
  modified = true;
  return refreshValues();
}
