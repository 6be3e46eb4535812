/*
 * Holds the print dialog's page controls as constant tables and answers lookups on them. An id
 * leads through find to its item; ordinal turns that item into a position among the items of its
 * kind, which the dialog uses as an index into its arrays of list and decimal field objects.
 * entryFor and valueFor carry a number between the record and a list in either direction, and
 * decimalRange gives the limits of a millimetre field. The enabling rules are tested against the
 * record, not against the controls. Nothing here changes at run time, but the order of the item
 * table matters.
 */
#include "qowPrintPageTable.h"

#include "qocPrintLayout.h"

typedef qocPrintLayout L;

// List entries, null-terminated.
static const char* const kPapers[] = {"A3", "A4", "A5", "B4", "B5", nullptr};
static const char* const kLayoutMethods[] = {"片面", "見開き(表から)", "見開き(裏から)", nullptr};
// Entry order fixes the stored number, which is the entry plus 1: "簡易入力" at entry 2 is stored as 3
// and "詳細設定" at entry 3 as 4. The enabling rules below test these stored numbers, so reordering
// the texts would also change which fields are enabled.
static const char* const kTitleModes[] = {"表示しない", "楽譜設定を使用", "簡易入力", "詳細設定",
                                          nullptr};
static const char* const kBarCountings[] = {"表示しない", "連番", "長休符と繰り返しを考慮", nullptr};
// Shared by the page number and both free texts. Entry 0 is stored as 0, the value for which the
// rules below disable the controls that belong to that position.
static const char* const kPositions[] = {"表示しない", "外側(上)", "外側(下)", "中央(上)", "中央(下)",
                                         nullptr};
static const char* const kSpacingMethods[] = {"以下の音符で固定する", "小節毎に判定 - 短い音符",
                                              "小節毎に判定 - 使用頻度", nullptr};
// Runs in step with kDivisors: the entry at position i is the note whose divisor is kDivisors[i],
// so an entry added to one array needs its partner in the other and a new count in kNoteConv.
static const char* const kNotes[] = {"全音符",    "2 分音符",  "4 分音符",  "8 分音符",
                                     "16 分音符", "32 分音符", "64 分音符", nullptr};
static const char* const kTuplets[] = {"なし", "2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                                       "10",   "11", "12", "13", "14", "15", "16", nullptr};
static const char* const kDynamicsSides[] = {"上に表示", "下に表示", nullptr};
// Entry 0, the user's own setting, has a special role: it alone leaves the resolution and
// oversampling controls enabled, and it alone makes controlsToLayout read them. It has to stay
// first.
static const char* const kResolutionPresets[] = {"ユーザ設定", "低解像度(画面用)", "中解像度(標準)",
                                                 "高解像度(高品位)", "高解像度(２値画像)", nullptr};
static const char* const kOversamplings[] = {"x1", "x2", "x3", "x4", nullptr};

// Conversions between record values and entries.
static const int kIndex5[] = {0, 1, 2, 3, 4};
// Shared by conversions of different lengths. Each conversion's count says how many of these
// values it uses, and the tuplet list needs all 16.
static const int kFrom1[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Stored as the divisor of a whole note, not as a position: the quarter note at entry 2 is stored
// as 4 and the 64th note at entry 6 as 64.
static const int kDivisors[] = {1, 2, 4, 8, 16, 32, 64};
// The value is the entry itself, so A4 is 1. An unknown value selects nothing, and reading the
// list back in that state stores -1, not a default paper.
static const qowPrintListConversion kPaperConv = {kIndex5, 5, -1, -1};
static const qowPrintListConversion kMethodConv = {kIndex5, 3, -1, -1};
// An unknown mode is shown as entry 0, "表示しない", while a list with nothing selected stores 2,
// "楽譜設定を使用". The last two numbers are of different kinds: the first is an entry, the second a
// record value.
static const qowPrintListConversion kTitleModeConv = {kFrom1, 4, 0, 2};
// Both fallbacks mean the same choice here: entry 2 and record value 3 are each "長休符と繰り返しを考慮".
static const qowPrintListConversion kBarCountingConv = {kFrom1, 3, 2, 3};
static const qowPrintListConversion kPositionConv = {kIndex5, 5, -1, -1};
static const qowPrintListConversion kSpacingMethodConv = {kFrom1, 3, 0, 1};
// A value that is no divisor of the list, such as 5, is shown as entry 3, the eighth note. With
// nothing selected the record gets 16, the sixteenth note.
static const qowPrintListConversion kNoteConv = {kDivisors, 7, 3, 16};
// entry = value - 1; nothing selected stores 1 (none).
static const qowPrintListConversion kTupletConv = {kFrom1, 16, -1, 1};
static const qowPrintListConversion kSideConv = {kIndex5, 2, -1, -1};
static const qowPrintListConversion kPresetConv = {kIndex5, 5, -1, -1};
// The stored number is the factor itself, so x2 at entry 1 is stored as 2. A factor outside 1 to 4
// shows entry 3, x4; no selection stores the factor 3.
static const qowPrintListConversion kOversamplingConv = {kFrom1, 4, 3, 3};

// The order of rows is part of the contract: the dialog gives its list and decimal field objects
// to the rows of those kinds from top to bottom, so a new row of either kind shifts the ones after
// it. There are 14 lists and 16 decimal fields, and the dialog's arrays must be at least that
// large. The value of a row must also fit its kind, since the dialog follows the member pointer of
// a check box, number, text or decimal row without testing it for null.
static const qowPrintPageItem kItems[] = {
    // 用紙. The paper list and the orientation go through showPaper and setPaper.
    {2001, qowPrintStatic, "用紙ｻｲｽﾞ", 630, 94, 120, 22},
    {2002, qowPrintList, "", 750, 90, 100, 200, &L::paper, kPapers, &kPaperConv, 0, 0, 0, true},
    {2003, qowPrintStatic, "向き", 630, 122, 120, 22},
    {2004, qowPrintRadio, "縦", 750, 118, 40, 22, &L::portrait, nullptr, nullptr, 0, 0, 1, true},
    {2005, qowPrintRadio, "横", 800, 118, 40, 22, &L::portrait, nullptr, nullptr, 0, 0, 0, true},
    {2012, qowPrintStatic, "余白(上)", 630, 150, 120, 22},
    {2013, qowPrintDecimal, "", 750, 146, 50, 20, &L::topMargin},
    {2014, qowPrintStatic, "mm", 810, 150, 50, 22},
    {2015, qowPrintStatic, "余白(下)", 630, 178, 120, 22},
    {2016, qowPrintDecimal, "", 750, 174, 50, 20, &L::bottomMargin},
    {2017, qowPrintStatic, "mm", 810, 178, 50, 22},
    {2018, qowPrintStatic, "余白(左)", 630, 206, 120, 22},
    {2019, qowPrintDecimal, "", 750, 202, 50, 20, &L::leftMargin},
    {2020, qowPrintStatic, "mm", 810, 206, 50, 22},
    {2021, qowPrintStatic, "余白(右)", 630, 234, 120, 22},
    {2022, qowPrintDecimal, "", 750, 230, 50, 20, &L::rightMargin},
    {2023, qowPrintStatic, "mm", 810, 234, 50, 22},
    {2008, qowPrintCheck, "とじしろ", 630, 258, 120, 22, &L::gutterOn},
    {2010, qowPrintDecimal, "", 750, 258, 50, 20, &L::gutterWidth},
    {2011, qowPrintStatic, "mm", 810, 262, 50, 22},
    {2006, qowPrintStatic, "ﾍﾟｰｼﾞﾚｲｱｳﾄ方法", 630, 290, 120, 22},
    {2007, qowPrintList, "", 750, 286, 120, 200, &L::pageLayoutMethod, kLayoutMethods, &kMethodConv},

    // ﾌｫﾝﾄ. 2504 is written by applyChanges; the symbol fonts by fillSymbolFontList.
    {2501, qowPrintStatic, "五線の高さ", 630, 94, 160, 22},
    {2502, qowPrintDecimal, "", 700, 90, 50, 20, &L::staffHeight},
    {2503, qowPrintStatic, "mm (ﾌｫﾝﾄｻｲｽﾞの計算に使います)", 760, 94, 200, 22},
    {2504, qowPrintStatic, "", 650, 122, 350, 22},
    {2505, qowPrintStatic, "記号ﾌｫﾝﾄ", 630, 150, 160, 22},
    {2506, qowPrintList, "", 700, 146, 200, 200, &L::symbolFont},
    {2509, qowPrintStatic, "練習記号", 630, 178, 160, 22},
    {2510, qowPrintFontButton, "ﾌｫﾝﾄ設定(ﾃｷｽﾄ)", 700, 174, 140, 22,
     qowPrintValue(L::fontRehearsalText)},
    {2511, qowPrintFontButton, "ﾌｫﾝﾄ設定(記号)", 850, 174, 140, 22,
     qowPrintValue(L::fontRehearsalSymbol)},
    {2507, qowPrintStatic, "歌詞", 630, 206, 160, 22},
    {2508, qowPrintFontButton, "ﾌｫﾝﾄ設定", 700, 202, 100, 22, qowPrintValue(L::fontLyrics)},

    // 行/段.
    {2125, qowPrintStatic, "曲頭の段落幅", 630, 94, 160, 22},
    {2126, qowPrintDecimal, "", 790, 90, 50, 20, &L::firstSystemIndent},
    {2127, qowPrintStatic, "mm", 850, 94, 50, 22},
    {2115, qowPrintStatic, "行と行の間隔", 630, 122, 160, 22},
    {2116, qowPrintDecimal, "", 790, 118, 50, 20, &L::lineSpacing},
    {2117, qowPrintStatic, "mm", 850, 122, 50, 22},
    {2118, qowPrintCheck, "間隔を固定する", 890, 118, 140, 22, &L::lineSpacingFixed},
    {2111, qowPrintStatic, "段と段の間隔", 630, 150, 160, 22},
    {2112, qowPrintDecimal, "", 790, 146, 50, 20, &L::systemSpacing},
    {2113, qowPrintStatic, "mm", 850, 150, 50, 22},
    {2114, qowPrintCheck, "間隔を固定する", 890, 146, 140, 22, &L::systemSpacingFixed},
    {2101, qowPrintStatic, "最上段の間隔(ﾀｲﾄﾙﾍﾟｰｼﾞ)", 630, 178, 160, 22},
    {2102, qowPrintDecimal, "", 790, 174, 50, 20, &L::topDistanceTitlePage},
    {2103, qowPrintStatic, "mm", 850, 178, 50, 22},
    {2104, qowPrintCheck, "ﾀｲﾄﾙの高さを考慮する", 890, 174, 140, 22, &L::considerTitleHeight},
    {2105, qowPrintStatic, "最上段の間隔", 630, 206, 160, 22},
    {2106, qowPrintDecimal, "", 790, 202, 50, 20, &L::topDistance},
    {2107, qowPrintStatic, "mm", 850, 206, 50, 22},
    {2108, qowPrintStatic, "最下段の間隔", 630, 234, 160, 22},
    {2109, qowPrintDecimal, "", 790, 230, 50, 20, &L::bottomDistance},
    {2110, qowPrintStatic, "mm", 850, 234, 50, 22},
    {2119, qowPrintCheck, "段数を固定する", 630, 258, 160, 22, &L::systemsPerPageFixed},
    {2120, qowPrintNumber, "", 790, 258, 50, 20, &L::systemsPerPage, nullptr, nullptr, 1, 1},
    {2121, qowPrintStatic, "段", 850, 262, 40, 22},
    {2123, qowPrintCheck, "休みのパートは非表示にする", 630, 286, 300, 22, &L::hideRestingParts},
    {2124, qowPrintCheck, "最下段がページ下に揃うよう段の間隔を調節する", 630, 314, 300, 22,
     &L::justifyToBottom},

    // 小節.
    {2210, qowPrintCheck, "小節数を固定する", 630, 90, 160, 22, &L::barsPerSystemFixed},
    {2211, qowPrintNumber, "", 790, 90, 50, 20, &L::barsPerSystem, nullptr, nullptr, 1, 1},
    {2212, qowPrintStatic, "小節", 850, 94, 40, 22},
    {2213, qowPrintCheck, "１段目の小節数", 650, 118, 140, 22, &L::firstSystemOwnCount},
    {2214, qowPrintNumber, "", 790, 118, 50, 20, &L::firstSystemBars, nullptr, nullptr, 1, 1},
    {2215, qowPrintStatic, "小節", 850, 122, 40, 22},
    {2204, qowPrintStatic, "小節の最小幅", 630, 150, 160, 22},
    {2205, qowPrintDecimal, "", 790, 146, 50, 20, &L::barMinimumWidth},
    {2206, qowPrintStatic, "mm", 850, 150, 50, 22},
    {2201, qowPrintCheck, "１小節目の最小幅", 630, 174, 160, 22, &L::firstBarOwnMinimum},
    {2202, qowPrintDecimal, "", 790, 174, 50, 20, &L::firstBarMinimumWidth},
    {2203, qowPrintStatic, "mm", 850, 178, 50, 22},
    {2217, qowPrintCheck, "楽曲の最終小節をﾍﾟｰｼﾞ右端に揃える", 630, 202, 300, 22, &L::alignLastBar},

    // 音符. The method list is filled by fillSpacingMethods.
    {2301, qowPrintStatic, "基準音符の指定方法", 630, 94, 150, 22},
    {2302, qowPrintList, "", 780, 90, 200, 200, &L::referenceNoteMethod, kSpacingMethods,
     &kSpacingMethodConv},
    {2303, qowPrintStatic, "基準音符", 648, 122, 150, 22},
    {2304, qowPrintList, "", 780, 118, 100, 200, &L::referenceNote, kNotes, &kNoteConv},
    {2305, qowPrintStatic, "基準音符(連符)", 648, 150, 150, 22},
    {2306, qowPrintList, "", 780, 146, 100, 200, &L::tupletReference, kTuplets, &kTupletConv},
    {2307, qowPrintStatic, "音符間隔(基準)", 630, 178, 150, 22},
    {2309, qowPrintDecimal, "", 780, 174, 50, 20, &L::noteSpacing},
    {2308, qowPrintStatic, "mm", 840, 178, 200, 22},
    {2310, qowPrintStatic, "音符間隔(最小)", 630, 206, 150, 22},
    {2312, qowPrintDecimal, "", 780, 202, 50, 20, &L::minimumNoteSpacing},
    {2311, qowPrintStatic, "mm", 840, 206, 200, 22},
    {2317, qowPrintStatic, "※ 基準音符を中心に長い音符や短い音符の間隔が自動で計算されます。", 630, 234,
     420, 22},
    {2316, qowPrintCheck, "小節内で音符間隔を出来るだけ均等にする(小節幅が広く必要)", 630, 258, 400, 22,
     &L::evenSpacing},

    // ﾀｲﾄﾙ/ﾍﾟｰｼﾞ. The title modes are filled by fillTitleModes.
    {2401, qowPrintStatic, "ﾀｲﾄﾙ", 630, 94, 150, 22},
    {2402, qowPrintList, "", 700, 90, 140, 200, &L::titleMode, kTitleModes, &kTitleModeConv},
    {2403, qowPrintPushButton, "詳細設定", 910, 90, 100, 22},
    {2404, qowPrintStatic, "ﾀｲﾄﾙ", 630, 122, 70, 22},
    {2405, qowPrintText, "", 700, 118, 200, 22, &L::titleText},
    {2406, qowPrintFontButton, "ﾌｫﾝﾄ設定", 910, 118, 100, 22, qowPrintValue(L::fontTitle)},
    {2407, qowPrintStatic, "著作権", 630, 150, 70, 22},
    {2408, qowPrintText, "", 700, 146, 200, 22, &L::rightsText},
    {2409, qowPrintFontButton, "ﾌｫﾝﾄ設定", 910, 146, 100, 22, qowPrintValue(L::fontRights)},
    {2410, qowPrintCheck, "ﾊﾟｰﾄ名を表示する", 630, 174, 200, 22, &L::showPartNames},
    {2411, qowPrintFontButton, "ﾌｫﾝﾄ設定", 910, 174, 100, 22, qowPrintValue(L::fontPartNames)},
    {2427, qowPrintStatic, "小節番号", 630, 206, 70, 22},
    {2428, qowPrintList, "", 700, 202, 200, 200, &L::barNumberCounting, kBarCountings,
     &kBarCountingConv},
    {2412, qowPrintStatic, "ﾍﾟｰｼﾞ番号", 630, 234, 150, 22},
    {2413, qowPrintList, "", 700, 230, 120, 200, &L::pageNumberPosition, kPositions, &kPositionConv},
    {2415, qowPrintStatic, "番号書式", 630, 262, 150, 22},
    {2416, qowPrintText, "", 700, 258, 120, 20, &L::pageNumberFormat},
    {2414, qowPrintFontButton, "ﾌｫﾝﾄ設定", 910, 258, 100, 22, qowPrintValue(L::fontPageNumber)},
    {2417, qowPrintStatic, "開始ﾍﾟｰｼﾞ番号(見た目)", 700, 290, 150, 22},
    {2418, qowPrintNumber, "", 860, 286, 40, 20, &L::firstPageNumber, nullptr, nullptr, 1, 1},
    {2419, qowPrintStatic, "ﾃｷｽﾄ1", 630, 318, 150, 22},
    {2420, qowPrintList, "", 700, 314, 120, 200, &L::text1Position, kPositions, &kPositionConv},
    {2421, qowPrintText, "", 700, 342, 200, 20, &L::text1},
    {2422, qowPrintFontButton, "ﾌｫﾝﾄ設定", 910, 342, 100, 22, qowPrintValue(L::fontText1)},
    {2423, qowPrintStatic, "ﾃｷｽﾄ2", 630, 374, 150, 22},
    {2424, qowPrintList, "", 700, 370, 120, 200, &L::text2Position, kPositions, &kPositionConv},
    {2425, qowPrintText, "", 700, 398, 200, 20, &L::text2},
    {2426, qowPrintFontButton, "ﾌｫﾝﾄ設定", 910, 398, 100, 22, qowPrintValue(L::fontText2)},

    // ﾌｫﾝﾄ連動: a checked box lets that size follow the staff height.
    {2601, qowPrintStatic, "ﾌｫﾝﾄｻｲｽﾞを五線の高さと連動させる", 630, 94, 300, 22},
    {2602, qowPrintFixedSize, "ﾍﾟｰｼﾞ表記", 640, 118, 290, 22, qowPrintValue(0)},
    {2603, qowPrintFixedSize, "ﾀｲﾄﾙ", 640, 146, 290, 22, qowPrintValue(1)},
    {2604, qowPrintFixedSize, "ﾊﾟｰﾄ名", 640, 174, 290, 22, qowPrintValue(2)},
    {2605, qowPrintFixedSize, "練習記号", 640, 202, 290, 22, qowPrintValue(3)},
    {2606, qowPrintFixedSize, "歌詞", 640, 230, 290, 22, qowPrintValue(4)},
    {2607, qowPrintFixedSize, "ﾒﾓﾃｷｽﾄ", 640, 258, 290, 22, qowPrintValue(5)},
    {2608, qowPrintStatic, "※ 連動時は五線の高さ=24ptを基準にﾌｫﾝﾄｻｲｽﾞを指定してください。", 630, 290,
     400, 22},

    // 記号表示.
    {2701, qowPrintCheck, "終止線がない場合は付ける", 630, 90, 300, 22, &L::addFinalBarLine},
    {2702, qowPrintCheck, "空小節に全休符を付ける", 630, 118, 300, 22, &L::wholeRestsInEmptyBars},
    {2705, qowPrintCheck, "ﾃﾝﾎﾟを表示する", 630, 146, 290, 22, &L::showTempo},
    {2706, qowPrintCheck, "ｺｰﾄﾞﾈｰﾑを表示する", 630, 174, 290, 22, &L::showChordNames},
    {2707, qowPrintCheck, "ﾍﾟﾀﾞﾙ記号を表示する", 630, 202, 290, 22, &L::showPedalMarks},
    {2708, qowPrintCheck, "装飾記号を表示する (ｱｸｾﾝﾄ,ｽﾀｯｶｰﾄ,sfz など)", 630, 230, 290, 22,
     &L::showOrnaments},
    {2709, qowPrintCheck, "強弱記号を表示する (ppp,fff など)", 630, 258, 290, 22, &L::showDynamics},
    {2713, qowPrintStatic, "- - -", 920, 262, 35, 22},
    {2714, qowPrintList, "", 955, 258, 90, 200, &L::dynamicsBelow, kDynamicsSides, &kSideConv},
    {2710, qowPrintCheck, "奏法を表示する (legato,stacc. など)", 630, 286, 290, 22,
     &L::showTechniqueWords},
    {2711, qowPrintCheck, "奏法を表示する (その他のテキスト)", 630, 314, 290, 22, &L::showTechniqueTexts},
    {2712, qowPrintCheck, "メモ記号を表示する", 630, 342, 290, 22, &L::showMemoSymbols},

    // BMP出力: the preset, resolution and oversampling go through
    // applyResolutionPreset and setResolutionPreset.
    {2802, qowPrintStatic, "ﾌﾟﾘｾｯﾄ", 630, 94, 100, 22},
    {2801, qowPrintList, "", 730, 90, 140, 200, &L::resolutionPreset, kResolutionPresets, &kPresetConv,
     0, 0, 0, true},
    {2804, qowPrintStatic, "解像度", 630, 122, 100, 22},
    {2803, qowPrintNumber, "", 730, 118, 50, 20, &L::bitmapDpi, nullptr, nullptr, 1, 300, 0, true},
    {2805, qowPrintStatic, "DPI", 790, 122, 100, 22},
    {2807, qowPrintStatic, "なめらかさ", 630, 150, 100, 22},
    {2806, qowPrintList, "", 730, 146, 50, 200, &L::oversampling, kOversamplings, &kOversamplingConv, 0,
     0, 0, true},
    {2808, qowPrintStatic, "ｵｰﾊﾞｻﾝﾌﾟﾘﾝｸﾞ数", 790, 150, 100, 22},
};

static const int kItemCount = (int)(sizeof kItems / sizeof kItems[0]);

// Conditions compare record values, not list entries, so titleMode == 3 means entry 2 of the title
// list. An id should stand in one rule only: rules are applied in turn, and a later one would
// override the state set by an earlier one. Unused places in ids are zero from the initialisation,
// and a rule with four ids has no closing 0, so a reader must also stop at the array's end.
static const qowPrintEnableRule kRules[] = {
    {{2010, 2011}, [](const L& l) { return l.gutterOn != 0; }},
    {{2404, 2405, 2407, 2408}, [](const L& l) { return l.titleMode == 3; }},
    {{2406, 2409}, [](const L& l) { return l.titleMode == 2 || l.titleMode == 3; }},
    {{2403}, [](const L& l) { return l.titleMode == 4; }},
    {{2411}, [](const L& l) { return l.showPartNames != 0; }},
    // The format field stays enabled: it is kept for the next position.
    {{2417, 2418, 2414}, [](const L& l) { return l.pageNumberPosition != 0; }},
    {{2421, 2422}, [](const L& l) { return l.text1Position != 0; }},
    {{2425, 2426}, [](const L& l) { return l.text2Position != 0; }},
    {{2120, 2121}, [](const L& l) { return l.systemsPerPageFixed != 0; }},
    {{2211, 2212, 2213}, [](const L& l) { return l.barsPerSystemFixed != 0; }},
    {{2214, 2215}, [](const L& l) { return l.barsPerSystemFixed != 0 && l.firstSystemOwnCount != 0; }},
    {{2202, 2203}, [](const L& l) { return l.firstBarOwnMinimum != 0; }},
    {{2303, 2304, 2305, 2306}, [](const L& l) { return l.referenceNoteMethod == 1; }},
    {{2714}, [](const L& l) { return l.showDynamics != 0; }},
    {{2803, 2806}, [](const L& l) { return l.resolutionPreset == 0; }},
};

static const int kRuleCount = (int)(sizeof kRules / sizeof kRules[0]);

int qowPrintPageTable::itemCount() { return kItemCount; }

// The index is not checked: it must be from 0 to itemCount() - 1. The reference is to a constant
// table and stays valid for the whole run.
const qowPrintPageItem& qowPrintPageTable::item(int index) { return kItems[index]; }

// Searches from the top, so with a duplicated id the first row would win. The result points into
// the table itself, which lets ordinal recognise the row by its address.
const qowPrintPageItem* qowPrintPageTable::find(int id) {
  for (const qowPrintPageItem& item : kItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// Counts the rows of the same kind that come before the wanted one. For 2016 it passes one decimal
// field, 2013, and returns 1; for 2010 it returns 4, although its id is lower, because table order
// counts and not id order.
int qowPrintPageTable::ordinal(int id) {
  const qowPrintPageItem* wanted = find(id);
  if (!wanted) return -1;
  int n = 0;
  for (const qowPrintPageItem& item : kItems) {
    // Tested before counting, so the wanted row does not count itself and the first of its kind
    // gets 0.
    if (&item == wanted) return n;
    if (item.kind == wanted->kind) ++n;
  }
  return -1;
}

int qowPrintPageTable::ruleCount() { return kRuleCount; }

// As with item, the index is not checked and must be below ruleCount().
const qowPrintEnableRule& qowPrintPageTable::rule(int index) { return kRules[index]; }

// Returns the first matching position. With kNoteConv the value 4 is found at position 2, while 5
// is not found and gives otherEntry, 3.
int qowPrintPageTable::entryFor(const qowPrintListConversion& conversion, int value) {
  for (int i = 0; i < conversion.count; ++i) {
    if (conversion.values[i] == value) return i;
  }
  return conversion.otherEntry;
}

// Reverses entryFor for listed values only. An unlisted one does not survive the round trip: a
// note value of 5 shows entry 3, and reading that entry back stores 8.
int qowPrintPageTable::valueFor(const qowPrintListConversion& conversion, int entry) {
  // Catches -1 for no selection as well as a position past the conversion's count, so the array is
  // not read outside its values.
  if (entry < 0 || entry >= conversion.count) return conversion.noneValue;
  return conversion.values[entry];
}

// For an unknown id or another kind of item it returns false and leaves both limits untouched, so
// the caller must test the result before using them.
bool qowPrintPageTable::decimalRange(int id, double& least, double& most) {
  const qowPrintPageItem* it = find(id);
  if (!it || it->kind != qowPrintDecimal) return false;
  // Recognises the staff height by the record member the row carries, not by its id, so a second
  // field for the same member would get the same limits.
  if (it->value.decimal == &L::staffHeight) {
    least = 1.0;
    most = 100.0;
  } else {
    least = 0.0;
    most = 1000.0;
  }
  return true;
}
