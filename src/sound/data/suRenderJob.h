#pragma once
// One sound to be placed in a performance instrument's rebuilt contents:
// which variation set it belongs to, the note it sounds at, the layer it
// answers to and the playback record of its frames (a whole item's wave or
// one mark of it). The jobs of a rebuild live in a suRenderJobList for that
// rebuild only; a job refers to its variation set and its mark without
// owning them, and nothing may keep a pointer into a job past the rebuild.

#include <cstdint>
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
  // The descriptor of the key map the job's node goes into (not owned),
  // set as the build reaches the job's layer. The node keeps it as its
  // layer reference: unlike layer, it lives as long as the node.
  const waveCurve* keyMapLayer;

private:
  suRenderJob(const suRenderJob&) = delete;
  suRenderJob& operator=(const suRenderJob&) = delete;
};

// The order of the build: variation set, layer source, layer strength,
// note, loop length, each ascending. Layer comes before note so that each
// layer of a variation set gets one key map holding all its notes.
// Negative, 0 or positive.
int compareRenderJobs(const suRenderJob& a, const suRenderJob& b);

// The jobs of a rebuild. The list that collects them owns them; a run (a
// view) holds some of them without owning, which is how the build hands
// the sorted jobs from level to level as it cuts them into runs. A view
// must not outlive the list it was cut from.
class suRenderJobList {
public:
  // owning: the list deletes its jobs.
  explicit suRenderJobList(bool owning = true);
  // clear.
  virtual ~suRenderJobList();
  suRenderJobList(const suRenderJobList&) = delete;
  suRenderJobList& operator=(const suRenderJobList&) = delete;

  // Takes job (an owning list); null for a null job, and (job deleted by an
  // owning list, logged) without memory.
  virtual suRenderJob* append(suRenderJob* job);
  // Null outside 0 .. count - 1.
  virtual suRenderJob* at(int index) const;
  // Empties the list; an owning list deletes its jobs. True.
  virtual bool clear();
  // compareRenderJobs; equal jobs keep their order (marks stay in mark
  // order). True.
  virtual bool sort();
  // out becomes a view of the jobs first .. first + count - 1 (held to this
  // list). False (logged, out empty) for an owning out or without memory.
  virtual bool viewRun(int first, int count, suRenderJobList& out) const;
  // The length of the run from first whose jobs compare equal to the job at
  // first under same; 0 for first outside the list.
  template <class Same>
  int runLength(int first, Same same) const {
    if (first < 0 || first >= count()) return 0;
    int n = 1;
    while (first + n < count() && same(*at(first), *at(first + n))) ++n;
    return n;
  }

  int count() const { return static_cast<int>(m_jobs.size()); }
  bool owning() const { return m_owning; }

private:
  std::vector<suRenderJob*> m_jobs;
  bool m_owning;
};
