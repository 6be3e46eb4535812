#include "suValueNames.h"

qoStr suValueNames::filterPointName(int code) const {
  static const char* const names[] = {"100Hz", "200Hz", "400Hz", "1kHz",
                                      "2kHz",  "4kHz",  "10kHz", "20kHz"};
  if (code < 1 || code > 8) return qoStr();
  return qoStr(names[code - 1]);
}

qoStr suValueNames::filterKindName(int code) const {
  static const char* const names[] = {"FL", "BP", "HP", "LP", "SP1", "SP2"};
  if (code < 1 || code > 6) return qoStr();
  return qoStr(names[code - 1]);
}
