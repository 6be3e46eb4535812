#include "suGuiwWaves.h"

#include "muiMain.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"
#include "qoDraw.h"
#include "suWaveItem.h"
#include "suWaveList.h"

namespace {
const int kWavesWidth = 1020;
const int kWavesHeight = 320;
const int kWavesColumn = 180;
const int kWavesRow = 20;

// The editor hands its own look before opening; until then the skin's
// panel style, or a plain one without the skin (tests).
qoColorSet* suGuiwWavesStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}
}  // namespace

suGuiwWaves::suGuiwWaves() {
  className = "suGuiwWaves";
  look = suGuiwWavesStyle();
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  title = "波形リスト";
}

suGuiwWaves::~suGuiwWaves() {
  if (hwnd) destroyWindow();
}

bool suGuiwWaves::preferredSize(int& width, int& height) {
  width = kWavesWidth;
  height = kWavesHeight;
  return true;
}

bool suGuiwWaves::onBeforeOpen() {
  updateTitle();
  return guiWinTool::onBeforeOpen();
}

bool suGuiwWaves::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  const COLORREF text = look ? look->colour(qoColorSet::kSoundItemText) : RGB(200, 200, 200);
  const COLORREF chosen = look ? look->colour(qoColorSet::kSoundChosenFill) : RGB(80, 80, 120);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  const int gap = look ? look->layout.cellGap : 4;
  for (int i = 0; waves && i < waves->count(); ++i) {
    suWaveItem* wave = waves->at(i);
    const int y = gap + i * kWavesRow;
    if (y > clientRect.height) break;
    if (i == currentIndex) {
      RECT row = {gap, y, gap + kWavesColumn, y + kWavesRow};
      draw.fillRect(row, chosen);
    }
    draw.drawTextLine(gap + 4, y, kWavesColumn - 8, kWavesRow, wave ? wave->name : qoStr(""), text, 1);
  }
  return true;
}

bool suGuiwWaves::setEditor(suGuiwEdAudio* owner) {
  editor = owner;
  return true;
}

bool suGuiwWaves::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwWaves::setWaveList(suWaveList* list) {
  waves = list;
  updateTitle();
  if (!waves || currentIndex >= waves->count()) currentIndex = waves && waves->count() > 0 ? 0 : -1;
  return refreshValues();
}

bool suGuiwWaves::attachWaveList(suWaveList* list) {
  const bool other = list != waves;
  cancelTool();
  setWaveList(list);
  if (!waves)
    currentIndex = -1;
  else if (other || currentIndex < 0)
    currentIndex = waves->count() > 0 ? 0 : -1;
  return refreshValues();
}

bool suGuiwWaves::cancelTool() {
  // The waveform view and its edit tools are not part of this window yet:
  // there is no tool to end.
  return true;
}

bool suGuiwWaves::refreshValues() {
  return redrawIfVisible() || true;
}

bool suGuiwWaves::updateTitle() {
  title = "波形リスト";
  if (hwnd) SetWindowTextA(hwnd, title.text());
  return true;
}

suWaveItem* suGuiwWaves::currentWave() const {
  return waves ? waves->at(currentIndex) : nullptr;
}
