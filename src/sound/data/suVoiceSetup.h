#pragma once
// The voice set-up of a main key node: the working state the tone editor
// edits a synthesized sound against. It owns the tone's tracks, its tone
// parameters and a spectrum set, and keeps the current track, the three
// analysis engines whose spectra are drawn (taps), a view-length code and
// an option percentage with the two values derived from it. The view code,
// the six switches and the three picks are kept for the editing windows;
// the set-up itself only sets and clears them.
//
// Interface thread. The taps point into engines that the spectrum set or a
// track owns; the set-up never deletes them.

#include <windows.h>

#include <cstdint>

#include "suAnalysisSet.h"
#include "suToneParams.h"
#include "suToneTrackList.h"
#include "suValueNames.h"

class qoColorSet;
class qoDraw;
class suFilterStage;
class suToneTrack;
class waveSpectrum;
// The tone editor's current frames.
class suToneLayerSet;
class suWaveGen;

class suVoiceSetup {
public:
  // The colours of the three spectra drawSpectra draws.
  struct Palette {
    COLORREF input;   // the spectrum set's "IN" engine
    COLORREF output;  // its "OUT" engine
    COLORREF track;   // the current track's cursor analysis
  };

  // The members, then reset.
  suVoiceSetup();
  virtual ~suVoiceSetup();
  suVoiceSetup(const suVoiceSetup&) = delete;
  suVoiceSetup& operator=(const suVoiceSetup&) = delete;

  // applyToTrack, then the spectrum set's updateWidth. True.
  virtual bool refresh();
  // The settings' defaults, the parameters' reset, one new sound track
  // (the only track, and current), then refresh. True.
  virtual bool reset();
  // Copies nothing: a set-up reaches a node only through its record. True.
  virtual bool copyFrom(const suVoiceSetup& other);
  // A new set-up in its reset state; null without memory.
  virtual suVoiceSetup* clone() const;
  // Seconds of a view-length code: 1 .. 10 their times; any other code
  // ("all" = 11 included) the current track's audio length, 0 without one.
  virtual double viewSecondsFor(int code) const;
  // viewSecondsFor (modeCode).
  virtual double viewSeconds() const;
  // The current track's level (held to -1 .. 1) and its strip scale; false
  // without a current track.
  virtual bool setTrackLevel(double level);
  // 0 without a current track.
  virtual double trackLevel() const;
  // With a current track: its strip scale, the set's sensitivity into its
  // analysis and its cursor analysis; then updateOptions. True.
  virtual bool applyToTrack();
  // optionRatio and optionLevel from optionPercent while optionOn is set,
  // both 0 otherwise. True.
  virtual bool updateOptions();
  // The three picks 0, and no current frame nor current filter frame (the
  // tone editor's "clear the picked items": a layer's frames may go next).
  // True.
  virtual bool clearPicks();
  // The spectra of inTap, outTap and trackTap, in that order and each when
  // set, across the window rangeStart .. rangeStart + rangeWidth of the
  // spectrum set. A track tap whose track has left the list is skipped. True.
  virtual bool drawSpectra(qoDraw& draw, int x, int y, int width, int height,
                           const Palette& palette);
  // inTap = engine 1 and outTap = engine 0 of the spectrum set, each while
  // that engine's switch is on, else null. The argument is not used. True.
  virtual bool updateTaps(int unused);
  // Makes the track current (null for none): its strip scale and the set's
  // sensitivity into its analysis, then updateTrackTap. False (logged,
  // nothing changed) for a track the list does not hold.
  virtual bool selectTrack(suToneTrack* track);
  // No current track; nothing else changes. True.
  virtual bool clearTrack();
  // True with a current track; else selectTrack (the first sound track).
  virtual bool ensureTrack();
  // Without a current track, or with the sound current: selectTrack (the
  // first ordinary track, which may be none). True.
  virtual bool preferTrack();
  // trackTap = the current track's fourth engine while its switch is on;
  // null otherwise. True.
  virtual bool updateTrackTap();
  virtual bool setPickA(int32_t value);
  virtual bool clearPickA();
  virtual bool setPickB(int32_t value);
  virtual bool clearPickB();
  virtual bool setPickC(int32_t value);
  virtual bool clearPickC();

  // ---- Tone editor edit state: sound state, current frames, axis, edit mode, formant link
  // The sound state lives in trailing[0] (an unread byte, 0 after reset):
  // 0 the instrument's sound matches the tone, 1 the tone changed since the
  // sound was last rebuilt, 2 a request the track page turns back to 0.
  virtual uint8_t soundState() const;
  virtual bool setSoundState(uint8_t state);
  // The edit mode of the frame panels' graphs (1 select, 2 markers, 3
  // formant points, 4 grid, 5 scale) lives in viewCode, whose reset value
  // 2 is the graphs' own starting mode. Stored as given.
  virtual int32_t editMode() const;
  virtual bool setEditMode(int32_t mode);
  // The formant panel follows the current layer while switches[0] is set.
  virtual bool formantLinked() const;
  virtual bool setFormantLinked(bool on);
  // The frequency axis the graph views share is the analysis set's linear
  // window: its start (held inside the axis by the set) is what a view's
  // range bar changes, and the visible range is that start with the
  // window's width, in whole Hz.
  virtual int32_t axisStart() const;
  virtual bool setAxisStart(int32_t hz);
  virtual bool visibleRange(int32_t* start, int32_t* length) const;
  // The frame being edited (a generator of one of the tone's layers) and
  // its kind, 0 without one. Pointers, so not the int32 picks.
  virtual suWaveGen* currentFrame() const;
  virtual bool setCurrentFrame(suWaveGen* frame);
  virtual int32_t currentFrameKind() const;
  // The filter frame (formant) being edited; null for none.
  virtual suToneLayerSet* currentFilterFrame() const;
  virtual bool setCurrentFilterFrame(suToneLayerSet* frame);
  virtual bool clearCurrentFilterFrame();

  suValueNames names;
  suToneTrackList tracks;
  suToneParams params;
  suAnalysisSet spectrum;
  int32_t modeCode;           // view-length code 1 .. 11; 6 (two seconds)
  uint8_t optionOn;           // 0
  int32_t optionPercent;      // 50
  waveSpectrum* trackTap;     // the current track's fourth engine, or null
  waveSpectrum* inTap;        // the spectrum set's engine 1, or null
  waveSpectrum* outTap;       // the spectrum set's engine 0, or null
  double optionRatio;         // optionPercent / 100 while optionOn, else 0
  double optionLevel;         // 0 .. 1 while optionOn, else 0
  int32_t viewCode;           // 2; the edit mode
  uint8_t switches[4];        // 0, 0, 1, 1; switches[0] the formant link
  suToneTrack* currentTrack;  // into tracks, not owned; null for none
  int32_t pickA;              // 0 is none
  int32_t pickB;
  int32_t pickC;
  // Tone editor edit state (runtime only; neither is owned).
  suWaveGen* frame;             // the current frame, or null
  suToneLayerSet* filterFrame;  // the current filter frame, or null
  uint8_t trailing[2];        // 0, 0

  // ---- What the frequency graphs read of the edit state. Kept for the
  // session only: the set-up's record stores none of it.
  // The current track's working filter: the bands the graphs draw and let
  // the user drag. Null without a current track (or one the list no longer
  // holds).
  virtual suFilterStage* bandSource();
  // drawSpectra into the rectangle, the input in the colour set's fourth
  // accent, the output in its curve colour and the track in its third
  // accent (the analyser's blue, grey and green). False without a set.
  virtual bool drawTone(qoDraw& draw, int x, int y, int width, int height,
                        const qoColorSet* colours);
  double gridStep = 440.0;      // Hz between the graphs' grid lines
  double levelCurve = -1.0;     // r of the level mapping (the analysis' level scale)
  uint8_t markerPanelLink = 0;  // the marker panel follows the graph's selection
  uint8_t currentLayerOnly = 0; // only the current layer is shown and edited

  // ---- The tone editor's random generation panel
  uint8_t randomPanelShown = 0;  // set while the random panel is open

private:
  // currentTrack while the list still holds it; null otherwise, so a track
  // deleted from the list is never reached through the set-up.
  suToneTrack* liveTrack() const;
};
