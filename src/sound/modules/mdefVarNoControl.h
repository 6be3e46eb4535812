#pragma once
// A variable panel control ("可変(No)") whose type is chosen by its
// whole select value (the type's number).
// The select segment and parameter hold that value; the select block's
// steps name every parameter the types can switch; the segment map
// translates the items' set names.

#include "mdefCellList.h"
#include "mdefControlBase.h"
#include "qoPtrList.h"

class mdefCell;
class mdefParam;
class mdefSegMap;
class mdefSegMapList;
class mdefSegment;
class mdefSegmentList;
class mdefSetupBlock;
class mdefSetupBlockList;
class mdefToneList;
class mdefVarNoParamSet;

class mdefVarNoControl : public mdefControlBase {
public:
  // Runs reset.
  mdefVarNoControl();
  // reset, then the values.
  mdefVarNoControl(int scope, mdefTone* tone, unsigned char extended, qoStr name,
                       mdefVarNoParamSet* paramSet, mdefSegMap* segMap);
  // Deletes the layout's cells.
  ~mdefVarNoControl() override;

  // The base's fields; from another control of this class also the set,
  // the segment map and the select references as pointers and the layout
  // as clones of its cells. False (logged) when a cell cannot be cloned.
  bool assign(const mdefControlBase& other) override;
  // 200, as for every variable control.
  int classConstant() const override;
  // The set's labels, the segment map's text, the select block's second
  // header text; empty when the reference is none.
  qoStr refName1() const override;
  qoStr refName2() const override;
  qoStr refName3() const override;
  // Passed to the bindings of the layout; a select segment that is being
  // removed is dropped with its parameter, a removed select parameter
  // alone; the select block stays. True.
  bool forgetPrimary(const mdefSegment* segment) override;
  bool forgetSecondary(const mdefParam* param) override;
  // The class's own classCode, scope 0, no tone, empty name, no set, map
  // or select references; extended and the layout stay. True.
  virtual bool reset();
  // None (logged) when it cannot be made.
  virtual mdefVarNoControl* clone() const;

  // A block header line "sys.var.no.0201" (scope 1) or
  // "ch.var.no.0201" (scope 2): for a channel control the tone id
  // ("-": every tone) and "extend.fx" marking it extended, then the set
  // name (handed back in setName: the caller finds or makes the set), the
  // name and the segment map's name (none when absent). None for any other
  // keyword (not an error) or when it cannot be made (logged); the caller
  // owns the control.
  static mdefVarNoControl* fromSourceLine(const char* line, const mdefToneList& tones,
                                              const mdefSegMapList& segMaps, qoStr* setName);
  // A "select" line's fields after the word: segment name (among segments,
  // the control's scope), parameter name (in it) and setup block name;
  // each not found leaves its reference none. True.
  virtual bool setSelectFromSourceFields(const char* fields, const mdefSegmentList& segments,
                                         const mdefSetupBlockList& blocks);

  // Not owned, like the four below.
  mdefVarNoParamSet* paramSet;
  mdefSegMap* segMap;  // none: set names as they stand
  mdefSegment* selectSegment;
  mdefParam* selectParam;
  mdefSetupBlock* selectBlock;
  // The control's own cells (the select line and its value controls).
  mdefCellList layout;
};
