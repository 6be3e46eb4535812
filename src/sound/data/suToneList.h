#pragma once
// The PCM tones of a main key node, in order, each owned by the list, with
// the broadcasts the node and the tone editor send to every tone. Removing
// deletes a tone, except replaceAt, which hands the replaced tone back.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suOwnedList.h"
#include "suTone.h"

class suPcmTone;

class suToneList {
public:
  suToneList();
  virtual ~suToneList();
  suToneList(const suToneList&) = delete;
  suToneList& operator=(const suToneList&) = delete;

  // Deletes every tone. True.
  virtual bool clear();
  // Null for a null tone. The tone standing at index is answered (now the
  // caller's) with tone in its place; with none there, tone is deleted and
  // null answered. A tone the list already holds is refused (null, nothing
  // deleted): handing it back would free a listed tone.
  virtual suPcmTone* replaceAt(int index, suPcmTone* tone);
  // clear, then a clone of every tone of other, each finding its group at
  // the same position of dstGroups as its own in srcGroups. False (logged)
  // when a tone cannot be cloned (the others are copied).
  virtual bool copyFrom(const suToneList& other, const suToneGroupRefs* dstGroups,
                        const suToneGroupRefs* srcGroups);
  // Every tone's refresh. True.
  virtual bool refreshAll();
  virtual suPcmTone* append(suPcmTone* tone);
  // Takes the tone; null (tone deleted, logged) outside 0 .. count.
  virtual suPcmTone* insertAt(int index, suPcmTone* tone);
  // Null outside 0 .. count - 1.
  virtual suPcmTone* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suPcmTone* tone) const;
  // The first tone named name; -1 when none.
  virtual int indexByName(const qoStr& name) const;
  // Deletes the tone; false when the list does not hold it.
  virtual bool remove(suPcmTone* tone);
  // Deletes the tone at index; false when none stands there.
  virtual bool deleteAt(int index);
  // Ascending by name, bytes compared unsigned; equal names keep their
  // order. False (list unchanged) without memory.
  virtual bool sortByName();
  // Every tone's finish. True.
  virtual bool finishAll();
  // Every tone's setPitch. True.
  virtual bool setPitchAll(double hz);
  // Every tone's scalePitch. True.
  virtual bool scalePitchAll(double factor);
  // Every tone's groupChanged. True.
  virtual bool groupChangedAll(const suToneGroup* group);
  // Every tone's dropGroup. True.
  virtual bool dropGroupAll(const suToneGroup* group);
  // The tones whose toneGroup is group (null counts the ungrouped ones).
  virtual int countInGroup(const suToneGroup* group) const;
  // Every tone's waveChanged. Answers false, whatever the tones answer.
  virtual bool waveChangedAll(const suWaveItem* wave);
  // Every tone's dropWave. True.
  virtual bool dropWaveAll(const suWaveItem* wave);
  // For every tone i: record[2] = i, a copy of the record appended when the
  // tone's collect flag is set, then the tone's own clipped generators.
  // record[2] is -1 afterwards. False when a copy could not be kept.
  virtual bool collect(qoPtrList<void*>& list, int32_t record[4]);

  int count() const { return m_tones.count(); }

private:
  suOwnedList<suPcmTone> m_tones;
};
