#pragma once
// A generator of kind 3: a single-cycle waveform (sine, square, saw,
// triangle, pulse) read from a table, with optional decaying harmonics from
// its series, as a loop of 2 seconds. Interface thread, or the render
// thread of one generator at a time.

#include "suWaveGen.h"
#include "waveDblBuf.h"

class suBasicWaveGen : public suWaveGen {
public:
  enum Waveform { kSine = 1, kSquare = 2, kSaw = 3, kTriangle = 4, kPulse = 5 };

  // Kind 3, sine, shape 0, table length 44100, no further references.
  suBasicWaveGen();
  ~suBasicWaveGen() override;

  // Neither the table nor its length is copied.
  bool copyFrom(const suWaveGen& other) override;
  suWaveGen* clone() const override;
  bool remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                       const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                       const suVibratoList* srcVibratos) override;
  // Also ampModRef2.
  bool usesAmpMod(const suToneTremolo* setting) const override;
  bool dropAmpMod(const suToneTremolo* setting) override;
  // Also pitchModRef2.
  bool usesPitchMod(const suToneVibrato* setting) const override;
  bool dropPitchMod(const suToneVibrato* setting) override;
  int editorKind() const override;
  // The table.
  bool drawPreview(qoDraw* view, int width, int height, uint32_t colour) override;
  bool render(double speed) override;

  // Frames of a render: 2 x the source's rate while its loopSeconds is
  // positive, else 1 x.
  virtual double renderFrameCount() const;
  // The table at position x, wrapped and linearly interpolated.
  virtual double tableValue(double x) const;
  // Limited to -100 .. 100. True.
  virtual bool setShape(int n);
  // One cycle of the waveform over trunc(tableLength) entries.
  virtual bool buildTable();

  int32_t waveform;     // Waveform, 1
  int32_t shape;        // -100 .. 100, 0
  waveDblBuf table;     // one cycle; not copied
  double tableLength;   // 44100.0 entries; not copied
  suToneTremolo* ampModRef2;   // the tone's, not owned; used by the render
  suToneVibrato* pitchModRef2; // the tone's, not owned; used by the render
};
