#pragma once
// An instrument document of the built-in sound source, as the workstation's
// list of open instruments keeps it: its kind, its identifier and where it
// is stored. Its content and saving come with the instrument editors; the
// format operations are where a document follows the workstation's audio
// formats (nothing to follow yet).

#include "suInstId.h"
#include "suPresetStore.h"

class suInstFile {
public:
  // Kind 0, identifier cleared, store empty.
  suInstFile();
  explicit suInstFile(int kind);
  suInstFile(const suInstFile&) = delete;
  suInstFile& operator=(const suInstFile&) = delete;
  virtual ~suInstFile();

  // The workstation's output and input formats: sample rate, bits per
  // sample and frames per block. True.
  virtual bool setOutputFormat(double rate, int bits, int frames);
  virtual bool setInputFormat(double rate, int bits, int frames);

  int kind;  // 1 is a document that the look-ups by identifier and path pass over
  suInstId id;
  suPresetStore store;
};
