#pragma once
// The filter band dialog "ﾌｨﾙﾀ" of the track page: the high-pass, low-pass
// and band-pass bands of the current track's filter (each switched on or
// off, with a frequency and a gain step) and the band-pass width. Every
// change is written to the filter at once, the current track is filtered
// again and the page redrawn. A track's filter is its working copy's
// suFilterStage (the tone filter record). Until bound, and after the page
// unbinds it, nothing typed or pressed changes anything. Interface thread.

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "suGuiwSlider.h"

class suFilterStage;
class suGuiwToneTrack;
class suVoiceSetup;

class suGuiwToneFilterBand : public guiWinTool {
public:
  static constexpr int kHighCheckId = 1690;
  static constexpr int kHighFieldId = 1691;
  static constexpr int kHighSliderId = 1692;
  static constexpr int kLowCheckId = 1693;
  static constexpr int kLowFieldId = 1694;
  static constexpr int kLowSliderId = 1695;
  static constexpr int kBandCheckId = 1696;
  static constexpr int kBandFieldId = 1697;
  static constexpr int kWidthFieldId = 1698;
  static constexpr int kBandSliderId = 1699;
  // What an emptied field stands for.
  static constexpr double kHighDefault = 110.0;
  static constexpr double kLowDefault = 1760.0;
  static constexpr double kBandDefault = 440.0;
  static constexpr double kWidthDefault = 100.0;

  suGuiwToneFilterBand();
  ~suGuiwToneFilterBand() override;

  // Every control disabled while no filter is bound.
  virtual bool refresh();
  // Each does nothing without a bound filter; else stores the value, runs
  // the filter's matching update, applyChange and showValues.
  virtual bool setHighPassHz(double hz);
  virtual bool setLowPassHz(double hz);
  virtual bool setBandPassHz(double hz);
  virtual bool setBandWidth(double hz);
  virtual bool setHighPassGain(int step);
  virtual bool setLowPassGain(int step);
  virtual bool setBandPassGain(int step);
  virtual bool setHighPassOn(bool on);
  virtual bool setLowPassOn(bool on);
  virtual bool setBandPassOn(bool on);
  // 0 (false) without a bound filter.
  virtual double highPassHz() const;
  virtual double lowPassHz() const;
  virtual double bandPassHz() const;
  virtual double bandWidth() const;
  virtual int highPassGain() const;
  virtual int lowPassGain() const;
  virtual int bandPassGain() const;
  virtual bool highPassOn() const;
  virtual bool lowPassOn() const;
  virtual bool bandPassOn() const;
  // The edit state's current track filtered again (nothing without one),
  // then the page redrawn.
  virtual bool applyChange();
  // Binds the three (any may be null: null filter unbinds), shows the
  // values and redraws while open.
  virtual bool bind(suGuiwToneTrack* page, suVoiceSetup* state, suFilterStage* filter);
  // The filter's values into the controls, then refresh.
  virtual bool showValues();
  bool isBound() const { return filter != nullptr; }

  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  qoRect bandArea;  // the framed band rows, from the last layout
  qoCtrlType1 hzHeader, gainHeader, highLabel, lowLabel, bandLabel, widthLabel;
  qoCtrlType26 highCheck, lowCheck, bandCheck;
  qoCtrlType20 highField, lowField, bandField, widthField;
  suGuiwSlider highSlider, lowSlider, bandSlider;
  qoCtrlType3 closeButton;

  suGuiwToneTrack* page;  // redrawn after a change; not owned
  suVoiceSetup* state;    // its current track is filtered again; not owned
  suFilterStage* filter;  // the bound track's filter; not owned

private:
  bool afterChange();
};
