#pragma once
// The values of one layer node as the tone editor and the sound-data reader
// hand them over: suToneLayerSet::addNode fills a new partial from it.
// Interface thread.

#include <cstdint>

#include "qoStr.h"

class suLayerNodeRecord {
public:
  suLayerNodeRecord();
  virtual ~suLayerNodeRecord();
  // Every field. True.
  virtual bool copyFrom(const suLayerNodeRecord& other);
  // Null (logged) without memory.
  virtual suLayerNodeRecord* clone() const;
  // base x ratio, Hz.
  virtual double frequency() const;

  uint8_t flag;          // 1
  double baseFrequency;  // 440.0 Hz
  double ratio;          // 1.0
  double level;          // 1.0
  double width;          // 10.0 Hz
  int32_t offset;        // 0
  qoStr name;
  int32_t kind;          // 2
};
