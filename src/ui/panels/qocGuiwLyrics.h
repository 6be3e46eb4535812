#pragma once
// The lyrics panel "歌詞設定": a small tool window over the main window
// that edits one lyric syllable of a part while the user works on lyrics
// in the score screen: its texts, how it joins the next syllable, the line
// style, slurs, alignment and brackets. Every change goes straight into
// the syllable, the part's lists are rebuilt, the document is marked and
// the score redrawn. Its place is kept in the settings between openings.
// Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"

class qocPart;
class qocScorePosition;

class qocGuiwLyrics : public guiWinTool {
public:
  // Command numbers of the controls.
  static constexpr int kText = 5565;
  static constexpr int kSubText = 5566;
  static constexpr int kShowSlur = 5567;
  static constexpr int kAutoSlur = 5568;
  static constexpr int kJoin = 5569;
  static constexpr int kLine = 5570;
  static constexpr int kLeftBracket = 5571;
  static constexpr int kRightBracket = 5572;
  static constexpr int kAutoAlign = 5573;
  static constexpr int kAlign = 5574;
  static constexpr int kEndAlign = 5575;

  qocGuiwLyrics();
  ~qocGuiwLyrics() override;
  // 280 + 2m x 9h + 10m (288 x 220 with the default metrics); true.
  bool preferredSize(int& width, int& height) override;
  // Nine rows of h on the client rectangle inset by m.
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  // Only with a syllable: a value box opens its list, a text field the
  // in-place editor, a check inverts its flag. Greyed controls take nothing.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // A chosen entry of the four lists; false for anything else.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // The syllable's text (5565) or the text right of its extension line
  // (5566); 0 for any other id.
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The close box forgets the syllable and keeps the place too.
  bool closeWindow() override;

  // The style (none: the panel's own colours), the part and its syllable
  // (neither owned); the place kept in the settings is restored, the
  // controls set up and shown from the syllable. False, changing nothing,
  // without a part or a syllable. The caller then shows the panel
  // (guiWinTool::open).
  virtual bool open(qoColorSet* style, qocPart* lyricPart, qocScorePosition* lyric);
  using guiWinTool::open;
  // Forgets the part and the syllable, keeps the window's place in the
  // settings and destroys the window when there is one. True.
  virtual bool close();
  // close when the syllable is the one shown; false otherwise.
  virtual bool release(const qocScorePosition* lyric);
  // The window exists.
  virtual bool isShown() const;
  // False without a window; otherwise the panel shows the syllable's
  // values again and is redrawn.
  virtual bool reload();
  // The controls show the syllable (empty without one), then updateEnabled.
  virtual bool refreshValues();
  // Greys what the syllable's connection, alignment and the score's
  // automatic slurs leave without effect.
  virtual bool updateEnabled();
  // After a change: the document marked, the part's lists rebuilt, the
  // score redrawn and the panel shown again. True.
  virtual bool markChanged();

  qocPart* part;              // not owned; none while closed
  qocScorePosition* syllable;  // not owned; none while closed
  qoColorSet colours;         // the look without a style

  qoCtrlType1 textLabel;
  qoCtrlType20 textField;
  qoCtrlType24 showSlurBox;
  qoCtrlType1 showSlurLabel;
  qoCtrlType24 autoSlurBox;
  qoCtrlType1 autoSlurLabel;
  qoCtrlType1 joinLabel;
  qoCtrlType7 joinField;
  qoWinDropList joinList;
  qoCtrlType1 lineLabel;
  qoCtrlType7 lineField;
  qoWinDropList lineList;
  qoCtrlType1 subTextLabel;
  qoCtrlType20 subTextField;
  qoCtrlType24 autoAlignBox;
  qoCtrlType1 autoAlignLabel;
  qoCtrlType1 alignLabel;
  qoCtrlType7 alignField;
  qoWinDropList alignList;
  qoCtrlType1 endAlignLabel;
  qoCtrlType7 endAlignField;
  qoWinDropList endAlignList;
  qoCtrlType24 leftBracketBox;
  qoCtrlType1 leftBracketLabel;
  qoCtrlType24 rightBracketBox;
  qoCtrlType1 rightBracketLabel;

private:
  // The value box's list of a command, or none.
  qoWinDropList* listOf(int command);
  // The end side placed anew after the text with the screen's music font.
  bool placeEnd();
};
