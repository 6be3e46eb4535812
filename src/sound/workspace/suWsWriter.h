#pragma once
// Writes the workstation record of the sound workspace (version 9): the
// workstation's three effect sets, its tone set-up when asked for, its
// level factor and master attenuation. The legacy record writers (instrument
// references and embedded instruments, part records and temperaments) serve
// only the tests that build older workspaces; they call one another.
// Every operation answers 0 or the first error of a nested codec.

#include <cstdint>

#include "qoPtrList.h"
#include "suAmbWriter.h"
#include "suCodec.h"
#include "suFxWriter.h"
#include "suObjWriter.h"
#include "suWaveWriter.h"

class qoByteBuffer;
class suFxSet;
class suInstFile;
class suOpenInstList;
class suTemperament;
class suVqsInst;
class suWs;

class suWsWriter : public suCodec {
public:
  // The record version written.
  static const int kVersion = 9;

  suWsWriter();
  ~suWsWriter() override;

  // Position of document in instRefs; -1 when it is not there.
  virtual int indexOfInst(const suInstFile* document) const;
  // The embedded list, then the reference list, of the documents of list.
  virtual int writeInstRefsOfState(qoByteBuffer& out, const suOpenInstList& list);
  // Byte 0, int16 count, the documents embedded (version 2).
  virtual int writeInstEmbeddedList(qoByteBuffer& out, const suOpenInstList& list);
  // Byte 0, int16 count, a reference per document.
  virtual int writeInstRefList(qoByteBuffer& out, const suOpenInstList& list);
  // Version 1: name, parameters, effect set, instrument reference (position
  // + 1 in instRefs, 0 none), ambience.
  virtual int writePartRecord(qoByteBuffer& out, const suVqsInst& part);
  // Version 5 of the part parameters.
  virtual int writePartParams(qoByteBuffer& out, const suVqsInst& part);
  virtual int writeInstEmbedded(qoByteBuffer& out, const suInstFile& document);
  virtual int writeInstRef(qoByteBuffer& out, const suInstFile& document);
  // Byte 0, the reference pitch, the twelve offsets.
  virtual int writeTemperament(qoByteBuffer& out, const suTemperament& temperament);
  // The workstation to write; instRefs emptied. 0.
  virtual int setWorkstation(suWs* ws);
  // The workstation record; 10013 without a workstation.
  virtual int writeWorkstation(qoByteBuffer& out);

  // ---- Members, in order
  suObjWriter objWriter;   // tone set-up records (compact 0)
  suFxWriter fxWriter;     // the three effect sets
  suAmbWriter ambWriter;   // ambience of legacy part records
  suWaveWriter waveWriter;  // not used by the workspace records
  suWs* workstation;
  uint8_t writeTones;      // set by the container: the tone set-up is stored
  qoPtrList<suInstFile*> instRefs;  // not owned; legacy records only
};
