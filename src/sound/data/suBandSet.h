#pragma once
// The spectral envelope of a partial group: band items (frequency, level,
// bend) and the partials generated from them. Given a fundamental, one
// partial goes on every step of the harmonic series that, mapped through the
// optional stretch about the fundamental, falls between the first and the
// last item; each takes the envelope's level at its frequency. The generated
// partials are clones of the master partial, which carries what they share
// (enabled, tremolo and vibrato references, the randomiser). Two generated
// lists take turns so that a regeneration leaves the previous one intact
// until the new one is complete.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"

class suBandItem;
class suPartial;
class suPartialRandomiser;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;

class suBandSet {
public:
  // The master's randomiser starts with a note spread of 200 Hz and a
  // curve of 0.8; everything else at its defaults.
  suBandSet();
  // Deletes the items, the generated partials and the master.
  virtual ~suBandSet();
  suBandSet(const suBandSet&) = delete;
  suBandSet& operator=(const suBandSet&) = delete;

  // (f - fundamental) x stretchBase^stretchExponent + fundamental; 0.0 when
  // stretchBase is 0.
  virtual double mapFrequency(double f) const;
  // Settings, master, both generated lists and clones of the items. The
  // previously current list stays the other one's. False when a clone
  // could not be made (what could be copied is).
  virtual bool copyFrom(const suBandSet& other);
  // Deletes the items and both generated lists. True.
  virtual bool clear();
  // Generates the partials for fundamental f (the master's frequency when
  // ownFundamental is set) and evaluates their levels. False, with no
  // partials, without items, with generation off, or when the fundamental
  // or the stretch is not positive (the steps would never reach the items).
  virtual bool generate(double f);
  // Sets every generated partial's level to the envelope at its frequency.
  // False when there are none.
  virtual bool evaluate();

  // Item list; the set owns what it holds. insertAt deletes the item and
  // answers null for an index outside 0 .. count.
  virtual suBandItem* append(suBandItem* item);
  virtual suBandItem* insertAt(int index, suBandItem* item);
  virtual suBandItem* at(int index) const;
  // Removes and deletes; false when absent.
  virtual bool remove(suBandItem* item);
  virtual bool removeAt(int index);
  // Removes and deletes each item named in items. True.
  virtual bool removeAll(const qoPtrList<suBandItem*>& items);
  // Removes and deletes every item whose frequency equals f. True.
  virtual bool removeAtFrequency(double f);
  virtual int indexOf(const suBandItem* item) const;
  int count() const;
  // By frequency ascending in steps of 0.01 Hz; items within one step
  // louder first. True.
  virtual bool sort();

  // The master's frequency = f unless ownFundamental is set. True.
  virtual bool setFundamental(double f);
  // When target is the master's randomiser: refills its copy (note) table
  // for the current number of generated partials and answers true.
  virtual bool refillCopyTable(const suPartialRandomiser* target);
  virtual bool refillNoteTable(const suPartialRandomiser* target);
  // The master's references become the entries of the destination lists
  // at the positions the source master's references have in the source
  // lists (null when absent); then a regeneration for the fundamental.
  virtual bool remapReferences(const suBandSet& source, const suTremoloList* destTremolos,
                               const suTremoloList* sourceTremolos, const suVibratoList* destVibratos,
                               const suVibratoList* sourceVibratos);

  // Sets the frequency of every item named in items to a x b through the
  // item's own setter (items of other sets too: the list names, the set
  // does not check ownership). True.
  virtual bool applyToItems(const qoPtrList<suBandItem*>& items, double a, double b);

  // The master's tremolo reference.
  virtual bool dropAmpMod(const suToneTremolo* item);
  virtual bool usesAmpMod(const suToneTremolo* item) const;
  // Appends the reference to used when the master is enabled and used does
  // not hold it yet. True.
  virtual bool collectAmpMods(qoPtrList<suToneTremolo*>& used) const;
  // The same for the vibrato reference.
  virtual bool dropPitchMod(const suToneVibrato* item);
  virtual bool usesPitchMod(const suToneVibrato* item) const;
  virtual bool collectPitchMods(qoPtrList<suToneVibrato*>& used) const;

  // Midpoint of items index - 1 and index and the envelope there; false
  // unless both exist.
  virtual bool midpoint(double* f, double* level, int index) const;
  // 1.0 when item has no predecessor or the predecessor is at least as
  // loud, else -1.0.
  virtual double slope(const suBandItem* item) const;
  // Every item's frequency = frequency / b x a. False, unchanged, for b = 0.
  virtual bool scaleFrequencies(double a, double b);
  virtual bool multiplyFrequencies(double x);
  virtual bool addToFrequencies(double x);

  // The envelope at frequency x: the first item's level below it, the last
  // item's from it on, the bent segment between neighbours (kept to 0..1);
  // 1.0 without items.
  double levelAt(double x) const;

  // The current generated partials.
  int partialCount() const;
  suPartial* partialAt(int index) const;

  suPartial& master() { return *m_master; }
  const suPartial& master() const { return *m_master; }
  // The fundamental of the last generation.
  double fundamental() const { return m_fundamental; }

  uint8_t generateOn;  // partials are generated only when set
  uint8_t ownFundamental;  // the master's frequency is the fundamental
  double stretchBase;
  double stretchExponent;

private:
  suOwnedList<suPartial>& current() { return m_currentIsA ? m_listA : m_listB; }
  suOwnedList<suPartial>& back() { return m_currentIsA ? m_listB : m_listA; }
  const suOwnedList<suPartial>& current() const { return m_currentIsA ? m_listA : m_listB; }

  suOwnedList<suBandItem> m_items;
  suPartial* m_master;
  double m_fundamental;
  bool m_currentIsA;
  suOwnedList<suPartial> m_listA;
  suOwnedList<suPartial> m_listB;
};
