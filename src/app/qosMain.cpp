#include "qosMain.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <new>
#include <string>

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileName.h"
#include "qoFindFile.h"
#include "qoCtrlSkin.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoToolData.h"
#include "qoTrace.h"
#include "qoWinDeleteQueue.h"
#include "qoaCmdLine.h"
#include "qoaColourTable.h"
#include "qoaMain.h"
#include "qoaMessages.h"
#include "qoaNameTables.h"
#include "qoaPath.h"
#include "qoaPathProductInfo.h"
#include "qoaProductInfo.h"
#include "qoaSettings.h"
#include "qoaTimer.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocScorePosition.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocInterfaceColours.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPageRenderer.h"
#include "qocPartPresets.h"
#include "qocPerfBuilder.h"
#include "qocPerfParamTable.h"
#include "qocPeriodicTasks.h"
#include "qocPlayback.h"
#include "qocPrintMain.h"
#include "qocSetupQueue.h"
#include "qocPropRowFactory.h"
#include "qocScore.h"
#include "qocShortcutKeys.h"
#include "qocSigUnitList.h"
#include "qocSoundParamTable.h"
#include "qocTempoList.h"
#include "qocTransTools.h"
#include "qocUserMenu.h"
#include "midiPortInList.h"
#include "midiPortOutList.h"
#include "qowMain.h"
#include "qowStart.h"
#include "suInstaller.h"
#include "suRack.h"

std::atomic<bool> startupWindowReady{false};

static std::string str(const qoStr& text) {
  const char* bytes = text.text();
  return bytes ? bytes : "";
}

static const char* const kEntryTag = "qosMain";
static const int kFolderImage = 2;
static const int kFolderFont = 3;
static const int kFolderConfig = 10;
static const int kFolderSetting = 11;

// Which report a structured fault gets: 'F' while starting, looping and
// saving, 'E' while destroying.
static char g_faultLetter = 'F';

static LONG WINAPI reportStructuredFault(EXCEPTION_POINTERS*) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) {
    if (g_faultLetter == 'E')
      errors->exitError(nullptr);
    else
      errors->fatalCurrent(nullptr);
  }
  ExitProcess(g_faultLetter == 'E' ? 4 : 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

template <class T>
static void deleteOwned(T*& object) {
  delete object;
  object = nullptr;
}

qosMain::qosMain()
    : installer(nullptr),
      pathProduct(nullptr),
      splashHandle(nullptr),
      installMode(false),
      toolData(nullptr),
      drawFont(nullptr),
      soundParams(nullptr),
      perfParams(nullptr),
      editMgr(nullptr) {}

qosMain::~qosMain() {
  delete installer;
  delete pathProduct;
}

void qosMain::checkpoint(int number) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kEntryTag, number);
}

int qosMain::guard(char letter, int faultCode, const std::function<int()>& step) {
  g_faultLetter = letter;
  try {
    return step();
  } catch (const std::bad_alloc&) {
    onOutOfMemory();
  } catch (...) {
  }
  if (qoErrorNumber* errors = qoErrorNumber::instance()) {
    if (letter == 'E')
      errors->exitError(nullptr);
    else
      errors->fatalCurrent(nullptr);
  }
  return faultCode;
}

void qosMain::onOutOfMemory() {
  if (qoMessageBox* box = qoMessageBox::instance()) box->error(nullptr, "メモリが足りません。");
  ExitProcess(2);
}

bool qosMain::registerStartupTexts() {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (!errors) return true;
  static const int kResourceNumbers[] = {3, 4, 5, 6, 7, 8, 9, 10, 16, 18};
  for (int number : kResourceNumbers)
    errors->setText('S', number,
                    "起動に必要なリソースファイルが読めないか存在しません。正しい手順でインストールをしなおしてください。");
  qoStr cannotCreate =
      "ＯＳやセキュリティによってフォルダの作成が拒否されている可能性があります。対処法はＦＡＱを参照してください。";
  errors->setText('I', 10, qoStr("ユーザ環境トップフォルダの作成に失敗しました。") + cannotCreate);
  errors->setText('I', 12, qoStr("ユーザ環境サブフォルダの作成に失敗しました。") + cannotCreate);
  errors->setText('I', 13,
                  qoStr("ユーザ環境フォルダへファイルをコピーできません。") +
                      "ＯＳやセキュリティによってフォルダへの書き込みが拒否されている可能性があります。対処法はＦＡＱを参照してください。");
  errors->setText('I', 11, qoStr("ＰＣ上にユーザ環境フォルダが存在しません。") + cannotCreate);
  errors->setText('I', 8,
                  "～おしらせ～ (必ずお読みください)\n"
                  "\n"
                  "これは初回起動に表示されるメッセージです。\n"
                  "\n"
                  "ユーザ環境フォルダ「 default 」の初期設定を行わないかぎり起動しないようになっています。\n"
                  "\n"
                  "自動アップデートで変化し続けるＯＳ環境やセキュリティ等の環境変化。\n"
                  "ファイルが読み書きできずソフトウエアの動作は不安定になります。\n"
                  "\n"
                  "ユーザ側でそれらの変化に対応できるように、仕組みを以前から用意していたのですが、\n"
                  "理解が進みません。そこで初期設定を行わない限り起動しないようにする事にしたのです。\n"
                  "\n"
                  "ＯＳやセキュリティソフトの違いなどの関係で動作可能なフォルダが異なります。\n"
                  "ユーザが動作環境に合わせて Melvora の起動フォルダを手動で設定する必要があります。\n"
                  "\n"
                  "正常に動作するための起動フォルダをどこに設定するべきかはユーザ側で試行錯誤していただく必要があります。\n"
                  "初期設定の方法は以下の手順で行ってください。\n"
                  "\n"
                  "１．zip 解凍フォルダに付属の envtool.exe を起動する。\n"
                  "２．現在のユーザ環境が空欄になっている場合は「 default 」を選択する。\n"
                  "３．フォルダの作成が押せる状態の場合はボタンを押す。\n"
                  "４．閉じるを押す。\n"
                  "５．Melvora を起動しなおす。\n"
                  "\n"
                  "※ 以下、エラー番号のあたりに出ているフォルダは Melvora が推奨するフォルダです。\n"
                  "\n"
                  "このフォルダ配下に Tarnwick Melvora のフォルダが作られます。\n"
                  "このフォルダ配下を Melvora の起動環境にしたくない場合、または起動しても正常に動作しない場合は\n"
                  "再度 envtool.exe を起動し、希望のユーザ環境フォルダを追加してから\n"
                  "フォルダの作成を行い、閉じるボタンを押してください。\n"
                  "\n"
                  "権限の付いたフォルダやドキュメント配下、OneDrive、\n"
                  "ネットワークドライブは正常動作しない可能性があります。\n"
                  "\n"
                  "手動バックアップから復元したフォルダなどは権限が異なるため、\n"
                  "別のフォルダにするかＯＳやセキュリティの操作でフォルダ権限の対処をしてください。\n"
                  "\n"
                  "envtool.exe の操作や考え方を理解する事は今後、正常動作させるために重要になっていくと思われます。\n"
                  "\n"
                  "「はい」と「いいえ」はエラー報告機能の名残で出ているだけで、\n"
                  "今では報告機能をカットしているため意味はありません。");
  return true;
}

qoStr qosMain::soundCommonFolder() {
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  std::string folder = str(files->personalFolder(nullptr));
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return "";
  return qoStr(folder.c_str()) + "\\VQS Common";
}

int qosMain::initSoundFolders() {
  qoStr common = soundCommonFolder();
  if (common.length() == 0) return 1;
  qoaPath* paths = qoaPath::instance();
  if (!paths) return 1;
  paths->setSoundFolder(common);
  qoFileAccess files;
  static const int kSoundKinds[] = {30, 34, 35, 31, 32, 33};
  for (int kind : kSoundKinds) {
    qoStr folder = paths->folder(kind, false);
    if (!files.folderExists(folder) && !files.createFolderPath(folder)) return 2;
  }
  return 0;
}

int qosMain::startupFailure(int number) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->startupError(nullptr, number, false);
  return 1;
}

int qosMain::run(HINSTANCE__* instance, qoStr commandLine) {
  SetUnhandledExceptionFilter(reportStructuredFault);
  int code = startBase(instance, commandLine);
  if (code != 0) return code;
  code = guard('F', 3, [&] { return startServices(instance, commandLine); });
  if (code >= 0) return code;
  bool loop = code == -1;
  if (loop) {
    code = guard('F', 3, [&] {
      checkpoint(954);
      traceLog("メインループ：開始\n");
      runMainLoop();
      traceLog("メインループ：終了\n");
      return 0;
    });
    if (code != 0) {
      emergencySave();
      return code;
    }
    code = guard('F', 3, [&] { return saveSettings(); });
    if (code != 0) return code;
  }
  code = guard('E', 4, [&] { return destroyServices(); });
  if (code != 0) return code;
  // The error-number service, path service, boxes and texts go last.
  qoErrorNumber::close();
  qoaPath::destroyGlobal();
  qoMessageBox::close();
  qoaMessages::destroy();
  return loop ? 0 : 1;
}

int qosMain::startBase(HINSTANCE__* instance, qoStr commandLine) {
  std::set_new_handler(onOutOfMemory);
  if (!qoaProductInfo::instance()) qoaProductInfo::createGlobal();
  qoaProductInfo* info = qoaProductInfo::instance();
  // The path service names the user folder after the product.
  pathProduct = new qoaPathProductInfo(info);
  qoaPathProduct::install(pathProduct);
  qoaMessages::create();
  qoMessageBox::open(info->productName());
  if (qoErrorNumber::open(28, 13, "qomvap", "9", "77", "230922", "")) registerStartupTexts();
  if (!qoaPath::instance()) qoaPath::createGlobal();
  qoErrorNumber* errors = qoErrorNumber::instance();
  int boxes = errors ? errors->boxCount : 0;
  if (!qoaPath::instance()->init(instance, commandLine)) {
    traceLog("E:%s:%d\n", kEntryTag, 593);
    // The path service showed its own box; its letter decides.
    if (errors && errors->boxCount > boxes && errors->lastCode.length() > 0 && errors->lastCode.text()[0] == 'S')
      return 1;
    return 5;
  }
  info->readInfo(qoaPath::instance()->installFolder);
  if (!qocMuiMain::instance()) qocMuiMain::createGlobal();
  int folders = initSoundFolders();
  if (folders != 0) {
    if (qoMessageBox* box = qoMessageBox::instance())
      box->error(nullptr, strFormat("VQS 環境の初期化に失敗しました(%d)", folders));
    return 1;
  }
  installer = new suInstaller;
  installMode = installer->prepare(instance, commandLine);
  if (!installMode) splashHandle = CreateThread(nullptr, 0, splashThread, nullptr, 0, nullptr);
  InitCommonControls();
  return guard('F', 3, [&] {
    checkpoint(628);
    qoWinDeleteQueue::create();
    checkpoint(632);
    if (!installMode) return 0;
    checkpoint(635);
    int result = installer->install();
    qoMessageBox* box = qoMessageBox::instance();
    if (box && result == 0) box->info(nullptr, "楽器のインストールに成功しました。");
    if (box && result == 2) box->info(nullptr, "このファイルはインストール済み楽器です。");
    if (box && result != 0 && result != 1 && result != 2)
      box->error(nullptr, strFormat("楽器のインストールに失敗しました。ERR(%d)", result));
    qocMuiMain::destroyGlobal();
    checkpoint(656);
    return 1;
  });
}

int qosMain::startServices(HINSTANCE__* instance, qoStr commandLine) {
  checkpoint(660);
  qoFileAccess::createGlobal();
  qoaSettings::createGlobal();
  qoaNameTables::createGlobal();
  qoaColourTable::createGlobal();
  qocShortcutKeys::createGlobal();
  qocPartPresets::createGlobal();
  qocSetupQueue::createGlobal();
  if (!qocFile::instance()) qocFile::createGlobal();
  qoaPath* paths = qoaPath::instance();
  qoaCmdLine cmdLine;
  qoStr imageFolder = paths->folder(kFolderImage, false);

  qoCtrlSkin::createGlobal();
  checkpoint(702);
  if (!qoCtrlSkin::instance()->load(imageFolder)) return startupFailure(15);
  checkpoint(708);
  if (!qoaMain::instance()) qoaMain::createGlobal();
  qoaMain* app = qoaMain::instance();
  if (!qocMainSw::instance()) qocMainSw::createGlobal();
  if (!qocScore::instance()) qocScore::createGlobal();
  qocPlayback::createGlobal();
  qocPerfBuilder::createGlobal();
  qocPeriodicTasks::createGlobal();
  checkpoint(714);
  // init reports its own box (S-3..S-10 or an I box).
  if (!app->init(instance, commandLine)) {
    traceLog("E:%s:%d\n", kEntryTag, 717);
    return app->initReport == 'I' ? 5 : 1;
  }
  checkpoint(719);
  traceLog("システム：起動 ...OK\n");
  checkpoint(729);
  soundParams = new qocSoundParamTable;

  toolData = new qoToolData;
  qoToolData::install(toolData);
  checkpoint(745);
  if (!toolData->loadIcons(imageFolder + "\\tool-icons.bmp")) return startupFailure(16);
  checkpoint(751);
  perfParams = new qocPerfParamTable;
  // The page renderer; without its brace glyphs braces are not drawn, and
  // start-up goes on.
  qocPageRenderer::createGlobal();
  if (qocPageRenderer* renderer = qocPageRenderer::instance()) {
    if (!renderer->loadVectorFont()) traceLog("W:%s:%d\n", kEntryTag, 752);
  }
  qocDrawData::createGlobal();
  checkpoint(762);
  if (!qocDrawData::instance()->load(imageFolder)) return startupFailure(17);
  checkpoint(767);
  drawFont = new qocDrawFontBmp;
  if (!drawFont->load(paths->folder(kFolderFont, false))) return startupFailure(18);
  // Lyric records of the earliest versions place their cursor with it.
  qocScorePositionBase::setScreenFont(drawFont);
  checkpoint(775);
  qocItemGrip::createGlobal();
  qocInterfaceColours::createGlobal();
  if (!qocInterfaceColours::instance()->refresh(imageFolder)) return startupFailure(19);
  checkpoint(785);
  qocSigUnitList::createGlobal();
  if (!qocSigUnitList::instance()->loadDefaults()) return startupFailure(20);
  checkpoint(792);
  qocTempoList::createGlobal();
  if (!qocTempoList::instance()->load(paths->path(kFolderSetting, "tempo.txt", false)))
    traceLog("W:%s:%d\n", kEntryTag, 797);
  checkpoint(799);
  qocItemFactory::createGlobal();
  checkpoint(804);
  checkpoint(811);
  qocUserMenu::createGlobal();
  // The print service: the default printer's settings and the notation
  // font sets; without a printer it works on empty settings.
  qocPrintMain::createGlobal();
  if (qocPrintMain* print = qocPrintMain::instance()) print->startUp();
  checkpoint(818);
  qocTransTools::createGlobal();
  qocPropRowFactory::createGlobal();
  qoaTimer::createGlobal();
  editMgr = new qocEditMgr;
  qocEditMgr::setInstance(editMgr);
  // The score screen, the selection and the copy buffer measure with it.
  editMgr->setMusicFont(drawFont);
  // The sound side follows the score: it builds the rack, its
  // workstation and the device lists the next steps use.
  qocMuiMain* sound = qocMuiMain::instance();
  if (!sound || !sound->startUp((intptr_t)instance)) return startupFailure(22);
  checkpoint(838);
  if (suRack* rack = suRack::instance()) {
    // The sound editors' cursors, with the program's cursor 110 (the
    // program carries none: the value is then 0).
    rack->workstation.loadCursors((intptr_t)LoadCursorA(instance, MAKEINTRESOURCEA(110)));
    if (qocPlayback* playback = qocPlayback::instance()) playback->setEngine(&rack->workstation);
  }
  checkpoint(846);

  qowMain* window = new qowMain;
  qowMain::setInstance(window);
  // The sound side's dialogs open over it (qoWin::mainWindow).
  window->markAsMainWindow();
  if (!window->init()) return startupFailure(23);
  checkpoint(854);
  startupWindowReady.store(true);
  checkpoint(858);
  traceLog("メインウインドウ：起動 ...\n");
  window->title = app->composeTitle();
  if (!window->createTopLevel(instance, window->startMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL))
    return startupFailure(24);
  traceLog("メインウインドウ：起動 ... OK\n");
  checkpoint(867);
  if (!qocShortcutKeys::instance()->build(window->hwnd)) return startupFailure(25);
  checkpoint(873);
  cmdLine.split(commandLine.text());
  checkpoint(878);
  if (!qoaTimer::instance()->open(window->hwnd)) return startupFailure(26);
  checkpoint(884);
  // A settings file that does not read leaves the defaults.
  app->loadEnvironment();
  checkpoint(890);
  if (qocMainSw* switches = qocMainSw::instance()) {
    switches->setOn(2, true);
    // The bar shows the MIDI setup and sound-source list switches only for
    // the sound kinds the settings just read use.
    switches->refreshAll();
  }
  window->layout();
  checkpoint(902);
  // The sound settings (S-27; the MIDI MAPPER choice over the main window)
  // and the first sound environment (S-11 .. S-14, shown by it): without
  // it the services are destroyed, unsaved.
  if (!app->startSoundEnvironment()) {
    qoErrorNumber* errors = qoErrorNumber::instance();
    std::string code = errors ? str(errors->lastCode) : "";
    return code == "S-27" ? 1 : -2;
  }
  checkpoint(908);
  checkpoint(914);
  window->applyStartupSettings();
  checkpoint(919);
  // The user menu of the last run (empty: the built-in default menu).
  if (qoaSettings* settings = qoaSettings::instance()) window->palette.openMenu(settings->userMenuFile);
  checkpoint(924);
  // Through the opening, so the views are ready and the close winds them down.
  window->openScore("", 13, false);
  // The keyboard keeps what the opening gave it (the first setting of the
  // chosen output kind) and takes back the lock of the last run.
  window->selectKeyboardPart(true);
  checkpoint(930);
  qoStrList files;
  files.assign(cmdLine.arguments);
  window->onDropFiles(files);
  checkpoint(933);
  if (splashHandle) {
    WaitForSingleObject(splashHandle, INFINITE);
    CloseHandle(splashHandle);
    splashHandle = nullptr;
  }
  checkpoint(942);
  return -1;
}

int qosMain::saveSettings() {
  traceLog("環境設定：保存 ...\n");
  checkpoint(978);
  // The sound side's state goes into the settings the next step writes.
  if (qocMuiMain* sound = qocMuiMain::instance()) sound->saveSoundSettings();
  checkpoint(983);
  // The application object writes the settings file it read.
  if (qoaMain* app = qoaMain::instance()) app->shutDown();
  traceLog("環境設定：保存 ...OK\n");
  checkpoint(990);
  return 0;
}

int qosMain::destroyServices() {
  checkpoint(1005);
  // "startup.dat" was written by the window's wind-down while it still had
  // a rectangle; the window is gone here.
  checkpoint(1010);
  // Inputs first, then the outputs (the mapper before the devices); the
  // sound side destroys the lists later.
  if (midiPortInList* in = midiPortInList::instance()) in->closeAll();
  checkpoint(1019);
  if (midiPortOutList* out = midiPortOutList::instance()) out->closeAll();
  checkpoint(1025);
  if (qocShortcutKeys* keys = qocShortcutKeys::instance()) keys->clearBindings();
  checkpoint(1030);
  // No timer tick may reach the controller, score or sound side once they go.
  if (qoaTimer* timer = qoaTimer::instance()) timer->close();
  // A performance still ending finishes here (the wait steps it without
  // the timer), so every channel is silenced before the sound side goes.
  if (qoaMain* app = qoaMain::instance()) {
    app->stopPlayback();
    app->waitPlaybackIdle();
  }
  checkpoint(1035);
  qoaTimer::destroyGlobal();
  checkpoint(1043);
  if (qocInterfaceColours* colours = qocInterfaceColours::instance()) colours->clear();
  qocInterfaceColours::destroyGlobal();
  checkpoint(1049);
  deleteOwned(perfParams);
  qocPageRenderer::destroyGlobal();
  // The renderer's colour source; the windows that read it are gone.
  qocDrawData::destroyGlobal();
  checkpoint(1054);
  qoToolData::uninstall(toolData);
  deleteOwned(toolData);
  checkpoint(1059);
  traceLog("システム：終了 ...\n");
  checkpoint(1068);
  if (qoaMain* app = qoaMain::instance()) app->shutDown();
  checkpoint(1073);
  qocMuiMain::destroyGlobal();
  checkpoint(1081);
  traceLog("システム：終了 ...OK\n");
  qoaMain* app = qoaMain::instance();
  if (app && app->resetOnExit[0]) applyEnvironmentReset();
  checkpoint(1090);
  checkpoint(1095);
  qoCtrlSkin::destroyGlobal();
  qocPropRowFactory::destroyGlobal();
  qocTransTools::destroyGlobal();
  qocPrintMain::destroyGlobal();
  qocUserMenu::destroyGlobal();
  deleteOwned(soundParams);
  qocPeriodicTasks::destroyGlobal();
  // The builder empties the controller's copies of its lists as it goes.
  qocPerfBuilder::destroyGlobal();
  qocPlayback::destroyGlobal();
  qocSetupQueue::destroyGlobal();
  qocScore::destroyGlobal();
  qocFile::destroyGlobal();
  qocItemGrip::destroyGlobal();
  qocShortcutKeys::destroyGlobal();
  qocPartPresets::destroyGlobal();
  qoaColourTable::destroyGlobal();
  qoaSettings::destroyGlobal();
  checkpoint(1160);
  qoFileAccess::destroyGlobal();
  checkpoint(1165);
  qoWinDeleteQueue::destroy();
  checkpoint(1169);
  return 0;
}

bool qosMain::runMainLoop() {
  qoaMain* app = qoaMain::instance();
  if (!app) return false;
  while (!app->quitFlag) {
    app->pumpMessageWait();
    if (qoWinDeleteQueue* queue = qoWinDeleteQueue::instance()) queue->flush();
  }
  return true;
}

unsigned long __stdcall qosMain::splashThread(void*) {
  qoaPath* paths = qoaPath::instance();
  HINSTANCE module = paths ? reinterpret_cast<HINSTANCE>(paths->moduleInstance) : GetModuleHandleA(nullptr);
  return qowStart::runUntil(startupWindowReady, module);
}

qoStr qosMain::emergencyFileName(qoStr path) {
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  // A trail byte 0x5C (表) is no separator, and a title from the recent
  // files cannot lead elsewhere.
  qoStr title = safeFileTitle(path);
  if (title.length() == 0) title = "新規";
  return files->desktopFolder(nullptr) + "\\backup " + title + ".qom";
}

bool qosMain::emergencySave() {
  qocScore* score = qocScore::instance();
  qocFile* files = qocFile::instance();
  if (!score || !files || !score->modified) return false;
  qoStr name = emergencyFileName(score->filePath);
  if (name.length() == 0) return false;
  return files->saveToPath(nullptr, name, score, false);
}

// Deletes the folder tree only when it lies strictly inside the home
// folder: an empty home or a path outside it would name other folders.
static void deleteInsideHome(qoFileAccess& files, qoStr home, qoStr folder) {
  std::string root = str(home);
  while (!root.empty() && root.back() == '\\') root.pop_back();
  std::string path = str(folder);
  if (root.empty() || path.size() <= root.size() + 1) return;
  if (_strnicmp(path.c_str(), root.c_str(), root.size()) != 0 || path[root.size()] != '\\') return;
  files.deleteFolder(folder);
}

bool qosMain::applyEnvironmentReset() {
  qoaMain* app = qoaMain::instance();
  qoaPath* paths = qoaPath::instance();
  if (!app || !paths) return false;
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  qoStr home = paths->homeFolder;
  const bool* flags = app->resetOnExit;
  if (flags[5]) deleteInsideHome(*files, home, paths->folder(27, false));
  if (flags[6]) deleteInsideHome(*files, home, paths->folder(28, false));
  if (flags[2]) deleteInsideHome(*files, home, paths->folder(16, false));
  if (flags[4]) deleteInsideHome(*files, home, paths->folder(15, false));
  if (flags[3]) {
    static const int kPresetKinds[] = {23, 20, 21, 12};
    for (int kind : kPresetKinds) deleteInsideHome(*files, home, paths->folder(kind, false));
  }
  if (flags[1]) {
    static const char* const kSettingFiles[] = {"color.txt", "font-text.txt", "tempo.txt", "trans.txt"};
    static const char* const kConfigFiles[] = {"config.dat", "default.dws", "hist-score.txt", "vst-path.txt"};
    for (const char* name : kSettingFiles) files->deleteFile(paths->path(kFolderSetting, name, false));
    for (const char* name : kConfigFiles) files->deleteFile(paths->path(kFolderConfig, name, false));
  }
  if (!flags[7]) return true;
  qoStr settingFolder = paths->folder(kFolderSetting, false);
  qoStrList found;
  qoFindFile finder;
  finder.listFiles(&found, settingFolder, "*.txt");
  for (int i = 0; i < found.count(); ++i) {
    std::string name = str(found.get(i));
    size_t slash = name.find_last_of('\\');
    std::string title = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = title.rfind('.');
    if (dot != std::string::npos) title = title.substr(0, dot);
    if (title.size() >= 6 && _strnicmp(title.c_str(), "setup.", 6) == 0) {
      files->deleteFile(found.get(i));
    }
  }
  qoStr setupFile = app->setup.setupFile();
  std::string setupPath = str(setupFile), folder = str(settingFolder);
  if (folder.empty() || _strnicmp(setupPath.c_str(), folder.c_str(), folder.size()) != 0) {
    traceLog("E:%s:%d\n", kEntryTag, 1290);
    return false;
  }
  files->deleteFile(setupFile);
  return true;
}
