#pragma once
// The synthesizer tone (kind 2): besides the base members it keeps an item
// list and a list of timed entries; it is created, copied, cleared and
// timed but renders nothing of its own. Slot order of the virtual
// operations is part of the contract.

#include <cstdint>

#include "suSynthItemList.h"
#include "suSynthNodeList.h"
#include "suTone.h"

class suSynthTone : public suTone {
public:
  // Kind 2, no items, no entries.
  suSynthTone();
  ~suSynthTone() override;

  // Also deletes the entries; the items stay.
  bool clear() override;
  // The base copy, auxFlag, clones of the items (each re-linked to this
  // tone's tremolos and vibratos) and of the entries.
  bool copyFrom(const suTone& source, const suToneGroupRefs* dstGroups,
                const suToneGroupRefs* srcGroups) override;
  // A new synthesizer tone holding a copy; null without memory.
  suTone* clone(const suToneGroupRefs* dstGroups, const suToneGroupRefs* srcGroups) const override;
  // Also the entries' spans and enabled gaps.
  bool refresh() override;
  // Only with entries, and when the envelope sustains.
  bool isSustained() const override;
  // Also every entry's scalePitch.
  bool scalePitch(double factor) override;

  uint8_t auxFlag;  // 0; kept and copied
  suSynthItemList items;
  suSynthNodeList nodes;
};
