#pragma once
// The temperament files of the user's temperament folder (folder kind 12 of
// the path service), as the temperament panel offers them: element i of
// names and paths belongs to the same file. Log tag "qocTemperList": 32 a
// folder that cannot be searched.

#include "qoStrList.h"

class qocTemperList {
public:
  qocTemperList();
  qocTemperList(const qocTemperList&) = delete;
  qocTemperList& operator=(const qocTemperList&) = delete;
  virtual ~qocTemperList();
  // Empties both lists, then every ".txt" file of the folder (any case) in
  // the order the system delivers them; false (logged) when the folder
  // cannot be searched or there is no path service.
  virtual bool load();

  qoStrList names;  // file names without folder and extension
  qoStrList paths;  // full paths
};
