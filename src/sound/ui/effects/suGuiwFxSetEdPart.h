#pragma once
// The effect-set editor of a position of a score part's inserts, with the
// keyboard bound to the part's player. The part's sound setting lies above
// this library: its player stands for it (the player's channel holds the
// part's effect set) and the setting's name comes as text. Mono, every
// type offered. Interface thread only.

#include "suGuiwFxSetEd.h"

class suVqsInst;

class suGuiwFxSetEdPart : public suGuiwFxSetEd {
public:
  suGuiwFxSetEdPart();
  ~suGuiwFxSetEdPart() override;

  // The player's insert set at position; the keyboard plays the player.
  // False without a player.
  virtual bool openFor(HWND__* target, suWs* ws, const qoStr& title, suVqsInst* player,
                       const qoStr& settingName, int position);
  // The title, " - " and the setting's name when it has one, then " - ST"
  // or " - MONO".
  bool updateTitle() override;
  // The rack lists the part's inserts again; then 501, at any position.
  bool notifySetChanged() override;
  const void* ownerKey() const override;

  suVqsInst* player;  // not owned
  qoStr settingName;
};
