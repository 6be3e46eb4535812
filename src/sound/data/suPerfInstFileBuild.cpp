// The content build of the performance instruments (kinds 5 and 6): their
// contents are made again from the performance items at every load.
#include "suInstFile.h"

bool suPerfInstFile::rebuildContents(const suTemperament*) { return true; }

bool suPerfInstFile::buildContentGroup(suInstContent*, suRenderJobList&, const suTemperament*) {
  return true;
}

bool suPerfInstFile::buildLayerGroup(suKeyMap*, suRenderJobList&, const suTemperament*) { return true; }

bool suPerfInstFile::buildNoteMembers(suSetKeyNode*, suRenderJobList&) { return true; }

suInstContent* suPerfInstFile::addContentForJob(const suRenderJob&) { return nullptr; }

suKeyMap* suPerfInstFile::makeKeyMap(suInstContent*, const suRenderJob&) { return nullptr; }

suSetKeyNode* suPerfInstFile::makeNoteSet(suKeyNoteTable&, const suRenderJob&, const suTemperament*) {
  return nullptr;
}

suSampleKeyNode* suPerfInstFile::makeSampledNode(suKeyNodeList&, double, const suRenderJob&) {
  return nullptr;
}

bool suPerfInstFile::buildDone() { return true; }

bool suPerfInstFile::collectJobs(suRenderJobList&) { return true; }

bool suPerfInstFileKeyed::collectJobs(suRenderJobList&) { return true; }

bool suPerfInstFileFixed::collectJobs(suRenderJobList&) { return true; }
