#pragma once
// What the placements, tie ends and spans ask of the chord column they
// stand at (the chord column layout answers it), kept apart so these small
// records need no chord. (The older print summary calls the chord a note
// group.)

class qocLayoutChordShape {
public:
  virtual ~qocLayoutChordShape() {}
  // Extents of the chord's symbols left and right of its x.
  virtual int leftWidth() const = 0;
  virtual int rightWidth() const = 0;
  // Extents of its note heads left and right of its x.
  virtual int headLeftWidth() const = 0;
  virtual int headRightWidth() const = 0;
  // -1 stem up, +1 stem down.
  virtual int stemDirection() const = 0;
  // How many notes the chord holds.
  virtual int countValue() const = 0;
  // Marks on the first (upper) and the second (lower) side.
  virtual bool marksOnFirstSide() const = 0;
  virtual bool marksOnSecondSide() const = 0;
};
