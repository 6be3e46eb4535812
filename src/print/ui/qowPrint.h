#pragma once
// The print settings dialog "印刷": the one window through which the user
// prints a score. The main window's print command fills the working layout
// with a copy of the score's print layout, runs the dialog modally and on
// OK takes the working layout back. Inside, the working copy is laid out
// by the print service (preparePrint) when asked, its pages shown in the
// preview, and the previewed page or a page range printed; none of this
// reaches the score unless the dialog ends with OK.
//
// The nine tab pages show contiguous ranges of item ids (showSelectedPage);
// their controls are built, written, read and enabled from the page tables
// (qowPrintPageTable, qowPrintPages.cpp). Notifications from the
// dialog's own writing into its controls are ignored while updating is set
// (from construction to the end of onInitDialog). Failures log one line
// with the tag "qowPrint". Interface thread only.

#include <cstdint>

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"
#include "qoWinEdit.h"
#include "qocGuiwTitle.h"
#include "qocPrintLayout.h"
#include "qowPrintScreen.h"

class qoFontSpec;
class qoWinTab;
class qocPrintMain;

class qowPrint : public qoWinDialog {
public:
  enum {
    kPreviewId = 1002,
    kPresetLabelId = 1003,
    kPresetListId = 1004,
    kSavePresetId = 1005,
    kTabId = 1006,
    kExportBitmapId = 1007,
    kPrintId = 1008,
    kTestPrintId = 1009,
    kApplyId = 1010,
    kRangeCheckId = 1900,
    kRangeFirstId = 1901,
    kRangeDashId = 1902,
    kRangeLastId = 1903,
    kRangeTailId = 1904,
    kStaffDpiTextId = 2504,  // page ﾌｫﾝﾄ: the printer resolution the staff needs
    kTitleDetailsId = 2403,
    kTitleApplyCommand = 5456,  // posted by the title panel's "反映"
    kRefusedLayoutCode = 3807,  // a layout the service refused to prepare
  };
  static const int kPageCount = 9;

  // The frame: 1080 x 612 client pixels, every item and the button row.
  qowPrint();
  ~qowPrint() override;

  // The opening sequence: tabs, lists, the first layout pass.
  bool onInitDialog(HWND dialog) override;
  // The command table; true when handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;
  // TCN_SELCHANGE shows the selected page; true. False for anything else.
  bool onDialogNotify(WPARAM wParam, LPARAM lParam) override;

  // Hides every page's items, then shows the selected tab's range; all
  // stay hidden without a valid selection.
  virtual bool showSelectedPage();
  // 1901 .. 1904 enabled exactly when 1900 is checked. True.
  virtual bool updateRangeEnabling();
  // Zero-based inclusive pages: the whole score unless 1900 is checked;
  // false after a warning for a range in the wrong order or beyond the
  // last page.
  virtual bool getPageRange(int* first, int* last);
  // A change of the controls: all read into the working layout, then
  // "変更を反映" follows the flag.
  virtual bool setModified(bool on);
  // Lays the score out again when anything changed; true when the layout
  // (this one, or the last when nothing changed) succeeded. A refused preparation shows error
  // 3807, no pages and the output buttons off.
  virtual bool applyChanges();
  // The preview's current page at 400 dpi; false (logged) when it cannot
  // be rendered, the preview then stays busy.
  virtual bool buildPreviewImage();
  // applyChanges, then the previewed page as one print job.
  virtual bool testPrint();
  // applyChanges, the page range, then the range as one job with notice.
  virtual bool print();
  // The status text for a layout result (empty for 0) and the three output
  // buttons enabled only for 0. True.
  virtual bool showLayoutStatus(int32_t code);
  // Runs the title panel over the dialog with the working layout's own
  // title block; after OK the panel's block becomes it. False when the
  // panel was cancelled.
  virtual bool editTitleDetails();
  // The title panel's current block into the working layout (5456). True.
  virtual bool takeTitleBlock();
  // OK: the remembered preset name, settings made, IDOK.
  virtual bool confirm();

  // Presets (qowPrintPresets.cpp): files "*.prs" of the user's preset
  // folder, "default" first (the folder's "default.prs" or the built-in
  // defaults). fillPresetList selects the entry named name ("default" when
  // empty; none when no entry has it). True.
  virtual bool fillPresetList(qoStr name);
  // The selected preset into the working layout and the controls; a file
  // that is missing or no preset gives the built-in defaults, a refused one
  // keeps the layout (after the reader's box). True.
  virtual bool loadSelectedPreset();
  // True when the file was read into the working layout; a reader's error
  // shows its box and leaves the layout unchanged.
  virtual bool loadPresetFile(qoStr path);
  // 0 with the version bytes of a preset file; 2 empty path, 4 cannot be
  // opened, 7 neither magic.
  virtual int32_t probePresetFile(qoStr path, unsigned char* major, unsigned char* minor);
  // The working layout as a preset file the user names; true when written,
  // and the new preset is then listed and selected.
  virtual bool savePresetAs();
  // "ﾋﾞｯﾄﾏｯﾌﾟで開く" (qowPrintBitmap.cpp): the previewed page as the 24-bit
  // "qomva.bmp" of the user folder, opened in the viewer of the settings.
  // False when nothing was exported (a failed layout, a refused or
  // declined size, a failed drawing or file) or when the file was written
  // but no viewer is chosen to open it (the user is told so).
  virtual bool exportBitmap();

  // Whether the preview shows a layout (for tests and the main window).
  bool isItemEnabled(int id);

  // The pages' controls (qowPrintPages.cpp).
  // Fills the symbol-font list: "default", then the print service's
  // notation font sets in their order (one named "default" left out).
  virtual bool fillSymbolFontList();
  virtual bool fillTitleModes(qoWinCombo& list);
  virtual bool fillSpacingMethods(qoWinCombo& list);
  // The pages' other fixed lists, in table order.
  virtual bool fillPageLists();
  // The font's chooser over the dialog; a confirmed choice marks a change.
  // False when cancelled.
  virtual bool editFont(qoFontSpec& font);
  // The working layout into every page control, with updating set.
  virtual bool layoutToControls();
  // Every page control into the working layout, then updateEnabling.
  virtual bool controlsToLayout();
  // Page items enabled from the working layout.
  virtual bool updateEnabling();
  // Paper size and orientation into 2002, 2004 and 2005.
  virtual bool showPaper();
  // The preset of BMP出力 chosen: its resolution and oversampling shown.
  virtual bool applyResolutionPreset();
  // The page's list or decimal field bound to id; none for other ids.
  qoWinCombo* pageList(int id);
  qoWinEditDecimal* decimalField(int id);
  // The value read from decimal field id held to the field's range; true
  // when it had to be moved.
  bool holdDecimal(int id, qoDecimal& value);
  // The field's record value shown again (a typed value held to the range
  // shows as held once the field loses the focus).
  bool showHeldDecimal(int id);

  enum { kDecimalFieldCount = 16, kPageListCount = 14 };
  qoWinEditDecimal decimalFields[kDecimalFieldCount];  // in page-table order
  qoWinCombo pageLists[kPageListCount];

  qowPrintScreen preview;  // item 1002
  qoWinCombo presetList;   // item 1004
  qocGuiwTitle titlePanel;
  qocPrintLayout layout;     // the working layout
  qoStrList presetFiles;     // full paths, index-aligned with presetList
  qoStr statusText;          // the last layout result's text
  bool updating;
  bool modified;             // controls changed since the last layout pass
  int32_t layoutCode;        // the last pass's result (3807 when refused)
  qocPrintMain* service;     // the program's print service (tests give their own)

private:
  bool layoutFrame();
  bool addPageItems();
  bool fillPages();
  // Font buttons and the resolution preset; true when handled.
  bool onPageCommand(int id, int code);
};
