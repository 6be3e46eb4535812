#pragma once
// The record of one audio device choice: kind (0 none, 1 wave device), the
// text lists show and the name the system's wave device list knows it by.
// muiSelOutInfo chooses a playback device, muiSelInInfo a recording device;
// the two differ only in which direction they belong to.

#include "qoStr.h"

class muiSelOutInfo {
public:
  enum { kNone = 0, kWave = 1 };

  muiSelOutInfo();
  virtual ~muiSelOutInfo();
  // Kind 0, both texts emptied; true.
  virtual bool reset();
  // Copies kind, display name and device name; true.
  virtual bool assign(const muiSelOutInfo& other);
  // The same device: equal kinds and device names (the shown text does not
  // count).
  virtual bool equals(const muiSelOutInfo& other) const;

  int kind;
  qoStr displayName;
  qoStr deviceName;
};

class muiSelInInfo : public muiSelOutInfo {
public:
  muiSelInInfo();
  ~muiSelInInfo() override;
};
