// The monitor display painted into a bitmap whose blits are recorded: the
// time, tempo, signature and bar glyphs, the beat bar, the part columns,
// the master meters and the MIDI-mode label, the status text that
// replaces them, and the redraw task that lives from create to destroy.
// Its pictures are made here: each glyph cell a solid block, so that a
// recorded source position names the glyph.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoFileAccess.h"
#include "qoRect.h"
#include "qoWin.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocDrawData.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPeriodicTask.h"
#include "qocPeriodicTasks.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qowMonitor.h"
#include "suRack.h"

namespace {

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kInk = RGB(255, 255, 255);

// A picture of solid ink, only pixel (0, 0) (the key colour) left out.
void solidPicture(qoBitmap& picture, int width, int height) {
  ASSERT_TRUE(picture.create(width, height));
  picture.clear(kInk);
  picture.setPixel(0, 0, kKey);
  picture.setKeyColour(kKey);
}

struct Blit {
  int x, y;
  const qoDraw* source;
  int sx, sy, width, height, mode, level;
  COLORREF colour;
};

// Paints like any bitmap and remembers every blit it was asked for.
class RecordingCanvas : public qoBitmap {
public:
  RecordingCanvas() : qoBitmap(qowMonitor::kWidth, qowMonitor::kHeight) {}
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode, int p,
            int q) override {
    blits.push_back({x, y, src, sx, sy, width, height, mode, p, static_cast<COLORREF>(q)});
    return qoBitmap::blit(x, y, src, sx, sy, width, height, mode, p, q);
  }
  std::vector<Blit> from(const qoDraw* source) const {
    std::vector<Blit> out;
    for (const Blit& b : blits)
      if (b.source == source) out.push_back(b);
    return out;
  }
  std::vector<Blit> blits;
};

// The part-list guard as the application keeps it.
class GuardHost : public qocScoreHost {
public:
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool) override { return true; }
  bool suspendMeters() override { return guarded = true; }
  bool resumeMeters() override { return !(guarded = false); }
  bool metersSuspended() override { return guarded; }
  bool guarded = false;
};

// The content rectangle of a 220 x 40 monitor.
const int kX = 9, kY = 7, kCw = 220 - 19, kCh = 40 - 15;
const int kYp = kY + kCh / 2 - 11;   // the upper row
const int kLevelH = 22;              // the part level picture's height
const int kMasterW = 96, kMasterH2 = 4;

class qowMonitorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocDrawData::createGlobal());
    previousPlayback = qocPlayback::setInstance(&playback);
    previousHost = qocScoreHost::install(&host);
    solidPicture(monitor.masterLevelPicture, kMasterW, 2 * kMasterH2);
    solidPicture(monitor.partLevelPicture, 10, kLevelH);
    solidPicture(monitor.textGlyphs, 84, 20);
    solidPicture(monitor.timeGlyphs, 99, 13);
    solidPicture(monitor.chipPicture, 50, 32);
    view.attach(&canvas);
    data = qocDrawData::instance();
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    suRack::destroyGlobal();
    qocScoreHost::install(previousHost);
    qocPlayback::setInstance(previousPlayback);
    qocDrawData::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  void paint() {
    canvas.blits.clear();
    ASSERT_TRUE(monitor.onDraw(view));
  }
  // The glyph cells (source x / cell width) drawn from a picture on a row
  // of the target, left to right as recorded.
  std::vector<int> cells(const qoDraw* source, int cellWidth) const {
    std::vector<int> out;
    for (const Blit& b : canvas.from(source)) out.push_back(b.sx / cellWidth);
    return out;
  }
  COLORREF lit() const { return data->colour14; }
  COLORREF dim() const { return data->colour13; }
  COLORREF background() const { return data->colour12; }

  qocPlayback playback;
  GuardHost host;
  qowMonitor monitor;
  RecordingCanvas canvas;
  qoDrawView view;
  qocDrawData* data = nullptr;
  qocPlayback* previousPlayback = nullptr;
  qocScoreHost* previousHost = nullptr;
};

// Every glyph is the picture's shape in one colour (tint mode 105 at full
// strength); the time row lies below the middle of the content.
TEST_F(qowMonitorTest, TimeGlyphsReadHoursMinutesAndSecondsAndWrapPastOneHundredHours) {
  const int sep = 10;
  struct Case {
    double ms;
    std::vector<int> glyphs;
  } cases[] = {
      {0.0, {0, 0, sep, 0, 0, sep, 0, 0}},
      {(3600 + 2 * 60 + 3) * 1000.0 + 900.0, {0, 1, sep, 0, 2, sep, 0, 3}},
      {59999.0, {0, 0, sep, 0, 0, sep, 5, 9}},
      // 99:59:59 and 123:04:05: the tens of hours wrap instead of reading
      // a cell past the digits.
      {(99 * 3600 + 59 * 60 + 59) * 1000.0, {9, 9, sep, 5, 9, sep, 5, 9}},
      {(123 * 3600 + 4 * 60 + 5) * 1000.0, {2, 3, sep, 0, 4, sep, 0, 5}},
  };
  for (const Case& c : cases) {
    playback.elapsedMs = c.ms;
    paint();
    EXPECT_EQ(cells(&monitor.timeGlyphs, 9), c.glyphs) << c.ms;
    std::vector<Blit> time = canvas.from(&monitor.timeGlyphs);
    ASSERT_EQ(time.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(time[i].x, kX + 9 * i);
      EXPECT_EQ(time[i].y, kY + kCh / 2 + 2);
      EXPECT_EQ(time[i].width, 9);
      EXPECT_EQ(time[i].height, 13);
      EXPECT_EQ(time[i].mode, 105);
      EXPECT_EQ(time[i].level, 100);
      EXPECT_EQ(time[i].colour, lit());
    }
  }
}

// The tempo label and colon, the tempo's integer part, the signature
// ending at x + 72 and the bar number ending at x + 106.
TEST_F(qowMonitorTest, UpperRowShowsTempoSignatureAndBarNumber) {
  struct Case {
    double tempo;
    int numerator, denominator, bar;
    std::vector<std::vector<int>> text;  // (x offset, column, row)
    std::vector<std::vector<int>> chips;  // (x offset, digit)
  } cases[] = {
      {120.7, 3, 8, 12,
       {{0, 4, 1}, {7, 11, 0}, {14, 1, 0}, {21, 2, 0}, {28, 0, 0},
        {65, 8, 0}, {58, 10, 0}, {51, 3, 0}},
       {{106, 2}, {101, 1}}},
      {60.0, 12, 16, 1,
       {{0, 4, 1}, {7, 11, 0}, {14, 6, 0}, {21, 0, 0},
        {65, 6, 0}, {58, 1, 0}, {51, 10, 0}, {44, 2, 0}, {37, 1, 0}},
       {{106, 1}}},
  };
  for (const Case& c : cases) {
    playback.midiTarget.tempo = c.tempo;
    playback.midiTarget.sigNumerator = c.numerator;
    playback.midiTarget.sigDenominator = c.denominator;
    playback.midiTarget.dispUnitNo = c.bar;
    paint();
    std::vector<std::vector<int>> text;
    for (const Blit& b : canvas.from(&monitor.textGlyphs)) {
      EXPECT_EQ(b.y, kYp);
      EXPECT_EQ(b.width, 7);
      EXPECT_EQ(b.height, 10);
      EXPECT_EQ(b.colour, lit());
      text.push_back({b.x - kX, b.sx / 7, b.sy / 10});
    }
    EXPECT_EQ(text, c.text) << c.tempo;
    std::vector<std::vector<int>> chips;
    for (const Blit& b : canvas.from(&monitor.chipPicture)) {
      if (b.sy != 0) continue;  // the MIDI-mode label below
      EXPECT_EQ(b.y, kYp + 6);
      EXPECT_EQ(b.width, 5);
      EXPECT_EQ(b.height, 8);
      chips.push_back({b.x - kX, b.sx / 5});
    }
    EXPECT_EQ(chips, c.chips) << c.tempo;
  }
}

std::string rep(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// The beat bar's 36 pixels: 'd' dim, 'L' lit, '.' display background.
TEST_F(qowMonitorTest, BeatBarBlocksFollowTheBeatCountOrTheNumerator) {
  struct Case {
    const char* name;
    int numerator, beatCount, beat;
    std::string row;
  } cases[] = {
      {"numerator 4", 4, 0, 0, rep("dddddddd.", 4)},
      {"4 beats, the third", 4, 4, 2, "dddddddd.dddddddd.LLLLLLLL.dddddddd."},
      {"3 beats, the first", 7, 3, 0, rep("L", 11) + "." + rep("ddddddddddd.", 2)},
      {"18 beats, index 5", 4, 18, 5, rep("d", 10) + "L" + rep("d", 25)},
      {"numerator 0", 0, 0, 0, rep(".", 36)},
      {"19 beats", 4, 19, 3, rep(".", 36)},
      {"40 beats", 4, 40, 39, rep(".", 36)},
  };
  for (const Case& c : cases) {
    playback.midiTarget.sigNumerator = c.numerator;
    playback.midiTarget.beatCount = c.beatCount;
    playback.midiTarget.beat = c.beat;
    paint();
    std::string row;
    for (int i = 0; i < 36; ++i) {
      COLORREF p = canvas.getPixel(kX + 76 + i, kYp + 1);
      row += p == lit() ? 'L' : p == dim() ? 'd' : p == background() ? '.' : '?';
      // Four pixels high, nothing above or below.
      EXPECT_EQ(canvas.getPixel(kX + 76 + i, kYp + 4), canvas.getPixel(kX + 76 + i, kYp + 1)) << c.name;
      EXPECT_EQ(canvas.getPixel(kX + 76 + i, kYp + 5), background()) << c.name;
      EXPECT_EQ(canvas.getPixel(kX + 76 + i, kYp), background()) << c.name;
    }
    EXPECT_EQ(row, c.row) << c.name;
  }
}

// Column i shows part i + 1 (part 0 is the conductor): the base line from
// row H - 2 in dim, and the top L rows in lit raised by 2; missing parts
// and every part while the part list changes show the base line only.
TEST_F(qowMonitorTest, PartColumnsShowTheFirstSixteenPartsLevels) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  score->parts.append(new qocPartConductor());
  const double levels[] = {1.0, 0.5, 0.0};
  for (double level : levels) {
    qocPart* part = new qocPartNormal();
    part->meter.level = level;
    score->parts.append(part);
  }
  score->parts.get(0)->meter.level = 1.0;  // never shown

  for (bool guarded : {false, true}) {
    host.guarded = guarded;
    paint();
    std::vector<Blit> drawn = canvas.from(&monitor.partLevelPicture);
    ASSERT_FALSE(drawn.empty());
    // The label strip first.
    EXPECT_EQ(drawn[0].x, kX + 115);
    EXPECT_EQ(drawn[0].y, kY + 2);
    EXPECT_EQ(drawn[0].sx, 0);
    EXPECT_EQ(drawn[0].height, kLevelH);
    EXPECT_EQ(drawn[0].colour, lit());
    std::vector<int> lifts(16, -1);
    for (size_t i = 1; i < drawn.size(); ++i) {
      const Blit& b = drawn[i];
      int column = (b.x - kX - 122) / 5;
      ASSERT_EQ((b.x - kX - 122) % 5, 0);
      ASSERT_GE(column, 0);
      ASSERT_LT(column, 16);
      EXPECT_EQ(b.sx, 5);
      if (b.colour == dim()) {
        EXPECT_EQ(b.sy, kLevelH - 2);
        EXPECT_EQ(b.height, 1);
        EXPECT_EQ(b.y, kY + kLevelH);
        EXPECT_EQ(lifts[column], -1) << column;
        lifts[column] = 0;
      } else {
        EXPECT_EQ(b.colour, lit());
        EXPECT_EQ(b.sy, kLevelH - b.height);
        EXPECT_EQ(b.y, kY + kLevelH - b.height + 2);
        lifts[column] = b.height;
      }
    }
    std::vector<int> expected(16, 0);
    if (!guarded) {
      expected[0] = kLevelH;
      expected[1] = kLevelH / 2;
    }
    EXPECT_EQ(lifts, expected) << guarded;
  }
}

// AUDIO mode: the left bar above the right, int(m x W) lit on the 96 dB
// scale, not rounded to 3-pixel segments; an overload shows the lower
// half instead.
TEST_F(qowMonitorTest, MasterBarsInAudioModeFollowThePeaksOnANinetySixDecibelScale) {
  qoaSettings::instance()->clockMode = 2;
  ASSERT_TRUE(suRack::createGlobal());
  suWs& ws = suRack::instance()->workstation;
  struct Case {
    double peak;
    int litWidth;  // -1: the overload look
  } cases[] = {
      {0.0, 0}, {-0.5, 0}, {1e-12, 0}, {0.001, 66}, {0.5, 92}, {1.0, 96}, {3.0, 96},
  };
  for (const Case& c : cases) {
    for (int side = 0; side < 2; ++side) {
      ws.outputPeakL = side == 0 ? c.peak : 0.0;
      ws.outputPeakR = side == 1 ? c.peak : 0.0;
      ws.outputClipHoldL = 0.0;
      ws.outputClipHoldR = 0.0;
      paint();
      std::vector<Blit> drawn = canvas.from(&monitor.masterLevelPicture);
      const int barY = side == 0 ? kY + kCh - 2 * kMasterH2 : kY + kCh - kMasterH2;
      int litWidth = 0, dimBars = 0;
      for (const Blit& b : drawn) {
        EXPECT_EQ(b.x, kX + 76);
        EXPECT_EQ(b.sy, 0);
        EXPECT_EQ(b.height, kMasterH2);
        if (b.colour == dim()) {
          ++dimBars;
          EXPECT_EQ(b.width, kMasterW);
        } else if (b.y == barY) {
          litWidth = b.width;
        } else {
          ADD_FAILURE() << "the quiet side lit at " << b.y;
        }
      }
      EXPECT_EQ(dimBars, 2) << c.peak;
      EXPECT_EQ(litWidth, c.litWidth) << c.peak << " side " << side;
      // The pixels agree: the lit part ends where it should.
      if (c.litWidth > 1) {
        EXPECT_EQ(canvas.getPixel(kX + 76 + c.litWidth - 1, barY + 1), lit());
      }
      if (c.litWidth < kMasterW) {
        EXPECT_EQ(canvas.getPixel(kX + 76 + c.litWidth, barY + 1), dim());
      }
    }
  }
  // The overload flag of one side: its bar shows the lower half in lit,
  // whatever the peak; the other side is a plain meter.
  ws.outputPeakL = 0.001;
  ws.outputPeakR = 0.001;
  ws.outputClipHoldR = 0.2;
  paint();
  std::vector<Blit> drawn = canvas.from(&monitor.masterLevelPicture);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].y, kY + kCh - 2 * kMasterH2);
  EXPECT_EQ(drawn[1].width, 66);
  EXPECT_EQ(drawn[2].y, kY + kCh - kMasterH2);
  EXPECT_EQ(drawn[2].sy, kMasterH2);
  EXPECT_EQ(drawn[2].width, kMasterW);
  EXPECT_EQ(drawn[2].colour, lit());
}

// Any mode but AUDIO shows the label's two layers and no meter.
TEST_F(qowMonitorTest, MidiModeShowsTheLabelInsteadOfTheMeters) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack::instance()->workstation.outputPeakL = 1.0;
  for (int mode : {1, 3}) {
    qoaSettings::instance()->clockMode = mode;
    paint();
    EXPECT_TRUE(canvas.from(&monitor.masterLevelPicture).empty());
    std::vector<Blit> label;
    for (const Blit& b : canvas.from(&monitor.chipPicture))
      if (b.sy != 0) label.push_back(b);
    ASSERT_EQ(label.size(), 2u);
    EXPECT_EQ(label[0].sy, 12);
    EXPECT_EQ(label[0].colour, dim());
    EXPECT_EQ(label[1].sy, 22);
    EXPECT_EQ(label[1].colour, lit());
    for (const Blit& b : label) {
      EXPECT_EQ(b.x, kX + 76);
      EXPECT_EQ(b.y, kY + kCh - 10);
      EXPECT_EQ(b.sx, 0);
      EXPECT_EQ(b.width, 36);
      EXPECT_EQ(b.height, 10);
    }
  }
}

// The display body, and the status text in place of everything else.
TEST_F(qowMonitorTest, StatusTextReplacesTheDisplay) {
  paint();
  EXPECT_FALSE(canvas.blits.empty());
  EXPECT_EQ(canvas.getPixel(0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.getPixel(0, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.getPixel(219, 20), RGB(255, 255, 255));  // the white frame's right edge
  EXPECT_EQ(canvas.getPixel(2, 5), dim());                  // the shadow strips
  // Inside it a frame in the lit colour lightened by 50.
  const COLORREF l = lit();
  EXPECT_EQ(canvas.getPixel(218, 20),
            RGB(std::min(255, GetRValue(l) + 50), std::min(255, GetGValue(l) + 50),
                std::min(255, GetBValue(l) + 50)));
  EXPECT_EQ(canvas.getPixel(216, 30), background());

  playback.status = "演奏の準備中です";
  paint();
  EXPECT_TRUE(canvas.blits.empty());
  int inked = 0;
  for (int y = kY; y < kY + kCh; ++y)
    for (int x = kX; x < kX + kCw; ++x)
      if (canvas.getPixel(x, y) != background()) ++inked;
  EXPECT_GT(inked, 20);
  // Nothing of the time row, whose first glyph would start at the
  // content's left edge.
  EXPECT_EQ(canvas.getPixel(kX + 1, kY + kCh / 2 + 4), background());
}

// Missing pictures draw nothing and break nothing.
TEST_F(qowMonitorTest, WithoutPicturesOnlyTheBodyAndBeatBarAreDrawn) {
  qowMonitor bare;
  canvas.blits.clear();
  ASSERT_TRUE(bare.onDraw(view));
  EXPECT_TRUE(canvas.blits.empty());
  EXPECT_EQ(canvas.getPixel(kX + 76, kYp + 1), dim());
}

// The frame the master panel would be.
class MonitorFrame : public qoWin {
public:
  MonitorFrame() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(300, 60);
  }
  ~MonitorFrame() override {
    if (hwnd) destroyWindow();
  }
};

// Created as a child: the pictures come from the image folder and the
// redraw task is registered for 80 ms; destroyed, the task is gone.
TEST_F(qowMonitorTest, CreateLoadsThePicturesAndRegistersTheRedrawTaskUntilDestroy) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string install = std::string(temp) + "qowMonitor-" + std::to_string(GetCurrentProcessId());
  const std::string images = install + "\\system\\image";
  qoFileAccess files;
  files.deleteFolder(install.c_str());
  ASSERT_TRUE(files.createFolderPath(images.c_str()));
  // Four of the five; "monitor-chip.bmp" is missing.
  const char* names[] = {"monitor-level-mst.bmp", "monitor-level.bmp", "monitor-text.bmp",
                         "monitor-time.bmp"};
  for (int i = 0; i < 4; ++i) {
    qoBitmap picture;
    solidPicture(picture, 10 + i, 20 + i);
    ASSERT_TRUE(picture.saveFile((images + "\\" + names[i]).c_str()));
  }
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->installFolder = install.c_str();
  ASSERT_TRUE(qocPeriodicTasks::createGlobal());
  qocPeriodicTasks* tasks = qocPeriodicTasks::instance();

  {
    MonitorFrame frame;
    ASSERT_TRUE(frame.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    qowMonitor live;
    ASSERT_TRUE(live.createChild(GetModuleHandleA(nullptr), frame.hwnd, 1002));
    ASSERT_NE(live.hwnd, nullptr);
    RECT client;
    GetClientRect(live.hwnd, &client);
    EXPECT_EQ(client.right, 220);
    EXPECT_EQ(client.bottom, 40);
    EXPECT_EQ(GetDlgCtrlID(live.hwnd), 1002);
    char className[64] = {};
    GetClassNameA(live.hwnd, className, sizeof className);
    EXPECT_STREQ(className, "qowMonitor");

    EXPECT_EQ(live.masterLevelPicture.width(), 10);
    EXPECT_EQ(live.partLevelPicture.width(), 11);
    EXPECT_EQ(live.textGlyphs.width(), 12);
    EXPECT_EQ(live.timeGlyphs.height(), 23);
    EXPECT_EQ(live.chipPicture.width(), 0);

    const int index = tasks->findRedrawTask(&live);
    ASSERT_GE(index, 0);
    EXPECT_EQ(tasks->tasks.count(), 1);
    EXPECT_EQ(tasks->tasks.get(index)->interval, 80);
    // A press is taken and does nothing.
    EXPECT_TRUE(live.onButtonDown(5, 5, 1, 0));

    ASSERT_TRUE(live.destroyWindow());
    EXPECT_EQ(tasks->findRedrawTask(&live), -1);
    EXPECT_EQ(tasks->tasks.count(), 0);
  }
  qocPeriodicTasks::destroyGlobal();
  qoaPath::destroyGlobal();
  files.deleteFolder(install.c_str());
}

}  // namespace
