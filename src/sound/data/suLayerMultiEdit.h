#pragma once
// The layer entries selected in a tone editor list view, edited as one:
// every setter applies one value to all of them, and every text getter
// answers the common value, the empty text when nothing is selected, or
// "any" when the selected entries disagree (doubles compared exactly).
// An item bound to a layer value counts as fixed: width, tremolo and
// vibrato skip it, since only partials have them; the kind considers only
// items bound to a partial of a group's own list (suLayerRef::node).
// The list owns its suLayerRef items, never the entries they are bound to.
// Interface thread.

#include <cstdint>

#include "qoStr.h"
#include "suOwnedList.h"
#include "suValueNames.h"

class suLayerRef;
class suLayerValue;
class suPartial;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;

class suLayerMultiEdit {
public:
  suLayerMultiEdit();
  virtual ~suLayerMultiEdit();
  suLayerMultiEdit(const suLayerMultiEdit&) = delete;
  suLayerMultiEdit& operator=(const suLayerMultiEdit&) = delete;

  // Deletes every item. True.
  virtual bool clear();
  // Empties this list, then appends a copy of each of the other's items.
  // False (logged) when an item cannot be copied (the others are).
  virtual bool copyFrom(const suLayerMultiEdit& other);
  // Takes the item; answers it, or null (item deleted, logged) for an index
  // outside 0 .. count. Null for a null item.
  virtual suLayerRef* insertAt(int index, suLayerRef* item);
  // A new reference bound to the value (or the partial), appended; null
  // (logged) for a null entry or without memory.
  virtual suLayerRef* addLayerValue(suLayerValue* value);
  virtual suLayerRef* addNode(suPartial* node);
  // insertAt(count, item).
  virtual suLayerRef* add(suLayerRef* item);
  // Null outside 0 .. count - 1.
  virtual suLayerRef* itemAt(int index) const;
  // -1 when absent.
  virtual int indexOf(const suLayerRef* item) const;
  // Removes and deletes the item; false when there is none there.
  virtual bool removeAt(int index);
  virtual bool removeItem(suLayerRef* item);
  // The first item bound to the entry; null when none is (or for null).
  virtual suLayerRef* findByValue(const suLayerValue* value) const;
  // Matches a partial bound as either node of the reference.
  virtual suLayerRef* findByNode(const suPartial* node) const;
  virtual bool hasItems() const;
  virtual bool isMany() const;
  virtual bool isOne() const;
  // findByValue / findByNode, then removeItem; false when none is bound.
  virtual bool removeValue(const suLayerValue* value);
  virtual bool removeNode(const suPartial* node);

  // "%.02f" of the frequency; of frequencyRatio(x).
  virtual qoStr frequencyText() const;
  virtual qoStr ratioText(double x) const;
  virtual qoStr nameText() const;
  // "%.04f".
  virtual qoStr levelText() const;
  // "%.02f"; "100.00", a new partial's width, when every item is fixed.
  virtual qoStr widthText() const;
  // The common setting's name; "OFF" when it is none (every item fixed too).
  virtual qoStr tremoloText() const;
  virtual qoStr vibratoText() const;
  // The kind's name (suValueNames::filterKindName); the empty text when no
  // item is bound to a partial.
  virtual qoStr kindText() const;

  // The suLayerRef setter of the same name on every item. True.
  virtual bool setName(const qoStr& text);
  virtual bool setFrequency(double hz);
  virtual bool setFrequencyProduct(double a, double b);
  virtual bool setLevel(double x);
  virtual bool setWidth(double hz);
  virtual bool setTremolo(suToneTremolo* setting);
  virtual bool setVibrato(suToneVibrato* setting);
  virtual bool setNodeKind(int32_t n);

  // The index in the list of the items' common setting: -3 with no items,
  // -2 when they disagree, -1 when it is none (so also when every item is
  // fixed, or the list does not hold it).
  virtual int commonTremoloIndex(const suTremoloList& list) const;
  virtual int commonVibratoIndex(const suVibratoList& list) const;
  // 0 without items, without an item bound to a partial, or when they
  // disagree.
  virtual int32_t commonKind() const;
  // True when an item's nodeQuery answers true.
  virtual bool anyNodeQuery() const;
  // True when every item is fixed; false when none is, when they disagree
  // or without items.
  virtual bool commonFixed() const;

  int count() const { return m_items.count(); }

private:
  suOwnedList<suLayerRef> m_items;
  suValueNames m_names;
};
