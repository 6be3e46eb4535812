#pragma once
// The symbols of one printed part that are placed outside the note heads
// (tempo marks, voltas, dynamics, texts, lines and the like), filed by
// family for the whole score. The print service keeps one per printed
// part, at the part's index in its part list. Its buckets are filled by
// the engine's filing; here it is only made and deleted.

class qocLayoutItemBank {
public:
  qocLayoutItemBank();
  qocLayoutItemBank(const qocLayoutItemBank&) = delete;
  qocLayoutItemBank& operator=(const qocLayoutItemBank&) = delete;
  virtual ~qocLayoutItemBank();
};
