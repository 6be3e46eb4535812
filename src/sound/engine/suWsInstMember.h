#pragma once
// The workstation's own instrument-like object: the holder of the tone
// editor's preview instrument data (its partial groups, tone parameter set
// and variation record), what the instruments the workstation saves take
// from the settings, the value-name tables and a block of doubles the tone
// editor fills. Most of its interface answers true and does nothing.
//
// The settings part is the shared record (suWsSharedSettings) the recorded
// objects attach to: its two texts are the settings' first two texts (the
// rights and contact texts, empty after reset) and its flag the recording's
// wave display flag (true after reset), which the host copies in at
// start-up. Interface thread only.

#include <cstdint>

#include "suPartialGroupList.h"
#include "suToneParams.h"
#include "suValueNames.h"
#include "suVariationParams.h"
#include "suWsSharedSettings.h"
#include "waveDblBuf.h"

class qoStr;

class suWsInstMember : public suWsSharedSettings {
public:
  // The members with their defaults, then reset.
  suWsInstMember();
  suWsInstMember(const suWsInstMember&) = delete;
  suWsInstMember& operator=(const suWsInstMember&) = delete;

  // The workstation's refreshInstrumentMember. True, nothing done.
  virtual bool refresh(intptr_t value);
  // True, nothing done.
  virtual bool notify(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  virtual ~suWsInstMember();
  virtual bool setFlag2(bool value);
  // clearItems; the text itself is not kept. True.
  virtual bool takeText(const qoStr& text);
  // The items are destroyed. True.
  virtual bool clearItems();
  // Both texts empty, number 10, the wave display flag set, flag2 clear,
  // the four ints 0. True.
  virtual bool reset();
  // The workstation's output or input format changed. True, nothing done.
  virtual bool setFormat(double rate, int bits, int frames);
  // samples takes a copy of count doubles from values; released for a
  // count below 1 or no values. False when memory runs out.
  virtual bool setSamples(const double* values, int32_t count);

  suPartialGroupList items;  // owned; default names "%02d"
  suToneParams dataA;
  suVariationParams dataB;
  suValueNames names;
  waveDblBuf samples;
  int32_t number;
  bool flag2;
  int32_t ints[4];
};
