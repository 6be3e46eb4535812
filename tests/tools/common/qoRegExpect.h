#pragma once
// Registry cases of the companion tools run in a throwaway copy of the
// test prefix (tools/registry-check.sh): there they may write the
// product's keys, which the editor's own tests also use, and they name the
// values that `wine reg query` must then show on the host.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// True inside the throwaway prefix copy.
inline bool inScratchPrefix() {
  return getenv("QO_SCRATCH_PREFIX") != nullptr;
}

#define QO_REGISTRY_CASE()                                                             \
  do {                                                                                 \
    if (!inScratchPrefix())                                                            \
      GTEST_SKIP() << "writes the registry: runs in a prefix copy (registry-check.sh)"; \
  } while (0)

// Appends lines to the expectation file of registry-check.sh.
class qoRegExpect {
public:
  // The key (full root name) is read back with /s; only the values named
  // below it may show.
  static void query(const std::string& key) { line("Q\t" + key); }
  // name "@" is the default value.
  static void text(const std::string& key, const std::string& name, const std::string& data) {
    line("V\t" + key + "\t" + name + "\tREG_SZ\t" + data);
  }
  static void binary(const std::string& key, const std::string& name, const std::string& bytes) {
    std::string hex;
    char digits[4];
    for (unsigned char b : bytes) {
      snprintf(digits, sizeof digits, "%02X", b);
      hex += digits;
    }
    line("V\t" + key + "\t" + name + "\tREG_BINARY\t" + hex);
  }

private:
  static void line(const std::string& text) {
    const char* path = getenv("QO_REG_EXPECT");
    if (!path) return;
    FILE* f = fopen(path, "ab");
    ASSERT_NE(f, nullptr) << path;
    fprintf(f, "%s\n", text.c_str());
    fclose(f);
  }
};

// Copies root\from with everything below it to HKEY_CURRENT_USER\to, so
// that a later case's changes leave this one's state for the host to read.
// A missing source gives an empty copy.
inline bool snapshotKey(HKEY root, const std::string& from, const std::string& to) {
  RegDeleteTreeA(HKEY_CURRENT_USER, to.c_str());
  HKEY target = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &target, nullptr) != ERROR_SUCCESS)
    return false;
  HKEY source = nullptr;
  bool copied = true;
  if (RegOpenKeyExA(root, from.c_str(), 0, KEY_READ, &source) == ERROR_SUCCESS) {
    copied = RegCopyTreeA(source, nullptr, target) == ERROR_SUCCESS;
    RegCloseKey(source);
  }
  RegCloseKey(target);
  return copied;
}
