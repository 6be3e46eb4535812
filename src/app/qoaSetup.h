#pragma once
// The first-start user environment: on the first start of a program version
// on a home folder, every user-side folder is created, the factory folders
// of the install side are copied over the user side (files of the same name
// replaced, the user's other files kept) and the version stamp is written
// to the marker "setup.txt" in the user's setting folder. Later starts of
// the same version find the marker and skip the work. Failures are shown as
// install errors I-12 to I-15 (texts of 12 and 13 registered by the program
// entry) and leave the marker alone, so the next start tries again.
// Folders come from the path service. Log tag "qoaSetup". Interface thread.

#include "qoFileAccess.h"
#include "qoStr.h"

class qoaSetup {
public:
  qoaSetup();
  qoaSetup(const qoaSetup&) = delete;
  qoaSetup& operator=(const qoaSetup&) = delete;

  virtual ~qoaSetup();
  // "setup.txt" in the user-side setting folder.
  virtual qoStr setupFile();
  // "9.77.230922": the version alone, so a changed "\ver\pack.dat" builds
  // nothing.
  virtual qoStr versionStamp();
  // True when the marker is missing or its first field (up to a tab or the
  // line end) differs from the stamp. Sets context value 1 to "0".
  virtual bool needsSetup();
  // Builds the environment; false after a reported install error. The
  // argument has no effect (callers pass 0). Context value 1 tells how far
  // it came (1 creating, 2 copying, 3 stamping, 4 writing, 5 done), value 2
  // the index in the list being worked on.
  virtual bool build(int unused);

  qoFileAccess files;
  // The user environment folder the user chose for the next start (the
  // user-folder dialog stores it before the program closes); empty when
  // none was chosen.
  qoStr requestedUserFolder;
};
