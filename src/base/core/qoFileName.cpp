#include "qoFileName.h"

#include <cstring>
#include <string>

#include "qoStr.h"
#include "qoTextScan.h"

// 0x40..0x7E and 0x80..0xFC: what may follow a lead byte in code page 932.
static bool isNameTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

static bool isRefusedNameByte(unsigned char b) {
  return b < 0x20 || b == 0x7F || (b != 0 && strchr("\\/:*?\"<>|", b) != nullptr);
}

// Windows drops dots and blanks at the end of a name, and a name starting
// with one is "." or ".." or hidden from the user.
static bool isNameEndByte(char b) {
  return b == '.' || b == ' ';
}

static char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

// The part before the first dot, blanks at its end dropped, is a device:
// Windows opens the device for "nul.txt" as for "NUL". Dots and blanks are
// never trail bytes, so a byte search finds only real ones.
static bool isDeviceName(const std::string& name) {
  size_t end = name.find('.');
  if (end == std::string::npos) end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  std::string base;
  for (size_t i = 0; i < end; ++i) base += upperAscii(name[i]);
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

// Bytes of the character at i that stand whole in a name: 2 for a lead
// byte with its trail byte, 1 for an allowed single byte, 0 for a byte that
// is refused (a lone lead byte among them).
static int nameCharBytes(const char* text, int length, int i) {
  unsigned char b = (unsigned char)text[i];
  if (isLeadByte(b)) return i + 1 < length && isNameTrailByte((unsigned char)text[i + 1]) ? 2 : 0;
  return isRefusedNameByte(b) ? 0 : 1;
}

bool isSafeFileName(qoStr text) {
  const char* bytes = text.text();
  int length = text.length();
  if (length == 0 || isNameEndByte(bytes[0]) || isNameEndByte(bytes[length - 1])) return false;
  for (int i = 0; i < length;) {
    int n = nameCharBytes(bytes, length, i);
    if (n == 0) return false;
    i += n;
  }
  return !isDeviceName(bytes);
}

qoStr safeFileName(qoStr text) {
  if (isSafeFileName(text)) return text;
  const char* bytes = text.text();
  int length = text.length();
  std::string name;
  for (int i = 0; i < length;) {
    int n = nameCharBytes(bytes, length, i);
    if (n == 0) {
      name += '_';
      ++i;
    } else {
      name.append(bytes + i, n);
      i += n;
    }
  }
  for (size_t i = 0; i < name.size() && isNameEndByte(name[i]); ++i) name[i] = '_';
  for (size_t i = name.size(); i > 0 && isNameEndByte(name[i - 1]); --i) name[i - 1] = '_';
  if (name.empty()) name = "_";
  if (isDeviceName(name)) name = "_" + name;
  return qoStr(name.c_str());
}

qoStr safeFileTitle(qoStr path) {
  qoStr title = path.fileTitle();
  return title.length() > 0 ? safeFileName(title) : qoStr("");
}
