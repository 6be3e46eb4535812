#include "qosEnvFolder.h"

#include <cstring>
#include <string>

#include "qoFolderGuard.h"
#include "qoPathText.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kEnvFolderTag = "qosEnvFolder";
static const char* const kFolderWord = "Tarnwick Melvora";

bool isEnvironmentSuffix(qoStr sub) {
  if (sub.length() == 0) return true;
  if (!isPlainName(sub)) return false;
  return strstr(sub.text(), "..") == nullptr;
}

bool isEnvironmentFolder(qoStr folder) {
  std::string text = stripTrailingBackslashes(folder).text();
  // The last component, found with the separators that stand on their own.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isLeadByte(text[i]) && i + 1 < text.size()) {
      ++i;
    } else if (text[i] == '\\') {
      start = i + 1;
    }
  }
  if (start == 0) return false;  // relative, or no folder above it
  std::string last = text.substr(start);
  std::string word = kFolderWord;
  if (last == word) return true;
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
