#pragma once
// What one key-aware transposition of a part over a bar range is asked to
// do (qocScore::transposeRange). The three values go to the part's key
// operations as (kind, semitones, fifths): kind picks how the key moves
// (qocPart::keyTransposeValue, setKeyOfItems), the second value is the
// interval in semitones and gives the direction, the third the steps on
// the circle of fifths.

class qocTransposeRange {
public:
  // Every field 0.
  qocTransposeRange();
  qocTransposeRange(int partIndex, int firstBar, int lastBar, int firstValue, int secondValue,
                    int thirdValue, int mode, unsigned char flag, int scaledSize);
  virtual ~qocTransposeRange();

  int partIndex;
  int firstBar;
  int lastBar;
  int firstValue;   // the key kind
  int secondValue;  // semitones
  int thirdValue;   // fifths
  int mode;         // the key range the key wraps into (qocTrans::transposeKey)
  // Set: the items move to the derived key; clear: only the key items
  // take the new key.
  unsigned char flag;
  int scaledSize;  // the music font's horizontal unit, pixels per position unit
};
