#pragma once
// The environment tool's program entry: start-up in a fixed order, the
// message loop, shut-down, and the exit code (0 normal end, 1 out of
// memory, 3 "ctr-table-chk.bmp" missing below the current folder, 4 the
// window could not be prepared, 5 it could not be created). The program
// folder is the current folder, never the executable's own.

#include <windows.h>

class qosEnvTool {
public:
  qosEnvTool();
  virtual ~qosEnvTool();
  virtual int run(HINSTANCE instance);
};
