#pragma once
// What the synthesizer tone's item list needs of an item: a copy, its
// tremolo and vibrato references re-linked by position, two keys the list
// looks items up by and clears, and the operations the list forwards to
// every item. What an item does with them is its own class's choice; this
// base answers every forward with nothing.

#include <cstdint>

class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;

class suSynthItem {
public:
  suSynthItem();
  suSynthItem(const suSynthItem&) = delete;
  suSynthItem& operator=(const suSynthItem&) = delete;
  virtual ~suSynthItem();

  // A new item of this one's class holding a copy; null without memory.
  virtual suSynthItem* clone() const = 0;
  // References into the source tone's lists become the entries at the same
  // position of the destination lists (null when absent). True.
  virtual bool remapReferences(const suSynthItem& source, const suTremoloList* dstTremolos,
                               const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                               const suVibratoList* srcVibratos) = 0;
  // The second key; null in the base.
  virtual const void* key2() const;
  // The first handle setter: takes value. True.
  virtual bool setFromHandle1(const void* value);
  // The second handle setter: takes value as the second key too. True.
  virtual bool setFromHandle2(const void* value);

  // The forwarded operations, each true in the base.
  virtual bool forward6(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f);
  virtual bool forwardA();
  // Start of the first item, of the others, and the restart of the others.
  virtual bool startFirst();
  virtual bool startOther();
  virtual bool restart();
  virtual bool forward2(double* out, int count);
  virtual bool forwardB();
  virtual bool forward4(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  virtual bool forwardC();
  virtual bool forward4b(intptr_t a, intptr_t b, intptr_t c, intptr_t d);

  const void* key;  // the first key, compared and cleared by the list; null
};
