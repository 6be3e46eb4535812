#pragma once
// A setup block: a named sequence of steps, each naming one parameter of
// one segment, the output form that sends it and a value text. Dependency
// commands use a block to name every parameter their types can switch.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOutForm;
class mdefParam;
class mdefSegment;

class mdefSetupStep {
public:
  mdefSetupStep();
  mdefSetupStep(mdefSegment* segment, mdefParam* param, mdefOutForm* outForm, qoStr value);
  mdefSetupStep(const mdefSetupStep&) = delete;
  mdefSetupStep& operator=(const mdefSetupStep&) = delete;
  virtual ~mdefSetupStep();

  qoStr label;
  mdefSegment* segment;   // not owned; none when not found
  mdefParam* param;       // not owned
  mdefOutForm* outForm;   // not owned
  qoStr value;
};

class mdefSetupBlock {
public:
  mdefSetupBlock();
  mdefSetupBlock(int kind, qoStr name, qoStr text);
  mdefSetupBlock(const mdefSetupBlock&) = delete;
  mdefSetupBlock& operator=(const mdefSetupBlock&) = delete;
  virtual ~mdefSetupBlock();

  // A new step appended; none (logged) when it cannot be made.
  virtual mdefSetupStep* addStep(mdefSegment* segment, mdefParam* param, mdefOutForm* outForm, qoStr value);

  int kind;  // 1 "sys.reset" .. 6 "ch.fx.extend"; 0 unset
  qoStr name;
  qoStr text;
  qoPtrList<mdefSetupStep*> steps;  // owned
};
