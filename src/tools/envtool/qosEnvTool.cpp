/*
 * Takes the tool from start-up to its exit code: shared services first, then data and window, then
 * the message loop, and the services down again at the end. Each start-up step runs only while the
 * code is still 0, so a failed one skips the loop but still passes through the shut-down.
 */
#include "qosEnvTool.h"

#include <commctrl.h>

#include <new>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoSharedBuffer.h"
#include "qoWinDeleteQueue.h"
#include "qosEnvToolData.h"
#include "qosWinMain.h"

static const char* const kCaption = "Kalq ユーザ環境ツール";

// Installed as the new-handler. It must not return, because operator new would then try the same
// allocation again.
static void outOfMemory() {
  qoMessageBoxShow(nullptr, "メモリが足りません。", kCaption, MB_OK | MB_ICONERROR | MB_TOPMOST);
  ExitProcess(1);
}

static int failWith(int code) {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) boxes->error(nullptr, strFormat("エラー(%d)", code));
  return code;
}

qosEnvTool::qosEnvTool() {}

qosEnvTool::~qosEnvTool() {}

int qosEnvTool::run(HINSTANCE instance) {
  std::set_new_handler(outOfMemory);
  qoMessageBox::open(kCaption);
  InitCommonControls();
  qoWinDeleteQueue::create();
  int code = 0;
  {
    // The inner block ends these objects before the shared services are taken down. The window is
    // declared after the data it points to and is therefore destroyed first.
    qosEnvToolData data;
    qosWinMain window;
    qoFileAccess files;
    code = data.load(files.currentFolder());
    if (code == 0 && !window.init(&data)) code = failWith(4);
    if (code == 0 && !window.create(instance, &data.colours)) code = failWith(5);
    if (code == 0) {
      MSG msg;
      // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        qoWin::flushDeleteQueue();
      }
    }
  }
  // The end of the program: the library's shared buffers go first.
  freeSharedBuffers();
  qoWinDeleteQueue::destroy();
  qoMessageBox::close();
  return code;
}
