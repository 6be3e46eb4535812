#pragma once
// What the score document asks of the application object: the window title
// and the modified mark, quiet level meters while the part list changes
// and the edit commands after the selection changed. The application
// object installs itself when it is made; with none installed the score
// keeps its own modified flag and nothing else happens.

#include "qoInstalled.h"
#include "qoStr.h"

class qocScoreHost : public qoInstalled<qocScoreHost> {
public:
  virtual ~qocScoreHost() = default;
  // The path becomes the document's; with saved the score is no longer
  // modified and the path enters the recent files. True.
  virtual bool setDocumentTitle(qoStr path, bool saved) = 0;
  // Stores the score's modified flag and refreshes the title. True.
  virtual bool setModified(bool modified) = 0;
  // Around part insertion and removal. True.
  virtual bool suspendMeters() = 0;
  virtual bool resumeMeters() = 0;
  // The part-list guard: set from start-up until the first score and
  // while parts are inserted or removed; level displays show 0 meanwhile.
  // A host without one answers false.
  virtual bool metersSuspended() { return false; }
  // The edit commands (cut, copy, delete, paste) follow the editor's
  // selection and clipboard; a host without them does nothing. True.
  virtual bool updateEditCommands() { return true; }
};
