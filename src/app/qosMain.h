#pragma once
// The program entry: builds the running editor in its fixed order (each
// step after a checkpoint "qosMain" n), shows the start-up window on its
// own thread, runs the main loop with deferred deletion, saves the
// settings and destroys the services in order. run answers the exit code:
// 0 after the loop and destruction; 1 after a start-up report S-n, the
// sound-folder failure or install mode; 5 after an install report I-n;
// 2 out of memory; 3 a fault while starting, in the loop or while saving;
// 4 a fault while destroying. WinMain only calls run.

#include <atomic>
#include <functional>

#include "qoStr.h"

struct HINSTANCE__;
class qoToolData;
class qocDrawFontBmp;
class qocPerfParamTable;
class qocSoundParamTable;
class qocEditMgr;
class qoaPathProductInfo;
class suInstaller;

class qosMain {
public:
  qosMain();
  qosMain(const qosMain&) = delete;
  qosMain& operator=(const qosMain&) = delete;
  virtual ~qosMain();

  virtual int run(HINSTANCE__* instance, qoStr commandLine);

  // Records the checkpoint with the error-number service.
  virtual void checkpoint(int number);
  // Runs step; a C++ exception shows the fatal report (letter 'F') or the
  // exit report ('E') and answers faultCode; otherwise step's answer.
  // Structured faults reach the process's filter, which reports by the
  // same letter.
  int guard(char letter, int faultCode, const std::function<int()>& step);

  // The start-up texts of the error-number service (S-3..S-18, I-10,
  // I-12, I-13, I-11, I-8). True.
  static bool registerStartupTexts();
  // The personal folder without trailing backslashes + "\VQS Common";
  // empty without a personal folder.
  static qoStr soundCommonFolder();
  // 0, 1 without a common folder, 2 when a sound folder cannot be made.
  static int initSoundFolders();

  // Until the application object's quit flag is set.
  static bool runMainLoop();
  // Desktop folder + "\backup " + the path's title made a safe name
  // (qoFileName; "新規" when it has none) + ".qom".
  static qoStr emergencyFileName(qoStr path);
  // A modified score into emergencyFileName; false when not modified.
  static bool emergencySave();
  // The user-environment reset the application object's resetOnExit asks
  // for. Folders are deleted only when they lie inside the home folder.
  static bool applyEnvironmentReset();
  static unsigned long __stdcall splashThread(void* parameter);
  // The handler of failed allocations: the box, then exit code 2.
  static void onOutOfMemory();

protected:
  // Phase 1 up to the install question; 0 to go on, else the exit code.
  virtual int startBase(HINSTANCE__* instance, qoStr commandLine);
  // The global services, the main window and the first document; -1 to
  // go on to the loop, -2 to go straight to destruction with code 1,
  // else the exit code.
  virtual int startServices(HINSTANCE__* instance, qoStr commandLine);
  // Destruction in its order; 0.
  virtual int destroyServices();
  virtual int saveSettings();

  // A start-up report S-number; answers 1.
  int startupFailure(int number);

  suInstaller* installer;
  qoaPathProductInfo* pathProduct;
  void* splashHandle;
  bool installMode;
  // Services without a program-wide pointer of their own are held here.
  qoToolData* toolData;
  qocDrawFontBmp* drawFont;
  qocSoundParamTable* soundParams;
  qocPerfParamTable* perfParams;
  qocEditMgr* editMgr;
};

// Set once the main window has read its start-up layout; the start-up
// window thread, which reads it on every round, then closes its window.
extern std::atomic<bool> startupWindowReady;
