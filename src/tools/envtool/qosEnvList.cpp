/*
 * Holds the environments as owned records in memory and mirrors them in registry subkeys. load
 * deletes the present records and builds new ones, so a pointer taken from the list before it must
 * not be used after it. A change to a record reaches the registry only through save, and erase
 * marks the subkey without touching the record in memory.
 */
#include "qosEnvList.h"

#include <windows.h>

#include <cstring>
#include <new>

#include "qoFileAccess.h"
#include "qoReg.h"
#include "qoTrace.h"
#include "qosEnv.h"
#include "qosEnvFolder.h"

static const char* const kEnvProduct = "Tarnwick Melvora";

qosEnvList::qosEnvList() {}

qosEnvList::~qosEnvList() { clear(); }

qoStr qosEnvList::keyPath() const { return strFormat("Software\\%s\\users", kEnvProduct); }

qoStr qosEnvList::entryKey(int number) const { return keyPath() + strFormat("\\%04d", number); }

bool qosEnvList::clear() { return ::deleteOwnedItems(items); }

qosEnv* qosEnvList::append(qosEnv* env) { return insertAt(items.count(), env); }

qosEnv* qosEnvList::insertAt(int index, qosEnv* env) {
  if (!env) return nullptr;
  // The record belongs to the list from the call on, even when it cannot be inserted, so a caller
  // must not delete it after getting none back.
  if (index < 0 || index > items.count() || !items.insert(index, env)) {
    delete env;
    return nullptr;
  }
  return env;
}

qosEnv* qosEnvList::at(int index) const {
  return index >= 0 && index < items.count() ? items.get(index) : nullptr;
}

int qosEnvList::count() const { return items.count(); }

qosEnv* qosEnvList::findByFolder(qoStr folder) const {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->folder == folder) return items.get(i);
  }
  return nullptr;
}

qosEnv* qosEnvList::findByNumber(int number) const {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->number == number) return items.get(i);
  }
  return nullptr;
}

int qosEnvList::indexOf(const qosEnv* env) const {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i) == env) return i;
  }
  return -1;
}

int qosEnvList::numberOfFolder(qoStr folder) const {
  qosEnv* env = findByFolder(folder);
  return env ? env->number : -1;
}

// For a record the list does not hold, indexOf gives -1, which removeAt refuses, so a foreign
// pointer is not deleted.
bool qosEnvList::remove(qosEnv* env) { return removeAt(indexOf(env)); }

bool qosEnvList::removeAt(int index) {
  if (index < 0 || index >= items.count()) return false;
  delete items.removeAt(index);
  return true;
}

// The sort hands over pointers to the elements, which are pointers themselves. Comparing instead
// of subtracting avoids an overflow for numbers far apart.
static int byNumber(const void* a, const void* b) {
  int x = (*(const qosEnv* const*)a)->number;
  int y = (*(const qosEnv* const*)b)->number;
  return x < y ? -1 : (x > y ? 1 : 0);
}

int qosEnvList::freeNumber() const {
  // A sorted copy of the pointers, so the list keeps its own order by name.
  qoPtrList<qosEnv*> sorted(items);
  sorted.sort(byNumber);
  // n climbs past the taken numbers in ascending order until a gap shows. With 0, 1, 2 and 4 the 0
  // is passed over, n goes from 1 to 3, and 3 is returned on meeting 4. Without a gap the answer
  // is one above the highest number.
  int n = 1;
  for (int i = 0; i < sorted.count(); ++i) {
    int number = sorted.get(i)->number;
    if (number <= 0) continue;
    if (n < number) return n;
    // Equal: n is taken. Below: a second record of a number already
    // passed, which takes nothing more.
    if (n == number) ++n;
  }
  return n;
}

static int byNameThenSub(const void* a, const void* b) {
  const qosEnv* x = *(const qosEnv* const*)a;
  const qosEnv* y = *(const qosEnv* const*)b;
  // strcmp compares as unsigned bytes.
  int byName = strcmp(x->name.text(), y->name.text());
  return byName != 0 ? byName : strcmp(x->sub.text(), y->sub.text());
}

bool qosEnvList::load() {
  clear();
  qosEnv* fallback = new (std::nothrow) qosEnv();
  if (fallback) {
    fallback->name = "default";
    fallback->setHome(qoFileAccess().personalFolder(nullptr));
    fallback->lockUser = true;
    fallback->lockPath = true;
    fallback->updateFolder();
  }
  qoReg registry(HKEY_CURRENT_USER);
  qoStr list = keyPath();
  int subkeys = registry.subkeyCount(list);
  for (int i = 0; i < subkeys; ++i) {
    qoStr name;
    if (!registry.subkeyName(list, i, &name) || name.length() == 0) continue;
    // Read from the key of the name's number, not from the name found.
    int number = name.toInt();
    qoStr path = entryKey(number);
    if (registry.getString(path, "sw").toInt() == 0) continue;
    // The "0000" subkey lends the default record its two locks and nothing else; its name, home
    // and folder stay as set above.
    if (name == "0000") {
      if (fallback) {
        fallback->lockUser = registry.getString(path, "lock.user").toInt() != 0;
        fallback->lockPath = registry.getString(path, "lock.path").toInt() != 0;
      }
      continue;
    }
    qosEnv* env = new (std::nothrow) qosEnv();
    if (!env) continue;
    env->number = number;
    env->name = registry.getString(path, "name");
    env->sub = registry.getString(path, "sub");
    // The suffix ends the name of a folder the tool makes, deletes and
    // hands to the editor: one that names another place is no entry.
    if (!isEnvironmentSuffix(env->sub)) {
      traceLog("E:%s:%d\n", "qosEnvList", 1);
      delete env;
      continue;
    }
    env->home = registry.getString(path, "home");
    env->lockUser = registry.getString(path, "lock.user").toInt() != 0;
    env->lockPath = registry.getString(path, "lock.path").toInt() != 0;
    // findByFolder compares this text. Without the call the record would keep the folder its
    // constructor derived from an empty home.
    env->updateFolder();
    append(env);
  }
  // The default record goes in after the sort, so it stays at index 0 whatever the other names
  // are. If it could not be allocated, insertAt ignores it and the list holds only the other
  // entries.
  items.sort(byNameThenSub);
  insertAt(0, fallback);
  return true;
}

bool qosEnvList::flush() { return true; }

// The number picks the subkey, so it must be set before the call. Writing "sw" as "1" also brings
// a removed number back to life, with the values of its former entry overwritten.
bool qosEnvList::save(const qosEnv& env) {
  qoReg registry(HKEY_CURRENT_USER);
  qoStr path = entryKey(env.number);
  registry.setDefault(path, "");
  registry.setString(path, "sw", "1");
  registry.setString(path, "name", env.name);
  registry.setString(path, "sub", env.sub);
  registry.setString(path, "home", env.home);
  registry.setString(path, "lock.user", env.lockUser ? "1" : "0");
  registry.setString(path, "lock.path", env.lockPath ? "1" : "0");
  return true;
}

bool qosEnvList::erase(int number) {
  qoReg registry(HKEY_CURRENT_USER);
  qoStr path = entryKey(number);
  // A missing "sw" counts as removed too, so erasing a number that was never saved writes nothing.
  if (registry.getString(path, "sw").toInt() == 0) return true;
  registry.setString(path, "sw", "0");
  return true;
}
