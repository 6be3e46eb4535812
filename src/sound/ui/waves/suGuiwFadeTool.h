#pragma once
// The fade-in and fade-out tools of the waveform view: started on the
// view's menu target, they fade it at once with a curved envelope, draw the
// envelope and its handles over the waveform and let the user drag the
// fade's start, end, silent tail (or lead) and curvature; each release
// fades again from the unfaded samples. The two are mirror images.

#include <cstdint>

#include "suWaveEditOp.h"

class suGuiwFadeTool : public suWaveEditOp {
public:
  // Handles (the one under the pointer or dragged).
  static constexpr int kNoHandle = 0;
  static constexpr int kStartHandle = 1;
  static constexpr int kEndHandle = 2;
  static constexpr int kSilenceHandle = 3;  // the tail or the lead
  static constexpr int kCurveHandle = 4;

  explicit suGuiwFadeTool(bool fadeOut);
  // Fade start = target start, fade end = target start + length (at most
  // frames - 1), no tail or lead, curvature -0.5; the backups cover the
  // whole working range with the fade end; then the fade is applied.
  bool attach(qoWin* window, suGuiwWaveView* view, suWaveData* wave) override;
  // The fade from fade start to fade end and the silence of the tail or
  // lead; a fade of no width changes nothing.
  bool apply() override;
  // Right press: the tool menu; left press on a handle: its drag.
  int onPress(qoCtrlEvent* event) override;
  int onMove(qoCtrlEvent* event) override;
  bool draw(qoDraw* dc) override;
  virtual int hitTest(int x, int y) const;
  // First and last sample the tool touches.
  virtual int32_t rangeStart() const;
  virtual int32_t rangeEnd() const;
  // The envelope at t (0 at the fade start, 1 at its end).
  virtual double envelope(double t) const;

  bool fadeOut;
  int32_t fadeStart;
  int32_t fadeEnd;
  int32_t silence;  // fade-out: tail after the end; fade-in: lead before the start
  double curvature;
  double savedCurvature;
  int handle;

private:
  // The curve handle's column and height.
  bool curvePoint(int* x, int* y) const;
};

class suGuiwFadeInTool : public suGuiwFadeTool {
public:
  suGuiwFadeInTool() : suGuiwFadeTool(false) {}
};

class suGuiwFadeOutTool : public suGuiwFadeTool {
public:
  suGuiwFadeOutTool() : suGuiwFadeTool(true) {}
};
