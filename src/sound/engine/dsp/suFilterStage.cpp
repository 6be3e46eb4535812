/*
 * Holds the settings of a low-pass, a high-pass and a band-pass section per channel and runs audio
 * through those switched on. Settings take effect in two steps: setters keep limited values, then
 * the update methods hand frequencies to the left and right sections and updateGains turns steps
 * into factors. The process methods lead to runChain, which reads switches and factors afresh for
 * each block. Mono and PCM audio use the left sections, so they share filter history with the left
 * channel of processStereo.
 */
#include "suFilterStage.h"

#include <cmath>

#include "pcmKernels.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"

static double stageLimitedHz(double hz) {
  if (!(hz >= 10.0)) return 10.0;  // NaN too
  return hz > 20000.0 ? 20000.0 : hz;
}

// Keeps the factors made from setter steps between 100 ^ -1 = 0.01 and 100 ^ 1 = 100.
static int32_t stageLimitedStep(int step) {
  return step < -100 ? -100 : (step > 100 ? 100 : step);
}

// Factors of 1.0 agree with steps of 0, since 100 ^ 0 = 1, so updateGains is not needed until a
// step changes. The frequencies stored here reach the sections only with the first update.
suFilterStage::suFilterStage()
    : sampleRate(44100.0), highPassOn(false), lowPassOn(false), bandPassOn(false),
      highPassFactor(1.0), lowPassFactor(1.0), bandPassFactor(1.0), highPassHz(110.0),
      highPassStep(0), lowPassHz(1760.0), lowPassStep(0), bandPassHz(440.0),
      bandPassWidthValue(100.0), bandPassStep(0) {}

suFilterStage::~suFilterStage() {}

// Copies stored settings and derived values side by side without recomputing, so a setting that
// other has stored but not yet applied stays pending here too.
bool suFilterStage::copyFrom(const suFilterStage& other) {
  sampleRate = other.sampleRate;
  highPassOn = other.highPassOn;
  lowPassOn = other.lowPassOn;
  bandPassOn = other.bandPassOn;
  highPassHz = other.highPassHz;
  lowPassHz = other.lowPassHz;
  bandPassHz = other.bandPassHz;
  bandPassWidthValue = other.bandPassWidthValue;
  highPassStep = other.highPassStep;
  lowPassStep = other.lowPassStep;
  bandPassStep = other.bandPassStep;
  highPassLeft.copyFrom(other.highPassLeft);
  highPassRight.copyFrom(other.highPassRight);
  lowPassLeft.copyFrom(other.lowPassLeft);
  lowPassRight.copyFrom(other.lowPassRight);
  bandPassLeft.copyFrom(other.bandPassLeft);
  bandPassRight.copyFrom(other.bandPassRight);
  highPassFactor = other.highPassFactor;
  lowPassFactor = other.lowPassFactor;
  bandPassFactor = other.bandPassFactor;
  return true;
}

bool suFilterStage::setSampleRate(double rate) {
  // The sections would refuse it one by one; refusing here keeps the stored
  // rate one the sections can use.
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suFilterStage", __LINE__);
    return false;
  }
  sampleRate = rate;
  // Coefficients depend on the rate, so all three pairs are computed again, which also applies
  // cut-offs stored since the last update. The gain factors do not depend on the rate and stay.
  updateHighPass();
  updateLowPass();
  updateBandPass();
  return true;
}

bool suFilterStage::setHighPassCutoff(double hz) {
  highPassHz = stageLimitedHz(hz);
  return true;
}

double suFilterStage::highPassCutoff() const {
  return highPassHz;
}

bool suFilterStage::setLowPassCutoff(double hz) {
  lowPassHz = stageLimitedHz(hz);
  return true;
}

double suFilterStage::lowPassCutoff() const {
  return lowPassHz;
}

bool suFilterStage::setBandPassCentre(double hz) {
  bandPassHz = stageLimitedHz(hz);
  return true;
}

double suFilterStage::bandPassCentre() const {
  return bandPassHz;
}

bool suFilterStage::setBandPassWidth(double hz) {
  if (!(hz > 0.01)) hz = 0.01;  // NaN too
  if (hz > 9999.99) hz = 9999.99;
  bandPassWidthValue = hz;
  // Also brings in a centre that setBandPassCentre has stored but nothing has applied yet.
  return updateBandPass();
}

double suFilterStage::bandPassWidth() const {
  return bandPassWidthValue;
}

// The values are handed over before updateCoefficients is called, and left and right get the same
// ones, so both channels keep the same response.
bool suFilterStage::updateBandPass() {
  bandPassLeft.setBand(sampleRate, bandPassHz, bandPassWidthValue);
  bandPassLeft.updateCoefficients();
  bandPassRight.setBand(sampleRate, bandPassHz, bandPassWidthValue);
  bandPassRight.updateCoefficients();
  return true;
}

bool suFilterStage::updateHighPass() {
  highPassLeft.setCutoff(sampleRate, highPassHz);
  highPassLeft.updateCoefficients();
  highPassRight.setCutoff(sampleRate, highPassHz);
  highPassRight.updateCoefficients();
  return true;
}

bool suFilterStage::updateLowPass() {
  lowPassLeft.setCutoff(sampleRate, lowPassHz);
  lowPassLeft.updateCoefficients();
  lowPassRight.setCutoff(sampleRate, lowPassHz);
  lowPassRight.updateCoefficients();
  return true;
}

bool suFilterStage::setHighPassGain(int step) {
  highPassStep = stageLimitedStep(step);
  return true;
}

int suFilterStage::highPassGain() const {
  return highPassStep;
}

bool suFilterStage::setLowPassGain(int step) {
  lowPassStep = stageLimitedStep(step);
  return true;
}

int suFilterStage::lowPassGain() const {
  return lowPassStep;
}

bool suFilterStage::setBandPassGain(int step) {
  bandPassStep = stageLimitedStep(step);
  return true;
}

int suFilterStage::bandPassGain() const {
  return bandPassStep;
}

bool suFilterStage::updateGains() {
  // The divisor 100.0 keeps the division in floating point; in integers, steps short of 100 would
  // all give 0. Step 50 gives 100 ^ 0.5 = 10, step -50 gives 0.1.
  highPassFactor = std::pow(100.0, highPassStep / 100.0);
  lowPassFactor = std::pow(100.0, lowPassStep / 100.0);
  bandPassFactor = std::pow(100.0, bandPassStep / 100.0);
  return true;
}

// The switches are not consulted, so a section that is off now does not bring back old samples
// when it is switched on later.
bool suFilterStage::resetState() {
  highPassLeft.reset();
  highPassRight.reset();
  lowPassLeft.reset();
  lowPassRight.reset();
  bandPassLeft.reset();
  bandPassRight.reset();
  return true;
}

void suFilterStage::runChain(suLowPass& low, suHighPass& high, suBandPass& band, double* block,
                             int count) {
  // The sections that are on, in the order low, high, band, one sample
  // through all of them at a time.
  suBiquad* sections[3];
  double gains[3];
  int n = 0;
  // The comma puts both assignments under the one if, and n grows only after both have used it.
  // The arrays fill without gaps: with low off and the other two on, high takes slot 0, band takes
  // slot 1 and n ends at 2.
  if (lowPassOn) sections[n] = &low, gains[n++] = lowPassFactor;
  if (highPassOn) sections[n] = &high, gains[n++] = highPassFactor;
  if (bandPassOn) sections[n] = &band, gains[n++] = bandPassFactor;
  // With all switches off the block stays untouched; the factors are not applied either.
  if (n > 0) suBiquad::processChainGain(sections, gains, n, block, count);
}

bool suFilterStage::processStereo(double* left, double* right, int count) {
  if (count <= 0) return true;
  // Each channel has sections of its own, so the left can finish the whole block before the right
  // begins.
  runChain(lowPassLeft, highPassLeft, bandPassLeft, left, count);
  runChain(lowPassRight, highPassRight, bandPassRight, right, count);
  return true;
}

bool suFilterStage::processMono(double* block, int count) {
  if (count <= 0) return true;
  runChain(lowPassLeft, highPassLeft, bandPassLeft, block, count);
  return true;
}

bool suFilterStage::processBuffer(waveBuffer& destination, const waveBuffer& source,
                                  int32_t frames, waveDblBuf& scratch) {
  // An empty scratch block could never take a chunk: the loop below would
  // not advance.
  if (scratch.count < 1 || !scratch.data) {
    traceLog("E:%s:%d\n", "suFilterStage", __LINE__);
    return false;
  }
  int32_t n = frames;
  if (source.frameCount < n) n = source.frameCount;
  if (destination.frameCount < n) n = destination.frameCount;
  // Nothing to do counts as success, also for a negative frames, and is decided before the
  // buffers' data and types are looked at.
  if (n <= 0) return true;
  // Both types must convert before anything is written, and each buffer's
  // frame size must be its type's, as the positions step by it.
  if (!source.data || !destination.data ||
      sampleTypeFrameBytes(source.typeCode) < 1 ||
      source.bytesPerFrame != sampleTypeFrameBytes(source.typeCode) ||
      sampleTypeFrameBytes(destination.typeCode) < 1 ||
      destination.bytesPerFrame != sampleTypeFrameBytes(destination.typeCode)) {
    traceLog("E:%s:%d\n", "suFilterStage", __LINE__);
    return false;
  }
  const uint8_t* in = source.data;
  uint8_t* out = destination.data;
  while (n > 0) {
    // With 1000 frames and a scratch length of 256 the chunks are 256, 256, 256 and 232. The
    // sections keep their history from chunk to chunk, so the splitting leaves no seam.
    const int32_t chunk = n < scratch.count ? n : scratch.count;
    pcmToMonoBlock(in, scratch.data, chunk, source.typeCode);
    runChain(lowPassLeft, highPassLeft, bandPassLeft, scratch.data, chunk);
    // The doubles in scratch are the common form between the two types, so source and destination
    // may hold different ones.
    pcmFromMonoBlock(out, scratch.data, chunk, destination.typeCode);
    in += (size_t)chunk * source.bytesPerFrame;
    // The cast comes before the multiplication, so the byte step is not computed as a signed
    // 32-bit product.
    out += (size_t)chunk * destination.bytesPerFrame;
    n -= chunk;
  }
  return true;
}

bool suFilterStage::processAll(waveBuffer& destination, const waveBuffer& source,
                               waveDblBuf& scratch) {
  // The destination's frame count still limits the work inside processBuffer.
  return processBuffer(destination, source, source.frameCount, scratch);
}

// Only stored values change here. The sections keep their coefficients until setSampleRate or the
// update methods run, and the factors stay until updateGains.
bool suFilterStage::restoreStored(double highHz, int32_t highStep, double lowHz, int32_t lowStep,
                                  double bandHz, double bandWidth, int32_t bandStep) {
  highPassHz = highHz;
  highPassStep = highStep;
  lowPassHz = lowHz;
  lowPassStep = lowStep;
  bandPassHz = bandHz;
  bandPassWidthValue = bandWidth;
  bandPassStep = bandStep;
  return true;
}
