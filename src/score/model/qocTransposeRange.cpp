/*
 * Carries the values of one transposition request unchanged: neither constructor checks the order
 * of the bars, wraps a key or scales anything, so a lastBar below firstBar or a negative part
 * index is stored exactly as given.
 */
#include "qocTransposeRange.h"

qocTransposeRange::qocTransposeRange()
    : partIndex(0),
      firstBar(0),
      lastBar(0),
      firstValue(0),
      secondValue(0),
      thirdValue(0),
      mode(0),
      flag(0),
      scaledSize(0) {}

qocTransposeRange::qocTransposeRange(int partIndex, int firstBar, int lastBar, int firstValue,
                                     int secondValue, int thirdValue, int mode,
                                     unsigned char flag, int scaledSize)
    : partIndex(partIndex),
      firstBar(firstBar),
      lastBar(lastBar),
      firstValue(firstValue),
      secondValue(secondValue),
      thirdValue(thirdValue),
      mode(mode),
      flag(flag),
      scaledSize(scaledSize) {}

qocTransposeRange::~qocTransposeRange() {}
