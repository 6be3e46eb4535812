/*
 * Lets the user pick an output module, port and channel, working on a copy of the setting's
 * reference. prepare has to succeed before the dialog runs: it fills initial and chosen and loads
 * the list. onBuildContent then places the controls, and the list's commands lead to
 * onModuleChosen. The grid holds a pointer to chosen, so list and grid work on the same choice,
 * and updateStatus brings the text and the OK button in line with it.
 */
#include "qocGuiwPlayChannel.h"

#include "muiPortChoice.h"
#include "qoCtrl.h"
#include "qocPartSound.h"
#include "qocPortChannelSlot.h"
#include "suRack.h"

static const char* const kPlayChannelStatusHead = "出力先チャンネル：";

qocGuiwPlayChannel::qocGuiwPlayChannel()
    : channelRule(1), chosenModule(nullptr), listHeight(kListHeight), style(nullptr) {
  className = "qocGuiwPlayChannel";
  title = "演奏チャンネルの選択";
  look = &colours;
  // The grid keeps the address of this member, so a copied dialog would have a grid pointing at
  // the original's choice.
  channelGrid.chosen = &chosen;
}

qocGuiwPlayChannel::~qocGuiwPlayChannel() {}

bool qocGuiwPlayChannel::chooseAndClose(int row) {
  if (row < 0) return false;
  onModuleChosen(row);
  endOk();
  return true;
}

bool qocGuiwPlayChannel::onModuleChosen(int row) {
  if (row < 0) {
    chosen.reset();
    // The grid and the status follow: left on the module chosen before,
    // the status would report a channel of a module no longer chosen.
    channelGrid.setModule();
    chosenModule = channelGrid.module;
    return updateStatus();
  }
  muiPortChoice* entry = moduleList.entryAt(row);
  // A row without an entry leaves the choice and the status as they were.
  if (!entry) return true;
  if (entry->name.length() > 0) {
    chosen.name = entry->name;
    chosen.port = entry->portIndex;
  } else {
    chosen.reset();
  }
  channelGrid.setModule();
  chosenModule = channelGrid.module;
  // Going back to the module and port the setting had keeps its channel.
  if (chosen.name == initial.name && chosen.port == initial.port) {
    chosen.channel = initial.channel;
  } else {
    channelGrid.preselect(channelRule);
  }
  return updateStatus();
}

bool qocGuiwPlayChannel::updateStatus() {
  qoStr text = kPlayChannelStatusHead;
  qocPortChannelSlot* slot = channelGrid.chosenSlot();
  if (slot) text += slot->inUse ? "使用中" : "未使用";
  statusLabel.setText(text);
  statusLabel.setAlignment(1);
  updateEnabled();
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qocGuiwPlayChannel::prepare(qoColorSet* panelStyle, qocPartSound* setting, int rule) {
  style = panelStyle;
  look = panelStyle ? panelStyle : &colours;
  channelRule = rule;
  qocModuleInstRef* reference = setting ? setting->moduleInstRefAddress() : nullptr;
  // A missing setting and one without a reference fail alike; style and rule are stored by then,
  // but the two references and the list are untouched.
  if (!reference) return false;
  initial.assign(*reference);
  chosen.assign(initial);
  channelGrid.setModule();
  moduleList.setOwner(look);
  moduleList.setupColumns();
  moduleList.fill();
  suRack* rack = suRack::instance();
  chosenModule = rack ? rack->findModule(chosen.name) : nullptr;
  // The list has to be filled by now, or there would be no row to select.
  moduleList.selectByNameAndPort(chosen.name, chosen.port);
  return true;
}

bool qocGuiwPlayChannel::preferredSize(int& width, int& height) {
  int margin = look ? look->layout.cellGap : 4;
  int buttonHeight = look ? look->layout.valueC : 22;
  width = channelGrid.gridWidth() + 2 * margin;
  // The two button heights are the status row and the button row. With a margin of 4 and a height
  // of 22 the sum is 210 + 44 + 20 = 274 plus the grid, the same stack layoutControls places from
  // top to bottom.
  height = listHeight + channelGrid.gridHeight() + 2 * buttonHeight + 5 * margin;
  return true;
}

bool qocGuiwPlayChannel::onBuildContent() {
  // A rebuild starts from an empty set; otherwise the same controls would be added twice.
  controls.clear();
  // The list keeps its columns and entries from prepare; only its look.
  moduleList.setOwner(look);
  if (moduleList.columns.count() == 0) moduleList.setupColumns();
  channelGrid.setOwner(look);
  statusLabel.attachText(look, kPlayChannelStatusHead, 1);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.addWithId(&moduleList, kModuleListId);
  controls.addWithId(&statusLabel, 0);
  controls.addWithId(&channelGrid, kChannelGridId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layoutControls();
  return updateStatus();
}

int qocGuiwPlayChannel::endOk() {
  EndDialog(hwnd, IDOK);
  return 1;
}

bool qocGuiwPlayChannel::updateEnabled() {
  okButton.setDisabled(moduleList.selectedEntry() == nullptr);
  return true;
}

bool qocGuiwPlayChannel::layoutControls() {
  int margin = look ? look->layout.cellGap : 4;
  int buttonHeight = look ? look->layout.valueC : 22;
  int x = contentRect.x + margin;
  int y = contentRect.y + margin;
  int width = contentRect.width - 2 * margin;
  moduleList.setBounds(x, y, width, listHeight);
  y += listHeight + margin;
  statusLabel.setBounds(x, y, width, buttonHeight);
  y += buttonHeight + margin;
  channelGrid.setBounds(x, y, width, channelGrid.gridHeight());
  // The buttons are placed from the bottom right, Cancel first and OK to its left. In a content
  // 400 wide at x 0 with margin 4, Cancel starts at 316 and OK at 232.
  int buttonY = contentRect.y + contentRect.height - margin - buttonHeight;
  int buttonX = contentRect.x + contentRect.width - margin - kButtonWidth;
  cancelButton.setBounds(buttonX, buttonY, kButtonWidth, buttonHeight);
  buttonX -= margin + kButtonWidth;
  okButton.setBounds(buttonX, buttonY, kButtonWidth, buttonHeight);
  return true;
}

bool qocGuiwPlayChannel::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qocGuiwPlayChannel::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (moduleList.hitTest(event->x, event->y)) return trackPointer(event, &moduleList) ? 1 : 0;
  if (channelGrid.hitTest(event->x, event->y)) {
    // The grid gets the press directly, not through trackPointer, so the redraw is requested here
    // when it took the press.
    int answer = channelGrid.onMouseDown(event);
    if (answer && content.hwnd) content.requestRedraw();
    return answer;
  }
  qoCtrl* buttons[] = {&okButton, &cancelButton};
  for (qoCtrl* button : buttons) {
    if (button->hitTest(event->x, event->y)) return trackPointer(event, button) ? 1 : 0;
  }
  return 0;
}

int qocGuiwPlayChannel::controlsPointerMove(qoCtrlEvent* event) {
  return qoWinDialogStd::controlsPointerMove(event);
}

int qocGuiwPlayChannel::controlsPointerUp(qoCtrlEvent* event) {
  return qoWinDialogStd::controlsPointerUp(event);
}

int qocGuiwPlayChannel::controlsWheel(int steps) {
  int answer = moduleList.scrollTo(steps);
  if (answer && content.hwnd) content.requestRedraw();
  return answer;
}

bool qocGuiwPlayChannel::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  return onControlCommand(LOWORD(wParam), (int)lParam);
}

bool qocGuiwPlayChannel::onControlCommand(int id, int code) {
  switch (id) {
    case kOkId:
      endOk();
      return true;
    case kCancelId:
      endCancel();
      return true;
    case kModuleListId:
      // Code 1 takes the row and ends the dialog; codes 8 and 9 change the choice and leave it
      // open.
      if (code == 1) return chooseAndClose(moduleList.selection());
      if (code == 8 || code == 9) return onModuleChosen(moduleList.selection());
      return false;
    case kChannelGridId:
      if (code == 8) return updateStatus();
      if (code == 1) {
        endOk();
        return true;
      }
      return false;
    default:
      return false;
  }
}
