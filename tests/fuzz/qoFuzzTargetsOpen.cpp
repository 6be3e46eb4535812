// The score opened as the main window opens it: the file service's probe
// and version check, the read into the program's score (the default score
// in place of a file it cannot read), the automatic backup, the title
// block, the sound settings, the refresh and the layout, with the program's
// and the user's folders and the settings pointed at a scratch folder of
// the row. What such an open writes outside that folder the driver counts.
#include <windows.h>

#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocDrawFontBmp.h"
#include "qocFile.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qofDocWriter.h"
#include "suRack.h"

namespace {

// The row's folder, below it the program's folder and the user's home
// with its configuration (the default sound environment the default score
// is made from) and the backup folder the open fills.
struct OpenFolders {
  std::string root, install, home;
  bool made = false;
};

OpenFolders& openFolders() {
  static OpenFolders f;
  if (!f.made) {
    f.root = qoFuzzScratch("open");
    f.install = f.root + "\\install";
    f.home = f.root + "\\home";
    CreateDirectoryA(f.root.c_str(), nullptr);
    CreateDirectoryA(f.install.c_str(), nullptr);
    CreateDirectoryA(f.home.c_str(), nullptr);
    CreateDirectoryA((f.home + "\\config").c_str(), nullptr);
    f.made = true;
  }
  return f;
}

// Points the path service and the settings at the row's folders for one
// open and puts back what the other rows use.
class Redirect {
public:
  Redirect() : m_paths(qoaPath::instance()), m_settings(qoaSettings::instance()) {
    OpenFolders& f = openFolders();
    m_install = m_paths->installFolder;
    m_home = m_paths->homeFolder;
    m_backup = m_settings->autoBackup;
    m_limit = m_settings->backupLimit;
    m_paths->installFolder = f.install.c_str();
    m_paths->homeFolder = f.home.c_str();
    m_settings->autoBackup = 1;
    m_settings->backupLimit = 10;
  }
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;
  ~Redirect() {
    m_paths->installFolder = m_install;
    m_paths->homeFolder = m_home;
    m_settings->autoBackup = m_backup;
    m_settings->backupLimit = m_limit;
  }

private:
  qoaPath* m_paths;
  qoaSettings* m_settings;
  qoStr m_install, m_home;
  bool m_backup;
  int m_limit;
};

// The window's side of the open: the score names the document only after
// a file it read.
class TitleHost : public qocScoreHost {
public:
  bool setDocumentTitle(qoStr path, bool saved) override {
    named = saved && path.length() > 0;
    return true;
  }
  bool setModified(bool) override { return true; }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  bool named = false;
};

// A score of three parts and four sections with a title and a composer, as
// our writer saves it with its save stamp; the payload's length and the
// stamp's length byte are named.
bool openSeeds(std::vector<qoFuzzSeed>& seeds) {
  Redirect redirect;
  std::string env = openFolders().home + "\\config\\0035.zkw-def";
  qofDocWriter envWriter;
  if (envWriter.writeSoundEnv(env.c_str()) != 0) return false;
  qocScore* score = qocScore::instance();
  score->reset();
  score->appendPart(1);
  score->appendPart(2);
  score->appendPart(3);
  score->insertSection(0, 1920, 2);
  score->insertSection(2, 1440, 1);
  score->insertSection(3, 960, 1);
  score->title = "Lied ohne Worte";
  score->composer = "F. M.";
  std::string path = qoFuzzScratch("seed-open.qom");
  qofDocWriter writer;
  if (writer.writeScore(path.c_str(), score) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{16 + 2 + 4, 4}, {16 + 2 + 4 + 4 + 1, 1}}});
  // No text score: their conversion into the score is not built, so each
  // opens as the default score (their reading has rows of its own).
  return true;
}

qoFuzzAnswer openRead(const std::string& path, const std::string&, const std::string&) {
  Redirect redirect;
  TitleHost host;
  qocScoreHost* before = qocScoreHost::install(&host);
  qocFile* files = qocFile::instance();
  qocScore* score = qocScore::instance();
  qoaSettings* settings = qoaSettings::instance();
  qoFuzzAnswer answer = qoFuzzRefused;
  int major = 0, minor = 0;
  // A file that is no score, or a newer one, is refused before the
  // document is touched.
  if (files->checkReadable(nullptr, path.c_str(), &major, &minor)) {
    score->modified = 0;
    score->openFile(nullptr, path.c_str(), 13, major, minor);
    if (score->parts.count() == 0) {
      // A file read as a score without parts (or no default score): the
      // window counts it as a failed load and makes the default score.
      answer = qoFuzzRefused;
    } else {
      score->buildTitleBlock(score->titleBlock);
      score->setSoundKind(settings->clockMode);
      score->notifyPartsSoundRefresh();
      suRack::instance()->activate();
      score->bindSoundSettings();
      qocDrawFontBmp font;
      score->layout(&font);
      answer = host.named ? qoFuzzAccepted : qoFuzzRefused;
    }
  }
  qocScoreHost::install(before);
  return answer;
}

}  // namespace

void qoFuzzAddOpenTargets(std::vector<qoFuzzTarget>& targets) {
  // As the score container, with the default score, the title block and
  // the layout in the constant, and the workstation's effect units its
  // workspace block names.
  targets.push_back({"score open", openSeeds, openRead, qoFuzzFixContainer, 96, 48 << 20});
}
