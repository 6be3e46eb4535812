/*
 * Rounds a rate to the nearest half hertz before limiting it: 5.3 becomes 5.5.
 */
#include "suShapeRate.h"

#include "qoNumeric.h"

double suShapeRate(double hz, double sampleRate) {
  const double q = floorToResolution(hz, 2.0);
  if (!(q >= 0.5)) return 0.5;
  const double ceiling = sampleRate * 0.5;
  return q > ceiling && ceiling >= 0.5 ? ceiling : q;
}
