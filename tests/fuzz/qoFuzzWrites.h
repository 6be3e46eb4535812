#pragma once
// What a reader wrote outside the driver's scratch files: a list of the
// names, sizes and write times under the prefix's drive (every user and
// document folder, the program data and the system folders, following the
// shell folders Wine links to the host) and under the executable's own
// folder, taken before and after a stretch of inputs and compared. The
// driver's own files (the temporary folder's "qoFuzz_<process>_" entries,
// the executable's "fuzz-" outputs) are left out; folders count by name
// only, as each file made in them changes their time. Wine's directory
// watch reports nothing below the watched folder's own entries, so a watch
// of the drive's root would miss a file written two folders down: the
// snapshot is what holds. A walk of the drive costs about 0.1-0.3 s, so the
// driver takes one every few thousand inputs and looks closer only when
// something changed.
#include <map>
#include <string>
#include <vector>

class qoFuzzWrites {
public:
  qoFuzzWrites();
  // Walks every root afresh; false when no root could be listed.
  bool take();
  // The names added, removed or changed since before (sorted).
  std::vector<std::string> changedSince(const qoFuzzWrites& before) const;
  // Size and write time of one name now, for a closer look at the names a
  // stretch changed; empty when it is not there.
  static std::string stateOf(const std::string& path);
  // The roots walked (the drive's root and the executable's folder).
  const std::vector<std::string>& roots() const { return m_roots; }

private:
  bool walk(const std::string& folder, int depth);
  bool leftOut(const std::string& folder, const char* name) const;
  std::vector<std::string> m_roots;
  std::string m_temp;       // the temporary folder, with its backslash
  std::string m_ownPrefix;  // "qoFuzz_<process>_"
  std::string m_exeFolder;
  std::map<std::string, std::string> m_entries;
};
