#pragma once
// The performance change kinds 1..50 that controller-change items carry and
// playback turns into events: name, value range and initial value of each,
// and the choices the "出力値の種類" property offers. The tables live in
// the code and the object holds no data: construct one where it is needed.
// It also gives the sound parameter names of qocSoundParamTable.

class qoCellChoice;

class qocPerfParamTable {
public:
  qocPerfParamTable();
  virtual ~qocPerfParamTable();
  // The kind's name; none for a kind outside 1..50.
  virtual const char* name(int kind) const;
  // Table values; 0 for a kind outside 1..50.
  virtual int minimum(int kind) const;
  virtual int maximum(int kind) const;
  virtual int initial(int kind) const;
  // Empties the list, then adds the 37 controller kinds in menu order
  // (value the kind as decimal text); true. Without a list: false.
  virtual bool fillChoices(qoCellChoice* choices) const;
  // The sound parameter kind's name; "" for a kind outside 1..40.
  virtual const char* soundParamName(int kind) const;
};
