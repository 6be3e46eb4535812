#pragma once
// The texts the sound editor panels show for the sound source's small
// integer codes, and the numbers behind the time and filter-point codes.
// No state: make one where needed. A naming operation given a code outside
// its table answers the empty text; code 0 is outside every table but those
// of numberOrEmpty and numberOrOff. Texts are Shift-JIS.
//
// It lives in the signal-processing library, not beside the data model that
// is its main reader: the data library lies above this one and reads these
// tables, and the engine's own members use them too, so both reach it here.

#include "qoStr.h"

class qoChoiceList;

class suValueNames {
public:
  virtual ~suValueNames() {}

  // 1 .. 8 "01" .. "08"; 1000 "normal" .. 1005 "trem".
  virtual qoStr articulationName(int code) const;
  // 1 .. 3.
  virtual qoStr samplingSpotName(int code) const;
  // 1 .. 5: the kinds of a tone generator.
  virtual qoStr generatorKindName(int code) const;
  // 1 .. 6: the basic waveforms.
  virtual qoStr waveformName(int code) const;
  // 1 .. 3.
  virtual qoStr scaleKindName(int code) const;
  // 1 .. 2.
  virtual qoStr spreadName(int code) const;
  // 1 "0.05s" .. 10 "30s", 11 "all".
  virtual qoStr timeName(int code) const;
  // 1 "OUTPUT", 2 "INPUT".
  virtual qoStr portName(int code) const;
  // 1 "100Hz" .. 8 "20kHz".
  virtual qoStr filterPointName(int code) const;
  // 1 .. 6 as waveformName, 7 the fluctuation.
  virtual qoStr modWaveName(int code) const;
  // 1 .. 2.
  virtual qoStr lfoShapeName(int code) const;
  // 1 .. 4: the terms under which an instrument may be passed on.
  virtual qoStr distributionTermName(int code) const;
  // 1 .. 3: the terms under which an instrument may be edited.
  virtual qoStr editTermName(int code) const;
  // 1 .. 2.
  virtual qoStr attackKindName(int code) const;
  // 1 .. 2.
  virtual qoStr moveKindName(int code) const;
  // The kind of a filter node (suPartial::kind): 1 "FL" .. 6 "SP2".
  virtual qoStr filterKindName(int code) const;
  // 1 .. 2.
  virtual qoStr sourceKindName(int code) const;
  // 2 .. 38: the controller targets; 1 has no name.
  virtual qoStr targetName(int code) const;
  // 0 the empty text, any other value "%d".
  virtual qoStr numberOrEmpty(int value) const;
  // 0 "OFF", any other value "%d".
  virtual qoStr numberOrOff(int value) const;
  // 1 "Chorus", 2 "Delay", 3 "Reverb".
  virtual qoStr effectKindName(int code) const;
  // In Hz: 1 .. 7 their points; every other code is the top point, 20000.
  virtual int filterPointHz(int code) const;
  // In seconds: 1 .. 10 their times; any other code (11 "all" included)
  // answers fallback.
  virtual double timeSeconds(int code, double fallback) const;
  // The smallest code 1 .. 10 whose seconds are at least x; 11 ("all") when
  // x is longer than every time.
  virtual int timeCodeFor(double seconds) const;
  // Empties the list, then adds "BP", "HP" and "LP" with their filter kind
  // codes 2, 3 and 4 as the values: the kinds a band filter offers.
  virtual bool fillChoices234(qoChoiceList& choices) const;
};
