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
      ownReleaseItem(0) {}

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

suRenderJobRun::suRenderJobRun() : m_jobs(nullptr), m_count(0) {}

suRenderJobRun::suRenderJobRun(suRenderJob* const* jobs, int count)
    : m_jobs(jobs), m_count(jobs && count > 0 ? count : 0) {}

suRenderJob* suRenderJobRun::at(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return m_jobs[index];
}

suRenderJobRun suRenderJobRun::sub(int first, int count) const {
  if (first < 0 || first >= m_count || count <= 0) return suRenderJobRun();
  return suRenderJobRun(m_jobs + first, std::min(count, m_count - first));
}

suRenderJobList::suRenderJobList() {}

suRenderJobList::~suRenderJobList() { clear(); }

suRenderJob* suRenderJobList::append(suRenderJob* job) {
  if (!job) return nullptr;
  try {
    m_jobs.push_back(job);
  } catch (...) {
    traceLog("E:%s:%d\n", "suRenderJobList", __LINE__);
    delete job;
    return nullptr;
  }
  return job;
}

suRenderJob* suRenderJobList::at(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return m_jobs[static_cast<size_t>(index)];
}

bool suRenderJobList::clear() {
  for (suRenderJob* job : m_jobs) delete job;
  m_jobs.clear();
  return true;
}

bool suRenderJobList::sort() {
  std::stable_sort(m_jobs.begin(), m_jobs.end(), [](const suRenderJob* a, const suRenderJob* b) {
    return compareRenderJobs(*a, *b) < 0;
  });
  return true;
}

suRenderJobRun suRenderJobList::all() const { return suRenderJobRun(m_jobs.data(), count()); }
