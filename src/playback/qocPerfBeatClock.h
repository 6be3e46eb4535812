#pragma once
// Counts the beats of the bars while the timeline is finished: a signature
// event sets the beat, a bar event restarts the count, and each advance
// moves to the next beat. A compound signature whose numerator 3 divides
// beats in dotted notes (6/8: two beats of 144 ticks at 96 per quarter).

class qocPerfEvent;
class qocPerfEventBeat;
class qocPerfEventSig;

class qocPerfBeatClock {
public:
  // resetClock.
  qocPerfBeatClock();
  qocPerfBeatClock(const qocPerfBeatClock&) = delete;
  qocPerfBeatClock& operator=(const qocPerfBeatClock&) = delete;
  virtual ~qocPerfBeatClock();

  // 4/4, not started, everything else 0. True.
  virtual bool resetClock();
  // Every field. True.
  virtual bool copyFrom(const qocPerfBeatClock& other);
  // A bar starts at the event's tick: beat 0 again. True.
  virtual bool onUnit(const qocPerfEvent& bar);
  // The signature from the event's tick on; ticksPerQuarter is 96.0 in a
  // performance. True.
  virtual bool onSig(const qocPerfEventSig& sig, double ticksPerQuarter);
  // The next beat, index 0 again after the bar's last. True.
  virtual bool advance();
  // A beat event for the current beat, the caller's; none (logged) when
  // it cannot be allocated.
  virtual qocPerfEventBeat* makeBeat() const;

  int numerator;
  int denominator;
  int beats;          // per bar
  int beatIndex;      // within the bar
  double beatLength;  // ticks
  double current;     // tick of the current beat
  double next;        // tick of the following beat
  unsigned char active;
};
