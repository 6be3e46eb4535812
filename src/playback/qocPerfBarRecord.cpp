/*
 * Starts a bar record blank and duplicates it field by field. Copy construction is deleted in the
 * class, so clone builds a zeroed record and fills it through copyFrom; a field added to the class
 * therefore needs a line in both the constructor and copyFrom, or clones lose its value.
 */
#include "qocPerfBarRecord.h"

#include <new>

qocPerfBarRecord::qocPerfBarRecord()
    : barIndex(0),
      displayNumber(0),
      anchor(0),
      repeatWord(0),
      barlineWord(0),
      voltaWord(0),
      dcWord(0),
      dsWord(0),
      toWord(0),
      codaWord(0),
      segnoWord(0),
      fine(0),
      passesDone(0),
      jumpTaken(0),
      dsTaken(0),
      toTaken(0),
      passNumber(0) {}

qocPerfBarRecord::~qocPerfBarRecord() {}

// Progress is copied along with the marks: a record with passesDone 1 yields a copy that also
// starts at 1.
bool qocPerfBarRecord::copyFrom(const qocPerfBarRecord& other) {
  barIndex = other.barIndex;
  displayNumber = other.displayNumber;
  anchor = other.anchor;
  repeatWord = other.repeatWord;
  barlineWord = other.barlineWord;
  voltaWord = other.voltaWord;
  dcWord = other.dcWord;
  dsWord = other.dsWord;
  toWord = other.toWord;
  codaWord = other.codaWord;
  segnoWord = other.segnoWord;
  fine = other.fine;
  passesDone = other.passesDone;
  jumpTaken = other.jumpTaken;
  dsTaken = other.dsTaken;
  toTaken = other.toTaken;
  passNumber = other.passNumber;
  return true;
}

qocPerfBarRecord* qocPerfBarRecord::clone() const {
  qocPerfBarRecord* copy = new (std::nothrow) qocPerfBarRecord();
  if (copy) copy->copyFrom(*this);
  return copy;
}
