#pragma once
// The score document: its parts and its bar list. One program-wide instance,
// created by the program entry last among the services (createGlobal) and
// reached through instance(); opening or starting a score empties and refills
// it, never replaces it. Interface thread only.

#include "qoPtrList.h"

class qocBar;
class qocPart;

class qocScore {
public:
  qocScore();
  qocScore(const qocScore&) = delete;
  qocScore& operator=(const qocScore&) = delete;
  virtual ~qocScore();

  // By index in the part list (0 is the conductor part); none outside it.
  virtual qocPart* getPart(int index);
  // By index in the bar list; none outside it.
  virtual qocBar* barAt(int index);
  // Recomputes what depends on the parts and bars and marks the document
  // modified; true.
  virtual bool refreshAll();

  // None before createGlobal and after destroyGlobal.
  static qocScore* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<qocPart*> parts;  // owned
  qoPtrList<qocBar*> bars;    // owned
  unsigned char modified;     // shown as " *" in the window title
};
