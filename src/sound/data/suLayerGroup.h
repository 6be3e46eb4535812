#pragma once

#include <cstdint>

#include "suFixedList.h"

class suBlockVoice;

// The layers of one kind of a note (pointers, not owned). Rendering drops a
// layer that has finished by moving the last one into its place, so the
// order of the others is not kept; an empty group is finished.
class suLayerGroup {
public:
  // The most layers a note keeps: fixed, so a note made and ended on the
  // render thread neither grows nor frees a list. The factory set plays
  // one layer a note; a designed tone a few.
  static constexpr int capacity = 16;
  typedef suFixedList<suBlockVoice*, capacity> List;

  suLayerGroup();
  virtual ~suLayerGroup();

  // Copies the pointers; finished when the list is empty. True.
  virtual bool setLayers(const List& list);
  // Forgets every layer; finished. True.
  virtual bool release();
  // Every layer's markRelease / setReleaseLength (samples).
  virtual bool restart();
  virtual bool seek(int32_t samples);
  // Every layer's render / renderRelease into block, count samples.
  virtual bool renderA(double* block, int count);
  virtual bool renderB(double* block, int count);
  // Every layer's setParameter (id, value).
  virtual bool applyA(int32_t id, double value);
  // Every layer's setBend (semitones).
  virtual bool applyB(double value);
  // Every layer's setVolume.
  virtual bool applyC(double value);

  List layers;
  uint8_t finished;  // 1 when empty

private:
  bool dropFinished();
};
