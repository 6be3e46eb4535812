#pragma once
// The files below a folder, for tests that check that an operation made
// its file where it belongs and nowhere else.
#include <algorithm>
#include <string>
#include <vector>

#include "qoFindFile.h"
#include "qoStr.h"
#include "qoStrList.h"

// Every file below folder, at any depth, as full paths.
inline std::vector<std::string> qoTestFilesBelow(const std::string& folder) {
  qoStrList list;
  qoFindFile().search(&list, folder.c_str(), "", nullptr, 0);
  std::vector<std::string> files;
  for (int i = 0; i < list.count(); ++i) files.push_back(list.get(i).text());
  return files;
}

// The files below folder that before does not hold.
inline std::vector<std::string> qoTestFilesAdded(const std::string& folder,
                                                 const std::vector<std::string>& before) {
  std::vector<std::string> added;
  for (const std::string& path : qoTestFilesBelow(folder))
    if (std::find(before.begin(), before.end(), path) == before.end()) added.push_back(path);
  return added;
}
