/*
 * Owns a high-pass and a low-pass section and sends every call to the one that kind selects. New
 * settings wait in sampleRate and cutoff until recompute hands them to that section.
 */
#include "suSampleFilter.h"

#include "qoTrace.h"

suSampleFilter::suSampleFilter(Kind filterKind) : kind(filterKind), sampleRate(44100.0), cutoff(1000.0) {
  recompute();
}

suSampleFilter::~suSampleFilter() {}

bool suSampleFilter::setRateAndCutoff(double rate, double hz) {
  sampleRate = rate;
  cutoff = hz;
  return true;
}

bool suSampleFilter::recompute() {
  // The && skips the coefficient update when the section refuses the rate or cut-off.
  if (kind == kHighPass) return m_highPass.setCutoff(sampleRate, cutoff) && m_highPass.updateCoefficients();
  return m_lowPass.setCutoff(sampleRate, cutoff) && m_lowPass.updateCoefficients();
}

double suSampleFilter::process(double x) {
  return kind == kHighPass ? m_highPass.processSample(x) : m_lowPass.processSample(x);
}

bool suSampleFilter::copyFrom(const suSampleFilter& other) {
  if (&other == this) return true;
  // kind is const, so this filter cannot take on the other's kind.
  if (other.kind != kind) {
    traceLog("E:%s:%d\n", "suSampleFilter", __LINE__);
    return false;
  }
  sampleRate = other.sampleRate;
  cutoff = other.cutoff;
  return kind == kHighPass ? m_highPass.copyFrom(other.m_highPass) : m_lowPass.copyFrom(other.m_lowPass);
}
