/*
 * Swaps the native save dialog, the message boxes and the host, sound, colouring and text services
 * for test doubles in SetUp, and puts them back in TearDown. The dialog and box doubles take their
 * answers from the global g_script and record there what they were shown, so a test fills in the
 * script, calls the service and then reads the same object. The remaining helpers write, read and
 * build files for the tests.
 */
#include "qocFileTestEnv.h"

FileScript g_script;

static int WINAPI scriptedBox(HWND, LPCSTR text, LPCSTR, UINT style) {
  g_script.boxes.push_back({text, style});
  if (!g_script.answers.empty()) {
    int answer = g_script.answers.front();
    g_script.answers.erase(g_script.answers.begin());
    return answer;
  }
  return (style & MB_YESNO) ? IDYES : IDOK;
}

static int scriptedServiceBox(HWND__* owner, const char* text, const char* caption, unsigned style) {
  return scriptedBox(owner, text, caption, style);
}

static BOOL WINAPI scriptedSaveDialog(OPENFILENAMEA* ofn) {
  ++g_script.dialogCalls;
  // lpstrFile is both input and output, so the proposed name is copied before the chosen path
  // overwrites it.
  g_script.shownInitial = ofn->lpstrFile;
  g_script.shownTitle = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  if (!g_script.confirm) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_script.chosenPath.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = g_script.chosenFilter;
  return TRUE;
}

static qoFileAccessApi scriptedApi() {
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.getSaveFileName = scriptedSaveDialog;
  api.messageBox = scriptedBox;
  return api;
}

void qocFileTest::SetUp() {
  qocScoreTestEnv::SetUp();
  g_script = FileScript();
  // Static because installApi gets its address, which has to outlive SetUp.
  static const qoFileAccessApi api = scriptedApi();
  previousApi = qoFileAccess::installApi(&api);
  previousBox = qoMessageBoxInstall(scriptedServiceBox);
  qoMessageBox::open("qomva");
  previousFile = qocFile::setInstance(&file);
  qocScoreHost::install(&host);
  qocScoreSound::install(&sound);
  qocTemperColouringHost::install(&colouring);
  qocProductTexts::install(&texts);
  backup = home + "\\backup";
}

void qocFileTest::TearDown() {
  // Exact reverse of the order in SetUp, with the base environment, which was set up first, torn
  // down last.
  qocProductTexts::uninstall(&texts);
  qocTemperColouringHost::uninstall(&colouring);
  qocScoreSound::uninstall(&sound);
  qocScoreHost::uninstall(&host);
  qocFile::setInstance(previousFile);
  qoMessageBox::close();
  qoMessageBoxInstall(previousBox);
  qoFileAccess::installApi(previousApi);
  // Everything the test made below home except what the score test
  // environment removes itself.
  qoFileAccess files;
  const char* folders[] = {"\\backup", "\\template", "\\score", "\\work"};
  for (const char* folder : folders) files.deleteFolder((home + folder).c_str());
  qoFindFile finder;
  qoStrList left;
  finder.listFiles(&left, home.c_str(), "*.*");
  for (int i = 0; i < left.count(); ++i) {
    std::string name = left.get(i).text();
    if (name != logPath && name != home + "\\closed.log") DeleteFileA(name.c_str());
  }
  qocScoreTestEnv::TearDown();
}

void qocFileTest::writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::string qocFileTest::readBytes(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  // Tells a missing file from an empty one.
  if (!f) return "<none>";
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

bool qocFileTest::exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string qocFileTest::binaryScore(int major, int minor) {
  std::string bytes("QOMV-SCORE");
  // Pads the 10-character mark to 16 bytes, so the version bytes land at offsets 16 and 17 and the
  // result is 26 bytes long.
  bytes.resize(16, '\0');
  bytes += (char)major;
  bytes += (char)minor;
  return bytes + std::string(8, '\0');
}
