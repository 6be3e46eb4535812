// Every signal-processing unit of the sound source on one minute of white
// noise at 44100 Hz, one thread, in render blocks of 512 samples (the
// convolver in its own block length). Each line prints the best of three
// runs as a ratio to real time (seconds taken / 60 s: a tone renders as
// many such units per voice, so each must stay far below 1) and as a
// multiple of the reference: a biquad low-pass written out with a division
// by a0 at every sample, timed in the same run. The program fails when a
// unit writes NaN or infinity or refuses its set-up.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchClock.h"
#include "qoRandom.h"
#include "suAllPass.h"
#include "suBandPass.h"
#include "suEqBand.h"
#include "suFilterStage.h"
#include "suHighPass.h"
#include "suLowPass.h"
#include "suParamRamp.h"
#include "suToneLfo.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloShape.h"
#include "suVibratoShape.h"
#include "suDelayLine.h"
#include "suDspChorus.h"
#include "suDspConvolver.h"
#include "suDspDelay.h"
#include "suDspDistortion.h"
#include "suDspDrive.h"
#include "suDspDynamics.h"
#include "suDspFlanger.h"
#include "suDspPhaser.h"
#include "suDspReverb.h"
#include "suMultiTapDelay.h"
#include "suPeakHold.h"
#include "suRmsMeter.h"
#include "waveDblBuf.h"

// Builds a list of benchUnit records, each pairing a set-up closure with a block closure over the
// same shared object, and times them one after another. For each run benchTime calls prepare,
// refills one work buffer from the one noise vector and pushes it block by block through run,
// which overwrites it. The reference is timed before and after the whole list, a failed unit is
// marked by a negative time, and the table is printed only once all timing is done. Units share
// the work buffer, and some share their setting and generator objects, so they have to run in
// sequence.
static const int kRate = 44100;
static const int kSeconds = 60;
// 44100 * 60 = 2,646,000 samples, held as doubles in both the noise and the work vector, about 21
// MB each.
static const int kFrames = kRate * kSeconds;
static const int kBlock = 512;
static const int kRuns = 3;

// One unit under test: prepare makes it new (untimed), run processes one
// block in place.
struct benchUnit {
  std::string name;
  // Called again before each run, so it has to bring the unit back to a usable state itself; false
  // means the set-up was refused and ends the timing of this unit.
  std::function<bool()> prepare;
  // Overwrites the samples it is given; false stops the timing at once and counts as a failure.
  std::function<bool(double*, int)> run;
  // Samples handed to each run call; run never sees a shorter block.
  int block;
};

// The reference: the cookbook's difference equation with the division by
// a0 done per sample, as the sections did before they cached the quotients.
class benchDividingBiquad {
public:
  // Copies the six raw coefficients, a0 included, so later changes to the section do not reach
  // this filter. The history starts at zero through the member initialisers.
  explicit benchDividingBiquad(const suBiquad& s)
      : a0(s.a0), a1(s.a1), a2(s.a2), b0(s.b0), b1(s.b1), b2(s.b2) {}
  // The history lives in the members, so block borders leave no seam: the first sample of the
  // second block still sees samples 511 and 510 of the first.
  void process(double* v, int n) {
    for (int i = 0; i < n; ++i) {
      const double x = v[i];
      // All terms are summed first and divided once. With a0 = 2, b0 = 1, the rest 0 and x = 1, y
      // is 0.5. a0 must not be zero.
      const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
      // The older value moves first; setting x1 before x2 would put the current input into both
      // places. The y pair follows the same order.
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      v[i] = y;
    }
  }

private:
  double a0, a1, a2, b0, b1, b2;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

// Times one unit: best of kRuns over the whole minute; false when it
// refused its set-up or wrote a value that is not finite.
static bool benchTime(const benchUnit& u, const std::vector<double>& noise,
                      std::vector<double>& work, double* best) {
  for (int run = 0; run < kRuns; ++run) {
    // Set-up stays outside the timed span, and a refusal returns before *best is written for this
    // run.
    if (!u.prepare()) return false;
    // The previous run left its output here, so the input has to be restored for all runs to
    // process the same samples. The copy is made before the clock starts.
    work = noise;
    const double t0 = benchNow();
    // Full blocks only: 2,646,000 / 512 gives 5167 blocks, and the 496 samples left over, about 11
    // ms of sound, stay unprocessed noise.
    for (int at = 0; at + u.block <= kFrames; at += u.block)
      if (!u.run(work.data() + at, u.block)) return false;
    const double took = benchNow() - t0;
    // The test for run 0 lets the caller pass a *best of any starting value.
    if (run == 0 || took < *best) *best = took;
  }
  // Scans what the last run left in work, after the clock has stopped, so the check adds nothing
  // to the measured time.
  for (double v : work)
    if (!std::isfinite(v)) return false;
  return true;
}

// Units that work one sample at a time get a block loop here.
template <class F>
static std::function<bool(double*, int)> benchPerSample(F f) {
  // f is captured by copy and the closure is mutable, so f may change its own members; the callers
  // below keep their state behind shared pointers, which every copy of the closure still reaches.
  return [f](double* v, int n) mutable {
    for (int i = 0; i < n; ++i) v[i] = f(v[i]);
    return true;
  };
}

int main() {
  // White noise at half scale from the program's own generator.
  qoRandom noiseSource(20261214);
  std::vector<double> noise(kFrames);
  // A draw of 0 becomes -0.5 and a draw of 32767 becomes +0.5, since 32767 / 16383.5 is 2. The
  // fixed seed gives each unit the same input.
  for (double& v : noise) v = (noiseSource.next() / 16383.5 - 1.0) * 0.5;
  std::vector<double> work;

  std::vector<benchUnit> units;
  // Captures units by reference and appends in call order, which is also the order of timing and
  // of the printed table.
  auto add = [&](const char* name, std::function<bool()> prepare,
                 std::function<bool(double*, int)> run, int block = kBlock) {
    units.push_back({name, prepare, run, block});
  };

  // Second-order sections.
  auto low = std::make_shared<suLowPass>();
  // Both closures copy the shared pointer, so prepare and run act on one filter. It is kept for
  // all runs, hence the reset; without it, the history of the last run would carry into the next.
  add("suLowPass 1 kHz", [=] { low->reset(); return low->setCutoff(kRate, 1000.0) && low->updateCoefficients(); },
      [=](double* v, int n) { return low->processInPlace(v, n); });
  auto high = std::make_shared<suHighPass>();
  add("suHighPass 200 Hz", [=] { high->reset(); return high->setCutoff(kRate, 200.0) && high->updateCoefficients(); },
      [=](double* v, int n) { return high->processInPlace(v, n); });
  auto band = std::make_shared<suBandPass>();
  add("suBandPass 1 kHz / 300 Hz", [=] { band->reset(); return band->setBand(kRate, 1000.0, 300.0) && band->updateCoefficients(); },
      [=](double* v, int n) { return band->processInPlace(v, n); });
  auto eq = std::make_shared<suEqBand>();
  add("suEqBand peaking +6 dB", [=] {
        eq->reset();
        // The setters are chained with &&, so updatePeaking is reached only after frequency, Q and
        // gain have been accepted.
        return eq->setFrequency(kRate, 2000.0) && eq->setQ(2.0) && eq->setGainDb(6.0) && eq->updatePeaking();
      },
      [=](double* v, int n) { return eq->processInPlace(v, n); });
  auto all = std::make_shared<suAllPass>();
  add("suAllPass 500 Hz", [=] { all->reset(); return all->setFrequency(kRate, 500.0) && all->updateCoefficients(); },
      [=](double* v, int n) { return all->processInPlace(v, n); });
  // A shared box around a unique pointer: prepare can put a new object inside for each run while
  // run, holding the same box, finds the current one. A unique pointer could not be captured
  // directly, as std::function needs a copyable closure.
  auto stage = std::make_shared<std::unique_ptr<suFilterStage>>();
  add("suFilterStage, all three on",
      [=] {
        stage->reset(new suFilterStage());
        // Taken only after the reset above, which deletes the previous stage; an earlier reference
        // would dangle.
        suFilterStage& s = **stage;
        s.highPassOn = s.lowPassOn = s.bandPassOn = true;
        s.setHighPassCutoff(100.0);
        s.setLowPassCutoff(8000.0);
        s.setBandPassCentre(1000.0);
        return s.setSampleRate(kRate) && s.setBandPassWidth(500.0) && s.updateGains();
      },
      [=](double* v, int n) { return (*stage)->processMono(v, n); });

  // Waveshapers, delays and modulation.
  auto distortion = std::make_shared<suDspDistortion>();
  add("suDspDistortion", [=] { return distortion->setDrive(0.7) && distortion->setLevelDb(-3.0); },
      [=](double* v, int n) { return distortion->process(v, v, n); });
  auto drive = std::make_shared<suDspDrive>();
  add("suDspDrive", [=] { return drive->setDrive(0.7) && drive->setLevelDb(-3.0); },
      [=](double* v, int n) { return drive->process(v, v, n); });
  auto delay = std::make_shared<std::unique_ptr<suDspDelay>>();
  add("suDspDelay 0.3 s, feedback 0.5",
      [=] {
        delay->reset(new suDspDelay());
        // The chain stops at the first refusal, so the setters run only on a delay that init has
        // accepted. 0.3 s is 13230 samples, close to 26 blocks, so the feedback takes many blocks
        // to come round.
        return (*delay)->init(kRate, 1.0) && (*delay)->setDelay(0.3) && (*delay)->setFeedback(0.5) &&
               (*delay)->setMix(0.0);
      },
      [=](double* v, int n) { return (*delay)->process(v, v, n); });
  auto flanger = std::make_shared<std::unique_ptr<suDspFlanger>>();
  add("suDspFlanger",
      [=] {
        flanger->reset(new suDspFlanger());
        suDspFlanger& f = **flanger;
        // update closes the chain here and in the chorus and phaser below: it is called only when
        // each setter before it has returned true.
        return f.setSampleRate(kRate) && f.setMix(0.0) && f.setDelayMs(3.0) && f.setRate(0.5) &&
               f.setDepth(0.8) && f.setFeedback(0.7) && f.update();
      },
      [=](double* v, int n) { return (*flanger)->process(v, v, n); });
  auto chorus = std::make_shared<std::unique_ptr<suDspChorus>>();
  add("suDspChorus",
      [=] {
        chorus->reset(new suDspChorus());
        suDspChorus& c = **chorus;
        return c.setSampleRate(kRate) && c.setMix(0.0) && c.setDelayMs(20.0) && c.setRate(1.0) &&
               c.setDepth(0.5) && c.update();
      },
      [=](double* v, int n) { return (*chorus)->process(v, v, n); });
  auto phaser = std::make_shared<std::unique_ptr<suDspPhaser>>();
  add("suDspPhaser, 6 stages",
      [=] {
        phaser->reset(new suDspPhaser());
        suDspPhaser& p = **phaser;
        return p.setSampleRate(kRate) && p.setStages(6) && p.setMix(0.0) && p.setCentre(800.0) &&
               p.setQ(1.0) && p.setRate(0.5) && p.setDepth(1.0) && p.update();
      },
      [=](double* v, int n) { return (*phaser)->process(v, v, n); });

  // Delay lines and the reverb.
  auto line = std::make_shared<std::unique_ptr<suDelayLine>>();
  add("suDelayLine read, write, advance",
      [=] {
        line->reset(new suDelayLine());
        // 0.25 s is 11025 samples at this rate.
        return (*line)->init(kRate, 1.0) && (*line)->setDelay(0.25);
      },
      [=](double* v, int n) {
        suDelayLine& d = **line;
        for (int i = 0; i < n; ++i) {
          // The delayed value is read before the slot is written and the line moves on. Half of it
          // is fed back, so an input of 1 returns as 1, then 0.5, then 0.25 on successive passes
          // and dies away.
          const double y = d.read();
          d.write(v[i] + 0.5 * y);
          d.advance();
          v[i] = y;
        }
        return true;
      });
  auto taps = std::make_shared<std::unique_ptr<suMultiTapDelay>>();
  add("suMultiTapDelay, 8 taps",
      [=] {
        taps->reset(new suMultiTapDelay());
        return (*taps)->init(kRate, 1.0, 8) && (*taps)->setTaps(0.02, 0.01);
      },
      [=](double* v, int n) {
        suMultiTapDelay& d = **taps;
        for (int i = 0; i < n; ++i) {
          // The input has to enter the line before the next statement overwrites v[i] with the sum
          // of the taps.
          d.write(v[i]);
          v[i] = d.sumTaps(0.7);
          d.advance();
        }
        return true;
      });
  auto reverb = std::make_shared<std::unique_ptr<suDspReverb>>();
  add("suDspReverb 2 s",
      [=] {
        // A new reverb for each run, so the tail of the last run cannot ring into the start of the
        // next.
        reverb->reset(new suDspReverb());
        return (*reverb)->init(kRate) && (*reverb)->setTime(2.0) && (*reverb)->setMix(0.0);
      },
      [=](double* v, int n) { return (*reverb)->process(v, v, n); });

  // The convolver with half a second of decaying noise as its response,
  // partitioned for the blocks of 512.
  auto convolver = std::make_shared<std::unique_ptr<suDspConvolver>>();
  waveDblBuf response;
  response.allocate(kRate / 2);
  // The factor falls from 1 at the start to about 0.05 halfway (e to the -3) and 0.0025 at the end
  // (e to the -6). The first 22050 noise samples are reused, scaled by 0.2.
  for (int i = 0; i < response.count; ++i)
    response.data[i] = std::exp(-6.0 * i / response.count) * (noise[i] * 0.2);
  units.push_back({"suDspConvolver 0.5 s response",
                   [=, &response] {
                     // response is captured by reference, unlike the pointers; it is a local of
                     // main and stays alive through all the timing calls that use this closure.
                     convolver->reset(new suDspConvolver());
                     // The block length given here has to match the unit's block field below; both
                     // are kBlock, so each process call brings one whole partition.
                     return (*convolver)->setImpulse(response, kBlock) && (*convolver)->setMix(0.0);
                   },
                   [=](double* v, int n) { return (*convolver)->process(v, v, n); }, kBlock});

  // Dynamics and their detectors.
  auto maximizer = std::make_shared<std::unique_ptr<suDspMaximizer>>();
  add("suDspMaximizer +6 dB",
      [=] {
        maximizer->reset(new suDspMaximizer());
        suDspMaximizer& m = **maximizer;
        // The three dynamics units follow one order: the detector first, the parameters next,
        // update with the sample rate last. A false from any step is reported as a failed unit.
        return m.initDetector(kRate, 10.0) && m.setGainDb(6.0) && m.setAttackMs(1.0) &&
               m.setReleaseMs(100.0) && m.update(kRate);
      },
      [=](double* v, int n) { return (*maximizer)->process(v, v, n); });
  auto limiter = std::make_shared<std::unique_ptr<suDspLimiter>>();
  add("suDspLimiter -6 dB",
      [=] {
        limiter->reset(new suDspLimiter());
        suDspLimiter& l = **limiter;
        return l.initDetector(kRate, 10.0) && l.setWindow(kRate, 10.0) && l.setThresholdDb(-6.0) &&
               l.update(kRate);
      },
      [=](double* v, int n) { return (*limiter)->process(v, v, n); });
  auto compressor = std::make_shared<std::unique_ptr<suDspCompressor>>();
  add("suDspCompressor -20 dB, 4:1",
      [=] {
        compressor->reset(new suDspCompressor());
        suDspCompressor& c = **compressor;
        return c.initDetector(kRate, 100.0) && c.setWindow(kRate, 10.0) &&
               c.setThresholdDb(-20.0) && c.setRatio(4.0) && c.update(kRate);
      },
      [=](double* v, int n) { return (*compressor)->process(v, v, n); });
  auto peak = std::make_shared<suPeakHold>();
  // One detector serves all runs, so init is followed by reset to drop the peak held from the run
  // before.
  add("suPeakHold 10 ms", [=] { return peak->init(kRate, 10.0) && peak->reset(); },
      benchPerSample([=](double x) { return peak->process(x); }));
  auto rms = std::make_shared<std::unique_ptr<suRmsMeter>>();
  add("suRmsMeter 10 ms",
      [=] {
        rms->reset(new suRmsMeter());
        return (*rms)->init(kRate, 0.1) && (*rms)->setWindow(kRate, 10.0);
      },
      benchPerSample([=](double x) { return (*rms)->process(x); }));

  // Tremolo and vibrato shapes, ramps and the LFO: one value per sample,
  // applied to the noise as a voice applies it.
  auto tremoloSetting = std::make_shared<suToneTremolo>();
  auto tremolo = std::make_shared<std::unique_ptr<suTremoloShape>>();
  const char* tremoloNames[] = {"sine", "square", "saw", "triangle", "pulse", "spectrum", "fluctuation"};
  // Types count from 1, the name table from 0, hence type - 1 below. Adding a type means extending
  // both the table and the bound.
  for (int type = 1; type <= 7; ++type) {
    const std::string name = std::string("suTremoloShape ") + tremoloNames[type - 1];
    units.push_back({name,
                     [=] {
                       // The seven units share one setting and one generator box. Each closure
                       // holds its own copy of type and writes it back here, just before the
                       // generator is made, so a unit does not inherit the type of the one before
                       // it.
                       tremoloSetting->type = type;
                       for (int i = 0; i < 6; ++i) {
                         tremoloSetting->partials.at(i)->enabled = 1;
                         tremoloSetting->partials.at(i)->level = 50;
                       }
                       *tremolo = tremoloSetting->makeGenerator(kRate, 1.0);
                       // An empty pointer from makeGenerator counts as a refused set-up, so tick
                       // is never called through null.
                       return bool(*tremolo);
                     },
                     benchPerSample([=](double x) { return x * (*tremolo)->tick(); }), kBlock});
  }
  auto vibratoSetting = std::make_shared<suToneVibrato>();
  auto vibrato = std::make_shared<std::unique_ptr<suVibratoShape>>();
  for (int type = 1; type <= 2; ++type) {
    const std::string name = type == 1 ? "suVibratoSine" : "suVibratoRandom";
    units.push_back({name,
                     [=] {
                       vibratoSetting->type = type;
                       *vibrato = vibratoSetting->makeGenerator(kRate, 1.0, 440.0, 1.0, 1.0);
                       return bool(*vibrato);
                     },
                     benchPerSample([=](double x) {
                       // tick stands in its own statement so that it runs before pitchRatio;
                       // within one expression the order of the two calls would not be fixed.
                       const double d = (*vibrato)->tick();
                       // The tiny term keeps the value of tick in use with almost no effect on the
                       // sample: a d of 1 adds 0.000001. A NaN in d still reaches the output and
                       // fails the unit.
                       return x * (*vibrato)->pitchRatio(1.0) + 1e-6 * d;
                     }),
                     kBlock});
  }
  auto ramp = std::make_shared<suParamRamp>();
  add("suParamRamp, both parts",
      [=] {
        ramp->setRampInEnabled(true);
        ramp->setRampOutEnabled(true);
        ramp->setDelay(10.0);
        ramp->setRampTime(20.0);
        ramp->setRampCurve(0.5);
        ramp->setReleaseDelay(5.0);
        ramp->setReleaseTime(20.0);
        // prepare comes after all the setters and runs before each timing run, on the same ramp
        // object.
        return ramp->prepare(kRate);
      },
      benchPerSample([=](double x) { return x * ramp->tick(); }));
  auto lfo = std::make_shared<suToneLfo>();
  add("suToneLfo, tremolo and vibrato",
      [=] {
        lfo->amount.setEnd(1.0);
        lfo->amount.setDelay(1.0);
        lfo->amount.setRampTime(5.0);
        lfo->amount.setReleaseDelay(40.0);
        lfo->setVibratoDepth(0.5);
        lfo->setTremoloDepth(0.5);
        return lfo->prepare(kRate);
      },
      benchPerSample([=](double x) {
        // The results are read from two fields after the call, so tick has to come first.
        // Multiplying by both, though one is a pitch ratio, keeps both in use and under the check
        // for finite values.
        lfo->tick();
        return x * lfo->amplitudeFactor * lfo->pitchRatio;
      }));

  // The reference, timed between the units so machine drift shows in both.
  suLowPass referenceSection;
  // This section only supplies coefficients and never processes sound. It has the 1 kHz cutoff of
  // the first unit, so those two table rows compare the same filter in two forms.
  referenceSection.setCutoff(kRate, 1000.0);
  referenceSection.updateCoefficients();
  auto reference = std::make_shared<std::unique_ptr<benchDividingBiquad>>();
  const benchUnit referenceUnit = {
      "reference: biquad dividing by a0 per sample",
      [=, &referenceSection] {
        // A new filter per run starts from zero history; the coefficients must already be computed
        // when this closure is called.
        reference->reset(new benchDividingBiquad(referenceSection));
        return true;
      },
      [=](double* v, int n) {
        (*reference)->process(v, n);
        return true;
      },
      kBlock};

  // The reference before and after the units; the faster of the two is the
  // measure, as the first may still pay for a cold cache.
  double referenceBefore = 0.0, referenceAfter = 0.0;
  // Without a reference no ratio can be formed, so a failure here ends the program before the
  // table.
  if (!benchTime(referenceUnit, noise, work, &referenceBefore)) return 1;
  std::vector<double> took(units.size(), -1.0);
  // The marker is written again on failure because benchTime may already have stored a time: a
  // later run can fail, and the finite check comes only after all runs.
  for (size_t i = 0; i < units.size(); ++i)
    if (!benchTime(units[i], noise, work, &took[i])) took[i] = -1.0;
  if (!benchTime(referenceUnit, noise, work, &referenceAfter)) return 1;
  // Each of the two is already a best of three, so this is the fastest of six runs.
  const double referenceTime = std::fmin(referenceBefore, referenceAfter);

  printf("%d s of white noise at %d Hz, blocks of %d, one thread, best of %d\n", kSeconds, kRate,
         kBlock, kRuns);
  // The widths 50, 9, 12 and 9 are repeated in the row formats below and have to change together.
  printf("%-50s %9s %12s %9s\n", "unit", "seconds", "x real time", "x ref");
  printf("%-50s %9.4f %12.6f %9.2f\n", referenceUnit.name.c_str(), referenceTime,
         referenceTime / kSeconds, 1.0);
  printf("%-50s %9.4f / %.4f before / after\n", "", referenceBefore, referenceAfter);
  bool ok = true;
  for (size_t i = 0; i < units.size(); ++i) {
    // A failed unit gets a line of its own and the loop goes on, so one failure does not hide the
    // other results.
    if (took[i] < 0.0) {
      printf("%-50s FAILED (refused its set-up or wrote NaN or infinity)\n", units[i].name.c_str());
      ok = false;
      continue;
    }
    // A unit that took 0.06 s prints 0.001000 as its ratio to real time; beside a reference of
    // 0.03 s it prints 2.00 in the last column.
    printf("%-50s %9.4f %12.6f %9.2f\n", units[i].name.c_str(), took[i], took[i] / kSeconds,
           took[i] / referenceTime);
  }
  // The exit code depends on failures only; a slow unit still ends with 0.
  return ok ? 0 : 1;
}
