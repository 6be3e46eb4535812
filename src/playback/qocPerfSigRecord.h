#pragma once
// The time records of a performance: bar marks, signature and tempo
// records, and the tempo marks the conductor pass reads. Ticks count 96
// per quarter note. While a signature or tempo record lies in a bar
// sequence its tick counts from the bar's start; the assembly clones it
// into the conductor performer with the bar's start added.

class qocItemTempo;

// One bar of the play order: where it starts and the number it shows.
class qocPerfBarMark {
public:
  qocPerfBarMark();
  qocPerfBarMark(const qocPerfBarMark&) = delete;
  qocPerfBarMark& operator=(const qocPerfBarMark&) = delete;
  virtual ~qocPerfBarMark();

  int tick;        // first tick of the bar in the performance
  int dispUnitNo;  // 0 for a bar that is not counted
};

// A time signature in force from a tick.
class qocPerfSigRecord {
public:
  // 4/4 at tick 0, not compound.
  qocPerfSigRecord();
  qocPerfSigRecord(const qocPerfSigRecord&) = delete;
  qocPerfSigRecord& operator=(const qocPerfSigRecord&) = delete;
  virtual ~qocPerfSigRecord();
  // The four fields. True.
  virtual bool copyFrom(const qocPerfSigRecord& other);
  // A new record made with copyFrom; none (logged) when it cannot be
  // allocated.
  virtual qocPerfSigRecord* clone() const;

  int tick;
  int numerator;
  int denominator;
  unsigned char hukugou;  // 1 for a compound signature
};

// A tempo in force from a tick.
class qocPerfTempoRecord {
public:
  // 120 quarter notes per minute at tick 0.
  qocPerfTempoRecord();
  qocPerfTempoRecord(const qocPerfTempoRecord&) = delete;
  qocPerfTempoRecord& operator=(const qocPerfTempoRecord&) = delete;
  virtual ~qocPerfTempoRecord();
  // Both fields. True.
  virtual bool copyFrom(const qocPerfTempoRecord& other);
  // None (logged) when it cannot be allocated.
  virtual qocPerfTempoRecord* clone() const;

  int tick;
  double bpm;  // quarter notes per minute
};

// One tempo item of a conductor bar and the tick at which some part first
// played a position it covers (see qocPerfConductorItems::reachPosition).
class qocPerfTempoMark {
public:
  qocPerfTempoMark();
  qocPerfTempoMark(const qocPerfTempoMark&) = delete;
  qocPerfTempoMark& operator=(const qocPerfTempoMark&) = delete;
  virtual ~qocPerfTempoMark();
  // The four fields (the item stays shared). True.
  virtual bool copyFrom(const qocPerfTempoMark& other);
  // None (logged) when it cannot be allocated.
  virtual qocPerfTempoMark* clone() const;

  // The item's position in its bar: position units, as the score writes
  // it (-1 for a mark carried over from the previous bar).
  int position;
  int tick;                 // from the bar's start; valid once tickKnown
  unsigned char tickKnown;  // 0: no part reached the mark; the conductor pass skips it
  qocItemTempo* item;       // not owned
};
