#pragma once
// The legatissimo text (type code 38, keyword "t.legatis": "legatis." with
// an overlap of 128): a performance text that tells playback how far each
// note reaches into the next one. The timeline reads it through levelB /
// flagB. The free-compatible formats never hold it.
//
// Parameters: 2 the style, 3 the overlap (0..256, clamped so that a saved
// record keeps what was set); switch 3. Rows: 1 and 2 (group 1) as the
// text item, 3 "次に重なる長さ" (group 3).
// Record: version 0, text, style (1 and 2 kept, else 0), the overlap
// switch (one byte), the overlap (two bytes).

#include "qocItemTextSetting.h"

class qocItemTLegatis : public qocItemTextSetting {
public:
  // Overlap 128 switched on.
  qocItemTLegatis();
  ~qocItemTLegatis() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  int levelB() const override;
  bool flagB() const override;

  signed char overlapSwitch;
  short overlap;  // 0..256

protected:
  signed char& switchField() override;
  short& valueField() override;
};
