// The wave's edits, its files and dialogs, and the mark bookkeeping they
// share. Placeholders until the edits land: each does nothing.

#include "suWaveData.h"

bool suWaveData::makeSilence(waveOpContext&) { return false; }
bool suWaveData::loadFile(waveOpContext&, qoWin*, qoStr, bool) { return false; }
bool suWaveData::insertFile(waveOpContext&, qoWin*, qoStr, int32_t, bool, int32_t& count) {
  count = 0;
  return false;
}
bool suWaveData::insertSilence(waveOpContext&, int32_t, double, int32_t& count) {
  count = 0;
  return false;
}
bool suWaveData::normalizeAll(double) { return false; }
bool suWaveData::scalePositions(double) { return false; }
bool suWaveData::clampMarks(waveOpContext&) { return false; }
bool suWaveData::sortMarks() { return false; }
bool suWaveData::takeMarksForReplace(waveOpContext&, int32_t, int32_t) { return false; }
bool suWaveData::takeMarksForDelete(waveOpContext&, int32_t, int32_t) { return false; }
bool suWaveData::shiftMarks(int32_t, int32_t) { return false; }
bool suWaveData::cropMarks(waveOpContext&, int32_t, int32_t) { return false; }
bool suWaveData::tidyMarks() { return false; }
bool suWaveData::addMarkHere(int32_t, bool) { return false; }
bool suWaveData::addMark(int32_t, int32_t, bool) { return false; }
bool suWaveData::deleteMark(waveSample*) { return false; }
bool suWaveData::editMarkDialog(qoWin*, waveSample*) { return false; }
bool suWaveData::rescaleFromRate(double) { return false; }
bool suWaveData::formatDialog(waveOpContext&, qoWin*) { return false; }
bool suWaveData::reloadExternal(waveOpContext&) { return false; }
bool suWaveData::insertSilenceDialog(waveOpContext&, qoWin*, double&, int32_t, int32_t) {
  return false;
}
bool suWaveData::replaceFromFileDialog(waveOpContext&, suAudioFileRef&, qoWin*, int32_t, int32_t,
                                       bool) {
  return false;
}
bool suWaveData::replaceFromFile(FileReplace& request) {
  request.count = 0;
  return false;
}
bool suWaveData::saveRangeDialog(suAudioFileRef&, qoWin*, int32_t, int32_t) { return false; }
bool suWaveData::replaceRange(waveOpContext&, const waveBuffer&, int32_t, int32_t) { return false; }
bool suWaveData::deleteRange(waveOpContext&, int32_t, int32_t) { return false; }
bool suWaveData::cropTo(waveOpContext&, int32_t, int32_t) { return false; }
bool suWaveData::normalizeRange(int32_t, int32_t) { return false; }
bool suWaveData::gainSteps(int32_t, int32_t, int32_t) { return false; }
bool suWaveData::silenceRange(int32_t, int32_t) { return false; }
