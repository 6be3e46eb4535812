#pragma once
// An owning list of spectral partials in list order, each numbered (id) by
// the list, with the operations that fan out to every partial for the
// renders and editors, and the expansion of partials (and of a band set's
// generated partials) into their randomly detuned copies. The selection
// lists the editors pass name partials of this list without owning them.
// Slot order of the virtual operations is part of the contract. Interface
// thread, or the render thread of one generator at a time.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suPartial.h"

class suBandSet;
class suPartialRandomiser;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;

class suPartialList {
public:
  suPartialList();
  // Deletes every partial.
  virtual ~suPartialList();
  suPartialList(const suPartialList&) = delete;
  suPartialList& operator=(const suPartialList&) = delete;

  virtual bool setFormatAll(double rate, int32_t bits, int32_t channels, double scale);
  virtual bool updateIncrementAll();
  // reset on the first partial, restart on the others.
  virtual bool resetAll();
  // Every partial but the first, which keeps the reference phase.
  virtual bool randomizePhaseAll();
  // Every partial adds itself to out.
  virtual bool renderAll(double* out, int count);
  virtual bool deleteAll();
  // deleteAll, then a clone of every source partial (false when one fails).
  virtual bool copyFrom(const suPartialList& source);
  // The partial's id becomes maxId + 1, then it is inserted at index; null
  // (the partial deleted) for an index outside 0 .. count.
  virtual suPartial* insertNumbered(int index, suPartial* partial);
  virtual suPartial* append(suPartial* partial);
  // Null outside the list.
  virtual suPartial* at(int index) const;
  virtual suPartial* findById(int32_t id) const;
  virtual int indexOf(const suPartial* partial) const;
  virtual int indexOfId(int32_t id) const;
  virtual int indexOfAmpRef(const suToneTremolo* setting) const;
  virtual int indexOfPitchRef(const suToneVibrato* setting) const;
  // Every partial named in selection is deleted from this list.
  virtual bool deleteMatching(const qoPtrList<suPartial*>& selection);
  // Every partial at exactly hz.
  virtual bool deleteAtFrequency(double hz);
  virtual bool deleteAt(int index);
  virtual bool deleteEntry(suPartial* partial);
  // Some frequency within hz - tolerance .. hz + tolerance.
  virtual bool anyNear(double hz, double tolerance) const;
  // The detuned copies of every source partial, and the partial itself
  // where its randomiser keeps it.
  virtual bool expandPartials(const suPartialList& source);
  // The same over the band set's generated partials, the copies weighted
  // by the set's envelope; nothing while the set does not generate.
  virtual bool expandBandSet(const suBandSet& set);
  // The partials of selection (not of this list).
  virtual bool setLevelOf(const qoPtrList<suPartial*>& selection, double level);
  virtual bool setNoiseWidthOf(const qoPtrList<suPartial*>& selection, double hz);
  // The partial holding randomiser refills its table for one note; false
  // when no partial of this list holds it.
  virtual bool refillCopyTableOf(const suPartialRandomiser* randomiser);
  virtual bool refillNoteTableOf(const suPartialRandomiser* randomiser);
  virtual bool anyEnabled() const;
  // Each partial with the source's partial at the same index.
  virtual bool remapReferencesAll(const suPartialList& source, const suTremoloList* dstTremolos,
                                  const suTremoloList* srcTremolos,
                                  const suVibratoList* dstVibratos,
                                  const suVibratoList* srcVibratos);
  virtual bool setAmpRefOf(const qoPtrList<suPartial*>& selection, suToneTremolo* setting);
  virtual bool dropAmpRef(const suToneTremolo* setting);
  virtual bool hasAmpRef(const suToneTremolo* setting) const;
  // The settings of the enabled partials, each once.
  virtual bool collectAmpRefs(qoPtrList<suToneTremolo*>& out) const;
  virtual bool setPitchRefOf(const qoPtrList<suPartial*>& selection, suToneVibrato* setting);
  virtual bool dropPitchRef(const suToneVibrato* setting);
  virtual bool hasPitchRef(const suToneVibrato* setting) const;
  virtual bool collectPitchRefs(qoPtrList<suToneVibrato*>& out) const;
  virtual bool deleteAmpModulators();
  virtual bool createAmpModulators(double rate, double scale);
  virtual bool deletePitchModulators();
  virtual bool createPitchModulators(double rate, double baseHz, double scale);
  // frequency / from x to; a from that is no positive finite number would
  // make every frequency infinite: false, unchanged.
  virtual bool retune(double to, double from);
  virtual bool scaleFrequencies(double factor);
  virtual bool shiftFrequencies(double hz);
  // By frequency, ties by level (each to 0.001), then ids 1, 2, 3, ...
  virtual bool sortByFrequency();
  // Every id >= id down by one.
  virtual bool renumberFrom(int32_t id);
  // Every id >= id up by one.
  virtual bool renumberAfterInsert(int32_t id);
  // 0 when empty.
  virtual int32_t maxId() const;

  int count() const { return m_items.count(); }
  // The owning list itself, which the randomiser appends its copies to.
  suOwnedList<suPartial>& items() { return m_items; }

private:
  suOwnedList<suPartial> m_items;
};
