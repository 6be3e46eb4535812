/*
 * Turns a home and a suffix into the path of an environment's folder, and trims both texts when
 * they come through the setters. The setters leave the folder as it was, so updateFolder has to
 * follow them before the folder is used. copyFrom takes the folder over as it stands instead of
 * deriving it.
 */
#include "qosEnv.h"

#include <new>

#include "qoPathText.h"

static const char* const kEnvFolderName = "Tarnwick Melvora";

// A text of only c becomes empty, unlike qoStr::trimmed.
static qoStr withoutEnds(qoStr text, char c) {
  const char* bytes = text.text();
  int start = 0;
  int end = text.length();
  while (start < end && bytes[start] == c) ++start;
  while (end > start && bytes[end - 1] == c) --end;
  return text.mid(start, end - start);
}

// Leading backslashes are always separators; trailing ones only when they
// are no trail byte of a double-byte character.
static qoStr withoutBackslashEnds(qoStr text) {
  qoStr stripped = stripTrailingBackslashes(text);
  const char* bytes = stripped.text();
  int start = 0;
  while (bytes[start] == '\\') ++start;
  return stripped.from(start);
}

qosEnv::qosEnv() { reset(); }

qosEnv::~qosEnv() {}

bool qosEnv::reset() {
  number = 0;
  name = "";
  sub = "";
  home = "";
  lockUser = false;
  lockPath = false;
  return updateFolder();
}

bool qosEnv::copyFrom(const qosEnv& other) {
  number = other.number;
  name = other.name;
  sub = other.sub;
  home = other.home;
  lockUser = other.lockUser;
  lockPath = other.lockPath;
  folder = other.folder;
  return true;
}

qosEnv* qosEnv::clone() const {
  qosEnv* copy = new (std::nothrow) qosEnv();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qosEnv::setSub(qoStr text) {
  sub = withoutEnds(text, ' ');
  return true;
}

bool qosEnv::setHome(qoStr text) {
  home = withoutBackslashEnds(withoutEnds(text, ' '));
  return true;
}

bool qosEnv::updateFolder() {
  // Home is stripped here as well because it can be assigned without setHome, as qosEnvList::load
  // does. Home "d:\work\" with sub "b" gives "d:\work\Tarnwick Melvora b".
  folder = withoutBackslashEnds(home.length() > 0 ? home : qoStr("c:")) + "\\" + kEnvFolderName;
  if (sub.length() > 0) folder = folder + " " + sub;
  return true;
}
