/*
 * Runs a modal dialog that edits a copy of one gain, and searches a wave for the first frame
 * louder than the accepted level. Clicks arrive through onItemCommand and finished text through
 * onTextChanged; an edit in either changes gain and then calls markChanged, whose loadValues
 * writes gain back into the controls. The controls only mirror gain, so code that changes it must
 * reload them.
 */
#include "waveWinVolume.h"

#include <algorithm>

#include "qoCtrl.h"
#include "waveBuffer.h"
#include "waveLevels.h"

static const char* const kVolumeDefaultTitle = "音量の設定";
static const char* const kStartVolumeTitle = "開始音量の設定";
static const char* const kDecibelsCaption = "音量(dB)";
static const char* const kMutedCaption = "最小音量を使用する";
static const int kVolumeLeftAligned = 1;
static const int kDecibelsLabelWidth = 60;
static const int kDecibelsFieldWidth = 80;
static const int kVolumeButtonWidth = 80;
// The check box draws a 14-pixel box centred in a square element.
static const int kMutedBoxWidth = 22;
// Both sides of a label's text (qoCtrlType1's margin) and a little air.
static const int kVolumeLabelSpare = 8;

waveWinVolume::waveWinVolume() : changed(0), owner(nullptr) {
  className = "waveWinVolume";
  title = kVolumeDefaultTitle;
  // Points into the dialog itself, so buildItems has a look to hand to the controls even when the
  // caller sets none.
  look = &colours;
}

waveWinVolume::~waveWinVolume() {}

bool waveWinVolume::preferredSize(int& width, int& height) {
  const int m = margin();
  const int h = itemHeight();
  const int mutedRow = kMutedBoxWidth + metrics.textWidth(kMutedCaption) + kVolumeLabelSpare;
  const int decibelsRow = kDecibelsLabelWidth + kDecibelsFieldWidth;
  const int buttonRow = 2 * kVolumeButtonWidth + m;
  // With a margin of 10 the button row needs 170 and the decibel row 140, so the width is at least
  // 190; a longer silence caption widens it further.
  width = 2 * m + std::max(mutedRow, std::max(decibelsRow, buttonRow));
  // Two rows of controls, then the buttons a margin below them.
  height = m + 2 * rowStep() + m + h + m;
  return true;
}

bool waveWinVolume::onBuildContent() { return buildItems(); }

bool waveWinVolume::drawContent(qoDraw& draw) { return drawItems(draw); }

int waveWinVolume::controlsPointerDown(qoCtrlEvent* event) { return hitItem(event); }

bool waveWinVolume::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  // The editor's notifications (EN_CHANGE and the like) carry a code under
  // the field's id; a control's own report carries none.
  if (HIWORD(wParam) != 0) return false;
  return onItemCommand(LOWORD(wParam));
}

int waveWinVolume::controlsEditedText(qoWin*, int id, qoStr text) {
  return onTextChanged(id, text) ? 1 : 0;
}

bool waveWinVolume::buildItems() {
  // Emptied first, so that building the content again does not list the same member controls
  // twice.
  controls.clear();
  decibelsLabel.attachText(look, kDecibelsCaption, kVolumeLeftAligned);
  decibelsField.setOwner(look);
  mutedLabel.attachText(look, kMutedCaption, kVolumeLeftAligned);
  mutedBox.setOwner(look);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.add(&decibelsLabel);
  controls.addWithId(&decibelsField, kDecibelsId);
  controls.add(&mutedLabel);
  controls.addWithId(&mutedBox, kMutedId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  placeItems();
  return loadValues();
}

bool waveWinVolume::loadValues() {
  // Only the shown text is rounded: -12.346 reads "-12.35" while gain keeps its value. The
  // in-place editor starts from this text, so finishing an edit takes the rounded number.
  decibelsField.setText(strFormat("%.02lf", gain.decibels));
  mutedBox.setValue(gain.muted ? 1 : 0);
  bool result = updateEnabled();
  // prepare also comes here before the dialog runs, when there may be no window to redraw.
  if (content.hwnd) content.requestRedraw();
  return result;
}

bool waveWinVolume::updateEnabled() {
  const bool muted = gain.muted != 0;
  decibelsLabel.setDisabled(muted);
  decibelsField.setDisabled(muted);
  return true;
}

bool waveWinVolume::placeItems() {
  const int m = margin();
  const int h = itemHeight();
  const int x0 = contentRect.x + m;
  const int y0 = contentRect.y + m;
  decibelsLabel.setBounds(x0, y0, kDecibelsLabelWidth, h);
  decibelsField.setBounds(x0 + kDecibelsLabelWidth, y0, kDecibelsFieldWidth, h);
  const int y1 = y0 + rowStep();
  mutedBox.setBounds(x0, y1, kMutedBoxWidth, h);
  const int labelX = x0 + kMutedBoxWidth;
  mutedLabel.setBounds(labelX, y1, std::max(0, contentRect.x + contentRect.width - m - labelX), h);
  const int bottom = contentRect.y + contentRect.height - m - h;
  // The buttons are placed from the right edge inwards. In a content area 190 wide starting at 0,
  // with a margin of 10, Cancel starts at 100 and OK at 10, exactly on the left margin.
  const int cancelX = contentRect.x + contentRect.width - m - kVolumeButtonWidth;
  cancelButton.setBounds(cancelX, bottom, kVolumeButtonWidth, h);
  okButton.setBounds(cancelX - m - kVolumeButtonWidth, bottom, kVolumeButtonWidth, h);
  return true;
}

bool waveWinVolume::drawItems(qoDraw& draw) {
  controls.drawAll(&draw);
  return true;
}

int waveWinVolume::hitItem(qoCtrlEvent* event) {
  if (!event) return 0;
  // A disabled control fails its hit test: no edit while silenced.
  if (decibelsField.hitTest(event->x, event->y)) {
    editElementAs(&content, kDecibelsId, &decibelsField, decibelsField.text());
    return 1;
  }
  // The silence label is not tested, so a click on its text does nothing; only the box toggles.
  qoCtrl* pressable[] = {&okButton, &cancelButton, &mutedBox};
  for (qoCtrl* control : pressable) {
    if (control->hitTest(event->x, event->y)) {
      trackPointer(event, control);
      return 1;
    }
  }
  return 0;
}

bool waveWinVolume::onItemCommand(int id) {
  switch (id) {
    case kMutedId:
      // The decibels are left alone here, so lifting the silence brings the earlier level back.
      gain.muted = gain.muted ? 0 : 1;
      return markChanged();
    case kOkId:
      return accept();
    case kCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}

bool waveWinVolume::onTextChanged(int id, qoStr text) {
  if (id != kDecibelsId) return false;
  gain.setDecibels(text.toDouble());
  return markChanged();
}

bool waveWinVolume::markChanged() {
  // Set by each edit, even one that ends on the old value: toggling the silence twice still leaves
  // it 1.
  changed = 1;
  return loadValues();
}

bool waveWinVolume::accept() {
  endOk();
  return true;
}

bool waveWinVolume::prepare(qoWin* ownerWindow, qoStr text) {
  owner = ownerWindow;
  setTitle(text.length() == 0 ? qoStr(kVolumeDefaultTitle) : text);
  changed = 0;
  return loadValues();
}

bool runStartVolumeDialog(int32_t& frame, qoWin& owner, qoColorSet* dialogLook,
                          const waveBuffer& buffer, waveGain& gain, int32_t start,
                          int32_t count) {
  frame = start;
  waveWinVolume dialog;
  if (dialogLook) dialog.setLook(dialogLook);
  dialog.gain.copyFrom(gain);
  // The gain is copied in before this call because prepare loads the controls from it.
  dialog.prepare(&owner, kStartVolumeTitle);
  if (dialog.run(owner) != 1) return false;
  // Taken before the search, so the caller keeps the accepted level even when no frame exceeds it
  // and the answer is false.
  gain.copyFrom(dialog.gain);
  const int32_t found = waveFindAbove(buffer, gain.linear(), start, count);
  if (found < 0) return false;
  frame = found;
  return true;
}
