#pragma once
// The vibrato settings of a tone, in order, each owned by the list. Formants
// and partials of the same tone refer to them by address; a copied tone's
// references are carried over by position (indexOf here, at there).

#include "qoStr.h"
#include "suOwnedList.h"

class suToneVibrato;
class qoChoiceList;

class suVibratoList {
public:
  suVibratoList();
  virtual ~suVibratoList();
  suVibratoList(const suVibratoList&) = delete;
  suVibratoList& operator=(const suVibratoList&) = delete;

  // Deletes every setting. True.
  virtual bool clear();
  // clear, then a clone of every setting of the other, in order. False
  // (logged) when one cannot be cloned (the others are copied).
  virtual bool copyFrom(const suVibratoList& other);
  // Takes the setting; null (setting deleted, logged) outside 0 .. count.
  virtual suToneVibrato* insertAt(int index, suToneVibrato* item);
  virtual suToneVibrato* append(suToneVibrato* item);
  // Null outside 0 .. count - 1.
  virtual suToneVibrato* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suToneVibrato* item) const;
  // Delete the setting; false when there is none there.
  virtual bool removeAt(int index);
  virtual bool remove(suToneVibrato* item);
  // "Tr" and the first free number of the unbroken run from 01, "%02d".
  virtual qoStr uniqueName() const;
  // "0" / "OFF", then key i + 1 and the name of every setting. True.
  virtual bool fillChoices(qoChoiceList& sink) const;

  int count() const { return m_items.count(); }

private:
  suOwnedList<suToneVibrato> m_items;
};
