#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "waveDevOutList.h"
#include "waveFakeDevice.h"
#include "waveFormat.h"
#include "waveWinSetting.h"

namespace waveWinSettingTest {

const uint32_t kEveryStereoFormat = 0xFFFFF;  // both depths at all five rates
const char* const kRefusal =
    "指定のｻｳﾝﾄﾞﾌｫｰﾏｯﾄは対応していません。ｻﾝﾌﾟﾘﾝｸﾞ周波数やﾋﾞｯﾄ数を変更してください。";
const std::vector<std::string> kBufferTextsAt44100 = {
    "6 ms", "12 ms", "23 ms", "46 ms", "93 ms", "186 ms", "372 ms", "743 ms", "1 s 486 ms"};

std::string textOf(HWND window) {
  char text[256] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// What one list of the live dialog shows.
struct ListShown {
  std::vector<std::string> texts;
  int selected = -1;
};

ListShown listOf(HWND dialog, int id) {
  ListShown shown;
  HWND combo = GetDlgItem(dialog, id);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int k = 0; k < n; ++k) {
    char item[128] = {0};
    SendMessageA(combo, CB_GETLBTEXT, k, (LPARAM)item);
    shown.texts.push_back(item);
  }
  shown.selected = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  return shown;
}

// A control's rectangle in the dialog's client pixels.
RECT clientRectOf(HWND dialog, int id) {
  RECT r = {0, 0, 0, 0};
  HWND control = GetDlgItem(dialog, id);
  if (!control) return r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, (POINT*)&r, 2);
  return r;
}

// The person's hand: moves a list's selection with the arrow keys, as on a
// closed drop-down list, so the list itself tells the dialog of each step.
bool chooseEntry(waveWinSetting* d, int id, int position) {
  HWND combo = GetDlgItem(d->hwnd, id);
  for (int guard = 0; guard < 20; ++guard) {
    const int at = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (at == position) return true;
    SendMessageA(combo, WM_KEYDOWN, at < position ? VK_DOWN : VK_UP, 0);
    SendMessageA(combo, WM_KEYUP, at < position ? VK_DOWN : VK_UP, 0);
  }
  return false;
}

// Presses a button once the modal loop runs, as a click would.
void pressLater(waveWinSetting* d, int id) {
  PostMessageA(GetDlgItem(d->hwnd, id), BM_CLICK, 0, 0);
}

// What the live dialog showed when it opened.
struct Seen {
  std::string caption;
  ListShown buffer, rate, bits;
};

Seen seen;
std::function<int(waveWinSetting*)> person;
// The boxes shown over the dialog and what the person does after each.
struct Box {
  std::string text;
  bool overTheDialog;
};
std::vector<Box> boxes;
std::function<void(waveWinSetting*)> afterBox;
waveWinSetting* running = nullptr;

int answer(qoWinDialog* dialog) {
  waveWinSetting* d = static_cast<waveWinSetting*>(dialog);
  running = d;
  seen = Seen();
  seen.caption = textOf(d->hwnd);
  seen.buffer = listOf(d->hwnd, waveWinSetting::kBufferId);
  seen.rate = listOf(d->hwnd, waveWinSetting::kRateId);
  seen.bits = listOf(d->hwnd, waveWinSetting::kBitsId);
  return person ? person(d) : IDCANCEL;
}

int answerBox(HWND owner, const char* text, const char*, unsigned) {
  HWND dialog = running ? running->hwnd : nullptr;
  boxes.push_back({text, owner != nullptr && owner == dialog});
  if (afterBox) afterBox(running);
  return IDOK;
}

// An owner window, the answerers installed, and the caller's side of a run
// as an audio item does it: its format in, the format back only after OK.
struct Rig {
  Rig() {
    owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    beforeDialog = qoWinDialogAnswerInstall(&answer);
    beforeBox = qoMessageBoxInstall(&answerBox);
    boxes.clear();
    afterBox = nullptr;
    person = nullptr;
  }
  ~Rig() {
    qoMessageBoxInstall(beforeBox);
    qoWinDialogAnswerInstall(beforeDialog);
    DestroyWindow(owner);
    running = nullptr;
    afterBox = nullptr;
    person = nullptr;
  }
  // True on OK, when callers take the dialog's format.
  bool run(uint32_t flags, const char* prefix = "Fake Out 1") {
    waveWinSetting dialog;
    dialog.captionPrefix = prefix;
    dialog.deviceFormats = flags;
    dialog.format.assign(format);
    const bool ok = dialog.doModal(GetModuleHandleA(nullptr), owner);
    ownedByTheOwner = dialogOwner == owner;
    running = nullptr;
    if (ok) format.assign(dialog.format);
    return ok;
  }
  HWND owner;
  waveFormat format;  // the caller's; the defaults: stereo 16-bit 44100 Hz, 2048 frames
  bool ownedByTheOwner = false;
  HWND dialogOwner = nullptr;
  qoWinDialogAnswerFn beforeDialog;
  qoMessageBoxFn beforeBox;
};

Rig* rig = nullptr;

// Notes the dialog's owner window while it runs.
int noteOwnerThen(waveWinSetting* d, int command) {
  if (rig) rig->dialogOwner = GetWindow(d->hwnd, GW_OWNER);
  return command;
}

TEST(waveWinSetting, OpensWithTheListsAndTheFormatsSelection) {
  Rig r;
  rig = &r;
  person = [](waveWinSetting* d) { return noteOwnerThen(d, IDCANCEL); };
  EXPECT_FALSE(r.run(kEveryStereoFormat));
  rig = nullptr;
  EXPECT_TRUE(r.ownedByTheOwner);
  EXPECT_EQ(seen.caption, "Fake Out 1 - サウンドの設定");
  EXPECT_EQ(seen.buffer.texts, kBufferTextsAt44100);
  EXPECT_EQ(seen.buffer.selected, 3);  // 2048 frames: 46 ms
  EXPECT_EQ(seen.rate.texts, (std::vector<std::string>{"11025 Hz", "22050 Hz", "44100 Hz (44.1K)",
                                                       "48000 Hz (48K)", "96000 Hz (96K)"}));
  EXPECT_EQ(seen.rate.selected, 2);
  EXPECT_EQ(seen.bits.texts, (std::vector<std::string>{"8 ﾋﾞｯﾄ", "16 ﾋﾞｯﾄ"}));
  EXPECT_EQ(seen.bits.selected, 1);
}

TEST(waveWinSetting, WithoutAPrefixTheCaptionIsTheTitleAlone) {
  Rig r;
  person = [](waveWinSetting*) { return IDCANCEL; };
  EXPECT_FALSE(r.run(kEveryStereoFormat, ""));
  EXPECT_EQ(seen.caption, "サウンドの設定");
}

// Where the rows, lists and buttons stand in the client area: a label
// column of 110 pixels, rows 28 apart from a margin of 10, the buttons at
// the right.
TEST(waveWinSetting, LaysTheRowsAndButtonsOut) {
  Rig r;
  static RECT client, labels[3], lists[3], dropped[3], ok, cancel;
  static std::string labelTexts[3], okText, cancelText;
  static LONG listStyles[3];
  static int dropHeights[3];
  person = [](waveWinSetting* d) {
    GetClientRect(d->hwnd, &client);
    for (int row = 0; row < 3; ++row) {
      const int listId = waveWinSetting::kBufferId + 2 * row;
      labels[row] = clientRectOf(d->hwnd, listId + 1);
      labelTexts[row] = textOf(GetDlgItem(d->hwnd, listId + 1));
      lists[row] = clientRectOf(d->hwnd, listId);
      listStyles[row] = GetWindowLongA(GetDlgItem(d->hwnd, listId), GWL_STYLE);
      SendDlgItemMessageA(d->hwnd, listId, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped[row]);
      MapWindowPoints(nullptr, d->hwnd, (POINT*)&dropped[row], 2);
      dropHeights[row] = 0;
      for (int i = 0; i < d->items.count(); ++i) {
        if (d->items.get(i)->id == listId) dropHeights[row] = d->items.get(i)->size.height;
      }
    }
    ok = clientRectOf(d->hwnd, IDOK);
    cancel = clientRectOf(d->hwnd, IDCANCEL);
    okText = textOf(GetDlgItem(d->hwnd, IDOK));
    cancelText = textOf(GetDlgItem(d->hwnd, IDCANCEL));
    return IDCANCEL;
  };
  EXPECT_FALSE(r.run(kEveryStereoFormat));
  EXPECT_EQ(client.right, 430);
  const char* const texts[] = {"ｻｳﾝﾄﾞﾊﾞｯﾌｧｻｲｽﾞ", "ｻﾝﾌﾟﾘﾝｸﾞ周波数", "ｻﾝﾌﾟﾘﾝｸﾞﾋﾞｯﾄ数"};
  const int widths[] = {140, 140, 80};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const int top = 10 + 28 * row;
    EXPECT_EQ(labelTexts[row], texts[row]);
    EXPECT_EQ(labels[row].left, 10);
    EXPECT_EQ(labels[row].top, top + 4);
    EXPECT_EQ(labels[row].right - labels[row].left, 110);
    EXPECT_EQ(labels[row].bottom - labels[row].top, 22);
    EXPECT_EQ(lists[row].left, 120);
    EXPECT_EQ(lists[row].top, top);
    EXPECT_EQ(lists[row].right - lists[row].left, widths[row]);
    // The list's window is asked for 200 pixels, the height it opens to
    // (the system takes the closed part's height off it or not); the open
    // list reaches far below the closed one.
    EXPECT_EQ(dropHeights[row], 200);
    EXPECT_GT(dropped[row].bottom, lists[row].bottom + 150);
    EXPECT_EQ(listStyles[row] & 3, CBS_DROPDOWNLIST);
    EXPECT_NE(listStyles[row] & WS_VSCROLL, 0);
    EXPECT_NE(listStyles[row] & WS_TABSTOP, 0);
  }
  EXPECT_EQ(okText, "OK");
  EXPECT_EQ(cancelText, "ｷｬﾝｾﾙ");
  EXPECT_EQ(cancel.right, client.right - 10);
  EXPECT_EQ(cancel.right - cancel.left, 80);
  EXPECT_EQ(ok.right, cancel.left - 10);
  EXPECT_EQ(ok.right - ok.left, 80);
  EXPECT_EQ(ok.top, cancel.top);
  EXPECT_GT(ok.top, lists[2].top + 22);
  EXPECT_LE(ok.bottom, client.bottom);
}

// The format the dialog opens with picks the entries: its rate (44100 for
// one the list lacks), its depth (none for 24 bits) and the first buffer
// entry whose rounded duration reaches the format's.
TEST(waveWinSetting, TheFormatPicksTheEntries) {
  const struct {
    int rate, bits, frames;
    int ratePosition, bitsPosition, bufferPosition;
    std::string bufferText;
  } cases[] = {
      {44100, 16, 2048, 2, 1, 3, "46 ms"},
      {48000, 8, 4096, 3, 0, 4, "85 ms"},
      {22050, 24, 256, 1, -1, 0, "12 ms"},
      {11025, 16, 65536, 0, 1, 8, "5 s 944 ms"},
      {96000, 16, 1024, 4, 1, 2, "11 ms"},
      // 2048 frames at 32000 Hz are 64 ms: at 44100 the first entry to
      // reach it is 93 ms.
      {32000, 16, 2048, 2, 1, 4, "93 ms"},
      // Longer than every entry: the first.
      {44100, 16, 131072, 2, 1, 0, "6 ms"},
      // Between two entries: the longer.
      {44100, 16, 3000, 2, 1, 4, "93 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz " + std::to_string(c.bits) + " bits " +
                 std::to_string(c.frames) + " frames");
    Rig r;
    r.format.sampleRate = c.rate;
    r.format.bitsPerSample = c.bits;
    r.format.framesPerBuffer = c.frames;
    person = [](waveWinSetting*) { return IDCANCEL; };
    EXPECT_FALSE(r.run(kEveryStereoFormat));
    EXPECT_EQ(seen.rate.selected, c.ratePosition);
    EXPECT_EQ(seen.bits.selected, c.bitsPosition);
    EXPECT_EQ(seen.buffer.selected, c.bufferPosition);
    ASSERT_EQ(seen.buffer.texts.size(), 9u);
    EXPECT_EQ(seen.buffer.texts[c.bufferPosition], c.bufferText);
  }
}

// The buffer's duration holds across rate changes: 46 ms at 44100 Hz is
// 2048 frames, at 22050 Hz 1024, at 11025 Hz 512 - and OK hands back the
// last.
TEST(waveWinSetting, ANewRateKeepsTheBuffersDuration) {
  Rig r;
  static std::vector<ListShown> after;
  static std::vector<int> frames;
  after.clear();
  frames.clear();
  person = [](waveWinSetting* d) {
    for (int position : {1, 0}) {  // 22050, then 11025
      EXPECT_TRUE(chooseEntry(d, waveWinSetting::kRateId, position));
      after.push_back(listOf(d->hwnd, waveWinSetting::kBufferId));
      frames.push_back(d->selectedFrames());
    }
    pressLater(d, IDOK);
    return 0;
  };
  EXPECT_TRUE(r.run(kEveryStereoFormat));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].texts, (std::vector<std::string>{"12 ms", "23 ms", "46 ms", "93 ms", "186 ms",
                                                      "372 ms", "743 ms", "1 s 486 ms", "2 s 972 ms"}));
  EXPECT_EQ(after[0].selected, 2);
  EXPECT_EQ(after[1].texts[0], "23 ms");
  EXPECT_EQ(after[1].texts[1], "46 ms");
  EXPECT_EQ(after[1].texts[2], "93 ms");
  EXPECT_EQ(after[1].selected, 1);
  EXPECT_EQ(frames, (std::vector<int>{1024, 512}));
  EXPECT_EQ(r.format.sampleRate, 11025);
  EXPECT_EQ(r.format.framesPerBuffer, 512);
  EXPECT_EQ(r.format.bitsPerSample, 16);
}

// A buffer entry the person picks becomes the duration the next rate
// keeps: 186 ms (8192 frames at 44100 Hz) is 4096 frames at 22050 Hz.
TEST(waveWinSetting, APickedBufferIsTheDurationANewRateKeeps) {
  Rig r;
  static ListShown after;
  person = [](waveWinSetting* d) {
    EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBufferId, 5));
    EXPECT_TRUE(chooseEntry(d, waveWinSetting::kRateId, 1));
    after = listOf(d->hwnd, waveWinSetting::kBufferId);
    pressLater(d, IDOK);
    return 0;
  };
  EXPECT_TRUE(r.run(kEveryStereoFormat));
  EXPECT_EQ(after.selected, 4);
  EXPECT_EQ(after.texts[4], "186 ms");
  EXPECT_EQ(r.format.sampleRate, 22050);
  EXPECT_EQ(r.format.framesPerBuffer, 4096);
}

// OK hands back every chosen field; the ring size and channels stay the
// caller's and the sample type follows the fields. Cancel after the same
// choices leaves the caller's format as it was.
TEST(waveWinSetting, OkHandsBackTheChoiceAndCancelKeepsTheCallers) {
  for (int command : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(command);
    Rig r;
    r.format.bufferCount = 5;
    r.format.updateTypeCode();
    static int pressed;
    pressed = command;
    person = [](waveWinSetting* d) {
      EXPECT_TRUE(chooseEntry(d, waveWinSetting::kRateId, 3));    // 48000 Hz
      EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBitsId, 0));    // 8 bits
      EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBufferId, 6));  // 16384 frames
      pressLater(d, pressed);
      return 0;
    };
    const bool ok = r.run(kEveryStereoFormat);
    EXPECT_EQ(ok, command == IDOK);
    EXPECT_TRUE(boxes.empty());
    waveFormat expected;
    expected.bufferCount = 5;
    if (command == IDOK) {
      expected.sampleRate = 48000;
      expected.bitsPerSample = 8;
      expected.framesPerBuffer = 16384;
    }
    expected.updateTypeCode();
    EXPECT_EQ(r.format.sampleRate, expected.sampleRate);
    EXPECT_EQ(r.format.bitsPerSample, expected.bitsPerSample);
    EXPECT_EQ(r.format.framesPerBuffer, expected.framesPerBuffer);
    EXPECT_EQ(r.format.bufferCount, 5);
    EXPECT_EQ(r.format.channels, 2);
    EXPECT_EQ(r.format.typeCode, expected.typeCode);
  }
}

// A 24-bit format opens with no depth selected; OK without a choice gives
// 16 bits.
TEST(waveWinSetting, OkWithoutADepthGivesSixteenBits) {
  Rig r;
  r.format.bitsPerSample = 24;
  person = [](waveWinSetting* d) {
    pressLater(d, IDOK);
    return 0;
  };
  EXPECT_TRUE(r.run(kEveryStereoFormat));
  EXPECT_EQ(seen.bits.selected, -1);
  EXPECT_EQ(r.format.bitsPerSample, 16);
  EXPECT_TRUE(boxes.empty());
}

// A format the device does not offer is refused over the dialog, which
// stays open: a later Cancel still ends it, and the caller keeps its
// format.
TEST(waveWinSetting, RefusesWhatTheDeviceDoesNotOfferAndStaysOpen) {
  const struct {
    const char* name;
    int channels;
    uint32_t flags;
    int ratePosition;  // chosen before OK; -1 leaves the format's
    int bitsPosition;
  } cases[] = {
      {"mono at an offered rate and depth", 1, kEveryStereoFormat, -1, -1},
      {"no formats at all", 2, 0, -1, -1},
      {"an unlisted rate", 2, 0x800, 3, -1},
      {"an unlisted depth", 2, 0x800, -1, 0},
      {"the mono flag only", 2, 0x400, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.format.channels = c.channels;
    r.format.updateTypeCode();
    static int ratePosition, bitsPosition;
    ratePosition = c.ratePosition;
    bitsPosition = c.bitsPosition;
    person = [](waveWinSetting* d) {
      if (ratePosition >= 0) {
        EXPECT_TRUE(chooseEntry(d, waveWinSetting::kRateId, ratePosition));
      }
      if (bitsPosition >= 0) {
        EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBitsId, bitsPosition));
      }
      pressLater(d, IDOK);
      return 0;
    };
    afterBox = [](waveWinSetting* d) { pressLater(d, IDCANCEL); };
    EXPECT_FALSE(r.run(c.flags));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kRefusal);
    EXPECT_TRUE(boxes[0].overTheDialog);
    EXPECT_EQ(r.format.channels, c.channels);
    EXPECT_EQ(r.format.sampleRate, 44100);
    EXPECT_EQ(r.format.bitsPerSample, 16);
  }
}

// Refused, the person keeps the dialog's choices and mends the one the
// device lacks; the second OK is taken. The device's flags come from the
// detected output list of the fake device, as an audio item reads them.
TEST(waveWinSetting, AfterARefusalAnOfferedChoiceIsTaken) {
  waveFakeDevice fake(2);
  fake.outDevices[1] = {"Fake Out 2", 0x800 | 0x8000};  // 16 bits at 44100 and 48000 Hz
  waveDevOutList devices;
  devices.detect();
  const uint32_t flags = devices.formatsByName("Fake Out 2");
  ASSERT_EQ(flags, 0x8800u);
  Rig r;
  person = [](waveWinSetting* d) {
    EXPECT_TRUE(chooseEntry(d, waveWinSetting::kRateId, 3));    // 48000 Hz
    EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBitsId, 0));    // 8 bits: not offered
    EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBufferId, 5));  // 8192 frames at 48000 Hz
    pressLater(d, IDOK);
    return 0;
  };
  static ListShown keptRate, keptBuffer;
  afterBox = [](waveWinSetting* d) {
    keptRate = listOf(d->hwnd, waveWinSetting::kRateId);
    keptBuffer = listOf(d->hwnd, waveWinSetting::kBufferId);
    EXPECT_TRUE(chooseEntry(d, waveWinSetting::kBitsId, 1));
    pressLater(d, IDOK);
  };
  EXPECT_TRUE(r.run(flags, "Fake Out 2"));
  EXPECT_EQ(seen.caption, "Fake Out 2 - サウンドの設定");
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(keptRate.selected, 3);
  EXPECT_EQ(keptBuffer.selected, 5);
  EXPECT_EQ(r.format.sampleRate, 48000);
  EXPECT_EQ(r.format.bitsPerSample, 16);
  EXPECT_EQ(r.format.framesPerBuffer, 8192);
}

}  // namespace waveWinSettingTest
