#pragma once
// The keyboard of the sound windows bound to one instrument player: a key
// press sounds the player, the switch shows and toggles the player's hold
// (performance parameter 14). Without a player every answer is the
// keyboard's fixed default: keys are silent and answer false, the switch
// reads 0. The player and the owner value are not owned. Interface thread
// only.
//
// The data hooks keep the keyboard's names: unbind (unbindSource),
// switchNumber (switchParam), keyOn / keyOff (noteOn / noteOff),
// variationCount (sourceCount), switchOffValue / switchOnValue /
// switchDefaultValue (paramMin / paramMax / paramDefault), setSwitch
// (setParam), switchValue (paramValue), acceptText.

#include "qoStr.h"
#include "suGuiwKeyboard.h"

class suVqsInst;

class suGuiwModelGrid : public suGuiwKeyboard {
public:
  // The hold parameter the switch toggles.
  static constexpr int kSwitchParam = 14;

  // Owner and source none.
  suGuiwModelGrid();
  ~suGuiwModelGrid() override;

  // A source other than the bound one resets the keyboard first (its held
  // keys end on the old player, then unbind), then owner and source are
  // stored; the bound source given again changes nothing, not even the
  // owner. True.
  virtual bool bindSource(void* owner, suVqsInst* source);

  // Forgets owner and source; true.
  bool unbind() override;
  // 14 with or without a source.
  int switchNumber() override;
  // The player starts (ends) the note; false without a source or while the
  // player holds no instrument.
  bool keyOn(int key, int velocity) override;
  bool keyOff(int key, int velocity) override;
  // The player's variation count; 0 without a source.
  int variationCount() override;
  // Lowest, highest and default value of a performance parameter; 0
  // without a source.
  int switchOffValue(int number) override;
  int switchOnValue(int number) override;
  int switchDefaultValue(int number) override;
  // The player stores and applies the value; false without a source.
  bool setSwitch(int number, int value) override;
  // The parameter's current value; 0 without a source.
  int switchValue(int number) override;
  // The player selects the variation of that name; true without a source.
  bool acceptText(const qoStr& text) override;

  void* owner;        // given with the source, never read here
  suVqsInst* source;  // the bound player, or null
};
