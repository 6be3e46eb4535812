#pragma once
// The events a loop pattern derives from its steps: beat clicks, step
// starts and step ends at ticks of the pattern's resolution, with their
// times in the units of the clock that plays them.

#include "qocLoopOwnList.h"

class qocLoopEvent {
public:
  enum { kindClick = 1, kindStepStart = 2, kindStepEnd = 3 };

  explicit qocLoopEvent(int kind);
  qocLoopEvent(const qocLoopEvent&) = delete;
  qocLoopEvent& operator=(const qocLoopEvent&) = delete;
  virtual ~qocLoopEvent();
  // Tick and time 0 (and the subclass's defaults). True.
  virtual bool reset();
  // Tick and time; each subclass adds its own fields. True.
  virtual bool copyFrom(const qocLoopEvent& other);
  // The base makes none.
  virtual qocLoopEvent* clone() const;

  int kind;
  int tick;
  double time;
};

class qocLoopEventClick : public qocLoopEvent {
public:
  qocLoopEventClick();
  bool reset() override;
  bool copyFrom(const qocLoopEvent& other) override;
  qocLoopEvent* clone() const override;

  bool accent;
};

class qocLoopEventNoteOn : public qocLoopEvent {
public:
  qocLoopEventNoteOn();
  bool reset() override;
  bool copyFrom(const qocLoopEvent& other) override;
  qocLoopEvent* clone() const override;

  int note;
  int velocity;
  int value1;
  int value2;
};

class qocLoopEventNoteOff : public qocLoopEvent {
public:
  qocLoopEventNoteOff();
  bool reset() override;
  bool copyFrom(const qocLoopEvent& other) override;
  qocLoopEvent* clone() const override;

  int note;
  int velocity;
};

class qocLoopEventList : public qocLoopOwnList<qocLoopEvent> {
public:
  qocLoopEventList();
  // The elements' clones and the length.
  virtual bool copyFrom(const qocLoopEventList& other);
  // None when it cannot be made.
  virtual qocLoopEventList* clone() const;
  // Every event's time from its tick at the tempo (quarters per minute),
  // ticks per quarter and rate (time units per second); answers the
  // length in time units. A time base that cannot be divided by (no
  // tempo, ticks per quarter or rate) leaves every time 0 and answers 0.
  virtual double computeTimes(double tempo, int ticksPerQuarter, double rate);

  int length;  // in ticks
};
