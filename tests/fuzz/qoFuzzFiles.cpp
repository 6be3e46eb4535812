// Files shared by the fuzz targets.
#include <windows.h>

#include <string>

#include "qoFuzzTarget.h"
#include "qoTextScan.h"

std::string qoFuzzScratch(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "qoFuzz_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

static std::string le32(unsigned v) {
  std::string s;
  // Low byte first whatever the host's order: 0x0102 gives 02 01 00 00.
  for (int i = 0; i < 4; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}

std::string qoFuzzContainer(const std::string& magic, bool field16, int major, int minor,
                            const std::string& payload, std::vector<qoFuzzField>* fields) {
  std::string head = magic;
  if (field16) head.resize(16, '\0');
  else head += '\0';
  head += (char)major;
  head += (char)minor;
  head += le32((unsigned)byteSum16(payload.data(), (int)payload.size()));
  // Taken before the length is appended, so it is the length's own offset: 16 + 2 + 4 = 22 with
  // the 16-byte magic.
  if (fields) fields->push_back(qoFuzzField{(int)head.size(), 4});
  head += le32((unsigned)payload.size());
  return head + payload;
}

void qoFuzzFixContainer(std::string& bytes) {
  size_t head = bytes.compare(0, 10, "QOMV-SCORE") == 0 ? 16 : bytes.find('\0');
  if (head == std::string::npos) return;
  if (bytes.compare(0, 10, "QOMV-SCORE") != 0) ++head;
  size_t at = head + 2;
  // Two version bytes, then four of checksum and four of length; anything shorter stays as it is.
  // The length is left alone, so a damaged one still reaches the reader, and the sum covers the
  // bytes really present.
  if (bytes.size() < at + 8) return;
  std::string payload = bytes.substr(at + 8);
  std::string sum = le32((unsigned)byteSum16(payload.data(), (int)payload.size()));
  bytes.replace(at, 4, sum);
}
