#pragma once
// The table's rows, group by group (one source file each).
#include <vector>

struct qoFuzzTarget;

void qoFuzzAddBaseTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddScoreTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddOtherTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddOpenTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddToolsTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddModelTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddAppTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddAudioTargets(std::vector<qoFuzzTarget>& targets);
void qoFuzzAddSoundTargets(std::vector<qoFuzzTarget>& targets);
// The sound side's files that name other files: workspace, package, impulse preset.
void qoFuzzAddSoundFileTargets(std::vector<qoFuzzTarget>& targets);
// The user palette menu file.
void qoFuzzAddMenuTargets(std::vector<qoFuzzTarget>& targets);
