#include "qoPathText.h"

#include <cstring>
#include <string>

#include "qoFileName.h"
#include "qoFolderPath.h"
#include "qoStr.h"
#include "qoTextScan.h"

// Byte offset of the last separator in text[0, end), -1 when none; lead
// bytes take their trail byte with them.
static int lastSeparatorBefore(const char* text, int end) {
  int found = -1;
  for (int i = 0; i < end; ++i) {
    if (isLeadByte(text[i]) && i + 1 < end) {
      ++i;
    } else if (text[i] == '\\') {
      found = i;
    }
  }
  return found;
}

// Length of text without its trailing separators.
static int lengthWithoutTrailingSeparators(const char* text, int length) {
  // Only a separator that stands as a byte of its own counts: walk forward
  // and remember where the final run of separators starts.
  int runStart = length;
  for (int i = 0; i < length; ++i) {
    if (isLeadByte(text[i]) && i + 1 < length) {
      ++i;
      runStart = length;
    } else if (text[i] == '\\') {
      if (runStart == length) runStart = i;
    } else {
      runStart = length;
    }
  }
  return runStart;
}

qoStr stripTrailingBackslashes(qoStr path) {
  return path.left(lengthWithoutTrailingSeparators(path.text(), path.length()));
}

qoStr withRootBackslash(qoStr path) {
  int n = path.length();
  if (n > 0 && path.text()[n - 1] == ':') return path + "\\";
  return path;
}

qoStr enclosedIn(qoStr text, char c) {
  return qoStr(c) + text + qoStr(c);
}

qoStr relativePath(qoStr folder, qoStr path) {
  if (path.length() <= folder.length()) return qoStr("");
  return path.from(folder.length() + 1);
}

qoStr parentIfLastIs(qoStr folder, qoStr name) {
  const char* text = folder.text();
  int end = lengthWithoutTrailingSeparators(text, folder.length());
  int separator = lastSeparatorBefore(text, end);
  int start = separator + 1;
  if (end - start != name.length() || memcmp(text + start, name.text(), end - start) != 0)
    return folder;
  return separator < 0 ? qoStr("") : folder.left(separator);
}

qoStr lastComponent(qoStr path) {
  const char* text = path.text();
  int end = lengthWithoutTrailingSeparators(text, path.length());
  int separator = lastSeparatorBefore(text, end);
  if (separator < 0) return qoStr("");
  return path.left(end).from(separator + 1);
}

// Whether text[start, end) holds a separator byte of its own.
static bool holdsSeparator(const char* text, int start, int end) {
  for (int i = start; i < end; ++i) {
    if (isLeadByte(text[i]) && i + 1 < end) {
      ++i;
    } else if (text[i] == '\\') {
      return true;
    }
  }
  return false;
}

static bool isDotName(const char* text, int length) {
  return (length == 1 && text[0] == '.') || (length == 2 && text[0] == '.' && text[1] == '.');
}

// The program's one file-name check, which also refuses ".", "..", "/"
// and ":".
static bool isPlainNameSpan(const char* text, int length) {
  return isSafeFileName(qoStr(std::string(text, length).c_str()));
}

bool isPlainName(qoStr text) {
  return isPlainNameSpan(text.text(), text.length());
}

bool isRelativeNamePath(qoStr text) {
  return isSafeRelativePath(text);
}

bool isRegistryName(qoStr text) {
  const char* bytes = text.text();
  int length = text.length();
  if (length == 0 || isDotName(bytes, length)) return false;
  return !holdsSeparator(bytes, 0, length);
}
