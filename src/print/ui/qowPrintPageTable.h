#pragma once
// The items of the print dialog's nine pages as data: for each control its
// id, kind, caption, client rectangle and the value of the print layout
// record it carries, and for each list how record values map to entries.
// The dialog adds, fills, writes, reads and enables its page controls from
// these tables alone (qowPrintPages.cpp).

class qoDecimal;
class qoStr;
class qocPrintLayout;

enum qowPrintItemKind {
  qowPrintStatic,
  qowPrintList,         // drop-down list, 200 pixels high when open
  qowPrintRadio,        // auto radio button
  qowPrintCheck,        // auto check box: checked when its flag is not 0
  qowPrintFixedSize,    // auto check box: checked when fixed-size flag slot is 0
  qowPrintDecimal,      // right-aligned millimetre field
  qowPrintText,         // left-aligned text field
  qowPrintNumber,       // right-aligned integer field
  qowPrintFontButton,   // opens the chooser of font slot
  qowPrintPushButton,
};

// Record value <-> list entry. values[i] is the value of entry i; a value
// not among them shows otherEntry (-1: no selection); nothing selected
// reads back as noneValue. A list without a conversion carries a text and
// selects the entry that equals it.
struct qowPrintListConversion {
  const int* values;
  int count;
  int otherEntry;
  int noneValue;
};

// Which record member an item carries; at most one is set. slot indexes
// the fixed-size flags or the fonts.
struct qowPrintValue {
  constexpr qowPrintValue() {}
  constexpr qowPrintValue(unsigned char qocPrintLayout::*m) : flag(m) {}
  constexpr qowPrintValue(int qocPrintLayout::*m) : number(m) {}
  constexpr qowPrintValue(qoDecimal qocPrintLayout::*m) : decimal(m) {}
  constexpr qowPrintValue(qoStr qocPrintLayout::*m) : text(m) {}
  constexpr explicit qowPrintValue(int s) : slot(s) {}

  unsigned char qocPrintLayout::*flag = nullptr;
  int qocPrintLayout::*number = nullptr;
  qoDecimal qocPrintLayout::*decimal = nullptr;
  qoStr qocPrintLayout::*text = nullptr;
  int slot = -1;
};

struct qowPrintPageItem {
  int id;
  qowPrintItemKind kind;
  const char* caption;
  int x, y, w, h;
  qowPrintValue value{};
  // Lists: the entries (null-terminated); none for the symbol fonts, which
  // come from the print service.
  const char* const* entries = nullptr;
  const qowPrintListConversion* conversion = nullptr;
  // Numbers: a value below lowest is stored as fallback.
  int lowest = 0;
  int fallback = 0;
  // Radio buttons: the value that checks it.
  int radioValue = 0;
  // Written and read by a step of its own (paper, bitmap resolution).
  bool apart = false;
};

// Items that are enabled together when the record meets a condition.
struct qowPrintEnableRule {
  int ids[4];  // 0 ends the list
  bool (*on)(const qocPrintLayout& layout);
};

class qowPrintPageTable {
public:
  // Items that the dialog's named steps handle.
  enum {
    kPaperList = 2002,
    kPortrait = 2004,
    kLandscape = 2005,
    kTitleModeList = 2402,
    kSpacingMethodList = 2302,
    kSymbolFontList = 2506,
    kResolutionPresetList = 2801,
    kBitmapDpi = 2803,
    kOversamplingList = 2806,
  };

  // Every page item in the order the dialog adds them: page by page 用紙,
  // ﾌｫﾝﾄ, 行/段, 小節, 音符, ﾀｲﾄﾙ/ﾍﾟｰｼﾞ, ﾌｫﾝﾄ連動, 記号表示, BMP出力.
  static int itemCount();
  static const qowPrintPageItem& item(int index);
  // None for an id that is no page item.
  static const qowPrintPageItem* find(int id);
  // Position of the item among the items of its kind (the dialog binds the
  // n-th decimal field and list to its n-th object); -1 when not found.
  static int ordinal(int id);

  static int ruleCount();
  static const qowPrintEnableRule& rule(int index);

  // The millimetres a decimal field holds its record value to: a length on
  // the page from 0 (a negative length has no meaning; the minimum note
  // spacing counts such as 0) up to 1000, past any paper; the staff height
  // from 1 to 100, which keeps the layout resolution and the page in dots
  // finite. False for an item that is no decimal field.
  static bool decimalRange(int id, double& least, double& most);

  // The entry a record value shows; the value an entry (-1: none) stores.
  static int entryFor(const qowPrintListConversion& conversion, int value);
  static int valueFor(const qowPrintListConversion& conversion, int entry);
};
