// The transposition commands of the tool panels: the score commands'
// transpositions, each one undo group.
#include "qocEditMgr.h"

bool qocEditMgr::transposeScore(int semitones, int fifths) {
  return commands.transposeScore(semitones, fifths);
}

bool qocEditMgr::setWrittenPitchDisplay(int on) {
  return commands.setWrittenPitchDisplay(on);
}

bool qocEditMgr::changePartTransposition(int part, int oldInterval, int newInterval, int apply) {
  return commands.changePartTransposition(part, oldInterval, newInterval, apply);
}
