#pragma once
// A MIDI note number that may be unset: the fixed key of a sound setting,
// the note that selects a drum. The number is kept while unset (69 at
// first), so setting the flag again brings it back.

class qocOptNote {
public:
  // Unset, note 69.
  qocOptNote();
  qocOptNote(const qocOptNote&) = delete;
  qocOptNote& operator=(const qocOptNote&) = delete;

  virtual ~qocOptNote();
  // Flag and note of other; true.
  virtual bool assign(const qocOptNote& other);
  // 128 clears (the note is kept); any other value is stored unchecked and
  // set. True.
  virtual bool set(int note);
  // The flag only; true.
  virtual bool clear();

  unsigned char noteSet;  // 1 while a note is set
  int note;
};
