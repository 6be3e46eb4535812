/*
 * Turns a centre and a width into band-pass coefficients for suBiquad's recursion. setBand stores
 * both as ratios and leaves the running filter alone. updateCoefficients reads only those ratios,
 * so it has to follow a setBand before the new band is heard.
 */
#include "suBandPass.h"

#include <cmath>

static const double kBandPassPi = 3.14159265358979323846;
// Width 0 would make alpha 0 and a2 / a0 exactly 1, with the poles on the unit circle.
static const double kBandPassMinWidth = 1e-9;
static const double kBandPassMaxWidth = 1e6;
// Beyond sinh(20) the band covers the whole spectrum anyway; a larger alpha
// would round a2 / a0 to -1 and leave a pole on the unit circle.
static const double kBandPassMaxSinhArg = 20.0;

suBandPass::suBandPass() : normalisedCentre(0.0), relativeBandwidth(1.0) {
  normalisedCentre = limitedNormalised(0.5);
  updateCoefficients();
}

suBandPass::~suBandPass() {}

bool suBandPass::copyFrom(const suBiquad& other) {
  suBiquad::copyFrom(other);
  const suBandPass* band = dynamic_cast<const suBandPass*>(&other);
  if (band) {
    normalisedCentre = band->normalisedCentre;
    relativeBandwidth = band->relativeBandwidth;
  }
  return true;
}

bool suBandPass::setBand(double sampleRate, double centreHz, double bandwidthHz) {
  double fraction = 0.0, centre = 0.0;
  if (!limitedFraction("suBandPass", sampleRate, centreHz, &fraction, &centre)) return false;
  normalisedCentre = fraction;
  double width = bandwidthHz / centre;
  if (!(width >= kBandPassMinWidth)) width = kBandPassMinWidth;  // NaN too
  if (width > kBandPassMaxWidth) width = kBandPassMaxWidth;
  relativeBandwidth = width;
  return true;
}

bool suBandPass::updateCoefficients() {
  const double w = 2.0 * kBandPassPi * normalisedCentre;
  const double c = std::cos(w);
  const double s = std::sin(w);
  // The limited centre, above 0 and at most 0.49, keeps s from being 0. At centre 0.25 and width
  // 1, w is pi / 2 and s is 1, so arg is about 0.544 and alpha 0.572.
  double arg = std::log(2.0) / 2.0 * relativeBandwidth * w / s;
  if (arg > kBandPassMaxSinhArg) arg = kBandPassMaxSinhArg;
  const double alpha = s * std::sinh(arg);
  assignCoefficients(1.0 + alpha, -2.0 * c, 1.0 - alpha, alpha, 0.0, -alpha);
  return true;
}
