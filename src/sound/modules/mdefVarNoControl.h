#pragma once
// A variable panel control whose type is chosen by its whole select
// value (the type's number).
// The select segment and parameter hold that value; the select block's
// steps name every parameter the types can switch; the segment map
// translates the items' set names.

#include "mdefControlBase.h"

class mdefParam;
class mdefSegMap;
class mdefSegment;
class mdefSetupBlock;
class mdefVarNoParamSet;

class mdefVarNoControl : public mdefControlBase {
public:
  mdefVarNoControl();
  ~mdefVarNoControl() override;

  // Not owned, like the four below.
  mdefVarNoParamSet* paramSet;
  mdefSegMap* segMap;  // none: set names as they stand
  mdefSegment* selectSegment;
  mdefParam* selectParam;
  mdefSetupBlock* selectBlock;
};
