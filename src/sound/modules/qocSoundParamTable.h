#pragma once
// The sound parameter kinds 1..40 through which the part sound settings show
// an instrument's controller-like values, by name. The table lives in the
// code and the object holds no data; the program entry keeps one from
// start-up to shut-down.

class qoStr;

class qocSoundParamTable {
public:
  qocSoundParamTable();
  virtual ~qocSoundParamTable();
  // The kind's name into out, the empty text for a kind outside 1..40;
  // answers out.
  virtual qoStr& name(qoStr& out, int kind) const;

  // The same name as a constant text ("" outside 1..40), for the
  // performance table's copy of these names.
  static const char* kindName(int kind);
};
