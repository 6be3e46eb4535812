// The nine pages of the print dialog, driven through the real modal dialog
// the way a user does: clicks, list choices and typed text. Every bound
// value goes from the record into its control and back; conversions of
// lists and fields, enabling, the bitmap presets, the symbol fonts and the
// font buttons. The print service records its passes and lays nothing out.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qoFontDesc.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qocLayoutPage.h"
#include "qocNotationFontSet.h"
#include "qocPrintMain.h"
#include "qowPrint.h"
#include "qowPrintInput.h"
#include "qowPrintPageTable.h"

// Named, so a unity batch with the dialog's other tests keeps the names apart.
namespace qowPrintPagesCases {
namespace {

class PassCounter : public qocPrintMain {
public:
  bool buildBarLayouts() override { return true; }
  bool preparePrint(const qocPrintLayout& record) override {
    ++prepares;
    if (!qocPrintMain::preparePrint(record)) return false;
    clearPages();
    pages.append(new qocLayoutPage);
    errorCode = 0;
    return true;
  }
  int prepares = 0;
};

std::function<int(qowPrint&)> g_pageScript;

int answerPrint(qoWinDialog* dialog) {
  qowPrint* print = dynamic_cast<qowPrint*>(dialog);
  return print && g_pageScript ? g_pageScript(*print) : IDCANCEL;
}

int silentBox(HWND__*, const char*, const char*, unsigned) { return IDOK; }

// The font dialog as a user answers it: the owner is noted, a confirmed
// choice names another face.
HWND g_fontOwner = nullptr;
bool g_fontConfirms = true;
int answerFont(tagCHOOSEFONTA* choice) {
  g_fontOwner = choice->hwndOwner;
  if (!g_fontConfirms) return 0;
  strcpy(choice->lpLogFont->lfFaceName, "Chosen Face");
  return 1;
}

using printinput::choose;
using printinput::enabled;
using printinput::pump;

// A click on a button, check box or radio button.
void click(qowPrint& d, int id) {
  SendMessageA(GetDlgItem(d.hwnd, id), BM_CLICK, 0, 0);
  pump();
}

// Typing replaces the field's text and raises EN_CHANGE.
void type(qowPrint& d, int id, const char* text) {
  SetDlgItemTextA(d.hwnd, id, text);
  pump();
}

std::string shown(qowPrint& d, int id) {
  char text[256] = {0};
  HWND item = GetDlgItem(d.hwnd, id);
  char cls[32] = {0};
  GetClassNameA(item, cls, sizeof cls);
  if (_stricmp(cls, "ComboBox") == 0) {
    int sel = (int)SendMessageA(item, CB_GETCURSEL, 0, 0);
    if (sel < 0) return "<none>";
    SendMessageA(item, CB_GETLBTEXT, sel, (LPARAM)text);
    return text;
  }
  GetWindowTextA(item, text, sizeof text);
  return text;
}

// The item's own visibility (the dialog itself may not be shown yet).
bool shownItem(qowPrint& d, int id) {
  return (GetWindowLongA(GetDlgItem(d.hwnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Every value the pages carry, one line each, so a failed round trip
// names the member.
std::vector<std::string> describe(qocPrintLayout& l) {
  std::vector<std::string> out;
  auto add = [&](const char* name, const std::string& value) { out.push_back(std::string(name) + "=" + value); };
  auto num = [&](const char* name, int value) { add(name, std::to_string(value)); };
  auto dec = [&](const char* name, qoDecimal& value) { add(name, value.format().text()); };
  auto txt = [&](const char* name, qoStr& value) { add(name, value.text() ? value.text() : ""); };
  num("paper", l.paper);
  num("portrait", l.portrait);
  dec("paperWidth", l.paperWidth);
  dec("paperHeight", l.paperHeight);
  dec("topMargin", l.topMargin);
  dec("bottomMargin", l.bottomMargin);
  dec("leftMargin", l.leftMargin);
  dec("rightMargin", l.rightMargin);
  num("gutterOn", l.gutterOn);
  dec("gutterWidth", l.gutterWidth);
  num("pageLayoutMethod", l.pageLayoutMethod);
  dec("staffHeight", l.staffHeight);
  txt("symbolFont", l.symbolFont);
  dec("firstSystemIndent", l.firstSystemIndent);
  dec("lineSpacing", l.lineSpacing);
  num("lineSpacingFixed", l.lineSpacingFixed);
  dec("systemSpacing", l.systemSpacing);
  num("systemSpacingFixed", l.systemSpacingFixed);
  dec("topDistanceTitlePage", l.topDistanceTitlePage);
  num("considerTitleHeight", l.considerTitleHeight);
  dec("topDistance", l.topDistance);
  dec("bottomDistance", l.bottomDistance);
  num("systemsPerPageFixed", l.systemsPerPageFixed);
  num("systemsPerPage", l.systemsPerPage);
  num("hideRestingParts", l.hideRestingParts);
  num("justifyToBottom", l.justifyToBottom);
  num("barsPerSystemFixed", l.barsPerSystemFixed);
  num("barsPerSystem", l.barsPerSystem);
  num("firstSystemOwnCount", l.firstSystemOwnCount);
  num("firstSystemBars", l.firstSystemBars);
  dec("barMinimumWidth", l.barMinimumWidth);
  num("firstBarOwnMinimum", l.firstBarOwnMinimum);
  dec("firstBarMinimumWidth", l.firstBarMinimumWidth);
  num("alignLastBar", l.alignLastBar);
  num("referenceNoteMethod", l.referenceNoteMethod);
  num("referenceNote", l.referenceNote);
  num("tupletReference", l.tupletReference);
  dec("noteSpacing", l.noteSpacing);
  dec("minimumNoteSpacing", l.minimumNoteSpacing);
  num("evenSpacing", l.evenSpacing);
  num("titleMode", l.titleMode);
  txt("titleText", l.titleText);
  txt("rightsText", l.rightsText);
  num("showPartNames", l.showPartNames);
  num("barNumberCounting", l.barNumberCounting);
  num("pageNumberPosition", l.pageNumberPosition);
  txt("pageNumberFormat", l.pageNumberFormat);
  num("firstPageNumber", l.firstPageNumber);
  num("text1Position", l.text1Position);
  txt("text1", l.text1);
  num("text2Position", l.text2Position);
  txt("text2", l.text2);
  for (int i = 0; i < 6; ++i) num(("fixedSize" + std::to_string(i)).c_str(), l.fixedSize[i]);
  num("addFinalBarLine", l.addFinalBarLine);
  num("wholeRestsInEmptyBars", l.wholeRestsInEmptyBars);
  num("showTempo", l.showTempo);
  num("showChordNames", l.showChordNames);
  num("showPedalMarks", l.showPedalMarks);
  num("showOrnaments", l.showOrnaments);
  num("showDynamics", l.showDynamics);
  num("dynamicsBelow", l.dynamicsBelow);
  num("showTechniqueWords", l.showTechniqueWords);
  num("showTechniqueTexts", l.showTechniqueTexts);
  num("showMemoSymbols", l.showMemoSymbols);
  num("resolutionPreset", l.resolutionPreset);
  num("bitmapDpi", l.bitmapDpi);
  num("oversampling", l.oversampling);
  return out;
}

// Every flag the pages show, set to on (or off).
void setFlags(qocPrintLayout& l, unsigned char on) {
  unsigned char* flags[] = {&l.gutterOn,           &l.lineSpacingFixed,     &l.systemSpacingFixed,
                            &l.considerTitleHeight, &l.systemsPerPageFixed,  &l.hideRestingParts,
                            &l.justifyToBottom,     &l.barsPerSystemFixed,   &l.firstSystemOwnCount,
                            &l.firstBarOwnMinimum,  &l.alignLastBar,         &l.evenSpacing,
                            &l.showPartNames,       &l.addFinalBarLine,      &l.wholeRestsInEmptyBars,
                            &l.showTempo,           &l.showChordNames,       &l.showPedalMarks,
                            &l.showOrnaments,       &l.showDynamics,         &l.showTechniqueWords,
                            &l.showTechniqueTexts,  &l.showMemoSymbols};
  for (unsigned char* f : flags) *f = on;
}

// A record whose every page value differs from the defaults.
void fillRecord(qocPrintLayout& l, unsigned char flags) {
  l.setPaper(3, 0);  // B4 landscape
  l.topMargin = 11.5;
  l.bottomMargin = 12;
  l.leftMargin = 13.25;
  l.rightMargin = 14;
  l.gutterWidth = 7.5;
  l.pageLayoutMethod = 2;
  l.staffHeight = 7.25;
  l.symbolFont = "beta";
  l.firstSystemIndent = 3;
  l.lineSpacing = 9.5;
  l.systemSpacing = 8;
  l.topDistanceTitlePage = 15;
  l.topDistance = 6;
  l.bottomDistance = 7;
  l.systemsPerPage = 5;
  l.barsPerSystem = 6;
  l.firstSystemBars = 3;
  l.barMinimumWidth = 25;
  l.firstBarMinimumWidth = 30.5;
  l.referenceNoteMethod = 3;
  l.referenceNote = 32;
  l.tupletReference = 5;
  l.noteSpacing = 4.5;
  l.minimumNoteSpacing = 1.25;
  l.titleMode = 3;
  l.titleText = "春の歌";
  l.rightsText = "(c) 2026 作曲者";
  l.barNumberCounting = 2;
  l.pageNumberPosition = 4;
  l.pageNumberFormat = "- n -";
  l.firstPageNumber = 7;
  l.text1Position = 2;
  l.text1 = "左の文";
  l.text2Position = 3;
  l.text2 = "右の文";
  const unsigned char fixed[6] = {0, 1, 0, 1, 1, 0};
  for (int i = 0; i < 6; ++i) l.fixedSize[i] = flags ? fixed[i] : (unsigned char)!fixed[i];
  l.dynamicsBelow = 0;
  l.resolutionPreset = 0;
  l.bitmapDpi = 450;
  l.oversampling = 2;
  setFlags(l, flags);
}

class qowPrintPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousDialogs = qoWinDialogAnswerInstall(answerPrint);
    previousBox = qoMessageBoxInstall(silentBox);
    previousFont = qoFontDialogInstall(answerFont);
    g_fontOwner = nullptr;
    g_fontConfirms = true;
    service.fontList.addNew()->name = "alpha";
    service.fontList.addNew()->name = "default";
    service.fontList.addNew()->name = "beta";
    owner.className = "qowPrintPagesTestOwner";
    owner.style = WS_OVERLAPPEDWINDOW;
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    owner.destroyWindow();
    g_pageScript = nullptr;
    qoFontDialogInstall(previousFont);
    qoMessageBoxInstall(previousBox);
    qoWinDialogAnswerInstall(previousDialogs);
  }
  bool run(qowPrint& dialog, std::function<int(qowPrint&)> script) {
    dialog.service = &service;
    // The record as the test gives it: a record never confirmed would be
    // replaced by the remembered preset on opening.
    dialog.layout.settingsMade = 1;
    g_pageScript = script;
    return dialog.doModal(GetModuleHandleA(nullptr), owner.hwnd);
  }

  PassCounter service;
  qoWin owner;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoFontDialogFn previousFont = nullptr;
};

// All pages' controls exist, bound to the dialog's sixteen decimal fields
// and fourteen lists; the tabs show one page's items at a time.
TEST_F(qowPrintPagesTest, EveryPageItemIsMadeAndTabsShowTheirOwn) {
  qowPrint dialog;
  run(dialog, [](qowPrint& d) {
    for (auto& field : d.decimalFields) EXPECT_NE(nullptr, field.hwnd);
    for (auto& list : d.pageLists) EXPECT_NE(nullptr, list.hwnd);
    EXPECT_EQ(d.decimalFields[0].hwnd, GetDlgItem(d.hwnd, 2013));  // first in table order
    EXPECT_EQ(d.pageLists[13].hwnd, GetDlgItem(d.hwnd, 2806));
    const int some[] = {2001, 2023, 2401, 2428, 2101, 2127, 2201, 2217, 2301, 2317,
                        2501, 2511, 2601, 2608, 2701, 2714, 2801, 2808};
    for (int id : some) EXPECT_NE(nullptr, GetDlgItem(d.hwnd, id)) << id;
    RECT r;
    GetWindowRect(GetDlgItem(d.hwnd, 2418), &r);
    MapWindowPoints(nullptr, d.hwnd, (POINT*)&r, 2);
    EXPECT_EQ(860, r.left);
    EXPECT_EQ(286, r.top);
    EXPECT_EQ(40, r.right - r.left);
    EXPECT_EQ("ﾌｫﾝﾄ設定(記号)", shown(d, 2511));
    EXPECT_TRUE(shownItem(d, 2002));
    EXPECT_FALSE(shownItem(d, 2801));
    HWND tabs = GetDlgItem(d.hwnd, qowPrint::kTabId);
    SendMessageA(tabs, TCM_SETCURSEL, 8, 0);
    NMHDR header = {tabs, (UINT_PTR)qowPrint::kTabId, (UINT)TCN_SELCHANGE};
    d.onDialogNotify(qowPrint::kTabId, (LPARAM)&header);
    EXPECT_FALSE(shownItem(d, 2002));
    EXPECT_TRUE(shownItem(d, 2801));
    // Each list holds its entries.
    EXPECT_EQ(5, (int)SendDlgItemMessageA(d.hwnd, 2002, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(4, (int)SendDlgItemMessageA(d.hwnd, 2402, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(3, (int)SendDlgItemMessageA(d.hwnd, 2302, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(7, (int)SendDlgItemMessageA(d.hwnd, 2304, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(16, (int)SendDlgItemMessageA(d.hwnd, 2306, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(5, (int)SendDlgItemMessageA(d.hwnd, 2424, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(4, (int)SendDlgItemMessageA(d.hwnd, 2806, CB_GETCOUNT, 0, 0));
    return IDCANCEL;
  });
}

// A record with every page value changed shows in the controls and comes
// back unchanged, with all flags on and with all flags off; OK hands the
// same record back.
TEST_F(qowPrintPagesTest, EveryControlRoundTripsItsRecordValue) {
  for (unsigned char flags : {1, 0}) {
    qowPrint dialog;
    fillRecord(dialog.layout, flags);
    qocPrintLayout expected;
    fillRecord(expected, flags);
    run(dialog, [&](qowPrint& d) {
      EXPECT_EQ("B4", shown(d, 2002));
      EXPECT_FALSE(d.isItemChecked(2004));
      EXPECT_TRUE(d.isItemChecked(2005));
      EXPECT_EQ("11.50", shown(d, 2013));
      EXPECT_EQ("13.25", shown(d, 2019));
      EXPECT_EQ("見開き(裏から)", shown(d, 2007));
      EXPECT_EQ("7.25", shown(d, 2502));
      EXPECT_EQ("beta", shown(d, 2506));
      EXPECT_EQ("5", shown(d, 2120));
      EXPECT_EQ("小節毎に判定 - 使用頻度", shown(d, 2302));
      EXPECT_EQ("32 分音符", shown(d, 2304));
      EXPECT_EQ("5", shown(d, 2306));
      EXPECT_EQ("簡易入力", shown(d, 2402));
      EXPECT_EQ("春の歌", shown(d, 2405));
      EXPECT_EQ("連番", shown(d, 2428));
      EXPECT_EQ("中央(下)", shown(d, 2413));
      EXPECT_EQ("- n -", shown(d, 2416));
      EXPECT_EQ("7", shown(d, 2418));
      EXPECT_EQ("外側(下)", shown(d, 2420));
      EXPECT_EQ("右の文", shown(d, 2425));
      EXPECT_EQ("上に表示", shown(d, 2714));
      EXPECT_EQ("ユーザ設定", shown(d, 2801));
      EXPECT_EQ("450", shown(d, 2803));
      EXPECT_EQ("x2", shown(d, 2806));
      EXPECT_EQ(flags != 0, d.isItemChecked(2708));
      EXPECT_EQ(flags != 0, d.isItemChecked(2602));  // fixed-size flag 0 checks it
      EXPECT_EQ(flags == 0, d.isItemChecked(2603));
      EXPECT_EQ(describe(expected), describe(d.layout));
      // Read back into a record that knows nothing of it.
      d.layout.setDefaults();
      d.controlsToLayout();
      EXPECT_EQ(describe(expected), describe(d.layout));
      return IDOK;
    });
    EXPECT_EQ(describe(expected), describe(dialog.layout));
  }
}

// A4 portrait shows "A4" and "縦"; clicking "横" and applying lays out a
// landscape page. A portrait value other than 0 and 1 checks neither.
TEST_F(qowPrintPagesTest, PaperAndOrientation) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    EXPECT_EQ("A4", shown(d, 2002));
    EXPECT_TRUE(d.isItemChecked(2004));
    EXPECT_FALSE(d.isItemChecked(2005));
    click(d, 2005);
    EXPECT_FALSE(d.isItemChecked(2004));
    EXPECT_TRUE(d.isItemEnabled(qowPrint::kApplyId));
    EXPECT_EQ(0, d.layout.portrait);
    click(d, qowPrint::kApplyId);
    EXPECT_EQ(2, service.prepares);
    EXPECT_STREQ("297.00", service.layout.paperWidth.format().text());
    EXPECT_STREQ("210.00", service.layout.paperHeight.format().text());
    choose(d, 2002, 0);  // A3
    EXPECT_STREQ("420.00", d.layout.paperWidth.format().text());
    d.layout.portrait = 2;
    d.layoutToControls();
    EXPECT_FALSE(d.isItemChecked(2004));
    EXPECT_FALSE(d.isItemChecked(2005));
    return IDCANCEL;
  });
}

// Which title controls each title mode enables.
TEST_F(qowPrintPagesTest, TitleModesEnableTheirControls) {
  struct Case {
    int entry;
    bool fields, fonts, details;
  };
  const Case cases[] = {
      {0, false, false, false},  // 表示しない
      {1, false, true, false},   // 楽譜設定を使用
      {2, true, true, false},    // 簡易入力
      {3, false, false, true},   // 詳細設定
  };
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (const Case& c : cases) {
      choose(d, 2402, c.entry);
      EXPECT_EQ(c.entry + 1, d.layout.titleMode);
      for (int id : {2404, 2405, 2407, 2408}) EXPECT_EQ(c.fields, enabled(d, id)) << c.entry << " " << id;
      for (int id : {2406, 2409}) EXPECT_EQ(c.fonts, enabled(d, id)) << c.entry << " " << id;
      EXPECT_EQ(c.details, enabled(d, 2403)) << c.entry;
      EXPECT_TRUE(enabled(d, 2402));
    }
    return IDCANCEL;
  });
}

// Out-of-range list values: title modes 0 and 5 show "表示しない" and read
// back as 1; a bar-number counting of 0 shows the third entry.
TEST_F(qowPrintPagesTest, TitleModesOutOfRangeShowNone) {
  for (int mode : {0, 5}) {
    qowPrint dialog;
    dialog.layout.titleMode = mode;
    dialog.layout.barNumberCounting = 0;
    run(dialog, [&](qowPrint& d) {
      EXPECT_EQ("表示しない", shown(d, 2402)) << mode;
      EXPECT_EQ(1, d.layout.titleMode) << mode;
      EXPECT_EQ("長休符と繰り返しを考慮", shown(d, 2428));
      EXPECT_EQ(3, d.layout.barNumberCounting);
      return IDOK;
    });
    EXPECT_EQ(1, dialog.layout.titleMode);
  }
}

// Typed counts and page numbers: anything below 1, empty or not a number
// stores 1.
TEST_F(qowPrintPagesTest, NumberFieldsStoreAtLeastOne) {
  struct Case {
    const char* typed;
    int stored;
  };
  const Case cases[] = {{"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {"12", 12}};
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (const Case& c : cases) {
      type(d, 2418, c.typed);
      type(d, 2120, c.typed);
      type(d, 2211, c.typed);
      type(d, 2214, c.typed);
      EXPECT_EQ(c.stored, d.layout.firstPageNumber) << c.typed;
      EXPECT_EQ(c.stored, d.layout.systemsPerPage) << c.typed;
      EXPECT_EQ(c.stored, d.layout.barsPerSystem) << c.typed;
      EXPECT_EQ(c.stored, d.layout.firstSystemBars) << c.typed;
    }
    return IDCANCEL;
  });
  // A stored 0 is raised on opening.
  qowPrint opened;
  opened.layout.systemsPerPage = 0;
  opened.layout.firstPageNumber = -2;
  run(opened, [](qowPrint&) { return IDOK; });
  EXPECT_EQ(1, opened.layout.systemsPerPage);
  EXPECT_EQ(1, opened.layout.firstPageNumber);
}

// The title and rights fields are read through a 1024-byte buffer: at most
// 1023 bytes are kept, never the lead byte of a character without its
// second byte.
TEST_F(qowPrintPagesTest, TitleAndRightsAreCutAt1024BytesOnACharacterBoundary) {
  const std::string kana = "あ";  // two bytes at run time
  ASSERT_EQ(kana.size(), 2u);
  const struct {
    std::string typed;
    std::string kept;
  } cases[] = {
      {std::string(1023, 'a'), std::string(1023, 'a')},
      {std::string(1500, 'b'), std::string(1023, 'b')},
      {std::string(1021, 'c') + kana, std::string(1021, 'c') + kana},
      {std::string(1022, 'd') + kana + "e", std::string(1022, 'd')},
      {std::string(1020, 'f') + kana + kana, std::string(1020, 'f') + kana},
  };
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed.size());
      for (int id : {2405, 2408}) {
        type(d, id, c.typed.c_str());
        const qoStr& stored = id == 2405 ? d.layout.titleText : d.layout.rightsText;
        EXPECT_EQ(std::string(stored.text() ? stored.text() : ""), c.kept) << id;
      }
    }
    return IDCANCEL;
  });
}

// Typed millimetres are held to their field's range: lengths 0 to 1000,
// the staff height 1 to 100; the field shows the held value once it loses
// the focus, and a stored record out of range is held on opening.
TEST_F(qowPrintPagesTest, DecimalFieldsHoldTheirValuesToTheirRanges) {
  struct Case {
    int id;
    const char* typed;
    const char* held;
  };
  const Case cases[] = {
      {2019, "-5", "0.00"},        {2019, "5000", "1000.00"}, {2019, "12.5", "12.50"},
      {2312, "-2", "0.00"},        {2116, "9999999", "1000.00"},
      {2502, "0", "1.00"},         {2502, "-6", "1.00"},      {2502, "250", "100.00"},
      {2502, "6.5", "6.50"},
  };
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
      const qowPrintPageItem* item = qowPrintPageTable::find(c.id);
      if (!item) {
        ADD_FAILURE() << "no item";
        continue;
      }
      type(d, c.id, c.typed);
      EXPECT_STREQ(c.held, (d.layout.*(item->value.decimal)).format().text());
      EXPECT_EQ(c.typed, shown(d, c.id)) << "typing is not interrupted";
      SendMessageA(GetDlgItem(d.hwnd, c.id), WM_KILLFOCUS, 0, 0);
      pump();
      EXPECT_EQ(c.held, shown(d, c.id));
    }
    return IDCANCEL;
  });
  for (int id : {2010, 2013, 2016, 2019, 2022, 2102, 2106, 2109, 2112, 2116, 2126, 2202, 2205,
                 2309, 2312}) {
    double least = -1, most = -1;
    EXPECT_TRUE(qowPrintPageTable::decimalRange(id, least, most)) << id;
    EXPECT_EQ(least, 0.0) << id;
    EXPECT_EQ(most, 1000.0) << id;
  }
  double least = 0, most = 0;
  EXPECT_FALSE(qowPrintPageTable::decimalRange(2405, least, most));
  qowPrint opened;
  opened.layout.staffHeight = 0;
  opened.layout.topMargin = -10;
  run(opened, [](qowPrint& d) {
    EXPECT_EQ("1.00", shown(d, 2502));
    return IDOK;
  });
  EXPECT_STREQ("1.00", opened.layout.staffHeight.format().text());
  EXPECT_STREQ("0.00", opened.layout.topMargin.format().text());
}

// "表示しない" as a position disables the start number and the font, not the
// format; the two free texts follow their positions.
TEST_F(qowPrintPagesTest, PositionsEnableTheirControls) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    EXPECT_TRUE(enabled(d, 2418));
    choose(d, 2413, 0);
    EXPECT_EQ(0, d.layout.pageNumberPosition);
    for (int id : {2417, 2418, 2414}) EXPECT_FALSE(enabled(d, id)) << id;
    EXPECT_TRUE(enabled(d, 2416));
    EXPECT_TRUE(enabled(d, 2415));
    choose(d, 2413, 3);
    for (int id : {2417, 2418, 2414}) EXPECT_TRUE(enabled(d, id)) << id;
    // Texts start at "表示しない" in a new record.
    for (int id : {2421, 2422, 2425, 2426}) EXPECT_FALSE(enabled(d, id)) << id;
    choose(d, 2424, 1);
    EXPECT_TRUE(enabled(d, 2425));
    EXPECT_TRUE(enabled(d, 2426));
    EXPECT_FALSE(enabled(d, 2421));
    // Gutter and part names follow their boxes.
    EXPECT_TRUE(enabled(d, 2010));
    click(d, 2008);
    EXPECT_FALSE(enabled(d, 2010));
    EXPECT_FALSE(enabled(d, 2011));
    click(d, 2410);
    EXPECT_FALSE(enabled(d, 2411));
    return IDCANCEL;
  });
}

// The first-system count follows "小節数を固定する" even while its own box
// stays checked; counts per page and the first bar follow their boxes.
TEST_F(qowPrintPagesTest, CountsFollowTheirBoxes) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (int id : {2211, 2212, 2213, 2214, 2215, 2120, 2121, 2202, 2203}) EXPECT_FALSE(enabled(d, id)) << id;
    click(d, 2210);
    for (int id : {2211, 2212, 2213}) EXPECT_TRUE(enabled(d, id)) << id;
    EXPECT_FALSE(enabled(d, 2214));
    click(d, 2213);
    EXPECT_TRUE(enabled(d, 2214));
    EXPECT_TRUE(enabled(d, 2215));
    click(d, 2210);
    EXPECT_TRUE(d.isItemChecked(2213));
    for (int id : {2211, 2213, 2214, 2215}) EXPECT_FALSE(enabled(d, id)) << id;
    click(d, 2210);
    EXPECT_TRUE(enabled(d, 2213));
    EXPECT_TRUE(enabled(d, 2214));
    click(d, 2119);
    EXPECT_TRUE(enabled(d, 2120));
    EXPECT_TRUE(enabled(d, 2121));
    click(d, 2201);
    EXPECT_TRUE(enabled(d, 2202));
    EXPECT_TRUE(enabled(d, 2203));
    EXPECT_EQ(1, d.layout.firstBarOwnMinimum);
    return IDCANCEL;
  });
}

// Reference notes: a stored 3 shows "8 分音符" and stores 8; a cleared list
// stores 16; the tuplet list stores entry + 1; the per-bar methods disable
// the note lists but keep and store their values.
TEST_F(qowPrintPagesTest, ReferenceNoteLists) {
  qowPrint dialog;
  dialog.layout.referenceNote = 3;
  dialog.layout.referenceNoteMethod = 9;
  run(dialog, [&](qowPrint& d) {
    EXPECT_EQ("8 分音符", shown(d, 2304));
    EXPECT_EQ(8, d.layout.referenceNote);
    EXPECT_EQ("以下の音符で固定する", shown(d, 2302));
    EXPECT_EQ(1, d.layout.referenceNoteMethod);
    choose(d, 2306, 0);
    EXPECT_EQ("なし", shown(d, 2306));
    EXPECT_EQ(1, d.layout.tupletReference);
    choose(d, 2306, 15);
    EXPECT_EQ("16", shown(d, 2306));
    EXPECT_EQ(16, d.layout.tupletReference);
    choose(d, 2306, -1);
    EXPECT_EQ(1, d.layout.tupletReference);
    choose(d, 2304, 6);
    EXPECT_EQ(64, d.layout.referenceNote);
    choose(d, 2304, -1);
    EXPECT_EQ(16, d.layout.referenceNote);
    choose(d, 2304, 1);
    choose(d, 2302, 1);
    EXPECT_EQ(2, d.layout.referenceNoteMethod);
    for (int id : {2303, 2304, 2305, 2306}) EXPECT_FALSE(enabled(d, id)) << id;
    EXPECT_EQ("2 分音符", shown(d, 2304));
    EXPECT_EQ(2, d.layout.referenceNote);
    choose(d, 2302, 0);
    EXPECT_TRUE(enabled(d, 2304));
    return IDCANCEL;
  });
}

// The bitmap presets: "中解像度(標準)" shows 300 and x3 and disables both;
// "ユーザ設定" keeps them and enables both; typed resolutions of 0 or less
// store 300.
TEST_F(qowPrintPagesTest, BitmapResolutionPresets) {
  qowPrint dialog;
  dialog.layout.resolutionPreset = 0;
  dialog.layout.bitmapDpi = 200;
  dialog.layout.oversampling = 9;  // shown as x4
  run(dialog, [&](qowPrint& d) {
    EXPECT_EQ("200", shown(d, 2803));
    EXPECT_EQ("x4", shown(d, 2806));
    EXPECT_EQ(4, d.layout.oversampling);
    EXPECT_TRUE(enabled(d, 2803));
    choose(d, 2801, 2);
    EXPECT_EQ("300", shown(d, 2803));
    EXPECT_EQ("x3", shown(d, 2806));
    EXPECT_FALSE(enabled(d, 2803));
    EXPECT_FALSE(enabled(d, 2806));
    EXPECT_EQ(2, d.layout.resolutionPreset);
    EXPECT_TRUE(d.isItemEnabled(qowPrint::kApplyId));
    choose(d, 2801, 0);
    EXPECT_EQ("300", shown(d, 2803));
    EXPECT_EQ("x3", shown(d, 2806));
    EXPECT_TRUE(enabled(d, 2803));
    EXPECT_TRUE(enabled(d, 2806));
    EXPECT_EQ(300, d.layout.bitmapDpi);
    EXPECT_EQ(3, d.layout.oversampling);
    for (const char* typed : {"0", "-50", "x"}) {
      type(d, 2803, "123");
      type(d, 2803, typed);
      EXPECT_EQ(300, d.layout.bitmapDpi) << typed;
    }
    type(d, 2803, "720");
    choose(d, 2806, 0);
    EXPECT_EQ(720, d.layout.bitmapDpi);
    EXPECT_EQ(1, d.layout.oversampling);
    // 600 dpi x2 to 600 dpi x1: the same resolution text, still a change.
    choose(d, 2801, 3);
    click(d, qowPrint::kApplyId);
    EXPECT_FALSE(d.isItemEnabled(qowPrint::kApplyId));
    choose(d, 2801, 4);
    EXPECT_EQ("x1", shown(d, 2806));
    EXPECT_TRUE(d.isItemEnabled(qowPrint::kApplyId));
    choose(d, 2801, 1);
    EXPECT_EQ("120", shown(d, 2803));
    EXPECT_EQ("x4", shown(d, 2806));
    return IDOK;
  });
  EXPECT_EQ(1, dialog.layout.resolutionPreset);
  EXPECT_EQ(120, dialog.layout.bitmapDpi);
}

// A stored preset other than the user's own sets its values on opening.
TEST_F(qowPrintPagesTest, AStoredPresetSetsItsResolution) {
  qowPrint dialog;
  dialog.layout.resolutionPreset = 3;
  dialog.layout.bitmapDpi = 77;
  run(dialog, [](qowPrint& d) {
    EXPECT_EQ("高解像度(高品位)", shown(d, 2801));
    EXPECT_EQ("600", shown(d, 2803));
    EXPECT_EQ("x2", shown(d, 2806));
    return IDOK;
  });
  EXPECT_EQ(600, dialog.layout.bitmapDpi);
  EXPECT_EQ(2, dialog.layout.oversampling);
}

// Six checked boxes of ﾌｫﾝﾄ連動 store six flags 0, six unchecked six 1.
TEST_F(qowPrintPagesTest, FixedSizeBoxesStoreInvertedFlags) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    for (int id = 2602; id <= 2607; ++id) {
      if (!d.isItemChecked(id)) click(d, id);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(0, d.layout.fixedSize[i]) << i;
    for (int id = 2602; id <= 2607; ++id) click(d, id);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(1, d.layout.fixedSize[i]) << i;
    return IDCANCEL;
  });
}

// The dynamics position list follows its box and keeps its value.
TEST_F(qowPrintPagesTest, DynamicsPositionFollowsItsBox) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    EXPECT_TRUE(enabled(d, 2714));
    EXPECT_EQ("下に表示", shown(d, 2714));
    click(d, 2709);
    EXPECT_EQ(0, d.layout.showDynamics);
    EXPECT_FALSE(enabled(d, 2714));
    EXPECT_EQ("下に表示", shown(d, 2714));
    EXPECT_EQ(1, d.layout.dynamicsBelow);
    return IDCANCEL;
  });
}

// The symbol fonts: "default", then the installed sets in order without a
// second "default". A name no longer installed shows nothing and OK stores
// the empty name.
TEST_F(qowPrintPagesTest, SymbolFontList) {
  qowPrint dialog;
  dialog.layout.symbolFont = "gone";
  run(dialog, [&](qowPrint& d) {
    HWND list = GetDlgItem(d.hwnd, 2506);
    EXPECT_EQ(3, (int)SendMessageA(list, CB_GETCOUNT, 0, 0));
    char text[64];
    const char* expected[] = {"default", "alpha", "beta"};
    for (int i = 0; i < 3; ++i) {
      SendMessageA(list, CB_GETLBTEXT, i, (LPARAM)text);
      EXPECT_STREQ(expected[i], text);
    }
    EXPECT_EQ("<none>", shown(d, 2506));
    return IDOK;
  });
  EXPECT_EQ(0, dialog.layout.symbolFont.length());

  qowPrint chosen;
  run(chosen, [&](qowPrint& d) {
    choose(d, 2506, 1);
    return IDOK;
  });
  EXPECT_STREQ("alpha", chosen.layout.symbolFont.text());
}

// Each font button opens its own font of the layout over the dialog; a
// confirmed choice marks a change, a cancelled one changes nothing.
TEST_F(qowPrintPagesTest, FontButtonsEditTheirFonts) {
  struct Case {
    int id;
    int slot;
  };
  const Case cases[] = {
      {2406, qocPrintLayout::fontTitle},         {2409, qocPrintLayout::fontRights},
      {2411, qocPrintLayout::fontPartNames},     {2414, qocPrintLayout::fontPageNumber},
      {2422, qocPrintLayout::fontText1},         {2426, qocPrintLayout::fontText2},
      {2508, qocPrintLayout::fontLyrics},        {2510, qocPrintLayout::fontRehearsalText},
      {2511, qocPrintLayout::fontRehearsalSymbol},
  };
  for (const Case& c : cases) {
    qowPrint dialog;
    dialog.layout.titleMode = 3;
    dialog.layout.text1Position = 1;
    dialog.layout.text2Position = 1;
    run(dialog, [&](qowPrint& d) {
      g_fontConfirms = false;
      g_fontOwner = nullptr;
      click(d, c.id);
      EXPECT_EQ(d.hwnd, g_fontOwner) << c.id;
      EXPECT_FALSE(d.isItemEnabled(qowPrint::kApplyId)) << c.id;
      g_fontConfirms = true;
      click(d, c.id);
      EXPECT_TRUE(d.isItemEnabled(qowPrint::kApplyId)) << c.id;
      return IDOK;
    });
    for (int slot = 0; slot < qocPrintLayout::fontCount; ++slot) {
      bool changed = strcmp(dialog.layout.fonts[slot].face.text(), "Chosen Face") == 0;
      EXPECT_EQ(slot == c.slot, changed) << c.id << " slot " << slot;
    }
  }
}

// The dialog's own writing marks nothing; a typed margin is read as typed.
TEST_F(qowPrintPagesTest, TypedDecimalsAreReadAndOpeningMarksNothing) {
  qowPrint dialog;
  run(dialog, [&](qowPrint& d) {
    EXPECT_FALSE(d.isItemEnabled(qowPrint::kApplyId));
    d.layoutToControls();
    EXPECT_FALSE(d.isItemEnabled(qowPrint::kApplyId));
    type(d, 2019, "17.3");
    EXPECT_STREQ("17.30", d.layout.leftMargin.format().text());
    EXPECT_TRUE(d.isItemEnabled(qowPrint::kApplyId));
    type(d, 2309, "6.25");
    click(d, qowPrint::kApplyId);
    EXPECT_STREQ("6.25", service.layout.noteSpacing.format().text());
    return IDCANCEL;
  });
}

}  // namespace
}  // namespace qowPrintPagesCases
