#pragma once
// One note of a performance, the unit in which the bar sequences, the
// interpretation and the performers exchange notes. Ticks count 96 per
// quarter note: from the bar's start while the note lies in a bar
// sequence, from the performance's start once the assembly has copied it.
// The key computation comes with the part performer; this is the record.

class qocItem;
class qocPartChannel;

class qocPerfNote {
public:
  // Keys 255 (not computed), both spreads -1 (the channel's), all else 0.
  qocPerfNote();
  qocPerfNote(const qocPerfNote&) = delete;
  qocPerfNote& operator=(const qocPerfNote&) = delete;
  virtual ~qocPerfNote();
  // Every field; the pointers stay shared. True.
  virtual bool copyFrom(const qocPerfNote& other);
  // None (logged) when it cannot be allocated.
  virtual qocPerfNote* clone() const;
  // Without an accidental item on the row (accidental 0) the key
  // signature gives the step its sharp or flat; writtenAccidental keeps
  // what the row had. True.
  virtual bool applyKeySignature();
  // naturalKey and key from row, clefShift, the key signature and the
  // accidental, once (nothing when key is set already); a step outside
  // -39..35 makes the note silent instead. Step 0 is middle C (60). True.
  virtual bool computeKey();

  int part;
  int writtenStart;
  int writtenEnd;
  int start;                 // where it sounds
  int end;
  short barPosition;         // the note item's position in its bar (position units)
  short row;                 // 0 the middle line, growing downwards
  unsigned char silent;
  unsigned char fixedKey;    // key given directly (drums): no pitch computation
  signed char keySignature;
  unsigned char writtenAccidental;
  unsigned char accidental;  // 0 none, 1 natural, 2 flat, 3 sharp, 4 double flat, 5 double sharp
  signed char step;
  signed char clefShift;
  unsigned char naturalKey;  // 255 until computed
  unsigned char key;         // 255 (read as -1) until computed
  signed char doubling;
  unsigned char tied;
  unsigned char barStart;
  short velocity;
  short releaseVelocity;
  unsigned short variation;
  short velocitySpread;      // -1 the channel's
  short timingSpread;        // -1 the channel's
  qocItem* noteItem;         // none of the pointers is owned
  qocItem* trillItem;
  qocPerfNote* auxNote;
  qocItem* tremoloItem;
  int noteValue;             // 4 a quarter, 8 an eighth
  qocItem* arpeggioItem;
  unsigned char xMark;
  unsigned char grace;
  qocPartChannel* channel;
};
