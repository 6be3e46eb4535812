/*
 * Narrows one folder listing down to its text files. Both lists are appended to in the same pass
 * of the loop, which is what keeps their indexes in step.
 */
#include "qocTemperList.h"

#include "qoFindFile.h"
#include "qoTrace.h"
#include "qoaPath.h"

static const int kTemperListSearchFailed = 32;

// The path service's temperament folder, on the user's side.
static const int kTemperFolderKind = 12;

qocTemperList::qocTemperList() {}

qocTemperList::~qocTemperList() {}

bool qocTemperList::load() {
  names.clear();
  paths.clear();
  qoaPath* pathService = qoaPath::instance();
  qoStrList found;
  qoFindFile finder;
  if (!pathService || !finder.listFiles(&found, pathService->folder(kTemperFolderKind, false), "*.*")) {
    traceLog("E:%s:%d\n", "qocTemperList", kTemperListSearchFailed);
    return false;
  }
  for (int i = 0; i < found.count(); ++i) {
    qoStr fileName = found.get(i).fileName();
    // The listing asks for "*.*", so the choice by extension falls here; it is lowered first, so
    // "TXT" passes too.
    if (!(fileName.extension().lower() == "txt")) continue;
    names.append(fileName.fileTitle());
    paths.append(pathService->path(kTemperFolderKind, fileName, false));
  }
  return true;
}
