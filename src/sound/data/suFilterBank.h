#pragma once
// A set of filter units: the parallel ones summed, then the serial ones in
// turn. The noise generator builds one from its partial groups (one
// parallel band filter per enabled partial) and its two extra filter
// partials (serial), then prepares it. The bank owns its units; the
// parallel and serial lists only name them and are refilled by rebuild.
// Prepare: setupFromBands and addFromSpec, then prepare (or rebuildAndReset).
// Reset: resetAll clears every unit's history.
// Process: process answers one sample; no allocation, no lock, no log.
// Parameters: pitch factor p > 0 moves every unit's frequency by p.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suFilterUnit.h"

class suPartial;
class suPartialGroupList;

class suFilterBank {
public:
  suFilterBank();

  // A new unit of kind 2, 3 or 4 (the caller's); none for another kind.
  virtual suFilterUnit* create(int32_t kind) const;
  // Some unit in the bank.
  virtual bool hasUnits() const;
  virtual ~suFilterBank();
  suFilterBank(const suFilterBank&) = delete;
  suFilterBank& operator=(const suFilterBank&) = delete;

  // Empties both lists, deletes every unit, inactive. True.
  virtual bool clear();
  // clear, a clone of each of the other's units in order, rebuild. False
  // (logged) when a unit cannot be cloned (the others are copied).
  virtual bool copyFrom(const suFilterBank& other);
  // clear; then every enabled partial of every enabled group of bands,
  // expanded as the spectrum render expands them, becomes a parallel unit
  // of its kind set up with (rate, refHz, scale). Without bands the bank
  // stays empty. The caller rebuilds afterwards. True.
  virtual bool setupFromBands(const suPartialGroupList* bands, double rate, double refHz,
                              double scale);
  // Takes the unit and answers it; none (the unit deleted, logged) when
  // the list cannot grow.
  virtual suFilterUnit* append(suFilterUnit* unit);
  // A unit of the specification's kind, set up from it, with the parallel
  // flag, appended and answered. None for no or a disabled specification,
  // an unknown kind, or a specification the unit refuses.
  virtual suFilterUnit* addFromSpec(bool parallel, const suPartial* spec, double rate,
                                    double refHz, double scale);
  // Refills the parallel and serial lists from the units in order; active
  // when there is a unit. True.
  virtual bool rebuild();
  // rebuild, then resetAll.
  virtual bool rebuildAndReset();
  // Every unit's reset. True.
  virtual bool resetAll();
  // The sum of the parallel units' outputs for x (x itself without any),
  // through every serial unit in order.
  virtual double process(double x, double p);
  // Takes the unit; none (the unit deleted, logged) outside 0 .. count.
  virtual suFilterUnit* insertAt(int index, suFilterUnit* unit);
  // None outside the list.
  virtual suFilterUnit* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suFilterUnit* unit) const;
  // Delete the unit, out of the parallel and serial lists too so a bank
  // not yet rebuilt never reaches it; false when there is none there.
  virtual bool deleteAt(int index);
  virtual bool deleteUnit(suFilterUnit* unit);
  // rebuildAndReset; answers whether the output needs settling time (some
  // unit has filter history to build up), which is whether it is active.
  virtual bool prepare();

  int count() const { return m_units.count(); }

private:
  suOwnedList<suFilterUnit> m_units;  // every unit, in the order added

public:
  qoPtrList<suFilterUnit*> parallelUnits;  // not owned
  qoPtrList<suFilterUnit*> serialUnits;    // not owned
  bool active;                             // some unit, as of the last rebuild or clear

private:
  // Removes unit from the parallel and serial lists.
  void forget(const suFilterUnit* unit);
};
