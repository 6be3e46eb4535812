#pragma once
// The effect list window's own set of effect-set editors: one editor per
// effect of the instrument's named effect sets, found by the effect it
// shows, closed or retitled by the record (owner) it edits. Interface
// thread only.

#include <vector>

#include "suGuiwWinSet.h"

class qoWin;
class suFx;
class suFxSetItem;
class suWs;

class suGuiwWinSetFxInst : public suGuiwWinSet {
public:
  suGuiwWinSetFxInst();
  ~suGuiwWinSetFxInst() override;

  // The editor of the effect at position (1..12) of the record's set:
  // brought to the front when it exists, else created and added; then
  // opened on the record and position and shown under parent. False when
  // nothing could be opened (an empty position opens nothing).
  virtual bool openFor(qoWin* parent, suWs* ws, suFxSetItem* record, int position);
  // The editor showing the effect; null for none.
  virtual guiWinTool* findByEffect(const suFx* effect) const;
  // Every editor of the owner closed, from the last. True.
  virtual bool closeForOwner(const void* owner);
  // Every editor of the owner updates its title. True.
  virtual bool retitleForOwner(const void* owner);
  // closeForOwner for each. True.
  virtual bool closeForEach(const std::vector<const void*>& owners);

protected:
  // An editor is found by the unit it shows.
  const void* keyOf(const guiWinTool* window) const override;
  // A new suGuiwFxSetEdInst.
  guiWinTool* create(const void* key) override;
};
