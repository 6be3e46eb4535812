#pragma once
// The range an output value of a performance kind is kept within when it is
// set, so that it survives its 16-bit place in the stored record unchanged:
// the output items' setters use it, their readers keep what was stored.

class qocOutputValueLimit {
public:
  // value within the kind's minimum..maximum (qocPerfParamTable); for a
  // kind the table gives no range (minimum not below maximum) within
  // -32768..32767.
  static int keep(int kind, int value);
};
