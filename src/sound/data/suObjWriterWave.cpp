// The wave-list and wave records of the object record writer.
#include "qoByteBuffer.h"
#include "suObjWriter.h"
#include "suWaveItem.h"
#include "suWaveList.h"

// The order is kept as it stands, because generators are written with references against a wave
// list.
int suObjWriter::writeWaveList(qoByteBuffer* w, const suWaveList& waves) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(waves.count());
  for (int i = 0; i < waves.count(); ++i) {
    const int result = writeWave(w, *waves.at(i));
    if (result) return result;
  }
  return 0;
}

// The key information must come before the wave data; if it fails, the data is not begun.
int suObjWriter::writeWave(qoByteBuffer* w, const suWaveItem& wave) {
  if (!w) return 0;
  w->appendUInt8(kWaveVersion);
  w->appendShortString(wave.name);
  const int result = waveWriter.writeKeyInfo(w, wave.keyInfo);
  if (result) return result;
  return waveWriter.writeWaveData(w, wave.data);
}
