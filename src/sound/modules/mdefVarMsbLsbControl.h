#pragma once
// A variable panel control whose type is chosen by its select value split
// into MSB (value / 128) and LSB (value mod 128).
// The select segment and parameter hold that value; the select block's
// steps name every parameter the types can switch; the segment map
// translates the items' set names.

#include "mdefCellList.h"
#include "mdefControlBase.h"
#include "qoPtrList.h"

class mdefCell;
class mdefParam;
class mdefSegMap;
class mdefSegment;
class mdefSetupBlock;
class mdefVarMsbLsbParamSet;

class mdefVarMsbLsbControl : public mdefControlBase {
public:
  mdefVarMsbLsbControl();
  // Deletes the layout's cells.
  ~mdefVarMsbLsbControl() override;

  // Passed to the bindings of the layout; the select references are left
  // as they stand. True.
  bool forgetPrimary(const mdefSegment* segment) override;
  bool forgetSecondary(const mdefParam* param) override;

  // Not owned, like the four below.
  mdefVarMsbLsbParamSet* paramSet;
  mdefSegMap* segMap;  // none: set names as they stand
  mdefSegment* selectSegment;
  mdefParam* selectParam;
  mdefSetupBlock* selectBlock;
  // The control's own cells (the select line and its value controls).
  mdefCellList layout;
};
