#pragma once
// One sound to be placed in a performance instrument's rebuilt contents:
// which variation set it belongs to, the note it sounds at, the layer it
// answers to and the playback record of its frames (a whole item's wave or
// one mark of it). The jobs of a rebuild live in a suRenderJobList for that
// rebuild only; a job refers to its variation set and its mark without
// owning them, and nothing may keep a pointer into a job past the rebuild.

#include <cstdint>
#include <memory>
#include <vector>

#include "qoStr.h"
#include "waveCurve.h"
#include "waveRenderReq.h"

class suVarSet;

class suRenderJob {
public:
  suRenderJob();
  virtual ~suRenderJob();

  // The variation set's name; empty without one.
  virtual qoStr varSetName() const;
  // The variation set's code; 0 without one.
  virtual int32_t varSetCode() const;

  suVarSet* varSet;         // not owned; null: none
  int32_t varIndex;         // position of varSet in the document's sets
  uint8_t fixedPitch;       // the item's fixed-pitch switch
  double release;           // the item's release, seconds (ownReleaseItem)
  double markRelease;       // the mark's release, seconds (ownReleaseMark)
  int32_t note;             // 69
  waveCurve layer;          // its source and strength pick the key map
  waveRenderReq playback;   // frames to render; pitchRatio is the rate factor
  uint8_t pitchRule;        // the node takes fixedPitch
  uint8_t ownReleaseMark;
  uint8_t ownReleaseItem;

private:
  suRenderJob(const suRenderJob&) = delete;
  suRenderJob& operator=(const suRenderJob&) = delete;
};

// The order of the build: variation set, layer source, layer strength,
// note, loop length, each ascending. Layer comes before note so that each
// layer of a variation set gets one key map holding all its notes.
// Negative, 0 or positive.
int compareRenderJobs(const suRenderJob& a, const suRenderJob& b);

// A stretch of consecutive jobs of a list, not owning them: what the build
// hands from level to level as it cuts the sorted jobs into runs.
class suRenderJobRun {
public:
  suRenderJobRun();
  suRenderJobRun(suRenderJob* const* jobs, int count);

  int count() const { return m_count; }
  // Null outside 0 .. count - 1.
  suRenderJob* at(int index) const;
  // The jobs from first for count, held to this run.
  suRenderJobRun sub(int first, int count) const;
  // The length of the run from first whose jobs compare equal to the job at
  // first under same (0 from first outside the run).
  template <class Same>
  int runLength(int first, Same same) const {
    if (first < 0 || first >= m_count) return 0;
    int n = 1;
    while (first + n < m_count && same(*m_jobs[first], *m_jobs[first + n])) ++n;
    return n;
  }

private:
  suRenderJob* const* m_jobs;
  int m_count;
};

// The owning list of a rebuild's jobs.
class suRenderJobList {
public:
  suRenderJobList();
  // Deletes every job.
  virtual ~suRenderJobList();
  suRenderJobList(const suRenderJobList&) = delete;
  suRenderJobList& operator=(const suRenderJobList&) = delete;

  // Takes job; null for a null job, and (job deleted, logged) without memory.
  virtual suRenderJob* append(suRenderJob* job);
  // Null outside 0 .. count - 1.
  virtual suRenderJob* at(int index) const;
  // Deletes every job. True.
  virtual bool clear();
  // compareRenderJobs; equal jobs keep their order (marks stay in mark
  // order). True.
  virtual bool sort();
  // Every job, in order.
  virtual suRenderJobRun all() const;

  int count() const { return static_cast<int>(m_jobs.size()); }

private:
  std::vector<suRenderJob*> m_jobs;
};
