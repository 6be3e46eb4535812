#include "waveWinSetting.h"

#include <cmath>

#include "qoMessageBox.h"
#include "qoValueText.h"

static const int kSettingClientWidth = 430;
static const int kSettingLabelWidth = 110;
static const int kSettingLabelHeight = 22;
static const int kSettingDropHeight = 200;
static const uint32_t kSettingListStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
static const char* const kSettingTitle = "サウンドの設定";
static const char* const kSettingRefusal =
    "指定のｻｳﾝﾄﾞﾌｫｰﾏｯﾄは対応していません。ｻﾝﾌﾟﾘﾝｸﾞ周波数やﾋﾞｯﾄ数を変更してください。";

// Selects that position, or nothing when the list has no such entry: the
// combo box may keep its earlier selection when asked for a position past
// its end, which would hand back an entry nobody chose.
static void selectOrNone(qoWinCombo& combo, int position) {
  if (!combo.select(position)) combo.select(-1);
}

waveWinSetting::waveWinSetting() : captionPrefix(""), deviceFormats(0), currentMs(0.0) {
  className = "waveWinSetting";
  title = kSettingTitle;
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSettingClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  struct Row {
    int labelId;
    const char* label;
    int listId;
    qoWinCombo* list;
    int width;
  };
  const Row rows[] = {
      {kBufferLabelId, "ｻｳﾝﾄﾞﾊﾞｯﾌｧｻｲｽﾞ", kBufferId, &bufferCombo, 140},
      {kRateLabelId, "ｻﾝﾌﾟﾘﾝｸﾞ周波数", kRateId, &rateCombo, 140},
      {kBitsLabelId, "ｻﾝﾌﾟﾘﾝｸﾞﾋﾞｯﾄ数", kBitsId, &bitsCombo, 80},
  };
  for (const Row& row : rows) {
    addItem(row.labelId, row.label, x, y + 4, kSettingLabelWidth, kSettingLabelHeight, 0x0082,
            SS_LEFT, nullptr);
    addItem(row.listId, "", x + kSettingLabelWidth, y, row.width, kSettingDropHeight, 0x0085,
            kSettingListStyle, row.list);
    y = nextRow(y);
  }
  y = growHeight(y, 10);
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

waveWinSetting::~waveWinSetting() {}

bool waveWinSetting::onInitDialog(HWND dialog) {
  // The caption goes in before the base writes it to the window.
  title = captionPrefix.length() > 0 ? captionPrefix + " - " + kSettingTitle : qoStr(kSettingTitle);
  bool done = qoWinDialog::onInitDialog(dialog);
  currentMs = durationMs(format.sampleRate, format.framesPerBuffer);
  fillRateList();
  fillBitsList();
  int ratePosition = 2;
  switch (format.sampleRate) {
    case 11025:
      ratePosition = 0;
      break;
    case 22050:
      ratePosition = 1;
      break;
    case 48000:
      ratePosition = 3;
      break;
    case 96000:
      ratePosition = 4;
      break;
    default:
      break;
  }
  rateCombo.select(ratePosition);
  // 24 bits asks for a third entry the list does not have: nothing is
  // selected, and validate then takes 16 bits.
  selectOrNone(bitsCombo, format.bitsPerSample == 8 ? 0 : format.bitsPerSample == 24 ? 2 : 1);
  fillBufferList();
  return done;
}

bool waveWinSetting::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDOK:
      if (!validate()) return true;
      EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kBufferId:
      if (code != CBN_SELCHANGE) return false;
      currentMs = durationMs(selectedRate(), selectedFrames());
      return true;
    case kRateId:
      if (code != CBN_SELCHANGE) return false;
      return fillBufferList();
    default:
      return qoWinDialog::onDialogCommand(wParam, lParam);
  }
}

bool waveWinSetting::fillBufferList() {
  bufferCombo.clearItems();
  bufferMsList.clear();
  const int rate = selectedRate();
  const int lo = log2Round(256);
  const int hi = log2Round(65536);
  const int target = (int)(currentMs + 0.5);
  int selection = 0;
  int previous = 0;
  for (int i = lo; i <= hi; ++i) {
    const double ms = durationMs(rate, 1 << i);
    bufferMsList.push_back(ms);
    const int shown = (int)(ms + 0.5);
    if (previous < target && target <= shown) selection = i - lo;
    bufferCombo.addItem(millisecondsText(shown));
    previous = shown;
  }
  bufferCombo.select(selection);
  return true;
}

bool waveWinSetting::fillRateList() {
  rateCombo.clearItems();
  const char* const texts[] = {"11025 Hz", "22050 Hz", "44100 Hz (44.1K)", "48000 Hz (48K)",
                               "96000 Hz (96K)"};
  for (const char* text : texts) rateCombo.addItem(text);
  return true;
}

bool waveWinSetting::fillBitsList() {
  bitsCombo.clearItems();
  bitsCombo.addItem("8 ﾋﾞｯﾄ");
  bitsCombo.addItem("16 ﾋﾞｯﾄ");
  return true;
}

bool waveWinSetting::selectFrames(int frames) {
  selectOrNone(bufferCombo, log2Round(frames) - 8);
  return true;
}

int waveWinSetting::selectedFrames() {
  const int entries = (int)bufferMsList.size();
  // Nothing to choose from (the lists are filled by the running dialog).
  if (entries == 0) return format.framesPerBuffer;
  int p = bufferCombo.selectedIndex();
  if (p < 0) p = 0;
  if (p > entries - 1) p = entries - 1;
  // The duration was computed from a power of two; its product with the
  // rate may land a hair below it, which the rounding up takes back.
  const int frames = (int)(selectedRate() * bufferMsList[p] / 1000.0);
  return (frames / 256 + (frames % 256 != 0 ? 1 : 0)) * 256;
}

bool waveWinSetting::validate() {
  format.framesPerBuffer = selectedFrames();
  format.sampleRate = selectedRate();
  const int bits = bitsCombo.selectedIndex();
  format.bitsPerSample = bits == 0 ? 8 : bits == 2 ? 24 : 16;
  // The caller may read the sample type as well: it follows the fields.
  format.updateTypeCode();
  if (format.isSupported(deviceFormats)) return true;
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(hwnd, kSettingRefusal);
  else
    qoMessageBoxShow(hwnd, kSettingRefusal, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
  return false;
}

int waveWinSetting::log2Round(int n) {
  if (n <= 0) return 0;
  return (int)(std::log((double)n) / std::log(2.0) + 0.5);
}

int waveWinSetting::selectedRate() {
  switch (rateCombo.selectedIndex()) {
    case 0:
      return 11025;
    case 1:
      return 22050;
    case 3:
      return 48000;
    case 4:
      return 96000;
    default:
      return 44100;
  }
}

double waveWinSetting::durationMs(double rate, int frames) {
  // A rate of 0 would divide by zero; such a format has no duration.
  if (rate <= 0.0) return 0.0;
  return frames * 1000.0 / rate;
}
