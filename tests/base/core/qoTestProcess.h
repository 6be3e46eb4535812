#pragma once
// Starting a program from a test or a test driver. Under load Wine now and
// then refuses a process start for a moment; the program is not on trial
// there, so a refused start is tried once more, and a line says so.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

// CreateProcessA(application, commandLine ... folder): application and
// folder may be null. False after a second refusal, with its error in
// *error when given.
inline bool qoTestStartProcess(const char* application, const std::string& commandLine, const char* folder,
                               PROCESS_INFORMATION& process, DWORD* error = nullptr) {
  for (int attempt = 1;; ++attempt) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    process = {};
    if (CreateProcessA(application, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process))
      return true;
    DWORD code = GetLastError();
    if (error) *error = code;
    if (attempt == 2) return false;
    printf("qoTestStartProcess: %s was refused (error %lu); starting it again\n", commandLine.c_str(),
           (unsigned long)code);
    fflush(stdout);
    Sleep(250);
  }
}
