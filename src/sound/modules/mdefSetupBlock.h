#pragma once
// A setup block: a named sequence of steps, each naming one parameter of
// one segment, the output form that sends it and a value text. Variable
// panel controls use a block to name every parameter their types can
// switch.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOutForm;
class mdefParam;
class mdefSegment;
class mdefSegmentList;

class mdefSetupStep {
public:
  mdefSetupStep();
  // The label is the parameter's (empty without one).
  mdefSetupStep(mdefSegment* segment, mdefParam* param, mdefOutForm* outForm, qoStr value);
  mdefSetupStep(const mdefSetupStep&) = delete;
  mdefSetupStep& operator=(const mdefSetupStep&) = delete;
  virtual ~mdefSetupStep();

  // Label, value and the three references of other; true.
  virtual bool assign(const mdefSetupStep& other);
  // None (logged) when it cannot be made.
  virtual mdefSetupStep* clone() const;

  // One row of a block: segment name, parameter name, value. The segment is
  // found by name in segments (none given: not found), the parameter in
  // that segment, the output form of the parameter's name in that segment;
  // each lookup that fails leaves its reference null. The label is the
  // found parameter's, else the parameter name as written. None for an
  // empty row or a "//" comment (skipped, not an error); the caller owns
  // the step.
  static mdefSetupStep* fromSourceLine(const char* line, const mdefSegmentList* segments);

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
  // Deletes the steps.
  virtual ~mdefSetupBlock();

  // Kind, both texts and clones of the steps of other; false (logged) when
  // a clone cannot be made.
  virtual bool assign(const mdefSetupBlock& other);
  // 1 for system blocks (kinds 1, 2), 2 for channel blocks (kinds 3..6), 0
  // for any other kind.
  virtual int scope() const;
  virtual bool deleteAll();
  // The block owns step from here; none (logged, step deleted) when it
  // cannot be kept.
  virtual mdefSetupStep* append(mdefSetupStep* step);
  virtual mdefSetupStep* insertAt(int index, mdefSetupStep* step);
  // None outside the list.
  virtual mdefSetupStep* get(int index) const;
  // Deletes the step; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefSetupStep* step) const;

  int count() const { return steps.count(); }

  // "sys.reset" 1, "sys.fx" 2, "ch.basic" 3, "ch.extend" 4, "ch.fx" 5,
  // "ch.fx.extend" 6; 0 for any other text.
  static int kindOfKeyword(qoStr keyword);
  // The block a header row opens: the kind keyword, the name, the text.
  // None when the row opens no block; the caller owns the block.
  static mdefSetupBlock* fromSourceLine(const char* line);
  // The step of one row of this block appended, its segment looked up in
  // the list of the block's scope (system or channel segments). None for a
  // skipped row or when the step cannot be kept (logged).
  mdefSetupStep* appendSourceLine(const char* line, const mdefSegmentList& sysSegments,
                                  const mdefSegmentList& chSegments);

  int kind;  // 1 "sys.reset" .. 6 "ch.fx.extend"; 0 unset
  qoStr name;
  qoStr text;
  qoPtrList<mdefSetupStep*> steps;  // owned
};
