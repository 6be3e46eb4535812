#pragma once
// The tracks of the synthesised-tone document, each owned by the list.

#include "qoStr.h"
#include "suOwnedList.h"

class qoChoiceList;
class suToneTrack;

class suToneTrackList {
public:
  suToneTrackList();
  virtual ~suToneTrackList();
  suToneTrackList(const suToneTrackList&) = delete;
  suToneTrackList& operator=(const suToneTrackList&) = delete;

  // Deletes every track. True.
  virtual bool clear();
  // clear, then a clone of every track of the other in order. False
  // (logged) when one cannot be cloned (the others are copied).
  virtual bool copyFrom(const suToneTrackList& other);
  // Takes the track; null (track deleted, logged) outside 0 .. count.
  virtual suToneTrack* insertAt(int index, suToneTrack* track);
  virtual suToneTrack* append(suToneTrack* track);
  // Null outside 0 .. count - 1.
  virtual suToneTrack* at(int index) const;
  // The first track of kind 1 / of kind 2; null when none.
  virtual suToneTrack* firstSound() const;
  virtual suToneTrack* firstTrack() const;
  // -1 when absent.
  virtual int indexOf(const suToneTrack* track) const;
  // Remove and delete; false when there is none there.
  virtual bool removeAt(int index);
  virtual bool remove(suToneTrack* track);
  // "Tr" and the first free number of the unbroken run from 01, "%02d".
  virtual qoStr uniqueName() const;
  // Clears the sink; with soundsFirst the kind-1 tracks first, then the
  // others, each as its name under its position in the list ("%d").
  virtual bool fillChoices(qoChoiceList& sink, bool soundsFirst) const;
  // By kind, then by name (byte-wise); equal ones keep their order. True.
  virtual bool sort();
  // A new track appended: kind 2 named by uniqueName / kind 1 "ｻｳﾝﾄﾞ", its
  // analysis at the transform order the host proposes. Null when the
  // append fails.
  virtual suToneTrack* addTrack();
  virtual suToneTrack* addSound();

  int count() const { return m_items.count(); }

private:
  suOwnedList<suToneTrack> m_items;
};
