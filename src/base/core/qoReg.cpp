/*
 * Reads, writes, counts and deletes registry keys and values below the root key given to the
 * constructor. No subkey handle is kept between calls: the operations open the key, do their work
 * and close it again, and a failed close makes the result a failure or a fallback answer. Writers
 * create missing keys, while readers open only existing ones. To list names, a caller counts first
 * and then fetches each name by its index.
 */
#include "qoReg.h"

#include <windows.h>

#include <vector>

#include "qoStr.h"
#include "qoStrList.h"
#include "qoTrace.h"

// Marks this class's trace lines; the number beside it tells which step failed.
static const char* const kRegTag = "qoReg";

// Opens an existing key; none when it cannot be opened.
static HKEY openKey(HKEY root, const qoStr& subkey, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey.text(), 0, access, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

// Opens subkey for writing, creating it and every missing key above it.
static HKEY createKey(HKEY root, const qoStr& subkey) {
  // The disposition is received but not passed on, so callers cannot tell a new key from an
  // existing one.
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(root, subkey.text(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, &disposition) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

static bool closeKey(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }

// The root handle is borrowed: the destructor does not close it, so it must stay open while this
// object is in use.
qoReg::qoReg(HKEY root) : root(root) {}

qoReg::~qoReg() {}

// Works depth first, because RegDeleteKeyA refuses a key that still has subkeys. The first child
// that fails ends the work with false, and whatever was deleted before it stays deleted.
bool qoReg::deleteTree(qoStr subkey) {
  if (subkey.length() == 0) return false;
  int n = subkeyCount(subkey);
  if (n > 0) {
    // Names first: deleting while enumerating would shift the indexes.
    qoStrList names;
    for (int i = 0; i < n; ++i) {
      qoStr name;
      if (subkeyName(subkey, i, &name)) names.append(name);
    }
    for (int i = 0; i < names.count(); ++i) {
      if (!deleteTree(strFormat("%s\\%s", subkey.text(), names.get(i).text()))) return false;
    }
  }
  if (!keyExists(subkey)) return false;
  HKEY top = openKey(root, qoStr(""), KEY_ALL_ACCESS);
  if (!top) return false;
  // The path is relative to the handle just opened, so the key being deleted is not itself held
  // open here.
  bool deleted = RegDeleteKeyA(top, subkey.text()) == ERROR_SUCCESS;
  bool closed = closeKey(top);
  return deleted && closed;
}

bool qoReg::keyExists(qoStr subkey) {
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return false;
  if (!closeKey(key)) {
    traceLog("E:%s:%d\n", kRegTag, 102);
    return false;
  }
  return true;
}

qoStr qoReg::getDefault(qoStr subkey) {
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return qoStr("");
  const DWORD capacity = 2048;
  // One byte more than the system may fill, so a value stored without its
  // NUL still ends inside the buffer.
  char buffer[capacity + 1];
  DWORD type = REG_SZ;
  DWORD size = capacity;
  LONG result = RegQueryValueExA(key, nullptr, nullptr, &type, (BYTE*)buffer, &size);
  qoStr value("");
  // Data of more than 2048 bytes is not returned in part: the value stays empty, as for a missing
  // one.
  if (result == ERROR_MORE_DATA) {
    traceLog("W:%s:%d\n", kRegTag, 61);
  } else if (result != ERROR_SUCCESS) {
    traceLog("reg get error:%d\n", (int)result);
    traceLog("W:%s:%d\n", kRegTag, 66);
  } else {
    // Three bytes stored without a NUL give size 3, and the terminator goes to index 3.
    buffer[size <= capacity ? size : capacity] = '\0';
    value = buffer;
  }
  if (!closeKey(key)) {
    traceLog("W:%s:%d\n", kRegTag, 76);
    return qoStr("");
  }
  return value;
}

bool qoReg::setDefault(qoStr subkey, qoStr value) {
  HKEY key = createKey(root, subkey);
  if (!key) {
    traceLog("E:%s:%d\n", kRegTag, 127);
    return false;
  }
  // A null value name addresses the key's default value. The + 1 stores the NUL too: "abc" takes 4
  // bytes.
  bool written = RegSetValueExA(key, nullptr, 0, REG_SZ, (const BYTE*)value.text(),
                                (DWORD)value.length() + 1) == ERROR_SUCCESS;
  if (!written) traceLog("E:%s:%d\n", kRegTag, 138);
  if (!closeKey(key)) {
    traceLog("E:%s:%d\n", kRegTag, 143);
    return false;
  }
  return written;
}

bool qoReg::deleteKey(qoStr subkey) {
  if (subkey.length() == 0) return false;
  return deleteTree(subkey);
}

// Answers the data size in bytes of the key's largest value, not of one chosen value; 0 also
// stands for a key that could not be opened or queried. getString sizes its buffer with it.
int qoReg::maxValueSize(qoStr subkey) {
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return 0;
  DWORD largest = 0;
  bool queried = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, &largest, nullptr, nullptr) == ERROR_SUCCESS;
  if (!closeKey(key) || !queried) return 0;
  return (int)largest;
}

bool qoReg::setBinary(qoStr subkey, const void* data, int size) {
  HKEY key = createKey(root, subkey);
  if (!key) {
    traceLog("E:%s:%d\n", kRegTag, 484);
    return false;
  }
  // A negative size would reach the system as a huge unsigned count.
  bool written = size >= 0 && RegSetValueExA(key, nullptr, 0, REG_BINARY, (const BYTE*)data,
                                             (DWORD)size) == ERROR_SUCCESS;
  if (!written) traceLog("E:%s:%d\n", kRegTag, 494);
  if (!closeKey(key)) {
    traceLog("E:%s:%d\n", kRegTag, 499);
    return false;
  }
  return written;
}

bool qoReg::getBinary(qoStr subkey, void* buffer, int size) {
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return false;
  DWORD got = size > 0 ? (DWORD)size : 0;
  // Data larger than size makes the call fail and the answer false. Shorter data succeeds, but the
  // number of bytes filled in is not reported.
  bool read = RegQueryValueExA(key, nullptr, nullptr, nullptr, (BYTE*)buffer, &got) == ERROR_SUCCESS;
  if (!read) traceLog("E:%s:%d\n", kRegTag, 582);
  if (!closeKey(key)) {
    traceLog("E:%s:%d\n", kRegTag, 587);
    return false;
  }
  return read;
}

int qoReg::subkeyCount(qoStr subkey) {
  HKEY key = openKey(root, subkey, KEY_ALL_ACCESS);
  if (!key) return 0;
  std::vector<char> name(4096);
  int n = 0;
  for (;;) {
    // Set anew on every step, since the call replaces it with the length of the name it found;
    // otherwise a longer name after a short one would not fit.
    DWORD length = (DWORD)name.size();
    if (RegEnumKeyExA(key, (DWORD)n, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    // n is both the next index and the count so far; any error ends the count, not only the end of
    // the list.
    ++n;
  }
  if (!closeKey(key)) {
    traceLog("E:%s:%d\n", kRegTag, 408);
    return 0;
  }
  return n;
}

// The result is emptied before anything can fail, so a key that cannot be opened or an index out
// of range leaves an empty text in out.
bool qoReg::subkeyName(qoStr subkey, int index, qoStr* out) {
  *out = "";
  HKEY key = openKey(root, subkey, KEY_ALL_ACCESS);
  if (!key) {
    traceLog("E:%s:%d\n", kRegTag, 432);
    return false;
  }
  std::vector<char> name(4096);
  DWORD length = (DWORD)name.size();
  bool found = index >= 0 && RegEnumKeyExA(key, (DWORD)index, name.data(), &length, nullptr,
                                           nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  if (found) {
    *out = name.data();
  } else {
    traceLog("E:%s:%d\n", kRegTag, 450);
  }
  if (!closeKey(key)) {
    traceLog("E:%s:%d\n", kRegTag, 455);
    return false;
  }
  return found;
}

bool qoReg::setString(qoStr subkey, qoStr name, qoStr value) {
  if (subkey.length() == 0 || name.length() == 0) return false;
  HKEY key = createKey(root, subkey);
  if (!key) return false;
  bool written = RegSetValueExA(key, name.text(), 0, REG_SZ, (const BYTE*)value.text(),
                                (DWORD)value.length() + 1) == ERROR_SUCCESS;
  bool closed = closeKey(key);
  return written && closed;
}

// A value that cannot be read gives an empty text, but a key that cannot be opened or closed gives
// "0", so callers must expect both.
qoStr qoReg::getString(qoStr subkey, qoStr name) {
  if (subkey.length() == 0 || name.length() == 0) return qoStr("");
  int largest = maxValueSize(subkey);
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return qoStr("0");
  // The size the system may fill is the largest value plus one byte; one
  // more keeps a NUL behind a value stored without one.
  std::vector<char> buffer((size_t)largest + 2, '\0');
  DWORD size = (DWORD)largest + 1;
  DWORD type = REG_SZ;
  LONG result = RegQueryValueExA(key, name.text(), nullptr, &type, (BYTE*)buffer.data(), &size);
  qoStr value("");
  if (result == ERROR_SUCCESS) {
    // With a largest value of 4 bytes the buffer has 6 and the system may fill 5; the cap keeps
    // the terminator at index 5 or below.
    buffer[size <= (DWORD)largest + 1 ? size : (DWORD)largest + 1] = '\0';
    value = buffer.data();
  }
  if (!closeKey(key)) return qoStr("0");
  return value;
}

int qoReg::valueCount(qoStr subkey) {
  if (subkey.length() == 0) return 0;
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return 0;
  std::vector<char> name(4096);
  int n = 0;
  for (;;) {
    // Restored for each call, as in subkeyCount.
    DWORD length = (DWORD)name.size();
    if (RegEnumValueA(key, (DWORD)n, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    ++n;
  }
  if (!closeKey(key)) return 0;
  return n;
}

// Failures are told in the text itself: "1" when the index lies past the last value, "0" for an
// empty subkey, a key that cannot be opened or closed, or another error.
qoStr qoReg::valueName(qoStr subkey, int index) {
  if (subkey.length() == 0) return qoStr("0");
  HKEY key = openKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return qoStr("0");
  char name[1024];
  // The data is fetched along with the name but not used; a value with more than 1024 bytes of
  // data fails the call and so answers "0".
  BYTE data[1024];
  DWORD nameLength = sizeof(name);
  DWORD dataLength = sizeof(data);
  DWORD type = 0;
  // A negative index would turn into a huge unsigned one and look like the end of the list, so it
  // gets its own error and answers "0".
  LONG result = index < 0 ? ERROR_INVALID_PARAMETER
                          : RegEnumValueA(key, (DWORD)index, name, &nameLength, nullptr, &type,
                                          data, &dataLength);
  qoStr answer;
  if (result == ERROR_SUCCESS) {
    answer = name;
  } else if (result == ERROR_NO_MORE_ITEMS) {
    answer = "1";
  } else {
    answer = "0";
  }
  if (!closeKey(key)) return qoStr("0");
  return answer;
}
