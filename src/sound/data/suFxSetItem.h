#pragma once
// One named effect set of an instrument: a name, a flag and an effect set of
// 13 positions whose units it owns. Key nodes refer to the set by its
// address, so an item's set stays where it is for the item's life.
// Interface thread only.

#include <cstdint>

#include "qoStr.h"
#include "suFxSet.h"

class qoFsFmt;
class suFx;

class suFxSetItem {
public:
  // Positions of a reset set (position 0 is reserved, see suFxSet).
  static const int kPositions = 13;

  // Runs reset.
  suFxSetItem();
  virtual ~suFxSetItem();
  suFxSetItem(const suFxSetItem&) = delete;
  suFxSetItem& operator=(const suFxSetItem&) = delete;

  // Flag 1, empty name, the set resized to 13 empty positions (its units
  // deleted). True.
  virtual bool reset();
  virtual bool check();
  // Deletes this set's units (the positions stay), copies flag and name,
  // then clones the other's units at positions 1 and up into the same
  // positions; position 0 is not copied. Copying the item itself changes
  // nothing. True.
  virtual bool copyFrom(const suFxSetItem& other);
  // A new item holding a copy; null without memory.
  virtual suFxSetItem* clone() const;
  // One byte 0, the entry's version. False when the stream refuses it.
  virtual bool writeVersion(qoFsFmt& out);
  // Reads the version byte, which no layout depends on yet. False when the
  // stream has no byte to give.
  virtual bool readVersion(qoFsFmt& in);
  virtual qoStr name() const;
  // "VQS <name> - NN", n in at least two digits: "VQS Hall - 03".
  virtual qoStr listLabel(int n) const;
  // The position of unit among positions 1 and up; 0 when it is not there
  // (a unit at the reserved position 0 answers 0 too).
  virtual int indexOfEffect(const suFx* unit) const;
  // Sample rate and block size to every unit at positions 1 and up. True.
  virtual bool setFormat(double rate, int frames);
  // The entry list's three-integer broadcast. The units take nothing from
  // it yet. True.
  virtual bool broadcast3(int32_t a, int32_t b, int32_t c);

  bool setName(const qoStr& text);

  uint8_t flag;
  suFxSet effects;

private:
  qoStr m_name;
};
