#pragma once
// The folder in which the rack looks for module definition files
// (".mdef"): the user's home folder followed by "\module". One program-wide
// object, made and installed by the sound side at start-up (install,
// instance); with none installed the rack knows no definitions.

#include "qoInstalled.h"
#include "qoStr.h"

class suModuleFolder : public qoInstalled<suModuleFolder> {
public:
  suModuleFolder();
  suModuleFolder(const suModuleFolder&) = delete;
  suModuleFolder& operator=(const suModuleFolder&) = delete;

  virtual ~suModuleFolder();
  // folder := base + "\module"; true.
  virtual bool setBaseFolder(qoStr base);

  qoStr folder;
};
