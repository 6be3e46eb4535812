#pragma once
// What the vibrato and tremolo pages and the harmonics list tell the pane
// that shows the sound layers (the sound layer panel answers it): the tone
// was modified, the lists that show vibrato and tremolo names need filling
// again, and which layer is edited now. Interface thread.

class suTone;

class suGuiwToneNotify {
public:
  virtual ~suGuiwToneNotify() {}
  // The tone was edited in place: the pane marks the instrument changed.
  virtual bool toneChanged() = 0;
  // A vibrato or tremolo was renamed or deleted: the pane's two list views
  // that name them are filled again.
  virtual bool refreshLists() = 0;
  // The sound layer being edited; null when none.
  virtual suTone* currentLayer() = 0;
};
