#pragma once

#include "suAudioFileRef.h"

// A wave's reference to an outside WAVE file together with how the file is
// brought in: normalised first or not, then scaled by 20^level (level 0
// leaves it as it is). The kind is the base's `external` (1: read the
// file), the result code of the last load its `number` (0: loaded).
class waveImportRequest : public suAudioFileRef {
public:
  waveImportRequest();
  ~waveImportRequest() override;

  // The base's reset; normalise set, level 0.
  bool reset() override;
  // The base's copy; the two own fields when other is an import request.
  bool copyFrom(const suAudioFileRef& other) override;

  bool normalize;
  double level;  // -1 .. 1 from the format dialog's gain slider
};
