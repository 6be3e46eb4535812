#pragma once
// The partial groups of a generator, in insertion order, each owned by the
// list. Most operations fan out to every group's explicit partials and its
// band set. Slot order of the virtual operations is part of the contract.
// Interface thread, or the render thread of one generator at a time.

#include "qoPtrList.h"
#include "qoStr.h"
#include "suOwnedList.h"

class qoChoiceList;
class suPartialGroup;
class suPartialRandomiser;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;

class suPartialGroupList {
public:
  suPartialGroupList();
  // Deletes every group.
  virtual ~suPartialGroupList();
  suPartialGroupList(const suPartialGroupList&) = delete;
  suPartialGroupList& operator=(const suPartialGroupList&) = delete;

  // Deletes every group. True.
  virtual bool clear();
  // clear, then a clone of every group of the other, in order. False
  // (logged) when one cannot be cloned (the others are copied).
  virtual bool copyFrom(const suPartialGroupList& other);
  // Takes the group; null (group deleted, logged) outside 0 .. count.
  virtual suPartialGroup* insertAt(int index, suPartialGroup* group);
  virtual suPartialGroup* append(suPartialGroup* group);
  // A new group named by uniqueName, appended; null (logged) on failure.
  virtual suPartialGroup* newGroup();
  // Null outside 0 .. count - 1.
  virtual suPartialGroup* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suPartialGroup* group) const;
  // Remove and delete; false when there is none there.
  virtual bool removeAt(int index);
  virtual bool remove(suPartialGroup* group);
  // By name, as unsigned bytes; equal names keep their order. True.
  virtual bool sortByName();
  // The first free number of the unbroken run from 01, "%02d", no prefix.
  virtual qoStr uniqueName() const;
  // "0" / "OFF", then key i + 1 and the name of every group. True.
  virtual bool fillChoices(qoChoiceList& sink) const;
  // The partial or band set holding randomiser refills its copy (note)
  // table; false when no group holds it.
  virtual bool refillCopyTables(const suPartialRandomiser* randomiser);
  virtual bool refillNoteTables(const suPartialRandomiser* randomiser);
  // An enabled group with an enabled partial among its explicit partials or
  // its band set's current generated partials.
  virtual bool anyEnabledPartial() const;
  // Group i's partials and band set take the references of the source's
  // group i, carried over by position through the tone's lists. True.
  virtual bool remapAll(const suPartialGroupList& source, const suTremoloList* dstTremolos,
                        const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                        const suVibratoList* srcVibratos);
  // Some group's partial or band set refers to the setting.
  virtual bool usesAmpMod(const suToneTremolo* setting) const;
  // Every reference to the setting becomes null. True.
  virtual bool dropAmpMod(const suToneTremolo* setting);
  // The settings that the enabled groups use, each once, appended to used.
  // False when used cannot grow.
  virtual bool collectAmpMods(qoPtrList<suToneTremolo*>& used) const;
  virtual bool usesPitchMod(const suToneVibrato* setting) const;
  virtual bool dropPitchMod(const suToneVibrato* setting);
  virtual bool collectPitchMods(qoPtrList<suToneVibrato*>& used) const;
  // Every band set sorts its items. True.
  virtual bool sortBands();
  // Every enabled group's band set generates for the frequency. True.
  virtual bool generateBands(double frequency);
  // Every band set with items evaluates again; true when one answers true.
  virtual bool evaluateBands();
  // Every frequency (partials and band items) becomes frequency / b x a.
  // False, unchanged, when b is not a positive finite number.
  virtual bool scaleFrequencies(double a, double b);
  // Every frequency (partials and band items) x factor. False, unchanged,
  // when factor is not a finite number: every frequency would be lost.
  virtual bool scalePitch(double factor);
  // Every frequency (partials and band items) + hz. False, unchanged, when
  // hz is not a finite number.
  virtual bool shiftFrequencies(double hz);

  int count() const { return m_items.count(); }

private:
  suOwnedList<suPartialGroup> m_items;
};
