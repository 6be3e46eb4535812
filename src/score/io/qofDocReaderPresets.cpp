// The print, title and sound-environment payloads of the document reader
// and the workstation binding before a sound section.
#include "qofDocReader.h"

#include "qoMemReader.h"
#include "qoTrace.h"
#include "qofPrintLayoutCodec.h"
#include "qofScorePayloadReader.h"
#include "qofTitleBlockCodec.h"
#include "suRack.h"
#include "suWorkspaceReader.h"

int qofDocReader::readPrintLayout(qoMemReader& in, qocPrintLayout* layout) {
  qofPrintLayoutCodec codec;
  return codec.readPrintLayout(in, *layout);
}

int qofDocReader::readTitleBlock(qoMemReader& in, qocTitleBlock* title) {
  qofTitleBlockCodec codec;
  return codec.readTitleBlock(in, *title);
}

int qofDocReader::readSoundRack(qoMemReader& in, bool inScore) {
  // The same section the score payload carries.
  qofScorePayloadReader payload(m_progress);
  payload.inScore = inScore;
  return payload.readSoundRack(in);
}

int qofDocReader::bindWorkstation(qoWinStatus* progress) {
  suRack* rack = suRack::instance();
  suWorkspaceReader workspace;
  if (!rack || workspace.bindReader(progress, &rack->workstation) != 0) {
    traceLog("E:%s:%d\n", "qofDocReader", 21);
    return 25;
  }
  m_progress = progress;
  return 0;
}
