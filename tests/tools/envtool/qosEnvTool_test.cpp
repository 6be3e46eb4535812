#include <windows.h>

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "qoFileAccess.h"
#include "qoSharedBuffer.h"
#include "qosEnvTool.h"

namespace {

struct EnvToolSharedProbe : qoSharedBuffer {
  explicit EnvToolSharedProbe(int* deaths) : deaths(deaths) {}
  ~EnvToolSharedProbe() override { ++*deaths; }
  int* deaths;
};

// The tool's run in this process, from a folder without its bitmap: it ends
// with 3 before any window, and still releases the library's shared
// buffers on its way out.
TEST(qosEnvTool, TheEndReleasesTheSharedBuffers) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + "qosEnvTool-" + std::to_string(GetCurrentProcessId());
  qoFileAccess files;
  ASSERT_TRUE(files.createFolderPath(folder.c_str()));
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  int deaths = 0;
  ASSERT_TRUE(holdSharedBuffer(new EnvToolSharedProbe(&deaths)));
  ASSERT_TRUE(holdSharedBuffer(new EnvToolSharedProbe(&deaths)));
  qosEnvTool tool;
  int code = tool.run(GetModuleHandleA(nullptr));
  std::set_new_handler(nullptr);
  SetCurrentDirectoryA(before);
  files.deleteFolder(folder.c_str());
  EXPECT_EQ(code, 3);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(sharedBufferCount(), 0);
}

}  // namespace
