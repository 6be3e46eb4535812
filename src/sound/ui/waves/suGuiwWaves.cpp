#include "suGuiwWaves.h"

#include "qoStr.h"
#include "suWaveItem.h"
#include "suWaveList.h"

namespace {
const int kWavesWidth = 1020;
const int kWavesHeight = 320;
}  // namespace

suGuiwWaves::suGuiwWaves() : suGuiwNameList("suGuiwWaves", "波形リスト", 180) {}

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

int suGuiwWaves::rowCount() const {
  return waves ? waves->count() : 0;
}

qoStr suGuiwWaves::rowName(int row) const {
  suWaveItem* wave = waves ? waves->at(row) : nullptr;
  return wave ? wave->name : qoStr("");
}

bool suGuiwWaves::setEditor(suGuiwEdAudio* owner) {
  editor = owner;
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

suWaveItem* suGuiwWaves::currentWave() const {
  return waves ? waves->at(currentIndex) : nullptr;
}
