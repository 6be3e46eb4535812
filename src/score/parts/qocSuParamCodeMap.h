#pragma once
// How the built-in sound source names what a part sound setting asks for:
// the setting's sound parameter kinds 1..40 become the built-in
// controller codes of its channel state, and the voice-event codes 1..22
// the built-in voice parameter codes. Fixed at construction; 0 means the
// built-in source has no counterpart.

#include <cstdint>

class qocSuParamCodeMap {
public:
  static const int kindCount = 40;
  static const int eventCodeCount = 22;

  qocSuParamCodeMap();
  qocSuParamCodeMap(const qocSuParamCodeMap&) = delete;
  qocSuParamCodeMap& operator=(const qocSuParamCodeMap&) = delete;
  virtual ~qocSuParamCodeMap();

  // The controller code of a sound parameter kind; 0 outside 1..40 and
  // for a kind the built-in source does not offer.
  virtual int paramCode(int kind) const;
  // The voice parameter code of a voice-event code; 0 outside 1..22 and
  // for codes 7..22.
  virtual int eventCode(int code) const;

  int32_t paramCodes[kindCount + 1];       // index 0 unused
  int32_t eventCodes[eventCodeCount + 1];  // index 0 unused
};
