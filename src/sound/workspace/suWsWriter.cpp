/*
 * Appends the workstation record to a byte buffer in one fixed order, the nested codecs writing
 * the effect sets and tone records. setWorkstation must come first: without a workstation,
 * writeWorkstation answers 10013 and appends nothing.
 */
#include "suWsWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suTemperament.h"
#include "suWs.h"

suWsWriter::suWsWriter() : workstation(nullptr), writeTones(0) {}

suWsWriter::~suWsWriter() {}

int suWsWriter::writeTemperament(qoByteBuffer& out, const suTemperament& temperament) {
  out.appendUInt8(0);
  out.appendDouble(temperament.reference());
  for (int pitchClass = 0; pitchClass < 12; ++pitchClass) out.appendDouble(temperament.offset(pitchClass));
  return 0;
}

int suWsWriter::setWorkstation(suWs* ws) {
  workstation = ws;
  // Positions in this list are stored in part records, so entries from the former workstation must
  // not shift them.
  instRefs.clear();
  return 0;
}

int suWsWriter::writeWorkstation(qoByteBuffer& out) {
  if (!workstation) {
    traceLog("E:%s:%d\n", "suWsWriter", 1);
    return 10013;
  }
  out.appendUInt8(kVersion);
  suWsServices* services = workstation->services();
  int result = fxWriter.writeWsFxSet1(&out, services);
  if (result == 0) result = fxWriter.writeWsFxSet2(&out, services);
  if (result == 0) result = fxWriter.writeWsFxSet3(&out, services);
  // On an error the bytes already appended, at least the version, stay in out.
  if (result != 0) return result;
  // Written in both cases: after 0 the two closing doubles follow at once, after 2 the three tone
  // records come before them.
  out.appendUInt8(writeTones ? 2 : 0);
  if (writeTones) {
    result = objWriter.writeSweep(&out, workstation->sweep);
    if (result == 0) result = objWriter.writePerfMode(&out, workstation->perfMode);
    // The workspace keeps no variation sets: the items store none.
    if (result == 0) result = objWriter.writePerfItemList(&out, workstation->perfItems, nullptr);
    if (result != 0) return result;
  }
  out.appendDouble(workstation->levelFactor);
  out.appendDouble(workstation->masterVolume());
  return 0;
}
