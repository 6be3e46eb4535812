/*
 * Keeps the values of four effect groups end to end in one array, with a keyword and a default for
 * each place in constant tables. An index is held against count() before a table or the array is
 * touched, and groupStart then turns group and index into an array place. Each table therefore
 * needs as many entries as its count constant says.
 */
#include "qofSystemEffectParams.h"

namespace {

struct EffectParam {
  const char* keyword;
  int defaultValue;
};

// In the order of the module's addresses; the delay feedback's default 16
// stands for the file value 80.
const EffectParam kReverbParams[] = {{"char", 0},  {"pre.lpf", 3},  {"level", 64},
                                     {"time", 80}, {"feedback", 0}, {"pre.dly.time", 0}};
const EffectParam kChorusParams[] = {{"pre.lpf", 3}, {"level", 64}, {"feedback", 0}, {"delay", 112},
                                     {"rate", 3},    {"depth", 5},  {"level.reb", 0}, {"level.dly", 0}};
// "feedback" has to stay the ninth entry, since kDelayFeedback names it as index 8.
const EffectParam kDelayParams[] = {{"pre.lpf", 0}, {"time.C", 97},  {"time.L", 1},  {"time.R", 1},
                                    {"level.C", 127}, {"level.L", 0}, {"level.R", 0}, {"level", 64},
                                    {"feedback", 16}, {"level.reb", 0}};
const EffectParam kEqualiserParams[] = {{"low.freq", 0}, {"low.gain", 0}, {"high.freq", 0}, {"high.gain", 0}};

const EffectParam* groupParams(int group) {
  switch (group) {
    case qofSystemEffectParams::kReverb: return kReverbParams;
    case qofSystemEffectParams::kChorus: return kChorusParams;
    case qofSystemEffectParams::kDelay: return kDelayParams;
    case qofSystemEffectParams::kEqualiser: return kEqualiserParams;
    // The null is never indexed: count() is 0 for such a group, so loops do not run and index
    // checks fail first.
    default: return nullptr;
  }
}

// Where the group's values begin in the one array.
int groupStart(int group) {
  // Adds up the sizes of the groups before this one. The starts are 0, 6, 14 and 24, so the delay
  // feedback lies at 14 + 8 = 22 in the array of 28.
  int start = 0;
  for (int g = 0; g < group; ++g) start += qofSystemEffectParams::count(g);
  return start;
}

}  // namespace

qofSystemEffectParams::qofSystemEffectParams() {
  reset();
}

qofSystemEffectParams::~qofSystemEffectParams() {}

void qofSystemEffectParams::reset() {
  for (int g = 0; g < kGroupCount; ++g) {
    for (int i = 0; i < count(g); ++i) values[groupStart(g) + i] = groupParams(g)[i].defaultValue;
  }
}

int qofSystemEffectParams::count(int group) {
  switch (group) {
    case kReverb: return kReverbCount;
    case kChorus: return kChorusCount;
    case kDelay: return kDelayCount;
    case kEqualiser: return kEqualiserCount;
    default: return 0;
  }
}

int qofSystemEffectParams::indexOf(int group, qoStr keyword) {
  // Keywords such as "level" and "pre.lpf" occur in several groups, so the search stays inside the
  // given one.
  for (int i = 0; i < count(group); ++i) {
    if (keyword == groupParams(group)[i].keyword) return i;
  }
  return -1;
}

const char* qofSystemEffectParams::keyword(int group, int index) {
  if (index < 0 || index >= count(group)) return "";
  return groupParams(group)[index].keyword;
}

int qofSystemEffectParams::defaultValue(int group, int index) {
  if (index < 0 || index >= count(group)) return 0;
  return groupParams(group)[index].defaultValue;
}

int qofSystemEffectParams::value(int group, int index) const {
  if (index < 0 || index >= count(group)) return 0;
  return values[groupStart(group) + index];
}

bool qofSystemEffectParams::setValue(int group, int index, int value) {
  if (index < 0 || index >= count(group)) return false;
  // Only the place is checked; the value is stored as given, whatever its range.
  values[groupStart(group) + index] = value;
  return true;
}
