#pragma once
// A variable panel control whose type is chosen by its select value split
// into MSB (value / 128) and LSB (value mod 128).
// The select segment and parameter hold that value; the select block's
// steps name every parameter the types can switch; the segment map
// translates the items' set names.

#include "mdefControlBase.h"

class mdefParam;
class mdefSegMap;
class mdefSegment;
class mdefSetupBlock;
class mdefVarMsbLsbParamSet;

class mdefVarMsbLsbControl : public mdefControlBase {
public:
  mdefVarMsbLsbControl();
  ~mdefVarMsbLsbControl() override;

  // Not owned, like the four below.
  mdefVarMsbLsbParamSet* paramSet;
  mdefSegMap* segMap;  // none: set names as they stand
  mdefSegment* selectSegment;
  mdefParam* selectParam;
  mdefSetupBlock* selectBlock;
};
