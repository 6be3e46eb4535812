// The print, title and sound-environment payloads of the document writer,
// and the workstation step before a sound section.
#include "qofDocWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "qofPrintLayoutCodec.h"
#include "qofTitleBlockCodec.h"
#include "suRack.h"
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
  suRack* rack = suRack::instance();
  if (!rack) {
    traceLog("E:%s:%d\n", "qofDocWriter", 20);
    return 17;
  }
  out.appendUInt8(0);
  suWorkspaceWriter workspace;
  if (m_workstation) workspace.bindWriter(m_workstation);
  int result = workspace.writeAll(out, *rack, inScore);
  if (result != 0) {
    traceLog("E:%s:%d\n", "qofDocWriter", 21);
    return 17;
  }
  return 0;
}

int qofDocWriter::prepareWorkstation(suWs* workstation) {
  suWorkspaceWriter workspace;
  if (workspace.bindWriter(workstation) != 0) return 28;
  m_workstation = workstation;
  return 0;
}
