/*
 * Keeps a numbered, owned list of partials and passes each request on to them one by one, so the
 * renders and editors need no loops of their own. The expansion functions read a source list or
 * band set and append clones here, with frequencies and levels taken from the random tables in
 * suPartialRandomiser; the sources stay unchanged. The amp and pitch reference functions come in
 * matching pairs that differ in the accessor they use. Ids are separate from list positions:
 * insertNumbered, the sort and the two renumber functions write them, while append leaves them as
 * they are. Deleting a partial frees it, so pointers held elsewhere, such as in a selection, are
 * then dead.
 */
#include "suPartialList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qoTrace.h"
#include "suBandSet.h"
#include "suModRefs.h"
#include "suPartialRandomiser.h"

namespace {

// Frequencies, then levels, compared to 0.001 (trunc of the difference x
// 1000); a frequency that is not a number sorts last.
bool suPartialListBefore(const suPartial* a, const suPartial* b) {
  // A frequency that is not a number would compare as equal to every other one and break the
  // ordering the sort relies on, so it is settled first: two such partials tie, and a single one
  // goes behind.
  const bool nanA = std::isnan(a->frequency());
  const bool nanB = std::isnan(b->frequency());
  if (nanA || nanB) return !nanA && nanB;
  // Truncation makes differences under 0.001 a tie: 440.0004 against 440.0 gives 0.4, which
  // becomes 0, and the lower level goes first. With 440.0025 the result is 2, so frequency
  // decides.
  const double df = std::trunc((a->frequency() - b->frequency()) * 1000.0);
  if (df != 0.0) return df < 0.0;
  return std::trunc((a->level() - b->level()) * 1000.0) < 0.0;
}

// Appends the clone unless its frequency is out of range (then deleted).
bool suPartialListKeepInRange(suOwnedList<suPartial>& items, suPartial* clone) {
  // The function takes over the clone. Dropping one that is out of range is a normal outcome and
  // reports success; false is left for a failed append.
  if (clone->isOutOfRange()) {
    delete clone;
    return true;
  }
  return items.append(clone) != nullptr;
}

}  // namespace

suPartialList::suPartialList() : m_items("suPartialList") {}

suPartialList::~suPartialList() {}

bool suPartialList::setFormatAll(double rate, int32_t bits, int32_t channels, double scale) {
  for (int i = 0; i < count(); ++i) m_items.at(i)->setFormat(rate, bits, channels, scale);
  return true;
}

bool suPartialList::updateIncrementAll() {
  for (int i = 0; i < count(); ++i) m_items.at(i)->updateIncrement();
  return true;
}

bool suPartialList::resetAll() {
  for (int i = 0; i < count(); ++i) {
    if (i == 0) {
      m_items.at(i)->reset();
    } else {
      m_items.at(i)->restart();
    }
  }
  return true;
}

bool suPartialList::randomizePhaseAll() {
  for (int i = 1; i < count(); ++i) m_items.at(i)->randomizePhase();
  return true;
}

bool suPartialList::renderAll(double* out, int n) {
  bool ok = true;
  for (int i = 0; i < count(); ++i) {
    // A failing partial only marks the result; the ones after it are still mixed into out.
    if (!m_items.at(i)->render(out, n)) ok = false;
  }
  return ok;
}

bool suPartialList::deleteAll() { return m_items.deleteAll(); }

bool suPartialList::copyFrom(const suPartialList& source) {
  return m_items.copyFrom(source.m_items);
}

suPartial* suPartialList::insertNumbered(int index, suPartial* partial) {
  if (!partial) return nullptr;
  // The id is taken before the insertion, so the partial's old id does not count. Ids 1, 2 and 5
  // give 6: gaps are not filled, and index affects the position but not the id.
  partial->id = maxId() + 1;
  return m_items.insertAt(index, partial);
}

suPartial* suPartialList::append(suPartial* partial) { return m_items.append(partial); }

suPartial* suPartialList::at(int index) const { return m_items.at(index); }

// An unknown id gives index -1, which at answers with null. With duplicate ids the first in list
// order is found.
suPartial* suPartialList::findById(int32_t id) const { return m_items.at(indexOfId(id)); }

int suPartialList::indexOf(const suPartial* partial) const { return m_items.indexOf(partial); }

int suPartialList::indexOfId(int32_t id) const {
  for (int i = 0; i < count(); ++i) {
    if (m_items.at(i)->id == id) return i;
  }
  return -1;
}

// Compares addresses, so a null setting finds the first partial whose reference is null, and
// hasAmpRef then answers true for null as well.
int suPartialList::indexOfAmpRef(const suToneTremolo* setting) const {
  for (int i = 0; i < count(); ++i) {
    if (m_items.at(i)->ampModRef() == setting) return i;
  }
  return -1;
}

int suPartialList::indexOfPitchRef(const suToneVibrato* setting) const {
  for (int i = 0; i < count(); ++i) {
    if (m_items.at(i)->pitchModRef() == setting) return i;
  }
  return -1;
}

bool suPartialList::deleteMatching(const qoPtrList<suPartial*>& selection) {
  // Afterwards selection still holds the addresses of the deleted partials, so the caller must not
  // use its entries again.
  for (int i = 0; i < selection.count(); ++i) m_items.deleteItem(selection.get(i));
  return true;
}

bool suPartialList::deleteAtFrequency(double hz) {
  // Runs from the end because a deletion moves later partials down one place. Going forwards, the
  // second of two neighbours at the same frequency would be skipped.
  for (int i = count() - 1; i >= 0; --i) {
    if (m_items.at(i)->frequency() == hz) m_items.deleteAt(i);
  }
  return true;
}

bool suPartialList::deleteAt(int index) { return m_items.deleteAt(index); }

bool suPartialList::deleteEntry(suPartial* partial) { return m_items.deleteItem(partial); }

bool suPartialList::anyNear(double hz, double tolerance) const {
  for (int i = 0; i < count(); ++i) {
    const double f = m_items.at(i)->frequency();
    // Both ends are included: 440 with a tolerance of 5 accepts 435 and 445. A frequency that is
    // not a number never matches.
    if (hz - tolerance <= f && f <= hz + tolerance) return true;
  }
  return false;
}

bool suPartialList::expandPartials(const suPartialList& source) {
  bool ok = true;
  // The source must be a different list, as its count is read again on each pass and would grow
  // with every append.
  for (int i = 0; i < source.count(); ++i) {
    const suPartial* p = source.at(i);
    const suPartialRandomiser& r = p->randomiser;
    // Each partial here has its own randomiser, so note 0 is used throughout. The copies go in
    // ahead of the partial itself, and enabled and flag are independent: either, both or neither
    // may add something.
    if (r.enabled) r.addCopies(m_items, 0, *p);
    if (!r.flag) continue;
    suPartial* clone = p->clone();
    if (!clone) {
      traceLog("E:%s:%d\n", "suPartialList", __LINE__);
      ok = false;
      continue;
    }
    // With perNote off the partial goes in just as it was cloned.
    if (r.perNote) {
      clone->setFrequency(r.noteFrequency(0, clone->frequency()));
      clone->setLevel(r.noteLevel(0, clone->level()));
    }
    if (!suPartialListKeepInRange(m_items, clone)) ok = false;
  }
  return ok;
}

bool suPartialList::expandBandSet(const suBandSet& set) {
  if (!set.generateOn) return true;
  // One randomiser serves all the generated partials, so n is passed as the note to give each of
  // them its own table entries. Note 0 for all would shift them all by the same amounts.
  const suPartialRandomiser& r = set.master().randomiser;
  bool ok = true;
  for (int n = 0; n < set.partialCount(); ++n) {
    const suPartial* p = set.partialAt(n);
    if (r.enabled) {
      for (int k = 0; k < r.copies; ++k) {
        suPartial* clone = p->clone();
        if (!clone) {
          traceLog("E:%s:%d\n", "suPartialList", __LINE__);
          ok = false;
          continue;
        }
        clone->setFrequency(r.copyFrequency(n, k, p->frequency()));
        // The frequency has to be set first, because the envelope is read at the detuned position
        // and not at that of the partial it was cloned from.
        clone->setLevel(r.copyLevel(n, k, set.levelAt(clone->frequency())));
        if (!suPartialListKeepInRange(m_items, clone)) ok = false;
      }
    }
    if (!r.flag) continue;
    suPartial* clone = p->clone();
    if (!clone) {
      traceLog("E:%s:%d\n", "suPartialList", __LINE__);
      ok = false;
      continue;
    }
    // Unlike the copies, the kept partial starts from its own level and does not read the envelope
    // again.
    if (r.perNote) {
      clone->setFrequency(r.noteFrequency(n, clone->frequency()));
      clone->setLevel(r.noteLevel(n, clone->level()));
    }
    if (!suPartialListKeepInRange(m_items, clone)) ok = false;
  }
  return ok;
}

bool suPartialList::setLevelOf(const qoPtrList<suPartial*>& selection, double level) {
  // Entries are used directly, with no null check or membership test, so selection must hold live
  // partials.
  for (int i = 0; i < selection.count(); ++i) selection.get(i)->setLevel(level);
  return true;
}

bool suPartialList::setNoiseWidthOf(const qoPtrList<suPartial*>& selection, double hz) {
  for (int i = 0; i < selection.count(); ++i) selection.get(i)->setNoiseWidth(hz);
  return true;
}

bool suPartialList::refillCopyTableOf(const suPartialRandomiser* randomiser) {
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    // The randomiser is recognised by its address, not by equal settings. One note is enough
    // because expandPartials reads note 0. A false result can also mean that the fill itself
    // failed.
    if (&p->randomiser == randomiser) return p->randomiser.fillCopyTable(1);
  }
  return false;
}

bool suPartialList::refillNoteTableOf(const suPartialRandomiser* randomiser) {
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    if (&p->randomiser == randomiser) return p->randomiser.fillNoteTable(1);
  }
  return false;
}

bool suPartialList::anyEnabled() const {
  for (int i = 0; i < count(); ++i) {
    if (m_items.at(i)->enabled) return true;
  }
  return false;
}

bool suPartialList::remapReferencesAll(const suPartialList& source,
                                       const suTremoloList* dstTremolos,
                                       const suTremoloList* srcTremolos,
                                       const suVibratoList* dstVibratos,
                                       const suVibratoList* srcVibratos) {
  // Partials are paired by position and the loop ends with the shorter list, so surplus partials
  // keep the references they have.
  for (int i = 0; i < count() && i < source.count(); ++i) {
    m_items.at(i)->remapReferences(*source.at(i), dstTremolos, srcTremolos, dstVibratos,
                                   srcVibratos);
  }
  return true;
}

bool suPartialList::setAmpRefOf(const qoPtrList<suPartial*>& selection, suToneTremolo* setting) {
  for (int i = 0; i < selection.count(); ++i) selection.get(i)->setAmpModRef(setting);
  return true;
}

bool suPartialList::dropAmpRef(const suToneTremolo* setting) {
  // The accessor pair passed here selects the amp side; dropPitchRef makes the same call with the
  // pitch accessors.
  return suDropModRef(m_items, setting, &suPartial::ampModRef, &suPartial::setAmpModRef);
}

bool suPartialList::hasAmpRef(const suToneTremolo* setting) const {
  return indexOfAmpRef(setting) >= 0;
}

bool suPartialList::collectAmpRefs(qoPtrList<suToneTremolo*>& out) const {
  return suCollectModRefs(m_items, &suPartial::ampModRef, out);
}

bool suPartialList::setPitchRefOf(const qoPtrList<suPartial*>& selection, suToneVibrato* setting) {
  for (int i = 0; i < selection.count(); ++i) selection.get(i)->setPitchModRef(setting);
  return true;
}

bool suPartialList::dropPitchRef(const suToneVibrato* setting) {
  return suDropModRef(m_items, setting, &suPartial::pitchModRef, &suPartial::setPitchModRef);
}

bool suPartialList::hasPitchRef(const suToneVibrato* setting) const {
  return indexOfPitchRef(setting) >= 0;
}

bool suPartialList::collectPitchRefs(qoPtrList<suToneVibrato*>& out) const {
  return suCollectModRefs(m_items, &suPartial::pitchModRef, out);
}

bool suPartialList::deleteAmpModulators() {
  for (int i = 0; i < count(); ++i) m_items.at(i)->deleteAmpModulator();
  return true;
}

bool suPartialList::createAmpModulators(double rate, double scale) {
  for (int i = 0; i < count(); ++i) m_items.at(i)->createAmpModulator(rate, scale);
  return true;
}

bool suPartialList::deletePitchModulators() {
  for (int i = 0; i < count(); ++i) m_items.at(i)->deletePitchModulator();
  return true;
}

bool suPartialList::createPitchModulators(double rate, double baseHz, double scale) {
  for (int i = 0; i < count(); ++i) m_items.at(i)->createPitchModulator(rate, baseHz, scale);
  return true;
}

bool suPartialList::retune(double to, double from) {
  // Written as a negated comparison so that a value that is not a number is refused too, before
  // any partial is changed.
  if (!(from > 0.0) || !std::isfinite(from)) {
    traceLog("E:%s:%d\n", "suPartialList", __LINE__);
    return false;
  }
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    // For example, retune(660, 440) moves 220 Hz to 330 Hz, keeping the ratios between partials.
    p->setFrequency(p->frequency() / from * to);
  }
  return true;
}

bool suPartialList::scaleFrequencies(double factor) {
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    p->setFrequency(p->frequency() * factor);
  }
  return true;
}

bool suPartialList::shiftFrequencies(double hz) {
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    // Adding the same amount changes the ratios: 100 and 200 Hz shifted by 50 become 150 and 250.
    p->setFrequency(p->frequency() + hz);
  }
  return true;
}

bool suPartialList::sortByFrequency() {
  // The target order is worked out on a separate array of pointers, since the owning list is
  // rearranged in the loop below. The stable sort leaves ties in their former list order.
  std::vector<suPartial*> order;
  for (int i = 0; i < count(); ++i) order.push_back(m_items.at(i));
  std::stable_sort(order.begin(), order.end(), suPartialListBefore);
  for (int i = 0; i < count(); ++i) {
    m_items.swapAt(i, order[static_cast<size_t>(i)]);
    // Ids now follow the positions, so an id remembered from before the sort may name another
    // partial.
    order[static_cast<size_t>(i)]->id = i + 1;
  }
  return true;
}

bool suPartialList::renumberFrom(int32_t id) {
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    // Closes the gap left by a removed id: ids 1, 2, 4, 5 with id 3 become 1, 2, 3, 4. If a
    // partial still has the id passed in, it moves down too and may collide with the one below.
    if (p->id >= id) --p->id;
  }
  return true;
}

bool suPartialList::renumberAfterInsert(int32_t id) {
  for (int i = 0; i < count(); ++i) {
    suPartial* p = m_items.at(i);
    // A partial that already has this id moves as well, which leaves the number free: ids 1, 2, 3
    // with id 2 become 1, 3, 4.
    if (p->id >= id) ++p->id;
  }
  return true;
}

int32_t suPartialList::maxId() const {
  // Zero for an empty list makes insertNumbered start at 1.
  if (count() == 0) return 0;
  int32_t largest = m_items.at(0)->id;
  for (int i = 1; i < count(); ++i) largest = std::max(largest, m_items.at(i)->id);
  return largest;
}
