/*
 * Edits the settings of one lyric syllable in a tool window that does not take the focus. open()
 * stores the part and the syllable, fills the choice lists, lays out the controls and loads their
 * values. A press opens a drop list, starts a text edit or flips a flag; lists and edits answer
 * through controlsCommand() and controlsEditedText(), which write straight into the syllable. Each
 * of these routes ends in markChanged(), which flags the score, rebuilds the part's lists, redraws
 * the main window and reloads the controls. close() drops both pointers, and without a syllable
 * the input handlers do nothing.
 */
#include "qocGuiwLyrics.h"

#include "qoaSettings.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocMuiMainWindow.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"

namespace {

// The key of the list's row, or -1.
int qocGuiwLyricsChosen(qoWinDropList& list, int row) {
  // An empty value means no usable row. The -1 cannot be mistaken for a key, since the keys of the
  // four lists lie between 0 and 3.
  qoStr value = list.choices.valueAt(row);
  return value.length() > 0 ? value.toInt() : -1;
}

// The music font the score screen measures with.
qocDrawFontBmp& qocGuiwLyricsFont() {
  qocEditMgr* editor = qocEditMgr::instance();
  // The editor's font comes first; the shared screen font serves when there is no editor or it has
  // no music font.
  if (editor && editor->musicFont) return *editor->musicFont;
  return qocScorePositionBase::screenFont();
}

}  // namespace

qocGuiwLyrics::qocGuiwLyrics() : part(nullptr), syllable(nullptr) {
  className = "qocGuiwLyrics";
  title = "歌詞設定";
  look = &colours;
  // Opened beside the score without taking the focus from it.
  exStyle = WS_EX_TOOLWINDOW;
  noActivate = true;
}

qocGuiwLyrics::~qocGuiwLyrics() {
  for (qoWinDropList* list : {&joinList, &lineList, &alignList, &endAlignList})
    if (list->hwnd) list->destroyWindow();
}

// Nine rows with a gap above, between and below them, which must agree with the rows onLayout()
// places. With m = 4 and h = 20 the size is 288 by 220.
bool qocGuiwLyrics::preferredSize(int& width, int& height) {
  const int m = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  width = 280 + 2 * m;
  height = 9 * h + 10 * m;
  return true;
}

bool qocGuiwLyrics::closeWindow() {
  return close();
}

bool qocGuiwLyrics::open(qoColorSet* style, qocPart* lyricPart, qocScorePosition* lyric) {
  // A refused call leaves the syllable shown so far untouched.
  if (!lyricPart || !lyric) return false;
  look = style ? style : &colours;
  part = lyricPart;
  syllable = lyric;
  qoaSettings* settings = qoaSettings::instance();
  // A negative coordinate counts as no saved place, and storedPosition then keeps its value.
  if (settings && settings->lyricsPanelPosition.x >= 0 && settings->lyricsPanelPosition.y >= 0)
    storedPosition = settings->lyricsPanelPosition;
  title = "歌詞設定";
  textLabel.attachText(look, "歌詞", 1);
  showSlurLabel.attachText(look, "ｽﾗｰを表示する", 1);
  autoSlurLabel.attachText(look, "ｽﾗｰの自動表示", 1);
  joinLabel.attachText(look, "接続方法", 1);
  lineLabel.attachText(look, "線の種類", 1);
  subTextLabel.attachText(look, "歌詞(音引き右)", 1);
  autoAlignLabel.attachText(look, "自動揃え", 1);
  alignLabel.attachText(look, "歌詞の揃え", 1);
  endAlignLabel.attachText(look, "音引き揃え(印刷)", 1);
  leftBracketLabel.attachText(look, "左括弧を表示", 1);
  rightBracketLabel.attachText(look, "右括弧を表示", 1);
  // The ids set here travel with the drop lists and text edits and come back in controlsCommand()
  // and controlsEditedText(), so a field without its id could not be matched to its answer.
  const struct {
    qoCtrl* control;
    int id;
  } fields[] = {{&textField, kText},        {&subTextField, kSubText},
                {&showSlurBox, kShowSlur},  {&autoSlurBox, kAutoSlur},
                {&joinField, kJoin},        {&lineField, kLine},
                {&leftBracketBox, kLeftBracket}, {&rightBracketBox, kRightBracket},
                {&autoAlignBox, kAutoAlign}, {&alignField, kAlign},
                {&endAlignField, kEndAlign}};
  for (const auto& f : fields) {
    f.control->setOwner(look);
    f.control->setId(f.id);
  }
  // The second argument is the number stored in the syllable, and the rows need not follow it:
  // join kind 1 is the third row. Convert with indexOfValue() and valueAt(), never by using the
  // row as the number. Clearing first keeps a repeated open() from doubling the rows.
  joinList.choices.clear();
  joinList.choices.add("なし", "0", 0);
  joinList.choices.add("音節を表示", "2", 0);
  joinList.choices.add("音引きを表示", "1", 0);
  lineList.choices.clear();
  lineList.choices.add("標準", "1", 0);
  lineList.choices.add("点線", "2", 0);
  alignList.choices.clear();
  alignList.choices.add("中央", "1", 0);
  alignList.choices.add("左", "2", 0);
  alignList.choices.add("左＋α", "3", 0);
  endAlignList.choices.clear();
  endAlignList.choices.add("音符の長さ", "1", 0);
  endAlignList.choices.add("右", "2", 0);
  endAlignList.choices.add("右＋α", "3", 0);
  // The controls have their places before the window first opens.
  int width = 0, height = 0;
  preferredSize(width, height);
  clientRect.set(0, 0, width, height);
  onLayout();
  // Needs the filled choice lists, because the stored numbers are turned into labels by looking
  // them up there.
  refreshValues();
  return redrawIfVisible() || true;
}

bool qocGuiwLyrics::close() {
  // Cleared before any window goes, so a command that arrives during the teardown finds no
  // syllable and is refused.
  part = nullptr;
  syllable = nullptr;
  for (qoWinDropList* list : {&joinList, &lineList, &alignList, &endAlignList})
    if (list->hwnd) list->destroyWindow();
  qoaSettings* settings = qoaSettings::instance();
  // The position has to be read while the window still exists. Without a window the saved place is
  // kept, so closing twice does not overwrite it.
  if (hwnd && settings) settings->lyricsPanelPosition = position();
  if (hwnd) destroyWindow();
  return true;
}

// Closes the panel only if it is showing this very lyric. The pointer is compared and not
// followed; for another lyric the panel stays open and the result is false.
bool qocGuiwLyrics::release(const qocScorePosition* lyric) {
  if (!lyric || lyric != syllable) return false;
  return close();
}

bool qocGuiwLyrics::isShown() const {
  return hwnd != nullptr;
}

bool qocGuiwLyrics::reload() {
  // A closed panel has nothing to bring up to date; open() loads the values itself.
  if (!hwnd) return false;
  refreshValues();
  return redrawIfVisible() || true;
}

bool qocGuiwLyrics::refreshValues() {
  if (syllable) {
    textField.setText(syllable->textValue);
    subTextField.setText(syllable->subText);
    joinField.setText(joinList.choices.labelForValue(syllable->joinKind));
    lineField.setText(lineList.choices.labelForValue(syllable->lineKind));
    alignField.setText(alignList.choices.labelForValue(syllable->startAlign));
    endAlignField.setText(endAlignList.choices.labelForValue(syllable->endAlign));
    showSlurBox.setValue(syllable->slurShown ? 1 : 0);
    // The box shows the opposite of the stored flag: slurByHand 0 means ticked. The custom
    // alignment flag below is turned round in the same way.
    autoSlurBox.setValue(syllable->slurByHand ? 0 : 1);
    autoAlignBox.setValue(syllable->customAlign ? 0 : 1);
    leftBracketBox.setValue(syllable->extraFlag1 ? 1 : 0);
    rightBracketBox.setValue(syllable->extraFlag2 ? 1 : 0);
  } else {
    for (qoCtrl* field : {(qoCtrl*)&textField, (qoCtrl*)&subTextField, (qoCtrl*)&joinField,
                          (qoCtrl*)&lineField, (qoCtrl*)&alignField, (qoCtrl*)&endAlignField})
      field->setText("");
    for (qoCtrl* box : {&showSlurBox, &autoSlurBox, &autoAlignBox, &leftBracketBox, &rightBracketBox})
      box->setValue(0);
  }
  return updateEnabled();
}

bool qocGuiwLyrics::updateEnabled() {
  bool showSlurOff = false, autoSlurOff = false, lineOff = false, subTextOff = false;
  bool alignOff = false, endAlignOff = false;
  if (syllable) {
    qocScore* score = qocScore::instance();
    const bool autoSlurs = score && score->autoLyricSlurs != 0;
    // With automatic slurs on in the score, the show box is usable only for a syllable set by
    // hand. Unticking the automatic box sets slurByHand to 1, and the refresh that follows enables
    // the show box.
    showSlurOff = autoSlurs && !syllable->slurByHand;
    // Without automatic slurs in the score, or without a score, there is nothing for the syllable
    // to opt out of.
    autoSlurOff = !autoSlurs;
    lineOff = syllable->joinKind == 0;
    // The sub text and the end alignment belong to join kind 1 alone. With join kind 2 and
    // customAlign set, the line kind and the start alignment are enabled while these two are not.
    subTextOff = syllable->joinKind != 1;
    alignOff = !syllable->customAlign;
    endAlignOff = syllable->joinKind != 1 || !syllable->customAlign;
  }
  const struct {
    qoCtrl* label;
    qoCtrl* control;
    bool off;
  } rows[] = {{&showSlurLabel, &showSlurBox, showSlurOff}, {&autoSlurLabel, &autoSlurBox, autoSlurOff},
              {&lineLabel, &lineField, lineOff},           {&subTextLabel, &subTextField, subTextOff},
              {&alignLabel, &alignField, alignOff},        {&endAlignLabel, &endAlignField, endAlignOff}};
  // Label and field always change together, so a row never looks half disabled.
  for (const auto& row : rows) {
    row.label->setDisabled(row.off);
    row.control->setDisabled(row.off);
  }
  return true;
}

bool qocGuiwLyrics::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  const int x0 = clientRect.x + m;
  const int y0 = clientRect.y + m;
  const int w = clientRect.width - 2 * m;
  const int right = x0 + 120;
  const int rightWidth = w - 120;
  // Rows count from 1. With m = 4 and h = 20 row 9 starts at 196 and ends at 216, which leaves the
  // bottom margin of a 220 high panel.
  auto rowY = [&](int k) { return y0 + (k - 1) * (h + m); };
  auto labelAndField = [&](int k, qoCtrl* label, qoCtrl* field) {
    label->setBounds(x0, rowY(k), 120, h);
    field->setBounds(right, rowY(k), rightWidth, h);
  };
  // The box is 16 wide with its label directly after it. Box and label take 96 at most, so a check
  // in the left column stays clear of the right one, which starts 120 further on.
  auto check = [&](int k, int x, int labelWidth, qoCtrl* box, qoCtrl* label) {
    box->setBounds(x, rowY(k), 16, h);
    label->setBounds(x + 16, rowY(k), labelWidth, h);
  };
  labelAndField(1, &textLabel, &textField);
  check(2, x0, 80, &showSlurBox, &showSlurLabel);
  check(2, right, 80, &autoSlurBox, &autoSlurLabel);
  labelAndField(3, &joinLabel, &joinField);
  labelAndField(4, &lineLabel, &lineField);
  labelAndField(5, &subTextLabel, &subTextField);
  check(6, right, 80, &autoAlignBox, &autoAlignLabel);
  labelAndField(7, &alignLabel, &alignField);
  labelAndField(8, &endAlignLabel, &endAlignField);
  check(9, x0, 60, &leftBracketBox, &leftBracketLabel);
  check(9, right, 60, &rightBracketBox, &rightBracketLabel);
  return true;
}

bool qocGuiwLyrics::drawContent(qoDraw& draw) {
  // Drawing goes by this list alone, so a new control needs an entry here as well as a place in
  // onLayout().
  qoCtrl* const controls[] = {&textLabel,     &textField,     &showSlurBox,     &showSlurLabel,
                              &autoSlurBox,   &autoSlurLabel, &joinLabel,       &joinField,
                              &lineLabel,     &lineField,     &subTextLabel,    &subTextField,
                              &autoAlignBox,  &autoAlignLabel, &alignLabel,     &alignField,
                              &endAlignLabel, &endAlignField, &leftBracketBox,  &leftBracketLabel,
                              &rightBracketBox, &rightBracketLabel};
  for (qoCtrl* control : controls) control->draw(&draw, 0, 0);
  return true;
}

int qocGuiwLyrics::controlsPointerDown(qoCtrlEvent* event) {
  // The tables below read the syllable's fields and take their addresses, so this test must stay
  // ahead of them.
  if (!event || !syllable) return 0;
  const int x = event->x, y = event->y;
  const struct {
    qoCtrl* field;
    qoWinDropList* list;
    int value;
  } selectors[] = {{&joinField, &joinList, syllable->joinKind},
                   {&lineField, &lineList, syllable->lineKind},
                   {&alignField, &alignList, syllable->startAlign},
                   {&endAlignField, &endAlignList, syllable->endAlign}};
  for (const auto& s : selectors) {
    if (!s.field->hitTest(x, y)) continue;
    const qoRect& r = s.field->rect;
    // The list opens over its field and carries the field's id, by which controlsCommand() finds
    // the list again. The stored number is turned into its row first: join kind 1 preselects
    // position 2.
    s.list->open(this, this, s.field->id(), r.x, r.y, r.width, r.height,
                 s.list->choices.indexOfValue(s.value));
    return 1;
  }
  // The edit starts from the syllable's own text rather than from what the field displays.
  if (textField.hitTest(x, y)) return editElementWithText(0, &textField, syllable->textValue) ? 1 : 0;
  if (subTextField.hitTest(x, y))
    return editElementWithText(0, &subTextField, syllable->subText) ? 1 : 0;
  // The pointers lead straight into the syllable, so a press changes it at once. Two of the flags
  // are shown inverted, but flipping the flag still flips the tick.
  const struct {
    qoCtrl* box;
    unsigned char* flag;
  } checks[] = {{&showSlurBox, &syllable->slurShown},
                {&autoSlurBox, &syllable->slurByHand},
                {&autoAlignBox, &syllable->customAlign},
                {&leftBracketBox, &syllable->extraFlag1},
                {&rightBracketBox, &syllable->extraFlag2}};
  for (const auto& c : checks) {
    if (!c.box->hitTest(x, y)) continue;
    *c.flag = *c.flag ? 0 : 1;
    return markChanged() ? 1 : 0;
  }
  return 0;
}

qoWinDropList* qocGuiwLyrics::listOf(int command) {
  switch (command) {
    case kJoin:
      return &joinList;
    case kLine:
      return &lineList;
    case kAlign:
      return &alignList;
    case kEndAlign:
      return &endAlignList;
    default:
      return nullptr;
  }
}

bool qocGuiwLyrics::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  qoWinDropList* list = listOf(command);
  // The id must belong to one of the four lists and the message must be a choice; anything else is
  // reported as not handled.
  if (!list || !syllable || HIWORD(wParam) != qoDropListChosen) return false;
  const int value = qocGuiwLyricsChosen(*list, (int)lParam);
  // A row without a key changes nothing and does not mark the score.
  if (value < 0) return false;
  switch (command) {
    case kJoin: {
      // Must be read before the new kind is stored: going from 0 or 2 to 1 places the end, while
      // going from 1 to 1 does not.
      const int before = syllable->joinKind;
      syllable->joinKind = value;
      // The extension line starts out just after the text, once: choosing
      // it again keeps an end the user has moved.
      if (value == 1 && before != 1) placeEnd();
      break;
    }
    case kLine:
      syllable->lineKind = value;
      break;
    case kAlign:
      syllable->startAlign = value;
      break;
    case kEndAlign:
      syllable->endAlign = value;
      break;
  }
  return markChanged();
}

// The end depends on the width of the text, so it is measured with the music font. False when
// there is no syllable.
bool qocGuiwLyrics::placeEnd() {
  return syllable && syllable->placeCursorAfter(qocGuiwLyricsFont());
}

int qocGuiwLyrics::controlsEditedText(qoWin*, int id, qoStr text) {
  if (!syllable || (id != kText && id != kSubText)) return 0;
  if (id == kText) {
    if (syllable->setText(text)) {
      // The part's text indexes and the end position both depend on the text, so they are adjusted
      // only when setText() reports success.
      if (part) part->clampTextIndexes(syllable);
      // A longer text pushes the end side along; an end already past it
      // stays where the user put it.
      syllable->keepCursorAfterText(qocGuiwLyricsFont());
    }
  } else {
    // Stored as it is: nothing else is adjusted to this text here.
    syllable->subText = text;
  }
  markChanged();
  return 1;
}

bool qocGuiwLyrics::markChanged() {
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  // The lists are rebuilt before the main window is redrawn, so that the redraw already finds the
  // changed syllable in them.
  if (part) part->rebuildPositionLists();
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(1);
  // One setting can enable or disable others, as the join kind does for the line and the sub text,
  // so all controls are reloaded and not just the one changed.
  refreshValues();
  return redrawIfVisible() || true;
}
