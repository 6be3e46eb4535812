/*
 * Routes the events of a modal dialog to overridable hooks and supplies the OK and Cancel pair. A
 * press goes through hitItem to trackPointer; a control's report arrives as a command and reaches
 * onItemCommand, which ends the dialog for the two button ids. A deriving dialog calls addButtons
 * and placeButtons from its own hooks, since the defaults build and place nothing.
 */
#include "suGuiwItemDialog.h"

#include "qoCtrl.h"

static const int kItemButtonWidth = 80;

suGuiwItemDialog::suGuiwItemDialog(int ok, int cancel) : okId(ok), cancelId(cancel) {
  // Points at a member, so there is a look before useLook is called.
  look = &colours;
}

suGuiwItemDialog::~suGuiwItemDialog() {}

bool suGuiwItemDialog::onBuildContent() { return buildItems(); }

bool suGuiwItemDialog::drawContent(qoDraw& draw) { return drawItems(draw); }

int suGuiwItemDialog::controlsPointerDown(qoCtrlEvent* event) { return hitItem(event); }

bool suGuiwItemDialog::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  // The editor's notifications (EN_CHANGE and the like) carry a code under
  // the field's id; a control's own report carries none.
  if (HIWORD(wParam) != 0) return false;
  return onItemCommand(LOWORD(wParam));
}

int suGuiwItemDialog::controlsEditedText(qoWin*, int id, qoStr text) {
  return onTextChanged(id, text) ? 1 : 0;
}

bool suGuiwItemDialog::buildItems() { return false; }

bool suGuiwItemDialog::loadValues() { return false; }

bool suGuiwItemDialog::placeItems() { return false; }

// Only controls registered in the list are drawn, while the hit tests name their controls
// directly: a new control needs both.
bool suGuiwItemDialog::drawItems(qoDraw& draw) {
  controls.drawAll(&draw);
  return true;
}

int suGuiwItemDialog::hitItem(qoCtrlEvent* event) { return hitButtons(event); }

// An override passes the ids it does not handle on to here, or OK and Cancel do nothing.
bool suGuiwItemDialog::onItemCommand(int id) {
  if (id == okId) return accept();
  if (id == cancelId) {
    endCancel();
    return true;
  }
  return false;
}

bool suGuiwItemDialog::onTextChanged(int, qoStr) { return false; }

bool suGuiwItemDialog::markChanged() { return loadValues(); }

bool suGuiwItemDialog::accept() {
  endOk();
  return true;
}

bool suGuiwItemDialog::useLook(qoColorSet* style) { return setLook(style ? style : &colours); }

bool suGuiwItemDialog::sizeForRows(int contentWidth, int rows, int& width, int& height) {
  if (!look) return false;
  width = contentWidth;
  height = look->rowY(rows, look->layout.cellGap, look->layout.valueC);
  return true;
}

bool suGuiwItemDialog::addButtons() {
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.addWithId(&okButton, okId);
  controls.addWithId(&cancelButton, cancelId);
  return true;
}

bool suGuiwItemDialog::placeButtons() {
  if (!look) return false;
  const int m = look->layout.cellGap;
  const int h = look->layout.valueC;
  const int bottom = contentRect.y + contentRect.height - m - h;
  // With a content 240 wide from x 0 and a gap of 8, Cancel starts at 240 - 8 - 80 = 152 and OK at
  // 152 - 8 - 80 = 64.
  const int cancelX = contentRect.x + contentRect.width - m - kItemButtonWidth;
  cancelButton.setBounds(cancelX, bottom, kItemButtonWidth, h);
  okButton.setBounds(cancelX - m - kItemButtonWidth, bottom, kItemButtonWidth, h);
  return true;
}

int suGuiwItemDialog::hitButtons(qoCtrlEvent* event) {
  if (!event) return 0;
  // A disabled button fails its hit test.
  qoCtrl* buttons[] = {&okButton, &cancelButton};
  for (qoCtrl* button : buttons) {
    if (button->hitTest(event->x, event->y)) return trackPointer(event, button) ? 1 : 0;
  }
  return 0;
}
