#pragma once
// What the workstation needs of a part's sound setting, which lives in the
// score layer above: the player it renders through, its variation switch
// and its text operation. The setting derives from this; nothing else of
// it is reached from here. Interface thread.

class qoStr;
class suInstFile;
class suVqsInst;

class suWsPartSetting {
public:
  virtual ~suWsPartSetting() {}

  // The player the workstation renders for the part; may be null.
  virtual suVqsInst* participant() = 0;
  // Switches to the variation of index; answers the instrument the switch
  // gives up (the setting no longer holds it), or null.
  virtual suInstFile* switchVariation(int index) = 0;
  // The text that goes with the variation of index.
  virtual bool takeVariationText(int index, const qoStr& text) = 0;
};
