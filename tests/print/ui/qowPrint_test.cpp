// The print settings dialog run modally over a plain owner, driven from
// its answerer while it is open: the first layout pass, the change cycle,
// the layout status and the output buttons, test print and print, the
// title panel's apply command and the page range. The print service is a
// recording one whose pass gives a scripted page count and result, so the
// dialog is checked apart from the engraving.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoToolItem.h"
#include "qocLayoutPage.h"
#include "qocPrintMain.h"
#include "qocTitleText.h"
#include "qowPrint.h"
#include "qowPrintInput.h"

namespace {

// The pass lays nothing out: it leaves the scripted pages and result.
class RecordingService : public qocPrintMain {
public:
  bool buildBarLayouts() override { return true; }
  bool buildPages() override { return true; }
  bool preparePrint(const qocPrintLayout& record) override {
    ++prepares;
    if (refuse || !qocPrintMain::preparePrint(record)) return false;
    clearPages();
    for (int i = 0; i < pageCount; ++i) pages.append(new qocLayoutPage);
    errorCode = result;
    return true;
  }
  bool renderPage(qoBitmap* target, int width, int height, int page) override {
    rendered.push_back(page);
    renderedSize.set(width, height);
    if (failRender) return false;
    return qocPrintMain::renderPage(target, width, height, page);
  }
  bool printJob(HWND__*, const qocPrintLayout&, int page) override {
    jobs.push_back("page " + std::to_string(page));
    return true;
  }
  bool printJobWithNotice(HWND__*, const qocPrintLayout&, int first, int last) override {
    jobs.push_back("pages " + std::to_string(first) + "-" + std::to_string(last));
    return true;
  }

  int pageCount = 3;
  int result = 0;
  int prepares = 0;
  // Refuses as for a page image it cannot size (the dialog holds the staff
  // height to its range, so no record it hands over does that).
  bool refuse = false;
  bool failRender = false;  // no surface for the page, as for a drawing too large
  std::vector<int> rendered;
  qoSize renderedSize;
  std::vector<std::string> jobs;
};

std::function<int(qowPrint&)> g_script;
std::function<int(qocGuiwTitle&)> g_titleScript;
std::vector<std::string> g_boxes;

int answerDialogs(qoWinDialog* dialog) {
  if (qowPrint* print = dynamic_cast<qowPrint*>(dialog)) return g_script ? g_script(*print) : IDCANCEL;
  if (qocGuiwTitle* panel = dynamic_cast<qocGuiwTitle*>(dialog))
    return g_titleScript ? g_titleScript(*panel) : IDCANCEL;
  return IDCANCEL;
}

int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

using printinput::press;
using printinput::pump;

class qowPrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousDialogs = qoWinDialogAnswerInstall(answerDialogs);
    previousBox = qoMessageBoxInstall(recordBox);
    g_boxes.clear();
    g_titleScript = nullptr;
    owner.className = "qowPrintTestOwner";
    owner.style = WS_OVERLAPPEDWINDOW;
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    owner.destroyWindow();
    g_script = nullptr;
    g_titleScript = nullptr;
    qoMessageBoxInstall(previousBox);
    qoWinDialogAnswerInstall(previousDialogs);
  }
  // Runs a dialog on the recording service with the script; answers doModal.
  bool run(qowPrint& dialog, std::function<int(qowPrint&)> script) {
    dialog.service = &service;
    g_script = script;
    return dialog.doModal(GetModuleHandleA(nullptr), owner.hwnd);
  }

  RecordingService service;
  qoWin owner;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qoMessageBoxFn previousBox = nullptr;
};

struct ButtonState {
  bool apply, print, testPrint, bitmap;
};
ButtonState buttons(qowPrint& d) {
  return {d.isItemEnabled(qowPrint::kApplyId), d.isItemEnabled(qowPrint::kPrintId),
          d.isItemEnabled(qowPrint::kTestPrintId), d.isItemEnabled(qowPrint::kExportBitmapId)};
}

TEST_F(qowPrintTest, TheFrameHasItsSizeTabsAndButtonRow) {
  qowPrint dialog;
  run(dialog, [](qowPrint& d) {
    RECT client;
    GetClientRect(d.hwnd, &client);
    EXPECT_EQ(1080, client.right);
    EXPECT_EQ(612, client.bottom);
    char caption[32] = {0};
    GetWindowTextA(d.hwnd, caption, sizeof caption);
    EXPECT_STREQ("印刷", caption);
    HWND tabs = GetDlgItem(d.hwnd, qowPrint::kTabId);
    EXPECT_EQ(9, (int)SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ(0, (int)SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    char text[32] = {0};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, 8, (LPARAM)&item);
    EXPECT_STREQ("BMP出力", text);
    // The button row at y 580: left group, then the right group in order.
    const int ids[] = {qowPrint::kExportBitmapId, qowPrint::kTestPrintId, qowPrint::kApplyId,
                       qowPrint::kPrintId, IDOK, IDCANCEL};
    int lastX = -1;
    for (int id : ids) {
      RECT r;
      GetWindowRect(GetDlgItem(d.hwnd, id), &r);
      MapWindowPoints(nullptr, d.hwnd, (POINT*)&r, 2);
      EXPECT_EQ(580, r.top) << id;
      EXPECT_EQ(22, r.bottom - r.top) << id;
      EXPECT_GT(r.left, lastX) << id;
      lastX = r.left;
    }
    // The preview took item 1002's rectangle and id.
    EXPECT_EQ(qowPrint::kPreviewId, d.preview.commandId);
    RECT box;
    GetWindowRect(d.preview.hwnd, &box);
    EXPECT_EQ(600, box.right - box.left);
    EXPECT_EQ(560, box.bottom - box.top);
    // The range row starts unchecked, empty and disabled.
    EXPECT_FALSE(d.isItemChecked(qowPrint::kRangeCheckId));
    EXPECT_FALSE(d.isItemEnabled(qowPrint::kRangeFirstId));
    EXPECT_FALSE(d.isItemEnabled(qowPrint::kRangeTailId));
    EXPECT_EQ(0, d.itemText(qowPrint::kRangeFirstId).length());
    EXPECT_EQ(0, d.itemText(qowPrint::kRangeLastId).length());
    d.checkItem(qowPrint::kRangeCheckId, true);  // as a click leaves it
    press(d, qowPrint::kRangeCheckId, BN_CLICKED);
    EXPECT_TRUE(d.isItemEnabled(qowPrint::kRangeFirstId));
    EXPECT_TRUE(d.isItemEnabled(qowPrint::kRangeLastId));
    return IDCANCEL;
  });
}

// Opening lays the working copy out once: "変更を反映" is off afterwards, the
// output buttons on, the preview on page 1 of 3 rendered at 400 dpi.
TEST_F(qowPrintTest, OpeningRunsTheFirstPassAndLeavesApplyOff) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    EXPECT_EQ(1, service.prepares);
    ButtonState b = buttons(d);
    EXPECT_FALSE(b.apply);
    EXPECT_TRUE(b.print);
    EXPECT_TRUE(b.testPrint);
    EXPECT_TRUE(b.bitmap);
    EXPECT_FALSE(d.modified);
    EXPECT_FALSE(d.updating);
    EXPECT_EQ(3, d.preview.pageCount());
    EXPECT_EQ(std::vector<int>{0}, service.rendered);
    // A4 at 400 dpi.
    EXPECT_EQ(3307, service.renderedSize.width);
    EXPECT_EQ(4677, service.renderedSize.height);
    EXPECT_EQ(264, d.preview.zoomedImage.width());
    EXPECT_FALSE(d.preview.busy);
    EXPECT_EQ(0, d.preview.message.length());
    EXPECT_EQ(0, d.statusText.length());
    return IDCANCEL;
  });
}

// A page control's change turns "変更を反映" on without a pass; applying lays
// out again and turns it off; applying with nothing changed does nothing.
TEST_F(qowPrintTest, AChangedControlWaitsForApply) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    press(d, 2019, EN_CHANGE);  // the left margin field
    EXPECT_TRUE(buttons(d).apply);
    EXPECT_EQ(1, service.prepares);
    press(d, qowPrint::kApplyId);
    EXPECT_FALSE(buttons(d).apply);
    EXPECT_EQ(2, service.prepares);
    press(d, qowPrint::kApplyId);
    EXPECT_EQ(2, service.prepares);
    // List choices and clicks of page controls count too.
    press(d, 2002, CBN_SELCHANGE);
    EXPECT_TRUE(buttons(d).apply);
    press(d, qowPrint::kApplyId);
    press(d, 2004, BN_CLICKED);
    EXPECT_TRUE(buttons(d).apply);
    return IDCANCEL;
  });
}

// "ﾃｽﾄ印刷" prints the previewed page, also with the range box on; "印刷"
// lays pending changes out first and prints the range.
TEST_F(qowPrintTest, TestPrintAndPrintUseThePreviewAndTheRange) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    d.preview.nextPage();
    pump();  // the preview's request renders page 2
    EXPECT_EQ(1, d.preview.currentPage());
    EXPECT_EQ((std::vector<int>{0, 1}), service.rendered);
    d.checkItem(qowPrint::kRangeCheckId, true);
    press(d, qowPrint::kRangeCheckId, BN_CLICKED);
    d.setItemText(qowPrint::kRangeFirstId, "3");
    press(d, qowPrint::kTestPrintId);
    EXPECT_EQ(std::vector<std::string>{"page 1"}, service.jobs);

    press(d, 2019, EN_CHANGE);
    press(d, qowPrint::kPrintId);
    EXPECT_EQ(2, service.prepares);
    EXPECT_FALSE(buttons(d).apply);
    EXPECT_EQ((std::vector<std::string>{"page 1", "pages 2-2"}), service.jobs);
    // The page survives the pass.
    EXPECT_EQ(1, d.preview.currentPage());
    return IDCANCEL;
  });
}

// A pass that ends with a layout error shows its text in red over the
// preview and turns the output buttons off; nothing is printed.
TEST_F(qowPrintTest, ALayoutErrorDisablesOutput) {
  service.result = 15;
  service.pageCount = 0;
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    ButtonState b = buttons(d);
    EXPECT_FALSE(b.print);
    EXPECT_FALSE(b.testPrint);
    EXPECT_FALSE(b.bitmap);
    EXPECT_FALSE(d.preview.busy);
    EXPECT_GT(d.preview.message.length(), 0);
    EXPECT_STREQ(d.statusText.text(), d.preview.message.text());
    EXPECT_STREQ("-", d.preview.counter->counterText().text());
    press(d, qowPrint::kPrintId);
    press(d, qowPrint::kTestPrintId);
    EXPECT_TRUE(service.jobs.empty());
    // Mended settings: the next pass succeeds and the buttons come back.
    service.result = 0;
    service.pageCount = 2;
    press(d, 2019, EN_CHANGE);
    press(d, qowPrint::kApplyId);
    EXPECT_TRUE(buttons(d).print);
    EXPECT_EQ(0, d.preview.message.length());
    EXPECT_EQ(2, d.preview.pageCount());
    return IDCANCEL;
  });
}

// The service refuses to prepare: the status names error 3807 and the
// output stays off, also for a later press of "印刷" with nothing changed.
TEST_F(qowPrintTest, ARefusedPreparationShowsItsErrorAndKeepsOutputOff) {
  qowPrint dialog;
  dialog.layout.settingsMade = 1;  // a layout set before: no preset replaces it
  service.refuse = true;
  run(dialog, [&](qowPrint& d) {
    EXPECT_EQ(1, service.prepares);
    EXPECT_STREQ("エラーが発生しました。エラー番号：3807", d.statusText.text());
    EXPECT_STREQ(d.statusText.text(), d.preview.message.text());
    EXPECT_FALSE(d.preview.busy);
    ButtonState b = buttons(d);
    EXPECT_FALSE(b.apply);
    EXPECT_FALSE(b.print);
    EXPECT_FALSE(b.testPrint);
    EXPECT_FALSE(b.bitmap);
    EXPECT_EQ(0, d.preview.pageCount());
    EXPECT_TRUE(service.rendered.empty());
    press(d, qowPrint::kPrintId);
    press(d, qowPrint::kTestPrintId);
    EXPECT_TRUE(service.jobs.empty());
    EXPECT_FALSE(buttons(d).print);
    return IDCANCEL;
  });
}

// The title panel's "反映" posts 5456: the dialog takes the panel's block at
// once and lays out again; cancelling the panel afterwards keeps it.
TEST_F(qowPrintTest, TheTitlePanelsApplyCommandTakesItsBlock) {
  qowPrint dialog;
  g_titleScript = [&](qocGuiwTitle& panel) {
    EXPECT_EQ(&dialog, panel.owner);
    qocTitleText* text = new qocTitleText;
    text->text = "小さな序曲";
    EXPECT_TRUE(panel.workingBlock.titleRow.append(text));
    panel.markModified();
    EXPECT_TRUE(panel.onControlCommand(qocGuiwTitle::kApplyId, 0));
    EXPECT_FALSE(panel.modified);
    pump();
    return IDCANCEL;
  };
  run(dialog, [&](qowPrint& d) {
    press(d, qowPrint::kTitleDetailsId);
    EXPECT_EQ(2, service.prepares);
    EXPECT_FALSE(buttons(d).apply);
    return IDCANCEL;
  });
  ASSERT_EQ(1, dialog.layout.titleBlock.titleRow.count());
  EXPECT_STREQ("小さな序曲", dialog.layout.titleBlock.titleRow.textAt(0)->text.text());
  EXPECT_EQ(1, service.layout.titleBlock.titleRow.count());
}

TEST_F(qowPrintTest, TheTitlePanelsOkMarksTheSettingsChanged) {
  qowPrint dialog;
  dialog.layout.titleBlock.name = "default";
  g_titleScript = [&](qocGuiwTitle& panel) {
    EXPECT_STREQ("default", panel.workingBlock.name.text());
    panel.markModified();
    panel.endOk();
    return 0;
  };
  run(dialog, [&](qowPrint& d) {
    press(d, qowPrint::kTitleDetailsId);
    // Taken over, waiting for the next pass.
    EXPECT_TRUE(buttons(d).apply);
    EXPECT_EQ(1, service.prepares);
    return IDCANCEL;
  });
  EXPECT_EQ(0, dialog.layout.titleBlock.name.length());
}

// OK marks the working layout as set; Cancel leaves it as it was.
TEST_F(qowPrintTest, OkSetsSettingsMadeAndCancelDoesNot) {
  qowPrint cancelled;
  EXPECT_FALSE(run(cancelled, [](qowPrint&) { return IDCANCEL; }));
  EXPECT_EQ(0, cancelled.layout.settingsMade);
  qowPrint confirmed;
  EXPECT_TRUE(run(confirmed, [](qowPrint&) { return IDOK; }));
  EXPECT_EQ(1, confirmed.layout.settingsMade);
}

// The page range of "印刷" on a score of 5 pages (last index 4).
TEST_F(qowPrintTest, PageRangeTable) {
  service.pageCount = 5;
  struct Case {
    bool checked;
    const char* from;
    const char* to;
    const char* result;
  };
  const Case cases[] = {
      {false, "2", "3", "pages 0-4"},
      {true, "", "", "pages 0-4"},
      {true, "2", "", "pages 1-4"},
      {true, "", "3", "pages 0-2"},
      {true, "3", "3", "pages 2-2"},
      {true, "4", "2", "box:ページ指定の順序は昇順で入力してください。"},
      {true, "6", "", "box:ページ指定の範囲が超えています。"},
      {true, "2", "9", "box:ページ指定の範囲が超えています。"},
      {true, "0", "0", "pages 0-4"},
      {true, "-3", "2", "pages 0-1"},
      {true, "6", "0", "box:ページ指定の範囲が超えています。"},
      {true, "9", "7", "box:ページ指定の順序は昇順で入力してください。"},
      {true, " 2x", "abc", "pages 1-4"},
  };
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (const Case& c : cases) {
      service.jobs.clear();
      g_boxes.clear();
      d.checkItem(qowPrint::kRangeCheckId, c.checked);
      d.setItemText(qowPrint::kRangeFirstId, c.from);
      d.setItemText(qowPrint::kRangeLastId, c.to);
      press(d, qowPrint::kPrintId);
      std::string seen = service.jobs.empty() ? "" : service.jobs[0];
      if (!g_boxes.empty()) seen = "box:" + g_boxes[0];
      EXPECT_EQ(c.result, seen) << c.from << " to " << c.to;
    }
    return IDCANCEL;
  });
}

// After every pass page ﾌｫﾝﾄ names the printer resolution that the staff
// height of the laid-out record needs.
TEST_F(qowPrintTest, EachPassNamesThePrinterResolutionTheStaffNeeds) {
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  dialog.layout.staffHeight = 7.25;
  qocPrintLayout sizes;
  run(dialog, [&](qowPrint& d) {
    std::string note = "※ 7.25 mm ﾌｫﾝﾄを再現するのに必要なﾌﾟﾘﾝﾀのＤＰＩ：" +
                       std::to_string(sizes.printerDpiForStaff(7.25));
    EXPECT_EQ(note, d.itemText(qowPrint::kStaffDpiTextId).text());
    EXPECT_GT(sizes.printerDpiForStaff(7.25), 0);
    // A typed height shows only after the next pass.
    SetDlgItemTextA(d.hwnd, 2502, "3.5");
    pump();
    EXPECT_EQ(note, d.itemText(qowPrint::kStaffDpiTextId).text());
    press(d, qowPrint::kApplyId);
    EXPECT_EQ("※ 3.50 mm ﾌｫﾝﾄを再現するのに必要なﾌﾟﾘﾝﾀのＤＰＩ：" +
                  std::to_string(sizes.printerDpiForStaff(3.5)),
              d.itemText(qowPrint::kStaffDpiTextId).text());
    return IDCANCEL;
  });
}

// A page that cannot be rendered leaves the preview busy with its note
// until a later page renders; the layout's output buttons stay as the pass
// left them.
TEST_F(qowPrintTest, AFailedRenderingKeepsThePreviewBusy) {
  service.failRender = true;
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    EXPECT_EQ(std::vector<int>{0}, service.rendered);
    EXPECT_TRUE(d.preview.busy);
    EXPECT_STREQ("印刷イメージを作成しています。", d.preview.message.text());
    EXPECT_FALSE(d.buildPreviewImage());
    EXPECT_TRUE(d.preview.busy);
    EXPECT_TRUE(buttons(d).print);
    service.failRender = false;
    d.preview.nextPage();
    pump();
    EXPECT_EQ((std::vector<int>{0, 0, 1}), service.rendered);
    EXPECT_FALSE(d.preview.busy);
    EXPECT_EQ(0, d.preview.message.length());
    return IDCANCEL;
  });
}

// Every notification that the pages list as a change turns "変更を反映" on;
// other notifications of the same controls (focus, a list opening) and the
// dialog's own writing do not.
TEST_F(qowPrintTest, TheListedNotificationsMarkAChange) {
  struct Case {
    int code;
    std::vector<int> ids;
  };
  const Case changes[] = {
      {EN_CHANGE, {2010, 2013, 2016, 2019, 2022, 2405, 2408, 2416, 2418, 2421, 2425,  // 用紙, ﾀｲﾄﾙ
                   2102, 2106, 2109, 2112, 2116, 2120, 2126, 2202, 2205, 2211, 2214, 2309, 2312,
                   2502, 2803}},
      {CBN_SELCHANGE, {2002, 2007, 2402, 2413, 2420, 2424, 2428, 2302, 2304, 2306, 2506, 2714, 2806}},
      {BN_CLICKED, {2004, 2005, 2008, 2410, 2104, 2114, 2118, 2119, 2123, 2124, 2201, 2210, 2213, 2217,
                    2316, 2602, 2603, 2604, 2605, 2606, 2607, 2701, 2702, 2705, 2706, 2707, 2708, 2709,
                    2710, 2711, 2712}},
  };
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  run(dialog, [&](qowPrint& d) {
    int prepares = service.prepares;
    for (const Case& c : changes) {
      for (int id : c.ids) {
        EXPECT_FALSE(buttons(d).apply) << id;
        press(d, id, c.code);
        EXPECT_TRUE(buttons(d).apply) << id << " code " << c.code;
        press(d, qowPrint::kApplyId);
        EXPECT_EQ(++prepares, service.prepares) << id;
      }
    }
    const Case quiet[] = {
        {EN_SETFOCUS, {2019, 2418}}, {EN_KILLFOCUS, {2019}}, {CBN_DROPDOWN, {2002, 2801}},
        {CBN_CLOSEUP, {2413}},
    };
    for (const Case& c : quiet) {
      for (int id : c.ids) {
        press(d, id, c.code);
        EXPECT_FALSE(buttons(d).apply) << id << " code " << c.code;
      }
    }
    d.layoutToControls();
    EXPECT_FALSE(buttons(d).apply);
    EXPECT_EQ(prepares, service.prepares);
    return IDCANCEL;
  });
}

// Choosing a tab shows that page's item range only.
TEST_F(qowPrintTest, TabChangeShowsTheSelectedPage) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    HWND tabs = GetDlgItem(d.hwnd, qowPrint::kTabId);
    SendMessageA(tabs, TCM_SETCURSEL, 3, 0);
    NMHDR header = {tabs, (UINT_PTR)qowPrint::kTabId, (UINT)TCN_SELCHANGE};
    EXPECT_TRUE(d.onDialogNotify(qowPrint::kTabId, (LPARAM)&header));
    header.code = (UINT)TCN_SELCHANGING;
    EXPECT_FALSE(d.onDialogNotify(qowPrint::kTabId, (LPARAM)&header));
    return IDCANCEL;
  });
}

}  // namespace
