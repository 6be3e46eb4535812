#pragma once
// One step of a loop track: whether it sounds and its parameters
// (velocity, pitch, tuning) addressed by parameter id 1-3.

#include "qoStr.h"
#include "qocLoopOwnList.h"

class qocLoopStep {
public:
  enum { paramVelocity = 1, paramPitch = 2, paramTuning = 3 };

  qocLoopStep();
  qocLoopStep(const qocLoopStep&) = delete;
  qocLoopStep& operator=(const qocLoopStep&) = delete;
  virtual ~qocLoopStep();
  // On, velocity 100, pitch 0, tuning 0, the two kept values 2 and 1. True.
  virtual bool reset();
  // Every field. True.
  virtual bool copyFrom(const qocLoopStep& other);
  // None when it cannot be made.
  virtual qocLoopStep* clone() const;
  // Any id but 1-3: the empty name, range 0 ... 0 and value 0.
  virtual qoStr parameterName(int id) const;
  virtual int parameterMin(int id) const;
  virtual int parameterMax(int id) const;
  virtual int parameter(int id) const;
  // Stores the value limited to the id's range (ids 1-3); true for any id.
  virtual bool setParameter(int id, int value);

  // Kept and copied for the panel's step grid; not read here.
  int value1;
  int value2;
  bool on;
  int velocity;
  int pitch;
  int tuning;
};

class qocLoopStepList : public qocLoopOwnList<qocLoopStep> {
public:
  // Deletes every step and appends n default steps; false (logged) when
  // one cannot be made.
  virtual bool resize(int n);
  virtual bool copyFrom(const qocLoopStepList& other);
  virtual qocLoopStepList* clone() const;
};
