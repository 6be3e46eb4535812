#pragma once

#include "suGuiwToneFramePanel.h"

class suNoiseGen;
class suPartialGen;
class suTone;
class suToneLayerSet;
class suWaveList;

// The panel of a frame described by layers of partials: a spectrum frame
// (kind 1), a noise frame (kind 2) or a filter frame. It shows the frame's
// partial groups ("layers") in the marker graph with the layer list and
// the generator's settings around it, and the graph's editing tools. It
// reaches the frame only through its generator cursor. Interface thread.
class suGuiwToneFrameLayers : public suGuiwToneFramePanel {
public:
  suGuiwToneFrameLayers();
  ~suGuiwToneFrameLayers() override;

  using suGuiwToneFramePanel::show;
  // Owner value, the sound layer, its tremolo and vibrato lists and the
  // waveform list (noise waveform choice); then syncAxis and the
  // workstation's stored edit mode. True.
  virtual bool show(int ownerValue, suTone* layer, suTremoloList* tremolos,
                    suVibratoList* vibratos, suWaveList* waves);
  // Binding the generator (a different one clears the graph's selection).
  virtual bool setSpectrum(suPartialGen* frame);
  virtual bool setNoise(suNoiseGen* frame);
  virtual bool setFilter(suToneLayerSet* filter);  // null for none
  virtual bool clearGenerator();
  // setFilter (null) when the cursor holds that filter.
  virtual bool filterRemoved(suToneLayerSet* filter);
  // Clears the graph's selection and empties the cursor.
  virtual bool deselect();
  // The grid offset handed to the graph's grid.
  virtual bool setRulerOffset(double offset);
  // Where the header row goes (set by the owner beside its button bar).
  virtual bool setHeaderRect(int x, int y, int w, int h);
  // Stops a running level capture or preview.
  virtual bool stopListening();
};
