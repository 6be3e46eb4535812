/*
 * Decides whether a path found in a document may be opened, and loads WAVE files through a cache
 * that lives as long as one load. Constructing an object makes it the thread's current load and
 * destroying it brings back the one before, so loads must end in reverse order on the thread that
 * began them. The static functions work on whichever load is current; a nested load neither shares
 * the outer one's cache nor looks at its folder.
 */
#include "suRefFileLoad.h"

#include <cstring>
#include <map>
#include <string>

#include "muiMain.h"
#include "qoFolderPath.h"
#include "qoTrace.h"
#include "waveBuffer.h"
#include "waveBufferFiles.h"
#include "waveOpContext.h"
#include "waveRiffResult.h"

namespace {

thread_local suRefFileLoad* currentLoad = nullptr;

std::string refLoadText(const qoStr& s) {
  return s.text() ? std::string(s.text(), s.length()) : std::string();
}

// The key under which one file is read once.
std::string refLoadKey(const qoStr& normalised) { return caseFolded(refLoadText(normalised)); }

// path lies directly in folder (both normalised), not in a folder below.
bool refLoadBeside(const qoStr& folder, const qoStr& path) {
  if (folder.length() == 0 || !isInsideFolder(folder, path)) return false;
  return refLoadKey(normalisedPath(path).directory()) == refLoadKey(folder);
}

}  // namespace

struct suRefFileLoad::cache {
  std::map<std::string, std::unique_ptr<waveBuffer>> waves;
  std::map<std::string, int> failed;
  int read = 0;
};

suRefFileLoad::suRefFileLoad(const qoStr& namingFile)
    : m_cache(new cache()), m_outer(currentLoad) {
  // A document on the network leaves m_folder empty, so nothing counts as beside it.
  if (namingFile.length() > 0 && !isNetworkPath(namingFile))
    m_folder = normalisedPath(namingFile).directory();
  currentLoad = this;
}

suRefFileLoad::~suRefFileLoad() {
  if (currentLoad == this) currentLoad = m_outer;
}

bool suRefFileLoad::mayOpen(const qoStr& path) {
  if (path.length() == 0 || isNetworkPath(path)) return false;
  if (currentLoad && refLoadBeside(currentLoad->m_folder, path)) return true;
  muiMain* host = muiMain::instance();
  if (!host) return false;
  const qoStr roots[2] = {host->soundRootFolder(), host->factoryRootFolder()};
  for (const qoStr& root : roots)
    if (root.length() > 0 && isInsideFolder(root, path)) return true;
  return false;
}

int suRefFileLoad::loadWave(qoStr path, waveBuffer& buffer) {
  // Runs before the cache is consulted, so a remembered wave is not handed out for a path that is
  // refused.
  if (!mayOpen(path)) {
    traceLog("E:%s:%d\n", "suRefFileLoad", __LINE__);
    return waveRiffRefusedPath;
  }
  if (!currentLoad) return waveLoadFile(path, buffer);
  cache& c = *currentLoad->m_cache;
  const std::string key = refLoadKey(normalisedPath(path));
  auto failed = c.failed.find(key);
  // A file that failed once gives the same code again without another read.
  if (failed != c.failed.end()) return failed->second;
  auto found = c.waves.find(key);
  if (found == c.waves.end()) {
    // Read into a buffer of its own, so a failed read leaves the caller's buffer untouched and
    // puts no partial wave in the cache.
    std::unique_ptr<waveBuffer> loaded(new waveBuffer());
    const int result = waveLoadFile(path, *loaded);
    ++c.read;
    if (result != 0) {
      c.failed[key] = result;
      return result;
    }
    found = c.waves.emplace(key, std::move(loaded)).first;
  }
  waveOpContext ctx;
  if (!buffer.assign(ctx, *found->second)) {
    traceLog("E:%s:%d\n", "suRefFileLoad", __LINE__);
    return waveRiffReadFailed;
  }
  return 0;
}

int suRefFileLoad::filesRead() {
  return currentLoad ? currentLoad->m_cache->read : 0;
}
