#pragma once
// The notation font sets that printing can use: one per "*.qovfont" file of
// the vector font folder, each named after its file. The list owns its
// sets. The print service fills it once at start-up and looks a set up by
// the print layout's symbol font each time it lays the score out.

#include "qoPtrList.h"
#include "qoStr.h"

class qocNotationFontSet;

class qocVectorFontList {
public:
  qocVectorFontList();
  qocVectorFontList(const qocVectorFontList&) = delete;
  qocVectorFontList& operator=(const qocVectorFontList&) = delete;
  virtual ~qocVectorFontList();

  // Deletes every set. True.
  virtual bool clear();
  // A new empty set at the end of the list, which keeps it; none when it
  // cannot be allocated.
  virtual qocNotationFontSet* addNew();
  // The first set, in list order, whose name equals name byte for byte;
  // none when no set has it.
  virtual qocNotationFontSet* findByName(qoStr name);
  // The list becomes the sets of folder's "*.qovfont" files (no sub-folder),
  // in the order the directory answers them. A file that cannot be read
  // still gives its set (defaults, named after the file); a missing folder
  // gives an empty list. True.
  virtual bool loadFolder(qoStr folder);

  qoPtrList<qocNotationFontSet*> sets;  // owned
};
