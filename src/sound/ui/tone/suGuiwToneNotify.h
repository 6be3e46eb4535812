#pragma once
// What the tone editor's pages and floating panels report to the pane that
// shows the sound layers (the sound layer panel answers it). The pane
// outlives the pages and panels it owns or opens. Interface thread.

class suTone;

class suGuiwToneNotify {
public:
  virtual ~suGuiwToneNotify() {}
  // The tone was edited in place: the sound is stale, the instrument changed.
  virtual bool toneChanged() = 0;
  // Show your values again.
  virtual bool showValues() = 0;
  // A vibrato or tremolo was renamed or deleted: the pane's two list views
  // that name them are filled again.
  virtual bool refreshLists() = 0;
  // The sound layer being edited; null when none.
  virtual suTone* currentLayer() = 0;
};
