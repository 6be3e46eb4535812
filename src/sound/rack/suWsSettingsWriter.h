#pragma once
// Writes the workstation's settings record, version 8, into a byte buffer
// (the application settings keep it as opaque bytes):
//   byte 8 (version);
//   the filter block: byte 1, then the output filter's record: byte 0,
//     high-pass switch (byte), cut-off (double), gain step (signed byte),
//     low-pass switch (byte), cut-off (double), gain step (signed byte),
//     band-pass switch (byte), centre (double), width (double),
//     gain step (signed byte);
//   the last space and the last subfolder (short texts);
//   the tone editor's switch (byte);
//   its view type (byte, through toStoredSwap345);
//   the audition level (double).
// Made on the stack for one call; interface thread only.

#include "suCodec.h"

class qoByteBuffer;
class suFilterStage;
class suWs;

class suWsSettingsWriter : public suCodec {
public:
  suWsSettingsWriter();
  ~suWsSettingsWriter() override;

  // Byte 1, then writeBlockValues of the filter. False when the buffer
  // failed (logged).
  virtual bool writeBlock(qoByteBuffer& out, const suFilterStage& filter);
  // The filter's record (byte 0, then its fields as above). False when the
  // buffer failed (logged).
  virtual bool writeBlockValues(qoByteBuffer& out, const suFilterStage& filter);
  // Empties out, then writes the whole record of the workstation. A record
  // that could not be written whole is not kept: out is left empty (which
  // reads back as no settings) and the answer is false (logged).
  virtual bool writeSettings(qoByteBuffer& out, const suWs& workstation);
};
