/*
 * Judges by its last component alone whether a path names an environment folder, and passes only
 * such a path on to the tree removal.
 */
#include "qosEnvFolder.h"

#include <cstring>
#include <string>

#include "qoFolderGuard.h"
#include "qoPathText.h"
#include "qoStr.h"
#include "qoTrace.h"

static const char* const kEnvFolderTag = "qosEnvFolder";

bool isEnvironmentSuffix(qoStr sub) {
  if (sub.length() == 0) return true;
  if (!isPlainName(sub)) return false;
  return strstr(sub.text(), "..") == nullptr;
}

bool isEnvironmentFolder(qoStr folder) {
  // Empty for a relative name: no folder above it.
  std::string last = lastComponent(folder).text();
  std::string word = kProductFolderName;
  if (last == word) return true;
  // A name that ends right after the blank is refused too. This keeps sub at one character or
  // more, which the reads of its first and last character below rely on.
  if (last.size() <= word.size() + 1 || last.compare(0, word.size(), word) != 0) return false;
  if (last[word.size()] != ' ') return false;
  std::string sub = last.substr(word.size() + 1);
  if (sub[0] == ' ' || sub[sub.size() - 1] == ' ') return false;
  return isEnvironmentSuffix(qoStr(sub.c_str()));
}

bool deleteEnvironmentFolder(qoStr folder) {
  if (!isEnvironmentFolder(folder)) {
    traceLog("E:%s:%d\n", kEnvFolderTag, __LINE__);
    return false;
  }
  return removeFolderTree(folder);
}
