#pragma once
// The window that holds the temperament chart's colouring settings. A score
// file carries them with the temperament, so the score file service lets
// the window copy them into the container writer before a save and take
// them from the reader after a read. The main window installs itself; with
// none installed a score is written with the writer's own settings and a
// read leaves the window as it was.

#include "qoInstalled.h"

class qofDocReader;
class qofDocWriter;

class qocTemperColouringHost : public qoInstalled<qocTemperColouringHost> {
public:
  virtual ~qocTemperColouringHost() = default;
  // Copies the window's settings into the writer. True.
  virtual bool giveColouring(qofDocWriter* writer) = 0;
  // Copies the reader's settings into the window. True.
  virtual bool takeColouring(qofDocReader* reader) = 0;
};
