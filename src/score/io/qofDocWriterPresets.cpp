// The print, title and sound-environment payloads of the document writer,
// and the workstation step before a sound section.
#include "qofDocWriter.h"

#include "qoByteBuffer.h"
#include "qofPrintLayoutCodec.h"
#include "qofScorePayloadWriter.h"
#include "qofTitleBlockCodec.h"
#include "suWorkspaceWriter.h"

int qofDocWriter::writePrintLayout(qoByteBuffer& out, qocPrintLayout* layout) {
  qofPrintLayoutCodec codec;
  return codec.writePrintLayout(out, *layout);
}

int qofDocWriter::writeTitleBlock(qoByteBuffer& out, qocTitleBlock* title) {
  qofTitleBlockCodec codec;
  return codec.writeTitleBlock(out, *title);
}

int qofDocWriter::writeSoundRack(qoByteBuffer& out, bool inScore) {
  // The same section the score payload carries.
  qofScorePayloadWriter payload;
  payload.workstation = m_workstation;
  return payload.writeSoundRack(out, inScore);
}

int qofDocWriter::prepareWorkstation(suWs* workstation) {
  suWorkspaceWriter workspace;
  if (workspace.bindWriter(workstation) != 0) return 28;
  m_workstation = workstation;
  return 0;
}
