#pragma once
// An instrument document of the built-in sound source, as the workstation's
// list of open instruments keeps it: its kind, its identifier, where it is
// stored and, for a kind-1 instrument, its contents. Saving comes with the
// instrument editors; the format operations are where a document follows
// the workstation's audio formats (nothing to follow yet).

#include "suContentList.h"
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
  suContentList contents;  // a kind-1 instrument's sound; empty for the others
};
