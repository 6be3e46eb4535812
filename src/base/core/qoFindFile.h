#pragma once
// Lists folder contents into string lists. Stateless: make one on the spot.
// Folders are given without a trailing backslash; every path answered is
// folder + "\" + name. Log tag "qoFindFile".

#include <cstdint>

class qoStr;
template <class T>
class qoPtrList;
typedef qoPtrList<qoStr> qoStrList;

// Asked once before each directory entry is looked at, on the caller's
// thread; false stops the search. The user value may carry a pointer.
typedef bool (*qoFindContinueFunc)(intptr_t user);

class qoFindFile {
public:
  // Appends every file below folder, sub-folders at any depth, depth first in
  // the order the system delivers the entries. extension: lower case without
  // the dot, compared with the lowered extension of each name; empty takes
  // every file. A folder that cannot be searched counts as empty. False only
  // when callback (may be none) stopped it; what was found stays in out.
  virtual bool search(qoStrList* out, qoStr folder, qoStr extension, qoFindContinueFunc callback,
                      intptr_t user);
  virtual ~qoFindFile();
  // search, after clearing out when clearFirst; a stop is warning 51. True.
  virtual bool find(qoStrList* out, qoStr folder, qoStr extension, qoFindContinueFunc callback,
                    intptr_t user, bool clearFirst);
  // Clears both lists, then the name and the full path of every sub-folder
  // (not "." and ".."), at the same index. A folder that cannot be searched:
  // error 149, false.
  virtual bool listSubfolders(qoStrList* names, qoStrList* paths, qoStr folder);
  // Clears out, then the full paths of the non-folder entries of folder that
  // match pattern (such as "*.*"); no recursion. False when the folder cannot
  // be searched.
  virtual bool listFiles(qoStrList* out, qoStr folder, qoStr pattern);
  // Ascending unsigned byte order, no case folding. True.
  virtual bool sortByName(qoStrList* list);

  // The list sort's compare function over two qoStr elements: -1, 0 or 1;
  // a text that is a prefix of the other sorts first.
  static int compareNames(const void* a, const void* b);
};
