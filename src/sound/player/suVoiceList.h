#pragma once
// One of a player's three lists of voices: a fixed array of 128 places in
// the order the voices joined. The list does not delete the voices it
// holds (the player does); a voice that finds the list full is deleted at
// once, so none is lost and none sounds unseen. The player makes room
// before it appends to a full list (it takes a voice out to fade), so a
// new note is never the one deleted.

#include "suVoice.h"

class suVoiceList {
public:
  static const int capacity = 128;

  suVoiceList();
  suVoiceList(const suVoiceList&) = delete;
  suVoiceList& operator=(const suVoiceList&) = delete;
  virtual ~suVoiceList();

  // The voice, now at the end; a full list deletes it and answers null.
  virtual suVoice* append(suVoice* voice);
  // Forgets every voice without deleting it. True.
  virtual bool clear();
  virtual int count() const;
  // Null outside 0 .. count - 1.
  virtual suVoice* at(int index) const;
  // The voice at index, no longer held; the later ones move up one, so the
  // order stays. Null outside 0 .. count - 1.
  virtual suVoice* removeAt(int index);
  // removeAt of the first voice with that key; null when none.
  virtual suVoice* takeKey(int32_t key);
  virtual suVoice* findKey(int32_t key) const;
  virtual suVoice* findSlot(int32_t slotNumber) const;

private:
  suVoice* m_voices[capacity];
  int m_count;
};
