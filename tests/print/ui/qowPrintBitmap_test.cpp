// "ﾋﾞｯﾄﾏｯﾌﾟで開く" from the dialog: the viewer setting, the image size and
// its limits (as numbers: the recording service draws small or not at all),
// the reduction by the oversampling, the file in the user folder and how
// the viewer is started. No program is started; the starts are recorded.
#include "qowPrintUserEnv.h"

#include "qoBitmap.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"

using namespace printuser;

namespace {

const char* const kTooLarge =
    "イメージサイズが大きすぎます。\n\n※環境設定でビットマップ印刷用のＤＰＩまたはオーバサンプル数を減らしてください。";

unsigned u32(const std::string& b, size_t at) {
  return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8 | (unsigned char)b[at + 2] << 16 |
         (unsigned)(unsigned char)b[at + 3] << 24;
}
unsigned u16(const std::string& b, size_t at) {
  return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8;
}

class qowPrintBitmap : public UserEnv {
protected:
  std::string bmp() { return home + "\\qomva.bmp"; }
  // Runs the dialog and presses the button once with the layout's values.
  void exportWith(int dpi, int oversampling, std::function<void(qowPrint&, bool)> then) {
    qowPrint dialog;
    dialog.layout.settingsMade = 1;
    // "ユーザ設定": the dialog keeps the resolution and oversampling given.
    dialog.layout.resolutionPreset = 0;
    dialog.layout.bitmapDpi = dpi;
    dialog.layout.oversampling = oversampling;
    run(dialog, [&](qowPrint& d) {
      // The pages correct a resolution or oversampling below 1 when they
      // show the record; the export still meets such values when it is
      // called with them, so they are given again here.
      d.layout.bitmapDpi = dpi;
      d.layout.oversampling = oversampling;
      service.renders.clear();
      recorded().boxes.clear();
      bool answer = d.exportBitmap();
      then(d, answer);
      return IDCANCEL;
    });
  }
};

// No viewer chosen (a new user's settings): the page file is written all
// the same; only the step that would open it asks for a viewer, after the
// file is complete, and no program is started.
TEST_F(qowPrintBitmap, NoViewerStillWritesThePageAndAsksForOneToOpenIt) {
  ASSERT_EQ("", std::string(qoaSettings::instance()->bitmapViewer.text()));
  exportWith(300, 1, [&](qowPrint&, bool answer) {
    EXPECT_FALSE(answer);
    EXPECT_EQ(std::vector<std::string>{"2480x3507 page 0"}, service.renders);
    EXPECT_TRUE(files.exists(bmp().c_str()));
    EXPECT_EQ(std::vector<std::string>{"環境設定でビットマップ表示ソフトの設定を行ってください。"},
              recorded().boxes);
    EXPECT_TRUE(recorded().starts.empty());
  });
  std::string file = qoTestReadFile(bmp());
  ASSERT_EQ(54u + 7440u * 3507u, file.size());
  EXPECT_EQ("BM", file.substr(0, 2));
  EXPECT_FALSE(files.exists((home + "\\*.tmp").c_str()));
}

// A4 at 300 dpi without oversampling: a 2480 x 3507 24-bit bitmap without a
// question, of the previewed page, then the viewer program with the quoted
// path in a normal window.
TEST_F(qowPrintBitmap, A4At300DpiWritesTheFileAndRunsTheViewer) {
  qoaSettings::instance()->bitmapViewer = "C:\\Tools\\view.exe";
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  dialog.layout.resolutionPreset = 0;  // "ユーザ設定"
  dialog.layout.bitmapDpi = 300;
  dialog.layout.oversampling = 1;
  run(dialog, [&](qowPrint& d) {
    d.preview.nextPage();
    pump();
    service.renders.clear();
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"2480x3507 page 1"}, service.renders);
    EXPECT_TRUE(recorded().boxes.empty());
    return IDCANCEL;
  });
  std::string file = qoTestReadFile(bmp());
  ASSERT_EQ(54u + 7440u * 3507u, file.size());  // rows of 2480 * 3 bytes, already a multiple of 4
  EXPECT_EQ("BM", file.substr(0, 2));
  EXPECT_EQ(file.size(), u32(file, 2));
  EXPECT_EQ(54u, u32(file, 10));
  EXPECT_EQ(40u, u32(file, 14));
  EXPECT_EQ(2480u, u32(file, 18));
  EXPECT_EQ(3507u, u32(file, 22));
  EXPECT_EQ(1u, u16(file, 26));
  EXPECT_EQ(24u, u16(file, 28));
  EXPECT_EQ(0u, u32(file, 30));
  EXPECT_EQ(7440u * 3507u, u32(file, 34));
  EXPECT_EQ(std::vector<std::string>{"exec \"C:\\Tools\\view.exe\" \"" + bmp() + "\""}, recorded().starts);
  // Nothing else was left in the user folder.
  EXPECT_FALSE(files.exists((home + "\\*.tmp").c_str()));
}

// The size limits on the final image (asks from 4000) and on the drawing
// (refused from 16000), tried with paper sizes that give those numbers.
TEST_F(qowPrintBitmap, SizeLimits) {
  qoaSettings::instance()->bitmapViewer = "auto";
  struct Case {
    const char* name;
    double widthMm, heightMm;
    int dpi, oversampling;
    int answer;
    const char* box;    // "" none, "ask:<size>", "large"
    const char* drawn;  // the drawing asked for; "" none
    bool result;
  };
  const Case cases[] = {
      {"A4 1200 dpi asks", 210, 297, 1200, 1, IDNO, "ask:9921 x 14031", "", false},
      {"A4 1200 dpi, 2x: drawing 19842 refused", 210, 297, 1200, 2, IDYES, "large", "", false},
      {"W 4000 asks", 400.01, 100.05, 254, 1, IDNO, "ask:4000 x 1000", "", false},
      {"W 3999 does not", 399.95, 100.05, 254, 1, IDNO, "", "3999x1000", true},
      {"H 4000 asks, yes draws", 100.05, 400.01, 254, 1, IDYES, "ask:1000 x 4000", "1000x4000", true},
      {"the question shows the final size", 400.01, 100.05, 254, 2, IDNO, "ask:4000 x 1000", "", false},
      {"drawing 16000 refused", 1600.01, 100.05, 254, 1, IDYES, "large", "", false},
      {"drawing 15999 accepted", 1599.95, 100.05, 254, 1, IDYES, "ask:15999 x 1000", "15999x1000", true},
      {"drawing 16000 by oversampling", 400.01, 100.05, 254, 4, IDYES, "large", "", false},
      {"height 16000 refused", 100.05, 1600.01, 254, 1, IDYES, "large", "", false},
      {"resolution 0: empty", 210, 297, 0, 1, IDYES, "large", "", false},
      {"oversampling 0", 210, 297, 300, 0, IDYES, "large", "", false},
      {"negative resolution and oversampling", 210, 297, -300, -1, IDYES, "large", "", false},
  };
  // The drawing is not made at these sizes: a small stand-in is.
  service.render = [](qoBitmap* target, int, int) { return target->create(8, 8); };
  for (const Case& c : cases) {
    service.paperMm[0] = c.widthMm;
    service.paperMm[1] = c.heightMm;
    recorded().answer = c.answer;
    exportWith(c.dpi, c.oversampling, [&](qowPrint&, bool answer) {
      EXPECT_EQ(c.result, answer) << c.name;
      std::string box = recorded().boxes.empty() ? "" : recorded().boxes[0];
      std::string expected = c.box;
      if (expected == "large") {
        EXPECT_EQ(kTooLarge, box) << c.name;
      } else if (expected.empty()) {
        EXPECT_EQ("", box) << c.name;
      } else {
        EXPECT_EQ("コンピュータに負荷がかかる可能性があります。処理を実行しますか？\n\n※完成後のビットマップサイズは " +
                      expected.substr(4) + " ドットになります。",
                  box)
            << c.name;
      }
      std::string drawn = service.renders.empty() ? "" : service.renders[0];
      EXPECT_EQ(c.drawn, drawn.substr(0, drawn.find(' '))) << c.name;
    });
  }
}

// Oversampling 2: the drawing is twice the size and every pixel of the
// file is the mean of a 2 x 2 block (a one-pixel checkerboard: 127 grey).
TEST_F(qowPrintBitmap, OversamplingReducesByBlockMeans) {
  qoaSettings::instance()->bitmapViewer = "auto";
  service.paperMm[0] = 10.05;  // 100 x 50 pixels at 254 dpi
  service.paperMm[1] = 5.05;
  service.render = [](qoBitmap* target, int width, int height) {
    if (!target->create(width, height)) return false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) target->setPixel(x, y, (x + y) % 2 ? RGB(255, 255, 255) : 0);
    return true;
  };
  exportWith(254, 2, [&](qowPrint& d, bool answer) {
    EXPECT_TRUE(answer);
    EXPECT_EQ(std::vector<std::string>{"200x100 page 0"}, service.renders);
    // "auto": the registered program with the "open" verb, the dialog as
    // owner and the user folder as working folder.
    EXPECT_EQ(std::vector<std::string>{"shell open \"" + bmp() + "\" in " + home + " owned"},
              recorded().starts);
    (void)d;
  });
  std::string file = qoTestReadFile(bmp());
  ASSERT_EQ(54u + 300u * 50u, file.size());
  EXPECT_EQ(100u, u32(file, 18));
  EXPECT_EQ(50u, u32(file, 22));
  int off = 0;
  for (size_t i = 54; i < file.size(); ++i)
    if ((unsigned char)file[i] != 127) ++off;
  EXPECT_EQ(0, off);
}

// A viewer that differs from "auto" in case or by a blank is a program.
TEST_F(qowPrintBitmap, OnlyExactAutoOpensTheRegisteredProgram) {
  service.paperMm[0] = 10.05;
  service.paperMm[1] = 5.05;
  for (const char* viewer : {"Auto", "auto "}) {
    recorded().starts.clear();
    qoaSettings::instance()->bitmapViewer = viewer;
    exportWith(254, 1, [&](qowPrint&, bool answer) { EXPECT_TRUE(answer); });
    EXPECT_EQ(std::vector<std::string>{"exec \"" + std::string(viewer) + "\" \"" + bmp() + "\""},
              recorded().starts);
  }
}

// A drawing that fails (no surface) or a result code from the service:
// their boxes, nothing written, no viewer, false.
TEST_F(qowPrintBitmap, AFailedDrawingWritesNothing) {
  qoaSettings::instance()->bitmapViewer = "auto";
  service.paperMm[0] = 10.05;
  service.paperMm[1] = 5.05;
  service.render = [](qoBitmap*, int, int) { return false; };
  exportWith(254, 1, [&](qowPrint&, bool answer) {
    EXPECT_FALSE(answer);
    EXPECT_EQ(std::vector<std::string>{"画像の作成に失敗しました。"}, recorded().boxes);
    EXPECT_EQ(std::vector<std::string>{"ｴﾗｰ"}, recorded().captions);
    EXPECT_EQ(std::vector<HWND>{nullptr}, recorded().owners);
  });
  EXPECT_FALSE(files.exists(bmp().c_str()));

  service.render = [&](qoBitmap* target, int width, int height) {
    service.errorCode = 14;
    return target->create(width, height);
  };
  exportWith(254, 1, [&](qowPrint&, bool answer) {
    EXPECT_FALSE(answer);
    ASSERT_EQ(1u, recorded().boxes.size());
    EXPECT_NE(std::string::npos, recorded().boxes[0].find("14")) << recorded().boxes[0];
  });
  EXPECT_FALSE(files.exists(bmp().c_str()));
  EXPECT_TRUE(recorded().starts.empty());
}

// A save that fails half-way (a write refused) leaves the old "qomva.bmp"
// byte for byte and no temporary file; the viewer is not started.
BOOL WINAPI refuseWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  *written = 0;
  return FALSE;
}

TEST_F(qowPrintBitmap, AFailingSaveKeepsTheOldFile) {
  qoaSettings::instance()->bitmapViewer = "auto";
  service.paperMm[0] = 10.05;
  service.paperMm[1] = 5.05;
  ASSERT_TRUE(qoTestWriteFile(bmp(), "the old picture"));
  qoFileSafeWriteApi failing = fileSafeWriteSystemApi();
  failing.writeFile = refuseWrite;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&failing);
  exportWith(254, 1, [&](qowPrint&, bool answer) {
    EXPECT_FALSE(answer);
    EXPECT_EQ(std::vector<std::string>{"画像の作成に失敗しました。"}, recorded().boxes);
  });
  fileSafeWriteInstallApi(before);
  EXPECT_EQ("the old picture", qoTestReadFile(bmp()));
  EXPECT_FALSE(files.exists((bmp() + "~0.tmp").c_str()));
  EXPECT_TRUE(recorded().starts.empty());
}

// A failed layout answers false before anything is drawn.
TEST_F(qowPrintBitmap, AFailedLayoutExportsNothing) {
  qoaSettings::instance()->bitmapViewer = "auto";
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  service.refuse = true;
  run(dialog, [&](qowPrint& d) {
    service.renders.clear();
    EXPECT_FALSE(d.exportBitmap());
    EXPECT_TRUE(service.renders.empty());
    return IDCANCEL;
  });
  EXPECT_FALSE(files.exists(bmp().c_str()));
}

}  // namespace
