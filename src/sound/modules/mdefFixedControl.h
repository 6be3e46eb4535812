#pragma once
// A fixed panel ("固定"): a layout of value controls that never changes.

#include "mdefCellList.h"
#include "mdefControlBase.h"

class mdefToneList;

class mdefFixedControl : public mdefControlBase {
public:
  // Scope 0, every tone, not extended, empty name and layout.
  mdefFixedControl();
  mdefFixedControl(int scope, mdefTone* tone, unsigned char extended, qoStr name);
  // Deletes the layout's cells.
  ~mdefFixedControl() override;

  // The base's fields, then the layout as clones of other's cells (when
  // other is a fixed control). False (logged) when a cell cannot be
  // cloned.
  bool assign(const mdefControlBase& other) override;
  // Passed to the bindings of the layout. True.
  bool forgetPrimary(const mdefSegment* segment) override;
  bool forgetSecondary(const mdefParam* param) override;
  // None (logged) when it cannot be made.
  virtual mdefFixedControl* clone() const;

  // A block header line "sys.fix" (scope 1) or "ch.fix" (scope 2): for a
  // channel control the tone id ("-": every tone; an id not in tones also
  // leaves the tone none) and "extend.fx" marking it extended, then an
  // unused field and the name. None for any other keyword, an empty line
  // or a "//" comment (not errors), or when it cannot be made (logged);
  // the caller owns the control.
  static mdefFixedControl* fromSourceLine(const char* line, const mdefToneList& tones);

  mdefCellList layout;
};
