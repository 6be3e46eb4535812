/*
 * Loading goes in two steps: read has the settings reader fill this object from a block, then the
 * two apply functions copy the filled fields into the workstation.
 */
#include "suWsState.h"

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suWs.h"
#include "suWsSettingsReader.h"

suWsState::suWsState()
    : emptiesItems(false), hasEditorFields(false), editorFlagA(false), editorInt(0), previewLevel(0.0) {}

suWsState::~suWsState() {}

bool suWsState::read(const void* block, int size) {
  if (!block || size <= 0) return true;
  qoMemReader reader(block, size);
  if (!suWsSettingsReader().readState(reader, *this)) {
    traceLog("E:%s:%d\n", "suWsState", 1);
    return false;
  }
  return true;
}

bool suWsState::applyInterfacePart(suWs& ws) const {
  // Stands before the early return because only old records set it, and those lack the editor
  // fields; placed after, it would never run for them.
  if (emptiesItems) ws.perfItems.clear();
  if (!hasEditorFields) return true;
  ws.lastSpace = lastSpace;
  ws.lastSubfolder = lastSubfolder;
  ws.editorFlagA = editorFlagA;
  ws.editorInt = editorInt;
  ws.setPreviewLevel(previewLevel);
  return true;
}

bool suWsState::applyRenderPart(const renderPart& part, suWs& ws) {
  // Filter and volumes are tested apart, so a record holding just one leaves the other as it was.
  if (part.hasFilter) {
    suFilterStage& stage = ws.tap.filterStage;
    stage.highPassOn = part.highPassOn;
    stage.lowPassOn = part.lowPassOn;
    stage.bandPassOn = part.bandPassOn;
    stage.restoreStored(part.highPassHz, part.highPassStep, part.lowPassHz, part.lowPassStep, part.bandPassHz,
                        part.bandPassWidth, part.bandPassStep);
  }
  if (part.hasVolumes) {
    ws.setMasterVolume(part.masterVolume);
    ws.setInputVolume(part.inputVolume);
  }
  return true;
}
