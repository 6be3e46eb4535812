/*
 * Carries a score's texts and options into dialog controls and back again. The constructor builds
 * the rows and puts in the texts and the tempo, onInitDialog fills the drop-down lists and selects
 * their rows, and OK runs validate and then apply. A list row has no value of its own: its
 * position is turned into the stored number in apply, so the order of the strings in onInitDialog
 * and the conversions there must change together. The score is written in apply alone, so a
 * cancelled dialog leaves it as it was. Without any score the dialog still opens, with empty text
 * fields and no list selection.
 */
#include "qowScoreInfo.h"

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qocScore.h"
#include "qowMain.h"

static const char* const kScoreInfoTag = "qowScoreInfo";

// Client pixels: a label column of 140 and the fields beside it.
static const int kInfoClientWidth = 480;
static const int kInfoLabelWidth = 140;
// Windows takes the height given to a drop-down list as that of the field with its opened list, so
// this is far more than one row; the rows themselves still advance by nextRow.
static const int kInfoListHeight = 200;

static const char* const kInfoTempoMessage =
    "テンポの設定に誤りがあります。\n半角文字で 1 ～ 999 の数値を設定してください。";

// The score pointer can still be null after the fallback to the program's score, which is why
// every read of it here and in the later methods is guarded.
qowScoreInfo::qowScoreInfo(qocScore* edited) : score(edited ? edited : qocScore::instance()) {
  className = "qowScoreInfo";
  title = "楽譜情報";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kInfoClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  const int fieldX = x + kInfoLabelWidth;
  const uint32_t edit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  const uint32_t list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // Captures y by reference, so each label lands on the current row; the 4 pixels set it lower
  // than the top of its field. It does not advance y: the caller does that after adding the field.
  auto row = [&](int labelId, const char* label) {
    addItem(labelId, label, x, y + 4, kInfoLabelWidth, itemHeight(), 0x0082, SS_LEFT, nullptr);
  };
  struct TextRow {
    int labelId;
    const char* label;
    int fieldId;
    qoStr text;
  };
  const TextRow texts[6] = {
      {114, "タイトル", kTitleId, score ? score->title : qoStr("")},
      {115, "著作権", kRightsId, score ? score->rightsNotice : qoStr("")},
      {116, "メモ", kMemoId, score ? score->memo : qoStr("")},
      {117, "作詞者", kLyricistId, score ? score->lyricist : qoStr("")},
      {118, "作曲者", kComposerId, score ? score->composer : qoStr("")},
      {119, "編曲者", kArrangerId, score ? score->arranger : qoStr("")},
  };
  for (const TextRow& text : texts) {
    row(text.labelId, text.label);
    addItem(text.fieldId, text.text, fieldX, y, 300, itemHeight(), 0x0081, edit, nullptr);
    y = nextRow(y);
  }
  row(122, "タイトル表示方法");
  addItem(kPlacementId, "", fieldX, y, 150, kInfoListHeight, 0x0085, list, &placements);
  y = nextRow(y);
  row(121, "標準テンポ");
  addItem(kTempoId, score ? strFormat("%d", score->defaultTempo.tempo) : qoStr(""), fieldX, y, 40, itemHeight(),
          0x0081, edit, nullptr);
  y = nextRow(y);
  row(120, "単位音符");
  addItem(kUnitNoteId, "", fieldX, y, 150, kInfoListHeight, 0x0085, list, &unitNotes);
  y = nextRow(y);
  row(123, "繰り返し方法");
  addItem(kRepeatId, "", fieldX, y, 150, kInfoListHeight, 0x0085, list, &repeatMethods);
  y = nextRow(y);
  row(124, "練習記号の表示");
  addItem(kRehearsalId, "", fieldX, y, 150, kInfoListHeight, 0x0085, list, &rehearsalStyles);
  y = nextRow(y);
  row(125, "英語音引きの揃えかた");
  addItem(kAlignmentId, "", fieldX, y, 150, kInfoListHeight, 0x0085, list, &alignments);
  y = nextRow(y);
  // The check box carries its own caption, so it starts in the label column and takes no label
  // through row.
  addItem(kLyricSlurId, "自動で歌詞にスラーを表示する", x, y, storedSize.width - 40, itemHeight(), 0x0080,
          WS_TABSTOP | BS_AUTOCHECKBOX, nullptr);
  y = nextRow(y);
  y = growHeight(y, 10);
  addButton(IDOK, "OK", 80, 2, false);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

qowScoreInfo::~qowScoreInfo() {}

// Each dotted note stands one row before its plain note, so the dotted index is the plain one less
// 1. A quarter note (4) is row 5 and a dotted quarter row 4; unitNoteOf(4) gives back 4 and 1.
int qowScoreInfo::unitNoteIndex(int unit, int dotted) {
  int index = 0;
  switch (unit) {
    case 1: index = 1; break;
    case 2: index = 3; break;
    case 4: index = 5; break;
    case 8: index = 7; break;
    case 16: index = 9; break;
    default: index = 0; break;
  }
  return dotted ? index - 1 : index;
}

// Row 0, which follows the time signature, is stored as unit 0, and so is an index outside the
// table, such as the -1 of an empty selection.
void qowScoreInfo::unitNoteOf(int index, int* unit, int* dotted) {
  static const int kUnits[10] = {0, 1, 2, 2, 4, 4, 8, 8, 16, 16};
  *unit = index >= 0 && index < 10 ? kUnits[index] : 0;
  *dotted = index == 2 || index == 4 || index == 6 || index == 8 ? 1 : 0;
}

bool qowScoreInfo::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  // Each list is emptied before it is filled, so running this again cannot double its rows.
  placements.clearItems();
  for (const char* text : {"表示しない", "楽譜の先頭", "ページの中央"}) placements.addItem(text);
  unitNotes.clearItems();
  for (const char* text : {"拍子に従う", "全音符", "２分音符(付点)", "２分音符", "４分音符(付点)", "４分音符",
                           "８分音符(付点)", "８分音符", "１６分音符(付点)", "１６分音符"})
    unitNotes.addItem(text);
  repeatMethods.clearItems();
  for (const char* text : {"con replica", "senza replica"}) repeatMethods.addItem(text);
  rehearsalStyles.clearItems();
  for (const char* text : {"文字", "数字"}) rehearsalStyles.addItem(text);
  alignments.clearItems();
  for (const char* text : {"日本語", "英語"}) alignments.addItem(text);
  // Checked after the lists are filled, so without a score they still show their choices but none
  // is selected.
  if (!score) {
    traceLog("E:%s:%d\n", kScoreInfoTag, __LINE__);
    return done;
  }
  placements.select(score->titleMode);
  checkItem(kLyricSlurId, score->autoLyricSlurs != 0);
  // Another style shows no selection, and OK then keeps it.
  rehearsalStyles.select(score->rehearsalStyle == 1 ? 0 : score->rehearsalStyle == 2 ? 1 : -1);
  unitNotes.select(unitNoteIndex(score->defaultTempo.base, score->defaultTempo.dot));
  // Stored 1 is row 0 and any other value shows as row 1; apply stores the row plus 1, so OK
  // writes 1 or 2.
  alignments.select(score->syllableAlignment == 1 ? 0 : 1);
  repeatMethods.select(score->repeatMethod);
  return done;
}

bool qowScoreInfo::validate() {
  qoStr text = itemText(kTempoId);
  // An empty field is accepted here because apply replaces it with the default tempo.
  if (text.length() == 0) return true;
  // Leading half-width digits: "12abc" is 12; full-width digits read 0.
  const int tempo = text.toInt();
  if (tempo >= 1 && tempo <= 999) return true;
  // The plain message function is the fallback for when the shared message box object does not
  // exist; both use the dialog as owner.
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->info(hwnd, kInfoTempoMessage);
  else
    qoMessageBoxShow(hwnd, kInfoTempoMessage, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  return false;
}

bool qowScoreInfo::apply() {
  if (!score) {
    traceLog("E:%s:%d\n", kScoreInfoTag, __LINE__);
    return false;
  }
  score->title = itemText(kTitleId);
  score->rightsNotice = itemText(kRightsId);
  score->memo = itemText(kMemoId);
  score->lyricist = itemText(kLyricistId);
  score->composer = itemText(kComposerId);
  score->arranger = itemText(kArrangerId);
  // No selection (a stored value outside the list) keeps the stored value.
  if (placements.selectedIndex() >= 0) score->titleMode = placements.selectedIndex();
  score->setAutoLyricSlurs(isItemChecked(kLyricSlurId) ? 1 : 0);
  // The title block is rebuilt only after the texts and the title mode above are in the score.
  score->buildTitleBlock(score->titleBlock);
  const int tempo = itemText(kTempoId).toInt();
  // The upper limit is not checked again here: apply relies on validate having run first. An empty
  // field that passed validate becomes 120.
  score->defaultTempo.tempo = tempo < 1 ? 120 : tempo;
  int unit = 0;
  int dotted = 0;
  unitNoteOf(unitNotes.selectedIndex(), &unit, &dotted);
  // The narrowing cast loses nothing, since unitNoteOf gives units from 0 to 16.
  score->defaultTempo.base = (signed char)unit;
  score->defaultTempo.dot = (signed char)dotted;
  if (repeatMethods.selectedIndex() >= 0) score->repeatMethod = repeatMethods.selectedIndex();
  const int alignment = alignments.selectedIndex();
  // An empty selection is -1, which would be stored as 0 without this test.
  if (alignment == 0 || alignment == 1) score->syllableAlignment = alignment + 1;
  const int rehearsal = rehearsalStyles.selectedIndex();
  if (rehearsal == 0 || rehearsal == 1) score->rehearsalStyle = rehearsal + 1;
  // Laid out with the screen's music font and the screen's scroll range
  // renewed, then marked and the lyrics panel reloaded.
  qoaMain* app = qoaMain::instance();
  if (app) {
    app->relayoutScore();
    app->setModified(true);
  } else {
    // Without the application object there is no layout to renew, so only the score's own flag is
    // set.
    score->modified = 1;
  }
  if (qowMain* window = qowMain::instance()) window->lyricsPanelReload();
  return true;
}

bool qowScoreInfo::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (!validate()) return false;
      apply();
      EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    default:
      return false;
  }
}
