#pragma once
// What the tone editor's floating panels report to the panel that opened
// them (the sound layer panel): the tone changed (the sound is stale, the
// instrument modified), and show your values again. The opener outlives
// the panels it opens. Interface thread.

class suGuiwToneNotify {
public:
  virtual ~suGuiwToneNotify() {}
  virtual bool toneChanged() = 0;
  virtual bool showValues() = 0;
};
