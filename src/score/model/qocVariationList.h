#pragma once
// The variations of a normal part in order; the list owns them.

#include "qoPtrList.h"

class qocVariation;

class qocVariationList {
public:
  qocVariationList();
  qocVariationList(const qocVariationList&) = delete;
  qocVariationList& operator=(const qocVariationList&) = delete;

  // Deletes the variations.
  virtual ~qocVariationList();
  // Deletes every variation. True.
  virtual bool clear();
  // clear, then a clone of each of other's variations. False when a clone
  // cannot be allocated (those made so far stay).
  virtual bool copyFrom(const qocVariationList& other);
  // From the last to the first, deletes every variation with an empty
  // part name and neither note head nor decoration. True.
  virtual bool removeUnlinked();
  // The list takes the variation; false (not taken) for none.
  virtual bool add(qocVariation* variation);
  // The list takes the variation at 0..count; false (not taken) for none
  // or an index outside.
  virtual bool insertAt(int index, qocVariation* variation);
  // None outside the list.
  virtual qocVariation* at(int index) const;
  // Removes without deleting; none outside the list.
  virtual qocVariation* takeAt(int index);
  // Deletes; false outside the list.
  virtual bool removeAt(int index);
  // By identity; -1 when absent.
  virtual int indexOf(const qocVariation* variation) const;
  // Every variation's sound gets the active kind. True.
  virtual bool setSoundKind(int kind);
  // The variations whose active sound setting is ready to play.
  virtual int countActive() const;
  // Every variation's sound forgets both settings. True.
  virtual bool clearSounds();
  // Every variation's refresh. True.
  virtual bool resolveAll();
  // Some variation's sound is a ready MIDI setting, which needs its
  // channel set up before playing.
  virtual bool anyFlagged() const;

  int count() const { return variations.count(); }

  qoPtrList<qocVariation*> variations;  // owned
};
