#pragma once

#include "qoCtrlPanel.h"

class suGuiwToneLayers;
class suTone;
class suWs;

// The curves page of the sound layer panel: six editor pages of the
// current sound layer (volume, frames, pitch, filter frames, tremolo,
// vibrato) under a page selector, with the frame strip above them. It
// passes the layer, the edit state and the workstation to every page and
// answers the layer panel's questions for the page shown. Interface thread.
class suGuiwToneCurves : public qoCtrlPanel {
public:
  suGuiwToneCurves();
  ~suGuiwToneCurves() override;

  virtual bool fillSelector();
  virtual bool setWorkstation(suWs* station);
  // Every page and the frame strip given no layer.
  virtual bool detachAll();
  // The sound layer panel; the edit state becomes its tone's.
  virtual bool setNotifyTarget(suGuiwToneLayers* target);
  virtual bool attachLayer(int position, int value1, int value2, int rootKey, suTone* layer);
  // Sound state 1, the target's toneChanged, enabled states.
  virtual bool toneChanged();
  virtual bool selectPage(int id);
  virtual bool stopAnalysis();
  virtual bool pageShown();
  virtual bool refreshTimeScale();
  virtual bool refreshFrames();
  virtual bool usesPitchChange() const;
  virtual bool usesGrid() const;
  virtual bool scrollSelector(int delta);
  virtual bool setGrid(double a, double b);
  virtual double gridValue() const;
  virtual bool applyFrames();
  // Where the layer panel puts its button row (x, y, w, h).
  virtual bool buttonStrip(int& x, int& y, int& w, int& h) const;
};
