#pragma once
// Reader of the text score format 4.3: the 3.0 format with a channel
// section of twenty fields ("channel.43", ordinary field rule), a
// temperament section ("temper.43") and a section of software sound
// modules ("module.vst.43") that nothing is kept of. Every channel takes
// the reader's default module before it is converted.

#include "qof0300.h"

class qof0430 : public qof0300 {
public:
  qof0430();

  // Channel, program, bank values with their order, sends, texts and
  // additional numbers; a line whose first field reads 0 is skipped.
  bool readChannelSection(FILE* file, qofData& store) override;
  ~qof0430() override;
  bool readFile(qoStr path, qofData& store) override;

  // "file", "name", "cents", "key" and "hz" into the store's temperament
  // record. True.
  virtual bool readTemperSection(FILE* file, qofData& store);
  // Read to its "}"; the store receives nothing. True.
  virtual bool readModuleVstSection(FILE* file, qofData& store);
  // convertChannels with each channel's own module name; mode is not used.
  virtual bool convertChannelsByModule(qofData& store, int mode);
  // Every channel entry takes the reader's default module name.
  virtual bool assignChannelModules(qofData& store);
};
