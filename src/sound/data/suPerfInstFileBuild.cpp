// The content build of the performance instruments (kinds 5 and 6): their
// contents are not stored but made again from the performance items at
// every load. Every sound to place becomes a job; the sorted jobs are cut
// into one content per variation set, one key map per layer of it, one
// node set per note of that layer, and one sampled node per job.

#include <new>

#include "qoTrace.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNodeList.h"
#include "suKeyNoteTable.h"
#include "suPerfItem.h"
#include "suRenderJob.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suTemperament.h"
#include "suVarSet.h"
#include "waveConvert.h"
#include "waveSample.h"

namespace {

const char* const kBuildTag = "suPerfInstFileBuild";

bool sameVarSet(const suRenderJob& a, const suRenderJob& b) { return a.varIndex == b.varIndex; }

bool sameLayer(const suRenderJob& a, const suRenderJob& b) {
  return a.layer.controller == b.layer.controller && a.layer.shape == b.layer.shape;
}

bool sameNote(const suRenderJob& a, const suRenderJob& b) { return a.note == b.note; }

// The wave's frames (mark null) or a mark of it into the job's playback
// record; false when there is nothing to play.
bool fillPlayback(suRenderJob& job, const suWaveData& wave, waveSample* mark) {
  job.playback.reset();
  job.playback.sample = mark;
  if (wave.frameCount < 1 || !wave.data) return false;
  if (!wave.fillRenderRequest(job.playback)) return false;
  job.playback.sampleRate = wave.sampleRate;
  return job.playback.data != nullptr && job.playback.frameCount > 0;
}

// What every job of an item starts with.
suRenderJob* newItemJob(const suPerfItem& item, int varIndex) {
  suRenderJob* job = new (std::nothrow) suRenderJob();
  if (!job) {
    traceLog("E:%s:%d\n", kBuildTag, __LINE__);
    return nullptr;
  }
  job->varSet = item.varSet;
  job->varIndex = varIndex;
  job->pitchRule = 1;
  job->fixedPitch = item.fixedPitch;
  return job;
}

// Kind 5 (fixed false): every key-assigned mark at its own note. Kind 6
// (fixed true): every mark a layer of one sound at note 69.
bool collectItemJobs(const suPerfItemList& items, const suVarSetList& sets, suRenderJobList& jobs,
                     bool fixed) {
  for (int i = 0; i < items.count(); ++i) {
    suPerfItem* item = items.at(i);
    if (!item || !item->enabled || !item->varSet) continue;
    // A set this document does not hold is not followed: the item may
    // still point at one that was deleted.
    const int varIndex = sets.indexOf(item->varSet);
    if (varIndex < 0 || !item->varSet->enabled) continue;
    const double itemFactor = fixed ? item->keyInfo.pitchFactor() : 1.0;
    const waveSampleList& marks = item->wave.marks;

    if (marks.count() == 0) {
      suRenderJob* job = newItemJob(*item, varIndex);
      if (!job) continue;
      job->layer.copyFrom(item->layer);
      job->ownReleaseItem = item->ownRelease;
      job->release = item->releaseTime;
      if (!fillPlayback(*job, item->wave, nullptr)) {
        delete job;
        continue;
      }
      if (fixed) job->playback.pitchRatio = itemFactor;
      jobs.append(job);
      continue;
    }

    for (int m = 0; m < marks.count(); ++m) {
      waveSample* mark = marks.at(m);
      if (!mark || !mark->active) continue;
      if (!fixed && !mark->keyInfo.hasRootKey) continue;
      suRenderJob* job = newItemJob(*item, varIndex);
      if (!job) continue;
      if (fixed) {
        job->layer.copyFrom(mark->curve);
        job->ownReleaseItem = item->ownRelease;
        job->release = item->releaseTime;
      } else {
        job->note = mark->keyInfo.rootKey;
        job->layer.copyFrom(item->layer);
      }
      job->ownReleaseMark = mark->editorFlag;
      job->markRelease = mark->timeSeconds();
      if (!fillPlayback(*job, item->wave, mark)) {
        delete job;
        continue;
      }
      job->playback.pitchRatio = fixed ? itemFactor : 1.0 / mark->keyInfo.pitchFactor();
      jobs.append(job);
    }
  }
  return true;
}

}  // namespace

bool suPerfInstFile::rebuildContents(const suTemperament* temperament) {
  suContentList built;
  const bool ok = buildContents(built, temperament);
  takeContents(built);
  return ok;
}

bool suPerfInstFile::buildContents(suContentList& into, const suTemperament* temperament) {
  into.deleteAll();
  // Without the workstation's table the notes keep equal temperament.
  suTemperament equal;
  const suTemperament* table = temperament ? temperament : &equal;

  suRenderJobList jobs;
  collectJobs(jobs);
  if (jobs.count() == 0) return false;
  jobs.sort();

  // The contents are made into the given list, never into those in force.
  struct Target {
    suContentList*& slot;
    Target(suContentList*& s, suContentList* list) : slot(s) { slot = list; }
    ~Target() { slot = nullptr; }
  } target(m_buildInto, &into);

  for (int first = 0; first < jobs.count();) {
    const int n = jobs.runLength(first, sameVarSet);
    suRenderJobList run(false);
    suInstContent* content = addContentForJob(*jobs.at(first));
    if (content && jobs.viewRun(first, n, run)) buildContentGroup(content, run, table);
    first += n;
  }
  for (int i = 0; i < into.count(); ++i) into.at(i)->layers.rebuildAll();
  return buildDone();
}

bool suPerfInstFile::buildContentGroup(suInstContent* content, suRenderJobList& jobs,
                                       const suTemperament* temperament) {
  if (!content) return true;
  for (int first = 0; first < jobs.count();) {
    const int n = jobs.runLength(first, sameLayer);
    suRenderJobList run(false);
    suKeyMap* keyMap = makeKeyMap(content, *jobs.at(first));
    if (keyMap && jobs.viewRun(first, n, run)) buildLayerGroup(keyMap, run, temperament);
    first += n;
  }
  return true;
}

bool suPerfInstFile::buildLayerGroup(suKeyMap* keyMap, suRenderJobList& jobs,
                                     const suTemperament* temperament) {
  if (!keyMap) return true;
  for (int i = 0; i < jobs.count(); ++i) jobs.at(i)->keyMapLayer = &keyMap->layer;
  for (int first = 0; first < jobs.count();) {
    const int n = jobs.runLength(first, sameNote);
    suRenderJobList run(false);
    suSetKeyNode* nodeSet = makeNoteSet(keyMap->notes, *jobs.at(first), temperament);
    if (nodeSet && jobs.viewRun(first, n, run)) buildNoteMembers(nodeSet, run);
    // A set none of whose sounds could be rendered would silence the keys
    // the fill gives it, where a neighbouring note could sound.
    if (nodeSet && nodeSet->members.count() == 0) delete keyMap->notes.take(jobs.at(first)->note);
    first += n;
  }
  return true;
}

bool suPerfInstFile::buildNoteMembers(suSetKeyNode* nodeSet, suRenderJobList& jobs) {
  if (!nodeSet) return true;
  for (int i = 0; i < jobs.count(); ++i) {
    makeSampledNode(nodeSet->members, nodeSet->getPitch(), *jobs.at(i));
  }
  return true;
}

suInstContent* suPerfInstFile::addContentForJob(const suRenderJob& job) {
  suInstContent* content = new (std::nothrow) suInstContent();
  if (!content) {
    traceLog("E:%s:%d\n", kBuildTag, __LINE__);
    return nullptr;
  }
  content->name = job.varSetName();
  content->optionValue = job.varSetCode();
  return (m_buildInto ? m_buildInto : &contents)->append(content);
}

suKeyMap* suPerfInstFile::makeKeyMap(suInstContent* content, const suRenderJob& job) {
  if (!content) return nullptr;
  suKeyMap* keyMap = content->layerFor(job.layer);
  if (!keyMap || !job.varSet) return keyMap;
  if (job.ownReleaseItem) {
    keyMap->releaseCurve.resetWithBase(job.release);
  } else {
    keyMap->gainCurve.copyFrom(job.varSet->gainCurve);
    keyMap->releaseCurve.copyFrom(job.varSet->releaseCurve);
  }
  return keyMap;
}

suSetKeyNode* suPerfInstFile::makeNoteSet(suKeyNoteTable& notes, const suRenderJob& job,
                                          const suTemperament* temperament) {
  // A note the table cannot hold has no frequency either: nothing to build.
  if (job.note < 0 || job.note >= suKeyNoteTable::kNoteCount) {
    traceLog("E:%s:%d\n", kBuildTag, __LINE__);
    return nullptr;
  }
  suSetKeyNode* nodeSet = new (std::nothrow) suSetKeyNode();
  if (!nodeSet) {
    traceLog("E:%s:%d\n", kBuildTag, __LINE__);
    return nullptr;
  }
  suTemperament equal;
  nodeSet->setPitch((temperament ? temperament : &equal)->noteFrequency(job.note));
  delete notes.setAt(job.note, nodeSet);
  return nodeSet;
}

suSampleKeyNode* suPerfInstFile::makeSampledNode(suKeyNodeList& members, double pitch,
                                                 const suRenderJob& job) {
  suSampleKeyNode* node = new (std::nothrow) suSampleKeyNode();
  if (!node) {
    traceLog("E:%s:%d\n", kBuildTag, __LINE__);
    return nullptr;
  }
  node->setPitch(pitch);
  node->speed = 1.0;
  if (job.pitchRule) {
    node->ownPitchRule = true;
    node->fixedPitch = job.fixedPitch != 0;
  }
  if (job.ownReleaseMark) {
    node->ownRelease = true;
    node->releaseTime = job.markRelease;
  }
  waveRenderReq made;
  if (!waveRenderRequest(node->samples, made, job.playback)) {
    delete node;
    return nullptr;
  }
  // The samples keep the wave's rate; the rate factor changed their count.
  node->sampleRate = made.sampleRate;
  node->loopStart = made.loopStart;
  node->loopLength = made.loopLength;
  node->finish();
  if (!members.add(node, job.keyMapLayer)) return nullptr;
  return node;
}

bool suPerfInstFile::buildDone() { return true; }

bool suPerfInstFile::collectJobs(suRenderJobList& jobs) {
  (void)jobs;
  return true;
}

bool suPerfInstFileKeyed::collectJobs(suRenderJobList& jobs) {
  return collectItemJobs(items, sets, jobs, false);
}

bool suPerfInstFileFixed::collectJobs(suRenderJobList& jobs) {
  return collectItemJobs(items, sets, jobs, true);
}
