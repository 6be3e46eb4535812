#include "suGuiwTonePlaySettings.h"

#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwToneNotify.h"
#include "suMainKeyNode.h"
#include "suNoteRecord.h"
#include "suToneParams.h"
#include "suTonePlayer.h"
#include "suWs.h"

namespace {

const char* const kPlaySettingsTag = "suGuiwTonePlaySettings";

struct PlayRow {
  int controlId;
  int paramId;
  const char* label;
};
// In the order the rows stand.
const PlayRow kPlayRows[suGuiwTonePlaySettings::kRows] = {
    {suGuiwTonePlaySettings::kExpressionId, 27, "ｴｸｽﾌﾟﾚｯｼｮﾝ"},
    {suGuiwTonePlaySettings::kAccentId, 37, "ｱｸｾﾝﾄ"},
    {suGuiwTonePlaySettings::kNoiseId, 59, "ﾉｲｽﾞ"},
    {suGuiwTonePlaySettings::kToneId, 48, "ﾄｰﾝ"}};

qoColorSet* playSettingsStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

}  // namespace

suGuiwTonePlaySettings::suGuiwTonePlaySettings()
    : ws(nullptr), tone(nullptr), record(nullptr), notify(nullptr), m_preview(nullptr), m_heldValue(-1) {
  className = kPlaySettingsTag;
  title = "再生設定";
  look = playSettingsStyle();
  for (int i = 0; i < kRows; ++i) {
    controls.addWithId(&labels[i], 0);
    labels[i].setOwner(look);
    labels[i].setText(kPlayRows[i].label);
    controls.addWithId(&sliders[i], kPlayRows[i].controlId);
    sliders[i].setup(look, 0, 127, 0);
    // 10, the value and 11 on the press; 15 and 12 on the release.
    sliders[i].setNotifyPressRelease(true);
  }
  controls.addWithId(&resetButton, kResetId);
  resetButton.setOwner(look);
  resetButton.setText("ﾘｾｯﾄ");
  // Taken at the press, so it needs no command of its own.
  controls.addWithId(&closeButton, 0);
  closeButton.setOwner(look);
  closeButton.setText("閉じる");
  showValues();
}

suGuiwTonePlaySettings::~suGuiwTonePlaySettings() {
  if (hwnd) destroyWindow();
  stopPreview();
  controls.clear();
}

int suGuiwTonePlaySettings::paramOf(int controlId) {
  for (const PlayRow& row : kPlayRows) {
    if (row.controlId == controlId) return row.paramId;
  }
  return 0;
}

suTonePlayer* suGuiwTonePlaySettings::preview() const { return m_held.voice() ? m_preview : nullptr; }

suTonePlayer* suGuiwTonePlaySettings::newPreviewPlayer() { return new (std::nothrow) suTonePlayer(); }

bool suGuiwTonePlaySettings::setWorkstation(suWs* workstation) {
  // A preview plays in the set of the workstation it was handed to.
  if (workstation != ws) stopPreview();
  ws = workstation;
  return true;
}

bool suGuiwTonePlaySettings::setNotifyTarget(suGuiwToneNotify* target) {
  notify = target;
  return true;
}

bool suGuiwTonePlaySettings::bind(suMainKeyNode* node) {
  // The player reads the tone's samples in place: it must not outlive it.
  stopPreview();
  tone = node;
  record = node ? &node->voiceSetup.params : nullptr;
  return showValues();
}

bool suGuiwTonePlaySettings::startPreview() {
  stopPreview();
  if (!tone || !record || !ws) {
    traceLog("E:%s:%d\n", kPlaySettingsTag, __LINE__);
    return false;
  }
  suTonePlayer* player = newPreviewPlayer();
  if (!player) {
    traceLog("E:%s:%d\n", kPlaySettingsTag, __LINE__);
    return false;
  }
  suNoteRecord note(record->rootKey, 1.0);
  note.level27 = record->value(27);
  note.level37 = record->value(37);
  note.level48 = record->value(48);
  note.level59 = record->value(59);
  // The set's preview gain is the square of its preview level.
  if (!player->setup(tone, ws->rateOf(1), ws->previewGain(), ws->temperamentFor(0), note)) {
    delete player;
    traceLog("E:%s:%d\n", kPlaySettingsTag, __LINE__);
    return false;
  }
  // press deletes a player the set refuses.
  if (!m_held.press(ws, player, nullptr, 0)) return false;
  m_preview = player;
  m_heldValue = -1;
  return true;
}

bool suGuiwTonePlaySettings::stopPreview() {
  m_preview = nullptr;
  return m_held.release();
}

bool suGuiwTonePlaySettings::setParam(int id, int value) {
  suTonePlayer* player = preview();
  if (!player || !record) return false;
  record->setScaled(id, value);
  player->forward(id, record->scaled(id));
  return true;
}

bool suGuiwTonePlaySettings::reset() {
  if (!record) return false;
  // Only the four values this panel shows: the rest of the record (root
  // key, offsets, ramps) belongs to other settings of the tone.
  for (const PlayRow& row : kPlayRows) record->setValue(row.paramId, record->defaultValue(row.paramId));
  showValues();
  return applyChange();
}

bool suGuiwTonePlaySettings::applyChange() {
  if (notify) notify->toneChanged();
  return updateEnabled();
}

bool suGuiwTonePlaySettings::showValues() {
  for (int i = 0; i < kRows; ++i) sliders[i].setValue(record ? record->scaled(kPlayRows[i].paramId) : 0);
  updateEnabled();
  if (hwnd) requestRedraw();
  return true;
}

bool suGuiwTonePlaySettings::updateEnabled() {
  // Without a record there is nothing to set or to hear.
  for (int i = 0; i < kRows; ++i) sliders[i].setDisabled(record == nullptr);
  resetButton.setDisabled(record == nullptr);
  return true;
}

// ---- Tool window

bool suGuiwTonePlaySettings::preferredSize(int& width, int& height) {
  width = 280;
  height = 160;
  return true;
}

bool suGuiwTonePlaySettings::onLayout() {
  const int margin = look->layout.cellGap;
  const int rowH = look->layout.rowHeight;
  const int x = clientRect.x + margin;
  const int y = clientRect.y + margin;
  const int w = clientRect.width - 2 * margin;
  const int h = clientRect.height - 2 * margin;
  const int areaHeight = h - rowH - margin;
  sliderArea.set(x, y, w, areaHeight > 0 ? areaHeight : 0);
  const int rowStep = areaHeight / kRows;
  for (int i = 0; i < kRows; ++i) {
    const int rowY = y + i * rowStep + (rowStep - rowH) / 2;
    labels[i].setBounds(x + margin, rowY, kLabelWidth, rowH);
    sliders[i].setBounds(x + margin + kLabelWidth + margin, rowY, kSliderWidth, rowH);
  }
  const int bottom = y + h - rowH;
  closeButton.setBounds(x + w - kButtonWidth, bottom, kButtonWidth, rowH);
  resetButton.setBounds(x + w - 2 * kButtonWidth - margin, bottom, kButtonWidth, rowH);
  return true;
}

bool suGuiwTonePlaySettings::onBeforeOpen() {
  showValues();
  return guiWinTool::onBeforeOpen();
}

bool suGuiwTonePlaySettings::drawContent(qoDraw& draw) {
  draw.rectangle(sliderArea.x, sliderArea.y, sliderArea.width, sliderArea.height, look->sound.frame);
  return controls.drawAll(&draw);
}

int suGuiwTonePlaySettings::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (closeButton.hitTest(event->x, event->y)) {
    // Closed after this press is handled, not inside it.
    if (hwnd) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return 1;
  }
  // The sliders and "ﾘｾｯﾄ" follow the pointer to the release.
  return controls.onMouseDown(event);
}

bool suGuiwTonePlaySettings::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) != 0) return guiWinTool::controlsCommand(window, wParam, lParam);
  if (id == kResetId) {
    reset();
    return true;
  }
  const int param = paramOf(id);
  if (param == 0) return guiWinTool::controlsCommand(window, wParam, lParam);
  suGuiwSlider* slider = nullptr;
  for (int i = 0; i < kRows; ++i) {
    if (kPlayRows[i].controlId == id) slider = &sliders[i];
  }
  switch (static_cast<int>(lParam)) {
    case 11:
      if (startPreview()) m_heldValue = slider->value();
      break;
    case 14:
      // The value that comes with the press arrives before the preview
      // exists, and the framework follows the press with a move to the
      // same point: neither is stored, only values the slider moves to.
      if (slider->value() != m_heldValue && setParam(param, slider->value())) m_heldValue = slider->value();
      break;
    case 12:
      stopPreview();
      break;
    case 15:
      applyChange();
      break;
    default:
      break;
  }
  return true;
}

bool suGuiwTonePlaySettings::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CAPTURECHANGED && m_held.captureChanged(hwnd, reinterpret_cast<HWND>(lParam))) m_preview = nullptr;
  return guiWinTool::preTranslate(msg, wParam, lParam);
}

bool suGuiwTonePlaySettings::onDestroying() {
  stopPreview();
  return guiWinTool::onDestroying();
}
