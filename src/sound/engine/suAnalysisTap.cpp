/*
 * Passes mono blocks from the tap hub straight to an analysis set and returns the set's answer.
 */
#include "suAnalysisTap.h"

#include "suAnalysisSet.h"

// The hub sorts by tapKind on registration, so it has to be set before then; the set must outlive
// this tap.
suAnalysisTap::suAnalysisTap(suAnalysisSet* set) : m_set(set) { tapKind = tapMono; }

bool suAnalysisTap::onRawInput(const void*, int, double, int) { return true; }

bool suAnalysisTap::onRawOutput(const void*, int, double, int) { return true; }

bool suAnalysisTap::onMonoInput(const double* block, int frames) { return m_set->analyseSecond(block, frames); }

bool suAnalysisTap::onMonoOutput(const double* block, int frames) { return m_set->analyseFirst(block, frames); }
