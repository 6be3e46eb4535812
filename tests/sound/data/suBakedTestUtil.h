#pragma once
// A baked sample node as the sound-data tests store and compare it: a
// decaying ramp from first over the given frames, 44100 Hz, 220 Hz.
#include "suSampleKeyNode.h"

inline suSampleKeyNode* suTestBakedNode(double first, int frames) {
  suSampleKeyNode* node = new suSampleKeyNode();
  node->samples.allocate(frames);
  for (int i = 0; i < frames; ++i) node->samples.data[i] = first / (i + 1);
  node->sampleRate = 44100.0;
  node->pitch = 220.0;
  node->finish();
  return node;
}
