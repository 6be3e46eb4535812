#include "suInstaller.h"

#include <cstring>
#include <string>

static const char* const kInstallKinds[] = {"vqsinst", "vqswork", "zqinst", "zqwork", "zqainst", "zqawork"};

suInstaller::suInstaller() {}

suInstaller::~suInstaller() {}

bool suInstaller::prepare(HINSTANCE__* instance, qoStr commandLine) {
  (void)instance;
  std::string line = commandLine.text() ? commandLine.text() : "";
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
  if (line.empty()) return false;
  // The title and extension are taken after the last folder separator;
  // a trail byte 0x5C of a Shift-JIS character is not a separator.
  size_t nameStart = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') nameStart = i + 1;
  }
  std::string name = line.substr(nameStart);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  std::string ext = name.substr(dot + 1);
  for (const char* kind : kInstallKinds) {
    if (_stricmp(ext.c_str(), kind) == 0) {
      packagePath = line.c_str();
      return true;
    }
  }
  return false;
}

int suInstaller::install() {
  return 1;
}
