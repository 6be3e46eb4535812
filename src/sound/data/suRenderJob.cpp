/*
 * Holds the sounds of a rebuild and puts them into build order. An owning list collects the jobs
 * and sorts them; runLength then measures a stretch of matching jobs and viewRun lends it to a
 * non-owning list, so no job is copied. Sorting has to come before cutting, since runLength stops
 * at the first neighbour that differs.
 */
#include "suRenderJob.h"

#include <algorithm>
#include <new>

#include "qoTrace.h"
#include "suVarSet.h"

suRenderJob::suRenderJob()
    : varSet(nullptr),
      varIndex(0),
      fixedPitch(0),
      release(0.05),
      markRelease(0.05),
      note(69),
      pitchRule(0),
      ownReleaseMark(0),
      ownReleaseItem(0),
      keyMapLayer(nullptr) {}

suRenderJob::~suRenderJob() {}

qoStr suRenderJob::varSetName() const { return varSet ? varSet->name : qoStr(""); }

int32_t suRenderJob::varSetCode() const { return varSet ? varSet->code : 0; }

namespace {

int compareJobField(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int compareRenderJobs(const suRenderJob& a, const suRenderJob& b) {
  int c = compareJobField(a.varIndex, b.varIndex);
  if (c == 0) c = compareJobField(a.layer.controller, b.layer.controller);
  if (c == 0) c = compareJobField(a.layer.shape, b.layer.shape);
  if (c == 0) c = compareJobField(a.note, b.note);
  if (c == 0) c = compareJobField(a.playback.loopLength, b.playback.loopLength);
  return c;
}

suRenderJobList::suRenderJobList(bool owning) : m_owning(owning) {}

suRenderJobList::~suRenderJobList() { clear(); }

suRenderJob* suRenderJobList::append(suRenderJob* job) {
  if (!job) return nullptr;
  try {
    m_jobs.push_back(job);
  } catch (...) {
    traceLog("E:%s:%d\n", "suRenderJobList", __LINE__);
    // An owning list has taken the job even when storing it fails, so the caller must not use or
    // delete it after a null answer.
    if (m_owning) delete job;
    return nullptr;
  }
  return job;
}

suRenderJob* suRenderJobList::at(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return m_jobs[static_cast<size_t>(index)];
}

bool suRenderJobList::clear() {
  if (m_owning) {
    for (suRenderJob* job : m_jobs) delete job;
  }
  m_jobs.clear();
  return true;
}

bool suRenderJobList::sort() {
  std::stable_sort(m_jobs.begin(), m_jobs.end(), [](const suRenderJob* a, const suRenderJob* b) {
    return compareRenderJobs(*a, *b) < 0;
  });
  return true;
}

bool suRenderJobList::viewRun(int first, int count, suRenderJobList& out) const {
  // Borrowed pointers in an owning list would be deleted twice, and clearing out would empty the
  // source if both were the same list.
  if (&out == this || out.m_owning) {
    traceLog("E:%s:%d\n", "suRenderJobList", __LINE__);
    return false;
  }
  out.clear();
  // A negative first shortens the run as well: first -2 with count 5 becomes first 0 with count 3.
  if (first < 0) {
    count += first;
    first = 0;
  }
  // Summed in 64 bits so that a huge count cannot wrap. In a list of 4, first 3 and count 5 give
  // end 8 and last 4.
  const int64_t end = static_cast<int64_t>(first) + std::max(count, 0);
  const int last = static_cast<int>(std::min<int64_t>(this->count(), end));
  try {
    for (int i = first; i < last; ++i) out.m_jobs.push_back(m_jobs[static_cast<size_t>(i)]);
  } catch (...) {
    traceLog("E:%s:%d\n", "suRenderJobList", __LINE__);
    out.clear();
    return false;
  }
  return true;
}
