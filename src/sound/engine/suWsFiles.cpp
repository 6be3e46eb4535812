// The workstation's white-noise wave, the WAVE file dialogs of the sound
// editors, the work instrument folder and the advice on instrument file
// names.
#include <cstring>
#include <string>
#include <vector>

#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoPtrList.h"
#include "qoRandom.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "waveLevels.h"
#include "waveOpContext.h"

namespace {

const char kTag[] = "suWs";
// At kNoiseRate this is 88200 / 44100 = 2 seconds.
const int kNoiseFrames = 88200;
const double kNoiseRate = 44100.0;
const int kNoiseTypeCode = 5;  // 64-bit float mono

const char kAdvice[] =
    "推奨ファイル書式：N-V-Q (例：RockOrgan60s-0001-0001)\n\n"
    "※ N は楽器名(英数字)、V はﾊﾞﾘｴｰｼｮﾝ番号(数字４桁)、Q はｸｵﾘﾃｨ番号(数字４桁)";

HWND__* handleOf(qoWin* window) { return window ? window->hwnd : nullptr; }

// The result may refer to local, so the caller's box must live as long as the reference is used.
qoMessageBox& boxesOr(qoMessageBox& local) {
  qoMessageBox* shared = qoMessageBox::instance();
  return shared ? *shared : local;
}

// The WAVE dialog of either kind over owner in the host's wave folder;
// missingLine is the error line of a host without one.
bool chooseWave(qoWin* owner, qoStr& path, bool save, int missingLine) {
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->waveFolder() : qoStr("");
  // A missing host and an empty folder end alike: logged, with no dialog opened.
  if (folder.length() == 0) {
    traceLog("E:%s:%d\n", kTag, missingLine);
    return false;
  }
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  char filter[128];
  qoStrList names;
  names.append("WAVEﾌｧｲﾙ");
  qoStrList extensions;
  extensions.append("wav");
  files->buildFilter(filter, sizeof filter, names, extensions);
  // The dialog fills a string of its own, so path keeps its old value unless a file was chosen.
  qoStr chosen;
  const bool ok = save ? files->saveFile(&chosen, handleOf(owner), folder, "", "wav", filter)
                       : files->openFileByExtension(&chosen, handleOf(owner), folder, "wav", filter);
  if (!ok) return false;
  path = chosen;
  return true;
}

// Plain range tests keep these three to ASCII whatever the locale, and a negative char is simply
// outside them.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isUpper(c) || (c >= 'a' && c <= 'z') || isDigit(c); }

bool allAlnum(const std::string& s) {
  for (char c : s)
    if (!isAlnum(c)) return false;
  return true;
}

bool fourDigits(const std::string& s) {
  if (s.size() != 4) return false;
  for (char c : s)
    if (!isDigit(c)) return false;
  return true;
}

// The question of the first finding in title (without a double-byte
// character or a space by then); null when it follows the form.
const char* formFinding(const std::string& title) {
  // Expects a title that is not empty. Passing this test also means the first part holds at least
  // one character. Each question returned here must keep exactly two %s, filled with the title and
  // the advice.
  if (!isUpper(title[0])) return "%s\n\n楽器名の初めの文字は大英字を推奨します。続行しますか？\n\n%s";
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    // Splits at each dash: "RockOrgan60s-0001-0001" gives three parts, while "Name-" gives "Name"
    // and an empty one, since substr at the very end of a string is valid.
    const size_t dash = title.find('-', start);
    parts.push_back(title.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (!allAlnum(parts[0])) return "%s\n\n楽器名は半角英数を推奨します。続行しますか？\n\n%s";
  // An empty part ("Name-") holds no number either.
  if (parts.size() < 2 || parts[1].empty()) return "%s\n\nバリエーション番号がありません。続行しますか？\n\n%s";
  if (!fourDigits(parts[1])) return "%s\n\nバリエーションは数字４桁を推奨します。続行しますか？\n\n%s";
  if (parts.size() < 3 || parts[2].empty()) return "%s\n\nクオリティ番号がありません。続行しますか？\n\n%s";
  if (!fourDigits(parts[2])) return "%s\n\nクオリティは数字４桁を推奨します。続行しますか？\n\n%s";
  // The first three parts are in order but more follow, as in "Organ-0001-0001-2".
  if (parts.size() > 3) return "%s\n\n%s\n\n続行しますか？";
  return nullptr;
}

}  // namespace

bool suWs::makeWhiteNoise(suWaveItem& item) {
  item.name = "ﾎﾜｲﾄﾉｲｽﾞ";
  item.flag = 0;
  waveOpContext ctx;
  if (!item.data.setFormatAndResize(ctx, kNoiseFrames, kNoiseRate, kNoiseTypeCode) ||
      item.data.frameCount != kNoiseFrames) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return false;
  }
  if (!item.data.marks.createRange(0, kNoiseFrames)) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return false;
  }
  // Seeded, so that every run gets the same noise.
  qoRandom& random = qoRandom::shared();
  // This restarts the shared generator, so later draws from it by other code continue from this
  // sequence.
  random.seed(0);
  // Valid only because kNoiseTypeCode stores one double per frame; another type code would need
  // another loop.
  double* frames = reinterpret_cast<double*>(item.data.data);
  for (int i = 0; i < kNoiseFrames; ++i) {
    const int r = random.next();
    // For r from 0 up, the remainder 0 to 32767 maps onto -1.0 to 1.0, both ends included: 0 gives
    // -1.0, 32767 gives 1.0.
    frames[i] = (r % 32768) / 32767.0 * 2.0 - 1.0;
  }
  waveNormalize(item.data, 1.0);
  item.finish();
  return true;
}

bool suWs::chooseWaveToOpen(qoWin* owner, qoStr& path) { return chooseWave(owner, path, false, 2670); }

bool suWs::chooseWaveToSave(qoWin* owner, qoStr& path) { return chooseWave(owner, path, true, 2688); }

qoStr suWs::workPresetFolder() {
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->instrumentFolder() : qoStr("");
  // Without this the result would be "\Work Preset", a folder at the root of the current drive.
  if (folder.length() == 0) return qoStr("");
  return folder + "\\Work Preset";
}

// True lets the save go on: the name follows the form, or the user agreed to continue. Only the
// first finding is asked about.
bool suWs::checkInstrumentFileName(qoWin* owner, const qoStr& path) {
  const qoStr titleText = path.fileTitle();
  // A std::string must not be built from a null pointer, so a null text becomes an empty title.
  const std::string title(titleText.text() ? titleText.text() : "");
  qoMessageBox local;
  qoMessageBox& boxes = boxesOr(local);
  if (title.empty()) {
    boxes.warning(handleOf(owner), "ファイル名がありません");
    return false;
  }
  const char* question = nullptr;
  bool doubleByte = false;
  for (char c : title)
    if (isLeadByte(c)) doubleByte = true;
  // Tested before the form, because formFinding looks at single bytes and could take half of a
  // double-byte character for a letter.
  if (doubleByte) {
    question = "%s\n\nファイル名に全角の使用は推奨できません。続行しますか？\n\n%s";
  } else if (title.find(' ') != std::string::npos) {
    question = "%s\n\nファイル名にスペースの使用は推奨できません。続行しますか？\n\n%s";
  } else {
    question = formFinding(title);
  }
  if (!question) return true;
  return boxes.ask(handleOf(owner), strFormat(question, title.c_str(), kAdvice));
}
