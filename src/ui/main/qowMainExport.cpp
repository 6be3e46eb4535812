// The main window's MIDI file export command: the settings dialog, the
// save dialog, then the performance of the score built and written.
#include <windows.h>

#include "qoFileAccess.h"
#include "qoFileName.h"
#include "qoMessageBox.h"
#include "qoPtrList.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPartChannel.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocSmfExport.h"
#include "qocSmfSetup.h"
#include "qowMain.h"
#include "qowSaveSmf.h"

static const char* const kExportTag = "qowMain";
// The user's "\preset-smf" folder.
static const int kSmfPresetFolder = 20;
static const int kSmfDefaultFolder = 13;
static const char* const kNoBoundPartText =
    "ＭＩＤＩ音源で演奏するパートがありません。\n\n音符のない MIDI ファイルを作成します。";

bool qowMain::exportSmf() {
  qoaPath* paths = qoaPath::instance();
  qowSaveSmf dialog(paths ? paths->folder(kSmfPresetFolder, false) : qoStr(""));
  if (!dialog.run(*this)) return true;
  qocSmfSetup local;
  local.copyFrom(dialog.settings);

  qoFileAccess spare;
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  qoaSettings* options = qoaSettings::instance();
  qoStr folder;
  if (options && options->midiFileFolder.length() > 0 && files.folderExists(options->midiFileFolder)) {
    folder = options->midiFileFolder;
  } else if (paths) {
    folder = paths->folder(kSmfDefaultFolder, false);
  }
  qocScore* score = qocScore::instance();
  char filter[128];
  qoStrList names;
  qoStrList extensions;
  names.append("SMF format");
  extensions.append("mid");
  files.buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files.saveFile(&path, hwnd, folder, score ? safeFileTitle(score->filePath) : qoStr(""), "mid", filter))
    return true;

  qoaMain* app = qoaMain::instance();
  if (app) {
    app->stopPlayback();
    app->waitPlaybackIdle();
  }
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (!builder || !score) {
    traceLog("E:%s:%d\n", kExportTag, 61);
    return false;
  }
  builder->build(score, false);
  qocSmfExport exporter;
  qoMessageBox spareBoxes;
  qoMessageBox& boxes = qoMessageBox::instance() ? *qoMessageBox::instance() : spareBoxes;
  // Only parts that sound through a MIDI module reach the file. Without
  // any, the file still holds the score's tempo and signatures, but the
  // user learns why it holds no notes before it is written.
  qoPtrList<qocPartChannel*> channels;
  exporter.collectChannels(channels, builder->performers);
  if (channels.count() == 0) boxes.warning(hwnd, kNoBoundPartText);
  if (exporter.exportFile(path, local, builder->performers, builder->timeline)) return true;
  return boxes.createFailed(hwnd, path);
}
