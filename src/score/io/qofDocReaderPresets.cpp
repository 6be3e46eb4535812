// The print, title and sound-environment payloads of the document reader
// and the workstation binding before a sound section.
#include "qofDocReader.h"

#include "qoMemReader.h"
#include "qoTrace.h"
#include "qofPrintLayoutCodec.h"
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

int qofDocReader::readSoundRack(qoMemReader& in, bool) {
  suRack* rack = suRack::instance();
  if (!rack) {
    traceLog("E:%s:%d\n", "qofDocReader", 20);
    return 17;
  }
  in.readUInt8();  // section version: one form
  suWorkspaceReader workspace;
  int result = workspace.bindReader(m_progress, &rack->workstation);
  if (result == 0) result = workspace.readAll(in, *rack);
  if (result == 0) return 0;
  traceLog("mui error code %d\n", result);
  // A section cut short, or counting more than its bytes, is a damaged
  // payload rather than a sound rack this program cannot take.
  return in.failed || result == 10005 ? 11 : 17;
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
