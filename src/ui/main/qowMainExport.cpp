// The main window's MIDI file and WAVE export commands: the settings
// dialog, the save dialog, then the performance of the score built and
// written (or rendered).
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
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocSmfExport.h"
#include "qocSmfSetup.h"
#include "qowMain.h"
#include "qowSaveSmf.h"
#include "qowSaveWave.h"
#include "qocWaveWriter.h"

static const char* const kExportTag = "qowMain";
// The user's "\preset-smf" folder.
static const int kSmfPresetFolder = 20;
static const int kSmfDefaultFolder = 13;
static const char* const kNoBoundPartText =
    "ＭＩＤＩ音源で演奏するパートがありません。\n\n音符のない MIDI ファイルを作成します。";

namespace {

// Each export plays the score in the mode whose settings it reads: the
// WAVE export renders the parts' built-in settings (the render's output
// plays notes only in AUDIO mode), the MIDI file holds what the parts'
// MIDI settings play. In the other mode the score plays in the export's
// mode for the length of the export, with that mode's settings that were
// not ready activated; afterwards it is back in its own mode, with the
// settings activated for the export let go again. Neither export needs a
// device.
class exportSoundKind {
public:
  exportSoundKind(qocScore* score, qoaSettings* options, int mode)
      : m_score(options && options->clockMode != mode ? score : nullptr), m_options(options),
        m_before(options ? options->clockMode : 0) {
    if (!m_score) return;
    m_options->clockMode = mode;
    m_score->setSoundKind(mode);
    qocPartSoundList& settings = mode == 2 ? m_score->builtinSettings : m_score->midiSettings;
    for (int i = 0; i < settings.count(); ++i) {
      qocPartSound* setting = settings.get(i);
      if (setting->ready) continue;
      setting->activate();
      m_activated.append(setting);
    }
  }
  ~exportSoundKind() {
    if (!m_score) return;
    for (int i = 0; i < m_activated.count(); ++i) m_activated.get(i)->deactivate();
    m_score->setSoundKind(m_before);
    m_options->clockMode = m_before;
  }
  exportSoundKind(const exportSoundKind&) = delete;
  exportSoundKind& operator=(const exportSoundKind&) = delete;

private:
  qocScore* m_score;
  qoaSettings* m_options;
  int m_before;
  qoPtrList<qocPartSound*> m_activated;
};

}  // namespace

bool qowMain::exportSmf() {
  qoaPath* paths = qoaPath::instance();
  qowSaveSmf dialog(paths ? paths->folder(kSmfPresetFolder, false) : qoStr(""));
  // The export starts from the settings saved as "default".
  if (dialog.presetFolder.length() > 0) dialog.settings.read(dialog.fileOf("default"));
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
  exportSoundKind kind(score, options, 1);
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

// ---- The WAVE export command (5008)

static const int kWavePresetFolder = 21;


bool qowMain::exportWave() {
  qoaSettings* options = qoaSettings::instance();
  qocScore* score = qocScore::instance();
  qoMessageBox spareBoxes;
  qoMessageBox& boxes = qoMessageBox::instance() ? *qoMessageBox::instance() : spareBoxes;
  // The render runs on the parts' built-in settings in either mode: without
  // a part whose built-in setting has an instrument there is nothing to
  // render. A new score's factory instruments are read now, on first use.
  if (score) score->bindPendingInstruments();
  if (!score || !score->hasBuiltinInstrumentPart()) {
    boxes.info(hwnd,
               "AUDIO パートがありません。VQS の設定を各楽譜パートで行ってください。AUDIO モードで使用できる楽器は "
               "VQS の「 新規 」ボタンを押し、楽器エディタ、ＫＢサンプラー、ＰＣサンプラーで作成できます。");
    return true;
  }
  qoaPath* paths = qoaPath::instance();
  qowSaveWave dialog(paths ? paths->folder(kWavePresetFolder, false) : qoStr(""));
  if (!dialog.run(*this)) return true;

  qoFileAccess spare;
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  qoStr folder = options ? options->waveFolder : qoStr("");
  if (folder.length() == 0 || !files.folderExists(folder)) folder = files.desktopFolder(hwnd);
  char filter[128];
  qoStrList names;
  qoStrList extensions;
  names.append("WAVE format");
  extensions.append("wav");
  files.buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files.saveFile(&path, hwnd, folder, safeFileTitle(score->filePath), "wav", filter)) return true;

  if (qoaMain* app = qoaMain::instance()) {
    app->stopPlayback();
    app->waitPlaybackIdle();
  }
  // The writer replaces the target only when the file was written whole:
  // a failure leaves nothing new at the path.
  bool written = false;
  {
    exportSoundKind kind(score, options, 2);
    qocWaveWriter writer;
    written = writer.exportFile(path, dialog.settings);
  }
  if (written) return true;
  return boxes.createFailed(hwnd, path);
}
