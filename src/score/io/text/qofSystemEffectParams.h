#pragma once
// The system-effect parameters that the text formats from 3.0 on give one
// by one: six reverb, eight chorus, ten delay and four equaliser values,
// each group with its keywords in the order of the module's GS addresses.
// A new object holds the defaults, which make the messages of a file that
// sets none. The delay feedback is kept as the file's value minus 64.

#include "qoStr.h"

class qofSystemEffectParams {
public:
  enum Group { kReverb = 0, kChorus = 1, kDelay = 2, kEqualiser = 3, kGroupCount = 4 };
  static const int kReverbCount = 6;
  static const int kChorusCount = 8;
  static const int kDelayCount = 10;
  static const int kEqualiserCount = 4;
  // The delay group's "feedback".
  static const int kDelayFeedback = 8;

  qofSystemEffectParams();
  virtual ~qofSystemEffectParams();

  // Every value back to its default.
  virtual void reset();
  // Number of parameters of the group; 0 for another group.
  static int count(int group);
  // The place of the keyword in the group (compared byte for byte, the
  // first equal one), or -1.
  static int indexOf(int group, qoStr keyword);
  static const char* keyword(int group, int index);
  static int defaultValue(int group, int index);
  // The value at group and index; 0 outside them.
  virtual int value(int group, int index) const;
  // False, changing nothing, outside the group's indexes.
  virtual bool setValue(int group, int index, int value);

private:
  int values[kReverbCount + kChorusCount + kDelayCount + kEqualiserCount];
};
