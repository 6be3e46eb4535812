// Recording into the current sound: the whole wave or a stretch of it.
#include "suGuiwEdSamp.h"

#include "qoTrace.h"
#include "suPerfItem.h"

qoStr suGuiwEdSamp::recordingCaption() const { return qoStr(); }

bool suGuiwEdSamp::prepareRecording(suPerfItem*, int32_t& limitFrames, int& channels,
                                    double& rate, int& typeCode) {
  limitFrames = 0;
  channels = 0;
  rate = 0.0;
  typeCode = 0;
  return false;
}

bool suGuiwEdSamp::startRecording() { return false; }

bool suGuiwEdSamp::finishRecording(suPerfItem*) { return false; }

bool suGuiwEdSamp::spliceRecording(suPerfItem*) { return false; }

void suGuiwEdSamp::recordDataCallback(const void*, int32_t, double, int32_t, intptr_t,
                                      intptr_t) {}

uint8_t suGuiwEdSamp::recordEndCallback(intptr_t, intptr_t, int32_t) { return 0; }
