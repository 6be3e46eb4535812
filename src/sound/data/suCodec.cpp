#include "suCodec.h"

#include <new>

#include "qoTrace.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suSpectrumGen.h"
#include "suSynthTone.h"

suCodec::suCodec() {}

suCodec::~suCodec() {}

int suCodec::toStoredSwap345(int value) const {
  switch (value) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 5;
    case 4: return 3;
    case 5: return 4;
    default: return 0;
  }
}

int suCodec::fromStoredSwap345(int stored) const {
  switch (stored) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 5;
    case 5: return 3;
    default: return 0;
  }
}

suWaveGen* suCodec::createWaveGen(int kind) const {
  suWaveGen* gen = nullptr;
  switch (kind) {
    case suWaveGen::kSpectrum: gen = new (std::nothrow) suSpectrumGen(); break;
    case suWaveGen::kNoise: gen = new (std::nothrow) suNoiseGen(); break;
    case suWaveGen::kBasicWave: gen = new (std::nothrow) suBasicWaveGen(); break;
    case suWaveGen::kPcm: gen = new (std::nothrow) suPcmGen(); break;
    case suWaveGen::kDisc: gen = new (std::nothrow) suDiscGen(); break;
    default: return nullptr;
  }
  if (!gen) traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return gen;
}

suTone* suCodec::createTone(int kind) const {
  suTone* tone = nullptr;
  switch (kind) {
    case suTone::kPcm: tone = new (std::nothrow) suPcmTone(); break;
    case suTone::kSynth: tone = new (std::nothrow) suSynthTone(); break;
    default: return nullptr;
  }
  if (!tone) traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return tone;
}

suPartial* suCodec::createFormatNode(int kind) const {
  suPartial* node = new (std::nothrow) suPartial();
  if (!node) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return nullptr;
  }
  node->setKind(kind);
  return node;
}
